#include "core/state/InstallSettings.h"
#include "platform/ProductName.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString& overridePath() {
    static QString p;
    return p;
}

bool writeAll(int fd, const QByteArray& data) {
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

QString linkRefused(const QString& path) {
    return QStringLiteral("%1 is a symbolic link. A private file must be a plain file of its own: "
                          "it is neither read nor changed. Remove the link and set the value again.")
        .arg(QDir::toNativeSeparators(path));
}

bool isLink(const QByteArray& file) {
    struct stat st {};
    return ::lstat(file.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

PrivateFile::Content PrivateFile::read(const QString& path) {
    Content c;
    const QByteArray file = QFile::encodeName(path);
    const int fd = ::open(file.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (err == ELOOP || isLink(file)) {
            c.status = Status::Refused;
            c.message = linkRefused(path);
            qWarning().noquote() << c.message;
        } else if (err != ENOENT && err != ENOTDIR) {
            c.status = Status::Unreadable;
            c.message = QStringLiteral("%1 cannot be read.").arg(QDir::toNativeSeparators(path));
        }
        return c;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        c.status = Status::Refused;
        c.message = QStringLiteral("%1 is not a plain file; it is not read.").arg(QDir::toNativeSeparators(path));
        qWarning().noquote() << c.message;
        return c;
    }
    if ((st.st_mode & 077) != 0) ::fchmod(fd, S_IRUSR | S_IWUSR);
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        c.status = Status::Unreadable;
        c.message = QStringLiteral("%1 cannot be read.").arg(QDir::toNativeSeparators(path));
        return c;
    }
    c.data = f.readAll();
    c.status = Status::Ok;
    return c;
}

bool PrivateFile::write(const QString& path, const QByteArray& data, QString* message) {
    const QByteArray target = QFile::encodeName(path);
    if (isLink(target)) {
        const QString m = linkRefused(path);
        qWarning().noquote() << m;
        if (message) *message = m;
        return false;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (message) *message = QStringLiteral("The folder of %1 cannot be made.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    const QByteArray tmp = target + ".new";
    ::unlink(tmp.constData());
    // O_EXCL: a link planted at the temporary name fails the open instead of being followed.
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    bool ok = fd >= 0;
    if (ok) {
        ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        // rename replaces whatever entry stands at the path, never a link's target.
        if (ok) ok = ::rename(tmp.constData(), target.constData()) == 0;
        if (!ok) ::unlink(tmp.constData());
    }
    if (!ok && message) *message = QStringLiteral("%1 cannot be written.").arg(QDir::toNativeSeparators(path));
    return ok;
}

QString InstallSettings::path() {
    if (!overridePath().isEmpty()) return overridePath();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(kProductName + QStringLiteral("/database-login"));
}

void InstallSettings::setPathOverride(const QString& p) { overridePath() = p; }

InstallSettings::Login InstallSettings::load() {
    Login login;
    const PrivateFile::Content file = PrivateFile::read(path());
    if (file.status != PrivateFile::Status::Ok) return login;
    const QList<QByteArray> lines = file.data.split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0) continue;
        const QByteArray key = line.left(eq).trimmed();
        const QString value = QUrl::fromPercentEncoding(line.mid(eq + 1).trimmed());
        if (key == "user")
            login.user = value;
        else if (key == "password")
            login.password = value;
    }
    return login;
}

bool InstallSettings::save(const Login& login) {
    const QByteArray data = "user=" + QUrl::toPercentEncoding(login.user) + "\npassword=" +
                            QUrl::toPercentEncoding(login.password) + "\n";
    return PrivateFile::write(path(), data);
}
