#pragma once

#include <QString>

#include <stdexcept>
#include <utility>

// The one base of the program's own failures: a failed statement on the server,
// a request a control refuses, a value a conversion rule cannot read, a company
// setting that cannot be read, a backup that cannot be restored. It carries the
// text the user is shown and, when there is one, the error's number (the
// server's error number, the control's or the conversion's number; 0 for none).
// errorText() (core/db/ErrorText.h) turns any failure into the text to show.
//
// platform (`src/platform`): small layers standing in for operating-system and outside-control services
// the program relies on: the flexible grid, the pick-list control, the date picker, message boxes with the
// program's titles, ini and per-user settings, printer queues, the print preview, temporary files, the
// base of the program's failures (`ProgramError`) and its name (`kProductName`). Nothing above it talks to
// those services directly.
class ProgramError : public std::runtime_error {
public:
    explicit ProgramError(const QString& description, int number = 0)
        : std::runtime_error(description.toStdString()), description_(description), number_(number) {}
    QString description() const { return description_; }
    int number() const { return number_; }

private:
    QString description_;
    int number_;
};
