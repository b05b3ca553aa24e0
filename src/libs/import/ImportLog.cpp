#include "libs/import/ImportLog.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kSecondColumn = 16;
constexpr int kThirdColumn = 31;
const QString kLineEnd = QStringLiteral("\r\n");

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
    // The name, the status from the second column and the reason from the
    // third (1-based), a field that reaches its next column's start ending
    // its line first (the next field on a line of its own at its column);
    // counted first and written in one go.
    const bool nameBreaks = name.size() + 1 > kSecondColumn;
    const qsizetype statusAt = kSecondColumn - 1; // where the status starts in its line
    const bool statusBreaks = statusAt + status.size() + 1 > kThirdColumn;
    const qsizetype namePad = nameBreaks ? statusAt : statusAt - name.size();
    const qsizetype statusPad = statusBreaks ? kThirdColumn - 1 : kThirdColumn - 1 - statusAt - status.size();
    const qsizetype ends = (nameBreaks ? 1 : 0) + (statusBreaks ? 1 : 0) + 1;
    QString text(name.size() + namePad + status.size() + statusPad + reason.size() + ends * kLineEnd.size(),
                 Qt::Uninitialized);
    QChar* out = text.data();
    const auto put = [&out](const QString& s) {
        std::copy_n(s.constData(), s.size(), out);
        out += s.size();
    };
    const auto pad = [&out, &put](bool breaks, qsizetype spaces) {
        if (breaks) put(kLineEnd);
        std::fill_n(out, spaces, QLatin1Char(' '));
        out += spaces;
    };
    put(name);
    pad(nameBreaks, namePad);
    put(status);
    pad(statusBreaks, statusPad);
    put(reason);
    put(kLineEnd);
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
