#include "core/books/BudgetCheck.h"
#include "core/books/CreditLimit.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/stock/StockFixtures.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "printing/FieldCatalogue.h"
#include "printing/LayoutSlots.h"
#include "printing/VoucherFields.h"
#include "purchase/PurchaseGridLines.h"
#include "purchase/PurchaseStore.h"
#include "purchase/frmNewPurchaseInvoice.h"
#include "shell/LineTaxDetails.h"
#include "shell/frmGetdetails.h"
#include "support/BooksCheck.h"
#include "support/DayClosing.h"
#include "support/DetailsAndPrint.h"
#include "support/LabelSheetPdf.h"
#include "support/PrintedVoucher.h"
#include "support/RecallAnswerCases.h"
#include "support/RecalledVoucherCases.h"
#include "support/Restore.h"
#include "support/ScrolledGrid.h"
#include "support/TestDatabase.h"
#include "support/TradingAnswers.h"

#include "core/ui/WindowSetup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <optional>
#include <functional>
#include <memory>

// The purchase window driven with keys: a medicine line typed cell by cell,
// Shift+Enter and Shift+Delete, an adjustment, rounding, voucher stepping that
// asks first, the modes and the Clear right.
class PurchaseWindowTest : public ProgramCompanyDbTest {
protected:
    // The save's question about the rows it leaves out; the empty line the
    // entry opened is marked, so a save names it.
    static QString emptyRowQuestion(int row) {
        return QStringLiteral("The row[s] %1 can't be saved.\r\n Do you want to continue?").arg(row);
    }
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        stockfx::clearStockTables(gConn);
        // The documents are gone, so are their ledger lines and running balances.
        gConn.execute("DELETE FROM generalledger");
        gConn.execute("UPDATE accountledger SET Balance = 0");
        saved_ = {gTaxInfo.VatSlabs, gRoundOff, gBlnVatForFree, gBlnDiscAfter};
        savedShown_ = {gPurFree, gTaxApplicable};
        gPurFree = true; // the Free and Tax columns shown
        gTaxApplicable = true;
        gTaxInfo.VatSlabs = true;
        gRoundOff = true;
        gBlnVatForFree = false;
        gBlnDiscAfter = false;
        savedPlaces_ = gDecimalPlaces;
        gDecimalPlaces = 2;
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages.append(r.text);
            if (answers.empty()) return int(MsgBox::Ok);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
        stockfx::addGroup(gConn, "1");
        stockfx::addProduct(gConn, {.code = "P1"});
        gConn.execute("INSERT INTO slabmaster (taxcode, name) VALUES (6, 'V5')");
        const int vat = gConn.lastInsertId().toInt();
        gConn.execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, 1, ?, ?, 5)",
                      {vat, QDate(2000, 1, 1), QDate(2099, 12, 31)});
        gConn.execute("INSERT INTO productslab (pcode, purchase, vat, CessOn) VALUES ('P1', 1, ?, 0)", {vat});
        stockfx::addBatch(
            gConn,
            {.product = "P1", .batch = "B1", .cf = 1, .mrp = "105", .purRate = "80", .packing = "Pack"});
        // The company's default cash ledger.
        gConn.execute("REPLACE INTO paramlist (ParamName, ParamType, ParamValue) VALUES ('Cash', 4, 'CA')");
        w.reset(new frmNewPurchaseInvoice);
        w->resize(1200, 700);
        w->show();
        w->activateWindow();
        pump();
    }
    void TearDown() override {
        w.reset();
        MsgBox::setHandler(previous_);
        gDecimalPlaces = savedPlaces_;
        std::tie(gPurFree, gTaxApplicable) = savedShown_;
        std::tie(gTaxInfo.VatSlabs, gRoundOff, gBlnVatForFree, gBlnDiscAfter) = saved_;
    }
    static void pump() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The window made the active one again, as when the clerk comes back to it
    // from another window.
    static void activateAgain(QWidget* window) {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // A document another desk saved, for the window to step to: bought for
    // cash (returned for cash), its one line of 100 (product Q9) and the postings of it.
    static void standDocument(int code, const char* type, int vno) {
        const bool isReturn = QLatin1String(type) == QLatin1String("PR");
        gConn.execute("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt) "
                      "VALUES (?, ?, ?, CURDATE(), ?, ?, 100)",
                      {code, type, vno, isReturn ? "CA" : "PA", isReturn ? "PA" : "CA"});
        gConn.execute("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, Rate, grsamt) "
                      "VALUES (?, 1, 'Q9', 'B9', 1, 100, 100)",
                      {code});
        BooksCheck::standPostings(gConn);
    }
    static void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, Qt::Key(k), mods);
        pump();
    }
    static void type(const QString& text) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f, text);
        pump();
        // The batch list's drop-down takes the keys while it is open.
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : f, Qt::Key_Return);
        pump();
    }
    // Types one line from its Code cell to its CF cell; an empty text just presses Enter.
    void typeLine(const QStringList& cells) {
        for (const QString& c : cells) {
            if (c.isEmpty())
                key(Qt::Key_Return);
            else
                type(c);
        }
    }
    QString cell(int r, int c) const { return w->flxProd->TextMatrix(r, c); }
    // A voucher of P1/B1 stood by hand in depot 1: 10 units and 2 free at 80
    // (MRP 105, tax 50, 850 as shown). A receipt keeps its lines' quantity x
    // rate, the others their amounts as shown.
    static void storeVoucher(int code, const char* type, int vno, const char* dr, const char* cr, int cancelled,
                             const char* fvno) {
        gConn.execute("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, "
                      "Remarks, Cancelled, FVNo, RegNo, AddDiscount, dcode) VALUES (?, ?, ?, CURDATE(), ?, ?, ?, "
                      "'from stock', ?, ?, 'R-1', 0, 1)",
                      {code, type, vno, dr, cr, QLatin1String(type) == QLatin1String("MR") ? 800 : 850, cancelled,
                       fvno});
        gConn.execute("INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, cf, "
                      "Packing, mrp, taxamt, grsamt) VALUES (?, 1, 'P1', 10, 2, 'B1', 80, 1, NULL, 105, 50, 850)",
                      {code});
    }
    // A number typed over what a box holds, then Enter.
    static void enterNumber(QLineEdit* box, const char* number) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, number);
        QTest::keyClick(box, Qt::Key_Return);
        pump();
    }
    // A purchase window of its own, shown and active, acting under the purchase menu.
    void openWindow() {
        w.reset(new frmNewPurchaseInvoice);
        w->resize(1200, 700);
        w->show();
        w->activateWindow();
        pump();
        w->setProperty("menuId", 19);
    }
    // A product with purchase-side slabs valid throughout and batch B1 of one
    // unit: a non-medicine at 10 (MRP 20) with tax 1 10 %, VAT 4 % and a cess
    // 10 %; a medicine at 90 (MRP 112) with VAT 12 % and a cess 10 %. cessOn
    // is its CessOn (null: empty).
    void addCessProduct(const QString& code, bool medicine, const QVariant& cessOn) {
        auto slab = [&](const char* kind, const char* rate) {
            gConn.execute("INSERT INTO slabmaster (taxcode, name) VALUES (0, ?)",
                          {QStringLiteral("S%1").arg(++slabNo_)});
            const int id = gConn.lastInsertId().toInt();
            gConn.execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, 1, ?, ?, ?)",
                          {id, QDate(2000, 1, 1), QDate(2099, 12, 31), rate});
            gConn.execute(QStringLiteral("UPDATE productslab SET %1 = ? WHERE pcode = ? AND purchase = 1")
                              .arg(QLatin1String(kind)),
                          {id, code});
        };
        stockfx::addProduct(gConn, {.code = code, .category = medicine ? 0 : 1});
        gConn.execute("INSERT INTO productslab (pcode, purchase, CessOn) VALUES (?, 1, ?)", {code, cessOn});
        if (!medicine) slab("tax1", "10");
        slab("vat", medicine ? "12" : "4");
        slab("cess", "10");
        stockfx::addBatch(gConn, {.product = code,
                                  .batch = "B1",
                                  .cf = 1,
                                  .mrp = medicine ? "112" : "20",
                                  .purRate = medicine ? "90" : "10",
                                  .packing = "Single"});
    }
    // The Code cell of line 1 with its editor open, as a click on it leaves it.
    void openCodeCell() {
        w->flxProd->setFocus();
        QTest::mouseClick(w->flxProd->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        w->flxProd->setRow(1);
        w->flxProd->setCol(2);
        pump();
        ASSERT_TRUE(w->TxtCode->isVisible());
    }

    // A new invoice numbered 1 in the cleared window, on a depot.
    void startNewInvoice() {
        w->ClearFields();
        w->TxtVNo->setText("1");
        if (w->bcDepot->ListIndex() < 0) w->bcDepot->setListIndex(0);
    }
    // The period around today, no day closing, no budget check.
    static void openTheYear() {
        gPeriodFrom = QDate::currentDate().addYears(-1);
        gPeriodTo = QDate::currentDate().addYears(1);
        gBlnDayClosing = false;
        gExceedBudget = 0;
    }
    // openTheYear(), and the administrator (E0) at the desk: a save goes through.
    static void adminSavesInTheYear() {
        openTheYear();
        gUserId = QStringLiteral("admin");
        gEmpId = QStringLiteral("E0");
    }
    std::unique_ptr<frmNewPurchaseInvoice> w;
    int slabNo_ = 100;
    QStringList messages;
    std::deque<int> answers;

private:
    std::tuple<bool, bool, bool, bool> saved_;
    qint16 savedPlaces_ = 2;
    std::pair<bool, bool> savedShown_;
    MsgBox::Handler previous_;
};

// A new invoice from a supplier answers the party's credit limit and budget
// as the deciding routines (ChkCreditLimitDr, budgetVerdict) say, through each
// company setting: saved without a word, asked (Yes saves, No does not) or
// refused.
TEST_F(PurchaseWindowTest, NewInvoiceAnswersTheCreditLimitAndTheBudget) {
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget, gBlnCrLimit);
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    gBlnDayClosing = false;
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    gConn.execute("INSERT IGNORE INTO accountledger (LedCode, LedName, HeadCode) VALUES ('C9', 'Limit Pharma', 24)");
    const Money grand(850);
    auto invoices = [] { return gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PI'").toInt(); };
    auto saveInvoice = [&](int answer) {
        openWindow();
        w->ClearFields();
        w->TxtVNo->setText(QString::number(invoices() + 1));
        if (w->bcDepot->ListIndex() < 0) w->bcDepot->setListIndex(0);
        w->bcPartyAcc->setListIndex(w->bcPartyAcc->ItemTextIndex("C9"));
        openCodeCell();
        typeLine({"P1", "B1", "10", "2", "", "80", "90", "105", "", ""});
        ASSERT_EQ(w->txtgrndtot->text(), "850.00");
        messages.clear();
        answers = {MsgBox::Yes, answer};  // Yes: the empty row the entry opened is left out
        w->CmdSave->setFocus();
        key(Qt::Key_Space);
        // What the row question leaves to the test.
        if (!messages.isEmpty() && messages.first() == emptyRowQuestion(2)) messages.removeFirst();
    };

    for (const TradingAnswers::Case& c : TradingAnswers::cases()) {
        SCOPED_TRACE(std::string("credit limit, ") + c.what);
        gBlnCrLimit = c.setting;
        gExceedBudget = 0;
        TradingAnswers::setCreditLimitFor(gConn, "C9", grand, c.over, true);
        messages.clear();
        answers = {c.answer};
        EXPECT_EQ(ChkCreditLimitDr(gConn, "C9", grand), !c.saved);
        const QStringList boxes = messages;
        EXPECT_EQ(boxes.size(), c.asked || c.refused ? 1 : 0);
        const int before = invoices();
        saveInvoice(c.answer);
        EXPECT_EQ(messages, boxes);
        EXPECT_EQ(invoices(), before + (c.saved ? 1 : 0));
    }
    gConn.execute("UPDATE accountledger SET crlimit = 0 WHERE LedCode = 'C9'");

    for (const TradingAnswers::Case& c : TradingAnswers::cases()) {
        SCOPED_TRACE(std::string("budget, ") + c.what);
        gBlnCrLimit = 0;
        gExceedBudget = c.setting;
        TradingAnswers::setBudgetFor(gConn, "C9", grand, c.over, true);
        clsAccount accounts(gConn);
        EXPECT_EQ(budgetVerdict(accounts, "C9", grand, QDate::currentDate(), c.setting), TradingAnswers::verdict(c));
        const int before = invoices();
        saveInvoice(c.answer);
        QStringList boxes;
        if (c.asked) boxes << "The Grand Total exceeds the Budget limit.Continue?";
        if (c.refused) boxes << "The Grand Total exceeds the Budget limit.The Invoice will not be saved";
        EXPECT_EQ(messages, boxes);
        EXPECT_EQ(invoices(), before + (c.saved ? 1 : 0));
    }
}

// Save asks in its order: the number, depot and party before the rows it
// would leave out; the question on those rows before the first row's
// refusal; the party's budget before the financial period and future date.
// Nothing is saved by any of them.
TEST_F(PurchaseWindowTest, SaveAsksItsChecksInOrder) {
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget, gBlnCrLimit);
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    gBlnDayClosing = false;
    gBlnCrLimit = 0;
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    gConn.execute("INSERT IGNORE INTO accountledger (LedCode, LedName, HeadCode) VALUES ('C9', 'Limit Pharma', 24)");
    const QString rowQuestion = QStringLiteral(" can't be saved.\r\n Do you want to continue?");
    // A line of single units counted 10 to the pack, in row `r` (below the
    // empty line the entry opened, its editor still on it).
    const auto wrongRow = [this](int r) {
        if (r >= w->flxProd->Rows()) w->flxProd->setRows(r + 1);
        w->flxProd->setTextMatrix(r, 2, "P1");
        w->flxProd->setTextMatrix(r, 4, "B1");
        w->flxProd->setTextMatrix(r, 6, "1");
        w->flxProd->setTextMatrix(r, 12, "Single");
        w->flxProd->setTextMatrix(r, 13, "10");
    };
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::deque<int> answers;
        QStringList boxes;
        const char* focus;
    };
    const QList<Case> cases{
        {"an empty number before the rows", [&] { w->TxtVNo->setText(""); wrongRow(3); }, {},
         {"Enter a Voucher No"}, "TxtVNo"},
        {"no party before the rows", [&] { w->bcPartyAcc->setListIndex(-1); wrongRow(3); }, {},
         {"Select a Party's Account"}, "bcPartyAcc"},
        // The empty line the entry opened (row 2) is marked: the question names it too.
        {"a wrong row asked about, No stops", [&] { wrongRow(3); }, {MsgBox::No},
         {"The row[s] 2,3" + rowQuestion}, nullptr},
        {"the first row wrong: Yes, then refused", [&] { wrongRow(1); }, {MsgBox::Yes},
         {"The row[s] 1,2" + rowQuestion, "Enter Valid Data in the Grid"}, nullptr},
        {"the budget asked before the future date",
         [&] {
             gExceedBudget = 1;
             TradingAnswers::setBudgetFor(gConn, "C9", Money::fromLeadingNumber(w->txtgrndtot->text()), true, true);
             w->bcPartyAcc->setListIndex(w->bcPartyAcc->ItemTextIndex("C9"));
             w->dtpDate->setValue(QDate::currentDate().addDays(1));
         },
         {MsgBox::Yes, MsgBox::Yes},
         {"The row[s] 2" + rowQuestion, "The Grand Total exceeds the Budget limit.Continue?",
          " Transaction cannot be on a future date"},
         "dtpDate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gExceedBudget = 0;
        openWindow();
        startNewInvoice();
        openCodeCell();
        typeLine({"P1", "B1", "10", "2", "", "80.37", "90.15", "105", "", ""});
        c.arrange();
        messages.clear();
        answers = c.answers;
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        EXPECT_EQ(messages, c.boxes);
        if (c.focus) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        }
        EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster").toInt(), 0);
        EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM generalledger").toInt(), 0);
    }
}

TEST_F(PurchaseWindowTest, LinesAreTypedWithTheKeysAndTheTotalsFollow) {
    w->flxProd->setFocus();
    QTest::mouseClick(w->flxProd->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    w->flxProd->setRow(1);
    w->flxProd->setCol(2);
    pump();
    ASSERT_TRUE(w->TxtCode->isVisible()) << "the code cell opens its editor";
    // Code, Batch (a stored one goes on to Qty), Qty, Free, Disc., PurRate, SalesRate, MRP, Packing, CF.
    typeLine({"P1", "B1", "10", "2", "", "80", "90", "105", "", ""});
    EXPECT_EQ(cell(1, 3), "Name of P1");
    EXPECT_EQ(cell(1, 12), "Single");
    EXPECT_EQ(cell(1, 21), "5") << "the VAT slab of the bill date";
    EXPECT_EQ(cell(1, 15), "850.00") << "800 + 10 x VAT 5 inside the MRP of 105";
    EXPECT_EQ(cell(1, 0), "");
    EXPECT_EQ(cell(1, 1), "1");
    EXPECT_EQ(w->txtnettot->text(), "850.00");
    EXPECT_EQ(w->txttotamt->text(), "800.00");
    EXPECT_EQ(w->txtgrndtot->text(), "850.00");
    EXPECT_EQ(w->flxProd->Row(), 2) << "Enter on the last cell goes to the next line";
    EXPECT_EQ(w->flxProd->Col(), 2);
    EXPECT_EQ(w->flxProd->Rows(), 3);

    // Shift+Enter adds a line, Up goes back, Shift+Delete removes lines.
    key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w->flxProd->Rows(), 4);
    EXPECT_EQ(w->flxProd->Row(), 3);
    key(Qt::Key_Up);
    EXPECT_EQ(w->flxProd->Row(), 2);
    key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(w->flxProd->Rows(), 3);
    EXPECT_EQ(w->txtnettot->text(), "850.00");

    // An adjustment: Add, its account and amount; the grand total is rounded.
    w->SSpro->setCurrentIndex(1);
    pump();
    ASSERT_TRUE(w->cboaddless->isVisible());
    key(Qt::Key_Down);
    EXPECT_EQ(w->cboaddless->currentText(), "Add");
    key(Qt::Key_Return);
    type("Freight");
    type("120.5");
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 3), "Freight");
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 0), "");
    EXPECT_EQ(w->txttotadj->text(), "120.50");
    EXPECT_EQ(w->txtgrndtot->text(), "971.00");
    EXPECT_EQ(w->txtroundamt->text(), "0.50");
    EXPECT_EQ(w->strRoundSign, "+");
    EXPECT_EQ(w->flxadjust->Rows(), 3) << "Enter on an amount opens the next row";
    key(Qt::Key_Up, Qt::ShiftModifier);
    key(Qt::Key_Right); // to the amount: nothing moves without a typed figure
    w->flxadjust->setCol(4);
    pump();
    key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(w->txttotadj->text(), "0.00") << "a deleted adjustment leaves the totals";
    EXPECT_EQ(w->txtgrndtot->text(), "850.00");

    // The additional discount as a percentage of the net total.
    w->txtAddDis->setFocus();
    QTest::keyClicks(w->txtAddDis, "10%");
    QTest::keyClick(w->txtAddDis, Qt::Key_Return);
    pump();
    EXPECT_EQ(w->txtAddDis->text(), "85.00");
    EXPECT_EQ(w->txtgrndtot->text(), "765.00");
    // Rounded down, the round-off shows its size, never negative, and its
    // direction is kept: 850.00 less 85.60 is 764.40, less 0.40 the grand total.
    w->txtAddDis->setText("");
    QTest::keyClicks(w->txtAddDis, "85.6");
    QTest::keyClick(w->txtAddDis, Qt::Key_Return);
    pump();
    EXPECT_EQ(w->txtgrndtot->text(), "764.00");
    EXPECT_EQ(w->txtroundamt->text(), "0.40");
    EXPECT_EQ(w->strRoundSign, "-");
    w->txtAddDis->setText("");
    QTest::keyClick(w->txtAddDis, Qt::Key_Return);
    EXPECT_EQ(w->txtgrndtot->text(), "850.00");

    // The only line deleted: the totals go to 0, the round-off with them.
    w->SSpro->setCurrentIndex(0);
    w->flxProd->setRow(1);
    w->flxProd->setCol(2);
    pump();
    key(Qt::Key_Delete, Qt::ShiftModifier);
    key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(w->txtnettot->text(), "0.00");
    EXPECT_EQ(w->txtroundamt->text(), "0.00");
    EXPECT_EQ(w->strRoundSign, "");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();

    // A "%" given twice in the additional discount is said as the box is
    // left; the box keeps the focus and its text, and the grand total stays.
    w->txtAddDis->setFocus();
    QTest::keyClicks(w->txtAddDis, "5%%");
    QTest::keyClick(w->txtAddDis, Qt::Key_Tab);
    pump();
    EXPECT_EQ(messages, QStringList{"% is specified more than once"});
    EXPECT_EQ(QApplication::focusWidget(), w->txtAddDis);
    EXPECT_EQ(w->txtAddDis->text(), "5%%");
    EXPECT_EQ(w->txtgrndtot->text(), "0.00");
}

// Shift+Enter in an adjustment, on its Add/Less or its amount, adds a row at
// the end of the grid and goes one row down, to the new row only from the last.
TEST_F(PurchaseWindowTest, ShiftEnterInAnAdjustmentGoesOneRowDown) {
    w->SSpro->setCurrentIndex(1);
    pump();
    w->flxadjust->setRows(4);
    for (int r = 1; r <= 3; ++r) {
        const QStringList cells{"", QString::number(r), "Add", "Freight", "10.00"};
        for (int c = 0; c < cells.size(); ++c) w->flxadjust->setTextMatrix(r, c, cells[c]);
    }
    const struct {
        int row, col;
        const char* amount;  // typed into the amount box
        int to;
    } cases[] = {{1, 4, "12.5", 2}, {2, 2, nullptr, 3}, {5, 4, "7.25", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const int rows = w->flxadjust->Rows();
        w->flxadjust->setRow(c.row);
        w->flxadjust->setCol(c.col);
        pump();
        if (c.amount) {
            ASSERT_TRUE(w->ntxtadamt->isVisible());
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f, c.amount);
        } else {
            ASSERT_TRUE(w->cboaddless->isVisible());
            ASSERT_GE(w->cboaddless->currentIndex(), 0);
        }
        key(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(w->flxadjust->Rows(), rows + 1);
        EXPECT_EQ(w->flxadjust->TextMatrix(rows, 1), QString::number(rows));
        EXPECT_EQ(w->flxadjust->Row(), c.to);
        EXPECT_EQ(w->flxadjust->Col(), 2);
    }
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 4), "12.50");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

// The figure columns widen to the figures they hold: a tax of three digits
// before the point shows whole, not cut at the left of its cell.
TEST_F(PurchaseWindowTest, FigureColumnsFitTheFiguresTheyHold) {
    openCodeCell();
    typeLine({"P1", "B1", "280", "", "", "80", "90", "105", "", ""});
    ASSERT_EQ(cell(1, PurchaseGridLines::Tax), "1400.00");
    const QFontMetrics metrics(w->flxProd->font());
    for (int c : {PurchaseGridLines::Qty, PurchaseGridLines::Tax, PurchaseGridLines::Amount}) {
        SCOPED_TRACE(c);
        EXPECT_GE(Twips::toPixels(w->flxProd->ColWidth(c)), metrics.horizontalAdvance(cell(1, c)) + 6)
            << cell(1, c).toStdString();
    }
    EXPECT_EQ(w->flxProd->ColWidth(PurchaseGridLines::DiscType), 0) << "a hidden column stays hidden";
}

// Entries not saved: stay (Cancel) keeps them, discard (No) goes on.
TEST_F(PurchaseWindowTest, SteppingTheVoucherNumberAsksBeforeDiscardingEntries) {
    gConn.execute("DELETE FROM transactionmaster");
    for (int v = 1; v <= 3; ++v)
        standDocument(v, "PI", v);
    standDocument(9, "PR", 70);
    QList<qint64> shown;
    QObject::connect(w.get(), &frmNewPurchaseInvoice::showRecordRequested, [&](qint64 n) { shown << n; });
    w->TxtVNo->setText("2");
    w->flxProd->setTextMatrix(1, 2, "P1");
    answers = {MsgBox::Cancel};
    w->TxtVNo->setFocus();
    QTest::keyClick(w->TxtVNo, Qt::Key_Up);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], UnsavedEntries::questionText(w->windowTitle()));
    EXPECT_EQ(w->TxtVNo->text(), "2");
    EXPECT_EQ(cell(1, 2), "P1");
    EXPECT_TRUE(shown.isEmpty());

    answers = {MsgBox::No};
    QTest::keyClick(w->TxtVNo, Qt::Key_Up);
    EXPECT_EQ(w->TxtVNo->text(), "3");
    EXPECT_EQ(cell(1, 2), "Q9") << "the typed line gives way to document 3's";
    EXPECT_EQ(shown, QList<qint64>{3});
    EXPECT_TRUE(w->blnRecFetch);

    QTest::keyClick(w->TxtVNo, Qt::Key_Up); // past the last saved one: a new document, nothing to ask
    EXPECT_EQ(w->TxtVNo->text(), "4");
    EXPECT_EQ(messages.size(), 2);
    QTest::keyClick(w->TxtVNo, Qt::Key_Down);
    QTest::keyClick(w->TxtVNo, Qt::Key_Down);
    QTest::keyClick(w->TxtVNo, Qt::Key_Down);
    QTest::keyClick(w->TxtVNo, Qt::Key_Down); // no number below 1
    EXPECT_EQ(w->TxtVNo->text(), "1");
    EXPECT_EQ(shown, (QList<qint64>{3, 3, 2, 1}));
    EXPECT_EQ(messages.size(), 2);

    // A typed number: a saved one is shown, another one gives a new document.
    w->TxtVNo->setText("2");
    QTest::keyClick(w->TxtVNo, Qt::Key_Return);
    EXPECT_EQ(shown.last(), 2);
    w->TxtVNo->setText("99");
    QTest::keyClick(w->TxtVNo, Qt::Key_Return);
    EXPECT_EQ(w->TxtVNo->text(), "99") << "the current line is not marked incomplete: nothing changes";
    w->flxProd->setTextMatrix(1, 0, "x");
    QTest::keyClick(w->TxtVNo, Qt::Key_Return);
    EXPECT_EQ(w->TxtVNo->text(), "4");
    EXPECT_EQ(shown.size(), 5);
}

// A caption shows exactly while its box does, in every mode and with taxes
// applicable or not: no "MR. No" beside nothing in a return, no "Adjustments"
// in an estimation, no "Total Tax" where taxes do not apply.
TEST_F(PurchaseWindowTest, EveryCaptionShowsOnlyWithItsBox) {
    const struct {
        const char* type;
        bool taxes;
        QStringList hidden;
    } cases[] = {
        {"PI", true, {}},
        {"PR", true, {"lblMRNo"}},
        {"PP", true, {"lblMRNo", "lblPE", "Label9"}},
        {"PR", false, {"lblMRNo", "lbltottax"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.taxes ? "" : ", no taxes"));
        gTaxApplicable = c.taxes;
        w.reset(new frmNewPurchaseInvoice);
        w->setStrType(c.type);
        w->show();
        pump();
        QStringList hidden;
        int paired = 0;
        for (QLabel* label : w->findChildren<QLabel*>()) {
            if (!label->buddy()) continue;
            ++paired;
            EXPECT_EQ(label->isHidden(), label->buddy()->isHidden())
                << label->text().toStdString() << " beside " << label->buddy()->objectName().toStdString();
            if (label->isHidden() && !label->objectName().isEmpty()) hidden << label->objectName();
        }
        EXPECT_GE(paired, 15) << "the header, party and totals captions";
        for (const QString& name : c.hidden) EXPECT_TRUE(hidden.contains(name)) << name.toStdString();
    }
    gTaxApplicable = true;
}

TEST_F(PurchaseWindowTest, EachModeAppliesItsSetUpAndClearNeedsTheRight) {
    w->setStrType("PP");
    EXPECT_EQ(w->windowTitle(), "Purchase Estimation");
    EXPECT_FALSE(w->SSpro->isTabEnabled(1));
    EXPECT_TRUE(w->txtPENo->isHidden());
    w->setStrType("PR");
    EXPECT_EQ(w->windowTitle(), "Purchase Return");
    EXPECT_TRUE(w->SSpro->isTabEnabled(1));
    EXPECT_EQ(w->findChild<QLabel*>("lblPE")->text(), "PI No.");
    EXPECT_TRUE(w->txtMRNo->isHidden());
    w->setStrType("PI");
    EXPECT_FALSE(w->txtMRNo->isHidden());
    EXPECT_EQ(gDetailsType, "PI");

    // No menu entry to act under: Clear is refused and nothing is cleared.
    w->flxProd->setTextMatrix(1, 2, "P1");
    QTest::mouseClick(w->CmdClear, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], RightsHook::kNoRightMessage);
    EXPECT_EQ(cell(1, 2), "P1");

    // With the right: cleared, and the number proposed as for a new window.
    gConn.execute("DELETE FROM transactionmaster");
    standDocument(1, "PI", 41);
    const QString savedUser = gUserId, savedEmp = gEmpId;
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    w->setProperty("menuId", 19);
    w->TxtVNo->setText("7");
    answers = {MsgBox::No};  // the line typed is discarded
    QTest::mouseClick(w->CmdClear, Qt::LeftButton);
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_EQ(w->TxtVNo->text(), "42");
    gUserId = savedUser;
    gEmpId = savedEmp;
}

TEST_F(PurchaseWindowTest, F7SetsTheModesDefaultLayoutWithTheSaveRight) {
    QStringList filters;
    QString answer = LayoutSlots::layoutsFolder() + "/inv 1.piz";
    const auto previous =
        frmNewPurchaseInvoice::setLayoutChooser([&](QWidget*, const QString& filter, const QString&) {
            filters << filter;
            return answer;
        });
    auto stored = [](int slot) {
        return gConn.scalar("SELECT filedest FROM layout WHERE slno = ?", {slot}).toString().trimmed();
    };
    auto f7 = [&] {
        w->TxtVNo->setFocus();
        QTest::keyClick(w->TxtVNo, Qt::Key_F7);
        pump();
    };
    const QString savedUser = gUserId, savedEmp = gEmpId;
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    w->setProperty("menuId", 19);

    answers = {MsgBox::Yes};
    w->TxtVNo->setFocus();
    QTest::keyPress(w->TxtVNo, Qt::Key_F7);
    pump();
    EXPECT_TRUE(filters.isEmpty()) << "F7 acts on its release";
    QTest::keyRelease(w->TxtVNo, Qt::Key_F7);
    pump();
    EXPECT_EQ(stored(4), "Layouts/inv 1.piz") << "a file in the Layouts folder is stored relative to it";
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters[0].endsWith("|*.piz"));

    answer = "/srv/other.piz";
    answers = {MsgBox::Yes, MsgBox::No}; // set as default: yes; replace the one stored: no
    f7();
    EXPECT_EQ(stored(4), "Layouts/inv 1.piz");
    EXPECT_EQ(messages.size(), 3);

    answer.clear();
    messages.clear();
    f7();
    EXPECT_EQ(messages, QStringList{"Selected file format is empty"});

    w->setStrType("PR");
    answer = "/layouts/ret.prz";
    answers = {MsgBox::Yes};
    f7();
    EXPECT_EQ(stored(5), answer);
    EXPECT_TRUE(filters.last().endsWith("|*.prz"));

    // Without the Save right nothing is offered.
    gUserId = QStringLiteral("clerk");
    gEmpId = QStringLiteral("E7");
    messages.clear();
    const qsizetype asked = filters.size();
    f7();
    EXPECT_EQ(filters.size(), asked);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    gUserId = savedUser;
    gEmpId = savedEmp;
    frmNewPurchaseInvoice::setLayoutChooser(previous);
}

TEST_F(PurchaseWindowTest, ThePartyPickerShowsLicencesAndDueDaysFollowTheParty) {
    gConn.execute("INSERT INTO accountledger (LedCode, LedName, HeadCode, DLNO, DLNO2) VALUES "
                  "('C1', 'Apex Pharma', 24, 'KL-1', 'KL-2')");
    w.reset(new frmNewPurchaseInvoice);
    w->show();
    pump();
    BCombo* party = w->bcPartyAcc;
    ASSERT_GE(party->ItemTextIndex("C1"), 0);
    EXPECT_EQ(party->ItemText(party->ListIndex()), "CA") << "the cash ledger is preset";
    EXPECT_FALSE(w->txtDueDays->isEnabled());
    party->setFocus();
    party->setListIndex(party->ItemTextIndex("C1"));
    w->TxtVNo->setFocus(); // leaving the picker
    pump();
    EXPECT_EQ(w->lbldlno1->text(), "KL-1");
    EXPECT_EQ(w->lbldlno2->text(), "KL-2");
    EXPECT_TRUE(w->txtDueDays->isEnabled());
}

TEST_F(PurchaseWindowTest, EditOpensAShownDocumentAndRefreshesItsTaxPercentages) {
    // A saved document as the loading side shows it: locked, Edit enabled.
    w->flxProd->setRows(3);
    w->flxProd->setTextMatrix(1, 2, "P1");
    w->flxProd->setTextMatrix(1, 21, "4");
    w->flxProd->setTextMatrix(1, 18, "7"); // no Tax1 slab on the date: kept
    w->EnableButtons(false, true, true, true, true);
    w->blnGridLocked = true;
    w->blnNewVoucher = false;

    QTest::mouseClick(w->cmdedit, Qt::LeftButton); // no rights: refused
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_FALSE(w->blnEditMode);
    EXPECT_EQ(cell(1, 21), "4");

    const QString savedUser = gUserId, savedEmp = gEmpId;
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    w->setProperty("menuId", 19);
    QTest::mouseClick(w->cmdedit, Qt::LeftButton);
    EXPECT_TRUE(w->blnEditMode);
    EXPECT_FALSE(w->blnNewVoucher);
    EXPECT_FALSE(w->blnGridLocked);
    EXPECT_FALSE(w->TxtVNo->isEnabled());
    EXPECT_FALSE(w->cmdedit->isEnabled());
    EXPECT_TRUE(w->bcPartyAcc->isEnabled());
    EXPECT_EQ(cell(1, 21), "5");
    EXPECT_EQ(cell(1, 18), "7");
    EXPECT_EQ(cell(1, 15), "") << "Edit recomputes no amount";
    gUserId = savedUser;
    gEmpId = savedEmp;
}

TEST_F(PurchaseWindowTest, AnAmountStillInItsEditorCountsOnceTheEditorsAreCommitted) {
    w->SSpro->setCurrentIndex(1);
    pump();
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    type("Freight");
    ASSERT_TRUE(w->ntxtadamt->isVisible());
    QTest::keyClicks(QApplication::focusWidget(), "30");
    EXPECT_EQ(w->txttotadj->text(), "0.00");
    w->commitOpenEditors(); // what the save runs first
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 4), "30.00");
    EXPECT_EQ(w->txttotadj->text(), "30.00");
    EXPECT_FALSE(w->ntxtadamt->isVisible());
}

TEST_F(PurchaseWindowTest, AStoredBatchFillsTheLineAndSingleUnitsDivideItsRates) {
    stockfx::addBatch(gConn, {.product = "P1",
                              .batch = "B2",
                              .cf = 10,
                              .mrp = "150",
                              .salesRate = "120",
                              .purRate = "100",
                              .packing = "Strip"});
    w->flxProd->setCol(3);
    w->flxProd->setCol(2);
    pump();
    ASSERT_TRUE(w->TxtCode->isVisible());
    typeLine({"P1"});
    ASSERT_TRUE(w->bcBatch->isVisible()) << "the batch cell opens the product's batch list";
    EXPECT_EQ(w->bcBatch->ListCount(), 2);
    EXPECT_GE(w->bcBatch->ListTextIndex("B2"), 0);
    typeLine({"B2"});
    EXPECT_FALSE(w->bcBatch->isVisible());
    EXPECT_EQ(cell(1, 4), "B2");
    EXPECT_EQ(cell(1, 5), "Dec/2030");
    EXPECT_EQ(cell(1, 9), "100.00");
    EXPECT_EQ(cell(1, 12), "Strip");
    EXPECT_EQ(cell(1, 13), "10");
    EXPECT_EQ(cell(1, 7), "0");
    // A stored batch goes on to Qty; Qty, Free, Disc., PurRate, SalesRate and MRP as they are; the
    // packing typed as single units.
    EXPECT_EQ(w->flxProd->Col(), 6);
    typeLine({"", "", "", "", "", "", " single "});
    EXPECT_EQ(cell(1, 12), "single");
    EXPECT_EQ(cell(1, 9), "10.00");
    EXPECT_EQ(cell(1, 10), "12.00");
    EXPECT_EQ(cell(1, 11), "15.00");
    EXPECT_EQ(cell(1, 13), "1");
    // A CF typed as 0 turns the line to single units.
    w->flxProd->setTextMatrix(1, 12, "Strip");
    typeLine({"0"});
    EXPECT_EQ(cell(1, 13), "1");
    EXPECT_EQ(cell(1, 12), "Single");
}

// A rate the clerk types stays the line's rate whatever the line's packing is
// left with: the batch's stored rate (62.40 for S1, 10.00 a unit for the
// strip) never replaces it. A single line divides the rate its own line holds.
TEST_F(PurchaseWindowTest, ATypedRateIsKeptWhenThePackingIsLeft) {
    stockfx::addBatch(gConn, {.product = "P1", .batch = "S1", .cf = 1, .mrp = "75.50", .salesRate = "70",
                              .purRate = "62.40", .packing = "Single"});
    stockfx::addBatch(gConn, {.product = "P1", .batch = "T1", .cf = 10, .mrp = "450", .salesRate = "400",
                              .purRate = "300", .packing = "10s"});
    stockfx::addBatch(gConn, {.product = "P1", .batch = "ST", .cf = 10, .mrp = "150", .salesRate = "120",
                              .purRate = "100", .packing = "Strip"});
    const struct {
        const char *batch, *rate, *packing, *shown, *cf;
    } cases[] = {
        {"S1", "70", "", "70.00", "1"},          // Enter on the Packing cell: "Single" as it stands
        {"S1", "987.65", "Single", "987.65", "1"},
        {"T1", "35.75", "", "35.75", "10"},      // a pack line keeps its typed rate as well
        {"ST", "120", "single", "12.00", "1"},   // a pack rate typed, then single units: 120 / 10
    };
    openCodeCell();
    int row = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.batch + std::string(" ") + c.rate);
        ASSERT_EQ(w->flxProd->Row(), row);
        // Code, Batch (a stored one goes on to Qty), Qty, Free, Disc., PurRate, SalesRate, MRP, Packing, CF.
        typeLine({"P1", c.batch, "3", "", "", c.rate, "", "", c.packing, ""});
        EXPECT_EQ(cell(row, 9), c.shown);
        EXPECT_EQ(cell(row, 13), c.cf);
        const Money rate = Money::fromLeadingNumber(cell(row, 9));
        EXPECT_EQ(cell(row, 15), (rate * Money::fromUnits(3) + Money::fromLeadingNumber(cell(row, 14))).toString(2))
            << "the amount follows the rate the line shows";
        ++row;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

// Save clicked while the Packing cell is typed in: where single units put the
// rates of one unit into the line, the save stops with them on view (a second
// click saves them); where the rates stay as typed, it saves at once.
TEST_F(PurchaseWindowTest, SaveFromThePackingCellStoresOnlyRatesShown) {
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget);
    adminSavesInTheYear();
    gConn.execute("DELETE FROM transactionmaster");
    const struct {
        const char *batch, *packing, *shown, *saved;
        int clicks;
    } cases[] = {
        {"ST", "single", "1.04", "1.0400", 2},  // 10.37 typed for a strip of 10, then single units
        {"SU", "Single", "10.37", "10.3700", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packing);
        stockfx::addBatch(gConn, {.product = "P1", .batch = c.batch, .cf = 10, .mrp = "135.30",
                                  .salesRate = "124.10", .purRate = "103.70", .packing = "Strip"});
        openWindow();
        if (w->bcDepot->ListIndex() < 0) w->bcDepot->setListIndex(0);
        openCodeCell();
        typeLine({"P1", c.batch, "3", "", "", "10.37", "12.41", "13.53"});
        ASSERT_EQ(w->flxProd->Col(), 12);
        ASSERT_EQ(cell(1, 13), "10");
        QTest::keyClick(w->TxtCode, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->TxtCode, c.packing);
        const int before = gConn.scalar("SELECT COUNT(*) FROM transactionmaster").toInt();
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        if (c.clicks == 2) {
            EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster").toInt(), before);
            EXPECT_EQ(cell(1, 9), c.shown);
            EXPECT_EQ(cell(1, 13), "1");
            QTest::mouseClick(w->CmdSave, Qt::LeftButton);
            pump();
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
        EXPECT_EQ(gConn.scalar("SELECT d.Rate FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
                               "WHERE d.BatchCode = ?", {c.batch}).toString(), c.saved);
        EXPECT_EQ(cell(1, 2), "") << "cleared for the next document";
    }
}

TEST_F(PurchaseWindowTest, HiddenColumnsArePassedOverAndWidthsAreKeptPerUser) {
    sbSaveColWidths("Purchase Invoice", "PName", 2500);
    gPurFree = false; // free goods not received: the Free column is hidden
    w.reset(new frmNewPurchaseInvoice);
    w->show();
    pump();
    EXPECT_EQ(w->flxProd->ColWidth(7), 0);
    EXPECT_EQ(w->flxProd->ColWidth(3), 2500);
    w->flxProd->setCol(6);
    pump();
    ASSERT_TRUE(w->ntxtcomn->isVisible());
    key(Qt::Key_Return);
    EXPECT_EQ(w->flxProd->Col(), 8) << "Enter from Qty goes past the hidden Free column";
    key(Qt::Key_Left);
    EXPECT_EQ(w->flxProd->Col(), 6);
    w->flxProd->setColWidth(4, 1800);
    w->close();
    EXPECT_EQ(GiveColWidth("Purchase Invoice", "Batch"), 1800);
    for (const char* k : {"PName", "Batch"})
        sbSaveColWidths("Purchase Invoice", k, 0);
}

// With free goods off, taxes not applicable and a stored Product width, every
// path that prepares the item grid leaves Free and Tax hidden and the stored
// width on: opening, ClearFields, the Clear button, a recall, a receipt's and
// an estimation's load.
TEST_F(PurchaseWindowTest, EveryPreparedItemGridKeepsItsHiddenColumnsAndStoredWidths) {
    gConn.execute("DELETE FROM transactionmaster");
    gConn.execute("DELETE FROM transactiondetail");
    gConn.execute("DELETE FROM generalledger");
    gConn.execute("DELETE FROM accountledger WHERE LedCode = 'S1'");
    gConn.execute("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES ('S1', 'Supplier One', 24, 0)");
    // A receipt, an estimation and the invoice drawn from the receipt.
    storeVoucher(1, "MR", 12, "PA", "S1", 0, "0");
    storeVoucher(2, "PP", 8, "S1", "PA", 0, "0");
    storeVoucher(3, "PI", 8, "PA", "S1", 0, "12");
    BooksCheck::standPostings(gConn);
    // The receipt's stock (the invoice drawn from it moves none).
    gConn.execute("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase) VALUES (CURDATE(), 'P1', 'B1', "
                  "1, 12) ON DUPLICATE KEY UPDATE Purchase = Purchase + 12");
    BooksCheck::standMovedStock(gConn, "P1", "B1", "12");
    sbSaveColWidths("Purchase Invoice", "PName", 2500);
    const auto forget = qScopeGuard([] { sbSaveColWidths("Purchase Invoice", "PName", 0); });
    gPurFree = false;
    gTaxApplicable = false;
    openWindow();
    const struct {
        const char* path;
        std::function<void()> prepare;
    } paths[] = {
        {"opening", [] {}},
        {"ClearFields", [&] { w->ClearFields(); }},
        {"the Clear button", [&] { QTest::mouseClick(w->CmdClear, Qt::LeftButton); }},
        {"a recall", [&] {
             w->TxtVNo->setText("8");
             w->ShowRecord(false);
         }},
        {"a receipt's load", [&] {
             w->ClearFields();
             enterNumber(w->txtMRNo, "12");
         }},
        {"an estimation's load", [&] {
             w->ClearFields();
             enterNumber(w->txtPENo, "8");
         }},
    };
    using namespace PurchaseGridLines;
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        p.prepare();
        pump();
        EXPECT_EQ(w->flxProd->ColWidth(Free), 0);
        EXPECT_EQ(w->flxProd->ColWidth(Tax), 0);
        EXPECT_EQ(w->flxProd->ColWidth(Product), 2500);
        EXPECT_FALSE(w->txttottax->isVisible());
    }
    EXPECT_EQ(cell(1, Code), "P1") << "the estimation's line is shown";
}

// Left and Right in the batch list: Left goes back a column; Right goes on to
// the quantity when the line's expiry is known, else to the expiry; Shift+Right
// goes on a column whatever the expiry. The key moves the cell, not the caret.
TEST_F(PurchaseWindowTest, TheBatchListsLeftAndRightMoveTheCell) {
    const struct {
        const char* expiry;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int col;
    } cases[] = {
        {"Dec/2030", Qt::Key_Right, Qt::NoModifier, 6},
        {"Dec/2030", Qt::Key_Left, Qt::NoModifier, 3},
        {"", Qt::Key_Right, Qt::NoModifier, 5},
        {"Dec/2030", Qt::Key_Right, Qt::ShiftModifier, 5},
        {"", Qt::Key_Left, Qt::ShiftModifier, 3},
    };
    openCodeCell();
    type("P1");
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.expiry).arg(int(c.key)).arg(int(c.mods)).toStdString());
        w->flxProd->setTextMatrix(1, 5, c.expiry);
        w->flxProd->setFocus();
        w->flxProd->setCol(4);
        pump();
        ASSERT_TRUE(w->bcBatch->isVisible());
        w->bcBatch->setFocus();
        w->bcBatch->setText("B1");
        w->bcBatch->lineEdit()->setCursorPosition(1);
        key(c.key, c.mods);
        EXPECT_EQ(w->flxProd->Col(), c.col);
        EXPECT_EQ(cell(1, 4), "B1");
    }
}

// Shift+Enter in the code box, the batch list and the expiry picker adds a
// line at the end of the grid and goes on to the next line; in a figure it
// adds one only from the last line. Left and Right in a figure move the cell
// wherever the caret stands (Right in the code box opens the product list);
// in the packing box they walk its text first (opened with it selected, it
// stands at its start), Shift moving the cell from there. With Ctrl the keys move nothing. Shift+Delete in a figure leaves the
// serial numbers as they are.
TEST_F(PurchaseWindowTest, EachEditorsKeysMoveTheCellWhereverItsCaretIs) {
    const struct {
        int row, col;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int caret; // -1: at the end of the text; -2: as the box opens, its text selected
        int toRow, toCol, rows;
    } cases[] = {
        {1, 2, Qt::Key_Return, Qt::ShiftModifier, -1, 2, 2, 5},
        {1, 4, Qt::Key_Return, Qt::ShiftModifier, -1, 2, 2, 5},
        {1, 5, Qt::Key_Return, Qt::ShiftModifier, -1, 2, 2, 5},
        {1, 6, Qt::Key_Return, Qt::ShiftModifier, -1, 2, 2, 4},
        {3, 6, Qt::Key_Return, Qt::ShiftModifier, -1, 4, 2, 5},
        {1, 6, Qt::Key_Right, Qt::NoModifier, 0, 1, 7, 4},
        {1, 9, Qt::Key_Left, Qt::NoModifier, -1, 1, 8, 4},
        {1, 11, Qt::Key_Right, Qt::ShiftModifier, 0, 1, 12, 4},
        {1, 2, Qt::Key_Right, Qt::NoModifier, 0, 1, 3, 4},
        {1, 12, Qt::Key_Right, Qt::NoModifier, 0, 1, 12, 4},
        {1, 12, Qt::Key_Right, Qt::ShiftModifier, 0, 1, 13, 4},
        {1, 12, Qt::Key_Left, Qt::NoModifier, -1, 1, 12, 4},
        {1, 12, Qt::Key_Left, Qt::NoModifier, -2, 1, 11, 4},
        {1, 12, Qt::Key_Right, Qt::NoModifier, -2, 1, 12, 4},
        {1, 6, Qt::Key_Return, Qt::ControlModifier, -1, 1, 6, 4},
        {1, 6, Qt::Key_Right, Qt::ControlModifier, -1, 1, 6, 4},
        {1, 4, Qt::Key_Return, Qt::ControlModifier, -1, 1, 4, 4},
    };
    const auto threeLines = [&] {
        w->flxProd->setRows(4);
        for (int r = 1; r <= 3; ++r) {
            const QStringList line = {"", QString::number(r), "P1", "Name of P1", "B1", "Dec/2030", "3", "0",
                                      "0", "10.37", "12.40", "13.99", "Single", "1"};
            for (int c = 0; c < line.size(); ++c) w->flxProd->setTextMatrix(r, c, line[c]);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("row %1 col %2 key %3 mods %4")
                         .arg(c.row).arg(c.col).arg(int(c.key)).arg(int(c.mods)).toStdString());
        threeLines();
        w->flxProd->setFocus();
        w->flxProd->setRow(c.row);
        w->flxProd->setCol(c.col == 2 ? 6 : 2);
        w->flxProd->setCol(c.col);
        pump();
        QLineEdit* box = c.col == 2 || c.col == 12 ? w->TxtCode
                         : c.col == 4             ? w->bcBatch->lineEdit()
                                                  : w->ntxtcomn->Text1;
        QWidget* editor = c.col == 5 ? static_cast<QWidget*>(w->dpExpiry) : box;
        ASSERT_TRUE(editor->isVisible());
        editor->setFocus();
        if (c.caret == -2) {
            ASSERT_EQ(box->selectedText(), box->text());
        } else if (c.col != 5) {
            box->setCursorPosition(c.caret < 0 ? int(box->text().size()) : c.caret);
        }
        key(c.key, c.mods);
        EXPECT_EQ(w->flxProd->Row(), c.toRow);
        EXPECT_EQ(w->flxProd->Col(), c.toCol);
        EXPECT_EQ(w->flxProd->Rows(), c.rows);
        if (c.col != 4 && c.col != 5) {
            EXPECT_EQ(cell(1, 9), "10.37") << "nothing typed, nothing changed";
        }
    }

    // Shift+Delete on the only line: renumbered from the code box, not from a figure.
    for (const int col : {2, 6}) {
        SCOPED_TRACE(col);
        threeLines();
        w->flxProd->setRows(2);
        w->flxProd->setFocus();
        w->flxProd->setRow(1);
        w->flxProd->setCol(col == 2 ? 6 : 2);
        w->flxProd->setCol(col);
        pump();
        key(Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(w->flxProd->Rows(), 2);
        EXPECT_EQ(cell(1, 2), "");
        EXPECT_EQ(cell(1, 1), col == 2 ? "1" : "");
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

// Shift with an arrow in the batch list and the expiry picker moves the cell
// (Up and Down a line in the same column, the picker's Left and Right a
// column); in the adjustments, Shift+Left and Shift+Right in the Add/Less box
// move a column, and Left at the start of an amount goes back to the account,
// a zero amount writing 0.00 and staying.
TEST_F(PurchaseWindowTest, ShiftArrowsInTheListAndPickerAndLeftInTheAmountMoveTheCell) {
    openCodeCell();
    type("P1");
    w->flxProd->setRows(3);
    for (int r = 1; r <= 2; ++r) {
        w->flxProd->setTextMatrix(r, 2, "P1");
        w->flxProd->setTextMatrix(r, 4, "B1");
    }
    const struct {
        int row, col;
        Qt::Key key;
        int toRow, toCol;
    } cases[] = {
        {1, 4, Qt::Key_Down, 2, 4}, {2, 4, Qt::Key_Up, 1, 4}, {1, 4, Qt::Key_Up, 1, 4},
        {1, 5, Qt::Key_Down, 2, 5}, {2, 5, Qt::Key_Up, 1, 5}, {2, 5, Qt::Key_Down, 2, 5},
        {1, 5, Qt::Key_Left, 1, 4}, {1, 5, Qt::Key_Right, 1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("row %1 col %2 key %3").arg(c.row).arg(c.col).arg(int(c.key)).toStdString());
        w->flxProd->setFocus();
        w->flxProd->setRow(c.row);
        w->flxProd->setCol(c.col);
        pump();
        QWidget* editor = c.col == 4 ? static_cast<QWidget*>(w->bcBatch) : w->dpExpiry;
        ASSERT_TRUE(editor->isVisible());
        editor->setFocus();
        pump();
        key(c.key, Qt::ShiftModifier);
        EXPECT_EQ(w->flxProd->Row(), c.toRow);
        EXPECT_EQ(w->flxProd->Col(), c.toCol);
        EXPECT_EQ(cell(c.row, 4), "B1") << "the list's entry stays";
    }

    w->SSpro->setCurrentIndex(1);
    pump();
    ASSERT_TRUE(w->cboaddless->isVisible());
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(w->flxadjust->Col(), 3);
    w->flxadjust->setCol(2);
    pump();
    ASSERT_EQ(QApplication::focusWidget(), w->cboaddless);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(w->flxadjust->Col(), 1);
    w->flxadjust->setCol(4);
    pump();
    ASSERT_TRUE(w->ntxtadamt->isVisible());
    w->ntxtadamt->Text1->setFocus();
    key(Qt::Key_Left);
    EXPECT_EQ(w->flxadjust->Col(), 4) << "no amount: the cell stays";
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 4), "0.00");
    QTest::keyClick(w->ntxtadamt->Text1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->ntxtadamt->Text1, "12.5");
    key(Qt::Key_Left);
    EXPECT_EQ(w->flxadjust->Col(), 3) << "Left leaves the cell with the caret after the figure";
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 4), "12.50");
}

// A saved invoice edited and another one asked for by the up-down beside the
// number (checkRecallAnswers; the number box takes no typing while editing).
TEST_F(PurchaseWindowTest, AnEditIsSavedUnderItsOwnNumber) {
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget);
    const auto recall = [this](int n) {
        QTest::mouseClick(w->CmdClear, Qt::LeftButton);
        pump();
        w->TxtVNo->setFocus();
        QTest::keyClick(w->TxtVNo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->TxtVNo, QString::number(n));
        QTest::keyClick(w->TxtVNo, Qt::Key_Return);
        pump();
    };
    RecallAnswerWindow win;
    win.name = "frmNewPurchaseInvoice";
    // Invoices 1 to 3 of n + 1 packs of P1 at 80.35, typed and saved.
    win.reset = [this] {
        w.reset();
        for (const char* t : {"transactionmaster", "transactiondetail", "generalledger", "inventory"})
            gConn.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        gConn.execute("UPDATE productbatch SET Stock = 0");
        gConn.execute("UPDATE product SET stock = 0");
        gConn.execute("UPDATE accountledger SET Balance = 0");
        gConn.execute("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = 'PI'");
        restartRunningCodes(gConn);
        openWindow();
        adminSavesInTheYear();
        for (int n = 1; n <= 3; ++n) {
            if (w->bcDepot->ListIndex() < 0) w->bcDepot->setListIndex(0);
            openCodeCell();
            typeLine({"P1", "B1", QString::number(n + 1), "0", "", "80.35", "90", "105", "", ""});
            answers = {MsgBox::Yes};
            w->CmdSave->setFocus();
            key(Qt::Key_Space);
        }
        ASSERT_EQ(gConn.scalar("SELECT GROUP_CONCAT(VNo ORDER BY VNo) FROM transactionmaster").toString(), "1,2,3");
    };
    win.open = [this]() -> QWidget* {
        if (!w) openWindow();
        return w.get();
    };
    win.dispose = [this](QWidget*) { w.reset(); };
    win.recall = [recall](QWidget*, int n) { recall(n); };
    win.edit = [this](QWidget*) {
        QTest::mouseClick(w->cmdedit, Qt::LeftButton);
        pump();
        w->flxProd->setFocus();
        w->flxProd->setRow(1);
        w->flxProd->setCol(PurchaseGridLines::Qty);
        pump();
        ASSERT_TRUE(w->ntxtcomn->isVisible());
        type("9");
    };
    win.save = [this](QWidget*) {
        w->CmdSave->setFocus();
        key(Qt::Key_Space);
    };
    win.step = [this](QWidget*, int delta) {
        QTest::mouseClick(delta > 0 ? w->udVoucherUp : w->udVoucherDown, Qt::LeftButton);
        pump();
    };
    win.number = [this](QWidget*) { return w->TxtVNo->text(); };
    win.shown = [this](QWidget*) {
        return cell(1, PurchaseGridLines::Code) + QLatin1Char('|') + cell(1, PurchaseGridLines::Qty) + QLatin1Char('|') +
               w->txtgrndtot->text();
    };
    win.books = [] { return storedBooks(gConn); };
    checkRecallAnswers(win);
}

TEST_F(PurchaseWindowTest, ANewBatchTakesItsExpiryMonthFromThePicker) {
    w->flxProd->setCol(3);
    w->flxProd->setCol(2);
    pump();
    typeLine({"P1", "NEW1"});
    ASSERT_TRUE(w->dpExpiry->isVisible());
    EXPECT_EQ(cell(1, 9), "0") << "a new batch fills nothing from the batch table";
    w->dpExpiry->setValue(QDate(2027, 5, 1));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, 5), "May/2027");
    EXPECT_EQ(w->flxProd->Col(), 6);
    EXPECT_TRUE(w->ntxtcomn->isVisible());
    // Its rates typed as whole rupees or with one decimal show, as every rate
    // cell of the grid does, with two decimals.
    typeLine({"10", "", "", "62", "88", "105.5"});
    EXPECT_EQ(cell(1, PurchaseGridLines::PurRate), "62.00");
    EXPECT_EQ(cell(1, PurchaseGridLines::SalesRate), "88.00");
    EXPECT_EQ(cell(1, PurchaseGridLines::Mrp), "105.50");
    EXPECT_EQ(cell(1, PurchaseGridLines::Qty), "10");
    // Typed over again, the same.
    w->flxProd->setCol(PurchaseGridLines::PurRate);
    pump();
    ASSERT_TRUE(w->ntxtcomn->isVisible());
    type("61.3");
    EXPECT_EQ(cell(1, PurchaseGridLines::PurRate), "61.30");
}

// Each figure cell opens its editor on the cell's figure: a quantity as a
// plain number ("0" for an empty cell), a free quantity or discount of 0 as an
// empty box (a slab's percentage keeps its "%"), the rates in the company's
// format, the MRP and CF as held.
TEST_F(PurchaseWindowTest, EachFigureCellOpensItsEditorOnItsFigure) {
    using namespace PurchaseGridLines;
    Restore keep(gDecimalPlaces);
    gDecimalPlaces = 3;
    const struct {
        int col;
        const char* cell;
        const char* shown;
    } cases[] = {{Qty, "", "0"},
                 {Qty, "12.50", "12.5"},
                 {Free, "0", ""},
                 {Free, "3", "3"},
                 {Disc, "0.00", ""},
                 {Disc, "4.25", "4.25"},
                 {Disc, "10.00%", "10.00%"},
                 {PurRate, "80.5", "80.500"},
                 {SalesRate, "90", "90.000"},
                 {Mrp, "105.5", "105.5"},
                 {Cf, "10", "10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + " holding \"" + c.cell + "\"");
        w->flxProd->setCol(Code);
        pump();
        w->flxProd->setTextMatrix(1, c.col, QString::fromLatin1(c.cell));
        w->flxProd->setCol(c.col);
        pump();
        ASSERT_TRUE(w->ntxtcomn->isVisible());
        EXPECT_EQ(w->ntxtcomn->Text(), c.shown);
    }
}

TEST_F(PurchaseWindowTest, ReceiptAndEstimationNumbersAskTheLoadingSide) {
    QList<qint64> receipts, estimations;
    QObject::connect(w.get(), &frmNewPurchaseInvoice::loadReceiptRequested, [&](qint64 n) { receipts << n; });
    QObject::connect(w.get(), &frmNewPurchaseInvoice::loadEstimationRequested,
                     [&](qint64 n) { estimations << n; });
    struct Case {
        const char* type;
        QLineEdit* box;
        const char* text;
    } cases[] = {{"PI", w->txtMRNo, "0"}, {"PI", w->txtMRNo, "12"}, {"PI", w->txtPENo, "7"},
                 {"PR", w->txtPENo, "0"}, {"PR", w->txtPENo, "8"},  {"PP", w->txtPENo, "9"}};
    // Enter takes the typed number, and so does leaving the box by Tab; a box
    // left as it was asks for nothing.
    for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(int(leave));
        receipts.clear();
        estimations.clear();
        for (const Case& c : cases) {
            w->setStrType(c.type);
            c.box->setFocus();
            QTest::keyClick(c.box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(c.box, c.text);
            QTest::keyClick(c.box, leave);
            pump();
            c.box->setFocus();
            QTest::keyClick(c.box, Qt::Key_Tab);
            pump();
        }
        EXPECT_EQ(receipts, QList<qint64>{12});
        EXPECT_EQ(estimations, (QList<qint64>{7, 8}));
    }

    // The voucher number: a saved one typed and left by Tab is shown.
    w->setStrType("PI");
    standDocument(9001, "PI", 1);
    QList<qint64> shown;
    QObject::connect(w.get(), &frmNewPurchaseInvoice::showRecordRequested, [&](qint64 n) { shown << n; });
    w->TxtVNo->setFocus();
    QTest::keyClick(w->TxtVNo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->TxtVNo, "1");
    QTest::keyClick(w->TxtVNo, Qt::Key_Tab);
    pump();
    EXPECT_EQ(shown, QList<qint64>{1});
}

TEST_F(PurchaseWindowTest, ADistributorAddedMeanwhileIsListedAndTheChoiceIsKept) {
    gConn.execute("INSERT INTO distributor (DistCode, DistName, LedCode) VALUES ('D1', 'North', 'CA'), "
                  "('D2', 'South', 'CA')");
    // The window among the main window's, the distributor master beside it.
    w.reset();
    QMdiArea area;
    area.resize(1200, 700);
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    w.reset(new frmNewPurchaseInvoice);
    QMdiSubWindow* frame = sbAddMdiChild(&area, w.get());
    w->show();
    auto* distributors = new QWidget;
    QMdiSubWindow* other = sbAddMdiChild(&area, distributors);
    distributors->show();
    area.setActiveSubWindow(frame);
    pump();
    ASSERT_EQ(w->bcSuplier->ListCount(), 2);
    w->bcSuplier->setListIndex(w->bcSuplier->ItemTextIndex("D2"));
    w->blnSupplierAdded = true; // as the Supplier button leaves it
    area.setActiveSubWindow(other);
    gConn.execute("INSERT INTO distributor (DistCode, DistName, LedCode) VALUES ('D0', 'East', 'CA')");
    area.setActiveSubWindow(frame);  // back from the distributor master
    pump();
    EXPECT_EQ(w->bcSuplier->ListCount(), 3);
    EXPECT_EQ(w->bcSuplier->ItemText(w->bcSuplier->ListIndex()), "D2");
    EXPECT_FALSE(w->blnSupplierAdded);
    w.reset();  // before the area that holds it
}

// The distributor row shows as the company's setting gives it from the moment
// the window opens: coming back to the window (as after the "..." button's
// distributor window) never takes it away or brings it.
TEST_F(PurchaseWindowTest, TheDistributorRowStaysAsTheSettingGivesIt) {
    Restore keep(gBlnAnySupplier);
    for (const bool any : {true, false}) {
        SCOPED_TRACE(any);
        gBlnAnySupplier = any;
        w.reset(new frmNewPurchaseInvoice);
        w->show();
        pump();
        for (int activation = 0; activation < 2; ++activation) {
            for (QWidget* part : std::initializer_list<QWidget*>{w->Label5, w->bcSuplier, w->cmdSupplier})
                EXPECT_EQ(part->isVisible(), any) << part->objectName().toStdString() << " " << activation;
            w->blnSupplierAdded = true;  // as the "..." button leaves it
            activateAgain(w.get());
        }
    }
}

TEST_F(PurchaseWindowTest, GridColoursComeFromTheModesSectionAndBadSettingsReadTheDefault) {
    struct Case {
        const char* stored; // nullptr: stored empty
        quint32 expected;
    } cases[] = {{nullptr, 7}, {"-1", 7}, {"abc", 7}, {" 255 ", 255}, {"16711680", 16711680}};
    for (const Case& c : cases) {
        SaveSetting("Purchase Estimation", "FC", c.stored ? QString::fromLatin1(c.stored) : QString());
        EXPECT_EQ(PurchaseGridLines::gridColour("Purchase Estimation", "FC", 7), c.expected)
            << (c.stored ? c.stored : "empty");
    }
    SaveSetting("Purchase Return", "BC", "255");
    w->setStrType("PR");
    EXPECT_EQ(w->flxProd->BackColor(), QColor(255, 0, 0));
    EXPECT_EQ(w->flxadjust->BackColor(), QColor(255, 0, 0));
    w->setStrType("PI");
    EXPECT_NE(w->flxProd->BackColor(), QColor(255, 0, 0));
    SaveSetting("Purchase Return", "BC", "-1");
    SaveSetting("Purchase Estimation", "FC", "-1");
}

TEST_F(PurchaseWindowTest, PrintWhileSavingIsRememberedPerMode) {
    SaveSetting("Standard", "PInvoice", "0");
    SaveSetting("Standard", "PReturn", "1");
    SaveSetting("Standard", "BCPInvoice", "1");
    w->setStrType("PR");
    EXPECT_TRUE(w->chkPrint->isChecked());
    EXPECT_TRUE(w->chkBarCode->isHidden());
    w->setStrType("PI");
    EXPECT_FALSE(w->chkPrint->isChecked());
    EXPECT_FALSE(w->chkBarCode->isHidden());
    EXPECT_TRUE(w->chkBarCode->isChecked());
    w->setStrType("PR");
    w->chkPrint->setChecked(false);
    w->close();
    EXPECT_EQ(GetSetting("Standard", "PReturn"), "0");
    for (const char* k : {"PInvoice", "PReturn", "BCPInvoice"})
        SaveSetting("Standard", k, "0");
}

// A document typed, saved, recalled by its number, edited and saved again,
// then cancelled, all with the keys and buttons of the window.
TEST_F(PurchaseWindowTest, EnterSaveRecallResaveAndCancel) {
    gConn.execute("DELETE FROM transactionmaster");
    gConn.execute("DELETE FROM generalledger");
    gConn.execute("UPDATE accountledger SET Balance = 0");
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget, gDayClosing);
    openTheYear();

    // Without rights nothing is saved.
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    messages.clear();
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    w->setProperty("menuId", 19);
    startNewInvoice();
    ASSERT_EQ(w->bcPartyAcc->ItemText(w->bcPartyAcc->ListIndex()), "CA");

    w->flxProd->setFocus();
    QTest::mouseClick(w->flxProd->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    w->flxProd->setRow(1);
    w->flxProd->setCol(2);
    pump();
    ASSERT_TRUE(w->TxtCode->isVisible());
    typeLine({"P1", "B1", "10", "2", "", "80", "90", "105", "", ""});
    ASSERT_EQ(w->txtgrndtot->text(), "850.00");
    // The empty line the entry opened is marked: the save names it, and Yes
    // saves the typed line alone.
    answers = {MsgBox::Yes};
    w->CmdSave->setFocus();
    key(Qt::Key_Space);
    ASSERT_EQ(messages, QStringList{emptyRowQuestion(2)});
    messages.clear();
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PI' AND VNo = 1").toInt(), 1);
    EXPECT_EQ(gConn.scalar("SELECT Stock FROM productbatch WHERE pcode = 'P1' AND batchcode = 'B1'").toDouble(), 12.0);
    EXPECT_EQ(gConn.scalar("SELECT Balance FROM accountledger WHERE LedCode = 'CA'").toDouble(), -850.0);
    EXPECT_EQ(w->TxtVNo->text(), "2") << "cleared for the next document";
    EXPECT_EQ(cell(1, 2), "");

    auto recall = [&](const char* number) {
        w->TxtVNo->setFocus();
        QTest::keyClick(w->TxtVNo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->TxtVNo, number);
        QTest::keyClick(w->TxtVNo, Qt::Key_Return);
        pump();
    };
    // The item grid scrolled right, as a wide line leaves it; a recall or a
    // cancel brings it back to its first row and column, its code cell in view.
    FlexGrid* g = w->flxProd;
    const auto scrollRight = [&] {
        // A window narrower than the grid's columns, as on a small screen.
        if (w->width() > 500) {
            w->resize(500, w->height());
            pump();
        }
        g->setLeftCol(g->Cols() - 1);
        ASSERT_GT(g->LeftCol(), g->FixedCols()) << "the grid scrolls";
    };
    const auto atStart = [&] {
        EXPECT_EQ(g->LeftCol(), g->FixedCols());
        EXPECT_EQ(g->TopRow(), g->FixedRows());
        EXPECT_TRUE(g->ColIsVisible(PurchaseGridLines::Code));
        EXPECT_TRUE(g->ColIsVisible(g->Col()) && g->RowIsVisible(g->Row()));
    };
    scrollRight();
    recall("1");
    atStart();
    EXPECT_EQ(cell(1, 2), "P1");
    EXPECT_EQ(cell(1, 3), "Name of P1");
    EXPECT_EQ(cell(1, 6), "10");
    EXPECT_EQ(w->txtgrndtot->text(), "850.00");
    EXPECT_FALSE(w->CmdSave->isEnabled());
    EXPECT_TRUE(w->cmdedit->isEnabled());
    EXPECT_TRUE(w->cmdBillCancel->isEnabled());
    EXPECT_TRUE(w->CmdPrint->isEnabled());
    EXPECT_FALSE(w->txtMRNo->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->cmdedit);

    // Edit, then an unchanged save leaves every balance as it was. A failed
    // save keeps the edit going, so the same document can be saved again.
    key(Qt::Key_Space);
    ASSERT_TRUE(w->blnEditMode);
    gConn.execute("CREATE TRIGGER purchase_edit_fail BEFORE INSERT ON transactiondetail FOR EACH ROW "
                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    w->CmdSave->setFocus();
    key(Qt::Key_Space);
    gConn.execute("DROP TRIGGER purchase_edit_fail");
    gConn.clearErrors();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Data saving failed"));
    EXPECT_TRUE(w->blnEditMode);
    EXPECT_EQ(cell(1, 2), "P1");
    messages.clear();
    w->CmdSave->setFocus();
    key(Qt::Key_Space);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(w->TxtVNo->text(), "2");
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster").toInt(), 1);
    EXPECT_EQ(gConn.scalar("SELECT Stock FROM productbatch WHERE pcode = 'P1' AND batchcode = 'B1'").toDouble(), 12.0);
    EXPECT_EQ(gConn.scalar("SELECT Balance FROM accountledger WHERE LedCode = 'CA'").toDouble(), -850.0);

    // After the day's closing only the built-in administrator cancels.
    recall("1");
    gUserId = QStringLiteral("clerk");
    gBlnDayClosing = true;
    gDayClosing = QTime(0, 0);
    if (midnightClosingLocksNow()) {
        w->cmdBillCancel->setFocus();
        key(Qt::Key_Space);
        EXPECT_EQ(messages, QStringList{"User has no right to delete this voucher"});
    }
    messages.clear();
    gUserId = QStringLiteral("admin");
    gBlnDayClosing = false;

    // Cancel Bill asks first; No keeps the document.
    answers = {MsgBox::No};
    w->cmdBillCancel->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(messages, QStringList{"Do you want to Cancel the current Bill?"});
    EXPECT_EQ(gConn.scalar("SELECT Cancelled FROM transactionmaster").toInt(), 0);
    answers = {MsgBox::Yes};
    scrollRight();
    key(Qt::Key_Space);
    atStart();
    EXPECT_EQ(gConn.scalar("SELECT Cancelled FROM transactionmaster").toInt(), 1);
    EXPECT_EQ(gConn.scalar("SELECT Stock FROM productbatch WHERE pcode = 'P1' AND batchcode = 'B1'").toDouble(), 0.0);
    EXPECT_EQ(gConn.scalar("SELECT Balance FROM accountledger WHERE LedCode = 'CA'").toDouble(), 0.0);
    EXPECT_EQ(w->TxtVNo->text(), "2");

    // A cancelled document shows as such, with every button off.
    recall("1");
    EXPECT_TRUE(w->lblCancel->isVisible());
    EXPECT_EQ(cell(1, 2), "P1");
    for (QPushButton* b : {w->CmdSave, w->cmdedit, w->cmdBillCancel, w->CmdPrint, w->cmdBarCode})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // Save on a shown document without Edit: refused, and the window cleared.
    messages.clear();
    w->CmdSave->setEnabled(true);
    w->CmdSave->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(messages, QStringList{"Only New Invoice or Edited Invoice Can be saved ...!"});
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_FALSE(w->lblCancel->isVisible());
}

// The window keeps the invoice as it recalled it: when another desk has
// meanwhile cancelled and removed it and saved a new invoice that took its
// number and Code, the edited invoice's Save and Cancel Bill are refused and
// the other desk's invoice, its stock and books stay as they are.
TEST_F(PurchaseWindowTest, SaveOrCancelOfAnInvoiceReplacedAtAnotherDeskIsRefused) {
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget);
    adminSavesInTheYear();
    w->setProperty("menuId", 19);
    auto document = [](const char* qty, const char* remarks) {
        PurchaseDocument d;
        d.number = 1;
        d.date = QDate::currentDate();
        d.depot = 1;
        d.partyCode = "CA";
        d.partyName = "Cash";
        d.remarks = remarks;
        PurchaseDocLine l;
        l.gridRow = 1;
        l.productCode = "P1";
        l.batchCode = "B1";
        l.qty = Quantity::fromText(qty);
        l.cf = Quantity(1);
        l.packing = "Single";
        l.purRate = Money(80);
        l.mrp = Money(105);
        l.tax = Money(5) * l.qty;  // the VAT inside the MRP: 105 x 5 / 105 a unit
        l.amount = l.purRate * l.qty + l.tax;
        d.lines = {l};
        d.total = l.purRate * l.qty;
        d.net = d.grand = l.amount;
        return d;
    };
    for (const bool edit : {true, false}) {
        SCOPED_TRACE(edit ? "edited and saved" : "cancelled");
        for (const char* t : {"transactionmaster", "transactiondetail", "generalledger", "inventory"})
            gConn.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        restartRunningCodes(gConn);
        gConn.execute("UPDATE productbatch SET Stock = 0");
        gConn.execute("UPDATE product SET stock = 0");
        gConn.execute("UPDATE accountledger SET Balance = 0");
        ASSERT_TRUE(PurchaseStore(gConn).save(document("10", "desk A"), true, "Purchase Invoice").ok());
        w->ClearFields();
        w->TxtVNo->setFocus();
        QTest::keyClick(w->TxtVNo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->TxtVNo, "1");
        QTest::keyClick(w->TxtVNo, Qt::Key_Return);
        pump();
        ASSERT_EQ(cell(1, 2), "P1");
        if (edit) {
            QTest::mouseClick(w->cmdedit, Qt::LeftButton);
            pump();
            ASSERT_TRUE(w->blnEditMode);
        }

        // The other desk: the invoice cancelled and removed; its new one takes number 1 and, its
        // code counter set back as well, Code 1.
        ASSERT_TRUE(PurchaseStore(gConn).cancel("PI", 1).ok());
        gConn.execute("DELETE FROM transactiondetail");
        gConn.execute("DELETE FROM transactionmaster");
        restartRunningCodes(gConn);
        int taken = 0;
        ASSERT_TRUE(PurchaseStore(gConn).save(document("4", "desk B"), true, "Purchase Invoice", &taken).ok());
        ASSERT_EQ(taken, 1);
        auto stored = [] {
            return gConn
                .scalar("SELECT CONCAT_WS('/', Code, VNo, Amt + 0, Remarks, Cancelled, (SELECT Stock + 0 FROM "
                        "productbatch WHERE pcode = 'P1' AND batchcode = 'B1'), (SELECT COUNT(*) FROM generalledger)) "
                        "FROM transactionmaster")
                .toString();
        };
        const QString before = stored();
        ASSERT_EQ(before, "1/1/340.0000/desk B/0/4.000/3");

        messages.clear();
        answers = {MsgBox::Yes, MsgBox::Yes};
        QTest::mouseClick(edit ? w->CmdSave : w->cmdBillCancel, Qt::LeftButton);
        pump();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last(), edit ? voucherChangedText(1) : voucherChangedDeleteText(1));
        EXPECT_EQ(stored(), before);
        answers.clear();
    }
}

// Enter in the receipt and source boxes fills a new document from the stored
// voucher; a cancelled or missing one is refused and the box goes back to 0.
TEST_F(PurchaseWindowTest, LoadsFromAReceiptAnEstimationOrAnInvoice) {
    gConn.execute("DELETE FROM transactionmaster");
    gConn.execute("DELETE FROM transactiondetail");
    gConn.execute("DELETE FROM generalledger");
    gConn.execute("DELETE FROM accountledger WHERE LedCode IN ('S1', 'FR')");
    // The estimation's adjustment line below moves no balance.
    gConn.execute("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES "
                  "('S1', 'Supplier One', 24, 0), ('FR', 'Freight', 40, 0)");
    w->FillPickers();
    storeVoucher(1, "MR", 12, "PA", "S1", 0, "0");
    storeVoucher(2, "MR", 13, "PA", "S1", 1, "0");
    storeVoucher(3, "PP", 8, "S1", "PA", 0, "12");
    storeVoucher(4, "PI", 8, "PA", "S1", 0, "12");
    gConn.execute("INSERT INTO generalledger (SlNo, VDate, VType, VNo, LedCode, DbAmt, blnAdjust) VALUES "
                  "(3, CURDATE(), 'PP', 8, 'FR', 25, 1)");
    BooksCheck::standPostings(gConn);  // the invoice's
    // The live receipt's stock (the invoice drawn from it moves none).
    gConn.execute("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase) VALUES (CURDATE(), 'P1', 'B1', "
                  "1, 12) ON DUPLICATE KEY UPDATE Purchase = Purchase + 12");
    BooksCheck::standMovedStock(gConn, "P1", "B1", "12");

    const auto party = [&] { return w->bcPartyAcc->ItemText(w->bcPartyAcc->ListIndex()); };

    enterNumber(w->txtMRNo, "13");
    EXPECT_EQ(messages, QStringList{"No MR with this no:13 found"}) << "a cancelled receipt is not taken";
    EXPECT_EQ(w->txtMRNo->text(), "0");
    messages.clear();
    enterNumber(w->txtMRNo, "12");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(w->txtMRNo->text(), "12");
    EXPECT_EQ(w->txtPENo->text(), "0");
    EXPECT_EQ(party(), "S1");
    EXPECT_EQ(w->txtRmk->text(), "from stock");
    EXPECT_EQ(cell(1, 2), "P1");
    EXPECT_EQ(cell(1, 3), "Name of P1");
    EXPECT_EQ(cell(1, 12), "Single") << "a receipt line without packing is of single units";
    EXPECT_EQ(cell(1, 6), "10");
    EXPECT_FALSE(w->blnGridLocked);

    // An invoice from estimation 8: its party from the debit side, its adjustment.
    w->ClearFields();
    enterNumber(w->txtPENo, "8");
    EXPECT_EQ(party(), "S1");
    EXPECT_EQ(w->txtInvNo->text(), "R-1");
    EXPECT_EQ(w->txtMRNo->text(), "12") << "the estimation's receipt is passed on";
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 2), "Add");
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 3), "Freight");
    EXPECT_EQ(w->txttotadj->text(), "25.00");

    // A return from invoice 8 keeps no receipt number: it gives its goods back.
    w->setStrType("PR");
    w->ClearFields();
    enterNumber(w->txtPENo, "8");
    EXPECT_EQ(party(), "S1");
    EXPECT_EQ(w->txtMRNo->text(), "0");
    EXPECT_EQ(cell(1, 2), "P1");
    messages.clear();
    enterNumber(w->txtPENo, "9");
    EXPECT_EQ(messages, QStringList{"No Purchase invoice with this No:9 found"});
    EXPECT_EQ(w->txtPENo->text(), "0");
}

// The up-down beside the number steps like the arrow keys; stepping down takes
// the number box out of the tab order.
TEST_F(PurchaseWindowTest, TheUpDownStepsThroughSavedDocuments) {
    gConn.execute("DELETE FROM transactionmaster");
    for (int v = 1; v <= 2; ++v)
        standDocument(v, "PI", v);
    // A step down by the Down arrow leaves the tab order as the up-down's does.
    w->TxtVNo->setFocus();
    w->TxtVNo->setText("3");
    QTest::keyClick(w->TxtVNo, Qt::Key_Down);
    pump();
    EXPECT_EQ(w->TxtVNo->text(), "2");
    EXPECT_EQ(w->TxtVNo->focusPolicy(), Qt::ClickFocus);
    openWindow();
    QList<qint64> shown;
    QObject::connect(w.get(), &frmNewPurchaseInvoice::showRecordRequested, [&](qint64 n) { shown << n; });
    w->TxtVNo->setText("3");
    QTest::mouseClick(w->udVoucherDown, Qt::LeftButton);
    EXPECT_EQ(w->TxtVNo->text(), "2");
    EXPECT_EQ(w->billno, 2);
    EXPECT_EQ(w->TxtVNo->focusPolicy(), Qt::ClickFocus);
    QTest::mouseClick(w->udVoucherDown, Qt::LeftButton);
    QTest::mouseClick(w->udVoucherDown, Qt::LeftButton); // not below 1
    EXPECT_EQ(w->TxtVNo->text(), "1");
    QTest::mouseClick(w->udVoucherUp, Qt::LeftButton);
    QTest::mouseClick(w->udVoucherUp, Qt::LeftButton); // past the last saved one: a new document
    EXPECT_EQ(w->TxtVNo->text(), "3");
    EXPECT_EQ(shown, (QList<qint64>{2, 1, 2}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

// Print on save runs once the document is committed: a failed save prints
// nothing and keeps the entries; Print needs its right.
TEST_F(PurchaseWindowTest, PrintOnSaveFollowsTheCommit) {
    gConn.execute("DELETE FROM transactionmaster");
    gConn.execute("DELETE FROM generalledger");
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget);
    openTheYear();
    QStringList printed;
    const auto previousHook = PrintHook::installed;
    OnExit unhook([&] { PrintHook::installed = previousHook; });
    PrintHook::installed = [&](QWidget* form, QWidget* details, const QString& type) {
        printed << QStringLiteral("%1 %2 %3 %4")
                       .arg(form->objectName(), details ? details->objectName() : QString(), type,
                            static_cast<frmNewPurchaseInvoice*>(form)->TxtVNo->text());
    };

    QTest::mouseClick(w->CmdPrint, Qt::LeftButton); // disabled for a new document
    w->CmdPrint->setEnabled(true);
    QTest::mouseClick(w->CmdPrint, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_TRUE(printed.isEmpty());
    messages.clear();
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    w->setProperty("menuId", 19);
    startNewInvoice();
    w->chkPrint->setChecked(true);
    w->flxProd->setRows(2);
    // The VAT inside the MRP, 10 x 105 x 5 / 105, in the line's amount.
    const QStringList cells = {"", "1", "P1", "Name of P1", "B1", "", "10", "0", "0.00", "80.00", "90.00",
                               "105.00", "Pack", "10", "50.00", "850.00"};
    for (int c = 0; c < cells.size(); ++c)
        w->flxProd->setTextMatrix(1, c, cells[c]);
    w->txttotamt->setText("800.00");
    w->txtnettot->setText("850.00");
    w->txtgrndtot->setText("850.00");

    gConn.execute("CREATE TRIGGER purchase_window_fail BEFORE INSERT ON transactionmaster FOR EACH ROW "
                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    w->CmdSave->setFocus();
    key(Qt::Key_Space);
    gConn.execute("DROP TRIGGER purchase_window_fail");
    gConn.clearErrors();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Data saving failed")) << messages[0].toStdString();
    EXPECT_TRUE(printed.isEmpty()) << "nothing printed for a failed save";
    EXPECT_EQ(cell(1, 2), "P1") << "the entries stay";

    messages.clear();
    key(Qt::Key_Space);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(printed, QStringList{"frmNewPurchaseInvoice frmGetdetails PI 1"});
    EXPECT_EQ(w->TxtVNo->text(), "2");

    // Typed entries under a number already saved are kept, the number box focused.
    w->flxProd->setRows(2);
    for (int c = 0; c < cells.size(); ++c)
        w->flxProd->setTextMatrix(1, c, cells[c]);
    w->TxtVNo->setText("1");
    w->CmdSave->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(messages, QStringList{"Only New Invoice or Edited Invoice Can be saved ...!"});
    EXPECT_EQ(cell(1, 2), "P1");
    EXPECT_EQ(QApplication::focusWidget(), w->TxtVNo);

    // The report viewer's drill-down: mode and number set, ShowRecord called by name.
    w->setProperty("strType", "PI");
    w->TxtVNo->setText("1");
    ASSERT_TRUE(QMetaObject::invokeMethod(w.get(), "ShowRecord", Q_ARG(bool, true)));
    EXPECT_EQ(cell(1, 6), "10");
    EXPECT_EQ(w->property("billno").toInt(), 1);
    EXPECT_TRUE(w->cmdedit->isEnabled());

    // Under the edit lock a shown document can be printed but not edited or cancelled.
    Restore keepLock(gBlnEditLock, gEditLockType, gBlockDate);
    gBlnEditLock = true;
    gEditLockType = 0;
    gBlockDate = QLocale::c().toString(QDate::currentDate().addDays(1), "dd/MMM/yyyy");
    ASSERT_TRUE(QMetaObject::invokeMethod(w.get(), "ShowRecord", Q_ARG(bool, true)));
    EXPECT_FALSE(w->cmdedit->isEnabled());
    EXPECT_FALSE(w->cmdBillCancel->isEnabled());
    EXPECT_TRUE(w->CmdPrint->isEnabled());
    EXPECT_TRUE(w->cmdBarCode->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->CmdClear);
}

// A foreign currency chosen in the converter goes with the document: saved with
// its rate and code, shown again (locked) on recall, open again under Edit and
// kept by the re-save; Clear drops the choice.
TEST_F(PurchaseWindowTest, TheChosenCurrencyIsSavedRecalledAndKept) {
    gConn.execute("DELETE FROM transactionmaster");
    gConn.execute("DELETE FROM generalledger");
    gConn.execute("DELETE FROM CurCodes WHERE Code = 'USX'");
    gConn.execute("INSERT INTO CurCodes (Code, Description) VALUES ('USX', 'Test Dollar')");
    gConn.execute("DELETE FROM ExRates WHERE Scode = 'USX' OR Dcode = 'USX'");
    gConn.execute("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USX', 'LCX', 4)");
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget, gLocalCurrency,
                 gBlnMultiCurrency);
    adminSavesInTheYear();
    gLocalCurrency = "LCX";
    gBlnMultiCurrency = true;
    w->setProperty("menuId", 19);
    activateAgain(w.get());
    CurrencyCvtr* currency = w->CurrencyCvtr_;
    ASSERT_TRUE(currency->isVisible());
    ASSERT_TRUE(w->fraCur->isVisible());
    currency->setListIndex(currency->ItemTextIndex("USX"));
    ASSERT_GE(currency->ListIndex(), 0);
    w->TxtVNo->setText("1");
    if (w->bcDepot->ListIndex() < 0) w->bcDepot->setListIndex(0);

    openCodeCell();
    typeLine({"P1", "B1", "10", "2", "", "80", "90", "105", "", ""});
    ASSERT_EQ(w->txtgrndtot->text(), "850.00");
    EXPECT_EQ(currency->conversionRate(), Money(4));
    EXPECT_EQ(currency->conversionAmount(), Money::fromText("212.5")) << "the grand total in the currency";
    answers = {MsgBox::Yes};
    w->CmdSave->setFocus();
    key(Qt::Key_Space);
    auto stored = [] {
        return gConn.scalar("SELECT CONCAT(CurrencyCode, '|', ExRate) FROM transactionmaster WHERE VNo = 1")
            .toString();
    };
    EXPECT_EQ(stored(), "USX|4.0000");
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM generalledger WHERE VNo = 1 AND (CurrencyCode <> 'USX' OR "
                           "CurrencyCode IS NULL OR ExRate <> 4)")
                  .toInt(),
              0)
        << "every ledger line carries the currency";
    EXPECT_EQ(currency->ListIndex(), -1) << "the next document starts without a currency";

    // A rate changed meanwhile does not change a shown or re-saved document.
    gConn.execute("UPDATE ExRates SET Rate = 5 WHERE Scode = 'USX'");
    w->TxtVNo->setFocus();
    QTest::keyClick(w->TxtVNo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->TxtVNo, "1");
    QTest::keyClick(w->TxtVNo, Qt::Key_Return);
    pump();
    ASSERT_EQ(cell(1, 2), "P1");
    EXPECT_EQ(currency->ItemText(currency->ListIndex()), "USX");
    EXPECT_EQ(currency->conversionRate(), Money(4));
    EXPECT_TRUE(currency->Locked());
    EXPECT_FALSE(currency->isEnabled());
    QTest::mouseClick(w->cmdedit, Qt::LeftButton);
    ASSERT_TRUE(w->blnEditMode);
    EXPECT_TRUE(currency->isEnabled());
    EXPECT_FALSE(currency->Locked());
    // The edited total converts at the document's own rate.
    w->txtAddDis->setFocus();
    QTest::keyClick(w->txtAddDis, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtAddDis, "50");
    QTest::keyClick(w->txtAddDis, Qt::Key_Return);
    ASSERT_EQ(w->txtgrndtot->text(), "800.00");
    EXPECT_EQ(currency->conversionRate(), Money(4));
    EXPECT_EQ(currency->conversionAmount(), Money(200));
    messages.clear();
    w->CmdSave->setFocus();
    key(Qt::Key_Space);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(stored(), "USX|4.0000");

    // Picked anew, the currency takes today's rate.
    w->TxtVNo->setFocus();
    QTest::keyClick(w->TxtVNo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->TxtVNo, "1");
    QTest::keyClick(w->TxtVNo, Qt::Key_Return);
    pump();
    QTest::mouseClick(w->cmdedit, Qt::LeftButton);
    ASSERT_TRUE(w->blnEditMode);
    const int at = currency->ItemTextIndex("USX");
    currency->bcCurrency->setFocus();
    QTest::keyClick(currency->bcCurrency, at > 0 ? Qt::Key_Up : Qt::Key_Down);
    QTest::keyClick(currency->bcCurrency, at > 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(currency->ListIndex(), at);
    EXPECT_EQ(currency->conversionRate(), Money(5));
    EXPECT_EQ(currency->conversionAmount(), Money(160));

    // Without the company switch the converter is hidden and nothing foreign is saved.
    gBlnMultiCurrency = false;
    activateAgain(w.get());
    EXPECT_FALSE(w->fraCur->isVisible());
    EXPECT_EQ(w->document().currencyCode, "");
    EXPECT_EQ(w->document().exRate, Money(1));
}

// The Disc. cell takes an amount or a percentage of the line: a percentage
// keeps the worked amount in the cell and the figure in the hidden columns; 0
// leaves the cell as it was and an emptied editor writes 0.
TEST_F(PurchaseWindowTest, ADiscountIsTypedAsAnAmountOrAPercentageOfTheLine) {
    openCodeCell();
    typeLine({"P1", "B1", "10", "0", "10%", "80", "90", "105", "", ""});
    EXPECT_EQ(cell(1, 8), "80.00") << "10% of 10 x 80";
    EXPECT_EQ(cell(1, 17), "10");
    EXPECT_EQ(cell(1, 24), "10");
    EXPECT_EQ(cell(1, 15), "770.00");
    EXPECT_EQ(w->txttotdis->text(), "80.00");

    struct Case {
        const char* typed;
        const char* disc, *discAmt, *pct, *amount;
    };
    const Case cases[] = {
        {"5", "5.00", "5", "0", "845.00"},         // an amount
        {"0", "5.00", "5.00", "0", "845.00"},      // 0: the cell as it was
        {"", "0.00", "0", "0", "850.00"},          // emptied: no discount
        {"2.5%", "20.00", "2.5", "2.5", "830.00"}, // a percentage again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w->flxProd->setRow(1);
        w->flxProd->setCol(8);
        pump();
        ASSERT_TRUE(w->ntxtcomn->isVisible());
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, c.typed);
        QTest::keyClick(f, Qt::Key_Return);
        pump();
        EXPECT_EQ(cell(1, 8), c.disc);
        EXPECT_EQ(cell(1, 17), c.discAmt);
        EXPECT_EQ(cell(1, 24), c.pct);
        EXPECT_EQ(cell(1, 15), c.amount);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

namespace {

// The look-up lists as the user leaves them: the row picked, or nothing (Esc).
struct Pick {
    QVariant code;
    QVariant name;
    int shown = 0;
};
Pick gProductPick;
Pick gLedgerPick;

class PickedProducts : public ProductLookup {
public:
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override { ++gProductPick.shown; }
    void Hide() override {}
    void AddItem(const QString&, const QString&, const QString&, const QString&, Quantity) override {}
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString&, const QString&, const QString&, const QString&, Quantity) override {}
    QVariant GetSelectedCode() override { return gProductPick.code; }
    QVariant GetSelectedName() override { return gProductPick.name; }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int, int, int) override {}
};

class PickedLedgers : public AccountLookup {
public:
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override { ++gLedgerPick.shown; }
    void showBalance() override {}
    void Hide() override {}
    void AddItem(const QString&, const QString&) override {}
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString&, const QString&) override {}
    QVariant GetSelectedCode() override { return gLedgerPick.code; }
    QVariant GetSelectedName() override { return gLedgerPick.name; }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int, int, int) override {}
    QString AccBalance(const QString&) override { return {}; }
};

} // namespace

// With the look-up lists: a code not on file opens the product list, whose pick
// fills the line and goes on to the batch; Esc leaves the line and goes to Save;
// another product on a filled line empties its batch and rates.
TEST_F(PurchaseWindowTest, TheProductListFillsALineAndAnotherProductStartsItAfresh) {
    registerLookupLists([] { return new PickedProducts; }, [] { return new PickedLedgers; });
    OnExit unregister([] { registerLookupLists({}, {}); });
    gProductPick = {};
    stockfx::addProduct(gConn, {.code = "P2"});
    openCodeCell();
    typeLine({"P1", "B1", "10", "0", "", "80", "90", "105", "", ""});
    ASSERT_EQ(cell(1, 15), "850.00");

    // A pick of another product: Code and Product from the list, the line emptied.
    gProductPick = {"P2", "Name of P2"};
    w->flxProd->setRow(1);
    w->flxProd->setCol(3);
    pump();
    EXPECT_EQ(gProductPick.shown, 1);
    EXPECT_EQ(cell(1, 2), "P2");
    EXPECT_EQ(cell(1, 3), "Name of P2");
    EXPECT_EQ(w->flxProd->Col(), 4) << "on to the batch";
    EXPECT_EQ(cell(1, 6), "") << "P1's quantity and rates are gone";
    EXPECT_EQ(cell(1, 9), "");
    EXPECT_EQ(cell(1, 12), "Single");
    EXPECT_EQ(cell(1, 13), "1");

    // The same product typed again keeps the line.
    gProductPick = {};
    type("B1");
    typeLine({"", "4", "0", "", "80", "90", "105", "", ""});
    ASSERT_EQ(cell(1, 6), "4");
    w->flxProd->setRow(1);
    w->flxProd->setCol(2);
    pump();
    type("P2");
    EXPECT_EQ(cell(1, 4), "B1");
    EXPECT_EQ(cell(1, 6), "4");
    EXPECT_EQ(w->flxProd->Col(), 4);
    EXPECT_EQ(gProductPick.shown, 0) << "a known code goes straight on";

    // A code not on file opens the list; Esc there goes to Save.
    w->flxProd->setCol(2);
    pump();
    type("NOSUCH");
    EXPECT_EQ(gProductPick.shown, 1);
    EXPECT_EQ(QApplication::focusWidget(), w->CmdSave);
    EXPECT_EQ(cell(1, 2), "") << "a code not on file is not kept";
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

// The ledger list in the Account cell: the pick fills the cell and goes on to
// the amount; the party's own ledger is refused; Esc goes to Save.
TEST_F(PurchaseWindowTest, TheLedgerListFillsTheAccountButNeverWithTheParty) {
    registerLookupLists([] { return new PickedProducts; }, [] { return new PickedLedgers; });
    OnExit unregister([] { registerLookupLists({}, {}); });
    gLedgerPick = {"FR", "Freight"};
    ASSERT_EQ(w->bcPartyAcc->ItemText(w->bcPartyAcc->ListIndex()), "CA");
    w->SSpro->setCurrentIndex(1);
    pump();
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(gLedgerPick.shown, 1);
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 3), "Freight");
    ASSERT_TRUE(w->ntxtadamt->isVisible());
    type("40");
    EXPECT_EQ(w->txttotadj->text(), "40.00");
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 0), "");

    // Row 2: the party's ledger picked.
    gLedgerPick = {"CA", "Cash"};
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(w->flxadjust->TextMatrix(2, 3), "") << "never the party's own ledger";
    type("10");
    EXPECT_EQ(w->flxadjust->TextMatrix(2, 0), "x");
    EXPECT_EQ(w->document().adjustments.size(), 1);

    // Esc in the list.
    gLedgerPick = {};
    w->flxadjust->setRow(3 < w->flxadjust->Rows() ? 3 : 2);
    w->flxadjust->setCol(2);
    pump();
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->CmdSave);
}

// The header: Enter moves on as Tab does (not on buttons), F8 in a picker goes
// to the Code cell, the address frame shows only while the party picker has
// the focus, and Clear empties the distributor and takes the default cash ledger.
TEST_F(PurchaseWindowTest, HeaderKeysAddressFrameAndClear) {
    Restore keep(gBlnPurInvoiceNo, gBlnPurDue, gBlnAnySupplier, gUserId, gEmpId);
    gBlnPurInvoiceNo = gBlnPurDue = gBlnAnySupplier = true;
    activateAgain(w.get());
    ASSERT_TRUE(w->txtInvNo->isVisible());

    w->txtInvNo->setFocus();
    pump();
    key(Qt::Key_Return);
    QWidget* next = w->txtInvNo->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled())
        next = next->nextInFocusChain();
    EXPECT_EQ(QApplication::focusWidget(), next) << "as Tab would, to " << next->objectName().toStdString();
    EXPECT_NE(next, w->txtInvNo);
    w->CmdClear->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->CmdClear) << "a button takes Enter itself";

    // The address frame follows the party picker's focus.
    gConn.execute("UPDATE accountledger SET Address = '12 Road', City = 'Kochi' WHERE LedCode = 'CA'");
    EXPECT_FALSE(w->fradrs->isVisible());
    w->bcPartyAcc->setFocus();
    pump();
    EXPECT_TRUE(w->fradrs->isVisible());
    w->bcPartyAcc->setListIndex(w->bcPartyAcc->ItemTextIndex("CA"));
    emit w->bcPartyAcc->Click();
    EXPECT_EQ(w->lbladrsdisply->text(), "12 Road\nKochi");

    // F8 from the picker: the Code cell's editor.
    key(Qt::Key_F8);
    EXPECT_TRUE(w->TxtCode->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->TxtCode);
    EXPECT_EQ(w->flxProd->Col(), 2);
    EXPECT_FALSE(w->fradrs->isVisible());
    // A shown document: the column moves, no editor opens.
    w->flxProd->setCol(6);
    pump();
    w->blnGridLocked = true;
    w->TxtCode->hide();
    w->ntxtcomn->hide();
    w->bcSuplier->setFocus();
    pump();
    key(Qt::Key_F8);
    EXPECT_EQ(w->flxProd->Col(), 2);
    EXPECT_FALSE(w->TxtCode->isVisible());
    w->blnGridLocked = false;

    // Clear: no distributor, the default cash ledger.
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    w->setProperty("menuId", 19);
    if (w->bcSuplier->ListCount() == 0) {
        w->bcSuplier->AddItem("Some Distributor");
        w->bcSuplier->setItemText(0, "D9");
    }
    w->bcSuplier->setListIndex(0);
    w->bcPartyAcc->setListIndex(0);
    // The header's boxes of the document before: none is carried into the next.
    const struct {
        QLineEdit* box;
        const char* cleared;
    } boxes[] = {{w->txtDueDays, "0"}, {w->txtInvNo, ""}, {w->txtRmk, ""}, {w->txtMRNo, "0"}, {w->txtPENo, "0"},
                 {w->txtAddDis, "0.00"}};
    for (const auto& b : boxes) b.box->setText("30");
    QTest::mouseClick(w->CmdClear, Qt::LeftButton);
    EXPECT_EQ(w->bcSuplier->ListIndex(), -1);
    EXPECT_EQ(w->bcPartyAcc->ItemText(w->bcPartyAcc->ListIndex()), "CA");
    for (const auto& b : boxes) EXPECT_EQ(b.box->text(), b.cleared) << b.box->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), w->TxtVNo) << "the next number is typed over";
    EXPECT_EQ(w->TxtVNo->selectedText(), w->TxtVNo->text());
}

// New Party and New Product are there only when the main window's menu offers
// their masters; New Party only for invoices.
TEST_F(PurchaseWindowTest, NewPartyAndNewProductFollowTheMainMenu) {
    QWidget main;
    QAction* account = new QAction("Accounts", &main);
    account->setObjectName("mnuAccount");
    QAction* products = new QAction("Product and Batch", &main);
    products->setObjectName("mnuProductBatch");
    QAction* master = new QAction("Initialise", &main);
    master->setObjectName("mnuMaster");
    QWidget* before = WindowRegistry::mainWindow();
    WindowRegistry::setMainWindow(&main);
    OnExit back([before] { WindowRegistry::setMainWindow(before); });

    struct Case {
        const char* type;
        bool accounts, productBatch, initialise;
        bool partyShown, partyEnabled, productShown;
    };
    const Case cases[] = {
        {"PI", true, true, true, true, true, true},
        {"PI", false, true, true, true, false, true},
        {"PI", true, false, false, false, true, false},
        {"PR", true, true, true, false, true, true},
        {"PP", true, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(&c - cases));
        account->setVisible(c.accounts);
        products->setVisible(c.productBatch);
        master->setVisible(c.initialise);
        w->setStrType(c.type);
        EXPECT_EQ(!w->cmdNewParty->isHidden(), c.partyShown);
        EXPECT_EQ(w->cmdNewParty->isEnabled(), c.partyEnabled);
        EXPECT_EQ(!w->cmdNewProd->isHidden(), c.productShown);
    }
    WindowRegistry::setMainWindow(nullptr);
    w->setStrType("PI");
    EXPECT_FALSE(w->cmdNewParty->isEnabled()) << "no menu, no master";
    EXPECT_TRUE(w->cmdNewProd->isHidden());
}

// A document loaded from a receipt or a source document takes no more than was
// delivered; a receipt's lines keep their product, batch and packing.
TEST_F(PurchaseWindowTest, QuantitiesStayWithinWhatWasDelivered) {
    openCodeCell();
    typeLine({"P1", "B1", "10", "2", "", "80", "90", "105", "", ""});
    ASSERT_EQ(cell(1, 6), "10");
    auto retype = [&](int col, const char* text, Qt::Key leave) {
        w->flxProd->setRow(1);
        w->flxProd->setCol(col);
        pump();
        if (!w->ntxtcomn->isVisible()) return false;
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, text);
        QTest::keyClick(f, leave);
        pump();
        return true;
    };
    struct Case {
        const char* mr;
        const char* source;
        int col;
        const char* typed;
        const char* after;
        bool refused;
        Qt::Key leave = Qt::Key_Return;
    };
    const Case cases[] = {
        {"0", "0", 6, "12", "12", false},  // not linked: anything
        {"0", "5", 6, "13", "12", true},   // from an estimation: not above the loaded 12
        {"0", "5", 6, "12", "12", false},  // equal passes
        {"0", "5", 6, "9", "9", false},    // less passes
        {"0", "0", 6, "", "0.00", false},  // no quantity reads 0.00
        {"7", "0", 7, "3", "2", true},     // free goods above the receipt's
        {"7", "0", 7, "1", "1", false},
        // Down leaves the cell unchecked: the figure typed is not taken, the
        // cell keeps the one the case before left.
        {"0", "5", 6, "13", "0.00", false, Qt::Key_Down},
        {"0", "0", 6, "11", "0.00", false, Qt::Key_Down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        messages.clear();
        w->txtMRNo->setText(c.mr);
        w->txtPENo->setText(c.source);
        ASSERT_TRUE(retype(c.col, c.typed, c.leave));
        EXPECT_EQ(cell(1, c.col), c.after);
        EXPECT_EQ(messages, c.refused ? QStringList{"Entered Quantity is Greater than Deliverd Quantity"}
                                      : QStringList{});
    }
    // From a receipt: Code, Batch, Packing and CF open no editor.
    w->txtMRNo->setText("7");
    for (int col : {2, 4, 12, 13}) {
        w->flxProd->setRow(1);
        w->flxProd->setCol(6);
        pump();
        w->flxProd->setCol(col);
        pump();
        EXPECT_FALSE(w->TxtCode->isVisible() || w->bcBatch->isVisible() || w->ntxtcomn->isVisible()) << col;
    }
}

// The ways into the grids: F2 on the adjustments page goes to the account
// (on the product page it leaves the lines alone),
// the tab control opens the grid of the page shown (chosen, or Enter or Tab on
// its strip), Enter in the remarks goes
// to the Code cell of the lines.
TEST_F(PurchaseWindowTest, F2TheTabsAndTheRemarksLeadIntoTheGrids) {
    w->SSpro->setCurrentIndex(1);
    pump();
    ASSERT_TRUE(w->cboaddless->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), w->cboaddless);
    key(Qt::Key_F2);
    EXPECT_EQ(w->flxadjust->Col(), 3);
    EXPECT_TRUE(w->txtAccount->isVisible());

    w->SSpro->setCurrentIndex(0);
    pump();
    EXPECT_FALSE(w->cboaddless->isVisible());
    EXPECT_TRUE(w->TxtCode->isVisible());
    EXPECT_EQ(w->flxProd->Col(), 2);
    // F2 on the product page moves a grid named flxProduct only: the lines stay.
    key(Qt::Key_F2);
    EXPECT_EQ(w->flxProd->Col(), 2);

    // Shift+Up in a figure cell: the Code cell of the line above.
    typeLine({"P1", "B1", "10"});
    ASSERT_EQ(w->flxProd->Col(), 7);
    key(Qt::Key_Down, Qt::ShiftModifier); // on the last line: its own Code cell
    EXPECT_EQ(w->flxProd->Row(), 1);
    EXPECT_EQ(w->flxProd->Col(), 2);
    key(Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(w->flxProd->Row(), 2);
    w->flxProd->setCol(6);
    pump();
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(w->flxProd->Row(), 1);
    EXPECT_EQ(w->flxProd->Col(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w->TxtCode);

    w->SSpro->setCurrentIndex(1);
    pump();
    w->txtRmk->setFocus();
    pump();
    key(Qt::Key_Return);
    EXPECT_EQ(w->SSpro->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->TxtCode);
    EXPECT_EQ(w->flxProd->Col(), 2);

    // Enter or Tab on the tab strip: the shown page's grid at its first entry
    // column, from whichever cell it was left at; the focus stays in the grid.
    QTabBar* bar = w->SSpro->tabBar();
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(k == Qt::Key_Tab ? "Tab" : "Enter");
        w->flxProd->setCol(6);
        pump();
        bar->setFocus();
        pump();
        QTest::keyClick(bar, k);
        pump();
        EXPECT_EQ(w->SSpro->currentIndex(), 0);
        EXPECT_EQ(w->flxProd->Col(), 2);
        EXPECT_EQ(QApplication::focusWidget(), w->TxtCode);

        w->SSpro->setCurrentIndex(1);
        pump();
        w->flxadjust->setCol(4);
        pump();
        bar->setFocus();
        pump();
        QTest::keyClick(bar, k);
        pump();
        EXPECT_EQ(w->SSpro->currentIndex(), 1);
        EXPECT_EQ(w->flxadjust->Col(), 2);
        EXPECT_EQ(QApplication::focusWidget(), w->cboaddless);
        w->SSpro->setCurrentIndex(0);
        pump();
    }
    // Chosen with the mouse, the adjustments page opens at its first entry
    // column too, whichever cell it was left at.
    w->SSpro->setCurrentIndex(1);
    pump();
    w->flxadjust->setCol(4);
    pump();
    w->SSpro->setCurrentIndex(0);
    pump();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    pump();
    EXPECT_EQ(w->flxadjust->Col(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w->cboaddless);
}

// The batch cell tells the last purchase rate from the party and the chosen
// batch's stock at the depot; while a saved document is edited, a batch not on
// file empties the line's figures.
TEST_F(PurchaseWindowTest, TheBatchCellShowsLastRateAndStockAndANewBatchInAnEditStartsAfresh) {
    gConn.execute("DELETE FROM transactionmaster");
    gConn.execute("DELETE FROM generalledger");
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget);
    adminSavesInTheYear();
    w->setProperty("menuId", 19);
    w->TxtVNo->setText("1");
    if (w->bcDepot->ListIndex() < 0) w->bcDepot->setListIndex(0);
    openCodeCell();
    typeLine({"P1", "B1", "10", "0", "", "80", "90", "105", "", ""});
    answers = {MsgBox::Yes};
    w->CmdSave->setFocus();
    key(Qt::Key_Space);
    ASSERT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster").toInt(), 1);
    EXPECT_EQ(w->lbllstslrate->text(), "Last Purchase Rate : ") << "cleared with the window";

    openCodeCell();
    type("P1");
    ASSERT_TRUE(w->bcBatch->isVisible());
    EXPECT_EQ(w->lbllstslrate->text(), "Last Purchase Rate : 80");
    key(Qt::Key_Down); // the list steps to B1
    EXPECT_EQ(w->bcBatch->Text(), "B1");
    EXPECT_EQ(w->lblstkqty->text(), "10");

    // Edit the saved document and type a batch not on file into its line.
    w->ClearFields();
    w->TxtVNo->setFocus();
    QTest::keyClick(w->TxtVNo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->TxtVNo, "1");
    QTest::keyClick(w->TxtVNo, Qt::Key_Return);
    pump();
    ASSERT_EQ(cell(1, 6), "10");
    QTest::mouseClick(w->cmdedit, Qt::LeftButton);
    ASSERT_TRUE(w->blnEditMode);
    w->flxProd->setFocus();
    w->flxProd->setRow(1);
    w->flxProd->setCol(4);
    pump();
    ASSERT_TRUE(w->bcBatch->isVisible());
    type("NEWB");
    EXPECT_EQ(cell(1, 4), "NEWB");
    EXPECT_EQ(cell(1, 6), "0");
    EXPECT_EQ(cell(1, 9), "0");
    EXPECT_EQ(cell(1, 12), "Single");
    EXPECT_EQ(cell(1, 15), "0");
}

namespace {
// The chart of accounts as New Party finds it: it takes the caller and, once a
// ledger is stored, hands it back.
class FakeAccounts : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE void startNewParty(QWidget* from, bool forSupplier) {
        caller = from;
        supplier = forSupplier;
    }
    QWidget* caller = nullptr;
    bool supplier = false;
};
} // namespace

// New Party opens the chart of accounts for a supplier; the ledger stored there
// is added to the party list, chosen, and the remarks take the focus.
TEST_F(PurchaseWindowTest, NewPartyTakesBackTheStoredSupplierLedger) {
    QWidget main;
    for (const char* name : {"mnuAccount", "mnuProductBatch", "mnuMaster"})
        (new QAction(name, &main))->setObjectName(name);
    QWidget* before = WindowRegistry::mainWindow();
    WindowRegistry::setMainWindow(&main);
    OnExit back([before] { WindowRegistry::setMainWindow(before); });
    FakeAccounts* accounts = nullptr;
    WindowRegistry::registerWindow("frmAccounts", [&accounts] { return accounts = new FakeAccounts; });
    OnExit unregister([] { WindowRegistry::unregisterWindow("frmAccounts"); });
    w->setStrType("PI");
    ASSERT_TRUE(w->cmdNewParty->isEnabled());

    QTest::mouseClick(w->cmdNewParty, Qt::LeftButton);
    ASSERT_NE(accounts, nullptr);
    EXPECT_EQ(accounts->caller, w.get());
    EXPECT_TRUE(accounts->supplier);
    const int count = w->bcPartyAcc->ListCount();
    w->newLedgerStored("S9", "Supplier Nine");
    accounts->close();
    w->afterNewLedger();
    pump();
    EXPECT_EQ(w->bcPartyAcc->ListCount(), count + 1) << "added, not refilled";
    EXPECT_EQ(w->bcPartyAcc->ListIndex(), count);
    EXPECT_EQ(w->bcPartyAcc->ItemText(count), "S9");
    EXPECT_EQ(QApplication::focusWidget(), w->txtRmk);
    delete accounts;
}

#include "PurchaseWindowTest.moc"

// The grid routines other callers may use: a new line is marked and numbered;
// a deleted line leaves the others' numbers as they were (the only line leaves
// one empty line); the add/less controls start out of the Tab order.
TEST_F(PurchaseWindowTest, GridRoutinesForOtherCallersAndTheAddLessTabOrder) {
    EXPECT_TRUE(w->validgrid(1));
    w->flxProd->setRows(2);
    w->ProdNewRow();
    w->ProdNewRow();
    ASSERT_EQ(w->flxProd->Rows(), 4);
    EXPECT_EQ(w->flxProd->Row(), 3);
    EXPECT_EQ(w->flxProd->Col(), 2);
    EXPECT_EQ(cell(3, 0), "x");
    EXPECT_EQ(cell(3, 1), "3");
    w->flxProd->setTextMatrix(2, 2, "P1");
    w->flxProd->setRow(2);
    w->ProdDeleteRow();
    ASSERT_EQ(w->flxProd->Rows(), 3);
    EXPECT_EQ(cell(2, 1), "3") << "not renumbered here";
    EXPECT_EQ(w->flxProd->Row(), 2);
    w->flxProd->setRows(2);
    w->flxProd->setTextMatrix(1, 2, "P1");
    w->flxProd->setRow(1);
    w->ProdDeleteRow();
    ASSERT_EQ(w->flxProd->Rows(), 2);
    EXPECT_EQ(cell(1, 2), "") << "the only line leaves one empty line";
    w->DisableGrid();
    EXPECT_TRUE(w->blnGridLocked);
    w->blnGridLocked = false;

    for (const char* name : {"flxadjust", "cboaddless", "ntxtadamt"}) {
        QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->focusPolicy(), Qt::ClickFocus) << name;
    }
    w->EnableTab(true);
    EXPECT_EQ(w->findChild<QWidget*>("flxadjust")->focusPolicy(), Qt::StrongFocus);
}

// One line-tax calculation on the purchase side: for every cess basis a product
// can hold (empty, -1 for none chosen, the five bases and a code no basis has),
// the window's Tax cell, Get Details, the voucher print and the stored line
// tell the same cess. A basis of -1 charges none anywhere.
TEST_F(PurchaseWindowTest, WindowDetailsPrintAndSaveAgreeOnTheCessOfEveryBasis) {
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget, gBlnCess, gTaxLabel1,
                 gDetailsType);
    gConn.execute("DELETE FROM transactionmaster");
    gConn.execute("DELETE FROM transactiondetail");
    gConn.execute("DELETE FROM generalledger");
    adminSavesInTheYear();
    gBlnCess = true;
    gTaxLabel1 = QStringLiteral("Excise");
    const struct Case {
        const char* code;
        bool medicine;
        QVariant cessOn;   // productslab.CessOn (null: empty)
        const char* tax;   // the window's Tax cell
        const char* cess;  // the cess every reading tells
    } cases[] = {
        // Non-medicine: 10 x 10 = 100, tax 1 10 % (10.00), VAT 4 % of 110 (4.40), cess 10 % on its basis.
        {"PN", false, QVariant(), "24.40", "10.00"}, {"PX", false, -1, "14.40", "0.00"},
        {"P0", false, 0, "24.40", "10.00"},          {"P1C", false, 1, "15.40", "1.00"},
        {"P2", false, 2, "14.40", "0.00"},           {"P3", false, 3, "14.40", "0.00"},
        {"P4", false, 4, "14.84", "0.44"},           {"P5", false, 5, "14.40", "0.00"},
        // Medicine: VAT 12 % within an MRP of 112 (12.00 a unit); only basis 4 charges a cess.
        {"M4", true, 4, "13.20", "1.20"},            {"MX", true, -1, "12.00", "0.00"},
        {"M0", true, 0, "12.00", "0.00"},
    };
    for (const Case& c : cases) addCessProduct(QString::fromLatin1(c.code), c.medicine, c.cessOn);

    w->setProperty("menuId", 19);
    startNewInvoice();
    openCodeCell();
    // Code, Batch, Qty, Free, Disc., PurRate, SalesRate, MRP, Packing, CF.
    for (const Case& c : cases)
        typeLine({c.code, "B1", c.medicine ? "1" : "10", "", "", "", c.medicine ? "100" : "15", "", "", ""});
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();

    // Get Details and the print read the window as it stands.
    DetailsAndPrint shown(w.get(), QStringLiteral("PI"), 4);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        const int row = i + 1;
        SCOPED_TRACE(c.code);
        const bool charged = QString::fromLatin1(c.cess) != "0.00";
        EXPECT_EQ(cell(row, 2), c.code);
        EXPECT_EQ(cell(row, 14), c.tax);
        const std::optional<TaxCell> cess = TaxCell::parse(shown.details.grid()->TextMatrix(row, DetailColumn::Cess));
        EXPECT_EQ(cess ? cess->amount.toString(2) : QStringLiteral("0.00"), c.cess);
        EXPECT_EQ(shown.printed(QStringLiteral("CESS Amt"), row), c.cess);
        EXPECT_EQ(shown.printed(QStringLiteral("CESS%"), row), charged ? "10" : "0");
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();

    answers = {MsgBox::Yes};  // the empty line the entry opened is not saved
    w->CmdSave->setFocus();
    key(Qt::Key_Space);
    ASSERT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PI'").toInt(), 1)
        << messages.join("; ").toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const bool charged = QString::fromLatin1(c.cess) != "0.00";
        EXPECT_EQ(gConn.scalar("SELECT CONCAT_WS('/', cess + 0, ROUND(cessamt, 2)) FROM transactiondetail "
                               "WHERE PCode = ?",
                               {QString::fromLatin1(c.code)})
                      .toString(),
                  QStringLiteral("%1/%2").arg(charged ? "10.0000" : "0.0000", c.cess));
    }
}

// A product that names a cess slab and basis is charged its cess whatever the
// company's cess switch says: with the switch off the cess in the lines' Tax
// cells is still stored and booked to "CEP", so the voucher balances.
TEST_F(PurchaseWindowTest, ACessChargedWithTheCessSwitchOffIsBooked) {
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget, gBlnCess, gTaxLabel1);
    gConn.execute("DELETE FROM transactionmaster");
    gConn.execute("DELETE FROM transactiondetail");
    adminSavesInTheYear();
    gBlnCess = false;
    gTaxLabel1 = QStringLiteral("Excise");
    // A non-medicine: 10 x 10 = 100, tax 1 10 % (10.00), VAT 4 % of 110 (4.40),
    // cess 10 % of the amount (10.00). A medicine: VAT 12 % within an MRP of
    // 112 (12.00 a unit), cess 10 % of that VAT (1.20).
    const struct {
        const char* code;
        bool medicine;
        int cessOn;
        const char *tax, *cess;
    } products[] = {{"QN", false, 0, "24.40", "10.00"}, {"QM", true, 4, "13.20", "1.20"}};
    for (const auto& p : products) addCessProduct(QString::fromLatin1(p.code), p.medicine, p.cessOn);

    w->setProperty("menuId", 19);
    startNewInvoice();
    openCodeCell();
    for (const auto& p : products)
        typeLine({p.code, "B1", p.medicine ? "1" : "10", "", "", "", p.medicine ? "100" : "15", "", "", ""});
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(cell(1, 14), "24.40");
    EXPECT_EQ(cell(2, 14), "13.20");

    answers = {MsgBox::Yes};  // the empty line the entry opened is not saved
    w->CmdSave->setFocus();
    key(Qt::Key_Space);
    ASSERT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PI'").toInt(), 1)
        << messages.join("; ").toStdString();
    const QStringList sums =
        gConn.scalar("SELECT CONCAT_WS('/', SUM(DbAmt) + 0, SUM(CrAmt) + 0) FROM generalledger WHERE VType = 'PI'")
            .toString()
            .split('/');
    ASSERT_EQ(sums.size(), 2);
    EXPECT_EQ(sums[0], sums[1]) << "the voucher balances";
    EXPECT_EQ(gConn.scalar("SELECT DbAmt + 0 FROM generalledger WHERE VType = 'PI' AND LedCode = 'CEP'").toString(),
              "11.2000");
    for (const auto& p : products) {
        SCOPED_TRACE(p.code);
        EXPECT_EQ(gConn.scalar("SELECT CONCAT_WS('/', ROUND(taxamt, 2), ROUND(cessamt, 2)) FROM transactiondetail "
                               "WHERE PCode = ?",
                               {QString::fromLatin1(p.code)})
                      .toString(),
                  QStringLiteral("%1/%2").arg(p.tax, p.cess));
    }
}

// A save refused at its question about rows it would leave out changes no cell:
// the row is named, not marked.
TEST_F(PurchaseWindowTest, ARefusedSaveLeavesEveryCellAsItWas) {
    Restore keep(gUserId, gEmpId);
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    w->setProperty("menuId", 19);
    // The depot is asked for before the rows.
    if (w->bcDepot->ListIndex() < 0) w->bcDepot->setListIndex(0);
    openCodeCell();
    typeLine({"P1", "B1", "10", "2", "", "80", "90", "105", "", ""});
    typeLine({"P1", "B1", "4", "0", "", "80", "90", "105", "", ""});
    ASSERT_EQ(cell(2, 0), "");
    w->flxProd->setTextMatrix(2, 13, "10");  // CF 10 against the "Single" pack: the row cannot be saved
    QStringList before;
    for (FlexGrid* g : {w->flxProd, w->flxadjust})
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c) before << g->TextMatrix(r, c);
    answers = {MsgBox::No};
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{emptyRowQuestion(2).replace(QStringLiteral("[s] 2"), QStringLiteral("[s] 2,3"))})
        << "the empty line the entry opened (row 3) is named too";
    QStringList after;
    for (FlexGrid* g : {w->flxProd, w->flxadjust})
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c) after << g->TextMatrix(r, c);
    EXPECT_EQ(after, before);
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PI'").toInt(), 0);
}

// The expiry month of a new batch typed in full ("Jun", Right, the year; "6/2028")
// is taken as typed; what is no month is refused with a message and the editor
// stays; a month already past is taken without a word.
TEST_F(PurchaseWindowTest, TheExpiryCellTakesAMonthTypedInFull) {
    const QDate next = QDate::currentDate().addYears(1), past = QDate::currentDate().addMonths(-1);
    const auto month = [](const QDate& d) { return QLocale::c().toString(d, QStringLiteral("MMM/yyyy")); };
    struct Case {
        QList<QVariant> keys;
        QString cell;
        QStringList messages;
    };
    const QVariant right(int(Qt::Key_Right));
    const QList<Case> cases = {
        {{QLocale::c().toString(next, QStringLiteral("MMM")), right, QString::number(next.year())}, month(next), {}},
        {{QStringLiteral("%1/%2").arg(next.month()).arg(next.year() + 1)}, month(next.addYears(1)), {}},
        {{QStringLiteral("13/2028")}, QString(), {QStringLiteral("Enter a valid month (MMM/yyyy)")}},
        {{month(past)}, month(past), {}},
    };
    int row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.first().toString().toStdString());
        w->flxProd->setRow(row);
        w->flxProd->setCol(3);
        w->flxProd->setCol(2);
        pump();
        typeLine({"P1", QStringLiteral("NEW%1").arg(row)});
        ASSERT_TRUE(w->dpExpiry->isVisible());
        messages.clear();
        for (const QVariant& k : c.keys) {
            if (k.typeId() == QMetaType::QString) QTest::keyClicks(w->dpExpiry, k.toString());
            else QTest::keyClick(w->dpExpiry, Qt::Key(k.toInt()));
        }
        key(Qt::Key_Return);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(cell(row, 5), c.cell);
        if (c.cell.isEmpty()) {
            EXPECT_EQ(w->flxProd->Col(), 5) << "refused: the editor stays";
            EXPECT_TRUE(w->dpExpiry->isVisible());
        }
        ++row;
        if (w->flxProd->Rows() <= row) w->flxProd->setRows(row + 1);
    }
}

// Print Barcode hands the invoice's lines to the label designer, which prints
// one label per unit (quantity and free) with the purchase invoice's own label
// format, a crossed-out line left out.
TEST_F(PurchaseWindowTest, PrintBarcodeThroughTheDesigner) {
    Restore keep(gUserId, gEmpId);
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    w->setStrType("PI");
    w->setProperty("menuId", 19);
    LabelSheetPdf labels(28);
    w->flxProd->setRows(3);
    const QList<QStringList> lines = {{"", "1", "P1", "Name of P1", "B1", "", "2", "1"},
                                      {"X", "2", "P1", "Name of P1", "B1", "", "5", "0"}};
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 0; c < lines[r].size(); ++c) w->flxProd->setTextMatrix(r + 1, c, lines[r][c]);
    w->cmdBarCode->setEnabled(true);
    messages.clear();
    QTest::mouseClick(w->cmdBarCode, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(labels.take(), (QStringList{"1 P1 B1", "2 P1 B1", "3 P1 B1"}));
}

// An invoice and an estimation whose lines are taxed every way the purchase
// window taxes them (tax 1, VAT on the value and a cess on it, beside free
// units; VAT within the MRP of a medicine and a cess on that VAT), in a
// foreign currency, show,
// print and save again what they were saved with once every batch, slab,
// product and exchange rate has changed.
TEST_F(PurchaseWindowTest, ARecalledDocumentShowsPrintsAndSavesWhatWasSaved) {
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget, gBlnCess, gTaxLabel1,
                 gDetailsType, gLocalCurrency, gBlnMultiCurrency);
    adminSavesInTheYear();
    gBlnCess = true;
    gTaxLabel1 = QStringLiteral("Excise");
    gLocalCurrency = "LCX";
    gBlnMultiCurrency = true;
    gConn.execute("DELETE FROM CurCodes WHERE Code = 'USX'");
    gConn.execute("INSERT INTO CurCodes (Code, Description) VALUES ('USX', 'Test Dollar')");
    // The details window heads each tax column with its taxmaster name, as the company names it.
    const QString taxName = gConn.scalar("SELECT taxname FROM taxmaster WHERE taxcode = 0").toString();
    gConn.execute("UPDATE taxmaster SET taxname = 'Excise' WHERE taxcode = 0");
    const auto restoreName = qScopeGuard([&] { gConn.execute("UPDATE taxmaster SET taxname = ? WHERE taxcode = 0", {taxName}); });
    w->setProperty("menuId", 19);
    activateAgain(w.get());
    const auto recall = [&] {
        w->TxtVNo->setFocus();
        QTest::keyClick(w->TxtVNo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->TxtVNo, "1");
        QTest::keyClick(w->TxtVNo, Qt::Key_Return);
        pump();
    };
    // Everything the recalled window shows, its details and its print.
    const auto everything = [&] {
        QStringList out;
        for (int r = 0; r < w->flxProd->Rows(); ++r)
            for (int c = 0; c < w->flxProd->Cols(); ++c)
                // The VAT basis a line is priced again by, if edited, is the product's today.
                if (c != PurchaseGridLines::VatOn) out << QStringLiteral("[%1,%2]=%3").arg(r).arg(c).arg(cell(r, c));
        for (QLineEdit* box : {w->txttotamt, w->txttotdis, w->txttottax, w->txtnettot, w->txtAddDis, w->txtroundamt,
                               w->txtgrndtot})
            out << box->objectName() + "=" + box->text();
        out << "rate=" + w->CurrencyCvtr_->conversionRate().toString()
            << "converted=" + w->CurrencyCvtr_->conversionAmount().toString();
        gDetailsType = w->strType();
        frmGetdetails details;
        details.frminv = w.get();
        details.Form_Load();
        for (int r = 1; r < details.grid()->Rows(); ++r)
            for (int c = 0; c < details.grid()->Cols(); ++c)
                if (c != DetailColumn::Expiry)
                    out << QStringLiteral("details[%1,%2]=%3").arg(r).arg(c).arg(details.grid()->TextMatrix(r, c));
        const DetailTotals& t = details.totals();
        out << QStringLiteral("details totals=%1/%2/%3/%4/%5")
                   .arg(t.tax1.toString(), t.discount.toString(), t.amount.toString(), t.vat.toString(),
                        t.cess.toString());
        return out + printedVoucher(gConn, w.get(), &details, w->strType() == "PI" ? 4 : 6);
    };
    for (const char* type : {"PI", "PP"}) {
        gConn.execute("DELETE FROM transactionmaster");
        gConn.execute("DELETE FROM transactiondetail");
        gConn.execute("DELETE FROM generalledger");
        gConn.execute("DELETE FROM inventory");
        gConn.execute("UPDATE accountledger SET Balance = 0");
        gConn.execute("DELETE FROM productbatch WHERE pcode IN ('PN', 'M4')");
        gConn.execute("DELETE FROM product WHERE pCode IN ('PN', 'M4')");
        gConn.execute("DELETE FROM productslab WHERE pcode IN ('PN', 'M4')");
        gConn.execute("DELETE FROM ExRates WHERE Scode = 'USX' OR Dcode = 'USX'");
        gConn.execute("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USX', 'LCX', 4)");
        addCessProduct("PN", false, 0);
        addCessProduct("M4", true, 4);
        w->setStrType(QString::fromLatin1(type));
        checkRecalledAsSaved(gConn, {type,
                                     [&] {
                                         startNewInvoice();
                                         w->CurrencyCvtr_->setListIndex(w->CurrencyCvtr_->ItemTextIndex("USX"));
                                         openCodeCell();
                                         typeLine({"PN", "B1", "10", "2", "", "", "15", "", "", ""});
                                         typeLine({"M4", "B1", "1", "", "", "", "100", "", "", ""});
                                         answers = {MsgBox::Yes};
                                         w->CmdSave->setFocus();
                                         key(Qt::Key_Space);
                                         ASSERT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster").toInt(), 1)
                                             << messages.join("; ").toStdString();
                                     },
                                     [&] {
                                         recall();
                                         return cell(1, 2) == "PN" ? everything() : QStringList();
                                     },
                                     [&] {
                                         recall();
                                         QTest::mouseClick(w->cmdedit, Qt::LeftButton);
                                         messages.clear();
                                         answers = {MsgBox::Yes};
                                         w->CmdSave->setFocus();
                                         key(Qt::Key_Space);
                                     }});
        EXPECT_EQ(gConn.scalar("SELECT GROUP_CONCAT(CONCAT_WS('/', tax1per + 0, tax2per + 0, tax3per + 0, "
                               "FreeQty + 0) ORDER BY SlNo) FROM transactiondetail")
                      .toString(),
                  "10.000/0.000/0.000/2.000,0.000/0.000/0.000/0.000")
            << "the percents each line was charged at and its free units";
    }
}

// A new batch of 100 at 80.00 with an MRP of 99.00 holding VAT 5 %: the VAT
// of one unit is 5 % of 94.29 (the MRP without its VAT, at the company's
// decimals), 4.7145, so the row shows 471.45; Get Details tells the same. The
// save stores that tax and posts it, the voucher's two sides as the footer
// shows them.
TEST_F(PurchaseWindowTest, AnUnevenMrpSavesTheTaxTheRowShows) {
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget, gDetailsType);
    gConn.execute("DELETE FROM transactionmaster");
    gConn.execute("DELETE FROM transactiondetail");
    adminSavesInTheYear();
    w->setProperty("menuId", 19);
    startNewInvoice();
    openCodeCell();
    typeLine({"P1", "NB1"});
    ASSERT_TRUE(w->dpExpiry->isVisible());
    w->dpExpiry->setValue(QDate::currentDate().addYears(2));
    key(Qt::Key_Return);
    // Qty, Free, Disc., PurRate, SalesRate, MRP, Packing, CF.
    typeLine({"100", "", "", "80", "90", "99", "", ""});
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(cell(1, 14), "471.45");
    EXPECT_EQ(cell(1, 15), "8471.45");
    EXPECT_EQ(w->txttottax->text(), "471.45");
    EXPECT_EQ(w->txtgrndtot->text(), "8471.00");
    const QString grand = w->txtgrndtot->text();
    // Get Details (and the print, which reads it) tell the same VAT.
    gDetailsType = QStringLiteral("PI");
    frmGetdetails details;
    details.frminv = w.get();
    details.Form_Load();
    const std::optional<TaxCell> vat = TaxCell::parse(details.grid()->TextMatrix(1, DetailColumn::Vat));
    ASSERT_TRUE(vat.has_value());
    EXPECT_EQ(vat->amount.toString(2), "471.45");

    answers = {MsgBox::Yes};  // the empty line the entry opened is not saved
    w->CmdSave->setFocus();
    key(Qt::Key_Space);
    ASSERT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PI'").toInt(), 1)
        << messages.join("; ").toStdString();
    EXPECT_EQ(gConn.scalar("SELECT CONCAT_WS('/', ROUND(taxamt, 2), ROUND(vatamt, 4), vat + 0, ROUND(grsamt, 2)) "
                           "FROM transactiondetail")
                  .toString(),
              "471.45/471.4500/5.000/8471.45");
    QStringList posted;
    for (Recordset rs = gConn.openRecordset("SELECT LedCode, DbAmt, CrAmt FROM generalledger WHERE VType = 'PI' "
                                            "ORDER BY SlNo");
         !rs.eof(); rs.moveNext())
        posted << rs.text("LedCode") + (rs.value("DbAmt").isNull() ? " Cr " + rs.money("CrAmt").toString(2)
                                                                   : " Dr " + rs.money("DbAmt").toString(2));
    EXPECT_EQ(posted, QStringList({"PA Dr 8000.00", "CA Cr " + grand, "RO Cr 0.45", "VP Dr 471.45"}));
}

// After Yes to "The row[s] 2 can't be saved", an invoice or a return stores,
// totals, taxes and posts its kept row alone: the row left out is marked,
// moves no stock and counts in no total, with tax in it or none, and the
// recall shows what was saved. Before, the foot's totals (the row left out
// counted) were posted with the kept line only.
TEST_F(PurchaseWindowTest, ARowLeftOutAfterYesIsNeitherStoredNorPosted) {
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget);
    adminSavesInTheYear();
    w->setProperty("menuId", 19);
    stockfx::addProduct(gConn, {.code = "P2"});  // no slab: no tax
    stockfx::addBatch(gConn, {.product = "P2", .batch = "B2", .cf = 1, .mrp = "61.35", .purRate = "50.07",
                              .packing = "Single"});
    const struct {
        const char* type;
        QStringList leftOut;  // a sales rate of 0: the row is marked
    } cases[] = {
        {"PI", {"P2", "B2", "10", "0", "", "50.07", "0", "61.35", "", ""}},
        {"PI", {"P1", "B1", "3", "1", "", "80.33", "0", "105", "", ""}},  // the row left out carries VAT
        {"PR", {"P2", "B2", "10", "0", "", "50.07", "0", "61.35", "", ""}},
        {"PR", {"P1", "B1", "3", "1", "", "80.33", "0", "105", "", ""}},
    };
    int number = 0;
    for (const auto& c : cases) {
        const QString type = QString::fromLatin1(c.type);
        SCOPED_TRACE((type + " leaving out " + c.leftOut.first()).toStdString());
        w->setStrType(type);
        w->ClearFields();
        w->TxtVNo->setText(QString::number(++number));
        if (w->bcDepot->ListIndex() < 0) w->bcDepot->setListIndex(0);
        const QString before = gConn.scalar("SELECT CONCAT(pcode, batchcode, ':', Stock) FROM productbatch "
                                            "WHERE pcode = ? AND batchcode = ?",
                                            {c.leftOut[0], c.leftOut[1]})
                                   .toString();
        openCodeCell();
        typeLine({"P1", "B1", "10", "2", "", "80.07", "90", "105", "", ""});
        typeLine(c.leftOut);
        ASSERT_EQ(cell(2, 0), "x");
        const Money kept = Money::fromText(cell(1, 15));
        answers = {MsgBox::Yes};
        messages.clear();
        w->CmdSave->setFocus();
        key(Qt::Key_Space);
        // The empty line the entry opened (row 3) is named with the row left out.
        EXPECT_EQ(messages, QStringList{"The row[s] 2,3 can't be saved.\r\n Do you want to continue?"});
        Recordset m = gConn.openRecordset(
            "SELECT Code, Amt, tottax FROM transactionmaster WHERE TransType = ? AND VNo = ?", {type, number});
        ASSERT_FALSE(m.eof()) << "saved";
        Recordset d = gConn.openRecordset("SELECT COUNT(*) AS n, SUM(grsamt) AS amt, SUM(taxamt) AS tax, "
                                          "SUM(Rate * Qty) AS gross FROM transactiondetail WHERE Code = ?",
                                          {m.value("Code")});
        EXPECT_EQ(d.value("n").toInt(), 1);
        EXPECT_EQ(d.money("amt"), kept);
        EXPECT_EQ(m.money("Amt"), kept) << "the master's amount is its kept line's";
        EXPECT_EQ(m.money("tottax"), d.money("tax"));
        const bool invoice = type == QLatin1String("PI");
        Money dr, cr, goods, party;
        for (Recordset g = gConn.openRecordset(
                 "SELECT LedCode, DbAmt, CrAmt FROM generalledger WHERE VType = ? AND VNo = ?", {type, number});
             !g.eof(); g.moveNext()) {
            dr += g.money("DbAmt");
            cr += g.money("CrAmt");
            const Money side = (g.money("DbAmt") - g.money("CrAmt")) * (invoice ? 1 : -1);
            if (g.text("LedCode") == QLatin1String(invoice ? "PA" : "PR")) goods += side;
            if (g.text("LedCode") == QLatin1String("CA")) party -= side;
        }
        EXPECT_EQ(dr, cr) << "the voucher balances";
        EXPECT_EQ(goods, d.money("gross").roundedHalfAway(2)) << "the goods account takes the kept line's value";
        EXPECT_EQ(party, kept.roundedHalfAway(0)) << "the party takes the kept line's amount, rounded";
        if (c.leftOut[0] != QLatin1String("P1")) {
            EXPECT_EQ(gConn.scalar("SELECT CONCAT(pcode, batchcode, ':', Stock) FROM productbatch "
                                   "WHERE pcode = ? AND batchcode = ?",
                                   {c.leftOut[0], c.leftOut[1]})
                          .toString(),
                      before)
                << "the row left out moves no stock";
        }
        // Recalled, it shows what was saved: the kept line and its totals.
        w->TxtVNo->setEnabled(true);
        w->TxtVNo->setFocus();
        QTest::keyClick(w->TxtVNo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->TxtVNo, QString::number(number));
        QTest::keyClick(w->TxtVNo, Qt::Key_Return);
        pump();
        EXPECT_EQ(cell(1, 15), kept.toString(2));
        int shownLines = 0;
        for (int r = 1; r < w->flxProd->Rows(); ++r) shownLines += cell(r, 2).trimmed().isEmpty() ? 0 : 1;
        EXPECT_EQ(shownLines, 1);
        EXPECT_EQ(w->txtnettot->text(), kept.toString(2));
        EXPECT_EQ(Money::fromText(w->txtgrndtot->text()), party);
        if (HasFailure()) break;
    }
    EXPECT_EQ(BooksCheck::violations(gConn), QStringList());
}

// An add/less row with an amount and no account (the party's own ledger
// picked: the window empties the account) counts nowhere: not in the
// Adjustments box, not in the grand total, not in what is posted; the save
// goes through. Before, it counted in the box and the total, was not posted,
// and the save failed as unbalanced without naming the row.
TEST_F(PurchaseWindowTest, AnAdjustmentWithoutAccountCountsNowhere) {
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget);
    adminSavesInTheYear();
    w->setProperty("menuId", 19);
    gConn.execute("DELETE FROM accountledger WHERE LedCode = 'FRI'");
    gConn.execute("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
                  "('FRI', 'Freight Inward', 40, 0, 0)");
    int number = 0;
    for (const char* kind : {"PI", "PR"}) {
        const QString vtype = QString::fromLatin1(kind);
        SCOPED_TRACE(kind);
        w->setStrType(vtype);
        w->ClearFields();
        w->TxtVNo->setText(QString::number(++number));
        if (w->bcDepot->ListIndex() < 0) w->bcDepot->setListIndex(0);
        openCodeCell();
        typeLine({"P1", "B1", "7", "1", "", "80.07", "90", "105", "", ""});
        const Money net = Money::fromText(w->txtnettot->text());
        w->SSpro->setCurrentIndex(1);
        pump();
        // Add 12.35 to Freight Inward, then Add 9.90 to the party's own ledger.
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        type("Freight Inward");
        type("12.35");
        w->cboaddless->setCurrentIndex(w->cboaddless->findText("Add"));
        key(Qt::Key_Return);
        type(w->bcPartyAcc->Text());
        type("9.90");
        ASSERT_EQ(w->flxadjust->TextMatrix(2, 3), "") << "the party's own ledger is no adjustment account";
        ASSERT_EQ(w->flxadjust->TextMatrix(2, 4), "9.90");
        EXPECT_EQ(w->txttotadj->text(), "12.35");
        EXPECT_EQ(Money::fromText(w->txtgrndtot->text()), (net + Money::fromText("12.35")).roundedHalfAway(0));
        w->SSpro->setCurrentIndex(0);
        messages.clear();
        answers = {MsgBox::Yes};  // the empty line the entry opened is named
        w->CmdSave->setFocus();
        key(Qt::Key_Space);
        EXPECT_EQ(messages, QStringList{emptyRowQuestion(2)});
        Money dr, cr, freight;
        for (Recordset g = gConn.openRecordset(
                 "SELECT LedCode, DbAmt, CrAmt FROM generalledger WHERE VType = ? AND VNo = ?", {vtype, number});
             !g.eof(); g.moveNext()) {
            dr += g.money("DbAmt");
            cr += g.money("CrAmt");
            if (g.text("LedCode") == QLatin1String("FRI")) freight += g.money("DbAmt") + g.money("CrAmt");
        }
        EXPECT_TRUE(dr.isPositive()) << "saved";
        EXPECT_EQ(dr, cr);
        EXPECT_EQ(freight, Money::fromText("12.35")) << "the row with its account alone is posted";
        EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM generalledger WHERE VType = ? AND VNo = ? AND "
                               "(LedCode IS NULL OR LedCode = '')",
                               {vtype, number})
                      .toInt(),
                  0);
        if (HasFailure()) break;
    }
    EXPECT_EQ(BooksCheck::violations(gConn), QStringList());
}

// A medicine's VAT (inside its MRP) is one figure wherever it is told: the
// row's Tax cell and the foot, Get Details and the print, the stored line and
// the posting. The net MRP is taken at the company's decimals and the VAT of a
// unit from it, times the units: 100 at 112.45 and 12.5 % give 99.96, 12.495
// a unit, 1249.50 (not 1249.44 from the MRP at once); 7 at 3.04 and 14.5 %
// give 2.66, 0.3857 a unit, 2.70 (not 2.69), and a cess of 2.5 % on that VAT
// 0.07. Invoice and return alike.
TEST_F(PurchaseWindowTest, AMedicineStoresPrintsAndPostsTheVatItsRowShows) {
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget, gBlnCess, gTaxLabel1,
                 gDetailsType);
    for (const char* t : {"transactionmaster", "transactiondetail", "generalledger"})
        gConn.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    adminSavesInTheYear();
    gBlnCess = true;
    gTaxLabel1 = QStringLiteral("Excise");
    const struct Line {
        const char* code;
        const char* qty;
        const char* mrp;
        const char* vatRate;
        const char* cessRate;  // on the VAT (basis 4); null: none
        const char* tax;       // the row's Tax cell
        const char* vat;       // the VAT every reading tells
        const char* cess;
    } lines[] = {
        {"MV125", "100", "112.45", "12.5", nullptr, "1249.50", "1249.50", "0.00"},
        {"MV145", "7", "3.04", "14.5", "2.5", "2.77", "2.70", "0.07"},
    };
    for (const Line& l : lines) {
        const QString code = QString::fromLatin1(l.code);
        stockfx::addProduct(gConn, {.code = code, .category = 0});
        gConn.execute("INSERT INTO productslab (pcode, purchase, CessOn) VALUES (?, 1, 4)", {code});
        for (const auto& [kind, rate] : {std::pair{"vat", l.vatRate}, {"cess", l.cessRate}}) {
            if (!rate) continue;
            gConn.execute("INSERT INTO slabmaster (taxcode, name) VALUES (0, ?)", {QStringLiteral("S%1").arg(++slabNo_)});
            const int id = gConn.lastInsertId().toInt();
            gConn.execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, 1, ?, ?, ?)",
                          {id, QDate(2000, 1, 1), QDate(2099, 12, 31), QString::fromLatin1(rate)});
            gConn.execute(QStringLiteral("UPDATE productslab SET %1 = ? WHERE pcode = ? AND purchase = 1")
                              .arg(QLatin1String(kind)),
                          {id, code});
        }
        stockfx::addBatch(gConn, {.product = code, .batch = "B1", .cf = 1, .mrp = QString::fromLatin1(l.mrp),
                                  .purRate = "2.13", .packing = "Single"});
    }
    w->setProperty("menuId", 19);
    int number = 0;
    for (const char* type : {"PI", "PR"}) {
        SCOPED_TRACE(type);
        const QString kind = QString::fromLatin1(type);
        w->setStrType(kind);
        w->ClearFields();
        w->TxtVNo->setText(QString::number(++number));
        if (w->bcDepot->ListIndex() < 0) w->bcDepot->setListIndex(0);
        openCodeCell();
        // Code, Batch, Qty, Free, Disc., PurRate, SalesRate, MRP, Packing, CF.
        for (const Line& l : lines) typeLine({l.code, "B1", l.qty, "", "", "", "2.50", "", "", ""});
        ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
        EXPECT_EQ(w->txttottax->text(), "1252.27");

        DetailsAndPrint shown(w.get(), kind, 4);
        auto detail = [&](int row, int column) {
            const std::optional<TaxCell> cell = TaxCell::parse(shown.details.grid()->TextMatrix(row, column));
            return cell ? cell->amount.toString(2) : QStringLiteral("0.00");
        };
        for (int i = 0; i < int(std::size(lines)); ++i) {
            const Line& l = lines[i];
            SCOPED_TRACE(l.code);
            EXPECT_EQ(cell(i + 1, 14), l.tax);
            EXPECT_EQ(detail(i + 1, DetailColumn::Vat), l.vat);
            EXPECT_EQ(detail(i + 1, DetailColumn::Cess), l.cess);
            EXPECT_EQ(shown.printed(QStringLiteral("VAT Amt"), i + 1), l.vat);
            EXPECT_EQ(shown.printed(QStringLiteral("CESS Amt"), i + 1), l.cess);
        }

        answers = {MsgBox::Yes};  // the empty line the entry opened is not saved
        messages.clear();
        w->CmdSave->setFocus();
        key(Qt::Key_Space);
        EXPECT_EQ(messages, QStringList{emptyRowQuestion(int(std::size(lines)) + 1)});
        messages.clear();
        const QVariant code =
            gConn.scalar("SELECT Code FROM transactionmaster WHERE TransType = ? AND VNo = ?", {kind, number});
        ASSERT_TRUE(code.isValid()) << messages.join("; ").toStdString();
        for (const Line& l : lines) {
            SCOPED_TRACE(l.code);
            EXPECT_EQ(gConn.scalar("SELECT CONCAT_WS('/', taxamt + 0, vatamt + 0, cessamt + 0) FROM transactiondetail "
                                   "WHERE Code = ? AND PCode = ?",
                                   {code, QString::fromLatin1(l.code)})
                          .toString(),
                      QStringLiteral("%1/%2/%3")
                          .arg(Money::fromText(l.tax).toString(4), Money::fromText(l.vat).toString(4),
                               Money::fromText(l.cess).toString(4)));
        }
        EXPECT_EQ(gConn.scalar("SELECT tottax + 0 FROM transactionmaster WHERE Code = ?", {code}).toString(),
                  "1252.2700");
        const auto posted = [&](const char* ledger) {
            return gConn
                .scalar("SELECT ABS(SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0))) + 0 FROM generalledger "
                        "WHERE VType = ? AND VNo = ? AND LedCode = ?",
                        {kind, number, QString::fromLatin1(ledger)})
                .toString();
        };
        EXPECT_EQ(posted("VP"), "1252.2000");
        EXPECT_EQ(posted("CEP"), "0.0700");
        if (HasFailure()) break;
    }
    EXPECT_EQ(BooksCheck::violations(gConn), QStringList());
}

// Where the first entry column is hidden (a stored width of 15 twips or
// less), the cursor stands on the first column the clerk can see after a
// recall, a save and Clear, wherever the cursor was left before them (the
// hidden code cell a line's last Enter reaches).
TEST_F(PurchaseWindowTest, AHiddenFirstEntryColumnLeavesTheCursorOnTheFirstShown) {
    gConn.execute("DELETE FROM transactionmaster");
    gConn.execute("DELETE FROM generalledger");
    gConn.execute("UPDATE accountledger SET Balance = 0");
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget, gDayClosing);
    adminSavesInTheYear();
    openWindow();
    startNewInvoice();
    w->flxProd->setFocus();
    QTest::mouseClick(w->flxProd->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    w->flxProd->setRow(1);
    w->flxProd->setCol(PurchaseGridLines::Code);
    pump();
    ASSERT_TRUE(w->TxtCode->isVisible());
    typeLine({"P1", "B1", "7", "1", "", "80.37", "90.15", "105.45", "", ""});
    answers = {MsgBox::Yes};  // Yes: the empty line the entry opened is left out
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    ASSERT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PI'").toInt(), 1)
        << messages.join("; ").toStdString();
    sbSaveColWidths("Purchase Invoice", "Code", 15);
    // The window keeps its widths as it closes: it goes before the width is forgotten.
    const auto forget = qScopeGuard([this] {
        w.reset();
        sbSaveColWidths("Purchase Invoice", "Code", 0);
    });
    openWindow();
    ASSERT_LE(w->flxProd->ColWidth(PurchaseGridLines::Code), 15);
    const auto onFirstShown = [&](const char* after) {
        SCOPED_TRACE(after);
        FlexGrid* g = w->flxProd;
        EXPECT_GT(g->ColWidth(g->Col()), 15) << "column " << g->Col();
        for (int c = g->FixedCols(); c < g->Col(); ++c) EXPECT_LE(g->ColWidth(c), 15) << "column " << c << " shows";
    };
    w->flxProd->setCol(PurchaseGridLines::Code);
    enterNumber(w->TxtVNo, "1");
    ASSERT_EQ(cell(1, PurchaseGridLines::Code), "P1");
    onFirstShown("a recall");
    QTest::mouseClick(w->cmdedit, Qt::LeftButton);
    pump();
    w->flxProd->setCol(PurchaseGridLines::Code);
    messages.clear();
    answers = {MsgBox::Yes};
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_EQ(w->TxtVNo->text(), "2") << messages.join("; ").toStdString();
    onFirstShown("a save");
    w->flxProd->setCol(PurchaseGridLines::Code);
    QTest::mouseClick(w->CmdClear, Qt::LeftButton);
    pump();
    onFirstShown("Clear");
}

// A quantity, free quantity, discount, rate or MRP whose line, or the bill with
// it, comes to more than a document can hold, and a discount past its line's
// value (10 x 80.37 = 803.70) or 100 per cent, is refused at its cell in every
// kind of purchase document, naming the cell: Enter keeps the editor and the
// focus, the save stops there, a click elsewhere leaves the cell its figure,
// and no cell or total ever shows a wrapped amount.
TEST_F(PurchaseWindowTest, AFigurePastWhatADocumentHoldsIsRefusedAtItsCell) {
    using namespace PurchaseGridLines;
    Restore keep(gUserId, gEmpId, gPeriodFrom, gPeriodTo, gBlnDayClosing, gExceedBudget);
    adminSavesInTheYear();
    gConn.execute("DELETE FROM transactionmaster");
    const struct {
        const char* kind;
        int col;
        const char* qty; // the line's quantity as first typed
        const char* typed;
        const char* refusal = nullptr;  // none: the figure makes an amount no document holds
    } cases[] = {{"PI", Qty, "10", "99999999999999"},        {"PI", PurRate, "9999", "9999999999999.99"},
                 {"PI", Mrp, "9999", "9999999999999.99"},    {"PI", Free, "10", "99999999999999"},
                 {"PI", Disc, "10", "99999999999999%"},      {"PP", Qty, "10", "99999999999999"},
                 {"PP", PurRate, "9999", "9999999999999.99"}, {"PR", Qty, "10", "99999999999999"},
                 {"PR", PurRate, "9999", "9999999999999.99"},
                 {"PI", Disc, "10", "900", "Disc. 900.00 is more than the amount it is taken off (803.70)."},
                 {"PR", Disc, "10", "803.71", "Disc. 803.71 is more than the amount it is taken off (803.70)."},
                 {"PP", Disc, "10", "100.5%", "Disc. 100.50 is more than 100 per cent."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " cell " + std::to_string(c.col) + " " + c.typed);
        openWindow();
        w->setProperty("menuId", 19);
        w->setStrType(QString::fromLatin1(c.kind));
        startNewInvoice();
        openCodeCell();
        typeLine({"P1", "B1", c.qty, "2", "", "80.37", "90", "105.55", "", ""});
        const auto shown = [this] {
            QStringList s;
            for (int col : {int(Qty), int(Free), int(Disc), int(PurRate), int(Mrp), int(Tax), int(Amount)})
                s << cell(1, col);
            return s.join(QLatin1Char(' ')) + QLatin1Char('|') + w->txtnettot->text() + QLatin1Char('|') +
                   w->txttotamt->text() + QLatin1Char('|') + w->txtgrndtot->text();
        };
        const QString before = shown();
        ASSERT_FALSE(before.contains(QLatin1Char('-'))) << before.toStdString();
        ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
        const QString refusal = c.refusal ? QString::fromLatin1(c.refusal)
                                          : w->flxProd->TextMatrix(0, c.col).trimmed() + QLatin1Char(' ') +
                                                QLatin1String(c.typed) +
                                                QStringLiteral(" makes an amount larger than a document can hold.");

        w->flxProd->setFocus();
        w->flxProd->setRow(1);
        w->flxProd->setCol(c.col);
        pump();
        ASSERT_TRUE(w->ntxtcomn->isVisible());
        type(QString::fromLatin1(c.typed)); // typed, then Enter
        EXPECT_EQ(messages, QStringList{refusal});
        EXPECT_TRUE(w->ntxtcomn->isVisible());
        EXPECT_EQ(w->flxProd->Col(), c.col);
        EXPECT_TRUE(w->ntxtcomn->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == w->ntxtcomn);
        EXPECT_EQ(shown(), before);

        // The save stops at the cell, nothing written.
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        EXPECT_EQ(messages, QStringList{refusal});
        EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster").toInt(), 0);
        EXPECT_EQ(shown(), before);

        // The grid moving on (a click on another cell) leaves the cell its figure.
        messages.clear();
        w->flxProd->setCol(Code);
        pump();
        EXPECT_EQ(messages, QStringList{refusal});
        EXPECT_FALSE(w->ntxtcomn->isVisible());
        EXPECT_EQ(shown(), before);
        messages.clear();
    }
}

// A quantity typed over a line's and scrolled out of view: the scroll writes
// nothing and keeps the focus with the grid; leaving the cell by a key or by a
// click on another box takes it, the line worked again.
TEST_F(PurchaseWindowTest, AQuantityScrolledAwayReachesItsLineWhenTheCellIsLeft) {
    using namespace PurchaseGridLines;
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "click elsewhere" : "key");
        w->flxProd->setFocus();
        QTest::mouseClick(w->flxProd->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        w->flxProd->setRow(1);
        w->flxProd->setCol(2);
        pump();
        typeLine({"P1", "B1", "10", "2", "", "80", "90", "105", "", ""});
        ASSERT_EQ(w->txtgrndtot->text(), "850.00");
        w->flxProd->setRow(1);
        w->flxProd->setCol(Qty);
        pump();
        ASSERT_TRUE(w->ntxtcomn->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "7");
        scrollPastFirstRow(w->flxProd, 60);
        pump();
        ASSERT_GT(w->flxProd->TopRow(), 1);
        EXPECT_FALSE(w->ntxtcomn->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w->flxProd);
        EXPECT_EQ(cell(1, Qty), "10") << "a scroll writes nothing";
        if (byClick) QTest::mouseClick(w->txtRmk, Qt::LeftButton);
        else QTest::keyClick(w->flxProd, Qt::Key_Down);
        pump();
        EXPECT_EQ(cell(1, Qty), "7");
        EXPECT_EQ(w->txtgrndtot->text(), "595.00");  // 7 x 80 and VAT 5 inside the MRP of 105
        answers.assign(4, MsgBox::No);
        QTest::mouseClick(w->CmdClear, Qt::LeftButton);
        pump();
        answers.clear();
        messages.clear();
    }
}
