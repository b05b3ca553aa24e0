#include "accounts/FinalAccountsWindow.h"

#include "accounts/ClosingStockBox.h"
#include "core/books/VoucherChecks.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <exception>

void FinalAccountsWindow::message(const QString& text, const QString& title, int icon) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | icon, title, this);
}

bool FinalAccountsWindow::holdsShowRight() {
    if (RightsHook::windowHoldsButton(this, QLatin1Char('H'))) return true;
    message(RightsHook::kNoRightMessage, windowTitle(), MsgBox::Information);
    return false;
}

void FinalAccountsWindow::clampIntoPeriod(DatePicker* picker) {
    try {
        const QDate d = GivePeriodDate(picker->Value());
        if (d != picker->Value()) picker->setValue(d);
    } catch (const std::exception& e) {
        message(errorText(e), windowTitle(), MsgBox::Information);
    }
}

void FinalAccountsWindow::calculateClosingStock(const QDate& to) {
    if (!holdsShowRight()) return;
    gClosingStock = Money();
    closing_->calculate(gConn, gPeriodFrom, to);
}

void FinalAccountsWindow::closingStockForShow(const QDate& to) {
    if (closing_->standsFor(to)) return;
    gClosingStock = Money();
    closing_->calculate(gConn, gPeriodFrom, to);
}
