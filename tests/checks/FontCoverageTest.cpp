// The fonts that setup installs cover the scripts a pharmacy here types and
// prints: a Devanagari name and an Arabic dosage line render with no missing
// glyph (no empty boxes) in the fonts the program's windows use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace {

// "Ramesh Kumar" in Devanagari, with conjuncts and vowel signs.
const QString kDevanagariName = QString::fromUtf8("रमेश कुमार शर्मा");
// "One tablet twice a day" in Arabic.
const QString kArabicDosage = QString::fromUtf8("قرص واحد مرتين يوميا");

// The glyphs the text is drawn with, as laid out (shaped, with font fallback):
// each glyph's index and whether its font says it has the character.
struct Laid {
    int glyphs = 0;
    int missing = 0;  // glyph 0 is the font's "missing glyph" box
    QStringList families;
};

Laid layOut(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();
    Laid laid;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        laid.families << run.rawFont().familyName();
        for (quint32 g : run.glyphIndexes()) {
            ++laid.glyphs;
            if (g == 0) ++laid.missing;
        }
    }
    return laid;
}

bool someFamilySupports(QFontDatabase::WritingSystem ws, QString* which) {
    const QStringList families = QFontDatabase::families(ws);
    for (const QString& f : families) {
        if (QFontDatabase::isPrivateFamily(f)) continue;
        *which = f;
        return true;
    }
    return false;
}

// The fonts the windows use: the application's font and the families the
// converted forms name.
QList<QFont> programFonts() {
    return {QApplication::font(), QFont(QStringLiteral("MS Sans Serif")), QFont(QStringLiteral("Arial")),
            QFont(QStringLiteral("Courier New")), QFont(QStringLiteral("Tahoma"))};
}

}  // namespace

TEST(Fonts, AFamilyCoversDevanagari) {
    QString family;
    EXPECT_TRUE(someFamilySupports(QFontDatabase::Devanagari, &family))
        << "no installed font covers Devanagari: scripts/setup.sh must install one";
}

TEST(Fonts, AFamilyCoversArabic) {
    QString family;
    EXPECT_TRUE(someFamilySupports(QFontDatabase::Arabic, &family))
        << "no installed font covers Arabic: scripts/setup.sh must install one";
}

TEST(Fonts, ADevanagariNameRendersWithoutMissingGlyphs) {
    for (const QFont& font : programFonts()) {
        const QFontMetrics fm(font);
        for (char32_t c : kDevanagariName.toUcs4())
            EXPECT_TRUE(fm.inFontUcs4(c)) << font.family().toStdString() << " U+" << std::hex << uint(c);
        const Laid laid = layOut(kDevanagariName, font);
        EXPECT_GT(laid.glyphs, 0) << font.family().toStdString();
        EXPECT_EQ(laid.missing, 0) << font.family().toStdString() << " draws with "
                                   << laid.families.join(", ").toStdString();
    }
}

TEST(Fonts, AnArabicDosageLineRendersWithoutMissingGlyphs) {
    for (const QFont& font : programFonts()) {
        const QFontMetrics fm(font);
        for (char32_t c : kArabicDosage.toUcs4())
            EXPECT_TRUE(fm.inFontUcs4(c)) << font.family().toStdString() << " U+" << std::hex << uint(c);
        const Laid laid = layOut(kArabicDosage, font);
        EXPECT_GT(laid.glyphs, 0) << font.family().toStdString();
        EXPECT_EQ(laid.missing, 0) << font.family().toStdString() << " draws with "
                                   << laid.families.join(", ").toStdString();
    }
}

// The raw font that lays out the Devanagari name holds every character itself.
TEST(Fonts, TheDevanagariFontHoldsEveryCharacter) {
    QTextLayout layout(kDevanagariName, QApplication::font());
    layout.beginLayout();
    layout.createLine().setLineWidth(10000);
    layout.endLayout();
    bool sawDevanagariFont = false;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        if (!raw.supportedWritingSystems().contains(QFontDatabase::Devanagari)) continue;
        sawDevanagariFont = true;
        for (char32_t c : kDevanagariName.toUcs4()) {
            if (c == U' ') continue;
            EXPECT_TRUE(raw.supportsCharacter(c)) << raw.familyName().toStdString();
        }
    }
    EXPECT_TRUE(sawDevanagariFont);
}
