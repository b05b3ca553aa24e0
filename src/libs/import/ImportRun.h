#pragma once

#include "core/db/Outcome.h"
#include "libs/import/ImportLog.h"
#include "libs/import/ImportSheet.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class Connection;

// The column map of an import: row 0 empty, then one row per mapped sheet
// column, each { "", sheet column header, target name }. Targets are compared
// in lower case and written as the map spells them, in map order.
using ColumnMap = QList<QStringList>;

// One entry of the column map, resolved against the sheet before the first row.
struct MapEntry {
    QString header;  // the sheet column's header
    QString target;  // the target as the map spells it
    QString key;     // the target in lower case
    int column = -1; // the sheet column
    QChar kind;      // the kind of the sheet column's field (ImportText)
};

// The columns of a table as the server lists them, by lower-cased name, with
// whether each holds text.
class TableColumns {
public:
    static TableColumns of(Connection& conn, const QString& table);
    bool has(const QString& key) const { return text_.contains(key.toLower()); }
    bool holdsText(const QString& key) const { return text_.value(key.toLower(), true); }
    QStringList keys() const { return text_.keys(); }

private:
    QHash<QString, bool> text_;
};

// What an import worker writes: the tables whose columns a map may target, the
// further targets it understands, and the columns it refuses with a reason.
struct ImportTargets {
    QStringList tables;
    QStringList pseudo;
    QHash<QString, QString> refused; // lower-cased target -> why
    // Targets the map must name: one of each list, else the text refuses the import.
    QList<QPair<QStringList, QString>> required;
};

// One row statement: an insert or an update of the columns in the order
// added, every value bound. A column named twice is refused (ImportError).
class RowStatement {
public:
    explicit RowStatement(QString table) : table_(std::move(table)) {}
    void add(const QString& column, const QVariant& value);
    // Sets the column's value, in its place when it is there already.
    void replace(const QString& column, const QVariant& value);
    bool isEmpty() const { return columns_.isEmpty(); }
    void insert(Connection& conn) const;
    // Updates the row whose key columns hold the key values; answers the rows matched.
    int update(Connection& conn, const QStringList& keyColumns, const QVariantList& keys) const;

private:
    QString table_;
    QStringList columns_;
    QVariantList values_;
};

// A row the worker refuses: the name its log line carries and the reason.
// A refusal may also leave the import's failure record for its caller.
struct RowRefusal {
    QString name;
    QString reason;
    QString failure; // the failure record's description; empty: none
};

// The failure record an import leaves for its caller: a number (0: none) and
// a description. A later failure replaces an earlier one.
struct ImportFailureRecord {
    int number = 0;
    QString description;
};

// One run of an import worker over the sheet: the connection, the sheet, the
// resolved map, the log and what carries from row to row.
class ImportRun {
public:
    ImportRun(Connection& conn, const ImportSheet& sheet, QList<MapEntry> map, ImportLog& log);

    Connection& conn;
    const ImportSheet& sheet;
    const QList<MapEntry> map;
    ImportLog& log;
    // The row's name as its log lines carry it; it carries over to a row that
    // has no entry giving it.
    QString rowName;

    // Resolves the map against the sheet's fields and the worker's targets:
    // an empty target, a header the sheet lacks, or a target the worker does
    // not write refuses the whole import (ImportError), before any row.
    static QList<MapEntry> resolve(Connection& conn, const ColumnMap& map, const ImportSheet& sheet,
                                   const ImportTargets& targets, const QString& what);

    int records() const { return int(sheet.rows.size()); }
    const QVariant& cell(int record, const MapEntry& e) const { return sheet.rows[record][e.column]; }
    // The first (or last) entry of that lower-cased target, or none.
    const MapEntry* first(const QString& key) const;
    const MapEntry* last(const QString& key) const;
    bool has(const QString& key) const { return first(key) != nullptr; }

    // The value an entry writes into a column of `columns` (valueForm of the
    // cell's text, cut where the worker cuts it): none for an empty cell of a
    // column that holds no text, which then keeps its default (or, on an
    // update, its stored value).
    static std::optional<QVariant> columnValue(const TableColumns& columns, const MapEntry& e,
                                               const QVariant& cell, const QString& text);
    // Adds the entry's target and its columnValue to the statement, when it has one.
    static void addValue(RowStatement& st, const TableColumns& columns, const MapEntry& e,
                         const QVariant& cell, const QString& text);
    // A posting's failure fails the record (the save's statements roll back).
    static void require(Connection& conn, const Outcome& out);

    // Runs one record's work in one transaction. The body returns a refusal
    // (rolled back; logged "failed" with its name and reason) or none
    // (committed; logged "success" under rowName). Anything that fails rolls
    // the record back, is logged with its reason and stops the import:
    // stopped() then says so, naming the sheet row. The body may run again
    // after a lost lock race, so it sets whatever it hands out afresh.
    // Returns true when the record was committed.
    bool runRecord(int record, const std::function<std::optional<RowRefusal>()>& body);
    // Stops the import at the record with that reason (logged as a failed row);
    // a record below 0 stops it for a reason that is no row's.
    void stopAt(int record, const QString& reason);
    bool stopped() const { return stop_.has_value(); }
    const std::optional<Outcome>& stop() const { return stop_; }
    int committed() const { return committed_; }
    // Called after each committed record (for what the worker keeps between rows).
    std::function<void()> afterCommit;

    // The number of the failure record the import's refusals leave.
    static constexpr int kFailureNumber = 7624;
    ImportFailureRecord failure;

private:
    std::optional<Outcome> stop_;
    int committed_ = 0;
};
