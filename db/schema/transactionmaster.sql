-- One row per trading document (SI SR PS DN CS PI PR PP MR ST EX SH DG IR II OS).
-- Code must stay the first column (windows take it by position from
-- "select *"). POS must follow VatForFree (schema upgrade).
-- The second unique key is the bill number within its type: a save that
-- meets a duplicate Code retries with the next code, one that meets a
-- duplicate number retries with the next number.
-- Cancelled: writers store 1, readers test <> 0.
-- CashDisc is the older forms' cash discount on the whole bill, but the sales
-- window's total of its lines' discounts (its bill discount is AddDiscount).
-- The older forms write the company figures (CompContribution), the sales
-- window leaves them null: SalesSave::Stored::olderForm tells them apart, and
-- billDiscount is a document's discount on the whole bill whichever window
-- saved it.
CREATE TABLE `transactionmaster` (
  `Code` INT NOT NULL,
  `TransType` CHAR(2) NOT NULL,
  `VNo` INT NOT NULL,
  `TransDate` DATE NOT NULL,
  `RegNo` VARCHAR(15) DEFAULT NULL,
  `RegYear` SMALLINT DEFAULT 0,
  `RefNo` INT DEFAULT 0,
  `PName` VARCHAR(100) DEFAULT NULL,
  `DoctCode` VARCHAR(8) DEFAULT NULL,
  `LedCodeDr` VARCHAR(15) DEFAULT NULL,
  `LedCodeCr` VARCHAR(15) DEFAULT NULL,
  `Amt` DECIMAL(18,4) NOT NULL DEFAULT 0,
  `CashDisc` DECIMAL(18,4) DEFAULT 0,
  `Remarks` VARCHAR(255) DEFAULT NULL,
  `UserId` VARCHAR(15) DEFAULT NULL,
  `Repcode` VARCHAR(15) DEFAULT NULL,
  `dcode` SMALLINT DEFAULT NULL,
  `DueDays` SMALLINT DEFAULT NULL,
  `AreaCode` VARCHAR(7) DEFAULT NULL,
  `ExRate` DECIMAL(19,4) DEFAULT NULL,
  `CurrencyCode` VARCHAR(5) DEFAULT NULL,
  `AddDiscount` DECIMAL(18,4) DEFAULT 0,
  `FVNo` VARCHAR(30) DEFAULT NULL,
  `CompanyLed` VARCHAR(15) DEFAULT NULL,
  `tottax` DECIMAL(18,4) DEFAULT 0,
  `VatForFree` DECIMAL(18,4) DEFAULT 0,
  `POS` TINYINT(1) NOT NULL DEFAULT '0',
  `Cancelled` TINYINT NOT NULL DEFAULT 0,
  `Supplier` VARCHAR(15) DEFAULT NULL,
  `RetVno` INT DEFAULT NULL,
  `RetAmt` DECIMAL(18,4) DEFAULT NULL,
  `CompDisc` DECIMAL(18,4) DEFAULT NULL,
  `CompContribution` DECIMAL(18,4) DEFAULT NULL,
  `DmgVNo` INT DEFAULT NULL,
  `replacepurchase` TINYINT NOT NULL DEFAULT 0,
  `prefix` TINYINT DEFAULT 0,      -- length of the number's prefix text
  `suffix` TINYINT DEFAULT 0,      -- length of the number's suffix text
  `issuetype` CHAR(2) DEFAULT NULL,
  `rcpttype` CHAR(2) DEFAULT NULL,
  PRIMARY KEY (`Code`),
  UNIQUE KEY `uq_transactionmaster_type_vno` (`TransType`, `VNo`),
  KEY `ix_transactionmaster_type_date` (`TransType`, `TransDate`),
  KEY `ix_transactionmaster_dr` (`LedCodeDr`),
  KEY `ix_transactionmaster_cr` (`LedCodeCr`),
  KEY `ix_transactionmaster_refno` (`RefNo`),
  KEY `ix_transactionmaster_fvno` (`FVNo`),
  KEY `ix_transactionmaster_retvno` (`RetVno`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
