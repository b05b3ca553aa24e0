#include "masters/frmRptGenMaster.h"

#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "masters/MasterListReports.h"
#include "masters/PartyWidgets.h"
#include "masters/WindowStart.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

frmRptGenMaster::frmRptGenMaster(QWidget* parent)
    : CriteriaWindow("frmRptGenMaster", QStringLiteral("Master General"), parent) {
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optAll = new QRadioButton(QStringLiteral("All"), Frame1);
    optAll->setObjectName(QStringLiteral("optAll"));
    optAll->setChecked(true);
    optLike = new QRadioButton(QStringLiteral("Like"), Frame1);
    optLike->setObjectName(QStringLiteral("optLike"));
    optLike->setToolTip(QStringLiteral(" "));
    txtCriteria = new QLineEdit(Frame1);
    txtCriteria->setObjectName(QStringLiteral("txtCriteria"));
    txtCriteria->setEnabled(false);
    cmdOk = new QPushButton(QStringLiteral("&Show"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setToolTip(QStringLiteral("Click to show report (Alt+S)"));
    cmdclose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    cmdclose->setToolTip(QStringLiteral("Click to close form (Alt+L)"));
    auto* criteria = new QHBoxLayout(Frame1);
    criteria->addWidget(optAll);
    criteria->addWidget(optLike);
    criteria->addWidget(txtCriteria, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdclose);
    stack({Frame1, buttons});
    setTabOrder(optAll, optLike);
    setTabOrder(optLike, txtCriteria);
    setTabOrder(txtCriteria, cmdOk);
    setTabOrder(cmdOk, cmdclose);
    for (QWidget* w : {static_cast<QWidget*>(txtCriteria)}) PartyWidgets::dropTyped(w, QStringLiteral("'"));

    connect(optAll, &QRadioButton::clicked, this, [this] {
        txtCriteria->clear();
        txtCriteria->setEnabled(false);
    });
    connect(optLike, &QRadioButton::clicked, this, [this] {
        txtCriteria->setEnabled(true);
        txtCriteria->setFocus();
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmRptGenMaster::cmdOk_Click);
    connect(cmdclose, &QPushButton::clicked, this, &frmRptGenMaster::cmdclose_Click);
}

void frmRptGenMaster::load() {
    startCatalogueWindow(this, [this](int& code, int shift) {
        QWidget* focus = focusWidget();
        if (code == KeyCodes::vbKeyReturn && (focus == optAll || focus == optLike || focus == txtCriteria)) {
            code = 0;
            sbSendTab();
            return;
        }
        sbKeyNavigate(code, this, shift);
    });
}

void frmRptGenMaster::showEvent(QShowEvent* event) {
    CriteriaWindow::showEvent(event);
    setTips();
}

void frmRptGenMaster::changeEvent(QEvent* event) {
    CriteriaWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) setTips();
}

void frmRptGenMaster::setMasterType(const QString& type) {
    masterType_ = type;
    setTips();
}

void frmRptGenMaster::setTips() {
    const MasterListReports::Kind* kind = MasterListReports::kindOf(masterType_);
    if (!kind) return;
    optAll->setToolTip(QString::fromLatin1(kind->tipAll));
    optLike->setToolTip(QString::fromLatin1(kind->tipLike));
    if (kind->tipCriteria) txtCriteria->setToolTip(QString::fromLatin1(kind->tipCriteria));
}

void frmRptGenMaster::cmdOk_Click() {
    if (!holdsButtonRight(this, QLatin1Char('H'), windowTitle())) return;
    const QString criteria = txtCriteria->text().trimmed();
    if (optLike->isChecked() && criteria.isEmpty()) {
        const QString caption = windowTitle();
        const QString text = caption.toUpper().contains(QLatin1String("NAME")) ? QStringLiteral("Enter the ") + caption
                                                                               : QStringLiteral("Enter the %1 name").arg(caption);
        MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, caption, this);
        return;
    }
    const MasterListReports::Kind* kind = MasterListReports::kindOf(masterType_);
    if (!kind) return;
    try {
        MasterListReports::build(this, gConn, *kind, criteria + QLatin1Char('%'), QDate::currentDate());
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, windowTitle(), this);
    }
}

void frmRptGenMaster::cmdclose_Click() { close(); }
