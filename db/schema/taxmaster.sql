-- The eight tax columns (codes 0-7): names and enabled flags.
-- The settings window takes the first seven rows by position as codes 0-6,
-- so rows must come back in code order (the primary key gives that).
CREATE TABLE `taxmaster` (
  `taxcode` SMALLINT NOT NULL,
  `taxname` VARCHAR(30) NOT NULL,
  `isenabled` TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (`taxcode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
