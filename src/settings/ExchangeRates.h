#pragma once

#include "core/db/Outcome.h"

#include <QList>
#include <QString>

#include <optional>

class Connection;

// The company's exchange rates (ExRates): one unit of Scode is worth Rate
// units of Dcode. Rates keep their own precision (up to four decimals); they
// are never rounded to the company's money decimals.
namespace ExchangeRates {

// One row of the exchange-rate grid: the codes and the rate as shown, and the
// mark "*" when the save passes the row over.
struct Row {
    QString source;
    QString destination;
    QString rate;
    QString mark;
};

// Every stored rate in table order, the rate as its exact shortest text.
QList<Row> load(Connection& conn);

// The row check of row `r` (0-based) against the rows above it: a pair that an
// earlier row carries, in either order and whatever its letter case, loses its destination; a row with
// the same code on both sides loses its rate; a row is marked "*" unless both
// codes are present, differ and are not numbers and its rate is a number other
// above 0, which is then shown as its exact shortest text.
void checkRow(QList<Row>& rows, qsizetype r);

// Replaces every stored rate by the rows that pass (no mark, both codes of one
// to three characters, a rate other than 0), codes upper-cased, in one
// transaction: a failure keeps the previous rows.
Outcome save(Connection& conn, const QList<Row>& rows);

// The currencies of CurCodes in table order: (Code, ISO), both trimmed.
QList<std::pair<QString, QString>> currencies(Connection& conn);

// The company's local currency code (company.LocalCurrency), empty when none.
QString localCurrency(Connection& conn);

}  // namespace ExchangeRates
