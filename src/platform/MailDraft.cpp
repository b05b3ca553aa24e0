#include "platform/MailDraft.h"

#include "platform/PrivateFolder.h"
#include "platform/Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

namespace MailDraft {

namespace {

// A header value in RFC 2047 form when it is not plain printable ASCII.
QByteArray headerValue(const QString& text) {
    QString flat = text;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    bool plain = true;
    for (QChar c : flat)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) plain = false;
    if (plain) return flat.toLatin1();
    return "=?UTF-8?B?" + flat.toUtf8().toBase64() + "?=";
}

QString draftFolder() {
    const QString configured = IniFile::read(QStringLiteral("MAIL"), QStringLiteral("DraftFolder")).trimmed();
    if (!configured.isEmpty()) return configured;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Mail");
}

}  // namespace

QByteArray message(const QString& subject, const QString& htmlBody) {
    QByteArray m;
    m += "X-Unsent: 1\r\n";
    m += "Subject: " + headerValue(subject) + "\r\n";
    m += "Date: " + QLocale::c()
                        .toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss t"))
                        .toLatin1() +
         "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/html; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    const QByteArray body = htmlBody.toUtf8().toBase64();
    for (int i = 0; i < body.size(); i += 76) m += body.mid(i, 76) + "\r\n";
    return m;
}

Outcome open(const QString& subject, const QString& htmlBody) {
    const QString folder = draftFolder();
    if (!makePrivateFolder(folder)) return {false, {}, QStringLiteral("The mail folder %1 cannot be made.").arg(folder)};
    const QString path =
        folder + QStringLiteral("/report-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".eml");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {false, {}, QStringLiteral("The mail draft cannot be written: %1").arg(f.errorString())};
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = message(subject, htmlBody);
    if (f.write(bytes) != bytes.size())
        return {false, path, QStringLiteral("The mail draft cannot be written: %1").arg(f.errorString())};
    f.close();

    const QString command = IniFile::read(QStringLiteral("MAIL"), QStringLiteral("OpenCommand"),
                                          QString::fromLatin1(kDefaultOpenCommand))
                                .trimmed();
    if (command.isEmpty()) return {true, path, {}};
    QStringList parts = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& p : parts) p.replace(QStringLiteral("{file}"), path);
    const QString program = parts.takeFirst();
    if (!QProcess::startDetached(program, parts))
        return {false, path, QStringLiteral("The mail client (%1) could not be started.").arg(program)};
    return {true, path, {}};
}

}  // namespace MailDraft
