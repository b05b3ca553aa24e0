-- Shelves (medicine locations). Read with "select *" by position:
-- keep ShelfCode first and ShelfDesc second.
CREATE TABLE `shelfdetails` (
  `ShelfCode` VARCHAR(8) NOT NULL,
  `ShelfDesc` VARCHAR(40) NOT NULL,
  PRIMARY KEY (`ShelfCode`),
  UNIQUE KEY `uq_shelfdetails_desc` (`ShelfDesc`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
