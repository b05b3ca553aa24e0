#pragma once

#include "core/db/RawRows.h"
#include "core/numbers/Money.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class Connection;

// One row of a query as text: each cell the server's own bytes, read straight
// into the figure, date or name the reader wants, never a value of its own
// first. For readers of many thousand rows that turn each cell into their own
// figures (the due bills of core/books/DueBills.h, the tax registers'
// documents): each cell read straight into an amount (`parseMoney`,
// core/numbers/NumberText.h), a date, a number or a name. Rows that put many
// amounts together write each into the row (`appendFormattedNumber`, the
// text `fnFormatNumber` gives).
class TextRow {
public:
    TextRow(const RawBatch& batch, int row) : batch_(batch), row_(row) {}

    // The cell's bytes; none for NULL.
    std::optional<QByteArrayView> cell(int column) const;
    // A whole number; 0 for NULL.
    int whole(int column) const;
    // An amount; NULL counts as 0, any other text that is no figure throws
    // ConversionError("Type mismatch").
    Money money(int column) const;
    // A date written "yyyy-MM-dd" (of a date and time, its date); invalid for
    // NULL or another text.
    QDate date(int column) const;
    // The text (UTF-8); empty for NULL.
    QString text(int column) const;

    // The readings on a piece of a cell (a packed column's parts).
    static Money moneyOf(QByteArrayView text);
    static QDate dateOf(QByteArrayView text);

private:
    const RawBatch& batch_;
    int row_;
};

// Runs one query and hands its rows to `onRow` one at a time: the server's own
// text where the connection gives it (Connection::readRawRows, the values bound
// as it binds them), else each converted value's text (a date as
// "yyyy-MM-dd", so the readings agree; the amounts then best cast to text by
// the query, so that the driver never tries them as doubles). Errors reach the
// caller.
void eachTextRow(Connection& conn, const QString& sql, const QVariantList& params,
                 const std::function<void(const TextRow&)>& onRow);
