-- Cheque records (headers) of bank receipt ("BR") and bank payment ("BP")
-- vouchers. VNo repeats between the two types.
CREATE TABLE `pdcheques` (
  `PDCCode` INT NOT NULL,
  `VNo` INT NOT NULL,
  `DateRcvd` DATE NOT NULL,
  `TransType` CHAR(2) NOT NULL,
  `BankAccount` VARCHAR(15) NOT NULL,
  `Comments` VARCHAR(255) DEFAULT NULL,
  `Remark` VARCHAR(255) DEFAULT NULL,
  PRIMARY KEY (`PDCCode`),
  KEY `ix_pdcheques_voucher` (`TransType`, `VNo`),
  KEY `ix_pdcheques_bank` (`BankAccount`, `DateRcvd`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
