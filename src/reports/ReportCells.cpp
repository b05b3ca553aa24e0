#include "reports/ReportCells.h"

#include "reports/DetailFile.h"

namespace ReportCells {

QString cell(const QString& text) {
    if (!text.contains(QLatin1Char('|')) && !text.contains(DetailFile::kFieldSep)) return text;
    QString t = text;
    t.replace(QLatin1Char('|'), kBar);
    t.replace(DetailFile::kFieldSep, kSection);
    return t;
}

namespace {

// The "|" and "§" of the row from `from` on kept inside their cell.
void keepInCell(QString& row, qsizetype from) {
    for (qsizetype i = from; i < row.size(); ++i) {
        const QChar c = row.at(i);
        if (c == QLatin1Char('|')) row[i] = kBar;
        else if (c == DetailFile::kFieldSep) row[i] = kSection;
    }
}

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

void append(QString& row, QStringView text) {
    const qsizetype from = row.size();
    row += text;
    keepInCell(row, from);
}

void appendUtf8(QString& row, QByteArrayView utf8, bool trimmed) {
    for (const char c : utf8) {
        if (uchar(c) >= 0x80) {
            const QString text = QString::fromUtf8(utf8);
            append(row, trimmed ? QStringView(text).trimmed() : QStringView(text));
            return;
        }
    }
    // Plain ASCII: its bytes are its characters, and its white space all there is.
    if (trimmed) {
        while (!utf8.isEmpty() && isAsciiSpace(utf8.front())) utf8 = utf8.sliced(1);
        while (!utf8.isEmpty() && isAsciiSpace(utf8.back())) utf8.chop(1);
    }
    const qsizetype from = row.size();
    row += QLatin1StringView(utf8.data(), utf8.size());
    keepInCell(row, from);
}

QString join(const QStringList& cells) {
    QString row;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i) row += QLatin1Char('|');
        row += cell(cells[i]);
    }
    return row;
}

QString shown(QString stored) {
    for (QChar& c : stored) {
        if (c == kBar) c = QLatin1Char('|');
        else if (c == kSection) c = DetailFile::kFieldSep;
    }
    return stored;
}

QStringList split(QStringView cells) {
    QStringList out;
    for (QStringView c : cells.split(QLatin1Char('|'))) out.append(shown(c.toString()));
    return out;
}

}  // namespace ReportCells
