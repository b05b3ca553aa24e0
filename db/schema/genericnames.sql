-- Generic names and chemicals; new codes from the ParamList counter
-- "GenericCode".
CREATE TABLE `genericnames` (
  `GenericID`   VARCHAR(15) NOT NULL,
  `GenericName` VARCHAR(50) NOT NULL,
  `chemical`    TINYINT     NOT NULL DEFAULT 0,   -- 1 chemical, 0 generic name
  PRIMARY KEY (`GenericID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
