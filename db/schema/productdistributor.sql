-- Distributors a product is bought from.
CREATE TABLE `productdistributor` (
  `pcode` VARCHAR(15) NOT NULL,
  `distcode` VARCHAR(15) NOT NULL,
  PRIMARY KEY (`pcode`, `distcode`),
  KEY `ix_productdistributor_dist` (`distcode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
