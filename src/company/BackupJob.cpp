#include "company/BackupJob.h"

#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/ErrorText.h"
#include "libs/backup/Backup.h"
#include "libs/backup/BackupArchive.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

struct BackupJob::State {
    std::atomic<bool> stop{false};
    std::atomic<int> progress{0};
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    QString failure;
};

namespace {

// The backup itself, on its own thread; what failed, or empty.
QString run(const ConnectionSettings& settings, const QString& target, const std::atomic<bool>& stop,
            std::atomic<int>& progress) {
    try {
        QTemporaryDir temp;
        if (!temp.isValid()) throw DbException(DbError{0, QStringLiteral("Cannot make a temporary folder."), {}});
        const QString dump = temp.filePath(QFileInfo(target).fileName() + QStringLiteral(".BAK"));
        {
            Connection own;
            own.open(settings);
            Backup backup;
            backup.setBackupFileName(dump);
            backup.setProgressMaxVal(BackupJob::kProgressMax);
            backup.setWholeTableBytes(Backup::kBoundedTableBytes);
            backup.setStop(&stop);
            backup.setDBConnection(&own);
            QObject::connect(&backup, &Backup::DBProgress,
                             [&progress](qint16 value) { progress.store(value, std::memory_order_relaxed); });
            backup.Arcbox();
        }
        BackupArchive::write(dump, target, 9, &stop);
        return QString();
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("The backup failed.");
    }
}

}  // namespace

BackupJob::BackupJob(ConnectionSettings settings, const QString& database, const QString& target)
    : state_(std::make_shared<State>()), target_(target) {
    settings.database = database;
    thread_ = std::thread([state = state_, settings, target] {
        const QString failed = run(settings, target, state->stop, state->progress);
        std::lock_guard lock(state->mutex);
        state->failure = failed;
        state->done = true;
        state->ended.notify_all();
    });
}

BackupJob::~BackupJob() {
    stop();
    if (wait(kStopWaitMs)) return;
    // The thread holds the state it needs; it ends with the process at the latest.
    thread_.detach();
}

int BackupJob::progress() const { return state_->progress.load(std::memory_order_relaxed); }

bool BackupJob::finished() const {
    std::lock_guard lock(state_->mutex);
    return state_->done;
}

bool BackupJob::wait(int ms) {
    {
        std::unique_lock lock(state_->mutex);
        if (!state_->ended.wait_for(lock, std::chrono::milliseconds(ms), [&] { return state_->done; })) return false;
    }
    if (thread_.joinable()) thread_.join();
    return true;
}

void BackupJob::stop() { state_->stop = true; }

QString BackupJob::failure() const {
    std::lock_guard lock(state_->mutex);
    return state_->failure;
}
