// The private file "database-login" is never read, written or repaired through
// a symbolic link: a link in its place is refused and its target left alone.
#include "core/state/InstallSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

int modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 0777);
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writePlain(const QString& path, const QByteArray& data, int mode) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

struct PathOverride {
    explicit PathOverride(const QString& p) { InstallSettings::setPathOverride(p); }
    ~PathOverride() { InstallSettings::setPathOverride(QString()); }
};

}  // namespace

TEST(PrivateFile, ALinkInPlaceOfTheLoginFileIsRefusedAndItsTargetKeepsItsMode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath("someone-elses-file");
    writePlain(target, "user=victim\npassword=x\n", 0644);
    const QString link = dir.filePath("database-login");
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    PathOverride use(link);

    // Reading: nothing is taken from the target, and its mode is not "repaired".
    EXPECT_TRUE(InstallSettings::load().user.isEmpty());
    EXPECT_EQ(modeOf(target), 0644);
    const PrivateFile::Content c = PrivateFile::read(link);
    EXPECT_EQ(c.status, PrivateFile::Status::Refused);
    EXPECT_TRUE(c.data.isEmpty());
    EXPECT_TRUE(c.message.contains("symbolic link")) << c.message.toStdString();
    EXPECT_TRUE(c.message.contains(link)) << c.message.toStdString();

    // Writing: refused; the link and its target stay as they were.
    EXPECT_FALSE(InstallSettings::save({"shop user", "secret"}));
    QString why;
    EXPECT_FALSE(PrivateFile::write(link, "x", &why));
    EXPECT_TRUE(why.contains("symbolic link")) << why.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(link).constData(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(contentOf(target), QByteArray("user=victim\npassword=x\n"));
    EXPECT_EQ(modeOf(target), 0644);
}

TEST(PrivateFile, ADanglingLinkIsRefusedAndNothingIsCreatedAtItsTarget) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath("not-yet");
    const QString link = dir.filePath("database-login");
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_EQ(PrivateFile::read(link).status, PrivateFile::Status::Refused);
    EXPECT_FALSE(PrivateFile::write(link, "x"));
    EXPECT_FALSE(QFile::exists(target));
}

TEST(PrivateFile, APlainFileIsReadAndMadePrivate) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("database-login");
    EXPECT_EQ(PrivateFile::read(file).status, PrivateFile::Status::Missing);
    writePlain(file, "user=shop\n", 0664);
    PathOverride use(file);
    EXPECT_EQ(InstallSettings::load().user, "shop");
    EXPECT_EQ(modeOf(file), 0600);
    ASSERT_TRUE(InstallSettings::save({"other", ""}));
    EXPECT_EQ(modeOf(file), 0600);
    EXPECT_EQ(InstallSettings::load().user, "other");
}
