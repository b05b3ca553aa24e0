#include "core/db/Connection.h"
#include "core/db/DuplicateKey.h"
#include "core/db/ErrorText.h"
#include "core/db/Outcome.h"
#include "core/numbers/Conversions.h"
#include "core/state/CompanySettings.h"
#include "platform/ControlError.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

TEST(ErrorText, EveryFailureGivesItsTextAndNumber) {
    const struct {
        const char* name;
        std::function<void()> fail;
        QString text;
        int number;
    } cases[] = {
        {"server", [] { throw DbException(DbError{1064, "You have an error in your SQL syntax", "SELEC"}); },
         "You have an error in your SQL syntax", 1064},
        {"duplicate key", [] { throw DbException(DbError{1062, "Duplicate entry 'A1' for key 'PRIMARY'", "INSERT"}); },
         "Code 'A1' already exists.", 1062},
        {"control", [] { throw ControlError(381, "Subscript out of range"); }, "Subscript out of range", 381},
        {"type mismatch", [] { throw ConversionError("Type mismatch"); }, "Type mismatch", 13},
        {"overflow", [] { throw ConversionError("Overflow"); }, "Overflow", 6},
        {"setting", [] { throw SettingsReadError("DECIMALPLACES", "Type mismatch"); },
         "The company setting DECIMALPLACES holds a value that cannot be read (Type mismatch).", 0},
        {"other", [] { throw std::runtime_error("The counter is missing."); }, "The counter is missing.", 0},
        {"missing table", [] { throw DbException(DbError{1146, "Table 'shop_2024.taxmaster' doesn't exist", ""}); },
         damagedCompanyText("taxmaster"), 1146},
    };
    for (const auto& c : cases) {
        try {
            c.fail();
            ADD_FAILURE() << c.name << " did not throw";
        } catch (const std::exception& e) {
            EXPECT_EQ(errorText(e), c.text) << c.name;
            EXPECT_EQ(errorNumber(e), c.number) << c.name;
            EXPECT_EQ(numberedErrorText(e), QString::number(c.number) + "-" + c.text) << c.name;
            EXPECT_EQ(numberedErrorText(e, " : "), QString::number(c.number) + " : " + c.text) << c.name;
        }
    }
    EXPECT_EQ(missingTableOf("Table 'a.b.c' doesn't exist"), "c");
}

// A unique key's refusal in the user's words: the key's field and the value,
// a composite key's leading columns left out, a key qualified by its table
// read as the key; any other text is not a duplicate key's.
TEST(ErrorText, ADuplicateKeyNamesTheFieldAndTheValue) {
    const struct {
        const char* server;
        const char* text;
    } cases[] = {
        {"Duplicate entry 'Aspirin' for key 'uq_product_name'", "Product name 'Aspirin' already exists."},
        {"Duplicate entry 'Cash Sales' for key 'accountledger.ux_accountledger_ledname'",
         "Ledger name 'Cash Sales' already exists."},
        {"Duplicate entry '2-VAT 5-A' for key 'uq_slabmaster_type_name'", "Slab name 'VAT 5-A' already exists."},
        {"Duplicate entry 'PI-17' for key 'uq_transactionmaster_type_vno'", "Voucher number '17' already exists."},
        {"Duplicate entry 'it's' for key 'ux_depot_dname'", "Depot name 'it's' already exists."},
        {"Duplicate entry 'x' for key 'some_new_key'", "The entry 'x' already exists."},
        {"Duplicate column name 'x'", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(duplicateKeyText(c.server), c.text) << c.server;
    EXPECT_EQ(missingTableOf("Unknown column 'x'"), "");
}

TEST(ErrorText, OutcomeShowsOnlyAFailureWithAMessage) {
    QList<MsgBox::Request> shown;
    const MsgBox::Handler previous = MsgBox::setHandler([&](const MsgBox::Request& r) {
        shown.append(r);
        return MsgBox::Ok;
    });
    EXPECT_TRUE(Outcome::done().show());
    EXPECT_FALSE(Outcome::cancelled().show());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(Outcome::failure(ConversionError("Overflow"), "Stock", MsgBox::Critical).show());
    // A window may show it under its own caption; the icon stays the outcome's.
    EXPECT_FALSE(Outcome::failure("Refused", "Stock", MsgBox::Critical).show(nullptr, "Roles"));
    EXPECT_TRUE(Outcome::done().show(nullptr, "Roles"));
    MsgBox::setHandler(previous);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, "Overflow");
    EXPECT_EQ(shown[0].title, "Stock");
    EXPECT_EQ(shown[0].icon, MsgBox::Critical);
    EXPECT_EQ(shown[1].text, "Refused");
    EXPECT_EQ(shown[1].title, "Roles");
    EXPECT_EQ(shown[1].icon, MsgBox::Critical);
    EXPECT_EQ(Outcome::failure("Data saving failed").title(), kProductName);
}

class DamagedCompanyTest : public CompanyDbTest {};

TEST_F(DamagedCompanyTest, AStatementOnADroppedTableNamesTheTable) {
    conn().execute("CREATE TABLE IF NOT EXISTS shelfprobe (id INT)");
    conn().execute("DROP TABLE shelfprobe");
    try {
        conn().openRecordset("SELECT * FROM shelfprobe");
        ADD_FAILURE() << "the query on a dropped table succeeded";
    } catch (const DbException& e) {
        EXPECT_EQ(e.number(), kNoSuchTable);
        EXPECT_EQ(errorText(e), damagedCompanyText("shelfprobe"));
        EXPECT_TRUE(errorText(e).startsWith("The company database is damaged")) << errorText(e).toStdString();
    }
}
