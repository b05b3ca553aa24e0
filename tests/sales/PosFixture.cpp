#include "PosFixture.h"
#include "support/BooksCheck.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "sales/SalesSave.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

void PosDbTest::SetUp() {
    SalesDbTest::SetUp();
    standCompany();
}

void PosDbTest::standCompany() {
    for (const char* t : {"transactionmaster", "transactiondetail", "inventory", "generalledger", "onhold_bi",
                          "onhold_id", "payments", "productslab", "slabdet"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    exec(QStringLiteral("DELETE FROM doctors"));
    exec(QStringLiteral("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = 'SI'"));
    restartRunningCodes(conn());
    exec(QStringLiteral("UPDATE accountledger SET Balance = 0"));
    emptyProducts();
    exec(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, Category, stock) VALUES "
                        "('P1', 'Soap Bar', 'G1', 1, 100), ('P2', 'Cough Syrup', 'G1', 0, 100)"));
    exec(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock) "
                        "VALUES ('P1', 'B1', '2028-06-30', 50, 60, 10, 'Box', 100), "
                        "('P2', 'S1', NULL, 100, 112, 1, 'Bottle', 100)"));
    exec(QStringLiteral("DELETE FROM accountledger WHERE LedCode = 'D1'"));
    exec(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES ('D1', 'Ravi Stores', "
                        "9, 0)"));
    BooksCheck::standOpeningStock(conn());
}

QString PosDbTest::plain(const QString& figure) {
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d+$"));
    QStringList parts = figure.split(QLatin1Char('|'));
    for (QString& p : parts) {
        if (!decimal.match(p).hasMatch()) continue;
        while (p.endsWith(QLatin1Char('0'))) p.chop(1);
        if (p.endsWith(QLatin1Char('.'))) p.chop(1);
        if (p == QLatin1String("-0")) p = QStringLiteral("0");
    }
    return parts.join(QLatin1Char('|'));
}

QString PosDbTest::text(const QString& sql, const QVariantList& params) { return plain(value(sql, params).toString()); }

QString PosDbTest::rows(const QString& sql, const QVariantList& params) {
    Recordset rs = conn().openRecordset(sql, params);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cols;
        for (int c = 0; c < rs.fieldCount(); ++c)
            cols << (rs.value(c).isNull() ? QStringLiteral("NULL") : plain(rs.value(c).toString()));
        out << cols.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char(';'));
}

QString PosDbTest::stockOf(const QString& product, const QString& batch) {
    return text(QStringLiteral("SELECT CONCAT(p.stock + 0, '|', b.Stock + 0) FROM product p JOIN productbatch b "
                               "ON b.pcode = p.pCode WHERE p.pCode = ? AND b.batchcode = ?"),
                {product, batch});
}

QString PosDbTest::balanceOf(const QString& led) {
    return text(QStringLiteral("SELECT COALESCE(Balance, 0) + 0 FROM accountledger WHERE LedCode = ?"), {led});
}

PosLine PosDbTest::line(const char* code, const char* batch, const char* qty, const char* rate, int cf) {
    PosLine l;
    l.code = QString::fromLatin1(code);
    l.batch = QString::fromLatin1(batch);
    l.qty = Quantity::fromText(QString::fromLatin1(qty));
    l.rate = Money::fromText(QString::fromLatin1(rate));
    l.cf = cf;
    l.packing = QStringLiteral("Box");
    l.amount = (l.rate * l.qty).roundedHalfEven(2);
    l.netAmt = l.amount;
    return l;
}

qint64 PosDbTest::saveSalesWindowInvoice(const QDate& date) {
    SalesDocument d;
    d.type = QStringLiteral("SI");
    d.date = date;
    d.partyCode = QStringLiteral("D1");
    d.partyName = QStringLiteral("Ravi Stores");
    d.depotCode = 1;
    SalesDocument::Line l;
    l.productCode = QStringLiteral("P2");
    l.batchCode = QStringLiteral("S1");
    l.qty = Quantity(1);
    l.packing = QStringLiteral("Single");
    l.rate = l.amount = l.mrp = Money::fromUnits(100);
    d.lines = {l};
    d.grossTotal = d.netTotal = d.grandTotal = Money::fromUnits(100);
    SalesSaveSettings settings;
    settings.userId = QStringLiteral("admin");
    SalesSave::Result saved;
    const Outcome o = SalesSave(conn(), settings).save(d, true, &saved);
    EXPECT_TRUE(o.ok()) << o.message().toStdString();
    return saved.voucherNo;
}
