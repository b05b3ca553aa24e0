#pragma once

class QKeyEvent;
class QLineEdit;
class QWidget;

// The keys the report windows' criteria handle alike, as a window's key filter
// sees them before the control does. Each answers whether it used the key.
namespace CriteriaKeys {

// Enter on a control other than a button moves on as Tab does; a date picker
// first takes what was typed (and keeps the focus when it refuses it).
bool enterMovesOn(QWidget* control, const QKeyEvent* key);
// A letter typed into the box goes in as a capital.
bool typedInCapitals(QLineEdit* box, const QKeyEvent* key);

} // namespace CriteriaKeys
