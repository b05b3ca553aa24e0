#include "SalesFixture.h"

#include "core/controls/NumericText.h"
#include "core/controls/OleColor.h"
#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/GridColours.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "sales/frmnewsales.h"
#include "support/Restore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The look-up lists as the user leaves them: the row picked, or nothing (Esc).
struct Pick {
    QVariant code;
    QVariant name;
    int shown = 0;
};
Pick gProductPick;
Pick gLedgerPick;

class FakeProducts : public ProductLookup {
public:
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override { ++gProductPick.shown; }
    void Hide() override {}
    void AddItem(const QString&, const QString&, const QString&, const QString&, Quantity) override {}
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString&, const QString&, const QString&, const QString&, Quantity) override {}
    QVariant GetSelectedCode() override { return gProductPick.code; }
    QVariant GetSelectedName() override { return gProductPick.name; }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString& code) override {
        return code == QLatin1String("P1") ? QVariant(QStringLiteral("Paracetamol")) : QVariant(QString());
    }
    void MoveMe(int, int, int) override {}
};

class FakeLedgers : public AccountLookup {
public:
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override { ++gLedgerPick.shown; }
    void showBalance() override {}
    void Hide() override {}
    void AddItem(const QString&, const QString&) override {}
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString&, const QString&) override {}
    QVariant GetSelectedCode() override { return gLedgerPick.code; }
    QVariant GetSelectedName() override { return gLedgerPick.name; }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int, int, int) override {}
    QString AccBalance(const QString&) override { return {}; }
};

}  // namespace

class SalesLookupListTest : public SalesDbTest {
protected:
    static void SetUpTestSuite() {
        SalesDbTest::SetUpTestSuite();
        registerLookupLists([] { return new FakeProducts; }, [] { return new FakeLedgers; });
    }
    // The fakes know only P1: suites after this one get the program's lists back.
    static void TearDownTestSuite() {
        registerLookupLists({}, {});
        SalesDbTest::TearDownTestSuite();
    }
    void SetUp() override {
        SalesDbTest::SetUp();
        IniFile::setPathOverride(dir.filePath("Corvena.ini"));
        gProductPick = {};
        gLedgerPick = {};
        emptyProducts();
        addProduct("P1", "Paracetamol", {{"B1", QDate::currentDate().addYears(1), "25", "30", "40", "20", 10, "Strip"}});
    }
    void TearDown() override {
        SalesDbTest::TearDown();
        IniFile::setPathOverride(QString());
        gEmpId = QStringLiteral("E0");
    }
    frmnewsales* openSales(const QString& type) {
        auto* w = new frmnewsales;
        windows.append(w);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->setProperty("strType", type);
        w->setProperty("menuId", 22);
        w->show();
        w->activateWindow();
        pump();
        return w;
    }
    QTemporaryDir dir;
};

// A line from the product list: on an empty line the list opens, the pick
// fills Code and Product, and the cursor goes on to the batch; Esc leaves both
// empty and still goes on.
TEST_F(SalesLookupListTest, ProductListFillsTheLine) {
    frmnewsales* w = openSales("SI");
    gProductPick = {QStringLiteral("P1"), QStringLiteral("Paracetamol")};
    w->flxProd->setCol(frmnewsales::colProduct);
    pump();
    EXPECT_EQ(gProductPick.shown, 1);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 2), "P1");
    EXPECT_EQ(w->flxProd->TextMatrix(1, 3), "Paracetamol");
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colBatch);
    EXPECT_EQ(w->bcBatch->ListCount(), 1);

    // A line whose name is its code's opens the list again, to change the product.
    w->flxProd->setCol(frmnewsales::colProduct);
    pump();
    EXPECT_EQ(gProductPick.shown, 2);
    // One whose name is not (a name typed over) keeps it unless a product is picked.
    w->flxProd->setTextMatrix(1, 3, "Paracetamol tablets");
    gProductPick = {QVariant(), QVariant()};
    w->flxProd->setCol(frmnewsales::colProduct);
    pump();
    EXPECT_EQ(gProductPick.shown, 0);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 3), "Paracetamol tablets");

    w->flxProd->setRows(3);
    w->flxProd->setRow(2);
    w->flxProd->setCol(frmnewsales::colProduct);
    pump();
    EXPECT_EQ(gProductPick.shown, 1);
    EXPECT_EQ(w->flxProd->TextMatrix(2, 2), "");
    EXPECT_EQ(w->flxProd->TextMatrix(2, 3), "");
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colBatch);
}

// An adjustment never goes to the bill's own party; Esc in the ledger list
// keeps the account and sends the focus to Save.
TEST_F(SalesLookupListTest, AdjustmentAccountFromTheLedgerList) {
    frmnewsales* w = openSales("SI");
    w->SSpro->setCurrentIndex(1);
    pump();
    w->flxadjust->setTextMatrix(1, 2, "Add");
    gLedgerPick = {QStringLiteral("CA"), QStringLiteral("Cash")};
    w->flxadjust->setCol(3);
    pump();
    EXPECT_EQ(gLedgerPick.shown, 1);
    EXPECT_EQ(w->flxadjust->Col(), 4);
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 3), "");

    gLedgerPick = {QStringLiteral("SA"), QStringLiteral("Sales Account")};
    w->flxadjust->setCol(3);
    pump();
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 3), "Sales Account");
    w->flxadjust->setCol(2);
    pump();
    gLedgerPick = {QVariant(), QVariant()};
    w->flxadjust->setCol(3);
    pump();
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 3), "Sales Account");
    EXPECT_TRUE(w->CmdSave->hasFocus());
}

// A saved document on view opens no editor in any grid.
TEST_F(SalesLookupListTest, ViewOnlyDocumentOpensNoEditor) {
    frmnewsales* w = openSales("SI");
    w->setViewOnly(true);
    w->flxProd->setTextMatrix(1, 2, "P1");
    w->flxProd->setCol(frmnewsales::colProduct);
    w->flxProd->setCol(frmnewsales::colBatch);
    w->flxProd->setCol(frmnewsales::colQty);
    w->flxadjust->setCol(4);
    w->flxPay->setCol(2);
    pump();
    EXPECT_EQ(gProductPick.shown, 0);
    EXPECT_FALSE(w->bcBatch->isVisible());
    EXPECT_FALSE(w->Ntxtqr->isVisible());
    EXPECT_FALSE(w->ntxtadamt->isVisible());
    EXPECT_FALSE(w->BCcom->isVisible());
    EXPECT_EQ(w->flxProd->TextMatrix(1, 3), "");
}

// The grids take the mode's stored colours; the payments grid only in invoice mode.
TEST_F(SalesLookupListTest, GridColoursOfTheMode) {
    GridColours::writeGridColours("Sales Return", {0x0000FF, 0xEEEEEE, 0x00FF00});
    frmnewsales* ret = openSales("SR");
    EXPECT_EQ(ret->flxProd->ForeColor(), OleColor::toColor(0x0000FF));
    EXPECT_EQ(ret->flxadjust->BackColor(), OleColor::toColor(0xEEEEEE));
    EXPECT_EQ(ret->flxProd->GridColor(), OleColor::toColor(0x00FF00));
    EXPECT_NE(ret->flxPay->GridColor(), OleColor::toColor(0x00FF00));
    SaveSetting("Sales Invoice", "FC", "-1");
    SaveSetting("Sales Invoice", "BC", "-1");
    SaveSetting("Sales Invoice", "Grid", " -1 ");
    frmnewsales* inv = openSales("SI");
    EXPECT_EQ(inv->flxPay->GridColor(), OleColor::toColor(0xC0C0C0));
    EXPECT_EQ(inv->flxProd->BackColor(), OleColor::toColor(OleColor::WindowBackground));
}

// Printing the dosage list takes the window's Print right when it runs.
TEST_F(SalesLookupListTest, DosagePrintNeedsThePrintRight) {
    const QString out = dir.filePath("dosage.prn");
    IniFile::write("PRINTER", "RawCommand", "cp {file} " + out);
    Restore<QString> keepPort(gPrinterPort);
    gPrinterPort = QStringLiteral("counter");  // a printer set: the list goes to its queue
    frmnewsales* w = openSales("SI");
    gEmpId = QStringLiteral("E7");
    w->sbPrintDosage();
    EXPECT_EQ(messages.value(0), RightsHook::kNoRightMessage);
    EXPECT_FALSE(QFile::exists(out));
    gEmpId = QStringLiteral("E0");
    w->sbPrintDosage();
    EXPECT_TRUE(QFile::exists(out));
}
