// Records of one sheet naming one product: with "update existing" chosen, a
// product an earlier record of the same sheet made is no stored product, its
// later records are further batches of it and leave it as the first record
// made it. Names and codes name a product as the server compares them (letter
// case, accents and trailing blanks aside), whether an earlier record of the
// same group made it or it was stored before; a stored product an earlier
// record renamed answers to its new name only.

#include "ImportFixture.h"

#include "libs/import/DependProcessers.h"
#include "support/BooksCheck.h"

#include <QDate>

class OpeningStockRepeatTest : public ImportFixture {
protected:
    static QVariantList header() {
        return {QStringLiteral("pcode"),     QStringLiteral("pname"), QStringLiteral("gpname"),
                QStringLiteral("batchcode"), QStringLiteral("ops")};
    }
    void expectBooksBalance() {
        const QStringList broken = BooksCheck::violations(conn());
        EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
    }
};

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

TEST_F(OpeningStockRepeatTest, ANameOrCodeNamesTheProductTheServerFindsEqual) {
    importDay = QDate::currentDate().addDays(-21);
    conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName, GpDesc) VALUES ('RPG', 'Repeats', '')"));
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('ST1', 'Stored One', 'RPG')"));
    const QString group = QStringLiteral("Repeats");
    DependProcessers& d = run(&DependProcessers::ImportOS,
                              {header(),
                               {QStringLiteral("CA1"), QStringLiteral("Case Product"), group, QStringLiteral("C1"), 1.0},
                               {QStringLiteral("ca1"), QStringLiteral("CASE PRODUCT  "), group, QStringLiteral("C2"), 2.0},
                               {QStringLiteral("CB1"), QStringLiteral("Crème Mix"), group, QStringLiteral("M1"), 3.0},
                               {QStringLiteral("CB2"), QStringLiteral("CREME MIX"), group, QStringLiteral("M2"), 4.0},
                               {QStringLiteral("ST9"), QStringLiteral("stored one "), group, QStringLiteral("S1"), 5.0}});
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_EQ(refusedRows(), QStringList());
    EXPECT_EQ(std::make_pair(d.added(), d.updated()), std::make_pair(5, 0));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT pCode, pName, stock FROM product WHERE GpCode = 'RPG' OR pName IN "
                                    "('Case Product', 'Crème Mix') ORDER BY pCode")),
              (QStringList{QStringLiteral("CA1|Case Product|3.000"), QStringLiteral("CB1|Crème Mix|7.000"),
                           QStringLiteral("ST1|Stored One|5.000")}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT pcode, batchcode, Stock FROM productbatch WHERE pcode IN ('CA1', 'CB1', "
                                    "'CB2', 'ST1', 'ST9') ORDER BY pcode, batchcode")),
              (QStringList{QStringLiteral("CA1|C1|1.000"), QStringLiteral("CA1|C2|2.000"),
                           QStringLiteral("CB1|M1|3.000"), QStringLiteral("CB1|M2|4.000"),
                           QStringLiteral("ST1|S1|5.000")}));
    expectBooksBalance();
}

TEST_F(OpeningStockRepeatTest, AStoredProductRenamedByAnEarlierRecordLeavesItsOldNameFree) {
    updateExisting = true;
    importDay = QDate::currentDate().addDays(-22);
    conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName, GpDesc) VALUES ('RNG', 'Renamed', '')"));
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('RN1', 'Old Name', 'RNG')"));
    const QString group = QStringLiteral("Renamed");
    DependProcessers& d = run(&DependProcessers::ImportOS,
                              {header(),
                               {QStringLiteral("RN1"), QStringLiteral("New Name"), group, QStringLiteral("R1"), 2.0},
                               {QStringLiteral("RN2"), QStringLiteral("Old Name"), group, QStringLiteral("R2"), 3.0},
                               {QStringLiteral("RN3"), QStringLiteral("new name"), group, QStringLiteral("R3"), 4.0}});
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_EQ(refusedRows(), QStringList());
    EXPECT_EQ(std::make_pair(d.added(), d.updated()), std::make_pair(2, 1));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT p.pCode, p.pName, b.batchcode FROM product p JOIN productbatch b ON "
                                    "b.pcode = p.pCode WHERE p.pCode LIKE 'RN%' ORDER BY b.batchcode")),
              (QStringList{QStringLiteral("RN1|New Name|R1"), QStringLiteral("RN2|Old Name|R2"),
                           QStringLiteral("RN1|New Name|R3")}));
    expectBooksBalance();
}
