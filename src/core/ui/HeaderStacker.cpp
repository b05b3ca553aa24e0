#include "core/ui/HeaderStacker.h"

#include "core/ui/WindowSetup.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QWidget>

HeaderStacker::HeaderStacker(QWidget* window, float stepTwips) : QObject(window), step_(stepTwips) {
    whenActivated(window, [this] { arrange(); });
}

void HeaderStacker::addGroup(const QList<Place>& places) { groups_ << places; }

void HeaderStacker::addGridGroup(QGridLayout* grid, int column, int firstRow, const QList<Place>& places) {
    gridGroups_ << GridGroup{grid, column, firstRow, places};
}

void HeaderStacker::arrange() const {
    for (const QList<Place>& group : groups_) {
        QList<QWidget*> controls;
        for (const Place& p : group)
            controls << (p.whenHidden && p.control && !Forms::visibleFlag(p.control) ? p.whenHidden : p.control);
        sbStackControls(step_, controls);
    }
    // The rows the grid groups use start without a height of their own; the
    // shown controls' rows then take at least a step.
    for (const GridGroup& g : gridGroups_)
        for (int r = g.firstRow; r < g.firstRow + g.places.size(); ++r) g.grid->setRowMinimumHeight(r, 0);
    const int stepPixels = Twips::toPixels(step_);
    for (const GridGroup& g : gridGroups_) {
        QList<QWidget*> shown, hidden;
        for (const Place& p : g.places) {
            QWidget* taken = p.whenHidden && p.control && !Forms::visibleFlag(p.control) ? p.whenHidden : p.control;
            for (QWidget* w : {p.control, p.whenHidden})
                if (w) {
                    g.grid->removeWidget(w);
                    if (w != taken) hidden << w;
                }
            if (taken) (Forms::visibleFlag(taken) ? shown : hidden) << taken;
        }
        int row = g.firstRow;
        for (QWidget* w : shown) {
            g.grid->setRowMinimumHeight(row, qMax(g.grid->rowMinimumHeight(row), stepPixels));
            g.grid->addWidget(w, row++, g.column);
        }
        for (QWidget* w : hidden) g.grid->addWidget(w, row++, g.column);
    }
}

