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

#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointF>
#include <QPointer>
#include <QScreen>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <optional>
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
        const QWidget* outer = Forms::container(form);
        if (Forms::isMdiChild(form) && !outer->isMaximized() && !outer->isMinimized()) {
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

namespace {

const char* const kWithoutMinMax = "withoutMinMaxButtons";
constexpr Qt::WindowFlags kTitleAndClose =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

}  // namespace

void sbWithoutMinMaxButtons(QWidget* form) {
    if (!form) return;
    form->setProperty(kWithoutMinMax, true);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        frame->setWindowFlags(Qt::SubWindow | kTitleAndClose);
    } else if (form->isWindow()) {
        const bool shown = form->isVisible();
        form->setWindowFlags((form->windowFlags() & Qt::WindowType_Mask) | kTitleAndClose);
        if (shown) form->show();
    }
}

QMdiSubWindow* sbAddMdiChild(QMdiArea* area, QWidget* window) {
    if (!area || !window) return nullptr;
    // The frame sizes itself to the window's preferred size, whatever size the window had.
    const QSize own = window->testAttribute(Qt::WA_Resized) ? window->size() : QSize();
    QMdiSubWindow* frame = area->addSubWindow(
        window, window->property(kWithoutMinMax).toBool() ? Qt::SubWindow | kTitleAndClose : Qt::WindowFlags());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    if (own.isValid()) {
        // The frame's title bar and borders: what its preferred size adds to the window's.
        const QSize decoration = frame->sizeHint() - window->sizeHint();
        frame->resize(own.expandedTo(window->minimumSizeHint()) + decoration);
    }
    return frame;
}

namespace {

// FlexGrid's margin on each side of a cell's text, in pixels.
constexpr int kCellTextMargin = 3;

int columnPixels(const FlexGrid* grid, int c) { return Twips::toPixels(grid->ColWidth(c)); }

// Widens each shown column to its headings: the fixed rows' texts, and in a fixed
// column every cell's. A heading merged over equal neighbours is left alone.
void widenToHeadings(FlexGrid* grid) {
    QFont bold = grid->font();
    bold.setBold(true);
    const bool merges = grid->MergeCells() != FlexGrid::flexMergeNever;
    for (int c = 0; c < grid->Cols(); ++c) {
        const int px = columnPixels(grid, c);
        if (px <= 0) continue;
        const int lastRow = c < grid->FixedCols() ? grid->Rows() : std::min(grid->Rows(), grid->FixedRows());
        int need = 0;
        for (int r = 0; r < lastRow; ++r) {
            const QString text = grid->TextMatrix(r, c).trimmed();
            if (text.isEmpty()) continue;
            const bool merged = merges && ((c > 0 && grid->TextMatrix(r, c - 1).trimmed() == text) ||
                                           (c + 1 < grid->Cols() && grid->TextMatrix(r, c + 1).trimmed() == text));
            if (merged) continue;
            const QFontMetrics fm(grid->cellFontBoldAt(r, c) ? bold : grid->font());
            need = std::max(need, fm.horizontalAdvance(text) + 2 * kCellTextMargin);
        }
        if (need > px) grid->setColWidth(c, Twips::fromPixels(need));
    }
}

}  // namespace

void sbWidenToHeadings(FlexGrid* grid) {
    if (grid) widenToHeadings(grid);
}

void sbFitGridColumns(QWidget* form) {
    if (!form) return;
    if (form->layout()) form->layout()->activate();
    int extra = 0;
    for (FlexGrid* grid : form->findChildren<FlexGrid*>()) {
        widenToHeadings(grid);  // on the pages not shown too
        if (!grid->isVisibleTo(form)) continue;
        int total = 0;
        for (int c = 0; c < grid->Cols(); ++c) total += std::max(0, columnPixels(grid, c));
        extra = std::max(extra, total - grid->viewport()->width());
    }
    QWidget* outer = Forms::container(form);
    if (extra <= 0 || !outer || outer->isMaximized() || outer->isMinimized()) return;
    int room = 0;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(outer); frame && frame->mdiArea())
        room = frame->mdiArea()->viewport()->width();
    else if (const QScreen* screen = outer->screen())
        room = screen->availableGeometry().width() - (outer->frameGeometry().width() - outer->width());
    const int width = std::min(outer->width() + extra + 2, room);
    if (width > outer->width()) outer->resize(width, outer->height());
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

namespace {

// Whether the control's window stands in an MDI frame that shows no title bar
// over it: maximized in the main window (its title bar and border give way) or
// drawn without one. The fixed offsets of GiveCellLeft and GiveCellTop stand
// for a framed window's title bar and border, so they would put a list over
// the next line and to the right of its cell there.
bool inBareFrame(QWidget* control) {
    QWidget* form = Forms::formOf(control);
    if (!form || !form->isVisible()) return false;
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!frame || frame->isMinimized()) return false;
    return frame->isMaximized() || form->y() <= 0;
}

// The control's place on the screen in twips: for a grid, its current cell's.
std::optional<QPointF> placeOnScreen(QWidget* control) {
    if (!control || !inBareFrame(control)) return std::nullopt;
    const QPoint at = control->mapToGlobal(QPoint(0, 0));
    QPointF place(Twips::fromPixels(at.x()), Twips::fromPixels(at.y()));
    try {
        if (auto* grid = qobject_cast<FlexGrid*>(control)) place += QPointF(grid->CellLeft(), grid->CellTop());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return place;
}

}  // namespace

double GiveCellLeft(QWidget* control) {
    if (const std::optional<QPointF> place = placeOnScreen(control)) return place->x();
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
    if (const std::optional<QPointF> place = placeOnScreen(control)) return place->y();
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

namespace {

// Watches a window's activation: its own while it is a window of its own,
// its MDI frame's once it is put in one.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget* form, std::function<void()> act) : QObject(form), form_(form), act_(std::move(act)) {
        form->installEventFilter(this);
        watchFrame();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == form_) {
            if (event->type() == QEvent::ParentChange) watchFrame();
            else if (event->type() == QEvent::ActivationChange && form_->isWindow() && form_->isActiveWindow())
                act_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watchFrame() {
        auto* frame = qobject_cast<QMdiSubWindow*>(form_->parentWidget());
        if (!frame || frame == frame_) return;
        if (frame_) QObject::disconnect(frame_, nullptr, this, nullptr);
        frame_ = frame;
        connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates now) {
            if ((now & Qt::WindowActive) && !(was & Qt::WindowActive)) act_();
        });
    }

    QWidget* form_;
    std::function<void()> act_;
    QPointer<QMdiSubWindow> frame_;
};

}  // namespace

void whenActivated(QWidget* form, std::function<void()> act) {
    if (form) new ActivationWatch(form, std::move(act));
}

void sbMaximise(QWidget* form) {
    QWidget* outer = Forms::container(form);
    if (outer && !outer->isMaximized()) outer->showMaximized();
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
