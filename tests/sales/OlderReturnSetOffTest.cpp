#include "OlderSalesFixture.h"

#include "sales/OlderReturnStore.h"
#include "sales/ReturnSetOff.h"

using namespace oldersales;

// A sales return set off against an older invoice: only a standing return of
// the invoice's own party, in one invoice at a time, checked as it is typed
// and again as the invoice is saved; while the invoice stands, the return is
// neither cancelled nor saved again under another party or amount. Returns
// and invoices go through their windows' Save and Cancel Bill; every case
// ends with the books check.
class OlderReturnSetOffTest : public OlderSalesTest {
protected:
    void standCompanyData() override {
        OlderSalesTest::standCompanyData();
        exec("DELETE FROM AccountLedger WHERE LedCode = 'D2'");
        exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, FLAG) VALUES "
             "('D2', 'Sunrise Medicals', 9, 0, 0)");
    }
    static QString balance(const char* led) {
        return text(QStringLiteral("SELECT COALESCE(Balance, 0) + 0e0 FROM AccountLedger WHERE LedCode = ?"),
                    {QString::fromLatin1(led)});
    }
    // A return through its window: `qty` units of P2 at 100 less `discPct` percent.
    void saveReturn(const char* party, const char* qty, const char* discPct) {
        Boxes boxes;
        open("frmSalesReturn");
        pick("bcPartyAcc", party);
        typeLine("P2", "Z1", qty, "0", discPct);
        click("CmdSave");
        EXPECT_EQ(boxes, QStringList()) << party;
    }
    // The invoice window with a new invoice to Ravi Stores of 5 units of P2
    // at 100 less 1.5% (492.50).
    void startInvoice() {
        open("frmSalesInvoice");
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "5", "0", "1.5");
    }
    // The number typed and Enter, which moves on as a Tab would: the box is left.
    void typeReturn(const char* number) {
        QWidget* box = child("txtRtnNo");
        typeInto(box, QString::fromLatin1(number));
        EXPECT_TRUE(QTest::qWaitFor([&] { return focused() && !box->isAncestorOf(focused()); }, 1000))
            << "the return box is left";
    }
    QString setOffShown() const {
        return child<NumericText>("txtRtnNo")->Text() + QLatin1Char('|') + label("lblRtnAmt") + QLatin1Char('|') +
               label("LblNetTotal");
    }
    static QString invoices() {
        return text("SELECT GROUP_CONCAT(CONCAT_WS(':', VNo, LedCodeDr, RetVno, RetAmt + 0e0, Cancelled) ORDER BY VNo) "
                    "FROM TransactionMaster WHERE TransType = 'SI'");
    }
    static QString returnRow(int number) {
        return text(QStringLiteral("SELECT CONCAT_WS(':', LedCodeCr, Amt + 0e0, Cancelled) FROM TransactionMaster "
                                   "WHERE TransType = 'SR' AND VNo = ?"),
                    {number});
    }
    // Return 1 of Ravi Stores (3 at 100 less 2.75%: 291.75), return 2 of
    // Sunrise Medicals (197.50), return 3 of Ravi Stores cancelled.
    void standReturns() {
        saveReturn("Ravi Stores", "3", "2.75");
        saveReturn("Sunrise Medicals", "2", "1.25");
        saveReturn("Ravi Stores", "1", "0.5");
        Boxes boxes;
        typeNumber("3");
        click("CmdDelete");
        ASSERT_EQ(returnRow(3), QStringLiteral("D1:99.5:1"));
        ASSERT_EQ(returnRow(1) + QLatin1Char('|') + returnRow(2), QStringLiteral("D1:291.75:0|D2:197.5:0"));
    }
    // Invoice 1 through its window, return 1 set off.
    void saveInvoiceSettingOffReturnOne() {
        Boxes boxes;
        startInvoice();
        typeReturn("1");
        click("CmdSave");
        ASSERT_EQ(boxes, QStringList());
        ASSERT_EQ(invoices(), QStringLiteral("1:D1:1:291.75:0"));
    }
};

// Typed in the return box, a return of another party, a cancelled one or a
// number no return has is refused with its word and sets off nothing; the
// party's standing return is set off. The save checks again: with the party
// changed after the return was typed, or the return's amount changed since
// (at another desk), nothing is saved and the entries stay. Saved, the party
// owes the invoice's whole 492.50 less the return's 291.75; a second invoice
// cannot set off the same return.
TEST_F(OlderReturnSetOffTest, OnlyAStandingReturnOfTheInvoicesPartyIsSetOffOnce) {
    standReturns();
    if (HasFatalFailure()) return;
    Boxes boxes;
    startInvoice();
    const struct {
        const char *typed, *refusal;
    } refused[] = {
        {"2", "Sales return 2 is of Sunrise Medicals (D2): only a return of the invoice's own party is set off "
              "against it."},
        {"3", "Sales return 3 is cancelled: it cannot be set off."},
        {"9", "There is no sales return 9 to set off."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        typeReturn(c.typed);
        EXPECT_EQ(boxes, QStringList{QString::fromLatin1(c.refusal)});
        EXPECT_EQ(setOffShown(), QStringLiteral("0|0.00|492.50"));
    }
    boxes.clear();
    typeReturn("1");
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(setOffShown(), QStringLiteral("1|291.75|200.75"));

    // The party changed after the return was typed.
    pick("bcPartyAcc", "Sunrise Medicals");
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Sales return 1 is of Ravi Stores (D1): only a return of the "
                                                "invoice's own party is set off against it.")});
    EXPECT_EQ(invoices(), QString());
    EXPECT_EQ(setOffShown(), QStringLiteral("1|291.75|200.75"));

    // The return's amount changed since it was typed, as a save at another
    // desk would have left it.
    boxes.clear();
    pick("bcPartyAcc", "Ravi Stores");
    exec("UPDATE TransactionMaster SET Amt = 290.5 WHERE TransType = 'SR' AND VNo = 1");
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Sales return 1 comes to 290.50 now: type its number again.")});
    EXPECT_EQ(invoices(), QString());
    exec("UPDATE TransactionMaster SET Amt = 291.75 WHERE TransType = 'SR' AND VNo = 1");

    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(invoices(), QStringLiteral("1:D1:1:291.75:0"));
    // The party: -291.75 for the return, 492.50 for the invoice's whole bill;
    // the sales return account holds both standing returns.
    EXPECT_EQ(balance("D1") + QLatin1Char('|') + balance("SA") + QLatin1Char('|') + balance("SR"),
              QStringLiteral("200.75|-492.5|489.25"));

    // A second invoice: the return is set off already.
    startInvoice();
    typeReturn("1");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Sales return 1 is set off against invoice 1 already.")});
    EXPECT_EQ(setOffShown(), QStringLiteral("0|0.00|492.50"));
    // Invoice 1 saved again keeps its own set-off.
    open("frmSalesInvoice");
    boxes.clear();
    typeNumber("1");
    click("cmdedit");
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(invoices(), QStringLiteral("1:D1:1:291.75:0"));
}

// While invoice 1 sets off return 1, the return's Cancel Bill refuses before
// asking, naming the invoice, and so does the cancel itself when a desk asks
// for it; a re-save of the return under another party or amount is refused,
// one unchanged goes through. Once the invoice is cancelled the return can
// be cancelled, and the books stand as the return alone left them undone.
TEST_F(OlderReturnSetOffTest, AReturnSetOffStaysWhileItsInvoiceStands) {
    standReturns();
    if (HasFatalFailure()) return;
    saveInvoiceSettingOffReturnOne();
    if (HasFatalFailure()) return;
    const QString refusal = ReturnSetOff::cancelRefusalText(1, 1);
    EXPECT_EQ(refusal, QStringLiteral("Sales return 1 is set off against invoice 1: cancel that invoice, or take "
                                      "the return off it, first."));

    Boxes boxes;
    open("frmSalesReturn");
    typeNumber("1");
    click("CmdDelete");
    EXPECT_EQ(boxes, QStringList{refusal}) << "refused before the question";
    EXPECT_EQ(returnRow(1), QStringLiteral("D1:291.75:0"));
    const Outcome cancel = OlderReturnStore(conn()).remove(1, nullptr, nullptr);
    EXPECT_EQ(cancel.message(), refusal);
    EXPECT_EQ(returnRow(1), QStringLiteral("D1:291.75:0"));

    const QString stays = QStringLiteral("Sales return 1 is set off against invoice 1 at 291.75: its party and "
                                         "amount stay as they are while that invoice stands.");
    // Under another party.
    boxes.clear();
    typeNumber("1");
    click("cmdedit");
    pick("bcPartyAcc", "Sunrise Medicals");
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{stays});
    EXPECT_EQ(returnRow(1), QStringLiteral("D1:291.75:0"));
    // Another quantity.
    boxes.clear();
    open("frmSalesReturn");
    typeNumber("1");
    click("cmdedit");
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(kQty);
    typeInto(child("TxtQty"), QStringLiteral("2"));
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{stays});
    EXPECT_EQ(returnRow(1), QStringLiteral("D1:291.75:0"));
    // Unchanged.
    boxes.clear();
    open("frmSalesReturn");
    typeNumber("1");
    click("cmdedit");
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(returnRow(1), QStringLiteral("D1:291.75:0"));

    // The invoice cancelled, the return goes too.
    open("frmSalesInvoice");
    typeNumber("1");
    click("CmdDelete");
    ASSERT_EQ(invoices(), QStringLiteral("1:D1:1:291.75:1"));
    boxes.clear();
    open("frmSalesReturn");
    typeNumber("1");
    click("CmdDelete");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Do you want to cancel the current bill?")});
    EXPECT_EQ(returnRow(1), QStringLiteral("D1:291.75:1"));
    // Return 2 of Sunrise Medicals alone stands.
    EXPECT_EQ(balance("D1") + QLatin1Char('|') + balance("D2") + QLatin1Char('|') + balance("SA") +
                  QLatin1Char('|') + balance("SR"),
              QStringLiteral("0|-197.5|0|197.5"));
}

// An estimation and a challan set off no return: an invoice made from one
// starts without a set-off, a return typed before the copy dropped, and is
// saved without one. The copy replaces the line typed before it, and the
// code box that stood open after that line writes nothing over the copied
// lines as Save leaves its cell: they are saved.
TEST_F(OlderReturnSetOffTest, AnInvoiceMadeFromAnEstimationOrAChallanSetsOffNoReturn) {
    saveReturn("Ravi Stores", "3", "2.75");
    storeSyrupDocument(SalesDocument::Form::OlderEstimation, QStringLiteral("PS"));
    const int dn = storeSyrupChallan(2);
    const struct {
        const char* box;
        int number;
    } cases[] = {{"txtEstNo", 1}, {"txtDCNo", dn}};
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        Boxes boxes;
        startInvoice();
        typeReturn("1");
        ASSERT_EQ(setOffShown(), QStringLiteral("1|291.75|200.75"));
        child<QTabWidget>("stSales")->setCurrentIndex(2);
        child(c.box)->setFocus();
        typeInto(child(c.box), QString::number(c.number));
        child("txtRmk")->setFocus();
        ASSERT_EQ(cell(1, kCode), QStringLiteral("P2"));
        EXPECT_EQ(setOffShown(), QStringLiteral("0|0.00|200.00"));
        click("CmdSave");
        ++saved;
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS(':', RetVno, RetAmt + 0e0, Amt + 0e0) FROM TransactionMaster "
                                      "WHERE TransType = 'SI' AND VNo = ?"),
                       {saved}),
                  QStringLiteral("0:0:200"));
    }
}
