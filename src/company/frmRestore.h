#pragma once

#include "company/DataSafetyWindow.h"

// "Restore": puts a backup archive or dump back into the open company, then
// reloads the look-up lists and the settings kept in memory and closes.
// Continue needs the right of the Restore menu at the moment it runs; closing is
// refused while the restore runs.
class frmRestore : public DataSafetyWindow {
    Q_OBJECT
public:
    explicit frmRestore(QWidget* parent = nullptr);

    void cmdBrowse_Click() override;
    void cmdContinue_Click() override;
    void CmdExit_Click() override;
    bool restoring() const { return running(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void endRestoring();
};
