#include "support/SettledWindows.h"
#include "BooksFixture.h"
#include "support/BooksCheck.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "reports/FrmReport.h"

#include <QApplication>
#include <QCoreApplication>

// The book of vouchers (from 05/Apr/2009 on, the usual test period is
// 05/Apr/2009 to 30/Apr/2009):
//   01/Apr JP 1  C1 Dr 1000                          opening journal, before the period
//   02/Apr SI 5  C1 Dr 500 / SA Cr 450 / VS Cr 50     before the period
//   05/Apr SI 10 C1 Dr 210 / SA Cr 180 / VS Cr 20 / RO Cr 10 (an add line)
//   05/Apr SI 9  C1 Dr 100 / SA Cr 100
//   05/Apr CR 3  CA Dr 300 / C1 Cr 300
//   05/Apr JP 3  S1 Cr 700 / CF Dr 700                opening journal on the first day
//   06/Apr PS 1  C1 Dr 999 / SA Cr 999                estimation: in no book
//   07/Apr JE 2  C1 (no amounts) / CA (no amounts)
//   08/Apr BP 4  S1 Dr 250 / BK Cr 250
//   01/May SI 11 C1 Dr 40 / SA Cr 40                  after the period
void BooksFixture::SetUp() {
    ProgramCompanyDbTest::SetUp();
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    gPeriodFrom = QDate(2009, 4, 1);
    gPeriodTo = QDate(2010, 3, 31);
    gDecimalPlaces = 2;
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages << r.text;
        titles << r.title;
        return r.buttons == MsgBox::YesNo ? int(MsgBox::Yes) : int(MsgBox::Ok);
    });
    Connection& c = conn();
    c.execute(QStringLiteral("DELETE FROM GeneralLedger"));
    c.execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode IN ('C1', 'S1', 'BK')"));
    c.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
                             "('C1', 'Ravi Medicals', 9, 0, 0), ('S1', 'Zen Pharma', 24, 0, 0), "
                             "('BK', 'State Bank', 10, 0, 0)"));
    const QVariant none;
    line("2009-04-01", "JP", 1, 1, "C1", 1000, none, "Opening", "Opening Balance");
    line("2009-04-02", "SI", 5, 1, "C1", 500, none, "Sales");
    line("2009-04-02", "SI", 5, 2, "SA", none, 450, "Ravi Medicals");
    line("2009-04-02", "SI", 5, 3, "VS", none, 50, "Ravi Medicals");
    line("2009-04-05", "SI", 10, 1, "C1", 210, none, "Sales", "bill 10");
    line("2009-04-05", "SI", 10, 2, "SA", none, 180, "Ravi Medicals");
    line("2009-04-05", "SI", 10, 3, "VS", none, 20, "Ravi Medicals");
    line("2009-04-05", "SI", 10, 4, "RO", none, 10, "Ravi Medicals", QString(), 1);
    line("2009-04-05", "SI", 9, 1, "C1", 100, none, "Sales", "bill 9");
    line("2009-04-05", "SI", 9, 2, "SA", none, 100, "Ravi Medicals");
    line("2009-04-05", "CR", 3, 1, "CA", 300, none, "Ravi Medicals");
    line("2009-04-05", "CR", 3, 2, "C1", none, 300, "Cash", "part payment");
    line("2009-04-05", "JP", 3, 1, "S1", none, 700, "Opening", "Opening Balance");
    line("2009-04-05", "JP", 3, 2, "CF", 700, none, "Opening", "Opening Balance");
    line("2009-04-06", "PS", 1, 1, "C1", 999, none, "Estimate");
    line("2009-04-06", "PS", 1, 2, "SA", none, 999, "Estimate");
    line("2009-04-07", "JE", 2, 1, "C1", none, none, "Nothing", "no amount");
    line("2009-04-07", "JE", 2, 2, "CA", none, none, "Nothing", "no amount");
    line("2009-04-08", "BP", 4, 1, "S1", 250, none, "State Bank", "cheque 12");
    line("2009-04-08", "BP", 4, 2, "BK", none, 250, "Zen Pharma", "cheque 12");
    line("2009-05-01", "SI", 11, 1, "C1", 40, none, "Sales");
    line("2009-05-01", "SI", 11, 2, "SA", none, 40, "Ravi Medicals");
    // The bills above, a line each.
    c.execute(QStringLiteral("DELETE FROM TransactionMaster"));
    c.execute(QStringLiteral("DELETE FROM TransactionDetail"));
    c.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr) "
                             "SELECT ROW_NUMBER() OVER (ORDER BY VType, VNo), VType, VNo, MIN(VDate), 'C1', 'SA' "
                             "FROM GeneralLedger WHERE VType IN ('SI', 'PS') GROUP BY VType, VNo"));
    c.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) SELECT Code, 1, 'P1', "
                             "'B1', 1 FROM TransactionMaster"));
    // The books' bills: only the figures the account windows read.
    BooksCheck::standDocumentsByHand(c);
}

void BooksFixture::TearDown() {
    for (const QPointer<QWidget>& w : windows_)
        if (w) {
            w->close();
            delete w.data();
        }
    windows_.clear();
    deleteTopLevels([](QWidget* w) { return qobject_cast<FrmReport*>(w) != nullptr; });
    MsgBox::setHandler({});
    ProgramCompanyDbTest::TearDown();
}

void BooksFixture::line(const char* date, const char* type, int no, int slNo, const char* led, const QVariant& db,
                        const QVariant& cr, const QString& particulars, const QString& narration,
                        const QVariant& adjust) {
    conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt, "
                                  "CrAmt, Narration, TVType, TVNo, blnAdjust) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QDate::fromString(QString::fromLatin1(date), Qt::ISODate), slNo, QString::fromLatin1(type), no,
                    QString::fromLatin1(led), particulars.isNull() ? QVariant() : QVariant(particulars), db, cr,
                    narration.isNull() ? QVariant() : QVariant(narration), QString::fromLatin1(type), no, adjust});
    BooksCheck::standRunningBalances(conn());
}

void BooksFixture::bill(const char* type, int no, const char* date, const QVariant& gross, bool cancelled) {
    const QVariant code = conn().scalar(QStringLiteral("SELECT IFNULL(MAX(Code), 0) + 1 FROM TransactionMaster"));
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, "
                                  "Cancelled) VALUES (?, ?, ?, ?, 'C1', 'SA', ?)"),
                   {code, QString::fromLatin1(type), no, QDate::fromString(QString::fromLatin1(date), Qt::ISODate),
                    cancelled ? 1 : 0});
    conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty, grsamt) "
                                  "VALUES (?, 1, 'P1', 'B1', 1, ?)"),
                   {code, gross});
    BooksCheck::standDocumentsByHand(conn());
}

void BooksFixture::loginWithoutRights() {
    gUserId = QStringLiteral("clerk");
    gEmpId = QStringLiteral("E7");
}

int BooksFixture::reportWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<FrmReport*>(w)) ++n;
    return n;
}

void BooksFixture::pump() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}
