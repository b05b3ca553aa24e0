#pragma once

#include "MastersFixture.h"

#include "core/numbers/Money.h"

#include <QDate>

// A small chart of accounts for the budget and account list suites:
//
//   1 Assets (built in)            2 Liabilities (built in)
//   +- 20 Bank (built in)          +- 24 Sundry Creditors (built in)
//   +- 9 Sundry Debtors (built in) 36 Expenses (built in, a root)
//      +- 100 Zeta Clients (user)
//      |  +- 102 Hidden Built (built in)
//      +- 101 Alpha Clients (user)
//   103 Orphan (user, under a head that does not exist)
//
// Ledgers: D1 "Dhanya Stores" (9), D2 "Bala Medicals" (100), "O'B1" "O'Brien
// & Sons" (102), E1..E3 "Rent", "Power", "Wages" (36), C1 "Cipla Depot" (24),
// B1 "State Bank" (20), X1 "Lost Ledger" (under head 999, which does not exist).
class ChartDbTest : public MastersDbTest {
protected:
    void SetUp() override;
    static void addBudget(int code, const QString& name, const QDate& from = {}, const QDate& to = {});
    static QDate d(int month, int day) { return QDate(2026, month, day); }
    static Money m(const char* text) { return Money::fromText(QString::fromLatin1(text)); }
};
