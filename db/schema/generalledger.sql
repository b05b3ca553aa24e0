-- The one book of ledger lines; a voucher is the set of rows of one VType and
-- VNo. Exactly one of DbAmt/CrAmt carries the amount. blnAdjust is written 1
-- on add/less lines (-1, True, by the internal issues and receipts) and tested
-- as <> 0. TVType/TVNo name the document or bill
-- a line comes from or settles (TVNo 0: none). A line settling an opening bill
-- (TVType "OB-..") keeps the bill's number as typed in TVBillNo, TVNo only its
-- leading digits; lines written before TVBillNo existed have it null.
-- Keep VNo the fourth column: the text import reads it by position.
-- prefix/suffix: lengths used when splitting voucher numbers; no writer.
CREATE TABLE `generalledger` (
  `VDate`        DATE          NOT NULL,
  `SlNo`         SMALLINT      NOT NULL,
  `VType`        CHAR(2)       NOT NULL,
  `VNo`          INT           NOT NULL,
  `LedCode`      VARCHAR(15)   NOT NULL,
  `Particulars`  VARCHAR(100)  NULL,
  `DbAmt`        DECIMAL(18,4) NULL,
  `CrAmt`        DECIMAL(18,4) NULL,
  `Balance`      DECIMAL(18,4) NULL,
  `Narration`    VARCHAR(255)  NULL,
  `Comment`      VARCHAR(255)  NULL,
  `Remark`       VARCHAR(255)  NULL,
  `TVType`       VARCHAR(5)    NULL,
  `TVNo`         INT           NULL DEFAULT 0,
  `TVBillNo`     VARCHAR(20)   NULL DEFAULT NULL,
  `ExRate`       DECIMAL(19,4) NULL,
  `CurrencyCode` VARCHAR(5)    NULL,
  `blnAdjust`    SMALLINT      NULL DEFAULT 0,
  `prefix`       TINYINT       NULL DEFAULT 0,
  `suffix`       TINYINT       NULL DEFAULT 0,
  KEY `ix_generalledger_led_date` (`LedCode`, `VDate`),
  KEY `ix_generalledger_voucher` (`VType`, `VNo`, `SlNo`),
  KEY `ix_generalledger_vdate` (`VDate`),
  KEY `ix_generalledger_tv` (`TVType`, `TVNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
