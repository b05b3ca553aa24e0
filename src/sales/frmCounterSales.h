#pragma once

#include <functional>
#include <optional>

#include "core/ui/RecalledLines.h"
#include "platform/FlexGrid.h"
#include "sales/CounterSalesLine.h"
#include "sales/CounterSalesStore.h"

#include <QWidget>

class BCombo;
class CounterSalesPricing;
class DatePicker;
class NumericText;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The counter-sales window. Quick cash bills are typed in the bill grid
// flxProduct and saved (Save) into the waiting list, moving their stock at once;
// the post grid flxPostProduct lists every waiting line, and Post turns them into
// one "CS" voucher. A posted voucher is recalled by its number in TxtVNo
// (ShowRecord), then edited in the post grid and posted again, or cancelled
// (Delete). Both grids have the same 29 columns (0 mark, 1 SlNo, 2 Code,
// 3 Product Name, 4 Manufacturer, 5 Batch, 6 Expiry, 7 Packing, 8 Qty, 9 Free,
// 10 Multi Rate, 11 Rate, 12-15 tax 1-3 and VAT %, 16 Amount, 17 CF, 18 Disc,
// 19 Taxable, 20 MRP, 21-24 tax 1-3 and VAT amounts, 25 DiscAmt, 26 Cess,
// 27 CessAmt, and 28, never shown, the part of the VAT amount the free units
// carry, as the line was priced). The editors float over the cells of the
// grid being worked on (objCurGrid); a line is priced from its product's dated slabs whenever one of
// its cells is left. The work itself is CounterSalesStore's and
// CounterSalesPricing's; each button checks its right when it runs (Post takes
// the Save right).
//
// A bill or post holding a line whose amount is below nothing (a discount above its value) is refused
// naming the product (`frmCounterSales::readyToSave`), so the bills' totals, the pending total and the
// lines saved stay one figure. A bill's stock moves on the bill's date, and bills may wait past it: each
// waiting line keeps that date (`countersales.InvDate`), the post carries it onto the voucher's lines
// (`transactiondetail.InvDate`) and moves nothing, and a re-post or cancel takes each line's stock back
// from that date (a line without one, from the voucher's date); a re-post's own lines carry its date. The
// stock corrector rebuilds them on the same dates. Free goods are typed, and wait on a bill, in the line's
// unit: (quantity + free) x cf base units, moved and taken back alike; the post stores them x cf, in base
// units as on every line, and a recall shows them / cf.
class frmCounterSales : public QWidget {
    Q_OBJECT
public:
    enum Column {
        kMark = 0, kSlNo, kCode, kProduct, kMfr, kBatch, kExpiry, kPacking, kQty, kFree, kMultiRate, kRate,
        kTax1Per, kTax2Per, kTax3Per, kVatPer, kAmount, kCf, kDisc, kTaxable, kMrp, kTax1Amt, kTax2Amt, kTax3Amt,
        kVatAmt, kDiscAmt, kCess, kCessAmt, kFreeVat, kColumnCount
    };

    explicit frmCounterSales(QWidget* parent = nullptr);
    ~frmCounterSales() override;

    // Recalls the posted voucher whose number is in TxtVNo; false (and a new
    // bill) when there is none. The two arguments are not used.
    Q_INVOKABLE bool ShowRecord(bool blnScroll = false, bool Blndown = false);

    void Clear();
    void PostClear();
    void GetVNo();
    void sbLoadPendingBills();
    void ProdNetAmt();
    void ProdShowCross();
    void ProdNewRow(bool toNext);
    void ProdDeleteRow();
    void ProdSlNoRow();

    void CmdSave_Click();
    void cmdpost_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdClear_Click();

    bool isNewBill() const { return blnNewBill; }
    FlexGrid* currentGrid() const { return objCurGrid; }
    // The complete lines of a grid as the save and the post take them; the
    // numbers of the marked rows.
    QList<CounterSalesLine> gridLines(FlexGrid* grid, QList<int>* markedRows = nullptr) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void formKeyDown(int& keyCode, int shift);
    // A grid or editor handler run so that a failed read or a figure past what
    // the program works out is told to the clerk, never carried out of the
    // event; true when it ran through.
    bool guarded(const std::function<void()>& work);
    void sbLoadGridLayout(FlexGrid* grid);
    void sbSaveGridLayout(FlexGrid* grid);
    void sbResetGridLayout(FlexGrid* grid);
    void sbRefreshLedgerList(const QStringList& ledgerCodes, bool add);
    void load();
    void newBill();
    // The bill grid takes the focus on line 1, column 2, its code box open for the next code typed or scanned.
    void toFirstCodeCell();
    bool allowed(QChar right);
    bool SetSalesAcc();
    bool SetCashAcc();
    QString GetAccName(const QString& ledCode) const;
    void setHeaders(FlexGrid* grid);
    void hideColumns(FlexGrid* grid);
    void DisableGrid();
    void EnableGrid();
    bool gridDisabled(FlexGrid* grid) const;
    Money GivePostTotal() const;
    QDate billDate() const;
    int voucherNumber() const;
    bool futureDateRefused();
    bool askAboutMarkedRows(const QList<int>& marked);
    bool readyToSave(const QList<CounterSalesLine>& lines, const QList<int>& marked);
    bool stockAllows(const QStringList& shortNames, int askIcon, const QString& refusal, int refusalIcon);
    void reloadProductInfo(const QList<CounterSalesLine>& lines);

    // cells and lines
    QString cell(int col) const;
    void setCell(int col, const QString& text);
    CounterSalesLine lineOfRow(FlexGrid* grid, int row) const;
    void writeLine(FlexGrid* grid, int row, const CounterSalesLine& line);
    // A "Rate" cell's text: in the company's number format on the post grid,
    // as the figure stands on the bill grid.
    QString rateText(const FlexGrid* grid, Money rate) const;
    void priceRow(FlexGrid* grid, int row, CounterSalesPricing* read = nullptr);
    // True while row `row` of the posting grid still holds a line of the shown
    // voucher as it was posted: it keeps its posted figures and is not priced again.
    bool postedUnchanged(int row) const;
    void SelectBatch(const QString& productCode, const QString& batchCode, CounterSalesPricing* read = nullptr);
    void sbShowBatchStock(const QString& productCode, const QString& batchCode);
    void lookUpCode(const QString& typed);
    void codeTyped(const QString& typed);
    void SelectMGFR(const QString& productCode);
    void SelectUnit();
    void unitChanged();
    void sbShowRowExpiry();
    int rateIdOf(const QString& text) const;
    qint16 CategoryCheck(const QString& productCode, const QString& batchCode) const;

    // editors
    void ProdEnterCell(FlexGrid* grid);
    void ProdLeaveCell(FlexGrid* grid);
    void hideEditors();
    void hideEditor(QWidget* editor);
    void placeEditor(QWidget* editor);
    void editorKeyDown(QWidget* editor, int& keyCode, int& shift);
    std::optional<QString> discountRefusal(const QString& typed) const;
    // A quantity, free quantity, rate or discount typed into cell `col` of the
    // current line whose line, or the bill with it, comes to an amount no
    // document holds (BillBounds::lineFigure), named by the column's caption.
    std::optional<QString> figureRefusal(int col, const QString& typed) const;
    std::optional<QString> leaveRefusal(int col, const QString& typed) const;
    // The open figure editor's refusal shown, the editor keeping its figure and
    // the focus; false when the editor's figure stands (or none is open).
    bool figureRefused(int col);
    void editorFocusOut(QWidget* editor);
    bool commitEditor(int col);
    QWidget* editorOf(int col) const;
    void refreshLine();
    // False when the open editor's figure is refused (told, the editor kept).
    bool commitPending();
    bool quantityRefused(Quantity quantity, QWidget* editor, int col);
    bool freeEntry() const;

    CounterSalesStore store_;

    NumericText* TxtVNo;
    DatePicker* dtpDate;
    FlexGrid* flxProduct;
    FlexGrid* flxPostProduct;
    QLineEdit* TxtCode;
    QLineEdit* TxtQty;
    QLineEdit* TxtFree;
    QLineEdit* TxtRate;
    QLineEdit* txtDisc;
    BCombo* bcBatch;
    BCombo* bcUnit;
    BCombo* bcSalesRate;
    QCheckBox* chkPrint;
    QLabel* lblCancel;
    QLabel* lblNetAmt;
    QLabel* lblPTotalAmt;
    QLabel* lblStock;
    QLabel* lblStockQty;
    QPushButton* CmdSave;
    QPushButton* cmdpost;
    QPushButton* cmdedit;
    QPushButton* CmdDelete;
    QPushButton* CmdClear;
    QPushButton* cmdclose;

    FlexGrid* objCurGrid = nullptr;
    bool blnNewBill = true;
    RecalledLines posted_;  // the shown voucher's lines, as ShowRecord wrote them
    int shownNumber_ = 0;  // the voucher ShowRecord shows: the one Edit's Post and Delete act on
    bool blnProductGridDisabled = false;
    bool blnPostGridDisabled = false;
    bool blnCodeFound = false;
    bool hidingEditor_ = false;
    bool loaded_ = false;
    bool blnColWidthsReset = false;
    QString strSalesAcc, strSalesAccName, strCashAcc, strCashAccName;
    QList<QObject*> boxEvents_;
};
