#pragma once

#include "core/numbers/Money.h"

#include <QList>
#include <QString>

// One row of the add/less grid: the texts of its columns.
struct AdjustRow {
    QString marker;   // 0: "x" for a row the save does not post
    QString serial;   // 1
    QString addLess;  // 2: "Add" or "Less"
    QString account;  // 3: ledger name
    QString amount;   // 4
};

// The add/less rows of a sales document and their total.
class SalesAdjustments {
public:
    // Marks every row: "x" when the save does not post it (AddLessRows::posts:
    // no amount, which is a leading number of 0; no account; an Add/Less cell
    // that is neither "Add" nor "Less"; or the party's own ledger), empty otherwise.
    static void MarkAdjustRows(QList<AdjustRow>& rows, const QString& partyName);

    // Marks the rows, then totals the rows the save posts: the amounts of the
    // unmarked "Add" rows less those of the unmarked "Less" rows.
    static Money CalcAdjustments(QList<AdjustRow>& rows, const QString& partyName);
};
