#include "core/books/VoucherChecks.h"
#include "support/ProductLists.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/stock/StockFixtures.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "purchase/PurchaseReturnRows.h"
#include "purchase/PurchaseStore.h"
#include "purchase/PurchaseWindows.h"
#include "purchase/frmPurchaseReturn.h"
#include "support/BooksCheck.h"
#include "support/RecallAnswerCases.h"
#include "support/RecalledVoucherCases.h"
#include "support/Restore.h"
#include "support/TableChecksums.h"
#include "support/TestDatabase.h"
#include "support/TradingAnswers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QLocale>
#include <QToolButton>

#include <deque>
#include <memory>

using namespace PurchaseReturnRows;

namespace {

// The ledger list picks the adjustment account the test names.
struct LedgerPick {
    QVariant code, name;
} gPick;

class PickedLedgers : public AccountLookup {
public:
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override {}
    void showBalance() override {}
    void Hide() override {}
    void AddItem(const QString&, const QString&) override {}
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString&, const QString&) override {}
    QVariant GetSelectedCode() override { return gPick.code; }
    QVariant GetSelectedName() override { return gPick.name; }
    QVariant GetCode(const QString& name) override {
        if (name == QLatin1String("Freight")) return QStringLiteral("FR");
        return name == QLatin1String("Discounts") ? QVariant(QStringLiteral("DS")) : QVariant();
    }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int, int, int) override {}
    QString AccBalance(const QString&) override { return {}; }
};

// The product list notes the products it is told to update.
class NotedProducts : public QuietProductList {
public:
    void UpdateItem(const QString& code, const QString&, const QString&, const QString&, Quantity stock) override {
        updated << code + QLatin1Char('=') + stock.toString();
    }
    QVariant GetName(const QString&) override { return QString(); }
    QStringList updated;
};

Money money(const QVariant& v) { return Money::fromVariant(v); }
Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }

}  // namespace

// The older purchase return driven with keys on a real company: a line of a
// batch on file with free goods, a line of a new batch, a bill discount and an
// Add row saved; recalled, edited and saved again; cancelled.
class PurchaseReturnWindowTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        stockfx::clearStockTables(gConn);
        for (const char* t : {"transactionmaster", "transactiondetail", "generalledger", "bufferheader",
                              "bufferdetails", "bufferledger"})
            gConn.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        gConn.execute("UPDATE accountledger SET Balance = 0");
        keep_ = std::make_unique<Kept>(gPurFree, gTaxApplicable, gDecimalPlaces, gBlnDepot,
                                                        gBlnVatOnMrp, gNStock, gExceedBudget, gBlnDayClosing, gUserId,
                                                        gEmpId, gPeriodFrom, gPeriodTo, gBlnCrLimit);
        gPurFree = true;
        gTaxApplicable = true;
        gDecimalPlaces = 2;
        gBlnDepot = false;
        gBlnVatOnMrp = false;
        gNStock = 0;
        gExceedBudget = 0;
        gBlnDayClosing = false;
        gBlnCrLimit = 0;
        gUserId = QStringLiteral("admin");
        gEmpId = QStringLiteral("E0");
        gPeriodFrom = QDate::currentDate().addYears(-1);
        gPeriodTo = QDate::currentDate().addYears(1);
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages.append(r.text);
            if (answers.empty()) return int(MsgBox::Ok);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
        registerLookupLists({}, [] { return new PickedLedgers; });
        gConn.execute("REPLACE INTO paramlist (ParamName, ParamType, ParamValue) VALUES ('PurchaseReturn', 4, 'PRA'), "
                      "('Cash', 4, 'CA')");
        gConn.execute("DELETE FROM accountledger WHERE LedCode IN ('PRA', 'S1', 'FR', 'DS')");
        gConn.execute("INSERT INTO accountledger (LedCode, LedName, HeadCode, DLNO, DLNO2) VALUES "
                      "('PRA', 'Purchase Returns', 30, '', ''), ('S1', 'Ravi Pharma', 24, 'DL-20B', 'DL-21B'), "
                      "('FR', 'Freight', 30, '', ''), ('DS', 'Discounts', 30, '', '')");
        stockfx::addGroup(gConn, "1");
        stockfx::addProduct(gConn, {.code = "P1"});
        // B1: packs of 10 at 100, taxed 4% GST/CST, 10% AST and 12.5% VAT; 100 units bought.
        stockfx::addBatch(gConn, {.product = "P1", .batch = "B1", .stock = 100, .cf = 10, .mrp = "150",
                                  .salesRate = "120", .purRate = "100", .packing = "10's"});
        gConn.execute("UPDATE productbatch SET tax = 4, ast = 10, vat = 12.5 WHERE batchcode = 'B1'");
        gConn.execute("UPDATE product SET stock = 100 WHERE pCode = 'P1'");
        stockfx::addMovement(gConn, QDate::currentDate(), "P1", "B1", 1, "Purchase", 100);
        open();
    }
    void TearDown() override {
        w.reset();
        registerLookupLists({}, {});
        MsgBox::setHandler(previous_);
        keep_.reset();
    }
    void open() {
        w.reset(new frmPurchaseReturn);
        w->resize(1300, 720);
        w->show();
        w->activateWindow();
        pump();
    }
    static void pump() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    static void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, Qt::Key(k), mods);
        pump();
    }
    // Types into the focused editor and presses Enter; an empty text presses Enter alone.
    static void type(const QString& text) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        if (!text.isEmpty()) {
            QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f, text);
            pump();
        }
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : QApplication::focusWidget(), Qt::Key_Return);
        pump();
    }
    template <typename T>
    T* child(const char* name) const {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    FlexGrid* grid() const { return child<FlexGrid>("flxProduct"); }
    QString cell(int r, int c) const { return grid()->TextMatrix(r, c); }
    void click(const char* button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
        pump();
    }
    void pickParty(const char* code) {
        BCombo* party = child<BCombo>("bcPartyAcc");
        party->setListIndex(party->ItemTextIndex(QString::fromLatin1(code)));
    }
    void openCodeCell(int row) {
        grid()->setFocus();
        grid()->setRow(row);
        grid()->setCol(Code);
        pump();
        ASSERT_TRUE(child<QLineEdit>("TxtCode")->isVisible());
        child<QLineEdit>("TxtCode")->setFocus();
    }
    // Two lines put straight into the grid, each cell from column 0 on.
    void putLines(const QStringList (&lines)[2]) {
        FlexGrid* g = grid();
        g->setRows(3);
        for (int r = 1; r <= 2; ++r)
            for (int col = 0; col < lines[r - 1].size(); ++col) g->setTextMatrix(r, col, lines[r - 1][col]);
    }
    // The grid's cell entered; what has the focus then (its editor), with `text`
    // typed over what it held (nullptr leaves it).
    QWidget* enterCell(int row, int col, const char* text) {
        FlexGrid* g = grid();
        g->setFocus();
        g->setRow(row);
        g->setCol(col);
        pump();
        QWidget* f = QApplication::focusWidget();
        if (f && text) {
            QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(f, Qt::Key_Backspace);
            QTest::keyClicks(f, QString::fromLatin1(text));
        }
        return f;
    }
    // The party and two lines typed: batch B1 (on file: 2 packs, 1 free) and a new batch NB at `rate`,
    // `sales` and `mrp`. `discounted`: the first line 10% off, NB taxed 5% with 4% VAT typed for it.
    void typeLines(bool discounted = false, const char* rate = "50", const char* sales = "60", const char* mrp = "70") {
        pickParty("S1");
        openCodeCell(1);
        for (const char* c : {"P1", "B1", discounted ? "10" : "", "2", "1"}) type(QString::fromLatin1(c));
        ASSERT_EQ(grid()->Row(), 2) << "a new row after the free quantity";
        // New batch NB: expiry, packing, cf, rate, disc %, sales rate, MRP, the three percents, qty, free.
        for (const char* c : {"P1", "NB", "Dec/2027", "Strip", "1", rate, "", sales, mrp, discounted ? "5" : "", "",
                              discounted ? "4" : "", "1", ""})
            type(QString::fromLatin1(c));
    }
    // The return of the test: those lines, 5 off the bill, Freight added 10.
    void enterReturn(bool discounted = false) {
        answers.clear();
        typeLines(discounted);
        child<NumericText>("txtDis")->setFocus();
        type(QStringLiteral("5"));
        addAdjustment(1, "Add", "FR", "Freight", "10");
    }
    // An add/less row entered in row `row`: its kind, the account picked from the ledger list, the amount.
    void addAdjustment(int row, const char* kind, const char* code, const char* name, const char* amount) {
        child<QTabWidget>("stPurchase")->setCurrentIndex(1);
        FlexGrid* adjust = child<FlexGrid>("flxadjust");
        adjust->setFocus();
        adjust->setRow(row);
        adjust->setCol(AdjSlNo);
        adjust->setCol(AddLess);
        pump();
        ASSERT_TRUE(child<QComboBox>("cboaddless")->isVisible());
        child<QComboBox>("cboaddless")->setCurrentText(QString::fromLatin1(kind));
        gPick = {QString::fromLatin1(code), QString::fromLatin1(name)};
        adjust->setCol(Account);
        pump();
        ASSERT_EQ(adjust->Col(), AdjAmount);
        type(QString::fromLatin1(amount));
    }
    void typeNumber(const char* n) {
        QLineEdit* edit = child<NumericText>("TxtVNo")->findChild<QLineEdit*>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(n));
        QTest::keyClick(edit, Qt::Key_Return);
        pump();
    }
    Money balance(const char* led) {
        return money(gConn.scalar("SELECT Balance FROM accountledger WHERE LedCode = ?", {QString::fromLatin1(led)}));
    }
    Money sum(const char* sql) { return money(gConn.scalar(QString::fromLatin1(sql))); }
    // Purchase invoice 7 of today from Ravi Pharma (S1), no tax: three packs of
    // P1 batch B1 (ten to the pack) at the rate given, worth `amount`.
    static Outcome saveUntaxedInvoice7(const char* purRate, const char* amount) {
        const Money worth = m(amount);
        PurchaseDocument inv{.type = QStringLiteral("PI"), .number = 7, .date = QDate::currentDate(), .depot = 1,
                             .partyCode = QStringLiteral("S1"), .partyName = QStringLiteral("Ravi Pharma"),
                             .total = worth, .net = worth, .grand = worth};
        inv.lines << PurchaseDocLine{.productCode = QStringLiteral("P1"), .batchCode = QStringLiteral("B1"),
                                     .qty = Quantity(3), .purRate = m(purRate), .salesRate = m("120"),
                                     .mrp = m("150"), .packing = QStringLiteral("10's"), .cf = Quantity(10),
                                     .amount = worth};
        PurchaseSaveSettings settings = PurchaseSaveSettings::current();
        settings.details.taxName[0] = settings.details.taxName[1] = settings.details.taxName[2] = QString();
        settings.details.vatEnabled = false;
        return PurchaseStore(gConn, settings).save(inv, true, QStringLiteral("t"));
    }

    std::unique_ptr<frmPurchaseReturn> w;
    QStringList messages;
    std::deque<int> answers;

private:
    using Kept = Restore<decltype(gPurFree), decltype(gTaxApplicable), decltype(gDecimalPlaces), decltype(gBlnDepot),
                         decltype(gBlnVatOnMrp), decltype(gNStock), decltype(gExceedBudget), decltype(gBlnDayClosing),
                         decltype(gUserId), decltype(gEmpId), decltype(gPeriodFrom), decltype(gPeriodTo),
                         decltype(gBlnCrLimit)>;
    std::unique_ptr<Kept> keep_;
    MsgBox::Handler previous_;
};

TEST_F(PurchaseReturnWindowTest, SavesRecallsSavesAgainAndCancelsAReturn) {
    enterReturn();
    // Row 1 at the batch's pack rate: 200 + 4% 8 + AST 0.80 + VAT 12.5% of 208.80 = 234.90.
    EXPECT_EQ(cell(1, Amount), "234.90");
    EXPECT_EQ(cell(1, VatAmt), "26.10");
    EXPECT_EQ(cell(2, Amount), "50.00");
    EXPECT_EQ(child<QLabel>("lblNetAmt")->text(), "284.90");
    EXPECT_EQ(child<QLabel>("lblGrandTotAmt")->text(), "289.90");
    EXPECT_EQ(child<QLabel>("lblSt")->text(), "8.00");

    answers = {MsgBox::Yes};  // the empty row the last line opened is left out
    click("CmdSave");
    EXPECT_EQ(messages.size(), 1);
    messages.clear();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PR' AND VNo = 1").toInt(), 1);
    EXPECT_EQ(gConn.scalar("SELECT LedCodeCr FROM transactionmaster WHERE TransType = 'PR'").toString(), "PRA");
    EXPECT_EQ(sum("SELECT Amt FROM transactionmaster WHERE TransType = 'PR'"), m("284.90"));
    // Free goods go back in the line's unit: (2 + 1) x 10 units.
    EXPECT_EQ(sum("SELECT PR FROM inventory WHERE BatchCode = 'B1'"), m("30"));
    EXPECT_EQ(sum("SELECT stock FROM productbatch WHERE batchcode = 'B1'"), m("70"));
    EXPECT_EQ(sum("SELECT vat FROM productbatch WHERE batchcode = 'NB'"), Money());
    EXPECT_EQ(gConn.scalar("SELECT status FROM productbatch WHERE batchcode = 'NB'").toInt(), 1);
    EXPECT_EQ(sum("SELECT taxamt FROM transactiondetail WHERE BatchCode = 'B1'"), m("34.90"));
    EXPECT_EQ(balance("PRA"), m("-279.90"));
    EXPECT_EQ(balance("S1"), m("289.90"));
    EXPECT_EQ(balance("FR"), m("-10"));
    EXPECT_EQ(sum("SELECT SUM(COALESCE(DbAmt, 0)) - SUM(COALESCE(CrAmt, 0)) FROM generalledger WHERE VType = 'PR'"),
              Money());
    EXPECT_EQ(child<NumericText>("TxtVNo")->Text(), "2");

    // Recalled after the batch went to 5% and 20%: the lines as saved, free goods in packs again;
    // Edit, one more pack at the percents the line was saved at, saved again.
    gConn.execute("UPDATE productbatch SET tax = 5, ast = 20 WHERE batchcode = 'B1'");
    typeNumber("1");
    EXPECT_EQ(cell(1, Qty), "2");
    EXPECT_EQ(cell(1, Free), "1");
    EXPECT_EQ(cell(1, TaxPer), "4.00");
    EXPECT_EQ(cell(1, AstPer), "10.00");
    EXPECT_EQ(cell(1, Amount), "234.90");
    EXPECT_EQ(child<QLabel>("lblNetAmt")->text(), "284.90");
    EXPECT_EQ(child<FlexGrid>("flxadjust")->TextMatrix(1, Account), "Freight");
    EXPECT_EQ(child<QLabel>("lblGrandTotAmt")->text(), "289.90");
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());
    click("cmdedit");
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(Qty);
    pump();
    type(QStringLiteral("3"));
    EXPECT_EQ(child<QLabel>("lblGrandTotAmt")->text(), "407.35");
    answers = {MsgBox::Yes};
    click("CmdSave");
    messages.removeAll(QStringLiteral("The row[s] 3 can't be saved.\r\n Do you want to continue?"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(sum("SELECT PR FROM inventory WHERE BatchCode = 'B1'"), m("40"));
    EXPECT_EQ(sum("SELECT stock FROM productbatch WHERE batchcode = 'B1'"), m("60"));
    EXPECT_EQ(balance("S1"), m("407.35"));
    EXPECT_EQ(balance("PRA"), m("-397.35"));
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PR'").toInt(), 1);

    // Cancel Bill gives back the stock and the balances, and keeps the document marked.
    typeNumber("1");
    answers = {MsgBox::Yes};
    click("cmdBillCancel");
    EXPECT_EQ(sum("SELECT stock FROM productbatch WHERE batchcode = 'B1'"), m("100"));
    EXPECT_EQ(sum("SELECT SUM(PR) FROM inventory WHERE BatchCode = 'B1'"), Money());
    for (const char* led : {"S1", "PRA", "FR"}) EXPECT_EQ(balance(led), Money()) << led;
    EXPECT_EQ(gConn.scalar("SELECT Cancelled FROM transactionmaster WHERE TransType = 'PR'").toInt(), 1);
    typeNumber("1");
    EXPECT_TRUE(child<QLabel>("lblCancel")->isVisible());
    EXPECT_FALSE(child<QPushButton>("cmdedit")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("cmdBillCancel")->isEnabled());
}

// A save that fails keeps the return in the window; a user without the
// return's rights is refused Save and Print.
TEST_F(PurchaseReturnWindowTest, AFailedOrRefusedSaveKeepsTheReturn) {
    enterReturn();
    // The server refuses the document row part-way through the save.
    gConn.execute("CREATE TRIGGER refuse_return BEFORE INSERT ON transactionmaster FOR EACH ROW "
                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    answers = {MsgBox::Yes};
    click("CmdSave");
    gConn.execute("DROP TRIGGER refuse_return");
    EXPECT_FALSE(messages.isEmpty());
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster").toInt(), 0);
    EXPECT_EQ(cell(1, Code), "P1");
    EXPECT_EQ(cell(2, Batch), "NB");
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM productbatch WHERE batchcode = 'NB'").toInt(), 0);

    messages.clear();
    RightsHook::actUnder(w.get(), -1);
    int printed = 0;
    const auto keptPrint = PrintHook::installed;
    PrintHook::installed = [&](QWidget*, QWidget*, const QString&) { ++printed; };
    OnExit restorePrint([&] { PrintHook::installed = keptPrint; });
    click("CmdSave");
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(printed, 0);
}

// A new return whose shown number another desk took meanwhile is saved under
// the next free number, which a plain OK box (no icon) tells after the commit.
TEST_F(PurchaseReturnWindowTest, ANumberTakenMeanwhileIsSavedUnderTheNextAndToldInAPlainBox) {
    QList<MsgBox::Request> boxes;
    const MsgBox::Handler kept = MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r;
        return int(MsgBox::Yes);
    });
    OnExit restore([&] { MsgBox::setHandler(kept); });
    const auto twoPacks = [this] {
        pickParty("S1");
        openCodeCell(1);
        for (const char* c : {"P1", "B1", "", "2", ""}) type(QString::fromLatin1(c));
    };
    ASSERT_EQ(child<NumericText>("TxtVNo")->Text(), "1");
    twoPacks();
    std::unique_ptr<frmPurchaseReturn> first = std::move(w);
    first->hide();
    open();  // the other desk's window, offering 1 too
    ASSERT_EQ(child<NumericText>("TxtVNo")->Text(), "1");
    twoPacks();
    click("CmdSave");
    ASSERT_EQ(gConn.scalar("SELECT GROUP_CONCAT(VNo) FROM transactionmaster WHERE TransType = 'PR'").toString(), "1");
    w = std::move(first);
    w->show();
    pump();
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(gConn.scalar("SELECT GROUP_CONCAT(VNo ORDER BY VNo) FROM transactionmaster WHERE TransType = 'PR'")
                  .toString(),
              "1,2");
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().text, QStringLiteral("The invoice is saves as 2"));
    EXPECT_EQ(boxes.last().buttons, int(MsgBox::OkOnly));
    EXPECT_EQ(boxes.last().icon, int(MsgBox::NoIcon));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Purchase Return"));
    EXPECT_EQ(child<NumericText>("TxtVNo")->Text(), "3") << "cleared for the next return";
}

// The number typed is read to the nearest whole number, halves to the even
// one: "1.5" is return 2, "2.5" return 2 too; blanks around it count for nothing.
TEST_F(PurchaseReturnWindowTest, ATypedNumberIsReadToTheNearestWholeOne) {
    for (const char* packs : {"2", "3"}) {
        pickParty("S1");
        openCodeCell(1);
        for (const char* c : {"P1", "B1", "", packs, ""}) type(QString::fromLatin1(c));
        answers = {MsgBox::Yes};
        click("CmdSave");
    }
    ASSERT_EQ(gConn.scalar("SELECT GROUP_CONCAT(VNo ORDER BY VNo) FROM transactionmaster WHERE TransType = 'PR'")
                  .toString(),
              "1,2");
    const struct {
        const char* typed;
        const char* qty;  // the first line's, as return 1 or 2 holds it
    } cases[] = {{" 1 ", "2"}, {"1.5", "3"}, {"2.5", "3"}, {"1.4", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open();
        typeNumber(c.typed);
        EXPECT_EQ(cell(1, Qty), c.qty);
        EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled()) << "a saved return shown";
    }
}

// An edit saved tells the product look-up list of every product whose stock
// it moved, at its stock then: the lines it saves and the line it took out,
// whose stock came back.
TEST_F(PurchaseReturnWindowTest, AnEditSavedRefreshesTheProductsOfTheLinesItTookOut) {
    stockfx::addProduct(gConn, {.code = "P2"});
    stockfx::addBatch(gConn, {.product = "P2", .batch = "C1", .stock = 50, .cf = 1, .mrp = "30.45",
                              .salesRate = "25.15", .purRate = "20.37", .packing = "Strip"});
    gConn.execute("UPDATE product SET stock = 50 WHERE pCode = 'P2'");
    stockfx::addMovement(gConn, QDate::currentDate(), "P2", "C1", 1, "Purchase", 50);
    NotedProducts* noted = nullptr;
    registerLookupLists([&noted] { return noted = new NotedProducts; }, [] { return new PickedLedgers; });
    open();
    pickParty("S1");
    openCodeCell(1);
    for (const char* c : {"P1", "B1", "", "2", "", "P2", "C1", "", "3", ""}) type(QString::fromLatin1(c));
    answers = {MsgBox::Yes};
    click("CmdSave");
    ASSERT_EQ(sum("SELECT stock FROM product WHERE pCode = 'P2'"), m("47"));
    typeNumber("1");
    click("cmdedit");
    grid()->setFocus();
    grid()->setRow(2);
    grid()->setCol(Qty);
    pump();
    ASSERT_EQ(cell(2, Code), "P2");
    key(Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(grid()->Rows(), 2) << "the P2 line taken out";
    ASSERT_NE(noted, nullptr);
    noted->updated.clear();
    answers = {MsgBox::Yes};
    click("CmdSave");
    EXPECT_EQ(sum("SELECT stock FROM product WHERE pCode = 'P2'"), m("50"));
    noted->updated.sort();
    EXPECT_EQ(noted->updated, (QStringList{QStringLiteral("P1=80"), QStringLiteral("P2=50")}));
}

// With the hide-no-stock setting a new return's batch list leaves out a batch
// without stock; a saved return being edited lists it.
TEST_F(PurchaseReturnWindowTest, ANewReturnListsOnlyBatchesWithStockWhileTheSettingHidesTheOthers) {
    Restore<decltype(gBlnHideNoStock)> keep(gBlnHideNoStock);
    gBlnHideNoStock = true;
    stockfx::addBatch(gConn, {.product = "P1", .batch = "B0", .stock = 0, .cf = 10, .mrp = "150",
                              .salesRate = "120", .purRate = "100", .packing = "10's"});
    BCombo* batches = child<BCombo>("bcBatch");
    pickParty("S1");
    openCodeCell(1);
    type(QStringLiteral("P1"));
    ASSERT_TRUE(batches->isVisible());
    EXPECT_GE(batches->ListTextIndex(QStringLiteral("B1")), 0);
    EXPECT_EQ(batches->ListTextIndex(QStringLiteral("B0")), -1) << "no stock: not offered";
    for (const char* c : {"B1", "", "2", ""}) type(QString::fromLatin1(c));
    answers = {MsgBox::Yes};
    click("CmdSave");
    typeNumber("1");
    click("cmdedit");
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(Batch);
    pump();
    ASSERT_TRUE(batches->isVisible());
    EXPECT_GE(batches->ListTextIndex(QStringLiteral("B0")), 0) << "a saved return lists every active batch";
}

// An invoice number that names no purchase invoice, or only a cancelled one:
// told, the number emptied, both grids down to one empty line.
TEST_F(PurchaseReturnWindowTest, AnInvoiceNumberOfNoInvoiceEmptiesTheGrids) {
    ASSERT_TRUE(saveUntaxedInvoice7("100.35", "301.05").ok());
    ASSERT_TRUE(PurchaseStore(gConn).cancel(QStringLiteral("PI"), 7).ok());
    for (const char* number : {"8", "7"}) {
        SCOPED_TRACE(number);
        open();
        enterReturn();
        messages.clear();
        QLineEdit* ref = child<NumericText>("txtRefNo")->findChild<QLineEdit*>();
        ref->setFocus();
        QTest::keyClicks(ref, QString::fromLatin1(number));
        QTest::keyClick(ref, Qt::Key_Return);
        pump();
        EXPECT_EQ(messages, QStringList{QStringLiteral("Invoice No. ") + QString::fromLatin1(number) +
                                        QStringLiteral(" does not exists")});
        EXPECT_EQ(child<NumericText>("txtRefNo")->Text(), "");
        EXPECT_EQ(grid()->Rows(), 2);
        EXPECT_EQ(cell(1, Mark) + "|" + cell(1, SlNo) + "|" + cell(1, Code) + "|" + cell(1, Amount), "x|1||");
        FlexGrid* adjust = child<FlexGrid>("flxadjust");
        EXPECT_EQ(adjust->Rows(), 2);
        EXPECT_EQ(adjust->TextMatrix(1, AdjSlNo) + "|" + adjust->TextMatrix(1, AddLess), "1|");
    }
}

// Started from a purchase invoice: its lines come in, only their quantities
// open; the return copied and pasted into a new one; the print reaches its
// stand-in in the print's shape under "PR".
TEST_F(PurchaseReturnWindowTest, StartsFromAnInvoiceCopiesPastesAndPrints) {
    const Outcome saved = saveUntaxedInvoice7("100", "300");
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();

    child<QCheckBox>("chkPrint")->setChecked(false);
    QLineEdit* ref = child<NumericText>("txtRefNo")->findChild<QLineEdit*>();
    ref->setFocus();
    QTest::keyClicks(ref, "7");
    QTest::keyClick(ref, Qt::Key_Return);
    pump();
    EXPECT_EQ(cell(1, Code), "P1");
    EXPECT_EQ(cell(1, Qty), "3");
    EXPECT_EQ(grid()->Col(), Qty);
    EXPECT_EQ(child<BCombo>("bcPartyAcc")->ItemText(child<BCombo>("bcPartyAcc")->ListIndex()), "S1");
    // A second return against the same invoice is only a warning.
    grid()->setRow(1);
    grid()->setCol(Qty);
    pump();
    type(QStringLiteral("1"));
    EXPECT_EQ(cell(1, Qty), "1.") << "the quantity pattern \"#.###\"";

    key(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM bufferdetails").toInt(), 1);
    EXPECT_EQ(gConn.scalar("SELECT TransType FROM bufferheader").toString(), "PR");
    answers = {MsgBox::No};  // the entries not saved are let go
    click("CmdClear");
    EXPECT_EQ(cell(1, Code), "");
    answers = {MsgBox::Yes};
    key(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(cell(1, Code), "P1");
    EXPECT_EQ(cell(1, Batch), "B1");
    EXPECT_EQ(cell(1, Qty), "1.00") << "pasted in the company's places";
    EXPECT_EQ(cell(1, Mark), "");
    EXPECT_FALSE(w->isPasting());

    QString kind;
    QStringList lines;
    const auto keptPrint = PrintHook::installed;
    PrintHook::installed = [&](QWidget* form, QWidget* standIn, const QString& type) {
        kind = type;
        EXPECT_EQ(form, w.get());
        auto* g = standIn ? standIn->findChild<FlexGrid*>("flxProd") : nullptr;
        ASSERT_NE(g, nullptr);
        for (int r = 1; r < g->Rows(); ++r) lines << g->TextMatrix(r, 2) + " " + g->TextMatrix(r, 5);
    };
    OnExit restorePrint([&] { PrintHook::installed = keptPrint; });
    answers = {MsgBox::Yes};
    click("CmdSave");
    EXPECT_TRUE(kind.isEmpty());  // print on save is off
    click("CmdClear");
    typeNumber("1");
    click("CmdPrint");
    EXPECT_EQ(kind, "PR");
    EXPECT_EQ(lines, QStringList{"P1 1"});
}

// The report drill-down's way in: the window by name, the number in TxtVNo,
// ShowRecord(false) by name.
TEST_F(PurchaseReturnWindowTest, OpensByNameAndShowsTheReturnTheCallerNames) {
    enterReturn();
    answers = {MsgBox::Yes};
    click("CmdSave");
    w.reset();
    registerPurchaseWindows();
    ASSERT_TRUE(WindowRegistry::isRegistered("frmPurchaseReturn"));
    QWidget* win = WindowRegistry::window("frmPurchaseReturn");
    ASSERT_NE(win, nullptr);
    RightsHook::actUnder(win, 20);
    win->show();
    pump();
    win->findChild<NumericText*>("TxtVNo")->setText("1");
    ASSERT_TRUE(QMetaObject::invokeMethod(win, "ShowRecord", Q_ARG(bool, false)));
    EXPECT_EQ(win->findChild<FlexGrid*>("flxProduct")->TextMatrix(2, Batch), "NB");
    EXPECT_FALSE(win->findChild<QPushButton*>("CmdSave")->isEnabled());
    delete win;
}

// A batch stored without a conversion factor: its rates are refused with a
// message, never divided by 0, and the row stays incomplete.
TEST_F(PurchaseReturnWindowTest, ABatchWithoutAConversionFactorIsRefused) {
    stockfx::addBatch(gConn, {.product = "P1", .batch = "B0", .cf = 0, .purRate = "100"});
    pickParty("S1");
    openCodeCell(1);
    for (const char* c : {"P1", "B0"}) type(QString::fromLatin1(c));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("no conversion factor")) << messages[0].toStdString();
    EXPECT_EQ(cell(1, Mark), "x");
}

// The product editors' keys from Packing to Free, over a line of batch B1 (on
// file) and a line of batch NB (new): where each key leaves the cursor, what
// the row's batch look-up makes of it, and the rows added and taken out.
TEST_F(PurchaseReturnWindowTest, TheCellEditorsMoveAsTheirKeysSay) {
    enum Caret { AtEnd, AtStart };
    struct Case {
        int row, col;
        const char* text;  // typed over the editor's text first; nullptr leaves it
        Caret caret;
        int key;
        Qt::KeyboardModifiers mods;
        int toRow, toCol;
        int lines = 2;  // the grid's product lines after the key
        bool skipDisc = false, refNo = false, refused = false;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, sh = Qt::ShiftModifier;
    const int E = Qt::Key_Return, L = Qt::Key_Left, R = Qt::Key_Right, U = Qt::Key_Up, D = Qt::Key_Down;
    const Case cases[] = {
        // a batch on file: the look-up, then past its figures
        {1, PurRate, nullptr, AtEnd, E, none, 1, DiscPer},
        {1, PurRate, nullptr, AtEnd, E, none, 1, Qty, 2, true},
        {1, PurRate, nullptr, AtStart, L, none, 1, Cf},
        {1, Mrp, nullptr, AtEnd, E, none, 1, Qty},
        {1, SalesRate, nullptr, AtEnd, R, none, 1, Qty},
        {1, SalesRate, nullptr, AtEnd, R, sh, 1, Qty},
        {1, DiscPer, nullptr, AtStart, L, none, 1, Cf},  // PurRate is closed while rates are not edited
        {1, Cf, nullptr, AtEnd, E, none, 1, DiscPer},
        {1, Cf, nullptr, AtEnd, E, none, 1, Qty, 2, true},
        {1, Cf, nullptr, AtStart, R, none, 1, Cf},
        {1, Cf, nullptr, AtStart, R, sh, 1, PurRate},
        {1, Packing, nullptr, AtEnd, E, none, 1, Cf},
        {1, Packing, nullptr, AtStart, L, none, 1, Batch},
        {1, Packing, nullptr, AtEnd, R, none, 1, Qty},
        {1, Packing, " Single ", AtEnd, E, none, 1, DiscPer},
        {1, Packing, "single", AtEnd, R, sh, 1, PurRate},
        {1, Packing, "  ", AtEnd, R, sh, 1, Cf},  // blanks are a packing to Shift+Right
        {1, Qty, nullptr, AtEnd, E, none, 1, Free},
        {1, Qty, nullptr, AtStart, L, none, 1, Mrp},
        {1, Qty, nullptr, AtStart, L, none, 1, Qty, 2, false, true},
        {1, Free, nullptr, AtEnd, E, none, 2, Code},
        {2, Free, nullptr, AtEnd, E, none, 3, Code, 3},
        {1, Free, nullptr, AtEnd, R, none, 1, Free},
        // a new batch: on cell by cell
        {2, PurRate, nullptr, AtEnd, E, none, 2, DiscPer},
        {2, PurRate, nullptr, AtEnd, E, none, 2, SalesRate, 2, true},
        {2, Mrp, nullptr, AtEnd, E, none, 2, TaxPer},
        {2, Cf, nullptr, AtEnd, E, none, 2, PurRate},
        {2, Packing, nullptr, AtEnd, R, none, 2, Cf},
        {2, Packing, "", AtEnd, R, none, 2, PurRate},
        {2, TaxPer, nullptr, AtEnd, E, none, 2, AstPer},
        {2, VatPer, nullptr, AtStart, L, none, 2, AstPer},
        // rows: Up and Down stay inside the grid, Shift+Enter adds at the end, Shift+Del takes out
        {1, Mrp, nullptr, AtEnd, U, none, 1, Mrp},
        {2, Mrp, nullptr, AtEnd, D, none, 2, Mrp},
        {1, Mrp, nullptr, AtEnd, D, sh, 2, Mrp},
        {2, TaxPer, nullptr, AtEnd, E, sh, 3, Code, 3},
        {2, TaxPer, nullptr, AtEnd, Qt::Key_Delete, sh, 1, -1, 1},
        {1, Packing, nullptr, AtEnd, Qt::Key_Delete, sh, 1, -1, 1},
        // Ctrl and Alt move nothing; a value past the limit stays in its editor
        {1, Mrp, nullptr, AtEnd, E, Qt::ControlModifier, 1, Mrp},
        {1, Mrp, nullptr, AtStart, L, Qt::AltModifier, 1, Mrp},
        {1, PurRate, "10000000000", AtEnd, E, none, 1, PurRate, 2, false, false, true},
        {1, PurRate, "9999999999.99", AtEnd, E, none, 1, DiscPer},
        {1, Qty, "2147483648", AtEnd, E, none, 1, Qty, 2, false, false, true},
        {1, Qty, "2147483647", AtEnd, E, none, 1, Free},
        {1, Free, "2147483648", AtEnd, E, none, 1, Free, 2, false, false, true},
    };
    Restore<decltype(gBlnSkipDiscPerR)> keepSkip(gBlnSkipDiscPerR);
    const QStringList lines[] = {
        {"", "1", "P1", "Product P1", "B1", "Jan/2028", "10's", "10", "100.00", "", "120.00", "150.00", "4", "10",
         "12.5", "2", ""},
        {"", "2", "P1", "Product P1", "NB", "Dec/2027", "Strip", "1", "50.00", "", "60.00", "70.00", "", "", "", "1",
         ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col << " key " << c.key << " mods "
                                        << int(c.mods) << " text " << (c.text ? c.text : "-"));
        open();
        gBlnSkipDiscPerR = c.skipDisc;
        messages.clear();
        child<NumericText>("txtRefNo")->setText(c.refNo ? QStringLiteral("7") : QString());
        FlexGrid* g = grid();
        putLines(lines);
        QWidget* f = enterCell(c.row, c.col, c.text);
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, c.caret == AtStart ? Qt::Key_Home : Qt::Key_End);
        key(c.key, c.mods);
        EXPECT_EQ(g->Rows() - 1, c.lines);
        EXPECT_EQ(g->Row(), c.toRow);
        if (c.toCol >= 0) {
            EXPECT_EQ(g->Col(), c.toCol);
        }
        EXPECT_EQ(messages.size(), c.refused ? 1 : 0) << messages.join(" | ").toStdString();
        // A new batch keeps the figures typed for it; Shift+Del leaves the other line.
        if (c.lines == 1) {
            EXPECT_EQ(cell(1, Batch), c.row == 1 ? "NB" : "B1");
        } else {
            EXPECT_EQ(cell(2, Expiry), "Dec/2027");
        }
    }
}

// What the packing and cf editors write: a single packing leaves the cell, an
// empty cf is 1 and brings the batch's rates per unit, a cf for a batch not on
// file stays as typed with the rates as they were.
TEST_F(PurchaseReturnWindowTest, PackingAndCfEditorsWriteTheirCells) {
    struct Case {
        int row, col;
        const char* text;
        int checkCol;
        const char* expected;
    };
    const Case cases[] = {
        {1, Packing, " single ", Packing, "10's"},
        {1, Packing, "Box of 5", Packing, "Box of 5"},
        {1, Cf, "", Cf, "1"},
        {1, Cf, "", PurRate, "10.00"},
        {1, Cf, "5", PurRate, "50.00"},
        {2, Cf, "3", Cf, "3"},
        {2, Cf, "3", PurRate, "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col << " text '" << c.text << "'");
        open();
        typeLines();
        ASSERT_NE(enterCell(c.row, c.col, c.text), nullptr);
        grid()->setCol(Qty);  // the cell is left
        pump();
        EXPECT_EQ(cell(c.row, c.checkCol), c.expected);
    }
}

// Save takes the add/less amount typed into the open amount box: 25 shown
// there, not the 10 the row held before.
TEST_F(PurchaseReturnWindowTest, SaveTakesTheAdjustmentAmountBeingTyped) {
    enterReturn();
    FlexGrid* adjust = child<FlexGrid>("flxadjust");
    adjust->setFocus();
    adjust->setRow(1);
    adjust->setCol(AdjAmount);
    pump();
    ASSERT_TRUE(child<NumericText>("txtAmt")->isVisible());
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f, QStringLiteral("25"));
    answers = {MsgBox::Yes};  // the empty row the last line opened is left out
    click("CmdSave");
    EXPECT_EQ(sum("SELECT COALESCE(DbAmt, CrAmt) FROM generalledger WHERE VType = 'PR' AND LedCode = 'FR'"), m("25"));
}

// The add/less amount: Enter on the last row adds one, on another goes to the
// next row's Add/Less; Right at the end of the last column stays; Shift+Del
// takes the row out.
TEST_F(PurchaseReturnWindowTest, TheAdjustmentAmountMovesAsItsKeysSay) {
    struct Case {
        int row, key;
        Qt::KeyboardModifiers mods;
        int toRow, toCol, rows;
    };
    const Case cases[] = {
        {2, Qt::Key_Return, Qt::NoModifier, 3, AddLess, 3},
        {1, Qt::Key_Return, Qt::NoModifier, 2, AddLess, 2},
        {1, Qt::Key_Right, Qt::NoModifier, 1, AdjAmount, 2},
        {2, Qt::Key_Up, Qt::NoModifier, 1, AdjAmount, 2},
        {1, Qt::Key_Return, Qt::ShiftModifier, 3, AddLess, 3},
        {1, Qt::Key_Delete, Qt::ShiftModifier, 1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " key " << c.key);
        open();
        child<QTabWidget>("stPurchase")->setCurrentIndex(1);
        FlexGrid* adjust = child<FlexGrid>("flxadjust");
        adjust->setRows(3);
        for (int r = 1; r <= 2; ++r) {
            adjust->setTextMatrix(r, AdjSlNo, QString::number(r));
            adjust->setTextMatrix(r, AddLess, QStringLiteral("Add"));
            adjust->setTextMatrix(r, Account, QStringLiteral("Freight"));
            adjust->setTextMatrix(r, AdjAmount, QStringLiteral("10.00"));
        }
        adjust->setFocus();
        adjust->setRow(c.row);
        adjust->setCol(AdjAmount);
        pump();
        ASSERT_TRUE(child<NumericText>("txtAmt")->isVisible());
        key(Qt::Key_End);
        key(c.key, c.mods);
        EXPECT_EQ(adjust->Rows() - 1, c.rows);
        EXPECT_EQ(adjust->Row(), c.toRow);
        if (c.toCol >= 0) {
            EXPECT_EQ(adjust->Col(), c.toCol);
        }
    }
}

// Save's questions before the transaction: the supplier's budget as every
// trading window answers it, then the stock the return takes out. A line of
// 2 packs and 1 free of 10 units takes 30 units: a batch holding 29 is short,
// one holding 30 is not.
TEST_F(PurchaseReturnWindowTest, SaveAsksAboutTheBudgetAndNegativeStock) {
    int batches = 0;
    // A fresh batch of `stock` units, the return of 2 + 1 packs of it entered, Save pressed.
    auto save = [&](double stock, std::deque<int> given) {
        const QString batch = QStringLiteral("S%1").arg(++batches);
        stockfx::addBatch(gConn, {.product = "P1", .batch = batch, .stock = stock, .cf = 10, .mrp = "150",
                                  .salesRate = "120", .purRate = "100", .packing = "10's"});
        gConn.execute("UPDATE product SET stock = stock + ? WHERE pCode = 'P1'", {stock});
        stockfx::addMovement(gConn, QDate::currentDate(), "P1", batch, 1, "Purchase", stock);
        open();
        pickParty("S1");
        openCodeCell(1);
        for (const QString& t : {QStringLiteral("P1"), batch, QString(), QStringLiteral("2"), QStringLiteral("1")})
            type(t);
        messages.clear();
        given.push_front(MsgBox::Yes);  // the empty row the line opened is left out
        answers = given;
        click("CmdSave");
        messages.removeAll(QStringLiteral("The row[s] 2 can't be saved.\r\n Do you want to continue?"));
    };
    auto returns = [] { return gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PR'").toInt(); };

    struct StockCase {
        quint8 setting;
        double stock;
        int answer;
        bool asked, refused, saved;
    };
    const StockCase stockCases[] = {
        {0, 29, MsgBox::Yes, false, false, true}, {1, 30, MsgBox::Yes, false, false, true},
        {1, 29, MsgBox::Yes, true, false, true},  {1, 29, MsgBox::No, true, false, false},
        {2, 30, MsgBox::Yes, false, false, true}, {2, 29, MsgBox::Yes, false, true, false},
    };
    for (const StockCase& c : stockCases) {
        SCOPED_TRACE(testing::Message() << "negative stock setting " << int(c.setting) << ", stock " << c.stock
                                        << ", answer " << c.answer);
        gNStock = c.setting;
        const int before = returns();
        save(c.stock, {c.answer});
        QStringList boxes;
        if (c.asked) boxes << "There are Negative Stock for products P1 . Continue?";
        if (c.refused) boxes << "The Invoice will not be saved due to Negative stocks of P1";
        EXPECT_EQ(messages, boxes);
        EXPECT_EQ(returns(), before + (c.saved ? 1 : 0));
        if (!c.saved) {
            EXPECT_EQ(cell(1, Code), "P1") << "a stopped save keeps the return";
        }
    }
    gNStock = 0;

    for (const TradingAnswers::Case& c : TradingAnswers::cases()) {
        SCOPED_TRACE(std::string("budget, ") + c.what);
        gExceedBudget = c.setting;
        TradingAnswers::setBudgetFor(gConn, "S1", m("234.90"), c.over, true);  // the grand total of the line
        const int before = returns();
        save(100, {c.answer});
        QStringList boxes;
        if (c.asked) boxes << "The Grand Total exceeds the Budget limit.Continue?";
        if (c.refused) boxes << "The Grand Total exceeds the Budget limit.The Invoice will not be saved";
        EXPECT_EQ(messages, boxes);
        EXPECT_EQ(returns(), before + (c.saved ? 1 : 0));
    }
}

// The cf cell's key routine of its own: Enter past a stored batch's figures to
// Qty, Shift+Left back to the batch when it is stored, Shift+Del the row out.
TEST_F(PurchaseReturnWindowTest, TheCfKeyRoutineMovesAsItsKeysSay) {
    struct Case {
        int row, key, shift, toCol, lines;
    };
    using namespace KeyCodes;
    const Case cases[] = {
        {1, vbKeyReturn, 0, Qty, 2},  {2, vbKeyReturn, 0, PurRate, 2}, {1, vbKeyLeft, 1, Batch, 2},
        {2, vbKeyLeft, 1, Packing, 2}, {1, vbKeyRight, 1, Qty, 2},      {1, vbKeyDelete, 1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " key " << c.key << " shift " << c.shift);
        open();
        typeLines();
        grid()->setFocus();
        grid()->setRow(c.row);
        grid()->setCol(Cf);
        pump();
        int k = c.key, s = c.shift;
        w->sbCfKeyNavigate(k, s);
        pump();
        EXPECT_EQ(k, 0) << "the key is taken";
        EXPECT_EQ(grid()->Rows() - 2, c.lines) << "the lines and the empty row the last line opened";
        if (c.toCol >= 0) {
            EXPECT_EQ(grid()->Col(), c.toCol);
        }
    }
}

// The header stacks its shown captions and fields in their columns, each
// shown row at least 360 twips high: without depots the party and the
// remarks move up a row; the supplier stands right under the invoice number,
// and without it the party's voucher number takes its row.
TEST_F(PurchaseReturnWindowTest, HeaderStacksTheShownFields) {
    Restore<bool, bool, bool> keep(gBlnDepot, gBlnAnySupplier, gBlnPurInvoiceNo);
    gBlnPurInvoiceNo = true;
    struct Case {
        bool depot, supplier;
        int partyRow, remarksRow, voucherNoRow;
    };
    for (const Case c : {Case{true, true, 2, 3, 3}, Case{false, true, 1, 2, 3}, Case{true, false, 2, 3, 2}}) {
        gBlnDepot = c.depot;
        gBlnAnySupplier = c.supplier;
        open();
        QGridLayout* head = nullptr;
        for (QGridLayout* g : w->findChildren<QGridLayout*>())
            if (g->indexOf(child<QWidget>("bcDepot")) >= 0) head = g;
        ASSERT_TRUE(head);
        const auto rowOf = [this, head](const char* name) {
            int r = -1, col = -1, rows = 0, cols = 0;
            head->getItemPosition(head->indexOf(child<QWidget>(name)), &r, &col, &rows, &cols);
            return r;
        };
        const std::string when = "depot " + std::to_string(c.depot) + ", supplier " + std::to_string(c.supplier);
        EXPECT_EQ(child<QWidget>("bcDepot")->isVisible(), c.depot) << when;
        EXPECT_EQ(rowOf("lblPartyAcc"), c.partyRow) << when;
        EXPECT_EQ(rowOf("bcPartyAcc"), c.partyRow) << when;
        EXPECT_EQ(rowOf("txtRmk"), c.remarksRow) << when;
        EXPECT_EQ(rowOf("txtRefNo"), 1) << when;
        EXPECT_EQ(child<QWidget>("txtSupplier")->isVisible(), c.supplier) << when;
        if (c.supplier) {
            EXPECT_EQ(rowOf("txtSupplier"), 2) << when;
        }
        EXPECT_EQ(rowOf("Label2"), c.voucherNoRow) << when;
        EXPECT_EQ(rowOf("txtInvNo"), c.voucherNoRow) << when;
        EXPECT_EQ(head->rowMinimumHeight(1), Twips::toPixels(360)) << when;
    }
}

// A saved return recalled after the masters changed shows, prints and saves
// again what was saved: its lines taxed (GST/CST, AST, VAT on the value or on
// the MRP), with free goods, a line discount, the bill discount, an Add row and
// a foreign currency, each figure as stored though the batches' percents,
// rates and MRP, the product's slab and the currency's rate have changed. An
// unchanged Edit + Save leaves every table as it was. A line saved before its
// percents were kept shows the batch's percents with its stored amounts.
struct RecallCase {
    const char* what;
    bool vatOnMrp = false, currency = false, percentsKept = true;
};

class PurchaseReturnRecallTest : public PurchaseReturnWindowTest, public testing::WithParamInterface<RecallCase> {
protected:
    void SetUp() override {
        keepCurrency_ = std::make_unique<Restore<bool, QString>>(gBlnMultiCurrency, gLocalCurrency);
        gBlnMultiCurrency = GetParam().currency;
        gLocalCurrency = QStringLiteral("LCX");
        PurchaseReturnWindowTest::SetUp();
        gBlnVatOnMrp = GetParam().vatOnMrp;
        gConn.execute("DELETE FROM CurCodes WHERE Code = 'USX'");
        gConn.execute("INSERT INTO CurCodes (Code, Description) VALUES ('USX', 'Test Dollar')");
        gConn.execute("DELETE FROM ExRates WHERE Scode = 'USX' OR Dcode = 'USX'");
        gConn.execute("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USX', 'LCX', 4)");
        open();
    }
    void TearDown() override {
        PurchaseReturnWindowTest::TearDown();
        keepCurrency_.reset();
    }
    void pickDollar() {
        CurrencyCvtr* currency = child<CurrencyCvtr>("CurrencyCvtr");
        BCombo* list = currency->bcCurrency;
        const int i = list->ListTextIndex(QStringLiteral("Test Dollar"));
        ASSERT_GE(i, 0);
        list->setFocus();
        if (list->ListIndex() == i) QTest::keyClick(list, i > 0 ? Qt::Key_Up : Qt::Key_Down);
        for (int k = 0; k < list->ListCount() && list->ListIndex() != i; ++k)
            QTest::keyClick(list, list->ListIndex() < i ? Qt::Key_Down : Qt::Key_Up);
        pump();
    }
    // A figure as its value (the entry and the recall write some at other decimals: "2.00" and "2").
    // A number as its figure, whatever its form ("2.00", "2." and "2" alike).
    static QString figure(const QString& text) {
        static const QRegularExpression number(QStringLiteral("^-?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
        return number.match(text).hasMatch() ? Money::fromLeadingNumber(text).toString() : text;
    }
    // What the window shows of its return: the complete rows of both grids
    // cell by cell, the header, the totals and the total in the currency.
    QStringList shown() const {
        QStringList out;
        for (FlexGrid* g : {grid(), child<FlexGrid>("flxadjust")})
            for (int r = 1; r < g->Rows(); ++r) {
                if (!g->TextMatrix(r, 0).isEmpty()) continue;
                QStringList cells;
                for (int c = 1; c < g->Cols(); ++c) cells << figure(g->TextMatrix(r, c));
                out << cells.join(QLatin1Char('|'));
            }
        for (const char* name : {"lblNetAmt", "lblAdjTotal", "lblGrandTotAmt", "lbltaxable", "lblNonTaxable", "lblSt",
                                 "lblAst", "lblVat", "lblProdDisc"})
            out << QString::fromLatin1(name) + QLatin1Char('=') + child<QLabel>(name)->text();
        out << child<BCombo>("bcPartyAcc")->Text() << child<NumericText>("txtDis")->Text()
            << child<QLineEdit>("txtRmk")->text() << child<QLineEdit>("txtInvNo")->text();
        const CurrencyCvtr* currency = child<CurrencyCvtr>("CurrencyCvtr");
        out << currency->ItemText(currency->ListIndex()) << currency->lblExRate->text()
            << currency->lblExNetAmt->text();
        return out;
    }
    // Every text the print's stand-in holds of the lines it prints (those not marked "x") and its totals.
    static QStringList standInTexts(QWidget* standIn) {
        QStringList out;
        const FlexGrid* lines = standIn->findChild<FlexGrid*>(QStringLiteral("flxProd"));
        for (FlexGrid* g : standIn->findChildren<FlexGrid*>())
            for (int r = 0; r < g->Rows(); ++r) {
                if (lines && r < lines->Rows() && lines->TextMatrix(r, 0) == QLatin1String("x")) continue;
                for (int c = 0; c < g->Cols(); ++c) out << figure(g->TextMatrix(r, c));
            }
        for (QLabel* l : standIn->findChildren<QLabel*>()) out << l->objectName() + QLatin1Char('=') + l->text();
        for (QLineEdit* e : standIn->findChildren<QLineEdit*>()) out << e->objectName() + QLatin1Char('=') + e->text();
        return out;
    }

private:
    std::unique_ptr<Restore<bool, QString>> keepCurrency_;
};

TEST_P(PurchaseReturnRecallTest, ARecalledReturnShowsPrintsAndSavesAgainWhatWasSaved) {
    const RecallCase& c = GetParam();
    QStringList printed;
    const auto keptPrint = PrintHook::installed;
    PrintHook::installed = [&](QWidget*, QWidget* standIn, const QString&) { printed = standInTexts(standIn); };
    OnExit restorePrint([&] { PrintHook::installed = keptPrint; });
    child<QCheckBox>("chkPrint")->setChecked(true);
    if (c.currency) pickDollar();
    enterReturn(true);
    child<QLineEdit>("txtRmk")->setText(QStringLiteral("damaged strips"));
    const QStringList saved = shown();
    if (!c.vatOnMrp) {
        // 200 less 10% is 180, 4% GST/CST 7.20, AST 0.72, VAT 12.5% of 187.92 = 23.49: 211.41.
        EXPECT_EQ(cell(1, Amount), "211.41");
    }
    if (c.currency) {
        // The grand total of 271.01 at 4 to the dollar.
        EXPECT_EQ(child<CurrencyCvtr>("CurrencyCvtr")->lblExRate->text(), "4");
        EXPECT_EQ(child<CurrencyCvtr>("CurrencyCvtr")->lblExNetAmt->text(), "67.753");
    }
    answers = {MsgBox::Yes};  // the empty row the last line opened is left out
    click("CmdSave");
    ASSERT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PR'").toInt(), 1)
        << messages.join(" | ").toStdString();
    const QStringList printedOnSave = printed;
    ASSERT_FALSE(printedOnSave.isEmpty());
    EXPECT_EQ(gConn.scalar("SELECT CONCAT_WS('|', tax1per + 0, tax2per + 0, tax3per + 0) FROM transactiondetail "
                           "WHERE BatchCode = 'NB'")
                  .toString(),
              "5.000|0.000|0.000")
        << "the percents typed for the new batch kept";
    if (!c.percentsKept)
        gConn.execute("UPDATE transactiondetail SET tax1per = NULL, tax2per = NULL, tax3per = NULL");

    // The masters change: the batches' percents, rates and MRP, the product's slab, the currency's rate.
    gConn.execute("UPDATE productbatch SET tax = 5, ast = 20, vat = 14, mrp = mrp * 2, purrate = purrate + 10, "
                  "salesrate = salesrate + 10");
    gConn.execute("REPLACE INTO productslab (pcode, tax1, vat, purchase) VALUES ('P1', 901, 902, 1), "
                  "('P1', 901, 902, 0)");
    gConn.execute("UPDATE ExRates SET Rate = 5 WHERE Scode = 'USX'");

    typeNumber("1");
    ASSERT_FALSE(w->isNewVoucher());
    QStringList expected = saved;
    if (!c.percentsKept) {
        // The batch's percents as it holds them now, beside the amounts as stored.
        for (QString* line : {&expected[0], &expected[1]}) {
            QStringList cells = line->split(QLatin1Char('|'));
            cells[TaxPer - 1] = figure(QStringLiteral("5"));
            cells[AstPer - 1] = figure(QStringLiteral("20"));
            *line = cells.join(QLatin1Char('|'));
        }
    }
    EXPECT_EQ(shown(), expected);
    printed.clear();
    click("CmdPrint");
    if (c.percentsKept) {
        EXPECT_EQ(printed, printedOnSave);
    }

    const QMap<QString, QString> before = tableChecksums(gConn);
    click("cmdedit");
    messages.clear();
    click("CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    const QStringList changed = changedTables(before, tableChecksums(gConn));
    if (c.percentsKept) {
        EXPECT_TRUE(changed.isEmpty()) << changed.join(", ").toStdString();
    } else {
        // Only the lines take the percents they showed; the books and stock stay.
        EXPECT_EQ(changed, QStringList{dbName() + QStringLiteral(".transactiondetail")});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PurchaseReturnRecallTest,
                         testing::Values(RecallCase{"VAT on the value"}, RecallCase{"VAT on the MRP", true},
                                         RecallCase{"a foreign currency", false, true},
                                         RecallCase{"saved before the percents were kept", false, false, false}),
                         [](const testing::TestParamInfo<RecallCase>& i) {
                             QString name = QString::fromLatin1(i.param.what);
                             name.remove(QLatin1Char(' '));
                             return name.toStdString();
                         });

// The return's posting: the return account credited with the grand total less
// the adjustments and the party debited with it, both narrated by the number
// with the remarks beside; the adjustment lines numbered from 1 (Add credited,
// Less debited); the party's voucher number in FVNo; a new batch at the
// purchase rate as typed, its PTR too. Recalled, edited and saved again, it
// posts what it then shows.
TEST_F(PurchaseReturnWindowTest, PostsTheReturnAsItShowsIt) {
    Restore<bool> keepInvoiceNo(gBlnPurInvoiceNo);
    gBlnPurInvoiceNo = true;
    open();
    typeLines(false, "12.75", "15", "18");  // the new batch at a purchase rate of 12.75
    child<NumericText>("txtDis")->setFocus();
    type(QStringLiteral("5"));
    child<QLineEdit>("txtInvNo")->setFocus();
    type(QStringLiteral("55/A"));
    child<QLineEdit>("txtRmk")->setFocus();
    type(QStringLiteral("damaged"));
    addAdjustment(1, "Add", "FR", "Freight", "10");
    addAdjustment(2, "Less", "DS", "Discounts", "3");
    // 234.90 + 12.75 = 247.65, less 5, plus 10 less 3.
    EXPECT_EQ(child<QLabel>("lblGrandTotAmt")->text(), "249.65");
    answers = {MsgBox::Yes, MsgBox::Yes};  // the empty rows the last line and amount opened are left out
    click("CmdSave");
    ASSERT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PR'").toInt(), 1)
        << messages.join(" | ").toStdString();

    const auto ledgerLines = [] {
        QStringList lines;
        for (Recordset rs = gConn.openRecordset(
                 "SELECT CONCAT_WS('|', SlNo, LedCode, Particulars, IFNULL(DbAmt, '-'), IFNULL(CrAmt, '-'), "
                 "Narration, IFNULL(Remark, '-'), blnAdjust) FROM generalledger WHERE VType = 'PR' AND VNo = 1 "
                 "ORDER BY blnAdjust, SlNo");
             !rs.eof(); rs.moveNext())
            lines << rs.value(0).toString();
        return lines;
    };
    EXPECT_EQ(ledgerLines(), (QStringList{"1|PRA|Ravi Pharma|-|242.6500|Purchase Invoice No. 1|damaged|0",
                                          "2|S1|Purchase Returns|249.6500|-|Purchase Invoice No. 1|damaged|0",
                                          "1|FR|Ravi Pharma|-|10.0000|damaged|-|1", "2|DS|Ravi Pharma|3.0000|-|damaged|-|1"}));
    EXPECT_EQ(gConn.scalar("SELECT CONCAT_WS('|', FVNo, IFNULL(RegNo, '-')) FROM transactionmaster "
                           "WHERE TransType = 'PR'")
                  .toString(),
              "55/A|-");
    EXPECT_EQ(gConn.scalar("SELECT CONCAT_WS('|', purrate + 0, PTR + 0, salesrate + 0, MRP + 0, cf, Packing, "
                           "expirydate) FROM productbatch WHERE batchcode = 'NB'")
                  .toString(),
              "12.7500|12.7500|15.0000|18.0000|1|Strip|2027-12-31")
        << "the new batch as its figures were typed";
    EXPECT_EQ(gConn.scalar("SELECT CONCAT_WS('|', status, banned, barcode >= 100) FROM productbatch "
                           "WHERE batchcode = 'NB'")
                  .toString(),
              "1|0|1")
        << "an active batch, not banned, under a bar code of its own";

    // Recalled: the party's voucher number back; the new batch's line edited to 2 and saved again.
    typeNumber("1");
    EXPECT_EQ(child<QLineEdit>("txtInvNo")->text(), "55/A");
    EXPECT_EQ(child<QLabel>("lblGrandTotAmt")->text(), "249.65");
    click("cmdedit");
    grid()->setFocus();
    grid()->setRow(2);
    grid()->setCol(Qty);
    pump();
    type(QStringLiteral("2"));
    const QString shownGrand = child<QLabel>("lblGrandTotAmt")->text();
    EXPECT_EQ(shownGrand, "262.40");
    answers = {MsgBox::Yes};
    messages.clear();
    click("CmdSave");
    messages.removeAll(QStringLiteral("The row[s] 3 can't be saved.\r\n Do you want to continue?"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(ledgerLines(), (QStringList{"1|PRA|Ravi Pharma|-|255.4000|Purchase Invoice No. 1|damaged|0",
                                          "2|S1|Purchase Returns|262.4000|-|Purchase Invoice No. 1|damaged|0",
                                          "1|FR|Ravi Pharma|-|10.0000|damaged|-|1", "2|DS|Ravi Pharma|3.0000|-|damaged|-|1"}));
    EXPECT_EQ(balance("S1"), m("262.40"));
    EXPECT_EQ(sum("SELECT Amt FROM transactionmaster WHERE TransType = 'PR'"), m("260.40"));
    EXPECT_EQ(sum("SELECT SUM(COALESCE(DbAmt, 0)) - SUM(COALESCE(CrAmt, 0)) FROM generalledger WHERE VType = 'PR'"),
              Money());
    // The voucher number "55/A" is no material receipt's: the re-save took the stock back before moving it again.
    EXPECT_EQ(sum("SELECT stock FROM productbatch WHERE batchcode = 'B1'"), m("70"));
    EXPECT_EQ(sum("SELECT SUM(PR) FROM inventory WHERE BatchCode = 'NB'"), m("2"));

    // A return saved before kept the party's voucher number in RegNo.
    gConn.execute("UPDATE transactionmaster SET RegNo = 'OLD-9', FVNo = '0' WHERE TransType = 'PR'");
    typeNumber("1");
    EXPECT_EQ(child<QLineEdit>("txtInvNo")->text(), "OLD-9");
}

// The header by keys: a party picked shows its drug licences, and the
// supplier's name (box and caption) is taken for a cash account only; the
// party's balance shows while the list has the focus and follows what is
// typed; Enter moves on from the date, and a recalled date outside the
// period stays as it is when left; the buttons' tips.
TEST_F(PurchaseReturnWindowTest, TheHeaderFollowsThePartyAndKeepsTheDateInThePeriod) {
    Restore<bool, bool> keep(gKgstCst, gBlnAnySupplier);
    gKgstCst = true;
    gBlnAnySupplier = true;
    // A balance of 150 for the supplier, from a one-sided opening line.
    gConn.execute("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, DbAmt) "
                  "VALUES (?, 1, 'JP', 1, 'S1', 150)",
                  {gPeriodFrom});
    gConn.execute("UPDATE accountledger SET Balance = 150 WHERE LedCode = 'S1'");
    open();
    EXPECT_EQ(child<QLabel>("lblLicense")->text(), "Drug License No1:");
    EXPECT_EQ(child<QLabel>("Label5")->text(), "Drug License No2:");
    EXPECT_EQ(child<QPushButton>("CmdSave")->toolTip(), "Save data (Alt+S)");
    EXPECT_EQ(child<QPushButton>("cmdedit")->toolTip(), "Edit data (Alt + E)");

    BCombo* party = child<BCombo>("bcPartyAcc");
    QLabel* balance = child<QLabel>("lblCurBal");
    party->setFocus();
    pump();
    EXPECT_TRUE(balance->isVisible()) << "shown as the list takes the focus";
    QTest::keyClick(party->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(party->lineEdit(), QStringLiteral("Ravi Pharma"));
    pump();
    EXPECT_TRUE(balance->text().contains(QStringLiteral("150.00"))) << balance->text().toStdString();
    QTest::keyClick(party->lineEdit(), Qt::Key_Tab);
    pump();
    EXPECT_FALSE(balance->isVisible());
    EXPECT_EQ(child<QLabel>("lblNLicense")->text(), "DL-20B");
    EXPECT_EQ(child<QLabel>("lblNLicense1")->text(), "DL-21B");
    EXPECT_FALSE(child<QLineEdit>("txtSupplier")->isEnabled());
    EXPECT_FALSE(child<QLabel>("lblSup")->isEnabled());
    party->setListIndex(party->ItemTextIndex(QStringLiteral("CA")));
    pump();
    EXPECT_TRUE(child<QLineEdit>("txtSupplier")->isEnabled()) << "a cash account takes a supplier's name";
    EXPECT_TRUE(child<QLabel>("lblSup")->isEnabled());
    EXPECT_EQ(child<QLabel>("lblNLicense")->text(), "");

    // A date before the period, as a recall of an older return widens the picker to it, left with Enter.
    DatePicker* date = child<DatePicker>("dtpDate");
    sbSetPeriodPicker(date, QLocale::c().toString(gPeriodFrom.addDays(-10), QStringLiteral("dd/MMM/yyyy")));
    ASSERT_EQ(date->Value(), gPeriodFrom.addDays(-10));
    date->setFocus();
    pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_FALSE(date->hasFocus()) << "Enter moves on";
    EXPECT_EQ(date->Value(), gPeriodFrom.addDays(-10)) << "not pulled to the period's start";
}

// Stepping away from a new return with a complete line asks first: No keeps
// the number and the lines, Yes steps on without another question. The tax
// columns are as wide as given (their headings showing whole).
TEST_F(PurchaseReturnWindowTest, SteppingAwayFromEnteredLinesAsksFirst) {
    EXPECT_GE(grid()->ColWidth(TaxPer), 615);
    EXPECT_GE(grid()->ColWidth(AstPer), 540);
    EXPECT_GE(grid()->ColWidth(VatPer), 540);
    EXPECT_LT(grid()->ColWidth(TaxPer), 1080);
    pickParty("S1");
    openCodeCell(1);
    for (const char* c : {"P1", "B1", "", "2", "1"}) type(QString::fromLatin1(c));
    const QString number = child<NumericText>("TxtVNo")->Text();
    QToolButton* up = child<QToolButton>("udVoucherUp");
    messages.clear();
    answers = {MsgBox::No};
    QTest::mouseClick(up, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{"This will lose the current entries?"});
    EXPECT_EQ(child<NumericText>("TxtVNo")->Text(), number);
    EXPECT_EQ(cell(1, Batch), "B1");
    messages.clear();
    answers = {MsgBox::Yes};
    QTest::mouseClick(up, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{"This will lose the current entries?"});
    EXPECT_EQ(cell(1, Batch), "") << "no return 2: a new one under the next free number";
    EXPECT_EQ(child<NumericText>("TxtVNo")->Text(), number);
}

// Enter in the number box: a saved return shows read-only with the focus on
// Edit, or on Clear with Edit and Cancel Bill off while its date is locked; a
// number no return has gives a new return under the next number, the focus on
// the date (on Clear while today is locked).
TEST_F(PurchaseReturnWindowTest, EnterInTheNumberBoxGivesTheFocusAsTheNumberFound) {
    enterReturn();
    answers = {MsgBox::Yes};
    click("CmdSave");
    ASSERT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PR' AND VNo = 1").toInt(), 1);
    Restore<bool, quint8, QString> lock{gBlnEditLock, gEditLockType, gBlockDate};
    gEditLockType = 0;
    gBlockDate = QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd/MMM/yyyy"));
    const struct {
        const char* typed;
        bool locked;
        const char* shown;  // the number box after Enter
        const char* focus;
        bool edit;  // Edit and Cancel Bill enabled
    } cases[] = {
        {"1", false, "1", "cmdedit", true},
        {"1", true, "1", "CmdClear", false},
        {"9", false, "2", "dtpDate", false},
        {"9", true, "2", "CmdClear", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << (c.locked ? " locked" : ""));
        gBlnEditLock = c.locked;
        click("CmdClear");
        typeNumber(c.typed);
        EXPECT_EQ(child<NumericText>("TxtVNo")->Text(), QString::fromLatin1(c.shown));
        QWidget* f = QApplication::focusWidget();
        QWidget* expected = child<QWidget>(c.focus);
        EXPECT_TRUE(f == expected || (f && expected->isAncestorOf(f))) << (f ? f->objectName().toStdString() : "none");
        EXPECT_EQ(child<QPushButton>("cmdedit")->isEnabled(), c.edit);
        EXPECT_EQ(child<QPushButton>("cmdBillCancel")->isEnabled(), c.edit);
    }
}

// A saved return edited, then another asked for by the up-down beside the
// number (checkRecallAnswers). A shown return's number box takes no typing.
TEST_F(PurchaseReturnWindowTest, AnEditIsSavedUnderItsOwnNumber) {
    RecallAnswerWindow win;
    win.name = "frmPurchaseReturn";
    win.open = [this]() -> QWidget* {
        open();
        return w.get();
    };
    // The window deletes itself once closed.
    win.dispose = [this](QWidget* closed) {
        if (closed) w.reset();
        else (void)w.release();
    };
    // Returns 1 to 3 to Ravi Pharma of n + 1 packs of B1, from the stock bought.
    win.reset = [this, &win] {
        for (const char* t : {"transactionmaster", "transactiondetail", "generalledger"})
            gConn.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        gConn.execute("UPDATE inventory SET PR = 0");
        BooksCheck::standRunningStock(gConn);
        gConn.execute("UPDATE accountledger SET Balance = 0");
        gConn.execute("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = 'PR'");
        restartRunningCodes(gConn);
        win.open();
        for (int n = 1; n <= 3; ++n) {
            pickParty("S1");
            openCodeCell(1);
            for (const QString& c : {QStringLiteral("P1"), QStringLiteral("B1"), QString(), QString::number(n + 1),
                                     QString()})
                type(c);
            click("CmdSave");
        }
        w.reset();
        ASSERT_EQ(gConn.scalar("SELECT GROUP_CONCAT(VNo ORDER BY VNo) FROM transactionmaster").toString(), "1,2,3");
    };
    win.recall = [this](QWidget*, int n) {
        click("CmdClear");
        typeNumber(QByteArray::number(n).constData());
    };
    win.edit = [this](QWidget*) {
        click("cmdedit");
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(Qty);
        pump();
        type(QStringLiteral("9"));
    };
    win.save = [this](QWidget*) { click("CmdSave"); };
    win.step = [this](QWidget*, int delta) {
        QTest::mouseClick(child<QToolButton>(delta > 0 ? "udVoucherUp" : "udVoucherDown"), Qt::LeftButton);
        pump();
    };
    win.number = [this](QWidget*) { return child<NumericText>("TxtVNo")->Text(); };
    win.shown = [this](QWidget*) {
        return cell(1, Qty) + QLatin1Char('|') + cell(1, Amount) + QLatin1Char('|') +
               child<QLabel>("lblGrandTotAmt")->text();
    };
    win.books = [] { return storedBooks(gConn); };
    checkRecallAnswers(win);
}

// The batch and expiry editors by keys, over a line of batch B1 (on file)
// whose cf 5 and rate were typed and which is 10% off, and a line of batch NB
// (new) with the figures typed for it: a batch on file brings all its figures
// (its cf over a typed one) and the cursor goes on to Disc.% (Qty with
// gBlnSkipDiscPerR); another code empties the figures of the batch the row
// held but the discount; the same new code keeps what was typed for it; an
// emptied batch empties the expiry, cf, rate and discount; Enter on the expiry
// looks the batch up too.
TEST_F(PurchaseReturnWindowTest, TheBatchAndExpiryEditorsLookTheBatchUp) {
    struct Case {
        const char* what;
        int row, col;
        const char* text;  // typed over the editor's text; nullptr leaves it
        int key;
        bool skipDisc;
        int toCol;
        std::vector<std::pair<int, const char*>> cells;
    };
    const int E = Qt::Key_Return, R = Qt::Key_Right;
    const std::pair<int, const char*> b1[] = {{Expiry, "Dec/2030"}, {Packing, "10's"}, {Cf, "10"},
                                              {PurRate, "100.00"},  {SalesRate, "120.00"}, {Mrp, "150.00"},
                                              {TaxPer, "4.00"},     {AstPer, "10.00"},  {VatPer, "12.50"},
                                              {DiscPer, "10"}};
    const std::vector<std::pair<int, const char*>> stored(std::begin(b1), std::end(b1));
    const Case cases[] = {
        {"a stored batch again", 1, Batch, "B1", E, false, DiscPer, stored},
        {"a stored batch, the discount skipped", 1, Batch, "B1", E, true, Qty, stored},
        {"a stored batch, Right at the end", 1, Batch, nullptr, R, false, DiscPer, stored},
        {"another code over a stored batch",
         1,
         Batch,
         "ZZ",
         E,
         false,
         Expiry,
         {{Expiry, ""}, {Packing, ""}, {Cf, ""}, {PurRate, ""}, {SalesRate, ""}, {Mrp, ""}, {TaxPer, ""},
          {AstPer, ""}, {VatPer, ""}, {DiscPer, "10"}}},
        {"the batch emptied",
         1,
         Batch,
         "",
         E,
         false,
         Expiry,
         {{Expiry, ""}, {Cf, ""}, {PurRate, ""}, {DiscPer, ""}, {Packing, "10's"}, {SalesRate, "120.00"},
          {TaxPer, "4.00"}}},
        {"the same new batch", 2, Batch, "NB", E, false, Expiry,
         {{Expiry, "Dec/2027"}, {Packing, "Strip"}, {Cf, "1"}, {PurRate, "50.00"}, {TaxPer, "5"}}},
        {"the expiry of a stored batch", 1, Expiry, nullptr, E, false, DiscPer, stored},
        {"the expiry of a new batch", 2, Expiry, nullptr, E, false, Packing,
         {{Expiry, "Dec/2027"}, {PurRate, "50.00"}}},
    };
    Restore<decltype(gBlnSkipDiscPerR)> keepSkip(gBlnSkipDiscPerR);
    const QStringList lines[] = {
        {"", "1", "P1", "Product P1", "B1", "Dec/2030", "10's", "5", "50.00", "10", "120.00", "150.00", "4", "10",
         "12.5", "2", ""},
        {"", "2", "P1", "Product P1", "NB", "Dec/2027", "Strip", "1", "50.00", "", "60.00", "70.00", "5", "", "4", "1",
         ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        gBlnSkipDiscPerR = c.skipDisc;
        messages.clear();
        putLines(lines);
        QWidget* f = enterCell(c.row, c.col, c.text);
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, Qt::Key_End);
        key(c.key);
        EXPECT_EQ(grid()->Col(), c.toCol);
        for (const auto& [col, text] : c.cells) EXPECT_EQ(cell(c.row, col), text) << "column " << col;
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    }
}

// The cells that open no editor: the percents of a batch on file (a new
// batch's open), and every cell but the quantities of a return against an
// invoice, where the cursor stays. The batch list takes no apostrophe, and at
// 25 characters only Backspace and the full stop.
TEST_F(PurchaseReturnWindowTest, SomeCellsOpenNoEditor) {
    FlexGrid* g = grid();
    const QStringList lines[] = {
        {"", "1", "P1", "Product P1", "B1", "Dec/2030", "10's", "10", "100.00", "", "120.00", "150.00", "4.00", "10.00",
         "12.50", "2", ""},
        {"", "2", "P1", "Product P1", "NB", "Dec/2027", "Strip", "1", "50.00", "", "60.00", "70.00", "", "", "", "1",
         ""}};
    putLines(lines);
    g->setFocus();
    for (int col : {TaxPer, AstPer, VatPer}) {
        SCOPED_TRACE(col);
        g->setRow(1);
        g->setCol(col);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), g) << "no editor over a stored batch's percent";
        EXPECT_EQ(g->Col(), col);
        g->setRow(2);
        g->setCol(col);
        pump();
        EXPECT_NE(QApplication::focusWidget(), g) << "a new batch's percent is typed";
    }
    g->setRow(2);
    g->setCol(TaxPer);
    pump();
    type(QStringLiteral("7"));
    EXPECT_EQ(cell(2, TaxPer), "7.00");

    // The batch list's typing.
    g->setRow(2);
    g->setCol(Batch);
    pump();
    BCombo* batch = child<BCombo>("bcBatch");
    ASSERT_TRUE(batch->hasFocus());
    QTest::keyClick(batch->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(batch->lineEdit(), QStringLiteral("AB'C"));
    EXPECT_EQ(batch->Text(), "ABC");
    batch->setText(QString(25, QLatin1Char('X')));
    batch->lineEdit()->end(false);
    QTest::keyClicks(batch->lineEdit(), QStringLiteral("Y"));
    EXPECT_EQ(batch->Text().size(), 25);
    QTest::keyClicks(batch->lineEdit(), QStringLiteral("."));
    EXPECT_EQ(batch->Text().size(), 26);

    // Against an invoice only the quantities open.
    open();
    g = grid();
    putLines(lines);
    child<NumericText>("txtRefNo")->setText(QStringLiteral("7"));
    g->setFocus();
    for (int col : {Code, Batch, PurRate, TaxPer}) {
        SCOPED_TRACE(col);
        g->setRow(1);
        g->setCol(col);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), g);
        EXPECT_EQ(g->Col(), col) << "the cursor stays";
    }
    g->setCol(Qty);
    pump();
    EXPECT_TRUE(child<SuperTextbox>("TxtQty")->isVisible());
}

// The add/less kind list: Left goes back to SlNo; an account that is the
// party's own ledger is emptied as its cell is left, and the row stays marked.
TEST_F(PurchaseReturnWindowTest, TheAdjustmentKindAndAccount) {
    pickParty("S1");
    child<QTabWidget>("stPurchase")->setCurrentIndex(1);
    FlexGrid* adjust = child<FlexGrid>("flxadjust");
    adjust->setFocus();
    adjust->setRow(1);
    adjust->setCol(AdjSlNo);
    adjust->setCol(AddLess);
    pump();
    ASSERT_TRUE(child<QComboBox>("cboaddless")->hasFocus());
    key(Qt::Key_Left);
    EXPECT_EQ(adjust->Col(), AdjSlNo);
    adjust->setCol(AddLess);
    pump();
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(adjust->Col(), AdjSlNo);
    adjust->setCol(AddLess);
    pump();
    gPick = {QStringLiteral("S1"), QStringLiteral("Ravi Pharma")};
    adjust->setCol(Account);
    pump();
    EXPECT_EQ(adjust->Col(), AdjAmount);
    EXPECT_EQ(adjust->TextMatrix(1, Account), "");
    EXPECT_EQ(adjust->TextMatrix(1, AdjMark), "x");
}

// A code no product has, typed over a known one, empties the row's code and
// name: the batch list then offers no batch of the product the row held, and
// nothing of it is saved.
TEST_F(PurchaseReturnWindowTest, AnUnknownCodeOverAKnownOneEmptiesTheCodeAndName) {
    pickParty("S1");
    openCodeCell(1);
    type(QStringLiteral("P1"));
    ASSERT_EQ(cell(1, Code), "P1");
    ASSERT_TRUE(child<BCombo>("bcBatch")->hasFocus());
    openCodeCell(1);
    type(QStringLiteral("ZZ9"));
    EXPECT_EQ(cell(1, Code), "");
    EXPECT_EQ(cell(1, Product), "");
    BCombo* batches = child<BCombo>("bcBatch");
    EXPECT_EQ(batches->ListTextIndex(QStringLiteral("B1")), -1) << "no batch of P1 offered";
    for (const char* c : {"B1", "", "2"}) type(QString::fromLatin1(c));
    answers = {MsgBox::Yes, MsgBox::Yes};
    click("CmdSave");
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactiondetail").toInt(), 0) << messages.join(" | ").toStdString();
    EXPECT_EQ(sum("SELECT stock FROM productbatch WHERE batchcode = 'B1'"), m("100"));
}

// A return saved with free goods (2 packs + 1 free of B1: 30 units back, 70
// left) keeps them once the company's purchase free-goods switch is off: the
// recalled return takes its free-goods flag from its first line, and saved
// again unchanged it stores and moves its free goods as before.
TEST_F(PurchaseReturnWindowTest, ARecalledReturnKeepsItsFreeGoods) {
    pickParty("S1");
    openCodeCell(1);
    for (const char* c : {"P1", "B1", "", "2", "1"}) type(QString::fromLatin1(c));
    answers = {MsgBox::Yes};
    click("CmdSave");
    ASSERT_EQ(sum("SELECT FreeQty FROM transactiondetail"), m("10")) << messages.join(" | ").toStdString();
    ASSERT_EQ(sum("SELECT stock FROM productbatch WHERE batchcode = 'B1'"), m("70"));

    gPurFree = false;
    open();
    typeNumber("1");
    EXPECT_EQ(cell(1, Free), "1");
    click("cmdedit");
    answers = {MsgBox::Yes};
    messages.clear();
    click("CmdSave");
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PR'").toInt(), 1)
        << messages.join(" | ").toStdString();
    EXPECT_EQ(sum("SELECT FreeQty FROM transactiondetail"), m("10"));
    EXPECT_EQ(sum("SELECT stock FROM productbatch WHERE batchcode = 'B1'"), m("70"));
    EXPECT_EQ(sum("SELECT SUM(PR) FROM inventory WHERE BatchCode = 'B1'"), m("30"));
}

// A depot box the user empties books the return into the company's default
// depot, not into the depot picked before.
TEST_F(PurchaseReturnWindowTest, AnEmptiedDepotIsTheDefaultDepot) {
    Restore<decltype(gDefaultDepot)> keepDepot(gDefaultDepot);
    gBlnDepot = true;
    gDefaultDepot = 1;
    gConn.execute("DELETE FROM depot WHERE DCode = 2");
    gConn.execute("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Annex', 'DP2')");
    open();
    BCombo* depot = child<BCombo>("bcDepot");
    const int annex = depot->ListTextIndex(QStringLiteral("Annex"));
    ASSERT_GE(annex, 0);
    depot->setFocus();
    depot->setListIndex(annex);
    QTest::keyClick(depot->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(depot->lineEdit(), Qt::Key_Backspace);
    pump();
    ASSERT_EQ(depot->Text(), "");
    pickParty("S1");
    openCodeCell(1);
    for (const char* c : {"P1", "B1", "", "2", "0"}) type(QString::fromLatin1(c));
    answers = {MsgBox::Yes};
    click("CmdSave");
    EXPECT_EQ(gConn.scalar("SELECT dcode FROM transactionmaster WHERE TransType = 'PR'").toInt(), 1)
        << messages.join(" | ").toStdString();
    EXPECT_EQ(gConn.scalar("SELECT GROUP_CONCAT(DISTINCT dcode) FROM inventory WHERE PR <> 0").toString(), "1");
    gConn.execute("DELETE FROM depot WHERE DCode = 2");
}

// A row marked "x" (no quantity) counts in no total, though it shows an
// amount: with VAT on the MRP, 1 free pack of B1 and no quantity shows
// 23.15 (VAT 18.75, tax 4, AST 0.40) and the total stays 0.00, as the save
// stores no such row and posts only what the lines it stores add up to.
TEST_F(PurchaseReturnWindowTest, AMarkedRowCountsInNoTotal) {
    gBlnVatOnMrp = true;
    open();
    pickParty("S1");
    openCodeCell(1);
    for (const char* c : {"P1", "B1", "", "0", "1"}) type(QString::fromLatin1(c));
    EXPECT_EQ(cell(1, Mark), "x");
    EXPECT_EQ(cell(1, Amount), "23.15");
    EXPECT_EQ(child<QLabel>("lblNetAmt")->text(), "0.00");
    EXPECT_EQ(child<QLabel>("lblGrandTotAmt")->text(), "0.00");
}

// The product grid's widths kept per user: a stored width that is not whole
// comes up at the nearest twip; closing stores the kept columns, the tax and
// free ones only under their settings; Ctrl+Alt+R stores 0 for each, says so,
// and the closing after it stores nothing.
TEST_F(PurchaseReturnWindowTest, TheProductGridKeepsItsWidthsPerUser) {
    const QString section = QStringLiteral("Purchase Return\\ColWidths");
    DeleteSetting(section);
    SaveSetting(section, "Code", "1234.6");
    SaveSetting(section, "PName", "2400.5");
    SaveSetting(section, "Tax", "900");
    gTaxApplicable = false;
    gPurFree = false;
    open();
    EXPECT_EQ(grid()->ColWidth(Code), 1235);
    EXPECT_EQ(grid()->ColWidth(Product), 2400);
    EXPECT_EQ(grid()->ColWidth(TaxPer), 0) << "the tax columns are off";
    grid()->setColWidth(Qty, 1111);
    w.release()->close();  // the window deletes itself on closing
    pump();
    EXPECT_EQ(GetSetting(section, "Code"), "1235");
    EXPECT_EQ(GetSetting(section, "Quantity"), "1111");
    EXPECT_EQ(GetSetting(section, "Tax"), "900") << "not written with taxes off";
    EXPECT_EQ(GetSetting(section, "Free"), QString()) << "not written with free goods off";

    gTaxApplicable = true;
    open();
    messages.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    pump();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front(), "Restored column width will be applied to \r\nthe grid when you reopen the form.");
    EXPECT_EQ(grid()->ColWidth(Code), 1235) << "the grid on screen keeps its widths";
    w.release()->close();  // the window deletes itself on closing
    pump();
    for (const char* k : {"Code", "PName", "Tax", "AST", "VAT", "Quantity", "NetAmt"})
        EXPECT_EQ(GetSetting(section, k), "0") << k;
    DeleteSetting(section);
}

// A new batch typed on two lines of one return is made by the first: the second
// line's packing, factor and rates change nothing of it.
TEST_F(PurchaseReturnWindowTest, ANewBatchOnTwoLinesTakesTheFirstLinesFigures) {
    pickParty("S1");
    const QStringList lines[] = {
        {"", "1", "P1", "Product P1", "NB", "Dec/2027", "Strip", "1", "50.25", "", "60.00", "70.00", "5", "", "4", "1",
         ""},
        {"", "2", "P1", "Product P1", "NB", "Dec/2027", "Box", "10", "80.75", "", "90.00", "99.00", "5", "", "4", "1",
         ""}};
    putLines(lines);
    answers = {MsgBox::Yes, MsgBox::Yes, MsgBox::Yes};
    click("CmdSave");
    ASSERT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PR'").toInt(), 1)
        << messages.join(" | ").toStdString();
    EXPECT_EQ(gConn.scalar("SELECT CONCAT_WS('|', Packing, cf, purrate + 0, salesrate + 0, MRP + 0) FROM productbatch "
                           "WHERE pcode = 'P1' AND batchcode = 'NB'")
                  .toString(),
              "Strip|1|50.2500|60.0000|70.0000");
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM productbatch WHERE batchcode = 'NB'").toInt(), 1);
}

// A Disc.% past 100 would take more off the line than it is worth, one below
// 0 would be stored beside a discount of nothing: refused at its cell by Enter
// or an arrow (the focus and the figure kept in the box) and when another cell
// is taken (left out, as every refused figure there); 100 itself stands.
TEST_F(PurchaseReturnWindowTest, ADiscountPercentOutsideItsBoundsIsRefusedAtItsCell) {
    pickParty("S1");
    openCodeCell(1);
    for (const char* c : {"P1", "NB", "Dec/2027", "Strip", "1", "47.37"}) type(QString::fromLatin1(c));
    const struct {
        const char* what;
        const char* typed;
        std::function<void()> leave;
        bool refused;
        bool staysInTheBox = true;
    } cases[] = {
        {"Enter", "100.01", [] { key(Qt::Key_Return); }, true},
        {"Right", "250", [] { key(Qt::Key_Right); }, true},
        {"another cell", "100.01", [this] { grid()->setCol(Qty); pump(); }, true, false},
        {"a hundred", "100", [] { key(Qt::Key_Return); }, false},
        {"below nothing", "-5", [] { key(Qt::Key_Return); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* box = enterCell(1, DiscPer, c.typed);
        ASSERT_EQ(box, child<NumericText>("txtBonus")->findChild<QLineEdit*>());
        const QString amount = cell(1, Amount), before = cell(1, DiscPer);
        messages.clear();
        c.leave();
        if (c.refused) {
            const Money typed = Money::fromText(QString::fromLatin1(c.typed));
            EXPECT_EQ(messages, QStringList{QStringLiteral("Disc.% %1 is %2 per cent.")
                                                .arg(typed.toString(2), typed.isNegative() ? QStringLiteral("below 0")
                                                                                           : QStringLiteral("more than 100"))});
            if (c.staysInTheBox) {
                EXPECT_EQ(QApplication::focusWidget(), box);
                EXPECT_EQ(child<NumericText>("txtBonus")->Text(), QString::fromLatin1(c.typed));
                // Mended, or the box would keep the focus from the next case's entry too.
                child<NumericText>("txtBonus")->setText(QString());
            }
            EXPECT_EQ(cell(1, DiscPer), before) << "never written";
            EXPECT_EQ(cell(1, Amount), amount) << "the line keeps its amount";
        } else {
            EXPECT_EQ(messages, QStringList());
            EXPECT_EQ(cell(1, DiscPer), QStringLiteral("100"));
        }
    }
}

// A Disc.% outside 0 to 100 that comes in by Ctrl+Alt+V (another desk's copy,
// an older window's) is shown as copied, but Save refuses it naming the row,
// and nothing is stored; a percent within them saves. The line's own batch
// brings its rate (100), so 150 would take 300 off a line worth 200, 100.5 a
// line's worth and a rupee, and -10 would be stored beside a discount of 0.
TEST_F(PurchaseReturnWindowTest, APastedDiscountPercentOutsideItsBoundsIsRefusedBySave) {
    const struct {
        const char* copied;
        const char* shown;
        const char* refusal;  // empty: saved
    } cases[] = {
        {"150", "150.00", "Disc.% 150.00 is more than 100 per cent (row 1).\nNothing is saved."},
        {"100.5", "100.50", "Disc.% 100.50 is more than 100 per cent (row 1).\nNothing is saved."},
        {"-10", "-10.00", "Disc.% -10.00 is below 0 per cent (row 1).\nNothing is saved."},
        {"7.5", "7.50", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copied);
        gConn.execute("DELETE FROM bufferdetails");
        gConn.execute("INSERT INTO bufferdetails (SlNo, PCode, pname, Qty, FreeQty, BatchCode, Rate, Discper, Packing, "
                      "tax, ast, vat) VALUES (1, 'P1', 'Product P1', 2, 0, 'B1', 100, ?, '10''s', 4, 10, 12.5), "
                      "(2, 'P1', 'Product P1', 5, 0, 'B1', 100, 0, '10''s', 4, 10, 12.5)",
                      {QString::fromLatin1(c.copied)});
        answers = {MsgBox::Yes};
        key(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
        ASSERT_EQ(cell(2, Code), "P1");
        EXPECT_EQ(cell(1, DiscPer), QString::fromLatin1(c.shown)) << "pasted as copied";
        pickParty("S1");
        messages.clear();
        answers = {MsgBox::Yes, MsgBox::Yes};
        click("CmdSave");
        const int stored = gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PR'").toInt();
        if (*c.refusal) {
            EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.refusal)});
            EXPECT_EQ(stored, 0);
            EXPECT_EQ(cell(1, DiscPer), QString::fromLatin1(c.shown)) << "the return stays as it was";
            answers = {MsgBox::No};  // the entries not saved are let go
            click("CmdClear");
        } else {
            EXPECT_EQ(stored, 1) << messages.join(" | ").toStdString();
            EXPECT_EQ(gConn.scalar("SELECT GROUP_CONCAT(Discper ORDER BY SlNo) FROM transactiondetail").toString(),
                      "7.500,0.000");
        }
    }
}
