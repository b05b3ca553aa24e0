#include "accounts/frmJourEntry.h"

#include "core/books/BudgetQuestion.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/db/ErrorText.h"
#include "core/db/Transaction.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/GridNumberEntry.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/SelStart.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace AccountVoucher;

namespace {

constexpr int kShift = 1;

JournalWindowConfig journalEntryConfig() {
    JournalWindowConfig c;
    c.type = QStringLiteral("JE");
    c.windowName = QStringLiteral("frmJourEntry");
    c.gridName = QStringLiteral("flxJourEntry");
    c.dateName = QStringLiteral("dtJourdate");
    c.difference = true;
    c.frame.layoutSlot = 13;
    c.frame.layoutFilter = QStringLiteral("Journal Entry &    (*.jnz)");
    c.frame.colourSection = QStringLiteral("Journal Entry");
    c.frame.printSetting = QStringLiteral("JEntry");
    c.noEntries = QStringLiteral("No valid entries.The Invoice cannot be saved.");
    c.changedNumber = QStringLiteral("The journal entry  will be saved with no ");
    c.changedTitle = kProductName;
    return c;
}

JournalWindowConfig openingConfig() {
    JournalWindowConfig c;
    c.type = QStringLiteral("JP");
    c.windowName = QStringLiteral("frmJournalPro");
    c.gridName = QStringLiteral("flxJourproper");
    c.dateName = QStringLiteral("dtJourdate");
    c.remark = false;
    c.frame.currency = false;
    c.frame.printing = false;
    c.frame.colourSection = QStringLiteral("Opening Balance");
    c.noEntries = QStringLiteral("No valid entries.The Invoice can't be saved.");
    c.changedNumber = QStringLiteral("The entry  will be saved with no ");
    c.deleteTitle = kProductName;
    c.earlyEditLock = true;
    c.earlyDates = true;
    c.amountLength = 12;
    c.dateCaption = QStringLiteral("As on Date");
    c.slNoCaption = QStringLiteral("SlNo.");
    c.dateEntersGrid = true;
    return c;
}

JournalWindowConfig noteConfig(bool debit) {
    JournalWindowConfig c;
    c.type = debit ? QStringLiteral("DR") : QStringLiteral("CN");
    c.windowName = debit ? QStringLiteral("frmDbNote") : QStringLiteral("frmCrNote");
    c.gridName = debit ? QStringLiteral("flxDebit") : QStringLiteral("flxCredit");
    c.dateName = QStringLiteral("dtDate");
    c.partyName = debit ? QStringLiteral("bcPartyAcc") : QStringLiteral("bcAcc");
    c.twoAmounts = false;
    c.frame.layoutSlot = debit ? 15 : 14;
    c.frame.layoutFilter = debit ? QStringLiteral("Debit Note &    (*.drz)") : QStringLiteral("Credit Note &    (*.cnz)");
    c.frame.colourSection = debit ? QStringLiteral("Debit Note") : QStringLiteral("Credit Note");
    c.frame.printSetting = debit ? QStringLiteral("DBNote") : QStringLiteral("CRNote");
    c.noEntries = QStringLiteral("No valid entries.The Invoice can't be saved.");
    c.changedNumber = debit ? QStringLiteral("The invoice is saves as ")
                            : QStringLiteral("The credit note will be saved with voucher number ");
    c.invalidNumber = debit ? QStringLiteral("Invalid voucher No") : QStringLiteral("invalid voucherno");
    c.earlyEditLock = !debit;
    c.commentLength = 80;
    c.dateCaption = QStringLiteral("Date:");
    return c;
}

}  // namespace

frmJourEntry::frmJourEntry(QWidget* parent) : frmJourEntry(journalEntryConfig(), parent) {}

frmJourEntry::frmJourEntry(const JournalWindowConfig& cfg, QWidget* parent) : AccountVoucherWindow(parent), cfg_(cfg) {
    build();
}

frmJournalPro::frmJournalPro(QWidget* parent) : frmJourEntry(openingConfig(), parent) {}
frmDbNote::frmDbNote(QWidget* parent) : frmJourEntry(noteConfig(true), parent) {}
frmCrNote::frmCrNote(QWidget* parent) : frmJourEntry(noteConfig(false), parent) {}

void frmJourEntry::build() {
    setObjectName(cfg_.windowName);
    setWindowTitle(kind().caption);
    QHBoxLayout* vnoBox = makeNumberBox();
    makeDate(cfg_.dateName);
    if (!cfg_.partyName.isEmpty()) {
        party = new BCombo(this);
        party->setObjectName(cfg_.partyName);
        party->setToolTip(QStringLiteral("Select account"));
        txtParAcct = named(new QLineEdit(this), "txtParAcct");
        txtParAcct->hide();
        LblBalance = named(new QLabel(QStringLiteral("0.00"), this), "LblBalance");
        LblBalance->hide();
    }
    txtRemark = named(new QLineEdit(this), "txtRemark");
    txtRemark->setMaxLength(100);
    txtRemark->setToolTip(QStringLiteral("Add remarks"));
    refuseApostrophe(txtRemark);
    txtRemark->setVisible(cfg_.remark);
    makeCurrency(QStringLiteral("Select currency"));
    makeGrid(cfg_.gridName,
             cfg_.twoAmounts ? QStringList{QString(), cfg_.slNoCaption, QStringLiteral("Account"),
                                           QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Comment"),
                                           QString()}
                             : QStringList{QString(), cfg_.slNoCaption, QStringLiteral("Account"),
                                           QStringLiteral("Amount"), QStringLiteral("Comment"), QString()},
             cfg_.twoAmounts ? QList<int>{300, 700, 3600, 1800, 1800, 2600, 0} : QList<int>{300, 700, 3600, 1800, 3200, 0});
    lastEntryCol_ = colComment();

    const AmountEditor debit = makeAmountEditor(cfg_.twoAmounts ? "txtDebit" : "txtAmt",
                                                cfg_.twoAmounts ? QStringLiteral("Enter debit amount")
                                                                : QStringLiteral("Enter amount"));
    txtDebit = debit.box;
    txtDebit->setMaxLength(cfg_.amountLength);
    debitEntry_ = debit.entry;
    if (cfg_.twoAmounts) {
        const AmountEditor credit = makeAmountEditor("txtCredit", QStringLiteral("Enter credit amount"));
        txtCredit = credit.box;
        txtCredit->setMaxLength(cfg_.amountLength);
        creditEntry_ = credit.entry;
    }
    txtComment = named(new QLineEdit(flx), "txtComment");
    txtComment->setMaxLength(cfg_.commentLength);
    txtComment->setToolTip(QStringLiteral("Enter comment"));
    refuseApostrophe(txtComment);
    txtComment->hide();
    editors_ << txtComment;
    textEditor_ = txtComment;
    remarkBox_ = cfg_.dateEntersGrid ? static_cast<QWidget*>(dtpDate) : txtRemark;

    lbltotdebit = cfg_.twoAmounts ? named(new QLabel(this), "lbltotdebit") : named(new QLabel(this), "lblTotal");
    if (cfg_.twoAmounts) lbltotcredit = named(new QLabel(this), "lbltotcredit");
    if (cfg_.difference) lbldiff = named(new QLabel(this), "lbldiff");
    makePrintBox(QStringLiteral("Tick if you want to Print Voucher while saving(Alt+V)"));
    chkPrint->setVisible(cfg_.frame.printing);
    makeButtons({"Save Voucher (Alt+S)", "Edit Voucher (Alt+E)", "Delete Voucher (Alt+D)", "Clear Voucher (Alt+C)",
                 "Print Voucher (Alt+P)", "Close the form(Alt+L)"},
                false);
    CmdPrint->setVisible(cfg_.frame.printing);
    enterMovesOn_ = {chkPrint, party};
    if (!cfg_.dateEntersGrid) enterMovesOn_ << dtpDate;
    headerControls_ = {dtpDate, txtRemark, currency};
    if (party) headerControls_ << party;

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(cfg_.partyName.isEmpty() ? QStringLiteral("Voucher No.") : QStringLiteral("Voucher No:"), this), 0, 0);
    head->addLayout(vnoBox, 0, 1);
    head->addWidget(new QLabel(cfg_.dateCaption, this), 0, 2);
    head->addWidget(dtpDate, 0, 3);
    if (party) {
        head->addWidget(new QLabel(QStringLiteral("Party Account:"), this), 1, 0);
        head->addWidget(party, 1, 1);
        head->addWidget(LblBalance, 1, 2);
    }
    if (cfg_.remark) {
        head->addWidget(new QLabel(QStringLiteral("Remarks"), this), 2, 0);
        head->addWidget(txtRemark, 2, 1, 1, 3);
    }
    auto* foot = new QHBoxLayout;
    foot->addWidget(chkPrint);
    foot->addWidget(currency);
    foot->addStretch();
    foot->addWidget(new QLabel(cfg_.twoAmounts ? QStringLiteral("Total:") : QStringLiteral("Total Amount"), this));
    foot->addWidget(lbltotdebit);
    if (lbltotcredit) foot->addWidget(lbltotcredit);
    if (lbldiff) {
        foot->addWidget(new QLabel(QStringLiteral("Difference"), this));
        foot->addWidget(lbldiff);
    }
    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(flx, 1);
    main->addLayout(foot);
    main->addLayout(buttonRow());
    resize(820, 520);

    connect(flx, &FlexGrid::GotFocus, this, [this] {
        if (flx->Col() < colAccount()) flx->setCol(colAccount());
        else enterCell();
    });
    connect(flx, &FlexGrid::Scroll, this, &frmJourEntry::putEditorsAway);
    connect(txtDebit, &NumericText::KeyDown, this, [this](int& key, int& shift) { amountKeyDown(txtDebit, key, shift); });
    if (txtCredit)
        connect(txtCredit, &NumericText::KeyDown, this, [this](int& key, int& shift) { amountKeyDown(txtCredit, key, shift); });
    keepTypedInPeriod({dtpDate});
    if (party) {
        connect(party, &BCombo::Click, this, [this] {
            if (party->ListIndex() < 0) return;
            txtParAcct->setText(party->ItemText(party->ListIndex()));
            for (int r = 1; r < flx->Rows(); ++r)
                if (flx->TextMatrix(r, colAccount()) == party->Text()) {
                    party->setListIndex(-1);
                    txtParAcct->clear();
                    break;
                }
        });
        auto showBalance = [this] {
            try {
                LblBalance->setText(clsAccount(gConn).AccBalance(party->Text()));
            } catch (const std::exception&) {
                LblBalance->setText(QString());
            }
        };
        connect(party, &BCombo::GotFocus, this, [this, showBalance] {
            showBalance();
            LblBalance->show();
        });
        connect(party, &BCombo::KeyUp, this, [showBalance](int&, int&) { showBalance(); });
        connect(party, &BCombo::Validate, this, [this](bool&) { partyLeft(); });
        connect(party, &BCombo::LostFocus, this, &frmJourEntry::partyLeft);
    }
    convertTotalOf(lbltotcredit ? lbltotcredit : lbltotdebit);

    // F7, on its release: the journal entry takes it alone, the notes with any
    // modifiers held.
    const bool note = cfg_.type == QLatin1String("DR") || cfg_.type == QLatin1String("CN");
    wireFrame(note ? KeyPreview::Held::AnyModifiers : KeyPreview::Held::NoModifiers, cfg_.frame.printing);
}

// ---- loading, clearing, numbering ----------------------------------------------------------

void frmJourEntry::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    try {
        loadFrame();
        flx->setColWidth(colCode(), 0);
        if (party && cfg_.type == QLatin1String("DR")) fillParties();
        watchEntries([this] { return partyText() + QLatin1Char('\n') + txtRemark->text(); });
        Clear();
        GetVNo();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

AccountVoucherSettings frmJourEntry::frameSettings() const {
    AccountVoucherSettings s = cfg_.frame;
    s.widthsWindow = cfg_.windowName;
    return s;
}

void frmJourEntry::fillParties() {
    party->Clear();
    for (const JournalParty& p : noteParties(gConn)) {
        party->AddItem(p.name);
        party->setItemText(party->NewIndex(), p.code);
        party->setItemData(party->NewIndex(), 0);
    }
}

void frmJourEntry::partyLeft() {
    if (!party) return;
    if (party->ListIndex() < 0 || party->List(party->ListIndex()) != party->Text()) {
        const int i = party->ListTextIndex(party->Text());
        if (i >= 0 && party->List(i) == party->Text()) party->setListIndex(i);
        else party->setListIndex(-1);
    }
    // A name no ledger bears leaves no party behind.
    if (party->ListIndex() < 0) {
        party->setText(QString());
        txtParAcct->clear();
    } else {
        txtParAcct->setText(party->ItemText(party->ListIndex()));
    }
    LblBalance->hide();
}

QString frmJourEntry::partyText() const { return party ? party->Text() : QString(); }

QString frmJourEntry::partyCode() const {
    if (!party) return {};
    const int i = party->ListTextIndex(party->Text());
    return i >= 0 && party->List(i) == party->Text() ? party->ItemText(i) : QString();
}

void frmJourEntry::Clear() {
    try {
        if (party && cfg_.type == QLatin1String("CN")) fillParties();
        blnEntriesLocked = true;
        hideEditors();
        lockHeader(false);
        txtRemark->clear();
        currency->setListIndex(-1);
        newVoucherButtons();
        clearLines();
        flx->setColWidth(colCode(), 0);
        if (party) {
            party->setListIndex(-1);
            party->setText(QString());
            txtParAcct->clear();
        }
        dtpDate->setValue(QDate::currentDate());  // today; leaving the box keeps it to the period
        blnNewVoucher = true;
        recalled_.reset();
        enableentries();
        FindDiffrence();
        if (party) lbltotdebit->clear();  // a note's total stays empty until a line has an amount
        if (TxtVNo->isVisible() && TxtVNo->isEnabled()) TxtVNo->setFocus();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
    UnsavedEntries::settle(this);
}

std::optional<qint32> frmJourEntry::proposedNumber() { return proposedJournalNo(gConn, cfg_.type); }

void frmJourEntry::disableentries() {
    blnEntriesLocked = true;
    hideEditors();
    flx->setFocusPolicy(Qt::NoFocus);
    flx->setCursor(Qt::ForbiddenCursor);
}

void frmJourEntry::enableentries() {
    blnEntriesLocked = false;
    flx->setFocusPolicy(Qt::StrongFocus);
    flx->unsetCursor();
}

// ---- keys ----------------------------------------------------------------------------------

void frmJourEntry::amountKeyDown(NumericText* editor, int& key, int& shift) {
    const int r = flx->Row();
    const int c = flx->Col();
    // Back into the Account cell only while it is empty (it would open the pick list).
    const bool mayGoLeft = c != colDebit() || flx->TextMatrix(r, colAccount()).trimmed().isEmpty();
    const std::optional<QString> entered =
        key == KeyCodes::vbKeyReturn && !(shift & kShift)
            ? std::optional<QString>(formatted(entryOf(editor)->value().value_or(Money())))
            : std::nullopt;
    AccountVoucherWindow::amountKeyDown(editor, entryOf(editor), c, key, shift, entered, mayGoLeft);
}

void frmJourEntry::textEditorKeyDown(int& key, int& shift) {
    const bool s = shift & kShift;
    const int r = flx->Row();
    // The comment left for the next line's account cell.
    const auto nextLinesAccount = [&] {
        leaveCell();
        blnEntriesLocked = true;
        flx->setRow(r + 1);
        blnEntriesLocked = false;
        goToColumn(colAccount());
    };
    switch (key) {
    case KeyCodes::vbKeyReturn:
        key = 0;
        if (s || r == flx->Rows() - 1) return NewRow();
        nextLinesAccount();
        return;
    case KeyCodes::vbKeyLeft:
        if (s || SelStart(*txtComment) == 0) {
            key = 0;
            goToColumn(colComment() - 1);
        }
        return;
    case KeyCodes::vbKeyRight:
        // A note's comment is its line's last cell: Right from its end (or
        // Shift+Right) goes on to the next line's account; on the last line it
        // stays. A journal's comment has only the hidden code beside it.
        if (!cfg_.twoAmounts && (s || SelStart(*txtComment) >= txtComment->text().size())) {
            key = 0;
            if (r == flx->Rows() - 1) return;
            nextLinesAccount();
        }
        return;
    default:
        rowKey(key, s);
        return;
    }
}

// ---- the grid ------------------------------------------------------------------------------

void frmJourEntry::enterCell() {
    if (blnEntriesLocked) return;
    const int r = flx->Row();
    const int c = flx->Col();
    auto shown = [this](int col) { return flx->ColWidth(col) > 15; };
    if (c == colAccount()) {
        if (!shown(c)) return goToColumn(colDebit());
        AccountLookup* list = gLedgerCache();
        const QString name = flx->TextMatrix(r, c);
        if (list && (name.trimmed().isEmpty() || !list->GetCode(name).toString().isEmpty())) {
            const PickedLedger picked = pickLedger(*list);
            if (!picked.name.isNull() && !picked.code.isNull() && !picked.name.toString().isEmpty()) {
                flx->setTextMatrix(r, c, picked.name.toString());
                flx->setTextMatrix(r, colCode(), picked.code.toString());
            } else if (!cfg_.twoAmounts && picked.name.isNull() && picked.code.isNull()) {
                // A note's list left with Esc: on to Save, the line staying in its Account cell.
                ShowCross();
                FindDiffrence();
                CmdSave->setFocus();
                return;
            }
        } else if (list) {
            // A name no ledger bears keeps no stale code: the row stays incomplete.
            flx->setTextMatrix(r, colCode(), QString());
        }
        ShowCross();
        FindDiffrence();
        if (!flx->TextMatrix(r, c).trimmed().isEmpty() && !flx->TextMatrix(r, colCode()).isEmpty())
            goToColumn(colDebit());
        return;
    }
    if (c == colDebit() || c == colCredit()) {
        if (!shown(c)) return goToColumn(c + 1);
        NumericText* editor = c == colDebit() ? txtDebit : txtCredit;
        placeOver(editor);
        entryOf(editor)->enter(fnFormatNumber(QVariant(flx->TextMatrix(r, c))));
        editor->setFocus();
    } else if (c == colComment()) {
        if (!shown(c)) return;
        placeOver(txtComment);
        txtComment->setText(flx->TextMatrix(r, c));
        txtComment->setFocus();
    }
    ShowCross();
    FindDiffrence();
}

void frmJourEntry::leaveCell() {
    if (blnEntriesLocked) return;
    const int r = flx->Row();
    const int c = flx->Col();
    if (r < 1 || r >= flx->Rows()) return;
    if (c == colDebit() || c == colCredit()) {
        NumericText* editor = c == colDebit() ? txtDebit : txtCredit;
        leaveAmount(editor, entryOf(editor), QString());
    } else if (c == colComment() && takesEditor(txtComment)) {
        flx->setTextMatrix(r, c, txtComment->text());
        txtComment->hide();
        txtComment->clear();
    }
    ShowCross();
    FindDiffrence();
}

// The credit note takes the amount into its cell as typed, not formatted;
// the other windows commit it as leaving the cell does.
void frmJourEntry::amountLeftForControl(NumericText* editor) {
    const int r = flx->Row();
    if (cfg_.windowName != QLatin1String("frmCrNote") || r < 1 || r >= flx->Rows()) {
        leaveCell();
        return;
    }
    editor->hide();
    flx->setTextMatrix(r, flx->Col(), editor->Text());
    ShowCross();
    FindDiffrence();
}

GridNumberEntry* frmJourEntry::entryOf(NumericText* editor) const {
    return editor == txtCredit ? creditEntry_ : debitEntry_;
}

// The amount editor's value into its cell through the one number path. A value
// its keys would refuse is not written: the refusal is shown and the editor
// keeps it, with the focus, for another try. False when refused.
bool frmJourEntry::commitAmount() {
    const int c = flx->Col();
    if (c != colDebit() && c != colCredit()) return true;
    NumericText* editor = c == colDebit() ? txtDebit : txtCredit;
    return AccountVoucherWindow::commitAmount(editor, entryOf(editor), QString());
}

void frmJourEntry::ShowCross() {
    const int r = flx->Row();
    if (r < 1 || r >= flx->Rows()) return;
    const QString account = flx->TextMatrix(r, colAccount()).trimmed();
    bool complete = !account.isEmpty() && !flx->TextMatrix(r, colCode()).trimmed().isEmpty();
    if (cfg_.twoAmounts) {
        const bool debit = !cellAmount(flx->TextMatrix(r, colDebit())).isZero();
        const bool credit = !cellAmount(flx->TextMatrix(r, colCredit())).isZero();
        complete = complete && debit != credit;
    } else {
        complete = complete && !cellAmount(flx->TextMatrix(r, colDebit())).isZero() &&
                   flx->TextMatrix(r, colAccount()) != partyText();
    }
    flx->setTextMatrix(r, 0, complete ? QString() : QStringLiteral("x"));
}

// The totals count the lines that will be saved, in a note as in a journal: a
// marked line's amount (a line on the party itself, a line with no ledger) is
// posted nowhere, so a total holding it would not be the note's amount, nor the
// amount its party's budget is tested with.
void frmJourEntry::FindDiffrence() {
    Money debit, credit;
    for (int r = 1; r < flx->Rows(); ++r) {
        if (!flx->TextMatrix(r, 0).isEmpty()) continue;
        debit += cellAmount(flx->TextMatrix(r, colDebit()));
        if (cfg_.twoAmounts) credit += cellAmount(flx->TextMatrix(r, colCredit()));
    }
    lbltotdebit->setText(formatted(debit));
    if (lbltotcredit) lbltotcredit->setText(formatted(credit));
    if (lbldiff) lbldiff->setText(formatted(debit - credit));
    if (cfg_.frame.currency) {
        currency->setLocalCurrencyAmt(cfg_.twoAmounts ? credit : debit);
        currency->calculate();
    }
}

void frmJourEntry::rowAppended(int r) {
    if (!cfg_.difference) return;
    // The new line proposes the amount that balances the voucher.
    const Money d = cellAmount(lbltotdebit->text()) - cellAmount(lbltotcredit->text());
    if (d.isPositive()) flx->setTextMatrix(r, colCredit(), formatted(d));
    else flx->setTextMatrix(r, colDebit(), formatted(-d));
}

void frmJourEntry::DeleteRow() {
    // The landing line is entered in the column the deleted one was left in
    // (the Account column when the only line was emptied).
    removeCurrentRow();
    blnEntriesLocked = false;
    FindDiffrence();
    flx->setFocus();
    enterCell();
}

// ---- save ----------------------------------------------------------------------------------

JournalVoucher frmJourEntry::voucherOnScreen(QList<int>* skippedRows) const {
    JournalVoucher v;
    v.type = cfg_.type;
    v.vno = TxtVNo->Text().trimmed().toInt();
    v.date = dtpDate->Value();
    v.remark = txtRemark->text();
    if (cfg_.frame.currency && currency->isVisible() && currency->ListIndex() >= 0) {
        v.exRate = currency->conversionRate();
        v.currencyCode = currency->ItemText(currency->ListIndex());
    }
    v.partyCode = partyCode();
    v.partyName = partyText();
    const bool debitNote = cfg_.type == QLatin1String("DR");
    for (int r = 1; r < flx->Rows(); ++r) {
        if (!flx->TextMatrix(r, 0).isEmpty()) {
            if (skippedRows) *skippedRows << r;
            continue;
        }
        JournalLine l;
        l.ledCode = flx->TextMatrix(r, colCode()).trimmed();
        l.ledName = flx->TextMatrix(r, colAccount());
        if (cfg_.twoAmounts) {
            l.debit = cellAmount(flx->TextMatrix(r, colDebit()));
            l.credit = cellAmount(flx->TextMatrix(r, colCredit()));
        } else if (debitNote) {
            l.credit = cellAmount(flx->TextMatrix(r, colDebit()));
        } else {
            l.debit = cellAmount(flx->TextMatrix(r, colDebit()));
        }
        l.narration = flx->TextMatrix(r, colComment());
        l.gridRow = r;
        v.lines << l;
    }
    return v;
}

void frmJourEntry::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    if (!commitAmount()) return;  // a refused amount is never saved
    leaveCell();
    const QString title = windowTitle();
    if (party) {
        if (TxtVNo->Text().trimmed() == QLatin1String("0")) GetVNo();
        partyLeft();
        if (partyText().trimmed().isEmpty()) {
            MsgBox::show(QStringLiteral("Invalid Party Account"), MsgBox::Information, title, this);
            party->setFocus();
            return;
        }
        // The party cannot stand in a line as well; such lines are marked.
        const int current = flx->Row();
        blnEntriesLocked = true;
        for (int r = 1; r < flx->Rows(); ++r) {
            flx->setRow(r);
            ShowCross();
        }
        flx->setRow(current);
        blnEntriesLocked = false;
        FindDiffrence();
    }
    QList<int> skipped;
    JournalVoucher v = voucherOnScreen(&skipped);
    if (v.lines.isEmpty()) {
        MsgBox::show(cfg_.noEntries, MsgBox::Information, title, this);
        blnEntriesLocked = true;
        flx->setRow(1);
        flx->setCol(colAccount());
        blnEntriesLocked = false;
        flx->setFocus();
        return;
    }
    if (cfg_.difference && !cellAmount(lbldiff->text()).isZero()) {
        MsgBox::show(QStringLiteral("Diffenrence is not 0. The Journal Entry cannot be saved."), MsgBox::Information, title,
                     this);
        flx->setFocus();
        return;
    }
    if (cfg_.earlyEditLock && refusedByEditLock()) return;
    if (party && blnNewVoucher) {
        try {
            const qint32 next = proposedJournalNo(gConn, cfg_.type);
            if (v.vno > next) {
                MsgBox::show(cfg_.invalidNumber, MsgBox::Information, title, this);
                TxtVNo->setFocus();
                return;
            }
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::Information, title, this);
        }
    }
    if (cfg_.earlyDates && !checkDate()) return;
    // The notes ask with the information icon; the journals with none (the
    // opening balances under the program's name).
    if (!goOnWithout(skipped, QStringLiteral("The Rows "), QStringLiteral(" Can't be saved\r\nDo you want to continue ?"),
                     party ? MsgBox::YesNo | MsgBox::Information : MsgBox::YesNo,
                     cfg_.type == QLatin1String("JP") ? kProductName : title))
        return;
    if (!cfg_.earlyEditLock && refusedByEditLock()) return;
    if (!cfg_.earlyDates && !checkDate()) return;
    v.date = dtpDate->Value();

    if (party) {
        // The party's budget, on the amount the save posts.
        try {
            clsAccount accounts(gConn);
            const bool debitNote = cfg_.type == QLatin1String("DR");
            const bool exempt = debitNote ? accounts.IsCreditor(v.partyCode) : accounts.IsDebtor(v.partyCode);
            const Money amount = debitNote ? v.totalCredit() : v.totalDebit();
            const BudgetVerdict verdict =
                exempt ? BudgetVerdict::Go : budgetVerdict(accounts, v.partyCode, amount, QVariant(v.date), gExceedBudget);
            if (!budgetAllowsSave(verdict, BudgetWording::journal(), v.partyName, title, this)) return;
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::Information, title, this);
            return;
        }
    }

    const qint32 shownNo = v.vno;
    qint32 savedNo = 0;
    Transaction::discardLeftover(gConn);
    const Outcome out = saveJournal(gConn, v, blnNewVoucher, &savedNo, recalled_ ? &*recalled_ : nullptr);
    if (!out.show(this, title)) return;  // the voucher stays on screen

    QStringList codes;
    for (const JournalLine& l : v.lines) codes << l.ledCode;
    codes << v.partyCode;
    refreshLedgers(codes);
    TxtVNo->setText(QString::number(savedNo));
    if (cfg_.frame.printing && chkPrint->isChecked()) printBill();
    if (savedNo != shownNo)
        MsgBox::show(cfg_.changedNumber + QString::number(savedNo), MsgBox::Information,
                     cfg_.changedTitle.isEmpty() ? title : cfg_.changedTitle, this);
    Clear();
    GetVNo();
    dtpDate->setValue(QDate::currentDate());
}

// ---- recall, edit, delete ------------------------------------------------------------------

void frmJourEntry::showVoucher(const JournalVoucher& v) {
    dtpDate->setValue(v.date);
    if (cfg_.frame.currency && !v.currencyCode.isEmpty()) {
        // Kept while the voucher is shown, until a currency is picked.
        currency->showRecalled(v.currencyCode, v.exRate);
    }
    txtRemark->setText(v.remark);
    if (party) {
        const int i = party->ItemTextIndex(v.partyCode);
        party->setListIndex(i);
        if (i < 0) party->setText(QString());
        txtParAcct->setText(i < 0 ? QString() : v.partyCode);
    }
    prepareRows(int(v.lines.size()), true);  // the recall ends on the last line
    for (int i = 0; i < v.lines.size(); ++i) {
        const JournalLine& l = v.lines.at(i);
        const int g = i + 1;
        flx->setTextMatrix(g, 0, QString());
        flx->setTextMatrix(g, 1, QString::number(g));
        flx->setTextMatrix(g, colAccount(), l.ledName);
        if (cfg_.twoAmounts) {
            flx->setTextMatrix(g, colDebit(), l.debit.isZero() ? QString() : formatted(l.debit));
            flx->setTextMatrix(g, colCredit(), l.credit.isZero() ? QString() : formatted(l.credit));
        } else {
            flx->setTextMatrix(g, colDebit(), formatted(l.debit.isZero() ? l.credit : l.debit));
        }
        flx->setTextMatrix(g, colComment(), l.narration);
        flx->setTextMatrix(g, colCode(), l.ledCode);
    }
}

void frmJourEntry::ShowRecord() {
    CmdDelete->setEnabled(false);
    CmdPrint->setEnabled(false);
    const qint32 n = TxtVNo->Text().trimmed().toInt();
    try {
        const auto stored = loadJournal(gConn, cfg_.type, n);
        if (!stored) {
            // No voucher of that number: a new voucher under it (or under the
            // next free number), never the one shown before.
            const bool wasShowing = !blnNewVoucher;
            const qint32 next = proposedJournalNo(gConn, cfg_.type);
            if (wasShowing) Clear();
            blnNewVoucher = true;
            TxtVNo->setText(QString::number(n == 0 || n > next ? next : n));
            return;
        }
        Clear();
        TxtVNo->setText(QString::number(n));
        disableentries();
        showVoucher(*stored);
        lockHeader(true);
        blnNewVoucher = false;
        recalled_ = stored;
        FindDiffrence();
        showLocked();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

void frmJourEntry::stepVoucher(int step) {
    if (!UnsavedEntries::mayRecall(this)) return;
    const qint32 n = TxtVNo->Text().trimmed().toInt();
    const qint32 to = step > 0 ? n + 1 : (n > 1 ? n - 1 : 1);
    if (!blnNewVoucher) Clear();
    TxtVNo->setText(QString::number(to));
    ShowRecord();
    FindDiffrence();
    if (blnNewVoucher) {
        const QString shown = TxtVNo->Text();
        Clear();
        TxtVNo->setText(shown);
        TxtVNo->setFocus();
    } else if (cfg_.type == QLatin1String("DR")) {
        // The debit note keeps the focus in its number box, so the arrows browse on.
        TxtVNo->setFocus();
    }
}

void frmJourEntry::cmdedit_Click() {
    if (!allowed(QLatin1Char('E')) || refusedAfterClosing(QStringLiteral("User has no right to edit this voucher"), cmdedit))
        return;
    openForEdit();
    blnEntriesLocked = true;
    flx->setRow(1);
    flx->setCol(colAccount());
    enableentries();
    dtpDate->setFocus();
}

void frmJourEntry::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D')) ||
        refusedAfterClosing(QStringLiteral("User has no right to delete this voucher"), CmdDelete))
        return;
    if (MsgBox::show(QStringLiteral("Delete the current record?"), MsgBox::YesNo | MsgBox::Question,
                     cfg_.deleteTitle.isEmpty() ? windowTitle() : cfg_.deleteTitle, this) != MsgBox::Yes)
        return;
    CmdDelete->setEnabled(false);
    CmdPrint->setEnabled(false);
    if (!blnNewVoucher) {
        const qint32 n = TxtVNo->Text().trimmed().toInt();
        if (!removeStored(shownLedgers(partyCode(), colCode()),
                          [&] { return deleteJournal(gConn, cfg_.type, n, recalled_ ? &*recalled_ : nullptr); })) {
            CmdDelete->setEnabled(true);
            CmdPrint->setEnabled(cfg_.frame.printing);
            return;
        }
    }
    startNewVoucher();
    if (TxtVNo->isEnabled()) TxtVNo->setFocus();
}

void frmJourEntry::startNewVoucher() {
    Clear();
    GetVNo();
}

bool frmJourEntry::storedUnder(qint32 number) { return loadJournal(gConn, cfg_.type, number).has_value(); }

void frmJourEntry::numberEntered() {
    const bool debitNote = cfg_.type == QLatin1String("DR");
    const bool note = debitNote || cfg_.type == QLatin1String("CN");
    if (vnoLocked_ && !note) return;
    // A debit note shows its number again even while a note is shown; a credit
    // note only recalls a number not yet shown.
    if (!vnoLocked_ || debitNote) {
        if (!UnsavedEntries::mayRecall(this, keepsLines())) return;
        if (dtpDate->isEnabled()) dtpDate->setFocus();
        ShowRecord();
        FindDiffrence();
    }
    if (!note) return;
    // The notes then hand the focus on: to Edit when it is enabled, to Clear when
    // the date is locked against edits, else to the next control.
    if (cmdedit->isEnabled()) {
        cmdedit->setFocus();
    } else if (ChkEditLock(dtpDate->Value().toString(kDateForm))) {
        CmdDelete->setEnabled(false);
        cmdedit->setEnabled(false);
        CmdClear->setFocus();
    } else if (dtpDate->isEnabled()) {
        dtpDate->setFocus();
    }
}
