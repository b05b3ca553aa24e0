-- Currency list. Column order is read by position (Code, ISO, Description
-- first). The upgrade drops, recreates and refills this table on every run,
-- exactly in this form and without a key.
CREATE TABLE `curcodes` (
  `Code`        VARCHAR(5)  DEFAULT NULL,
  `ISO`         CHAR(3)     DEFAULT '',
  `Description` VARCHAR(50) DEFAULT NULL,
  `Currency`    VARCHAR(25) DEFAULT '',
  `Cnge`        VARCHAR(25) DEFAULT '',
  `Symbol`      VARCHAR(25) DEFAULT '',
  `cngeUnits`   SMALLINT(3) DEFAULT 100
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
