#include "UserReportsFixture.h"

#include "core/db/Connection.h"
#include "purchase/PurchaseStore.h"
#include "reports/ReportCells.h"
#include "sales/CounterSalesStore.h"
#include "sales/SalesSave.h"

#include <gtest/gtest.h>


// The documents, all at depot 1 "Main Depot" (period 01/Apr/2025 - 31/Mar/2026):
// products P1 "Aspirin" (batch A1, packs of 10), P2 "Bandage" (B1, singles),
// P3 "Cotton" (C1, singles), 1000 units each in stock; customers C1 "City
// Medicals" (Sundry Debtors) and C2 "Town Store" (a group below it); suppliers
// S1 "Pharma Dist" and S2 "Wholesale Co"; add/less ledgers AD "Freight" and
// LS "Rebate". Sales carry tax 1 ("GST").
//
// CLERK1:
//  SI 1  05/May/2025 C1: P1 2 packs at 50, 5 units free, discount 4; P2 4 at 10, tax 2.
//        Add discount 5; Add Freight 25, Less Rebate 10. Amt 138, adjustment 15, bill 148.
//  CS 9  05/May/2025 cash: P2 3 at 10 (30).   CS 10 06/May/2025 cash: P2 2 at 10 (20).
//  SI 2  06/May/2025 C2: P2 1 at 1234.50; Add Freight 10, Less Rebate 10 (net 0).
//  SI 3  07/May/2025 C1: P2 1 at 80, cancelled.
//  SI 4  07/May/2025 C1: P2 1 at 1234.49.
//  SI 6  02/Jun/2025 C1: P1 1 pack at 50.
//  PI 1  06/May/2025 S1: P1 2 packs at 50, 5 units free. Add discount 2; Add Freight 10,
//        Less Rebate 25. Amt 100, adjustment -15, bill 83.
//  PI 2  07/May/2025 S2: P2 10 at 8.25 (82.50).
//  PI 4  02/Jun/2025 S1: P2 5 at 8 (40).
//  PI 5  07/May/2025 S1: P2 1 at 8, cancelled.
// CLERK2:
//  SI 5  05/May/2025 C1: P3 1 at 50.
//  PI 3  05/May/2025 S1: P3 2 at 8.
namespace {

Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }
Quantity q(const char* t) { return Quantity::fromText(QString::fromLatin1(t)); }

struct SaleLine {
    const char* product;
    const char* qty;
    const char* rate;
    const char* free = "0";
    const char* disc = "0";
    const char* tax1 = "0";
};
struct Adj {
    bool add;
    const char* ledger;  // the ledger's name
    const char* amount;
};

const char* batchOf(const QString& product) {
    return product == QLatin1String("P1") ? "A1" : product == QLatin1String("P2") ? "B1" : "C1";
}

// Saves a sales invoice: totals as the window works them out from its lines.
void sale(const char* user, const char* party, const QDate& date, const QList<SaleLine>& lines,
          const char* addDisc = "0", const QList<Adj>& adjustments = {}) {
    SalesDocument d;
    d.type = QStringLiteral("SI");
    d.date = date;
    d.partyCode = QString::fromLatin1(party);
    d.depotCode = 1;
    int sl = 0;
    for (const SaleLine& x : lines) {
        SalesDocument::Line l;
        l.slNo = ++sl;
        l.productCode = QString::fromLatin1(x.product);
        l.batchCode = QString::fromLatin1(batchOf(l.productCode));
        l.packing = l.productCode == QLatin1String("P1") ? QStringLiteral("10's") : QStringLiteral("Single");
        l.qty = q(x.qty);
        l.freeQty = q(x.free);
        l.rate = m(x.rate);
        l.discount = m(x.disc);
        l.tax1 = l.tax = m(x.tax1);
        l.amount = l.rate * l.qty - l.discount + l.tax;
        l.mrp = m("999");
        d.grossTotal += l.rate * l.qty;
        d.totalDiscount += l.discount;
        d.totalTax += l.tax;
        d.netTotal += l.amount;
        d.lines << l;
    }
    d.addDiscount = m(addDisc);
    d.grandTotal = d.netTotal - d.addDiscount;
    for (const Adj& a : adjustments) {
        d.adjustments << SalesDocument::Adjustment{a.add, QString::fromLatin1(a.ledger), m(a.amount)};
        d.grandTotal += a.add ? m(a.amount) : -m(a.amount);
    }
    SalesSaveSettings s;
    s.salesFree = true;
    s.userId = QString::fromLatin1(user);
    const Outcome out = SalesSave(gConn, s).save(d, true);
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
}

void counterSale(const char* user, const QDate& date, const char* qty, const char* rate) {
    CounterSalesLine l;
    l.productCode = QStringLiteral("P2");
    l.batchCode = QStringLiteral("B1");
    l.packing = QStringLiteral("Single");
    l.qty = q(qty);
    l.rate = m(rate);
    l.amount = l.rate * l.qty;
    CounterSalesStore store(gConn);
    ASSERT_TRUE(store.saveBill({l}, date, 1, l.amount).ok());
    CounterPost p;
    p.date = date;
    p.lines = store.pendingLines();
    for (CounterSalesLine& x : p.lines) {
        x.amount = x.rate * x.qty;
        p.total += x.amount;
    }
    p.userId = QString::fromLatin1(user);
    p.depot = 1;
    p.salesLedgerName = QStringLiteral("Sales Account");
    p.cashLedgerName = QStringLiteral("Cash");
    const Outcome out = store.post(p);
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
}

struct BuyLine {
    const char* product;
    const char* qty;  // packs
    const char* rate;  // a pack's
    const char* free = "0";
};

void purchase(const char* user, int number, const char* party, const QDate& date, const QList<BuyLine>& lines,
              const char* addDisc = "0", const QList<Adj>& adjustments = {}) {
    PurchaseDocument d;
    d.type = QStringLiteral("PI");
    d.number = number;
    d.date = date;
    d.depot = 1;
    d.partyCode = QString::fromLatin1(party);
    d.partyName = QString::fromLatin1(party);
    d.invoiceNo = QStringLiteral("INV-%1").arg(number);
    int row = 0;
    for (const BuyLine& x : lines) {
        PurchaseDocLine l;
        l.gridRow = ++row;
        l.productCode = QString::fromLatin1(x.product);
        l.batchCode = QString::fromLatin1(batchOf(l.productCode));
        const bool packs = l.productCode == QLatin1String("P1");
        l.packing = packs ? QStringLiteral("10's") : QStringLiteral("Single");
        l.cf = Quantity(packs ? 10 : 1);
        l.qty = q(x.qty);
        l.freeQty = q(x.free);
        l.purRate = m(x.rate);
        l.salesRate = m("60");
        l.mrp = m("999");
        l.amount = l.purRate * l.qty;
        d.lines << l;
        d.total += l.amount;
    }
    d.net = d.total;
    d.addDiscount = m(addDisc);
    d.grand = d.net - d.addDiscount;
    for (const Adj& a : adjustments) {
        const QString name = QString::fromLatin1(a.ledger);
        d.adjustments << PurchaseAdjustment{a.add ? QStringLiteral("Add") : QStringLiteral("Less"), name,
                                            name == QLatin1String("Freight") ? QStringLiteral("AD") : QStringLiteral("LS"),
                                            m(a.amount)};
        d.grand += a.add ? m(a.amount) : -m(a.amount);
    }
    PurchaseSaveSettings s;
    s.freeGoods = true;
    s.userId = QString::fromLatin1(user);
    int saved = 0;
    const Outcome out = PurchaseStore(gConn, s).save(d, true, QStringLiteral("Purchase Invoice"), &saved);
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    ASSERT_EQ(saved, number);
}

} // namespace

void UserReportsFixture::SetUpTestSuite() {
    ProgramCompanyDbTest::SetUpTestSuite();
    Connection& k = conn();
    const qint16 depot = gDefaultDepot;
    gDefaultDepot = 1;
    k.execute("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) VALUES (901, 'Town Debtors', 9, 0)");
    k.execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
              "('C1', 'City Medicals', 9, 0, 0), ('C2', 'Town Store', 901, 0, 0), ('S1', 'Pharma Dist', 24, 0, 0), "
              "('S2', 'Wholesale Co', 24, 0, 0), ('AD', 'Freight', 40, 0, 0), ('LS', 'Rebate', 40, 0, 0)");
    k.execute("INSERT INTO user_details (userid, Empid, Userpassword) VALUES ('CLERK1', 'E1', 'x'), ('CLERK2', 'E2', 'x')");
    k.execute("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('P1', 'Aspirin', 'G1', 1000), "
              "('P2', 'Bandage', 'G1', 1000), ('P3', 'Cotton', 'G1', 1000)");
    k.execute("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, OPS) VALUES "
              "('P1', 'A1', '2028-06-30', 50, 999, 10, '10''s', 1000, 1000), "
              "('P2', 'B1', '2028-06-30', 10, 999, 1, 'Single', 1000, 1000), "
              "('P3', 'C1', '2028-06-30', 50, 999, 1, 'Single', 1000, 1000)");
    k.execute("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES ('2025-04-01', 'P1', 'A1', 1, 1000), "
              "('2025-04-01', 'P2', 'B1', 1, 1000), ('2025-04-01', 'P3', 'C1', 1, 1000)");
    // Counter sales numbered on from 8.
    k.execute("UPDATE ParamList SET ParamValue = '8' WHERE ParamName = 'CS'");

    const QDate may5(2025, 5, 5), may6(2025, 5, 6), may7(2025, 5, 7), jun2(2025, 6, 2);
    sale("CLERK1", "C1", may5, {{"P1", "2", "50", "5", "4"}, {"P2", "4", "10", "0", "0", "2"}}, "5",
         {{true, "Freight", "25"}, {false, "Rebate", "10"}});
    sale("CLERK1", "C2", may6, {{"P2", "1", "1234.50"}}, "0", {{true, "Freight", "10"}, {false, "Rebate", "10"}});
    sale("CLERK1", "C1", may7, {{"P2", "1", "80"}});
    sale("CLERK1", "C1", may7, {{"P2", "1", "1234.49"}});
    sale("CLERK2", "C1", may5, {{"P3", "1", "50"}});
    sale("CLERK1", "C1", jun2, {{"P1", "1", "50"}});
    ASSERT_TRUE(SalesSave(gConn).cancel(QStringLiteral("SI"), 3).ok());
    counterSale("CLERK1", may5, "3", "10");
    counterSale("CLERK1", may6, "2", "10");

    purchase("CLERK1", 1, "S1", may6, {{"P1", "2", "50", "5"}}, "2", {{true, "Freight", "10"}, {false, "Rebate", "25"}});
    purchase("CLERK1", 2, "S2", may7, {{"P2", "10", "8.25"}});
    purchase("CLERK2", 3, "S1", may5, {{"P3", "2", "8"}});
    purchase("CLERK1", 4, "S1", jun2, {{"P2", "5", "8"}});
    purchase("CLERK1", 5, "S1", may7, {{"P2", "1", "8"}});
    PurchaseSaveSettings s;
    ASSERT_TRUE(PurchaseStore(gConn, s).cancel(QStringLiteral("PI"), 5).ok());
    gDefaultDepot = depot;
}

void UserReportsFixture::SetUp() {
    ReportWindowFixture::SetUp();
    gPeriodFrom = QDate(2025, 4, 1);
    gPeriodTo = QDate(2026, 3, 31);
    gDecimalPlaces = 2;
    gTaxApplicable = gRoundOff = false;
    gUserId = QStringLiteral("CLERK1");
    gCompName = QStringLiteral("Corvena Pharma");
    gCompAddress = QStringLiteral("1 Main Road");
    gTaxLabel1 = QStringLiteral("GST");
    gTaxLabel2.clear();
}

UserReportCriteria UserReportsFixture::may(UserSide side, UserReportCriteria::Report report, const QString& user) {
    UserReportCriteria c;
    c.side = side;
    c.report = report;
    c.filters.kinds = side == UserSide::Sales ? QStringList{"SI", "CS"} : QStringList{"PI"};
    c.filters.from = QDate(2025, 5, 1);
    c.filters.to = QDate(2025, 5, 31);
    c.filters.user = user;
    c.heading = QStringLiteral("H");
    c.taxLabel1 = QStringLiteral("GST");
    return c;
}

QStringList UserReportsFixture::cells(const QString& row) { return ReportCells::split(row); }

QStringList UserReportsFixture::texts(const UserReport& r) {
    QStringList out;
    for (const BookRow& row : r.rows) out << row.text;
    return out;
}
