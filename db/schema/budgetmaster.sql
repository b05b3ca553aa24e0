-- Budgets and their periods. Names are stored in upper case and are unique
-- regardless of case. StDate/EdDate stay NULL until the first save.
CREATE TABLE `budgetmaster` (
  `BCode`  SMALLINT    NOT NULL,
  `BName`  VARCHAR(25) NOT NULL,
  `StDate` DATE        NULL,
  `EdDate` DATE        NULL,      -- inclusive
  PRIMARY KEY (`BCode`),
  UNIQUE KEY `ux_budgetmaster_bname` (`BName`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
