#include "users/AdminPassword.h"

#include "core/db/Connection.h"
#include "users/PasswordHash.h"
#include "platform/ProductName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const QByteArray file = QFile::encodeName(path());
    struct stat st {};
    if (::stat(file.constData(), &st) != 0) return defaultValue();
    if ((st.st_mode & 077) != 0) ::chmod(file.constData(), S_IRUSR | S_IWUSR);
    QFile f(path());
    if (!f.open(QIODevice::ReadOnly)) return defaultValue();
    const QString value = QString::fromUtf8(f.readAll()).section(QLatin1Char('\n'), 0, 0);
    return normalisePassword(value).isEmpty() ? defaultValue() : value;
}

bool AdminPassword::setInitialPassword(const QString& password) {
    const QString target = path();
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) return false;
    const QByteArray tmp = QFile::encodeName(target + QStringLiteral(".new"));
    ::unlink(tmp.constData());
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    const QByteArray data = password.toUtf8() + '\n';
    bool ok = true;
    for (qsizetype done = 0; ok && done < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += n;
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(tmp.constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok) ::unlink(tmp.constData());
    return ok;
}

bool AdminPassword::isInitialPassword(const QString& typed) {
    return normalisePassword(typed) == normalisePassword(initialPassword());
}

bool AdminPassword::applyToCompany(Connection& conn, const QString& database) {
    return conn.execute(QStringLiteral("UPDATE ") + Connection::quoteDatabaseName(database) +
                            QStringLiteral(".User_Details SET Userpassword = ? WHERE Empid = 'E0'"),
                        {fnHashPassword(initialPassword())}) > 0;
}
