#include "libs/import/ImportReport.h"

#include "libs/import/DependProcessers.h"

#include <algorithm>

namespace ImportReport {

namespace {

QString listed(const QList<RefusedRow>& rows, int count) {
    QString text;
    for (int i = 0; i < rows.size() && i < kListedRows; ++i) {
        const RefusedRow& r = rows[i];
        text += QStringLiteral("\r\nRow %1").arg(r.sheetRow);
        if (!r.name.isEmpty()) text += QStringLiteral(" (%1)").arg(r.name);
        // The box names the row once; the log's notes name it in their own words.
        QString reason = r.reason;
        reason.replace(QStringLiteral("row %1: ").arg(r.sheetRow), QString());
        text += QStringLiteral(": ") + reason;
    }
    const int shown = std::min(int(rows.size()), kListedRows);
    if (count > shown) text += QStringLiteral("\r\n... and %1 more.").arg(count - shown);
    return text;
}

} // namespace

bool completed(const DependProcessers& d) {
    return d.lastOutcome().ok() && d.failureRecord().number == 0 && d.refused().isEmpty() && d.records() > 0 &&
           d.cancelledAt() == 0;
}

bool offersLog(const DependProcessers& d) {
    return !d.lastLogPath().isEmpty() && (!d.refused().isEmpty() || !d.noted().isEmpty());
}

QString closingText(const DependProcessers& d) {
    const bool done = completed(d);
    QString text;
    if (done) {
        text = QStringLiteral("Import completed successfully");
        if (d.noted().isEmpty()) return text;
    } else {
        text = QStringLiteral("Import not compleate..");
        if (d.failureRecord().number != 0)
            text += QStringLiteral("\r\n") + d.failureRecord().description;
        if (!d.lastOutcome().ok() && !d.lastOutcome().message().isEmpty())
            text += QStringLiteral("\r\n") + d.lastOutcome().message();
        else if (d.records() == 0)
            text += QStringLiteral("\r\nThe sheet holds no rows below its header: nothing was imported.");
        else if (d.records() > 0 && d.added() + d.updated() == 0)
            text += QStringLiteral("\r\nNo row of the sheet was taken.");
    }
    // A sheet refused before any of its rows was read: no counts to tell.
    if (d.records() < 0 && d.added() + d.updated() + d.refusedCount() == 0) return text;
    text += QStringLiteral("\r\n\r\nRows taken: %1 (%2 new, %3 updated); rows refused: %4.")
                .arg(d.added() + d.updated())
                .arg(d.added())
                .arg(d.updated())
                .arg(d.refusedCount());
    if (d.cutCells() > 0)
        text += QStringLiteral("\r\nCells cut to the characters their field keeps: %1 (the log names each).")
                    .arg(d.cutCells());
    text += listed(d.refused(), d.refusedCount());
    if (!d.noted().isEmpty()) text += QStringLiteral("\r\nTaken with a note:") + listed(d.noted(), d.notedCount());
    if (offersLog(d)) text += QStringLiteral("\r\nThe log of the import is %1.\r\nShow the log?").arg(d.lastLogPath());
    return text;
}

} // namespace ImportReport
