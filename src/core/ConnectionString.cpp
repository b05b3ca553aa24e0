#include "core/ConnectionString.h"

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

ConnectionSettings ConnectionSettings::parse(const QString& text) {
    ConnectionSettings cs;
    const QStringList parts = text.split(QLatin1Char(';'));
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

QString ConnectionSettings::build(const QString& user, const QString& password, const QString& server,
                                  const QString& database) {
    if (server.isEmpty() || database.isEmpty()) return QString();
    return QStringLiteral("DRIVER=MySQL ODBC 3.51 Driver;UID=") + user + QStringLiteral(";password=") + password +
           QStringLiteral(";SERVER=") + server + QStringLiteral(";DATABASE=") + database;
}
