#include "company/DataSafetyWindow.h"

#include "controls/Glimbar.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "libs/backup/Backup.h"
#include "platform/MsgBox.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DataSafetyWindow::DataSafetyWindow(QWidget* parent, const Texts& texts)
    : QWidget(parent), title_(texts.title), busyMessage_(texts.busyMessage) {
    setWindowTitle(texts.title);
    auto* grid = new QGridLayout(this);
    auto* Label1 = new QLabel(texts.fileLabel, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    fileBox = new QLineEdit(this);
    fileBox->setObjectName(QString::fromLatin1(texts.fileBox));
    fileBox->installEventFilter(this);
    cmdBrowse = new QPushButton(QStringLiteral("B&rowse"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setToolTip(texts.browseTip);
    cmdContinue = new QPushButton(QStringLiteral("&Continue"), this);
    cmdContinue->setObjectName(QStringLiteral("cmdContinue"));
    cmdContinue->setToolTip(texts.continueTip);
    CmdExit = new QPushButton(QStringLiteral("C&lose"), this);
    CmdExit->setObjectName(QStringLiteral("CmdExit"));
    CmdExit->setToolTip(texts.closeTip);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(fileBox, 0, 1);
    grid->addWidget(cmdBrowse, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdContinue);
    buttons->addWidget(CmdExit);
    grid->addLayout(buttons, 1, 0, 1, 3);

    fraRun = new QFrame(this);
    fraRun->setObjectName(QString::fromLatin1(texts.frame));
    auto* box = new QVBoxLayout(fraRun);
    auto bar = [&](const QString& title, const char* frameName, const char* barName) {
        auto* frame = new QGroupBox(title, fraRun);
        if (texts.namedParts) frame->setObjectName(QString::fromLatin1(frameName));
        auto* b = new Glimbar(frame);
        b->setObjectName(QString::fromLatin1(barName));
        (new QVBoxLayout(frame))->addWidget(b);
        box->addWidget(frame);
        return b;
    };
    fpgTable = bar(QStringLiteral("Analysing Records"), "Frame1", "fpgTable");
    fpgOverall = bar(texts.runningTitle, "Frame2", "fpgOverall");
    auto* first = new QLabel(texts.firstNote, fraRun);
    auto* second = new QLabel(texts.secondNote, fraRun);
    if (texts.namedParts) {
        first->setObjectName(QStringLiteral("Label2"));
        second->setObjectName(QStringLiteral("Label3"));
    }
    box->addWidget(first);
    box->addWidget(second);
    grid->addWidget(fraRun, 2, 0, 1, 3);
    fraRun->hide();

    clsBak = new Backup(this);
    clsBak->setDBConnection(&gConn);
    clsBak->setProgressMaxVal(5000);
    fpgTable->setMaxValue(clsBak->ProgressMaxVal());
    fpgOverall->setMaxValue(clsBak->ProgressMaxVal());
    fpgTable->setValue(0);
    fpgOverall->setValue(0);
    connect(clsBak, &Backup::TableProgress, this, [this](qint16 v, qint32, qint32) { fpgTable->setValue(v); });
    connect(clsBak, &Backup::DBProgress, this, [this](qint16 v) { fpgOverall->setValue(v); });

    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdContinue, &QPushButton::clicked, this, [this] { cmdContinue_Click(); });
    connect(CmdExit, &QPushButton::clicked, this, &DataSafetyWindow::CmdExit_Click);
    sbCentreForm(this);
}

int DataSafetyWindow::message(const QString& text) {
    return MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, title_, this);
}

void DataSafetyWindow::setRunning(bool on) {
    // The window grows to show the progress frame; when the run ends (a
    // refusal, a failure) it takes back the size it had, its controls their
    // places.
    if (on && !running_) sizeBeforeRun_ = size();
    running_ = on;
    fraRun->setVisible(on);
    cmdContinue->setEnabled(!on);
    cmdBrowse->setEnabled(!on);
    if (!on && sizeBeforeRun_.isValid()) {
        if (layout()) layout()->activate();
        resize(sizeBeforeRun_);
        sizeBeforeRun_ = QSize();
    }
}

void DataSafetyWindow::CmdExit_Click() { close(); }

void DataSafetyWindow::closeEvent(QCloseEvent* event) {
    if (running_) {
        message(busyMessage_);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
