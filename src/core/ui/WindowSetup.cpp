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

#include <QToolBar>
#include <QWidget>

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
