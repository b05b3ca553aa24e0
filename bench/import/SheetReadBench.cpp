// Reads workbooks as the import reads them (ImportSheet::read, the sheet held
// as its records) and tells, per file, the records read or why the file was
// refused, the time, and the process's peak resident memory, which
// /usr/bin/time -v reports too. The limits let no file the reader accepts
// take more than 300 MB: run it on the hostile workbooks of
// tests/libs/import/ImportSheetTest (blanks, long texts, empty shared texts,
// full-height sheets), one file a run for each file's own peak.
// With --expat-alone, every XML part is read by expat alone (not the
// worksheet's own scanner of plain rows), for comparing the two readings;
// with --scan, the sheet is only scanned (ImportSheet::scan, as Import checks
// it), not held.
//   import_sheet_read [--expat-alone] [--scan] FILE...

#include "core/files/XmlParser.h"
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
    QStringList paths = app.arguments().mid(1);
    if (paths.value(0) == QLatin1String("--expat-alone")) {
        Xlsx::XmlParser::allowFast(false);
        paths.removeFirst();
    }
    bool scanOnly = false;
    if (paths.value(0) == QLatin1String("--scan")) {
        scanOnly = true;
        paths.removeFirst();
    }
    for (const QString& path : paths) {
        QElapsedTimer t;
        t.start();
        QString outcome;
        try {
            if (scanOnly) {
                outcome = QStringLiteral("%1 records scanned").arg(ImportSheet::scan(path).records);
            } else {
                const ImportSheet sheet = ImportSheet::read(path);
                outcome = QStringLiteral("%1 records").arg(sheet.rows.size());
            }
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
