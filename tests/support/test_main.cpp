#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

// Every test program runs with a QApplication on the offscreen platform, so
// windows can be created and driven with real key and mouse events.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvena"));
    QApplication::setOrganizationName(QStringLiteral("CorvenaTests"));
    // Per-user settings and data go to a throw-away test location, never the real ones.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
