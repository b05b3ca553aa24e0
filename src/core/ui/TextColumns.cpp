#include "core/ui/TextColumns.h"

QString TextColumns::placeFields(const QList<QPair<int, QString>>& fields) {
    const QString lineEnd = QStringLiteral("\r\n");
    QString text;
    qsizetype lineStart = 0;
    for (const auto& [column, field] : fields) {
        const qsizetype used = text.size() - lineStart;
        if (used >= column) {
            text += lineEnd;
            lineStart = text.size();
            text += QString(column - 1, QLatin1Char(' '));
        } else {
            text += QString(column - 1 - used, QLatin1Char(' '));
        }
        text += field;
    }
    return text;
}
