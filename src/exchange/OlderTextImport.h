#pragma once

#include "core/db/Outcome.h"

#include <QString>

#include <functional>

class Connection;

// The reader of the older text export (".imt", OlderTextFormat.h) into the
// open company, as one transaction.
//
// The whole file is read and checked first: a section label must be one the
// writer puts at that place (or "PRODUCTSLAB" or "SLABS" in the master part)
// and name a table of the company, a row must come after a label and hold no
// more values than the table has columns, a section marker may not end the
// file, and every detail row of a block must belong to a master row of it
// (same old code). Any fault is reported and nothing runs. Then `confirm` is
// asked, before any transaction begins.
//
// On yes, in one transaction:
//  - the master part's whole table of ledger lines ("generalledger", the
//    exporting company's every line) is checked and passed over;
//  - master rows replace the stored rows of the same primary key (of the same
//    unique key for the stock movements; identical rows for a table without
//    either); "PRODUCTSLAB" and "SLABS" empty their table before their first
//    row; the period's movements ("INVENTORY") replace the row of their day,
//    product, batch and depot;
//  - the company's own vouchers stay as they stand: each voucher of the file
//    keeps its number where the company holds no voucher of its type and
//    number, else takes the next after both the company's largest and the
//    file's (every row of it alike: its master row, cheque record and ledger
//    lines, and a line settling it as a bill, TVType/TVNo); it takes a new
//    document or cheque-record code, its details following it by their old
//    code; a trading block's ledger lines are taken for its vouchers only (the
//    writer's section holds the lines of the kind's every voucher of the
//    period's days, some of documents outside it); a ledger or bank kind's
//    lines are its vouchers;
//
//  - after each block the kind's counter is set to the largest number it now
//    holds ("0" for none);
//  - at the end every ledger's running balance becomes the sum of its lines
//    (the lines of typesOutsideBalances(), the older estimations', left out),
//    and the running stock of every product the file touched, and of its
//    batches, is set from their movements.
// Values are bound, converted by their column's type as GiveSqlParam does.
// Any failure rolls everything back. The look-up lists are reloaded after the
// commit.
namespace OlderTextImport {

// Done when imported; cancelled (nothing to tell) when not confirmed; else the
// failure with its message, title and icon.
Outcome run(Connection& conn, const QString& path, const std::function<bool()>& confirm);

}  // namespace OlderTextImport
