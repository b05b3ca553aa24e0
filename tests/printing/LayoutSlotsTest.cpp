#include "printing/LayoutSlots.h"

#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class LayoutSlotsTest : public CompanyDbTest {
protected:
    void store(int slot, const QVariant& value) {
        conn().execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = ?"), {value, slot});
    }
};

TEST(LayoutSlotTable, SlotsExtensionsAndFlags) {
    EXPECT_EQ(LayoutSlots::slot(0), nullptr);
    EXPECT_EQ(LayoutSlots::slot(23), nullptr);
    const struct {
        int slot;
        const char *text, *ext;
        bool adjust, pay;
    } cases[] = {{1, "Sales Invoice", ".siz", true, true},   {7, "Material Receipt", ".mrz", true, false},
                 {8, "Delivery Note", ".dnz", false, false}, {13, "Journal Entry", ".jnz", false, false},
                 {16, "Stock Receipt", ".trz", false, false}, {22, "POS", ".pos", false, false}};
    for (const auto& c : cases) {
        const LayoutSlots::Slot* s = LayoutSlots::slot(c.slot);
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(s->listText, c.text);
        EXPECT_STREQ(s->extension, c.ext);
        EXPECT_EQ(s->adjustBox, c.adjust) << c.slot;
        EXPECT_EQ(s->payBand, c.pay) << c.slot;
        EXPECT_TRUE(QString::fromLatin1(s->openFilter).contains(QStringLiteral("*") + QString::fromLatin1(c.ext)));
    }
    EXPECT_STREQ(LayoutSlots::slot(1)->setFormatFilter, "Sales Invoice & (*.siz)|*.siz|All Files   (*.*)|*.*");
    EXPECT_STREQ(LayoutSlots::slot(16)->setFormatFilter, "Stock Receipt &    (*.trz)|*.trz|All Files   (*.*)|*.*");
    EXPECT_STREQ(LayoutSlots::slot(22)->setFormatFilter, "POS &    (*.pos)|*.pos|All Files   (*.*)|*.*");
    EXPECT_STREQ(LayoutSlots::slot(22)->openFilter, "POS &    (*.pos)|*.pos|All Files   (*.*)|*.*");
}

TEST(LayoutSlotTable, RelativePathsResolveInTheLayoutsFolder) {
    const QString folder = LayoutSlots::layoutsFolder();
    EXPECT_TRUE(folder.endsWith(QStringLiteral("Layouts")));
    EXPECT_EQ(LayoutSlots::resolvePath(QStringLiteral(" Layouts/pos.pz ")), QDir(folder).filePath(QStringLiteral("pos.pz")));
    EXPECT_EQ(LayoutSlots::resolvePath(QStringLiteral(" sales.siz")), QDir(folder).filePath(QStringLiteral("sales.siz")));
    EXPECT_EQ(LayoutSlots::resolvePath(QStringLiteral(" /srv/l/a.siz ")), QStringLiteral("/srv/l/a.siz"));
    EXPECT_EQ(LayoutSlots::resolvePath(QStringLiteral("   ")), QString());

    // The stored form of a chosen file, and back.
    const struct {
        QString chosen, stored;
    } cases[] = {{folder + QStringLiteral("/a.siz"), QStringLiteral("Layouts/a.siz")},
                 {QLatin1Char(' ') + folder + QStringLiteral("/sub/b c.siz "), QStringLiteral("Layouts/sub/b c.siz")},
                 {folder + QStringLiteral("Old/a.siz"), folder + QStringLiteral("Old/a.siz")},
                 {folder + QStringLiteral("/../a.siz"), QDir::cleanPath(folder + QStringLiteral("/../a.siz"))},
                 {QStringLiteral("/srv/l/a.siz"), QStringLiteral("/srv/l/a.siz")},
                 {QStringLiteral("rel/a.siz"), QDir::current().absoluteFilePath(QStringLiteral("rel/a.siz"))}};
    for (const auto& c : cases) {
        EXPECT_EQ(LayoutSlots::storedPath(c.chosen), c.stored) << c.chosen.toStdString();
        const QString file = QDir::cleanPath(QDir::current().absoluteFilePath(c.chosen.trimmed()));
        EXPECT_EQ(LayoutSlots::resolvePath(LayoutSlots::storedPath(c.chosen)), file) << c.chosen.toStdString();
    }
    // A dialog may give the folder back by a link to it: the file is still kept by its place there.
    ASSERT_EQ(LayoutSlots::dialogFolder(), folder);
    ASSERT_TRUE(QFileInfo(folder).isDir());
    QTemporaryDir links;
    const QString link = links.filePath(QStringLiteral("layouts-link"));
    ASSERT_TRUE(QFile::link(folder, link));
    EXPECT_EQ(LayoutSlots::storedPath(link + QStringLiteral("/new.siz")), QStringLiteral("Layouts/new.siz"));
}

TEST_F(LayoutSlotsTest, FormatCaptionAndHasFormat) {
    const struct {
        QVariant stored;
        const char* caption;
        bool has;
    } cases[] = {{QVariant(), "No Format Set", false},
                 {QStringLiteral("   "), "No Format Set", false},
                 {QStringLiteral(" /l/a.siz"), "Format =  /l/a.siz", true}};
    for (const auto& c : cases) {
        store(4, c.stored);
        EXPECT_EQ(LayoutSlots::formatCaption(conn(), 4), QString::fromLatin1(c.caption));
        EXPECT_EQ(LayoutSlots::hasFormat(conn(), 4), c.has);
    }
    conn().execute(QStringLiteral("DELETE FROM layout WHERE slno = 21"));
    EXPECT_EQ(LayoutSlots::formatCaption(conn(), 21), QStringLiteral("No Format Set"));
    EXPECT_FALSE(LayoutSlots::hasFormat(conn(), 21));
}

TEST_F(LayoutSlotsTest, SetFormatStepsAndStore) {
    using Step = LayoutSlots::SetFormatStep;
    const struct {
        QVariant stored;
        const char* chosen;
        bool exists;
        Step step;
    } cases[] = {{QVariant(), "/l/a.siz", false, Step::FileMissing},
                 {QVariant(), "/l/a.siz", true, Step::WriteWithoutQuestion},
                 {QStringLiteral("  "), "/l/a.siz", true, Step::WriteWithoutQuestion},
                 {QStringLiteral(" /l/a.siz"), "/l/a.siz", true, Step::WriteWithoutQuestion},
                 {QStringLiteral(" /L/A.SIZ"), "/l/a.siz", true, Step::WriteWithoutQuestion},
                 {QStringLiteral(" /l/b.siz"), "/l/a.siz", true, Step::AskToReplace}};
    for (const auto& c : cases) {
        store(2, c.stored);
        EXPECT_EQ(LayoutSlots::setFormatStep(conn(), 2, QString::fromLatin1(c.chosen), c.exists), c.step) << c.chosen;
    }
    conn().execute(QStringLiteral("DELETE FROM layout WHERE slno = 20"));
    EXPECT_EQ(LayoutSlots::setFormatStep(conn(), 20, QStringLiteral("/l/a.ez"), true), Step::NoRow);

    // stored with its leading blank, as a bound value
    const QString odd = QStringLiteral("/l/o'brien \"x\"; DROP TABLE layout.siz");
    ASSERT_TRUE(LayoutSlots::setFormat(conn(), 2, odd).ok());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT filedest FROM layout WHERE slno = 2")).toString(), QLatin1Char(' ') + odd);
    EXPECT_EQ(LayoutSlots::formatCaption(conn(), 2), QStringLiteral("Format =  ") + odd);

    // a slot without a row and a slot that does not exist are reported
    const Outcome noRow = LayoutSlots::setFormat(conn(), 20, QStringLiteral("/l/a.ez"), QStringLiteral("Untitled"));
    EXPECT_FALSE(noRow.ok());
    EXPECT_TRUE(noRow.message().contains(QStringLiteral("no layout row")));
    EXPECT_EQ(noRow.title(), QStringLiteral("Untitled"));
    EXPECT_FALSE(LayoutSlots::setFormat(conn(), 40, QStringLiteral("/l/a")).ok());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM layout WHERE slno IN (20, 40)")).toInt(), 0);
}

}  // namespace
