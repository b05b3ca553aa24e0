#pragma once

#include "core/ui/VoucherEntryWindow.h"
#include "stock/OpeningStockStore.h"

#include <functional>

class BCombo;
class DatePicker;
class NumericText;
class QLabel;
class QLineEdit;
class QPushButton;

// The opening-stock window: one "OS" voucher per depot and date, whose lines
// name product batches (existing ones, or new ones the save creates) with their
// expiry month, packing, conversion factor, quantity in packs, rates, taxes and
// MRP.
//
// Item grid flxProduct: 0 mark, 1 Sl No, 2 Code, 3 Product, 4 Manufacturer,
// 5 Batch, 6 Expiry, 7 Packing, 8 CF, 9 Qty, 10 Rate, 11 SalesRate, 12 GST/CST%,
// 13 AST%, 14 VAT%, 15 MRP, 16 Amount. Editors float over the current cell;
// a new batch takes entry in every column, an existing one only in Code, Batch,
// Packing (its pack or "Single") and Qty. Rows marked "x" count in neither the
// total nor the save. The states (a shown voucher also enables Print Barcode),
// the number box, the buttons and their rights are the frame's
// (VoucherEntryWindow); saving, recalling and deleting are OpeningStockStore's.
//
// The window `stock/frmOS` (menu Inventory > Opening Stock) floats one editor per column over its
// 17-column grid (a new batch takes entry in every column, an existing one in code, batch, packing list
// and quantity); an editor that loses the focus to a button or the grid hands its value to its cell. A
// shown voucher's number box is read-only and a recall of a free number clears a shown voucher, so its
// lines are never saved again as a new one.
class frmOS : public StoredVoucherWindow<OpeningStockStore, StoredOpeningStock> {
    Q_OBJECT
public:
    explicit frmOS(QWidget* parent = nullptr);

    void ProdShowCross() override;
    void Calc_Amt() override;
    void SelectProdName();
    void SelectUnit(const QString& productCode, const QString& batchCode);
    void printBill();

    void cmdNewProd_Click();
    // The layout choice (F7) once a file was chosen: asks, then stores the path.
    void setLayoutFile(const QString& fileName);

    // The complete grid rows as the save takes them; the numbers of the others.
    QList<OpeningStockLine> completeLines(QList<int>* incompleteRows = nullptr);

    // Tests answer the F7 file dialog here (null: the dialog is shown).
    static inline std::function<QString(QWidget*)> chooseLayoutFile;

private:
    void buildControls();
    void chooseLayout();
    void setEntryEnabled(bool on) override;
    bool IsCodeInOtherRow(const QString& code, int row) const;
    bool CheckBatchExists(const QString& batchCode, const QString& productCode) const;
    bool IsBatchInOS(const QString& productCode, const QString& batchCode, qint16 depot) const;
    bool existingBatch() const;
    void SelectBatch(const QString& productCode, const QString& batchCode);
    void refreshLookups(const QStringList& codes);

    // the frame's hooks
    int typedNumber() const override;
    bool prepareWindow() override;
    void widthsLoaded() override;
    void beforeRecall() override;
    QDate showVoucher(const StoredOpeningStock& v) override;
    void clearEntries() override;
    void clearedEntries() override;
    void gridEnterCell() override;
    void gridLeaveCell() override;
    QList<QWidget*> gridEditors() const override;
    bool windowKey(int& keyCode, int shift) override;
    QString unsavedHeader() const override;
    bool editorRefuses() override;
    bool headerReady() override;
    bool readLines(QList<int>& unsaved) override;
    void tellNoLines() override;
    bool budgetAllows() override;
    Outcome saveVoucher(bool isNew, int* saved) override;
    void afterCommit() override { refreshLookups(savedCodes_); }
    bool mayDelete(int number) override;
    Outcome removeStored(int number) override;
    void printLabels() override;

    // grid
    void place(QWidget* editor, const QString& text);
    void codeKeyUp(int& keyCode, int& shift);
    void codeKeyDown(int& keyCode, int& shift);
    void codeValidate();
    void batchKeyDown(int& keyCode, int& shift);
    void expiryKeyDown(int& keyCode, int& shift);
    void editorKeyDown(QWidget* editor, int& keyCode, int& shift);
    bool outsideLimit(QWidget* editor);
    void packingChosen();
    void nextRow();
    void previousEntryColumn(bool allowExpiry);
    Money cellMoney(int col) const;

    BCombo* bcDepot;
    QLabel* Label3;
    QLineEdit* txtRmk;
    BCombo* bcBatch;
    DatePicker* dpExpiry;
    BCombo* bcpacking;
    QLineEdit* txtPacking;
    NumericText* txtCf;
    NumericText* txtMRP;
    NumericText* txtSRate;
    NumericText* txtST;
    NumericText* TxtRate;
    NumericText* txtAST;
    NumericText* txtVAT;
    QPushButton* cmdNewProd;

    struct VoucherLine {
        QString pcode;
        QString bcode;
        qint16 dcode;
    };
    QList<VoucherLine> rsVoucherLines;

    qint16 intDCode = 0;
    OpeningStockVoucher voucher_;                 // the voucher the save takes
    QStringList savedCodes_;                      // the products the save moved
    bool fillingUnits_ = false;
    QString strDivValue = QStringLiteral("0");
    bool divSelected_ = false;  // the whole text was selected when "/" was pressed
    bool leavingCell_ = false;  // a cell's value is being written back
};
