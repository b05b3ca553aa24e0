#pragma once

#include <QString>

#include <stdexcept>

// A failure inside a menu command that is no database failure: a window or
// control missing, a program that cannot be started. Its description is what
// the command's failure box shows.
class ShellFailure : public std::runtime_error {
public:
    explicit ShellFailure(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    QString description() const { return description_; }

private:
    QString description_;
};
