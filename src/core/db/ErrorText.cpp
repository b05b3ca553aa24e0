#include "core/db/ErrorText.h"

#include "core/db/DuplicateKey.h"

#include "platform/ProgramError.h"

#include <QRegularExpression>

namespace {

// The server's error number for a row a unique key refused.
constexpr int kDuplicateKeyNumber = 1062;

}  // namespace

QString missingTableOf(const QString& serverText) {
    static const QRegularExpression pattern(QStringLiteral("Table '([^']*)' doesn't exist"));
    const QRegularExpressionMatch m = pattern.match(serverText);
    if (!m.hasMatch()) return QString();
    const QString qualified = m.captured(1);
    return qualified.mid(qualified.lastIndexOf(QLatin1Char('.')) + 1);
}

QString damagedCompanyText(const QString& table) {
    return QStringLiteral("The company database is damaged: its table '%1' is missing. "
                          "Restore the company from a backup.")
        .arg(table);
}

QString errorText(const std::exception& e) {
    const auto* known = dynamic_cast<const ProgramError*>(&e);
    if (!known) return QString::fromUtf8(e.what());
    if (known->number() == kNoSuchTable) {
        const QString table = missingTableOf(known->description());
        if (!table.isEmpty()) return damagedCompanyText(table);
    }
    if (known->number() == kDuplicateKeyNumber) {
        const QString text = duplicateKeyText(known->description());
        if (!text.isEmpty()) return text;
    }
    return known->description();
}

QString numberedErrorText(const std::exception& e, const QString& separator) {
    return QString::number(errorNumber(e)) + separator + errorText(e);
}

int errorNumber(const std::exception& e) {
    const auto* known = dynamic_cast<const ProgramError*>(&e);
    return known ? known->number() : 0;
}
