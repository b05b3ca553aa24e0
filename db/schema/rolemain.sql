-- Roles ("R" + number; "R1" is the built-in role).
CREATE TABLE `rolemain` (
  `Roleid` VARCHAR(15) NOT NULL,
  `RoleName` VARCHAR(40) NOT NULL,
  PRIMARY KEY (`Roleid`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
