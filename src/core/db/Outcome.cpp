#include "core/db/Outcome.h"

#include "core/db/ErrorText.h"

Outcome Outcome::failure(const std::exception& e, const QString& title, int icon) {
    return failure(errorText(e), title, icon);
}

bool Outcome::show(QWidget* parent) const {
    if (!ok_ && !message_.isEmpty()) MsgBox::show(message_, icon_, title_, parent);
    return ok_;
}
