#include "DayBookAgreement.h"
#include "MonthBook.h"

#include "core/db/Connection.h"
#include "accounts/Collections.h"
#include "reports/CardSalesReport.h"
#include "reports/GeneralRegisters.h"
#include "reports/PurchaseRegisters.h"
#include "reports/ReportCells.h"
#include "reports/SalesRegisters.h"
#include "reports/SalesmanReports.h"
#include "reports/TaxRegisters.h"
#include "reports/UserReports.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

class RegistersAgreeWithBooksTest : public MonthBook {};

ReportFilters june(QStringList kinds) {
    ReportFilters f;
    f.kinds = std::move(kinds);
    f.from = QDate(2025, 6, 1);
    f.to = QDate(2025, 6, 30);
    return f;
}

SalesReportCriteria sales(QStringList kinds, SalesTab tab, bool taxes) {
    SalesReportCriteria c;
    c.filters = june(std::move(kinds));
    c.returns = c.filters.kinds == QStringList{QStringLiteral("SR")};
    c.filters.partyOnCredit = c.returns;
    c.tab = tab;
    c.heading = QStringLiteral("H");
    c.takeCompanySwitches();
    c.taxApplicable = taxes;
    return c;
}

PurchaseReportCriteria purchases(bool returns, PurchaseTab tab, bool taxes) {
    PurchaseReportCriteria c;
    c.returns = returns;
    c.tab = tab;
    c.filters = june({c.type()});
    c.filters.partyOnCredit = !returns;
    c.heading = QStringLiteral("H");
    c.takeCompanySwitches();
    c.taxApplicable = taxes;
    return c;
}

GeneralRegister::Criteria general(QStringList kinds, bool salesSide, bool taxes) {
    GeneralRegister::Criteria c;
    c.from = QDate(2025, 6, 1);
    c.to = QDate(2025, 6, 30);
    c.heading = QStringLiteral("H");
    c.kinds = std::move(kinds);
    c.salesSide = salesSide;
    c.company = GeneralRegister::Switches::company();
    c.company.taxApplicable = taxes;
    return c;
}

UserReportCriteria users(UserSide side, UserReportCriteria::Report report) {
    UserReportCriteria c;
    c.side = side;
    c.report = report;
    c.filters = june(side == UserSide::Sales ? QStringList{"SI"} : QStringList{"PI"});
    c.filters.user = QStringLiteral("admin");
    c.heading = QStringLiteral("H");
    c.takeCompanySwitches();
    return c;
}

TaxReportCriteria tax(bool summary) {
    TaxReportCriteria c;
    c.filters.from = QDate(2025, 6, 1);
    c.filters.to = QDate(2025, 6, 30);
    c.summary = summary;
    c.takeCompanySwitches();
    return c;
}

QStringList cellsOf(const BookRow& r) {
    return ReportCells::split(r.text);
}
// A figure cell; one that is no figure fails the test that reads it.
Money moneyOf(const QString& cell) {
    const auto m = Money::parse(cell.trimmed());
    EXPECT_TRUE(m.has_value()) << "not a figure: '" << cell.toStdString() << "'";
    return m.value_or(Money());
}

// A document's label in a register ("SI - 12", "SI-12", or its number alone
// where the register lists one kind).
std::optional<std::pair<QString, int>> documentOf(const QString& cell, const QString& kind) {
    static const QRegularExpression labelled(QStringLiteral("^(SI|SR|PI|PR|PS|PP|CS) ?- ?(\\d+)$"));
    const QRegularExpressionMatch m = labelled.match(cell.trimmed());
    if (m.hasMatch()) return std::pair{m.captured(1), m.captured(2).toInt()};
    bool number = false;
    const int n = cell.trimmed().toInt(&number);
    if (number && !kind.isEmpty()) return std::pair{kind, n};
    return std::nullopt;
}

// The kind of a case whose rows stand under headings naming their documents'
// kind, and those headings.
const QString kByHeading = QStringLiteral("by heading");
const QHash<QString, QString>& kindHeadings() {
    static const QHash<QString, QString> h{{"Sales Invoice", "SI"},    {"Sales Return", "SR"},
                                           {"Purchase Invoice", "PI"}, {"Purchase Return", "PR"},
                                           {"Counter Sales", "CS"}};
    return h;
}

// A figure of the register's own total row, and what the books hold for it.
struct TotalCheck {
    QString marker; // a cell of the total row ("Total", "Total:", "Grand Total", "Net Total")
    int markerCell = 0;
    int cell = 0; // the figure's cell; a second one added to it when given
    std::function<Money()> books = {};
    int alsoCell = -1;
    int nth = 0; // which of the rows so marked (0: the first)
};

struct Case {
    const char* what;
    std::function<QList<BookRow>()> rows;
    int labelCell = -1;
    int totalCell = -1; // the document's total in its row; -1: the register shows none
    QString kind = {};  // the documents' kind where the label is a number alone
    int sign = 1;       // -1: the register lists its returns taken off (negative)
    QList<TotalCheck> totals = {};
    // The P1 line (bought or sold in packs of 10 with 5 units free): its
    // product cell (or -1 to find it by `lineLabel`), its quantity and free
    // cells, in base units.
    int productCell = -1, qtyCell = -1, freeCell = -1;
    QString wantQty = {};
};

} // namespace

// Over one month of mixed documents saved through the stores, every register,
// summary and tax report shows each document at what it booked to its party,
// its totals are what the ledgers hold for the period (sales, purchases,
// returns, VAT, cess), its quantities are base units (a pack of 10 with 5
// units free: 10 and 5), and estimations and cancelled documents stay out.
TEST_F(RegistersAgreeWithBooksTest, EveryRegisterAgreesWithTheBooks) {
    const auto party = [](const char* types) {
        return [types] { return postedToParties(QString::fromLatin1(types)); };
    };
    const auto ledger = [](const char* led, const char* types, bool credit) {
        return [=] { return movement(QString::fromLatin1(led), QString::fromLatin1(types), credit); };
    };
    // A side's turnover less its returns' (sales less the sales return ledger,
    // purchases less the purchase return ledger).
    const auto less = [](std::function<Money()> a, std::function<Money()> b) {
        return [=] { return a() - b(); };
    };
    const auto plus = [](std::function<Money()> a, std::function<Money()> b) {
        return [a, b] { return a() + b(); };
    };
    // The VAT and cess registers' sides: collected on sales and purchase
    // returns (the sales side's ledger credited by the invoices, the purchase
    // side's by the returns), paid on purchases and sales returns.
    const auto collected = [&](const char* salesLedger, const char* purchaseLedger) {
        return plus(ledger(salesLedger, "'SI', 'CS'", true), ledger(purchaseLedger, "'PR'", true));
    };
    const auto paid = [&](const char* salesLedger, const char* purchaseLedger) {
        return plus(ledger(purchaseLedger, "'PI'", false), ledger(salesLedger, "'SR'", false));
    };
    const auto salesman = [] {
        SalesmanReports::Criteria c;
        c.mode = SalesmanReports::Mode::Area;
        c.from = from();
        c.to = to();
        return SalesmanReports::salesSummary(gConn, c).rows;
    };
    const Case cases[] = {
        {"sales bill summary",
         [] { return SalesRegisters::billSummary(gConn, sales({"SI"}, SalesTab::Summary, true)).rows; },
         0,
         8,
         {},
         1,
         {{"Total", 5, 8, party("'SI'")}}},
        {"sales day summary",
         [] { return SalesRegisters::daySummary(gConn, sales({"SI"}, SalesTab::Summary, true)).rows; },
         -1,
         -1,
         {},
         1,
         {{"Total:", 1, 2, ledger("SA", "'SI'", true)}, {"Total:", 1, 9, party("'SI'")}}},
        {"sales voucher-wise",
         [] { return SalesRegisters::voucherRegister(gConn, sales({"SI"}, SalesTab::Voucher, false)).rows; },
         0,
         8,
         {},
         1,
         {{"Net Total", 5, 10, party("'SI'")}},
         2,
         6,
         7,
         "10"},
        {"sales voucher-wise with tax",
         [] { return SalesRegisters::voucherRegister(gConn, sales({"SI"}, SalesTab::Voucher, true)).rows; },
         0,
         9,
         {},
         1,
         {{"Net Total", 1, 10, ledger("VS", "'SI'", true)}},
         1,
         3,
         4,
         "10"},
        {"sales product-wise with tax",
         [] { return SalesRegisters::productRegister(gConn, sales({"SI"}, SalesTab::Product, true)).rows; },
         -1,
         -1,
         {},
         1,
         {{"Grand Total: ", 5, 11, ledger("VS", "'SI'", true)}},
         -1,
         6,
         7,
         "10"},
        {"sales product-wise",
         [] { return SalesRegisters::productRegister(gConn, sales({"SI"}, SalesTab::Product, false)).rows; },
         -1,
         -1,
         {},
         1,
         {},
         -1,
         7,
         8,
         "10"},
        {"sales return summary",
         [] { return SalesRegisters::billSummary(gConn, sales({"SR"}, SalesTab::Summary, true)).rows; },
         0,
         7,
         {},
         1,
         {{"Total", 3, 7, party("'SR'")}}},
        {"sales return day summary",
         [] { return SalesRegisters::daySummary(gConn, sales({"SR"}, SalesTab::Summary, true)).rows; },
         -1,
         -1,
         {},
         1,
         {{"Total:", 1, 6, ledger("VS", "'SR'", false)}, {"Total:", 1, 9, party("'SR'")}}},
        {"sales return voucher-wise",
         [] { return SalesRegisters::voucherRegister(gConn, sales({"SR"}, SalesTab::Voucher, true)).rows; },
         0,
         7,
         {},
         1,
         {{"Net Total", 1, 10, ledger("VS", "'SR'", false)}, {"Net Total", 1, 11, party("'SR'")}}},
        {"sales register summary",
         [] { return GeneralRegister::issueSummary(gConn, general({"SI"}, true, true)).rows; },
         0,
         19,
         {},
         1,
         {{"Total:", 4, 7, ledger("SA", "'SI'", true)},
          {"Total:", 4, 12, ledger("VS", "'SI'", true), 13},
          {"Total:", 4, 14, ledger("CES", "'SI'", true)},
          {"Total:", 4, 19, party("'SI'")}}},
        {"sales register detail",
         [] { return GeneralRegister::issueDetail(gConn, general({"SI"}, true, true)).rows; },
         0,
         13,
         {},
         1,
         {{"Total:", 12, 13, party("'SI'")}},
         1,
         3,
         4,
         "10"},
        {"sales return register",
         [] { return GeneralRegister::issueSummary(gConn, general({"SR"}, true, true)).rows; },
         0,
         19,
         {},
         1,
         {{"Total:", 4, 7, ledger("SR", "'SR'", false)}, {"Total:", 4, 19, party("'SR'")}}},
        {"user-wise sales",
         [] {
             return UserReports::summary(gConn, users(UserSide::Sales, UserReportCriteria::Report::Summary))
                 .rows;
         },
         0, 8},
        {"user-wise sales vouchers",
         [] {
             return UserReports::vouchers(gConn, users(UserSide::Sales, UserReportCriteria::Report::Vouchers))
                 .rows;
         },
         0,
         12,
         {},
         1,
         {{"Grand Total", 3, 8, ledger("VS", "'SI'", true)}},
         2,
         11,
         12,
         "10"},
        {"user-wise purchases summary",
         [] {
             return UserReports::summary(gConn,
                                         users(UserSide::Purchase, UserReportCriteria::Report::Summary))
                 .rows;
         },
         0, 8, "PI"},
        {"purchase day summary",
         [] {
             return PurchaseRegisters::daySummary(gConn, purchases(false, PurchaseTab::Summary, true)).rows;
         },
         -1,
         -1,
         {},
         1,
         {{"Total:", 1, 8, party("'PI'")}}},
        {"purchase bill summary",
         [] {
             return PurchaseRegisters::billSummary(gConn, purchases(false, PurchaseTab::Summary, true)).rows;
         },
         0,
         13,
         {},
         1,
         {{"Total", 5, 7, ledger("PA", "'PI'", false)},
          {"Total", 5, 10, ledger("VP", "'PI'", false)},
          {"Total", 5, 11, ledger("CEP", "'PI'", false)},
          {"Total", 5, 13, party("'PI'")}}},
        {"purchase voucher-wise",
         [] {
             return PurchaseRegisters::voucherRegister(gConn, purchases(false, PurchaseTab::Voucher, true))
                 .rows;
         },
         0,
         9,
         {},
         1,
         {{"Grand Total", 6, 9, party("'PI'")}},
         1,
         3,
         4,
         "30"},
        {"purchase product-wise",
         [] {
             return PurchaseRegisters::productRegister(gConn, purchases(false, PurchaseTab::Product, true))
                 .rows;
         },
         -1,
         -1,
         {},
         1,
         {{"Total:", 4, 8, ledger("PA", "'PI'", false)},
          {"Total:", 4, 13, ledger("VP", "'PI'", false)},
          {"Total:", 4, 14, ledger("CEP", "'PI'", false)}},
         -1,
         5,
         6,
         "30"},
        {"purchase return summary",
         [] {
             return PurchaseRegisters::billSummary(gConn, purchases(true, PurchaseTab::Summary, true)).rows;
         },
         0,
         13,
         {},
         1,
         {{"Total", 5, 7, ledger("PR", "'PR'", true)}, {"Total", 5, 13, party("'PR'")}}},
        {"purchase return day summary",
         [] {
             return PurchaseRegisters::daySummary(gConn, purchases(true, PurchaseTab::Summary, true)).rows;
         },
         -1,
         -1,
         {},
         1,
         {{"Total:", 1, 8, party("'PR'")}}},
        {"purchase return voucher-wise",
         [] {
             return PurchaseRegisters::voucherRegister(gConn, purchases(true, PurchaseTab::Voucher, true))
                 .rows;
         },
         0,
         9,
         {},
         1,
         {{"Grand Total", 6, 9, party("'PR'")}}},
        {"purchase return product-wise",
         [] {
             return PurchaseRegisters::productRegister(gConn, purchases(true, PurchaseTab::Product, true))
                 .rows;
         },
         -1,
         -1,
         {},
         1,
         {{"Total:", 4, 8, ledger("PR", "'PR'", true)}, {"Total:", 4, 13, ledger("VP", "'PR'", true)}}},
        {"purchase register summary",
         [] { return GeneralRegister::receiptsSummary(gConn, general({"PI"}, false, true)).rows; },
         0,
         18,
         {},
         1,
         {{"Total:", 5, 7, ledger("PA", "'PI'", false)},
          {"Total:", 5, 12, ledger("VP", "'PI'", false)},
          {"Total:", 5, 13, ledger("CEP", "'PI'", false)},
          {"Total:", 5, 18, party("'PI'")}}},
        {"purchase return register",
         [] { return GeneralRegister::receiptsSummary(gConn, general({"PR"}, false, true)).rows; },
         0,
         18,
         {},
         1,
         {{"Total:", 5, 7, ledger("PR", "'PR'", true)},
          {"Total:", 5, 12, ledger("VP", "'PR'", true)},
          {"Total:", 5, 18, party("'PR'")}}},
        {"purchase register detail",
         [] { return GeneralRegister::receiptsDetail(gConn, general({"PI"}, false, true)).rows; },
         0,
         12,
         {},
         1,
         {{"Total:", 11, 12, party("'PI'")}},
         1,
         3,
         4,
         "30"},
        {"user-wise purchases",
         [] {
             return UserReports::vouchers(gConn,
                                          users(UserSide::Purchase, UserReportCriteria::Report::Vouchers))
                 .rows;
         },
         0,
         12,
         "PI",
         1,
         {},
         2,
         11,
         12,
         "30"},
        // The collected side's total first, then the paid side's.
        {"VAT register summary",
         [] { return TaxRegisters::vatRegister(gConn, tax(true)).rows; },
         -1,
         -1,
         {},
         1,
         {{"Total", 0, 2, collected("VS", "VP")}, {"Total", 0, 2, paid("VS", "VP"), -1, 1}}},
        {"VAT register detail",
         [] { return TaxRegisters::vatRegister(gConn, tax(false)).rows; },
         2,
         7,
         {},
         -1,
         {{"Total", 2, 4, collected("VS", "VP")}, {"Total", 2, 4, paid("VS", "VP"), -1, 1}}},
        {"CESS register summary",
         [] { return TaxRegisters::cessRegister(gConn, tax(true)).rows; },
         -1,
         -1,
         {},
         1,
         {{"Total", 0, 3, collected("CES", "CEP")}, {"Total", 0, 3, paid("CES", "CEP"), -1, 1}}},
        {"CESS register detail",
         [] { return TaxRegisters::cessRegister(gConn, tax(false)).rows; },
         2,
         7,
         {},
         -1,
         {{"Total", 2, 5, collected("CES", "CEP")}, {"Total", 2, 5, paid("CES", "CEP"), -1, 1}}},
        {"VAT report of sales",
         [] { return TaxRegisters::byType(gConn, tax(false), TradeSide::Sales, ByTypeLayout::Vat).rows; },
         2,
         7,
         {},
         1,
         {{"Total", 2, 4, ledger("VS", "'SI'", true)}}},
        {"VAT report of purchases",
         [] { return TaxRegisters::byType(gConn, tax(false), TradeSide::Purchase, ByTypeLayout::Vat).rows; },
         2,
         7,
         {},
         1,
         {{"Total", 2, 4, ledger("VP", "'PI'", false)}}},
        {"VAT consolidated",
         [] { return TaxRegisters::vatConsolidated(gConn, tax(true)).rows; },
         -1,
         -1,
         {},
         1,
         {{"Sales during June", 0, 1, plus(ledger("SA", "'SI'", true), ledger("PR", "'PR'", true))},
          {"Purchase during June", 0, 1, plus(ledger("PA", "'PI'", false), ledger("SR", "'SR'", false))},
          {"VAT Collected @ 5%", 0, 2, collected("VS", "VP")},
          {"Setoff on Purchases", 0, 2, paid("VS", "VP")},
          {"VAT Payable on June", 0, 2,
           less(ledger("VS", "'SI', 'SR'", true), ledger("VP", "'PI', 'PR'", false))}}},
        {"discount given",
         [] { return TaxRegisters::discountGiven(gConn, tax(true)).rows; },
         0,
         -1,
         {},
         1,
         {{"Total Discount Given", 1, 4, ledger("DS", "'SI', 'SR'", false)}}},
        {"discount received",
         [] { return TaxRegisters::discountReceived(gConn, tax(true)).rows; },
         0,
         -1,
         {},
         1,
         {{"Total Discount Received", 1, 4, ledger("DP", "'PI', 'PR'", true)}}},
        // The bill-wise VAT allocation: each document (its kind from the heading over it) at what it booked.
        {"bill-wise VAT allocation, output register",
         [] {
             TaxReportCriteria c = tax(false);
             c.outputRegister = true;
             return TaxRegisters::slabRegister(gConn, c)->report.rows;
         },
         0,
         6,
         kByHeading},
        {"bill-wise VAT allocation, input register",
         [] { return TaxRegisters::slabRegister(gConn, tax(false))->report.rows; },
         0,
         6,
         kByHeading},
        // The area summary: the invoices billed in an area (the point-of-sale bill names none).
        {"salesman area summary",
         salesman,
         -1,
         -1,
         {},
         1,
         {{"Grand Total:", 1, 5, [] { return postedToParty("SI", 1) + postedToParty("SI", 2); }}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QList<BookRow> rows = k.rows();
        ASSERT_FALSE(rows.isEmpty());
        int documents = 0;
        bool lineSeen = false;
        bool returnsSection = false;
        QString headingKind;
        for (const BookRow& row : rows) {
            const QStringList cells = cellsOf(row);
            if (cells.size() == 1 && kindHeadings().contains(cells.value(0))) headingKind = kindHeadings().value(cells.value(0));
            const QString kind = k.kind == kByHeading ? headingKind : k.kind;
            // A section's heading: its documents, or its returns.
            if (cells.value(0) == QLatin1String("Sales") || cells.value(0) == QLatin1String("Purchase"))
                returnsSection = false;
            if (cells.value(0) == QLatin1String("Sales Return") ||
                cells.value(0) == QLatin1String("Purchase Return") ||
                cells.value(0) == QLatin1String("Purchase Retun"))
                returnsSection = true;
            if (k.labelCell >= 0 && k.totalCell >= 0) {
                if (const auto doc = documentOf(cells.value(k.labelCell), kind)) {
                    EXPECT_NE(doc->first, QStringLiteral("PS")) << "an estimation";
                    EXPECT_NE(doc->first, QStringLiteral("PP")) << "an estimation";
                    EXPECT_FALSE(doc->second == 3 && (doc->first == "SI" || doc->first == "PI"))
                        << "a cancelled document";
                    // A register netting its returns lists them taken off.
                    const bool taken = returnsSection && k.sign < 0;
                    EXPECT_EQ(moneyOf(cells.value(k.totalCell)),
                              (taken ? -1 : 1) * postedToParty(doc->first, doc->second))
                        << row.text.toStdString();
                    ++documents;
                }
            }
            // The P1 line in base units.
            if (k.qtyCell >= 0) {
                const bool p1 = k.productCell >= 0 ? cells.value(k.productCell) == QLatin1String("Aspirin")
                                                   : cells.contains(QStringLiteral("A1"));
                if (p1 && cells.size() > k.freeCell) {
                    EXPECT_EQ(cells.value(k.qtyCell), k.wantQty) << row.text.toStdString();
                    EXPECT_EQ(cells.value(k.freeCell), "5") << row.text.toStdString();
                    lineSeen = true;
                }
            }
        }
        if (k.labelCell >= 0 && k.totalCell >= 0) {
            EXPECT_GT(documents, 0);
        }
        if (k.qtyCell >= 0) {
            EXPECT_TRUE(lineSeen);
        }
        for (const TotalCheck& t : k.totals) {
            bool found = false;
            int seen = 0;
            for (const BookRow& row : rows) {
                const QStringList cells = cellsOf(row);
                if (cells.value(t.markerCell).trimmed() != t.marker.trimmed() || seen++ < t.nth) continue;
                found = true;
                Money shown = moneyOf(cells.value(t.cell));
                if (t.alsoCell >= 0) shown += moneyOf(cells.value(t.alsoCell));
                EXPECT_EQ(shown, t.books()) << row.text.toStdString();
                break;
            }
            EXPECT_TRUE(found) << "no total row " << t.marker.toStdString();
        }
    }
}

// The credit-card sales list the card payments of the sales invoices and of
// the point-of-sale bills alike.
TEST_F(RegistersAgreeWithBooksTest, CardSalesListEveryCardPayment) {
    CardSalesReport::Criteria c;
    c.from = from();
    c.to = to();
    QStringList invoices;
    Money total;
    const QList<BookRow> rows = CardSalesReport::build(gConn, c).rows;
    for (const BookRow& row : rows) {
        const QStringList cells = cellsOf(row);
        if (cells.size() == 5 && !cells[1].isEmpty()) {
            invoices << cells[1] + QLatin1Char(' ') + cells[2];
            total += moneyOf(cells[4]);
        }
    }
    EXPECT_EQ(invoices, (QStringList{"2 Visa Card", "4 MasterCard"}));
    EXPECT_EQ(total, postedToParty(QStringLiteral("SI"), 2) + postedToParty(QStringLiteral("SI"), 4));
}

// The day book's summary by type counts each bill at its bill amount, as the
// sales and purchase registers show it: each June day's invoices (one with a
// discount on the whole bill and add and less adjustments, a point-of-sale
// bill), its return, purchases and purchase return.
TEST_F(RegistersAgreeWithBooksTest, TheDayBookCountsEachBillAtTheRegistersFigure) {
    const DayBookAgreement a = DayBookAgreement::over(gConn, from(), to());
    EXPECT_EQ(a.registers.size(), 7);
    EXPECT_EQ(DayBookAgreement::lines(a.dayBook), DayBookAgreement::lines(a.registers));
}

// Both collection reports count each bill and return at what it booked to its
// party: an invoice with a discount on the whole bill and add and less
// adjustments, a card-paid invoice, a point-of-sale bill, a rounded return, a
// purchase with a discount on the whole bill and add and less adjustments, and
// a rounded purchase return.
TEST_F(RegistersAgreeWithBooksTest, TheCollectionReportsCountEachBillAtWhatItBookedToItsParty) {
    struct Case {
        const char* type;
        int number;
        const char* party;
        bool customer;
    };
    const Case cases[] = {{"SI", 1, "C1", true}, {"SI", 2, "C2", true},  {"SI", 4, "C1", true}, {"SR", 1, "C1", true},
                          {"PI", 1, "S1", false}, {"PI", 2, "S2", false}, {"PR", 1, "S1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.number));
        const QString type = QString::fromLatin1(c.type);
        const Money booked = postedToParty(type, c.number);
        const Collections::Report voucher = Collections::voucherReport(gConn, QString::number(c.number), type, true);
        ASSERT_FALSE(voucher.rows.isEmpty());
        EXPECT_EQ(moneyOf(cellsOf(voucher.rows.first()).value(3)).toString(2), booked.toString(2))
            << voucher.rows.first().text.toStdString();

        const auto party = Collections::partyReport(gConn, QString::fromLatin1(c.party),
                                                    c.customer ? Collections::Customer : Collections::Supplier,
                                                    QString::fromLatin1(c.party), from(), to(), true);
        ASSERT_TRUE(party);
        const QString label = type + (c.customer ? QStringLiteral("  ") : QStringLiteral(" ")) + QString::number(c.number);
        const auto row = std::find_if(party->rows.begin(), party->rows.end(),
                                      [&](const BookRow& r) { return cellsOf(r).value(0) == label; });
        ASSERT_NE(row, party->rows.end());
        EXPECT_EQ(moneyOf(cellsOf(*row).value(2)).toString(2), booked.toString(2)) << row->text.toStdString();
    }
}
