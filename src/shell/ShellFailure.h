#pragma once

#include "platform/ProgramError.h"

// A failure inside a menu command that is no database failure: a window or
// control missing, a program that cannot be started. Its description is what
// the command's failure box shows.
class ShellFailure : public ProgramError {
public:
    explicit ShellFailure(const QString& description) : ProgramError(description) {}
};
