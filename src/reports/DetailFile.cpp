#include "reports/DetailFile.h"

#include "reports/ReportCells.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <stdexcept>

DetailRecord DetailRecord::parse(const QString& line) {
    const QStringList f = line.split(DetailFile::kFieldSep);
    DetailRecord r;
    r.cells = ReportCells::split(f.value(0));
    r.merge = f.value(1).trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    r.backColor = f.value(2);
    r.foreColor = f.value(3);
    r.bold = f.value(4).trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    r.rowAlign = f.value(5);
    r.colAligns = f.value(6);
    return r;
}

DetailFile::~DetailFile() { closeWriting(); }

QString DetailFile::MakeTempFileName() {
    QTemporaryFile tmp(QDir::tempPath() + QStringLiteral("/ABCDXXXXXX.TMP"));
    tmp.setAutoRemove(false);
    if (tmp.open()) {
        const QString name = tmp.fileName();
        tmp.close();
        return name;
    }
    QString dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir + QStringLiteral("Abc%1.tmp").arg(QRandomGenerator::global()->bounded(435));
}

bool DetailFile::create(const QString& path) {
    closeWriting();
    // A report that lays its caption row again starts a new file: the old rows
    // are no longer shown, so their file goes.
    if (!path_.isEmpty() && path_ != path && QFile::exists(path_)) QFile::remove(path_);
    path_ = path;
    starts_.clear();
    end_ = 0;
    auto f = std::make_unique<QFile>(path);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file_ = std::move(f);
    return true;
}

bool DetailFile::append(const QString& line) { return appendUtf8(line.toUtf8()); }

bool DetailFile::appendUtf8(const QByteArray& line) {
    if (!isWriting()) return false;
    const qsizetype before = pending_.size();
    if (line.contains('\r')) {
        QByteArray text = line;
        text.replace("\r\n", ", ");
        pending_.append(text);
    } else {
        pending_.append(line);
    }
    pending_.append("\r\n", 2);
    starts_.append(end_);
    end_ += pending_.size() - before;
    if (pending_.size() >= (1 << 18) && !flush()) {
        starts_.removeLast();
        return false;
    }
    return true;
}

bool DetailFile::flush() {
    if (pending_.isEmpty() || !file_) return true;
    const bool ok = file_->write(pending_) == pending_.size();
    if (ok) {
        pending_.clear();
    } else {
        // Nothing of the buffer counts as stored: the file ends where it ended.
        end_ = file_->size();
        while (!starts_.isEmpty() && starts_.last() >= end_) starts_.removeLast();
        pending_.clear();
    }
    return ok;
}

void DetailFile::closeWriting() {
    if (file_) {
        flush();
        file_->close();
        file_.reset();
    }
}

QStringList DetailFile::readLines(qint64 first, qint64 last) const {
    QStringList lines;
    if (first < 1) first = 1;
    if (last > count()) last = count();
    if (first > last) return lines;
    if (file_) {
        // Rows still in the write buffer go to the file first (the buffer only
        // stands in for the file, so reading may hand it over).
        const_cast<DetailFile*>(this)->flush();
        file_->flush();
    }
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("File not found: %1").arg(path_).toStdString());
    const qint64 from = starts_[first - 1];
    const qint64 to = last < count() ? starts_[last] : end_;
    if (!f.seek(from)) throw std::runtime_error("Input past end of file");
    const QByteArray bytes = f.read(to - from);
    if (bytes.size() != to - from) throw std::runtime_error("Input past end of file");
    lines.reserve(int(last - first + 1));
    for (qint64 k = first; k <= last; ++k) {
        const qint64 a = starts_[k - 1] - from;
        const qint64 b = (k < count() ? starts_[k] : end_) - from - 2;  // without CR LF
        lines.append(QString::fromUtf8(bytes.constData() + a, b - a));
    }
    return lines;
}

void DetailFile::remove() {
    closeWriting();
    pending_.clear();
    if (!path_.isEmpty() && QFile::exists(path_)) QFile::remove(path_);
    starts_.clear();
    end_ = 0;
}
