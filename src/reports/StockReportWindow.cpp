#include "reports/StockReportWindow.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/CriteriaControls.h"
#include "reports/StockReportKeys.h"
#include "reports/StockReportRows.h"

#include <QLineEdit>

#include <exception>

StockReportWindow::StockReportWindow(const char* name, const QString& caption, QWidget* parent)
    : QWidget(parent), keys(new StockReportKeys(this)) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
}

void StockReportWindow::showEvent(QShowEvent* e) {
    Form_Load();
    QWidget::showEvent(e);
}

void StockReportWindow::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    load();
}

void StockReportWindow::message(const QString& text) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, windowTitle(), this);
}

void StockReportWindow::refuse(const QString& text, QWidget* focus) {
    message(text);
    if (focus && focus->isVisible() && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
}

void StockReportWindow::guarded(QChar right, const std::function<void()>& build) {
    if (!RightsHook::windowHoldsButton(this, right)) {
        message(RightsHook::kNoRightMessage);
        return;
    }
    try {
        build();
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    Screen::setMousePointer(Screen::vbDefault);
}

void StockReportWindow::showReport(const StockReport& report) {
    if (!report.message.isEmpty()) {
        message(report.message);
        return;
    }
    showBook(this, gConn, report.layout, report.rows);
    Screen::setMousePointer(Screen::vbDefault);
}

void StockReportWindow::browse(QLineEdit* productBox) {
    if (productBox->isEnabled()) CriteriaControls::browseProduct(productBox);
}

void StockReportWindow::setTabStop(QWidget* control, bool on) {
    control->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}
