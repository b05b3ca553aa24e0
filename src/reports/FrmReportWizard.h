#pragma once

#include "reports/ReportSettings.h"

#include <QFrame>
#include <QPoint>
#include <QVector>

class BCombo;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class ReportModel;

// The Report Format Wizard of a report window (the panel FrSettings): choose
// the report, arrange its columns (order, widths, what prints), set its print
// options. It works on the report window's model and saves through
// ReportSettings; its controls carry the names the window's code and tests
// find them by (findChild on the report window).
class FrmReportWizard : public QFrame {
    Q_OBJECT
public:
    // `report` is the report window: the panel's parent, whose title its messages carry.
    FrmReportWizard(ReportModel& model, QWidget* report);

    // The toolbar's Settings button: the panel opens at its first step on the
    // window's own report (nothing opens before a report is identified).
    void open();
    // The wizard's first step: the settings loaded, the report list filled, the panel shown.
    void ShowSettings();
    // Step 1: the column grid from the stored rows; step 2: the print options.
    void GetSettings(int Step);
    void SaveSettings(int Step);
    // Restores the defaults of the report the wizard shows (0 widths, 1 positions,
    // 2 both) after asking, and reloads the column grid. Like Next (from the
    // columns) and Finish, it needs the Save right of the report window's menu.
    void RestoreDefaults(int which);

    // The printers the wizard offers (the desk's printer queues).
    void setPrinters(const QStringList& names);
    // Shows the report's stored printer when this desk has it.
    void showPrinter(const QString& path);

signals:
    // The print options were saved with the printer at this index of the printer list.
    void printerChosen(int index);
    // Finish: the settings are saved and the panel closed; the report shows them.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void setMessage(const QString& text);
    void SetFieldGridHeader();
    void FillReportList();
    int selectedReportId() const;
    QVector<FieldRow> fieldRows() const;
    // The print options as the second step shows them.
    WizardPrintOptions printOptionsOnForm() const;
    void showError(const QString& text, int icon);
    // Does the report window's menu grant its Save right now? Shows the rights
    // message when it does not (a report window under no menu holds none).
    bool maySave();
    void next();
    void back();
    void cancel();
    void finish();
    void enableMoveButtons();
    void gridFieldsClick();
    void gridFieldsLeaveCell();
    void moveClicked(int index);
    void restoreMenu();

    ReportModel& model_;
    QWidget* report_;
    bool fillingFields_ = false;
    bool rowsMoved_ = false;
    QPoint grab_;

    QLabel* lblBorder = nullptr;
    QLabel* LblMsge = nullptr;
    QComboBox* CmbReports = nullptr;
    QLabel* LblReportTitle = nullptr;
    FlexGrid* GridFields = nullptr;
    QLineEdit* TxtFields = nullptr;
    QFrame* frMove = nullptr;
    QVector<QToolButton*> cmdMove;
    QPushButton* cmdRestore = nullptr;
    QFrame* picResDef = nullptr;
    QLabel* Label3 = nullptr;
    QMenu* popReport = nullptr;
    QFrame* FrSet = nullptr;
    QLabel* LblRTitle = nullptr;
    QLineEdit* TxtReportTitle = nullptr;
    QCheckBox* ChkHeader = nullptr;
    QCheckBox* ChkFooter = nullptr;
    QCheckBox* ChkPageNo = nullptr;
    QCheckBox* chkPrintMode = nullptr;
    QCheckBox* chkGraphics = nullptr;
    QCheckBox* chkPrintGrid = nullptr;
    QCheckBox* chkdate = nullptr;
    QCheckBox* Chkuser = nullptr;
    QLabel* Lbl1SkipHeader = nullptr;
    QLineEdit* TxtSkipHeader = nullptr;
    QLabel* LblSkipFooter = nullptr;
    QLineEdit* TxtSkipFooter = nullptr;
    QLabel* LblSeparator = nullptr;
    QLineEdit* TxtSeperator = nullptr;
    QLabel* LblPageSize = nullptr;
    QLineEdit* TxtPageSize = nullptr;
    QLabel* LblPrinterPath = nullptr;
    BCombo* bcPrinter = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdNext = nullptr;
};
