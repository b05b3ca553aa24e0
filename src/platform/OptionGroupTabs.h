#pragma once

class QObject;
class QWidget;

// Tab and Shift+Tab enter a group of options at its chosen option, in every
// window: before the focus moves on a Tab (a key's or one the program sends),
// each option group of the window that stands in the tab order gives its tab
// stop to its chosen option. Qt keeps the stop on the option that last held
// the focus, whatever is chosen now (a window's set-up choosing "All" by code),
// and on every option of a group none of whose options has held the focus yet,
// so Tab landed on an option that was not the choice. A group the focus is in
// is left as Qt keeps it; so is one with no chosen option, one whose chosen
// option is disabled or hidden, and one none of whose options is a tab stop
// (its window took it out of the tab order). A group is the options of one
// exclusive button group, else the auto-exclusive options of one parent.
namespace OptionGroupTabs {

// Gives each option group of `form` but the one holding `focus` its chosen
// option as its tab stop.
void settle(QWidget* form, const QWidget* focus);

// Settles the groups before every Tab, for the whole application; it lasts as
// long as `owner`.
void install(QObject* owner);

}  // namespace OptionGroupTabs
