// The older sales window's add/less grid: its keys, cells, ledger look-up and total.

#include "sales/OlderSalesWindow.h"

#include "core/books/AddLessRows.h"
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
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>

#include <cmath>
#include <utility>

using namespace OlderInvoiceFigures;
using namespace OlderSales;

void OlderSalesWindow::adjToRow(int delta) {
    const int r = flxadjust->Row() + delta;
    if (r >= 1 && r < flxadjust->Rows()) flxadjust->setRow(r);
}

void OlderSalesWindow::adjKindKeyDown(int& k, int shift) {
    const auto toNext = [this] {
        if (flxadjust->Col() < aAmount) flxadjust->setCol(flxadjust->Col() + 1);
    };
    const auto back = [this] {
        if (older_.kindLeftGoesBack) backToEntryColumn(flxadjust, aSlNo);
    };
    // Up and Down without Shift choose the list's entry.
    editorKey(k, shift,
              {.enter = [this] { flxadjust->setCol(aAccount); },
               .shiftEnter = [this] { AdjNewRow(); },
               .left = back,
               .right = toNext,
               .shiftUpDown = [this](int delta) { adjToRow(delta); },
               .shiftDelete = [this] { AdjDeleteRow(); }});
}

void OlderSalesWindow::adjAmountKeyDown(int& k, int shift) {
    // Enter and the arrows, whatever the shift state, first refuse an amount past the limit.
    if ((k == KeyCodes::vbKeyReturn || (k >= KeyCodes::vbKeyLeft && k <= KeyCodes::vbKeyDown)) &&
        editorPastLimit(txtAmt)) {
        k = 0;
        return;
    }
    const auto step = [this](int delta) { adjToRow(delta); };
    editorKey(k, shift,
              {.caret = txtAmt->SelStart(),
               .length = int(txtAmt->Text().size()),
               .enter =
                   [this] {
                       if (flxadjust->Row() == flxadjust->Rows() - 1) {
                           AdjNewRow();
                       } else {
                           flxadjust->setRow(flxadjust->Row() + 1);
                           flxadjust->setCol(aKind);
                       }
                   },
               .shiftEnter = [this] { AdjNewRow(); },
               .left = [this] { backToEntryColumn(flxadjust, aKind); },
               .right = [] {},  // the amount is the row's last column
               .upDown = step,
               .shiftUpDown = step,
               .shiftDelete = [this] { AdjDeleteRow(); }});
}

// ---- adjustments --------------------------------------------------------------------------------

void OlderSalesWindow::adjEnterCell() {
    if (blnGridLocked || flxadjust->Row() < 1) return;
    switch (flxadjust->Col()) {
    case aKind:
        // The entry the cell names; a cell naming none (an empty one) leaves
        // the choice as it stands: none once a row's kind was left.
        adjView_.GridEnterCell(cboaddless, aKind, cboaddless->currentText());
        break;
    case aAccount:
        chooseAdjustAccount();
        break;
    case aAmount:
        adjView_.GridEnterCell(txtAmt, aAmount, QString());
        break;
    default:
        break;
    }
}

void OlderSalesWindow::adjGotFocus() {
    if (hidingEditor_ || choosingAccount_ || cboaddless->isVisible() || txtAmt->isVisible()) return;
    if (flxadjust->holdsScrolledEditors()) return;  // the editor a scroll put away keeps what was typed
    adjEnterCell();
}

void OlderSalesWindow::adjEditorLeft(QWidget* editor) {
    if (hidingEditor_ || blnGridLocked || !editor->isVisible()) return;
    // The editor of the cell being edited: the kind's list or the amount's box.
    if (editor != (flxadjust->Col() == aKind ? static_cast<QWidget*>(cboaddless) : txtAmt)) return;
    QWidget* to = QApplication::focusWidget();
    if (!to || to->window() != window() || to == editor || editor->isAncestorOf(to) || to == flxadjust ||
        to == CmdSave)
        return;
    adjLeaveCell();
}

void OlderSalesWindow::leaveEditedCell() {
    gridLeaveCell();
    if (cboaddless->isVisible() || txtAmt->isVisible()) adjLeaveCell();
}

void OlderSalesWindow::adjLeaveCell() {
    if (blnGridLocked || flxadjust->Row() < 1) return;
    flxadjust->bringBackScrolledEditors();  // what a scroll put away is written now
    const int r = flxadjust->Row();
    switch (flxadjust->Col()) {
    case aKind:
        if (!cboaddless->isVisible()) return;
        flxadjust->setTextMatrix(r, aKind, cboaddless->currentText());
        hideEditor(cboaddless);
        cboaddless->setCurrentIndex(-1);
        break;
    case aAccount:
        // The party's own ledger is never an adjustment account.
        if (!adjPickedCode_.isEmpty() && adjPickedCode_ == partyCode().trimmed())
            flxadjust->setTextMatrix(r, aAccount, QString());
        adjPickedCode_.clear();
        // The balance of the account the cell names (a window showing it).
        ShowLedgerBalance(adjLedgerCode(flxadjust->TextMatrix(r, aAccount)));
        break;
    case aAmount: {
        if (!txtAmt->isVisible()) return;
        // An amount past the limit (refused by the box's keys and its leaving) leaves the cell as it was.
        const Money a = moneyOf(txtAmt->Text());
        if (a <= amountLimit()) flxadjust->setTextMatrix(r, aAmount, fmt(a));
        hideEditor(txtAmt);
        txtAmt->setText(fmt(Money()));
        break;
    }
    default:
        return;
    }
    adjShowCross();
    Calc_AdjustAmt();
}

// The ledger look-up list under the account cell: the ledger chosen names the
// cell and the amount comes next; the list dismissed (Esc) leaves the cell as
// it was and sends the focus to Save.
void OlderSalesWindow::chooseAdjustAccount() {
    adjPickedCode_.clear();
    AccountLookup* list = gLedgerCache();
    if (!list) return;
    try {
        list->MoveMe(int(std::lround(GiveCellLeft(flxadjust))), int(std::lround(GiveCellTop(flxadjust))),
                     flxadjust->CellWidth());
        {
            // The focus the list hands back to the grid enters no cell.
            const QScopedValueRollback<bool> choosing(choosingAccount_, true);
            list->Show();
        }
        const QVariant name = list->GetSelectedName();
        const QVariant code = list->GetSelectedCode();
        if (name.isNull() && code.isNull()) {
            CmdSave->setFocus();
            return;
        }
        if (!name.isNull()) flxadjust->setTextMatrix(flxadjust->Row(), aAccount, name.toString());
        adjPickedCode_ = code.toString().trimmed();
        flxadjust->setCol(aAmount);
    } catch (const std::exception& e) {
        tell(e);
    }
}

std::pair<QString, QString> OlderSalesWindow::adjLedger(const QString& key, bool byName) const {
    const auto find = [&]() -> std::optional<std::pair<QString, QString>> {
        for (const auto& l : adjLedgers_)
            if (byName ? l.second.compare(key, Qt::CaseInsensitive) == 0 : l.first == key) return l;
        return std::nullopt;
    };
    if (key.trimmed().isEmpty()) return {};
    if (const auto l = find()) return *l;
    // A ledger made since the ledgers were read (the look-up list offers it at once).
    readAdjustLedgers();
    return find().value_or(std::pair<QString, QString>{});
}

QString OlderSalesWindow::adjLedgerCode(const QString& name) const { return adjLedger(name, true).first; }

QString OlderSalesWindow::adjLedgerName(const QString& code) const { return adjLedger(code, false).second; }

void OlderSalesWindow::adjShowCross() {
    const int r = flxadjust->Row();
    // The rule of every window's add/less rows: marked unless the save posts it.
    const bool complete = AddLessRows::posts({flxadjust->TextMatrix(r, aKind).trimmed(),
                                              flxadjust->TextMatrix(r, aAccount),
                                              moneyOf(flxadjust->TextMatrix(r, aAmount))},
                                             QString());
    flxadjust->setTextMatrix(r, aMark, complete ? QString() : QStringLiteral("x"));
}

void OlderSalesWindow::AdjNewRow() {
    adjLeaveCell();
    flxadjust->setRows(flxadjust->Rows() + 1);
    const int r = flxadjust->Rows() - 1;
    flxadjust->setTextMatrix(r, aSlNo, QString::number(r));
    flxadjust->setTextMatrix(r, aMark, QStringLiteral("x"));
    flxadjust->setCol(aKind);
    flxadjust->setRow(r);
}

// A row filled by a recall or a paste leaves the hidden kind editor on its kind.
void OlderSalesWindow::showAdjustKind(bool add) { cboaddless->setCurrentIndex(add ? 0 : 1); }

void OlderSalesWindow::hideAdjustEditors() {
    const QScopedValueRollback<bool> hiding(hidingEditor_, true);
    for (QWidget* w : std::initializer_list<QWidget*>{cboaddless, txtAmt})
        if (w) w->setVisible(false);
}

void OlderSalesWindow::AdjDeleteRow() {
    {
        const QScopedValueRollback<bool> locked(blnGridLocked, true);
        hideAdjustEditors();
        removeItemRow(adjView_, flxadjust, aSlNo, aKind);
    }
    adjEnterCell();
    Calc_AdjustAmt();
}

void OlderSalesWindow::AdjSlNoRow() { adjView_.FillSlNoRow(aSlNo); }

void OlderSalesWindow::Calc_AdjustAmt() {
    Money total;
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        if (!flxadjust->TextMatrix(r, aMark).trimmed().isEmpty()) continue;
        const Money a = moneyOf(flxadjust->TextMatrix(r, aAmount));
        total += flxadjust->TextMatrix(r, aKind) == QLatin1String("Add") ? a : -a;
    }
    lblAdjustTot->setText(fmt(total));
    if (lblAdjTotal) lblAdjTotal->setText(fmt(total));
    Calc_GrandTot();
}
