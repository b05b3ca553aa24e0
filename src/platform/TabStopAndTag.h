#pragma once

#include <QString>
#include <Qt>

// What every control of the program's own (FlexGrid, BCombo, DatePicker) keeps
// for its host: TabStop, whether Tab stops at the control (off, it still takes
// the focus by a click), and Tag, a text the host keeps with the control.
//
// The three keep their host's TabStop and Tag alike (`platform/TabStopAndTag.h`).
template <class Control>
class TabStopAndTag {
public:
    bool TabStop() const { return static_cast<const Control*>(this)->focusPolicy() & Qt::TabFocus; }
    void setTabStop(bool on) { static_cast<Control*>(this)->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

private:
    QString tag_;
};
