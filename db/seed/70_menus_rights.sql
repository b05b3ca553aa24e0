-- Seed rows of the template company database: the menu catalogue that the
-- rights trees show, the built-in administrator (employee E0, login Admin)
-- and the built-in role R1 with a right to every catalogue menu.
--
-- menu_details holds one row per grantable menu id of the main window.
-- MenuName is the caption as the menu shows it (access-key markers removed,
-- a doubled ampersand shown once). Not in the catalogue, as nothing grants them:
--   menu id 500 (always available): File and its items, the separators,
--     Window and Help with their items, the pop, popPrd and Sort pop-up menus
--   menu id 0: Initialise > Insurance Company, Products, Batch,
--     Graphs > Comparative Sales And Purchase Analysis, the popReport menu
-- Rights rows of their own, on no menu item: 210 (Insurance Company) holds the
--   button rights of the Insurance Company window, whose command carries id 0.
-- Shared ids: 4 is Initialise > Manufacturer and Initialise > Distributor
-- (one row), 207 is Reports > Purchase Report and Reports > Tax > Sales > CESS
-- (one row, under Reports).
-- The comment after each row names the main-window control(s) of that id.

INSERT INTO menu_details (Menuid, MenuName, ParentId, DefaultMenu) VALUES
(2, 'Initialise', 0, 0),                          -- mnuMaster
(3, 'Accounts', 2, 0),                            -- mnuAccount
(4, 'Manufacturer / Distributor', 2, 0),          -- mnuManufacturer, mnuDistributor
(210, 'Insurance Company', 2, 0),                 -- frmInsurance's buttons (mnuInsuranceCompanies is id 0)
(499, 'Dosage', 2, 0),                            -- mnuSalesDosage
(6, 'Doctor', 2, 0),                              -- mnuDoctor
(7, 'Shelf', 2, 0),                               -- mnuShelf
(8, 'Depot', 2, 0),                               -- mnuDepot
(133, 'Area', 2, 0),                              -- mnuArea
(131, 'Generic Names', 2, 0),                     -- mnuGenericNames
(201, 'Slabs', 2, 0),                             -- mnuslabs
(75, 'Product and Batch', 2, 0),                  -- mnuProductBatch
(145, 'Budget', 2, 0),                            -- mnuBudget
(11, 'Transactions', 0, 0),                       -- mnuTransaction
(12, 'Cash', 11, 0),                              -- mnuCash
(14, 'Receipt', 12, 0),                           -- mnuCashReceipt
(13, 'Payment', 12, 0),                           -- mnuCashPayment
(15, 'Bank', 11, 0),                              -- mnuBank
(17, 'Receipt', 15, 0),                           -- mnuBankReceipt
(16, 'Payment', 15, 0),                           -- mnuBankPayment
(199, 'Cheque', 11, 0),                           -- mnuCheque
(202, 'Receipt', 199, 0),                         -- mnuChequeReceipt
(203, 'Payment', 199, 0),                         -- mnuChequePayment
(116, 'Bank Reconciliation', 11, 0),              -- mnuBankRecollect
(18, 'Purchase', 11, 0),                          -- mnuPurchase
(19, 'Invoice', 18, 0),                           -- mnuPurchaseInvoice
(20, 'Return', 18, 0),                            -- mnuPurchaseReturns
(136, 'Estimation', 18, 0),                       -- mnuEstimation
(21, 'Sales', 11, 0),                             -- mnuSales
(206, 'POS', 21, 0),                              -- mnuPOS
(22, 'Invoice', 21, 0),                           -- mnuSalesInvoice
(23, 'Return', 21, 0),                            -- mnuSalesReturns
(134, 'Estimation', 21, 0),                       -- mnuSalesEstimation
(101, 'Counter Sales', 11, 0),                    -- MnuCounterSales
(27, 'Journal Entries', 11, 0),                   -- mnuJournals
(28, 'Journal Entry', 27, 0),                     -- mnuJournalEntry
(29, 'Credit Note', 27, 0),                       -- mnuCrNote
(30, 'Debit Note', 27, 0),                        -- mnuDebitNote
(31, 'Opening Balance', 27, 0),                   -- mnuJournalProper
(32, 'Inventory', 11, 0),                         -- mnuInventory
(107, 'Delivery Note ', 32, 0),                   -- mnuDeliveryNote
(106, 'Material Receipt ', 32, 0),                -- mnuMaterialRcpt
(33, 'Opening Stock', 32, 0),                     -- mnuOpStk
(35, 'Excess', 32, 0),                            -- mnuExcess
(34, 'Shortage', 32, 0),                          -- mnuShortage
(36, 'Damage', 32, 0),                            -- mnuDamage
(24, 'Stock Transfer', 11, 0),                    -- mnuStockTransfer
(121, 'Internal Stock Transfer ', 24, 0),         -- mnuStockTrans
(25, 'Internal Receipts', 24, 0),                 -- mnuStkRcpts
(26, 'Internal Issues', 24, 0),                   -- mnuStkIssues
(37, 'Data Review', 0, 0),                        -- mnuRecords
(39, 'Ledger', 37, 0),                            -- mnuLedger
(40, 'Cash Book', 37, 0),                         -- mnuCashBook
(41, 'Bank Book', 37, 0),                         -- mnuBankBook
(200, 'Cheques Register', 37, 0),                 -- mnuChequeinHand
(42, 'Day Book', 37, 0),                          -- mnuDayBook
(54, 'Sales Register', 37, 0),                    -- mnuSalesregister
(55, 'Purchase Register', 37, 0),                 -- mnuPurchaseRegister
(122, 'Transfer Register', 37, 0),                -- mnuRptISTrasnfer
(45, 'Transaction', 37, 0),                       -- mnuRecTrans
(46, 'Journal Report', 45, 0),                    -- mnuJournal
(47, 'Cash Report', 45, 0),                       -- mnuRecCash
(48, 'Bank Report', 45, 0),                       -- mnuRecBank
(49, 'Reports', 0, 0),                            -- mnuReports
(123, 'Debtors', 49, 0),                          -- mnuDebtors
(124, 'Due Days', 123, 0),                        -- mnuDrDue
(125, 'Ageing', 123, 0),                          -- mnuDrAgeing
(126, 'Pending', 123, 0),                         -- mnuDbPending
(43, 'Receivables', 123, 0),                      -- mnuDebtorsReceivables
(127, 'Creditors', 49, 0),                        -- mnuCreditors
(128, 'Due Days', 127, 0),                        -- mnuCrDue
(129, 'Ageing', 127, 0),                          -- mnuCrAgeing
(130, 'Pending', 127, 0),                         -- mnuCrPending
(44, 'Payables', 127, 0),                         -- mnuCreditorsPayables
(82, 'Trial Balance', 49, 0),                     -- mnuTB
(83, 'Trading and Profit & Loss', 49, 0),         -- mnuPL
(84, 'Balance Sheet', 49, 0),                     -- mnuBS
(189, 'Cash Movement Analysis', 49, 0),           -- mnuCashMovementAnalysis
(191, 'Account Balances', 49, 0),                 -- mnuAccountBalances
(52, 'Post Dated Cheques', 49, 0),                -- mnuPDCChqDate
(117, 'Bounced Cheques', 49, 0),                  -- mnuRptBouncedCheques
(110, 'Tax', 49, 0),                              -- mnuTax
(193, 'Sales', 110, 0),                           -- mnuSalesTax
(192, 'Sales Tax', 193, 0),                       -- mnuSTReport
(197, 'VAT', 193, 0),                             -- mnuSalesVATReport
(194, 'Purchase', 110, 0),                        -- mnuPurchaseTax
(195, 'Purchase Tax', 194, 0),                    -- mnuPurchaseSaleTax
(196, 'VAT', 194, 0),                             -- mnuPurchaseVAT
(208, 'CESS', 194, 0),                            -- mnuPurchaseCESS
(182, 'VAT', 49, 0),                              -- mnuVATReport
(209, 'CESS', 49, 0),                             -- mnuCESSReport
(111, 'Discount Report', 49, 0),                  -- mnuDiscountReport
(112, 'Discount Given', 111, 0),                  -- mnuDiscAllowed
(113, 'Discount Received', 111, 0),               -- mnuDiscreceived
(120, 'Delivery Note', 49, 0),                    -- mnuRptDeliveryNote
(56, 'Sales Report', 49, 0),                      -- mnuSalesReport
(169, 'Sales Report', 56, 0),                     -- mnuSalesReport1
(170, 'Salesmanwise Sales Report', 56, 0),        -- mnuSalesManWiseSalesReport
(171, 'Areawise Sales Report', 56, 0),            -- mnuAreaWiseSalesReport
(184, 'Credit Card Sales', 56, 0),                -- mnuRptCCSales
(91, 'Userwise Sales Report', 56, 0),             -- mnuRptUserSales
(103, 'Sales Return', 49, 0),                     -- mnuSalesReturn
(178, 'Product Profit Report', 49, 0),            -- mnuRptProductProfit
(207, 'Purchase Report', 49, 0),                  -- mnuPurchaseReportMain, mnuSalesCESSReport
(57, 'Purchase Report', 207, 0),                  -- mnuPurReport
(92, 'Userwise Purchase Report', 207, 0),         -- mnuuserwisepur
(104, 'Purchase Return', 49, 0),                  -- mnuPurReturn
(999, 'Userwise Purchase Report', 49, 0),         -- mnuuserwisepur999
(164, 'Areawise Customer', 49, 0),                -- mnuCustomervsArea
(165, 'Free Issue', 49, 0),                       -- mnuFreeIssue
(155, 'Budget Analysis', 49, 0),                  -- mnuRepBudget
(183, 'Foreign Currency Transaction', 49, 0),     -- mnuRptForeignCurTrans
(177, 'Companywise Report', 49, 0),               -- mnuCompanyWiseReport
(153, 'Master', 49, 0),                           -- mnuRMaster
(154, 'Account Ledgers', 153, 0),                 -- mnuBookAccount
(38, 'Account Groups', 153, 0),                   -- mnuRepAccount
(85, 'Products', 153, 0),                         -- mnuRptPM
(156, 'Manufacturer', 153, 0),                    -- mnuRManufacturer
(157, 'Distributor', 153, 0),                     -- mnuRDistributor
(158, 'Doctor', 153, 0),                          -- mnuRDoctor
(159, 'Shelf', 153, 0),                           -- mnuRShelf
(160, 'Depot', 153, 0),                           -- mnuRDepot
(161, 'Area', 153, 0),                            -- mnuRArea
(162, 'Generic Name', 153, 0),                    -- mnuRGenericName
(163, 'Batch', 153, 0),                           -- mnuRBatch
(174, 'Employee', 153, 0),                        -- mnuEmployee
(59, 'Inventory', 0, 0),                          -- mnuStock
(86, 'Stock Valuation', 59, 0),                   -- mnuRptSV
(62, 'Stock List', 59, 0),                        -- mnuStockList
(60, 'Stock Level', 59, 0),                       -- mnuStkReorder
(64, 'Product Expiry Report', 59, 0),             -- mnuExpiry
(168, 'Short Expiry', 59, 0),                     -- mnuShortExpiry
(65, 'Stock Ageing', 59, 0),                      -- mnuStkAgeing
(87, 'Medicine Location', 59, 0),                 -- mnuPSDet
(88, 'Product/Distributor Report', 59, 0),        -- mnuPDDet
(166, 'Fast Moving Item', 59, 0),                 -- mnuFastMoving
(167, 'Slow Moving Item', 59, 0),                 -- mnuSlowMoving
(66, 'Transaction Analysis', 59, 0),              -- mnuTransAnalysis
(67, 'Graphs', 0, 0),                             -- mnuGraphs
(70, 'Revenue And Expenditure Analysis', 67, 0),  -- mnuMonthlySales
(139, 'Inventory Analysis', 67, 0),               -- mnuMonSalesAnnalysis
(72, 'Product Analysis', 67, 0),                  -- mnuMonthlyProductSales
(74, 'Settings', 0, 0),                           -- mnuSettings
(95, 'General', 74, 0),                           -- mnuGSetting
(93, 'Period Settings', 74, 0),                   -- mnuPeriod
(175, 'Color', 74, 0),                            -- mnuColor
(100, 'Company', 74, 0),                          -- mnuCompanyInfo
(149, 'Startup & Backup Settings', 74, 0),        -- mnuStartup
(137, 'Toggle Toolbar', 74, 0),                   -- mnuToggleToolbar
(77, 'Tools', 0, 0),                              -- mnutools
(78, 'Admin', 77, 0),                             -- mnuAdmin
(79, 'Security', 78, 0),                          -- mnuSecurity
(80, 'Employee', 79, 0),                          -- mnuMultiUser
(81, 'Change Password', 79, 0),                   -- mnuChangePass
(90, 'Roles', 78, 0),                             -- mnuRoles
(94, 'Year End Routine', 77, 0),                  -- mnuYearEnding
(148, 'Quick Backup', 77, 0),                     -- mnuQuickBakup
(97, 'Back Up', 77, 0),                           -- mnuBackup
(98, 'Restore', 77, 0),                           -- mnuRestore
(151, 'Export', 77, 0),                           -- mnuExport
(152, 'Import', 77, 0),                           -- mnuImport
(179, 'Pharmacology', 77, 0),                     -- mnuPharmacology
(96, 'Invoice Designer', 77, 0),                  -- mnuDesigner
(176, 'Barcode Designer', 77, 0),                 -- mnubarcodeDesign
(150, 'Print Sales Invoice', 77, 0),              -- mnuVoucherPrint
(146, 'Set Next Voucher', 77, 0),                 -- mnuToolsVNO
(172, 'Set Exchange Rate', 77, 0),                -- mnuToolsSetExRate
(173, 'Currency Converter', 77, 0),               -- mnuToolsCurncConvrtr
(205, 'Database Maint.Wizard', 77, 0),            -- mnuDbMaintenance
(204, 'Search Combination', 77, 0),               -- mnutoolssearch
(147, 'Calculator', 77, 0)                        -- mnuCalculator
;

-- Built-in administrator employee. Its menus come through role R1 (kind M).
INSERT INTO employee (Empid, EmpName, Dept, SM, SalesMan, ActiveEmp) VALUES
('E0', 'Administrator', 'Administration', 'M', 0, 1);

-- Built-in login. Userpassword is a libsodium crypto_pwhash_str record of the
-- default administrator password after normalisation (blanks trimmed, upper
-- case). LoginTime and Logindate stay empty until the record is first saved.
INSERT INTO user_details (userid, Empid, LoginTime, Logindate, Userpassword) VALUES
('Admin', 'E0', NULL, NULL, '$argon2id$v=19$m=65536,t=2,p=1$fHThkSsgGlVMDyB4qq8F8w$tZEdtk9Rk+rLBunsqPokUkwztCv/qgowHvFH5+JIkx4');

INSERT INTO rolemain (Roleid, RoleName) VALUES
('R1', 'Administrator');

INSERT INTO roleusers (Roleid, Empid) VALUES
('R1', 'E0');

-- Rights of R1 and E0: every catalogue menu. RolePrevid and Empprevid are the
-- positions of the menus in the rights tree, which adds the children of each
-- parent id in ascending parent-id order, the children of each parent in table
-- order; but the rows of menus 205 to 207 carry the fixed keys that the company
-- upgrade gives them where they are missing (R1 194 to 196, E0 161 to 163,
-- company/clsInsertMenu.cpp), so a new company holds them as an upgraded one
-- does. An empty SubFunPrv leaves every button of the window in place.
INSERT INTO roleprivileage (RolePrevid, Roleid, menuid, SubFunPrv) VALUES
(1, 'R1', 2, ''),
(2, 'R1', 11, ''),
(3, 'R1', 37, ''),
(4, 'R1', 49, ''),
(5, 'R1', 59, ''),
(6, 'R1', 67, ''),
(7, 'R1', 74, ''),
(8, 'R1', 77, ''),
(9, 'R1', 3, ''),
(10, 'R1', 4, ''),
(11, 'R1', 6, ''),
(12, 'R1', 7, ''),
(13, 'R1', 8, ''),
(14, 'R1', 75, ''),
(15, 'R1', 131, ''),
(16, 'R1', 133, ''),
(17, 'R1', 145, ''),
(18, 'R1', 201, ''),
(19, 'R1', 499, ''),
(20, 'R1', 12, ''),
(21, 'R1', 15, ''),
(22, 'R1', 18, ''),
(23, 'R1', 21, ''),
(24, 'R1', 24, ''),
(25, 'R1', 27, ''),
(26, 'R1', 32, ''),
(27, 'R1', 101, ''),
(28, 'R1', 116, ''),
(29, 'R1', 199, ''),
(30, 'R1', 13, ''),
(31, 'R1', 14, ''),
(32, 'R1', 16, ''),
(33, 'R1', 17, ''),
(34, 'R1', 19, ''),
(35, 'R1', 20, ''),
(36, 'R1', 136, ''),
(37, 'R1', 22, ''),
(38, 'R1', 23, ''),
(39, 'R1', 134, ''),
(195, 'R1', 206, ''),
(41, 'R1', 25, ''),
(42, 'R1', 26, ''),
(43, 'R1', 121, ''),
(44, 'R1', 28, ''),
(45, 'R1', 29, ''),
(46, 'R1', 30, ''),
(47, 'R1', 31, ''),
(48, 'R1', 33, ''),
(49, 'R1', 34, ''),
(50, 'R1', 35, ''),
(51, 'R1', 36, ''),
(52, 'R1', 106, ''),
(53, 'R1', 107, ''),
(54, 'R1', 39, ''),
(55, 'R1', 40, ''),
(56, 'R1', 41, ''),
(57, 'R1', 42, ''),
(58, 'R1', 45, ''),
(59, 'R1', 54, ''),
(60, 'R1', 55, ''),
(61, 'R1', 122, ''),
(62, 'R1', 200, ''),
(63, 'R1', 46, ''),
(64, 'R1', 47, ''),
(65, 'R1', 48, ''),
(66, 'R1', 52, ''),
(67, 'R1', 56, ''),
(68, 'R1', 82, ''),
(69, 'R1', 83, ''),
(70, 'R1', 84, ''),
(71, 'R1', 103, ''),
(72, 'R1', 104, ''),
(73, 'R1', 110, ''),
(74, 'R1', 111, ''),
(75, 'R1', 117, ''),
(76, 'R1', 120, ''),
(77, 'R1', 123, ''),
(78, 'R1', 127, ''),
(79, 'R1', 153, ''),
(80, 'R1', 155, ''),
(81, 'R1', 164, ''),
(82, 'R1', 165, ''),
(83, 'R1', 177, ''),
(84, 'R1', 178, ''),
(85, 'R1', 182, ''),
(86, 'R1', 183, ''),
(87, 'R1', 189, ''),
(88, 'R1', 191, ''),
(196, 'R1', 207, ''),
(90, 'R1', 209, ''),
(91, 'R1', 999, ''),
(92, 'R1', 91, ''),
(93, 'R1', 169, ''),
(94, 'R1', 170, ''),
(95, 'R1', 171, ''),
(96, 'R1', 184, ''),
(97, 'R1', 60, ''),
(98, 'R1', 62, ''),
(99, 'R1', 64, ''),
(100, 'R1', 65, ''),
(101, 'R1', 66, ''),
(102, 'R1', 86, ''),
(103, 'R1', 87, ''),
(104, 'R1', 88, ''),
(105, 'R1', 166, ''),
(106, 'R1', 167, ''),
(107, 'R1', 168, ''),
(108, 'R1', 70, ''),
(109, 'R1', 72, ''),
(110, 'R1', 139, ''),
(111, 'R1', 93, ''),
(112, 'R1', 95, ''),
(113, 'R1', 100, ''),
(114, 'R1', 137, ''),
(115, 'R1', 149, ''),
(116, 'R1', 175, ''),
(117, 'R1', 78, ''),
(118, 'R1', 94, ''),
(119, 'R1', 96, ''),
(120, 'R1', 97, ''),
(121, 'R1', 98, ''),
(122, 'R1', 146, ''),
(123, 'R1', 147, ''),
(124, 'R1', 148, ''),
(125, 'R1', 150, ''),
(126, 'R1', 151, ''),
(127, 'R1', 152, ''),
(128, 'R1', 172, ''),
(129, 'R1', 173, ''),
(130, 'R1', 176, ''),
(131, 'R1', 179, ''),
(132, 'R1', 204, ''),
(194, 'R1', 205, ''),
(134, 'R1', 79, ''),
(135, 'R1', 90, ''),
(136, 'R1', 80, ''),
(137, 'R1', 81, ''),
(138, 'R1', 193, ''),
(139, 'R1', 194, ''),
(140, 'R1', 112, ''),
(141, 'R1', 113, ''),
(142, 'R1', 43, ''),
(143, 'R1', 124, ''),
(144, 'R1', 125, ''),
(145, 'R1', 126, ''),
(146, 'R1', 44, ''),
(147, 'R1', 128, ''),
(148, 'R1', 129, ''),
(149, 'R1', 130, ''),
(150, 'R1', 38, ''),
(151, 'R1', 85, ''),
(152, 'R1', 154, ''),
(153, 'R1', 156, ''),
(154, 'R1', 157, ''),
(155, 'R1', 158, ''),
(156, 'R1', 159, ''),
(157, 'R1', 160, ''),
(158, 'R1', 161, ''),
(159, 'R1', 162, ''),
(160, 'R1', 163, ''),
(161, 'R1', 174, ''),
(162, 'R1', 192, ''),
(163, 'R1', 197, ''),
(164, 'R1', 195, ''),
(165, 'R1', 196, ''),
(166, 'R1', 208, ''),
(167, 'R1', 202, ''),
(168, 'R1', 203, ''),
(169, 'R1', 57, ''),
(170, 'R1', 92, ''),
(171, 'R1', 210, '')
;

INSERT INTO empprivileage (Empprevid, Empid, menuid) VALUES
(1, 'E0', 2),
(2, 'E0', 11),
(3, 'E0', 37),
(4, 'E0', 49),
(5, 'E0', 59),
(6, 'E0', 67),
(7, 'E0', 74),
(8, 'E0', 77),
(9, 'E0', 3),
(10, 'E0', 4),
(11, 'E0', 6),
(12, 'E0', 7),
(13, 'E0', 8),
(14, 'E0', 75),
(15, 'E0', 131),
(16, 'E0', 133),
(17, 'E0', 145),
(18, 'E0', 201),
(19, 'E0', 499),
(20, 'E0', 12),
(21, 'E0', 15),
(22, 'E0', 18),
(23, 'E0', 21),
(24, 'E0', 24),
(25, 'E0', 27),
(26, 'E0', 32),
(27, 'E0', 101),
(28, 'E0', 116),
(29, 'E0', 199),
(30, 'E0', 13),
(31, 'E0', 14),
(32, 'E0', 16),
(33, 'E0', 17),
(34, 'E0', 19),
(35, 'E0', 20),
(36, 'E0', 136),
(37, 'E0', 22),
(38, 'E0', 23),
(39, 'E0', 134),
(162, 'E0', 206),
(41, 'E0', 25),
(42, 'E0', 26),
(43, 'E0', 121),
(44, 'E0', 28),
(45, 'E0', 29),
(46, 'E0', 30),
(47, 'E0', 31),
(48, 'E0', 33),
(49, 'E0', 34),
(50, 'E0', 35),
(51, 'E0', 36),
(52, 'E0', 106),
(53, 'E0', 107),
(54, 'E0', 39),
(55, 'E0', 40),
(56, 'E0', 41),
(57, 'E0', 42),
(58, 'E0', 45),
(59, 'E0', 54),
(60, 'E0', 55),
(61, 'E0', 122),
(62, 'E0', 200),
(63, 'E0', 46),
(64, 'E0', 47),
(65, 'E0', 48),
(66, 'E0', 52),
(67, 'E0', 56),
(68, 'E0', 82),
(69, 'E0', 83),
(70, 'E0', 84),
(71, 'E0', 103),
(72, 'E0', 104),
(73, 'E0', 110),
(74, 'E0', 111),
(75, 'E0', 117),
(76, 'E0', 120),
(77, 'E0', 123),
(78, 'E0', 127),
(79, 'E0', 153),
(80, 'E0', 155),
(81, 'E0', 164),
(82, 'E0', 165),
(83, 'E0', 177),
(84, 'E0', 178),
(85, 'E0', 182),
(86, 'E0', 183),
(87, 'E0', 189),
(88, 'E0', 191),
(163, 'E0', 207),
(90, 'E0', 209),
(91, 'E0', 999),
(92, 'E0', 91),
(93, 'E0', 169),
(94, 'E0', 170),
(95, 'E0', 171),
(96, 'E0', 184),
(97, 'E0', 60),
(98, 'E0', 62),
(99, 'E0', 64),
(100, 'E0', 65),
(101, 'E0', 66),
(102, 'E0', 86),
(103, 'E0', 87),
(104, 'E0', 88),
(105, 'E0', 166),
(106, 'E0', 167),
(107, 'E0', 168),
(108, 'E0', 70),
(109, 'E0', 72),
(110, 'E0', 139),
(111, 'E0', 93),
(112, 'E0', 95),
(113, 'E0', 100),
(114, 'E0', 137),
(115, 'E0', 149),
(116, 'E0', 175),
(117, 'E0', 78),
(118, 'E0', 94),
(119, 'E0', 96),
(120, 'E0', 97),
(121, 'E0', 98),
(122, 'E0', 146),
(123, 'E0', 147),
(124, 'E0', 148),
(125, 'E0', 150),
(126, 'E0', 151),
(127, 'E0', 152),
(128, 'E0', 172),
(129, 'E0', 173),
(130, 'E0', 176),
(131, 'E0', 179),
(132, 'E0', 204),
(161, 'E0', 205),
(134, 'E0', 79),
(135, 'E0', 90),
(136, 'E0', 80),
(137, 'E0', 81),
(138, 'E0', 193),
(139, 'E0', 194),
(140, 'E0', 112),
(141, 'E0', 113),
(142, 'E0', 43),
(143, 'E0', 124),
(144, 'E0', 125),
(145, 'E0', 126),
(146, 'E0', 44),
(147, 'E0', 128),
(148, 'E0', 129),
(149, 'E0', 130),
(150, 'E0', 38),
(151, 'E0', 85),
(152, 'E0', 154),
(153, 'E0', 156),
(154, 'E0', 157),
(155, 'E0', 158),
(156, 'E0', 159),
(157, 'E0', 160),
(158, 'E0', 161),
(159, 'E0', 162),
(160, 'E0', 163),
(161, 'E0', 174),
(162, 'E0', 192),
(163, 'E0', 197),
(164, 'E0', 195),
(165, 'E0', 196),
(166, 'E0', 208),
(167, 'E0', 202),
(168, 'E0', 203),
(169, 'E0', 57),
(170, 'E0', 92),
(171, 'E0', 210)
;
