-- Batches of a product: rates per pack, expiry, bar code, running stock in
-- single units. status 1 = usable ("Existing"), 0 = banned.
-- Banned, tax, ast, vat and displayrate are used only by the older windows.
CREATE TABLE `productbatch` (
  `pcode` VARCHAR(15) NOT NULL,
  `batchcode` VARCHAR(25) NOT NULL,
  `expirydate` DATE DEFAULT NULL,          -- last day of the expiry month
  `purrate` DECIMAL(18,4) DEFAULT 0,
  `MRP` DECIMAL(18,4) DEFAULT 0,
  `salesrate` DECIMAL(18,4) DEFAULT 0,
  `salesrate2` DECIMAL(18,4) DEFAULT 0,
  `PTR` DECIMAL(18,4) DEFAULT 0,
  `cf` INT NOT NULL DEFAULT 1,
  `Packing` VARCHAR(25) DEFAULT NULL,
  `OPS` DECIMAL(18,3) DEFAULT 0,
  `OPP` DECIMAL(18,3) DEFAULT 0,
  `Stock` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `status` TINYINT NOT NULL DEFAULT 1,
  `barcode` BIGINT DEFAULT NULL,         -- the program's own codes below 10000000, makers' codes above
  `Banned` TINYINT DEFAULT 0,
  `tax` DECIMAL(9,3) DEFAULT 0,
  `ast` DECIMAL(9,3) DEFAULT 0,
  `vat` DECIMAL(9,3) DEFAULT 0,
  `displayrate` DECIMAL(18,4) DEFAULT 0,
  PRIMARY KEY (`pcode`, `batchcode`),
  KEY `ix_productbatch_barcode` (`barcode`),
  KEY `ix_productbatch_expiry` (`expirydate`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
