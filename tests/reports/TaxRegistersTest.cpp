#include "TaxFixture.h"

#include "core/db/Connection.h"
#include "reports/ReportSettings.h"
#include "reports/TaxRegisters.h"
#include "ReportFixtures.h"

#include <gtest/gtest.h>

#include <functional>

// The tax and discount reports over the fixture's book (TaxFixture.cpp), May
// 2009 unless a case says otherwise, row texts compared whole.
class TaxRegistersTest : public TaxFixture {
protected:
    static std::optional<qint16> none() { return std::nullopt; }
};

// The VAT register counts every line, two identical lines of a purchase
// invoice included; a return stands on the side opposite its own kind, added
// (collected on sales invoices, counter sales and purchase returns, paid on
// purchase invoices and sales returns), the payable the same as when each
// side nets its returns; a purchase line holds
// its own VAT on free goods, so the invoice's figure is no part of it; the
// party is the document's own (the supplier of a purchase, the customer of a
// sales return) and the bill amount what the document booked to it; the
// book's vouchers post each VAT inside the sales and purchase accounts (no
// VAT ledger lines), so each side's VAT shows so booked.
TEST_F(TaxRegistersTest, VatRegisterSummaryAndDetail) {
    TaxReportCriteria c = may();
    const RegisterReport summary = TaxRegisters::vatRegister(conn(), c);
    EXPECT_EQ(summary.layout.reportId, 142);
    EXPECT_EQ(summary.layout.title, "Value Added Tax Report  between 01/May/2009");
    EXPECT_EQ(summary.layout.subtitle, "To 31/May/2009");
    EXPECT_EQ(texts(summary),
              (QStringList{"VAT Collected|||", "Total|570.00|41.50|611.50", "VAT booked in Sales and Purchase Return Accounts||41.50|",
                           "VAT Paid|||", "Total|600.00|40.15|640.15", "VAT booked in Purchase and Sales Return Accounts||40.15|",
                           "VAT Payable||1.35|"}));

    c.summary = false;
    const RegisterReport detail = TaxRegisters::vatRegister(conn(), c);
    EXPECT_EQ(detail.layout.reportId, 143);
    EXPECT_EQ(texts(detail), (QStringList{
                                 "VAT Collected|||||||",
                                 "Sales|||||||",
                                 "05/May/2009|Ravi Medicals|SI-1|380.00|31.50||411.50|388.50",
                                 "06/May/2009|Cash|CS-1|100.00|5.00||105.00|135.00",
                                 "09/May/2009|Medi Dist|PR-1|40.00|5.00||45.00|45.10",
                                 "10/May/2009|Ravi Medicals|SI-2|50.00|0.00||50.00|80.00",
                                 "||Total|570.00|41.50||611.50|648.60",
                                 "||VAT booked in Sales and Purchase Return Accounts||41.50|||",
                                 "",
                                 "VAT Paid|||||||",
                                 "Sales|||||||",
                                 "07/May/2009|Medi Dist|PI-1|590.00|39.75||629.75|630.25",
                                 "08/May/2009|Ravi Medicals|SR-1|10.00|0.40||10.40|9.40",
                                 "||Total|600.00|40.15||640.15|639.65",
                                 "||VAT booked in Purchase and Sales Return Accounts||40.15|||",
                                 "",
                                 "|||VAT Payable||1.35||",
                             }));

    // One side: no payable row; the basis narrows the products and names itself.
    c.summary = true;
    c.paid = false;
    c.filters.basis = TaxBasis::Mrp;
    const RegisterReport mrp = TaxRegisters::vatRegister(conn(), c);
    EXPECT_EQ(mrp.layout.title, "Value Added Tax Report (On MRP) between 01/May/2009");
    EXPECT_EQ(texts(mrp), (QStringList{"VAT Collected|||", "Total|250.00|9.00|259.00",
                                       "VAT booked in Sales and Purchase Return Accounts||9.00|"}));
    // A side without documents prints nothing.
    c.filters.from = c.filters.to = QDate(2009, 4, 30);
    EXPECT_TRUE(TaxRegisters::vatRegister(conn(), c).rows.isEmpty());
}

// The detail closes a side with its total line and an empty row where its
// documents come to more than nothing, a zero-rated document's alone too (its
// VAT 0, the payable 0); a sales return alone is paid VAT, so the payable is
// its VAT taken off. The summary prints a side's total by its VAT.
TEST_F(TaxRegistersTest, DetailClosesASideByItsTotal) {
    struct Case {
        const char* what;
        QDate day;
        bool paid;
        QStringList detail, summary;
    };
    const Case cases[] = {
        {"a zero-rated invoice alone",
         QDate(2009, 5, 10),
         true,
         {"VAT Collected|||||||", "Sales|||||||", "10/May/2009|Ravi Medicals|SI-2|50.00|0.00||50.00|80.00",
          "||Total|50.00|0.00||50.00|80.00", "", "|||VAT Payable||0.00||"},
         {"VAT Collected|||", "VAT Payable||0.00|"}},
        {"a zero-rated invoice, the collected side alone",
         QDate(2009, 5, 10),
         false,
         {"VAT Collected|||||||", "Sales|||||||", "10/May/2009|Ravi Medicals|SI-2|50.00|0.00||50.00|80.00",
          "||Total|50.00|0.00||50.00|80.00", ""},
         {"VAT Collected|||"}},
        {"a sales return alone",
         QDate(2009, 5, 8),
         true,
         {"VAT Paid|||||||", "Sales|||||||", "08/May/2009|Ravi Medicals|SR-1|10.00|0.40||10.40|9.40",
          "||Total|10.00|0.40||10.40|9.40", "||VAT booked in Purchase and Sales Return Accounts||0.40|||", "",
          "|||VAT Payable||-0.40||"},
         {"VAT Paid|||", "Total|10.00|0.40|10.40", "VAT booked in Purchase and Sales Return Accounts||0.40|", "VAT Payable||-0.40|"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TaxReportCriteria c = may();
        c.filters.from = c.filters.to = k.day;
        c.paid = k.paid;
        c.summary = false;
        EXPECT_EQ(texts(TaxRegisters::vatRegister(conn(), c)), k.detail);
        c.summary = true;
        EXPECT_EQ(texts(TaxRegisters::vatRegister(conn(), c)), k.summary);
    }
}

// For every basis and switch, each side's summary totals are its detail's
// total row, and the two payable rows agree; also for the cess register.
TEST_F(TaxRegistersTest, SummaryTotalsAreTheDetailsTotals) {
    const auto totalsOf = [](const RegisterReport& r, bool detail) {
        QStringList out;
        for (const BookRow& row : r.rows) {
            QStringList cells = row.text.split(QLatin1Char('|'));
            if (detail && row.text.startsWith(QLatin1String("||Total|"))) {
                cells = cells.mid(2);
                cells.removeAll(QString());
                cells.removeLast();  // the bill amounts
                out << cells.join(QLatin1Char('|'));
            } else if (!detail && row.text.startsWith(QLatin1String("Total|"))) {
                cells.removeAll(QString());
                out << cells.join(QLatin1Char('|'));
            } else if (row.text.contains(QLatin1String("Payable"))) {
                cells.removeAll(QString());
                out << cells.join(QLatin1Char('|')).toUpper();
            }
        }
        return out;
    };
    struct Case {
        bool cess;
        std::optional<qint16> basis;
        bool discAfter, vatForFree;
    };
    const Case cases[] = {
        {false, std::nullopt, false, false}, {false, TaxBasis::Mrp, true, true},  {false, TaxBasis::Ptr, false, true},
        {true, TaxBasis::Vat, false, false}, {true, TaxBasis::Tax1, true, false}, {true, std::nullopt, false, false},
        {true, TaxBasis::Amount, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("cess %1 basis %2 after %3 free %4")
                         .arg(k.cess)
                         .arg(k.basis ? *k.basis : -9)
                         .arg(k.discAfter)
                         .arg(k.vatForFree)
                         .toStdString());
        TaxReportCriteria c = may(k.cess ? TaxMode::CessReport : TaxMode::VatReport);
        c.filters.basis = k.basis;
        c.filters.basisColumn = k.cess ? ReportFilters::BasisColumn::CessOn : ReportFilters::BasisColumn::VatOn;
        c.discAfter = k.discAfter;
        c.vatForFree = k.vatForFree;
        const auto run = [&](bool summary) {
            c.summary = summary;
            return k.cess ? TaxRegisters::cessRegister(conn(), c) : TaxRegisters::vatRegister(conn(), c);
        };
        QStringList s = totalsOf(run(true), false), d = totalsOf(run(false), true);
        // Where the summary prints a side's total, the detail prints the same;
        // the cess detail's sections go by the way the cess went (returns on
        // the other side), so there the payable rows alone agree.
        if (k.cess) {
            const auto notPayable = [](const QString& t) { return !t.contains(QLatin1String("PAYABLE")); };
            s.removeIf(notPayable);
            d.removeIf(notPayable);
        }
        for (const QString& t : s) EXPECT_TRUE(d.contains(t)) << t.toStdString() << " not in " << d.join(" / ").toStdString();
        EXPECT_FALSE(s.isEmpty());
    }
}

// The CESS register by basis: what each basis reads and counts, a counted
// line's cess to two decimals, a return on the side opposite its kind as in
// the VAT register, a side's title and its one total row (none where its cess
// comes to nothing).
TEST_F(TaxRegistersTest, CessRegisterByBasis) {
    TaxReportCriteria c = may(TaxMode::CessReport);
    c.filters.basisColumn = ReportFilters::BasisColumn::CessOn;
    struct Case {
        std::optional<qint16> basis;
        QStringList summary;
    };
    const Case cases[] = {
        {TaxBasis::Vat,
         {"CESS Collected||||", "CESS Paid||||", "Total|410.00|16.40|0.80|427.20", "Cess Payable|||-0.80|"}},
        {TaxBasis::Tax1,
         {"CESS Collected||||", "Total|40.00|0.50|0.10|40.60", "CESS Paid||||", "Total|190.00|3.00|0.33|193.33",
          "Cess Payable|||-0.23|"}},
        {std::nullopt,
         {"CESS Collected||||", "Total|570.00|1.50|0.33|571.83", "CESS Paid||||", "Total|600.00|10.00|1.13|611.13",
          "Cess Payable|||-0.80|"}},
        // No line of a cess-on-amount product bears a tax: nothing but the payable row.
        {TaxBasis::Amount, {"Cess Payable|||0.00|"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.basis ? *k.basis : -9);
        c.filters.basis = k.basis;
        const RegisterReport r = TaxRegisters::cessRegister(conn(), c);
        EXPECT_EQ(r.layout.reportId, 407);
        EXPECT_EQ(texts(r), k.summary);
    }
    c.filters.basis = TaxBasis::Vat;
    c.summary = false;
    const RegisterReport detail = TaxRegisters::cessRegister(conn(), c);
    EXPECT_EQ(detail.layout.reportId, 143);
    EXPECT_EQ(detail.layout.captions, "Date|Party|VNo|TAXable Amt|On VAT|CESS|Total|Bill Amt");
    // The detail's sections go by the way the cess went: a sales return is
    // paid cess, listed as it stands beside the purchases; each section with
    // its total line, the payable as the summary's.
    EXPECT_EQ(texts(detail), (QStringList{
                                 "CESS Collected||||||||",
                                 "Sales||||||||",
                                 "05/May/2009|Ravi Medicals|SI-1|100.00|4.00|0.00|104.00|388.50",
                                 "||Total|100.00|4.00|0.00|104.00|388.50",
                                 "",
                                 "CESS Paid||||||||",
                                 "Purchase||||||||",
                                 "07/May/2009|Medi Dist|PI-1|400.00|16.00|0.80|416.80|630.25",
                                 "08/May/2009|Ravi Medicals|SR-1|10.00|0.40|0.00|10.40|9.40",
                                 "||Total|410.00|16.40|0.80|427.20|639.65",
                                 "",
                                 "||||CESS Payable|-0.80||",
                             }));
    // Under Tax1 the purchase return is collected cess, in date order with the sales.
    c.filters.basis = TaxBasis::Tax1;
    const QStringList tax1 = texts(TaxRegisters::cessRegister(conn(), c));
    ASSERT_GE(tax1.size(), 4);
    EXPECT_EQ(tax1.mid(0, 2), (QStringList{"CESS Collected||||||||", "Sales||||||||"}));
    EXPECT_TRUE(tax1[2].startsWith("09/May/2009|Medi Dist|PR-1|40.00|0.50|0.10|40.60|")) << tax1[2].toStdString();
    EXPECT_EQ(tax1.last(), "||||CESS Payable|-0.23||");
}

// "On ALL" with lines stored as the program saves them: the line's whole tax
// (taxamt) holds its VAT, the VAT on free units and the cess, so its taxes
// column shows it without the cess and each document's Total is its bill.
// (The May book's lines keep the cess apart from a whole tax of taxes 1 to 3:
// CessRegisterByBasis shows them as stored.)
TEST_F(TaxRegistersTest, CessRegisterOnAllCountsTheCessOnceWhereTheWholeTaxHoldsIt) {
    Connection& k = conn();
    k.BeginTrans();
    // SI 5: P2 1 x 100, VAT 12.50, cess 0.1875, whole tax 12.6875 kept as 12.69.
    // PI 2: P1 10 x 20, VAT 25.00 and 2.50 on the free units, cess 0.30, whole tax 27.80.
    k.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, "
                             "Amt, Cancelled, dcode) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 1), (?, ?, ?, ?, ?, ?, ?, 0, 1)"),
              {9, QStringLiteral("SI"), 5, QDate(2009, 8, 3), QStringLiteral("C1"), QStringLiteral("SA"),
               QStringLiteral("112.69"), 10, QStringLiteral("PI"), 2, QDate(2009, 8, 4), QStringLiteral("PA"),
               QStringLiteral("S1"), QStringLiteral("227.80")});
    k.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, BatchCode, Rate, tax, tax2, ast, "
                             "vat, vatamt, taxamt, CESSAMT) VALUES (?, 1, 'P2', 1, 'B1', 100, 0, 0, 0, 12.5, ?, ?, ?), "
                             "(?, 1, 'P1', 10, 'B1', 20, 0, 0, 0, 12.5, ?, ?, ?)"),
              {9, QStringLiteral("12.50"), QStringLiteral("12.69"), QStringLiteral("0.1875"), 10,
               QStringLiteral("25.00"), QStringLiteral("27.80"), QStringLiteral("0.30")});
    TaxReportCriteria c = may(TaxMode::CessReport);
    c.filters.basisColumn = ReportFilters::BasisColumn::CessOn;
    c.filters.from = QDate(2009, 8, 1);
    c.filters.to = QDate(2009, 8, 31);
    EXPECT_EQ(texts(TaxRegisters::cessRegister(k, c)),
              (QStringList{"CESS Collected||||", "Total|100.00|12.50|0.19|112.69", "CESS Paid||||",
                           "Total|200.00|27.50|0.30|227.80", "Cess Payable|||-0.11|"}));
    c.summary = false;
    EXPECT_EQ(texts(TaxRegisters::cessRegister(k, c)),
              (QStringList{"CESS Collected||||||||", "Sales||||||||",
                           "03/Aug/2009|Ravi Medicals|SI-5|100.00|12.50|0.19|112.69|112.69",
                           "||Total|100.00|12.50|0.19|112.69|112.69", "", "CESS Paid||||||||", "Purchase||||||||",
                           "04/Aug/2009|Medi Dist|PI-2|200.00|27.50|0.30|227.80|227.80",
                           "||Total|200.00|27.50|0.30|227.80|227.80", "", "||||CESS Payable|-0.11||"}));
    k.RollbackTrans();
}

// The cess summary's taxable value with the discount given before the tax
// (BLNDISCAFTER off) is quantity x rate less the discount on every basis,
// "On ALL" and "On VAT" too, whatever BLNVATFORFREE says: the line's taxes were levied on
// the discounted value all the same. After the tax it is quantity x rate. SI 6: 10 x 5.25 less 5.05, tax 1 2.37, VAT 1.90, cess 0.07.
TEST_F(TaxRegistersTest, CessTaxableValueTakesTheDiscountOffOnEveryBasis) {
    Connection& k = conn();
    k.BeginTrans();
    k.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, "
                             "Amt, Cancelled, dcode) VALUES (11, 'SI', 6, ?, 'C1', 'SA', ?, 0, 1)"),
              {QDate(2009, 9, 3), QStringLiteral("51.79")});
    k.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, BatchCode, Rate, Discamt, tax, "
                             "tax2, ast, vat, vatamt, taxamt, CESSAMT) VALUES (11, 1, 'P2', 10, 'B1', 5.25, 5.05, "
                             "2.37, 0, 0, 4, 1.90, 4.27, 0.07)"));
    TaxReportCriteria c = may(TaxMode::CessReport);
    c.filters.basisColumn = ReportFilters::BasisColumn::CessOn;
    c.filters.from = c.filters.to = QDate(2009, 9, 3);
    c.paid = false;
    // The line's product is of the basis: P2's cess is levied on tax 1, P1's on VAT.
    const struct {
        std::optional<qint16> basis;
        const char* product;
        bool discAfter, vatForFree;
        const char* total;
    } cases[] = {
        {TaxBasis::Tax1, "P2", false, false, "Total|47.45|2.37|0.07|49.89"},
        {std::nullopt, "P2", false, false, "Total|47.45|4.27|0.07|51.79"},
        {std::nullopt, "P2", false, true, "Total|47.45|4.27|0.07|51.79"},
        {std::nullopt, "P2", true, false, "Total|52.50|4.27|0.07|56.84"},
        {TaxBasis::Vat, "P1", false, true, "Total|47.45|1.90|0.07|49.42"},
    };
    for (const auto& kase : cases) {
        SCOPED_TRACE(testing::Message() << (kase.basis ? *kase.basis : -9) << " after " << kase.discAfter << " free "
                                        << kase.vatForFree);
        k.execute(QStringLiteral("UPDATE TransactionDetail SET PCode = ? WHERE Code = 11"),
                  {QString::fromLatin1(kase.product)});
        c.filters.basis = kase.basis;
        c.discAfter = kase.discAfter;
        c.vatForFree = kase.vatForFree;
        EXPECT_EQ(texts(TaxRegisters::cessRegister(k, c)), (QStringList{"CESS Collected||||", kase.total}));
    }
    k.RollbackTrans();
}

// The VAT and cess reports by transaction type: the side's documents, then
// its returns, each section with its total when above zero.
TEST_F(TaxRegistersTest, ReportsByTransactionType) {
    struct Case {
        const char* what;
        TradeSide side;
        ByTypeLayout layout;
        bool summary;
        const char* title;
        QStringList rows;
    };
    const Case cases[] = {
        {"sales VAT, summary",
         TradeSide::Sales,
         ByTypeLayout::Vat,
         true,
         "VAT Report of Sales between 01/May/2009  To  31/May/2009",
         {"Sales||||", "SI-1|380.00|31.50||411.50", "CS-1|100.00|5.00||105.00", "SI-2|50.00|0.00||50.00",
          "Total|530.00|36.50||566.50", "", "Sales Return||||", "SR-1|10.00|0.40||10.40",
          "Total|10.00|0.40||10.40", ""}},
        {"purchase VAT, detail",
         TradeSide::Purchase,
         ByTypeLayout::Vat,
         false,
         "VAT Report of Purchase between 01/May/2009  To  31/May/2009",
         {"Purchase|||||||", "07/May/2009|Medi Dist|PI-1|590.00|39.75||629.75|630.25",
          "||Total|590.00|39.75||629.75|630.25", "", "Purchase Retun|||||||",
          "09/May/2009|Medi Dist|PR-1|40.00|5.00||45.00|45.10", "||Total|40.00|5.00||45.00|45.10", ""}},
        // A document's cess to two decimals (0.40 + 0.40 + 0.333).
        {"purchase cess, summary",
         TradeSide::Purchase,
         ByTypeLayout::Cess,
         true,
         "Cess Report of Purchase between 01/May/2009  To  31/May/2009",
         {"Purchase||||", "PI-1|590.00|39.75|1.13|630.88", "Total|590.00|39.75|1.13|630.88", "",
          "Purchase Return||||", "PR-1|40.00|5.00|0.10|45.10", "Total|40.00|5.00|0.10|45.10", ""}},
        // The CESS window's report shows the VAT as stored, titled by its side.
        {"the CESS window's purchase VAT",
         TradeSide::Purchase,
         ByTypeLayout::CessWindowVat,
         true,
         "Value Added Tax Report of Purchase between 01/May/2009  To  31/May/2009",
         {"Purchase|||", "PI-1|590.00|39.75|629.75", "Total|590.00|39.75|629.75", "", "Purchase Return|||",
          "PR-1|40.00|5.00|45.00", "Total|40.00|5.00|45.00", ""}},
        {"the CESS window's sales VAT, detail",
         TradeSide::Sales,
         ByTypeLayout::CessWindowVat,
         false,
         "Value Added Tax Report of Sales between 01/May/2009  To  31/May/2009",
         {"Sales||||||", "05/May/2009|Ravi Medicals|SI-1|380.00|31.50|411.50|388.50",
          "06/May/2009|Cash|CS-1|100.00|5.00|105.00|135.00",
          "10/May/2009|Ravi Medicals|SI-2|50.00|0.00|50.00|80.00", "||Total|530.00|36.50|566.50|603.50", "",
          "Sales Return||||||", "08/May/2009|Ravi Medicals|SR-1|10.00|0.40|10.40|9.40",
          "||Total|10.00|0.40|10.40|9.40", ""}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TaxReportCriteria c = may(TaxMode::PurchaseVat);
        c.summary = k.summary;
        const RegisterReport r = TaxRegisters::byType(conn(), c, k.side, k.layout);
        EXPECT_EQ(r.layout.reportId, k.summary ? 209 : 143);
        EXPECT_EQ(r.layout.title, k.title);
        EXPECT_EQ(texts(r), k.rows);
    }
    // An empty period keeps the section titles alone.
    TaxReportCriteria c = may(TaxMode::SalesVat);
    c.filters.from = c.filters.to = QDate(2009, 4, 30);
    EXPECT_EQ(texts(TaxRegisters::byType(conn(), c, TradeSide::Sales, ByTypeLayout::Vat)),
              (QStringList{"Sales||||", "Sales Return||||"}));
    // With the discount after tax and VAT on free goods, amounts and VAT as stored.
    c = may(TaxMode::PurchaseVat);
    c.discAfter = c.vatForFree = true;
    EXPECT_EQ(texts(TaxRegisters::byType(conn(), c, TradeSide::Purchase, ByTypeLayout::Vat)).value(1),
              "PI-1|600.00|39.75||639.75");
}

// Sales tax: a bill's tax is every tax amount of its lines bearing a first
// tax, two identical lines counting twice; the detail groups a bill's lines
// by their taxes and rate, on either side with the bill's date as the server
// gives it.
TEST_F(TaxRegistersTest, SalesTaxSummaryAndDetail) {
    struct Case {
        qint16 mode;
        bool summary;
        QDate from, to;
        QStringList rows;
    };
    const QDate may1(2009, 5, 1), may31(2009, 5, 31);
    const Case cases[] = {
        {TaxMode::SalesTaxSales, true, may1, may31,
         {"1|SI 1|05/May/2009|100.00|1.00|101.00", "||Total|100.00|1.00|101.00"}},
        {TaxMode::SalesTaxPurchase, true, may1, may31,
         {"1|PI 1|07/May/2009|590.00|10.00|600.00", "||Total|590.00|10.00|600.00"}},
        {TaxMode::SalesTaxPurchase, false, may1, may31,
         {"1|PI 1|2009-05-07|400.00|4.00|2.00|1.00|7.00|407.00", "2|PI 1|2009-05-07|190.00|3.00|0.00|0.00|3.00|193.00",
          "Total|||590.00|7.00|2.00|1.00|10.00|600.00"}},
        {TaxMode::SalesTaxSales, false, may1, may31,
         {"1|SI 1|2009-05-05|100.00|1.00|0.00|0.00|1.00|101.00", "Total|||100.00|1.00|0.00|0.00|1.00|101.00"}},
        // Bills without tax: the total row alone; no bills: no row.
        {TaxMode::SalesTaxSales, true, QDate(2009, 5, 6), QDate(2009, 5, 6), {"||Total|0.00|0.00|0.00"}},
        {TaxMode::SalesTaxSales, false, QDate(2009, 5, 6), QDate(2009, 5, 6),
         {"Total|||0.00|0.00|0.00|0.00|0.00|0.00"}},
        {TaxMode::SalesTaxSales, true, QDate(2009, 4, 1), QDate(2009, 4, 30), {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1 %2 %3").arg(k.mode).arg(k.summary).arg(k.from.toString()).toStdString());
        TaxReportCriteria c = may(k.mode);
        c.summary = k.summary;
        c.filters.from = k.from;
        c.filters.to = k.to;
        const RegisterReport r = TaxRegisters::salesTax(conn(), c);
        EXPECT_EQ(r.layout.reportId, k.summary ? 54 : 55);
        EXPECT_EQ(texts(r), k.rows);
    }
    TaxReportCriteria c = may(TaxMode::SalesTaxPurchase);
    c.summary = false;
    const RegisterReport r = TaxRegisters::salesTax(conn(), c);
    EXPECT_EQ(r.layout.title, "Sales Tax (Purchase) Detail Report between 01/May/2009  To  31/May/2009");
    EXPECT_EQ(r.layout.captions, "Sl.No|VNo|Date|Taxable Amt|GST|Surcharge|AST|Total Tax Amt|Total Amount");
}

// The consolidated statement of a month: turnover and VAT of each side, a
// return on the side opposite its kind and added (purchases with the sales
// return's 10 + 0.40; sales with the purchase return's 40.50 + 5, its VAT
// collected at 12.5 %), the payable as when each side nets its returns,
// the VAT collected by rate (a rate whose lines hold no figures counts 0);
// the book's vouchers post each VAT inside the sales and purchase accounts
// (no VAT ledger lines), so each side's VAT shows so booked.
TEST_F(TaxRegistersTest, ConsolidatedMonthlyStatement) {
    TaxReportCriteria c = may();
    const RegisterReport r = TaxRegisters::vatConsolidated(conn(), c);
    EXPECT_EQ(r.layout.reportId, 157);
    EXPECT_EQ(r.layout.title, "Value Added Tax Report Consolidated on May 2009");
    EXPECT_EQ(texts(r), (QStringList{"Purchase during May|617.00|", "Sales during May|591.50|",
                                     "    VAT Collected @ 4%||4.00", "    VAT Collected @ 5%||10.00",
                                     "    VAT Collected @ 6%||0.00", "    VAT Collected @ 12.5%||27.50",
                                     "Total VAT Collected||41.50", "VAT booked in Sales and Purchase Return Accounts||41.50",
                                     "Setoff on Purchases||40.15", "VAT booked in Purchase and Sales Return Accounts||40.15",
                                     "VAT Payable on May||1.35"}));
    EXPECT_EQ(r.rows.last().aligns, "7$7$7");
    // One rate: its own line carries the total.
    c.filters.from = QDate(2009, 6, 1);
    c.filters.to = QDate(2009, 6, 30);
    EXPECT_EQ(texts(TaxRegisters::vatConsolidated(conn(), c)),
              (QStringList{"Purchase during June|0.00|", "Sales during June|100.00|", "VAT Collected @ 14.5%||14.50",
                           "VAT booked in Sales and Purchase Return Accounts||14.50", "Setoff on Purchases||0.00",
                           "VAT Payable on June||14.50"}));
    // On MRP the tax amount is the line's taxamt.
    c = may();
    c.vatOnMrp = true;
    EXPECT_EQ(texts(TaxRegisters::vatConsolidated(conn(), c)).first(), "Purchase during May|620.00|");
}

TEST_F(TaxRegistersTest, DiscountGivenAndReceived) {
    const RegisterReport given = TaxRegisters::discountGiven(conn(), may(TaxMode::DiscountGiven));
    EXPECT_EQ(given.layout.reportId, 301);
    EXPECT_EQ(given.layout.title, "Discount Given between 01/May/2009 and 31/May/2009");
    EXPECT_EQ(texts(given), (QStringList{"Discount Given", "SI 1|Ravi Medicals|20.00|5.00|25.00", "|Total|20.00|5.00|25.00",
                                         "", "Discount in Sales Return", "SR 1|Ravi Medicals|1.00|0|1.00",
                                         "|Total|1.00|0|1.00", "|Total Discount Given|||24.00"}));
    EXPECT_TRUE(given.rows.first().merge);
    // The heads: the name at the default alignment over the discounts given,
    // centred over those received; the address at the default alignment and size.
    EXPECT_EQ(given.layout.head.nameAlign, 0);
    EXPECT_EQ(given.layout.head.addressAlign, 0);
    EXPECT_EQ(given.layout.head.addressSize, 0);
    EXPECT_TRUE(given.layout.head.addressBold);
    const RegisterReport received = TaxRegisters::discountReceived(conn(), may(TaxMode::DiscountReceived));
    EXPECT_EQ(received.layout.head.nameAlign, 4);
    EXPECT_EQ(received.layout.head.addressAlign, 0);
    EXPECT_EQ(received.layout.reportId, 302);
    EXPECT_EQ(texts(received), (QStringList{"Discount Received", "PI 1|Medi Dist|4.00||4.00", "|Total|4.00||4.00",
                                            "|Total Discount Received|||4.00"}));
}

// The bill-wise allocation: one column pair per distinct VAT slab rate (two
// slabs of 5% make one pair), a document's cash discount spread once over its
// products by value, the slab period that starts latest.
// The bill-wise allocation: each document's bill amount what it booked to its
// party, as the reports by type show it (SI 1: 383.50 less its bill discount
// of 5 plus its freight of 10; PI 1: 624.25 plus its add/less line of 6).
TEST_F(TaxRegistersTest, BillwiseVatAllocation) {
    EXPECT_EQ(TaxRegisters::vatRates(conn()), (QList<Money>{Money(4), Money(5), Money::fromText("12.5"),
                                                             Money::fromText("14.5")}));
    TaxReportCriteria c = may();
    c.outputRegister = true;
    std::optional<TaxRegisters::SlabRegister> r = TaxRegisters::slabRegister(conn(), c);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->report.layout.reportId, 276);
    EXPECT_EQ(r->report.layout.title, "VAT Sales Register for the period 01/May/2009 to 31/May/2009");
    EXPECT_EQ(r->report.layout.captions,
              "VNo|Date|Party|DL No:1|DL No:2|TIN NO:|Bill Amt|Total MRP |VAT For Free|VAT 4% on|VAT Amount|"
              "VAT 5% on|VAT Amount|VAT 12.5% on|VAT Amount|VAT 14.5% on|VAT Amount");
    EXPECT_EQ(texts(r->report), (QStringList{
                                    "Sales Invoice",
                                    "1|05/May/2009|Ravi Medicals|DL-1|DL-2|TIN-1|388.50|242.00|0.00|90.00|4.00|90.00|"
                                    "5.00|162.00|22.50|0.00|0.00",
                                    "2|10/May/2009|Ravi Medicals|DL-1|DL-2|TIN-1|80.00|0.00|0.00|0.00|0.00|0.00|0.00|"
                                    "0.00|0.00|0.00|0.00",
                                    "|||||Sub Total|468.50|242.00|0.00|90.00|4.00|90.00|5.00|162.00|22.50|0.00|0.00",
                                    "Purchase Return",
                                    "1|09/May/2009|Medi Dist|DL-9||TIN-9|45.10|0.00|0.00|0.00|0.00|0.00|0.00|40.00|"
                                    "5.00|0.00|0.00",
                                    "|||||Sub Total|45.10|0.00|0.00|0.00|0.00|0.00|0.00|40.00|5.00|0.00|0.00",
                                    "Counter Sales",
                                    "1|06/May/2009|Cash||||135.00|0.00|0.00|0.00|0.00|100.00|5.00|0.00|0.00|0.00|0.00",
                                    "|||||Sub Total|135.00|0.00|0.00|0.00|0.00|100.00|5.00|0.00|0.00|0.00|0.00",
                                    "|||||Total|648.60|242.00|0.00|90.00|4.00|190.00|10.00|202.00|27.50|0.00|0.00",
                                }));
    EXPECT_TRUE(r->report.rows.first().merge);
    ASSERT_EQ(r->columns.size(), 17);
    EXPECT_EQ(r->columns.last(),
              (StoredColumn{"VAT Amount 3", 17, 8, 8, "Y", "R", 0, 0, 17}));
    EXPECT_EQ(r->columns[1], (StoredColumn{"Date", 2, 10, 8, "Y", "L", 0, 0, 2}));

    struct Case {
        const char* what;
        bool output;
        std::optional<qint16> basis;
        ReportFilters::BasisColumn column;
        QDate from, to;
        QString row;  // the first document row
    };
    const Case cases[] = {
        // The discount shares are rounded running shares: 2.7119 and 1.2881 of 4 over 400 and 190.
        {"input register", false, std::nullopt, ReportFilters::BasisColumn::VatOn, QDate(2009, 5, 1), QDate(2009, 5, 31),
         "1|07/May/2009|Medi Dist|DL-9||TIN-9|630.25|75.00|1.50|397.29|16.00|0.00|0.00|188.71|23.75|0.00|0.00"},
        // A basis keeps its products; the others take their share of the cash discount.
        {"on MRP", true, TaxBasis::Mrp, ReportFilters::BasisColumn::VatOn, QDate(2009, 5, 1), QDate(2009, 5, 31),
         "1|05/May/2009|Ravi Medicals|DL-1|DL-2|TIN-1|388.50|12.00|0.00|90.00|4.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"cess on tax 1", true, TaxBasis::Tax1, ReportFilters::BasisColumn::CessOn, QDate(2009, 5, 1),
         QDate(2009, 5, 31),
         "1|05/May/2009|Ravi Medicals|DL-1|DL-2|TIN-1|388.50|120.00|0.00|0.00|0.00|0.00|0.00|162.00|22.50|0.00|0.00"},
        // In June the slab's later period gives 14.5%, and only that.
        {"June", true, std::nullopt, ReportFilters::BasisColumn::VatOn, QDate(2009, 6, 1), QDate(2009, 6, 30),
         "4|02/Jun/2009|Ravi Medicals|DL-1|DL-2|TIN-1|114.50|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|100.00|14.50"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c = may();
        c.outputRegister = k.output;
        c.filters.basis = k.basis;
        c.filters.basisColumn = k.column;
        c.filters.from = k.from;
        c.filters.to = k.to;
        r = TaxRegisters::slabRegister(conn(), c);
        ASSERT_TRUE(r);
        ASSERT_GE(r->report.rows.size(), 2);
        EXPECT_EQ(r->report.rows[1].text, k.row);
    }
    // After tax, neither discount comes off.
    c = may();
    c.outputRegister = true;
    c.discAfter = true;
    r = TaxRegisters::slabRegister(conn(), c);
    EXPECT_EQ(r->report.rows[1].text.section(QLatin1Char('|'), 13, 13), "200.00");
    // No period: the sub-total and the total, with zeros.
    c.filters.from = c.filters.to = QDate(2009, 4, 30);
    r = TaxRegisters::slabRegister(conn(), c);
    EXPECT_EQ(texts(r->report), (QStringList{"|||||Sub Total|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                                             "|||||Total|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"}));
}

// The stored columns of report 276 are replaced whole, or, when a row cannot
// be written, left as they were.
TEST_F(TaxRegistersTest, ReportColumnsAreReplacedWholeOrNotAtAll) {
    KeepReportRows keep(conn(), TaxRegisters::kSlabReportId);
    const QVector<StoredColumn> before = ReportSettings::StoredColumns(conn(), 276);
    ASSERT_EQ(before.size(), 9);
    QVector<StoredColumn> next = before;
    next.append({"VAT Percentage 0", 10, 8, 8, "Y", "R", 0, 0, 10});
    next.append({QString(60, QLatin1Char('x')), 11, 8, 8, "Y", "R", 0, 0, 11});  // longer than a name may be
    EXPECT_FALSE(ReportSettings::ReplaceColumnRows(conn(), 276, next).ok());
    EXPECT_EQ(ReportSettings::StoredColumns(conn(), 276), before);
    next.removeLast();
    EXPECT_TRUE(ReportSettings::ReplaceColumnRows(conn(), 276, next).ok());
    EXPECT_EQ(ReportSettings::StoredColumns(conn(), 276), next);
}
