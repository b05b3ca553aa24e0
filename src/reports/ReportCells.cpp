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
