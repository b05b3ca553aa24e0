#include "OlderSalesFixture.h"

#include "support/UnevenDocuments.h"

#include "core/db/Recordset.h"
#include "purchase/PurchaseReturnRows.h"
#include "purchase/PurchaseWindows.h"
#include "sales/frmSalesReturn.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <map>

using namespace oldersales;

// Ordinary documents with uneven figures typed into each older form and saved
// with its Save button, a hundred per kind: uneven rates and MRPs, GST/CST,
// AST and VAT at uneven percents (on the MRP or on the value), line and cash
// discounts, free goods, single units of packs (the sales forms), typed rates,
// new batches typed (the purchase return), add/less rows, round-off on and
// off, a second depot. Each document is checked as saved:
// accepted; its voucher's debits equal its credits; its stock moved once, as
// its lines say; its stored lines, taxes and totals and what it posted are
// what the window showed; recalled, it shows what was saved. Some are left
// unfinished: a row the save declines (a batch typed, a quantity of 0 and free
// goods, left by Shift+Enter; Yes to "The row[s] N can't be saved" keeps the others), an
// empty row between two rows (Shift+Enter in the code box), and an
// add/less row whose account went (the party's own ledger picked); what is
// stored and posted then counts the kept rows alone, and the net shown is the
// sum of the kept lines. The invoice and the estimation, with the round-off
// on, are made to round up or down now and then (an add row of freight brings
// the total to paise that round it so); the returns round nothing, and draw
// no round-off. The books check follows the last one.
// CORVENA_TEST_SEED replays a run's documents.
namespace {

// Where a kind's product grid keeps a line's figures.
struct Columns {
    int code, batch, cf, qty, free, rate, discPer, discAmt, amount, taxAmt, astAmt, vatAmt;
    QList<int> shown;  // the cells the recall must show again
};
const QList<int> kSalesShown{kCode,    kBatch,  kPacking, kQty, kFree, kRate,
                              kDiscPer, kDiscAmt, kTax,     kAst, kVat,  kAmount};
const Columns kOlderSales{kCode, kBatch, kCf, kQty, kFree, kRate, kDiscPer, kDiscAmt, kAmount,
                          OlderSalesWindow::kTaxAmt, OlderSalesWindow::kAstAmt, OlderSalesWindow::kVatAmt,
                          kSalesShown + QList<int>{OlderSalesWindow::kTaxAmt, OlderSalesWindow::kAstAmt,
                                                   OlderSalesWindow::kVatAmt}};
const Columns kReturn{kCode, kBatch, kCf, kQty, kFree, kRate, kDiscPer, kDiscAmt, kAmount,
                      frmSalesReturn::kTaxAmt, frmSalesReturn::kAstAmt, frmSalesReturn::kVatAmt,
                      kSalesShown +
                          QList<int>{frmSalesReturn::kTaxAmt, frmSalesReturn::kAstAmt, frmSalesReturn::kVatAmt}};
namespace PR = PurchaseReturnRows;
const Columns kPurchaseReturn{PR::Code, PR::Batch, PR::Cf, PR::Qty, PR::Free, PR::PurRate, PR::DiscPer, PR::DiscAmt,
                              PR::Amount, PR::TaxAmt, PR::AstAmt, PR::VatAmt,
                              {PR::Code, PR::Batch, PR::Expiry, PR::Packing, PR::Cf, PR::PurRate, PR::DiscPer,
                               PR::SalesRate, PR::Mrp, PR::TaxPer, PR::AstPer, PR::VatPer, PR::Qty, PR::Free,
                               PR::Amount, PR::TaxAmt, PR::AstAmt, PR::VatAmt, PR::DiscAmt}};

struct Kind {
    const char* name;
    const char* window;
    const char* type;
    const Columns* cols;
    int stockSign;    // the stock a line moves: -1 out, +1 in, 0 none
    bool roundsNet;   // a round-off switch shapes its net total
    bool purchase;    // the older purchase return: its own party, boxes and keys
};

const Kind kKinds[] = {
    {"older invoice", "frmSalesInvoice", "SI", &kOlderSales, -1, true, false},
    {"older estimation", "frmSalesEstimation", "PS", &kOlderSales, 0, true, false},
    {"older sales return", "frmSalesReturn", "SR", &kReturn, +1, false, false},
    {"older purchase return", "frmPurchaseReturn", "PR", &kPurchaseReturn, -1, false, true},
};

// How many documents each kind's run makes (CORVENA_DOCUMENTS for a long run by hand).
const int kDocuments = UnevenDocuments::documents(100);

Money moneyOf(const QString& t) { return Money::fromLeadingNumber(t.trimmed()); }
Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }
QString fmt2(Money m) { return m.roundedHalfAway(2).toString(2); }

// A cell as the recall compares it: a number (or an empty cell) by its figure
// ("10", "10.00" and "10.000" alike), any other text as it reads.
QString figureOf(const QString& cell) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]*\\.?[0-9]*$"));
    const QString t = cell.trimmed();
    return number.match(t).hasMatch() ? moneyOf(t).toString() : t;
}

// A batch the documents sell: its product, code and figures.
struct Goods {
    QString product, batch, packing;
    int cf = 1;
};

}  // namespace

class OlderUnevenDocumentsTest : public OlderSalesTest, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        OlderSalesTest::SetUp();
        gBlnCrLimit = 0;
        exec("DELETE FROM depot WHERE DCode = 2");
        exec("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Annexe', 'DP2')");
        exec("DELETE FROM AccountLedger WHERE LedCode IN ('RB', 'S1', 'PRA')");
        exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, FLAG) VALUES "
             "('RB', 'Rebates', 40, 0, 0), ('S1', 'Ravi Pharma', 24, 0, 0), ('PRA', 'Purchase Returns', 30, 0, 0)");
        exec("REPLACE INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('PurchaseReturn', 4, 'PRA'), "
             "('PR', 3, '0')");
        registerPurchaseWindows();
    }

    // The goods of the run, drawn from the source: six products, one batch
    // each, in singles or packs of 10 or 15, at uneven rates, MRPs and
    // percents, with stock enough for every document.
    void standGoods(UnevenDocuments& src) {
        goodsNotes_.clear();
        for (int i = 1; i <= 6; ++i) {
            Goods g;
            g.product = QStringLiteral("U%1").arg(i);
            g.batch = QStringLiteral("UB%1").arg(i);
            g.cf = src.pick(QList<int>{1, 10, 15});
            g.packing = g.cf == 1 ? QString() : QStringLiteral("%1's").arg(g.cf);
            const Money rate = src.paise(m("3.50"), Money::fromUnits(480));
            const Money mrp = src.mrp(rate * m("1.1"), rate * m("1.6"));
            const Money tax = src.pick(QList<Money>{Money(), Money::fromUnits(4), Money::fromUnits(5)});
            const Money ast = src.pick(QList<Money>{Money(), Money(), Money::fromUnits(1)});
            const Money vat = src.vatRate();
            goodsNotes_ << QStringLiteral("goods %1/%2: cf %3, rate %4, MRP %5, tax %6%, AST %7%, VAT %8%")
                               .arg(g.product, g.batch)
                               .arg(g.cf)
                               .arg(rate.toString(2), mrp.toString(2), tax.toString(2), ast.toString(2),
                                    vat.toString(2));
            conn().execute(
                QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES (?, ?, 'G1', 900000)"),
                {g.product, QStringLiteral("Uneven %1").arg(i)});
            conn().execute(
                QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, displayrate, MRP, "
                               "PTR, purrate, cf, Packing, Stock, status, tax, ast, vat) VALUES (?, ?, '2099-12-31', "
                               "?, ?, ?, ?, ?, ?, ?, 900000, 1, ?, ?, ?)"),
                {g.product, g.batch, rate.toSql(), rate.toSql(), mrp.toSql(), (rate * m("0.8")).toSql(),
                 (rate * m("0.7")).toSql(), g.cf,
                 g.packing.isEmpty() ? QVariant() : QVariant(g.packing), tax.toSql(), ast.toSql(), vat.toSql()});
            conn().execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES "
                                          "('2020-04-01', ?, ?, 1, 900000)"),
                           {g.product, g.batch});
            goods_ << g;
        }
        BooksCheck::standRunningStock(conn());
    }

    // Goods for the next line, none a line of the document has taken (`used`).
    const Goods& drawGoods(UnevenDocuments& src, QList<int>& used) const {
        int at = src.between(0, int(goods_.size()) - 1);
        while (used.contains(at)) at = (at + 1) % int(goods_.size());
        used << at;
        return goods_.at(at);
    }

    // What the window shows of a complete line, and its cells as the recall compares them.
    struct ShownLine {
        QString product, batch;
        Money cf, qty, free, rate, discPer, discAmt, amount, tax, ast, vat;
        QStringList cells;
    };
    struct Shown {
        QList<ShownLine> lines;
        QStringList labels;  // every total's label as shown
        Money net, grand, netTotal, cashDiscount, st, astTotal, vatTotal;
    };
    Shown shown(const Kind& k) const {
        const Columns& c = *k.cols;
        Shown s;
        for (int r = 1; r < grid()->Rows(); ++r) {
            if (!cell(r, kMark).trimmed().isEmpty() || cell(r, c.code).trimmed().isEmpty()) continue;
            ShownLine l;
            l.product = cell(r, c.code).trimmed();
            l.batch = cell(r, c.batch).trimmed();
            l.cf = moneyOf(cell(r, c.cf));
            l.qty = moneyOf(cell(r, c.qty));
            l.free = moneyOf(cell(r, c.free));
            l.rate = moneyOf(cell(r, c.rate));
            l.discPer = moneyOf(cell(r, c.discPer));
            l.discAmt = moneyOf(cell(r, c.discAmt));
            l.amount = moneyOf(cell(r, c.amount));
            l.tax = moneyOf(cell(r, c.taxAmt));
            l.ast = moneyOf(cell(r, c.astAmt));
            l.vat = moneyOf(cell(r, c.vatAmt));
            for (int col : c.shown) l.cells << figureOf(cell(r, col));
            s.lines << l;
        }
        const QString type = QString::fromLatin1(k.type);
        for (const char* name : {"lblNetAmt", "lblGrandTotAmt", "lblSt", "lblAst", "lblVat"}) s.labels << label(name);
        if (k.roundsNet) s.labels << label("LblNetTotal");
        // The cash (or bill) discount box by its figure (a new bill's empty box is a recalled one's 0.00).
        NumericText* cash = child<NumericText>(k.purchase ? "txtDis" : "txtCashDisc");
        s.labels << moneyOf(cash->Text()).toString();
        s.net = moneyOf(label("lblNetAmt"));
        s.grand = moneyOf(label("lblGrandTotAmt"));
        // What the party is posted: the invoice's and estimation's net amount
        // (rounded with the round-off), the returns' grand total.
        s.netTotal = type == QLatin1String("SI")   ? moneyOf(label(gRoundOff ? "RlblNetTotal" : "LblNetTotal"))
                     : type == QLatin1String("PS") ? moneyOf(label("LblNetTotal"))
                                                   : s.grand;
        s.cashDiscount = moneyOf(cash->Text());
        s.st = moneyOf(label("lblSt"));
        s.astTotal = moneyOf(label("lblAst"));
        s.vatTotal = moneyOf(label("lblVat"));
        return s;
    }

    // Each batch's running stock.
    static std::map<QString, Money> batchStocks() {
        std::map<QString, Money> stocks;
        for (Recordset rs = conn().openRecordset(QStringLiteral("SELECT batchcode, Stock FROM ProductBatch"));
             !rs.eof(); rs.moveNext())
            stocks[rs.text(QStringLiteral("batchcode")).trimmed()] = rs.money(QStringLiteral("Stock"));
        return stocks;
    }

    // One document typed into the window: its lines, cash discount and add/less rows.
    void typeDocument(const Kind& k, UnevenDocuments& src) {
        if (k.purchase) {
            typePurchaseReturn(src);
            return;
        }
        if (src.chance(30)) pick("bcDepot", "Annexe");
        pick("bcPartyAcc", "Ravi Stores");
        const int lines = src.between(1, 3);
        const UnevenDocuments::Unfinished unfinished = src.unfinished(12);
        const int declinedAfter = unfinished.declinedRow ? src.between(1, lines) : 0;
        const int emptyAfter = unfinished.emptyRowBetween && lines > 1 ? src.between(1, lines - 1) : 0;
        bool lineDiscount = false;
        QList<int> used;
        for (int i = 0; i < lines; ++i) {
            if (i > 0 && i == emptyAfter) {
                grid()->setFocus();
                grid()->setRow(grid()->Rows() - 1);
                grid()->setCol(kCode);
                leaveRowEmpty(src, child("TxtCode"));
                if (HasFatalFailure()) return;
            }
            if (i > 0 && i == declinedAfter) {
                declineRow(k, src, used);
                if (HasFatalFailure()) return;
            }
            const Goods& g = drawGoods(src, used);
            const bool single = g.cf > 1 && src.chance(30);
            const QString qty = QString::number(src.between(1, 12));
            const QString free = src.chance(30) ? QString::number(src.between(1, 3)) : QStringLiteral("0");
            const Money disc = src.chance(40) ? src.discountPercent() : Money();
            lineDiscount = lineDiscount || disc.isPositive();
            const QString discText = disc.isPositive() ? disc.toString(2) : QString();
            src.note(QStringLiteral("line %1: %2/%3 %4 %5 + %6 free, %7% off")
                         .arg(i + 1)
                         .arg(g.product, g.batch, qty, single ? QStringLiteral("singles") : QStringLiteral("units"),
                              free, discText));
            // With rates open to editing, now and then one typed over the batch's.
            const QString rate = gRateEdit && src.chance(50)
                                     ? src.paise(m("2.25"), Money::fromUnits(400)).toString(2)
                                     : QString();
            if (!rate.isEmpty()) src.note(QStringLiteral("  at %1").arg(rate));
            const QByteArray code = g.product.toLatin1(), batch = g.batch.toLatin1();
            const int row = grid()->Rows() - 1;
            typeCodeAndBatch(code.constData(), batch.constData());
            if (HasFatalFailure()) return;
            if (BCombo* packing = packingEditor()) {
                if (single) pick(packing, QStringLiteral("Single"));
                else QTest::keyClick(packing->lineEdit(), Qt::Key_Return);
            }
            typeInto(child("TxtQty"), qty);
            typeInto(child("TxtFree"), free);
            if (child("TxtRate")->isVisible())
                typeInto(child("TxtRate"), rate.isEmpty() ? child<NumericText>("TxtRate")->Text() : rate);
            if (child("ncDisc")->isVisible()) {
                typeInto(child("ncDisc"), discText);
                typeInto(child("ncDisc"), QString());
            }
            if (HasFatalFailure()) return;
            ASSERT_EQ(cell(row, kCode), g.product) << src.document().toStdString();
            if (!rate.isEmpty()) {
                ASSERT_EQ(moneyOf(cell(row, kRate)).toString(), moneyOf(rate).toString())
                    << src.document().toStdString();
            }
        }
        if (declinedAfter == lines) {
            declineRow(k, src, used);
            if (HasFatalFailure()) return;
        }
        if (!lineDiscount && src.chance(30)) {
            const Money pct = src.discountPercent();
            src.note(QStringLiteral("cash discount %1%").arg(pct.toString(2)));
            QLineEdit* box = child<NumericText>("txtCDiscPer")->findChild<QLineEdit*>();
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, pct.toString(2));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        if (src.chance(30)) {
            const Money amount = src.paise(Money::fromUnits(1), Money::fromUnits(60));
            src.note(QStringLiteral("add %1 freight").arg(amount.toString(2)));
            typeAdjustment("Add", "Freight", amount.toString(2).toLatin1().constData());
        }
        if (src.chance(15)) {
            // Less than half the bill, so that a bill never goes below nothing.
            const Money amount = src.upTo(m("0.01"),
                                          qMin(Money::fromUnits(20), moneyOf(label("lblGrandTotAmt")) / 2));
            src.note(QStringLiteral("less %1 rebate").arg(amount.toString(2)));
            typeAdjustment("Less", "Rebates", amount.toString(2).toLatin1().constData());
        }
        if (unfinished.adjustmentWithoutAccount) {
            const Money amount = src.paise(Money::fromUnits(1), Money::fromUnits(90));
            src.note(QStringLiteral("an add row of %1 to the party's own ledger (no account)").arg(amount.toString(2)));
            typeAdjustment("Add", "Ravi Stores", amount.toString(2).toLatin1().constData());
            expectWithoutAccount(src, amount);
        }
        if (k.roundsNet && gRoundOff && src.chance(40)) {
            // Freight that brings the total before rounding (the invoice's net
            // amount, the estimation's grand total) to paise that round it up, or down.
            const bool invoice = QLatin1String(k.type) == QLatin1String("SI");
            const char* unroundedLabel = invoice ? "LblNetTotal" : "lblGrandTotAmt";
            const char* roundedLabel = invoice ? "RlblNetTotal" : "LblNetTotal";
            const bool up = src.chance(50);
            const Money amount = src.roundingTo(moneyOf(label(unroundedLabel)), up, Money::fromUnits(1));
            src.note(QStringLiteral("add %1 freight, to round %2").arg(amount.toString(2), up ? "up" : "down"));
            typeAdjustment("Add", "Freight", amount.toString(2).toLatin1().constData());
            if (HasFatalFailure()) return;
            const Money unrounded = moneyOf(label(unroundedLabel)), rounded = moneyOf(label(roundedLabel));
            // An estimation rounds a half to the even rupee, down as often as up.
            const bool half = unrounded.roundedHalfAway(2).raw() % Money::Scale == Money::Scale / 2;
            ASSERT_TRUE(rounded == unrounded.roundedHalfAway(0) || (half && !invoice))
                << "the total " << unrounded.toString(2).toStdString() << " rounds to " << rounded.toString(2).toStdString()
                << "\n" << src.document().toStdString();
            roundSign_ = rounded > unrounded ? 1 : rounded < unrounded ? -1 : 0;
            ASSERT_NE(roundSign_, 0) << "the total " << unrounded.toString(2).toStdString() << " is not rounded\n"
                                     << src.document().toStdString();
        }
    }

    // The code box of the row the entry opened (`code`, focused) left empty
    // by Shift+Enter: a row opens below, and the empty one stays between.
    void leaveRowEmpty(UnevenDocuments& src, QWidget* code) {
        ASSERT_TRUE(code && code->isVisible()) << "the code box over the row to leave empty\n"
                                               << src.document().toStdString();
        const int row = grid()->Row();
        src.note(QStringLiteral("an empty row %1").arg(row));
        QLineEdit* edit = qobject_cast<QLineEdit*>(code) ? qobject_cast<QLineEdit*>(code) : code->findChild<QLineEdit*>();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
        QApplication::processEvents();
        ASSERT_EQ(cell(row, kMark), QStringLiteral("x")) << src.document().toStdString();
        ASSERT_EQ(cell(row, kCode).trimmed(), QString()) << src.document().toStdString();
        ASSERT_EQ(grid()->Rows() - 1, row + 1) << "a row opened below\n" << src.document().toStdString();
        emptyRow_ = row;
    }

    // A row the save declines, in the last row: a batch typed, a quantity of 0
    // (and 2 free), Shift+Enter opening the next row below.
    void declineRow(const Kind& k, UnevenDocuments& src, QList<int>& used) {
        const Goods& d = drawGoods(src, used);
        if (k.purchase) {
            declinedRow_ = grid()->Row();
            for (const QString& t : {d.product, d.batch, QString()}) {
                typeFocused(t);
                if (HasFatalFailure()) return;
            }
        } else {
            declinedRow_ = grid()->Rows() - 1;
            const QByteArray code = d.product.toLatin1(), batch = d.batch.toLatin1();
            typeCodeAndBatch(code.constData(), batch.constData());
            if (HasFatalFailure()) return;
            if (BCombo* packing = packingEditor()) QTest::keyClick(packing->lineEdit(), Qt::Key_Return);
        }
        src.note(QStringLiteral("a declined row %1: %2/%3, quantity 0%4")
                     .arg(declinedRow_)
                     .arg(d.product, d.batch, gBlnVatOnMrp ? QString() : QStringLiteral(" + 2 free")));
        QWidget* qty = child("TxtQty");
        ASSERT_TRUE(qty && qty->isVisible()) << "the quantity's editor\n" << src.document().toStdString();
        const auto lineEdit = [](QWidget* box) {
            return qobject_cast<QLineEdit*>(box) ? qobject_cast<QLineEdit*>(box) : box->findChild<QLineEdit*>();
        };
        QLineEdit* edit = lineEdit(qty);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("0"));
        // Free goods on it: a row saved by mistake would move them. (With the
        // VAT on the MRP free goods carry VAT, and the estimation keeps a line
        // of free goods alone by the amount it shows.)
        if (!gBlnVatOnMrp) {
            QWidget* free = child("TxtFree");
            QTest::keyClick(edit, Qt::Key_Return);
            QApplication::processEvents();
            ASSERT_TRUE(free && free->isVisible()) << "the free quantity after a quantity of 0\n"
                                                   << src.document().toStdString();
            edit = lineEdit(free);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("2"));
        }
        QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
        QApplication::processEvents();
        ASSERT_EQ(cell(declinedRow_, kMark), QStringLiteral("x")) << src.document().toStdString();
        ASSERT_EQ(grid()->Rows() - 1, declinedRow_ + 1) << "a row opened below\n" << src.document().toStdString();
    }
    // The add/less row just typed to the party's own ledger: its account emptied, marked, its amount kept.
    void expectWithoutAccount(const UnevenDocuments& src, const Money& amount) {
        FlexGrid* adjust = grid("flxadjust");
        int r = adjust->Rows() - 1;
        while (r > 1 && moneyOf(adjust->TextMatrix(r, 4)).isZero()) --r;
        withoutAccount_ = true;
        EXPECT_EQ(adjust->TextMatrix(r, 0) + QLatin1Char('|') + adjust->TextMatrix(r, 3) + QLatin1Char('|') +
                      moneyOf(adjust->TextMatrix(r, 4)).toString(2),
                  QStringLiteral("x||") + amount.toString(2))
            << src.document().toStdString();
    }

    // The focused editor (or the list it dropped down) takes `text` over what
    // it held, then Enter; an empty text presses Enter alone.
    void typeFocused(const QString& text) {
        // A list closed again hands the activation back to the window once the loop runs.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 500))
            << "typing " << text.toStdString();
        if (!text.isEmpty()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), text);
        }
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // A purchase return to Ravi Pharma: lines of batches on file (their
    // figures the batch's) and of new batches typed whole, a bill discount,
    // add/less rows.
    void typePurchaseReturn(UnevenDocuments& src) {
        if (src.chance(30)) pick("bcDepot", "Annexe");
        pick("bcPartyAcc", "Ravi Pharma");
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w->window(); }, 500))
            << "the window is active again";
        const UnevenDocuments::Unfinished unfinished = src.unfinished(12);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();  // the moves the pick's Enter sent
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(PR::Code);
        auto* code = child<QLineEdit>("TxtCode");
        ASSERT_TRUE(code->isVisible());
        code->setFocus();
        const int lines = src.between(1, 3);
        const int declinedAfter = unfinished.declinedRow ? src.between(1, lines) : 0;
        const int emptyAfter = unfinished.emptyRowBetween && lines > 1 ? src.between(1, lines - 1) : 0;
        QList<int> used;
        for (int i = 0; i < lines; ++i) {
            if (i > 0 && i == emptyAfter) {
                leaveRowEmpty(src, child<QLineEdit>("TxtCode"));
                if (HasFatalFailure()) return;
                // The code of the row opened below.
                grid()->setCol(PR::Code);
                child<QLineEdit>("TxtCode")->setFocus();
            }
            if (i > 0 && i == declinedAfter) {
                declineRow(GetParam(), src, used);
                if (HasFatalFailure()) return;
                // The code of the row opened below.
                grid()->setCol(PR::Code);
                child<QLineEdit>("TxtCode")->setFocus();
            }
            const Goods& g = drawGoods(src, used);
            const QString qty = QString::number(src.between(1, 12));
            const QString free = src.chance(30) ? QString::number(src.between(1, 3)) : QString();
            const Money disc = src.chance(40) ? src.discountPercent() : Money();
            const QString discText = disc.isPositive() ? disc.toString(2) : QString();
            const int row = grid()->Row();
            if (src.chance(30)) {
                // A new batch, every figure typed.
                const QString batch = QStringLiteral("N%1").arg(++newBatches_);
                const Money rate = src.paise(m("2.50"), Money::fromUnits(300));
                const Money mrp = src.mrp(rate * m("1.2"), rate * Money::fromUnits(2));
                const QString cf = QString::number(src.pick(QList<int>{1, 10}));
                const Money tax = src.pick(QList<Money>{Money(), Money::fromUnits(4), Money::fromUnits(5)});
                const Money vat = src.vatRate();
                src.note(QStringLiteral("line %1: %2/%3 new, cf %4, rate %5, MRP %6, tax %7%, VAT %8%, %9 + %10 "
                                        "free, %11% off")
                             .arg(i + 1)
                             .arg(g.product, batch, cf, rate.toString(2), mrp.toString(2), tax.toString(2),
                                  vat.toString(2), qty, free)
                             .arg(discText));
                for (const QString& t : {g.product, batch, QStringLiteral("Dec/2098"), QStringLiteral("Box"), cf,
                                         rate.toString(2), discText, (rate * m("1.1")).toString(2),
                                         mrp.toString(2), tax.isZero() ? QString() : tax.toString(2), QString(),
                                         vat.toString(2), qty, free}) {
                    typeFocused(t);
                    if (HasFatalFailure()) return;
                }
            } else {
                src.note(QStringLiteral("line %1: %2/%3 %4 + %5 free, %6% off")
                             .arg(i + 1)
                             .arg(g.product, g.batch, qty, free, discText));
                for (const QString& t : {g.product, g.batch, discText, qty, free}) {
                    typeFocused(t);
                    if (HasFatalFailure()) return;
                }
            }
            ASSERT_EQ(cell(row, PR::Code), g.product) << src.document().toStdString();
            ASSERT_EQ(grid()->Row(), row + 1) << "a new row after the free quantity\n" << src.document().toStdString();
        }
        if (declinedAfter == lines) {
            declineRow(GetParam(), src, used);
            if (HasFatalFailure()) return;
        }
        if (src.chance(30)) {
            // At most a quarter of the net: a small net (3.07) caps it below a rupee.
            const Money amount = src.upTo(Money::fromUnits(1), qMin(Money::fromUnits(40), moneyOf(label("lblNetAmt")) / 4));
            src.note(QStringLiteral("bill discount %1").arg(amount.toString(2)));
            child<NumericText>("txtDis")->setFocus();
            typeFocused(amount.toString(2));
        }
        if (src.chance(30)) {
            const Money amount = src.paise(Money::fromUnits(1), Money::fromUnits(60));
            src.note(QStringLiteral("add %1 freight").arg(amount.toString(2)));
            typePurchaseAdjustment("Add", "Freight", amount);
        }
        if (src.chance(15)) {
            const Money amount = src.upTo(m("0.01"),
                                          qMin(Money::fromUnits(20), moneyOf(label("lblGrandTotAmt")) / 2));
            src.note(QStringLiteral("less %1 rebate").arg(amount.toString(2)));
            typePurchaseAdjustment("Less", "Rebates", amount);
        }
        if (unfinished.adjustmentWithoutAccount) {
            const Money amount = src.paise(Money::fromUnits(1), Money::fromUnits(90));
            src.note(QStringLiteral("an add row of %1 to the party's own ledger (no account)").arg(amount.toString(2)));
            typePurchaseAdjustment("Add", "Ravi Pharma", amount);
            expectWithoutAccount(src, amount);
        }
    }
    // An add/less row of the purchase return in its last row, its account chosen in the ledger look-up list.
    void typePurchaseAdjustment(const char* kind, const char* account, Money amount) {
        child<QTabWidget>("stPurchase")->setCurrentIndex(1);
        FlexGrid* adjust = grid("flxadjust");
        adjust->setFocus();
        adjust->setRow(adjust->Rows() - 1);
        adjust->setCol(PR::AdjSlNo);
        adjust->setCol(PR::AddLess);
        QApplication::processEvents();
        ASSERT_TRUE(child<QComboBox>("cboaddless")->isVisible());
        child<QComboBox>("cboaddless")->setCurrentText(QString::fromLatin1(kind));
        oldersales::PickedLedgers::pick = QString::fromLatin1(account);
        adjust->setCol(PR::Account);
        QApplication::processEvents();
        ASSERT_EQ(adjust->Col(), PR::AdjAmount);
        typeFocused(amount.toString(2));
        child<QTabWidget>("stPurchase")->setCurrentIndex(0);
    }

    // The checks of document `vno` as saved, against what the window showed.
    void expectSavedAsShown(const Kind& k, int vno, const Shown& s, const std::map<QString, Money>& before,
                            const UnevenDocuments& src) {
        const QString type = QString::fromLatin1(k.type);
        Recordset master = conn().openRecordset(
            QStringLiteral(
                "SELECT Code, Amt, CashDisc, tottax, dcode FROM TransactionMaster WHERE TransType = ? AND VNo = ?"),
            {type, vno});
        ASSERT_FALSE(master.eof()) << "not saved\n" << src.document().toStdString();
        EXPECT_EQ(master.money(QStringLiteral("Amt")).toString(), s.net.toString()) << src.document().toStdString();
        EXPECT_EQ(master.money(QStringLiteral("CashDisc")).toString(), s.cashDiscount.toString())
            << src.document().toStdString();
        Money tottax;
        for (const ShownLine& l : s.lines) tottax += l.tax + l.ast + l.vat;
        EXPECT_EQ(master.money(QStringLiteral("tottax")).toString(), tottax.toString()) << src.document().toStdString();

        // The lines as shown, and the tax summary their sums.
        Recordset d = conn().openRecordset(
            QStringLiteral("SELECT PCode, BatchCode, cf, Qty, FreeQty, Rate, Discper, Discamt, grsamt, tax, ast, "
                           "vatamt FROM TransactionDetail WHERE Code = ? ORDER BY SlNo"),
            {master.value(QStringLiteral("Code"))});
        Money st, ast, vat;
        int i = 0;
        std::map<QString, Money> moved;
        for (; !d.eof(); d.moveNext(), ++i) {
            ASSERT_LT(i, s.lines.size()) << src.document().toStdString();
            const ShownLine& l = s.lines.at(i);
            QStringList figures{d.text(QStringLiteral("PCode")).trimmed(),
                                d.text(QStringLiteral("BatchCode")).trimmed()};
            for (const char* column :
                 {"cf", "Qty", "FreeQty", "Rate", "Discper", "Discamt", "grsamt", "tax", "ast", "vatamt"})
                figures << d.money(QString::fromLatin1(column)).toString();
            const QString stored = figures.join(QLatin1Char('|'));
            const QString wanted = QStringList{l.product, l.batch, l.cf.toString(), l.qty.toString(),
                                               (l.free * l.cf).toString(), l.rate.toString(), l.discPer.toString(),
                                               l.discAmt.toString(), l.amount.toString(), l.tax.toString(),
                                               l.ast.toString(), l.vat.toString()}
                                       .join(QLatin1Char('|'));
            EXPECT_EQ(stored, wanted) << "line " << i + 1 << "\n" << src.document().toStdString();
            st += d.money(QStringLiteral("tax"));
            ast += d.money(QStringLiteral("ast"));
            vat += d.money(QStringLiteral("vatamt"));
            moved[l.batch] += (l.qty + l.free) * l.cf;
        }
        EXPECT_EQ(i, s.lines.size()) << src.document().toStdString();
        Money kept;
        for (const ShownLine& l : s.lines) kept += l.amount;
        EXPECT_EQ(kept.toString(), s.net.toString()) << "the net shown is the kept lines' sum\n"
                                                     << src.document().toStdString();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM GeneralLedger WHERE VType = ? AND VNo = ? AND "
                                               "COALESCE(LedCode, '') = ''"),
                                {type, vno})
                      .toInt(),
                  0)
            << src.document().toStdString();
        EXPECT_EQ(fmt2(st) + QLatin1Char('|') + fmt2(ast) + QLatin1Char('|') + fmt2(vat),
                  fmt2(s.st) + QLatin1Char('|') + fmt2(s.astTotal) + QLatin1Char('|') + fmt2(s.vatTotal))
            << "the tax summary is the sum of the saved lines' taxes\n"
            << src.document().toStdString();

        // The stock moved once, as the lines say.
        const std::map<QString, Money> after = batchStocks();
        for (const auto& [batch, stock] : after) {
            const auto was = before.find(batch);
            const Money change = stock - (was == before.end() ? Money() : was->second);
            const auto it = moved.find(batch);
            const Money want = it == moved.end() ? Money() : it->second * Money::fromUnits(k.stockSign);
            EXPECT_EQ(change.toString(), want.toString())
                << "batch " << batch.toStdString() << "\n" << src.document().toStdString();
        }

        // Its voucher balances, and the party is posted what the window showed.
        Recordset g = conn().openRecordset(
            QStringLiteral("SELECT COALESCE(SUM(DbAmt), 0) AS Dr, COALESCE(SUM(CrAmt), 0) AS Cr, "
                           "COALESCE(SUM(IF(LedCode = ?, COALESCE(DbAmt, 0) - COALESCE(CrAmt, 0), 0)), 0) AS Party "
                           "FROM GeneralLedger WHERE VType = ? AND VNo = ?"),
            {k.purchase ? QStringLiteral("S1") : QStringLiteral("D1"), type, vno});
        EXPECT_EQ(g.money(QStringLiteral("Dr")).toString(), g.money(QStringLiteral("Cr")).toString())
            << "the voucher balances\n" << src.document().toStdString();
        const Money party = g.money(QStringLiteral("Party"));
        EXPECT_EQ((type == QLatin1String("SR") ? -party : party).toString(), s.netTotal.toString())
            << "the party is posted what was shown\n" << src.document().toStdString();
    }

    int declinedRow_ = 0;         // the grid row the document's save is to leave out, 0 none
    int emptyRow_ = 0;            // a row left empty between two rows, 0 none
    int roundSign_ = 0;           // the total made to round up (1) or down (-1), 0 not drawn
    bool withoutAccount_ = false;  // the document holds an add/less row whose account went
    QList<Goods> goods_;
    QStringList goodsNotes_;  // the goods as drawn, written down with every document
    int newBatches_ = 0;
};

TEST_P(OlderUnevenDocumentsTest, EveryDocumentSavesAsShown) {
    const Kind& k = GetParam();
    UnevenDocuments src(QString::fromLatin1(k.name));
    standGoods(src);
    Restore<bool, bool> keep{gBlnVatOnMrp, gPurFree};
    QElapsedTimer timer;
    timer.start();
    if (k.purchase) gPurFree = true;
    open(k.window);
    // Wide enough that every cell of a line lies in view for its editor.
    if (k.purchase) w->resize(1300, 720);
    int drawn[5] = {};
    for (int n = 1; n <= kDocuments; ++n) {
        src.start(n);
        declinedRow_ = 0;
        emptyRow_ = 0;
        roundSign_ = 0;
        withoutAccount_ = false;
        for (const QString& g : std::as_const(goodsNotes_)) src.note(g);
        gBlnVatOnMrp = src.chance(40);
        gRoundOff = k.roundsNet && src.chance(50);
        gRateEdit = src.chance(30);
        src.note(QStringLiteral("VAT on the MRP %1, round-off %2, rates typed %3")
                     .arg(gBlnVatOnMrp)
                     .arg(gRoundOff)
                     .arg(gRateEdit));
        Boxes boxes(true);
        typeDocument(k, src);
        if (HasFatalFailure()) return;
        const Shown before = shown(k);
        ASSERT_FALSE(before.lines.isEmpty()) << src.document().toStdString();
        const std::map<QString, Money> stocks = batchStocks();
        click("CmdSave");
        // Only the question about the rows left out, naming the declined one (and the empty row the entry opened).
        QStringList others;
        bool declinedAsked = false;
        for (const QString& b : std::as_const(boxes)) {
            if (!b.startsWith(QLatin1String("The row[s] ")) || !b.contains(QLatin1String(" can't be saved"))) {
                others << b;
                continue;
            }
            const QStringList rows = b.mid(11).section(QLatin1Char(' '), 0, 0).split(QLatin1Char(','));
            declinedAsked = declinedAsked || rows.contains(QString::number(declinedRow_));
        }
        ASSERT_EQ(others, QStringList()) << src.document().toStdString();
        if (declinedRow_) {
            EXPECT_TRUE(declinedAsked) << boxes.join(QLatin1String("; ")).toStdString() << "\n"
                                       << src.document().toStdString();
        }
        drawn[0] += declinedRow_ ? 1 : 0;
        drawn[1] += withoutAccount_ ? 1 : 0;
        drawn[2] += emptyRow_ ? 1 : 0;
        drawn[3] += roundSign_ > 0 ? 1 : 0;
        drawn[4] += roundSign_ < 0 ? 1 : 0;
        expectSavedAsShown(k, n, before, stocks, src);
        if (HasFailure()) return;
        // Recalled, it shows what was saved.
        if (k.purchase) {
            QLineEdit* number = child<NumericText>("TxtVNo")->findChild<QLineEdit*>();
            number->setFocus();
            number->selectAll();
            QTest::keyClicks(number, QString::number(n));
            QTest::keyClick(number, Qt::Key_Return);
            QApplication::processEvents();
        } else {
            typeNumber(QString::number(n));
        }
        const Shown recalled = shown(k);
        QStringList was, now;
        for (const ShownLine& l : before.lines) was << l.cells.join(QLatin1Char('|'));
        for (const ShownLine& l : recalled.lines) now << l.cells.join(QLatin1Char('|'));
        EXPECT_EQ(now, was) << src.document().toStdString();
        EXPECT_EQ(recalled.labels, before.labels) << src.document().toStdString();
        if (HasFailure()) return;
        click("CmdClear");
    }
    std::printf("%s: %d documents in %lld ms, %d with a declined row, %d with an empty row between, %d with an "
                "adjustment without account, %d rounded up and %d down as drawn\n",
                k.name, kDocuments, timer.elapsed(), drawn[0], drawn[2], drawn[1], drawn[3], drawn[4]);
    EXPECT_EQ(BooksCheck::violations(conn()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Kinds, OlderUnevenDocumentsTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return std::string(info.param.window);
                         });
