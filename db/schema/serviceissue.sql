-- Service issues ("SV"); only the voucher-number split reads it.
-- prefix and suffix are lengths in characters of the full number VNo.
CREATE TABLE `serviceissue` (
  `VNo` VARCHAR(30) DEFAULT NULL,
  `prefix` TINYINT DEFAULT 0,
  `suffix` TINYINT DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
