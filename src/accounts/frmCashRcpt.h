#pragma once

#include "accounts/GridEditorKeys.h"
#include "accounts/ReceiptStore.h"
#include "platform/KeyPreview.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class BCombo;
class CurrencyCvtr;
class DatePicker;
class FlexGrid;
class GridNumberEntry;
class NumericText;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The voucher window of receipts and payments: cash receipts ("CR") and bank
// receipts ("BR") here, cash payments ("CP") and bank payments ("BP") in its
// twin frmCashPay; the kind is chosen by strTransType before the window loads,
// and everything that differs between kinds is read from voucherKind(). Header (number, date, receiving
// account, comment, currency), the grid of party rows with editors floated over
// its cells, the bill-wise allocation frame, and the buttons. The work lives in
// ReceiptStore and ReceiptAllocation; every button checks its right (the menu
// id the window acts under: 14 or 17 for receipts, 13 or 16 for payments) when
// it runs.
class frmCashRcpt : public QWidget, public GridEditorMoves {
    Q_OBJECT
    Q_PROPERTY(QString strTransType MEMBER strTransType)

public:
    explicit frmCashRcpt(QWidget* parent = nullptr);

    QString strTransType = QStringLiteral("CR");
    bool blnNewVoucher = true;

    // Grid columns.
    enum Col { ColMark = 0, ColSl, ColAccount, ColAmount, ColVType, ColVNo, ColNarration, ColRemarks, ColLedCode,
               ColChqNo, ColChqDate, ColCount };

    Q_INVOKABLE void Form_Load();
    void Clear();
    void GetVNo();
    void EnableGrid();
    void DisableGrid();
    // Loads the voucher whose number is in TxtVNo (also called by the report drill-down).
    Q_INVOKABLE bool ShowRecord();
    void printBill();
    bool CanEdit();
    // The up and down arrows of the number box: the next or previous voucher,
    // or a new one past the last; an unsaved entry or edit is dropped only
    // after the user agrees.
    void stepVoucher(int step);

    void ShowCross();
    void sbCalcTotal();
    void NewRow() override;
    void DeleteRow() override;
    void SlNoRow();

    // Button handlers (also reached by their access keys).
    void CmdSave_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdClear_Click();
    void CmdPrint_Click();
    void cmdshowallocate_Click();
    void cmdpost_Click();
    void cmdalloclose_Click();
    void cmdaloclear_Click();
    void spreadAllocationTotal();

    // The file chooser of the layout choice (F7): given the window, the start
    // folder and the filter, the chosen file or empty text. A file dialog unless
    // replaced (tests).
    static inline std::function<QString(QWidget*, const QString&, const QString&)> chooseLayoutFile;

    const VoucherKind& kind() const { return voucherKind(strTransType); }

    FlexGrid* grid() const { return flxCash; }
    FlexGrid* allocationGrid() const { return msfgallocate; }

protected:
    void closeEvent(QCloseEvent* e) override;
    // `f7Held`: the modifiers the layout choice (F7) may be released with.
    frmCashRcpt(QWidget* parent, KeyPreview::Held f7Held);

private:
    bool allowed(QChar letter);
    void fillReceivingAccounts();
    void setDefaultAccount();
    void enterCell();
    void leaveCell();
    bool commitAmount();
    void placeOver(QWidget* editor);
    void hideEditors();
    void goToColumn(int col) override;
    void goToRow(int row);
    void insertRow();
    void applyWidths();
    void storeWidths();
    void layoutChoice();
    void restoreWidths();
    void lockForRecall(bool lock);
    void showReceipt(const Receipt& r);
    Receipt receiptOnScreen(QList<int>* skippedRows) const;
    bool checkDate();
    void resetAfterSave();
    void windowKeyDown(int& key, int shift);
    void amountKeyDown(int& key, int& shift);
    void vtypeKeyDown(int& key, int& shift);
    void vnoKeyDown(int& key, int& shift);
    bool allocationKey(int& key, bool shift);
    void narrationKeyDown(int& key, int& shift);
    void chequeDateKeyDown(int& key, int& shift);
    void allocationEnterCell();
    void allocationLeaveCell();
    void allocationKeyDown(int& key, int& shift);
    void recomputeAllocationTotal();
    bool accountIsShown() const;
    void showPartyBillNo();
    bool keepsLines();
    void refreshLedgers(QStringList codes);

    NumericText* TxtVNo;
    QToolButton* udUp;
    QToolButton* udDown;
    DatePicker* dtpDate;
    QLabel* lblCashAcc;
    BCombo* bcCashAcc;
    QLabel* LblBalance;
    QLineEdit* txtComment;
    CurrencyCvtr* currency;
    FlexGrid* flxCash;
    QLabel* lblcpvno;
    QLabel* lblPVno;
    QLabel* lblNet;
    QLabel* lblTotAmt;
    QCheckBox* chkPrint;
    QPushButton* CmdSave;
    QPushButton* cmdedit;
    QPushButton* CmdDelete;
    QPushButton* CmdClear;
    QPushButton* cmdclose;
    QPushButton* CmdPrint;
    QPushButton* cmdshowallocate;

    NumericText* txtAmt;
    GridNumberEntry* amountEntry_ = nullptr;
    bool refusing_ = false;  // a refusal is being shown: leaving the editor asks nothing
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

    bool loaded_ = false;
    bool gridLocked_ = false;
    bool widthsRestored_ = false;
    bool vnoLocked_ = false;
    // The stored voucher as the last recall read it; an edit's save writes over
    // it only while it stands so.
    std::optional<StoredReceipt> recalled_;
    int allocationRow_ = 0;  // the grid row the allocation was opened from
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
