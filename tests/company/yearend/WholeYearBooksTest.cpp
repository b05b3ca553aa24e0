// One trading year (TradingYear::build and its taxed February) held against
// figures worked out by hand from its documents, and against the ledgers
// each report summarises, before the year end and in the new year's company.
//
// The year by hand (Party One D1, Party Two, Supplier One S1):
//   Sales invoices (SI, billed to D1): 1 01/Jul 140.00 due in 15 days, 50.00
//   received on 01/Dec; 3 11/Jul 30.00 (from a delivery note, no due days);
//   4 15/Jul 6.00 (the point-of-sale bill, due days 0); 5 02/Nov at depot 2
//   120.00 paid at once; 6 10/Feb 474.00 (value 450.00, VAT 22.50, cess
//   1.50) due in 30 days; 7 15/Feb the older invoice 126.00 (VAT 6.00 in the
//   sales account) due in 30 days. 896.00 in all, 866.00 before tax.
//   Returns (SR): 1 05/Jul 12.00; 2 05/Oct the older return of SI 1 34.00; 3
//   20/Feb the older return of SI 7 31.50 (VAT 1.50 in the return account).
//   Counter sales (CS): 1 20/Jul 34.00; 2 12/Feb 157.50 (VAT 7.50 in the sales
//   account); 3 31/Mar 2.00. 193.50 in all.
//   Purchases (PI, from S1): 1 10/May 320.00 due in 30 days, 120.00 paid on
//   03/Dec; 4 11/May 32.00; 3 07/Jun 21.60; 5 05/Feb 1050.00 (VAT 50.00) and
//   6 06/Feb 1160.00 (VAT 55.00, cess 5.00), each due in 30 days, unpaid.
//   2473.60 before tax. A purchase return PR 1 20/May 10.00.
//   Party Two opened with bills OB7 300.00 (100.00 received) and OB8 50.00,
//   then paid 180.00 by three cheques of 20/Mar/2027 into the bank.
// So D1 owes 896.00 - 77.50 - 50.00 - 120.00 = 648.50, Party Two 70.00, and
// S1 is owed 2473.60 + 105.00 + 5.00 - 10.00 - 120.00 = 2453.60.

#include "TradingYear.h"

#include "accounts/DueDates.h"
#include "accounts/PendingDues.h"
#include "company/YearEnd.h"
#include "core/books/LedgerBalances.h"
#include "core/books/clsAccount.h"
#include "core/db/TemplateDatabase.h"
#include "core/stock/ClosingStock.h"
#include "masters/LedgerStore.h"
#include "platform/Clock.h"
#include "reports/AgeingReports.h"
#include "reports/DueDaysReports.h"
#include "reports/FreeIssueReport.h"
#include "reports/GeneralRegisters.h"
#include "reports/PurchaseRegisters.h"
#include "reports/ReportCells.h"
#include "reports/SalesRegisters.h"
#include "reports/StockValuationReport.h"
#include "reports/TaxRegisters.h"
#include "support/BooksCheck.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>

namespace {

const QDate kFeb1(2027, 2, 1), kFeb28(2027, 2, 28);
const QDate kNewFrom(2027, 4, 1), kNewAsOn(2027, 4, 30);

Money m(const char* t) {
    return Money::fromText(QString::fromLatin1(t));
}

class WholeYearBooksTest : public CompanyDbTest {
protected:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        Restore keep(gDecimalPlaces, gDefaultDepot);
        TradingYear::build(conn());
        TradingYear::buildTaxedMonth(conn());
        TradingYear::post(conn(), TradingYear::kTo);
    }
    void SetUp() override {
        gDecimalPlaces = 2;
        gDefaultDepot = 1;
        gTaxApplicable = true;
        gPeriodFrom = TradingYear::kFrom;
        gPeriodTo = TradingYear::kTo;
    }
    Restore<qint16, qint16, bool, QDate, QDate> keep_{gDecimalPlaces, gDefaultDepot, gTaxApplicable,
                                                      gPeriodFrom, gPeriodTo};
};

// ---- reading the reports ----

template <class Report> QList<QStringList> cellRows(const Report& r) {
    QList<QStringList> out;
    for (const auto& row : r.rows)
        out << ReportCells::split(row.text);
    return out;
}

Money figure(const QString& text) {
    const auto v = Money::parse(text.trimmed());
    EXPECT_TRUE(v.has_value()) << "not a figure: '" << text.toStdString() << "'";
    return v.value_or(Money());
}

// A figure of the `nth` row whose cell `markerCell` reads `marker`.
template <class Report>
Money cellOf(const Report& r, const char* marker, int markerCell, int cell, int nth = 0) {
    for (const QStringList& cells : cellRows(r))
        if (cells.value(markerCell).trimmed() == QLatin1String(marker) && nth-- == 0)
            return figure(cells.value(cell));
    ADD_FAILURE() << "no row " << marker;
    return Money();
}

// A product's total row in the stock valuation of every product.
Money productTotal(const StockReport& r, const char* product) {
    bool in = false;
    for (const QStringList& cells : cellRows(r)) {
        if (cells.value(0) == QLatin1String(product))
            in = true;
        else if (in && cells.value(1) == QLatin1String("Total"))
            return figure(cells.value(5));
    }
    ADD_FAILURE() << "no total of " << product;
    return Money();
}

// ---- the criteria ----

TaxReportCriteria tax(const QDate& from, const QDate& to) {
    TaxReportCriteria c;
    c.filters.from = from;
    c.filters.to = to;
    c.summary = true;
    c.takeCompanySwitches();
    return c;
}

SalesReportCriteria sales(const char* kind) {
    SalesReportCriteria c;
    c.filters.kinds = {QString::fromLatin1(kind)};
    c.filters.from = TradingYear::kFrom;
    c.filters.to = TradingYear::kTo;
    c.returns = c.filters.kinds == QStringList{QStringLiteral("SR")};
    c.filters.partyOnCredit = c.returns;
    c.heading = QStringLiteral("H");
    c.takeCompanySwitches();
    c.taxApplicable = true;
    return c;
}

GeneralRegister::Criteria general(const char* kind) {
    GeneralRegister::Criteria c;
    c.from = TradingYear::kFrom;
    c.to = TradingYear::kTo;
    c.heading = QStringLiteral("H");
    c.kinds = {QString::fromLatin1(kind)};
    c.salesSide = true;
    c.company = GeneralRegister::Switches::company();
    c.company.taxApplicable = true;
    return c;
}

PurchaseReportCriteria purchases() {
    PurchaseReportCriteria c;
    c.tab = PurchaseTab::Summary;
    c.filters.from = TradingYear::kFrom;
    c.filters.to = TradingYear::kTo;
    c.filters.kinds = {c.type()};
    c.filters.partyOnCredit = true;
    c.heading = QStringLiteral("H");
    c.takeCompanySwitches();
    c.taxApplicable = true;
    return c;
}

StockReport valuation(Connection& c, const QDate& from, const QDate& asOn) {
    StockValuationReport::Criteria v;
    v.periodFrom = from;
    v.asOn = asOn;
    return StockValuationReport::build(c, v);
}

// Ageing by 30, 60, 90 and 180 days and what is older.
AgeingCriteria ageing(Connection& c, AgeingSide side, const QDate& today, const QDate& periodFrom) {
    AgeingCriteria a;
    a.side = side;
    a.group = true;
    a.heads = clsAccount(c).headTree(side == AgeingSide::Debtors ? 9 : 24);
    a.unitText = QStringLiteral("Days");
    a.periodTexts = {QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90"), QStringLiteral("180")};
    a.bounds = {30, 60, 90, 180};
    a.today = today;
    a.periodFrom = periodFrom;
    return a;
}

// Each party's age-wise cells (each a period and every older one): "name: cells".
QStringList ageWise(Connection& c, AgeingSide side, const QDate& today, const QDate& periodFrom) {
    QStringList out;
    for (const QStringList& cells :
         cellRows(AgeingReports::ageWiseBalance(c, ageing(c, side, today, periodFrom))))
        if (cells.size() == 7 && !cells[1].isEmpty())
            out << cells[1] + QStringLiteral(": ") + cells.mid(2).join(' ');
    out.sort();
    return out;
}

// Each party's bill-wise column totals, every column holding its period and
// every older one as the age-wise cells do, then its balance.
QStringList billWise(Connection& c, AgeingSide side, const QDate& today, const QDate& periodFrom) {
    const bool debtors = side == AgeingSide::Debtors;
    QStringList out;
    QString party;
    for (const QStringList& cells :
         cellRows(AgeingReports::billWiseAgeing(c, ageing(c, side, today, periodFrom)))) {
        if (cells.size() < 5) continue;
        if (cells[0] == QLatin1String("Total")) {
            const int first = debtors ? 6 : 5;
            QStringList held;
            Money older;
            for (int k = first + 4; k >= first; --k)
                held.prepend((older += figure(cells[k])).toString(2));
            out << party + QStringLiteral(": ") + held.join(' ') + QStringLiteral(" balance ") +
                       cells[debtors ? 3 : 2];
        } else if (!cells[debtors ? 1 : 0].isEmpty()) {
            party = cells[debtors ? 1 : 0];
        }
    }
    out.sort();
    return out;
}

// The due-days report's bills: number, due date and what is still due.
QStringList dueBills(Connection& c, bool debtors, const QDate& asOn) {
    QStringList out;
    for (const QStringList& cells : cellRows(DueDaysReports::dueBills(c, debtors, asOn, false))) {
        if (cells.size() == 6 && !cells[0].isEmpty() && !cells[2].isEmpty())
            out << cells[0] + ' ' + cells[4] + ' ' + cells[5]; // what it booked; a settled one's Due follows
        else if (cells.value(1) == QLatin1String("Total") && !out.isEmpty())
            out.last() =
                out.last().section(' ', 0, 1) + ' ' + cells.value(5).section(QStringLiteral("= "), 1);
    }
    return out;
}

// The bills over due, with their days, of the due-days report, the due-date
// report and the pending dues (what each shows still due).
// The over due days count to today: run on the as-on day itself, as the
// figures by hand are counted.
QStringList overDue(Connection& c, bool debtors, const QDate& asOn) {
    const Clock::Fixed onTheDay(asOn);
    QStringList out;
    for (const QStringList& cells : cellRows(DueDaysReports::overDueBills(c, debtors, asOn)))
        if (cells.size() == 5) out << cells[0] + ' ' + cells[4];
    return out;
}
QStringList dueDateOverDue(Connection& c, const QDate& asOn) {
    QStringList out;
    for (const QStringList& cells :
         DueDates::overDueBills(c, TradingYear::kFrom, QDate(2028, 3, 31), std::nullopt, asOn))
        out << cells.value(0) + ' ' + cells.value(4);
    return out;
}
QStringList pendingDues(Connection& c, bool debtors, const QDate& asOn) {
    QStringList out;
    for (const PendingDues::Line& l :
         PendingDues::lines(PendingDues::overdueBills(c, debtors, asOn), debtors, asOn, Money(), 2, false)) {
        const QStringList cells = ReportCells::split(l.text);
        if (l.kind == PendingDues::Line::BillRow)
            out << cells.value(0) + ' ' + cells.value(5);
        else if (l.kind == PendingDues::Line::Total && !out.isEmpty())
            out.last() =
                out.last().section(' ', 0, 0) + ' ' + cells.value(5).section(QStringLiteral("= "), 1);
    }
    return out;
}

// A ledger's movement over vouchers of `types` (every counted one when
// empty: estimations are no books), credits less debits when `credit`.
Money ledger(Connection& c, const char* led, QStringList types, const QDate& from, const QDate& to,
             bool credit) {
    QString sql =
        QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM GeneralLedger WHERE LedCode = ? AND VDate BETWEEN ? "
                       "AND ? AND %2")
            .arg(credit ? QStringLiteral("IFNULL(CrAmt, 0) - IFNULL(DbAmt, 0)")
                        : QStringLiteral("IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)"),
                 countedTypesSql(QStringLiteral("VType")));
    QVariantList values{QString::fromLatin1(led), from, to};
    if (!types.isEmpty()) {
        sql += QStringLiteral(" AND VType IN (%1)")
                   .arg(QStringList(types.size(), QStringLiteral("?")).join(','));
        for (const QString& t : types)
            values << t;
    }
    return Money::fromVariant(c.scalar(sql, values));
}

// A report's figure, the hand figure, and what the books hold for it (none
// for a figure no ledger carries).
struct Figure {
    const char* what;
    std::function<Money()> shown;
    const char* hand;
    std::function<Money()> books;
};

void expectFigures(const QList<Figure>& figures) {
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(f.shown().toString(2), m(f.hand).toString(2)) << "the report";
        if (f.books) {
            EXPECT_EQ(f.books().toString(2), m(f.hand).toString(2)) << "the books";
        }
    }
}

} // namespace

// Before the year end: the tax statements, registers, stock valuation and
// free issue report of the year, each at its hand figure and at what its
// ledgers hold. The counter sale and the older forms booked their VAT inside
// the sales and return accounts: 7.50 + 6.00 = 13.50 of February's 36.00
// collected, the rest (15.00 + 7.50 of SI 6) on VAT on Sales, and the older
// return's 1.50 (paid VAT, beside the purchases) inside its return account.
TEST_F(WholeYearBooksTest, EveryReportOfTheYearEqualsItsHandFigureAndItsLedgers) {
    Connection& k = conn();
    const QDate from = TradingYear::kFrom, to = TradingYear::kTo;
    const auto feb = [&](const char* led, QStringList types, bool credit) {
        return ledger(k, led, std::move(types), kFeb1, kFeb28, credit);
    };
    const auto year = [&](const char* led, QStringList types, bool credit) {
        return ledger(k, led, std::move(types), from, to, credit);
    };
    const Money inside = m("13.50"), returnInside = m("1.50");
    const RegisterReport statement = TaxRegisters::vatConsolidated(k, tax(kFeb1, kFeb28));
    const RegisterReport vat = TaxRegisters::vatRegister(k, tax(from, to));
    const RegisterReport cess = TaxRegisters::cessRegister(k, tax(from, to));
    const RegisterReport siDays = SalesRegisters::daySummary(k, sales("SI"));
    const RegisterReport srDays = SalesRegisters::daySummary(k, sales("SR"));
    const RegisterReport csDays = SalesRegisters::daySummary(k, sales("CS"));
    const RegisterReport siGeneral = GeneralRegister::issueSummary(k, general("SI"));
    const RegisterReport bought = PurchaseRegisters::billSummary(k, purchases());
    const StockReport stock = valuation(k, from, to);
    FreeIssueReport::Criteria fi;
    fi.from = from;
    fi.to = to;
    const RegisterReport free = FreeIssueReport::build(k, fi);
    const auto freeLines = [&](const char* column) {
        return Money::fromVariant(
            k.scalar(QStringLiteral("SELECT SUM(%1) FROM TransactionDetail d JOIN "
                                    "TransactionMaster t ON t.Code = d.Code WHERE t.TransType "
                                    "= 'SI' AND t.Cancelled = 0 AND d.FreeQty > 0")
                         .arg(QLatin1String(column))));
    };

    expectFigures({
        // The monthly VAT statement of February.
        {"sales during February: 300 + 150 + 150 + 120",
         [&] { return cellOf(statement, "Sales during February", 0, 1); }, "720",
         [&] { return feb("SA", {}, true) - inside; }},
        {"purchases during February: 1000 + 600 + 500, and the sales return's 30",
         [&] { return cellOf(statement, "Purchase during February", 0, 1); }, "2130",
         [&] { return feb("PA", {}, false) - feb("PR", {}, true) + feb("SR", {}, false) - returnInside; }},
        {"VAT collected: 15 + 7.50 + 7.50 + 6",
         [&] { return cellOf(statement, "VAT Collected @ 5%", 0, 2); }, "36",
         [&] { return feb("VS", {}, true) + inside; }},
        {"VAT booked inside the sales accounts",
         [&] { return cellOf(statement, "VAT booked in Sales and Purchase Return Accounts", 0, 2); }, "13.50",
         [&] { return feb("SA", {}, true) - m("720"); }},
        {"VAT set off: 50 + 30 + 25, and the sales return's 1.50",
         [&] { return cellOf(statement, "Setoff on Purchases", 0, 2); }, "106.50",
         [&] { return feb("VP", {}, false) + returnInside; }},
        {"VAT booked inside the return account",
         [&] { return cellOf(statement, "VAT booked in Purchase and Sales Return Accounts", 0, 2); }, "1.50",
         [&] { return feb("SR", {}, false) - m("30"); }},
        {"VAT payable", [&] { return cellOf(statement, "VAT Payable on February", 0, 2); }, "-70.50",
         [&] { return feb("VS", {}, true) + inside - feb("VP", {}, false) - returnInside; }},
        // The VAT and cess registers of the year (only February charged either).
        {"VAT register: collected", [&] { return cellOf(vat, "Total", 0, 2); }, "36",
         [&] { return year("VS", {}, true) + inside; }},
        {"VAT register: booked inside", [&] { return cellOf(vat, "VAT booked in Sales and Purchase Return Accounts", 0, 2); },
         "13.50", [&] { return feb("SA", {}, true) - m("720"); }},
        {"VAT register: paid", [&] { return cellOf(vat, "Total", 0, 2, 1); }, "106.50",
         [&] { return year("VP", {}, false) + returnInside; }},
        {"CESS register: collected on SI 6", [&] { return cellOf(cess, "Total", 0, 3); }, "1.50",
         [&] { return year("CES", {}, true); }},
        {"CESS register: paid on PI 6", [&] { return cellOf(cess, "Total", 0, 3, 1); }, "5",
         [&] { return year("CEP", {}, false); }},
        {"CESS payable", [&] { return cellOf(cess, "Cess Payable", 0, 3); }, "-3.50",
         [&] { return year("CES", {}, true) - year("CEP", {}, false); }},
        // "On ALL": each line's value, its taxes (the VAT; its whole tax
        // without the cess) and the cess add up to what the bills charged:
        // collected on SI 6 474.00, CS 2 157.50 and SI 7 126.00; paid on PI 5
        // 1050.00, PI 6 1160.00 and SR 3 31.50.
        {"CESS register: the sales' taxes 22.50 + 7.50 + 6", [&] { return cellOf(cess, "Total", 0, 2); }, "36",
         [&] { return year("VS", {}, true) + m("13.50"); }},
        {"CESS register: collected in full", [&] { return cellOf(cess, "Total", 0, 4); }, "757.50",
         [&] { return feb("D1", {"SI"}, false) + feb("CA", {"CS"}, false); }},
        {"CESS register: the purchases' and the sales return's taxes", [&] { return cellOf(cess, "Total", 0, 2, 1); },
         "106.50", [&] { return year("VP", {}, false) + returnInside; }},
        {"CESS register: paid in full", [&] { return cellOf(cess, "Total", 0, 4, 1); }, "2241.50",
         [&] { return feb("S1", {"PI"}, true) + feb("D1", {"SR"}, true); }},
        // The sales registers: what the bills booked to the party, the value
        // before tax (the older invoice's 6.00 VAT in the sales account).
        {"sales day summary: billed", [&] { return cellOf(siDays, "Total:", 1, 9); }, "896",
         [&] { return year("D1", {"SI"}, false); }},
        {"sales day summary: before tax", [&] { return cellOf(siDays, "Total:", 1, 2); }, "866",
         [&] { return year("SA", {"SI"}, true) - m("6"); }},
        {"sales day summary: tax 22.50 + 1.50 + 6", [&] { return cellOf(siDays, "Total:", 1, 6); }, "30",
         [&] { return year("VS", {"SI"}, true) + year("CES", {"SI"}, true) + m("6"); }},
        {"sales register: VAT",
         [&] { return cellOf(siGeneral, "Total:", 4, 12) + cellOf(siGeneral, "Total:", 4, 13); }, "28.50",
         [&] { return year("VS", {"SI"}, true) + m("6"); }},
        {"sales register: cess", [&] { return cellOf(siGeneral, "Total:", 4, 14); }, "1.50",
         [&] { return year("CES", {"SI"}, true); }},
        {"sales register: billed", [&] { return cellOf(siGeneral, "Total:", 4, 19); }, "896",
         [&] { return year("D1", {"SI"}, false); }},
        {"sales returns: 12 + 34 + 31.50", [&] { return cellOf(srDays, "Total:", 1, 9); }, "77.50",
         [&] { return year("SR", {"SR"}, false); }},
        {"counter sales: 34 + 157.50 + 2", [&] { return cellOf(csDays, "Total:", 1, 9); }, "193.50",
         [&] { return year("SA", {"CS"}, true); }},
        {"counter sales: tax, inside the sales account beside the value 34 + 150 + 2",
         [&] { return cellOf(csDays, "Total:", 1, 6); }, "7.50",
         [&] { return year("SA", {"CS"}, true) - m("186"); }},
        // The purchase register.
        {"purchases: value", [&] { return cellOf(bought, "Total", 5, 7); }, "2473.60",
         [&] { return year("PA", {"PI"}, false); }},
        {"purchases: VAT", [&] { return cellOf(bought, "Total", 5, 10); }, "105",
         [&] { return year("VP", {"PI"}, false); }},
        {"purchases: cess", [&] { return cellOf(bought, "Total", 5, 11); }, "5",
         [&] { return year("CEP", {"PI"}, false); }},
        {"purchases: billed", [&] { return cellOf(bought, "Total", 5, 13); }, "2583.60",
         [&] { return year("S1", {"PI"}, true); }},
        // The stock valuation, the final accounts' closing stock: one figure.
        // P4 bought 100 at 10 and 50 + 10 free at 12, 2 returned at its cost
        // of 10, 40 sold: 122 left, 102 at 10 and 20 at 12. P5's 5 packs and
        // 5 free at 10 a unit, 15 sold: 40 at 10. P3 (its group missing): 40
        // at 2, the 6 typed in at 2.20 and the 3 no receipt covers at its
        // purchase rate 2.20. P1: 51 at 2. P2: 25 at 1.50 and 25 at 1.60.
        {"stock: Cough Syrup", [&] { return productTotal(stock, "Cough Syrup"); }, "1260", {}},
        {"stock: Lost Group", [&] { return productTotal(stock, "Lost Group"); }, "99.80", {}},
        {"stock: every product", [&] { return cellOf(stock, "Grand Qty", 1, 5); }, "1939.30",
         [&] { return GiveClosingStockValue(k, from, to); }},
        // The free issue report in base units: SI 1 10 of P2 + 2, SI 5 40 of
        // P1 + 1, SI 6 20 of P4 + 2 and a pack of P5 (10) + 5; the free goods
        // at their batch's purchase rate a unit: 3 + 2 + 20 + 50.
        {"free issue: charged", [&] { return cellOf(free, "Total:", 0, 5); }, "80",
         [&] { return freeLines("d.Qty * IFNULL(d.cf, 1)"); }},
        {"free issue: free", [&] { return cellOf(free, "Total:", 0, 6); }, "10",
         [&] { return freeLines("d.FreeQty"); }},
        {"free issue: value", [&] { return cellOf(free, "Total:", 0, 7); }, "75", {}},
    });

    // Ageing as on 31/Mar/2027. The bill-wise ageing ages each bill with
    // what settled it; the age-wise balance ages each ledger line by its own
    // date, so a receipt set against an older bill stands in its own period
    // there: D1's 50.00 of 01/Dec on SI 1 (91-180 days), S1's 120.00 of
    // 03/Dec on PI 1. Every first column is the party's ledger balance.
    EXPECT_EQ(billWise(k, AgeingSide::Debtors, to, from),
              (QStringList{"Party One: 648.50 648.50 80.00 80.00 114.00 balance 648.50",
                           "Party Two: 70.00 250.00 250.00 250.00 250.00 balance 70.00"}));
    EXPECT_EQ(ageWise(k, AgeingSide::Debtors, to, from),
              (QStringList{"Party One: 648.50 648.50 80.00 80.00 164.00",
                           "Party Two: 70.00 250.00 250.00 250.00 250.00"}));
    EXPECT_EQ(billWise(k, AgeingSide::Creditors, to, from),
              (QStringList{"Supplier One: 2453.60 2453.60 243.60 243.60 243.60 balance 2453.60"}));
    EXPECT_EQ(ageWise(k, AgeingSide::Creditors, to, from),
              (QStringList{"Supplier One: 2453.60 2453.60 243.60 243.60 363.60"}));
    EXPECT_EQ(year("D1", {}, false), m("648.50"));
    EXPECT_EQ(year(LedgerStore::getLedgerCode(k, TradingYear::kPartyTwo).toLatin1().constData(), {}, false),
              m("70"));
    EXPECT_EQ(year("S1", {}, true), m("2453.60"));

    // Dues as on 31/Mar/2027: the bills with due days fallen due, less what
    // settled them; with the bills that have none (SI 3, the point-of-sale
    // SI 4 due the day it was made) and the returns they are the ledger:
    // 90 + 474 + 126 + 30 + 6 - 77.50 = 648.50; 200 + 1050 + 1160 + 32 +
    // 21.60 - 10 = 2453.60.
    EXPECT_EQ(dueBills(k, true, to),
              (QStringList{"1 16/Jul/2026 90.00", "6 12/Mar/2027 474.00", "7 17/Mar/2027 126.00"}));
    EXPECT_EQ(dueBills(k, false, to), (QStringList{"PI-1 09/Jun/2026 200.00", "PI-5 07/Mar/2027 1050.00",
                                                   "PI-6 08/Mar/2027 1160.00"}));
    EXPECT_EQ(pendingDues(k, true, to), (QStringList{"1 90.00", "6 474.00", "7 126.00"}));
    EXPECT_EQ(pendingDues(k, false, to), (QStringList{"1 200.00", "5 1050.00", "6 1160.00"}));
    EXPECT_EQ(overDue(k, true, to), (QStringList{"1 258", "4 259", "6 19", "7 14"}));
    EXPECT_EQ(overDue(k, false, to), (QStringList{"1 295", "5 24", "6 23"}));
    EXPECT_EQ(dueDateOverDue(k, to), (QStringList{"1 258", "4 259", "6 19", "7 14"}));
}

// In the new year's company the year end made: the opening stock is the
// closing stock the old year's reports and final accounts showed; the tax
// ledgers open with what the registers left (VAT on Sales 34.50 - 12.00
// booked inside); every carried bill is aged and due from its own date and
// due date, and so is what was received on account (Party Two's 180.00 of
// 20/Mar, 41 days old: 31 to 60 days), so on 30/Apr/2027 both ageings put
// the same money in the same column and the due lists show the old year's
// dues with what is left of them.
TEST_F(WholeYearBooksTest, TheNewYearOpensWithTheSameFigures) {
    Connection& k = conn();
    const QString name = QStringLiteral("yewhole%1").arg(QCoreApplication::applicationPid());
    struct Dropped {
        Connection& c;
        QString name;
        ~Dropped() {
            try {
                TemplateDatabase::dropDatabase(c, name);
            } catch (...) {
            }
        }
    } drop{k, name};
    const Outcome out = YearEnd::fnRunYearEnd(
        k, name, YearEnd::Closing{dbName(), TradingYear::kFrom, TradingYear::kTo, TradingYear::kTo});
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    Connection n;
    n.open(TestServer::connectionString(name));
    const auto opening = [&](const char* led, bool credit) {
        return ledger(n, led, {}, kNewFrom, kNewFrom, credit);
    };
    const StockReport stock = valuation(n, kNewFrom, kNewFrom);
    expectFigures({
        {"opening stock: the old year's closing stock", [&] { return cellOf(stock, "Grand Qty", 1, 5); },
         "1939.30", [&] { return opening("OPSTK", false); }},
        {"opening stock: the final accounts' figure",
         [&] { return GiveClosingStockValue(n, kNewFrom, kNewFrom); }, "1939.30",
         [&] {
             return Money::fromVariant(
                 n.scalar("SELECT SUM(Amt) FROM TransactionMaster WHERE TransType = 'OS'"));
         }},
        {"Cough Syrup carried at its two rates",
         [&] { return productTotal(stock, "Cough Syrup"); },
         "1260",
         {}},
        {"VAT on Sales", [&] { return opening("VS", true); }, "22.50",
         [&] { return ledger(k, "VS", {}, TradingYear::kFrom, TradingYear::kTo, true); }},
        {"VAT on Purchases", [&] { return opening("VP", false); }, "105",
         [&] { return ledger(k, "VP", {}, TradingYear::kFrom, TradingYear::kTo, false); }},
        {"cess collected", [&] { return opening("CES", true); }, "1.50", {}},
        {"cess paid", [&] { return opening("CEP", false); }, "5", {}},
        {"Party One", [&] { return opening("D1", false); }, "648.50", {}},
        {"Supplier One", [&] { return opening("S1", true); }, "2453.60", {}},
    });

    const QStringList debtors{"Party One: 648.50 648.50 648.50 80.00 80.00",
                              "Party Two: 70.00 70.00 250.00 250.00 250.00"};
    const QStringList creditors{"Supplier One: 2453.60 2453.60 2453.60 243.60 243.60"};
    const auto withoutBalance = [](QStringList rows) {
        for (QString& r : rows)
            r = r.section(QStringLiteral(" balance "), 0, 0);
        return rows;
    };
    EXPECT_EQ(ageWise(n, AgeingSide::Debtors, kNewAsOn, kNewFrom), debtors);
    EXPECT_EQ(withoutBalance(billWise(n, AgeingSide::Debtors, kNewAsOn, kNewFrom)), debtors);
    EXPECT_EQ(ageWise(n, AgeingSide::Creditors, kNewAsOn, kNewFrom), creditors);
    EXPECT_EQ(withoutBalance(billWise(n, AgeingSide::Creditors, kNewAsOn, kNewFrom)), creditors);

    EXPECT_EQ(dueBills(n, true, kNewAsOn),
              (QStringList{"OB-SI-1 16/Jul/2026 90.00", "OB-SI-6 12/Mar/2027 474.00",
                           "OB-SI-7 17/Mar/2027 126.00"}));
    EXPECT_EQ(dueBills(n, false, kNewAsOn),
              (QStringList{"OB-PI-1 09/Jun/2026 200.00", "OB-PI-5 07/Mar/2027 1050.00",
                           "OB-PI-6 08/Mar/2027 1160.00"}));
    EXPECT_EQ(pendingDues(n, true, kNewAsOn),
              (QStringList{"OB-SI-1 90.00", "OB-SI-6 474.00", "OB-SI-7 126.00"}));
    EXPECT_EQ(pendingDues(n, false, kNewAsOn),
              (QStringList{"OB-PI-1 200.00", "OB-PI-5 1050.00", "OB-PI-6 1160.00"}));
    EXPECT_EQ(overDue(n, true, kNewAsOn),
              (QStringList{"OB-SI-1 288", "OB-SI-4 289", "OB-SI-6 49", "OB-SI-7 44"}));
    EXPECT_EQ(overDue(n, false, kNewAsOn), (QStringList{"OB-PI-1 325", "OB-PI-5 54", "OB-PI-6 53"}));
    EXPECT_EQ(dueDateOverDue(n, kNewAsOn),
              (QStringList{"OB-SI-1 288", "OB-SI-4 289", "OB-SI-6 49", "OB-SI-7 44"}));
    EXPECT_EQ(BooksCheck::violations(n), QStringList());
}
