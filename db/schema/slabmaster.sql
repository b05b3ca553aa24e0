-- Tax slabs: one per tax type (taxmaster.taxcode) and name.
-- The code is assigned by the server and never changes.
CREATE TABLE `slabmaster` (
  `code` INT NOT NULL AUTO_INCREMENT,
  `taxcode` SMALLINT NOT NULL,
  `name` VARCHAR(5) NOT NULL,
  `discrpt` VARCHAR(100) DEFAULT NULL,
  PRIMARY KEY (`code`),
  UNIQUE KEY `uq_slabmaster_type_name` (`taxcode`, `name`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
