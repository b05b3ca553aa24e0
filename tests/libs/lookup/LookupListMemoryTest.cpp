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
