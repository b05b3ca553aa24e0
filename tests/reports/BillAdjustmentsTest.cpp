#include "reports/RegisterRows.h"
#include "reports/RowTemplate.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace RegisterRows;

namespace {

const QStringList kFields{"name", "amount"};

QStringList texts(const QList<BookRow>& rows) {
    QStringList out;
    for (const BookRow& r : rows) out << r.text;
    return out;
}

} // namespace

// The add/less block under a bill: only for a bill whose adjustment is not
// zero and that has add/less lines; its title rows as the register lays them
// out, then each line by the debit or the credit template.
TEST(BillAdjustmentsTest, BlockOnlyForAnAdjustedBillWithLines) {
    const RowTemplate debit("name|amount|", kFields), credit("name||amount", kFields);
    const Money twenty = Money::fromText("20"), five = Money::fromText("5");
    QHash<int, BillAdjustment> adjustments;
    adjustments[1] = {twenty - five,
                      {{twenty.toString(), QVariant(), QStringLiteral("Freight")},
                       {QVariant(), five.toString(), QStringLiteral("Rebate")}}};
    // Lines that cancel out: no adjustment, no block.
    adjustments[2] = {Money(), {{twenty.toString(), QVariant(), QStringLiteral("Freight")}}};
    const QStringList lines{"Freight|" + amount(twenty) + "|", "Rebate||" + amount(five)};

    const struct {
        const char* what;
        AdjustmentBlock block;
        int code;
        Money adjusted;
        QStringList rows;
    } cases[] = {
        {"spaced, with a caption", {true, "Adjustments", 0xF7E6CE, "Account|Less|Add", 0xC7DBDE}, 1, twenty - five,
         QStringList{"", "Adjustments", "Account|Less|Add"} + lines},
        {"the title alone", {false, "Adjustments", 0, nullptr, 0}, 1, twenty - five,
         QStringList{"Adjustments"} + lines},
        {"no adjustment", {true, "Adjustments", 0, "Account", 0}, 2, Money(), {}},
        {"no lines", {true, "Adjustments", 0, "Account", 0}, 3, twenty, {}},
    };
    for (const auto& c : cases) {
        QList<BookRow> rows{row(QStringLiteral("bill"))};
        appendBillAdjustments(rows, c.block, adjustments, c.code, c.adjusted, debit, credit, 2, 0, 1);
        rows.removeFirst();
        EXPECT_EQ(texts(rows), c.rows) << c.what;
        if (c.rows.isEmpty()) continue;
        const int title = c.block.spaced ? 1 : 0;
        EXPECT_TRUE(rows[title].bold) << c.what;
        EXPECT_EQ(rows[title].back, c.block.titleBack) << c.what;
        if (c.block.caption) {
            EXPECT_TRUE(rows[title + 1].bold) << c.what;
            EXPECT_EQ(rows[title + 1].back, c.block.captionBack) << c.what;
        }
        EXPECT_FALSE(rows.last().bold) << c.what;
    }
}
