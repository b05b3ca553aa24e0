// The trading windows that show a stored document in a foreign currency, each
// with its currency list read as it opened: a document whose currency another
// desk listed after that shows its currency at its own rate, which is what
// the window's save takes (before, the list lacked it: no currency, and saved
// again the document lost its currency and rate).

#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/hooks/RightsHook.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "purchase/frmNewPurchaseInvoice.h"
#include "purchase/frmPurchaseReturn.h"
#include "sales/frmDeliveryNote.h"
#include "stock/frmMR.h"
#include "support/BooksCheck.h"
#include "support/Restore.h"
#include "support/SettledWindows.h"
#include "support/TestDatabase.h"
#include "support/TestDollar.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class RecalledCurrencyWindowsTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        for (const char* t : {"TransactionMaster", "TransactionDetail", "Inventory", "GeneralLedger", "ProductBatch",
                              "Product"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        conn().execute(QStringLiteral("UPDATE AccountLedger SET Balance = 0"));
        conn().execute(QStringLiteral("REPLACE INTO ParamList (ParamName, ParamType, ParamValue) VALUES "
                                      "('DepotIssue', 4, 'TTD'), ('PurchaseReturn', 4, 'PR'), ('Cash', 4, 'CA')"));
        conn().execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('P1', 'Paracetamol', "
                                      "'G1', 0)"));
        conn().execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, purrate, salesrate, MRP, "
                                      "cf, Packing, Stock, status) VALUES ('P1', 'B1', '2099-06-30', 10, 12.5, 15, 1, "
                                      "'Single', 0, 1)"));
        LoadCompanySettings(conn());
        gBlnDayClosing = false;
        gBlnEditLock = false;
        gPeriodFrom = QDate::currentDate().addYears(-1);
        gPeriodTo = QDate::currentDate().addYears(1);
        gDefaultDepot = 1;
        gDecimalPlaces = 2;
        useTestDollar(conn());
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.text;
            return int(MsgBox::Ok);
        });
    }
    void TearDown() override {
        w.reset();
        settleWindows();
        MsgBox::setHandler(previous_);
        ProgramCompanyDbTest::TearDown();
    }

    // A document of `type` number 1 in dollars at 4, of one line of 100,
    // stood as another desk saved it, with its postings.
    void standDocument(const char* type, const char* debit, const char* credit) {
        conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, "
                                      "LedCodeCr, Amt, dcode, ExRate, CurrencyCode) VALUES (1, ?, 1, CURDATE(), ?, ?, "
                                      "100, 1, 4, 'USX')"),
                       {QString::fromLatin1(type), QString::fromLatin1(debit), QString::fromLatin1(credit)});
        conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty, Rate, cf, "
                                      "Packing) VALUES (1, 1, 'P1', 'B1', 10, 10, 1, 'Single')"));
        BooksCheck::standDocumentsByHand(conn());
        BooksCheck::standPostings(conn());
    }

    std::unique_ptr<QWidget> w;
    QStringList messages;
    Restore<QString, bool, bool, bool, QDate, QDate, qint16, qint16> keep_{
        gLocalCurrency, gBlnMultiCurrency, gBlnDayClosing, gBlnEditLock, gPeriodFrom, gPeriodTo, gDefaultDepot,
        gDecimalPlaces};

private:
    MsgBox::Handler previous_;
};

}  // namespace

TEST_F(RecalledCurrencyWindowsTest, ARecalledDocumentKeepsACurrencyListedAfterTheWindowOpened) {
    struct Case {
        const char* window;
        const char* type;
        const char* debit;
        const char* credit;
        std::function<QWidget*()> make;
        const char* numberBox;
    };
    const Case cases[] = {
        {"delivery note", "DN", "CA", "TTD", [] { return new frmDeliveryNote; }, "txtBillNo"},
        {"purchase return", "PR", "CA", "PR", [] { return new frmPurchaseReturn; }, "TxtVNo"},
        {"purchase invoice", "PI", "PA", "CA", [] { return new frmNewPurchaseInvoice; }, "TxtVNo"},
        {"material receipt", "MR", "CA", "PA", [] { return new frmMR; }, "txtBillNo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        conn().execute(QStringLiteral("DELETE FROM TransactionMaster"));
        conn().execute(QStringLiteral("DELETE FROM TransactionDetail"));
        conn().execute(QStringLiteral("DELETE FROM GeneralLedger"));
        conn().execute(QStringLiteral("UPDATE AccountLedger SET Balance = 0"));
        standDocument(c.type, c.debit, c.credit);
        conn().execute(QStringLiteral("DELETE FROM CurCodes WHERE Code = 'USX'"));
        w.reset(c.make());
        RightsHook::actUnder(w.get(), 500);
        w->resize(1300, 720);
        w->show();
        QApplication::setActiveWindow(w.get());
        auto* currency = w->findChild<CurrencyCvtr*>(QStringLiteral("CurrencyCvtr"));
        ASSERT_NE(currency, nullptr);
        ASSERT_EQ(currency->ItemTextIndex(QStringLiteral("USX")), -1);
        // Another desk lists the currency now.
        conn().execute(QStringLiteral("INSERT INTO CurCodes (Code, Description) VALUES ('USX', 'Test Dollar')"));
        QWidget* box = w->findChild<QWidget*>(QString::fromLatin1(c.numberBox));
        ASSERT_NE(box, nullptr);
        QLineEdit* edit = qobject_cast<QLineEdit*>(box);
        if (!edit) edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("1"));
        QTest::keyClick(edit, Qt::Key_Return);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(currency->ListIndex() >= 0 ? currency->ItemText(currency->ListIndex()) : QString(),
                  QStringLiteral("USX"));
        EXPECT_EQ(currency->conversionRate().toString(2), QStringLiteral("4.00"));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('/')).toStdString();
        messages.clear();
        w.reset();
        settleWindows();
    }
}
