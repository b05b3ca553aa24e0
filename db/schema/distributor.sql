-- Suppliers; each owns a ledger (shared LedCode). The key must stay the first
-- column: the text import replaces rows by their first column.
CREATE TABLE `distributor` (
  `DistCode`    VARCHAR(15) NOT NULL,
  `DistName`    VARCHAR(50) NOT NULL,
  `LedCode`     VARCHAR(15) NOT NULL,
  `Address`     VARCHAR(60) NULL,
  `City`        VARCHAR(20) NULL,
  `State`       VARCHAR(20) NULL,
  `PinCode`     VARCHAR(10) NULL,
  `Phone`       VARCHAR(30) NULL,
  `Email`       VARCHAR(30) NULL,
  `Mobile`      VARCHAR(25) NULL,
  `Fax`         VARCHAR(15) NULL,
  `DistLicense` VARCHAR(20) NULL,
  PRIMARY KEY (`DistCode`),
  UNIQUE KEY `ux_distributor_distname` (`DistName`),
  KEY `ix_distributor_ledcode` (`LedCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
