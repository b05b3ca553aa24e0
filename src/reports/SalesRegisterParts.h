#pragma once

// What the sales report's registers share: the frame every one of them has,
// and (RegisterRows) their colours and cell texts.

#include "core/db/TextRows.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Money.h"
#include "reports/BookRows.h"
#include "reports/RegisterRows.h"
#include "reports/ReportCells.h"
#include "reports/SalesRegisters.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace SalesRows {

// The row colours, the row and its cell texts.
using namespace RegisterRows;

// The register's frame: report id, the heading as its title, its columns and paper.
inline BookLayout frame(const SalesReportCriteria& c, qint16 reportId, const QString& captions, const QString& widths,
                        const QString& alignments, qint16 paperWidth, qint16 paperHeight, qint16 textWidth = 0) {
    BookLayout l =
        RegisterRows::frame(reportId, c.heading, captions, widths, alignments, paperWidth, paperHeight);
    l.textWidth = textWidth;
    return l;
}

// A row's stored text cell written onto the end of a row text as it stands
// (`trimmed` of its outer white space), nothing for NULL.
inline void appendStored(QString& text, const TextRow& r, int column, bool trimmed = false) {
    if (const auto bytes = r.cell(column)) ReportCells::appendUtf8(text, *bytes, trimmed);
}

} // namespace SalesRows
