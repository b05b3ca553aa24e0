#include "ChartBook.h"

#include "../HandBook.h"

#include "core/db/Connection.h"
#include "core/stock/StockMovements.h"
#include "core/ui/ChartControl.h"
#include "core/ui/ChartPrinting.h"
#include "platform/Clock.h"
#include "support/ChartPrintText.h"

#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace {

struct Line {
    QString product;
    int qty;
};

int nextCode = 1;
int nextNumber[2] = {1, 1};  // SI/SR, PI

// An invoice or return with its line, postings and stock (none when cancelled).
void document(Connection& c, const char* type, const QDate& d, int depot, const QString& party, const QString& amt,
              const QVariant& addDiscount, const QList<Line>& lines, bool cancelled = false) {
    const QString t = QString::fromLatin1(type);
    const bool purchase = t == QLatin1String("PI");
    const int code = nextCode++;
    const int vno = nextNumber[purchase ? 1 : 0]++;
    const QString dr = t == QLatin1String("SI") ? party : t == QLatin1String("SR") ? QStringLiteral("SR") : QStringLiteral("PA");
    const QString cr = t == QLatin1String("SI") ? QStringLiteral("SA") : party;
    c.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, "
                             "AddDiscount, dcode, Cancelled) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {code, t, vno, d, dr, cr, amt, addDiscount, depot, cancelled ? 1 : 0});
    int sl = 1;
    for (const Line& l : lines) {
        c.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, cf) "
                                 "VALUES (?, ?, ?, ?, 0, 'B1', 10, 1)"),
                  {code, sl++, l.product, l.qty});
        if (cancelled) continue;
        const Quantity q(l.qty);
        const InventoryColumn column = purchase ? InventoryColumn::Purchase
                                       : t == QLatin1String("SR") ? InventoryColumn::SR
                                                                  : InventoryColumn::Sales;
        addInventoryMovement(c, d, l.product, QStringLiteral("B1"), qint16(depot), column, q);
        const Outcome out = sbUpdateStock(c, l.product, q, t == QLatin1String("SI") ? QStringLiteral("-") : QStringLiteral("+"),
                                          QStringLiteral("B1"));
        if (!out) throw std::runtime_error(out.message().toStdString());
    }
    if (cancelled) return;
    const QByteArray date = d.toString(Qt::ISODate).toLatin1();
    const QByteArray drb = dr.toLatin1(), crb = cr.toLatin1(), amount = amt.toLatin1();
    HandBook::post(c, type, vno, date.constData(), 1, drb.constData(), amount.constData(), nullptr);
    HandBook::post(c, type, vno, date.constData(), 2, crb.constData(), nullptr, amount.constData());
}

QString product(int j) { return QStringLiteral("P%1").arg(j, 2, 10, QLatin1Char('0')); }

}  // namespace

void ChartBook::SetUpTestSuite() {
    ReportWindowFixture::SetUpTestSuite();
    Connection& k = conn();
    HandBook::emptyDocuments(k);
    for (const char* t : {"Inventory", "ProductBatch", "Product"})
        k.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    k.execute(QStringLiteral("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'Depot')"));
    k.execute(QStringLiteral("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) VALUES (901, 'Town Debtors', 9, 0)"));
    for (int p = 1; p <= 30; ++p)
        k.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES (?, ?, ?, 0, 0)"),
                  {QStringLiteral("C%1").arg(p, 2, 10, QLatin1Char('0')), QStringLiteral("Party %1").arg(p, 2, 10, QLatin1Char('0')),
                   p == 4 || p == 29 ? 901 : 9});
    k.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
                             "('S1', 'Alpha Traders', 24, 0, 0), ('S2', 'Beta Traders', 24, 0, 0)"));
    // A company from before product names were kept unique may hold two products of one name.
    k.execute(QStringLiteral("ALTER TABLE Product DROP INDEX uq_product_name"));
    for (int j = 1; j <= 24; ++j) {
        const QString name = j <= 22 ? QStringLiteral("Product %1").arg(j, 2, 10, QLatin1Char('0')) : QStringLiteral("Cough Syrup");
        k.execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode) VALUES (?, ?, 'G1')"), {product(j), name});
        k.execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, purrate, salesrate, MRP, cf, status) "
                                 "VALUES (?, 'B1', '2026-12-31', 5, 10, 12, 1, 1)"),
                  {product(j)});
    }

    QList<Line> firstHalf, secondHalf;
    for (int j = 1; j <= 12; ++j) firstHalf << Line{product(j), 100};
    firstHalf << Line{product(23), 100};
    for (int j = 13; j <= 22; ++j) secondHalf << Line{product(j), 100};
    secondHalf << Line{product(24), 100};
    document(k, "PI", QDate(2024, 4, 5), 1, QStringLiteral("S1"), QStringLiteral("6000"), 0, firstHalf);
    document(k, "PI", QDate(2024, 5, 10), 1, QStringLiteral("S2"), QStringLiteral("6000"), 0, secondHalf);
    document(k, "PI", QDate(2025, 1, 15), 1, QStringLiteral("S1"), QStringLiteral("250"), 0, {{product(1), 50}});

    // June's 25 trading days: every day but Sunday.
    QList<QDate> days;
    for (QDate d(2024, 6, 1); d.month() == 6; d = d.addDays(1))
        if (d.dayOfWeek() != Qt::Sunday) days << d;
    for (int n = 1; n <= 30; ++n) {
        const QString party = QStringLiteral("C%1").arg(n, 2, 10, QLatin1Char('0'));
        const QVariant discount = n == 5 ? QVariant(QStringLiteral("20")) : n == 7 ? QVariant() : QVariant(0);
        const int net = 100 + 10 * n;
        const QString amt = QString::number(n == 5 ? net + 20 : net);
        document(k, "SI", days[(n - 1) % 25], 1, party, amt, discount, {{product((n - 1) % 22 + 1), n}});
    }
    document(k, "SI", QDate(2024, 6, 4), 1, QStringLiteral("C01"), QStringLiteral("9999"), 0, {{product(1), 9}}, true);
    document(k, "SR", QDate(2024, 6, 5), 1, QStringLiteral("C02"), QStringLiteral("30"), 0, {{product(2), 1}});
    document(k, "SI", QDate(2024, 6, 6), 2, QStringLiteral("C03"), QStringLiteral("77"), 0, {{product(4), 1}});
    document(k, "SI", QDate(2024, 7, 2), 1, QStringLiteral("C01"), QStringLiteral("1000"), 0, {{product(23), 5}});
    document(k, "SI", QDate(2025, 2, 3), 1, QStringLiteral("C02"), QStringLiteral("50"), 0, {{product(3), 2}});
    HandBook::balancesFromLines(k);
    // A report's books: documents with the figures the reports read, no save's.
    BooksCheck::standDocumentsByHand(k);
}

void ChartBook::SetUp() {
    ReportWindowFixture::SetUp();
    Clock::setToday(kToday);
    gPeriodFrom = kPeriodFrom;
    gPeriodTo = kPeriodTo;
    gDecimalPlaces = 2;
    gCompName = QStringLiteral("Care Pharmacy");
    gCompAddress = QStringLiteral("Main Road");
}

void ChartBook::TearDown() {
    setChartPrinterFactory({});
    Clock::setToday(QDate());
    ReportWindowFixture::TearDown();
}

QStringList ChartBook::grid(const ChartControl* chart) {
    QStringList out;
    for (int c = 1; c <= chart->ColumnCount(); ++c)
        out << chart->columnLabel(c) + QLatin1Char('=') + QString::number(chart->value(1, c));
    return out;
}

QString ChartBook::printedText(QPushButton* print) {
    return printedChartText([print] { QTest::mouseClick(print, Qt::LeftButton); });
}

void ChartBook::click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }
