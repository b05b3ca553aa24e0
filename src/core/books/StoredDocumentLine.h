#pragma once

#include "core/numbers/Money.h"
#include "core/stock/ChargedTaxes.h"

#include <QString>

class Recordset;

// What every recalled document line reads alike from its transactiondetail
// row (db/schema/transactiondetail.sql says what each column holds): its
// place, product and batch (with the product's name), packing, quantities,
// rate, discount, MRP, tax, amount, the amounts of taxes 1 and 3 and every
// tax figure it was charged. A store's own line derives from it and reads the
// rest of its columns itself.
//
// The rule every recall keeps: a line shows every figure from its stored
// columns, never again from the batch, the product or the dated slabs, so
// what changed in the masters since changes nothing a recalled document
// shows, prints or stores when saved again unchanged. Only a line the user
// edits is priced again.
// - Lines saved before the percent columns existed have them null: their
//   recall takes the percents from the master but still shows the stored
//   amounts.
// - Opening-stock lines written earlier kept their percents in `tax` and
//   `ast`: the upgrade moves them on every run (a moved line has `tax1per`
//   set), and the opening-stock recall reads `tax`/`ast` as percents only
//   where `tax1per`/`tax3per` are null.
// - A line priced with an insurance company's terms keeps the shares it was
//   priced at (`CompContribPer`, `CompDiscPer`); its recall works the
//   company's discount and contribution from them (a line saved without
//   them takes today's table).
//
// How the windows keep it:
// - A line's stored tax figures are read once, as ChargedTaxes
//   (core/stock/ChargedTaxes.h), which also holds the line's cf and the batch
//   rates it was saved beside (`SalesRate`, `SalesRate2`, `PTR`): the print's
//   "Sales Rate1/2" and the details' PTS of a recalled line are those.
// - The purchase and sales recalls read the rest through `read` below; the
//   purchase recall and a new purchase document's source read their header
//   through one `readHead` and their add/less lines through one
//   `readAdjustments` (in SlNo order). The opening-stock recall reads through
//   the stock vouchers' `openStoredMaster`, `readStoredMaster` and
//   `openStoredItemLines` (its depot the default one where the row names none).
// - The sales and purchase windows remember the recalled lines as their grid
//   showed them (core/ui/RecalledLines.h); a row whose figure cells still read
//   so is that line unchanged, and the window answers
//   `ChargedLines::chargedTaxes` (core/hooks/ChargedLines.h) for it. The save
//   stores such a row as it was (`SalesDocument::Line::recalled` keeps its MRP,
//   cf and batch rates, so a re-save takes back and moves the same base units;
//   `PurchaseDocLine::charged` its taxes).
//
// - The details window (`frmGetdetails`, Get Details and the voucher print)
//   shows such a row from its stored figures (`LineTaxDetails::charged`), and
//   the print takes a line's rates from the details cells. Get Details of a
//   saved voucher by its number (`frmGetdetails::LoadRecord`,
//   `SavedVoucherLines`) captions each line with the percents it keeps, the
//   slabs valid on the voucher's date only for a line saved before they were
//   kept.
// - An older form keeps a recalled row's stored batch rates in its hidden kept
//   cell (`OlderSalesWindow::keptBatchRates`) and hands them on as the line's
//   `recalled` while the row stands as stored; its PTR cell shows the PTR of
//   the line's unit (one unit's for single units of a pack batch), a recalled
//   line's as stored (the batch's for a line saved without one).
// - A return the sales window draws from an invoice (`LoadViaEstimation`, its
//   number in `txtEstNo`) takes the invoice's lines as recalled lines, so each
//   credits what the invoice charged until an entry of it changes; an invoice
//   drawn from an estimation is priced afresh.
//
// - The point of sale is a ChargedLines for every row (its lines always hold
//   their figures) and names its own grid columns (`ChargedLines::lineColumns`),
//   so its details window and print read its lines, not the sales window's.
// - The point of sale and the counter-sales post show a recalled bill's or
//   voucher's lines as stored and price nothing again (a counter-sales row
//   still as recalled is not priced when Edit and Post pass over it); their
//   saves write the percents too (a counter-sales line's `vat` is its VAT
//   percent, as on every line; lines posted before kept the VAT amount there
//   and have null percents).
struct StoredDocumentLine {
    int slNo = 0;
    QString productCode, productName, batchCode, packing;
    Quantity qty, freeQty;
    Money rate, discount, mrp, tax, amount;
    Money tax1, tax3;  // tax and ast: the amounts of taxes 1 and 3
    ChargedTaxes charged;

    // Reads the current row of `d`, which selected SlNo, PCode, pName,
    // BatchCode, Packing, Qty, FreeQty, Rate, mrp, grsamt and
    // ChargedTaxes::columns (Discamt, taxamt, tax and ast among them).
    void read(const Recordset& d);
};
