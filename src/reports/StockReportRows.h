#pragma once

// What the stock reports' row builders share: the report they hand back (or
// the message that stands in for it), and their row kinds.
//
// Each window reads its controls into the criteria of a plain builder beside it, which returns a
// `StockReport` (`reports/StockReportRows.h`: a layout and its rows, or the message shown instead; there
// too `ChosenProducts`, the product scope, product and group the valuation's and the ageing's criteria
// share, which `StockReportWindow::takeProducts` reads from the product tab): `StockValuationReport`,
// `StockAgeingReport`, `ExpiryReport`, `MovingItems`, `ProductListings` (batch details, product master,
// medicine location, distributors) and `InventoryAnalysis` (the chart's totals). Each reads its rows in
// one query.

#include "core/numbers/Money.h"
#include "reports/RegisterRows.h"
#include "reports/ReportCells.h"
#include "reports/ReportFilters.h"

#include <QString>
#include <QStringList>

// A stock report as the viewer takes it, or, when `message` is set, the
// message the window shows instead of opening a viewer.
struct StockReport {
    BookLayout layout;
    QList<BookRow> rows;
    QString message;
};

// The products a stock report covers as its product tab chose them: one
// product, the products of one group, or all products.
enum class ProductScope { Product, Group, All };
struct ChosenProducts {
    ProductScope scope = ProductScope::All;
    ReportFilters filters;  // the product (Product) or the group (Group), and the report's other filters
    QString productName;    // as typed: the titles' (and the one-product rows')
    QString groupName;      // the group list's text: the titles'
};

namespace StockReportRows {

using RegisterRows::kBeige;      // total rows
using RegisterRows::kKhaki;      // heading rows
using RegisterRows::kLightBlue;  // rows in the caption row's colour

// The frame every stock report starts from: its id, title, columns and paper.
inline BookLayout layout(qint16 reportId, const QString& title, const QString& captions, const QString& widths,
                         const QString& alignments, qint16 paperWidth, qint16 paperHeight) {
    return RegisterRows::frame(reportId, title, captions, widths, alignments, paperWidth, paperHeight);
}

// A plain row of cells, each a text from the database kept whole in its cell.
inline BookRow plain(const QStringList& cells) { return RegisterRows::row(ReportCells::join(cells)); }
// A row of cells in a style.
inline BookRow styled(const QStringList& cells, qint32 back, bool bold, bool merge = false, qint32 rowAlign = 0) {
    BookRow r = RegisterRows::row(ReportCells::join(cells), back, bold, QString(), rowAlign);
    r.merge = merge;
    return r;
}
// An empty row.
inline BookRow blank() { return BookRow(); }
// A stored text as its cell; null as empty.
inline QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// A quantity as its shortest plain text.
inline QString quantity(Quantity q) { return q.toString(); }
// An amount or rate with the company's decimal places.
inline QString amount(Money m) { return BookText::amount(m); }
// "dd/MMM/yyyy"; empty for none.
inline QString date(const QDate& d) { return d.isValid() ? BookText::date(d) : QString(); }

}  // namespace StockReportRows
