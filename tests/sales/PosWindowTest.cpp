#include "PosFixture.h"
#include "support/BooksCheck.h"

#include "core/books/BudgetCheck.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/controls/NumericText.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "sales/PosBillStore.h"
#include "sales/PosHoldStore.h"
#include "sales/SalesLookups.h"
#include "sales/OlderInvoiceStore.h"
#include "sales/SalesWindows.h"
#include "sales/frmPOS.h"
#include "sales/frmnewsales.h"
#include "shell/frmGetdetails.h"
#include "support/LabelSheetPdf.h"
#include "support/ModalWindows.h"
#include "support/PrintedVoucher.h"
#include "support/RecallAnswerCases.h"
#include "support/RecalledVoucherCases.h"
#include "support/Restore.h"
#include "support/TradingAnswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QSet>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

// The label printer as the save finds it by name: notes whether the save's
// transaction was still open when it was asked to print.
class FakeLabelDesigner : public QWidget {
    Q_OBJECT
public:
    static inline QStringList calls;
    Q_INVOKABLE void PrintOut(QWidget* form) {
        calls << form->objectName() + (gConn.inTransaction() ? QStringLiteral(" inside") : QStringLiteral(" after"));
    }
};

class PosWindowTest : public PosDbTest {
protected:
    void SetUp() override {
        PosDbTest::SetUp();
        gTaxApplicable = true;
        gTaxLabel1.clear();
        gTaxLabel2.clear();
        gTaxInfo = TaxInfo{};
        gTaxInfo.VatSlabs = true;
        gVatEnabled = false;
        gBlnDiscAfter = false;
        gRoundOff = true;
        gBlnDoctor = false;
        gExceedBudget = 0;
        gDecimalPlaces = 2;
        addSoapVat();
        registerSalesWindows();
    }
    // Bills 1 to 3 to Ravi Stores, of 1, 2 and 3 Soap Bars at 50; the last as saved.
    static PosBill storeThreeBills() {
        PosBill b;
        b.date = QDate::currentDate();
        b.partyCode = QStringLiteral("D1");
        b.partyName = QStringLiteral("Ravi Stores");
        for (const char* qty : {"1", "2", "3"}) {
            b.lines = {line("P1", "B1", qty, "50", 10)};
            EXPECT_TRUE(PosBillStore(conn()).save(b).ok());
        }
        return b;
    }
    // Soap Bar: VAT 4 % from 1 Jan 2020 for ever.
    static void addSoapVat() {
        exec(QStringLiteral("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                            "(901, 1, '2020-01-01', '2099-12-31', 4)"));
        exec(QStringLiteral("INSERT INTO productslab (pcode, vat, purchase) VALUES ('P1', 901, 0)"));
    }

    void open(bool withRights = true) {
        w = qobject_cast<frmPOS*>(WindowRegistry::window(QStringLiteral("frmPOS")));
        ASSERT_TRUE(w);
        windows << w.data();
        if (withRights) RightsHook::actUnder(w, 500);
        w->show();
        QApplication::setActiveWindow(w);
        pump();
    }
    template <typename T = QWidget>
    T* child(const char* name) const {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    FlexGrid* grid() const { return child<FlexGrid>("flxProd"); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        if (!focused()) {  // a modal box just closed: the window is active again
            QApplication::setActiveWindow(w);
            pump();
        }
        ASSERT_TRUE(focused());
        QTest::keyClick(focused(), Qt::Key(k), m);
        pump();
    }
    void type(const QString& text) {
        QTest::keyClicks(focused(), text);
        pump();
    }
    // A line typed: code, Enter (batch), Enter (quantity), quantity, Enter
    // (unit), Enter (rate), Enter (written).
    void typeLine(const char* code, const char* qty) {
        child<QLineEdit>("TxtCode")->setFocus();
        type(QString::fromLatin1(code));
        key(Qt::Key_Return);
        ASSERT_TRUE(child<BCombo>("bcBatch")->isAncestorOf(focused()) || focused() == child<BCombo>("bcBatch"))
            << "focus on " << (focused() ? focused()->objectName().toStdString() : std::string("nothing"));
        key(Qt::Key_Return);
        ASSERT_EQ(focused(), child<QLineEdit>("TxtQty"));
        type(QString::fromLatin1(qty));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focused(), child<QLineEdit>("TxtRate"));
        key(Qt::Key_Return);
    }
    void chooseParty(const char* name) {
        key(Qt::Key_F7);
        child<BCombo>("bcPartyAcc")->lineEdit()->selectAll();
        type(QString::fromLatin1(name));
        key(Qt::Key_Tab);
    }

    // F9: the bill put on hold, the name typed into the party-name box it asks.
    void holdAs(const char* name) {
        whenShown(QStringLiteral("PosPartyName"), [name](QWidget* box) {
            auto* input = qobject_cast<QInputDialog*>(box);
            input->setTextValue(QString::fromLatin1(name));
            input->accept();
        });
        key(Qt::Key_F9);
    }

    Restore<bool, QString, QString, TaxInfo, bool, bool, bool, bool, quint8, qint16> keep{
        gTaxApplicable, gTaxLabel1, gTaxLabel2, gTaxInfo, gVatEnabled, gBlnDiscAfter, gRoundOff, gBlnDoctor,
        gExceedBudget, gDecimalPlaces};
    QPointer<frmPOS> w;
};

// A bill for a debtor answers the party's budget as budgetVerdict says, through
// each company setting: saved without a word, asked (Yes saves, No does not)
// or refused.
TEST_F(PosWindowTest, BillAnswersTheBudget) {
    const Money grand(104);  // two boxes of 10 at 50, VAT 4 %
    for (const TradingAnswers::Case& c : TradingAnswers::cases()) {
        SCOPED_TRACE(c.what);
        gExceedBudget = c.setting;
        TradingAnswers::setBudgetFor(conn(), QStringLiteral("D1"), grand, c.over);
        clsAccount accounts(conn());
        EXPECT_EQ(budgetVerdict(accounts, QStringLiteral("D1"), grand, QDate::currentDate(), c.setting),
                  TradingAnswers::verdict(c));
        const int before = text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")).toInt();
        open();
        typeLine("P1", "2");
        chooseParty("Ravi Stores");
        ASSERT_EQ(child<QLabel>("LblGrantTotal")->text(), QStringLiteral("104.00"));
        messages.clear();
        answers = {c.answer};
        key(Qt::Key_F12);
        QStringList boxes;
        if (c.asked) boxes << QStringLiteral("The amount exceeds the party's budget. Save anyway?");
        if (c.refused) boxes << QStringLiteral("The amount exceeds the party's budget. The bill is not saved.");
        EXPECT_EQ(messages, boxes);
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")).toInt(), before + (c.saved ? 1 : 0));
        delete w.data();
    }
}

// A line whose taxes come out in parts of a paisa (tax 1 2.25 % of 150.00 is
// 3.375) shows its tax and the bill's grand total at the company's decimals,
// and the bill stores and posts exactly those: the tax parts at the company's
// decimals, the last one charged (the VAT) taking what the shown tax holds
// beside them.
TEST_F(PosWindowTest, TheTaxABillShowsIsTheTaxItPosts) {
    gRoundOff = false;
    gTaxLabel1 = QStringLiteral("Excise");
    exec(QStringLiteral("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                        "(908, 1, '2020-01-01', '2099-12-31', 2.25)"));
    exec(QStringLiteral("UPDATE productslab SET tax1 = 908 WHERE pcode = 'P1' AND purchase = 0"));
    open();
    typeLine("P1", "3");
    chooseParty("Ravi Stores");
    EXPECT_EQ(grid()->TextMatrix(1, 8), QStringLiteral("9.52")) << "3.375 + VAT 6.135, shown at two decimals";
    ASSERT_EQ(child<QLabel>("LblGrantTotal")->text(), QStringLiteral("159.52"));
    messages.clear();
    key(Qt::Key_F12);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT tax, vatamt, taxamt FROM transactiondetail")), QStringLiteral("3.38|6.14|9.52"));
    EXPECT_EQ(rows(QStringLiteral("SELECT LedCode, COALESCE(DbAmt, 0) - COALESCE(CrAmt, 0) FROM generalledger "
                                  "ORDER BY LedCode")),
              QStringLiteral("D1|159.52;SA|-150;T1S|-3.38;VS|-6.14"));
    delete w.data();
}

// A medicine's VAT inside its MRP is taken as every window takes it: the net
// MRP at the company's decimals (112.45 at 12.5 % holds 99.96), the VAT of a
// unit from it (12.495), times the units. The bill shows, stores and posts
// 1249.50 for 100 bottles (not 1249.44 from the MRP at once).
TEST_F(PosWindowTest, AMedicinesBillStoresAndPostsTheVatItShows) {
    gRoundOff = false;
    exec(QStringLiteral("UPDATE productbatch SET MRP = 112.45 WHERE pcode = 'P2'"));
    exec(QStringLiteral("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                        "(909, 1, '2020-01-01', '2099-12-31', 12.5)"));
    exec(QStringLiteral("INSERT INTO productslab (pcode, vat, purchase) VALUES ('P2', 909, 0)"));
    open();
    typeLine("P2", "100");
    chooseParty("Ravi Stores");
    EXPECT_EQ(grid()->TextMatrix(1, 8), QStringLiteral("1249.50"));
    messages.clear();
    key(Qt::Key_F12);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT vatamt, taxamt FROM transactiondetail")), QStringLiteral("1249.5|1249.5"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COALESCE(CrAmt, 0) - COALESCE(DbAmt, 0) FROM generalledger "
                                  "WHERE LedCode = 'VS'")),
              QStringLiteral("1249.5"));
    delete w.data();
}

// A bill typed with real keys (one line typed, the same goods scanned twice in
// bar-code mode and merged), saved with F12 as a POS invoice, recalled by its
// number and deleted.
TEST_F(PosWindowTest, BillTypedScannedSavedRecalledAndDeleted) {
    open();
    EXPECT_EQ(child<QLineEdit>("TxtVNo")->text(), QStringLiteral("1"));
    typeLine("P1", "2");
    ASSERT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(grid()->TextMatrix(1, 2), QStringLiteral("Soap Bar"));
    EXPECT_EQ(grid()->TextMatrix(1, 4), QStringLiteral("2.00"));
    EXPECT_EQ(grid()->TextMatrix(1, 6), QStringLiteral("100.00"));
    EXPECT_EQ(grid()->TextMatrix(1, 23), QStringLiteral("4")) << "VAT 4 % on 100";
    exec(QStringLiteral("UPDATE productbatch SET expirydate = '2028-09-30' WHERE pcode = 'P1' AND batchcode = 'B1'"));
    EXPECT_EQ(focused(), child<QLineEdit>("TxtSplDiscBill"));
    EXPECT_EQ(child<QLineEdit>("TxtQty")->text(), QStringLiteral("1")) << "the entry line is reset";

    child<QCheckBox>("chkUseBarCode")->setChecked(true);
    // A designer an earlier test left open would be handed out in place of the fake.
    delete WindowRegistry::existingWindow(QStringLiteral("frmBarcodeDesigner"));
    WindowRegistry::registerWindow(QStringLiteral("frmBarcodeDesigner"), [] { return new FakeLabelDesigner; });
    OnExit unregister([] {
        delete WindowRegistry::existingWindow(QStringLiteral("frmBarcodeDesigner"));
        WindowRegistry::unregisterWindow(QStringLiteral("frmBarcodeDesigner"));
        FakeLabelDesigner::calls.clear();
    });
    for (int scan = 0; scan < 2; ++scan) {
        child<QLineEdit>("TxtCode")->setFocus();
        type(QStringLiteral("P1"));
        key(Qt::Key_Return);
        ASSERT_TRUE(child<BCombo>("bcpacking")->isAncestorOf(focused()) || focused() == child<BCombo>("bcpacking"))
            << "a scan leaves the focus in the unit picker";
        key(Qt::Key_Return);
        key(Qt::Key_Return);
    }
    ASSERT_EQ(grid()->Rows(), 2) << "scans of the same batch, unit and rate merge";
    EXPECT_EQ(grid()->TextMatrix(1, 4), QStringLiteral("4")) << "the quantities' sum as its plain number";
    EXPECT_EQ(child<QLabel>("LblGrantTotal")->text(), QStringLiteral("208.00"));

    child<QLineEdit>("TxtSplDiscBill")->setFocus();
    type(QStringLiteral("0.5"));
    key(Qt::Key_Return);
    EXPECT_EQ(child<QLabel>("LblGrantTotal")->text(), QStringLiteral("208.00")) << "207.50 rounds to even";
    chooseParty("Ravi Stores");
    key(Qt::Key_F12);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT VNo, POS, dcode, LedCodeDr, Amt, AddDiscount, tottax FROM transactionmaster")),
              QStringLiteral("1|1|1|D1|208|0.5|8"))
        << "no depot chosen: depot 1";
    EXPECT_EQ(rows(QStringLiteral("SELECT PCode, Qty, cf, Rate, vatamt FROM transactiondetail")),
              QStringLiteral("P1|4|10|50|8"));
    EXPECT_EQ(stockOf(QStringLiteral("P1"), QStringLiteral("B1")), QStringLiteral("60|60"));
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(COALESCE(DbAmt, 0)) - SUM(COALESCE(CrAmt, 0)) FROM generalledger")),
              QStringLiteral("0"));
    EXPECT_EQ(grid()->Rows(), 1) << "cleared for the next bill";
    EXPECT_EQ(child<QLineEdit>("TxtVNo")->text(), QStringLiteral("2"));
    EXPECT_EQ(FakeLabelDesigner::calls, QStringList{QStringLiteral("frmPOS after")})
        << "bar-code labels print once the bill is committed";

    child<QLineEdit>("TxtVNo")->setFocus();
    child<QLineEdit>("TxtVNo")->selectAll();
    type(QStringLiteral("1"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->Rows(), 2) << "the saved bill is shown";
    EXPECT_EQ(grid()->TextMatrix(1, 7), QStringLiteral("30/Sep/28")) << "a recalled line's expiry, dd/MMM/yy";
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("CmdDelete")->isEnabled());
    key(Qt::Key_F12);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")), QStringLiteral("1"))
        << "a shown bill is not saved again";

    QTest::mouseClick(child<QPushButton>("CmdDelete"), Qt::LeftButton);
    pump();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")), QStringLiteral("0"));
    EXPECT_EQ(stockOf(QStringLiteral("P1"), QStringLiteral("B1")), QStringLiteral("100|100"));
    EXPECT_TRUE(w->isNewBill());
}

// The number typed in the number box is the bill's unless a sales invoice has
// it: only then does the save say that it already exists. A text that is no
// number is only told the number the bill took.
TEST_F(PosWindowTest, TypedNumberAndTheRenumberMessage) {
    exec(QStringLiteral("INSERT INTO transactionmaster (Code, VNo, TransType, TransDate, Amt, POS) "
                        "VALUES (1, 4, 'SI', '2026-11-30', 10, 0)"));
    exec(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, Rate, grsamt) VALUES "
                        "(1, 1, 'P1', 'B1', 0, 10, 10)"));
    BooksCheck::standDocumentsByHand(conn());
    BooksCheck::standPostings(conn());
    exec(QStringLiteral("UPDATE paramlist SET ParamValue = '3' WHERE ParamName = 'SI'"));
    open();
    const struct {
        const char* typed;
        const char* message;  // none when empty
        const char* savedAs;
    } cases[] = {
        {"4", "Voucher No '4 already exist\nInvoice saved as '5'", "5"},
        {"9", "", "9"},
        {"7", "", "7"},
        {"x1", "Invoice saved as '10'", "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        typeLine("P1", "1");
        chooseParty("Ravi Stores");
        auto* number = child<QLineEdit>("TxtVNo");
        number->setFocus();
        number->selectAll();
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_F12);
        EXPECT_EQ(messages, *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE POS = 1 AND VNo = ?"),
                       {QString::fromLatin1(c.savedAs)}),
                  QStringLiteral("1"));
    }
}

// A bill put on hold with F9 (asking for a party name), taken back with F10
// from the list of held bills, and saved: it leaves hold with the save.
TEST_F(PosWindowTest, BillHeldTakenBackAndSaved) {
    open();
    typeLine("P1", "3");
    chooseParty("Ravi Stores");
    holdAs("Walk-in");
    EXPECT_EQ(rows(QStringLiteral("SELECT Issue_Code, PartyName, Amt, LedCodeDr FROM onhold_bi")),
              QStringLiteral("1|Walk-in|150|D1"));
    EXPECT_EQ(grid()->Rows(), 1) << "cleared after the hold";
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")), QStringLiteral("0"));

    whenShown(QStringLiteral("frmPOS_Retrieve"), [](QWidget* list) {
        auto* bills = list->findChild<FlexGrid*>(QStringLiteral("MSFBills"));
        ASSERT_EQ(bills->Rows(), 2);
        EXPECT_EQ(bills->TextMatrix(1, 1), QStringLiteral("Walk-in"));
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("CmdRetrieve")), Qt::LeftButton);
    });
    key(Qt::Key_F10);
    ASSERT_EQ(grid()->Rows(), 2) << "the held bill is back";
    EXPECT_TRUE(w->isRetrieved());
    EXPECT_EQ(grid()->TextMatrix(1, 4), QStringLiteral("3.00"));
    EXPECT_EQ(grid()->TextMatrix(1, 7), QStringLiteral("30/Jun/28")) << "a line taken back from hold, dd/MMM/yy";
    EXPECT_EQ(child<QLineEdit>("TxtPName")->text(), QStringLiteral("Walk-in"));
    EXPECT_EQ(child<QLabel>("LblGrantTotal")->text(), QStringLiteral("156.00"));
    whenShown(QStringLiteral("frmPOS_Retrieve"), [](QWidget* list) {
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("CmdExit")), Qt::LeftButton);
    });
    key(Qt::Key_F10);
    EXPECT_EQ(grid()->Rows(), 2) << "the list closed without a choice leaves the bill as it was";
    key(Qt::Key_F12);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT VNo, POS, PName, Amt FROM transactionmaster")),
              QStringLiteral("1|1|Walk-in|156"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM onhold_bi")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM onhold_id")), QStringLiteral("0"));
}

// Save (F12) and Hold (F9) check the bill in one order: its number, its
// party, a line, the doctor the company asks for; the first thing missing is
// told, takes the focus, and nothing is written.
TEST_F(PosWindowTest, SaveAndHoldCheckTheBillInOrder) {
    gBlnDoctor = true;
    open();
    struct Case {
        const char* what;
        bool number, party, line;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {"nothing but the lines", false, false, true, "Voucher No. Should not be Blank", "TxtVNo"},
        {"no party", true, false, true, "Select a Party account", "bcPartyAcc"},
        {"no line", true, true, false, "No valid entries.Invoice cannot be saved", "bcPrNm"},
        {"no doctor", true, true, true, "Enter the Doctor's Name", "cboDoctor"},
    };
    for (const Case& c : cases)
        for (const Qt::Key k : {Qt::Key_F12, Qt::Key_F9}) {
            SCOPED_TRACE(std::string(c.what) + (k == Qt::Key_F12 ? ", saved" : ", held"));
            answers = {MsgBox::No};  // the lines left on screen are dropped by the clear
            key(Qt::Key_F8);
            answers.clear();
            ASSERT_EQ(grid()->Rows(), 1);
            if (c.line) typeLine("P1", "2");
            if (c.party) chooseParty("Ravi Stores");
            if (!c.number) child<QLineEdit>("TxtVNo")->clear();
            child<QLineEdit>("TxtCode")->setFocus();
            pump();
            messages.clear();
            key(k);
            EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
            QWidget* wanted = child(c.focus);
            EXPECT_TRUE(focused() && (focused() == wanted || wanted->isAncestorOf(focused())))
                << "focus on " << (focused() ? focused()->objectName().toStdString() : std::string("nothing"));
            EXPECT_EQ(grid()->Rows(), c.line ? 2 : 1) << "the bill stays on screen";
            EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")), QStringLiteral("0"));
            EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM onhold_bi")), QStringLiteral("0"));
        }
}

// A company without the "SI" counter opens the window with no bill number and
// says why; Exit asks first, and only Yes closes the window.
TEST_F(PosWindowTest, OpensWithoutItsCounterAndAsksBeforeClosing) {
    exec(QStringLiteral("UPDATE paramlist SET ParamName = 'SI-away' WHERE ParamName = 'SI'"));
    open();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Error While Generating Next VNo\n"))) << messages.first().toStdString();
    EXPECT_EQ(child<QLineEdit>("TxtVNo")->text(), QString());
    exec(QStringLiteral("UPDATE paramlist SET ParamName = 'SI' WHERE ParamName = 'SI-away'"));

    messages.clear();
    answers = {MsgBox::No};
    key(Qt::Key_Escape);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Do you want to close POS")});
    ASSERT_TRUE(w) << "No keeps the window";
    EXPECT_TRUE(w->isVisible());
    answers = {MsgBox::Yes};
    key(Qt::Key_Escape);
    pump();
    EXPECT_TRUE(!w || !w->isVisible()) << "Yes closes it";
}

// The window takes back held bill 1; another desk saves the same held bill
// and a third holds a new one, which gets code 1 again. Neither the window's
// save (F12) nor its hold again (F9) removes that other bill: each is refused
// with the message, writes nothing, and the bill stays on screen.
TEST_F(PosWindowTest, TakenBackBillLeavesAnotherDesksHoldUnderItsCode) {
    open();
    typeLine("P1", "3");
    chooseParty("Ravi Stores");
    child<QLineEdit>("TxtPName")->setText(QStringLiteral("Walk-in"));
    key(Qt::Key_F9);
    ASSERT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(Issue_Code) FROM onhold_bi")), QStringLiteral("1"));
    whenShown(QStringLiteral("frmPOS_Retrieve"), [](QWidget* list) {
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("CmdRetrieve")), Qt::LeftButton);
    });
    key(Qt::Key_F10);
    ASSERT_TRUE(w->isRetrieved());

    Connection deskB, deskC;
    deskB.open(connectionString());
    deskC.open(connectionString());
    const std::optional<HeldBill> takenB = PosHoldStore(deskB).load(1);
    ASSERT_TRUE(takenB);
    PosBill b;
    b.date = takenB->date;
    b.partyCode = takenB->partyCode;
    b.partyName = QStringLiteral("Ravi Stores");
    b.heldCode = 1;
    b.heldStamp = takenB->stamp;
    b.lines = takenB->lines;
    ASSERT_TRUE(PosBillStore(deskB).save(b).ok());
    HeldBill other = *takenB;
    other.partyName = QStringLiteral("Meena");
    int code = 0;
    ASSERT_TRUE(PosHoldStore(deskC).hold(other, nullptr, &code).ok());
    ASSERT_EQ(code, 1);

    for (const Qt::Key k : {Qt::Key_F12, Qt::Key_F9}) {
        SCOPED_TRACE(k == Qt::Key_F12 ? "save" : "hold again");
        messages.clear();
        key(k);
        EXPECT_TRUE(messages.join(QLatin1Char('|')).contains(heldBillTakenText()))
            << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT Issue_Code, PartyName FROM onhold_bi")), QStringLiteral("1|Meena"));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM onhold_id")), QStringLiteral("1"));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")), QStringLiteral("1"));
        EXPECT_EQ(grid()->Rows(), 2) << "the bill stays on screen";
        EXPECT_TRUE(w->isRetrieved());
    }
}

// Without the rights of its menu the buttons refuse and nothing is written.
TEST_F(PosWindowTest, ButtonsRefuseWithoutRights) {
    open(false);
    typeLine("P1", "1");
    chooseParty("Ravi Stores");
    for (const char* b : {"CmdSave", "CmdHold", "CmdRetrive", "CmdClear"}) {
        messages.clear();
        QTest::mouseClick(child<QPushButton>(b), Qt::LeftButton);
        pump();
        EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage}) << b;
    }
    EXPECT_EQ(grid()->Rows(), 2) << "Clear refused too";
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM onhold_bi")), QStringLiteral("0"));
}

// Remove in the list of held bills needs the Save right of the menu the list
// acts under: refused, the list says so under its own caption, asks nothing
// more, and the held bill stays.
TEST_F(PosWindowTest, RemovingAHeldBillNeedsTheSaveRight) {
    open();
    typeLine("P1", "3");
    chooseParty("Ravi Stores");
    holdAs("Walk-in");
    ASSERT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM onhold_bi")), QStringLiteral("1"));

    QList<MsgBox::Request> boxes;
    Restore<std::function<bool(int, QChar)>> keepRights{RightsHook::buttonRight};
    whenShown(QStringLiteral("frmPOS_Retrieve"), [&boxes](QWidget* list) {
        // Every right but Save, from the moment the list is shown.
        RightsHook::buttonRight = [](int, QChar letter) { return letter != QLatin1Char('S'); };
        const MsgBox::Handler before = MsgBox::setHandler([&boxes](const MsgBox::Request& r) {
            boxes << r;
            return MsgBox::Yes;  // a question asked would go on to remove
        });
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("CmdRemove")), Qt::LeftButton);
        MsgBox::setHandler(before);
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("CmdExit")), Qt::LeftButton);
    });
    key(Qt::Key_F10);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, RightsHook::kNoRightMessage);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Bills at Hold"));
    EXPECT_EQ(boxes[0].icon, MsgBox::Information);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM onhold_bi")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM onhold_id")), QStringLiteral("1"));
    EXPECT_EQ(grid()->Rows(), 1) << "nothing taken back";
}

// Remove in the list of held bills (newest first) asks first: No keeps the
// bill, Yes takes it out of the list and of both hold tables, and the other
// bill stays.
TEST_F(PosWindowTest, RemovingAHeldBillAsksFirst) {
    open();
    for (const char* name : {"Walk-in", "Second"}) {
        typeLine("P1", "3");
        chooseParty("Ravi Stores");
        holdAs(name);
    }
    ASSERT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM onhold_bi")), QStringLiteral("2"));
    QStringList listed;
    whenShown(QStringLiteral("frmPOS_Retrieve"), [this, &listed](QWidget* list) {
        auto* bills = list->findChild<FlexGrid*>(QStringLiteral("MSFBills"));
        auto* remove = list->findChild<QPushButton*>(QStringLiteral("CmdRemove"));
        bills->setRow(1);
        answers = {MsgBox::No};
        QTest::mouseClick(remove, Qt::LeftButton);
        listed << QString::number(bills->Rows() - 1);
        bills->setRow(1);
        answers = {MsgBox::Yes};
        QTest::mouseClick(remove, Qt::LeftButton);
        listed << QString::number(bills->Rows() - 1) << bills->TextMatrix(1, 1);
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("CmdExit")), Qt::LeftButton);
    });
    messages.clear();
    key(Qt::Key_F10);
    EXPECT_EQ(messages, QStringList({QStringLiteral("Do you want to Remove the Record"),
                                     QStringLiteral("Do you want to Remove the Record")}));
    EXPECT_EQ(listed, QStringList({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("Walk-in")}));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(PartyName) FROM onhold_bi")), QStringLiteral("Walk-in"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM onhold_id")), QStringLiteral("1"));
    EXPECT_EQ(grid()->Rows(), 1) << "nothing taken back";
}

// Saved POS bills are stepped through with "(" and "&" typed in the number box
// (and the arrows beside it); an invoice of the sales window is refused, and a
// number no bill has gives a new bill under that number.
TEST_F(PosWindowTest, SavedBillsSteppedAndSalesInvoicesRefused) {
    for (const char* qty : {"1", "2"}) {
        PosBill b;
        b.date = QDate::currentDate();
        b.partyCode = QStringLiteral("D1");
        b.partyName = QStringLiteral("Ravi Stores");
        b.lines = {line("P1", "B1", qty, "50", 10)};
        ASSERT_TRUE(PosBillStore(conn()).save(b).ok());
    }
    exec(QStringLiteral("INSERT INTO transactionmaster (Code, VNo, TransType, TransDate, Amt, POS) "
                        "VALUES (3, 3, 'SI', CURDATE(), 10, 0)"));
    exec(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, Rate, grsamt) VALUES "
                        "(3, 1, 'P1', 'B1', 0, 10, 10)"));
    BooksCheck::standDocumentsByHand(conn());
    BooksCheck::standPostingsAlone(conn());
    exec(QStringLiteral("UPDATE paramlist SET ParamValue = '3' WHERE ParamName = 'SI'"));
    open();
    auto* number = child<QLineEdit>("TxtVNo");
    EXPECT_EQ(number->text(), QStringLiteral("4"));
    auto shownQty = [&] { return grid()->Rows() > 1 ? grid()->TextMatrix(1, 4) : QStringLiteral("new"); };
    number->setFocus();
    const struct {
        char typed;
        const char* number;
        const char* qty;
    } steps[] = {{'(', "2", "2.00"}, {'(', "1", "1.00"}, {'(', "1", "1.00"},
                 {'&', "2", "2.00"}, {'&', "4", "new"},  {'(', "2", "2.00"}};
    for (const auto& s : steps) {
        type(QString(QLatin1Char(s.typed)));
        EXPECT_EQ(number->text(), QString::fromLatin1(s.number)) << s.typed;
        EXPECT_EQ(shownQty(), QString::fromLatin1(s.qty)) << s.typed;
    }
    QTest::mouseClick(child<QToolButton>("udVoucherDown"), Qt::LeftButton);
    pump();
    EXPECT_EQ(number->text(), QStringLiteral("1"));

    // As a report's drill-down opens a bill: the number in the box, ShowRecord by name.
    number->setText(QStringLiteral("2"));
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "ShowRecord", Qt::DirectConnection));
    EXPECT_EQ(shownQty(), QStringLiteral("2.00"));
    EXPECT_FALSE(w->isNewBill());
    type(QStringLiteral("("));
    EXPECT_EQ(number->text(), QStringLiteral("1")) << "stepping goes on from the bill shown";

    // The shown bill prints through the layout printer, which finds it by name;
    // a print that cannot run says so.
    key(Qt::Key_F11);
    EXPECT_EQ(messages, QStringList{QStringLiteral("The bill could not be printed.")});
    messages.clear();
    Restore keepPrint(PrintHook::installed);
    QStringList printed;
    PrintHook::installed = [&](QWidget* form, QWidget*, const QString& type) {
        printed << form->objectName() + QLatin1Char(' ') + type + QLatin1Char(' ') +
                       form->findChild<QLineEdit*>(QStringLiteral("TxtVNo"))->text();
    };
    key(Qt::Key_F11);
    EXPECT_EQ(printed, QStringList{QStringLiteral("frmPOS SI 1")});
    EXPECT_TRUE(messages.isEmpty());

    number->setFocus();
    number->selectAll();
    type(QStringLiteral("3"));
    key(Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "Invoice '3' is entered through Sales Invoice, hence can't be displayed in POS")});
    EXPECT_EQ(number->text(), QStringLiteral("4"));
    EXPECT_TRUE(w->isNewBill());

    // A number no bill has, typed over a bill shown: a new bill under the
    // number typed, without a word.
    number->setText(QStringLiteral("2"));
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "ShowRecord", Qt::DirectConnection));
    ASSERT_FALSE(w->isNewBill());
    messages.clear();
    number->setFocus();
    number->selectAll();
    type(QStringLiteral("99"));
    key(Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(number->text(), QStringLiteral("99"));
    EXPECT_TRUE(w->isNewBill());
    EXPECT_EQ(shownQty(), QStringLiteral("new"));
}

// Every box of the entry line stands under a caption naming it, aligned with it
// (the unit picker, which has no grid column of its own, too).
TEST_F(PosWindowTest, EntryBoxesStandUnderTheirCaptions) {
    open();
    QWidget* captions = child("entryCaptions");
    ASSERT_TRUE(captions);
    const auto at = [this](QWidget* c) { return QRect(c->mapTo(w, QPoint()), c->size()); };
    const struct {
        const char* box;
        const char* caption;
    } cases[] = {{"TxtCode", "Code"}, {"bcPrNm", "Product Name"}, {"bcBatch", "Batch"}, {"TxtQty", "Qty"},
                 {"TxtRate", "Rate"}, {"TxtAmount", "Amount"}, {"bcpacking", "Unit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        QWidget* box = child(c.box);
        QLabel* caption = nullptr;
        for (QLabel* l : captions->findChildren<QLabel*>())
            if (l->text() == QLatin1String(c.caption)) caption = l;
        ASSERT_TRUE(caption);
        EXPECT_TRUE(caption->isVisible());
        EXPECT_EQ(at(caption).left(), at(box).left());
        EXPECT_LE(at(caption).bottom(), at(box).top());
        EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text()));
    }
}

// The entry line's edges and the counter aids: an unknown code (typed and
// scanned), a line taken back with F5 and written over, a line removed with
// Shift+Delete, and the change due shown for a cash party only.
TEST_F(PosWindowTest, EntryLineEdgesAndChangeDue) {
    open();
    auto* code = child<QLineEdit>("TxtCode");
    code->setFocus();
    type(QStringLiteral("NOPE"));
    key(Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Product not found")});
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_NE(focused(), code) << "typed: the focus moves on";
    child<QCheckBox>("chkUseBarCode")->setChecked(true);
    code->setFocus();
    type(QStringLiteral("NOPE"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), code) << "scanned: the focus stays for the next scan";
    child<QCheckBox>("chkUseBarCode")->setChecked(false);

    typeLine("P1", "2");
    typeLine("P1", "1");
    ASSERT_EQ(grid()->Rows(), 3) << "without bar-code mode the same batch gives two lines";
    key(Qt::Key_F5);
    EXPECT_EQ(child<QLineEdit>("TxtQty")->text(), QStringLiteral("1.00")) << "F5 takes the last line back";
    auto* qty = child<QLineEdit>("TxtQty");
    qty->setFocus();
    qty->selectAll();
    type(QStringLiteral("5"));
    child<QLineEdit>("TxtRate")->setFocus();
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->Rows(), 3) << "the line taken back is written over";
    EXPECT_EQ(grid()->TextMatrix(2, 4), QStringLiteral("5.00"));
    EXPECT_EQ(child<QLabel>("LblGrantTotal")->text(), QStringLiteral("364.00"));

    grid()->setFocus();
    grid()->setRow(1);
    key(Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(grid()->TextMatrix(1, 0), QStringLiteral("1")) << "renumbered";
    EXPECT_EQ(grid()->TextMatrix(1, 4), QStringLiteral("5.00"));
    EXPECT_EQ(child<QLabel>("LblGrantTotal")->text(), QStringLiteral("260.00"));

    auto* paid = child<QLineEdit>("TxtPaid");
    chooseParty("Ravi Stores");
    EXPECT_TRUE(paid->isReadOnly()) << "a debtor pays nothing at the counter";
    key(Qt::Key_F4);
    EXPECT_EQ(focused(), paid) << "F4 goes to the paid box, locked or not";
    type(QStringLiteral("300"));
    EXPECT_TRUE(paid->text().isEmpty());
    chooseParty("Cash");
    EXPECT_FALSE(paid->isReadOnly());
    key(Qt::Key_F4);
    EXPECT_EQ(focused(), paid);
    type(QStringLiteral("300"));
    EXPECT_EQ(child<QLabel>("LblBalance")->text(), QStringLiteral("40.00"));
    paid->selectAll();
    type(QStringLiteral("200"));
    EXPECT_EQ(child<QLabel>("LblBalance")->text(), QStringLiteral("-60.00"));
}

// The grand total's size follows its length whoever shows it: a bill of
// 1248.00 stands at 18 points, the window cleared by its save at the 24 of
// "0.00", and the bill recalled at 18 again.
TEST_F(PosWindowTest, TheGrandTotalsSizeFollowsItsLength) {
    open();
    auto* grand = child<QLabel>("LblGrantTotal");
    typeLine("P1", "24");
    ASSERT_EQ(grand->text(), QStringLiteral("1248.00"));
    EXPECT_EQ(grand->font().pointSize(), 18);
    key(Qt::Key_F2);  // on to the next bill's code box, as the cashier saves
    key(Qt::Key_F12);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_EQ(grand->text(), QStringLiteral("0.00"));
    EXPECT_EQ(grand->font().pointSize(), 24);
    child<QLineEdit>("TxtVNo")->setFocus();
    child<QLineEdit>("TxtVNo")->selectAll();
    type(QStringLiteral("1"));
    key(Qt::Key_Return);
    ASSERT_EQ(grand->text(), QStringLiteral("1248.00"));
    EXPECT_EQ(grand->font().pointSize(), 18);
}

// Enter in the rate box checks the entry line: right after a reset it only
// moves on; a quantity without a product is "Product not selected" (focus to
// the product names), a product at quantity 0 "Amount must be greater than
// zero" (focus to the quantity); neither writes a line.
TEST_F(PosWindowTest, EntryLineChecksBeforeALineIsWritten) {
    open();
    auto* rate = child<QLineEdit>("TxtRate");
    auto* qty = child<QLineEdit>("TxtQty");
    rate->setFocus();
    key(Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_NE(focused(), rate) << "the focus moves on";

    qty->setFocus();
    qty->selectAll();
    type(QStringLiteral("2"));
    rate->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Product not selected")});
    QWidget* names = child("bcPrNm");
    EXPECT_TRUE(focused() && (focused() == names || names->isAncestorOf(focused())));

    messages.clear();
    typeLine("P1", "0");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Amount must be greater than zero")});
    EXPECT_EQ(focused(), qty);
    EXPECT_EQ(grid()->Rows(), 1) << "no line written";
}

// The entry line's unit, quantity and rate: the unit picker offers the batch's
// packing and "Single" (a box of 10 at 50 sells a single at 5.00), the line
// keeps the factor of the row chosen, and a quantity or rate left rounds to two
// decimals, halves to even, with the amount following what the boxes then
// hold: a quantity that rounds to nothing is refused, not written as a line of 0.
TEST_F(PosWindowTest, EntryLineUnitQuantityAndRateRounding) {
    open();
    const struct {
        const char* code;
        const char* unit;     // the unit row chosen; nullptr keeps the first, "" skips the picker
        const char* qty;
        const char* rate;     // typed over the unit's rate; nullptr keeps it
        const char* shown;    // quantity|rate|amount once the rate box is left
        const char* written;  // the line's Packing|CF|Qty|Amount, or the message
    } cases[] = {
        {"P1", "Single", "3", nullptr, "3.00|5.00|15.00", "Single|1|3.00|15.00"},
        {"P1", "Box", "3", nullptr, "3.00|50.00|150.00", "Box|10|3.00|150.00"},
        {"P2", nullptr, "2.125", nullptr, "2.12|100.00|212.00", "Bottle|1|2.12|212.00"},
        {"P2", nullptr, "3", "33.335", "3.00|33.34|100.02", "Bottle|1|3.00|100.02"},
        {"P2", nullptr, "0.001", nullptr, "0.00|100.00|0.00", "Amount must be greater than zero"},
        {"P2", nullptr, "3", "", "3.00|0.00|0.00", "Amount must be greater than zero"},  // rate rubbed out
        // The rate box clicked straight from the quantity, past the unit picker.
        {"P2", "", "2.125", nullptr, "2.12|100.00|212.00", "Bottle|1|2.12|212.00"},
        {"P2", "", "0.001", nullptr, "0.00|100.00|0.00", "Amount must be greater than zero"},
    };
    auto* qty = child<QLineEdit>("TxtQty");
    auto* rate = child<QLineEdit>("TxtRate");
    auto* unit = child<BCombo>("bcpacking");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.qty + " " + (c.unit ? c.unit : ""));
        messages.clear();
        const int rows = grid()->Rows();
        child<QLineEdit>("TxtCode")->setFocus();
        type(QString::fromLatin1(c.code));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focused(), qty);
        qty->selectAll();
        type(QString::fromLatin1(c.qty));
        if (c.unit && !*c.unit) {
            QTest::mouseClick(rate, Qt::LeftButton);
            pump();
        } else {
            key(Qt::Key_Return);
            ASSERT_TRUE(unit->isAncestorOf(focused()) || focused() == unit);
            if (c.unit) unit->setListIndex(unit->ListTextIndex(QString::fromLatin1(c.unit)));
            key(Qt::Key_Return);
        }
        ASSERT_EQ(focused(), rate);
        if (c.rate && !*c.rate) key(Qt::Key_Backspace);
        else if (c.rate) type(QString::fromLatin1(c.rate));
        key(Qt::Key_Tab);
        EXPECT_EQ(qty->text() + '|' + rate->text() + '|' + child<QLineEdit>("TxtAmount")->text(),
                  QString::fromLatin1(c.shown));
        rate->setFocus();
        key(Qt::Key_Return);
        if (!messages.isEmpty()) {
            EXPECT_EQ(messages.join('|'), QString::fromLatin1(c.written));
            EXPECT_EQ(grid()->Rows(), rows) << "nothing written";
            EXPECT_EQ(focused(), qty);
            continue;
        }
        ASSERT_EQ(grid()->Rows(), rows + 1);
        const int r = rows;
        EXPECT_EQ(QStringList({grid()->TextMatrix(r, 13), grid()->TextMatrix(r, 27), grid()->TextMatrix(r, 4),
                               grid()->TextMatrix(r, 6)})
                      .join('|'),
                  QString::fromLatin1(c.written));
    }
    // A line taken back by a click and written again straight from the rate box
    // (the unit picker not passed, so no unit row chosen) keeps its unit's factor.
    const struct {
        int row;
        const char* written;  // Packing|CF|Qty|Amount
    } takenBack[] = {{1, "Single|1|4.00|20.00"}, {2, "Box|10|4.00|200.00"}};
    for (const auto& t : takenBack) {
        SCOPED_TRACE(t.row);
        grid()->setRow(t.row);
        grid()->setCol(4);
        clickCell(grid(), t.row, 4);
        qty->setFocus();
        qty->selectAll();
        type(QStringLiteral("4"));
        rate->setFocus();
        key(Qt::Key_Return);
        EXPECT_EQ(QStringList({grid()->TextMatrix(t.row, 13), grid()->TextMatrix(t.row, 27),
                               grid()->TextMatrix(t.row, 4), grid()->TextMatrix(t.row, 6)})
                      .join('|'),
                  QString::fromLatin1(t.written));
    }
}

// F2 in the rate box opens the rate types in its place. A type chosen gives the
// batch's rate of that type for the line's unit (an MRP of 60 a box of 10 is
// 6.00 a single) and brings the rate box back. Left with no type chosen, a
// number typed there stands only where typed rates are allowed, else it reads
// 0, and the rate box stays hidden.
TEST_F(PosWindowTest, RateTypesOpenInTheRateBoxsPlace) {
    Restore<bool> keepRateEdit{gRateEdit};
    open();
    auto* rate = child<QLineEdit>("TxtRate");
    auto* types = child<BCombo>("bcRate");
    auto* unit = child<BCombo>("bcpacking");
    const auto inTypes = [&] { return focused() && (focused() == types || types->isAncestorOf(focused())); };
    for (const char* u : {"Box", "Single"}) {
        SCOPED_TRACE(u);
        child<QLineEdit>("TxtCode")->setFocus();
        type(QStringLiteral("P1"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        child<QLineEdit>("TxtQty")->selectAll();
        type(QStringLiteral("2"));
        key(Qt::Key_Return);
        unit->setListIndex(unit->ListTextIndex(QString::fromLatin1(u)));
        key(Qt::Key_Return);
        ASSERT_EQ(focused(), rate);
        key(Qt::Key_F2);
        EXPECT_FALSE(rate->isVisible());
        ASSERT_TRUE(types->isVisible());
        ASSERT_TRUE(inTypes());
        types->setListIndex(types->ListTextIndex(QStringLiteral("MRP")));
        key(Qt::Key_Return);
        EXPECT_FALSE(types->isVisible());
        EXPECT_TRUE(rate->isVisible());
        EXPECT_EQ(focused(), rate);
        const bool single = QLatin1String(u) == QLatin1String("Single");
        EXPECT_EQ(rate->text(), single ? QStringLiteral("6.00") : QStringLiteral("60.00"));
        EXPECT_EQ(child<QLineEdit>("TxtAmount")->text(), single ? QStringLiteral("12.00") : QStringLiteral("120.00"));
        key(Qt::Key_Return);
        EXPECT_EQ(grid()->TextMatrix(grid()->Rows() - 1, 6), single ? QStringLiteral("12.00") : QStringLiteral("120.00"));
    }

    child<QLineEdit>("TxtCode")->setFocus();
    type(QStringLiteral("P2"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), rate);
    key(Qt::Key_F2);
    for (const bool typedRates : {true, false}) {
        SCOPED_TRACE(typedRates ? "typed rates allowed" : "typed rates not allowed");
        gRateEdit = typedRates;
        types->setFocus();
        pump();
        ASSERT_TRUE(inTypes());
        types->lineEdit()->selectAll();
        type(QStringLiteral("45"));
        key(Qt::Key_Tab);
        EXPECT_EQ(types->Text(), typedRates ? QStringLiteral("45") : QStringLiteral("0"));
        EXPECT_TRUE(types->isVisible());
        EXPECT_FALSE(rate->isVisible());
    }
}

// In bar-code mode a scan merges into the lines of the same product, batch,
// unit and rate, the merged line standing last with the quantities added; a
// scan at another rate, in the other unit or of another batch (its maker's bar
// code) stays a line of its own. Every line is numbered again.
TEST_F(PosWindowTest, ScansMergeOnlyIntoTheirOwnBatchUnitAndRate) {
    exec(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, "
                        "barcode) VALUES ('P1', 'B2', '2029-01-31', 50, 60, 10, 'Box', 50, 8901234567890)"));
    exec(QStringLiteral("UPDATE product SET stock = stock + 50 WHERE pCode = 'P1'"));
    BooksCheck::standOpeningStock(conn());
    open();
    child<QCheckBox>("chkUseBarCode")->setChecked(true);
    auto* unit = child<BCombo>("bcpacking");
    const struct {
        const char* scanned;
        const char* unit;  // nullptr: the first row
        const char* rate;  // typed; nullptr keeps the batch's
    } scans[] = {{"P1", nullptr, nullptr},    {"P1", nullptr, "45"}, {"P1", "Single", nullptr},
                 {"8901234567890", nullptr, nullptr}, {"P1", nullptr, nullptr}};
    for (const auto& s : scans) {
        SCOPED_TRACE(std::string(s.scanned) + (s.unit ? s.unit : "") + (s.rate ? s.rate : ""));
        child<QLineEdit>("TxtCode")->setFocus();
        type(QString::fromLatin1(s.scanned));
        key(Qt::Key_Return);
        ASSERT_TRUE(unit->isAncestorOf(focused()) || focused() == unit);
        if (s.unit) unit->setListIndex(unit->ListTextIndex(QString::fromLatin1(s.unit)));
        key(Qt::Key_Return);
        if (s.rate) type(QString::fromLatin1(s.rate));
        key(Qt::Key_Return);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    QStringList lines;
    for (int r = 1; r < grid()->Rows(); ++r) {
        QStringList cells;
        for (int c : {0, 1, 3, 4, 5, 13}) cells << grid()->TextMatrix(r, c);
        lines << cells.join('|');
    }
    EXPECT_EQ(lines, QStringList({"1|P1|B1|1.00|45|Box", "2|P1|B1|1.00|5|Single", "3|P1|B2|1.00|50|Box",
                                  "4|P1|B1|2|50|Box"}));
    EXPECT_EQ(child<QLabel>("LblGrossTotal")->text(), QStringLiteral("200.00"));
}

// A product chosen by name fills the code box and lists its batches without
// choosing one; the batch chosen then gives the line its rate. A product
// without a batch clears the name and the code box.
TEST_F(PosWindowTest, ProductByNameThenBatch) {
    exec(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock) "
                        "VALUES ('P1', 'B2', '2029-01-31', 55, 60, 10, 'Box', 50)"));
    exec(QStringLiteral("UPDATE product SET stock = stock + 50 WHERE pCode = 'P1'"));
    exec(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, Category, stock) VALUES ('P3', 'Bare Cream', 'G1', "
                        "1, 0)"));
    BooksCheck::standOpeningStock(conn());
    open();
    auto* names = child<BCombo>("bcPrNm");
    auto* batches = child<BCombo>("bcBatch");
    auto* code = child<QLineEdit>("TxtCode");
    const auto within = [this](QWidget* c) { return focused() && (focused() == c || c->isAncestorOf(focused())); };

    names->setFocus();
    type(QStringLiteral("Bare Cream"));
    key(Qt::Key_Tab);
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(names->Text().isEmpty()) << "a product without a batch";

    names->setFocus();
    names->lineEdit()->selectAll();
    type(QStringLiteral("Soap Bar"));
    key(Qt::Key_Tab);
    EXPECT_EQ(code->text(), QStringLiteral("P1"));
    ASSERT_EQ(batches->ListCount(), 2);
    EXPECT_EQ(QStringList({batches->List(0), batches->List(1)}).join('|'), QStringLiteral("B1|B2"));
    EXPECT_TRUE(batches->Text().isEmpty()) << "the batch is the user's to choose";
    ASSERT_TRUE(within(batches));
    type(QStringLiteral("B2"));
    key(Qt::Key_Tab);
    EXPECT_EQ(child<QLineEdit>("TxtRate")->text(), QStringLiteral("55"));
    EXPECT_EQ(code->text(), QStringLiteral("P1"));
    ASSERT_EQ(focused(), child<QLineEdit>("TxtQty"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(grid()->TextMatrix(1, 1) + '|' + grid()->TextMatrix(1, 2) + '|' + grid()->TextMatrix(1, 3) + '|' +
                  grid()->TextMatrix(1, 6),
              QStringLiteral("P1|Soap Bar|B2|55.00"));
}

// A recalled document chooses the doctor it stored by the code in any letter
// case, as the database compares codes: a saved POS bill recalled, a held bill
// taken back, and an invoice recalled in the sales window, each stored with
// "dr7" for the doctor listed as "DR7".
TEST_F(PosWindowTest, ARecallChoosesItsDoctorByTheCodeInAnyCase) {
    exec(QStringLiteral("INSERT INTO doctors (DoctCode, DoctName) VALUES ('DR6', 'Dr Iyer'), ('DR7', 'Dr Sen')"));
    storeThreeBills();
    exec(QStringLiteral("UPDATE transactionmaster SET DoctCode = 'dr7' WHERE VNo = 2"));
    HeldBill h;
    h.date = QDate::currentDate();
    h.partyCode = QStringLiteral("D1");
    h.partyName = QStringLiteral("Ravi");
    h.doctorCode = QStringLiteral("dr7 ");
    h.lines = {line("P1", "B1", "1", "50", 10)};
    ASSERT_TRUE(PosHoldStore(conn()).hold(h, nullptr).ok());
    const qint64 invoice = saveSalesWindowInvoice(QDate::currentDate());
    exec(QStringLiteral("UPDATE transactionmaster SET DoctCode = 'dr7' WHERE POS = 0"));

    open();
    auto* doctor = child<QComboBox>("cboDoctor");
    ASSERT_TRUE(doctor);
    auto* number = child<QLineEdit>("TxtVNo");
    number->setFocus();
    number->selectAll();
    type(QStringLiteral("2"));
    key(Qt::Key_Return);
    ASSERT_FALSE(w->isNewBill()) << "bill 2 shown";
    EXPECT_EQ(doctor->currentText(), QStringLiteral("Dr Sen")) << "a saved bill recalled";

    QTest::mouseClick(child<QPushButton>("CmdClear"), Qt::LeftButton);
    pump();
    whenShown(QStringLiteral("frmPOS_Retrieve"), [](QWidget* list) {
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("CmdRetrieve")), Qt::LeftButton);
    });
    key(Qt::Key_F10);
    ASSERT_TRUE(w->isRetrieved());
    EXPECT_EQ(doctor->currentText(), QStringLiteral("Dr Sen")) << "a held bill taken back";

    frmnewsales* sales = openSalesWindow(QStringLiteral("SI"));
    sales->txtBillNo->setFocus();
    sales->txtBillNo->setText(QString());
    QTest::keyClicks(sales->txtBillNo->Text1, QString::number(invoice));
    QTest::keyClick(sales->txtBillNo->Text1, Qt::Key_Tab);
    pump();
    ASSERT_EQ(sales->flxProd->TextMatrix(1, 2), QStringLiteral("P2")) << "the invoice recalled";
    EXPECT_EQ(sales->cboDoctor->currentText(), QStringLiteral("Dr Sen")) << "an invoice recalled in the sales window";
}

// A hold (F9) writes the bill as the window shows it: the header with the
// gross total, the bill discount as a number and as text, the party name
// trimmed and the moment of the hold to the second; each line's cells into
// their own columns (the three tax rates and amounts each into its own), and
// nothing else moves.
TEST_F(PosWindowTest, AHoldStoresTheBillAsShown) {
    Restore<bool, bool> keep(gBlnCess, gBlnDepot);
    gTaxLabel1 = QStringLiteral("Excise");
    gTaxLabel2 = QStringLiteral("Educess");
    gTaxInfo.Tax3Label = QStringLiteral("AST");
    gVatEnabled = true;
    gBlnCess = true;
    gBlnDepot = true;
    const TaxesNamedAsLabels taxNames(conn());
    exec(QStringLiteral("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                        "(902, 1, '2020-01-01', '2099-12-31', 10), (903, 1, '2020-01-01', '2099-12-31', 5), "
                        "(904, 1, '2020-01-01', '2099-12-31', 2), (905, 1, '2020-01-01', '2099-12-31', 3), "
                        "(906, 1, '2020-01-01', '2099-12-31', 10)"));
    exec(QStringLiteral("UPDATE productslab SET discount = 902, tax1 = 903, tax2 = 904, tax3 = 905, Cess = 906, "
                        "CessOn = 1 WHERE pcode = 'P1'"));
    open();
    child<QLineEdit>("TxtCode")->setFocus();
    type(QStringLiteral("P1"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    child<QLineEdit>("TxtQty")->selectAll();
    type(QStringLiteral("3"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    child<QLineEdit>("TxtRate")->selectAll();
    type(QStringLiteral("33.33"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->Rows(), 2);
    child<QLineEdit>("TxtSplDiscBill")->setFocus();
    type(QStringLiteral("0.35"));
    key(Qt::Key_Return);
    chooseParty("Ravi Stores");
    child<QLineEdit>("TxtRemarks")->setText(QStringLiteral("later "));
    const QStringList shown = [this] {
        QStringList cells;
        for (int c = 0; c < grid()->Cols(); ++c) cells << grid()->TextMatrix(1, c);
        return cells;
    }();
    const QString gross = child<QLabel>("LblGrossTotal")->text();
    const QString stock = stockOf(QStringLiteral("P1"), QStringLiteral("B1"));
    holdAs("  Walk-in  ");
    ASSERT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_EQ(grid()->Rows(), 1) << "cleared after the hold";

    EXPECT_EQ(rows(QStringLiteral("SELECT Issue_Code, VNo, Prefix, Suffix, IssueType, DCode, SaleOrderNo, "
                                  "DATE(IssueDate) = CURDATE(), LedCodeDr, LedCodeCr, Amt, DueDays, ChkDep, EmpId, "
                                  "Remarks, PartyName, Note1, SplDiscBill, AddDiscBill, ExRate, CurrencyCode, "
                                  "DNSIRequired, salescounter, isRevCalc, POS FROM onhold_bi")),
              QStringLiteral("1|1|0|0|SI|1||1|D1|SA|") + plain(gross) +
                  QStringLiteral("|-1|1||later |Walk-in||0.35|0.35|0||N|0|0|1"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d [AP]M$"))
                    .match(text(QStringLiteral("SELECT Mode FROM onhold_bi")))
                    .hasMatch())
        << text(QStringLiteral("SELECT Mode FROM onhold_bi")).toStdString();
    // Each stored line column beside the grid cell it holds; the three taxes'
    // rates (5, 2 and 3 %) and amounts differ, so a column taking another's shows.
    ASSERT_EQ(QSet<QString>({shown.value(15), shown.value(16), shown.value(17)}).size(), 3);
    ASSERT_EQ(QSet<QString>({shown.value(20), shown.value(21), shown.value(22)}).size(), 3);
    const struct {
        const char* column;
        int cell;
        bool text;  // compared as text; else as the number shown
    } cells[] = {{"PCode", 1, true},      {"BatchId", 3, true},    {"Packing", 13, true},  {"Qty", 4, false},
                 {"Rate", 5, false},      {"RateFC", 5, false},    {"TaxableAmt", 8, false}, {"DiscAmt", 9, false},
                 {"NetAmt", 10, false},   {"DiscRate", 12, false}, {"MRP", 14, false},     {"CSTRate", 15, false},
                 {"STRate", 16, false},   {"ASTRate", 17, false},  {"VATRate", 18, false}, {"CessPer", 19, false},
                 {"CSTAmt", 20, false},   {"STAmt", 21, false},    {"ASTAmt", 22, false},  {"VATAmt", 23, false},
                 {"Cess", 24, false},     {"cf", 27, false}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.column);
        const QString stored = text(QStringLiteral("SELECT %1 FROM onhold_id").arg(QLatin1String(c.column)));
        if (c.text)
            EXPECT_EQ(stored, shown.value(c.cell));
        else
            EXPECT_EQ(Money::fromLeadingNumber(stored), Money::fromLeadingNumber(shown.value(c.cell)))
                << "stored " << stored.toStdString() << ", shown " << shown.value(c.cell).toStdString();
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT Issue_Code, SlNo, ItemDesc, FreeQty, AddDisc, DVNo, PIssueCode, UnitId "
                                  "FROM onhold_id")),
              QStringLiteral("1|1||0|0.35||0|0"));
    EXPECT_EQ(stockOf(QStringLiteral("P1"), QStringLiteral("B1")), stock) << "a hold moves no stock";
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM generalledger")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'SI'")), QStringLiteral("0"));
}

// The Payment tab is a counter aid: F6 opens it with the grand total, a card
// payment lists the banks and hands its amount to Paid, and nothing typed
// there is stored with the bill.
TEST_F(PosWindowTest, PaymentTabIsACounterAid) {
    exec(QStringLiteral("DELETE FROM accountledger WHERE LedCode IN ('BK1', 'BK2')"));
    exec(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode) VALUES ('BK1', 'Zeta Bank', 10), "
                        "('BK2', 'Alpha Bank', 10)"));
    open();
    typeLine("P1", "1");
    chooseParty("Cash");
    key(Qt::Key_F6);
    EXPECT_EQ(child<QTabWidget>("SSTab1")->currentIndex(), 2);
    auto* mode = child<BCombo>("bcPayMode");
    EXPECT_TRUE(mode->isAncestorOf(focused()) || focused() == mode);
    EXPECT_EQ(child<NumericText>("ncPayAmt")->Text(), QStringLiteral("52"));
    mode->lineEdit()->selectAll();
    type(QStringLiteral("Cheque"));
    key(Qt::Key_Return);
    auto* bank = child<BCombo>("bcBank");
    ASSERT_GE(bank->ListCount(), 2);
    EXPECT_EQ(bank->Text(), QStringLiteral("Alpha Bank")) << "cheques list the banks by name";
    EXPECT_EQ(child<QLineEdit>("TxtPaid")->text(), QStringLiteral("52"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), child<QLineEdit>("txtCCNo"));
    type(QStringLiteral("4111111111111111"));
    key(Qt::Key_F12);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM payments")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM generalledger WHERE VType <> 'SI'")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE CONCAT_WS('|', Remarks, PName, FVNo, "
                                  "RegNo) LIKE '%4111%'")),
              QStringLiteral("0"));
    EXPECT_TRUE(child<QLineEdit>("txtCCNo")->text().isEmpty()) << "the card number goes with the bill";
}

// After a save (from the General tab, or with the Payment tab open after a
// card was chosen), a hold and a take-back from hold, the next code typed goes
// into the entry line's code box and takes its product.
TEST_F(PosWindowTest, TheNextCodeGoesIntoTheNewBillsCodeBox) {
    open();
    const auto heldBack = [&] {
        whenShown(QStringLiteral("frmPOS_Retrieve"), [](QWidget* list) {
            QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("CmdRetrieve")), Qt::LeftButton);
        });
        key(Qt::Key_F10);
    };
    const struct {
        const char* what;
        std::function<void()> run;
        int linesAfter;  // the bill's lines once the code is typed
    } cases[] = {
        {"saved", [&] { typeLine("P1", "1"); chooseParty("Cash"); key(Qt::Key_F12); }, 0},
        {"saved from the Payment tab",
         [&] {
             typeLine("P1", "2");
             chooseParty("Cash");
             key(Qt::Key_F6);
             child<BCombo>("bcPayMode")->lineEdit()->selectAll();
             type(QStringLiteral("Credit Card"));
             key(Qt::Key_Return);
             key(Qt::Key_F12);
         },
         0},
        {"held", [&] { typeLine("P1", "3"); chooseParty("Cash"); holdAs("Walk-in"); }, 0},
        {"taken back from hold", heldBack, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        c.run();
        if (HasFatalFailure()) return;
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(grid()->Rows() - 1, c.linesAfter);
        if (!focused()) {  // the party-name box just closed: the window is active again
            QApplication::setActiveWindow(w);
            pump();
        }
        ASSERT_EQ(focused(), child<QLineEdit>("TxtCode"))
            << "focus on " << (focused() ? focused()->objectName().toStdString() : std::string("nothing"));
        EXPECT_TRUE(child<QLineEdit>("TxtCode")->isVisible()) << "the General tab is open";
        type(QStringLiteral("P1"));
        key(Qt::Key_Return);
        EXPECT_EQ(child<QLineEdit>("TxtCode")->text(), QStringLiteral("P1"));
        EXPECT_TRUE(child<BCombo>("bcBatch")->isAncestorOf(focused()) || focused() == child<BCombo>("bcBatch"))
            << "on to the batch: " << (focused() ? focused()->objectName().toStdString() : std::string("nothing"));
        // The code begun given up with Clear (No: its entries left).
        answers = {MsgBox::No};
        QTest::mouseClick(child<QPushButton>("CmdClear"), Qt::LeftButton);
        pump();
        answers.clear();
        messages.clear();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE POS = 1")), QStringLiteral("2"));
}

// The bank lists of the windows that take a card or a cheque, each as its own
// rule has it: two banks under Banks ("Zeta Bank" not taking cards, "Alpha
// Bank" taking them) and one in a group below Banks that takes them. A card
// paid at the point of sale, or on the older sales invoice, lists the banks
// that take cards; a cheque every bank, by name; the sales window's payment
// row lists the ledgers directly under Banks whatever its mode.
TEST_F(PosWindowTest, EachCardAndBankListOffersItsOwnBanks) {
    exec(QStringLiteral("DELETE FROM accountledger WHERE LedCode IN ('BK1', 'BK2', 'BK3')"));
    exec(QStringLiteral("DELETE FROM accounthead WHERE HeadCode = 901"));
    exec(QStringLiteral("INSERT INTO accounthead (HeadCode, HeadName, UnderHead) VALUES (901, 'Card Banks', 10)"));
    exec(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode, FLAG) VALUES ('BK1', 'Zeta Bank', 10, 0), "
                        "('BK2', 'Alpha Bank', 10, 1), ('BK3', 'Beta Card Bank', 901, 1)"));
    OnExit back([] {
        exec(QStringLiteral("DELETE FROM accountledger WHERE LedCode IN ('BK1', 'BK2', 'BK3')"));
        exec(QStringLiteral("DELETE FROM accounthead WHERE HeadCode = 901"));
    });
    const auto ours = [](QStringList names) {
        names.removeIf([](const QString& n) { return !n.contains(QStringLiteral("Bank")) || n == QStringLiteral("Banks"); });
        names.sort();
        return names.join(QLatin1Char(','));
    };
    const auto pointOfSale = [&](const char* mode) {
        open();
        typeLine("P1", "1");
        chooseParty("Cash");
        key(Qt::Key_F6);
        auto* list = child<BCombo>("bcPayMode");
        list->lineEdit()->selectAll();
        type(QString::fromLatin1(mode));
        key(Qt::Key_Return);
        QStringList names;
        auto* bank = child<BCombo>("bcBank");
        for (int i = 0; i < bank->ListCount(); ++i) names << bank->List(i);
        delete w.data();
        return names;
    };
    const auto olderInvoice = [&](const char* mode) {
        QStringList names;
        for (const auto& [code, name] : OlderInvoiceStore(conn()).payLedgers(QString::fromLatin1(mode))) names << name;
        return names;
    };
    const auto salesWindow = [&](bool cash) {
        QStringList names;
        for (const SalesLookups::CodeName& l : SalesLookups::payLedgers(conn(), cash)) names << l.name;
        return names;
    };
    const struct {
        const char* what;
        std::function<QStringList()> list;
        const char* banks;
    } cases[] = {
        {"point of sale, Credit Card", [&] { return pointOfSale("Credit Card"); }, "Alpha Bank,Beta Card Bank"},
        {"point of sale, Cheque", [&] { return pointOfSale("Cheque"); }, "Alpha Bank,Beta Card Bank,Zeta Bank"},
        {"older sales invoice, CC", [&] { return olderInvoice("CC"); }, "Alpha Bank,Beta Card Bank"},
        {"older sales invoice, CQ", [&] { return olderInvoice("CQ"); }, "Alpha Bank,Beta Card Bank,Zeta Bank"},
        {"sales window, a card or cheque row", [&] { return salesWindow(false); }, "Alpha Bank,Zeta Bank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ours(c.list()), QString::fromLatin1(c.banks));
        if (HasFatalFailure()) return;
    }
}

// Delete removes the bill on screen only while the bill stored under its
// number is still the one shown. Another desk, on a connection of its own,
// deletes bill 3 and saves a new bill that takes its number and (its code
// counter set back) Code; later it
// deletes bill 1, which this window then steps onto (finding nothing, the
// number box shows 1 over bill 2 still on screen), and saves a new bill 1.
// Both deletes are refused and leave the other desk's bills; the bill stepped
// to afterwards is the one Delete removes.
TEST_F(PosWindowTest, DeleteOfABillReplacedAtAnotherDeskIsRefused) {
    PosBill b = storeThreeBills();
    Connection other;
    other.open(connectionString());
    PosBillStore deskB(other);
    auto replace = [&](int number) {
        b.number = number;
        b.remarks = QStringLiteral("desk B");
        b.lines = {line("P2", "S1", "5", "100")};
        PosSaved saved;
        ASSERT_TRUE(deskB.save(b, &saved).ok());
        ASSERT_EQ(saved.number, number);
    };
    auto stored = [] {
        return rows(QStringLiteral("SELECT m.Code, m.VNo, m.Remarks, d.PCode, d.Qty + 0 FROM transactionmaster m "
                                   "JOIN transactiondetail d ON d.Code = m.Code ORDER BY m.VNo")) +
               QLatin1Char('/') + stockOf(QStringLiteral("P2"), QStringLiteral("S1")) + QLatin1Char('/') +
               balanceOf(QStringLiteral("D1"));
    };
    open();
    auto* number = child<QLineEdit>("TxtVNo");
    auto shownQty = [&] { return grid()->Rows() > 1 ? grid()->TextMatrix(1, 4) : QStringLiteral("new"); };
    auto deleteRefused = [&](int vno) {
        const QString before = stored();
        messages.clear();
        QTest::mouseClick(child<QPushButton>("CmdDelete"), Qt::LeftButton);
        pump();
        EXPECT_EQ(messages, QStringList{voucherChangedDeleteText(vno) + QStringLiteral("\nError while deleting record")});
        EXPECT_EQ(stored(), before);
        EXPECT_FALSE(w->isNewBill()) << "the bill stays on screen";
    };
    auto step = [&](char c) {
        QApplication::setActiveWindow(w);
        number->setFocus();
        type(QString(QLatin1Char(c)));
    };

    step('(');
    ASSERT_EQ(shownQty(), QStringLiteral("3.00"));
    ASSERT_TRUE(deskB.remove(3).ok());
    restartRunningCodes(other);
    replace(3);
    EXPECT_EQ(text(QStringLiteral("SELECT Code FROM transactionmaster WHERE VNo = 3")), QStringLiteral("3"))
        << "the new bill took the freed Code";
    deleteRefused(3);

    step('(');
    ASSERT_EQ(shownQty(), QStringLiteral("2.00"));
    ASSERT_TRUE(deskB.remove(1).ok());
    step('(');
    ASSERT_EQ(number->text(), QStringLiteral("1"));
    ASSERT_EQ(shownQty(), QStringLiteral("2.00")) << "bill 1 is gone: bill 2 stays on screen";
    replace(1);
    deleteRefused(1);

    step('&');
    ASSERT_EQ(number->text(), QStringLiteral("2"));
    ASSERT_EQ(shownQty(), QStringLiteral("2.00"));
    messages.clear();
    QTest::mouseClick(child<QPushButton>("CmdDelete"), Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->isNewBill());
    EXPECT_EQ(rows(QStringLiteral("SELECT VNo, Remarks FROM transactionmaster ORDER BY VNo")),
              QStringLiteral("1|desk B;3|desk B"));
}

// F12 while another writer, without the lock, puts its master rows under the
// Code or number the save took: a code taken once gives the bill the next
// code under its own number, silently; a number taken meanwhile is told
// (typed and saved numbers, while the box still shows the typed one) before
// the print, which bears the number saved; six in a row fail as concurrent
// requests, printing nothing and leaving the bill on screen, and the next F12
// saves it. Each bill prints only once committed.
TEST_F(PosWindowTest, SaveMeetingDuplicatesThroughF12) {
    exec(QStringLiteral("UPDATE productbatch SET salesrate = 10.37 WHERE pcode = 'P1'"));
    open();
    child<QCheckBox>("chkPrint")->setChecked(true);
    QStringList prints;
    Restore keepPrint(PrintHook::installed);
    PrintHook::installed = [&](QWidget*, QWidget*, const QString&) {
        prints << child<QLineEdit>("TxtVNo")->text() + (gConn.inTransaction() ? QStringLiteral(" inside") : QString());
    };
    OnExit unhook([] { PosBillStore::beforeMasterInsert = {}; });
    const QString failed = QStringLiteral("Server failed to process concurrent requests\nTry again");
    const struct {
        const char* what;
        int times;    // tries meeting a duplicate
        bool onCode;  // the Code taken, else the number
        const char* typed;
        const char* message;  // the first box's text starts so; none when empty
        const char* savedAs;  // the number saved, at the first F12 or (failed) the second
    } cases[] = {
        {"a code taken once", 1, true, "1", "", "1"},
        {"a number taken meanwhile", 1, false, "2", "Voucher No '2 already exist\nInvoice saved as '3'", "3"},
        {"six codes taken", 6, true, "4", "Server failed", "4"},
        {"six numbers taken", 6, false, "5", "Server failed", "5"},
    };
    int writer = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int met = 0;
        PosBillStore::beforeMasterInsert = [&](Connection& conn, int code, int number) {
            if (met >= c.times) return;
            ++met;
            ++writer;
            conn.execute(QStringLiteral("INSERT INTO transactionmaster (Code, VNo, TransType, TransDate, Amt) "
                                        "VALUES (?, ?, 'SI', CURDATE(), 0)"),
                         {c.onCode ? code : writer, c.onCode ? writer : number});
        };
        typeLine("P1", "3");
        chooseParty("Ravi Stores");
        ASSERT_EQ(child<QLineEdit>("TxtVNo")->text(), QString::fromLatin1(c.typed));
        ASSERT_EQ(child<QLabel>("LblGrantTotal")->text(), QStringLiteral("32.00")) << "31.11 and 1.24 VAT, rounded";
        messages.clear();
        prints.clear();
        key(Qt::Key_F12);
        const bool failing = c.times > 5;
        if (*c.message) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith(failing ? failed : QString::fromLatin1(c.message)))
                << messages[0].toStdString();
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        }
        if (failing) {
            EXPECT_TRUE(prints.isEmpty()) << "nothing printed after a failed save";
            EXPECT_EQ(grid()->Rows(), 2) << "the bill stays on screen";
            EXPECT_EQ(child<QLabel>("LblGrantTotal")->text(), QStringLiteral("32.00"));
            EXPECT_EQ(child<QLineEdit>("TxtVNo")->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE POS = 1 AND VNo = ?"),
                           {QString::fromLatin1(c.typed)}),
                      QStringLiteral("0"));
            ASSERT_TRUE(w->isEnabled());
            PosBillStore::beforeMasterInsert = {};
            messages.clear();
            key(Qt::Key_F12);
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(prints, QStringList{QString::fromLatin1(c.savedAs)}) << "printed once committed, as saved";
        EXPECT_EQ(rows(QStringLiteral("SELECT d.Qty, m.Amt FROM transactionmaster m JOIN transactiondetail d ON "
                                      "d.Code = m.Code WHERE m.POS = 1 AND m.VNo = ?"),
                       {QString::fromLatin1(c.savedAs)}),
                  QStringLiteral("3|32.35"))
            << "its line under its own Code";
        EXPECT_EQ(grid()->Rows(), 1) << "cleared for the next bill";
        EXPECT_EQ(focused(), child<QLineEdit>("TxtCode"));
    }
    // The other writer's headers go before the books are checked.
    exec(QStringLiteral("DELETE FROM transactionmaster WHERE POS = 0"));
}

// Delete clicked while the server refuses a step of the reversal: its reason
// and "Error while deleting record", nothing taken back, the bill on screen
// and the Delete button keeping the focus, so that the next key (Space, once
// the server takes it) deletes the bill.
TEST_F(PosWindowTest, ADeletionTheServerRefusesLeavesTheBillAndTheFocus) {
    storeThreeBills();
    open();
    auto* number = child<QLineEdit>("TxtVNo");
    number->setFocus();
    number->selectAll();
    type(QStringLiteral("2"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->Rows(), 2);
    auto stored = [] {
        return rows(QStringLiteral("SELECT Code, VNo FROM transactionmaster ORDER BY Code")) + QLatin1Char('/') +
               text(QStringLiteral("SELECT COUNT(*) FROM generalledger")) + QLatin1Char('/') +
               stockOf(QStringLiteral("P1"), QStringLiteral("B1")) + QLatin1Char('/') + balanceOf(QStringLiteral("D1"));
    };
    const QString before = stored();
    auto* remove = child<QPushButton>("CmdDelete");
    for (const char* refused : {"BEFORE UPDATE ON accountledger", "BEFORE DELETE ON transactiondetail"}) {
        SCOPED_TRACE(refused);
        exec(QStringLiteral("CREATE TRIGGER pos_test_refused %1 FOR EACH ROW SIGNAL SQLSTATE '45000' "
                            "SET MESSAGE_TEXT = 'refused'")
                 .arg(QLatin1String(refused)));
        messages.clear();
        QTest::mouseClick(remove, Qt::LeftButton);
        pump();
        exec(QStringLiteral("DROP TRIGGER pos_test_refused"));
        EXPECT_EQ(messages, QStringList{QStringLiteral("refused\nError while deleting record")});
        EXPECT_EQ(stored(), before) << "nothing taken back";
        EXPECT_FALSE(w->isNewBill());
        EXPECT_EQ(grid()->Rows(), 2) << "the bill stays on screen";
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(focused(), remove);
    }
    messages.clear();
    key(Qt::Key_Space);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->isNewBill());
    EXPECT_EQ(rows(QStringLiteral("SELECT VNo FROM transactionmaster ORDER BY VNo")), QStringLiteral("1;3"));
    EXPECT_EQ(stockOf(QStringLiteral("P1"), QStringLiteral("B1")), QStringLiteral("60|60")) << "2 packs of 10 back";
}

// A bill recalled by its number from a new bill (the list standing past its
// end) puts the list on that bill, so stepping goes on from it: Down on the
// oldest bill shows it again, Up the next one.
TEST_F(PosWindowTest, RecallByNumberStepsOnFromTheBillRecalled) {
    storeThreeBills();
    open();
    auto* number = child<QLineEdit>("TxtVNo");
    const struct {
        const char* recalled;
        char step;
        const char* shown;
    } cases[] = {{"1", '(', "1"}, {"1", '&', "2"}, {"2", '(', "1"}, {"2", '&', "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.recalled) + c.step);
        QTest::mouseClick(child<QPushButton>("CmdClear"), Qt::LeftButton);
        pump();
        number->setFocus();
        number->selectAll();
        type(QString::fromLatin1(c.recalled));
        key(Qt::Key_Return);
        ASSERT_EQ(grid()->TextMatrix(1, 4), QString::fromLatin1(c.recalled) + QStringLiteral(".00"));
        // A bill without a bill discount shows the number 0.
        EXPECT_EQ(child<QLineEdit>("TxtSplDiscBill")->text(), QStringLiteral("0"));
        type(QString(QLatin1Char(c.step)));
        EXPECT_EQ(number->text(), QString::fromLatin1(c.shown));
        ASSERT_EQ(grid()->Rows(), 2);
        EXPECT_EQ(grid()->TextMatrix(1, 4), QString::fromLatin1(c.shown) + QStringLiteral(".00"));
    }
}

// A new bill's lines, then a saved bill asked for by the number box's Down
// key or by its number typed (checkNewDocumentRecallAnswers): Yes stores the
// new bill under its own number, then shows the one asked for. A saved bill is
// not edited in this window.
TEST_F(PosWindowTest, ANewBillAskedAboutOnARecallIsSavedUnderItsOwnNumber) {
    const auto number = [this] { return child<QLineEdit>("TxtVNo"); };
    const auto typeNumber = [this, number](QWidget*, int n) {
        number()->setFocus();
        number()->selectAll();
        type(QString::number(n));
        key(Qt::Key_Return);
    };
    RecallAnswerWindow win;
    win.name = "frmPOS";
    // Bills 1 to 3 to Ravi Stores of n Soap Bars, from the company as it stood.
    win.reset = [this] {
        standCompany();
        addSoapVat();
        storeThreeBills();
    };
    win.open = [this]() -> QWidget* {
        open();
        return w.data();
    };
    win.recall = [this, typeNumber](QWidget* x, int n) {
        QTest::mouseClick(child<QPushButton>("CmdClear"), Qt::LeftButton);
        pump();
        typeNumber(x, n);
    };
    win.edit = [this](QWidget*) {
        typeLine("P1", "7");
        chooseParty("Ravi Stores");
    };
    win.save = [this](QWidget*) {
        QTest::mouseClick(child<QPushButton>("CmdSave"), Qt::LeftButton);
        pump();
    };
    win.step = [this, number](QWidget*, int delta) {
        number()->setFocus();
        type(QString(QLatin1Char(delta > 0 ? '&' : '(')));
    };
    win.type = typeNumber;
    win.number = [number](QWidget*) { return number()->text(); };
    win.shown = [this](QWidget*) {
        QStringList cells;  // a new bill's grid may hold no line yet
        for (int c = 1; grid()->Rows() > 1 && c < grid()->Cols(); ++c) cells << grid()->TextMatrix(1, c);
        return cells.join(QLatin1Char('|'));
    };
    win.books = [] { return storedBooks(conn()); };
    checkNewDocumentRecallAnswers(win);
}

// A bill saved in bar-code mode prints its labels through the label designer
// once committed: one per unit, with the point of sale's own label format.
TEST_F(PosWindowTest, LabelsOfASavedBillPrintThroughTheDesigner) {
    LabelSheetPdf labels(30);
    open();
    typeLine("P1", "2");
    typeLine("P2", "1");
    chooseParty("Ravi Stores");
    child<QCheckBox>("chkUseBarCode")->setChecked(true);
    key(Qt::Key_F12);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")), QStringLiteral("1"));
    EXPECT_EQ(labels.take(), (QStringList{"1 P1 B1", "2 P1 B1", "3 P2 S1"}));
}

// A maker's code scanned in bar-code mode (digits that are no product's
// code) is the batch that carries it: the line takes the product's code, its
// batch and rate, and a second scan merges into it; the program's own label
// ("00100") scans back the same way. Digits no batch carries are no product.
TEST_F(PosWindowTest, AMakersBarCodeScannedTakesItsBatch) {
    exec(QStringLiteral("UPDATE productbatch SET barcode = 8901234567890 WHERE batchcode = 'B1'"));
    exec(QStringLiteral("UPDATE productbatch SET barcode = 100 WHERE batchcode = 'S1'"));
    open();
    child<QCheckBox>("chkUseBarCode")->setChecked(true);
    for (const char* scanned : {"8901234567890", "8901234567890", "00100"}) {
        SCOPED_TRACE(scanned);
        child<QLineEdit>("TxtCode")->setFocus();
        type(QString::fromLatin1(scanned));
        key(Qt::Key_Return);
        ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(child<BCombo>("bcpacking")->isAncestorOf(focused()) || focused() == child<BCombo>("bcpacking"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
    }
    ASSERT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(grid()->TextMatrix(1, 1) + QLatin1Char('|') + grid()->TextMatrix(1, 2) + QLatin1Char('|') +
                  grid()->TextMatrix(1, 3) + QLatin1Char('|') + grid()->TextMatrix(1, 4),
              QStringLiteral("P1|Soap Bar|B1|2"));
    EXPECT_EQ(grid()->TextMatrix(2, 1) + QLatin1Char('|') + grid()->TextMatrix(2, 3), QStringLiteral("P2|S1"));
    child<QLineEdit>("TxtCode")->setFocus();
    type(QStringLiteral("8901234567891"));
    key(Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Product not found")});
}

// A bill whose lines are taxed every way the point of sale taxes them (a
// non-medicine item with a discount slab, taxes 1 to 3, VAT and a cess; a
// medicine with its VAT within the MRP), with a bill discount, shows and prints
// what it was saved with once every batch, slab and product has changed. A
// shown bill is not saved again: Save leaves every table as it was.
TEST_F(PosWindowTest, ARecalledBillShowsAndPrintsWhatWasSaved) {
    Restore<bool> keepCess(gBlnCess);
    gTaxLabel1 = QStringLiteral("Excise");
    gTaxLabel2 = QStringLiteral("Educess");
    gTaxInfo.Tax3Label = QStringLiteral("AST");
    gVatEnabled = true;
    gBlnCess = true;
    gRoundOff = false;
    const TaxesNamedAsLabels taxNames(conn());
    // Soap Bar: discount 10 %, taxes 5 %, 2 % and 3 %, VAT 4 %, cess 10 % on tax 1;
    // Cough Syrup: VAT 12 % within its MRP.
    exec(QStringLiteral("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                        "(902, 1, '2020-01-01', '2099-12-31', 10), (903, 1, '2020-01-01', '2099-12-31', 5), "
                        "(904, 1, '2020-01-01', '2099-12-31', 2), (905, 1, '2020-01-01', '2099-12-31', 3), "
                        "(906, 1, '2020-01-01', '2099-12-31', 10), (907, 1, '2020-01-01', '2099-12-31', 12)"));
    exec(QStringLiteral("UPDATE productslab SET discount = 902, tax1 = 903, tax2 = 904, tax3 = 905, Cess = 906, "
                        "CessOn = 1 WHERE pcode = 'P1'"));
    exec(QStringLiteral("INSERT INTO productslab (pcode, vat, VatOn, purchase) VALUES ('P2', 907, 0, 0)"));
    std::unique_ptr<frmGetdetails> details;
    const auto shown = [&] {
        QStringList out = gridShown(*grid());
        for (const char* l : {"LblGrossTotal", "LblTotalQty", "LblNetTotal", "LblTotalDisc", "LblTotalTax",
                              "LblGrantTotal"})
            out << QString::fromLatin1(l) + QLatin1Char('=') + child<QLabel>(l)->text();
        out << QStringLiteral("bill discount=") + child<QLineEdit>("TxtSplDiscBill")->text();
        gDetailsType = QStringLiteral("SI");
        details = std::make_unique<frmGetdetails>();
        details->frminv = w;
        details->Form_Load();
        for (int r = 1; r < details->grid()->Rows(); ++r)
            for (int c = 0; c < details->grid()->Cols(); ++c)
                if (c != DetailColumn::Expiry)
                    out << QStringLiteral("details[%1,%2]=%3").arg(r).arg(c).arg(details->grid()->TextMatrix(r, c));
        return out + printedVoucher(conn(), w, details.get(), 22);
    };
    const auto recall = [&] {
        delete w.data();
        open();
        child<QLineEdit>("TxtVNo")->setFocus();
        child<QLineEdit>("TxtVNo")->selectAll();
        type(QStringLiteral("1"));
        key(Qt::Key_Return);
    };
    checkRecalledAsSaved(conn(), {"POS bill",
                                  [&] {
                                      open();
                                      typeLine("P1", "3");
                                      typeLine("P2", "2");
                                      child<QLineEdit>("TxtSplDiscBill")->setFocus();
                                      type(QStringLiteral("1.5"));
                                      key(Qt::Key_Return);
                                      chooseParty("Ravi Stores");
                                      messages.clear();
                                      key(Qt::Key_F12);
                                      EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
                                  },
                                  [&] {
                                      recall();
                                      return grid()->Rows() == 3 ? shown() : QStringList();
                                  },
                                  [&] {
                                      recall();
                                      key(Qt::Key_F12);
                                  }});
    EXPECT_EQ(rows(QStringLiteral("SELECT SlNo, tax, tax2, ast, vat, vatamt, CESS, CESSAMT, Discper, Discamt, "
                                  "tax1per, tax2per, tax3per FROM transactiondetail ORDER BY SlNo")),
              QStringLiteral("1|6.75|2.84|4.34|4|5.96|10|0.67|10|15|5|2|3;2|0|0|0|12|24|0|0|0|0|0|0|0"))
        << "the figures each line was charged, at the company's decimals as shown";
    delete w.data();
}

#include "PosWindowTest.moc"
