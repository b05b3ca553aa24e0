#pragma once

#include "core/numbers/Money.h"
#include "reports/ReportFilters.h"
#include "reports/StockReportRows.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Connection;

// Fast and slow moving items (report id 183): products ranked by how what
// came in (purchase invoices less purchase returns) compares with what went
// out (sales invoices and counter sales less sales returns), in base units
// with free goods, as the saves book them; cancelled documents and other
// types never count. Products are totalled by code.
//
// A product moving both ways has the value inflow / outflow (none when the
// outflow is not above 0); one only sold has 0; one only bought has none. Fast
// lists the only-sold products first, then those moving both ways, then the
// only-bought ones, each list by ascending value; slow the other way round,
// by descending value. An entry without a value stands after the valued ones
// of its list when fast and before them when slow (as a ratio beyond every
// other); entries of one value keep their code order. The first N rows are
// listed, ranked from 1 across the lists.
namespace MovingItems {

enum class Mode { Fast, Slow };

struct Criteria {
    Mode mode = Mode::Fast;
    // The product group, the generic name or both; the documents' dates: a
    // period (from..to), or a month of any year.
    ReportFilters filters;
    QString groupName, genericName;  // the lists' texts
    std::optional<QDate> month;      // the month's date, for the title
    qint32 count = 1;                // N
};

// "Top 10 Fast Moving Items Group: Tablets 01/Apr/2008 To 31/Mar/2009"; in
// month mode " On Month " and the month's name (fast) or the month's date in
// the short date form (slow).
QString title(const Criteria& c);

struct Entry {
    QString code;
    QString name;
    Quantity inflow;
    Quantity outflow;
};

// Whether an entry has a value (its outflow is above 0).
inline bool valued(const Entry& e) { return e.outflow.isPositive(); }
// "120 : 80".
QString ratioText(const Entry& e);
// The entries in their ranking order, the products that moved neither way left out.
QList<Entry> ranked(QList<Entry> entries, Mode mode);
// The products' flows in code order. Errors reach the caller.
QList<Entry> flows(Connection& conn, const Criteria& c);

StockReport build(Connection& conn, const Criteria& c);

}  // namespace MovingItems
