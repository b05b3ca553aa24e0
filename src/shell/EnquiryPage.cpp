#include "shell/EnquiryPage.h"

namespace EnquiryPage {

namespace {

const QString kRule(64, QLatin1Char('-'));
const QString kLineEnd = QStringLiteral("\r\n");

QString rowLine(const QString& a, const QString& b, const QString& c) {
    return placeFields({{1, a}, {6, b}, {35, c}});
}

}  // namespace

QString placeFields(const QList<QPair<int, QString>>& fields) {
    QString text;
    qsizetype lineStart = 0;
    for (const auto& [column, field] : fields) {
        const qsizetype used = text.size() - lineStart;
        if (used >= column) {
            text += kLineEnd;
            lineStart = text.size();
            text += QString(column - 1, QLatin1Char(' '));
        } else {
            text += QString(column - 1 - used, QLatin1Char(' '));
        }
        text += field;
    }
    return text;
}

QByteArray page(const QString& thirdHeading, const QList<QStringList>& rows) {
    QString text = kRule + kLineEnd + rowLine(QStringLiteral("SNo"), QStringLiteral("Product"), thirdHeading) +
                   kLineEnd + kRule + kLineEnd;
    for (const QStringList& r : rows) text += rowLine(r.value(0), r.value(1), r.value(2)) + kLineEnd;
    text += kRule + kLineEnd;
    return text.toLatin1();
}

}  // namespace EnquiryPage
