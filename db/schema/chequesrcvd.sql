-- Cheque register: held cheques not yet posted. transtype is the register
-- mode ("CR" received, "CP" issued), not a voucher type. No key: the register
-- replaces all rows of a mode at each save.
CREATE TABLE `chequesrcvd` (
  `rcvddate`     DATE          NULL,
  `bankledcode`  VARCHAR(15)   NULL,
  `partyledcode` VARCHAR(15)   NULL,
  `amount`       DECIMAL(18,4) NULL,
  `chequeno`     VARCHAR(25)   NOT NULL DEFAULT '',
  `chequedate`   DATE          NULL,
  `transtype`    CHAR(2)       NOT NULL,
  `remarks`      VARCHAR(255)  NULL,
  `currencycode` VARCHAR(5)    NULL,
  `Exrate`       DECIMAL(19,4) NULL,
  KEY `ix_chequesrcvd_type_date` (`transtype`, `chequedate`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
