#include "support/BooksCheck.h"
#include "PartyFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/state/ProgramState.h"
#include "masters/DistributorStore.h"
#include "masters/frmDistributor.h"
#include "platform/BCombo.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QComboBox>

#include <utility>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

// Suppliers with their ledgers (group 24 and below) and manufacturer links.
class DistributorTest : public PartyDbTest {
protected:
    void SetUp() override {
        PartyDbTest::SetUp();
        savedManufacturer_ = std::exchange(gBlnManufacturer, true);
        emptyTables({"ManuDist", "Distributor", "Manufacturer", "TransactionMaster", "GeneralLedger"});
        conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE HeadCode IN (24, 40, 41, 45)"));
        conn().execute(QStringLiteral("DELETE FROM AccountHead WHERE HeadCode IN (40, 41, 45)"));
        conn().execute(QStringLiteral("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES "
                                      "(40, 'Local Creditors', 24), (41, 'Import Creditors', 24), (45, 'City Creditors', 40)"));
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = 'S01' WHERE ParamName = 'DistCode' AND ParamType = 4"));
        conn().execute(QStringLiteral("INSERT INTO Manufacturer (ManfCode, ManfName) VALUES ('M1', 'Medico'), ('M2', 'Nova')"));
        conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('900', 'Apex Pharma', 40)"));
        conn().execute(QStringLiteral("INSERT INTO Distributor (DistCode, DistName, LedCode, City) VALUES ('S01', 'Apex Pharma', '900', 'Oslo')"));
        conn().execute(QStringLiteral("INSERT INTO ManuDist (ManfCode, DistCode) VALUES ('M1', 'S01')"));
    }
    void TearDown() override {
        conn().execute(QStringLiteral("RENAME TABLE IF EXISTS tm_away TO TransactionMaster"));
        gBlnManufacturer = savedManufacturer_;
        PartyDbTest::TearDown();
    }
    bool savedManufacturer_ = false;
    static DistributorEntry entry(const QString& code, const QString& name, const QString& ledCode) {
        DistributorEntry e;
        e.code = code;
        e.name = name;
        e.ledCode = ledCode;
        e.ledName = name;
        e.city = QStringLiteral("Bergen");
        e.phone = QStringLiteral("555");
        e.manfCodes = {QStringLiteral("M1"), QStringLiteral("M2")};
        return e;
    }
    static QString links(const QString& code) {
        return value(QStringLiteral("SELECT GROUP_CONCAT(ManfCode ORDER BY ManfCode) FROM ManuDist WHERE DistCode = ?"), {code})
            .toString();
    }
    static QString ledger(const QString& code) {
        return value(QStringLiteral("SELECT CONCAT_WS('|', LedName, HeadCode, City, PhoneNo, Cperson) FROM AccountLedger "
                                    "WHERE LedCode = ?"),
                     {code})
            .toString();
    }
    static QString counter() {
        return value(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'DistCode' AND ParamType = 4")).toString();
    }
    frmDistributor* openWindow() { return open(new frmDistributor, frmDistributor::kMenuId); }
};

TEST_F(DistributorTest, SaveWritesSupplierLedgerCounterAndLinksAndAnEditUpdatesThem) {
    DistributorEntry e = entry(QStringLiteral("S02"), QStringLiteral("Blue Line"), QStringLiteral("901"));
    e.groupCode = 45;
    ASSERT_TRUE(DistributorRows::save(conn(), e, true, QString()).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', DistName, LedCode, City) FROM Distributor WHERE DistCode = 'S02'")).toString(),
              QStringLiteral("Blue Line|901|Bergen"));
    EXPECT_EQ(ledger(QStringLiteral("901")), QStringLiteral("Blue Line|45|Bergen|555|Blue Line"));
    EXPECT_EQ(links(QStringLiteral("S02")), QStringLiteral("M1,M2"));
    EXPECT_EQ(counter(), QStringLiteral("S02"));

    e.name = QStringLiteral("Blue Line Traders");
    e.ledName = QStringLiteral("Blue Line Ledger");
    e.groupCode = 41;
    e.manfCodes = {QStringLiteral("M2")};
    conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = 'S07' WHERE ParamName = 'DistCode' AND ParamType = 4"));
    ASSERT_TRUE(DistributorRows::save(conn(), e, false, QStringLiteral("Blue Line")).ok());
    EXPECT_EQ(ledger(QStringLiteral("901")), QStringLiteral("Blue Line Ledger|41|Bergen|555|Blue Line Traders"));
    EXPECT_EQ(links(QStringLiteral("S02")), QStringLiteral("M2"));
    EXPECT_EQ(counter(), QStringLiteral("S07")) << "an edit leaves the counter alone";
    EXPECT_EQ(ledgers->calls, (QStringList{QStringLiteral("add 901|Blue Line"), QStringLiteral("update 901|Blue Line Ledger")}));
}

TEST_F(DistributorTest, SaveRefusesTakenCodesAndNamesAndAGoneSupplier) {
    struct Case {
        const char* what;
        DistributorEntry e;
        bool isNew;
        const char* oldName;
        const char* message;
        DistributorResult::Field focus;
    };
    DistributorEntry gone = entry(QStringLiteral("S99"), QStringLiteral("Nobody"), QStringLiteral("999"));
    const Case cases[] = {
        {"code", entry(QStringLiteral("S01"), QStringLiteral("Other"), QStringLiteral("950")), true, "",
         "Distributor Code already used.", DistributorResult::Code},
        {"name, case and blanks aside", entry(QStringLiteral("S05"), QStringLiteral(" APEX pharma "), QStringLiteral("950")),
         true, "", "Distributor Name already used.", DistributorResult::Name},
        {"ledger code", entry(QStringLiteral("S05"), QStringLiteral("Other"), QStringLiteral("900")), true, "",
         "The LedgerCode 900 already exists..please try a different ledgercode.", DistributorResult::LedgerCode},
        {"an edit to another supplier's name", entry(QStringLiteral("S03"), QStringLiteral("apex pharma"), QStringLiteral("903")),
         false, "Cura", "Distributor Name already used.", DistributorResult::Name},
        {"a supplier gone meanwhile", gone, false, "Nobody", "The Distributor S99 no longer exists.", DistributorResult::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DistributorResult r = DistributorRows::save(conn(), c.e, c.isNew, QString::fromLatin1(c.oldName));
        EXPECT_EQ(r.outcome.message(), QString::fromLatin1(c.message));
        EXPECT_EQ(r.focus, c.focus);
    }
    DistributorEntry byName = entry(QStringLiteral("S05"), QStringLiteral("Other"), QStringLiteral("950"));
    byName.ledName = QStringLiteral("Apex Pharma");
    EXPECT_EQ(DistributorRows::save(conn(), byName, true, QString()).focus, DistributorResult::LedgerName);
    // Only the case of its own name changed: no name test, the edit stands.
    DistributorEntry own = entry(QStringLiteral("S01"), QStringLiteral("APEX PHARMA"), QStringLiteral("900"));
    EXPECT_TRUE(DistributorRows::save(conn(), own, false, QStringLiteral("Apex Pharma")).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Distributor")), 1);
    EXPECT_EQ(ledgers->calls, QStringList{QStringLiteral("update 900|APEX PHARMA")});
}

// A statement failing part-way leaves nothing of the save or delete behind,
// and the look-up list hears of nothing.
TEST_F(DistributorTest, AFailurePartWayLeavesNothingHalfWritten) {
    failOn("ManuDist");
    const DistributorResult r = DistributorRows::save(conn(), entry(QStringLiteral("S02"), QStringLiteral("Blue"), QStringLiteral("901")),
                                                      true, QString());
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.outcome.message().contains(QStringLiteral("refused"))) << r.outcome.message().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Distributor WHERE DistCode = 'S02'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = '901'")), 0);
    EXPECT_EQ(counter(), QStringLiteral("S01"));

    DistributorEntry edit = entry(QStringLiteral("S01"), QStringLiteral("Apex Renamed"), QStringLiteral("900"));
    EXPECT_FALSE(DistributorRows::save(conn(), edit, false, QStringLiteral("Apex Pharma")).ok());
    EXPECT_EQ(ledger(QStringLiteral("900")), QStringLiteral("Apex Pharma|40|||"));
    EXPECT_EQ(links(QStringLiteral("S01")), QStringLiteral("M1"));
    dropTrigger();

    failOn("AccountLedger", "DELETE");
    EXPECT_FALSE(DistributorRows::remove(conn(), QStringLiteral("S01"), QStringLiteral("900")).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Distributor WHERE DistCode = 'S01'")), 1);
    EXPECT_EQ(links(QStringLiteral("S01")), QStringLiteral("M1"));
    EXPECT_TRUE(ledgers->calls.isEmpty()) << ledgers->calls.join(QLatin1Char(',')).toStdString();
}

TEST_F(DistributorTest, DeleteIsRefusedWhileTheLedgerIsInUseOrTheCheckFails) {
    conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VType, VNo, SlNo, VDate, LedCode, DbAmt, CrAmt) "
                                  "VALUES ('OB', 1, 1, '2024-04-01', '900', 10, 0)"));
    EXPECT_EQ(DistributorRows::remove(conn(), QStringLiteral("S01"), QStringLiteral("900")).outcome.message(),
              QStringLiteral("Distributor with reference can't delete"));
    emptyTables({"GeneralLedger"});
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeCr) "
                                  "VALUES (1, 'PI', 1, '2024-04-02', '900')"));
    EXPECT_EQ(DistributorRows::remove(conn(), QStringLiteral("S01"), QStringLiteral("900")).outcome.message(),
              QStringLiteral("Distributor with reference can't delete"));
    emptyTables({"TransactionMaster"});
    // A post-dated cheque waiting to be posted names it too.
    conn().execute(QStringLiteral("INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode) VALUES (1, 1, '900')"));
    EXPECT_EQ(DistributorRows::remove(conn(), QStringLiteral("S01"), QStringLiteral("900")).outcome.message(),
              QStringLiteral("Distributor with reference can't delete"));
    emptyTables({"PDChequeDetail"});

    // A check that cannot run never passes for "not in use".
    conn().execute(QStringLiteral("RENAME TABLE TransactionMaster TO tm_away"));
    EXPECT_FALSE(DistributorRows::remove(conn(), QStringLiteral("S01"), QStringLiteral("900")).ok());
    conn().execute(QStringLiteral("RENAME TABLE tm_away TO TransactionMaster"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Distributor")), 1);

    ASSERT_TRUE(DistributorRows::remove(conn(), QStringLiteral("S01"), QStringLiteral("900")).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Distributor")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = '900'")), 0);
    EXPECT_EQ(links(QStringLiteral("S01")), QString());
    EXPECT_EQ(ledgers->calls, QStringList{QStringLiteral("delete 900")});
}

TEST_F(DistributorTest, GroupListIsTheCreditorTreeDepthFirstAndSearchesBindTheirText) {
    QList<int> codes;
    for (const auto& g : DistributorRows::creditorGroups(conn())) codes << g.first;
    ASSERT_GE(codes.size(), 4);
    EXPECT_EQ(codes.first(), 24);
    EXPECT_LT(codes.indexOf(40), codes.indexOf(45));
    EXPECT_LT(codes.indexOf(45), codes.indexOf(41)) << "a group's own sub-groups come before its next sibling";

    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('902', 'O''Brien Ltd', 24)"));
    conn().execute(QStringLiteral("INSERT INTO Distributor (DistCode, DistName, LedCode, City) VALUES "
                                  "('S02', 'O''Brien Ltd', '902', 'Oslo'), ('S03', 'Orphan', '999', 'Oslo')"));
    EXPECT_EQ(DistributorRows::list(conn(), DistributorRows::All, QString()).rowCount(), 2) << "only suppliers whose ledger exists";
    EXPECT_EQ(DistributorRows::list(conn(), DistributorRows::ByName, QStringLiteral("O'B")).rowCount(), 1);
    EXPECT_EQ(DistributorRows::list(conn(), DistributorRows::ByCode, QStringLiteral("S0")).rowCount(), 0) << "a code is found whole";
    EXPECT_EQ(DistributorRows::list(conn(), DistributorRows::ByCity, QStringLiteral("os")).rowCount(), 2);
    EXPECT_TRUE(DistributorRows::find(conn(), QStringLiteral("S03")).has_value()) << "a typed code finds it all the same";
}

// In the window: the proposals, the name mirror, Enter through the fields,
// saving, showing a supplier in its ledger's own group and an edit keeping it.
TEST_F(DistributorTest, WindowCreatesShowsAndEditsASupplier) {
    frmDistributor* w = openWindow();
    EXPECT_EQ(text(w, "TxtCode"), QStringLiteral("S02"));
    EXPECT_EQ(text(w, "txtLCode"), value(QStringLiteral("SELECT MAX(CAST(LedCode AS UNSIGNED)) + 1 FROM AccountLedger "
                                                         "WHERE LedCode NOT IN ('PR','xyz','SR','CA','PA','SA','TTD','TFD','Depot')"))
                                       .toString());
    EXPECT_EQ(child<QLabel>(w, "lblTotCount")->text(), QStringLiteral("Total 1 Distributors."));
    typeInto(w, "txtname", QStringLiteral("Cura Trade "));
    EXPECT_EQ(text(w, "txtLName"), QStringLiteral("Cura Trade"));
    auto* group = child<BCombo>(w, "bcPartyAcc");
    EXPECT_EQ(group->ItemText(group->ListIndex()), QStringLiteral("24"));
    typeInto(w, "txtCity", QStringLiteral("Ber9gen'"));
    EXPECT_EQ(text(w, "txtCity"), QStringLiteral("Bergen")) << "no digit or apostrophe in a city";
    auto* manf = child<BCombo>(w, "bcManf");
    manf->setListIndex(1);
    click(w, "Cmdadd");
    EXPECT_EQ(child<QListWidget>(w, "lstManf")->count(), 1);
    const QString ledCode = text(w, "txtLCode");
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ledger(ledCode), QStringLiteral("Cura Trade|24|Bergen||Cura Trade"));
    EXPECT_EQ(links(QStringLiteral("S02")), QStringLiteral("M2"));
    EXPECT_EQ(text(w, "TxtCode"), QStringLiteral("S03")) << "new mode again";
    EXPECT_EQ(child<QTableWidget>(w, "dgGrid")->rowCount(), 2);

    // Apex's ledger stands in group 40: showing it chooses that group, and an
    // edit keeps its ledger there.
    typeInto(w, "TxtCode", QStringLiteral("s01"));
    QTest::keyClick(child<QLineEdit>(w, "TxtCode"), Qt::Key_Return);
    pump();
    EXPECT_EQ(text(w, "txtname"), QStringLiteral("Apex Pharma"));
    EXPECT_TRUE(child<QWidget>(w, "cmdedit")->hasFocus());
    EXPECT_EQ(group->ItemText(group->ListIndex()), QStringLiteral("40"));
    // The ledger carries an opening credit: an edit moves neither it nor the
    // running balance.
    BooksCheck::standOpeningBalance(conn(), QStringLiteral("900"), QStringLiteral("-1234.57"));
    click(w, "cmdedit");
    EXPECT_FALSE(child<QWidget>(w, "TxtCode")->isEnabled());
    EXPECT_FALSE(child<QWidget>(w, "txtLCode")->isEnabled());
    typeInto(w, "txtPhone", QStringLiteral("777"));
    click(w, "CmdSave");
    EXPECT_EQ(ledger(QStringLiteral("900")), QStringLiteral("Apex Pharma|40|Oslo|777|Apex Pharma"));
    EXPECT_EQ(links(QStringLiteral("S01")), QStringLiteral("M1")) << "the links shown are saved again";
    EXPECT_EQ(value(QStringLiteral("SELECT Balance FROM AccountLedger WHERE LedCode = '900'")).toString(),
              QStringLiteral("-1234.5700"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GeneralLedger WHERE LedCode = '900'")), 1);
}

// The ledger's checks as Save runs them, in their order, each with its focus;
// a group typed by its name is taken without a pick, and the new ledger gets
// that group and no balance.
TEST_F(DistributorTest, SaveChecksTheLedgerAndTakesATypedGroup) {
    frmDistributor* w = openWindow();
    auto* group = child<BCombo>(w, "bcPartyAcc");
    const struct {
        const char* what;
        const char* ledCode;  // empty: the proposal
        const char* ledName;  // null: the name mirrored from the supplier's
        const char* groupText;  // null: the group the mirror chose
        const char* message;
        const char* focus;
        const char* ledNameAfter;
    } cases[] = {
        {"no ledger name", "", "", nullptr, "Name is a Mandatory Field, Please fill it", "txtLName", ""},
        {"a group text that names no group", "", nullptr, "Nowhere", "Party account is not selected", "bcPartyAcc",
         "Delta Supply"},
        {"a ledger code in use", "900", nullptr, nullptr,
         "The LedgerCode 900 already exists..please try a different ledgercode.", "txtLName", "Delta Supply"},
        {"a ledger name in use", "", "Apex Pharma", nullptr,
         "The Ledger Name Apex Pharma already exists..please try a different ledger name.", "txtLName", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        click(w, "CmdClear");
        typeInto(w, "txtname", QStringLiteral("Delta Supply"));
        if (*c.ledCode) typeInto(w, "txtLCode", QString::fromLatin1(c.ledCode));
        if (c.ledName) typeInto(w, "txtLName", QString::fromLatin1(c.ledName));
        if (c.groupText) {
            group->setListIndex(-1);
            group->setText(QString::fromLatin1(c.groupText));
        }
        messages.clear();
        click(w, "CmdSave");
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QString::fromLatin1(c.focus));
        EXPECT_EQ(text(w, "txtLName"), QString::fromLatin1(c.ledNameAfter));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Distributor")), 1) << "nothing was written";

    click(w, "CmdClear");
    typeInto(w, "txtname", QStringLiteral("Delta Supply"));
    typeInto(w, "txtLCode", QStringLiteral("977"));
    group->setListIndex(-1);
    group->setText(QStringLiteral("City Creditors"));
    messages.clear();
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT LedCode FROM Distributor WHERE DistName = 'Delta Supply'")).toString(),
              QStringLiteral("977")) << "the typed ledger code on the supplier";
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', LedName, HeadCode, BuiltIn, IFNULL(Balance, 0)) FROM AccountLedger "
                                   "WHERE LedCode = '977'")).toString(),
              QStringLiteral("Delta Supply|45|0|0.0000"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GeneralLedger WHERE LedCode = '977'")), 0);
}

TEST_F(DistributorTest, WindowChecksItsFieldsAndAsksBeforeDeleting) {
    frmDistributor* w = openWindow();
    const struct {
        const char* code;
        const char* name;
        const char* email;
        const char* message;
    } cases[] = {{"", "X", "", "Code is a Mandatory Field, Please fill it"},
                 {"S09", " ", "", "Name is a Mandatory Field, Please fill it"},
                 {"S09", "X", "a@b@c.com", "Invalid Mail Id."},
                 {"S09", "apex PHARMA", "", "Distributor Name already used."}};
    for (const auto& c : cases) {
        typeInto(w, "TxtCode", QString::fromLatin1(c.code));
        typeInto(w, "txtname", QString::fromLatin1(c.name));
        typeInto(w, "txtEmail", QString::fromLatin1(c.email));
        messages.clear();
        click(w, "CmdSave");
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Distributor")), 1);

    auto* grid = child<QTableWidget>(w, "dgGrid");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    pump();
    ASSERT_EQ(text(w, "TxtCode"), QStringLiteral("S01"));
    messages.clear();
    answers = {MsgBox::No};
    click(w, "CmdDelete");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Do you want to Delete the Distributor 'Apex Pharma'")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Distributor")), 1);
    click(w, "CmdDelete");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Distributor")), 0);
    EXPECT_EQ(child<QLabel>(w, "lblTotCount")->text(), QStringLiteral("Total 0 Distributors."));
}

// Opened by the purchase window's supplier button the window still acts
// under the Distributor command (menu 4): without that right nothing is saved.
TEST_F(DistributorTest, PurchaseRouteChecksTheDistributorRights) {
    for (bool rights : {false, true}) {
        SCOPED_TRACE(rights ? "with rights" : "without rights");
        gUserId = QStringLiteral("admin");
        gEmpId = QStringLiteral("E0");
        auto* w = new frmDistributor;
        QPointer<frmDistributor> guard(w);
        w->show();
        pump();
        EXPECT_EQ(RightsHook::menuIdOfWindow(w), frmDistributor::kMenuId);
        typeInto(w, "txtname", QStringLiteral("Delta Supply"));
        if (!rights) loginWithoutRights();
        messages.clear();
        click(w, "CmdSave");
        EXPECT_EQ(messages.contains(RightsHook::kNoRightMessage), !rights);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Distributor WHERE DistName = 'Delta Supply'")), rights ? 1 : 0);
        if (guard) delete guard.data();
    }
}

TEST_F(DistributorTest, SearchFindsByPrefixAndFallsBackToAllOnNoRecords) {
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('902', 'Nordic', 24)"));
    conn().execute(QStringLiteral("INSERT INTO Distributor (DistCode, DistName, LedCode) VALUES ('S02', 'Nordic', '902')"));
    frmDistributor* w = openWindow();
    auto* option = child<QComboBox>(w, "cboSearch");
    auto* grid = child<QTableWidget>(w, "dgGrid");
    option->setFocus();
    QTest::keyClick(option, Qt::Key_Down);
    QTest::keyClick(option, Qt::Key_Down);  // "Name"
    pump();
    ASSERT_EQ(option->currentIndex(), 2);
    typeInto(w, "txtSearch", QStringLiteral("nor"));
    click(w, "cmdSearch");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("S02"));
    EXPECT_EQ(text(w, "txtname"), QString()) << "a search shows no supplier until a row is picked";
    typeInto(w, "txtSearch", QStringLiteral("zz"));
    click(w, "cmdSearch");
    EXPECT_EQ(messages, QStringList{QStringLiteral("No records")});
    EXPECT_EQ(option->currentIndex(), 0);
    EXPECT_EQ(grid->rowCount(), 2);

    // Clear after a search with rows lists every supplier again.
    option->setCurrentIndex(2);
    emit option->activated(2);
    typeInto(w, "txtSearch", QStringLiteral("nor"));
    click(w, "cmdSearch");
    ASSERT_EQ(grid->rowCount(), 1);
    click(w, "CmdClear");
    EXPECT_EQ(option->currentIndex(), 0);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_FALSE(child<QWidget>(w, "txtSearch")->isEnabled());
}

// The sort menu re-reads the suppliers from the sort state the grid's
// headings set; the statement the menu runs must hold for every column.
TEST_F(DistributorTest, SortStateOfEachColumnReadsTheGridAgain) {
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('902', 'Nordic', 24)"));
    conn().execute(QStringLiteral("INSERT INTO Distributor (DistCode, DistName, LedCode, City) VALUES ('S02', 'Nordic', '902', 'Alta')"));
    frmDistributor* w = openWindow();
    auto* grid = child<QTableWidget>(w, "dgGrid");
    QHeaderView* header = grid->horizontalHeader();
    for (int column = 0; column < grid->columnCount(); ++column) {
        SCOPED_TRACE(column);
        emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(column) + 2, 2));
        if (ShellHooks::gSortColumn.isEmpty()) continue;
        ShellHooks::gSortGrid(conn().openRecordset(QStringLiteral("Select %1 from %2 order by %3 desc")
                                                       .arg(ShellHooks::gSortFields, ShellHooks::gSortFrom, ShellHooks::gSortColumn))
                                  .detach());
        ASSERT_EQ(grid->rowCount(), 2);
    }
    emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(4) + 2, 2));
    ShellHooks::gSortGrid(conn().openRecordset(QStringLiteral("Select %1 from %2 order by %3")
                                                   .arg(ShellHooks::gSortFields, ShellHooks::gSortFrom, ShellHooks::gSortColumn))
                              .detach());
    EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("Alta"));
}

// The ledger name the window offers from the distributor's name is replaced by
// a name typed into it, however the box was entered (by Enter, Tab or code): the
// new creditor ledger never takes the name twice.
TEST_F(DistributorTest, ANameTypedIntoTheOfferedLedgerNameReplacesIt) {
    frmDistributor* w = openWindow();
    typeInto(w, "txtname", QStringLiteral("MedLine Distributors"));
    auto* ledgerName = child<QLineEdit>(w, "txtLName");
    ASSERT_EQ(ledgerName->text(), QStringLiteral("MedLine Distributors"));
    for (const Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::TabFocusReason, Qt::MouseFocusReason}) {
        child<QLineEdit>(w, "txtCity")->setFocus();
        pump();
        ledgerName->setFocus(reason);
        pump();
        QTest::keyClicks(ledgerName, QStringLiteral("MedLine Distributors"));
        EXPECT_EQ(ledgerName->text(), QStringLiteral("MedLine Distributors")) << int(reason);
    }
    const QString ledCode = text(w, "txtLCode");
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ledger(ledCode).startsWith(QStringLiteral("MedLine Distributors|24|"))) << ledger(ledCode).toStdString();
}

// The manufacturer links: Enter on a text that names no manufacturer moves on
// and links nothing; with products carrying no manufacturer the links are shut
// in a new supplier, and Edit opens them all the same.
TEST_F(DistributorTest, ManufacturerLinksFollowTheSettingExceptInAnEdit) {
    frmDistributor* w = openWindow();
    auto* manf = child<BCombo>(w, "bcManf");
    manf->setFocus();
    manf->setText(QStringLiteral("Nobody"));
    QTest::keyClick(manf->lineEdit(), Qt::Key_Return);
    pump();
    EXPECT_EQ(child<QListWidget>(w, "lstManf")->count(), 0);
    EXPECT_FALSE(manf->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == manf)
        << "the focus moved on";
    w->close();
    pump();

    gBlnManufacturer = false;
    w = openWindow();
    EXPECT_FALSE(child<QWidget>(w, "bcManf")->isEnabled());
    EXPECT_FALSE(child<QWidget>(w, "lstManf")->isEnabled());
    typeInto(w, "TxtCode", QStringLiteral("S01"));
    QTest::keyClick(child<QLineEdit>(w, "TxtCode"), Qt::Key_Return);
    pump();
    click(w, "cmdedit");
    for (const char* name : {"bcManf", "lstManf", "Cmdadd"}) EXPECT_TRUE(child<QWidget>(w, name)->isEnabled()) << name;
    EXPECT_EQ(child<QListWidget>(w, "lstManf")->count(), 1) << "its link to Medico";
}
