#include "support/BooksCheck.h"
#include "core/books/clsAccount.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/books/LedgerFixtures.h"
#include "platform/FlexGrid.h"
#include "platform/Screen.h"
#include "support/TestDatabase.h"

using namespace ledgerfx;

class ClsAccountTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        clearLedgerTables(conn());
    }
    // The routines read ledger lines alone: a case stands the side of each
    // voucher they read; the other sides (on a ledger under a head no case
    // reads), the documents above them and the running balances all the
    // lines make are stood beside them.
    void standLinesAlone() {
        BooksCheck::standOtherSides(conn(), QStringLiteral("ZZ9"));
        BooksCheck::standRunningBalances(conn());
    }
    clsAccount acc{conn()};
};

TEST_F(ClsAccountTest, HeadListsGoDepthFirstWithALeadingBlankPerCode) {
    EXPECT_EQ(acc.GiveAccounts(9), " 9, 61, 62");
    addHead(conn(), 70, "Local Debtors", 61);
    EXPECT_EQ(acc.GiveAccounts(9), " 9, 61, 70, 62");
    EXPECT_EQ(acc.GiveAccounts(36), " 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55");
    // A head without sub-heads, and a code no head has: the code alone.
    EXPECT_EQ(acc.GiveAccounts(24), " 24");
    EXPECT_EQ(acc.GiveAccounts(999), " 999");
    // A negative code takes a minus sign in place of the blank.
    addHead(conn(), -5, "Minus", 24);
    EXPECT_EQ(acc.GiveAccounts(24), " 24,-5");
    // Heads that are each other's parent are listed once.
    addHead(conn(), 100, "Loop A", 101);
    addHead(conn(), 101, "Loop B", 100);
    EXPECT_EQ(acc.GiveAccounts(100), " 100, 101");
    // Head 0 lists both roots and the whole chart under them.
    const QString all = acc.GiveAccounts(0);
    EXPECT_TRUE(all.startsWith(" 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 61, 70, 62, 10, 11, 12, 13, 14, 58, 15,"))
        << all.toStdString();
    EXPECT_EQ(all.split(',').size(), 1 + 59 + 2);
    EXPECT_TRUE(all.contains(", 28, 29,"));
}

TEST_F(ClsAccountTest, LedgerListsTakeDirectLedgersFirstThenEachSubTree) {
    addHead(conn(), 70, "Local Debtors", 61);
    addLedger(conn(), {.code = "3", .name = "Three", .head = 9});
    addLedger(conn(), {.code = "1", .name = "One", .head = 9});
    addLedger(conn(), {.code = "2", .name = "Two", .head = 70});
    addLedger(conn(), {.code = "O'K", .name = "Quote", .head = 62});
    EXPECT_EQ(acc.GiveLedgers(9), "'1','3','2','O''K'");
    EXPECT_EQ(acc.GiveLedgers(61), "'2'");
    // Sub-heads without ledgers add nothing.
    EXPECT_EQ(acc.GiveLedgers(19), "");
    EXPECT_EQ(acc.GiveLedgers(999), "");
}

TEST_F(ClsAccountTest, BalancesLeaveOutEstimationsAndIncludeBothEndsOfTheRange) {
    addLedger(conn(), {.code = "D1", .name = "Debtor One", .head = 9});
    addLedger(conn(), {.code = "D2", .name = "Debtor Two", .head = 61});
    addLine(conn(), {.date = QDate(2024, 4, 1), .led = "D1", .dr = "100"});
    addLine(conn(), {.date = QDate(2024, 4, 30), .led = "D1", .cr = "30.25"});
    addLine(conn(), {.date = QDate(2024, 5, 1), .led = "D1", .dr = "7"});
    addLine(conn(), {.date = QDate(2024, 4, 15), .type = "PS", .led = "D1", .dr = "1000"});
    addLine(conn(), {.date = QDate(2024, 4, 15), .type = "PP", .led = "D1", .cr = "500"});
    addLine(conn(), {.date = QDate(2024, 4, 15), .led = "D1"});  // no amounts at all
    addLine(conn(), {.date = QDate(2024, 4, 10), .led = "D2", .dr = "50"});
    standLinesAlone();

    EXPECT_EQ(acc.GiveBalance("D1", "01/Apr/2024", "30/Apr/2024"), Money::fromText("69.75"));
    EXPECT_EQ(acc.GiveBalance("D1", QDate(2024, 4, 1), QDate(2024, 4, 30)), Money::fromText("69.75"));
    EXPECT_EQ(acc.GiveBalance("D1", "02/Apr/2024", "29/Apr/2024"), Money::fromText("0"));
    EXPECT_EQ(acc.GiveBalance("NONE", "01/Apr/2024", "30/Apr/2024"), Money::fromText("0"));

    // Only ledgers filed directly under the head count in HeadBalance.
    EXPECT_EQ(acc.HeadBalance(9, "01/Apr/2024", "30/Apr/2024"), Money::fromText("69.75"));
    EXPECT_EQ(acc.HeadBalance(7, "01/Apr/2024", "30/Apr/2024"), Money::fromText("0"));
    EXPECT_EQ(acc.HeadBalance(24, "01/Apr/2024", "30/Apr/2024"), Money::fromText("0"));
    // TotalBalance takes the whole tree, from the first line up to the date.
    EXPECT_EQ(acc.TotalBalance(7, "30/Apr/2024"), Money::fromText("119.75"));
    EXPECT_EQ(acc.TotalBalance(9, QDate(2024, 5, 1)), Money::fromText("126.75"));
    EXPECT_EQ(acc.TotalBalance(24, "31/Mar/2025"), Money::fromText("0"));

    EXPECT_THROW(acc.GiveBalance("D1", "not a date", "30/Apr/2024"), ConversionError);
}

TEST_F(ClsAccountTest, HeadBalanceRecordSetsByMode) {
    addLedger(conn(), {.code = "A", .name = "Alpha", .head = 9});
    addLedger(conn(), {.code = "G", .name = "Gamma", .head = 61});
    addLedger(conn(), {.code = "B", .name = "Beta", .head = 61});
    addLedger(conn(), {.code = "Z", .name = "Zeta", .head = 62});
    addLine(conn(), {.led = "A", .dr = "100"});
    addLine(conn(), {.led = "B", .dr = "40"});
    addLine(conn(), {.led = "G", .cr = "15"});
    addLine(conn(), {.led = "Z", .dr = "10"});
    addLine(conn(), {.led = "Z", .cr = "10"});
    addLine(conn(), {.date = QDate(2024, 4, 11), .led = "A", .dr = "999"});  // after the date
    addLine(conn(), {.type = "PS", .led = "A", .dr = "999"});                  // estimation
    standLinesAlone();

    auto rows = [](Recordset rs) {
        QList<QPair<QString, QVariant>> out;
        // Balances are exact figures (Money), shown here by their text.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out.append({rs.value(0).toString(), rs.value(1).isNull() ? QVariant()
                                                                     : QVariant(Money::fromVariant(rs.value(1)).toString())});
        return out;
    };
    const QVariant none;

    Recordset two = acc.GetHeadnBalance(9, 2, "10/Apr/2024");
    EXPECT_EQ(two.fieldName(0), "headname");
    EXPECT_EQ(two.fieldName(1), "balance");
    EXPECT_EQ(rows(two), (QList<QPair<QString, QVariant>>{
                             {"Insurance Companies", "25"}, {"Sundry Debtors", "100"}, {"Working Companies", "0"}}));

    EXPECT_EQ(rows(acc.GetHeadnBalance(9, 3, QDate(2024, 4, 10))),
              (QList<QPair<QString, QVariant>>{{"Insurance Companies", none},
                                               {"  Beta", "40"},
                                               {"  Gamma", "-15"},
                                               {"", none},
                                               {"Sundry Debtors", none},
                                               {"  Alpha", "100"},
                                               {"", none},
                                               {"Working Companies", none},
                                               {"  Zeta", "0"}}));

    const QString title = QString("Sundry Debtors").leftJustified(35);
    EXPECT_EQ(rows(acc.GetHeadnBalance(9, 1, "10/Apr/2024")), (QList<QPair<QString, QVariant>>{{title, "125"}}));
    EXPECT_EQ(rows(acc.GetHeadnBalance(9, 0, "10/Apr/2024")), (QList<QPair<QString, QVariant>>{{title, "125"}}));
    // A tree whose entries cancel out gives no row in mode 1.
    EXPECT_TRUE(acc.GetHeadnBalance(62, 1, "10/Apr/2024").isEmpty());
    EXPECT_TRUE(acc.GetHeadnBalance(9, 4, "10/Apr/2024").isEmpty());
    EXPECT_THROW(acc.GetHeadnBalance(999, 1, "10/Apr/2024"), DbException);
}

TEST_F(ClsAccountTest, ExceedBudgetComparesTheProjectedFigureWithThePeriodsBudget) {
    conn().execute("INSERT INTO budgetmaster (BCode, BName, StDate, EdDate) VALUES (1, 'B1', '2024-04-01', '2024-06-30')");
    conn().execute("INSERT INTO budgetdet (BCode, LedCode, Amount) VALUES (1, 'P1', 1000), (1, 'P0', 0)");
    addLedger(conn(), {.code = "P1", .name = "Party One"});
    addLine(conn(), {.date = QDate(2024, 4, 1), .led = "P1", .dr = "300"});
    addLine(conn(), {.date = QDate(2024, 6, 30), .led = "P1", .cr = "100"});
    addLine(conn(), {.date = QDate(2024, 7, 1), .led = "P1", .dr = "5000"});
    addLine(conn(), {.date = QDate(2024, 5, 1), .type = "PS", .led = "P1", .dr = "9999"});
    standLinesAlone();

    MsgRecorder msgs;
    struct Case {
        const char* led;
        const char* amount;
        const char* date;
        bool debtor, creditor, exceeded;
    } cases[] = {
        {"P1", "800", "15/Apr/2024", true, false, false},      // 800 + 300 - 100 = budget: not exceeded
        {"P1", "800.01", "15/Apr/2024", true, false, true},
        {"P1", "1200", "15/Apr/2024", false, true, false},     // 1200 + 100 - 300
        {"P1", "1200.01", "15/Apr/2024", false, true, true},
        {"P1", "800.01", "15/Apr/2024", true, true, true},     // the debtor side wins
        {"P1", "1000000000", "15/Apr/2024", false, false, false},     // neither flag: no test
        {"P1", "1000000000", "01/Jul/2024", true, false, false},      // outside every period
        {"P2", "1000000000", "15/Apr/2024", true, false, false},      // no budget row
        {"P0", "1000000000", "15/Apr/2024", true, false, false},      // budget 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(acc.ExceedBudget(c.led, Money::fromText(c.amount), c.date, c.debtor, c.creditor), c.exceeded)
            << c.led << " " << c.amount << " " << c.date;
    EXPECT_TRUE(msgs.requests.isEmpty());

    EXPECT_FALSE(acc.ExceedBudget("P1", Money(1000000000), "no date", true, false));
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].title, "Budget Checking");
    EXPECT_EQ(msgs.requests[0].icon, MsgBox::Information);
}

TEST_F(ClsAccountTest, AccBalanceShowsTheRunningBalanceWithItsSide) {
    const qint16 places = gDecimalPlaces;
    gDecimalPlaces = 3;
    addLedger(conn(), {.code = "N1", .name = "Null Balance", .balance = sqlNull()});
    addLedger(conn(), {.code = "N2", .name = "Zero Balance", .balance = 0});
    addLedger(conn(), {.code = "N3", .name = "Debit Balance"});
    addLedger(conn(), {.code = "N4", .name = "Credit Balance"});
    BooksCheck::standOpeningBalance(conn(), "N3", "1250");
    BooksCheck::standOpeningBalance(conn(), "N4", "-12.5");
    // What postings of 0.1 and 0.2 less 0.3 leave in a double balance.
    addLedger(conn(), {.code = "N5", .name = "Cancelled Out", .balance = 0.1 + 0.2 - 0.3});
    EXPECT_EQ(acc.AccBalance("Nobody"), "Balance = 0.00");
    EXPECT_EQ(acc.AccBalance("Null Balance"), "Balance = 0.00");
    EXPECT_EQ(acc.AccBalance("Zero Balance"), "Balance = 0.00");
    EXPECT_EQ(acc.AccBalance("Debit Balance"), "Balance = 1250.000 Db");
    EXPECT_EQ(acc.AccBalance("Credit Balance"), "Balance = 12.500 Cr");
    EXPECT_EQ(acc.AccBalance("Cancelled Out"), "Balance = 0.00");
    gDecimalPlaces = places;
}

TEST_F(ClsAccountTest, GiveGrpCodeMatchesTheWholeNameWithWildcardsAsPlainCharacters) {
    addHead(conn(), 120, "50% Off_Items", 40);
    addLedger(conn(), {.code = "W1", .name = "Wild_Card%", .head = 62});
    struct Case {
        const char* name;
        int kind;
        const char* code;
    } cases[] = {
        {"Sundry Debtors", 0, "9"}, {"sundry debtors", 0, "9"}, {"Sundry%", 0, ""},   {"Sundry_Debtors", 0, ""},
        {"50% Off_Items", 0, "120"}, {"50_ Off%Items", 0, ""},  {"%", 0, ""},         {"Cash", 1, "11"},
        {"Cas_", 1, ""},             {"Wild_Card%", 1, "62"},   {"WildXCard", 1, ""}, {"Nobody", 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(acc.GiveGrpCode(c.name, c.kind), c.code) << c.name;
    EXPECT_THROW(acc.GiveGrpCode("Cash", 2), std::exception);
}

TEST_F(ClsAccountTest, CustomerDetailsAndCodeNameTranslations) {
    addLedger(conn(), {.code = "R1", .name = "Ravi Stores", .address = "12 Main St\r\nNear Park", .city = "Kochi"});
    addLedger(conn(), {.code = "R2", .name = "Full City", .city = "Kochi", .pin = "682001"});
    addLedger(conn(), {.code = "R3", .name = "No City"});
    conn().execute("UPDATE accountledger SET PhoneNo = 'p', CellPhone = 'm', KGST = 'k', CST = 'c', VATno = 'v', "
                   "DLNO = 'd1', DLNO2 = 'd2' WHERE LedCode = 'R1'");

    EXPECT_EQ(acc.CustomerAddress("Ravi Stores"), "12 Main St, Near Park");
    EXPECT_EQ(acc.CustomerCity("Ravi Stores"), "Kochi - ");
    EXPECT_EQ(acc.CustomerCity("Full City"), "Kochi - 682001");
    EXPECT_EQ(acc.CustomerCity("No City"), " - ");
    EXPECT_EQ(acc.Customerphoneno("Ravi Stores"), "p");
    EXPECT_EQ(acc.Customermobile("Ravi Stores"), "m");
    EXPECT_EQ(acc.Customertax1("Ravi Stores"), "k");
    EXPECT_EQ(acc.Customertax2("Ravi Stores"), "c");
    EXPECT_EQ(acc.Customervat("Ravi Stores"), "v");
    EXPECT_EQ(acc.Customerdlno1("Ravi Stores"), "d1");
    EXPECT_EQ(acc.Customerdlno2("Ravi Stores"), "d2");
    for (auto member : {&clsAccount::CustomerAddress, &clsAccount::CustomerCity, &clsAccount::Customerphoneno,
                        &clsAccount::Customermobile, &clsAccount::Customertax1, &clsAccount::Customertax2,
                        &clsAccount::Customervat, &clsAccount::Customerdlno1, &clsAccount::Customerdlno2,
                        &clsAccount::GiveLedCode, &clsAccount::GiveLedName})
        EXPECT_EQ((acc.*member)("Nobody"), "");
    EXPECT_EQ(acc.GiveLedName("CA"), "Cash");
    EXPECT_EQ(acc.GiveLedCode("Cash"), "CA");
}

TEST_F(ClsAccountTest, PartyTestsFollowTheDebtorAndCreditorTrees) {
    addHead(conn(), 70, "Local Debtors", 61);
    addLedger(conn(), {.code = "C1", .name = "Customer", .head = 9});
    addLedger(conn(), {.code = "C2", .name = "Deep Customer", .head = 70});
    addLedger(conn(), {.code = "S1", .name = "Supplier", .head = 24});
    addLedger(conn(), {.code = "E1", .name = "Office Rent", .head = 46});
    MsgRecorder msgs;
    struct Case {
        const char* code;
        bool debtor, creditor;
    } cases[] = {
        {"C1", true, false}, {"C2", true, false}, {"c1", false, false}, {"S1", false, true},
        {"E1", false, true}, {"PA", false, true}, {"CA", false, false}, {"NOPE", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(acc.IsDebtor(c.code), c.debtor) << c.code;
        EXPECT_EQ(acc.IsCreditor(c.code), c.creditor) << c.code;
    }
    EXPECT_TRUE(msgs.requests.isEmpty());
}

TEST_F(ClsAccountTest, GiveProductsListsTheGroupTree) {
    conn().execute("INSERT INTO productgroup (GpCode, GpName, GpUnder) VALUES ('1', 'Root', NULL), ('2', 'Two', 1), "
                   "('3', 'Three', 2), ('10', 'Ten', 1), ('4', 'Four', 3)");
    EXPECT_EQ(acc.GiveProducts(1), " 1, 10, 2, 3, 4");
    EXPECT_EQ(acc.GiveProducts(4), " 4");
    EXPECT_EQ(acc.GiveProducts(77), " 77");

    conn().execute("INSERT INTO productgroup (GpCode, GpName, GpUnder) VALUES ('X', 'Bad code', 4)");
    MsgRecorder msgs;
    Screen::setMousePointer(Screen::vbHourglass);
    EXPECT_EQ(acc.GiveProducts(3), " 3, 4");
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].text, "13-Type mismatch");
    EXPECT_EQ(msgs.requests[0].title, "Corvena");
    EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault) << "the pointer goes back to the arrow";
}

TEST_F(ClsAccountTest, CheckchqnoLooksAtTheBankAccountsChequesInsideTheTransaction) {
    conn().execute("INSERT INTO pdcheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) VALUES "
                   "(1, 1, '2024-04-01', 'BR', 'BANK1'), (2, 2, '2024-04-01', 'BR', 'BANK2')");
    conn().execute("INSERT INTO pdchequedetail (PDCCode, SlNo, LedCode, ChqNo) VALUES "
                   "(1, 1, 'C1', '100200'), (1, 2, 'C1', '100200'), (2, 1, 'C2', '555')");
    EXPECT_TRUE(acc.Checkchqno("BANK1", "100200"));
    EXPECT_FALSE(acc.Checkchqno("BANK2", "100200"));
    EXPECT_FALSE(acc.Checkchqno("BANK1", "555"));
    EXPECT_FALSE(acc.Checkchqno("BANK1", "10020"));

    conn().BeginTrans();
    conn().execute("INSERT INTO pdchequedetail (PDCCode, SlNo, LedCode, ChqNo) VALUES (2, 2, 'C2', '100200')");
    EXPECT_TRUE(acc.Checkchqno("BANK2", "100200"));
    conn().RollbackTrans();
    EXPECT_FALSE(acc.Checkchqno("BANK2", "100200"));
}

TEST_F(ClsAccountTest, ChkBalanceAsksWhenTheAmountsEnteredPassTheOpenBill) {
    addLedger(conn(), {.code = "R1", .name = "Ravi"});
    addLine(conn(), {.type = "SI", .no = 1045, .led = "R1", .dr = "1000"});
    addLine(conn(), {.type = "BR", .no = 7, .led = "R1", .cr = "300", .tvType = "SI", .tvNo = 1045});
    addLine(conn(), {.type = "PI", .no = 12, .led = "R1", .cr = "80"});
    standLinesAlone();

    FlexGrid grid;
    grid.setCols(6);
    grid.setRows(4);
    auto setRow = [&](int r, const QString& mark, const QString& amt, const QString& type, const QString& no) {
        grid.setTextMatrix(r, 0, mark);
        grid.setTextMatrix(r, 2, "Ravi");
        grid.setTextMatrix(r, 3, amt);
        grid.setTextMatrix(r, 4, type);
        grid.setTextMatrix(r, 5, no);
    };
    setRow(1, "", "600", "SI", "1045");
    setRow(2, "x", "5000", "SI", "1045");  // marked: not counted
    setRow(3, "", "", "", "");
    grid.setRow(1);

    MsgRecorder msgs;
    EXPECT_TRUE(acc.ChkBalance(grid, true));
    EXPECT_TRUE(msgs.requests.isEmpty());

    grid.setTextMatrix(3, 3, "100.5");  // 700.5 entered against 700 open
    msgs.answer = MsgBox::No;
    EXPECT_FALSE(acc.ChkBalance(grid, true));
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].text,
              "Amount entered exceeds the balance amount,\nBalance is (700)\nDo you want to continue?");
    EXPECT_EQ(msgs.requests[0].buttons, MsgBox::YesNo);
    EXPECT_EQ(msgs.requests[0].icon, MsgBox::Question);
    EXPECT_EQ(msgs.requests[0].title, "Corvena");
    msgs.answer = MsgBox::Yes;
    EXPECT_TRUE(acc.ChkBalance(grid, true));

    // A payment against the purchase bill sums its credits.
    setRow(1, "", "80", "PI", "12");
    grid.setTextMatrix(3, 3, "");
    msgs.requests.clear();
    EXPECT_TRUE(acc.ChkBalance(grid, false));
    EXPECT_TRUE(msgs.requests.isEmpty());

    // No bill number: nothing to compare.
    grid.setTextMatrix(1, 5, "");
    grid.setTextMatrix(1, 3, "99999");
    EXPECT_TRUE(acc.ChkBalance(grid, true));
    EXPECT_TRUE(msgs.requests.isEmpty());
}

TEST_F(ClsAccountTest, ChkBalanceSumsFractionalSplitsExactly) {
    addLedger(conn(), {.code = "R1", .name = "Ravi"});
    struct Case {
        const char* bill;
        const char* settled;  // already received against the bill; empty for none
        QStringList rows;     // amounts entered, one grid row each
        bool asks;
    } cases[] = {
        {"0.3", "", {"0.1", "0.2"}, false},  // as doubles 0.30000000000000004 > 0.3
        {"3.3", "", {"1.1", "2.2"}, false},
        {"0.6", "", {"0.1", "0.2", "0.3"}, false},
        {"1", "", {"0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1"}, false},
        {"1", "0.7", {"0.1", "0.2"}, false},  // open 0.3 after a fractional receipt
        {"0.3", "", {"0.1", "0.2001"}, true},
        {"3.3", "", {"1.1", "2.2", "0.0001"}, true},
        {"1", "0.7", {"0.3001"}, true},
    };
    int billNo = 500;
    for (const Case& c : cases) {
        ++billNo;
        addLine(conn(), {.type = "SI", .no = billNo, .led = "R1", .dr = c.bill});
        if (*c.settled)
            addLine(conn(), {.type = "BR", .no = billNo, .led = "R1", .cr = c.settled, .tvType = "SI", .tvNo = billNo});
        FlexGrid grid;
        grid.setCols(6);
        grid.setRows(int(c.rows.size()) + 1);
        for (int r = 1; r <= c.rows.size(); ++r) {
            grid.setTextMatrix(r, 2, "Ravi");
            grid.setTextMatrix(r, 3, c.rows[r - 1]);
            grid.setTextMatrix(r, 4, "SI");
            grid.setTextMatrix(r, 5, QString::number(billNo));
        }
        grid.setRow(1);
        MsgRecorder msgs;
        msgs.answer = MsgBox::No;
        EXPECT_EQ(acc.ChkBalance(grid, true), !c.asks) << c.bill << " " << c.rows.join('+').toStdString();
        EXPECT_EQ(msgs.requests.size(), c.asks ? 1 : 0) << c.bill << " " << c.rows.join('+').toStdString();
    }    standLinesAlone();
}
