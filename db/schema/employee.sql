-- Employees (users, salesmen). Empid is "E" + number, "E0" the built-in
-- administrator. A contract end date of "none" is stored as NULL.
CREATE TABLE `employee` (
  `Empid`           VARCHAR(15) NOT NULL,
  `EmpName`         VARCHAR(40) NOT NULL,
  `Dept`            VARCHAR(40) NOT NULL,
  `Address`         VARCHAR(60) NULL,
  `City`            VARCHAR(25) NULL,
  `State`           VARCHAR(20) NULL,
  `Pin`             VARCHAR(15) NULL,
  `Phone`           VARCHAR(15) NULL,
  `Email`           VARCHAR(30) NULL,
  `Remarks`         VARCHAR(80) NULL,
  `SM`              CHAR(1)     NOT NULL DEFAULT 'M',  -- "S": menus granted to the employee; else through the role
  `SalesMan`        TINYINT     NOT NULL DEFAULT 0,
  `Nationality`     VARCHAR(30) NULL,
  `PassportNo`      VARCHAR(20) NULL,
  `VisaStatus`      VARCHAR(30) NULL,
  `PassPortExpDate` DATE        NULL,
  `VisaDate`        DATE        NULL,
  `DateJoin`        DATE        NULL,
  `ContractEndDate` DATE        NULL,
  `ActiveEmp`       TINYINT     NOT NULL DEFAULT 1,    -- 0: cannot log in
  PRIMARY KEY (`Empid`),
  KEY `ix_employee_salesman` (`SalesMan`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
