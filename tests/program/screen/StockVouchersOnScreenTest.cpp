#include "OnScreenWindows.h"

#include "core/controls/SuperTextbox.h"
#include "core/state/CompanySettings.h"
#include "core/stock/BatchLists.h"
#include "platform/BCombo.h"
#include "support/BooksCheck.h"

#include <QLineEdit>

// The stock vouchers' item grids as a storekeeper keys them on a real X
// server: every key sent through xdotool to whatever holds the X server's
// focus, so an editor that loses the focus between the keys of a line shows.
// Each wait is bounded.
namespace {

class StockVouchersOnScreen : public OnScreenWindows {
protected:
    void SetUp() override {
        OnScreenWindows::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // One product of one batch within date, with the program's own bar code.
        for (const char* t : {"productbatch", "product"})
            gConn.execute(QStringLiteral("DELETE FROM %1 WHERE PCode = 'SV1'").arg(QLatin1String(t)));
        gConn.execute(QStringLiteral("DELETE FROM manufacturer WHERE ManfCode = 'SVM'"));
        gConn.execute(QStringLiteral("INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('SVM', 'Sun Labs')"));
        gConn.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, manfcode) VALUES "
                                     "('SV1', 'Sorbitol 5', 'G1', 'SVM')"));
        gConn.execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, purrate, salesrate, cf, "
                                     "Packing, Stock, barcode, status) VALUES ('SV1', 'SVB', ?, 7.77, 9.99, 1, '1''s', "
                                     "50, 4242, 1)"),
                      {QDate::currentDate().addYears(2)});
        BooksCheck::standOpeningStock(gConn);
        BooksCheck::standRunningStock(gConn);
        sbLoadNameCaches(gConn);
    }
};

// Two lines keyed without the mouse after the first click: a code, its batch
// and a quantity, each ended with Return (the transfer's pack taken with one
// more), then a bar code ended with Return as a scanner sends it, Return on
// the batch it brought and a quantity. Each window keeps the keys on its
// editors from cell to cell, and both lines stand whole with their batch.
TEST_F(StockVouchersOnScreen, TwoLinesKeyedWithoutTheMouse) {
    const struct {
        const char* item;
        const char* window;
        int qtyCol;
        bool pack;  // a pack cell between the batch and the quantity
    } windows[] = {
        {"mnuDamage", "frmDamage", 7, false},        {"mnuExcess", "frmExcess", 7, false},
        {"mnuShortage", "frmShortage", 7, false},    {"mnuStockTrans", "frmStockTransfer", 8, true},
        {"mnuStkIssues", "frmOutwardFlow", 8, false}, {"mnuStkRcpts", "frmInwardFlow", 8, false},
        {"mnuMaterialRcpt", "frmMR", 8, false},
    };
    const auto focusName = [] {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName().toStdString() : std::string("nothing");
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.window);
        main->showMaximized();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main, 10'000));
        QWidget* w = openWindow(c.item, c.window);
        ASSERT_NE(w, nullptr);
        auto* g = w->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
        auto* code = w->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
        BCombo* batch = w->findChild<BCombo*>(QStringLiteral("bcBatch"));
        if (!batch) batch = w->findChild<BCombo*>(QStringLiteral("cboBatch"));
        auto* qty = w->findChild<SuperTextbox*>(QStringLiteral("TxtQty"));
        ASSERT_TRUE(g && code && batch && qty);
        const int batchCol = 5;
        const int qtyCol = c.qtyCol;
        const auto holds = [](QWidget* editor) {
            QWidget* f = QApplication::focusWidget();
            return f && (f == editor || editor->isAncestorOf(f));
        };
        const auto keyLine = [&](const QString& typed, const char* batchTyped, const char* quantity, int row) {
            ASSERT_TRUE(XUser::waitFor([&] { return g->Row() == row && holds(code); }))
                << "the code box of line " << row << " has the focus, not " << focusName();
            ASSERT_TRUE(XUser::type(typed));
            ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
            ASSERT_TRUE(XUser::waitFor([&] { return holds(batch); })) << "on to the batch, not " << focusName();
            if (batchTyped) {
                ASSERT_TRUE(XUser::type(QString::fromLatin1(batchTyped)));
            }
            ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
            if (c.pack) {
                ASSERT_TRUE(XUser::waitFor([&] { return g->Col() == 7 && holds(batch); }))
                    << "on to the pack, not " << focusName();
                ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
            }
            ASSERT_TRUE(XUser::waitFor([&] { return g->Col() == qtyCol && holds(qty); }))
                << "on to the quantity, not " << focusName();
            ASSERT_TRUE(XUser::type(QString::fromLatin1(quantity)));
            ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
        };
        // The window opens with the focus in its number box: then the user clicks.
        ASSERT_TRUE(XUser::waitFor([&] { return holds(w->findChild<QWidget*>(QStringLiteral("txtBillNo"))); }))
            << "the number box has the focus, not " << focusName();
        ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, 2)));
        ASSERT_NO_FATAL_FAILURE(keyLine(QStringLiteral("SV1"), "SVB", "3", 1));
        ASSERT_NO_FATAL_FAILURE(keyLine(QStringLiteral("4242"), nullptr, "2", 2));
        ASSERT_TRUE(XUser::waitFor([&] { return g->Row() == 3 && holds(code); }))
            << "on to line 3, not " << focusName();
        for (int row : {1, 2}) {
            EXPECT_EQ(g->TextMatrix(row, 2), QStringLiteral("SV1")) << row;
            EXPECT_EQ(g->TextMatrix(row, batchCol), QStringLiteral("SVB")) << row;
            EXPECT_EQ(g->TextMatrix(row, 0), QString()) << "line " << row << " stands whole";
        }
        EXPECT_EQ(g->TextMatrix(1, qtyCol).toDouble(), 3.0);
        EXPECT_EQ(g->TextMatrix(2, qtyCol).toDouble(), 2.0);
        closeEveryWindow();
    }
}

}  // namespace
