#include "PartySalesFixture.h"

#include "reports/CardSalesReport.h"
#include "reports/DeliveryNoteReport.h"

#include <gtest/gtest.h>

namespace {

constexpr qint32 kWhite = 0xFFFFFF;
constexpr qint32 kLightBlue = 0xF7E6CE;
constexpr qint32 kBeige = 0xDEEBED;

const QDate kFrom(2009, 5, 1), kTo(2009, 5, 31);

} // namespace

class DeliveryAndCardReportsTest : public PartySalesFixture {};

// The party's delivery notes of the period, cancelled DN 2 left out, each with
// its items in base units (rate per base unit) and their total; a missing
// cash discount counts 0.
TEST_F(DeliveryAndCardReportsTest, DeliveryNotesOfThePartyWithTheirItems) {
    const RegisterReport r = DeliveryNoteReport::build(conn(), QStringLiteral("C1"), kFrom, kTo);
    EXPECT_EQ(r.layout.reportId, 12);
    EXPECT_EQ(r.layout.title, "Delivery Note report between 01/May/2009 and 31/May/2009");
    EXPECT_TRUE(r.layout.blankPageHeader);
    EXPECT_EQ(texts(r), (QStringList{"", "1|10/May/2009|Main Depot|urgent||0|130", "SlNo|Code|Name|Batch|Qty|Rate|Amount",
                                     "1|P1|Aspirin|BA|20|4.00|80.00", "2|P2|Bandage|BB|1|50.00|50.00",
                                     "|||Total|||130.00", "", "3|12/May/2009|Branch||SI-9|5|40",
                                     "SlNo|Code|Name|Batch|Qty|Rate|Amount", "1|P2|Bandage|BB|1|45.00|45.00",
                                     "|||Total|||45.00"}));
    const QList<qint32> backs{0, kWhite, kLightBlue, kWhite, kWhite, kBeige};
    for (int i = 0; i < backs.size(); ++i) EXPECT_EQ(r.rows.at(i).back, backs.at(i)) << i;
    EXPECT_TRUE(r.rows.at(1).bold);
    EXPECT_FALSE(r.rows.at(3).bold);
    EXPECT_TRUE(DeliveryNoteReport::build(conn(), QStringLiteral("C1"), QDate(2009, 6, 1), QDate(2009, 6, 30)).rows.isEmpty());
}

// Card payments of mode "CC" (the sales window's) and "CR" (older files), each
// on its own invoice: not the return's row numbered 1, nor cancelled SI 4's;
// cash rows never. By card type, bank and party of the invoice; card numbers
// by their last four digits.
TEST_F(DeliveryAndCardReportsTest, CardPaymentsByTypeBankAndParty) {
    const auto crit = [](bool byAccount, const char* type, const char* bank, const char* party, bool partyOnTab1) {
        CardSalesReport::Criteria c;
        c.byAccount = byAccount;
        c.from = kFrom;
        c.to = kTo;
        c.cardType = QString::fromLatin1(type);
        c.cardTypeName = c.cardType == QLatin1String("MA")   ? QStringLiteral("Master Card")
                         : c.cardType == QLatin1String("VI") ? QStringLiteral("Visa Card")
                                                              : QString();
        c.bank = QString::fromLatin1(bank);
        c.bankName = c.bank == QLatin1String("B1") ? QStringLiteral("City Bank") : QString();
        c.party = QString::fromLatin1(party);
        c.singlePartyOnAccountTab = partyOnTab1;
        return c;
    };
    const struct {
        const char* what;
        CardSalesReport::Criteria c;
        int reportId;
        const char* title;
        const char* captions;
        QStringList rows;
    } cases[] = {
        {"every card, every party", crit(false, "", "", "", false), 109,
         "Credit Card  Sales Between 01/May/2009 and 31/May/2009", "Date|Invoice No|Card Type|Card Number|Amount",
         {"05/May/2009|1|MasterCard|XXXX5559|40", "06/May/2009|2|Visa Card|XXXX1111|150",
          "06/May/2009|3|American Express|XXXX0005|104", "07/May/2009|5||1234|20", "|||Total|314.00", ""}},
        {"one card type, of both code families, every party", crit(false, "MA", "", "", false), 165,
         "Credit Card (Master Card) Sales Between 01/May/2009 and 31/May/2009",
         "Date|Invoice No|Party|Card Number|Amount", {"05/May/2009|1|Ravi Medicals|XXXX5559|40", "|||Total|40.00", ""}},
        {"one card type of one party", crit(false, "VI", "", "C2", false), 415,
         "Credit Card (Visa Card) Sales Between 01/May/2009 and 31/May/2009", "Date|Invoice No|Card Number|Amount",
         {"06/May/2009|2|XXXX1111|150", "||Total|150.00", ""}},
        {"every card of one party: the invoices' party", crit(false, "", "", "C1", false), 109,
         "Credit Card  Sales Between 01/May/2009 and 31/May/2009", "Date|Invoice No|Card Type|Card Number|Amount",
         {"05/May/2009|1|MasterCard|XXXX5559|40", "06/May/2009|3|American Express|XXXX0005|104", "|||Total|144.00", ""}},
        {"one bank and party on the account tab", crit(true, "", "B1", "C1", true), 333,
         "Credit Card Sales (City Bank) Between 01/May/2009 and 31/May/2009",
         "Date|Invoice No|Card Type|Card Number|Amount",
         {"05/May/2009|1|MasterCard|XXXX5559|40", "06/May/2009|3|American Express|XXXX0005|104", "|||Total|144.00", ""}},
        {"the account tab leaves the card type out", crit(true, "MA", "", "", false), 109,
         "Credit Card Sales  Between 01/May/2009 and 31/May/2009", "Date|Invoice No|Card Type|Card Number|Amount",
         {"05/May/2009|1|MasterCard|XXXX5559|40", "06/May/2009|2|Visa Card|XXXX1111|150",
          "06/May/2009|3|American Express|XXXX0005|104", "07/May/2009|5||1234|20", "|||Total|314.00", ""}},
        {"only a cancelled invoice paid by Discover", crit(false, "DI", "", "", false), 165, nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        const RegisterReport r = CardSalesReport::build(conn(), c.c);
        EXPECT_EQ(texts(r), c.rows) << c.what;
        EXPECT_EQ(r.layout.reportId, c.reportId) << c.what;
        if (c.title) {
            EXPECT_EQ(r.layout.title, QString::fromLatin1(c.title)) << c.what;
            EXPECT_EQ(r.layout.captions, QString::fromLatin1(c.captions)) << c.what;
        }
    }
}

TEST(CardNumberTest, OnlyTheLastFourDigitsShow) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"5500005555555559", "XXXX5559"}, {"5500 0055 5555 5559", "XXXX5559"}, {"1234", "1234"},
                 {"12", "12"}, {"", ""}, {"XX-98765", "XXXX8765"}};
    for (const auto& c : cases)
        EXPECT_EQ(CardSalesReport::maskedCardNumber(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown))
            << c.stored;
}
