// The purchase invoice window's adjustments grid: its cells, the account
// and amount editors, and the adjustments' total.

#include "purchase/frmNewPurchaseInvoice.h"

#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Formatting.h"
#include "core/stock/TaxLookups.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "printing/LayoutChoice.h"
#include "purchase/PurchaseGridLines.h"
#include "purchase/frmNewPurchaseInvoiceParts.h"
#include "shell/frmGetdetails.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <climits>

using namespace PurchaseGridLines;
using namespace NewPurchaseInvoiceParts;

// ---- adjustments grid ------------------------------------------------------------

void frmNewPurchaseInvoice::adjustEnterCell() {
    if (blnGridLocked || flxadjust->Row() < 1) return;
    const int row = flxadjust->Row(), col = flxadjust->Col();
    // The cell entered again with its editor still open (a click on the grid
    // that moved to no other cell, or one after a scroll put the editor away):
    // what was typed is written through the cell's leaving first, as a key
    // leaving the cell writes it, and the editor opens again on it.
    if (adjustEditorOpen_ && adjustOpenAt_ == QPoint(col, row)) {
        const QString typed = col == AddLess   ? cboaddless->currentText()
                              : col == Account ? (gLedgerCache() ? flxadjust->TextMatrix(row, col) : txtAccount->text())
                              : col == AdjAmount ? ntxtadamt->Text()
                                                 : flxadjust->TextMatrix(row, col);
        if (typed != flxadjust->TextMatrix(row, col)) adjustLeaveCell();
    }
    adjustOpenAt_ = QPoint(col, row);
    if (col == AddLess) {
        cboaddless->setCurrentIndex(cboaddless->findText(flxadjust->TextMatrix(row, col)));
        placeOver(flxadjust, cboaddless);
    } else if (col == Account) {
        if (gLedgerCache()) {
            adjustEditorOpen_ = true;
            pickAdjustAccount();
            return;
        }
        txtAccount->setText(flxadjust->TextMatrix(row, col));
        placeOver(flxadjust, txtAccount);
    } else if (col == AdjAmount) {
        ntxtadamt->setText(flxadjust->TextMatrix(row, col));
        placeOver(flxadjust, ntxtadamt);
    } else {
        return;
    }
    adjustEditorOpen_ = true;
}

void frmNewPurchaseInvoice::adjustLeaveCell() {
    if (blnGridLocked || !adjustEditorOpen_) return;
    flxadjust->bringBackScrolledEditors();  // what a scroll put away is written now
    adjustEditorOpen_ = false;
    const int row = flxadjust->Row(), col = flxadjust->Col();
    if (col == AddLess) {
        flxadjust->setTextMatrix(row, col, cboaddless->currentText());
        cboaddless->hide();
    } else if (col == Account) {
        QString partyCode;
        if (const int p = bcPartyAcc->ListIndex(); p >= 0) partyCode = bcPartyAcc->ItemText(p);
        if (AccountLookup* list = gLedgerCache()) {
            const QVariant name = list->GetSelectedName();
            if (!flxadjust->TextMatrix(row, AddLess).isEmpty() && !name.isNull())
                flxadjust->setTextMatrix(row, col, name.toString());
            const QString code = list->GetSelectedCode().toString();
            // The party's own ledger is never an adjustment account.
            if (!code.isEmpty() && !partyCode.isEmpty() && code == partyCode)
                flxadjust->setTextMatrix(row, col, QString());
        } else {
            const QString typed = txtAccount->text().trimmed();
            txtAccount->hide();
            const bool party = !typed.isEmpty() && bcPartyAcc->ListIndex() >= 0 &&
                               typed.compare(bcPartyAcc->Text().trimmed(), Qt::CaseInsensitive) == 0;
            flxadjust->setTextMatrix(row, col, party ? QString() : typed);
        }
    } else if (col == AdjAmount) {
        flxadjust->setTextMatrix(row, col, fnFormatNumber(ntxtadamt->Text()));
        ntxtadamt->hide();
        ntxtadamt->setText(QStringLiteral("0.00"));
    }
    // Any cell counts: a row whose account went (the party's own ledger picked) leaves the total.
    CalcAdjustTotal();
    markAdjustRows();
}

void frmNewPurchaseInvoice::pickAdjustAccount() {
    AccountLookup* list = gLedgerCache();
    const int row = flxadjust->Row();
    list->MoveMe(int(std::lround(GiveCellLeft(flxadjust))), int(std::lround(GiveCellTop(flxadjust))), 1500);
    list->Show();
    const QVariant code = list->GetSelectedCode();
    const QVariant name = list->GetSelectedName();
    if (!name.isNull()) flxadjust->setTextMatrix(row, Account, name.toString());
    if (code.isNull() && name.isNull()) {
        if (CmdSave->isEnabled()) CmdSave->setFocus();
        return;
    }
    moveAdjust(row, AdjAmount);
}

void frmNewPurchaseInvoice::moveAdjust(int r, int c) {
    if (r >= flxadjust->Rows()) {
        flxadjust->setRows(r + 1);
        flxadjust->setTextMatrix(r, AdjSlNo, QString::number(r));
    }
    adjustLeaveCell();
    blnGridLocked = true;
    flxadjust->setRow(r);
    flxadjust->setCol(c);
    blnGridLocked = false;
    adjustEnterCell();
}

void frmNewPurchaseInvoice::markAdjustRows() {
    const QList<int> marks = ::markAdjustRows(adjustLines(*flxadjust), bcPartyAcc->Text().trimmed());
    for (int i = 0; i < marks.size(); ++i)
        if (marks[i] >= 0)
            flxadjust->setTextMatrix(i + 1, AdjMark, marks[i] ? QStringLiteral("x") : QString());
}

void frmNewPurchaseInvoice::SumAdjustments() {
    txttotadj->setText(::SumAdjustments(adjustLines(*flxadjust), bcPartyAcc->Text().trimmed()).toString(2));
}

void frmNewPurchaseInvoice::CalcAdjustTotal() {
    SumAdjustments();
    showGrand();
}

void frmNewPurchaseInvoice::deleteAdjustRow() {
    blnGridLocked = true;
    adjustEditorOpen_ = false;
    for (QWidget* e : std::initializer_list<QWidget*>{cboaddless, txtAccount, ntxtadamt})
        e->hide();
    const int row = flxadjust->Row();
    if (flxadjust->Rows() <= 2) {
        flxadjust->setRows(3);
        flxadjust->RemoveItem(1);
        flxadjust->setCol(AddLess);
    } else {
        flxadjust->RemoveItem(row);
    }
    for (int r = 1; r < flxadjust->Rows(); ++r)
        flxadjust->setTextMatrix(r, AdjSlNo, QString::number(r));
    flxadjust->setRow(std::min(row, flxadjust->Rows() - 1));
    blnGridLocked = false;
    CalcAdjustTotal(); // a deleted row leaves the totals
    markAdjustRows();
    adjustEnterCell();
}

bool frmNewPurchaseInvoice::adjustEditorKey(int key, Qt::KeyboardModifiers mods) {
    const int row = flxadjust->Row(), col = flxadjust->Col();
    const bool shift = mods == Qt::ShiftModifier;
    auto go = [this](int r, int c) { moveAdjust(r, c); };
    if (key == Qt::Key_Delete && shift) {
        deleteAdjustRow();
        return true;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Arrows without Shift choose in the Add/Less list.
    if (col == AddLess && !shift && (key == Qt::Key_Up || key == Qt::Key_Down)) return false;
    if (col == AddLess && shift && key != Qt::Key_Return && key != Qt::Key_Enter) {
        if (key == Qt::Key_Up && row > 1) go(row - 1, col);
        if (key == Qt::Key_Down && row < flxadjust->Rows() - 1) go(row + 1, col);
        if (key == Qt::Key_Left) go(row, col - 1);
        if (key == Qt::Key_Right) go(row, col + 1);
        return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    }
    // Left in the amount goes back to the account wherever the caret stands.
    const bool leftOut = col == AdjAmount && key == Qt::Key_Left;
    if (col == AdjAmount && (enter || key == Qt::Key_Up || key == Qt::Key_Down || leftOut) &&
        Money::fromLeadingNumber(ntxtadamt->Text()).isZero()) {
        flxadjust->setTextMatrix(row, AdjAmount, QStringLiteral("0.00"));
        return true;
    }
    if (leftOut) {
        go(row, col - 1);
        return true;
    }
    if (enter && shift) {
        // A row is added at the end, numbered, and the entry goes one row down.
        if (col == AddLess && cboaddless->currentIndex() < 0) return true;
        const int end = flxadjust->Rows();
        flxadjust->setRows(end + 1);
        flxadjust->setTextMatrix(end, AdjSlNo, QString::number(end));
        go(row + 1, AddLess);
        return true;
    }
    if (enter) {
        if (col == AddLess && cboaddless->currentIndex() < 0) return true;
        if (col < AdjAmount)
            go(row, col + 1);
        else
            go(row + 1, AddLess);
        return true;
    }
    if (key == Qt::Key_Up && row > 1) {
        go(row - 1, col);
        return true;
    }
    if (key == Qt::Key_Down && row < flxadjust->Rows() - 1) {
        go(row + 1, col);
        return true;
    }
    return key == Qt::Key_Up || key == Qt::Key_Down;
}
