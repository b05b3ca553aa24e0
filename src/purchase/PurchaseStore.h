#pragma once

#include "core/books/CreditLimit.h"
#include "core/books/StoredDocumentLine.h"
#include "core/db/Outcome.h"
#include "core/stock/BaseQuantity.h"
#include "core/stock/ChargedTaxes.h"
#include "core/numbers/Money.h"
#include "purchase/PurchaseLineTax.h"
#include "shell/LineTaxDetails.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Connection;
class FlexGrid;
class LineTaxDetails;

// The saving side of the purchase window: a purchase invoice ("PI"), return
// ("PR") or estimation ("PP") as plain values, its checks, and its save,
// recall and cancellation on a connection. Nothing here shows or asks anything.
//
// The save creates new batches and rewrites changed packings, stores the
// purchase rates typed during entry (`pendingBatchRates`), takes the stored
// version back (stock on its own date and depot, ledger balances per ledger
// in one query), moves stock, writes the rows with each line's taxes as the
// window priced them (`PurchaseDocLine::charged`, below) and posts the ledger
// lines, all in one transaction with the warning rule of the stock
// adjustments. Stock rows and the master row carry the same depot (the chosen
// one, or 1 with the depot setting off).
//
// Starting from an invoice (`ShowRecord(true)`, the number in `txtRefNo`) reads it through
// `PurchaseStore::source` the same way; its lines take entry only in their quantities (the other cells
// open nothing, the cursor stays). Copy and paste go through the voucher clipboard with the window's field
// map; print through the older forms' stand-in. Its cell editors' keys (`cellEditorKeyDown`, one table of
// actions per editor through the frame's `editorKey`) look the row's batch up again before most moves
// (`sbFillBatchDetails`: a batch on file brings all its figures, its cf over a typed one): a batch on file
// jumps to Disc.% (Qty with `gBlnSkipDiscPerR`), a new one goes on cell by cell. The batch list's Enter,
// pick and leaving (`takeBatch`) empty the figures of the batch a row held when another code is named, and
// an emptied batch empties the expiry, cf, rate and discount; but no look-up empties the figures typed for
// a new batch under its own code (the save creates the batch from them; emptying them, as every key and
// the percent cells would, loses what was typed and leaves a new batch with no expiry). Stepping the
// number away from a new return with a complete line asks "This will lose the current entries?" first (the
// frame's `stepQuestion`). A code no product has, left in the code cell, empties the code and the name
// (the batch list then offers nothing); a depot box emptied books into the default depot. The total
// (`lblNetAmt`) counts only the rows the save stores (no "x"), so what is posted is what the stored lines
// add up to.
//
// It also recalls a document (`recall`) and cancels one (`cancel`); a document cancelled already is
// neither cancelled again nor saved over (the same holds for `PurchaseStore`).
//
// A save of many steps reads as their list: the guard's body is a short function calling one named
// function per step in the order of its statements, each given the state it needs (a small struct of what
// the locks read and what a step hands the next), none of them long, as `PurchaseStore::saveSteps` and
// `SalesSave::saveSteps` do (Purchase documents, and the sales window, above). A new purchase document
// takes steps 1, 3 and 4 with one statement: the type's turn and the code's counter row first, then its
// plain reads (whether the number stands, whether ledger lines stand under it, whose slots are then read
// apart, the largest Code and bar code, the lines' products and slabs), which see what was committed
// before the turn (each counter row is read by its whole key: the server reads such a one-row part, and
// waits for its lock, while it plans the statement, before it works out the later parts' one-row
// subqueries; a read of both keys in one part waits only when it runs, after those subqueries read the
// figures as they stood before the turn), then its products and batches (the locking selects of
// `stockAndLedgerLockParts` as the save's own parts, the products' reading their Category and the batches
// named by one row list, `newDocumentLockParts` in `PurchaseStore.cpp`); its ledgers, step 5, are taken by
// its balance update, as the new sales invoice's. A code counter holding a plain number gives the code
// there and is written with the type's counter (else `takeTransactionCodeAbove`): the save works out from
// the rows it read what each becomes and writes only a row that changes (`counterAfterNewDocument`), sent
// once its batches are; its master row, whose values are the document's own, is its first write, sent, the
// rest of the statement's rows taken while the server writes it. A cancel or delete follows the same order
// for what it takes back: the type's turn, the stored document's row, the counters its receipts' numbers
// may go back to, its batches, then every ledger its lines (and its receipts' lines) move.

// One product line of the item grid that is saved (its mark empty).
struct PurchaseDocLine {
    int gridRow = 0;      // the grid row it came from (for messages)
    QString productCode;  // "Code"
    QString batchCode;    // "Batch"
    QDate expiry;         // any day of the expiry month; null when the cell is empty
    Quantity qty;         // packs
    Quantity freeQty;     // base units
    Money discount;       // "Disc." amount
    Money purRate;
    Money salesRate;
    Money mrp;
    QString packing;      // as typed ("Single" for single units)
    Quantity cf;          // base units per pack
    Money tax;            // "Tax"
    Money amount;         // "Amount"
    // What bounds the line's discount where that is not its value
    // (BillBounds::worthBeforeDiscount: the older return's line on the MRP).
    std::optional<Money> worthBeforeDiscount;
    // The cells as typed, for the line's tax break-up; built from the values
    // above when empty (builtCells).
    VoucherLine cells;
    // A line that carries its own taxes (the older return's: the percents its
    // cells show, worked by the line engine) is saved with them as they are
    // (the percents in tax1per and tax3per), and a batch it creates takes its
    // percents; none: the details window works them out from the dated slabs.
    // Stored: GST/CST as tax 1 with its percent in `tax1per`, AST as tax 3
    // (also in `astamt`) with `tax3per`, `tax2per` 0, the VAT rate and amount,
    // the discount percent in `Discper` and `Bonus`.
    struct OwnTaxes {
        Money taxPercent, astPercent, vatPercent, discPercent;
        Money taxAmount, astAmount, vatAmount;
    };
    std::optional<OwnTaxes> ownTaxes;
    // What the line's tax is made of, stored and posted as it stands: as the
    // purchase window's line engine priced the row (its parts adding up to
    // `tax`), or, for a line of a recalled document saved again as it was
    // recalled, the figures it was charged then, whatever the slabs say now.
    // None: the details window's routine works them out from the cells.
    std::optional<ChargedTaxes> charged;

    // Packs x cf + free (the free quantity counts in base units).
    Quantity baseQty(bool freeGoods) const {
        return baseQuantity(qty, cf, freeQty, freeGoods ? FreeQuantity::BaseUnits : FreeQuantity::NotCounted);
    }
    // Whether the line's cells were typed (their product code set): the
    // built cells and codes are then theirs, else made from the values above.
    bool cellsTyped() const { return !cells.productCode.isEmpty(); }
    // The cells the tax break-up reads: those typed, else the values above
    // as the grid would show them.
    VoucherLine builtCells() const;
    // The product and batch code of builtCells() alone (what the reads ahead
    // of the line's taxes need).
    VoucherLine builtCodes() const;
};

// One complete row of the adjustment grid.
struct PurchaseAdjustment {
    QString kind;     // "Add" or "Less"
    QString account;  // the ledger's name as the grid shows it
    QString ledCode;  // its code ("" when the name is no ledger)
    Money amount;
};

// The company switches the save reads (from the program state of the open
// company; tests set their own).
struct PurchaseSaveSettings {
    DetailSettings details;    // tax names (empty when off), VAT and cess switches, ...
    bool roundOff = false;
    bool freeGoods = false;    // free quantities on purchases (purfree)
    bool depotSetting = false; // stock kept per depot
    QString userId;

    static PurchaseSaveSettings current();
};

// The document as the window hands it to the save.
struct PurchaseDocument {
    QString type = QStringLiteral("PI");  // "PI", "PR", "PP"
    int number = 0;
    QDate date;
    qint16 depot = 0;                     // the chosen depot's code
    QString partyCode;
    QString partyName;                    // the party list's text, trimmed
    QString supplierCode;                 // empty when none is chosen
    QString invoiceNo;                    // the supplier's invoice number
    int mrNo = 0;                         // material receipt it was made from, 0 none
    int sourceNo = 0;                     // estimation / invoice it was made from, 0 none
    std::optional<int> dueDays;           // none when the box is disabled
    QString remarks;
    Money total;                          // gross ("txttotamt")
    Money net;                            // "txtnettot"
    Money grand;                          // "txtgrndtot"
    Money discountTotal;                  // "txttotdis"
    // The discount the rows took off their amounts, which the discount line
    // posts: the rows' values and taxes less their amounts, as the window
    // worked them (a discount taken after tax is told on its row but not
    // taken off its amount). None: discountTotal.
    std::optional<Money> discountTaken;
    Money addDiscount;                    // "txtAddDis"
    Money totalTax;                       // "txttottax"
    Money vatForFree;                     // "txtvatfrfree" (0 when the window has none)
    Money roundOff;                       // "txtroundamt"
    QString roundSign;                    // "+", "-" or empty
    Money exRate = Money::fromUnits(1);
    QString currencyCode;
    QList<PurchaseDocLine> lines;         // the saved rows, in grid order
    QList<PurchaseAdjustment> adjustments; // the complete rows, in grid order
    QList<PendingBatchRate> pendingRates; // purchase rates typed during entry
    // The older return's posting: the return account of the settings credited
    // with `total` (the grand total less the adjustments) and the party debited
    // with `grand`, both narrated "Purchase Invoice No. " and the number with
    // the remarks beside, then the adjustments numbered from 1; no tax,
    // discount or round-off lines; a batch on file is left as it stands, a new
    // one takes the purchase rate as typed for its PTR; the party's voucher
    // number (`invoiceNo`) is kept in FVNo with RegNo null, so such a return
    // is never taken for one made from a material receipt (lockStored, the
    // recall and the stock corrector count every live return; the recall and
    // the registers read a document's numbers through purchaseDocNumbers,
    // core/books). Empty: the purchase window's.
    QString returnAccount, returnAccountName;
    bool postsToReturnAccount() const { return !returnAccount.isEmpty(); }

    // The purchase ledger: "PA" / "Purchase Account", or "PR" / "Purchase Return".
    QString purchaseLedger() const;
    QString purchaseLedgerName() const;
    // The depot the stock rows and the master row carry: the chosen one with the
    // depot setting on, else 1.
    qint16 stockDepot(const PurchaseSaveSettings& s) const;
};

// Why a purchase document may not be saved with its foot's figures
// (BillBounds): a line's "Disc." past its value (quantity x rate, named by its
// grid row), the older return's "Disc.%" (or a recalled line's stored per
// cent) outside 0 to 100, however it reached the row (a paste from the voucher
// clipboard shows it as it was copied), the purchase window's "Add. Discount" past the net total and
// the adjustments it is taken off, the older return's "Bill Discount" past its
// total, a "Grand Total" below 0; nothing when it stands. The windows' boxes
// refuse it when left, the save again before anything is written.
std::optional<QString> purchaseFootRefusal(const PurchaseDocument& d);

// The rows of the item grid that cannot be saved: a packing read as single
// units with a cf other than "1", another packing with cf "1", and the rows
// already marked, the empty line entry opened (marked "x") among them.
// Grid row numbers (from 1), in order.
QList<int> purchaseRowsNotSaved(const FlexGrid& grid);

// What a type's counter row (paramlist, of ParamType `type`, holding `value`)
// holds once a new document numbered `number` is saved: a numbering start
// (type 3) the number has reached is used up ("0"); any other counter moves up
// to the number, never down; a value that is no whole number counts as 0.
// None when the row stays as it is.
std::optional<QString> counterAfterNewDocument(int type, const QVariant& value, int number);

// A check that refuses the save: the message, whether it is titled with the
// window's caption (else the program's title), and the control to focus
// (object name, empty for none).
struct PurchaseRefusal {
    QString message;
    bool captionTitle = false;
    QString focus;
};

// The checks of a document before its transaction, in their order: number,
// depot, supplier (when `anySupplier`), party, first row, total, material
// receipt used already (new documents only), a new batch without expiry, and
// the financial period and future date (`latestDate`: today, or tomorrow after
// the day's closing). Throws DbException.
std::optional<PurchaseRefusal> checkPurchase(Connection& conn, const PurchaseDocument& doc, bool isNew,
                                             bool anySupplier, bool firstRowMarked, const QDate& latestDate);
// The same checks in the three groups Save asks them in: the header (number
// to party) before the question on the rows left out; the lines (first row to
// adjustments) after it; the dates after the party's credit limit and budget.
std::optional<PurchaseRefusal> checkPurchaseHeader(const PurchaseDocument& doc, bool anySupplier);
std::optional<PurchaseRefusal> checkPurchaseLines(Connection& conn, const PurchaseDocument& doc, bool isNew,
                                                  bool firstRowMarked);
std::optional<PurchaseRefusal> checkPurchaseDate(const PurchaseDocument& doc, const QDate& latestDate);

// What a recall finds.
struct StoredPurchaseLine : StoredDocumentLine {
    QDate expiry;                     // null when the batch is gone or has none
    bool batchFound = false;
    Money batchSalesRate;             // the batch's sales rate (when found)
    bool packingNull = false;
    Quantity cf;
    Money salesRate, tax2, vat, vatAmt;
    Money discPercent;                // Discper
    bool discPercentNull = false, mrpNull = false, vatNull = false, freeQtyNull = false;
    std::optional<Money> batchTaxPercent, batchAstPercent;  // the batch's tax and AST percents, as it holds them now
};
struct StoredPurchaseAdjustment {
    QString kind;  // "Add" / "Less"
    QString ledCode;
    QString ledName;
    Money amount;
};
// The header a recalled document and a new document's source read alike
// from their transactionmaster row.
struct PurchaseHead {
    int code = 0;
    qint16 depot = 0;
    QString partyCode;   // the side `type` gives (see PurchaseStore::recall, ::source)
    QString supplierCode, remarks, dueDays;
    Money totalTax, addDiscount;
};
struct StoredPurchase : PurchaseHead {
    int number = 0;
    QDate date;
    QString invoiceNo;
    int sourceNo = 0;
    Money net, discountTotal, vatForFree;
    QString mrNo;
    QString currencyCode;
    Money exRate = Money::fromUnits(1); // the rate the document was saved with
    bool cancelled = false;
    Money roundOff;   // size of the round-off line, 0 when none
    QString roundSign; // "+" rounded up, "-" down, empty when none
    QList<StoredPurchaseLine> lines;
    QList<StoredPurchaseAdjustment> adjustments;
    QString stamp;    // storedVoucherStamp of the document and its payment rows, as recalled
};

// A stored voucher a new purchase document starts from: a material receipt
// ("MR"), an estimation ("PP") or, for a return, an invoice ("PI").
struct PurchaseSource : PurchaseHead {  // partyCode: LedCodeDr of an estimation, LedCodeCr otherwise
    QString invoiceNo, mrNo;
    Money amount, cashDisc;
    QString amountText;  // Amt as stored
    QList<StoredPurchaseLine> lines;
    QList<StoredPurchaseAdjustment> adjustments; // "Add" for a debit, "Less" for a credit
};

class PurchaseStore {
public:
    explicit PurchaseStore(Connection& conn, PurchaseSaveSettings settings = PurchaseSaveSettings::current())
        : conn_(conn), s_(std::move(settings)) {}

    // Saves the document in one transaction: batches, the reversal of the
    // stored version (re-save), stock, master and detail rows, ledger lines
    // and adjustments, the voucher counter. A new document whose number another
    // desk took meanwhile takes the next free one. A re-save goes ahead only
    // over the document as it was recalled (`recalled`, from `recall`): one
    // deleted meanwhile is refused with voucherGoneText, one changed at another
    // desk or whose number another document took (or a re-save naming no
    // recalled document) with voucherChangedText; nothing is written then.
    // savedNumber gets the number, only when saved. The outcome's failure is
    // titled with `caption`.
    Outcome save(const PurchaseDocument& doc, bool isNew, const QString& caption, int* savedNumber = nullptr,
                 const StoredPurchase* recalled = nullptr);

    // A new document saved with the Save button's party checks read in its
    // first statement, beside what the save reads there: what
    // readPartySaveChecks reads of the document's number, type, party name
    // and code (the number's check is the save's own, under the type's
    // turn). `goOn` decides on them inside the transaction and must ask
    // nothing: when it says no, the save stops before it writes anything,
    // rolls back and gives none, and the caller runs its checks the long way,
    // outside any transaction, before it saves, so every message comes in its
    // order. A new invoice the grid, `checkPurchase` and the budget let
    // through takes this short way.
    std::optional<Outcome> saveNewIfChecksPass(const PurchaseDocument& doc, const QString& caption,
                                               const std::function<bool(const PartySaveReads&)>& goOn,
                                               int* savedNumber = nullptr);

    // The document of that number and kind; none when there is none. Throws.
    std::optional<StoredPurchase> recall(const QString& type, int number) const;

    // Cancels the document in one transaction: stock (unless made from a
    // material receipt), ledger lines and payments taken back, the master row
    // kept with Cancelled = 1. productCodes gets the products whose stock moved.
    // A document cancelled already is refused, and so is its re-save. Given
    // the document as it was recalled, the cancel goes ahead only while the
    // stored one still reads the same (else voucherChangedDeleteText, nothing
    // written).
    Outcome cancel(const QString& type, int number, QStringList* productCodes = nullptr,
                   const StoredPurchase* recalled = nullptr);

    // The source voucher of that kind and number, with its lines and (for an
    // estimation or invoice) its adjustment lines; none when there is none or it
    // is cancelled. Throws DbException.
    std::optional<PurchaseSource> source(const QString& kind, int number) const;

    // True when no batch of that product and code is on file (codes trimmed).
    bool IsNewBatch(const QString& productCode, const QString& batchCode) const;

private:
    using PartyChecks = std::function<bool(const PartySaveReads&)>;
    // save and saveNewIfChecksPass: `goOn` (new documents only) set, `stopped` tells that it said no.
    // It refuses a line the tables would round (`quantitiesRefusal`) before
    // the transaction and runs saveSteps inside it.
    Outcome saveDocument(const PurchaseDocument& doc, bool isNew, const QString& caption, int* savedNumber,
                         const StoredPurchase* recalled, const PartyChecks* goOn, bool* stopped);
    struct Stored {
        int code = 0;
        QDate date;
        qint16 depot = 0;
        int mrNo = 0;
        bool cancelled = false;
    };
    QList<StoredPurchaseLine> readLines(int code) const;
    std::optional<Stored> lockStored(const QString& type, int number);
    void takeBackStock(const QString& type, const Stored& stored, QStringList* codes);
    void takeBackLedger(const QString& vtype, int number);
    void dropPayments(const QString& type, int number);
    // A batch on file the save locked: its code and packing as stored.
    struct StoredBatch {
        QString batchCode;
        QString packing;
    };
    using StoredBatches = QHash<QString, StoredBatch>;  // by product and batch code (trimmed, lower case)
    // Locks, in the order every save takes them, the batches and ledgers the
    // save and the stored version it replaces write; gives the batches on file
    // and tells `taxes` of them as the locks read them.
    StoredBatches lockRowsInOrder(const PurchaseDocument& d, int storedCode, LineTaxDetails& taxes);
    // What lockRowsInOrder locks: the batches, then the ledgers.
    void rowsToLock(const PurchaseDocument& d, int storedCode, QList<std::pair<QString, QString>>& batches,
                    QStringList& ledgers);
    // A locked batch row (pcode, batchcode, Packing, expirydate, cf, PTR), kept
    // in `stored` and told to `taxes`.
    static void takeLockedBatch(const QVector<QVariant>& row, StoredBatches& stored, LineTaxDetails& taxes);
    // The same for a cancel: the counters its payments' receipt numbers may go
    // back to, the stored document's batches (storedCode 0: none), then every
    // ledger its lines and its receipts' lines move.
    void lockStoredRows(const QString& type, int number, int storedCode);
    // Tells `taxes` of every batch row it writes.
    QSet<QString> writeBatches(const PurchaseDocument& doc, const StoredBatches& stored,
                               const QHash<QString, Quantity>& moved, LineTaxDetails& taxes,
                               const std::optional<QVariant>& largestBarcode);
    // `taken`: the slots whose lines stand already, which it leaves.
    void postLedger(const PurchaseDocument& doc, const Money totals[5], const QSet<int>& taken);

    // The steps of one run of saveDocument's transaction, in their order
    // (saveSteps), and what they hand on (PurchaseStore.cpp: `Held`, what the
    // locks read; `StockMoves`, `LineRows`):
    //   1. a re-save's turn and stored rows (lockStoredDocument);
    //   2. a new document's one locking statement (sendNewDocumentLocks), its
    //      counters and figures read (readNewDocumentFigures, where the party's
    //      checks decide), its number, slots and code (takeNumberAndCode), its
    //      master row sent (writeMaster) and the rest of its rows taken
    //      (takeLockedRows); or a re-save's batches and ledgers (lockRowsInOrder);
    //   3. the stock the lines move (workOutStockMoves, a new document's
    //      movements sent at once), the batches (writeBatches), each line's
    //      taxes and detail row (workOutLines, lineTaxFigures);
    //   4. the stored version taken back (takeBackStored), a new document's
    //      counters (writeNewDocumentCounters), the running stock (writeStock),
    //      a re-save's master row (writeMaster), the detail rows (writeLines),
    //      the ledger lines with their balance check (postLedger) and a
    //      re-save's numbering start (useUpNumberingStart).
    // The guard then commits.
    struct Held;
    struct NewDocumentFigures;
    struct StockMoves;
    struct LineRows;
    struct LineTaxFigures;
    // Why a run stopped before it wrote anything: the stored document gone,
    // cancelled or changed since its recall, or the party's checks have
    // something to say.
    enum class SaveStop { None, Missing, Cancelled, Changed, ChecksSpeak };
    SaveStop saveSteps(PurchaseDocument& d, bool isNew, const StoredPurchase* recalled, const PartyChecks* goOn);
    SaveStop lockStoredDocument(const PurchaseDocument& d, const StoredPurchase* recalled, Held& held);
    void sendNewDocumentLocks(const PurchaseDocument& d, LineTaxDetails& taxes, const QList<VoucherLine>& lineCodes,
                              bool withChecks, Held& held);
    NewDocumentFigures readNewDocumentFigures(Held& held, bool withChecks);
    void takeNumberAndCode(PurchaseDocument& d, const NewDocumentFigures& figures, Held& held);
    void takeLockedRows(LineTaxDetails& taxes, Held& held);
    StockMoves workOutStockMoves(const PurchaseDocument& d) const;
    LineTaxFigures lineTaxFigures(const PurchaseDocLine& l, LineTaxDetails& taxes) const;
    LineRows workOutLines(const PurchaseDocument& d, int code, LineTaxDetails& taxes) const;
    void takeBackStored(const PurchaseDocument& d, const Held& held);
    void writeNewDocumentCounters(const PurchaseDocument& d, const Held& held);
    void writeStock(const PurchaseDocument& d, const StockMoves& moves, const QSet<QString>& made, bool movementsSent);
    void writeMaster(const PurchaseDocument& d, int code);
    void writeLines(const LineRows& lines);
    void useUpNumberingStart(const PurchaseDocument& d);

    Connection& conn_;
    PurchaseSaveSettings s_;
};
