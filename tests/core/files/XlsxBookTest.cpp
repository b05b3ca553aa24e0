#include "core/files/XlsxBook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <stdexcept>

namespace {

QByteArray escaped(const QByteArray& utf8) {
    QByteArray out;
    Xlsx::appendEscaped(out, utf8);
    return out;
}

QByteArray unzipped(const QString& book, const QString& part) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), book, part});
    if (!unzip.waitForFinished(30000)) return {};
    return unzip.readAllStandardOutput();
}

// The cells of the sheet as "A1=text" in the order they stand in the file.
QStringList cellsInFileOrder(const QString& book) {
    QXmlStreamReader xml(unzipped(book, QStringLiteral("xl/worksheets/sheet1.xml")));
    QStringList cells;
    QString ref;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("c")) ref = xml.attributes().value(QLatin1String("r")).toString();
        else if (xml.name() == QLatin1String("t")) cells << ref + QLatin1Char('=') + xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return cells;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(XlsxText, CellTextsAreEscapedAndWhatXmlCannotHoldIsDropped) {
    const struct {
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"Paracetamol 500", "Paracetamol 500"},
        {"a<b & c>d", "a&lt;b &amp; c&gt;d"},
        {"\"x\" 'y'", "&quot;x&quot; &apos;y&apos;"},
        {"a\tb\nc", "a\tb\nc"},                        // tab and LF stay
        {"a\r\nb", "a&#13;\nb"},                       // a bare CR would be read as LF
        {QByteArray("a\0b\x01" "c\x1f" "d\x0b", 8), "abcd"},  // control characters go
        {"\xEF\xBF\xBE" "x\xEF\xBF\xBF", "x"},           // U+FFFE, U+FFFF go
        {"\xEF\xBC\x81 \xE2\x82\xAC \xC3\xA9", "\xEF\xBC\x81 \xE2\x82\xAC \xC3\xA9"},  // other characters stay
        {"tail \xEF", "tail \xEF"},
        {"_x0041_ and _X0041_", "_x005F_x0041_ and _X0041_"},  // a reader would show "A"
        {"a_b _x41_ _xABCG_ _x004", "a_b _x41_ _xABCG_ _x004"},
    };
    for (const auto& c : cases) EXPECT_EQ(escaped(c.in), c.out) << c.in.toStdString();

    const struct {
        int column;
        const char* name;
    } columns[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto& c : columns) EXPECT_EQ(Xlsx::columnName(c.column), c.name) << c.column;
}

TEST(XlsxBook, CellsGoInColumnOrderTheLastTextOfACellStandsAndEmptyRowsKeepTheirNumbers) {
    QTemporaryDir dir;
    const QString book = dir.filePath("b.xlsx");
    Xlsx::Book b;
    b.save(book, [](Xlsx::Row& r) {
        switch (r.number()) {
        case 0:  // in order
            r.text(0, "a");
            r.text(1, "b");
            r.text(27, "ab");
            return true;
        case 1:  // out of order, and column B written twice
            r.text(2, "c");
            r.text(1, "first");
            r.text(0, "a");
            r.text(1, "second");
            return true;
        case 2: return true;  // nothing in row 3
        case 3:
            r.text(-1, "before A");
            r.text(Xlsx::kMaxColumns, "after XFD");
            r.text(3, "");
            return true;
        default: return false;
        }
    });
    EXPECT_EQ(cellsInFileOrder(book),
              (QStringList{"A1=a", "B1=b", "AB1=ab", "A2=a", "B2=second", "C2=c", "D4="}));
}

// A sheet of several megabytes is deflated in stretches on several threads;
// they must join into one stream that unpacks to every row in order.
TEST(XlsxBook, ALargeSheetUnpacksWholeWithItsChecksumRight) {
    QTemporaryDir dir;
    const QString book = dir.filePath("big.xlsx");
    constexpr int kRows = 40000;
    const auto textOf = [](int row, int col) {
        return QByteArray::number(qint64(row) * 7919 + col * 104729, 36) + " Paracetamol " + QByteArray::number(row);
    };
    Xlsx::Book().save(book, [&](Xlsx::Row& r) {
        if (r.number() == kRows) return false;
        for (int c = 0; c < 3; ++c) r.text(c, textOf(r.number(), c));
        return true;
    });
    QProcess test;
    test.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), book});
    ASSERT_TRUE(test.waitForFinished(60000));
    EXPECT_EQ(test.exitCode(), 0) << test.readAll().toStdString();

    const QByteArray sheet = unzipped(book, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_GT(sheet.size(), 8 * 1024 * 1024);
    QXmlStreamReader xml(sheet);
    int cells = 0;
    int wrong = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("t")) continue;
        if (xml.readElementText().toUtf8() != textOf(cells / 3, cells % 3)) ++wrong;
        ++cells;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(cells, 3 * kRows);
    EXPECT_EQ(wrong, 0);
}

TEST(XlsxBook, AFailedSaveLeavesNoFileOrTheEarlierOne) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("nofolder/b.xlsx");
    try {
        Xlsx::Book().save(missing, [](Xlsx::Row&) { return false; });
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Cannot write " + missing + ": ")) << e.what();
    }
    EXPECT_FALSE(QFile::exists(missing));

    const QString book = dir.filePath("b.xlsx");
    {
        QFile f(book);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    // A row source that fails half way, and a sheet longer than a worksheet.
    const std::function<bool(Xlsx::Row&)> sources[] = {
        [](Xlsx::Row& r) {
            if (r.number() == 5000) throw std::runtime_error("the rows cannot be read");
            r.text(0, "some text to fill the package a little");
            return true;
        },
        [](Xlsx::Row& r) {
            if (r.number() == Xlsx::kMaxRows) r.text(0, "one row too many");
            return r.number() <= Xlsx::kMaxRows;
        },
    };
    const char* why[] = {"the rows cannot be read", "a worksheet holds at most 1048576 rows."};
    for (int i = 0; i < 2; ++i) {
        try {
            Xlsx::Book().save(book, sources[i]);
            ADD_FAILURE() << "source " << i << " saved";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), "Cannot write " + book + ": " + why[i]);
        }
        EXPECT_EQ(readAll(book), "earlier") << "source " << i;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"b.xlsx"}) << "source " << i;
    }

    // The last row a worksheet holds is written.
    Xlsx::Book().save(book, [](Xlsx::Row& r) {
        if (r.number() == Xlsx::kMaxRows - 1) r.text(0, "last");
        return r.number() < Xlsx::kMaxRows;
    });
    EXPECT_EQ(cellsInFileOrder(book), QStringList{"A1048576=last"});
}
