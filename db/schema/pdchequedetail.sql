-- Cheque (or card) lines of a cheque record, with their clearing status.
CREATE TABLE `pdchequedetail` (
  `PDCCode` INT NOT NULL,
  `SlNo` SMALLINT NOT NULL,
  `LedCode` VARCHAR(15) NOT NULL,
  `Amount` DECIMAL(18,4) NOT NULL DEFAULT 0,
  `TVType` VARCHAR(5) DEFAULT NULL,
  `TVNo` VARCHAR(20) DEFAULT NULL,
  `ChqCode` INT DEFAULT NULL,
  `ChqNo` VARCHAR(25) DEFAULT NULL,
  `ChqDate` DATE DEFAULT NULL,
  `ChqStatus` TINYINT NOT NULL DEFAULT 0,
  `ClearDate` DATE DEFAULT NULL,
  `GVNo` INT DEFAULT NULL,
  `Narration` VARCHAR(255) DEFAULT NULL,
  `Remark` VARCHAR(255) DEFAULT NULL,
  PRIMARY KEY (`PDCCode`, `SlNo`),
  KEY `ix_pdchequedetail_chqno` (`ChqNo`),
  KEY `ix_pdchequedetail_chqcode` (`ChqCode`),
  KEY `ix_pdchequedetail_ledcode` (`LedCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
