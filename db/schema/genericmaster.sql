-- Kept for the backup and export table lists, which name it; nothing reads
-- or writes its rows. Stays empty.
CREATE TABLE `genericmaster` (
  `GenericID`   VARCHAR(15) NOT NULL,
  `GenericName` VARCHAR(50) NULL,
  PRIMARY KEY (`GenericID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
