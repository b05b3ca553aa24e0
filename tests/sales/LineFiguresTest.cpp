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
        bool complete;
    } cases[] = {
        {{"Cash", "", "", "Cash Account", "", "10"}, true},
        {{"Cash", "", "", "", "", "0"}, false},
        {{"Credit Card", "4111", "Visa", "City Bank", "31/Mar/2030", "10"}, true},
        {{"Credit Card", "", "Visa", "City Bank", "31/Mar/2030", "10"}, false},
        {{"Credit Card", "4111", "Visa", "City Bank", "someday", "10"}, false},
        {{"Cheque", "123", "", "City Bank", "01/Jan/2027", "5"}, true},
        {{"Cheque", "123", "", "", "01/Jan/2027", "5"}, false},
        {{"", "", "", "", "", "5"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(EntryRows::paymentComplete(c.p), c.complete) << c.p.mode.toStdString();
}
