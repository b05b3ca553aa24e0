// The point of sale's commands: Save, the recall of a saved bill and the
// stepping through them, Delete, Print, Clear, Exit, and the bills put on hold
// and taken back. The work itself is PosBillStore's and PosHoldStore's; here
// the window asks its questions, hands the bill over and shows the outcome.

#include "sales/frmPOS.h"

#include "core/books/BudgetQuestion.h"
#include "core/books/clsAccount.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/DetailsWindow.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/ComboPick.h"
#include "core/ui/UnsavedEntries.h"
#include "printing/BarcodeLabels.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "sales/frmPOS_Retrieve.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// The window disabled while a command works (no other key or click reaches it
// meanwhile), then enabled again with the focus back on the control that held
// it: a window disabled drops its focus, and enabling it gives none back.
class DisabledWhileWorking {
public:
    explicit DisabledWhileWorking(QWidget* window) : window_(window), focus_(QApplication::focusWidget()) {
        window_->setEnabled(false);
    }
    ~DisabledWhileWorking() { end(); }
    DisabledWhileWorking(const DisabledWhileWorking&) = delete;
    DisabledWhileWorking& operator=(const DisabledWhileWorking&) = delete;
    void end() {
        if (ended_) return;
        ended_ = true;
        window_->setEnabled(true);
        if (focus_ && focus_->isEnabled() && focus_->isVisible()) focus_->setFocus();
    }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
    bool ended_ = false;
};

}  // namespace

// ---- saving ---------------------------------------------------------------------------------------

bool frmPOS::ChkBill() {
    if (TxtVNo->text().isEmpty()) {
        MsgBox::show(QStringLiteral("Voucher No. Should not be Blank"), MsgBox::Information, QString(), this);
        TxtVNo->setFocus();
        return false;
    }
    if (bcPartyAcc->Text().isEmpty()) {
        MsgBox::show(QStringLiteral("Select a Party account"), MsgBox::Information, QString(), this);
        bcPartyAcc->setFocus();
        return false;
    }
    if (lines_.isEmpty()) {
        MsgBox::show(QStringLiteral("No valid entries.Invoice cannot be saved"), MsgBox::Information, windowTitle(),
                     this);
        bcPrNm->setFocus();
        return false;
    }
    if (cboDoctor->isEnabled() && cboDoctor->isVisible() && cboDoctor->currentText().isEmpty() && gBlnDoctor) {
        MsgBox::show(QStringLiteral("Enter the Doctor's Name"), MsgBox::Information, windowTitle(), this);
        cboDoctor->setFocus();
        return false;
    }
    // A name two doctors have, typed: which one is meant is the user's to pick.
    if (cboDoctor->isVisible() && ComboPick::of(*cboDoctor).namesSeveral()) {
        MsgBox::show(namedTwiceMessage(QStringLiteral("doctor"), cboDoctor->currentText()), MsgBox::Information,
                     windowTitle(), this);
        cboDoctor->setFocus();
        return false;
    }
    return true;
}

QString frmPOS::doctorCodeOnScreen(QString* newName) {
    newName->clear();
    const int i = ComboPick::of(*cboDoctor).picked();
    if (i >= 0) {
        ComboPick::of(*cboDoctor).choose(i);
        return arrDoctCode.value(i);
    }
    if (!cboDoctor->currentText().trimmed().isEmpty()) *newName = cboDoctor->currentText();
    return QString();
}

PosBill frmPOS::billOnScreen() const {
    PosBill b;
    b.date = billDate();
    b.depot = intDCode;
    const int party = bcPartyAcc->ListTextIndex(bcPartyAcc->Text());
    b.partyCode = party >= 0 ? bcPartyAcc->ItemText(party).trimmed() : QString();
    b.partyName = bcPartyAcc->Text();
    b.remarks = TxtRemarks->text();
    b.pName = TxtPName->text();
    b.salesman = strSalesman;
    b.billDiscount = billDiscount();
    b.roundOff = gRoundOff;
    // Only the held bill as it was taken back leaves hold with the save.
    if (blnRetrieved && taken_) {
        b.heldCode = taken_->code;
        b.heldStamp = taken_->stamp;
    }
    b.lines = lines_;
    // A card payment of the Payment tab goes with the bill.
    if (bcPayMode->Text() == QLatin1String("Credit Card")) {
        PosCardPayment card;
        card.cardType = bcCCType->ItemText(bcCCType->ListIndex());
        card.number = txtCCNo->text();
        card.bank = bcBank->ItemText(bcBank->ListIndex());
        card.expiry = dtpExpDate->Value();
        card.verification = txtVerfn->text();
        card.amount = Money::fromLeadingNumber(ncPayAmt->Text());
        b.card = card;
    }
    return b;
}

void frmPOS::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    strSalesAcc = QStringLiteral("SA");
    strSalesAccName = QStringLiteral("Sales Account");
    strType = QStringLiteral("SI");
    sbCaptureHeader();
    if (!ChkBill()) return;
    PosBill bill = billOnScreen();
    bool whole = false;
    bill.number = strVNo.trimmed().toInt(&whole);
    if (!whole) bill.number = 0;
    if (bill.partyCode.isEmpty()) {
        MsgBox::show(QStringLiteral("Select a Party account"), MsgBox::Information, QString(), this);
        bcPartyAcc->setFocus();
        return;
    }
    bill.doctorCode = doctorCodeOnScreen(&bill.newDoctorName);
    // The party's budget is asked about before anything is written.
    clsAccount accounts(gConn);
    const Money grand = posTotals(bill.lines, bill.billDiscount, bill.roundOff).grand;
    if (!budgetAllowsSave(accounts, bill.partyCode, grand, bill.date, gExceedBudget, BudgetWording::posBill(), QString(),
                          windowTitle(), this))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PosSaved saved;
    const Outcome out = store_.save(bill, &saved);
    QApplication::restoreOverrideCursor();
    if (!out.show(this)) return;
    if (!bill.newDoctorName.isEmpty()) sbFillDoctors();
    // The number typed is kept unless a sales invoice had it; a text that is no
    // number takes the counter's next without a claim about it.
    const QString typed = TxtVNo->text();
    if (QString::number(saved.number) != typed.trimmed())
        MsgBox::show((saved.typedNumberStood ? QStringLiteral("Voucher No '") + typed + QStringLiteral(" already exist\n")
                                             : QString()) +
                         QStringLiteral("Invoice saved as '") + QString::number(saved.number) + QStringLiteral("'"),
                     MsgBox::Information, QString(), this);
    strVNo = QString::number(saved.number);
    lngCode = saved.code;
    // Labels and the bill print after the commit; the bill under the number it was saved as.
    if (chkUseBarCode->isChecked() && RightsHook::windowHoldsButton(this, QLatin1Char('P')))
        printBarcodeLabels(this, windowTitle());
    if (chkPrint->isChecked()) {
        TxtVNo->setText(strVNo);
        if (RightsHook::windowHoldsButton(this, QLatin1Char('P')) && !sbPrintBill())
            MsgBox::show(QStringLiteral("The bill was saved but could not be printed."), MsgBox::Exclamation,
                         windowTitle(), this);
    }
    fnLocateBill(blnNew, QString());
    sbClearBill();
    setEnabled(true);
    toCodeBox();
}

// ---- recall, stepping, delete, print, clear, exit -------------------------------------------------

bool frmPOS::fnShowBill() {
    TxtVNo->setText(strVNo);
    try {
        const auto bill = store_.recall(strVNo.trimmed().toInt());
        if (!bill) return false;
        if (!bill->pos) {
            MsgBox::show(QStringLiteral("Invoice '") + strVNo +
                             QStringLiteral("' is entered through Sales Invoice, hence can't be displayed in POS"),
                         MsgBox::Information, QString(), this);
            TxtVNo->setText(GiveNextVNo());
            return false;
        }
        lngCode = bill->code;
        recalled_ = bill;
        const int depot = [&] {
            for (int i = 0; i < bcDepot->ListCount(); ++i)
                if (bcDepot->ItemData(i) == bill->depot) return i;
            return -1;
        }();
        bcDepot->setListIndex(depot);
        dtpDate->setValue(bill->date);
        bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(bill->partyCode));
        showGrandTotal(bill->amount.toString());
        TxtRemarks->setText(bill->remarks);
        TxtPName->setText(bill->pName);
        cboDoctor->setEditText(QString());
        ComboPick::of(*cboDoctor).chooseCode(arrDoctCode, bill->doctorCode);
        // The stored discount's value, "0" for a bill without one.
        TxtSplDiscBill->setText(bill->addDiscount.toString());
        if (bill->card) {
            bcPayMode->setListIndex(bcPayMode->ItemTextIndex(QStringLiteral("CC")));
            bcCCType->setListIndex(bcCCType->ItemTextIndex(bill->card->cardType));
            txtCCNo->setText(bill->card->number);
            ncPayAmt->setText(bill->card->amount.toString(2));
        }
        lines_ = bill->lines;
        flxProd->setRows(int(lines_.size()) + 1);
        // Each line as it was saved, whatever its batch and slabs say now.
        for (int r = 1; r <= lines_.size(); ++r) showLine(r, true);
        sbShowTotals();
        blnNew = false;
        sbSetButtons();
        CmdSave->setEnabled(false);
        CmdPrint->setEnabled(true);
        return true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e) + QStringLiteral("\nError while Showing Record"), MsgBox::Exclamation, kProductName,
                     this);
        return false;
    }
}

void frmPOS::sbRecallBill() {
    const QString number = TxtVNo->text().trimmed();
    if (number.isEmpty()) return;
    if (!UnsavedEntries::mayRecall(this)) return;
    DisabledWhileWorking working(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        strVNo = number;
        sbClearBill();
        if (fnShowBill() && !fnLocateBill(false, strVNo)) fnLocateBill(true, strVNo);
        UnsavedEntries::settle(this);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        working.end();
        MsgBox::show(errorText(e) + QStringLiteral("\nUnexpected Error"), MsgBox::Exclamation, kProductName, this);
        return;
    }
    QApplication::restoreOverrideCursor();
    working.end();
    TxtVNo->setFocus();
}

void frmPOS::stepBills(int direction) {
    // The bill the step goes to, found in the list as it stands before a bill
    // on screen is saved (a save adds its own bill to the list); past the end
    // of the list, a new bill.
    int pos = billPos_;
    if (direction < 0 && pos > 0) --pos;
    if (direction > 0 && pos < bills_.size()) ++pos;
    if (bills_.isEmpty() || pos >= bills_.size()) {
        if (!UnsavedEntries::mayRecall(this)) return;
        billPos_ = int(bills_.size());
        sbClearBill();
        return;
    }
    const int wanted = bills_[pos];
    TxtVNo->setText(QString::number(wanted));
    if (!UnsavedEntries::mayRecall(this)) return;
    // The list stands on the bill stepped to, even where a save read it again.
    const qsizetype at = bills_.indexOf(wanted);
    billPos_ = at >= 0 ? int(at) : std::min(pos, int(bills_.size()));
    strVNo = QString::number(wanted);
    fnShowBill();
    UnsavedEntries::settle(this);
}

void frmPOS::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (blnNew || !recalled_) return;
    DisabledWhileWorking working(this);
    // Only the bill as it was recalled is deleted, not one that took its number since.
    const Outcome out = store_.remove(strVNo.trimmed().toInt(), &*recalled_);
    working.end();
    // A deletion that failed leaves the bill on screen and the focus where it was.
    if (!out.show(this)) return;
    sbClearBill();
    fnLocateBill(true, QString());
    toCodeBox();
}

bool frmPOS::sbPrintBill() {
    QWidget* details = DetailsWindow::forVoucher(this);
    if (details) {
        gDetailsType = QStringLiteral("SI");
        RightsHook::actUnderOpener(details, this);
    }
    return PrintHook::printOut(this, details, QStringLiteral("SI"));
}

void frmPOS::CmdPrint_Click() {
    if (!allowed(QLatin1Char('P'))) return;
    DisabledWhileWorking working(this);
    bool printed = false;
    try {
        printed = sbPrintBill();
    } catch (const std::exception& e) {
        working.end();
        MsgBox::show(errorText(e), MsgBox::Exclamation, windowTitle(), this);
        return;
    }
    working.end();
    if (!printed) MsgBox::show(QStringLiteral("The bill could not be printed."), MsgBox::Exclamation, windowTitle(), this);
}

void frmPOS::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    sbClearBill();
    fnLocateBill(false, QString());
    for (QWidget* w : {static_cast<QWidget*>(bcPartyAcc), static_cast<QWidget*>(TxtPName),
                       static_cast<QWidget*>(TxtRemarks), udVoucher, static_cast<QWidget*>(dtpDate)})
        w->setEnabled(true);
    toCodeBox();
}

void frmPOS::CmdExit_Click() {
    if (MsgBox::show(QStringLiteral("Do you want to close POS"), MsgBox::YesNo | MsgBox::Information, QString(), this) ==
        MsgBox::Yes)
        close();
}

// ---- bills on hold --------------------------------------------------------------------------------

QString frmPOS::askPartyName() {
    QInputDialog box(this);
    box.setObjectName(QStringLiteral("PosPartyName"));
    box.setWindowTitle(kProductName);
    box.setLabelText(QStringLiteral("To identify Bills on hold, Provide party name"));
    if (box.exec() != QDialog::Accepted) return QString();
    return box.textValue();
}

void frmPOS::CmdHold_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    sbCaptureHeader();
    if (!ChkBill()) return;
    if (TxtPName->text().isEmpty()) TxtPName->setText(askPartyName());
    HeldBill h;
    const PosBill b = billOnScreen();
    h.depot = b.depot;
    h.date = b.date;
    h.partyCode = b.partyCode;
    h.amount = posTotals(lines_, Money(), false).gross;
    h.salesman = strSalesman;
    h.remarks = b.remarks;
    h.partyName = TxtPName->text();
    h.doctorCode = doctorCodeOnScreen(&h.newDoctorName);
    h.billDiscount = b.billDiscount;
    h.depotSwitch = gBlnDepot;
    h.lines = lines_;
    DisabledWhileWorking working(this);
    const Outcome out = holds_.hold(h, blnRetrieved && taken_ ? &*taken_ : nullptr);
    working.end();
    if (!out.show(this)) return;
    if (!h.newDoctorName.isEmpty()) sbFillDoctors();
    fnLocateBill(blnNew, QString());
    sbClearBill();
    toCodeBox();
}

void frmPOS::CmdRetrive_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    strVNo = TxtVNo->text();
    auto* list = new frmPOS_Retrieve(this);
    RightsHook::actUnderOpener(list, this);
    Forms::showModal(list);
    const int chosen = list->chosenCode();
    delete list;
    // Closed without a choice: the bill on screen keeps the held copy it came
    // from, so that its save still takes that copy off hold.
    if (chosen == 0) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    heldCode_ = chosen;
    setEnabled(false);
    sbClearBill();
    if (fnRetrieveHeldBill()) {
        if (!fnLocateBill(false, strVNo)) fnLocateBill(true, strVNo);
        blnRetrieved = true;
        UnsavedEntries::settle(this);  // the bill stays on hold until it is saved
    }
    setEnabled(true);
    toCodeBox();
}

bool frmPOS::fnRetrieveHeldBill() {
    TxtVNo->setText(GiveNextVNo());
    try {
        const auto held = holds_.load(heldCode_);
        if (!held) return false;
        taken_ = held;
        for (int i = 0; i < bcDepot->ListCount(); ++i)
            if (bcDepot->ItemData(i) == held->depot) bcDepot->setListIndex(i);
        dtpDate->setValue(held->date);
        bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(held->partyCode));
        showGrandTotal(held->amount.toString());
        bcEmp->setListIndex(bcEmp->ItemTextIndex(held->salesman));
        TxtRemarks->setText(held->remarks);
        TxtPName->setText(held->partyName);
        TxtSplDiscBill->setText(held->billDiscount.isZero() ? QString() : held->billDiscount.toString());
        ComboPick::of(*cboDoctor).chooseCode(arrDoctCode, held->doctorCode);
        lines_ = held->lines;
        flxProd->setRows(int(lines_.size()) + 1);
        for (int r = 1; r <= lines_.size(); ++r) showLine(r, true);
        sbShowTotals();
        blnNew = true;
        sbSetButtons();
        return true;
    } catch (const std::exception& e) {
        MsgBox::show(QStringLiteral("Error while retrieving record\n") + errorText(e), MsgBox::Exclamation,
                     kProductName, this);
        return false;
    }
}
