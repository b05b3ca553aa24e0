#pragma once

#include <QString>

#include <stdexcept>

// A request a control refuses (a row or column outside the grid, a date outside
// the picker's range). It carries the control's error number and description,
// which the windows' error handlers show.
class ControlError : public std::runtime_error {
public:
    ControlError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int number() const { return number_; }
    QString description() const { return description_; }

private:
    int number_;
    QString description_;
};
