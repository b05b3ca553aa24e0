#pragma once

#include "reports/DetailFile.h"
#include "reports/ReportGrid.h"
#include "reports/ReportSettings.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>

class Connection;
class RawRows;

// Row numbers of the report grid's bands, counted from 1 (row n is grid row
// n - 1); 0 while a band is empty.
//
// The output reads the asking viewer's own model (`ReportModel`: grid, bands, detail file, print
// settings), never another window's:
struct BandBounds {
    int reportHeaderFlag = 0;
    int reportHeaderEnd = 0;
    int pageHeaderStart = 0;
    int pageHeaderEnd = 0;
    int groupHeaderStart = 0;
    int groupHeaderEnd = 0;
    int firstDetailRow = 0;
    int endRow = 0;
    int groupFooterStart = 0;
    int groupFooterEnd = 0;
    int reportFooterStart = 0;
    int reportFooterEnd = 0;
    int pageFooterStart = 0;
    int pageFooterEnd = 0;
};

// One report as a report window holds it: the grid with its header rows and
// the page on screen, the detail file with every stored row, the band bounds,
// the display-column map, the page position, the print settings and the find
// highlights. Everything here works without widgets; FrmReport shows it.
//
// Building order: SetReportID (before SetGroupHeader), SetPaperSize, the
// report-header and page-header rows, SetGroupHeader once, one SetReportDetail
// per row or ExecuteSQL, then ShowReportDetail.
class ReportModel {
public:
    // Reports a failure that the window shows in a message box (text, MsgBox icon).
    using ErrorSink = std::function<void(const QString& text, int icon)>;

    enum class PageMove { First, Previous, Next, Last };

    ReportModel();
    ~ReportModel();
    ReportModel(const ReportModel&) = delete;
    ReportModel& operator=(const ReportModel&) = delete;

    void setErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }

    // ---- building -----------------------------------------------------------
    // Keeps the connection for the report's own reads and writes (settings,
    // page size, widths), the id as the window's own report id and in gReportId,
    // and reads the display-column map. A failed read passes to the caller.
    void SetReportID(Connection& conn, qint16 ReportID, qint16 PaperWidth, const QString& YourPrinter);
    void SetPaperSize(qint16 paperWidth, qint16 paperHeight);
    void SetReportHeader(const QString& caption, qint32 alignment, qint32 foreColor, qint32 backColor, bool bold,
                         qint32 fontSize);
    void SetPageHeader(const QString& caption, qint32 alignment, qint32 foreColor, qint32 backColor, bool bold,
                       qint32 fontSize);
    void SetGroupFooter(const QString& caption, qint32 alignment, qint32 foreColor, qint32 backColor, bool bold,
                        qint32 fontSize);
    void SetReportFooter(const QString& caption, qint32 alignment, qint32 foreColor, qint32 backColor, bool bold,
                         qint32 fontSize);
    void SetPageFooter(const QString& caption, qint32 alignment, qint32 foreColor, qint32 backColor, bool bold,
                       qint32 fontSize);
    // The column-caption row; reserves the page area and opens the detail file.
    // A failure is reported to the error sink and leaves no detail file open.
    void SetGroupHeader(const QString& captions, const QString& widths, const QString& alignments, qint32 foreColor,
                        qint32 backColor, bool bold, qint32 fontSize);
    // Stores one detail row. In detail rows backColorArg is the text colour and
    // foreColorArg the background (fields 3 and 2 of the line).
    void SetReportDetail(const QString& caption, bool rowMerge, qint32 backColorArg, qint32 foreColorArg, bool bold,
                         qint32 rowAlignment, const QString& colAligns);
    // Stores every record of the query as a detail row; returns the number of
    // records. A blank statement does nothing (returns -1). A failing statement
    // closes the detail file (no further rows can be stored) and passes the
    // DbException to the caller.
    int ExecuteSQL(Connection& conn, const QString& sql, bool rowMerge, qint32 foreColorArg, qint32 backColorArg,
                   bool bold, qint32 rowAlignment, const QString& colAligns);
    // Empties the texts of the detail rows and the rows below them.
    void ClearGrid();

    // ---- showing and paging --------------------------------------------------
    // Ends writing, sets the page size (stored rpt_PageSize, at least the page
    // area laid out), fills page 1, applies the stored widths and formats the
    // rule columns of the two-sided reports.
    void ShowReportDetail();
    // Puts the stored rows first .. next - 1 into the detail rows.
    void FillPage(qint64 first, qint64 next);
    int GetCurrentPage() const;
    int GetTotalPages() const;
    // One page step; returns false when Next finds no further page (nothing changes).
    bool movePage(PageMove move, bool formatRuleColumns);
    // Shows page n; false (nothing changes) when n is not a page of the report.
    bool gotoPage(int n);
    // "Page 3 of 5"
    QString pageLabel() const;

    void setColWidths();
    void FormatRuleColumns();

    // ---- settings ----------------------------------------------------------------
    // Loads the window's print settings from its own report's rows; 0 loads nothing.
    // Returns true when a stored printer was read.
    bool LoadSettings(qint16 reportId);

    // ---- find --------------------------------------------------------------------
    static constexpr int kFindStepLimit = 5000;
    static constexpr qint32 kHighlight = 0x00FFFF;  // yellow
    // Paints every matching cell of the detail and footer rows yellow,
    // remembering its colour; returns whether anything matched. The previous
    // highlights are put back first.
    bool find(const QString& typed, bool wholeWord, bool matchCase);
    static bool cellMatches(const QString& cell, const QString& search, bool wholeWord, bool matchCase);
    // Puts back the remembered colours of the highlighted cells in grid rows
    // fromRow..toRow (counted from 0).
    void restoreHighlights(int fromRow, int toRow);
    // The rows the find panel's close puts back: the detail rows of a full page.
    void restorePageHighlights();
    bool isHighlighted(int r, int c) const { return highlights_.contains(key(r, c)); }

    // The grid column that shows the report's column i.
    int displayColumn(int i) const;
    const DetailFile& detailFile() const { return detail_; }
    void removeDetailFile();

    // ---- the window's public variables and report state -----------------------------
    int DetCnt = 0;
    QString RepType;
    qint16 p_PageSize = 20;
    QString p_fileName;
    bool blnCounterSalesRpt = false;
    QDate dStartDate;
    QDate dEndDate;

    int LaidRows = 0;
    qint64 StoredRows = 0;
    bool ColsSet = false;
    QStringList HeaderAligns;
    QString StoredWidths;
    QString PageCaption;
    qint16 TextPageWidth = 0;
    qint16 PaperWidth = 0;
    qint16 PaperHeight = 0;
    qint16 WindowReportId = 0;
    std::array<int, 3> RuleColumns{0, 0, 0};
    QVector<int> DisplayColumn;
    BandBounds bands;
    qint64 StartRow = 1;
    int QueryRows = 0;
    int QueryCols = 0;
    bool gridBusy = false;
    PrintSettings prt;
    ReportGrid grid;

    Connection* connection() const { return conn_; }

private:
    // ExecuteSQL's rows stored from the server's own text; false, with nothing
    // stored, when a column needs the converted reading.
    bool storeRawRows(RawRows& raw, const QString& tail);
    enum class Band { ReportHeader, PageHeader, GroupFooter, ReportFooter, PageFooter };
    void addLine(Band band, const QString& caption, qint32 alignment, qint32 foreColor, qint32 backColor, bool bold,
                 qint32 fontSize);
    bool WriteDetailLine(const QString& line);
    void reportError(const QString& text, int icon);
    static int rowHeightFor(qint32 fontSize);
    static quint64 key(int r, int c) { return (quint64(quint32(r)) << 32) | quint32(c); }

    Connection* conn_ = nullptr;
    DetailFile detail_;
    ErrorSink errorSink_;
    bool writeFailureShown_ = false;
    QHash<quint64, qint32> highlights_;
};
