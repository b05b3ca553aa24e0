#pragma once

#include "core/state/CompanySettings.h"
#include "platform/MsgBox.h"
#include "support/TestDatabase.h"

#include <QStringList>

// The texts of the message boxes shown while it lives, each answered with
// `answer`; the previous handler comes back afterwards.
struct BoxTexts : QStringList {
    BoxTexts() {
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            append(r.text);
            return answer;
        });
    }
    ~BoxTexts() { MsgBox::setHandler(previous_); }
    BoxTexts(const BoxTexts&) = delete;
    BoxTexts& operator=(const BoxTexts&) = delete;
    int answer = MsgBox::Ok;

private:
    MsgBox::Handler previous_;
};

// A company database whose settings tables are put back after every test, and
// whose settings are loaded into the program state before it.
class SettingsDbTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        for (const QString& t : tables())
            conn().execute(QStringLiteral("CREATE TEMPORARY TABLE saved_%1 AS SELECT * FROM %1").arg(t));
        LoadCompanySettings(conn());
        LoadSettingsReload(conn());
    }
    void TearDown() override {
        conn().clearErrors();
        for (const QString& t : tables()) {
            conn().execute(QStringLiteral("DELETE FROM %1").arg(t));
            conn().execute(QStringLiteral("INSERT INTO %1 SELECT * FROM saved_%1").arg(t));
            conn().execute(QStringLiteral("DROP TEMPORARY TABLE saved_%1").arg(t));
        }
        // The settings put back are the program state's again too (a day
        // closing a case switched on would lock later edits after the closing
        // time).
        LoadCompanySettings(conn());
        LoadSettingsReload(conn());
    }
    static QStringList tables() {
        return {QStringLiteral("paramlist"), QStringLiteral("taxmaster"), QStringLiteral("rptdetails"),
                QStringLiteral("accounthead"), QStringLiteral("accountledger"), QStringLiteral("employee")};
    }
    QVariant param(const QString& name) {
        return conn().scalar(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = ?"), {name});
    }
    int taxFlag(const QString& fldName) {
        return conn()
            .scalar(QStringLiteral("SELECT MIN(TaxFlag) FROM rptdetails WHERE fld_name = ? AND TaxField = -1"), {fldName})
            .toInt();
    }
    int columnsNamed(const QString& fldName) {
        return conn()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM rptdetails WHERE fld_name = ? AND TaxField = -1"), {fldName})
            .toInt();
    }
};
