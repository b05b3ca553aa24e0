#include "shell/EnquiryPage.h"

#include "core/ui/TextColumns.h"

namespace EnquiryPage {

namespace {

const QString kRule(64, QLatin1Char('-'));
const QString kLineEnd = QStringLiteral("\r\n");

QString rowLine(const QString& a, const QString& b, const QString& c) {
    return placeFields({{1, a}, {6, b}, {35, c}});
}

}  // namespace

QString placeFields(const QList<QPair<int, QString>>& fields) { return TextColumns::placeFields(fields); }

QByteArray page(const QString& thirdHeading, const QList<QStringList>& rows) {
    QString text = kRule + kLineEnd + rowLine(QStringLiteral("SNo"), QStringLiteral("Product"), thirdHeading) +
                   kLineEnd + kRule + kLineEnd;
    for (const QStringList& r : rows) text += rowLine(r.value(0), r.value(1), r.value(2)) + kLineEnd;
    text += kRule + kLineEnd;
    return text.toLatin1();
}

}  // namespace EnquiryPage
