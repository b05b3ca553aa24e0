-- Voucher clipboard, header (one row after a copy). Read with
-- "select * from bufferheader" and taken by name.
-- depot always holds the depot code (as text); RegNo is text like
-- TransactionMaster.RegNo.
CREATE TABLE `bufferheader` (
  `Code`         INT           NULL,
  `TransType`    VARCHAR(2)    NULL,
  `VNo`          INT           NULL,
  `TransDate`    DATE          NULL,
  `RegNo`        VARCHAR(15)   NULL,
  `RegYear`      SMALLINT      NULL,
  `DoctCode`     VARCHAR(8)    NULL,
  `LedCodeDr`    VARCHAR(15)   NULL,
  `LedCodeCr`    VARCHAR(15)   NULL,
  `Amt`          DECIMAL(18,4) NULL,
  `CashDiscPer`  DECIMAL(9,3)  NULL,
  `CashDisc`     DECIMAL(18,4) NULL,
  `Remarks`      VARCHAR(100)  NULL,
  `employeecode` VARCHAR(15)   NULL,   -- salesman Empid
  `patient`      VARCHAR(50)   NULL,
  `depot`        VARCHAR(50)   NULL,
  `DueDays`      SMALLINT      NULL,
  `AreaCode`     VARCHAR(7)    NULL,
  `RetVno`       INT           NULL,
  `RetAmt`       DECIMAL(18,4) NULL,
  `supplier`     VARCHAR(15)   NULL    -- purchase return only
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
