-- Company settings, defaults and counters: one row per key.
-- Keys compare without regard to case or trailing blanks (collation).
CREATE TABLE `paramlist` (
  `ParamName` VARCHAR(50) NOT NULL,
  `ParamType` SMALLINT NOT NULL,
  `ParamValue` VARCHAR(255) DEFAULT NULL,
  PRIMARY KEY (`ParamName`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
