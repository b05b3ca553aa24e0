// Stock vouchers with uneven figures, drawn from the seeded source of
// tests/support and typed into their windows as a user does (the code box,
// the batch list, the quantity box, Enter from cell to cell, the Save button):
// material receipts, stock transfers, the three stock adjustments, internal
// issues and receipts, opening stock. Each is saved, moves its stock once,
// stores the figures it showed (its voucher balancing, where it posts one)
// and shows them again when recalled. An edit of one, asked about when the
// number box steps to another, is stored under its own number. Some are left
// unfinished: a row the save declines (a batch typed and no quantity, left by
// Shift+Enter), an empty row between two rows (Shift+Enter in the code box of
// the row the entry opened), and in the internal vouchers an add/less row
// whose account went (the depot's own ledger picked); Yes to "The row[s] N
// can't be saved" keeps the other rows, and what is stored and posted counts
// them alone. No stock voucher rounds its total, and only the internal
// vouchers keep add/less rows: the others draw neither.

#include "StockFixture.h"
#include "support/BooksCheck.h"
#include "support/RecallAnswerCases.h"
#include "support/RecalledVoucherCases.h"
#include "support/UnevenDocuments.h"

#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "core/stock/StockMovements.h"
#include "core/ui/VoucherEntryWindow.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "stock/StockWindows.h"
#include "support/Restore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

const int kDocuments = UnevenDocuments::documents(100);
constexpr int kCode = 2, kBatch = 5;

// How a kind's window is typed and what its voucher moves.
struct StockKind {
    const char* name;
    const char* window;
    const char* transType;
    int cfCol, qtyCol, rateCol, amountCol;  // cfCol -1: base units
    int sign;                               // stock into the depot (+1) or out of it (-1); 0: a transfer
    bool newBatches;                        // lines of batches the save makes
    bool onlyNewBatches;                    // no line of a stored batch (opening stock)
    bool loose;                             // a pack batch moved in single units (the pack list)
    bool adjustments;                       // add and less rows (ledgers picked from the list)
};

const StockKind kKinds[] = {
    {"MR", "frmMR", "MR", 7, 8, 9, 10, +1, true, false, false, false},
    {"ST", "frmStockTransfer", "ST", 11, 8, 9, 10, 0, false, false, true, false},
    {"Damage", "frmDamage", "DG", -1, 7, 8, 10, -1, false, false, false, false},
    {"Excess", "frmExcess", "EX", -1, 7, 8, 10, +1, false, false, false, false},
    {"Shortage", "frmShortage", "SH", -1, 7, 8, 10, -1, false, false, false, false},
    {"Issue", "frmOutwardFlow", "II", 7, 8, 9, 10, -1, false, false, false, true},
    {"Receipt", "frmInwardFlow", "IR", 7, 8, 9, 10, +1, false, false, false, true},
    {"OS", "frmOS", "OS", 8, 9, 10, 16, +1, true, true, false, false},
};

Money figure(const QString& text) { return Money::fromLeadingNumber(text); }

struct FileBatch {
    QString product, code;
    int cf = 1;
};

class UnevenStockVouchersTest : public StockDbTest, public testing::WithParamInterface<StockKind> {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        resetInternalVouchers(conn());
        LoadCompanySettings(conn());
        gBlnManufacturer = false;
        gBlnDayClosing = false;
        gBlnEditLock = false;
        gBlnDepot = true;
        gBlnMultiCurrency = false;
        gTaxApplicable = false;
        gNStock = 0;
        gExceedBudget = 0;
        gPeriodFrom = QDate::currentDate().addYears(-1);
        gPeriodTo = QDate::currentDate().addYears(1);
        gDefaultDepot = 1;
        gDecimalPlaces = 2;
        for (const char* counter : {"MR", "ST", "DG", "EX", "SH", "OS"})
            conn().execute("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = ?", {QString::fromLatin1(counter)});
        conn().execute("DELETE FROM Depot WHERE DCode <> 1");
        conn().execute("INSERT INTO Depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'DepotB')");
        conn().execute("DELETE FROM AccountLedger WHERE LedCode IN ('SUP1', 'DepotB', 'FRI')");
        conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES "
                       "('SUP1', 'Apex Pharma', 24, 0), ('DepotB', 'Branch Depot', 58, 0), "
                       "('FRI', 'Freight Inward', 40, 0)");
        registerStockWindows();
        registerLookupLists({}, [this] { return ledgers = new PickingLedgerList(conn()); });
        ASSERT_NE(gLedgerCache(), nullptr);
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes.append(r.text);
            return int(MsgBox::Yes);
        });
    }
    void TearDown() override {
        delete w;
        registerLookupLists({}, {});
        MsgBox::setHandler(previous_);
        StockDbTest::TearDown();
    }

    // Products of single units and of packs of 10 at uneven rates, each batch
    // holding stock in both depots.
    void makeCatalogue() {
        for (int p = 1; p <= 3; ++p) {
            const QString code = QStringLiteral("U%1").arg(p);
            conn().execute("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES (?, ?, 'G1', 0)",
                           {code, QStringLiteral("Uneven %1").arg(p)});
            for (const bool pack : {false, true}) {
                FileBatch b{code, pack ? QStringLiteral("T") : QStringLiteral("S"), pack ? 10 : 1};
                const Money rate = gen->paise(Money(2) * b.cf, Money(400) * b.cf);
                const Money sales = gen->paise(rate, rate * 5 / 4);
                const Money mrp = gen->mrp(sales, sales * 3 / 2);
                conn().execute("INSERT INTO ProductBatch (pcode, batchcode, expirydate, purrate, salesrate, "
                               "salesrate2, PTR, MRP, cf, Packing, Stock) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "50000)",
                               {code, b.code, QDate::currentDate().addYears(3), rate.toSql(), sales.toSql(),
                                sales.toSql(), rate.toSql(), mrp.toSql(), b.cf,
                                pack ? QStringLiteral("10's") : QStringLiteral("Single")});
                batches << b;
                catalogue << QStringLiteral("%1/%2 cf %3: rate %4, sales rate %5, MRP %6")
                                 .arg(code, b.code)
                                 .arg(b.cf)
                                 .arg(rate.toString(2), sales.toString(2), mrp.toString(2));
            }
        }
        // Half in each depot (an opening voucher refuses a batch already held).
        if (!GetParam().onlyNewBatches) {
            BooksCheck::standOpeningStock(conn(), QDate(2000, 4, 1), 1);
            conn().execute("UPDATE ProductBatch SET Stock = 100000 WHERE pcode LIKE 'U%'");
            BooksCheck::standOpeningStock(conn(), QDate(2000, 4, 1), 2);
        } else {
            conn().execute("UPDATE ProductBatch SET Stock = 0 WHERE pcode LIKE 'U%'");
            BooksCheck::standRunningStock(conn());
        }
    }

    template <typename T = QWidget>
    T* child(const char* name) const {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    FlexGrid* grid() const { return child<FlexGrid>("flxProduct"); }
    QString cell(int r, int c) const { return grid()->TextMatrix(r, c); }
    QString label(const char* name) const {
        const auto* l = child<QLabel>(name);
        return l ? figure(l->text()).toString(2) : QString();
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static QLineEdit* edit(QWidget* box) {
        auto* e = qobject_cast<QLineEdit*>(box);
        return e ? e : box->findChild<QLineEdit*>();
    }
    // Types into the editor named (the open one over the current cell), then Enter.
    void typeInto(const char* name, const QString& text) {
        QWidget* box = child(name);
        ASSERT_TRUE(box && box->isVisible()) << name << " lies over column " << grid()->Col() << "\n"
                                             << gen->document().toStdString();
        QLineEdit* e = edit(box);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The code cell entered afresh (a cleared window leaves the cell current),
    // the code and the batch typed, and a new batch's expiry given.
    void typeCodeAndBatch(const QString& product, const QString& batch, std::optional<QDate> expiry) {
        grid()->setFocus();
        grid()->setCol(kCode - 1);
        grid()->setCol(kCode);
        typeInto("TxtCode", product);
        typeInto(QLatin1String(GetParam().transType) == QLatin1String("MR") ? "cboBatch" : "bcBatch", batch);
        if (HasFailure() || !expiry) return;
        auto* picker = child<DatePicker>("dpExpiry");
        EXPECT_TRUE(picker->isVisible()) << "a new batch asks for its expiry\n" << gen->document().toStdString();
        picker->setValue(*expiry);
        QTest::keyClick(picker, Qt::Key_Return);
    }
    void choose(const char* picker, const QString& text) {
        auto* b = child<BCombo>(picker);
        b->setListIndex(b->ListTextIndex(text));
    }

    struct Shown {
        QList<QStringList> rows;
        QStringList foot;
        QHash<QString, Quantity> moved;  // "product|batch|depot" -> base units in (out when negative)
        int declinedRow = 0;             // the grid row the save is to leave out, 0 none
        int emptyRow = 0;                // an empty row left between two rows, 0 none
        bool withoutAccount = false;     // an add/less row whose account went
    };
    Shown enterVoucher(int doc);
    QList<QStringList> rowsShown() const;
    QStringList footShown() const;
    void checkSaved(int number, const Shown& shown);

    QPointer<VoucherEntryWindow> w;
    PickingLedgerList* ledgers = nullptr;
    std::unique_ptr<UnevenDocuments> gen;
    QList<FileBatch> batches;
    QStringList catalogue, boxes;
    QHash<QString, Quantity> depotStock;  // "product|batch|depot" as the vouchers so far leave it

private:
    MsgBox::Handler previous_;
    Restore<decltype(gBlnManufacturer), decltype(gBlnDayClosing), decltype(gBlnEditLock), decltype(gBlnDepot),
            decltype(gBlnMultiCurrency), decltype(gTaxApplicable), decltype(gNStock), decltype(gExceedBudget),
            decltype(gPeriodFrom), decltype(gPeriodTo), decltype(gDefaultDepot)>
        keep_{gBlnManufacturer, gBlnDayClosing, gBlnEditLock, gBlnDepot, gBlnMultiCurrency, gTaxApplicable,
              gNStock,          gExceedBudget,  gPeriodFrom,  gPeriodTo, gDefaultDepot};
};

QList<QStringList> UnevenStockVouchersTest::rowsShown() const {
    const StockKind& k = GetParam();
    QList<QStringList> rows;
    for (int r = 1; r < grid()->Rows(); ++r) {
        // A marked row is one the save leaves out.
        if (cell(r, kCode).trimmed().isEmpty() || !cell(r, 0).isEmpty()) continue;
        QStringList row{cell(r, kCode).trimmed(), cell(r, kBatch).trimmed()};
        for (int c = std::min(k.qtyCol, k.cfCol < 0 ? k.qtyCol : k.cfCol); c <= k.amountCol; ++c) {
            // A figure cell left empty holds no figure: 0.
            const QString t = cell(r, c).trimmed();
            const bool number = t.isEmpty() || Money::parse(t).has_value();
            row << (number ? figure(t).toString(2) : t);
        }
        rows << row;
    }
    return rows;
}

QStringList UnevenStockVouchersTest::footShown() const {
    QStringList out;
    for (const char* l : {"lblNetAmt", "lblAdjustTot", "lblGrandTotAmt"}) out << QString::fromLatin1(l) + "=" + label(l);
    if (auto* disc = child<NumericText>("txtCashDisc")) out << "txtCashDisc=" + figure(disc->Text()).toString(2);
    return out;
}

UnevenStockVouchersTest::Shown UnevenStockVouchersTest::enterVoucher(int doc) {
    const StockKind& k = GetParam();
    UnevenDocuments& g = *gen;
    Shown shown;
    const int depot = g.between(1, 2), other = 3 - depot;
    const QString depotName = depot == 1 ? QStringLiteral("Main Depot") : QStringLiteral("Branch");
    g.note(QStringLiteral("%1, depot %2").arg(QString::fromLatin1(k.name)).arg(depot));
    const QString kind = QString::fromLatin1(k.transType);
    if (kind == QLatin1String("MR")) {
        choose("bcPartyAcc", g.chance(50) ? QStringLiteral("Apex Pharma") : QStringLiteral("Cash"));
        choose("bcDepot", depotName);
    } else if (kind == QLatin1String("ST")) {
        choose("bcPartyAcc", depotName);
        choose("bcToDepot", other == 1 ? QStringLiteral("Main Depot") : QStringLiteral("Branch"));
    } else if (kind == QLatin1String("II") || kind == QLatin1String("IR")) {
        choose("bcPartyAcc", depotName);
    } else {
        choose("bcDepot", depotName);
    }
    if (auto* tabs = child<QTabWidget>("stSales")) tabs->setCurrentIndex(0);
    const int lines = g.between(1, 4);
    const UnevenDocuments::Unfinished unfinished = g.unfinished(12);
    // A row the save declines, after one of the lines (a first row marked leaves nothing to save).
    const int declinedAfter = unfinished.declinedRow ? g.between(1, lines) : 0;
    const int emptyAfter = unfinished.emptyRowBetween && lines > 1 ? g.between(1, lines - 1) : 0;
    for (int i = 0; i < lines; ++i) {
        if (i > 0 && i == emptyAfter) {
            // Shift+Enter in the code box of the row the entry opened opens
            // another below, and the row left empty stays between.
            shown.emptyRow = grid()->Row();
            g.note(QStringLiteral("an empty row %1 after line %2").arg(shown.emptyRow).arg(i));
            grid()->setFocus();
            grid()->setCol(kCode - 1);
            grid()->setCol(kCode);
            QWidget* code = child("TxtCode");
            if (!code || !code->isVisible()) {
                ADD_FAILURE() << "no code box over the empty row\n" << g.document().toStdString();
                return shown;
            }
            edit(code)->setFocus();
            QTest::keyClick(edit(code), Qt::Key_Return, Qt::ShiftModifier);
            if (cell(shown.emptyRow, 0) != QLatin1String("x") || !cell(shown.emptyRow, kCode).trimmed().isEmpty() ||
                grid()->Row() != shown.emptyRow + 1) {
                ADD_FAILURE() << "the empty row is not left marked, or no row opened below it\n"
                              << g.document().toStdString();
                return shown;
            }
        }
        const int row = grid()->Row();
        const bool fresh = k.onlyNewBatches || (k.newBatches && g.chance(35));
        const FileBatch& b = g.pick(batches);
        const QString batchCode = fresh ? QStringLiteral("N%1L%2").arg(doc).arg(i + 1) : b.code;
        const bool loose = !fresh && k.loose && b.cf > 1 && g.chance(40);
        const int qty = g.between(1, 30);
        g.note(QStringLiteral("line %1: %2 batch %3%4, qty %5")
                   .arg(i + 1)
                   .arg(b.product, batchCode, loose ? " (loose)" : "")
                   .arg(qty));
        typeCodeAndBatch(b.product, batchCode, fresh ? std::optional(QDate::currentDate().addMonths(g.between(6, 36)))
                                                     : std::nullopt);
        if (HasFailure()) return shown;
        QString rate, packing, cf, sales, mrp;
        if (kind == QLatin1String("OS")) {
            const bool pack = g.chance(40);
            packing = pack ? QStringLiteral("10's") : QStringLiteral("Single");
            cf = pack ? QStringLiteral("10") : QStringLiteral("1");
            const Money r = g.paise(Money(2), Money(pack ? 900 : 300));
            rate = r.toString(2);
            sales = g.paise(r, r * 5 / 4).toString(2);
            mrp = g.mrp(figure(sales), figure(sales) * 3 / 2).toString(2);
            g.note(QStringLiteral("  packing %1 cf %2 rate %3 sales rate %4 MRP %5").arg(packing, cf, rate, sales, mrp));
            typeInto("txtPacking", packing);
            typeInto("txtCf", cf);
            typeInto("TxtQty", QString::number(qty));
            typeInto("TxtRate", rate);
            typeInto("txtSRate", sales);
            typeInto("txtMRP", mrp);
        } else {
            if (kind == QLatin1String("ST")) {
                // The pack list: Enter takes the batch's packing; Down and the
                // quantity cell clicked move it loose, in single units.
                auto* picker = child<BCombo>("bcBatch");
                if (loose) {
                    QTest::keyClick(edit(picker), Qt::Key_Down);
                    grid()->setCol(k.qtyCol);
                } else {
                    QTest::keyClick(edit(picker), Qt::Key_Return);
                }
            }
            typeInto("TxtQty", QString::number(qty));
            if (fresh) {
                rate = g.paise(Money(2), Money(500)).toString(2);
                g.note(QStringLiteral("  rate %1").arg(rate));
                typeInto("TxtQty", rate);
            }
        }
        if (HasFailure()) return shown;
        const Quantity base =
            Quantity(qty) * (k.cfCol < 0 ? Quantity(1) : Quantity::fromLeadingNumber(cell(row, k.cfCol)));
        const QString key = b.product + QLatin1Char('|') + batchCode + QLatin1Char('|');
        if (k.sign == 0) {
            shown.moved[key + QString::number(depot)] -= base;
            shown.moved[key + QString::number(other)] += base;
        } else {
            shown.moved[key + QString::number(depot)] += base * k.sign;
        }
        if (i + 1 == declinedAfter) {
            // A stored batch typed (the opening stock: a new one, its expiry
            // given) and no quantity: Shift+Enter leaves the row marked and
            // opens the next.
            const FileBatch& d = g.pick(batches);
            const QString code = k.onlyNewBatches ? QStringLiteral("N%1D").arg(doc) : d.code;
            shown.declinedRow = grid()->Row();
            g.note(QStringLiteral("a declined row %1: %2 batch %3, no quantity").arg(shown.declinedRow).arg(d.product, code));
            typeCodeAndBatch(d.product, code,
                             k.onlyNewBatches ? std::optional(QDate::currentDate().addMonths(12)) : std::nullopt);
            if (HasFailure()) return shown;
            if (kind == QLatin1String("ST")) QTest::keyClick(edit(child<BCombo>("bcBatch")), Qt::Key_Return);
            QTest::keyClick(focused(), Qt::Key_Return, Qt::ShiftModifier);
            if (cell(shown.declinedRow, 0) != QLatin1String("x") || grid()->Row() != shown.declinedRow + 1) {
                ADD_FAILURE() << "the declined row is not marked, or no row opened below it\n"
                              << g.document().toStdString();
                return shown;
            }
        }
    }
    // Add and less rows, picked from the ledger list.
    if (k.adjustments && g.chance(35)) {
        child<QTabWidget>("stSales")->setCurrentIndex(1);
        const int rows = g.between(1, 2);
        for (int i = 0; i < rows; ++i) {
            const bool add = g.chance(60);
            const QString ledger = g.chance(50) ? QStringLiteral("Freight Inward") : QStringLiteral("Round Off");
            // A less row takes at most half of what the voucher stands at, so that its total never goes below nothing.
            const Money amount =
                add ? g.paise(Money::fromText(QStringLiteral("0.50")), Money(40))
                    : g.upTo(Money::fromText(QStringLiteral("0.50")),
                             std::min(Money(40), figure(label("lblGrandTotAmt")) / 2));
            g.note(QStringLiteral("%1 %2 %3").arg(add ? "Add" : "Less", ledger, amount.toString(2)));
            auto* addLess = child<QComboBox>("cboaddless");
            if (!addLess->isVisible()) {
                auto* adj = child<FlexGrid>("flxadjust");
                adj->setFocus();
                adj->setCol(2);
            }
            ledgers->picks.push_back(ledger);
            addLess->setCurrentIndex(-1);
            QTest::keyClick(addLess, Qt::Key_Down);
            if (!add) QTest::keyClick(addLess, Qt::Key_Down);
            QTest::keyClick(addLess, Qt::Key_Return);
            QTest::keyClicks(focused(), amount.toString(2));
            QTest::keyClick(focused(), Qt::Key_Return);
        }
        child<QTabWidget>("stSales")->setCurrentIndex(0);
    }
    if (k.adjustments && unfinished.adjustmentWithoutAccount) {
        // The depot's own ledger picked: the window empties the account, and the row counts nowhere.
        const QString own = text("SELECT LedName FROM AccountLedger a JOIN Depot d ON d.LedCode = a.LedCode "
                                 "WHERE d.DCode = ?",
                                 {depot});
        const Money amount = g.paise(Money(1), Money(90));
        g.note(QStringLiteral("an add row of %1 to the depot's own ledger %2 (no account)").arg(amount.toString(2), own));
        child<QTabWidget>("stSales")->setCurrentIndex(1);
        auto* addLess = child<QComboBox>("cboaddless");
        auto* adj = child<FlexGrid>("flxadjust");
        if (!addLess->isVisible()) {
            adj->setFocus();
            adj->setCol(2);
        }
        const int r = adj->Row();
        ledgers->picks.push_back(own);
        addLess->setCurrentIndex(-1);
        QTest::keyClick(addLess, Qt::Key_Down);
        QTest::keyClick(addLess, Qt::Key_Return);
        QTest::keyClicks(focused(), amount.toString(2));
        QTest::keyClick(focused(), Qt::Key_Return);
        child<QTabWidget>("stSales")->setCurrentIndex(0);
        shown.withoutAccount = true;
        if (!adj->TextMatrix(r, 3).isEmpty() || adj->TextMatrix(r, 0) != QLatin1String("x") ||
            figure(adj->TextMatrix(r, 4)) != amount) {
            ADD_FAILURE() << "the row without account reads " << adj->TextMatrix(r, 0).toStdString() << " | "
                          << adj->TextMatrix(r, 3).toStdString() << " | " << adj->TextMatrix(r, 4).toStdString()
                          << "\n" << g.document().toStdString();
            return shown;
        }
    }
    // A cash discount, kept within what the grand total allows.
    if (auto* disc = child<NumericText>("txtCashDisc"); disc && disc->isVisible() && disc->isEnabled() && g.chance(30)) {
        const Money grand = figure(label(child<QLabel>("lblGrandTotAmt") ? "lblGrandTotAmt" : "lblNetAmt"));
        if (grand > Money(10)) {
            const Money d = g.paise(Money::fromText(QStringLiteral("0.05")), std::min(Money(50), grand / 2));
            g.note(QStringLiteral("cash discount %1").arg(d.toString(2)));
            QLineEdit* e = edit(disc);
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, d.toString(2));
            QTest::keyClick(e, Qt::Key_Return);
        }
    }
    shown.rows = rowsShown();
    shown.foot = footShown();
    g.note(QStringLiteral("shown: ") + shown.foot.join(QStringLiteral(", ")));
    for (const QStringList& r : shown.rows) g.note(QStringLiteral("  row ") + r.join(QStringLiteral(" | ")));
    return shown;
}

void UnevenStockVouchersTest::checkSaved(int number, const Shown& shown) {
    const StockKind& k = GetParam();
    const QString kind = QString::fromLatin1(k.transType);
    const std::string what =
        (gen->document() + QStringLiteral("\ncatalogue:\n  ") + catalogue.join(QStringLiteral("\n  "))).toStdString();
    Recordset m = conn().openRecordset("SELECT Code, Amt, CashDisc FROM TransactionMaster WHERE TransType = ? AND "
                                       "VNo = ?",
                                       {kind, number});
    ASSERT_FALSE(m.eof()) << "not saved: " << boxes.join("; ").toStdString() << "\n" << what;
    const int code = m.value("Code").toInt();
    const auto shownValue = [&](const char* name) {
        for (const QString& f : shown.foot)
            if (f.startsWith(QLatin1String(name) + QLatin1Char('='))) return figure(f.section(QLatin1Char('='), 1));
        return Money();
    };
    EXPECT_EQ(m.money("Amt"), shownValue("lblNetAmt")) << what;
    if (child<NumericText>("txtCashDisc")) {
        EXPECT_EQ(m.money("CashDisc"), shownValue("txtCashDisc")) << what;
    }
    // Each line as its row showed it: quantity and rate, and its amount theirs.
    int i = 0;
    Money total;
    for (Recordset d = conn().openRecordset("SELECT PCode, BatchCode, Qty, Rate FROM TransactionDetail WHERE Code = ? "
                                            "ORDER BY SlNo",
                                            {code});
         !d.eof(); d.moveNext(), ++i) {
        ASSERT_LT(i, shown.rows.size()) << what;
        const QStringList& row = shown.rows[i];
        const int first = std::min(k.qtyCol, k.cfCol < 0 ? k.qtyCol : k.cfCol);
        EXPECT_EQ(QStringList({d.text("PCode"), d.text("BatchCode"), d.money("Qty").toString(2),
                               d.money("Rate").toString(2)}),
                  QStringList({row[0], row[1], row[2 + k.qtyCol - first], row[2 + k.rateCol - first]}))
            << "line " << i + 1 << "\n" << what;
        total += figure(row.last());
    }
    EXPECT_EQ(i, shown.rows.size()) << what;
    EXPECT_EQ(total, shownValue("lblNetAmt")) << "the total is the sum of the amounts shown\n" << what;
    // A voucher that posts balances (the opening stock posts its one side).
    Money dr, cr;
    int posted = 0;
    for (Recordset rs = conn().openRecordset("SELECT DbAmt, CrAmt FROM GeneralLedger WHERE VType = ? AND VNo = ?",
                                             {kind, number});
         !rs.eof(); rs.moveNext(), ++posted) {
        dr += rs.money("DbAmt");
        cr += rs.money("CrAmt");
    }
    if (kind == QLatin1String("II") || kind == QLatin1String("IR")) {
        EXPECT_GT(posted, 0) << what;
        EXPECT_EQ(dr, cr) << what;
        // The add/less rows posted are those the total counted: Add on one side, Less on the other.
        const Money adjusted = figure(text("SELECT COALESCE(SUM(COALESCE(DbAmt, 0) - COALESCE(CrAmt, 0)), 0) FROM "
                                           "GeneralLedger WHERE VType = ? AND VNo = ? AND LedCode IN ('FRI', 'RO')",
                                           {kind, number}));
        EXPECT_EQ(adjusted.abs(), shownValue("lblAdjustTot").abs()) << "the add/less rows posted\n" << what;
        EXPECT_EQ(text("SELECT COUNT(*) FROM GeneralLedger WHERE VType = ? AND VNo = ? AND COALESCE(LedCode, '') = ''",
                       {kind, number}),
                  QStringLiteral("0"))
            << what;
    } else if (kind == QLatin1String("OS")) {
        EXPECT_EQ(dr - cr, shownValue("lblNetAmt")) << "the opening stock's value\n" << what;
    }
    // Stock moved once, in each depot as the voucher says.
    for (auto it = shown.moved.begin(); it != shown.moved.end(); ++it) {
        const QStringList part = it.key().split(QLatin1Char('|'));
        if (!depotStock.contains(it.key()))
            depotStock[it.key()] = part[1].startsWith(QLatin1Char('N')) ? Quantity() : Quantity(k.onlyNewBatches ? 0 : 50000);
        depotStock[it.key()] += it.value();
        EXPECT_EQ(GiveDepotStock(conn(), part[0], part[1], qint16(part[2].toInt())).toString(),
                  depotStock.value(it.key()).toString())
            << it.key().toStdString() << "\n" << what;
    }
}

TEST_P(UnevenStockVouchersTest, EachIsSavedAsShown) {
    const StockKind& k = GetParam();
    gen = std::make_unique<UnevenDocuments>(QString::fromLatin1(k.name));
    makeCatalogue();
    w = qobject_cast<VoucherEntryWindow*>(WindowRegistry::window(QString::fromLatin1(k.window)));
    ASSERT_TRUE(w);
    RightsHook::actUnder(w, 500);  // a menu every login holds
    w->show();
    QApplication::setActiveWindow(w);
    // Nothing needs painting: the cells are read, not looked at.
    w->setUpdatesEnabled(false);
    for (const char* box : {"chkPrint", "chkBarCode"})
        if (auto* c = child<QCheckBox>(box)) c->setChecked(false);
    int drawn[3] = {};
    for (int doc = 1; doc <= kDocuments; ++doc) {
        gen->start(doc);
        const int number = child<NumericText>("txtBillNo")->Text().toInt();
        const Shown shown = enterVoucher(doc);
        if (HasFailure()) return;
        boxes.clear();
        QTest::mouseClick(child<QPushButton>("CmdSave"), Qt::LeftButton);
        // Only the question about the rows left out: a declined one, one left
        // empty between, and the empty line the entry opened.
        const int last = int(shown.rows.size()) + (shown.declinedRow ? 1 : 0) + (shown.emptyRow ? 1 : 0) + 1;
        QList<int> left{last};
        for (int r : {shown.declinedRow, shown.emptyRow})
            if (r) left << r;
        std::sort(left.begin(), left.end());
        QStringList leftOut;
        for (int r : left) leftOut << QString::number(r);
        const QString question = QStringLiteral("The row[s] %1 can't be saved").arg(leftOut.join(QLatin1Char(',')));
        for (const QString& b : boxes)
            EXPECT_TRUE(b.startsWith(question)) << b.toStdString() << "\n" << gen->document().toStdString();
        drawn[0] += shown.declinedRow ? 1 : 0;
        drawn[1] += shown.withoutAccount ? 1 : 0;
        drawn[2] += shown.emptyRow ? 1 : 0;
        checkSaved(number, shown);
        if (HasFailure()) return;
        // Recalled by its number.
        QLineEdit* n = edit(child("txtBillNo"));
        n->setFocus();
        n->selectAll();
        QTest::keyClicks(n, QString::number(number));
        QTest::keyClick(n, Qt::Key_Return);
        EXPECT_EQ(rowsShown(), shown.rows) << k.name << " " << number << " recalled\n" << gen->document().toStdString();
        EXPECT_EQ(footShown(), shown.foot) << k.name << " " << number << " recalled\n" << gen->document().toStdString();
        if (HasFailure()) return;
        QTest::mouseClick(child<QPushButton>("CmdClear"), Qt::LeftButton);
    }
    std::printf("%s: %d documents, %d with a declined row, %d with an empty row between, %d with an adjustment "
                "without account\n",
                k.name, kDocuments, drawn[0], drawn[2], drawn[1]);
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = ?", {QString::fromLatin1(k.transType)}),
              QString::number(kDocuments));
}

// A saved voucher edited, then another asked for by the number box's arrows
// (checkRecallAnswers). A shown voucher's number box takes no typing.
TEST_P(UnevenStockVouchersTest, AnEditIsSavedUnderItsOwnNumber) {
    const StockKind& k = GetParam();
    gen = std::make_unique<UnevenDocuments>(QString::fromLatin1(k.name));
    makeCatalogue();
    const auto numberBox = [this] { return edit(child("txtBillNo")); };
    RecallAnswerWindow win;
    win.name = k.window;
    win.open = [this, &k]() -> QWidget* {
        w = qobject_cast<VoucherEntryWindow*>(WindowRegistry::window(QString::fromLatin1(k.window)));
        if (!w) return nullptr;
        RightsHook::actUnder(w, 500);  // a menu every login holds
        w->show();
        QApplication::setActiveWindow(w);
        for (const char* box : {"chkPrint", "chkBarCode"})
            if (auto* c = child<QCheckBox>(box)) c->setChecked(false);
        return w;
    };
    // Vouchers 1 to 3, the same three each time, typed and saved from the
    // stock the catalogue holds.
    win.reset = [this, &k, &win] {
        conn().execute("DELETE FROM TransactionMaster");
        conn().execute("DELETE FROM TransactionDetail");
        conn().execute("DELETE FROM GeneralLedger");
        conn().execute("DELETE FROM Inventory WHERE InvDate <> '2000-04-01'");
        conn().execute("DELETE FROM ProductBatch WHERE batchcode LIKE 'N%'");
        conn().execute("UPDATE AccountLedger SET Balance = 0");
        conn().execute("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = ?", {QString::fromLatin1(k.transType)});
        resetInternalVouchers(conn());
        BooksCheck::standRunningStock(conn());
        restartRunningCodes(conn());
        ASSERT_TRUE(win.open());
        gen = std::make_unique<UnevenDocuments>(QString::fromLatin1(k.name));  // drawn again from its seed
        for (int doc = 1; doc <= 3; ++doc) {
            gen->start(doc);
            enterVoucher(doc);
            if (HasFailure()) return;
            QTest::mouseClick(child<QPushButton>("CmdSave"), Qt::LeftButton);
        }
        delete w;
        ASSERT_EQ(text("SELECT GROUP_CONCAT(VNo ORDER BY VNo) FROM TransactionMaster"), "1,2,3");
    };
    win.recall = [this, numberBox](QWidget*, int n) {
        QTest::mouseClick(child<QPushButton>("CmdClear"), Qt::LeftButton);
        numberBox()->setFocus();
        numberBox()->selectAll();
        QTest::keyClicks(numberBox(), QString::number(n));
        QTest::keyClick(numberBox(), Qt::Key_Return);
    };
    // The first line's quantity made 97 (the vouchers hold 1 to 30).
    win.edit = [this, &k](QWidget*) {
        QTest::mouseClick(child<QPushButton>("cmdedit"), Qt::LeftButton);
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(k.qtyCol);
        typeInto("TxtQty", QStringLiteral("97"));
    };
    win.save = [this](QWidget*) { QTest::mouseClick(child<QPushButton>("CmdSave"), Qt::LeftButton); };
    win.step = [numberBox](QWidget*, int delta) {
        numberBox()->setFocus();
        QTest::keyClick(numberBox(), delta > 0 ? Qt::Key_Up : Qt::Key_Down);
    };
    win.number = [this](QWidget*) { return child<NumericText>("txtBillNo")->Text(); };
    win.shown = [this](QWidget*) {
        QStringList out = footShown();
        for (const QStringList& r : rowsShown()) out << r.join(QLatin1Char('|'));
        return out.join(QLatin1Char('\n'));
    };
    win.books = [] { return storedBooks(conn()); };
    checkRecallAnswers(win);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnevenStockVouchersTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<StockKind>& i) { return std::string(i.param.name); });

}  // namespace
