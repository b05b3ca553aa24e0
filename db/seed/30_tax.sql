-- The eight tax columns of a company, in code order (the settings window
-- takes the first seven rows by position as codes 0 to 6).
-- Codes 0 to 2 are the named taxes, off until the user names and ticks them.
-- Code 3 is the discount slab, 6 VAT and 7 cess (the cess switch blnCess is on).
-- No tax slabs come with the template: slab rates are dated inside the
-- financial period, which each company sets for itself.
INSERT INTO taxmaster (taxcode, taxname, isenabled) VALUES
  (0, 'Tax1', 0),
  (1, 'Tax2', 0),
  (2, 'Tax3', 0),
  (3, 'Discount', 1),
  (4, 'Surcharge', 0),
  (5, 'Abatment', 0),
  (6, 'VAT', 1),
  (7, 'CESS', 1);
