-- Bill-wise opening balances of ledgers. Balance is the signed outstanding
-- amount (debit positive) and must follow VDate; DueDays (null for a bill
-- typed in) the due days of the bill the year end brought forward.
CREATE TABLE `ledbalancedet` (
  `LedBalanceCode` INT           NOT NULL,
  `LedCode`        VARCHAR(15)   NOT NULL,
  `SlNo`           SMALLINT      NOT NULL,
  `Vno`            VARCHAR(20)   NOT NULL,   -- bill number as typed
  `VType`          VARCHAR(2)    NOT NULL,
  `CrDr`           CHAR(2)       NOT NULL,   -- "Dr" or "Cr"
  `Amount`         DECIMAL(18,4) NOT NULL,
  `VDate`          DATE          NOT NULL,
  `Balance`        DECIMAL(18,4) NOT NULL,
  `DueDays`        SMALLINT      NULL DEFAULT NULL,
  PRIMARY KEY (`LedBalanceCode`),
  KEY `ix_ledbalancedet_bill` (`LedCode`, `VType`, `Vno`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
