#pragma once

#include "company/DataSafetyWindow.h"

// "Backup": writes a ".tqh" backup archive of the open company. Continue needs
// the right of the Backup menu at the moment it runs; closing is refused while
// the backup runs.
class frmDataBackup : public DataSafetyWindow {
    Q_OBJECT
public:
    explicit frmDataBackup(QWidget* parent = nullptr);

    void cmdBrowse_Click() override;
    void cmdContinue_Click() override;
    bool backingUp() const { return running(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
