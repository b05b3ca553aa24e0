-- Landed-cost (WAC) product snapshot per document. Nothing writes it; the
-- document delete removes its rows by wacCode. Columns after wacCode hold
-- the batch rates as they were before the document.
CREATE TABLE `tblwac-product` (
  `wacCode` INT NOT NULL,
  `PCode` VARCHAR(15) DEFAULT NULL,
  `BatchCode` VARCHAR(25) DEFAULT NULL,
  `PurRate` DECIMAL(18,4) DEFAULT NULL,
  `SalesRate` DECIMAL(18,4) DEFAULT NULL,
  `SalesRate1` DECIMAL(18,4) DEFAULT NULL,
  `SalesRate2` DECIMAL(18,4) DEFAULT NULL,
  `MRP` DECIMAL(18,4) DEFAULT NULL,
  KEY `ix_tblwac_product_code` (`wacCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
