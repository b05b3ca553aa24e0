-- Layout file per voucher slot (1-22) and bar-code label slot (26-30).
-- filedest is stored as chosen; readers trim it and resolve a relative path
-- against the program's Layouts folder.
CREATE TABLE `layout` (
  `slno`      SMALLINT     NOT NULL,
  `transtype` VARCHAR(5)   NULL,
  `filedest`  VARCHAR(255) NULL,
  PRIMARY KEY (`slno`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
