-- Company settings, defaults and counters of the template company.
-- Every key the program reads or updates must have its row here: the
-- settings windows and the counter updates only change existing rows.
-- Values are text. Switches are "1"/"0", except blnchkcredit, blnopbal and
-- blnbillopbal, which store "-1" for on. Dates are "dd/MMM/yyyy" text.

-- Type 0: general values, and the keys read by name alone
-- (COMPNAME, COMPADD, version, EstimatesOutOfBalances: the running balances
-- count no estimation, which the upgrade sees to once where it is missing).
INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES
  ('PRINTERPORT',   0, ''),
  ('DECIMALPLACES', 0, '2'),
  ('RATEEDIT',      0, '0'),
  ('KGST-CST',      0, '0'),
  ('CURRENCY',      0, ''),
  ('FRACTION',      0, ''),
  ('SHOW_TAX_INFO', 0, '0'),
  ('DAYCLOSING',    0, '06:00 PM'),
  ('FontName',      0, 'MS Sans Serif'),
  ('FontSize',      0, '8'),
  ('DEFAULTDEPOT',  0, '1'),
  ('COMPNAME',      0, ''),
  ('COMPADD',       0, ''),
  ('version',       0, '2.3.1008'),
  ('EstimatesOutOfBalances', 0, '1'),
  -- the document lines keep their free quantities in base units
  ('FreeQtyInBaseUnits', 0, '1');

-- Type 2: switches and option values of the settings window.
INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES
  -- document entry
  ('salesfree',         2, '1'),
  ('purfree',           2, '1'),
  ('BLNSALESDUE',       2, '0'),
  ('BLNAREA',           2, '0'),
  ('BLNSALESMAN',       2, '0'),
  ('BLNREGNO',          2, '0'),
  ('BLNDOCTOR',         2, '0'),
  ('BLNPATIENT',        2, '0'),
  ('BLNINSURANCE',      2, '0'),
  ('blnmultisalerate',  2, '0'),
  ('defsalesrate',      2, 'SalesRate'),
  ('BLNHIDENOSTOCK',    2, '0'),
  ('blnDosage',         2, '1'),
  ('dosLang',           2, 'English'),
  -- purchase entry
  ('BLNPURDUE',         2, '0'),
  ('BLNPURINVOICENO',   2, '1'),
  ('BLNANYSUPPLIER',    2, '0'),
  ('BLNREPLACEMENTPUR', 2, '0'),
  -- grid navigation
  ('BLNSKIPFREE',       2, '0'),
  ('BLNSKIPFREER',      2, '0'),
  ('BLNSKIPDISCPER',    2, '0'),
  ('BLNSKIPDISCPERR',   2, '0'),
  ('BLNSKIPDISCAMT',    2, '0'),
  -- amounts and taxes
  ('ROUNDOFF',          2, '1'),
  ('BLNVATONMRP',       2, '0'),
  ('BLNDISCAFTER',      2, '0'),
  ('BLNVATFORFREE',     2, '0'),
  ('blnCess',           2, '1'),
  -- stock, budget and credit: 0 ignore, 1 warn, 2 block
  ('nstock',            2, '1'),
  ('exceedbudget',      2, '0'),
  ('blnchkcredit',      2, '0'),
  ('blncrlimit',        2, '0'),
  ('BLNRAISEDM4SR',     2, '0'),
  -- masters and accounts
  ('BLNMANUFACTURER',   2, '1'),
  ('AUTOPCODE',         2, '1'),
  ('BLNDEPOT',          2, '0'),
  ('BLNMULTICURRENCY',  2, '0'),
  ('blnopbal',          2, '-1'),
  ('blnbillopbal',      2, '0'),
  -- locks
  ('BLNDAYCLOSING',     2, '0'),
  ('blneditlock',       2, '0'),
  ('editlocktype',      2, '0'),
  ('editlockdays',      2, '0'),
  ('blockdate',         2, '01/Apr/2026'),
  -- kept but not acted on
  ('BLNPOS',            2, '1'),
  ('blnWAC',            2, '1'),
  ('BLNDISTRIBUTOR',    2, '0');

-- Type 4: default ledgers, depot and salesman, and the code counters of
-- products and small masters (each holds the last code given).
INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES
  ('cash',           4, 'CA'),
  ('bank',           4, ''),
  ('Depot',          4, '1'),
  ('Salesman',       4, ''),
  ('Sales',          4, 'SA'),
  ('SalesReturn',    4, 'SR'),
  ('PurchaseReturn', 4, 'PR'),
  ('DepotIssue',     4, 'TTD'),
  ('DepotReceipt',   4, 'TFD'),
  ('PCode',          4, '0'),
  ('GPCode',         4, '0'),
  ('ManfCode',       4, '0'),
  ('DistCode',       4, '0'),
  ('DoctCode',       4, '0'),
  ('ShelfCode',      4, '0'),
  ('GenericCode',    4, '0'),
  ('AreaCode',       4, '0');

-- Type 6: financial period. Type 7: near-expiry window ("1-0" is one month).
-- Type 10: closing-stock mode, "A" automatic.
INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES
  ('periodfrom',    6,  '01/Apr/2026'),
  ('periodto',      6,  '31/Mar/2027'),
  ('ShortExpiring', 7,  '1-0'),
  ('CSTOCK',        10, 'A');

-- Type 3: voucher counters, the last number given under each voucher code.
INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES
  ('SI', 3, '0'),
  ('SR', 3, '0'),
  ('PS', 3, '0'),
  ('DN', 3, '0'),
  ('CS', 3, '0'),
  ('PI', 3, '0'),
  ('PR', 3, '0'),
  ('PP', 3, '0'),
  ('MR', 3, '0'),
  ('ST', 3, '0'),
  ('EX', 3, '0'),
  ('SH', 3, '0'),
  ('DG', 3, '0'),
  ('IR', 3, '0'),
  ('II', 3, '0'),
  ('OS', 3, '0'),
  ('CR', 3, '0'),
  ('CP', 3, '0'),
  ('BR', 3, '0'),
  ('BP', 3, '0'),
  ('JE', 3, '0'),
  ('CN', 3, '0'),
  ('DR', 3, '0'),
  ('JP', 3, '0');
