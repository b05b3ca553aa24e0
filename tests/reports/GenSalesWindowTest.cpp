#include "RegisterFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "reports/FrmReport.h"
#include "reports/PeriodTabs.h"
#include "reports/ReportsWindows.h"
#include "reports/frmRptGenSales.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

// The purchase document window under its registered name: records the number
// the drill-down handed it.
class StandInPurchase : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString strType MEMBER strType)
public:
    StandInPurchase() { (new QLineEdit(this))->setObjectName(QStringLiteral("TxtVNo")); }
    QString strType;
    QStringList shown;
    Q_INVOKABLE void ShowRecord() { shown << strType + QLatin1Char(' ') + findChild<QLineEdit*>()->text(); }
};

// The grid row showing `text` in one of its cells; -1 when none does.
int rowOf(FlexGrid* grid, const QString& text) {
    for (int i = 0; i < grid->Rows(); ++i)
        for (int c = 0; c < grid->Cols(); ++c)
            if (grid->TextMatrix(i, c) == text) return i;
    return -1;
}

// Double-clicks the grid cell at row r, column c, as the user does.
void doubleClick(FlexGrid* g, int r, int c) {
    for (int y = 1; y < g->height(); y += 2)
        for (int x = 1; x < g->width(); x += 3)
            if (g->cellAt(QPoint(x, y)) == QPoint(c, r)) {
                const QPoint p = QPoint(x + 2, y + 2) - g->viewport()->pos();
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
                return;
            }
    ADD_FAILURE() << "cell " << r << "," << c << " not on screen";
}

} // namespace

class GenSalesWindowTest : public RegisterFixture {
protected:
    // The purchase register as its menu command makes it.
    frmRptGenSales* purchaseRegister() {
        auto* w = new frmRptGenSales;
        w->blnGenSalesRep = false;
        w->setWindowTitle(QStringLiteral("Purchase Register"));
        const char* captions[7] = {"Purchase",         "Purchase Return", "Purchase Estimation", "Receipts",
                                   "Material Receipt", "Excess",          "Opening Stock"};
        for (int i = 0; i < 7; ++i)
            w->optTrans[i]->setText(QString::fromLatin1(captions[i]));
        return open(w, frmRptGenSales::kPurchaseMenuId);
    }
    static void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers m = {}) {
        QTest::keyClick(w, key, m);
        pump();
    }
    static void leave(QWidget* from, QWidget* to) {
        from->setFocus();
        pump();
        to->setFocus();
        pump();
    }
    static void month(frmRptGenSales* w, int index, int year) {
        w->stTime->setCurrentIndex(2);
        w->stTime->cboMonth->setCurrentIndex(index);
        w->stTime->dtpYear->setValue(QDate(year, 6, 15));
        leave(w->stTime->dtpYear, w->cmdShow);
    }
};

// Loading: the month tab, Summary, the first kind; each instance in its own
// mode with its own criteria; Show opens the register of the instance's kind.
TEST_F(GenSalesWindowTest, BothRegistersSideBySide) {
    auto* sales = open(new frmRptGenSales, frmRptGenSales::kSalesMenuId);
    auto* purchase = purchaseRegister();
    for (frmRptGenSales* w : {sales, purchase}) {
        EXPECT_EQ(w->stTime->currentIndex(), 2);
        EXPECT_TRUE(w->optSum->isChecked());
        EXPECT_TRUE(w->optTrans[0]->isChecked());
        EXPECT_EQ(w->stTime->cboMonth->currentIndex(), QDate::currentDate().month() - 1);
    }
    EXPECT_EQ(sales->optTrans[4]->text(), "Delivery Note");
    EXPECT_EQ(sales->findChildren<QRadioButton*>("optTrans").size(), 7);

    // The span of May 2009 on each; purchases in detail, sales in summary.
    for (frmRptGenSales* w : {sales, purchase}) {
        w->stTime->setCurrentIndex(3);
        w->stTime->dtpPeriodFrom->setValue(QDate(2009, 5, 1));
        w->stTime->dtpPeriodTo->setValue(QDate(2009, 5, 31));
    }
    QTest::mouseClick(purchase->optDet, Qt::LeftButton, {}, QPoint(6, purchase->optDet->height() / 2));
    purchase->optTrans[4]->setChecked(true);
    EXPECT_TRUE(sales->optSum->isChecked()) << "criteria stay with their window";

    press(sales->cmdShow, Qt::Key_Space);
    ASSERT_EQ(int(reports().size()), 1) << messages.join(';').toStdString();
    FrmReport& r = FrmReport::current();
    EXPECT_EQ(r.model().WindowReportId, 85);
    EXPECT_EQ(r.DetCnt(), 8);
    // The loading label as the register's last document left it.
    EXPECT_EQ(r.findChild<QLabel*>(QStringLiteral("lblLoading"))->text(), QStringLiteral("Loading...(6 of 6 records)\r\n100% Complete"));

    press(purchase->cmdShow, Qt::Key_Space);
    ASSERT_EQ(int(reports().size()), 2);
    EXPECT_EQ(FrmReport::current().model().WindowReportId, 160);
    EXPECT_EQ(FrmReport::current().DetCnt(), 6);
    EXPECT_EQ(FrmReport::current().findChild<QLabel*>(QStringLiteral("lblLoading"))->text(),
              QStringLiteral("Loading...(1 of 1 records)\r\n100% Complete"));
    EXPECT_TRUE(messages.isEmpty());

    // Nothing of the kind: said under the window's caption, and no viewer.
    purchase->optTrans[2]->setChecked(true);
    purchase->stTime->dtpPeriodFrom->setValue(QDate(2009, 6, 1));
    purchase->stTime->dtpPeriodTo->setValue(QDate(2009, 6, 30));
    press(purchase->cmdShow, Qt::Key_Space);
    EXPECT_EQ(messages, QStringList{"No record."});
    EXPECT_EQ(titles, QStringList{"Purchase Register"});
    EXPECT_EQ(int(reports().size()), 2);
}

// Enter moves on as Tab does; only the chosen period tab's pickers take the
// focus; the month and year are kept in the financial period, whatever
// months it spans.
TEST_F(GenSalesWindowTest, KeysTabStopsAndMonthLimits) {
    auto* w = open(new frmRptGenSales, frmRptGenSales::kSalesMenuId);
    for (QWidget* from : QList<QWidget*>{w->optTrans[0], w->optSum}) {
        from->setFocus();
        pump();
        press(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* byTab = QApplication::focusWidget();
        from->setFocus();
        pump();
        press(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), byTab) << from->objectName().toStdString();
        EXPECT_NE(byTab, from);
    }
    // In a picker (where Tab moves between the date's parts) Enter moves on.
    w->stTime->setCurrentIndex(3);
    w->stTime->dtpPeriodFrom->setFocus();
    pump();
    press(w->stTime->dtpPeriodFrom, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->stTime->dtpPeriodTo);

    // Tab from the tab strip: on Monthly the month and year, then the kinds.
    w->stTime->setCurrentIndex(2);
    w->stTime->tabBar()->setFocus();
    pump();
    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        press(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{"cboMonth", "dtpYear", "optTrans"}));
    w->stTime->setCurrentIndex(0);
    w->stTime->tabBar()->setFocus();
    pump();
    press(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->stTime->dtpDay);
    press(w->stTime->dtpDay, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "optTrans") << "past the other tabs' pickers";

    // An April to March period: a later year comes back to the last one and
    // no further than March; its first year starts in April.
    month(w, 6, 2011);
    EXPECT_EQ(w->stTime->dtpYear->Value().year(), 2010);
    EXPECT_EQ(w->stTime->cboMonth->currentIndex(), 2);
    month(w, 0, 2009);
    EXPECT_EQ(w->stTime->cboMonth->currentIndex(), 3);
    // A January to December period keeps every month of its year.
    gPeriodFrom = QDate(2009, 1, 1);
    gPeriodTo = QDate(2009, 12, 31);
    month(w, 9, 2009);
    EXPECT_EQ(w->stTime->cboMonth->currentIndex(), 9);
    month(w, 0, 2010);
    EXPECT_EQ(w->stTime->dtpYear->Value().year(), 2009);
    EXPECT_EQ(w->stTime->cboMonth->currentIndex(), 0);

    // Show takes the month as its period.
    gPeriodFrom = QDate(2009, 4, 1);
    gPeriodTo = QDate(2010, 3, 31);
    month(w, 4, 2009);
    press(w->cmdShow, Qt::Key_Space);
    ASSERT_EQ(int(reports().size()), 1) << messages.join(';').toStdString();
    EXPECT_TRUE(messages.isEmpty());
}

// Show checks its right when it runs; a register that fails says why and
// leaves no viewer behind.
TEST_F(GenSalesWindowTest, RightsAndFailures) {
    auto* w = open(new frmRptGenSales, frmRptGenSales::kSalesMenuId);
    w->stTime->setCurrentIndex(3);
    w->stTime->dtpPeriodFrom->setValue(QDate(2009, 5, 1));
    w->stTime->dtpPeriodTo->setValue(QDate(2009, 5, 31));
    RightsHook::buttonRight = [](int, QChar right) { return right != QLatin1Char('H'); };
    press(w->cmdShow, Qt::Key_Space);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(int(reports().size()), 0);

    // A failure under the window's caption and the information sign; the
    // purchase summary's and the sales side's detail's boxes have no icon and
    // the program's title.
    RightsHook::buttonRight = nullptr;
    auto* purchase = purchaseRegister();
    purchase->stTime->setCurrentIndex(3);
    purchase->stTime->dtpPeriodFrom->setValue(QDate(2009, 5, 1));
    purchase->stTime->dtpPeriodTo->setValue(QDate(2009, 5, 31));
    const struct {
        frmRptGenSales* window;
        int option;
        bool summary;
        int icon;
        bool programsTitle;
    } failures[] = {
        {w, 0, true, MsgBox::Information, false},
        {w, 0, false, MsgBox::NoIcon, true},
        {w, 3, false, MsgBox::NoIcon, true},
        {w, 5, true, MsgBox::Information, false},
        {purchase, 0, true, MsgBox::NoIcon, true},
        {purchase, 0, false, MsgBox::Information, false},
        {purchase, 4, true, MsgBox::Information, false},
    };
    conn().execute(QStringLiteral("RENAME TABLE depot TO depot_away"));
    for (const auto& f : failures) {
        const std::string what = f.window->windowTitle().toStdString() + ", kind " + std::to_string(f.option) +
                                 (f.summary ? ", summary" : ", detail");
        messages.clear();
        titles.clear();
        icons.clear();
        f.window->optTrans[f.option]->setChecked(true);
        (f.summary ? f.window->optSum : f.window->optDet)->setChecked(true);
        press(f.window->cmdShow, Qt::Key_Space);
        EXPECT_EQ(messages.size(), 1) << what;
        if (messages.isEmpty()) continue;
        EXPECT_TRUE(messages[0].contains("depot", Qt::CaseInsensitive)) << what << ": " << messages[0].toStdString();
        EXPECT_EQ(titles, QStringList{f.programsTitle ? fnAppTitle() : f.window->windowTitle()}) << what;
        EXPECT_EQ(icons, QList<int>{f.icon}) << what;
    }
    conn().execute(QStringLiteral("RENAME TABLE depot_away TO depot"));
    EXPECT_EQ(int(reports().size()), 0);
}

// A receipt or delivery note register that fails once its viewer has opened
// (here its running bill total overflows on the fifth document) tells the
// failure under the window's caption and leaves that viewer open, none of its
// rows shown.
TEST_F(GenSalesWindowTest, NoteRegisterFailingLateLeavesItsViewerEmpty) {
    Connection& k = conn();
    // The window reads on the program's connection: the change is made for
    // good and undone on leaving.
    struct Undo {
        Connection& k;
        ~Undo() {
            k.execute(QStringLiteral("DELETE FROM TransactionMaster WHERE Code > 1000"));
            k.execute(QStringLiteral("UPDATE TransactionMaster SET Amt = CASE Code WHEN 104 THEN 300 WHEN 105 THEN 99 "
                                     "WHEN 109 THEN 230 ELSE 40 END, CashDisc = CASE Code WHEN 104 THEN 10 WHEN 109 "
                                     "THEN 5 ELSE 0 END WHERE Code IN (104, 105, 109, 110)"));
        }
    } undo{k};
    for (int n = 1; n <= 4; ++n)
        k.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, dcode, LedCodeDr, "
                                 "LedCodeCr, Amt, CashDisc, Cancelled) SELECT Code + ?, TransType, VNo + ?, TransDate, "
                                 "dcode, LedCodeDr, LedCodeCr, Amt, CashDisc, Cancelled FROM TransactionMaster "
                                 "WHERE Code IN (104, 109)"),
                  {n * 1000, n * 1000});
    k.execute(QStringLiteral("UPDATE TransactionMaster SET Amt = '99999999999999', CashDisc = '-99999999999999' "
                             "WHERE TransType IN ('MR', 'DN')"));
    auto* sales = open(new frmRptGenSales, frmRptGenSales::kSalesMenuId);
    auto* purchase = purchaseRegister();
    const struct {
        frmRptGenSales* window;
        bool summary;
        const char* firstDocument;
    } cases[] = {
        {purchase, true, "MR - 5"},
        {sales, false, "DN - 4"},
    };
    for (const auto& f : cases) {
        SCOPED_TRACE(f.firstDocument);
        f.window->stTime->setCurrentIndex(3);
        f.window->stTime->dtpPeriodFrom->setValue(QDate(2009, 5, 1));
        f.window->stTime->dtpPeriodTo->setValue(QDate(2009, 5, 31));
        f.window->optTrans[4]->setChecked(true);
        (f.summary ? f.window->optSum : f.window->optDet)->setChecked(true);
        const int before = int(reports().size());
        messages.clear();
        titles.clear();
        icons.clear();
        press(f.window->cmdShow, Qt::Key_Space);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains("Overflow", Qt::CaseInsensitive)) << messages[0].toStdString();
        EXPECT_EQ(titles, QStringList{f.window->windowTitle()});
        EXPECT_EQ(icons, QList<int>{MsgBox::Information});
        ASSERT_EQ(int(reports().size()), before + 1);
        auto* grid = FrmReport::current().findChild<FlexGrid*>("Grid");
        ASSERT_NE(grid, nullptr);
        EXPECT_LT(rowOf(grid, f.firstDocument), 0);
    }
}

// A double-click on a purchase row opens the document; a return-detail drill
// reads the kind chosen in the sales register.
TEST_F(GenSalesWindowTest, DrillsFromTheRegisters) {
    RightsHook::menuRight = [](int) { return true; };
    QPointer<StandInPurchase> doc;
    WindowRegistry::registerWindow("frmNewPurchaseInvoice",
                                   [&doc] { return (doc = new StandInPurchase).data(); });
    QPointer<StandInPurchase> receipt;
    WindowRegistry::registerWindow("frmMR", [&receipt] { return (receipt = new StandInPurchase).data(); });

    auto* w = purchaseRegister();
    w->stTime->setCurrentIndex(3);
    w->stTime->dtpPeriodFrom->setValue(QDate(2009, 5, 1));
    w->stTime->dtpPeriodTo->setValue(QDate(2009, 5, 31));
    press(w->cmdShow, Qt::Key_Space);
    ASSERT_EQ(int(reports().size()), 1) << messages.join(';').toStdString();
    FrmReport& r = FrmReport::current();
    auto* grid = r.findChild<FlexGrid*>("Grid");
    ASSERT_NE(grid, nullptr);
    const int docRow = rowOf(grid, "PI - 7");
    ASSERT_GE(docRow, 0);
    doubleClick(grid, docRow, 0);
    pump();
    ASSERT_FALSE(doc.isNull());
    EXPECT_EQ(doc->shown, QStringList{"PI 7"});

    // The shared sales register's chosen kind decides the return-detail drill.
    registerReportsWindows();
    auto* shared = qobject_cast<frmRptGenSales*>(WindowRegistry::window("frmRptGenSales"));
    ASSERT_NE(shared, nullptr);
    shared->optTrans[3]->setChecked(true);
    FrmReport::CreateReport(nullptr, 0);
    FrmReport& v = FrmReport::current();
    v.SetReportID(conn(), 13, 0, QString());
    v.SetGroupHeader("VNo|Date", "1000|1000", "1|1", 0, 0, true, 8);
    v.SetReportDetail("40000|14/May/2009", false, 0, 0, false, 0, "");
    v.ShowReportDetail();
    auto* vGrid = v.findChild<FlexGrid*>("Grid");
    ASSERT_GE(rowOf(vGrid, "40000"), 0);
    vGrid->setRow(rowOf(vGrid, "40000"));
    v.DrillPurReturnDetail();
    ASSERT_FALSE(receipt.isNull());
    EXPECT_EQ(receipt->shown.size(), 1);
    delete shared;
    delete doc.data();
    delete receipt.data();
    WindowRegistry::unregisterWindow("frmRptGenSales");
    WindowRegistry::unregisterWindow("frmNewPurchaseInvoice");
    WindowRegistry::unregisterWindow("frmMR");
}

#include "GenSalesWindowTest.moc"
