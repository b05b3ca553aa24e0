#include "libs/backup/DumpFormat.h"

#include "core/db/DbError.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QTemporaryFile>

using namespace DumpFormat;

namespace {

QVariant roundTrip(const QVariant& value, ValueKind kind) {
    const QString line = QStringLiteral("insert into `t`(a) values (") + encodeValue(value, kind) + QLatin1Char(')');
    Statement st;
    QString why;
    EXPECT_TRUE(parseStatement(line, st, why)) << line.toStdString() << ": " << why.toStdString();
    return st.values.value(0);
}

}  // namespace

TEST(DumpFormat, TextAndBinaryValuesReadBackWhole) {
    const QString texts[] = {
        QStringLiteral("O'Brien's \"shop\""), QStringLiteral("C:\\temp\\new\\x"), QStringLiteral("line1\r\nline2\rend"),
        QStringLiteral("a,b#c),(d"),         QStringLiteral("\\'"),              QString(QChar(0)) + QStringLiteral("z"),
        QStringLiteral("Café – ₹ 12"),       QStringLiteral(""),
    };
    for (const QString& t : texts) {
        const QString encoded = encodeValue(t, ValueKind::Text);
        EXPECT_FALSE(encoded.contains(QLatin1Char('\r'))) << "a raw CR would end the line";
        EXPECT_EQ(roundTrip(t, ValueKind::Text).toString(), t);
    }
    const QByteArray bytes("\x00\x01'\\\r\n\xff", 7);
    EXPECT_EQ(encodeValue(bytes, ValueKind::Binary), QStringLiteral("X'0001275C0D0AFF'"));
    EXPECT_EQ(roundTrip(bytes, ValueKind::Binary).toByteArray(), bytes);
    EXPECT_EQ(roundTrip(QByteArray(""), ValueKind::Binary).toByteArray(), QByteArray(""));

    EXPECT_EQ(encodeValue(QVariant(), ValueKind::Text), QStringLiteral("null"));
    EXPECT_TRUE(roundTrip(QVariant(), ValueKind::Text).isNull());
    EXPECT_EQ(encodeValue(QDate(2024, 2, 29), ValueKind::Date), QStringLiteral("'2024-02-29 00:00:00'"));
    EXPECT_EQ(encodeValue(QDateTime(QDate(2024, 2, 29), QTime(23, 5, 9)), ValueKind::DateTime),
              QStringLiteral("'2024-02-29 23:05:09'"));
    EXPECT_EQ(encodeValue(QStringLiteral("-1234.50"), ValueKind::Plain), QStringLiteral("-1234.50"));
    EXPECT_EQ(roundTrip(QStringLiteral("-1234.50"), ValueKind::Plain).toString(), QStringLiteral("-1234.50"));
    EXPECT_EQ(encodeValue(true, ValueKind::Plain), QStringLiteral("True"));
    // A plain value that is no number never travels unquoted.
    EXPECT_EQ(encodeValue(QStringLiteral("1) ; drop"), ValueKind::Plain), QStringLiteral("'1) ; drop'"));
}

// A value as the server's text protocol sends it is written as the converted
// value is, within the room the writer sizes its buffer by.
TEST(DumpFormat, ServerTextIsWrittenAsTheConvertedValue) {
    struct Case {
        QByteArray server;  // null: NULL
        ValueKind kind;
        QVariant converted;
    };
    const Case cases[] = {
        {QByteArray("O'Brien \\ \r\n\0x", 14), ValueKind::Text, QString::fromLatin1("O'Brien \\ \r\n\0x", 14)},
        {QByteArray("Caf\xc3\xa9 \xe2\x82\xb9"), ValueKind::Text, QStringLiteral("Café ₹")},
        {QByteArray(""), ValueKind::Text, QString("")},
        {QByteArray(), ValueKind::Text, QVariant()},
        {QByteArray(), ValueKind::Plain, QVariant()},
        {QByteArray("\x00\r\n'\\\xff", 6), ValueKind::Binary, QByteArray("\x00\r\n'\\\xff", 6)},
        {QByteArray(""), ValueKind::Binary, QByteArray("")},
        {QByteArray("-12345.6789"), ValueKind::Plain, QStringLiteral("-12345.6789")},
        {QByteArray("0.0000"), ValueKind::Plain, QStringLiteral("0.0000")},
        {QByteArray("-2.5e-7"), ValueKind::Plain, QStringLiteral("-2.5e-7")},
        {QByteArray("1) ; drop"), ValueKind::Plain, QStringLiteral("1) ; drop")},
        {QByteArray("2024-02-29"), ValueKind::Date, QDate(2024, 2, 29)},
        {QByteArray("1999-12-31"), ValueKind::Date, QDate(1999, 12, 31)},
        {QByteArray("0000-00-00"), ValueKind::Date, QStringLiteral("0000-00-00 00:00:00")},
        {QByteArray("1999-12-31 23:59:59"), ValueKind::DateTime, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))},
        {QByteArray("2000-01-01 00:00:00"), ValueKind::DateTime, QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
    };
    for (const Case& c : cases) {
        const QString want = encodeValue(c.converted, c.kind);
        const char* data = c.server.isNull() ? nullptr : c.server.constData();
        QByteArray appended("x");
        appendRawValue(appended, data, c.server.size(), c.kind);
        EXPECT_EQ(appended, "x" + want.toUtf8()) << want.toStdString();
        // Written at the end of a buffer of exactly the room it may take.
        const qsizetype room = rawValueRoom(data ? c.server.size() : -1);
        QByteArray buffer(room, '#');
        const char* end = writeRawValue(buffer.data(), data, c.server.size(), c.kind);
        ASSERT_LE(end - buffer.constData(), room) << want.toStdString();
        EXPECT_EQ(QByteArray(buffer.constData(), end - buffer.constData()), want.toUtf8());
    }
}

// The writer's lines reach the file in the order given, whether written a line,
// a run or a held block at a time, past its buffers; a file that takes no more
// fails the writer at its next write or flush, not before its buffer left.
TEST(DumpFormat, WrittenLinesReachTheFileInOrderAndAFullFileFails) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    QByteArray expected;
    {
        LineWriter out(file);
        for (int i = 0; i < 30000; ++i) {
            const QByteArray run = QByteArray::number(i) + QByteArray(100, char('a' + i % 26)) + "\r\n";
            if (i % 3 == 0) out.write(QString::fromLatin1(run.chopped(2)));
            else if (i % 3 == 1) out.writeLines(run);
            else out.writeBlock(run);
            expected += run;
        }
        out.flush();
    }
    file.seek(0);
    EXPECT_TRUE(file.readAll() == expected);

    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly)) GTEST_SKIP() << "no /dev/full";
    LineWriter out(full);
    const auto fill = [&] {
        for (int i = 0; i < 100; ++i) out.writeLines(QByteArray(64 * 1024, 'z') + "\r\n");
        out.flush();
    };
    try {
        fill();
        ADD_FAILURE() << "a full file took the lines";
    } catch (const DbException& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Cannot write \"/dev/full\": ")))
            << e.description().toStdString();
    }
    EXPECT_THROW(out.flush(), DbException) << "the failure stays";
}

TEST(DumpFormat, OnlyTheDumpsOwnStatementFormsAreAccepted) {
    struct Case {
        const char* line;
        bool accepted;
    };
    const Case cases[] = {
        {"drop table if exists `product`", true},
        {"insert into `product`(PCode,PName) values (1,'a')", true},
        {"replace into `product`(PCode,PName) values (null,'a\\'b')", true},
        {"delete from `saledet` where code in (1,'2',3)", true},
        {"CREATE TABLE `product` (\n  `PCode` int(11) NOT NULL,\n  `Rate` decimal(12,2) DEFAULT 0.00 COMMENT 'a.b; select',\n"
         "  PRIMARY KEY (`PCode`),\n  KEY `ix` (`Rate`)\n) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4",
         true},
        {"drop database corvena", false},
        {"drop table if exists `a`; drop database corvena", false},
        {"update `product` set PName='x'", false},
        {"insert into `product`(PCode) values (1); drop database corvena", false},
        {"insert into `product`(PCode) values (1),(2)", false},
        {"insert into `product`(PCode,PName) values (1)", false},
        {"insert into `product`(PCode) values (sleep(5))", false},
        {"insert into `product`(PCode) select * from `ledger`", false},
        {"insert into `mysql`.`user`(a) values (1)", false},
        {"insert into `product`(`PCode` ) values (1) on duplicate key update PCode=2", false},
        {"delete from `product` where code in (1) or 1=1", false},
        {"delete from `product`", false},
        {"CREATE TABLE `t` (`a` int) SELECT * FROM mysql.user", false},
        {"CREATE TABLE `t` LIKE `ledger`", false},
        {"CREATE TABLE `t` (`a` int) ENGINE=CONNECT TABLE_TYPE=CSV FILE_NAME='/etc/passwd'", false},
        {"CREATE TABLE `t` (`a` int) DATA DIRECTORY='/tmp'", false},
        {"CREATE TABLE `t` (`a` int, CONSTRAINT f FOREIGN KEY (`a`) REFERENCES `other`.`x` (`a`))", false},
        {"CREATE TABLE `t` (`a` int); drop database corvena", false},
        {"CREATE TABLE `t` (`a` text DEFAULT (load_file('/etc/passwd')))", false},
        {"CREATE TABLE `t` (`a` int CHECK (sleep(5) = 0))", false},
        {"CREATE DATABASE `x`", false},
        {"select * from `product`", false},
    };
    for (const Case& c : cases) {
        Statement st;
        QString why;
        EXPECT_EQ(parseStatement(QString::fromUtf8(c.line), st, why), c.accepted) << c.line << " " << why.toStdString();
    }

    Statement st;
    QString why;
    ASSERT_TRUE(parseStatement(QString::fromUtf8(cases[4].line), st, why));
    EXPECT_EQ(st.createColumns, (QStringList{QStringLiteral("PCode"), QStringLiteral("Rate")}));
}

// A line read into the Statement of the line before it gives what it gives
// read on its own, whether it shares the line before's head or not, and a
// refused line refuses alike.
TEST(DumpFormat, ALineAfterARowReadsAsOnItsOwn) {
    const char* const before = "insert into `t`(a,b) values (1,'x')";
    const char* const lines[] = {
        "insert into `t`(a,b) values (2,'it''s')",
        "insert into `t`(a,b) values(3,null)",
        "insert into `t`(a,b) values (4)",
        "insert into `t`(a,b) values (5,'y') x",
        "insert into `t`(a,b) valuesx (6,'z')",
        "insert into `t`(a,b) values (7,sleep(1))",
        "insert into `t`(a,bc) values (8,'w')",
        "insert into `u`(a,b) values (9,'v')",
        "replace into `t`(a,b) values (10,'u')",
        "delete from `t` where a in (11,12)",
        "drop table if exists `t`",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        Statement alone, after;
        QString whyAlone, whyAfter;
        const bool readAlone = parseStatement(QString::fromUtf8(line), alone, whyAlone);
        ASSERT_TRUE(parseStatement(QString::fromUtf8(before), after, whyAfter));
        whyAfter.clear();
        EXPECT_EQ(parseStatement(QString::fromUtf8(line), after, whyAfter), readAlone);
        EXPECT_EQ(whyAfter, whyAlone);
        if (!readAlone) continue;
        EXPECT_EQ(after.kind, alone.kind);
        EXPECT_EQ(after.table, alone.table);
        EXPECT_EQ(after.columns, alone.columns);
        EXPECT_EQ(after.values, alone.values);
    }
}

TEST(DumpFormat, LinesEndAtCarriageReturnAndOldFilesReadAsWindows1252) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("#,Tables,1\r\ncreate\nover lines\r\n\r\nlast");
    file.seek(0);
    LineReader utf8(file, true);
    QString line;
    QStringList lines;
    while (utf8.next(line)) lines << line;
    EXPECT_EQ(lines, (QStringList{QStringLiteral("#,Tables,1"), QStringLiteral("create\nover lines"),
                                  QStringLiteral("last")}));
    EXPECT_FALSE(utf8.sawInvalidUtf8());

    QTemporaryFile old;
    ASSERT_TRUE(old.open());
    old.write("insert into `t`(a) values ('caf\xe9 \x80 5')\r\n");
    old.seek(0);
    LineReader asUtf8(old, true);
    ASSERT_TRUE(asUtf8.next(line));
    EXPECT_TRUE(asUtf8.sawInvalidUtf8());
    old.seek(0);
    LineReader asAnsi(old, false);
    ASSERT_TRUE(asAnsi.next(line));
    EXPECT_EQ(line, QStringLiteral("insert into `t`(a) values ('café € 5')"));
}

// Every byte decodes to one character that encodes back to it; a character the
// code page lacks has no encoding.
TEST(DumpFormat, Windows1252EncodesWhatItDecodes) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all += char(b);
    const QString text = fromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x81), QChar(0x0081));
    EXPECT_EQ(toWindows1252(text), std::optional<QByteArray>(all));
    EXPECT_EQ(toWindows1252(QStringLiteral("\u00A2 \u2122")), std::optional<QByteArray>("\xA2 \x99"));
    EXPECT_FALSE(toWindows1252(QStringLiteral("Rs \u20B9")).has_value());
    EXPECT_FALSE(toWindows1252(QStringLiteral("\u0100")).has_value());
}

// A line longer than the limit is refused once that many bytes came without its
// end, its number named; lines up to the limit, across the reader's blocks, pass.
TEST(DumpFormat, ALineLongerThanTheLimitIsRefused) {
    const qint64 limit = (qint64(1) << 20) + 10;  // over one read block
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("first\r\n");
    file.write(QByteArray(limit, 'y') + "\r\n");
    file.write(QByteArray(limit + 1, 'z') + "\r\nnever");
    file.seek(0);
    LineReader reader(file, true, limit);
    QString line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, QStringLiteral("first"));
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line.size(), limit);
    try {
        reader.next(line);
        ADD_FAILURE() << "a line over the limit was read";
    } catch (const DbException& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Line 3 of "))) << e.description().toStdString();
    }

    // A last line without its end counts the same.
    QTemporaryFile last;
    ASSERT_TRUE(last.open());
    last.write(QByteArray(3 << 20, 'w'));
    last.seek(0);
    LineReader lastReader(last, false, limit);
    EXPECT_THROW(lastReader.next(line), DbException);
}

// Lines parsed ahead on other threads come back as one reader and
// parseStatement give them, line by line: over many blocks, with headers,
// empty lines, runs of rows of changing heads, a refused line, a line that is
// not UTF-8, and a line over the limit only where it lies.
TEST(DumpFormat, LinesParsedAheadComeBackInTheirOrderAsReadOneByOne) {
    QByteArray bytes = "#,Tables,2\r\n\r\n";
    for (int i = 0; i < 9000; ++i) {
        if (i % 1500 == 0) bytes += "#,Table,`t" + QByteArray::number(i) + "`\r\n\r\n";
        if (i % 700 == 0) bytes += "insert into `u`(a,b) values (1,'x')\r";  // another head, CR alone
        bytes += "insert into `t`(a,b) values (" + QByteArray::number(i) + ",'it''s " + QByteArray::number(i) +
                 "\\r')\r\n";
        if (i == 4321) bytes += "insert into `t`(a,b) values (1)\r\n";  // refused
        if (i == 6000) bytes += "insert into `t`(a,b) values (2,'\xff')\r\n";  // not UTF-8
    }
    const qint64 limit = 64 << 10;
    const QByteArray tail = QByteArray(limit + 1, 'z') + "\r\nnever\r\n";
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(bytes + tail);
    file.flush();

    file.seek(0);
    LineReader one(file, true, limit);
    struct Expected {
        qint64 number;
        QString text;
        bool invalid, parsed;
        Statement st;
        QString why;
    };
    std::vector<Expected> expected;
    Statement st;
    QString line;
    bool invalidBefore = false;
    try {
        while (one.next(line)) {
            Expected e{one.lineNumber(), line, one.sawInvalidUtf8() && !invalidBefore, false, {}, {}};
            invalidBefore = one.sawInvalidUtf8();
            if (!line.startsWith(QLatin1Char('#'))) {
                e.parsed = parseStatement(line, st, e.why);
                e.st = st;
            }
            expected.push_back(std::move(e));
        }
        ADD_FAILURE() << "the long line was read";
    } catch (const DbException&) {
    }
    ASSERT_GT(expected.size(), size_t(9000));

    file.seek(0);
    StatementReader ahead(file, true, limit);
    size_t i = 0;
    try {
        while (const ReadLine* got = ahead.next()) {
            ASSERT_LT(i, expected.size());
            const Expected& e = expected[i++];
            ASSERT_EQ(got->number, e.number) << e.text.toStdString();
            EXPECT_EQ(got->text, e.text);
            EXPECT_EQ(got->invalidUtf8, e.invalid) << e.number;
            EXPECT_EQ(got->header, e.text.startsWith(QLatin1Char('#')));
            EXPECT_EQ(got->parsed, e.parsed) << e.number;
            EXPECT_EQ(got->why, e.why);
            EXPECT_EQ(got->statement.table, e.st.table);
            EXPECT_EQ(got->statement.columns, e.st.columns);
            EXPECT_EQ(got->statement.values, e.st.values) << e.number;
        }
        ADD_FAILURE() << "the long line was read";
    } catch (const DbException& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Line %1 of ").arg(expected.back().number + 1)))
            << e.description().toStdString();
    }
    EXPECT_EQ(i, expected.size());

    // Left after a few lines, it stops its threads and lets the file go.
    file.seek(0);
    {
        StatementReader early(file, true, limit);
        ASSERT_NE(early.next(), nullptr);
    }
    file.seek(0);
    StatementReader whole(file, true);  // no limit reached: it comes to the end
    qint64 count = 0;
    while (whole.next()) ++count;
    EXPECT_EQ(count, qint64(expected.size()) + 2);
    EXPECT_EQ(whole.linesRead(), expected.back().number + 2);
}
