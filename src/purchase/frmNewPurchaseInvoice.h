#pragma once

#include "core/hooks/ChargedLines.h"
#include "core/hooks/NewLedgerHandBack.h"
#include "core/ui/RecalledLines.h"
#include "purchase/PurchaseLineTax.h"
#include "purchase/PurchaseStore.h"

#include <QDate>

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BCombo;
class CurrencyCvtr;
class QCheckBox;
class DatePicker;
class FlexGrid;
class NumericText;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The purchase window: invoices ("PI"), returns ("PR") and estimations ("PP").
// It is view and wiring: the line taxes, totals and rounding are worked out by
// the plain classes of PurchaseLineTax.h, the cells read and written through
// PurchaseGridLines.
//
// Purchase documents ("PI", "PR", "PP"): the window `purchase/frmNewPurchaseInvoice` hands its document as
// plain values (`document()`, a `PurchaseDocument`) to `purchase/PurchaseStore` (the window's files:
// `frmNewPurchaseInvoice.cpp` the controls, wiring, keys, voucher numbers and clearing; `...Grid.cpp` the
// item grid; `...Adjust.cpp` the adjustments grid; `...Save.cpp` the document, Save, Print, labels,
// recall, cancel and the loading of a source; `...Parts.h` what they share), which saves, re-saves,
// recalls, cancels and reads the vouchers a new document starts from (a material receipt, an estimation,
// an invoice for a return). Its checks (`checkPurchase`) run before the transaction, with the credit limit
// and `budgetVerdict`.
class frmNewPurchaseInvoice : public QWidget, public NewLedgerHandBack, public ChargedLines {
    Q_OBJECT
    Q_PROPERTY(QString strType READ strType WRITE setStrType)
    // What the details window and the print read of a shown document.
    Q_PROPERTY(int billno READ billNumber)
    Q_PROPERTY(QDate vDate MEMBER vDate)
    Q_PROPERTY(bool blnRecFetch MEMBER blnRecFetch)
public:
    explicit frmNewPurchaseInvoice(QWidget* parent = nullptr);

    QString strType() const { return strType_; }
    // Applies the mode's set-up, also on a window already showing another mode.
    void setStrType(const QString& type);

    // Mode flags the saving side reads.
    bool blnNewVoucher = true;
    bool blnEditMode = false;
    bool blnGridLocked = false;
    // Set by Up and Down in the line editors: the next leave of a cell takes nothing.
    bool blnSkipLeaveCell = false;
    bool blnCellEdited = false;
    qint16 intSupplierIndex = -1;
    // Direction of the last round-off: "+", "-" or empty.
    QString strRoundSign;
    // Purchase rates typed on lines, for the save to store in their batches.
    QList<PendingBatchRate> pendingBatchRates;
    // The saved document on view as it was recalled: a re-save or cancel acts only on it.
    std::optional<StoredPurchase> recalled_;
    // What the tax of a row of the item grid is made of, as the details
    // window, the print and the save take it: what it was charged when saved,
    // while it shows a line of the recalled document as recalled; else what
    // the window's pricing of the row worked out (pricedLines_); else the row
    // priced as it stands. None for a row with nothing to work out.
    std::optional<ChargedTaxes> chargedTaxes(int gridRow) const override;

    // Puts what an open cell editor holds into its cell (the save runs it first);
    // false when a figure it holds was refused (the editor kept, with the focus),
    // and false when putting it there replaced other rates of its line (a
    // packing of single units taking the rates of one unit): the save stops
    // with the line's new rates on view, so it never stores rates the clerk
    // was not shown.
    bool commitOpenEditors();

    // Item-grid routines kept for callers outside the window's own entry
    // (nothing in the program calls them today). validgrid accepts any row;
    // DisableGrid locks the grid's cell handling and shows the no-drop pointer;
    // ProdNewRow appends a marked, numbered line and goes to its Code cell;
    // ProdDeleteRow removes the current line (the only line leaves one empty
    // line) without renumbering the others.
    bool validgrid(int row) const;
    void DisableGrid();
    void ProdNewRow();
    void ProdDeleteRow();
    // Whether the add/less grid and its two editors are in the Tab order (the
    // window starts with them out of it; a click still reaches them).
    void EnableTab(bool on);
    // Works out one line (its product's slabs in one query) and then the totals.
    void recomputeLine(int row);
    // The totals of every line with a code or a rate, marked ones too (as the
    // rows are typed); `leftOut` (grid rows) count nothing and are marked:
    // after Yes to the rows a save leaves out, the foot shows what it stores.
    void recomputeTotals(const QList<int>& leftOut = {});
    void CalcAdjustTotal();
    void SumAdjustments();
    void ClearFields();
    // The lines and adjustments entered, with the header they go under ("" for none).
    QString entriesText() const;
    // Enables the document buttons built here (Edit) and the header with Save.
    void EnableButtons(bool save, bool edit, bool cancel, bool print, bool barcode);
    // Edit: turns a shown saved document into an editable one and refreshes the
    // tax percentages of all its lines for the bill date. Needs the Edit right.
    void cmdedit_Click();
    // Refreshes the tax percentages (Tax1 to Tax3, VAT) of the rows from the
    // slabs valid on the bill date, one query for all rows; a kind without a
    // valid slab keeps its cell.
    void GetNProdDetails(const QList<int>& rows);
    bool blnRecFetch = false;
    // New Party: the chart of accounts for a new supplier ledger, which it hands
    // back stored: added at the end of the party list and chosen.
    void newLedgerStored(const QString& code, const QString& name) override;
    void afterNewLedger() override;
    // Fills the party, distributor and depot pickers.
    void FillPickers();
    // What the window does each time it becomes active: the currency converter,
    // the header fields the company uses, a distributor list refilled after the
    // Supplier button.
    void Form_Activate();
    // The product code the current line held when its Code or Product cell was
    // entered, and whether it held one: a different code then empties the line.
    QString strOldCode;
    bool blnHadCode = false;
    // The quantity the Qty or Free editor showed when it opened.
    Quantity dblOldValue;
    // Shows the chosen party's licence numbers.
    void ShowPartyDLNo();
    // F7: chooses the file the mode prints with by default (the company's layout
    // rows 4 to 6). Needs the window's Save right.
    void chooseDefaultLayout();
    // The file dialog of the layout choice: filter ("Text|pattern"), start folder;
    // the chosen path, empty when cancelled. Tests install their own.
    using LayoutChooser = std::function<QString(QWidget*, const QString& filter, const QString& folder)>;
    static LayoutChooser setLayoutChooser(LayoutChooser chooser);
    // Steps the voucher number up (past the last saved document: a new one) or
    // down, asking first when entries would be lost.
    bool stepVoucher(int step);
    // Takes a saved document's number: asks first when entries would be lost,
    // clears the window and asks the loading side to show it.
    bool acceptVoucherNumber(qint64 n);
    // Enter in the number box: a saved number is shown; any other number, on an
    // incomplete line, starts a new document with the next number.
    void acceptTypedNumber();
    qint16 billno = 0;
    int billNumber() const { return billno; }
    // The date of the document shown or saved last.
    QDate vDate;

    // Save: the checks, the questions, the save in one transaction, then the
    // print when asked for and a cleared window. Needs the Save right.
    void CmdSave_Click();
    // Shows the saved document of the mode numbered as TxtVNo says, read-only;
    // a number not on file leaves an empty new document.
    Q_INVOKABLE void ShowRecord(bool blnState = false);
    // Cancel Bill: takes the shown document's stock and ledger lines back and
    // marks it cancelled. Needs the Delete right.
    void cmdBillCancel_Click();
    // Prints the shown document through the mode's layout. Needs the Print right.
    void CmdPrint_Click();
    // Prints bar-code labels for the lines. Needs the Print right.
    void cmdBarCode_Click();
    // Shows the sales-details window on the document.
    void lblgetdet_Click();
    // Fills a new document from the material receipt numbered in txtMRNo.
    Q_INVOKABLE void LoadMR();
    // Fills a new document from the estimation ("PP", invoice mode) or the
    // invoice ("PI", return mode) numbered in txtPENo.
    Q_INVOKABLE void LoadViaEstimation(const QString& src);
    // The document as the save takes it: header, the rows not marked, the
    // complete adjustment rows.
    // The document as saved; rows in leftOut are not among its lines.
    PurchaseDocument document(const QList<int>& leftOut = {}) const;

signals:
    // A saved document of the mode, by number, is to be shown.
    void showRecordRequested(qint64 vno);
    // A material receipt is to be loaded into the window (its number above 0).
    void loadReceiptRequested(qint64 mrNo);
    // An estimation (invoice mode) or an invoice (return mode) is to be loaded.
    void loadEstimationRequested(qint64 number);

public:
private:
    // The lines of the recalled document, as the grid showed them once recalled.
    RecalledLines keptLines_;
    // The lines as the window priced them last, with what each tax is made
    // of: the save stores and posts those parts.
    RecalledLines pricedLines_;
    void buildUi();
    void applyMode();
    void prodEnterCell();
    // Takes what the open editor holds into its cell. A figure refused there
    // (figureRefused) never reaches the line: with `keepRefused` the editor
    // stays open with the focus and false is answered (a key or the save
    // leaving the cell); without it (the grid moving on, a click elsewhere) the
    // editor closes and the cell keeps the figure it held.
    bool prodLeaveCell(bool keepRefused = false);
    // A quantity, free quantity, discount, purchase rate or MRP typed into line
    // `row`'s cell `col` whose line, or the bill with it, comes to an amount no
    // document holds, or a discount past the line (lineDiscountRefusal): told,
    // naming the cell; true when refused.
    bool figureRefused(int row, int col, const QString& typed);
    // A discount typed into line `row` that takes off more than the line's
    // value (quantity x rate), or a percentage past 100: the refusal naming
    // the cell; none while the line has no value yet.
    std::optional<QString> lineDiscountRefusal(int row, const QString& typed);
    // Prices `line` from its product's slabs on the bill date, the
    // non-medicine way or on the MRP (`onMrp` tells which); true when it was
    // priced. `edited` and `pending` are the MRP pricing's own state.
    bool priceLine(PurchaseLine& line, bool& edited, QList<PendingBatchRate>& pending, bool* onMrp = nullptr);
    void adjustEnterCell();
    void adjustLeaveCell();
    bool editorKey(QObject* editor, int key, Qt::KeyboardModifiers mods);
    bool prodEditorKey(int key, Qt::KeyboardModifiers mods);
    bool adjustEditorKey(int key, Qt::KeyboardModifiers mods);
    void moveProd(int row, int col);
    void deleteProdRow(bool renumber);
    void deleteAdjustRow();
    void acceptProduct(int row);
    // Whether a line loaded from a material receipt keeps the column as loaded.
    bool fromReceiptKeeps(int col) const;
    // A stored batch fills the line's expiry, rates, packing and CF.
    void FillBatchDetails(int row);
    // The rates of one unit into a line turned to single units.
    void singleUnitRates(int row);
    void GetProdDetails(int row);
    void markAdjustRows();
    void showGrand();
    // The additional discount put in order and the grand total shown; false
    // when it is refused: a "%" given twice, or past the net total and the
    // adjustments it is taken off (told; the caller keeps the focus in the box).
    bool addDiscountValidate();
    // A number typed into the voucher, receipt or estimation box, taken as the box is left or Enter pressed.
    void numberBoxLeft(QLineEdit* box);
    // Why the additional discount as typed may not stand (BillBounds); nothing
    // when it may.
    std::optional<QString> addDiscountRefusal() const;
    void placeOver(FlexGrid* grid, QWidget* editor);
    void onClear();
    qint64 nextFreeNumber();
    void proposeVoucherNumber();
    void partyLeft();
    void openMaster(const QString& window, int tab);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keys seen by the window before its controls: Enter moves on as Tab does
    // (except in the cell editors and on buttons), F2, then the shared keys.
    void windowKeyDown(int& key, int shift);
    // F8 in a header picker: to the Code cell of the current line.
    // The tab strip's Enter or Tab: the shown page's grid takes the focus at
    // its first entry column and opens its editor; false when that grid is
    // switched off.
    bool enterShownGrid();
    void jumpToGrid();
    // The currency converter shown or hidden by the company's multi-currency switch.
    void applyCurrency();
    // Hands the local currency and the grand total to the converter.
    void feedCurrency();
    // The product list over the Product cell: the pick fills Code and Product.
    void pickProduct();
    // The ledger list over the Account cell of an adjustment.
    void pickAdjustAccount();
    // Moves the adjustments grid to a cell: the old cell left once, the new one entered.
    void moveAdjust(int row, int col);
    // Shows the party's address in the address frame.
    void showPartyAddress();
    // New Party and New Product follow the main window's menu items.
    void applyMenuAvailability();
    // Empties the line's cells from the Batch column on.
    void ClearItem(int row);
    // The last purchase rate of the line's product from the party (and batch).
    void showLastRate(const QString& batch);
    // A batch chosen in the list: its stock at the depot and the last rate.
    void batchChosen();
    // Leaving the batch list while editing a saved document: a batch not on
    // file empties the line's figures.
    void batchValidate();
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // After a committed save or cancel: an empty new document with the next number.
    void clearForNext();
    // The checks of checkPurchase on the document, with the latest date the
    // company's day closing allows.
    std::optional<PurchaseRefusal> purchaseRefusal(const PurchaseDocument& doc, const QList<int>& notSaved) const;
    bool firstRowLeftOut(const QList<int>& notSaved) const;
    static QDate latestDocumentDate();
    // Shows a check's refusal with its title and puts the focus where it says.
    void showRefusal(const PurchaseRefusal& refusal, const QString& caption);
    // Save's short way: a new document the grid and checkPurchase let through,
    // its budget not passed, saved with the party's reads taken in the save's
    // first statement. None when a check may have something to say (nothing
    // is written then): Save goes the long way.
    std::optional<Outcome> saveWhenChecksPass(const QString& caption, int* saved);
    // What Save does once the store has answered.
    void finishSave(const Outcome& out, const PurchaseDocument& doc, int saved, const QString& caption);
    // Prints the document the window shows, with a hidden details window.
    void printDocument();
    // Fills the window from a stored document's lines (both loads).
    void fillLoadedLines(const QList<StoredPurchaseLine>& lines, bool fromReceipt);
    void fillAdjustments(const QList<StoredPurchaseAdjustment>& adjustments);
    // Column widths kept per user under "Purchase Invoice\ColWidths".
    void ApplyColWidths();
    // The item grid emptied to one line in its format, then the column widths
    // applied (the stored ones; Free and Tax hidden where the company has none):
    // every path that prepares the grid (opening, Clear, a recall, a load) ends so.
    void prepareItemGrid();
    void SaveGridLayout();
    // The "Standard" setting of the print-while-saving box of the mode.
    QString printSettingKey() const;

    QString strType_ = QStringLiteral("PI");
    bool prodEditorOpen_ = false;
    bool adjustEditorOpen_ = false;
    QPoint adjustOpenAt_;  // the cell (column, row) the adjustments' editor was opened on
    bool newPartyAllowed_ = false;
    int batchRow_ = 0; // the line the batch list was opened for

public:
    // Controls, named as the tests and the saving side find them.
    QLineEdit* TxtVNo = nullptr;
    QWidget* udVoucher = nullptr;
    QToolButton* udVoucherUp = nullptr;
    QToolButton* udVoucherDown = nullptr;
    DatePicker* dtpDate = nullptr;
    QLineEdit* txtMRNo = nullptr;
    QLabel* lblMRNo = nullptr;  // "MR. No", shown only with its box
    QLabel* lblPE = nullptr;
    QLineEdit* txtPENo = nullptr;
    BCombo* bcPartyAcc = nullptr;
    BCombo* bcSuplier = nullptr;
    BCombo* bcDepot = nullptr;
    QLabel* Label5 = nullptr;  // "* Distributor"
    QLabel* Label2 = nullptr;  // "Party's Voucher No"
    QLabel* Label11 = nullptr; // "Due Days"
    QWidget* fradrs = nullptr; // the party's address, shown while the party picker has the focus
    QWidget* fraCur = nullptr; // "Currency Conversion"
    CurrencyCvtr* CurrencyCvtr_ = nullptr;
    QPushButton* cmdNewParty = nullptr;
    QPushButton* cmdSupplier = nullptr;
    QPushButton* cmdNewProd = nullptr;
    QLabel* lbladrsdisply = nullptr;
    QLabel* lbldlno1 = nullptr;
    QLabel* lbldlno2 = nullptr;
    QLineEdit* txtDueDays = nullptr;
    bool blnSupplierAdded = false;
    QTabWidget* SSpro = nullptr;
    FlexGrid* flxProd = nullptr;
    // The details window Get Details opened; it closes with this window.
    QPointer<QWidget> detailsWindow_;
    bool centred_ = false;
    FlexGrid* flxadjust = nullptr;
    QLineEdit* TxtCode = nullptr;
    BCombo* bcBatch = nullptr;
    DatePicker* dpExpiry = nullptr;
    NumericText* ntxtcomn = nullptr;
    QComboBox* cboaddless = nullptr;
    QLineEdit* txtAccount = nullptr;
    NumericText* ntxtadamt = nullptr;
    QLineEdit* txttotamt = nullptr;
    QLineEdit* txttotdis = nullptr;
    QLineEdit* txttottax = nullptr;
    QLineEdit* txtnettot = nullptr;
    QLineEdit* txttotadj = nullptr;
    QLabel* Label9 = nullptr;     // "Adjustments", shown only with its box
    QLabel* lbltottax = nullptr;  // "Total Tax", shown only with its box
    QLineEdit* txtAddDis = nullptr;
    QLineEdit* txtroundamt = nullptr;
    QLineEdit* txtgrndtot = nullptr;
    QLabel* lbltaxableamt = nullptr;
    QLabel* lblnontaxableamt = nullptr;
    QCheckBox* chkPrint = nullptr;
    QCheckBox* chkBarCode = nullptr;
    QPushButton* cmdedit = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* cmdBillCancel = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* cmdBarCode = nullptr;
    QPushButton* lblgetdet = nullptr;
    QLabel* lblstkqty = nullptr;    // stock of the chosen batch at the depot
    QLabel* lbllstslrate = nullptr; // "Last Purchase Rate : "
    QLabel* lblCancel = nullptr;
    QLineEdit* txtInvNo = nullptr;
    QLineEdit* txtRmk = nullptr;
    QPushButton* CmdClear = nullptr;
    QPushButton* cmdclose = nullptr;
};
