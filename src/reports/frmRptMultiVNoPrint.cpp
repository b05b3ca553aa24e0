#include "reports/frmRptMultiVNoPrint.h"

#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/NamedControls.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/VoucherList.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kInvoice = QStringLiteral("SI");

bool endsWithSeparator(const QString& text) {
    return text.endsWith(QLatin1Char('-')) || text.endsWith(QLatin1Char(','));
}

// The missing numbers as the question names them: all of them, or the first
// ones and how many more when the list is long.
QString missingText(const QStringList& missing) {
    QString out;
    for (int i = 0; i < missing.size(); ++i) {
        if (out.size() + missing.at(i).size() > 100) {
            return out + QStringLiteral(" and %1 more").arg(missing.size() - i);
        }
        out += (i ? QStringLiteral(",") : QString()) + missing.at(i);
    }
    return out;
}

} // namespace

frmRptMultiVNoPrint::frmRptMultiVNoPrint(QWidget* parent)
    : CriteriaWindow("frmRptMultiVNoPrint", QStringLiteral("Print Sales Invoice"), parent) {

    fraVoucherRange = new QGroupBox(QStringLiteral("Voucher Range"), this);
    fraVoucherRange->setObjectName(QStringLiteral("fraVoucherRange"));
    Label2 = namedLabel(fraVoucherRange, "Label2", QStringLiteral("Voucher Nos"));
    txtVouchers = namedLineEdit(fraVoucherRange, "txtVouchers", 32767, QStringLiteral("Enter voucher Number(s)"));
    Label1 = namedLabel(fraVoucherRange, "Label1",
                        QStringLiteral("Enter Voucher Nos  / Voucher Range Separated by commas. For example 1,3,6,8-12"));
    Label1->setWordWrap(true);
    auto* range = new QVBoxLayout(fraVoucherRange);
    auto* line = new QHBoxLayout;
    line->addWidget(Label2);
    line->addWidget(txtVouchers, 1);
    range->addLayout(line);
    range->addWidget(Label1);

    CmdPrint = namedButton(this, "CmdPrint", QStringLiteral("&Print"), QStringLiteral("Click to print Vouchers (Alt+P)"));
    CmdExit = namedButton(this, "CmdExit", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stack({fraVoucherRange, buttonRow({CmdPrint, CmdExit})});
    tabChain({txtVouchers, CmdPrint, CmdExit});

    connect(CmdPrint, &QPushButton::clicked, this, &frmRptMultiVNoPrint::CmdPrint_Click);
    connect(CmdExit, &QPushButton::clicked, this, &QWidget::close);
    // What may be typed into the list; the keys its controls leave (F5, Esc)
    // reach the window's shared key handling.
    txtVouchers->installEventFilter(this);
}

void frmRptMultiVNoPrint::keyPressEvent(QKeyEvent* e) {
    // The shared keys by their key codes (F5 the product enquiry, not a typed
    // "t"; Esc twice closes); Esc goes no further.
    int code = KeyCodes::keyCode(e);
    QPointer<frmRptMultiVNoPrint> self(this);
    sbKeyNavigate(code, this, KeyCodes::shiftState(e->modifiers()));
    if (!self) return;
    if (e->key() == Qt::Key_Escape) return;
    QWidget::keyPressEvent(e);
}

bool frmRptMultiVNoPrint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtVouchers && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving for another window (a message box) is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && endsWithSeparator(txtVouchers->text())) {
            QPointer<frmRptMultiVNoPrint> self(this);
            QTimer::singleShot(0, this, [self] {
                // Closing the window is always possible.
                if (self && QApplication::focusWidget() != self->CmdExit) self->txtVouchers_Validate(false);
            });
        }
        return CriteriaWindow::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return CriteriaWindow::eventFilter(watched, event);
    if (watched != txtVouchers) return CriteriaWindow::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        txtVouchers_Validate(true);
        return true;
    }
    const QString typed = k->text();
    if (typed.isEmpty() || !typed.at(0).isPrint()) return CriteriaWindow::eventFilter(watched, event);
    const QChar ch = typed.at(0);
    if (ch.isDigit() && ch.unicode() < 128) return CriteriaWindow::eventFilter(watched, event);
    if (ch == QLatin1Char('-') || ch == QLatin1Char(',')) {
        const QString text = txtVouchers->text();
        if (!text.isEmpty() && !endsWithSeparator(text)) return CriteriaWindow::eventFilter(watched, event);
    }
    return true;  // refused
}

bool frmRptMultiVNoPrint::txtVouchers_Validate(bool moveOn) {
    const QString text = txtVouchers->text();
    if (endsWithSeparator(text)) {
        txtVouchers->setFocus();
        txtVouchers->setSelection(int(text.size()) - 1, 1);
        return false;
    }
    if (moveOn) CmdPrint->setFocus();
    return true;
}

void frmRptMultiVNoPrint::CmdPrint_Click() {
    if (!holdsButton(QLatin1Char('P'))) return;
    if (printing_) return;
    // A list that ends in a separator is finished first.
    if (!txtVouchers_Validate(false)) return;
    Screen::setMousePointer(Screen::vbHourglass);
    const VoucherList::Parsed list = VoucherList::parse(txtVouchers->text());
    if (!list.error.isEmpty()) {
        message(list.error);
    } else {
        sbPrintVouchers(list);
    }
    Screen::setMousePointer(Screen::vbDefault);
    txtVouchers->clear();
    txtVouchers->setFocus();
}

void frmRptMultiVNoPrint::sbPrintVouchers(const VoucherList::Parsed& list) {
    if (list.tooMany) {
        message(QStringLiteral("Cannot print more than %1 vouchers.").arg(VoucherList::kMostNumbers));
        return;
    }
    QList<qint32> found;
    QStringList missing;
    const bool read = attempt([&] {
        const QSet<qint32> stored = VoucherList::existing(gConn, kInvoice, list.numbers);
        for (const qint32 n : list.numbers) {
            if (stored.contains(n)) found << n;
            else missing << QString::number(n);
        }
    });
    if (!read) return;
    if (found.isEmpty()) {
        message(txtVouchers->text().trimmed().isEmpty() ? QStringLiteral("Enter a voucher number")
                                                        : QStringLiteral("SI with the specified VNo does not exists"));
        return;
    }
    if (!missing.isEmpty()) {
        Screen::setMousePointer(Screen::vbDefault);
        if (MsgBox::show(QStringLiteral("Invoice numbers ") + missingText(missing) +
                             QStringLiteral(" cannot be printed.Do you want to Continue print with other Invoice numbers"),
                         MsgBox::YesNo | MsgBox::Information, windowTitle(), this) != MsgBox::Yes)
            return;
        Screen::setMousePointer(Screen::vbHourglass);
    }

    // A hidden sales window of its own, never the user's: whatever is being
    // entered there stays.
    std::unique_ptr<QWidget> sales(ShellHooks::newWindowInstance(QStringLiteral("frmnewsales")));
    if (!sales) {
        message(QStringLiteral("The sales window is not part of this program yet: no invoice is printed."));
        return;
    }
    sales->setProperty("strType", kInvoice);
    RightsHook::actUnder(sales.get(), kSalesInvoiceMenuId);
    // Loading the hidden window leaves the expiry warning as it was.
    const bool expiryAlert = gExpiryAlertOn;
    QMetaObject::invokeMethod(sales.get(), "Form_Load", Qt::DirectConnection);
    gExpiryAlertOn = expiryAlert;
    QWidget* number = sales->findChild<QWidget*>(QStringLiteral("txtBillNo"));
    if (!number) {
        message(QStringLiteral("The sales window has no invoice number box: no invoice is printed."));
        return;
    }
    const char* textProperty = number->metaObject()->indexOfProperty("Text") >= 0 ? "Text" : "text";
    QPointer<frmRptMultiVNoPrint> self(this);
    printing_ = true;
    for (const qint32 n : found) {
        number->setProperty(textProperty, QString::number(n));
        QMetaObject::invokeMethod(sales.get(), "ShowRecord", Qt::DirectConnection, Q_ARG(bool, false));
        // The invoice's lines with their taxes, in a hidden details window of its own.
        std::unique_ptr<QWidget> details(ShellHooks::newWindowInstance(QStringLiteral("frmGetdetails")));
        if (details) {
            details->setProperty("frminv", QVariant::fromValue<QObject*>(sales.get()));
            details->hide();
        }
        gDetailsType = kInvoice;
        PrintHook::printOut(sales.get(), details.get(), kInvoice);
        if (!self) return;
    }
    printing_ = false;
}
