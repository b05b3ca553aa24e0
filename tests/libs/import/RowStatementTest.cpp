#include "libs/import/ImportRun.h"

#include <gtest/gtest.h>

// A row statement names each column once, whatever the letter case it is
// named in: value() and replace() find a column named in another case, add()
// refuses one named again in another case, and names that only look alike
// (another length, characters one letter-case step apart that are no
// letters, letters past ASCII of another case) are other columns.
TEST(RowStatement, ColumnNamesAreOneButForLetterCase) {
    const struct {
        const char* stored;
        const char* asked;
        bool same;
    } cases[] = {
        {"pCode", "pcode", true},
        {"pcode", "PCODE", true},
        {"ReOrdLmt", "reordlmt", true},
        {"pcode", "pcod", false},
        {"pcode", "pcodes", false},
        {"minLmt", "maxlmt", false},
        {"a@b", "a`b", false}, // '@' and '`' are 32 apart, as 'A' and 'a'
        {"a[b", "a{b", false},
        {"x_1", "X_1", true},
        {"prüf", "PRÜF", true},
        {"prüf", "prue", false},
        {"", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.asked);
        const QString stored = QString::fromUtf8(c.stored), asked = QString::fromUtf8(c.asked);
        RowStatement st(QStringLiteral("product"));
        st.add(stored, QStringLiteral("first"));
        const std::optional<QVariant> found = st.value(asked);
        EXPECT_EQ(found.has_value(), c.same);
        if (found) {
            EXPECT_EQ(found->toString(), QStringLiteral("first"));
        }
        // Replaced in place, or added beside it.
        st.replace(asked, QStringLiteral("second"));
        EXPECT_EQ(st.value(stored)->toString(), c.same ? QStringLiteral("second") : QStringLiteral("first"));
        EXPECT_EQ(st.value(asked)->toString(), QStringLiteral("second"));
        RowStatement again(QStringLiteral("product"));
        again.add(stored, 1);
        if (c.same) {
            EXPECT_THROW(again.add(asked, 2), ImportError);
        } else {
            EXPECT_NO_THROW(again.add(asked, 2));
        }
    }
}
