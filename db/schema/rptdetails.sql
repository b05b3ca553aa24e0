-- Per-report column settings, one row per report column.
-- Rows are inserted by position: keep these ten columns in this order.
-- No unique key: the upgrade's moves and re-inserts may repeat a caption.
CREATE TABLE `rptdetails` (
  `rpt_id` SMALLINT NOT NULL,
  `fld_name` VARCHAR(50) NOT NULL,
  `fld_Posi` SMALLINT NOT NULL,
  `fld_width` SMALLINT DEFAULT NULL,          -- characters
  `fld_defwidth` SMALLINT DEFAULT NULL,
  `fld_toprint` CHAR(1) NOT NULL DEFAULT 'Y',
  `fld_align` CHAR(1) NOT NULL DEFAULT 'L',   -- L, R or C
  `TaxFlag` SMALLINT NOT NULL DEFAULT 0,      -- 0 or 1
  `TaxField` SMALLINT NOT NULL DEFAULT 0,     -- 0 or -1
  `DispPos` SMALLINT NOT NULL,
  KEY `ix_rptdetails_report` (`rpt_id`, `fld_Posi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
