-- Unposted counter-bill lines (one list of all pending bills, ordered by
-- SlNo; no bill or user column). Amounts, rates, percentages and
-- quantities are exact (DECIMAL(18,4)). Cess and CessAmt must follow DiscAmt.
-- InvDate is the bill's date, on which the save moved the line's stock (null
-- for lines saved before the column was added). LineAmt is the line's amount
-- as its bill showed it when saved, with the taxes and discount beside it, so
-- the post books what the customer paid whatever the slabs or the switches
-- say by then (null for lines saved before the column was added: those are
-- priced again when the waiting lines are loaded). FreeVat is the part of
-- vatamt its free units carry, as the bill charged them (null likewise); the
-- post keeps it out of the line's vatamt, in its taxamt, and sums it into the
-- voucher's VatForFree. Discount is the line's "Disc" cell as its bill showed
-- it: the discount slab's per cent where the product has one, else the
-- discount typed on the line, an amount (no per cent); DiscAmt is the discount
-- the line was priced with. The post keeps it as the line's Discper.
CREATE TABLE `countersales` (
  `SlNo`      INT           NULL,
  `PCode`     VARCHAR(15)   NULL,
  `BatchCode` VARCHAR(25)   NULL,
  `CF`        DECIMAL(18,4) NULL,
  `Packing`   VARCHAR(25)   NULL,
  `Qty`       DECIMAL(18,4) NULL,
  `FreeQty`   DECIMAL(18,4) NULL,
  `ST`        DECIMAL(18,4) NULL,   -- tax 1 %
  `AST`       DECIMAL(18,4) NULL,   -- tax 2 %
  `vat`       DECIMAL(18,4) NULL,   -- VAT %
  `RateID`    SMALLINT      NULL,   -- position of the rate type in the rate-type list
  `Rate`      DECIMAL(18,4) NULL,
  `Discount`  DECIMAL(18,4) NULL,   -- the "Disc" cell (above): an amount, or a slab's per cent
  `Total`     DECIMAL(18,4) NULL,   -- total of the whole bill, on every line
  `mrp`       DECIMAL(18,4) NULL,
  `TAXAMT`    DECIMAL(18,4) NULL,
  `ASTAMT`    DECIMAL(18,4) NULL,
  `vatamt`    DECIMAL(18,4) NULL,
  `Tax3`      DECIMAL(18,4) NULL,   -- tax 3 %
  `Tax3Amt`   DECIMAL(18,4) NULL,
  `DiscAmt`   DECIMAL(18,4) NULL,
  `Cess`      DECIMAL(18,4) NULL,
  `CessAmt`   DECIMAL(18,4) NULL,
  `InvDate`   DATE          NULL,
  `LineAmt`   DECIMAL(18,4) NULL,
  `FreeVat`   DECIMAL(18,4) NULL,
  KEY `ix_countersales_slno` (`SlNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
