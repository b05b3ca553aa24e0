#include "printing/FieldCatalogue.h"

#include "platform/FlexGrid.h"
#include "printing/VoucherFields.h"
#include "core/state/ProgramState.h"
#include "support/Restore.h"

#include <gtest/gtest.h>

namespace {

CatalogueSettings settings(bool tax, bool cess, bool distributor) {
    CatalogueSettings s;
    s.taxApplicable = tax;
    s.cess = cess;
    s.distributor = distributor;
    s.tax1 = QStringLiteral("GST");
    s.tax2 = QStringLiteral("SGST");
    s.tax3 = QStringLiteral("AST");
    return s;
}

TEST(FieldCatalogue, CaptionsBySlotAndSwitches) {
    const struct {
        int slot;
        bool tax, cess, distributor;
        int band, pos;
        const char* caption;  // "" : not written
    } cases[] = {
        {1, true, true, false, layout::Header, 0, "Company Name"},
        {1, true, true, false, layout::Header, 36, "DC No."},
        {2, true, true, false, layout::Header, 36, ""},
        {4, true, true, false, layout::Header, 25, "Customer VAT NO:"},
        {1, true, true, false, layout::Header, 25, "Customer VAT No:"},
        {4, true, true, false, layout::Header, 35, "DistName"},
        {22, true, true, false, layout::Header, 18, ""},
        {22, true, true, false, layout::Header, 19, "Doctor Name"},
        {13, true, true, false, layout::Header, 14, "Journal No"},
        {9, true, true, false, layout::Header, 16, "Bank Account"},
        {11, true, true, false, layout::Header, 17, "Comment"},
        // the tax and cess switches and the distributor flag
        {1, true, false, false, layout::Detail, 19, "GST%"},
        {1, false, false, false, layout::Detail, 19, ""},
        {1, false, false, false, layout::Detail, 18, "Net Rate"},
        {1, false, false, false, layout::Detail, 29, "Free"},
        {1, true, true, false, layout::Detail, 17, "PTR"},
        {1, true, true, true, layout::Detail, 17, "PTS"},
        {4, true, true, true, layout::Detail, 15, "PTS"},
        {22, true, true, true, layout::Detail, 17, ""},
        {4, false, false, false, layout::Detail, 24, "Net Rate"},
        {4, true, true, false, layout::Detail, 23, "ASTAmt"},
        {4, true, false, false, layout::Detail, 25, ""},
        {4, true, true, false, layout::Detail, 25, "CESS%"},
        {1, true, true, false, layout::Detail, 26, "VAT Amt"},
        {16, true, true, false, layout::Detail, 5, "Batch"},
        {13, true, true, false, layout::Detail, 0, "SlNo"},
        {1, true, true, false, layout::Footer, 4, "TotGSTAmt"},
        {1, false, true, false, layout::Footer, 4, ""},
        {1, true, true, false, layout::Footer, 16, "TotCESS Amt"},
        {1, true, false, false, layout::Footer, 16, ""},
        {2, true, true, false, layout::Footer, 8, "Remarks"},
        {3, true, true, false, layout::Footer, 12, "VAT"},
        {3, true, true, false, layout::Footer, 13, ""},
        {22, true, true, false, layout::Footer, 13, ""},
        {12, true, true, false, layout::Footer, 2, "Conv. Total"},
        {7, true, true, false, layout::Footer, 3, "GT in Words"},
        {1, true, true, false, layout::Adjust, 1, "Add/ Less"},
        {22, true, true, false, layout::Adjust, 1, ""},
        {4, true, true, false, layout::Grand, 2, ""},
        {22, true, true, false, layout::Grand, 4, "Logged User"},
        {1, true, true, false, layout::Pay, 5, "Authentication/Comment"},
        {22, true, true, false, layout::Pay, 5, ""},
        {22, true, true, false, layout::Pay, 6, "Amount"},
        {2, true, true, false, layout::Pay, 0, ""},
        {99, true, true, false, layout::Header, 13, "Email"},
        {99, true, true, false, layout::Header, 14, ""},
    };
    for (const auto& c : cases) {
        FieldCatalogue f;
        f.sbFillFieldCatalogue(c.slot, settings(c.tax, c.cess, c.distributor));
        EXPECT_EQ(f.band(c.band).at(c.pos), QString::fromLatin1(c.caption))
            << "slot " << c.slot << " band " << c.band << " pos " << c.pos;
    }
    FieldCatalogue f;
    EXPECT_EQ(f.strHFields.size(), 46);
    EXPECT_EQ(f.strDFields.size(), 45);
    EXPECT_EQ(f.strGFields.size(), 24);
    // a later fill overwrites only its own positions: a stock voucher after a sales one
    f.sbFillFieldCatalogue(1, settings(true, true, false));
    f.sbFillFieldCatalogue(18, settings(true, true, false));
    EXPECT_EQ(f.strDFields.at(3), QStringLiteral("Manufacturer"));
    EXPECT_EQ(f.strDFields.at(7), QStringLiteral("Qty"));
    EXPECT_EQ(f.position(layout::Detail, QStringLiteral("qty")), 7);
    EXPECT_EQ(f.position(layout::Detail, QStringLiteral("nothing")), -1);
}

TEST(VoucherFields, CellsTaxAmountsAndWords) {
    using namespace VoucherFields;
    FlexGrid g;
    g.setCols(4);
    g.setRows(2);
    g.setTextMatrix(0, 0, QStringLiteral("Qty"));  // column 0 is never a candidate
    g.setTextMatrix(0, 1, QStringLiteral("  qty "));
    g.setTextMatrix(0, 2, QStringLiteral("Qty"));
    g.setTextMatrix(1, 0, QStringLiteral("0"));
    g.setTextMatrix(1, 1, QStringLiteral(" 10 "));
    g.setTextMatrix(1, 2, QStringLiteral("99"));
    EXPECT_EQ(GiveGridCell(g, QStringLiteral("QTY"), 1), QStringLiteral(" 10 "));
    EXPECT_EQ(GiveGridCell(g, QStringLiteral("Rate"), 1), QString());
    EXPECT_THROW(GiveGridCell(g, QStringLiteral("Qty"), 2), ValueError);

    const struct {
        const char *cell, *amount;
    } taxes[] = {{"(12.5%) 25.00", " 25.00"}, {"", "0.00"}, {"7.5", "7.5"}, {"(5%)1(2)", "1(2)"}};
    for (const auto& t : taxes) EXPECT_EQ(taxAmountPart(QString::fromLatin1(t.cell)), QString::fromLatin1(t.amount));

    const struct {
        const char *code, *word;
    } words[] = {{"si", "Sales"}, {"PR", "Purchase Return"}, {"Se", "Sales Estimation"}, {"JV", "JV"}};
    for (const auto& w : words) EXPECT_EQ(voucherWord(QString::fromLatin1(w.code)), QString::fromLatin1(w.word));
    EXPECT_EQ(printDate(QDate(2026, 3, 5)), QStringLiteral("05/Mar/2026"));
    EXPECT_EQ(printTime(QTime(15, 4, 9)), QStringLiteral("03:04:09 PM"));
    EXPECT_EQ(printTime(QTime(0, 30, 0)), QStringLiteral("12:30:00 AM"));
}

}  // namespace

namespace {

// A tax the company has not named is offered, and printed, by its place.
TEST(FieldCatalogue, EveryTaxFieldNamesItsTax) {
    Restore<QString> keep1(gTaxLabel1), keep2(gTaxLabel2), keep3(gTaxInfo.Tax3Label);
    Restore<bool> keepTaxes(gTaxApplicable);
    gTaxLabel1 = QStringLiteral("GST");
    gTaxLabel2.clear();
    gTaxInfo.Tax3Label = QStringLiteral(" ");
    gTaxApplicable = true;
    const CatalogueSettings s = CatalogueSettings::fromProgramState();
    EXPECT_EQ(QStringList({s.tax1, s.tax2, s.tax3}), QStringList({"GST", "Tax2", "Tax3"}));
    for (int slot : {1, 4}) {
        FieldCatalogue f;
        f.sbFillFieldCatalogue(slot, s);
        for (const QString& field : f.strDFields + f.strFFields)
            EXPECT_FALSE(field == QLatin1String("%") || field == QLatin1String("Amt") || field == QLatin1String("TotAmt"))
                << "slot " << slot;
        for (const char* named : {"GST%", "Tax2%", "Tax3%", "GSTAmt", "Tax2Amt", "Tax3Amt"})
            EXPECT_GE(f.position(layout::Detail, QString::fromLatin1(named)), 0) << slot << " " << named;
        EXPECT_GE(f.position(layout::Footer, QStringLiteral("TotTax2Amt")), 0) << slot;
    }
}

}  // namespace
