#pragma once

#include "exchange/ExchangeProgress.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class BCombo;
class Backup;
class DatePicker;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Export": writes the open company's data out in one of two forms, chosen in
// the source type list: an export archive of every master table and the
// vouchers of the chosen kinds over a period (".vqe"; any other name gets the
// plain dump), or an Excel workbook of one master. OK needs the Print right of
// the menu the window acts under (Tools > Export) when it runs; closing is
// refused while an export runs. The kinds window frmDefine is loaded with the
// window and goes with it.
//
// Data exchange (`src/exchange`, Tools > Export `frmExport` and Tools > Import `frmGetExternal`,
// registered by `registerExchangeWindows`): the export archive (".vqe") is the backup library's export
// (`ExportList::build`: the 34 fixed entries and the chosen kinds' over the period, every filter a bound
// condition) written into a private temporary folder and zipped by `BackupArchive::write` (member: the
// archive's name + ".BAK", deflated at zip's default level 6, backups at 9), another destination gets the
// plain dump through `QSaveFile` (either way the earlier file stays until the new one is whole); a stopped
// dump is neither archived nor reported as exported (`ExportArchive`).
class frmExport : public QWidget {
    Q_OBJECT
public:
    explicit frmExport(QWidget* parent = nullptr);
    ~frmExport() override;

    Q_INVOKABLE void Form_Load();
    void cboSourceType_Click();
    void cmdBrowse_Click();
    void cmdDefine_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    bool exporting() const { return blnExporting; }

    // Writes the older text export (".imt") of the period and the chosen kinds
    // to the path. No command of the window starts it.
    void sbExportText(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int message(const QString& text, int style = 0);
    QWidget* defineWindow();
    QList<bool> kindTicks();
    bool exportArchive(const QString& destination);
    bool exportWorkbook(const QString& destination);
    void beginExport();
    void endExport();

    Backup* clsBak = nullptr;
    QPointer<QWidget> define_;
    bool loaded_ = false;
    bool blnExporting = false;

    QComboBox* cboSourceType;
    QLineEdit* txtDestination;
    QPushButton* cmdBrowse;
    QGroupBox* fraMaster;
    BCombo* bcMasters;
    QGroupBox* fraPeriod;
    DatePicker* dtpPeriodFrom;
    DatePicker* dtpPeriodTo;
    QPushButton* cmdDefine;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QGroupBox* fraBackup;
    ExchangeProgress progress_{};  // fraBackup with fpgTable and fpgOverall
};
