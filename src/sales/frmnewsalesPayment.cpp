// The sales window's payment grid: its cells and editors, the rows' checks
// and the modes, banks and dates the rows take.

#include "sales/frmnewsales.h"

#include "core/controls/CurrencyCvtr.h"
#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "sales/EntryRows.h"
#include "sales/LineFigures.h"
#include "sales/SalesLookups.h"
#include "sales/SalesMrp.h"

#include <QLineEdit>

#include <exception>

using namespace KeyCodes;

namespace {

QString number(Money m) { return fnFormatNumber(m); }

}  // namespace

// ---- payments ------------------------------------------------------------------------------------

void frmnewsales::hidePayEditors() {
    BCcom->hide();
    txtmis->hide();
    dtppaydate->hide();
}

void frmnewsales::flxPay_EnterCell() {
    if (blnViewOnly) return;
    hidePayEditors();
    const int row = flxPay->Row();
    const int col = flxPay->Col();
    const QString text = flxPay->TextMatrix(row, col);
    auto openList = [&](const QStringList& items) {
        BCcom->Clear();
        for (const QString& i : items) BCcom->AddItem(i);
        BCcom->setListIndex(BCcom->ListTextIndex(text));
        if (BCcom->ListIndex() < 0) BCcom->setText(text);
        placeOver(BCcom, false);
        BCcom->show();
        BCcom->setFocus();
    };
    const QString mode = flxPay->TextMatrix(row, 2);
    switch (col) {
    case 2:
        openList({QStringLiteral("Cash"), QStringLiteral("Cheque"), QStringLiteral("Credit Card")});
        break;
    case 4:
        // Only a card has a type: any other row goes on to its Bank/Cash.
        if (!EntryRows::isCardMode(mode)) {
            flxPay->setCol(5);
            return;
        }
        openList({QStringLiteral("American Express"), QStringLiteral("Discover"),
                  QStringLiteral("Master Card"), QStringLiteral("Visa")});
        break;
    case 5: {
        QStringList ledgers;
        for (const SalesLookups::CodeName& l : SalesLookups::payLedgers(gConn, EntryRows::isCashMode(mode)))
            ledgers << l.name;
        openList(ledgers);
        break;
    }
    case 6: {
        const QDate d = QDate::fromString(text, QStringLiteral("dd/MMM/yyyy"));
        // A cell holding no date opens on today.
        dtppaydate->setValue(d.isValid() ? d : QDate::currentDate());
        placeOver(dtppaydate);
        dtppaydate->show();
        dtppaydate->setFocus();
        break;
    }
    default:
        if (col < 2) break;
        txtmis->setText(text);
        placeOver(txtmis);
        txtmis->show();
        txtmis->setFocus();
        break;
    }
}

void frmnewsales::flxPay_LeaveCell() {
    if (blnViewOnly) return;
    flxPay->bringBackScrolledEditors();  // what a scroll put away is written now
    const int row = flxPay->Row();
    const int col = flxPay->Col();
    if (BCcom->isVisible() && (col == 2 || col == 4 || col == 5)) flxPay->setTextMatrix(row, col, BCcom->Text());
    else if (dtppaydate->isVisible() && col == 6)
        flxPay->setTextMatrix(row, col, dtppaydate->Value().toString(QStringLiteral("dd/MMM/yyyy")));
    else if (txtmis->isVisible() && col >= 2)
        flxPay->setTextMatrix(row, col, col == 8 ? number(LineFigures::cellValue(txtmis->text())) : txtmis->text());
    hidePayEditors();
    CheckPayRow();
}

// The payment grid's text editor moves through the grid; the grid's own cell
// steps take its text into the cell left and open the next cell's editor.
void frmnewsales::txtmis_KeyDown(int& key, int shift) {
    if (shift != 0 && shift != ShiftMask) return;
    const int row = flxPay->Row();
    const int col = flxPay->Col();
    const int lastRow = flxPay->Rows() - 1;
    const int lastCol = flxPay->Cols() - 1;
    // The column first, then the row: the cell left gets the editor's text once.
    const auto moveTo = [this](int r, int c) {
        if (c >= 2 && c < flxPay->Cols() && c != flxPay->Col()) flxPay->setCol(c);
        if (r >= 1 && r < flxPay->Rows() && r != flxPay->Row()) flxPay->setRow(r);
    };
    switch (key) {
    case vbKeyReturn:
        key = 0;
        if (shift == ShiftMask) {
            moveTo(row + 1, col + 1);
        } else if (col == lastCol) {
            if (row == lastRow) addLineAtEnd(flxPay);
            flxPay->setTextMatrix(row + 1, 1, QString::number(row + 1));
            moveTo(row + 1, 2);
        } else {
            moveTo(row, col + 1);
        }
        break;
    case vbKeyLeft:
        key = 0;
        if (shift == 0 || col != 2) moveTo(row, col - 1);
        break;
    case vbKeyRight:
        key = 0;
        if (col != lastCol) moveTo(row, col + 1);
        break;
    case vbKeyUp:
        key = 0;
        if (row > 1) moveTo(row - 1, col);
        break;
    case vbKeyDown:
        key = 0;
        if (row < lastRow) moveTo(row + 1, col);
        break;
    case vbKeyDelete:
        if (shift != ShiftMask) break;
        key = 0;
        hidePayEditors();
        deletePayRow();
        break;
    default:
        break;
    }
}

// The amount column takes digits, "-", ".", the space and control keys only.
void frmnewsales::txtmis_KeyPress(int& key) {
    if (flxPay->Col() != 8) return;
    if ((key >= 33 && key <= 44) || key == 47 || (key >= 58 && key <= 126)) key = 0;
}

// Removes the current payment row; the grid enters the row that takes its place
// and the rows are checked again.
void frmnewsales::deletePayRow() {
    deleteLine(flxPay, 2);
    flxPay_EnterCell();
    CheckPayRow();
}

void frmnewsales::CheckPayRow() { CheckPayRow(markedPayRows()); }

void frmnewsales::CheckPayRow(const QList<PayRow>& rows) {
    for (int r = 1; r < flxPay->Rows() && r - 1 < rows.size(); ++r) flxPay->setTextMatrix(r, 0, rows[r - 1].cells.value(0));
    txtpayamt->setText(number(SalesPayments::GetPayTotal(rows)));
}

namespace {

EntryRows::Payment paymentAt(const FlexGrid* grid, int r) {
    return {grid->TextMatrix(r, 2), grid->TextMatrix(r, 3), grid->TextMatrix(r, 4),
            grid->TextMatrix(r, 5), grid->TextMatrix(r, 6), grid->TextMatrix(r, 8)};
}

} // namespace

// The payment rows with their marks as CheckPayRow gives them, without writing into the grid.
QList<PayRow> frmnewsales::markedPayRows() const {
    QList<PayRow> rows;
    for (int r = 1; r < flxPay->Rows(); ++r) {
        const EntryRows::Payment p = paymentAt(flxPay, r);
        PayRow row;
        for (int c = 0; c <= 8; ++c) row.cells << flxPay->TextMatrix(r, c);
        row.cells[0] = EntryRows::paymentComplete(p) ? QString() : QStringLiteral("x");
        rows.append(row);
    }
    return rows;
}

bool frmnewsales::VerifyPayGrid(QString& strRows, bool& blnAnyComplete) {
    return VerifyPayGrid(markedPayRows(), strRows, blnAnyComplete);
}

bool frmnewsales::VerifyPayGrid(const QList<PayRow>& rows, QString& strRows, bool& blnAnyComplete) {
    const bool ok =
        SalesPayments::VerifyPayGrid(rows, LineFigures::cellValue(txtgrndtot->text()), strRows, blnAnyComplete);
    if (!ok) MsgBox::show(SalesPayments::payOverBillMessage(), MsgBox::Information, windowTitle(), this);
    return ok;
}

void frmnewsales::BCcom_KeyDown(int& key, int shift) {
    const int row = flxPay->Row();
    const int col = flxPay->Col();
    if (key == vbKeyReturn && shift == 0) {
        // By the texts shown: "Cash" on a line whose mode cell holds "Cash"
        // already goes to the cash ledger, "Cash Account" to the amount; any
        // other text one column right (the cell takes the list's text only
        // when it is left).
        const QString shown = BCcom->Text().toUpper();
        if (shown == QLatin1String("CASH") && flxPay->TextMatrix(row, 2).toUpper() == QLatin1String("CASH") && col != 5)
            moveIn(flxPay, row, 5);
        else if (shown == QLatin1String("CASH ACCOUNT"))
            moveIn(flxPay, row, 8);
        else
            moveIn(flxPay, row, col + 1);
        key = 0;
        return;
    }
    if (shift != ShiftMask) return;
    switch (key) {
    case vbKeyReturn:
        // As in the adjustments list: a new line at the end, the lines below stay.
        addLineAtEnd(flxPay);
        moveIn(flxPay, row + 1, 2);
        break;
    case vbKeyRight:
        moveIn(flxPay, row, col + 1);
        break;
    case vbKeyLeft:
        if (col != 2) moveIn(flxPay, row, col - 1);
        break;
    case vbKeyUp:
        moveIn(flxPay, row - 1, col);
        break;
    case vbKeyDown:
        moveIn(flxPay, row + 1, col);
        break;
    case vbKeyDelete:
        deletePayRow();
        break;
    default:
        break;
    }
}

void frmnewsales::dtppaydate_KeyDown(int& key, int shift) {
    const int row = flxPay->Row();
    const int col = flxPay->Col();
    if (key == vbKeyReturn && shift == 0) {
        moveIn(flxPay, row, col + 1);
        return;
    }
    if (shift != ShiftMask) return;
    switch (key) {
    case vbKeyReturn:
        moveIn(flxPay, row + 1, col);
        break;
    case vbKeyLeft:
        moveIn(flxPay, row, col - 1);
        break;
    case vbKeyRight:
        moveIn(flxPay, row, col + 1);
        break;
    case vbKeyUp:
        moveIn(flxPay, row - 1, col);
        break;
    case vbKeyDown:
        moveIn(flxPay, row + 1, col);
        CheckPayRow();
        break;
    default:
        break;
    }
}
