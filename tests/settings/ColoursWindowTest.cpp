#include "core/controls/OleColor.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/GridColours.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "settings/frmColors.h"
#include "SettingsFixture.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

class ColoursWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const QString& s : GridColours::sections()) DeleteSetting(s);
    }
    void TearDown() override {
        delete w;
    }
    void open(bool withRights = true) {
        w = new frmColors;
        if (withRights) RightsHook::actUnder(w, 500);  // a menu every login holds
        w->show();
        QApplication::setActiveWindow(w);
    }
    void click(const char* name) { QTest::mouseClick(w->findChild<QPushButton*>(name), Qt::LeftButton); }
    QPointer<frmColors> w;
    BoxTexts boxes;
};

TEST_F(ColoursWindowTest, OkWithNothingStoredWritesTheShownColoursOfEveryEntry) {
    // What an entry window reads before anything is stored.
    const auto before = GridColours::readGridColours("Sales Invoice");
    EXPECT_EQ(before.back, OleColor::WindowBackground);
    EXPECT_EQ(before.grid, 0xC0C0C0u);
    open();
    click("cmdOK");
    for (const QString& s : GridColours::sections()) {
        EXPECT_EQ(GetSetting(s, "FC"), "-2147483640") << s.toStdString();
        EXPECT_EQ(GetSetting(s, "BC"), "16777215");
        EXPECT_EQ(GetSetting(s, "Grid"), "0");
    }
}

TEST_F(ColoursWindowTest, OnlyApplyAndOkStoreTheWorkingCopy) {
    open();
    const int salesInvoice = int(GridColours::sections().indexOf("Sales Invoice"));
    w->findChild<QComboBox*>("cboInvoice")->setCurrentIndex(salesInvoice);
    w->setPickerColour(1, OleColor::rgb(255, 255, 0));
    click("cmdCancel");
    EXPECT_EQ(GetSetting("Sales Invoice", "BC"), "");
    open();
    w->findChild<QComboBox*>("cboInvoice")->setCurrentIndex(salesInvoice);
    w->setPickerColour(1, OleColor::rgb(255, 255, 0));
    click("CmdApply");
    EXPECT_EQ(GetSetting("Sales Invoice", "BC"), QString::number(OleColor::rgb(255, 255, 0)));
    EXPECT_EQ(GridColours::readGridColours("Sales Invoice").back, OleColor::rgb(255, 255, 0));
    EXPECT_EQ(GetSetting("Sales Return", "BC"), "16777215");
    click("cmdForAll");
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(GetSetting("Sales Return", "BC"), "16777215");
}

TEST_F(ColoursWindowTest, ApplyAndOkNeedTheSaveRight) {
    open(false);
    click("CmdApply");
    click("cmdOK");
    EXPECT_EQ(boxes, QStringList({RightsHook::kNoRightMessage, RightsHook::kNoRightMessage}));
    EXPECT_EQ(GetSetting("Budget", "FC"), "");
}

// Enter in the list or on a picker moves on in tab order; the buttons carry their tips.
TEST_F(ColoursWindowTest, EnterMovesOnAndTheButtonsCarryTheirTips) {
    open();
    const char* order[] = {"cboInvoice", "cpText", "cpBack", "cpGrid", "cmdForAll"};
    for (int i = 0; i + 1 < 5; ++i) {
        auto* from = w->findChild<QWidget*>(order[i]);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>(order[i + 1])) << order[i];
    }
    EXPECT_EQ(GetSetting("Sales Invoice", "FC"), "");  // Enter pressed no button
    const std::pair<const char*, const char*> tips[] = {
        {"cmdForAll", "Set Colour for All (ALT+L)"}, {"CmdDefault", "Set  Default Colour(ALT+S)"},
        {"CmdApply", "Apply changes (Alt+A)"},       {"cmdOK", "Save changes (Alt+O)"},
        {"cmdCancel", "Close the form (Alt+C)"},
    };
    for (const auto& [name, tip] : tips) EXPECT_EQ(w->findChild<QPushButton*>(name)->toolTip(), tip) << name;
}
