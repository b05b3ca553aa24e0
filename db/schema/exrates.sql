-- Exchange rates: one Scode is worth Rate Dcode. Written by position and the
-- rate read as the third column: keep the order. Codes are CurCodes codes
-- (up to 5 characters).
CREATE TABLE `exrates` (
  `Scode` VARCHAR(5)    NOT NULL,
  `Dcode` VARCHAR(5)    NOT NULL,
  `Rate`  DECIMAL(19,6) NOT NULL,
  PRIMARY KEY (`Scode`, `Dcode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
