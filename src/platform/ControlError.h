#pragma once

#include "platform/ProgramError.h"

// A request a control refuses (a row or column outside the grid, a date outside
// the picker's range). It carries the control's error number and description,
// which the windows' error handlers show.
class ControlError : public ProgramError {
public:
    ControlError(int number, const QString& description) : ProgramError(description, number) {}
};
