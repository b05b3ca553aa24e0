#include "ShellFixtures.h"

#include "shell/frmAbout.h"
#include "shell/frmSplash.h"

#include <QApplication>
#include <QEventLoop>

namespace {

QLabel* sub(QWidget* about, int index) {
    for (QLabel* l : about->findChildren<QLabel*>(QStringLiteral("lblSub")))
        if (l->property("Index").toInt() == index) return l;
    return nullptr;
}

// Runs `act` on the About window once it is up (the command waits while it is modal).
void whenAboutShows(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        QWidget* w = WindowRegistry::existingWindow(QStringLiteral("frmAbout"));
        if (!w || !w->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(w);
    });
    poll->start();
}

// The Qt keys of a text of capital letters.
void typeLetters(QWidget* w, const char* letters) {
    for (const char* p = letters; *p; ++p) QTest::keyClick(w, Qt::Key(Qt::Key_A + (*p - 'A')));
}

}  // namespace

TEST_F(ShellTest, AboutShowsTheVersionsAndClosesWithEsc) {
    gDbVersion.clear();
    QString first0, first1, first2;
    bool modal = false;
    whenAboutShows([&](QWidget* about) {
        modal = about->isModal() || QApplication::activeModalWidget() == about;
        first0 = sub(about, 0)->text();
        first1 = sub(about, 1)->text();
        first2 = sub(about, 2)->text();
        QTest::keyClick(about, Qt::Key_Escape);
    });
    choose(QStringLiteral("mnuAboutUs"));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(first0.isEmpty());  // no company opened yet
    EXPECT_EQ(first1, "Corvena -- 2.3.1008");
    EXPECT_EQ(first2, "Corvena 2.3");
    QTest::qWait(10);
    EXPECT_EQ(WindowRegistry::existingWindow(QStringLiteral("frmAbout")), nullptr);  // unloaded

    // With a company's version, and closed by a click on the picture.
    gDbVersion = QStringLiteral("2.3.1008");
    QString withVersion;
    whenAboutShows([&](QWidget* about) {
        withVersion = sub(about, 0)->text();
        QWidget* area = about->findChild<QWidget*>(QStringLiteral("Label1"));
        QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
    });
    main->runCommand(QStringLiteral("mnuAboutUs"));
    EXPECT_EQ(withVersion, "DB Version -- 2.3.1008");
    QTest::qWait(10);
    EXPECT_EQ(WindowRegistry::existingWindow(QStringLiteral("frmAbout")), nullptr);
    gDbVersion.clear();
}

TEST_F(ShellTest, TheCreditsCodeOpensTheCreditsWindow) {
    // Another key first spoils the code for the whole opening.
    whenAboutShows([](QWidget* about) {
        QTest::keyClick(about, Qt::Key_Z);
        typeLetters(about, "QUICKMATH");
        EXPECT_EQ(qobject_cast<frmAbout*>(about)->keyHistory(), QStringLiteral("90") + frmAbout::kCreditsCode);
        QTest::keyClick(about, Qt::Key_Escape);
    });
    main->runCommand(QStringLiteral("mnuAboutUs"));
    EXPECT_TRUE(main->findChildren<QWidget*>(QStringLiteral("frmDev")).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([] { return WindowRegistry::existingWindow(QStringLiteral("frmAbout")) == nullptr; }, 10'000));

    // The nine keys first: the About window hides and the credits come up.
    whenAboutShows([](QWidget* about) { typeLetters(about, "QUICKMATH"); });
    main->runCommand(QStringLiteral("mnuAboutUs"));
    QWidget* about = WindowRegistry::existingWindow(QStringLiteral("frmAbout"));
    ASSERT_NE(about, nullptr);  // hidden, not unloaded
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(qobject_cast<frmAbout*>(about)->keyHistory().isEmpty());
    const QList<QWidget*> credits = main->findChildren<QWidget*>(QStringLiteral("frmDev"));
    ASSERT_EQ(credits.size(), 1);
    QPointer<QWidget> dev = credits.first();
    EXPECT_TRUE(dev->isVisible());
    QTest::keyClick(dev, Qt::Key_Space);  // any key closes it
    EXPECT_TRUE(QTest::qWaitFor([&] { return dev.isNull(); }, 10'000));

    // Shown again: the same window, not loaded again.
    whenAboutShows([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    main->runCommand(QStringLiteral("mnuAboutUs"));
    EXPECT_TRUE(QTest::qWaitFor([] { return WindowRegistry::existingWindow(QStringLiteral("frmAbout")) == nullptr; }, 10'000));
}

TEST_F(ShellTest, CreditsCloseThemselves) {
    QPointer<QWidget> credits = ShellHooks::newWindowInstance(QStringLiteral("frmDev"));
    credits->show();
    // Its timer ticks every millisecond: a plain event loop lets it run at that pace.
    // (It closes after its ticks, not after a time, and a loaded machine runs
    // the ticks slower: the bound only keeps a window that never closes from
    // hanging the test.)
    QEventLoop loop;
    QObject::connect(credits, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(credits.isNull());
}

// ---- the splash ---------------------------------------------------------------------------------

TEST_F(ShellTest, SplashRunsFullThenShowsTheMainWindowAndTheNotice) {
    struct Case {
        const char* setting;  // "NewInstall"/"value", nullptr for missing
        bool notice;
    } cases[] = {{nullptr, true}, {"1", false}};
    for (const Case& c : cases) {
        if (c.setting)
            SaveSetting(QStringLiteral("NewInstall"), QStringLiteral("value"), QString::fromLatin1(c.setting));
        else
            DeleteSetting(QStringLiteral("NewInstall"), QStringLiteral("value"));
        frmSplash splash;
        int unloads = 0;
        QObject::connect(&splash, &frmSplash::unloaded, [&] { ++unloads; });
        splash.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return unloads > 0; }, 6000));
        EXPECT_TRUE(splash.isUnloaded());
        EXPECT_EQ(unloads, 1);
        EXPECT_FALSE(splash.isVisible());
        EXPECT_EQ(splash.newInstallNotice() != nullptr, c.notice) << (c.setting ? c.setting : "missing");
        if (QWidget* notice = splash.newInstallNotice()) {
            EXPECT_TRUE(notice->isVisible());
            QPointer<QWidget> guard(notice);
            QTest::mouseClick(notice->findChild<QWidget*>(QStringLiteral("cmdOk")), Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 10'000));
        }
    }
}

TEST_F(ShellTest, EscClosesTheSplashAtOnceWithoutTheNotice) {
    DeleteSetting(QStringLiteral("NewInstall"), QStringLiteral("value"));
    frmSplash splash;
    int unloads = 0;
    QObject::connect(&splash, &frmSplash::unloaded, [&] { ++unloads; });
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    QTest::keyClick(&splash, Qt::Key_Escape);
    // Gone at once; what follows it runs once the key's handling is over.
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(unloads, 0);
    QTest::qWait(300);
    EXPECT_EQ(splash.newInstallNotice(), nullptr);
    EXPECT_EQ(unloads, 1);
}
