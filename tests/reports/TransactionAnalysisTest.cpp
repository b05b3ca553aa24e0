#include "MovementFixture.h"

#include "HandBook.h"
#include "support/BooksCheck.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"
#include "reports/TransactionAnalysis.h"
#include "reports/frmRptTransmain.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using TransactionAnalysis::Criteria;
using TransactionAnalysis::Figures;
using HandBook::text;

// A document of depot 1 unless told (date "yyyy-MM-dd") with one line.
struct Line {
    int code;
    const char* type;
    int vno;
    const char* date;
    const char* product;
    const char* batch;
    const char* qty;
    int cf;
    const char* rate;
    const char* free = "0";
    const char* fvno = "0";
    int refNo = 0;
    int depot = 1;
};

void stand(Connection& conn, const Line& l) {
    conn.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, Amt, dcode, FVNo, RefNo, "
                                "Cancelled) VALUES (?, ?, ?, ?, 0, ?, ?, ?, 0)"),
                 {l.code, text(l.type), l.vno, QDate::fromString(QString::fromLatin1(l.date), Qt::ISODate), l.depot,
                  text(l.fvno), l.refNo});
    conn.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, cf) "
                                "VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                 {l.code, text(l.product), text(l.qty), text(l.free), text(l.batch), text(l.rate), l.cf});
}

// The per-product figures as fourteen single-row aggregates for the period
// and fourteen for the carried stock, one document selection and one
// quantity formula for both, the carried stock folded into OS.
struct Selection {
    TransactionAnalysis::Column column;
    const char* types;
    const char* extra;
    bool sent;  // the depot is the transfer's sending depot
};
const Selection kSelections[] = {
    {TransactionAnalysis::OS, "'OS'", "", false},
    {TransactionAnalysis::PI, "'PI'", " AND IFNULL(TM.FVNO, 0) = 0", false},
    {TransactionAnalysis::MR, "'MR'", "", false},
    {TransactionAnalysis::IR, "'IR'", "", false},
    {TransactionAnalysis::IR, "'ST'", "", false},
    {TransactionAnalysis::SR, "'SR'", "", false},
    {TransactionAnalysis::EX, "'EX'", "", false},
    {TransactionAnalysis::SI, "'SI', 'CS'", " AND IFNULL(TM.REFNO, 0) = 0", false},
    {TransactionAnalysis::DN, "'DN'", "", false},
    {TransactionAnalysis::II, "'II'", "", false},
    {TransactionAnalysis::II, "'ST'", "", true},
    {TransactionAnalysis::PR, "'PR'", "", false},
    {TransactionAnalysis::SH, "'SH'", "", false},
    {TransactionAnalysis::DMG, "'DG'", "", false},
};

Figures perProduct(Connection& conn, const QString& code, const QDate& from, const QDate& to, qint16 depot,
                   bool opening) {
    Figures f;
    for (const Selection& s : kSelections) {
        QVariantList values{code, s.sent ? QVariant(QString::number(depot)) : QVariant(int(depot)), from};
        if (!opening) values << to;
        Recordset rs = conn.openRecordset(
            QStringLiteral("SELECT SUM((TD.Qty * IFNULL(TD.CF, 1)) + IFNULL(TD.FreeQty, 0)) AS Qty, "
                           "SUM((TD.Qty) * TD.RATE) AS Amt FROM transactiondetail AS TD, transactionmaster AS TM "
                           "WHERE TM.CODE = TD.CODE AND TD.PCODE = ? AND %1 AND %2 AND TM.CANCELLED = 0 "
                           "AND TM.TRANSTYPE IN (%3)%4 GROUP BY TD.PCODE")
                .arg(s.sent ? QStringLiteral("TM.FVNO = ?") : QStringLiteral("TM.DCODE = ?"),
                     opening ? QStringLiteral("TM.TRANSDATE < ?") : QStringLiteral("TM.TRANSDATE BETWEEN ? AND ?"),
                     QLatin1String(s.types), QLatin1String(s.extra)),
            values);
        if (rs.eof()) continue;
        f.qty[s.column] += rs.quantity(QStringLiteral("Qty"));
        f.amount[s.column] += rs.money(QStringLiteral("Amt"));
    }
    if (!opening) {
        const Figures carried = perProduct(conn, code, from, to, depot, true);
        Quantity q;
        Money a;
        for (int k = 0; k < TransactionAnalysis::kColumns; ++k) {
            const bool in = k <= TransactionAnalysis::EX;
            q += in ? carried.qty[k] : -carried.qty[k];
            a += in ? carried.amount[k] : -carried.amount[k];
        }
        f.qty[TransactionAnalysis::OS] += q;
        f.amount[TransactionAnalysis::OS] += a;
    }
    return f;
}

Criteria allOf(const QDate& from, const QDate& to, qint16 depot) {
    Criteria c;
    c.products = Criteria::Products::All;
    c.from = from;
    c.to = to;
    c.valuedFrom = QDate(2009, 4, 1);
    c.depot = depot;
    c.title = QStringLiteral("Transaction Analysis");
    return c;
}

QStringList cellsOf(const Figures& f) {
    QStringList out;
    for (const Quantity& q : f.qty) out << q.toString();
    out << f.closingQty().toString();
    for (const Money& a : f.amount) out << a.toString(2);
    out << f.closingValue.toString(2);
    return out;
}

} // namespace

// The movement book's documents, and for this analysis: a purchase invoice
// made from a material receipt, a sales invoice made from a delivery note, a
// transfer within depot 1, one of each other kind, and stock carried into May
// from April (a sale and a counter sale with it). The stock moves in Inventory
// as each kept line's base units (a document made from another moves none).
class TransactionAnalysisTest : public MovementFixture {
public:
    static void SetUpTestSuite() {
        MovementFixture::SetUpTestSuite();
        Connection& k = conn();
        const Line lines[] = {
            {60, "MR", 1, "2009-05-03", "P1", "BA", "5", 10, "20"},
            {61, "PI", 4, "2009-05-04", "P1", "BA", "5", 10, "20", "0", "1"},
            {62, "DN", 1, "2009-05-09", "P2", "BB", "3", 1, "12"},
            {63, "SI", 7, "2009-05-11", "P2", "BB", "3", 1, "12", "0", "0", 1},
            {64, "OS", 1, "2009-04-01", "P3", "BC", "10", 1, "3"},
            {65, "IR", 1, "2009-05-05", "P3", "BC", "2", 1, "4"},
            {66, "II", 1, "2009-05-06", "P3", "BC", "1", 1, "4"},
            {67, "PR", 1, "2009-05-15", "P1", "BA", "1", 10, "18"},
            {68, "SH", 1, "2009-05-16", "P3", "BC", "1", 1, "4"},
            {69, "DG", 1, "2009-05-17", "P3", "BC", "1", 1, "4"},
            {70, "EX", 1, "2009-05-18", "P3", "BC", "2", 1, "4"},
            {71, "SI", 8, "2009-04-20", "P2", "BB", "2", 1, "12", nullptr},
            {72, "CS", 2, "2009-04-21", "P2", "BB", "1", 1, "12", "1"},
            {73, "MR", 2, "2009-04-24", "P3", "BC", "3", 1, "4"},
            {74, "PI", 5, "2009-04-25", "P3", "BC", "3", 1, "5", "0", "2"},
            {75, "ST", 6, "2009-05-19", "P3", "BC", "1", 1, "4", "0", "1"},
        };
        for (const Line& l : lines) stand(k, l);
        // The stock movements of every kept line of a batch that exists, at
        // its own depot and, for a transfer, at the sending one.
        const auto base = QStringLiteral("d.Qty * IFNULL(d.cf, 1) + IFNULL(d.FreeQty, 0)");
        k.execute(QStringLiteral(
                      "INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS, Purchase, SR, EX, IReceipt, Sales, PR, "
                      "SH, DMG, IIssue) SELECT x.TransDate, x.PCode, x.BatchCode, x.dcode, SUM(x.OS), SUM(x.Pu), "
                      "SUM(x.SR), SUM(x.EX), SUM(x.IRc), SUM(x.Sa), SUM(x.PR), SUM(x.SH), SUM(x.DMG), SUM(x.IIs) FROM ("
                      "SELECT m.TransDate, d.PCode, d.BatchCode, m.dcode, "
                      "IF(m.TransType = 'OS', %1, 0) AS OS, IF(m.TransType IN ('PI', 'MR'), %1, 0) AS Pu, "
                      "IF(m.TransType = 'SR', %1, 0) AS SR, IF(m.TransType = 'EX', %1, 0) AS EX, "
                      "IF(m.TransType IN ('IR', 'ST'), %1, 0) AS IRc, IF(m.TransType IN ('SI', 'CS', 'DN'), %1, 0) AS Sa, "
                      "IF(m.TransType = 'PR', %1, 0) AS PR, IF(m.TransType = 'SH', %1, 0) AS SH, "
                      "IF(m.TransType = 'DG', %1, 0) AS DMG, IF(m.TransType = 'II', %1, 0) AS IIs "
                      "FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code "
                      "WHERE m.Cancelled = 0 AND NOT (m.TransType = 'PI' AND IFNULL(m.FVNo, '0') <> '0') "
                      "AND NOT (m.TransType = 'SI' AND IFNULL(m.RefNo, 0) <> 0) "
                      "UNION ALL SELECT m.TransDate, d.PCode, d.BatchCode, CAST(m.FVNo AS SIGNED), 0, 0, 0, 0, 0, 0, 0, "
                      "0, 0, %1 FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code "
                      "WHERE m.Cancelled = 0 AND m.TransType = 'ST' AND m.FVNo IS NOT NULL) x "
                      "JOIN ProductBatch b ON b.pcode = x.PCode AND b.batchcode = x.BatchCode "
                      "GROUP BY x.TransDate, x.PCode, x.BatchCode, x.dcode")
                      .arg(base));
        BooksCheck::standPostings(k);
        BooksCheck::standRunningStock(k);
        // A report's books: documents with the figures the reports read, no save's.
        BooksCheck::standDocumentsByHand(k);
    }
};

// Each product's columns, closing stock and value, by depot, for May: the
// April stock carried into OS at its documents' rates (P1: two purchases of
// 100 units, 180 + 220; P2: 20 bought, less a sale of 2 with no free quantity
// and a counter sale of 1 + 1 free; P3: opening stock 10 at 3 and a material
// receipt of 3, its invoice counting nowhere), a transfer within depot 1 both
// in IR and II, a sales invoice made from a delivery note nowhere, free goods
// in base units. The closing value walks the batches' receipt groups from
// the financial period's start: P1's 190 units of batch BA take the April
// purchases (100 at 1.80, the invoice of the material receipt's 50 at 2.00,
// 40 of the 100 at 2.20; a customer's return at the batch's cost); its batch
// BA2 oversold counts 0. A closing stock
// not above 0 has no value.
TEST_F(TransactionAnalysisTest, ColumnsClosingStockAndValue) {
    const struct {
        const char* product;
        qint16 depot;
        QStringList cells;  // OS..DMG, closing; their amounts, closing value
    } cases[] = {
        {"P1", 1, {"200",  "0",      "50",   "0",      "15",     "0",    "55",     "0",     "30",
                   "10",   "0",      "0",    "170",    "400.00", "0.00", "100.00", "0.00",  "30.00",
                   "0.00", "120.00", "0.00", "150.00", "18.00",  "0.00", "0.00",   "365.00"}},
        {"P2", 1, {"16",   "0",      "0",     "0",     "0",      "0",    "15",   "3",    "1",
                   "0",    "0",      "0",     "-3",    "124.00", "0.00", "0.00", "0.00", "0.00",
                   "0.00", "145.00", "36.00", "10.00", "0.00",   "0.00", "0.00", "0.00"}},
        {"P3", 1, {"13",   "0",    "0",    "3",    "0",     "2",    "2",    "0",     "2",
                   "0",    "1",    "1",    "12",   "42.00", "0.00", "0.00", "12.00", "0.00",
                   "8.00", "6.00", "0.00", "8.00", "0.00",  "4.00", "4.00", "38.00"}},
        {"P1", 2, {"0",    "0",    "0",    "30",   "0",    "0",    "0",    "0",      "0",
                   "0",    "0",    "0",    "30",   "0.00", "0.00", "0.00", "150.00", "0.00",
                   "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "150.00"}},
        {"P2", 2, {"0",    "0",    "0",    "1",     "0",    "0",    "0",    "0",      "2",
                   "0",    "0",    "0",    "-1",    "0.00", "0.00", "0.00", "100.00", "0.00",
                   "0.00", "0.00", "0.00", "40.00", "0.00", "0.00", "0.00", "0.00"}},
        {"P2", 3, {"0",    "0",    "0",    "2",    "0",    "0",    "0",    "0",     "0",
                   "0",    "0",    "0",    "2",    "0.00", "0.00", "0.00", "40.00", "0.00",
                   "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "40.00"}},
    };
    for (const auto& k : cases) {
        const auto all = TransactionAnalysis::figures(conn(), allOf(QDate(2009, 5, 1), QDate(2009, 5, 31), k.depot));
        ASSERT_TRUE(all.contains(QLatin1String(k.product))) << k.product << " " << k.depot;
        EXPECT_EQ(cellsOf(all.value(QLatin1String(k.product))), k.cells) << k.product << " " << k.depot;
    }
    // Valued from May only, April's purchases would leave most of P1's stock
    // without value: the customer's return of 15 units counts at its batch's
    // cost, 2.00 a unit, not at the 3.00 it was sold at.
    Criteria fromMay = allOf(QDate(2009, 5, 1), QDate(2009, 5, 31), 1);
    fromMay.valuedFrom = fromMay.from;
    EXPECT_EQ(
        TransactionAnalysis::figures(conn(), fromMay).value(QStringLiteral("P1")).closingValue.toString(2),
        "130.00");
}

// Over every depot and several spans (a day at the period's start, one in
// the middle, a month, the year), the grouped figures are those of the
// per-product queries, the carried stock with the span's movements is the
// stock at the span's end, and each closing value is the per-product
// valuation's.
TEST_F(TransactionAnalysisTest, GroupedFiguresEqualThePerProductQueries) {
    const QDate spans[][2] = {{QDate(2009, 4, 1), QDate(2009, 4, 1)},
                              {QDate(2009, 5, 5), QDate(2009, 5, 5)},
                              {QDate(2009, 5, 1), QDate(2009, 5, 31)},
                              {QDate(2009, 4, 1), QDate(2010, 3, 31)}};
    for (const auto& span : spans) {
        for (qint16 depot : {1, 2, 3}) {
            const auto all = TransactionAnalysis::figures(conn(), allOf(span[0], span[1], depot));
            for (const char* p : {"P1", "P2", "P3"}) {
                const QString code = QLatin1String(p);
                const QString what = code + QStringLiteral(" depot ") + QString::number(depot) + QStringLiteral(" from ") +
                                     span[0].toString(Qt::ISODate) + QStringLiteral(" to ") + span[1].toString(Qt::ISODate);
                Figures expected = perProduct(conn(), code, span[0], span[1], depot, false);
                if (expected.closingQty().isPositive())
                    expected.closingValue =
                        TransactionAnalysis::ProdNStockValue(conn(), code, QDate(2009, 4, 1), span[1], depot);
                EXPECT_EQ(cellsOf(all.value(code)), cellsOf(expected)) << what.toStdString();
                // Carried into the next day, the closing stock is that day's opening.
                const Figures after = perProduct(conn(), code, span[1].addDays(1), span[1].addDays(1), depot, true);
                Quantity carried;
                for (int k = 0; k < TransactionAnalysis::kColumns; ++k)
                    carried += k <= TransactionAnalysis::EX ? after.qty[k] : -after.qty[k];
                EXPECT_EQ(carried, all.value(code).closingQty()) << what.toStdString();
            }
        }
    }
}

// All products: an empty row and a title row before each group (by group
// name, its products by name), each product's quantity and amount rows, then
// the totals; one product's report has no totals; a maker narrows the list;
// a product nobody has lists nothing.
TEST_F(TransactionAnalysisTest, ReportRows) {
    Criteria all = allOf(QDate(2009, 5, 1), QDate(2009, 5, 31), 1);
    const std::optional<RegisterReport> r = TransactionAnalysis::build(conn(), all);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->layout.reportId, 129);
    EXPECT_EQ(r->layout.head.addressSize, 0);
    EXPECT_EQ(r->layout.captionSize, 0);
    EXPECT_EQ(r->layout.captions, "|Product|OS|PI|MR|IR|SR|EX|SI|DN|II|PR|SH|DMG|Closing");
    EXPECT_EQ(r->layout.widths, "|1500|750|750|750|750|750|750|1000|750|750|750|750|750|1500");
    EXPECT_EQ(r->layout.paperWidth, 13000);
    EXPECT_EQ(
        texts(*r),
        (QStringList{
            "",
            "Dressings||||||||||||||",
            "|Bandage|16|0|0|0|0|0|15|3|1|0|0|0|-3",
            "||124.00|0.00|0.00|0.00|0.00|0.00|145.00|36.00|10.00|0.00|0.00|0.00|0.00",
            "|Cotton|13|0|0|3|0|2|2|0|2|0|1|1|12",
            "||42.00|0.00|0.00|12.00|0.00|8.00|6.00|0.00|8.00|0.00|4.00|4.00|38.00",
            "",
            "Tablets||||||||||||||",
            "|Aspirin|200|0|50|0|15|0|55|0|30|10|0|0|170",
            "||400.00|0.00|100.00|0.00|30.00|0.00|120.00|0.00|150.00|18.00|0.00|0.00|365.00",
            "|Total Quantity|229|0|50|3|15|2|72|3|33|10|1|1|179",
            "|Grand Amount|566.00|0.00|100.00|12.00|30.00|8.00|271.00|36.00|168.00|18.00|4.00|4.00|403.00",
        }));
    EXPECT_TRUE(r->rows.at(1).merge);
    EXPECT_EQ(r->rows.at(1).back, 0xB9D0DB);
    EXPECT_EQ(r->rows.at(10).back, 0xDEEBED);
    EXPECT_EQ(r->rows.at(11).back, 0xB9D0DB);

    Criteria one = all;
    one.products = Criteria::Products::One;
    one.code = QStringLiteral("P3");
    const std::optional<RegisterReport> single = TransactionAnalysis::build(conn(), one);
    ASSERT_TRUE(single);
    EXPECT_EQ(texts(*single), (QStringList{"|Cotton|13|0|0|3|0|2|2|0|2|0|1|1|12",
                                           "||42.00|0.00|0.00|12.00|0.00|8.00|6.00|0.00|8.00|0.00|4.00|4.00|38.00"}));
    EXPECT_EQ(single->layout.paperWidth, 15000);
    EXPECT_EQ(single->layout.textWidth, 0);

    Criteria maker = all;
    maker.manufacturer = QStringLiteral("M1");
    EXPECT_EQ(TransactionAnalysis::build(conn(), maker)->rows.size(), 6);
    maker.products = Criteria::Products::Group;
    maker.code = QStringLiteral("G2");
    EXPECT_FALSE(TransactionAnalysis::build(conn(), maker));
    one.code = QString();
    EXPECT_FALSE(TransactionAnalysis::build(conn(), one));
}

// The window opens on one product with the default depot and the period from
// its start; Show refuses a missing depot first, then reversed dates, then
// the mode's own choice and a missing maker, each with its message and
// title; a product typed in gives its two rows, a group its rows and totals,
// all products of a maker theirs; Show needs its right; Esc closes the window.
TEST_F(TransactionAnalysisTest, WindowChecksAndShows) {
    Restore<bool, bool, qint16> keep{gBlnManufacturer, gBlnDepot, gDefaultDepot};
    gBlnManufacturer = true;
    gBlnDepot = true;
    gDefaultDepot = 7;  // no such depot
    QPointer<frmRptTransmain> w = open(new frmRptTransmain, 66);
    EXPECT_TRUE(w->optProd->isChecked());
    EXPECT_TRUE(w->txtProduct->isVisible());
    EXPECT_FALSE(w->BCgrp->isVisible());
    EXPECT_TRUE(w->chkManufact->isChecked());
    EXPECT_FALSE(w->bcManufact->isEnabled());
    EXPECT_EQ(w->dtpPeriodFrom->Value(), QDate(2009, 4, 1));
    EXPECT_EQ(w->bcDpt->ListIndex(), -1);
    const auto click = [](QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        pump();
    };
    const auto rowCounts = [] {
        QList<int> out;
        for (FrmReport* r : reports()) out << r->DetCnt();
        std::sort(out.begin(), out.end());
        return out;
    };

    w->dtpPeriodFrom->setValue(QDate(2009, 5, 31));
    w->dtpPeriodTo->setValue(QDate(2009, 5, 1));
    click(w->cmdShow);
    w->bcDpt->setListIndex(w->bcDpt->ListTextIndex(QStringLiteral("Main Depot")));
    click(w->cmdShow);
    w->dtpPeriodFrom->setValue(QDate(2009, 5, 1));
    w->dtpPeriodTo->setValue(QDate(2009, 5, 31));
    click(w->cmdShow);
    click(w->chkManufact);
    EXPECT_TRUE(w->bcManufact->isEnabled());
    w->txtProduct->setFocus();
    QTest::keyClicks(w->txtProduct, QStringLiteral("Cotton"));
    click(w->cmdShow);
    click(w->chkManufact);
    click(w->optGroup);
    EXPECT_FALSE(w->txtProduct->isVisible());
    EXPECT_TRUE(w->txtProduct->text().isEmpty());
    EXPECT_EQ(w->lblCtrl->text(), "Group");
    click(w->cmdShow);
    EXPECT_EQ(messages, (QStringList{"Select the Depot", "From date should be smaller then To date",
                                     "Select the Product", "Select Manufacturer", "Select the Group"}));
    EXPECT_EQ(titles, (QStringList{"Transaction Analysis", "Transaction Analysis", "Corvena", "Corvena", "Corvena"}));
    EXPECT_TRUE(reports().isEmpty());

    messages.clear();
    click(w->optProd);
    w->txtProduct->setFocus();
    QTest::keyClicks(w->txtProduct, QStringLiteral("Cotton"));
    QTest::keyClick(w->txtProduct, Qt::Key_Return);
    pump();
    click(w->cmdShow);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first()->model().WindowReportId, 129);
    EXPECT_EQ(reports().first()->DetCnt(), 2);

    click(w->optGroup);
    w->BCgrp->setListIndex(w->BCgrp->ListTextIndex(QStringLiteral("Dressings")));
    click(w->cmdShow);
    ASSERT_EQ(reports().size(), 2);
    EXPECT_EQ(rowCounts(), (QList<int>{2, 6}));

    click(w->optAll);
    EXPECT_FALSE(w->BCgrp->isEnabled());
    click(w->chkManufact);
    w->bcManufact->setListIndex(w->bcManufact->ListTextIndex(QStringLiteral("Sun")));
    click(w->cmdShow);
    EXPECT_EQ(rowCounts(), (QList<int>{2, 6, 6}));

    click(w->optProd);
    w->txtProduct->setFocus();
    QTest::keyClicks(w->txtProduct, QStringLiteral("Zinc"));
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"No record."});
    EXPECT_EQ(reports().size(), 3);

    // Show asks for the menu's Show right when it runs.
    loginWithoutRights();
    w->txtProduct->setText(QStringLiteral("Cotton"));
    click(w->cmdShow);
    EXPECT_EQ(messages.last(), RightsHook::kNoRightMessage);
    EXPECT_EQ(reports().size(), 3);

    w->activateWindow();
    pump();
    QTest::keyClick(w->txtProduct, Qt::Key_Escape);
    pump();
    EXPECT_TRUE(w.isNull());
}
