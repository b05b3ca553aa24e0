-- Voucher clipboard, product lines (one clipboard per company, shared by all
-- users). Read with "select * ... order by SlNo" and taken by name.
-- expirydate is always written as the last day of the batch's expiry month.
CREATE TABLE `bufferdetails` (
  `Code`         INT           NULL,
  `SlNo`         INT           NULL,
  `PCode`        VARCHAR(15)   NULL,
  `pname`        VARCHAR(100)  NULL,
  `manufacturer` VARCHAR(50)   NULL,
  `Qty`          DECIMAL(18,3) NULL,
  `FreeQty`      DECIMAL(18,3) NULL,
  `BatchCode`    VARCHAR(25)   NULL,
  `RateID`       SMALLINT      NULL,   -- position in the rate-type list; -1 none
  `Rate`         DECIMAL(18,4) NULL,
  `Discper`      DECIMAL(9,3)  NULL,
  `Discamt`      DECIMAL(18,4) NULL,
  `Packing`      VARCHAR(25)   NULL,
  `CF`           DECIMAL(18,3) NULL,
  `tax`          DECIMAL(9,3)  NULL,
  `ast`          DECIMAL(9,3)  NULL,
  `Salesrate`    DECIMAL(18,4) NULL,
  `expirydate`   DATE          NULL,
  `vat`          DECIMAL(9,3)  NULL,   -- written by the purchase return only
  KEY `ix_bufferdetails_slno` (`SlNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
