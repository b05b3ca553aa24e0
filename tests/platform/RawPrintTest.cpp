#include "platform/RawPrint.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class RawPrintTest : public ::testing::Test {
protected:
    void SetUp() override { IniFile::setPathOverride(dir.filePath("Corvena.ini")); }
    void TearDown() override { IniFile::setPathOverride(QString()); }
    void setCommand(const QString& c) { IniFile::write("PRINTER", "RawCommand", c); }
    QTemporaryDir dir;
};

TEST_F(RawPrintTest, TheCommandIsAnArgumentListWithTheQueueAndTheFile) {
    EXPECT_EQ(RawPrint::commandTemplate(), QString::fromLatin1(RawPrint::kDefaultCommand));
    EXPECT_EQ(RawPrint::commandLine(RawPrint::kDefaultCommand, "desk; rm -rf x", "/tmp/a b.prn"),
              (QStringList{"lp", "-d", "desk; rm -rf x", "-o", "raw", "/tmp/a b.prn"}));
}

TEST_F(RawPrintTest, TheBytesReachTheCommandInAPrivateFileThatIsRemovedAfterwards) {
    const QString out = dir.filePath("out");
    QDir().mkpath(out);
    // The copy keeps the file's name and mode, and the queue goes in as a file name.
    setCommand("cp --preserve=mode {file} " + out + "/");
    const QByteArray page("line one\r\n\x1b" "E bold\r\n", 18);
    const RawPrint::Outcome sent = RawPrint::send(page, "queue");
    ASSERT_TRUE(sent.ok) << sent.message.toStdString();
    const QFileInfoList copies = QDir(out).entryInfoList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    QFile copy(copies[0].absoluteFilePath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), page);
    EXPECT_EQ(copy.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(copies[0].fileName())));
}

TEST_F(RawPrintTest, ARefusalIsReportedWithWhereThePrinterIsSet) {
    const QString out = dir.filePath("never");
    const struct {
        QString command, queue, starts;
    } cases[] = {
        {"false {file}", "queue", "The printer refused the print"},
        {"no-such-print-command {file}", "queue", "The print command no-such-print-command could not be started"},
        // no queue for a command that names one: refused before anything runs
        {"cp {file} " + out + " {queue}", " ", "No printer is set."},
        {QString(), QString(), "No printer is set."},  // the default lp command
    };
    for (const auto& c : cases) {
        setCommand(c.command);
        const RawPrint::Outcome sent = RawPrint::send("x", c.queue);
        EXPECT_FALSE(sent.ok) << c.command.toStdString();
        EXPECT_TRUE(sent.message.startsWith(c.starts)) << sent.message.toStdString();
        EXPECT_TRUE(sent.message.endsWith(QString::fromLatin1(RawPrint::kWhereToSetPrinter))) << sent.message.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(out));
}

}  // namespace
