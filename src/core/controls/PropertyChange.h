#pragma once

#include <QString>

#include <utility>

// A control's property kept in `field` takes `value`, and the control tells
// its PropertyChanged signal the property's name.
template <class Control, class Field, class Value>
void changeProperty(Control* control, Field& field, Value&& value, const char* name) {
    field = std::forward<Value>(value);
    emit control->PropertyChanged(QString::fromLatin1(name));
}
