#pragma once

#include "company/DataSafetyWindow.h"

// "Backup": writes a ".tqh" backup archive of the open company. Continue needs
// the right of the Backup menu at the moment it runs; closing is refused while
// the backup runs.
//
// The Backup and Restore windows (`frmDataBackup`, `frmRestore`) share one frame,
// `company/DataSafetyWindow`: the file box with Browse, Continue and Close, the progress frame with the
// two bars the engine (`clsBak`) moves, the messages under the window's title, a run's state
// (`setRunning`) and closing refused while it runs; each window gives its names and texts and adds its
// file dialog, its keys in the file box and its run. An export reads the same way, through the same
// routine, on a connection of its own in one snapshot, its bound filters given to `readRawRows` (a bound
// SET of session variables that the query names in place of its "?"); read on the caller's connection (a
// caller inside a transaction of its own) it takes every table whole. A dump's select asks for a float as
// a double, whose text the server does not cut short. A merge replaces a keyless table's rows only where
// no equal row stands: rows the run put in are known by a digest of their text, and the server is asked
// (by the index naming most of the compared columns) only for a table that held rows before.
// `bench/exchange` times the export archive and its import of 1M ledger lines and 1M stock movements
// against mariadb-dump with zip and the mariadb client running the same dump.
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
