#include "libs/lookup/LookupFailure.h"

#include "core/db/ErrorText.h"
#include "core/db/Outcome.h"

void showLookupFailure(const QString& description) {
    Outcome::failure(description).show();
}

void showLookupFailure(const std::exception& e) { showLookupFailure(errorText(e)); }
