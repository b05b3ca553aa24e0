#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class Connection;

// The voucher clipboard of the older voucher windows (purchase return, sales
// invoice, estimation, sales return): one per company database, shared by every
// user and by all those windows, kept in the tables bufferheader (the copied
// voucher's header, one row), bufferdetails (its product lines) and
// bufferledger (its add/less adjustments). A copy replaces the whole clipboard
// in one transaction; a paste reads it back and leaves it as it is, so one copy
// pastes any number of times, into any of the windows.
//
// The tables' columns are fixed for the whole system (columns()); each window
// says in its field map which of them it writes and which it reads back, and
// fills and reads rows by those column names. Every value is bound.
//
// Ctrl+Alt+C and Ctrl+Alt+V copy the invoice to and paste it from the older forms' voucher clipboard
// (`core/ui/VoucherClipboard`, with the older sales field map; its depot written by code, found on paste
// by code or name), every pasted line worked out again.
//
// the voucher clipboard (`core/ui/VoucherClipboard`): Ctrl+Alt+C copies the window's voucher into
// `bufferheader`, `bufferdetails` and `bufferledger` (one clipboard per company database, replaced whole
// in one transaction; a failed copy keeps the previous one), Ctrl+Alt+V pastes it back. The tables'
// columns are fixed for the whole system (`columns`); each window gives its `FieldMap` (which columns it
// writes, which it reads) and fills and reads `Row`s by column name, every value bound;
namespace VoucherClipboard {

enum class Table { Header, Details, Ledger };

// The columns of a table, as the template spells them.
const QStringList& columns(Table table);

// One field of a window's map: a column of a table, written by the window's
// copy and/or read back by its paste.
struct Field {
    Table table;
    const char* column;
    bool written = true;
    bool read = false;
};
using FieldMap = QList<Field>;

// A row of one table, by column name (any letter case). A column set to no
// value stores NULL; a column read back as NULL reads as empty text or 0.
class Row {
public:
    void set(const QString& column, const QVariant& value);
    void set(const QString& column, const QString& text) { set(column, QVariant(text)); }
    void set(const QString& column, const char* text) { set(column, QVariant(QString::fromUtf8(text))); }
    void set(const QString& column, Money amount) { set(column, amount.toSql()); }
    void set(const QString& column, Quantity quantity) { set(column, quantity.toSql()); }
    void set(const QString& column, const QDate& date) { set(column, QVariant(date)); }
    void set(const QString& column, int number) { set(column, QVariant(number)); }
    void setNull(const QString& column) { set(column, QVariant()); }

    bool has(const QString& column) const;
    bool isNull(const QString& column) const;
    QVariant value(const QString& column) const;
    QString text(const QString& column) const;
    Money money(const QString& column) const;
    Quantity quantity(const QString& column) const;
    QDate date(const QString& column) const;
    // The columns set, lower-case.
    QStringList columns() const { return values_.keys(); }

private:
    QVariantMap values_; // lower-case column -> value
};

struct Voucher {
    Row header;         // a paste of an empty clipboard leaves it without columns
    QList<Row> details; // in SlNo order
    QList<Row> ledger;  // in SlNo order
    bool hasHeader() const { return !header.columns().isEmpty(); }
};

// The document code a copy writes: the largest TransactionMaster Code plus 1,
// or 1 when there is none.
int nextDocumentCode(Connection& conn);

// Replaces the clipboard with the voucher in one transaction: the three tables
// emptied, then the header row and the rows of both grids inserted. The header's
// and the lines' Code is the next document code where the map writes it. Each
// row may only set columns the map writes. Any failure rolls back, leaving the
// previous clipboard: "Data Copying failed..." when the server refused a
// statement, else the failure's text.
Outcome copy(Connection& conn, const FieldMap& map, const Voucher& voucher);

// The clipboard as the map reads it: the first header row (no columns when
// there is none), the lines and the adjustments in SlNo order, each with the
// columns the map reads. Failures reach the caller.
Voucher paste(Connection& conn, const FieldMap& map);

// The text a failed copy shows ("Data Copying failed...").
QString copyFailedText();
// The question a paste asks first.
QString pasteQuestion();

}  // namespace VoucherClipboard
