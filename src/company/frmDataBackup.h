#pragma once

#include <QWidget>

class Backup;
class Glimbar;
class QFrame;
class QLineEdit;
class QPushButton;

// "Backup": writes a ".tqh" backup archive of the open company. Continue needs
// the right of the Backup menu at the moment it runs; closing is refused while
// the backup runs.
class frmDataBackup : public QWidget {
    Q_OBJECT
public:
    explicit frmDataBackup(QWidget* parent = nullptr);

    void cmdBrowse_Click();
    void cmdContinue_Click();
    void CmdExit_Click();
    bool backingUp() const { return blnBackingUp; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int message(const QString& text);

    Backup* clsBak;
    QLineEdit* txtDestination;
    QPushButton* cmdBrowse;
    QPushButton* cmdContinue;
    QPushButton* CmdExit;
    QFrame* fraBackup;
    Glimbar* fpgTable;
    Glimbar* fpgOverall;
    bool blnBackingUp = false;
};
