-- Landed-cost (WAC) document lines, in the order the save writes them.
CREATE TABLE `tblwacdetails` (
  `wacCode` INT NOT NULL,
  `SlNo` SMALLINT NOT NULL,
  `PCode` VARCHAR(15) DEFAULT NULL,
  `BatchCode` VARCHAR(25) DEFAULT NULL,
  `TotAmt` DECIMAL(18,4) DEFAULT NULL,
  `TotTax` DECIMAL(18,4) DEFAULT NULL,
  `TotDisc` DECIMAL(18,4) DEFAULT NULL,
  `AdjAmt` DECIMAL(18,4) DEFAULT NULL,
  `PMper` DECIMAL(9,3) DEFAULT NULL,
  `PMAmt` DECIMAL(18,4) DEFAULT NULL,
  `SalesRate` DECIMAL(18,4) DEFAULT NULL,
  `SalesRate1` DECIMAL(18,4) DEFAULT NULL,
  `SalesRate2` DECIMAL(18,4) DEFAULT NULL,
  PRIMARY KEY (`wacCode`, `SlNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
