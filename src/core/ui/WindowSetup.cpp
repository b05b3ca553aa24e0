#include "core/ui/WindowSetup.h"

#include "core/db/Outcome.h"
#include "core/state/ProgramState.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/SendKeys.h"
#include "platform/Twips.h"
#include "platform/ProductName.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {



// Sums `measure` of the control and each of its containers, up to and including
// its window.
double sumUpToWindow(QWidget* control, int (*measure)(const QWidget*)) {
    double sum = 0;
    for (QWidget* w = control; w; w = w->parentWidget()) {
        sum += measure(w);
        if (Forms::formOf(w) == w) break;
    }
    return sum;
}

}  // namespace

void sbCentreForm(QWidget* form) {
    try {
        if (!form) throw std::runtime_error("Object variable or With block variable not set");
        if (Forms::isMdiChild(form)) {
            const double left = Screen::Width() / 2.0 - Twips::Width(form) / 2.0;
            const double top = Screen::Height() * 0.8 / 2.0 - Twips::Height(form) / 2.0;
            Twips::Move(form, left, top);
            sbKeepInMdiArea(form);
        }
        Forms::bringToFront(form);
        if (QWidget* main = WindowRegistry::mainWindow()) {
            form->setWindowIcon(main->windowIcon());
            if (QWidget* frame = Forms::container(form); frame != form) frame->setWindowIcon(main->windowIcon());
        }
        Screen::setMousePointer(Screen::vbDefault);
    } catch (const std::exception& e) {
        Outcome::failure(e, kProductName, MsgBox::Information).show();
    }
}

namespace {

QMdiSubWindow* mdiFrameOf(QWidget* form) { return form ? qobject_cast<QMdiSubWindow*>(Forms::container(form)) : nullptr; }

// The frame's size brought within the room, never below what the frame needs.
QSize fitted(const QMdiSubWindow* frame, QSize size, const QSize& room) {
    return size.boundedTo(room).expandedTo(frame->minimumSizeHint().expandedTo(frame->minimumSize()));
}

}  // namespace

void sbKeepInMdiArea(QWidget* form) {
    QMdiSubWindow* frame = mdiFrameOf(form);
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area || frame->isMaximized() || frame->isMinimized()) return;
    const QSize room = area->viewport()->size();
    if (room.isEmpty()) return;
    QRect g = frame->geometry();
    g.setSize(fitted(frame, g.size(), room));
    g.moveLeft(std::clamp(g.left(), 0, std::max(0, room.width() - g.width())));
    g.moveTop(std::clamp(g.top(), 0, std::max(0, room.height() - g.height())));
    if (g != frame->geometry()) frame->setGeometry(g);
}

void sbCascadeMdiWindows(QMdiArea* area) {
    if (!area) return;
    const QSize room = area->viewport()->size();
    if (room.isEmpty()) return;
    QPoint at(0, 0);
    for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::StackingOrder)) {
        if (!frame->isVisible() || frame->isMinimized()) continue;
        if (frame->isMaximized()) frame->showNormal();
        // One title bar down and right: the frame's height beyond its window's.
        const int step = std::max(frame->widget() ? frame->height() - frame->widget()->height() : 0, 20);
        const QSize size = fitted(frame, frame->sizeHint(), room);
        if (at.x() + size.width() > room.width() || at.y() + size.height() > room.height()) at = QPoint(0, 0);
        frame->setGeometry(QRect(at, size));
        sbKeepInMdiArea(frame);
        at += QPoint(step, step);
    }
}

double GiveCellLeft(QWidget* control) {
    double sum = 80;
    if (!control) return sum;
    try {
        if (auto* grid = qobject_cast<FlexGrid*>(control)) sum += grid->CellLeft();
    } catch (const std::exception&) {
        return sum;
    }
    return sum + sumUpToWindow(control, &Twips::Left);
}

double GiveCellTop(QWidget* control) {
    double sum = 935;
    if (!control) return sum;
    try {
        if (auto* grid = qobject_cast<FlexGrid*>(control)) sum += grid->CellTop();
    } catch (const std::exception&) {
        return sum;
    }
    sum += sumUpToWindow(control, &Twips::Top);
    if (QWidget* main = WindowRegistry::mainWindow()) {
        auto* toolbar = main->findChild<QToolBar*>(QStringLiteral("tbMenu"));
        if (toolbar && toolbar->isVisibleTo(main)) sum += Twips::Height(toolbar);
    }
    return sum;
}

void sbSetMfrColWidth(FlexGrid* grid, qint16 col) {
    if (!grid) throw std::runtime_error("Object variable or With block variable not set");
    grid->setColWidth(col, gBlnManufacturer ? 1500 : 0);
}

void sbStackControls(float step, const QList<QWidget*>& controls) {
    if (controls.isEmpty() || !controls.first()) return;
    const float base = float(Twips::Top(controls.first()));
    int counter = 0;
    for (QWidget* w : controls) {
        if (!w) return;
        if (!Forms::visibleFlag(w)) continue;
        const float top = float(counter) * step + base;
        Twips::setTop(w, top);
        ++counter;
    }
}

void sbSendTab() { SendKeys::postKey(KeyCodes::vbKeyTab, 0); }
