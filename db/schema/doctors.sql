-- Prescribing doctors. The key is needed: the sales and POS doctor insert
-- retries with another code after a duplicate-key error.
CREATE TABLE `doctors` (
  `DoctCode` VARCHAR(8)   NOT NULL,
  `DoctName` VARCHAR(50)  NOT NULL,
  `Address`  VARCHAR(100) NULL,
  `Phone`    VARCHAR(15)  NULL,
  PRIMARY KEY (`DoctCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
