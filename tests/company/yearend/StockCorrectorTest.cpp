// The stock corrector over a year of trading saved through every document
// store: the rebuilt Inventory is, row for row, what the saves wrote.

#include "TradingYear.h"

#include "company/CompanyWindows.h"
#include "company/StockCorrector.h"
#include "company/frmDbMaintenance.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/MsgBox.h"
#include "core/state/ProgramState.h"
#include "support/ModalWindows.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

class StockCorrectorTest : public ProgramCompanyDbTest {
protected:
    static void SetUpTestSuite() {
        ProgramCompanyDbTest::SetUpTestSuite();
        Restore keep(gDecimalPlaces, gDefaultDepot);
        TradingYear::build(conn());
    }
    static Outcome correct(std::function<void(int, int)> progress = {}) {
        return StockCorrector::sbStockCorrector(conn(), 1, QDate::currentDate(), std::move(progress));
    }
};

TEST_F(StockCorrectorTest, RebuildsInventoryRowForRowAsTheSavesWroteIt) {
    const QStringList saved = TradingYear::inventoryRows(conn());
    ASSERT_GT(saved.size(), 20);
    // Rows the saves never wrote go, and figures out of step are put right.
    conn().execute("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, Sales) VALUES ('2026-12-01', 'P9', "
                   "'X', 1, 5)");
    conn().execute("UPDATE Inventory SET Purchase = Purchase + 7 WHERE PCode = 'P1' AND Purchase > 0");
    QList<std::pair<int, int>> steps;
    const Outcome out = correct([&](int done, int of) { steps << std::pair{done, of}; });
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    EXPECT_EQ(TradingYear::inventoryRows(conn()), saved);
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.first(), (std::pair{1, 11}));
    EXPECT_EQ(steps.last(), (std::pair{11, 11}));
    // Again: the same table.
    ASSERT_TRUE(correct().ok());
    EXPECT_EQ(TradingYear::inventoryRows(conn()), saved);
}

// The rebuild is one transaction: other desks' stock writes wait for it, and
// a failure part-way leaves Inventory as it was and says so.
TEST_F(StockCorrectorTest, OtherSavesWaitAndAFailureChangesNothing) {
    const QStringList saved = TradingYear::inventoryRows(conn());
    Connection other;
    other.open(connectionString());
    other.execute("SET SESSION innodb_lock_wait_timeout = 1");
    bool waited = false;
    ASSERT_TRUE(correct([&](int done, int) {
                    if (done != 1 || waited) return;
                    try {
                        other.execute("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, Sales) VALUES "
                                      "('2026-12-02', 'P1', 'B1', 1, 1)");
                    } catch (const DbException& e) {
                        waited = e.number() == Connection::kLockWaitTimeout;
                    }
                }).ok());
    EXPECT_TRUE(waited);
    EXPECT_EQ(TradingYear::inventoryRows(conn()), saved);

    // A transfer from a depot that no row can hold stops the rebuild.
    conn().execute("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, dcode, FVNo) VALUES "
                   "(900, 'ST', 900, '2026-12-03', 2, '70000')");
    conn().execute("INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, BatchCode, cf) VALUES (900, 1, 'P1', 1, 'B1', 1)");
    const Outcome out = correct();
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.message().startsWith("The stock could not be corrected; Inventory is as it was.")) << out.message().toStdString();
    EXPECT_EQ(TradingYear::inventoryRows(conn()), saved);
    conn().execute("DELETE FROM transactiondetail WHERE Code = 900");
    conn().execute("DELETE FROM transactionmaster WHERE Code = 900");
}

class MaintenanceWindowTest : public StockCorrectorTest {
protected:
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    template <class T>
    static T* child(QWidget* w, const char* name, int index = -1) {
        for (T* c : w->findChildren<T*>(QLatin1String(name)))
            if (index < 0 || c->property("Index").toInt() == index) return c;
        return nullptr;
    }
};

// Warning, services, execution: the backup offered on the way, the service
// marked with the keyboard, the run shown as it goes and timed at the end.
TEST_F(MaintenanceWindowTest, RunsTheStockCorrectorFromItsServicesPage) {
    Restore keepHooks(RightsHook::menuRight);
    Restore keepDepot(gDefaultDepot);
    gDefaultDepot = 1;
    QList<QString> messages;
    MsgBox::Handler previous = MsgBox::setHandler([&](const MsgBox::Request& r) {
        messages << r.text;
        return int(MsgBox::Ok);
    });
    OnExit restoreBoxes([&] { MsgBox::setHandler(previous); });
    bool backupShown = false;
    WindowRegistry::registerWindow(QStringLiteral("frmDataBackup"), [] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmDataBackup"));
        return w;
    });
    OnExit unregister([] { WindowRegistry::unregisterWindow(QStringLiteral("frmDataBackup")); });
    whenShown(QStringLiteral("frmDataBackup"), [&](QWidget* w) {
        backupShown = true;
        w->close();
    });
    RightsHook::menuRight = [](int id) { return id == frmDbMaintenance::kMenuId; };
    const QStringList saved = TradingYear::inventoryRows(conn());

    auto* w = new frmDbMaintenance;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<frmDbMaintenance> owner(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto* tabs = child<QTabWidget>(w, "stMain");
    EXPECT_TRUE(tabs->isTabEnabled(0));
    EXPECT_FALSE(tabs->isTabEnabled(1));
    EXPECT_TRUE(child<QCheckBox>(w, "chkBkp")->isChecked());
    click(child<QPushButton>(w, "cmdNext"));
    EXPECT_TRUE(backupShown);
    EXPECT_EQ(tabs->currentIndex(), 1);

    // Nothing marked: nothing runs.
    click(child<QPushButton>(w, "cmdSelectAll", 1));
    EXPECT_EQ(messages, QList<QString>{"Select Service(s) to be done"});
    EXPECT_EQ(tabs->currentIndex(), 1);

    auto* list = child<QListWidget>(w, "lstPatch");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Stock Corrector");
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_EQ(list->item(0)->checkState(), Qt::Checked);

    conn().execute("UPDATE Inventory SET Sales = Sales + 3 WHERE PCode = 'P2' LIMIT 1");
    QString during;
    QTimer::singleShot(0, w, [&] {
        during = child<QLabel>(w, "lblPatchRunning")->text() + ' ' + child<QLabel>(w, "lblPatchNo")->text();
        EXPECT_FALSE(w->close());
    });
    messages.clear();
    click(child<QPushButton>(w, "cmdSelectAll", 0));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(during, "Stock Corrector [1 of 1]");
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(child<QLabel>(w, "lblPatchRunning")->text(), "Self Service Completed");
    EXPECT_TRUE(child<QLabel>(w, "lblRunning1")->text().startsWith("Start Time: "));
    EXPECT_TRUE(child<QLabel>(w, "lblRunning2")->text().startsWith("End  Time: "));
    auto* bar = child<QProgressBar>(w, "pb");
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(TradingYear::inventoryRows(conn()), saved);

    // Without the right of the wizard's menu the start is refused.
    RightsHook::menuRight = [](int) { return false; };
    conn().execute("UPDATE Inventory SET Sales = Sales + 3 WHERE PCode = 'P2' LIMIT 1");
    tabs->setCurrentIndex(1);
    click(child<QPushButton>(w, "cmdSelectAll", 1));
    EXPECT_EQ(messages, QList<QString>{RightsHook::kNoRightMessage});
    EXPECT_NE(TradingYear::inventoryRows(conn()), saved);
    RightsHook::menuRight = [](int id) { return id == frmDbMaintenance::kMenuId; };
    click(child<QPushButton>(w, "cmdSelectAll", 1));
    EXPECT_EQ(TradingYear::inventoryRows(conn()), saved);

    click(child<QPushButton>(w, "cmdfinish"));
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
