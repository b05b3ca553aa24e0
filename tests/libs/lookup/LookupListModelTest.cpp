// The look-up list's compact rows against what QString gives: the order of the
// key letter case ignored, the searches by the start of a text and by a whole
// text, the filter's rows, over keys in and beyond ASCII (the folding of
// "ſ", the Kelvin sign, accents); and the rows kept right through changes
// that leave the block with room no row points at.

#include "libs/lookup/LookupListModel.h"
#include "libs/lookup/frmListProduct.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <random>
#include <string>

namespace {

// Keys whose case-insensitive order and matches differ between bytes and QString.
const QStringList kKeys = {
    QStringLiteral("b"),          QStringLiteral("A"),        QStringLiteral("ab"),
    QStringLiteral("aB"),         QStringLiteral("_x"),       QStringLiteral("Zed"),
    QStringLiteral("[bracket"),   QStringLiteral("é"),        QStringLiteral("Émile"),
    QStringLiteral("émile 2"),    QStringLiteral("ſtar"),     QStringLiteral("star"),
    QStringLiteral("STAR dust"),  QStringLiteral("straße"),   QStringLiteral("Straße"),
    QString(QChar(0x212A)) + QStringLiteral("elvin"),          QStringLiteral("kelvin"),
    QStringLiteral("ÄB"),         QStringLiteral("äa"),       QStringLiteral("a\u00e9"),
    QStringLiteral("ae"),         QStringLiteral("P000042"),  QStringLiteral("p000042"),
    QStringLiteral("Ω"),          QStringLiteral("ω-3"),      QString(),
    QStringLiteral("10"),         QStringLiteral("1"),        QStringLiteral("9"),
    QStringLiteral("日本"),        QStringLiteral("日"),        QStringLiteral("a\U0001F600b"),
};

QVector<LookupListModel::Row> rowsOf(const QStringList& keys) {
    QVector<LookupListModel::Row> rows;
    for (int i = 0; i < keys.size(); ++i) {
        LookupListModel::Row r;
        r.cells[0] = keys[i];
        r.cells[1] = QStringLiteral("name %1 of %2").arg(i).arg(keys[i]);
        r.cells[2] = QString::number(i);
        rows << r;
    }
    return rows;
}

QStringList column(const LookupListModel& m, int c) {
    QStringList out;
    for (int r = 0; r < m.count(); ++r) out << m.cell(r, c);
    return out;
}

// The keys in QString's order, letter case ignored, ties kept as they came.
QStringList qstringOrder(QStringList keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return keys;
}

TEST(LookupListModel, OrderAndSearchesAreQStringsLetterCaseAside) {
    for (const bool reversed : {false, true}) {
        QStringList keys = kKeys;
        if (reversed) std::reverse(keys.begin(), keys.end());
        LookupListModel m;
        m.resetColumns({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("No")});
        m.setRows(rowsOf(keys));
        const QStringList order = qstringOrder(keys);
        ASSERT_EQ(column(m, 0), order) << "reversed " << reversed;
        // Every key, its starts and its other case: the first row QString finds.
        QStringList asked;
        for (const QString& k : kKeys) {
            asked << k << k.toUpper() << k.toLower() << k + QStringLiteral("z");
            // Starts that do not split a character into halves of its pair of units.
            for (int n : {1, 2})
                if (n < k.size() && !k.at(n).isLowSurrogate()) asked << k.left(n);
        }
        for (const QString& a : asked) {
            int prefix = -1, exact = -1;
            for (int r = 0; r < order.size(); ++r) {
                if (prefix < 0 && order[r].startsWith(a, Qt::CaseInsensitive)) prefix = r;
                if (exact < 0 && order[r].compare(a, Qt::CaseInsensitive) == 0) exact = r;
            }
            EXPECT_EQ(m.findPrefix(a), prefix) << qPrintable(a);
            EXPECT_EQ(m.findExact(0, a), exact) << qPrintable(a);
            const int same = int(order.indexOf(a));
            EXPECT_EQ(m.findExact(0, a, Qt::CaseSensitive), same) << qPrintable(a);
        }
        // A column that is not the key is walked: the name of each row found whole.
        for (int r = 0; r < m.count(); ++r) {
            const QString upper = m.cell(r, 1).toUpper();
            int expected = -1;
            for (int o = 0; o < m.count() && expected < 0; ++o)
                if (m.cell(o, 1).compare(upper, Qt::CaseInsensitive) == 0) expected = o;
            EXPECT_EQ(m.findExact(1, upper), expected) << qPrintable(upper);
        }
    }
}

// The filter shows the view the rows whose code or name holds the text, as
// QString::contains finds them, and no others; the view's rows map back.
TEST(LookupListModel, AFilterShowsTheViewTheMatchingRowsAlone) {
    LookupListModel m;
    m.resetColumns({QStringLiteral("Code"), QStringLiteral("Name")});
    m.setRows(rowsOf(kKeys));
    QTreeView view;
    view.setModel(&m);
    const QStringList texts = {QStringLiteral("s"),  QStringLiteral("STAR"), QStringLiteral("ſ"),
                               QStringLiteral("K"),  QStringLiteral("É"),    QStringLiteral("name 1"),
                               QStringLiteral("ß"),  QStringLiteral("日"),    QStringLiteral("\U0001F600"),
                               QStringLiteral("zzz"), QStringLiteral("OF P0"), QStringLiteral("AME 2"),
                               QStringLiteral("f 0"),  QStringLiteral("ame")};
    for (const QString& t : texts) {
        QVector<int> expected;
        for (int r = 0; r < m.count(); ++r)
            if (m.cell(r, 0).contains(t, Qt::CaseInsensitive) || m.cell(r, 1).contains(t, Qt::CaseInsensitive))
                expected << r;
        const int first = m.setFilter(t);
        EXPECT_EQ(first, expected.isEmpty() ? -1 : expected.first()) << qPrintable(t);
        ASSERT_EQ(view.model()->rowCount(), expected.size()) << qPrintable(t);
        for (int v = 0; v < expected.size(); ++v) {
            EXPECT_EQ(m.listRow(v), expected[v]);
            EXPECT_EQ(m.viewRow(expected[v]), v);
            EXPECT_EQ(view.model()->index(v, 0).data().toString(), m.cell(expected[v], 0));
        }
        for (int r = 0; r < m.count(); ++r) EXPECT_EQ(m.rowShown(r), expected.contains(r)) << qPrintable(t) << r;
        EXPECT_EQ(m.firstShownFrom(0), first);
    }
    EXPECT_EQ(m.setFilter(QString()), 0);
    EXPECT_EQ(view.model()->rowCount(), m.count());
    EXPECT_EQ(m.listRow(m.count()), -1);
}

// Changes to single rows (a name changed, a row inserted, rows removed) leave
// room in the block no row points at; the rows stay right, in order, and a
// change of the rows while filtered shows every row again.
TEST(LookupListModel, RowsStayRightThroughChanges) {
    LookupListModel m;
    m.resetColumns({QStringLiteral("Code"), QStringLiteral("Name")});
    QVector<LookupListModel::Row> rows;
    QStringList codes, names;
    for (int i = 0; i < 3000; ++i) {
        LookupListModel::Row r;
        r.cells[0] = QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'));
        r.cells[1] = QStringLiteral("Name %1").arg(i);
        codes << r.cells[0];
        names << r.cells[1];
        rows << r;
    }
    m.setRows(rows);
    for (int round = 0; round < 4; ++round)
        for (int i = 0; i < 3000; i += 3) {
            names[i] = QStringLiteral("Named again %1 round %2 é").arg(i).arg(round);
            m.setCell(i, 1, names[i]);
        }
    for (int i = 2999; i >= 0; i -= 2) {
        m.removeAt(i);
        codes.removeAt(i);
        names.removeAt(i);
    }
    EXPECT_EQ(column(m, 0), codes);
    EXPECT_EQ(column(m, 1), names);

    ASSERT_GE(m.setFilter(QStringLiteral("again")), 0);
    LookupListModel::Row added;
    added.cells[0] = QStringLiteral("c00001x");
    added.cells[1] = QStringLiteral("Added");
    EXPECT_EQ(m.insertSorted(added), 1);
    EXPECT_FALSE(m.isFiltered());
    EXPECT_EQ(m.rowCount(), m.count());
    codes.insert(1, added.cells[0]);
    names.insert(1, added.cells[1]);
    EXPECT_EQ(column(m, 0), codes);
    EXPECT_EQ(column(m, 1), names);

    m.swapColumns(0, 1);
    EXPECT_EQ(column(m, 0), qstringOrder(names));
    EXPECT_EQ(m.cell(m.findExact(1, QStringLiteral("C00001X")), 0), QStringLiteral("Added"));
}

// Seeded rows and texts of a few letters in both cases, figures, blanks and
// a letter beyond ASCII: the filter shows exactly the rows QString::contains
// finds, whichever way the rows came (loaded, a cell changed, a row inserted,
// the block written again after removals, the columns swapped).
TEST(LookupListModel, AFilterShowsEveryRowQStringFindsHoweverTheRowsCame) {
    const int shuffled = ::testing::UnitTest::GetInstance()->random_seed();
    const unsigned seed = shuffled > 0 ? unsigned(shuffled) : std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (--gtest_random_seed replays it)");
    std::mt19937 draw(seed);
    const QString letters = QStringLiteral("aAbBcC12 -\u00e9");
    const auto textOf = [&](int most) {
        QString t;
        for (int n = int(draw() % unsigned(most + 1)); n > 0; --n) t += letters.at(int(draw() % unsigned(letters.size())));
        return t;
    };
    LookupListModel m;
    m.resetColumns({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("No")});
    QVector<LookupListModel::Row> rows(3000);
    for (LookupListModel::Row& r : rows)
        for (QString& c : r.cells) c = textOf(10);
    m.setRows(rows);
    const auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        QStringList texts;
        for (int k = 0; k < 40; ++k) {
            // A piece of a row's cell with its letter case turned, or any text.
            const QString cell = m.cell(int(draw() % unsigned(m.count())), int(draw() % 2));
            const int from = cell.isEmpty() ? 0 : int(draw() % unsigned(cell.size()));
            QString piece = cell.mid(from, 1 + int(draw() % 4));
            for (QChar& c : piece)
                if (draw() % 2) c = c.isUpper() ? c.toLower() : c.toUpper();
            texts << (piece.isEmpty() ? textOf(3) : piece) << textOf(4);
        }
        for (const QString& t : texts) {
            if (t.isEmpty()) continue;
            QVector<int> expected;
            for (int r = 0; r < m.count(); ++r)
                if (m.cell(r, 0).contains(t, Qt::CaseInsensitive) || m.cell(r, 1).contains(t, Qt::CaseInsensitive))
                    expected << r;
            // The view's rows so far are the first of the rows the text is in.
            const auto viewIsAStart = [&] {
                for (int v = 0; v < m.rowCount(); ++v)
                    if (m.listRow(v) != expected.value(v, -1)) return false;
                return true;
            };
            m.setFilter(t);
            ASSERT_TRUE(viewIsAStart()) << qPrintable(t);
            const int far = int(draw() % unsigned(m.count()));
            EXPECT_EQ(m.revealRow(far) >= 0, expected.contains(far)) << qPrintable(t) << far;
            ASSERT_TRUE(viewIsAStart()) << qPrintable(t) << far;
            m.revealViewRows(m.count());
            ASSERT_EQ(m.rowCount(), expected.size()) << qPrintable(t);
            ASSERT_TRUE(viewIsAStart()) << qPrintable(t);
            for (int r = 0; r < m.count(); ++r) ASSERT_EQ(m.rowShown(r), expected.contains(r)) << qPrintable(t) << r;
        }
        m.setFilter(QString());
    };
    check("loaded");
    for (int i = 0; i < 120; ++i) m.setCell(int(draw() % unsigned(m.count())), int(draw() % 3), textOf(10));
    check("cells changed");
    for (int i = 0; i < 60; ++i) {
        LookupListModel::Row r;
        for (QString& c : r.cells) c = textOf(10);
        if (i % 2) m.insertSorted(r);
        else m.insertAtTop(r);
    }
    check("rows inserted");
    while (m.count() > 1200) m.removeAt(int(draw() % unsigned(m.count())));
    check("rows removed, the block written again");
    m.swapColumns(0, 2);
    check("the first column swapped with the third");
}

// The widest cells as a width function ranks them, widest first, over every
// key of the list (those beyond ASCII given whole to the function too): the
// same cells as ranking the QStrings themselves.
TEST(LookupListModel, WidestCellsAreTheWidestTheWidthRanks) {
    LookupListModel m;
    m.resetColumns({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Balance")});
    m.setRows(rowsOf(kKeys));
    // A width of its own: "W" and "M" wide, "i" narrow, anything else 5.
    const auto widthOf = [](const QString& t) {
        int w = 0;
        for (const QChar ch : t) w += ch == u'W' || ch == u'M' ? 12 : ch == u'i' ? 2 : 5;
        return w;
    };
    for (const int keep : {1, 4, 100}) {
        QStringList want = column(m, 0);
        std::stable_sort(want.begin(), want.end(), [&](const QString& a, const QString& b) { return widthOf(a) > widthOf(b); });
        want = want.mid(0, std::min<qsizetype>(keep, want.size()));
        const QStringList got =
            m.widestCells(0, [&](QByteArrayView bytes) { return widthOf(QString::fromUtf8(bytes)); }, keep);
        ASSERT_EQ(got.size(), want.size()) << keep;
        for (int i = 0; i < got.size(); ++i) EXPECT_EQ(widthOf(got[i]), widthOf(want[i])) << keep << " at " << i;
    }
    EXPECT_TRUE(m.widestCells(0, [](QByteArrayView) { return 0; }, 0).isEmpty());
}

// A text nearly every row holds: the filter shows the view its first page of
// rows and looks on only as they are asked for (the view scrolled to the
// end, a step past the last row reached, a row brought into view), each
// row the same as a look through the whole list gives; a rare text is
// looked for through the whole list at once.
TEST(LookupListModel, AFilterMostRowsPassLooksOnAsTheViewComesToIt) {
    constexpr int kRows = 20000;
    LookupListModel m;
    m.resetColumns({QStringLiteral("Code"), QStringLiteral("Name")});
    QVector<LookupListModel::Row> rows;
    for (int i = 0; i < kRows; ++i) {
        LookupListModel::Row r;
        r.cells[0] = QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'));
        // Every seventh row has no "a".
        r.cells[1] = i % 7 == 3 ? QStringLiteral("Lotion %1").arg(i) : QStringLiteral("Paracetamol %1").arg(i);
        rows << r;
    }
    m.setRows(rows);
    QVector<int> expected;
    for (int r = 0; r < kRows; ++r)
        if (m.cell(r, 0).contains(QLatin1Char('a'), Qt::CaseInsensitive) ||
            m.cell(r, 1).contains(QLatin1Char('a'), Qt::CaseInsensitive))
            expected << r;
    const auto viewMatches = [&] {
        for (int v = 0; v < m.rowCount(); ++v)
            if (m.listRow(v) != expected.value(v, -1)) return false;
        return true;
    };

    QTreeView view;
    view.setUniformRowHeights(true);
    view.resize(300, 200);
    view.setModel(&m);
    EXPECT_EQ(m.setFilter(QStringLiteral("A")), 0);
    const int page = m.rowCount();
    EXPECT_GT(page, 30);
    EXPECT_LT(page, kRows / 10);
    EXPECT_TRUE(viewMatches());
    EXPECT_TRUE(m.canFetchMore(QModelIndex()));
    // Rows not reached: known to the filter, not yet in the view.
    EXPECT_TRUE(m.rowShown(kRows - 1));
    EXPECT_FALSE(m.rowShown(kRows - 5));  // 19995: a seventh row
    EXPECT_EQ(m.viewRow(kRows - 1), -1);
    EXPECT_EQ(m.firstShownFrom(kRows - 5), kRows - 4);
    EXPECT_EQ(m.rowCount(), page);

    // A step down from the last row reached looks on.
    const int last = m.listRow(page - 1);
    EXPECT_EQ(m.stepShown(last, 1), expected[page]);
    EXPECT_GT(m.rowCount(), page);
    EXPECT_TRUE(viewMatches());

    // The view scrolled to its end asks for more.
    const int before = m.rowCount();
    view.show();
    view.doItemsLayout();
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    EXPECT_GT(m.rowCount(), before);
    EXPECT_TRUE(viewMatches());

    // A row far down brought into view: every row before it is looked at.
    EXPECT_EQ(m.revealRow(kRows - 5), -1);
    EXPECT_EQ(m.revealRow(kRows - 4), int(expected.indexOf(kRows - 4)));
    EXPECT_TRUE(viewMatches());
    while (m.canFetchMore(QModelIndex())) m.fetchMore(QModelIndex());
    EXPECT_EQ(m.rowCount(), expected.size());
    EXPECT_TRUE(viewMatches());
    EXPECT_EQ(m.stepShown(expected.last(), 1), -1);

    // A rare text: the whole list looked through at once.
    EXPECT_EQ(m.setFilter(QStringLiteral("mol 1999")), 1999);
    EXPECT_FALSE(m.canFetchMore(QModelIndex()));
    EXPECT_EQ(m.rowCount(), 10);  // 1999 and 19990..19999 but 19995
    EXPECT_EQ(m.setFilter(QString()), 0);
    EXPECT_FALSE(m.canFetchMore(QModelIndex()));
    EXPECT_EQ(m.rowCount(), kRows);
}

}  // namespace

// Under a filter most rows pass, the pick list shows every row the filter
// shows, past the rows its look has reached: its scroll bar spans them all
// (the whole count), dragged to its end it comes to the last, and End and
// Ctrl+End go to the last matching row, never to the last of the first page;
// the rows after it that the filter hides stay hidden.
TEST(LookupListModel, AFilteredPickListSpansEveryMatchingRow) {
    constexpr int kRows = 20000;
    frmListProduct* w = frmListProduct::instance();
    QVector<LookupListModel::Row> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows[i].cells[0] = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
        // The last ten hold no "t".
        rows[i].cells[1] = (i < kRows - 10 ? QStringLiteral("Tablet %1") : QStringLiteral("Zinc %1")).arg(i);
    }
    w->productList()->setRows(std::move(rows));
    w->fraProduct->show();
    w->show();
    QTreeView* view = w->LVProductCode;
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_EQ(w->filterProducts(QStringLiteral("t")), 0);
    QApplication::processEvents();
    view->doItemsLayout();
    ASSERT_LT(view->model()->rowCount(), kRows / 2) << "a few pages looked through";
    const auto* list = qobject_cast<LookupListModel*>(view->model());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->shownCount(), kRows - 10);
    const int step = view->verticalScrollMode() == QAbstractItemView::ScrollPerItem ? 1 : view->sizeHintForRow(0);
    EXPECT_EQ(bar->maximum() + bar->pageStep(), (kRows - 10) * step) << "the bar spans every matching row";
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    view->doItemsLayout();
    EXPECT_EQ(view->model()->rowCount(), kRows - 10);
    const QModelIndex last = view->model()->index(view->model()->rowCount() - 1, 0);
    EXPECT_EQ(list->listRow(last.row()), kRows - 11);
    EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(last)))
        << "the end of the bar shows the last matching row";
    for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers()}) {
        SCOPED_TRACE(int(m));
        ASSERT_EQ(w->filterProducts(QStringLiteral("t")), 0);
        ASSERT_LT(w->LVProductCode->model()->rowCount(), kRows / 2) << "a few pages looked through";
        w->highlightRow(w->LVProductCode, 0);
        QTest::keyClick(w->LVProductCode, Qt::Key_End, m);
        EXPECT_EQ(w->highlightedRow(w->LVProductCode), kRows - 11);
        EXPECT_EQ(w->LVProductCode->model()->rowCount(), kRows - 10) << "every matching row, and no other";
    }
    w->filterProducts(QString());
    w->hide();
    w->fraProduct->hide();
    w->productList()->resetColumns({frmListProduct::kCodeCaption, frmListProduct::kNameCaption});
}
