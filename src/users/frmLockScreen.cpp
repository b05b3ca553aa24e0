#include "users/frmLockScreen.h"

#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "users/PasswordHash.h"
#include "users/UsersState.h"
#include "platform/ProductName.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

frmLockScreen::frmLockScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmLockScreen"));
    setWindowTitle(QStringLiteral("Application Lock"));
    setAttribute(Qt::WA_DeleteOnClose);
    // No close box: Unlock is the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Label1 = new QLabel(kProductName + QStringLiteral(" is in use and has been locked."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Label3 = new QLabel(QStringLiteral("Password"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setFont(QFont(QStringLiteral("Arial")));
    txtPassword->setToolTip(QStringLiteral("Enter Password"));
    cmdUnlock = new QPushButton(QStringLiteral("&Unlock"), this);
    cmdUnlock->setObjectName(QStringLiteral("cmdUnlock"));
    cmdUnlock->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Image1, 0, 0, 2, 1);
    grid->addWidget(Label1, 0, 1, 1, 2);
    grid->addWidget(lblMsg, 1, 1, 1, 2);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(txtPassword, 2, 2);
    grid->addWidget(cmdUnlock, 3, 2);

    connect(cmdUnlock, &QPushButton::clicked, this, &frmLockScreen::cmdUnlock_Click);
    txtPassword->installEventFilter(this);
    installEventFilter(this);
}

void frmLockScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    sbCentreForm(this);
    lblMsg->setText(QStringLiteral("Only ") + gUserId + QStringLiteral(" has the privilege to unlock ") + kProductName);
    Screen::setMousePointer(Screen::vbDefault);
    txtPassword->setFocus(Qt::OtherFocusReason);
    txtPassword->selectAll();
}

bool frmLockScreen::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdUnlock->click();  // the default button
            return true;
        }
        if (key == Qt::Key_Escape) return true;
    }
    if (watched == txtPassword && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtPassword, [this] { txtPassword->selectAll(); });
    return QWidget::eventFilter(watched, e);
}

void frmLockScreen::cmdUnlock_Click() {
    // Nobody logged in: nothing is locked. Otherwise only the logged-in user's password.
    const bool nobody = gUserId.isEmpty() && gUserPassHash.isEmpty();
    if (nobody || (!txtPassword->text().trimmed().isEmpty() && fnCheckPassword(txtPassword->text(), gUserPassHash))) {
        unlocked_ = true;
        txtPassword->clear();
        close();
        return;
    }
    MsgBox::show(QStringLiteral("Invalid password!"), MsgBox::Critical, kProductName, this);
    txtPassword->setFocus(Qt::OtherFocusReason);
    txtPassword->selectAll();
}

void frmLockScreen::closeEvent(QCloseEvent* e) {
    if (unlocked_ || QApplication::closingDown()) {
        e->accept();
        return;
    }
    e->ignore();
}
