#include "EveryPlanMonth.h"

#include "core/db/Connection.h"
#include "sales/CounterSalesStore.h"
#include "sales/SalesSave.h"

#include <gtest/gtest.h>

namespace {

Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }
Quantity q(const char* t) { return Quantity::fromText(QString::fromLatin1(t)); }

SalesSaveSettings settings() {
    SalesSaveSettings s;
    s.taxVat = true;
    s.salesFree = true;
    s.userId = QStringLiteral("admin");
    return s;
}

// A line of P2 with VAT 5% on its value.
SalesDocument::Line line(const char* qty, const char* rate) {
    SalesDocument::Line l;
    l.slNo = 1;
    l.productCode = QStringLiteral("P2");
    l.batchCode = QStringLiteral("B1");
    l.packing = QStringLiteral("Single");
    l.qty = q(qty);
    l.rate = m(rate);
    l.mrp = m("15");
    l.vatRate = m("5");
    l.vatAmount = (l.rate * l.qty * m("5") / 100).roundedHalfAway(2);
    l.tax = l.vatAmount;
    l.amount = l.rate * l.qty + l.tax;
    return l;
}

qint64 sale(const char* type, SalesDocument::Form form, const QDate& date, const SalesDocument::Line& l,
            qint64 invoice = 0) {
    SalesDocument d;
    d.form = form;
    d.type = QString::fromLatin1(type);
    d.date = date;
    d.partyCode = QStringLiteral("C1");
    d.partyName = QStringLiteral("City Medicals");
    d.depotCode = 1;
    d.invoiceNo = invoice;
    d.lines << l;
    const bool older = form != SalesDocument::Form::SalesWindow;
    // The older forms' total is their lines' (tax included); the sales window's gross is quantity x rate.
    d.grossTotal = older ? l.amount : l.rate * l.qty;
    d.totalTax = l.tax;
    d.netTotal = d.grandTotal = l.amount;
    SalesSave::Result r;
    const Outcome out = SalesSave(gConn, settings()).save(d, true, &r);
    EXPECT_TRUE(out.ok()) << type << ": " << out.message().toStdString();
    return r.voucherNo;
}

void counterSale(const QDate& date) {
    CounterSalesLine l;
    l.productCode = QStringLiteral("P2");
    l.batchCode = QStringLiteral("B1");
    l.packing = QStringLiteral("Single");
    l.qty = q("10");
    l.rate = m("20");
    l.vatPer = m("5");
    l.vatAmt = m("10");
    l.amount = m("210");
    CounterSalesStore store(gConn);
    ASSERT_TRUE(store.saveBill({l}, date, 1, l.amount).ok());
    CounterPost p;
    p.date = date;
    // The waiting lines as the post grid shows them, each with its amount.
    p.lines = store.pendingLines();
    for (CounterSalesLine& w : p.lines) w.amount = l.amount;
    p.total = l.amount;
    p.userId = QStringLiteral("admin");
    p.depot = 1;
    p.salesLedgerName = QStringLiteral("Sales Account");
    p.cashLedgerName = QStringLiteral("Cash");
    ASSERT_TRUE(store.post(p).ok());
}

}  // namespace

void EveryPlanMonth::SetUpTestSuite() {
    ProgramCompanyDbTest::SetUpTestSuite();
    Connection& k = conn();
    Restore keep(gPeriodFrom, gPeriodTo, gDecimalPlaces, gDefaultDepot, gUserId);
    gPeriodFrom = QDate(2025, 4, 1);
    gPeriodTo = QDate(2026, 3, 31);
    gDecimalPlaces = 2;
    gDefaultDepot = 1;
    gUserId = QStringLiteral("admin");
    k.execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
              "('C1', 'City Medicals', 9, 0, 0)");
    k.execute("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets')");
    k.execute("INSERT INTO Product (pCode, pName, GpCode, category, stock) VALUES ('P2', 'Bandage', 'G1', 1, 1000)");
    k.execute("INSERT INTO ProductBatch (pcode, batchcode, expirydate, purrate, salesrate, MRP, cf, Packing, Stock, "
              "OPS) VALUES ('P2', 'B1', '2028-06-30', 8, 12, 15, 1, 'Single', 1000, 1000)");
    k.execute("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES ('2025-04-01', 'P2', 'B1', 1, 1000)");
    k.execute("INSERT INTO slabmaster (code, taxcode, name) VALUES (91, 6, 'V5')");
    k.execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (91, 1, '2025-04-01', '2026-03-31', 5)");
    for (const int side : {0, 1})
        k.execute("INSERT INTO productslab (pcode, purchase, vat, VatOn) VALUES ('P2', ?, 91, -1)", {side});

    const auto day = [](int d) { return QDate(2025, 7, d); };
    sale("SI", SalesDocument::Form::SalesWindow, day(3), line("10", "12"));
    counterSale(day(10));
    const qint64 older = sale("SI", SalesDocument::Form::OlderInvoice, day(15), line("5", "12"));
    sale("SR", SalesDocument::Form::OlderReturn, day(20), line("2", "12"), older);
}

void EveryPlanMonth::SetUp() {
    ProgramCompanyDbTest::SetUp();
    gPeriodFrom = QDate(2025, 4, 1);
    gPeriodTo = QDate(2026, 3, 31);
    gDecimalPlaces = 2;
    gTaxApplicable = true;
    gRoundOff = gBlnDiscAfter = false;
    gTaxLabel1.clear();
    gTaxLabel2.clear();
}

Money EveryPlanMonth::movement(const QString& ledger, bool credit) {
    return Money::fromVariant(gConn.scalar(
        QStringLiteral("SELECT IFNULL(SUM(%1), 0) FROM GeneralLedger WHERE LedCode = ? AND VDate BETWEEN ? AND ?")
            .arg(credit ? QStringLiteral("IFNULL(CrAmt, 0) - IFNULL(DbAmt, 0)")
                        : QStringLiteral("IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)")),
        {ledger, from(), to()}));
}
