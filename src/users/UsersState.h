#pragma once

#include <QString>

// Program state of the users-and-rights windows, beside the core library's
// login values (gUserId, gEmpId, gRoleId in core/ProgramState.h).

// The password hash record of the logged-in user, as stored in User_Details;
// empty while nobody is logged in. The application lock checks against it.
extern QString gUserPassHash;
// The employee that the employee, user accounts, roles and employee rights
// windows hand to one another: the opener sets it, closes itself and shows the next.
extern QString gCurEmpId;
// Add Privilege of the user accounts window opens the employee rights window
// when set, the roles window otherwise. The Employee command clears it.
extern bool gEmpRightsMode;
// The kind ("M") that the employee window writes into SM of every employee it
// saves; the Employee command sets it.
extern QString gEmpSM;
