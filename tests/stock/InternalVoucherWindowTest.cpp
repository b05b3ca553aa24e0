#include "StockFixture.h"
#include "support/VoucherWindowTest.h"
#include "support/NotedBoxes.h"
#include "support/ProductLists.h"
#include "support/BooksCheck.h"
#include "support/DayClosing.h"
#include "support/PrintedVoucher.h"
#include "support/RecalledVoucherCases.h"

#include "core/books/BudgetCheck.h"
#include "core/books/clsAccount.h"

#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "platform/Clock.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "core/hooks/PrintHook.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "printing/LayoutSlots.h"
#include "stock/InternalVoucherStore.h"
#include "stock/StockWindows.h"
#include "stock/frmInternalVoucher.h"
#include "support/Restore.h"
#include "support/TradingAnswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <deque>

namespace {

using Boxes = NotedBoxes;

}  // namespace

class InternalVoucherWindowTest : public VoucherWindowTest<StockDbTest, frmInternalVoucher> {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        resetInternalVouchers(conn());
        standVoucherWindowSettings(conn());
        gNStock = 0;
        gExceedBudget = 0;
        registerStockWindows();
        registerLookupLists({}, [this] { return ledgers = new PickingLedgerList(conn()); });
        ASSERT_NE(gLedgerCache(), nullptr);
    }
    void TearDown() override {
        delete w;
        registerLookupLists({}, {});
        StockDbTest::TearDown();
    }

    void open(InternalKind kind, bool withRights = true) {
        ASSERT_NO_FATAL_FAILURE(showWindow(internalVoucherType(kind).windowName, withRights));
        if (w) w->findChild<QCheckBox*>("chkPrint")->setChecked(false);
    }
    FlexGrid* adjGrid() const { return child<FlexGrid>("flxadjust"); }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }

    // Types a line the way a user does: code, Enter, batch, Enter, quantity, Enter.
    void typeLine(const char* code, const char* batch, const char* qty) {
        child<QTabWidget>("stSales")->setCurrentIndex(0);
        ASSERT_NO_FATAL_FAILURE(typeCode(code));
        ASSERT_NO_FATAL_FAILURE(typeBatch(batch));
        ASSERT_NO_FATAL_FAILURE(typeQuantity(qty));
    }
    // An adjustment row by keys: Down once for "Add", twice for "Less", and
    // Enter; the ledger list's pick; the amount and Enter (which opens the next row).
    void typeAdjustment(bool add, const char* ledger, const char* amount) {
        child<QTabWidget>("stSales")->setCurrentIndex(1);
        QComboBox* kind = child<QComboBox>("cboaddless");
        if (!kind->isVisible()) {
            adjGrid()->setFocus();
            adjGrid()->setCol(2);
        }
        ASSERT_TRUE(kind->isVisible()) << "the Add/Less list lies over its cell";
        ledgers->picks.push_back(QString::fromLatin1(ledger));
        kind->setCurrentIndex(-1);
        QTest::keyClick(kind, Qt::Key_Down);
        if (!add) QTest::keyClick(kind, Qt::Key_Down);
        QTest::keyClick(kind, Qt::Key_Return);
        ASSERT_TRUE(child<NumericText>("txtAmt")->isVisible()) << "the picked account moves on to the amount";
        QTest::keyClicks(focused(), QString::fromLatin1(amount));
        QTest::keyClick(focused(), Qt::Key_Return);
    }
    void typeNumber(const QString& n) {
        QLineEdit* edit = child<NumericText>("txtBillNo")->findChild<QLineEdit*>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, n);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString balances(const char* settings) {
        return text(QStringLiteral("SELECT GROUP_CONCAT(COALESCE(Balance, 0) + 0 ORDER BY FIELD(LedCode, ?, 'Depot', "
                                   "'RO', 'DS') SEPARATOR '|') FROM AccountLedger WHERE LedCode IN (?, 'Depot', 'RO', "
                                   "'DS')"),
                    {QString::fromLatin1(settings), QString::fromLatin1(settings)});
    }

    PickingLedgerList* ledgers = nullptr;
    // The program state the tests set, given back after each.
    Restore<bool, bool, bool, bool, QTime, quint8, quint8, QDate, QDate, qint16, qint16, QString, QString> keep_{
        gBlnManufacturer, gBlnDayClosing, gBlnEditLock,   gBlnDepot, gDayClosing, gNStock, gExceedBudget,
        gPeriodFrom,      gPeriodTo,      gDefaultDepot, gDecimalPlaces, gEmpId,  gUserId};
};

// An issue typed by keys with an Add and a Less adjustment and a cash discount,
// saved, recalled and deleted: the depot's stock falls and comes back, the lines
// balance, and every balance returns to its start.
TEST_F(InternalVoucherWindowTest, IssueWithAdjustmentsTypedSavedRecalledAndDeleted) {
    Boxes boxes;
    open(InternalKind::Issue);
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
    EXPECT_EQ(label("lblFromDepot"), QStringLiteral("From Depot"));
    typeLine("P1", "B1", "4");
    EXPECT_EQ(grid()->TextMatrix(1, 9), QStringLiteral("12.500")) << "the issue takes the sales rate";
    EXPECT_EQ(grid()->TextMatrix(1, 0), QString());
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("50.000"));
    typeAdjustment(true, "Round Off", "10");
    typeAdjustment(false, "Discount on Sales", "3");
    EXPECT_EQ(adjGrid()->TextMatrix(1, 2) + adjGrid()->TextMatrix(1, 3), QStringLiteral("AddRound Off"));
    EXPECT_EQ(label("lblAdjustTot"), QStringLiteral("7.000"));
    QLineEdit* disc = child<NumericText>("txtCashDisc")->findChild<QLineEdit*>();
    disc->setFocus();
    disc->selectAll();
    QTest::keyClicks(disc, QStringLiteral("-5"));
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("52.000")) << "50 - 5 + 10 - 3; the minus is not taken";

    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 2 can't be saved.\r\n Do you want to continue?")});
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("196.000|96.000"));
    EXPECT_EQ(balances("TTD"), QStringLiteral("-45.0000|52.0000|-10.0000|3.0000"));
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2")) << "cleared, the next number shown";
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("0.000"));
    EXPECT_EQ(ledgers->updated.size(), 4) << "the ledger list takes the touched ledgers again";

    typeNumber(QStringLiteral("1"));
    EXPECT_FALSE(w->isNewVoucher());
    EXPECT_EQ(grid()->TextMatrix(1, 5), QStringLiteral("B1"));
    EXPECT_EQ(adjGrid()->TextMatrix(2, 2) + adjGrid()->TextMatrix(2, 3), QStringLiteral("LessDiscount on Sales"));
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("52.000"));
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmdedit")->isEnabled());

    // Edited: the Less row deleted, saved again under its number.
    click("cmdedit");
    child<QTabWidget>("stSales")->setCurrentIndex(1);
    adjGrid()->setFocus();
    adjGrid()->setRow(2);
    adjGrid()->setCol(2);
    QTest::keyClick(child<QComboBox>("cboaddless"), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(adjGrid()->Rows(), 2);
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("55.000"));
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{});
    EXPECT_EQ(balances("TTD"), QStringLiteral("-45.0000|55.0000|-10.0000|0.0000"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'II'"), "1");

    typeNumber(QStringLiteral("1"));
    click("CmdDelete");
    EXPECT_EQ(boxes.last(), QStringLiteral("Do you want to Delete the current Bill?"));
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("200.000|100.000"));
    EXPECT_EQ(balances("TTD"), QStringLiteral("0.0000|0.0000|0.0000|0.0000"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM GeneralLedger"), "0");
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1")) << "the number is given back";
}

// A receipt typed by keys: the purchase rate per pack, the depot's stock rises
// by packs times cf, the depot is credited.
// The tab order: the issue takes the adjustments grid after the item grid,
// the receipt after its Close button.
TEST_F(InternalVoucherWindowTest, EachWindowTabsThroughItsOwnOrder) {
    const struct {
        InternalKind kind;
        QStringList order;
    } cases[] = {{InternalKind::Issue, {"flxProduct", "flxadjust", "txtCashDisc", "chkPrint", "CmdSave", "cmdclose"}},
                 {InternalKind::Receipt, {"flxProduct", "txtCashDisc", "chkPrint", "CmdSave", "cmdclose", "flxadjust"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(internalVoucherType(c.kind).windowName.toStdString());
        open(c.kind);
        QStringList seen;
        QWidget* start = child<FlexGrid>("flxProduct");
        QWidget* at = start;
        for (int i = 0; i < 400 && (i == 0 || at != start); ++i, at = at->nextInFocusChain())
            if (c.order.contains(at->objectName()) && !seen.contains(at->objectName())) seen << at->objectName();
        EXPECT_EQ(seen, c.order);
        delete w.data();
    }
}

TEST_F(InternalVoucherWindowTest, ReceiptTypedAndSavedRaisesTheDepotsStock) {
    Boxes boxes;
    open(InternalKind::Receipt);
    EXPECT_EQ(label("lblFromDepot"), QStringLiteral("To Depot"));
    typeLine("P2", "Z1", "2");
    // The batch's cf in the number format.
    EXPECT_EQ(grid()->TextMatrix(1, 7) + QLatin1Char('|') + grid()->TextMatrix(1, 9), QStringLiteral("10.000|150.000"));
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("300.000"));
    // A save the server refuses keeps what was typed, to be saved again.
    conn().execute(QStringLiteral("CREATE TRIGGER internal_test_no_insert BEFORE INSERT ON TransactionDetail FOR "
                                  "EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    click("CmdSave");
    conn().execute(QStringLiteral("DROP TRIGGER internal_test_no_insert"));
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Data saving failed"))) << boxes.last().toStdString();
    EXPECT_EQ(grid()->TextMatrix(1, 2), QStringLiteral("P2"));
    EXPECT_EQ(stockOf("P2", "Z1") + balances("TFD"), QStringLiteral("100.000|100.0000.0000|0.0000|0.0000|0.0000"));
    click("CmdSave");
    EXPECT_EQ(stockOf("P2", "Z1"), QStringLiteral("120.000|120.000"));
    EXPECT_EQ(movedIn(QStringLiteral("IReceipt"), "P2", "Z1"), QStringLiteral("20.000"));
    EXPECT_EQ(balances("TFD"), QStringLiteral("300.0000|-300.0000|0.0000|0.0000"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', LedCodeDr, LedCodeCr) FROM TransactionMaster WHERE TransType = 'IR'"),
              QStringLiteral("TFD|Depot"));
}

// The issue's negative-stock setting: 2 packs of 10 from a batch holding 15
// units in the depot.
TEST_F(InternalVoucherWindowTest, IssueNegativeStockModes) {
    Restore keep(gNStock);
    holdOpeningStock("P2", "Z1", "15");
    const struct {
        quint8 mode;
        int answer;
        const char* message;
        const char* saved;
    } cases[] = {
        {2, MsgBox::Yes, "The Invoice will not be saved due to Negative stocks of P2", "0"},
        {1, MsgBox::No, "There are Negative Stock for products P2 . Continue?", "0"},
        {1, MsgBox::Yes, "There are Negative Stock for products P2 . Continue?", "1"},
        {0, MsgBox::Yes, nullptr, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        gNStock = c.mode;
        Boxes boxes;
        boxes.answer = c.answer;
        open(InternalKind::Issue);
        typeLine("P2", "Z1", "2");
        // The empty row that Enter opened goes again.
        QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Delete, Qt::ShiftModifier);
        ASSERT_EQ(grid()->Rows(), 2);
        boxes.clear();
        click("CmdSave");
        if (c.message) {
            EXPECT_EQ(boxes, QStringList{QString::fromLatin1(c.message)});
        } else {
            EXPECT_EQ(boxes, QStringList{});
        }
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'II'"), QString::fromLatin1(c.saved));
        if (QString::fromLatin1(c.saved) == QStringLiteral("0")) {
            EXPECT_EQ(grid()->TextMatrix(1, 2), QStringLiteral("P2")) << "a refused save keeps the entries";
        }
        delete w;
        // A saved issue goes again, so the next mode meets the batch's 15 units.
        const int saved = value("SELECT COALESCE(MAX(VNo), 0) FROM TransactionMaster WHERE TransType = 'II'").toInt();
        if (saved) {
            EXPECT_TRUE(InternalVoucherStore(conn(), internalVoucherType(InternalKind::Issue)).remove(saved).ok());
        }
    }
}

// An issue debits the depot's ledger with its grand total and answers that
// ledger's budget as budgetVerdict says, through each company setting: saved
// without a word, asked (Yes saves, No does not) or refused. (The budget only
// bites on a ledger kept under the debtors, as the depot's is here.)
TEST_F(InternalVoucherWindowTest, IssueAnswersTheBudgetOfTheDepotsLedger) {
    const QVariant head = conn().scalar(QStringLiteral("SELECT HeadCode FROM AccountLedger WHERE LedCode = 'Depot'"));
    conn().execute(QStringLiteral("UPDATE AccountLedger SET HeadCode = 9 WHERE LedCode = 'Depot'"));
    OnExit headBack([&] {
        conn().execute(QStringLiteral("UPDATE AccountLedger SET HeadCode = ? WHERE LedCode = 'Depot'"), {head});
        conn().execute(QStringLiteral("DELETE FROM BudgetDet"));
    });
    const Money grand(50);  // 4 packs at 12.50
    for (const TradingAnswers::Case& c : TradingAnswers::cases()) {
        SCOPED_TRACE(c.what);
        gExceedBudget = c.setting;
        TradingAnswers::setBudgetFor(conn(), QStringLiteral("Depot"), grand, c.over);
        clsAccount accounts(conn());
        EXPECT_EQ(budgetVerdict(accounts, QStringLiteral("Depot"), grand, QDate::currentDate(), c.setting),
                  TradingAnswers::verdict(c));
        const int before = text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'II'").toInt();
        Boxes boxes;
        boxes.answer = c.answer;
        open(InternalKind::Issue);
        typeLine("P1", "B1", "4");
        // The empty row that Enter opened goes again.
        QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Delete, Qt::ShiftModifier);
        ASSERT_EQ(label("lblGrandTotAmt"), QStringLiteral("50.000"));
        boxes.clear();
        click("CmdSave");
        QStringList expected;
        if (c.asked) expected << QStringLiteral("Budget exceeded. Do you want to continue?");
        if (c.refused) expected << QStringLiteral("Budget exceeded. The voucher can't be saved.");
        EXPECT_EQ(boxes, expected);
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'II'").toInt(),
                  before + (c.saved ? 1 : 0));
        delete w;
    }
}

// Opening needs the settings ledger: a blank value is no ledger and the window
// does not open. Buttons check the user's right when they run.
TEST_F(InternalVoucherWindowTest, NoSettingsLedgerNoWindowAndRightsAtTheButton) {
    {
        Boxes boxes;
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '' WHERE ParamName = 'DepotIssue'"));
        open(InternalKind::Issue);
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Select a Sales Account from Settings")});
        EXPECT_FALSE(w->isVisible());
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << "the window closed at once";
    }
    Boxes boxes;
    open(InternalKind::Receipt, false);
    ASSERT_TRUE(w);
    typeLine("P1", "B1", "1");
    boxes.clear();
    w->CmdSave_Click();
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_EQ(boxes, QStringList(1, RightsHook::kNoRightMessage)) << "F7 acts on its release";
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_EQ(boxes, QStringList(2, RightsHook::kNoRightMessage)) << "the layout choice needs the Save right too";
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
}

// Kept widths, Esc, the layout choice and printing while saving, on the receipt
// window.
TEST_F(InternalVoucherWindowTest, WidthsEscapeLayoutAndPrintOnSave) {
    Boxes boxes;
    DeleteSetting(QStringLiteral("InwardFlow\\ColWidths"));
    open(InternalKind::Receipt);
    grid()->setColWidth(7, 1111);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetSetting(QStringLiteral("InwardFlow\\ColWidths"), QStringLiteral("CF")), QStringLiteral("1111"));

    open(InternalKind::Receipt);
    EXPECT_EQ(grid()->ColWidth(7), 1111) << "the stored width comes back";
    conn().execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno = 16"));
    w->setLayoutFile(LayoutSlots::layoutsFolder() + QStringLiteral("/receipt.trz"));
    // A file in the Layouts folder is stored relative to it (each desk has its
    // own folder); one elsewhere by its full path.
    EXPECT_EQ(text("SELECT TRIM(filedest) FROM layout WHERE slno = 16"), QStringLiteral("Layouts/receipt.trz"));
    boxes.clear();
    w->setLayoutFile(QStringLiteral("/srv/other.trz"));
    EXPECT_EQ(boxes.size(), 2) << "a second question before another file replaces the stored one";
    EXPECT_EQ(text("SELECT TRIM(filedest) FROM layout WHERE slno = 16"), QStringLiteral("/srv/other.trz"));

    QStringList printed;
    const auto before = PrintHook::installed;
    OnExit restore([before] { PrintHook::installed = before; });
    PrintHook::installed = [&printed](QWidget* form, QWidget*, const QString&) {
        printed << form->objectName() + QLatin1Char(' ') +
                       form->findChild<NumericText*>(QStringLiteral("txtBillNo"))->Text();
    };
    child<QCheckBox>("chkPrint")->setChecked(true);
    typeLine("P1", "B2", "1");
    click("CmdSave");
    EXPECT_EQ(printed, QStringList{QStringLiteral("frmInwardFlow 1")}) << "printed after the commit";

    Clock::HeldMoment clock;  // the second Esc comes within the second, however slow the machine
    typeLine("P1", "B2", "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(grid()->TextMatrix(1, 2), QString()) << "the first Esc clears";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(boxes.last(),
              QStringLiteral("Restored column width will be applied to \r\nthe grid when you reopen the form."));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w && w->isVisible()) << "a second Esc within a second closes";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetSetting(QStringLiteral("InwardFlow\\ColWidths"), QStringLiteral("CF")), QStringLiteral("0"));
}

// Stepping through the numbers: Up from the last voucher gives a blank new one
// with the next number; Down at 1 stays at 1 and shows voucher 1.
TEST_F(InternalVoucherWindowTest, SteppingThroughTheNumbers) {
    Boxes boxes;
    open(InternalKind::Issue);
    typeLine("P1", "B1", "1");
    click("CmdSave");
    NumericText* number = child<NumericText>("txtBillNo");
    expectDownStepsToVoucherOne();
    expectUpStepsToANewVoucher();
    QTest::mouseClick(child<QWidget>("udVoucherUp"), Qt::LeftButton);
    EXPECT_EQ(number->Text(), QStringLiteral("2")) << "past the counter stays at the next number";
    // Drill-down opens the window by name and recalls through the meta-object.
    number->setText(QStringLiteral("1"));
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "ShowRecord"));
    EXPECT_EQ(w->property("strTransType").toString(), QStringLiteral("II"));
    EXPECT_FALSE(w->isNewVoucher());
}

// Adjustment rows that may not be posted stay marked and count nothing: the
// depot's own ledger (its account emptied), a name no ledger has, a zero amount.
TEST_F(InternalVoucherWindowTest, AdjustmentRowsThatCannotBePostedStayMarked) {
    Boxes boxes;
    open(InternalKind::Issue);
    typeLine("P1", "B1", "2");
    typeAdjustment(true, "Main Depot", "5");
    typeAdjustment(true, "Ghost Ledger", "4");
    typeAdjustment(false, "Round Off", "0");
    typeAdjustment(true, "Round Off", "2");
    // Mark and account of each row.
    const char* expected[] = {"x|", "x|Ghost Ledger", "x|Round Off", "|Round Off"};
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(adjGrid()->TextMatrix(r, 0) + QLatin1Char('|') + adjGrid()->TextMatrix(r, 3),
                  QString::fromLatin1(expected[r - 1]))
            << "row " << r;
    EXPECT_EQ(label("lblAdjustTot"), QStringLiteral("2.000"));
    boxes.answer = MsgBox::Yes;
    click("CmdSave");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', SlNo, LedCode) ORDER BY SlNo) FROM GeneralLedger"),
              QStringLiteral("1:TTD,2:Depot,3:RO"));
}

// Edit and Delete refuse after the day-closing time, but not the built-in
// administrator.
TEST_F(InternalVoucherWindowTest, DayClosingRefusesEditAndDeleteButNotTheAdministrator) {
    if (QTime::currentTime().hour() == 0 && QTime::currentTime().minute() == 0) GTEST_SKIP() << "at the closing minute";
    Boxes boxes;
    open(InternalKind::Receipt);
    typeLine("P1", "B1", "1");
    click("CmdSave");
    gBlnDayClosing = true;
    gDayClosing = QTime(0, 0);
    gEmpId = QStringLiteral("E7");
    gUserId = QStringLiteral("clerk");
    typeNumber(QStringLiteral("1"));
    boxes.clear();
    if (midnightClosingLocksNow()) {
        click("cmdedit");
        click("CmdDelete");
        EXPECT_EQ(boxes, (QStringList{QStringLiteral("User has no right to edit this voucher"),
                                      QStringLiteral("User has no right to delete this voucher")}));
    }
    boxes.clear();
    gEmpId = QStringLiteral("E0");
    gUserId = QStringLiteral("Admin");
    click("CmdDelete");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Do you want to Delete the current Bill?")});
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
}

// The date a voucher is saved under: after the day's closing time one dated
// today is saved dated tomorrow (the depot's stock, the voucher and its ledger
// lines all carry it) and tomorrow is the latest date; without day closing no
// date after today is taken.
TEST_F(InternalVoucherWindowTest, SavedDateAfterTheDaysClosing) {
    if (QTime::currentTime().hour() == 0 && QTime::currentTime().minute() == 0) GTEST_SKIP() << "at the closing minute";
    const QDate today = QDate::currentDate();
    const struct {
        bool closing;
        int typedDays;
        int savedDays;  // -1: refused as a future date
    } cases[] = {{false, 0, 0}, {false, 1, -1}, {true, 0, 1}, {true, 1, 1}, {true, 2, -1}};
    for (InternalKind kind : {InternalKind::Issue, InternalKind::Receipt}) {
        const InternalVoucherType& type = internalVoucherType(kind);
        for (const auto& c : cases) {
            SCOPED_TRACE(type.caption.toStdString() + (c.closing ? " after closing, " : " no closing, ") +
                         std::to_string(c.typedDays));
            resetInternalVouchers(conn());
            gBlnDayClosing = c.closing;
            gDayClosing = QTime(0, 0);
            Boxes boxes;
            open(kind);
            child<DatePicker>("dtpDate")->setValue(today.addDays(c.typedDays));
            typeLine("P1", "B1", "1");
            // The empty row that Enter opened goes again.
            QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Delete, Qt::ShiftModifier);
            boxes.clear();
            click("CmdSave");
            const QVariantList key{type.transType};
            if (c.savedDays < 0) {
                EXPECT_EQ(boxes, QStringList{QStringLiteral(" Transaction cannot be on a future date")});
                EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = ?", key), "0");
                EXPECT_EQ(grid()->TextMatrix(1, 2), QStringLiteral("P1")) << "the entries stay";
            } else {
                const QString saved = today.addDays(c.savedDays).toString(Qt::ISODate);
                EXPECT_EQ(text("SELECT TransDate FROM TransactionMaster WHERE TransType = ?", key), saved);
                EXPECT_EQ(text("SELECT GROUP_CONCAT(DISTINCT VDate) FROM GeneralLedger WHERE VType = ?", key), saved);
                EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(InvDate) FROM Inventory WHERE PCode = 'P1' AND "
                                              "BatchCode = 'B1' AND %1 <> 0")
                                   .arg(kind == InternalKind::Issue ? "IIssue" : "IReceipt")),
                          saved);
                const int number = value("SELECT VNo FROM TransactionMaster WHERE TransType = ?", key).toInt();
                EXPECT_TRUE(InternalVoucherStore(conn(), type).remove(number).ok());
            }
            delete w;
        }
    }
}

namespace {

// A product list whose last pick (P2, "Zinc Syrup") is still standing.
struct StalePickProductList : QuietProductList {
    QVariant GetSelectedCode() override { return QStringLiteral("P2"); }
    QVariant GetSelectedName() override { return QStringLiteral("Zinc Syrup"); }
    QVariant GetName(const QString& code) override {
        return code == QLatin1String("P1") ? QStringLiteral("Paracetamol") : QStringLiteral("Zinc Syrup");
    }
};

}  // namespace

// The code typed into the code box stays the row's product when the box is left,
// whatever the shared product list last picked; the receipt shows the balance of
// the adjustment account picked.
TEST_F(InternalVoucherWindowTest, TypedCodeBeatsAStalePickAndTheReceiptShowsTheAccountBalance) {
    Boxes boxes;
    registerLookupLists([] { return new StalePickProductList; },
                        [this] { return ledgers = new PickingLedgerList(conn()); });
    ASSERT_NE(gProductCache(), nullptr);
    ASSERT_NE(gLedgerCache(), nullptr);
    for (InternalKind kind : {InternalKind::Issue, InternalKind::Receipt}) {
        open(kind);
        typeLine("P1", "B1", "1");
        EXPECT_EQ(grid()->TextMatrix(1, 2) + QLatin1Char('|') + grid()->TextMatrix(1, 3),
                  QStringLiteral("P1|Paracetamol"));
        delete w;
    }
    conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
                                  "(?, 1, 'JV', 1, 'RO', 0, 8), (?, 2, 'JV', 1, 'CA', 8, 0)"),
                   {QDate::currentDate(), QDate::currentDate()});
    BooksCheck::standRunningBalances(conn());
    open(InternalKind::Receipt);
    typeAdjustment(true, "Round Off", "1");
    EXPECT_EQ(label("lblABalance"), QStringLiteral("8.000")) << "a credit balance shown by its size";
}

// Enter in the remarks moves on past the tab strip into the item grid, whose
// code box opens on the current cell.
TEST_F(InternalVoucherWindowTest, EnterInTheRemarksReachesTheItemGrid) {
    Boxes boxes;
    open(InternalKind::Issue);
    QLineEdit* remarks = child<QLineEdit>("txtRmk");
    remarks->setFocus();
    QTest::keyClicks(remarks, QStringLiteral("it's shelf 4"));
    EXPECT_EQ(remarks->text(), QStringLiteral("its shelf 4")) << "the apostrophe is dropped";
    QTest::keyClick(remarks, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(focused(), child<QLineEdit>("TxtCode"));
}

// A cash discount typed with more decimals than the company keeps and saved by
// Alt+S while its box still holds the focus counts as the box shows it once
// left: the stored discount and the posted grand total are the shown figures.
TEST_F(InternalVoucherWindowTest, CashDiscountSavedByAltSCountsAtTheCompanysDecimals) {
    Boxes boxes;
    open(InternalKind::Issue);
    typeLine("P1", "B1", "4");
    QLineEdit* disc = child<NumericText>("txtCashDisc")->findChild<QLineEdit*>();
    disc->setFocus();
    disc->selectAll();
    QTest::keyClicks(disc, QStringLiteral("1.23456"));
    ASSERT_TRUE(disc->hasFocus());
    // A shortcut reaches the window once the window system has made it active
    // (the first window a program shows becomes active a moment later).
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->windowHandle(), Qt::Key_S, Qt::AltModifier);  // through the window, as a shortcut
    // The button's animated click saves a moment later: waited for, as a
    // loaded machine stretches the moment.
    const auto saved = [] {
        return text("SELECT CONCAT_WS('|', Amt + 0, CashDisc + 0) FROM TransactionMaster WHERE TransType = 'II'");
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !saved().isEmpty(); }, 10'000));
    EXPECT_EQ(saved(), QStringLiteral("50.0000|1.2350"));
    EXPECT_EQ(balances("TTD"), QStringLiteral("-48.7650|48.7650|0.0000|0.0000"));
}

// An issue and a receipt of a single and a pack line with an adjustment and a
// cash discount show and print what they were saved with once every batch has
// changed, and saved again unchanged leave every table as it was.
TEST_F(InternalVoucherWindowTest, ARecalledVoucherShowsPrintsAndSavesWhatWasSaved) {
    for (const auto& [kind, slot] : {std::pair{InternalKind::Issue, 17}, std::pair{InternalKind::Receipt, 16}}) {
        Boxes boxes;
        checkRecalledAsSaved(conn(), recalledStockVoucher(
                                         slot == 17 ? "internal issue" : "internal receipt",
                                         [&, kind = kind] {
                                             delete w;
                                             open(kind);
                                             return w.data();
                                         },
                                         [&, kind = kind] {
                                             open(kind);
                                             typeLine("P1", "B1", "4");
                                             typeLine("P2", "Z1", "2");
                                             typeAdjustment(true, "Round Off", "10");
                                             QLineEdit* disc = child<NumericText>("txtCashDisc")->findChild<QLineEdit*>();
                                             disc->setFocus();
                                             disc->selectAll();
                                             QTest::keyClicks(disc, QStringLiteral("5"));
                                             click("CmdSave");
                                         },
                                         [&, slot = slot] {
                                             QStringList out = gridShown(*grid()) + gridShown(*adjGrid(), "adjust");
                                             for (const char* l : {"lblNetAmt", "lblAdjustTot", "lblGrandTotAmt"})
                                                 out << QString::fromLatin1(l) + '=' + label(l);
                                             return out + printedVoucher(conn(), w, nullptr, slot);
                                         },
                                         boxes));
        delete w;
    }
}
