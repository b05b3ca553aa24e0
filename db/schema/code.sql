-- Named counters of users and rights: rows 'Empid' and 'Roleid' hold the last
-- number issued. The table name is an SQL word: always quote it.
CREATE TABLE `code` (
  `cid`      VARCHAR(20) NOT NULL,
  `MaxValue` INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (`cid`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
