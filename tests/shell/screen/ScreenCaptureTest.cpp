#include "core/hooks/WindowRegistry.h"
#include "platform/Settings.h"
#include "shell/ProgramStart.h"
#include "shell/ShellWindows.h"
#include "shell/frmSplash.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The program's start on a real X server (Xvfb), read back from the screen
// itself: what a user sees, not what a window believes it drew.
namespace {

// The screen's pixels under the window, as the X server holds them.
QImage onScreen(const QWidget* w) {
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The share of pixels (0..1) whose colours differ by at most `tolerance` per channel.
double sameShare(const QImage& a, const QImage& b, int tolerance = 8) {
    if (a.size() != b.size() || a.isNull()) return 0;
    qint64 same = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(pa[x]) - qRed(pb[x])) <= tolerance && std::abs(qGreen(pa[x]) - qGreen(pb[x])) <= tolerance &&
                std::abs(qBlue(pa[x]) - qBlue(pb[x])) <= tolerance)
                ++same;
    }
    return double(same) / double(qint64(a.width()) * a.height());
}

// The screen under the window once it shows `own` (what the window draws for
// itself), or as it is after ten seconds: a loaded machine may take a while to
// map and paint a window, and the checks on the result tell which it was.
QImage onScreenOnceShown(const QWidget* w, const QImage& own) {
    QImage shown;
    (void)QTest::qWaitFor([&] {
        shown = onScreen(w);
        return sameShare(shown, own) > 0.97;
    }, 10'000);
    return shown;
}

int colours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
    return int(seen.size());
}

}  // namespace

TEST(OnScreen, TheFirstRunNoticeAndAboutArePaintedOnTheScreenAtOnce) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    QTemporaryDir tmp;
    IniFile::setPathOverride(tmp.filePath(QStringLiteral("Corvena.ini")));
    IniFile::write(QStringLiteral("SERVER"), QStringLiteral("Name"), QStringLiteral("localhost"));
    IniFile::write(QStringLiteral("SERVER"), QStringLiteral("DIR"), QStringLiteral("/srv/db"));
    SaveSetting(QStringLiteral("Startup"), QStringLiteral("Company"), QString());
    DeleteSetting(QStringLiteral("NewInstall"), QStringLiteral("value"));
    QApplication::setQuitOnLastWindowClosed(false);
    registerShellWindows();

    frmSplash splash;
    startProgram(splash);
    ASSERT_TRUE(QTest::qWaitFor([&] { return splash.newInstallNotice() != nullptr; }, 8000));
    QPointer<QWidget> notice = splash.newInstallNotice();
    QWidget* main = WindowRegistry::mainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notice));
    // The main window comes up behind the notice, with nothing touched on screen,
    // over the whole screen at this first start. (Waited for, not timed: a
    // loaded machine may take a while to map and paint the windows.)
    const auto fullScreen = [main] {
        return main->isMaximized() && main->frameGeometry().width() == main->screen()->availableGeometry().width();
    };
    EXPECT_TRUE(QTest::qWaitFor(fullScreen, 10'000));
    EXPECT_TRUE(main->isMaximized());
    EXPECT_EQ(main->frameGeometry().width(), main->screen()->availableGeometry().width());

    const QImage own = notice->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage screen = onScreenOnceShown(notice, own);
    EXPECT_GT(colours(screen), 8) << "the notice is one flat colour on the screen";
    EXPECT_GT(sameShare(screen, own), 0.97) << "the screen does not show the notice as it draws itself";

    // A modal window opened from a menu, read back while it waits for the user.
    notice->close();
    double aboutShare = 0;
    int aboutColours = 0;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* about = QApplication::activeModalWidget();
        if (!about || about->objectName() != QLatin1String("frmAbout") || !about->isVisible()) return;
        poll.stop();
        const QImage own = about->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = onScreenOnceShown(about, own);
        aboutColours = colours(shown);
        aboutShare = sameShare(shown, own);
        about->close();
    });
    poll.start();
    QMetaObject::invokeMethod(main, "runCommand", Q_ARG(QString, QStringLiteral("mnuAboutUs")));
    EXPECT_GT(aboutColours, 8);
    EXPECT_GT(aboutShare, 0.97);
    delete main;
    IniFile::setPathOverride(QString());
}
