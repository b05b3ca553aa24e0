#include "MastersFixture.h"

#include "core/numbers/Money.h"
#include "core/state/ProgramState.h"
#include "support/BooksCheck.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QCoreApplication>

void MastersDbTest::SetUp() {
    ProgramCompanyDbTest::SetUp();
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    gEscPressed = false;
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages << r.text;
        titles << r.title;
        icons << r.icon;
        if (answers.empty()) return r.buttons == MsgBox::YesNo ? int(MsgBox::Yes) : int(MsgBox::Ok);
        const int a = answers.front();
        answers.pop_front();
        return a;
    });
}

void MastersDbTest::TearDown() {
    for (const QPointer<QWidget>& w : windows_)
        if (w) {
            w->close();
            delete w.data();
        }
    windows_.clear();
    MsgBox::setHandler({});
    gEscPressed = false;
    ProgramCompanyDbTest::TearDown();
}

void MastersDbTest::loginWithoutRights() {
    gUserId = QStringLiteral("clerk");
    gEmpId = QStringLiteral("E7");
}

void MastersDbTest::emptyTables(std::initializer_list<const char*> tables) {
    for (const char* table : tables) conn().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
}

int MastersDbTest::count(const QString& sql, const QVariantList& params) { return value(sql, params).toInt(); }

QVariant MastersDbTest::value(const QString& sql, const QVariantList& params) { return conn().scalar(sql, params); }

void MastersDbTest::standJournalEntry(const QString& ledger, const QString& amount, int vno) {
    const Money m = Money::fromText(amount);
    const QVariant debit = m.isNegative() ? QVariant() : QVariant(m.toSql());
    const QVariant credit = m.isNegative() ? QVariant((-m).toSql()) : QVariant();
    conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt, "
                                  "CrAmt) VALUES ('2026-05-01', 1, 'JE', ?, ?, '[Journal Entry]', ?, ?), "
                                  "('2026-05-01', 2, 'JE', ?, 'CA', '[Journal Entry]', ?, ?)"),
                   {vno, ledger, debit, credit, vno, credit, debit});
    BooksCheck::standRunningBalances(conn());
}

void MastersDbTest::pump() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}
