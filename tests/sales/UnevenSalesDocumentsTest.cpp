// Ordinary sales documents with uneven figures, drawn from one seeded source
// (support/UnevenDocuments.h) and typed into their windows as a user types
// them, saved by each window's Save button: invoices, returns and
// estimations of the sales window, counter bills, point-of-sale bills and
// delivery notes. Every document is checked: it is accepted, its voucher
// balances, its stock moved once, the tax and totals stored and posted are
// the ones its window showed, and its recall shows what was saved. The sales
// window's documents are also left unfinished now and then: a row the save
// declines (a quantity of 0 and free goods; Yes to "The row[s] N can't be
// saved" keeps the others), an empty row between two rows, an add/less row
// without an account, and a total made to round up or down. Each counter bill
// of a document (the first and the second of one split over two) and the
// delivery note are left with a declined row (a batch typed, no quantity or a
// quantity of 0) and an empty row between two rows, each asked about with the
// open line at Save; every counter line is checked against its figures worked
// by hand, free goods charged only their VAT where it is charged; neither window keeps
// add/less rows or rounds its total. A point-of-sale bill with the round-off
// on is now and then given a bill discount that makes its total round up or
// down; it takes its lines from the entry line one by one, so it has no row
// to decline or leave empty, and it keeps no add/less rows.
// CORVENA_TEST_SEED replays a run; a failing document is printed whole.

#include "OlderSalesFixture.h"
#include "SalesFixture.h"
#include "support/BooksCheck.h"
#include "support/ModalWindows.h"
#include "support/Restore.h"
#include "support/UnevenDocuments.h"

#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "sales/LineFigures.h"
#include "sales/SalesWindows.h"
#include "sales/frmCounterSales.h"
#include "sales/frmDeliveryNote.h"
#include "sales/frmPOS.h"
#include "sales/frmnewsales.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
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
#include <cstdio>
#include <memory>
#include <optional>

namespace {

Money figure(const QString& text) { return LineFigures::cellValue(text); }
Money figure(const QVariant& v) { return Money::fromVariant(v); }

// One product made for a document, with its one batch.
struct DrawnProduct {
    QString code, name, batch, packing;
    int cf = 1;
    bool medicine = true;  // the VAT inside the MRP; else on top of the rate
    Money mrp, salesRate, ptr;
    std::optional<Money> vat, tax1, discountSlab;
    int vatOn = -1;  // the VAT basis the product names: -1 none, 0 MRP, 1 PTR
};

// One line as typed.
struct DrawnLine {
    int product = 0;
    Quantity qty, free;
    bool single = false;        // loose units of the pack
    std::optional<Money> rate;  // typed; none: the batch's rate as offered
    bool mrpRateType = false;   // the rate type "MRP" chosen instead (the sales window)
    QString discount;           // typed into Tot. Disc: empty, an amount or a percent ("7.75%")
};

struct DrawnAdjustment {
    bool add = true;
    QString ledger;
    Money amount;
};

struct DrawnDocument {
    QList<DrawnProduct> products;
    QList<DrawnLine> lines;
    bool roundOff = false, salesFree = false, vatForFree = false, cashParty = true, discountAfterTax = false;
    qint16 depot = 1;
    QList<DrawnAdjustment> adjustments;
    QString cashDiscount;  // typed into Add. Discount: empty, an amount or a percent
};

// What a kind of document takes.
struct KindTakes {
    bool freeGoods = true, lineDiscounts = true, adjustments = true, cashDiscount = true, creditParty = true;
    bool looseUnits = true, typedRates = true, rateTypes = false;
};

constexpr qint64 kStockEach = 100000;
// How many documents each kind's run makes (CORVENA_DOCUMENTS for a long run by hand).
const int kDocuments = UnevenDocuments::documents(100);

// Draws a document and makes its products (stock in both depots).
DrawnDocument draw(UnevenDocuments& u, const KindTakes& takes, int documentNo, int& slabCode) {
    DrawnDocument d;
    d.roundOff = u.chance(50);
    d.salesFree = takes.freeGoods && u.chance(60);
    d.vatForFree = d.salesFree && u.chance(50);
    d.cashParty = !takes.creditParty || u.chance(50);
    d.depot = u.chance(30) ? 2 : 1;
    d.discountAfterTax = u.chance(25);
    u.note(QStringLiteral("round-off %1, free goods %2, VAT on free %3, party %4, depot %5, discount after tax %6")
               .arg(d.roundOff)
               .arg(d.salesFree)
               .arg(d.vatForFree)
               .arg(d.cashParty ? QStringLiteral("Cash") : QStringLiteral("Uneven Traders"))
               .arg(d.depot)
               .arg(d.discountAfterTax));
    const int productCount = u.between(1, 4);
    for (int i = 0; i < productCount; ++i) {
        DrawnProduct p;
        p.code = QStringLiteral("U%1P%2").arg(documentNo).arg(i + 1);
        p.name = QStringLiteral("Uneven %1/%2").arg(documentNo).arg(i + 1);
        p.batch = QStringLiteral("B%1").arg(u.between(10, 99));
        static const QList<int> cfs{1, 6, 10, 15};
        p.cf = u.pick(cfs);
        p.packing = p.cf == 1 ? QStringLiteral("Each") : QStringLiteral("%1's").arg(p.cf);
        p.medicine = u.chance(60);
        p.mrp = u.mrp(Money(20), Money(1500));
        p.salesRate = u.paise(p.mrp * Money::fromText(QStringLiteral("0.6")), p.mrp * Money::fromText(QStringLiteral("0.9")));
        p.ptr = u.paise(p.salesRate * Money::fromText(QStringLiteral("0.8")), p.salesRate);
        if (p.medicine || u.chance(80)) p.vat = u.vatRate();
        if (!p.medicine && u.chance(30)) p.tax1 = Money::fromText(u.chance(50) ? QStringLiteral("2") : QStringLiteral("1.5"));
        if (takes.lineDiscounts && u.chance(20)) p.discountSlab = u.discountPercent();
        if (p.discountSlab && p.discountSlab->isZero()) p.discountSlab.reset();
        p.vatOn = u.between(-1, 1);
        u.note(QStringLiteral("product %1: %2, %3 (cf %4), MRP %5, sales rate %6, PTR %7, VAT %8 (basis %11), tax 1 %9, "
                              "discount slab %10")
                   .arg(p.code, p.medicine ? QStringLiteral("medicine") : QStringLiteral("non-medicine"), p.packing)
                   .arg(p.cf)
                   .arg(p.mrp.toString(2), p.salesRate.toString(2), p.ptr.toString(2),
                        p.vat ? p.vat->toString(2) : QStringLiteral("none"),
                        p.tax1 ? p.tax1->toString(2) : QStringLiteral("none"),
                        p.discountSlab ? p.discountSlab->toString(2) : QStringLiteral("none"))
                   .arg(p.vatOn));
        Connection& c = gConn;
        c.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, category, stock) VALUES (?, ?, 'G1', ?, ?)"),
                  {p.code, p.name, p.medicine ? 0 : 1, QString::number(2 * kStockEach)});
        c.execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, salesrate, salesrate2, MRP, PTR, "
                                 "cf, Packing, Stock) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {p.code, p.batch, QDate::currentDate().addYears(2), p.salesRate.toSql(), p.salesRate.toSql(),
                   p.mrp.toSql(), p.ptr.toSql(), p.cf, p.packing, QString::number(2 * kStockEach)});
        for (const int depot : {1, 2})
            c.execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase) VALUES (?, ?, ?, ?, ?)"),
                      {QDate::currentDate().addDays(-10), p.code, p.batch, depot, QString::number(kStockEach)});
        c.execute(QStringLiteral("INSERT INTO productslab (pcode, purchase, VatOn) VALUES (?, 0, ?)"), {p.code, p.vatOn});
        const auto slab = [&](const char* kind, const Money& rate) {
            ++slabCode;
            c.execute(QStringLiteral("UPDATE productslab SET %1 = ? WHERE pcode = ? AND purchase = 0")
                          .arg(QLatin1String(kind)),
                      {slabCode, p.code});
            c.execute(QStringLiteral("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, 1, ?, ?, ?)"),
                      {slabCode, QDate::currentDate().addYears(-1), QDate::currentDate().addYears(1), rate.toSql()});
        };
        if (p.vat) slab("vat", *p.vat);
        if (p.tax1) slab("tax1", *p.tax1);
        if (p.discountSlab) slab("discount", *p.discountSlab);
        d.products << p;
    }
    const int lineCount = u.between(1, 4);
    for (int i = 0; i < lineCount; ++i) {
        DrawnLine l;
        l.product = u.between(0, productCount - 1);
        const DrawnProduct& p = d.products.at(l.product);
        l.single = takes.looseUnits && p.cf > 1 && u.chance(35);
        l.qty = Quantity(u.between(1, l.single ? 40 : 12));
        if (d.salesFree && u.chance(40)) l.free = Quantity(u.between(1, 5));
        if (takes.typedRates && u.chance(40))
            l.rate = u.paise(p.salesRate * Money::fromText(QStringLiteral("0.5")), p.salesRate) /
                     Money(l.single ? p.cf : 1);
        if (l.rate) l.rate = l.rate->roundedHalfAway(2);
        l.mrpRateType = takes.rateTypes && !l.rate && u.chance(20);
        if (takes.lineDiscounts && !p.discountSlab) {
            // A discount amount a user gives: at most a tenth of the line's value.
            const Money rate = l.rate ? *l.rate : p.salesRate / Money(l.single ? p.cf : 1);
            const Money most = std::max(Money::fromText(QStringLiteral("0.01")), (rate * l.qty / Money(10)).roundedHalfAway(2));
            switch (u.between(0, 3)) {
            case 1: l.discount = u.paise(Money::fromText(QStringLiteral("0.01")), std::min(Money(9), most)).toString(2); break;
            case 2: l.discount = u.discountPercent().toString(2) + QLatin1Char('%'); break;
            default: break;
            }
        }
        u.note(QStringLiteral("line %1: %2, qty %3, free %4, %5, rate %6, discount \"%7\"")
                   .arg(i + 1)
                   .arg(p.code, l.qty.toString(), l.free.toString(),
                        l.single ? QStringLiteral("Single") : p.packing,
                        l.rate             ? l.rate->toString(2)
                        : l.mrpRateType ? QStringLiteral("the MRP rate type")
                                           : QStringLiteral("as offered"),
                        l.discount));
        d.lines << l;
    }
    // The window refuses a bill whose total is below 0: the less rows and the
    // cash discount take at most three eighths of the least the lines come to
    // (a line gives at most a tenth, or 12.5%, off).
    Money room;
    for (const DrawnLine& l : std::as_const(d.lines)) {
        const DrawnProduct& p = d.products.at(l.product);
        room += (l.rate ? *l.rate : p.salesRate / Money(l.single ? p.cf : 1)) * l.qty;
    }
    room = room * 3 / 8;
    const Money least = Money::fromText(QStringLiteral("0.05"));
    if (takes.adjustments && u.chance(40)) {
        for (int i = u.between(1, 2); i > 0; --i) {
            DrawnAdjustment a;
            a.add = u.chance(60);
            a.ledger = u.chance(50) ? QStringLiteral("Freight Charges") : QStringLiteral("Packing Charges");
            a.amount = u.paise(least, Money(40));
            if (!a.add && a.amount > room) {
                if (room >= least) a.amount = u.paise(least, room);
                else a.add = true;
            }
            if (!a.add) room -= a.amount;
            u.note(QStringLiteral("%1 %2 %3").arg(a.add ? QStringLiteral("Add") : QStringLiteral("Less"), a.ledger,
                                                   a.amount.toString(2)));
            d.adjustments << a;
        }
    }
    if (takes.adjustments && u.unfinished(12).adjustmentWithoutAccount) {
        // An add/less row with an amount and no account: it counts nowhere.
        DrawnAdjustment a;
        a.add = u.chance(50);
        a.amount = u.paise(Money::fromText(QStringLiteral("0.05")), Money(40));
        u.note(QStringLiteral("%1 %2 without an account").arg(a.add ? QStringLiteral("Add") : QStringLiteral("Less"),
                                                                a.amount.toString(2)));
        d.adjustments << a;
    }
    if (takes.cashDiscount && u.chance(35))
        d.cashDiscount = u.chance(50) && room >= least ? u.paise(least, std::min(Money(15), room)).toString(2)
                                                       : u.discountPercent().toString(2) + QLatin1Char('%');
    if (!d.cashDiscount.isEmpty()) u.note(QStringLiteral("cash discount \"%1\"").arg(d.cashDiscount));
    return d;
}

// Stock of each drawn batch, per depot and running: "depot 1|depot 2|running".
QHash<QString, QString> stockOf(const DrawnDocument& d) {
    QHash<QString, QString> out;
    for (const DrawnProduct& p : d.products) {
        const QVariant v = gConn.scalar(
            QStringLiteral("SELECT CONCAT_WS('|', "
                           "(SELECT SUM(OS + Purchase + SR + EX + IReceipt - Sales - PR - SH - DMG - IIssue) + 0 "
                           "FROM inventory WHERE PCode = b.pcode AND BatchCode = b.batchcode AND dcode = 1), "
                           "(SELECT SUM(OS + Purchase + SR + EX + IReceipt - Sales - PR - SH - DMG - IIssue) + 0 "
                           "FROM inventory WHERE PCode = b.pcode AND BatchCode = b.batchcode AND dcode = 2), "
                           "b.Stock + 0) FROM productbatch b WHERE b.pcode = ? AND b.batchcode = ?"),
            {p.code, p.batch});
        out.insert(p.code, v.toString());
    }
    return out;
}

// How a window takes the free goods it moves: none, in base units, or in the line's unit.
enum class FreeMoves { None, BaseUnits, LineUnits };

// The stock expected after the document moved `sign` x its base units (0: none).
QHash<QString, QString> stockAfter(const DrawnDocument& d, const QHash<QString, QString>& before, int sign,
                                   FreeMoves free) {
    QHash<QString, Quantity> moved;
    for (const DrawnLine& l : d.lines) {
        const DrawnProduct& p = d.products.at(l.product);
        const int cf = l.single ? 1 : p.cf;
        moved[p.code] += l.qty * cf + (free == FreeMoves::BaseUnits   ? l.free
                                       : free == FreeMoves::LineUnits ? l.free * cf
                                                                      : Quantity());
    }
    QHash<QString, QString> out;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QStringList parts = it.value().split(QLatin1Char('|'));
        const Quantity change = moved.value(it.key()) * Quantity(sign);
        for (int i : {d.depot - 1, 2})
            parts[i] = (Quantity::fromText(parts[i]) + change).toString(3);
        for (QString& part : parts) part = Quantity::fromText(part).toString(3);
        out.insert(it.key(), parts.join(QLatin1Char('|')));
    }
    return out;
}

QHash<QString, QString> normalised(QHash<QString, QString> stocks) {
    for (QString& s : stocks) {
        QStringList parts = s.split(QLatin1Char('|'));
        for (QString& part : parts) part = Quantity::fromText(part).toString(3);
        s = parts.join(QLatin1Char('|'));
    }
    return stocks;
}

// The debits and credits of a voucher, as "debits/credits".
QString debitsAndCredits(const QString& type, qint64 number) {
    return gConn
        .scalar(QStringLiteral("SELECT CONCAT_WS('/', IFNULL(SUM(DbAmt), 0) + 0, IFNULL(SUM(CrAmt), 0) + 0) "
                               "FROM generalledger WHERE VType = ? AND VNo = ?"),
                {type, number})
        .toString();
}

// Every ledger's running balance, "code:balance" by code.
QString ledgerBalances() {
    return gConn
        .scalar(QStringLiteral("SELECT GROUP_CONCAT(LedCode, ':', IFNULL(Balance, 0) + 0 ORDER BY LedCode SEPARATOR ' ') "
                               "FROM accountledger WHERE IFNULL(Balance, 0) <> 0"))
        .toString();
}

// What one ledger got in a voucher, debits less credits.
Money posted(const QString& type, qint64 number, const QString& ledger) {
    return figure(gConn.scalar(QStringLiteral("SELECT IFNULL(SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)), 0) FROM generalledger "
                                              "WHERE VType = ? AND VNo = ? AND LedCode = ?"),
                               {type, number, ledger}));
}

}  // namespace

class UnevenSalesDocumentsTest : public SalesDbTest {
protected:
    void SetUp() override {
        SalesDbTest::SetUp();
        for (const char* t : {"transactionmaster", "transactiondetail", "generalledger", "inventory", "productslab",
                              "slabdet", "payments", "countersales"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("UPDATE accountledger SET Balance = 0");
        emptyProducts();
        exec("INSERT IGNORE INTO depot (DCode, DName, LedCode) VALUES (2, 'Annex', 'DP2')");
        exec("INSERT IGNORE INTO accountledger (LedCode, LedName, HeadCode) VALUES ('UT1', 'Uneven Traders', 9), "
             "('FRT', 'Freight Charges', 40), ('PKG', 'Packing Charges', 40)");
        for (const char* t : {"SI", "SR", "PS"})
            exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = ?", {QString::fromLatin1(t)});
        gTaxApplicable = true;
        gTaxLabel1 = QStringLiteral("Excise");
        gTaxLabel2.clear();
        gTaxInfo.Tax3Label.clear();
        gTaxInfo.VatSlabs = true;
        gVatEnabled = true;
        gBlnDiscAfter = false;
        gBlnCess = false;
        gDecimalPlaces = 2;
        gNStock = 0;
        gBlnDoctor = gBlnPatient = gBlnRegNo = gBlnSalesDue = false;
        gBlnDosage = false;
        gBlnDepot = true;
        gDefaultDepot = 1;
        gRateEdit = true;
        gBlnHideNoStock = false;
        gBlnDayClosing = false;
        gBlnEditLock = false;
        gExceedBudget = 0;
        gBlnCrLimit = 0;
        gPeriodFrom = QDate::currentDate().addYears(-1);
        gPeriodTo = QDate::currentDate().addYears(1);
    }

    Restore<bool, QString, QString, TaxInfo, bool, bool, bool, qint16, quint8, bool, bool, bool, bool> keep_{
        gTaxApplicable, gTaxLabel1, gTaxLabel2, gTaxInfo, gVatEnabled, gBlnDiscAfter, gBlnCess, gDecimalPlaces,
        gNStock, gBlnDoctor, gBlnPatient, gBlnRegNo, gBlnSalesDue};
    Restore<bool, bool, qint16, bool, bool, bool, bool, quint8, quint8, QDate, QDate, bool, bool, bool> keep2_{
        gBlnDosage, gBlnDepot, gDefaultDepot, gRateEdit, gBlnHideNoStock, gBlnDayClosing, gBlnEditLock,
        gExceedBudget, gBlnCrLimit, gPeriodFrom, gPeriodTo, gRoundOff, gSalesFree, gBlnVatForFree};
    Restore<bool, bool, bool, bool> keep3_{gBlnManufacturer, gBlnSkipFree, gBlnMultiSaleRate, gBlnMultiCurrency};
    int slabCode_ = 1000;
};

// A window of the registry the documents of one kind are typed into, one
// window for them all as at a desk.
template <class W>
class UnevenWindowTest : public UnevenSalesDocumentsTest {
protected:
    void SetUp() override {
        UnevenSalesDocumentsTest::SetUp();
        registerSalesWindows();
    }
    void TearDown() override {
        delete w_.data();
        UnevenSalesDocumentsTest::TearDown();
    }
    // Opens the window afresh, under a menu every login holds.
    void open(const char* name) {
        delete w_.data();
        w_ = qobject_cast<W*>(WindowRegistry::window(QString::fromLatin1(name)));
        ASSERT_TRUE(w_);
        RightsHook::actUnder(w_, 500);
        w_->show();
        QApplication::setActiveWindow(w_);
        pump();
    }
    template <typename T = QWidget>
    T* child(const char* name) const {
        return w_->template findChild<T*>(QString::fromLatin1(name));
    }
    void click(const char* name) {
        QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton);
        pump();
    }
    // The save asked only about the open line the last Enter started, which it leaves out.
    void expectOnlyTheOpenLineLeftOut() const {
        for (const QString& m : messages)
            EXPECT_TRUE(m.startsWith(QStringLiteral("The row[s] ")) && m.contains(QStringLiteral("can't be saved")))
                << m.toStdString();
    }
    QPointer<W> w_;
};

// ---- the sales window -----------------------------------------------------------------------------

namespace {

struct SalesKind {
    const char* type;
    const char* name;
    int stockSign;  // -1 out, +1 in, 0 none
    bool books;
};

// What a sales window document leaves unfinished, drawn beside the document:
// a row the save declines after line `declinedAfter` (a batch typed, a
// quantity of 0 and free goods), an empty row before line `emptyAfter` + 1
// (Shift+Enter in the code box), a total made to round up or down (an add row
// of freight, the estimation's additional discount, bringing it to such
// paise); and the rows typed so.
struct SalesUnfinished {
    int declinedAfter = 0, emptyAfter = 0;
    int roundTo = 0;  // 1 up, -1 down, 0 not drawn
    int declinedRow = 0, emptyRow = 0;
};

// What the sales window shows of a document: each complete row's cells and the foot.
struct SalesShown {
    QList<QStringList> rows;
    QStringList foot;
    QString roundSign;
};

constexpr int kShownColumns[] = {frmnewsales::colCode, frmnewsales::colBatch, frmnewsales::colQty,
                                 frmnewsales::colFree, frmnewsales::colPack, frmnewsales::colRate,
                                 frmnewsales::colDisc, frmnewsales::colMrp, frmnewsales::colTax,
                                 frmnewsales::colAmount};

SalesShown salesShown(frmnewsales* w) {
    SalesShown s;
    for (int r = 1; r < w->flxProd->Rows(); ++r) {
        if (w->flxProd->TextMatrix(r, frmnewsales::colMark) == QLatin1String("x")) continue;
        QStringList row;
        for (const int c : kShownColumns) {
            const QString t = w->flxProd->TextMatrix(r, c).trimmed();
            const bool text = c == frmnewsales::colCode || c == frmnewsales::colBatch || c == frmnewsales::colPack;
            row << (text ? t : figure(t).toString(4));
        }
        s.rows << row;
    }
    for (const QLineEdit* box : {w->txttotamt, w->txttotdis, w->txttottax, w->txtnettot, w->txtAddDis, w->txttotadj,
                                 w->txtroundamt, w->txtgrndtot})
        s.foot << figure(box->text()).toString(2);
    s.foot << figure(w->lblVatTaxforFree->text()).toString(2);
    s.roundSign = w->roundSign();
    return s;
}

}  // namespace

class UnevenSalesWindowTest : public UnevenSalesDocumentsTest, public ::testing::WithParamInterface<SalesKind> {
protected:
    std::unique_ptr<frmnewsales> openSales() {
        auto w = std::make_unique<frmnewsales>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->setProperty("strType", QString::fromLatin1(GetParam().type));
        w->setProperty("menuId", 22);
        w->show();
        w->activateWindow();
        pump();
        w->Form_Activate();
        return w;
    }

    // The adjustment rows, typed over the page's rows. The Add/Less list
    // writes its choice into the row it leaves: it holds each row's own
    // kind before every move, as the user's pick would.
    void typeAdjustments(frmnewsales* w, const QList<DrawnAdjustment>& adjustments) {
        w->SSpro->setCurrentIndex(1);
        pump();
        const auto holdKind = [w] {
            w->cboaddless->setCurrentIndex(
                w->cboaddless->findText(w->flxadjust->TextMatrix(w->flxadjust->Row(), 2)));
        };
        holdKind();
        w->flxadjust->setRows(int(adjustments.size()) + 1);
        for (int i = 0; i < adjustments.size(); ++i) {
            const DrawnAdjustment& a = adjustments.at(i);
            const int r = i + 1;
            holdKind();
            w->flxadjust->setRow(r);
            w->flxadjust->setTextMatrix(r, 1, QString::number(r));
            w->flxadjust->setTextMatrix(r, 2, a.add ? QStringLiteral("Add") : QStringLiteral("Less"));
            w->flxadjust->setTextMatrix(r, 3, a.ledger);
            holdKind();
            w->flxadjust->setCol(4);
            pump();
            ASSERT_TRUE(w->ntxtadamt->isVisible());
            w->ntxtadamt->setText(QString());
            QTest::keyClicks(w->ntxtadamt->Text1, a.amount.toString(2));
            w->flxadjust->setCol(2);
            pump();
            holdKind();
        }
        w->SSpro->setCurrentIndex(0);
        pump();
    }

    // A product's code and batch typed into the grid's open row.
    void typeCodeAndBatch(frmnewsales* w, const DrawnProduct& p) {
        clickCell(w->flxProd, w->flxProd->Row(), frmnewsales::colCode);
        ASSERT_TRUE(w->TxtCode->isVisible());
        QTest::keyClicks(w->TxtCode, p.code);
        key(w->TxtCode, Qt::Key_Return);
        key(w->bcBatch->lineEdit(), Qt::Key_Down);
        key(w->bcBatch->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(w->flxProd->Col(), frmnewsales::colQty);
    }

    // Types the document into the window as a user would, with what it leaves unfinished.
    void typeDocument(frmnewsales* w, DrawnDocument& d, UnevenDocuments& u, SalesUnfinished& left) {
        w->bcPartyAcc->setListIndex(
            w->bcPartyAcc->ListTextIndex(d.cashParty ? QStringLiteral("Cash") : QStringLiteral("Uneven Traders")));
        ASSERT_GE(w->bcPartyAcc->ListIndex(), 0);
        w->bcDepot->setListIndex(w->bcDepot->ListTextIndex(d.depot == 2 ? QStringLiteral("Annex")
                                                                        : QStringLiteral("Main Depot")));
        ASSERT_GE(w->bcDepot->ListIndex(), 0) << w->bcDepot->Text().toStdString();
        for (int i = 0; i < d.lines.size(); ++i) {
            const DrawnLine& l = d.lines.at(i);
            const DrawnProduct& p = d.products.at(l.product);
            if (i > 0 && i == left.emptyAfter) {
                // Shift+Enter in the code box of the open row opens another, the empty one left between.
                const int row = w->flxProd->Row();
                clickCell(w->flxProd, row, frmnewsales::colCode);
                ASSERT_TRUE(w->TxtCode->isVisible());
                key(w->TxtCode, Qt::Key_Return, Qt::ShiftModifier);
                ASSERT_EQ(w->flxProd->Row(), row + 1) << "a row opened below the empty one";
                ASSERT_EQ(w->flxProd->TextMatrix(row, frmnewsales::colCode).trimmed(), QString());
                left.emptyRow = row;
                u.note(QStringLiteral("an empty row %1").arg(row));
            }
            typeCodeAndBatch(w, p);
            if (HasFatalFailure()) return;
            QTest::keyClicks(w->Ntxtqr->Text1, l.qty.toString());
            key(w->Ntxtqr->Text1, Qt::Key_Return);
            if (w->flxProd->Col() == frmnewsales::colFree) {
                if (l.free.isPositive()) QTest::keyClicks(w->Ntxtqr->Text1, l.free.toString());
                key(w->Ntxtqr->Text1, Qt::Key_Return);
            }
            ASSERT_EQ(w->flxProd->Col(), frmnewsales::colPack);
            const QString unit = l.single ? QStringLiteral("Single") : p.packing;
            if (p.cf > 1) {
                w->bcBatch->setListIndex(w->bcBatch->ListTextIndex(unit));
                ASSERT_EQ(w->bcBatch->Text(), unit);
            }
            key(w->bcBatch->lineEdit(), Qt::Key_Return);
            ASSERT_EQ(w->flxProd->Col(), frmnewsales::colRate);
            if (l.rate) {
                w->cborate->lineEdit()->selectAll();
                QTest::keyClicks(w->cborate->lineEdit(), l.rate->toString(2));
            } else if (l.mrpRateType) {
                w->cborate->setCurrentIndex(w->cborate->findText(QStringLiteral("MRP")));
                ASSERT_EQ(w->cborate->currentText(), QStringLiteral("MRP"));
            }
            key(w->cborate, Qt::Key_Return);
            ASSERT_EQ(w->flxProd->Col(), frmnewsales::colDisc) << messages.join('\n').toStdString();
            w->Ntxtqr->Text1->selectAll();
            if (!l.discount.isEmpty()) QTest::keyClicks(w->Ntxtqr->Text1, l.discount);
            key(w->Ntxtqr->Text1, Qt::Key_Return);
            ASSERT_EQ(w->flxProd->Col(), frmnewsales::colCode);
            if (i + 1 == left.declinedAfter) {
                // A batch typed, a quantity of 0 and 2 free: it adds nothing to
                // the bill (free goods carrying VAT would: none then), and
                // Shift+Enter leaves it for the next row.
                const DrawnProduct& dp = d.products.at(u.between(0, int(d.products.size()) - 1));
                left.declinedRow = w->flxProd->Row();
                u.note(QStringLiteral("a declined row %1: %2, quantity 0%3")
                           .arg(left.declinedRow)
                           .arg(dp.code, d.vatForFree ? QString() : QStringLiteral(" + 2 free")));
                typeCodeAndBatch(w, dp);
                if (HasFatalFailure()) return;
                QTest::keyClicks(w->Ntxtqr->Text1, QStringLiteral("0"));
                key(w->Ntxtqr->Text1, Qt::Key_Return);
                if (w->flxProd->Col() == frmnewsales::colFree) {
                    if (!d.vatForFree) QTest::keyClicks(w->Ntxtqr->Text1, QStringLiteral("2"));
                    key(w->Ntxtqr->Text1, Qt::Key_Return);
                }
                ASSERT_EQ(w->flxProd->Col(), frmnewsales::colPack);
                key(w->bcBatch->lineEdit(), Qt::Key_Return, Qt::ShiftModifier);
                ASSERT_EQ(w->flxProd->Row(), left.declinedRow + 1) << "a row opened below the declined one";
                ASSERT_EQ(w->flxProd->TextMatrix(left.declinedRow, frmnewsales::colMark), QStringLiteral("x"))
                    << "the declined row is marked";
            }
        }
        const bool adjusts = w->SSpro->isTabEnabled(1);
        if (!d.adjustments.isEmpty() && adjusts) typeAdjustments(w, d.adjustments);
        if (HasFatalFailure()) return;
        if (!d.cashDiscount.isEmpty()) {
            w->txtAddDis->setFocus();
            pump();
            w->txtAddDis->selectAll();
            QTest::keyClicks(w->txtAddDis, d.cashDiscount);
            key(w->txtAddDis, Qt::Key_Return);
        }
        // Back to the grid's open line, as the user goes to Save (the foot then reads what the rows hold).
        clickCell(w->flxProd, w->flxProd->Rows() - 1, frmnewsales::colCode);
        const Money unrounded =
            figure(w->txtnettot->text()) + figure(w->txttotadj->text()) - figure(w->txtAddDis->text());
        if (left.roundTo != 0 && d.roundOff && (adjusts || d.cashDiscount.isEmpty()) && unrounded > Money(10)) {
            // An add row of freight (the estimation, which keeps none: an
            // additional discount) that brings the total to paise that round it up, or down.
            const bool up = left.roundTo > 0;
            const Money amount = u.roundingTo(unrounded, up, Money(1), !adjusts);
            u.note(QStringLiteral("%1 %2, to round %3")
                       .arg(adjusts ? "add freight" : "additional discount", amount.toString(2), up ? "up" : "down"));
            if (adjusts) {
                // Before a row without an account, which stays the last.
                const bool accountless = !d.adjustments.isEmpty() && d.adjustments.last().ledger.isEmpty();
                d.adjustments.insert(d.adjustments.size() - (accountless ? 1 : 0),
                                     DrawnAdjustment{true, QStringLiteral("Freight Charges"), amount});
                typeAdjustments(w, d.adjustments);
                if (HasFatalFailure()) return;
            } else {
                d.cashDiscount = amount.toString(2);
                w->txtAddDis->setFocus();
                pump();
                w->txtAddDis->selectAll();
                QTest::keyClicks(w->txtAddDis, d.cashDiscount);
                key(w->txtAddDis, Qt::Key_Return);
            }
            clickCell(w->flxProd, w->flxProd->Rows() - 1, frmnewsales::colCode);
            ASSERT_EQ(w->roundSign(), up ? QStringLiteral("+") : QStringLiteral("-"))
                << "drawn to round " << (up ? "up" : "down") << " from " << unrounded.toString(2).toStdString()
                << " by " << amount.toString(2).toStdString() << "; the foot reads net " << w->txtnettot->text().toStdString()
                << ", adjustments " << w->txttotadj->text().toStdString() << ", additional discount "
                << w->txtAddDis->text().toStdString() << ", round-off " << w->txtroundamt->text().toStdString()
                << ", grand total " << w->txtgrndtot->text().toStdString();
        } else {
            left.roundTo = 0;
        }
        // Back to the grid's open line, as the user goes to Save.
        clickCell(w->flxProd, w->flxProd->Rows() - 1, frmnewsales::colCode);
    }

    // Every check of one saved document.
    void checkSaved(const DrawnDocument& d, const SalesShown& shown, qint64 number,
                    const QHash<QString, QString>& stockBefore) {
        const SalesKind& k = GetParam();
        const QString type = QString::fromLatin1(k.type);
        ASSERT_EQ(shown.rows.size(), d.lines.size()) << "every line typed is complete";
        // Stock moved once, in the depot chosen.
        EXPECT_EQ(normalised(stockOf(d)), stockAfter(d, normalised(stockBefore), k.stockSign, d.salesFree ? FreeMoves::BaseUnits : FreeMoves::None));
        // The master and the lines keep the figures shown.
        Recordset m = gConn.openRecordset(
            QStringLiteral("SELECT Code, Amt, CashDisc, AddDiscount, tottax, vatforfree, dcode FROM transactionmaster "
                           "WHERE TransType = ? AND VNo = ?"),
            {type, number});
        ASSERT_FALSE(m.eof());
        const int code = m.value(QStringLiteral("Code")).toInt();
        EXPECT_EQ(m.money(QStringLiteral("Amt")).toString(2), shown.foot[3]) << "Amt is the net total shown";
        EXPECT_EQ(m.money(QStringLiteral("CashDisc")).toString(2), shown.foot[1]);
        EXPECT_EQ(m.money(QStringLiteral("AddDiscount")).toString(2), shown.foot[4]);
        EXPECT_EQ(m.money(QStringLiteral("tottax")).toString(2), shown.foot[2]) << "tottax is the total tax shown";
        EXPECT_EQ(m.value(QStringLiteral("dcode")).toInt(), d.depot);
        const Money freeVat = m.money(QStringLiteral("vatforfree"));
        EXPECT_EQ(freeVat.toString(2), shown.foot[8]) << "vatforfree is the VAT for free shown";
        QList<QStringList> stored;
        Money partsTotal;
        for (Recordset r = gConn.openRecordset(
                 QStringLiteral("SELECT PCode, BatchCode, Qty, FreeQty, Packing, Rate, Discamt, mrp, taxamt, grsamt, "
                                "tax + tax2 + ast + vatamt + IFNULL(CESSAMT, 0) AS parts FROM transactiondetail "
                                "WHERE Code = ? ORDER BY SlNo"),
                 {code});
             !r.eof(); r.moveNext()) {
            stored << QStringList{r.text(QStringLiteral("PCode")),
                                  r.text(QStringLiteral("BatchCode")),
                                  r.money(QStringLiteral("Qty")).toString(4),
                                  r.money(QStringLiteral("FreeQty")).toString(4),
                                  r.text(QStringLiteral("Packing")),
                                  r.money(QStringLiteral("Rate")).toString(4),
                                  r.money(QStringLiteral("Discamt")).toString(4),
                                  r.money(QStringLiteral("mrp")).toString(4),
                                  r.money(QStringLiteral("taxamt")).toString(4),
                                  r.money(QStringLiteral("grsamt")).toString(4)};
            partsTotal += r.money(QStringLiteral("parts"));
        }
        QList<QStringList> expected = shown.rows;
        if (!d.salesFree)
            for (QStringList& row : expected) row[3] = Money().toString(4);
        EXPECT_EQ(stored, expected) << "each stored line is its row as shown";
        EXPECT_EQ((partsTotal + freeVat).toString(2), shown.foot[2])
            << "the lines' tax parts and the VAT for free add up to the tax shown";
        if (!k.books) {
            EXPECT_EQ(debitsAndCredits(type, number), QStringLiteral("0.0000/0.0000")) << "an estimation books nothing";
            return;
        }
        // The voucher balances, and each ledger takes the figure the foot shows.
        const QString dc = debitsAndCredits(type, number);
        const QStringList sides = dc.split(QLatin1Char('/'));
        EXPECT_EQ(Money::fromText(sides.value(0)), Money::fromText(sides.value(1))) << "debits/credits " << dc.toStdString();
        const int sign = type == QLatin1String("SI") ? 1 : -1;  // an invoice debits the party
        const QString party = d.cashParty ? QStringLiteral("CA") : QStringLiteral("UT1");
        EXPECT_EQ((posted(type, number, party) * Money(sign)).toString(2), shown.foot[7]) << "the party owes the grand total";
        // The sales account takes the gross, less what the amounts hold of
        // their tax inside (a line at the MRP rate type).
        Money taxInAmounts;
        for (const QStringList& row : shown.rows)
            taxInAmounts += (Money::fromText(row[5]) * Money::fromText(row[2])).roundedHalfAway(2) -
                            Money::fromText(row[6]) + Money::fromText(row[8]) - Money::fromText(row[9]);
        EXPECT_EQ((posted(type, number, type == QLatin1String("SI") ? QStringLiteral("SA") : QStringLiteral("SR")) *
                   Money(-sign))
                      .toString(2),
                  (figure(shown.foot[0]) - taxInAmounts).toString(2))
            << "the sales account takes the gross";
        Money taxes;
        for (const char* led : {"VS", "CES", "T1S", "T2S", "T3S"}) taxes += posted(type, number, QString::fromLatin1(led));
        EXPECT_EQ((taxes * Money(-sign)).toString(2), shown.foot[2]) << "the tax ledgers take the total tax shown";
        EXPECT_EQ((posted(type, number, QStringLiteral("DS")) * Money(sign)).toString(2),
                  (figure(shown.foot[1]) + figure(shown.foot[4])).toString(2));
        const Money round = posted(type, number, QStringLiteral("RO")) * Money(-sign);
        EXPECT_EQ(round.abs().toString(2), d.roundOff ? shown.foot[6] : QStringLiteral("0.00"));
    }
};

TEST_P(UnevenSalesWindowTest, EveryDocumentSavesAsShown) {
    const SalesKind& k = GetParam();
    UnevenDocuments u(QString::fromLatin1(k.name));
    KindTakes takes;
    takes.adjustments = k.books;
    takes.rateTypes = true;
    // One window takes every document, cleared after each as the user clears it.
    std::unique_ptr<frmnewsales> w = openSales();
    int drawn[5] = {};
    for (int n = 1; n <= kDocuments; ++n) {
        u.start(n);
        DrawnDocument d = draw(u, takes, n, slabCode_);
        const UnevenDocuments::Unfinished unfinished = u.unfinished(12);
        SalesUnfinished left;
        // The row declined at Save comes after the first line (a first row that adds nothing refuses the save).
        if (unfinished.declinedRow) left.declinedAfter = u.between(1, int(d.lines.size()));
        if (unfinished.emptyRowBetween && d.lines.size() > 1) left.emptyAfter = u.between(1, int(d.lines.size()) - 1);
        if (d.roundOff && u.chance(40)) left.roundTo = u.chance(50) ? 1 : -1;
        SCOPED_TRACE(u.document().toStdString());
        gRoundOff = d.roundOff;
        gSalesFree = d.salesFree;
        gBlnVatForFree = d.vatForFree;
        gBlnDiscAfter = d.discountAfterTax;
        messages.clear();
        typeDocument(w.get(), d, u, left);
        if (HasFatalFailure()) return;
        const SalesShown shown = salesShown(w.get());
        const QHash<QString, QString> before = stockOf(d);
        const qint64 number = figure(w->txtBillNo->Text()).toString(0).toLongLong();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        // A row without an account (drawn last) is left out, asked about when other rows stand with it.
        // A declined row is asked about first; an empty one is left out unasked.
        const bool withoutAccount = !d.adjustments.isEmpty() && d.adjustments.last().ledger.isEmpty();
        QStringList asked;
        if (left.declinedRow)
            asked << QStringLiteral("The row[s] %1 can't be saved.\n Do you want to continue?").arg(left.declinedRow);
        if (withoutAccount && d.adjustments.size() > 1)
            asked << QStringLiteral("The row[s] %1 can't be saved in Adjustments.\n Do you want to continue?")
                         .arg(d.adjustments.size());
        ASSERT_EQ(messages, asked) << "refused";
        drawn[0] += left.declinedRow ? 1 : 0;
        drawn[1] += left.emptyRow ? 1 : 0;
        drawn[2] += withoutAccount ? 1 : 0;
        drawn[3] += left.roundTo > 0 ? 1 : 0;
        drawn[4] += left.roundTo < 0 ? 1 : 0;
        if (withoutAccount) {
            EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM generalledger WHERE VType = ? AND VNo = ? AND "
                                                  "(LedCode IS NULL OR LedCode = '')"),
                                   {QString::fromLatin1(k.type), number})
                          .toInt(),
                      0)
                << "the row without an account is posted nowhere";
        }
        ASSERT_FALSE(gConn.scalar(QStringLiteral("SELECT Code FROM transactionmaster WHERE TransType = ? AND VNo = ?"),
                                  {QString::fromLatin1(k.type), number})
                         .isNull())
            << "saved under " << number;
        checkSaved(d, shown, number, before);
        // The recall shows what was saved.
        w->txtBillNo->setText(QString::number(number));
        w->ShowRecord();
        pump();
        const SalesShown recalled = salesShown(w.get());
        EXPECT_EQ(recalled.rows, shown.rows) << "the recall shows the lines as saved";
        EXPECT_EQ(recalled.foot, shown.foot) << "the recall shows the foot as saved";
        QTest::mouseClick(w->CmdClear, Qt::LeftButton);
        pump();
        if (HasFailure()) return;  // the first document that fails is the one printed
    }
    std::printf("%s: %d documents, %d with a declined row, %d with an empty row between, %d with an adjustment "
                "without account, %d rounded up and %d down as drawn\n",
                k.name, kDocuments, drawn[0], drawn[1], drawn[2], drawn[3], drawn[4]);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnevenSalesWindowTest,
                         ::testing::Values(SalesKind{"SI", "sales invoice", -1, true},
                                           SalesKind{"SR", "sales return", 1, true},
                                           SalesKind{"PS", "sales estimation", 0, false}),
                         [](const ::testing::TestParamInfo<SalesKind>& i) { return std::string(i.param.type); });

// ---- counter sales --------------------------------------------------------------------------------

namespace {

// A counter line worked by hand from what was drawn, as the window's pricing
// says: "rate|amount|VAT". A medicine's rate takes on the VAT one unit holds
// inside its MRP (MRP x 100 / (100 + VAT %) x VAT % / 100) while it is the
// batch's rate; it charges rate x quantity sold, and its free units only the
// VAT they carry while VAT is charged on free goods. A non-medicine line charges
// rate x quantity less its discount, tax 1 on that, and VAT on that plus tax 1
// (or on the price of the VAT basis it names, per the line's unit), with the
// free units' VAT on that price while VAT is charged on free goods.
QString counterLineByHand(const DrawnDocument& d, const DrawnLine& l) {
    const DrawnProduct& p = d.products.at(l.product);
    const Money hundred(100);
    const auto r2 = [](Money m) { return m.roundedHalfAway(2); };
    const auto perUnit = [&](Money packFigure) {
        return l.single ? packFigure.dividedHalfAway(Money(p.cf), 2) : r2(packFigure);
    };
    const Money vatRate = p.vat.value_or(Money());
    const Money batchRate = perUnit(p.salesRate);
    const Quantity taxedFree = d.vatForFree ? l.free : Quantity();
    const Money typedDiscount = l.discount.endsWith(QLatin1Char('%')) ? Money() : figure(l.discount);
    Money rate = l.rate ? *l.rate : batchRate;
    Money amount, vat;
    if (p.medicine) {
        const Money mrp = perUnit(p.mrp);
        const Money perUnitVat = vatRate * (mrp * hundred / (hundred + vatRate)) / hundred;
        if (rate == batchRate) rate = r2(perUnitVat + batchRate);
        Money discount = typedDiscount;
        if (p.discountSlab) discount = d.discountAfterTax ? Money() : *p.discountSlab * (rate * l.qty) / hundred;
        // The VAT inside the taxed units' MRP, and the free units' share of it, each one
        // division (not a unit's VAT times the units).
        const Money freeVat = vatRate * (mrp * taxedFree) / (hundred + vatRate);
        amount = r2(r2(rate * l.qty + freeVat) - discount);
        vat = r2(vatRate * (mrp * (l.qty + taxedFree)) / (hundred + vatRate));
    } else {
        const Money gross = l.single ? r2(rate * l.qty) : rate * l.qty;
        Money discount = typedDiscount;
        if (p.discountSlab) discount = d.discountAfterTax ? Money() : *p.discountSlab * gross / hundred;
        const Money net = gross - discount;
        const Money tax1 = p.tax1 ? *p.tax1 * net / hundred : Money();
        const Money basis = perUnit(p.vatOn == 0 ? p.mrp : p.vatOn == 1 ? p.ptr : p.salesRate);
        if (p.vat) {
            if (p.vatOn == -1)
                vat = (vatRate * (net + tax1)).dividedHalfAway(hundred, 2);
            else if (basis.isPositive())
                vat = (vatRate * (basis * l.qty - (d.discountAfterTax ? Money() : discount))).dividedHalfAway(hundred, 2);
            if (basis.isPositive()) vat += (basis * taxedFree * vatRate).dividedHalfAway(hundred, 2);
        }
        amount = r2(net + tax1 + vat);
    }
    return QStringList{rate.toString(2), amount.toString(2), vat.toString(2)}.join(QLatin1Char('|'));
}

}  // namespace

class UnevenCounterSalesTest : public UnevenWindowTest<frmCounterSales> {
protected:
    void SetUp() override {
        UnevenWindowTest::SetUp();
        exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = 'CS'");
        gBlnManufacturer = false;
        gBlnSkipFree = false;
        gBlnMultiSaleRate = false;
    }
    FlexGrid* bill() const { return child<FlexGrid>("flxProduct"); }
    FlexGrid* posting() const { return child<FlexGrid>("flxPostProduct"); }
    // Types into the editor over the current cell, then Enter.
    void type(const char* editor, const QString& text) {
        QWidget* e = child(editor);
        ASSERT_TRUE(e->isVisible()) << editor << ": " << messages.join('\n').toStdString() << " focus on "
                                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                    : std::string("none"));
        QLineEdit* edit = qobject_cast<QLineEdit*>(e) ? static_cast<QLineEdit*>(e) : e->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        edit->selectAll();
        if (!text.isEmpty()) QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The rows of a grid as shown: the figures the save takes.
    static QList<QStringList> rowsOf(FlexGrid* g) {
        QList<QStringList> rows;
        for (int r = 1; r < g->Rows(); ++r) {
            if (!g->TextMatrix(r, frmCounterSales::kMark).isEmpty()) continue;
            QStringList row{g->TextMatrix(r, frmCounterSales::kCode).trimmed(),
                            g->TextMatrix(r, frmCounterSales::kBatch).trimmed(),
                            g->TextMatrix(r, frmCounterSales::kPacking).trimmed()};
            for (const int c : {frmCounterSales::kQty, frmCounterSales::kFree, frmCounterSales::kRate,
                                frmCounterSales::kAmount, frmCounterSales::kCf, frmCounterSales::kMrp,
                                frmCounterSales::kTax1Amt, frmCounterSales::kTax2Amt, frmCounterSales::kTax3Amt,
                                frmCounterSales::kVatAmt, frmCounterSales::kDiscAmt, frmCounterSales::kCessAmt})
                row << figure(g->TextMatrix(r, c)).toString(4);
            rows << row;
        }
        return rows;
    }
    // Shift+Enter in an editor of the current row: a row opens at the end, the current one left as it is.
    void newRowFrom(const char* editor) {
        QWidget* e = child(editor);
        ASSERT_TRUE(e->isVisible()) << editor;
        QLineEdit* edit = qobject_cast<QLineEdit*>(e) ? static_cast<QLineEdit*>(e) : e->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    }
    // One bill of lines typed at the counter and saved; its total as shown.
    // An empty row is left before line `emptyBefore` (0 none), a declined row
    // (a batch typed, a quantity of 0) after line `declinedAfter` (0 none);
    // the save asks about them and the open line, and keeps the others.
    Money typeBill(UnevenDocuments& u, const DrawnDocument& d, const QList<DrawnLine>& lines, int emptyBefore = 0,
                   int declinedAfter = 0) {
        bill()->setFocus();
        bill()->setRow(1);
        bill()->setCol(frmCounterSales::kCode);
        QList<int> leftOut;
        for (int i = 0; i < lines.size(); ++i) {
            const DrawnLine& l = lines.at(i);
            const DrawnProduct& p = d.products.at(l.product);
            if (i > 0 && i == emptyBefore) {
                const int row = bill()->Row();
                u.note(QStringLiteral("an empty row %1 on the bill").arg(row));
                newRowFrom("TxtCode");
                if (HasFatalFailure()) return Money();
                EXPECT_EQ(bill()->Row(), row + 1) << "a row opened below the empty one";
                EXPECT_EQ(bill()->TextMatrix(row, frmCounterSales::kMark), QStringLiteral("x"));
                leftOut << row;
            }
            type("TxtCode", p.code);
            type("bcBatch", p.batch);
            type("bcUnit", l.single ? QStringLiteral("Single") : p.packing);
            type("TxtQty", l.qty.toString());
            if (d.salesFree) type("TxtFree", l.free.isPositive() ? l.free.toString() : QString());
            type("TxtRate", l.rate ? l.rate->toString(2) : QString());
            // The counter's discount is an amount.
            type("txtDisc", l.discount.endsWith(QLatin1Char('%')) ? QString() : l.discount);
            if (HasFatalFailure()) return Money();
            if (i + 1 == declinedAfter) {
                const DrawnProduct& dp = d.products.at(u.between(0, int(d.products.size()) - 1));
                const int row = bill()->Row();
                u.note(QStringLiteral("a declined row %1 on the bill: %2, quantity 0").arg(row).arg(dp.code));
                type("TxtCode", dp.code);
                type("bcBatch", dp.batch);
                type("bcUnit", dp.packing);
                QWidget* qty = child("TxtQty");
                if (!qty->isVisible()) {
                    ADD_FAILURE() << "no quantity box over the declined row";
                    return Money();
                }
                static_cast<QLineEdit*>(qty)->selectAll();
                QTest::keyClicks(static_cast<QLineEdit*>(qty), QStringLiteral("0"));
                newRowFrom("TxtQty");
                if (HasFatalFailure()) return Money();
                EXPECT_EQ(bill()->Row(), row + 1) << "a row opened below the declined one";
                EXPECT_EQ(bill()->TextMatrix(row, frmCounterSales::kMark), QStringLiteral("x")) << "the declined row is marked";
                leftOut << row;
            }
        }
        const Money total = figure(child<QLabel>("lblNetAmt")->text());
        const int openRow = bill()->Rows() - 1;
        messages.clear();
        click("CmdSave");
        if (leftOut.isEmpty()) {
            expectOnlyTheOpenLineLeftOut();
        } else {
            leftOut << openRow;
            std::sort(leftOut.begin(), leftOut.end());
            QStringList rows;
            for (int r : leftOut) rows << QString::number(r);
            EXPECT_EQ(messages, QStringList{QStringLiteral("The row[s] %1 can't be saved.\r\n Do you want to continue?")
                                                .arg(rows.join(QLatin1Char(',')))})
                << "only the rows left out are asked about";
        }
        return total;
    }
};

TEST_F(UnevenCounterSalesTest, EveryPostedVoucherSavesAsShown) {
    UnevenDocuments u(QStringLiteral("counter sales"));
    KindTakes takes;
    takes.adjustments = takes.cashDiscount = takes.creditParty = false;
    std::optional<bool> openedWithFree;
    int drawn[4] = {};
    for (int n = 1; n <= kDocuments; ++n) {
        u.start(n);
        DrawnDocument d = draw(u, takes, n, slabCode_);
        SCOPED_TRACE(u.document().toStdString());
        gSalesFree = d.salesFree;
        gBlnVatForFree = d.vatForFree;
        gBlnDiscAfter = d.discountAfterTax;
        gDefaultDepot = d.depot;
        // The window lays its grids out for the company's free-goods switch as it opens.
        if (openedWithFree != d.salesFree) {
            open("frmCounterSales");
            if (HasFatalFailure()) return;
            openedWithFree = d.salesFree;
        }
        const QHash<QString, QString> before = stockOf(d);
        const QString balancesBefore = ledgerBalances();
        // One bill, or the lines over two bills waiting together for the post.
        const qsizetype split = d.lines.size() > 1 && u.chance(50) ? d.lines.size() / 2 : d.lines.size();
        // Each bill left unfinished now and then: an empty row between two of its lines, a declined row.
        Money billed;
        for (const auto& [from, count] : {std::pair{qsizetype(0), split}, std::pair{split, d.lines.size() - split}}) {
            if (count == 0) continue;
            const UnevenDocuments::Unfinished unfinished = u.unfinished(12);
            const int emptyBefore = unfinished.emptyRowBetween && count > 1 ? u.between(1, int(count) - 1) : 0;
            const int declinedAfter = unfinished.declinedRow ? u.between(1, int(count)) : 0;
            drawn[0] += declinedAfter ? 1 : 0;
            drawn[1] += emptyBefore ? 1 : 0;
            if (from > 0) drawn[3] += emptyBefore || declinedAfter ? 1 : 0;
            billed += typeBill(u, d, d.lines.mid(from, count), emptyBefore, declinedAfter);
            if (HasFatalFailure()) return;
        }
        // The bills moved their stock, once.
        EXPECT_EQ(normalised(stockOf(d)), stockAfter(d, normalised(before), -1, FreeMoves::LineUnits)) << "stock moved by the bills";
        const QList<QStringList> shown = rowsOf(posting());
        const QString total = figure(child<QLabel>("lblPTotalAmt")->text()).toString(2);
        EXPECT_EQ(shown.size(), d.lines.size()) << "every line waits for the post";
        Money byHand;
        for (int i = 0; i < std::min(shown.size(), d.lines.size()); ++i) {
            const QStringList& row = shown.at(i);
            const QString worked = counterLineByHand(d, d.lines.at(i));
            EXPECT_EQ(QStringList({Money::fromText(row[5]).toString(2), Money::fromText(row[6]).toString(2),
                                   Money::fromText(row[12]).toString(2)})
                          .join(QLatin1Char('|')),
                      worked)
                << "line " << i + 1 << " as worked by hand (rate|amount|VAT)";
            byHand += Money::fromText(worked.section(QLatin1Char('|'), 1, 1));
        }
        drawn[2] += std::any_of(d.lines.cbegin(), d.lines.cend(), [](const DrawnLine& l) { return l.free.isPositive(); });
        EXPECT_EQ(total, billed.toString(2)) << "the post takes what the bills charged";
        EXPECT_EQ(total, byHand.toString(2)) << "the bills charge their lines as worked by hand";
        const int number = figure(child<NumericText>("TxtVNo")->Text()).toString(0).toInt();
        messages.clear();
        click("cmdpost");
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(normalised(stockOf(d)), stockAfter(d, normalised(before), -1, FreeMoves::LineUnits)) << "the post moves no stock";
        const QString dc = debitsAndCredits(QStringLiteral("CS"), number);
        EXPECT_EQ(dc, QStringLiteral("%1/%1").arg(Money::fromText(total).toString(4))) << "the voucher books the total shown";
        Recordset m = gConn.openRecordset(
            QStringLiteral("SELECT Code, Amt, tottax, VatForFree FROM transactionmaster WHERE TransType = 'CS' AND VNo = ?"),
            {number});
        ASSERT_FALSE(m.eof());
        EXPECT_EQ(m.money(QStringLiteral("Amt")).toString(2), total);
        QList<QStringList> stored;
        Money taxes, shownTaxes, freeVat;
        for (Recordset r = gConn.openRecordset(
                 QStringLiteral("SELECT PCode, BatchCode, Packing, Qty, FreeQty, Rate, grsamt, cf, mrp, tax, tax2, ast, "
                                "vatamt, Discamt, CESSAMT, taxamt FROM transactiondetail WHERE Code = ? ORDER BY SlNo"),
                 {m.value(QStringLiteral("Code"))});
             !r.eof(); r.moveNext()) {
            const Quantity cf = r.quantity(QStringLiteral("cf"));
            // The VAT of its free units is in its whole tax beside its vatamt; the row shows them together.
            const Money lineFreeVat =
                std::max(Money(), r.money(QStringLiteral("taxamt")) - r.money(QStringLiteral("tax")) -
                                      r.money(QStringLiteral("tax2")) - r.money(QStringLiteral("ast")) -
                                      r.money(QStringLiteral("vatamt")) - r.money(QStringLiteral("CESSAMT")));
            freeVat += lineFreeVat;
            stored << QStringList{r.text(QStringLiteral("PCode")), r.text(QStringLiteral("BatchCode")),
                                  r.text(QStringLiteral("Packing")), r.money(QStringLiteral("Qty")).toString(4),
                                  // Free goods are kept in base units, typed in the line's unit.
                                  Money::fromRaw((r.quantity(QStringLiteral("FreeQty")) / cf).raw()).toString(4),
                                  r.money(QStringLiteral("Rate")).toString(4), r.money(QStringLiteral("grsamt")).toString(4),
                                  Money::fromRaw(cf.raw()).toString(4), r.money(QStringLiteral("mrp")).toString(4),
                                  r.money(QStringLiteral("tax")).toString(4), r.money(QStringLiteral("tax2")).toString(4),
                                  r.money(QStringLiteral("ast")).toString(4),
                                  (r.money(QStringLiteral("vatamt")) + lineFreeVat).toString(4),
                                  r.money(QStringLiteral("Discamt")).toString(4), r.money(QStringLiteral("CESSAMT")).toString(4)};
            taxes += r.money(QStringLiteral("taxamt"));
        }
        EXPECT_EQ(stored, shown) << "each stored line is its row as shown";
        for (const QStringList& row : shown)
            for (int i : {9, 10, 11, 12, 14}) shownTaxes += Money::fromText(row[i]);
        EXPECT_EQ(m.money(QStringLiteral("tottax")), taxes);
        EXPECT_EQ(taxes, shownTaxes) << "the stored tax is the taxes shown";
        EXPECT_EQ(m.money(QStringLiteral("VatForFree")), freeVat) << "the voucher's VAT for free is its lines'";
        if (!d.vatForFree || !d.salesFree) {
            EXPECT_TRUE(freeVat.isZero()) << "free goods charge no VAT";
        }
        // The recall shows what was posted.
        child<NumericText>("TxtVNo")->setText(QString::number(number));
        ASSERT_TRUE(w_->ShowRecord());
        EXPECT_EQ(rowsOf(posting()), shown);
        EXPECT_EQ(figure(child<QLabel>("lblPTotalAmt")->text()).toString(2), total);
        // Now and then the voucher shown is cancelled: its stock comes back,
        // its ledger lines and the balances they moved go, its rows stay marked.
        if (u.chance(40)) {
            u.note(QStringLiteral("cancelled after the recall"));
            messages.clear();
            click("CmdDelete");
            EXPECT_EQ(messages, QStringList{QStringLiteral("Do you want to Cancel the current Bill?")});
            EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM generalledger WHERE VType = 'CS' AND VNo = ?"), {number})
                          .toInt(),
                      0)
                << "its ledger lines are gone";
            EXPECT_EQ(ledgerBalances(), balancesBefore) << "the balances stand where they stood before the post";
            EXPECT_EQ(normalised(stockOf(d)), normalised(before)) << "the cancel gives the bills' stock back";
            EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT CONCAT(COUNT(*), '|', MIN(Cancelled)) FROM transactionmaster "
                                                  "WHERE TransType = 'CS' AND VNo = ?"),
                                   {number}).toString(),
                      QStringLiteral("1|1"));
            EXPECT_FALSE(child<QPushButton>("CmdDelete")->isEnabled()) << "a new bill after the cancel";
        }
        click("CmdClear");
        if (HasFailure()) return;  // the first document that fails is the one printed
    }
    std::printf("counter sales: %d documents, %d bills with a declined row, %d with an empty row between (%d "
                "second bills left unfinished), %d documents with free goods\n",
                kDocuments, drawn[0], drawn[1], drawn[3], drawn[2]);
}

// ---- point of sale --------------------------------------------------------------------------------

class UnevenPosTest : public UnevenWindowTest<frmPOS> {
protected:
    QWidget* focused() const { return QApplication::focusWidget(); }
    void press(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        if (!focused()) {  // a message box just closed: the window is active again
            QApplication::setActiveWindow(w_);
            pump();
        }
        ASSERT_TRUE(focused());
        QTest::keyClick(focused(), Qt::Key(k), m);
        pump();
    }
    void typeIn(const QString& text) {
        QTest::keyClicks(focused(), text);
        pump();
    }
    static bool within(QWidget* focus, QWidget* control) { return focus && (focus == control || control->isAncestorOf(focus)); }
    // A line typed on the entry line: code, batch, quantity, unit and rate, each with Enter.
    void typeLine(const DrawnProduct& p, const DrawnLine& l) {
        child<QLineEdit>("TxtCode")->setFocus();
        typeIn(p.code);
        press(Qt::Key_Return);
        ASSERT_TRUE(within(focused(), child<BCombo>("bcBatch"))) << messages.join('\n').toStdString();
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), child<QLineEdit>("TxtQty"));
        child<QLineEdit>("TxtQty")->selectAll();
        typeIn(l.qty.toString());
        press(Qt::Key_Return);
        auto* unit = child<BCombo>("bcpacking");
        ASSERT_TRUE(within(focused(), unit));
        const QString wanted = l.single ? QStringLiteral("Single") : p.packing;
        if (unit->ListTextIndex(wanted) >= 0) unit->setListIndex(unit->ListTextIndex(wanted));
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), child<QLineEdit>("TxtRate"));
        if (l.rate) {
            child<QLineEdit>("TxtRate")->selectAll();
            typeIn(l.rate->toString(2));
        }
        press(Qt::Key_Return);
    }
    // The rows with each expiry's year in two digits ("31/Dec/28" for "31/Dec/2028").
    static QStringList withTwoDigitYears(QStringList rows) {
        for (QString& row : rows)
            row.replace(QRegularExpression(QStringLiteral("(\\|\\d\\d/[A-Z][a-z]{2}/)\\d\\d(\\d\\d\\|)")), QStringLiteral("\\1\\2"));
        return rows;
    }
    // The bill as shown: each line's figures and the totals.
    QStringList shownBill() const {
        QStringList out;
        auto* g = child<FlexGrid>("flxProd");
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList row;
            for (int c = 1; c < g->Cols(); ++c) row << g->TextMatrix(r, c);
            out << row.join(QLatin1Char('|'));
        }
        for (const char* l : {"LblGrossTotal", "LblNetTotal", "LblTotalDisc", "LblTotalTax", "LblGrantTotal"})
            out << QString::fromLatin1(l) + QLatin1Char('=') + child<QLabel>(l)->text();
        return out;
    }
};

TEST_F(UnevenPosTest, EveryBillSavesAsShown) {
    UnevenDocuments u(QStringLiteral("POS bill"));
    KindTakes takes;
    takes.freeGoods = takes.adjustments = false;
    takes.lineDiscounts = true;  // a discount slab; the entry line takes no discount typed
    open("frmPOS");
    if (HasFatalFailure()) return;
    int drawn[2] = {};
    for (int n = 1; n <= kDocuments; ++n) {
        u.start(n);
        DrawnDocument d = draw(u, takes, n, slabCode_);
        SCOPED_TRACE(u.document().toStdString());
        gRoundOff = d.roundOff;
        gBlnDiscAfter = d.discountAfterTax;
        const QHash<QString, QString> before = stockOf(d);
        const QString balancesBefore = ledgerBalances();
        for (const DrawnLine& l : d.lines) {
            typeLine(d.products.at(l.product), l);
            if (HasFatalFailure()) return;
        }
        // With the round-off on, now and then a bill discount that brings the total to paise that round it up or down.
        int roundTo = 0;
        const Money unrounded = figure(child<QLabel>("LblNetTotal")->text());
        if (d.roundOff && unrounded > Money(10) && u.chance(40)) {
            roundTo = u.chance(50) ? 1 : -1;
            d.cashDiscount = u.roundingTo(unrounded, roundTo > 0, Money(1), true).toString(2);
            u.note(QStringLiteral("bill discount %1, to round %2").arg(d.cashDiscount, roundTo > 0 ? "up" : "down"));
        }
        drawn[0] += roundTo > 0 ? 1 : 0;
        drawn[1] += roundTo < 0 ? 1 : 0;
        // A bill discount, as an amount.
        if (!d.cashDiscount.isEmpty() && !d.cashDiscount.endsWith(QLatin1Char('%'))) {
            child<QLineEdit>("TxtSplDiscBill")->setFocus();
            child<QLineEdit>("TxtSplDiscBill")->selectAll();
            typeIn(d.cashDiscount);
            press(Qt::Key_Return);
        }
        if (roundTo != 0) {
            const Money due = unrounded - Money::fromText(d.cashDiscount);
            // Paise above a half round up, below it down, and a half to the even whole rupee.
            const qint64 rupees = due.raw() / Money::Scale, fraction = due.raw() % Money::Scale;
            const bool up = fraction > Money::Scale / 2 || (fraction == Money::Scale / 2 && rupees % 2 == 1);
            if (fraction != Money::Scale / 2) {
                EXPECT_EQ(up, roundTo > 0) << "drawn to round " << (roundTo > 0 ? "up" : "down");
            }
            EXPECT_EQ(figure(child<QLabel>("LblGrantTotal")->text()), Money::fromRaw((rupees + (up ? 1 : 0)) * Money::Scale))
                << "the grand total of " << due.toString(4).toStdString() << " rounds " << (up ? "up" : "down");
        }
        auto* depots = child<BCombo>("bcDepot");
        depots->setListIndex(depots->ListTextIndex(d.depot == 2 ? QStringLiteral("Annex") : QStringLiteral("Main Depot")));
        ASSERT_GE(depots->ListIndex(), 0);
        press(Qt::Key_F7);
        child<BCombo>("bcPartyAcc")->lineEdit()->selectAll();
        typeIn(d.cashParty ? QStringLiteral("Cash") : QStringLiteral("Uneven Traders"));
        press(Qt::Key_Tab);
        const QStringList shown = shownBill();
        // Now and then the bill is held (F9) and taken back (F10) before it is
        // saved: it comes back with the same figures, depot and party.
        if (u.chance(30)) {
            u.note(QStringLiteral("held and taken back before the save"));
            const QString party = child<BCombo>("bcPartyAcc")->Text();
            if (child<QLineEdit>("TxtPName")->text().isEmpty()) child<QLineEdit>("TxtPName")->setText(QStringLiteral("Walk-in"));
            messages.clear();
            press(Qt::Key_F9);
            ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            ASSERT_EQ(child<FlexGrid>("flxProd")->Rows(), 1) << "cleared after the hold";
            EXPECT_EQ(ledgerBalances(), balancesBefore) << "a hold books nothing";
            EXPECT_EQ(normalised(stockOf(d)), normalised(before)) << "a hold moves no stock";
            whenShown(QStringLiteral("frmPOS_Retrieve"), [](QWidget* list) {
                QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("CmdRetrieve")), Qt::LeftButton);
            });
            press(Qt::Key_F10);
            // A line taken back writes its expiry with a two-digit year.
            ASSERT_EQ(shownBill(), withTwoDigitYears(shown)) << "the bill taken back from hold is the bill held";
            EXPECT_EQ(depots->ListIndex(), depots->ListTextIndex(d.depot == 2 ? QStringLiteral("Annex") : QStringLiteral("Main Depot")));
            EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), party);
        }
        const int number = child<QLineEdit>("TxtVNo")->text().toInt();
        messages.clear();
        press(Qt::Key_F12);
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(normalised(stockOf(d)), stockAfter(d, normalised(before), -1, FreeMoves::None));
        const auto label = [&](const char* name) {
            return figure(shown.filter(QString::fromLatin1(name) + QLatin1Char('=')).value(0).section(QLatin1Char('='), 1));
        };
        const QString dc = debitsAndCredits(QStringLiteral("SI"), number);
        const QStringList sides = dc.split(QLatin1Char('/'));
        EXPECT_EQ(Money::fromText(sides.value(0)), Money::fromText(sides.value(1))) << "debits/credits " << dc.toStdString();
        const QString party = d.cashParty ? QStringLiteral("CA") : QStringLiteral("UT1");
        EXPECT_EQ(posted(QStringLiteral("SI"), number, party), label("LblGrantTotal")) << "the party owes the grand total shown";
        EXPECT_EQ(-posted(QStringLiteral("SI"), number, QStringLiteral("SA")), label("LblGrossTotal"));
        Money taxes;
        for (const char* led : {"VS", "CES", "T1S", "T2S", "T3S"})
            taxes += posted(QStringLiteral("SI"), number, QString::fromLatin1(led));
        EXPECT_EQ(-taxes, label("LblTotalTax")) << "the tax ledgers take the total tax shown";
        EXPECT_EQ(posted(QStringLiteral("SI"), number, QStringLiteral("DS")), label("LblTotalDisc"));
        Recordset m = gConn.openRecordset(
            QStringLiteral("SELECT Amt, tottax, dcode FROM transactionmaster WHERE TransType = 'SI' AND VNo = ?"), {number});
        ASSERT_FALSE(m.eof());
        EXPECT_EQ(m.money(QStringLiteral("Amt")), label("LblNetTotal"));
        EXPECT_EQ(m.money(QStringLiteral("tottax")), label("LblTotalTax"));
        EXPECT_EQ(m.value(QStringLiteral("dcode")).toInt(), d.depot);
        // The recall shows what was saved.
        child<QLineEdit>("TxtVNo")->setFocus();
        child<QLineEdit>("TxtVNo")->selectAll();
        typeIn(QString::number(number));
        press(Qt::Key_Return);
        // The same figures; a recalled line writes its expiry with a two-digit
        // year where the entry line wrote four ("31/Dec/28" for "31/Dec/2028").
        EXPECT_EQ(shownBill(), withTwoDigitYears(shown)) << "the recall shows the bill as saved";
        // Now and then the bill recalled is deleted: its ledger lines, the
        // balances they moved, its stock and its rows all go back.
        if (u.chance(40)) {
            u.note(QStringLiteral("deleted after the recall"));
            messages.clear();
            click("CmdDelete");
            ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM generalledger WHERE VType = 'SI' AND VNo = ?"), {number})
                          .toInt(),
                      0)
                << "its ledger lines are gone";
            EXPECT_EQ(ledgerBalances(), balancesBefore) << "the balances stand where they stood before the bill";
            EXPECT_EQ(normalised(stockOf(d)), normalised(before)) << "the delete gives the stock back";
            EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI' AND VNo = ?"),
                                   {number}).toInt(), 0);
            EXPECT_TRUE(child<QPushButton>("CmdSave")->isEnabled()) << "a new bill after the delete";
            EXPECT_EQ(child<FlexGrid>("flxProd")->Rows(), 1);
        }
        click("CmdClear");
        if (HasFailure()) return;  // the first document that fails is the one printed
    }
    std::printf("POS bill: %d documents, %d rounded up and %d down as drawn\n", kDocuments, drawn[0], drawn[1]);
}

// ---- delivery note --------------------------------------------------------------------------------

namespace {

// The note's grid columns: code, batch, quantity (packs) and rate.
constexpr int kNoteCode = 2, kNoteBatch = 5, kNoteQty = 8, kNoteRate = 10;


}  // namespace

class UnevenDeliveryNoteTest : public UnevenWindowTest<frmDeliveryNote> {
protected:
    void SetUp() override {
        UnevenWindowTest::SetUp();
        exec("INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES ('DN', 3, '0'), ('DepotIssue', 4, 'TTD') "
             "ON DUPLICATE KEY UPDATE ParamValue = VALUES(ParamValue)");
        gBlnManufacturer = false;
        gBlnMultiSaleRate = false;
        gBlnMultiCurrency = false;
        registerLookupLists([] { return new oldersales::ProductNames(gConn); }, {});
    }
    void TearDown() override {
        delete w_.data();
        registerLookupLists({}, {});
        UnevenWindowTest::TearDown();
    }
    FlexGrid* grid() const { return child<FlexGrid>("flxProduct"); }
    // The note's lines as shown and its totals.
    QStringList shownNote() const {
        QStringList out;
        for (int r = 1; r < grid()->Rows(); ++r) {
            if (!grid()->TextMatrix(r, 0).isEmpty()) continue;
            QStringList row;
            for (int c = 2; c < grid()->Cols(); ++c) row << grid()->TextMatrix(r, c);
            out << row.join(QLatin1Char('|'));
        }
        for (const char* l : {"lblNetAmt", "lblGrandTotAmt"})
            out << QString::fromLatin1(l) + QLatin1Char('=') + child<QLabel>(l)->text();
        return out;
    }
};

TEST_F(UnevenDeliveryNoteTest, EveryNoteSavesAsShown) {
    UnevenDocuments u(QStringLiteral("delivery note"));
    KindTakes takes;
    takes.freeGoods = takes.lineDiscounts = takes.adjustments = takes.looseUnits = takes.typedRates = false;
    open("frmDeliveryNote");
    if (HasFatalFailure()) return;
    child<QCheckBox>("chkPrint")->setChecked(false);
    int drawn[2] = {};
    for (int n = 1; n <= kDocuments; ++n) {
        u.start(n);
        DrawnDocument d = draw(u, takes, n, slabCode_);
        SCOPED_TRACE(u.document().toStdString());
        const QHash<QString, QString> before = stockOf(d);
        auto* depots = child<BCombo>("bcDepot");
        depots->setListIndex(depots->ListTextIndex(d.depot == 2 ? QStringLiteral("Annex") : QStringLiteral("Main Depot")));
        ASSERT_GE(depots->ListIndex(), 0);
        auto* party = child<BCombo>("bcPartyAcc");
        party->setListIndex(party->ListTextIndex(d.cashParty ? QStringLiteral("Cash") : QStringLiteral("Uneven Traders")));
        // Left unfinished now and then: an empty row before a line, a declined row (a batch typed, no quantity) after one.
        const UnevenDocuments::Unfinished unfinished = u.unfinished(12);
        const int emptyBefore =
            unfinished.emptyRowBetween && d.lines.size() > 1 ? u.between(1, int(d.lines.size()) - 1) : 0;
        const int declinedAfter = unfinished.declinedRow ? u.between(1, int(d.lines.size())) : 0;
        QList<int> leftOut;
        const auto codeBox = [this] {
            grid()->setFocus();
            grid()->setCol(kNoteCode - 1);
            grid()->setCol(kNoteCode);
            return child<QLineEdit>("TxtCode");
        };
        for (int i = 0; i < d.lines.size(); ++i) {
            const DrawnLine& l = d.lines.at(i);
            const DrawnProduct& p = d.products.at(l.product);
            if (i > 0 && i == emptyBefore) {
                // Shift+Enter in the code box of the open row opens another below it.
                const int row = grid()->Row();
                u.note(QStringLiteral("an empty row %1").arg(row));
                auto* code = codeBox();
                ASSERT_TRUE(code->isVisible());
                QTest::keyClick(code, Qt::Key_Return, Qt::ShiftModifier);
                ASSERT_EQ(grid()->Row(), row + 1) << "a row opened below the empty one";
                ASSERT_EQ(grid()->TextMatrix(row, 0), QStringLiteral("x"));
                leftOut << row;
            }
            auto* code = codeBox();
            ASSERT_TRUE(code->isVisible());
            QTest::keyClicks(code, p.code);
            QTest::keyClick(code, Qt::Key_Return);
            auto* batches = child<BCombo>("bcBatch");
            ASSERT_TRUE(batches->isVisible()) << messages.join('\n').toStdString();
            batches->setListIndex(batches->ListTextIndex(p.batch));
            QTest::keyClick(batches->lineEdit(), Qt::Key_Return);
            auto* qty = child<SuperTextbox>("TxtQty");
            ASSERT_TRUE(qty->isVisible());
            qty->setText(QString());
            QTest::keyClicks(qty->findChild<QLineEdit*>(), l.qty.toString());
            QTest::keyClick(qty->findChild<QLineEdit*>(), Qt::Key_Return);
            if (i + 1 == declinedAfter) {
                const DrawnProduct& dp = d.products.at(u.between(0, int(d.products.size()) - 1));
                const int row = grid()->Row();
                u.note(QStringLiteral("a declined row %1: %2, no quantity").arg(row).arg(dp.code));
                auto* declined = codeBox();
                ASSERT_TRUE(declined->isVisible());
                QTest::keyClicks(declined, dp.code);
                QTest::keyClick(declined, Qt::Key_Return);
                ASSERT_TRUE(batches->isVisible()) << messages.join('\n').toStdString();
                batches->setListIndex(batches->ListTextIndex(dp.batch));
                QTest::keyClick(batches->lineEdit(), Qt::Key_Return);
                ASSERT_TRUE(qty->isVisible());
                qty->setText(QString());
                QTest::keyClick(qty->findChild<QLineEdit*>(), Qt::Key_Return, Qt::ShiftModifier);
                ASSERT_EQ(grid()->Row(), row + 1) << "a row opened below the declined one";
                ASSERT_EQ(grid()->TextMatrix(row, 0), QStringLiteral("x")) << "the declined row is marked";
                leftOut << row;
            }
        }
        drawn[0] += declinedAfter ? 1 : 0;
        drawn[1] += emptyBefore ? 1 : 0;
        if (!d.cashDiscount.isEmpty() && !d.cashDiscount.endsWith(QLatin1Char('%'))) {
            QLineEdit* disc = child<NumericText>("txtCashDisc")->findChild<QLineEdit*>();
            disc->setFocus();
            disc->selectAll();
            QTest::keyClicks(disc, d.cashDiscount);
            QTest::keyClick(disc, Qt::Key_Tab);
        }
        const QStringList shown = shownNote();
        QStringList shownLines;
        for (int r = 1; r < grid()->Rows(); ++r)
            if (grid()->TextMatrix(r, 0).isEmpty())
                shownLines << QStringList{grid()->TextMatrix(r, kNoteCode).trimmed(),
                                          grid()->TextMatrix(r, kNoteBatch).trimmed(),
                                          Quantity::fromText(grid()->TextMatrix(r, kNoteQty)).toString(3),
                                          figure(grid()->TextMatrix(r, kNoteRate)).toString(2)}
                                  .join(QLatin1Char('|'));
        const int number = child<NumericText>("txtBillNo")->Text().toInt();
        leftOut << grid()->Rows() - 1;
        std::sort(leftOut.begin(), leftOut.end());
        QStringList rows;
        for (int r : leftOut) rows << QString::number(r);
        messages.clear();
        click("CmdSave");
        // Only the rows left out are asked about: a declined one, one left empty between, and the open line.
        for (const QString& m : messages)
            EXPECT_TRUE(m.startsWith(QStringLiteral("The row[s] %1 can't be saved").arg(rows.join(QLatin1Char(',')))))
                << m.toStdString();
        Recordset m = gConn.openRecordset(
            QStringLiteral("SELECT Code, Amt, CashDisc, dcode FROM transactionmaster WHERE TransType = 'DN' AND VNo = ?"),
            {number});
        ASSERT_FALSE(m.eof()) << "saved under " << number;
        EXPECT_EQ(normalised(stockOf(d)), stockAfter(d, normalised(before), -1, FreeMoves::None));
        EXPECT_EQ(debitsAndCredits(QStringLiteral("DN"), number), QStringLiteral("0.0000/0.0000")) << "a note books nothing";
        const auto label = [&](const char* name) {
            return figure(shown.filter(QString::fromLatin1(name) + QLatin1Char('=')).value(0).section(QLatin1Char('='), 1));
        };
        EXPECT_EQ(m.money(QStringLiteral("Amt")), label("lblNetAmt"));
        EXPECT_EQ(m.money(QStringLiteral("Amt")) - m.money(QStringLiteral("CashDisc")), label("lblGrandTotAmt"));
        EXPECT_EQ(m.value(QStringLiteral("dcode")).toInt(), d.depot);
        QStringList stored;
        for (Recordset r = gConn.openRecordset(
                 QStringLiteral("SELECT PCode, BatchCode, Qty, Rate FROM transactiondetail WHERE Code = ? ORDER BY SlNo"),
                 {m.value(QStringLiteral("Code"))});
             !r.eof(); r.moveNext())
            stored << QStringList{r.text(QStringLiteral("PCode")), r.text(QStringLiteral("BatchCode")),
                                  r.quantity(QStringLiteral("Qty")).toString(3), r.money(QStringLiteral("Rate")).toString(2)}
                          .join(QLatin1Char('|'));
        EXPECT_EQ(stored, shownLines) << "each stored line is its row as shown";
        EXPECT_EQ(stored.size(), d.lines.size());
        // The recall shows what was saved.
        child<NumericText>("txtBillNo")->setText(QString::number(number));
        ASSERT_TRUE(QMetaObject::invokeMethod(w_, "ShowRecord"));
        pump();
        EXPECT_EQ(shownNote(), shown) << "the recall shows the note as saved";
        click("CmdClear");
        if (HasFailure()) return;  // the first document that fails is the one printed
    }
    std::printf("delivery note: %d documents, %d with a declined row, %d with an empty row between\n", kDocuments,
                drawn[0], drawn[1]);
}
