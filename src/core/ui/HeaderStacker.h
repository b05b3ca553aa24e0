#pragma once

#include <QList>
#include <QObject>

class QGridLayout;
class QWidget;

// A window's header laid out in groups (a column of captions, a column of
// fields): in each group the visible controls stand one under another, `step`
// twips apart from the top of the group's first control, so a control hidden
// by a setting leaves no gap (sbStackControls). A place may name a stand-in,
// taken while its control is hidden (the party's invoice box where the invoice
// number is not shown). The stacker arranges the header on every activation of
// its window, and whenever arrange() is called (after settings change what the
// header shows).
//
// the header stacker (`core/ui/HeaderStacker`): groups of captions and fields, the shown ones stacked a
// step in twips apart (`sbStackControls`), a place taking its stand-in while its control is hidden,
// arranged on every activation of the window; a group that is a column of a grid layout (`addGridGroup`,
// as every header laid out by a layout uses it: the older sales windows, the purchase return, the material
// receipt) is stacked by giving its shown controls consecutive rows of the layout;
class HeaderStacker : public QObject {
public:
    struct Place {
        Place(QWidget* c, QWidget* standIn = nullptr) : control(c), whenHidden(standIn) {}
        QWidget* control;
        QWidget* whenHidden;
    };

    HeaderStacker(QWidget* window, float stepTwips);

    // Groups are arranged in the order they were added.
    void addGroup(const QList<Place>& places);
    // A group that is a column of the window's grid layout: the layout places
    // the controls, so stacking gives the shown ones the rows from `firstRow`
    // on, one each in order, every row at least a step high; the hidden ones
    // take the rows after them (a hidden control leaves no gap).
    void addGridGroup(QGridLayout* grid, int column, int firstRow, const QList<Place>& places);
    // sbArrangeHeader.
    void arrange() const;

private:
    float step_;
    QList<QList<Place>> groups_;
    struct GridGroup {
        QGridLayout* grid;
        int column, firstRow;
        QList<Place> places;
    };
    QList<GridGroup> gridGroups_;
};
