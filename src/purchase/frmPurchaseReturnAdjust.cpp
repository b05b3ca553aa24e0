// The purchase return window's add/less grid: its marks, total, rows, cells and keys.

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

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>

using namespace PurchaseReturnRows;
using namespace PurchaseReturnParts;

void frmPurchaseReturn::adjshowcross() {
    for (int r = 1; r < flxadjust->Rows(); ++r)
        flxadjust->setTextMatrix(r, AdjMark,
                                 adjustIncomplete(*flxadjust, r, bcPartyAcc->Text()) ? QStringLiteral("x") : QString());
}

void frmPurchaseReturn::Calc_AdjustAmt() {
    const QString total = fmt(adjustTotal(*flxadjust));
    lblAdjustTot->setText(total);
    lblAdjTotal->setText(total);
    Calc_GrandTot();
}

void frmPurchaseReturn::AdjNewRow() {
    flxadjust->setRows(flxadjust->Rows() + 1);
    const int r = flxadjust->Rows() - 1;
    flxadjust->setTextMatrix(r, AdjSlNo, QString::number(r));
    flxadjust->setTextMatrix(r, AdjMark, QStringLiteral("x"));
    flxadjust->setRow(r);
    flxadjust->setCol(AddLess);
}

void frmPurchaseReturn::AdjDeleteRow() {
    const QScopedValueRollback<bool> locked(blnGridLocked, true);
    cboaddless->hide();
    txtAmt->hide();
    const int r = flxadjust->Row();
    if (flxadjust->Rows() > 2) {
        flxadjust->RemoveItem(r);
    } else {
        for (int c = AdjMark; c < AdjustCols; ++c) flxadjust->setTextMatrix(1, c, QString());
        flxadjust->setTextMatrix(1, AdjMark, QStringLiteral("x"));
    }
    for (int i = 1; i < flxadjust->Rows(); ++i) flxadjust->setTextMatrix(i, AdjSlNo, QString::number(i));
    flxadjust->setRow(std::min(r, flxadjust->Rows() - 1));
    Calc_AdjustAmt();
}

// ---- the adjustments grid ---------------------------------------------------------------------

void frmPurchaseReturn::adjustEnterCell() {
    if (blnGridLocked || flxadjust->Row() < 1) return;
    switch (flxadjust->Col()) {
    case AddLess: {
        const int at = cboaddless->findText(flxadjust->TextMatrix(flxadjust->Row(), AddLess));
        if (at >= 0) cboaddless->setCurrentIndex(at);
        cboaddless->setGeometry(flxadjust->geometry().left() + Twips::toPixels(flxadjust->CellLeft()),
                                flxadjust->geometry().top() + Twips::toPixels(flxadjust->CellTop()),
                                Twips::toPixels(flxadjust->CellWidth()), cboaddless->sizeHint().height());
        cboaddless->show();
        cboaddless->raise();
        cboaddless->setFocus();
        return;
    }
    case Account: {
        AccountLookup* list = gLedgerCache();
        if (!list) return;
        list->MoveMe(int(GiveCellLeft(flxadjust)), int(GiveCellTop(flxadjust)), int(flxadjust->CellWidth()));
        list->Show();
        const QVariant name = list->GetSelectedName();
        const QVariant code = list->GetSelectedCode();
        if (!name.isNull()) flxadjust->setTextMatrix(flxadjust->Row(), Account, name.toString());
        if (!name.isNull() || !code.isNull()) flxadjust->setCol(AdjAmount);
        else CmdSave->setFocus();
        return;
    }
    case AdjAmount:
        gridView_.GridEnterCell(txtAmt, AdjAmount, QString());
        return;
    default:
        return;
    }
}

void frmPurchaseReturn::leaveEditedCell() {
    gridLeaveCell();
    if (cboaddless->isVisible() || (txtAmt->isVisible() && valueOf(txtAmt->Text()) <= kAmountLimit)) adjustLeaveCell();
}

void frmPurchaseReturn::adjustLeaveCell() {
    if (blnGridLocked || flxadjust->Row() < 1) return;
    const int r = flxadjust->Row();
    switch (flxadjust->Col()) {
    case AddLess:
        if (!cboaddless->isVisible()) return;
        flxadjust->setTextMatrix(r, AddLess, cboaddless->currentText());
        cboaddless->hide();
        break;
    case Account: {
        // An adjustment is never booked to the party's own ledger: picking it empties the account.
        AccountLookup* list = gLedgerCache();
        const QString picked = list ? list->GetSelectedCode().toString() : QString();
        const int party = bcPartyAcc->ListIndex();
        if (!picked.isEmpty() && party >= 0 && bcPartyAcc->ItemText(party) == picked)
            flxadjust->setTextMatrix(r, Account, QString());
        break;
    }
    case AdjAmount:
        if (!txtAmt->isVisible()) return;
        flxadjust->setTextMatrix(r, AdjAmount, fmt(valueOf(txtAmt->Text())));
        hideEditorQuietly(txtAmt, hidingEditor_);
        txtAmt->setText(fmt(Money()));
        break;
    default:
        return;
    }
    adjshowcross();
    Calc_AdjustAmt();
}

// The add/less amount's keys: Enter on to the next row's Add/Less (a new row
// from the last), Left back, Up and Down between the rows.
void frmPurchaseReturn::amountKeyDown(int& keyCode, int& shift) {
    if (leavesCell(keyCode) && valueOf(txtAmt->Text()) > kAmountLimit) {
        keyCode = 0;
        MsgBox::show(kLimitText, MsgBox::Information, kCaption, this);
        txtAmt->setFocus();
        return;
    }
    const int col = flxadjust->Col();
    editorKey(keyCode, shift,
              {.caret = txtAmt->SelStart(),
               .length = int(txtAmt->Text().size()),
               .enter =
                   [this] {
                       const int r = flxadjust->Row();
                       if (r == flxadjust->Rows() - 1) {
                           AdjNewRow();
                       } else {
                           flxadjust->setRow(r + 1);
                           flxadjust->setCol(AddLess);
                       }
                   },
               .shiftEnter = [this] { AdjNewRow(); },
               .left = [this] { backToEntryColumn(flxadjust, AddLess); },
               .right =
                   [this, col] {
                       if (col + 1 < flxadjust->Cols()) flxadjust->setCol(col + 1);
                   },
               .upDown =
                   [this](int delta) {
                       const int to = flxadjust->Row() + delta;
                       if (to >= 1 && to < flxadjust->Rows()) flxadjust->setRow(to);
                   },
               .shiftDelete = [this] { AdjDeleteRow(); }});
}
