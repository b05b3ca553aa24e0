// The sales window's add/less grid: its cells, the add/less and amount boxes,
// and the adjustments' total.

#include "sales/frmnewsales.h"

#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Formatting.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "sales/LineFigures.h"
#include "sales/SalesMrp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

using namespace KeyCodes;

namespace {

QString number(Money m) { return fnFormatNumber(m); }

}  // namespace

// ---- adjustments ---------------------------------------------------------------------------------

void frmnewsales::moveIn(FlexGrid* grid, int row, int col) {
    if (col < 2 || col >= grid->Cols() || row < 1 || row >= grid->Rows()) return;
    if (row != grid->Row()) grid->setRow(row);
    if (col != grid->Col()) grid->setCol(col);
}

void frmnewsales::flxadjust_EnterCell() {
    if (blnViewOnly) return;
    const int row = flxadjust->Row();
    switch (flxadjust->Col()) {
    case 2:
        placeOver(cboaddless, false);
        cboaddless->show();
        cboaddless->setCurrentIndex(cboaddless->findText(flxadjust->TextMatrix(row, 2)));
        cboaddless->setFocus();
        break;
    case 3: {
        AccountLookup* list = gLedgerCache();
        if (!list) {
            CmdSave->setFocus();
            break;
        }
        list->MoveMe(int(GiveCellLeft(flxadjust)), int(GiveCellTop(flxadjust)), 1500);
        list->Show();
        const QVariant code = list->GetSelectedCode();
        const QVariant name = list->GetSelectedName();
        if (!name.isNull()) flxadjust->setTextMatrix(row, 3, name.toString());
        if (!code.isNull() || !name.isNull())
            flxadjust->setCol(4);
        else
            CmdSave->setFocus();
        break;
    }
    case 4:
        placeOver(ntxtadamt);
        ntxtadamt->show();
        ntxtadamt->setText(flxadjust->TextMatrix(row, 4));
        ntxtadamt->setFocus();
        break;
    default:
        break;
    }
}

void frmnewsales::flxadjust_LeaveCell() {
    if (blnViewOnly) return;
    const int row = flxadjust->Row();
    switch (flxadjust->Col()) {
    case 2:
        flxadjust->setTextMatrix(row, 2, cboaddless->currentText());
        cboaddless->hide();
        cboaddless->setCurrentIndex(-1);
        MarkAdjustRows();
        break;
    case 3: {
        AccountLookup* list = gLedgerCache();
        const QVariant code = list ? list->GetSelectedCode() : QVariant();
        if (!flxadjust->TextMatrix(row, 2).isEmpty() && list) {
            const QVariant name = list->GetSelectedName();
            if (!name.isNull()) flxadjust->setTextMatrix(row, 3, name.toString());
        }
        MarkAdjustRows();
        // An adjustment never goes to the bill's own party.
        if (!code.toString().isEmpty() && !partyCode().isEmpty() && code.toString() == partyCode())
            flxadjust->setTextMatrix(row, 3, QString());
        break;
    }
    case 4:
        flxadjust->setTextMatrix(row, 4, fnFormatNumber(ntxtadamt->Text()));
        ntxtadamt->hide();
        ntxtadamt->setEnabled(true);
        ntxtadamt->setText(QStringLiteral("0.00"));
        CalcAdjustments();
        MarkAdjustRows();
        break;
    default:
        break;
    }
}

void frmnewsales::cboaddless_KeyDown(int& key, int shift) {
    if (key == vbKeyReturn) {
        if (cboaddless->currentIndex() < 0) {
            key = 0;
            return;
        }
        moveIn(flxadjust, flxadjust->Row(), flxadjust->Col() + 1);
    }
    if (shift != ShiftMask) return;
    const int row = flxadjust->Row();
    const int col = flxadjust->Col();
    switch (key) {
    case vbKeyReturn:
        MarkAdjustRows();
        addLineAtEnd(flxadjust);
        moveIn(flxadjust, row + 1, 2);
        key = 0;
        break;
    case vbKeyLeft:
        moveIn(flxadjust, row, col - 1);
        key = 0;
        break;
    case vbKeyRight:
        moveIn(flxadjust, row, col + 1);
        key = 0;
        break;
    case vbKeyUp:
        moveIn(flxadjust, row - 1, col);
        key = 0;
        break;
    case vbKeyDown:
        moveIn(flxadjust, row + 1, col);
        key = 0;
        break;
    case vbKeyDelete:
        deleteLine(flxadjust, 2);
        flxadjust_EnterCell();
        break;
    default:
        break;
    }
}

// The add/less amount box. An empty or zero amount holds the cursor and writes
// "0.00" into the cell; otherwise Enter goes to the next row's Add/Less (a new
// row after the last), Left to the account, Up and Down change the row.
void frmnewsales::ntxtadamt_KeyDown(int& key, int shift) {
    if (shift != 0 && shift != ShiftMask) return;
    const int row = flxadjust->Row();
    if (key == vbKeyDelete && shift == ShiftMask) {
        deleteLine(flxadjust, 2);
        flxadjust_EnterCell();
        return;
    }
    if (key != vbKeyReturn && key != vbKeyLeft && key != vbKeyUp && key != vbKeyDown) return;
    if (ntxtadamt->Text().isEmpty() || LineFigures::cellValue(ntxtadamt->Text()).isZero()) {
        flxadjust->setTextMatrix(row, 4, QStringLiteral("0.00"));
        return;
    }
    switch (key) {
    case vbKeyReturn:
        if (shift == ShiftMask || row == flxadjust->Rows() - 1) {
            addLineAtEnd(flxadjust);
            moveIn(flxadjust, shift == ShiftMask ? row + 1 : flxadjust->Rows() - 1, 2);
        } else {
            moveIn(flxadjust, row + 1, 2);
        }
        break;
    case vbKeyLeft:
        moveIn(flxadjust, row, 3);
        break;
    case vbKeyUp:
        if (row > 1) moveIn(flxadjust, row - 1, 4);
        break;
    case vbKeyDown:
        if (row < flxadjust->Rows() - 1) moveIn(flxadjust, row + 1, 4);
        break;
    default:
        break;
    }
}

void frmnewsales::MarkAdjustRows() {
    QList<AdjustRow> rows = adjustRows();
    SalesAdjustments::MarkAdjustRows(rows, bcPartyAcc->Text());
    putAdjustRows(rows);
}

void frmnewsales::CalcAdjustments() {
    QList<AdjustRow> rows = adjustRows();
    txttotadj->setText(number(SalesAdjustments::CalcAdjustments(rows, bcPartyAcc->Text())));
    putAdjustRows(rows);
    showFoot();
}
