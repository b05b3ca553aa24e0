#include "core/db/ServerLock.h"

#include "core/db/Connection.h"

ServerLock::ServerLock(Connection& conn, const QString& name, int timeoutSeconds, const QString& busyMessage)
    : conn_(conn), name_(name) {
    const QVariant got = conn_.scalar(QStringLiteral("SELECT GET_LOCK(?, ?)"), {name_, timeoutSeconds});
    if (got.toInt() != 1) throw DbException(DbError{0, busyMessage, QString()});
    held_ = true;
}

ServerLock::~ServerLock() {
    try {
        release();
    } catch (const DbException&) {
        // The server drops the lock with the connection anyway.
    }
}

void ServerLock::release() {
    if (!held_) return;
    held_ = false;
    const int errorsBefore = int(conn_.errors().size());
    try {
        conn_.scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {name_});
    } catch (const DbException&) {
        // A failed release is not the caller's failure: keep it out of its error list.
        conn_.truncateErrors(errorsBefore);
        throw;
    }
}
