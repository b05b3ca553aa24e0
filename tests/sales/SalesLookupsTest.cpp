#include "SalesFixture.h"

#include "core/db/Connection.h"
#include "sales/SalesLookups.h"

#include <gtest/gtest.h>

class SalesLookupsTest : public SalesDbTest {};

// Customers (also of a sub-group of Sundry Debtors) by name, then the cash ledgers by name.
TEST_F(SalesLookupsTest, PartyListHoldsDebtorsThenCash) {
    exec("DELETE FROM accountledger WHERE LedCode IN ('901', '902', '903', '904')");
    exec("DELETE FROM accounthead WHERE HeadCode = 900");
    exec("INSERT INTO accounthead (HeadCode, HeadName, UnderHead) VALUES (900, 'Hospitals', 9)");
    exec("INSERT INTO accountledger (LedCode, LedName, HeadCode, Address, City) VALUES "
         "('901', 'Zed Pharmacy', 9, 'Main Road 4', 'Kochi'), ('902', 'Alpha Clinic', 900, '', ''), "
         "('903', 'Petty Cash', 11, '', ''), ('904', 'Some Supplier', 8, '', '')");
    QStringList names;
    for (const SalesLookups::CodeName& p : SalesLookups::partyLedgers(conn())) names << p.name;
    EXPECT_LT(names.indexOf("Alpha Clinic"), names.indexOf("Zed Pharmacy"));
    EXPECT_LT(names.indexOf("Zed Pharmacy"), names.indexOf("Cash"));
    EXPECT_LT(names.indexOf("Cash"), names.indexOf("Petty Cash"));
    EXPECT_EQ(names.indexOf("Some Supplier"), -1);
    EXPECT_GE(names.indexOf("Alpha Clinic"), 0);

    EXPECT_EQ(SalesLookups::partyAddress(conn(), "901"), std::optional<QString>("Main Road 4\r\nKochi"));
    EXPECT_FALSE(SalesLookups::partyAddress(conn(), "nobody").has_value());
}

// The warning looks at every batch, stock or not, banned or not; today's expiry is not past.
TEST_F(SalesLookupsTest, ExpiredBatchCheck) {
    emptyProducts();
    const QDate today = QDate::currentDate();
    addProduct("E1", "Eye drops", {{"TODAY", today, "1", "1", "1", "1", 1, ""}});
    EXPECT_FALSE(SalesLookups::anyBatchExpiredBefore(conn(), today));
    exec("INSERT INTO productbatch (pcode, batchcode, expirydate, status) VALUES ('E1', 'OLD', ?, 0)",
         {today.addDays(-1)});
    EXPECT_TRUE(SalesLookups::anyBatchExpiredBefore(conn(), today));
}

TEST_F(SalesLookupsTest, LayoutSlotKeepsThePathWithALeadingSpace) {
    const QString path = "C:\\Corvena\\Layouts\\Counter Bill.siz";
    ASSERT_TRUE(SalesLookups::storeLayout(conn(), 1, path).ok());
    EXPECT_EQ(value("SELECT filedest FROM layout WHERE slno = 1").toString(), " " + path);
    EXPECT_EQ(SalesLookups::storedLayout(conn(), 1), std::optional<QString>(path));
    exec("DELETE FROM layout WHERE slno = 3");
    const Outcome missing = SalesLookups::storeLayout(conn(), 3, path);
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.message().isEmpty());
    EXPECT_EQ(value("SELECT COUNT(*) FROM layout WHERE slno = 3").toInt(), 0);
}

// The next number of each kind follows its own counter; a kind without one starts at 1.
TEST_F(SalesLookupsTest, NextVoucherNumberOfTheKind) {
    exec("UPDATE ParamList SET ParamValue = '41' WHERE ParamName = 'SI'");
    exec("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'SR'");
    exec("DELETE FROM ParamList WHERE ParamName = 'PS'");
    EXPECT_EQ(SalesLookups::nextVoucherNo(conn(), "SI"), 42);
    EXPECT_EQ(SalesLookups::nextVoucherNo(conn(), " SR "), 1);
    EXPECT_EQ(SalesLookups::nextVoucherNo(conn(), "PS"), 1);
    exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('PS', 3, '7')");
}

// What the window reads as it readies itself for a new document, in one
// statement, is what the reads of the default party, the addresses and the next
// number give one by one, whatever the company's default party row holds.
TEST_F(SalesLookupsTest, NewDocumentReadsAsTheReadsOneByOne) {
    exec("DELETE FROM accountledger WHERE LedCode = '901'");
    exec("INSERT INTO accountledger (LedCode, LedName, HeadCode, Address, City) VALUES "
         "('901', 'Zed Pharmacy', 9, 'Main Road 4', 'Kochi')");
    exec("UPDATE ParamList SET ParamValue = '41' WHERE ParamName = 'SI'");
    const bool hadRow = value("SELECT COUNT(*) FROM ParamList WHERE ParamName = 'Cash' AND ParamType = 4").toInt() == 1;
    const QVariant kept = value("SELECT ParamValue FROM ParamList WHERE ParamName = 'Cash' AND ParamType = 4");
    struct Case {
        const char* name;
        std::optional<QVariant> defaultParty;  // none: no row
        const char* shown;
    };
    const Case cases[] = {
        {"a default with an address", QVariant(QStringLiteral("901")), "CA"},
        {"a default not on file", QVariant(QStringLiteral("999")), "901"},
        {"an empty default", QVariant(), "CA"},
        {"no default row", std::nullopt, "nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM ParamList WHERE ParamName = 'Cash'");
        if (c.defaultParty)
            exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('Cash', 4, ?)", {*c.defaultParty});
        const QString shown = QString::fromLatin1(c.shown);
        const SalesLookups::NewDocumentReads reads = SalesLookups::newDocumentReads(conn(), "Cash", " SI ", shown);
        EXPECT_EQ(reads.defaultParty.has_value(), c.defaultParty.has_value());
        if (c.defaultParty && reads.defaultParty) {
            EXPECT_EQ(reads.defaultParty->isNull(), c.defaultParty->isNull());
            EXPECT_EQ(reads.defaultParty->toString(), c.defaultParty->toString());
        }
        EXPECT_EQ(reads.nextVoucherNo, SalesLookups::nextVoucherNo(conn(), "SI"));
        EXPECT_EQ(reads.addresses.value(shown), SalesLookups::partyAddress(conn(), shown));
        const bool named = c.defaultParty && !c.defaultParty->isNull();
        EXPECT_EQ(reads.addresses.size(), named ? 2 : 1);
        if (named) {
            const QString code = c.defaultParty->toString();
            ASSERT_TRUE(reads.addresses.contains(code));
            EXPECT_EQ(reads.addresses.value(code), SalesLookups::partyAddress(conn(), code));
        }
    }
    exec("DELETE FROM ParamList WHERE ParamName = 'Cash'");
    if (hadRow)
        exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('Cash', 4, ?)", {kept});
}

// The depot stock question answers with a row whether or not the product has
// stock rows at the depot.
TEST_F(SalesLookupsTest, DepotStockQuestionAlwaysFindsItsRow) {
    exec("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, Purchase, Sales) VALUES (CURDATE(), 'Q1', 'B1', 1, 5, 2)");
    EXPECT_TRUE(SalesLookups::GetProdStock(conn(), "Q1", 1));
    EXPECT_TRUE(SalesLookups::GetProdStock(conn(), "Q1", 7));
    EXPECT_TRUE(SalesLookups::GetProdStock(conn(), "NONE", 1));
    exec("DELETE FROM Inventory WHERE PCode = 'Q1'");
}
