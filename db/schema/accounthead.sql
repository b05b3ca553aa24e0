-- Account groups: the chart of accounts as one tree. Heads 1-55 are built in;
-- groups added later take max(HeadCode)+1. Codes stay within 16 bits.
CREATE TABLE `accounthead` (
  `HeadCode`  SMALLINT     NOT NULL,
  `HeadName`  VARCHAR(50)  NOT NULL,
  `UnderHead` SMALLINT     NOT NULL DEFAULT 0,  -- parent HeadCode, 0 for the two roots
  `BuiltIn`   TINYINT(1)   NOT NULL DEFAULT 0,  -- 1 built-in head; user groups keep the default 0
  PRIMARY KEY (`HeadCode`),
  KEY `ix_accounthead_underhead` (`UnderHead`),
  KEY `ix_accounthead_headname` (`HeadName`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
