// The purchase invoice window's saving side: the document handed to the
// store, Save, Print, the bar-code labels, the recall and cancel of a saved
// invoice, and the loading from a material receipt, an estimation or an invoice.

#include "purchase/frmNewPurchaseInvoice.h"

#include "core/hooks/OwedListRows.h"
#include "core/books/BudgetQuestion.h"
#include "core/books/CreditLimit.h"
#include "core/books/LedgerSql.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/hooks/DetailsWindow.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/BatchRates.h"
#include "core/stock/SinglePack.h"
#include "core/stock/TaxLookups.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "printing/BarcodeLabels.h"
#include "purchase/PurchaseGridLines.h"
#include "purchase/frmNewPurchaseInvoiceParts.h"
#include "shell/frmGetdetails.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <climits>

using namespace PurchaseGridLines;
using namespace NewPurchaseInvoiceParts;

// ---- saving side ---------------------------------------------------------------------

namespace {

// An expiry cell ("MMM/yyyy", or "MMM/yy" as a recall shows it) as a day of its month.
QDate expiryOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    QDate d = QLocale::c().toDate(t, QStringLiteral("MMM/yyyy"));
    if (!d.isValid()) {
        d = QLocale::c().toDate(t, QStringLiteral("MMM/yy"));
        if (d.isValid() && d.year() < 2000) d = d.addYears(100);
    }
    return d;
}

} // namespace

namespace {

// The cells that tell a recalled line unchanged.
constexpr std::initializer_list<int> kFigureCells = {Code, Batch, Expiry, Qty,    Free, Disc, PurRate,
                                                     SalesRate, Mrp, Packing, Cf, Tax, Amount};

}  // namespace

std::optional<ChargedTaxes> frmNewPurchaseInvoice::chargedTaxes(int gridRow) const {
    if (auto recalled = keptLines_.charged(*flxProd, gridRow, kFigureCells)) return recalled;
    if (auto priced = pricedLines_.charged(*flxProd, gridRow, kPricedCells)) return priced;
    // A row no pricing wrote (its cells put there whole): priced as it stands.
    // A read that fails leaves the row to the details window's own working.
    if (gridRow < 1 || gridRow >= flxProd->Rows()) return std::nullopt;
    const PurchaseLine line = itemLine(*flxProd, gridRow);
    const QString code = line.productCode.trimmed();
    if (code.isEmpty()) return std::nullopt;
    try {
        const std::optional<PurchaseLinePrice> p =
            priceLineAsShown(gConn, purchaseSlabs(gConn, {code}, dtpDate->Value()),
                             PurchaseTaxSwitches::fromProgramState(), GiveCategory(gConn, code) == 1, line);
        if (p) return p->taxes;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

PurchaseDocument frmNewPurchaseInvoice::document(const QList<int>& leftOut) const {
    PurchaseDocument d;
    d.type = strType_;
    d.number = leadingInt(TxtVNo->text());
    d.date = dtpDate->Value();
    const int depot = bcDepot->ListIndex();
    d.depot = depot < 0 ? qint16(-1) : qint16(bcDepot->ItemData(depot));
    const int party = bcPartyAcc->ListIndex();
    d.partyCode = party < 0 ? QString() : bcPartyAcc->ItemText(party);
    d.partyName = bcPartyAcc->Text().trimmed();
    const int supplier = bcSuplier->ListIndex();
    d.supplierCode = supplier < 0 ? QString() : bcSuplier->ItemText(supplier);
    d.invoiceNo = txtInvNo->text();
    d.mrNo = std::max(0, leadingInt(txtMRNo->text()));
    d.sourceNo = std::max(0, leadingInt(txtPENo->text()));
    if (txtDueDays->isEnabled()) d.dueDays = leadingInt(txtDueDays->text());
    d.remarks = txtRmk->text();
    d.total = Money::fromLeadingNumber(txttotamt->text());
    d.net = Money::fromLeadingNumber(txtnettot->text());
    d.grand = Money::fromLeadingNumber(txtgrndtot->text());
    d.discountTotal = Money::fromLeadingNumber(txttotdis->text());
    d.addDiscount = Money::fromLeadingNumber(txtAddDis->text());
    d.totalTax = Money::fromLeadingNumber(txttottax->text());
    // The box shows the round-off signed; the document keeps it with its sign apart.
    d.roundOff = Money::fromLeadingNumber(txtroundamt->text()).abs();
    d.roundSign = strRoundSign;
    for (int r = 1; r < flxProd->Rows(); ++r) {
        if (!flxProd->TextMatrix(r, Mark).isEmpty() || leftOut.contains(r)) continue;
        const PurchaseLine l = itemLine(*flxProd, r);
        PurchaseDocLine dl;
        dl.gridRow = r;
        dl.productCode = l.productCode;
        dl.batchCode = l.batchCode;
        dl.expiry = expiryOf(flxProd->TextMatrix(r, Expiry));
        dl.qty = l.quantity;
        dl.freeQty = l.freeQuantity;
        dl.discount = l.discount;
        dl.purRate = l.purRate;
        dl.salesRate = l.salesRate;
        dl.mrp = l.mrp;
        dl.packing = flxProd->TextMatrix(r, Packing);
        dl.cf = l.cf;
        dl.tax = l.tax;
        dl.amount = l.amount;
        dl.cells = VoucherLine::fromGrid(*flxProd, r, true);
        dl.charged = chargedTaxes(r);
        d.lines << dl;
    }
    Money taken;
    for (const PurchaseDocLine& l : d.lines) taken += l.purRate * l.qty + l.tax - l.amount;
    d.discountTaken = taken.roundedHalfAway(2);
    // The adjustment accounts by name, in one query.
    QStringList names;
    QList<int> rows;
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        const AdjustmentLine a{flxadjust->TextMatrix(r, AddLess), flxadjust->TextMatrix(r, Account).trimmed(),
                               moneyAt(*flxadjust, r, AdjAmount)};
        // The rows the Adjustments box counts, whatever their mark shows.
        if (!a.isComplete(d.partyName)) continue;
        rows << r;
        if (!names.contains(a.account)) names << a.account;
    }
    QHash<QString, QString> codes;
    if (!names.isEmpty()) {
        QVariantList params;
        for (const QString& n : names)
            params << n;
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT LedName, LedCode FROM accountledger WHERE LedName IN (") +
                LedgerSql::placeholders(names.size()) +
                QStringLiteral(") ORDER BY LedCode"),
            params);
        for (; !rs.eof(); rs.moveNext())
            if (!codes.contains(rs.text(QStringLiteral("LedName"))))
                codes.insert(rs.text(QStringLiteral("LedName")), rs.text(QStringLiteral("LedCode")));
    }
    for (int r : rows) {
        const QString name = flxadjust->TextMatrix(r, Account).trimmed();
        d.adjustments << PurchaseAdjustment{flxadjust->TextMatrix(r, AddLess), name, codes.value(name),
                                            moneyAt(*flxadjust, r, AdjAmount)};
    }
    d.pendingRates = pendingBatchRates;
    // A currency chosen in the converter: its rate and code go with the document.
    if (gBlnMultiCurrency && CurrencyCvtr_->ListIndex() >= 0) {
        d.exRate = CurrencyCvtr_->conversionRate();
        d.currencyCode = CurrencyCvtr_->ItemText(CurrencyCvtr_->ListIndex());
    }
    return d;
}

void frmNewPurchaseInvoice::clearForNext() {
    ClearFields();
    dtpDate->setValue(QDate::currentDate());
    proposeVoucherNumber();
    UnsavedEntries::settle(this);
    if (TxtVNo->isEnabled()) TxtVNo->setFocus();
}

bool frmNewPurchaseInvoice::firstRowLeftOut(const QList<int>& notSaved) const {
    return flxProd->TextMatrix(1, Mark) == QLatin1String("x") || notSaved.contains(1);
}

QDate frmNewPurchaseInvoice::latestDocumentDate() {
    QDate latest = QDate::currentDate();
    if (gBlnDayClosing && voucherDateAfterClosing(latest, QDateTime::currentDateTime()) != latest)
        latest = latest.addDays(1);
    return latest;
}

std::optional<PurchaseRefusal> frmNewPurchaseInvoice::purchaseRefusal(const PurchaseDocument& doc,
                                                                      const QList<int>& notSaved) const {
    return checkPurchase(gConn, doc, blnNewVoucher, gBlnAnySupplier, firstRowLeftOut(notSaved),
                         latestDocumentDate());
}

void frmNewPurchaseInvoice::showRefusal(const PurchaseRefusal& refusal, const QString& caption) {
    MsgBox::show(refusal.message, MsgBox::Information, refusal.captionTitle ? caption : fnAppTitle(), this);
    if (refusal.focus == QLatin1String("flxProd")) {
        flxProd->setRow(1);
        flxProd->setCol(Code);
    }
    // An empty number is typed at once.
    if (refusal.focus == QLatin1String("TxtVNo")) TxtVNo->setEnabled(true);
    if (auto* w = findChild<QWidget*>(refusal.focus); w && w->isEnabled()) w->setFocus();
}

std::optional<Outcome> frmNewPurchaseInvoice::saveWhenChecksPass(const QString& caption, int* saved) {
    // A shown document stands under its number; an edit is no new one.
    if (!blnNewVoucher || blnEditMode || blnGridLocked || leadingInt(TxtVNo->text()) <= 0) return std::nullopt;
    if (!purchaseRowsNotSaved(*flxProd).isEmpty()) return std::nullopt;
    const PurchaseDocument doc = document();
    if (purchaseRefusal(doc, {})) return std::nullopt;
    // The budget is read (when the company checks it) before the save: a
    // verdict that says nothing stands whatever the credit limit answers.
    clsAccount accounts(gConn);
    if (budgetVerdict(accounts, doc.partyCode, doc.grand, doc.date, gExceedBudget) != BudgetVerdict::Go)
        return std::nullopt;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto out = PurchaseStore(gConn).saveNewIfChecksPass(
        doc, caption, [&doc](const PartySaveReads& reads) { return purchaseChecksQuiet(reads, doc.grand); }, saved);
    QApplication::restoreOverrideCursor();
    if (out) finishSave(*out, doc, *saved, caption);
    return out;
}

void frmNewPurchaseInvoice::finishSave(const Outcome& out, const PurchaseDocument& doc, int saved,
                                       const QString& caption) {
    if (!out.ok()) {
        // The window keeps every entry, and an edited document stays in edit mode.
        out.show(this, caption);
        return;
    }
    TxtVNo->setText(QString::number(saved));
    billno = qint16(std::clamp(saved, 0, 32767));
    vDate = doc.date;
    // Printing waits until the document is committed.
    if (chkPrint->isChecked()) printDocument();
    if (strType_ == QLatin1String("PI") && chkBarCode->isChecked()) cmdBarCode_Click();
    // The party's row and the rows of the products whose stock moved (the
    // lines', and the recalled document's) are read with the next number.
    QStringList products;
    for (const auto& l : doc.lines) products << l.productCode.trimmed();
    if (recalled_)
        for (const StoredPurchaseLine& l : recalled_->lines) products << l.productCode.trimmed();
    OwedListRows::owe({doc.partyCode}, products);
    blnEditMode = false;
    clearForNext();
}

void frmNewPurchaseInvoice::CmdSave_Click() {
    const QString caption = windowTitle();
    if (!holdsButtonRight(this, QLatin1Char('S'), caption)) return;
    if (!commitOpenEditors()) return;
    try {
        // A new document whose checks have nothing to say is saved at once,
        // the party read by the save itself; any other goes the long way,
        // which reads and asks before its transaction.
        int saved = 0;
        if (saveWhenChecksPass(caption, &saved)) return;
        const int number = leadingInt(TxtVNo->text());
        // The number, the party's group and its credit limit are read in one statement.
        const int party = bcPartyAcc->ListIndex();
        const QString partyCode = party < 0 ? QString() : bcPartyAcc->ItemText(party);
        const QString partyName = bcPartyAcc->Text().trimmed();
        PartySaveReads reads = readPartySaveChecks(gConn, number, strType_, partyName, partyCode);
        if (number > 0 && !blnEditMode && reads.numberTaken) {
            MsgBox::show(QStringLiteral("Only New Invoice or Edited Invoice Can be saved ...!"), MsgBox::OkOnly,
                         QString(), this);
            // A shown saved document is cleared; typed entries under a taken number are kept.
            if (blnGridLocked) clearForNext();
            TxtVNo->setEnabled(true);
            TxtVNo->setFocus();
            TxtVNo->selectAll();
            return;
        }
        // The number, depot, supplier and party are asked for before the rows left out.
        {
            PurchaseDocument head;
            head.number = number;
            head.depot = bcDepot->ListIndex() < 0 ? qint16(-1) : qint16(0);
            const int supplier = bcSuplier->ListIndex();
            head.supplierCode = supplier < 0 ? QString() : bcSuplier->ItemText(supplier);
            head.partyCode = partyCode;
            if (const auto refusal = checkPurchaseHeader(head, gBlnAnySupplier)) {
                showRefusal(*refusal, caption);
                return;
            }
        }
        // The rows the save leaves out are not marked in the grid: a refused save changes nothing there.
        const QList<int> notSaved = purchaseRowsNotSaved(*flxProd);
        if (!notSaved.isEmpty()) {
            QStringList list;
            for (int r : notSaved)
                list << QString::number(r);
            if (MsgBox::show(QStringLiteral("The row[s] ") + list.join(QLatin1Char(',')) +
                                 QStringLiteral(" can't be saved.\r\n Do you want to continue?"),
                             MsgBox::YesNo | MsgBox::Question, caption, this) != MsgBox::Yes)
                return;
            // Yes: the rows left out are marked and count in no total, so the
            // document stores, taxes and posts the kept rows alone, and the
            // window (and its print) shows what is saved.
            recomputeTotals(notSaved);
            // The party as it stands once the question is answered.
            reads = readPartySaveChecks(gConn, number, strType_, partyName, partyCode);
        }
        const PurchaseDocument doc = document(notSaved);
        if (const auto refusal = checkPurchaseLines(gConn, doc, blnNewVoucher, firstRowLeftOut(notSaved))) {
            showRefusal(*refusal, caption);
            return;
        }
        if (!reads.cashParty() && ChkCreditLimitDr(gConn, doc.partyCode, doc.grand, reads.limit, reads.balance))
            return;
        clsAccount accounts(gConn);
        PartyQuestions questions;
        questions.party = doc.partyCode;
        questions.credit = CreditSide::None; // the credit limit is asked above
        questions.creditAmount = doc.grand;
        questions.budgetAmount = doc.grand;
        questions.date = doc.date;
        questions.budgetSetting = gExceedBudget;
        if (!partyAllowsSave(gConn, accounts, questions, caption, this)) return;
        // The dates last, once the party's limits are answered.
        if (const auto refusal = checkPurchaseDate(doc, latestDocumentDate())) {
            showRefusal(*refusal, caption);
            return;
        }

        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Outcome out = PurchaseStore(gConn).save(doc, blnNewVoucher, caption, &saved,
                                                      !blnNewVoucher && recalled_ ? &*recalled_ : nullptr);
        QApplication::restoreOverrideCursor();
        finishSave(out, doc, saved, caption);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle(), this);
    }
}

void frmNewPurchaseInvoice::printDocument() {
    frmGetdetails details;
    details.frminv = this;
    gDetailsType = strType_;
    details.Form_Load();
    PrintHook::printOut(this, &details, strType_);
}

void frmNewPurchaseInvoice::CmdPrint_Click() {
    if (!holdsButtonRight(this, QLatin1Char('P'), windowTitle())) return;
    printDocument();
}

// Bar-code labels go through the label designer, reached by name.
void frmNewPurchaseInvoice::cmdBarCode_Click() {
    if (!holdsButtonRight(this, QLatin1Char('P'), windowTitle())) return;
    printBarcodeLabels(this, windowTitle());
}

void frmNewPurchaseInvoice::lblgetdet_Click() {
    intSupplierIndex = qint16(bcSuplier->ListIndex());
    if (QWidget* details = DetailsWindow::open(this, strType_)) detailsWindow_ = details;
}

void frmNewPurchaseInvoice::fillAdjustments(const QList<StoredPurchaseAdjustment>& adjustments) {
    prepare(*flxadjust, kAdjustFormat);
    flxadjust->setEnabled(true);
    int row = 1;
    for (const StoredPurchaseAdjustment& a : adjustments) {
        if (row >= flxadjust->Rows()) flxadjust->setRows(row + 1);
        flxadjust->setTextMatrix(row, AdjMark, QString());
        flxadjust->setTextMatrix(row, AdjSlNo, QString::number(row));
        flxadjust->setTextMatrix(row, AddLess, a.kind);
        flxadjust->setTextMatrix(row, Account, a.ledName);
        flxadjust->setTextMatrix(row, AdjAmount, a.amount.toString(2));
        ++row;
    }
    SumAdjustments();
}

void frmNewPurchaseInvoice::ShowRecord(bool) {
    const auto shown = qScopeGuard([this] { UnsavedEntries::settle(this); });
    const int number = leadingInt(TxtVNo->text());
    std::optional<StoredPurchase> s;
    try {
        s = PurchaseStore(gConn).recall(strType_, number);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle(), this);
        return;
    }
    if (!s) {
        const bool fetched = blnRecFetch;
        ClearFields();
        blnRecFetch = fetched;
        txtMRNo->setText(QStringLiteral("0"));
        if (TxtVNo->isEnabled()) TxtVNo->setFocus();
        return;
    }
    const QString vno = TxtVNo->text();
    const bool vnoEnabled = TxtVNo->isEnabled(), fetched = blnRecFetch;
    ClearFields();
    recalled_ = s;
    TxtVNo->setText(vno);
    TxtVNo->setEnabled(vnoEnabled);
    blnRecFetch = fetched;
    try {
        dtpDate->setValue(s->date.isValid() ? s->date : QDate::currentDate());
        vDate = dtpDate->Value();
        billno = qint16(std::clamp(number, 0, 32767));
        txtInvNo->setText(s->invoiceNo);
        txtPENo->setText(QString::number(s->sourceNo));
        sbSelectItemData(bcDepot, s->depot);
        bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(s->partyCode));
        if (strType_ == QLatin1String("PI")) ShowPartyDLNo();
        bcSuplier->setListIndex(s->supplierCode.isEmpty() ? -1 : bcSuplier->ItemTextIndex(s->supplierCode));
        intSupplierIndex = qint16(bcSuplier->ListIndex());
        txtRmk->setText(s->remarks);
        txtDueDays->setText(s->dueDays);
        txtnettot->setText(s->net.toString(2));
        txttotdis->setText(s->discountTotal.toString(2));
        txtMRNo->setText(s->mrNo);
        txtAddDis->setText(s->addDiscount.toString(2));
        txttottax->setText(s->totalTax.toString(2));

        prepareItemGrid();
        Money gross, taxable, nonTaxable;
        QList<int> rows;
        for (int i = 0; i < s->lines.size(); ++i) {
            const StoredPurchaseLine& l = s->lines[i];
            const int r = i + 1;
            if (r >= flxProd->Rows()) flxProd->setRows(r + 1);
            rows << r;
            flxProd->setTextMatrix(r, Mark, QString());
            flxProd->setTextMatrix(r, SlNo, QString::number(l.slNo));
            flxProd->setTextMatrix(r, Code, l.productCode);
            flxProd->setTextMatrix(r, Product, l.productName);
            flxProd->setTextMatrix(r, Batch, l.batchCode);
            if (l.batchFound)
                flxProd->setTextMatrix(r, Expiry,
                                       QLocale::c().toString(l.expiry.isValid() ? l.expiry : QDate::currentDate(),
                                                             QStringLiteral("MMM/yy")));
            flxProd->setTextMatrix(r, Qty, l.qty.toString());
            if (gPurFree) flxProd->setTextMatrix(r, Free, l.freeQty.toString());
            flxProd->setTextMatrix(r, Packing, l.packing);
            flxProd->setTextMatrix(r, PurRate, l.rate.toString(2));
            flxProd->setTextMatrix(r, Disc, l.discount.toString(2));
            flxProd->setTextMatrix(r, SalesRate, l.salesRate.toString(2));
            flxProd->setTextMatrix(r, Mrp, l.mrp.toString(2));
            flxProd->setTextMatrix(r, Cf, l.cf.toString());
            flxProd->setTextMatrix(r, Tax, l.tax.toString(2));
            flxProd->setTextMatrix(r, Amount, l.amount.toString(2));
            flxProd->setTextMatrix(r, VatPct, l.vat.isZero() ? QStringLiteral("0") : l.vat.toString(2));
            flxProd->setTextMatrix(r, VatAmt, l.vat.isZero() ? QStringLiteral("0") : l.vatAmt.toString(2));
            flxProd->setTextMatrix(r, DiscType, QStringLiteral("0"));
            flxProd->setTextMatrix(r, DiscAmt, l.discount.toString());
            flxProd->setTextMatrix(r, LastDiscPct, QStringLiteral("0"));
            gross += l.rate * l.qty;
            (l.tax.isZero() ? nonTaxable : taxable) += l.rate * l.qty - l.discount;
        }
        // The tax percentages valid on the document's date.
        GetNProdDetails(rows);
        for (int i = 0; i < s->lines.size(); ++i) {
            const StoredPurchaseLine& l = s->lines[i];
            const int r = i + 1;
            if (l.tax1.isZero()) flxProd->setTextMatrix(r, Tax1Pct, QStringLiteral("0"));
            if (l.tax2.isZero()) flxProd->setTextMatrix(r, Tax2Pct, QStringLiteral("0"));
            if (l.tax3.isZero()) flxProd->setTextMatrix(r, Tax3Pct, QStringLiteral("0"));
            flxProd->setTextMatrix(r, VatPct, l.vat.isZero() ? QStringLiteral("0") : l.vat.toString(2));
            flxProd->setTextMatrix(r, VatOn, QString::number(GiveVatOn(gConn, l.productCode.trimmed(), 1)));
            // The percents it was charged at, where the line keeps them.
            for (int k = 0; k < 3; ++k)
                if (l.charged.taxPercent[k])
                    flxProd->setTextMatrix(r, Tax1Pct + k, l.charged.taxPercent[k]->toString());
            keptLines_.add(*flxProd, r, kFigureCells, l.charged);
        }
        txttotamt->setText(gross.toString(2));
        lblnontaxableamt->setText(nonTaxable.toString(2));
        lbltaxableamt->setText(taxable.toString(2));
        // The round-off's size; its direction stays in strRoundSign.
        txtroundamt->setText(s->roundOff.abs().toString(2));
        // Saved again, the document books its round-off the way it was rounded.
        strRoundSign = s->roundSign;
        fillAdjustments(s->adjustments);
        // The grand total as saved: the net total with the adjustments, less
        // the additional discount, rounded the way its round-off was booked.
        Money grand = s->net + Money::fromLeadingNumber(txttotadj->text()) - s->addDiscount;
        if (s->roundSign == QLatin1String("+")) grand += s->roundOff;
        else if (s->roundSign == QLatin1String("-")) grand -= s->roundOff;
        txtgrndtot->setText(grand.toString(2));

        blnGridLocked = true;
        if (s->cancelled) {
            lblCancel->show();
            EnableButtons(false, false, false, false, false);
            CmdClear->setFocus();
        } else {
            lblCancel->hide();
            for (QWidget* w : std::initializer_list<QWidget*>{txtMRNo, txtPENo, dtpDate, txtAddDis})
                w->setEnabled(false);
            CurrencyCvtr_->setEnabled(false);
            EnableButtons(false, true, true, true, true);
            if (ChkEditLock(gConn, QLocale::c().toString(vDate, QStringLiteral("dd/MMM/yyyy")),
                            QDate::currentDate())) {
                cmdBillCancel->setEnabled(false);
                cmdedit->setEnabled(false);
                CmdClear->setFocus();
            }
        }
        if (gBlnMultiCurrency) {
            // The currency the document was saved in, its rate kept through an
            // edit of the totals, until a currency is picked.
            CurrencyCvtr_->showRecalled(s->currencyCode, s->exRate);
            if (CurrencyCvtr_->ListIndex() >= 0) {
                feedCurrency();
                if (s->exRate.isPositive())
                    CurrencyCvtr_->setConversionAmt(CurrencyCvtr_->localAmount().dividedHalfAway(s->exRate, 3));
            }
            CurrencyCvtr_->setLocked(true);
        }
        if (cmdedit->isVisible() && cmdedit->isEnabled()) cmdedit->setFocus();
        showGridStarts(this);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle(), this);
    }
}

void frmNewPurchaseInvoice::cmdBillCancel_Click() {
    const QString caption = windowTitle();
    if (!holdsButtonRight(this, QLatin1Char('D'), caption)) return;
    if (dayClosingLocks()) {
        MsgBox::show(QStringLiteral("User has no right to delete this voucher"), MsgBox::Information, caption, this);
        cmdBillCancel->setFocus();
        return;
    }
    if (MsgBox::show(QStringLiteral("Do you want to Cancel the current Bill?"),
                     MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, caption, this) != MsgBox::Yes)
        return;
    const int party = bcPartyAcc->ListIndex();
    const QString partyCode = party < 0 ? QString() : bcPartyAcc->ItemText(party);
    QStringList products;
    const Outcome out = PurchaseStore(gConn).cancel(strType_, leadingInt(TxtVNo->text()), &products,
                                                    recalled_ ? &*recalled_ : nullptr);
    if (out.ok()) {
        OwedListRows::owe({partyCode}, products);  // read with the next number
    } else {
        out.show(this);
    }
    clearForNext();
}

// ---- loading from a material receipt, an estimation or an invoice ----------------------

void frmNewPurchaseInvoice::fillLoadedLines(const QList<StoredPurchaseLine>& lines, bool fromReceipt) {
    prepareItemGrid();
    flxProd->setTextMatrix(1, Mark, QStringLiteral("x"));
    int row = 1;
    for (const StoredPurchaseLine& l : lines) {
        if (row >= flxProd->Rows()) flxProd->setRows(row + 1);
        flxProd->setTextMatrix(row, SlNo, QString::number(l.slNo));
        flxProd->setTextMatrix(row, Code, l.productCode);
        flxProd->setTextMatrix(row, Product, l.productName);
        flxProd->setTextMatrix(row, Batch, l.batchCode);
        if (l.batchFound) {
            flxProd->setTextMatrix(row, Expiry,
                                   QLocale::c().toString(l.expiry.isValid() ? l.expiry : QDate::currentDate(),
                                                         QStringLiteral("MMM/yyyy")));
            flxProd->setTextMatrix(row, SalesRate, l.batchSalesRate.toString(2));
        }
        flxProd->setTextMatrix(row, Qty, l.qty.toString());
        if (gPurFree) flxProd->setTextMatrix(row, Free, l.freeQty.toString());
        flxProd->setTextMatrix(row, Disc, l.discount.toString(2));
        flxProd->setTextMatrix(row, PurRate, l.rate.toString(2));
        if (!fromReceipt) flxProd->setTextMatrix(row, Mrp, l.mrp.toString(2));
        flxProd->setTextMatrix(row, Packing,
                               l.packingNull && fromReceipt ? QStringLiteral("Single") : l.packing);
        flxProd->setTextMatrix(row, Cf, l.cf.toString());
        flxProd->setTextMatrix(row, Tax, l.tax.toString(2));
        flxProd->setTextMatrix(row, Amount, l.amount.toString(2));
        // A line of single units is priced at the batch's rate of one unit.
        if (isSinglePack(l.packing) ||
            (l.packingNull && fromReceipt)) {
            if (const auto b = findStoredBatch(gConn, l.productCode, l.batchCode); b && b->cf.isPositive())
                flxProd->setTextMatrix(row, PurRate, (b->purRate / b->cf).roundedHalfAway(2).toString(2));
        }
        if (!l.productCode.trimmed().isEmpty() && !l.batchCode.trimmed().isEmpty()) {
            GetProdDetails(row);
            recomputeLine(row);
        }
        ++row;
    }
    recomputeTotals();
}

void frmNewPurchaseInvoice::LoadMR() {
    const int m = leadingInt(txtMRNo->text());
    try {
        const auto src = PurchaseStore(gConn).source(QStringLiteral("MR"), m);
        if (!src) {
            // A cancelled receipt is not loaded either: an invoice made from a
            // receipt moves no stock of its own, and a cancelled receipt holds
            // none, so its goods would be bought into no stock.
            MsgBox::show(QStringLiteral("No MR with this no:") + QString::number(m) + QStringLiteral(" found"),
                         MsgBox::Information, fnAppTitle(), this);
            txtMRNo->setText(QStringLiteral("0"));
            return;
        }
        sbSelectItemData(bcDepot, src->depot);
        bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(src->partyCode));
        partyLeft();
        txtRmk->setText(src->remarks);
        txtnettot->setText(src->amountText);
        txtgrndtot->setText(src->amount.toString());
        fillLoadedLines(src->lines, true);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle(), this);
    }
}

void frmNewPurchaseInvoice::LoadViaEstimation(const QString& src) {
    const int e = leadingInt(txtPENo->text());
    try {
        const auto s = PurchaseStore(gConn).source(src, e);
        if (!s) {
            MsgBox::show((strType_ == QLatin1String("PR") ? QStringLiteral("No Purchase invoice with this No:")
                                                          : QStringLiteral("No Purchase Estimation with this No:")) +
                             QString::number(e) + QStringLiteral(" found"),
                         MsgBox::Information, fnAppTitle(), this);
            txtPENo->setText(QStringLiteral("0"));
            return;
        }
        txtInvNo->setText(s->invoiceNo);
        sbSelectItemData(bcDepot, s->depot);
        bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(s->partyCode));
        partyLeft();
        bcSuplier->setListIndex(s->supplierCode.isEmpty() ? -1 : bcSuplier->ItemTextIndex(s->supplierCode));
        txtRmk->setText(s->remarks);
        txtDueDays->setText(s->dueDays);
        txtnettot->setText(s->amount.toString(2));
        txttottax->setText(s->totalTax.toString(2));
        txttotdis->setText(s->cashDisc.toString(2));
        // A return does not take over the invoice's receipt: it gives its goods back.
        txtMRNo->setText(strType_ == QLatin1String("PR") ? QStringLiteral("0") : s->mrNo);
        txtAddDis->setText(s->addDiscount.toString(2));
        txtgrndtot->setText((Money::fromLeadingNumber(txttotadj->text()) + s->amount - s->addDiscount).toString(2));
        fillLoadedLines(s->lines, false);
        fillAdjustments(s->adjustments);
        // The grand total follows the adjustments now in the grid, none included.
        CalcAdjustTotal();
    } catch (const std::exception& ex) {
        MsgBox::show(errorText(ex), MsgBox::Information, fnAppTitle(), this);
    }
}
