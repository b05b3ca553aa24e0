// The private file "admin-password" is never read, written or repaired through
// a symbolic link: a link in its place is refused and its target left alone.
#include "users/AdminPassword.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct PathOverride {
    explicit PathOverride(const QString& p) { AdminPassword::setPathOverride(p); }
    ~PathOverride() { AdminPassword::setPathOverride(QString()); }
};

int modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 0777);
}

}  // namespace

TEST(AdminPassword, ALinkInPlaceOfTheFileIsNeitherFollowedNorRepaired) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath("shared-notes");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Chemist 7\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
    const QString link = dir.filePath("admin-password");
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    PathOverride use(link);

    // The target's text is not taken as the password, and its mode stays.
    EXPECT_EQ(AdminPassword::initialPassword(), AdminPassword::defaultValue());
    EXPECT_EQ(modeOf(target), 0644);

    // Nothing is written through the link.
    EXPECT_FALSE(AdminPassword::setInitialPassword(QStringLiteral("new one")));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Chemist 7\n"));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(link).constData(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}
