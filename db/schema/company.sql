-- The company's single row. Column order matters: the currency converter
-- reads "select * from company" and takes the 16th column as the local
-- currency, so LocalCurrency must stay 16th. CurrencyCode is written with
-- the same code as LocalCurrency. timestamp: "yyyyMMdd" followed by the
-- digits of hour*minute*second of the last save.
CREATE TABLE `company` (
  `CompName`      VARCHAR(50)  NOT NULL,
  `Address`       VARCHAR(100) NULL,
  `City`          VARCHAR(50)  NULL,
  `Pin`           VARCHAR(7)   NULL,
  `PhNo`          VARCHAR(20)  NULL,
  `CellNo`        VARCHAR(35)  NULL,
  `Email`         VARCHAR(50)  NULL,
  `KGST`          VARCHAR(20)  NULL,   -- tax 1 registration number
  `CST`           VARCHAR(20)  NULL,   -- tax 2 registration number
  `tax3`          VARCHAR(20)  NULL,   -- tax 3 registration number
  `VAT`           VARCHAR(20)  NULL,
  `PLNo`          VARCHAR(50)  NULL,
  `DLNo1`         VARCHAR(50)  NULL,
  `DLNo2`         VARCHAR(50)  NULL,
  `TaxApplicable` TINYINT      NULL DEFAULT 1,
  `LocalCurrency` VARCHAR(5)   NULL,   -- 16th column
  `Distributor`   TINYINT      NULL DEFAULT 0,
  `CurrencyCode`  VARCHAR(5)   NULL,
  `timestamp`     VARCHAR(20)  NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
