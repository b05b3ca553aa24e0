#pragma once

// What the sales report's registers share: their colours, the frame every
// one of them has, and the cell texts.

#include "core/numbers/Formatting.h"
#include "core/numbers/Money.h"
#include "reports/BookRows.h"
#include "reports/SalesRegisters.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace SalesRows {

// Row colours, &H00BBGGRR.
inline constexpr qint32 kBeige = 0xDEEBED;      // total rows (237, 235, 222)
inline constexpr qint32 kKhaki = 0xC7DBDE;      // bill rows and line headings with tax (222, 219, 199)
inline constexpr qint32 kTan = 0xB9D0DB;        // "Net Total" and grand totals (219, 208, 185)
inline constexpr qint32 kLightBlue = 0xF7E6CE;  // line headings without tax (206, 230, 247)

// The register's frame: report id, the heading as its title, its columns and paper.
inline BookLayout frame(const SalesReportCriteria& c, qint16 reportId, const QString& captions, const QString& widths,
                        const QString& alignments, qint16 paperWidth, qint16 paperHeight, qint16 textWidth = 0) {
    BookLayout l;
    l.reportId = reportId;
    l.title = c.heading;
    l.captions = captions;
    l.widths = widths;
    l.alignments = alignments;
    l.paperWidth = paperWidth;
    l.paperHeight = paperHeight;
    l.textWidth = textWidth;
    return l;
}

inline BookRow row(const QString& text, qint32 back = 0, bool bold = false, const QString& aligns = QString(),
                   qint32 rowAlign = 0) {
    BookRow r;
    r.text = text;
    r.back = back;
    r.bold = bold;
    r.aligns = aligns;
    r.rowAlign = rowAlign;
    return r;
}

// "SI - 12": the bill's type and number, the form the drill-down reads.
inline QString label(const QString& type, const QVariant& vno) {
    return type + QStringLiteral(" - ") + vno.toString();
}
// An amount with the company's decimal places.
inline QString amount(Money m) { return BookText::amount(m); }
// A quantity as its shortest plain text (6, 2.5).
inline QString plain(Quantity q) { return q.toString(); }
// A quantity with the company's decimal places.
inline QString formatted(Quantity q) { return fnFormatNumber(q.toString()); }
inline QString date(const QDate& d) { return BookText::date(d); }
// A stored text as it stands; null as empty.
inline QString stored(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A line's rate per base unit: Rate / cf, 0 when the factor is 0.
inline Money baseRate(Money rate, Quantity cf) {
    if (cf.isZero()) return Money();
    return Money::fromRaw(decimal4::divide(rate.raw(), cf.raw()));
}
// A line's VAT with the share of its free goods: vatamt + vatamt x free /
// base quantity, both quantities in base units (as the sales save keeps the
// free quantity); no share when the base quantity is 0.
inline Money vatWithFree(Money vat, Quantity baseQty, Quantity free) {
    if (baseQty.isZero() || free.isZero()) return vat;
    return vat + Money::fromRaw(decimal4::divide(decimal4::multiply(vat.raw(), free.raw()), baseQty.raw()));
}

} // namespace SalesRows
