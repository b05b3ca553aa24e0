#include "ProgramFixture.h"
#include "WindowLayoutCheck.h"

#include "core/hooks/RightsHook.h"
#include "core/ui/VoucherEntryWindow.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QScreen>
#include <QTabWidget>

#include <map>

// Every window of the program as a user meets it on a 1366x768 screen: opened
// from its menu item as the program opens it (or, for a window no item opens,
// shown at the size it comes with), every control shows its content whole, no
// control lies over another, no caption shows an "&", and every grid's columns
// fit or scroll. A window is checked by being registered.
namespace {

// The screen of this test program: 1366x768, set up before the application
// starts (the offscreen platform reads it from a file).
struct Screen1366x768 {
    Screen1366x768() {
        path = QDir::temp().filePath(QStringLiteral("corvena-screen-%1.json").arg(QCoreApplication::applicationPid()));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1366, "height": 768,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    }
    ~Screen1366x768() { QFile::remove(path); }
    QString path;
} screen1366x768;

}  // namespace

class WindowLayouts : public ProgramWindows {};

TEST_F(WindowLayouts, EveryWindowShowsItsControlsWhole) {
    ASSERT_EQ(main->screen()->geometry().size(), QSize(1366, 768));
    ASSERT_EQ(main->frameGeometry().size(), QSize(1366, 768));  // maximised

    // Faults per window, under the way it was opened.
    std::map<QString, QStringList> faults;
    // The window as it opens, then each page of its tabs in turn (and back).
    const auto check = [&](QWidget* w, const QString& how) {
        if (w->layout()) w->layout()->activate();
        QStringList found = layoutFaults(w);
        QList<QPointer<QTabWidget>> allTabs;
        for (QTabWidget* t : w->findChildren<QTabWidget*>()) allTabs << t;
        for (const QPointer<QTabWidget>& tabs : allTabs) {
            if (!tabs || !tabs->isVisible()) continue;
            const int first = tabs->currentIndex();
            for (int i = 0; i < tabs->count() && tabs; ++i) {
                if (i == first || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
                answers.push_back(MsgBox::No);
                tabs->setCurrentIndex(i);
                QTest::qWait(5);
                if (!tabs || !tabs->isVisible()) break;
                for (const QString& f : layoutFaults(tabs->widget(i)))
                    if (!found.contains(f)) found << tabs->tabText(i) + QStringLiteral(" page: ") + f;
            }
            if (tabs) tabs->setCurrentIndex(first);
            answers.clear();
        }
        if (!found.isEmpty()) faults[how + QStringLiteral(": ") + w->objectName() + QStringLiteral(" \"") + w->windowTitle() + '"'] = found;
    };
    MainWindowSession::ModalCloser closer([&](QWidget* w) { check(w, QStringLiteral("modal")); });
    EXPECT_GE(forEachWindow(check, true), 80);

    QString report;
    for (const auto& [window, found] : faults) report += window + QStringLiteral("\n    ") + found.join(QStringLiteral("\n    ")) + '\n';
    EXPECT_TRUE(faults.empty()) << faults.size() << " windows:\n" << report.toStdString();
}

// Every grid of every window, at the size it opens with, in its own font: the
// widest figure a column can be given (an amount of DECIMAL(18,4), a 14-digit
// code, a balance with its mark, a date) shows whole in every column, its
// column widening to it, and the next column moves over to make room; only a
// column a window keeps for free text may cut it, and then plainly, its
// leading digits drawn from the cell's left edge and an ellipsis after them.
TEST_F(WindowLayouts, EveryGridShowsAFigureWholeOrPlainlyCut) {
    const QStringList widest{QStringLiteral("99999999999999.9999"), QStringLiteral("00123456789012"),
                             QStringLiteral("(99999999999.99) Dr"), QStringLiteral("31/12/2026"), QStringLiteral("Sep/2027")};
    std::map<QString, QStringList> faults;
    int cells = 0;
    QSet<QString> grids;
    const auto check = [&](QWidget* w, const QString& how) {
        if (w->layout()) w->layout()->activate();
        QStringList found;
        for (FlexGrid* g : w->findChildren<FlexGrid*>()) {
            if (!g->isVisible() || g->Rows() <= g->FixedRows()) continue;
            grids << w->objectName() + QLatin1Char('.') + g->objectName();
            const int r = g->FixedRows();
            const bool redraw = g->Redraw();
            g->setRedraw(true);
            for (int c = g->FixedCols(); c < g->Cols(); ++c) {
                if (g->ColWidth(c) <= 15) continue;
                const QString kept = g->TextMatrix(r, c);
                for (const QString& figure : widest) {
                    g->setTextMatrix(r, c, figure);
                    const QString shown = g->shownText(r, c);
                    ++cells;
                    const bool whole = shown == figure;
                    const bool cut = shown.endsWith(QChar(0x2026)) && figure.startsWith(shown.chopped(1));
                    const bool freeText = g->ColKind(c) == FlexGrid::flexKindText;
                    const int room = Twips::toPixels(g->ColWidth(c)) - 6;
                    if (!(whole || (freeText && cut)))
                        found << QStringLiteral("%1 column %2 \"%5\" shows \"%3\" for \"%4\"")
                                     .arg(g->objectName())
                                     .arg(c)
                                     .arg(shown, figure, g->TextMatrix(0, c).trimmed());
                    else if (whole && QFontMetrics(g->font()).horizontalAdvance(figure) > room)
                        found << QStringLiteral("%1 column %2 draws \"%3\" wider than its %4 pixels")
                                     .arg(g->objectName())
                                     .arg(c)
                                     .arg(figure)
                                     .arg(room);
                }
                g->setTextMatrix(r, c, kept);
            }
            g->setRedraw(redraw);
        }
        // Lists and tables of Qt's own views cut their cells the same way,
        // keeping the start (their headings are captions, not figures).
        for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>())
            if (v->isVisible() && !qobject_cast<QHeaderView*>(v) && v->textElideMode() != Qt::ElideRight)
                found << QStringLiteral("%1 (%2) cuts its texts other than at their end")
                             .arg(v->objectName(), QLatin1String(v->metaObject()->className()));
        if (!found.isEmpty()) faults[how + QStringLiteral(": ") + w->objectName()] = found;
    };
    MainWindowSession::ModalCloser closer([&](QWidget* w) { check(w, QStringLiteral("modal")); });
    EXPECT_GE(forEachWindow(check, true), 80);
    EXPECT_GT(cells, 200) << "grids were checked";
    // The counter's bill (its expiry and unit), the sales and purchase items among them.
    for (const char* grid : {"frmCounterSales.flxProduct", "frmnewsales.flxProd", "frmNewPurchaseInvoice.flxProd"})
        EXPECT_TRUE(grids.contains(QLatin1String(grid))) << grid;
    QString report;
    for (const auto& [window, found] : faults) report += window + QStringLiteral("\n    ") + found.join(QStringLiteral("\n    ")) + '\n';
    EXPECT_TRUE(faults.empty()) << report.toStdString();
}

// A new document opens at its first column: in every window of the entry
// frame (the stock and delivery vouchers, the older sales forms, the purchase
// return), the purchase window and the sales window, each entry grid scrolled
// right and down as a long line leaves it, then Clear: every grid is back at
// its first row and first column, its current cell (where the first entry
// goes) in view.
TEST_F(WindowLayouts, ClearBringsEveryEntryGridBackToItsFirstCell) {
    std::map<QString, QStringList> faults;
    QSet<QString> windows;
    const auto check = [&](QWidget* w, const QString& how) {
        const bool entry = qobject_cast<VoucherEntryWindow*>(w) || w->objectName() == QLatin1String("frmNewPurchaseInvoice") ||
                           w->objectName() == QLatin1String("frmnewsales");
        auto* clear = w->findChild<QPushButton*>(QStringLiteral("CmdClear"));
        if (!entry || !clear || !clear->isVisible() || !clear->isEnabled()) return;
        if (w->layout()) w->layout()->activate();
        QList<QPointer<FlexGrid>> scrolled;
        for (FlexGrid* g : w->findChildren<FlexGrid*>()) {
            if (!g->isVisible() || g->Cols() <= g->FixedCols() + 1) continue;
            // Forty lines, the first with a code that widens its column past the view, scrolled as far
            // right and down as it goes.
            {
                const QSignalBlocker quiet(g);
                if (g->Rows() < g->FixedRows() + 40) g->setRows(g->FixedRows() + 40);
                g->setTextMatrix(g->FixedRows(), g->FixedCols(), QStringLiteral("8904567123450").repeated(20));
            }
            g->setLeftCol(g->Cols() - 1);
            g->setTopRow(g->Rows() - 1);
            if (g->LeftCol() > g->FixedCols() && g->TopRow() > g->FixedRows()) scrolled << g;
        }
        if (scrolled.isEmpty()) return;
        windows << w->objectName();
        answers.push_back(MsgBox::No);
        answers.push_back(MsgBox::No);
        const auto seen = messages.size();
        clear->click();
        // A window shown outside the menu may hold no Clear right: its frame's Clear then, as the button runs it.
        bool refused = false;
        for (auto i = seen; i < messages.size(); ++i) refused = refused || messages[i].text == RightsHook::kNoRightMessage;
        if (refused) {
            auto* frame = qobject_cast<VoucherEntryWindow*>(w);
            ASSERT_NE(frame, nullptr) << w->objectName().toStdString() << " refuses Clear";
            frame->Clear();
        }
        QTest::qWait(10);
        answers.clear();
        QStringList found;
        for (const QPointer<FlexGrid>& g : scrolled) {
            if (!g) continue;
            if (g->LeftCol() != g->FixedCols() || g->TopRow() != g->FixedRows())
                found << QStringLiteral("%1 stays scrolled to row %2, column %3").arg(g->objectName()).arg(g->TopRow()).arg(g->LeftCol());
            else if (!g->ColIsVisible(g->Col()) || !g->RowIsVisible(g->Row()))
                found << QStringLiteral("%1: its current cell %2,%3 is out of view").arg(g->objectName()).arg(g->Row()).arg(g->Col());
        }
        if (!found.isEmpty()) faults[how + QStringLiteral(": ") + w->objectName()] = found;
    };
    MainWindowSession::ModalCloser closer([](QWidget*) {});
    forEachWindow(check, true);
    for (const char* name : {"frmNewPurchaseInvoice", "frmnewsales", "frmSalesInvoice", "frmSalesReturn", "frmPurchaseReturn",
                             "frmStockTransfer", "frmMR", "frmDeliveryNote", "frmOS"})
        EXPECT_TRUE(windows.contains(QLatin1String(name))) << name << " was checked";
    QString report;
    for (const auto& [window, found] : faults) report += window + QStringLiteral("\n    ") + found.join(QStringLiteral("\n    ")) + '\n';
    EXPECT_TRUE(faults.empty()) << report.toStdString();
}
