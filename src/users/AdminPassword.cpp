#include "users/AdminPassword.h"

#include "core/db/Connection.h"
#include "core/state/InstallSettings.h"
#include "users/PasswordHash.h"
#include "platform/ProductName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& overridePath() {
    static QString p;
    return p;
}

}  // namespace

QString AdminPassword::path() {
    if (!overridePath().isEmpty()) return overridePath();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(kProductName + QStringLiteral("/admin-password"));
}

void AdminPassword::setPathOverride(const QString& p) { overridePath() = p; }

QString AdminPassword::initialPassword() {
    // A symbolic link in the file's place is refused, not followed (PrivateFile).
    const PrivateFile::Content file = PrivateFile::read(path());
    if (file.status != PrivateFile::Status::Ok) return defaultValue();
    const QString value = QString::fromUtf8(file.data).section(QLatin1Char('\n'), 0, 0);
    return normalisePassword(value).isEmpty() ? defaultValue() : value;
}

bool AdminPassword::setInitialPassword(const QString& password) {
    return PrivateFile::write(path(), password.toUtf8() + '\n');
}

bool AdminPassword::isInitialPassword(const QString& typed) {
    return normalisePassword(typed) == normalisePassword(initialPassword());
}

bool AdminPassword::applyToCompany(Connection& conn, const QString& database) {
    return conn.execute(QStringLiteral("UPDATE ") + Connection::quoteDatabaseName(database) +
                            QStringLiteral(".User_Details SET Userpassword = ? WHERE Empid = 'E0'"),
                        {fnHashPassword(initialPassword())}) > 0;
}
