-- Ledgers: parties, banks, cash and the built-in text-code ledgers.
-- Ordinary codes are decimal numbers held as text; built-in ledgers use text
-- codes (CA, SA, PA, SR, PR, ...). Empty entry fields are stored as '' .
-- Cperson holds up to 50 characters: the supplier master stores the supplier
-- name (up to 50) there.
CREATE TABLE `accountledger` (
  `LedCode`   VARCHAR(15)   NOT NULL,
  `LedName`   VARCHAR(50)   NOT NULL,
  `HeadCode`  SMALLINT      NOT NULL,
  `Address`   VARCHAR(60)   NOT NULL DEFAULT '',
  `City`      VARCHAR(25)   NOT NULL DEFAULT '',
  `PinCode`   VARCHAR(25)   NOT NULL DEFAULT '',
  `Cperson`   VARCHAR(50)   NOT NULL DEFAULT '',
  `PhoneNo`   VARCHAR(30)   NOT NULL DEFAULT '',
  `FaxNo`     VARCHAR(30)   NOT NULL DEFAULT '',
  `CellPhone` VARCHAR(50)   NOT NULL DEFAULT '',
  `Email`     VARCHAR(30)   NOT NULL DEFAULT '',
  `KGST`      VARCHAR(50)   NOT NULL DEFAULT '',   -- tax registration number 1
  `CST`       VARCHAR(50)   NOT NULL DEFAULT '',   -- tax registration number 2
  `VATno`     VARCHAR(50)   NOT NULL DEFAULT '',
  `DLNO`      VARCHAR(50)   NOT NULL DEFAULT '',   -- drug licence 1
  `DLNO2`     VARCHAR(50)   NOT NULL DEFAULT '',   -- drug licence 2
  `FLAG`      TINYINT       NOT NULL DEFAULT 0,    -- 1 = merchant (card-accepting) bank account
  `crlimit`   DECIMAL(18,4) NOT NULL DEFAULT 0,    -- + debit limit, - credit limit
  `Balance`   DECIMAL(18,4) NULL     DEFAULT 0,    -- running balance, debit positive; NULL counts as 0
  `BuiltIn`   TINYINT(1)    NOT NULL DEFAULT 0,
  PRIMARY KEY (`LedCode`),
  UNIQUE KEY `ux_accountledger_ledname` (`LedName`),
  KEY `ix_accountledger_headcode` (`HeadCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
