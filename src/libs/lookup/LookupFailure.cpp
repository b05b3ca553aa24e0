#include "libs/lookup/LookupFailure.h"

#include "core/db/ErrorText.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"

void showLookupFailure(const QString& description) {
    MsgBox::show(description, MsgBox::Information, kProductName);
}

void showLookupFailure(const std::exception& e) { showLookupFailure(errorText(e)); }
