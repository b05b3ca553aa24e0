#pragma once

#include "platform/FlexGrid.h"
// (FlexGrid complete first: clsGridView keeps a QPointer to it)
#include "core/ui/clsGridView.h"
#include "core/ui/EntryWindowParts.h"
#include "stock/InternalVoucherStore.h"

#include <QWidget>

class BCombo;
class DatePicker;
class NumericText;
class SuperTextbox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The internal issue (frmOutwardFlow) and internal receipt (frmInwardFlow)
// window: one class, each made with its row of the per-kind table and
// registered under its own name.
//
// A voucher moves goods out of (issue) or into (receipt) the depot picked in
// bcPartyAcc. Tab "Prod&uct" holds the item grid flxProduct (0 mark, 1 Sl No,
// 2 Code, 3 Product, 4 Manufacturer, 5 Batch, 6 Expiry, 7 CF, 8 Qty, 9 Rate,
// 10 Amount) with its floating editors TxtCode, bcBatch and TxtQty; tab
// "&Adjustment" holds flxadjust (0 mark, 1 Sl No, 2 Add/Less, 3 Account,
// 4 Amount) with cboaddless, the ledger list and txtAmt. Rows marked "x" count
// in neither the totals nor the save. Grand total = items total - cash discount
// + adjustments (Add less Less), all exact.
//
// States: New (Save enabled), Shown (a saved voucher, read-only; Edit, Delete
// and Print enabled) and Editing (after Edit; Save re-saves the shown voucher).
// Saving, recalling and deleting are InternalVoucherStore's; every button checks
// its right when it runs.
class frmInternalVoucher : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString strTransType READ transType)
public:
    explicit frmInternalVoucher(const InternalVoucherType& type, QWidget* parent = nullptr);
    ~frmInternalVoucher() override;

    const InternalVoucherType& voucherType() const { return type_; }
    QString transType() const { return type_.transType; }
    bool isNewVoucher() const { return blnNewVoucher; }
    // False when the settings name no ledger for this kind: the window closed itself.
    bool loaded() const { return loadedOk_; }

    Q_INVOKABLE void ShowRecord();
    void Clear();
    void GetVNo();
    void ProdShowCross();
    void Calc_Amt();
    void Calc_TotAmt();
    void ProdNewRow();
    void ProdDeleteRow();
    void ProdSlNoRow();
    void DisableGrid();
    void EnableGrid();
    void AdjNewRow();
    void AdjDeleteRow();
    void AdjSlNoRow();
    void adjshowcross();
    void Calc_AdjustAmt();
    void Calc_GrandTot();
    bool SetSalesAcc();
    void GetSalesName(const QString& ledCode);

    void CmdSave_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdClear_Click();
    void CmdPrint_Click();
    // The layout choice (F7) once a file was chosen: asks, then stores the path.
    void setLayoutFile(const QString& fileName);

    // The savable lines as the save takes them; the numbers of the marked rows.
    QList<InternalLine> savableLines(QList<int>* markedRows = nullptr) const;
    QList<InternalAdjustment> savableAdjustments() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void buildControls();
    void formKeyDown(int& keyCode, int shift);
    void formKeyUp(int keyCode);
    void chooseLayout();
    void sbLoadGridWidths();
    void sbSaveGridWidths();
    void sbResetGridWidths();
    void setShownState();
    bool allowed(QChar right);
    bool dayClosingRefuses(const QString& message, QPushButton* button);
    void voucherStep(int delta);
    void billNoEnter();
    bool keepsLines();
    qint16 selectedDepot() const;
    void refreshLists(const QStringList& products, const QStringList& ledgers);
    void sbShowAccBalance(const QString& ledCode);

    // item grid
    void gridEnterCell();
    void gridLeaveCell();
    void hideEditors();
    void hideEditor(QWidget* editor);
    void codeKeyUp(int& keyCode, int& shift);
    void codeKeyDown(int& keyCode, int& shift);
    void codeValidate();
    void batchKeyDown(int& keyCode, int& shift);
    void batchValidate();
    void qtyKeyDown(int& keyCode, int& shift);
    bool qtyOutsideLimit();
    void FillBatchDetails(const QString& productCode, const QString& batchCode);
    void fillBatches(const QString& productCode);
    void lookUpTyped(bool fromKeyUp);
    void previousEntryColumn();
    void setCell(int col, const QString& text);
    QString cell(int col) const;
    void writeManufacturer(const QString& productCode);

    // adjustments grid
    void adjEnterCell();
    void adjLeaveCell();
    void hideAdjEditors();
    void addLessKeyDown(int& keyCode, int& shift);
    void amountKeyDown(int& keyCode, int& shift);
    QString adjCell(int col) const;
    void setAdjCell(int col, const QString& text);
    void placeOver(QWidget* editor, FlexGrid* grid, bool keepHeight);

    const InternalVoucherType& type_;
    InternalVoucherStore store_;

    NumericText* txtBillNo;
    QWidget* udVoucher;
    QToolButton* udVoucherUp;
    QToolButton* udVoucherDown;
    DatePicker* dtpDate;
    BCombo* bcPartyAcc;
    QLabel* lblFromDepot;
    QLineEdit* txtRmk;
    QTabWidget* stSales;
    FlexGrid* flxProduct;
    QLineEdit* TxtCode;
    SuperTextbox* TxtQty;
    BCombo* bcBatch;
    QLabel* lblNetAmt;
    FlexGrid* flxadjust;
    QComboBox* cboaddless;
    NumericText* txtAmt;
    QLabel* lblAdjustTot;
    QLabel* lblABalance = nullptr;
    NumericText* txtCashDisc;
    QLabel* lblGrandTotAmt;
    QCheckBox* chkPrint;
    QPushButton* CmdSave;
    QPushButton* cmdedit;
    QPushButton* CmdDelete;
    QPushButton* CmdPrint;
    QPushButton* CmdClear;
    QPushButton* cmdclose;
    clsGridView gridView_;
    clsGridView adjView_;

    bool blnNewVoucher = false;
    std::optional<StoredInternalVoucher> recalled_;  // the voucher shown; its re-save or delete acts on that one only
    qint16 intDepot = 0;
    QString strSalesAcc;
    QString strSalesName;
    bool blnGridLocked = false;
    bool blnWidthsReset = false;
    bool blnProdFound = false;
    QString strPCode;
    bool blnArrowMove = false;
    bool billNoLocked_ = false;
    bool loaded_ = false;
    bool loadedOk_ = false;
    bool hidingEditor_ = false;
    QString layoutChosen_;  // the layout dialog's last file while the window is open
    QList<QObject*> boxEvents_;
    DoubleEscape escape_;
};
