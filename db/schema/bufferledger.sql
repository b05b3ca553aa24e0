-- Voucher clipboard, add/less adjustment lines. A NULL DbAmt marks an "Add"
-- line. Read with "select LedCode,DbAmt,CrAmt from bufferLedger order by SlNo".
CREATE TABLE `bufferledger` (
  `SlNo`        INT           NULL,
  `VDate`       DATE          NULL,
  `VType`       VARCHAR(2)    NULL,
  `VNo`         VARCHAR(20)   NULL,
  `LedCode`     VARCHAR(15)   NULL,
  `Particulars` VARCHAR(100)  NULL,
  `DbAmt`       DECIMAL(18,4) NULL,
  `CrAmt`       DECIMAL(18,4) NULL,
  `Narration`   VARCHAR(255)  NULL,
  `blnAdjust`   SMALLINT      NULL,
  KEY `ix_bufferledger_slno` (`SlNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
