-- Product enquiry register. Same definition as the schema upgrade creates
-- (no key; SlNo is numbered max + 1).
CREATE TABLE `productenquiry` (
  `SlNo` INT(11) DEFAULT NULL,
  `Name` VARCHAR(50) DEFAULT NULL,
  `Remarks` VARCHAR(100) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
