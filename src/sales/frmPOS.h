#pragma once

#include "core/hooks/ChargedLines.h"
#include "core/ui/ControlTypes.h"
#include "sales/PosBillStore.h"
#include "sales/PosHoldStore.h"
#include "sales/PosPricing.h"

#include <QStringList>
#include <QWidget>

class FlexGrid;
class NumericText;
class QToolButton;

// The point-of-sale window: a retail bill taken line by line (product by code
// or scan, by name or by batch), priced from the batch and the product's slabs
// valid on the bill date, discounted, and saved as a sales invoice ("SI") with
// POS = 1 on the sales-invoice counter. An unfinished bill can be put on hold
// and taken back (frmPOS_Retrieve lists the held bills); saved POS bills are
// recalled by number, stepped through with udVoucher, printed and deleted.
//
// The lines live in a list of PosLine beside the grid flxProd, which shows them
// in its 28 columns (8 to 27 narrowed to a width of 1, as the print reads
// them). Saving, recalling, deleting and holding are PosBillStore's and
// PosHoldStore's; the pricing is priceLine. Every button checks its right when
// it runs: Save, Delete, Print and Clear their own; Hold, Retrieve and the
// list's Remove the Save right.
//
// The details window and the print read each line as the window holds it, from
// its own grid columns: a line shows and prints what it was priced (a line
// typed) or charged (a saved bill shown), never the masters again.
//
// Point of sale (`sales/frmPOS`, bills on hold listed by `sales/frmPOS_Retrieve`; the window's files:
// `frmPOS.cpp` its controls, wiring, keys, grid set-up, lists, clearing, numbers and the list of saved
// bills it steps through; `frmPOSLines.cpp` the entry line, the lines it writes, their pricing, the
// totals, discount, paid amount and balance, the party and the payment tab; `frmPOSCommands.cpp` Save, the
// recall and stepping, Delete, Print, Clear, Exit, Hold and Retrieve; `frmPOSParts.h` the grid's columns
// they share): a POS bill is an "SI" invoice with `POS` = 1 on the sales-invoice counter.
//
// A sales invoice stored with `POS` = 1 is a point-of-sale bill and opens in `frmPOS` under its menu
// (`ReportDrill::pointOfSaleRoute`).
class frmPOS : public QWidget, public ChargedLines {
    Q_OBJECT
    Q_PROPERTY(QString strType MEMBER strType)

public:
    explicit frmPOS(QWidget* parent = nullptr);
    ~frmPOS() override;

    QString strType;

    Q_INVOKABLE void Form_Load();
    // Shows the saved POS bill whose number is in TxtVNo.
    Q_INVOKABLE void ShowRecord();

    // Public members the window itself uses.
    bool IsLedgerUnderGroup(const QString& ledCode, const QString& groupCode);
    static QString RoundQty(Money value, bool pad);

    const QList<PosLine>& lines() const { return lines_; }

    std::optional<ChargedTaxes> chargedTaxes(int gridRow) const override;
    std::optional<LineColumns> lineColumns() const override;
    bool isNewBill() const { return blnNew; }
    bool isRetrieved() const { return blnRetrieved; }

    // Buttons.
    void CmdSave_Click();
    void CmdDelete_Click();
    void CmdPrint_Click();
    void CmdClear_Click();
    void CmdHold_Click();
    void CmdRetrive_Click();
    void CmdExit_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void formKeyDown(int& code, int shift);
    bool allowed(QChar right);
    bool usable(QPushButton* b) const;

    // The window's spine.
    void sbSetupGrid();
    void sbSetGridColours();
    void sbFillLists();
    void sbFillDoctors();
    void sbClearBill();
    void sbResetEntryLine();
    void sbSetButtons();
    QString GiveNextVNo();
    void sbCaptureHeader();
    int GiveDoctorIndex(const QString& text, bool beginningOnly = false) const;
    bool sbPrintBill();
    bool fnLocateBill(bool reopen, const QString& billNo);

    // The entry line.
    void codeConfirmed(bool byEnter);
    bool GetProductByCode(const QString& code);
    bool GetProductBatches(const QString& code);
    bool GetBatchProduct(const QString& batchCode);
    void SelectUnit(const QString& productCode, const QString& batchCode);
    void sbSetUnitRate();
    void showEntryAmount();
    // The entry line's quantity or rate (`box`) whose line, or the bill with it,
    // comes to an amount no document holds (BillBounds::lineFigure), named by
    // the box's caption; nothing when it stands.
    std::optional<QString> entryFigureRefusal(const QLineEdit* box) const;
    // That refusal told over the box, which keeps its figure; true when refused.
    bool entryFigureRefused(QLineEdit* box);
    void rateEnter();
    void rateTypeChosen();
    bool ChkEntryLine();
    void sbWriteLine();
    int sbMergeSameLines(int row);
    void takeLineBack(bool toFocus);
    void removeLine();

    // Pricing and totals.
    // Prices the line from the facts given, or reads them.
    void sbCalcLineAmounts(int row, const PosPricingFacts* facts = nullptr);
    // The line on its grid row. A line taken back from a saved or held bill
    // (`takenBack`) writes its expiry dd/MMM/yy ("30/Sep/28"); one typed or
    // priced here, dd/MMM/yyyy.
    void showLine(int row, bool takenBack = false);
    void sbShowTotals();
    // The grand total's caption, its size following its length, and the change due after it.
    void showGrandTotal(const QString& caption);
    void sbApplyBillDiscount();
    // The bill-discount box left (Enter or the focus moving on): its figure
    // written to two decimals and applied; a discount past the net total is
    // refused (told, nothing applied) and the answer is false.
    bool billDiscountLeft();
    void showBalance();
    void partyChosen(bool leaving);
    void sbFillBankList(const QString& code);
    void openPaymentTab();
    // A new bill's entry: the General tab open, the window active and the code box holding the focus for
    // the next code.
    void toCodeBox();

    // Bills.
    bool ChkBill();
    PosBill billOnScreen() const;
    bool fnShowBill();
    void sbRecallBill();
    void stepBills(int direction);
    bool fnRetrieveHeldBill();
    QString doctorCodeOnScreen(QString* newName);
    QString askPartyName();

    Money billDiscount() const;
    QDate billDate() const;
    QString chosenCode(BCombo* list) const;

    PosBillStore store_;
    PosHoldStore holds_;

    // Header.
    QLineEdit* TxtVNo;
    QWidget* udVoucher;
    QToolButton* udVoucherUp;
    QToolButton* udVoucherDown;
    DatePicker* dtpDate;
    BCombo* bcPartyAcc;
    QLineEdit* TxtPName;
    QLineEdit* TxtRemarks;
    QComboBox* cboDoctor;
    QLabel* lbldoctor;
    QTabWidget* SSTab1;
    // General tab.
    QLineEdit* TxtCode;
    BCombo* bcPrNm;
    BCombo* bcBatch;
    QLineEdit* TxtQty;
    BCombo* bcpacking;
    QLineEdit* TxtRate;
    BCombo* bcRate;
    QLineEdit* TxtAmount;
    QLineEdit* TxtSplDiscBill;
    QLineEdit* TxtSplDiscPerBill;
    QLabel* LblTotalQty;
    QLabel* LblGrossTotal;
    QLabel* LblCurrentStk;
    QLabel* LblCellInfo;
    FlexGrid* flxProd;
    // Others tab.
    QCheckBox* chkUseBarCode;
    QCheckBox* chkPrint;
    BCombo* bcEmp;
    BCombo* bcDepot;
    // Payment tab.
    BCombo* bcPayMode;
    BCombo* bcBank;
    BCombo* bcCCType;
    QLineEdit* txtCCNo;
    DatePicker* dtpExpDate;
    NumericText* ncPayAmt;
    QLineEdit* txtVerfn;
    // Totals.
    QLabel* LblNetTotal;
    QLabel* LblTotalDisc;
    QLabel* LblTotalTax;
    QLabel* LblGrantTotal;
    QLineEdit* TxtPaid;
    QLabel* LblBalance;
    // Buttons.
    QPushButton* CmdSave;
    QPushButton* CmdDelete;
    QPushButton* CmdPrint;
    QPushButton* CmdClear;
    QPushButton* CmdRetrive;
    QPushButton* CmdHold;
    QPushButton* CmdExit;

    // State.
    QString strSalesAcc;
    QString strSalesAccName;
    bool blnNew = false;
    bool blnRetrieved = false;
    bool blnRowEdit = false;
    QString strVNo;
    qint32 lngCode = 0;
    std::optional<StoredPosBill> recalled_;  // the saved bill on screen, as it was read
    QString strSalesman;
    qint16 intDCode = 1;
    QStringList arrDoctCode;
    int heldCode_ = 0;        // the held bill taken back (or chosen in the list)
    std::optional<HeldBill> taken_;  // the held bill on screen, as it was taken back
    QList<int> bills_;        // the saved POS bill numbers, oldest first
    int billPos_ = 0;         // the list's position; bills_.size() is past the end
    QList<PosLine> lines_;    // lines_[i] is grid row i + 1
    PosTotals totals_;
    Money discountApplied_;   // the bill discount the lines were last priced under
    QString lookedUpCode_;    // the code box text last looked up
    QString entryPacking_;    // the batch's packing of the entry line
    int entryBatchCf_ = 1;
    bool loaded_ = false;
};
