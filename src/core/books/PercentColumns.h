#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The per cents the company's tables keep that its windows hold from 0 to
// 100: a tax slab's rate (the slab window) and the insurance company's
// discount and contribution, its own (the insurance window) and those a line
// was priced at (the older sales forms' saves). A purchase line takes its
// discount per cent from the product's discount slab, so a slab past 100 would
// price the line below nothing, and one below 0 would add to it. (A line's
// Discper is no such column everywhere: a counter-sales line keeps its "Disc"
// cell there, an amount where the product has no discount slab.)
//
// A row that comes in from outside the windows (an export imported or merged
// into the company, the older text import) is held to the same bounds
// (BillBounds::discountPercent): a per cent outside them refuses the whole
// file, naming the table, the column and the figure, before anything is
// written. A restore of the company's own backup brings back what it stored
// and is not checked here.
class PercentColumns {
public:
    // The per cent columns among `columns` (a row's, in its order) of `table`;
    // names in any letter case.
    PercentColumns(const QString& table, const QStringList& columns);
    bool isEmpty() const { return columns_.isEmpty(); }

    // What refuses a row: a per cent column whose value (`valueAt(i)`, the
    // text of the row's i-th value) is outside 0 to 100 ("the tax slab rate
    // (slabdet.Rate) 150.000 is more than 100 per cent"), or nothing. An empty
    // value, or one that is no number, is left to the column's own type.
    std::optional<QString> refusal(const std::function<QString(int)>& valueAt) const;

private:
    struct Column {
        int index;
        QString name; // as the row names it
        QString what; // as the refusal names it
    };
    QString table_;
    QList<Column> columns_;
};
