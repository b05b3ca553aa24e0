#include "PartyFixture.h"

#include "core/controls/NumericText.h"
#include "core/hooks/RightsHook.h"
#include "masters/InsuranceStore.h"
#include "masters/frmInsurance.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include "core/state/ProgramState.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// Insurance and working companies: their heads and ledgers under 61 and 62,
// the chain of insurance companies and the discounts inherited along it.
class InsuranceTest : public PartyDbTest {
protected:
    void SetUp() override {
        PartyDbTest::SetUp();
        // The accounts the companies of the cases before own go with them.
        conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode IN (SELECT AccountCode FROM insurance)"));
        conn().execute(QStringLiteral("DELETE FROM AccountHead WHERE HeadCode IN "
                                      "(SELECT CAST(AccountCode AS SIGNED) FROM insurance WHERE CompanyType = 'Insurance')"));
        emptyTables({"discount", "insurance", "TransactionMaster", "GeneralLedger"});
        conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE HeadCode IN (61, 62) OR HeadCode >= 100"));
        conn().execute(QStringLiteral("DELETE FROM AccountHead WHERE UnderHead IN (61, 62) OR HeadCode >= 100"));
        conn().execute(QStringLiteral("DELETE FROM productgroup WHERE GpCode IN ('G1', 'G2', 'G3')"));
        conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets'), ('G2', 'Syrups'), "
                                      "('G3', 'Ointments')"));
    }
    static CompanyEntry company(const QString& name, const QString& type, int insuranceId = 0) {
        CompanyEntry e;
        e.name = name;
        e.type = type;
        e.address = QStringLiteral("Harbour Rd");
        e.insuranceId = insuranceId;
        e.accountName = name;
        return e;
    }
    static int saved(const CompanyEntry& e) {
        int id = 0;
        const Outcome out = InsuranceRows::save(conn(), e, &id);
        EXPECT_TRUE(out.ok()) << out.message().toStdString();
        return id;
    }
    static QString accountOf(int id) {
        return value(QStringLiteral("SELECT AccountCode FROM insurance WHERE CompanyID = ?"), {id}).toString();
    }
    static QString discounts(int id) {
        return value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', ProdGroup, CompContribution, Disc) ORDER BY DiscID) "
                                    "FROM discount WHERE CompanyID = ?"),
                     {id})
            .toString();
    }
};

TEST_F(InsuranceTest, CompaniesOwnHeadsAndLedgersUnderTheirInsuranceCompany) {
    CompanyEntry insurer = company(QStringLiteral("Shield Cover"), InsuranceRows::kInsurance);
    insurer.discounts = {{QStringLiteral("G1"), QStringLiteral("20"), QStringLiteral("5.5x"), 0}};
    const int shield = saved(insurer);
    EXPECT_EQ(shield, 1);
    const QString head = accountOf(shield);
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', HeadName, UnderHead) FROM AccountHead WHERE HeadCode = ?"), {head.toInt()})
                  .toString(),
              QStringLiteral("Shield Cover|61"));
    EXPECT_EQ(discounts(shield), QStringLiteral("G1:20.000:5.500")) << "amounts by their leading number, exactly";

    const QString longName = QStringLiteral("Harbour Workers Mutual Benefit Society of the Southern Coast Ltd");
    const int works = saved(company(longName, InsuranceRows::kWorking, shield));
    const QString ledger = accountOf(works);
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', LedName, HeadCode) FROM AccountLedger WHERE LedCode = ?"), {ledger})
                  .toString(),
              longName.left(50) + QStringLiteral("|") + head) << "under its insurance company's head";
    EXPECT_EQ(value(QStringLiteral("SELECT CompanyName FROM insurance WHERE CompanyID = ?"), {works}).toString(), longName);
    EXPECT_EQ(ledgers->calls, QStringList{QStringLiteral("add %1|%2").arg(ledger, longName.left(50))});

    // Referred to through its stored account, whatever its name's length.
    EXPECT_FALSE(InsuranceRows::isCompanyReferred(conn(), works, InsuranceRows::kWorking, ledger));
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, CompanyLed) "
                                  "VALUES (1, 'SI', 1, '2024-04-02', ?)"),
                   {ledger});
    EXPECT_TRUE(InsuranceRows::isCompanyReferred(conn(), works, InsuranceRows::kWorking, ledger));
    EXPECT_EQ(InsuranceRows::remove(conn(), works, InsuranceRows::kWorking, ledger).message(),
              QStringLiteral("Company with reference can't delete"));
    emptyTables({"TransactionMaster"});
    conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode) VALUES ('2024-04-02', 1, 'JV', 1, ?)"),
                   {ledger});
    EXPECT_TRUE(InsuranceRows::isCompanyReferred(conn(), works, InsuranceRows::kWorking, ledger)) << "its ledger has lines";
    EXPECT_TRUE(InsuranceRows::isCompanyReferred(conn(), shield, InsuranceRows::kInsurance, head))
        << "another company names it as its insurance company";
    emptyTables({"GeneralLedger"});
    ASSERT_TRUE(InsuranceRows::remove(conn(), works, InsuranceRows::kWorking, ledger).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = ?"), {ledger}), 0);
    EXPECT_EQ(ledgers->calls.last(), QStringLiteral("delete %1").arg(ledger));
}

TEST_F(InsuranceTest, ChangingTheTypeReplacesTheAccountInOneSave) {
    const int id = saved(company(QStringLiteral("Dock Staff"), InsuranceRows::kWorking));
    const QString ledger = accountOf(id);
    CompanyEntry e = company(QStringLiteral("Dock Staff"), InsuranceRows::kInsurance);
    e.id = id;
    e.accountCode = ledger;
    e.loadedType = InsuranceRows::kWorking;
    ASSERT_EQ(saved(e), id);
    const QString head = accountOf(id);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = ?"), {ledger}), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT UnderHead FROM AccountHead WHERE HeadCode = ?"), {head.toInt()}).toInt(), 61);
    EXPECT_EQ(ledgers->calls.last(), QStringLiteral("delete %1").arg(ledger));

    // Back again, with the discount insert failing: nothing of it stands.
    failOn("discount");
    e.type = InsuranceRows::kWorking;
    e.accountCode = head;
    e.loadedType = InsuranceRows::kInsurance;
    e.discounts = {{QStringLiteral("G2"), QStringLiteral("10"), QString(), 0}};
    EXPECT_FALSE(InsuranceRows::save(conn(), e).ok());
    EXPECT_EQ(accountOf(id), head);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountHead WHERE HeadCode = ?"), {head.toInt()}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE HeadCode = 62")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT CompanyType FROM insurance WHERE CompanyID = ?"), {id}).toString(), InsuranceRows::kInsurance);

    // A head that a budget names is never replaced: the type stays.
    dropTrigger();
    conn().execute(QStringLiteral("INSERT INTO BudgetDet (BCode, HeadCode) VALUES (99, ?)"), {head.toInt()});
    e.discounts.clear();
    EXPECT_EQ(InsuranceRows::save(conn(), e).message(), InsuranceRows::kTypeKeptText);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountHead WHERE HeadCode = ?"), {head.toInt()}), 1);
    conn().execute(QStringLiteral("DELETE FROM BudgetDet WHERE BCode = 99"));
}

// Looping data (A under B under A) ends every walk: the discounts inherited,
// the companies below one, the insurance companies offered.
TEST_F(InsuranceTest, ALoopingChainOfInsuranceCompaniesEndsEveryWalk) {
    conn().execute(QStringLiteral("INSERT INTO insurance (CompanyID, CompanyName, CompanyType, companyaddress, InsuranceID, AccountCode) "
                                  "VALUES (1, 'Alpha', 'Insurance', 'x', 2, '0'), (2, 'Beta', 'Insurance', 'x', 1, '0'), "
                                  "(3, 'Gamma', 'Working', 'x', 1, '0'), (4, 'Delta', 'Insurance', 'x', 0, '0')"));
    conn().execute(QStringLiteral("INSERT INTO discount VALUES (1, 1, 'G1', 10, 1), (2, 2, 'G1', 99, 9), (3, 2, 'G2', 20, 2), "
                                  "(4, 3, 'G3', 30, 3)"));
    QStringList chain;
    for (const DiscountLine& d : InsuranceRows::discountChain(conn(), 3))
        chain << QStringLiteral("%1:%2@%3").arg(d.groupCode, d.contribution).arg(d.companyId);
    EXPECT_EQ(chain, (QStringList{"G3:30.000@3", "G1:10.000@1", "G2:20.000@2"})) << "the nearer company's group wins";
    EXPECT_EQ(InsuranceRows::dependentIds(conn(), 1), (QList<int>{2, 3}));
    QStringList offered;
    for (const auto& i : InsuranceRows::insurers(conn(), 2)) offered << i.first;
    EXPECT_EQ(offered, QStringList{QStringLiteral("Delta")}) << "never itself nor a company below it";
}

TEST_F(InsuranceTest, NewCompanyTestsNameAndAccountAgainstExistingOnes) {
    saved(company(QStringLiteral("Shield Cover"), InsuranceRows::kInsurance));
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('880', 'Port_Workers', 24)"));
    const struct {
        const char* name;
        const char* type;
        bool exists;
    } cases[] = {{"shield cover", "Insurance", true},  {"Shield Cover", "Working", false}, {"Port_Workers", "Working", true},
                 {"PortXWorkers", "Working", false}, {"Port_Workers", "Insurance", false}};
    for (const auto& c : cases)
        EXPECT_EQ(InsuranceRows::isCompanyExisting(conn(), QString::fromLatin1(c.name), QString::fromLatin1(c.type),
                                                   QString::fromLatin1(c.name)),
                  c.exists)
            << c.name << " as " << c.type;
}

// In the window: a working company under an insurance company shows the
// inherited rows marked "O"; a changed inherited row is saved as its own.
TEST_F(InsuranceTest, WindowShowsInheritedDiscountsAndSavesChangedOnesAsOwn) {
    CompanyEntry insurer = company(QStringLiteral("Shield Cover"), InsuranceRows::kInsurance);
    insurer.discounts = {{QStringLiteral("G1"), QStringLiteral("20"), QStringLiteral("5"), 0},
                         {QStringLiteral("G2"), QStringLiteral("15"), QStringLiteral("2"), 0}};
    const int shield = saved(insurer);
    CompanyEntry works = company(QStringLiteral("Dock Staff"), InsuranceRows::kWorking, shield);
    works.discounts = {{QStringLiteral("G3"), QStringLiteral("40"), QString(), 0}};
    const int dock = saved(works);

    frmInsurance* w = open(new frmInsurance, frmInsurance::kMenuId);
    auto* list = child<QTableWidget>(w, "dgCompany");
    ASSERT_EQ(list->rowCount(), 2);
    const int row = list->item(0, 0)->text() == QStringLiteral("Dock Staff") ? 0 : 1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    pump();
    auto* grid = child<FlexGrid>(w, "flxInsurance");
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(1, 0) + grid->TextMatrix(1, 2), QStringLiteral("Ointments"));
    EXPECT_EQ(grid->TextMatrix(2, 0) + grid->TextMatrix(2, 2), QStringLiteral("OTablets"));
    EXPECT_FALSE(child<QWidget>(w, "txtCompany")->isEnabled());
    EXPECT_EQ(text(w, "txtCompany"), QStringLiteral("Dock Staff"));

    click(w, "cmdedit");
    ASSERT_TRUE(child<QWidget>(w, "CmdSave")->isEnabled());
    // Row 2 (inherited Tablets): a new contribution makes it the company's own.
    grid->setFocus();
    grid->setRow(2);
    grid->setCol(3);
    pump();
    auto* contribution = child<NumericText>(w, "ncCompContribution");
    ASSERT_TRUE(contribution->isVisible());
    contribution->setFocus();
    contribution->setText(QString());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(grid->TextMatrix(2, 3), QStringLiteral("25"));
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(discounts(dock), QStringLiteral("G3:40.000:0.000,G1:25.000:5.000")) << "the unchanged inherited row is not written";
    EXPECT_EQ(discounts(shield), QStringLiteral("G1:20.000:5.000,G2:15.000:2.000"));
}

TEST_F(InsuranceTest, WindowAsksAboutUnfilledRowsAndChecksRights) {
    frmInsurance* w = open(new frmInsurance, frmInsurance::kMenuId);
    typeInto(w, "txtCompany", QStringLiteral("Nova Care"));
    child<BCombo>(w, "bcType")->setListIndex(0);
    typeInto(w, "txtAddress", QStringLiteral("Pier 4"));
    answers = {MsgBox::No};
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList{QStringLiteral("The row[s] 1 can't be saved.\r\n Do you want to continue?")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM insurance")), 0);
    loginWithoutRights();
    messages.clear();
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    // Menu id 0, which every login holds, grants nothing here: the buttons answer
    // to the window's own rights row.
    RightsHook::menuRight = [](int) { return true; };
    RightsHook::buttonRight = [](int id, QChar) { return id != frmInsurance::kRightsMenuId; };
    for (const char* button : {"CmdSave", "cmdedit", "CmdDelete", "CmdClear"}) {
        messages.clear();
        child<QPushButton>(w, button)->setEnabled(true);
        click(w, button);
        EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage}) << button;
    }
    RightsHook::menuRight = {};
    RightsHook::buttonRight = {};
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM insurance")), 0);
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    messages.clear();
    click(w, "CmdSave");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM insurance WHERE CompanyName = 'Nova Care'")), 1);
    EXPECT_EQ(child<QTableWidget>(w, "dgCompany")->rowCount(), 1);
    EXPECT_EQ(text(w, "txtCompany"), QString()) << "new mode after the save";
}

// A company that others refer to keeps its type in an edit, and its delete is
// refused; one nobody refers to is deleted with its account.
TEST_F(InsuranceTest, WindowKeepsTheTypeOfAReferredCompanyAndRefusesItsDelete) {
    const int shield = saved(company(QStringLiteral("Shield Cover"), InsuranceRows::kInsurance));
    saved(company(QStringLiteral("Dock Staff"), InsuranceRows::kWorking, shield));
    const QString head = accountOf(shield);
    frmInsurance* w = open(new frmInsurance, frmInsurance::kMenuId);
    auto* list = child<QTableWidget>(w, "dgCompany");
    const auto pick = [&](const QString& name) {
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 0)->text() == name) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(r, 0)).center());
                pump();
                return;
            }
        ADD_FAILURE() << name.toStdString();
    };
    pick(QStringLiteral("Shield Cover"));
    click(w, "cmdedit");
    EXPECT_TRUE(child<QWidget>(w, "txtCompany")->isEnabled());
    EXPECT_FALSE(child<QWidget>(w, "bcType")->isEnabled());
    click(w, "CmdClear");
    pick(QStringLiteral("Shield Cover"));
    click(w, "CmdDelete");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Company with reference can't delete")});
    messages.clear();
    pick(QStringLiteral("Dock Staff"));
    const QString ledger = value(QStringLiteral("SELECT AccountCode FROM insurance WHERE CompanyName = 'Dock Staff'")).toString();
    click(w, "CmdDelete");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Do you want to Delete the Company 'Dock Staff'")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM insurance")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = ?"), {ledger}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountHead WHERE HeadCode = ?"), {head.toInt()}), 1);
}

// A delete failing at its last statement (the account) leaves the company,
// its discounts and its account, and the look-up list keeps the ledger.
TEST_F(InsuranceTest, AFailedDeleteLeavesTheCompanyWhole) {
    CompanyEntry works = company(QStringLiteral("Dock Staff"), InsuranceRows::kWorking);
    works.discounts = {{QStringLiteral("G1"), QStringLiteral("10"), QStringLiteral("1"), 0}};
    const int id = saved(works);
    const QString ledger = accountOf(id);
    ledgers->calls.clear();
    failOn("AccountLedger", "DELETE");
    EXPECT_FALSE(InsuranceRows::remove(conn(), id, InsuranceRows::kWorking, ledger).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM insurance WHERE CompanyID = ?"), {id}), 1);
    EXPECT_EQ(discounts(id), QStringLiteral("G1:10.000:1.000"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = ?"), {ledger}), 1);
    EXPECT_TRUE(ledgers->calls.isEmpty());
}

// The search lists every company by name, or the companies of the chosen type
// whose names begin with the text, each with its insurance company's name.
TEST_F(InsuranceTest, TheSearchKeepsTheChosenTypeAndTheNameItBeginsWith) {
    const int shield = saved(company(QStringLiteral("Shield Cover"), InsuranceRows::kInsurance));
    saved(company(QStringLiteral("Shipyard Staff"), InsuranceRows::kWorking, shield));
    saved(company(QStringLiteral("Dock Staff"), InsuranceRows::kWorking));
    saved(company(QStringLiteral("Anchor Health"), InsuranceRows::kInsurance));
    const struct {
        int option;
        const char* text;
        QStringList rows;  // name|insurance company, sorted
    } cases[] = {
        {0, "", {"Anchor Health|", "Dock Staff|", "Shield Cover|", "Shipyard Staff|Shield Cover"}},
        {1, "Sh", {"Shipyard Staff|Shield Cover"}},
        {2, "Sh", {"Shield Cover|"}},
        {1, "Staff", {}},
        {2, "", {"Anchor Health|", "Shield Cover|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.text);
        const DataTable rows = InsuranceRows::search(conn(), c.option, QString::fromLatin1(c.text));
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << rows.value(r, QStringLiteral("CompanyName")).toString() + QLatin1Char('|') +
                       rows.value(r, QStringLiteral("InsuranceCompany")).toString();
        if (c.option != 0) got.sort();
        EXPECT_EQ(got, c.rows);
    }
}

// Clear takes the window's search back to "All": the company list shows every
// company again, the search text is emptied and disabled, and the window is
// ready for a new company.
TEST_F(InsuranceTest, ClearListsEveryCompanyAgainAfterAChosenTypeSearch) {
    const int shield = saved(company(QStringLiteral("Shield Cover"), InsuranceRows::kInsurance));
    saved(company(QStringLiteral("Shipyard Staff"), InsuranceRows::kWorking, shield));
    saved(company(QStringLiteral("Dock Staff"), InsuranceRows::kWorking));
    frmInsurance* w = open(new frmInsurance, frmInsurance::kMenuId);
    auto* list = child<QTableWidget>(w, "dgCompany");
    auto* option = child<QComboBox>(w, "cboSearch");
    auto* searchText = child<QLineEdit>(w, "txtSearch");
    ASSERT_EQ(list->rowCount(), 3);
    option->setCurrentIndex(1);  // "Working"
    emit option->activated(1);
    typeInto(w, "txtSearch", QStringLiteral("Sh"));
    click(w, "cmdSearch");
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("Shipyard Staff"));
    click(w, "CmdClear");
    EXPECT_EQ(option->currentText(), QStringLiteral("All"));
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_TRUE(searchText->text().isEmpty());
    EXPECT_FALSE(searchText->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "cmdSearch")->isEnabled());
    EXPECT_TRUE(child<QWidget>(w, "txtCompany")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "CmdDelete")->isEnabled());
    EXPECT_TRUE(child<QWidget>(w, "txtCompany")->hasFocus());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// The sales windows put a company's discount into a line's Disc.% and take its
// contribution off what the customer pays: a per cent outside 0 to 100 is
// refused where it is typed, by Enter or a click on another cell (the message,
// the figure and the focus kept in the box, the cell never written), and again
// by Save (a company stored with one before), nothing of it saved.
TEST_F(InsuranceTest, ADiscountOrContributionOutsideAHundredPerCentIsRefused) {
    frmInsurance* w = open(new frmInsurance, frmInsurance::kMenuId);
    auto* grid = child<FlexGrid>(w, "flxInsurance");
    const auto enter = [&](int col, const char* typed) {
        grid->setFocus();
        grid->setRow(1);
        grid->setCol(col);
        pump();
        auto* box = child<NumericText>(w, col == 3 ? "ncCompContribution" : "ncDiscount");
        EXPECT_TRUE(box->isVisible());
        QWidget* edit = box->findChild<QLineEdit*>();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QString::fromLatin1(typed));
        return edit;
    };
    grid->setTextMatrix(1, 2, QStringLiteral("Tablets"));
    const struct {
        const char* what;
        int col;
        const char* typed;
        bool byClick;
        const char* message;  // empty: written
    } cases[] = {
        {"a discount past 100", 4, "150", false, "Discount 150.00 is more than 100 per cent."},
        {"a discount below 0", 4, "-5", false, "Discount -5.00 is below 0 per cent."},
        {"a discount", 4, "12.5", false, ""},
        {"a contribution past 100", 3, "100.5", false, "Company Contribution 100.50 is more than 100 per cent."},
        {"a contribution of 100", 3, "100", false, ""},
        {"a discount past 100 left by a click", 4, "250", true, "Discount 250.00 is more than 100 per cent."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = grid->TextMatrix(1, c.col);
        QWidget* edit = enter(c.col, c.typed);
        messages.clear();
        if (c.byClick) {
            // A click on the product group cell of the row.
            const int x = Twips::toPixels(grid->ColWidth(0) + grid->ColWidth(1) + grid->ColWidth(2) / 2);
            const int y = Twips::toPixels(grid->RowHeight(0) + grid->RowHeight(1) / 2);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(x, y));
            pump();
        } else {
            QTest::keyClick(edit, Qt::Key_Return);
            pump();
        }
        if (*c.message) {
            EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(grid->TextMatrix(1, c.col), before) << "never written";
            EXPECT_EQ(QApplication::focusWidget(), edit) << "the focus stays in the box";
            EXPECT_EQ(grid->Col(), c.col);
        } else {
            EXPECT_EQ(messages, QStringList());
            EXPECT_EQ(grid->TextMatrix(1, c.col), QString::fromLatin1(c.typed));
        }
    }

    // A company stored with a discount past 100 before: shown, edited, its Save refused.
    CompanyEntry old = company(QStringLiteral("Dock Staff"), InsuranceRows::kWorking);
    const int dock = saved(old);
    conn().execute(QStringLiteral("INSERT INTO discount (DiscID, CompanyID, ProdGroup, CompContribution, Disc) "
                                  "VALUES (90, ?, 'G2', 10, 150)"),
                   {dock});
    delete w;
    w = open(new frmInsurance, frmInsurance::kMenuId);
    auto* list = child<QTableWidget>(w, "dgCompany");
    ASSERT_EQ(list->rowCount(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    pump();
    click(w, "cmdedit");
    messages.clear();
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Discount 150.00 is more than 100 per cent (row 1).\nNothing is saved.")});
    EXPECT_EQ(discounts(dock), QStringLiteral("G2:10.000:150.000")) << "nothing saved";
    EXPECT_EQ(text(w, "txtCompany"), QStringLiteral("Dock Staff")) << "the company stays shown";
    conn().execute(QStringLiteral("DELETE FROM discount WHERE DiscID = 90"));
    delete w;
}
