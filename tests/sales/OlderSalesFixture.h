#pragma once

// One company and one way of typing for the tests of the three older sales
// windows (frmSalesInvoice, frmSalesEstimation, frmSalesReturn): the windows
// are reached by their registered names and driven through their named
// controls, real keys and mouse clicks only.

#include "support/BooksCheck.h"
#include "support/NotedBoxes.h"
#include "support/ProductLists.h"
#include "support/Restore.h"
#include "support/SettledWindows.h"
#include "support/TestDatabase.h"
#include "support/VoucherWindowTest.h"

#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "sales/DeliveryNoteStore.h"
#include "sales/SalesDocument.h"
#include "sales/SalesSave.h"
#include "sales/SalesWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace oldersales {

// The product grid's columns, as all three windows lay them out.
enum Col { kMark = 0, kSlNo, kCode, kName, kMfr, kBatch, kExpiry, kPacking, kQty, kFree, kMulti, kRate, kDiscPer,
           kDiscAmt, kTax, kAst, kVat, kAmount, kCf };
// The add/less grid's columns.
enum AdjCol { aMark = 0, aSlNo, aKind, aAccount, aAmount };

// Answers every message box with `answer`, noting its text. The question
// about the rows left out of the save (the empty row after the last line) is
// answered Yes and not noted, unless `noteRowsLeftOut` asks to note it and
// answer it as every other.
struct Boxes : NotedBoxes {
    explicit Boxes(bool noteRowsLeftOut = false)
        : NotedBoxes(noteRowsLeftOut ? Pick() : Pick(rowsLeftOutQuestion), false) {}
    static bool rowsLeftOutQuestion(const QString& text) { return text.contains(QLatin1String("can't be saved")); }
};

using ProductNames = NotedProductList;

// The ledger look-up list: it chooses the ledger named in `pick` (by its
// name in AccountLedger), or is dismissed while `pick` is empty; the codes it
// is told to update noted.
class PickedLedgers : public AccountLookup {
public:
    explicit PickedLedgers(Connection& c) : conn_(c) {}
    static inline QString pick;
    static inline int shown = 0;
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override { ++shown; }
    void showBalance() override {}
    void Hide() override {}
    void AddItem(const QString&, const QString&) override {}
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString& code, const QString&) override { updated << code; }
    QVariant GetSelectedCode() override {
        return pick.isEmpty() ? QVariant() : conn_.scalar(QStringLiteral("SELECT LedCode FROM AccountLedger WHERE LedName = ?"), {pick});
    }
    QVariant GetSelectedName() override { return pick.isEmpty() ? QVariant() : QVariant(pick); }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int, int, int) override {}
    QString AccBalance(const QString&) override { return {}; }
    QStringList updated;

private:
    Connection& conn_;
};

}  // namespace oldersales

// A company with P1 "Paracetamol" (batch B1, packs of 10 at 400, MRP 450, tax
// 4%, VAT 5%) and P2 "Zinc Syrup" (batch Z1, singles at 100), 500 units each
// as opening movements; the debtor "D1" (Ravi Stores), the cash ledger "CS1"
// (Counter Cash), the bank "BK1" (City Bank) and "FR" (Freight); the sales
// return account "SR" of the settings. The login holds every right. A suite
// standing other ledgers and goods gives its own standCompanyData.
class OlderSalesTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        for (const char* t : {"TransactionMaster", "TransactionDetail", "Inventory", "GeneralLedger", "Payments",
                              "PDCheques", "PDChequeDetail", "ProductBatch", "Product", "bufferheader",
                              "bufferdetails", "bufferledger"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        standCompanyData();
        // The batches' opening units and running stock what their opening
        // movements make, whatever goods a suite stands.
        BooksCheck::standRunningStock(conn());
        exec("UPDATE AccountLedger SET Balance = 0");
        exec("DELETE FROM ParamList WHERE ParamName IN ('SalesReturn', 'DG')");
        exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('SalesReturn', 4, 'SR')");
        exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('SI', 3, '0'), ('SR', 3, '0'), "
             "('PS', 3, '0'), ('DN', 3, '0'), ('CR', 3, '0'), ('BR', 3, '0') ON DUPLICATE KEY UPDATE ParamValue = '0'");
        standVoucherWindowSettings(conn());
        gBlnMultiSaleRate = false;
        gBlnDepot = true;
        gNStock = 0;
        gExceedBudget = 0;
        gSalesFree = true;
        gBlnSkipFree = false;
        gRateEdit = false;
        gBlnSkipDiscPer = false;
        gBlnSkipDiscAmt = false;
        gTaxApplicable = true;
        gBlnVatOnMrp = false;
        gRoundOff = false;
        gBlnInsurance = false;
        gBlnHideNoStock = false;
        gBlnRaiseDm4Sr = false;
        gDecimalPlaces = 2;  // not the three the stock windows' tests take
        registerSalesWindows();
        oldersales::PickedLedgers::pick.clear();
        registerLookupLists([] { return new oldersales::ProductNames(conn()); },
                            [] { return new oldersales::PickedLedgers(conn()); });
        RightsHook::menuRight = [](int) { return true; };
        RightsHook::buttonRight = [](int, QChar) { return true; };
    }
    void TearDown() override {
        delete w;
        registerLookupLists({}, {});
        settleWindows();
        ProgramCompanyDbTest::TearDown();
    }
    // The ledgers and goods of the class comment, on the emptied tables.
    virtual void standCompanyData() {
        exec("DELETE FROM AccountLedger WHERE LedCode IN ('D1', 'CS1', 'BK1', 'FR')");
        exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, FLAG) VALUES ('D1', 'Ravi Stores', 9, 0, 0), "
             "('CS1', 'Counter Cash', 11, 0, 0), ('BK1', 'City Bank', 10, 0, 1), ('FR', 'Freight', 40, 0, 0)");
        exec("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('P1', 'Paracetamol', 'G1', 500), "
             "('P2', 'Zinc Syrup', 'G1', 500)");
        exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, displayrate, MRP, PTR, cf, Packing, "
             "Stock, status, tax, ast, vat) VALUES "
             "('P1', 'B1', '2099-06-30', 400, 380, 450, 350, 10, '10''s', 500, 1, 4, 0, 5), "
             "('P2', 'Z1', '2099-03-31', 100, 95, 120, 90, 1, NULL, 500, 1, 0, 0, 0)");
        exec("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES ('2020-04-01', 'P1', 'B1', 1, 500), "
             "('2020-04-01', 'P2', 'Z1', 1, 500)");
    }
    static void exec(const QString& sql) { conn().execute(sql); }
    static void exec(const char* sql) { conn().execute(QString::fromLatin1(sql)); }
    static QString text(const QString& sql, const QVariantList& params = {}) {
        return conn().scalar(sql, params).toString();
    }
    static QString text(const char* sql) { return text(QString::fromLatin1(sql)); }

    // The window by its registered name, shown, printing on save off; acting
    // under a menu every login holds, or (`anyLogin` false) under the one it
    // takes itself.
    void open(const char* name, bool anyLogin = true) {
        delete w;
        w = WindowRegistry::window(QString::fromLatin1(name));
        ASSERT_TRUE(w) << name;
        if (anyLogin) RightsHook::actUnder(w, 500);
        w->show();
        QApplication::setActiveWindow(w);
        if (auto* print = child<QCheckBox>("chkPrint")) print->setChecked(false);
    }
    template <typename T = QWidget>
    T* child(const char* name) const {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    FlexGrid* grid(const char* name = "flxProduct") const { return child<FlexGrid>(name); }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    QString cell(int r, int c) const { return grid()->TextMatrix(r, c); }
    // Cells of row `r`, joined by "|".
    QString row(int r, std::initializer_list<int> cols, const char* g = "flxProduct") const {
        QStringList cells;
        for (int c : cols) cells << grid(g)->TextMatrix(r, c);
        return cells.join(QLatin1Char('|'));
    }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // The row of the window's header grid that holds `widget` (-1: not in it).
    int headerRow(QWidget* widget) const {
        auto* head = w->findChild<QGridLayout*>(QStringLiteral("header"));
        int r = -1, col = -1, rows = 0, cols = 0;
        if (head) head->getItemPosition(head->indexOf(widget), &r, &col, &rows, &cols);
        return r;
    }
    // Opens the unit list of line 1 (column `packing`, the list `units`), types
    // `typed` over its text and leaves it with Enter.
    void typeUnit(int packing, const char* units, const char* typed) {
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(packing);
        auto* list = child<BCombo>(units);
        ASSERT_TRUE(list->isVisible());
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), QString::fromLatin1(typed));
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    }
    // The document's only line: `units` single units of Zinc Syrup (P2, batch
    // Z1) at 100.00; its totals are the line's amount.
    static void zincSyrupOnly(SalesDocument& d, int units) {
        SalesDocument::Line l;
        l.productCode = QStringLiteral("P2");
        l.batchCode = QStringLiteral("Z1");
        l.packing = QStringLiteral("Single");
        l.qty = Quantity::fromUnits(units);
        l.rate = Money::fromUnits(100);
        l.amount = Money::fromUnits(100 * units);
        d.lines = {l};
        d.grossTotal = d.netTotal = d.grandTotal = l.amount;
    }
    // Print hands the window over: `printed` notes the window's name and the
    // count of documents stored at that moment, until the guard returned goes.
    [[nodiscard]] static OnExit notePrints(QStringList& printed) {
        const auto before = PrintHook::installed;
        PrintHook::installed = [&printed](QWidget* form, QWidget*, const QString&) {
            printed << form->objectName() + QLatin1Char(' ') +
                           text(QStringLiteral("SELECT COUNT(*) FROM TransactionMaster"));
        };
        return OnExit([before] { PrintHook::installed = before; });
    }
    // A multi-currency company keeping its books in INR, the US dollar at 80.
    static void dollarAt80() {
        gBlnMultiCurrency = true;
        gLocalCurrency = QStringLiteral("INR");
        exec("DELETE FROM ExRates");
        exec("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USD', 'INR', 80)");
    }
    // The code box over the code cell of row `r` (the current row when none is
    // named), the focus in it; none when the cell shows no code box.
    QLineEdit* codeBox(int r = 0) {
        grid()->setFocus();
        if (r > 0) grid()->setRow(r);
        grid()->setCol(oldersales::kCode);
        auto* code = child<QLineEdit>("TxtCode");
        if (!code || !code->isVisible()) return nullptr;
        code->setFocus();
        return code;
    }
    // F4 opens the list, Down moves to the entry, Enter takes it.
    void pick(BCombo* list, const QString& entry) {
        ASSERT_TRUE(list);
        const int i = list->ListTextIndex(entry);
        ASSERT_GE(i, 0) << entry.toStdString() << " is offered";
        list->setFocus();
        QTest::keyClick(list->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(list->lineEdit(), Qt::Key_Backspace);
        QTest::keyClick(list->lineEdit(), Qt::Key_F4);
        for (int k = 0; k <= i; ++k) QTest::keyClick(focused(), Qt::Key_Down);
        QTest::keyClick(focused(), Qt::Key_Return);
    }
    void pick(const char* list, const char* entry) { pick(child<BCombo>(list), QString::fromLatin1(entry)); }
    void typeInto(QWidget* box, const QString& t) {
        ASSERT_TRUE(box);
        QLineEdit* edit = qobject_cast<QLineEdit*>(box) ? qobject_cast<QLineEdit*>(box) : box->findChild<QLineEdit*>();
        ASSERT_TRUE(edit && box->isVisible()) << box->objectName().toStdString() << " is shown";
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, t);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void typeInto(const char* box, const char* t) { typeInto(child(box), QString::fromLatin1(t)); }
    // The unit editor the window shows after the batch, if any.
    BCombo* packingEditor() const {
        for (const char* n : {"bcPacking", "bcpacking"})
            if (BCombo* b = child<BCombo>(n); b && b->isVisible()) return b;
        return nullptr;
    }
    // The code cell of the last row, then the code and the batch by keys.
    void typeCodeAndBatch(const char* code, const char* batch, bool lastRow = true) {
        // The window system may activate a pick list's drop-down only after
        // keys closed it again; the list hands the activation back to the
        // window once the program's loop runs, as it does between a user's keys.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w->window(); }, 500))
            << "the window is active again";
        grid()->setFocus();
        if (lastRow) grid()->setRow(grid()->Rows() - 1);
        grid()->setCol(oldersales::kCode);
        typeInto(child("TxtCode"), QString::fromLatin1(code));
        BCombo* batches = child<BCombo>("bcBatch");
        ASSERT_TRUE(batches && batches->isVisible()) << "Enter moves on to the batch";
        pick(batches, QString::fromLatin1(batch));
    }
    // A line by keys: code, batch, the unit (as the batch left it when none
    // is named), quantity, free, discount % and the amount it gave.
    void typeLine(const char* code, const char* batch, const char* qty, const char* free, const char* discPct = "",
                  const char* pack = "") {
        typeCodeAndBatch(code, batch);
        typeRestOfLine(packingEditor(), qty, free, discPct, pack);
    }
    // A line by keys in the current row: code, batch, the unit (its editor
    // shown after the batch; as the batch left it when none is named),
    // quantity, free, discount % and the amount it gave.
    void typeLineInRow(const char* code, const char* batch, const char* qty, const char* free, const char* discPct,
                       const char* pack = "") {
        typeCodeAndBatch(code, batch, false);
        if (HasFatalFailure()) return;
        BCombo* packing = packingEditor();
        ASSERT_TRUE(packing) << "then to the packing";
        typeRestOfLine(packing, qty, free, discPct, pack);
    }
    // After the batch: the unit in `packing` (if any), quantity, free,
    // discount % and the amount it gave.
    void typeRestOfLine(BCombo* packing, const char* qty, const char* free, const char* discPct, const char* pack) {
        if (packing) {
            if (*pack) pick(packing, QString::fromLatin1(pack));
            else QTest::keyClick(packing->lineEdit(), Qt::Key_Return);
        }
        typeInto(child("TxtQty"), QString::fromLatin1(qty));
        typeInto(child("TxtFree"), QString::fromLatin1(free));
        // A working company chosen gives the discount: its cells take no
        // entry, and the free quantity's Enter goes on to the next row.
        if (!child("ncDisc")->isVisible()) return;
        typeInto(child("ncDisc"), QString::fromLatin1(discPct));
        typeInto(child("ncDisc"), QString());
    }
    // An add/less row by keys on the adjustment page, its account chosen in the ledger look-up list.
    void typeAdjustment(const char* kind, const char* account, const char* amount) {
        child<QTabWidget>("stSales")->setCurrentIndex(1);
        FlexGrid* adj = grid("flxadjust");
        adj->setFocus();
        adj->setRow(adj->Rows() - 1);
        adj->setCol(oldersales::aSlNo);
        adj->setCol(oldersales::aKind);
        QComboBox* kinds = child<QComboBox>("cboaddless");
        ASSERT_TRUE(kinds->isVisible());
        kinds->setCurrentIndex(kinds->findText(QString::fromLatin1(kind)));
        oldersales::PickedLedgers::pick = QString::fromLatin1(account);
        QTest::keyClick(kinds, Qt::Key_Return);
        typeInto(child("txtAmt"), QString::fromLatin1(amount));
        child<QTabWidget>("stSales")->setCurrentIndex(0);
    }
    void typeNumber(const QString& n) {
        QLineEdit* edit = child<NumericText>("txtBillNo")->findChild<QLineEdit*>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, n);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void typeNumber(const char* n) { typeNumber(QString::fromLatin1(n)); }
    // An older sales invoice to Ravi Stores dated today, from depot 1 into the
    // sales account "SA", its lines and totals still to come.
    static SalesDocument invoiceToRavi() {
        SalesDocument inv;
        inv.form = SalesDocument::Form::OlderInvoice;
        inv.type = QStringLiteral("SI");
        inv.date = QDate::currentDate();
        inv.partyCode = QStringLiteral("D1");
        inv.partyName = QStringLiteral("Ravi Stores");
        inv.salesAccount = QStringLiteral("SA");
        inv.depotCode = 1;
        return inv;
    }
    // A stored line of `qty` of a batch in `packing` at `rate`, its taxes and amount still to come.
    static SalesDocument::Line storedLine(const char* code, const char* batch, const char* packing, int qty, int rate) {
        SalesDocument::Line l;
        l.productCode = QString::fromLatin1(code);
        l.batchCode = QString::fromLatin1(batch);
        l.packing = QString::fromLatin1(packing);
        l.qty = Quantity::fromUnits(qty);
        l.rate = Money::fromUnits(rate);
        return l;
    }
    // A stored line of `packs` packs of P1 (batch B1) at 400, MRP 450, its
    // taxes and amount still to come.
    static SalesDocument::Line paracetamolPacks(int packs) {
        SalesDocument::Line l = storedLine("P1", "B1", "10's", packs, 400);
        l.mrp = Money::fromUnits(450);
        return l;
    }
    // The company as the suite stood it: no document, every balance and
    // counter at 0, the opening stock alone.
    static void emptyDocuments() {
        for (const char* t : {"TransactionMaster", "TransactionDetail", "GeneralLedger"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec("DELETE FROM Inventory WHERE InvDate <> '2020-04-01'");
        BooksCheck::standRunningStock(conn());
        exec("UPDATE AccountLedger SET Balance = 0");
        exec("UPDATE ParamList SET ParamValue = '0' WHERE ParamName IN ('SI', 'PS', 'SR', 'DN')");
    }
    // A document of that form and kind to Ravi Stores: 2 units of P2 at 100, untaxed (200).
    static void storeSyrupDocument(SalesDocument::Form form, const QString& type) {
        SalesDocument d = invoiceToRavi();
        d.form = form;
        d.type = type;
        d.salesAccount = form == SalesDocument::Form::SalesWindow ? QString()
                         : type == QLatin1String("SR")             ? QStringLiteral("SR")
                                                                   : d.salesAccount;
        SalesDocument::Line l = storedLine("P2", "Z1", "Single", 2, 100);
        l.slNo = 1;
        l.mrp = Money::fromUnits(120);
        l.taxPercent[0] = l.taxPercent[1] = l.taxPercent[2] = Money();
        l.amount = Money::fromUnits(200);
        d.lines = {l};
        d.grossTotal = d.netTotal = d.grandTotal = l.amount;
        ASSERT_TRUE(SalesSave(conn()).save(d, true).ok());
    }
    // A delivery note to Ravi Stores of `qty` units of P2 from depot 1; its number.
    static int storeSyrupChallan(int qty) {
        DeliveryNote note;
        note.date = QDate::currentDate();
        note.depot = 1;
        note.partyCode = QStringLiteral("D1");
        note.lines << DeliveryNoteLine{QStringLiteral("P2"), QStringLiteral("Zinc Syrup"), QStringLiteral("Z1"),
                                       Quantity::fromUnits(qty), 1, 0, Money::fromUnits(100)};
        int dn = 0;
        const Outcome out = DeliveryNoteStore(conn()).save(note, true, &dn);
        EXPECT_TRUE(out.ok()) << out.message().toStdString();
        return dn;
    }
    // Each product's running stock against the sum of its movements.
    static QString stock() {
        return text("SELECT GROUP_CONCAT(CONCAT(p.pCode, ':', p.stock + 0e0, '/', b.Stock + 0e0, '/', (SELECT "
                    "COALESCE(SUM(OS - Sales + SR), 0) + 0e0 FROM Inventory i WHERE i.PCode = b.pcode)) "
                    "ORDER BY p.pCode) FROM Product p JOIN ProductBatch b ON b.pcode = p.pCode");
    }

    QPointer<QWidget> w;
    Restore<bool, bool, bool, bool, bool, quint8, quint8, bool, bool, bool, bool, bool, bool> keepA_{
        gBlnManufacturer, gBlnDayClosing, gBlnEditLock, gBlnMultiSaleRate, gBlnDepot, gNStock, gExceedBudget,
        gSalesFree, gBlnSkipFree, gRateEdit, gBlnSkipDiscPer, gBlnSkipDiscAmt, gTaxApplicable};
    Restore<bool, bool, bool, bool, bool, QDate, QDate, qint16, qint16> keepB_{
        gBlnVatOnMrp, gRoundOff, gBlnInsurance, gBlnHideNoStock, gBlnRaiseDm4Sr, gPeriodFrom, gPeriodTo,
        gDefaultDepot, gDecimalPlaces};
    // The header fields a test switches on for its own bills.
    Restore<bool, bool, bool, bool, bool> keepC_{gBlnDoctor, gBlnArea, gBlnSalesman, gBlnRegNo, gBlnPatient};
    Restore<std::function<bool(int)>, std::function<bool(int, QChar)>> keepRights_{RightsHook::menuRight,
                                                                                   RightsHook::buttonRight};
};
