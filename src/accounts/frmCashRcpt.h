#pragma once

#include "accounts/AccountVoucherWindow.h"
#include "accounts/ReceiptStore.h"
#include "core/ui/ControlTypes.h"
#include "platform/KeyPreview.h"

#include <QString>
#include <QStringList>

class FlexGrid;
class GridNumberEntry;
class NumericText;
class QFrame;

// The voucher window of receipts and payments: cash receipts ("CR") and bank
// receipts ("BR") here, cash payments ("CP") and bank payments ("BP") in its
// twin frmCashPay; the kind is chosen by strTransType before the window loads,
// and everything that differs between kinds is read from voucherKind(). Header (number, date, receiving
// account, comment, currency), the grid of party rows with editors floated over
// its cells, the bill-wise allocation frame, and the buttons. The work lives in
// ReceiptStore and ReceiptAllocation; every button checks its right (the menu
// id the window acts under: 14 or 17 for receipts, 13 or 16 for payments) when
// it runs.
//
// The receipt and payment vouchers are one window class in `accounts/`: `frmCashRcpt` serves cash and bank
// receipts ("CR", "BR") and its subclass `frmCashPay` cash and bank payments ("CP", "BP").
class frmCashRcpt : public AccountVoucherWindow {
    Q_OBJECT
    Q_PROPERTY(QString strTransType MEMBER strTransType)

public:
    explicit frmCashRcpt(QWidget* parent = nullptr);

    QString strTransType = QStringLiteral("CR");

    // Grid columns.
    enum Col { ColMark = 0, ColSl, ColAccount, ColAmount, ColVType, ColVNo, ColNarration, ColRemarks, ColLedCode,
               ColChqNo, ColChqDate, ColCount };

    Q_INVOKABLE void Form_Load();
    void Clear();
    void EnableGrid();
    void DisableGrid();
    // Loads the voucher whose number is in TxtVNo (also called by the report drill-down).
    Q_INVOKABLE bool ShowRecord();
    bool CanEdit();
    // The up and down arrows of the number box: the next or previous voucher,
    // or a new one past the last; an unsaved entry or edit is dropped only
    // after the user agrees.
    void stepVoucher(int step) override;

    void ShowCross();
    void sbCalcTotal();
    void DeleteRow() override;

    // Button handlers (also reached by their access keys).
    void CmdSave_Click() override;
    void cmdedit_Click() override;
    void CmdDelete_Click() override;
    void cmdshowallocate_Click();
    void cmdpost_Click();
    void cmdalloclose_Click();
    void cmdaloclear_Click();
    void spreadAllocationTotal();

    const VoucherKind& kind() const { return voucherKind(strTransType); }

    FlexGrid* allocationGrid() const { return msfgallocate; }

protected:
    // `f7Held`: the modifiers the layout choice (F7) may be released with.
    frmCashRcpt(QWidget* parent, KeyPreview::Held f7Held);

private:
    AccountVoucherSettings frameSettings() const override;
    std::optional<qint32> proposedNumber() override;
    bool storedUnder(qint32 number) override;
    void recallNumber() override { ShowRecord(); }
    void numberEntered() override;
    void startNewVoucher() override;
    void enterCell() override;
    void leaveCell() override;
    void textEditorKeyDown(int& key, int& shift) override { narrationKeyDown(key, shift); }
    void previewKey(int& key, int shift) override;

    void fillReceivingAccounts();
    void setDefaultAccount();
    bool commitAmount();
    void insertRow();
    // Insert without Shift in the bill-number picker and the text editor: a new
    // row before the current one. True when the key was Insert.
    bool insertKey(int& key, bool shift);
    void applyWidths();
    void showReceipt(const Receipt& r);
    Receipt receiptOnScreen(QList<int>* skippedRows) const;
    void resetAfterSave();
    void amountKeyDown(int& key, int& shift);
    void vtypeKeyDown(int& key, int& shift);
    void vnoKeyDown(int& key, int& shift);
    bool allocationKey(int& key, bool shift);
    void narrationKeyDown(int& key, int& shift);
    void chequeDateKeyDown(int& key, int& shift);
    void allocationEnterCell();
    void allocationLeaveCell();
    void putAllocationEditorAway();
    void allocationKeyDown(int& key, int& shift);
    void recomputeAllocationTotal();
    void showPartyBillNo();

    QLabel* lblCashAcc;
    BCombo* bcCashAcc;
    QLabel* LblBalance;
    QLineEdit* txtComment;
    QLabel* lblcpvno;
    QLabel* lblPVno;
    QLabel* lblNet;
    QLabel* lblTotAmt;
    QPushButton* cmdshowallocate;

    NumericText* txtAmt;
    GridNumberEntry* amountEntry_ = nullptr;
    BCombo* bcVType;
    BCombo* BCVno;
    QLineEdit* txtNarration;
    DatePicker* dtpChdate;

    QFrame* framallocate;
    FlexGrid* msfgallocate;
    NumericText* NTxtamt;
    QLineEdit* txtaloamt;
    QPushButton* cmdpost;
    QPushButton* cmdaloclear;
    QPushButton* cmdalloclose;
    QPushButton* cmdaloclose;

    // The stored voucher as the last recall read it; an edit's save writes over
    // it only while it stands so.
    std::optional<StoredReceipt> recalled_;
    int allocationRow_ = 0;  // the grid row the allocation was opened from
    bool puttingAllocationAway_ = false;  // the Payment editor being put away by a scroll: nothing written
};

// The payment window: the voucher window above for "CP" and "BP". Payments
// debit the party and credit the cash or bank account, settle purchase
// invoices and sales returns, show the party's own bill number, and print
// through the voucher printing shared with the journal and note windows.
class frmCashPay : public frmCashRcpt {
    Q_OBJECT

public:
    explicit frmCashPay(QWidget* parent = nullptr);
};
