#include "core/ui/SmallChecks.h"

#include "core/db/Outcome.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "platform/PrivateFolder.h"
#include "platform/ProductName.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

bool ChkEmail(const QString& address) {
    // Only blanks are trimmed for the two counts; the pattern is matched
    // against the address as typed, blanks included.
    int from = 0, to = int(address.size());
    while (from < to && address.at(from) == QLatin1Char(' ')) ++from;
    while (to > from && address.at(to - 1) == QLatin1Char(' ')) --to;
    const QString t = address.mid(from, to - from);
    if (t.count(QLatin1Char('@')) > 1) return false;
    if (t.contains(QLatin1Char(' '))) return false;
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[^@&!.].*@[A-Za-z,0-9].*\\..*[^@&!.]")),
        QRegularExpression::DotMatchesEverythingOption);
    return re.match(address).hasMatch();
}

bool ChkPassword(const QString& name) {
    for (QChar c : name.toLower()) {
        const char16_t u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || u == '-' || u == ' ';
        if (!ok) return false;
    }
    return true;
}

qint16 ChkNameChars(const QString& text) {
    if (text.isEmpty()) return 0;
    return QStringLiteral("%$!^*@#&").contains(text.at(0)) ? 1 : 0;
}

QString GiveWinVersion() { return QString(); }

QString GiveDbFolder() {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/db");
    makePrivateFolder(folder);
    return folder;
}

QString GiveTempPath() {
    QString p = QDir::tempPath();
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

QString GiveFileName(const QString& path) {
    const int cut = int(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))));
    return cut < 0 ? path : path.mid(cut + 1);
}

QString GivePathSlash(const QString& path) {
    return QString(path).replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

QString likeExact(const QString& value) {
    QString out;
    out.reserve(value.size() + 4);
    for (QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

namespace {

// The rows of `table` whose `field` equals `value`, into gRs.
void selectMatching(Connection& conn, const QString& columns, const QString& table, const QString& field,
                    const QVariant& value, bool firstOnly) {
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIKE ?%4")
                            .arg(columns, Connection::quoteIdentifier(table), Connection::quoteIdentifier(field),
                                 firstOnly ? QStringLiteral(" LIMIT 1") : QString());
    const QString text = value.isNull() ? QString() : value.toString();
    gRs = conn.openRecordset(sql, {likeExact(text)});
}

void showError(Connection& conn, int errorsBefore, const DbException& e) {
    // Answered here: the failed look-up must not make a later save roll back.
    conn.truncateErrors(errorsBefore);
    Outcome::failure(e, kProductName, MsgBox::Information).show();
}

}  // namespace

bool IsExisting(const QString& table, const QString& field, const QVariant& value) {
    return IsExisting(gConn, table, field, value);
}

bool IsExisting(Connection& conn, const QString& table, const QString& field, const QVariant& value) {
    const int errorsBefore = int(conn.errors().size());
    try {
        selectMatching(conn, Connection::quoteIdentifier(field), table, field, value, true);
        return !gRs.eof();
    } catch (const DbException& e) {
        showError(conn, errorsBefore, e);
        return false;
    }
}

std::optional<Recordset> GiveRecordset(const QString& table, const QString& field, const QVariant& value) {
    return GiveRecordset(gConn, table, field, value);
}

std::optional<Recordset> GiveRecordset(Connection& conn, const QString& table, const QString& field,
                                       const QVariant& value) {
    const int errorsBefore = int(conn.errors().size());
    try {
        selectMatching(conn, QStringLiteral("*"), table, field, value, false);
        return gRs;
    } catch (const DbException& e) {
        showError(conn, errorsBefore, e);
        return std::nullopt;
    }
}

void sbDummy(QWidget*) {}
