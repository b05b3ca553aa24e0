#pragma once

#include <QString>

class Connection;

// A named lock on the database server (GET_LOCK), held for the life of the object,
// so two desks never run the same one-time work (installing the template,
// upgrading a company) at once. Taking it waits up to `timeoutSeconds`; when the
// lock does not come, the constructor throws DbException with `busyMessage`.
class ServerLock {
public:
    ServerLock(Connection& conn, const QString& name, int timeoutSeconds, const QString& busyMessage);
    ~ServerLock();
    ServerLock(const ServerLock&) = delete;
    ServerLock& operator=(const ServerLock&) = delete;

    // Gives the lock back now (the destructor then does nothing).
    void release();

private:
    Connection& conn_;
    QString name_;
    bool held_ = false;
};
