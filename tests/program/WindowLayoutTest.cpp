#include "ProgramFixture.h"
#include "WindowLayoutCheck.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>

#include <map>

// Every window of the program as a user meets it on a 1366x768 screen: opened
// from its menu item as the program opens it (or, for a window no item opens,
// shown at the size it comes with), every control shows its content whole, no
// control lies over another, no caption shows an "&", and every grid's columns
// fit or scroll. A window is checked by being registered.
namespace {

// The screen of this test program: 1366x768, set up before the application
// starts (the offscreen platform reads it from a file).
struct Screen1366x768 {
    Screen1366x768() {
        path = QDir::temp().filePath(QStringLiteral("corvena-screen-%1.json").arg(QCoreApplication::applicationPid()));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1366, "height": 768,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    }
    ~Screen1366x768() { QFile::remove(path); }
    QString path;
} screen1366x768;

}  // namespace

class WindowLayouts : public ProgramWindows {};

TEST_F(WindowLayouts, EveryWindowShowsItsControlsWhole) {
    ASSERT_EQ(main->screen()->geometry().size(), QSize(1366, 768));
    ASSERT_EQ(main->frameGeometry().size(), QSize(1366, 768));  // maximised

    // Faults per window, under the way it was opened.
    std::map<QString, QStringList> faults;
    // The window as it opens, then each page of its tabs in turn (and back).
    const auto check = [&](QWidget* w, const QString& how) {
        if (w->layout()) w->layout()->activate();
        QStringList found = layoutFaults(w);
        QList<QPointer<QTabWidget>> allTabs;
        for (QTabWidget* t : w->findChildren<QTabWidget*>()) allTabs << t;
        for (const QPointer<QTabWidget>& tabs : allTabs) {
            if (!tabs || !tabs->isVisible()) continue;
            const int first = tabs->currentIndex();
            for (int i = 0; i < tabs->count() && tabs; ++i) {
                if (i == first || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
                answers.push_back(MsgBox::No);
                tabs->setCurrentIndex(i);
                QTest::qWait(5);
                if (!tabs || !tabs->isVisible()) break;
                for (const QString& f : layoutFaults(tabs->widget(i)))
                    if (!found.contains(f)) found << tabs->tabText(i) + QStringLiteral(" page: ") + f;
            }
            if (tabs) tabs->setCurrentIndex(first);
            answers.clear();
        }
        if (!found.isEmpty()) faults[how + QStringLiteral(": ") + w->objectName() + QStringLiteral(" \"") + w->windowTitle() + '"'] = found;
    };
    MainWindowSession::ModalCloser closer([&](QWidget* w) { check(w, QStringLiteral("modal")); });
    EXPECT_GE(forEachWindow(check, true), 80);

    QString report;
    for (const auto& [window, found] : faults) report += window + QStringLiteral("\n    ") + found.join(QStringLiteral("\n    ")) + '\n';
    EXPECT_TRUE(faults.empty()) << faults.size() << " windows:\n" << report.toStdString();
}
