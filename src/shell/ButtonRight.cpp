#include "shell/ButtonRight.h"

#include "core/hooks/RightsHook.h"
#include "platform/MsgBox.h"

// Not holdsButtonRight: the refusal has no parent (it sits over the active
// window) and the program's title, as the enquiry and search windows' boxes.
bool buttonAllowed(QWidget* window, QChar letter) {
    if (RightsHook::windowHoldsButton(window, letter)) return true;
    MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, fnAppTitle());
    return false;
}
