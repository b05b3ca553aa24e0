#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/stock/StockFixtures.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "purchase/PurchaseReturnRows.h"
#include "purchase/PurchaseStore.h"
#include "purchase/PurchaseWindows.h"
#include "purchase/frmPurchaseReturn.h"
#include "support/BooksCheck.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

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
        return name == QLatin1String("Freight") ? QVariant(QStringLiteral("FR")) : QVariant();
    }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int, int, int) override {}
    QString AccBalance(const QString&) override { return {}; }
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
        gConn.execute("DELETE FROM accountledger WHERE LedCode IN ('PRA', 'S1', 'FR')");
        gConn.execute("INSERT INTO accountledger (LedCode, LedName, HeadCode) VALUES ('PRA', 'Purchase Returns', 30), "
                      "('S1', 'Ravi Pharma', 24), ('FR', 'Freight', 30)");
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
    // The return of the test: a batch on file (2 packs, 1 free), a new batch, 5 off the bill, Freight added 10.
    void enterReturn() {
        answers.clear();
        pickParty("S1");
        openCodeCell(1);
        for (const char* c : {"P1", "B1", "2", "1"}) type(QString::fromLatin1(c));
        ASSERT_EQ(grid()->Row(), 2) << "a new row after the free quantity";
        // New batch NB: expiry, packing, cf, rate, disc %, sales rate, MRP, the three percents, qty, free.
        for (const char* c : {"P1", "NB", "Dec/2027", "Strip", "1", "50", "", "60", "70", "", "", "", "1", ""})
            type(QString::fromLatin1(c));
        child<NumericText>("txtDis")->setFocus();
        type(QStringLiteral("5"));
        child<QTabWidget>("stPurchase")->setCurrentIndex(1);
        FlexGrid* adjust = child<FlexGrid>("flxadjust");
        adjust->setFocus();
        adjust->setRow(1);
        adjust->setCol(AdjSlNo);
        adjust->setCol(AddLess);
        pump();
        ASSERT_TRUE(child<QComboBox>("cboaddless")->isVisible());
        child<QComboBox>("cboaddless")->setCurrentIndex(0);
        gPick = {QStringLiteral("FR"), QStringLiteral("Freight")};
        adjust->setCol(Account);
        pump();
        ASSERT_EQ(adjust->Col(), AdjAmount);
        type(QStringLiteral("10"));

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

    // Recalled: the lines as saved, free goods in packs again; Edit, one more pack, saved again.
    typeNumber("1");
    EXPECT_EQ(cell(1, Qty), "2");
    EXPECT_EQ(cell(1, Free), "1");
    EXPECT_EQ(cell(1, TaxPer), "4.00");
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

// Started from a purchase invoice: its lines come in, only their quantities
// open; the return copied and pasted into a new one; the print reaches its
// stand-in in the print's shape under "PR".
TEST_F(PurchaseReturnWindowTest, StartsFromAnInvoiceCopiesPastesAndPrints) {
    PurchaseDocument inv;
    inv.type = QStringLiteral("PI");
    inv.number = 7;
    inv.date = QDate::currentDate();
    inv.depot = 1;
    inv.partyCode = QStringLiteral("S1");
    inv.partyName = QStringLiteral("Ravi Pharma");
    PurchaseDocLine l;
    l.productCode = QStringLiteral("P1");
    l.batchCode = QStringLiteral("B1");
    l.qty = Quantity(3);
    l.cf = Quantity(10);
    l.purRate = m("100");
    l.salesRate = m("120");
    l.mrp = m("150");
    l.packing = QStringLiteral("10's");
    l.amount = m("300");
    inv.lines << l;
    inv.total = inv.net = inv.grand = m("300");
    PurchaseSaveSettings s = PurchaseSaveSettings::current();
    s.details.taxName[0] = s.details.taxName[1] = s.details.taxName[2] = QString();
    s.details.vatEnabled = false;
    ASSERT_TRUE(PurchaseStore(gConn, s).save(inv, true, QStringLiteral("t")).ok());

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
    EXPECT_EQ(cell(1, Qty), "1.00");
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
