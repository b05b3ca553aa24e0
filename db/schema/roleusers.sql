-- Role membership. Rows are inserted by position: keep this column order.
CREATE TABLE `roleusers` (
  `Roleid` VARCHAR(15) NOT NULL,
  `Empid` VARCHAR(15) NOT NULL,
  PRIMARY KEY (`Roleid`, `Empid`),
  KEY `ix_roleusers_emp` (`Empid`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
