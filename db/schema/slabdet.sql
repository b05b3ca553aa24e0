-- Dated rate periods of a tax slab (EndDate inclusive). These five columns
-- are the whole table.
CREATE TABLE `slabdet` (
  `Code` INT NOT NULL,
  `SlNo` INT NOT NULL,
  `StartDate` DATE NOT NULL,
  `EndDate` DATE NOT NULL,
  `Rate` DECIMAL(6,3) NOT NULL,
  PRIMARY KEY (`Code`, `SlNo`),
  KEY `ix_slabdet_dates` (`Code`, `StartDate`, `EndDate`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
