// The opening-stock import with "update existing" chosen: a product an earlier
// record of the same sheet made is no stored product. Its later records are
// further batches of it and leave it as the first record made it.

#include "ImportFixture.h"

#include "libs/import/DependProcessers.h"

#include <QDate>

class OpeningStockRepeatTest : public ImportFixture {};

TEST_F(OpeningStockRepeatTest, ALaterRowOfANewCodeKeepsTheFirstRowsProductAndCountsNoUpdate) {
    updateExisting = true;
    const QVariantList header{QStringLiteral("pcode"),      QStringLiteral("pname"),   QStringLiteral("gpname"),
                              QStringLiteral("batchcode"),  QStringLiteral("expirydate"), QStringLiteral("purrate"),
                              QStringLiteral("mrp"),        QStringLiteral("ops")};
    DependProcessers& d =
        run(&DependProcessers::ImportOS,
            {header,
             {QStringLiteral("NEW1"), QStringLiteral("First Description"), QStringLiteral("Tablets"),
              QStringLiteral("N1"), QDate(2027, 5, 31), 2.0, 4.0, 3.0},
             {QStringLiteral("NEW1"), QStringLiteral("Second Description"), QStringLiteral("Tablets"),
              QStringLiteral("N2"), QDate(2027, 6, 30), 2.0, 4.0, 5.0}});
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(refusedRows(), QStringList());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT pCode, pName FROM product WHERE pCode = 'NEW1' OR pName LIKE '%Description'")),
              QStringList{QStringLiteral("NEW1|First Description")});
    EXPECT_EQ(d.updated(), 0) << "the run's own product is no stored one";
    EXPECT_EQ(d.added(), 2);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT batchcode, Stock FROM productbatch WHERE pcode = 'NEW1' ORDER BY batchcode")),
              (QStringList{QStringLiteral("N1|3.000"), QStringLiteral("N2|5.000")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT stock FROM product WHERE pCode = 'NEW1'")).toString(),
              QStringLiteral("8.000"));
}
