// Reads workbooks as the import reads them (ImportSheet::read, the sheet held
// as its records) and tells, per file, the records read or why the file was
// refused, the time, and the process's peak resident memory, which
// /usr/bin/time -v reports too. The limits let no file the reader accepts
// take more than 300 MB: run it on the hostile workbooks of
// tests/libs/import/ImportSheetTest (blanks, long texts, empty shared texts,
// full-height sheets), one file a run for each file's own peak.
//   import_sheet_read FILE...

#include "libs/import/ImportSheet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

long long peakMegabytes() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (const QString& path : app.arguments().mid(1)) {
        QElapsedTimer t;
        t.start();
        QString outcome;
        try {
            const ImportSheet sheet = ImportSheet::read(path);
            outcome = QStringLiteral("%1 records").arg(sheet.rows.size());
        } catch (const ImportError& e) {
            outcome = QStringLiteral("refused: ") + e.description();
        }
        const long long peak = peakMegabytes();
        if (peak >= 300) ++failed;
        std::printf("%s: %lld ms, peak %lld MB, %s\n", qPrintable(path), static_cast<long long>(t.elapsed()), peak,
                    qPrintable(outcome));
    }
    return failed == 0 ? 0 : 1;
}
