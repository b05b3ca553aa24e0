#include "core/db/Outcome.h"

#include "core/db/ErrorText.h"

Outcome Outcome::failure(const std::exception& e, const QString& title, int icon) {
    return failure(errorText(e), title, icon);
}

bool Outcome::show(QWidget* parent) const { return show(parent, title_); }

bool Outcome::show(QWidget* parent, const QString& title) const {
    if (!ok_ && !message_.isEmpty()) MsgBox::show(message_, icon_, title, parent);
    return ok_;
}
