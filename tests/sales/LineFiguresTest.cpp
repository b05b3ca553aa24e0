#include "sales/EntryRows.h"
#include "sales/LineFigures.h"

#include <gtest/gtest.h>

using namespace LineFigures;

TEST(LineFiguresTest, QuantityAndFreeCellsAfterTheirEditorCloses) {
    struct Case {
        const char* typed;
        const char* current;
        const char* qty;
    } cases[] = {
        {"5", "2", "5"}, {"5.50", "", "5.50"}, {"", "3", ""}, {"-2", "3", "0"}, {"%7", "3", "3"},
    };
    for (const Case& c : cases) EXPECT_EQ(quantityCell(c.typed, c.current), QString::fromLatin1(c.qty)) << c.typed;
    EXPECT_EQ(freeCell("2"), std::optional<QString>("2"));
    EXPECT_EQ(freeCell(""), std::optional<QString>("0"));
    EXPECT_EQ(freeCell("-1"), std::optional<QString>("0"));
    EXPECT_FALSE(freeCell("@3").has_value());
    EXPECT_EQ(freeEditorText("0"), "");
    EXPECT_EQ(freeEditorText("2.50"), "2.5");
}

// A discount typed as an amount or as a percentage of Qty x Rate; "%" alone is refused.
TEST(LineFiguresTest, DiscountAndProvisionalAmount) {
    EXPECT_EQ(discount("10%", "50.00", "4"), Money(20));
    EXPECT_EQ(discount("12.5", "50.00", "4"), Money::fromText("12.5"));
    EXPECT_EQ(discount("2.5 %", "10", "3"), Money::fromText("0.75"));
    EXPECT_FALSE(discount("%", "50", "4").has_value());
}

TEST(EntryRowsTest, PaymentLineIsCompleteByItsMode) {
    struct Case {
        EntryRows::Payment p;
        QStringList missing;
    } cases[] = {
        {{"Cash", "", "", "Cash Account", "", "10"}, {}},
        {{"Cash", "", "", "", "", "0"}, {"the amount"}},
        {{"Credit Card", "4111", "Visa", "City Bank", "31/Mar/2030", "10"}, {}},
        {{"Credit Card", "", "Visa", "City Bank", "31/Mar/2030", "10"}, {"the number"}},
        {{"Credit Card", "4111", "Visa", "City Bank", "someday", "10"}, {"the date"}},
        {{"Credit Card", "", "", "", "", ""},
         {"the number", "the card type", "the bank", "the date", "the amount"}},
        {{"Cheque", "123", "", "City Bank", "01/Jan/2027", "5"}, {}},
        {{"Cheque", "", "", "City Bank", "01/Jan/2027", "5"}, {}}, // the number is not asked for
        {{"Cheque", "123", "", "", "01/Jan/2027", "5"}, {"the bank"}},
        {{"Cheque", "123", "", "", "", "5"}, {"the bank", "the date"}},
        {{"", "", "", "", "", "5"}, {"the mode"}},
        {{"Bank", "", "", "", "", "5"}, {"the mode"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntryRows::paymentMissing(c.p), c.missing) << c.p.mode.toStdString();
        EXPECT_EQ(EntryRows::paymentComplete(c.p), c.missing.isEmpty()) << c.p.mode.toStdString();
    }
}
