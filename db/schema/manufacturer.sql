-- Manufacturers; new codes from the ParamList counter "ManfCode". The key
-- must stay the first column: the text import replaces rows by their first
-- column. The quick new-manufacturer window writes only code and name.
CREATE TABLE `manufacturer` (
  `ManfCode` VARCHAR(15)  NOT NULL,
  `ManfName` VARCHAR(50)  NOT NULL,
  `Address`  VARCHAR(200) NULL,
  `City`     VARCHAR(30)  NULL,
  `State`    VARCHAR(20)  NULL,
  `PinCode`  VARCHAR(10)  NULL,
  `Phone`    VARCHAR(15)  NULL,
  `Email`    VARCHAR(30)  NULL,
  `Mobile`   VARCHAR(20)  NULL,
  `Fax`      VARCHAR(15)  NULL,
  PRIMARY KEY (`ManfCode`),
  UNIQUE KEY `ux_manufacturer_manfname` (`ManfName`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
