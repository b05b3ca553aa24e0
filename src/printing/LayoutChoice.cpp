#include "printing/LayoutChoice.h"

#include "core/db/ErrorText.h"
#include "core/db/Outcome.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "platform/MsgBox.h"
#include "printing/LayoutSlots.h"

#include <QFileDialog>

#include <utility>

QString LayoutChoice::standardDialog(QWidget* window, const QString& folder, const QString& filter,
                                     const QString& previous) {
    QFileDialog dialog(window, QString(), folder);
    dialog.setObjectName(QStringLiteral("CDlg1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // "Caption (*.ext)|*.ext" offers "Caption (*.ext)".
    dialog.setNameFilter(filter.section(QLatin1Char('|'), 0, 0));
    if (!previous.isEmpty()) dialog.selectFile(previous);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return previous;
    return dialog.selectedFiles().first();
}

LayoutChoice::LayoutChoice(QWidget* window, int slot, QString filter, QString title)
    : window_(window), slot_(slot), filter_(std::move(filter)), title_(std::move(title)) {}

LayoutChoice::Result LayoutChoice::choose(const Dialog& dialog, QString* lastChoice) const {
    if (!holdsButtonRight(window_, QLatin1Char('S'), title_)) return Result::NoRight;
    const QString chosen =
        (dialog ? dialog : Dialog(standardDialog))(window_, LayoutSlots::dialogFolder(), filter_,
                                                   lastChoice ? *lastChoice : QString());
    if (lastChoice) *lastChoice = chosen;
    return store(chosen);
}

LayoutChoice::Result LayoutChoice::store(const QString& chosen) const {
    if (chosen.trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("Selected file format is empty"), MsgBox::Information, title_, window_);
        return Result::Empty;
    }
    if (MsgBox::show(QStringLiteral("Do You Like To Set This Format As Default? "),
                     MsgBox::YesNo | MsgBox::Information, title_, window_) != MsgBox::Yes)
        return Result::NotDefault;
    const QString path = LayoutSlots::storedPath(chosen);
    try {
        const QString current = LayoutSlots::storedFormat(gConn, slot_).value_or(QString()).trimmed();
        if (!current.isEmpty() && current != path &&
            MsgBox::show(QStringLiteral("You Already Specified a Format, Do You want to Set this as New Format ? "),
                         MsgBox::YesNo | MsgBox::Information, title_, window_) != MsgBox::Yes)
            return Result::KeptStored;
        return LayoutSlots::setFormat(gConn, slot_, path, title_).show(window_, title_) ? Result::Stored
                                                                                         : Result::Failed;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, title_, window_);
        return Result::Failed;
    }
}
