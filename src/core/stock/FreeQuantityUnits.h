#pragma once

#include <QString>

class Connection;

// Every document line keeps its free quantity (TransactionDetail.FreeQty) in
// base units. Lines written before that by the counter-sales post and by the
// older sales forms and the older purchase return kept it in the line's unit; a
// company, or an export, whose settings lack the row kMark still holds such
// lines:
// - every counter-sales ("CS") line;
// - an older sales form's line (the line keeps a rate type, RateID, or its
//   master the company figures, CompContribution: the sales window writes
//   neither) of an estimation ("PS"), and of an invoice or return ("SI",
//   "SR") that keeps no tax percents (tax1per null: saved before the older
//   invoice and return stored base units and their percents);
// - an older purchase return's line ("PR" whose master keeps no party invoice
//   number, RegNo null, which the purchase window always writes) that keeps
//   no tax percents.
// Every other line already kept base units (the sales and purchase windows,
// the point of sale, the stock vouchers; a delivery note keeps none). A new
// company has the mark. The upgrade converts such lines x cf and writes the
// mark in one transaction (killed before its commit, neither stands; a
// company with the mark is left alone), and an export merged from such a
// company is converted on the way in.
namespace FreeQuantityUnits {

// The ParamList row that says the lines are in base units (its value "1").
inline const QString kMark = QStringLiteral("FreeQtyInBaseUnits");

// True when the settings table holds the mark.
bool marked(Connection& conn, const QString& paramTable = QStringLiteral("ParamList"));

// Multiplies by cf the free quantity of the lines listed above, over the
// master and detail tables named; returns the lines changed. The caller says
// whether the lines need it (marked) and makes it happen once.
int toBaseUnits(Connection& conn, const QString& masterTable = QStringLiteral("TransactionMaster"),
                const QString& detailTable = QStringLiteral("TransactionDetail"));

}  // namespace FreeQuantityUnits
