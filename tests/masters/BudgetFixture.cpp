#include "BudgetFixture.h"

#include "core/state/ProgramState.h"

void ChartDbTest::SetUp() {
    MastersDbTest::SetUp();
    gDecimalPlaces = 2;
    emptyTables({"BudgetDet", "BudgetMaster", "AccountLedger", "AccountHead"});
    conn().execute(QStringLiteral(
        "INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) VALUES "
        "(1, 'Assets', 0, 1), (2, 'Liabilities', 0, 1), (20, 'Bank', 1, 1), (9, 'Sundry Debtors', 1, 1), "
        "(24, 'Sundry Creditors', 2, 1), (36, 'Expenses', 0, 1), (100, 'Zeta Clients', 9, 0), "
        "(101, 'Alpha Clients', 9, 0), (102, 'Hidden Built', 100, 1), (103, 'Orphan', 999, 0)"));
    conn().execute(QStringLiteral(
        "INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Address, City, PhoneNo) VALUES "
        "('D1', 'Dhanya Stores', 9, '4 Canal Rd', 'Kochi', '0484 1'), "
        "('D2', 'Bala Medicals', 100, '', 'Thrissur', ''), "
        "('O''B1', 'O''Brien & Sons', 102, '', '', ''), "
        "('E1', 'Rent', 36, '', '', ''), ('E2', 'Power', 36, '', '', ''), ('E3', 'Wages', 36, '', '', ''), "
        "('C1', 'Cipla Depot', 24, '', '', ''), ('B1', 'State Bank', 20, '', '', ''), "
        "('X1', 'Lost Ledger', 999, '', '', '')"));
}

void ChartDbTest::addBudget(int code, const QString& name, const QDate& from, const QDate& to) {
    conn().execute(
        QStringLiteral("INSERT INTO BudgetMaster (BCode, BName, StDate, EdDate) VALUES (?, ?, ?, ?)"),
        {code, name, from.isValid() ? QVariant(from) : QVariant(QMetaType(QMetaType::QDate)),
         to.isValid() ? QVariant(to) : QVariant(QMetaType(QMetaType::QDate))});
}
