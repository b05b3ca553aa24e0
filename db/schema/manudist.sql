-- Manufacturer-supplier links.
CREATE TABLE `manudist` (
  `ManfCode` VARCHAR(15) NOT NULL,
  `DistCode` VARCHAR(15) NOT NULL,
  PRIMARY KEY (`ManfCode`, `DistCode`),
  KEY `ix_manudist_distcode` (`DistCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
