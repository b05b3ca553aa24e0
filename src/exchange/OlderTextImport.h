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
// asked, before any transaction begins; on yes, in one transaction:
//  - master rows replace the stored rows of the same primary key (of the same
//    unique key for the stock movements; identical rows for a table without
//    either); "PRODUCTSLAB" and "SLABS" empty their table before their first
//    row; the period's movements ("INVENTORY") replace the row of their day,
//    product, batch and depot;
//  - each voucher replaces the stored voucher of its number and type (with its
//    details, cheque lines and ledger lines) and takes a new document or
//    cheque-record code; its details follow it by their old code; the ledger
//    lines of each voucher number replace the stored ones the first time the
//    number comes in a block;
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
