#include "core/db/CodeKeys.h"

#include <gtest/gtest.h>

#include <QString>

#include <utility>
#include <vector>

namespace {

// The saves' locking and summed stock updates group their lines by product
// and by product and batch as the keys compare the codes (letter case and
// trailing blanks aside), each group numbered as it is first met. One sort
// must give the same groups as grouping each level alone.
TEST(CodeKeysTest, NestedGroupsAreTheGroupsOfEachLevelNumberedAsFirstMet) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QString>> items;
        std::vector<int> products, pairs;
    };
    const std::vector<Case> cases = {
        {"none", {}, {}, {}},
        {"one", {{"P1", "B1"}}, {0}, {0}},
        {"keys compared as the key compares them",
         {{"p1", "b1"}, {"P1 ", "B1"}, {"P1", "b2"}, {"P2", "B1"}, {"p2", "B1  "}},
         {0, 0, 0, 1, 1},
         {0, 0, 1, 2, 2}},
        {"numbered as first met, not by key order",
         {{"Z", "9"}, {"A", "1"}, {"Z", "1"}, {"A", "1"}, {"M", "5"}, {"Z", "9"}},
         {0, 1, 0, 1, 2, 0},
         {0, 1, 2, 1, 3, 0}},
        {"one batch code under two products",
         {{"P2", "X"}, {"P1", "X"}, {"P2", "X"}},
         {0, 1, 0},
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& v = c.items;
        const auto product = [&](int i, int j) { return CodeKeys::comparePlain(v[size_t(i)].first, v[size_t(j)].first); };
        const auto batch = [&](int i, int j) { return CodeKeys::comparePlain(v[size_t(i)].second, v[size_t(j)].second); };
        const CodeKeys::NestedGroups g = CodeKeys::nestedGroupsInOrderMet(qsizetype(v.size()), product, batch);
        EXPECT_EQ(g.outer, c.products);
        EXPECT_EQ(g.inner, c.pairs);
        int products = 0, pairs = 0;
        EXPECT_EQ(CodeKeys::groupsInOrderMet(qsizetype(v.size()), product, &products), g.outer);
        EXPECT_EQ(CodeKeys::groupsInOrderMet(
                      qsizetype(v.size()),
                      [&](int i, int j) {
                          const int p = product(i, j);
                          return p != 0 ? p : batch(i, j);
                      },
                      &pairs),
                  g.inner);
        EXPECT_EQ(g.outerCount, products);
        EXPECT_EQ(g.innerCount, pairs);
    }
}

}  // namespace
