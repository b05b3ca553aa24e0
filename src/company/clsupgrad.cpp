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

QString clsupgrad::lockName() { return QStringLiteral("corvena.upgrade"); }

QString clsupgrad::busyMessage() {
    return QStringLiteral("Another desk is upgrading a company database. Try again later.");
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

bool clsupgrad::upgrad(const QString& database) {
    try {
        if (conn_.isOpen()) conn_.close();
        if (templateName_ == companyTemplateName())
            openCompanyTemplate(conn_);
        else
            conn_.open(getConnectionString(templateName_));
        ServerLock lock(conn_, lockName(), lockTimeout_, busyMessage());

        bool result = upgradeOne(Which::Template, templateName_, false);
        // The template passed for a company is done with the first pass.
        if (database.compare(templateName_, Qt::CaseInsensitive) != 0)
            result = upgradeOne(Which::Company, database, result);

        lock.release();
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
    Recordset versions =
        conn_.openRecordset(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'version'"));
    if (versions.eof()) {
        // The template's rows decide for a template without a version; a company
        // database without one cannot be told from an older one.
        if (which == Which::Template) return resultSoFar;
        MsgBox::show(QStringLiteral("Company was not created with last version of ") + kProductName,
                     MsgBox::OkOnly | MsgBox::Information, kTitle);
        return false;
    }
    bool result = resultSoFar;
    for (; !versions.eof(); versions.moveNext()) {
        const QString v = versions.text(QStringLiteral("ParamValue"));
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
        case SchemaVersion::Kind::Current:
            result = runUpgradeScript(v);
            break;
        case SchemaVersion::Kind::Upgradable:
            showProgress(which == Which::Template ? QStringLiteral("Upgrading Master Database")
                                                  : QStringLiteral("Upgrading...") + database);
            result = runUpgradeScript(v);
            break;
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
