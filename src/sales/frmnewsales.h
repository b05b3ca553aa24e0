#pragma once

#include "core/ui/ControlTypes.h"
#include "core/hooks/ChargedLines.h"
#include "core/hooks/OwedListRows.h"
#include "core/hooks/NewLedgerHandBack.h"
#include "core/ui/RecalledLines.h"
#include "core/numbers/Money.h"
#include "sales/SalesAdjustments.h"
#include "sales/SalesDocument.h"
#include "sales/SalesLine.h"
#include "sales/SalesLookups.h"
#include "sales/SalesMrp.h"
#include "sales/SalesModes.h"
#include "sales/SalesSave.h"
#include "sales/SalesTotals.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CurrencyCvtr;
class FlexGrid;
class NumericText;
class QTimer;
struct SalesLineContext;
class SalesLineTaxes;
struct SalesTaxSettings;

// The live sales window: sales invoices ("SI"), returns ("SR") and estimations
// (any other strType, "PS"). The opener sets strType before the window loads.
//
// This is the entry side of the window: its modes, loading, activation and
// keys, the party header, the product grid flxProd with its floating cell
// editors (code, quantities, batch and unit, rate, dosage), the adjustments and
// payments grids, the F7 layout choice, grid widths and colours, the expiry
// warning and the dosage print. Rates, units and line figures are worked out by
// BatchPricing and LineFigures; document() hands the document over as plain
// values for the save.
//
// The sales window's files lie beside it: `frmnewsales.cpp` its controls, wiring, header, widths, expiry
// warning and the reset of a new document; `frmnewsalesGrid.cpp` the product grid (cells entered and left,
// the code, batch, rate and quantity boxes, a line's figures, the dosage column); `frmnewsalesAdjust.cpp`
// the add/less grid; `frmnewsalesPayment.cpp` the payment grid; `frmnewsalesCommands.cpp` Save, Clear,
// Edit, Delete, Print, the recall and the document handed to the save. Disc cell is none, no free goods or
// no discount, and completes nothing less; a line that cannot be saved refuses the save with "Please enter
// valid data on grid"); a text typed in the code box that is no product's
// code opens the product list holding only what it names (`ProductLookup::ShowMatching`), and only a pick
// made there goes on the line; the batch cell is left only with a batch, and only with one its list
// offers: a text naming none (part of a name that two batches begin with, or no batch's) is refused in the
// cell, naming it, on a key that moves on or on leaving, and never reaches the line
// (`frmnewsales::refusesBatchText`; the batch a recalled line holds stays, listed or not). A batch picked
// from its list (by Enter on the list that Enter drops down with the first batch to expire highlighted,
// Enter on a list that a part of a name narrowed to one batch, the arrows, its typed name or the mouse)
// prices the line at once (`frmnewsales::takeBatch`: Batch, Rate, MRP, then the line's taxes and amount),
// by the window's rate type: the company's default, or the type last chosen in the rate box, also after
// the box showed a line's own rate.
class frmnewsales : public QWidget, public NewLedgerHandBack, public ChargedLines {
    Q_OBJECT
    Q_PROPERTY(QString strType MEMBER strType)
    Q_PROPERTY(bool blnreturn MEMBER blnreturn)
    Q_PROPERTY(bool blnnewrec MEMBER blnnewrec)
    Q_PROPERTY(bool blnRecFetch MEMBER blnRecFetch)
    Q_PROPERTY(int billno MEMBER billno)
    Q_PROPERTY(QDate vDate MEMBER vDate)

public:
    // Product grid columns.
    enum ProdCol : int {
        colMark = 0, colSlNo = 1, colCode = 2, colProduct = 3, colBatch = 4, colQty = 5, colFree = 6, colPack = 7,
        colRate = 8, colDisc = 9, colMrp = 10, colTax = 11, colAmount = 12, colDosage = 13
    };

    explicit frmnewsales(QWidget* parent = nullptr);
    ~frmnewsales() override;

    // The depot stock question (see SalesLookups::GetProdStock): nothing calls it.
    bool GetProdStock(const QString& productCode, qint16 depotCode);

    // Public members of the window's interface.
    QString strType;
    bool blnreturn = false;
    bool blnnewrec = true;
    bool blnRecFetch = false;
    int billno = 0;
    QDate vDate;
    double dbltaxable = 0;
    double dblnontaxable = 0;
    bool vnoedit = false;

    // Loads the window once, in the mode strType names.
    Q_INVOKABLE void Form_Load();
    bool isLoaded() const { return loaded_; }
    const SalesMode& mode() const { return mode_; }
    // Runs at every activation (also called by the window's activation event).
    // The window's layout never changes under the user: its load shows the
    // header fields and the currency frame as every activation does (the
    // first activation of a window opened inside an active main window is
    // often the one after a message box), and what it shows and hides while
    // open (the party's address, fixed in size; the cancelled mark; the VAT
    // for free) keeps its place.
    void Form_Activate();

    // Recomputes the window's totals from every product line (the medicine
    // totals when the current line's product is a medicine), marks the open
    // lines and add/less rows, rounds the grand total when rounding is on.
    void ProdShowCross();
    // The direction of the last rounding: "+" up, "-" down.
    const QString& roundSign() const { return strRoundSign; }

    // The document on the window, complete lines only.
    SalesDocument document() const;
    // The same of the grid's rows as read (lineAt of rows 1 on, in order).
    SalesDocument document(const QList<SalesLine>& lines) const;
    // The same, each row's lineFault given (as the save's checks found them).
    SalesDocument document(const QList<SalesLine>& lines, const QList<int>& faults) const;

    // Fills the batch list (bcBatch) with the batch's units for the line's unit
    // cell (column 7): the batch's packing, then "Single" unless a pack is one unit.
    void SelectUnit(const QString& productCode, const QString& batchCode);

    // The file dialog of the F7 layout choice: given the window, its initial
    // folder, filter and previous choice, the chosen path (the previous one
    // when cancelled). Tests replace it.
    using LayoutDialog = std::function<QString(QWidget*, const QString& folder, const QString& filter,
                                               const QString& previous)>;
    static LayoutDialog& layoutDialog();
    void chooseLayout();

    // The dosage list of the grid's lines, sent to the printer.
    void sbPrintDosage();

    // The save's check of the payment grid: the complete rows may not pay more
    // than the grand total (refused with a message). strRows receives the
    // numbers of the incomplete rows holding an entry, each with a comma;
    // blnAnyComplete tells whether any row is complete.
    bool VerifyPayGrid(QString& strRows, bool& blnAnyComplete);
    // The same of the payment rows as markedPayRows() gave them.
    bool VerifyPayGrid(const QList<PayRow>& rows, QString& strRows, bool& blnAnyComplete);

    // Readies the window for a new document under the number in the bill-number
    // box, which then takes the focus unless `takeFocus` is false. `nextNumber`,
    // when given, receives the number a new document takes, read with the
    // default party (none when that read failed).
    void ResetVoucher(bool takeFocus = true, std::optional<qint64>* nextNumber = nullptr);
    // The reads of the next document ResetVoucher shows (the default party,
    // the addresses, the next number) with the lists' rows `lists` asks;
    // `afterCommit` as SalesLookups::sendNewDocumentReads.
    SalesLookups::SentNewDocumentReads sendNextBillReads(OwedListRowsRead* lists, bool afterCommit);

    // The account master's hand-back of a new party: the ledger joins the party
    // list and is chosen; afterwards the focus returns to the party.
    void newLedgerStored(const QString& code, const QString& name) override;
    void afterNewLedger() override;

    // Shows the saved document of the window's kind whose number stands in
    // txtBillNo, read-only, its buttons by its state; a number no document has
    // leaves the window as it was. The argument is not used.
    Q_INVOKABLE void ShowRecord(bool blnState = false);
    // Fills the new document from the saved one named in txtEstNo: an
    // estimation ("PS") for an invoice, an invoice ("SI") for a return.
    void LoadViaEstimation(const QString& TType);
    // Fills the new invoice from the delivery note named in txtDCNo.
    void LoadDN();
    // Commands.
    void CmdSave_Click();
    void CmdClear_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdPrint_Click();
    // The largest saved number + 1.
    qint64 getMaxVNo() const;
    // Fill the depot and salesman lists and select the company's defaults.
    void loadDepot(BCombo* bcCmb);
    void loadSMan(BCombo* bcCmb);
    // Selects in the list the first salesman whose code is depId.
    void selectSMan(BCombo* bcCmb, const QString& depId);
    // The number box's arrows: the previous or next saved document, a new one past the last.
    void udVoucher_DownClick();
    void udVoucher_UpClick();

    // Shows the document as a saved one, read-only (no cell editor opens); the
    // recall sets it, Clear and Edit clear it.
    void setViewOnly(bool on) { blnViewOnly = on; }

    // What a row of the product grid was charged when its document was saved,
    // while it shows a line of the recalled document as recalled; none for a
    // row typed or changed since (priced again).
    std::optional<ChargedTaxes> chargedTaxes(int gridRow) const override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void connectEvents();
    void loadHeaderLists();
    void loadDoctors();
    void applyColours();
    void prepareGrid(FlexGrid* grid);
    void showHeaderFields();
    void showCurrencyFrame();
    QString partyCode() const;
    void showPaymentTabForParty();
    void partyChosen();
    // The party whose address partyChosen last showed, while the reset asks.
    std::optional<QString> addressShownFor_;
    // The next bill's read the Save button sent with the save's commit, and
    // the lists' rows it asks, for the clear that follows (ResetVoucher).
    struct ReadAfterSave {
        std::unique_ptr<OwedListRowsRead> lists;
        std::optional<SalesLookups::SentNewDocumentReads> reads;
    };
    std::optional<ReadAfterSave> readAfterSave_;
    // The addresses the reset read with the default party, by party code, while it chooses the party.
    QHash<QString, std::optional<QString>> addressesRead_;
    void lblgetdet_Click();
    void cmdNewParty_Click();
    void cmdbalance_Click();
    // The additional discount checked (an amount or a percentage of the net
    // total) and the grand total shown; false when it is refused: a discount
    // past the net total and the add/less total (told, the box keeps it).
    bool txtAddDis_Check();

    // Widths of the product grid.
    void sbLoadGridWidths();
    void sbSaveGridWidths();

    // Expiry warning.
    void sbCheckExpiry();
    void tmrProductsExpire_Timer();
    void lblProductExpiry_Click();

    // Product grid.
    bool returnAgainstInvoice() const;
    bool fromDeliveryNote() const;
    void flxProd_EnterCell();
    void flxProd_LeaveCell();
    // What an editor a scroll put away on the current cell holds goes through
    // the cell's leave, the foot worked again. With `refusedStops` (Save) the
    // editor brought back is checked as a shown one first: a figure refused
    // there is told, the editor keeps it on its cell, and false comes back.
    bool takeScrolledEditor(bool refusedStops = false);
    void placeOver(QWidget* editor, bool withHeight = true);
    void hideEditor(QWidget* editor);
    void rateRule();
    void cborate_LostFocus();
    int chosenRateType() const;
    void sbSetUnitRate();
    void FillMRP();
    void batchPicked();
    // The line of the row takes the batch: its Batch cell, its rate (by the
    // window's rate type for a batch it did not hold) and its MRP.
    void takeBatch(int row, const QString& batch);
    // Whether the batch list's text names no batch it offers (and is not what the
    // cell held on entry): such a text is never a line's batch.
    bool batchTextUnknown() const;
    // Refuses an unknown batch text in the cell, naming it, the text kept
    // selected for correction. True when refused.
    bool refusesBatchText();
    SalesLineContext lineContext() const;
    // Free goods are entered with the company's switch on; a document shown
    // from a stored one with free goods keeps them whatever the switch says
    // now (keepsFreeGoods_): they are priced, totalled, stored and moved.
    bool freeGoodsOn() const;
    SalesTaxSettings taxSettings() const;
    void calcRow(int row);
    SalesLine lineAt(int row) const;
    void keepRateType(int row, const QString& type);
    QString rateTypeOf(int row) const;
    QStringList rowTexts(int row) const;  // every cell of a product line, as shown
    void putLine(int row, const SalesLine& line);
    QList<AdjustRow> adjustRows() const;
    void putAdjustRows(const QList<AdjustRow>& rows);
    void showFoot();
    void GetReturnLimits(const QString& batchCode);
    bool holdQuantityToLimits(int row, int col);
    void Ntxtqr_LostFocus();
    void editorKeyDown(int& key, int shift, bool fromBatchList);
    void deleteLine(FlexGrid* grid, int colAfter);
    void addLineAtEnd(FlexGrid* grid);
    void TxtCode_KeyDown(int& key, int shift);
    void TxtCode_LostFocus();
    void Ntxtqr_KeyDown(int& key, int shift);
    void quantityArrow(int& key, int col);
    bool exceedsDelivered(const QString& typed);
    // The figure an editor holds for the Qty, Free, Rate or Tot. Disc cell of
    // `row`, refused (its message shown) when the line or the bill would come
    // to an amount a document cannot hold, or a discount past its line
    // (lineDiscountRefusal). Any other cell is never refused.
    bool figureRefused(int row, int col, const QString& typed);
    // The figure of the editor shown on the current cell, refused as the cell's
    // leave refuses it (told, the focus given back to the editor).
    bool shownFigureRefused();
    // A discount typed into line `row` that takes off more than the line's
    // value (quantity x rate), or a percentage past 100: the refusal naming
    // the cell; none while the line has no value yet.
    std::optional<QString> lineDiscountRefusal(int row, const QString& typed);
    void BCDosage_KeyDown(int& key, int shift);
    void sbLoadDosageCodes();
    void fillBatchList();
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);

    // Adjustments grid.
    void flxadjust_EnterCell();
    void flxadjust_LeaveCell();
    void cboaddless_KeyDown(int& key, int shift);
    void ntxtadamt_KeyDown(int& key, int shift);
    void MarkAdjustRows();
    void CalcAdjustments();

    // Payments grid.
    void flxPay_EnterCell();
    void flxPay_LeaveCell();
    void BCcom_KeyDown(int& key, int shift);
    void dtppaydate_KeyDown(int& key, int shift);
    void CheckPayRow();
    // The marks and the total of the payment rows as markedPayRows() gave them.
    void CheckPayRow(const QList<PayRow>& rows);
    void deletePayRow();
    QList<PayRow> markedPayRows() const;
    int lineFault(int row) const;
    int lineFault(const SalesLine& line) const;
    Quantity storedReturnQuantity(const QString& code, const QString& batch) const;
    void hidePayEditors();
    void moveIn(FlexGrid* grid, int row, int col);
    void goCol(int col);
    void toProductGrid();
    void txtBillNo_Validate();

    void EnableTab(bool adjust, bool pay);
    void SSpro_Click();
    // The shown tab's grid takes the focus at the column and opens its editor;
    // false when the grid is disabled.
    bool tabGridTo(int tab, int col);
    void txtmis_KeyDown(int& key, int shift);
    void txtmis_KeyPress(int& key);
    bool allowed(QChar letter);
    bool askYes(const QString& text, int icon);
    void tell(const QString& text, QWidget* focus, const QString& title = QString());
    qint64 shownNumber() const;
    void recallShown();
    // Clears the window for a new document; the look-up lists' rows owed (a
    // save's or a cancel's) are read with the new document's reads and
    // brought up to date.
    void clearForNew();
    // `taxes` reads the complete lines' batches (their cf) for the stock check
    // and keeps them for the save's breakdown; `lines` receives the grid's rows
    // as the checks read them (lineAt of rows 1 on), which the save then takes.
    // The checks write nothing into the window (a refused save leaves every
    // cell as it was): a line is saved as shown or the save is refused naming
    // the row and the column to fill in (SalesTotalsCalc::faultColumn), an
    // empty Pack is never taken for "Single", and only a line adding nothing
    // to the bill is left out after the question. The negative-stock question
    // counts a return's lines as incoming: a batch is short there only when it
    // stays below nothing with them, a re-saved return's stored lines taken
    // back first. Questions come before the save, the print only after the
    // commit; a typed new doctor is added inside the save's transaction
    // (DoctorRows::addTypedDoctor, which is why `sales` links `masters`).
    // `lines` the grid's rows as read, `faults` each one's lineFault.
    bool saveChecks(SalesLineTaxes& taxes, QList<SalesLine>& lines, QList<int>& faults);
    // The document of those rows, its lines' tax breakdown still to be worked
    // (workLineTaxes); `readTaxes`: their slabs, categories and batches are
    // read first (a `taxes` the checks did not read them into).
    SalesDocument documentForSave(SalesLineTaxes& taxes, const QList<SalesLine>& lines, const QList<int>& faults,
                                  bool readTaxes) const;
    // Each line's tax breakdown into the document, as the line engine gives it
    // for the figures shown (a recalled line still as recalled keeps what it
    // was saved with); the save works it while its locks are read.
    void workLineTaxes(SalesLineTaxes& taxes, const QList<SalesLine>& lines, SalesDocument& d) const;
    void printDocument();
    void fillHeader(const SalesSave::Stored& s, bool withDeliveryNote, bool keepDate = false);
    void fillLines(const QList<SalesSave::StoredLine>& lines);
    void fillAdjustments(const QList<SalesSave::StoredAdjustment>& rows);
    void repriceLines();
    void txtDCNo_Validate();
    void txtEstNo_Validate();
    void EnableButtons(bool save, bool edit, bool del, bool print, bool clear);
    void guarded(const std::function<void()>& work, const QString& title);

    SalesMode mode_;
    bool loaded_ = false;
    bool currencyConnected_ = false;
    bool blnViewOnly = false;
    bool blnEditMode = false;
    bool blnNoLineEntered = true;
    bool blnPartyAdded = false;
    bool blnNewParty = false;
    int intLastCol = 0;
    // The rate box's entry new batches are priced by: the company's default
    // sales rate type, or the type the user chose in the box since.
    int rateType_ = -1;
    // What the Batch cell held when it was last entered.
    QString batchOnEntry_;
    // The grid row the product-code box stands over while it is open (-1: shut).
    // Only that row's Code cell may take the box's text when the box loses the focus.
    int codeBoxRow_ = -1;
    Money dblQtyOnEntry;
    Quantity dblRetQtyLimit;
    Quantity dblRetFreeLimit;
    QString strRoundSign;
    bool billNoTyped_ = false;
    QString layoutChoice_;
    std::optional<qint64> recalledCode_;  // Code of the saved document on view or under edit
    // That document as it was recalled: a re-save or cancel acts only on it.
    std::optional<SalesSave::Stored> recalled_;
    // The lines of the recalled document, as the grid showed them once recalled.
    RecalledLines keptLines_;
    // What the totals read of the lines, kept from one recompute to the next
    // of the document on view.
    SalesTotalsMemo totalsMemo_;
    // A cell's leave changed its line after the foot was last worked out: the
    // foot is worked again before the code cell or the save takes it.
    bool footStale_ = false;
    // The lines shown came from a stored document with free goods
    // (SalesSave::keepsFreeGoods): a recall, or an invoice drawn into a return.
    bool keepsFreeGoods_ = false;
    QString loadedEstimation_;  // the number in txtEstNo whose document was loaded
    QString loadedNote_;        // the same for txtDCNo

public:
    // Controls, named as the rest of the program finds them.
    DatePicker* dtpDate;
    NumericText* txtBillNo;
    QLineEdit* txtEstNo;
    QLineEdit* txtDCNo;
    QLabel* lblEstNo;
    QLabel* lblDCNo;
    QLabel* lblCancel;
    BCombo* bcPartyAcc;
    QPushButton* cmdNewParty;
    QGroupBox* fradrs;
    QLabel* lbladrsdisply;
    QComboBox* cboDoctor;
    QLabel* lbldoctor;
    QLineEdit* txtPatName;
    QLabel* lblpatname;
    NumericText* txtRegNo;
    QLabel* lblRegNo;
    NumericText* txtDueDays;
    QLabel* lblduedays;
    BCombo* bcDepot;
    QLabel* lbldepo;
    BCombo* bcSalesMan;
    QLabel* lblsalman;
    BCombo* bcArea;
    QLabel* lblarea;
    BCombo* bcCompany;
    QLabel* lblcomp;
    QLineEdit* txtRmk;

    QTabWidget* SSpro;
    FlexGrid* flxProd;
    QLineEdit* TxtCode;
    NumericText* Ntxtqr;
    BCombo* bcBatch;
    QComboBox* cborate;
    BCombo* BCDosage;
    QLabel* lblgetdet;
    QLabel* lblstkqty;
    QLabel* lbllstslrate;
    QLabel* lblProductExpiry;
    QTimer* tmrProductsExpire;

    FlexGrid* flxadjust;
    QComboBox* cboaddless;
    NumericText* ntxtadamt;

    FlexGrid* flxPay;
    BCombo* BCcom;
    QLineEdit* txtmis;
    DatePicker* dtppaydate;

    QLineEdit* txttotamt;
    QLineEdit* txttotdis;
    QLineEdit* txttottax;
    QLabel* lbltottax;
    QLineEdit* txtnettot;
    QLineEdit* txtAddDis;
    QLineEdit* txttotadj;
    QLineEdit* txtroundamt;
    QLineEdit* txtgrndtot;
    QLineEdit* txtpayamt;
    QLabel* lbltaxfree;
    QLabel* lblVatTaxforFree;
    QLabel* lbltaxable;
    QLabel* lbltaxableamt;
    QLabel* Label3;
    QLabel* lblnontaxableamt;
    QGroupBox* fraCur;
    CurrencyCvtr* CurrencyCvtr_;

    QCheckBox* chkPrint;
    QPushButton* CmdSave;
    QPushButton* cmdedit;
    QPushButton* CmdDelete;
    QPushButton* CmdPrint;
    QPushButton* CmdClear;
    QPushButton* cmdclose;
    QPushButton* cmdbalance;
    QPushButton* cmdDosPrint;
};
