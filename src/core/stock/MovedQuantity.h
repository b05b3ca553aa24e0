#pragma once

#include <QString>

// The base units a stored document line moved, as the save of its kind moves
// them (the columns of TransactionDetail as below):
// - excess, shortage and damage ("EX", "SH", "DG"): the quantity as stored
//   (base units);
// - opening stock, material receipts, internal receipts and issues and stock
//   transfers ("OS", "MR", "IR", "II", "ST"): the quantity x cf, free goods
//   moving none;
// - every other kind (purchases and their returns, sales invoices and returns,
//   counter sales, delivery notes): the quantity x cf and the free quantity,
//   which every line keeps in base units.
// Which documents moved stock at all (not cancelled, not made from a note or a
// receipt) is the reader's to say; the stock corrector and the transaction
// analysis both count a line's units here.
//
// Every trading document keeps its lines in `TransactionDetail`, whichever window wrote them, and each
// column means one thing for every writer and reader:
//
// - `Qty`, `Packing`, `cf`: the quantity in the line's unit, that unit's text, base units per unit
// - `FreeQty`: the free quantity in base units, whichever window wrote it; the line moved `Qty` x `cf`
//   + `FreeQty`, one rule for every save, take-back, stock check and report (`lineBaseQuantitySql`);
//   windows that take free goods in the line's unit (the older sales forms, the older purchase return,
//   the counter-sales post) store them x `cf` and show them / `cf`; the sales and purchase windows take
//   and show base units; the point of sale and the delivery note keep none
// - `Rate`, `SalesRate`, `mrp`: the rate charged, the batch's sales rate, the MRP of the line's unit
//   (one unit's for a "Single" line of a pack batch), each as the line showed it
// - `SalesRate2`, `PTR`: a sales line's batch's second sales rate and the PTR of its unit when saved
//   (null where none is kept), added by the upgrade
// - `Discper`, `Discamt`: the line's discount percent and amount
// - `tax`, `tax2`, `ast`: the amounts of taxes 1, 2 and 3 (the older windows' GST/CST is tax 1, their
//   AST tax 3, its amount also in `astamt`)
// - `tax1per`, `tax2per`, `tax3per`: the percents of taxes 1, 2 and 3 the line was charged at (an
//   opening-stock line, which charges none, keeps its batch's tax and AST percents here, its tax amounts
//   0)
// - `vat`, `vatamt`, `CESS`, `CESSAMT`: the VAT percent and amount, the cess percent and amount
// - `taxamt`: the line's whole tax: taxes 1 to 3, VAT, the VAT on free units and the cess (rows stored
//   with a whole tax of only some parts are told by them: `TaxDocuments::lineTaxesWithoutCessSql`,
//   `lineFreeVatSql`)
// - `grsamt`: the line's amount as shown
// - `CompContribPer`, `CompDiscPer`: the insurance company's contribution and discount percents of the
//   line's product group the line was priced at (the older invoice and estimation with a company chosen;
//   null otherwise), added by the upgrade
// - `InvDate`: the day the line's stock moved when not its document's (a line posted from a counter
//   bill: the bill's day; opening stock the product or batch master booked onto an invoice's row: that
//   row's day); null: the document's date
//
// A recall shows every figure of a line from these columns, never again from the batch, the product or the
// dated slabs: what changed in the masters since changes nothing a recalled document shows, prints or
// stores when saved again unchanged. Only a line the user edits is priced again. Lines saved before the
// percent columns existed have them null; their recall takes the percents from the master as before but
// still shows the stored amounts. Opening-stock lines written before kept their percents in `tax` and
// `ast`: the upgrade moves them on every run (a moved line has `tax1per` set), and the opening-stock
// recall reads `tax`/`ast` as percents only where `tax1per`/`tax3per` are null (a line an import wrote in
// the older way, before the company was opened again).
//
// How the windows keep to it: a line's stored tax figures are read once, as `ChargedTaxes`
// (`core/stock/ChargedTaxes.h`, with the select list it reads). The purchase and sales recalls read the
// rest that their lines share (place, product, batch, packing, quantities, rate, discount, MRP, tax,
// amount, the amounts of taxes 1 and 3) through `StoredDocumentLine::read` (`core/books`), each line
// struct deriving from it and reading its own columns after; the purchase recall and a new purchase
// document's source read their common header through one `readHead` (each its own party side) and their
// add/less lines through one `readAdjustments` (in SlNo order). The opening-stock recall reads its master
// row and lines through the stock vouchers' `openStoredMaster`, `readStoredMaster` and
// `openStoredItemLines` (its depot the default one where the row names none). The sales and purchase
// windows remember the recalled lines as their grid showed them (`core/ui/RecalledLines`); a row whose
// figure cells still read so is that line unchanged, and the window answers `ChargedLines::chargedTaxes`
// (`core/hooks/ChargedLines.h`) for it. The details window (`frmGetdetails`, Get Details and the voucher
// print) shows such a row from its stored figures (`LineTaxDetails::charged`), the print takes a line's
// rates from the details cells, and the save stores the row as it was (`SalesDocument::Line::recalled`
// keeps its MRP, cf and batch rates, so a re-save takes back and moves the same base units;
// `PurchaseDocLine::charged` its taxes). `ChargedTaxes` also holds the line's cf and the batch's rates it
// was saved beside (`SalesRate`, `SalesRate2`, `PTR`, which the sales window, the point of sale and the
// older sales forms store): the print's "Sales Rate1/2" and the details' PTS of a recalled line are those,
// whichever window saved or shows it. An older form keeps a recalled row's stored batch rates in its
// hidden kept cell beside its entries (`OlderSalesWindow::keptBatchRates`) and hands them on as the line's
// `recalled` while the row stands as stored; its PTR cell shows the PTR of the line's unit (one unit's for
// single units of a pack batch, as its MRP cell), a recalled line's as stored (the batch's for a line
// saved without one). A line priced with an insurance company's terms keeps the company's shares it was
// priced at (`CompContribPer`, `CompDiscPer`); its recall shows them and works the company's discount and
// contribution from them, not from today's table (a line saved without them takes the table's, as before).
// A return the sales window draws from an invoice (`LoadViaEstimation`, its number in `txtEstNo`) takes
// the invoice's lines as recalled lines, so each credits what the invoice charged until an entry of it
// changes; an invoice drawn from an estimation is priced afresh. The point of sale is a `ChargedLines` for
// every row (its lines always hold their figures) and names its own grid columns
// (`ChargedLines::lineColumns`), so its details window and print read its lines, not the sales window's
// columns. Get Details of a saved voucher by its number (`frmGetdetails::LoadRecord`, `SavedVoucherLines`)
// captions each line with the percents it keeps, the slabs valid on the voucher's date only for a line
// saved before they were kept. The point of sale and the counter-sales post show a recalled bill's or
// voucher's lines as stored and price nothing again (a counter-sales row still as recalled is not priced
// when Edit and Post pass over it); their saves write the percents too (a counter-sales line's `vat` is
// its VAT percent, as on every line; lines posted before kept the VAT amount there and have null
// percents).
//
// Free quantities were not always so: the counter-sales post, the older sales forms and the older purchase
// return kept them in the line's unit. A company without the ParamList row "FreeQtyInBaseUnits" (a new
// company has it) still holds such lines; the upgrade converts them x `cf` and writes the row in one
// transaction (killed before its commit, neither stands; a company with the row is left alone), and an
// export merged from such a company is converted on the way in (`core/stock/FreeQuantityUnits` says which
// lines). The waiting counter bills (`countersales`) and the older forms' clipboard (`bufferdetails`) keep
// the line's unit, as those windows type it.
//
// The master's `CashDisc` is the older forms' cash discount on the whole bill, but the sales window's
// total of its lines' discounts (its bill discount is `AddDiscount`). The older forms write the company
// figures (`CompContribution`), the sales window leaves them null: `SalesSave::Stored::olderForm` tells
// them apart, and `billDiscount` is a document's discount on the whole bill whichever window saved it.
//
// A document keeps the columns and the posting plan of the window that saved it. The older invoice and
// estimation saving over a document the sales window saved (not `olderForm`) save it in the sales window's
// plan (`SalesSave::inSalesWindowPlan`, which the save applies itself): the same master and detail columns
// and the same ledger lines (`writeLines`) as the sales window's save, fed the figures the older form
// shows (its lines, their discounts as the total discount, what it takes off the lines' total as the
// additional discount, its rounding as the round-off, the gross as quantity x rate of every line); what
// the older form has no field for comes from the stored document (sales ledger, company, due days, free
// goods' VAT while every line stands as stored, estimation and note numbers), and a line standing as
// stored carries its dosage code and batch rates in the kept cell. So an unchanged re-save leaves every
// table as it was, and an edited one posts as the sales window would. That plan books every amount the
// lines charge (taxes 1 to 3 to "T1S" to "T3S", the VAT to "VS", and keeps them in the detail columns)
// whatever the company's tax labels and VAT slabs: the older forms charge their batch's percents whatever
// the labels, and the sales window charges none a label does not name, so the voucher balances either way.
// The older invoice shows such an invoice's bill discount beside its lines' discounts (its own rule
// empties the cash discount once lines carry discounts). The older return, which rounds nothing, has such
// a return's grand total rounded as the sales window rounds it (`SalesRounding`, when the company rounds),
// keeps its registration number while its box reads the same number, its RefNo, and puts an invoice it
// names where the sales window keeps it (`FVNo`). An older invoice with a sales return set off or an
// insurance company's contribution stays in its own plan, which the sales window's has no line for.
//
// The other way round, the sales window saving over an older form's document (`olderForm`) saves it in
// that form's plan (`SalesSave::inOlderPlan`, which the save applies itself): the older form's columns and
// ledger lines (`writeOlderInvoiceLines`, `writeEstimationLines`), fed the sales window's figures (its
// bill discount as the cash discount, the grand total before rounding, the net total rounded by
// `OlderInvoiceFigures::roundedNet` for an invoice and an estimation). What the sales window has no field
// for comes from the stored document: the return set off, the sales ledger, the company, a line standing
// as stored's rate type, batch rate, whole tax and company shares, and the company's discount and
// contribution while every line stands as stored. The sales window prices no company's share: an older
// form's document carrying a company's discount or contribution is refused there once a line is changed,
// added or removed (`SalesSave::insuredOlderDocumentText`, nothing written); it is edited in the older
// form. The sales window shows such a document's cash discount as its additional discount, beside its
// lines' discounts.
namespace MovedQuantity {

// The expression for documents of one type, over the line aliased `d`.
QString of(const QString& transType, const QString& d = QStringLiteral("d"));

// The expression for a line of any type: its master aliased `m`, the line `d`.
QString sql(const QString& m = QStringLiteral("m"), const QString& d = QStringLiteral("d"));

}  // namespace MovedQuantity
