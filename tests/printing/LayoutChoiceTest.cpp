#include "printing/LayoutChoice.h"

#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "printing/LayoutSlots.h"
#include "support/ModalWindows.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <optional>

namespace {

using Result = LayoutChoice::Result;

const QString kAsDefault = QStringLiteral("Do You Like To Set This Format As Default? ");
const QString kReplace = QStringLiteral("You Already Specified a Format, Do You want to Set this as New Format ? ");
const QString kEmpty = QStringLiteral("Selected file format is empty");
const QString kFilter = QStringLiteral("Purchase Return &    (*.prz)|*.prz");
const QString kTitle = QStringLiteral("Purchase Return");
constexpr int kSlot = 5;
constexpr int kMenu = 19;

class LayoutChoiceTest : public ProgramCompanyDbTest {
protected:
    QWidget window;
    QStringList shown;       // the boxes' texts, in turn
    QStringList titles;      // and their titles
    QList<int> answers;      // answers to the Yes/No questions, in turn; Yes once they run out
    Restore<std::function<bool(int, QChar)>> keepRights{RightsHook::buttonRight};
    bool holdsSave = true;

    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            shown << r.text;
            titles << r.title;
            if (r.buttons == MsgBox::OkOnly) return int(MsgBox::Ok);
            return answers.isEmpty() ? int(MsgBox::Yes) : answers.takeFirst();
        });
        RightsHook::buttonRight = [this](int menuId, QChar letter) {
            return holdsSave && menuId == kMenu && letter == QLatin1Char('S');
        };
        RightsHook::actUnder(&window, kMenu);
    }
    void TearDown() override { MsgBox::setHandler({}); }

    // The slot's row: nullopt deletes it, a null QVariant stores NULL.
    void storeRow(const std::optional<QVariant>& value) {
        gConn.execute(QStringLiteral("DELETE FROM layout WHERE slno = ?"), {kSlot});
        if (value)
            gConn.execute(QStringLiteral("INSERT INTO layout (slno, transtype, filedest) VALUES (?, 'PR', ?)"),
                          {kSlot, *value});
    }
    std::optional<QString> row() { return LayoutSlots::storedFormat(gConn, kSlot); }
};

// Every way the choice can end, through the window's dialog seam.
TEST_F(LayoutChoiceTest, EveryStepOfTheChoice) {
    const QString folder = LayoutSlots::layoutsFolder();
    const QVariant null;
    struct Case {
        const char* what;
        bool right;
        std::optional<QVariant> stored;  // nullopt: the slot has no row
        QString chosen;                  // what the dialog gives back
        QList<int> answers;
        Result result;
        QStringList boxes;
        std::optional<QString> after;  // the row afterwards
    } cases[] = {
        {"no Save right: no dialog, nothing stored", false, QVariant(QStringLiteral(" /l/old.prz")),
         QStringLiteral("/l/new.prz"), {}, Result::NoRight, {RightsHook::kNoRightMessage},
         QStringLiteral(" /l/old.prz")},
        {"cancelled", true, null, QString(), {}, Result::Empty, {kEmpty}, QString()},
        {"a blank name counts as none", true, null, QStringLiteral("   "), {}, Result::Empty, {kEmpty},
         QString()},
        {"No to the first question", true, null, QStringLiteral("/l/new.prz"), {MsgBox::No},
         Result::NotDefault, {kAsDefault}, QString()},
        {"NULL stored: no second question", true, null, QStringLiteral("/l/new.prz"), {},
         Result::Stored, {kAsDefault}, QStringLiteral(" /l/new.prz")},
        {"blank stored: no second question", true, QVariant(QStringLiteral("   ")), QStringLiteral("/L/a b.prz"),
         {}, Result::Stored, {kAsDefault}, QStringLiteral(" /L/a b.prz")},
        {"the same file again: no second question", true, QVariant(QStringLiteral(" /l/new.prz ")),
         QStringLiteral("/l/new.prz"), {}, Result::Stored, {kAsDefault},
         QStringLiteral(" /l/new.prz")},
        {"another file, No keeps the stored one", true, QVariant(QStringLiteral(" /l/old.prz")),
         QStringLiteral("/l/new.prz"), {MsgBox::Yes, MsgBox::No}, Result::KeptStored,
         {kAsDefault, kReplace}, QStringLiteral(" /l/old.prz")},
        {"the comparison is exact: another case is another file", true, QVariant(QStringLiteral(" /L/NEW.PRZ")),
         QStringLiteral("/l/new.prz"), {MsgBox::Yes, MsgBox::Yes}, Result::Stored,
         {kAsDefault, kReplace}, QStringLiteral(" /l/new.prz")},
        {"in the Layouts folder: stored relative", true, null, folder + QStringLiteral("/sub/r.prz"),
         {}, Result::Stored, {kAsDefault}, QStringLiteral(" Layouts/sub/r.prz")},
        {"relative form compared as stored: no second question", true, QVariant(QStringLiteral(" Layouts/r.prz")),
         folder + QStringLiteral("/r.prz"), {}, Result::Stored, {kAsDefault},
         QStringLiteral(" Layouts/r.prz")},
        {"a file elsewhere is stored by its full path", true, null, QStringLiteral("/srv/layouts/r.prz"), {},
         Result::Stored, {kAsDefault}, QStringLiteral(" /srv/layouts/r.prz")},
        {"the slot has no row: reported, none made", true, std::nullopt, QStringLiteral("/l/new.prz"),
         {}, Result::Failed, {kAsDefault, QStringLiteral("The format could not be set: this company has no layout "
                                                         "row for slot 5.")},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeRow(c.stored);
        holdsSave = c.right;
        answers = c.answers;
        shown.clear();
        titles.clear();
        QStringList offered;
        const LayoutChoice::Dialog dialog = [&](QWidget* parent, const QString& start, const QString& filter,
                                                const QString& previous) {
            EXPECT_EQ(parent, &window);
            EXPECT_EQ(start, folder);
            EXPECT_TRUE(previous.isEmpty());
            offered << filter;
            return c.chosen;
        };
        EXPECT_EQ(LayoutChoice(&window, kSlot, kFilter, kTitle).choose(dialog), c.result);
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(titles, QStringList(shown.size(), kTitle)) << "every box carries the window's caption";
        EXPECT_EQ(offered, c.right ? QStringList{kFilter} : QStringList());
        EXPECT_EQ(row(), c.after);
    }
}

// The dialog of a window that keeps its previous choice gets it, and a
// cancelled dialog that gives it back stores that file again; store() alone
// asks for no right; a failing statement is shown under the window's caption.
TEST_F(LayoutChoiceTest, PreviousChoiceStoreAloneAndAFailingStatement) {
    storeRow(QVariant());
    QString last;
    QStringList previous;
    QString next = QStringLiteral("/l/first.prz");
    const LayoutChoice::Dialog dialog = [&](QWidget*, const QString&, const QString&, const QString& prev) {
        previous << prev;
        return next.isEmpty() ? prev : next;
    };
    const LayoutChoice choice(&window, kSlot, kFilter, kTitle);
    EXPECT_EQ(choice.choose(dialog, &last), Result::Stored);
    EXPECT_EQ(last, QStringLiteral("/l/first.prz"));
    next.clear();  // cancelled
    EXPECT_EQ(choice.choose(dialog, &last), Result::Stored);
    EXPECT_EQ(previous, QStringList({QString(), QStringLiteral("/l/first.prz")}));
    EXPECT_EQ(row(), QStringLiteral(" /l/first.prz"));
    EXPECT_EQ(shown, QStringList(2, kAsDefault));

    holdsSave = false;
    shown.clear();
    EXPECT_EQ(choice.store(QStringLiteral("/l/second.prz")), Result::Stored);
    EXPECT_EQ(shown, QStringList({kAsDefault, kReplace}));
    EXPECT_EQ(row(), QStringLiteral(" /l/second.prz"));

    shown.clear();
    gConn.execute(QStringLiteral("RENAME TABLE layout TO layout_away"));
    OnExit back([] { gConn.execute(QStringLiteral("RENAME TABLE layout_away TO layout")); });
    EXPECT_EQ(choice.store(QStringLiteral("/l/third.prz")), Result::Failed);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], kAsDefault);
    EXPECT_TRUE(shown[1].contains(QStringLiteral("layout"))) << shown[1].toStdString();
    EXPECT_EQ(titles.last(), kTitle);
}

// The standard dialog: Qt's own save dialog "CDlg1" in the folder, offering the
// filter's caption part; picking an existing file asks nothing; cancelling
// gives back the previous choice, which the dialog starts at.
// A dialog that did not close when told fails the test instead of leaving it
// waiting in the dialog's event loop.
void closeIfStillOpen(QDialog* d) {
    QTimer::singleShot(10000, d, [d] {
        if (!d->isVisible()) return;
        ADD_FAILURE() << "the file dialog stayed open";
        d->done(QDialog::Rejected);
    });
}

TEST(LayoutChoiceDialog, SaveDialogThatPicksExistingFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("bill.prz"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QWidget window;
    QString seenFolder, seenSelection;
    QStringList seenFilters;
    bool saveMode = false, asksBeforeReplacing = true;
    auto inspect = [&](QFileDialog* d) {
        seenFolder = d->directory().absolutePath();
        seenFilters = d->nameFilters();
        seenSelection = d->selectedFiles().value(0);
        saveMode = d->acceptMode() == QFileDialog::AcceptSave;
        asksBeforeReplacing = !d->testOption(QFileDialog::DontConfirmOverwrite);
    };
    whenShown(QStringLiteral("CDlg1"), [&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        inspect(d);
        if (asksBeforeReplacing) return d->reject();  // accepting would wait on the overwrite box
        // The name typed into the file name box, as a user picks a file, once
        // the dialog is active and the box has the focus. (Qt's selectFile
        // leaves a focused box alone, so a pick by it would depend on whether
        // the dialog had become active yet.)
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->selectAll();
        QTest::keyClicks(name, QFileInfo(existing).fileName());
        static_cast<QDialog*>(d)->accept();  // the file dialog's own accept, as its Save button
        closeIfStillOpen(d);
    });
    EXPECT_EQ(LayoutChoice::standardDialog(&window, dir.path(), kFilter, QString()), existing);
    EXPECT_EQ(seenFolder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(seenFilters, QStringList{QStringLiteral("Purchase Return & (*.prz)")}) << "Qt closes up the blanks";
    EXPECT_TRUE(saveMode);
    EXPECT_FALSE(asksBeforeReplacing);

    whenShown(QStringLiteral("CDlg1"), [&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        inspect(d);
        d->reject();
        closeIfStillOpen(d);
    });
    EXPECT_EQ(LayoutChoice::standardDialog(&window, QDir::tempPath(), kFilter, existing), existing);
    EXPECT_EQ(seenSelection, existing) << "the dialog starts at the previous choice";
}

}  // namespace
