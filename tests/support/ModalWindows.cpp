#include "support/ModalWindows.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <list>

namespace {

// A wait and the case it belongs to (none: set up outside a case).
struct Wait {
    QPointer<QTimer> poll;
    QString name;
    const ::testing::TestInfo* owner = nullptr;
};

std::list<Wait>& waits() {
    static std::list<Wait> all;
    return all;
}

const ::testing::TestInfo* runningCase() { return ::testing::UnitTest::GetInstance()->current_test_info(); }

// Gives up the waits that `ends` picks, each a failure of what ran them.
template <class Ends>
void giveUp(Ends ends, const char* end) {
    for (auto it = waits().begin(); it != waits().end();) {
        if (!ends(*it)) {
            ++it;
            continue;
        }
        if (it->poll) {
            it->poll->stop();
            delete it->poll.data();
        }
        ADD_FAILURE() << "the window \"" << it->name.toStdString() << "\" a step waited for was never shown by the end of "
                      << end;
        it = waits().erase(it);
    }
}

// Ends every wait with the case, the suite or the program that set it up.
// Appended after the result printer, so its end of a case runs before the
// printer's, and the failure is the case's own.
class WaitsEnd : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& info) override {
        giveUp([&](const Wait& w) { return w.owner == &info; }, "its case");
    }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override {
        giveUp([](const Wait& w) { return w.owner == nullptr; }, "its suite");
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        giveUp([](const Wait&) { return true; }, "the program");
    }
};

void watchTheEnds() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    ::testing::UnitTest::GetInstance()->listeners().Append(new WaitsEnd);
}

}  // namespace

void whenShown(const QString& name, std::function<void(QWidget*)> act) {
    watchTheEnds();
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    const auto wait = waits().insert(waits().end(), Wait{poll, name, runningCase()});
    QObject::connect(poll, &QTimer::timeout, [poll, wait, name, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != name || !w->isVisible()) continue;
            poll->stop();
            poll->deleteLater();
            waits().erase(wait);
            act(w);
            return;
        }
    });
    poll->start();
}

QStringList windowsAwaited() {
    QStringList names;
    for (const Wait& w : waits()) names << w.name;
    return names;
}
