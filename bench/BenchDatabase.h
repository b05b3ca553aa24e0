#pragma once

// Set-up shared by the benchmarks: the application they run in and the company
// database they measure against, copied from the template on the server that
// CORVENA_TEST_SERVER names (its socket, or host[:port]), as for the tests.

#include "core/db/Connection.h"
#include "core/db/TemplateDatabase.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>

namespace BenchDatabase {

inline QString connectionString(const QString& db) {
    return QStringLiteral("DRIVER=MySQL ODBC 3.51 Driver;UID=;password=;SERVER=%1;DATABASE=%2")
        .arg(QString::fromLocal8Bit(qgetenv("CORVENA_TEST_SERVER")), db);
}

// Before the QApplication: windows go to the offscreen platform unless told
// otherwise, and that platform's notes on window requests it ignores are not
// printed.
inline void preparePlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "", qPrintable(text));
    });
}

// After the QApplication: the program's names, the test folders for settings,
// and message boxes printed on stderr and answered OK. False (and a note on
// stderr) when no server is named.
inline bool prepareApplication() {
    MsgBox::setHandler([](const MsgBox::Request& r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return int(MsgBox::Ok);
    });
    QApplication::setApplicationName(QStringLiteral("Corvena"));
    QApplication::setOrganizationName(QStringLiteral("CorvenaBench"));
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("CORVENA_TEST_SERVER")) {
        std::fprintf(stderr, "CORVENA_TEST_SERVER is not set\n");
        return false;
    }
    return true;
}

// The number an environment variable holds, or `fallback` when it is not set.
inline int environmentNumber(const char* name, int fallback) {
    return qEnvironmentVariableIsEmpty(name) ? fallback : qEnvironmentVariableIntValue(name);
}

// A fresh copy of the template named bench_<area>_<process id>, made the
// connection's current database; `db` receives its name.
inline Connection* open(const QString& area, QString& db) {
    auto* conn = new Connection;
    conn->open(connectionString(QString()));
    TemplateDatabase::ensureInstalled(*conn);
    db = QStringLiteral("bench_%1_%2").arg(area).arg(QCoreApplication::applicationPid());
    TemplateDatabase::dropDatabase(*conn, db);
    TemplateDatabase::copyDatabase(*conn, TemplateDatabase::name(), db);
    conn->useDatabase(db);
    return conn;
}

// Runs a command-line tool to its end and gives its seconds; standard input
// from the file `in` and output into the file `out` (appended to with
// `append`) when named. A failure is noted on stderr with the tool's own words.
inline double runTool(const QString& program, const QStringList& args, const QString& in = QString(),
                      const QString& out = QString(), bool append = false) {
    QProcess p;
    if (!in.isEmpty()) p.setStandardInputFile(in);
    if (!out.isEmpty()) p.setStandardOutputFile(out, append ? QIODevice::Append : QIODevice::Truncate);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.waitForFinished(-1);
    const double s = t.elapsed() / 1000.0;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
    return s;
}

// Drops the copy (kept, and its name printed, with CORVENA_BENCH_KEEP set, for
// a look at its plans afterwards) and closes the connection.
inline void close(Connection* conn, const QString& db) {
    if (qEnvironmentVariableIsSet("CORVENA_BENCH_KEEP")) std::fprintf(stderr, "kept database %s\n", qPrintable(db));
    else TemplateDatabase::dropDatabase(*conn, db);
    delete conn;
}

}  // namespace BenchDatabase
