-- Stores that hold stock; each owns a ledger under head 58. Depot 1 must
-- exist. The account master may create a row with only DCode, DName and
-- LedCode, so the other columns allow NULL. FaxNo (Excel import only) stays
-- last; inserts name their columns.
CREATE TABLE `depot` (
  `DCode`       SMALLINT    NOT NULL,
  `DName`       VARCHAR(50) NOT NULL,
  `Address`     VARCHAR(60) NULL,
  `City`        VARCHAR(25) NULL,
  `Pin`         VARCHAR(10) NULL,
  `PhoneNo`     VARCHAR(30) NULL,
  `CellNo`      VARCHAR(15) NULL,
  `CPerson`     VARCHAR(30) NULL,
  `RegNo`       VARCHAR(25) NULL,
  `LicenseNo`   VARCHAR(25) NULL,
  `Description` VARCHAR(80) NULL,
  `LedCode`     VARCHAR(15) NOT NULL,
  `FaxNo`       VARCHAR(15) NULL,
  PRIMARY KEY (`DCode`),
  UNIQUE KEY `ux_depot_dname` (`DName`),
  KEY `ix_depot_ledcode` (`LedCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
