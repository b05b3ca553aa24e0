#pragma once

#include "reports/PanelSlider.h"
#include "reports/ReportModel.h"

#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

class Connection;
class FlexGrid;
class FrmReportWizard;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;
class QToolBar;
class QToolButton;
class ReportPreview;

// The report window: every report of the program is built in one of these,
// shown a page at a time, paged, zoomed, searched, and given its per-report
// column and print settings through the Report Format Wizard (FrmReportWizard,
// the panel FrSettings inside the window).
//
// Building protocol, as the report windows call it:
//   FrmReport::CreateReport(this, 0);                  // a new window becomes the current one
//   FrmReport& r = FrmReport::current();
//   r.SetReportID(gConn, 3, 80, "");                    // before SetGroupHeader
//   r.SetPaperSize(12000, 9000);
//   r.SetReportHeader(gCompName, 4, 16777215, 12582912, true, 14);
//   r.SetPageHeader("Account Master", 1, 0, 0, true, 10);
//   r.SetGroupHeader("Code|Name", "1000|3000", "1|1", 0, 16246478, true, 0);
//   r.SetReportDetail("A1|Aspirin", false, 0, 0, false, 0, "");   // or ExecuteSQL
//   r.ShowReportDetail();
//
// The report, its pages and settings live in the window's ReportModel; the
// window shows them and wires the controls. Printing, export and e-mail are
// reached through the output handler (setOutputHandler).
//
// A report window fills the viewer through this protocol: `FrmReport::CreateReport(this, 0)`,
// `SetReportID(conn, reportId, paperWidth, printer)` with the report's own id in `rptMaster` (ids 403–416 are the second layouts of shared reports; see
// `db/seed/60_reports.sql`), then `SetReportHeader` (the company's name and address through
// `addCompanyHeaders`, `reports/BookRows.h`, its `CompanyHead` saying the report's alignments and the
// address's style; a `BookLayout` holds one for `showBook`, and `kPlainCompanyHead` is the plain head many
// books share), `SetPageHeader`, `SetGroupHeader` (columns, widths, alignments), one `SetReportDetail` per
// row, and `ShowReportDetail()`. Printing, export and e-mail go through `FrmReport::setOutputHandler`,
// which `main` installs as `ReportOutput::install()` for every viewer (it also hands the main window's
// report pop-up, `ShellHooks::popReportClick`, the restore of the last identified report's default
// widths/positions). In the main window a viewer opens over the whole work area, or at the size the last
// one was closed at (`FrmReport::lastViewerSize`).
class FrmReport : public QWidget {
    Q_OBJECT
public:
    // What the toolbar and panels ask of the report output (printing, export, e-mail).
    enum class OutputRequest {
        PrintPage,        // the Print button: the page on screen
        PrintAllPages,    // Print menu "Print All Pages"
        PrintRange,       // the range panel's Print
        PanelPrint,       // the print panel's Print: the current page or all pages, as its options say
        ExportAllPages,   // Export menu
        ExportCurrentPage,
        Email,            // the Email button
        PrinterChosen,    // a printer picked in the print panel's list
        FillPrintPanel,   // "Printer Settings" opens the print panel
    };
    using OutputHandler = std::function<void(FrmReport&, OutputRequest)>;
    static void setOutputHandler(OutputHandler handler);
    // The frame size the last viewer in the main window was closed at (invalid:
    // none yet, or it was maximised); the next one opens at it, within the work area.
    static QSize& lastViewerSize();
    // Where a new report window goes: by default into the main window's MDI
    // area when there is one, else a window of its own.
    static void setWindowHost(std::function<void(QWidget*)> host);

    explicit FrmReport(QWidget* parent = nullptr);
    ~FrmReport() override;

    // ---- the current report window and the building protocol ---------------------
    // The window the building calls go to; a window is made (loaded, not shown)
    // when there is none.
    static FrmReport& current();
    // The current report window when there is one (none is made).
    static FrmReport* currentIfAny();
    // Makes, loads and shows a new report window and makes it the current one.
    // CForm is the window that builds the report; when it implements
    // ReportCaller, Refresh asks it to build the report again. Returns 0.
    static qint16 CreateReport(QWidget* CForm, int ReportID);

    void SetReportID(Connection& conn, qint16 ReportID, qint16 PaperWidth, const QString& YourPrinter);
    void SetPaperSize(qint16 PaperWidth, qint16 PaperHeight);
    void SetReportHeader(const QString& Rpt_Caption, qint32 Rpt_Alignment, qint32 Rpt_ForeColor,
                         qint32 Rpt_BackColor, bool Rpt_Bold, qint32 Rpt_FontSize);
    void SetPageHeader(const QString& Rpt_Caption, qint32 Rpt_Alignment, qint32 Rpt_ForeColor, qint32 Rpt_BackColor,
                       bool Rpt_Bold, qint32 Rpt_FontSize);
    void SetGroupFooter(const QString& Rpt_Caption, qint32 Rpt_Alignment, qint32 Rpt_ForeColor,
                        qint32 Rpt_BackColor, bool Rpt_Bold, qint32 Rpt_FontSize);
    void SetReportFooter(const QString& Rpt_Caption, qint32 Rpt_Alignment, qint32 Rpt_ForeColor,
                         qint32 Rpt_BackColor, bool Rpt_Bold, qint32 Rpt_FontSize);
    void SetPageFooter(const QString& Rpt_Caption, qint32 Rpt_Alignment, qint32 Rpt_ForeColor, qint32 Rpt_BackColor,
                       bool Rpt_Bold, qint32 Rpt_FontSize);
    void SetGroupHeader(const QString& Rpt_Caption, const QString& Rpt_Width, const QString& Rpt_Alignment,
                        qint32 Rpt_ForeColor, qint32 Rpt_BackColor, bool Rpt_Bold, qint32 Rpt_FontSize);
    // In detail rows Rpt_ForeColor is the background and Rpt_BackColor the text colour.
    void SetReportDetail(const QString& Rpt_Caption, bool Rpt_RowMerge, qint32 Rpt_BackColor, qint32 Rpt_ForeColor,
                         bool Rpt_Bold, qint32 RPT_ALIGNMENTS, const QString& Rpt_ColAlign);
    void ExecuteSQL(Connection& conn, const QString& SqlQuery, bool Rpt_RowMerge, qint32 Rpt_ForeColor,
                    qint32 Rpt_BackColor, bool Rpt_Bold, qint32 RPT_ALIGNMENTS, const QString& Rpt_ColAlign);
    void ClearGrid();
    void ShowReportDetail();
    void ShowReport() {}

    // ---- pages and view -------------------------------------------------------------
    int GetCurrentPage() const { return model_.GetCurrentPage(); }
    int GetTotalPages() const { return model_.GetTotalPages(); }
    void SetGridCentre();
    void SetPictureBox();
    void SetScrollBars();
    // Draws the captured page into the preview at ZoomValue percent.
    void Zoom(int ZoomValue);
    void setColWidths();

    // ---- settings ---------------------------------------------------------------------
    void LoadSettings(qint16 ReportId);
    // The wizard's steps (FrmReportWizard).
    FrmReportWizard& wizard() { return *wizard_; }

    // ---- state the output side and tests read ------------------------------------------
    ReportModel& model() { return model_; }
    const ReportModel& model() const { return model_; }
    int DetCnt() const { return model_.DetCnt; }
    qint16 p_PageSize() const { return model_.p_PageSize; }
    QString p_fileName() const { return model_.p_fileName; }
    QString r_PrinterPath() const { return model_.prt.r_PrinterPath; }
    QString r_SelColWidths() const { return model_.prt.r_SelColWidths; }
    QString RepType;
    QPointer<QWidget> RepFrm;
    bool previewMode() const { return previewMode_; }
    int zoomPercent() const { return zoomPercent_; }
    const PanelSlider& slider() const { return slider_; }
    // The print panel's printer list and port label, the range panel's page boxes.
    QComboBox* printerList() const { return cmbPrnName; }
    QLabel* printerPortLabel() const { return lblPrnPort; }
    QLineEdit* rangeFrom() const { return TxtFrom; }
    QLineEdit* rangeTo() const { return TxtTo; }
    // The print panel's "Current Page" choice (else "All Pages").
    bool panelCurrentPage() const;
    // Toolbar button by its index (1 to 14).
    QAction* toolbarButton(int index) const;
    QMenu* toolbarMenu(int index) const;
    // The captured page and the preview's drawing area (pixels).
    const QPixmap& capturedPage() const { return capture_; }
    QRect previewTarget() const;

    // The window's activation (also run by ShowReportDetail).
    void Activate();
    // After a page-picture print that put other pages on screen: the grid shows
    // the last of them, the page label "Page<n> of <total>".
    void showGraphicsRunPage();

    // ---- drill-down: a double-click on a row opens what the row names -------------------
    // Chosen by this window's own report id; fields are read through its own
    // column settings. Errors are shown titled with the window's caption.
    void gridDblClick();
    void DrillLedgers();
    void DrillDayBook();
    void DrillSalesSummary();
    void DrillPIDetail();
    void DrillJE();
    void DrillSIDetail();
    void DrillTB();
    void DrillPL();
    void DrillBalanceSheet();
    void DrillForLedger();
    void DrillForLedgerWithName(QString sName);
    // Document drills of the stock and document registers (ReportDrill::DocumentDrill).
    void DrillDNMRUBSum();
    void DrillStockTransfer();
    void DrillSalesReturn();
    void DrillSalesEstimate();
    void DrillSalesOrder();
    void DrillDNote();
    void DrillShortage();
    void Damage();
    void DrillSalesReturnDetail();
    void DrillDNoteDetail();
    void DrillShortageDetail();
    void DrillDamageDetail();
    void DrillOS();
    void DrillPurchaseEstimate();
    void DrillPurReturnDetail();
    // Splits a full voucher number into the window's txtPrefix, TxtVNo and
    // txtSuffix by its stored prefix and suffix lengths; rewrites strFullVNo as
    // kept. Quietly does nothing when it cannot split the number, and stops at
    // the first of the three boxes the window lacks.
    void SplitVNo(QString& strFullVNo, QWidget* objForm, const QString& VType);
    // The text of report field `field` (0-based) in the grid's current row.
    QString drillField(int field);
    // One tick of the panels' slide timer.
    void slideTick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void buildToolbar();
    void buildPanels();
    void wizardFinished();
    void PaintControlCaptions();
    void fillPrinterLists();
    void installKeyPreview();
    bool handleWindowKey(int keyCode, int shift);
    void showError(const QString& text, int icon);
    void output(OutputRequest r);

    // View of the model.
    void refreshGrid();
    void updatePageLabel();
    void LayoutPage();
    void placeShadows();
    void resizeHandler();
    void CapturePage();
    void drawPreviewScrolled();
    void zoomWithScrollBars(int percent);
    void applyPanels();
    void onHScroll(int value);
    void onVScroll(int value);
    void focusScrollBars();

    // Page changes: the Alt keys (no rule columns) and the toolbar's page buttons.
    void pageStep(ReportModel::PageMove move, bool fromToolbar);
    void gotoPageTyped();

    void toolbarClicked(int index);
    void toolbarMenuItem(int buttonIndex, int item);
    void startFindPanel();
    void runFind();
    void closeFindPanel();
    void refreshClicked();

    // Report grid events.
    void gridEnterCell();
    void gridRowColChange();
    void gridMouseMove();
    void drillFinalAccounts(int drill);
    void drillDocument(int drill);

    ReportModel model_;
    PanelSlider slider_;
    bool previewMode_ = false;
    int zoomPercent_ = 100;
    int zoomWidth_ = 0;
    int zoomHeight_ = 0;
    bool activatedOnce_ = false;
    bool updatingGrid_ = false;
    QPixmap capture_;

    // Controls (named as the window names them).
    QToolBar* Toolbar = nullptr;
    QVector<QAction*> buttons_;
    QVector<QMenu*> menus_;
    QPushButton* cmdrefresh = nullptr;
    QWidget* pageView_ = nullptr;  // clips the page to the area the scroll bars leave
    QFrame* FrPage = nullptr;
    FlexGrid* Grid = nullptr;
    QFrame* ShpHor = nullptr;
    QFrame* ShpVer = nullptr;
    QFrame* ShpHormask = nullptr;
    QFrame* ShpVerMask = nullptr;
    QScrollBar* HScrollBar = nullptr;
    QScrollBar* VScrollBar = nullptr;
    QFrame* ShapeScroll = nullptr;
    ReportPreview* PictBox = nullptr;
    QFrame* FrPageLabels = nullptr;
    QLabel* lblPageno = nullptr;
    QLabel* lblgotopage = nullptr;
    QLineEdit* txtPageTO = nullptr;
    QLabel* lblLoading = nullptr;
    QFrame* FrFind = nullptr;
    QLabel* lblfindwhat = nullptr;
    QComboBox* TxtFind = nullptr;
    QToolButton* CmdFind = nullptr;
    QToolButton* cmdFCancel = nullptr;
    QCheckBox* chkWhole = nullptr;
    QCheckBox* chkMatch = nullptr;
    QFrame* FrPrint = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* cmbPrnName = nullptr;
    QLabel* lblPrnPort = nullptr;
    QToolButton* CmdPCancel = nullptr;
    QRadioButton* optCurr = nullptr;
    QRadioButton* optAll = nullptr;
    QPushButton* CmdPrint3 = nullptr;
    QFrame* FrRange = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* TxtFrom = nullptr;
    QLineEdit* TxtTo = nullptr;
    QPushButton* cmdRangePrint = nullptr;
    QToolButton* cmdRange = nullptr;
    QTimer* Timer2 = nullptr;

    FrmReportWizard* wizard_ = nullptr;
};
