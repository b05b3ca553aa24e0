#include "shell/frmDefine.h"

#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

const QStringList& frmDefine::captions() { return exportKindCaptions(); }

frmDefine::frmDefine(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDefine"));
    setWindowTitle(QStringLiteral("Define"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog);

    auto* frame = new QGroupBox(QStringLiteral("Select theTypes"), this);
    frame->setObjectName(QStringLiteral("fraTypes"));
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < captions().size(); ++i) {
        auto* box = new QCheckBox(captions()[i], frame);
        box->setObjectName(QStringLiteral("chkSales"));
        box->setProperty("Index", i);
        box->setChecked(true);
        grid->addWidget(box, i / 3, i % 3);
        boxes_ << box;
    }
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Click to continue"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click to close."));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmDefine::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDefine::cmdCancelClick);
    sbCentreForm(this);
}

void frmDefine::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    shownTicks_.clear();
    for (QCheckBox* box : boxes_) shownTicks_ << box->isChecked();
}

void frmDefine::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cmdCancelClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmDefine::cmdOKClick() {
    for (int i = 0; i < kExportKindCount; ++i)
        gExportKinds[i] = boxes_[i]->isChecked() ? boxes_[i]->text().toUpper().trimmed() : QString();
    hide();
}

void frmDefine::cmdCancelClick() {
    for (int i = 0; i < boxes_.size() && i < shownTicks_.size(); ++i) boxes_[i]->setChecked(shownTicks_[i]);
    hide();
}
