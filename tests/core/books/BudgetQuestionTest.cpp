#include "core/books/BudgetQuestion.h"
#include "core/books/LedgerFixtures.h"
#include "core/books/clsAccount.h"
#include "core/state/ProgramState.h"
#include "support/TestDatabase.h"
#include "support/TradingAnswers.h"

using namespace ledgerfx;

// How a verdict is answered: which box (text with the names in their place,
// buttons and icon), and whether the save goes on by the answer given.
TEST(BudgetQuestion, AVerdictIsAnsweredInTheWindowsWords) {
    struct Case {
        const char* what;
        BudgetVerdict verdict;
        BudgetWording words;
        const char* names;
        int answer;
        bool goesOn;
        const char* text;  // nullptr: no box
        int style;
    } cases[] = {
        {"within: no box", BudgetVerdict::Go, BudgetWording::invoice(), "", MsgBox::No, true, nullptr, 0},
        {"invoice asked, Yes", BudgetVerdict::Ask, BudgetWording::invoice(), "", MsgBox::Yes, true,
         "The Grand Total exceeds the Budget limit.Continue?", MsgBox::YesNo | MsgBox::Question},
        {"invoice asked, No", BudgetVerdict::Ask, BudgetWording::invoice(), "", MsgBox::No, false,
         "The Grand Total exceeds the Budget limit.Continue?", MsgBox::YesNo | MsgBox::Question},
        {"invoice refused, whatever the answer", BudgetVerdict::Refuse, BudgetWording::invoice(), "", MsgBox::Yes, false,
         "The Grand Total exceeds the Budget limit.The Invoice will not be saved", MsgBox::Information},
        {"receipt names its accounts inside the question", BudgetVerdict::Ask, BudgetWording::accountsVoucher(),
         "Ann,Bob", MsgBox::Yes, true, "There are budget exceeding for account[s] Ann,Bob . Continue?", MsgBox::YesNo},
        {"receipt refusal ends with the names", BudgetVerdict::Refuse, BudgetWording::accountsVoucher(), "Ann",
         MsgBox::Ok, false, "The voucher will not be saved due to budget exceeding of Ann", MsgBox::OkOnly},
        {"journal asks with the question icon", BudgetVerdict::Ask, BudgetWording::journal(), "Ann", MsgBox::No, false,
         "There are budget exceeding for account[s] Ann . Continue?", MsgBox::YesNo | MsgBox::Question},
        {"journal refusal", BudgetVerdict::Refuse, BudgetWording::journal(), "Ann", MsgBox::Ok, false,
         "The Voucher will not be saved due to budget exceeding of Ann", MsgBox::Information},
        {"POS refusal", BudgetVerdict::Refuse, BudgetWording::posBill(), "", MsgBox::Ok, false,
         "The amount exceeds the party's budget. The bill is not saved.", MsgBox::Exclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MsgRecorder msgs;
        msgs.answer = c.answer;
        EXPECT_EQ(budgetAllowsSave(c.verdict, c.words, c.names, "Title", nullptr), c.goesOn);
        if (!c.text) {
            EXPECT_TRUE(msgs.requests.isEmpty());
            continue;
        }
        ASSERT_EQ(msgs.requests.size(), 1);
        EXPECT_EQ(msgs.requests[0].text, c.text);
        EXPECT_EQ(msgs.requests[0].buttons | msgs.requests[0].icon, c.style);
        EXPECT_EQ(msgs.requests[0].title, "Title");
    }
}

// Several ledgers: the names of those over, in order; one refusal refuses all.
TEST(BudgetQuestion, AListRefusesWhenOneLedgerIsRefused) {
    BudgetList list;
    EXPECT_EQ(list.verdict, BudgetVerdict::Go);
    list.add(BudgetVerdict::Go, "Within");
    list.add(BudgetVerdict::Ask, "Ann");
    EXPECT_EQ(list.verdict, BudgetVerdict::Ask);
    list.add(BudgetVerdict::Refuse, "Bob");
    list.add(BudgetVerdict::Ask, "Cid");
    EXPECT_EQ(list.verdict, BudgetVerdict::Refuse);
    EXPECT_EQ(list.names, QStringList({"Ann", "Bob", "Cid"}));
}

class PartyQuestionsTest : public CompanyDbTest {
protected:
    void SetUp() override {
        clearLedgerTables(conn());
        keep_ = gBlnCrLimit;
        addLedger(conn(), {.code = "C1", .name = "Customer", .balance = 0, .crlimit = "1000"});
        TradingAnswers::setBudget(conn(), "C1", Money(500));
    }
    void TearDown() override { gBlnCrLimit = keep_; }
    quint8 keep_ = 0;
};

// The credit limit is asked first; a refused or declined limit asks nothing
// of the budget; the budget is asked only when the window asks for it.
TEST_F(PartyQuestionsTest, TheLimitComesBeforeTheBudget) {
    struct Case {
        const char* what;
        CreditSide credit;
        quint8 limitSetting;
        bool budget;
        int answer;
        bool goesOn;
        QStringList texts;
    } cases[] = {
        {"limit refused: the budget is not asked", CreditSide::Debit, 2, true, MsgBox::Yes, false,
         {"The total Credit Amount exceeds the credit limit(1000/-)\n You cannot do the transaction."}},
        {"limit declined: the budget is not asked", CreditSide::Debit, 1, true, MsgBox::No, false,
         {"The total Credit Amount exceeds the Party's credit limit( 1000 /-)\n Do you want to continue?"}},
        {"limit accepted, then the budget", CreditSide::Debit, 1, true, MsgBox::Yes, true,
         {"The total Credit Amount exceeds the Party's credit limit( 1000 /-)\n Do you want to continue?",
          "The Grand Total exceeds the Budget limit.Continue?"}},
        {"no limit asked: the budget alone", CreditSide::None, 2, true, MsgBox::No, false,
         {"The Grand Total exceeds the Budget limit.Continue?"}},
        {"neither asked", CreditSide::None, 2, false, MsgBox::No, true, {}},
    };
    clsAccount accounts(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gBlnCrLimit = c.limitSetting;
        PartyQuestions q;
        q.party = "C1";
        q.credit = c.credit;
        q.creditAmount = Money(2000);
        q.budget = c.budget;
        q.budgetAmount = Money(2000);
        q.date = QDate::currentDate();
        q.budgetSetting = 1;
        MsgRecorder msgs;
        msgs.answer = c.answer;
        EXPECT_EQ(partyAllowsSave(conn(), accounts, q, "Title", nullptr), c.goesOn);
        QStringList texts;
        for (const auto& r : msgs.requests) texts << r.text;
        EXPECT_EQ(texts, c.texts);
    }
}
