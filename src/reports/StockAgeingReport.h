#pragma once

#include "core/stock/StockAgeing.h"
#include "reports/ReportFilters.h"
#include "reports/ReportProgress.h"
#include "reports/StockReportRows.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;

// The stock ageing reports (report id 141): each product's stock split into
// the age periods of StockAgeing (core/stock/StockAgeing.h), for one product,
// the products of one group, or all products group by group.
namespace StockAgeingReport {

using Scope = ProductScope;

struct Criteria : ChosenProducts {
    StockAgeing::Periods periods;
    QStringList periodTexts;  // the period boxes' texts as typed, for the captions
    QDate today;
};

// The column captions, widths and alignments for the periods.
struct Columns {
    QString captions;
    QString widths;
    QString alignments;
};
// " Dy(s)", " Wk(s)", " Mth(s)".
QString periodSuffix(StockAgeing::Unit unit);
Columns columns(const StockAgeing::Periods& periods, const QStringList& periodTexts);

// One product's row: its group name (empty in the all-products report, which
// names the group in a title row of its own), code, name and buckets.
QString productRow(const QString& group, const QString& code, const QString& name, const StockAgeing::Periods& periods,
                   const StockAgeing::Buckets& buckets);
// "||Total|" and the totals; the separator row under it.
QString totalRow(const StockAgeing::Periods& periods, const QVector<Quantity>& totals);
QString separatorRow(const StockAgeing::Periods& periods);
// The widths with the group column hidden (ReportSettings::kHiddenColumnWidth,
// which the report's stored widths leave as it is), as the one-product and
// one-group reports lay them out; the all-products report shows the column.
QString groupHidden(const QString& widths);

// The report. The one-product report shows the product's row even when it
// holds no stock (and for a name no product has: an empty code and group); the
// others list only products with stock in some period, the all-products report
// with each group's title row, totals and separator, skipping groups without
// such products, and never products whose group is missing. Errors reach the caller.
// `tell`, when given, hears after each product of the all-products report,
// with or without stock, "Processing...(i of P Products)" and the group's
// place among all groups by name (reports/ReportProgress.h).
StockReport build(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell = {});

}  // namespace StockAgeingReport
