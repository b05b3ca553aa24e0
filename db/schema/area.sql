-- Sales areas; new codes come from the ParamList counter "AreaCode".
CREATE TABLE `area` (
  `AreaCode` VARCHAR(7)  NOT NULL,
  `AreaName` VARCHAR(50) NOT NULL,
  PRIMARY KEY (`AreaCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
