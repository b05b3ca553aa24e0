#include "printing/FrmDesigner.h"

#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "printing/LayoutSlots.h"
#include "printing/LayoutFile.h"
#include "platform/Twips.h"
#include "PrintingFixtures.h"
#include "core/controls/SuperLine.h"
#include "printing/DesignerBands.h"
#include "printing/DesignerEdit.h"
#include "support/ModalWindows.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QImage>
#include <QPdfWriter>
#include <QScrollBar>
#include <QToolBar>
#include <QMenu>
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include <tuple>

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
    void toolbar(const char* action) { toolbarOf(w, action); }
    static void toolbarOf(FrmDesigner& d, const char* action) {
        QToolBar* bar = d.findChild<QToolBar*>(QStringLiteral("Toolbar"));
        auto* a = d.findChild<QAction*>(QString::fromLatin1(action));
        QWidget* button = a ? bar->widgetForAction(a) : d.findChild<QToolButton*>(QString::fromLatin1(action));
        ASSERT_NE(button, nullptr) << action;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    // Picks an entry of a toolbar button's drop-down menu with the mouse.
    void pick(const char* button, const QString& entry) { pickOf(w, button, entry); }
    static void pickOf(FrmDesigner& d, const char* button, const QString& entry) {
        pickFromMenu(d.findChild<QToolButton*>(QString::fromLatin1(button)), entry);
    }
    // The menu's entries as shown.
    QStringList entries(const char* button) {
        QStringList out;
        for (QAction* a : child<QToolButton>(button)->menu()->actions())
            if (a->isVisible()) out << a->text();
        return out;
    }
    void setFormatOf(int slot, const QString& path) {
        gConn.execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = ?"), {QLatin1Char(' ') + path, slot});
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
    {
        // The real dialog: an Open dialog, its filters captioned by the kind and its extension.
        const auto fake = FrmDesigner::setFileChooser(previousChooser);
        QStringList seen;
        bool opens = false;
        whenShown(QStringLiteral("CDlg"), [&](QWidget* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(dialog, nullptr);
            seen = dialog->nameFilters();
            opens = dialog->acceptMode() == QFileDialog::AcceptOpen && dialog->fileMode() == QFileDialog::ExistingFile;
            dialog->reject();
        });
        click("CmdSetFormat");
        FrmDesigner::setFileChooser(fake);
        EXPECT_TRUE(opens);
        EXPECT_EQ(seen, QStringList({QStringLiteral("Sales Invoice & (*.siz)"), QStringLiteral("All Files (*.*)")}));
    }
    // a file in the Layouts folder is stored by its place there, and prints from it
    QDir().mkpath(LayoutSlots::layoutsFolder());
    const QString inFolder = QDir(LayoutSlots::layoutsFolder()).filePath(QStringLiteral("designer-set.siz"));
    QFile(inFolder).remove();
    ASSERT_TRUE(QFile::copy(a, inFolder));
    chosen = {inFolder};
    answer = MsgBox::Yes;
    click("CmdSetFormat");
    EXPECT_EQ(stored(1), QStringLiteral(" Layouts/designer-set.siz"));
    EXPECT_EQ(LayoutSlots::resolvePath(stored(1)), inFolder);
    QFile(inFolder).remove();
    chosen = {b};
    click("CmdSetFormat");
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

    // a save that fails says so and writes nothing, the slot's format
    // included; Save As left the layout untitled
    shown.clear();
    answer = MsgBox::Yes;
    chosen = {dir.filePath(QStringLiteral("missing/folder/copy.siz"))};
    pick("tbSave", QStringLiteral("Save As"));
    EXPECT_EQ(shown.size(), 2);  // set as default?, then the failure
    EXPECT_FALSE(w.blnSaved);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Untitled"));
    EXPECT_EQ(stored(1), QString());

    // Save As under a new name: the same bytes, the caption follows the file, and
    // the file becomes the slot's format once written
    const QString copy = dir.filePath(QStringLiteral("copy.siz"));
    shown.clear();
    chosen = {copy};
    pick("tbSave", QStringLiteral("Save As"));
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
    pick("tbSave", QStringLiteral("Save As"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("File Already Exist. Do You Want to Overwrite? ")});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Untitled"));
    EXPECT_EQ(bytesOf(original), kLayout) << "the file declined is left as it was";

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
    EXPECT_EQ(w.intBand, 1);  // a press on a band leaves the current band
    QTest::mouseClick(child<QLabel>("DLabel1"), Qt::LeftButton);
    EXPECT_EQ(w.intBand, 2);
    toolbar("tbRemove");
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("DLabel1")), nullptr);
    EXPECT_TRUE(w.currentLayout().bands[layout::Detail].labels.isEmpty());
    toolbar("tbRemove");
    EXPECT_EQ(w.selectedItem, nullptr);
    EXPECT_EQ(w.currentLayout().bands[layout::Header].labels.size(), 2);
    EXPECT_EQ(w.intLabel[layout::Detail], 0);  // the label removed was the selected one: none is
    // Another band's label removed last, the selection stays on the highlighted label and the keys act on it.
    QTest::mouseClick(child<QLabel>("HLabel1"), Qt::LeftButton);
    toolbar("tbRemove");  // the hidden second label
    EXPECT_EQ(w.intLabel[layout::Header], 1);
    QTest::keyClick(child<QWidget>("txtlabelKeyPress"), Qt::Key_F5);
    EXPECT_TRUE(w.currentLayout().bands[layout::Header].labels[0].bold);
    EXPECT_EQ(w.currentLayout().bands[layout::Header].labels.size(), 1);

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
        // Without adjustments the footer's button ends the strip with the page's figures.
        EXPECT_EQ(child<QPushButton>("CmdFooter")->text().contains(QStringLiteral("Max Lines")), !c.shown);
        EXPECT_TRUE(w.currentLayout().textMode());
        child<QWidget>("FrStart")->show();
    }
}

}  // namespace

namespace {

TEST_F(FrmDesignerTest, SettingsBoxesShowTheHeaderAndSetTheLayout) {
    // What the boxes show after an open, for both header forms; the line-count
    // boxes follow the bands' heights (a detail box of 0 stays: no limit).
    const struct {
        QByteArray header;
        const char *dos, *condense, *condenseDetails, *a4, *width, *height, *scrolls, *limits, *endSkip;
        bool adjustLimit;
    } cases[] = {
        {"##^2880^1000^1440^600^400^0^DOSMODE-Condense Print^custom^21.5^40^2^1^14^8^7^3^2^0^3^Invoice+Ad^"
         "DOSMODE-Normal Print^##",
         "on", "on", "off", "off", "22", "40", "2 1", "14 5 7 3 2 0", "3", true},
        {"##^1000^2000^600^15^200^21^29^##", "on", "off", "off", "on", "21", "29", "0 0", "5 10 3 0 1 0", "0", false},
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
        EXPECT_TRUE(child<QWidget>("FraLayout")->isVisible());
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
    EXPECT_EQ(made.top, 400) << "495 - 112 on the 200-twip line nearest above it, in WINDOWS mode too";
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
    EXPECT_EQ(header().at(1).top, 600);
    EXPECT_EQ(twipsOf(label), QPointF(Twips::fromPixels(Twips::toPixels(905)), Twips::fromPixels(Twips::toPixels(600))));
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
    QTest::mouseRelease(child<QWidget>("FrHead"), Qt::LeftButton, {}, QPoint(40, 40));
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

// The keys act on the label pressed last, whatever Shift, Ctrl or Alt; in
// text mode every key, a letter too, puts the label back on its text line,
// and in Windows mode a letter changes nothing.
TEST_F(FrmDesignerTest, LabelKeysInEachPrintMode) {
    w.resize(1600, 900);
    const struct {
        const char* mode;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double left, top;
    } cases[] = {{"WINDOWS", Qt::Key_A, {}, 500, 650},
                 {"WINDOWS", Qt::Key_Left, Qt::ShiftModifier, 400, 650},
                 {"WINDOWS", Qt::Key_Left, Qt::ControlModifier, 400, 650},
                 {"DOSMODE-Normal Print", Qt::Key_A, {}, 500, 600},
                 {"DOSMODE-Normal Print", Qt::Key_Left, Qt::ShiftModifier, 400, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + QKeySequence(c.key).toString().toStdString());
        const QByteArray bytes = "##^2000^1000^400^0^200^0^" + QByteArray(c.mode) +
                                 "^A4^21^29^0^0^10^5^2^0^1^0^0^Invoice^Windows^##\r\n"
                                 "#HLb^True^A^500^650^9^Courier New^False^False^^#\r\n";
        chosen = {file(QStringLiteral("keys.siz"), bytes)};
        answer = MsgBox::No;
        if (child<QWidget>("FrStart")->isVisible())
            click("CmdOpen");
        else
            toolbar("tbOpen");
        ASSERT_EQ(w.currentLayout().bands[layout::Header].labels.size(), 1);
        ASSERT_EQ(w.currentLayout().bands[layout::Header].labels[0].top, 650);
        QTest::mouseClick(child<QLabel>("HLabel1"), Qt::LeftButton);
        QTest::keyClick(child<QWidget>("txtlabelKeyPress"), c.key, c.modifiers);
        EXPECT_EQ(w.currentLayout().bands[layout::Header].labels[0].left, c.left);
        EXPECT_EQ(w.currentLayout().bands[layout::Header].labels[0].top, c.top);
    }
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

// An opened file's lines settle as a released line does: inside their band and
// on the grid (108 twips across, 200 down), in every band the layout has, by
// the start panel's Open and the toolbar's alike.
TEST_F(FrmDesignerTest, OpenedLinesSettleInsideTheirBandsOnTheGrid) {
    w.resize(1600, 900);
    const QByteArray layout = "##^2000^3000^400^0^200^0^WINDOWS^A4^21^29^0^0^10^15^2^0^1^0^0^Invoice^Windows^##\r\n"
                              "#HLn^True^0^2700^1000^1^#\r\n"   // below the header's bottom: pulled up
                              "#DLn^True^1000^950^1000^1^#\r\n"  // off the grid
                              "#FLn^True^-50^0^400^2^#\r\n";     // left of the band
    chosen = {file(QStringLiteral("lines.siz"), layout)};
    click("CmdOpen");
    ASSERT_TRUE(w.blnOpened);
    const auto check = [&] {
        const layout::Layout& l = w.currentLayout();
        const layout::Line& head = l.bands[layout::Header].lines.at(0);
        // its bottom edge on the band's bottom, then up to the nearest text line
        EXPECT_LT(head.top, 2000);
        EXPECT_GT(head.top, 1000);
        EXPECT_EQ(int(head.top) % 200, 0);
        EXPECT_EQ(head.length, 972);
        EXPECT_EQ(l.bands[layout::Detail].lines.at(0), (layout::Line{true, 972, 1000, 972, 1}));
        EXPECT_EQ(l.bands[layout::Footer].lines.at(0), (layout::Line{true, 0, 0, 400, 2}));
        EXPECT_FALSE(w.blnDirty);
    };
    check();
    chosen = {file(QStringLiteral("lines.siz"), layout)};
    toolbar("tbOpen");
    check();
}

namespace {

class DesignerSurfaceTest : public FrmDesignerTest {
protected:
    void SetUp() override {
        FrmDesignerTest::SetUp();
        w.resize(1400, 900);
        gEscPressed = false;
        // Focus moves (leaving a box) reach an active window only.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    void TearDown() override {
        gEscPressed = false;
        w.blnDirty = false;
        FrmDesignerTest::TearDown();
    }
    // A click on an option's or check box's mark.
    void choose(const char* name) {
        auto* b = child<QAbstractButton>(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    void type(const char* name, const QString& keys) {
        QLineEdit* box = child<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, keys);
    }
    void leave(const char* name) { QTest::keyClick(child<QLineEdit>(name), Qt::Key_Tab); }
    // Create New for a type of the list, in Windows print mode or the start panel's MS DOS.
    void createNew(int row = 0, bool windows = true) {
        auto* list = child<QListWidget>("LstItems");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        if (windows) choose("OptWindows");
        click("CmdOK");
        ASSERT_FALSE(child<QWidget>("FrStart")->isVisible());
    }
    const layout::Layout& l() const { return w.currentLayout(); }
    int previewLabels() {
        int n = 0;
        for (QLabel* lb : child<QWidget>("FrPreview")->findChildren<QLabel*>())
            if (lb->objectName().startsWith(QLatin1String("lblPrv"))) ++n;
        return n;
    }
    QString jpeg() {
        const QString path = dir.filePath(QStringLiteral("logo.jpg"));
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }
};

TEST_F(DesignerSurfaceTest, CreateNewChecksThePageSize) {
    choose("OptCustom");
    EXPECT_TRUE(child<QLineEdit>("txtWidth")->isEnabled());
    const struct {
        const char *width, *height, *message, *box;
    } cases[] = {{"36", "29", "You Cannot Specify Width More Than 35Cm", "txtWidth"},
                 {"35", "61", "You Cannot Specify Height More Than 60Cm", "txtHeight"},
                 {"", "29", "You Must Specify Width", "txtWidth"},
                 {"2.5", "", "You Must Specify Height", "txtHeight"}};
    for (const auto& c : cases) {
        type("txtWidth", QString::fromLatin1(c.width));
        type("txtHeight", QString::fromLatin1(c.height));
        shown.clear();
        click("CmdOK");
        EXPECT_EQ(shown, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(w.focusWidget(), child<QLineEdit>(c.box)) << c.message;
        EXPECT_TRUE(child<QWidget>("FrStart")->isVisible());
    }
    EXPECT_EQ(child<QLineEdit>("txtWidth")->text(), QStringLiteral("25"));  // the point is dropped
    type("txtWidth", QStringLiteral("35"));
    type("txtHeight", QStringLiteral("60"));
    shown.clear();
    click("CmdOK");
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(child<QWidget>("FrStart")->isVisible());
    EXPECT_EQ(l().pageWidth, 35);
    EXPECT_EQ(l().pageHeight, 60);
    EXPECT_EQ(l().paper, QStringLiteral("CUSTOM"));
    EXPECT_EQ(child<QWidget>("fraPage")->width(), Twips::toPixels(35 * 430));
}

TEST_F(DesignerSurfaceTest, CreateNewGivesEachTypeItsBands) {
    // The design values: MS DOS, A4 21 x 29 cm, adjustments ticked.
    const struct {
        int row;
        bool adjust;
        const char* kind;
        const char* shownBands;  // H D F A G P
        const char *lastButton, *figures, *header;
    } cases[] = {
        {0, true, "Invoice+Ad+Pay", "HDFAGP", "cmdPay", "Sales Invoice :- Max Lines70, Detail: Max Lines 49",
         "Header : 10 Lines"},
        {1, false, "Invoice", "HDF-G-", "CmdGrand", "Sales Return :- Max Lines70, Detail: Max Lines 50",
         "Header : 10  Lines"},
        {8, true, "Receipt", "HDF---", "CmdFooter", "Bank Payments :- Max Lines70, Detail: Max Lines 53",
         "Header : 10 Lines"},
    };
    const char* frames[] = {"FrHead", "FrDetail", "FrFooter", "FrAdjustDetail", "FrGrand", "frPayDetail"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        FrmDesigner d;
        RightsHook::actUnder(&d, 96);
        d.resize(1400, 900);
        d.show();
        auto* list = d.findChild<QListWidget*>(QStringLiteral("LstItems"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(c.row)).center());
        auto* adjust = d.findChild<QCheckBox*>(QStringLiteral("ChkAdjust"));
        EXPECT_TRUE(adjust->isChecked());
        if (!c.adjust) QTest::mouseClick(adjust, Qt::LeftButton, {}, QPoint(6, adjust->height() / 2));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdOK")), Qt::LeftButton);
        const layout::Layout& made = d.currentLayout();
        EXPECT_TRUE(made.textMode());
        EXPECT_EQ(made.kind, QLatin1String(c.kind));
        EXPECT_EQ(d.intSlot, c.row + 1);
        QString bands;
        for (int b = 0; b < 6; ++b)
            bands += d.findChild<QWidget*>(QLatin1String(frames[b]))->isVisible() ? QChar(QLatin1Char("HDFAGP"[b]))
                                                                                   : QChar(QLatin1Char('-'));
        EXPECT_EQ(bands, QLatin1String(c.shownBands));
        EXPECT_EQ(d.findChild<QPushButton*>(QLatin1String(c.lastButton))->text(), QLatin1String(c.figures));
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QLatin1String(c.header));
        EXPECT_EQ(Twips::Width(d.findChild<QWidget*>(QStringLiteral("fraPage"))), 9030);
        // Text mode has no font or logo tools; the toolbar and the tools are live.
        EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("bcfont"))->isVisible());
        EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("cmdPic"))->isVisible());
        EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("Toolbar"))->isEnabled());
        EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("FrTopBar"))->isEnabled());
        // Nothing changed yet: closing asks nothing.
        shown.clear();
        EXPECT_TRUE(d.close());
        EXPECT_TRUE(shown.isEmpty());
    }
}

TEST_F(DesignerSurfaceTest, BandButtonsResizeTheBandAboveThem) {
    createNew();
    auto* head = child<QPushButton>("CmdHead");
    QWidget* detail = child<QWidget>("FrDetail");
    const int detailTop = Twips::Top(detail);
    QTest::mousePress(head, Qt::LeftButton, {}, QPoint(20, 5));
    QTest::mouseMove(head, QPoint(20, 35));
    QTest::mouseRelease(head, Qt::LeftButton, {}, QPoint(20, 5));
    // The button's top edge follows the pointer.
    EXPECT_EQ(l().heights[layout::Header], 2175 + 525);
    EXPECT_EQ(Twips::Top(detail), detailTop + 525);  // the bands below follow
    EXPECT_EQ(child<QPushButton>("Command1")->text(), QStringLiteral("Header : 13 Lines"));
    EXPECT_EQ(child<QLineEdit>("txtHead")->text(), QStringLiteral("13"));
    EXPECT_TRUE(w.blnDirty);

    // Refused: up to the title bar; with the right button; across a label of the band.
    const auto drag = [&](Qt::MouseButton button, int dy) {
        QTest::mousePress(head, button, {}, QPoint(20, 5));
        QTest::mouseMove(head, QPoint(20, 5 + dy));
        QTest::mouseRelease(head, button, {}, QPoint(20, 5 + dy));
    };
    drag(Qt::LeftButton, -300);
    drag(Qt::RightButton, 40);
    EXPECT_EQ(l().heights[layout::Header], 2700);
    // The new label takes the line nearest above its drop: 2400 to 2600.
    QTest::mouseDClick(child<QWidget>("FrHead"), Qt::LeftButton, {}, QPoint(50, 170));
    ASSERT_EQ(l().bands[layout::Header].labels.size(), 1);
    EXPECT_EQ(l().bands[layout::Header].labels.at(0).top, 2400);
    drag(Qt::LeftButton, -20);
    EXPECT_EQ(l().heights[layout::Header], 2700);
    // A deleted label holds nothing.
    toolbar("tbDelete");
    drag(Qt::LeftButton, -20);
    EXPECT_EQ(l().heights[layout::Header], 2700 - 225);

    // Text mode: the rules are drawn and a released button goes up to its text line.
    QWidget* header = child<QWidget>("FrHead");
    const auto ruled = [&] { return header->grab().toImage().pixelColor(5, Twips::toPixels(220)) == QColor(192, 192, 192); };
    EXPECT_FALSE(ruled());
    click("CmdLayout");
    choose("Option3");
    EXPECT_TRUE(ruled());
    // The labels go onto their lines; the header grows to hold the one at
    // its bottom (its top at 2400, 112 twips spare).
    EXPECT_EQ(l().heights[layout::Header], 2400 + Twips::Height(child<QLabel>("HLabel1")) + 112);
    const double top = 120 + l().heights[layout::Header];
    drag(Qt::LeftButton, 14);
    EXPECT_EQ(l().heights[layout::Header], designer::snapButtonTop(top + 19 * 15) - 120);
    EXPECT_EQ(int(120 + l().heights[layout::Header]) % 200, 0);
}

TEST_F(DesignerSurfaceTest, ScrollBarsAndTheLayoutPanel) {
    createNew();
    w.resize(900, 420);
    QApplication::processEvents();
    auto* v = child<QScrollBar>("inVScroll");
    QWidget* page = child<QWidget>("fraPage");
    ASSERT_TRUE(v->isVisible());
    v->setValue(10);
    EXPECT_EQ(page->y(), Twips::toPixels(-500));
    v->setValue(0);
    EXPECT_EQ(page->y(), Twips::toPixels(500));
    QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(v->width() / 2, v->height() - 3));  // the arrow: one band line
    EXPECT_EQ(v->value(), 2);
    EXPECT_EQ(page->y(), Twips::toPixels(300));
    QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(v->width() / 2, v->height() - 30));  // the track
    EXPECT_EQ(v->value(), std::min(67, v->maximum()));
    EXPECT_EQ(page->y(), Twips::toPixels(500 - 100 * v->value()));

    // The layout panel follows a left-button drag, not a right one, and hands the focus to the toolbar.
    click("CmdLayout");
    QWidget* panel = child<QWidget>("FraLayout");
    ASSERT_TRUE(panel->isVisible());
    child<QLineEdit>("txtHead")->setFocus();
    const QPoint at = panel->pos();
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(w.focusWidget(), child<QWidget>("Toolbar"));
    QTest::mouseMove(panel, QPoint(43, 23));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(43, 23));
    EXPECT_EQ(panel->pos(), at + QPoint(40, 20));
    QTest::mousePress(panel, Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseMove(panel, QPoint(63, 3));
    QTest::mouseRelease(panel, Qt::RightButton, {}, QPoint(63, 3));
    EXPECT_EQ(panel->pos(), at + QPoint(40, 20));
}

TEST_F(DesignerSurfaceTest, PageSetupBoxesCheckWhatIsTyped) {
    createNew(0, false);
    click("CmdLayout");
    choose("Option2");
    ASSERT_TRUE(child<QLineEdit>("Text1")->isEnabled());
    const struct {
        const char *box, *typed, *message;
    } cases[] = {{"Text1", "36", "You Cannot Specify Width More Than 35cm"},
                 {"Text1", "30", nullptr},
                 {"Text2", "61", "You Cannot Specify Height More Than 60cm"},
                 // 21 lines do not hold end skip 1, header 10, detail 1, footer 6, adjustments 1, grand footer 3
                 {"Text2", "9", "Invalid Height"},
                 {"Text2", "10", nullptr},
                 {"Text3", "5", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        shown.clear();
        type(c.box, QString::fromLatin1(c.typed));
        leave(c.box);
        EXPECT_EQ(shown, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        if (c.message) {
            EXPECT_EQ(w.focusWidget(), child<QLineEdit>(c.box));
        }
    }
    EXPECT_EQ(Twips::Width(child<QWidget>("fraPage")), 30 * 430);
    EXPECT_EQ(child<QPushButton>("cmdPay")->text(),
              QStringLiteral("Sales Invoice :- Max Lines24, Detail: Max Lines -1"));
    // Enter moves on as Tab does; letters are not taken.
    QLineEdit* head = child<QLineEdit>("txtHead");
    head->setFocus();
    QTest::keyClicks(head, QStringLiteral("a"));
    EXPECT_EQ(head->text(), QStringLiteral("10"));
    QTest::keyClick(head, Qt::Key_Return);
    EXPECT_NE(w.focusWidget(), head);
}

TEST_F(DesignerSurfaceTest, PreviewAtEachZoom) {
    createNew();
    QTest::mouseDClick(child<QWidget>("FrHead"), Qt::LeftButton, {}, QPoint(100, 50));
    QTest::mouseDClick(child<QWidget>("FrDetail"), Qt::LeftButton, {}, QPoint(30, 10));
    toolbar("tbDelete");  // the detail label, current now
    QWidget* panel = child<QWidget>("FrPreview");
    const struct {
        const char* zoom;
        double d;
    } zooms[] = {{"25%", 4}, {"50%", 2}, {"75%", 1.333}, {"100%", 1}};
    for (const auto& z : zooms) {
        pick("tbPreview", QString::fromLatin1(z.zoom));
        ASSERT_TRUE(panel->isVisible()) << z.zoom;
        EXPECT_EQ(previewLabels(), 2) << z.zoom;  // rebuilt, never loaded twice
        EXPECT_EQ(child<QWidget>("shpPaper")->width(), Twips::toPixels(9030 / z.d)) << z.zoom;
        EXPECT_TRUE(child<QLabel>("lblPrv1")->isVisible());
        EXPECT_FALSE(child<QLabel>("lblPrv2")->isVisible());  // the deleted label
        EXPECT_EQ(child<QLabel>("lblPrv1")->font().family(), QStringLiteral("Courier New"));
        // Opaque on the highlighted-text colour.
        EXPECT_TRUE(child<QLabel>("lblPrv1")->autoFillBackground());
        EXPECT_EQ(child<QLabel>("lblPrv1")->palette().color(QPalette::Window),
                  child<QLabel>("lblPrv1")->palette().color(QPalette::HighlightedText));
        EXPECT_NE(child<QLabel>("lblPrv1")->palette().color(QPalette::Window), w.palette().color(QPalette::Window));
    }
    // Esc closes the preview.
    QTest::keyClick(child<QWidget>("txtlabelKeyPress"), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(previewLabels(), 0);
    gEscPressed = false;
    // The panel jumps by the way the pointer went, once released.
    pick("tbPreview", QStringLiteral("50%"));
    const QPoint at = panel->pos();
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(panel, QPoint(45, 5));
    EXPECT_EQ(panel->pos(), at);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(45, 5));
    EXPECT_EQ(panel->pos(), at + QPoint(40, 0));
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(panel->pos(), at + QPoint(40, 0));
    click("cmdclose");
    EXPECT_FALSE(panel->isVisible());
    // At 100% in a window lower than the sheet, the sheet's top shows.
    w.resize(1000, 600);
    pick("tbPreview", QStringLiteral("100%"));
    EXPECT_EQ(panel->y(), 0);
    EXPECT_GE(child<QWidget>("shpPaper")->mapTo(&w, QPoint(0, 0)).y(), 0);
    click("cmdclose");
}

TEST_F(DesignerSurfaceTest, LogoInsertedMovedAndDeleted) {
    createNew();
    auto* logo = child<QLabel>("picLogo");
    chosen = {QString()};
    click("cmdPic");  // cancelled: nothing changes
    EXPECT_FALSE(l().logo.has_value());
    EXPECT_FALSE(w.blnDirty);
    chosen = {file(QStringLiteral("not.jpg"), "no picture")};
    click("cmdPic");
    EXPECT_FALSE(l().logo.has_value());
    ASSERT_EQ(shown.size(), 1);
    const QString picture = jpeg();
    chosen = {picture};
    click("cmdPic");
    ASSERT_TRUE(l().logo.has_value());
    EXPECT_EQ(*l().logo, (layout::Logo{true, 4200, 135, picture}));
    EXPECT_TRUE(logo->isVisible());
    EXPECT_TRUE(w.blnDirty);

    const auto drag = [&](Qt::MouseButton button) {
        QTest::mousePress(logo, button, {}, QPoint(5, 5));
        QTest::mouseMove(logo, QPoint(25, 15));
        QTest::mouseRelease(logo, button, {}, QPoint(25, 15));
    };
    drag(Qt::LeftButton);
    EXPECT_EQ(QPointF(l().logo->left, l().logo->top), QPointF(4500, 285));
    drag(Qt::RightButton);
    EXPECT_EQ(QPointF(l().logo->left, l().logo->top), QPointF(4500, 285));
    QTest::keyClick(logo, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(logo->isVisible());
    QTest::keyClick(logo, Qt::Key_Delete);
    EXPECT_FALSE(logo->isVisible());
    // Removed, it is not saved; inserted again, it keeps its place.
    const QString path = dir.filePath(QStringLiteral("logo.siz"));
    chosen = {path};
    answer = MsgBox::No;
    shown.clear();
    toolbar("tbSave");
    EXPECT_FALSE(bytesOf(path).contains("#HLg"));
    chosen = {picture};
    click("cmdPic");
    EXPECT_EQ(*l().logo, (layout::Logo{true, 4500, 285, picture}));

    // An opened layout shows its logo only while the picture file is there;
    // one whose file is gone opens without it and saves without it.
    for (const auto& [name, picturePath, kept] :
         {std::tuple{"there.siz", picture, true}, {"gone.siz", dir.filePath(QStringLiteral("gone.jpg")), false}}) {
        SCOPED_TRACE(name);
        const QString opened = file(QString::fromLatin1(name), kLayout + "#HLg^True^600^120^" + picturePath.toLatin1() + "^#\r\n");
        chosen = {opened};
        answer = MsgBox::No;
        toolbar("tbOpen");
        ASSERT_EQ(w.filePath(), opened);
        EXPECT_EQ(logo->isVisible(), kept);
        chosen.clear();
        toolbar("tbSave");
        EXPECT_EQ(bytesOf(opened).contains("#HLg"), kept);
    }
}

TEST_F(DesignerSurfaceTest, MenusActOnTheCurrentBandsLabel) {
    createNew();
    // A drag on the header's empty part draws a rubber band, which keeps its
    // size in a direction the pointer went back past, and goes on release.
    QWidget* head = child<QWidget>("FrHead");
    QWidget* rubber = child<QWidget>("ShpDrag");
    QTest::mousePress(head, Qt::LeftButton, {}, QPoint(100, 50));
    QTest::mouseMove(head, QPoint(140, 70));
    EXPECT_TRUE(rubber->isVisible());
    EXPECT_EQ(rubber->geometry(), QRect(100, 50, 40, 20));
    QTest::mouseMove(head, QPoint(80, 80));
    EXPECT_EQ(rubber->geometry(), QRect(100, 50, 40, 30));
    QTest::mouseRelease(head, Qt::LeftButton, {}, QPoint(80, 80));
    EXPECT_FALSE(rubber->isVisible());
    EXPECT_TRUE(l().bands[layout::Header].labels.isEmpty());
    QTest::mouseDClick(child<QWidget>("FrHead"), Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseDClick(child<QWidget>("FrDetail"), Qt::LeftButton, {}, QPoint(40, 10));
    ASSERT_EQ(w.intBand, 2);
    const auto label = [this] { return l().bands[layout::Detail].labels.at(0); };
    const struct {
        const char* entry;
        const char* caption;
        bool right, bold;
        double size;
    } commands[] = {{"Right Aligned", "DLabel1<", true, false, 9}, {"Left Aligned", "DLabel1", false, false, 9},
                    {"Bold / Remove Bold", "DLabel1", false, true, 9}, {"Enlarged", "DLabel1", false, true, 14},
                    {"Condensed", "DLabel1", false, true, 8}};
    for (const auto& c : commands) {
        pick("tbProperties", QString::fromLatin1(c.entry));
        EXPECT_EQ(label().caption, QLatin1String(c.caption)) << c.entry;
        EXPECT_EQ(label().rightAligned, c.right) << c.entry;
        EXPECT_EQ(label().bold, c.bold) << c.entry;
        EXPECT_EQ(label().fontSize, c.size) << c.entry;
    }

    // A press on the header's empty part offers the header's fields and takes the
    // highlight off the detail label, which stays the one the commands act on.
    QLabel* detailLabel = child<QLabel>("DLabel1");
    QTest::mouseClick(child<QWidget>("FrHead"), Qt::LeftButton, {}, QPoint(500, 100));
    EXPECT_EQ(w.intBand, 2);
    EXPECT_EQ(w.intBindBand, 1);
    EXPECT_EQ(detailLabel->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_TRUE(entries("tbBind").contains(QStringLiteral("Voucher No")));
    shown.clear();
    pick("tbBind", QStringLiteral("Voucher No"));
    EXPECT_TRUE(label().boundField.isEmpty());  // the menu shows another band's fields
    EXPECT_EQ(shown, QStringList{QStringLiteral("No label of the Header band is selected. Click the label to bind "
                                                "(or double-click the band to make one), then choose its field under "
                                                "Bind Field.")});
    QTest::keyClick(child<QWidget>("txtlabelKeyPress"), Qt::Key_F5);
    EXPECT_FALSE(label().bold);

    // Pressed again, the label is bound to a detail field and shows red.
    QTest::mouseClick(detailLabel, Qt::LeftButton);
    pick("tbBind", QStringLiteral("Qty"));
    EXPECT_EQ(label().boundField, QStringLiteral("Qty"));
    EXPECT_EQ(label().caption, QStringLiteral("Qty"));
    EXPECT_EQ(detailLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    pick("tbProperties", QStringLiteral("Remove Bind"));
    EXPECT_EQ(label().caption, QStringLiteral("DRemoved"));
    EXPECT_TRUE(label().boundField.isEmpty());
    EXPECT_EQ(detailLabel->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    pick("tbProperties", QStringLiteral("Delete"));
    EXPECT_FALSE(detailLabel->isVisible());
    EXPECT_EQ(entries("tbPreview"), QStringList({"25%", "50%", "75%", "100%"}));

    // The up-down beside the size box steps the header label's size, 9 to 40.
    QTest::mouseClick(child<QLabel>("HLabel1"), Qt::LeftButton);
    QTest::mouseClick(child<QWidget>("udUp"), Qt::LeftButton);
    EXPECT_EQ(l().bands[layout::Header].labels[0].fontSize, 10);
    QTest::mouseClick(child<QWidget>("udDown"), Qt::LeftButton);
    QTest::mouseClick(child<QWidget>("udDown"), Qt::LeftButton);
    EXPECT_EQ(l().bands[layout::Header].labels[0].fontSize, 9);
    // A size typed is taken as typed and kept within 9 to 40 once the box is left or Enter pressed.
    const struct {
        const char* typed;
        Qt::Key end;
        const char* box;
        double size;
    } sizes[] = {{"12", Qt::Key_unknown, "12", 12}, {"5", Qt::Key_unknown, "5", 12}, {"5", Qt::Key_Return, "9", 9},
                 {"41", Qt::Key_Tab, "40", 40}, {"24", Qt::Key_Return, "24", 24}};
    QApplication::setActiveWindow(&w);  // the menus took the activation; leaving a box needs it
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const auto& c : sizes) {
        type("txtfontsize", QString::fromLatin1(c.typed));
        if (c.end != Qt::Key_unknown) QTest::keyClick(child<QWidget>("txtfontsize"), c.end);
        EXPECT_EQ(child<QLineEdit>("txtfontsize")->text(), QString::fromLatin1(c.box)) << c.typed;
        EXPECT_EQ(l().bands[layout::Header].labels[0].fontSize, c.size) << c.typed;
    }

    // Save As cancelled writes nothing and leaves the layout untitled, also
    // one saved under a name before.
    chosen = {QString()};
    pick("tbSave", QStringLiteral("Save As"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Untitled"));
    EXPECT_FALSE(w.blnSaved);
    EXPECT_TRUE(w.blnDirty);
    const QString named = dir.filePath(QStringLiteral("named.siz"));
    chosen = {named};
    answer = MsgBox::No;  // not set as the default format
    pick("tbSave", QStringLiteral("Save"));
    ASSERT_EQ(w.windowTitle(), named);
    chosen = {QString()};
    pick("tbSave", QStringLiteral("Save As"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Untitled"));
    EXPECT_TRUE(QFile::exists(named));
}

TEST_F(DesignerSurfaceTest, LabelDragsStayInTheirBandAndTheFontToolsFollowTheLabel) {
    createNew();
    auto* font = child<QComboBox>("bcfont");
    const auto chooseFont = [&](const char* name) {
        font->lineEdit()->selectAll();
        QTest::keyClicks(font->lineEdit(), QString::fromLatin1(name));
        QTest::keyClick(font->lineEdit(), Qt::Key_Return);
    };
    chooseFont("Arial");
    QTest::mouseDClick(child<QWidget>("FrHead"), Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseDClick(child<QWidget>("FrDetail"), Qt::LeftButton, {}, QPoint(40, 20));
    const auto label = [this] { return l().bands[layout::Detail].labels.at(0); };
    EXPECT_EQ(label().fontName, QStringLiteral("Arial"));
    QLabel* detail = child<QLabel>("DLabel1");
    ASSERT_NE(detail, nullptr);
    // A new label is 200 twips high, also once another is pressed, until its caption or font changes.
    EXPECT_EQ(detail->height(), Twips::toPixels(designer::kNewLabelHeight));
    QTest::mouseClick(child<QLabel>("HLabel1"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>("HLabel1")->height(), Twips::toPixels(designer::kNewLabelHeight));
    EXPECT_EQ(detail->height(), Twips::toPixels(designer::kNewLabelHeight));
    QWidget* outline = child<QWidget>("ShpLabel1");
    const QPointF start(label().left, label().top);

    // The right button selects the label and moves nothing.
    QTest::mouseClick(child<QLabel>("HLabel1"), Qt::LeftButton);
    QTest::mousePress(detail, Qt::RightButton, {}, QPoint(2, 2));
    QTest::mouseMove(detail, QPoint(30, 5));
    QTest::mouseRelease(detail, Qt::RightButton, {}, QPoint(30, 5));
    EXPECT_EQ(QPointF(label().left, label().top), start);
    EXPECT_EQ(detail->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(child<QLabel>("HLabel1")->palette().color(QPalette::Window), QColor(255, 255, 255));

    // The outline has the label's size and stops while the pointer is above
    // the band; the label drops where the outline last stood.
    QTest::mousePress(detail, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(detail, QPoint(12, 2));
    EXPECT_TRUE(outline->isVisible());
    EXPECT_EQ(outline->size(), detail->size());
    const QPoint inside = outline->pos();
    QTest::mouseMove(detail, QPoint(60, -200));
    EXPECT_EQ(outline->pos(), inside);
    QTest::mouseRelease(detail, Qt::LeftButton, {}, QPoint(60, -200));
    EXPECT_FALSE(outline->isVisible());
    EXPECT_EQ(QPointF(label().left, label().top), start + QPointF(150, 0));

    // Dropped past the band's left or right edge, the label ends on that edge.
    const double frameWidth = Twips::Width(child<QWidget>("FrDetail"));
    for (const auto& [x, left] : {std::pair{-3000, 0.0}, {3000, frameWidth - Twips::Width(detail)}}) {
        QTest::mousePress(detail, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseMove(detail, QPoint(x, 2));
        QTest::mouseRelease(detail, Qt::LeftButton, {}, QPoint(x, 2));
        EXPECT_EQ(label().left, left) << x;
        EXPECT_EQ(label().top, start.y());
    }

    // Pressing a label shows its font in the list; the caption editor writes
    // in the label's font, and a font chosen goes to both.
    QTest::mouseClick(child<QLabel>("HLabel1"), Qt::LeftButton);
    EXPECT_EQ(font->currentText(), QStringLiteral("Arial"));
    chooseFont("Courier New");
    EXPECT_EQ(l().bands[layout::Header].labels.at(0).fontName, QStringLiteral("Courier New"));
    QTest::mouseClick(detail, Qt::LeftButton);
    EXPECT_EQ(font->currentText(), QStringLiteral("Arial"));
    QTest::keyClick(child<QWidget>("txtlabelKeyPress"), Qt::Key_F2);
    auto* editor = child<QLineEdit>("txtSetCaption1");
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->font().family(), QStringLiteral("Arial"));
    chooseFont("Courier New");
    EXPECT_EQ(label().fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(editor->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(detail->height(), detail->sizeHint().height()) << "the new font fits the label again";

    // A font chosen takes the size in the box with it, one still waiting there
    // too (kept within 9 to 40), also when the font is the label's own.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const struct {
        const char* typed;
        const char* font;
        double size;
    } sizes[] = {{"45", "Courier New", 40}, {"5", "Arial", 9}, {"17", "Arial", 17}};
    for (const auto& c : sizes) {
        type("txtfontsize", QString::fromLatin1(c.typed));
        chooseFont(c.font);
        EXPECT_EQ(label().fontName, QString::fromLatin1(c.font)) << c.typed;
        EXPECT_EQ(label().fontSize, c.size) << c.typed;
        EXPECT_EQ(editor->font().pointSizeF(), c.size) << c.typed;
    }
}

TEST_F(DesignerSurfaceTest, LinesStretchByTheirHandles) {
    createNew();
    // The line tool: a second click on either button disarms it; a right press places nothing.
    const struct {
        QStringList clicks;
        bool armed, horizontal;
    } tools[] = {{{"cmdHLine", "cmdHLine"}, false, true},
                 {{"cmdHLine", "cmdLine"}, false, false},
                 {{"cmdHLine", "cmdLine", "cmdHLine"}, true, true},
                 {{"cmdLine", "CmdGenLabel"}, false, false}};
    for (const auto& t : tools) {
        w.blnLineTool = w.blnLabelTool = false;
        for (const QString& b : t.clicks) click(b.toLatin1().constData());
        EXPECT_EQ(w.blnLineTool, t.armed) << t.clicks.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(w.blnLineHorizontal, t.horizontal) << t.clicks.join(QLatin1Char(' ')).toStdString();
    }
    w.blnLabelTool = false;
    click("cmdHLine");
    QTest::mousePress(child<QWidget>("FrHead"), Qt::RightButton, {}, QPoint(66, 133));
    QTest::mouseRelease(child<QWidget>("FrHead"), Qt::RightButton, {}, QPoint(66, 133));
    EXPECT_TRUE(l().bands[layout::Header].lines.isEmpty());
    EXPECT_TRUE(w.blnLineTool);
    click("cmdHLine");
    click("cmdLine");
    QTest::mousePress(child<QWidget>("FrHead"), Qt::LeftButton, {}, QPoint(66, 133));
    QTest::mouseRelease(child<QWidget>("FrHead"), Qt::LeftButton, {}, QPoint(66, 133));
    ASSERT_EQ(l().bands[layout::Header].lines.size(), 1);
    EXPECT_EQ(l().bands[layout::Header].lines[0], (layout::Line{true, 990, 1995 - 472.5, 945, 2}));
    auto* line = child<SuperLine>("HLine1");
    line->setFocus();
    QTest::mousePress(line->BHandler, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(line->BHandler, QPoint(2, 22));
    QTest::mouseRelease(line->BHandler, Qt::LeftButton, {}, QPoint(2, 22));
    // 300 twips longer, then pulled up inside the band and onto the grid.
    EXPECT_EQ(l().bands[layout::Header].lines[0], (layout::Line{true, 972, 1000, 1200, 2}));
    // The arrow keys step it 50 twips, not with Shift; Delete takes it out of the next save.
    QTest::keyClick(line, Qt::Key_Left);
    QTest::keyClick(line, Qt::Key_Up);
    QTest::keyClick(line, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(l().bands[layout::Header].lines[0], (layout::Line{true, 922, 950, 1200, 2}));
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_FALSE(line->isVisible());
    const QString path = dir.filePath(QStringLiteral("lines.siz"));
    chosen = {path};
    answer = MsgBox::No;
    toolbar("tbSave");
    EXPECT_FALSE(bytesOf(path).contains("#HLn"));
    EXPECT_EQ(l().bands[layout::Header].lines.size(), 1);
}

TEST_F(DesignerSurfaceTest, OpenAsksBeforeDroppingChanges) {
    const QString first = file(QStringLiteral("first.siz"), kEditLayout);
    const QString second = file(QStringLiteral("second.siz"), kLayout);
    chosen = {first};
    click("CmdOpen");
    // The settings panel opens beside the page, not over it, and nothing shows through it.
    QWidget* panel = child<QWidget>("FraLayout");
    QWidget* page = child<QWidget>("fraPage");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->autoFillBackground());
    EXPECT_FALSE(QRect(page->mapTo(&w, QPoint(0, 0)), page->size()).intersects(panel->geometry()));
    QTest::mouseClick(child<QLabel>("HLabel1"), Qt::LeftButton);
    QTest::keyClick(child<QWidget>("txtlabelKeyPress"), Qt::Key_Right);
    ASSERT_TRUE(w.blnDirty);
    shown.clear();
    answer = MsgBox::Cancel;
    chosen = {second};
    toolbar("tbOpen");
    EXPECT_EQ(shown, QStringList{QStringLiteral("Do You Want To Save The Changes You Made")});
    EXPECT_EQ(chosen, QStringList{second});  // no dialog
    EXPECT_EQ(w.windowTitle(), first);
    answer = MsgBox::No;
    toolbar("tbOpen");
    EXPECT_EQ(w.windowTitle(), second);
    EXPECT_FALSE(w.blnDirty);
    EXPECT_EQ(bytesOf(first), kEditLayout);
}

TEST_F(DesignerSurfaceTest, EscapeAndActivationKeepTheDesign) {
    // The first Esc presses Alt+C, which must not make a layout.
    QTest::keyClick(child<QWidget>("LstItems"), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(child<QWidget>("FrStart")->isVisible());
    EXPECT_TRUE(child<QPushButton>("CmdOK")->isEnabled());
    gEscPressed = false;

    // A sales return keeps its slot and has no payments band, however often the window is activated.
    createNew(1);
    EXPECT_EQ(w.intSlot, 2);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    EXPECT_EQ(w.intSlot, 2);
    EXPECT_EQ(child<QListWidget>("LstItems")->currentRow(), 1);
    EXPECT_FALSE(l().hasPayBand());
    EXPECT_FALSE(child<QWidget>("frPayDetail")->isVisible());

    // Two Esc close the window; nothing changed, so nothing is asked.
    shown.clear();
    QTest::keyClick(child<QWidget>("txtlabelKeyPress"), Qt::Key_Escape);
    QTest::keyClick(child<QWidget>("txtlabelKeyPress"), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(shown.isEmpty());
}

}  // namespace

namespace {

// A sales invoice stand-in with what its print reads.
void fillSalesInvoice(FakeVoucher& v) {
    v.text("txtBillNo", QStringLiteral("15"));
    v.date("dtpDate", QDate(2026, 1, 5));
    v.pick("bcPartyAcc", QStringLiteral("Ravi Stores"));
    v.grid("flxProd", {{"", "Sl No:", "Code", "Product", "Qty", "Amount"}, {"", "1", "P1", "Aspirin", "10", "125"}});
    v.grid("flxadjust", {{"", "Account", "Amount"}, {"", "Freight", "10.00"}});
    v.grid("flxPay", {{"", "Mode Of Payment", "Amount"}, {"", "Cash", "135.00"}});
    v.text("txtnettot", QStringLiteral("125.00"));
    v.text("txtgrndtot", QStringLiteral("135.00"));
}

TEST_F(DesignerSurfaceTest, ASalesInvoiceLayoutIsMadeSavedReopenedAndPrinted) {
    createNew();
    // The detail band sized by its button.
    auto* detailButton = child<QPushButton>("CmdDetail");
    QTest::mousePress(detailButton, Qt::LeftButton, {}, QPoint(20, 2));
    QTest::mouseMove(detailButton, QPoint(20, 30));
    QTest::mouseRelease(detailButton, Qt::LeftButton, {}, QPoint(20, 30));
    EXPECT_EQ(l().heights[layout::Detail], 375 + 450);
    // A header label bound to the voucher number, and a free one typed and nudged.
    QWidget* header = child<QWidget>("FrHead");
    QTest::mouseDClick(header, Qt::LeftButton, {}, QPoint(40, 40));
    pick("tbBind", QStringLiteral("Voucher No"));
    QTest::mouseDClick(header, Qt::LeftButton, {}, QPoint(200, 40));
    QTest::keyClick(child<QWidget>("txtlabelKeyPress"), Qt::Key_F2);
    QLineEdit* editor = child<QLineEdit>("txtSetCaption0");
    QTest::keyClicks(editor, QStringLiteral("TAX INVOICE"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::mouseClick(child<QLabel>("HLabel2"), Qt::LeftButton);
    QTest::keyClick(child<QWidget>("txtlabelKeyPress"), Qt::Key_Right);
    ASSERT_EQ(l().bands[layout::Header].labels.size(), 2);
    EXPECT_EQ(l().bands[layout::Header].labels[0].boundField, QStringLiteral("Voucher No"));
    EXPECT_EQ(l().bands[layout::Header].labels[1].caption, QStringLiteral("TAX INVOICE"));
    EXPECT_EQ(l().bands[layout::Header].labels[1].left, 3000 + 100);
    // A rule under them, settled on the grid; the logo, moved.
    click("cmdHLine");
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(40, 100));
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(40, 100));
    auto* line = child<QWidget>("HLine1");
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, line->height() / 2));
    EXPECT_EQ(l().bands[layout::Header].lines[0], (layout::Line{true, 648, 1400, 972, 1}));
    const QString picture = jpeg();
    chosen = {picture};
    click("cmdPic");
    auto* logo = child<QLabel>("picLogo");
    QTest::mousePress(logo, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(logo, QPoint(12, 2));
    QTest::mouseRelease(logo, Qt::LeftButton, {}, QPoint(12, 2));
    EXPECT_EQ(l().logo->left, 4350);
    // Previewed at each zoom.
    for (const char* zoom : {"25%", "50%", "75%", "100%"}) {
        pick("tbPreview", QString::fromLatin1(zoom));
        EXPECT_EQ(previewLabels(), 2) << zoom;
    }
    click("cmdclose");

    // Saved and set as the sales invoice's format.
    const QString path = dir.filePath(QStringLiteral("invoice.siz"));
    chosen = {path};
    answer = MsgBox::Yes;
    shown.clear();
    toolbar("tbSave");
    EXPECT_EQ(shown, QStringList{QStringLiteral("Do You Like To Set This Format As Default? ")});
    EXPECT_EQ(stored(1), QLatin1Char(' ') + path);
    EXPECT_FALSE(w.blnDirty);
    EXPECT_EQ(w.windowTitle(), path);

    // Reopened unchanged, and written back byte for byte.
    {
        FrmDesigner again;
        RightsHook::actUnder(&again, 96);
        again.show();
        chosen = {path};
        QTest::mouseClick(again.findChild<QPushButton*>(QStringLiteral("CmdOpen")), Qt::LeftButton);
        EXPECT_EQ(again.currentLayout(), w.currentLayout());
        const QString copy = dir.filePath(QStringLiteral("copy.siz"));
        chosen = {copy};
        answer = MsgBox::No;
        pickOf(again, "tbSave", QStringLiteral("Save As"));
        EXPECT_EQ(bytesOf(copy), bytesOf(path));
    }

    // Printed through it to a PDF, with the designer open.
    const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
    const auto device = FrmDesigner::setGraphicsDevice([pdf] { return std::unique_ptr<QPagedPaintDevice>(new QPdfWriter(pdf)); });
    const QString port = gPrinterPort;
    gPrinterPort = QStringLiteral("office");
    FakeVoucher sales("frmnewsales");
    fillSalesInvoice(sales);
    FakeVoucher details("frmGetdetails");
    details.grid("flxdet", {{"", "GST", "Manufacturer"}, {"", "(5%) 6.25", "Cipla"}});
    const layout::Layout designed = w.currentLayout();
    const QStringList headerFields = w.catalogue.strHFields;
    shown.clear();
    w.PrintOut(&sales.w, &details.w, QStringLiteral("SI"));
    EXPECT_TRUE(w.printSent()) << shown.join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdf, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("TAX INVOICE"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("15"))) << text.toStdString();

    // A print of another type while the designer is open leaves the design as it was.
    setFormatOf(17, file(QStringLiteral("flow.jnz"),
                         "##^400^400^200^0^200^0^WINDOWS^CUSTOM^21^29^0^0^2^1^1^0^1^0^1^Invoice^Windows^##\r\n"
                         "#HLb^True^SHOP^0^0^9^Courier^True^False^^#\r\n"));
    FakeVoucher flow("frmOutwardFlow");
    flow.grid("flxProduct", {{"", "Product"}});
    w.PrintOut(&flow.w, nullptr, QString());
    EXPECT_TRUE(w.printSent()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.intVoucherSlot, 17);
    // and so does one without a format that goes on to Set Format
    chosen = {path};
    answer = MsgBox::Yes;
    FakeVoucher journal("frmJourEntry");
    w.PrintOut(&journal.w, nullptr, QString());
    EXPECT_EQ(stored(13), QLatin1Char(' ') + path);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.intSlot, 1);
    EXPECT_EQ(w.currentLayout(), designed);
    EXPECT_EQ(w.catalogue.strHFields, headerFields);
    EXPECT_EQ(child<QListWidget>("LstItems")->currentRow(), 0);
    EXPECT_TRUE(w.blnPayBand);
    EXPECT_FALSE(w.blnDirty);
    gPrinterPort = port;
    FrmDesigner::setGraphicsDevice(device);
}

}  // namespace

namespace {

TEST_F(DesignerSurfaceTest, ClosingKeepsTheWindowWhileTheLayoutIsNotSaved) {
    createNew();
    QTest::mouseDClick(child<QWidget>("FrHead"), Qt::LeftButton, {}, QPoint(40, 40));
    click("CmdLayout");
    type("txtHead", QStringLiteral("3"));  // the header band holds 10 lines
    // Yes: the band check refuses the save, and the window stays with its changes.
    answer = MsgBox::Yes;
    shown.clear();
    click("cmdExit");
    EXPECT_EQ(shown, QStringList({QStringLiteral("Do You Want To Save The Changes You Made"),
                                  QStringLiteral("Header Line Not Sufficient")}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.blnDirty);
    // Cancel keeps it as well; No closes it without writing.
    answer = MsgBox::Cancel;
    click("cmdExit");
    EXPECT_TRUE(w.isVisible());
    answer = MsgBox::No;
    click("cmdExit");
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace

namespace {

// Close on the top bar, Exit and the picture button on the start panel each
// close a designer that has no changes, without a question.
TEST_F(FrmDesignerTest, EachCloseButtonClosesTheDesigner) {
    for (const char* name : {"cmdExit", "CmdCancel", "cmdCloseFrame"}) {
        FrmDesigner d;
        d.show();
        QAbstractButton* button = d.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        shown.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << name;
        EXPECT_TRUE(shown.isEmpty()) << name;
    }
}

// The start panel's choices stand in their frames, and Enter on an option or
// on the adjustment box moves on as Tab does.
TEST_F(DesignerSurfaceTest, StartPanelFramesAndEnterOnItsChoices) {
    const struct {
        const char* frame;
        const char* caption;
        QStringList members;
    } frames[] = {{"frPrintMode", "Print Mode", {"OptMsDos", "OptWindows"}},
                  {"frPaperSize", "Paper Size", {"OptA4", "OptCustom", "txtWidth", "txtHeight"}},
                  {"frAdjust", "Adjustment Field", {"ChkAdjust"}},
                  {"frPrintMode1", "Print Mode", {"Option3", "Option4"}},
                  {"frPaperSize1", "Paper Size", {"Option1", "Option2", "Text1", "Text2"}}};
    for (const auto& f : frames) {
        auto* box = child<QGroupBox>(f.frame);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title(), QString::fromLatin1(f.caption));
        for (const QString& m : f.members) EXPECT_TRUE(box->isAncestorOf(child<QWidget>(m.toLatin1().constData()))) << m.toStdString();
    }
    for (const char* name : {"OptWindows", "OptA4", "ChkAdjust"}) {
        QWidget* choice = child<QWidget>(name);
        choice->setFocus();
        ASSERT_EQ(w.focusWidget(), choice) << name;
        QTest::keyClick(choice, Qt::Key_Return);
        EXPECT_NE(w.focusWidget(), choice) << name;
    }
    EXPECT_TRUE(child<QRadioButton>("OptMsDos")->isChecked());  // Enter chose nothing
    EXPECT_TRUE(child<QCheckBox>("ChkAdjust")->isChecked());
}

// A shop's first layout: Create New, a label bound with the mouse, saved under
// a bare name. The name takes the kind's extension; the new detail band has no
// limit, so a voucher's lines follow one another on its one A4 page.
TEST_F(DesignerSurfaceTest, AFirstLayoutSavedUnderABareNamePrintsItsLinesOnOnePage) {
    createNew();
    EXPECT_EQ(l().lineLimits[layout::Detail], 0);
    EXPECT_EQ(child<QLineEdit>("txtDetail")->text(), QStringLiteral("0"));
    QTest::mouseDClick(child<QWidget>("FrDetail"), Qt::LeftButton, {}, QPoint(40, 10));
    pick("tbBind", QStringLiteral("Product"));
    ASSERT_EQ(l().bands[layout::Detail].labels.size(), 1);
    EXPECT_EQ(l().bands[layout::Detail].labels[0].boundField, QStringLiteral("Product"));
    chosen = {dir.filePath(QStringLiteral("asha-sales-a4"))};
    answer = MsgBox::Yes;
    toolbar("tbSave");
    const QString saved = dir.filePath(QStringLiteral("asha-sales-a4.siz"));
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(w.windowTitle(), saved);
    EXPECT_EQ(stored(1), QLatin1Char(' ') + saved);
    EXPECT_EQ(layout::readLayoutFile(saved).layout->lineLimits[layout::Detail], 0);

    const QString pdf = dir.filePath(QStringLiteral("three.pdf"));
    const auto device = FrmDesigner::setGraphicsDevice([pdf] { return std::unique_ptr<QPagedPaintDevice>(new QPdfWriter(pdf)); });
    const QString port = gPrinterPort;
    gPrinterPort = QStringLiteral("office");
    FakeVoucher sales("frmnewsales");
    sales.grid("flxProd", {{"", "Sl No:", "Code", "Product", "Qty", "Amount"},
                           {"", "1", "P1", "Aspirin", "10", "125"},
                           {"", "2", "P2", "Crocin", "2", "30"},
                           {"", "3", "P3", "Dolo", "1", "12"}});
    shown.clear();
    w.PrintOut(&sales.w, nullptr, QStringLiteral("SI"));
    gPrinterPort = port;
    FrmDesigner::setGraphicsDevice(device);
    EXPECT_TRUE(w.printSent()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_EQ(pdfText(pdf, 1).simplified().split(QLatin1Char(' ')),
              QStringList({QStringLiteral("Aspirin"), QStringLiteral("Crocin"), QStringLiteral("Dolo")}));
    EXPECT_EQ(pdfPageSize(pdf), QStringLiteral("595 x 842 pts (A4)"));
}

// In text mode a label reaching its band's bottom grows the band, a receipt's
// footer as any other; placing a label never shrinks a band.
TEST_F(DesignerSurfaceTest, TextModeBandsGrowUnderTheirLabelsAndNeverShrink) {
    createNew(0, false);  // a sales invoice in MS DOS mode, adjustments ticked
    QWidget* footer = child<QWidget>("FrFooter");
    QTest::mouseDClick(footer, Qt::LeftButton, {}, QPoint(40, Twips::toPixels(300)));
    EXPECT_EQ(l().heights[layout::Footer], 1215);
    EXPECT_EQ(child<QPushButton>("CmdDetail")->text(), QStringLiteral("Footer: 6 Line(s)"));
    // A journal entry's footer (a receipt's bands) grows under a label at its bottom.
    chosen = {file(QStringLiteral("journal.jnz"),
                   "##^2175^375^1215^0^0^0^DOSMODE-Normal Print^A4^21^29^0^0^10^0^6^0^0^0^1^Receipt^DOSMODE-Normal Print^##\r\n")};
    answer = MsgBox::No;
    toolbar("tbOpen");
    ASSERT_EQ(l().kind, QStringLiteral("Receipt"));
    footer = child<QWidget>("FrFooter");
    QTest::mouseDClick(footer, Qt::LeftButton, {}, QPoint(40, Twips::toPixels(1150)));
    ASSERT_EQ(l().bands[layout::Footer].labels.size(), 1);
    const layout::Label& lb = l().bands[layout::Footer].labels[0];
    EXPECT_EQ(lb.top, 1200);
    EXPECT_GT(l().heights[layout::Footer], 1215);
    EXPECT_EQ(l().heights[layout::Footer], lb.top + Twips::Height(child<QWidget>("FLabel1")) + 112);
}

}  // namespace
