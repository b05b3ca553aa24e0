-- Kept for the data export and backup lists; no window uses it. Stays empty.
CREATE TABLE `patient` (
  `PatientCode` VARCHAR(15) NOT NULL,
  `PatientName` VARCHAR(50) DEFAULT NULL,
  PRIMARY KEY (`PatientCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
