#pragma once

#include "core/ui/UnsavedEntries.h"
#include "platform/MsgBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// A saved document edited and not saved, then another one asked for in the
// number box: by its Up arrow, its Down arrow and by a number typed. The
// window asks once. Yes stores the edit under the edited document's own
// number (what its own Save button stores, and nothing else: no new document,
// no other document's lines, ledger or stock touched) and shows the one asked
// for; No stores nothing and shows the one asked for; Cancel stores nothing
// and stays on the edit, under its own number.
//
// A window gives its way of doing each step; documents 1, 2 and 3 are stored
// by `reset`, each with lines of its own, and document 2 is the one edited.
//
// The same holds for a new document's entries, typed under the number the
// window proposes (4), when a stored one is asked for by the Down arrow or by
// its number typed (checkNewDocumentRecallAnswers): Yes stores the new
// document under 4, Cancel stays on it under 4.
struct RecallAnswerWindow {
    const char* name;
    std::function<void()> reset;              // documents 1 to 3 stored, nothing else of the kind
    std::function<QWidget*()> open;           // the window, shown, nothing recalled
    std::function<void(QWidget*, int)> recall;  // shows stored document n (Clear, then its number typed)
    // Opens the shown document for editing and changes a line (a new
    // document: types its lines).
    std::function<void(QWidget*)> edit;
    std::function<void(QWidget*)> save;       // the window's Save button
    // +1 the Up arrow, -1 the Down arrow of the number box; none where the window has none.
    std::function<void(QWidget*, int)> step;
    // Types n into the number box and leaves it as the window recalls; none
    // where the box takes no typing while a stored document is edited.
    std::function<void(QWidget*, int)> type;
    std::function<QString(QWidget*)> number;  // the number box's number
    std::function<QString(QWidget*)> shown;   // what the window shows of the document's lines
    std::function<QString()> books;           // every stored row the kind writes, as text
    // Disposes of a window closed (default: deleted unless closing deleted it).
    std::function<void(QWidget*)> dispose = {};
};

namespace recallanswers {

inline void check(const RecallAnswerWindow& win, bool newDocument) {
    SCOPED_TRACE(win.name);
    const QString own = newDocument ? QStringLiteral("4") : QStringLiteral("2");
    QList<int> answers;
    QStringList asked;
    const MsgBox::Handler previous = MsgBox::setHandler([&](const MsgBox::Request& r) {
        if (r.text.contains(QLatin1String("are not saved"))) asked << r.text;
        // A box with one button (a warning the window gives as a cell is left)
        // asks nothing: it takes no answer meant for the question after it.
        if (r.buttons == MsgBox::OkOnly) return int(MsgBox::Ok);
        return answers.isEmpty() ? int(MsgBox::Yes) : answers.takeFirst();
    });
    struct Back {
        MsgBox::Handler h;
        ~Back() { MsgBox::setHandler(h); }
    } back{previous};
    // Closes the window, its entries given up, and deletes it unless closing did.
    const auto closeAll = [&](QPointer<QWidget> w) {
        answers = {MsgBox::No};
        if (w) w->close();
        QApplication::processEvents();
        if (win.dispose) win.dispose(w);
        else delete w.data();
        answers.clear();  // nothing was asked: no answer is left for a later question
    };

    // What each document shows, and what its own Save stores of the edit.
    win.reset();
    QPointer<QWidget> w = win.open();
    ASSERT_TRUE(w);
    QString shownOf[4];
    for (int n : {1, 3, 2}) {
        win.recall(w, n);
        ASSERT_EQ(win.number(w), QString::number(n));
        shownOf[n] = win.shown(w);
    }
    ASSERT_NE(shownOf[1], shownOf[2]);
    ASSERT_NE(shownOf[3], shownOf[2]);
    const QString stored = win.books();
    closeAll(w);
    // Where an edit starts: a window of its own, document 2 shown in it, or a new document proposed.
    const auto start = [&] {
        w = win.open();
        if (w && !newDocument) win.recall(w, 2);
    };
    start();
    ASSERT_TRUE(w);
    ASSERT_EQ(win.number(w), own);
    const QString before = win.shown(w);
    win.edit(w);
    const QString edited = win.shown(w);
    ASSERT_NE(edited, before) << "the edit shows";
    ASSERT_TRUE(UnsavedEntries::pending(w)) << "the edit is not saved";
    win.save(w);
    const QString savedEdit = win.books();
    ASSERT_NE(savedEdit, stored) << "the window's Save stores the edit";
    ASSERT_TRUE(asked.isEmpty());
    closeAll(w);

    struct Way {
        const char* name;
        int wanted;
        std::function<void(QWidget*)> ask;
    };
    const QList<Way> ways = newDocument ? QList<Way>{
        {"Down", 3, [&](QWidget* x) { win.step(x, -1); }},
        {"typed, a lower number", 1, [&](QWidget* x) { win.type(x, 1); }},
    } : QList<Way>{
        {"Up", 3, [&](QWidget* x) { win.step(x, 1); }},
        {"Down", 1, [&](QWidget* x) { win.step(x, -1); }},
        {"typed, a lower number", 1, [&](QWidget* x) { win.type(x, 1); }},
        {"typed, a higher number", 3, [&](QWidget* x) { win.type(x, 3); }},
    };
    const struct Answer {
        const char* name;
        int answer;
    } replies[] = {{"Yes", MsgBox::Yes}, {"No", MsgBox::No}, {"Cancel", MsgBox::Cancel}};
    for (const Way& way : ways)
        for (const Answer& reply : replies) {
            if (!(QLatin1String(way.name).startsWith(QLatin1String("typed")) ? win.type : win.step)) continue;
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(way.name), QLatin1String(reply.name)).toStdString());
            win.reset();
            start();
            ASSERT_TRUE(w);
            ASSERT_EQ(win.number(w), own);
            win.edit(w);
            asked.clear();
            answers = {reply.answer};
            way.ask(w);
            QApplication::processEvents();
            ASSERT_TRUE(w);
            EXPECT_EQ(asked, QStringList{UnsavedEntries::questionText(w->windowTitle())}) << "asked once";
            if (reply.answer == MsgBox::Cancel) {
                EXPECT_EQ(win.books(), stored) << "nothing stored";
                EXPECT_EQ(win.number(w), own) << "the edit stays under its own number";
                EXPECT_EQ(win.shown(w), edited);
                EXPECT_TRUE(UnsavedEntries::pending(w));
            } else {
                EXPECT_EQ(win.books(), reply.answer == MsgBox::Yes ? savedEdit : stored)
                    << (reply.answer == MsgBox::Yes ? "the edit stored under its own number, nothing else"
                                                    : "nothing stored");
                EXPECT_EQ(win.number(w), QString::number(way.wanted));
                EXPECT_EQ(win.shown(w), shownOf[way.wanted]) << "the document asked for is shown";
                EXPECT_FALSE(UnsavedEntries::pending(w));
            }
            closeAll(w);
        }
}

}  // namespace recallanswers

inline void checkRecallAnswers(const RecallAnswerWindow& win) { recallanswers::check(win, false); }
inline void checkNewDocumentRecallAnswers(const RecallAnswerWindow& win) { recallanswers::check(win, true); }
