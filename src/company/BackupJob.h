#pragma once

#include "core/db/ConnectionString.h"

#include <QString>

#include <memory>
#include <thread>

// One backup of the open company into an archive, run on a thread of its own
// while the clerk works on (the quick and the automatic backup,
// company/QuickBackup.h):
// - a full dump (Backup::Arcbox) on connections of its own, opened with the
//   program's settings on that thread and closed there, never the GUI's; the
//   dump reads one moment of the company (its snapshots begun together), so a
//   save made meanwhile is in the file whole or not at all, and stays in the
//   company either way;
// - in bounded memory (Backup::kBoundedTableBytes: a larger table goes into
//   the file a batch of rows at a time), the same file as any full dump;
// - into a private temporary folder, then packed into the target
//   (BackupArchive::write, which gives the target's name only to an archive
//   that is whole and read back) and the dump removed.
// The GUI's thread asks how far it got and whether it ended, and reads why it
// failed. Told to stop, it ends at its next batch of rows or stretch of the
// archive, leaving the target as it was. Dropping the job stops it and waits
// for its end kStopWaitMs at most; should the thread not end by then (a server
// that does not answer), it is let go and ends on its own, its target still
// untouched until its archive is whole.
class BackupJob {
public:
    // The progress of a finished dump (the packing comes after it).
    static constexpr int kProgressMax = 1000;
    static constexpr int kStopWaitMs = 10000;

    // Starts the backup of `database` on the server of `settings` into `target`.
    BackupJob(ConnectionSettings settings, const QString& database, const QString& target);
    ~BackupJob();
    BackupJob(const BackupJob&) = delete;
    BackupJob& operator=(const BackupJob&) = delete;

    const QString& target() const { return target_; }
    // How far the dump is, 0 to kProgressMax.
    int progress() const;
    bool finished() const;
    // Waits at most `ms` for the end; true when it has ended.
    bool wait(int ms);
    // Asks the backup to end without its archive.
    void stop();
    // Once finished: empty when the archive is written, else why it is not.
    QString failure() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    QString target_;
    std::thread thread_;
};
