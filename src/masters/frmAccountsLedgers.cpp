// The account master's group and ledger pages: showing, saving and deleting a
// group or a ledger, the ledger's locks and limits, and the bill-wise opening
// balance panel.

#include "masters/frmAccounts.h"

#include "core/books/LedgerBalances.h"
#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/NewLedgerHandBack.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/clsGridView.h"
#include "masters/AccountChart.h"
#include "masters/AccountList.h"
#include "masters/LedgerStore.h"
#include "masters/OpeningBillGrid.h"
#include "masters/WindowStart.h"
#include "masters/frmAccountsParts.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <exception>

namespace {

const QString kBuiltInMessage = QStringLiteral("Permission denied to Edit or Delete Builtin accounts");

} // namespace

using namespace AccountsWindowParts;

// ---- groups -------------------------------------------------------------------------

void frmAccounts::sbChkUnder() {
    const bool ledger = ledgerPage();
    const QString name = ledger ? txtLed(1)->text() : txtGp->text();
    BCombo* list = ledger ? bcLed : bcUnder;
    QLabel* line = ledger ? lblLedMsg : lblMsg;
    const QString text = ledger ? QStringLiteral("Can not create Group\\Ledger under ")
                                : QStringLiteral("Cannot create Group\\Ledger under ");
    if (ledger && (blnLedBuiltIn || (!blnLedEdit && !txtLed(1)->isEnabled()))) return;
    if (!ledger && !txtGp->isEnabled()) return;
    const QString shown = list->Text().trimmed();
    if (name.trimmed().isEmpty() || shown.isEmpty() || list->ListTextIndex(list->Text()) < 0) {
        cmdAc(0)->setEnabled(false);
        return;
    }
    const qint32 code = list->ItemData(list->ListTextIndex(list->Text()));
    if (AccountChart::isClosedHead(code) && !(blnBuiltIn && (ledger ? blnLedEdit : blnGpEdit))) {
        cmdAc(0)->setEnabled(false);
        line->setText(text + list->Text());
        line->show();
    } else {
        cmdAc(0)->setEnabled(true);
        if (line->text().startsWith(text)) line->clear();
    }
}

void frmAccounts::sbShowGroup() {
    trapped(this, [this] {
        if (blnBuiltIn) {
            txtUnder->setText(QStringLiteral("Accounts"));
            txtUnder->show();
        } else {
            SbCboFill();
            const std::optional<AccountChart::Group> g = AccountChart::readGroup(gConn, intHeadCode);
            if (!g) {
                message(QStringLiteral("Unable to locate the record..."));
                return;
            }
            txtGp->setText(g->name);
            if (g->under != 0) {
                blnBuiltIn = g->builtIn;
                if (!blnBuiltIn) {
                    arrBranch = AccountChart::branch(gConn, intHeadCode);
                    for (int i = bcUnder->ListCount() - 1; i >= 0; --i)
                        if (arrBranch.contains(qint16(bcUnder->ItemData(i)))) bcUnder->RemoveItem(i);
                }
                selectCode(bcUnder, g->under);
                txtUnder->setVisible(blnBuiltIn);
                txtUnder->setText(bcUnder->Text().trimmed());
            } else {
                txtUnder->setText(QStringLiteral("Accounts"));
                txtUnder->show();
                bcUnder->setListIndex(-1);
                blnBuiltIn = true;
            }
        }
        txtGp->setEnabled(false);
        bcUnder->setEnabled(false);
        if (blnBuiltIn) {
            lblMsg->setText(kBuiltInMessage);
            for (int i = 0; i < 3; ++i)
                cmdAc(i)->setEnabled(false);
        } else {
            lblMsg->clear();
            cmdAc(0)->setEnabled(false);
            cmdAc(1)->setEnabled(true);
            cmdAc(2)->setEnabled(true);
        }
    });
}

void frmAccounts::sbSaveGroup() {
    const QString name = txtGp->text().trimmed();
    const qint16 under = pickedCode(bcUnder);
    if (name.isEmpty() || bcUnder->Text().trimmed().isEmpty() || (under < 0 && !(blnGpEdit && blnBuiltIn))) {
        message(QStringLiteral("Unable to Save data. Improper input..."));
        return;
    }
    qint16 code = intHeadCode;
    const bool keepParent = blnGpEdit && blnBuiltIn;
    const Outcome out =
        AccountChart::saveGroup(gConn, blnGpEdit, intHeadCode, name, under, keepParent, &code);
    if (!out.show(this, kCaption)) {
        if (txtGp->isEnabled()) txtGp->setFocus();
        return;
    }
    intHeadCode = code;
    if (dgAc->isVisible()) {
        sbList();
    } else if (blnGpEdit && !keepParent && strUnderCode != QLatin1String("-1") &&
               strUnderCode.toInt() != under) {
        SbTreeAlter(strUnderCode, QString::number(code), name, 3, 1);
        SbTreeAlter(QString::number(under), QString::number(code), name, 1, 1);
        sbNodeAdjust(QString::number(code));
    } else {
        SbTreeAlter(QString::number(under), QString::number(code), name, blnGpEdit ? 2 : 1, 1);
    }
    blnGpEdit = false;
    blnBuiltIn = false;
    sbClsGp();
    SbCboFill();
}

void frmAccounts::sbDeleteGroup() {
    const QString refusal = AccountChart::deleteRefusal(gConn, intHeadCode);
    if (!refusal.isEmpty()) {
        message(refusal);
        return;
    }
    if (message(QStringLiteral("Do you want to Delete the current Group?"),
                MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2) != MsgBox::Yes)
        return;
    const QString name = txtGp->text().trimmed();
    const Outcome out = AccountChart::deleteGroup(gConn, intHeadCode);
    if (!out.show(this, kCaption)) return;
    blnGpEdit = false;
    blnLedEdit = false;
    if (dgAc->isVisible()) sbList();
    // The tree keeps in step whichever view is shown.
    SbTreeAlter(QString(), QString::number(intHeadCode), name, 3, 1);
    sbClsGp();
    SbCboFill();
}

// ---- ledgers ------------------------------------------------------------------------

void frmAccounts::sbLedLock() {
    for (QLineEdit* box : txtLed_)
        box->setEnabled(false);
    bcLed->setEnabled(false);
    txtLedOpen->setEnabled(false);
}

void frmAccounts::sbLedUnLock() {
    for (int i = 1; i < 15; ++i)
        txtLed(i)->setEnabled(true);
    if (!blnBuiltIn) bcLed->setEnabled(true);
    if (chkMrchnt->isVisible()) chkMrchnt->setEnabled(true);
}

void frmAccounts::sbEnableOpBal(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtLedOpen, dtpDate, bcdrcr, txtcrlimit, dtpDetDate,
                                                      TxtVNo, cbVtype, cbDetDrCr, txtDetAmount}) {
        w->setEnabled(on);
        w->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void frmAccounts::sbShowLedger() {
    trapped(this, [this] {
        const std::optional<LedgerStore::Shown> s =
            LedgerStore::readLedger(gConn, txtLed(0)->text().trimmed());
        if (!s) return;
        const LedgerStore::Ledger& l = s->ledger;
        for (int i = 0; i < bcLed->ListCount(); ++i)
            if (bcLed->ItemData(i) == l.head) {
                bcLed->setListIndex(i);
                break;
            }
        chkMrchnt->setChecked(false);
        chkMrchnt->hide();
        if (AccountChart::branch(gConn, 10).contains(l.head)) {
            chkMrchnt->show();
            chkMrchnt->setChecked(l.flag);
            chkMrchnt->setEnabled(false);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{txtLedOpen, dtpDate, bcdrcr, txtcrlimit})
            w->setEnabled(false);
        blnDetLocked = true;
        txtLedOpen->setText(QString());
        dtpDate->setValue(GivePeriodDate(QDate::currentDate()));
        bcdrcr->setCurrentIndex(0);
        const QString values[] = {QString(), l.name,    l.cperson, l.address,   l.city,
                                  l.pinCode, l.phoneNo, l.faxNo,   l.cellPhone, l.email,
                                  l.kgst,    l.cst,     l.dlno,    l.dlno2,     l.vatNo};
        for (int i = 1; i < 15; ++i)
            txtLed(i)->setText(values[i]);
        // The caption follows the ledger's group, so that an edit stores the limit with its own sign.
        Label6->setText(AccountChart::branch(gConn, 24).contains(l.head) ? QStringLiteral("Credit Limit")
                                                                         : QStringLiteral("Debit Limit"));
        const Money limit = l.crlimit.abs();
        txtcrlimit->setText(limit.isZero() ? QStringLiteral("0") : fnFormatNumber(limit));
        frmcredit->setVisible(gBlnChkCredit == 1);
        blnLedBuiltIn = s->builtIn;
        cmdAc(0)->setEnabled(false);
        fraLedDetails->hide();
        // Bills typed for another ledger never go with this one.
        if (gridView_) {
            gridView_->ClearGrid(2);
            flxBalance->setRow(1);
        }
        if (blnLedBuiltIn) {
            lblLedMsg->setText(kBuiltInMessage);
            cmdAc(1)->setEnabled(false);
            cmdAc(2)->setEnabled(false);
        } else {
            lblLedMsg->clear();
            cmdAc(1)->setEnabled(true);
            cmdAc(2)->setEnabled(true);
        }
        sbLedLock();
        if (s->hasOpening) {
            dtpDate->setValue(s->openingDate.isValid() ? s->openingDate : QDate::currentDate());
            if (s->openingNet.isPositive()) {
                txtLedOpen->setText(s->openingNet.toString(2));
                bcdrcr->setCurrentIndex(0);
            } else if (s->openingNet.isNegative()) {
                txtLedOpen->setText((-s->openingNet).toString(2));
                bcdrcr->setCurrentIndex(1);
            } else {
                txtLedOpen->setText(QStringLiteral("0.00"));
                bcdrcr->setCurrentIndex(-1);
            }
        }
        bcdrcr_Click();
    });
}

bool frmAccounts::sbSaveLedger() {
    LedgerStore::SaveRequest r;
    r.isEdit = blnLedEdit;
    r.restricted = blnLedEdit && blnBuiltIn;
    LedgerStore::Ledger& l = r.ledger;
    l.code = txtLed(0)->text();
    l.name = txtLed(1)->text();
    l.head = bcLed->Text().trimmed().isEmpty() ? qint16(-1) : pickedCode(bcLed);
    l.cperson = txtLed(2)->text();
    l.address = txtLed(3)->text();
    l.city = txtLed(4)->text();
    l.pinCode = txtLed(5)->text();
    l.phoneNo = txtLed(6)->text();
    l.faxNo = txtLed(7)->text();
    l.cellPhone = txtLed(8)->text();
    l.email = txtLed(9)->text();
    l.kgst = txtLed(10)->text();
    l.cst = txtLed(11)->text();
    l.dlno = txtLed(12)->text();
    l.dlno2 = txtLed(13)->text();
    l.vatNo = txtLed(14)->text();
    l.flag = chkMrchnt->isChecked();
    r.merchantVisible = Forms::visibleFlag(chkMrchnt);
    if (!Forms::visibleFlag(frmcredit)) txtcrlimit->setText(QStringLiteral("0"));
    const Money limit = Money::fromLeadingNumber(txtcrlimit->Text());
    l.crlimit =
        Forms::visibleFlag(frmcredit) && Label6->text() == QLatin1String("Credit Limit") ? -limit : limit;
    if (!Forms::visibleFlag(frmcredit)) l.crlimit = Money();
    if (!txtDrAmt->text().trimmed().isEmpty()) r.debit = Money::fromLeadingNumber(txtDrAmt->text());
    if (!txtCrAmt->text().trimmed().isEmpty()) r.credit = Money::fromLeadingNumber(txtCrAmt->text());
    r.openingDate = dtpDate->Value();
    r.today = QDate::currentDate();

    // The bill-wise opening bills: questions are asked before the save starts.
    if (gridView_ && !blnDetLocked) {
        flxBalance_LeaveCell();
        sbMarkBalanceRows();
        const QStringList marked = OpeningBillGrid::markedSerials(*flxBalance);
        const bool onlyEmptyRow = flxBalance->Rows() == 2 && marked.size() == 1;
        if (!onlyEmptyRow) {
            if (!marked.isEmpty() &&
                MsgBox::show(QStringLiteral("The following row[s] (") + marked.join(QLatin1Char(',')) +
                                 QStringLiteral(") cannot be Saved\r\nDo you want to Continue ?"),
                             MsgBox::YesNo | MsgBox::Information, fnAppTitle(), this) != MsgBox::Yes)
                return false;
            r.bills = OpeningBillGrid::completeRows(*flxBalance);
        }
    }

    LedgerStore::Field field = LedgerStore::Field::None;
    QString code;
    const Outcome out = LedgerStore::saveLedger(gConn, r, &code, &field);
    if (!out) {
        out.show(this);
        if (field == LedgerStore::Field::Email) sstLed->setCurrentIndex(1);
        if (field == LedgerStore::Field::Name && txtLed(1)->isEnabled()) txtLed(1)->setFocus();
        return false;
    }
    const QString name = l.name.trimmed();
    if (!r.isEdit || r.restricted) handBack(code, name);
    if (r.restricted) blnBuiltIn = false;
    sbRefreshLedgerCache(code, !r.isEdit);
    if (dgAc->isVisible()) sbList();
    const QString group = QString::number(r.restricted ? pickedCode(bcLed) : l.head);
    if (!r.isEdit) {
        SbTreeAlter(group, code, name, 1, 2);
    } else if (strUnderCode == QLatin1String("-1") || strUnderCode.toInt() == l.head || r.restricted) {
        SbTreeAlter(group, code, name, 2, 2);
    } else {
        SbTreeAlter(strUnderCode, code, name, 3, 2);
        SbTreeAlter(group, code, name, 1, 2);
    }
    if (!r.isEdit) sbClsLed();
    SbCboFill();
    cmdBalanceCancel_Click();
    blnLedEdit = false;
    if (!(blnNewParty_ || blnNewSup_)) runCommand(3);
    return true;
}

void frmAccounts::sbRefreshLedgerCache(const QString& code, bool isNew) {
    AccountLookup* cache = gLedgerCache();
    if (!cache) return;
    trapped(this, [&] {
        const QString name =
            gConn.scalar(QStringLiteral("SELECT LedName FROM AccountLedger WHERE LedCode = ?"), {code})
                .toString();
        if (isNew) cache->AddItem(code, name);
        cache->UpdateItem(code, name);
    });
}

void frmAccounts::sbDeleteLedger() {
    const QString code = txtLed(0)->text().trimmed();
    const QString refusal = LedgerStore::deleteRefusal(gConn, code);
    if (!refusal.isEmpty()) {
        message(refusal);
        return;
    }
    if (message(QStringLiteral("Do you want to Delete the current Ledger?"),
                MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2) != MsgBox::Yes)
        return;
    const Outcome out = LedgerStore::deleteLedger(gConn, code);
    if (!out.show(this, kCaption)) return;
    // The look-up entry goes only once the row is gone.
    if (AccountLookup* cache = gLedgerCache()) cache->DeleteItem(code);
    blnGpEdit = false;
    blnLedEdit = false;
    if (dgAc->isVisible()) sbList();
    SbTreeAlter(QString(), code, txtLed(1)->text().trimmed(), 3, 2);
    sbClsLed();
    SbCboFill();
}

void frmAccounts::bcLed_Click() {
    sbChkUnder();
    const int i = bcLed->ListIndex();
    if (i < 0) return;
    trapped(this, [&] {
        const qint16 c = qint16(bcLed->ItemData(i));
        const bool bank = AccountChart::branch(gConn, 10).contains(c);
        const bool creditor = AccountChart::branch(gConn, 24).contains(c);
        const bool debtor = AccountChart::branch(gConn, 9).contains(c);
        if (bank) {
            chkMrchnt->show();
            chkMrchnt->setEnabled(true);
            chkMrchnt->setChecked(false);
        } else {
            chkMrchnt->hide();
        }
        Label6->setText(creditor ? QStringLiteral("Credit Limit") : QStringLiteral("Debit Limit"));
        if (creditor || debtor) {
            if (gBlnChkCredit == 1) {
                frmcredit->show();
                frmcredit->setEnabled(true);
            }
        } else {
            frmcredit->hide();
        }
    });
}

bool frmAccounts::ChkLedgerLimit(const QString& code, Money limit) {
    if (gBlnCrLimit != 1 && gBlnCrLimit != 2) return false;
    if (!LedgerStore::limitBroken(gConn, code, limit)) return false;
    if (gBlnCrLimit == 1)
        return MsgBox::show(
                   QStringLiteral("The Party's balance exceeds the credit limit. Do you want to continue?"),
                   MsgBox::YesNo | MsgBox::DefaultButton2, kLimitTitle, this) != MsgBox::Yes;
    MsgBox::show(
        QStringLiteral("The Party's balance exceeds the credit limit. You cannot do the transaction."),
        MsgBox::OkOnly | MsgBox::Critical, kLimitTitle, this);
    return true;
}

void frmAccounts::bcdrcr_Click() {
    const QString amount = txtLedOpen->Text();
    if (bcdrcr->currentIndex() == 1) {
        txtCrAmt->setText(amount);
        txtDrAmt->clear();
    } else {
        txtDrAmt->setText(amount);
        txtCrAmt->clear();
    }
}

// ---- the bill-wise panel ----------------------------------------------------------

Money frmAccounts::calctotal() {
    const Money net = OpeningBillGrid::calctotal(*flxBalance);
    bcdrcr->setCurrentIndex(OpeningBillGrid::sideOf(net) == QLatin1String("Debit") ? 0 : 1);
    return net;
}

void frmAccounts::sbMarkBalanceRows() {
    OpeningBillGrid::markRows(*flxBalance, dtpDate->Value());
}

void frmAccounts::showOpeningFromBills() {
    sbMarkBalanceRows();
    const Money net = calctotal();
    txtLedOpen->setText(net.abs().toString());
    bcdrcr_Click();
}

void frmAccounts::cmdLedDetails_Click() {
    if (fraLedDetails->isVisible()) {
        txtDetAmount->hide();
        TxtVNo->hide();
        fraLedDetails->hide();
    } else {
        gridView_->ClearGrid(2);
        flxBalance->setRow(1);
        fraLedDetails->show();
        const QString name = txtLed(1)->text();
        if (!name.trimmed().isEmpty()) {
            // An edited ledger's bills come by its code, whatever its name is being changed to.
            const QString code =
                blnLedEdit ? txtLed(0)->text().trimmed() : LedgerStore::getLedgerCode(gConn, name);
            if (!code.isEmpty()) OpeningBillGrid::fill(*flxBalance, LedgerStore::GetBalanceDet(gConn, code));
        }
        flxBalance->setFocus();
        cbVtype->hide();
        flxBalance_EnterCell();
    }
    // The amount shows the net of the bills, never their gross (debit and
    // credit bills added alike): a Save with the panel closed stores the
    // amount the box holds as the ledger's opening balance.
    showOpeningFromBills();
}

void frmAccounts::cmdBalanceCancel_Click() {
    for (QWidget* e : std::initializer_list<QWidget*>{dtpDetDate, TxtVNo, cbVtype, cbDetDrCr, txtDetAmount})
        e->hide();
    fraLedDetails->hide();
}

void frmAccounts::flxBalance_EnterCell() {
    if (blnDetLocked || !gridView_) return;
    switch (flxBalance->Col()) {
    case 2:
        gridView_->GridEnterCell(dtpDetDate, 2, formatDate(QDate::currentDate()));
        break;
    case 3:
        gridView_->GridEnterCell(TxtVNo, 3, QString());
        break;
    case 4: {
        // The type editor opens on the cell's own type.
        const QString cell = flxBalance->TextMatrix(flxBalance->Row(), 4);
        gridView_->GridEnterCell(cbVtype, 4, QString());
        const int i = cbVtype->findText(cell);
        cbVtype->setCurrentIndex(i >= 0 ? i : 0);
        break;
    }
    case 5:
        gridView_->GridEnterCell(cbDetDrCr, 5, QString());
        if (cbDetDrCr->currentText().isEmpty() || cbDetDrCr->currentIndex() < 0)
            cbDetDrCr->setCurrentIndex(0);
        break;
    case 6:
        gridView_->GridEnterCell(txtDetAmount, 6, QString());
        txtDetAmount->setSelStart(0);
        txtDetAmount->setSelLength(txtDetAmount->Text().size());
        break;
    default:
        break;
    }
    showOpeningFromBills();
}

void frmAccounts::flxBalance_LeaveCell() {
    if (blnDetLocked || !gridView_) return;
    switch (flxBalance->Col()) {
    case 2:
        if (dtpDetDate->isVisible() && flxBalance->Row() > 0) {
            dtpDetDate->hide();
            flxBalance->setTextMatrix(flxBalance->Row(), 2, formatDate(dtpDetDate->Value()));
        }
        break;
    case 3:
    case 4:
    case 5: {
        QWidget* editor = flxBalance->Col() == 3   ? static_cast<QWidget*>(TxtVNo)
                          : flxBalance->Col() == 4 ? static_cast<QWidget*>(cbVtype)
                                                   : static_cast<QWidget*>(cbDetDrCr);
        gridView_->GridLeaveCell(editor, flxBalance->Col(), false, QString());
        break;
    }
    case 6:
        gridView_->GridLeaveCell(txtDetAmount, 6, true, QString());
        break;
    default:
        break;
    }
}

void frmAccounts::editorKeyDown(QWidget* editor, int& code, int& shift) {
    if (editor == TxtVNo && code == 190) {
        code = 0;
        return;
    }
    if (editor == dtpDetDate && code == KeyCodes::vbKeyReturn && dtpDetDate->Value() > QDate::currentDate()) {
        MsgBox::show(QStringLiteral(" Opening Balance Date is Greater than Current Date"),
                     MsgBox::OkOnly | MsgBox::Critical, kCaption, this);
        code = 0;
        return;
    }
    if (editor == dtpDetDate) {
        // The date editor keeps Up and Down (with or without Shift) for its date;
        // Shift+Right goes on to the bill number.
        if (code == KeyCodes::vbKeyUp || code == KeyCodes::vbKeyDown) return;
        if (code == KeyCodes::vbKeyRight && shift == KeyCodes::ShiftMask) {
            code = 0;
            if (flxBalance->Col() < 6) flxBalance->setCol(flxBalance->Col() + 1);
            return;
        }
    }
    gridView_->GridNavigate(editor, code, shift, 6, 2, 0, 0, editor == txtDetAmount);
}

void frmAccounts::dtpDate_LostFocus() {
    dtpDetDate->setMaxDate(dtpDate->Value().addDays(-1));
    sbMarkBalanceRows();
}
