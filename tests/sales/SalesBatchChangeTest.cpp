// The sales window's line whose batch is changed after it was priced: the
// batch it takes prices it again by the window's rate type, whatever rate
// was typed for the batch before.

#include "SalesFixture.h"

#include "core/controls/NumericText.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "sales/frmnewsales.h"
#include "support/Restore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class SalesBatchChangeTest : public SalesDbTest {
protected:
    void SetUp() override {
        SalesDbTest::SetUp();
        for (const char* t : {"transactionmaster", "transactiondetail", "generalledger", "inventory"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("UPDATE accountledger SET Balance = 0");
        gSalesFree = false;
        gBlnDosage = false;
        gTaxApplicable = true;
        gRateEdit = true;
        gBlnHideNoStock = false;
        gDecimalPlaces = 2;
        gDefaultDepot = 1;
        gDefSalesRate = QStringLiteral("SalesRate");
        emptyProducts();
        const QDate today = QDate::currentDate();
        // B1 expires first, so the list offers it first.
        addProduct("P1", "Paracetamol", {{"B1", today.addMonths(6), "95.50", "97", "112.35", "90", 10, "Strip"},
                                        {"B2", today.addYears(2), "101.30", "104", "118.99", "96", 10, "Strip"}});
    }

    static bool focusIn(QWidget* control) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == control || control->isAncestorOf(f));
    }

    Restore<bool, bool, bool, bool, bool, qint16, qint16, QString> keep_{
        gSalesFree, gBlnDosage, gTaxApplicable, gRateEdit, gBlnHideNoStock, gDecimalPlaces, gDefaultDepot, gDefSalesRate};
};

// A line of 2 packs on B1, its rate typed 93; its batch then changed to B2,
// picked from the list by the arrows and Enter or typed and left by Enter:
// the line takes B2's sales rate, 101.30, and its amount follows.
TEST_F(SalesBatchChangeTest, AnotherBatchPricesTheLineByTheRateTypeOverATypedRate) {
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "B2 typed" : "B2 picked by the arrows");
        frmnewsales* w = openSalesWindow();
        FlexGrid* g = w->flxProd;
        clickCell(g, 1, frmnewsales::colCode);
        ASSERT_TRUE(w->TxtCode->isVisible());
        QTest::keyClicks(w->TxtCode, "P1");
        key(w->TxtCode, Qt::Key_Return);
        ASSERT_TRUE(focusIn(w->bcBatch));
        ASSERT_EQ(w->bcBatch->List(0), "B1");
        key(w->bcBatch->lineEdit(), Qt::Key_Down);
        key(w->bcBatch->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(g->TextMatrix(1, frmnewsales::colRate), "95.50");
        ASSERT_TRUE(focusIn(w->Ntxtqr));
        QTest::keyClicks(w->Ntxtqr->Text1, "2");
        key(w->Ntxtqr->Text1, Qt::Key_Return);
        ASSERT_EQ(g->Col(), frmnewsales::colPack);
        key(w->bcBatch->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(g->Col(), frmnewsales::colRate);
        w->cborate->lineEdit()->selectAll();
        QTest::keyClicks(w->cborate->lineEdit(), "93");
        key(w->cborate->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(g->TextMatrix(1, frmnewsales::colRate), "93.00");
        ASSERT_EQ(g->TextMatrix(1, frmnewsales::colAmount), "186.00");

        clickCell(g, 1, frmnewsales::colBatch);
        ASSERT_TRUE(focusIn(w->bcBatch));
        if (typed) {
            w->bcBatch->lineEdit()->selectAll();
            QTest::keyClicks(w->bcBatch->lineEdit(), "B2");
        } else {
            if (w->bcBatch->ListCount() == 0) key(w->bcBatch->lineEdit(), Qt::Key_Down);
            w->bcBatch->setListIndex(w->bcBatch->ListTextIndex("B1"));
            key(w->bcBatch->lineEdit(), Qt::Key_Down);
            ASSERT_EQ(w->bcBatch->Text(), "B2");
        }
        key(w->bcBatch->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(g->TextMatrix(1, frmnewsales::colBatch), "B2");
        EXPECT_EQ(g->TextMatrix(1, frmnewsales::colRate), "101.30");
        EXPECT_EQ(g->TextMatrix(1, frmnewsales::colMrp), "118.99");
        EXPECT_EQ(g->TextMatrix(1, frmnewsales::colAmount), "202.60");
        EXPECT_EQ(messages, QStringList());
    }
}

}  // namespace
