-- Product groups. Codes are numeric text. GpUnder (parent group) is filled
-- only by the Excel import; inserts must name their columns.
CREATE TABLE `productgroup` (
  `GpCode` VARCHAR(8) NOT NULL,
  `GpName` VARCHAR(50) NOT NULL,
  `GpDesc` VARCHAR(50) DEFAULT NULL,
  `GpUnder` INT DEFAULT NULL,
  PRIMARY KEY (`GpCode`),
  UNIQUE KEY `uq_productgroup_name` (`GpName`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
