#include "sales/EntryRows.h"
#include "sales/LineFigures.h"

#include <QDate>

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

// A payment's date cell holds a date exactly when one of the five formats
// reads one, whichever way its text is spelt: the forms the cells write and
// their near misses (days the month lacks, other spellings, short years,
// digits out of place).
TEST(EntryRowsTest, ADateCellIsADateByItsFormatsAlone) {
    const auto byFormats = [](const QString& text) {
        for (const char* f : {"dd/MMM/yyyy", "dd/MM/yyyy", "yyyy-MM-dd", "MM/yyyy", "MMM/yyyy"})
            if (QDate::fromString(text.trimmed(), QString::fromLatin1(f)).isValid()) return true;
        return false;
    };
    QStringList texts{"", " ", "someday", "30/Nov/2029 ", " 01/01/2027", "1/Jan/2027", "01/Jan/27", "01-Jan-2027",
                      "01/jan/2027", "01/JAN/2027", "01/January/2027", "2027/01/01", "2027-1-1", "01/2027", "Jan/2027",
                      "13/2027", "01/1/2027", "0１/01/2027", "01/01/2O27", "+1/01/2027", "2027-01-0x", "29/02/2100"};
    const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (const char* day : {"00", "01", "09", "28", "29", "30", "31", "32"})
        for (int m = 0; m <= 13; ++m)
            for (const char* year : {"0000", "0999", "1000", "2024", "2027", "9999"}) {
                const QString d = QString::fromLatin1(day), y = QString::fromLatin1(year),
                              mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
                texts << d + u'/' + mm + u'/' + y << y + u'-' + mm + u'-' + d;
                if (m >= 1 && m <= 12) texts << d + u'/' + months.at(m - 1) + u'/' + y;
            }
    for (const QString& t : texts) EXPECT_EQ(EntryRows::isDate(t), byFormats(t)) << t.toStdString();
}
