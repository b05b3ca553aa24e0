#include "core/ui/UnsavedEntries.h"

#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <memory>

namespace {

// A document window as the watch sees it: its entries are the text of one
// box, its number another's; its Save stores the entries (settling them) only
// while saving works.
struct Document {
    explicit Document(const QString& caption) {
        window->setWindowTitle(caption);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        UnsavedEntries::watch(window.get(), {[this] { return entries->text(); },
                                             [this] {
                                                 ++saves;
                                                 if (!saveWorks) return;
                                                 entries->clear();
                                                 number->setText(QStringLiteral("8"));  // the next number
                                                 UnsavedEntries::settle(window.get());
                                             },
                                             [this] { return number->text(); },
                                             [this](const QString& n) { number->setText(n); }});
        window->show();
    }
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* entries = new QLineEdit(window.get());
    QLineEdit* number = new QLineEdit(QStringLiteral("7"), window.get());
    bool saveWorks = true;
    int saves = 0;
};

// Every question asked, answered in turn from `answers` (Cancel once they run out).
struct Questions {
    Questions() {
        previous = MsgBox::setHandler([this](const MsgBox::Request& r) {
            asked << r.text;
            return answers.isEmpty() ? MsgBox::Cancel : answers.takeFirst();
        });
    }
    ~Questions() { MsgBox::setHandler(previous); }
    QStringList asked;
    QList<int> answers;
    MsgBox::Handler previous;
};

}  // namespace

// Closing a window: nothing pending closes without a word; entries not saved
// ask once, and Yes saves (closing only once the save went through), No
// discards, Cancel stays with the entries.
TEST(UnsavedEntries, ClosingAsksSaveDiscardOrStay) {
    struct Case {
        const char* name;
        QString typed;
        QList<int> answers;
        bool saveWorks;
        bool closed;
        int saves;
    };
    const QList<Case> cases = {
        {"nothing typed", {}, {}, true, true, 0},
        {"stay", "line 1", {MsgBox::Cancel}, true, false, 0},
        {"discard", "line 1", {MsgBox::No}, true, true, 0},
        {"save", "line 1", {MsgBox::Yes}, true, true, 1},
        {"save refused", "line 1", {MsgBox::Yes}, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc(QStringLiteral("Sales Invoice"));
        doc.saveWorks = c.saveWorks;
        doc.entries->setText(c.typed);
        Questions q;
        q.answers = c.answers;
        EXPECT_EQ(doc.window->close(), c.closed);
        EXPECT_EQ(doc.window->isVisible(), !c.closed);
        EXPECT_EQ(q.asked, c.typed.isEmpty() ? QStringList() : QStringList{UnsavedEntries::questionText("Sales Invoice")});
        EXPECT_EQ(doc.saves, c.saves);
        if (!c.closed) {
            EXPECT_EQ(doc.entries->text(), c.typed) << "staying keeps the entries";
        }
    }
}

// What the window shows after a recall or a save settles its entries: a
// recalled document is pending only once changed, and changed back it is not.
TEST(UnsavedEntries, SettledEntriesAreNotPending) {
    Document doc(QStringLiteral("Journal Entry"));
    doc.entries->setText(QStringLiteral("recalled lines"));
    EXPECT_TRUE(UnsavedEntries::pending(doc.window.get()));
    UnsavedEntries::settle(doc.window.get());
    EXPECT_FALSE(UnsavedEntries::pending(doc.window.get()));
    doc.entries->setText(QStringLiteral("recalled lines, edited"));
    EXPECT_TRUE(UnsavedEntries::pending(doc.window.get()));
    doc.entries->setText(QStringLiteral("recalled lines"));
    EXPECT_FALSE(UnsavedEntries::pending(doc.window.get()));
    QWidget unwatched;
    EXPECT_FALSE(UnsavedEntries::pending(&unwatched));
    EXPECT_TRUE(UnsavedEntries::mayLeave(&unwatched));
}

// Another document asked for in the number box: staying puts back the number
// the entries were made under; after a save the number asked for is shown
// again (the save moved the box on); a recall that keeps the entries asks nothing.
TEST(UnsavedEntries, RecallKeepsTheNumberTheEntriesBelongTo) {
    Document doc(QStringLiteral("Purchase Invoice"));
    doc.entries->setText(QStringLiteral("line 1"));
    {
        Questions q;
        EXPECT_TRUE(UnsavedEntries::mayRecall(doc.window.get(), true)) << "the entries stay";
        EXPECT_TRUE(q.asked.isEmpty());
    }
    struct Case {
        int answer;
        bool go;
        QString number;
    };
    for (const Case& c : {Case{MsgBox::Cancel, false, "7"}, Case{MsgBox::Yes, true, "3"}}) {
        SCOPED_TRACE(c.answer);
        doc.entries->setText(QStringLiteral("line 1"));
        doc.number->setText(QStringLiteral("3"));
        Questions q;
        q.answers = {c.answer};
        EXPECT_EQ(UnsavedEntries::mayRecall(doc.window.get()), c.go);
        EXPECT_EQ(q.asked.size(), 1);
        EXPECT_EQ(doc.number->text(), c.number);
        UnsavedEntries::settleNumber(doc.window.get());
        doc.number->setText(QStringLiteral("7"));
        UnsavedEntries::settleNumber(doc.window.get());
    }
}

// Exit, Logout and the closing of every window: one question naming each
// window with entries not saved; Yes saves them in turn and stops at the first
// that does not save; No lets all go; while released, closing asks nothing.
TEST(UnsavedEntries, OneQuestionForEveryWindow) {
    Document sales(QStringLiteral("Sales Invoice")), journal(QStringLiteral("Journal Entry")),
        idle(QStringLiteral("Cash Receipt"));
    const QList<QWidget*> all{sales.window.get(), journal.window.get(), idle.window.get()};
    sales.entries->setText(QStringLiteral("line"));
    journal.entries->setText(QStringLiteral("line"));
    EXPECT_EQ(UnsavedEntries::pendingWindows(all), (QList<QWidget*>{sales.window.get(), journal.window.get()}));
    {
        Questions q;
        q.answers = {MsgBox::Cancel};
        EXPECT_FALSE(UnsavedEntries::mayLeaveAll(all));
        EXPECT_EQ(q.asked, QStringList{UnsavedEntries::questionText(QStringList{"Sales Invoice", "Journal Entry"})});
    }
    {
        Questions q;
        q.answers = {MsgBox::Yes};
        sales.saveWorks = false;
        EXPECT_FALSE(UnsavedEntries::mayLeaveAll(all));
        EXPECT_EQ(sales.saves, 1);
        EXPECT_EQ(journal.saves, 0) << "the first refused save ends it";
        sales.saveWorks = true;
        q.answers = {MsgBox::Yes};
        EXPECT_TRUE(UnsavedEntries::mayLeaveAll(all));
        EXPECT_EQ(sales.saves, 2);
        EXPECT_EQ(journal.saves, 1);
        EXPECT_TRUE(UnsavedEntries::pendingWindows(all).isEmpty());
    }
    sales.entries->setText(QStringLiteral("again"));
    Questions q;
    q.answers = {MsgBox::No};
    EXPECT_TRUE(UnsavedEntries::mayLeaveAll(all));
    const UnsavedEntries::Released asked;
    EXPECT_TRUE(sales.window->close());
    EXPECT_EQ(q.asked.size(), 1) << "closing after the one question asks nothing";
}

// A window's entries from its grids: the rows holding anything past the fixed
// columns, or, with a key column, the rows whose key cell holds something (a
// default the window wrote elsewhere in a row is no entry), each with its row
// number and its cells past the fixed columns.
TEST(UnsavedEntries, GridEntriesAreTheRowsThatHoldAnything) {
    FlexGrid grid;
    grid.setRows(4);
    grid.setCols(4);
    grid.setFixedRows(1);
    grid.setFixedCols(2);
    grid.setTextMatrix(1, 0, QStringLiteral("x"));
    grid.setTextMatrix(1, 1, QStringLiteral("1"));
    EXPECT_EQ(UnsavedEntries::gridEntries(&grid), QString()) << "marks and serial numbers are no entry";
    grid.setTextMatrix(2, 3, QStringLiteral("0.00"));
    EXPECT_EQ(UnsavedEntries::gridEntries(&grid), QStringLiteral("2\t\t0.00\n"));
    EXPECT_EQ(UnsavedEntries::gridEntries(&grid, 2), QString()) << "no product in the row";
    grid.setTextMatrix(2, 2, QStringLiteral("P1"));
    EXPECT_EQ(UnsavedEntries::gridEntries(&grid, 2), QStringLiteral("2\tP1\t0.00\n"));
    grid.setTextMatrix(2, 2, QStringLiteral("  "));
    grid.setTextMatrix(2, 3, QString());
    EXPECT_EQ(UnsavedEntries::gridEntries(&grid), QString());
}
