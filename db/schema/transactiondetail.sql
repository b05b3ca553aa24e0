-- One row per line of every trading document; SlNo runs 1..n per document.
-- Every insert names its columns. DosCode must follow grsamt, CESS must
-- follow DosCode and CESSAMT must follow CESS (schema upgrade).
-- tax, tax2 and ast are the amounts of taxes 1-3; vat is the VAT rate.
-- astamt is written only by the older windows.
-- InvDate: the Inventory date a "CS" voucher line's stock moved on (the day
-- of its counter bill, which may be before the voucher's); null for the lines
-- of other documents and older ones, whose stock moved on the document's date.
-- tax1per, tax2per and tax3per: the percents taxes 1-3 were charged at, as the
-- line showed them when saved (the older windows' GST/CST% is tax 1 and their
-- AST% tax 3); null for lines saved before they were kept.
-- SalesRate, SalesRate2 and PTR: a sales line's batch's sales rates 1 and 2
-- and the PTR of its unit (one unit's for a "Single" line of a pack batch)
-- when it was saved; null where the line keeps none.
-- CompContribPer and CompDiscPer: the insurance company's contribution and
-- discount percents of the line's product group the line was priced at (the
-- older sales invoice and estimation with a company chosen); null otherwise.
CREATE TABLE `transactiondetail` (
  `Code` INT NOT NULL,
  `SlNo` INT NOT NULL,
  `PCode` VARCHAR(15) NOT NULL,
  `Qty` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `FreeQty` DECIMAL(18,3) DEFAULT 0,
  `BatchCode` VARCHAR(25) NOT NULL,
  `RateID` SMALLINT DEFAULT NULL,
  `Rate` DECIMAL(18,4) NOT NULL DEFAULT 0,
  `SalesRate` DECIMAL(18,4) DEFAULT NULL,
  `Discper` DECIMAL(9,3) DEFAULT 0,
  `Discamt` DECIMAL(18,4) DEFAULT 0,
  `grsamt` DECIMAL(18,4) DEFAULT 0,
  `DosCode` VARCHAR(10) DEFAULT NULL,
  `CESS` DECIMAL(18,4) DEFAULT NULL,
  `CESSAMT` DECIMAL(18,4) DEFAULT NULL,
  `taxamt` DECIMAL(18,4) DEFAULT 0,
  `tax` DECIMAL(18,4) DEFAULT 0,
  `tax2` DECIMAL(18,4) DEFAULT 0,
  `ast` DECIMAL(18,4) DEFAULT 0,
  `vat` DECIMAL(9,3) DEFAULT 0,
  `cf` INT DEFAULT 1,
  `Packing` VARCHAR(25) DEFAULT NULL,
  `mrp` DECIMAL(18,4) DEFAULT 0,
  `vatamt` DECIMAL(18,4) DEFAULT 0,
  `astamt` DECIMAL(18,4) DEFAULT 0,
  `Bonus` DECIMAL(9,3) DEFAULT 0,
  `netrate` DECIMAL(18,4) DEFAULT NULL,
  `InvDate` DATE DEFAULT NULL,
  `tax1per` DECIMAL(9,3) DEFAULT NULL,
  `tax2per` DECIMAL(9,3) DEFAULT NULL,
  `tax3per` DECIMAL(9,3) DEFAULT NULL,
  `SalesRate2` DECIMAL(18,4) DEFAULT NULL,
  `PTR` DECIMAL(18,4) DEFAULT NULL,
  `CompContribPer` DECIMAL(9,3) DEFAULT NULL,
  `CompDiscPer` DECIMAL(9,3) DEFAULT NULL,
  PRIMARY KEY (`Code`, `SlNo`),
  KEY `ix_transactiondetail_batch` (`PCode`, `BatchCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
