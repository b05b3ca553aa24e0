// The counter-sales window's commands: Save of a bill, Post and the re-post of
// an edited voucher, Edit, Delete (the voucher's cancel), Clear and the recall
// of a posted voucher, with the checks each asks before the store writes.
// The work itself is CounterSalesStore's.

#include "sales/frmCounterSales.h"

#include "core/hooks/OwedListRows.h"
#include "core/books/BudgetQuestion.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "sales/CounterSalesPricing.h"
#include "sales/frmCounterSalesParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <optional>

using namespace CounterSalesParts;

// ---- buttons ----------------------------------------------------------------------------------

bool frmCounterSales::futureDateRefused() {
    const QDate today = QDate::currentDate();
    const QDate voucherDate = ChkVoucherDate(billDate(), this);
    // After the day's closing the bill takes the voucher date; the picker shows it only once it is taken.
    const bool closing = afterDayClosing();
    const QDate date = closing ? voucherDate : billDate();
    const bool refused = date > (closing ? today.addDays(1) : today);
    if (refused) MsgBox::show(QStringLiteral(" Transaction cannot be on a future date"), MsgBox::Information, kCaption, this);
    else if (closing && date != billDate()) dtpDate->setValue(date);
    return refused;
}

bool frmCounterSales::askAboutMarkedRows(const QList<int>& marked) {
    if (marked.isEmpty()) return true;
    QStringList rows;
    for (int r : marked) rows << QString::number(r);
    return MsgBox::show(QStringLiteral("The row[s] ") + rows.join(QLatin1Char(',')) + QStringLiteral(" can't be saved.") +
                            QStringLiteral("\r\n Do you want to continue?"),
                        MsgBox::YesNo | MsgBox::Information, kCaption, this) == MsgBox::Yes;
}

// Lines to save, each asked about before any is written: a line whose amount
// is below nothing is refused, rows left out are asked about, and an edited
// bill's date under the edit lock is refused.
bool frmCounterSales::readyToSave(const QList<CounterSalesLine>& lines, const QList<int>& marked) {
    if (lines.isEmpty()) {
        // The bill's first code cell opened for the clerk (an edited voucher's
        // post leaves the focus where it was: its bill grid is off).
        tellNoValidEntries(this, flxProduct, kCode, kCaption, nullptr);
        return false;
    }
    // A line's amount below nothing (a discount typed above its value) is no
    // sale: the bill's total and the post's, which counts lines above nothing,
    // would part from the lines saved.
    for (const CounterSalesLine& l : lines)
        if (l.amount.isNegative()) {
            MsgBox::show(QStringLiteral("The discount on %1 is more than its amount. Lower the discount to save.")
                             .arg(l.productName.trimmed().isEmpty() ? l.productCode.trimmed() : l.productName.trimmed()),
                         MsgBox::Information, kCaption, this);
            return false;
        }
    if (!askAboutMarkedRows(marked)) return false;
    if (!blnNewBill && ChkEditLock(QLocale::c().toString(billDate(), QStringLiteral("dd/MMM/yyyy")))) {
        MsgBox::show(QStringLiteral("No transactions are allowed on this date."), MsgBox::Information, kCaption, this);
        dtpDate->setFocus();
        return false;
    }
    return true;
}

// The negative-stock setting on the products short of stock: 1 asks whether to
// go on, 2 refuses. A bill and a post word the refusal and choose the icons each its own way.
bool frmCounterSales::stockAllows(const QStringList& shortNames, int askIcon, const QString& refusal, int refusalIcon) {
    if (shortNames.isEmpty()) return true;
    const QString list = shortNames.join(QLatin1Char(','));
    if (gNStock == 1 &&
        MsgBox::show(QStringLiteral("There are Negative Stock for products ") + list + QStringLiteral(" . Continue?"),
                     MsgBox::YesNo | askIcon, kCaption, this) != MsgBox::Yes)
        return false;
    if (gNStock == 2) {
        MsgBox::show(refusal + list, refusalIcon, kCaption, this);
        return false;
    }
    return true;
}

// The product list's rows of the lines' products are owed, read with the next
// number (GetVNo).
void frmCounterSales::reloadProductInfo(const QList<CounterSalesLine>& lines) {
    QStringList codes;
    for (const CounterSalesLine& l : lines) codes << l.productCode;
    OwedListRows::owe({}, codes);
}

void frmCounterSales::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    if (!commitPending()) return;
    FlexGrid* const keep = objCurGrid;
    objCurGrid = flxProduct;
    ProdNetAmt();
    objCurGrid = keep;
    QList<int> marked;
    const QList<CounterSalesLine> lines = gridLines(flxProduct, &marked);
    if (!readyToSave(lines, marked)) return;
    try {
        if (gNStock != 0) {
            QStringList shortNames = store_.billShortages(lines, billDate(), gDefaultDepot);
            shortNames.removeDuplicates();
            if (!stockAllows(shortNames, MsgBox::Information,
                             QStringLiteral("The Invoice will not be saved due to Negative Stock of "), MsgBox::Information))
                return;
        }
        if (futureDateRefused()) return;
        // The bill's total is its saved lines' (the label counts the rows left out as well).
        const Outcome out = store_.saveBill(lines, billDate(), gDefaultDepot, keptLinesTotal(lines));
        if (!out.show(this, kCaption)) return;  // a failed save keeps the bill on screen
        reloadProductInfo(lines);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        return;
    }
    blnNewBill = true;
    sbSetPeriodPicker(dtpDate, QString());
    Clear();
    sbLoadPendingBills();
    lblPTotalAmt->setText(fnFormatNumber(GivePostTotal()));
    toFirstCodeCell();
}

void frmCounterSales::sbLoadPendingBills() {
    try {
        const QList<CounterSalesLine> lines = store_.pendingLines();
        if (!lines.isEmpty()) {
            FlexGrid* const keep = objCurGrid;
            posted_.clear();
            flxPostProduct->setRows(1);
            flxPostProduct->setRows(int(lines.size()) + 1);
            QList<CounterSalesLine> unkept;
            for (int i = 0; i < lines.size(); ++i) {
                const int r = i + 1;
                writeLine(flxPostProduct, r, lines[i]);
                flxPostProduct->setTextMatrix(r, kMark, QString());
                flxPostProduct->setTextMatrix(r, kSlNo, QString::number(lines[i].slNo));
                flxPostProduct->setTextMatrix(r, kExpiry, monthText(lines[i].expiry));
                // A bill is posted at what it was saved at, paid: a slab or a
                // switch changed since (VAT on free goods) changes the bills
                // saved after it, never one already paid.
                if (lines[i].amountKept)
                    posted_.add(*flxPostProduct, r, kPostedCells, ChargedTaxes{});
                else
                    unkept << lines[i];
            }
            if (!unkept.isEmpty()) {
                // Lines saved before their amounts were kept are priced by the
                // same rules, from the batches and slabs of all of them read at once.
                CounterSalesPricing pricing(gConn, CounterPricingSettings::current(), billDate());
                bool read = true;
                try {
                    pricing.preload(unkept);
                } catch (const std::exception& e) {
                    // The lines keep the figures their bills were saved with.
                    read = false;
                    MsgBox::show(errorText(e), MsgBox::OkOnly);
                }
                objCurGrid = flxPostProduct;
                for (int r = 1; read && r <= lines.size(); ++r)
                    if (!lines[r - 1].amountKept) priceRow(flxPostProduct, r, &pricing);
                objCurGrid = keep;
            }
            flxPostProduct->setRow(1);
            cmdpost->setEnabled(true);
        } else {
            cmdpost->setEnabled(false);
        }
        lblPTotalAmt->setText(fnFormatNumber(GivePostTotal()));
        GetVNo();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
    UnsavedEntries::settle(this);  // the waiting lines are stored ones
}

void frmCounterSales::cmdpost_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    if (lblCancel->isVisible()) return;
    if (!commitPending()) return;
    QList<int> marked;
    const QList<CounterSalesLine> lines = gridLines(flxPostProduct, &marked);
    if (!readyToSave(lines, marked)) return;
    const int number = blnNewBill ? voucherNumber() : shownNumber_;
    CounterPost post;
    post.lines = lines;
    // The lines left out leave the total too: the ledger carries what the detail holds.
    post.total = keptLinesTotal(lines);
    post.userId = gUserId;
    post.depot = gDefaultDepot;
    post.discountLine = gVatEnabled;
    post.salesLedgerName = strSalesAccName;
    post.cashLedgerName = strCashAccName;
    try {
        if (gNStock != 0 &&
            !stockAllows(store_.postShortages(lines, billDate(), gDefaultDepot, blnNewBill ? 0 : number),
                         MsgBox::Question, QStringLiteral("The Invoice will not be saved due to Negative stocks of "),
                         MsgBox::Exclamation))
            return;
        if (futureDateRefused()) return;
        post.date = billDate();
        clsAccount accounts;
        if (!budgetAllowsSave(accounts, strCashAcc, post.total, post.date, gExceedBudget, BudgetWording::cashPost(),
                              QString(), kCaption, this))
            return;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        return;
    }
    int saved = number;
    const bool firstPost = blnNewBill;
    const Outcome out = firstPost ? store_.post(post, &saved) : store_.repost(number, post);
    if (!out.show(this, kCaption)) {
        if (!firstPost) return;  // a re-post can be tried again as it stands
    } else {
        cmdpost->setEnabled(false);
        sbRefreshLedgerList({strSalesAcc, strCashAcc}, false);
        if (!firstPost) {
            // A re-post moved the stock of its products.
            reloadProductInfo(lines);
        }
        if (firstPost && saved != number)
            MsgBox::show(QStringLiteral("The invoice is saves as ") + QString::number(saved), MsgBox::Information,
                         kCaption, this);
    }
    blnNewBill = false;
    newBill();
    blnNewBill = true;
}

void frmCounterSales::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    objCurGrid = flxPostProduct;
    flxProduct->setEnabled(false);
    cmdpost->setEnabled(true);
    cmdedit->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(flxPostProduct),
                       static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(txtDisc)})
        w->setEnabled(true);
    blnNewBill = false;
    EnableGrid();
    flxPostProduct->setFocus();
    flxPostProduct->setRow(1);
    flxPostProduct->setCol(kCode);
    ProdEnterCell(flxPostProduct);
}

void frmCounterSales::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (refusedAfterDayClosing(this, QStringLiteral("User has no right to delete this voucher"), CmdDelete, kCaption))
        return;
    if (MsgBox::show(QStringLiteral("Do you want to Cancel the current Bill?"),
                     MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, kCaption, this) != MsgBox::Yes)
        return;
    QStringList codes;
    const Outcome out = store_.cancel(shownNumber_, &codes);
    if (out.show(this, kCaption)) {
        OwedListRows::owe({}, codes);
        sbRefreshLedgerList({strSalesAcc, strCashAcc}, false);
    }
    newBill();
    GetVNo();
    if (TxtVNo->isEnabled()) TxtVNo->setFocus();
}

void frmCounterSales::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    newBill();
}

// Back to bill entry: the bill grid emptied, the waiting lines loaded again.
void frmCounterSales::newBill() {
    Clear();
    blnNewBill = true;
    ProdSlNoRow();
    GetVNo();
    sbSetPeriodPicker(dtpDate, QString());
    sbLoadPendingBills();
    toFirstCodeCell();
    UnsavedEntries::settle(this);
}

void frmCounterSales::toFirstCodeCell() {
    flxProduct->setEnabled(true);
    flxProduct->setFocus();
    flxProduct->setRow(1);
    flxProduct->setCol(kCode);
    // The code box opens whether or not the grid already held the focus or stood on that cell.
    ProdEnterCell(flxProduct);
}

bool frmCounterSales::ShowRecord(bool, bool) {
    const int number = voucherNumber();
    std::optional<CounterVoucher> v;
    try {
        v = store_.recall(number);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        return false;
    }
    if (!v) {
        // No posted voucher's lines stand in the post grid as waiting ones
        // (nor their total as the waiting total): it shows the waiting lines alone.
        PostClear();
        blnNewBill = true;
        newBill();
        TxtVNo->setText(QString::number(store_.nextNumber()));
        return false;
    }
    if (v->date < gPeriodFrom || v->date > gPeriodTo) {
        MsgBox::show(QStringLiteral("Can not show transactions on future date or date outside the period settings"),
                     MsgBox::Information, kCaption, this);
        // Back to bill entry: nothing waiting, nor anything typed, stands as the voucher's lines.
        blnNewBill = false;
        newBill();
        blnNewBill = true;
        return false;
    }
    hideEditors();
    posted_.clear();
    blnNewBill = false;
    shownNumber_ = v->number;
    objCurGrid = flxPostProduct;
    dtpDate->setValue(v->date);
    DisableGrid();
    lblCancel->setVisible(v->cancelled);
    flxPostProduct->setRows(1);
    flxPostProduct->setRows(std::max<int>(2, int(v->lines.size()) + 1));
    if (v->lines.isEmpty()) flxPostProduct->setTextMatrix(1, kMark, QStringLiteral("x"));
    try {
        // The lines' batches and their products' slabs read once for all of
        // them; each line then takes its batch and is priced as on its own.
        CounterSalesPricing pricing(gConn, CounterPricingSettings::current(), billDate());
        pricing.preload(v->lines);
        for (int i = 0; i < v->lines.size(); ++i) {
            const int r = i + 1;
            const CounterSalesLine& l = v->lines[i];
            flxPostProduct->setRow(r);
            writeLine(flxPostProduct, r, l);
            flxPostProduct->setTextMatrix(r, kMark, QString());
            flxPostProduct->setTextMatrix(r, kSlNo, QString::number(r));
            // The batch's expiry, unit, slab rates and MRP; the stored line's
            // free quantity, rate type, rate, cf and typed discount stand over
            // them, so that the voucher posted again unchanged stays as it was.
            SelectBatch(l.productCode, l.batchCode, &pricing);
            flxPostProduct->setTextMatrix(r, kDisc, plain(l.disc));
            flxPostProduct->setTextMatrix(r, kFree, fnFormatNumber(l.freeQty.toString()));
            flxPostProduct->setTextMatrix(r, kMultiRate, bcSalesRate->List(l.rateId));
            flxPostProduct->setTextMatrix(r, kRate, fnFormatNumber(l.rate));
            flxPostProduct->setTextMatrix(r, kCf, plainQty(l.cf));
            // Its figures are those it was posted with, whatever the slabs and
            // batch say now; a line posted before its percents were kept shows
            // its slabs' percents beside its stored amounts.
            CounterSalesLine posted = l;
            if (!l.percentsKept) {
                const CounterSalesLine slabs = lineOfRow(flxPostProduct, r);
                posted.tax1Per = slabs.tax1Per;
                posted.tax2Per = slabs.tax2Per;
                posted.tax3Per = slabs.tax3Per;
                posted.vatPer = slabs.vatPer;
            }
            const QString expiry = flxPostProduct->TextMatrix(r, kExpiry);
            writeLine(flxPostProduct, r, posted);
            flxPostProduct->setTextMatrix(r, kExpiry, expiry);
            posted_.add(*flxPostProduct, r, kPostedCells, ChargedTaxes{});
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
    flxPostProduct->setRow(1);
    ProdNetAmt();
    dtpDate->setEnabled(false);
    TxtCode->setEnabled(false);
    TxtQty->setEnabled(false);
    cmdpost->setEnabled(false);
    CmdDelete->setEnabled(!v->cancelled);
    const bool locked = ChkEditLock(QLocale::c().toString(v->date, QStringLiteral("dd/MMM/yyyy")));
    cmdedit->setEnabled(!locked && !v->cancelled);
    UnsavedEntries::settle(this);  // before the focus leaves the number box, which would ask
    if (cmdedit->isEnabled())
        cmdedit->setFocus();
    else
        CmdClear->setFocus();
    return true;
}
