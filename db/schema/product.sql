-- Product master with the running stock in single units.
-- ReOrdLmt must follow maxlmt and Category must follow chemcomb (the schema
-- upgrade places them there). There is deliberately no `bonus` column here:
-- reports join Product with TransactionDetail and read its Bonus unqualified.
CREATE TABLE `product` (
  `pCode` VARCHAR(15) NOT NULL,
  `pName` VARCHAR(100) NOT NULL,
  `GpCode` VARCHAR(8) NOT NULL,
  `minLmt` DECIMAL(18,3) DEFAULT NULL,
  `maxlmt` DECIMAL(18,3) DEFAULT NULL,
  `ReOrdLmt` INT(11) DEFAULT NULL,
  `pdesc` VARCHAR(50) DEFAULT NULL,
  `shelfcode` VARCHAR(8) DEFAULT NULL,
  `manfcode` VARCHAR(15) DEFAULT NULL,
  `genericID` VARCHAR(15) DEFAULT NULL,
  `purpose` VARCHAR(50) DEFAULT NULL,
  `chemcomb` TEXT DEFAULT NULL,           -- GenericID codes, each followed by char 128
  `Category` TINYINT(1) DEFAULT 0,        -- 0 medicine, 1 non-medicine; NULL counts as 0
  `stock` DECIMAL(18,3) NOT NULL DEFAULT 0,
  PRIMARY KEY (`pCode`),
  UNIQUE KEY `uq_product_name` (`pName`),
  KEY `ix_product_group` (`GpCode`),
  KEY `ix_product_manf` (`manfcode`),
  KEY `ix_product_generic` (`genericID`),
  KEY `ix_product_shelf` (`shelfcode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
