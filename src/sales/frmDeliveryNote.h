#pragma once

#include "platform/FlexGrid.h"
// (FlexGrid complete first: clsGridView keeps a QPointer to it)
#include "core/ui/clsGridView.h"
#include "core/ui/EntryWindowParts.h"
#include "sales/DeliveryNoteStore.h"
#include "sales/DeliveryNoteTextPrint.h"

#include <QWidget>

class BCombo;
class CurrencyCvtr;
class DatePicker;
class NumericText;
class SuperTextbox;
class QCheckBox;
class QIODevice;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The delivery-note window: goods issued to a party from one depot ahead of the
// invoice. The note takes its quantities out of stock and posts nothing to the
// books; the sales window later draws it into an invoice by its number.
//
// Item grid flxProduct: 0 mark ("x" while the row is incomplete), 1 Sl No,
// 2 Code, 3 Product, 4 Manufacturer, 5 Batch, 6 Expiry, 7 CF, 8 Qty (packs),
// 9 rate type, 10 Rate (per pack), 11 Amount = Qty x Rate; 12 and 13 spare.
// Floating editors TxtCode, bcBatch, TxtQty and bcSalesRate. Only unmarked rows
// count in the total and are saved.
//
// States: New (Save enabled), Shown (a recalled note, read-only; Edit, Delete
// and Print enabled) and Editing (after Edit; Save re-saves the note). Saving,
// recall and deletion are DeliveryNoteStore's; every button checks its right
// when it runs.
class frmDeliveryNote : public QWidget {
    Q_OBJECT
public:
    explicit frmDeliveryNote(QWidget* parent = nullptr);
    ~frmDeliveryNote() override;

    bool isNewVoucher() const { return blnNewVoucher; }
    bool isEditMode() const { return blnEditMode; }
    qint16 depotCode() const { return intDCode; }
    // False when the company names no depot-issue account: the window closed itself.
    bool loaded() const { return loadedOk_; }

    Q_INVOKABLE void ShowRecord();
    void Clear();
    void GetVNo();
    void DisableGrid();
    void EnableGrid();
    bool SetSalesAcc();
    void ProdShowCross();
    void Calc_Amt();
    void Calc_TotAmt();
    void Calc_GrandTot();
    void ProdNewRow();
    void ProdDeleteRow();
    void ProdSlNoRow();
    void SelectProdName();
    void SelectMGFR(const QString& productCode);
    void PrintData();
    // The note shown, as plain text with printer codes, written in three parts
    // to a print file the caller has opened (and closes); a failed write is
    // shown titled "Printing" and ends the part.
    void PrintHeader(QIODevice& out);
    void PrintBody(QIODevice& out);
    void PrintFooter(QIODevice& out);
    DeliveryNotePrintData textPrintData() const;

    void CmdSave_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdClear_Click();
    void CmdPrint_Click();
    // The layout choice (F7) once a file was chosen: asks, then stores the path.
    void setLayoutFile(const QString& fileName);

    // The complete rows as the save takes them; the numbers of the marked rows.
    QList<DeliveryNoteLine> savableLines(QList<int>* markedRows = nullptr) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void buildControls();
    void formKeyDown(int& keyCode, int shift);
    void chooseLayout();
    void LoadGridWidths();
    void SaveGridWidths();
    void ResetGridWidths();
    void InitGrid();
    void setShownState();
    bool allowed(QChar right);
    bool dayClosingRefuses(const QString& message, QPushButton* button);
    void voucherStep(int delta);
    void billNoEnter();
    bool keepsLines();
    void showBalance(BCombo* picker);
    void pickerValidate(BCombo* picker);
    void fail(const std::exception& e);

    // item grid
    void gridEnterCell();
    void gridLeaveCell();
    void hideEditors();
    void hideEditor(QWidget* editor);
    void codeKeyDown(int& keyCode, int& shift);
    void codeValidate();
    void batchKeyDown(int& keyCode, int& shift);
    void batchValidate();
    void rateKeyDown(int& keyCode, int& shift);
    void qtyKeyDown(int& keyCode, int& shift);
    bool qtyOutsideLimit();
    void FillRowFromBatch(const QString& productCode, const QString& batchCode);
    void fillBatches(const QString& productCode, bool stockTest);
    void previousEntryColumn();
    void nextRowOrNew();
    void setCell(int col, const QString& text);
    QString cell(int col) const;
    bool shown(int col) const;
    void rowUpDown(int keyCode);

    DeliveryNoteStore store_;

    NumericText* txtBillNo;
    QWidget* udVoucher;
    QToolButton* udVoucherUp;
    QToolButton* udVoucherDown;
    DatePicker* dtpDate;
    BCombo* bcDepot;
    QLabel* lblFromDepot;
    BCombo* bcPartyAcc;
    QLabel* Label1;
    QLabel* LblBalance;
    QLineEdit* ncRefNo;
    QLineEdit* txtRmk;
    QTabWidget* stSales;
    FlexGrid* flxProduct;
    QLineEdit* TxtCode;
    BCombo* bcBatch;
    SuperTextbox* TxtQty;
    BCombo* bcSalesRate;
    QLabel* lblNetAmt;
    NumericText* txtCashDisc;
    QLabel* lblGrandTotAmt;
    CurrencyCvtr* currency;
    QCheckBox* chkPrint;
    QPushButton* CmdSave;
    QPushButton* cmdedit;
    QPushButton* CmdDelete;
    QPushButton* CmdPrint;
    QPushButton* CmdClear;
    QPushButton* cmdclose;
    clsGridView gridView_;

    bool blnNewVoucher = false;
    std::optional<StoredDeliveryNote> recalled_;  // the note shown; its re-save or delete acts on that one only
    bool blnEditMode = false;
    qint16 intDCode = 0;
    bool blnGridLocked = false;
    bool blnArrowKey = false;
    bool blnProdFound = false;
    bool blnWidthsReset = false;
    bool billNoLocked_ = false;
    bool loaded_ = false;
    bool loadedOk_ = false;
    bool hidingEditor_ = false;
    QString layoutChosen_;  // the layout dialog's last file while the window is open
    QList<QObject*> boxEvents_;
    DoubleEscape escape_;
};
