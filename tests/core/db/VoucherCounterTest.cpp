#include "support/BooksCheck.h"
#include "core/db/Connection.h"
#include "core/db/Transaction.h"
#include "core/db/VoucherCounter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

class VoucherCounterTest : public CompanyDbTest {
protected:
    void SetUp() override {
        BooksCheck::leaveUnchecked("bare headers stood by hand for the numbering");
        conn().execute("DELETE FROM transactionmaster WHERE TransType IN ('QA', 'QB')");
        conn().execute("DELETE FROM paramlist WHERE ParamName IN ('QA', 'QB')");
    }
    static int take(const QString& type) {
        Transaction t(conn());
        const int n = takeCounterNumber(conn(), type);
        t.commit();
        return n;
    }
    static QString counter(const QString& type) {
        return conn().scalar("SELECT ParamValue FROM paramlist WHERE ParamName = ?", {type}).toString();
    }
};

TEST_F(VoucherCounterTest, MissingCounterStartsAtOneAndStandingNumbersArePassedOver) {
    EXPECT_EQ(take("QA"), 1);
    EXPECT_EQ(take("QA"), 2);
    EXPECT_EQ(counter("QA"), "2");
    // Numbers 3 and 4 were saved past the counter; 6 stands too, after a gap.
    const int code = takeTransactionCode(conn());
    conn().execute("INSERT INTO transactionmaster (Code, VNo, TransType, TransDate) VALUES (?, 3, 'QA', CURDATE()), "
                   "(?, 4, 'QA', CURDATE()), (?, 6, 'QA', CURDATE()), (?, 5, 'QB', CURDATE())",
                   {code, code + 1, code + 2, code + 3});
    EXPECT_EQ(take("QA"), 5);
    EXPECT_EQ(take("QA"), 7);
    EXPECT_EQ(take("QB"), 1);  // each type counts on its own
    EXPECT_EQ(takeTransactionCode(conn()), code + 4);
}

TEST_F(VoucherCounterTest, RolledBackSaveLeavesTheCounter) {
    conn().execute("INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES ('QA', 3, '41')");
    {
        Transaction t(conn());
        EXPECT_EQ(takeCounterNumber(conn(), "QA"), 42);
    }
    EXPECT_EQ(counter("QA"), "41");
    EXPECT_EQ(take("QA"), 42);
}
