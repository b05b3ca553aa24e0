#pragma once

#include "core/db/Connection.h"

#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

// Brings the template database and one company database up to the current
// schema version before a company is opened or created.
//
// upgrad() takes a named server lock first, so that two desks opening the same
// company never run the script at once; the second waits and then finds the
// database current. A server that lacks the program's template gets it
// installed first. Every message it shows is its own (MsgBox); the caller only
// looks at the result.
class clsupgrad {
public:
    clsupgrad();

    // Upgrades the template, then `database`. True when the named database ended
    // at the current version through a script run that succeeded; false when it
    // is older than "2.3" or has no version, when its script failed, or when the
    // server, the lock or the version could not be reached.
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

    // The name of the server lock taken around an upgrade.
    static QString lockName();
    // What a desk is told while another one holds the upgrade's lock.
    static QString busyMessage();

private:
    enum class Which { Template, Company };
    bool upgradeOne(Which which, const QString& database, bool resultSoFar);
    bool runUpgradeScript(const QString& version);
    void showProgress(const QString& caption);

    Connection conn_;
    QString database_;
    QString templateName_;
    int lockTimeout_ = 120;
    QPointer<QWidget> frame_;
    QPointer<QLabel> label_;
};
