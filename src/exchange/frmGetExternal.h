#pragma once

#include "core/ui/ControlTypes.h"
#include "exchange/ExchangeProgress.h"
#include "libs/import/ImportSheet.h"

#include <QWidget>

#include <memory>
#include <optional>

class Backup;

// "Import Data": brings data into the open company from an export archive
// (".vqe", or a plain export dump), merged by the backup library in one
// confirmed transaction, or from the first sheet of an Excel workbook of
// masters (.xls or .xlsx), bound to the master's fields in the mapping window
// (each master keeps its own mapping) and written by the Excel import library,
// which updates stored products only when "Update existing products" is
// ticked. Every reading of a workbook (Mapping's header, Import's check of the
// whole sheet) shows how far it is, with a Cancel that stops it and leaves
// everything as it was; a workbook that cannot be read opens no mapping and
// keeps the master's mapping. A workbook import shows its row count and a
// Cancel that stops it at the next row; its one closing box (libs/import/ImportReport) says whether
// every row was taken and, where not, why, how many were taken and refused,
// lists the refused ones and offers the log. Import needs the Save right of
// the menu the window acts under (Tools > Import) when it runs; the window
// cannot close while an import runs.
//
// Every reading of a workbook in the window (Mapping's header, Import's check) and the import itself run
// under the wait frame (`frmGetExternal::showReading`): how far it is on the overall bar from the first
// bytes read, then the row count (`lblRows`), and Cancel (`cmdStop`), which stops a reading at the next
// block read (nothing written, nothing said) and the import at the next row or group; the entry controls
// are disabled and the window cannot close meanwhile; the one closing box is `libs/import/ImportReport`'s:
// "Import completed successfully" only when the sheet had records and every one was taken, else "Import
// not compleate.." with the failure record's description (the batch import's), the import's failure or
// where it was cancelled, or that the sheet held no records or none was taken; where anything is to tell
// it counts the rows taken (new, updated) and refused, lists the refused ones and those taken with a note,
// and offers the log in a viewer of its own.
class frmGetExternal : public QWidget {
    Q_OBJECT
public:
    explicit frmGetExternal(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load();
    void cboSourceType_Click();
    void bcMasters_Click();
    void cmdBrowse_Click();
    void cmdMapping_Click();
    void cmdImport_Click();
    void cmdCancel_Click();
    // Stops a running workbook import at its next row (or group of rows).
    void cmdStop_Click();

    // The workbook import of the chosen master with the confirmed column map.
    void ImportExcel();
    // Reads an older text export (".imt") into the company. No command of the
    // window starts it.
    void sbImportTextExport(const QString& path);

    bool importing() const { return blnImporting; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int message(const QString& text, int style = 0);
    void setSourceControlsEnabled(bool on);
    // The wait frame up over the window while a workbook is read or
    // imported, with `text` and Cancel, the window kept open; what it gives
    // tells the frame's bar how far the reading is and answers whether it
    // goes on. readingDone() takes the frame down again.
    SheetProgress showReading(const QString& text);
    void readingDone();
    void importArchive(const QString& path);
    bool ChkBindings();
    bool ChkSheetCells();
    // The column map kept for the chosen master (pair 0 alone when none).
    QList<QStringList> columnMap() const;

    Backup* clsBak = nullptr;
    bool loaded_ = false;
    bool blnImporting = false;

    QComboBox* cboSourceType;
    QLineEdit* txtSourceFile;
    QPushButton* cmdBrowse;
    BCombo* bcMasters;
    QPushButton* cmdMapping;
    QCheckBox* chkUpdate;
    QPushButton* cmdImport;
    QPushButton* cmdCancel;
    QGroupBox* fraBackup;
    QWidget* fraEntry;    // the entry controls, under the wait frame
    QLabel* lblRows;      // what a reading or import of a workbook is at
    QPushButton* cmdStop; // its Cancel
    bool cancelRequested_ = false;
    SheetProgress reading_;              // the running reading's, while the wait frame is up
    std::optional<SheetShape> sheet_;    // the sheet as the cell check measured it
    ExchangeProgress progress_{};  // fraBackup with fpgTable and fpgOverall
};
