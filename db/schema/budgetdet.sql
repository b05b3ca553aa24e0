-- Budget allocations: head rows (LedCode NULL) and ledger rows (HeadCode NULL).
-- The budget tree needs the rows of a budget in the order they were written,
-- so BudgetDetID records the insertion order (ORDER BY BCode, BudgetDetID).
-- Its index is deliberately not unique: an export carries the detail rows
-- with their ids, and merging them into another company must not collide
-- with that company's own rows.
CREATE TABLE `budgetdet` (
  `BCode`       SMALLINT      NOT NULL,
  `SlNo`        SMALLINT      NOT NULL DEFAULT 0,
  `LedCode`     VARCHAR(15)   NULL,
  `HeadCode`    SMALLINT      NULL,
  `Amount`      DECIMAL(18,4) NULL,
  `BudgetDetID` INT           NOT NULL AUTO_INCREMENT,
  KEY `ix_budgetdet_id` (`BudgetDetID`),
  KEY `ix_budgetdet_bcode` (`BCode`, `BudgetDetID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
