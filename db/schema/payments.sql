-- Payment parts of sales invoices (cash, cheque, card) and the receipt
-- voucher each one was posted to (BRNo, 0 when none).
-- Mode: "CA" cash, "CQ" cheque, "CC" card; CardType: "AE", "MC", "VC", "DI".
CREATE TABLE `payments` (
  `VNo` INT NOT NULL,
  `VType` CHAR(2) NOT NULL,
  `Mode` CHAR(2) NOT NULL DEFAULT '',
  `CCNo` VARCHAR(25) DEFAULT NULL,
  `CardType` CHAR(2) DEFAULT NULL,
  `Bank` VARCHAR(15) DEFAULT NULL,
  `ExpDate` DATE DEFAULT NULL,
  `Verification` VARCHAR(50) DEFAULT NULL,
  `Amount` DECIMAL(18,4) NOT NULL DEFAULT 0,
  `BRNo` INT NOT NULL DEFAULT 0,
  KEY `ix_payments_voucher` (`VType`, `VNo`),
  KEY `ix_payments_receipt` (`BRNo`, `Mode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
