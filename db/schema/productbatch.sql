-- Batches of a product: rates per pack, expiry, bar code, running stock in
-- single units. status 1 = usable ("Existing"), 0 = banned.
-- Banned, tax, ast, vat and displayrate are used only by the older windows.
-- BarcodeDigits stays the last column (the older text files fill the columns
-- before it by position).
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
  `barcode` BIGINT DEFAULT NULL,         -- the program's own codes below 10000000; a maker's code (eight digits or more) as its number
  `Banned` TINYINT DEFAULT 0,
  `tax` DECIMAL(9,3) DEFAULT 0,
  `ast` DECIMAL(9,3) DEFAULT 0,
  `vat` DECIMAL(9,3) DEFAULT 0,
  `displayrate` DECIMAL(18,4) DEFAULT 0,
  `BarcodeDigits` TINYINT NOT NULL DEFAULT 0,  -- the digits a maker's code starting with 0 is written with (036000291452: 12); 0: as its number
  PRIMARY KEY (`pcode`, `batchcode`),
  KEY `ix_productbatch_barcode` (`barcode`),
  KEY `ix_productbatch_own_barcode` (`BarcodeDigits`, `barcode`),
  KEY `ix_productbatch_expiry` (`expirydate`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
