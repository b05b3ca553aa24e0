-- Layout slots. Slots 1 to 22 hold the print format of each voucher type,
-- slots 26 to 30 the bar-code label format of a voucher type. The windows
-- only update these rows, so every slot needs its row.
-- filedest is NULL where no format is set. A stored path is relative to the
-- folder that holds the program layout folder "Layouts" and uses "/" as
-- separator. The two point-of-sale rows are the ones that the schema
-- upgrade writes again on every run.
INSERT INTO layout (slno, transtype, filedest) VALUES
  (1,  'SI',  NULL),
  (2,  'SR',  NULL),
  (3,  'PS',  NULL),
  (4,  'PI',  NULL),
  (5,  'PR',  NULL),
  (6,  'PP',  NULL),
  (7,  'MR',  NULL),
  (8,  'DN',  NULL),
  (9,  'BP',  NULL),
  (10, 'BR',  NULL),
  (11, 'CP',  NULL),
  (12, 'CR',  NULL),
  (13, 'JE',  NULL),
  (14, 'CN',  NULL),
  (15, 'DR',  NULL),
  (16, 'IR',  NULL),
  (17, 'II',  NULL),
  (18, 'OS',  NULL),
  (19, 'SH',  NULL),
  (20, 'EX',  NULL),
  (21, 'DG',  NULL),
  (22, 'POS', 'Layouts/pos.pz'),
  (26, 'MR',  NULL),
  (27, 'OS',  NULL),
  (28, 'PI',  NULL),
  (29, 'SI',  NULL),
  (30, 'POS', 'Layouts/barcodepos.bdf');
