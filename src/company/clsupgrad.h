#pragma once

#include "core/db/Connection.h"

#include <QPointer>
#include <QString>

#include <memory>

class QLabel;
class QWidget;
class ServerLock;

// Brings the template database and one company database up to the current
// schema version before a company is opened or created.
//
// upgrad() first takes a named server lock of each database it writes (the
// template's, then the company's), so that two desks never run the script on
// one database at once, while an upgrade writing other databases of the
// server (a company over another template) does not wait; while another desk
// holds one the progress panel says so, and when the wait runs out the user
// may retry or cancel. A server that lacks the program's template gets it installed first.
// A database whose version is newer than the program's or cannot be read is
// refused and left exactly as it is. Every message it shows is its own
// (MsgBox); the caller only looks at the result.
//
// The schema upgrade writes the version row last, so a cut-off upgrade runs again in full; it runs under a
// server lock of each database it writes (`clsupgrad::lockName`: the template's, then the company's), so
// it waits only for another desk's upgrade of the same databases.
class clsupgrad {
public:
    clsupgrad();

    // Upgrades the template, then `database`. True when the named database ended
    // at the current version through a script run that succeeded, or was current
    // already (a failing check of a current database is shown, yet it opens);
    // false when it is older than "2.3" or has no version, is newer than the
    // program or unreadable, when a real upgrade failed, when the user gave up
    // waiting for another desk's upgrade (cancelled() is then true), or when the
    // server or the version could not be reached.
    bool upgrad(const QString& database);

    // The connection text for a database on the configured server; empty for a
    // blank name.
    static QString getConnectionString(const QString& database);

    // The Open Company window's progress panel (the frame fraupgrd and its label
    // lblupgrad); without one no progress is shown.
    void setProgressPanel(QWidget* frame, QLabel* label);

    // The database upgraded first (companyTemplateName(), "corvena23").
    void setTemplateName(const QString& name) { templateName_ = name; }
    // Seconds to wait for another desk's upgrade (default 120).
    void setLockTimeout(int seconds) { lockTimeout_ = seconds; }

    // The name of the server lock an upgrade takes around its writes to `database`.
    static QString lockName(const QString& database);
    // What a desk is told while another one holds the upgrade's lock: the
    // progress caption while it waits, and the Retry/Cancel question when the
    // wait has run out.
    static QString waitingMessage();
    static QString busyMessage();

    // The last upgrad() ended because the user cancelled the wait for the lock.
    bool cancelled() const { return cancelled_; }

private:
    enum class Which { Template, Company };
    bool upgradeOne(Which which, const QString& database, bool resultSoFar);
    bool runUpgradeScript(const QString& version);
    void showProgress(const QString& caption);
    void hideProgress();
    std::unique_ptr<ServerLock> takeLock(const QString& name);

    Connection conn_;
    QString database_;
    QString templateName_;
    int lockTimeout_ = 120;
    bool cancelled_ = false;
    QPointer<QWidget> frame_;
    QPointer<QLabel> label_;
};
