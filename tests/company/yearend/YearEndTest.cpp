// The year end over a year of trading saved through the document stores: the
// new company's opening balances, profit or loss, opening stock per depot and
// batch and its vouchers are compared with figures worked out here from the
// closing year's own rows, and the new company passes the books check.

#include "TradingYear.h"

#include "accounts/BankReconciliation.h"
#include "accounts/ChequeReports.h"
#include "company/FinancialPeriod.h"
#include "company/NewCompany.h"
#include "company/StockCorrector.h"
#include "company/YearEnd.h"
#include "core/books/BillAdjustment.h"
#include "core/books/DueBills.h"
#include "core/books/clsAccount.h"
#include "core/db/Recordset.h"
#include "core/db/TemplateDatabase.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "masters/LedgerStore.h"
#include "reports/AgeingReports.h"
#include "sales/CounterSalesStore.h"
#include "support/BooksCheck.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMap>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using Batch = std::pair<QString, QString>;  // product, batch (upper case)
struct StockLine {
    int depot;
    QString product, batch;
    Quantity qty;
    Money rate;
    bool operator==(const StockLine&) const = default;
};

QString text(const StockLine& l) {
    return QStringLiteral("%1 %2 %3 %4 x %5").arg(l.depot).arg(l.product, l.batch, l.qty.toString(), l.rate.toString());
}
QStringList texts(const QList<StockLine>& lines) {
    QStringList out;
    for (const StockLine& l : lines) out << text(l);
    return out;
}
template <class Map>
QStringList texts(const Map& m) {
    QStringList out;
    for (const auto& [k, v] : m) {
        QStringList key;
        if constexpr (std::is_same_v<std::decay_t<decltype(k)>, QString>) key << k;
        else key << std::get<0>(k) << std::get<1>(k) << QString::number(std::get<2>(k));
        out << key.join(QLatin1Char(' ')) + QStringLiteral(": ") + v.toString();
    }
    return out;
}

// What the new year must open with, worked out from the closing year's rows
// with the rules stated in company/YearEnd.h and company/ClosingStockLines.h.
struct Expected {
    std::map<QString, Money> openings;                  // ledger code -> debit less credit, none 0
    std::map<std::tuple<QString, QString, int>, Quantity> stock;  // product, batch, depot -> stock, not 0
    QList<StockLine> lines;                             // by depot, then product, batch and receipt order
    Money closingStock;                                 // the lines' amounts
    Money stockValue;                                   // each batch's whole stock valued, every depot together
    Money result;
};

QString key(const QString& s) { return s.trimmed().toUpper(); }

Expected expectedOf(Connection& c, const QDate& from, const QDate& to) {
    Expected e;
    // The chart: every head under Profit and Loss Account (28).
    std::multimap<int, int> children;
    for (Recordset rs = c.openRecordset("SELECT HeadCode, UnderHead FROM AccountHead"); !rs.eof(); rs.moveNext())
        children.emplace(rs.value(1).toInt(), rs.value(0).toInt());
    QList<int> profitAndLoss{28};
    for (int i = 0; i < profitAndLoss.size(); ++i) {
        auto [a, b] = children.equal_range(profitAndLoss[i]);
        for (auto it = a; it != b; ++it) profitAndLoss << it->second;
    }
    std::map<QString, int> headOf;
    for (Recordset rs = c.openRecordset("SELECT LedCode, HeadCode FROM AccountLedger"); !rs.eof(); rs.moveNext())
        headOf[key(rs.text("LedCode"))] = rs.value(1).toInt();
    std::map<QString, Money> sums;
    Money tbProfitAndLoss;
    for (Recordset rs = c.openRecordset("SELECT LedCode, VType, DbAmt, CrAmt FROM GeneralLedger"); !rs.eof();
         rs.moveNext()) {
        const QString type = rs.text("VType").trimmed().toUpper();
        if (type == "PP" || type == "PS") continue;
        const QString led = key(rs.text("LedCode"));
        const Money net = rs.money("DbAmt") - rs.money("CrAmt");
        sums[led] += net;
        if (headOf.count(led) && profitAndLoss.contains(headOf[led])) tbProfitAndLoss += net;
    }

    // Stock per depot, batches that exist.
    std::map<Batch, Money> purRate;
    std::map<Batch, int> batchCf;
    for (Recordset rs = c.openRecordset("SELECT pcode, batchcode, purrate, cf FROM ProductBatch"); !rs.eof();
         rs.moveNext()) {
        purRate[{key(rs.value(0).toString()), key(rs.value(1).toString())}] = Money::fromVariant(rs.value(2));
        batchCf[{key(rs.value(0).toString()), key(rs.value(1).toString())}] = rs.value(3).toInt();
    }
    std::map<std::tuple<QString, QString, int>, Quantity> depotStock;
    for (Recordset rs = c.openRecordset("SELECT PCode, BatchCode, dcode, OS, Purchase, SR, EX, IReceipt, Sales, PR, SH, "
                                        "DMG, IIssue FROM Inventory");
         !rs.eof(); rs.moveNext()) {
        Quantity q;
        for (int i = 3; i < 8; ++i) q += Quantity::fromVariant(rs.value(i));
        for (int i = 8; i < 13; ++i) q -= Quantity::fromVariant(rs.value(i));
        depotStock[{key(rs.value(0).toString()), key(rs.value(1).toString()), rs.value(2).toInt()}] += q;
    }
    for (const auto& [k, q] : depotStock)
        if (!q.isZero() && purRate.count({std::get<0>(k), std::get<1>(k)})) e.stock[k] = q;

    // Receipt groups of the year: (bonus, pack rate, cf) -> base units; goods
    // a customer returned come back at their batch's cost (its purchase rate
    // per base unit, times the line's cf) where the batch has one.
    struct Group {
        Money bonus, rate;
        int cf;
        Quantity base;
    };
    std::map<Batch, QList<Group>> groups;
    for (Recordset rs = c.openRecordset(
             "SELECT m.TransType, m.TransDate, m.Cancelled, d.PCode, d.BatchCode, d.Qty, d.FreeQty, d.cf, d.Rate, d.Bonus "
             "FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code");
         !rs.eof(); rs.moveNext()) {
        const QString type = rs.value(0).toString();
        const QDate date = rs.value(1).toDate();
        if (!QStringList{"OS", "PI", "SR", "IR", "EX"}.contains(type) || rs.value(2).toInt() != 0 || date < from ||
            date > to)
            continue;
        const int cf = rs.value(7).isNull() ? 1 : rs.value(7).toInt();
        const Batch batch{key(rs.value(3).toString()), key(rs.value(4).toString())};
        const bool atCost = type == "SR" && purRate[batch].isPositive() && batchCf[batch] > 0;
        const Money rate = atCost ? purRate[batch] * Quantity(cf) / qint64(batchCf[batch])
                                  : Money::fromVariant(rs.value(8)),
                    bonus = Money::fromVariant(rs.value(9));
        const Quantity base = Quantity::fromVariant(rs.value(5)) * cf + Quantity::fromVariant(rs.value(6));
        QList<Group>& list = groups[batch];
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const Group& g) { return g.bonus == bonus && g.rate == rate && g.cf == cf; });
        if (it == list.end())
            list << Group{bonus, rate, cf, base};
        else
            it->base += base;
    }
    const auto unit = [](Money rate, int cf) { return cf == 0 ? Money() : rate.dividedHalfAway(Money(cf), 4); };
    // A batch's stock laid out from 0: its groups in order, then its purchase
    // rate past them; below 0, rate 0.
    struct Segment {
        Quantity from, to;
        Money rate;
    };
    const Quantity far = Quantity::fromText(QStringLiteral("999999999999"));
    const auto segments = [&](const Batch& b) {
        QList<Group> list = groups[b];
        std::sort(list.begin(), list.end(), [](const Group& x, const Group& y) {
            return std::tie(x.bonus, x.rate, x.cf) < std::tie(y.bonus, y.rate, y.cf);
        });
        QList<Segment> out{{-far, Quantity(), Money()}};
        Quantity at;
        for (const Group& g : list)
            if (g.base.isPositive()) {
                out << Segment{at, at + g.base, unit(g.rate, g.cf)};
                at += g.base;
            }
        out << Segment{at, far, unit(purRate[b], batchCf[b])};
        return out;
    };
    // The pieces of a range of it, in segment order.
    const auto range = [](const QList<Segment>& layout, Quantity from, Quantity length, int sign, int depot,
                          const Batch& b, QList<StockLine>& out) {
        for (const Segment& s : layout) {
            const Quantity lo = std::max(s.from, from), hi = std::min(s.to, from + length);
            if (lo < hi) out << StockLine{depot, b.first, b.second, (hi - lo) * sign, s.rate};
        }
    };
    std::map<Batch, QList<std::pair<int, Quantity>>> depotsOf;
    for (const auto& [k, q] : e.stock) depotsOf[{std::get<0>(k), std::get<1>(k)}] << std::pair{std::get<2>(k), q};
    for (const auto& [b, depots] : depotsOf) {
        const QList<Segment> layout = segments(b);
        Quantity total, positive;
        for (const auto& [d, q] : depots) total += q;
        QList<StockLine> whole;
        if (total.isPositive()) range(layout, Quantity(), total, 1, 0, b, whole);
        for (const StockLine& l : whole) e.stockValue += (l.rate * l.qty).roundedHalfAway(2);
        // The positive depots from 0, the negative ones from the batch's stock on.
        Quantity negative = total;
        for (const auto& [d, q] : depots) {
            if (q.isPositive()) {
                range(layout, positive, q, 1, d, b, e.lines);
                positive += q;
            } else {
                range(layout, negative, -q, -1, d, b, e.lines);
                negative -= q;
            }
        }
    }
    std::stable_sort(e.lines.begin(), e.lines.end(),
                     [](const StockLine& x, const StockLine& y) { return x.depot < y.depot; });
    for (const StockLine& l : e.lines) e.closingStock += (l.rate * l.qty).roundedHalfAway(2);

    e.result = e.closingStock - tbProfitAndLoss;
    sums["CF"] -= e.result;
    for (const auto& [led, net] : sums)
        if (!(headOf.count(led) && profitAndLoss.contains(headOf[led])) && !net.isZero()) e.openings[led] = net;
    return e;
}

// A checksum of every table of a database.
QStringList checksums(Connection& c, const QString& db) {
    QStringList tables;
    for (Recordset rs = c.openRecordset("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                        "ORDER BY TABLE_NAME",
                                        {db});
         !rs.eof(); rs.moveNext())
        tables << Connection::quoteDatabaseName(db) + '.' + Connection::quoteIdentifier(rs.value(0).toString());
    QStringList out;
    for (Recordset rs = c.openRecordset("CHECKSUM TABLE " + tables.join(", ")); !rs.eof(); rs.moveNext())
        out << rs.value(0).toString() + ' ' + rs.value(1).toString();
    return out;
}

QString newName(const char* stem) {
    return QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(QCoreApplication::applicationPid());
}

class YearEndTest : public TradingYear::PostedYearTest {
protected:
    YearEnd::Closing closing() const {
        return YearEnd::Closing{dbName(), TradingYear::kFrom, TradingYear::kTo, TradingYear::kTo};
    }
};

// A database dropped when the test ends; a company made there is held to
// the books check first, as every company a case writes is, but for the
// rules a case that carries a broken state on purpose names, saying why.
struct Dropped {
    Connection& c;
    QString name;
    unsigned unchecked = 0;
    const char* why = nullptr;
    ~Dropped() {
        if (unchecked && !why) ADD_FAILURE() << "rules of the books check left unchecked without saying why";
        try {
            if (TemplateDatabase::databaseExists(c, name)) {
                Connection n;
                n.open(TestServer::connectionString(name));
                const QStringList broken = BooksCheck::violations(n, unchecked);
                if (!broken.isEmpty())
                    ADD_FAILURE() << "The books of " << name.toStdString() << " disagree with themselves:\n"
                                  << broken.join(QLatin1Char('\n')).toStdString();
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "checking the books of " << name.toStdString() << ": " << e.what();
        }
        try {
            TemplateDatabase::dropDatabase(c, name);
            TemplateDatabase::dropDatabase(c, NewCompany::stagingName(name));
        } catch (...) {
        }
    }
};

TEST_F(YearEndTest, TheNewCompanyOpensWithTheClosingYearCarriedForward) {
    const QString name = newName("ye");
    Dropped drop{conn(), name};
    // A tax slab whose last period runs to the year's end.
    conn().execute("INSERT INTO slabmaster (taxcode, name) VALUES (0, 'VAT 5')");
    const int slab = conn().lastInsertId().toInt();
    conn().execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, 1, '2026-04-01', "
                   "'2026-09-30', 4), (?, 2, '2026-10-01', '2027-03-31', 5)",
                   {slab, slab});
    const Expected e = expectedOf(conn(), TradingYear::kFrom, TradingYear::kTo);
    const QStringList before = checksums(conn(), dbName());
    int lastBar = -1;
    QStringList stages;
    YearEnd::RunState state;
    YearEnd::Progress p;
    p.stage = [&](int stage, const QString& text) {
        // The last item of a stage brings the bar to the next stage's start.
        if (stage > 0) {
            EXPECT_EQ(state.lngStageDone, state.lngStageItems) << "stage " << stage - 1;
        }
        state.beginStage(stage);
        stages << text;
    };
    p.items = [&](int n) { state.beginItems(n); };
    p.step = [&] {
        state.sbStepProgress();
        EXPECT_GE(state.barValue(), lastBar);
        lastBar = state.barValue();
    };

    const Outcome out = YearEnd::fnRunYearEnd(conn(), QStringLiteral("  ") + name + QStringLiteral(" "), closing(), p);
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    EXPECT_EQ(stages, (QStringList{YearEnd::kStageCopy, YearEnd::kStageLedgers, YearEnd::kStageStock,
                                   YearEnd::kStageCounters, YearEnd::kStageFinish}));
    EXPECT_EQ(state.barValue(), 1000);

    // The open company is as it was; the new one stands whole under its name.
    EXPECT_EQ(checksums(conn(), dbName()), before);
    ASSERT_TRUE(TemplateDatabase::databaseExists(conn(), name));
    EXPECT_EQ(TemplateDatabase::databaseComment(conn(), name), QString());
    EXPECT_FALSE(TemplateDatabase::databaseExists(conn(), NewCompany::stagingName(name)));
    Connection n;
    n.open(TestServer::connectionString(name));
    const auto tables = [](Connection& c) {
        QStringList t;
        for (Recordset rs = c.openRecordset("SHOW TABLES"); !rs.eof(); rs.moveNext()) t << rs.value(0).toString().toLower();
        return t;
    };
    EXPECT_EQ(tables(n), tables(conn()));
    for (const char* t : {"transactionmaster", "inventory", "generalledger"})
        EXPECT_EQ(n.openRecordset(QStringLiteral("SHOW CREATE TABLE %1").arg(t)).value(1),
                  conn().openRecordset(QStringLiteral("SHOW CREATE TABLE %1").arg(t)).value(1))
            << t;

    // Opening balances: one "JP" 1 entry per balance-sheet ledger with a balance,
    // numbered by the ledger's place among all ledgers, profit or loss in "CF",
    // nothing for the ledgers of the profit-and-loss side (the user's group
    // straight under it among them, whose freight is counted in the result).
    EXPECT_FALSE(e.result.isZero());
    EXPECT_FALSE(e.openings.count(QStringLiteral("FRT")));
    std::map<QString, int> place;
    int pos = 0;
    for (Recordset rs = conn().openRecordset("SELECT LedCode FROM AccountLedger ORDER BY LedCode"); !rs.eof();
         rs.moveNext())
        place[key(rs.value(0).toString())] = ++pos;
    std::map<QString, Money> openings;
    for (Recordset rs = n.openRecordset("SELECT LedCode, SlNo, VDate, DbAmt, CrAmt, Particulars, Remark, VType, VNo "
                                        "FROM GeneralLedger WHERE VType <> 'OS'");
         !rs.eof(); rs.moveNext()) {
        const QString led = key(rs.value(0).toString());
        EXPECT_EQ(rs.text("VType"), "JP");
        EXPECT_EQ(rs.value("VNo").toInt(), 1);
        EXPECT_EQ(rs.value("SlNo").toInt(), place[led]) << led.toStdString();
        EXPECT_EQ(rs.value("VDate").toDate(), QDate(2027, 4, 1));
        EXPECT_EQ(rs.text("Particulars"), "[Opening Balance]");
        EXPECT_EQ(rs.text("Remark"), "By Year End Routine Done on 31/Mar/2027");
        EXPECT_TRUE(rs.value("DbAmt").isNull() != rs.value("CrAmt").isNull()) << led.toStdString();
        openings[led] = rs.money("DbAmt") - rs.money("CrAmt");
    }
    EXPECT_EQ(texts(openings), texts(e.openings));
    // The ledger master shows each of them as the ledger's opening balance.
    for (const auto& [led, net] : e.openings) {
        const auto shown = LedgerStore::readLedger(n, led);
        ASSERT_TRUE(shown) << led.toStdString();
        EXPECT_TRUE(shown->hasOpening) << led.toStdString();
        EXPECT_EQ(shown->openingDate, QDate(2027, 4, 1)) << led.toStdString();
        EXPECT_EQ(shown->openingNet.toString(), (led == "OPSTK" ? e.closingStock : net).toString()) << led.toStdString();
    }
    // The books open balanced: every ledger's lines add up to nothing.
    EXPECT_TRUE(Money::fromVariant(n.scalar("SELECT SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)) FROM GeneralLedger"))
                    .isZero());

    // Opening stock: one Inventory row per product, batch and depot with
    // stock, a depot below 0 too.
    std::map<std::tuple<QString, QString, int>, Quantity> stock;
    for (Recordset rs = n.openRecordset("SELECT PCode, BatchCode, dcode, InvDate, OS, Purchase + SR + EX + IReceipt + "
                                        "Sales + PR + SH + DMG + IIssue FROM Inventory");
         !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(rs.value(3).toDate(), QDate(2027, 4, 1));
        EXPECT_TRUE(Quantity::fromVariant(rs.value(5)).isZero());
        stock[{key(rs.value(0).toString()), key(rs.value(1).toString()), rs.value(2).toInt()}] = Quantity::fromVariant(rs.value(4));
    }
    EXPECT_EQ(texts(stock), texts(e.stock));
    // P1 at both depots, the second below 0; P2's two batches and the
    // group-less P3 at depot 1.
    ASSERT_EQ(e.stock.size(), 5u);
    EXPECT_TRUE(e.stock.at({QStringLiteral("P1"), QStringLiteral("B1"), 2}).isNegative());
    EXPECT_EQ(n.scalar("SELECT GROUP_CONCAT(CONCAT(pcode, ' ', stock + 0, ' ', OPS + 0) ORDER BY pcode) FROM "
                       "ProductBatch")
                  .toString(),
              conn().scalar("SELECT GROUP_CONCAT(CONCAT(pcode, ' ', stock + 0, ' ', stock + 0) ORDER BY pcode) FROM "
                            "ProductBatch")
                  .toString());

    // One opening-stock voucher per depot, numbered from 1, its lines the
    // closing stock shared out, its amount the sum of their amounts and its
    // one OPSTK debit that amount: the value of each batch's whole stock.
    QList<StockLine> lines;
    Money vouchers;
    int number = 0;
    for (Recordset m = n.openRecordset("SELECT Code, VNo, TransType, TransDate, dcode, Amt, Remarks FROM "
                                       "TransactionMaster ORDER BY VNo");
         !m.eof(); m.moveNext()) {
        EXPECT_EQ(m.text("TransType"), "OS");
        EXPECT_EQ(m.value("VNo").toInt(), ++number);
        EXPECT_EQ(m.value("TransDate").toDate(), QDate(2027, 4, 1));
        EXPECT_EQ(m.text("Remarks"), " Year End Routine");
        Money amount;
        int sl = 0;
        for (Recordset d = n.openRecordset("SELECT d.SlNo, d.PCode, d.BatchCode, d.Qty, d.Rate, d.cf, d.FreeQty, "
                                           "d.Packing, d.SalesRate, d.mrp, b.Packing AS bp, b.salesrate AS bs, "
                                           "b.MRP AS bm FROM TransactionDetail d JOIN ProductBatch b ON b.pcode = "
                                           "d.PCode AND b.batchcode = d.BatchCode WHERE d.Code = ? ORDER BY d.SlNo",
                                           {m.value("Code")});
             !d.eof(); d.moveNext()) {
            EXPECT_EQ(d.value("SlNo").toInt(), ++sl);
            EXPECT_EQ(d.value("cf").toInt(), 1);
            EXPECT_TRUE(d.quantity("FreeQty").isZero());
            EXPECT_EQ(d.text("Packing"), d.text("bp"));
            EXPECT_EQ(d.money("SalesRate"), d.money("bs"));
            EXPECT_EQ(d.money("mrp"), d.money("bm"));
            lines << StockLine{m.value("dcode").toInt(), key(d.text("PCode")), key(d.text("BatchCode")),
                               d.quantity("Qty"), d.money("Rate")};
            amount += (d.money("Rate") * d.quantity("Qty")).roundedHalfAway(2);
        }
        EXPECT_EQ(m.money("Amt"), amount);
        EXPECT_EQ(Money::fromVariant(n.scalar("SELECT SUM(DbAmt) FROM GeneralLedger WHERE VType = 'OS' AND VNo = ? "
                                              "AND LedCode = 'OPSTK'",
                                              {m.value("VNo")})),
                  amount);
        vouchers += amount;
    }
    EXPECT_EQ(number, 2);
    EXPECT_EQ(texts(lines), texts(e.lines));
    EXPECT_EQ(vouchers.toString(), e.closingStock.toString());
    EXPECT_EQ(e.closingStock.toString(), e.stockValue.toString());
    EXPECT_EQ(Money::fromVariant(n.scalar("SELECT Balance FROM AccountLedger WHERE LedCode = 'OPSTK'")), e.closingStock);

    // Counters start again; the period moves on, the slab periods with it.
    EXPECT_EQ(n.scalar("SELECT GROUP_CONCAT(DISTINCT ParamValue) FROM ParamList WHERE ParamType IN (1, 3) AND "
                       "ParamName NOT IN ('OS', 'JP')")
                  .toString(),
              "0");
    EXPECT_EQ(n.scalar("SELECT ParamValue FROM ParamList WHERE ParamName = 'OS'").toString(), "2");
    EXPECT_EQ(n.scalar("SELECT ParamValue FROM ParamList WHERE ParamName = 'JP'").toString(), "1");
    const FinancialPeriod::Period period = FinancialPeriod::stored(n);
    EXPECT_EQ(period.from, QDate(2027, 4, 1));
    EXPECT_EQ(period.to, QDate(2028, 3, 31));
    EXPECT_EQ(FinancialPeriod::stored(conn()).to, TradingYear::kTo);
    EXPECT_EQ(n.scalar("SELECT GROUP_CONCAT(EndDate ORDER BY SlNo) FROM slabdet WHERE Code = ?", {slab}).toString(),
              "2026-09-30,2028-03-31");
    // Nothing of the closing year's documents: no payment rows, no bounces,
    // no landed-cost documents, no counter bills.
    for (const char* t : {"payments", "bouncedcheques", "tblwacmaster", "countersales"})
        EXPECT_EQ(n.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toInt(), 0) << t;

    EXPECT_EQ(BooksCheck::violations(n), QStringList());

    // The stock corrector finds the new year's stock as its opening vouchers move it.
    const QStringList opened = TradingYear::inventoryRows(n);
    ASSERT_TRUE(StockCorrector::sbStockCorrector(n, 1, QDate(2027, 4, 2)).ok());
    EXPECT_EQ(TradingYear::inventoryRows(n), opened);

    // A ledger's opening balance typed again in the ledger master replaces it.
    const auto d1 = LedgerStore::readLedger(n, QStringLiteral("D1"));
    ASSERT_TRUE(d1);
    LedgerStore::SaveRequest edit;
    edit.isEdit = true;
    edit.ledger = d1->ledger;
    edit.debit = d1->openingNet + Money(10);
    edit.openingDate = d1->openingDate;
    edit.today = QDate(2027, 4, 2);
    ASSERT_TRUE(LedgerStore::saveLedger(n, edit).ok());
    EXPECT_EQ(n.scalar("SELECT COUNT(*) FROM GeneralLedger WHERE LedCode = 'D1'").toInt(), 1);
    EXPECT_EQ(Money::fromVariant(n.scalar("SELECT Balance FROM AccountLedger WHERE LedCode = 'D1'")), *edit.debit);
    EXPECT_EQ(LedgerStore::readLedger(n, QStringLiteral("D1"))->openingNet, *edit.debit);
}

// What the receipts and payments windows list as open for each party, one
// text per bill: reference (an opening bill's own, a document's as the
// opening bill it becomes), date and what is still due; only bills with
// something due, of the kinds an opening bill can be.
QStringList openBills(Connection& c) {
    QStringList out;
    for (Recordset rs = c.openRecordset("SELECT LedCode FROM AccountLedger WHERE HeadCode <> 11 ORDER BY LedCode");
         !rs.eof(); rs.moveNext()) {
        const QString led = rs.text("LedCode");
        for (const char* type : {"CR", "CP"}) {
            const QStringList kinds = openingBillTypes(QLatin1String(type) == QLatin1String("CR"));
            for (const AllocationBill& b : giveAllocationBills(c, led, QString::fromLatin1(type))) {
                QString ref = b.reference;
                if (!ref.startsWith("OB-")) ref = "OB-" + ref;
                if (!kinds.contains(ref.mid(3, 2)) || !b.due.isPositive()) continue;
                out << QStringLiteral("%1 %2 %3 %4").arg(led, ref, b.date.toString(Qt::ISODate), b.due.toString(2));
            }
        }
    }
    out.sort();
    return out;
}

// Every party's bills still due open the new year as its opening bills, with
// their due days; the receipts of the new year settle them, and a cash
// receipt and bank receipts numbered as the closing year's were are made,
// edited and listed as in a new company. The cheques the bank has neither
// cleared nor returned open the year in its cheque records and its bank
// reconciliation, with their dates and parties; card payments, cleared and
// returned cheques do not.
TEST_F(YearEndTest, BillsStillDueAndChequesNotBankedOpenTheNewYear) {
    const QString name = newName("yebills");
    Dropped drop{conn(), name};
    const QStringList due = openBills(conn());
    const QString partyTwo = LedgerStore::getLedgerCode(conn(), TradingYear::kPartyTwo);
    const qint64 firstSale =
        conn().scalar("SELECT MIN(VNo) FROM TransactionMaster WHERE TransType = 'SI' AND Cancelled = 0").toLongLong();
    ASSERT_TRUE(YearEnd::fnRunYearEnd(conn(), name, closing()).ok());
    Connection n;
    n.open(TestServer::connectionString(name));

    EXPECT_EQ(openBills(n), due);
    const auto bill = [&](const QString& led, const QString& type, const QString& number) {
        Recordset rs = n.openRecordset("SELECT CrDr, Amount, Balance, DueDays FROM LedBalanceDet WHERE LedCode = ? AND "
                                       "VType = ? AND Vno = ?",
                                       {led, type, number});
        return rs.eof() ? QStringLiteral("none")
                        : QStringLiteral("%1 %2 %3 %4")
                              .arg(rs.text("CrDr"), rs.money("Amount").toString(2), rs.money("Balance").toString(2),
                                   rs.value("DueDays").isNull() ? QStringLiteral("-") : rs.text("DueDays"));
    };
    // The first sale part paid (140 less 50), the first purchase (320 less
    // 120), the second customer's bills, the older return owed back.
    EXPECT_EQ(bill("D1", "SI", QString::number(firstSale)), "Dr 90.00 90.00 15");
    EXPECT_EQ(bill("S1", "PI", "1"), "Cr 200.00 -200.00 30");
    EXPECT_EQ(bill(partyTwo, "SI", "OB7"), "Dr 200.00 200.00 -");
    EXPECT_EQ(bill(partyTwo, "SI", "OB8"), "Dr 50.00 50.00 -");
    EXPECT_EQ(bill("D1", "SR", "2"), "Cr 34.00 -34.00 -");
    EXPECT_EQ(n.scalar("SELECT COUNT(*) FROM LedBalanceDet WHERE LedCode = 'CA'").toInt(), 0);

    // The new year's first cash receipt settles part of the first sale, and is
    // recalled and saved again as any receipt is.
    const qint32 cr = TradingYear::receive(n, "CR", QDate(2027, 4, 2), QStringLiteral("CA"),
                                           {TradingYear::receiptRow(QStringLiteral("D1"), "40", "OB-SI",
                                                                    QByteArray::number(firstSale).constData())});
    EXPECT_EQ(cr, 1);
    EXPECT_EQ(bill("D1", "SI", QString::number(firstSale)), "Dr 90.00 50.00 15");
    EXPECT_TRUE(canEditReceipt(n, QStringLiteral("CR"), 1));
    const std::optional<StoredReceipt> stored = loadReceipt(n, QStringLiteral("CR"), 1);
    ASSERT_TRUE(stored);
    Receipt again = stored->receipt;
    again.rows[0].amount = Money(30);
    ReceiptSaveOptions rewrite;
    rewrite.isNew = false;
    rewrite.recalled = stored;
    ASSERT_TRUE(saveReceipt(n, again, rewrite).ok());
    EXPECT_EQ(bill("D1", "SI", QString::number(firstSale)), "Dr 90.00 60.00 15");
    // The due lists of the new year show the carried bill with that receipt on it.
    DueBills::Query dues;
    dues.asOn = QDate(2027, 4, 30);
    QStringList dueList;
    for (const DueBills::Bill& b : DueBills::read(n, dues)) {
        dueList << QStringLiteral("%1 %2 %3 %4").arg(b.reference, b.dueDate.toString(Qt::ISODate), b.total.toString(2),
                                                    b.settled.toString(2));
        for (const DueBills::Settlement& s : b.settlements) dueList << s.label + ' ' + s.amount.toString(2);
    }
    const QDate saleDate =
        conn().scalar("SELECT TransDate FROM TransactionMaster WHERE TransType = 'SI' AND VNo = ?", {firstSale}).toDate();
    EXPECT_EQ(dueList, (QStringList{QStringLiteral("OB-SI-%1 %2 90.00 30.00")
                                       .arg(firstSale)
                                       .arg(saleDate.addDays(15).toString(Qt::ISODate)),
                                   "CR 1 30.00"}));

    // Cheques: CHQ-1 and the first sale's CHQ-9 carried, dated the year's
    // first day, under no voucher; the new year's bank receipts 1 and 2 (the
    // closing year's cheque and card numbers) beside them.
    EXPECT_EQ(n.scalar("SELECT GROUP_CONCAT(CONCAT(d.ChqNo, ' ', d.LedCode, ' ', d.Amount + 0, ' ', d.ChqDate, ' ', "
                       "p.VNo, ' ', p.DateRcvd, ' ', p.BankAccount) ORDER BY d.ChqNo) FROM PDChequeDetail d JOIN "
                       "PDCheques p ON p.PDCCode = d.PDCCode WHERE d.ChqStatus = 0")
                  .toString(),
              QStringLiteral("CHQ-1 %1 80.0000 2027-04-05 0 2027-04-01 BNK,CHQ-9 D1 60.0000 2027-04-15 0 2027-04-01 BNK")
                  .arg(partyTwo));
    for (const char* cheque : {"NEW-1", "NEW-2"})
        TradingYear::receive(n, "BR", QDate(2027, 4, 3), QStringLiteral("BNK"),
                             {TradingYear::receiptRow(partyTwo, "25", "", "", cheque, QDate(2027, 4, 10))});
    QStringList listed;
    for (const BankCheque& c : BankReconciliation::list(n, QStringLiteral("BNK"), QDate(2027, 4, 1),
                                                        QDate(2028, 3, 31), BankReconciliation::Kinds::All))
        listed << QStringLiteral("%1 %2 %3").arg(c.chequeNo).arg(c.vno).arg(c.cleared);
    EXPECT_EQ(listed, (QStringList{"CHQ-1 0 0", "NEW-1 1 0", "NEW-2 2 0", "CHQ-9 0 0"}));
    const ChequeReports::PdcReport pdc = ChequeReports::postDatedCheques(n, QString(), std::nullopt, false,
                                                                         QDate(2027, 4, 1), QDate(2028, 3, 31));
    QString report;
    for (const auto& r : pdc.rows) report += r.text + '\n';
    for (const char* cheque : {"CHQ-1", "CHQ-9", "NEW-1", "NEW-2"})
        EXPECT_TRUE(report.contains(QLatin1String(cheque))) << cheque << "\n" << report.toStdString();
    EXPECT_FALSE(report.contains("4111"));
    EXPECT_EQ(BooksCheck::violations(n), QStringList());
}

// After the year end the carried bills are aged from their own dates, not
// from the opening entry's: as on 30/Apr/2027 the first sale's 90 still due
// (of 01/Jul/2026) stands over 60 days in the bill-wise ageing, and for every
// debtor and creditor the age-wise balance's periods (each column less the
// older one) hold what the bill-wise ageing puts in the same columns, its
// first column the party's balance.
TEST_F(YearEndTest, CarriedBillsAreAgedFromTheirOwnDates) {
    const QString name = newName("yeage");
    Dropped drop{conn(), name};
    const qint64 firstSale =
        conn().scalar("SELECT MIN(VNo) FROM TransactionMaster WHERE TransType = 'SI' AND Cancelled = 0").toLongLong();
    ASSERT_TRUE(YearEnd::fnRunYearEnd(conn(), name, closing()).ok());
    Connection n;
    n.open(TestServer::connectionString(name));
    for (const AgeingSide side : {AgeingSide::Debtors, AgeingSide::Creditors}) {
        const bool debtors = side == AgeingSide::Debtors;
        AgeingCriteria c;
        c.side = side;
        c.group = true;
        c.heads = clsAccount(n).headTree(debtors ? 9 : 24);
        c.unitText = QStringLiteral("Days");
        c.periodTexts = {QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60")};
        c.bounds = {15, 30, 45, 60};
        c.today = QDate(2027, 4, 30);
        c.periodFrom = QDate(2027, 4, 1);
        // Age-wise: each party's own periods and its balance.
        QMap<QString, QStringList> ageWise;
        for (const BookRow& r : AgeingReports::ageWiseBalance(n, c).rows) {
            const QStringList cells = r.text.split(QLatin1Char('|'));
            if (r.bold || cells.size() != 7) continue;
            QStringList own;
            for (int k = 2; k < 7; ++k)
                own << (Money::fromText(cells[k]) - (k < 6 ? Money::fromText(cells[k + 1]) : Money())).toString(2);
            ageWise[cells[1]] = own << cells[2];
        }
        // Bill-wise: each party's column totals and its balance.
        QMap<QString, QStringList> billWise;
        QString party;
        QStringList rows;
        for (const BookRow& r : AgeingReports::billWiseAgeing(n, c).rows) {
            rows << r.text;
            const QStringList cells = r.text.split(QLatin1Char('|'));
            const int lead = debtors ? 1 : 0;  // the name's cell
            if (cells.size() < 5) continue;
            if (cells[0] == QLatin1String("Total")) {
                const int first = debtors ? 6 : 5;
                QStringList own = cells.mid(first, 5);
                billWise[party] = own << cells[debtors ? 3 : 2];
            } else if (!cells[lead].isEmpty()) {
                party = cells[lead];
            }
        }
        EXPECT_FALSE(ageWise.isEmpty());
        EXPECT_EQ(ageWise, billWise) << (debtors ? "debtors" : "creditors");
        const QString carried =
            QStringLiteral("|OB-SI-%1|90.00|01/Jul/2026|303|0.00|0.00|0.00|0.00|90.00").arg(firstSale);
        if (debtors) {
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const QString& r) { return r.endsWith(carried); }))
                << rows.join('\n').toStdString();
        }
    }
}

// Ledger lines of a code that names no ledger open the new year as one
// opening entry of their balance, after the ledgers' entries, not as the
// closing year's vouchers a new voucher of that number would meet.
TEST_F(YearEndTest, LinesOfACodeNamingNoLedgerOpenAsOneEntry) {
    conn().execute("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt) VALUES "
                   "('2026-09-01', 9, 'JE', 1, 'GONE', 'x', 7), ('2026-09-02', 9, 'JE', 2, 'GONE', 'x', 5)");
    OnExit back([&] { conn().execute("DELETE FROM GeneralLedger WHERE LedCode = 'GONE'"); });
    const QString name = newName("yegone");
    Dropped drop{conn(), name, BooksCheck::LedgerExists, "the lines of a code that names no ledger, carried as one entry"};
    ASSERT_TRUE(YearEnd::fnRunYearEnd(conn(), name, closing()).ok());
    Connection n;
    n.open(TestServer::connectionString(name));
    EXPECT_EQ(n.scalar("SELECT GROUP_CONCAT(CONCAT(VType, ' ', VNo, ' ', SlNo, ' ', Particulars, ' ', DbAmt + 0)) "
                       "FROM GeneralLedger WHERE LedCode = 'GONE'")
                  .toString(),
              QStringLiteral("JP 1 %1 [Opening Balance] 12.0000")
                  .arg(conn().scalar("SELECT COUNT(*) + 1 FROM AccountLedger").toInt()));
}

// A customer and a supplier of their own company, each with one bill and one
// voucher on account that names no bill: the year end keeps the voucher's
// date as it keeps the bill's.
//   D9 "Rita Pharma": SI 1 of 05/May/2026 for 1000.45; CR of 02/Dec/2026
//   receiving 300.20 under bill type "SI" with no number.
//   S9 "Kanta Drugs": PI 1 of 05/May/2026 for 1000.45; CP of 02/Dec/2026
//   paying 300.20 under no bill type.
class CarriedOnAccountTest : public CompanyDbTest {
protected:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        Restore keep(gDecimalPlaces);
        gDecimalPlaces = 2;
        Connection& k = conn();
        k.execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES "
                  "('D9', 'Rita Pharma', 9, 0), ('S9', 'Kanta Drugs', 24, 0)");
        k.execute("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, CashDisc, "
                  "AddDiscount, Cancelled) VALUES (901, 'SI', 1, '2026-05-05', 'D9', 'SA', 1000.45, 0, 0, 0), "
                  "(902, 'PI', 1, '2026-05-05', 'PA', 'S9', 1000.45, 0, 0, 0)");
        k.execute("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, BatchCode, Rate, Discamt, taxamt, cf, grsamt) "
                  "VALUES (901, 1, 'P9', 1, 'B9', 1000.45, 0, 0, 1, 1000.45), "
                  "(902, 1, 'P9', 1, 'B9', 1000.45, 0, 0, 1, 1000.45)");
        BooksCheck::standPostings(k);
        TradingYear::receive(k, "CR", QDate(2026, 12, 2), QStringLiteral("CA"),
                             {TradingYear::receiptRow(QStringLiteral("D9"), "300.20", "SI")});
        TradingYear::receive(k, "CP", QDate(2026, 12, 2), QStringLiteral("CA"),
                             {TradingYear::receiptRow(QStringLiteral("S9"), "300.20")});
    }
    void SetUp() override { gDecimalPlaces = 2; }
    Restore<qint16> keep_{gDecimalPlaces};

    // Periods of 90, 120, 150 and 180 days and what is older.
    static AgeingCriteria ageing(AgeingSide side, const QDate& today) {
        AgeingCriteria a;
        a.side = side;
        a.ledCode = side == AgeingSide::Debtors ? QStringLiteral("D9") : QStringLiteral("S9");
        a.unitText = QStringLiteral("Days");
        a.periodTexts = {QStringLiteral("90"), QStringLiteral("120"), QStringLiteral("150"), QStringLiteral("180")};
        a.bounds = {90, 120, 150, 180};
        a.today = today;
        a.periodFrom = QDate(today.year() - (today.month() < 4 ? 1 : 0), 4, 1);
        return a;
    }
    // The party's age-wise cells, and its bill-wise column totals run from the
    // oldest column as the age-wise cells are.
    static QStringList both(Connection& c, AgeingSide side, const QDate& today) {
        const AgeingCriteria a = ageing(side, today);
        QString ageWise, billWise;
        for (const BookRow& r : AgeingReports::ageWiseBalance(c, a).rows)
            if (r.text.startsWith(a.ledCode + '|')) ageWise = r.text.split('|').mid(2).join(' ');
        const int first = side == AgeingSide::Debtors ? 6 : 5;
        for (const BookRow& r : AgeingReports::billWiseAgeing(c, a).rows) {
            const QStringList cells = r.text.split('|');
            if (cells[0] != QLatin1String("Total")) continue;
            QStringList held;
            Money older;
            for (int k = first + 4; k >= first; --k) held.prepend((older += Money::fromText(cells[k])).toString(2));
            billWise = held.join(' ');
        }
        return {ageWise, billWise};
    }
};

// As on 31/Mar/2027 the bill is 330 days old (over 180) and the voucher on
// account 119 (91 to 120): each column holds its period and every older one,
// so 1000.45 from the oldest column down to the 120 days' and 1000.45 -
// 300.20 = 700.25 in the 120 and 90 days' columns. In the new year's company
// on 30/Apr/2027 they are 360 and 149 days old: the voucher now in 121 to
// 150 days, 700.25 in the first three columns. Opened on the new year's first
// day, it would stand in the first column alone (29 days).
TEST_F(CarriedOnAccountTest, AVoucherOnAccountKeepsItsAgeIntoTheNewYear) {
    const QStringList closing{"700.25 700.25 1000.45 1000.45 1000.45", "700.25 700.25 1000.45 1000.45 1000.45"};
    const QStringList opened{"700.25 700.25 700.25 1000.45 1000.45", "700.25 700.25 700.25 1000.45 1000.45"};
    for (const AgeingSide side : {AgeingSide::Debtors, AgeingSide::Creditors})
        EXPECT_EQ(both(conn(), side, QDate(2027, 3, 31)), closing) << (side == AgeingSide::Debtors ? "D9" : "S9");

    const QString name = newName("yeaccount");
    Dropped drop{conn(), name};
    ASSERT_TRUE(
        YearEnd::fnRunYearEnd(conn(), name, YearEnd::Closing{dbName(), TradingYear::kFrom, TradingYear::kTo, TradingYear::kTo})
            .ok());
    Connection n;
    n.open(TestServer::connectionString(name));
    for (const AgeingSide side : {AgeingSide::Debtors, AgeingSide::Creditors})
        EXPECT_EQ(both(n, side, QDate(2027, 4, 30)), opened) << (side == AgeingSide::Debtors ? "D9" : "S9");

    // The vouchers open the year as items of their own type and number beside
    // the bills, together the party's opening; no receipt or payment is
    // offered them to settle.
    QStringList items;
    for (Recordset rs = n.openRecordset("SELECT LedCode, VType, Vno, VDate, CrDr, Amount, Balance FROM LedBalanceDet "
                                        "ORDER BY LedCode, SlNo");
         !rs.eof(); rs.moveNext())
        items << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(rs.text("LedCode"), rs.text("VType"), rs.text("Vno"),
                          rs.value("VDate").toDate().toString(Qt::ISODate), rs.text("CrDr"),
                          rs.money("Amount").toString(2), rs.money("Balance").toString(2));
    const QString cr = conn().scalar("SELECT VNo FROM GeneralLedger WHERE VType = 'CR' AND LedCode = 'D9'").toString();
    const QString cp = conn().scalar("SELECT VNo FROM GeneralLedger WHERE VType = 'CP' AND LedCode = 'S9'").toString();
    EXPECT_EQ(items, (QStringList{"D9 SI 1 2026-05-05 Dr 1000.45 1000.45",
                                  QStringLiteral("D9 CR %1 2026-12-02 Cr 300.20 -300.20").arg(cr),
                                  "S9 PI 1 2026-05-05 Cr 1000.45 -1000.45",
                                  QStringLiteral("S9 CP %1 2026-12-02 Dr 300.20 300.20").arg(cp)}));
    const auto opening = [&](const char* party) {
        return Money::fromVariant(n.scalar("SELECT SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)) FROM GeneralLedger WHERE "
                                           "LedCode = ? AND VType = 'JP'",
                                           {QString::fromLatin1(party)}))
            .toString(2);
    };
    EXPECT_EQ(opening("D9"), QStringLiteral("700.25"));
    EXPECT_EQ(opening("S9"), QStringLiteral("-700.25"));
    for (const auto& [party, type] : {std::pair{"D9", "CR"}, std::pair{"S9", "CP"}}) {
        QStringList offered;
        for (const AllocationBill& b : giveAllocationBills(n, QString::fromLatin1(party), QString::fromLatin1(type)))
            offered << b.reference + ' ' + b.due.toString(2);
        EXPECT_EQ(offered, QStringList{QStringLiteral("OB-%1-1 1000.45").arg(party[0] == 'D' ? "SI" : "PI")}) << party;
    }
    EXPECT_EQ(BooksCheck::violations(n), QStringList());
}

// A year with counter bills waiting to be posted is not closed, by either run.
TEST_F(YearEndTest, WaitingCounterBillsAreRefused) {
    CounterSalesLine l;
    l.productCode = QStringLiteral("P2");
    l.batchCode = QStringLiteral("B2");
    l.packing = QStringLiteral("Single");
    l.qty = Quantity(1);
    l.rate = Money(2);
    l.amount = Money(2);
    ASSERT_TRUE(CounterSalesStore(conn()).saveBill({l}, TradingYear::kTo, 1, Money(2)).ok());
    const QString name = newName("yewait");
    Dropped drop{conn(), name};
    const QString refusal = QStringLiteral("Counter bills are waiting to be posted. Post them before the Year End "
                                           "Routine, so that their sales are in the books of the year they were made in.");
    EXPECT_EQ(YearEnd::finishRefusal(conn(), name, closing()), refusal);
    EXPECT_EQ(YearEnd::fnRunYearEnd(conn(), name, closing()).message(), refusal);
    EXPECT_EQ(YearEnd::runInPlace(conn(), name, closing()).message(), refusal);
    EXPECT_FALSE(TemplateDatabase::databaseExists(conn(), name));
    TradingYear::post(conn(), TradingYear::kTo);
    EXPECT_EQ(YearEnd::finishRefusal(conn(), name, closing()), QString());
}

// A name that is not a company's, one the server holds in any letter case, a
// closing date other than the period end and a run that fails part-way: each
// is refused or rolled back, names why, and leaves nothing on the server.
TEST_F(YearEndTest, RefusalsAndAFailedRunLeaveNothingBehind) {
    const QString upper = dbName().toUpper();
    const struct {
        QString name;
        QDate closingDate;
        const char* refusal;
    } checks[] = {
        {"   ", TradingYear::kTo, "Please specify a company name"},
        {" " + upper + " ", TradingYear::kTo, "The Company you specified already exists. Please choose another name"},
        {newName("free"), QDate(2027, 3, 30),
         "The year can be closed only on the last day of the financial period, 31/Mar/2027."},
        {newName("free"), TradingYear::kTo, ""},
    };
    for (const auto& c : checks) {
        YearEnd::Closing cl = closing();
        cl.closingDate = c.closingDate;
        EXPECT_EQ(YearEnd::finishRefusal(conn(), c.name, cl), QString::fromLatin1(c.refusal)) << c.name.toStdString();
    }
    // The older template's name in any letter case, the template's own, and names no company carries.
    for (const QString& bad : {QStringLiteral("CORVENA22"), QStringLiteral("corvena22"), QStringLiteral("CorVena22"),
                               QStringLiteral("CORVENA23"), QStringLiteral("year_2027"), QStringLiteral("it's")}) {
        const Outcome out = YearEnd::fnRunYearEnd(conn(), bad, closing());
        EXPECT_EQ(out.message(), "Entered database name is invalid. Choose another") << bad.toStdString();
    }

    // The new period cannot be written: the run stops in its last stage.
    const QString name = newName("yefail");
    Dropped drop{conn(), name};
    const QStringList before = checksums(conn(), dbName());
    {
        conn().execute("UPDATE ParamList SET ParamName = 'periodto_gone' WHERE ParamName = 'periodto'");
        OnExit back([&] { conn().execute("UPDATE ParamList SET ParamName = 'periodto' WHERE ParamName = 'periodto_gone'"); });
        const QStringList changed = checksums(conn(), dbName());
        const Outcome out = YearEnd::fnRunYearEnd(conn(), name, closing());
        EXPECT_FALSE(out.ok());
        EXPECT_TRUE(out.message().startsWith("The Year End Routine stopped at \"Updating Ledger List\""))
            << out.message().toStdString();
        EXPECT_EQ(out.title(), YearEnd::kTitle);
        EXPECT_FALSE(TemplateDatabase::databaseExists(conn(), name));
        EXPECT_FALSE(TemplateDatabase::databaseExists(conn(), NewCompany::stagingName(name)));
        EXPECT_EQ(NewCompany::nameState(conn(), name), NewCompany::NameState::Free);
        EXPECT_EQ(checksums(conn(), dbName()), changed);
    }
    EXPECT_EQ(checksums(conn(), dbName()), before);
}

// The older run carries the open company itself into the next year, as the
// live run makes the new company, and the copy it makes keeps the closing year.
TEST_F(YearEndTest, TheOlderRunCarriesTheOpenCompanyAsTheLiveRunMakesTheNewOne) {
    const QString live = newName("yelive"), archive = newName("yearch"), open = newName("yeopen");
    Dropped dropLive{conn(), live}, dropArchive{conn(), archive}, dropOpen{conn(), open};
    ASSERT_TRUE(YearEnd::fnRunYearEnd(conn(), live, closing()).ok());
    TemplateDatabase::copyDatabase(conn(), dbName(), open);
    Connection company;
    company.open(TestServer::connectionString(open));
    const QStringList closingYear = checksums(conn(), open);

    YearEnd::Closing cl = closing();
    cl.company = open;
    FinancialPeriod::Period next;
    const Outcome out = YearEnd::runInPlace(company, archive, cl, &next);
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    EXPECT_EQ(next.from, QDate(2027, 4, 1));
    EXPECT_EQ(next.to, QDate(2028, 3, 31));

    QStringList archived = checksums(conn(), archive);
    for (QString& s : archived) s.replace(archive, open);
    EXPECT_EQ(archived, closingYear);
    QStringList carried = checksums(conn(), open), made = checksums(conn(), live);
    for (QString& s : made) s.replace(live, open);
    EXPECT_EQ(carried, made);

    for (const QString& bad : {QStringLiteral(" "), dbName().toUpper()}) {
        const Outcome refused = YearEnd::runInPlace(company, bad, cl);
        EXPECT_EQ(refused.message(), bad.trimmed().isEmpty() ? "Enter database Name" : "Database Exists");
    }
}

// The bar: four stages of a quarter each, each stage shared by its items.
TEST(YearEndRunState, TheBarMovesStageByStageItemByItem) {
    YearEnd::RunState s;
    s.beginStage(0);
    s.beginItems(8);
    QList<int> bars;
    for (int i = 0; i < 8; ++i) {
        s.sbStepProgress();
        bars << s.barValue();
    }
    EXPECT_EQ(bars, (QList<int>{31, 62, 94, 125, 156, 188, 219, 250}));
    s.beginStage(1);
    EXPECT_EQ(s.barValue(), 250);
    s.beginItems(3);
    s.sbStepProgress();
    EXPECT_EQ(s.barValue(), 333);
    s.beginStage(4);
    EXPECT_EQ(s.barValue(), 1000);
}

}  // namespace
