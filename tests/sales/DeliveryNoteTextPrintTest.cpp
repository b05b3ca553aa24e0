#include "sales/DeliveryNoteTextPrint.h"

#include "core/numbers/Money.h"
#include "core/ui/clsDays.h"

#include <QBuffer>
#include <QByteArrayList>

#include <gtest/gtest.h>

namespace {

QByteArrayList linesOf(const QByteArray& bytes) {
    QByteArrayList lines = bytes.split('\n');
    EXPECT_TRUE(lines.last().isEmpty()) << "the print ends with a line break";
    lines.removeLast();
    for (QByteArray& l : lines) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    return lines;
}

// The column (from 1) where `text` starts on the line; 0 when absent.
int columnOf(const QByteArray& line, const char* text) { return int(line.indexOf(text)) + 1; }

DeliveryNotePrintData sample() {
    DeliveryNotePrintData d;
    d.companyName = QStringLiteral("  Sunrise Pharma Dists  ");  // 20 characters trimmed
    d.companyAddress = QStringLiteral("12 Market Road, Kochi");
    d.billNo = QStringLiteral("17");
    d.date = QDate(2026, 4, 3);
    d.netAmount = QStringLiteral("650.000");
    d.rows = {
        {QString(), QStringLiteral("Paracetamol 500"), QStringLiteral("B1"), QDate(2028, 6, 30),
         QStringLiteral("12.500"), QStringLiteral("2.000"), QStringLiteral("25.000")},
        {QStringLiteral("x"), QStringLiteral("Left out"), QStringLiteral("B9"), QDate(2028, 1, 1), QStringLiteral("1"),
         QStringLiteral("1"), QStringLiteral("1")},
        {QString(), QStringLiteral("Amoxicillin Clavulanate Syrup 60 ml"), QStringLiteral("Z1"), QDate(2027, 3, 31),
         QStringLiteral("200.00"), QStringLiteral("3.000"), QStringLiteral("600.00")},
    };
    return d;
}

}  // namespace

TEST(DeliveryNoteTextPrintTest, HeaderCentresTheCompanyAndLongNamesStartAtTheMargin) {
    struct Case {
        const char* name;
        int blanks;
    } cases[] = {{"Sunrise Pharma Dists", 10}, {"A", 30}, {"Northern Regional Pharmaceutical Wholesalers Ltd", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        DeliveryNotePrintData d = sample();
        d.companyName = QString::fromLatin1(c.name);
        d.companyAddress = QString(40, QLatin1Char('a'));
        ASSERT_TRUE(DeliveryNoteTextPrint(buf).PrintHeader(d).ok());
        const QByteArrayList lines = linesOf(buf.data());
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], "\x12" + QByteArray(c.blanks, ' ') + "\x1b" "E\x0e" + d.companyName.trimmed().toLatin1() +
                                "\x12\x1b" "F");
        EXPECT_EQ(lines[1], "\x1b" "E\x0e" + QByteArray(40, 'a') + "\x12\x1b" "F");
        EXPECT_EQ(lines[2], "Bill No:    17");
        EXPECT_EQ(lines[3], "Date:    03/Apr/2026");
    }
}

TEST(DeliveryNoteTextPrintTest, BodyAlignsFiguresUnderHeadingsSplitsLongNamesAndSkipsCrossedRows) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(DeliveryNoteTextPrint(buf).PrintBody(sample()).ok());
    const QByteArrayList lines = linesOf(buf.data());
    ASSERT_EQ(lines.size(), 7);
    const QByteArray rule(87, '-');
    EXPECT_EQ(lines[0], "\x1b" "F\x0f" + rule);
    const QByteArray& head = lines[1];
    EXPECT_EQ(columnOf(head, "No"), 2);
    EXPECT_EQ(columnOf(head, "Item"), 5);
    EXPECT_EQ(columnOf(head, "Batch-No"), 34);
    EXPECT_EQ(columnOf(head, "Exp. Date"), 52);
    EXPECT_EQ(columnOf(head, "Rate") + 3, 70);
    EXPECT_EQ(columnOf(head, "Qty") + 2, 76);
    EXPECT_EQ(columnOf(head, "Amount") + 5, 87);
    EXPECT_EQ(lines[2], rule);

    const QByteArray& first = lines[3];
    EXPECT_EQ(first.left(20), " 1  Paracetamol 500 ");
    EXPECT_EQ(columnOf(first, "B1"), 34);
    EXPECT_EQ(columnOf(first, "Jun/2028"), 52);
    EXPECT_EQ(columnOf(first, "12.500") + 5, 70);
    EXPECT_EQ(columnOf(first, "2.000") + 4, 76);
    EXPECT_EQ(first.size(), 87);
    EXPECT_TRUE(first.endsWith(" 25.000"));

    // The crossed row takes no number; the next is 2, its 35-character name split after 28.
    EXPECT_EQ(lines[4], " 2  Amoxicillin Clavulanate Syru");
    const QByteArray& rest = lines[5];
    EXPECT_EQ(rest.left(11), "    p 60 ml");
    EXPECT_EQ(columnOf(rest, "Z1"), 34);
    EXPECT_EQ(columnOf(rest, "200.00"), 65);
    EXPECT_EQ(columnOf(rest, "600.00") + 5, 87);
    EXPECT_FALSE(buf.data().contains("Left out"));
    EXPECT_EQ(lines[6], rule);
}

TEST(DeliveryNoteTextPrintTest, FooterWritesTheTotalInWordsAndRightAligned) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(DeliveryNoteTextPrint(buf).PrintFooter(sample()).ok());
    const QByteArrayList lines = linesOf(buf.data());
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "[Rupees " + clsDays().sbConvertoWords(Money::fromText(QStringLiteral("650"))).toLatin1() + "]");
    EXPECT_EQ(columnOf(lines[1], "Total  Rs    :"), 25);
    EXPECT_TRUE(lines[1].startsWith("\x12\x1b" "E"));
    EXPECT_EQ(columnOf(lines[1], "650.000") + 6, 52);
    EXPECT_EQ(lines[1].size(), 52);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Accountant");
    EXPECT_EQ(lines[4], "\x1b" "F\x0f" + QByteArray(87, '-') + "\x12");
}

TEST(DeliveryNoteTextPrintTest, AFileThatCannotBeWrittenIsReportedUnderPrinting) {
    QBuffer buf;  // not open
    const Outcome out = DeliveryNoteTextPrint(buf).PrintHeader(sample());
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(out.title(), "Printing");
}
