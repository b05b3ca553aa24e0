#include "printing/PrintHelpers.h"

#include "core/state/ProgramState.h"
#include "support/TestDatabase.h"

namespace {

class PrintHelpersTest : public CompanyDbTest {
protected:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        Connection& c = conn();
        c.execute(QStringLiteral("DELETE FROM productslab WHERE pcode = 'P1'"));
        c.execute(QStringLiteral("INSERT INTO productslab (pcode, tax1, vat, purchase) VALUES ('P1', 901, 903, 0), "
                                 "('P1', 902, -1, 1)"));
        c.execute(QStringLiteral("DELETE FROM slabdet WHERE Code IN (901, 902, 903)"));
        c.execute(QStringLiteral(
            "INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
            "(901, 1, '2020-01-01', '2023-12-31', 5), (901, 2, '2024-01-01', '2099-12-31', 12.5), "
            "(902, 1, '2020-01-01', '2099-12-31', 18), (903, 1, '2020-01-01', '2099-12-31', 4.25)"));
    }
};

TEST_F(PrintHelpersTest, RateOfTheVouchersSideValidOnItsDate) {
    const struct {
        const char* tax;
        bool purchase;
        QDate date;
        const char* rate;
    } cases[] = {{"Tax1", false, QDate(2022, 6, 1), "5"},    {"tax1", false, QDate(2024, 6, 1), "12.5"},
                 {"Tax1", true, QDate(2024, 6, 1), "18"},    {"VAT", false, QDate(2024, 6, 1), "4.25"},
                 {"VAT", true, QDate(2024, 6, 1), "0"},      {"Tax1", false, QDate(2019, 6, 1), "0"},
                 {"Tax2", false, QDate(2024, 6, 1), "0"},    {"pcode; DROP", false, QDate(2024, 6, 1), "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(PrintHelpers::GetStPercent(conn(), QStringLiteral("P1"), QString::fromLatin1(c.tax), c.purchase, c.date)
                      .toString(),
                  QString::fromLatin1(c.rate))
            << c.tax << " " << c.purchase;
    EXPECT_EQ(PrintHelpers::GetStPercent(conn(), QStringLiteral("NOPE"), QStringLiteral("Tax1"), false, QDate(2024, 6, 1))
                  .toString(),
              QStringLiteral("0"));
}

TEST_F(PrintHelpersTest, AtMostFourProductFieldLabels) {
    conn().execute(QStringLiteral("DELETE FROM ParamList WHERE ParamName LIKE 'LblProdFld%'"));
    for (int i = 1; i <= 5; ++i)
        conn().execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES (?, 0, ?)"),
                       {QStringLiteral("LblProdFld%1").arg(i), QStringLiteral("Field %1").arg(i)});
    EXPECT_EQ(PrintHelpers::loadProductFieldLabels(conn()),
              QStringList({QStringLiteral("Field 1"), QStringLiteral("Field 2"), QStringLiteral("Field 3"),
                           QStringLiteral("Field 4")}));
    const QString saved = gPrinterPort;
    gPrinterPort = QStringLiteral(" dotmatrix ");
    EXPECT_EQ(PrintHelpers::GetPrn(), QStringLiteral("dotmatrix"));
    gPrinterPort = saved;
}

}  // namespace
