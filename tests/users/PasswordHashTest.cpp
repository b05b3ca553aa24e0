#include "users/AdminPassword.h"
#include "users/PasswordHash.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

TEST(PasswordHash, NormalisesByTrimmingAndUpperCase) {
    const struct {
        const char* typed;
        const char* normal;
    } cases[] = {{"admin", "ADMIN"}, {"  Secret 1 ", "SECRET 1"}, {"   ", ""}, {"", ""}, {"straße", "STRASSE"}};
    for (const auto& c : cases)
        EXPECT_EQ(normalisePassword(QString::fromUtf8(c.typed)), QString::fromUtf8(c.normal)) << c.typed;
}

TEST(PasswordHash, RecordMatchesRegardlessOfCaseAndSurroundingBlanks) {
    const QString record = fnHashPassword(QStringLiteral("Open Sesame"));
    EXPECT_TRUE(isPasswordHashRecord(record));
    EXPECT_FALSE(record.contains(QStringLiteral("SESAME"), Qt::CaseInsensitive));
    const struct {
        const char* typed;
        bool matches;
    } cases[] = {{"Open Sesame", true}, {"open sesame", true},  {"  OPEN SESAME  ", true},
                 {"OpenSesame", false}, {"open sesam", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(fnCheckPassword(QString::fromUtf8(c.typed), record), c.matches) << c.typed;

    // A fresh salt every time: the same password never gives the same record.
    const QString again = fnHashPassword(QStringLiteral("open sesame"));
    EXPECT_NE(again, record);
    EXPECT_TRUE(fnCheckPassword(QStringLiteral("Open Sesame"), again));
}

TEST(PasswordHash, EmptyUnreadableOrClearRecordsNeverMatch) {
    for (const char* record : {"", "ADMIN", "admin", "$argon2id$v=19$m=65536,t=2,p=1$broken", "$2y$10$abcdefghijkl"})
        EXPECT_FALSE(fnCheckPassword(QStringLiteral("admin"), QString::fromLatin1(record))) << record;
    // The empty password's record still refuses every other text.
    EXPECT_FALSE(fnCheckPassword(QStringLiteral("x"), fnHashPassword(QStringLiteral("   "))));
}

TEST(PasswordHash, ClearPasswordsOfOlderVersionsMatchOnlyInClear) {
    const struct {
        const char* typed;
        const char* stored;
        bool matches;
    } cases[] = {{"secret", "SECRET", true},  {" Secret ", "secret", true}, {"secret", "secret2", false},
                 {"", "", false},             {"secret", "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(matchesClearPassword(QString::fromLatin1(c.typed), QString::fromLatin1(c.stored)), c.matches)
            << c.typed << " / " << c.stored;
    EXPECT_FALSE(matchesClearPassword(QStringLiteral("x"), fnHashPassword(QStringLiteral("x"))));
}

TEST(AdminPassword, InitialPasswordIsAPrivateInstallationSettingWithDefaultAdmin) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("admin-password"));
    AdminPassword::setPathOverride(file);
    EXPECT_EQ(AdminPassword::initialPassword(), QStringLiteral("admin"));
    EXPECT_TRUE(AdminPassword::isInitialPassword(QStringLiteral(" ADMIN ")));

    ASSERT_TRUE(AdminPassword::setInitialPassword(QStringLiteral("Chemist 7")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(AdminPassword::initialPassword(), QStringLiteral("Chemist 7"));
    EXPECT_TRUE(AdminPassword::isInitialPassword(QStringLiteral("chemist 7")));
    EXPECT_FALSE(AdminPassword::isInitialPassword(QStringLiteral("admin")));

    // A blank setting falls back to the default.
    ASSERT_TRUE(AdminPassword::setInitialPassword(QStringLiteral("  ")));
    EXPECT_EQ(AdminPassword::initialPassword(), QStringLiteral("admin"));
    AdminPassword::setPathOverride(QString());
}
