#include "users/UsersState.h"

QString gUserPassHash;
QString gCurEmpId;
bool gEmpRightsMode = false;
QString gEmpSM;
