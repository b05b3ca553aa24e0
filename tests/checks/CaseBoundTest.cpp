#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <thread>

// A case that never ends: run only by the check below, in a program of its own.
TEST(CaseBound, DISABLED_NeverEnds) {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// A case still running past its bound ends its program, naming the case, in
// seconds rather than at ctest's limit for the whole program.
TEST(CaseBound, ACaseRunningPastItsBoundEndsTheProgramNamingIt) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVENA_TEST_CASE_SECONDS"), QStringLiteral("2"));
    env.remove(QStringLiteral("GTEST_SHUFFLE"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=CaseBound.DISABLED_NeverEnds")});
    ASSERT_TRUE(child.waitForStarted(10000));
    const bool ended = child.waitForFinished(60000);
    if (!ended) {
        child.kill();
        child.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "the program outlived its case's bound";
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 124) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("CaseBound.DISABLED_NeverEnds is still running after 2 s"))) << out.toStdString();
    EXPECT_LT(clock.elapsed(), 45000);
}
