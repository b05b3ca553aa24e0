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

namespace {
Outcome refused(const QString& why) {
    return {false, why + QLatin1Char('\n') + QString::fromLatin1(kWhereToSetPrinter)};
}
}  // namespace

Outcome send(const QByteArray& bytes, const QString& queue, int timeoutMs) {
    const QString command = commandTemplate();
    // A command that names the queue has nowhere to go without one.
    if (queue.trimmed().isEmpty() && command.contains(QStringLiteral("{queue}")))
        return refused(QStringLiteral("No printer is set."));
    // QTemporaryFile creates the file readable by its owner only and removes it
    // when it goes out of scope.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/corvena-print-XXXXXX.prn"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return refused(QStringLiteral("The print file could not be written: %1").arg(file.errorString()));
    const QStringList line = commandLine(command, queue, file.fileName());
    if (line.isEmpty()) return refused(QStringLiteral("No print command is set."));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(line.first(), line.mid(1));
    if (!process.waitForStarted(timeoutMs))
        return refused(QStringLiteral("The print command %1 could not be started.").arg(line.first()));
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return refused(QStringLiteral("The print command %1 did not finish.").arg(line.first()));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(process.readAll()).trimmed();
        return refused(QStringLiteral("The printer refused the print (%1 ended with status %2)%3")
                           .arg(line.first())
                           .arg(process.exitCode())
                           .arg(said.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + said));
    }
    return {true, QString()};
}

}  // namespace RawPrint
