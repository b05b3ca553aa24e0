#include "core/db/ConnectionString.h"

#include <QStringList>

void ConnectionSettings::setServer(const QString& server) {
    const QString s = server.trimmed();
    host.clear();
    socket.clear();
    port = 0;
    if (s.startsWith(QLatin1Char('/'))) {
        socket = s;
        return;
    }
    const int colon = s.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && s.indexOf(QLatin1Char(':')) == colon) {
        bool ok = false;
        const int p = s.mid(colon + 1).toInt(&ok);
        if (ok && p > 0 && p < 65536) {
            host = s.left(colon);
            port = p;
            return;
        }
    }
    host = s;
}

namespace {

// Splits "k=v;k={v;with;semicolons};…": a value in braces may hold ';', and '}}'
// inside it stands for '}'.
QStringList splitPairs(const QString& text) {
    QStringList parts;
    QString cur;
    bool inBraces = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inBraces) {
            if (c == QLatin1Char('}')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('}')) {
                    cur += c;
                    ++i;
                } else {
                    inBraces = false;
                }
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char('{') && cur.endsWith(QLatin1Char('='))) {
            inBraces = true;
        } else if (c == QLatin1Char(';')) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur;
    return parts;
}

}  // namespace

QString ConnectionSettings::quoteValue(const QString& value) {
    if (!value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('{'))) return value;
    QString v = value;
    v.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

ConnectionSettings ConnectionSettings::parse(const QString& text) {
    ConnectionSettings cs;
    const QStringList parts = splitPairs(text);
    for (const QString& part : parts) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        const QString key = part.left(eq).trimmed().toUpper();
        const QString value = part.mid(eq + 1);
        if (key == QLatin1String("DRIVER")) cs.driver = value.trimmed();
        else if (key == QLatin1String("UID") || key == QLatin1String("USER")) cs.user = value.trimmed();
        else if (key == QLatin1String("PASSWORD") || key == QLatin1String("PWD")) cs.password = value;
        else if (key == QLatin1String("SERVER")) cs.setServer(value);
        else if (key == QLatin1String("DATABASE")) cs.database = value.trimmed();
    }
    return cs;
}

// Every value is quoted, so none (a server text holding ";UID=...", say) can add a key of its own.
QString ConnectionSettings::build(const QString& user, const QString& password, const QString& server,
                                  const QString& database) {
    if (server.isEmpty() || database.isEmpty()) return QString();
    return QStringLiteral("DRIVER=MySQL ODBC 3.51 Driver;UID=") + quoteValue(user) + QStringLiteral(";password=") +
           quoteValue(password) +
           QStringLiteral(";SERVER=") + quoteValue(server) + QStringLiteral(";DATABASE=") + quoteValue(database);
}
