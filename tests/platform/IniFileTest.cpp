#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// The ini file matches sections and keys without regard to letter case, as
// the file a user edits by hand may spell them: one key each, read and written.
TEST(IniFile, KeysAreMatchedInAnyLetterCaseAndWrittenOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Corvena.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SERVER]\nname=oldhost\nDIR=/srv/db\n");
    }
    IniFile::setPathOverride(path);
    EXPECT_EQ(IniFile::read(QStringLiteral("SERVER"), QStringLiteral("Name")), QStringLiteral("oldhost"));
    EXPECT_EQ(IniFile::read(QStringLiteral("server"), QStringLiteral("dir")), QStringLiteral("/srv/db"));
    EXPECT_EQ(IniFile::read(QStringLiteral("SERVER"), QStringLiteral("Port"), QStringLiteral("none")),
              QStringLiteral("none"));

    IniFile::write(QStringLiteral("SERVER"), QStringLiteral("Name"), QStringLiteral("newhost"));
    IniFile::write(QStringLiteral("Server"), QStringLiteral("Port"), QStringLiteral("3307"));
    IniFile::write(QStringLiteral("PRINTER"), QStringLiteral("RawCommand"), QStringLiteral("lp"));
    EXPECT_EQ(IniFile::read(QStringLiteral("SERVER"), QStringLiteral("NAME")), QStringLiteral("newhost"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    IniFile::setPathOverride(QString());
    EXPECT_EQ(text.count(QStringLiteral("host"), Qt::CaseInsensitive), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("name=newhost"))) << "the file's own spelling kept";
    EXPECT_EQ(text.count(QStringLiteral("[SERVER]"), Qt::CaseInsensitive), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[PRINTER]\nRawCommand=lp")));
}
