-- Unposted counter-bill lines (one list of all pending bills, ordered by
-- SlNo; no bill, date or user column). Numbers are doubles as the counter
-- window writes them. Cess and CessAmt must follow DiscAmt.
CREATE TABLE `countersales` (
  `SlNo`      INT         NULL,
  `PCode`     VARCHAR(15) NULL,
  `BatchCode` VARCHAR(25) NULL,
  `CF`        DOUBLE      NULL,
  `Packing`   VARCHAR(25) NULL,
  `Qty`       DOUBLE      NULL,
  `FreeQty`   DOUBLE      NULL,
  `ST`        DOUBLE      NULL,   -- tax 1 %
  `AST`       DOUBLE      NULL,   -- tax 2 %
  `vat`       DOUBLE      NULL,   -- VAT %
  `RateID`    SMALLINT    NULL,   -- position of the rate type in the rate-type list
  `Rate`      DOUBLE      NULL,
  `Discount`  DOUBLE      NULL,   -- %
  `Total`     DOUBLE      NULL,   -- total of the whole bill, on every line
  `mrp`       DOUBLE      NULL,
  `TAXAMT`    DOUBLE      NULL,
  `ASTAMT`    DOUBLE      NULL,
  `vatamt`    DOUBLE      NULL,
  `Tax3`      DOUBLE      NULL,   -- tax 3 %
  `Tax3Amt`   DOUBLE      NULL,
  `DiscAmt`   DOUBLE      NULL,
  `Cess`      FLOAT       NULL,
  `CessAmt`   FLOAT       NULL,
  KEY `ix_countersales_slno` (`SlNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
