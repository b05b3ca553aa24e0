-- Landed-cost (WAC) stock history per document. Nothing writes it; the
-- document delete removes its rows by wacCode. Columns after wacCode follow
-- the window's history grid (current and new stock, value and cost).
CREATE TABLE `tblwac-hist-stock` (
  `wacCode` INT NOT NULL,
  `SlNo` SMALLINT DEFAULT NULL,
  `PCode` VARCHAR(15) DEFAULT NULL,
  `BatchCode` VARCHAR(25) DEFAULT NULL,
  `LandedCost` DECIMAL(18,4) DEFAULT NULL,
  `CurStkQty` DECIMAL(18,3) DEFAULT NULL,
  `CurCost` DECIMAL(18,4) DEFAULT NULL,
  `CurStkVal` DECIMAL(18,4) DEFAULT NULL,
  `NewStkQty` DECIMAL(18,3) DEFAULT NULL,
  `NewStkVal` DECIMAL(18,4) DEFAULT NULL,
  `NewWACCost` DECIMAL(18,4) DEFAULT NULL,
  KEY `ix_tblwac_hist_stock_code` (`wacCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
