#include "settings/frmSetClStk.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "settings/CompanyDefaults.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Closing Stock Settings");
}  // namespace

frmSetClStk::frmSetClStk(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmSetClStk"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* frame = new QGroupBox(this);
    auto* options = new QHBoxLayout(frame);
    const QStringList modes = {QStringLiteral("Automatic"), QStringLiteral("Manual")};
    for (int i = 0; i < 2; ++i) {
        optClStk[i] = new QRadioButton(modes[i], frame);
        optClStk[i]->setObjectName(QStringLiteral("optClStk"));
        optClStk[i]->setProperty("Index", i);
        options->addWidget(optClStk[i]);
    }
    const QStringList captions = {QStringLiteral("&Ok"), QStringLiteral("&Cancel"), QStringLiteral("&Apply")};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        cmdSet[i] = new QPushButton(captions[i], this);
        cmdSet[i]->setObjectName(QStringLiteral("cmdSet"));
        cmdSet[i]->setProperty("Index", i);
        buttons->addWidget(cmdSet[i]);
        connect(cmdSet[i], &QPushButton::clicked, this, [this, i] { cmdSet_Click(i); });
    }
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addLayout(buttons);
    setTabOrder(cmdSet[0], cmdSet[1]);
    setTabOrder(cmdSet[1], cmdSet[2]);
    setTabOrder(cmdSet[2], optClStk[0]);
    setTabOrder(optClStk[0], optClStk[1]);
    optClStk[0]->setChecked(true);
    cmdSet[2]->setEnabled(false);
    for (QRadioButton* o : optClStk)
        connect(o, &QRadioButton::toggled, this, [this] { cmdSet[2]->setEnabled(true); });
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    load();
    cmdSet[0]->setFocus();
}

void frmSetClStk::load() {
    resize(Twips::toPixels(4800), Twips::toPixels(2325));
    try {
        sbCentreForm(this);
        if (!CompanyDefaults::closingStockAutomatic(gConn)) optClStk[1]->setChecked(true);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kTitle);
    }
}

bool frmSetClStk::sbSave() {
    // The window's boxes stand over the active window, not over this one: the
    // refusal too (so not holdsButtonRight, whose box is the window's own).
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('S'))) {
        MsgBox::show(RightsHook::kNoRightMessage, MsgBox::OkOnly | MsgBox::Information, kTitle);
        return false;
    }
    const Outcome out = CompanyDefaults::storeClosingStock(gConn, optClStk[0]->isChecked());
    if (!out.ok()) MsgBox::show(out.message(), MsgBox::OkOnly | MsgBox::Information, kTitle);
    return out.ok();
}

void frmSetClStk::cmdSet_Click(int index) {
    switch (index) {
    case 0:
        if (sbSave()) close();
        break;
    case 1: close(); break;
    default:
        if (sbSave()) cmdSet[2]->setEnabled(false);
        break;
    }
}

void frmSetClStk::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Screen::setMousePointer(Screen::vbDefault);
}

bool frmSetClStk::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cmdSet_Click(1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
