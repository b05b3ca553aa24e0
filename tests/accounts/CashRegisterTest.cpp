#include "BooksFixture.h"

#include "accounts/BooksWindows.h"
#include "accounts/CashRegister.h"
#include "accounts/frmRptCash.h"
#include "core/controls/NumericText.h"
#include "core/hooks/ShellHooks.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class CashRegisterTest : public BooksFixture {
protected:
    void SetUp() override {
        BooksFixture::SetUp();
        conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode = 'B2'"));
        conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) "
                                      "VALUES ('B2', 'City Bank', 59, 0, 0)"));
        conn().execute(QStringLiteral("DELETE FROM PDCheques"));
        conn().execute(QStringLiteral("INSERT INTO PDCheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) VALUES "
                                      "(1, 4, '2009-04-08', 'BP', 'BK'), (2, 5, '2009-04-10', 'BP', 'B2')"));
        const QVariant none;
        line("2009-04-06", "CP", 2, 1, "S1", 500, none, "Paid");
        line("2009-04-06", "CP", 2, 2, "CA", none, 500, "Paid");
        line("2009-04-06", "CP", 10, 1, "C1", 120, none, "Paid");
        line("2009-04-06", "CP", 10, 2, "CA", none, 120, "Paid");
        line("2009-04-07", "CP", 3, 1, "S1", 900, none, "Paid");
        line("2009-04-07", "CP", 3, 2, "CA", none, 900, "Paid");
        line("2009-04-10", "BP", 5, 1, "C1", 40, none, "City Bank");
        line("2009-04-10", "BP", 5, 2, "B2", none, 40, "Ravi Medicals");
    }
    static QStringList texts(const QList<BookRow>& rows) {
        QStringList out;
        for (const BookRow& r : rows) out << r.text;
        return out;
    }
    void press(QPushButton* b) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        pump();
    }
    frmRptCash* openRegister(bool cash) {
        auto* w = new frmRptCash;
        w->setProperty("typeFrm", cash);
        w->setWindowTitle(cash ? QStringLiteral("Cash Report") : QStringLiteral("Bank Report"));
        return open(w, cash ? 47 : 48);
    }
};

// Payment registers list debit lines, receipt registers credit lines; vouchers
// by their label as text (10 before 2); party, amount range and bank narrow the lines.
TEST_F(CashRegisterTest, RowsOfEachRegister) {
    using CashRegister::Criteria;
    using CashRegister::Kind;
    const QDate from = d(2009, 4, 1), to = d(2009, 4, 30);
    struct Case {
        const char* what;
        Kind kind;
        Criteria c;
        QStringList rows;
    };
    const QList<Case> cases{
        {"cash payments", {true, false}, {from, to, {}, {}, {}, {}},
         {"CP - 10|06/Apr/2009|Ravi Medicals|Paid|120.00|0.00|", "CP - 2|06/Apr/2009|Zen Pharma|Paid|500.00|0.00|",
          "CP - 3|07/Apr/2009|Zen Pharma|Paid|900.00|0.00|", "|||Total|1520.00|"}},
        {"500 onwards", {true, false}, {from, to, {}, {}, Money(500), {}},
         {"CP - 2|06/Apr/2009|Zen Pharma|Paid|500.00|0.00|", "CP - 3|07/Apr/2009|Zen Pharma|Paid|900.00|0.00|",
          "|||Total|1400.00|"}},
        {"exactly 500", {true, false}, {from, to, {}, {}, Money(500), Money(500)},
         {"CP - 2|06/Apr/2009|Zen Pharma|Paid|500.00|0.00|", "|||Total|500.00|"}},
        {"one party", {true, false}, {from, to, QStringLiteral("C1"), {}, {}, {}},
         {"CP - 10|06/Apr/2009|Ravi Medicals|Paid|120.00|0.00|", "|||Total|120.00|"}},
        {"cash receipts: credit lines, total under Credit", {true, true}, {from, to, {}, {}, {}, {}},
         {"CR - 3|05/Apr/2009|Ravi Medicals|Cash|0.00|300.00|part payment", "|||Total||300.00"}},
        {"one bank's cheque vouchers", {false, false}, {from, to, {}, QStringLiteral("BK"), {}, {}},
         {"BP - 4|08/Apr/2009|Zen Pharma|State Bank|250.00|0.00|cheque 12", "|||Total|250.00|"}},
        {"a bank without cheques of the kind", {false, true}, {from, to, {}, QStringLiteral("BK"), {}, {}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(CashRegister::rows(conn(), c.kind, c.c)), c.rows) << c.what;

    EXPECT_EQ(CashRegister::rangeText(Money(500), std::nullopt), QStringLiteral(" (Amount Range - 500.00 onwards)"));
    EXPECT_EQ(CashRegister::rangeText(Money(100), Money(500)), QStringLiteral(" (Amount Range - 100.00 - 500.00 )"));
    EXPECT_EQ((Kind{true, false}).beforeDates(), QStringLiteral(" between "));
    EXPECT_EQ((Kind{false, false}).beforeDates(), QStringLiteral("  between "));
    EXPECT_EQ((Kind{false, true}).reportId(), 40);
    EXPECT_EQ((Kind{true, true}).reportId(), 39);
}

TEST_F(CashRegisterTest, WindowsOfBothRegistersCheckAndShow) {
    registerBooksWindows();
    EXPECT_TRUE(ShellHooks::isMultiInstanceWindow(QStringLiteral("frmRptCash")));
    frmRptCash* cash = openRegister(true);
    frmRptCash* bank = openRegister(false);
    EXPECT_FALSE(cash->chkBankWise->isVisible()) << "the cash register has no bank row";
    EXPECT_EQ(cash->optCash[0]->text(), QStringLiteral("Cash Payment"));
    EXPECT_EQ(bank->optCash[1]->text(), QStringLiteral("Bank Receipt"));
    EXPECT_EQ(bank->bcBank->ListCount(), 2) << "banks and group 59";
    EXPECT_FALSE(bank->bcParty->isEnabled());

    cash->dtpPeriodFrom->setValue(d(2009, 4, 1));
    cash->dtpPeriodTo->setValue(d(2009, 4, 30));
    QTest::mouseClick(cash->chkRange, Qt::LeftButton, {}, QPoint(6, cash->chkRange->height() / 2));
    ASSERT_TRUE(cash->txtFrom->isEnabled());
    cash->txtFrom->setText(QStringLiteral("900"));
    cash->txtTo->setText(QStringLiteral("500"));
    press(cash->cmdShow);
    EXPECT_EQ(messages, QStringList{"From amount cannot be greater than To amount"});
    cash->txtFrom->setText(QStringLiteral("500"));
    cash->txtTo->setText(QString());
    cash->chkPartywise->setChecked(true);
    messages.clear();
    press(cash->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select party"});
    cash->bcParty->setText(QStringLiteral("Zen Pharma"));
    messages.clear();
    press(cash->cmdShow);
    ASSERT_EQ(reportWindows(), 1) << messages.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(FrmReport::current().DetCnt(), 3);

    bank->chkBankWise->setChecked(true);
    messages.clear();
    press(bank->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select Bank"});
    EXPECT_EQ(titles.last(), QStringLiteral("Bank Report"));
    bank->bcBank->setText(QStringLiteral("City Bank"));
    bank->dtpPeriodFrom->setValue(d(2009, 4, 11));
    bank->dtpPeriodTo->setValue(d(2009, 4, 10));
    messages.clear();
    press(bank->cmdShow);
    EXPECT_EQ(messages, QStringList{"From date should be less than to date."});
    bank->dtpPeriodFrom->setValue(d(2009, 4, 10));
    messages.clear();
    press(bank->cmdShow);
    EXPECT_EQ(reportWindows(), 2) << messages.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(FrmReport::current().DetCnt(), 2);
}
