#include "libs/import/ImportLog.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kSecondColumn = 16;
constexpr int kThirdColumn = 31;
const QString kLineEnd = QStringLiteral("\r\n");

// Moves the line on to `column` (1-based), on a new line when it stands past it.
void tab(QString& text, qsizetype& lineStart, int column) {
    const qsizetype at = text.size() - lineStart + 1;
    if (at > column) {
        text += kLineEnd;
        lineStart = text.size();
    }
    text.resize(lineStart + column - 1, QLatin1Char(' '));
}

} // namespace

bool ImportLog::open(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    out_.setDevice(&file_);
    return true;
}

void ImportLog::close() {
    if (!file_.isOpen()) return;
    out_.flush();
    file_.close();
}

QString ImportLog::layout(const QString& name, const QString& status, const QString& reason) {
    QString text;
    text.reserve(name.size() + status.size() + reason.size() + kThirdColumn + 4);
    text += name;
    qsizetype lineStart = 0;
    tab(text, lineStart, kSecondColumn);
    text += status;
    tab(text, lineStart, kThirdColumn);
    text += reason;
    text += kLineEnd;
    return text;
}

void ImportLog::writeHeader(const QString& title) {
    line(title, QStringLiteral("ImportStaus"), QStringLiteral("Reason"));
    line(QString(14, QLatin1Char('=')), QString(11, QLatin1Char('=')), QString(6, QLatin1Char('=')));
}

void ImportLog::write(const QStringList& laid) {
    if (!file_.isOpen()) return;
    for (const QString& l : laid) out_ << l;
}

void ImportLog::line(const QString& name, const QString& status, const QString& reason) {
    if (file_.isOpen()) out_ << layout(name, status, reason);
}
