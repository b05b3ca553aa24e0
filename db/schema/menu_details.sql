-- Catalogue of grantable menus shown in the rights trees.
-- Rows are inserted by position: keep exactly these four columns in this order.
CREATE TABLE `menu_details` (
  `Menuid` INT NOT NULL,
  `MenuName` VARCHAR(50) NOT NULL,
  `ParentId` INT NOT NULL DEFAULT 0,
  `DefaultMenu` TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (`Menuid`),
  KEY `ix_menu_details_parent` (`ParentId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
