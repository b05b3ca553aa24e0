#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;

// The account balances report: per ledger the opening balance (opening
// journals "JP" up to the to-date), the movement in the period and the closing
// balance (every line up to the to-date), each debits less credits, the
// estimations ("PP", "PS") left out as every balance leaves them. One query
// per report for all its ledgers.
namespace AccountBalances {

enum class Variant { Ledger = 1, Group = 2, All = 3 };

struct Row {
    QString account;
    Money opening;
    Money movement;
    Money closing;
};

// The ledger variant: the one ledger of `ledCode` under the name `shownName`
// (zeros when no ledger has the code). Its movement leaves out "JP".
Row ledger(Connection& conn, const QString& ledCode, const QString& shownName, const QDate& from, const QDate& to);
// Every ledger of the head and the heads below it, by name.
QList<Row> group(Connection& conn, qint16 head, const QDate& from, const QDate& to);
// Every ledger of the company, by name.
QList<Row> all(Connection& conn, const QDate& from, const QDate& to);

// "1500.00Dr", "1500.00Cr" or "0.00".
QString signedCell(Money v);
// The five cells of a row; the group variant leaves the Debit cell of a credit
// movement empty.
QString rowText(const Row& row, Variant variant);
// The total row of the group and all variants.
QString totalText(const QList<Row>& rows);
inline const QString kRuleRow = QStringLiteral("|==========|===========|===========|============");

}  // namespace AccountBalances
