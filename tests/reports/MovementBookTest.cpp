// The movement reports over a year of trading saved through the document
// stores themselves (tests/company/yearend/TradingYear.h): every kind of
// document, lines in packs, loose units of a pack batch, free goods of both,
// two depots, one of them sold below 0. What the saves moved stands in
// Inventory, so the reports are held against it.

#include "../company/yearend/TradingYear.h"

#include "core/db/Recordset.h"
#include "reports/FreeIssueReport.h"
#include "reports/ProductProfitReport.h"
#include "reports/TransactionAnalysis.h"

#include <gtest/gtest.h>

namespace {

class MovementBookTest : public TradingYear::PostedYearTest {
protected:
    template <typename Report>
    static QStringList texts(const Report& r) {
        QStringList out;
        for (const auto& row : r.rows) out << row.text;
        return out;
    }
};

// Each product's stock carried into a span, with the span's movements of
// every kind counted in the units their saves moved (a counter sale's free
// packs, an invoice's free base units, loose units of a pack), is the stock
// the saves left at the span's end, depot by depot; P1's columns over the
// year one by one.
TEST_F(MovementBookTest, TheAnalysisCarriesEachProductToTheStockTheSavesLeft) {
    const QDate spans[][2] = {{TradingYear::kFrom, TradingYear::kTo},
                              {TradingYear::kFrom, QDate(2026, 7, 31)},
                              {QDate(2026, 8, 1), TradingYear::kTo}};
    for (const auto& span : spans)
        for (qint16 depot : {1, 2})
            for (const char* p : {"P1", "P2", "P3"}) {
                TransactionAnalysis::Criteria c;
                c.products = TransactionAnalysis::Criteria::Products::One;
                c.code = QLatin1String(p);
                c.depot = depot;
                c.from = span[0];
                c.to = span[1];
                c.valuedFrom = TradingYear::kFrom;
                const Quantity closing = TransactionAnalysis::figures(conn(), c).value(c.code).closingQty();
                const Quantity saved = Quantity::fromVariant(conn().scalar(
                    "SELECT COALESCE(SUM(OS + Purchase + SR + EX + IReceipt - Sales - PR - SH - DMG - IIssue), 0) "
                    "FROM Inventory WHERE PCode = ? AND dcode = ? AND InvDate <= ?",
                    {c.code, int(depot), span[1]}));
                EXPECT_EQ(closing.toString(), saved.toString())
                    << p << " depot " << depot << " to " << span[1].toString(Qt::ISODate).toStdString();
            }

    TransactionAnalysis::Criteria year;
    year.products = TransactionAnalysis::Criteria::Products::One;
    year.code = QStringLiteral("P1");
    year.from = TradingYear::kFrom;
    year.to = TradingYear::kTo;
    year.valuedFrom = TradingYear::kFrom;
    // OS, PI (10 packs and 5 free), MR, IR (a pack), SR (4 loose, a pack
    // returned), EX, SI (40 loose; the counter sale's pack and pack free; the
    // invoice of the delivery note nowhere), DN, II (the transfer's 3 packs),
    // PR, SH, DMG (the returned pack written off).
    const struct {
        qint16 depot;
        QStringList qty;
    } cases[] = {
        {1, {"50", "105", "0", "10", "14", "0", "60", "10", "30", "0", "2", "10"}},
        {2, {"0", "0", "0", "30", "0", "0", "41", "0", "0", "0", "0", "5"}},
    };
    for (const auto& k : cases) {
        year.depot = k.depot;
        const TransactionAnalysis::Figures f = TransactionAnalysis::figures(conn(), year).value(year.code);
        QStringList qty;
        for (const Quantity& q : f.qty) qty << q.toString();
        EXPECT_EQ(qty, k.qty) << "depot " << k.depot;
    }
}

// P1 (10 a pack) was bought at 24 a pack: its loose sales and its pack sales
// both cost 2.40 a unit, each pack size a row of its own.
TEST_F(MovementBookTest, ProductProfitCostsEachUnitAtItsRate) {
    ProductProfitReport::Criteria c;
    c.from = TradingYear::kFrom;
    c.to = TradingYear::kTo;
    c.products = ProductProfitReport::Criteria::Products::One;
    c.code = QStringLiteral("P1");
    // Loose: 40 + 40 at 3.00 (cost 80 x 2.40 = 192.00); packs: the delivery
    // note's invoice and the counter sale, a pack each at 30.00 (20 units, 48.00).
    EXPECT_EQ(texts(ProductProfitReport::build(conn(), c)),
              (QStringList{"", "Tablets|", "B1|Paracetamol|2.40|80|3.00|48.00", "B1|Paracetamol|2.40|20|3.00|12.00",
                           "|Sub Total| 240.00|100|300.00|60.00", "", "|Grand Total| 240.00|100|300.00|60.00"}));
}

// A free unit is valued at its batch's pack rate over its pack, whether the
// invoice line sold loose units or packs.
TEST_F(MovementBookTest, FreeIssueValuesAFreeUnitAtItsRate) {
    FreeIssueReport::Criteria c;
    c.from = TradingYear::kFrom;
    c.to = TradingYear::kTo;
    const QString rates = conn().scalar("SELECT GROUP_CONCAT(CONCAT(pcode, ' ', purrate + 0, ' ', cf) ORDER BY pcode) "
                                        "FROM ProductBatch WHERE pcode IN ('P1', 'P2') AND batchcode IN ('B1', 'B2')")
                              .toString();
    EXPECT_EQ(rates, "P1 20.0000 10,P2 1.5000 1");
    // The first sale's 2 free of P2 at 1.50, the depot-2 sale's free loose
    // unit of P1 at 20.00 / 10.
    EXPECT_EQ(texts(FreeIssueReport::build(conn(), c)),
              (QStringList{"Party One||01/Jul/2026|1|Zinc Syrup|10|2|3.00",
                           "Party One||02/Nov/2026|5|Paracetamol|40|1|2.00", "Total:|||||50|3|5.00"}));
}

}  // namespace
