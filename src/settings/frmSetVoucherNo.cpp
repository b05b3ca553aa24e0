#include "settings/frmSetVoucherNo.h"

#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "platform/MsgBox.h"
#include "settings/VoucherNumbers.h"

#include <QEvent>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kTitle = QStringLiteral("Set voucher numbers");
}

frmSetVoucherNo::frmSetVoucherNo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSetVoucherNo"));
    setWindowTitle(kTitle);
    auto* grid = new QGridLayout(this);
    const auto& codes = VoucherNumbers::codes();
    for (int i = 0; i < int(txtVoucher.size()); ++i) {
        auto* label = new QLabel(codes[i].caption, this);
        label->setObjectName(QStringLiteral("lblVoucher"));
        label->setProperty("Index", i);
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtVoucher"));
        box->setProperty("Index", i);
        box->setToolTip(QStringLiteral("Enter Default Voucher No to be  appeared in the Voucher"));
        box->setValidator(new QIntValidator(0, 999999999, box));
        box->setAlignment(Qt::AlignRight);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this] { CmdApply->setEnabled(true); });
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(box, i / 2, (i % 2) * 2 + 1);
        txtVoucher[i] = box;
    }
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setToolTip(QStringLiteral("Click to save Voucher No settings and close form (Alt+O)"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click to close form (Alt+C)"));
    CmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    CmdApply->setObjectName(QStringLiteral("CmdApply"));
    CmdApply->setToolTip(QStringLiteral("Click to apply Voucher No settings (Alt+A)"));
    grid->addWidget(cmdOk, 10, 1);
    grid->addWidget(cmdCancel, 10, 2);
    grid->addWidget(CmdApply, 10, 3);
    connect(cmdOk, &QPushButton::clicked, this, &frmSetVoucherNo::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(CmdApply, &QPushButton::clicked, this, [this] { CmdApply_Click(); });
    setAttribute(Qt::WA_DeleteOnClose);
    sbLoadNumbers();
    CmdApply->setEnabled(false);
}

void frmSetVoucherNo::sbLoadNumbers() {
    try {
        // A code whose numbers in use cannot be read shows its counter + 1,
        // after the read's message; the other boxes are filled all the same.
        for (int i = 0; i < int(txtVoucher.size()); ++i) {
            QString inUseFailure;
            txtVoucher[i]->setText(QString::number(VoucherNumbers::shown(gConn, i, &inUseFailure)));
            if (!inUseFailure.isEmpty()) MsgBox::show(inUseFailure, MsgBox::Information, fnAppTitle(), this);
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kTitle, this);
    }
}

bool frmSetVoucherNo::CmdApply_Click() {
    if (!holdsButtonRight(this, QLatin1Char('S'), kTitle)) return false;
    QList<qint64> typed;
    for (QLineEdit* box : txtVoucher) typed << box->text().trimmed().toLongLong();
    int refused = -1;
    if (!VoucherNumbers::apply(gConn, typed, &refused).show(this)) {
        if (refused >= 0) txtVoucher[refused]->setFocus();
        return false;
    }
    CmdApply->setEnabled(false);
    cmdOk->setFocus();
    return true;
}

void frmSetVoucherNo::cmdOk_Click() {
    if (CmdApply->isEnabled()) CmdApply_Click();
    close();
}

bool frmSetVoucherNo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmSetVoucherNo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
