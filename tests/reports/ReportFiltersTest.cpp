#include "SalesFixture.h"

#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/ReportCells.h"
#include "reports/ReportFilters.h"
#include "reports/RowTemplate.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// The bills (type and number, in code order) a set of conditions on alias "Bus" keeps.
QStringList billsOf(Connection& conn, const SqlWhere& w) {
    QStringList out;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT CONCAT(Bus.TransType, ' ', Bus.VNo) FROM "
                                                          "TransactionMaster Bus WHERE 1 = 1") +
                                               w.andText() + QStringLiteral(" ORDER BY Bus.Code"),
                                           w.values());
         !rs.eof(); rs.moveNext())
        out << rs.value(0).toString();
    return out;
}

} // namespace

class ReportFiltersTest : public SalesFixture {};

// Each criterion keeps the bills it names, rendered for the alias given and
// with its values bound; unset criteria keep everything.
TEST_F(ReportFiltersTest, EachCriterionKeepsTheBillsItNames) {
    const auto base = [] {
        ReportFilters f;
        f.kinds = {"SI", "CS", "SR"};
        f.from = QDate(2009, 5, 1);
        f.to = QDate(2009, 5, 31);
        return f;
    };
    const unsigned bill = ReportFilters::AllBill;
    struct Case {
        const char* what;
        std::function<void(ReportFilters&)> set;
        QStringList want;
        bool line = false;  // also hasLine()
    };
    const QList<Case> cases{
        {"the period's standing bills", [](ReportFilters&) {}, {"SI 1", "CS 1", "SI 2", "SI 4", "SR 1", "SR 2", "CS 2"}},
        {"kinds", [](ReportFilters& f) { f.kinds = {"SR"}; }, {"SR 1", "SR 2"}},
        {"cancelled bills", [](ReportFilters& f) { f.cancelled = true; }, {"SI 3"}},
        {"doctor", [](ReportFilters& f) { f.doctor = "D1"; }, {"SI 1", "SR 1"}},
        {"salesman", [](ReportFilters& f) { f.salesman = "E1"; }, {"SI 1"}},
        {"area", [](ReportFilters& f) { f.area = "A2"; }, {"SI 2"}},
        {"depot", [](ReportFilters& f) { f.depot = 2; }, {"SI 2", "SI 4", "CS 2"}},
        {"expired returns", [](ReportFilters& f) { f.expiredReturnsOnly = true; }, {"SR 1"}},
        {"a day", [](ReportFilters& f) { f.from = f.to = QDate(2009, 5, 6); }, {"SI 2", "SI 4", "CS 2"}},
        {"party (debit)", [](ReportFilters& f) {
             f.party = ReportFilters::PartyChoice::Ledger;
             f.partyLedger = "C1";
         }, {"SI 1", "SI 4"}},
        {"party of returns (credit)", [](ReportFilters& f) {
             f.party = ReportFilters::PartyChoice::Ledger;
             f.partyLedger = "C1";
             f.partyOnCredit = true;
         }, {"SR 1", "SR 2"}},
        {"Sundry Debtors with the group below it", [](ReportFilters& f) {
             f.party = ReportFilters::PartyChoice::Group;
             f.partyHeads = clsAccount(gConn).headTree(9);
         }, {"SI 1", "SI 2", "SI 4"}},
        {"a group no bill's party is in", [](ReportFilters& f) {
             f.party = ReportFilters::PartyChoice::Group;
             f.partyHeads = {24};
         }, {}},
        {"a group without heads", [](ReportFilters& f) { f.party = ReportFilters::PartyChoice::Group; }, {}},
        {"cash customer", [](ReportFilters& f) {
             f.party = ReportFilters::PartyChoice::CashCustomer;
             f.cashCustomer = "Walk In";
         }, {"CS 1", "CS 2"}},
        {"a name that is SQL text is a name", [](ReportFilters& f) {
             f.party = ReportFilters::PartyChoice::CashCustomer;
             f.cashCustomer = "x' OR '1'='1";
         }, {}},
        {"voucher number", [](ReportFilters& f) { f.voucherNo = 1; }, {"SI 1", "CS 1", "SR 1"}},
        {"a line of the manufacturer's products", [](ReportFilters& f) { f.manufacturer = "M2"; },
         {"SI 1", "SI 4", "SR 2", "CS 2"}, true},
        {"a line of the distributor's products", [](ReportFilters& f) { f.distributor = "DI1"; },
         {"SI 1", "SI 4", "SR 2", "CS 2"}, true},
        {"the distributor's products as a window read them", [](ReportFilters& f) {
             f.distributor = "DI1";
             f.distributorProducts = ReportFilters::productsOfDistributor(gConn, f.distributor);
         }, {"SI 1", "SI 4", "SR 2", "CS 2"}, true},
        {"a distributor with no products read", [](ReportFilters& f) {
             f.distributor = "DI1";
             f.distributorProducts = QStringList();
         }, {}, true},
        {"both: a product of that manufacturer the distributor sells", [](ReportFilters& f) {
             f.manufacturer = "M1";
             f.distributor = "DI1";
         }, {}, true},
        {"a line, no product criterion", [](ReportFilters&) {}, {"SI 1", "CS 1", "SI 2", "SI 4", "SR 1", "SR 2", "CS 2"},
         true},
    };
    for (const Case& c : cases) {
        ReportFilters f = base();
        c.set(f);
        SqlWhere w;
        w << f.bills(QStringLiteral("Bus"), bill);
        if (c.line) w << f.hasLine(QStringLiteral("Bus"));
        EXPECT_EQ(billsOf(conn(), w), c.want) << c.what;
    }
    // Criteria not asked for make no condition; nothing bound for a name
    // reached the statement's text.
    ReportFilters f = base();
    f.doctor = "D1";
    f.cashCustomer = "x' OR '1'='1";
    f.party = ReportFilters::PartyChoice::CashCustomer;
    const SqlWhere only = f.bills(QStringLiteral("Bus"), ReportFilters::Standard);
    EXPECT_FALSE(only.andText().contains(QStringLiteral("DoctCode")));
    EXPECT_FALSE(f.partyIs(QStringLiteral("Bus")).text.contains(QStringLiteral("OR")));
    EXPECT_TRUE(f.hasLine(QStringLiteral("Bus"), true).isEmpty()) << "no product criterion, nothing asked";
}

// The party choice on any ledger-code column (here a ledger line's): one
// ledger, or the ledgers of a group's heads; the other choices make none.
TEST_F(ReportFiltersTest, PartyChoiceOnALedgerColumn) {
    const auto ledgers = [this](const ReportFilters& f) {
        SqlWhere w;
        w << f.ledgerIs(QStringLiteral("g.LedCode"));
        QStringList out;
        for (Recordset rs = conn().openRecordset(QStringLiteral("SELECT DISTINCT g.LedCode FROM GeneralLedger g WHERE 1 = 1") +
                                                     w.andText() + QStringLiteral(" ORDER BY g.LedCode"),
                                                 w.values());
             !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    };
    ReportFilters f;
    f.party = ReportFilters::PartyChoice::Ledger;
    f.partyLedger = "C2";
    EXPECT_EQ(ledgers(f), QStringList{"C2"});
    f.party = ReportFilters::PartyChoice::Group;
    f.partyHeads = clsAccount(gConn).headTree(9);
    EXPECT_EQ(ledgers(f), (QStringList{"C1", "C2"}));
    f.partyHeads.clear();
    EXPECT_TRUE(ledgers(f).isEmpty());
    f.party = ReportFilters::PartyChoice::CashCustomer;
    f.cashCustomer = "Walk In";
    EXPECT_TRUE(f.ledgerIs(QStringLiteral("g.LedCode")).isEmpty());
}

// The product-wise registers' form of the distributor: with a manufacturer,
// the manufacturer's link to the distributor; the product choice by code or group.
TEST_F(ReportFiltersTest, ProductConditions) {
    const auto products = [this](const SqlCondition& a, const SqlCondition& b = {}) {
        SqlWhere w;
        w << a << b;
        QStringList out;
        for (Recordset rs = conn().openRecordset(QStringLiteral("SELECT p.pCode FROM Product p WHERE p.pCode IN "
                                                                "('P1', 'P2', 'P3')") +
                                                     w.andText() + QStringLiteral(" ORDER BY p.pCode"),
                                                 w.values());
             !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    };
    using Rule = ReportFilters::DistributorRule;
    ReportFilters f;
    f.manufacturer = "M2";
    f.distributor = "DI1";
    EXPECT_EQ(products(f.productIs("p", Rule::ManufacturerLink)), QStringList{"P2"});
    f.manufacturer = "M1";
    EXPECT_EQ(products(f.productIs("p", Rule::ManufacturerLink)), QStringList{}) << "M1 is not linked to DI1";
    EXPECT_EQ(products(f.productIs("p", Rule::Products)), QStringList{});
    f.manufacturer.clear();
    EXPECT_EQ(products(f.productIs("p", Rule::ManufacturerLink)), QStringList{"P2"}) << "the distributor alone";

    ReportFilters g;
    g.productGroup = QStringLiteral("G1");
    EXPECT_EQ(products(g.chosenProduct("p")), (QStringList{"P1", "P3"}));
    g.productGroup.reset();
    g.product = QString();
    EXPECT_EQ(products(g.chosenProduct("p")), QStringList{}) << "a product nobody has";
    g.product = QStringLiteral("P3");
    EXPECT_EQ(products(g.chosenProduct("p")), QStringList{"P3"});
}

TEST(RowTemplateTest, FillsFieldsLiteralsAndEmptyCells) {
    const QStringList fields{"name", "qty"};
    const RowTemplate t("|name||'TotQty:'qty|'Total'", fields);
    EXPECT_EQ(t.cellCount(), 5);
    EXPECT_EQ(t.fill({"A|B", "6"}), QString("|A") + QChar(0xE000) + "B||TotQty:6|Total")
        << "a value's own | stays inside its cell";
    EXPECT_THROW(RowTemplate("name|price", fields), std::logic_error);
    EXPECT_THROW(RowTemplate("'open", fields), std::logic_error);
    EXPECT_THROW(RowTemplate("qty'", fields), std::logic_error);
    EXPECT_EQ(RowTemplate("'Total:  'qty' '|name", fields).fill({"Aspirin", "2.5"}), "Total:  2.5 |Aspirin");
}

// A server's text written straight onto a row is the cell cell() makes of
// the same text (trimmed as QString::trimmed trims it), whatever it holds,
// and reads back as it was given; a field's writer writes only where the
// template names it.
TEST(RowTemplateTest, WritesServerTextsAsTheirOwnCells) {
    const char* const texts[] = {"Ravi Medicals", "A|B", "x\u00a7y|z", "  padded\t", "\t\n", "", "  Ma\u00efs  ",
                                 "\u00a0no-break\u2003", "caf\u00e9|\u20b9 5"};
    for (const char* t : texts) {
        for (const bool trimmed : {false, true}) {
            const QString given = trimmed ? QString::fromUtf8(t).trimmed() : QString::fromUtf8(t);
            QString row = QStringLiteral("pre|");
            ReportCells::appendUtf8(row, QByteArrayView(t), trimmed);
            EXPECT_EQ(row, QStringLiteral("pre|") + ReportCells::cell(given)) << t << " " << trimmed;
            EXPECT_EQ(ReportCells::split(row), (QStringList{"pre", given})) << t << " " << trimmed;
        }
    }
    const RowTemplate t("'No.'qty|name|", {"name", "qty"});
    QList<int> asked;
    const QString row = t.fillWith([&asked](int field, QString& text) {
        asked << field;
        ReportCells::append(text, field ? QStringLiteral("6") : QStringLiteral("A|B"));
    });
    EXPECT_EQ(row, QString("No.6|A") + QChar(0xE000) + "B|");
    EXPECT_EQ(asked, (QList<int>{1, 0}));
}
