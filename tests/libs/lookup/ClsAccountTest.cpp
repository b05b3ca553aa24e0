#include "support/BooksCheck.h"
#include "LookupTestSupport.h"

#include "core/stock/BatchLists.h"
#include "core/numbers/Conversions.h"
#include "core/books/clsAccount.h"
#include "core/hooks/LookupList.h"
#include "core/state/ProgramState.h"
#include "libs/lookup/ClsAccount.h"
#include "libs/lookup/LookupListModel.h"
#include "libs/lookup/ProductLibrary.h"
#include "libs/lookup/frmListProduct.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace {

class ClsAccountTest : public CompanyDbTest {
public:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        conn().execute("DELETE FROM AccountLedger");
        conn().execute(
            "INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES "
            "('L1','Alpha',1,1250.5), ('L2','beta',1,-75), ('L3','Gamma',1,0), ('L4','Delta',1,NULL), "
            "('','No Code',1,5), ('L5','',1,5), ('L6','O''Brien',1,10), ('L7','ABC 1',1,0.004), "
            "('L70','Zeta',1,-0.005)");
        BooksCheck::standOpeningBalances(conn());
        registerProductLibrary();
    }

protected:
    void SetUp() override {
        clearListSettings();
        sbLoadNameCaches(conn());
        ledgers_ = dynamic_cast<ClsAccount*>(gLedgerCache());
        ASSERT_NE(ledgers_, nullptr);
        w_ = frmListProduct::instance();
    }
    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < w_->ledgerList()->count(); ++r) out << w_->ledgerList()->cell(r, c);
        return out;
    }
    QString highlighted() const {
        const int r = w_->highlightedRow(w_->LVLedgerName);
        return r < 0 ? QString() : w_->ledgerList()->cell(r, 1);
    }
    void type(const QString& keys) { QTest::keyClicks(w_->txtLedger, keys); }
    void key(Qt::Key k) { QTest::keyClick(w_->txtLedger, k); }

    CapturedBoxes boxes_;
    ClsAccount* ledgers_ = nullptr;
    frmListProduct* w_ = nullptr;
};

}  // namespace

TEST_F(ClsAccountTest, LoadsNamesInOrderWithTheirBalances) {
    EXPECT_EQ(column(1), (QStringList{"ABC 1", "Alpha", "beta", "Delta", "Gamma", "O'Brien", "Zeta"}));
    EXPECT_EQ(column(2),
              (QStringList{"0.00 Dr", "1250.50 Dr", "(75.00) Cr", "0.00", "0.00", "10.00 Dr", "(0.01) Cr"}));
    EXPECT_EQ(w_->ledgerList()->caption(0), "Ledger Code");
    EXPECT_DOUBLE_EQ(w_->columnWidth(w_->LVLedgerName, 0), 0);

    EXPECT_EQ(ledgers_->AccBalance("O'Brien"), "10.00 Dr");
    EXPECT_EQ(ledgers_->AccBalance("Nobody"), "");
    EXPECT_EQ(ledgers_->AccBalance("Delta"), "0.00");
    EXPECT_EQ(ClsAccount::balanceText(Money::fromText("-1234567.125")), "(1234567.13) Cr");
}

TEST_F(ClsAccountTest, LoadingIsOneQueryOnTheGivenConnection) {
    conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) "
                   "SELECT CONCAT('B', seq), CONCAT('Bulk ', seq), 1, seq FROM seq_1_to_300");
    BooksCheck::standOpeningBalances(conn());
    const auto status = [](const char* sql) { return Val(conn().openRecordset(sql).value(1)); };
    const double questions = status("SHOW SESSION STATUS LIKE 'Questions'");
    ledgers_->Loaditems("AccountLedger", "LedCode", "LedName");
    const double asked = status("SHOW SESSION STATUS LIKE 'Questions'") - questions;
    // The load and the status query itself, both on this session: a load on a
    // connection of its own would leave one question here.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(w_->ledgerList()->count(), 307);
    EXPECT_EQ(ledgers_->GetName("B250"), QVariant("Bulk 250"));
    conn().execute("DELETE FROM GeneralLedger WHERE LedCode LIKE 'B%'");
    conn().execute("DELETE FROM AccountLedger WHERE LedCode LIKE 'B%'");
}

TEST_F(ClsAccountTest, LookUpsAndUpkeep) {
    EXPECT_EQ(ledgers_->GetCode("Alpha"), QVariant("L1"));
    EXPECT_EQ(ledgers_->GetCode("alpha"), QVariant(""));  // the name in another case
    EXPECT_EQ(ledgers_->GetCode("ABC"), QVariant(""));
    EXPECT_EQ(ledgers_->GetCode("  "), QVariant(""));
    EXPECT_EQ(ledgers_->GetName("l1"), QVariant("Alpha"));
    EXPECT_EQ(ledgers_->GetName("L"), QVariant(""));

    ledgers_->AddItem("L9", "Beta Two");
    EXPECT_EQ(column(1).at(3), "Beta Two");
    EXPECT_EQ(column(2).at(3), "0.00");
    ledgers_->DeleteItem("L7");
    EXPECT_EQ(ledgers_->GetName("L70"), QVariant("Zeta"));
    EXPECT_EQ(ledgers_->GetName("L7"), QVariant(""));

    conn().execute("UPDATE AccountLedger SET LedName = 'Alpha Renamed', Balance = 99 WHERE LedCode = 'L1'");
    BooksCheck::standOpeningBalances(conn());
    ledgers_->UpdateItem("L1", "Alpha Renamed");
    EXPECT_EQ(ledgers_->GetName("L1"), QVariant("Alpha Renamed"));
    const int row = w_->ledgerList()->findExact(0, "L1");
    EXPECT_EQ(w_->ledgerList()->cell(row, 2), "99.00 Dr");
    ledgers_->UpdateItem("L", "Nothing");
    EXPECT_EQ(ledgers_->GetCode("Nothing"), QVariant(""));
    conn().execute("UPDATE AccountLedger SET LedName = 'Alpha', Balance = 1250.5 WHERE LedCode = 'L1'");
    BooksCheck::standOpeningBalances(conn());

    EXPECT_THROW(ledgers_->MoveMe(0, 0, 16379), ConversionError);
    ledgers_->MoveMe(150, 300, 1500);
    EXPECT_DOUBLE_EQ(w_->listWidth(w_->LVLedgerName), 3010);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// A row updated with the balance its caller read shows that balance's text
// (none read: a name no ledger has, empty) and asks the server nothing.
TEST_F(ClsAccountTest, UpdateWithABalanceReadReadsNothing) {
    const auto questions = [] { return Val(conn().openRecordset("SHOW SESSION STATUS LIKE 'Questions'").value(1)); };
    struct Case {
        const char* code;
        const char* name;
        std::optional<Money> balance;
        const char* shown;
    };
    const Case cases[] = {{"L1", "Alpha", Money::fromText("1250.505"), "1250.51 Dr"},
                          {"L2", "beta", Money::fromText("-75.004"), "(75.00) Cr"},
                          {"L3", "Gamma Two", Money(), "0.00"},
                          {"L4", "Nobody's", std::nullopt, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const double before = questions();
        ledgers_->UpdateItemWithBalance(c.code, c.name, c.balance);
        EXPECT_EQ(questions() - before, 1);  // the status query alone
        const int row = w_->ledgerList()->findExact(0, c.code);
        ASSERT_GE(row, 0);
        EXPECT_EQ(w_->ledgerList()->cell(row, 1), c.name);
        EXPECT_EQ(w_->ledgerList()->cell(row, 2), c.shown);
    }
    const double before = questions();
    ledgers_->UpdateItemWithBalance("L", "Nothing", Money(5));
    EXPECT_EQ(questions() - before, 1);
    EXPECT_EQ(ledgers_->GetCode("Nothing"), QVariant(""));
}

TEST_F(ClsAccountTest, PickByTypingByKeysAndByDoubleClick) {
    QStringList seen;
    whileShown(w_, [&] {
        seen << w_->txtLedger->text() + "|" + highlighted();
        type("ga");
        seen << w_->txtLedger->text() + "|" + w_->txtLedger->selectedText() + "|" + highlighted();
        key(Qt::Key_Up);
        seen << w_->txtLedger->text() + "|" + highlighted();
        key(Qt::Key_Return);
    });
    ledgers_->Show();
    EXPECT_EQ(seen, (QStringList{"ABC 1|ABC 1", "Gamma|mma|Gamma", "Delta|Delta"}));
    EXPECT_EQ(ledgers_->GetSelectedCode(), QVariant("L4"));
    EXPECT_EQ(ledgers_->GetSelectedName(), QVariant("Delta"));

    whileShown(w_, [&] {
        seen = QStringList{w_->txtLedger->text() + "|" + highlighted()};
        key(Qt::Key_Escape);
    });
    ledgers_->showBalance();
    EXPECT_EQ(seen, QStringList{"Zeta|Zeta"});
    EXPECT_TRUE(ledgers_->GetSelectedCode().isNull());
    EXPECT_TRUE(ledgers_->GetSelectedName().isNull());
    EXPECT_EQ(GetSetting("AccountList", "Col2"), "1440");

    whileShown(w_, [&] {
        QTreeView* list = w_->LVLedgerName;
        const QPoint beta = list->visualRect(list->model()->index(2, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, beta);
        EXPECT_EQ(w_->txtLedger->text(), "beta");
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, beta);
    });
    ledgers_->Show();
    EXPECT_EQ(ledgers_->GetSelectedCode(), QVariant("L2"));
    EXPECT_EQ(ledgers_->GetSelectedName(), QVariant("beta"));
}

// A posting after the load that refreshed no list (a cash sale moving Cash):
// the list, when shown, gives the balance the voucher windows' header gives.
TEST_F(ClsAccountTest, TheListShowsTheBalanceAsItStandsWhenShown) {
    const Restore<qint16> keep{gDecimalPlaces};
    gDecimalPlaces = 2;
    conn().execute("UPDATE AccountLedger SET Balance = 89 WHERE LedCode = 'L3'");
    BooksCheck::standOpeningBalances(conn());
    QString shown;
    whileShown(w_, [&] {
        shown = w_->ledgerList()->cell(w_->ledgerList()->findExact(0, "L3"), 2);
        key(Qt::Key_Escape);
    });
    ledgers_->Show();
    EXPECT_EQ(shown, "89.00 Dr");
    EXPECT_EQ(clsAccount(conn()).AccBalance("Gamma"), "Balance = 89.00 Db");
    EXPECT_EQ(ledgers_->AccBalance("Gamma"), "89.00 Dr");
    conn().execute("UPDATE AccountLedger SET Balance = 0 WHERE LedCode = 'L3'");
    BooksCheck::standOpeningBalances(conn());
}

// The list shows every balance whole, the largest a ledger can carry too, and
// every caption; the width the balance column was given stays the one stored.
TEST_F(ClsAccountTest, TheListShowsEveryBalanceAndCaptionWhole) {
    conn().execute("UPDATE AccountLedger SET Balance = -99999999999.99 WHERE LedCode = 'L1'");
    BooksCheck::standOpeningBalances(conn());
    sbLoadNameCaches(conn());
    QStringList cut;
    QString balance;
    whileShown(w_, [&] {
        balance = w_->ledgerList()->cell(w_->ledgerList()->findExact(0, "L1"), 2);
        cut = cutInPickList(w_->LVLedgerName, {2});
        key(Qt::Key_Escape);
    });
    ledgers_->showBalance();
    EXPECT_EQ(balance, "(99999999999.99) Cr");
    EXPECT_TRUE(cut.isEmpty()) << cut.join("; ").toStdString();
    EXPECT_EQ(GetSetting("AccountList", "Col3"), "1000");
    conn().execute("UPDATE AccountLedger SET Balance = 1250.5 WHERE LedCode = 'L1'");
    BooksCheck::standOpeningBalances(conn());
    sbLoadNameCaches(conn());
}
