#pragma once

#include "core/db/Outcome.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>

class Connection;

// The print settings a report window loads from rptMaster/rptdetails; the
// report printing reads them.
struct PrintSettings {
    bool PrtSettingsLoaded = false;
    QString PrtTitle;
    bool PrtHeader = false;
    bool PrtFooter = false;
    bool PrtPageNo = false;
    bool PrtDate = false;
    bool PrtUser = false;
    qint16 PrtSkipHeader = 0;
    qint16 PrtSkipFooter = 0;
    qint16 PrtPageSize = 0;
    QString PrtSeparator;
    QString PrtMode;       // "0" text, "1" Windows, "2" graphics, "3" graphics with grid lines
    QString PrtAligns;     // fld_align of the printed columns, ":"-separated
    QString r_PrinterPath;
    QString r_SelColWidths;  // widths in characters of the printed columns, ":"-separated, then "10"
    // For each report column in fld_Posi order, whether it is printed; the widths
    // above belong to the printed ones in that order.
    QVector<bool> ColumnPrinted;
    // True when r_SelColWidths was made from the grid's columns (one entry each).
    bool SelColWidthsFromGrid = false;
};

// One rptdetails row of a report's column, its columns in the table's order.
struct StoredColumn {
    QString name;       // fld_name
    int posi = 0;       // fld_Posi
    int width = 0;      // fld_width, characters
    int defWidth = 0;   // fld_defwidth
    QString toPrint = QStringLiteral("Y");
    QString align = QStringLiteral("L");
    int taxFlag = 0;
    int taxField = 0;
    int dispPos = 0;

    friend bool operator==(const StoredColumn&, const StoredColumn&) = default;
};

// One row of the wizard's column grid.
struct FieldRow {
    QString marker;  // cell 0: any text leaves the column out of printing
    QString name;    // fld_name
    QString width;   // fld_width, empty when none is stored
    QString posi;    // fld_Posi
};

// The wizard's print options as its controls hold them.
struct WizardPrintOptions {
    QString title;
    bool header = false;
    bool footer = false;
    bool pageNo = false;
    QString printer;     // the printer list's text
    QString skipHeader;
    QString skipFooter;
    QString pageSize;
    QString separator;
    bool windowsMode = false;
    bool graphics = false;
    bool printGrid = false;
    bool date = false;
    bool user = false;
};

// The two-sided reports, whose rule columns get their own widths and colours.
bool isTwoSidedReport(int reportId);
// The reports whose column order cannot be changed in the wizard.
bool isFixedOrderReport(int reportId);

// Reads and writes the per-report settings tables rptMaster (one row per
// report) and rptdetails (one row per report column). Every value goes to the
// server as a bound parameter.
namespace ReportSettings {

// rpt_PageSize of the report rounded to a whole number; `def` when the report
// has no row, the value is 0 or empty, or the query fails; 0 for report id 0.
qint16 GetReportPageSize(Connection& conn, int reportId, qint16 def);

// The display-column map: for the report's k-th column (fld_Posi order) its
// grid column, DispPos - 1.
QVector<int> LoadDisplayColumns(Connection& conn, int reportId);

// A column a report passes this narrow (twips) is one it hides: a report
// shares its id's stored columns with the reports of that id that show it.
inline constexpr int kHiddenColumnWidth = 10;
// Whether a width passed hides its column: a figure of kHiddenColumnWidth
// twips or less (an empty entry is none).
bool hidesColumn(const QString& width);

// The width rule: the "|"-separated widths in twips with "*" removed, each
// replaced by the stored width of its column (fld_width * 165 twips; 0 for a
// column whose company option is off; 20 for the rule columns of a two-sided
// report printed in Windows mode), except a column the report hides
// (hidesColumn), which keeps the width passed. Unchanged when the report has
// no rows or on any failure.
QString ApplyWidthRule(Connection& conn, const QString& widths, int reportId, const QString& printMode,
                       const std::array<int, 3>& ruleColumns);

// Fills `s` from the report's rows (steps of the window's LoadSettings after
// the id checks). Returns true when rpt_printerpath was read (not null).
bool LoadPrintSettings(Connection& conn, int reportId, PrintSettings& s);

// The reports the wizard lists: (rpt_id, rpt_name); every report when
// windowReportId is below 1, else that report alone.
QList<QPair<int, QString>> ReportList(Connection& conn, int windowReportId);

// The column grid of the wizard, in DispPos order.
QVector<FieldRow> ColumnRows(Connection& conn, int reportId);
// Writes the column grid: DispPos in row order, widths, print flags. Rows whose
// position is not a whole number are skipped. The alignments stay as stored.
// The rule columns of a two-sided report printed in Windows mode get width 1.
void SaveColumnRows(Connection& conn, int reportId, const QVector<FieldRow>& rows, const QString& printMode,
                    const std::array<int, 3>& ruleColumns);

// The stored print options of a report, as the wizard's controls show them;
// nullopt-like false when the report has no row (`opts` unchanged).
bool ReadPrintOptions(Connection& conn, int reportId, WizardPrintOptions& opts);
// The print mode character the wizard's three boxes give ("0" to "3").
QString PrintModeOf(const WizardPrintOptions& opts);
void SavePrintOptions(Connection& conn, int reportId, const WizardPrintOptions& opts);

// The report's rows in fld_Posi order.
QVector<StoredColumn> StoredColumns(Connection& conn, int reportId);
// Replaces every rptdetails row of the report with `columns` (a report whose
// columns follow the data of each run), in one transaction: a failure leaves
// the rows as they were.
Outcome ReplaceColumnRows(Connection& conn, int reportId, const QVector<StoredColumn>& columns);

// Restore of defaults: 0 "Column Width" (fld_width = fld_defwidth), 1 "Column
// Position" (DispPos = fld_Posi), 2 "Both".
void RestoreDefaults(Connection& conn, int reportId, int which);
// The question asked before a restore of defaults.
inline const QString kRestoreDefaultsQuestion =
    QStringLiteral("Are you sure you want to restore the default values for the print format?");

}  // namespace ReportSettings

// Moves row r of the wizard's column grid (rows counted from 1, as the grid's
// data rows): 0 to the top, 1 up, 2 down, 3 to the bottom. Only name, width
// and position change places with the target row; the marker cells stay.
// Returns the target row, or 0 when the move is not possible.
int MoveFieldRow(QVector<FieldRow>& rows, int r, int index);
