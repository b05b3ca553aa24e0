#include "platform/RawPrint.h"

#include "platform/Settings.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryFile>

namespace RawPrint {

QString commandTemplate() {
    const QString configured = IniFile::read(QStringLiteral("PRINTER"), QStringLiteral("RawCommand")).trimmed();
    return configured.isEmpty() ? QString::fromLatin1(kDefaultCommand) : configured;
}

QStringList commandLine(const QString& commandTemplate, const QString& queue, const QString& file) {
    QStringList parts = commandTemplate.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& p : parts) {
        p.replace(QStringLiteral("{queue}"), queue);
        p.replace(QStringLiteral("{file}"), file);
    }
    return parts;
}

Outcome send(const QByteArray& bytes, const QString& queue, int timeoutMs) {
    // QTemporaryFile creates the file readable by its owner only and removes it
    // when it goes out of scope.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/corvena-print-XXXXXX.prn"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return {false, QStringLiteral("The print file could not be written: %1").arg(file.errorString())};
    const QStringList command = commandLine(commandTemplate(), queue, file.fileName());
    if (command.isEmpty()) return {false, QStringLiteral("No print command is set.")};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.first(), command.mid(1));
    if (!process.waitForStarted(timeoutMs))
        return {false, QStringLiteral("The print command %1 could not be started.").arg(command.first())};
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return {false, QStringLiteral("The print command %1 did not finish.").arg(command.first())};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(process.readAll()).trimmed();
        return {false, QStringLiteral("The printer refused the print (%1 ended with status %2)%3")
                           .arg(command.first())
                           .arg(process.exitCode())
                           .arg(said.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + said)};
    }
    return {true, QString()};
}

}  // namespace RawPrint
