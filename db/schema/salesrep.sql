-- Kept for the data export and backup lists; salesmen are Employee rows
-- with SalesMan = 1. Stays empty.
CREATE TABLE `salesrep` (
  `RepCode` VARCHAR(15) NOT NULL,
  `RepName` VARCHAR(50) DEFAULT NULL,
  PRIMARY KEY (`RepCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
