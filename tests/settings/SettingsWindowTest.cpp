#include "SettingsFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "settings/SettingsWindows.h"
#include "settings/TaxColumns.h"
#include "settings/frmDefaultsettings.h"
#include "core/ui/ComboPick.h"
#include "settings/frmSetClStk.h"
#include "settings/frmSetting.h"
#include "support/Restore.h"

#include "support/SettledWindows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolBar>

namespace {

// A main window with the items the settings follow, found by name.
struct MainWindow {
    MainWindow() {
        window.setObjectName("mdiOrbane");
        auto* toolbar = new QToolBar(&window);
        toolbar->setObjectName("tbMenu");
        window.addToolBar(toolbar);
        for (const auto& [name, id] : std::initializer_list<std::pair<const char*, int>>{
                 {"mnuFreeIssue", 31}, {"mnuDepot", 12}, {"mnuRptForeignCurTrans", 183}}) {
            auto* a = new QAction(QString::fromLatin1(name), &window);
            a->setObjectName(QString::fromLatin1(name));
            a->setProperty("menuId", id);
            window.menuBar()->addAction(a);
        }
        auto* button = toolbar->addAction(QStringLiteral("a183"));
        button->setObjectName(QStringLiteral("a183"));
        WindowRegistry::setMainWindow(&window);
    }
    ~MainWindow() { WindowRegistry::setMainWindow(nullptr); }
    QAction* item(const char* name) { return window.findChild<QAction*>(QString::fromLatin1(name)); }
    QMainWindow window;
};

}  // namespace

class SettingsWindowTest : public SettingsDbTest {
protected:
    void SetUp() override {
        openProgramConnection();
        SettingsDbTest::SetUp();
        gUserId = QStringLiteral("admin");
        gEmpId = QStringLiteral("E0");
        gTaxApplicable = true;
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.text;
            return MsgBox::Ok;
        });
    }
    void TearDown() override {
        MsgBox::setHandler({});
        deleteTopLevels([](QWidget* w) { return w->objectName().startsWith("frm"); });
        SettingsDbTest::TearDown();
    }
    frmSetting* open() {
        auto* w = new frmSetting;
        RightsHook::actUnder(w, 95);
        w->Form_Load();
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
    template <typename T = QWidget>
    static T* child(QWidget* w, const QString& name, int index = -1) {
        for (T* c : w->findChildren<T*>(name))
            if (index < 0 || c->property("Index").toInt() == index) return c;
        return nullptr;
    }
    // A click on the box itself (a check box takes clicks only on its mark and caption).
    static void click(QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    QStringList boxes;
};

TEST_F(SettingsWindowTest, LoadsTheCompanysSettings) {
    frmSetting* w = open();
    EXPECT_TRUE(w->loaded());
    EXPECT_TRUE(child<QCheckBox>(w, "chkSalesFree")->isChecked());      // salesfree "1"
    EXPECT_TRUE(child<QCheckBox>(w, "ChkOpBal")->isChecked());          // blnopbal "-1"
    EXPECT_FALSE(child<QCheckBox>(w, "chkDepot")->isChecked());
    EXPECT_EQ(child<QLineEdit>(w, "txtDecimal")->text(), "2");
    EXPECT_EQ(child<BCombo>(w, "bcSalesRate")->Text(), "SalesRate 1");
    EXPECT_EQ(child<QLineEdit>(w, "txtCount")->text(), "1");
    EXPECT_TRUE(child<QRadioButton>(w, "optNstock", 1)->isChecked());   // nstock "1"
    EXPECT_TRUE(child<QCheckBox>(w, "chktax1", 6)->isChecked());        // VAT in use
    EXPECT_EQ(child<QLineEdit>(w, "txttax01", 0)->text(), "Tax1");
    EXPECT_FALSE(child<QLineEdit>(w, "txttax01", 0)->isEnabled());
    EXPECT_EQ(child<BCombo>(w, "BcCashAccount")->ItemText(child<BCombo>(w, "BcCashAccount")->ListIndex()), "CA");
    EXPECT_TRUE(child<QRadioButton>(w, "OptClosingStk", 0)->isChecked());
    // The Printer page says where prints go on a desk with no printer (and only there).
    auto* noPrinter = child<QLabel>(w, "lblNoPrinter");
    ASSERT_NE(noPrinter, nullptr);
    EXPECT_EQ(noPrinter->text(), frmSetting::kNoPrinterText);
    EXPECT_EQ(!noPrinter->isHidden(), QPrinterInfo::availablePrinters().isEmpty());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
}

// Missing tax rows and a near-expiry value without its dash give the fields'
// defaults, a font size off the list selects none; the load goes to its end.
TEST_F(SettingsWindowTest, LoadsOnImperfectData) {
    conn().execute("DELETE FROM taxmaster WHERE taxcode >= 3");
    gShortExpiring = QStringLiteral("12");
    conn().execute("UPDATE ParamList SET ParamValue = '40' WHERE ParamName = 'FontSize'");
    frmSetting* w = open();
    EXPECT_TRUE(w->loaded());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_FALSE(child<QCheckBox>(w, "chktax1", 6)->isChecked());
    EXPECT_EQ(child<QLineEdit>(w, "txtCount")->text(), "1");
    EXPECT_EQ(child<BCombo>(w, "bcPeriod")->ListIndex(), 0);
    EXPECT_EQ(child<BCombo>(w, "bcFontSize")->ListIndex(), -1);
    EXPECT_EQ(child<BCombo>(w, "bcFontSize")->Text(), "");
}

// No text box of the window takes an apostrophe: the currency words, the tax names.
TEST_F(SettingsWindowTest, EnterMovesOnApostrophesAreDroppedAndEditsLightApply) {
    frmSetting* w = open();
    auto* apply = child<QPushButton>(w, "CmdApply");
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_FALSE(apply->isEnabled());
    child<QListWidget>(w, "lstOption")->setCurrentRow(6);  // Regional
    auto* currency = child<QLineEdit>(w, "txtCurrency");
    currency->setFocus();
    QTest::keyClicks(currency, "Rupee's");
    EXPECT_EQ(currency->text(), "Rupees");
    EXPECT_TRUE(apply->isEnabled());
    QTest::keyClick(currency, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "txtFraction"));

    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(param("CURRENCY").toString(), "Rupees");
    EXPECT_EQ(gCurrencyName, "Rupees");
    const struct {
        const char* box;
        int index;
        int page;
    } others[] = {{"txtFraction", -1, 6}, {"txttax01", 0, 9}, {"txtTax1", -1, 0}, {"txtTax2", -1, 0}};
    for (const auto& o : others) {
        child<QListWidget>(w, "lstOption")->setCurrentRow(o.page);
        auto* b = child<QLineEdit>(w, QLatin1String(o.box), o.index);
        b->setEnabled(true);
        b->setFocus();
        b->clear();
        QTest::keyClicks(b, "1'2");
        EXPECT_EQ(b->text(), "12") << o.box;
    }

    // A space on a check box is an edit too.
    child<QListWidget>(w, "lstOption")->setCurrentRow(0);
    auto* depot = child<QCheckBox>(w, "chkDepot");
    depot->setFocus();
    QTest::keyClick(depot, Qt::Key_Space);
    EXPECT_TRUE(apply->isEnabled());
}

// Enter moves on from the fields that take it, goes into the lock date or the
// day count from the edit-lock modes, and does nothing on the others.
TEST_F(SettingsWindowTest, EnterMovesOnFromTheFieldsThatTakeIt) {
    Restore keepDosage(gBlnDosage);
    gBlnDosage = true;
    frmSetting* w = open();
    click(child<QCheckBox>(w, "chkOEditLock"));  // the lock's fields enabled
    child<QListWidget>(w, "lstOption")->setCurrentRow(10);
    if (!child<QCheckBox>(w, "chkcrlimit")->isChecked()) click(child<QCheckBox>(w, "chkcrlimit"));
    const struct {
        const char* control;
        int index;
        int page;
        const char* after;  // "" stays, "+" moves on, else the control reached
    } cases[] = {
        {"lstOption", -1, 0, "+"},        {"optExBudget", 1, 7, "+"},  {"optNstock", 0, 4, "+"},
        {"chkdisafter", -1, 9, "+"},      {"chkVatforFree", -1, 9, "+"}, {"chktax1", 3, 9, "+"},
        {"txtFraction", -1, 6, "+"},      {"chkSalesFree", -1, 1, "+"}, {"bcPeriod", -1, 8, "+"},
        {"optEditLock", 0, 0, "dtpEditLock"}, {"dtpEditLock", -1, 0, ""}, {"optEditLock", 1, 0, "txtEditDays"},
        {"chkcrlimit", -1, 10, ""},       {"optcrlimit", 1, 10, ""},   {"chkDosage", -1, 1, ""},
        {"optDEnglish", -1, 1, ""},       {"chkCess", -1, 9, ""},      {"OptClosingStk", 0, 11, ""},
    };
    for (const auto& c : cases) {
        child<QListWidget>(w, "lstOption")->setCurrentRow(c.page);
        if (c.page == 11) child<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
        QWidget* control = child(w, QLatin1String(c.control), c.index);
        ASSERT_TRUE(control && control->isEnabled()) << c.control;
        if (QLatin1String(c.control) == QLatin1String("optEditLock")) click(control);  // the mode chosen
        control->setFocus();
        QApplication::processEvents();
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from, Qt::Key_Return);
        QApplication::processEvents();
        QWidget* to = QApplication::focusWidget();
        if (QLatin1String(c.after).isEmpty()) EXPECT_EQ(to, from) << c.control << ' ' << c.index;
        else if (QLatin1String(c.after) == QLatin1String("+")) EXPECT_NE(to, from) << c.control << ' ' << c.index;
        else EXPECT_TRUE(to && (to == child(w, QLatin1String(c.after)) || child(w, QLatin1String(c.after))->isAncestorOf(to)))
            << c.control << ' ' << c.index << " reached " << (to ? to->objectName().toStdString() : "nothing");
    }
}

TEST_F(SettingsWindowTest, ApplyStoresAndTheMenusFollow) {
    MainWindow main;
    main.item("mnuDepot")->setVisible(false);
    frmSetting* w = open();
    click(child<QCheckBox>(w, "chkDepot"));
    click(child<QCheckBox>(w, "chkMultiCurrency"));
    QTest::mouseClick(child<QPushButton>(w, "CmdApply"), Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_EQ(param("BLNDEPOT").toString(), "1");
    EXPECT_TRUE(gBlnDepot);
    EXPECT_TRUE(main.item("mnuDepot")->isVisible());
    EXPECT_TRUE(main.window.findChild<QAction*>("a183")->isVisible());
    // OK saves whether Apply is lit or not, and closes.
    QPointer<frmSetting> guard(w);
    click(child<QCheckBox>(w, "chkMultiCurrency"));
    QTest::mouseClick(child<QPushButton>(w, "cmdOk"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(param("BLNMULTICURRENCY").toString(), "0");
    EXPECT_FALSE(main.window.findChild<QAction*>("a183")->isVisible());
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

TEST_F(SettingsWindowTest, ApplyAndOkNeedTheRight) {
    frmSetting* w = open();
    gEmpId = QStringLiteral("E5");  // no right without the users area's grants
    click(child<QCheckBox>(w, "chkDepot"));
    QTest::mouseClick(child<QPushButton>(w, "CmdApply"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(w, "cmdOk"), Qt::LeftButton);
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes.value(0), RightsHook::kNoRightMessage);
    EXPECT_EQ(param("BLNDEPOT").toString(), "0");
    EXPECT_TRUE(w->isVisible());

    // Holding the menu is not enough: a show-only right of it saves nothing, nor
    // does the administrator's window acting under no menu.
    struct Hooks {
        static void reset() {
            RightsHook::menuRight = {};
            RightsHook::buttonRight = {};
        }
        ~Hooks() { reset(); }
    } hooks;
    RightsHook::menuRight = [](int) { return true; };
    RightsHook::buttonRight = [](int, QChar letter) { return letter == QLatin1Char('H'); };
    for (const bool noMenu : {false, true}) {
        if (noMenu) {
            Hooks::reset();
            gEmpId = QStringLiteral("E0");
            RightsHook::actUnder(w, -1);
        }
        boxes.clear();
        QTest::mouseClick(child<QPushButton>(w, "CmdApply"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, "cmdOk"), Qt::LeftButton);
        EXPECT_EQ(boxes, QStringList({RightsHook::kNoRightMessage, RightsHook::kNoRightMessage})) << noMenu;
        EXPECT_EQ(param("BLNDEPOT").toString(), "0") << noMenu;
        EXPECT_TRUE(w->isVisible()) << noMenu;
    }
}

// A failed save is shown with its reason; OK keeps the window open with what was
// typed, and nothing is stored.
TEST_F(SettingsWindowTest, FailedSaveKeepsTheWindowAndTheEdits) {
    frmSetting* w = open();
    child<QListWidget>(w, "lstOption")->setCurrentRow(6);
    auto* currency = child<QLineEdit>(w, "txtCurrency");
    currency->setFocus();
    QTest::keyClicks(currency, "Dinar");
    conn().execute("RENAME TABLE rptdetails TO rptdetails_away");
    conn().execute("CREATE VIEW rptdetails AS SELECT fld_name, TaxField, MIN(TaxFlag) AS TaxFlag "
                   "FROM rptdetails_away GROUP BY fld_name, TaxField");
    QTest::mouseClick(child<QPushButton>(w, "cmdOk"), Qt::LeftButton);
    conn().execute("DROP VIEW rptdetails");
    conn().execute("RENAME TABLE rptdetails_away TO rptdetails");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Data saving failed")) << boxes[0].toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(currency->text(), "Dinar");
    EXPECT_NE(param("CURRENCY").toString(), "Dinar");
    EXPECT_TRUE(child<QPushButton>(w, "CmdApply")->isEnabled());
}

// A tax column removed at another desk after the window showed it is told,
// and nothing is saved: the row is not made again and no other row changes.
TEST_F(SettingsWindowTest, ATaxColumnRemovedSinceShownFailsTheSave) {
    const auto taxRows = [this] {
        return conn()
            .scalar("SELECT GROUP_CONCAT(CONCAT_WS(':', taxcode, taxname, isenabled) ORDER BY taxcode) FROM taxmaster")
            .toString();
    };
    const struct {
        QList<int> removed;
    } cases[] = {{{4}}, {{0, 6}}};
    for (const auto& c : cases) {
        frmSetting* w = open();
        child<QListWidget>(w, "lstOption")->setCurrentRow(9);
        click(child<QCheckBox>(w, "chktax1", 0));
        auto* name = child<QLineEdit>(w, "txttax01", 0);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "GST");
        for (int code : c.removed) conn().execute("DELETE FROM taxmaster WHERE taxcode = ?", {code});
        const QString before = taxRows();
        boxes.clear();
        QTest::mouseClick(child<QPushButton>(w, "CmdApply"), Qt::LeftButton);
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Data saving failed\n") + TaxColumns::missingColumnsText(c.removed)});
        EXPECT_EQ(taxRows(), before);
        EXPECT_TRUE(w->isVisible());
        conn().execute("DELETE FROM taxmaster");
        conn().execute("INSERT INTO taxmaster SELECT * FROM saved_taxmaster");
        w->close();
    }
    EXPECT_EQ(TaxColumns::missingColumnsText({4}),
              "The tax column of code 4 is not stored: it was deleted at another desk. Nothing was saved.");
    EXPECT_EQ(TaxColumns::missingColumnsText({0, 6}),
              "The tax columns of codes 0, 6 are not stored: they were deleted at another desk. Nothing was saved.");
}

// The cess switch and the "Free Issue" item act at once, and Cancel puts them back.
TEST_F(SettingsWindowTest, CancelPutsBackTheCessSwitchAndFreeIssue) {
    MainWindow main;
    main.item("mnuFreeIssue")->setVisible(true);
    frmSetting* w = open();
    const bool cess = gBlnCess;
    child<QListWidget>(w, "lstOption")->setCurrentRow(9);
    click(child<QCheckBox>(w, "chkCess"));
    EXPECT_NE(gBlnCess, cess);
    child<QListWidget>(w, "lstOption")->setCurrentRow(1);
    click(child<QCheckBox>(w, "chkSalesFree"));
    EXPECT_FALSE(main.item("mnuFreeIssue")->isVisible());
    EXPECT_FALSE(child<QCheckBox>(w, "chkFree")->isEnabled());
    QTest::keyClick(child<QCheckBox>(w, "chkSalesFree"), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(gBlnCess, cess);
    EXPECT_TRUE(main.item("mnuFreeIssue")->isVisible());
    EXPECT_EQ(param("salesfree").toString(), "1");
}

TEST_F(SettingsWindowTest, TaxPageInterlocks) {
    frmSetting* w = open();
    child<QListWidget>(w, "lstOption")->setCurrentRow(9);
    auto* vat = child<QCheckBox>(w, "chktax1", 6);
    auto* tax1 = child<QCheckBox>(w, "chktax1", 0);
    click(tax1);
    EXPECT_TRUE(child<QLineEdit>(w, "txttax01", 0)->isEnabled());
    click(vat);
    EXPECT_FALSE(child<QCheckBox>(w, "chkCess")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(w, "chkCess")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(w, "chkVatforFree")->isEnabled());
    EXPECT_FALSE(gBlnCess);
    auto* discount = child<QCheckBox>(w, "chktax1", 3);
    auto* after = child<QCheckBox>(w, "chkdisafter");
    if (discount->isChecked()) click(discount);
    click(after);
    EXPECT_TRUE(discount->isChecked());
    click(discount);
    EXPECT_FALSE(after->isChecked());
}

// The tax page with taxes applicable and not: without them the red "Tax Not
// Applicable" and the Discount box stand where the tax names (the "Tax Names"
// frame, Frame1), VAT, Vat for free, After Tax and Cess were.
TEST_F(SettingsWindowTest, TaxPageWhenTaxesDoNotApply) {
    for (const bool applicable : {true, false}) {
        SCOPED_TRACE(applicable ? "applicable" : "not applicable");
        gTaxApplicable = applicable;
        frmSetting* w = open();
        child<QListWidget>(w, "lstOption")->setCurrentRow(9);
        QApplication::processEvents();
        auto* frame = child<QGroupBox>(w, "Frame1");
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->title(), "Tax Names");
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(child<QCheckBox>(w, "chktax1", i)->parentWidget(), frame);
            EXPECT_EQ(child<QCheckBox>(w, "chktax1", i)->isVisible(), applicable) << "Tax " << i + 1;
            EXPECT_EQ(child<QLineEdit>(w, "txttax01", i)->isVisible(), applicable) << "Tax " << i + 1 << "'s name";
        }
        EXPECT_TRUE(child<QCheckBox>(w, "chktax1", 3)->isVisible()) << "Discount";
        for (const char* name : {"chkVatforFree", "chkdisafter", "chkCess"})
            EXPECT_EQ(child<QCheckBox>(w, name)->isVisible(), applicable) << name;
        EXPECT_EQ(child<QCheckBox>(w, "chktax1", 6)->isVisible(), applicable) << "VAT";
        auto* message = child<QLabel>(w, "Label15");
        EXPECT_EQ(message->isVisible(), !applicable);
        EXPECT_EQ(message->text(), "Tax Not Applicable");
        delete w;
    }
}

TEST_F(SettingsWindowTest, RegisteredWindowTakesWordsFromOtherWindowsBeforeItIsShown) {
    registerSettingsWindows();
    // Loading hidden changes nothing in the running program.
    conn().execute("UPDATE taxmaster SET isenabled = 0 WHERE taxcode = 7");
    gBlnCess = true;
    QWidget* w = WindowRegistry::window("frmSetting");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(gBlnCess);
    EXPECT_FALSE(w->findChild<QCheckBox*>("chkCess")->isChecked());
    w->findChild<QLineEdit*>("txtCurrency")->setProperty("text", QStringLiteral("Dirham"));
    EXPECT_EQ(WindowRegistry::window("frmSetting"), w);
    RightsHook::actUnder(w, 95);
    w->show();
    EXPECT_EQ(w->findChild<QLineEdit*>("txtCurrency")->text(), "Dirham");
}

// ---- the two windows no command opens ----------------------------------------------------

TEST_F(SettingsWindowTest, ClosingStockWindowCreatesTheRowAndStoresTheMode) {
    conn().execute("DELETE FROM ParamList WHERE ParamName = 'CSTOCK'");
    auto* w = new frmSetClStk;
    RightsHook::actUnder(w, 95);
    w->show();
    EXPECT_EQ(param("CSTOCK").toString(), "A");
    auto* apply = child<QPushButton>(w, "cmdSet", 2);
    EXPECT_FALSE(apply->isEnabled());
    click(child<QRadioButton>(w, "optClStk", 1));
    EXPECT_TRUE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(param("CSTOCK").toString(), "M");
    // Esc closes without storing.
    click(child<QRadioButton>(w, "optClStk", 0));
    QTest::keyClick(child<QRadioButton>(w, "optClStk", 0), Qt::Key_Escape);
    EXPECT_EQ(param("CSTOCK").toString(), "M");
}

TEST_F(SettingsWindowTest, ClosingStockWindowOpensOnManualAndNeedsTheRight) {
    conn().execute("UPDATE ParamList SET ParamValue = ' a ' WHERE ParamName = 'CSTOCK'");
    auto* w = new frmSetClStk;
    w->show();
    EXPECT_TRUE(child<QRadioButton>(w, "optClStk", 1)->isChecked());
    EXPECT_TRUE(child<QPushButton>(w, "cmdSet", 2)->isEnabled());
    QTest::mouseClick(child<QPushButton>(w, "cmdSet", 0), Qt::LeftButton);  // acts under no menu
    EXPECT_EQ(boxes.value(0), RightsHook::kNoRightMessage);
    EXPECT_EQ(param("CSTOCK").toString(), " a ");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(SettingsWindowTest, DefaultSettingsWindowStoresTheDefaults) {
    conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('BK1', 'City Bank', 10)");
    conn().execute("INSERT INTO Employee (EmpID, EmpName, Dept, SalesMan) VALUES ('E9', 'Nadia', 'Sales', 1)");
    conn().execute("DELETE FROM ParamList WHERE ParamName = 'CSTOCK'");
    auto* w = new frmDefaultsettings;
    RightsHook::actUnder(w, 95);
    w->show();
    EXPECT_EQ(param("CSTOCK").toString(), "A");
    auto* bank = child<BCombo>(w, "BcBankAccount");
    bank->setListIndex(bank->ItemTextIndex("BK1"));
    auto* sales = child<BCombo>(w, "bcSalesMan");
    sales->setListIndex(sales->ItemTextIndex("E9"));
    click(child<QRadioButton>(w, "optClStk", 1));
    QPointer<QWidget> guard(w);
    QTest::mouseClick(child<QPushButton>(w, "CmdApply"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_EQ(param("bank").toString(), "BK1");
    EXPECT_EQ(param("cash").toString(), "CA");
    EXPECT_EQ(param("Salesman").toString(), "E9");
    EXPECT_EQ(param("Depot").toString(), "1");
    EXPECT_EQ(param("CSTOCK").toString(), "M");
    EXPECT_EQ(gSalesmanParam, "E9");
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

// Two salesmen of one name: the default salesman is the one picked (the
// second), by his code; the name typed, which both have, is refused and
// nothing is stored.
TEST_F(SettingsWindowTest, DefaultSalesmanIsTheOnePickedOfTwoOfOneName) {
    conn().execute("INSERT INTO Employee (EmpID, EmpName, Dept, SalesMan) VALUES ('E7', 'Nadia', 'Sales', 1), "
                   "('E8', 'Nadia', 'Sales', 1)");
    const QString before = param("Salesman").toString();
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed" : "picked");
        boxes.clear();
        auto* w = new frmDefaultsettings;
        RightsHook::actUnder(w, 95);
        w->show();
        QApplication::setActiveWindow(w);
        auto* sales = child<BCombo>(w, "bcSalesMan");
        const int second = sales->ItemTextIndex("E8");
        ASSERT_GE(second, 1);
        sales->setFocus();
        if (typed) {
            QTest::keyClicks(sales->lineEdit(), "nadia");
            QTest::keyClick(sales->lineEdit(), Qt::Key_Tab);
        } else {
            sales->setListIndex(second);  // as a pick from its list
        }
        QPointer<QWidget> guard(w);
        QTest::mouseClick(child<QPushButton>(w, "CmdApply"), Qt::LeftButton);
        QApplication::processEvents();
        if (typed) {
            EXPECT_EQ(boxes, QStringList{namedTwiceMessage("salesman", "nadia")});
            EXPECT_EQ(param("Salesman").toString(), before);
            delete guard.data();
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
            EXPECT_EQ(param("Salesman").toString(), "E8");
        }
    }
}

// The edit-lock date typed outside the financial period is refused with a
// word and kept for correction, never pulled to the period's start or end;
// one typed within it is taken as typed.
TEST_F(SettingsWindowTest, TheEditLockDateIsTypedWithinTheFinancialPeriod) {
    Restore<QDate, QDate> keep(gPeriodFrom, gPeriodTo);
    gPeriodFrom = QDate(2026, 4, 1);
    gPeriodTo = QDate(2027, 3, 31);
    frmSetting* w = open();
    click(child<QCheckBox>(w, "chkOEditLock"));
    auto* lock = child<DatePicker>(w, "dtpEditLock");
    ASSERT_TRUE(lock->isEnabled());
    lock->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(lock->hasFocus());
    const QDate held = lock->Value();
    boxes.clear();
    QTest::keyClicks(lock, QStringLiteral("31/Mar/2026"));
    QTest::keyClick(lock, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes, QStringList{"Enter a date from 01/Apr/2026 to 31/Mar/2027"});
    EXPECT_EQ(lock->Value(), held);
    EXPECT_TRUE(lock->hasFocus());
    EXPECT_TRUE(lock->isTyping()) << "kept for correction";
    boxes.clear();
    QTest::keyClicks(lock, QStringLiteral("30/Apr/2026"));
    QTest::keyClick(lock, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(lock->Value(), QDate(2026, 4, 30));
    EXPECT_FALSE(lock->hasFocus());
}

TEST_F(SettingsWindowTest, GeneralAndAccountsInterlocksAndFieldRules) {
    frmSetting* w = open();
    // Day closing: ticking sets midnight, unticking greys the time and keeps it.
    auto* time = child<QTimeEdit>(w, "DTPTime");
    EXPECT_FALSE(time->isEnabled());
    EXPECT_EQ(time->time(), QTime(18, 0));
    click(child<QCheckBox>(w, "ChkDayClose"));
    EXPECT_TRUE(time->isEnabled());
    EXPECT_EQ(time->time(), QTime(0, 0));
    time->setTime(QTime(21, 15));
    click(child<QCheckBox>(w, "ChkDayClose"));
    EXPECT_FALSE(time->isEnabled());
    EXPECT_EQ(time->time(), QTime(21, 15));

    // Edit lock: the frame follows the switch, the date or the day count the mode.
    gEditLockDays = 12;
    click(child<QCheckBox>(w, "chkOEditLock"));
    EXPECT_TRUE(child<QWidget>(w, "fraEditLock")->isEnabled());
    EXPECT_TRUE(child<QWidget>(w, "dtpEditLock")->isEnabled());
    EXPECT_FALSE(child<QWidget>(w, "txtEditDays")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(w, "txtEditDays")->text(), "12");
    click(child<QRadioButton>(w, "optEditLock", 1));
    EXPECT_FALSE(child<QWidget>(w, "dtpEditLock")->isEnabled());
    EXPECT_TRUE(child<QWidget>(w, "txtEditDays")->isEnabled());
    click(child<QCheckBox>(w, "chkOEditLock"));
    EXPECT_FALSE(child<QWidget>(w, "fraEditLock")->isEnabled());
    EXPECT_FALSE(child<QWidget>(w, "txtEditDays")->isEnabled());

    // Credit limit off: "Ignore" chosen and the options greyed.
    child<QListWidget>(w, "lstOption")->setCurrentRow(10);
    click(child<QCheckBox>(w, "chkcrlimit"));
    click(child<QRadioButton>(w, "optcrlimit", 2));
    click(child<QCheckBox>(w, "chkcrlimit"));
    EXPECT_TRUE(child<QRadioButton>(w, "optcrlimit", 0)->isChecked());
    EXPECT_FALSE(child<QWidget>(w, "Frame7")->isEnabled());

    // Decimal places and the near-expiry count are put right when left.
    child<QListWidget>(w, "lstOption")->setCurrentRow(6);
    auto* decimals = child<QLineEdit>(w, "txtDecimal");
    for (const auto& [typed, kept] : std::vector<std::pair<QString, QString>>{{"0", "3"}, {"7", "3"}, {"x", "3"}, {"2", "2"}}) {
        decimals->setFocus();
        decimals->selectAll();
        QTest::keyClicks(decimals, typed);
        QTest::keyClick(decimals, Qt::Key_Tab);
        EXPECT_EQ(decimals->text(), kept) << typed.toStdString();
    }
    child<QListWidget>(w, "lstOption")->setCurrentRow(8);
    auto* count = child<QLineEdit>(w, "txtCount");
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, "0");
    QTest::keyClick(count, Qt::Key_Tab);
    EXPECT_EQ(count->text(), "1");
}

TEST_F(SettingsWindowTest, LoadCreatesTheClosingStockRowAndTheDefaultsSave) {
    conn().execute("DELETE FROM ParamList WHERE ParamName = 'CSTOCK'");
    frmSetting* w = open();
    EXPECT_EQ(param("CSTOCK").toString(), "A");
    child<QListWidget>(w, "lstOption")->setCurrentRow(11);
    auto* tabs = child<QTabWidget>(w, "SSTab1");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(child<QWidget>(w, "OptClosingStk", 0)->focusPolicy(), Qt::StrongFocus);
    EXPECT_NE(child<QWidget>(w, "BcCashAccount")->focusPolicy(), Qt::StrongFocus);
    click(child<QRadioButton>(w, "OptClosingStk", 1));
    QTest::mouseClick(child<QPushButton>(w, "CmdApply"), Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_EQ(param("CSTOCK").toString(), "M");
    EXPECT_EQ(param("cash").toString(), "CA");
    EXPECT_EQ(param("Depot").toString(), "1");
}

// Every control the design gives a tip shows it, on whatever page it stands.
TEST_F(SettingsWindowTest, EveryControlShowsItsTip) {
    const struct {
        const char* control;
        int index;
        const char* tip;
    } tips[] = {
        {"lstOption", -1, "Select an option to change/edit settings"},
        {"cmdOk", -1, "Cilck OK to apply settings and close the form (Alt+O)"},
        {"cmdCancel", -1, "Click to cancel the selection (Alt+C)"},
        {"CmdApply", -1, "Cilck OK to apply settings (Alt+A)"},
        {"dtpEditLock", -1, "Select Date"},
        {"txtEditDays", -1, "Enter number of days"},
        {"chkAutoCode", -1, "Select this option to generate the product code automatically"},
        {"chkMultiCurrency", -1, "Click to enable/disable Allow Multi-Currency"},
        {"ChkDayClose", -1, "Select  to enable day closing at the specified time"},
        {"DTPTime", -1, "Please Set time"},
        {"chkDepot", -1, "Click to enable/disable Depot"},
        {"chkHideNoStockBatch", -1,
         "Select this option to hide the display of batch information for products with zero stock"},
        {"ChkRoundOff", -1, "Select this option to round off the amount to the nearest whole number"},
        {"txtTax1", -1, "Enter Tax1 Name"},
        {"txtTax2", -1, "Enter Tax2 Name"},
        {"chkMRPVat", -1, "Click to enable/disable Allow VAT calculation on MRP"},
        {"chkManuf", -1, "Select this option to enable manufacturer"},
        {"chkMultiSaleRate", -1, "Select to enable multi rate column in invoice"},
        {"bcSalesRate", -1, "Select default sales rate"},
        {"chkInsurance", -1, "Select to add insurance companies"},
        {"chkPatient", -1, "Select to display the customer name field in sales invoice"},
        {"chkDoctor", -1, "Select to display the Doctor field in sales invoice"},
        {"ChkArea", -1, "Select to display the area name field in sales invoice"},
        {"chkFree", -1, "Select to skip the Free Qty field while entering data in sales invoice"},
        {"chkSalesDue", -1, "Select to display due days field in invoice"},
        {"chkDiscPer", -1, "Select to skip the discount % field while entering data in invoices"},
        {"chkRateEdit", -1, "Select to permit the user to edit the rates"},
        {"chkShowTaxInfo", -1, "Select to display the tax details in invoice"},
        {"chkDiscAmt", -1, "Select to skip the discount amount field while entering data in sales invoice"},
        {"ChkSalesMan", -1, "Select to display the Sales man  field in sales invoice"},
        {"ChkRegNo", -1, "Select to display the Reg no. field in sales invoice"},
        {"chkSalesFree", -1, "Select to display the Free column in sales invoice"},
        {"chkExpired", -1, "Click to enable/disable Issue Damage Receipt For Expired Sales Return"},
        {"chkReplacementPur", -1, "Select to enable the option for replacement purchase"},
        {"chkPurInvNo", -1, "Select to display Invoice No field in purchase invoice"},
        {"chkSkipR", -1, "Select to skip the Free Qty field while entering data in prurchase invoice"},
        {"chkPurFree", -1, "Select to enable Free column in purchase invoice"},
        {"chkPurchaseDue", -1, "Select to enable Due days field in purchase invoice"},
        {"chkDiscPerR", -1, "Select to skip the discount percentage field while entering data in purchase invoice"},
        {"chkAnySupplier", -1, "Select to display the supplier field in purchase invoice"},
        {"optNstock", 0, "Select to ignore any transaction made on negative stock"},
        {"optNstock", 1, "Select to display a warning message if a transaction is attempted on negative stock"},
        {"optNstock", 2, "Select to prevent any transaction on negative stock"},
        {"optExBudget", 0, "Select to ignore a transaction, if the transaction amount exceeds the budget limit"},
        {"optExBudget", 1, "Select to display a warning message, if the transaction amount exceeds the budget limit"},
        {"optExBudget", 2,
         "Select to prevent a transaction occurring, if the transaction amount exceeds the budget limit"},
        {"bcPrinter", -1, "Select a printer"},
        {"txtDecimal", -1, "Enter number of decimal places"},
        {"txtCurrency", -1, "Enter currency name"},
        {"txtFraction", -1, "Enter currency fraction name"},
        {"txtCount", -1, "Enter Number"},
        {"bcPeriod", -1, "Select Month/Year"},
        {"chkVatforFree", -1, "Vat calculated for free (no Discount will be applied here) ."},
        {"chkdisafter", -1, "No Discount is applied while Tax Calculation."},
        {"chktax1", 3, "Apply discount before tax calculation ."},
        {"bcFontName", -1, "Select a Font name"},
        {"bcFontSize", -1, "Select a Font size"},
    };
    frmSetting* w = open();
    for (const auto& t : tips) {
        QWidget* c = child(w, QLatin1String(t.control), t.index);
        ASSERT_NE(c, nullptr) << t.control << ' ' << t.index;
        EXPECT_EQ(c->toolTip(), QLatin1String(t.tip)) << t.control << ' ' << t.index;
    }
    // The tax box's tip names the company's own tax words.
    EXPECT_EQ(child(w, "chkKgstCst")->toolTip(),
              QStringLiteral("Select this option to enable %1 , %2 and VAT").arg(gTaxName1, gTaxName2));
}

// The preview shows the chosen name in the chosen font and size, centred in its
// frame; an empty size keeps the size shown. Every check box leaves room for its
// caption (the captions set at load, "Customer" among them, included).
TEST_F(SettingsWindowTest, FontPreviewAndCheckBoxesFitTheirCaptions) {
    Restore keep(gCompDistributor);
    gCompDistributor = true;
    frmSetting* w = open();
    auto* name = child<BCombo>(w, "bcFontName");
    auto* size = child<BCombo>(w, "bcFontSize");
    auto* frame = child<QWidget>(w, "fraPreview");
    auto* preview = child<QLabel>(w, "lblPreview");
    ASSERT_TRUE(frame && preview);
    ASSERT_GT(name->ListCount(), 0);
    frame->resize(300, 80);
    name->setListIndex(0);
    size->setListIndex(size->ListTextIndex("12"));
    EXPECT_EQ(preview->text(), name->Text());
    EXPECT_EQ(preview->font().family(), QFont(name->Text()).family());
    EXPECT_EQ(preview->font().pointSize(), 12);
    EXPECT_EQ(preview->y(), (frame->height() - preview->height()) / 2);
    size->setText(QString());
    EXPECT_EQ(preview->font().pointSize(), 12);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();

    auto* patient = child<QCheckBox>(w, "chkPatient");
    ASSERT_EQ(patient->text(), "Customer");
    for (QCheckBox* b : w->findChildren<QCheckBox*>()) {
        QFont f = b->font();
        f.setPointSizeF(f.pointSizeF() + 1);
        const QFontMetrics m(f);
        EXPECT_GE(b->minimumWidth(), m.horizontalAdvance(b->text() + "  ") + 20) << b->objectName().toStdString();
        EXPECT_GE(b->minimumHeight(), m.height()) << b->objectName().toStdString();
    }
}

// Both windows of the defaults: the depot list, left with its text blanked,
// takes its first depot again.
TEST_F(SettingsWindowTest, ADepotListLeftBlankTakesItsFirstDepot) {
    gBlnDepot = true;
    struct Case {
        const char* depot;
        std::function<QWidget*()> open;
    } cases[] = {
        {"BcDepo",
         [this] {
             frmSetting* w = open();
             child<QListWidget>(w, "lstOption")->setCurrentRow(11);  // Default
             return static_cast<QWidget*>(w);
         }},
        {"bcDepot",
         [] {
             auto* w = new frmDefaultsettings;
             RightsHook::actUnder(w, 95);
             w->show();
             QApplication::setActiveWindow(w);
             return static_cast<QWidget*>(w);
         }},
    };
    for (const Case& c : cases) {
        QWidget* w = c.open();
        auto* depot = child<BCombo>(w, c.depot);
        ASSERT_TRUE(depot) << c.depot;
        ASSERT_GT(depot->ListCount(), 0);
        ASSERT_TRUE(depot->isEnabled());
        child<QTabWidget>(w, "SSTab1")->setCurrentIndex(2);
        depot->setFocus();
        depot->setText(QString());
        QTest::keyClick(depot, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), depot) << c.depot;
        EXPECT_EQ(depot->ListIndex(), 0) << c.depot;
        EXPECT_EQ(depot->Text(), depot->List(0)) << c.depot;
        delete w;
    }
}

// The decimal places box holds one character: reached by a click or by Tab,
// its digit is selected, so the digit typed replaces it.
TEST_F(SettingsWindowTest, ADigitTypedReplacesTheDecimalPlaces) {
    frmSetting* w = open();
    child<QListWidget>(w, "lstOption")->setCurrentRow(6);  // Regional
    auto* decimals = child<QLineEdit>(w, "txtDecimal");
    for (const bool byTab : {false, true}) {
        decimals->setText("2");
        if (byTab) {
            child<QLineEdit>(w, "txtFraction")->setFocus();
            decimals->setFocus(Qt::TabFocusReason);
        } else {
            child<QWidget>(w, "txtCurrency")->setFocus();
            QTest::mouseClick(decimals, Qt::LeftButton, {}, QPoint(decimals->width() - 4, decimals->height() / 2));
        }
        QApplication::processEvents();
        QTest::keyClicks(decimals, "1");
        EXPECT_EQ(decimals->text(), "1") << (byTab ? "by Tab" : "by a click");
    }
}


// The window shows the day-closing time and the font as stored when it opens,
// also when another desk changed them after this desk opened the company; a
// stored closing time that is no time leaves the loaded one.
TEST_F(SettingsWindowTest, OpensOnTheStoredClosingTimeAndFont) {
    Restore keepClosing(gBlnDayClosing);
    Restore keepTime(gDayClosing);
    gBlnDayClosing = true;
    gDayClosing = QTime(19, 45);
    const struct {
        const char* closing;
        QTime shown;
    } cases[] = {{"09:30 PM", QTime(21, 30)}, {"07:05 AM", QTime(7, 5)}, {"no time", QTime(19, 45)}};
    for (const auto& c : cases) {
        conn().execute("UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'DAYCLOSING'", {c.closing});
        conn().execute("UPDATE ParamList SET ParamValue = 'Courier' WHERE ParamName = 'FontName'");
        conn().execute("UPDATE ParamList SET ParamValue = '10' WHERE ParamName = 'FontSize'");
        frmSetting* w = open();
        EXPECT_EQ(child<QTimeEdit>(w, "DTPTime")->time(), c.shown) << c.closing;
        EXPECT_EQ(child<BCombo>(w, "bcFontName")->Text(), "Courier");
        EXPECT_EQ(child<BCombo>(w, "bcFontSize")->Text(), "10");
        // Applied unchanged, the time shown is what is stored.
        QTest::mouseClick(child<QPushButton>(w, "CmdApply"), Qt::LeftButton);
        EXPECT_EQ(param("DAYCLOSING").toString(), c.shown.toString("hh:mm AP")) << c.closing;
        EXPECT_EQ(gDayClosing, c.shown);
        delete w;
        gDayClosing = QTime(19, 45);
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
}
