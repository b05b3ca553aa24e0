#include "printing/LabelPrint.h"
#include "printing/LabelSheet.h"
#include "printing/LayoutSlots.h"
#include "printing/frmBarcodeDesigner.h"

#include "PrintingFixtures.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/Twips.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <deque>
#include <functional>

namespace {

// The designer on the screen, driven with the mouse and the keys; the file
// dialog answers from `chosen`, questions from `answers` (Yes when empty).
class BarcodeDesignerTest : public ProgramCompanyDbTest {
protected:
    QTemporaryDir dir;
    QStringList shown;
    std::deque<int> answers;
    QStringList chosen;
    int dialogs = 0;
    LabelPrint::Printer previous;
    FrmDesigner::FileChooser previousChooser;
    std::unique_ptr<frmBarcodeDesigner> d;

    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        keepDecimals_ = gDecimalPlaces;
        gDecimalPlaces = 2;
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            shown << r.text;
            if (r.buttons == MsgBox::OkOnly) return int(MsgBox::Ok);
            if (answers.empty()) return int(MsgBox::Yes);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
        RightsHook::buttonRight = [](int menuId, QChar l) { return menuId == 176 && l == QLatin1Char('S'); };
        LabelPrint::Printer p = LabelPrint::printer();
        p.names = [] { return QStringList{QStringLiteral("LabelJet"), QStringLiteral("Office")}; };
        previous = LabelPrint::setPrinter(p);
        previousChooser = frmBarcodeDesigner::setFileChooser([this](QWidget*, const QString&, const QString&, bool) {
            ++dialogs;
            return chosen.isEmpty() ? QString() : chosen.takeFirst();
        });
        d = open();
    }
    void TearDown() override {
        if (d) d->blnChanged = false;
        d.reset();
        conn().execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno BETWEEN 26 AND 29"));
        frmBarcodeDesigner::setFileChooser(previousChooser);
        LabelPrint::setPrinter(previous);
        RightsHook::buttonRight = {};
        MsgBox::setHandler({});
        gDecimalPlaces = keepDecimals_;
    }
    decltype(gDecimalPlaces) keepDecimals_{};

    static std::unique_ptr<frmBarcodeDesigner> open() {
        auto w = std::make_unique<frmBarcodeDesigner>();
        RightsHook::actUnder(w.get(), frmBarcodeDesigner::kMenuId);
        w->Form_Load();
        w->resize(1300, 760);
        w->show();
        QApplication::setActiveWindow(w.get());
        return w;
    }
    template <typename T = QWidget>
    T* child(const char* name, frmBarcodeDesigner* w = nullptr) const {
        T* c = (w ? w : d.get())->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    // A box of the start panel ("fraDialog") or of the design panel ("fraMain").
    QLineEdit* box(const char* panel, const char* name) const {
        return child<QWidget>(panel)->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QWidget* pic() const { return child<QWidget>("picArea"); }
    static void click(QWidget* w, QPoint at = QPoint(-1, -1)) {
        QTest::mouseClick(w, Qt::LeftButton, {}, at.x() < 0 ? w->rect().center() : at);
    }
    static void retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    QToolButton* toolButton(const char* action) const {
        return qobject_cast<QToolButton*>(child<QToolBar>("Toolbar")->widgetForAction(child<QAction>(action)));
    }
    void clickTool(const char* action) const { click(toolButton(action), QPoint(4, toolButton(action)->height() / 2)); }
    // An entry of a tool button's drop-down menu, chosen with the mouse.
    void chooseFromMenu(const char* menuName, const char* entry) const {
        auto* menu = child<QMenu>(menuName);
        menu->popup(QPoint(100, 100));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(child<QAction>(entry)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 10'000));
    }
    // Across and down typed on the start panel, then New.
    void startDesign(const char* across = "4", const char* down = "12") {
        retype(box("fraDialog", "txtAcross"), QString::fromLatin1(across));
        retype(box("fraDialog", "txtDown"), QString::fromLatin1(down));
        click(child<QPushButton>("CmdOK"));
        ASSERT_FALSE(child<QWidget>("fraDialog")->isVisible());
    }
    // An item of the Bind Field menu (or the plain text item) put on the label at a pixel.
    void bind(int tool, QPoint at) {
        if (tool == 1)
            clickTool("BindField");
        else
            chooseFromMenu("mnuBindField", QStringLiteral("tool%1").arg(tool).toLatin1().constData());
        click(pic(), at);
    }
    LabelFieldView* item(int index) const { return d->fields().at(index - 1); }
    QStringList captions() const {
        QStringList out;
        for (const LabelFieldView* v : d->fields()) out << v->text();
        return out;
    }
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// A 3 x 8 sheet with product name, batch, MRP and the bar code is designed on
// the screen, saved and registered for material receipts, and reopens
// unchanged: saved again, the file is the same byte for byte.
TEST_F(BarcodeDesignerTest, DesignSaveRegisterAndReopen) {
    retype(box("fraDialog", "txtAcross"), QStringLiteral("0"));
    click(child<QPushButton>("CmdOK"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("The maximum number of labels permitted across a page is only 10")});
    EXPECT_TRUE(child<QWidget>("fraDialog")->isVisible());
    QLineEdit* down = box("fraDialog", "txtDown");
    retype(down, QStringLiteral("7"));
    QTest::keyClick(down, Qt::Key_Up);
    EXPECT_EQ(down->text(), QStringLiteral("8"));
    startDesign("3", "8");
    EXPECT_EQ(box("fraMain", "txtDown")->text(), QStringLiteral("8"));

    bind(5, {10, 5});
    bind(6, {10, 25});
    bind(10, {120, 25});
    bind(4, {10, 45});
    EXPECT_EQ(captions(), (QStringList{"Product", "Batch", "MRP", "95483"}));
    EXPECT_EQ(item(1)->at, QPointF(150, 75));
    EXPECT_EQ(d->intCurField, 4);
    // The arrows walk to the nearest item; Shift and Ctrl move it.
    QTest::keyClick(pic(), Qt::Key_Up);
    EXPECT_EQ(d->intCurField, 2);
    QTest::keyClick(pic(), Qt::Key_Right);
    EXPECT_EQ(d->intCurField, 3);
    const QPointF at = item(3)->at;
    QTest::keyClick(pic(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(pic(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(item(3)->at, at + QPointF(-7, 35));

    const QString path = dir.filePath(QStringLiteral("mr.bdf"));
    chosen = {path};
    shown.clear();
    clickTool("Save");
    EXPECT_EQ(shown, QStringList{QStringLiteral("Do you like to set this format as default!")});
    EXPECT_TRUE(d->blnSaved);
    EXPECT_FALSE(d->blnChanged);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Barcode Designer - ") + path);
    EXPECT_EQ(LayoutSlots::storedFormat(conn(), 26).value().trimmed(), path);
    const LabelFormat::Format saved = d->design();
    EXPECT_EQ(saved.across, 3);
    EXPECT_EQ(saved.down, 8);
    QStringList names;
    for (const LabelFormat::Item& i : saved.items) names << i.name;
    EXPECT_EQ(names, (QStringList{"_#Product", "_#Batch", "_#MRP", "_#pBcode"}));
    const QByteArray bytes = bytesOf(path);
    EXPECT_EQ(bytes, LabelFormat::encode(saved).value());

    // A fresh designer opens it from the start panel and saves it elsewhere unchanged.
    std::unique_ptr<frmBarcodeDesigner> again = open();
    chosen = {path};
    click(child<QPushButton>("CmdOpen", again.get()));
    EXPECT_FALSE(child<QWidget>("fraDialog", again.get())->isVisible()) << "Open goes on to New";
    EXPECT_EQ(again->design(), saved);
    EXPECT_FALSE(again->blnChanged);
    const QString copy = dir.filePath(QStringLiteral("copy.bdf"));
    chosen = {copy};
    answers = {MsgBox::No};  // not the default
    shown.clear();
    auto* saveMenu = child<QMenu>("mnuSave", again.get());
    saveMenu->popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(saveMenu));
    QTest::mouseClick(saveMenu, Qt::LeftButton, {}, saveMenu->actionGeometry(child<QAction>("mnuSaveAs", again.get())).center());
    EXPECT_EQ(bytesOf(copy), bytes);
    EXPECT_EQ(LayoutSlots::storedFormat(conn(), 26).value().trimmed(), path) << "the default stays";
    EXPECT_EQ(again->windowTitle(), QStringLiteral("Barcode Designer - ") + copy);
}

// Items placed, pressed, dragged, dropped, edited in place, sized and deleted
// with the mouse and the keys.
TEST_F(BarcodeDesignerTest, ItemsOnTheCanvas) {
    startDesign();
    EXPECT_FALSE(d->blnChanged);
    // An armed tool shows its ghost under the pointer and a cross.
    chooseFromMenu("mnuBindField", "tool10");
    QTest::mouseMove(pic(), QPoint(40, 30));
    auto* ghost = child<LabelFieldView>("lblField0");
    EXPECT_TRUE(ghost->isVisible());
    EXPECT_EQ(ghost->text(), QStringLiteral("MRP"));
    EXPECT_EQ(ghost->pos(), QPoint(40, 30));
    EXPECT_EQ(pic()->cursor().shape(), Qt::CrossCursor);
    click(pic(), {40, 30});
    EXPECT_FALSE(ghost->isVisible());
    EXPECT_EQ(pic()->cursor().shape(), Qt::ArrowCursor);
    ASSERT_EQ(d->fields().size(), 1);
    EXPECT_EQ(item(1)->property("Tag").toString(), QStringLiteral("_#"));
    EXPECT_EQ(item(1)->at, QPointF(600, 450));
    EXPECT_TRUE(d->blnChanged);

    // A press without moving selects and marks; a drag lands with its grab
    // point under the pointer; a drop off the label leaves the item.
    click(pic(), {150, 100});  // the empty label: the selection stays
    EXPECT_EQ(d->intCurField, 1);
    d->blnChanged = false;
    click(item(1), {2, 2});
    EXPECT_EQ(item(1)->at, QPointF(600, 450));
    EXPECT_TRUE(d->blnChanged);
    QTest::mousePress(item(1), Qt::LeftButton, {}, {3, 4});
    QTest::mouseMove(item(1), {33, 24});
    EXPECT_EQ(item(1)->at, QPointF(600, 450)) << "the outline moves, the item waits for the drop";
    QTest::mouseRelease(item(1), Qt::LeftButton, {}, {33, 24});
    EXPECT_EQ(item(1)->at, QPointF(600 + 450, 450 + 300));
    QTest::mousePress(item(1), Qt::LeftButton, {}, {3, 4});
    QTest::mouseMove(item(1), {3, -200});
    QTest::mouseRelease(item(1), Qt::LeftButton, {}, {3, -200});
    EXPECT_EQ(item(1)->at, QPointF(1050, 750));

    // A double-click on an empty spot places a text item there; one on a data field edits nothing.
    QTest::mouseDClick(pic(), Qt::LeftButton, {}, {10, 120});
    ASSERT_EQ(d->fields().size(), 2);
    EXPECT_EQ(item(2)->text(), QStringLiteral("Label2"));
    EXPECT_EQ(item(2)->at, QPointF(150, 1800));
    auto* editor = child<QLineEdit>("txtField");
    QTest::mouseDClick(item(1), Qt::LeftButton, {}, {2, 2});
    EXPECT_FALSE(editor->isVisible());
    // A double-click on a text item edits it; emptied, it takes its name back.
    QTest::mouseDClick(item(2), Qt::LeftButton, {}, {2, 2});
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("Label2"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(item(2)->text(), QStringLiteral("Label2"));
    EXPECT_EQ(QApplication::focusWidget(), pic());
    // F2 edits the selected text; arrows selected it, so the edit alone marks the change.
    QTest::keyClick(pic(), Qt::Key_Left);
    ASSERT_EQ(d->intCurField, 2);
    d->blnChanged = false;
    QTest::keyClick(pic(), Qt::Key_F2);
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("Rs. "));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(item(2)->text(), QStringLiteral("Rs. "));
    EXPECT_TRUE(d->blnChanged);

    // The font size box sizes the selected item.
    d->blnChanged = false;
    auto* size = child<QSpinBox>("txtFontSize");
    size->setFocus();
    QTest::keyClick(size, Qt::Key_Up);
    EXPECT_EQ(item(2)->fontSize, 11);
    EXPECT_TRUE(d->blnChanged);
    EXPECT_EQ(d->design().items[1].fontSize, 11);

    // Deleting: later items move down, the selection keeps its place (the one
    // before after the last); every deletion marks the design.
    bind(1, {200, 10});
    bind(2, {200, 40});
    bind(3, {200, 70});
    EXPECT_EQ(captions(), (QStringList{"MRP", "Rs. ", "Label3", "Sl.No", "P.Code"}));
    d->selectField(3);
    QTest::keyClick(pic(), Qt::Key_Delete);
    EXPECT_EQ(captions(), (QStringList{"MRP", "Rs. ", "Sl.No", "P.Code"}));
    EXPECT_EQ(d->intCurField, 3);
    EXPECT_EQ(item(3)->frameShape(), QFrame::Box);
    d->selectField(4);
    QTest::keyClick(pic(), Qt::Key_Backspace);
    EXPECT_EQ(d->intCurField, 3);
    // Remove Last keeps another selection; on the selected last it deletes it.
    d->selectField(2);
    clickTool("RemoveLast");
    EXPECT_EQ(captions(), (QStringList{"MRP", "Rs. "}));
    EXPECT_EQ(d->intCurField, 2);
    clickTool("RemoveLast");
    EXPECT_EQ(d->intCurField, 1);
    clickTool("Delete");
    EXPECT_TRUE(d->fields().isEmpty());
    EXPECT_EQ(d->intCurField, 0);
    d->blnChanged = false;
    clickTool("Delete");
    clickTool("RemoveLast");
    EXPECT_FALSE(d->blnChanged) << "nothing to remove";
}

// Every change to the sheet marks the design; the resize handle sizes the
// label within the bounds New accepts; the arrow keys stop where the room ends.
TEST_F(BarcodeDesignerTest, SheetChangesBoundsAndKeys) {
    startDesign();
    QLineEdit* width = box("fraMain", "maskWidth");
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"width typed", [&] { retype(width, QStringLiteral("2.5")); }},
        {"gap stepped", [&] { QTest::keyClick(box("fraMain", "maskRight"), Qt::Key_Up); }},
        {"across by its arrow", [&] { click(child<QWidget>("fraMain")->findChild<QToolButton*>("udAcrossUp")); }},
        {"down by its key", [&] { QTest::keyClick(box("fraMain", "txtDown"), Qt::Key_Down); }},
        {"unit", [&] { click(child<QWidget>("fraMain")->findChild<QRadioButton*>("OptCentimeter"), {5, 5}); }},
        {"bar-code kind", [&] { click(child<QRadioButton>("OptInternal"), {5, 5}); }},
        {"printer", [&] { child<QComboBox>("bcPrinter")->setCurrentIndex(1); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        d->blnChanged = false;
        c.change();
        EXPECT_TRUE(d->blnChanged);
    }
    EXPECT_EQ(box("fraMain", "txtAcross")->text(), QStringLiteral("5"));
    EXPECT_EQ(box("fraMain", "txtDown")->text(), QStringLiteral("11"));
    EXPECT_EQ(width->text(), QStringLiteral("06.35")) << "2.5 in as centimetres";

    // The handle drags the label's corner; the size boxes follow, at most 15.
    click(child<QWidget>("fraMain")->findChild<QRadioButton*>("OptInches"), {5, 5});
    retype(width, QStringLiteral("3"));
    retype(box("fraMain", "maskHeight"), QStringLiteral("2"));
    QWidget* handle = child<QWidget>("picResize");
    d->blnChanged = false;
    QTest::mousePress(handle, Qt::LeftButton, {}, {2, 2});
    QTest::mouseMove(handle, {2 + 48, 2 - 96});
    QTest::mouseRelease(handle, Qt::LeftButton, {}, {2 + 48, 2 - 96});
    EXPECT_EQ(width->text(), QStringLiteral("03.50"));
    EXPECT_EQ(box("fraMain", "maskHeight")->text(), QStringLiteral("01.00"));
    EXPECT_EQ(Twips::Width(pic()), 5040);
    EXPECT_TRUE(d->blnChanged);
    QTest::mousePress(handle, Qt::LeftButton, {}, {2, 2});
    QTest::mouseMove(handle, {2 + 2000, 2});
    QTest::mouseRelease(handle, Qt::LeftButton, {}, {2 + 2000, 2});
    EXPECT_EQ(width->text(), QStringLiteral("15.00"));

    // Up stops once the horizontal gap's box stands at 5190 twips; Down goes on.
    retype(width, QStringLiteral("3.1"));
    QLineEdit* left = box("fraMain", "maskLeft");
    retype(left, QStringLiteral("0.17"));
    QTest::keyClick(left, Qt::Key_Tab);  // the gap's box at 450 + 245 + 4464 + 158 + 30 = 5347
    QTest::keyClick(width, Qt::Key_Up);
    EXPECT_EQ(width->text(), QStringLiteral("03.10"));
    QTest::keyClick(width, Qt::Key_Down);
    EXPECT_EQ(width->text(), QStringLiteral("03.09"));
    QTest::keyClick(box("fraMain", "maskHeight"), Qt::Key_Up);
    EXPECT_EQ(box("fraMain", "maskHeight")->text(), QStringLiteral("01.01")) << "the height has room";

    // The counts take, as they are typed, up to three digits, past the bound
    // too (Save tells it); the editing keys edit. Up stops at 10 across.
    QLineEdit* across = box("fraMain", "txtAcross");
    const struct {
        const char* what;
        std::function<void()> keys;
        const char* text;
    } counts[] = {
        {"a letter refused, a count past 10 kept", [&] { retype(across, QStringLiteral("1x1")); }, "11"},
        {"a third digit", [&] { QTest::keyClicks(across, QStringLiteral("0")); }, "110"},
        {"Left and Delete", [&] { QTest::keyClick(across, Qt::Key_Left); QTest::keyClick(across, Qt::Key_Delete); }, "11"},
        {"Home and a digit before it", [&] { QTest::keyClick(across, Qt::Key_Home); QTest::keyClicks(across, QStringLiteral("4")); }, "411"},
        {"End, Backspace and a digit", [&] { QTest::keyClick(across, Qt::Key_End); QTest::keyClick(across, Qt::Key_Backspace); QTest::keyClicks(across, QStringLiteral("4")); }, "414"},
        {"no fourth digit", [&] { QTest::keyClick(across, Qt::Key_Right); QTest::keyClicks(across, QStringLiteral("3")); }, "414"},
        {"Up from 10", [&] { retype(across, QStringLiteral("10")); QTest::keyClick(across, Qt::Key_Up); }, "10"},
    };
    for (const auto& c : counts) {
        c.keys();
        EXPECT_EQ(across->text(), QString::fromLatin1(c.text)) << c.what;
    }

    // The length boxes take numbers within their bounds as they are typed:
    // no letters, no third digit, no size past 15 nor margin past 3 inches.
    QLineEdit* top = box("fraMain", "maskTop");
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* text;
    } lengths[] = {{width, "abc", ""}, {width, "999", "9"}, {width, "16", "1"}, {width, "12.345", "12.34"},
                   {top, "0.5", "0.5"}, {top, "4", ""}, {top, "12", "1"}};
    for (const auto& c : lengths) {
        c.box->setFocus();
        c.box->selectAll();
        QTest::keyClick(c.box, Qt::Key_Backspace);
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.text)) << c.typed;
    }
    EXPECT_LE(Twips::Width(pic()), 15 * 1440) << "the label is never drawn wider than 15 inches";
    // Left empty, a size box takes its least size; a margin box keeps what it holds, formatted.
    width->setFocus();
    width->selectAll();
    QTest::keyClick(width, Qt::Key_Backspace);
    QTest::keyClick(width, Qt::Key_Tab);
    EXPECT_EQ(width->text(), QStringLiteral("01.00"));
    top->setFocus();
    QTest::keyClick(top, Qt::Key_Return);
    EXPECT_EQ(top->text(), QStringLiteral("1.00"));
}

// Closing asks about unsaved changes: Cancel, and a save that was cancelled
// or failed, keep the window open with its design; No closes. Esc closes too.
TEST_F(BarcodeDesignerTest, ClosingKeepsUnsavedWork) {
    startDesign();
    bind(5, {10, 10});
    const struct {
        const char* what;
        std::deque<int> answers;
        QStringList files;
        int dialogs;
        int messages;  // besides the question
    } kept[] = {
        {"Cancel", {MsgBox::Cancel}, {}, 0, 0},
        {"Yes, the file dialog cancelled thrice", {MsgBox::Yes}, {}, 3, 0},
        {"Yes, a folder that does not exist", {MsgBox::Yes, MsgBox::No, MsgBox::No, MsgBox::No},
         {dir.filePath("none/a.bdf"), dir.filePath("none/a.bdf"), dir.filePath("none/a.bdf")}, 3, 3},
    };
    for (const auto& c : kept) {
        SCOPED_TRACE(c.what);
        answers = c.answers;
        chosen = c.files;
        dialogs = 0;
        shown.clear();
        EXPECT_FALSE(d->close());
        EXPECT_EQ(shown.first(), QStringLiteral("Do you want to save the changes you made?"));
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(shown.size(), 1 + c.dialogs * (c.files.isEmpty() ? 0 : 1) + c.messages);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->blnChanged);
        EXPECT_EQ(d->fields().size(), 1);
    }
    // Esc, wherever the focus is: the question, then No closes.
    answers = {MsgBox::No};
    shown.clear();
    box("fraMain", "maskTop")->setFocus();
    QTest::keyClick(box("fraMain", "maskTop"), Qt::Key_Escape);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Do you want to save the changes you made?")});
    EXPECT_FALSE(d->isVisible());
}

// The toolbar's New starts afresh on the start panel once the changes are
// answered for; a titled design saves to its file without a question; Save As
// onto a file that exists asks first, and No writes nothing.
TEST_F(BarcodeDesignerTest, NewSaveAgainAndOverwrite) {
    startDesign();
    bind(10, {10, 10});
    const QString path = dir.filePath(QStringLiteral("a.bdf"));
    chosen = {path};
    clickTool("Save");
    ASSERT_TRUE(d->blnSaved);
    bind(6, {10, 40});
    shown.clear();
    dialogs = 0;
    clickTool("Save");
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(LabelFormat::readFile(path)->items.size(), 2);

    // Save As onto a file that exists: No to overwriting writes nothing and keeps the file's name.
    const QString other = writeTestFile(dir, QStringLiteral("other.bdf"), "kept");
    conn().execute(QStringLiteral("UPDATE layout SET filedest = ' /x.bdf' WHERE slno = 26"));
    bind(3, {10, 70});
    chosen = {other};
    answers = {MsgBox::No};
    shown.clear();
    chooseFromMenu("mnuSave", "mnuSaveAs");
    EXPECT_EQ(shown, QStringList{QStringLiteral("File already exists You want to Overwrite !!!")});
    EXPECT_EQ(bytesOf(other), QByteArray("kept"));
    EXPECT_EQ(LayoutSlots::storedFormat(conn(), 26).value(), QStringLiteral(" /x.bdf"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Barcode Designer - ") + path);
    EXPECT_TRUE(d->blnChanged);

    // New: the changes are saved, then the start panel with the starting sheet and no items.
    retype(box("fraMain", "txtAcross"), QStringLiteral("2"));
    shown.clear();
    clickTool("New");
    EXPECT_EQ(shown, QStringList{QStringLiteral("Do you want to save the changes you made?")});
    EXPECT_EQ(LabelFormat::readFile(path)->across, 2);
    EXPECT_TRUE(child<QWidget>("fraDialog")->isVisible());
    EXPECT_FALSE(child<QWidget>("Toolbar")->isEnabled());
    EXPECT_TRUE(d->fields().isEmpty());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Barcode Designer - Untitled"));
    EXPECT_EQ(box("fraMain", "txtAcross")->text(), QStringLiteral("3"));
    EXPECT_FALSE(d->blnChanged);
}

// A sheet in centimetres: the start panel's unit converts its sizes once, New
// takes them as they stand, and the file keeps the unit and the values, so a
// fresh designer opens it as it was saved. A file whose sheet New refuses
// stops at New's message on the start panel.
TEST_F(BarcodeDesignerTest, ACentimetreSheetKeepsItsValues) {
    QWidget* start = child<QWidget>("fraDialog");
    click(start->findChild<QRadioButton*>("OptCentimeter"), {5, 5});
    EXPECT_EQ(box("fraDialog", "maskWidth")->text(), QStringLiteral("06.35")) << "2.5 inches";
    EXPECT_EQ(start->findChild<QLabel*>("lblWidth")->text(), QStringLiteral("&Width                  cm"));
    startDesign();
    const auto sheetShown = [this](frmBarcodeDesigner* w) {
        QWidget* main = child<QWidget>("fraMain", w);
        EXPECT_TRUE(main->findChild<QRadioButton*>("OptCentimeter")->isChecked());
        EXPECT_EQ(main->findChild<QLineEdit*>("maskWidth")->text(), QStringLiteral("06.35"));
        EXPECT_EQ(main->findChild<QLineEdit*>("maskHeight")->text(), QStringLiteral("03.30"));
        EXPECT_EQ(main->findChild<QLineEdit*>("maskLeft")->text(), QStringLiteral("0.10"));
        EXPECT_EQ(main->findChild<QLabel*>("lblWidth")->text(), QStringLiteral("&Width                  cm"));
        EXPECT_EQ(main->findChild<QLabel*>("lblHeight")->text(), QStringLiteral("&Height                 cm"));
    };
    {
        SCOPED_TRACE("after New, not converted a second time");
        sheetShown(d.get());
    }
    bind(10, {10, 10});
    const QString path = dir.filePath(QStringLiteral("cm.bdf"));
    chosen = {path};
    answers = {MsgBox::No};
    clickTool("Save");
    const std::optional<LabelFormat::Format> saved = LabelFormat::readFile(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->unit, 2);
    EXPECT_FLOAT_EQ(saved->width, 6.35f);
    EXPECT_FLOAT_EQ(saved->height, 3.3f);
    EXPECT_FLOAT_EQ(saved->leftMargin, 0.1f);

    std::unique_ptr<frmBarcodeDesigner> again = open();
    chosen = {path};
    click(child<QPushButton>("CmdOpen", again.get()));
    {
        SCOPED_TRACE("opened");
        sheetShown(again.get());
    }
    EXPECT_EQ(again->design(), *saved);

    LabelFormat::Format wide = *saved;
    wide.across = 12;
    const QString widePath = dir.filePath(QStringLiteral("wide.bdf"));
    ASSERT_TRUE(LabelFormat::writeFile(widePath, wide).ok());
    std::unique_ptr<frmBarcodeDesigner> third = open();
    chosen = {widePath};
    shown.clear();
    click(child<QPushButton>("CmdOpen", third.get()));
    EXPECT_EQ(shown, QStringList{QStringLiteral("The maximum number of labels permitted across a page is only 10")});
    EXPECT_TRUE(child<QWidget>("fraDialog", third.get())->isVisible());
    EXPECT_FALSE(child<QWidget>("Toolbar", third.get())->isEnabled());
}

// On a desk with no printer: a sheet of the starting values (which fit an A4
// page) is designed in its frames, the page's edges, the gaps and the boxes'
// captions drawn, the bar code sized by its own handle, and saved under a bare
// name without a printer. The toolbar's Open asks before dropping changes.
TEST_F(BarcodeDesignerTest, AStartingSheetWithoutAPrinter) {
    LabelPrint::Printer none = LabelPrint::printer();
    none.names = [] { return QStringList(); };
    LabelPrint::setPrinter(none);
    d = open();
    const struct {
        const char* panel;
        const char* frame;
        const char* caption;
        const char* member;
    } frames[] = {{"fraDialog", "fraLabelSize", "Label Size", "maskWidth"},
                  {"fraDialog", "fraLabels", "Labels", "txtAcross"},
                  {"fraDialog", "fraMeasure", "Measurements", "OptCentimeter"},
                  {"fraMain", "Frame1", "Printer", "bcPrinter"},
                  {"fraMain", "fraBCodeType", "Barcode Type", "OptInternal"}};
    for (const auto& f : frames) {
        auto* frame = child<QWidget>(f.panel)->findChild<QGroupBox*>(QString::fromLatin1(f.frame));
        ASSERT_NE(frame, nullptr) << f.frame;
        EXPECT_EQ(frame->title(), QString::fromLatin1(f.caption));
        EXPECT_NE(frame->findChild<QWidget*>(QString::fromLatin1(f.member)), nullptr) << f.member;
    }
    click(child<QPushButton>("CmdOK"));  // the starting values
    ASSERT_FALSE(child<QWidget>("fraDialog")->isVisible());
    EXPECT_EQ(d->design().across * d->design().down, 24);
    EXPECT_FALSE(child<QWidget>("lblFit")->isVisible());

    // The page's top and left edges and the gap lines are drawn; the margin
    // and gap boxes carry their captions.
    QWidget* area = child<QWidget>("fraArea");
    const QImage drawn = area->grab().toImage();
    const LabelSheet::Placement p = LabelSheet::place(0.1, 0.1, 0.1, 0.1, 2.5, 1.3, true);
    const auto dark = [&](int x, int y) { return qGray(drawn.pixel(x, y)) < 160; };
    EXPECT_TRUE(dark(3, Twips::toPixels(LabelSheet::kPageTop))) << "the page's top edge";
    EXPECT_TRUE(dark(Twips::toPixels(LabelSheet::kPageLeft), 3)) << "the page's left edge";
    EXPECT_TRUE(dark(Twips::toPixels(p.gapEndX), 3) || dark(Twips::toPixels(p.gapEndX), 4)) << "the end of the horizontal gap";
    EXPECT_TRUE(dark(3, Twips::toPixels(p.gapEndY)) || dark(4, Twips::toPixels(p.gapEndY))) << "the end of the vertical gap";
    const struct {
        const char* caption;
        const char* box;
    } captions[] = {{"Top", "maskTop"}, {"Left", "maskLeft"}, {"Right", "maskRight"}, {"Bottom", "maskBottom"}};
    for (int i = 0; i < 4; ++i) {
        auto* caption = child<QLabel>(QStringLiteral("Label%1").arg(i).toLatin1().constData());
        EXPECT_EQ(caption->text(), QString::fromLatin1(captions[i].caption));
        EXPECT_TRUE(caption->isVisible());
        EXPECT_FALSE(caption->geometry().intersects(box("fraMain", captions[i].box)->geometry())) << captions[i].caption;
    }
    EXPECT_LE(child<QLabel>("Label0")->geometry().right(), box("fraMain", "maskTop")->x());

    // A sheet larger than A4 is told; it still designs.
    retype(box("fraMain", "txtDown"), QStringLiteral("25"));
    EXPECT_TRUE(child<QWidget>("lblFit")->isVisible());
    EXPECT_TRUE(child<QLabel>("lblFit")->text().contains(QStringLiteral("does not fit an A4 page")));
    retype(box("fraMain", "txtDown"), QStringLiteral("8"));
    EXPECT_FALSE(child<QWidget>("lblFit")->isVisible());

    // The bar code's handle sizes it.
    bind(4, {10, 10});
    QWidget* handle = child<QWidget>("picBarResize");
    ASSERT_TRUE(handle->isVisible());
    LabelFieldView* code = item(1);
    EXPECT_EQ(code->fontSize, 10);
    QTest::mousePress(handle, Qt::LeftButton, {}, {2, 2});
    QTest::mouseMove(handle, {2, 2 + 12});
    QTest::mouseRelease(handle, Qt::LeftButton, {}, {2, 2 + 12});
    EXPECT_GT(code->fontSize, 10);
    EXPECT_EQ(child<QSpinBox>("txtFontSize")->value(), code->fontSize);
    EXPECT_NEAR(code->y() + code->height(), handle->y() + handle->height() / 2, 2) << "the handle stays on the corner";

    // Saved under a bare name, with no printer: the kind's extension is added.
    chosen = {dir.filePath(QStringLiteral("shelf"))};
    answers = {MsgBox::No};
    shown.clear();
    clickTool("Save");
    EXPECT_EQ(shown, QStringList{QStringLiteral("Do you like to set this format as default!")});
    ASSERT_TRUE(d->blnSaved);
    const std::optional<LabelFormat::Format> saved = LabelFormat::readFile(dir.filePath(QStringLiteral("shelf.bdf")));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->printer, QString());
    EXPECT_EQ(saved->items.size(), 1);

    // The toolbar's Open asks first; Cancel keeps the design and shows no dialog.
    bind(6, {10, 80});
    answers = {MsgBox::Cancel};
    shown.clear();
    dialogs = 0;
    clickTool("Open");
    EXPECT_EQ(shown, QStringList{QStringLiteral("Do you want to save the changes you made?")});
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(d->fields().size(), 2);
}

// On a desk with printers the list holds them, the first chosen, and Save
// asks for one of them: a design read from a file that names a printer the
// desk lacks, or a name typed that no entry carries, is refused at the
// printer box (nothing written) until a printer of the list is chosen.
TEST_F(BarcodeDesignerTest, OnADeskWithPrintersSaveAsksForOneOfThem) {
    auto* printerBox = child<QComboBox>("bcPrinter");
    ASSERT_EQ(printerBox->count(), 2);
    EXPECT_EQ(printerBox->itemText(0), QStringLiteral("LabelJet"));
    EXPECT_EQ(printerBox->itemText(1), QStringLiteral("Office"));
    EXPECT_EQ(printerBox->currentIndex(), 0);
    startDesign();
    LabelFormat::Format elsewhere = d->design();
    EXPECT_EQ(elsewhere.printer, QStringLiteral("LabelJet"));
    elsewhere.printer = QStringLiteral("Gone");
    const QString path = dir.filePath(QStringLiteral("gone.bdf"));
    ASSERT_TRUE(LabelFormat::writeFile(path, elsewhere).ok());
    const QByteArray before = bytesOf(path);

    d = open();
    chosen = {path};
    click(child<QPushButton>("CmdOpen"));
    ASSERT_TRUE(d->blnOpened);
    printerBox = child<QComboBox>("bcPrinter");
    EXPECT_EQ(printerBox->currentIndex(), -1);
    EXPECT_EQ(printerBox->currentText(), QStringLiteral("Gone"));
    const struct {
        const char* what;
        std::function<void()> name;
        QString shownName;
    } refused[] = {
        {"read from the file", [] {}, QStringLiteral("Gone")},
        {"typed",
         [&] {
             retype(printerBox->lineEdit(), QStringLiteral("Nowhere"));
             QTest::keyClick(printerBox->lineEdit(), Qt::Key_Return);
             QTest::keyClick(printerBox->lineEdit(), Qt::Key_Tab);
         },
         QStringLiteral("Nowhere")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        c.name();
        shown.clear();
        dialogs = 0;
        clickTool("Save");
        EXPECT_EQ(shown, QStringList{QStringLiteral("You must Specify Printer Path for Labels")});
        EXPECT_FALSE(d->blnSaved);
        EXPECT_EQ(dialogs, 0);
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_TRUE(printerBox->hasFocus());
        EXPECT_EQ(printerBox->lineEdit()->selectedText(), c.shownName);
        EXPECT_EQ(printerBox->count(), 2) << "a typed name joins no list of printers";
    }

    printerBox->setCurrentIndex(1);
    shown.clear();
    clickTool("Save");
    EXPECT_EQ(shown, QStringList());
    EXPECT_TRUE(d->blnSaved);
    EXPECT_EQ(LabelFormat::readFile(path)->printer, QStringLiteral("Office"));
}

// Set Format registers a chosen file for the selected entry's slot, asking
// before it replaces another; Save and Set Format need the Save right.
TEST_F(BarcodeDesignerTest, SetFormatAndTheSaveRight) {
    auto* list = child<QListWidget>("LstItems");
    const QRect entry = list->visualItemRect(list->item(3));
    click(list->viewport(), entry.center());
    EXPECT_EQ(child<QLabel>("lblBar")->text(), QStringLiteral("    Sales Invoice"));
    const QString first = dir.filePath(QStringLiteral("si.bdf")), second = dir.filePath(QStringLiteral("si2.bdf"));
    chosen = {first};
    click(child<QPushButton>("CmdSetFormat"));
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(LayoutSlots::storedFormat(conn(), 29).value().trimmed(), first);
    EXPECT_EQ(child<QLabel>("lblPath")->text(), QStringLiteral("Layout: ") + first);
    chosen = {second};
    answers = {MsgBox::No};
    click(child<QPushButton>("CmdSetFormat"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("You Already Specified a Format, So You want to Set this as New Format ? ")});
    EXPECT_EQ(LayoutSlots::storedFormat(conn(), 29).value().trimmed(), first);
    chosen = {second};
    click(child<QPushButton>("CmdSetFormat"));
    EXPECT_EQ(LayoutSlots::storedFormat(conn(), 29).value().trimmed(), second);

    RightsHook::buttonRight = [](int, QChar) { return false; };
    shown.clear();
    const QString x = dir.filePath(QStringLiteral("x.bdf"));
    chosen = {x, x};
    click(child<QPushButton>("CmdSetFormat"));
    startDesign();
    clickTool("Save");
    EXPECT_EQ(shown, (QStringList{RightsHook::kNoRightMessage, RightsHook::kNoRightMessage}));
    EXPECT_FALSE(QFile::exists(x));
    EXPECT_EQ(LayoutSlots::storedFormat(conn(), 29).value().trimmed(), second);
}

// On a fresh home there is no Layouts folder yet. The designer's dialogs open
// inside it all the same (it is made for them, as the invoice designer's
// are), a label format saved there under a bare name is kept by its place in
// the folder, and a format kept before under its full path still shows.
TEST_F(BarcodeDesignerTest, OnAFreshHomeTheSaveGoesIntoTheLayoutsFolder) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray keptHome = qgetenv("HOME"), keptData = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral(".local/share")).toLocal8Bit());
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", keptHome);
        if (keptData.isEmpty()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", keptData);
    });
    const QString folder = LayoutSlots::layoutsFolder();
    ASSERT_TRUE(folder.startsWith(home.path())) << folder.toStdString();
    ASSERT_FALSE(QFileInfo::exists(folder));

    QStringList opened;  // the folder each dialog started in, and whether it was there
    frmBarcodeDesigner::setFileChooser([&](QWidget*, const QString&, const QString& start, bool save) {
        opened << start + (QDir(start).exists() ? QStringLiteral(" (there)") : QStringLiteral(" (missing)"));
        // Saving, the user types a bare name in the folder the dialog shows.
        return QDir(start).filePath(save ? QStringLiteral("shelf") : QStringLiteral("shelf.bdf"));
    });
    startDesign();
    bind(5, {10, 5});
    bind(4, {10, 45});
    shown.clear();
    clickTool("Save");  // Yes: the default of the first entry, Material Receipt
    EXPECT_EQ(shown, QStringList{QStringLiteral("Do you like to set this format as default!")});
    EXPECT_EQ(opened, QStringList{folder + QStringLiteral(" (there)")});
    const QString file = QDir(folder).filePath(QStringLiteral("shelf.bdf"));
    EXPECT_TRUE(LabelFormat::readFile(file).has_value());
    EXPECT_EQ(LayoutSlots::storedFormat(conn(), 26).value(), QStringLiteral(" Layouts/shelf.bdf"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Barcode Designer - ") + file);

    // A fresh designer lists it by its full path, beside a format kept under
    // a full path before; Set Format and Open start in the same folder.
    const QString elsewhere = dir.filePath(QStringLiteral("old.bdf"));
    ASSERT_TRUE(QFile::copy(file, elsewhere));
    conn().execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = 27"), {QLatin1Char(' ') + elsewhere});
    d->blnChanged = false;
    d = open();
    EXPECT_EQ(child<QLabel>("lblPath")->text(), QStringLiteral("Layout: ") + file);
    auto* list = child<QListWidget>("LstItems");
    click(list->viewport(), list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(child<QLabel>("lblPath")->text(), QStringLiteral("Layout: ") + elsewhere);
    opened.clear();
    click(child<QPushButton>("CmdOpen"));
    EXPECT_EQ(opened, QStringList{folder + QStringLiteral(" (there)")});
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Barcode Designer - ") + file);
}

}  // namespace

// Counts are typed as they are meant, past their bound too: New refuses one
// past it in words, the box's whole text selected and the start panel kept.
TEST_F(BarcodeDesignerTest, NewRefusesCountsPastTheirBoundsAsTyped) {
    const struct {
        const char* across;
        const char* down;
        const char* message;  // none: New goes on
        const char* box;
    } cases[] = {{"10", "25", nullptr, nullptr},
                 {"11", "12", "The maximum number of labels permitted across a page is only 10", "txtAcross"},
                 {"0", "12", "The maximum number of labels permitted across a page is only 10", "txtAcross"},
                 {"4", "26", "The maximum number of labels permitted down by page is only 25", "txtDown"},
                 {"12", "40", "The maximum number of labels permitted across a page is only 10", "txtAcross"}};
    for (const auto& c : cases) {
        d.reset();
        d = open();
        shown.clear();
        retype(box("fraDialog", "txtAcross"), QString::fromLatin1(c.across));
        retype(box("fraDialog", "txtDown"), QString::fromLatin1(c.down));
        EXPECT_EQ(box("fraDialog", "txtAcross")->text(), QString::fromLatin1(c.across)) << "typed as meant";
        click(child<QPushButton>("CmdOK"));
        if (!c.message) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
            EXPECT_FALSE(child<QWidget>("fraDialog")->isVisible());
            continue;
        }
        EXPECT_EQ(shown, QStringList{QString::fromLatin1(c.message)}) << c.across << " " << c.down;
        EXPECT_TRUE(child<QWidget>("fraDialog")->isVisible());
        QLineEdit* at = box("fraDialog", c.box);
        EXPECT_TRUE(at->hasFocus()) << c.box;
        EXPECT_EQ(at->selectedText(), at->text());
    }
}
