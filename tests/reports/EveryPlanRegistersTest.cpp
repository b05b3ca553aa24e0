#include "EveryPlanMonth.h"

#include "core/db/Connection.h"
#include "reports/GeneralRegisters.h"
#include "reports/ReportCells.h"
#include "reports/SalesRegisters.h"
#include "reports/TaxRegisters.h"

#include <gtest/gtest.h>

namespace {

class EveryPlanRegistersTest : public EveryPlanMonth {};

QStringList texts(const QList<BookRow>& rows) {
    QStringList out;
    for (const BookRow& r : rows) out << r.text;
    return out;
}

TaxReportCriteria tax(bool summary) {
    TaxReportCriteria c;
    c.filters.from = QDate(2025, 7, 1);
    c.filters.to = QDate(2025, 7, 31);
    c.summary = summary;
    c.takeCompanySwitches();
    return c;
}

SalesReportCriteria sales(QStringList kinds, SalesTab tab) {
    SalesReportCriteria c;
    c.filters.kinds = std::move(kinds);
    c.filters.from = QDate(2025, 7, 1);
    c.filters.to = QDate(2025, 7, 31);
    c.tab = tab;
    c.heading = QStringLiteral("H");
    c.takeCompanySwitches();
    c.taxApplicable = true;
    return c;
}

GeneralRegister::Criteria registerOf(QStringList kinds) {
    GeneralRegister::Criteria c;
    c.from = QDate(2025, 7, 1);
    c.to = QDate(2025, 7, 31);
    c.heading = QStringLiteral("H");
    c.kinds = std::move(kinds);
    c.company = GeneralRegister::Switches::company();
    c.company.taxApplicable = true;
    return c;
}

} // namespace

// The VAT the month's documents charged, worked by hand: collected SI 1 6.00
// + CS 1 10.00 + SI 2 3.00 = 19.00, paid on the sales return SR 1 1.20, so
// 17.80 payable; of it the counter sale and the older forms booked 10.00 +
// 3.00 = 13.00 inside the sales accounts and 1.20 inside the return account,
// the sales window 6.00 on VAT on Sales. The statement and the register show
// both, and the ledgers make them up: VAT on Sales + 11.80 is the VAT
// payable, the sales less the sales return accounts - 11.80 the month's sales
// less its return.
TEST_F(EveryPlanRegistersTest, VatStatementAndRegisterReconcileWithTheVatLedgers) {
    const Money vatLedger = movement(QStringLiteral("VS"), true);
    const Money salesLedgers = movement(QStringLiteral("SA"), true) - movement(QStringLiteral("SR"), false);
    ASSERT_EQ(vatLedger, Money::fromText(QStringLiteral("6")));
    ASSERT_EQ(salesLedgers, Money::fromText(QStringLiteral("367.80")));  // 126 - 6 + 210 + 63 - 25.20
    const Money inside = Money::fromText(QStringLiteral("11.80"));
    EXPECT_EQ(vatLedger + inside, Money::fromText(QStringLiteral("17.80")));
    EXPECT_EQ(salesLedgers - inside, Money::fromText(QStringLiteral("356")));

    EXPECT_EQ(texts(TaxRegisters::vatConsolidated(gConn, tax(true)).rows),
              (QStringList{"Purchase during July|24.00|", "Sales during July|380.00|", "VAT Collected @ 5%||19.00",
                           "VAT booked in Sales and Purchase Return Accounts||13.00", "Setoff on Purchases||1.20",
                           "VAT booked in Purchase and Sales Return Accounts||1.20", "VAT Payable on July||17.80"}));
    EXPECT_EQ(texts(TaxRegisters::vatRegister(gConn, tax(true)).rows),
              (QStringList{"VAT Collected|||", "Total|380.00|19.00|399.00",
                           "VAT booked in Sales and Purchase Return Accounts||13.00|", "VAT Paid|||",
                           "Total|24.00|1.20|25.20", "VAT booked in Purchase and Sales Return Accounts||1.20|",
                           "VAT Payable||17.80|"}));
    const QStringList detail = texts(TaxRegisters::vatRegister(gConn, tax(false)).rows);
    const qsizetype total = detail.indexOf(QStringLiteral("||Total|380.00|19.00||399.00|399.00"));
    ASSERT_GE(total, 0) << detail.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(detail.value(total + 1), QStringLiteral("||VAT booked in Sales and Purchase Return Accounts||13.00|||"));

    // A month of sales-window documents alone shows no such line.
    TaxReportCriteria firstDays = tax(true);
    firstDays.filters.to = QDate(2025, 7, 5);
    EXPECT_EQ(texts(TaxRegisters::vatConsolidated(gConn, firstDays).rows),
              (QStringList{"Purchase during July|0.00|", "Sales during July|120.00|", "VAT Collected @ 5%||6.00",
                           "Setoff on Purchases||0.00", "VAT Payable on July||6.00"}));
}

// The counter sale (10 at 20 = 200.00, VAT 10.00, 210.00) shows the same tax
// and value before tax in every register, and they make its posting to the
// sales account: 200.00 + 10.00 = 210.00.
TEST_F(EveryPlanRegistersTest, ACounterSaleShowsItsTaxInEveryRegister) {
    EXPECT_EQ(Money::fromVariant(gConn.scalar("SELECT tottax FROM TransactionMaster WHERE TransType = 'CS'")),
              Money::fromText(QStringLiteral("10")));
    const Money posted = Money::fromVariant(gConn.scalar(
        "SELECT SUM(CrAmt) FROM GeneralLedger WHERE VType = 'CS' AND LedCode = 'SA'"));
    EXPECT_EQ(posted, Money::fromText(QStringLiteral("210")));
    // Date|Depot|GrossAmount|Discount|Billwise Discount|AdjustAmount|Total Tax|VATforFree|Round off|BillAmount
    EXPECT_EQ(texts(SalesRegisters::daySummary(gConn, sales({"CS"}, SalesTab::Summary)).rows),
              (QStringList{"10/Jul/2025|Main Depot|200.00|0.00|0.00|0.00|10.00|0.00|0.00|210.00",
                           "|Total:|200.00|0.00|0.00|0.00|10.00|0.00|0.00|210.00"}));
    EXPECT_EQ(texts(SalesRegisters::counterBillSummary(gConn, sales({"CS"}, SalesTab::Summary)).rows).value(0),
              QStringLiteral("CS - 1|10/Jul/2025|Main Depot|0.00|0.00|0.00|0.00|10.00|210.00"));
    EXPECT_EQ(texts(SalesRegisters::voucherRegister(gConn, sales({"CS"}, SalesTab::Voucher)).rows).value(2),
              QStringLiteral("1|Bandage|B1|10|0|20.00|0.00|0.00|0.00|0.00|10.00|   210.00"));
    // The general register: the summary's VAT and Net Amt, the detail's value before tax.
    const QStringList general = ReportCells::split(GeneralRegister::issueSummary(gConn, registerOf({"CS"})).rows.value(0).text);
    EXPECT_EQ(general.value(7), QStringLiteral("200.00"));
    EXPECT_EQ(general.value(12), QStringLiteral("10.00"));
    EXPECT_EQ(general.value(15), QStringLiteral("210.00"));
    const QList<BookRow> detail = GeneralRegister::issueDetail(gConn, registerOf({"CS"})).rows;
    ASSERT_GE(detail.size(), 2);
    EXPECT_EQ(ReportCells::split(detail[1].text).value(6), QStringLiteral("200.00")) << detail[1].text.toStdString();
}
