// The older sales window's voucher copied to the clipboard and pasted back.

#include "sales/OlderSalesWindow.h"

#include "core/books/BudgetQuestion.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/NamedControls.h"
#include "core/ui/ListFilling.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "sales/OlderSalesClipboard.h"
#include "sales/SalesMrp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace OlderInvoiceFigures;
using namespace OlderSales;

void OlderSalesWindow::CopyVoucher() {
    using VoucherClipboard::Row;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    VoucherClipboard::Voucher v;
    Row& h = v.header;
    h.set(QStringLiteral("TransType"), transType());
    h.set(QStringLiteral("VNo"), typedNumber());
    h.set(QStringLiteral("TransDate"), dtpDate->Value());
    h.set(QStringLiteral("RegNo"), QString::number(txtRegNo ? leadingWholeNumber(txtRegNo->Text()) : 0));
    h.set(QStringLiteral("RegYear"), txtRegYear ? leadingWholeNumber(txtRegYear->Text()) : 0);
    h.set(QStringLiteral("LedCodeDr"), partyCode());
    h.set(QStringLiteral("Amt"), moneyOf(lblNetAmt->text()));
    h.set(QStringLiteral("CashDiscPer"), txtCDiscPer ? moneyOf(txtCDiscPer->Text()) : Money());
    h.set(QStringLiteral("CashDisc"), moneyOf(txtCashDisc->Text()));
    h.set(QStringLiteral("Remarks"), txtRmk->text());
    h.set(QStringLiteral("employeecode"), listCode(bcSalesMan).trimmed());
    h.set(QStringLiteral("patient"), txtPatName ? txtPatName->text().trimmed() : QString());
    h.set(QStringLiteral("AreaCode"), listCode(bcArea));
    copyHeader(h);
    // Free goods are copied while the settings take them, and from a recalled
    // voucher that keeps its own (as its save keeps them).
    const bool freeCopied = (gSalesFree || keepsFreeGoods_) && cols_.free >= 0;
    int slNo = 0;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        if (!flxProduct->TextMatrix(r, kMarkColumn).trimmed().isEmpty()) continue;
        Row d;
        d.set(QStringLiteral("SlNo"), ++slNo);
        d.set(QStringLiteral("PCode"), flxProduct->TextMatrix(r, kCodeColumn).trimmed());
        d.set(QStringLiteral("pname"), flxProduct->TextMatrix(r, kProductColumn));
        d.set(QStringLiteral("manufacturer"), flxProduct->TextMatrix(r, kManufacturerColumn));
        d.set(QStringLiteral("Qty"), qtyOf(flxProduct->TextMatrix(r, cols_.qty)));
        d.set(QStringLiteral("FreeQty"), freeCopied ? qtyOf(flxProduct->TextMatrix(r, cols_.free)) : Quantity());
        d.set(QStringLiteral("BatchCode"), flxProduct->TextMatrix(r, cols_.batch));
        d.set(QStringLiteral("RateID"), cols_.multi >= 0 ? rateIdOf(flxProduct->TextMatrix(r, cols_.multi)) : -1);
        d.set(QStringLiteral("Rate"), value(r, cols_.rate));
        d.set(QStringLiteral("Discper"), value(r, cols_.discPer));
        d.set(QStringLiteral("Discamt"), value(r, cols_.discAmt));
        d.set(QStringLiteral("Packing"), cols_.packing >= 0 ? flxProduct->TextMatrix(r, cols_.packing).trimmed() : QString());
        d.set(QStringLiteral("CF"), cols_.cf >= 0 ? qtyOf(flxProduct->TextMatrix(r, cols_.cf)) : Quantity());
        d.set(QStringLiteral("tax"), value(r, cols_.tax));
        d.set(QStringLiteral("ast"), value(r, cols_.ast));
        d.set(QStringLiteral("Salesrate"), value(r, cols_.salesRate));
        // The expiry month's first or last day, as the window writes it.
        const QDate month = QLocale::c().toDate(flxProduct->TextMatrix(r, cols_.expiry), QStringLiteral("MMM/yyyy"));
        if (month.isValid())
            d.set(QStringLiteral("expirydate"),
                  older_.clipboardExpiryAtMonthEnd ? month.addMonths(1).addDays(-1) : month);
        else d.setNull(QStringLiteral("expirydate"));
        v.details << d;
    }
    int adj = 0;
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        if (!flxadjust->TextMatrix(r, aMark).trimmed().isEmpty()) continue;
        ++adj;
        const QString kind = flxadjust->TextMatrix(r, aKind);
        if (kind != QLatin1String("Add") && kind != QLatin1String("Less")) continue;
        Row l;
        l.set(QStringLiteral("SlNo"), adj);
        l.set(QStringLiteral("VDate"), dtpDate->Value());
        l.set(QStringLiteral("VType"), transType());
        l.set(QStringLiteral("VNo"), txtBillNo->Text().trimmed());
        l.set(QStringLiteral("LedCode"), adjLedgerCode(flxadjust->TextMatrix(r, aAccount)));
        l.set(QStringLiteral("Particulars"), older_.clipboardPartyByCode ? partyCode() : bcPartyAcc->Text());
        const Money amount = moneyOf(flxadjust->TextMatrix(r, aAmount));
        if (kind == QLatin1String("Add")) {
            l.setNull(QStringLiteral("DbAmt"));
            l.set(QStringLiteral("CrAmt"), amount);
        } else {
            l.set(QStringLiteral("DbAmt"), amount);
            l.setNull(QStringLiteral("CrAmt"));
        }
        l.set(QStringLiteral("Narration"), txtRmk->text());
        l.set(QStringLiteral("blnAdjust"), older_.clipboardAdjustFlag);
        v.ledger << l;
    }
    const Outcome out = VoucherClipboard::copy(gConn, olderSalesClipboardMap(), v);
    QApplication::restoreOverrideCursor();
    if (!out.ok()) out.show(this, frame_.caption);
}

void OlderSalesWindow::PasteVoucher() {
    if (MsgBox::show(VoucherClipboard::pasteQuestion(), MsgBox::YesNo, frame_.caption, this) != MsgBox::Yes) return;
    if (blnNewVoucher) {
        const QString number = txtBillNo->Text();
        Clear();
        txtBillNo->setText(number);
    } else {
        // A stored voucher under edit stays the one recalled, under its number
        // and still under edit: only its entries make way for the paste.
        DisableGrid();
        clearEntries();
        EnableGrid();
    }
    DisableGrid();
    try {
        const VoucherClipboard::Voucher v = VoucherClipboard::paste(gConn, olderSalesClipboardMap());
        if (v.hasHeader()) {
            const VoucherClipboard::Row& h = v.header;
            if (h.date(QStringLiteral("TransDate")).isValid())
                sbSetPeriodPicker(dtpDate, dateText(h.date(QStringLiteral("TransDate"))));
            if (txtRegNo)
                txtRegNo->setText(h.isNull(QStringLiteral("RegNo")) ? QStringLiteral("0") : h.text(QStringLiteral("RegNo")));
            if (txtRegYear) txtRegYear->setText(h.text(QStringLiteral("RegYear")));
            if (txtPatName) txtPatName->setText(h.text(QStringLiteral("patient")));
            if (txtCDiscPer)
                txtCDiscPer->setText(h.isNull(QStringLiteral("CashDiscPer")) ? QStringLiteral("0")
                                                                             : fmt(h.money(QStringLiteral("CashDiscPer"))));
            {
                const QSignalBlocker quiet(txtCashDisc);
                txtCashDisc->setText(fmt(h.money(QStringLiteral("CashDisc"))));
            }
            txtRmk->setText(h.text(QStringLiteral("Remarks")));
            if (bcSalesMan)
                bcSalesMan->setListIndex(bcSalesMan->ItemTextIndex(h.text(QStringLiteral("employeecode")).trimmed()));
            // The depot by its code or by its name: the older windows write either.
            const QString depot = h.text(QStringLiteral("depot")).trimmed();
            bool isCode = false;
            const int depotCode = depot.toInt(&isCode);
            if (isCode) sbSelectItemData(bcDepot, qint16(depotCode));
            else if (bcDepot->ListTextIndex(depot) >= 0) bcDepot->setListIndex(bcDepot->ListTextIndex(depot));
            if (bcDepot->ListIndex() >= 0) intDepotCode = qint16(bcDepot->ItemData(bcDepot->ListIndex()));
            if (txtDueDays) txtDueDays->setText(QString::number(h.value(QStringLiteral("DueDays")).toInt()));
            if (gBlnArea && bcArea)
                bcArea->setListIndex(bcArea->ItemTextIndex(h.text(QStringLiteral("AreaCode")).trimmed()));
            pasteHeader(h);
        }
        if (v.ledger.isEmpty()) emptyAdjustGrid();
        int r = 0;
        for (const VoucherClipboard::Row& l : v.ledger) {
            flxadjust->setRows(++r + 1);
            flxadjust->setTextMatrix(r, aMark, QString());
            flxadjust->setTextMatrix(r, aSlNo, QString::number(r));
            flxadjust->setTextMatrix(r, aAccount, adjLedgerName(l.text(QStringLiteral("LedCode")).trimmed()));
            const bool add = l.isNull(QStringLiteral("DbAmt"));
            flxadjust->setTextMatrix(r, aKind, add ? QStringLiteral("Add") : QStringLiteral("Less"));
            flxadjust->setTextMatrix(r, aAmount, fmt(l.money(add ? QStringLiteral("CrAmt") : QStringLiteral("DbAmt"))));
            showAdjustKind(add);
        }
        if (!v.details.isEmpty()) flxProduct->setRows(1);
        r = 0;
        for (const VoucherClipboard::Row& d : v.details) {
            flxProduct->setRows(++r + 1);
            flxProduct->setRow(r);
            setCell(kSlNoColumn, QString::number(r));
            setCell(kCodeColumn, d.text(QStringLiteral("PCode")).trimmed());
            setCell(kProductColumn, d.text(QStringLiteral("pname")));
            setCell(cols_.qty, fmtQty(d.quantity(QStringLiteral("Qty"))));
            const QString batch = d.text(QStringLiteral("BatchCode")).trimmed();
            if (!d.isNull(QStringLiteral("Packing"))) put(cols_.packing, d.text(QStringLiteral("Packing")));
            const int rateId = d.value(QStringLiteral("RateID")).toInt();
            put(cols_.multi, rateTextOf(rateId < 0 ? 0 : rateId));
            FillBatchDetails(cell(kCodeColumn), batch);
            if (!d.isNull(QStringLiteral("FreeQty"))) put(cols_.free, fmtQty(d.quantity(QStringLiteral("FreeQty"))));
            if (!d.isNull(QStringLiteral("Packing"))) put(cols_.packing, d.text(QStringLiteral("Packing")));
            setCell(cols_.rate, fmt(d.money(QStringLiteral("Rate"))));
            setCell(cols_.discPer, fmt(d.money(QStringLiteral("Discper"))));
            setCell(cols_.discAmt, fmt(d.money(QStringLiteral("Discamt"))));
            setCell(kManufacturerColumn, d.text(QStringLiteral("manufacturer")));
            setCell(cols_.batch, batch);
            // Every pasted line is worked out again from what it now holds.
            Calc_Amt();
        }
        flxProduct->setRow(1);
        flxProduct->setCol(kCodeColumn);
        EnableGrid();
        Calc_AdjustAmt();
        Calc_TotAmt();
        Calc_TotQty();
        hideEditors();
        if (dtpDate->isEnabled()) dtpDate->setFocus();
    } catch (const std::exception& e) {
        // A failed paste leaves the grids free.
        EnableGrid();
        tell(e);
    }
}
