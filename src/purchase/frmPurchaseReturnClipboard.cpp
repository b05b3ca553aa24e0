// The purchase return window's voucher copied to the clipboard and pasted back.

#include "purchase/frmPurchaseReturn.h"

#include "core/books/BudgetQuestion.h"
#include "core/books/LedgerBalances.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/controls/TextBoxControl.h"
#include "core/numbers/Conversions.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/Twips.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryColumns.h"
#include "core/ui/HeaderStacker.h"
#include "core/ui/ListFilling.h"
#include "core/ui/NamedControls.h"
#include "core/ui/VoucherClipboard.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/clsDays.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "printing/OlderFormPrint.h"
#include "purchase/PurchaseParties.h"
#include "purchase/frmPurchaseReturnParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace PurchaseReturnRows;
using namespace PurchaseReturnParts;

namespace {

// The clipboard columns this window writes and reads back.
using VoucherClipboard::Table;
const VoucherClipboard::FieldMap kClipboardMap = {
    {Table::Header, "Code"},          {Table::Header, "TransType"},   {Table::Header, "VNo"},
    {Table::Header, "TransDate", true, true}, {Table::Header, "DoctCode"}, {Table::Header, "LedCodeDr"},
    {Table::Header, "LedCodeCr"},     {Table::Header, "Amt"},         {Table::Header, "Remarks", true, true},
    {Table::Header, "employeecode"},  {Table::Header, "depot", true, true}, {Table::Header, "DueDays"},
    {Table::Header, "CashDisc", true, true}, {Table::Header, "supplier", true, true},
    {Table::Details, "Code"},         {Table::Details, "SlNo", true, true}, {Table::Details, "PCode", true, true},
    {Table::Details, "pname", true, true}, {Table::Details, "manufacturer"}, {Table::Details, "Qty", true, true},
    {Table::Details, "FreeQty", true, true}, {Table::Details, "BatchCode", true, true},
    {Table::Details, "Rate", true, true}, {Table::Details, "Discper", true, true},
    {Table::Details, "Packing", true, true}, {Table::Details, "CF"}, {Table::Details, "tax", true, true},
    {Table::Details, "ast", true, true}, {Table::Details, "vat", true, true}, {Table::Details, "Salesrate"},
    {Table::Details, "expirydate"},
    {Table::Ledger, "SlNo", true, true}, {Table::Ledger, "VDate"},     {Table::Ledger, "VType"},
    {Table::Ledger, "VNo"},           {Table::Ledger, "LedCode", true, true}, {Table::Ledger, "Particulars"},
    {Table::Ledger, "DbAmt", true, true}, {Table::Ledger, "CrAmt", true, true}, {Table::Ledger, "Narration"},
    {Table::Ledger, "blnAdjust"}};

}  // namespace

void frmPurchaseReturn::sbCopyVoucher() {
    using VoucherClipboard::Row;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Outcome out = Outcome::done();
    try {
        VoucherClipboard::Voucher v;
        v.header.set("TransType", kType);
        v.header.set("VNo", leadingWholeNumber(txtBillNo->Text()));
        v.header.set("TransDate", dtpDate->Value());
        v.header.set("DoctCode", QString());
        const int party = bcPartyAcc->ListIndex();
        v.header.set("LedCodeDr", party >= 0 ? bcPartyAcc->ItemText(party) : QString());
        v.header.set("LedCodeCr", strReturnAccCode);
        v.header.set("Amt", valueOf(lblNetAmt->text()));
        v.header.set("Remarks", txtRmk->text());
        v.header.set("employeecode", QString());
        v.header.set("depot", bcDepot->Text());
        v.header.set("DueDays", 0);
        v.header.set("CashDisc", valueOf(txtDis->Text()));
        v.header.set("supplier", txtSupplier->text());
        int line = 0;
        for (int r = 1; r < flxProduct->Rows(); ++r) {
            const auto at = [&](int c) { return flxProduct->TextMatrix(r, c); };
            if (!at(Mark).isEmpty()) continue;
            Row d;
            d.set("SlNo", ++line);
            d.set("PCode", at(Code).trimmed());
            d.set("pname", at(Product));
            QString maker;
            const QVariant m = gConn.scalar(QStringLiteral("SELECT m.ManfName FROM product p JOIN manufacturer m ON "
                                                           "m.ManfCode = p.ManfCode WHERE p.pCode = ?"),
                                            {at(Code).trimmed()});
            if (!m.isNull()) maker = m.toString();
            d.set("manufacturer", maker);
            d.set("Qty", Quantity::fromLeadingNumber(at(Qty)));
            d.set("FreeQty", blnShowFree ? Quantity::fromLeadingNumber(at(Free)) : Quantity());
            d.set("BatchCode", at(Batch));
            d.set("Rate", valueOf(at(PurRate)));
            d.set("Discper", valueOf(at(DiscPer)));
            d.set("Packing", at(Packing).trimmed());
            d.set("CF", Quantity::fromLeadingNumber(at(Cf)));
            d.set("tax", valueOf(at(TaxPer)));
            d.set("ast", valueOf(at(AstPer)));
            d.set("vat", valueOf(at(VatPer)));
            d.set("Salesrate", valueOf(at(SalesRate)));
            const QDate expiry = expiryOf(at(Expiry));
            if (expiry.isValid()) d.set("expirydate", QDate(expiry.year(), expiry.month(), 1));
            else d.setNull("expirydate");
            v.details << d;
        }
        int adjust = 0;
        for (int r = 1; r < flxadjust->Rows(); ++r) {
            if (!flxadjust->TextMatrix(r, AdjMark).isEmpty()) continue;
            ++adjust;
            const QString kind = flxadjust->TextMatrix(r, AddLess);
            if (kind != QLatin1String("Add") && kind != QLatin1String("Less")) continue;
            Row a;
            a.set("SlNo", adjust);
            a.set("VDate", dtpDate->Value());
            a.set("VType", kType);
            a.set("VNo", txtBillNo->Text().trimmed());
            const QString account = flxadjust->TextMatrix(r, Account);
            AccountLookup* list = gLedgerCache();
            a.set("LedCode", list ? list->GetCode(account).toString() : QString());
            a.set("Particulars", bcPartyAcc->Text());
            const Money amount = valueOf(flxadjust->TextMatrix(r, AdjAmount));
            if (kind == QLatin1String("Less")) {
                a.set("DbAmt", amount);
                a.setNull("CrAmt");
            } else {
                a.setNull("DbAmt");
                a.set("CrAmt", amount);
            }
            a.set("Narration", txtRmk->text());
            a.set("blnAdjust", -1);
            v.ledger << a;
        }
        out = VoucherClipboard::copy(gConn, kClipboardMap, v);
    } catch (const std::exception& e) {
        out = Outcome::failure(e);
    }
    QApplication::restoreOverrideCursor();
    out.show(this, kCaption);
}

void frmPurchaseReturn::sbPasteVoucher() {
    if (MsgBox::show(VoucherClipboard::pasteQuestion(), MsgBox::YesNo, kCaption, this) != MsgBox::Yes) {
        blnPasting = false;
        return;
    }
    // A saved voucher being edited stays the one its save replaces.
    const bool wasNew = blnNewVoucher;
    const std::optional<StoredPurchase> recalled = recalled_;
    Clear();
    blnNewVoucher = wasNew;
    if (!wasNew) recalled_ = recalled;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DisableGrid();
    try {
        const VoucherClipboard::Voucher v = VoucherClipboard::paste(gConn, kClipboardMap);
        if (v.hasHeader()) {
            sbSetPeriodPicker(dtpDate, dateText(v.header.date("TransDate")));
            txtRmk->setText(v.header.text("Remarks"));
            txtSupplier->setText(v.header.text("supplier"));
            bcDepot->setText(v.header.text("depot"));
            const int depot = bcDepot->ListTextIndex(v.header.text("depot"));
            if (depot >= 0) {
                bcDepot->setListIndex(depot);
                intDepotCode = qint16(bcDepot->ItemData(depot));
            }
            txtDis->setText(v.header.isNull("CashDisc") ? QString() : fmt(v.header.money("CashDisc")));
        }
        flxadjust->Clear();
        flxadjust->setRows(2);
        flxadjust->setFormatString(kAdjustWideFormat);
        int r = 0;
        for (const VoucherClipboard::Row& a : v.ledger) {
            ++r;
            if (r >= flxadjust->Rows()) flxadjust->setRows(r + 1);
            flxadjust->setTextMatrix(r, AdjMark, QString());
            flxadjust->setTextMatrix(r, AdjSlNo, QString::number(r));
            const QVariant name = gConn.scalar(QStringLiteral("SELECT LedName FROM accountledger WHERE LedCode = ?"),
                                               {a.text("LedCode")});
            flxadjust->setTextMatrix(r, Account, name.isNull() ? QString() : name.toString());
            const bool add = a.isNull("DbAmt");
            flxadjust->setTextMatrix(r, AddLess, add ? QStringLiteral("Add") : QStringLiteral("Less"));
            cboaddless->setCurrentIndex(add ? 0 : 1);
            flxadjust->setTextMatrix(r, AdjAmount, fmt(add ? a.money("CrAmt") : a.money("DbAmt")));
            txtAmt->setText(flxadjust->TextMatrix(r, AdjAmount));
        }
        if (!v.details.isEmpty()) {
            emptyItemRows();
            r = 0;
            for (const VoucherClipboard::Row& d : v.details) {
                ++r;
                putItemRow(r, {QString(), QString::number(r), d.text("PCode")});
                flxProduct->setRow(r);
                setCell(Qty, fmtQty(d.quantity("Qty")));
                if (!d.isNull("FreeQty")) setCell(Free, fmtQty(d.quantity("FreeQty")));
                setCell(PurRate, fmt(d.money("Rate")));
                setCell(DiscPer, fmt(d.money("Discper")));
                setCell(Product, d.text("pname"));
                setCell(Batch, d.text("BatchCode"));
                sbFillBatchDetails(d.text("BatchCode"), d.text("PCode"), false);
                if (!d.isNull("Packing")) setCell(Packing, d.text("Packing"));
                setCell(TaxPer, d.isNull("tax") ? QStringLiteral("0.00") : fmt(d.money("tax")));
                setCell(AstPer, d.isNull("ast") ? QStringLiteral("0.00") : fmt(d.money("ast")));
                setCell(VatPer, d.isNull("vat") ? QStringLiteral("0.00") : fmt(d.money("vat")));
                // Every pasted line's figures from what it now holds.
                writeFigures(*flxProduct, r, rowFigures(*flxProduct, r, Rules::current()));
                setCell(Mark, rowIncomplete(*flxProduct, r) ? QStringLiteral("x") : QString());
            }
            flxProduct->setRow(1);
            flxProduct->setCol(Code);
        }
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), MsgBox::Critical, kCaption, this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    EnableGrid();
    adjshowcross();
    Calc_AdjustAmt();
    calc_taxes();
    Calc_TotAmt();
    hideEditors();
    cboaddless->hide();
    txtAmt->hide();
    if (dtpDate->isEnabled()) dtpDate->setFocus();
    blnPasting = false;
    QApplication::restoreOverrideCursor();
}
