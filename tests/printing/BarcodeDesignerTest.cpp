#include "printing/LabelPrint.h"
#include "printing/LayoutSlots.h"
#include "printing/frmBarcodeDesigner.h"

#include "PrintingFixtures.h"
#include "core/hooks/RightsHook.h"
#include "platform/Twips.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class BarcodeDesignerTest : public ProgramCompanyDbTest {
protected:
    QTemporaryDir dir;
    QStringList shown;
    QString chosen;
    LabelPrint::Printer previous;
    FrmDesigner::FileChooser previousChooser;

    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            shown << r.text;
            return r.buttons == MsgBox::OkOnly ? MsgBox::Ok : MsgBox::Yes;
        });
        RightsHook::buttonRight = [](int menuId, QChar l) { return menuId == 176 && l == QLatin1Char('S'); };
        LabelPrint::Printer p = LabelPrint::printer();
        p.names = [] { return QStringList{QStringLiteral("LabelJet")}; };
        previous = LabelPrint::setPrinter(p);
        previousChooser = frmBarcodeDesigner::setFileChooser(
            [this](QWidget*, const QString&, const QString&, bool) { return chosen; });
    }
    void TearDown() override {
        conn().execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno = 26"));
        frmBarcodeDesigner::setFileChooser(previousChooser);
        LabelPrint::setPrinter(previous);
        RightsHook::buttonRight = {};
        MsgBox::setHandler({});
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static QWidget* on(QWidget* parent, const char* panel, const char* name) {
        return parent->findChild<QWidget*>(QString::fromLatin1(panel))->findChild<QWidget*>(QString::fromLatin1(name));
    }
};

TEST_F(BarcodeDesignerTest, DesignSaveRegisterAndReopen) {
    frmBarcodeDesigner d;
    RightsHook::actUnder(&d, 176);
    d.Form_Load();
    d.show();
    auto* across = static_cast<QLineEdit*>(on(&d, "fraDialog", "txtAcross"));
    auto* down = static_cast<QLineEdit*>(on(&d, "fraDialog", "txtDown"));
    across->setFocus();
    across->selectAll();
    QTest::keyClicks(across, QStringLiteral("11"));
    click(d.findChild<QPushButton*>(QStringLiteral("CmdOK")));
    EXPECT_EQ(shown, QStringList{QStringLiteral("The maximum number of labels permitted across a page is only 10")});
    across->selectAll();
    QTest::keyClicks(across, QStringLiteral("3"));
    down->selectAll();
    QTest::keyClicks(down, QStringLiteral("8"));
    QTest::keyClick(down, Qt::Key_Up);
    QTest::keyClick(down, Qt::Key_Down);
    click(d.findChild<QPushButton*>(QStringLiteral("CmdOK")));
    EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("fraDialog"))->isVisible());

    // Product name, batch, MRP and the bar code, placed by clicks on the label.
    QWidget* pic = d.findChild<QWidget*>(QStringLiteral("picArea"));
    const struct {
        int tool;
        QPoint at;
    } places[] = {{5, {10, 5}}, {6, {10, 25}}, {10, {120, 25}}, {4, {10, 45}}};
    for (const auto& p : places) {
        d.setProperty("intTool", p.tool);
        QTest::mouseClick(pic, Qt::LeftButton, {}, p.at);
    }
    ASSERT_EQ(d.fields().size(), 4);
    EXPECT_EQ(d.intCurField, 4);
    // The arrows walk to the nearest item; Shift moves it.
    QTest::keyClick(pic, Qt::Key_Up);
    EXPECT_EQ(d.intCurField, 2);
    QTest::keyClick(pic, Qt::Key_Right);
    EXPECT_EQ(d.intCurField, 3);
    const QPointF at = d.fields()[2]->at;
    QTest::keyClick(pic, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(pic, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(d.fields()[2]->at, at + QPointF(-7, 35));
    EXPECT_TRUE(d.blnChanged);

    chosen = dir.filePath(QStringLiteral("mr.bdf"));
    shown.clear();
    d.findChild<QAction*>(QStringLiteral("Save"))->trigger();
    EXPECT_TRUE(d.blnSaved);
    EXPECT_FALSE(d.blnChanged);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Barcode Designer - ") + chosen);
    EXPECT_EQ(LayoutSlots::storedFormat(conn(), 26).value().trimmed(), chosen);
    const LabelFormat::Format saved = d.design();
    EXPECT_EQ(saved.across, 3);
    EXPECT_EQ(saved.down, 8);
    QStringList names;
    for (const LabelFormat::Item& i : saved.items) names << i.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("_#Product"), QStringLiteral("_#Batch"), QStringLiteral("_#MRP"),
                                  QStringLiteral("_#pBcode")}));
    EXPECT_EQ(LabelFormat::readFile(chosen).value(), saved);

    // Reopened in a fresh designer, the design comes back unchanged.
    frmBarcodeDesigner again;
    RightsHook::actUnder(&again, 176);
    again.Form_Load();
    again.show();
    click(again.findChild<QPushButton*>(QStringLiteral("CmdOpen")));
    EXPECT_EQ(again.design(), saved);
    EXPECT_FALSE(again.blnChanged);
}

TEST_F(BarcodeDesignerTest, WithoutTheSaveRightNothingIsWritten) {
    RightsHook::buttonRight = [](int, QChar) { return false; };
    frmBarcodeDesigner d;
    RightsHook::actUnder(&d, 176);
    d.Form_Load();
    d.show();
    chosen = dir.filePath(QStringLiteral("x.bdf"));
    click(d.findChild<QPushButton*>(QStringLiteral("CmdSetFormat")));
    click(d.findChild<QPushButton*>(QStringLiteral("CmdOK")));
    d.findChild<QAction*>(QStringLiteral("Save"))->trigger();
    EXPECT_EQ(shown, (QStringList{RightsHook::kNoRightMessage, RightsHook::kNoRightMessage}));
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_FALSE(LayoutSlots::hasFormat(conn(), 26));
}

}  // namespace
