#pragma once

#include <QWidget>

class Backup;
class Glimbar;
class QFrame;
class QLineEdit;
class QPushButton;

// "Restore": puts a backup archive or dump back into the open company, then
// reloads the look-up lists and the settings kept in memory and closes.
// Continue needs the right of the Restore menu at the moment it runs; closing is
// refused while the restore runs.
class frmRestore : public QWidget {
    Q_OBJECT
public:
    explicit frmRestore(QWidget* parent = nullptr);

    void cmdBrowse_Click();
    void cmdContinue_Click();
    void CmdExit_Click();
    bool restoring() const { return blnRestoring; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int message(const QString& text);
    void endRestoring();

    Backup* clsBak;
    QLineEdit* txtSource;
    QPushButton* cmdBrowse;
    QPushButton* cmdContinue;
    QPushButton* CmdExit;
    QFrame* fraRestore;
    Glimbar* fpgTable;
    Glimbar* fpgOverall;
    bool blnRestoring = false;
};
