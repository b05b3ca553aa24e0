#pragma once

#include <QList>
#include <QObject>

class QWidget;

// A window's header laid out in groups (a column of captions, a column of
// fields): in each group the visible controls stand one under another, `step`
// twips apart from the top of the group's first control, so a control hidden
// by a setting leaves no gap (sbStackControls). A place may name a stand-in,
// taken while its control is hidden (the party's invoice box where the invoice
// number is not shown). The stacker arranges the header on every activation of
// its window, and whenever arrange() is called (after settings change what the
// header shows).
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
    // sbArrangeHeader.
    void arrange() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    float step_;
    QList<QList<Place>> groups_;
};
