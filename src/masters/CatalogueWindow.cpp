#include "masters/CatalogueWindow.h"

#include "core/hooks/RightsHook.h"
#include "masters/WindowStart.h"
#include "platform/MsgBox.h"

#include <QPushButton>

CatalogueWindow::CatalogueWindow(QWidget* parent, const QString& name, const QString& title)
    : QWidget(parent), title_(title) {
    if (!name.isEmpty()) setObjectName(name);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
}

CatalogueWindow::~CatalogueWindow() { detachFromControls(this); }

void CatalogueWindow::CmdSave_Click() {
    if (allowed(QLatin1Char('S'))) saveEntry();
}

void CatalogueWindow::cmdedit_Click() {
    if (allowed(QLatin1Char('E'))) editEntry();
}

void CatalogueWindow::CmdDelete_Click() {
    if (allowed(QLatin1Char('D'))) deleteEntry();
}

void CatalogueWindow::CmdClear_Click() {
    if (allowed(QLatin1Char('C'))) clearAction();
}

void CatalogueWindow::cmdclose_Click() { close(); }

int CatalogueWindow::rightsMenuId() const { return RightsHook::menuIdOfWindow(this); }

void CatalogueWindow::wireButtons(QPushButton* save, QPushButton* edit, QPushButton* remove, QPushButton* clear,
                                  QPushButton* close, QPushButton* search) {
    connect(save, &QPushButton::clicked, this, &CatalogueWindow::CmdSave_Click);
    connect(edit, &QPushButton::clicked, this, &CatalogueWindow::cmdedit_Click);
    connect(remove, &QPushButton::clicked, this, &CatalogueWindow::CmdDelete_Click);
    connect(clear, &QPushButton::clicked, this, &CatalogueWindow::CmdClear_Click);
    connect(close, &QPushButton::clicked, this, &CatalogueWindow::cmdclose_Click);
    connect(search, &QPushButton::clicked, this, &CatalogueWindow::cmdSearch_Click);
}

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
    const int id = rightsMenuId();
    if (id >= 0 && RightsHook::holdsButton(id, letter)) return true;
    message(RightsHook::kNoRightMessage);
    return false;
}
