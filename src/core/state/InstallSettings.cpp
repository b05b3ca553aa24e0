#include "core/state/InstallSettings.h"
#include "platform/ProductName.h"

#include <QByteArray>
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

}  // namespace

QString InstallSettings::path() {
    if (!overridePath().isEmpty()) return overridePath();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(kProductName + QStringLiteral("/database-login"));
}

void InstallSettings::setPathOverride(const QString& p) { overridePath() = p; }

InstallSettings::Login InstallSettings::load() {
    Login login;
    const QByteArray file = QFile::encodeName(path());
    struct stat st {};
    if (::stat(file.constData(), &st) != 0) return login;
    if ((st.st_mode & 077) != 0) ::chmod(file.constData(), S_IRUSR | S_IWUSR);
    QFile f(path());
    if (!f.open(QIODevice::ReadOnly)) return login;
    const QList<QByteArray> lines = f.readAll().split('\n');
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
    const QString target = path();
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath())) return false;
    const QByteArray data = "user=" + QUrl::toPercentEncoding(login.user) + "\npassword=" +
                            QUrl::toPercentEncoding(login.password) + "\n";
    const QByteArray tmp = QFile::encodeName(target + QStringLiteral(".new"));
    ::unlink(tmp.constData());
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(tmp.constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok) ::unlink(tmp.constData());
    return ok;
}
