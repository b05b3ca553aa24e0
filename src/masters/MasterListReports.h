#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Connection;
class QWidget;

// The master list reports (ids 66-72): one kind per reference master, its
// table, the name column that the "Like" criteria tests, its page title,
// report id, paper width and columns; and the employee report (id 100).
namespace MasterListReports {

struct Column {
    const char* caption;
    const char* field;
    int width;
    int align;  // 1 left, 7 right
};

struct Kind {
    const char* code;      // "MAN", "DIS", ...
    const char* caption;   // the window's caption for the kind
    const char* table;
    const char* nameColumn;
    const char* title;     // the page title
    int reportId;
    int paperWidth;
    const char* tipAll;
    const char* tipLike;
    const char* tipCriteria;  // null: left as it is
    QList<Column> columns;
};

// The kind of a code (compared case-sensitively); null for none.
const Kind* kindOf(const QString& code);

// The captions, widths and alignments of a kind, each joined by "|".
QString captions(const Kind& kind);
QString widths(const Kind& kind);
QString alignments(const Kind& kind);

// One detail line per record whose name column matches the LIKE pattern
// (bound), in the server's order: the kind's columns joined by "|", null empty.
QStringList detailLines(Connection& conn, const Kind& kind, const QString& pattern);

// Builds the kind's report in a new report window created for `caller`, with
// the page title dated `today`.
void build(QWidget* caller, Connection& conn, const Kind& kind, const QString& pattern, const QDate& today);

// ---- the employee report ----------------------------------------------------------------

inline constexpr int kEmployeeReportId = 100;
QString employeeCaptions();
QString employeeWidths();
// The page header: every employee ("All Employees Report On" + date), or one.
QString employeeHeader(bool all, const QString& name, const QDate& today);
// The 20 values of each employee (all, or those whose name equals `name`),
// each login its own line, dates as "dd/MMM/yyyy", joined by "|".
QStringList employeeLines(Connection& conn, bool all, const QString& name);
// The names the pick list offers: every employee but the built-in "E0".
QStringList employeeNames(Connection& conn);
void buildEmployees(QWidget* caller, Connection& conn, bool all, const QString& name, const QDate& today);

}  // namespace MasterListReports
