#include "support/SettledWindows.h"
#include "ReportFixtures.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "core/state/ProgramState.h"
#include "reports/BookRows.h"
#include "reports/RegisterRows.h"
#include "reports/FrmReport.h"
#include "reports/FrmReportWizard.h"
#include "reports/ReportCaller.h"
#include "reports/ReportState.h"
#include "support/Restore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <utility>

namespace {

constexpr int kStock = 921;   // three columns, default settings
constexpr int kOther = 922;   // a second report with its own settings
// The wizard cases save settings: each to a report of its own, as kStock was.
constexpr int kWizardSaves = 923;
constexpr int kWizardRestores = 924;
constexpr int kWizardRefused = 925;
constexpr int kNarrow = 926;  // columns narrower than their texts, one of them hidden
// The menu the wizard cases' report windows act under.
constexpr int kReportMenu = 82;

// A report window that builds a report of n rows when asked.
class TestCaller : public QWidget, public ReportCaller {
public:
    std::function<void()> build;
    int calls = 0;
    void cmdshow_Click() override {
        ++calls;
        if (build) build();
    }
};

QPoint cellPoint(FlexGrid* g, int r, int c) {
    for (int y = 1; y < g->height(); y += 2)
        for (int x = 1; x < g->width(); x += 3)
            if (g->cellAt(QPoint(x, y)) == QPoint(c, r)) return QPoint(x + 2, y + 2);
    return QPoint(-1, -1);
}

void clickCell(FlexGrid* g, int r, int c) {
    const QPoint p = cellPoint(g, r, c);
    ASSERT_GE(p.x(), 0) << "cell " << r << "," << c << " not on screen";
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p - g->viewport()->pos());
}

QToolButton* buttonOf(FrmReport& w, int index) {
    return qobject_cast<QToolButton*>(w.findChild<QToolBar*>("Toolbar")->widgetForAction(w.toolbarButton(index)));
}

void clickToolbar(FrmReport& w, int index) {
    QToolButton* b = buttonOf(w, index);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
}

template <typename T>
T* child(FrmReport& w, const char* name) {
    T* c = w.findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

}  // namespace

class FrmReportTest : public CompanyDbTest {
public:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        putReport(conn(), kStock, {{"Code", 6, 6, 1}, {"Name", 18, 18, 2}, {"Qty", 5, 5, 3, 0, 0, "R"}});
        putReport(conn(), kOther, {{"A", 8, 8, 1}, {"B", 8, 8, 2}, {"C", 8, 8, 3}});
        putReport(conn(), kNarrow, {{"Party", 4, 4, 1}, {"Code", 0, 0, 2}, {"Bounced Date", 4, 4, 3}});
        conn().execute("update rptmaster set Rpt_Caption = 'Other Title', rpt_PrintMode = '1' where rpt_id = ?",
                       {kOther});
    }

protected:
    void SetUp() override {
        boxes.clear();
        answer = MsgBox::Yes;
        previous = MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes.append(r);
            return r.buttons == MsgBox::YesNo ? answer : int(MsgBox::Ok);
        });
        gDrillDownActive = false;
        RightsHook::actUnder(&reportMenu, kReportMenu);
        RightsHook::buttonRight = [this](int id, QChar letter) { return id == kReportMenu && held.contains(letter); };
    }
    void TearDown() override {
        deleteTopLevels([](QWidget* w) { return qobject_cast<FrmReport*>(w) != nullptr; });
        MsgBox::setHandler(previous);
        FrmReport::setOutputHandler({});
    }

    // Builds a report of `rows` rows through the protocol: two report headers, a
    // page header and three columns (24 rows a page).
    static FrmReport& build(int rows, int id = kStock, QWidget* caller = nullptr) {
        EXPECT_EQ(FrmReport::CreateReport(caller, 0), 0);
        FrmReport& r = FrmReport::current();
        r.SetReportID(conn(), qint16(id), 80, QString());
        r.SetPaperSize(12000, 9000);
        r.SetReportHeader("Acme Pharmacy", 4, 16777215, 12582912, true, 14);
        r.SetReportHeader("12 Main Road, a long address line that a narrow cell cuts off", 4, 0, 14737632, true, 10);
        r.SetPageHeader("Stock Report", 1, 0, 0, true, 10);
        r.SetGroupHeader("Code|Name|Qty", "1000|3000|800", "1|1|7", 0, 16246478, true, 0);
        for (int i = 1; i <= rows; ++i)
            r.SetReportDetail(QString("C%1|Item %1|%2").arg(i).arg(i * 3), false, 0, 0, false, 0, "");
        r.ShowReportDetail();
        return r;
    }

    // A row of each settings table of the report, every column, as text.
    static QStringList settingsRows(int id) {
        QStringList rows;
        for (const char* sql : {"select * from rptmaster where rpt_id = ?",
                                "select * from rptdetails where rpt_id = ? order by fld_Posi"})
            for (Recordset rs = conn().openRecordset(QString::fromLatin1(sql), {id}); !rs.eof(); rs.moveNext()) {
                QStringList cells;
                for (int c = 0; c < rs.fieldCount(); ++c) cells << rs.value(c).toString();
                rows << cells.join(QLatin1Char('|'));
            }
        return rows;
    }

    Restore<bool, qint16> keep{gDrillDownActive, gReportId};
    Restore<std::function<bool(int, QChar)>> keepRights{RightsHook::buttonRight};
    // A window of the report menu that builds the reports; the letters the user holds there.
    QWidget reportMenu;
    QString held = QStringLiteral("SP");
    QList<MsgBox::Request> boxes;
    int answer = MsgBox::Yes;
    MsgBox::Handler previous;
};

// Showing the built report leaves the arrow pointer, whatever the building set.
TEST_F(FrmReportTest, ShowingTheReportSetsTheArrowPointer) {
    Screen::setMousePointer(Screen::vbHourglass);
    build(3);
    EXPECT_EQ(Screen::mousePointer(), Screen::vbArrow);
    Screen::setMousePointer(Screen::vbDefault);
}

TEST_F(FrmReportTest, ABuiltReportShowsPagesByToolbarKeysAndPageNumber) {
    FrmReport& w = build(60);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* grid = child<FlexGrid>(w, "Grid");
    auto* label = child<QLabel>(w, "lblPageno");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Report");
    EXPECT_EQ(label->text(), "Page 1 of 3");
    EXPECT_EQ(grid->TextMatrix(4, 1), "Item 1");
    EXPECT_EQ(grid->Rows(), 28);
    EXPECT_EQ(grid->ColWidth(1), 18 * 165);  // the stored width

    clickToolbar(w, 4);  // Next Page
    EXPECT_EQ(label->text(), "Page 2 of 3");
    EXPECT_EQ(grid->TextMatrix(4, 0), "C25");

    // Alt keys work wherever the focus is.
    auto* find = child<QComboBox>(w, "TxtFind");
    QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_End, Qt::AltModifier);
    EXPECT_EQ(label->text(), "Page 3 of 3");
    EXPECT_EQ(grid->TextMatrix(4, 0), "C49");
    EXPECT_EQ(grid->TextMatrix(15, 0), "C60");
    EXPECT_EQ(grid->TextMatrix(16, 0), "");
    QTest::keyClick(&w, Qt::Key_Right, Qt::AltModifier);  // beyond the last page: nothing changes
    EXPECT_EQ(label->text(), "Page 3 of 3");
    QTest::keyClick(&w, Qt::Key_Home, Qt::AltModifier);
    EXPECT_EQ(label->text(), "Page 1 of 3");
    QTest::keyClick(&w, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(grid->TextMatrix(4, 0), "C1");
    clickToolbar(w, 5);
    EXPECT_EQ(label->text(), "Page 3 of 3");
    clickToolbar(w, 3);
    EXPECT_EQ(label->text(), "Page 2 of 3");
    clickToolbar(w, 2);
    EXPECT_EQ(label->text(), "Page 1 of 3");

    // Ctrl+G goes to the page box; only digits and Enter count there.
    find->setFocus();
    QTest::keyClick(find, Qt::Key_G, Qt::ControlModifier);
    auto* pageTo = child<QLineEdit>(w, "txtPageTO");
    ASSERT_TRUE(pageTo->hasFocus());
    QTest::keyClicks(pageTo, "x3");
    QTest::keyClick(pageTo, Qt::Key_Backspace);
    EXPECT_EQ(pageTo->text(), "3");
    QTest::keyClick(pageTo, Qt::Key_Return);
    EXPECT_EQ(label->text(), "Page 3 of 3");
    EXPECT_EQ(w.model().StartRow, 49);
    // The new page takes the arrow keys at once: the focus is on a scroll bar.
    EXPECT_TRUE(child<QScrollBar>(w, "VScrollBar")->hasFocus() || child<QScrollBar>(w, "HScrollBar")->hasFocus());
    pageTo->setFocus();
    QTest::keyClick(pageTo, Qt::Key_9);
    EXPECT_EQ(pageTo->text(), "39");
    QTest::keyClick(pageTo, Qt::Key_Return);
    EXPECT_EQ(label->text(), "Page 3 of 3");
    EXPECT_EQ(pageTo->selectedText(), "39");
}

TEST_F(FrmReportTest, EscClosesAndDeletesTheDetailFile) {
    FrmReport& w = build(5);
    QPointer<FrmReport> guard(&w);
    const QString file = w.p_fileName();
    ASSERT_TRUE(QFile::exists(file));
    auto* find = child<QComboBox>(w, "TxtFind");
    find->lineEdit()->setFocus();
    QTest::keyClick(find->lineEdit(), Qt::Key_Escape);
    QTRY_VERIFY(guard.isNull());
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(FrmReportTest, ThePageShowsOnlyBesideTheScrollBarsAndEscapeInAMenuClosesTheMenuAlone) {
    FrmReport& w = build(60);
    QPointer<FrmReport> guard(&w);
    w.resize(480, 320);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* v = child<QScrollBar>(w, "VScrollBar");
    auto* h = child<QScrollBar>(w, "HScrollBar");
    auto* page = child<QFrame>(w, "FrPage");
    ASSERT_TRUE(v->isVisible());
    ASSERT_TRUE(h->isVisible());
    const QRect seen = page->visibleRegion().boundingRect().translated(page->mapTo(&w, QPoint(0, 0)));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_LE(seen.right(), v->geometry().left()) << "page seen right of the vertical scroll bar";
    EXPECT_LE(seen.bottom(), h->geometry().top()) << "page seen below the horizontal scroll bar";
    // Scrolled to the end, the last rows stay above the bar.
    v->setValue(v->maximum());
    const QRect scrolled = page->visibleRegion().boundingRect().translated(page->mapTo(&w, QPoint(0, 0)));
    EXPECT_LE(scrolled.bottom(), h->geometry().top());

    // Escape in the export list closes the list; the report stays.
    QMenu* exports = w.toolbarMenu(10);
    exports->popup(w.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(exports->isVisible());
    QTest::keyClick(exports, Qt::Key_Escape);
    QTRY_VERIFY(!exports->isVisible());
    QTest::qWait(50);
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(FrmReportTest, RefreshAsksTheBuildingWindowAndCloses) {
    TestCaller caller;
    caller.build = [&caller] { build(3, kStock, &caller); };
    FrmReport& first = build(3, kStock, &caller);
    QPointer<FrmReport> old(&first);
    QTest::keyClick(&first, Qt::Key_F5);
    EXPECT_EQ(caller.calls, 1);
    QTRY_VERIFY(old.isNull());
    FrmReport& second = FrmReport::current();
    EXPECT_EQ(second.model().StoredRows, 3);
    EXPECT_EQ(second.RepFrm, &caller);

    // Built by a drill-down: Refresh is disabled and F5 does nothing.
    gDrillDownActive = true;
    FrmReport& drilled = build(2, kStock, &caller);
    gDrillDownActive = false;
    EXPECT_FALSE(child<QPushButton>(drilled, "cmdrefresh")->isEnabled());
    QTest::keyClick(&drilled, Qt::Key_F5);
    EXPECT_EQ(caller.calls, 1);

    // A window that cannot build again leaves the report open.
    QWidget plain;
    FrmReport& orphan = build(2, kStock, &plain);
    QPointer<FrmReport> stays(&orphan);
    QTest::keyClick(&orphan, Qt::Key_F5);
    QTest::qWait(20);
    EXPECT_FALSE(stays.isNull());
}

TEST_F(FrmReportTest, AReportWithoutRowsSaysSoAndCloses) {
    FrmReport& w = build(0);
    QPointer<FrmReport> guard(&w);
    // (The label is watched through a pointer: a stalled machine may run both
    // of the window's timers in one go, and then the window is gone.)
    QPointer<QLabel> loading = child<QLabel>(w, "lblLoading");
    QTRY_VERIFY_WITH_TIMEOUT(!loading || loading->text() == QStringLiteral("No Records Found!"), 10'000);
    ASSERT_TRUE(loading) << "closed before it said there were no rows";
    EXPECT_TRUE(loading->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 10'000);
}

TEST_F(FrmReportTest, GridSelectsMergedLinesAndShowsCutOffText) {
    FrmReport& w = build(5);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* grid = child<FlexGrid>(w, "Grid");
    clickCell(grid, 4, 1);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->ColSel(), 1);

    // Clicking a merged header line selects the whole line.
    clickCell(grid, 2, 1);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(grid->ColSel(), 2);

    // Pointing at a cell shows its whole text as the tooltip.
    const QPoint p = cellPoint(grid, 1, 0);
    QTest::mouseMove(grid->viewport(), p - grid->viewport()->pos());
    QMouseEvent move(QEvent::MouseMove, QPointF(p - grid->viewport()->pos()),
                     grid->viewport()->mapToGlobal(QPointF(p - grid->viewport()->pos())), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    EXPECT_EQ(grid->MouseRow(), 1) << p.x() << "," << p.y();
    EXPECT_EQ(grid->toolTip(), "12 Main Road, a long address line that a narrow cell cuts off");

    // Grid lines switch off and on.
    clickToolbar(w, 12);
    EXPECT_FALSE(grid->GridLines());
    clickToolbar(w, 12);
    EXPECT_TRUE(grid->GridLines());
}

// No heading or cell is cut on the page: a column narrower than a text of its
// own grows to it (headings, cells, bold and large rows in their own font), a
// title longer than the page widens the page, a hidden column stays hidden, and
// the page shows every column whole.
TEST_F(FrmReportTest, NoHeadingOrCellIsCut) {
    ASSERT_EQ(FrmReport::CreateReport(nullptr, 0), 0);
    FrmReport& w = FrmReport::current();
    w.SetReportID(conn(), qint16(kNarrow), 80, QString());
    w.SetPaperSize(12000, 9000);
    w.SetReportHeader("Acme Pharmacy", 4, 16777215, 12582912, true, 14);
    w.SetPageHeader("Bounced Cheque Details of all Parties between 01/Apr/2026 - 18/Dec/2026 (Received)", 1, 0, 0,
                    true, 10);
    w.SetGroupHeader("Party|Code|Bounced Date", "600|600|600", "1|1|1", 0, 16246478, true, 0);
    w.SetReportDetail("Zeta Medical Stores|Z1|18/Dec/2026", false, 0, 0, false, 0, "");
    w.SetReportDetail("||Total 1,250,000.00", false, 0, 0, true, 0, "");
    w.ShowReportDetail();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* grid = child<FlexGrid>(w, "Grid");
    EXPECT_EQ(grid->ColWidth(1), 0) << "the hidden column";
    const auto pixels = [grid](int c) { return Twips::toPixels(grid->ColWidth(c)); };
    const auto textWidth = [grid](int r, int c) {
        QFont f = grid->font();
        f.setBold(grid->cellFontBoldAt(r, c));
        f.setPointSizeF(grid->cellFontSizeAt(r, c));
        return QFontMetrics(f).horizontalAdvance(grid->TextMatrix(r, c));
    };
    int page = 0;
    for (int c = 0; c < grid->Cols(); ++c) page += pixels(c);
    for (int r = 0; r < grid->Rows(); ++r) {
        for (const int c : {0, 2}) {
            const QString text = grid->TextMatrix(r, c);
            if (text.isEmpty() || text == "Z1") continue;
            SCOPED_TRACE(text.toStdString());
            const bool line = grid->MergeRow(r) && grid->TextMatrix(r, 0) == grid->TextMatrix(r, 2);
            EXPECT_GT(line ? page : pixels(c), textWidth(r, c));
        }
    }
    EXPECT_GE(grid->width(), page) << "the page shows every column";
}

TEST_F(FrmReportTest, FindHighlightsMatchesAndTellsWhenNothingMatches) {
    FrmReport& w = build(30);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* grid = child<FlexGrid>(w, "Grid");
    auto* panel = child<QFrame>(w, "FrFind");
    EXPECT_FALSE(panel->isVisible());
    clickToolbar(w, 11);
    QTRY_VERIFY(!w.slider().running());
    EXPECT_TRUE(w.slider().shown(PanelSlider::Find));
    // It stops at the first step below the window's own Left + 5500.
    int stop = 12000;
    while (stop >= Twips::Left(&w) + 5500) stop -= 1000;
    EXPECT_EQ(Twips::Left(panel), stop);
    EXPECT_TRUE(panel->isVisible());

    auto* find = child<QComboBox>(w, "TxtFind");
    QTest::keyClicks(find->lineEdit(), "  item 2 ");
    QTest::keyClick(find->lineEdit(), Qt::Key_Return);
    const QColor yellow(255, 255, 0);
    EXPECT_EQ(grid->cellBackColorAt(5, 1), yellow);   // Item 2
    EXPECT_EQ(grid->cellBackColorAt(23, 1), yellow);  // Item 20
    EXPECT_NE(grid->cellBackColorAt(4, 1), yellow);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(find->count(), 1);

    // Whole word and match case through their boxes.
    child<QCheckBox>(w, "chkWhole")->setChecked(true);
    find->setEditText("  ITEM 2 ");
    QTest::mouseClick(child<QToolButton>(w, "CmdFind"), Qt::LeftButton);
    EXPECT_EQ(grid->cellBackColorAt(5, 1), yellow);
    EXPECT_NE(grid->cellBackColorAt(23, 1), yellow);
    EXPECT_EQ(find->count(), 1);  // the same text in another case is no new history entry

    find->setEditText("xyz");
    QTest::keyClick(find->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "No Matching For'xyz'");
    EXPECT_EQ(boxes[0].title, "Report");
    EXPECT_EQ(boxes[0].icon, MsgBox::Information);
    EXPECT_NE(grid->cellBackColorAt(5, 1), yellow);

    // The close button slides the panel out again.
    find->setEditText("C3");
    QTest::mouseClick(child<QToolButton>(w, "CmdFind"), Qt::LeftButton);
    EXPECT_EQ(grid->cellBackColorAt(6, 0), yellow);
    QTest::mouseClick(child<QToolButton>(w, "cmdFCancel"), Qt::LeftButton);
    EXPECT_NE(grid->cellBackColorAt(6, 0), yellow);
    QTRY_VERIFY(!w.slider().running());
    EXPECT_EQ(Twips::Left(panel), 12000);
    EXPECT_FALSE(panel->isVisible());

    // Slid in, an activation parks the panel out of sight and it still counts
    // as shown: the next Find takes it one step further out, the one after
    // slides it in again.
    clickToolbar(w, 11);
    QTRY_VERIFY(!w.slider().running());
    ASSERT_EQ(Twips::Left(panel), stop);
    w.Activate();
    EXPECT_EQ(Twips::Left(panel), 12000);
    EXPECT_TRUE(w.slider().shown(PanelSlider::Find));
    clickToolbar(w, 11);
    QTRY_VERIFY(!w.slider().running());
    EXPECT_NEAR(Twips::Left(panel), 13000, Twips::kPerPixel);  // one step, to the nearest pixel
    EXPECT_FALSE(w.slider().shown(PanelSlider::Find));
    clickToolbar(w, 11);
    QTRY_VERIFY(!w.slider().running());
    EXPECT_EQ(Twips::Left(panel), stop);
    EXPECT_TRUE(w.slider().shown(PanelSlider::Find));
}

TEST_F(FrmReportTest, PreviewZoomsAndCloses) {
    FrmReport& w = build(10);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    clickToolbar(w, 7);
    EXPECT_TRUE(w.previewMode());
    EXPECT_EQ(w.zoomPercent(), 70);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(w.toolbarButton(i)->isVisible(), i == 8 || i == 9) << i;
    EXPECT_TRUE(w.toolbarButton(13)->isVisible());
    EXPECT_FALSE(child<QLineEdit>(w, "txtPageTO")->isEnabled());
    EXPECT_FALSE(child<QFrame>(w, "FrPage")->isVisible());
    EXPECT_FALSE(w.capturedPage().isNull());
    const QRect at70 = w.previewTarget();
    EXPECT_GT(at70.x(), 0);  // centred

    // Zoom menu: 150% draws the image larger, from the top left, shifted by
    // the horizontal bar that stands at its middle.
    QMenu* zoom = w.toolbarMenu(8);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->actions()[4]->text(), "150%");
    EXPECT_EQ(zoom->actions()[4]->data().toString(), "8");
    zoom->actions()[4]->trigger();
    EXPECT_EQ(w.zoomPercent(), 150);
    auto* across = child<QScrollBar>(w, "HScrollBar");
    EXPECT_GT(across->value(), 0);
    EXPECT_NEAR(across->value(), across->maximum() / 2.0, 0.5);
    EXPECT_EQ(w.previewTarget().topLeft(), QPoint(-across->value(), 0));
    EXPECT_GT(w.previewTarget().width(), at70.width() * 2);

    clickToolbar(w, 9);
    EXPECT_FALSE(w.previewMode());
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(w.toolbarButton(i)->isVisible(), i != 8 && i != 9) << i;
    EXPECT_TRUE(child<QFrame>(w, "FrPage")->isVisible());
    EXPECT_TRUE(child<QLineEdit>(w, "txtPageTO")->isEnabled());
}

// The scroll bars of the preview after each Zoom item, from the preview's own
// 70% and from 25%: from 100% up they reach the whole zoomed page (its size in
// pixels less the window's, the vertical bar from -450); below 100% the page
// fits and they keep the ranges they had.
TEST_F(FrmReportTest, ZoomItemsFromOneHundredPercentUpSetTheScrollBarsOfTheZoomedPage) {
    FrmReport& w = build(10);
    w.resize(900, 650);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(w.size(), QSize(900, 650));
    auto* across = child<QScrollBar>(w, "HScrollBar");
    auto* down = child<QScrollBar>(w, "VScrollBar");
    using Ranges = std::pair<std::pair<int, int>, std::pair<int, int>>;
    const auto ranges = [&] {
        return Ranges{{across->minimum(), across->maximum()}, {down->minimum(), down->maximum()}};
    };
    static const int percents[7] = {25, 50, 75, 100, 150, 200, 300};
    // 200% of a 900 x 650 page: 900 and 200; 300%: 1800 and 850.
    const auto zoomed = [](int p) {
        const int wide = 900 * p / 100, high = 650 * p / 100;
        return Ranges{{0, wide > 900 ? wide - 900 : 0}, {-450, high > 650 ? high - 650 - 450 : -450}};
    };
    for (const int start : {0, 1}) {
        for (int item = 1; item <= 7; ++item) {
            SCOPED_TRACE(testing::Message() << "from " << (start ? 25 : 70) << "% to " << percents[item - 1] << "%");
            clickToolbar(w, 7);
            ASSERT_TRUE(w.previewMode());
            QMenu* zoom = w.toolbarMenu(8);
            ASSERT_NE(zoom, nullptr);
            if (start) zoom->actions()[start - 1]->trigger();
            EXPECT_EQ(w.zoomPercent(), start ? 25 : 70);
            const Ranges before = ranges();
            EXPECT_EQ(before, zoomed(25)) << "the page at 70% or 25% fits";
            zoom->actions()[item - 1]->trigger();
            EXPECT_EQ(w.zoomPercent(), percents[item - 1]);
            EXPECT_EQ(ranges(), item <= 3 ? before : zoomed(percents[item - 1]));
            EXPECT_TRUE(across->isVisible() && down->isVisible());
            if (item > 4) {
                // The image follows the bars: the horizontal one at its middle, the vertical at its top.
                EXPECT_EQ(across->value(), across->maximum() / 2);
                EXPECT_EQ(down->value(), -450);
                EXPECT_EQ(w.previewTarget().topLeft(), QPoint(-across->value(), 0));
            }
            // Back to a page that fits before the preview closes.
            zoom->actions()[0]->trigger();
            clickToolbar(w, 9);
            ASSERT_FALSE(w.previewMode());
        }
    }
}

// Down from 300% by a Zoom item below 100%, or through Close Preview and
// Preview again: the page fits, so the bars have nothing to scroll and the
// image stands centred, whatever the zoom shown before.
TEST_F(FrmReportTest, ZoomingOutLeavesNoScrollRangeOfTheLargerZoom) {
    FrmReport& w = build(10);
    w.resize(900, 650);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(w.size(), QSize(900, 650));
    auto* across = child<QScrollBar>(w, "HScrollBar");
    auto* down = child<QScrollBar>(w, "VScrollBar");
    const auto fits = [&] {
        EXPECT_EQ(std::make_pair(across->minimum(), across->maximum()), std::make_pair(0, 0));
        EXPECT_EQ(std::make_pair(down->minimum(), down->maximum()), std::make_pair(-450, -450));
        EXPECT_GT(w.previewTarget().x(), 0) << "centred";
    };
    struct Case {
        int item;  // 0: Close Preview, then Preview
        int percent;
    };
    for (const Case c : {Case{1, 25}, Case{2, 50}, Case{3, 75}, Case{0, 70}}) {
        SCOPED_TRACE(c.percent);
        clickToolbar(w, 7);
        ASSERT_TRUE(w.previewMode());
        w.toolbarMenu(8)->actions()[6]->trigger();
        ASSERT_EQ(w.zoomPercent(), 300);
        ASSERT_GT(across->maximum(), 0);
        if (c.item) {
            w.toolbarMenu(8)->actions()[c.item - 1]->trigger();
        } else {
            clickToolbar(w, 9);
            clickToolbar(w, 7);
        }
        EXPECT_EQ(w.zoomPercent(), c.percent);
        fits();
        clickToolbar(w, 9);
    }
}

TEST_F(FrmReportTest, WizardColumnSettingsComeBackTheNextTime) {
    putReport(conn(), kWizardSaves, {{"Code", 6, 6, 1}, {"Name", 18, 18, 2}, {"Qty", 5, 5, 3, 0, 0, "R"}});
    FrmReport& w = build(10, kWizardSaves, &reportMenu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* panel = child<QFrame>(w, "FrSettings");
    clickToolbar(w, 1);
    ASSERT_TRUE(panel->isVisible());
    auto* reports = child<QComboBox>(w, "CmbReports");
    ASSERT_EQ(reports->count(), 1);
    EXPECT_EQ(reports->currentData().toInt(), kWizardSaves);
    auto* next = child<QPushButton>(w, "cmdNext");
    QTest::mouseClick(next, Qt::LeftButton);

    auto* fields = child<FlexGrid>(w, "GridFields");
    ASSERT_TRUE(fields->isVisible());
    ASSERT_EQ(fields->Rows(), 4);
    EXPECT_EQ(fields->TextMatrix(0, 1), "Field  / Column  ");
    EXPECT_EQ(fields->TextMatrix(2, 1), "Name");
    EXPECT_EQ(fields->ColWidth(3), 0);

    // Widths: click the name of a row, the editor floats over its width; digits only, two at most.
    clickCell(fields, 2, 1);
    auto* editor = child<QLineEdit>(w, "TxtFields");
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(fields->Col(), 2);
    EXPECT_EQ(editor->text(), "18");
    QTest::keyClicks(editor, "2a57");
    EXPECT_EQ(editor->text(), "25");
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->text(), "25");
    QTest::keyClick(editor, Qt::Key_Down);  // leaves the cell: the width is written
    EXPECT_EQ(fields->TextMatrix(2, 2), "25");
    EXPECT_EQ(fields->Row(), 3);
    EXPECT_EQ(editor->text(), "5");

    // Move Qty to the top.
    QList<QToolButton*> moves = panel->findChildren<QToolButton*>("cmdMove");
    QToolButton* toTop = nullptr;
    for (QToolButton* b : moves)
        if (b->property("Index").toInt() == 0) toTop = b;
    ASSERT_NE(toTop, nullptr);
    QTest::mouseClick(toTop, Qt::LeftButton);
    EXPECT_EQ(fields->TextMatrix(1, 1), "Qty");
    EXPECT_EQ(fields->TextMatrix(3, 1), "Code");
    EXPECT_EQ(fields->Row(), 1);

    // Step 3: print options.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(next->text(), "&Finish");
    auto* title = child<QLineEdit>(w, "TxtReportTitle");
    ASSERT_TRUE(title->hasFocus());
    QTest::keyClicks(title, "Stock's List");
    EXPECT_EQ(title->text(), "Stocks List");
    // Enter in the printer list moves the focus on, as Tab does.
    auto* printers = child<BCombo>(w, "bcPrinter");
    ASSERT_TRUE(printers->isVisible());
    printers->lineEdit()->setFocus();
    ASSERT_TRUE(printers->lineEdit()->hasFocus());
    QTest::keyClick(printers->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!printers->lineEdit()->hasFocus(), 2000);
    EXPECT_TRUE(panel->isVisible()) << "Enter neither finishes nor closes the wizard";
    child<QCheckBox>(w, "chkPrintMode")->setChecked(true);
    auto* grid = child<FlexGrid>(w, "Grid");
    const int gridWidth = Twips::Width(grid);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(next->text(), "&Next");
    // The page is laid out for the new widths a second later.
    EXPECT_EQ(Twips::Width(grid), gridWidth);
    QTRY_VERIFY_WITH_TIMEOUT(Twips::Width(grid) > gridWidth, 3000);

    // Saved, and the new widths are on screen at once.
    EXPECT_EQ(conn().scalar("select Rpt_Caption from rptmaster where rpt_id = ?", {kWizardSaves}).toString(), "Stocks List");
    EXPECT_EQ(conn().scalar("select rpt_PrintMode from rptmaster where rpt_id = ?", {kWizardSaves}).toString(), "1");
    EXPECT_EQ(conn().scalar("select DispPos from rptdetails where rpt_id = ? and fld_name = 'Qty'", {kWizardSaves}).toInt(), 1);
    EXPECT_EQ(grid->ColWidth(1), 25 * 165);
    EXPECT_EQ(w.model().prt.PrtTitle, "Stocks List");

    // The next time the report is built the columns stand in their new places.
    FrmReport& again = build(10, kWizardSaves, &reportMenu);
    auto* grid2 = child<FlexGrid>(again, "Grid");
    EXPECT_EQ(grid2->TextMatrix(3, 0), "Qty");
    EXPECT_EQ(grid2->TextMatrix(3, 2), "Code");
    EXPECT_EQ(grid2->TextMatrix(4, 0), "3");
    EXPECT_EQ(grid2->ColWidth(1), 25 * 165);
}

TEST_F(FrmReportTest, WizardBackCancelAndRestoreDefaults) {
    putReport(conn(), kWizardRestores, {{"Code", 6, 6, 1}, {"Name", 18, 18, 2}, {"Qty", 5, 5, 3}});
    conn().execute("update rptdetails set fld_width = 9, DispPos = 4 - fld_Posi where rpt_id = ?", {kWizardRestores});
    FrmReport& w = build(3, kWizardRestores, &reportMenu);
    clickToolbar(w, 1);
    auto* next = child<QPushButton>(w, "cmdNext");
    auto* back = child<QPushButton>(w, "cmdBack");
    EXPECT_FALSE(back->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    auto* fields = child<FlexGrid>(w, "GridFields");
    EXPECT_EQ(fields->TextMatrix(1, 1), "Qty");

    // Restore "Both": asks first, under the main window's caption, then reloads
    // the grid in its default order and widths.
    QWidget main;
    main.setWindowTitle(QStringLiteral("Corvena 2.3 - Acme Pharmacy [clerk]"));
    const OnExit mainBack{[before = WindowRegistry::mainWindow()] { WindowRegistry::setMainWindow(before); }};
    WindowRegistry::setMainWindow(&main);
    answer = MsgBox::No;
    w.wizard().RestoreDefaults(2);
    EXPECT_EQ(fields->TextMatrix(1, 1), "Qty");
    answer = MsgBox::Yes;
    w.wizard().RestoreDefaults(2);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].text, "Are you sure you want to restore the default values for the print format?");
    EXPECT_EQ(boxes[1].title, main.windowTitle());
    EXPECT_EQ(fields->TextMatrix(1, 1), "Code");
    EXPECT_EQ(fields->TextMatrix(1, 2), "6");

    // Back to step 1, Cancel: nothing saved, the panel closes.
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(child<QComboBox>(w, "CmbReports")->isVisible());
    EXPECT_FALSE(fields->isVisible());
    QTest::mouseClick(child<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(child<QFrame>(w, "FrSettings")->isVisible());

    // The panel is dragged by its title strip, within its limits.
    clickToolbar(w, 1);
    auto* panel = child<QFrame>(w, "FrSettings");
    auto* strip = child<QLabel>(w, "lblBorder");
    const int left0 = Twips::Left(panel), top0 = Twips::Top(panel);
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(40, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(60, -200), strip->mapToGlobal(QPointF(60, -200)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    EXPECT_EQ(Twips::Left(panel), left0 + 20 * 15);
    EXPECT_EQ(Twips::Top(panel), top0);  // above the top edge: the top stays
}

// Next from the columns, Finish and Restore Defaults write the report's settings:
// each needs the Save right of the menu the report window acts under, looked at
// when pressed. Refused, nothing is asked or stored and the wizard stays where it was.
TEST_F(FrmReportTest, WizardSavesNeedTheSaveRightOfTheReportsMenu) {
    enum Step { Columns = 2, PrintOptions = 3 };
    const struct {
        const char* what;
        Step step;
        std::function<void(FrmReport&)> press;
    } presses[] = {
        {"Next from the columns", Columns,
         [](FrmReport& w) {
             FlexGrid* fields = child<FlexGrid>(w, "GridFields");
             clickCell(fields, 2, 1);
             QTest::keyClicks(child<QLineEdit>(w, "TxtFields"), "30");
             QTest::mouseClick(child<QPushButton>(w, "cmdNext"), Qt::LeftButton);
         }},
        {"Finish", PrintOptions,
         [](FrmReport& w) {
             QTest::keyClicks(child<QLineEdit>(w, "TxtReportTitle"), "Changed");
             QTest::mouseClick(child<QPushButton>(w, "cmdNext"), Qt::LeftButton);
         }},
        {"Restore Defaults", Columns,
         [](FrmReport& w) {
             QTest::mouseClick(child<QPushButton>(w, "cmdRestore"), Qt::LeftButton);
             auto* menu = child<QMenu>(w, "popReport");
             ASSERT_TRUE(menu->isVisible());
             menu->actions()[2]->trigger();  // Both
             menu->close();
         }},
    };
    const struct {
        const char* who;
        const char* letters;
        bool underMenu;
    } users[] = {
        {"show-only rights", "XH", true},
        {"every right, a report under no menu", "SEDCHPX", false},
    };
    for (const auto& u : users)
        for (const auto& p : presses) {
            const std::string label = std::string(p.what) + ", " + u.who;
            putReport(conn(), kWizardRefused, {{"Code", 9, 6, 3}, {"Name", 9, 18, 2}, {"Qty", 9, 5, 1}});
            held = QStringLiteral("SP");  // on the way to the step, the columns are saved
            FrmReport& w = build(3, kWizardRefused, u.underMenu ? &reportMenu : nullptr);
            if (!u.underMenu) RightsHook::actUnder(&w, kReportMenu);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)) << label;
            clickToolbar(w, 1);
            auto* next = child<QPushButton>(w, "cmdNext");
            QTest::mouseClick(next, Qt::LeftButton);
            if (p.step == PrintOptions) QTest::mouseClick(next, Qt::LeftButton);
            const QString stepButton = p.step == PrintOptions ? "&Finish" : "&Next";
            ASSERT_EQ(next->text(), stepButton) << label;
            if (!u.underMenu) RightsHook::actUnder(&w, -1);
            held = QString::fromLatin1(u.letters);
            const QStringList before = settingsRows(kWizardRefused);
            boxes.clear();

            p.press(w);
            QStringList texts;
            for (const MsgBox::Request& r : boxes) texts << r.text;
            EXPECT_EQ(texts, QStringList{RightsHook::kNoRightMessage}) << label;
            EXPECT_EQ(settingsRows(kWizardRefused), before) << label;
            EXPECT_TRUE(child<QFrame>(w, "FrSettings")->isVisible()) << label;
            EXPECT_EQ(next->text(), stepButton) << label;
            EXPECT_EQ(child<QFrame>(w, "FrSet")->isVisible(), p.step == PrintOptions) << label;
            delete &w;
        }
}

TEST_F(FrmReportTest, TwoWindowsKeepTheirOwnReportSettings) {
    // Both reports are built by a window of a menu whose Print right the user holds.
    QWidget caller;
    RightsHook::actUnder(&caller, 82);
    const auto held = std::exchange(RightsHook::buttonRight, [](int id, QChar letter) { return id == 82 && letter == 'P'; });
    FrmReport& a = build(3, kStock, &caller);
    FrmReport& b = build(3, kOther, &caller);
    EXPECT_EQ(gReportId, kOther);
    QStringList requests;
    FrmReport::setOutputHandler([&](FrmReport& w, FrmReport::OutputRequest r) {
        if (r == FrmReport::OutputRequest::PrintPage)
            requests << QString("%1:%2").arg(w.model().WindowReportId).arg(w.model().prt.PrtTitle);
    });
    clickToolbar(a, 6);
    clickToolbar(b, 6);
    EXPECT_EQ(requests, QStringList({QString("%1:").arg(kStock), QString("%1:Other Title").arg(kOther)}));
    // A report that acts under no menu prints nothing.
    FrmReport& stray = build(3, kStock);
    clickToolbar(stray, 6);
    EXPECT_EQ(requests.size(), 2);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().text, RightsHook::kNoRightMessage);
    FrmReport::setOutputHandler({});
    RightsHook::buttonRight = held;

    // The first window's wizard lists and saves its own report.
    clickToolbar(a, 1);
    auto* reports = child<QComboBox>(a, "CmbReports");
    ASSERT_EQ(reports->count(), 1);
    EXPECT_EQ(reports->currentData().toInt(), kStock);
}

TEST_F(FrmReportTest, CaptionsAndPanelsAfterLoading) {
    FrmReport& w = build(3);
    EXPECT_EQ(child<QLabel>(w, "lblgotopage")->text(), "Go to Page:");
    // The print panel's printer list is captioned without a colon, as the window paints it at loading.
    EXPECT_EQ(child<QLabel>(w, "Label5")->text(), "Name");
    // The captions the wizard's buttons and boxes show: "&&" is one ampersand,
    // a single "&" marks the underlined key and is not shown.
    const auto shown = [](QString t) {
        t.replace(QLatin1String("&&"), QString(QChar(1)));
        t.remove(QLatin1Char('&'));
        return t.replace(QChar(1), QLatin1Char('&'));
    };
    const std::pair<const char*, const char*> captions[] = {
        {"ChkHeader", "Header"},      {"ChkFooter", "Footer"},         {"ChkPageNo", "Page No"},
        {"chkPrintMode", "Windows Mode"}, {"chkGraphics", "Graphics"}, {"chkPrintGrid", "Grid Lines"},
        {"chkdate", "Date & Time"},   {"Chkuser", "User Name"},        {"cmdRestore", "Restore Default"},
        {"cmdBack", "Back"},          {"cmdNext", "Next"},             {"cmdCancel", "Cancel"},
    };
    for (const auto& [name, caption] : captions) {
        auto* button = child<QAbstractButton>(w, name);
        EXPECT_EQ(shown(button->text()), caption) << name;
    }
    EXPECT_EQ(child<QPushButton>(w, "cmdCancel")->toolTip(), "Close Print Window");
    EXPECT_EQ(w.toolbarButton(6)->toolTip(), "Print & Print Settings");
    EXPECT_EQ(w.toolbarButton(14)->text(), "Send SMS");
    EXPECT_EQ(w.toolbarMenu(6)->actions()[2]->text(), "Selection");
    EXPECT_EQ(w.toolbarMenu(10)->actions()[1]->text(), "Export Current Page");

    // "Selection" slides the range panel in with the whole report as its range.
    w.toolbarMenu(6)->actions()[2]->trigger();
    QTRY_VERIFY(!w.slider().running());
    EXPECT_EQ(Twips::Left(child<QFrame>(w, "FrRange")), 5100);
    EXPECT_EQ(child<QLineEdit>(w, "TxtTo")->text(), "1");
    QTest::mouseClick(child<QToolButton>(w, "cmdRange"), Qt::LeftButton);
    QTRY_VERIFY(!w.slider().running());
    EXPECT_FALSE(w.slider().shown(PanelSlider::Range));
}

// In the main window a viewer opens over the whole work area, or at the size
// the last viewer was left at (a maximised one: the work area again).
TEST_F(FrmReportTest, AViewerOpensAtTheWorkAreaOrTheLastViewersSize) {
    Restore<QSize> keepSize{FrmReport::lastViewerSize()};
    FrmReport::lastViewerSize() = QSize();
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(1200, 800);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const QSize work = area->viewport()->size();
    const auto frameOf = [](FrmReport& r) { return qobject_cast<QMdiSubWindow*>(r.parentWidget()); };

    QMdiSubWindow* first = frameOf(build(3));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->geometry(), QRect(QPoint(0, 0), work));
    first->resize(700, 500);
    first->close();
    QApplication::processEvents();

    QMdiSubWindow* second = frameOf(build(3));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->size(), QSize(700, 500));
    second->showMaximized();
    second->close();
    QApplication::processEvents();
    QMdiSubWindow* third = frameOf(build(3));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->size(), work);
}

// The company's two head rows: the name white on dark blue, bold, 14 points;
// the address in the head's style, each with its own alignment.
TEST_F(FrmReportTest, CompanyHeadersTakeTheHeadsStyle) {
    Restore<QString, QString> keepCompany{gCompName, gCompAddress};
    gCompName = QStringLiteral("Acme Pharmacy");
    gCompAddress = QStringLiteral("12 Main Road");
    struct Case {
        const char* what;
        CompanyHead head;
        int nameAlign, addressAlign;
        bool addressBold;
        int addressSize, addressBack;
    };
    const QList<Case> cases{
        {"the usual head", {}, 4, 4, true, 10, 0xE0E0E0},
        {"each field its own",
         {.nameAlign = 1, .addressAlign = 7, .addressBold = false, .addressSize = 8, .addressBack = 0x123456},
         1, 7, false, 8, 0x123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(FrmReport::CreateReport(nullptr, 0), 0);
        FrmReport& r = FrmReport::current();
        addCompanyHeaders(r, c.head);
        const ReportGrid& g = r.model().grid;
        ASSERT_EQ(g.rows(), 2);
        const ReportCell& name = g.cell(0, 0);
        EXPECT_EQ(name.text, QStringLiteral("Acme Pharmacy"));
        EXPECT_EQ(name.alignment, c.nameAlign);
        EXPECT_EQ(name.foreColor, 0xFFFFFF);
        EXPECT_EQ(name.backColor, 0xC00000);
        EXPECT_TRUE(name.bold);
        EXPECT_EQ(name.fontSize, 14);
        const ReportCell& address = g.cell(1, 0);
        EXPECT_EQ(address.text, QStringLiteral("12 Main Road"));
        EXPECT_EQ(address.alignment, c.addressAlign);
        EXPECT_EQ(address.foreColor, 0);
        EXPECT_EQ(address.backColor, c.addressBack);
        EXPECT_EQ(address.bold, c.addressBold);
        EXPECT_EQ(address.fontSize, c.addressSize);
    }
}

// A book's title, the line under it and its column captions take the styles
// its layout gives: the title's own, the plain title, a subtitle of its own
// style, captions in the viewer's default size (8 points on a taller row).
TEST_F(FrmReportTest, HeadLinesTakeTheLayoutsStyles) {
    struct Case {
        const char* what;
        BookLayout layout;
        HeadLine title, subtitle;
        int captionSize, captionHeight;
    };
    BookLayout usual;
    usual.subtitle = QStringLiteral("under");
    BookLayout plain = usual;
    plain.plainTitle = true;
    BookLayout own = usual;
    own.titleStyle = HeadLine{.align = 1, .fore = 0, .back = 0, .bold = true, .size = 0};
    own.subtitleStyle = HeadLine{.align = 1, .fore = 0xFFFFFF, .back = 0xFFFFFF, .bold = false, .size = 10};
    own.captionSize = 0;
    const HeadLine bold{}, none = kPlainHeadLine;
    const QList<Case> cases{
        {"the usual head", usual, bold, bold, 8, 220},
        {"a plain title", plain, none, none, 8, 220},
        {"styles of its own", own, own.titleStyle, *own.subtitleStyle, 8, 360},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        c.layout.reportId = kStock;
        c.layout.title = QStringLiteral("Stock of May");
        c.layout.captions = QStringLiteral("Code|Name|Qty");
        c.layout.widths = QStringLiteral("1000|2000|1000");
        c.layout.alignments = QStringLiteral("1|1|7");
        showBook(nullptr, conn(), c.layout, {RegisterRows::row(QStringLiteral("P1|Aspirin|3"))});
        const ReportModel& m = FrmReport::current().model();
        const ReportGrid& g = m.grid;
        ASSERT_EQ(g.text(2, 0), "Stock of May");
        ASSERT_EQ(g.text(3, 0), "under");
        for (const auto& [r, style] : {std::pair{2, c.title}, std::pair{3, c.subtitle}}) {
            const ReportCell& cell = g.cell(r, 0);
            EXPECT_EQ(cell.alignment, style.align) << r;
            EXPECT_EQ(cell.foreColor, style.fore) << r;
            EXPECT_EQ(cell.backColor, style.back == 0 ? 0xFFFFFF : style.back) << r;
            EXPECT_TRUE(cell.bold) << r;  // the viewer sets every page-header line bold
            EXPECT_EQ(cell.fontSize, style.size == 0 ? 10 : style.size) << r;
            EXPECT_EQ(g.rowHeight(r), style.size == 10 ? 300 : 360) << r;
        }
        ASSERT_EQ(g.text(4, 1), "Name");
        EXPECT_EQ(g.cell(4, 1).fontSize, c.captionSize);
        EXPECT_EQ(g.rowHeight(4), c.captionHeight);
        Forms::unload(&FrmReport::current());
    }
}

// A report of more columns than a page of fifty-one finds a text in any of
// them, the last one too, and puts its colour back at the next find: a wide
// report is searched like a narrow one, not answered "No Matching For" unread.
TEST_F(FrmReportTest, FindSearchesEveryColumnOfAWideReport) {
    ASSERT_EQ(FrmReport::CreateReport(nullptr, 0), 0);
    FrmReport& r = FrmReport::current();
    r.SetReportID(conn(), qint16(kOther), 80, QString());
    r.SetPaperSize(12000, 9000);
    r.SetPageHeader("Wide", 1, 0, 0, true, 10);
    QStringList caps, widths, aligns, cells;
    for (int c = 0; c < 53; ++c) {
        caps << QString("C%1").arg(c);
        widths << "300";
        aligns << "1";
        cells << (c == 52 ? QString("last") : QString("v%1").arg(c));
    }
    r.SetGroupHeader(caps.join('|'), widths.join('|'), aligns.join('|'), 0, 16246478, true, 0);
    r.SetReportDetail(cells.join('|'), false, 0, 0, false, 0, "");
    r.ShowReportDetail();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    auto* grid = child<FlexGrid>(r, "Grid");
    ASSERT_EQ(grid->Cols(), 53);
    const int row = r.model().bands.firstDetailRow - 1;
    auto* find = child<QComboBox>(r, "TxtFind");
    find->setEditText("last");
    QTest::keyClick(find->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(boxes.isEmpty());
    const QColor yellow(255, 255, 0);
    EXPECT_EQ(grid->cellBackColorAt(row, 52), yellow);
    find->setEditText("v51");
    QTest::keyClick(find->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(grid->cellBackColorAt(row, 51), yellow);
    EXPECT_NE(grid->cellBackColorAt(row, 52), yellow);
}
