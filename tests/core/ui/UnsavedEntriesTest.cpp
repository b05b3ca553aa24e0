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
                                                 savedUnder << number->text();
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
    QStringList savedUnder;  // the number box's number at each save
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

// Another document asked for in the number box (3) while the entries of
// document 7 are not saved: Yes saves them under 7, never under 3, then shows
// 3; No shows 3; Cancel, or a save that does not go through, stays on 7. A
// recall that keeps the entries asks nothing.
TEST(UnsavedEntries, RecallKeepsTheNumberTheEntriesBelongTo) {
    Document doc(QStringLiteral("Purchase Invoice"));
    doc.entries->setText(QStringLiteral("line 1"));
    {
        Questions q;
        EXPECT_TRUE(UnsavedEntries::mayRecall(doc.window.get(), true)) << "the entries stay";
        EXPECT_TRUE(q.asked.isEmpty());
    }
    struct Case {
        const char* name;
        int answer;
        bool saveWorks;
        bool go;
        QString number;
        QStringList savedUnder;
    };
    const Case cases[] = {
        {"stay", MsgBox::Cancel, true, false, "7", {}},
        {"discard", MsgBox::No, true, true, "3", {}},
        {"save", MsgBox::Yes, true, true, "3", {"7"}},
        {"save refused", MsgBox::Yes, false, false, "7", {"7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.saveWorks = c.saveWorks;
        doc.savedUnder.clear();
        doc.entries->setText(QStringLiteral("line 1"));
        doc.number->setText(QStringLiteral("3"));
        Questions q;
        q.answers = {c.answer};
        EXPECT_EQ(UnsavedEntries::mayRecall(doc.window.get()), c.go);
        EXPECT_EQ(q.asked, QStringList{UnsavedEntries::questionText("Purchase Invoice")});
        EXPECT_EQ(doc.number->text(), c.number);
        EXPECT_EQ(doc.savedUnder, c.savedUnder);
        doc.entries->clear();
        doc.number->setText(QStringLiteral("7"));
        UnsavedEntries::settle(doc.window.get());
    }
}
