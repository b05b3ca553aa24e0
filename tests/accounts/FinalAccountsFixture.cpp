#include "support/SettledWindows.h"
#include "FinalAccountsFixture.h"
#include "support/BooksCheck.h"

#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "reports/FrmReport.h"

#include <QApplication>
#include <QCoreApplication>

void FinalAccountsDbTest::SetUpTestSuite() {
    ProgramCompanyDbTest::SetUpTestSuite();
    Connection& c = conn();
    const struct {
        const char* code;
        const char* name;
        int head;
    } ledgers[] = {{"T1", "Cash Box", 11},    {"T2", "Capital A/c", 17}, {"T3", "Asha Medicals", 9},
                   {"T4", "Beta Pharma", 62}, {"T5", "Cipla Ltd", 24},   {"T6", "Sales A/c", 31},
                   {"T7", "Purchase A/c", 38}, {"T8", "Rent A/c", 51}, {"T9", "Interest A/c", 35}};
    for (const auto& l : ledgers)
        c.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES (?, ?, ?)"),
                  {QString::fromLatin1(l.code), QString::fromLatin1(l.name), l.head});
    c.execute(QStringLiteral("DELETE FROM GeneralLedger"));
    c.execute(QStringLiteral("DELETE FROM TransactionMaster"));
    c.execute(QStringLiteral("DELETE FROM TransactionDetail"));
    c.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate) VALUES "
                             "(1, 'SI', 1, '2026-04-05'), (2, 'PI', 1, '2026-04-06'), (3, 'SI', 2, '2026-04-10'), "
                             "(4, 'PP', 1, '2026-04-08'), (5, 'PS', 1, '2026-04-08')"));
    c.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) SELECT Code, 1, 'P1', "
                             "'B1', 1 FROM TransactionMaster"));
    // Bills with only the figures the final accounts read.
    BooksCheck::standDocumentsByHand(c);
    line(d(4, 1), "JE", 1, "T1", "1000", "");
    line(d(4, 1), "JE", 1, "T2", "", "1000");
    line(d(4, 1), "JE", 4, "OPSTK", "400", "");
    line(d(4, 1), "JE", 4, "T2", "", "400");
    line(d(4, 5), "SI", 1, "T3", "500.50", "");
    line(d(4, 5), "SI", 1, "T6", "", "500.50");
    line(d(4, 6), "PI", 1, "T7", "300", "");
    line(d(4, 6), "PI", 1, "T5", "", "300");
    line(d(4, 7), "JE", 2, "T8", "120.25", "");
    line(d(4, 7), "JE", 2, "T1", "", "120.25");
    line(d(4, 8), "PS", 1, "T3", "999", "");
    line(d(4, 8), "PS", 1, "T6", "", "999");
    line(d(4, 8), "PP", 1, "T7", "77", "");
    line(d(4, 8), "PP", 1, "T5", "", "77");
    line(d(4, 10), "SI", 2, "T4", "200", "");
    line(d(4, 10), "SI", 2, "T6", "", "200");
    line(d(4, 12), "JE", 5, "T1", "30", "");
    line(d(4, 12), "JE", 5, "T9", "", "30");
    line(d(4, 20), "JE", 3, "T1", "50", "");
    line(d(4, 20), "JE", 3, "T2", "", "50");
}

void FinalAccountsDbTest::line(const QDate& date, const char* type, int vno, const char* led, const char* dr,
                          const char* cr) {
    const auto amount = [](const char* a) { return *a ? QVariant(QString::fromLatin1(a)) : QVariant(); };
    conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) "
                                  "VALUES (?, 1, ?, ?, ?, ?, ?)"),
                   {date, QString::fromLatin1(type), vno, QString::fromLatin1(led), amount(dr), amount(cr)});
    BooksCheck::standRunningBalances(conn());
}

void FinalAccountsDbTest::bill(int code, const char* type, int vno, const QDate& date, const char* dr, const char* cr,
                               const char* amount, bool cancelled) {
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, "
                                  "Amt, Cancelled) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {code, QString::fromLatin1(type), vno, date, QString::fromLatin1(dr), QString::fromLatin1(cr),
                    QString::fromLatin1(amount), cancelled ? 1 : 0});
    conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) VALUES (?, 1, 'P1', "
                                  "'B1', 1)"),
                   {code});
    BooksCheck::standDocumentsByHand(conn());
    if (cancelled) return;
    line(date, type, vno, dr, amount, "");
    line(date, type, vno, cr, "", amount);
}

void FinalAccountsDbTest::removeVoucher(const char* type, int vno) {
    conn().execute(QStringLiteral("DELETE FROM GeneralLedger WHERE VType = ? AND VNo = ?"),
                   {QString::fromLatin1(type), vno});
    BooksCheck::standRunningBalances(conn());
}

void FinalAccountsDbTest::SetUp() {
    ProgramCompanyDbTest::SetUp();
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    gDecimalPlaces = 2;
    gPeriodFrom = d(4, 1);
    gPeriodTo = QDate(2027, 3, 31);
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages << r.text;
        titles << r.title;
        return int(MsgBox::Ok);
    });
}

void FinalAccountsDbTest::TearDown() {
    deleteTopLevels([](QWidget* w) { return qobject_cast<FrmReport*>(w) != nullptr; });
    for (const QPointer<QWidget>& w : windows_)
        if (w) {
            w->close();
            delete w.data();
        }
    windows_.clear();
    MsgBox::setHandler({});
    ProgramCompanyDbTest::TearDown();
}

void FinalAccountsDbTest::loginWithoutRights() {
    gUserId = QStringLiteral("clerk");
    gEmpId = QStringLiteral("E7");
}

void FinalAccountsDbTest::pump() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}
