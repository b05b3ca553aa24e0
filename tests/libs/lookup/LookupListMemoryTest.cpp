// A look-up list loaded again (after an import, a merge) lets go of its old
// rows before it takes the new: a reset leaves none of their room held.

#include "libs/lookup/LookupListModel.h"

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
    list.setRows(QVector<LookupListModel::Row>(kRows));
    const std::size_t loaded = __sanitizer_get_current_allocated_bytes();
    list.resetColumns({QStringLiteral("Code"), QStringLiteral("Name")});
    const std::size_t reset = __sanitizer_get_current_allocated_bytes();
    EXPECT_EQ(list.count(), 0);
    EXPECT_GE(loaded - std::min(loaded, reset), std::size_t(kRows) * sizeof(LookupListModel::Row) * 9 / 10);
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
