#include "libs/import/ImportSheet.h"
#include "libs/import/ImportText.h"

#include "support/XlsWriter.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ImportSheet, ReadsTheFirstWorksheetByItsHeaderRow) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xls"));
    const QList<QVariantList> data{
        {QStringLiteral("Name"), QStringLiteral("Rate"), QVariant(), QStringLiteral("Expiry"),
         QStringLiteral("Mixed")},
        {QStringLiteral("Crocin \"500\""), 12.5, QStringLiteral("x"), QDate(2026, 3, 31), 4.0},
        {},
        {QStringLiteral("Dolo ₹"), 3.0, QVariant(), QDate(2027, 1, 31), QStringLiteral("A1")},
    };
    ASSERT_TRUE(XlsWriter::write(
        path, {{QStringLiteral("Data"), data}, {QStringLiteral("Other"), {{QStringLiteral("y")}}}}));

    const ImportSheet s = ImportSheet::read(path);
    EXPECT_EQ(s.name, QStringLiteral("Data"));
    EXPECT_EQ(s.fields, (QStringList{"Name", "Rate", "F3", "Expiry", "Mixed"}));
    EXPECT_EQ(s.fieldTypes,
              (QList<int>{ImportText::kTextField, ImportText::kDoubleField, ImportText::kTextField,
                          ImportText::kDateField, ImportText::kTextField}));
    ASSERT_EQ(s.rows.size(), 2) << "the blank row is no record";
    EXPECT_EQ(s.rowNumbers, (QList<int>{2, 4}));
    EXPECT_EQ(s.rows[0][0], QVariant(QStringLiteral("Crocin \"500\"")));
    EXPECT_EQ(s.rows[0][1].toDouble(), 12.5);
    EXPECT_EQ(s.rows[0][3], QVariant(QDate(2026, 3, 31)));
    EXPECT_TRUE(s.rows[1][2].isNull());
    EXPECT_EQ(s.rows[1][0].toString(), QStringLiteral("Dolo ₹"));
    EXPECT_EQ(s.fieldIndex(QStringLiteral("expiry")), 3);
    EXPECT_EQ(s.fieldIndex(QStringLiteral("Batch")), -1);
}

// The kind of a file is told by its first bytes, whatever its name says.
TEST(ImportSheet, RefusesWhatIsNoWorkbookWhateverItsName) {
    QTemporaryDir dir;
    auto file = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const struct {
        QString path;
        QString says;
    } cases[] = {
        {file(QStringLiteral("broken.xlsx"), QByteArray("PK\x03\x04 zipped parts", 17)),
         QStringLiteral("it is no zip package")},
        {file(QStringLiteral("renamed.xls"), QByteArray("PK\x03\x04 zipped parts", 17)),
         QStringLiteral("it is no zip package")},
        {file(QStringLiteral("text.xls"), "Name,Rate\nCrocin,12\n"), QStringLiteral("is no Excel workbook")},
        {file(QStringLiteral("ole.xls"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 no more", 16)),
         QStringLiteral("cannot be read as an Excel 97-2003 workbook")},
        {dir.filePath(QStringLiteral("missing.xls")), QStringLiteral("cannot be opened")},
    };
    for (const auto& c : cases) {
        try {
            ImportSheet::read(c.path);
            ADD_FAILURE() << "read " << c.path.toStdString();
        } catch (const ImportError& e) {
            EXPECT_TRUE(e.description().contains(c.says)) << e.description().toStdString();
        }
    }
}
