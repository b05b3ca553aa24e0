#pragma once

#include "accounts/AccountVoucherWindow.h"
#include "accounts/JournalStore.h"
#include "core/ui/ControlTypes.h"

#include <QString>

class GridNumberEntry;
class NumericText;

// What tells the four journal windows apart; everything else is one window.
//
// The journal vouchers and notes are likewise one window and one store in `accounts/`: `frmJourEntry`
// (journal entry, "JE", must balance) with the subclasses `frmJournalPro` (opening balances, "JP"),
// `frmDbNote` ("DR") and `frmCrNote` ("CN"), which only pass their `JournalWindowConfig` (control names,
// columns, messages, and the frame's `AccountVoucherSettings` as one member).
struct JournalWindowConfig {
    QString type;          // voucher type: "JE", "JP", "DR", "CN"
    QString windowName;    // frmJourEntry, frmJournalPro, frmDbNote, frmCrNote
    QString gridName;      // flxJourEntry, flxJourproper, flxDebit, flxCredit
    QString dateName;      // dtJourdate or dtDate
    QString partyName;     // notes: bcPartyAcc or bcAcc; journals: none
    bool twoAmounts = true;   // Debit and Credit columns (journals) or one Amount column (notes)
    bool remark = true;       // txtRemark
    bool difference = false;  // the difference label; a voucher must balance
    // The frame's: the grid colours' section, printing (Print, the print box
    // and the layout choice), the print box setting, the layout slot and
    // filter, the currency control; the kept widths go under windowName.
    AccountVoucherSettings frame;
    QString noEntries;     // the save's refusal without a complete line
    QString changedNumber; // the message when the voucher took another number
    QString changedTitle;  // its title (empty: the caption)
    QString deleteTitle;   // title of the delete question (empty: the caption)
    QString invalidNumber; // notes: a typed number past the counter
    bool earlyEditLock = false;  // the edit lock is checked before the number and the left-out rows
    bool earlyDates = false;     // the voucher date is checked before the left-out rows are asked about
    int commentLength = 100;     // the most characters a line's comment takes (notes: 80)
    int amountLength = 14;       // the most characters an amount editor takes (opening balances: 12)
    QString dateCaption = QStringLiteral("Date");  // the date's label
    QString slNoCaption = QStringLiteral("Sl No:");  // the heading of the line numbers
    bool dateEntersGrid = false;  // Enter in the date goes into the grid (else on, as Tab)
};

// The journal entry window ("JE", must balance) and, by configuration, the
// opening-balance journal ("JP"), the debit note ("DR") and the credit note
// ("CN"). Header (number, date, the note's party, remark, currency), the lines
// grid with its editors floated over the current cell, totals, and the
// buttons. Saving, recalling and deleting live in JournalStore; every button
// checks the right of the menu id the window acts under when it runs.
class frmJourEntry : public AccountVoucherWindow {
    Q_OBJECT

public:
    explicit frmJourEntry(QWidget* parent = nullptr);

    std::optional<JournalVoucher> recalled_;  // the voucher shown; its re-save or delete acts on that one only

    // Grid columns; a note has Amount in place of Debit and no Credit column.
    int colAccount() const { return 2; }
    int colDebit() const { return 3; }
    int colCredit() const { return cfg_.twoAmounts ? 4 : -1; }
    int colComment() const { return cfg_.twoAmounts ? 5 : 4; }
    int colCode() const { return cfg_.twoAmounts ? 6 : 5; }

    Q_INVOKABLE void Form_Load();
    void Clear();
    // Loads the voucher whose number is in TxtVNo (also called by the report drill-down).
    Q_INVOKABLE void ShowRecord();
    void DeleteRow() override;
    void ShowCross();
    void FindDiffrence();
    void disableentries();
    void enableentries();

    void CmdSave_Click() override;
    void cmdedit_Click() override;
    void CmdDelete_Click() override;
    void stepVoucher(int step) override;

    const JournalWindowConfig& config() const { return cfg_; }
    const JournalKind& kind() const { return journalKind(cfg_.type); }

protected:
    explicit frmJourEntry(const JournalWindowConfig& cfg, QWidget* parent);

private:
    AccountVoucherSettings frameSettings() const override;
    std::optional<qint32> proposedNumber() override;
    bool storedUnder(qint32 number) override;
    void recallNumber() override { ShowRecord(); }
    void numberEntered() override;
    void startNewVoucher() override;
    void enterCell() override;
    void leaveCell() override;
    void amountLeftForControl(NumericText* editor) override;
    void textEditorKeyDown(int& key, int& shift) override;
    void rowAppended(int row) override;

    void build();
    bool commitAmount();
    GridNumberEntry* entryOf(NumericText* editor) const;
    void amountKeyDown(NumericText* editor, int& key, int& shift);
    void showVoucher(const JournalVoucher& v);
    JournalVoucher voucherOnScreen(QList<int>* skippedRows) const;
    void fillParties();
    void partyLeft();
    QString partyText() const;
    QString partyCode() const;

    JournalWindowConfig cfg_;
    BCombo* party = nullptr;
    QLineEdit* txtParAcct = nullptr;
    QLabel* LblBalance = nullptr;
    QLineEdit* txtRemark = nullptr;
    NumericText* txtDebit = nullptr;   // notes: txtAmt
    NumericText* txtCredit = nullptr;  // journals only
    GridNumberEntry* debitEntry_ = nullptr;
    GridNumberEntry* creditEntry_ = nullptr;
    QLineEdit* txtComment = nullptr;
    QLabel* lbltotdebit = nullptr;     // notes: lblTotal
    QLabel* lbltotcredit = nullptr;
    QLabel* lbldiff = nullptr;
};

// The opening-balance journal: lines need not balance; no remark, currency or printing.
class frmJournalPro : public frmJourEntry {
    Q_OBJECT
public:
    explicit frmJournalPro(QWidget* parent = nullptr);
};

// The debit note: the party debited, each line's ledger credited.
class frmDbNote : public frmJourEntry {
    Q_OBJECT
public:
    explicit frmDbNote(QWidget* parent = nullptr);
};

// The credit note: the party credited, each line's ledger debited.
class frmCrNote : public frmJourEntry {
    Q_OBJECT
public:
    explicit frmCrNote(QWidget* parent = nullptr);
};
