#pragma once

#include "core/hooks/NewLedgerHandBack.h"
#include "core/ui/HeaderStacker.h"
#include "core/ui/VoucherClipboard.h"
#include "core/ui/VoucherEntryWindow.h"
#include "printing/OlderFormPrint.h"
#include "sales/OlderInvoiceFigures.h"
#include "sales/OlderInvoiceStore.h"
#include "sales/SalesDocument.h"

class BCombo;
class CurrencyCvtr;
class NumericText;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;
class SuperTextbox;
class TextBoxControl;

// What the older sales windows show their figures as and read them from.
//
// The frame's files lie beside it: `OlderSalesWindow.cpp` its controls, header, wiring, recall, save and
// print; `OlderSalesWindowGrid.cpp` the product grid (editors' limits, line figures, code box, batch
// look-up, cells entered and left); `OlderSalesWindowAdjust.cpp` the add/less grid;
// `OlderSalesWindowClipboard.cpp` the copy and paste. A recalled or copied document's lines
// (`showStoredLines`) take every figure from the stored line: the percents (`tax1per`, `tax3per`, `vat`; a
// line stored without them its batch's), the MRP, rate, rate type, discounts, tax amounts and amount, each
// written as the window writes it (`fmtKept`: a figure the company's decimals would round shows every
// digit it holds); only the expiry and PTR, which a line does not keep, are the batch's, and a line the
// sales window saved (no rate type, no sales rate) takes the default rate type and its batch rate. Such a
// line stands as stored: its entries as recalled (`lineEntries`) are kept in a hidden cell of its row
// (`kept`; column 20 of the invoice and estimation, 24 of the return), and while they still read the same
// (`standsAsStored`) no pass prices it again: `Calc_Amt` only marks it, the row-wise tax pass and the tax
// totals from percents take its cells, entering its unit cell reads no batch, and an editor left as it
// stood changes nothing. Once one of its entries changes, the mark is dropped and the line is priced like
// any typed one. A line stored without its percents keeps none in the document while it stands as stored
// (`keptWithoutPercents`), so an unchanged re-save stores what was there.
namespace OlderSales {

// The four rate types: the text the grid shows and the batch column it names.
struct RateType {
    QString text, key;
};
QList<RateType> rateTypes();
// The stored rate id of the rate type shown as `text`; -1 for none.
int rateIdOf(const QString& text);
// The text of a stored rate id; empty for none.
QString rateTextOf(int rateId);
// The rate type of a batch column key, matched without regard to case; the first for none.
RateType rateTypeOfKey(const QString& key);
// The key of the settings' default rate type (gDefSalesRate), "SalesRate" without one.
QString defaultRateKey();

QString fmt(Money m);
QString fmtQty(Quantity q);
// A stored figure shown as fmt shows it, or with every digit it holds where
// fmt would round it: read back it is the figure stored.
QString fmtKept(Money m);
QString fmtQtyKept(Quantity q);
Money moneyOf(const QString& text);
Quantity qtyOf(const QString& text);
QString dateText(const QDate& d);    // "dd/MMM/yyyy"
QString expiryText(const QDate& d);  // "MMM/yyyy", empty for none
// The most an amount box or cell takes.
Money amountLimit();

}  // namespace OlderSales

// The frame of the older sales windows (the sales invoice, the estimation,
// the return):
// what they share on top of the voucher entry frame. A window derives from
// StoredVoucherWindow<ItsStore, SalesSave::Stored, OlderSalesWindow>.
//
// The frame keeps the controls the older sales windows have alike (which the
// window makes in its own order, with its own names and tips, and lays out
// itself) and runs what they do the same:
// - the product grid: the cell editors (code, batch, packing, quantity, free,
//   rate type, rate, discount) placed on entering a cell and committed on
//   leaving it, their keys (Enter on through the row's cells as the settings
//   skip them), the code or scanned bar code, the batch list and its figures
//   with the rate type's rate (FillBatchDetails), the unit list, the line's
//   amount and taxes (OlderInvoiceFigures), its mark, the stock label, the
//   total quantity, the tax summary, the insurance company's discount;
// - the add/less grid flxadjust (kind, account, amount) and its total;
// - the header lists (parties, areas, salesmen, companies, depots, ledgers),
//   the new-party button and its hand-back;
// - a recalled voucher's lines and add/less rows; the lines and add/less rows
//   of the document the store saves;
// - Ctrl+Alt+C and Ctrl+Alt+V through the voucher clipboard with the older
//   sales field map (olderSalesClipboardMap).
// What a window does differently is a field of OlderSalesConfig, a
// column of ProductColumns (a column the grid lacks is -1) or a hook below.
//
// The depot a window books into
// (`intDepotCode`) follows the depot list in the frame (`wireHeaderLabels`): the entry picked, the default
// depot once the box is emptied or names none. A line standing as stored also keeps, behind its entries,
// the tax 2 and cess the grids have no cells for (a line the sales window saved) and its whole tax, and is
// saved again with them; an edited line charges none.
class OlderSalesWindow : public VoucherEntryWindow, public NewLedgerHandBack {
    Q_OBJECT
public:
    // The product grid of the sales invoice and the estimation, 30 columns:
    // 0 mark ("x" while incomplete), 1 SlNo, 2 Code, 3 Product Name,
    // 4 Manufacturer, 5 Batch, 6 Expiry, 7 Packing, 8 Qty, 9 Free, 10 Multi
    // Rate, 11 Rate, 12 Disc.%, 13 Disc. Amt, 14 GST/CST%, 15 AST%, 16 VAT%,
    // 17 Amount, 18 cf, 19 the pack's rate, 20 (never shown) the mark of a
    // recalled line standing as stored, 21 (never shown) the free units in
    // base units the free cell stands for, 22 the batch's sales rate, 23 MRP,
    // 24 PTR, 25 the insurance contribution %, 26 its discount %, 27 to 29 the
    // GST/CST, AST and VAT amounts.
    enum Col {
        kMark = 0, kSlNo, kCode, kName, kMfr, kBatch, kExpiry, kPacking, kQty, kFree, kMulti, kRate, kDiscPer,
        kDiscAmt, kTax, kAst, kVat, kAmount, kCf, kPackRate, kKept, kFreeBase, kSalesRate, kMrp, kPtr, kContrib, kInsDisc,
        kTaxAmt, kAstAmt, kVatAmt, kProductCols
    };
    // The add/less grid flxadjust: 0 mark, 1 SlNo, 2 Add/Less, 3 Account, 4 Amount.
    enum AdjCol { aMark = 0, aSlNo, aKind, aAccount, aAmount, kAdjCols };

    // The current row's line amount, taxes and mark, and the totals.
    void Calc_Amt() override;
    // The current row's mark: empty once every cell a line needs is filled.
    void ProdShowCross() override;
    void Calc_TotQty();
    // The complete rows' tax amounts again, then the tax summary.
    void calc_Rowwise_Tax();
    void calc_taxes();
    virtual void Calc_GrandTot() = 0;
    void Calc_AdjustAmt();
    // The insurance company's contribution and discount into the current row.
    void ApplyInsuranceDiscount();
    // The add/less grid's rows: the current one taken out (the only one
    // emptied instead), the rows numbered again, the cell that took its place
    // entered and the total worked again; the serial numbers; a new row.
    void AdjDeleteRow();
    void AdjSlNoRow();
    void AdjNewRow();
    // The batch's figures into the current row, at the rate of the row's rate
    // type; `row`, when given, is the batch's row read already. True once the
    // line was worked out (Calc_Amt) with them or without a batch found. It
    // runs again on entering the unit cell, so a row whose batch came with its
    // bar code, or was taken again as the row held it, is priced there.
    bool FillBatchDetails(const QString& productCode, const QString& batchCode,
                          const std::optional<OlderInvoiceStore::Batch>& row = std::nullopt);
    // Lines of the code, batch and unit of an earlier line, both with a
    // quantity, merge into it: its quantity and free quantity the sums, the
    // other emptied and marked, the current row the kept one. Lines of one
    // batch in other units stay apart.
    void DenyDuplicate();
    // Ctrl+Alt+C: the voucher to the voucher clipboard; Ctrl+Alt+V: a new (or
    // edited) voucher from it, every line worked out again. A paste into a
    // voucher under edit keeps it under edit and recalled.
    void CopyVoucher();
    void PasteVoucher();

    // NewLedgerHandBack
    void newLedgerStored(const QString& code, const QString& name) override;
    void afterNewLedger() override;

protected:
    // Sets what the three windows' frames share: widths and colours kept
    // under the caption, the amount column, Enter in the number box
    // recalling, the Cancel Bill question "Do you want to Cancel the current
    // Bill?" under the caption, the stepping question "This will lose the
    // current entries?", the invoice's and estimation's width table and
    // print-on-save tick "SInvoice". A window that words one differently sets
    // its own (the return's question, title, widths and tick; the
    // estimation's question title). The payments grid, the return set-off and
    // the copying from a source stay the invoice's. Each window becomes
    // maximised each time it is the active one (whenActivated, sbMaximise).
    OlderSalesWindow(QWidget* parent, const QString& name, const QString& caption);

    // Where the product grid keeps each figure.
    struct ProductColumns {
        int batch = kBatch, expiry = kExpiry, packing = kPacking, qty = kQty, free = kFree, multi = kMulti,
            rate = kRate, discPer = kDiscPer, discAmt = kDiscAmt, tax = kTax, ast = kAst, vat = kVat,
            amount = kAmount, cf = kCf, packRate = kPackRate, salesRate = kSalesRate, mrp = kMrp, ptr = kPtr,
            contrib = kContrib, insDisc = kInsDisc, taxAmt = kTaxAmt, astAmt = kAstAmt, vatAmt = kVatAmt,
            count = kProductCols;
        // A recalled row's entries as it was recalled, then the batch rates it
        // was saved beside, while it stands as stored (standsAsStored); empty
        // for every other row.
        int kept = kKept;
        // The free units in base units the free cell stands for while it
        // shows them in the row's unit (freeInBaseUnits); empty where the
        // cell's figure x cf gives them.
        int freeBase = kFreeBase;
        // Kept but never shown.
        QList<int> hidden{kCf, kPackRate, kKept, kFreeBase, kSalesRate, kContrib, kInsDisc};
        // Cleared when a batch is not found.
        QList<int> clearedWithoutBatch{kBatch, kExpiry, kPacking, kRate, kTax, kAst, kVat, kAmount, kKept, kMrp, kPtr,
                                       kTaxAmt};
        // ... and given the zero amount then.
        QList<int> zeroedWithoutBatch{};
        // Must be filled for a line to be complete.
        QList<int> required{kCode, kName, kBatch, kExpiry, kMulti, kRate, kTax, kAst, kVat, kAmount, kCf, kPackRate,
                            kSalesRate, kMrp, kPtr};
        // Cleared while the code being typed names neither a product nor a bar code.
        QList<int> clearedByUnknownCode{kName, kMfr,  kBatch,  kExpiry,   kPacking, kQty, kFree,
                                        kDiscPer, kDiscAmt, kTax, kCf, kPackRate, kMrp, kPtr};
    };
    // What the older sales windows do differently.
    struct OlderSalesConfig {
        // A line counts by its amount as the cell shows it (else by the amount worked out).
        bool shownAmountCounts = false;
        // The clipboard's expiry date: the expiry month's last day (else its first).
        bool clipboardExpiryAtMonthEnd = false;
        // The clipboard's add/less rows name the party by its code (else by its name).
        bool clipboardPartyByCode = false;
        // The clipboard's blnAdjust of an add/less row.
        int clipboardAdjustFlag = -1;
        // The chosen company prices the lines with its insurance terms (else it is only stored).
        bool companyPricesLines = true;
        // The batch list offers every batch, expired or without stock (else as the settings say).
        bool everyBatchListed = false;
        // A bar code typed into the code box names a batch a sale may take on
        // the voucher date: status 1, not banned, not expired (else any batch).
        bool typedBarcodeOnOffer = true;
        // The code box refuses a backslash too (an apostrophe it always refuses).
        bool codeRefusesBackslash = false;
        // A failed read of the party's licences is told as critical (else as
        // every other failure).
        bool licenceFailureCritical = false;
        // What a line on the MRP takes off for its discount (by default a
        // percent's, exact; an amount typed without a percent not at all).
        LineTaxes::MrpDiscount mrpDiscount = LineTaxes::MrpDiscount::WorkedExact;
        // A line with tax percents counts in the taxable value only while taxes
        // apply (else whether or not they do).
        bool taxableOnlyWhileTaxed = false;
        // A line's tax cells are written once, as the line is worked, at the
        // company's decimals (else a pass over the rows after every total
        // writes them again, unrounded while the VAT is on the value). Either
        // way the tax totals add up the cells: what the lines store.
        bool taxCellsOnce = false;
        // A line without a code shows a rate of 0 (else none), and a line
        // worked to nothing or less shows its amount, marked all the same
        // (else none); such a line never counts as complete.
        bool nilFiguresShown = false;
        // A party picked from the list takes the party rule at once (else only
        // when the list is left).
        bool partyRuleOnPick = true;
        // A discount typed over the whole text of the discount box is checked
        // as it replaces it (else as appended to the text, whatever is selected).
        bool typedDiscountReplacesSelection = false;
        // Left in the add/less kind list goes back to the column before it
        // (else the list keeps the focus).
        bool kindLeftGoesBack = false;
        // The unit list left with no unit chosen (a text typed that names
        // none) takes the only unit, else the single unit (else the line keeps
        // its unit).
        bool unchosenUnitPicked = false;
        // The window moves along the product line with Left and Right in the
        // line's editors itself (else the frame's moves: wireGrids).
        bool ownLineMoves = false;
        // A number no voucher has, recalled, chooses the default cash party
        // again (else the party stays as it was).
        bool freeNumberTakesCash = false;
        // The product list dismissed without a choice sends the focus to Save
        // (else the batch cell comes next all the same).
        bool productListDismissedToSave = false;
        // A batch without an MRP or a PTR shows it as 0 at the company's
        // decimals (else as a plain 0).
        bool missingRatesFormatted = false;
        // Up (no Shift) in the code box on the first row puts the row's code
        // back into the box (else the box keeps what was typed).
        bool upOnFirstRowRestoresCode = false;
    };

    // ---- hooks
    // The store the windows' look-ups read (batches, stock, parties, insurance).
    virtual OlderInvoiceStore& lookups() = 0;
    // The ledger the settings name for the window's documents to post to
    // (empty: none); the invoice's and the estimation's is the sales account.
    virtual QString accountSetting() { return lookups().salesAccount(); }
    QDate voucherDate() const;  // the date box's day
    // The save of the document read into doc_ through the window's store: a
    // new voucher or the recalled one saved again; *saved takes its number.
    template <typename Store>
    Outcome saveDocument(Store& store, bool isNew, int* saved, const SalesSave::Stored* recalled) {
        doc_.date = voucherDate();
        SalesSave::Result result;
        const Outcome out = store.save(doc_, isNew, &result, recalled, keepsFreeGoods_);
        if (out.ok() && saved) *saved = int(result.voucherNo);
        return out;
    }
    // The insurance company's terms for the product, the company as chosen.
    virtual OlderInvoiceStore::Insurance companyTerms(const QString& productCode, qint32 companyId);
    // The quantity typed in the current row (the cell, by default).
    virtual void takeQuantity(Quantity qty);
    // The stock label for the current row's batch, in the row's unit.
    void showBatchStock();
    // The stock label's text: the batch's stock (in base units) in the line's
    // unit of `unitBase` base units (in base units for a unit of none), at the
    // company's decimals, by default.
    virtual QString stockText(Quantity stock, int unitBase) const;
    // The stock label was written: the batch has movements, or none.
    virtual void stockShown(bool /*hasMovements*/) {}
    // The line discounts' total of the complete rows, after every total.
    virtual void lineDiscountsTotalled(Money /*total*/) {}
    // The window's own header fields of the clipboard voucher, and of a pasted one.
    virtual void copyHeader(VoucherClipboard::Row& header) const = 0;
    virtual void pasteHeader(const VoucherClipboard::Row& header) = 0;
    // Ctrl+Alt+V on a new voucher or one under edit (the frame's guard on the
    // key): the paste, by default.
    virtual void pasteKeyed() { PasteVoucher(); }
    virtual QString transType() const = 0;

    // ---- the frame's hooks the older sales windows answer alike
    bool prepareWindow() override;
    void widthsLoaded() override;
    // The rate-type and tax columns forget their widths whatever the settings.
    void widthsCleared() override;
    // A cell entered: a column not shown (the free quantity's while the
    // settings take none) passes the entry on to the next one that takes it;
    // the product name's opens the product list (chooseProduct); the rate
    // without rate editing, a discount cell the settings skip, takes no editor.
    void gridEnterCell() override;
    // The column the entry of `col` passes on to, -1 for none: `col` hidden,
    // or the free quantity while the settings take none.
    int entryPassedTo(int col) const;
    // The product name's cell entered: a product found goes on to its batch;
    // else the product list is shown over the cell and its choice fills the
    // row's code, name and manufacturer, and the batch comes next (the list
    // dismissed: as productListDismissedToSave says).
    void chooseProduct();
    void gridLeaveCell() override;
    // Save takes what the editor shown holds as its cell would be left: the
    // product grid's and the add/less grid's.
    void leaveEditedCell() override;
    // The grid taking the focus back from an editor being hidden enters no
    // cell: the move that hid the editor enters the next cell itself. Nor
    // does a click on the grid while an editor is shown (the click's move
    // leaves the editor and enters the cell clicked).
    void gridGotFocus() override;
    QList<QWidget*> gridEditors() const override;
    void hideEditors() override;
    void totalsChanged() override;
    bool windowKey(int& keyCode, int shift) override;
    QString unsavedHeader() const override;
    bool readLines(QList<int>& unsaved) override;
    // A recalled voucher shown: a cancelled one takes neither Edit nor Cancel
    // Bill; without working companies in the settings none is chosen.
    void afterShown() override;
    void freeNumberShown() override;
    // Page by page. A page of stSales chosen, or the control reached by Tab,
    // hands the focus to the page's grid, the only grid in the Tab order.
    QList<FlexGrid*> grids() const override { return {flxProduct, flxadjust}; }
    // Print and "Print While Saving": the voucher through the older forms'
    // print adapter under the window's kind (transType), its lines and totals
    // as the window shows them.
    void printVoucher() override;
    // The footer totals the print shows: the line total, the cash discount,
    // the taxable and non-taxable values, the taxes, the line discounts, the
    // net and the grand total. A window with other totals adds to them.
    virtual OlderFormPrintTotals printTotals() const;

    // ---- what the windows' own code uses
    // The kept widths of the product grid of the invoice and the estimation.
    static std::span<const ColumnWidthKey> productWidthKeys();
    // The free column 780 twips wide while free goods are sold (else none)
    // and the manufacturer's 1500 while it is shown (else none).
    void sizeFreeAndMakerColumns();
    // The sales account of the settings into `code` and `name`; without one
    // the window says so and goes (false).
    bool readSalesAccount(QString& code, QString& name);
    // A shown or copied-in document's account into `code` and `name`: its
    // own (`own`) while it brings no line, else the one the settings name now
    // (false: none is named, and the window goes).
    bool takeShownAccount(const QString& own, bool hasLines, QString& code, QString& name);
    bool takeShownAccount(const SalesSave::Stored& shown, QString& code, QString& name) {
        return takeShownAccount(shown.salesAccount, !shown.lines.isEmpty(), code, name);
    }
    // The header lists: parties (cash ones with item data 1), areas, salesmen,
    // companies, depots, the add/less ledgers.
    void fillHeaderLists();
    // The doctors, by name, each carrying its code.
    static void fillDoctorList(BCombo& list);
    // The grids emptied for a new voucher: one product row and one add/less
    // row marked incomplete, the MRP and PTR (PTS) headings.
    void clearGrids();
    // Clear's steps the windows take alike once their boxes are reset: the
    // cancelled mark hidden, the editors put away, the code box and the batch
    // list emptied, the `lists` chosen nothing, the default depot, no
    // currency, a new voucher's buttons (the new-party button too) and the
    // grids emptied.
    void clearSharedEntries(std::initializer_list<BCombo*> lists);
    // The tabs stSales with the product page "tabProduct" ("Prod&uct") and the
    // add/less page "tabAdjust" under `adjustCaption`.
    std::pair<QWidget*, QWidget*> makeItemPages(const QString& adjustCaption);
    // A page of the tabs: `grid` over a row of labels, `left` from the left
    // edge and `right` after a stretch; the page's layout, for what the window
    // puts under them.
    static QVBoxLayout* layOutGridPage(QWidget* page, QWidget* grid, std::initializer_list<QWidget*> left,
                                       std::initializer_list<QWidget*> right);
    // The product page of the invoice and the estimation: the grid over the
    // stock ("Stock  :"), the total quantity (its caption named
    // `totalQtyCaption`) and the total amount.
    QVBoxLayout* layOutProductPage(QWidget* page, const char* totalQtyCaption);
    // The product grid on its page with its editors (the unit list under
    // `packingName`), the stock, total quantity and total labels.
    void makeProductEditors(QWidget* page, const char* packingName);
    // The add/less grid on its page with its editors.
    void makeAdjustEditors(QWidget* page);
    // The window laid out: `head` on top, the tabs stSales, the footer rows
    // `foot`; under them the button row: chkPrint "Print While Sa&ving", a
    // stretch, then Save, Edit, "Cancel &Bill", Print, Clear, Close.
    void makeOlderButtons(QGridLayout* head, QGridLayout* foot);
    // The tax summary picTaxInfo: taxable, non taxable, GST/CST, AST, VAT.
    QWidget* makeTaxInfo();
    // The header's labels, made by the window that shows them: the party's
    // balance LblBalance (shown while the party or depot list has the focus)
    // and drug licences lblNLicense, lblNLicense1 with their captions lblLicense
    // and Label18, in that order in the row that comes back; the company's tax
    // numbers lblKgst, lblCst, lblVatNo; the product's shelf lblShelf,
    // lblShelfName (hidden until a product shows one).
    QHBoxLayout* makePartyLabels(QWidget* parent);
    void makeTaxNumberLabels(QWidget* parent);
    void makeShelfLabels(QWidget* parent);
    // The net total `net` in another currency: CurrencyCvtr, shown and connected
    // to the company database in a multi-currency company only.
    void makeCurrencyView(QWidget* parent, QLabel* net);
    // The header fields the older sales windows share (depot, party with its
    // new-party button, area, registration number and year, due days,
    // salesman, patient, remarks, company, the cancelled mark), made in that
    // order; without `partyButtonAndDueDays` neither the new-party button nor
    // the due days. The window gives their tips and makes its doctor field.
    void makeHeaderFields(bool partyButtonAndDueDays = true);
    // The doctor list bcDoctor: a doctor is only chosen from it, a text
    // naming none is emptied on leaving.
    void makeDoctorList();
    // The header laid out in `head`: the voucher number row (its label
    // `numberLabel`) with the cancelled mark, then three columns of captions
    // and fields stacked `stepTwips` apart (345 twips for the estimation, 350
    // for the invoice, 375 for the return; stackHeader): depot, party, area,
    // doctor; registration, the due days (a window that has them) and the
    // window's extra place (the invoice's challan and estimation numbers, the
    // return's invoice it returns against); salesman, patient, remarks, company; the
    // company's tax numbers below them.
    void layOutHeader(QGridLayout* head, const char* numberLabel, float stepTwips, QWidget* doctor,
                      const char* doctorCaption, QWidget* extraCaption = nullptr, QWidget* extraField = nullptr);
    // One place of the header holding several controls in a row (the party
    // with its new-party button, the registration number and year).
    QWidget* headerBox(const char* name, std::initializer_list<QWidget*> controls, int stretchFirst = 0);
    // The header's columns of captions or fields, each stacked from its first
    // row on, the shown ones one under another at least `stepTwips` apart
    // (HeaderStacker::addGridGroup: the shown controls of a column take
    // consecutive rows of the window's grid layout, so a field switched off
    // leaves no gap): placed at once, again whenever the settings are applied
    // and on each activation of the window.
    struct HeaderColumn {
        QGridLayout* grid;
        int column, firstRow;
        QList<HeaderStacker::Place> places;
    };
    void stackHeader(float stepTwips, const QList<HeaderColumn>& columns);
    // The balance, licence and currency wiring of the header's labels; the
    // depot the window books into (intDepotCode) following the depot list:
    // the entry picked, the default depot for a box emptied or naming none.
    void wireHeaderLabels();
    // The company's switches on the header (LocalSetting's shared part): the
    // depot, each optional field with its caption (the window's doctor field
    // and registration place given), the insurance figures, the tax panel,
    // the tax numbers (tax and KGST-CST on), the currency view and the
    // window's `more`; then the header stacked again.
    void applyHeaderSwitches(QWidget* doctor, QWidget* registration,
                             std::initializer_list<std::pair<QWidget*, bool>> more = {});
    // The party picker's rule, when it is left (and picked, as the window
    // says): a typed text is taken only as a listed party (else emptied); a
    // cash ledger takes a patient and no due days (0), any other party due
    // days as the company allows them and no patient.
    void partyLeft();
    // The due days as the chosen party takes them.
    void dueDaysFollowParty();
    // A new voucher's defaults: the default cash party (the party rule
    // applied to it) and the default salesman of the settings.
    void chooseDefaults();
    // The default cash ledger of the settings chosen as the party, when the list holds it.
    void chooseCashParty();
    // The balance of the adjustment account of that code, from the start of
    // the period to the voucher's date, into lblCurBal1 ("Current Bal. Dr."
    // or "Current Bal. Cr.") and lblABalance, for a window that shows them.
    void ShowLedgerBalance(const QString& ledCode);
    // The product's shelf into lblShelfName, both shelf labels shown.
    void showShelf(const QString& productCode);
    // The chosen party's drug licence numbers (with the KGST-CST setting on).
    void showLicences();
    // The balance of the ledger named as the list's text into LblBalance, shown.
    void showBalance(BCombo* list);
    // The converted amount follows the net total.
    void followNetInCurrency();
    // The product grid of that format and the add/less grid, each with a
    // heading row and two fixed columns, their editors hidden.
    void setUpGrids(const QString& productFormat);
    // The product editors' keys and the add/less grid's; the company list's
    // click working every line out again.
    void wireGrids();
    // Enter in a list moves the focus on.
    void enterMovesOn(std::initializer_list<BCombo*> lists);
    // A recalled voucher's lines and add/less rows. Every figure of a line
    // comes from the stored line (a line stored without its percents takes
    // its batch's), and the line stands as stored: it is not priced again
    // while its entries stay as recalled (standsAsStored). A document stored
    // without lines shows an empty grid, never the lines shown before it.
    void showStoredLines(const QList<SalesSave::StoredLine>& lines);
    void showStoredAdjustments(const QList<SalesSave::StoredAdjustment>& adjustments);
    // A stored document's currency, its rate held (CurrencyCvtr::showRecalled).
    void showStoredCurrency(const QString& code, Money rate);
    // No currency chosen, the converter enabled: a new voucher's.
    void clearCurrency();
    // Whether the row is a recalled line whose entries (code, batch, unit,
    // quantities, rate type, rate, discounts, percents, MRP) are still as
    // recalled: its figures then stand as stored, and no pass prices it. Once
    // an entry changed the row is priced like any other from then on.
    bool standsAsStored(int row);
    bool rateIsBatchs(int row, int packCf);
    // ... without dropping the mark of a row changed.
    bool keptAsRecalled(int row) const;
    // A row standing as stored that was stored without its tax percents (it
    // shows its batch's): the document keeps it without them.
    bool keptWithoutPercents(int row) const;
    // What a row standing as stored was saved beside and is saved again with:
    // its cf and its batch's sales rates 1 and 2 and PTR as stored (none for a
    // line that keeps none); none for every other row.
    std::optional<ChargedTaxes> keptBatchRates(int row) const;
    // The dosage code a recalled row standing as stored was saved with (the
    // sales window keeps one; the grid has no cell for it); empty otherwise.
    QString keptDosage(int row) const;
    // The row's entries as standsAsStored compares them.
    QString lineEntries(int row) const;
    // All three forms type and show free units in the line's unit and keep
    // them in base units, as they leave stock ((quantity + free) x cf).
    // The row's free units in base units, as the line stores and moves them:
    // the figure its free cell was given in base units (a recalled line's, a
    // merged one's) while the cell still shows it in the row's unit, else the
    // cell's figure x the row's cf. Free units that are no whole part of a
    // unit (1 free on a pack of 3) show at the company's decimals and are
    // kept exactly behind the cell.
    Quantity freeInBaseUnits(int row) const;
    void setFreeInBaseUnits(int row, Quantity base, Quantity cf);
    // `base` units in a unit of `cf` as the free cell shows them.
    static QString shownFree(Quantity base, Quantity cf);
    // The row's cf (1 while its cell holds none).
    Quantity rowCf(int row) const;
    // The party chosen; else "Select a Party Account" under `title`, the focus
    // to the party list (false).
    bool partyReady(const QString& title);
    // No header pick list (salesman, area, company, doctor) holds a typed name
    // that several of its rows have; else told (the box's name), its box focused.
    bool picksReady(const QString& title);
    // The party's credit limit on `amount`, in its own words; false: refused.
    bool creditAllows(Money amount);
    // The document's header fields the windows take alike, its complete lines
    // and add/less rows.
    SalesDocument documentBase(SalesDocument::Form form) const;
    QString partyCode() const;
    QString listCode(BCombo* list) const;  // the chosen entry's code, empty for none
    bool companyChosen() const;
    void cmdNewParty_Click();

    Money value(int row, int col) const;
    OlderInvoiceFigures::Line lineAt(int row) const;
    // The figure a line's quantity, free, rate or discount editor holds,
    // refused (told, the focus kept) when the line or the bill would come to
    // an amount no document holds.
    bool linePastDocument(QWidget* editor);
    void writeLineFigures(int row, const LineTaxes::PercentTaxes& t, bool plainTaxes);
    // A number editor's or amount box's value past what it takes (quantities
    // 2147483647, every amount 9999999999.99): told, the focus back in it; true then.
    bool editorPastLimit(QWidget* editor);
    // The save does not start while a number editor shown holds a figure past
    // its limit. Every way out of the quantity, free, rate and discount
    // editors refuses such a figure too: Enter and the arrows first, and
    // their Validate keeps the focus, so a click on the product grid then
    // leaves its cell where it was.
    bool editorRefuses() override;
    // The number editors with a limit: quantity, free, rate, discount, the
    // add/less amount (a window may lack one), and a window's own.
    virtual QList<TextBoxControl*> limitedEditors() const;
    // A discount as typed into the discount box: a percent stays below 100
    // ("99" once a character would reach it), an amount within the line's (the
    // line's less 1 once a character would pass it); "%", "&", the apostrophe
    // and "(" are refused.
    void discountKeyPress(int& keyAscii);
    Money cappedDiscount(int col, Money figure) const;
    // The cash discount a percent of the total amount (lblNetAmt) gives, at
    // the company's decimals: the figure the amount box shows, the grand
    // total takes and the save stores.
    Money cashDiscountFor(Money percent) const;
    void nextAfterQuantity(bool fromFree);
    // The column Right moves on to from the quantity (the free quantity when
    // it is sold and not skipped) or from the free quantity: the rate type
    // while several sales rates are offered and its column shows, the rate
    // while rates may be typed, else the discount (discountColumn).
    int columnAfterQuantity(bool fromFree) const;
    // The discount column the settings take: the percent, else the amount;
    // -1 when both are skipped.
    int discountColumn() const;
    // Past the rate: on to the discount the settings take, or to the next
    // row (a new one after the last) when neither is taken or a working
    // company gives it.
    void toDiscountOrNextRow();
    // A batch picked (or the list taking the focus on another batch than the
    // row's) filling the row from it at once, its stock shown.
    void wireBatchList();
    // A rate type picked from its list prices the line from its batch at
    // once, the list still over the cell.
    void wireRateTypePick();
    // Whether a product row carries a discount percent or amount above
    // nothing: such a line disables the company list. With a working company
    // chosen (the invoice and the estimation) the discount cells open no editor.
    bool linesCarryDiscounts() const;
    void nextRowOrNew();
    // The code box TxtCode. Its keys: Enter on (a text starting with "0", a
    // scanned bar code, straight to the next row; an empty one to the batch
    // once the row's product is found, else to the product list), the arrows
    // to the rows (their leaving takes nothing), Right to the batch.
    void codeKeyDown(int& keyCode, int shift);
    // Every key let go but Enter and the arrows: the row follows the text
    // typed, a product's code or else a batch's bar code (the number the text
    // starts with); a text naming neither empties the row's product cells.
    void lookUpTypedCode();
    // The batch a bar code typed into the code box names (the number the text
    // starts with, 0 for none), with its product and the product's
    // manufacturer: one a sale may take on the voucher date, or any batch, as
    // OlderSalesConfig says.
    std::optional<BarcodeBatch> typedBarcode(const QString& text);
    static BarcodeBatch barcodeBatchOf(const OlderInvoiceStore::Scanned& scanned);
    bool productFound() const { return blnProdFound && blnCodeFound; }
    void setProductFound(bool found) { blnProdFound = blnCodeFound = found; }
    // The row's product as leaving the code box takes it: the code its typing
    // found. A box left empty empties the code cell too (the box, put away,
    // keeps its text until its cell is entered again); a code no product has
    // stays in the cell as typed, the row emptied of the product it held and
    // marked, so no line of the old product is saved.
    void selectProduct(const QString& code);
    // The code box's text taken into the line now, as leaving its cell takes
    // it (the text itself, not the product its typing found); whether it was
    // a batch's bar code (one starting with "0", or digits naming a batch and
    // no product), which also settled the line: its batch, the batch's
    // figures, a quantity of 1, the focus on to the next row's code, as a
    // scanner's codes come one after another (nextRowOrNew).
    bool settledFromBarcode(const QString& text);
    // The product's batch list read afresh into bcBatch.
    void fillBatchList(const QString& productCode);
    ReadBatchCodes readBatchList(const QString& productCode) const;
    void showBatchList(const QString& productCode, const ReadBatchCodes& read);
    // The product's batch list as bcBatch must show it: read only when
    // bcBatch holds another (another product, date, depot or kind of voucher,
    // and after a clear, a save or a recall); none while it holds this one. A
    // caller reads it as soon as the product is known, so that its statement
    // follows the look-up's, and shows it when the row is ready.
    std::optional<ReadBatchCodes> batchListRead(const QString& productCode) const;
    // The batch list of the product as its choice filled it (batchListRead,
    // shown at once).
    void batchListFor(const QString& productCode);
    // What the batch list is filled for: the product, the bill's date, depot
    // and kind, and which batches the settings list.
    struct BatchListKey {
        QString productCode;
        QDate date;
        qint16 depot = 0;
        bool newVoucher = false, everyBatch = false, withoutStock = false;
        bool operator==(const BatchListKey&) const = default;
    };
    BatchListKey batchListKeyFor(const QString& productCode) const;
    // Whether the batch list takes batches without stock: always but on a new
    // voucher under the switch that hides them.
    bool listsBatchesWithoutStock() const;
    void selectUnit();
    // The unit list's entry `i` into the row (nothing for none, or for the
    // unit the row has): the rate of that unit (the pack's, or one unit's of
    // it), its cf, MRP and PTR; the row worked out again.
    void takeUnit(int i);
    // The unit list picked from: the row takes that unit at once.
    void wireUnitPick();
    // The MRP cell of a line of batch `b`: for a line in single units of a
    // pack batch one unit's MRP (the pack's / cf, at the company's decimals),
    // the way the sales window prices a "Single" line; the pack's otherwise.
    static Money lineMrp(const OlderInvoiceStore::Batch& b, bool singleUnits);
    // The PTR cell likewise: one unit's PTR (the pack's / cf) for single units
    // of a pack batch, as the line keeps it; the pack's otherwise.
    static Money linePtr(const OlderInvoiceStore::Batch& b, bool singleUnits);
    void commitProductEditor(int col);
    // A product editor put away as its cell is left, the focus it held with the grid.
    void putEditorAway(QWidget* editor);
    // The editor that serves a column of the product grid; none for a column without one.
    QWidget* editorOf(int col) const;
    void placeProductEditor(int col);
    QString at(int col) const;                    // the current row's cell; empty for a column the grid lacks
    void put(int col, const QString& text);       // ... a column the grid lacks takes nothing
    // The add/less grid.
    void adjEnterCell();
    void adjLeaveCell();
    void adjShowCross();
    // The keys of the kind list and of the amount box (Shift+Delete,
    // Shift+Enter, the arrows). An amount past 9999999999.99 is refused by the
    // amount box's keys and by its leaving, the cell keeping its amount.
    void adjKindKeyDown(int& keyCode, int shift);
    void adjAmountKeyDown(int& keyCode, int shift);
    void adjToRow(int delta);
    void hideAdjustEditors();
    void showAdjustKind(bool add);
    // The grid taking the focus enters its current cell, unless an editor of
    // the grid is open or being put away.
    void adjGotFocus();
    // The focus gone from the open kind list or amount box to another control
    // of the window (a click on the remarks): the cell takes what the editor
    // holds and the total follows, as leaving the cell does, and the editor is
    // put away; the grid focused again opens the cell anew. The focus going
    // to the grid itself (a cell clicked: its move leaves the cell), or to
    // Save (which takes the editor itself, a figure past the limit refused
    // first), leaves the editor to them.
    void adjEditorLeft(QWidget* editor);
    // The add/less grid with one empty row, its columns as the older forms lay
    // them out: what a recall or a paste with no add/less rows leaves.
    void emptyAdjustGrid();
    // The account cell's ledger look-up list (gLedgerCache). Dismissed with
    // Esc, the account stays and the focus goes to Save. The party's own
    // ledger is never an adjustment account.
    void chooseAdjustAccount();
    // The code of the ledger an add/less row names, and the name of a code;
    // empty for none. The ledgers are read again when one is missing, so a
    // ledger made while the window is open is found too.
    QString adjLedgerCode(const QString& name) const;
    QString adjLedgerName(const QString& code) const;
    std::pair<QString, QString> adjLedger(const QString& key, bool byName) const;
    void readAdjustLedgers() const;

    ProductColumns cols_;
    OlderSalesConfig older_;

    // header
    BCombo* bcDepot = nullptr;
    BCombo* bcPartyAcc = nullptr;
    QPushButton* cmdNewParty = nullptr;
    BCombo* bcArea = nullptr;
    BCombo* bcSalesMan = nullptr;
    BCombo* bcCompany = nullptr;
    BCombo* bcDoctor = nullptr;  // the windows with a doctor list (makeDoctorList)
    NumericText* txtRegNo = nullptr;
    NumericText* txtRegYear = nullptr;
    NumericText* txtDueDays = nullptr;
    QLineEdit* txtPatName = nullptr;
    QLineEdit* txtRmk = nullptr;
    QLabel* lblCancel = nullptr;
    QTabWidget* stSales = nullptr;
    // product editors
    BCombo* bcBatch = nullptr;
    BCombo* bcpacking = nullptr;
    BCombo* bcSalesRate = nullptr;
    SuperTextbox* TxtFree = nullptr;
    NumericText* TxtRate = nullptr;
    NumericText* ncDisc = nullptr;
    QLabel* lblStockQty = nullptr;
    // adjustments
    FlexGrid* flxadjust = nullptr;
    QComboBox* cboaddless = nullptr;
    NumericText* txtAmt = nullptr;  // the account is chosen in the ledger look-up list (gLedgerCache)
    // totals
    QLabel* LblTotalQty = nullptr;
    QLabel* lblDiscThroughCompany = nullptr;
    QLabel* lblCompanyContribution = nullptr;
    QLabel* lbltaxable = nullptr;
    QLabel* lblNonTaxable = nullptr;
    QLabel* lblSt = nullptr;
    QLabel* lblAst = nullptr;
    QLabel* lblVat = nullptr;
    QLabel* lblAdjustTot = nullptr;
    QLabel* lblAdjTotal = nullptr;
    QLabel* lblCurBal1 = nullptr;  // the windows showing the adjustment account's balance
    QLabel* lblABalance = nullptr;
    QLabel* lblGrandTotAmt = nullptr;
    QLabel* LblNetTotal = nullptr;
    NumericText* txtCashDisc = nullptr;
    NumericText* txtCDiscPer = nullptr;
    // header labels
    QLabel* LblBalance = nullptr;
    QLabel* lblNLicense = nullptr;
    QLabel* lblNLicense1 = nullptr;
    QLabel* lblKgst = nullptr;
    QLabel* lblCst = nullptr;
    QLabel* lblVatNo = nullptr;
    QLabel* lblShelf = nullptr;
    QLabel* lblShelfName = nullptr;
    CurrencyCvtr* currencyCvtr = nullptr;
    QLabel* currencyNet_ = nullptr;  // the net total the currency view converts
    HeaderStacker* header_ = nullptr;
    QWidget* regBox_ = nullptr;  // txtRegNo and txtRegYear, one place of the header
    QLabel* doctorCaption_ = nullptr;  // the doctor list's caption ("lbldoctor"; the return names it "lblDoctor")

    QList<OlderInvoiceStore::Party> parties_;
    qint16 intDepotCode = 0;
    bool blnCodeFound = false;
    bool blnSkipCellEvent = false;
    bool merging_ = false;  // moving between the merged rows runs cell leaving again
    bool pageChosen_ = false;  // a page of stSales clicked: its grid takes the focus once shown
    SalesDocument doc_;  // the voucher read for the save
    // The lines shown came stored with free goods (a recalled document, or a
    // copy of one): the save keeps them whatever the company's switch says now.
    bool keepsFreeGoods_ = false;
    QString lookedUpText_;  // the code box's text as placed or last looked up
    bool barcodeSettled_ = false;  // the last product chosen came with the batch its bar code names
    std::optional<BatchListKey> batchListKey_;  // what bcBatch was last filled for; none: fill it afresh
    // The stock of the batch a code box's bar code named, read with it for the
    // cell entered next (its batch's, showBatchStock); forgotten after that entry.
    struct ReadStock {
        QString productCode, batchCode;
        std::optional<Quantity> stock;
    };
    std::optional<ReadStock> scannedStock_;
    clsGridView adjView_;
    mutable QList<std::pair<QString, QString>> adjLedgers_;  // every ledger's code and name, by name
    QString adjPickedCode_;  // the ledger the list chose for the account cell being left
    bool choosingAccount_ = false;  // the ledger list is open over the account cell
};
