#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class Connection;

// The balances of the party ledgers of one account group and every group below
// it, as on a date: the rows of the debtor receivables and creditor payables
// reports. One query gives every ledger of the group with its sums; estimation
// lines ("PP", "PS") never count, every line up to the date does.
//
// `bench/taxregisters` times the VAT register summary and the CESS register detail against hand queries of
// the same figures (seven rounds each); `bench/accounts`'s `dues_bench` the pending dues against one hand
// query giving each bill's amount, add/less, round-off and listed receipts, and the debtor balances
// (`accounts/PartyBalances`, one grouped query) with the progress the debtors' window shows as it builds
// them: the viewer opens first and its loading label tells "Loading...(k of N records)" and the percent
// done (`PartyBalances::LoadingText`: after the first and the last ledger and at most every 100 ms
// between, `loadingLabelProgress` painting it), a failed read closing the viewer unshown. 13.
namespace PartyBalances {

enum class Side {
    Debtors,    // balance = debits - credits, unrounded
    Creditors,  // balance = credits - debits, rounded to the company's decimals
};

// The root head of each side's group list.
inline constexpr qint16 kDebtorsHead = 9;
inline constexpr qint16 kCreditorsHead = 24;

struct Row {
    QString ledCode;
    QString ledName;
    QString headName;  // the ledger's own group
    QString contact;
    QString address;
    Money balance;
};

struct Result {
    QList<Row> rows;   // ledgers with a balance other than zero, by name
    Money total;       // the sum of the rows' balances, with their signs
    int ledgerCount = 0;  // every ledger of the group, zero balances included
};

// The head and every head below it, at any depth, as (code, name) sorted by
// name. Errors reach the caller.
// With a second root, the heads of both trees in one list.
QList<QPair<qint16, QString>> groups(Connection& conn, qint16 root, qint16 secondRoot = -1);

// Told after each ledger of the group is worked: how many are done, of how many.
using Progress = std::function<void(int done, int of)>;

// The rows of the group `head` as on `asOn`. The creditor side rounds every
// balance to `decimals` places before the zero test, the row and the total.
// `progress`, when given, hears after every ledger, zero balances included.
// Errors reach the caller.
Result build(Connection& conn, Side side, qint16 head, const QDate& asOn, int decimals,
             const Progress& progress = {});

// The report viewer's loading text after `done` of `of` ledgers:
// "Loading...(3 of 40 records)", a line break (CR LF) and the whole part of
// done x 100 / of before "% Complete".
QString loadingText(int done, int of);

// A Progress that shows the loading text through `show` after the first
// ledger and the last, and between them at most once every `intervalMs`, so
// a group of many thousand ledgers is not slowed by painting each one.
class LoadingText {
public:
    explicit LoadingText(std::function<void(const QString&)> show, int intervalMs = 100);
    void operator()(int done, int of);

private:
    std::function<void(const QString&)> show_;
    int intervalMs_;
    QElapsedTimer shown_;
};

// The receivables and payables schedule: every ledger of the head's tree with a
// balance (debits - credits, the estimations left out) up to the date, by
// name, and the signed total.
Result schedule(Connection& conn, qint16 head, const QDate& asOn);
// "1500.00 Dr" for a debit, "1500.00 Cr" for a credit balance.
QString drCr(Money m);

// The report cells of a ledger row ("|" between cells): the debtor report puts
// the running number first; a balance below zero stands in parentheses.
QString rowText(Side side, int slNo, const Row& row);
// The total row: "Total" in the Address column, the amount in the Balance column.
QString totalText(Side side, Money total);

}  // namespace PartyBalances
