-- Insurance/working company discount and contribution per product group.
CREATE TABLE `discount` (
  `DiscID`           INT          NOT NULL,
  `CompanyID`        INT          NOT NULL,
  `ProdGroup`        VARCHAR(8)   NOT NULL,   -- productgroup.GpCode
  `CompContribution` DECIMAL(9,3) NULL,       -- %
  `Disc`             DECIMAL(9,3) NULL,       -- %
  PRIMARY KEY (`DiscID`),
  KEY `ix_discount_company_group` (`CompanyID`, `ProdGroup`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
