#pragma once

#include "core/numbers/Money.h"

#include <QList>
#include <QString>

#include <optional>

// One printed line of a two-sided statement: debit particulars and amount on
// the left, credit particulars and amount on the right. Written to the report
// window as seven cells with "~" rule columns:
//   "~|" + one + "|" + debit amount + "|~|" + three + "|" + credit amount + "|~"
// An amount cell is empty when the amount is missing or 0, "(" + the figure
// with its minus sign + ")" when negative, else the figure (fnFormatNumber).
// A rule row prints its rule text in both amount cells.
struct TwoColumnRow {
    QString one;
    std::optional<Money> two;
    QString three;
    std::optional<Money> four;
    QString rule;  // non-empty: a rule row (36 "-" or 36 "=")
    bool bold = false;

    static QString hyphens() { return QString(36, QLatin1Char('-')); }
    static QString equals() { return QString(36, QLatin1Char('=')); }
    static TwoColumnRow ruleRow(const QString& rule) {
        TwoColumnRow r;
        r.rule = rule;
        return r;
    }
    static QString amountCell(const std::optional<Money>& amount);
    QString text() const;
};

// The working table of a two-sided statement: each side fills from the top.
//  - Trading form (stacked debits): a debit entry always appends a row; credit
//    entries are written down the rows from the first, appending past the last.
//  - Section form: an entry of either side goes into the first row whose cell
//    on that side is empty, a new row at the end when there is none.
class TwoColumnTable {
public:
    void addDebit(const QString& name, Money amount);  // trading form
    void addCredit(const QString& name, Money amount);
    void placeLeft(const QString& name, std::optional<Money> amount);  // section form
    void placeRight(const QString& name, std::optional<Money> amount);
    // Both sides continue below the given row counts.
    void setCounts(int debits, int credits) {
        debits_ = debits;
        credits_ = credits;
    }
    void append(const TwoColumnRow& row) { rows_.append(row); }

    int debitCount() const { return debits_; }
    int creditCount() const { return credits_; }
    QList<TwoColumnRow>& rows() { return rows_; }
    const QList<TwoColumnRow>& rows() const { return rows_; }

private:
    QList<TwoColumnRow> rows_;
    int debits_ = 0;
    int credits_ = 0;
};
