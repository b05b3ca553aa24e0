#include "ChequeBooksFixture.h"

#include "accounts/ChequeReports.h"

#include <gtest/gtest.h>

using namespace ChequeReports;

namespace {

QStringList joined(const QList<QStringList>& rows) {
    QStringList out;
    for (const QStringList& r : rows) out << r.join(QLatin1Char('|'));
    return out;
}

QStringList texts(const QList<Row>& rows) {
    QStringList out;
    for (const Row& r : rows) out << r.text;
    return out;
}

const QDate kFrom(2026, 12, 1);
const QDate kTo(2026, 12, 31);

}  // namespace

class ChequeReportsTest : public ChequeBooksDbTest {};

// Every direction in every clearing state, on both date bases. Beside the
// fixture's cheques: record 1 (BR 1) holds a numbered cheque "101" without a
// cheque code, as an older or imported row has it, and one with a code but no
// number; record 2 (BP 1) a cleared numbered cheque "201" without a code. One
// kind in one state lists the cheques that have a code; both kinds or both
// states list the numbered ones.
TEST_F(ChequeReportsTest, PostDatedChequesGroupTheirChequesUnderEachRecord) {
    conn().execute(
        "INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode, Amount, TVType, TVNo, ChqCode, ChqNo, ChqDate, ChqStatus, "
        "ClearDate, GVNo, Narration, Remark) VALUES "
        "(1, 3, 'P2', 30, '', '', NULL, '101', '2026-12-10', 0, NULL, NULL, '', ''), "
        "(1, 4, 'P1', 5, '', '', 6, '', '2026-12-10', 0, NULL, NULL, '', ''), "
        "(2, 2, 'P2', 40, '', '', NULL, '201', '2026-12-09', 1, '2026-12-12', 2, '', '')");
    struct Case {
        const char* name;
        const char* type;
        std::optional<bool> status;
        bool chequeDateBasis;
        QDate from;
        int reportId;
        QStringList rows;  // empty: nothing selected
    };
    const QString caption = QStringLiteral("|Account|Amount|V Type|Towards VNo|Chq No|Chq Date||Narration|Remark");
    const QList<Case> cases = {
        {"received, cleared", "BR", true, true, kFrom, 326, {}},
        {"received, not cleared: the coded cheques, the card receipt left out", "BR", false, true, kFrom, 326,
         {"1|02/Dec/2026|City Bank|first||||||r1", "|Alpha Stores|1500.00|SI|7|100|10/Dec/2026||n1|m1",
          "|Beta Clinic|200.00|||100|11/Dec/2026|||", "|Alpha Stores|5.00||||10/Dec/2026|||"}},
        {"received, both states: the numbered cheques", "BR", std::nullopt, true, kFrom, 327,
         {"1|02/Dec/2026|City Bank|first|||||||r1", "|Alpha Stores|1500.00|SI|7|100|10/Dec/2026|No||n1|m1",
          "|Beta Clinic|200.00|||100|11/Dec/2026|No|||", "|Beta Clinic|30.00|||101|10/Dec/2026|No|||"}},
        {"given, cleared: the coded cheque", "BP", true, true, kFrom, 326,
         {"1|03/Dec/2026|City Bank|||||||", "|Alpha Stores|250.50|||200|09/Dec/2026|12/Dec/2026||"}},
        {"given, not cleared", "BP", false, true, kFrom, 326, {}},
        {"given, both states", "BP", std::nullopt, true, kFrom, 327,
         {"1|03/Dec/2026|City Bank||||||||", "|Alpha Stores|250.50|||200|09/Dec/2026|Yes|12/Dec/2026||",
          "|Beta Clinic|40.00|||201|09/Dec/2026|Yes|12/Dec/2026||"}},
        {"both kinds, cleared: the numbered cheques", "", true, true, kFrom, 326,
         {"BP   1|03/Dec/2026|City Bank|||||||", "|Alpha Stores|250.50|||200|09/Dec/2026|12/Dec/2026||",
          "|Beta Clinic|40.00|||201|09/Dec/2026|12/Dec/2026||"}},
        {"both kinds, not cleared: the numbered cheques under a caption row", "", false, true, kFrom, 326,
         {"BR   1|02/Dec/2026|City Bank|first||||||r1", caption, "|Alpha Stores|1500.00|SI|7|100|10/Dec/2026||n1|m1",
          "|Beta Clinic|200.00|||100|11/Dec/2026|||", "|Beta Clinic|30.00|||101|10/Dec/2026|||"}},
        {"both kinds, not cleared, by record date", "", false, false, kFrom, 326,
         {"BR 1|02/Dec/2026|City Bank|first||||||r1", caption, "|Alpha Stores|1500.00|SI|7|100|10/Dec/2026||n1|m1",
          "|Beta Clinic|200.00|||100|11/Dec/2026|||", "|Beta Clinic|30.00|||101|10/Dec/2026|||"}},
        {"both kinds and states", "", std::nullopt, true, kFrom, 327,
         {"BP 1|03/Dec/2026|City Bank||||||||", "|Alpha Stores|250.50|||200|09/Dec/2026|Yes|12/Dec/2026||",
          "|Beta Clinic|40.00|||201|09/Dec/2026|Yes|12/Dec/2026||", "",
          "BR 1|02/Dec/2026|City Bank|first|||||||r1", "|Alpha Stores|1500.00|SI|7|100|10/Dec/2026|No||n1|m1",
          "|Beta Clinic|200.00|||100|11/Dec/2026|No|||", "|Beta Clinic|30.00|||101|10/Dec/2026|No|||"}},
        {"both kinds and states by record date", "", std::nullopt, false, kFrom, 327,
         {"BP 1|03/Dec/2026|City Bank||||||||", "|Alpha Stores|250.50|||200|09/Dec/2026|Yes|12/Dec/2026||",
          "|Beta Clinic|40.00|||201|09/Dec/2026|Yes|12/Dec/2026||", "",
          "BR 1|02/Dec/2026|City Bank|first|||||||r1", "|Alpha Stores|1500.00|SI|7|100|10/Dec/2026|No||n1|m1",
          "|Beta Clinic|200.00|||100|11/Dec/2026|No|||", "|Beta Clinic|30.00|||101|10/Dec/2026|No|||"}},
        {"only a card receipt in the period", "", std::nullopt, false, QDate(2026, 12, 4), 327, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QDate to = k.from == kFrom ? kTo : k.from;
        const PdcReport r =
            postDatedCheques(conn(), QString::fromLatin1(k.type), k.status, k.chequeDateBasis, k.from, to);
        EXPECT_EQ(r.selected, !k.rows.isEmpty());
        if (!r.selected) continue;
        EXPECT_EQ(r.reportId, k.reportId);
        EXPECT_EQ(texts(r.rows), k.rows);
    }
}

TEST_F(ChequeReportsTest, ChequesInHandFollowTheTickedFilters) {
    conn().execute("INSERT INTO chequesrcvd (rcvddate, bankledcode, partyledcode, amount, chequeno, chequedate, transtype, "
                   "remarks, currencycode, Exrate) VALUES "
                   "('2026-12-01', 'B1', 'P1', 1234.5, 'A1', '2026-12-20', 'CR', ' r ', '', 1), "
                   "('2026-12-02', 'B1', 'P2', 10, '', NULL, 'CR', NULL, NULL, NULL), "
                   "('2026-12-02', 'B1', 'GONE', 7, 'G', '2026-12-21', 'CR', '', '', 0), "
                   "('2026-12-03', 'B1', 'P1', 5, 'P', '2026-12-22', 'CP', '', '', 0)");
    struct Case {
        const char* name;
        const char* mode;
        Filter filter;
        QStringList rows;
        const char* total;
    };
    Filter chequeDates;
    // The one day of the cheque's date: both ends of the range hold.
    chequeDates.chequeFrom = QDate(2026, 12, 20);
    chequeDates.chequeTo = QDate(2026, 12, 20);
    Filter party;
    party.partyCode = QStringLiteral("P2");
    Filter received;
    received.rcvdFrom = QDate(2026, 12, 2);
    received.rcvdTo = QDate(2026, 12, 2);
    const QString p1 = QStringLiteral("01/Dec/2026|Alpha Stores|City Bank|1234.50|A1|20/Dec/2026|r||1.00");
    const QString p2 = QStringLiteral("02/Dec/2026|Beta Clinic|City Bank|10.00|||||");
    const QList<Case> cases = {
        {"receipts", "CR", {}, {p2, p1}, "1244.5"},
        {"dated cheques only", "CR", chequeDates, {p1}, "1234.5"},
        {"one party", "CR", party, {p2}, "10"},
        {"received on one day", "CR", received, {p2}, "10"},
        {"payments", "CP", {}, {"03/Dec/2026|Alpha Stores|City Bank|5.00|P|22/Dec/2026|||0.00"}, "5"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Money total;
        EXPECT_EQ(joined(chequesInHand(conn(), QString::fromLatin1(k.mode), k.filter, &total)), k.rows);
        EXPECT_EQ(total, money(k.total));
    }
}

TEST_F(ChequeReportsTest, BouncedChequesListTheBouncedLineOnly) {
    // Cheque "100" bounced on line 1/2; line 1/1 carries the same number.
    conn().execute("INSERT INTO BouncedCheques (ChqNo, SlNo, PDCCode, BouncedDate) VALUES "
                   "('100', 2, 1, '2026-12-16'), ('200', 1, 2, '2026-12-17')");
    Money total;
    EXPECT_EQ(bouncedCheques(conn(), "BR", kFrom, kTo, QString(), &total),
              QList<QStringList>({{"1", "Beta Clinic", "City Bank", "100", "11/Dec/2026", "16/Dec/2026", "200.00"}}));
    EXPECT_EQ(total, money("200"));
    // A period of the bounce's one day lists it.
    EXPECT_EQ(bouncedCheques(conn(), "BR", QDate(2026, 12, 16), QDate(2026, 12, 16), QString(), &total).size(), 1);
    // The bounced payment is cleared since: not listed.
    EXPECT_TRUE(bouncedCheques(conn(), "BP", kFrom, kTo, QString(), &total).isEmpty());
    EXPECT_EQ(total, money("0"));
    EXPECT_TRUE(bouncedCheques(conn(), "BR", kFrom, kTo, "P1", &total).isEmpty());
    EXPECT_TRUE(bouncedCheques(conn(), "BR", kTo, kFrom, QString(), &total).isEmpty());
}
