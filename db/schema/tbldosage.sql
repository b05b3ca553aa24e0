-- Dosage instructions in English and Arabic. The key ignores letter case
-- and trailing blanks (collation); utf8mb4 so that Arabic comes back as saved.
CREATE TABLE `tbldosage` (
  `DosageCode` VARCHAR(10) NOT NULL,
  `DosEnglish` VARCHAR(250) DEFAULT NULL,
  `DosArabic` VARCHAR(250) DEFAULT NULL,
  PRIMARY KEY (`DosageCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
