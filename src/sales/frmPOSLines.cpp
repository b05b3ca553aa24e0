// The point of sale's bill lines: the entry line (a code typed or scanned, a
// product by name or by batch, its unit and rate), the lines it writes into
// the grid, merges, takes back and removes, each line's pricing, and the
// bill's totals, discount, paid amount and balance, with the party and the
// payment tab that follow them.

#include "sales/frmPOS.h"

#include "core/books/BillBounds.h"
#include "core/books/clsAccount.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/SinglePack.h"
#include "core/ui/ListFilling.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "sales/BatchPricing.h"
#include "sales/frmPOSParts.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QTabWidget>

#include <algorithm>

using namespace PosWindowParts;

// ---- the entry line -------------------------------------------------------------------------------

void frmPOS::codeConfirmed(bool byEnter) {
    const QString code = TxtCode->text();
    lookedUpCode_ = code;
    if (code.isEmpty()) {
        bcPrNm->setText(QString());
        if (byEnter) focusNextChild();
        return;
    }
    bool found = false;
    try {
        found = GetProductByCode(code);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
        return;
    }
    if (!found) {
        MsgBox::show(QStringLiteral("Product not found"), MsgBox::Exclamation, kProductName, this);
        lookedUpCode_ = QStringLiteral("\x01");  // a cleared box is looked up again
        if (chkUseBarCode->isChecked()) {
            TxtCode->setFocus();
        } else if (byEnter) {
            bcPrNm->setFocus();
        }
        return;
    }
    // Where the queued keys of a scan leave the focus: the batch after a typed
    // code, the unit picker after a scan.
    if (chkUseBarCode->isChecked())
        bcpacking->setFocus();
    else
        bcBatch->setFocus();
}

bool frmPOS::GetProductByCode(const QString& code) {
    const auto hit = posProductByCode(gConn, code);
    if (!hit) {
        TxtCode->clear();
        bcPrNm->setText(QString());
        return false;
    }
    // The line takes the product's code as the master has it (its letter case;
    // a scan's product, not the bar code).
    TxtCode->setText(hit->code);
    lookedUpCode_ = hit->code;
    bcPrNm->setText(hit->name);
    bcBatch->Clear();
    bcBatch->AddItem(hit->batch);
    bcBatch->setItemText(0, hit->batch);
    bcBatch->setText(hit->batch);
    TxtRate->setText(hit->salesRate.toString());
    showEntryAmount();
    return true;
}

bool frmPOS::GetProductBatches(const QString& code) {
    Recordset rs = gConn.openRecordset(
        QStringLiteral("SELECT p.PCode, b.BatchCode, b.Packing FROM productbatch b JOIN product p ON p.PCode = b.PCode "
                       "WHERE b.PCode = ?"),
        {code});
    if (rs.eof()) {
        TxtCode->clear();
        bcPrNm->setText(QString());
        return false;
    }
    bcBatch->Clear();
    bcpacking->Clear();
    for (; !rs.eof(); rs.moveNext()) {
        TxtCode->setText(rs.text(QStringLiteral("PCode")));
        bcBatch->AddItem(rs.text(QStringLiteral("BatchCode")));
        bcBatch->setItemText(bcBatch->NewIndex(), rs.text(QStringLiteral("BatchCode")));
    }
    lookedUpCode_ = TxtCode->text();
    return true;
}

bool frmPOS::GetBatchProduct(const QString& batchCode) {
    Recordset rs = gConn.openRecordset(
        QStringLiteral("SELECT p.PName, b.PCode, b.SalesRate, b.BatchCode FROM productbatch b "
                       "JOIN product p ON p.PCode = b.PCode WHERE b.BatchCode = ? AND p.PName = ? LIMIT 1"),
        {batchCode, bcPrNm->Text().trimmed()});
    if (rs.eof()) {
        TxtCode->clear();
        bcPrNm->setText(QString());
        return false;
    }
    bcPrNm->setText(rs.text(QStringLiteral("PName")));
    bcBatch->setText(rs.text(QStringLiteral("BatchCode")));
    TxtRate->setText(rs.money(QStringLiteral("SalesRate")).toString());
    showEntryAmount();
    return true;
}

void frmPOS::SelectUnit(const QString& productCode, const QString& batchCode) {
    try {
        bcpacking->Clear();
        const auto batch = BatchPricing::readBatch(gConn, productCode.trimmed(), batchCode);
        if (!batch) return;
        entryPacking_ = batch->packing;
        entryBatchCf_ = batch->cf;
        bcpacking->AddItem(batch->packing);
        bcpacking->setItemData(0, batch->cf);
        if (batch->cf != 1) {
            bcpacking->AddItem(QStringLiteral("Single"));
            bcpacking->setItemData(1, 1);
        }
        bcpacking->setListIndex(0);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

void frmPOS::sbSetUnitRate() {
    try {
        const auto batch = BatchPricing::readBatch(gConn, TxtCode->text().trimmed(), bcBatch->Text().trimmed());
        if (!batch) {
            TxtRate->setText(QStringLiteral("0"));
            showEntryAmount();
            return;
        }
        const Money rate = isSinglePack(bcpacking->Text()) ? batch->salesRate / batch->cf : batch->salesRate;
        TxtRate->setText(GiveRound2(rate, true));
        showEntryAmount();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
    }
}

QString frmPOS::RoundQty(Money value, bool pad) { return GiveRound2(value, pad); }

void frmPOS::showEntryAmount() {
    // An amount no document holds is never shown: leaving the box refuses its figure.
    try {
        const Money amount = val(TxtRate->text()) * qval(TxtQty->text());
        TxtAmount->setText(amount.fitsColumn() ? two(amount) : QString());
    } catch (const ConversionError&) {
        TxtAmount->clear();
    }
}

std::optional<QString> frmPOS::entryFigureRefusal(const QLineEdit* box) const {
    const QString caption = box == TxtQty ? QStringLiteral("Qty") : QStringLiteral("Rate");
    return BillBounds::lineFigure(caption, box->text(), [&] {
        PosLine l;
        l.code = TxtCode->text();
        l.batch = bcBatch->Text();
        l.packing = bcpacking->Text().trimmed();
        l.qty = qval(TxtQty->text());
        l.rate = val(TxtRate->text());
        const Money gross = l.rate * l.qty;
        QList<Money> figures{gross};
        Money amount = gross;
        // A line's taxes come nowhere near a hundred times its goods: a line
        // well within the columns is not priced here.
        if (!(gross.abs() * 100).fitsColumn() && !l.code.trimmed().isEmpty()) {
            try {
                const PosPricingFacts facts = PosPricing::facts(gConn, l.code, l.batch, billDate());
                const int unit = bcpacking->ListIndex();
                l.cf = unit >= 0 ? std::max(1, int(bcpacking->ItemData(unit)))
                                 : lineCf(l.packing, [&] { return facts.batchCf; });
                setSlabPercents(l, facts, gTaxApplicable, gVatEnabled);
                priceLine(l, facts, PosTaxSettings::current());
                figures << l.amount << l.totalTax << l.netAmt;
                amount = l.netAmt;
            } catch (const ConversionError&) {
                throw;  // past what the program works out
            } catch (const std::exception&) {
                // The slabs not read: the goods' own figures decide (writing the line tells why).
            }
        }
        // ... and the bill with its other lines (the one taken back replaced).
        const int edited = blnRowEdit ? flxProd->Row() : 0;
        Money bill = amount;
        for (int r = 1; r <= lines_.size(); ++r)
            if (r != edited) bill += lines_[r - 1].netAmt;
        figures << bill;
        return figures;
    });
}

bool frmPOS::entryFigureRefused(QLineEdit* box) {
    if (!BillBounds::refuseLeaving(box, entryFigureRefusal(box), windowTitle())) return false;
    box->setFocus();
    return true;
}

void frmPOS::rateTypeChosen() {
    const int i = bcRate->ListIndex();
    if (i < 0) return;
    try {
        const Money rate = BatchPricing::GetBatchRate(gConn, QString::number(bcRate->ItemData(i)),
                                                      TxtCode->text().trimmed(), bcBatch->Text().trimmed(),
                                                      bcpacking->Text());
        TxtRate->setText(fnFormatNumber(rate));
        showEntryAmount();
        if (flxProd->Row() > 0 && flxProd->Row() <= lines_.size()) sbCalcLineAmounts(flxProd->Row());
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle(), this);
    }
    TxtRate->setEnabled(true);
    TxtRate->setVisible(true);
    bcRate->setVisible(false);
    TxtRate->setFocus();
}

void frmPOS::rateEnter() {
    if (bcPrNm->Text().isEmpty() && TxtCode->text().isEmpty() && qval(TxtQty->text()) == Quantity(1) &&
        val(TxtRate->text()).isZero()) {
        focusNextChild();
        return;
    }
    if (entryFigureRefused(TxtRate) || entryFigureRefused(TxtQty)) return;
    TxtRate->setText(val(TxtRate->text()).toString());
    if (!ChkEntryLine()) return;
    try {
        sbWriteLine();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
        return;
    }
    sbShowTotals();
    sbResetEntryLine();
    TxtSplDiscBill->setFocus();
}

bool frmPOS::ChkEntryLine() {
    if (bcPrNm->Text().isEmpty() || TxtCode->text().isEmpty()) {
        MsgBox::show(QStringLiteral("Product not selected"), MsgBox::Information, QString(), this);
        bcPrNm->setFocus();
        return false;
    }
    if (!val(TxtAmount->text()).isPositive()) {
        MsgBox::show(QStringLiteral("Amount must be greater than zero"), MsgBox::Information, QString(), this);
        TxtQty->setFocus();
        return false;
    }
    return true;
}

void frmPOS::sbWriteLine() {
    PosLine l;
    l.code = TxtCode->text();
    l.name = bcPrNm->Text();
    l.batch = bcBatch->Text();
    l.qty = qval(TxtQty->text());
    l.rate = val(TxtRate->text());
    const auto batch = BatchPricing::readBatch(gConn, l.code.trimmed(), l.batch);
    l.packing = bcpacking->Text().trimmed();
    if (batch) {
        if (l.packing.isEmpty()) l.packing = batch->packing;
        l.mrp = batch->mrp;
        // The factor of the unit row chosen; a line taken back and written
        // without passing the unit picker counts by its own unit.
        const int unit = bcpacking->ListIndex();
        l.cf = unit >= 0 ? std::max(1, int(bcpacking->ItemData(unit))) : lineCf(l.packing, [&] { return batch->cf; });
    }
    const PosPricingFacts facts = PosPricing::facts(gConn, l.code, l.batch, billDate());
    l.expiry = facts.batchExpiry;
    setSlabPercents(l, facts, gTaxApplicable, gVatEnabled);
    int row;
    if (blnRowEdit && flxProd->Row() > 0 && flxProd->Row() <= lines_.size()) {
        row = flxProd->Row();
        lines_[row - 1] = l;
    } else {
        lines_.append(l);
        flxProd->setRows(int(lines_.size()) + 1);
        row = int(lines_.size());
    }
    if (chkUseBarCode->isChecked()) row = sbMergeSameLines(row);
    for (int r = 1; r <= lines_.size(); ++r) flxProd->setTextMatrix(r, cSlNo, QString::number(r));
    flxProd->setRow(row);
    sbCalcLineAmounts(row, &facts);
}

// Repeated scans of one product batch at one unit and rate become one line:
// the line just written takes the quantities of the others.
int frmPOS::sbMergeSameLines(int row) {
    for (int r = int(lines_.size()); r >= 1; --r) {
        if (r == row) continue;
        const PosLine& other = lines_[r - 1];
        PosLine& mine = lines_[row - 1];
        if (other.code != mine.code || other.rate != mine.rate || other.batch.trimmed() != mine.batch.trimmed() ||
            other.packing.trimmed().compare(mine.packing.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        mine.qty += other.qty;
        mine.qtyText = mine.qty.toString();  // the sum as its plain number: two scans of 1.00 read 2
        lines_.removeAt(r - 1);
        flxProd->RemoveItem(r);
        if (r < row) --row;
    }
    return row;
}

void frmPOS::takeLineBack(bool toFocus) {
    const int row = flxProd->Row();
    if (row <= 0 || row > lines_.size()) return;
    const PosLine& l = lines_[row - 1];
    blnRowEdit = true;
    TxtCode->setText(l.code);
    lookedUpCode_ = l.code;
    bcBatch->setText(l.batch);
    bcPrNm->setText(l.name);
    TxtQty->setText(flxProd->TextMatrix(row, cQty));
    TxtRate->setText(flxProd->TextMatrix(row, cRate));
    TxtAmount->setText(flxProd->TextMatrix(row, cAmount));
    bcpacking->setText(l.packing);
    if (!toFocus) return;
    switch (flxProd->Col()) {
    case cSlNo:
    case cCode: TxtCode->setFocus(); break;
    case cName: bcPrNm->setFocus(); break;
    case cQty: TxtQty->setFocus(); break;
    case cRate: TxtRate->setFocus(); break;
    case cAmount: TxtAmount->setFocus(); break;
    default: break;
    }
}

void frmPOS::removeLine() {
    const int row = flxProd->Row();
    if (row >= 1 && row <= lines_.size()) {
        lines_.removeAt(row - 1);
        if (flxProd->Rows() > 2)
            flxProd->RemoveItem(row);
        else
            flxProd->setRows(1);
    }
    for (int r = 1; r <= lines_.size(); ++r) flxProd->setTextMatrix(r, cSlNo, QString::number(r));
    sbShowTotals();
    sbResetEntryLine();
}

// ---- pricing and totals ---------------------------------------------------------------------------

void frmPOS::sbCalcLineAmounts(int row, const PosPricingFacts* given) {
    if (row < 1 || row > lines_.size()) return;
    PosLine& l = lines_[row - 1];
    try {
        const PosPricingFacts facts = given ? *given : PosPricing::facts(gConn, l.code, l.batch, billDate());
        priceLine(l, facts, PosTaxSettings::current());
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly, QString(), this);
    }
    showLine(row);
}

void frmPOS::showLine(int row, bool takenBack) {
    const PosLine& l = lines_[row - 1];
    auto set = [&](int c, const QString& t) { flxProd->setTextMatrix(row, c, t); };
    set(cSlNo, QString::number(row));
    set(cCode, l.code);
    set(cName, l.name);
    set(cBatch, l.batch);
    set(cQty, l.qtyText.isEmpty() ? GiveRound2(Money::fromRaw(l.qty.raw()), true) : l.qtyText);
    set(cRate, l.rate.toString());
    set(cAmount, two(l.amount));
    const QString expiryFormat = takenBack ? QStringLiteral("dd/MMM/yy") : QStringLiteral("dd/MMM/yyyy");
    set(cExpiry, l.expiry.isValid() ? QLocale::c().toString(l.expiry, expiryFormat) : QString());
    set(cTotalTax, two(l.totalTax));
    set(cTotalDisc, l.totalDisc.toString());
    set(cNetAmt, l.netAmt.toString());
    set(cTradeDisc, l.tradeDisc.toString());
    set(cTradePct, l.tradePct.toString());
    set(cPacking, l.packing);
    set(cMrp, two(l.mrp));
    set(cTax1Pct, l.taxPct[0].toString());
    set(cTax2Pct, l.taxPct[1].toString());
    set(cTax3Pct, l.taxPct[2].toString());
    set(cVatPct, l.vatPct.toString());
    set(cCessPct, l.cessPct.toString());
    set(cTax1, l.tax[0].toString());
    set(cTax2, l.tax[1].toString());
    set(cTax3, l.tax[2].toString());
    set(cVat, l.vat.toString());
    set(cCess, l.cess.toString());
    set(cSplDiscPer, QString());
    set(cSplDisc, QString());
    set(cCf, QString::number(l.cf));
}

void frmPOS::sbShowTotals() {
    totals_ = posTotals(lines_, billDiscount(), gRoundOff);
    LblGrossTotal->setText(two(totals_.gross));
    LblTotalQty->setText(GiveRound2(Money::fromRaw(totals_.qty.raw()), true));
    LblNetTotal->setText(totals_.net.toString());
    LblTotalDisc->setText(two(billDiscount() + totals_.disc));
    LblTotalTax->setText(two(totals_.tax));
    showGrandTotal(two(totals_.grand));
}

void frmPOS::showGrandTotal(const QString& caption) {
    LblGrantTotal->setText(caption);
    // The grand total's size follows its length, whatever set it.
    const int n = int(caption.size());
    QFont f = LblGrantTotal->font();
    f.setPointSize(n <= 3 ? 28 : n <= 5 ? 24 : n <= 7 ? 18 : n <= 9 ? 14 : 12);
    LblGrantTotal->setFont(f);
    showBalance();
}

void frmPOS::showBalance() {
    const Money paid = val(TxtPaid->text());
    if (paid.isZero()) {
        LblBalance->clear();
        return;
    }
    const Money balance = paid - val(LblGrantTotal->text());
    LblBalance->setText(two(balance));
    QFont f = LblBalance->font();
    f.setPointSize(LblBalance->text().size() > 7 ? 10 : 14);
    LblBalance->setFont(f);
    QPalette p = LblBalance->palette();
    p.setColor(QPalette::WindowText, balance.isNegative() ? QColor(255, 0, 0) : QColor(0, 0, 0));
    LblBalance->setPalette(p);
}

void frmPOS::sbApplyBillDiscount() {
    if (!TxtSplDiscBill->text().isEmpty()) {
        TxtSplDiscBill->setReadOnly(false);
        TxtSplDiscPerBill->setReadOnly(true);
    } else if (!TxtSplDiscPerBill->text().isEmpty()) {
        TxtSplDiscBill->setReadOnly(true);
        TxtSplDiscPerBill->setReadOnly(false);
    } else {
        TxtSplDiscBill->setReadOnly(false);
        TxtSplDiscPerBill->setReadOnly(false);
    }
    // A bill discount taken off prices every line again (a line's own discount
    // is its slab's); leaving the box as it was changes nothing.
    if (billDiscount().isZero() && !discountApplied_.isZero()) {
        for (int r = 1; r <= lines_.size(); ++r) {
            lines_[r - 1].totalDisc = Money();
            sbCalcLineAmounts(r);
        }
    }
    discountApplied_ = billDiscount();
    sbShowTotals();
}

bool frmPOS::billDiscountLeft() {
    const Money v = val(TxtSplDiscBill->text());
    TxtSplDiscBill->setText(v.isZero() ? QString() : two(v));
    if (BillBounds::refuseLeaving(TxtSplDiscBill, posBillRefusal(lines_, v, gRoundOff), windowTitle())) {
        TxtSplDiscBill->selectAll();
        return false;
    }
    sbApplyBillDiscount();
    return true;
}

Money frmPOS::billDiscount() const { return val(TxtSplDiscBill->text()); }
QDate frmPOS::billDate() const { return dtpDate->Value(); }

bool frmPOS::IsLedgerUnderGroup(const QString& ledCode, const QString& groupCode) {
    try {
        clsAccount accounts(gConn);
        const QList<qint16> heads = accounts.headTree(qint16(groupCode.trimmed().toInt()));
        const QVariant head =
            gConn.scalar(QStringLiteral("SELECT HeadCode FROM accountledger WHERE LedCode = ?"), {ledCode.trimmed()});
        return !head.isNull() && heads.contains(qint16(head.toInt()));
    } catch (const std::exception&) {
        return false;
    }
}

void frmPOS::partyChosen(bool leaving) {
    const int i = bcPartyAcc->ListTextIndex(bcPartyAcc->Text());
    if (i < 0) return;
    const bool cash = IsLedgerUnderGroup(bcPartyAcc->ItemText(i), QStringLiteral("11"));
    if (cash) {
        TxtPaid->setReadOnly(false);
    } else {
        TxtPaid->clear();
        TxtPaid->setReadOnly(true);
    }
    if (!leaving) return;
    if (cash) SSTab1->setCurrentIndex(0);
    if (TxtPName->isEnabled() && TxtPName->isVisible()) TxtPName->setFocus();
}

// "CC": the bank ledgers (Banks and the groups below it) marked as taking cards,
// in the server's order; "CQ": every bank ledger, by name.
void frmPOS::sbFillBankList(const QString& code) {
    const bool card = code == QLatin1String("CC");
    sbFillLedgerBlocks(gConn, bcBank,
                       {{.heads = {10}, .itemData = 0, .codesTrimmed = true, .byName = !card, .cardBanks = card}});
    if (bcBank->ListCount() > 0) bcBank->setListIndex(0);
}

void frmPOS::toCodeBox() {
    SSTab1->setCurrentIndex(0);
    if (TxtCode->isEnabled()) TxtCode->setFocus();
    // After a box of its own (the hold's party name, the list of held bills) the window takes the keys back.
    if (!isActiveWindow()) activateWindow();
}

void frmPOS::openPaymentTab() {
    SSTab1->setCurrentIndex(2);
    bcPayMode->setEnabled(true);
    bcPayMode->setFocus();
    ncPayAmt->setText(val(LblGrantTotal->text()).toString());
}
