#include "CounterSalesFixture.h"
#include "support/BooksCheck.h"

void CounterSalesDbTest::SetUp() {
    ProgramCompanyDbTest::SetUp();
    for (const char* t : {"TransactionMaster", "TransactionDetail", "Inventory", "GeneralLedger", "ProductBatch",
                          "Product", "Manufacturer", "CounterSales", "ProductSlab", "SlabDet"})
        conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'CS'"));
    conn().execute(QStringLiteral("UPDATE AccountLedger SET Balance = 0 WHERE LedCode IN ('SA', 'CA', 'DS')"));
    conn().execute(QStringLiteral("INSERT INTO Manufacturer (ManfCode, ManfName) VALUES ('MF', 'Acme Labs')"));
    conn().execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, manfcode, stock, Category) VALUES "
                                  "('M1', 'Amoxil', 'G1', 'MF', 100, 0), ('N1', 'Soap', 'G1', NULL, 100, 1)"));
    conn().execute(QStringLiteral(
        "INSERT INTO ProductBatch (pcode, batchcode, expirydate, purrate, salesrate, MRP, PTR, cf, Stock) VALUES "
        "('M1', 'A1', '2028-06-30', 70, 90, 112, 80, 10, 100), ('N1', 'S1', '2028-03-31', 40, 50, 60, 45, 1, 100)"));
    conn().execute(QStringLiteral("INSERT INTO ProductSlab (pcode, purchase, tax1, tax2, vat, VatOn) VALUES "
                                  "('N1', 0, 901, 902, -1, -1), ('M1', 0, -1, -1, 903, 0)"));
    conn().execute(QStringLiteral("INSERT INTO SlabDet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                                  "(901, 1, '2026-01-01', '2026-12-31', 10), (902, 1, '2026-01-01', '2026-12-31', 5), "
                                  "(903, 1, '2026-01-01', '2026-12-31', 12)"));
    // The stock of 100 each as opening stock in depot 1.
    BooksCheck::standOpeningStock(conn(), QDate(2000, 1, 1), 1);
    gDefaultDepot = 1;
    gNStock = 0;
    gDecimalPlaces = 2;
    gVatEnabled = false;
    gBlnDiscAfter = false;
    gSalesFree = false;
    gBlnVatForFree = false;
    gTaxInfo.VatSlabs = true;
}

QString CounterSalesDbTest::text(const QString& sql, const QVariantList& params) {
    return conn().scalar(sql, params).toString();
}

QString CounterSalesDbTest::stockOf(const QString& product, const QString& batch) {
    return text(QStringLiteral("SELECT CONCAT(p.stock + 0, '|', b.Stock + 0) FROM Product p JOIN ProductBatch b "
                               "ON b.pcode = p.pCode WHERE p.pCode = ? AND b.batchcode = ?"),
                {product, batch});
}

QString CounterSalesDbTest::balanceOf(const QString& ledger) {
    return text(QStringLiteral("SELECT Balance + 0 FROM AccountLedger WHERE LedCode = ?"), {ledger});
}

CounterSalesLine CounterSalesDbTest::line(const char* product, const char* batch, const char* packing, const char* cf,
                                          const char* qty, const char* free, const char* rate, const char* amount) {
    CounterSalesLine l;
    l.productCode = QString::fromLatin1(product);
    l.productName = l.productCode == QLatin1String("M1") ? QStringLiteral("Amoxil") : QStringLiteral("Soap");
    l.batchCode = QString::fromLatin1(batch);
    l.packing = QString::fromLatin1(packing);
    l.cf = Quantity::fromText(QString::fromLatin1(cf));
    l.qty = Quantity::fromText(QString::fromLatin1(qty));
    l.freeQty = Quantity::fromText(QString::fromLatin1(free));
    l.rate = Money::fromText(QString::fromLatin1(rate));
    l.amount = Money::fromText(QString::fromLatin1(amount));
    return l;
}
