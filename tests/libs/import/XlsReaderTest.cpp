// An .xls workbook is read by the reader program in a process of its own:
// what FreeXL does on a hostile file ends that process, never the program,
// and whatever way the reading fails the user gets a refusal naming the file.

#include "libs/import/ImportSheet.h"
#include "libs/import/XlsChild.h"
#include "libs/import/xlsreader/XlsLongTexts.h"
#include "libs/import/xlsreader/XlsWire.h"

#include "support/XlsWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// A refusal's whole text: the box's words and, for a workbook that is not
// read, what the reader found (its detail, for the import's log).
[[maybe_unused]] QString toldOf(const ImportError& e) {
    const auto* unreadable = dynamic_cast<const UnreadableWorkbook*>(&e);
    return unreadable ? e.description() + QLatin1Char('\n') + unreadable->detail() : e.description();
}

} // namespace

namespace {

// The reader processes this process has started that still exist (a zombie
// counts: it was not waited for).
QList<qint64> readerChildren() {
    QList<qint64> found;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        // pid (comm) state ppid ...
        const qsizetype close = line.lastIndexOf(')');
        const QByteArray comm = line.mid(line.indexOf('(') + 1, close - line.indexOf('(') - 1);
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (comm.startsWith("corvena-xls-rea") && rest.value(1) == self.toLatin1()) found << pid.toLongLong();
    }
    return found;
}

QString sheetOf(const QTemporaryDir& dir, int rows) {
    QList<QVariantList> data{{QStringLiteral("Name"), QStringLiteral("MRP"), QStringLiteral("Expiry")}};
    for (int i = 1; i <= rows; ++i)
        data << QVariantList{QStringLiteral("Crocin %1").arg(i), 99.0 + i / 100.0, QDate(2027, 1, 1 + i % 28)};
    const QString path = dir.filePath(QStringLiteral("sheet%1.xls").arg(rows));
    EXPECT_TRUE(XlsWriter::write(path, {{QStringLiteral("Stock"), data}}));
    return path;
}

} // namespace

// The inputs the fuzzer found faults with, FreeXL's own among them (a segfault
// opening the file and reading a record, heap overflows, a claimed sheet
// allocated whole): each is refused naming the file, and a sound workbook
// reads right after, in this same process, with no reader left behind.
TEST(XlsReader, WorkbooksFreeXLFailsOnAreRefusedAndTheProgramReadsOn) {
    const QDir found(QStringLiteral(CORVENA_FUZZ_FOUND "/xls"));
    const QStringList files = found.entryList({QStringLiteral("*.xls")}, QDir::Files);
    ASSERT_GE(files.size(), 8);
    QTemporaryDir dir;
    const QString sound = sheetOf(dir, 3);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString path = found.filePath(name);
        if (name == QLatin1String("no-columns-many-rows.xls")) {
            // Read as the empty sheet it is, whatever rows it claims.
            const ImportSheet sheet = ImportSheet::read(path);
            EXPECT_TRUE(sheet.fields.isEmpty());
            EXPECT_EQ(sheet.records, 0);
            continue;
        }
        try {
            (void)ImportSheet::scan(path);
            ADD_FAILURE() << "read";
        } catch (const ImportError& e) {
            const QString text = toldOf(e);
            EXPECT_TRUE(text.contains(path)) << text.toStdString();
            // What FreeXL does on its faults differs between builds (under the
            // sanitizer the reader stops at the fault); the checks before FreeXL do not.
            if (!name.startsWith(QLatin1String("freexl-"))) {
                EXPECT_TRUE(text.contains(QLatin1String("its header or directory is damaged"))) << text.toStdString();
            }
            EXPECT_TRUE(text.contains(QLatin1String("cannot be read")) || text.contains(QLatin1String("holds no worksheet")))
                << text.toStdString();
        }
        const ImportSheet sheet = ImportSheet::read(sound);
        EXPECT_EQ(sheet.rows.size(), 3);
        EXPECT_EQ(sheet.rows.value(2).value(1).toDouble(), 99.03);
        EXPECT_TRUE(readerChildren().isEmpty());
    }
}

// A Cancel while the rows come kills the reader there: the reading ends with
// ImportCancelled, and the reader that was running is gone, waited for.
TEST(XlsReader, ACancelMidReadKillsTheReader) {
    QTemporaryDir dir;
    const QString path = sheetOf(dir, 60000);
    QList<qint64> running;
    qint64 lastDone = 0, told = 0;
    const SheetProgress progress = [&](qint64 done, qint64 total) {
        lastDone = done;
        told = total;
        if (done < 2000) return true;
        running = readerChildren();
        return false;
    };
    EXPECT_THROW(ImportSheet::scan(path, progress), ImportCancelled);
    EXPECT_EQ(told, 60001) << "the rows the sheet states";
    EXPECT_LT(lastDone, 3000) << "stopped where it was asked";
    ASSERT_EQ(running.size(), 1) << "the reader was still reading";
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(running[0])));
    EXPECT_TRUE(readerChildren().isEmpty());
}

namespace {

// Stream records as the reader writes them.
QByteArray u16(quint16 v) {
    QByteArray b;
    b += char(v & 0xFF);
    b += char(v >> 8);
    return b;
}
QByteArray u32(quint32 v) {
    return u16(quint16(v)) + u16(quint16(v >> 16));
}
QByteArray text(const QByteArray& t) {
    return u32(quint32(t.size())) + t;
}
QByteArray sheet(quint32 rows, quint16 columns) {
    return QByteArray(XlsWire::kMagic, sizeof XlsWire::kMagic) + 'S' + u32(rows) + u16(columns) + text("Stock");
}
QByteArray textRow(quint32 row, const QList<QByteArray>& cells) {
    QByteArray r = 'R' + u32(row);
    for (const QByteArray& c : cells) r += char(XlsWire::kText) + text(c);
    return r;
}

} // namespace

// Whatever way the reader's reading ends short of the sheet's end, the
// reading is refused with the one refusal of an unreadable workbook, saying
// why; rows that came before it were handed on.
TEST(XlsReader, AReaderThatFailsOrAnswersWronglyIsRefused) {
    QTemporaryDir dir;
    const QString book = sheetOf(dir, 1);
    const QByteArray good = sheet(3, 2) + textRow(0, {"Name", "Batch"}) + textRow(1, {"Dolo 650", "B1"});
    const struct {
        const char* what;
        QByteArray bytes; // written by the fake reader
        const char* then; // the shell's end of the fake reader
        const char* says;
        int rows; // handed on before the refusal
    } cases[] = {
        {"no stream", "Name,Batch\n", "exit 0", "its reader's answer is damaged", 0},
        {"a crash after two rows", good, "kill -SEGV $$", "its reader failed on it", 2},
        {"a crash inside a row", good + textRow(2, {"Calpol"}), "kill -SEGV $$", "its reader failed on it", 2},
        {"an end without a sheet's end", good, "exit 0", "its reader failed on it", 2},
        {"the memory bound", sheet(3, 2), "exit 3", "takes more than the 300 MB of memory a reading may take", 0},
        {"the time bound", sheet(3, 2), "exit 4", "takes longer than the 60 seconds a reading may take", 0},
        {"a row out of order", good + textRow(1, {"Calpol", "C1"}), "exit 0", "its reader's answer is damaged", 2},
        {"a row past the sheet", good + textRow(3, {"Calpol", "C1"}), "exit 0", "its reader's answer is damaged", 2},
        {"an unknown cell", good + 'R' + u32(2) + char(9), "exit 0", "its reader's answer is damaged", 2},
        {"bytes after the end", good + 'Z' + 'Z', "exit 0", "its reader's answer is damaged", 2},
        // A header row of 257 cells of the longest text: refused once its texts pass the sheet's.
        {"a row of more text than a sheet's", sheet(2, 257) + textRow(0, QList<QByteArray>(257, QByteArray(32767 * 3, 'x'))),
         "exit 0", "holds more than the 25165824 characters of text an import reads", 0},
        {"a cell FreeXL cannot read", good + 'E' + char(XlsWire::kNoCell) + u32(2) + u32(1), "exit 0",
         "The cell at row 3, column 2 of", 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString data = dir.filePath(QStringLiteral("stream%1").arg(++n));
        const QString program = dir.filePath(QStringLiteral("reader%1").arg(n));
        QFile d(data), p(program);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly) && d.write(c.bytes) == c.bytes.size());
        d.close();
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        p.write(QStringLiteral("#!/bin/sh\ncat '%1'\n%2\n").arg(data, QLatin1String(c.then)).toUtf8());
        p.close();
        p.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        int rows = 0;
        try {
            XlsChild reader(book, {}, program);
            int row = 0;
            QVariantList cells;
            qint64 characters = 0;
            while (reader.next(row, cells, characters)) {
                EXPECT_EQ(row, rows);
                EXPECT_EQ(cells.size(), 2);
                ++rows;
            }
            ADD_FAILURE() << "read to its end";
        } catch (const ImportError& e) {
            EXPECT_TRUE(toldOf(e).contains(QLatin1String(c.says))) << toldOf(e).toStdString();
            EXPECT_TRUE(toldOf(e).contains(book)) << toldOf(e).toStdString();
        }
        EXPECT_EQ(rows, c.rows);
    }
}

// A workbook that cannot be read is refused in words, naming the file: one
// cut short (FreeXL's read error). A text gnumeric's ssconvert writes over
// three records or more (20,000 characters), which FreeXL loses the sheets
// for, is read cut to the characters the reader keeps, the rest of the
// sheet as it stands; one of 8,300 characters reads whole.
TEST(XlsReader, AnUnreadableWorkbookIsToldInWords) {
    QTemporaryDir dir;
    for (const int part : {2, 3, 4}) {
        SCOPED_TRACE(part);
        const QString cut = sheetOf(dir, 300);
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() * (part - 1) / part));
        f.close();
        try {
            (void)ImportSheet::scan(cut);
            ADD_FAILURE() << "read";
        } catch (const UnreadableWorkbook& e) {
            EXPECT_EQ(e.description(), QStringLiteral("The file is damaged, or is not a workbook that can be imported: ") +
                                           QFileInfo(cut).fileName());
            EXPECT_EQ(e.detail(), QStringLiteral("The workbook %1 cannot be read as an Excel 97-2003 workbook "
                                                 "(.xls): the file is damaged or ends early (it is shorter than "
                                                 "its own directory says).")
                                      .arg(cut));
        }
    }
    for (const int n : {8300, 20000}) {
        SCOPED_TRACE(n);
        const QString csv = dir.filePath(QStringLiteral("long%1.csv").arg(n)), xls = dir.filePath(QStringLiteral("long%1.xls").arg(n));
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Name,Code\n" + QByteArray(n, 'x') + ",A1\nshort,A2\n");
        f.close();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("ssconvert"), {QStringLiteral("--export-type=Gnumeric_Excel:excel_biff8"), csv, xls});
        ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
        const ImportSheet sheet = ImportSheet::read(xls);
        ASSERT_EQ(sheet.rows.size(), 2);
        EXPECT_EQ(sheet.rows[0], (QVariantList{QString(n == 8300 ? n : int(XlsLongTexts::kKeptCharacters), QLatin1Char('x')),
                                               QStringLiteral("A1")}));
        EXPECT_EQ(sheet.rows[1], (QVariantList{QStringLiteral("short"), QStringLiteral("A2")}));
    }
}
