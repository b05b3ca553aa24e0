#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <vector>

// Codes (product, batch, ledger) as the server's key compares them, for
// adding up a save's changes by row before one statement writes them all.
//
// Plain codes are compared and grouped as their keys without a key text
// made (comparePlain, groupsInOrderMet; products and their batch pairs
// together, from one sort, nestedGroupsInOrderMet): the sales save's batch
// matching, the stock updates, the ledger balances and the stock check use
// them. How the sales save spends its round trips is told at the top of
// sales/SalesSave.cpp.
namespace CodeKeys {

// True for a code of plain ASCII, which the key's collation compares as its
// upper-case text with the blanks it ends in left off (codeKey); other codes
// are left for the server to compare.
inline bool plain(const QString& code) {
    return std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c.unicode() < 128; });
}

// True when every item's codes are plain: each of `codes` (a member or a
// function of an item) gives one of its codes.
template <typename Items, typename... Codes>
bool allPlain(const Items& items, Codes... codes) {
    return std::all_of(std::cbegin(items), std::cend(items),
                       [&](const auto& item) { return (plain(std::invoke(codes, item)) && ...); });
}

inline QString key(const QString& code) {
    qsizetype end = code.size();
    while (end > 0 && code.at(end - 1) == QLatin1Char(' ')) --end;
    return code.left(end).toUpper();
}

// The first of `codes` whose key is the key of `code` (letter case and the
// blanks it ends in aside), as the server finds a row by its code: a
// document's doctor code read back as "d12" is the listed D12. -1 for none.
inline qsizetype indexOfCode(const QStringList& codes, const QString& code) {
    const QString k = key(code);
    for (qsizetype i = 0; i < codes.size(); ++i)
        if (key(codes.at(i)) == k) return i;
    return -1;
}

// How two plain codes' keys (key) order: below 0 when a's comes first, 0 when
// they are the same key; no text is made on the way.
inline int comparePlain(QStringView a, QStringView b) {
    qsizetype na = a.size(), nb = b.size();
    while (na > 0 && a[na - 1] == u' ') --na;
    while (nb > 0 && b[nb - 1] == u' ') --nb;
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c; };
    for (qsizetype i = 0, n = std::min(na, nb); i < n; ++i) {
        const char16_t x = upper(a[i].unicode()), y = upper(b[i].unicode());
        if (x != y) return x < y ? -1 : 1;
    }
    return na == nb ? 0 : na < nb ? -1 : 1;
}

// The group of each of `n` items, the items of one key together, the groups
// numbered in the order their first items come; `order(i, j)` tells how item
// i's key and item j's order (below 0, 0, above 0), as comparePlain does.
// `groups` gets how many there are.
template <typename Order>
std::vector<int> groupsInOrderMet(qsizetype n, Order order, int* groups = nullptr) {
    std::vector<int> byKey(static_cast<size_t>(n));
    std::iota(byKey.begin(), byKey.end(), 0);
    std::stable_sort(byKey.begin(), byKey.end(), [&](int i, int j) { return order(i, j) < 0; });
    // Each run of one key starts with its first item (the sort kept the
    // items' order within a key); the runs numbered by their first items.
    std::vector<std::pair<int, size_t>> runs;  // first item, where its run starts in byKey
    for (size_t k = 0; k < byKey.size(); ++k)
        if (k == 0 || order(byKey[k - 1], byKey[k]) != 0) runs.push_back({byKey[k], k});
    std::vector<size_t> byFirst(runs.size());
    std::iota(byFirst.begin(), byFirst.end(), size_t(0));
    std::sort(byFirst.begin(), byFirst.end(), [&](size_t a, size_t b) { return runs[a].first < runs[b].first; });
    std::vector<int> group(static_cast<size_t>(n));
    for (size_t g = 0; g < byFirst.size(); ++g) {
        const size_t r = byFirst[g];
        const size_t end = r + 1 < runs.size() ? runs[r + 1].second : byKey.size();
        for (size_t k = runs[r].second; k < end; ++k) group[size_t(byKey[k])] = int(g);
    }
    if (groups) *groups = int(runs.size());
    return group;
}

// Two levels of groups from one sort: each of `n` items' outer group (the
// items of one key by `outer`) and inner group (the items of one outer key and
// one key by `inner`), each level numbered in the order its first items come,
// as groupsInOrderMet numbers them. `outer(i, j)` and `inner(i, j)` tell how
// items i's and j's keys order (below 0, 0, above 0); inner is asked only of
// items of one outer key.
struct NestedGroups {
    std::vector<int> outer, inner;
    int outerCount = 0, innerCount = 0;
};
template <typename Outer, typename Inner>
NestedGroups nestedGroupsInOrderMet(qsizetype n, Outer outer, Inner inner) {
    const auto order = [&](int i, int j) {
        const int o = outer(i, j);
        return o != 0 ? o : inner(i, j);
    };
    std::vector<int> byKey(static_cast<size_t>(n));
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&](int i, int j) {
        const int o = order(i, j);
        return o != 0 ? o < 0 : i < j;
    });
    // A run of one outer key holds its inner keys' runs; the runs numbered
    // again as their first items come.
    std::vector<int> outerRun(static_cast<size_t>(n)), innerRun(static_cast<size_t>(n));
    int outerRuns = 0, innerRuns = 0;
    for (size_t k = 0; k < byKey.size(); ++k) {
        if (k == 0 || outer(byKey[k - 1], byKey[k]) != 0) {
            ++outerRuns;
            ++innerRuns;
        } else if (inner(byKey[k - 1], byKey[k]) != 0) {
            ++innerRuns;
        }
        outerRun[size_t(byKey[k])] = outerRuns - 1;
        innerRun[size_t(byKey[k])] = innerRuns - 1;
    }
    NestedGroups g;
    g.outer.resize(static_cast<size_t>(n));
    g.inner.resize(static_cast<size_t>(n));
    std::vector<int> outerNo(static_cast<size_t>(outerRuns), -1), innerNo(static_cast<size_t>(innerRuns), -1);
    for (size_t i = 0; i < size_t(n); ++i) {
        int& o = outerNo[size_t(outerRun[i])];
        if (o < 0) o = g.outerCount++;
        g.outer[i] = o;
        int& b = innerNo[size_t(innerRun[i])];
        if (b < 0) b = g.innerCount++;
        g.inner[i] = b;
    }
    return g;
}

}  // namespace CodeKeys
