-- Landed-cost (WAC) documents, in the order the save writes them.
CREATE TABLE `tblwacmaster` (
  `wacCode` INT NOT NULL,
  `wacVno` INT NOT NULL,
  `wacDate` DATE DEFAULT NULL,
  `rcptType` CHAR(2) DEFAULT NULL,        -- "PI" or "MR"
  `rcptCode` VARCHAR(20) DEFAULT NULL,    -- voucher number of the receipt
  `wacOn` VARCHAR(3) DEFAULT NULL,        -- "Qty" or "Amt"
  `PMPer` DECIMAL(9,3) DEFAULT NULL,
  `PMAmt` DECIMAL(18,4) DEFAULT NULL,
  `ExpAmt` DECIMAL(18,4) DEFAULT NULL,
  `AdjAmt` DECIMAL(18,4) DEFAULT NULL,
  `ContainerCost` DECIMAL(18,4) DEFAULT NULL,
  PRIMARY KEY (`wacCode`),
  KEY `ix_tblwacmaster_vno` (`wacVno`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
