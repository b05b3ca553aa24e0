-- Menus granted to a role, with the button letters of the window each menu
-- opens ("X" + S,E,D,C,P,H; empty or NULL = no restriction).
-- Rows are inserted by position: keep exactly these four columns in this order.
-- RolePrevid is only the tree position at save time, so it is not in the key.
CREATE TABLE `roleprivileage` (
  `RolePrevid` INT NOT NULL,
  `Roleid` VARCHAR(15) NOT NULL,
  `menuid` INT NOT NULL,
  `SubFunPrv` VARCHAR(10) DEFAULT NULL,
  PRIMARY KEY (`Roleid`, `menuid`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
