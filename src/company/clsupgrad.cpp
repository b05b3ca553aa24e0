#include "company/clsupgrad.h"

#include "core/db/ErrorText.h"
#include "company/CompanyTemplate.h"
#include "company/UpgradeScript.h"
#include "core/state/ProgramState.h"
#include "core/db/ServerLock.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <exception>

namespace {

const QString kTitle = kProductName;

}  // namespace

clsupgrad::clsupgrad() : templateName_(companyTemplateName()) {}

QString clsupgrad::lockName(const QString& database) {
    // A server lock's name holds at most 64 characters; two long names cut to
    // one only make their upgrades wait for each other.
    return (QStringLiteral("corvena.upgrade.") + database.trimmed().toLower()).left(64);
}

QString clsupgrad::waitingMessage() { return QStringLiteral("Waiting for another desk's upgrade..."); }

QString clsupgrad::busyMessage() {
    return QStringLiteral(
        "Another desk is upgrading a company database. Retry to wait for it again, or Cancel.");
}

QString clsupgrad::getConnectionString(const QString& database) {
    try {
        if (database.trimmed().isEmpty()) return QString();
        return fnConnectionString(database);
    } catch (...) {
        return QString();
    }
}

void clsupgrad::setProgressPanel(QWidget* frame, QLabel* label) {
    frame_ = frame;
    label_ = label;
}

void clsupgrad::showProgress(const QString& caption) {
    if (frame_) frame_->setVisible(true);
    if (label_) {
        label_->setVisible(true);
        label_->setText(caption);
    }
    if (frame_ || label_) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void clsupgrad::hideProgress() {
    if (frame_) frame_->setVisible(false);
    if (label_) label_->setVisible(false);
}

std::unique_ptr<ServerLock> clsupgrad::takeLock(const QString& name) {
    for (;;) {
        if (conn_.scalar(QStringLiteral("SELECT IS_FREE_LOCK(?)"), {name}).toInt() != 1)
            showProgress(waitingMessage());
        try {
            auto lock = std::make_unique<ServerLock>(conn_, name, lockTimeout_, busyMessage());
            hideProgress();
            return lock;
        } catch (const DbException&) {
            // Only a lock that another desk still holds is worth waiting for again.
            if (conn_.scalar(QStringLiteral("SELECT IS_USED_LOCK(?)"), {name}).isNull()) throw;
        }
        hideProgress();
        if (MsgBox::show(busyMessage(), MsgBox::RetryCancel | MsgBox::Exclamation, kTitle) != MsgBox::Retry)
            return nullptr;
    }
}

bool clsupgrad::upgrad(const QString& database) {
    cancelled_ = false;
    try {
        if (conn_.isOpen()) conn_.close();
        if (templateName_ == companyTemplateName())
            openCompanyTemplate(conn_);
        else
            conn_.open(getConnectionString(templateName_));
        // The locks of the databases the run writes, always the template's
        // first: an upgrade waits only for one writing the same databases.
        const bool ownCompany = database.compare(templateName_, Qt::CaseInsensitive) != 0;
        std::unique_ptr<ServerLock> templateLock = takeLock(lockName(templateName_));
        std::unique_ptr<ServerLock> companyLock;
        if (templateLock && ownCompany) companyLock = takeLock(lockName(database));
        if (!templateLock || (ownCompany && !companyLock)) {
            cancelled_ = true;
            conn_.close();
            return false;
        }

        bool result = upgradeOne(Which::Template, templateName_, false);
        // The template passed for a company is done with the first pass.
        if (ownCompany) result = upgradeOne(Which::Company, database, result);

        if (companyLock) companyLock->release();
        templateLock->release();
        conn_.close();
        return result;
    } catch (const std::exception& e) {
        conn_.close();
        MsgBox::show(errorText(e), MsgBox::OkOnly);
        return false;
    }
}

bool clsupgrad::upgradeOne(Which which, const QString& database, bool resultSoFar) {
    conn_.useDatabase(database);
    database_ = database;
    QStringList versions;
    for (Recordset rs =
             conn_.openRecordset(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'version'"));
         !rs.eof(); rs.moveNext())
        versions << rs.text(QStringLiteral("ParamValue"));
    if (versions.isEmpty()) {
        // The template's rows decide for a template without a version; a company
        // database without one cannot be told from an older one.
        if (which == Which::Template) return resultSoFar;
        MsgBox::show(QStringLiteral("Company was not created with last version of ") + kProductName,
                     MsgBox::OkOnly | MsgBox::Information, kTitle);
        return false;
    }
    // A version this program does not know stops everything before a statement runs.
    const QString what =
        which == Which::Template ? QStringLiteral("template database") : QStringLiteral("company");
    for (const QString& v : versions) {
        const SchemaVersion::Kind kind = SchemaVersion::classify(v);
        if (kind != SchemaVersion::Kind::Newer && kind != SchemaVersion::Kind::Unreadable) continue;
        hideProgress();
        const QString text =
            kind == SchemaVersion::Kind::Newer
                ? QStringLiteral("The %1 \"%2\" is of version %3, made by a newer Corvena than this one "
                                 "(%4). It was left unchanged; open it with that newer program.")
                      .arg(what, database, v.trimmed(), SchemaVersion::current())
                : QStringLiteral("The version of the %1 \"%2\" (\"%3\") cannot be read. "
                                 "It was left unchanged.")
                      .arg(what, database, v);
        MsgBox::show(text, MsgBox::OkOnly | MsgBox::Exclamation, kTitle);
        return false;
    }
    bool result = resultSoFar;
    for (const QString& v : versions) {
        switch (SchemaVersion::classify(v)) {
        case SchemaVersion::Kind::Older:
            if (which == Which::Template) {
                if (label_) label_->setVisible(false);
                MsgBox::show(QStringLiteral("DataBase is an older version"), MsgBox::OkOnly, kTitle);
            } else {
                MsgBox::show(QStringLiteral("Company was not created with last version of ") + kProductName,
                             MsgBox::OkOnly | MsgBox::Information, kTitle);
            }
            result = false;
            break;
        case SchemaVersion::Kind::Current: {
            // Only checks run on a current database: their failure is shown, yet a
            // company still opens. A template that fails them makes no company.
            const bool checked = runUpgradeScript(v);
            result = which == Which::Company || checked;
            break;
        }
        case SchemaVersion::Kind::Upgradable:
            showProgress(which == Which::Template ? QStringLiteral("Upgrading Master Database")
                                                  : QStringLiteral("Upgrading...") + database);
            result = runUpgradeScript(v);
            break;
        case SchemaVersion::Kind::Newer:
        case SchemaVersion::Kind::Unreadable: break;  // refused above
        }
    }
    return result;
}

bool clsupgrad::runUpgradeScript(const QString& version) {
    try {
        ::runUpgradeScript(conn_, database_, version);
        return true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kTitle);
        return false;
    }
}
