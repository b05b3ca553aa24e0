#pragma once

#include "platform/MsgBox.h"
#include <gtest/gtest.h>
#include "platform/Settings.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <ostream>

inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << (v.isNull() ? std::string("<null>") : '"' + v.toString().toStdString() + '"');
}

// Runs `user` once the modal pick list is on screen and active, as a person
// would type into it (the first showing in a program becomes active a moment
// later, and access keys only reach an active window); a pick list the actions
// leave open is closed after half a minute so that a failing test cannot hang
// (long enough for a loaded machine; a later showing is not closed by the
// guard of an earlier one).
inline void whileShown(QDialog* window, std::function<void()> user) {
    QTimer::singleShot(0, window, [window, user = std::move(user)] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, 10'000)) << "the pick list did not become active";
        user();
    });
    static int showings = 0;
    const int showing = ++showings;
    QPointer<QDialog> guard(window);
    QTimer::singleShot(30'000, window, [guard, showing] {
        if (guard && guard->isVisible() && showing == showings) {
            ADD_FAILURE() << "the pick list was still open";
            guard->done(QDialog::Rejected);
        }
    });
}

// Message boxes are answered and kept instead of shown.
struct CapturedBoxes {
    QList<MsgBox::Request> boxes;
    MsgBox::Handler previous;
    CapturedBoxes() {
        previous = MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return int(MsgBox::Ok);
        });
    }
    ~CapturedBoxes() { MsgBox::setHandler(previous); }
};

inline void clearListSettings() {
    DeleteSetting(QStringLiteral("ProductList"));
    DeleteSetting(QStringLiteral("AccountList"));
}

// What of a shown pick list does not read whole: a shown column narrower than
// its caption, or one of `figureColumns` (codes, balances) narrower than an
// entry, or columns that do not fit the list's width. Empty when all read whole.
inline QStringList cutInPickList(QTreeView* list, std::initializer_list<int> figureColumns) {
    QStringList found;
    QHeaderView* header = list->header();
    const QFontMetrics captions(header->font());
    const QFontMetrics entries(list->font());
    const int headerMargins = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < list->model()->columnCount(); ++c) {
        if (header->sectionSize(c) <= 1) continue;
        const QString caption = list->model()->headerData(c, Qt::Horizontal).toString();
        if (header->sectionSize(c) < captions.horizontalAdvance(caption) + headerMargins)
            found << QStringLiteral("the caption \"%1\" in %2 pixels").arg(caption).arg(header->sectionSize(c));
    }
    for (int c : figureColumns)
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QModelIndex i = list->model()->index(r, c);
            const QString text = i.data().toString();
            if (list->visualRect(i).width() < entries.horizontalAdvance(text) + 4)
                found << QStringLiteral("\"%1\" in %2 pixels").arg(text).arg(list->visualRect(i).width());
        }
    if (list->horizontalScrollBar()->maximum() > 0) found << QStringLiteral("the columns do not fit the list");
    return found;
}
