#include "masters/CatalogueWindow.h"

#include "core/hooks/RightsHook.h"
#include "masters/WindowStart.h"
#include "platform/MsgBox.h"

CatalogueWindow::CatalogueWindow(QWidget* parent, const QString& name, const QString& title)
    : QWidget(parent), title_(title) {
    if (!name.isEmpty()) setObjectName(name);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
}

CatalogueWindow::~CatalogueWindow() { detachFromControls(this); }

void CatalogueWindow::showEvent(QShowEvent* event) {
    Form_Load();
    QWidget::showEvent(event);
}

bool CatalogueWindow::firstLoad() {
    if (loaded_) return false;
    loaded_ = true;
    return true;
}

int CatalogueWindow::message(const QString& text, int style, const QString& title) {
    return MsgBox::show(text, style == 0 ? MsgBox::OkOnly | MsgBox::Information : style,
                        title.isEmpty() ? title_ : title, this);
}

bool CatalogueWindow::allowed(QChar letter) {
    if (RightsHook::windowHoldsButton(this, letter)) return true;
    message(RightsHook::kNoRightMessage);
    return false;
}
