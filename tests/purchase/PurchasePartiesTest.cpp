#include "support/BooksCheck.h"
#include "purchase/PurchaseParties.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

class PurchasePartiesTest : public CompanyDbTest {
protected:
    static void ledger(const QString& code, const QString& name, int head, const QString& dl1 = QString()) {
        conn().execute(
            "INSERT INTO accountledger (LedCode, LedName, HeadCode, Address, City, DLNO, DLNO2) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {code, name, head, "12 Main Road", "Kochi", dl1, dl1.isEmpty() ? QString() : dl1 + "B"});
    }
};

// Debtors and creditors (sub-groups included) by name, then the cash ledgers;
// other ledgers are left out. The distributors follow the table.
TEST_F(PurchasePartiesTest, PartiesAreDebtorsAndCreditorsByNameThenCash) {
    conn().execute(
        "INSERT INTO accounthead (HeadCode, HeadName, UnderHead) VALUES (300, 'Local Suppliers', 24)");
    ledger("D1", "Zenith Medicals", 9);
    ledger("C1", "Apex Pharma", 24, "KL-20B-1");
    ledger("C2", "Mediline", 300);
    ledger("K2", "Petty Cash", 11);
    ledger("X1", "Freight Charges", 38);
    QStringList names, codes;
    QList<int> data;
    for (const PurchaseParties::Item& it : PurchaseParties::partyItems(conn())) {
        names << it.name;
        codes << it.code;
        data << it.data;
    }
    EXPECT_EQ(names, (QStringList{"Apex Pharma", "Mediline", "Zenith Medicals", "Cash", "Petty Cash"}));
    EXPECT_EQ(data, (QList<int>{0, 0, 0, 1, 1}));

    const auto apex = PurchaseParties::ledgerDetails(conn(), "C1");
    ASSERT_TRUE(apex);
    EXPECT_EQ(apex->address, "12 Main Road\nKochi");
    EXPECT_EQ(apex->dlNo1, "KL-20B-1");
    EXPECT_EQ(apex->dlNo2, "KL-20B-1B");
    EXPECT_FALSE(PurchaseParties::ledgerDetails(conn(), "NONE"));
    EXPECT_FALSE(PurchaseParties::takesDueDays("CA"));
    EXPECT_TRUE(PurchaseParties::takesDueDays("C1"));

    conn().execute(
        "INSERT INTO distributor (DistCode, DistName, LedCode) VALUES ('DS1', 'North Distributors', 'C1')");
    EXPECT_EQ(PurchaseParties::distributorItems(conn()),
              (QList<PurchaseParties::Item>{{"North Distributors", "DS1", 0}}));
}

// The offered number is the larger of the counter + 1 and the largest stored
// number + 1 of the type; only the document table's names are read.
TEST_F(PurchasePartiesTest, TheNextVoucherNumberFollowsTheCounterAndTheStoredDocuments) {
    using namespace PurchaseVoucherNumbers;
    conn().execute("DELETE FROM transactiondetail");
    conn().execute("DELETE FROM transactionmaster");
    conn().execute("DELETE FROM generalledger");
    BooksCheck::standRunningBalances(conn());
    conn().execute("DELETE FROM paramlist WHERE ParamName IN ('PI', 'PR', 'PP')");
    EXPECT_EQ(nextVoucherNumber(conn(), "PI"), 1);
    for (const auto& [code, type, vno] : {std::tuple{1, "PI", 7}, {2, "PI", 3}, {3, "PR", 40}})
        conn().execute(
            "INSERT INTO transactionmaster (Code, TransType, VNo, TransDate) VALUES (?, ?, ?, CURDATE())",
            {code, type, vno});
    conn().execute("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty) SELECT Code, 1, 'P1', 'B1', 1 "
                   "FROM transactionmaster");
    BooksCheck::standPostings(conn());
    conn().execute(
        "INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES ('PI', 0, '4'), ('PR', 0, "
        "'55'), ('PP', 0, 'x')");
    EXPECT_EQ(nextVoucherNumber(conn(), "PI"), 8);  // documents ahead of the counter
    EXPECT_EQ(nextVoucherNumber(conn(), "PR"), 56); // the counter ahead
    EXPECT_EQ(nextVoucherNumber(conn(), "PP"), 1);  // a counter that is no number reads as none
    EXPECT_EQ(getMaxVNo(conn(), " PI ", "transactionmaster", "VNO", "TransType"), 8);
    EXPECT_THROW(getMaxVNo(conn(), "PI", "accountledger", "vno", "transtype"), std::invalid_argument);
    EXPECT_THROW(getMaxVNo(conn(), "PI", "TransactionMaster", "vno; drop table x", "transtype"),
                 std::invalid_argument);
}
