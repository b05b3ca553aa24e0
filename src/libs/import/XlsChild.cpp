#include "libs/import/XlsChild.h"

#include "libs/import/xlsreader/XlsWire.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString executableFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

} // namespace

QString XlsChild::openFailureText(int code) {
    // FreeXL's codes (freexl.h), told in words.
    switch (code) {
    case -1: return QStringLiteral("the file cannot be opened");
    case -4: return QStringLiteral("reading it takes more memory than there is");
    case -7:
    case -10:
    case -11: return QStringLiteral("it is no Excel 97-2003 workbook, or its header is damaged");
    case -8:
    case -9: return QStringLiteral("the file is damaged or ends early (it is shorter than its own directory says)");
    case -12:
    case -13:
    case -24:
    case -25: return QStringLiteral("the file is damaged: its table of sectors is broken");
    case -14:
    case -15:
    case -16:
    case -17: return QStringLiteral("the workbook inside the file is damaged");
    case -20:
    case -21: return QStringLiteral("it holds text in a character set its reader does not know");
    case -26: return QStringLiteral("the file is badly damaged");
    default: return QStringLiteral("its reader refused it (code %1)").arg(code);
    }
}

QString XlsChild::defaultProgram() {
    return QDir(executableFolder()).filePath(QStringLiteral("corvena-xls-reader"));
}

XlsChild::XlsChild(const QString& path, SheetProgress progress, const QString& program)
    : path_(path), progress_(std::move(progress)), stream_(ImportSheet::kMaxCharacters) {
    if (!QFileInfo(program).isExecutable())
        throw ImportError(QStringLiteral("The workbook %1 cannot be read: the reader of Excel 97-2003 workbooks (%2) "
                                         "is missing; install the program again.")
                              .arg(path_, program));
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.start(program, {path_}, QIODevice::ReadOnly);
    if (!process_.waitForStarted(30000)) {
        stop();
        throw ImportError(QStringLiteral("The workbook %1 cannot be read: the reader of Excel 97-2003 workbooks (%2) "
                                         "does not start.")
                              .arg(path_, program));
    }
    try {
        switch (pull()) {
        case XlsStream::Item::Sheet:
            break;
        case XlsStream::Item::Failure:
            switch (stream_.failure()) {
            case XlsWire::kDamaged:
                refuse(QStringLiteral("its header or directory is damaged"));
            case XlsWire::kNotOpened:
                refuse(openFailureText(qint32(stream_.failureA())));
            case XlsWire::kNoWorksheet:
                throw UnreadableWorkbook::damaged(
                    path_, QStringLiteral("The workbook %1 holds no worksheet its reader can find.").arg(path_),
                    QStringLiteral("It holds no worksheet that can be read: save it as an Excel Workbook (.xlsx) and "
                                   "import that."));
            default:
                throw UnreadableWorkbook::damaged(path_,
                                                  QStringLiteral("The first worksheet of %1 cannot be read.").arg(path_));
            }
        default:
            refuse(QStringLiteral("its reader's answer is damaged"));
        }
    } catch (...) {
        stop();
        throw;
    }
}

XlsChild::~XlsChild() {
    stop();
}

void XlsChild::stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(10000);
}

void XlsChild::refuse(const QString& why) {
    stop();
    throw UnreadableWorkbook::damaged(
        path_, QStringLiteral("The workbook %1 cannot be read as an Excel 97-2003 workbook (.xls): %2.").arg(path_, why));
}

void XlsChild::ended() {
    // The process ended before its stream did: how it ended says why.
    process_.waitForFinished(10000);
    if (process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == XlsWire::kExitMemory)
        refuse(QStringLiteral("reading it takes more than the %1 MB of memory a reading may take")
                   .arg(XlsWire::kMemoryBytes >> 20));
    if (process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == XlsWire::kExitTime)
        refuse(QStringLiteral("reading it takes longer than the %1 seconds a reading may take")
                   .arg(XlsWire::kCpuSeconds));
    refuse(QStringLiteral("its reader failed on it (the file is damaged)"));
}

XlsStream::Item XlsChild::pull() {
    silence_.restart();
    for (;;) {
        XlsStream::Item item;
        try {
            item = stream_.next();
            // What came with the end and after it breaks the stream as much as what came before.
            if (item != XlsStream::Item::None && stream_.ended()) (void)stream_.next();
        } catch (const XlsStream::Overlong&) {
            stop();
            // The rows handed on kept within the bound.
            const QString what = QStringLiteral("The first worksheet of %1 holds more than the %2 characters of text "
                                                "an import reads.");
            throw UnreadableWorkbook::splitInRows(what.arg(QFileInfo(path_).fileName()).arg(ImportSheet::kMaxCharacters),
                                                  told_, what.arg(path_).arg(ImportSheet::kMaxCharacters));
        } catch (const XlsStream::Damaged&) {
            if (finished_) ended();
            refuse(QStringLiteral("its reader's answer is damaged"));
        }
        if (item != XlsStream::Item::None || stream_.ended()) return item;
        // The process ended and all it wrote is read: its stream stops short.
        if (finished_) ended();
        const bool running = process_.state() != QProcess::NotRunning;
        const QByteArray bytes = process_.readAllStandardOutput();
        if (!bytes.isEmpty()) {
            try {
                stream_.feed(bytes);
            } catch (const XlsStream::Damaged&) {
                refuse(QStringLiteral("its reader's answer is damaged"));
            }
            silence_.restart();
            continue;
        }
        if (!running) {
            finished_ = true;
            continue;
        }
        process_.waitForReadyRead(100);
        if (progress_ && !progress_(told_, stream_.rows())) {
            stop();
            throw ImportCancelled(path_);
        }
        if (silence_.elapsed() > kSilenceMs)
            refuse(QStringLiteral("its reader gave no word for %1 seconds").arg(kSilenceMs / 1000));
    }
}

bool XlsChild::next(int& row, QVariantList& values, qint64& characters) {
    if (stream_.ended()) return false;
    switch (pull()) {
    case XlsStream::Item::Row:
        row = int(stream_.row());
        told_ = row;
        if (progress_ && !progress_(told_, stream_.rows())) {
            stop();
            throw ImportCancelled(path_);
        }
        values = std::move(stream_.cells());
        characters = stream_.characters();
        return true;
    case XlsStream::Item::End:
        return false;
    case XlsStream::Item::Failure:
        stop();
        if (stream_.failure() == XlsWire::kNoCell)
            throw UnreadableWorkbook::damaged(path_,
                                              QStringLiteral("The cell at row %1, column %2 of %3 cannot be read.")
                                                  .arg(qint64(stream_.failureA()) + 1)
                                                  .arg(qint64(stream_.failureB()) + 1)
                                                  .arg(path_),
                                              QStringLiteral("Row %1 of the sheet cannot be read.")
                                                  .arg(qint64(stream_.failureA()) + 1));
        throw UnreadableWorkbook::damaged(path_, QStringLiteral("The first worksheet of %1 cannot be read.").arg(path_));
    default:
        refuse(QStringLiteral("its reader's answer is damaged"));
    }
}
