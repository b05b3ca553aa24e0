#include "support/ModalWindows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// What the waits of the two cases below did: each act adds its own mark.
QStringList& acted() {
    static QStringList marks;
    return marks;
}

// Run only by the case below, in a program of their own and in this order:
// the first waits for a window that never comes, its act holding a local of
// the case; the second shows that window and waits for it itself.
TEST(ModalWindowsAlone, DISABLED_AWindowThatNeverComes) {
    int answered = 0;
    whenShown(QStringLiteral("lateProbe"), [&answered](QWidget*) {
        ++answered;
        acted() << QStringLiteral("first");
    });
}

TEST(ModalWindowsAlone, DISABLED_ALaterCaseShowsThatWindow) {
    EXPECT_EQ(windowsAwaited(), QStringList()) << "the first case's wait ended with it";
    auto probe = std::make_unique<QWidget>();
    probe->setObjectName(QStringLiteral("lateProbe"));
    bool answered = false;
    whenShown(QStringLiteral("lateProbe"), [&answered](QWidget*) {
        answered = true;
        acted() << QStringLiteral("second");
    });
    probe->show();
    QElapsedTimer waited;
    waited.start();
    while (!answered && waited.elapsed() < 5000) QTest::qWait(10);
    EXPECT_TRUE(answered);
    EXPECT_EQ(acted(), QStringList{QStringLiteral("second")});
}

// A case that waits for a window never shown fails, naming the window; its
// wait ends with it, so a later case showing that window is answered by its
// own wait alone and the program runs on to its end.
TEST(ModalWindows, AWaitEndsWithItsCase) {
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ModalWindowsAlone.*"), QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_shuffle=0"), QStringLiteral("--gtest_color=no")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 1) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("the window \"lateProbe\" a step waited for was never shown by the end of "
                                            "its case")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  FAILED  ] ModalWindowsAlone.DISABLED_AWindowThatNeverComes (")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[       OK ] ModalWindowsAlone.DISABLED_ALaterCaseShowsThatWindow (")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("1 test, listed below:"))) << out.toStdString();
}

}  // namespace
