#include "MovementFixture.h"

#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/FreeIssueReport.h"
#include "reports/FrmReport.h"
#include "reports/frmRptFreeIssue.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

constexpr qint32 kBeige = 0xDEEBED;

FreeIssueReport::Criteria may(const char* party = "", int partyIndex = 0, const char* maker = "", bool makers = true) {
    FreeIssueReport::Criteria c;
    c.from = QDate(2009, 5, 1);
    c.to = QDate(2009, 5, 31);
    c.party = QString::fromLatin1(party);
    c.partyName = c.party == QLatin1String("C1")   ? QStringLiteral("Ravi Medicals")
                  : c.party == QLatin1String("C2") ? QStringLiteral("Kumar Stores")
                                                   : QStringLiteral("(All Parties)");
    c.partyIndex = partyIndex;
    c.manufacturers = makers;
    c.manufacturer = QString::fromLatin1(maker);
    c.manufacturerName = c.manufacturer == QLatin1String("M1") ? QStringLiteral("Cipla") : QStringLiteral("(All Manufacturer)");
    return c;
}

} // namespace

class FreeIssueReportTest : public MovementFixture {};

// The free goods of May's standing invoices (not cancelled SI 3, the return,
// nor a line whose free quantity is missing), one row per invoice, product
// and batch purchase rate; the quantities in base units (Aspirin's 2 packs of
// 10 are 20), the free quantity as stored valued
// at the purchase rate per base unit; a product without a maker listed with
// an empty cell.
TEST_F(FreeIssueReportTest, FreeGoodsOfThePeriodByCriteria) {
    const struct {
        const char* what;
        FreeIssueReport::Criteria c;
        const char* title;
        QStringList rows;
    } cases[] = {
        {"every customer, every maker", may(),
         "Free Issue report of All Parties between 01/May/2009 and 31/May/2009",
         {"Kumar Stores|Sun|06/May/2009|2|Bandage|5|3|24.00", "Kumar Stores||06/May/2009|2|Cotton|1|1|4.00",
          "Ravi Medicals|Cipla|05/May/2009|1|Aspirin|20|5|10.00", "Ravi Medicals|Cipla|05/May/2009|1|Aspirin|10|10|22.00",
          "Total:|||||36|19|60.00"}},
        {"one customer at the list's first place", may("C1", 1),
         "Free Issue report of Party 'RAVI MEDICALS' between 01/May/2009 and 31/May/2009",
         {"Ravi Medicals||||||", "|Cipla|05/May/2009|1|Aspirin|20|5|10.00", "|Cipla|05/May/2009|1|Aspirin|10|10|22.00",
          "Total:|||||30|15|32.00"}},
        {"one maker", may("", 0, "M1"),
         "Free Issue report of All Parties and The Manufacturer 'Cipla' between 01/May/2009 and 31/May/2009",
         {"Ravi Medicals|Cipla|05/May/2009|1|Aspirin|20|5|10.00", "Ravi Medicals|Cipla|05/May/2009|1|Aspirin|10|10|22.00",
          "Total:|||||30|15|32.00"}},
        {"one customer further down and one maker", may("C2", 2, "M1"),
         "Free Issue report of Party 'KUMAR STORES' and  Manufacturer 'Cipla' between 01/May/2009 and 31/May/2009", {}},
        {"no makers recorded: the maker takes no part", may("C2", 1, "M1", false),
         "Free Issue report of Party  'KUMAR STORES' between 01/May/2009 and 31/May/2009",
         {"Kumar Stores||||||", "||06/May/2009|2|Bandage|5|3|24.00", "||06/May/2009|2|Cotton|1|1|4.00",
          "Total:|||||6|4|28.00"}},
    };
    for (const auto& k : cases) {
        const RegisterReport r = FreeIssueReport::build(conn(), k.c);
        EXPECT_EQ(r.layout.reportId, 95) << k.what;
        EXPECT_EQ(r.layout.captionSize, 0) << k.what;
        EXPECT_EQ(r.layout.title, k.title) << k.what;
        EXPECT_EQ(texts(r), k.rows) << k.what;
        if (!r.rows.isEmpty()) {
            EXPECT_EQ(r.rows.last().back, kBeige) << k.what;
            EXPECT_TRUE(r.rows.first().bold == !k.c.party.isEmpty()) << k.what;
        }
    }
}

// The window's lists begin with their "all" entries, none chosen; Show wants
// a customer first, then a maker, then dates in order; a period without
// free goods opens no viewer.
TEST_F(FreeIssueReportTest, WindowChecksItsChoicesAndShowsTheReport) {
    gBlnManufacturer = true;
    auto* w = open(new frmRptFreeIssue, 165);
    EXPECT_EQ(w->bcParty->List(0), "(All Parties)");
    EXPECT_EQ(w->bcManufacturer->List(0), "(All Manufacturer)");
    EXPECT_TRUE(w->bcParty->ListTextIndex(QStringLiteral("Ravi Medicals")) > 0);
    EXPECT_EQ(w->bcParty->ListIndex(), -1);
    EXPECT_EQ(w->dtpFrom->Value(), QDate(2009, 4, 1));

    const auto click = [this](QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        pump();
    };
    w->bcManufacturer->setListIndex(0);
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select a customer"});
    EXPECT_EQ(titles, QStringList{"Free Issue Report"});
    w->bcParty->setListIndex(0);
    w->bcManufacturer->setListIndex(-1);
    click(w->cmdShow);
    EXPECT_EQ(messages.last(), "Select a manufacturer");
    w->bcManufacturer->setListIndex(0);
    w->dtpFrom->setValue(QDate(2009, 6, 1));
    w->dtpTo->setValue(QDate(2009, 5, 31));
    click(w->cmdShow);
    EXPECT_EQ(messages.last(), "From date should be less than To date");
    EXPECT_TRUE(reports().isEmpty());

    messages.clear();
    w->dtpFrom->setValue(QDate(2009, 5, 1));
    w->dtpFrom->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), w->dtpTo->focusProxy() ? w->dtpTo->focusProxy() : w->dtpTo);
    click(w->cmdShow);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first()->model().WindowReportId, 95);
    EXPECT_EQ(reports().first()->DetCnt(), 5);
}
