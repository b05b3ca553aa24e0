#pragma once

#include "core/db/ErrorText.h"
#include "masters/AccountChart.h"
#include "platform/MsgBox.h"

#include <QString>
#include <QWidget>

#include <exception>

// What the account master window's files share: its caption, and the run of a
// step that shows its failure rather than letting it through.
namespace AccountsWindowParts {

inline const QString kCaption = AccountChart::kTitle;
// The title of the opening amount's range message and of the limit check's
// question and refusal.
inline const QString kLimitTitle = QStringLiteral("Velkor");

// Runs `work`, showing a failure's description titled with the window's caption.
template <typename F> void trapped(QWidget* w, F&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kCaption, w);
    }
}

} // namespace AccountsWindowParts
