#include "CounterSalesFixture.h"
#include "support/NotedBoxes.h"
#include "support/BooksCheck.h"
#include "support/DayClosing.h"

#include "core/books/BudgetCheck.h"
#include "core/books/clsAccount.h"
#include "core/controls/NumericText.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Formatting.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "reports/GeneralRegisters.h"
#include "reports/ReportCells.h"
#include "sales/CounterSalesPricing.h"
#include "sales/CounterSalesStore.h"
#include "sales/SalesWindows.h"
#include "sales/frmCounterSales.h"
#include "support/RecallAnswerCases.h"
#include "support/RecalledVoucherCases.h"
#include "support/SettledWindows.h"
#include "support/TradingAnswers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <deque>
#include <functional>
#include <tuple>

namespace {

using Boxes = NotedBoxes;  // every box answered Yes

// The sales register's VAT and VatFree of the posted counter voucher `vno`, as
// its summary over the voucher's day shows them ("12.40|28.03").
QString registerVat(Connection& conn, const QString& vno) {
    GeneralRegister::Criteria c;
    c.from = c.to =
        conn.scalar(QStringLiteral("SELECT TransDate FROM TransactionMaster WHERE TransType = 'CS' AND VNo = ?"), {vno})
            .toDate();
    c.heading = QStringLiteral("Sales");
    c.kinds = {QStringLiteral("CS")};
    c.company = GeneralRegister::Switches::company();
    c.company.taxApplicable = true;
    for (const BookRow& row : GeneralRegister::issueSummary(conn, c).rows) {
        const QStringList cells = ReportCells::split(row.text);
        if (cells.value(0) == QStringLiteral("CS - ") + vno) return cells.value(12) + QLatin1Char('|') + cells.value(13);
    }
    return QStringLiteral("no row of CS - ") + vno;
}

}  // namespace

class CounterSalesWindowTest : public CounterSalesDbTest {
protected:
    void SetUp() override {
        CounterSalesDbTest::SetUp();
        conn().execute(QStringLiteral("UPDATE SlabDet SET StartDate = '2000-01-01', EndDate = '2099-12-31'"));
        conn().execute(QStringLiteral("UPDATE ProductBatch SET Packing = IF(batchcode = 'A1', '10s', 'Pcs'), barcode = IF(batchcode = 'A1', 12345678905, NULL)"));
        gBlnManufacturer = false;
        gBlnDayClosing = false;
        gBlnEditLock = false;
        gRateEdit = false;
        gBlnMultiSaleRate = false;
        gExceedBudget = 0;
        gPeriodFrom = QDate::currentDate().addYears(-1);
        gPeriodTo = QDate::currentDate().addYears(1);
        registerSalesWindows();
    }
    void TearDown() override {
        delete w;
        settleWindows();
        CounterSalesDbTest::TearDown();
    }

    void open(bool withRights = true) {
        w = qobject_cast<frmCounterSales*>(WindowRegistry::window(QStringLiteral("frmCounterSales")));
        ASSERT_TRUE(w);
        if (withRights) RightsHook::actUnder(w, 500);  // a menu every login holds
        w->show();
        QApplication::setActiveWindow(w);
    }
    template <typename T = QWidget>
    T* child(const char* name) const {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    FlexGrid* bill() const { return child<FlexGrid>("flxProduct"); }
    FlexGrid* posting() const { return child<FlexGrid>("flxPostProduct"); }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    // Amoxil (batch A1, its own unit) typed into row 1 of the bill, up to its quantity.
    void startAmoxilLine() {
        bill()->setFocus();
        bill()->setRow(1);
        bill()->setCol(frmCounterSales::kCode);
        type(child("TxtCode"), "M1");
        type(child("bcBatch"), "A1");
        type(child("bcUnit"), "");
    }
    // The line of Amoxil with its quantity.
    void typeAmoxilLine(const char* qty) {
        startAmoxilLine();
        type(child("TxtQty"), qty);
    }
    // Types into the editor lying over the current cell, then Enter.
    void type(QWidget* editor, const char* text) {
        ASSERT_TRUE(editor->isVisible()) << editor->objectName().toStdString();
        QLineEdit* edit = qobject_cast<QLineEdit*>(editor) ? static_cast<QLineEdit*>(editor) : editor->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        edit->selectAll();
        if (*text) QTest::keyClicks(edit, QString::fromLatin1(text));
        QTest::keyClick(edit, Qt::Key_Return);
    }

    Restore<bool, bool, bool, bool, bool, quint8, QDate, QDate> keepState_{
        gBlnManufacturer, gBlnDayClosing, gBlnEditLock, gRateEdit, gBlnMultiSaleRate, gExceedBudget, gPeriodFrom, gPeriodTo};
    QPointer<frmCounterSales> w;
};

// The post of the waiting bills answers the cash ledger's budget as
// budgetVerdict says, through each company setting: posted without a word,
// asked (Yes posts, No does not) or refused. (The budget only bites on a cash
// ledger kept under the debtors, as here.)
TEST_F(CounterSalesWindowTest, PostAnswersTheBudgetOfTheCashLedger) {
    conn().execute(QStringLiteral("UPDATE AccountLedger SET HeadCode = 9 WHERE LedCode = 'CA'"));
    OnExit headBack([] { conn().execute(QStringLiteral("UPDATE AccountLedger SET HeadCode = 11 WHERE LedCode = 'CA'")); });
    QStringList boxes;
    std::deque<int> answers;
    const MsgBox::Handler previous = MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r.text;
        if (answers.empty()) return int(MsgBox::Yes);
        const int a = answers.front();
        answers.pop_front();
        return a;
    });
    OnExit handlerBack([&] { MsgBox::setHandler(previous); });
    open();
    for (const TradingAnswers::Case& c : TradingAnswers::cases()) {
        SCOPED_TRACE(c.what);
        typeAmoxilLine("5");
        click("CmdSave");
        ASSERT_TRUE(child<QPushButton>("cmdpost")->isEnabled());
        const Money total = Money::fromText(child<QLabel>("lblPTotalAmt")->text());
        gExceedBudget = c.setting;
        TradingAnswers::setBudgetFor(conn(), QStringLiteral("CA"), total, c.over);
        clsAccount accounts(conn());
        EXPECT_EQ(budgetVerdict(accounts, QStringLiteral("CA"), total, QDate::currentDate(), c.setting),
                  TradingAnswers::verdict(c));
        const QString posted = text(QStringLiteral("SELECT COUNT(*) FROM TransactionMaster"));
        boxes.clear();
        answers = {c.answer};
        click("cmdpost");
        QStringList expected;
        if (c.asked) expected << QStringLiteral("The budget of the cash account will be exceeded. Continue?");
        if (c.refused) expected << QStringLiteral("The budget of the cash account will be exceeded.");
        EXPECT_EQ(boxes, expected);
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TransactionMaster")).toInt(),
                  posted.toInt() + (c.saved ? 1 : 0));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM CounterSales")).toInt() == 0, c.saved)
            << "the posted bills leave the waiting list; the others wait";
    }
}

// A bill of two lines typed with keys (code, batch, unit, quantity) is saved
// into the waiting list and moves its stock; Post makes it voucher 1 with its
// ledger lines; the voucher recalled by number is edited and posted again, then
// cancelled, and the stock comes back.
TEST_F(CounterSalesWindowTest, BillTypedSavedPostedEditedAndCancelled) {
    Boxes boxes;
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(w->isMaximized()) << "the counter takes the whole screen when it is brought forward";
    EXPECT_EQ(child<NumericText>("TxtVNo")->Text(), QStringLiteral("1"));
    EXPECT_FALSE(child<QPushButton>("cmdpost")->isEnabled()) << "nothing is waiting";
    bill()->setFocus();
    bill()->setRow(1);
    bill()->setCol(frmCounterSales::kCode);
    // The unit's column as narrow as a clerk may have left it.
    bill()->setColWidth(frmCounterSales::kPacking, 600);
    // Loose units of a pack of 10: 9.00 each, with the 12 % VAT inside the MRP loaded on.
    type(child("TxtCode"), "M1");
    type(child("bcBatch"), "A1");
    EXPECT_EQ(child<BCombo>("bcUnit")->Text(), QStringLiteral("Single"));
    {
        // The unit's pick list over its narrow cell shows "Single" from its first letter, and
        // the expiry cell its whole month.
        QLineEdit* unit = child<BCombo>("bcUnit")->lineEdit();
        const int frame = unit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, unit);
        EXPECT_GE(unit->width() - 2 * frame - 4, unit->fontMetrics().horizontalAdvance(QStringLiteral("Single")))
            << "the box has room for its whole text";
        ASSERT_FALSE(bill()->TextMatrix(1, frmCounterSales::kExpiry).isEmpty());
        EXPECT_EQ(bill()->shownText(1, frmCounterSales::kExpiry), bill()->TextMatrix(1, frmCounterSales::kExpiry));
    }
    type(child("bcUnit"), "");
    EXPECT_EQ(child<QLabel>("lblStockQty")->text(), QStringLiteral("100.00"));
    type(child("TxtQty"), "5");
    ASSERT_EQ(bill()->Rows(), 3) << "Enter on the quantity starts a new line";
    // The same batch by the pack: the rate follows the unit.
    type(child("TxtCode"), "M1");
    type(child("bcBatch"), "A1");
    type(child("bcUnit"), "10s");
    EXPECT_EQ(child<QLabel>("lblStockQty")->text(), QStringLiteral("10.00")) << "the stock in packs";
    type(child("TxtQty"), "11");
    EXPECT_EQ(boxes.value(0), QStringLiteral("Entered Quantity is Greater than Delivered Quantity"));
    ASSERT_EQ(bill()->Rows(), 3) << "the quantity stays open";
    type(child("TxtQty"), "1");
    ASSERT_EQ(bill()->Rows(), 4);
    const struct {
        int row;
        const char* rate;
        const char* amount;
    } lines[] = {{1, "10.2", "51.00"}, {2, "102", "102.00"}};
    for (const auto& l : lines) {
        EXPECT_EQ(bill()->TextMatrix(l.row, frmCounterSales::kMark), QString());
        EXPECT_EQ(bill()->TextMatrix(l.row, frmCounterSales::kProduct), QStringLiteral("Amoxil"));
        EXPECT_EQ(bill()->TextMatrix(l.row, frmCounterSales::kRate), QString::fromLatin1(l.rate));
        EXPECT_EQ(bill()->TextMatrix(l.row, frmCounterSales::kAmount), QString::fromLatin1(l.amount));
    }
    EXPECT_EQ(child<QLabel>("lblNetAmt")->text(), QStringLiteral("153.00"));

    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 3 can't be saved.\r\n Do you want to continue?")});
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', SlNo, Packing, Qty + 0, CF + 0, Total + 0) ORDER BY SlNo) "
                   "FROM CounterSales"),
              QStringLiteral("1|Single|5.0000|1.0000|153.0000,2|10s|1.0000|10.0000|153.0000"));
    EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("85.000|85.000"));
    EXPECT_EQ(bill()->Rows(), 2) << "the bill grid is ready for the next bill";
    EXPECT_EQ(posting()->TextMatrix(2, frmCounterSales::kAmount), QStringLiteral("102.00"));
    for (const auto& [row, rate] : {std::pair{1, "10.20"}, std::pair{2, "102.00"}})
        EXPECT_EQ(posting()->TextMatrix(row, frmCounterSales::kRate), QString::fromLatin1(rate))
            << "the waiting line's rate in the company's number format";
    EXPECT_EQ(child<QLabel>("lblPTotalAmt")->text(), QStringLiteral("153.00"));
    ASSERT_TRUE(child<QPushButton>("cmdpost")->isEnabled());

    click("cmdpost");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', VNo, Amt + 0, LedCodeCr, LedCodeDr) FROM TransactionMaster"),
              QStringLiteral("1|153.0000|SA|CA"));
    EXPECT_EQ(balanceOf("CA"), QStringLiteral("153.0000"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM CounterSales"), "0");
    EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("85.000|85.000")) << "the post moves no stock";
    EXPECT_EQ(child<NumericText>("TxtVNo")->Text(), QStringLiteral("2"));
    EXPECT_FALSE(child<QPushButton>("cmdpost")->isEnabled());

    child<NumericText>("TxtVNo")->setText(QStringLiteral("1"));
    bool found = false;
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "ShowRecord", Q_RETURN_ARG(bool, found), Q_ARG(bool, false),
                                          Q_ARG(bool, false)));
    EXPECT_TRUE(found);
    EXPECT_FALSE(w->isNewBill());
    EXPECT_EQ(posting()->TextMatrix(1, frmCounterSales::kCode), QStringLiteral("M1"));
    EXPECT_EQ(posting()->TextMatrix(2, frmCounterSales::kAmount), QStringLiteral("102.00"));
    EXPECT_EQ(child<QLabel>("lblPTotalAmt")->text(), QStringLiteral("153.00"));
    EXPECT_FALSE(child<QPushButton>("cmdpost")->isEnabled());
    ASSERT_TRUE(child<QPushButton>("cmdedit")->isEnabled());
    ASSERT_TRUE(child<QPushButton>("CmdDelete")->isEnabled());

    // Edit: the first line's quantity from 5 to 3, then post again under the same number.
    click("cmdedit");
    EXPECT_EQ(w->currentGrid(), posting());
    ASSERT_TRUE(child<QPushButton>("cmdpost")->isEnabled());
    posting()->setCol(frmCounterSales::kQty);
    QLineEdit* qty = child<QLineEdit>("TxtQty");
    ASSERT_TRUE(qty->isVisible());
    qty->selectAll();
    QTest::keyClicks(qty, QStringLiteral("3"));
    click("cmdpost");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', COUNT(*), MAX(VNo), MAX(Amt) + 0) FROM TransactionMaster"),
              QStringLiteral("1|1|132.6000"));
    EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("87.000|87.000"));
    EXPECT_EQ(balanceOf("CA"), QStringLiteral("132.6000"));
    EXPECT_TRUE(w->isNewBill());

    child<NumericText>("TxtVNo")->setText(QStringLiteral("1"));
    ASSERT_TRUE(w->ShowRecord());
    boxes.clear();
    click("CmdDelete");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Do you want to Cancel the current Bill?")});
    EXPECT_EQ(text("SELECT Cancelled FROM TransactionMaster WHERE VNo = 1"), "1");
    EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("100.000|100.000"));
    EXPECT_EQ(balanceOf("CA"), QStringLiteral("0.0000"));
    EXPECT_TRUE(w->isNewBill());

    child<NumericText>("TxtVNo")->setText(QStringLiteral("1"));
    EXPECT_TRUE(w->ShowRecord());
    EXPECT_TRUE(child<QLabel>("lblCancel")->isVisibleTo(w));
    EXPECT_FALSE(child<QPushButton>("CmdDelete")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("cmdedit")->isEnabled());
}

// A row the save leaves out counts in no stored total. With manufacturers
// kept, a line of a product without one is marked though it has an amount;
// Yes to "The row[s] 2,3 can't be saved" saves the other line, which carries
// its own amount as the bill's total (the label counted the row left out too),
// moves its stock alone, and posts that total.
TEST_F(CounterSalesWindowTest, ARowLeftOutCountsInNoStoredTotal) {
    gBlnManufacturer = true;
    Boxes boxes;
    open();
    bill()->setFocus();
    bill()->setRow(1);
    bill()->setCol(frmCounterSales::kCode);
    type(child("TxtCode"), "M1");
    type(child("bcBatch"), "A1");
    type(child("bcUnit"), "10s");
    type(child("TxtQty"), "1");
    type(child("TxtCode"), "N1");
    type(child("bcBatch"), "S1");
    type(child("bcUnit"), "");
    type(child("TxtQty"), "2");
    ASSERT_EQ(bill()->TextMatrix(1, frmCounterSales::kMark), QString());
    ASSERT_EQ(bill()->TextMatrix(2, frmCounterSales::kMark), QStringLiteral("x")) << "no manufacturer";
    const Money kept = Money::fromText(bill()->TextMatrix(1, frmCounterSales::kAmount));
    ASSERT_TRUE(Money::fromText(bill()->TextMatrix(2, frmCounterSales::kAmount)).isPositive());
    ASSERT_NE(Money::fromText(child<QLabel>("lblNetAmt")->text()), kept) << "the label counts the marked row";
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 2,3 can't be saved.\r\n Do you want to continue?")});
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', PCode, Total + 0)) FROM CounterSales"),
              QStringLiteral("M1|") + kept.toString(4));
    EXPECT_EQ(stockOf("N1", "S1"), QStringLiteral("100.000|100.000")) << "the row left out moves no stock";
    click("cmdpost");
    EXPECT_EQ(text("SELECT Amt + 0 FROM TransactionMaster"), kept.toString(4));
    EXPECT_EQ(BooksCheck::violations(conn()), QStringList());
}

// A posted voucher edited and another one's number typed (checkRecallAnswers):
// Yes posts the edit under the edited voucher's own number, No and Cancel
// store nothing. The number box takes no arrows.
TEST_F(CounterSalesWindowTest, AnEditIsPostedUnderItsOwnNumber) {
    RecallAnswerWindow win;
    win.name = "frmCounterSales";
    // Vouchers 1 to 3, each a bill of n + 1 units of Amoxil saved and posted.
    win.reset = [this] {
        delete w;
        SetUp();
        restartRunningCodes(conn());
        open();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w; }, 1000));
        for (int n = 1; n <= 3; ++n) {
            typeAmoxilLine(QByteArray::number(n + 1).constData());
            click("CmdSave");
            click("cmdpost");
        }
        ASSERT_EQ(text("SELECT GROUP_CONCAT(VNo ORDER BY VNo) FROM TransactionMaster"), "1,2,3");
        delete w;
    };
    win.open = [this]() -> QWidget* {
        open();
        return w.data();
    };
    const auto recall = [this](QWidget*, int n) {
        auto* vno = child<NumericText>("TxtVNo");
        vno->setFocus();
        vno->setText(QString());
        QTest::keyClicks(vno->findChild<QLineEdit*>(), QString::number(n));
        child<QPushButton>("CmdClear")->setFocus();  // the box left: the voucher is recalled
        QApplication::processEvents();
    };
    win.recall = recall;
    win.type = recall;
    win.edit = [this](QWidget*) {
        click("cmdedit");
        posting()->setCol(frmCounterSales::kQty);
        QLineEdit* qty = child<QLineEdit>("TxtQty");
        ASSERT_TRUE(qty->isVisible());
        qty->selectAll();
        QTest::keyClicks(qty, QStringLiteral("9"));
        QTest::keyClick(qty, Qt::Key_Return);
    };
    win.save = [this](QWidget*) { click("cmdpost"); };
    win.step = {};
    win.number = [this](QWidget*) { return child<NumericText>("TxtVNo")->Text(); };
    win.shown = [this](QWidget*) {
        return posting()->TextMatrix(1, frmCounterSales::kCode) + QLatin1Char('|') +
               posting()->TextMatrix(1, frmCounterSales::kQty) + QLatin1Char('|') +
               child<QLabel>("lblPTotalAmt")->text();
    };
    win.books = [] { return storedBooks(conn()); };
    checkRecallAnswers(win);
}

// A scanned bar code (a code starting with "0": here a maker's UPC-A, the
// EAN-13 "0012345678905"; or a maker's code of digits that is no product's,
// EAN-13 "8901234567890") fills the line from its batch and moves on to the
// next line; a product typed by code is taken while typing.
TEST_F(CounterSalesWindowTest, ScannedAndTypedCodes) {
    conn().execute(QStringLiteral("UPDATE ProductBatch SET barcode = 8901234567890 WHERE batchcode = 'S1'"));
    Boxes boxes;
    open();
    bill()->setFocus();
    bill()->setRow(1);
    bill()->setCol(frmCounterSales::kCode);
    type(child("TxtCode"), "0012345678905");
    ASSERT_EQ(bill()->Rows(), 3);
    EXPECT_EQ(bill()->Row(), 2);
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kMark), QString());
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kBatch), QStringLiteral("A1"));
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kAmount), QStringLiteral("10.20"));
    type(child("TxtCode"), "8901234567890");
    ASSERT_EQ(bill()->Rows(), 4);
    EXPECT_EQ(bill()->Row(), 3);
    EXPECT_EQ(bill()->TextMatrix(2, frmCounterSales::kCode) + QLatin1Char('|') +
                  bill()->TextMatrix(2, frmCounterSales::kBatch) + QLatin1Char('|') +
                  bill()->TextMatrix(2, frmCounterSales::kQty),
              QStringLiteral("N1|S1|1"));
    EXPECT_FALSE(bill()->TextMatrix(2, frmCounterSales::kAmount).isEmpty());
    QLineEdit* code = child<QLineEdit>("TxtCode");
    ASSERT_TRUE(code->isVisible());
    QTest::keyClicks(code, QStringLiteral("N"));
    EXPECT_EQ(bill()->TextMatrix(3, frmCounterSales::kProduct), QString());
    QTest::keyClicks(code, QStringLiteral("1"));
    EXPECT_EQ(bill()->TextMatrix(3, frmCounterSales::kProduct), QStringLiteral("Soap")) << "taken while typing";
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(child<BCombo>("bcBatch")->isVisible());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}

// Each button checks its right when pressed; without one nothing happens.
TEST_F(CounterSalesWindowTest, ButtonsWithoutTheirRightDoNothing) {
    CounterSalesStore(conn()).saveBill({line("N1", "S1", "Single", "1", "1", "0", "50", "50")}, kDay, 1, Money(50))
        .show();
    Boxes boxes;
    open(false);
    for (const char* b : {"CmdSave", "cmdpost", "CmdClear"}) {
        SCOPED_TRACE(b);
        boxes.clear();
        click(b);
        EXPECT_EQ(boxes, QStringList{RightsHook::kNoRightMessage});
    }
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
    EXPECT_EQ(text("SELECT COUNT(*) FROM CounterSales"), "1");
}

// The counter opens in the main window's area and maximises itself as it
// comes forward: its Voucher No and Date row shows wholly inside the area,
// maximised and put back to its size alike.
TEST_F(CounterSalesWindowTest, TheVoucherRowShowsMaximisedAndRestored) {
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1000, 760);
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    w = qobject_cast<frmCounterSales*>(WindowRegistry::window(QStringLiteral("frmCounterSales")));
    ASSERT_TRUE(w);
    RightsHook::actUnder(w, 500);
    QMdiSubWindow* frame = sbAddMdiChild(area, w);
    w->show();
    area->setActiveSubWindow(frame);
    QTest::qWait(20);
    ASSERT_TRUE(frame->isMaximized());
    const auto rowShows = [&] {
        QStringList hidden;
        for (const char* name : {"lblVNo", "TxtVNo", "lblDate", "dtpDate"}) {
            QWidget* c = child(name);
            const QRect inArea(c->mapTo(area->viewport(), QPoint(0, 0)), c->size());
            if (!area->viewport()->rect().contains(inArea)) hidden << QString::fromLatin1(name);
        }
        return hidden.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(rowShows(), "") << "maximised";
    frame->showNormal();
    QTest::qWait(10);
    EXPECT_EQ(rowShows(), "") << "restored";
    w->setParent(nullptr);
    delete w;
}

// The window needs the company's sales and cash accounts.
TEST_F(CounterSalesWindowTest, WithoutItsAccountsTheWindowDoesNotOpen) {
    for (const char* account : {"Sales", "Cash"}) {
        SCOPED_TRACE(account);
        const QString name = QString::fromLatin1(account);
        const QString kept = text("SELECT ParamValue FROM ParamList WHERE ParamName = ?", {name});
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = NULL WHERE ParamName = ?"), {name});
        Boxes boxes;
        open();
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Select a %1 Account from Settings").arg(name)});
        QTest::qWait(20);
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ?"), {kept, name});
        delete w;
    }
}

// Column widths are kept per grid when the window closes; Ctrl+Alt+R resets
// them, and the closing after it stores none.
TEST_F(CounterSalesWindowTest, ColumnWidthsKeptAndReset) {
    Boxes boxes;
    const QString section = QStringLiteral("Counter Sales\\flxPostProduct\\ColWidths");
    DeleteSetting(section);
    open();
    posting()->setColWidth(frmCounterSales::kBatch, 2222);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetSetting(section, QStringLiteral("Batch")), QStringLiteral("2222"));

    open();
    EXPECT_EQ(posting()->ColWidth(frmCounterSales::kBatch), 2222) << "the stored width comes back";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(boxes.last(), QStringLiteral("Restored column width will be applied to \r\nthe grid when you reopen the form"));
    posting()->setColWidth(frmCounterSales::kBatch, 3333);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetSetting(section, QStringLiteral("Batch")), QStringLiteral("0"));
}

// Both grids follow the company's settings: the headers of the taxes in use
// carry their names and a tax not in use keeps its columns hidden; the
// manufacturer, free and rate-type columns stay hidden while their settings are
// off, whatever width is stored; a stored 0 leaves the design width; and a
// distributor's fourth rate type reads "PTS".
TEST_F(CounterSalesWindowTest, TheGridsFollowTheCompanysSettings) {
    Restore<QString, QString, QString, QString, bool, bool> keep(gTaxLabel1, gTaxLabel2, gTaxName1, gTaxName2,
                                                                 gTaxApplicable, gCompDistributor);
    gTaxLabel1 = QStringLiteral("CST");
    gTaxLabel2.clear();  // tax 2 not in use
    gTaxName1 = QStringLiteral("Tax 1");
    gTaxName2 = QStringLiteral("Tax 2");
    gTaxInfo.Tax3Label = QStringLiteral("Surch");
    gTaxApplicable = true;
    gCompDistributor = true;
    gSalesFree = false;
    gBlnMultiSaleRate = false;
    gBlnManufacturer = false;
    const QString section = QStringLiteral("Counter Sales\\flxProduct\\ColWidths");
    SaveSetting(section, QStringLiteral("Manufacturer"), QStringLiteral("2000"));
    SaveSetting(section, QStringLiteral("Free"), QStringLiteral("800"));
    SaveSetting(section, QStringLiteral("Code"), QStringLiteral("0"));
    OnExit forget([&] { DeleteSetting(section); });
    Boxes boxes;
    open();
    using W = frmCounterSales;
    for (FlexGrid* g : {bill(), posting()}) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_EQ(g->TextMatrix(0, W::kTax1Per), QStringLiteral("CST%"));
        EXPECT_EQ(g->TextMatrix(0, W::kTax1Amt), QStringLiteral("CST Amt"));
        EXPECT_EQ(g->TextMatrix(0, W::kTax3Amt), QStringLiteral("Surch Amt"));
        EXPECT_GT(g->ColWidth(W::kTax1Amt), 15);
        EXPECT_GT(g->ColWidth(W::kTax3Amt), 15);
        for (int c : {int(W::kTax2Amt), int(W::kMfr), int(W::kFree), int(W::kMultiRate)})
            EXPECT_EQ(g->ColWidth(c), 0) << c;
    }
    EXPECT_EQ(bill()->ColWidth(W::kCode), posting()->ColWidth(W::kCode)) << "a stored 0 leaves the design width";
    EXPECT_EQ(child<BCombo>("bcSalesRate")->List(3), QStringLiteral("PTS"));
}

namespace {

// The product look-up list: offers `pick` when shown and notes what it is told.
struct FakeProductList : ProductLookup {
    static inline QStringList calls;
    static inline QString pick;
    static inline QVariant pickedName;  // the name the list gives (null: none)
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override { calls << QStringLiteral("show"); }
    void Hide() override {}
    void AddItem(const QString& c, const QString&, const QString&, const QString&, Quantity s) override {
        calls << QStringLiteral("add %1 %2").arg(c, s.toString());
    }
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString& c, const QString&, const QString&, const QString&, Quantity s) override {
        calls << QStringLiteral("update %1 %2").arg(c, s.toString());
    }
    QVariant GetSelectedCode() override { return pick.isEmpty() ? QVariant() : QVariant(pick); }
    QVariant GetSelectedName() override { return pickedName; }
    QVariant GetCode(const QString&) override { return QVariant(); }
    QVariant GetName(const QString&) override { return QVariant(); }
    void MoveMe(int left, int top, int width) override { moved = {left, top, width}; }
    static inline QList<int> moved;
};

}  // namespace

// The product list opened from the name cell of a line whose code found no
// product: cancelled, the line keeps its code and name and the focus goes to
// Save; cancelled over an emptied search box (the list names "" then), the name
// is emptied, the code kept, and the batch cell is next.
TEST_F(CounterSalesWindowTest, ACancelledProductPickLeavesTheLine) {
    Boxes boxes;
    registerLookupLists([] { return new FakeProductList; }, {});
    OnExit restore([] {
        registerLookupLists({}, {});
        FakeProductList::pickedName = QVariant();
    });
    const struct {
        const char* what;
        QVariant name;
        const char* nameAfter;
        bool toSave;
    } cases[] = {
        {"cancelled", QVariant(), "Typed name", true},
        {"cancelled over an emptied search box", QVariant(QString()), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeProductList::pick.clear();
        FakeProductList::pickedName = c.name;
        FakeProductList::calls.clear();
        open();
        bill()->setTextMatrix(1, frmCounterSales::kCode, QStringLiteral("ZZ9"));
        bill()->setTextMatrix(1, frmCounterSales::kProduct, QStringLiteral("Typed name"));
        bill()->setFocus();
        QApplication::processEvents();
        FakeProductList::calls.clear();
        bill()->setRow(1);
        bill()->setCol(frmCounterSales::kProduct);
        QApplication::processEvents();
        EXPECT_EQ(FakeProductList::calls, QStringList{QStringLiteral("show")});
        EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kCode), QStringLiteral("ZZ9"));
        EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kProduct), QString::fromLatin1(c.nameAfter));
        if (c.toSave) {
            EXPECT_EQ(QApplication::focusWidget(), child("CmdSave"));
            EXPECT_EQ(bill()->Col(), frmCounterSales::kProduct);
            EXPECT_EQ(FakeProductList::moved, (QList<int>{int(std::lround(GiveCellLeft(bill()))),
                                                          int(std::lround(GiveCellTop(bill()))), 1000}))
                << "the list opens under the name cell";
        } else {
            EXPECT_EQ(bill()->Col(), frmCounterSales::kBatch);
            EXPECT_TRUE(child<BCombo>("bcBatch")->isVisible()) << "on to the batch";
        }
    }
}

// Enter on an empty code box opens the product list; the pick fills the line
// and goes on to the batch. The list hears the new stock once the bill is saved.
TEST_F(CounterSalesWindowTest, ProductByListAndTheListToldTheNewStock) {
    Boxes boxes;
    registerLookupLists([] { return new FakeProductList; }, {});
    OnExit restore([] {
        registerLookupLists({}, {});
        FakeProductList::pickedName = QVariant();
    });
    FakeProductList::calls.clear();
    FakeProductList::pick = QStringLiteral("N1");
    FakeProductList::pickedName = QStringLiteral("Soap");  // the list gives the name with the code
    open();
    bill()->setFocus();
    bill()->setRow(1);
    bill()->setCol(frmCounterSales::kCode);
    type(child("TxtCode"), "");
    EXPECT_EQ(FakeProductList::calls, QStringList{QStringLiteral("show")});
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kProduct), QStringLiteral("Soap"));
    ASSERT_TRUE(child<BCombo>("bcBatch")->isVisible()) << "on to the batch";
    type(child("bcBatch"), "S1");
    type(child("bcUnit"), "");
    type(child("TxtQty"), "4");
    FakeProductList::calls.clear();
    click("CmdSave");
    EXPECT_EQ(FakeProductList::calls, QStringList{QStringLiteral("update N1 96")});
    EXPECT_EQ(stockOf("N1", "S1"), QStringLiteral("96.000|96.000"));
}

// A product picked from the list is taken by its code as it stands, also a
// code that starts with "0" (which typed would be read as a bar code).
TEST_F(CounterSalesWindowTest, APickedCodeIsTakenAsItStands) {
    conn().execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, stock, Category) VALUES "
                                  "('0712', 'Glucose', 'G1', 0, 1)"));
    conn().execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, PTR, cf, "
                                  "Packing, Stock, barcode) VALUES ('0712', 'G7', '2028-01-31', 20, 25, 18, 1, 'Pcs', "
                                  "0, 99)"));
    Boxes boxes;
    registerLookupLists([] { return new FakeProductList; }, {});
    OnExit restore([] {
        registerLookupLists({}, {});
        FakeProductList::pick.clear();
        FakeProductList::pickedName = QVariant();
    });
    FakeProductList::pick = QStringLiteral("0712");
    FakeProductList::pickedName = QStringLiteral("Glucose");
    open();
    bill()->setFocus();
    bill()->setRow(1);
    bill()->setCol(frmCounterSales::kCode);
    type(child("TxtCode"), "");
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kCode), QStringLiteral("0712"));
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kProduct), QStringLiteral("Glucose"));
    ASSERT_TRUE(child<BCombo>("bcBatch")->isVisible()) << "on to the batch";
    EXPECT_EQ(child<BCombo>("bcBatch")->List(0), QStringLiteral("G7")) << "the picked product's batches";
}

// A bill the save refuses stays on screen and writes nothing.
TEST_F(CounterSalesWindowTest, RefusedBillsStayAndWriteNothing) {
    const struct {
        const char* what;
        quint8 nstock;
        const char* qty;
        int dayShift;
        bool markAll;
        bool failingStatement;
        const char* message;
        const char* discount = "";  // typed on the line
    } cases[] = {
        {"every row marked", 0, "5", 0, true, false, "No valid entries.The Invoice can't be saved."},
        {"a future date", 0, "5", 1, false, false, " Transaction cannot be on a future date"},
        {"negative stock refused", 2, "101", 0, false, false,
         "The Invoice will not be saved due to Negative Stock of AMOXIL"},
        {"a statement failing in the save", 0, "5", 0, false, true, "Data saving failed\nrefused"},
        // Its amount would go below nothing: the bill's total and the post's
        // (which counts lines above nothing) would part from the lines saved.
        {"a discount above the line's amount", 0, "1", 0, false, false,
         "The discount on Amoxil is more than its amount. Lower the discount to save.", "500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes boxes;
        open();
        gNStock = c.nstock;
        bill()->setFocus();
        bill()->setRow(1);
        bill()->setCol(frmCounterSales::kCode);
        if (!c.markAll) {
            type(child("TxtCode"), "M1");
            type(child("bcBatch"), "A1");
            type(child("bcUnit"), "");
            child<QLineEdit>("TxtQty")->setText(QString::fromLatin1(c.qty));
            if (*c.discount) {
                bill()->setCol(frmCounterSales::kDisc);
                child<QLineEdit>("txtDisc")->setText(QString::fromLatin1(c.discount));
            }
            bill()->setCol(frmCounterSales::kCode);
        }
        if (c.dayShift) {
            gPeriodTo = QDate::currentDate().addYears(1);
            child<DatePicker>("dtpDate")->setValue(QDate::currentDate().addDays(c.dayShift));
        }
        if (c.failingStatement)
            conn().execute(QStringLiteral("CREATE TRIGGER cs_test_fail BEFORE INSERT ON CounterSales FOR EACH ROW "
                                          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
        boxes.clear();
        click("CmdSave");
        if (c.failingStatement) conn().execute(QStringLiteral("DROP TRIGGER cs_test_fail"));
        EXPECT_EQ(boxes.value(boxes.size() - 1), QString::fromLatin1(c.message));
        EXPECT_EQ(text("SELECT COUNT(*) FROM CounterSales"), "0");
        EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("100.000|100.000"));
        if (!c.markAll)
            EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kCode), QStringLiteral("M1")) << "the bill stays";
        else {
            EXPECT_EQ(bill()->Row(), 1);
            EXPECT_EQ(bill()->Col(), int(frmCounterSales::kCode));
            EXPECT_TRUE(child("TxtCode")->hasFocus()) << "the first code cell open for the bill";
        }
        delete w;
        gNStock = 0;
    }
}

// After the day's closing time only the built-in administrator cancels a voucher.
TEST_F(CounterSalesWindowTest, CancelAfterClosingTimeIsTheAdministratorsOnly) {
    Restore<QString, QString, QTime> keep(gEmpId, gUserId, gDayClosing);
    CounterSalesStore store(conn());
    CounterSalesLine l = line("N1", "S1", "Single", "1", "2", "0", "50", "100");
    ASSERT_TRUE(store.saveBill({l}, QDate::currentDate(), 1, Money(100)).ok());
    CounterPost post;
    post.date = QDate::currentDate();
    post.lines = store.pendingLines();
    post.lines[0].amount = Money(100);
    post.total = Money(100);
    ASSERT_TRUE(store.post(post).ok());
    gBlnDayClosing = true;
    gDayClosing = QTime(0, 0);
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin);
        if (!admin && !midnightClosingLocksNow()) continue;
        gEmpId = QLatin1String(admin ? "E0" : "E7");
        gUserId = QLatin1String(admin ? "admin" : "clerk");
        Boxes boxes;
        open();
        child<NumericText>("TxtVNo")->setText(QStringLiteral(" 1 "));
        ASSERT_TRUE(w->ShowRecord());
        click("CmdDelete");
        EXPECT_EQ(boxes.value(0), admin ? QStringLiteral("Do you want to Cancel the current Bill?")
                                        : QStringLiteral("User has no right to delete this voucher"));
        EXPECT_EQ(text("SELECT Cancelled FROM TransactionMaster"), admin ? "1" : "0");
        delete w;
    }
    EXPECT_EQ(stockOf("N1", "S1"), QStringLiteral("100.000|100.000"));
}

// A voucher dated outside the period is not shown, and the lines waiting in the
// post grid never stand as its lines: the window stays on new bills.
TEST_F(CounterSalesWindowTest, VoucherOutsideThePeriodIsNotShown) {
    CounterSalesStore store(conn());
    ASSERT_TRUE(store.saveBill({line("N1", "S1", "Single", "1", "2", "0", "50", "100")}, QDate::currentDate(), 1,
                               Money(100))
                    .ok());
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, Amt) VALUES "
                                  "(77, 'CS', 5, '2001-01-01', 10)"));
    conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty, Rate) VALUES "
                                  "(77, 1, 'N1', 'S1', 0, 10)"));
    BooksCheck::standDocumentsByHand(conn());
    BooksCheck::standPostingsAlone(conn());
    Boxes boxes;
    open();
    child<NumericText>("TxtVNo")->setText(QStringLiteral("5"));
    EXPECT_FALSE(w->ShowRecord());
    EXPECT_EQ(boxes.value(0),
              QStringLiteral("Can not show transactions on future date or date outside the period settings"));
    EXPECT_TRUE(w->isNewBill());
    EXPECT_EQ(w->currentGrid(), bill());
    EXPECT_FALSE(child<QPushButton>("cmdedit")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("CmdDelete")->isEnabled());
    EXPECT_EQ(posting()->TextMatrix(1, frmCounterSales::kCode), QStringLiteral("N1")) << "still the waiting bill";
}

// Lines are added with Shift+Enter and removed with Shift+Delete; removing the
// only line leaves one empty line, marked and numbered 1, which saves nothing.
TEST_F(CounterSalesWindowTest, LinesAddedAndRemovedByKeys) {
    Boxes boxes;
    open();
    bill()->setFocus();
    bill()->setRow(1);
    bill()->setCol(frmCounterSales::kCode);
    type(child("TxtCode"), "M1");
    type(child("bcBatch"), "A1");
    QWidget* unit = child("bcUnit");
    QTest::keyClick(unit->findChild<QLineEdit*>(), Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(bill()->Rows(), 3);
    EXPECT_EQ(bill()->Row(), 2);
    EXPECT_EQ(bill()->TextMatrix(2, frmCounterSales::kMark), QStringLiteral("x"));
    QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Up);
    EXPECT_EQ(bill()->Row(), 1);
    QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(bill()->Rows(), 2);
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kCode), QString()) << "the empty second line moved up";
    QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(bill()->Rows(), 2);
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kMark), QStringLiteral("x"));
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kSlNo), QStringLiteral("1"));
    click("CmdSave");
    EXPECT_EQ(boxes.value(boxes.size() - 1), QStringLiteral("No valid entries.The Invoice can't be saved."));
    EXPECT_EQ(child<QLabel>("lblNetAmt")->text(), QStringLiteral("0.00"));
}

// A posted voucher recalled, opened for editing and posted again without a
// change leaves every row as it was: each line keeps the discount typed on it,
// medicines and other goods alike.
TEST_F(CounterSalesWindowTest, VoucherPostedAgainUnchangedChangesNothing) {
    Restore<bool> keepTaxes(gTaxApplicable);
    gTaxApplicable = true;
    CounterSalesStore store(conn());
    CounterSalesPricing pricing(conn(), CounterPricingSettings::current(), kDay);
    const struct {
        CounterSalesLine line;
        qint16 category;
        const char* disc;
    } typed[] = {{line("N1", "S1", "Pcs", "1", "2", "0", "50", "0"), 1, "7.5"},
                 {line("M1", "A1", "10s", "10", "1", "0", "90", "0"), 0, "3"}};
    QList<CounterSalesLine> lines;
    Money total;
    for (const auto& t : typed) {
        CounterSalesLine l = t.line;
        l.category = t.category;
        l.disc = Money::fromText(QString::fromLatin1(t.disc));
        pricing.price(l);
        total += l.amount;
        lines << l;
    }
    ASSERT_TRUE(store.saveBill(lines, kDay, 1, total).ok());
    CounterPost post;
    post.date = kDay;
    post.lines = store.pendingLines();
    for (int i = 0; i < lines.size(); ++i) post.lines[i].amount = lines[i].amount;
    post.total = total;
    post.userId = gUserId;
    ASSERT_TRUE(store.post(post).ok());
    const auto rows = [] {
        return QStringList{
            text("SELECT CONCAT_WS('|', Code, VNo, TransDate, Amt + 0, Cancelled) FROM TransactionMaster"),
            text("SELECT GROUP_CONCAT(CONCAT_WS(':', SlNo, PCode, Qty + 0, FreeQty + 0, Rate + 0, Discper + 0, "
                 "Discamt + 0, tax + 0, tax2 + 0, vatamt + 0, taxamt + 0, grsamt + 0, cf) ORDER BY SlNo) "
                 "FROM TransactionDetail"),
            text("SELECT GROUP_CONCAT(CONCAT_WS(':', SlNo, VDate, LedCode, IFNULL(DbAmt, 'null'), "
                 "IFNULL(CrAmt, 'null')) ORDER BY SlNo) FROM GeneralLedger WHERE VType = 'CS'"),
            text("SELECT GROUP_CONCAT(CONCAT_WS(':', PCode, InvDate, dcode, Sales + 0) ORDER BY PCode, InvDate) "
                 "FROM Inventory WHERE Sales <> 0"),
            stockOf("M1", "A1"), stockOf("N1", "S1"), balanceOf("SA"), balanceOf("CA")};
    };
    const QStringList posted = rows();
    ASSERT_EQ(text("SELECT Amt + 0 FROM TransactionMaster"), total.toString(4));

    Boxes boxes;
    open();
    child<NumericText>("TxtVNo")->setText(QStringLiteral("1"));
    ASSERT_TRUE(w->ShowRecord());
    EXPECT_EQ(child<QLabel>("lblPTotalAmt")->text(), total.toString(2)) << "the recalled voucher shows its total";
    for (int r = 1; r <= lines.size(); ++r)
        EXPECT_EQ(posting()->TextMatrix(r, frmCounterSales::kAmount), lines[r - 1].amount.toString(2)) << r;
    click("cmdedit");
    click("cmdpost");
    EXPECT_EQ(rows(), posted);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('/')).toStdString();
}

// The right-hand moves of the quantity, free, rate and discount boxes and the
// rate-type list, with and without Shift, under the free-quantity and
// rate-entry switches.
TEST_F(CounterSalesWindowTest, RightMovesOfTheEntryBoxes) {
    Restore<bool, bool> keep(gBlnSkipFree, gSalesFree);
    gSalesFree = true;
    gBlnMultiSaleRate = true;
    using W = frmCounterSales;
    const struct {
        const char* editor;
        int col;
        bool shift;
        bool skipFree, rateEdit;
        int caret;  // -1: at the end of "5"
        int lands;
    } cases[] = {
        {"TxtQty", W::kQty, true, false, false, -1, W::kFree},
        {"TxtQty", W::kQty, true, true, true, -1, W::kMultiRate},
        {"TxtQty", W::kQty, true, true, false, -1, W::kQty},
        {"TxtFree", W::kFree, true, false, true, -1, W::kMultiRate},
        {"TxtFree", W::kFree, true, false, false, -1, W::kFree},
        {"TxtRate", W::kRate, true, false, true, -1, W::kRate},
        {"TxtRate", W::kRate, false, false, true, 0, W::kDisc},
        {"txtDisc", W::kDisc, false, false, false, 0, W::kTaxable},
        {"txtDisc", W::kDisc, false, false, false, -1, W::kDisc},
        {"txtDisc", W::kDisc, true, false, false, -1, W::kTaxable},
        {"txtDisc", W::kDisc, true, true, true, -1, W::kMrp},
        {"txtDisc", W::kDisc, true, true, false, -1, W::kDisc},
        {"bcSalesRate", W::kMultiRate, false, false, false, -1, W::kMultiRate},
        {"bcSalesRate", W::kMultiRate, true, false, false, -1, W::kRate},
    };
    open();
    startAmoxilLine();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " to " + std::to_string(c.lands) + (c.shift ? " with Shift" : ""));
        gBlnSkipFree = c.skipFree;
        gRateEdit = c.rateEdit;
        bill()->setRow(1);
        bill()->setCol(c.col);
        QWidget* editor = child(c.editor);
        QLineEdit* box = qobject_cast<QLineEdit*>(editor) ? static_cast<QLineEdit*>(editor) : editor->findChild<QLineEdit*>();
        ASSERT_TRUE(box && box->isVisible());
        ASSERT_EQ(bill()->Col(), c.col);
        box->setText(QStringLiteral("5"));
        box->setCursorPosition(c.caret < 0 ? 1 : c.caret);
        QTest::keyClick(editor, Qt::Key_Right, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(bill()->Col(), c.lands);
        EXPECT_EQ(bill()->Row(), 1);
    }
}

// The rate type taken on a line prices it at that type's rate of the batch,
// whether typed and entered or picked from the list.
TEST_F(CounterSalesWindowTest, ARateTypeTakenPricesTheLineAtItsRate) {
    gBlnMultiSaleRate = true;
    const struct {
        const char* how;
        bool picked;
    } cases[] = {{"typed", false}, {"picked", true}};
    Boxes boxes;
    open();
    int row = 0;
    const auto rate = [&] { return Money::fromLeadingNumber(bill()->TextMatrix(row, frmCounterSales::kRate)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ++row;  // each case on a line of its own
        ASSERT_GE(bill()->Rows(), row + 1);
        bill()->setFocus();
        bill()->setRow(row);
        bill()->setCol(frmCounterSales::kCode);
        type(child("TxtCode"), "N1");
        type(child("bcBatch"), "S1");
        type(child("bcUnit"), "");
        type(child("TxtQty"), "2");
        auto* rates = child<BCombo>("bcSalesRate");
        ASSERT_TRUE(rates->isVisible()) << "on to the rate type";
        EXPECT_EQ(rate(), Money(50));
        if (c.picked) {
            rates->setListIndex(rates->ListTextIndex(QStringLiteral("MRP")));
            emit rates->Click();
            EXPECT_EQ(rate(), Money(60)) << "at the pick";
        } else {
            type(rates, "MRP");
        }
        EXPECT_EQ(bill()->TextMatrix(row, frmCounterSales::kMultiRate), QStringLiteral("MRP"));
        EXPECT_EQ(rate(), Money(60));
    }
}

// The batch list of a line without a batch proposes none: Enter on it leaves
// the line without a batch, marked; a line's own batch is the one selected.
TEST_F(CounterSalesWindowTest, TheBatchListProposesNoBatch) {
    Boxes boxes;
    open();
    bill()->setFocus();
    bill()->setRow(1);
    bill()->setCol(frmCounterSales::kCode);
    type(child("TxtCode"), "N1");
    auto* batches = child<BCombo>("bcBatch");
    ASSERT_TRUE(batches->isVisible());
    EXPECT_EQ(batches->ListCount(), 1);
    EXPECT_EQ(batches->ListIndex(), -1);
    EXPECT_EQ(batches->Text(), QString());
    type(batches, "");
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kBatch), QString());
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kMark), QStringLiteral("x"));

    bill()->setTextMatrix(1, frmCounterSales::kBatch, QStringLiteral("S1"));
    bill()->setCol(frmCounterSales::kBatch);
    EXPECT_EQ(batches->ListIndex(), 0) << "the line's own batch";
}

// A column 15 twips wide counts as hidden: entering it goes on to the next
// column that takes entry, as the rate type left unseen is passed over by
// Enter on the quantity.
TEST_F(CounterSalesWindowTest, NarrowColumnsArePassedOver) {
    Restore<bool, bool> keep(gBlnSkipFree, gSalesFree);
    gSalesFree = true;
    gBlnMultiSaleRate = true;
    gRateEdit = true;
    gBlnSkipFree = false;
    using W = frmCounterSales;
    const struct {
        int narrow;
        int lands;
        const char* editor;
    } cases[] = {
        {W::kBatch, W::kPacking, "bcUnit"},
        {W::kPacking, W::kQty, "TxtQty"},
        {W::kQty, W::kFree, "TxtFree"},
        {W::kFree, W::kRate, "TxtRate"},  // past the rate type, which shows
    };
    open();
    startAmoxilLine();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.narrow);
        const int width = bill()->ColWidth(c.narrow);
        bill()->setColWidth(c.narrow, 15);
        bill()->setRow(1);
        bill()->setCol(W::kCode);
        bill()->setCol(c.narrow);
        EXPECT_EQ(bill()->Col(), c.lands);
        EXPECT_TRUE(child(c.editor)->isVisible());
        bill()->setColWidth(c.narrow, width);
    }

    gBlnSkipFree = true;
    gRateEdit = false;
    bill()->setColWidth(W::kMultiRate, 15);
    bill()->setRow(1);
    bill()->setCol(W::kQty);
    type(child("TxtQty"), "2");
    EXPECT_EQ(bill()->Rows(), 3) << "Enter on the quantity starts the next line";
    EXPECT_EQ(bill()->Row(), 2);
    EXPECT_EQ(bill()->Col(), W::kCode);
}

// A batch without its packing is told about under the program's title; the
// line still takes the batch's rate and factor.
TEST_F(CounterSalesWindowTest, ABatchWithoutItsPackingIsToldAbout) {
    conn().execute(QStringLiteral("UPDATE ProductBatch SET Packing = '' WHERE batchcode = 'S1'"));
    Boxes boxes;
    open();
    bill()->setFocus();
    bill()->setRow(1);
    bill()->setCol(frmCounterSales::kCode);
    type(child("TxtCode"), "N1");
    type(child("bcBatch"), "S1");
    const QString told = QStringLiteral("Batch information seems to be incomplete,\r\nKindly verify !");
    ASSERT_TRUE(boxes.contains(told));
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes[i] == told) {
            EXPECT_EQ(boxes.titles[i], fnAppTitle());
        }
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kRate), QStringLiteral("50.00"));
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kCf), QStringLiteral("1"));
}

// The quantity boxes take digits and one decimal point, the rate and discount
// boxes what keeps their text a number; each holds no more than its length.
TEST_F(CounterSalesWindowTest, EntryBoxesTakeOnlyTheirFigures) {
    Restore<bool, bool> keep(gBlnSkipFree, gSalesFree);
    gSalesFree = true;
    gBlnSkipFree = false;
    gRateEdit = true;
    using W = frmCounterSales;
    const struct {
        const char* editor;
        int col;
        const char* typed;
        const char* shows;
    } cases[] = {
        {"TxtQty", W::kQty, "1a2 .5-+.'", "12.5"},
        {"TxtQty", W::kQty, "12345678901234567", "1234567890123"},
        {"TxtFree", W::kFree, "x3,.5", "3.5"},
        {"TxtRate", W::kRate, "1a2.5.-", "12.5"},
        {"TxtRate", W::kRate, "12345678901234567", "12345678901234"},
        {"txtDisc", W::kDisc, "7b.2.5", "7.25"},
        {"txtDisc", W::kDisc, "1234567890", "12345678"},
    };
    Boxes boxes;  // a figure that long prices past the limits
    open();
    startAmoxilLine();
    EXPECT_EQ(child("TxtRate")->toolTip(), QStringLiteral("Enter rate"));
    EXPECT_EQ(child("txtDisc")->toolTip(), QStringLiteral("Enter Discount"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.typed);
        bill()->setRow(1);
        bill()->setCol(c.col);
        auto* box = child<QLineEdit>(c.editor);
        ASSERT_TRUE(box->isVisible());
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shows));
    }
}

// Edit and Delete of a shown voucher refuse, changing nothing, for a user
// without their rights.
TEST_F(CounterSalesWindowTest, ShownVoucherNotEditedOrCancelledWithoutTheRight) {
    CounterSalesStore store(conn());
    ASSERT_TRUE(store.saveBill({line("N1", "S1", "Single", "1", "2", "0", "50", "100")}, kDay, 1, Money(100)).ok());
    CounterPost post;
    post.date = kDay;
    post.lines = store.pendingLines();
    post.lines[0].amount = Money(100);
    post.total = Money(100);
    ASSERT_TRUE(store.post(post).ok());
    Boxes boxes;
    open(false);
    child<NumericText>("TxtVNo")->setText(QStringLiteral("1"));
    ASSERT_TRUE(w->ShowRecord());
    for (const char* b : {"cmdedit", "CmdDelete"}) {
        SCOPED_TRACE(b);
        ASSERT_TRUE(child<QPushButton>(b)->isEnabled());
        boxes.clear();
        click(b);
        EXPECT_EQ(boxes, QStringList{RightsHook::kNoRightMessage});
        EXPECT_FALSE(w->isNewBill()) << "the voucher stays shown, not opened for editing";
        EXPECT_FALSE(child<QPushButton>("cmdpost")->isEnabled());
    }
    EXPECT_EQ(text("SELECT Cancelled FROM TransactionMaster"), "0");
    EXPECT_EQ(stockOf("N1", "S1"), QStringLiteral("98.000|98.000"));
}

// Post after Edit writes the voucher that was opened for editing, and Delete
// cancels the voucher shown, even when another number has since been typed
// into the number box.
TEST_F(CounterSalesWindowTest, ShownVoucherEditedOrCancelledUnderItsOwnNumber) {
    CounterSalesStore store(conn());
    for (const char* qty : {"2", "3"}) {
        const Money amount = Money(50) * Quantity::fromText(QString::fromLatin1(qty));
        ASSERT_TRUE(store.saveBill({line("N1", "S1", "Single", "1", qty, "0", "50", "0")}, kDay, 1, amount).ok());
        CounterPost post;
        post.date = kDay;
        post.lines = store.pendingLines();
        post.lines[0].amount = amount;
        post.total = amount;
        ASSERT_TRUE(store.post(post).ok());
    }
    const QString second = text("SELECT GROUP_CONCAT(CONCAT_WS('|', m.Code, m.Amt + 0, d.Qty + 0)) FROM TransactionMaster m "
                                "JOIN TransactionDetail d ON d.Code = m.Code WHERE m.VNo = 2");
    Boxes boxes;
    open();
    child<NumericText>("TxtVNo")->setText(QStringLiteral("1"));
    ASSERT_TRUE(w->ShowRecord());
    click("cmdedit");
    child<NumericText>("TxtVNo")->setText(QStringLiteral("2"));
    click("cmdpost");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', m.Code, m.Amt + 0, d.Qty + 0)) FROM TransactionMaster m "
                   "JOIN TransactionDetail d ON d.Code = m.Code WHERE m.VNo = 2"),
              second)
        << "the other voucher is untouched";
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionDetail"), "2");
    EXPECT_EQ(stockOf("N1", "S1"), QStringLiteral("95.000|95.000"));
    EXPECT_EQ(balanceOf("CA"), text("SELECT SUM(Amt) FROM TransactionMaster"));

    child<NumericText>("TxtVNo")->setText(QStringLiteral("1"));
    ASSERT_TRUE(w->ShowRecord());
    child<NumericText>("TxtVNo")->setText(QStringLiteral("2"));
    click("CmdDelete");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', VNo, Cancelled) ORDER BY VNo) FROM TransactionMaster"),
              QStringLiteral("1|1,2|0"));
    EXPECT_EQ(stockOf("N1", "S1"), QStringLiteral("97.000|97.000"));
}

// The edit lock stops a re-post, not a first post: a voucher shown and edited
// is refused on a locked date and left as it was, while new bills on that date
// are saved and posted.
TEST_F(CounterSalesWindowTest, EditLockStopsARepostNotAFirstPost) {
    Restore<quint8, QString> lock{gEditLockType, gBlockDate};
    CounterSalesStore store(conn());
    const Money amount = Money(50) * Quantity(2);
    ASSERT_TRUE(store.saveBill({line("N1", "S1", "Single", "1", "2", "0", "50", "0")}, kDay, 1, amount).ok());
    CounterPost post;
    post.date = kDay;
    post.lines = store.pendingLines();
    post.lines[0].amount = amount;
    post.total = amount;
    ASSERT_TRUE(store.post(post).ok());
    const char* voucher = "SELECT GROUP_CONCAT(CONCAT_WS('|', m.VNo, m.TransDate, m.Amt + 0, d.Qty + 0)) FROM TransactionMaster m "
                          "JOIN TransactionDetail d ON d.Code = m.Code";
    const char* ledger = "SELECT GROUP_CONCAT(CONCAT_WS('|', VNo, LedCode, DbAmt, CrAmt) ORDER BY VNo, SlNo) FROM GeneralLedger";
    const QString posted = text(voucher), lines = text(ledger), stock = stockOf("N1", "S1");
    Boxes boxes;
    open();
    gEditLockType = 0;
    gBlockDate = QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd/MMM/yyyy"));
    // A voucher of a locked date is shown, its Edit off, the focus on Clear.
    gBlnEditLock = true;
    child<NumericText>("TxtVNo")->setText(QStringLiteral("1"));
    ASSERT_TRUE(w->ShowRecord());
    EXPECT_FALSE(child<QPushButton>("cmdedit")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("CmdDelete")->isEnabled());
    EXPECT_TRUE(child("CmdClear")->hasFocus());
    gBlnEditLock = false;
    ASSERT_TRUE(w->ShowRecord());
    ASSERT_TRUE(child<QPushButton>("cmdedit")->isEnabled()) << "the lock is off yet";
    EXPECT_TRUE(child("cmdedit")->hasFocus());
    click("cmdedit");
    gBlnEditLock = true;
    click("cmdpost");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("No transactions are allowed on this date.")});
    EXPECT_TRUE(child("dtpDate")->hasFocus() || child("dtpDate")->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(text(voucher), posted);
    EXPECT_EQ(text(ledger), lines);
    EXPECT_EQ(stockOf("N1", "S1"), stock);

    click("CmdClear");
    boxes.clear();
    typeAmoxilLine("1");
    click("CmdSave");
    click("cmdpost");
    EXPECT_FALSE(boxes.contains(QStringLiteral("No transactions are allowed on this date."))) << boxes.join('|').toStdString();
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'CS'"), QStringLiteral("2"))
        << "a first post on the locked date";
}

// Loading the waiting lines into the post grid prices them from their batches
// and slabs read at once: ten times the lines (and products) take no more
// statements, and each line carries the figures its own pricing gives. The
// lines were saved before a bill's lines kept their amounts, or (every other
// line) kept their amount but not yet the VAT of their free units.
TEST_F(CounterSalesWindowTest, WaitingLinesPricedFromOneReadOfEachKind) {
    conn().execute(QStringLiteral(
        "INSERT INTO Product (pCode, pName, GpCode, stock, Category) "
        "SELECT CONCAT('G', seq), CONCAT('Generated ', seq), 'G1', 100, seq % 2 FROM seq_1_to_40"));
    conn().execute(QStringLiteral(
        "INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, PTR, cf, Packing, Stock) "
        "SELECT CONCAT('G', seq), 'B', '2028-01-31', seq, seq + 5, seq + 1, 1, 'Pcs', 100 FROM seq_1_to_40"));
    BooksCheck::standOpeningStock(conn(), QDate(2000, 1, 1));
    conn().execute(QStringLiteral("INSERT INTO ProductSlab (pcode, purchase, tax1, vat, VatOn) "
                                  "SELECT CONCAT('G', seq), 0, 901, 903, CAST(seq % 3 AS SIGNED) - 1 FROM seq_1_to_40"));
    const auto waiting = [](int products) {
        conn().execute(QStringLiteral("DELETE FROM CounterSales"));
        conn().execute(QStringLiteral(
                           "INSERT INTO CounterSales (SlNo, PCode, BatchCode, CF, Packing, Qty, FreeQty, ST, AST, vat, "
                           "RateID, Rate, Discount, Total, mrp, TAXAMT, ASTAMT, vatamt, Tax3, Tax3Amt, DiscAmt, Cess, "
                           "CessAmt, LineAmt) SELECT seq, CONCAT('G', 1 + seq % ?), 'B', 1, 'Pcs', 2, 0, 0, 0, 0, 0, "
                           "1 + seq % ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, IF(seq % 2, 0, NULL) FROM seq_1_to_40 "
                           "WHERE seq <= ?"),
                       {products, products, products == 4 ? 4 : 40});
    };
    const auto statements = [] {
        return gConn.scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                           "WHERE VARIABLE_NAME = 'QUESTIONS'"))
            .toInt();
    };
    open();
    QList<int> used;
    for (int products : {4, 40}) {
        waiting(products);
        const int before = statements();
        w->sbLoadPendingBills();
        used << statements() - before;
        ASSERT_EQ(posting()->Rows(), (products == 4 ? 4 : 40) + 1);
        for (int r = 1; r < posting()->Rows(); ++r) {
            CounterSalesLine l = w->gridLines(posting()).value(r - 1);
            CounterSalesPricing alone(conn(), CounterPricingSettings::current(), QDate::currentDate());
            l.category = alone.category(l.productCode, l.batchCode);
            const Money shown = l.amount;
            alone.price(l);
            EXPECT_EQ(shown, l.amount) << "row " << r;
        }
    }
    EXPECT_EQ(used[0], used[1]);
}

// A recalled voucher takes its lines' batches, slab rates and periods from one
// read of each kind: ten times the lines (and products) take no more
// statements, and every cell of every line is what the line recalled in a
// voucher of its own shows. The lines mix both categories, both units, packs
// of 1 to 3, each VAT basis and cess basis, typed and slab discounts, a slab
// period not yet begun, each rate type, a batch without packing, a product
// twice, a code stored in other letters, a batch and a product that are gone.
TEST_F(CounterSalesWindowTest, RecalledVoucherReadAtOnceShowsEachLineAsAlone) {
    Restore<bool> keepTaxes(gTaxApplicable);
    gTaxApplicable = true;
    conn().execute(QStringLiteral("INSERT INTO SlabDet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                                  "(904, 1, '2000-01-01', '2099-12-31', 2), (905, 1, '2000-01-01', '2099-12-31', 5), "
                                  "(906, 1, '2000-01-01', '2099-12-31', 3), (907, 1, '2030-01-01', '2099-12-31', 8), "
                                  "(907, 2, '2000-01-01', '2029-12-31', 4)"));
    conn().execute(QStringLiteral(
        "INSERT INTO Product (pCode, pName, GpCode, manfcode, stock, Category) "
        "SELECT CONCAT('G', seq), CONCAT('Generated ', seq), 'G1', IF(seq % 4 = 0, 'MF', NULL), 100, seq % 2 "
        "FROM seq_1_to_40"));
    conn().execute(QStringLiteral(
        "INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, salesrate2, MRP, PTR, cf, Packing, Stock) "
        "SELECT CONCAT('G', seq), 'B', DATE_ADD('2028-01-31', INTERVAL seq MONTH), 10 + seq, 12 + seq, 15 + seq, "
        "11 + seq, 1 + seq % 3, IF(seq % 9 = 0, NULL, CONCAT(1 + seq % 3, 's')), 100 FROM seq_1_to_40"));
    BooksCheck::standOpeningStock(conn(), QDate(2000, 1, 1));
    conn().execute(QStringLiteral(
        "INSERT INTO ProductSlab (pcode, purchase, tax1, tax2, tax3, vat, Cess, CessOn, discount, VatOn) "
        "SELECT CONCAT('G', seq), 0, IF(seq % 3 = 0, 901, -1), IF(seq % 4 = 0, 902, -1), IF(seq % 8 = 0, 907, -1), "
        "IF(seq % 2 = 0, 903, 905), IF(seq % 5 = 0, 904, -1), seq % 5, IF(seq % 6 = 0, 906, -1), "
        "CAST(seq % 3 AS SIGNED) - 1 FROM seq_1_to_40 WHERE seq % 7 <> 0"));
    // Voucher 1: 40 lines; voucher 2: its first 4; voucher 100 + k: its line k alone.
    conn().execute(QStringLiteral(
        "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, Amt) "
        "SELECT seq, 'CS', seq, ?, 0 FROM seq_1_to_2 UNION ALL "
        "SELECT 100 + seq, 'CS', 100 + seq, ?, 0 FROM seq_1_to_40"),
        {kDay, kDay});
    conn().execute(QStringLiteral(
        "INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, cf, Packing, Qty, FreeQty, RateID, Rate, "
        "Discper) SELECT 1, seq, CASE seq WHEN 37 THEN 'g5' WHEN 39 THEN 'G7' WHEN 40 THEN 'Q9' "
        "ELSE CONCAT('G', seq) END, CASE seq WHEN 37 THEN 'b' WHEN 38 THEN 'ZZ' ELSE 'B' END, "
        "IF(seq % 2 = 1, 1, 1 + seq % 3), IF(seq % 2 = 1, 'Single', CONCAT(1 + seq % 3, 's')), 1 + seq % 4, "
        "IF(seq % 5 = 0, 1, IF(seq = 11, NULL, 0)), seq % 4, seq + 0.5, IF(seq % 3 = 0, 2.5, 0) FROM seq_1_to_40"));
    conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, cf, Packing, Qty, "
                                  "FreeQty, RateID, Rate, Discper) SELECT IF(SlNo <= 4, 2, 100 + SlNo), "
                                  "IF(SlNo <= 4, SlNo, 1), PCode, BatchCode, cf, Packing, Qty, FreeQty, RateID, Rate, "
                                  "Discper FROM TransactionDetail WHERE Code = 1"));
    BooksCheck::standDocumentsByHand(conn());
    BooksCheck::standPostings(conn());
    conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, cf, Packing, Qty, "
                                  "FreeQty, RateID, Rate, Discper) SELECT 100 + SlNo, 1, PCode, BatchCode, cf, "
                                  "Packing, Qty, FreeQty, RateID, Rate, Discper FROM TransactionDetail "
                                  "WHERE Code = 1 AND SlNo <= 4"));
    const auto statements = [] {
        return gConn.scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                           "WHERE VARIABLE_NAME = 'QUESTIONS'"))
            .toInt();
    };
    // A grid line's cells but its number.
    const auto shown = [this](int row) {
        QStringList cells;
        for (int c = 0; c < frmCounterSales::kColumnCount; ++c)
            if (c != frmCounterSales::kSlNo) cells << posting()->TextMatrix(row, c);
        return cells.join(QLatin1Char('|'));
    };
    Boxes boxes;
    open();
    // A first recall also reads what the window keeps from then on.
    child<NumericText>("TxtVNo")->setText(QStringLiteral("101"));
    ASSERT_TRUE(w->ShowRecord());
    QList<int> used;
    QStringList together, boxesTogether;
    for (int number : {2, 1}) {
        child<NumericText>("TxtVNo")->setText(QString::number(number));
        boxes.clear();
        const int before = statements();
        ASSERT_TRUE(w->ShowRecord());
        used << statements() - before;
        boxesTogether = boxes;
    }
    ASSERT_EQ(posting()->Rows(), 41);
    for (int r = 1; r <= 40; ++r) together << shown(r);
    const QString total = child<QLabel>("lblPTotalAmt")->text();
    EXPECT_EQ(used[0], used[1]) << "statements for 4 lines, then for 40";

    QStringList alone, boxesAlone;
    Money sum;
    for (int k = 1; k <= 40; ++k) {
        child<NumericText>("TxtVNo")->setText(QString::number(100 + k));
        boxes.clear();
        ASSERT_TRUE(w->ShowRecord()) << k;
        ASSERT_EQ(posting()->Rows(), 2) << k;
        alone << shown(1);
        boxesAlone << boxes;
        sum += Money::fromLeadingNumber(child<QLabel>("lblPTotalAmt")->text());
    }
    for (int k = 0; k < 40; ++k) EXPECT_EQ(together.value(k), alone.value(k)) << "line " << k + 1;
    EXPECT_EQ(boxesTogether, boxesAlone);
    EXPECT_EQ(total, fnFormatNumber(sum));
    EXPECT_TRUE(together.filter(QStringLiteral("Generated 5|")).size() == 2) << "the code in other letters is found";
}

// A posted voucher whose lines are taxed every way the counter taxes them (a
// non-medicine item with a discount slab, taxes 1 to 3, VAT and a cess, and
// free units; a medicine with its VAT within the MRP) shows what it was posted
// with once every batch, slab and product has changed, and posted again
// unchanged leaves every table as it was.
TEST_F(CounterSalesWindowTest, ARecalledVoucherShowsWhatWasPosted) {
    Restore<bool, bool, QString, QString> keep(gTaxApplicable, gBlnSkipFree, gTaxLabel1, gTaxLabel2);
    gTaxApplicable = true;
    gTaxLabel1 = QStringLiteral("Excise");
    gTaxLabel2 = QStringLiteral("Educess");
    gTaxInfo.Tax3Label = QStringLiteral("AST");
    gSalesFree = true;
    gBlnSkipFree = false;
    gVatEnabled = true;
    // Soap: discount 10 %, tax 3 3 %, VAT 4 % and a cess of 10 % on tax 1 beside its taxes 1 and 2.
    conn().execute(QStringLiteral("INSERT INTO SlabDet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                                  "(904, 1, '2000-01-01', '2099-12-31', 10), (905, 1, '2000-01-01', '2099-12-31', 3), "
                                  "(906, 1, '2000-01-01', '2099-12-31', 4), (907, 1, '2000-01-01', '2099-12-31', 10)"));
    conn().execute(QStringLiteral("UPDATE ProductSlab SET discount = 904, tax3 = 905, vat = 906, VatOn = 1, Cess = 907, "
                                  "CessOn = 1 WHERE pcode = 'N1'"));
    Boxes boxes;
    const auto shown = [&] {
        QStringList out = gridShown(*posting());
        for (const char* l : {"lblPTotalAmt", "lblPTotalQty"})
            if (auto* label = child<QLabel>(l)) out << QString::fromLatin1(l) + QLatin1Char('=') + label->text();
        return out;
    };
    const auto recall = [&] {
        delete w.data();
        open();
        child<NumericText>("TxtVNo")->setText(QStringLiteral("1"));
        return w->ShowRecord();
    };
    checkRecalledAsSaved(conn(), {"counter voucher",
                                  [&] {
                                      open();
                                      bill()->setFocus();
                                      bill()->setRow(1);
                                      bill()->setCol(frmCounterSales::kCode);
                                      type(child("TxtCode"), "N1");
                                      type(child("bcBatch"), "S1");
                                      type(child("bcUnit"), "");
                                      type(child("TxtQty"), "4");
                                      type(child("TxtFree"), "1");
                                      type(child("TxtCode"), "M1");
                                      type(child("bcBatch"), "A1");
                                      type(child("bcUnit"), "");
                                      type(child("TxtQty"), "5");
                                      type(child("TxtFree"), "");
                                      click("CmdSave");  // the empty row left out
                                      boxes.clear();
                                      click("cmdpost");
                                      EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "1");
                                  },
                                  [&] { return recall() ? shown() : QStringList(); },
                                  [&] {
                                      recall();
                                      click("cmdedit");
                                      click("cmdpost");
                                  }});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', SlNo, FreeQty + 0, tax + 0, tax2 + 0, ast + 0, vat + 0, "
                   "vatamt + 0, CESSAMT + 0, Discamt + 0, tax1per + 0, tax3per + 0) ORDER BY SlNo) FROM TransactionDetail"),
              QStringLiteral("1/1.000/18.0000/9.9000/6.2400/4.000/6.4000/1.8000/20.0000/10.000/3.000,"
                             "2/0.000/0.0000/0.0000/0.0000/12.000/6.0000/0.0000/0.0000/0.000/0.000"))
        << "the figures each line was charged";
}

// Free goods at the counter are charged nothing: a line's amount is its rate
// (the VAT inside the MRP loaded on) times the quantity sold, and the free
// units add only the VAT they carry, while VAT is charged on free goods. Typed
// with keys and saved: MRP 113.20 with 5 % inside it (5.3905 a pack), sales
// rate 98.07 a pack of 10; 2 packs (the unit picked after the single units
// offered: 98.07 + 5.39 = 103.46, not 9.81 x 10) and 5 free; 3 loose units
// (9.81 + 0.539 = 10.35) and 2 free. The waiting lines, the post and its
// ledger lines carry the same figures.
TEST_F(CounterSalesWindowTest, FreeGoodsChargeOnlyTheirVat) {
    Restore<bool> keepSkip(gBlnSkipFree);
    gSalesFree = true;
    gBlnSkipFree = false;
    conn().execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, manfcode, stock, Category) VALUES "
                                  "('M2', 'Cefix', 'G1', 'MF', 1000, 0)"));
    conn().execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, purrate, salesrate, MRP, PTR, "
                                  "cf, Packing, Stock) VALUES ('M2', 'C1', '2028-06-30', 80, 98.07, 113.20, 90, 10, '10s', 1000)"));
    conn().execute(QStringLiteral("INSERT INTO ProductSlab (pcode, purchase, tax1, tax2, vat, VatOn) VALUES "
                                  "('M2', 0, -1, -1, 908, 0)"));
    conn().execute(QStringLiteral("INSERT INTO SlabDet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                                  "(908, 1, '2000-01-01', '2099-12-31', 5)"));
    BooksCheck::standOpeningStock(conn(), QDate(2000, 1, 1), 1);
    struct Case {
        bool vatForFree;
        const char* rows;  // rate|amount|VAT of each line
        const char* total;
    } cases[] = {
        {false, "103.46|206.92|10.78,10.35|31.05|1.62", "237.97"},
        // 206.92 + 5 x 5.3905 = 233.87, VAT 7 x 5.3905; 31.05 + 2 x 0.539 = 32.13, VAT 5 x 0.539.
        {true, "103.46|233.87|37.73,10.35|32.13|2.70", "266.00"},
    };
    Boxes boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vatForFree ? "VAT for free" : "no VAT for free");
        gBlnVatForFree = c.vatForFree;
        delete w.data();
        open();
        bill()->setFocus();
        bill()->setRow(1);
        bill()->setCol(frmCounterSales::kCode);
        for (const auto& [unit, qty, free] : {std::tuple{"10s", "2", "5"}, std::tuple{"Single", "3", "2"}}) {
            type(child("TxtCode"), "M2");
            type(child("bcBatch"), "C1");
            type(child("bcUnit"), unit);
            type(child("TxtQty"), qty);
            type(child("TxtFree"), free);
        }
        if (HasFatalFailure()) return;
        const auto rows = [](FlexGrid* g) {
            QStringList out;
            for (int r = 1; r <= 2; ++r)
                out << QStringList{Money::fromText(g->TextMatrix(r, frmCounterSales::kRate)).toString(2),
                                   g->TextMatrix(r, frmCounterSales::kAmount), g->TextMatrix(r, frmCounterSales::kVatAmt)}
                           .join(QLatin1Char('|'));
            return out.join(QLatin1Char(','));
        };
        EXPECT_EQ(rows(bill()), QString::fromLatin1(c.rows));
        EXPECT_EQ(child<QLabel>("lblNetAmt")->text(), QString::fromLatin1(c.total));
        boxes.clear();
        click("CmdSave");
        EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 3 can't be saved.\r\n Do you want to continue?")});
        // The waiting lines keep the VAT their free units carry, as the bill charged it:
        // 5 packs x 5.3905 = 26.95, 2 units x 0.539 = 1.08.
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', FreeQty + 0, vatamt + 0, FreeVat + 0, Total + 0) ORDER BY "
                       "SlNo) FROM CounterSales"),
                  c.vatForFree ? QStringLiteral("5.0000|37.7300|26.9500|266.0000,2.0000|2.7000|1.0800|266.0000")
                               : QStringLiteral("5.0000|10.7800|0.0000|237.9700,2.0000|1.6200|0.0000|237.9700"));
        EXPECT_EQ(rows(posting()), QString::fromLatin1(c.rows)) << "the waiting lines priced again alike";
        EXPECT_EQ(child<QLabel>("lblPTotalAmt")->text(), QString::fromLatin1(c.total));
        const QString cash = balanceOf("CA");
        click("cmdpost");
        const QString posted = text("SELECT MAX(VNo) FROM TransactionMaster");
        // The voucher keeps the free units' VAT apart (VatForFree, each line's taxamt
        // beside its vatamt), as the sales window's invoices do, and the sales
        // register shows it so.
        EXPECT_EQ(text("SELECT CONCAT_WS('|', Amt + 0, tottax + 0, VatForFree + 0) FROM TransactionMaster WHERE VNo = ?",
                       {posted}),
                  QStringLiteral("%1|%2").arg(Money::fromText(QString::fromLatin1(c.total)).toString(4),
                                             c.vatForFree ? QStringLiteral("40.4300|28.0300")
                                                          : QStringLiteral("12.4000|0.0000")));
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', FreeQty + 0, grsamt + 0, vatamt + 0, taxamt + 0) ORDER BY "
                       "d.SlNo) FROM TransactionDetail d JOIN TransactionMaster m ON m.Code = d.Code WHERE m.VNo = ?",
                       {posted}),
                  c.vatForFree ? QStringLiteral("50.000|233.8700|10.7800|37.7300,2.000|32.1300|1.6200|2.7000")
                               : QStringLiteral("50.000|206.9200|10.7800|10.7800,2.000|31.0500|1.6200|1.6200"))
            << "free packs kept in base units";
        EXPECT_EQ(registerVat(conn(), posted), c.vatForFree ? QStringLiteral("12.40|28.03") : QStringLiteral("12.40|0.00"));
        EXPECT_EQ(Money::fromText(balanceOf("CA")) - Money::fromText(cash), Money::fromText(QString::fromLatin1(c.total)));
        EXPECT_EQ(stockOf("M2", "C1"), c.vatForFree ? QStringLiteral("850.000|850.000") : QStringLiteral("925.000|925.000"))
            << "(2 + 5) x 10 + 3 + 2 units out each time";
    }
    EXPECT_EQ(BooksCheck::violations(conn()), QStringList());
}

// A bill is posted at what it was saved at, paid: "Vat for free" turned on (or
// off) between two bills, each typed and saved through the window's keys,
// leaves the first bill's line in the posting view, the post and the cash
// book as it was saved; only the bill saved after the change charges by it.
TEST_F(CounterSalesWindowTest, ASwitchChangedBeforeThePostLeavesAPaidBillAsSaved) {
    Restore<bool> keepSkip(gBlnSkipFree);
    gSalesFree = true;
    gBlnSkipFree = false;
    conn().execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, manfcode, stock, Category) VALUES "
                                  "('M2', 'Cefix', 'G1', 'MF', 1000, 0)"));
    conn().execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, purrate, salesrate, MRP, PTR, "
                                  "cf, Packing, Stock) VALUES ('M2', 'C1', '2028-06-30', 80, 98.07, 113.20, 90, 10, '10s', 1000)"));
    conn().execute(QStringLiteral("INSERT INTO ProductSlab (pcode, purchase, tax1, tax2, vat, VatOn) VALUES "
                                  "('M2', 0, -1, -1, 908, 0)"));
    conn().execute(QStringLiteral("INSERT INTO SlabDet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                                  "(908, 1, '2000-01-01', '2099-12-31', 5)"));
    BooksCheck::standOpeningStock(conn(), QDate(2000, 1, 1), 1);
    // 3 units and 2 free at 10.35: VAT on the 3 sold, or on the 5 given.
    const QString without = QStringLiteral("31.05|1.62"), with = QStringLiteral("32.13|2.70");
    const auto row = [this](int r) {
        return posting()->TextMatrix(r, frmCounterSales::kAmount) + QLatin1Char('|') +
               posting()->TextMatrix(r, frmCounterSales::kVatAmt);
    };
    // The figures as the posted detail stores them.
    const auto stored = [](const QString& shown) {
        const QStringList parts = shown.split(QLatin1Char('|'));
        return Money::fromText(parts[0]).toString(4) + QLatin1Char('|') + Money::fromText(parts[1]).toString(4);
    };
    Boxes boxes;
    for (const bool firstWithVat : {false, true}) {
        SCOPED_TRACE(firstWithVat ? "on, then off" : "off, then on");
        conn().execute(QStringLiteral("DELETE FROM CounterSales"));
        delete w.data();
        open();
        const QString cash = balanceOf("CA");
        for (const bool vatForFree : {firstWithVat, !firstWithVat}) {
            gBlnVatForFree = vatForFree;  // the settings window's switch, turned between the bills
            bill()->setFocus();
            bill()->setRow(1);
            bill()->setCol(frmCounterSales::kCode);
            type(child("TxtCode"), "M2");
            type(child("bcBatch"), "C1");
            type(child("bcUnit"), "Single");
            type(child("TxtQty"), "3");
            type(child("TxtFree"), "2");
            if (HasFatalFailure()) return;
            EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kAmount) + QLatin1Char('|') +
                          bill()->TextMatrix(1, frmCounterSales::kVatAmt),
                      vatForFree ? with : without);
            boxes.clear();
            click("CmdSave");
            EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 2 can't be saved.\r\n Do you want to continue?")});
        }
        const QString first = firstWithVat ? with : without, second = firstWithVat ? without : with;
        ASSERT_EQ(posting()->Rows(), 3);
        EXPECT_EQ(row(1), first) << "the first bill as it was saved";
        EXPECT_EQ(row(2), second);
        EXPECT_EQ(child<QLabel>("lblPTotalAmt")->text(), QStringLiteral("63.18"));
        click("cmdpost");
        const QString posted = text("SELECT MAX(VNo) FROM TransactionMaster");
        // Each line's VAT as its bill charged it: 1.62 on the 3 sold, and on the 2
        // free 1.08 more where the switch was on as the bill was saved.
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', grsamt + 0, taxamt + 0) ORDER BY d.SlNo) "
                       "FROM TransactionDetail d JOIN TransactionMaster m ON m.Code = d.Code WHERE m.VNo = ?",
                       {posted}),
                  stored(first) + QLatin1Char(',') + stored(second));
        EXPECT_EQ(text("SELECT GROUP_CONCAT(vatamt + 0 ORDER BY d.SlNo) FROM TransactionDetail d "
                       "JOIN TransactionMaster m ON m.Code = d.Code WHERE m.VNo = ?",
                       {posted}),
                  QStringLiteral("1.6200,1.6200"));
        EXPECT_EQ(registerVat(conn(), posted), QStringLiteral("3.24|1.08")) << "the one bill's free units";
        EXPECT_EQ(Money::fromText(balanceOf("CA")) - Money::fromText(cash), Money::fromText(QStringLiteral("63.18")))
            << "the cash book holds what was taken";
    }
    EXPECT_EQ(BooksCheck::violations(conn()), QStringList());
}

// After a save, a post and a Clear the next code typed goes into the new
// bill's first code cell (line 1, column 2), wherever the cursor stood when the
// button was pressed: in the open line's code box, or in a quantity box above it.
TEST_F(CounterSalesWindowTest, TheNextCodeGoesIntoTheNewBillsFirstCodeCell) {
    // Yes to the rows left out, No (leave them) to entries not saved.
    const MsgBox::Handler previous = MsgBox::setHandler([](const MsgBox::Request& r) {
        return r.text.startsWith(QStringLiteral("The row[s] ")) ? int(MsgBox::Yes) : int(MsgBox::No);
    });
    OnExit handlerBack([&] { MsgBox::setHandler(previous); });
    open();
    const auto twoLines = [&] {
        typeAmoxilLine("1");
        type(child("TxtCode"), "M1");
        type(child("bcBatch"), "A1");
        type(child("bcUnit"), "");
        type(child("TxtQty"), "2");
    };
    // Up from the open line's code box to line 2, then into its quantity.
    const auto intoTheQuantityAbove = [&] {
        QTest::keyClick(child("TxtCode"), Qt::Key_Up);
        bill()->setCol(frmCounterSales::kQty);
        ASSERT_TRUE(child("TxtQty")->hasFocus());
    };
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"saved from the open line's code box", [&] { twoLines(); click("CmdSave"); }},
        {"saved from a quantity box above", [&] { twoLines(); intoTheQuantityAbove(); click("CmdSave"); }},
        {"posted", [&] { typeAmoxilLine("1"); click("CmdSave"); click("cmdpost"); }},
        {"cleared from a quantity box", [&] { twoLines(); intoTheQuantityAbove(); click("CmdClear"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
        if (HasFatalFailure()) return;
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "nothing holds the focus";
        EXPECT_EQ(focus, child("TxtCode")) << focus->objectName().toStdString();
        QTest::keyClicks(focus, QStringLiteral("M1"));
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kCode), QStringLiteral("M1"));
        EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kProduct), QStringLiteral("Amoxil"));
        EXPECT_EQ(bill()->Row(), 1);
        EXPECT_TRUE(child("bcBatch")->isVisible()) << "on to the batch of line 1";
        // The line begun dropped, the bills saved so far posted.
        click("CmdClear");
        if (child<QPushButton>("cmdpost")->isEnabled()) click("cmdpost");
    }
}

// The slabs unreadable while a discount is typed: leaving the Disc
// box by a key or for another cell tells the failure and keeps the figure
// typed, the window still standing.
TEST_F(CounterSalesWindowTest, AFailedPricingReadInTheDiscountIsToldAndTheFigureKept) {
    const struct {
        const char* what;
        std::function<void(QWidget*)> leave;
        bool staysInTheBox;
    } cases[] = {
        {"Enter", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }, true},
        {"Left at its start", [](QWidget* box) {
             QTest::keyClick(box, Qt::Key_Home);
             QTest::keyClick(box, Qt::Key_Left);
         }, true},
        {"Shift+Right", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier); }, true},
        {"another cell", [this](QWidget*) { bill()->setCol(frmCounterSales::kCode); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes boxes;
        open();
        // Soap: a line priced by its slabs.
        bill()->setFocus();
        bill()->setRow(1);
        bill()->setCol(frmCounterSales::kCode);
        type(child("TxtCode"), "N1");
        type(child("bcBatch"), "S1");
        type(child("bcUnit"), "");
        type(child("TxtQty"), "3");
        ASSERT_EQ(bill()->TextMatrix(1, frmCounterSales::kProduct), QStringLiteral("Soap"));
        bill()->setRow(1);
        bill()->setCol(frmCounterSales::kDisc);
        auto* disc = child<QLineEdit>("txtDisc");
        ASSERT_TRUE(disc->isVisible());
        disc->selectAll();
        QTest::keyClicks(disc, QStringLiteral("2.35"));
        conn().execute(QStringLiteral("RENAME TABLE productbatch TO productbatch_away"));
        OnExit back([] { conn().execute(QStringLiteral("RENAME TABLE productbatch_away TO productbatch")); });
        boxes.clear();
        c.leave(disc);
        EXPECT_FALSE(boxes.isEmpty()) << "the failure is told";
        if (c.staysInTheBox) {
            EXPECT_TRUE(disc->hasFocus());
            EXPECT_EQ(disc->text(), QStringLiteral("2.35"));
        } else {
            EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kDisc), QStringLiteral("2.35"));
        }
        delete w;
        settleWindows();
    }
}

// A line's quantity is the clerk's to type: a product, its batch and its unit
// taken by their keys leave the quantity empty and the line marked, so a
// Save refuses it; once 7 loose units are typed the line is priced from the
// 12 % VAT inside its MRP (10.37 for a pack of 3: 3.46 a unit), the VAT of the
// whole line worked out at once (12 x 24.22 / 112 = 2.595, shown 2.60, where
// 7 units of a VAT held to the fourth decimal, 0.3707, would come to 2.59), and
// saved so.
TEST_F(CounterSalesWindowTest, TheQuantityIsTypedAndTheVatIsTheLinesOwn) {
    conn().execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, manfcode, stock, Category) VALUES "
                                  "('P3', 'Crocin', 'G1', 'MF', 100, 0)"));
    conn().execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, purrate, salesrate, MRP, PTR, "
                                  "cf, Packing, Stock) VALUES ('P3', 'C3', '2028-06-30', 7, 9.71, 10.37, 8.8, 3, '3s', 100)"));
    conn().execute(QStringLiteral("INSERT INTO ProductSlab (pcode, purchase, tax1, tax2, vat, VatOn) VALUES "
                                  "('P3', 0, -1, -1, 903, 0)"));
    BooksCheck::standOpeningStock(conn(), QDate(2000, 1, 1), 1);
    Boxes boxes;
    open();
    bill()->setFocus();
    bill()->setRow(1);
    bill()->setCol(frmCounterSales::kCode);
    type(child("TxtCode"), "P3");
    type(child("bcBatch"), "C3");
    type(child("bcUnit"), "");
    ASSERT_TRUE(child("TxtQty")->hasFocus());
    EXPECT_EQ(child<QLineEdit>("TxtQty")->text(), QString()) << "no quantity proposed";
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kQty), QString());
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kMark), QStringLiteral("x"));
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("No valid entries.The Invoice can't be saved.")});
    EXPECT_EQ(text("SELECT COUNT(*) FROM CounterSales"), "0");

    bill()->setRow(1);
    bill()->setCol(frmCounterSales::kQty);
    type(child("TxtQty"), "7");
    QStringList cells;
    for (int c : {frmCounterSales::kMark, frmCounterSales::kPacking, frmCounterSales::kRate, frmCounterSales::kMrp,
                  frmCounterSales::kVatAmt, frmCounterSales::kAmount})
        cells << bill()->TextMatrix(1, c);
    // 3.24 a unit (9.71 / 3) with its 0.3707 of VAT loaded on: 3.61; 7 x 3.61 = 25.27.
    EXPECT_EQ(cells.join(QLatin1Char('|')), QStringLiteral("|Single|3.61|3.46|2.60|25.27"));
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Qty + 0, vatamt + 0, Total + 0) FROM CounterSales"),
              QStringLiteral("7.0000|2.6000|25.2700"));
    EXPECT_EQ(stockOf("P3", "C3"), QStringLiteral("93.000|93.000"));
}

// Shift+Delete in a figure box removes its line, and the line that takes its
// place opens on the same column: the quantity of the next line, or of the
// line above when the last went.
TEST_F(CounterSalesWindowTest, ALineRemovedFromItsQuantityLeavesTheCursorOnTheQuantity) {
    Boxes boxes;
    open();
    typeAmoxilLine("1");
    type(child("TxtCode"), "N1");
    type(child("bcBatch"), "S1");
    type(child("bcUnit"), "");
    type(child("TxtQty"), "3");
    ASSERT_EQ(bill()->Rows(), 4);
    for (const auto& [from, rowsLeft, landing, code] :
         {std::tuple{1, 3, 1, "N1"}, std::tuple{2, 2, 1, "N1"}}) {
        SCOPED_TRACE(from);
        bill()->setRow(from);
        bill()->setCol(frmCounterSales::kQty);
        ASSERT_TRUE(child("TxtQty")->hasFocus());
        QTest::keyClick(child("TxtQty"), Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(bill()->Rows(), rowsLeft);
        EXPECT_EQ(bill()->Row(), landing);
        EXPECT_EQ(bill()->Col(), int(frmCounterSales::kQty));
        EXPECT_TRUE(child("TxtQty")->hasFocus());
        EXPECT_EQ(bill()->TextMatrix(landing, frmCounterSales::kCode), QString::fromLatin1(code));
    }
    EXPECT_EQ(child<QLabel>("lblNetAmt")->text(), bill()->TextMatrix(1, frmCounterSales::kAmount));
}

// A product taken again by its code (the name emptied by a code typed afresh
// over the line) carries none of the old batch's tax 1, tax 3 and VAT per
// cents until its batch brings them; tax 2 keeps what it holds, and a
// quantity the line lost becomes 1.
TEST_F(CounterSalesWindowTest, AProductTakenByItsCodeDropsTheOldBatchsPercentages) {
    Restore<bool> keepTaxes(gTaxApplicable);
    gTaxApplicable = true;
    Boxes boxes;
    open();
    bill()->setFocus();
    bill()->setRow(1);
    bill()->setCol(frmCounterSales::kCode);
    type(child("TxtCode"), "N1");
    type(child("bcBatch"), "S1");
    type(child("bcUnit"), "");
    type(child("TxtQty"), "3");
    const auto percents = [&] {
        QStringList cells;
        for (int c : {frmCounterSales::kTax1Per, frmCounterSales::kTax2Per, frmCounterSales::kTax3Per,
                      frmCounterSales::kVatPer, frmCounterSales::kQty})
            cells << bill()->TextMatrix(1, c);
        return cells.join(QLatin1Char('|'));
    };
    ASSERT_EQ(percents(), QStringLiteral("10.00|5.00|0.00|0.00|3.00"));
    bill()->setRow(1);
    bill()->setCol(frmCounterSales::kCode);
    QLineEdit* code = child<QLineEdit>("TxtCode");
    ASSERT_TRUE(code->hasFocus());
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("N1"));
    ASSERT_EQ(bill()->TextMatrix(1, frmCounterSales::kProduct), QString()) << "the line emptied as the code was typed";
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(bill()->TextMatrix(1, frmCounterSales::kProduct), QStringLiteral("Soap"));
    EXPECT_EQ(bill()->Col(), int(frmCounterSales::kBatch));
    EXPECT_EQ(percents(), QStringLiteral("0.00|5.00|0.00|0.00|1"));
    type(child("bcBatch"), "S1");
    EXPECT_EQ(percents(), QStringLiteral("10.00|5.00|0.00|0.00|1"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}

// A figure box opens with its figure selected, its caret read where the
// selection starts: Left leaves it at the first press, Right first goes to the
// figure's end (the discount's Right, taken at its start, moves at once).
TEST_F(CounterSalesWindowTest, AFigureBoxOpenedSelectedStandsAtItsStart) {
    gRateEdit = true;
    using W = frmCounterSales;
    const struct {
        const char* editor;
        int col;
        Qt::Key key;
        int firstLands, secondLands;
    } cases[] = {
        {"TxtQty", W::kQty, Qt::Key_Left, W::kPacking, W::kPacking},
        {"TxtQty", W::kQty, Qt::Key_Right, W::kQty, W::kRate},
        {"TxtRate", W::kRate, Qt::Key_Left, W::kQty, W::kQty},
        {"txtDisc", W::kDisc, Qt::Key_Left, W::kRate, W::kRate},
        {"txtDisc", W::kDisc, Qt::Key_Right, W::kTaxable, W::kTaxable},
    };
    open();
    typeAmoxilLine("5");
    bill()->setTextMatrix(1, W::kDisc, QStringLiteral("1.37"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + (c.key == Qt::Key_Left ? " Left" : " Right"));
        bill()->setRow(1);
        bill()->setCol(c.col);
        auto* box = child<QLineEdit>(c.editor);
        ASSERT_TRUE(box->hasFocus());
        ASSERT_FALSE(box->text().isEmpty());
        ASSERT_EQ(box->selectedText(), box->text()) << "the figure opens selected";
        QTest::keyClick(box, c.key);
        EXPECT_EQ(bill()->Col(), c.firstLands);
        if (bill()->Col() == c.col) {
            EXPECT_EQ(box->cursorPosition(), box->text().size());
            QTest::keyClick(box, c.key);
            EXPECT_EQ(bill()->Col(), c.secondLands);
        }
    }
}

// Another desk posts the number this one shows and saves a bill of its own:
// the post takes the next number and says so, posts only the lines it showed,
// and the other desk's bill waits for the next post.
TEST_F(CounterSalesWindowTest, APostUnderANumberTakenAtAnotherDeskTakesTheNext) {
    Boxes boxes;
    open();
    typeAmoxilLine("3");
    click("CmdSave");
    ASSERT_EQ(child<NumericText>("TxtVNo")->Text(), QStringLiteral("1"));
    ASSERT_EQ(child<QLabel>("lblPTotalAmt")->text(), QStringLiteral("30.60"));
    CounterSalesStore desk(conn());
    const auto postSoap = [&](const char* qty) {
        const Money amount = Money::fromText(QStringLiteral("16.75")) * Quantity::fromText(QString::fromLatin1(qty));
        ASSERT_TRUE(desk.saveBill({line("N1", "S1", "Single", "1", qty, "0", "16.75", "0")}, QDate::currentDate(), 1,
                                  amount)
                        .ok());
        CounterPost post;
        post.date = QDate::currentDate();
        for (const CounterSalesLine& l : desk.pendingLines())
            if (l.productCode == QLatin1String("N1")) post.lines << l;
        post.lines[0].amount = amount;
        post.total = amount;
        ASSERT_TRUE(desk.post(post).ok());
    };
    postSoap("1");
    ASSERT_TRUE(desk.saveBill({line("N1", "S1", "Single", "1", "2", "0", "16.75", "0")}, QDate::currentDate(), 1,
                              Money::fromText(QStringLiteral("33.50")))
                    .ok());
    boxes.clear();
    click("cmdpost");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The invoice is saves as 2")});
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', m.VNo, m.Amt + 0, d.PCode, d.Qty + 0) ORDER BY m.VNo) "
                   "FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code"),
              QStringLiteral("1|16.7500|N1|1.000,2|30.6000|M1|3.000"));
    EXPECT_EQ(text("SELECT ParamValue FROM ParamList WHERE ParamName = 'CS'"), QStringLiteral("2"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', PCode, Qty + 0)) FROM CounterSales"), QStringLiteral("N1|2.0000"));
    EXPECT_EQ(posting()->TextMatrix(1, frmCounterSales::kCode), QStringLiteral("N1"));
    EXPECT_TRUE(child<QPushButton>("cmdpost")->isEnabled()) << "the other desk's bill waits";
    EXPECT_EQ(child<NumericText>("TxtVNo")->Text(), QStringLiteral("3"));
    EXPECT_EQ(balanceOf("CA"), QStringLiteral("47.3500"));
}

// After the day's closing time a bill and its post dated today are dated
// tomorrow, and a post dated after tomorrow is refused, writing nothing.
TEST_F(CounterSalesWindowTest, AfterTheDayClosingTheCounterDatesItsBillsTomorrow) {
    Restore<QTime> keep(gDayClosing);
    gBlnDayClosing = true;
    gDayClosing = QTime(0, 0);
    if (!midnightClosingLocksNow()) GTEST_SKIP() << "the first minute of the day is before the closing";
    const QDate tomorrow = QDate::currentDate().addDays(1);
    Boxes boxes;
    open();
    typeAmoxilLine("3");
    click("CmdSave");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', PCode, InvDate)) FROM CounterSales"),
              QStringLiteral("M1|") + tomorrow.toString(Qt::ISODate));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(InvDate) FROM Inventory WHERE Sales > 0"), tomorrow.toString(Qt::ISODate));
    boxes.clear();
    child<DatePicker>("dtpDate")->setValue(tomorrow.addDays(1));
    click("cmdpost");
    EXPECT_EQ(boxes, QStringList{QStringLiteral(" Transaction cannot be on a future date")});
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), QStringLiteral("0"));
    boxes.clear();
    child<DatePicker>("dtpDate")->setValue(QDate::currentDate());
    click("cmdpost");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(text("SELECT CONCAT_WS('|', VNo, TransDate, Amt + 0) FROM TransactionMaster"),
              QStringLiteral("1|") + tomorrow.toString(Qt::ISODate) + QStringLiteral("|30.6000"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(DISTINCT VDate) FROM GeneralLedger"), tomorrow.toString(Qt::ISODate));
}

// A number typed into the number box and entered recalls its voucher, the
// focus going to Edit; the next number, not yet posted, brings back new bills
// with no voucher's lines left in the post grid.
TEST_F(CounterSalesWindowTest, ANumberEnteredRecallsItsVoucherOrClearsTheWindow) {
    CounterSalesStore store(conn());
    const Money amount = Money::fromText(QStringLiteral("16.75")) * Quantity(3);
    ASSERT_TRUE(store.saveBill({line("N1", "S1", "Single", "1", "3", "0", "16.75", "0")}, QDate::currentDate(), 1,
                               amount)
                    .ok());
    CounterPost post;
    post.date = QDate::currentDate();
    post.lines = store.pendingLines();
    post.lines[0].amount = amount;
    post.total = amount;
    ASSERT_TRUE(store.post(post).ok());
    Boxes boxes;
    open();
    QLineEdit* number = child<NumericText>("TxtVNo")->findChild<QLineEdit*>();
    const auto enter = [&](const char* typed) {
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QString::fromLatin1(typed));
        QTest::keyClick(number, Qt::Key_Return);
        return QTest::qWaitFor([&] { return !number->hasFocus(); }, 5000);
    };
    ASSERT_TRUE(enter(" 1 "));
    EXPECT_TRUE(child("cmdedit")->hasFocus());
    EXPECT_EQ(posting()->TextMatrix(1, frmCounterSales::kCode), QStringLiteral("N1"));
    EXPECT_EQ(child<QLabel>("lblPTotalAmt")->text(), QStringLiteral("50.25"));
    ASSERT_TRUE(enter("2"));
    EXPECT_TRUE(w->isNewBill());
    EXPECT_EQ(child<NumericText>("TxtVNo")->Text(), QStringLiteral("2"));
    EXPECT_EQ(posting()->Rows(), 2);
    EXPECT_EQ(posting()->TextMatrix(1, frmCounterSales::kCode), QString());
    EXPECT_EQ(posting()->TextMatrix(1, frmCounterSales::kMark), QStringLiteral("x"));
    EXPECT_EQ(child<QLabel>("lblPTotalAmt")->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(child<QPushButton>("cmdpost")->isEnabled());
    EXPECT_TRUE(child("TxtCode")->hasFocus());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}
