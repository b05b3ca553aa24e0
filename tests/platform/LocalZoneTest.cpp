#include "platform/LocalZone.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimeZone>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// TZ as it stands, restored when the object goes.
class KeptZone {
public:
    KeptZone() {
        if (const char* tz = std::getenv("TZ")) before_ = tz;
    }
    ~KeptZone() {
        if (before_) setenv("TZ", before_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> before_;
};

}  // namespace

// The zone is named only where none is: a zone the user set, or an empty TZ
// (UTC), is kept as it is.
TEST(LocalZone, OnlyAnUnsetZoneIsNamed) {
    const KeptZone kept;
    const struct {
        const char* set;  // nullptr: not set
        const char* after;
    } cases[] = {{nullptr, LocalZone::kComputerZone}, {"Asia/Kolkata", "Asia/Kolkata"}, {"", ""}};
    for (const auto& c : cases) {
        if (c.set) setenv("TZ", c.set, 1);
        else unsetenv("TZ");
        LocalZone::nameComputerZone();
        const char* now = std::getenv("TZ");
        ASSERT_NE(now, nullptr) << (c.set ? c.set : "(unset)");
        EXPECT_STREQ(now, c.after) << (c.set ? c.set : "(unset)");
    }
}

// Named as the program loads, the zone gives every local time the computer's
// zone gives a program started without TZ: the same moments read the same
// local date, time and offset (across a year's changes of summer time, where
// the zone has them).
TEST(LocalZone, LocalTimesAreTheComputersAsWithoutTz) {
    if (!std::getenv("TZ") || std::string(std::getenv("TZ")) != LocalZone::kComputerZone)
        GTEST_SKIP() << "the tests were started with a zone of their own";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TZ"));
    const qint64 moments[] = {0,           946684799,  1711846800, 1711850400, 1729994400,
                              1730001600,  1741496400, 1741503600, 1767225599, 1798761600};
    for (const qint64 s : moments) {
        QProcess date;
        date.setProcessEnvironment(env);
        date.start(QStringLiteral("date"), {QStringLiteral("-d"), QStringLiteral("@%1").arg(s),
                                            QStringLiteral("+%Y-%m-%d %H:%M:%S %z")});
        ASSERT_TRUE(date.waitForFinished(10000)) << "date did not answer";
        const QString computers = QString::fromLatin1(date.readAllStandardOutput()).trimmed();
        const QDateTime local = QDateTime::fromSecsSinceEpoch(s);
        const int offset = local.offsetFromUtc();
        const QString ours = local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) +
                             QString::asprintf("%c%02d%02d", offset < 0 ? '-' : '+', std::abs(offset) / 3600,
                                               std::abs(offset) % 3600 / 60);
        EXPECT_EQ(ours, computers) << s;
    }
    EXPECT_TRUE(QTimeZone::systemTimeZone().isValid());
}
