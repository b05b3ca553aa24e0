-- Menus granted directly to an employee of kind "S". Rows are inserted by
-- position: exactly these three columns, in this order.
CREATE TABLE `empprivileage` (
  `Empprevid` INT         NOT NULL,   -- position of the menu's node in the rights tree
  `Empid`     VARCHAR(15) NOT NULL,
  `menuid`    INT         NOT NULL,
  PRIMARY KEY (`Empid`, `menuid`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
