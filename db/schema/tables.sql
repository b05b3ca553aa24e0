-- A table literally named "Tables", kept for the backup and text-export
-- lists; no window uses it. Stays empty. Always quote its name.
CREATE TABLE `tables` (
  `TableName` VARCHAR(64) NOT NULL,
  PRIMARY KEY (`TableName`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
