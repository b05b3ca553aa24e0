// Purchase invoices, returns and estimations with uneven figures, drawn from
// the seeded source of tests/support and entered in the purchase window as a
// user types them (its editors, Enter from cell to cell, the Save button): each
// is saved, posts a voucher whose sides agree, moves stock once, stores the
// tax and totals it showed and shows them again when recalled. Some are left
// unfinished as users leave them: a row declined at Save (a sales rate of 0
// marks it; Yes to "The row[s] N can't be saved" keeps the others), an empty
// row between two rows, an add/less row whose account went (the party's own
// ledger picked), and a rounded total made to round up or down. What is
// stored, posted and recalled then counts the kept rows alone.

#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "core/ui/ListFilling.h"
#include "core/stock/StockFixtures.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "purchase/PurchaseGridLines.h"
#include "purchase/frmNewPurchaseInvoice.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"
#include "support/UnevenDocuments.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <deque>
#include <memory>

namespace {

using namespace PurchaseGridLines;

const int kDocuments = UnevenDocuments::documents(100);

Money money(const char* text) { return Money::fromText(QString::fromLatin1(text)); }

// A product of the catalogue the documents draw their lines from.
struct Product {
    QString code;
    bool medicine = true;
    Money vat, cess;  // its purchase-side VAT and cess percentages (cess 0: none)
    int cessOn = 0;
};

// A medicine line's tax as its figures give it, worked out exactly and rounded
// once: the value of one unit without VAT at the company's two decimals (MRP x
// 100 / (100 + VAT)), its VAT, the cess on that VAT (basis 4), times the units
// taxed (the free ones too while VAT is charged on free goods).
Money medicineTaxOf(const Product& p, Money mrp, Quantity units) {
    using Wide = __int128;
    const auto halfAway = [](Wide num, Wide den) { return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den); };
    const Wide million = 1000000;
    const Wide valuePaise = halfAway(Wide(mrp.raw() / 100) * million, million + p.vat.raw());
    const Wide cessFactor = million + (p.cessOn == 4 ? Wide(p.cess.raw()) : 0);
    // units (1e-4) x VAT (1e-4) x value (paise) x cess factor (1e-6), as paise
    const Wide taxPaise = halfAway(Wide(units.raw()) * p.vat.raw() * valuePaise * cessFactor,
                                   Wide(10000) * 100000000 * million / 100);
    return Money::fromRaw(qint64(taxPaise) * 100);
}

// A batch on file: its packing and rates as the batch master holds them.
struct FileBatch {
    QString product, code, packing;
    int cf = 1;
    Money purRate, salesRate, mrp;
};

// A figure cell as the window shows it, read as a number.
Money figure(const QString& text) { return Money::fromLeadingNumber(text); }

class UnevenPurchaseDocumentsTest : public ProgramCompanyDbTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        stockfx::clearStockTables(gConn);
        for (const char* t : {"generalledger", "payments"})
            gConn.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        gConn.execute("UPDATE accountledger SET Balance = 0");
        gConn.execute("DELETE FROM accountledger WHERE LedCode IN ('S1', 'FRI', 'CRG')");
        gConn.execute("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
                      "('S1', 'Supplier One', 24, 0, 0), ('FRI', 'Freight Inward', 40, 0, 0), "
                      "('CRG', 'Carriage', 40, 0, 0)");
        gConn.execute("DELETE FROM depot WHERE DCode = 2");
        gConn.execute("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Annex', 'Depot')");
        gConn.execute("REPLACE INTO paramlist (ParamName, ParamType, ParamValue) VALUES ('Cash', 4, 'CA')");
        gPeriodFrom = QDate::currentDate().addYears(-1);
        gPeriodTo = QDate::currentDate().addYears(1);
        gBlnDayClosing = false;
        gExceedBudget = 0;
        gUserId = QStringLiteral("admin");
        gEmpId = QStringLiteral("E0");
        gPurFree = gTaxApplicable = gTaxInfo.VatSlabs = true;
        gVatEnabled = true;  // the discount slabs
        gBlnDiscAfter = false;
        gBlnDepot = true;
        gDefaultDepot = 1;
        gDecimalPlaces = 2;
        gTaxLabel1 = QStringLiteral("Excise");
        gTaxLabel2.clear();
        gTaxInfo.Tax3Label.clear();
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages.append(r.text);
            // The empty line the entry opens is never asked about; a row left
            // out would be, and is a failure of its own.
            return int(MsgBox::Yes);
        });
    }
    void TearDown() override {
        w.reset();
        MsgBox::setHandler(previous_);
    }

    static void pump() {
        for (int i = 0; i < 2; ++i) QCoreApplication::processEvents();
    }
    static void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, Qt::Key(k), mods);
        pump();
    }
    // Types into the open editor (replacing what it shows) and presses Enter;
    // an empty text leaves what it shows, kClear empties it first.
    static inline const QString kClear = QStringLiteral("\x7f");
    static void type(const QString& text) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        if (!text.isEmpty()) {
            QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
            if (text == kClear)
                QTest::keyClick(f, Qt::Key_Delete);
            else
                QTest::keyClicks(f, text);
        }
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : f, Qt::Key_Return);
        pump();
    }

    // The catalogue: medicines (VAT inside the MRP, one with a cess on its VAT,
    // one with a discount slab) and non-medicines (tax 1 and a cess on the
    // value, a discount slab, VAT on free goods at the PTR), each with a
    // batch of single units and one of packs of 10, at uneven rates and MRPs.
    void makeCatalogue() {
        stockfx::addGroup(gConn, "1");
        const auto slab = [&](const QString& code, const char* kind, const Money& rate) {
            gConn.execute("INSERT INTO slabmaster (taxcode, name) VALUES (0, ?)", {QStringLiteral("S%1").arg(++slabs_)});
            const int id = gConn.lastInsertId().toInt();
            gConn.execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, 1, ?, ?, ?)",
                          {id, QDate(2000, 1, 1), QDate(2099, 12, 31), rate.toSql()});
            gConn.execute(QStringLiteral("UPDATE productslab SET %1 = ? WHERE pcode = ? AND purchase = 1")
                              .arg(QLatin1String(kind)),
                          {id, code});
        };
        const struct {
            const char* code;
            bool medicine;
            int cessOn, vatOn;
            bool tax1, cess, discount;
        } kinds[] = {
            {"MA", true, 0, 0, false, false, false},  {"MB", true, 4, 0, false, true, false},
            {"MC", true, 0, 0, false, false, true},   {"NA", false, 0, -1, true, true, false},
            {"NB", false, 0, -1, false, false, true}, {"NC", false, 0, 1, false, false, false},
        };
        for (const auto& k : kinds) {
            const QString code = QString::fromLatin1(k.code);
            stockfx::addProduct(gConn, {.code = code, .category = k.medicine ? 0 : 1});
            gConn.execute("INSERT INTO productslab (pcode, purchase, CessOn, VatOn) VALUES (?, 1, ?, ?)",
                          {code, k.cessOn, k.vatOn});
            const Money vat = gen->vatRate();
            slab(code, "vat", vat);
            Money cessRate;
            QString slabs = QStringLiteral("VAT %1").arg(vat.toString());
            if (k.tax1) {
                // Tax 2 is one the company does not name: not charged.
                slab(code, "tax1", money("2"));
                slab(code, "tax2", money("1.5"));
                slabs += QStringLiteral(", tax 1 2, tax 2 1.5 (not named)");
            }
            if (k.cess) {
                const Money c = gen->chance(50) ? money("1") : money("2.5");
                slab(code, "cess", c);
                cessRate = c;
                slabs += QStringLiteral(", cess %1 on basis %2").arg(c.toString()).arg(k.cessOn);
            }
            if (k.discount) {
                Money d;
                while (d.isZero()) d = gen->discountPercent();
                slab(code, "discount", d);
                slabs += QStringLiteral(", discount %1").arg(d.toString());
            }
            products << Product{code, k.medicine, vat, cessRate, k.cessOn};
            catalogue << QStringLiteral("%1 (%2): %3").arg(code, k.medicine ? "medicine" : "non-medicine", slabs);
            for (const bool pack : {false, true}) {
                FileBatch b;
                b.product = code;
                b.code = pack ? QStringLiteral("T") : QStringLiteral("S");
                b.cf = pack ? 10 : 1;
                b.packing = pack ? QStringLiteral("10's") : QStringLiteral("Single");
                b.purRate = gen->paise(Money(3) * b.cf, Money(300) * b.cf);
                b.salesRate = gen->paise(b.purRate, b.purRate * 5 / 4);
                b.mrp = gen->mrp(b.salesRate, b.salesRate * 3 / 2);
                stockfx::addBatch(gConn, {.product = code,
                                          .batch = b.code,
                                          .cf = b.cf,
                                          .mrp = b.mrp.toString(),
                                          .ptr = b.purRate.toString(),
                                          .salesRate = b.salesRate.toString(),
                                          .purRate = b.purRate.toString(),
                                          .packing = b.packing});
                batches << b;
                catalogue << QStringLiteral("  batch %1/%2: %3 cf %4, rate %5, sales rate %6, MRP %7")
                                 .arg(code, b.code, b.packing)
                                 .arg(b.cf)
                                 .arg(b.purRate.toString(2), b.salesRate.toString(2), b.mrp.toString(2));
            }
        }
    }

    QString cell(int r, int c) const { return w->flxProd->TextMatrix(r, c); }
    QString stockOf(const QString& p, const QString& b) {
        return Quantity::fromVariant(
                   gConn.scalar("SELECT Stock FROM productbatch WHERE pcode = ? AND batchcode = ?", {p, b}))
            .toString();
    }

    // One document drawn and typed into the window; false when it could not be typed.
    struct Shown {
        QList<QStringList> rows;  // the saved rows' figure cells, in grid order
        QStringList foot;         // the footer boxes
        QHash<QString, Quantity> moved;  // base units per batch ("P|B")
        int declinedRow = 0;      // the grid row the save is to leave out, 0 none
        bool emptyRow = false, withoutAccount = false;
        QString roundSign;        // the direction the total was made to round, empty when not
    };
    Shown enterDocument(const QString& kind, int doc);
    void checkSaved(const QString& kind, int number, const Shown& shown);
    void checkRecalled(const QString& kind, int number, const Shown& shown);

    static QStringList footOf(const frmNewPurchaseInvoice& w) {
        QStringList out;
        for (QLineEdit* box : {w.txttotamt, w.txttotdis, w.txttottax, w.txtnettot, w.txttotadj, w.txtAddDis,
                               w.txtroundamt, w.txtgrndtot})
            out << box->objectName() + "=" + figure(box->text()).toString(2);
        return out;
    }
    static QString adjustRowsOf(const frmNewPurchaseInvoice& w) {
        QStringList rows;
        for (int r = 1; r < w.flxadjust->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < w.flxadjust->Cols(); ++c) cells << w.flxadjust->TextMatrix(r, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QStringLiteral("; "));
    }
    static constexpr int kRowCells[] = {Code, Batch, Qty, Free, Disc, PurRate, SalesRate, Mrp, Packing, Cf, Tax, Amount};
    QStringList rowOf(int r) const {
        QStringList out;
        for (int c : kRowCells) {
            const bool text = c == Code || c == Batch || c == Packing;
            out << (text ? cell(r, c).trimmed() : figure(cell(r, c)).toString(2));
        }
        return out;
    }

    std::unique_ptr<frmNewPurchaseInvoice> w;
    std::unique_ptr<UnevenDocuments> gen;
    QList<Product> products;
    QList<FileBatch> batches;
    QStringList catalogue, messages;
    QHash<QString, Quantity> stock;  // each batch's stock as the documents saved so far leave it
    int slabs_ = 0;

private:
    MsgBox::Handler previous_;
    Restore<decltype(gPeriodFrom), decltype(gPeriodTo), decltype(gBlnDayClosing), decltype(gExceedBudget),
            decltype(gUserId), decltype(gEmpId), decltype(gPurFree), decltype(gTaxApplicable), decltype(gTaxInfo),
            decltype(gVatEnabled), decltype(gBlnDiscAfter), decltype(gBlnDepot), decltype(gBlnVatForFree),
            decltype(gDefaultDepot), decltype(gDecimalPlaces), decltype(gTaxLabel1), decltype(gTaxLabel2),
            decltype(gRoundOff), decltype(gBlnCess)>
        keep_{gPeriodFrom,   gPeriodTo,      gBlnDayClosing, gExceedBudget,  gUserId,    gEmpId,     gPurFree,
              gTaxApplicable, gTaxInfo,      gVatEnabled,    gBlnDiscAfter,  gBlnDepot,  gBlnVatForFree,
              gDefaultDepot, gDecimalPlaces, gTaxLabel1,     gTaxLabel2,     gRoundOff,  gBlnCess};
};

UnevenPurchaseDocumentsTest::Shown UnevenPurchaseDocumentsTest::enterDocument(const QString& kind, int doc) {
    Shown shown;
    UnevenDocuments& g = *gen;
    const bool isReturn = kind == QLatin1String("PR");
    gRoundOff = g.chance(60);
    gBlnVatForFree = g.chance(40);
    gBlnDiscAfter = g.chance(20);
    const int depot = g.between(1, 2);
    const QString party = g.chance(50) ? QStringLiteral("CA") : QStringLiteral("S1");
    g.note(QStringLiteral("%1, depot %2, party %3, round-off %4, VAT on free goods %5, discount after tax %6")
               .arg(kind)
               .arg(depot)
               .arg(party, gRoundOff ? "on" : "off", gBlnVatForFree ? "on" : "off", gBlnDiscAfter ? "on" : "off"));
    sbSelectItemData(w->bcDepot, qint16(depot));
    w->bcPartyAcc->setListIndex(w->bcPartyAcc->ItemTextIndex(party));

    w->flxProd->setFocus();
    QTest::mouseClick(w->flxProd->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    w->flxProd->setRow(1);
    w->flxProd->setCol(Code);
    pump();
    const int lines = g.between(1, 4);
    const UnevenDocuments::Unfinished unfinished = g.unfinished(12);
    // The row declined at Save comes after the first line (a first row marked refuses the save).
    const int declinedAfter = unfinished.declinedRow ? g.between(1, lines) : 0;
    const int emptyAfter = unfinished.emptyRowBetween && lines > 1 ? g.between(1, lines - 1) : 0;
    QList<int> keptRows;
    for (int i = 0; i < lines; ++i) {
        if (i > 0 && i == emptyAfter) {
            // Shift+Enter opens another row below, and the row left empty stays between.
            g.note(QStringLiteral("an empty row after line %1").arg(i));
            shown.emptyRow = true;
            key(Qt::Key_Return, Qt::ShiftModifier);
        }
        const Product& p = g.pick(products);
        // A stored batch of single units, of packs (in packs, or loose in single
        // units), or a new one (never returned).
        const int mode = g.between(0, isReturn ? 2 : 3);
        const FileBatch* b = nullptr;
        for (const FileBatch& x : batches)
            if (x.product == p.code && x.code == (mode == 0 ? QStringLiteral("S") : QStringLiteral("T"))) b = &x;
        const QString batchCode = mode == 3 ? QStringLiteral("N%1L%2").arg(doc).arg(i + 1) : b->code;
        const int qty = g.between(1, mode == 2 ? 25 : 40);
        const QString free = g.chance(25) ? QString::number(g.between(1, 4)) : (g.chance(50) ? kClear : QString());
        QString disc = kClear;
        if (g.chance(30)) disc = g.paise(money("0.50"), money("20")).toString(2);
        else if (g.chance(20)) disc = g.discountPercent().toString() + QLatin1Char('%');
        QString rate, salesRate, mrp, packing, cf;
        if (mode == 3) {
            const bool pack = g.chance(40);
            const Money r = g.paise(Money(4), Money(pack ? 900 : 250));
            rate = r.toString(2);
            salesRate = g.paise(r, r * 5 / 4).toString(2);
            mrp = g.mrp(figure(salesRate), figure(salesRate) * 3 / 2).toString(2);
            packing = pack ? QStringLiteral("5's") : QString();
            cf = pack ? QStringLiteral("5") : QString();
        } else {
            if (g.chance(20)) rate = g.paise(b->purRate * 9 / 10, b->purRate).toString(2);
            // Loose units: the packing typed as single units (any letter case).
            if (mode == 2) packing = g.chance(50) ? QStringLiteral("Single") : QStringLiteral("single");
        }
        type(p.code);
        type(batchCode);
        if (mode == 3) {
            if (!w->dpExpiry->isVisible()) {
                ADD_FAILURE() << "no expiry editor for a new batch\n" << g.document().toStdString();
                return shown;
            }
            w->dpExpiry->setValue(QDate::currentDate().addMonths(g.between(8, 40)));
            key(Qt::Key_Return);
        }
        const int row = w->flxProd->Row();
        // A discount amount stays within the line's value (the window refuses
        // one past it): the rate the row shows as the discount is typed (a
        // stored batch's rate, which an earlier document's typed rate may have
        // lowered) or the lower one typed after it, a loose line's valued at
        // the unit rate its packing gives.
        Money shownRate = mode == 3 ? figure(rate) : figure(cell(row, PurRate));
        if (!rate.isEmpty() && figure(rate) < shownRate) shownRate = figure(rate);
        const Money value = shownRate * qty / (mode == 2 ? b->cf : 1);
        if (disc != kClear && !disc.endsWith(QLatin1Char('%')) && figure(disc) * 2 > value) disc = kClear;
        g.note(QStringLiteral("line %1: %2 batch %3%4, qty %5, free %6, disc %7, rate %8, sales %9, MRP %10, "
                              "packing %11, cf %12")
                   .arg(i + 1)
                   .arg(p.code, batchCode, mode == 2 ? " (loose)" : "")
                   .arg(qty)
                   .arg(free == kClear ? "cleared" : free, disc == kClear ? "cleared" : disc, rate, salesRate, mrp,
                        packing, cf));
        for (const QString& c : {QString::number(qty), free, disc, rate, salesRate, mrp, packing, cf}) type(c);
        if (p.medicine) {
            // The VAT inside the MRP of the line's unit, and the amount that takes the discount off.
            const Quantity units = Quantity::fromLeadingNumber(cell(row, Qty)) +
                                   (gBlnVatForFree ? Quantity::fromLeadingNumber(cell(row, Free)) : Quantity());
            const Money tax = medicineTaxOf(p, figure(cell(row, Mrp)), units);
            const Money amount = (figure(cell(row, PurRate)) * Quantity::fromLeadingNumber(cell(row, Qty)) + tax -
                                  figure(cell(row, Disc)))
                                     .roundedHalfAway(2);
            if (figure(cell(row, Tax)) != tax || figure(cell(row, Amount)) != amount) {
                ADD_FAILURE() << "line " << i + 1 << " shows tax " << cell(row, Tax).toStdString() << " and amount "
                              << cell(row, Amount).toStdString() << ", its figures give " << tax.toString(2).toStdString()
                              << " and " << amount.toString(2).toStdString() << " (MRP " << cell(row, Mrp).toStdString()
                              << ", VAT " << p.vat.toString().toStdString() << ", cess " << p.cess.toString().toStdString()
                              << ", units " << units.toString().toStdString() << ")\n"
                              << g.document().toStdString();
                return shown;
            }
        }
        // What the line moves: packs of its cf, and its free units.
        const Quantity base = Quantity(qty) * Quantity::fromLeadingNumber(cell(row, Cf)) +
                              Quantity::fromLeadingNumber(cell(row, Free));
        shown.moved[p.code + QLatin1Char('|') + batchCode] += base;
        keptRows << row;
        if (i + 1 == declinedAfter) {
            // A stored batch's line with a sales rate of 0: marked, left out at Save.
            const Product& d = g.pick(products);
            const int n = g.between(1, 9);
            shown.declinedRow = w->flxProd->Row();
            g.note(QStringLiteral("a declined row %1: %2 batch S, qty %3, sales rate 0").arg(shown.declinedRow).arg(d.code).arg(n));
            for (const QString& c : {d.code, QStringLiteral("S"), QString::number(n), kClear, kClear, QString(),
                                     QStringLiteral("0"), QString(), QString(), QString()})
                type(c);
            if (cell(shown.declinedRow, Mark) != QLatin1String("x")) {
                ADD_FAILURE() << "the declined row is not marked\n" << g.document().toStdString();
                return shown;
            }
        }
    }
    // Add and less rows, and an additional discount. The window refuses a
    // grand total below 0, so what is taken off stays within what the kept
    // rows come to: each less row leaves room for the largest additional
    // discount (12.5% or 25.00) and a rupee's rounding.
    Money room;
    {
        QList<PurchaseLine> kept;
        for (int r : std::as_const(keptRows)) kept << itemLine(*w->flxProd, r);
        room = computePurchaseTotals(kept, Money(), Money()).net;
    }
    const Money keptNet = room;
    const int adjustments = g.chance(35) ? g.between(1, 2) : 0;
    if (adjustments > 0) {
        w->SSpro->setCurrentIndex(1);
        pump();
        for (int i = 0; i < adjustments; ++i) {
            bool add = g.chance(60);
            const QString account = g.chance(50) ? QStringLiteral("Freight Inward") : QStringLiteral("Carriage");
            Money amount = g.paise(money("1"), money("150"));
            const Money lessCap = room - keptNet * 13 / 100 - money("27");
            if (!add && amount > lessCap) {
                if (lessCap >= money("1")) amount = g.paise(money("1"), lessCap);
                else add = true;
            }
            room = add ? room + amount : room - amount;
            g.note(QStringLiteral("%1 %2 %3").arg(add ? "Add" : "Less", account, amount.toString(2)));
            w->cboaddless->setCurrentIndex(w->cboaddless->findText(add ? "Add" : "Less"));
            key(Qt::Key_Return);
            type(account);
            type(amount.toString(2));
        }
        w->SSpro->setCurrentIndex(0);
        pump();
    }
    const auto adjustRow = [&](const QString& kind, const QString& account, const Money& amount) {
        // The page opens the Add/Less cell of its last row, where the rows typed before left it.
        w->SSpro->setCurrentIndex(1);
        pump();
        if (!w->cboaddless->isVisible() || w->flxadjust->Row() != w->flxadjust->Rows() - 1) {
            ADD_FAILURE() << "the Add/Less cell of the last row is not open\n" << g.document().toStdString();
            return;
        }
        w->cboaddless->setFocus();
        w->cboaddless->setCurrentIndex(w->cboaddless->findText(kind));
        key(Qt::Key_Return);
        type(account);
        type(amount.toString(2));
        w->SSpro->setCurrentIndex(0);
        pump();
    };
    // An estimation keeps no add/less rows (its page is disabled).
    const bool adjusts = w->SSpro->isTabEnabled(1);
    if (unfinished.adjustmentWithoutAccount && adjusts) {
        // The party's own ledger typed: the window empties the account, and the row counts nowhere.
        const Money amount = g.paise(money("1"), money("90"));
        g.note(QStringLiteral("an add row of %1 to the party's own ledger (no account)").arg(amount.toString(2)));
        adjustRow(QStringLiteral("Add"), w->bcPartyAcc->Text(), amount);
        shown.withoutAccount = true;
        const int r = w->flxadjust->Rows() - 2;
        if (!w->flxadjust->TextMatrix(r, Account).isEmpty() || figure(w->flxadjust->TextMatrix(r, AdjAmount)) != amount) {
            ADD_FAILURE() << "the row without account reads " << w->flxadjust->TextMatrix(r, Account).toStdString()
                          << " / " << w->flxadjust->TextMatrix(r, AdjAmount).toStdString() << "\n"
                          << g.document().toStdString();
            return shown;
        }
    }
    if (g.chance(20)) {
        const Money amountCap = std::min(money("25"), room - money("2"));
        QString addDis = g.chance(50) && amountCap >= money("1")
                             ? g.paise(money("1"), amountCap).toString(2)
                             : g.discountPercent().toString() + QLatin1Char('%');
        // A percentage is taken of the net shown, which counts a declined row
        // too; the save leaves that row out, so its amount stays within what
        // the kept rows leave (else an amount is typed).
        if (addDis.endsWith(QLatin1Char('%')) &&
            figure(w->txtnettot->text()) * figure(addDis) / 100 > room - money("2") && amountCap >= money("1"))
            addDis = g.paise(money("1"), amountCap).toString(2);
        g.note(QStringLiteral("additional discount %1").arg(addDis));
        w->txtAddDis->setFocus();
        QTest::keyClick(w->txtAddDis, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtAddDis, addDis);
        QTest::keyClick(w->txtAddDis, Qt::Key_Return);
        pump();
    }
    if (gRoundOff && !shown.declinedRow && (adjusts || figure(w->txtAddDis->text()).isZero()) && g.chance(40)) {
        // An add row (an estimation: an additional discount) that makes the
        // total end in paise that round it up, or down.
        const bool up = g.chance(50);
        const Money unrounded = figure(w->txtnettot->text()) + figure(w->txttotadj->text()) - figure(w->txtAddDis->text());
        const Money amount = g.roundingTo(unrounded, up, money("1"), !adjusts);
        g.note(QStringLiteral("%1 %2, to round %3").arg(adjusts ? "add carriage" : "additional discount", amount.toString(2), up ? "up" : "down"));
        if (adjusts) {
            adjustRow(QStringLiteral("Add"), QStringLiteral("Carriage"), amount);
        } else {
            w->txtAddDis->setFocus();
            QTest::keyClick(w->txtAddDis, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->txtAddDis, amount.toString(2));
            QTest::keyClick(w->txtAddDis, Qt::Key_Return);
            pump();
        }
        shown.roundSign = up ? QStringLiteral("+") : QStringLiteral("-");
        if (w->strRoundSign != shown.roundSign) {
            ADD_FAILURE() << "the total rounds " << w->strRoundSign.toStdString() << ", drawn to round "
                          << shown.roundSign.toStdString() << " from " << unrounded.toString(2).toStdString()
                          << "; the foot now reads " << footOf(*w).join(", ").toStdString() << "; adjustments "
                          << adjustRowsOf(*w).toStdString() << "\n"
                          << g.document().toStdString();
            return shown;
        }
    }
    w->commitOpenEditors();
    for (int r : std::as_const(keptRows)) shown.rows << rowOf(r);
    shown.foot = footOf(*w);
    if (shown.declinedRow) {
        // Yes to the question keeps the other rows: the foot the save stores
        // counts them alone (the foot shown counts the marked row too).
        QList<PurchaseLine> kept;
        for (int r : std::as_const(keptRows)) kept << itemLine(*w->flxProd, r);
        const PurchaseTotals t = computePurchaseTotals(kept, figure(w->txttotadj->text()), figure(w->txtAddDis->text()));
        const Money adj = figure(w->txttotadj->text()), addDis = figure(w->txtAddDis->text());
        const RoundedTotal rounded = CalcRound(t.net, adj, addDis);
        const QHash<QString, Money> figures{
            {"txttotamt", t.gross},  {"txttotdis", t.discount},
            {"txttottax", t.tax},    {"txtnettot", t.net},
            {"txtgrndtot", gRoundOff ? rounded.grand : (t.net + adj - addDis).roundedHalfAway(2)}};
        for (QString& f : shown.foot) {
            const QString box = f.section(QLatin1Char('='), 0, 0);
            if (figures.contains(box)) f = box + QLatin1Char('=') + figures.value(box).toString(2);
            if (box == QLatin1String("txtroundamt") && gRoundOff)
                f = box + QLatin1Char('=') + rounded.roundOff.abs().toString(2);
        }
    }
    g.note(QStringLiteral("shown: ") + shown.foot.join(QStringLiteral(", ")));
    for (const QStringList& r : shown.rows) g.note(QStringLiteral("  row ") + r.join(QStringLiteral(" | ")));
    return shown;
}

void UnevenPurchaseDocumentsTest::checkSaved(const QString& kind, int number, const Shown& shown) {
    const QString doc = gen->document() + QStringLiteral("\ncatalogue:\n  ") + catalogue.join(QStringLiteral("\n  "));
    const std::string what = doc.toStdString();
    Recordset m = gConn.openRecordset("SELECT Code, Amt, CashDisc, tottax, AddDiscount FROM transactionmaster "
                                      "WHERE TransType = ? AND VNo = ?",
                                      {kind, number});
    ASSERT_FALSE(m.eof()) << "not saved: " << messages.join("; ").toStdString() << "\n" << what;
    const int code = m.value("Code").toInt();
    const auto footValue = [&](const char* box) {
        for (const QString& f : shown.foot)
            if (f.startsWith(QLatin1String(box) + QLatin1Char('='))) return figure(f.section(QLatin1Char('='), 1));
        return Money();
    };
    // The master row and the detail rows hold what the window showed.
    EXPECT_EQ(m.money("Amt"), footValue("txtnettot")) << what;
    EXPECT_EQ(m.money("CashDisc"), footValue("txttotdis")) << what;
    EXPECT_EQ(m.money("tottax"), footValue("txttottax")) << what;
    EXPECT_EQ(m.money("AddDiscount"), footValue("txtAddDis")) << what;
    QList<QStringList> stored;
    Money vat, cess, taxes[3];
    for (Recordset d = gConn.openRecordset("SELECT PCode, BatchCode, Qty, FreeQty, Discamt, Rate, SalesRate, mrp, "
                                           "Packing, cf, taxamt, grsamt, tax, tax2, ast, vatamt, cessamt "
                                           "FROM transactiondetail WHERE Code = ? ORDER BY SlNo",
                                           {code});
         !d.eof(); d.moveNext()) {
        stored << QStringList{d.text("PCode"),
                              d.text("BatchCode"),
                              d.money("Qty").toString(2),
                              d.money("FreeQty").toString(2),
                              d.money("Discamt").toString(2),
                              d.money("Rate").toString(2),
                              d.money("SalesRate").toString(2),
                              d.money("mrp").toString(2),
                              d.text("Packing").trimmed(),
                              d.money("cf").toString(2),
                              d.money("taxamt").toString(2),
                              d.money("grsamt").toString(2)};
        const Money parts = d.money("tax") + d.money("tax2") + d.money("ast") + d.money("vatamt") + d.money("cessamt");
        EXPECT_EQ(parts, d.money("taxamt")) << "a row's tax is the sum of its parts\n" << what;
        taxes[0] += d.money("tax");
        taxes[1] += d.money("tax2");
        taxes[2] += d.money("ast");
        vat += d.money("vatamt");
        cess += d.money("cessamt");
    }
    EXPECT_EQ(stored, shown.rows) << what;

    // The voucher: its sides agree (an estimation is outside the books), and
    // it posts the totals the footer showed and the tax the rows hold.
    QHash<QString, Money> posted;  // by ledger, debits less credits
    Money dr, cr;
    for (Recordset rs = gConn.openRecordset("SELECT LedCode, DbAmt, CrAmt FROM generalledger WHERE VType = ? AND "
                                            "VNo = ?",
                                            {kind, number});
         !rs.eof(); rs.moveNext()) {
        dr += rs.money("DbAmt");
        cr += rs.money("CrAmt");
        posted[rs.text("LedCode")] += rs.money("DbAmt") - rs.money("CrAmt");
    }
    const bool pi = kind == QLatin1String("PI"), pp = kind == QLatin1String("PP");
    const int side = pi ? 1 : -1;  // a return posts the other way
    if (!pp) {
        EXPECT_EQ(dr, cr) << "debits and credits of " << kind.toStdString() << " " << number << "\n" << what;
    }
    EXPECT_EQ(posted.value(pi || pp ? "PA" : "PR"), footValue("txttotamt") * (pp ? -1 : side)) << what;
    const QString party = posted.contains("S1") ? "S1" : "CA";
    EXPECT_EQ(posted.value(party), -footValue("txtgrndtot") * (pp ? -1 : side)) << what;
    if (!pp) {
        EXPECT_EQ(posted.value("VP"), vat.roundedHalfAway(2) * side) << what;
        EXPECT_EQ(posted.value("CEP"), cess.roundedHalfAway(2) * side) << what;
        EXPECT_EQ(posted.value("T1P"), taxes[0] * side) << what;
        // The discount the rows took off (with the discount after tax a row
        // tells one its amount keeps), and the additional discount.
        Money taken;
        for (const QStringList& r : shown.rows)
            taken += figure(r[5]) * Quantity::fromLeadingNumber(r[2]) + figure(r[10]) - figure(r[11]);
        taken = taken.roundedHalfAway(2);
        if (!gBlnDiscAfter) {
            EXPECT_EQ(taken, footValue("txttotdis")) << "each row takes off its discount\n" << what;
        }
        EXPECT_EQ(posted.value("DP"), -(taken + footValue("txtAddDis")) * side) << what;
        EXPECT_EQ(vat + cess + taxes[0] + taxes[1] + taxes[2], footValue("txttottax")) << what;
    }

    // Stock moved once: each batch by the units its lines brought (a
    // return took them out, an estimation moved none).
    for (auto it = shown.moved.begin(); it != shown.moved.end(); ++it) {
        if (!pp) stock[it.key()] += pi ? it.value() : -it.value();
        const QStringList pb = it.key().split(QLatin1Char('|'));
        EXPECT_EQ(stockOf(pb[0], pb[1]), stock.value(it.key()).toString()) << it.key().toStdString() << "\n" << what;
    }
}

void UnevenPurchaseDocumentsTest::checkRecalled(const QString& kind, int number, const Shown& shown) {
    w->TxtVNo->setEnabled(true);
    w->TxtVNo->setFocus();
    QTest::keyClick(w->TxtVNo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->TxtVNo, QString::number(number));
    QTest::keyClick(w->TxtVNo, Qt::Key_Return);
    pump();
    QList<QStringList> rows;
    for (int r = 1; r < w->flxProd->Rows(); ++r)
        if (!cell(r, Code).trimmed().isEmpty()) rows << rowOf(r);
    const std::string what = gen->document().toStdString();
    EXPECT_EQ(rows, shown.rows) << kind.toStdString() << " " << number << " recalled\n" << what;
    EXPECT_EQ(footOf(*w), shown.foot) << kind.toStdString() << " " << number << " recalled\n" << what;
}

TEST_P(UnevenPurchaseDocumentsTest, EachIsSavedAsShown) {
    const QString kind = QString::fromLatin1(GetParam());
    gen = std::make_unique<UnevenDocuments>(QStringLiteral("purchase ") + kind);
    int drawn[5] = {};
    makeCatalogue();
    w.reset(new frmNewPurchaseInvoice);
    w->setStrType(kind);
    w->setProperty("menuId", 19);
    w->resize(1200, 700);
    w->show();
    w->activateWindow();
    // Nothing needs painting: the cells are read, not looked at.
    w->setUpdatesEnabled(false);
    pump();
    for (int doc = 1; doc <= kDocuments; ++doc) {
        gen->start(doc);
        messages.clear();
        w->ClearFields();
        w->TxtVNo->setText(QString::number(doc));
        const Shown shown = enterDocument(kind, doc);
        if (HasFailure()) return;
        // The save names the declined row and every row left without a
        // product (the entry marks the rows it opens), the trailing one too.
        QStringList named;
        for (int r = 1; r < w->flxProd->Rows(); ++r)
            if (r == shown.declinedRow || cell(r, Code).trimmed().isEmpty()) named << QString::number(r);
        w->CmdSave->setFocus();
        key(Qt::Key_Space);
        const QStringList asked =
            named.isEmpty() ? QStringList()
                            : QStringList{QStringLiteral("The row[s] %1 can't be saved.\r\n Do you want to continue?")
                                              .arg(named.join(QLatin1Char(',')))};
        EXPECT_EQ(messages, asked) << gen->document().toStdString();
        checkSaved(kind, doc, shown);
        if (HasFailure()) return;
        checkRecalled(kind, doc, shown);
        if (HasFailure()) return;
        drawn[0] += shown.declinedRow ? 1 : 0;
        drawn[1] += shown.emptyRow ? 1 : 0;
        drawn[2] += shown.withoutAccount ? 1 : 0;
        drawn[3] += shown.roundSign == QLatin1String("+") ? 1 : 0;
        drawn[4] += shown.roundSign == QLatin1String("-") ? 1 : 0;
    }
    std::printf("purchase %s: %d documents, %d with a declined row, %d with an empty row between, %d with an "
                "adjustment without account, %d rounded up and %d down as drawn\n",
                qPrintable(kind), kDocuments, drawn[0], drawn[1], drawn[2], drawn[3], drawn[4]);
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = ?", {kind}).toInt(), kDocuments);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnevenPurchaseDocumentsTest, testing::Values("PI", "PR", "PP"),
                         [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
