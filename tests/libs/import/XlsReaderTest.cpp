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
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cmath>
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
// reads right after, in this same process, with no reader left behind, nor
// any copy of a workbook the reader made for FreeXL (it crashed reading one).
TEST(XlsReader, WorkbooksFreeXLFailsOnAreRefusedAndTheProgramReadsOn) {
    const QDir found(QStringLiteral(CORVENA_FUZZ_FOUND "/xls"));
    const QStringList files = found.entryList({QStringLiteral("*.xls")}, QDir::Files);
    ASSERT_GE(files.size(), 8);
    QTemporaryDir dir;
    const QString sound = sheetOf(dir, 3);
    // The reader's temporary files go where this test looks.
    QTemporaryDir readerTemp;
    const QByteArray temp = qgetenv("TMPDIR");
    qputenv("TMPDIR", readerTemp.path().toLocal8Bit());
    const auto restore = qScopeGuard([&] {
        if (temp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temp);
    });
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
        EXPECT_EQ(QDir(readerTemp.path()).entryList({QStringLiteral("corvena-xls-*")}, QDir::Files), QStringList());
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

namespace {

// A cell as gnumeric's ssconvert reads it back (its CSV text): a number, or
// a date or time to the millisecond ("2023/03/15 18:00:00.5", "12:00:00",
// an elapsed "36:00:00").
struct Foreign {
    enum { Number, Moment, Clock } kind = Number;
    double number = 0;
    QDate date;       // a Moment's
    double secs = 0;  // a Moment's or a Clock's seconds (a Clock's past one day when elapsed)
};

Foreign foreignCell(const QString& text) {
    static const QRegularExpression moment(
        QStringLiteral(R"(^(\d{4})/(\d\d)/(\d\d)(?: (\d\d):(\d\d):(\d\d(?:\.\d+)?))?$)"));
    static const QRegularExpression clock(QStringLiteral(R"(^(-?)(\d+):(\d\d):(\d\d(?:\.\d+)?)$)"));
    Foreign f;
    if (const QRegularExpressionMatch m = moment.match(text); m.hasMatch()) {
        f.kind = Foreign::Moment;
        f.date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (m.lastCapturedIndex() >= 4)
            f.secs = m.captured(4).toInt() * 3600 + m.captured(5).toInt() * 60 + m.captured(6).toDouble();
    } else if (const QRegularExpressionMatch c = clock.match(text); c.hasMatch()) {
        f.kind = Foreign::Clock;
        f.secs = (c.captured(2).toDouble() * 3600 + c.captured(3).toInt() * 60 + c.captured(4).toDouble()) *
                 (c.captured(1).isEmpty() ? 1 : -1);
    } else {
        bool ok = false;
        f.number = text.toDouble(&ok);
        EXPECT_TRUE(ok) << text.toStdString();
    }
    return f;
}

} // namespace

// The dates of an .xls workbook as its number formats show them, read as
// another program reads them back: xlwt writes a column of each format (the
// built-in ones by their ids, 14-22 and 45-47, and formats of the
// workbook's own), a row of each serial, in the 1900 date system and the
// 1904 one; ssconvert reads each cell back. A date format gives a date, a
// date-and-time one a date and time, a time one a time of day (to the
// second), anything else (an elapsed time, a letter in quotes or brackets)
// the number; the 1900 system's 29 February (serial 60) and days past
// 31 December 9999 are no days, read as their numbers, as ssconvert reads
// them. A negative serial, a date before the system's first day that
// ssconvert still shows, is read as the number it is.
TEST(XlsReader, DatesAreReadAsTheirFormatsShowThem) {
    struct Format {
        const char* text;
        QMetaType::Type read; // what a day of it is read as
    };
    const Format formats[] = {
        {"General", QMetaType::Double},
        {"0.00", QMetaType::Double},
        {"M/D/YY", QMetaType::QDate},              // 14
        {"D-MMM-YY", QMetaType::QDate},            // 15
        {"D-MMM", QMetaType::QDate},               // 16
        {"MMM-YY", QMetaType::QDate},              // 17
        {"h:mm AM/PM", QMetaType::QTime},          // 18
        {"h:mm:ss AM/PM", QMetaType::QTime},       // 19
        {"h:mm", QMetaType::QTime},                // 20
        {"h:mm:ss", QMetaType::QTime},             // 21
        {"M/D/YY h:mm", QMetaType::QDateTime},     // 22
        {"mm:ss", QMetaType::QTime},               // 45
        {"[h]:mm:ss", QMetaType::Double},          // 46, elapsed
        {"mm:ss.0", QMetaType::QTime},             // 47
        {"dd/mm/yyyy", QMetaType::QDate},
        {"d-mmm-yy", QMetaType::QDate},
        {"dd\\-mm\\-yyyy", QMetaType::QDate},
        {"mmm", QMetaType::QDate},
        {"[$-409]d-mmm-yyyy;@", QMetaType::QDate},
        {"yyyy-mm-dd hh:mm:ss", QMetaType::QDateTime},
        {"[h]:mm", QMetaType::Double},
        {"[mm]:ss", QMetaType::Double},
        {"\"dd\" 0", QMetaType::Double},
        {"0 \"days\"", QMetaType::Double},
        {"[Red]0.00", QMetaType::Double},
    };
    const QList<double> serials{-1, 0, 0.5, 1, 1.5, 59, 60, 61, 1462, 45000.75, 45291.999996, 45291.4999999,
                                73109, 73110, 2957003, 2957004, 2958465, 2958466};
    QTemporaryDir dir;
    QStringList formatTexts;
    for (const Format& f : formats) formatTexts << QString::fromUtf8(f.text);
    QStringList serialTexts;
    for (const double s : serials) serialTexts << QString::number(s, 'g', 17);
    for (const bool system1904 : {false, true}) {
        SCOPED_TRACE(system1904 ? "1904" : "1900");
        const QString xls = dir.filePath(QStringLiteral("dates%1.xls").arg(system1904));
        const QString csv = dir.filePath(QStringLiteral("dates%1.csv").arg(system1904));
        QProcess writer;
        writer.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, json, xlwt\n"
                                     "book = xlwt.Workbook()\n"
                                     "book.dates_1904 = sys.argv[2] == '1'\n"
                                     "sheet = book.add_sheet('Dates')\n"
                                     "formats, serials = json.loads(sys.argv[3]), json.loads(sys.argv[4])\n"
                                     "for c, f in enumerate(formats):\n"
                                     "    sheet.write(0, c, f)\n"
                                     "    style = xlwt.easyxf(num_format_str=f)\n"
                                     "    for r, s in enumerate(serials): sheet.write(r + 1, c, s, style)\n"
                                     "book.save(sys.argv[1])\n"),
                      xls, QString::number(int(system1904)),
                      QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(formatTexts)).toJson()),
                      QLatin1Char('[') + serialTexts.join(QLatin1Char(',')) + QLatin1Char(']')});
        ASSERT_TRUE(writer.waitForFinished(60000) && writer.exitCode() == 0)
            << writer.readAllStandardError().toStdString();
        QProcess reader;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        reader.setProcessEnvironment(env);
        reader.start(QStringLiteral("ssconvert"), {QStringLiteral("-T"), QStringLiteral("Gnumeric_stf:stf_csv"), xls, csv});
        ASSERT_TRUE(reader.waitForFinished(60000) && reader.exitCode() == 0)
            << reader.readAllStandardError().toStdString();
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QStringList> foreign;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.isEmpty()) foreign << QString::fromUtf8(line).remove(QLatin1Char('"')).split(QLatin1Char(','));
        const ImportSheet sheet = ImportSheet::read(xls);
        ASSERT_EQ(sheet.rows.size(), serials.size());
        ASSERT_EQ(foreign.size(), serials.size() + 1);
        const QDate epoch = system1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
        for (int r = 0; r < serials.size(); ++r) {
            for (int c = 0; c < int(std::size(formats)); ++c) {
                SCOPED_TRACE(std::string(formats[c].text) + " " + serialTexts[r].toStdString());
                const QVariant ours = sheet.rows[r].value(c);
                const Foreign theirs = foreignCell(foreign[r + 1].value(c));
                if (theirs.kind == Foreign::Number || serials[r] < 0 || formats[c].read == QMetaType::Double) {
                    // A number, an elapsed time's among them (ssconvert shows its hours).
                    ASSERT_EQ(ours.typeId(), QMetaType::Double) << ours.toString().toStdString();
                    EXPECT_DOUBLE_EQ(ours.toDouble(), serials[r]);
                    if (theirs.kind == Foreign::Clock) {
                        EXPECT_NEAR(theirs.secs, serials[r] * 86400, 0.5);
                    }
                    continue;
                }
                ASSERT_EQ(ours.typeId(), formats[c].read) << ours.toString().toStdString();
                // ssconvert shows a time past the first day with its date, to the millisecond.
                const double theirSecs = theirs.kind == Foreign::Moment
                                             ? double(epoch.daysTo(theirs.date) - (!system1904 && theirs.date < QDate(1900, 3, 1) ? 1 : 0)) * 86400 + theirs.secs
                                             : theirs.secs;
                EXPECT_NEAR(theirSecs, serials[r] * 86400, 0.5) << "ssconvert reads the serial itself";
                switch (formats[c].read) {
                case QMetaType::QDate:
                    EXPECT_EQ(ours.toDate(), theirs.date);
                    break;
                case QMetaType::QDateTime: {
                    const QDateTime t = ours.toDateTime();
                    const double secs = double(theirs.date.daysTo(t.date())) * 86400 + t.time().msecsSinceStartOfDay() / 1000.0;
                    EXPECT_NEAR(secs, theirs.secs, 0.5) << t.toString(Qt::ISODate).toStdString();
                    break;
                }
                default: {
                    const double secs = ours.toTime().msecsSinceStartOfDay() / 1000.0;
                    EXPECT_NEAR(std::remainder(secs - theirs.secs, 86400.0), 0.0, 0.5)
                        << ours.toTime().toString().toStdString();
                }
                }
            }
        }
    }
}
