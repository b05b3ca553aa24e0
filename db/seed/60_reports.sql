-- Report settings of the company template: one rptmaster row per report id
-- and one rptdetails row per report column (fld_Posi 1..n in the order of the
-- cells the report sends, DispPos = fld_Posi, widths in characters of 165 twips).
-- Columns tied to a company option carry TaxField -1, and their TaxFlag follows
-- the template settings: taxes 1-3 off, VAT and cess on, round-off on,
-- VAT for free off, sales due days off.

INSERT INTO rptmaster (rpt_id, rpt_name, Rpt_Caption, rpt_printHeader, rpt_printFooter, rpt_printPageNo, rpt_date, rpt_user, rpt_SkipHeader, rpt_SkipFooter, rpt_Separator, rpt_PageSize, rpt_printerpath, rpt_PrintMode, rpt_backclr, rpt_foreclr, rpt_topbackclr, rpt_topforeclr) VALUES
(1, 'Ledger Statement', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(2, 'Group Statement', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(3, 'Account Master Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(4, 'Cash Book', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(5, 'Bank Book', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(6, 'Day Book', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(8, 'Sales Register Detail with Tax', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(12, 'Delivery Note Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(13, 'Shortage / Excess Register', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(14, 'Damage Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(16, 'Product-wise Sales Register with Tax', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(18, 'Voucher-wise Collection Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(19, 'Party-wise Collection and Payment Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(22, 'Purchase Summary with Tax', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(27, 'Voucher-wise Purchase Register', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(31, 'Counter Sales Bill Register (with Tax)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(34, 'Journal Entries', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(35, 'Debit Notes', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(36, 'Credit Notes', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(37, 'Product Expiry Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(38, 'Cash Payment Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(39, 'Cash Receipt Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(40, 'Bank Payment / Receipt Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(41, 'Bounced Cheque Details', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(42, 'Creditor Payables', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(44, 'Creditors Due', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(45, 'Creditor''s Due Days', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(46, 'Creditors Due (building)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(47, 'Debtor Receivables', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(48, 'Agewise Balance', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(50, 'Debtors Due', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(51, 'Trial Balance', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(52, 'Trading and Profit & Loss Account', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(53, 'Balance Sheet (Detailed)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(54, 'Sales Tax Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(55, 'Sales Tax Detail', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(65, 'Party-wise Purchase Register', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(66, 'Manufacturer Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(67, 'Distributor Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(68, 'Doctor Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(69, 'Shelf Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(70, 'Depot Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(71, 'Area Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(72, 'Generic Name Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(75, 'Salesman-wise Sales Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(76, 'Day-wise Sales Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(77, 'Sales Report (Patient Summary)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(81, 'Account Group Master Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(82, 'Budget Analysis', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(85, 'Sales Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(87, 'Batch Details Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(95, 'Free Issue Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(96, 'Area-wise Sales Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(97, 'Area-wise Sales Detail', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(99, 'Area-wise Customer Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(100, 'Employee Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(103, 'Summary of All Working Companies', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(104, 'Details of Insurance / Working Companies', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(107, 'Purchase Register Detail with Tax', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(109, 'Credit Card Sales (All Parties)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(111, 'Purchase Party Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(112, 'Product-wise Purchase Register with Tax', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(113, 'User-wise Sales Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(117, 'Stock Valuation (All Products)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(118, 'Manufacturer / Distributor Stock List (Batch wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(120, 'Stock Level List', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(129, 'Transaction Analysis', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(138, 'Stock Valuation (Product)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(139, 'Stock Valuation (Group)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(141, 'Stock Ageing Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(142, 'Value Added Tax Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(143, 'Value Added Tax Report (Detail)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(144, 'Product Profit Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(145, 'Foreign Currency Transaction Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(146, 'Stock Transfer Register', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(149, 'Sales Return Report (Bill-wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(150, 'Opening Stock Register', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(154, 'Due Date Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(155, 'Medicine Location Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(157, 'Value Added Tax Report Consolidated', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(160, 'Material / Internal Receipt Detail', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(161, 'Material / Internal Receipt Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(164, 'User-wise Product Purchases with Tax', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(165, 'Credit Card Sales (Single Card Type)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(167, 'Internal Issue Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(169, 'Stock List of all Product (Batch wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(170, 'Stock List', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(172, 'Stock List of Product (Batch wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(173, 'Receivables/Payables', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(177, 'User Created Account Group Master Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(181, 'Product Distributor Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(182, 'Distributor Product Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(183, 'Fast and Slow Moving Items', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(185, 'Sales Return Report (Patient, Party-wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(186, 'Sales Return Register (Party-wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(187, 'Sales Report (Patient, Party-wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(189, 'Counter Sales Register with Tax', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(190, 'Counter Sales Register', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(191, 'Sales Register with Tax (Voucher-wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(193, 'Account Balances', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(198, 'Sales Return Register (Voucher-wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(203, 'Sales Return Register with Tax (Party-wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(204, 'Sales Return Register with Tax (Voucher-wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(205, 'Sales Return Register with Tax (Party-wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(209, 'VAT / Cess Report Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(225, 'Creditor''s Billwise Ageing', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(233, 'Cash Movement Analysis', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(244, 'Counter Sales Day Summary (with Tax)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(250, 'Sales Summary with Tax', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(261, 'Cheques in Hand', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(265, 'Balance Sheet', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(275, 'Day Book Summary (by Type)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(276, 'VAT Sales Register by Slab', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(300, 'Sales Report (Bill-wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(301, 'Discount Given', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(302, 'Discount Received', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(303, 'Shelf Stock List (Batch wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(304, 'Shelf Stock List', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(305, 'Counter Sales Day-wise Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(306, 'Counter Sales Bill Register', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(308, 'Stock List of all Product', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(309, 'Delivery Note Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(310, 'Sales Register (Voucher-wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(311, 'Day-wise Purchase Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(312, 'Product-wise Sales Register', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(313, 'Sales Register (Voucher-wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(314, 'Purchase Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(315, 'Purchase Register Detail', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(316, 'Sales Register with Tax (Party-wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(317, 'User-wise Sales Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(318, 'Product Group Stock List (Batch wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(319, 'Bill-wise Purchase Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(320, 'Product-wise Purchase Register', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(321, 'Depot Stock List (Batch wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(322, 'User-wise Purchase Summary', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(323, 'User-wise Purchase Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(324, 'User-wise Product Purchases', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(325, 'Purchase Estimation Summary with Tax', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(326, 'Post Dated Cheques', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(327, 'Post Dated Cheques (with Status)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(328, 'Delivery Note Detail', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(329, 'Manufacturer-wise Sales Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(330, 'Salesman-wise Sales Detail', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(331, 'User-wise Product Sales', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(332, 'Shelf wise Location Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(333, 'Credit Card Sales (Single Party)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(334, 'Damage Detail', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(400, 'Opening Balances', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(401, 'Product Master Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(402, 'Party Wise Sales Report (Detail)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(403, 'Balance Sheet (Vertical)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(404, 'Negative Stock Details', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(405, 'Stock Re-Order / Over Flow Details', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(406, 'Manufacturer Stock List (all Manufacturers)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(407, 'Cess Added Tax Report', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(408, 'Sales Return Report (Patient Summary)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(409, 'Sales Register Detail', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(410, 'Debtor''s Billwise Ageing', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(411, 'Sales Register with Tax (Voucher-wise)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(412, 'Day Book Summary (by Ledger)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(413, 'Product-wise Sales Return Register', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(414, 'Summary of Working / Insurance Company', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(415, 'Credit Card Sales (Single Card Type, Single Party)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', ''),
(416, 'Stock Transfer Register (Detail)', NULL, '1', '1', '1', 1, 0, 0, 0, ' ', 20, NULL, '0', '', '', '', '');

-- 1: Ledger Statement
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(1, 'Date', 1, 9, 9, 'Y', 'C', 0, 0, 1),
(1, 'Voucher', 2, 6, 6, 'Y', 'L', 0, 0, 2),
(1, 'Particulars', 3, 21, 21, 'Y', 'L', 0, 0, 3),
(1, 'Debit', 4, 7, 7, 'Y', 'R', 0, 0, 4),
(1, 'Credit', 5, 7, 7, 'Y', 'R', 0, 0, 5),
(1, 'Balance', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(1, 'Narration', 7, 11, 11, 'Y', 'L', 0, 0, 7);

-- 2: Group Statement
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(2, 'Date', 1, 9, 9, 'Y', 'C', 0, 0, 1),
(2, 'Voucher', 2, 8, 8, 'Y', 'L', 0, 0, 2),
(2, 'Particulars', 3, 15, 15, 'Y', 'L', 0, 0, 3),
(2, 'Debit', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(2, 'Credit', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(2, 'Balance', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(2, 'Narration', 7, 9, 9, 'Y', 'L', 0, 0, 7);

-- 3: Account Master Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(3, 'Led Code', 1, 11, 11, 'Y', 'L', 0, 0, 1),
(3, 'Ledger Name', 2, 15, 15, 'Y', 'L', 0, 0, 2),
(3, 'Group Name', 3, 15, 15, 'Y', 'L', 0, 0, 3),
(3, 'Address', 4, 15, 15, 'Y', 'L', 0, 0, 4),
(3, 'PinCode', 5, 7, 7, 'Y', 'L', 0, 0, 5),
(3, 'Phone No', 6, 7, 7, 'Y', 'L', 0, 0, 6),
(3, 'Mobile No', 7, 6, 6, 'Y', 'L', 0, 0, 7),
(3, 'City', 8, 6, 6, 'Y', 'L', 0, 0, 8),
(3, 'Contact Person', 9, 15, 15, 'Y', 'L', 0, 0, 9),
(3, 'Email', 10, 9, 9, 'Y', 'L', 0, 0, 10),
(3, 'Fax No', 11, 12, 12, 'Y', 'L', 0, 0, 11);

-- 4: Cash Book
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(4, 'Date', 1, 8, 8, 'Y', 'L', 0, 0, 1),
(4, 'VNo', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(4, 'Particulars', 3, 15, 15, 'Y', 'L', 0, 0, 3),
(4, 'Receipts', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(4, 'Payments', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(4, 'Balance', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(4, 'Narration', 7, 12, 12, 'Y', 'L', 0, 0, 7);

-- 5: Bank Book
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(5, 'Date', 1, 8, 8, 'Y', 'L', 0, 0, 1),
(5, 'VNo', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(5, 'Particulars', 3, 15, 15, 'Y', 'L', 0, 0, 3),
(5, 'Receipts', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(5, 'Payments', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(5, 'Balance', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(5, 'Narration', 7, 12, 12, 'Y', 'L', 0, 0, 7);

-- 6: Day Book
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(6, 'Date', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(6, 'Particulars', 2, 13, 13, 'Y', 'L', 0, 0, 2),
(6, 'VType', 3, 12, 12, 'Y', 'L', 0, 0, 3),
(6, 'V No', 4, 4, 4, 'Y', 'C', 0, 0, 4),
(6, 'Debit', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(6, 'Credit', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(6, 'Balance', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(6, 'Naration', 8, 9, 9, 'Y', 'L', 0, 0, 8);

-- 8: Sales Register Detail with Tax
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(8, 'VNo', 1, 7, 7, 'Y', 'R', 0, 0, 1),
(8, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(8, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(8, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(8, 'Account', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(8, 'Patient', 6, 9, 9, 'Y', 'L', 0, 0, 6),
(8, 'Gross Amount', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(8, 'Vat for Free', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(8, 'Cess', 9, 6, 6, 'Y', 'R', 0, 0, 9),
(8, 'Adjustment', 10, 9, 9, 'Y', 'R', 0, 0, 10),
(8, 'Discount', 11, 10, 10, 'Y', 'R', 0, 0, 11),
(8, 'Round Off', 12, 9, 9, 'Y', 'R', 1, -1, 12),
(8, 'Add Disc', 13, 8, 8, 'Y', 'R', 0, 0, 13),
(8, 'Bill Tot', 14, 9, 9, 'Y', 'R', 0, 0, 14);

-- 12: Delivery Note Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(12, 'VNo', 1, 5, 5, 'Y', 'R', 0, 0, 1),
(12, 'Date', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(12, 'Depot', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(12, 'Remarks', 4, 15, 15, 'Y', 'L', 0, 0, 4),
(12, 'Ref No', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(12, 'Cash Disc.', 6, 8, 8, 'Y', 'R', 0, 0, 6),
(12, 'Bill Amt', 7, 8, 8, 'Y', 'R', 0, 0, 7);

-- 13: Shortage / Excess Register
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(13, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(13, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(13, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(13, 'Qty', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(13, 'CF', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(13, 'Amount', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(13, 'Remarks', 7, 18, 18, 'Y', 'L', 0, 0, 7);

-- 14: Damage Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(14, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(14, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(14, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(14, 'Qty', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(14, 'CF', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(14, 'Amount', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(14, 'Remarks', 7, 18, 18, 'Y', 'L', 0, 0, 7);

-- 16: Product-wise Sales Register with Tax
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(16, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(16, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(16, 'Depot', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(16, 'Party', 4, 11, 11, 'Y', 'L', 0, 0, 4),
(16, 'Batch', 5, 6, 6, 'Y', 'R', 0, 0, 5),
(16, 'Rate', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(16, 'Quantity', 7, 6, 6, 'Y', 'R', 0, 0, 7),
(16, 'Free', 8, 6, 6, 'Y', 'R', 0, 0, 8),
(16, 'Tax1', 9, 6, 6, 'Y', 'R', 0, -1, 9),
(16, 'Tax2', 10, 6, 6, 'Y', 'R', 0, -1, 10),
(16, 'Tax3', 11, 6, 6, 'Y', 'R', 0, -1, 11),
(16, 'VAT', 12, 6, 6, 'Y', 'R', 1, -1, 12),
(16, 'Discount', 13, 6, 6, 'Y', 'R', 0, 0, 13),
(16, 'Amount', 14, 6, 6, 'Y', 'R', 0, 0, 14);

-- 18: Voucher-wise Collection Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(18, 'VNo', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(18, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(18, 'Customer', 3, 15, 15, 'Y', 'L', 0, 0, 3),
(18, 'Amount', 4, 12, 12, 'Y', 'R', 0, 0, 4);

-- 19: Party-wise Collection and Payment Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(19, 'VNo', 1, 10, 12, 'Y', 'L', 0, 0, 1),
(19, 'Date', 2, 10, 12, 'Y', 'L', 0, 0, 2),
(19, 'Amount', 3, 14, 33, 'Y', 'R', 0, 0, 3);

-- 22: Purchase Summary with Tax
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(22, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(22, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(22, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(22, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(22, 'Account', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(22, 'Supplier', 6, 9, 9, 'Y', 'L', 0, 0, 6),
(22, 'Qty', 7, 9, 9, 'Y', 'L', 0, 0, 7),
(22, 'Gross Amt', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(22, 'Prod Disc.', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(22, 'Tax1', 10, 9, 9, 'Y', 'R', 0, -1, 10),
(22, 'Tax2', 11, 6, 6, 'Y', 'R', 0, -1, 11),
(22, 'Tax3', 12, 6, 6, 'Y', 'R', 0, -1, 12),
(22, 'VAT', 13, 6, 6, 'Y', 'R', 1, -1, 13),
(22, 'Cess', 14, 10, 10, 'Y', 'R', 0, 0, 14),
(22, 'Net Amt', 15, 6, 6, 'Y', 'R', 0, 0, 15),
(22, 'Add Disc.', 16, 9, 9, 'Y', 'R', 0, 0, 16),
(22, 'Adjust Amt', 17, 9, 9, 'Y', 'R', 0, 0, 17),
(22, 'Round off', 18, 9, 9, 'Y', 'R', 1, -1, 18),
(22, 'Bill Amt', 19, 9, 9, 'Y', 'R', 0, 0, 19);

-- 27: Voucher-wise Purchase Register
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(27, 'VNo', 1, 7, 7, 'Y', 'R', 0, 0, 1),
(27, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(27, 'MR No', 3, 6, 6, 'Y', 'L', 0, 0, 3),
(27, 'Depot', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(27, 'Party', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(27, 'DueDays', 6, 6, 6, 'Y', 'R', 0, 0, 6),
(27, 'Purchase Account', 7, 9, 9, 'Y', 'L', 0, 0, 7),
(27, 'Bill Discount', 8, 6, 6, 'Y', 'R', 0, 0, 8),
(27, 'Adj Amt', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(27, 'BillTot', 10, 12, 12, 'Y', 'R', 0, 0, 10),
(27, 'Remarks', 11, 5, 5, 'Y', 'L', 0, 0, 11),
(27, 'RefNo', 12, 5, 5, 'Y', 'L', 0, 0, 12),
(27, 'Dummy', 13, 6, 6, 'Y', 'R', 0, 0, 13);

-- 31: Counter Sales Bill Register (with Tax)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(31, 'VNo.', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(31, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(31, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(31, 'Tax1', 4, 9, 9, 'Y', 'R', 0, -1, 4),
(31, 'Tax2', 5, 9, 9, 'Y', 'R', 0, -1, 5),
(31, 'Tax3', 6, 9, 9, 'Y', 'R', 0, -1, 6),
(31, 'Discount', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(31, 'VAT', 8, 9, 9, 'Y', 'R', 1, -1, 8),
(31, 'Amount', 9, 10, 10, 'Y', 'R', 0, 0, 9);

-- 34: Journal Entries
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(34, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(34, 'Date', 2, 6, 6, 'Y', 'L', 0, 0, 2),
(34, 'Ledger Name', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(34, 'Debit', 4, 8, 8, 'Y', 'R', 0, 0, 4),
(34, 'Credit', 5, 8, 8, 'Y', 'R', 0, 0, 5),
(34, 'Narration', 6, 10, 10, 'Y', 'L', 0, 0, 6);

-- 35: Debit Notes
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(35, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(35, 'Date', 2, 6, 6, 'Y', 'L', 0, 0, 2),
(35, 'Ledger Name', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(35, 'Particulars', 4, 8, 8, 'Y', 'L', 0, 0, 4),
(35, 'Debit', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(35, 'Credit', 6, 8, 8, 'Y', 'R', 0, 0, 6),
(35, 'Narration', 7, 10, 10, 'Y', 'L', 0, 0, 7);

-- 36: Credit Notes
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(36, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(36, 'Date', 2, 6, 6, 'Y', 'L', 0, 0, 2),
(36, 'Ledger Name', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(36, 'Particulars', 4, 8, 8, 'Y', 'L', 0, 0, 4),
(36, 'Debit', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(36, 'Credit', 6, 8, 8, 'Y', 'R', 0, 0, 6),
(36, 'Narration', 7, 10, 10, 'Y', 'L', 0, 0, 7);

-- 37: Product Expiry Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(37, 'Prod Code', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(37, 'Prod Name', 2, 18, 18, 'Y', 'L', 0, 0, 2),
(37, 'Batch', 3, 6, 6, 'Y', 'L', 0, 0, 3),
(37, 'Expiry', 4, 12, 12, 'Y', 'L', 0, 0, 4),
(37, 'Quantity', 5, 7, 7, 'Y', 'R', 0, 0, 5),
(37, 'Amount', 6, 7, 7, 'Y', 'R', 0, 0, 6);

-- 38: Cash Payment Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(38, 'Vno', 1, 5, 5, 'Y', 'L', 0, 0, 1),
(38, 'Date', 2, 8, 8, 'Y', 'L', 0, 0, 2),
(38, 'Ledger Name', 3, 12, 12, 'Y', 'L', 0, 0, 3),
(38, 'Particulars', 4, 12, 12, 'Y', 'L', 0, 0, 4),
(38, 'Debit', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(38, 'Credit', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(38, 'Narration', 7, 12, 12, 'Y', 'L', 0, 0, 7);

-- 39: Cash Receipt Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(39, 'Vno', 1, 5, 5, 'Y', 'L', 0, 0, 1),
(39, 'Date', 2, 8, 8, 'Y', 'L', 0, 0, 2),
(39, 'Ledger Name', 3, 12, 12, 'Y', 'L', 0, 0, 3),
(39, 'Particulars', 4, 12, 12, 'Y', 'L', 0, 0, 4),
(39, 'Debit', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(39, 'Credit', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(39, 'Narration', 7, 12, 12, 'Y', 'L', 0, 0, 7);

-- 40: Bank Payment / Receipt Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(40, 'Vno', 1, 5, 5, 'Y', 'L', 0, 0, 1),
(40, 'Date', 2, 8, 8, 'Y', 'L', 0, 0, 2),
(40, 'Ledger Name', 3, 12, 12, 'Y', 'L', 0, 0, 3),
(40, 'Particulars', 4, 12, 12, 'Y', 'L', 0, 0, 4),
(40, 'Debit', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(40, 'Credit', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(40, 'Narration', 7, 12, 12, 'Y', 'L', 0, 0, 7);

-- 41: Bounced Cheque Details
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(41, 'SlNo', 1, 8, 8, 'Y', 'R', 0, 0, 1),
(41, 'Party', 2, 8, 8, 'Y', 'R', 0, 0, 2),
(41, 'Bank', 3, 8, 8, 'Y', 'R', 0, 0, 3),
(41, 'Chq No', 4, 8, 8, 'Y', 'R', 0, 0, 4),
(41, 'Chq Date', 5, 8, 8, 'Y', 'R', 0, 0, 5),
(41, 'Bounced Date', 6, 8, 8, 'Y', 'R', 0, 0, 6),
(41, 'Amount', 7, 8, 8, 'Y', 'R', 0, 0, 7);

-- 42: Creditor Payables
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(42, 'Led Code', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(42, 'Ledger Name', 2, 15, 15, 'Y', 'L', 0, 0, 2),
(42, 'Under Head', 3, 12, 12, 'Y', 'L', 0, 0, 3),
(42, 'Contact', 4, 6, 6, 'Y', 'L', 0, 0, 4),
(42, 'Address', 5, 11, 11, 'Y', 'L', 0, 0, 5),
(42, 'Balance', 6, 9, 9, 'Y', 'R', 0, 0, 6);

-- 44: Creditors Due
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(44, 'VNo', 1, 8, 8, 'Y', 'R', 0, 0, 1),
(44, 'Date', 2, 8, 8, 'Y', 'L', 0, 0, 2),
(44, 'Party', 3, 10, 10, 'Y', 'L', 0, 0, 3),
(44, 'Due Days', 4, 7, 7, 'Y', 'R', 0, -1, 4),
(44, 'Due Date', 5, 7, 7, 'Y', 'L', 0, 0, 5),
(44, 'Amount', 6, 12, 12, 'Y', 'R', 0, 0, 6);

-- 45: Creditors Due Days
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(45, 'VNo', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(45, 'Date', 2, 8, 8, 'Y', 'L', 0, 0, 2),
(45, 'Party', 3, 10, 10, 'Y', 'L', 0, 0, 3),
(45, 'Due Days', 4, 7, 7, 'Y', 'R', 0, -1, 4),
(45, 'Due Date', 5, 7, 7, 'Y', 'L', 0, 0, 5),
(45, 'Amount', 6, 12, 12, 'Y', 'R', 0, 0, 6);

-- 46: Creditors Due (building)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(46, 'VNo', 1, 8, 8, 'Y', 'R', 0, 0, 1),
(46, 'Date', 2, 8, 8, 'Y', 'L', 0, 0, 2),
(46, 'Party', 3, 10, 10, 'Y', 'L', 0, 0, 3),
(46, 'Due Days', 4, 7, 7, 'Y', 'R', 0, -1, 4),
(46, 'Due Date', 5, 7, 7, 'Y', 'L', 0, 0, 5),
(46, 'Amount', 6, 12, 12, 'Y', 'R', 0, 0, 6);

-- 47: Debtor Receivables
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(47, 'Sl No', 1, 10, 10, 'Y', 'R', 0, 0, 1),
(47, 'Led Code', 2, 10, 10, 'Y', 'R', 0, 0, 2),
(47, 'Ledger Name', 3, 12, 12, 'Y', 'R', 0, 0, 3),
(47, 'Under Head', 4, 10, 10, 'Y', 'R', 0, 0, 4),
(47, 'Contact', 5, 15, 15, 'Y', 'R', 0, 0, 5),
(47, 'Address', 6, 15, 15, 'Y', 'R', 0, 0, 6),
(47, 'Balance', 7, 10, 10, 'Y', 'R', 0, 0, 7);

-- 48: Agewise Balance
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(48, 'Led Code', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(48, 'Led Name', 2, 12, 12, 'Y', 'L', 0, 0, 2),
(48, 'Period1', 3, 8, 8, 'Y', 'R', 0, 0, 3),
(48, 'Period2', 4, 8, 8, 'Y', 'R', 0, 0, 4),
(48, 'Period3', 5, 8, 8, 'Y', 'R', 0, 0, 5),
(48, 'Period4', 6, 8, 8, 'Y', 'R', 0, 0, 6),
(48, 'Period5', 7, 8, 8, 'Y', 'R', 0, 0, 7),
(48, 'Period6', 8, 8, 8, 'Y', 'R', 0, 0, 8),
(48, 'Period7', 9, 8, 8, 'Y', 'R', 0, 0, 9);

-- 50: Debtors Due
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(50, 'VNo', 1, 8, 8, 'Y', 'R', 0, 0, 1),
(50, 'Date', 2, 8, 8, 'Y', 'L', 0, 0, 2),
(50, 'Customer', 3, 10, 10, 'Y', 'L', 0, 0, 3),
(50, 'Due Days', 4, 7, 7, 'Y', 'R', 0, -1, 4),
(50, 'Due Date', 5, 7, 7, 'Y', 'L', 0, 0, 5),
(50, 'Amount', 6, 12, 12, 'Y', 'R', 0, 0, 6);

-- 51: Trial Balance
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(51, 'Sl No', 1, 5, 5, 'Y', 'L', 0, 0, 1),
(51, 'Accounts', 2, 18, 18, 'Y', 'L', 0, 0, 2),
(51, 'Debit Amt.', 3, 10, 10, 'Y', 'R', 0, 0, 3),
(51, 'Credit Amt.', 4, 10, 10, 'Y', 'R', 0, 0, 4);

-- 52: Trading and Profit & Loss Account
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(52, '~', 1, 0, 0, 'Y', 'L', 0, 0, 1),
(52, 'Particulars', 2, 18, 18, 'Y', 'L', 0, 0, 2),
(52, 'Amount(Dr)', 3, 10, 10, 'Y', 'R', 0, 0, 3),
(52, '~', 4, 0, 0, 'Y', 'L', 0, 0, 4),
(52, 'Particulars', 5, 18, 18, 'Y', 'L', 0, 0, 5),
(52, 'Amount(Cr)', 6, 10, 10, 'Y', 'R', 0, 0, 6),
(52, '~', 7, 0, 0, 'Y', 'L', 0, 0, 7);

-- 53: Balance Sheet (Detailed)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(53, '~', 1, 0, 0, 'Y', 'L', 0, 0, 1),
(53, 'Liabilities', 2, 18, 18, 'Y', 'L', 0, 0, 2),
(53, 'Amount', 3, 10, 10, 'Y', 'R', 0, 0, 3),
(53, 'Group Total', 4, 11, 11, 'Y', 'R', 0, 0, 4),
(53, '~', 5, 0, 0, 'Y', 'L', 0, 0, 5),
(53, 'Assets', 6, 18, 18, 'Y', 'L', 0, 0, 6),
(53, 'Amount', 7, 10, 10, 'Y', 'R', 0, 0, 7),
(53, 'Group Total', 8, 11, 11, 'Y', 'R', 0, 0, 8),
(53, '~', 9, 0, 0, 'Y', 'L', 0, 0, 9);

-- 54: Sales Tax Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(54, 'SL.No', 1, 4, 4, 'Y', 'R', 0, 0, 1),
(54, 'VNo', 2, 6, 6, 'Y', 'R', 0, 0, 2),
(54, 'Date', 3, 7, 7, 'Y', 'R', 0, 0, 3),
(54, 'Taxable Amt', 4, 8, 8, 'Y', 'R', 0, 0, 4),
(54, 'Total Tax Amt', 5, 15, 15, 'Y', 'R', 0, 0, 5),
(54, 'Total Amt', 6, 9, 9, 'Y', 'R', 0, 0, 6);

-- 55: Sales Tax Detail
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(55, 'Sl.No', 1, 6, 6, 'Y', 'R', 0, 0, 1),
(55, 'VNo', 2, 5, 5, 'Y', 'R', 0, 0, 2),
(55, 'Date', 3, 6, 6, 'Y', 'R', 0, 0, 3),
(55, 'Taxable Amt', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(55, 'Tax1', 5, 9, 9, 'Y', 'R', 0, -1, 5),
(55, 'Tax2', 6, 9, 9, 'Y', 'R', 0, -1, 6),
(55, 'Tax3', 7, 9, 9, 'Y', 'R', 0, -1, 7),
(55, 'Total Tax Amt', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(55, 'Total Amount', 9, 9, 9, 'Y', 'R', 0, 0, 9);

-- 65: Party-wise Purchase Register
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(65, 'VNo', 1, 12, 12, 'Y', 'R', 0, 0, 1),
(65, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(65, 'MR No', 3, 6, 6, 'Y', 'L', 0, 0, 3),
(65, 'Depot', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(65, 'Add Discount', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(65, 'Adj Amt', 6, 6, 6, 'Y', 'R', 0, 0, 6),
(65, 'BillTot', 7, 6, 6, 'Y', 'R', 0, 0, 7),
(65, 'Remarks', 8, 12, 12, 'Y', 'R', 0, 0, 8),
(65, 'RefNo', 9, 6, 6, 'Y', 'R', 0, 0, 9),
(65, '', 10, 6, 6, 'Y', 'R', 0, 0, 10),
(65, '', 11, 6, 6, 'Y', 'R', 0, 0, 11),
(65, '', 12, 6, 6, 'Y', 'R', 0, 0, 12);

-- 66: Manufacturer Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(66, 'Manf Code', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(66, 'Manf Name', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(66, 'Address', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(66, 'City', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(66, 'State', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(66, 'Postal Code', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(66, 'Phone', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(66, 'Email', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(66, 'Mobile', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(66, 'Fax', 10, 9, 9, 'Y', 'R', 0, 0, 10);

-- 67: Distributor Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(67, 'Dist Code', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(67, 'Dist Name', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(67, 'Address', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(67, 'City', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(67, 'State', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(67, 'Postal Code', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(67, 'Phone', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(67, 'Email', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(67, 'Mobile', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(67, 'Fax', 10, 9, 9, 'Y', 'R', 0, 0, 10),
(67, 'License', 11, 9, 9, 'Y', 'R', 0, 0, 11);

-- 68: Doctor Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(68, 'Doct Code', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(68, 'Doct Name', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(68, 'Address', 3, 12, 12, 'Y', 'L', 0, 0, 3),
(68, 'Phone', 4, 9, 9, 'Y', 'R', 0, 0, 4);

-- 69: Shelf Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(69, 'Shelf Code', 1, 12, 12, 'Y', 'L', 0, 0, 1),
(69, 'Shelf Desc', 2, 24, 24, 'Y', 'L', 0, 0, 2);

-- 70: Depot Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(70, 'DCode', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(70, 'DName', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(70, 'Address', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(70, 'City', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(70, 'Postal Code', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(70, 'Phone', 6, 9, 9, 'Y', 'L', 0, 0, 6),
(70, 'Mobile', 7, 9, 9, 'Y', 'L', 0, 0, 7),
(70, 'Reg.No.', 8, 9, 9, 'Y', 'L', 0, 0, 8),
(70, 'License', 9, 9, 9, 'Y', 'L', 0, 0, 9),
(70, 'CPerson', 10, 9, 9, 'Y', 'L', 0, 0, 10),
(70, 'Description', 11, 9, 9, 'Y', 'L', 0, 0, 11);

-- 71: Area Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(71, 'Area Code', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(71, 'Area Name', 2, 18, 18, 'Y', 'L', 0, 0, 2);

-- 72: Generic Name Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(72, 'Generic Code', 1, 12, 12, 'Y', 'L', 0, 0, 1),
(72, 'Generic Name', 2, 21, 21, 'Y', 'L', 0, 0, 2);

-- 75: Salesman-wise Sales Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(75, 'Date', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(75, 'Depot', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(75, 'Quantity', 3, 9, 9, 'Y', 'R', 0, 0, 3),
(75, 'Free', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(75, 'Discount', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(75, 'Amount', 6, 9, 9, 'Y', 'R', 0, 0, 6);

-- 76: Day-wise Sales Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(76, 'Date', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(76, 'Depot', 2, 6, 6, 'Y', 'L', 0, 0, 2),
(76, 'GrossAmount', 3, 12, 12, 'Y', 'R', 0, 0, 3),
(76, 'Discount', 4, 12, 12, 'Y', 'R', 0, 0, 4),
(76, 'Billwise Discount', 5, 12, 12, 'Y', 'R', 0, 0, 5),
(76, 'AdjustAmount', 6, 12, 12, 'Y', 'R', 0, 0, 6),
(76, 'Total Tax', 7, 12, 12, 'Y', 'R', 1, -1, 7),
(76, 'VATforFree', 8, 0, 9, 'N', 'R', 0, -1, 8),
(76, 'Round off', 9, 12, 12, 'Y', 'R', 1, -1, 9),
(76, 'BillAmount', 10, 12, 12, 'Y', 'R', 0, 0, 10);

-- 77: Sales Report (Patient Summary)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(77, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(77, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(77, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(77, 'Party', 4, 12, 12, 'Y', 'L', 0, 0, 4),
(77, 'Patient', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(77, 'Sales Account', 6, 6, 6, 'Y', 'R', 0, 0, 6),
(77, 'Cash Discount', 7, 9, 9, 'Y', 'L', 0, 0, 7),
(77, 'Total Tax', 8, 8, 8, 'Y', 'R', 1, -1, 8),
(77, 'VATforFree', 9, 0, 7, 'N', 'R', 0, -1, 9),
(77, 'Adj Amt', 10, 9, 9, 'Y', 'R', 0, 0, 10),
(77, 'Bill Total ', 11, 10, 7, 'Y', 'R', 0, 0, 11),
(77, 'Round Off ', 12, 7, 7, 'Y', 'R', 1, -1, 12),
(77, 'Remarks', 13, 12, 12, 'Y', 'L', 0, 0, 13);

-- 81: Account Group Master Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(81, 'SLNO', 1, 4, 4, 'Y', 'L', 0, 0, 1),
(81, 'Group Name', 2, 50, 50, 'Y', 'L', 0, 0, 2);

-- 82: Budget Analysis
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(82, 'Account', 1, 12, 12, 'Y', 'L', 0, 0, 1),
(82, 'BudgetAmt', 2, 11, 11, 'Y', 'R', 0, 0, 2),
(82, 'AmtSpent', 3, 11, 11, 'Y', 'R', 0, 0, 3),
(82, 'AmtExceeded', 4, 11, 11, 'Y', 'R', 0, 0, 4),
(82, 'AmtSurplus', 5, 11, 11, 'Y', 'R', 0, 0, 5);

-- 85: Sales Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(85, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(85, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(85, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(85, 'Debtor', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(85, 'Creditor', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(85, 'Patient', 6, 9, 9, 'Y', 'L', 0, 0, 6),
(85, 'Gross Amt', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(85, 'Prod Disc.', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(85, 'Net Amt', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(85, 'Bill Disc.', 10, 9, 9, 'Y', 'R', 0, 0, 10),
(85, 'Adjust Amt', 11, 9, 9, 'Y', 'R', 0, 0, 11),
(85, 'Round Off', 12, 9, 9, 'Y', 'R', 1, -1, 12),
(85, 'Bill Amt', 13, 9, 9, 'Y', 'R', 0, 0, 13);

-- 87: Batch Details Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(87, 'Batch Code', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(87, 'Expiry Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(87, 'Purchase Rate', 3, 6, 6, 'Y', 'R', 0, 0, 3),
(87, 'Sales Rate', 4, 6, 6, 'Y', 'R', 0, 0, 4),
(87, 'Sales Rate2', 5, 6, 6, 'Y', 'R', 0, 0, 5),
(87, 'PTR/PTS', 6, 6, 6, 'Y', 'R', 0, 0, 6),
(87, 'MRP', 7, 6, 6, 'Y', 'R', 0, 0, 7),
(87, 'Packing', 8, 9, 9, 'Y', 'L', 0, 0, 8),
(87, 'Banned', 9, 5, 5, 'Y', 'L', 0, 0, 9);

-- 95: Free Issue Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(95, 'Party', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(95, 'Manufacturer', 2, 12, 12, 'Y', 'L', 0, 0, 2),
(95, 'Date', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(95, 'VNo', 4, 6, 6, 'Y', 'R', 0, 0, 4),
(95, 'Product', 5, 12, 12, 'Y', 'L', 0, 0, 5),
(95, 'Qty', 6, 5, 5, 'Y', 'R', 0, 0, 6),
(95, 'FreeQty', 7, 5, 5, 'Y', 'R', 0, 0, 7),
(95, 'Value', 8, 9, 9, 'Y', 'R', 0, 0, 8);

-- 96: Area-wise Sales Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(96, 'Date', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(96, 'Depot', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(96, 'Quantity', 3, 9, 9, 'Y', 'R', 0, 0, 3),
(96, 'Free', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(96, 'Discount', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(96, 'Amount', 6, 9, 9, 'Y', 'R', 0, 0, 6);

-- 97: Area-wise Sales Detail
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(97, 'VNo', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(97, 'Area', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(97, 'Depot', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(97, 'Party', 4, 5, 5, 'Y', 'L', 0, 0, 4),
(97, 'Quantity', 5, 6, 6, 'Y', 'R', 0, 0, 5),
(97, 'Free', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(97, 'Discount', 7, 6, 6, 'Y', 'R', 0, 0, 7),
(97, 'Amount', 8, 6, 6, 'Y', 'R', 0, 0, 8);

-- 99: Area-wise Customer Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(99, 'Area', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(99, 'Product', 2, 12, 12, 'Y', 'L', 0, 0, 2),
(99, 'Batch', 3, 10, 10, 'Y', 'L', 0, 0, 3),
(99, 'Qty', 4, 10, 10, 'Y', 'R', 0, 0, 4),
(99, 'Free', 5, 10, 10, 'Y', 'R', 0, 0, 5),
(99, 'Amount', 6, 12, 12, 'Y', 'R', 0, 0, 6);

-- 100: Employee Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(100, 'EmpId', 1, 5, 5, 'Y', 'L', 0, 0, 1),
(100, 'EmpName', 2, 12, 12, 'Y', 'L', 0, 0, 2),
(100, 'Department', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(100, 'Address', 4, 6, 6, 'Y', 'L', 0, 0, 4),
(100, 'City', 5, 6, 6, 'Y', 'L', 0, 0, 5),
(100, 'State', 6, 5, 5, 'Y', 'L', 0, 0, 6),
(100, 'Postal Code', 7, 5, 5, 'Y', 'L', 0, 0, 7),
(100, 'Phone', 8, 9, 9, 'Y', 'L', 0, 0, 8),
(100, 'Email', 9, 9, 9, 'Y', 'L', 0, 0, 9),
(100, 'SM', 10, 5, 5, 'Y', 'L', 0, 0, 10),
(100, 'SalesMan', 11, 5, 5, 'Y', 'L', 0, 0, 11),
(100, 'Nationality', 12, 5, 5, 'Y', 'L', 0, 0, 12),
(100, 'PassPortNo', 13, 9, 9, 'Y', 'L', 0, 0, 13),
(100, 'VisaStatus', 14, 6, 6, 'Y', 'L', 0, 0, 14),
(100, 'PasportExpDate', 15, 8, 8, 'Y', 'L', 0, 0, 15),
(100, 'VisaDate', 16, 8, 8, 'Y', 'L', 0, 0, 16),
(100, 'Date of Join', 17, 8, 8, 'Y', 'L', 0, 0, 17),
(100, 'ContractEndDate', 18, 9, 9, 'Y', 'L', 0, 0, 18),
(100, 'ActiveEmp', 19, 5, 5, 'Y', 'L', 0, 0, 19),
(100, 'UserName', 20, 9, 9, 'Y', 'L', 0, 0, 20);

-- 103: Summary of All Working Companies
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(103, 'Company', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(103, 'Vno', 2, 6, 6, 'Y', 'L', 0, 0, 2),
(103, 'DiscountAmt', 3, 12, 12, 'Y', 'R', 0, 0, 3),
(103, 'NetAmt', 4, 12, 12, 'Y', 'R', 0, 0, 4),
(103, 'Company Contribution', 5, 12, 12, 'Y', 'R', 0, 0, 5),
(103, 'Patient Contribution', 6, 12, 12, 'Y', 'R', 0, 0, 6);

-- 104: Details of Insurance / Working Companies
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(104, 'Vno', 1, 6, 6, 'Y', 'R', 0, 0, 1),
(104, 'Comp.Disc', 2, 8, 8, 'Y', 'R', 0, 0, 2),
(104, 'Contribution', 3, 9, 9, 'Y', 'R', 0, 0, 3),
(104, 'Cash Disc', 4, 12, 12, 'Y', 'R', 0, 0, 4),
(104, 'Bill Amount', 5, 12, 12, 'Y', 'R', 0, 0, 5),
(104, '', 6, 12, 12, 'Y', 'R', 0, 0, 6),
(104, '', 7, 12, 12, 'Y', 'R', 0, 0, 7),
(104, '', 8, 6, 6, 'Y', 'R', 0, 0, 8),
(104, '', 9, 6, 6, 'Y', 'R', 0, 0, 9),
(104, '', 10, 6, 6, 'Y', 'R', 0, 0, 10);

-- 107: Purchase Register Detail with Tax
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(107, 'VNo', 1, 7, 7, 'Y', 'R', 0, 0, 1),
(107, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(107, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(107, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(107, 'Account', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(107, 'Supplier', 6, 9, 9, 'Y', 'L', 0, 0, 6),
(107, 'Gross Amt', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(107, 'AdjustAmt', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(107, 'Add Disc', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(107, '', 10, 9, 9, 'Y', 'R', 0, 0, 10),
(107, '', 11, 9, 9, 'Y', 'R', 0, 0, 11),
(107, 'Cess', 12, 6, 6, 'Y', 'R', 0, 0, 12),
(107, 'Bill Total', 13, 9, 9, 'Y', 'R', 0, 0, 13);

-- 109: Credit Card Sales (All Parties)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(109, 'Date', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(109, 'Invoice No', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(109, 'Card Type', 3, 12, 12, 'Y', 'L', 0, 0, 3),
(109, 'Card Number', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(109, 'Amount', 5, 9, 9, 'Y', 'R', 0, 0, 5);

-- 111: Purchase Party Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(111, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(111, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(111, 'MRNo', 3, 6, 6, 'Y', 'L', 0, 0, 3),
(111, 'Depot', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(111, 'DueDays', 5, 5, 5, 'Y', 'R', 0, 0, 5),
(111, 'GrossAmt', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(111, 'Discount', 7, 7, 7, 'Y', 'R', 0, 0, 7),
(111, 'Tax', 8, 7, 7, 'Y', 'R', 0, 0, 8),
(111, 'vat', 9, 7, 7, 'Y', 'R', 1, -1, 9),
(111, 'Cess', 10, 6, 6, 'Y', 'R', 0, 0, 10),
(111, 'Adj Amt', 11, 9, 9, 'Y', 'R', 0, 0, 11),
(111, 'BillTot', 12, 9, 9, 'Y', 'R', 0, 0, 12),
(111, 'Rnd-Off', 13, 9, 9, 'Y', 'R', 0, 0, 13),
(111, 'Remarks', 14, 12, 12, 'Y', 'L', 0, 0, 14),
(111, 'RefNo', 15, 5, 5, 'Y', 'L', 0, 0, 15);

-- 112: Product-wise Purchase Register with Tax
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(112, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(112, 'Date', 2, 11, 11, 'Y', 'L', 0, 0, 2),
(112, 'Depot', 3, 6, 6, 'Y', 'L', 0, 0, 3),
(112, 'Batch', 4, 6, 6, 'Y', 'L', 0, 0, 4),
(112, 'Rate', 5, 6, 6, 'Y', 'R', 0, 0, 5),
(112, 'Quantity', 6, 6, 6, 'Y', 'R', 0, 0, 6),
(112, 'Free', 7, 5, 5, 'Y', 'R', 0, 0, 7),
(112, 'Cf', 8, 5, 5, 'Y', 'R', 0, 0, 8),
(112, 'Value', 9, 6, 6, 'Y', 'R', 0, 0, 9),
(112, 'Discount', 10, 5, 5, 'Y', 'R', 0, 0, 10),
(112, 'Tax1', 11, 5, 5, 'Y', 'R', 0, -1, 11),
(112, 'Tax2', 12, 5, 5, 'Y', 'R', 0, -1, 12),
(112, 'Tax3', 13, 5, 5, 'Y', 'R', 0, -1, 13),
(112, 'Vat', 14, 5, 5, 'Y', 'R', 1, -1, 14),
(112, 'Cess', 15, 10, 10, 'Y', 'R', 0, 0, 15),
(112, 'Amount', 16, 5, 5, 'Y', 'R', 0, 0, 16),
(112, 'RefNo', 17, 5, 5, 'Y', 'R', 0, 0, 17);

-- 113: User-wise Sales Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(113, 'VNo', 1, 5, 5, 'Y', 'L', 0, 0, 1),
(113, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(113, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(113, 'Customer', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(113, 'Sales Account', 5, 8, 8, 'Y', 'L', 0, 0, 5),
(113, 'Amount', 6, 6, 6, 'Y', 'R', 0, 0, 6),
(113, 'Add Discount', 7, 8, 8, 'Y', 'R', 0, 0, 7),
(113, 'Adj Amt', 8, 6, 6, 'Y', 'R', 0, 0, 8),
(113, 'BillTot', 9, 7, 7, 'Y', 'R', 0, 0, 9),
(113, 'Remarks', 10, 9, 9, 'Y', 'L', 0, 0, 10);

-- 117: Stock Valuation (All Products)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(117, 'Group / Product', 1, 10, 15, 'Y', 'R', 0, 0, 1),
(117, 'Batch', 2, 10, 10, 'Y', 'R', 0, 0, 2),
(117, 'Quantity', 3, 10, 5, 'Y', 'R', 0, 0, 3),
(117, 'Pack', 4, 10, 15, 'Y', 'R', 0, 0, 4),
(117, 'Rate', 5, 10, 10, 'Y', 'R', 0, 0, 5),
(117, 'Amount', 6, 10, 10, 'Y', 'R', 0, 0, 6);

-- 118: Manufacturer / Distributor Stock List (Batch wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(118, 'SlNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(118, 'Product Code', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(118, 'Product Name', 3, 18, 18, 'Y', 'L', 0, 0, 3),
(118, 'Batch Code', 4, 7, 7, 'Y', 'L', 0, 0, 4),
(118, 'Expiry Date', 5, 7, 7, 'Y', 'L', 0, 0, 5),
(118, 'Stock', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(118, 'Status', 7, 7, 7, 'Y', 'L', 0, 0, 7);

-- 120: Stock Level List
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(120, 'Prod Code', 1, 10, 10, 'Y', 'L', 0, 0, 1),
(120, 'Prod Name', 2, 21, 21, 'Y', 'L', 0, 0, 2),
(120, 'Qty', 3, 6, 6, 'Y', 'R', 0, 0, 3),
(120, 'Min Qty', 4, 7, 7, 'Y', 'R', 0, 0, 4),
(120, 'Stock Diff', 5, 12, 12, 'Y', 'R', 0, 0, 5);

-- 129: Transaction Analysis
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(129, '', 1, 0, 0, 'Y', 'L', 0, 0, 1),
(129, 'Product', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(129, 'OS', 3, 5, 5, 'Y', 'R', 0, 0, 3),
(129, 'PI', 4, 5, 5, 'Y', 'R', 0, 0, 4),
(129, 'MR', 5, 5, 5, 'Y', 'R', 0, 0, 5),
(129, 'IR', 6, 5, 5, 'Y', 'R', 0, 0, 6),
(129, 'SR', 7, 5, 5, 'Y', 'R', 0, 0, 7),
(129, 'EX', 8, 5, 5, 'Y', 'R', 0, 0, 8),
(129, 'SI', 9, 5, 5, 'Y', 'R', 0, 0, 9),
(129, 'DN', 10, 6, 6, 'Y', 'R', 0, 0, 10),
(129, 'II', 11, 5, 5, 'Y', 'R', 0, 0, 11),
(129, 'PR', 12, 5, 5, 'Y', 'R', 0, 0, 12),
(129, 'SH', 13, 5, 5, 'Y', 'R', 0, 0, 13),
(129, 'DMG', 14, 5, 5, 'Y', 'R', 0, 0, 14),
(129, 'Closing Stock', 15, 6, 6, 'Y', 'R', 0, 0, 15);

-- 138: Stock Valuation (Product)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(138, 'Batch', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(138, 'Quantity', 2, 12, 12, 'Y', 'R', 0, 0, 2),
(138, 'Rate', 3, 12, 12, 'Y', 'R', 0, 0, 3),
(138, 'Amount', 4, 12, 12, 'Y', 'R', 0, 0, 4);

-- 139: Stock Valuation (Group)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(139, '', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(139, 'Batch', 2, 12, 12, 'Y', 'L', 0, 0, 2),
(139, 'Quantity', 3, 12, 12, 'Y', 'R', 0, 0, 3),
(139, 'Rate', 4, 12, 12, 'Y', 'R', 0, 0, 4),
(139, 'Amount', 5, 12, 12, 'Y', 'R', 0, 0, 5);

-- 141: Stock Ageing Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(141, 'Group Name', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(141, 'Code', 2, 6, 6, 'Y', 'L', 0, 0, 2),
(141, 'Product Name', 3, 12, 12, 'Y', 'L', 0, 0, 3),
(141, 'Period1', 4, 7, 7, 'Y', 'R', 0, 0, 4),
(141, 'Period2', 5, 7, 7, 'Y', 'R', 0, 0, 5),
(141, 'Period3', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(141, 'Period4', 7, 7, 7, 'Y', 'R', 0, 0, 7),
(141, 'Period5', 8, 7, 7, 'Y', 'R', 0, 0, 8),
(141, 'Period6', 9, 7, 7, 'Y', 'R', 0, 0, 9),
(141, 'Period7', 10, 12, 12, 'Y', 'R', 0, 0, 10);

-- 142: Value Added Tax Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(142, '', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(142, 'VATable Amt', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(142, 'VAT', 3, 7, 7, 'Y', 'R', 1, -1, 3),
(142, 'Total', 4, 7, 7, 'Y', 'R', 0, 0, 4);

-- 143: Value Added Tax Report (Detail)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(143, 'Date', 1, 10, 10, 'Y', 'L', 0, 0, 1),
(143, 'Party', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(143, 'VNo', 3, 6, 6, 'Y', 'R', 0, 0, 3),
(143, 'VATable Amt', 4, 7, 7, 'Y', 'R', 0, 0, 4),
(143, 'VAT', 5, 9, 9, 'Y', 'R', 1, -1, 5),
(143, 'Cess', 6, 10, 10, 'Y', 'R', 0, 0, 6),
(143, 'Total', 7, 7, 7, 'Y', 'R', 0, 0, 7),
(143, 'Bill Amt', 8, 7, 7, 'Y', 'R', 0, 0, 8);

-- 144: Product Profit Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(144, 'BatchCode', 1, 11, 11, 'Y', 'L', 0, 0, 1),
(144, 'ProductName', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(144, 'Pur.Rate', 3, 7, 7, 'Y', 'R', 0, 0, 3),
(144, 'Qty', 4, 7, 7, 'Y', 'R', 0, 0, 4),
(144, 'Sales Rate', 5, 7, 7, 'Y', 'R', 0, 0, 5),
(144, 'Profit', 6, 7, 7, 'Y', 'R', 0, 0, 6);

-- 145: Foreign Currency Transaction Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(145, 'Date', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(145, 'VType', 2, 12, 12, 'Y', 'L', 0, 0, 2),
(145, 'VNo', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(145, 'Foreign Currency', 4, 12, 12, 'Y', 'R', 0, 0, 4),
(145, 'Local Currency', 5, 12, 12, 'Y', 'R', 0, 0, 5),
(145, 'Foreign Currency', 6, 12, 12, 'Y', 'R', 0, 0, 6),
(145, 'Local Currency', 7, 12, 12, 'Y', 'R', 0, 0, 7),
(145, 'Balance', 8, 12, 12, 'Y', 'R', 0, 0, 8);

-- 146: Stock Transfer Register
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(146, 'VNo', 1, 5, 5, 'Y', 'L', 0, 0, 1),
(146, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(146, 'From Depot', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(146, 'To Depot', 4, 12, 12, 'Y', 'R', 0, 0, 4),
(146, 'Qty', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(146, 'Amount', 6, 11, 11, 'Y', 'R', 0, 0, 6),
(146, 'Remarks', 7, 11, 11, 'Y', 'L', 0, 0, 7);

-- 149: Sales Return Report (Bill-wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(149, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(149, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(149, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(149, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(149, 'Sales Account', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(149, 'Cash Discount', 6, 12, 12, 'Y', 'R', 0, 0, 6),
(149, 'Adj Amt', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(149, 'BillTot', 8, 12, 12, 'Y', 'R', 0, 0, 8),
(149, 'Remarks', 9, 12, 12, 'Y', 'L', 0, 0, 9),
(149, 'RefNo', 10, 6, 6, 'Y', 'L', 0, 0, 10);

-- 150: Opening Stock Register
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(150, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(150, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(150, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(150, 'Qty', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(150, 'CF', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(150, 'Amount', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(150, 'Remarks', 7, 18, 18, 'Y', 'L', 0, 0, 7);

-- 154: Due Date Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(154, 'Bill No', 1, 6, 6, 'Y', 'R', 0, 0, 1),
(154, 'Bill Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(154, 'Party', 3, 12, 12, 'Y', 'L', 0, 0, 3),
(154, 'Due Date', 4, 7, 7, 'Y', 'L', 0, 0, 4),
(154, 'Due Days', 5, 6, 6, 'Y', 'R', 0, -1, 5);

-- 155: Medicine Location Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(155, 'Product Code', 1, 15, 15, 'Y', 'L', 0, 0, 1),
(155, 'Product Name', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(155, 'Shelf Code', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(155, 'Shelf Description', 4, 15, 15, 'Y', 'L', 0, 0, 4);

-- 157: Value Added Tax Report Consolidated
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(157, 'Particulars', 1, 21, 21, 'Y', 'L', 0, 0, 1),
(157, 'Amount', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(157, 'VAT', 3, 9, 9, 'Y', 'R', 1, -1, 3);

-- 160: Material / Internal Receipt Detail
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(160, 'VNo', 1, 7, 7, 'Y', 'R', 0, 0, 1),
(160, 'Date', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(160, 'Depot', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(160, 'Party', 4, 12, 12, 'Y', 'L', 0, 0, 4),
(160, 'Remarks', 5, 7, 7, 'Y', 'L', 0, 0, 5),
(160, 'Ref No', 6, 7, 7, 'Y', 'L', 0, 0, 6),
(160, 'Discount', 7, 7, 7, 'Y', 'R', 0, 0, 7),
(160, '', 8, 7, 7, 'Y', 'R', 0, 0, 8),
(160, 'BillAmount', 9, 7, 7, 'Y', 'R', 0, 0, 9);

-- 161: Material / Internal Receipt Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(161, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(161, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(161, 'Depot', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(161, 'Party', 4, 6, 6, 'Y', 'L', 0, 0, 4),
(161, 'Net Amount', 5, 7, 7, 'Y', 'R', 0, 0, 5),
(161, 'Discount', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(161, 'Bill Amount', 7, 7, 7, 'Y', 'R', 0, 0, 7),
(161, 'Remarks', 8, 11, 11, 'Y', 'L', 0, 0, 8),
(161, 'Ref No', 9, 6, 6, 'Y', 'R', 0, 0, 9);

-- 164: User-wise Product Purchases with Tax
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(164, 'VNo', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(164, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(164, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(164, 'Batch', 4, 7, 7, 'Y', 'L', 0, 0, 4),
(164, 'Rate', 5, 10, 10, 'Y', 'R', 0, 0, 5),
(164, 'Discount', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(164, 'Quantity', 7, 6, 6, 'Y', 'R', 0, 0, 7),
(164, 'Free', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(164, 'Tax1', 9, 6, 6, 'Y', 'R', 0, -1, 9),
(164, 'Tax2', 10, 6, 6, 'Y', 'R', 0, -1, 10),
(164, 'Tax3', 11, 6, 6, 'Y', 'R', 0, -1, 11),
(164, 'VAT', 12, 6, 6, 'Y', 'R', 1, -1, 12),
(164, 'Cess', 13, 10, 10, 'Y', 'R', 0, 0, 13),
(164, 'Amount', 14, 6, 6, 'Y', 'R', 0, 0, 14);

-- 165: Credit Card Sales (Single Card Type)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(165, 'Date', 1, 12, 12, 'Y', 'L', 0, 0, 1),
(165, 'Invoice No', 2, 11, 11, 'Y', 'L', 0, 0, 2),
(165, 'Party', 3, 12, 12, 'Y', 'L', 0, 0, 3),
(165, 'Card Number', 4, 13, 13, 'Y', 'L', 0, 0, 4),
(165, 'Amount', 5, 13, 13, 'Y', 'R', 0, 0, 5);

-- 167: Internal Issue Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(167, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(167, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(167, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(167, 'Debtor', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(167, 'Creditor', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(167, 'Qty', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(167, 'Gross Amt', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(167, 'Bill Disc.', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(167, 'Adjust Amt', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(167, 'Bill Amt', 10, 9, 9, 'Y', 'R', 0, 0, 10);

-- 169: Stock List of all Product (Batch wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(169, 'SlNo', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(169, 'PCode', 2, 6, 6, 'Y', 'L', 0, 0, 2),
(169, 'Product Name', 3, 18, 18, 'Y', 'L', 0, 0, 3),
(169, 'Group', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(169, 'Batch Code', 5, 7, 7, 'Y', 'L', 0, 0, 5),
(169, 'Expiry Date', 6, 7, 7, 'Y', 'L', 0, 0, 6),
(169, 'Stock', 7, 6, 6, 'Y', 'R', 0, 0, 7),
(169, 'Status', 8, 7, 7, 'Y', 'L', 0, 0, 8);

-- 170: Stock List
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(170, 'Sl No', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(170, 'Product Code', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(170, 'Product Name', 3, 23, 23, 'Y', 'L', 0, 0, 3),
(170, 'Stock', 4, 12, 12, 'Y', 'R', 0, 0, 4),
(170, 'Near Expiry', 5, 12, 12, 'Y', 'R', 0, 0, 5);

-- 172: Stock List of Product (Batch wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(172, 'Product Name', 1, 18, 18, 'Y', 'L', 0, 0, 1),
(172, 'Product Group', 2, 12, 12, 'Y', 'L', 0, 0, 2),
(172, 'Batch code', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(172, 'Expiry Date', 4, 7, 7, 'Y', 'L', 0, 0, 4),
(172, 'Stock', 5, 7, 7, 'Y', 'R', 0, 0, 5),
(172, 'Status', 6, 7, 7, 'Y', 'L', 0, 0, 6);

-- 173: Receivables/Payables
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(173, 'Code', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(173, 'Ledger', 2, 15, 15, 'Y', 'L', 0, 0, 2),
(173, 'Under Head', 3, 12, 12, 'Y', 'L', 0, 0, 3),
(173, 'Contact', 4, 6, 6, 'Y', 'L', 0, 0, 4),
(173, 'Address', 5, 11, 11, 'Y', 'L', 0, 0, 5),
(173, 'Balance', 6, 9, 9, 'Y', 'R', 0, 0, 6);

-- 177: User Created Account Group Master Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(177, 'SLNO', 1, 4, 4, 'Y', 'L', 0, 0, 1),
(177, 'Group Name', 2, 15, 15, 'Y', 'L', 0, 0, 2),
(177, 'Parent Group', 3, 15, 15, 'Y', 'L', 0, 0, 3);

-- 181: Product Distributor Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(181, 'ProductCode', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(181, 'Product Name', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(181, 'Distributor', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(181, 'Address', 4, 12, 12, 'Y', 'L', 0, 0, 4),
(181, 'License', 5, 9, 9, 'Y', 'L', 0, 0, 5);

-- 182: Distributor Product Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(182, 'Distributor', 1, 15, 15, 'Y', 'L', 0, 0, 1),
(182, 'Address', 2, 15, 15, 'Y', 'L', 0, 0, 2),
(182, 'Product Name', 3, 15, 15, 'Y', 'L', 0, 0, 3);

-- 183: Fast and Slow Moving Items
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(183, 'Product Name', 1, 27, 27, 'Y', 'L', 0, 0, 1),
(183, 'InFlow OutFlow Ratio', 2, 12, 12, 'Y', 'L', 0, 0, 2),
(183, 'Rank', 3, 27, 27, 'Y', 'C', 0, 0, 3);

-- 185: Sales Return Report (Patient, Party-wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(185, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(185, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(185, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(185, 'Party', 4, 12, 12, 'Y', 'L', 0, 0, 4),
(185, 'Patient', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(185, 'Sales Account', 6, 5, 5, 'Y', 'L', 0, 0, 6),
(185, 'Cash Discount', 7, 12, 12, 'Y', 'R', 0, 0, 7),
(185, 'Adj Amt', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(185, 'BillTot', 9, 12, 12, 'Y', 'R', 0, 0, 9),
(185, 'Remarks', 10, 4, 4, 'Y', 'L', 0, 0, 10),
(185, 'RefNo', 11, 6, 6, 'Y', 'L', 0, 0, 11);

-- 186: Sales Return Register (Party-wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(186, 'VNo', 1, 7, 7, 'Y', 'R', 0, 0, 1),
(186, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(186, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(186, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(186, 'Due days', 5, 0, 0, 'Y', 'R', 0, -1, 5),
(186, 'Sales A/c', 6, 9, 9, 'Y', 'L', 0, 0, 6),
(186, 'Cash Discount', 7, 5, 5, 'Y', 'R', 0, 0, 7),
(186, 'Adj Amt', 8, 6, 6, 'Y', 'R', 0, 0, 8),
(186, 'BillTotal', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(186, 'Remarks', 10, 5, 5, 'Y', 'L', 0, 0, 10),
(186, 'RefNo', 11, 9, 9, 'Y', 'L', 0, 0, 11);

-- 187: Sales Report (Patient, Party-wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(187, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(187, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(187, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(187, 'Party', 4, 12, 12, 'Y', 'L', 0, 0, 4),
(187, 'Patient', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(187, 'Sales Account', 6, 6, 6, 'Y', 'R', 0, 0, 6),
(187, 'Cash Discount', 7, 9, 9, 'Y', 'L', 0, 0, 7),
(187, 'Total Tax', 8, 8, 8, 'Y', 'R', 1, -1, 8),
(187, 'VATforFree', 9, 0, 7, 'N', 'R', 0, -1, 9),
(187, 'Adj Amt', 10, 9, 9, 'Y', 'R', 0, 0, 10),
(187, 'BillTot', 11, 9, 9, 'Y', 'R', 0, 0, 11),
(187, 'Round Off', 12, 9, 9, 'Y', 'R', 1, -1, 12),
(187, 'Remarks', 13, 12, 12, 'Y', 'L', 0, 0, 13);

-- 189: Counter Sales Register with Tax
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(189, 'VNo', 1, 7, 7, 'Y', 'R', 0, 0, 1),
(189, 'Date', 2, 12, 12, 'Y', 'R', 0, 0, 2),
(189, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(189, 'BillTotal', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(189, '', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(189, '', 6, 5, 5, 'Y', 'L', 0, 0, 6),
(189, '', 7, 6, 6, 'Y', 'R', 0, 0, 7),
(189, '', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(189, '', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(189, '', 10, 9, 9, 'Y', 'R', 0, 0, 10),
(189, 'Cess', 11, 6, 6, 'Y', 'R', 0, 0, 11);

-- 190: Counter Sales Register
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(190, 'VNo', 1, 7, 7, 'Y', 'R', 0, 0, 1),
(190, 'Date', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(190, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(190, 'BillTotal', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(190, '', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(190, '', 6, 5, 5, 'Y', 'R', 0, 0, 6),
(190, '', 7, 5, 5, 'Y', 'R', 0, 0, 7),
(190, '', 8, 9, 9, 'Y', 'R', 0, 0, 8);

-- 191: Sales Register with Tax (Voucher-wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(191, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(191, 'Date', 2, 12, 12, 'Y', 'L', 0, 0, 2),
(191, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(191, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(191, 'DueDays', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(191, 'Sales A/c', 6, 5, 5, 'Y', 'L', 0, 0, 6),
(191, 'Discount', 7, 6, 6, 'Y', 'L', 0, 0, 7),
(191, 'Adj Amt', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(191, '', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(191, 'BillTotal', 10, 5, 5, 'Y', 'R', 0, 0, 10),
(191, 'Remarks', 11, 9, 9, 'Y', 'R', 0, 0, 11),
(191, 'RefNo', 12, 9, 9, 'Y', 'R', 0, 0, 12);

-- 193: Account Balances
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(193, 'Account', 1, 21, 21, 'Y', 'L', 0, 0, 1),
(193, 'Opening Balance', 2, 15, 15, 'Y', 'R', 0, 0, 2),
(193, 'Debit', 3, 9, 9, 'Y', 'R', 0, 0, 3),
(193, 'Credit', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(193, 'Closing Balance', 5, 15, 15, 'Y', 'R', 0, 0, 5);

-- 198: Sales Return Register (Voucher-wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(198, 'VNo', 1, 7, 7, 'Y', 'R', 0, 0, 1),
(198, 'Date', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(198, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(198, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(198, 'Sales A/c', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(198, 'Discount', 6, 6, 6, 'Y', 'R', 0, 0, 6),
(198, 'Adj Amt', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(198, 'BillTotal', 8, 5, 5, 'Y', 'R', 0, 0, 8),
(198, 'Remarks', 9, 9, 9, 'Y', 'L', 0, 0, 9),
(198, 'RefNo', 10, 9, 9, 'Y', 'L', 0, 0, 10);

-- 203: Sales Return Register with Tax (Party-wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(203, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(203, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(203, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(203, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(203, 'Patient', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(203, 'Sales Account', 6, 12, 12, 'Y', 'L', 0, 0, 6),
(203, 'Cash Discount', 7, 12, 12, 'Y', 'R', 0, 0, 7),
(203, 'Adj Amt', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(203, 'BillTot', 9, 12, 12, 'Y', 'R', 0, 0, 9),
(203, 'Remarks', 10, 10, 10, 'Y', 'L', 0, 0, 10),
(203, 'RefNo', 11, 13, 13, 'Y', 'L', 0, 0, 11),
(203, '', 12, 6, 6, 'Y', 'L', 0, 0, 12);

-- 204: Sales Return Register with Tax (Voucher-wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(204, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(204, 'Date', 2, 12, 12, 'Y', 'L', 0, 0, 2),
(204, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(204, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(204, 'Sales Account', 5, 6, 6, 'Y', 'L', 0, 0, 5),
(204, 'Cash Discount', 6, 12, 12, 'Y', 'R', 0, 0, 6),
(204, 'Adj Amt', 7, 12, 12, 'Y', 'R', 0, 0, 7),
(204, 'BillTot', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(204, 'Remarks', 9, 12, 12, 'Y', 'R', 0, 0, 9),
(204, 'RefNo', 10, 10, 10, 'Y', 'R', 0, 0, 10),
(204, '', 11, 13, 13, 'Y', 'R', 0, 0, 11),
(204, 'Cess', 12, 6, 6, 'Y', 'R', 0, 0, 12);

-- 205: Sales Return Register with Tax (Party-wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(205, 'VNo', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(205, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(205, 'Depot', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(205, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(205, 'Sales Account', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(205, 'Cash Discount', 6, 9, 9, 'Y', 'L', 0, 0, 6),
(205, 'Adj Amt', 7, 12, 12, 'Y', 'R', 0, 0, 7),
(205, 'BillTot', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(205, 'Remarks', 9, 12, 12, 'Y', 'R', 0, 0, 9),
(205, 'RefNo', 10, 10, 10, 'Y', 'L', 0, 0, 10),
(205, '', 11, 13, 13, 'Y', 'L', 0, 0, 11),
(205, 'Cess', 12, 6, 6, 'Y', 'R', 0, 0, 12);

-- 209: VAT / Cess Report Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(209, 'VNo', 1, 6, 6, 'Y', 'R', 0, 0, 1),
(209, 'VATable Amt', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(209, 'VAT', 3, 7, 7, 'Y', 'R', 1, -1, 3),
(209, '', 4, 2, 2, 'Y', 'R', 0, 0, 4),
(209, 'Total', 5, 7, 7, 'Y', 'R', 0, 0, 5);

-- 225: Creditors Billwise Ageing
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(225, 'PartyName', 1, 12, 12, 'Y', 'L', 0, 0, 1),
(225, 'Doc.No', 2, 6, 6, 'Y', 'L', 0, 0, 2),
(225, 'Total', 3, 7, 7, 'Y', 'R', 0, 0, 3),
(225, 'Doc.Date', 4, 7, 7, 'Y', 'L', 0, 0, 4),
(225, 'Days', 5, 5, 5, 'Y', 'R', 0, 0, 5),
(225, 'Period1', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(225, 'Period2', 7, 7, 7, 'Y', 'R', 0, 0, 7),
(225, 'Period3', 8, 7, 7, 'Y', 'R', 0, 0, 8),
(225, 'Period4', 9, 7, 7, 'Y', 'R', 0, 0, 9),
(225, 'Period5', 10, 7, 7, 'Y', 'R', 0, 0, 10),
(225, 'Period6', 11, 7, 7, 'Y', 'R', 0, 0, 11),
(225, 'Period7', 12, 7, 7, 'Y', 'R', 0, 0, 12);

-- 233: Cash Movement Analysis
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(233, 'Account', 1, 12, 12, 'Y', 'L', 0, 0, 1),
(233, 'Opening Balance', 2, 9, 9, 'Y', 'R', 0, 0, 2),
(233, 'Cash Receipt', 3, 9, 9, 'Y', 'R', 0, 0, 3),
(233, 'Cash Payment', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(233, 'Bank Receipt', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(233, 'Bank Payment', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(233, 'Journal Entry', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(233, 'Closing Bal', 8, 9, 9, 'Y', 'R', 0, 0, 8);

-- 244: Counter Sales Day Summary (with Tax)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(244, 'Date', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(244, 'Depot', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(244, 'Tax1', 3, 9, 9, 'Y', 'R', 0, -1, 3),
(244, 'Tax2', 4, 9, 9, 'Y', 'R', 0, -1, 4),
(244, 'Tax3', 5, 9, 9, 'Y', 'R', 0, -1, 5),
(244, 'Discount', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(244, 'VAT', 7, 9, 9, 'Y', 'R', 1, -1, 7),
(244, 'Amount', 8, 10, 10, 'Y', 'R', 0, 0, 8);

-- 250: Sales Summary with Tax
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(250, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(250, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(250, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(250, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(250, 'Account', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(250, 'Patient', 6, 9, 9, 'Y', 'L', 0, 0, 6),
(250, 'Qty', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(250, 'Gross Amt', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(250, 'Prod Disc.', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(250, 'Tax1', 10, 9, 9, 'Y', 'R', 0, -1, 10),
(250, 'Tax2', 11, 9, 9, 'Y', 'R', 0, -1, 11),
(250, 'Tax3', 12, 9, 9, 'Y', 'R', 0, -1, 12),
(250, 'VAT', 13, 9, 9, 'Y', 'R', 1, -1, 13),
(250, 'VatFree', 14, 9, 9, 'Y', 'R', 0, 0, 14),
(250, 'Cess', 15, 6, 6, 'Y', 'R', 0, 0, 15),
(250, 'Net Amt', 16, 9, 9, 'Y', 'R', 0, 0, 16),
(250, 'Add Discount', 17, 9, 9, 'Y', 'R', 0, 0, 17),
(250, 'Adjust Amt', 18, 9, 9, 'Y', 'R', 0, 0, 18),
(250, 'Round Off', 19, 9, 9, 'Y', 'R', 1, -1, 19),
(250, 'Bill Amt', 20, 9, 9, 'Y', 'R', 0, 0, 20);

-- 261: Cheques in Hand
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(261, 'Date', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(261, 'Party', 2, 10, 10, 'Y', 'L', 0, 0, 2),
(261, 'Submit to Bank', 3, 10, 10, 'Y', 'L', 0, 0, 3),
(261, 'Amount', 4, 6, 6, 'Y', 'R', 0, 0, 4),
(261, 'Cheque No.', 5, 6, 6, 'Y', 'L', 0, 0, 5),
(261, 'Cheque Date', 6, 6, 6, 'Y', 'L', 0, 0, 6),
(261, 'Remarks', 7, 11, 11, 'Y', 'L', 0, 0, 7),
(261, 'Currency', 8, 6, 6, 'Y', 'L', 0, 0, 8),
(261, 'Exchange Rate', 9, 5, 5, 'Y', 'R', 0, 0, 9);

-- 265: Balance Sheet
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(265, '~', 1, 0, 0, 'Y', 'L', 0, 0, 1),
(265, 'Liabilities', 2, 18, 18, 'Y', 'L', 0, 0, 2),
(265, 'Amount', 3, 10, 10, 'Y', 'R', 0, 0, 3),
(265, '~', 4, 0, 0, 'Y', 'L', 0, 0, 4),
(265, 'Assets', 5, 18, 18, 'Y', 'L', 0, 0, 5),
(265, 'Amount', 6, 10, 10, 'Y', 'R', 0, 0, 6),
(265, '~', 7, 0, 0, 'Y', 'L', 0, 0, 7);

-- 275: Day Book Summary (by Type)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(275, 'Date', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(275, 'Particulars', 2, 25, 25, 'Y', 'L', 0, 0, 2),
(275, 'Amount', 3, 6, 6, 'Y', 'R', 0, 0, 3);

-- 276: VAT Sales Register by Slab
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(276, 'VNo', 1, 8, 8, 'Y', 'L', 0, 0, 1),
(276, 'Date', 2, 10, 8, 'Y', 'L', 0, 0, 2),
(276, 'Party', 3, 15, 20, 'Y', 'L', 0, 0, 3),
(276, 'DL No1', 4, 12, 8, 'Y', 'L', 0, 0, 4),
(276, 'DL No2', 5, 12, 8, 'Y', 'L', 0, 0, 5),
(276, 'Tin No:', 6, 12, 8, 'Y', 'L', 0, 0, 6),
(276, 'Bill Amount', 7, 8, 8, 'Y', 'R', 0, 0, 7),
(276, 'Total MRP', 8, 8, 8, 'Y', 'R', 0, 0, 8),
(276, 'VAT For Free', 9, 8, 8, 'Y', 'R', 0, 0, 9);

-- 300: Sales Report (Bill-wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(300, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(300, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(300, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(300, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(300, 'DueDays', 5, 6, 6, 'Y', 'R', 0, 0, 5),
(300, 'Sales Account', 6, 9, 9, 'Y', 'L', 0, 0, 6),
(300, 'Cash Discount', 7, 8, 8, 'Y', 'R', 0, 0, 7),
(300, 'Adj Amt', 8, 7, 7, 'Y', 'R', 0, 0, 8),
(300, 'BillTot', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(300, 'Remarks', 10, 12, 12, 'Y', 'L', 0, 0, 10),
(300, 'RefNo', 11, 9, 9, 'Y', 'R', 0, 0, 11);

-- 301: Discount Given
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(301, 'VNo', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(301, 'PartyName', 2, 13, 13, 'Y', 'L', 0, 0, 2),
(301, 'Product Disc', 3, 10, 10, 'Y', 'R', 0, 0, 3),
(301, 'Bill Disc', 4, 10, 10, 'Y', 'R', 0, 0, 4),
(301, 'Total Disc', 5, 10, 10, 'Y', 'R', 0, 0, 5);

-- 302: Discount Received
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(302, 'VNo', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(302, 'PartyName', 2, 13, 13, 'Y', 'L', 0, 0, 2),
(302, 'Product Disc', 3, 10, 10, 'Y', 'R', 0, 0, 3),
(302, 'Bill Disc', 4, 10, 10, 'Y', 'R', 0, 0, 4),
(302, 'Total Disc', 5, 10, 10, 'Y', 'R', 0, 0, 5);

-- 303: Shelf Stock List (Batch wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(303, 'PCode', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(303, 'Product Name', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(303, 'Shelf', 3, 18, 18, 'Y', 'L', 0, 0, 3),
(303, 'Batch', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(303, 'Expiry Date', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(303, 'Stock', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(303, 'Status', 7, 9, 9, 'Y', 'L', 0, 0, 7);

-- 304: Shelf Stock List
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(304, 'PCode', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(304, 'Product Name', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(304, 'Shelf', 3, 18, 18, 'Y', 'L', 0, 0, 3),
(304, 'Stock', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(304, 'Near Expiry', 5, 9, 9, 'Y', 'R', 0, 0, 5);

-- 305: Counter Sales Day-wise Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(305, 'Date', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(305, 'Depot', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(305, 'Amount', 3, 10, 10, 'Y', 'R', 0, 0, 3);

-- 306: Counter Sales Bill Register
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(306, 'VNo.', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(306, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(306, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(306, 'Amount', 4, 10, 10, 'Y', 'R', 0, 0, 4);

-- 308: Stock List of all Product
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(308, 'SlNo', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(308, 'PCode', 2, 6, 6, 'Y', 'L', 0, 0, 2),
(308, 'Product Name', 3, 18, 18, 'Y', 'L', 0, 0, 3),
(308, 'Group', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(308, 'Stock', 5, 6, 6, 'Y', 'R', 0, 0, 5),
(308, 'Near Expiry', 6, 7, 7, 'Y', 'R', 0, 0, 6);

-- 309: Delivery Note Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(309, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(309, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(309, 'Depot', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(309, 'Party', 4, 6, 6, 'Y', 'L', 0, 0, 4),
(309, 'Qty', 5, 7, 7, 'Y', 'R', 0, 0, 5),
(309, 'Net Amount', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(309, 'Discount', 7, 7, 7, 'Y', 'R', 0, 0, 7),
(309, 'Bill Amount', 8, 7, 7, 'Y', 'R', 0, 0, 8),
(309, 'Remarks', 9, 11, 11, 'Y', 'L', 0, 0, 9),
(309, 'Ref No', 10, 6, 6, 'Y', 'L', 0, 0, 10);

-- 310: Sales Register (Voucher-wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(310, 'VNo', 1, 7, 7, 'Y', 'R', 0, 0, 1),
(310, 'Date', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(310, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(310, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(310, 'Customer', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(310, 'DueDays', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(310, 'Sales A/c', 7, 5, 5, 'Y', 'L', 0, 0, 7),
(310, 'Discount', 8, 6, 6, 'Y', 'R', 0, 0, 8),
(310, 'Adj Amt', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(310, 'BillTotal', 10, 5, 5, 'Y', 'R', 0, 0, 10),
(310, 'Remarks', 11, 9, 9, 'Y', 'L', 0, 0, 11),
(310, 'RefNo', 12, 9, 9, 'Y', 'L', 0, 0, 12);

-- 311: Day-wise Purchase Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(311, 'Date', 1, 8, 8, 'Y', 'L', 0, 0, 1),
(311, 'Depot', 2, 12, 12, 'Y', 'L', 0, 0, 2),
(311, 'NetTotal', 3, 9, 9, 'Y', 'R', 0, 0, 3),
(311, 'Discount', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(311, 'Billwise Discount', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(311, 'Total Tax', 6, 9, 9, 'Y', 'R', 1, -1, 6),
(311, 'AdjAmount', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(311, 'Round Off', 8, 9, 9, 'Y', 'R', 1, -1, 8),
(311, 'GrandAmount', 9, 9, 9, 'Y', 'R', 0, 0, 9);

-- 312: Product-wise Sales Register
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(312, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(312, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(312, 'Depot', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(312, 'Party', 4, 7, 7, 'Y', 'L', 0, 0, 4),
(312, 'DueDays', 5, 5, 5, 'Y', 'R', 0, 0, 5),
(312, 'Batch', 6, 6, 6, 'Y', 'L', 0, 0, 6),
(312, 'Rate', 7, 7, 7, 'Y', 'R', 0, 0, 7),
(312, 'Quantity', 8, 6, 6, 'Y', 'R', 0, 0, 8),
(312, 'Free', 9, 6, 6, 'Y', 'R', 0, 0, 9),
(312, 'Discount', 10, 6, 6, 'Y', 'R', 0, 0, 10),
(312, 'Amount', 11, 6, 6, 'Y', 'R', 0, 0, 11),
(312, 'RefNo', 12, 6, 6, 'Y', 'R', 0, 0, 12);

-- 313: Sales Register (Voucher-wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(313, 'VNo', 1, 7, 7, 'Y', 'R', 0, 0, 1),
(313, 'Date', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(313, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(313, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(313, 'DueDays', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(313, 'Sales A/c', 6, 5, 5, 'Y', 'L', 0, 0, 6),
(313, 'Discount', 7, 6, 6, 'Y', 'R', 0, 0, 7),
(313, 'Adj Amt', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(313, 'BillTotal', 9, 5, 5, 'Y', 'R', 0, 0, 9),
(313, 'Remarks', 10, 9, 9, 'Y', 'L', 0, 0, 10),
(313, 'RefNo', 11, 9, 9, 'Y', 'L', 0, 0, 11);

-- 314: Purchase Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(314, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(314, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(314, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(314, 'Creditor', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(314, 'Debtor', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(314, 'Supplier', 6, 9, 9, 'Y', 'L', 0, 0, 6),
(314, 'Gross Amt', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(314, 'Prod Disc.', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(314, 'Net Amt', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(314, 'Bill Disc.', 10, 9, 9, 'Y', 'R', 0, 0, 10),
(314, 'Adjust Amt', 11, 9, 9, 'Y', 'R', 0, 0, 11),
(314, 'Round Off', 12, 9, 9, 'Y', 'R', 1, -1, 12),
(314, 'Bill Amt', 13, 9, 9, 'Y', 'R', 0, 0, 13);

-- 315: Purchase Register Detail
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(315, 'VNo', 1, 7, 7, 'Y', 'R', 0, 0, 1),
(315, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(315, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(315, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(315, 'Account', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(315, 'Supplier', 6, 9, 9, 'Y', 'L', 0, 0, 6),
(315, 'Gross Amount', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(315, 'Adjust Amount', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(315, 'Bill Discount', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(315, 'BillTotal', 10, 9, 9, 'Y', 'R', 0, 0, 10);

-- 316: Sales Register with Tax (Party-wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(316, 'VNo', 1, 7, 7, 'Y', 'R', 0, 0, 1),
(316, 'Date', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(316, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(316, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(316, 'Due days', 5, 9, 9, 'Y', 'R', 0, -1, 5),
(316, 'Sales A/c', 6, 5, 5, 'Y', 'L', 0, 0, 6),
(316, 'Cash Discount', 7, 6, 6, 'Y', 'R', 0, 0, 7),
(316, 'Adj Amt', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(316, 'Add Discount', 9, 5, 5, 'Y', 'R', 0, 0, 9),
(316, 'BillTotal', 10, 9, 9, 'Y', 'R', 0, 0, 10),
(316, 'Remarks', 11, 9, 9, 'Y', 'L', 0, 0, 11),
(316, 'RefNo', 12, 9, 9, 'Y', 'R', 0, 0, 12);

-- 317: User-wise Sales Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(317, 'VNo', 1, 5, 5, 'Y', 'R', 0, 0, 1),
(317, 'Date', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(317, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(317, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(317, 'Sales Account', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(317, 'Tax1', 6, 6, 6, 'Y', 'R', 0, -1, 6),
(317, 'Tax2', 7, 6, 6, 'Y', 'R', 0, -1, 7),
(317, 'Tax3', 8, 6, 6, 'Y', 'R', 0, -1, 8),
(317, 'VAT', 9, 6, 6, 'Y', 'R', 1, -1, 9),
(317, 'Cess', 10, 10, 10, 'Y', 'R', 0, 0, 10),
(317, 'Discount', 11, 5, 5, 'Y', 'R', 0, 0, 11),
(317, 'Adj Amt', 12, 9, 9, 'Y', 'R', 0, 0, 12),
(317, 'BillTotal', 13, 6, 6, 'Y', 'R', 0, 0, 13),
(317, 'Remarks', 14, 9, 9, 'Y', 'R', 0, 0, 14);

-- 318: Product Group Stock List (Batch wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(318, 'Sl No', 1, 10, 10, 'Y', 'L', 0, 0, 1),
(318, 'Product Name', 2, 10, 10, 'Y', 'L', 0, 0, 2),
(318, 'Batch Code', 3, 10, 10, 'Y', 'L', 0, 0, 3),
(318, 'Expiry Date', 4, 10, 10, 'Y', 'L', 0, 0, 4),
(318, 'Stock', 5, 10, 10, 'Y', 'L', 0, 0, 5),
(318, 'Status', 6, 10, 10, 'Y', 'L', 0, 0, 6);

-- 319: Bill-wise Purchase Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(319, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(319, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(319, 'MRNo', 3, 6, 6, 'Y', 'L', 0, 0, 3),
(319, 'Depot', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(319, 'Pur Account', 5, 14, 9, 'Y', 'L', 0, 0, 5),
(319, 'Party', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(319, 'DueDays', 7, 5, 5, 'Y', 'R', 0, 0, 7),
(319, 'GrossAmt', 8, 7, 7, 'Y', 'R', 0, 0, 8),
(319, 'Discount', 9, 7, 7, 'Y', 'R', 0, 0, 9),
(319, 'Tax', 10, 7, 7, 'Y', 'R', 0, 0, 10),
(319, 'Vat', 11, 9, 9, 'Y', 'R', 1, -1, 11),
(319, 'Cess', 12, 6, 6, 'Y', 'R', 0, 0, 12),
(319, 'Adj Amount', 13, 9, 9, 'Y', 'R', 0, 0, 13),
(319, 'Bill Total', 14, 9, 9, 'Y', 'R', 0, 0, 14),
(319, 'Round Off', 15, 7, 7, 'Y', 'R', 1, -1, 15),
(319, 'Remark', 16, 12, 12, 'Y', 'L', 0, 0, 16),
(319, 'Refno', 17, 5, 5, 'Y', 'L', 0, 0, 17),
(319, 'Party`s Voucher No:', 18, 10, 10, 'Y', 'L', 1, -1, 18);

-- 320: Product-wise Purchase Register
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(320, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(320, 'Date', 2, 11, 11, 'Y', 'L', 0, 0, 2),
(320, 'Depot', 3, 6, 6, 'Y', 'L', 0, 0, 3),
(320, 'Batch', 4, 6, 6, 'Y', 'L', 0, 0, 4),
(320, 'Rate', 5, 6, 6, 'Y', 'R', 0, 0, 5),
(320, 'Quantity', 6, 6, 6, 'Y', 'R', 0, 0, 6),
(320, 'Free', 7, 6, 6, 'Y', 'R', 0, 0, 7),
(320, 'Discount', 8, 6, 6, 'Y', 'R', 0, 0, 8),
(320, 'Amount', 9, 6, 6, 'Y', 'R', 0, 0, 9),
(320, 'RefNo', 10, 5, 5, 'Y', 'R', 0, 0, 10);

-- 321: Depot Stock List (Batch wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(321, 'Product Name', 1, 21, 21, 'Y', 'L', 0, 0, 1),
(321, 'Batch Code', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(321, 'Expiry Date', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(321, 'Stock', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(321, 'Status', 5, 9, 9, 'Y', 'L', 0, 0, 5);

-- 322: User-wise Purchase Summary
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(322, 'VNo', 1, 3, 3, 'Y', 'L', 0, 0, 1),
(322, 'Date', 2, 8, 8, 'Y', 'L', 0, 0, 2),
(322, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(322, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(322, 'Purchase Account', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(322, 'Amount', 6, 6, 6, 'Y', 'R', 0, 0, 6),
(322, 'Add Discount', 7, 6, 6, 'Y', 'R', 0, 0, 7),
(322, 'Adj Amt', 8, 6, 6, 'Y', 'R', 0, 0, 8),
(322, 'BillTot', 9, 7, 7, 'Y', 'R', 0, 0, 9),
(322, 'Remarks', 10, 12, 12, 'Y', 'L', 0, 0, 10);

-- 323: User-wise Purchase Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(323, 'VNo', 1, 5, 5, 'Y', 'R', 0, 0, 1),
(323, 'Date', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(323, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(323, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(323, 'Account', 5, 14, 9, 'Y', 'R', 0, 0, 5),
(323, 'Tax1', 6, 6, 6, 'Y', 'R', 0, -1, 6),
(323, 'Tax2', 7, 6, 6, 'Y', 'R', 0, -1, 7),
(323, 'Tax3', 8, 6, 6, 'Y', 'R', 0, -1, 8),
(323, 'VAT', 9, 6, 6, 'Y', 'R', 1, -1, 9),
(323, 'Cess', 10, 10, 10, 'Y', 'R', 0, 0, 10),
(323, 'Discount', 11, 5, 5, 'Y', 'R', 0, 0, 11),
(323, 'Adj Amt', 12, 9, 9, 'Y', 'R', 0, 0, 12),
(323, 'BillTotal', 13, 6, 6, 'Y', 'R', 0, 0, 13),
(323, 'Remarks', 14, 6, 6, 'Y', 'R', 0, 0, 14);

-- 324: User-wise Product Purchases
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(324, 'VNo', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(324, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(324, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(324, 'Batch', 4, 7, 7, 'Y', 'L', 0, 0, 4),
(324, 'Rate', 5, 10, 10, 'Y', 'R', 0, 0, 5),
(324, 'Discount', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(324, 'Quantity', 7, 6, 6, 'Y', 'R', 0, 0, 7),
(324, 'Free', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(324, 'Amount', 9, 6, 6, 'Y', 'R', 0, 0, 9);

-- 325: Purchase Estimation Summary with Tax
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(325, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(325, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(325, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(325, 'Debtor', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(325, 'Creditor', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(325, 'Supplier', 6, 9, 9, 'Y', 'L', 0, 0, 6),
(325, 'Qty', 7, 9, 9, 'Y', 'L', 0, 0, 7),
(325, 'Gross Amt', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(325, 'Prod Disc.', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(325, 'Tax1', 10, 9, 9, 'Y', 'R', 0, -1, 10),
(325, 'Tax2', 11, 6, 6, 'Y', 'R', 0, -1, 11),
(325, 'Tax3', 12, 6, 6, 'Y', 'R', 0, -1, 12),
(325, 'VAT', 13, 6, 6, 'Y', 'R', 1, -1, 13),
(325, 'Cess', 14, 10, 10, 'Y', 'R', 0, 0, 14),
(325, 'Net Amt', 15, 9, 9, 'Y', 'R', 0, 0, 15),
(325, 'Add Disc.', 16, 9, 9, 'Y', 'R', 0, 0, 16),
(325, 'Round off', 17, 9, 9, 'Y', 'R', 1, -1, 17),
(325, 'Bill Amt', 18, 9, 9, 'Y', 'R', 0, 0, 18);

-- 326: Post Dated Cheques
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(326, 'VNo', 1, 6, 6, 'Y', 'R', 0, 0, 1),
(326, 'Account', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(326, 'Amount', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(326, 'V Type', 4, 8, 8, 'Y', 'L', 0, 0, 4),
(326, 'T VNo', 5, 8, 8, 'Y', 'L', 0, 0, 5),
(326, 'Chq No', 6, 8, 8, 'Y', 'L', 0, 0, 6),
(326, 'Chq Date', 7, 7, 7, 'Y', 'R', 0, 0, 7),
(326, 'Clear Date', 8, 7, 7, 'Y', 'L', 0, 0, 8),
(326, 'Narration', 9, 7, 7, 'Y', 'L', 0, 0, 9),
(326, 'Remark', 10, 7, 7, 'Y', 'L', 0, 0, 10);

-- 327: Post Dated Cheques (with Status)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(327, 'VNo', 1, 6, 6, 'Y', 'R', 0, 0, 1),
(327, 'Account', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(327, 'Amount', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(327, 'V Type', 4, 8, 8, 'Y', 'L', 0, 0, 4),
(327, 'T VNo', 5, 8, 8, 'Y', 'L', 0, 0, 5),
(327, 'Chq No', 6, 8, 8, 'Y', 'L', 0, 0, 6),
(327, 'Chq Date', 7, 7, 7, 'Y', 'L', 0, 0, 7),
(327, 'Clear', 8, 7, 7, 'Y', 'R', 0, 0, 8),
(327, 'Clear Date', 9, 7, 7, 'Y', 'L', 0, 0, 9),
(327, 'Narration', 10, 7, 7, 'Y', 'L', 0, 0, 10),
(327, 'Remark', 11, 7, 7, 'Y', 'L', 0, 0, 11);

-- 328: Delivery Note Detail
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(328, 'VNo', 1, 7, 7, 'Y', 'R', 0, 0, 1),
(328, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(328, 'Depot', 3, 12, 12, 'Y', 'L', 0, 0, 3),
(328, 'Party', 4, 7, 7, 'Y', 'L', 0, 0, 4),
(328, 'Remarks', 5, 7, 7, 'Y', 'L', 0, 0, 5),
(328, 'Ref No', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(328, 'TotalAmt', 7, 7, 7, 'Y', 'R', 0, 0, 7),
(328, 'Discount', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(328, 'BillAmount', 9, 9, 9, 'Y', 'R', 0, 0, 9);

-- 329: Manufacturer-wise Sales Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(329, 'VNo', 1, 5, 5, 'Y', 'L', 0, 0, 1),
(329, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(329, 'Type', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(329, 'Net', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(329, 'Discount', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(329, 'Tax', 6, 9, 9, 'Y', 'R', 0, 0, 6),
(329, 'Total', 7, 9, 9, 'Y', 'R', 0, 0, 7);

-- 330: Salesman-wise Sales Detail
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(330, 'VNo', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(330, 'Salesman', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(330, 'Depot', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(330, 'Party', 4, 5, 5, 'Y', 'L', 0, 0, 4),
(330, 'Quantity', 5, 6, 6, 'Y', 'R', 0, 0, 5),
(330, 'Free', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(330, 'Discount', 7, 6, 6, 'Y', 'R', 0, 0, 7),
(330, 'Amount', 8, 6, 6, 'Y', 'R', 0, 0, 8);

-- 331: User-wise Product Sales
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(331, 'VNo', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(331, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(331, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(331, 'Batch', 4, 7, 7, 'Y', 'L', 0, 0, 4),
(331, 'Rate', 5, 10, 10, 'Y', 'R', 0, 0, 5),
(331, 'Discount', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(331, 'Quantity', 7, 7, 7, 'Y', 'R', 0, 0, 7),
(331, 'Free', 8, 6, 6, 'Y', 'R', 0, 0, 8),
(331, 'Amount', 9, 9, 9, 'Y', 'R', 0, 0, 9);

-- 332: Shelf wise Location Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(332, 'Product Code', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(332, 'Product Name', 2, 15, 15, 'Y', 'L', 0, 0, 2),
(332, 'Group Name', 3, 15, 15, 'Y', 'L', 0, 0, 3),
(332, 'Usage', 4, 15, 15, 'Y', 'L', 0, 0, 4);

-- 333: Credit Card Sales (Single Party)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(333, 'Date', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(333, 'Invoice No', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(333, 'Card Type', 3, 12, 12, 'Y', 'L', 0, 0, 3),
(333, 'Card Number', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(333, 'Amount', 5, 9, 9, 'Y', 'R', 0, 0, 5);

-- 334: Damage Detail
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(334, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(334, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(334, 'Depot', 3, 9, 9, 'Y', 'R', 0, 0, 3),
(334, 'Qty', 4, 9, 9, 'Y', 'R', 0, 0, 4),
(334, 'CF', 5, 9, 9, 'Y', 'R', 0, 0, 5),
(334, 'Amount', 6, 9, 9, 'Y', 'L', 0, 0, 6),
(334, 'Remarks', 7, 9, 9, 'Y', 'R', 0, 0, 7);

-- 400: Opening Balances
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(400, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(400, 'Date', 2, 6, 6, 'Y', 'L', 0, 0, 2),
(400, 'Ledger Name', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(400, 'Debit', 4, 8, 8, 'Y', 'R', 0, 0, 4),
(400, 'Credit', 5, 8, 8, 'Y', 'R', 0, 0, 5),
(400, 'Narration', 6, 10, 10, 'Y', 'L', 0, 0, 6);

-- 401: Product Master Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(401, 'PCode', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(401, 'Product Name', 2, 15, 15, 'Y', 'L', 0, 0, 2),
(401, 'Batch Code', 3, 6, 6, 'Y', 'L', 0, 0, 3),
(401, 'Expiry Date', 4, 7, 7, 'Y', 'L', 0, 0, 4),
(401, 'P. Rate', 5, 6, 6, 'Y', 'R', 0, 0, 5),
(401, 'S. Rate', 6, 6, 6, 'Y', 'R', 0, 0, 6),
(401, 'Existing', 7, 6, 6, 'Y', 'L', 0, 0, 7),
(401, 'Banned', 8, 6, 6, 'Y', 'L', 0, 0, 8);

-- 402: Party Wise Sales Report (Detail)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(402, 'VNo', 1, 10, 10, 'Y', 'R', 0, 0, 1),
(402, 'Date', 2, 8, 8, 'Y', 'R', 0, 0, 2),
(402, 'Depot', 3, 10, 10, 'Y', 'R', 0, 0, 3),
(402, 'Party', 4, 10, 10, 'Y', 'R', 0, 0, 4),
(402, 'Customer', 5, 10, 10, 'Y', 'R', 0, 0, 5),
(402, 'Sales A/c', 6, 10, 10, 'Y', 'R', 0, 0, 6),
(402, 'Cash Discount', 7, 8, 8, 'Y', 'R', 0, 0, 7),
(402, 'Total tax', 8, 10, 10, 'Y', 'R', 0, 0, 8),
(402, 'Vat For Free', 9, 10, 10, 'Y', 'R', 0, 0, 9),
(402, 'Adj Amt', 10, 10, 10, 'Y', 'R', 0, 0, 10),
(402, 'Bill Total', 11, 10, 10, 'Y', 'R', 0, 0, 11),
(402, 'Round Off', 12, 10, 10, 'Y', 'R', 0, 0, 12),
(402, 'Ref No', 13, 10, 10, 'Y', 'R', 0, 0, 13);

-- 403: Balance Sheet (Vertical)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(403, 'Liabilities', 1, 18, 18, 'Y', 'L', 0, 0, 1),
(403, 'Amount', 2, 10, 10, 'Y', 'R', 0, 0, 2),
(403, 'Assets', 3, 18, 18, 'Y', 'L', 0, 0, 3),
(403, 'Amount', 4, 10, 10, 'Y', 'R', 0, 0, 4);

-- 404: Negative Stock Details
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(404, 'Prod Code', 1, 10, 10, 'Y', 'L', 0, 0, 1),
(404, 'Prod Name', 2, 21, 21, 'Y', 'L', 0, 0, 2),
(404, 'Negative Qty', 3, 8, 8, 'Y', 'R', 0, 0, 3);

-- 405: Stock Re-Order / Over Flow Details
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(405, 'Prod Code', 1, 10, 10, 'Y', 'L', 0, 0, 1),
(405, 'Prod Name', 2, 21, 21, 'Y', 'L', 0, 0, 2),
(405, 'Qty', 3, 6, 6, 'Y', 'R', 0, 0, 3),
(405, 'Min Qty', 4, 7, 7, 'Y', 'R', 0, 0, 4),
(405, 'Stock Diff', 5, 12, 12, 'Y', 'R', 0, 0, 5);

-- 406: Manufacturer Stock List (all Manufacturers)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(406, 'SlNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(406, 'Product Code', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(406, 'Product Name', 3, 18, 18, 'Y', 'L', 0, 0, 3),
(406, 'Stock', 4, 7, 7, 'Y', 'R', 0, 0, 4),
(406, 'Near Expiry', 5, 7, 7, 'Y', 'R', 0, 0, 5);

-- 407: Cess Added Tax Report
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(407, '', 1, 9, 9, 'Y', 'L', 0, 0, 1),
(407, 'TAXable Amt', 2, 7, 7, 'Y', 'R', 0, 0, 2),
(407, 'On Amount', 3, 7, 7, 'Y', 'R', 0, 0, 3),
(407, 'Cess Amt', 4, 7, 7, 'Y', 'R', 0, 0, 4),
(407, 'Total', 5, 7, 7, 'Y', 'R', 0, 0, 5);

-- 408: Sales Return Report (Patient Summary)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(408, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(408, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(408, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(408, 'Party', 4, 12, 12, 'Y', 'L', 0, 0, 4),
(408, 'Patient', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(408, 'Sales Account', 6, 5, 5, 'Y', 'L', 0, 0, 6),
(408, 'Cash Discount', 7, 12, 12, 'Y', 'R', 0, 0, 7),
(408, 'Adj Amt', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(408, 'BillTot', 9, 12, 12, 'Y', 'R', 0, 0, 9),
(408, 'Remarks', 10, 4, 4, 'Y', 'L', 0, 0, 10),
(408, 'RefNo', 11, 6, 6, 'Y', 'L', 0, 0, 11);

-- 409: Sales Register Detail
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(409, 'VNo', 1, 7, 7, 'Y', 'R', 0, 0, 1),
(409, 'Date', 2, 9, 9, 'Y', 'L', 0, 0, 2),
(409, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(409, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(409, 'Account', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(409, 'Gross Amount', 6, 9, 9, 'Y', 'L', 0, 0, 6),
(409, 'AdjustAmount', 7, 9, 9, 'Y', 'R', 0, 0, 7),
(409, 'Bill Discount', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(409, 'BillTotal', 9, 9, 9, 'Y', 'R', 0, 0, 9);

-- 410: Debtors Billwise Ageing
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(410, 'Sl No', 1, 3, 3, 'Y', 'R', 0, 0, 1),
(410, 'PartyName', 2, 12, 12, 'Y', 'L', 0, 0, 2),
(410, 'Doc.No', 3, 6, 6, 'Y', 'L', 0, 0, 3),
(410, 'Total', 4, 7, 7, 'Y', 'R', 0, 0, 4),
(410, 'Doc.Date', 5, 7, 7, 'Y', 'L', 0, 0, 5),
(410, 'Days', 6, 5, 5, 'Y', 'R', 0, 0, 6),
(410, 'Period1', 7, 7, 7, 'Y', 'R', 0, 0, 7),
(410, 'Period2', 8, 7, 7, 'Y', 'R', 0, 0, 8),
(410, 'Period3', 9, 7, 7, 'Y', 'R', 0, 0, 9),
(410, 'Period4', 10, 7, 7, 'Y', 'R', 0, 0, 10),
(410, 'Period5', 11, 7, 7, 'Y', 'R', 0, 0, 11);

-- 411: Sales Register with Tax (Voucher-wise)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(411, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(411, 'Date', 2, 12, 12, 'Y', 'L', 0, 0, 2),
(411, 'Depot', 3, 9, 9, 'Y', 'L', 0, 0, 3),
(411, 'Party', 4, 9, 9, 'Y', 'L', 0, 0, 4),
(411, 'DueDays', 5, 9, 9, 'Y', 'L', 0, 0, 5),
(411, 'Sales A/c', 6, 5, 5, 'Y', 'L', 0, 0, 6),
(411, 'Add Discount', 7, 6, 6, 'Y', 'L', 0, 0, 7),
(411, 'Adj Amt', 8, 9, 9, 'Y', 'R', 0, 0, 8),
(411, '', 9, 9, 9, 'Y', 'R', 0, 0, 9),
(411, 'BillTotal', 10, 5, 5, 'Y', 'R', 0, 0, 10),
(411, 'Remarks', 11, 9, 9, 'Y', 'R', 0, 0, 11),
(411, 'RefNo', 12, 9, 9, 'Y', 'R', 0, 0, 12);

-- 412: Day Book Summary (by Ledger)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(412, 'Date', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(412, 'Particulars', 2, 25, 25, 'Y', 'L', 0, 0, 2),
(412, 'Dr. Amt', 3, 6, 6, 'Y', 'R', 0, 0, 3),
(412, 'Cr. Amt', 4, 6, 6, 'Y', 'R', 0, 0, 4);

-- 413: Product-wise Sales Return Register
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(413, 'VNo', 1, 7, 7, 'Y', 'L', 0, 0, 1),
(413, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(413, 'Depot', 3, 7, 7, 'Y', 'L', 0, 0, 3),
(413, 'Party', 4, 7, 7, 'Y', 'L', 0, 0, 4),
(413, 'Batch', 5, 6, 6, 'Y', 'L', 0, 0, 5),
(413, 'Rate', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(413, 'Quantity', 7, 6, 6, 'Y', 'R', 0, 0, 7),
(413, 'Free', 8, 6, 6, 'Y', 'R', 0, 0, 8),
(413, 'Discount', 9, 6, 6, 'Y', 'R', 0, 0, 9),
(413, 'Amount', 10, 6, 6, 'Y', 'R', 0, 0, 10),
(413, 'RefNo', 11, 6, 6, 'Y', 'R', 0, 0, 11);

-- 414: Summary of Working / Insurance Company
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(414, 'Vno', 1, 6, 6, 'Y', 'L', 0, 0, 1),
(414, 'DiscountAmt', 2, 12, 12, 'Y', 'R', 0, 0, 2),
(414, 'NetAmt', 3, 12, 12, 'Y', 'R', 0, 0, 3),
(414, 'Company Contribution', 4, 12, 12, 'Y', 'R', 0, 0, 4),
(414, 'Patient Contribution', 5, 12, 12, 'Y', 'R', 0, 0, 5);

-- 415: Credit Card Sales (Single Card Type, Single Party)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(415, 'Date', 1, 12, 12, 'Y', 'L', 0, 0, 1),
(415, 'Invoice No', 2, 11, 11, 'Y', 'L', 0, 0, 2),
(415, 'Card Number', 3, 13, 13, 'Y', 'L', 0, 0, 3),
(415, 'Amount', 4, 13, 13, 'Y', 'R', 0, 0, 4);

-- 416: Stock Transfer Register (Detail)
INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, fld_align, TaxFlag, TaxField, DispPos) VALUES
(416, 'VNo', 1, 5, 5, 'Y', 'L', 0, 0, 1),
(416, 'Date', 2, 7, 7, 'Y', 'L', 0, 0, 2),
(416, 'Depot', 3, 12, 12, 'Y', 'L', 0, 0, 3),
(416, 'To Depot', 4, 7, 7, 'Y', 'L', 0, 0, 4),
(416, 'Remarks', 5, 7, 7, 'Y', 'L', 0, 0, 5),
(416, '', 6, 7, 7, 'Y', 'R', 0, 0, 6),
(416, 'Bill Amount', 7, 7, 7, 'Y', 'R', 0, 0, 7);
