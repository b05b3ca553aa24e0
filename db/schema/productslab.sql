-- Tax-slab codes of a product: exactly one row for the sales side
-- (purchase 0) and one for the purchase side (purchase 1).
-- Slab and basis columns hold -1 when nothing is chosen.
-- VatOn: 0 MRP, 1 PTR. CessOn: 0 (or -1/NULL) taxable amount, 1-3 tax 1-3, 4 VAT.
-- Cess must follow purchase and CessOn must follow Cess (schema upgrade).
CREATE TABLE `productslab` (
  `pcode` VARCHAR(15) NOT NULL,
  `tax1` INT NOT NULL DEFAULT -1,
  `tax2` INT NOT NULL DEFAULT -1,
  `tax3` INT NOT NULL DEFAULT -1,
  `vat` INT NOT NULL DEFAULT -1,
  `discount` INT NOT NULL DEFAULT -1,
  `surcharge` INT NOT NULL DEFAULT -1,
  `abatment` INT NOT NULL DEFAULT -1,
  `VatOn` INT NOT NULL DEFAULT -1,
  `purchase` TINYINT NOT NULL,
  `Cess` INT DEFAULT NULL,
  `CessOn` INT DEFAULT NULL,
  PRIMARY KEY (`pcode`, `purchase`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
