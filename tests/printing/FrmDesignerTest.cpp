#include "printing/FrmDesigner.h"

#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "printing/LayoutSlots.h"
#include "printing/LayoutFile.h"
#include "platform/Twips.h"
#include "PrintingFixtures.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QMenu>
#include <QAction>

namespace {

const QByteArray kLayout =
    "##^2880^5760^1440^0^1440^900^WINDOWS^A4^21^29^0^0^14^28^7^1^7^4^1^Invoice+Pay^Windows^##\r\n"
    "#HLb^True^TAX INVOICE^4320^240^14^Courier New^True^False^^#\r\n"
    "#PLb^True^Paid<^9000^0^9^Courier New^False^True^Amount^#\r\n";

class FrmDesignerTest : public ProgramCompanyDbTest {
protected:
    QTemporaryDir dir;
    FrmDesigner w;
    QStringList shown;
    int answer = MsgBox::Yes;
    QStringList chosen;  // the file names the dialogs give, in turn
    QStringList filters;
    FrmDesigner::FileChooser previousChooser;

    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            shown << r.text;
            return r.buttons == MsgBox::OkOnly ? int(MsgBox::Ok) : answer;
        });
        previousChooser = FrmDesigner::setFileChooser([this](QWidget*, const QString& filter, const QString&, bool) {
            filters << filter;
            return chosen.isEmpty() ? QString() : chosen.takeFirst();
        });
        RightsHook::buttonRight = [](int menuId, QChar letter) { return menuId == 96 && letter == QLatin1Char('S'); };
        RightsHook::actUnder(&w, 96);
        gConn.execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno BETWEEN 1 AND 22"));
        w.show();
    }
    void TearDown() override {
        MsgBox::setHandler({});
        FrmDesigner::setFileChooser(previousChooser);
        RightsHook::buttonRight = {};
    }
    QString file(const QString& name, const QByteArray& bytes) { return writeTestFile(dir, name, bytes); }
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    template <typename T>
    T* child(const char* name) {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    void toolbar(const char* action) {
        QToolBar* bar = child<QToolBar>("Toolbar");
        QTest::mouseClick(bar->widgetForAction(w.findChild<QAction*>(QString::fromLatin1(action))), Qt::LeftButton);
    }
    QString stored(int slot) {
        return gConn.scalar(QStringLiteral("SELECT filedest FROM layout WHERE slno = ?"), {slot}).toString();
    }
};

TEST_F(FrmDesignerTest, TypeListShowsEachTypeAndItsFormat) {
    auto* list = child<QListWidget>("LstItems");
    EXPECT_EQ(list->count(), 22);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(child<QLabel>("lblBar")->text(), QStringLiteral("    Sales Invoice"));
    EXPECT_TRUE(child<QCheckBox>("ChkAdjust")->isEnabled());
    EXPECT_TRUE(w.blnPayBand);
    EXPECT_EQ(child<QLabel>("lblFormat")->text(), QStringLiteral("No Format Set"));

    gConn.execute(QStringLiteral("UPDATE layout SET filedest = ' /l/pay.bpz' WHERE slno = 9"));
    list->setFocus();
    for (int i = 0; i < 8; ++i) QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(child<QLabel>("lblBar")->text(), QStringLiteral("    Bank Payments"));
    EXPECT_FALSE(child<QCheckBox>("ChkAdjust")->isEnabled());
    EXPECT_FALSE(w.blnPayBand);
    EXPECT_EQ(child<QLabel>("lblFormat")->text(), QStringLiteral("Format =  /l/pay.bpz"));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(child<QLabel>("lblFormat")->text(), QStringLiteral("No Format Set"));

    // a type without a format offers to set one on a double click; one with a format does not ask
    const QString path = file(QStringLiteral("dn.dnz"), kLayout);
    chosen << path;
    list->scrollToItem(list->item(7));
    const QRect rowRect = list->visualItemRect(list->item(7));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowRect.center());
    EXPECT_EQ(shown, QStringList{QStringLiteral("Path Not Set\nDo You Want To Set It Now")});
    EXPECT_EQ(stored(8), QLatin1Char(' ') + path);
    shown.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowRect.center());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(FrmDesignerTest, SetFormatCases) {
    const QString a = file(QStringLiteral("a.siz"), kLayout);
    const QString b = file(QStringLiteral("b.siz"), kLayout);
    const struct {
        QString chosen;
        int answer;
        QString shownText;
        QString storedAfter;
    } cases[] = {
        {QString(), MsgBox::Yes, QString(), QString()},  // cancelled
        {dir.filePath(QStringLiteral("typed.siz")), MsgBox::Yes, QStringLiteral("Selected file does not exist"), QString()},
        {a, MsgBox::Yes, QString(), QLatin1Char(' ') + a},
        {a, MsgBox::No, QString(), QLatin1Char(' ') + a},  // the same file: no question
        {b, MsgBox::No, QStringLiteral("You Already Specified a Format, Do You want to Set this as New Format ? "),
         QLatin1Char(' ') + a},
        {b, MsgBox::Yes, QStringLiteral("You Already Specified a Format, Do You want to Set this as New Format ? "),
         QLatin1Char(' ') + b},
    };
    for (const auto& c : cases) {
        shown.clear();
        chosen = c.chosen.isEmpty() ? QStringList() : QStringList{c.chosen};
        answer = c.answer;
        click("CmdSetFormat");
        EXPECT_EQ(shown, c.shownText.isEmpty() ? QStringList() : QStringList{c.shownText}) << c.chosen.toStdString();
        EXPECT_EQ(stored(1), c.storedAfter) << c.chosen.toStdString();
    }
    EXPECT_EQ(filters.first(), QStringLiteral("Sales Invoice & (*.siz)|*.siz|All Files   (*.*)|*.*"));
    EXPECT_EQ(child<QLabel>("lblFormat")->text(), QStringLiteral("Format =  ") + b);

    // a slot without its row is reported
    gConn.execute(QStringLiteral("DELETE FROM layout WHERE slno = 1"));
    shown.clear();
    chosen = {a};
    click("CmdSetFormat");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("no layout row"))) << shown[0].toStdString();
    gConn.execute(QStringLiteral("INSERT INTO layout (slno, transtype) VALUES (1, 'SI')"));

    // without the Save right of the designer nothing is asked or stored
    RightsHook::buttonRight = [](int, QChar) { return false; };
    shown.clear();
    chosen = {a};
    click("CmdSetFormat");
    EXPECT_EQ(shown, QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(stored(1), QString());
    EXPECT_EQ(chosen, QStringList{a});  // no dialog was shown
}

TEST_F(FrmDesignerTest, OpenAndSaveUnderANewName) {
    const QString original = file(QStringLiteral("sales.siz"), kLayout);
    const QString broken = file(QStringLiteral("broken.siz"), QByteArray(kLayout).replace("^4320^", "^x^"));

    chosen = {QString()};  // cancelled: the start panel stays
    click("CmdOpen");
    EXPECT_TRUE(child<QWidget>("FrStart")->isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Untitled"));

    chosen = {broken};
    click("CmdOpen");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("record 2"))) << shown[0].toStdString();
    EXPECT_FALSE(w.blnOpened);
    EXPECT_TRUE(child<QWidget>("FrStart")->isVisible());

    chosen = {original};
    click("CmdOpen");
    EXPECT_TRUE(w.blnOpened);
    EXPECT_EQ(w.windowTitle(), original);
    EXPECT_FALSE(child<QWidget>("FrStart")->isVisible());
    EXPECT_TRUE(w.currentLayout().hasPayBand());  // "+Pay" opens with its payments band
    EXPECT_TRUE(w.blnPayBand);
    EXPECT_EQ(w.currentLayout().bands[layout::Pay].labels.size(), 1);

    // a save that fails says so and changes nothing, the slot's format included
    shown.clear();
    answer = MsgBox::Yes;
    chosen = {dir.filePath(QStringLiteral("missing/folder/copy.siz"))};
    toolbar("tbSaveAs");
    EXPECT_EQ(shown.size(), 2);  // set as default?, then the failure
    EXPECT_FALSE(w.blnSaved);
    EXPECT_EQ(w.windowTitle(), original);
    EXPECT_EQ(stored(1), QString());

    // Save As under a new name: the same bytes, the caption follows the file, and
    // the file becomes the slot's format once written
    const QString copy = dir.filePath(QStringLiteral("copy.siz"));
    shown.clear();
    chosen = {copy};
    toolbar("tbSaveAs");
    EXPECT_EQ(shown, QStringList{QStringLiteral("Do You Like To Set This Format As Default? ")});
    EXPECT_EQ(bytesOf(copy), kLayout);
    EXPECT_EQ(w.windowTitle(), copy);
    EXPECT_TRUE(w.blnSaved);
    EXPECT_FALSE(w.blnDirty);
    EXPECT_EQ(stored(1), QLatin1Char(' ') + copy);

    // an existing file is overwritten only when the user agrees
    shown.clear();
    answer = MsgBox::No;
    chosen = {original};
    toolbar("tbSaveAs");
    EXPECT_EQ(shown, QStringList{QStringLiteral("File Already Exist. Do You Want to Overwrite? ")});
    EXPECT_EQ(w.windowTitle(), copy);

    // without the Save right the toolbar save is refused
    RightsHook::buttonRight = [](int, QChar) { return false; };
    shown.clear();
    toolbar("tbSave");
    EXPECT_EQ(shown, QStringList{RightsHook::kNoRightMessage});
}

TEST_F(FrmDesignerTest, SurfaceItemsRemoveDeleteAndNew) {
    w.resize(1600, 900);
    const QByteArray bytes = "##^600^400^400^0^200^0^WINDOWS^A4^21^29^0^0^3^2^2^0^1^0^0^Invoice^Windows^##\r\n"
                             "#HLb^True^First^0^0^9^Courier New^False^False^^#\r\n"
                             "#HLb^True^Second^2000^0^9^Courier New^False^False^^#\r\n"
                             "#HLn^True^0^400^1080^1^#\r\n"
                             "#DLb^True^Qty^0^0^9^Courier New^False^False^Qty^#\r\n";
    const QString path = file(QStringLiteral("items.siz"), bytes);
    chosen = {path};
    click("CmdOpen");
    ASSERT_TRUE(w.blnOpened);
    for (const char* item : {"HLabel1", "HLabel2", "HLine1", "DLabel1"}) EXPECT_TRUE(child<QWidget>(item)->isVisible()) << item;
    EXPECT_EQ(child<QLabel>("HLabel2")->text(), QStringLiteral("Second"));
    EXPECT_EQ(w.catalogue.strDFields.at(8), QStringLiteral("Qty"));  // the sales invoice's fields

    // a click selects a label; Delete Selected Item hides it and leaves it out of the save
    QTest::mouseClick(child<QLabel>("HLabel2"), Qt::LeftButton);
    EXPECT_EQ(w.intBand, 1);
    EXPECT_EQ(w.intLabel[layout::Header], 2);
    toolbar("tbDelete");
    EXPECT_FALSE(child<QWidget>("HLabel2")->isVisible());
    EXPECT_TRUE(w.blnDirty);

    // Remove lastly created field takes the band's last label; on an empty band it changes nothing
    QTest::mouseClick(child<QWidget>("FrDetail"), Qt::LeftButton, {}, QPoint(300, 5));
    EXPECT_EQ(w.intBand, 2);
    toolbar("tbRemove");
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("DLabel1")), nullptr);
    EXPECT_TRUE(w.currentLayout().bands[layout::Detail].labels.isEmpty());
    toolbar("tbRemove");
    EXPECT_EQ(w.selectedItem, nullptr);
    EXPECT_EQ(w.currentLayout().bands[layout::Header].labels.size(), 2);

    shown.clear();
    toolbar("tbSave");
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    const layout::ReadResult saved = layout::readLayoutFile(path);
    ASSERT_TRUE(saved.ok());
    ASSERT_EQ(saved.layout->bands[layout::Header].labels.size(), 1);
    EXPECT_EQ(saved.layout->bands[layout::Header].labels[0].caption, QStringLiteral("First"));
    EXPECT_EQ(saved.layout->bands[layout::Header].lines.size(), 1);
    EXPECT_TRUE(saved.layout->bands[layout::Detail].labels.isEmpty());
    EXPECT_TRUE(w.blnSaved);

    // New after a save: this window closes and a fresh one opens
    toolbar("tbNew");
    FrmDesigner* fresh = FrmDesigner::lastFresh();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Untitled"));

    // New with unsaved changes: Cancel keeps everything, No opens another fresh window
    fresh->setLayout(w.currentLayout());
    shown.clear();
    answer = MsgBox::Cancel;
    QTest::mouseClick(fresh->findChild<QToolBar*>(QStringLiteral("Toolbar"))
                          ->widgetForAction(fresh->findChild<QAction*>(QStringLiteral("tbNew"))),
                      Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Do You Want To Save The Changes You Made")});
    EXPECT_EQ(FrmDesigner::lastFresh(), fresh);
    answer = MsgBox::No;
    fresh->toolbarNew();
    FrmDesigner* another = FrmDesigner::lastFresh();
    EXPECT_NE(another, fresh);
    EXPECT_TRUE(fresh->isVisible());
    delete another;
    fresh->blnDirty = false;
    delete fresh;
}

TEST_F(FrmDesignerTest, OlderHeaderShowsItsBands) {
    const struct {
        const char* adjustHeight;
        bool shown;
    } cases[] = {{"15", false}, {"400", true}};
    for (const auto& c : cases) {
        const QString path = file(QStringLiteral("old%1.siz").arg(QLatin1String(c.adjustHeight)),
                                  QByteArray("##^2000^4000^1000^") + c.adjustHeight + "^600^20^30^##\r\n");
        chosen = {path};
        click("CmdOpen");
        ASSERT_TRUE(w.blnOpened) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(child<QWidget>("FrAdjustDetail")->isVisible(), c.shown) << c.adjustHeight;
        EXPECT_EQ(child<QWidget>("FrGrand")->isVisible(), c.shown);
        EXPECT_EQ(child<QCheckBox>("ChkAdjust")->isEnabled(), c.shown);
        EXPECT_EQ(child<QCheckBox>("ChkAdjust")->isChecked(), c.shown);
        EXPECT_EQ(child<QPushButton>("CmdFooter")->text().isEmpty(), !c.shown);
        EXPECT_TRUE(w.currentLayout().textMode());
        child<QWidget>("FrStart")->show();
    }
}

}  // namespace

namespace {

TEST_F(FrmDesignerTest, SettingsBoxesShowTheHeaderAndSetTheLayout) {
    // What the boxes show after an open, for both header forms.
    const struct {
        QByteArray header;
        const char *dos, *condense, *condenseDetails, *a4, *width, *height, *scrolls, *limits, *endSkip;
        bool adjustLimit;
    } cases[] = {
        {"##^2880^1000^1440^600^400^0^DOSMODE-Condense Print^custom^21.5^40^2^1^14^8^7^3^2^0^3^Invoice+Ad^"
         "DOSMODE-Normal Print^##",
         "on", "on", "off", "off", "22", "40", "2 1", "14 8 7 3 2 0", "3", true},
        {"##^1000^2000^600^15^200^21^29^##", "on", "off", "off", "on", "21", "29", "0 0", "5 20 3 0 1 0", "0", false},
        {"##^2880^5760^1440^0^1440^900^WINDOWS^A4^21^29^0^0^14^28^7^1^7^4^1^Invoice+Pay^Windows^##",
         "off", "off", "off", "on", "21", "29", "0 0", "14 28 7 1 7 4", "1", false},
    };
    const auto on = [](bool b) { return QString::fromLatin1(b ? "on" : "off"); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header.toStdString());
        chosen << file(QStringLiteral("open.siz"), c.header + "\r\n");
        if (child<QWidget>("FrStart")->isVisible())
            click("CmdOpen");
        else
            toolbar("tbOpen");
        EXPECT_TRUE(child<QWidget>("FraSettings")->isVisible());
        EXPECT_EQ(on(child<QRadioButton>("Option3")->isChecked()), c.dos);
        EXPECT_EQ(on(child<QRadioButton>("Option4")->isChecked()), on(QLatin1String(c.dos) == QLatin1String("off")));
        EXPECT_EQ(on(child<QCheckBox>("chkPrintMode")->isChecked()), c.condense);
        EXPECT_EQ(on(child<QCheckBox>("chkPrintModedtl")->isChecked()), c.condenseDetails);
        EXPECT_EQ(child<QCheckBox>("chkPrintMode")->isEnabled(), QLatin1String(c.dos) == QLatin1String("on"));
        EXPECT_EQ(on(child<QRadioButton>("Option1")->isChecked()), c.a4);
        EXPECT_EQ(on(child<QLineEdit>("Text1")->isEnabled()), on(QLatin1String(c.a4) == QLatin1String("off")));
        EXPECT_EQ(child<QLineEdit>("Text1")->text(), QLatin1String(c.width));
        EXPECT_EQ(child<QLineEdit>("txtWidth")->text(), QLatin1String(c.width));
        EXPECT_EQ(child<QLineEdit>("Text2")->text(), QLatin1String(c.height));
        EXPECT_EQ(child<QLineEdit>("txtFScroll")->text() + QLatin1Char(' ') + child<QLineEdit>("txtBScroll")->text(),
                  QLatin1String(c.scrolls));
        QStringList limits;
        for (const char* name : {"txtHead", "txtDetail", "txtFooter", "txtAdjust", "txtGrand", "txtPay"})
            limits << child<QLineEdit>(name)->text();
        EXPECT_EQ(limits.join(QLatin1Char(' ')), QLatin1String(c.limits));
        EXPECT_EQ(child<QLineEdit>("Text3")->text(), QLatin1String(c.endSkip));
        EXPECT_EQ(child<QLineEdit>("txtAdjust")->isEnabled(), c.adjustLimit);
    }

    // Choices and typing go into the layout, and the save writes them.
    const QString path = file(QStringLiteral("set.siz"), QByteArray(cases[0].header) + "\r\n");
    chosen << path;
    toolbar("tbOpen");
    ASSERT_FALSE(w.blnDirty);
    // A click on an option's mark, at the left of its box.
    const auto choose = [this](const char* name) {
        auto* b = child<QAbstractButton>(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    };
    choose("Option4");
    EXPECT_FALSE(child<QCheckBox>("chkPrintMode")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("chkPrintMode")->isChecked());
    EXPECT_EQ(w.currentLayout().printMode, QStringLiteral("WINDOWS"));
    EXPECT_TRUE(child<QRadioButton>("OptWindows")->isChecked());
    choose("Option3");
    choose("chkPrintModedtl");
    EXPECT_FALSE(child<QCheckBox>("chkPrintMode")->isEnabled());  // never both condensed
    choose("Option1");
    EXPECT_EQ(child<QLineEdit>("Text1")->text(), QStringLiteral("21"));
    EXPECT_FALSE(child<QLineEdit>("Text2")->isEnabled());
    const auto type = [this](const char* name, const char* keys) {
        QLineEdit* box = child<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(keys));
    };
    type("txtHead", "15x");  // only digits are taken
    type("txtBScroll", "2");
    type("Text3", "0");
    EXPECT_TRUE(w.blnDirty);
    EXPECT_EQ(child<QLineEdit>("txtHead")->text(), QStringLiteral("15"));
    toolbar("tbSave");
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    const QStringList header = QString::fromLatin1(bytesOf(path).split('\r').first()).split(QLatin1Char('^'));
    ASSERT_EQ(header.size(), 23);
    EXPECT_EQ(header.mid(7, 6), QStringList({"DOSMODE-Normal Print", "A4", "21", "29", "2", "2"}));
    EXPECT_EQ(header.at(13), QStringLiteral("15"));
    EXPECT_EQ(header.at(19), QStringLiteral("0"));
    EXPECT_EQ(header.at(21), QStringLiteral("DOSMODE-Condense Print"));

    // A limit the band does not fit refuses the save and puts the focus on its box.
    type("txtHead", "3");
    toolbar("tbSave");
    EXPECT_EQ(shown, QStringList{QStringLiteral("Header Line Not Sufficient")});
    EXPECT_EQ(w.focusWidget(), child<QLineEdit>("txtHead"));
    EXPECT_EQ(child<QLineEdit>("txtHead")->selectedText(), QStringLiteral("3"));
    EXPECT_EQ(bytesOf(path).split('\r').first().split('^').at(13), QByteArray("15"));
}

}  // namespace

namespace {

// A header band 2000 twips high of two labels, the second bound and right-aligned; a detail band.
const QByteArray kEditLayout = "##^2000^1000^400^0^200^0^WINDOWS^A4^21^29^0^0^10^5^2^0^1^0^0^Invoice^Windows^##\r\n"
                               "#HLb^True^First^0^0^8^Courier New^False^False^^#\r\n"
                               "#HLb^True^Party<^3000^600^9^Courier New^False^True^PartyName^#\r\n";

QPointF twipsOf(const QWidget* w) { return {double(Twips::Left(w)), double(Twips::Top(w))}; }

}  // namespace

TEST_F(FrmDesignerTest, LabelsAreMadeMovedAndChangedOnTheBands) {
    w.resize(1600, 900);
    chosen = {file(QStringLiteral("edit.siz"), kEditLayout)};
    click("CmdOpen");
    ASSERT_TRUE(w.blnOpened);
    ASSERT_FALSE(w.blnDirty);
    const auto header = [this] { return w.currentLayout().bands[layout::Header].labels; };

    // Selecting the 8-point label keeps it at 8 points and shows its size
    QTest::mouseClick(child<QLabel>("HLabel1"), Qt::LeftButton);
    EXPECT_EQ(header().at(0).fontSize, 8);
    EXPECT_EQ(child<QLineEdit>("txtfontsize")->text(), QStringLiteral("8"));
    EXPECT_EQ(child<QLabel>("HLabel1")->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_FALSE(w.blnDirty);

    // The bound label 2 removed, a double-click makes a new label 2: free text, left-aligned
    toolbar("tbRemove");
    w.blnDirty = false;
    QWidget* frame = child<QWidget>("FrHead");
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(67, 33));
    ASSERT_EQ(header().size(), 2);
    layout::Label made = header().at(1);
    EXPECT_EQ(made.caption, QStringLiteral("HLabel2"));
    EXPECT_TRUE(made.boundField.isEmpty());
    EXPECT_FALSE(made.rightAligned);
    EXPECT_EQ(made.left, 1005);
    EXPECT_EQ(made.top, 495 - 112);
    EXPECT_TRUE(w.blnDirty);
    QLabel* label = child<QLabel>("HLabel2");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(child<QLabel>("HLabel1")->palette().color(QPalette::Window), QColor(Qt::white));

    // Keys move the label pressed last, and each move counts as a change
    QTest::mouseClick(label, Qt::LeftButton);
    w.blnDirty = false;
    QLineEdit* keys = child<QLineEdit>("txtlabelKeyPress");
    QTest::keyClick(keys, Qt::Key_Left);
    QTest::keyClick(keys, Qt::Key_Down);
    EXPECT_EQ(header().at(1).left, 905);
    EXPECT_EQ(header().at(1).top, 583);
    EXPECT_EQ(twipsOf(label), QPointF(Twips::fromPixels(Twips::toPixels(905)), Twips::fromPixels(Twips::toPixels(583))));
    EXPECT_TRUE(w.blnDirty);

    // F3 twice marks the caption once; F4 takes the one mark off; F8 and F5 enlarge and embolden
    const struct {
        Qt::Key key;
        const char* caption;
        bool right, bold;
        double size;
    } commands[] = {{Qt::Key_F3, "HLabel2<", true, false, 9},  {Qt::Key_F3, "HLabel2<", true, false, 9},
                    {Qt::Key_F4, "HLabel2", false, false, 9},  {Qt::Key_F8, "HLabel2", false, false, 14},
                    {Qt::Key_F5, "HLabel2", false, true, 14}, {Qt::Key_F6, "HLabel2", false, true, 8}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.key);
        QTest::keyClick(keys, c.key);
        EXPECT_EQ(header().at(1).caption, QLatin1String(c.caption));
        EXPECT_EQ(header().at(1).rightAligned, c.right);
        EXPECT_EQ(header().at(1).bold, c.bold);
        EXPECT_EQ(header().at(1).fontSize, c.size);
    }

    // A drag moves the label by the pointer's way once it is dropped
    w.blnDirty = false;
    const QPointF before(header().at(1).left, header().at(1).top);
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(label, QPoint(22, 2));
    EXPECT_EQ(header().at(1).left, before.x());  // the outline moves, the label waits for the drop
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(22, 2));
    EXPECT_EQ(header().at(1).left, before.x() + 300);
    EXPECT_EQ(header().at(1).top, before.y());
    EXPECT_TRUE(w.blnDirty);

    // F2 edits the caption; each keystroke changes the label
    QTest::keyClick(keys, Qt::Key_F2);
    QLineEdit* editor = child<QLineEdit>("txtSetCaption0");
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, "Total");
    EXPECT_EQ(header().at(1).caption, QStringLiteral("Total"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());

    // Delete on the keys hides the label, a change to save
    QTest::mouseClick(label, Qt::LeftButton);
    w.blnDirty = false;
    QTest::keyClick(keys, Qt::Key_Delete);
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(w.blnDirty);
    w.blnDirty = false;
}

TEST_F(FrmDesignerTest, LinesBindingAndTheLabelLimit) {
    w.resize(1600, 900);
    QByteArray bytes = kEditLayout;
    for (int i = 3; i <= layout::kMaxBandRecords; ++i)
        bytes += "#DLb^True^D" + QByteArray::number(i) + "^0^0^9^Arial^False^False^^#\r\n";
    chosen = {file(QStringLiteral("full.siz"), bytes)};
    click("CmdOpen");
    ASSERT_TRUE(w.blnOpened);
    ASSERT_EQ(w.currentLayout().bands[layout::Detail].labels.size(), layout::kMaxBandRecords - 2);
    QWidget* detail = child<QWidget>("FrDetail");
    QTest::mouseDClick(detail, Qt::LeftButton, {}, QPoint(200, 30));
    QTest::mouseDClick(detail, Qt::LeftButton, {}, QPoint(300, 30));
    shown.clear();
    QTest::mouseDClick(detail, Qt::LeftButton, {}, QPoint(400, 30));
    EXPECT_EQ(w.currentLayout().bands[layout::Detail].labels.size(), layout::kMaxBandRecords);
    EXPECT_EQ(shown, QStringList{QStringLiteral("A band holds at most 100 labels.")});

    // The Bind Field menu lists the designed type's fields, whatever a print filled last
    w.catalogue.sbFillFieldCatalogue(9, CatalogueSettings{});
    w.sbFillBindMenu(2);
    QAction* qty = nullptr;
    for (QAction* a : w.bindMenu()->actions())
        if (a->text() == QLatin1String("Qty")) qty = a;
    ASSERT_NE(qty, nullptr);
    w.blnDirty = false;
    qty->trigger();
    EXPECT_EQ(w.currentLayout().bands[layout::Detail].labels.last().boundField, QStringLiteral("Qty"));
    EXPECT_TRUE(w.blnDirty);

    // The line tool places a horizontal line on the press; a release settles it on the grid
    w.blnDirty = false;
    click("cmdHLine");
    EXPECT_TRUE(w.blnLineTool);
    QTest::mousePress(child<QWidget>("FrHead"), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(w.blnLineTool);
    ASSERT_EQ(w.currentLayout().bands[layout::Header].lines.size(), 1);
    EXPECT_EQ(w.currentLayout().bands[layout::Header].lines[0].left, 600);
    EXPECT_EQ(w.currentLayout().bands[layout::Header].lines[0].top, 540);
    EXPECT_TRUE(w.blnDirty);
    QWidget* line = child<QWidget>("HLine1");
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, line->height() / 2));
    const layout::Line settled = w.currentLayout().bands[layout::Header].lines[0];
    EXPECT_EQ(settled.left, 648);
    EXPECT_EQ(settled.top, 600);
    EXPECT_EQ(int(settled.length) % 108, 0);
    w.blnDirty = false;
}

TEST_F(FrmDesignerTest, TextModePutsEveryLabelOnItsLine) {
    w.resize(1600, 900);
    chosen = {file(QStringLiteral("text.siz"), "##^2000^1000^400^0^200^0^WINDOWS^A4^21^29^0^0^10^5^2^0^1^0^0^Invoice^Windows^##\r\n"
                                               "#HLb^True^A^500^650^9^Courier New^False^False^^#\r\n"
                                               "#HLb^True^B^500^1149^9^Courier New^False^False^^#\r\n")};
    click("CmdOpen");
    ASSERT_TRUE(w.blnOpened);
    auto* dos = child<QRadioButton>("Option3");
    QTest::mouseClick(dos, Qt::LeftButton, {}, QPoint(6, dos->height() / 2));
    EXPECT_TRUE(w.currentLayout().textMode());
    EXPECT_EQ(w.currentLayout().bands[layout::Header].labels[0].top, 600);
    EXPECT_EQ(w.currentLayout().bands[layout::Header].labels[1].top, 1000);
    EXPECT_TRUE(w.blnDirty);
    w.blnDirty = false;
}
