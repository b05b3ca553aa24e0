#include "AccountsFixture.h"

#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"

#include <QCoreApplication>

void AccountsDbTest::SetUp() {
    ProgramCompanyDbTest::SetUp();
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    gEscPressed = false;
    gExceedBudget = 0;
    gDecimalPlaces = 2;
    gBlnDayClosing = false;
    gBlnMultiCurrency = false;
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages << r.text;
        if (answers.empty()) return r.buttons == MsgBox::YesNo ? int(MsgBox::Yes) : int(MsgBox::Ok);
        const int a = answers.front();
        answers.pop_front();
        return a;
    });
    Connection& c = conn();
    for (const char* t : {"GeneralLedger", "TransactionMaster", "TransactionDetail", "PDChequeDetail", "PDCheques",
                          "LedBalanceDet", "Payments"})
        c.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    c.execute(QStringLiteral("DROP TRIGGER IF EXISTS t_receipt_fails"));
    c.execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode IN ('P1', 'P2', 'B1')"));
    c.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES "
                             "('P1', 'Alpha Stores', 9, 0), ('P2', 'Beta Clinic', 9, 0), ('B1', 'City Bank', 10, 0)"));
    // No ledger line is left, so no running balance either.
    c.execute(QStringLiteral("UPDATE AccountLedger SET Balance = 0"));
    c.execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName IN ('CR', 'BR', 'CP', 'BP')"));
    restartRunningCodes(c);
}

void AccountsDbTest::TearDown() {
    for (const QPointer<QWidget>& w : windows_)
        if (w) {
            w->close();
            delete w.data();
        }
    windows_.clear();
    conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_receipt_fails"));
    MsgBox::setHandler({});
    gEscPressed = false;
    ProgramCompanyDbTest::TearDown();
}

void AccountsDbTest::loginWithoutRights() {
    gUserId = QStringLiteral("clerk");
    gEmpId = QStringLiteral("E7");
}

QVariant AccountsDbTest::value(const QString& sql, const QVariantList& params) { return conn().scalar(sql, params); }

int AccountsDbTest::count(const QString& sql, const QVariantList& params) { return value(sql, params).toInt(); }

Money AccountsDbTest::balanceOf(const QString& ledCode) {
    return Money::fromVariant(value(QStringLiteral("SELECT Balance FROM AccountLedger WHERE LedCode = ?"), {ledCode}));
}

QStringList AccountsDbTest::rows(const QString& sql, const QVariantList& params) {
    QStringList out;
    Recordset rs = conn().openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cols;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            cols << (v.isNull() ? QStringLiteral("-") : v.toString());
        }
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

void AccountsDbTest::pump() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}
