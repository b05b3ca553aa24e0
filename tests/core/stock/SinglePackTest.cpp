#include "core/stock/SinglePack.h"

#include <gtest/gtest.h>

#include <QString>

// The single pack is read one way everywhere: blanks around it dropped, any
// letter case; a packing that only starts or ends with it is a pack.
TEST(SinglePack, ThePackingReadsTheSinglePackTrimmedInAnyCase) {
    const struct {
        const char16_t* packing;
        bool single;
    } cases[] = {
        {u"SINGLE", true},   {u"single", true},     {u" Single ", true}, {u"\tsInGlE\n", true},
        {u"\u017Fingle", true},  // the long s: its capital is S
        {u"10's", false},    {u"", false},          {u"SINGLES", false}, {u"Singl", false},
        {u"Sin gle", false}, {u"Single 10", false}, {u"1 Single", false},
    };
    for (const auto& c : cases) {
        const QString packing = QString::fromUtf16(c.packing);
        EXPECT_EQ(isSinglePack(packing), c.single) << '"' << packing.toStdString() << '"';
    }
    EXPECT_FALSE(isSinglePack(QString())) << "a null packing";
}

// A line's factor: 1 for the single pack without asking the batch, else the
// batch's cf, never below 1 (a batch of cf 0 or a failed look-up counts units).
TEST(SinglePack, TheLineFactorAsksTheBatchOnlyForAPack) {
    struct Case { const char* packing; int batchCf, cf; bool asked; };  // asked: the batch's cf read
    const Case cases[] = {
        {"Single", 10, 1, false}, {" single ", 0, 1, false}, {"10's", 10, 10, true},
        {"10's", 0, 1, true},     {"Strip", -3, 1, true},    {"", 12, 12, true},
    };
    for (const Case& c : cases) {
        int asked = 0;
        const int cf = lineCf(QString::fromLatin1(c.packing), [&] {
            ++asked;
            return qint16(c.batchCf);
        });
        EXPECT_EQ(cf, c.cf) << c.packing << " of cf " << c.batchCf;
        EXPECT_EQ(asked, c.asked ? 1 : 0) << c.packing;
    }
}
