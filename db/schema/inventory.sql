-- Stock movements in base units: one row per date, product, batch and depot.
-- In-columns OS, Purchase, SR, EX, IReceipt; out-columns Sales, PR, SH, DMG,
-- IIssue. Writers add to the row of their date/product/batch/depot or insert
-- it, naming only the columns they set, so every movement defaults to 0.
-- InvDate, PCode, BatchCode stay the first three columns (the text import
-- reads them by position).
CREATE TABLE `inventory` (
  `InvDate`   DATE          NOT NULL,
  `PCode`     VARCHAR(15)   NOT NULL,
  `BatchCode` VARCHAR(25)   NOT NULL,
  `dcode`     SMALLINT      NOT NULL DEFAULT 1,
  `OS`        DECIMAL(18,3) NOT NULL DEFAULT 0,
  `Purchase`  DECIMAL(18,3) NOT NULL DEFAULT 0,
  `SR`        DECIMAL(18,3) NOT NULL DEFAULT 0,
  `EX`        DECIMAL(18,3) NOT NULL DEFAULT 0,
  `IReceipt`  DECIMAL(18,3) NOT NULL DEFAULT 0,
  `Sales`     DECIMAL(18,3) NOT NULL DEFAULT 0,
  `PR`        DECIMAL(18,3) NOT NULL DEFAULT 0,
  `SH`        DECIMAL(18,3) NOT NULL DEFAULT 0,
  `DMG`       DECIMAL(18,3) NOT NULL DEFAULT 0,
  `IIssue`    DECIMAL(18,3) NOT NULL DEFAULT 0,
  UNIQUE KEY `ux_inventory_movement` (`PCode`, `BatchCode`, `dcode`, `InvDate`),
  KEY `ix_inventory_invdate` (`InvDate`),
  KEY `ix_inventory_depot_product` (`dcode`, `PCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
