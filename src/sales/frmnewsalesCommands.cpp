// The sales window's commands: Save, Clear, Edit, Delete (cancel), Print, the
// recall of a saved document and the voucher numbers. The work itself is
// SalesSave's; here the window asks its questions, hands the document over and
// shows the outcome.

#include "sales/frmnewsales.h"

#include "core/hooks/OwedListRows.h"
#include "core/books/BudgetQuestion.h"
#include "core/books/CreditLimit.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/SaveLocks.h"
#include "core/books/LedgerBalances.h"
#include "core/hooks/DetailsWindow.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/stock/SinglePack.h"
#include "core/ui/ComboPick.h"
#include "core/ui/EntryWindowParts.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/BatchRates.h"
#include "core/stock/StockMovements.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "sales/DeliveryNoteStore.h"
#include "sales/LineFigures.h"
#include "sales/ReturnLimits.h"
#include "sales/SalesLineTaxes.h"
#include "sales/SalesLookups.h"
#include "sales/SalesMrp.h"
#include "sales/SalesSave.h"
#include "sales/SalesVat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

namespace {

QString number(Money m) { return fnFormatNumber(m); }

}  // namespace

bool frmnewsales::allowed(QChar letter) { return holdsButtonRight(this, letter, windowTitle()); }

bool frmnewsales::askYes(const QString& text, int icon) {
    return MsgBox::show(text, MsgBox::YesNo | icon, windowTitle(), this) == MsgBox::Yes;
}

void frmnewsales::tell(const QString& text, QWidget* focus, const QString& title) {
    MsgBox::show(text, MsgBox::Information, title.isEmpty() ? windowTitle() : title, this);
    if (focus && focus->isEnabled() && focus->isVisible()) focus->setFocus();
}

// ---- voucher numbers -----------------------------------------------------------------------------

qint64 frmnewsales::getMaxVNo() const {
    return gConn
               .scalar(QStringLiteral("SELECT COALESCE(MAX(VNo), 0) + 1 FROM TransactionMaster WHERE TransType = ?"),
                       {mode_.type})
               .toLongLong();
}

qint64 frmnewsales::shownNumber() const {
    return qint64(LineFigures::cellValue(txtBillNo->Text()).toDouble());
}

void frmnewsales::udVoucher_DownClick() {
    const qint64 n = shownNumber();
    if (n <= 1) return;
    txtBillNo->setEnabled(true);
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    txtBillNo->setText(QString::number(n - 1));
    billno = int(n - 1);
    recallShown();
}

void frmnewsales::udVoucher_UpClick() {
    const qint64 next = getMaxVNo();
    const qint64 n = shownNumber();
    if (n + 1 >= next) {
        CmdClear_Click();
        return;
    }
    txtBillNo->setEnabled(true);
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    txtBillNo->setText(QString::number(n + 1));
    billno = int(n + 1);
    recallShown();
}

// The number box names a saved document: it is shown; a number past the last
// one readies the window for a new document.
void frmnewsales::recallShown() {
    const qint64 n = shownNumber();
    if (n > 0 && n < getMaxVNo()) {
        if (!UnsavedEntries::mayRecall(this)) return;
        bcBatch->hide();
        ShowRecord(false);
        blnRecFetch = true;
    } else if (UnsavedEntries::mayRecall(this)) {
        ResetVoucher(false);
    }
}

// Selects the first salesman whose code is `depId`; none matching leaves the list as it is.
void frmnewsales::selectSMan(BCombo* bcCmb, const QString& depId) {
    for (int i = 0; i < bcCmb->ListCount(); ++i)
        if (bcCmb->ItemText(i) == depId) {
            bcCmb->setListIndex(i);
            return;
        }
}

// ---- recall --------------------------------------------------------------------------------------

// The header of a stored document into the window; `keepDate` keeps the
// window's own date.
void frmnewsales::fillHeader(const SalesSave::Stored& s, bool withDeliveryNote, bool keepDate) {
    if (!keepDate) dtpDate->setValue(s.date.isValid() ? s.date : QDate::currentDate());
    vDate = dtpDate->Value();
    txtRegNo->setText(s.regNo);
    if (withDeliveryNote) txtDCNo->setText(s.deliveryNoteNo);
    txtPatName->setText(s.patientName);
    sbSelectItemData(bcDepot, qint16(s.depot.toInt()));
    if (s.salesmanCode.isEmpty()) bcSalesMan->setListIndex(-1);
    else selectSMan(bcSalesMan, s.salesmanCode);
    bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(s.partyCode));
    ComboPick::of(*cboDoctor).chooseCode(s.doctorCode);
    bcArea->setListIndex(s.areaCode.isEmpty() ? -1 : bcArea->ItemTextIndex(s.areaCode));
    txtRmk->setText(s.remarks);
    txtDueDays->setText(s.dueDays.isNull() ? QString() : s.dueDays.toString());
    txtnettot->setText(number(s.netTotal));
    // An older form keeps its bill's cash discount where this window keeps its
    // lines' discounts: shown here as the additional discount, beside them.
    Money lineDiscounts;
    for (const SalesSave::StoredLine& l : s.lines) lineDiscounts += l.discount;
    txttotdis->setText(number(s.olderForm ? lineDiscounts : s.totalDiscount));
    txtAddDis->setText(number(s.billDiscount()));
    txttottax->setText(number(s.totalTax));
    bcCompany->setListIndex(s.companyLedger.isEmpty() ? -1 : bcCompany->ItemTextIndex(s.companyLedger));
}

namespace {

// The cells that tell a recalled line unchanged.
constexpr std::initializer_list<int> kFigureCells = {frmnewsales::colCode, frmnewsales::colBatch, frmnewsales::colQty,
                                                     frmnewsales::colFree, frmnewsales::colPack, frmnewsales::colRate,
                                                     frmnewsales::colDisc, frmnewsales::colMrp, frmnewsales::colTax,
                                                     frmnewsales::colAmount};

}  // namespace

std::optional<ChargedTaxes> frmnewsales::chargedTaxes(int gridRow) const {
    return keptLines_.charged(*flxProd, gridRow, kFigureCells);
}

void frmnewsales::fillLines(const QList<SalesSave::StoredLine>& lines) {
    keptLines_.clear();
    totalsMemo_.clear();
    keepsFreeGoods_ = SalesSave::keepsFreeGoods(lines);
    flxProd->setRows(std::max(2, int(lines.size()) + 1));
    for (int c = 0; c < flxProd->Cols(); ++c) setCell(1, c, QString());
    setCell(1, colMark, QStringLiteral("x"));
    setCell(1, colSlNo, QStringLiteral("1"));
    for (int i = 0; i < lines.size(); ++i) {
        const SalesSave::StoredLine& l = lines.at(i);
        const int r = i + 1;
        for (int c = 0; c < flxProd->Cols(); ++c) setCell(r, c, QString());
        setCell(r, colSlNo, QString::number(l.slNo));
        setCell(r, colCode, l.productCode);
        setCell(r, colProduct, l.productName);
        setCell(r, colBatch, l.batchCode);
        setCell(r, colQty, l.qty.toString());
        if (freeGoodsOn()) setCell(r, colFree, l.freeQty.toString());
        setCell(r, colPack, l.packing);
        setCell(r, colRate, number(l.rate));
        setCell(r, colDisc, number(l.discount));
        setCell(r, colMrp, number(l.mrp));
        setCell(r, colTax, number(l.tax));
        setCell(r, colAmount, number(l.amount));
        if (gBlnDosage && flxProd->Cols() > colDosage) setCell(r, colDosage, l.dosageCode);
        // The rate type is not stored: a line whose amount leaves out the tax
        // it charged was priced at the MRP's, and is priced so again.
        const bool atMrp = !l.tax.isZero() && l.amount == lineAmount(l.rate, l.qty) - l.discount;
        keepRateType(r, atMrp ? QStringLiteral("MRP") : QString());
    }
}

void frmnewsales::fillAdjustments(const QList<SalesSave::StoredAdjustment>& rows) {
    flxadjust->setRows(std::max(2, int(rows.size()) + 1));
    for (int c = 0; c < flxadjust->Cols(); ++c) flxadjust->setTextMatrix(1, c, QString());
    flxadjust->setTextMatrix(1, 0, QStringLiteral("x"));
    flxadjust->setTextMatrix(1, 1, QStringLiteral("1"));
    for (int i = 0; i < rows.size(); ++i) {
        const SalesSave::StoredAdjustment& a = rows.at(i);
        flxadjust->setTextMatrix(i + 1, 0, QString());
        flxadjust->setTextMatrix(i + 1, 1, QString::number(i + 1));
        flxadjust->setTextMatrix(i + 1, 2, a.add ? QStringLiteral("Add") : QStringLiteral("Less"));
        flxadjust->setTextMatrix(i + 1, 3, a.ledgerName);
        flxadjust->setTextMatrix(i + 1, 4, number(a.amount));
    }
    CalcAdjustments();
}

// Every line priced again for the bill date from the batch and its slabs, then the totals.
void frmnewsales::repriceLines() {
    for (int r = 1; r < flxProd->Rows(); ++r) {
        if (cell(r, colCode).trimmed().isEmpty() || cell(r, colBatch).trimmed().isEmpty()) continue;
        SalesLine line = lineAt(r);
        SalesMrp::FillRowMRP(gConn, line).show(this, fnAppTitle());
        putLine(r, line);
        calcRow(r);
    }
    ProdShowCross();
}

void frmnewsales::ShowRecord(bool /*blnState*/) {
    // A document shown is what is stored; none found leaves the entries as they were.
    bool shown = false;
    const auto settle = qScopeGuard([this, &shown] {
        if (shown) UnsavedEntries::settle(this);
    });
    guarded([this, &shown] {
        const auto stored = SalesSave(gConn).recall(mode_.type, shownNumber());
        if (!stored) return;
        shown = true;
        const SalesSave::Stored& s = *stored;
        recalledCode_ = s.code;
        recalled_ = s;
        txtEstNo->setText(s.estimationNo);
        fillHeader(s, true);
        // The numbers it was made from are its own: passing their boxes loads nothing.
        loadedEstimation_ = txtEstNo->text();
        loadedNote_ = txtDCNo->text();
        txtAddDis->setReadOnly(true);
        if (gSalesFree && gBlnVatForFree) lblVatTaxforFree->setText(number(s.vatForFree));
        blnViewOnly = true;
        // Shown as saved: no cell editor stays open over a line. One the window
        // opened while it was not active (no focus left it, so it never shut)
        // would cover its cell, empty.
        codeBoxRow_ = -1;
        for (QWidget* editor : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(Ntxtqr),
                                static_cast<QWidget*>(bcBatch), static_cast<QWidget*>(cborate),
                                static_cast<QWidget*>(BCDosage)})
            editor->hide();
        lblCancel->setVisible(s.cancelled);
        if (s.cancelled) {
            EnableButtons(false, false, false, false, true);
        } else {
            EnableButtons(false, true, true, true, true);
            const bool locked = ChkEditLock(dtpDate->Value().toString(QStringLiteral("dd/MMM/yyyy")));
            CmdDelete->setEnabled(!locked);
            cmdedit->setEnabled(!locked);
        }
        // The command the document is shown with: Edit, or Clear when it cannot be edited.
        const auto focusCommand = [this, &s] {
            if (s.cancelled || !cmdedit->isEnabled()) CmdClear->setFocus();
            else if (cmdedit->isVisible()) cmdedit->setFocus();
        };
        QWidget* partyFrame = findChild<QWidget*>(QStringLiteral("Frame1"));
        if (s.lines.isEmpty()) {
            focusCommand();
            if (partyFrame) partyFrame->setEnabled(true);
            flxProd->setEnabled(true);
            CmdSave->setEnabled(true);
            return;
        }
        fillLines(s.lines);
        // Each line as it now stands is the stored one, whatever the masters say since.
        for (int i = 0; i < s.lines.size(); ++i) keptLines_.add(*flxProd, i + 1, kFigureCells, s.lines.at(i).charged);
        fillAdjustments(s.adjustments);
        flxPay->setRows(std::max(2, int(s.payments.size()) + 1));
        for (int c = 0; c < flxPay->Cols(); ++c) flxPay->setTextMatrix(1, c, QString());
        flxPay->setTextMatrix(1, 0, QStringLiteral("x"));
        flxPay->setTextMatrix(1, 1, QStringLiteral("1"));
        Money paid;
        for (int i = 0; i < s.payments.size(); ++i) {
            const SalesSave::StoredPayment& p = s.payments.at(i);
            const int r = i + 1;
            const QStringList cells{QString(), QString::number(r), p.mode, p.number, p.cardType, p.bankName,
                                    p.expiry.isValid() ? p.expiry.toString(QStringLiteral("dd/MMM/yyyy")) : QString(),
                                    p.verification, p.amount.toString()};
            for (int c = 0; c < cells.size() && c < flxPay->Cols(); ++c) flxPay->setTextMatrix(r, c, cells.at(c));
            paid += p.amount;
        }
        txtpayamt->setText(s.payments.isEmpty() ? number(Money()) : paid.toString());
        ProdShowCross();
        // The totalling may have written a line's cells ("Single" for an empty pack).
        keptLines_.retake(*flxProd, kFigureCells);
        // The VAT of the free goods as it was booked, not as the batches and slabs now give it.
        if (gSalesFree && gBlnVatForFree) lblVatTaxforFree->setText(number(s.vatForFree));
        if (!s.roundOff.isZero()) txtroundamt->setText(number(s.roundOff.abs()));
        else txtroundamt->setText(number(LineFigures::cellValue(txtroundamt->text())));
        Money grand = LineFigures::cellValue(txtnettot->text()) - LineFigures::cellValue(txtAddDis->text()) +
                      LineFigures::cellValue(txttotadj->text());
        if (LineFigures::cellValue(txtroundamt->text()).isPositive()) grand = grand.roundedHalfAway(0);
        txtgrndtot->setText(number(grand));
        if (gBlnMultiCurrency && !s.currencyCode.isEmpty()) {
            // A re-save keeps the document's own rate, not whatever rate the
            // control last held, until a currency is picked.
            CurrencyCvtr_->showRecalled(s.currencyCode, s.exRate);
            CurrencyCvtr_->setEnabled(false);
        }
        if (partyFrame) partyFrame->setEnabled(false);
        dtpDate->setEnabled(false);
        CmdSave->setEnabled(false);
        focusCommand();
        showGridStarts(this);
    }, fnAppTitle());
}

// ---- a new document filled from a saved one --------------------------------------------------------

void frmnewsales::LoadViaEstimation(const QString& TType) {
    guarded([this, &TType] {
        const qint64 n = qint64(LineFigures::cellValue(txtEstNo->text()).toDouble());
        const auto stored = SalesSave(gConn).recall(TType, n);
        if (!stored || stored->cancelled) {
            if (n > 0 && mode_.isReturn())
                MsgBox::show(QStringLiteral("Sales Invoice ") + QString::number(n) + QStringLiteral(" not found"),
                             MsgBox::Information, fnAppTitle(), this);
            else if (n > 0 && mode_.isInvoice())
                MsgBox::show(QStringLiteral("Sales Estimation ") + QString::number(n) + QStringLiteral(" not found"),
                             MsgBox::Information, fnAppTitle(), this);
            clearForNew();
            return;
        }
        const SalesSave::Stored& s = *stored;
        // A return gives the goods back to stock even when its invoice came from a
        // delivery note, and keeps its own date: a return may not be dated back.
        fillHeader(s, !mode_.isReturn(), mode_.isReturn());
        if (s.lines.isEmpty()) {
            for (const char* name : {"Frame1", "Frame2"})
                if (QWidget* f = findChild<QWidget*>(QLatin1String(name))) f->setEnabled(true);
            flxProd->setEnabled(true);
            CmdSave->setEnabled(true);
            return;
        }
        fillLines(s.lines);
        if (mode_.isReturn()) {
            // A return credits what its invoice charged: each line stands as
            // the invoice stored it, whatever the masters say since, until an
            // entry of it changes.
            for (int i = 0; i < s.lines.size(); ++i) keptLines_.add(*flxProd, i + 1, kFigureCells, s.lines.at(i).charged);
            ProdShowCross();
            keptLines_.retake(*flxProd, kFigureCells);
        } else {
            repriceLines();
        }
        fillAdjustments(s.adjustments);
        loadedEstimation_ = txtEstNo->text();
        loadedNote_ = txtDCNo->text();
    }, fnAppTitle());
}

void frmnewsales::LoadDN() {
    guarded([this] {
        const int n = int(LineFigures::cellValue(txtDCNo->text()).toDouble());
        const auto note = DeliveryNoteStore(gConn).recall(n);
        if (!note) {
            MsgBox::show(QStringLiteral("No DN with this no:") + QString::number(n) + QStringLiteral(" found"),
                         MsgBox::Information, fnAppTitle(), this);
            txtDCNo->setText(QStringLiteral("0"));
            return;
        }
        sbSelectItemData(bcDepot, note->depot);
        // The note's salesman, where it names one; else the one chosen stays.
        if (note->salesmanCode) selectSMan(bcSalesMan, *note->salesmanCode);
        bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(note->partyCode));
        txtRmk->setText(note->remarks);
        txtnettot->setText(number(note->amount));
        txtgrndtot->setText(txtnettot->text());
        txtAddDis->setText(number(note->cashDisc));
        keepsFreeGoods_ = false;
        flxProd->setRows(2);
        for (int c = 0; c < flxProd->Cols(); ++c) setCell(1, c, QString());
        setCell(1, colMark, QStringLiteral("x"));
        setCell(1, colSlNo, QStringLiteral("1"));
        flxProd->setRows(std::max(2, int(note->lines.size()) + 1));
        for (int i = 0; i < note->lines.size(); ++i) {
            const DeliveryNoteLine& l = note->lines.at(i).line;
            const int r = i + 1;
            for (int c = 0; c < flxProd->Cols(); ++c) setCell(r, c, QString());
            setCell(r, colSlNo, QString::number(r));
            setCell(r, colCode, l.productCode);
            setCell(r, colProduct, SalesLookups::productName(gConn, l.productCode.trimmed()).value_or(QString()));
            setCell(r, colBatch, l.batchCode);
            setCell(r, colQty, l.qty.toString());
            setCell(r, colFree, QStringLiteral("0.00"));
            setCell(r, colPack, l.cf == 1 ? QStringLiteral("Single") : GiveBatchPacking(gConn, l.productCode, l.batchCode));
            setCell(r, colRate, number(l.rate));
            setCell(r, colDisc, QStringLiteral("0.00"));
            setCell(r, colMrp, QStringLiteral("0.00"));
            setCell(r, colAmount, l.amount().toString(2));
            keepRateType(r, deliveryRateTypes(false).value(l.rateId));
        }
        repriceLines();
        loadedNote_ = txtDCNo->text();
    }, fnAppTitle());
}

// The two boxes a new document is filled from: a number typed anew loads its document.
void frmnewsales::txtDCNo_Validate() {
    const int n = int(LineFigures::cellValue(txtDCNo->text()).toDouble());
    if (n > 0 && txtDCNo->text() != loadedNote_) {
        LoadDN();
        blnViewOnly = false;
        txtEstNo->setEnabled(false);
    }
    if (n == 0 || txtDCNo->text().trimmed().isEmpty()) {
        loadedNote_.clear();
        txtEstNo->setEnabled(true);
    }
}

void frmnewsales::txtEstNo_Validate() {
    const bool given = !txtEstNo->text().trimmed().isEmpty() && !LineFigures::cellValue(txtEstNo->text()).isZero();
    if (!given) {
        loadedEstimation_.clear();
        txtDCNo->setEnabled(true);
        return;
    }
    if (txtEstNo->text() == loadedEstimation_ || mode_.isEstimation()) return;
    LoadViaEstimation(mode_.isReturn() ? QStringLiteral("SI") : QStringLiteral("PS"));
}

// ---- clear, edit ----------------------------------------------------------------------------------

void frmnewsales::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    clearForNew();
}

void frmnewsales::clearForNew() {
    guarded([this] {
        recalledCode_.reset();
        recalled_.reset();
        keptLines_.clear();
        loadedEstimation_.clear();
        loadedNote_.clear();
        blnRecFetch = false;
        std::optional<qint64> next;
        ResetVoucher(false, &next);
        selectSMan(bcSalesMan, gSalesmanParam);
        if (QWidget* f = findChild<QWidget*>(QStringLiteral("Frame1"))) f->setEnabled(true);
        if (QWidget* f = findChild<QWidget*>(QStringLiteral("Frame2"))) f->setEnabled(true);
        CurrencyCvtr_->setEnabled(true);
        txtBillNo->setEnabled(true);
        txtBillNo->setFocusPolicy(Qt::ClickFocus);
        txtBillNo->setText(QString::number(next ? *next : SalesLookups::nextVoucherNo(gConn, mode_.type)));
        if (txtBillNo->isEnabled()) txtBillNo->setFocus();
    }, fnAppTitle());
    UnsavedEntries::settle(this);
}

void frmnewsales::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    blnnewrec = false;
    blnRecFetch = false;
    blnEditMode = true;
    flxProd->setEnabled(true);
    txtBillNo->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(flxPay), static_cast<QWidget*>(dtpDate),
                       static_cast<QWidget*>(flxadjust)})
        w->setEnabled(true);
    for (const char* name : {"Frame1", "Frame2"})
        if (QWidget* f = findChild<QWidget*>(QLatin1String(name))) f->setEnabled(true);
    if (gBlnMultiCurrency) CurrencyCvtr_->setEnabled(true);
    EnableButtons(true, false, false, false, true);
    txtAddDis->setReadOnly(false);
    blnViewOnly = false;
    bcPartyAcc->setFocus();
}

// ---- save ----------------------------------------------------------------------------------------

// The document on the window, as the save takes it, with the details the
// checks worked out.
SalesDocument frmnewsales::documentForSave(SalesLineTaxes& taxes, const QList<SalesLine>& lines,
                                           const QList<int>& faults, bool readTaxes) const {
    SalesDocument d = document(lines, faults);
    d.partyName = bcPartyAcc->Text().trimmed();
    const int doctor = ComboPick::of(*cboDoctor).picked();
    if (doctor >= 0) d.doctorCode = cboDoctor->itemData(doctor).toString();
    else if (!cboDoctor->currentText().trimmed().isEmpty() && cboDoctor->isVisible())
        d.typedDoctor = cboDoctor->currentText().trimmed();
    if (!txtDueDays->isEnabled() || !txtDueDays->isVisible() ||
        bcPartyAcc->Text().toUpper() == QLatin1String("CASH ACCOUNT"))
        d.dueDays = -1;
    d.depotCode = gBlnDepot ? qint16(bcDepot->ItemData(bcDepot->PickedIndex())) : qint16(1);
    d.grossTotal = LineFigures::cellValue(txttotamt->text());
    d.totalDiscount = LineFigures::cellValue(txttotdis->text());
    d.addDiscount = LineFigures::cellValue(txtAddDis->text());
    d.totalTax = LineFigures::cellValue(txttottax->text());
    d.netTotal = LineFigures::cellValue(txtnettot->text());
    d.roundAmount = LineFigures::cellValue(txtroundamt->text());
    d.roundSign = strRoundSign;
    d.grandTotal = LineFigures::cellValue(txtgrndtot->text());
    if (gBlnMultiCurrency && CurrencyCvtr_->ListIndex() >= 0) {
        d.exRate = CurrencyCvtr_->conversionRate();
        d.currencyCode = CurrencyCvtr_->ItemText(CurrencyCvtr_->ListIndex());
    }
    // Each line's tax breakdown, as the line engine gives it for the figures shown.
    // The figures on the window stand: the breakdown is worked out on a copy.
    taxes.setMrpRefresh([](SalesLine&) { return Outcome::done(); });
    // Every line's slabs, category and batch in one read, unless the checks read them.
    if (readTaxes) {
        QList<SalesLine> shown;
        for (const SalesDocument::Line& l : d.lines) shown << lines.at(l.slNo - 1);
        taxes.preload(shown);
    }
    d.taxInAmounts = Money();
    for (const SalesDocument::Line& l : d.lines)
        d.taxInAmounts += lineAmount(l.rate, l.qty) - l.discount + l.tax - l.amount;
    return d;
}

void frmnewsales::workLineTaxes(SalesLineTaxes& taxes, const QList<SalesLine>& lines, SalesDocument& d) const {
    // The VAT of the free goods is what the lines' Tot. Tax cells hold beside
    // their parts, as the foot shows it (SalesTotalsCalc asks the same engine).
    d.vatForFree = Money();
    for (SalesDocument::Line& l : d.lines) {
        // A recalled line still as recalled keeps what it was saved with.
        if (const std::optional<ChargedTaxes> kept = chargedTaxes(l.slNo)) {
            const ChargedTaxes& c = *kept;
            d.vatForFree += c.freeVat();
            l.discPer = c.discPercent;
            l.tax1 = c.tax[0];
            l.tax2 = c.tax[1];
            l.tax3 = c.tax[2];
            for (int i = 0; i < 3; ++i) l.taxPercent[i] = c.taxPercent[i];
            l.vatRate = c.vatPercent;
            l.vatAmount = c.vatAmount;
            l.cessRate = c.cessPercent;
            l.cessAmount = c.cessAmount;
            l.recalled = c;
            continue;
        }
        SalesLine copy = lines.at(l.slNo - 1);
        const Outcome out = taxes.calculate(copy, taxes.category(copy.code));
        if (!out) throw std::runtime_error(out.message().toStdString());
        l.discPer = taxes.breakdown.discPer;
        l.tax1 = taxes.breakdown.tax[0];
        l.tax2 = taxes.breakdown.tax[1];
        l.tax3 = taxes.breakdown.tax[2];
        for (int i = 0; i < 3; ++i) l.taxPercent[i] = taxes.breakdown.taxRate[i];
        l.vatRate = taxes.breakdown.vatRate;
        l.vatAmount = taxes.breakdown.vatAmount;
        l.cessRate = taxes.breakdown.cessRate;
        l.cessAmount = taxes.breakdown.cessAmount;
        d.vatForFree += taxes.breakdown.freeVat;
    }
}

// The checks before the save, in their order; false when one stopped it (its
// message shown, its field focused).
bool frmnewsales::saveChecks(SalesLineTaxes& taxes, QList<SalesLine>& lines, QList<int>& faults) {
    if (!blnnewrec && !blnEditMode && IsVoucher(gConn, txtBillNo->Text(), mode_.type)) {
        MsgBox::show(QStringLiteral("Only New Invoice or Edited Invoice Can be saved ...!"), MsgBox::OkOnly,
                     fnAppTitle(), this);
        clearForNew();
        txtBillNo->setFocus();
        return false;
    }
    if (txtBillNo->Text().trimmed().isEmpty()) {
        txtBillNo->setEnabled(true);
        tell(QStringLiteral("Enter a Voucher No"), txtBillNo);
        return false;
    }
    // The clock is read once for every check of the bill's date and the day's
    // closing; again at the closing's check when a question came between.
    const QDateTime clock = QDateTime::currentDateTime();
    const int shownAtClock = MsgBox::shownCount();
    const QDate picked = dtpDate->Value();
    if (!picked.isValid() || (mode_.isReturn() && picked < clock.date())) {
        tell(QStringLiteral("Enter A valid Date"), dtpDate);
        return false;
    }
    const QDate voucherDate = ChkVoucherDate(picked, this, clock);
    if (gBlnDepot && bcDepot->PickedIndex() < 0) {
        tell(QStringLiteral("Select a Depot"), bcDepot);
        return false;
    }
    if (bcPartyAcc->PickedIndex() < 0) {
        tell(QStringLiteral("Select a Party's Account"), bcPartyAcc);
        return false;
    }
    if (cboDoctor->isEnabled() && cboDoctor->isVisible() && cboDoctor->currentText().trimmed().isEmpty() && gBlnDoctor) {
        tell(QStringLiteral("Enter the Doctor's Name"), cboDoctor);
        return false;
    }
    // A name the list holds twice, typed: which row is meant is the user's to pick.
    for (const auto& [box, what] : {std::pair{bcSalesMan, "salesman"}, std::pair{bcArea, "area"},
                                    std::pair{bcCompany, "company"}}) {
        if (box->isVisible() && box->NamesSeveral()) {
            tell(namedTwiceMessage(QString::fromLatin1(what), box->Text()), box);
            return false;
        }
    }
    if (cboDoctor->isVisible() && ComboPick::of(*cboDoctor).namesSeveral()) {
        tell(namedTwiceMessage(QStringLiteral("doctor"), cboDoctor->currentText()), cboDoctor);
        return false;
    }
    const QString party = partyCode();
    if (party.isEmpty() || bcPartyAcc->Text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("cahs or party account not selected correctely"), MsgBox::Information,
                     fnAppTitle(), this);
        return false;
    }
    // Product rows. Nothing here writes into the window: a refused save leaves
    // every cell as it was. A line whose amount counts in the totals is saved as
    // shown or the save is refused, pointing at the cell to fill in (an empty Pack
    // is never taken for "Single": its rate may be the pack's); a line past the
    // first that adds nothing to the bill is left out after a question.
    // Each row is read from the grid once, here, for every check and for the save.
    lines.clear();
    lines.reserve(flxProd->Rows() - 1);
    for (int r = 1; r < flxProd->Rows(); ++r) lines << lineAt(r);
    faults.clear();
    faults.reserve(lines.size());
    for (const SalesLine& l : lines) faults << lineFault(l);
    // The complete lines' products, batches and slabs, which the stock check
    // and the save's tax breakdown read, in one read with the party's credit
    // limit and balance (a cash party has no limit asked). It is sent now and
    // its rows taken once the checks of the rows below are done, unless one
    // of them asked a question: then it is read anew once the user has
    // answered, as the stock check reads the stock again after a question.
    QList<int> complete;
    QList<SalesLine> completeLines;
    complete.reserve(lines.size());
    completeLines.reserve(lines.size());
    for (int r = 1; r < flxProd->Rows(); ++r)
        if (faults.at(r - 1) < 0) {
            complete << r - 1;
            completeLines << lines.at(r - 1);
        }
    const bool creditAsked = party != QLatin1String("CA");
    QList<PartyReadColumn> creditColumns;
    if (creditAsked) creditColumns = partyCreditReadColumns(party);
    QVariantList credit;
    // Where the stock check reads one grouped query, it rides in the same
    // statement; it is read again below when a question came between, so the
    // check always takes the stock as it stands once the user has answered.
    const QString depot = gBlnDepot ? QString::number(bcDepot->ItemData(bcDepot->PickedIndex()))
                                    : QStringLiteral("1");
    const QString storedNumber = blnnewrec ? QString() : txtBillNo->Text();
    const bool stockChecked = !mode_.isReturn() && (gNStock == 1 || gNStock == 2);
    std::optional<CheckStocksPart> stockPart;
    if (stockChecked)
        stockPart = SalesQuantities::shortProductsPart(lines, complete, picked, storedNumber, QStringLiteral("SI"), depot);
    QList<CheckStockRow> stockRows;
    std::optional<SalesLineTaxes::AlsoPart> stockAlso;
    if (stockPart)
        stockAlso = SalesLineTaxes::AlsoPart{
            QStringLiteral("PCode, NULL, BatchCode, NULL, ") + stockPart->balance + QStringLiteral(", NULL, NULL, NULL, NULL"),
            stockPart->tail, stockPart->params,
            [&](const QVector<QVariant>& row) { stockRows.append({row.at(1), row.at(3), row.at(5)}); }};
    int shownBefore = MsgBox::shownCount();
    SalesLineTaxes::SentPreload preload =
        taxes.sendPreload(completeLines, creditColumns, {}, stockAlso ? &*stockAlso : nullptr);
    QStringList skipped;
    for (int r = 1; r < flxProd->Rows(); ++r) {
        const int fault = faults.at(r - 1);
        if (fault < 0) continue;
        const bool noProduct = lines.at(r - 1).code.trimmed().isEmpty();
        if (r > 1 && noProduct) continue;
        if (r > 1 && LineFigures::cellValue(lines.at(r - 1).amount).isZero()) {
            skipped << QString::number(r);
            continue;
        }
        MsgBox::show(QStringLiteral("Please enter valid data on grid"), MsgBox::Information, fnAppTitle(), this);
        SSpro->setCurrentIndex(0);
        flxProd->setFocus();
        return false;
    }
    if (!skipped.isEmpty() &&
        !askYes(QStringLiteral("The row[s] ") + skipped.join(QLatin1Char(',')) +
                    QStringLiteral(" can't be saved.\n Do you want to continue?"),
                MsgBox::Information))
        return false;
    QList<AdjustRow> adjust = adjustRows();
    SalesAdjustments::MarkAdjustRows(adjust, bcPartyAcc->Text());
    QStringList adjustSkipped;
    for (int i = 0; i < adjust.size(); ++i)
        if (adjust[i].marker == QLatin1String("x")) adjustSkipped << QString::number(i + 1);
    if (flxadjust->Rows() > 2 && !adjustSkipped.isEmpty() &&
        !askYes(QStringLiteral("The row[s] ") + adjustSkipped.join(QLatin1Char(',')) +
                    QStringLiteral(" can't be saved in Adjustments.\n Do you want to continue?"),
                MsgBox::Information))
        return false;
    // The payment rows with their marks, read once for the checks and the marks written at the end.
    const QList<PayRow> pay = mode_.isInvoice() ? markedPayRows() : QList<PayRow>();
    if (mode_.isInvoice()) {
        QString rows;
        bool any = false;
        if (!VerifyPayGrid(pay, rows, any)) {
            SSpro->setCurrentIndex(2);
            flxPay->setFocus();
            return false;
        }
        if (!rows.trimmed().isEmpty() &&
            !askYes(QStringLiteral("The Payment rows[s]") + rows.left(rows.size() - 1) +
                        QStringLiteral("can not be saved.\nDo you want to continue?"),
                    MsgBox::Information))
            return false;
    }
    const Money grand = LineFigures::cellValue(txtgrndtot->text());
    bool stockPreloaded = false;
    if (MsgBox::shownCount() == shownBefore) {
        stockPreloaded = taxes.takePreload(preload, &credit);
    } else {
        preload = {};
        shownBefore = MsgBox::shownCount();
        stockPreloaded = taxes.preload(completeLines, creditColumns, &credit, {}, stockAlso ? &*stockAlso : nullptr);
    }
    PartyQuestions questions;
    questions.party = party;
    if (creditAsked) {
        questions.creditRead = std::pair{credit.value(0), credit.value(1)};
        Money change = grand - (mode_.isInvoice() ? SalesPayments::GetPayTotal(pay)
                                                  : LineFigures::cellValue(txtpayamt->text()));
        // A re-saved invoice replaces what it posted to the party before: only
        // the difference counts against the limit.
        if (mode_.isInvoice() && !blnnewrec && recalled_) change -= SalesSave(gConn).postedToLedger(*recalled_, party);
        questions.credit = CreditSide::Debit;
        questions.creditAmount = change;
    }
    questions.budget = true;
    questions.budgetAmount = grand;
    questions.date = picked;
    questions.budgetSetting = gExceedBudget;
    clsAccount accounts(gConn);
    if (!partyAllowsSave(gConn, accounts, questions, windowTitle(), this)) return false;
    // Stock of every complete line, the lines above of the same batch counted.
    QStringList shortNames;
    if (mode_.isReturn()) {
        for (int r = 1; r < flxProd->Rows(); ++r) {
            if (faults.at(r - 1) >= 0) continue;
            const QString code = cell(r, colCode).trimmed();
            const QString batch = cell(r, colBatch).trimmed();
            const Quantity above = SalesQuantities::GetBatchQtyAbove(gConn, lines, code, batch, r);
            const Quantity qty = Quantity::fromLeadingNumber(cell(r, colQty));
            const Quantity free = Quantity::fromLeadingNumber(cell(r, colFree));
            const int cf = lineCf(cell(r, colPack), [&] { return GiveBatchCf(gConn, code, batch); });
            // A return brings its lines (and those above of the batch) into stock:
            // the batch is short only where it stays below nothing with them. A
            // re-saved return first takes back what it brought in before.
            const Quantity stock = computeCheckStock(gConn, code, batch, picked, QString(), mode_.type, depot) -
                                   storedReturnQuantity(code, batch);
            if ((stock + above + qty * cf + free).isNegative()) shortNames << cell(r, colProduct).toUpper();
        }
    } else if (stockChecked) {
        // Every line's stock in one read; its cf from the batches the save's tax
        // breakdown reads anyway, read above once for both.
        const auto cfOf = [&](const QString& code, const QString& batch) { return taxes.batchCf(code, batch); };
        shortNames = stockPreloaded && MsgBox::shownCount() == shownBefore
                         ? SalesQuantities::shortProducts(lines, complete, stockRows, cfOf)
                         : SalesQuantities::shortProducts(gConn, lines, complete, picked, storedNumber,
                                                          QStringLiteral("SI"), depot, cfOf);
    }
    const StockVerdict v = negativeStockVerdict(gNStock, shortNames);
    if (v.kind == StockVerdict::Ask && !askYes(v.message, MsgBox::Information)) return false;
    if (v.kind == StockVerdict::Refuse) {
        tell(v.message, nullptr);
        return false;
    }
    if (picked < gPeriodFrom || picked > gPeriodTo) {
        tell(QStringLiteral(" Transaction Should be with in the Financial Period"), nullptr);
        return false;
    }
    const QDateTime now = MsgBox::shownCount() == shownAtClock ? clock : QDateTime::currentDateTime();
    const bool afterClosing = afterDayClosing(now.time());
    // After the day's closing the bill takes the next day; the picker shows it once the checks pass.
    const QDate billDate = afterClosing ? voucherDate : dtpDate->Value();
    const QDate latest = afterClosing ? now.date().addDays(1) : now.date();
    if (billDate > latest) {
        tell(QStringLiteral(" Transaction cannot be on a future date"), nullptr);
        return false;
    }
    const int dc = int(LineFigures::cellValue(txtDCNo->text()).toDouble());
    if (dc > 0) {
        // Another live document of this kind drawn from the same note; the one being edited is not another.
        const QVariant other = gConn.scalar(
            QStringLiteral("SELECT RefNo FROM TransactionMaster WHERE TransType = ? AND RefNo = ? AND Cancelled <> 1 "
                           "AND Code <> ? LIMIT 1"),
            {mode_.type, dc, recalledCode_ && !blnnewrec ? *recalledCode_ : qint64(-1)});
        if (!other.isNull()) {
            MsgBox::show(QStringLiteral("Sales Invoice with DC No.") + other.toString() + QStringLiteral(" already exist"),
                         MsgBox::Information, fnAppTitle(), this);
            if (txtDCNo->isEnabled()) txtDCNo->setFocus();
            return false;
        }
    }
    if (LineFigures::cellValue(txtnettot->text()).isNegative()) {
        tell(QStringLiteral("Net Total can not be less than zero"), nullptr);
        SSpro->setCurrentIndex(1);
        return false;
    }
    // The save goes ahead: the marks of the rows it leaves out, and the date it takes.
    if (afterClosing && billDate != dtpDate->Value()) dtpDate->setValue(billDate);
    putAdjustRows(adjust);
    if (mode_.isInvoice()) CheckPayRow(pay);
    return true;
}

// What the recalled return (being saved again) brought into the batch's stock; 0 for a new one.
Quantity frmnewsales::storedReturnQuantity(const QString& code, const QString& batch) const {
    Quantity in;
    if (blnnewrec || !recalled_ || recalled_->cancelled) return in;
    for (const SalesSave::StoredLine& l : recalled_->lines) {
        if (l.productCode.trimmed() != code || l.batchCode.trimmed() != batch) continue;
        const int cf = lineCf(l.packing, [&] { return GiveBatchCf(gConn, code, batch); });
        in += SalesSave::baseQuantity(l.qty, cf, l.freeQty);
    }
    return in;
}

void frmnewsales::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    guarded([this] {
        // Save leaves the cell being typed: a figure its leave refuses is told
        // before any of the save's checks and questions, and the save stops
        // there, the editor keeping the figure and the focus. (A click on Save
        // is refused as the focus leaves the editor; closing the window and Yes
        // to saving its entries comes here with the editor still open.)
        // An editor a scroll put away is brought back onto its cell and checked
        // as a shown one: a figure refused there stops the save as well.
        if (shownFigureRefused() || !takeScrolledEditor(true)) return;
        // The save takes the foot as shown: worked again first when a cell's
        // leave changed a line since it was last worked, so the document's
        // amount is always its lines'.
        if (footStale_) ProdShowCross();
        std::optional<SalesLineTaxes> taxes;
        taxes.emplace(gConn, taxSettings(), lineContext());
        QList<SalesLine> lines;
        QList<int> faults;
        if (!saveChecks(*taxes, lines, faults)) return;
        // A bill the day's closing moved to the next day takes that day's slabs.
        const bool redated = taxes->billDate() != dtpDate->Value();
        if (redated) taxes.emplace(gConn, taxSettings(), lineContext());
        SalesDocument doc = documentForSave(*taxes, lines, faults, redated);
        // What follows the commit reads of the document; the document itself
        // goes to the save, which completes its lines in place.
        const QString party = doc.partyCode;
        const QString typedDoctor = doc.typedDoctor;
        QStringList products;
        for (const SalesDocument::Line& l : doc.lines)
            if (!products.contains(l.productCode.trimmed())) products << l.productCode.trimmed();
        const bool isNew = blnnewrec;
        const QString shownNumber = txtBillNo->Text().trimmed();
        SalesSave::Result result;
        SalesSave save(gConn, SalesSaveSettings::current(keepsFreeGoods_));
        // A new invoice's batches as the checks read them a moment ago: its
        // locking statement does not read them again.
        if (isNew && mode_.isInvoice())
            if (std::optional<DataTable> batches = taxes->batchRowsRead(lineBatches(doc.lines)))
                save.useLineBatchesRead(std::move(*batches));
        // The next bill's read, with the lists' rows the save will owe, goes
        // to the server with the commit (the clear below takes it), unless a
        // print comes between: then the clear reads the next bill itself.
        const auto sentOnlyForThisSave = qScopeGuard([this] { readAfterSave_.reset(); });
        if (!chkPrint->isChecked())
            save.readAfterCommit([&] {
                ReadAfterSave next;
                next.lists = std::make_unique<OwedListRowsRead>();
                next.lists->alsoAsk({party}, products);
                next.reads = sendNextBillReads(next.lists.get(), true);
                readAfterSave_ = std::move(next);
            });
        const int shownBeforeSave = MsgBox::shownCount();
        // The lines' tax breakdown is worked while the save's locks are read.
        const Outcome out = save.saveCompleting(
            std::move(doc), blnnewrec, [&](SalesDocument& d) { workLineTaxes(*taxes, lines, d); }, &result,
            !blnnewrec && recalled_ ? &*recalled_ : nullptr);
        // A failed save keeps the window and its edit mode, so it can be saved again.
        if (!out.show(this, fnAppTitle())) return;
        blnEditMode = false;
        vDate = dtpDate->Value();
        if (!result.doctorCode.isEmpty()) {
            cboDoctor->addItem(typedDoctor, result.doctorCode);
        }
        // Printed only once the document is stored, outside its transaction.
        if (chkPrint->isChecked()) {
            txtBillNo->setText(QString::number(result.voucherNo));
            printDocument();
        }
        // Another desk took the number shown meanwhile: the document went under the next free one.
        if (isNew && QString::number(result.voucherNo) != shownNumber)
            MsgBox::show(QStringLiteral("The invoice is saves as ") + QString::number(result.voucherNo),
                         MsgBox::Information, fnAppTitle(), this);
        dtpDate->setEnabled(true);
        // A message between the commit and the clear: the next bill is read
        // as it stands once the user has answered.
        if (MsgBox::shownCount() != shownBeforeSave) readAfterSave_.reset();
        // The party's balance and the products' rows of the look-up lists are
        // read with the next bill's own reads.
        OwedListRows::owe({party}, products);
        clearForNew();
    }, fnAppTitle());
}

// ---- cancel, print -------------------------------------------------------------------------------

void frmnewsales::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    guarded([this] {
        if (dayClosingLocks()) {
            tell(QStringLiteral("User has no right to delete this voucher"), CmdDelete);
            return;
        }
        if (MsgBox::show(QStringLiteral("Do you want to Cancel the current Bill?"),
                         MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, windowTitle(),
                         this) != MsgBox::Yes)
            return;
        QStringList products;
        const QString party = partyCode();
        const Outcome out =
            SalesSave(gConn).cancel(mode_.type, shownNumber(), &products, recalled_ ? &*recalled_ : nullptr);
        // The pick lists show the party's balance and the products' stock as
        // they now are, read with the next bill's own reads.
        if (out.show(this, windowTitle())) OwedListRows::owe({party}, products);
        clearForNew();
    }, windowTitle());
}

void frmnewsales::printDocument() {
    QWidget* details = DetailsWindow::forVoucher(this);
    if (details) details->hide();
    gDetailsType = mode_.type;
    PrintHook::printOut(this, details, mode_.type);
    if (details) details->close();
}

void frmnewsales::CmdPrint_Click() {
    if (!allowed(QLatin1Char('P'))) return;
    guarded([this] { printDocument(); }, fnAppTitle());
}

// ---- the document --------------------------------------------------------------------------------

SalesDocument frmnewsales::document() const {
    QList<SalesLine> lines;
    for (int r = 1; r < flxProd->Rows(); ++r) lines << lineAt(r);
    return document(lines);
}

SalesDocument frmnewsales::document(const QList<SalesLine>& lines) const {
    QList<int> faults;
    faults.reserve(lines.size());
    for (const SalesLine& l : lines) faults << lineFault(l);
    return document(lines, faults);
}

SalesDocument frmnewsales::document(const QList<SalesLine>& lines, const QList<int>& faults) const {
    SalesDocument d;
    d.type = mode_.type;
    d.voucherNo = LineFigures::cellValue(txtBillNo->Text()).toString().toLongLong();
    d.date = dtpDate->Value();
    d.partyCode = partyCode();
    d.patientName = txtPatName->text();
    d.regNo = txtRegNo->Text();
    d.dueDays = qint32(LineFigures::cellValue(txtDueDays->Text()).toString().toLongLong());
    d.depotCode = qint16(bcDepot->ItemData(bcDepot->PickedIndex()));
    d.salesmanCode = bcSalesMan->ItemText(bcSalesMan->PickedIndex());
    d.areaCode = bcArea->ItemText(bcArea->PickedIndex());
    d.companyLedger = bcCompany->ItemText(bcCompany->PickedIndex());
    const int doctor = ComboPick::of(*cboDoctor).picked();
    d.doctorCode = doctor >= 0 ? cboDoctor->itemData(doctor).toString() : QString();
    d.remarks = txtRmk->text();
    d.estimationNo = txtEstNo->text();
    d.deliveryNoteNo = txtDCNo->text();
    d.lines.reserve(lines.size());
    for (int r = 1; r <= lines.size(); ++r) {
        const SalesLine& g = lines.at(r - 1);
        if (faults.at(r - 1) >= 0) continue;
        // Made in its place in the list: a line is large, and never moved.
        SalesDocument::Line& l = d.lines.emplaceBack();
        l.slNo = r;
        l.productCode = g.code;
        l.batchCode = g.batch;
        l.qty = Quantity::fromLeadingNumber(g.qty);
        l.freeQty = Quantity::fromLeadingNumber(g.free);
        l.packing = cell(r, colPack).trimmed().isEmpty() ? QStringLiteral("Single") : cell(r, colPack);
        l.rate = LineFigures::cellValue(g.rate);
        l.discount = LineFigures::cellValue(g.discount);
        l.mrp = LineFigures::cellValue(g.mrp);
        l.tax = LineFigures::cellValue(g.tax);
        l.amount = LineFigures::cellValue(g.amount);
        l.dosageCode = g.dosage;
    }
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        if (!flxadjust->TextMatrix(r, 0).isEmpty()) continue;
        d.adjustments.append({flxadjust->TextMatrix(r, 2).compare(QLatin1String("Add"), Qt::CaseInsensitive) == 0,
                              flxadjust->TextMatrix(r, 3), LineFigures::cellValue(flxadjust->TextMatrix(r, 4))});
    }
    for (int r = 1; r < flxPay->Rows(); ++r) {
        if (!flxPay->TextMatrix(r, 0).isEmpty()) continue;
        d.payments.append({flxPay->TextMatrix(r, 2), flxPay->TextMatrix(r, 3), flxPay->TextMatrix(r, 4),
                           flxPay->TextMatrix(r, 5), flxPay->TextMatrix(r, 6), flxPay->TextMatrix(r, 7),
                           LineFigures::cellValue(flxPay->TextMatrix(r, 8))});
    }
    return d;
}
