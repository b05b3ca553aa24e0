-- One row per line of every trading document; SlNo runs 1..n per document.
-- Every insert names its columns. DosCode must follow grsamt, CESS must
-- follow DosCode and CESSAMT must follow CESS (schema upgrade).
-- Each column means one thing for every window that writes or reads it:
-- Qty, Packing, cf: the quantity in the line's unit, that unit's text, base
--   units per unit.
-- FreeQty: the free quantity in base units, whichever window wrote it; the
--   line moved Qty x cf + FreeQty (lineBaseQuantitySql). Windows that take
--   free goods in the line's unit (the older sales forms, the older purchase
--   return, the counter-sales post) store them x cf and show them / cf; the
--   sales and purchase windows take and show base units; the point of sale
--   and the delivery note keep none.
-- Rate, SalesRate, mrp: the rate charged, the batch's sales rate, the MRP of
--   the line's unit (one unit's for a "Single" line of a pack batch), each as
--   the line showed it.
-- SalesRate2, PTR: a sales line's batch's second sales rate and the PTR of
--   its unit when saved; null where the line keeps none.
-- Discper, Discamt: the line's discount percent and amount; a counter-sales
--   post's line keeps its "Disc" cell in Discper (countersales.Discount: the
--   discount slab's percent, else the amount typed).
-- tax, tax2, ast: the amounts of taxes 1-3 (the older windows' GST/CST is
--   tax 1, their AST tax 3, its amount also in astamt, which only the older
--   windows write).
-- tax1per, tax2per, tax3per: the percents taxes 1-3 were charged at, as the
--   line showed them when saved; null for lines saved before they were kept.
--   An opening-stock line, which charges none, keeps its batch's tax and AST
--   percents here, its tax amounts 0.
-- vat, vatamt, CESS, CESSAMT: the VAT percent (a rate, on every line) and
--   amount, the cess percent and amount.
-- taxamt: the line's whole tax: taxes 1-3, VAT, the VAT on free units and the
--   cess (rows stored with a whole tax of only some parts are told by them:
--   TaxDocuments::lineTaxesWithoutCessSql, lineFreeVatSql).
-- grsamt: the line's amount as shown.
-- CompContribPer, CompDiscPer: the insurance company's contribution and
--   discount percents of the line's product group the line was priced at
--   (the older sales invoice and estimation with a company chosen); null
--   otherwise.
-- InvDate: the day the line's stock moved when not its document's (a line
--   posted from a counter bill: the bill's day; opening stock a master booked
--   onto an invoice's row: that row's day); null: the document's date.
-- The waiting counter bills (countersales) and the older forms' clipboard
-- (bufferdetails) keep free goods in the line's unit, as those windows type
-- them.
CREATE TABLE `transactiondetail` (
  `Code` INT NOT NULL,
  `SlNo` INT NOT NULL,
  `PCode` VARCHAR(15) NOT NULL,
  `Qty` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `FreeQty` DECIMAL(18,3) DEFAULT 0,
  `BatchCode` VARCHAR(25) NOT NULL,
  `RateID` SMALLINT DEFAULT NULL,
  `Rate` DECIMAL(18,4) NOT NULL DEFAULT 0,
  `SalesRate` DECIMAL(18,4) DEFAULT NULL,
  `Discper` DECIMAL(9,3) DEFAULT 0,
  `Discamt` DECIMAL(18,4) DEFAULT 0,
  `grsamt` DECIMAL(18,4) DEFAULT 0,
  `DosCode` VARCHAR(10) DEFAULT NULL,
  `CESS` DECIMAL(18,4) DEFAULT NULL,
  `CESSAMT` DECIMAL(18,4) DEFAULT NULL,
  `taxamt` DECIMAL(18,4) DEFAULT 0,
  `tax` DECIMAL(18,4) DEFAULT 0,
  `tax2` DECIMAL(18,4) DEFAULT 0,
  `ast` DECIMAL(18,4) DEFAULT 0,
  `vat` DECIMAL(9,3) DEFAULT 0,
  `cf` INT DEFAULT 1,
  `Packing` VARCHAR(25) DEFAULT NULL,
  `mrp` DECIMAL(18,4) DEFAULT 0,
  `vatamt` DECIMAL(18,4) DEFAULT 0,
  `astamt` DECIMAL(18,4) DEFAULT 0,
  `Bonus` DECIMAL(9,3) DEFAULT 0,
  `netrate` DECIMAL(18,4) DEFAULT NULL,
  `InvDate` DATE DEFAULT NULL,
  `tax1per` DECIMAL(9,3) DEFAULT NULL,
  `tax2per` DECIMAL(9,3) DEFAULT NULL,
  `tax3per` DECIMAL(9,3) DEFAULT NULL,
  `SalesRate2` DECIMAL(18,4) DEFAULT NULL,
  `PTR` DECIMAL(18,4) DEFAULT NULL,
  `CompContribPer` DECIMAL(9,3) DEFAULT NULL,
  `CompDiscPer` DECIMAL(9,3) DEFAULT NULL,
  PRIMARY KEY (`Code`, `SlNo`),
  KEY `ix_transactiondetail_batch` (`PCode`, `BatchCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
