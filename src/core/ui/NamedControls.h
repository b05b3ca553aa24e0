#pragma once

#include "core/ui/ControlTypes.h"

#include <QString>

#include <initializer_list>

// The plain controls a window places, each under the name the print, the key
// handling and the tests find it by, with its tip (none when empty).
//
// Text boxes that take no more than their column holds are made by `namedLineEdit`
// (`core/ui/NamedControls.h`), or given `sayWhenFull`: a character refused for want of room is said with a
// beep and a note beside the box (`core/ui/BoxNote`), under it, else to its right, above or to its left,
// wherever it covers no other control of the window; the note takes no click and goes on the next key or
// click anywhere.
//
// A `QWidget` class named as the system names the window, each control with the system's name as its
// `objectName`, so other code finds them with `findChild` (`core/ui/NamedControls.h`: `namedButton`,
// `namedLineEdit`, … make them so; `namedOptions` a frame's options from a table, `namedFrame` the frame;
// `core/ui/ControlTypes.h` declares the control classes once for the headers that only keep pointers to
// them).
QPushButton* namedButton(QWidget* parent, const char* name, const QString& text, const QString& tip);
QRadioButton* namedOption(QWidget* parent, const char* name, const QString& text, const QString& tip);
// Options made from a table: each option's member, object name, text and tip.
struct OptionRow {
    QRadioButton*& into;
    const char* name;
    const char* text;
    const char* tip;
};
void namedOptions(QWidget* parent, std::initializer_list<OptionRow> options);
// A frame with its title (none when empty).
QGroupBox* namedFrame(QWidget* parent, const char* name, const QString& title = QString());
QCheckBox* namedCheck(QWidget* parent, const char* name, const QString& text, const QString& tip);
QLabel* namedLabel(QWidget* parent, const char* name, const QString& text);
// A window's heading: a label in bold, two points larger than the window's text.
QLabel* namedHeading(QWidget* parent, const char* name, const QString& text);
// The box takes at most maxLength characters, as the column it fills holds,
// and says so when it refuses more (sayWhenFull).
QLineEdit* namedLineEdit(QWidget* parent, const char* name, int maxLength, const QString& tip);
BCombo* namedPickList(QWidget* parent, const char* name, const QString& tip);
// The date picker shows `format`, the program's date form ("dd/MMM/yyyy") when empty.
DatePicker* namedDatePicker(QWidget* parent, const char* name, const QString& tip,
                            const QString& format = QString());

// A box whose text is as long as its column holds says so when a character
// typed (or text pasted) does not go in: a note beside the box, "Takes at most
// N characters", where it covers no other control (BoxNote), and a beep; the
// text stays as the box shows it. A box without a length of its own (Qt's
// default) never says it.
void sayWhenFull(QLineEdit* box);
// That tip's text for a box of the length.
QString fullBoxText(int maxLength);
