#include "shell/frmNewInstall.h"
#include "platform/ProductName.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* label(QWidget* parent, const char* name, int index, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    if (index >= 0) l->setProperty("Index", index);
    return l;
}

}  // namespace

frmNewInstall::frmNewInstall(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmNewInstall"));
    setWindowTitle(kProductName);
    setStyleSheet(QStringLiteral("QWidget#frmNewInstall { background: #f4f7fa; }"));

    // The caption twice, white under dark red, slightly offset.
    auto* captionBox = new QWidget(this);
    captionBox->setFixedHeight(44);
    QFont big = font();
    big.setPointSize(20);
    big.setBold(true);
    QLabel* shadow = label(captionBox, "LblCaption", -1, QStringLiteral("Welcome To ") + kProductName);
    QLabel* front = label(captionBox, "LblCaption1", -1, QStringLiteral("Welcome To ") + kProductName);
    for (QLabel* l : {shadow, front}) {
        l->setFont(big);
        l->setGeometry(0, 0, 440, 40);
    }
    shadow->setStyleSheet(QStringLiteral("color: white;"));
    shadow->move(2, 2);
    front->setStyleSheet(QStringLiteral("color: #8b0000;"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(captionBox);
    layout->addWidget(label(this, "LblMessage", 0,
                            QStringLiteral("You are probably running ") + kProductName + QStringLiteral(" for the first time in this computer")));
    layout->addSpacing(8);
    layout->addWidget(label(this, "LblMessage", 1, QStringLiteral("To Continue,")));
    layout->addWidget(label(this, "LblMessage", 2, QStringLiteral("Select File -> New Company to create a New company")));
    layout->addSpacing(8);
    layout->addWidget(label(this, "LblMessage", 5,
                            QStringLiteral("When it ask for the Login, use the following user name and password")));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(24, 4, 0, 4);
    grid->addWidget(label(this, "LblMessage", 6, QStringLiteral("User Name :")), 0, 0);
    grid->addWidget(label(this, "LblMessage", 8, QStringLiteral("Admin")), 0, 1);
    grid->addWidget(label(this, "LblMessage", 7, QStringLiteral("Password   :")), 1, 0);
    grid->addWidget(label(this, "LblMessage", 9, QStringLiteral("the initial administrator password of this installation")), 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto* change = new QHBoxLayout;
    change->addWidget(label(this, "Label2", -1, QStringLiteral("You can change the password from ")));
    QLabel* path = label(this, "Label3", -1, QStringLiteral("Tools --> Admin --> Security --> Change Password"));
    QFont bold = font();
    bold.setBold(true);
    path->setFont(bold);
    change->addWidget(path);
    change->addStretch(1);
    layout->addLayout(change);
    layout->addSpacing(10);
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &QWidget::close);
}
