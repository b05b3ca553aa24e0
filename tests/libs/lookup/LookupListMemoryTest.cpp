// A look-up list loaded again (after an import, a merge) lets go of its old
// rows before it takes the new: a reset leaves none of their room held.

#include "libs/lookup/LookupListModel.h"
#include "libs/lookup/frmListProduct.h"

#include <QTest>
#include <QTreeView>

#include "support/HeapPeak.h"

#include <gtest/gtest.h>

#ifdef CORVENA_HEAP_HOOKS
// The sanitizer's own count of the heap in use.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

TEST(LookupListMemory, AResetLetsGoOfTheRoomTheRowsTook) {
#ifndef CORVENA_HEAP_HOOKS
    GTEST_SKIP() << "the heap is counted in the sanitizer build";
#else
    constexpr int kRows = 200000;
    LookupListModel list;
    list.resetColumns({QStringLiteral("Code"), QStringLiteral("Name")});
    // Rows of empty texts: what they hold is the list's room alone.
    const std::size_t empty = __sanitizer_get_current_allocated_bytes();
    list.setRows(QVector<LookupListModel::Row>(kRows));
    const std::size_t loaded = __sanitizer_get_current_allocated_bytes();
    ASSERT_GT(loaded, empty + std::size_t(kRows));
    list.resetColumns({QStringLiteral("Code"), QStringLiteral("Name")});
    const std::size_t reset = __sanitizer_get_current_allocated_bytes();
    EXPECT_EQ(list.count(), 0);
    EXPECT_GE(loaded - std::min(loaded, reset), (loaded - empty) * 9 / 10);
#endif
}

// A list holds its rows' texts alone: loading a catalogue whose codes have
// letters ("P000042", searched letter case aside) takes no room of its own a
// row, no folded copy of each code.
TEST(LookupListMemory, ARowHoldsItsTextsAlone) {
#ifndef CORVENA_HEAP_HOOKS
    GTEST_SKIP() << "the heap is counted in the sanitizer build";
#else
    constexpr int kRows = 100000;
    LookupListModel list;
    list.resetColumns({QStringLiteral("Code"), QStringLiteral("Name")});
    QVector<LookupListModel::Row> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows[i].cells[0] = QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
        rows[i].cells[1] = QStringLiteral("Product %1").arg(i);
    }
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    list.setRows(std::move(rows));
    const std::size_t after = __sanitizer_get_current_allocated_bytes();
    EXPECT_EQ(list.findPrefix(QStringLiteral("p000042")), 42);
    EXPECT_EQ(list.findExact(0, QStringLiteral("p099999")), kRows - 1);
    EXPECT_LT(after - std::min(after, before), std::size_t(kRows) * 8);
#endif
}

// A product of a code and a name of a catalogue's lengths takes its texts'
// bytes and a few more: the rows lie in one block, not three strings each.
TEST(LookupListMemory, AProductTakesLittleMoreThanItsTexts) {
#ifndef CORVENA_HEAP_HOOKS
    GTEST_SKIP() << "the heap is counted in the sanitizer build";
#else
    constexpr int kRows = 100000;
    LookupListModel list;
    list.resetColumns({QStringLiteral("Code"), QStringLiteral("Name")});
    const std::size_t empty = __sanitizer_get_current_allocated_bytes();
    {
        QVector<LookupListModel::Row> rows(kRows);
        for (int i = 0; i < kRows; ++i) {
            rows[i].cells[0] = QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
            rows[i].cells[1] = QStringLiteral("Paracetamol %1 mg tablet").arg(i, 6, 10, QLatin1Char('0'));
        }
        list.setRows(std::move(rows));
    }
    const std::size_t held = __sanitizer_get_current_allocated_bytes() - empty;
    EXPECT_EQ(list.cell(42, 1), QStringLiteral("Paracetamol 000042 mg tablet"));
    // 7 + 28 bytes of text a product.
    EXPECT_LT(held, std::size_t(kRows) * 48) << held / kRows << " bytes a product";
#endif
}

// The pick list filtered to a few products of a large list: the view holds
// nothing for the rows it does not show, and nothing stays once the list is
// shown whole again.
TEST(LookupListMemory, AFilteredPickListHoldsNothingForTheRowsItHides) {
#ifndef CORVENA_HEAP_HOOKS
    GTEST_SKIP() << "the heap is counted in the sanitizer build";
#else
    constexpr int kRows = 100000;
    frmListProduct* w = frmListProduct::instance();
    QVector<LookupListModel::Row> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows[i].cells[0] = QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
        rows[i].cells[1] = QStringLiteral("Product %1").arg(i);
    }
    w->productList()->setRows(std::move(rows));
    w->fraProduct->show();
    w->LVProductCode->doItemsLayout();  // the whole list laid out, as after a showing
    const std::size_t whole = __sanitizer_get_current_allocated_bytes();
    ASSERT_EQ(w->filterProducts(QStringLiteral("t 4242")), 4242);
    w->LVProductCode->doItemsLayout();
    const std::size_t filtered = __sanitizer_get_current_allocated_bytes();
    EXPECT_LT(filtered - std::min(filtered, whole), std::size_t(kRows) * 2);
    int shown = 0;
    for (int r = 0; r < kRows; ++r) shown += w->productRowShown(r);
    EXPECT_EQ(shown, 11);  // 4242 and 42420..42429
    // A text every row holds: nothing either for the rows not reached yet,
    // which the window brings into view when it is asked for one of them.
    ASSERT_EQ(w->filterProducts(QStringLiteral("t")), 0);
    w->LVProductCode->doItemsLayout();
    const std::size_t most = __sanitizer_get_current_allocated_bytes();
    EXPECT_LT(most - std::min(most, whole), std::size_t(kRows) * 2);
    EXPECT_LT(w->LVProductCode->model()->rowCount(), kRows / 10);
    EXPECT_TRUE(w->productRowShown(kRows - 1));
    w->highlightRow(w->LVProductCode, kRows - 1);
    EXPECT_EQ(w->highlightedRow(w->LVProductCode), kRows - 1);
    EXPECT_EQ(w->LVProductCode->model()->rowCount(), kRows);
    w->filterProducts(QString());
    w->LVProductCode->doItemsLayout();
    const std::size_t again = __sanitizer_get_current_allocated_bytes();
    EXPECT_LT(again - std::min(again, whole), std::size_t(kRows) * 2);
    w->fraProduct->hide();
    w->productList()->resetColumns({frmListProduct::kCodeCaption, frmListProduct::kNameCaption});
#endif
}

// The pick list loaded while hidden (as at login) lays out none of its rows:
// its columns resized and the events run, the view holds nothing for them.
TEST(LookupListMemory, AHiddenPickListLaysOutNoRows) {
#ifndef CORVENA_HEAP_HOOKS
    GTEST_SKIP() << "the heap is counted in the sanitizer build";
#else
    constexpr int kRows = 100000;
    frmListProduct* w = frmListProduct::instance();
    ASSERT_FALSE(w->isVisible());
    w->fraProduct->show();
    QVector<LookupListModel::Row> rows(kRows);
    for (int i = 0; i < kRows; ++i) rows[i].cells[0] = QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
    w->productList()->setRows(std::move(rows));
    const std::size_t loaded = __sanitizer_get_current_allocated_bytes();
    w->setColumnWidth(w->LVProductCode, 0, 1300);
    w->setColumnWidth(w->LVProductCode, 1, 1500);
    QTest::qWait(50);
    const std::size_t after = __sanitizer_get_current_allocated_bytes();
    EXPECT_LT(after - std::min(after, loaded), std::size_t(kRows) * 2);
    w->fraProduct->hide();
    w->productList()->resetColumns({frmListProduct::kCodeCaption, frmListProduct::kNameCaption});
#endif
}
