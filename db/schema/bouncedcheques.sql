-- Cheques returned by the bank. Rows are written by position: keep the column
-- order. A row is identified by SlNo and ChqNo together; cheque numbers may
-- repeat, so the index is not unique.
CREATE TABLE `bouncedcheques` (
  `ChqNo`       VARCHAR(25) NULL,
  `SlNo`        SMALLINT    NULL,
  `PDCCode`     INT         NULL,
  `BouncedDate` DATE        NULL,
  KEY `ix_bouncedcheques_slno_chqno` (`SlNo`, `ChqNo`),
  KEY `ix_bouncedcheques_pdccode` (`PDCCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
