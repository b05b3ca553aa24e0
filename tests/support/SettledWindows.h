#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

// Ends a window test so nothing of it reaches the next one: deletes every
// visible top-level window still standing, then delivers what is still queued
// (keys a window handed on through SendKeys, which go to whatever control has
// the focus when they arrive, deferred deletes). With the windows gone those
// keys find no focus and fall away, instead of moving the focus in a window
// the next test opens. A window fixture calls it last in its TearDown, after
// closing its own windows.
//
// Each test program runs through `tests/run-test-program.sh`: when every test passed and only
// LeakSanitizer's own tracer crashed at exit ("Tracer caught signal", now and then), the program runs
// again, at most four times more, after a growing pause (it comes with a loaded machine); any other
// failure stands. Fixtures that set program state (`gPeriodFrom`, `gDecimalPlaces`, the login) give it
// back with `Restore` members, so suites of one program do not depend on their order. A window fixture
// ends its TearDown with `settleWindows()` (`tests/support/SettledWindows.h`): it deletes any window still
// shown and then delivers what is still queued, so a Tab a window handed on through `SendKeys` (which goes
// to whatever control has the focus when it arrives) falls away instead of moving the focus in the window
// a later suite opens. Every database case delivers the queue once its fixture is gone (`~CompanyDbTest`),
// so a fixture that only deletes its own window leaves no such key behind either.

// Deletes the top-level windows that `which` picks. They are held as guarded
// pointers first and deleted after: deleting one window may delete others of
// the list (its own dialogs, windows it closes), which a plain list would then
// delete a second time. The order the application lists its windows in is the
// order of a hash of their addresses, so such a fault comes and goes with the
// allocator and the test order; never delete from the list itself.
template <class Pick>
void deleteTopLevels(Pick which) {
    QList<QPointer<QWidget>> picked;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (which(w)) picked << w;
    for (const QPointer<QWidget>& w : picked) delete w.data();
}

// Delivers what is still queued. A delivered event may queue another (a
// deferred delete of a child, a handler's own posted key): a few rounds empty
// the queue.
inline void deliverQueuedEvents() {
    if (!QCoreApplication::instance()) return;
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

inline void settleWindows() {
    deleteTopLevels([](QWidget* w) { return w->isVisible(); });
    deliverQueuedEvents();
}
