#include "reports/RowTemplate.h"

#include "reports/ReportCells.h"

#include <stdexcept>

RowTemplate::RowTemplate(const char* layout, const QStringList& fieldNames) {
    const QStringList tokens = QString::fromLatin1(layout).split(QLatin1Char('|'));
    for (const QString& token : tokens) {
        Cell c;
        QString rest = token;
        if (rest.startsWith(QLatin1Char('\''))) {
            const qsizetype close = rest.indexOf(QLatin1Char('\''), 1);
            if (close < 0) throw std::logic_error("row template: unclosed text in " + std::string(layout));
            c.literal = rest.mid(1, close - 1);
            rest = rest.mid(close + 1);
        }
        if (rest.endsWith(QLatin1Char('\''))) {
            const qsizetype open = rest.indexOf(QLatin1Char('\''));
            if (open == rest.size() - 1) throw std::logic_error("row template: unclosed text in " + std::string(layout));
            c.after = rest.mid(open + 1, rest.size() - open - 2);
            rest = rest.left(open);
        }
        if (!rest.isEmpty()) {
            c.field = int(fieldNames.indexOf(rest));
            if (c.field < 0)
                throw std::logic_error("row template: no field " + rest.toStdString() + " in " + std::string(layout));
        }
        cells_.append(c);
    }
}

QString RowTemplate::fill(const QStringList& values) const {
    return fillWith([&values](int field, QString& row) {
        if (field < values.size()) ReportCells::append(row, values[field]);
    });
}
