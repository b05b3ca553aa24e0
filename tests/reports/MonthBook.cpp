#include "MonthBook.h"

#include "core/db/Connection.h"
#include "purchase/PurchaseLineTax.h"
#include "purchase/PurchaseStore.h"
#include "sales/PosBillStore.h"
#include "sales/SalesRounding.h"
#include "sales/SalesSave.h"
#include "shell/LineTaxDetails.h"

#include <gtest/gtest.h>

// Masters: depots 1 "Main Depot" and 2 "Branch"; areas A1 "North" and A2
// "South"; customers C1 "City Medicals" and C2 "Town Store" (Sundry Debtors),
// suppliers S1 "Pharma Dist" and S2 "Wholesale Co" (Sundry Creditors), add/less
// ledgers AD "Freight" and LS "Rebate", the bank BK "City Bank". Products
// (non-medicines, group G1): P1 "Aspirin", batch A1 in packs of 10 ("10's",
// bought at 600 a pack); P2 "Bandage", batch B1 in singles (bought at 8).
// Both carry a VAT slab of 5% on the value, P1 a cess slab of 1% on the
// taxable amount, on both sides. 1000 units of each opened at Main Depot.
//
// June 2025 (round-off on; the figures are the saves' own):
//  PI 1  03/Jun S1, Main Depot: P1 3 packs at 600 with 5 units free, discount 30;
//        P2 20 at 8. Additional discount 10; Add Freight 25, Less Rebate 5.
//  PI 2  05/Jun S2, Branch: P2 50 at 8.
//  PI 3  06/Jun S1: P2 1 at 8, cancelled.
//  PP 1  10/Jun S1: P2 5 at 8 (an estimation).
//  PR 1  20/Jun S1, Main Depot: P2 2 at 8.
//  SI 1  08/Jun C1, North, Main Depot: P1 1 pack at 700 with 5 units free (VAT on
//        them 17.50), discount 20; P2 10 at 12. Additional discount 5; Add
//        Freight 10, Less Rebate 4. Net 864.30, billed 865.00.
//  SI 2  12/Jun C2, South, Branch: P2 5 at 12, paid by card (Visa, City Bank).
//  SI 3  14/Jun C1: P2 1 at 12, cancelled.
//  PS 1  15/Jun C1: P2 2 at 12 (an estimation).
//  SR 1  22/Jun C1, Main Depot: P2 1 at 12 returned, billed 13.00.
//  SI 4  25/Jun a point-of-sale bill to C1: P2 3 at 12, paid by card (Master Card), billed 38.00.
namespace {

Money m(const char* t) {
    return Money::fromText(QString::fromLatin1(t));
}
Quantity q(const char* t) {
    return Quantity::fromText(QString::fromLatin1(t));
}

const QDate kJune(2025, 6, 1);

struct Adj {
    bool add;
    const char* ledger; // the ledger's name
    const char* amount;
};

bool packs(const QString& product) {
    return product == QLatin1String("P1");
}
QString batchOf(const QString& product) {
    return packs(product) ? QStringLiteral("A1") : QStringLiteral("B1");
}

// ---- sales ----

struct SaleLine {
    const char* product;
    const char* qty;  // in the line's unit (packs of P1)
    const char* rate; // the unit's
    const char* free = "0";
    const char* disc = "0";
    const char* freeVat = "0"; // the VAT on the free units, booked from the foot
};

// The VAT (5%) and, for P1, the cess (1%) of a line's taxable value, as the
// sales window's engine gives them at two decimals.
void priceSale(SalesDocument::Line& l, const SaleLine& x) {
    const Money taxable = l.rate * l.qty - l.discount;
    l.vatRate = m("5");
    l.vatAmount = (taxable * m("5") / 100).roundedHalfAway(2);
    if (packs(l.productCode)) {
        l.cessRate = m("1");
        l.cessAmount = (taxable / 100).roundedHalfAway(2);
    }
    l.tax = l.vatAmount + l.cessAmount + m(x.freeVat);
    l.amount = taxable + l.tax;
}

SalesSaveSettings salesSettings() {
    SalesSaveSettings s;
    s.taxVat = true;
    s.roundOff = true;
    s.salesFree = true;
    s.vatForFree = true;
    s.userId = QStringLiteral("admin");
    return s;
}

void sale(const char* type, int number, const char* party, const QDate& date, qint16 depot, const char* area,
          const QList<SaleLine>& lines, const char* addDisc = "0", const QList<Adj>& adjustments = {},
          const QList<SalesDocument::Payment>& payments = {}) {
    SalesDocument d;
    d.type = QString::fromLatin1(type);
    d.voucherNo = number;
    d.date = date;
    d.partyCode = QString::fromLatin1(party);
    d.partyName = d.partyCode;
    d.depotCode = depot;
    d.areaCode = QString::fromLatin1(area);
    int sl = 0;
    for (const SaleLine& x : lines) {
        SalesDocument::Line l;
        l.slNo = ++sl;
        l.productCode = QString::fromLatin1(x.product);
        l.batchCode = batchOf(l.productCode);
        l.packing = packs(l.productCode) ? QStringLiteral("10's") : QStringLiteral("Single");
        l.qty = q(x.qty);
        l.freeQty = q(x.free);
        l.rate = m(x.rate);
        l.discount = m(x.disc);
        l.mrp = packs(l.productCode) ? m("800") : m("15");
        priceSale(l, x);
        d.grossTotal += l.rate * l.qty;
        d.totalDiscount += l.discount;
        d.totalTax += l.tax;
        d.netTotal += l.amount;
        d.vatForFree += m(x.freeVat);
        d.lines << l;
    }
    d.addDiscount = m(addDisc);
    Money adjustTotal;
    for (const Adj& a : adjustments) {
        d.adjustments << SalesDocument::Adjustment{a.add, QString::fromLatin1(a.ledger), m(a.amount)};
        adjustTotal += a.add ? m(a.amount) : -m(a.amount);
    }
    d.grandTotal = adjustTotal + d.netTotal - d.addDiscount;
    if (const auto r = SalesRounding::CalcRound(adjustTotal, d.netTotal, d.addDiscount)) {
        d.grandTotal = Money::fromText(r->grandTotal);
        d.roundAmount = Money::fromText(r->roundOff);
        d.roundSign = r->strRoundSign;
    }
    for (SalesDocument::Payment p : payments) {
        p.amount = d.grandTotal;
        d.payments << p;
    }
    const Outcome out = SalesSave(gConn, salesSettings()).save(d, true);
    ASSERT_TRUE(out.ok()) << type << number << ": " << out.message().toStdString();
}

void posBill(const QDate& date, const QList<SaleLine>& lines) {
    PosBill b;
    b.number = 4;
    b.date = date;
    b.depot = 1;
    b.partyCode = QStringLiteral("C1");
    b.partyName = QStringLiteral("City Medicals");
    b.roundOff = true;
    for (const SaleLine& x : lines) {
        PosLine l;
        l.code = QString::fromLatin1(x.product);
        l.batch = batchOf(l.code);
        l.qty = q(x.qty);
        l.rate = m(x.rate);
        l.packing = QStringLiteral("Single");
        l.cf = 1;
        l.vatPct = m("5");
        l.amount = (l.rate * l.qty).roundedHalfEven(2);
        l.vat = (l.amount * m("5") / 100).roundedHalfAway(2);
        l.totalTax = l.vat;
        l.netAmt = l.amount + l.totalTax;
        b.lines << l;
    }
    b.card = PosCardPayment{QStringLiteral("MC"),
                            QStringLiteral("5500 0000 0000 0004"),
                            QStringLiteral("BK"),
                            QDate(),
                            QString(),
                            posTotals(b.lines, Money(), true).grand};
    PosSaved saved;
    const Outcome out = PosBillStore(gConn).save(b, &saved);
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    ASSERT_EQ(saved.number, 4);
}

// ---- purchases ----

struct BuyLine {
    const char* product;
    const char* qty;        // packs of P1
    const char* rate;       // a pack's
    const char* free = "0"; // base units
    const char* disc = "0";
};

PurchaseSaveSettings purchaseSettings() {
    PurchaseSaveSettings s;
    s.details.taxApplicable = true;
    s.details.vatEnabled = true;
    s.details.decimals = 2;
    s.roundOff = true;
    s.freeGoods = true;
    s.depotSetting = true;
    s.userId = QStringLiteral("admin");
    return s;
}

Money cellAmount(const LineDetails& d, int column) {
    const auto c = TaxCell::parse(d.cells.value(column));
    return c ? c->amount : Money();
}

void purchase(const char* type, int number, const char* party, const QDate& date, qint16 depot,
              const QList<BuyLine>& lines, const char* addDisc = "0", const QList<Adj>& adjustments = {}) {
    const PurchaseSaveSettings s = purchaseSettings();
    PurchaseDocument d;
    d.type = QString::fromLatin1(type);
    d.number = number;
    d.date = date;
    d.depot = depot;
    d.partyCode = QString::fromLatin1(party);
    d.partyName = d.partyCode;
    d.invoiceNo = QStringLiteral("INV-%1").arg(number);
    // Each line's taxes as the save's engine works them out.
    LineTaxDetails taxes(gConn, s.details, d.type, date);
    QList<VoucherLine> cells;
    int row = 0;
    for (const BuyLine& x : lines) {
        PurchaseDocLine l;
        l.gridRow = ++row;
        l.productCode = QString::fromLatin1(x.product);
        l.batchCode = batchOf(l.productCode);
        l.packing = packs(l.productCode) ? QStringLiteral("10's") : QStringLiteral("Single");
        l.cf = Quantity(packs(l.productCode) ? 10 : 1);
        l.qty = q(x.qty);
        l.freeQty = q(x.free);
        l.purRate = m(x.rate);
        l.discount = m(x.disc);
        l.salesRate = packs(l.productCode) ? m("700") : m("12");
        l.mrp = packs(l.productCode) ? m("800") : m("15");
        l.amount = l.purRate * l.qty - l.discount;
        cells << l.builtCells();
        d.lines << l;
    }
    taxes.prefetch(cells);
    for (qsizetype i = 0; i < d.lines.size(); ++i) {
        PurchaseDocLine& l = d.lines[i];
        const LineDetails det = taxes.load(cells[i]);
        l.tax = cellAmount(det, DetailColumn::Vat) + cellAmount(det, DetailColumn::Cess);
        l.amount += l.tax;
        d.total += l.purRate * l.qty;
        d.discountTotal += l.discount;
        d.totalTax += l.tax;
        d.net += l.amount;
    }
    d.addDiscount = m(addDisc);
    Money adjustTotal;
    for (const Adj& a : adjustments) {
        const QString name = QString::fromLatin1(a.ledger);
        d.adjustments << PurchaseAdjustment{
            a.add ? QStringLiteral("Add") : QStringLiteral("Less"), name,
            name == QLatin1String("Freight") ? QStringLiteral("AD") : QStringLiteral("LS"), m(a.amount)};
        adjustTotal += a.add ? m(a.amount) : -m(a.amount);
    }
    const RoundedTotal r = CalcRound(d.net, adjustTotal, d.addDiscount);
    d.grand = r.grand;
    d.roundOff = r.roundOff;
    d.roundSign = r.direction;
    int saved = 0;
    const Outcome out = PurchaseStore(gConn, s).save(d, true, QStringLiteral("Purchase Invoice"), &saved);
    ASSERT_TRUE(out.ok()) << type << number << ": " << out.message().toStdString();
    ASSERT_EQ(saved, number);
}

} // namespace

void MonthBook::SetUpTestSuite() {
    ProgramCompanyDbTest::SetUpTestSuite();
    Connection& k = conn();
    gPeriodFrom = QDate(2025, 4, 1);
    gPeriodTo = QDate(2026, 3, 31);
    gDecimalPlaces = 2;
    const qint16 depot = gDefaultDepot;
    gDefaultDepot = 1;
    const TaxInfo taxInfo = gTaxInfo;
    gTaxInfo.VatSlabs = true;
    const QString user = gUserId;
    gUserId = QStringLiteral("admin"); // the point-of-sale save's login
    k.execute("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'Depot')");
    k.execute("INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North'), ('A2', 'South')");
    k.execute(
        "INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
        "('C1', 'City Medicals', 9, 0, 0), ('C2', 'Town Store', 9, 0, 0), ('S1', 'Pharma Dist', 24, 0, 0), "
        "('S2', 'Wholesale Co', 24, 0, 0), ('AD', 'Freight', 40, 0, 0), ('LS', 'Rebate', 40, 0, 0), "
        "('BK', 'City Bank', 10, 0, 0)");
    k.execute("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets')");
    k.execute("INSERT INTO Product (pCode, pName, GpCode, category, stock) VALUES ('P1', 'Aspirin', 'G1', 1, "
              "1000), "
              "('P2', 'Bandage', 'G1', 1, 1000)");
    k.execute("INSERT INTO ProductBatch (pcode, batchcode, expirydate, purrate, salesrate, MRP, cf, Packing, "
              "Stock, OPS) "
              "VALUES ('P1', 'A1', '2028-06-30', 600, 700, 800, 10, '10''s', 1000, 1000), "
              "('P2', 'B1', '2028-06-30', 8, 12, 15, 1, 'Single', 1000, 1000)");
    k.execute("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES ('2025-04-01', 'P1', "
              "'A1', 1, 1000), "
              "('2025-04-01', 'P2', 'B1', 1, 1000)");
    k.execute("INSERT INTO slabmaster (code, taxcode, name) VALUES (91, 6, 'V5'), (92, 7, 'C1')");
    k.execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (91, 1, '2025-04-01', "
              "'2026-03-31', 5), "
              "(92, 1, '2025-04-01', '2026-03-31', 1)");
    for (const int side : {0, 1})
        k.execute("INSERT INTO productslab (pcode, purchase, vat, VatOn, Cess, CessOn) VALUES "
                  "('P1', ?, 91, -1, 92, 0), ('P2', ?, 91, -1, NULL, NULL)",
                  {side, side});

    const auto day = [](int d) { return QDate(2025, 6, d); };
    purchase("PI", 1, "S1", day(3), 1, {{"P1", "3", "600", "5", "30"}, {"P2", "20", "8"}}, "10",
             {{true, "Freight", "25"}, {false, "Rebate", "5"}});
    purchase("PI", 2, "S2", day(5), 2, {{"P2", "50", "8"}});
    purchase("PI", 3, "S1", day(6), 1, {{"P2", "1", "8"}});
    ASSERT_TRUE(PurchaseStore(gConn, purchaseSettings()).cancel(QStringLiteral("PI"), 3).ok());
    purchase("PP", 1, "S1", day(10), 1, {{"P2", "5", "8"}});
    purchase("PR", 1, "S1", day(20), 1, {{"P2", "2", "8"}});

    SalesDocument::Payment card;
    card.mode = QStringLiteral("Credit Card");
    card.number = QStringLiteral("1111"); // the window keeps a card's last four digits
    card.cardType = QStringLiteral("Visa");
    card.bankOrCash = QStringLiteral("City Bank");
    sale("SI", 1, "C1", day(8), 1, "A1", {{"P1", "1", "700", "5", "20", "17.50"}, {"P2", "10", "12"}}, "5",
         {{true, "Freight", "10"}, {false, "Rebate", "4"}});
    sale("SI", 2, "C2", day(12), 2, "A2", {{"P2", "5", "12"}}, "0", {}, {card});
    sale("SI", 3, "C1", day(14), 1, "A1", {{"P2", "1", "12"}});
    ASSERT_TRUE(SalesSave(gConn, salesSettings()).cancel(QStringLiteral("SI"), 3).ok());
    sale("PS", 1, "C1", day(15), 1, "A1", {{"P2", "2", "12"}});
    sale("SR", 1, "C1", day(22), 1, "A1", {{"P2", "1", "12"}});
    posBill(day(25), {{"P2", "3", "12"}});
    gDefaultDepot = depot;
    gTaxInfo = taxInfo;
    gUserId = user;
}

void MonthBook::SetUp() {
    ProgramCompanyDbTest::SetUp();
    gPeriodFrom = QDate(2025, 4, 1);
    gPeriodTo = QDate(2026, 3, 31);
    gDecimalPlaces = 2;
    gTaxApplicable = gRoundOff = true;
    gTaxLabel1.clear();
    gTaxLabel2.clear();
}

namespace {

// The party lines of the vouchers `where` chooses (over g, the ledger line),
// in the party's favour; the vouchers are all of one side.
Money partyLines(bool credited, const QString& where, const QVariantList& values) {
    return Money::fromVariant(gConn.scalar(
        QStringLiteral(
            "SELECT SUM(%1) FROM GeneralLedger g JOIN TransactionMaster t ON t.TransType = g.VType "
            "AND t.VNo = g.VNo WHERE g.LedCode = t.%2 AND %3")
            .arg(credited ? QStringLiteral("IFNULL(g.CrAmt, 0) - IFNULL(g.DbAmt, 0)")
                          : QStringLiteral("IFNULL(g.DbAmt, 0) - IFNULL(g.CrAmt, 0)"),
                 credited ? QStringLiteral("LedCodeCr") : QStringLiteral("LedCodeDr"), where),
        values));
}

bool credited(const QString& types) {
    return types.contains(QLatin1String("PI")) || types.contains(QLatin1String("SR"));
}

} // namespace

Money MonthBook::postedToParty(const QString& type, int number) {
    return partyLines(credited(type), QStringLiteral("g.VType = ? AND g.VNo = ?"), {type, number});
}

Money MonthBook::postedToParties(const QString& types) {
    return partyLines(credited(types),
                      QStringLiteral("g.VType IN (%1) AND g.VDate BETWEEN ? AND ?").arg(types),
                      {from(), to()});
}

Money MonthBook::movement(const QString& ledger, const QString& types, bool credit) {
    return Money::fromVariant(gConn.scalar(
        QStringLiteral(
            "SELECT SUM(%1) FROM GeneralLedger WHERE LedCode = ? AND VType IN (%2) AND VDate BETWEEN ? AND ?")
            .arg(credit ? QStringLiteral("IFNULL(CrAmt, 0) - IFNULL(DbAmt, 0)")
                        : QStringLiteral("IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)"),
                 types),
        {ledger, from(), to()}));
}
