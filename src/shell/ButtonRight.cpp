#include "shell/ButtonRight.h"

#include "core/hooks/RightsHook.h"
#include "platform/MsgBox.h"

bool buttonAllowed(QWidget* window, QChar letter) {
    if (RightsHook::windowHoldsButton(window, letter)) return true;
    MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, fnAppTitle());
    return false;
}
