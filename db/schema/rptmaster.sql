-- Per-report print options, one row per report id.
-- The report list reads rpt_id and rpt_name by position: keep them first.
CREATE TABLE `rptmaster` (
  `rpt_id` SMALLINT NOT NULL,
  `rpt_name` VARCHAR(100) NOT NULL,
  `Rpt_Caption` VARCHAR(255) DEFAULT NULL,
  `rpt_printHeader` CHAR(1) NOT NULL DEFAULT '1',
  `rpt_printFooter` CHAR(1) NOT NULL DEFAULT '1',
  `rpt_printPageNo` CHAR(1) NOT NULL DEFAULT '1',
  `rpt_date` TINYINT DEFAULT 1,
  `rpt_user` TINYINT DEFAULT 0,
  `rpt_SkipHeader` SMALLINT DEFAULT 0,
  `rpt_SkipFooter` SMALLINT DEFAULT 0,
  `rpt_Separator` VARCHAR(3) DEFAULT ' ',
  `rpt_PageSize` SMALLINT DEFAULT 20,
  `rpt_printerpath` VARCHAR(255) DEFAULT NULL,  -- printer name, "\" stored as "/"
  `rpt_PrintMode` CHAR(1) DEFAULT '0',          -- "0" text .. "3" graphics with grid
  `rpt_backclr` VARCHAR(20) DEFAULT '',
  `rpt_foreclr` VARCHAR(20) DEFAULT '',
  `rpt_topbackclr` VARCHAR(20) DEFAULT '',
  `rpt_topforeclr` VARCHAR(20) DEFAULT '',
  PRIMARY KEY (`rpt_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
