-- Login users, at most one per employee. LoginTime and Logindate are the
-- time and date ("dd/MMM/yyyy") of the last save of the user record.
-- Userpassword holds a salted password-hash record, never a clear password.
CREATE TABLE `user_details` (
  `userid` VARCHAR(15) NOT NULL,
  `Empid` VARCHAR(15) NOT NULL,
  `LoginTime` VARCHAR(20) DEFAULT NULL,
  `Logindate` VARCHAR(11) DEFAULT NULL,
  `Userpassword` VARCHAR(255) NOT NULL,
  PRIMARY KEY (`userid`),
  KEY `ix_user_details_emp` (`Empid`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
