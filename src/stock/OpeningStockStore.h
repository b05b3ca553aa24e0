#pragma once

#include "core/hooks/OwedListRows.h"
#include "core/db/Outcome.h"
#include "core/stock/BaseQuantity.h"
#include "core/stock/StockMovements.h"
#include "core/numbers/Money.h"
#include "stock/StoredItemLine.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// One line of an opening-stock voucher: a product batch, in packs of `cf` base
// units, with the rates, taxes and MRP a new batch is created with. The line's
// amount is qty x purRate (packs, the factor left out) at the company's
// decimals (lineAmount), as the window shows it.
//
// Opening stock, from the opening-stock import or a batch import's "Opening Stock" column, is booked
// through the opening-stock store (see "Opening stock" below; Travix links `corvena_stock` for it), so it
// is one kind with the window's and the product master's: the import keeps one "OS" voucher a day of its
// own in depot 1 (`FVNo` "Excel import", made with the day's first line and numbered as every
// opening-stock voucher), and each record's quantity (base units, as the batch's OPS holds them) is its
// batch's line there, at the record's purchase rate a pack (the batch's stored rate when the record gives
// none): whole packs of a batch kept in packs as a line of packs, any other quantity as single units at
// the rate of one (`OpeningStockStore:: perSingleUnit`, the product master's rule), set inside the
// record's transaction by `OpeningStockStore::setVoucherLine`. A later import of the day sets the lines of
// the batches it names again, so only their change moves stock, `OPS`, the voucher's amount and its OPSTK
// debit; lines of batches it does not name stay with their stock; a quantity of 0 takes a line off (a
// voucher left without lines goes with its debit) and one below 0 or no number refuses its record. A
// voucher saved in the opening-stock window (a re-save there drops the mark) is never touched.
//
// The group's first record takes the "OS" type's turn and then the day's voucher row before its own counters and rows,
// held to the group's commit; the voucher's head read with that lock
// (`OpeningStockStore::lockMarkedVoucher`) is kept in memory for the group. A batch the record makes waits
// as its numbered line, made from the rates its row's insert wrote (the columns it leaves out at their
// defaults), and its row carries its opening quantity as its Stock and OPS from that insert; the group
// writes those lines, the products' running stock (one update over the lines just written), their
// movements, the voucher's amount and its debit in a few statements at its end
// (`OpeningStockStore::addVoucherLines`); a batch stored already is booked by `setVoucherLine` at once,
// after the group's waiting lines are written. The bar code numbers of a group's new batches follow the
// first one read.
//
// Opening stock ("OS"): `stock/OpeningStockStore` is the one writer of opening stock, for its window and
// for the product master alike. A batch's opening stock is the sum of its "OS" voucher lines (qty x cf,
// every voucher and depot); one routine (`moveOpeningStock`) moves `Inventory.OS` at the voucher's date
// and depot, the running stock of product and batch and the batch's `OPS` by a line's change, and every
// voucher carries one "OPSTK" debit of its amount (the sum of its line amounts, qty x rate, the factor
// left out). So the batch's `Inventory.OS` over all depots, `OPS` + cf x `OPP` and its voucher lines
// agree, and the OPSTK balance is the value of the lines, whichever window (or the Excel import) wrote
// them. The window's save, recall and delete run in one transaction with the same warning rule. Its
// counter row is only a turn: a new voucher takes the largest "OS" number plus 1, read while the save
// holds the "OS" row of paramlist. A save creates the batches its lines name (bar codes from
// `nextBarcodeNumber`) and books its lines; a re-save and a delete take them back first (a voucher stored
// without a depot from the default depot). The take-back finds a line's stock on the voucher's row, else
// on the earliest row of the batch at the voucher's depot that holds it; stock that is at neither refuses
// the re-save or delete, so nothing is counted twice or reported as taken back.
struct OpeningStockLine {
    QString productCode;
    QString batchCode;
    QDate expiry;        // any day of the expiry month; a new batch takes its last day
    QString packing;
    Quantity cf = Quantity::fromUnits(1);
    Quantity qty;        // packs
    Money purRate;
    Money salesRate;
    // The batch's percents the line carries: the voucher charges no tax, so
    // its line keeps them as tax1per, tax3per and vat, its tax amounts 0.
    Money tax;           // sales-tax per cent
    Money ast;           // additional sales-tax per cent
    Money vat;           // VAT per cent
    Money mrp;
    // The day the line's stock moved on when it is not its voucher's (stored
    // as the line's InvDate): the product master's booking into the row of
    // the invoice that brought the batch in. Null: the voucher's date.
    QDate stockDate = {};

    // Single units priced by their pack's rate (`priceSinglesByPack`): the
    // rate typed for a pack and the pack's size; purRate is its unit rate as
    // stored. A size of 0: purRate is the rate as typed.
    Money packRate;
    Quantity packSize;

    Quantity baseQty() const { return baseQuantity(qty, cf); }
    // The line's value, the one rule of every opening-stock amount: qty x
    // rate at the company's decimals; single units priced by a pack's rate
    // are worked from that rate, rounded once (`lineAmount`, Rounding.h).
    Money amount() const;
    // The line prices single units at `perPack` for a pack of `size`: its
    // unit rate perPack / size (perSingleUnit) and its value from perPack.
    void priceSinglesByPack(Money perPack, Quantity size);
    // A stored single-unit line of a batch whose rate is the batch's pack rate
    // `perPack` / `size`: valued from that rate, as it was booked.
    void takeBatchPack(Money perPack, Quantity size);

    // A line of the product's batch carrying the batch's sales rate, MRP and
    // percents (any `rates` that name salesRate, mrp, tax, ast and vat); its
    // purchase rate, packing and quantity are the caller's.
    template <class Rates>
    static OpeningStockLine ofBatch(const QString& product, const QString& batch, const Rates& rates) {
        OpeningStockLine l;
        l.productCode = product;
        l.batchCode = batch;
        l.salesRate = rates.salesRate;
        l.mrp = rates.mrp;
        l.tax = rates.tax;
        l.ast = rates.ast;
        l.vat = rates.vat;
        return l;
    }
};

// The opening stock the product master gives one batch: its whole opening
// quantity in base units, and the rates per base unit a new voucher line of
// the batch is written with.
struct BatchOpeningStock {
    QString productCode;
    QString batchCode;
    Quantity qty;
    Money purRate;
    Money packRate;     // the rate typed for a pack of packSize, purRate its unit rate
    Quantity packSize;
    Money salesRate;
    Money mrp;
};

using OpeningStockVoucher = StockVoucher<OpeningStockLine>;

struct StoredOpeningStockLine {
    OpeningStockLine line;
    QString productName;  // empty when the product is gone
    QString manufacturer;
    bool batchFound = false;
};
struct StoredOpeningStock {
    int code = 0;
    int number = 0;
    QDate date;
    qint16 depot = 0;  // the default depot when the voucher was stored without one
    QString remarks;
    Money amount;
    QList<StoredOpeningStockLine> lines;
    QString stamp;  // storedVoucherStamp as recalled
};

// Saves, recalls and deletes opening-stock vouchers ("OS") on a connection, and
// books the opening stock the product master gives a batch. It is the one
// writer of opening stock: every voucher line moves Inventory.OS (at the
// voucher's date and depot), the running stock of product and batch and the
// batch's opening stock (OPS) by its base quantity (qty x cf), and every
// voucher carries one "OPSTK" debit of its amount (the sum of its line
// amounts). So a batch's Inventory.OS over all depots, its OPS (with OPP packs
// of cf) and its voucher lines always agree, and the OPSTK balance is the
// value of those lines.
// A window save is one transaction: the batches its lines name are created
// when missing and the lines booked; a re-save and a delete take all of that
// back first. A failing statement or a server warning (a value cut to fit)
// rolls the whole work back, as does stock to take back that is not at the
// voucher's depot. Nothing here shows or asks anything.
class OpeningStockStore {
public:
    static inline const QString kTransType = QStringLiteral("OS");
    static inline const QString kLedger = QStringLiteral("OPSTK");
    static inline const QString kCaption = QStringLiteral("Opening Stock");
    // The depot the product master books a batch's new opening stock in.
    static constexpr qint16 kProductMasterDepot = 1;

    explicit OpeningStockStore(Connection& conn) : conn_(conn) {}

    // Largest stored "OS" number plus 1 (1 when there is none); with `owed`
    // Take, the look-up lists' rows owed ride with the read.
    int nextNumber(OwedRows owed = OwedRows::Leave) const;
    bool exists(int number) const;

    // Row numbers (1-based, in line order) whose packing is "Single" (any case,
    // blanks ignored) while their factor is above 1.
    static QList<int> reservedPackingRows(const QList<OpeningStockLine>& lines);
    // A batch's rate per pack of `cf` base units as the rate of one base unit
    // (a line of single units); a factor below 1 leaves it.
    static Money perSingleUnit(Money perPack, Quantity cf);

    // The next "OS" number (the largest plus 1), read under lock: call it inside
    // the save's transaction, so two desks saving at once take different numbers
    // (takeOpeningStockNumber, which the Excel import numbers its voucher with).
    static int takeNumber(Connection& conn);

    // The rows of a voucher, for work that books its stock itself (the year
    // end), inside the caller's transaction; they throw on a failing statement
    // or a server warning.
    // Writes the voucher's master row and its lines (SlNo from 1, in order),
    // its FVNo `mark` (the window's vouchers carry "0"; the Excel import marks
    // its own).
    static void insertVoucherRows(Connection& conn, int code, int number, const QDate& date, qint16 depot,
                                  Money amount, const QString& remarks, const QList<OpeningStockLine>& lines,
                                  const QString& mark = QStringLiteral("0"));
    // Writes lines of the voucher `code` from a query giving, per line and in
    // this order: SlNo, PCode, Qty, BatchCode, Rate, SalesRate, tax, ast, vat,
    // cf, Packing, mrp (the columns a window's line fills; tax and ast are the
    // percents OpeningStockLine names so).
    static void insertVoucherLines(Connection& conn, int code, const QString& select, const QVariantList& params);
    // Books the voucher's amount as its one ledger line: the voucher's earlier
    // ledger lines (VType "OS", its number, whatever their date) come off their
    // ledgers' balances and go, then one "OPSTK" debit of `amount` dated `date`
    // goes in and raises that balance.
    static void postLedger(Connection& conn, int number, const QDate& date, Money amount, const QString& remarks);
    // After lines of the stored voucher changed: its Amt and OPSTK debit follow
    // its lines; a voucher left without lines is deleted with its debit.
    static void restate(Connection& conn, int code);

    // The product master's booking of a batch's opening stock, inside its
    // transaction (the batch row stored already). The batch's opening stock is
    // the sum of its "OS" voucher lines (every voucher and depot). The batch's
    // own voucher (its one line of single units at depot kProductMasterDepot,
    // no other line beside it) takes the batch's rates per single unit, its
    // amount and OPSTK debit with them. When the sum is `batch.qty` already
    // nothing else is written. Otherwise only the difference
    // moves: a rise goes onto the batch's single-unit line of the latest voucher
    // of depot kProductMasterDepot (on the day that line's stock stands), else
    // onto a new voucher dated `today` (its stock on the row of a purchase
    // invoice that received the batch at that depot, when there is one, the
    // day its line keeps as its stock date); a fall comes off the batch's
    // lines, latest voucher first, a line that reaches 0 removed and a voucher
    // left without lines deleted. Each voucher changed gets its amount and its OPSTK debit
    // again. Returns whether anything moved. Throws (a failing statement, a
    // server warning, a quantity below 0, a fall that would leave part of a
    // pack on a line kept in packs).
    static bool setBatchOpeningStock(Connection& conn, const BatchOpeningStock& batch, const QDate& today);

    // The head of the Excel import's voucher as its transaction holds it.
    struct VoucherHead {
        int code = 0, number = 0;
        QDate date;
        qint16 depot = 0;
        Money amount;
        QString remarks;
    };
    // The first "OS" voucher of `date` marked `mark`, its row locked for the
    // transaction; none when there is none.
    static std::optional<VoucherHead> lockMarkedVoucher(Connection& conn, const QDate& date, const QString& mark);

    // The Excel import's booking of one batch on a voucher of its own (`head`,
    // a master the caller made with insertVoucherRows or locked with
    // lockMarkedVoucher, inside its transaction; its amount follows the
    // change): the batch's line there becomes `line` (set in place, or
    // added after the last line; a quantity of 0 takes it off, and a voucher
    // left without lines is deleted with its debit). Only the change moves: the
    // stock by the line's base quantity at the voucher's depot, on the day the
    // batch's line there keeps as its stock date (else the voucher's date), and
    // the voucher's amount and its OPSTK debit by the line's amount. Throws (a
    // failing statement, a server warning, a quantity below 0, stock to take
    // back that is not at the voucher's depot).
    static void setVoucherLine(Connection& conn, VoucherHead& head, const OpeningStockLine& line);
    // A line and the line number it takes on its voucher.
    using NumberedLine = std::pair<int, OpeningStockLine>;
    // Whether the running stock and OPS of the batches of addVoucherLines
    // are still to rise by their lines, or rose already: new batch rows
    // written with their opening quantity as their Stock and OPS, which a
    // batch just inserted holds as it would after the rise. WrittenWithProducts
    // (closeVoucherLines): the lines' products too are new rows written with
    // the running stock their lines give them.
    enum class BatchStock { ToRaise, Written, WrittenWithProducts };
    // The Excel import's booking of many batches at once on its voucher, as
    // setVoucherLine books each: every line is a batch that has no line there
    // yet, added under its number with a quantity above 0; their stock rises
    // at the voucher's date and depot, and the voucher's amount and OPSTK
    // debit by their amounts. A few statements for them all, whatever their
    // number: lines numbered one after the other (as the import numbers a
    // block's) raise their products' running stock (and their batches',
    // unless Written) by one statement each over the lines just written,
    // summed by the server as the keys compare. Throws as setVoucherLine.
    static void addVoucherLines(Connection& conn, VoucherHead& head, const QList<NumberedLine>& lines,
                                BatchStock batches = BatchStock::ToRaise);
    // addVoucherLines in parts, for lines numbered one after the other
    // written some at a time, each statement sent (the server writes it while
    // the caller works on): a part's lines (sendVoucherLines: checked as
    // addVoucherLines checks them; `rises` gets their batches' rises, and
    // the amount they add is given), their stock movements at the voucher's
    // date and depot (sendVoucherMovements, some hundreds of rises a
    // statement); then, once the lines from `first` to `last` stand, the
    // running stock of their products (and batches, unless Written) raised
    // by them and the voucher's amount and debit moved by `change`
    // (closeVoucherLines, `rises` all of theirs).
    static Money sendVoucherLines(Connection& conn, const VoucherHead& head, const QList<NumberedLine>& lines,
                                  QList<StockChange>& rises);
    // Movements: a rise adds to its batch's row of the day where one stands
    // (AddToRows), or (NewRows, for batches the caller has just made, whose
    // rows cannot stand yet) is a row of its own, a plain insert the server
    // writes for less; a row that stands all the same fails it as a
    // duplicate key (1062), which the caller answers by writing the rises
    // again adding to the rows.
    enum class MovementRows { AddToRows, NewRows };
    static void sendVoucherMovements(Connection& conn, const VoucherHead& head, const QList<StockChange>& rises,
                                     MovementRows rows = MovementRows::AddToRows);
    static void closeVoucherLines(Connection& conn, VoucherHead& head, int first, int last,
                                  const QList<StockChange>& rises, Money change, BatchStock batches);
    // closeVoucherLines in parts too, for lines whose batches carry their
    // stock (Written): once a part's lines (numbered `first` to `last`) are
    // sent, their products' running stock rises by them (sendProductRises,
    // the statement sent, `rises` theirs), and once every part stands the
    // voucher's amount and debit move by `change` (closeRaisedVoucherLines).
    // With `missing`, the lines' product codes are taken as their products'
    // own, byte for byte: a line whose product is stored under no such code
    // raises nothing, and `missing` is called (it throws) once the answer
    // tells it, or at once where the statement could not tell it (codes not
    // of plain ASCII, one product's lines under codes of other letters).
    static void sendProductRises(Connection& conn, const VoucherHead& head, int first, int last,
                                 const QList<StockChange>& rises, std::function<void()> missing = {});
    static void closeRaisedVoucherLines(Connection& conn, VoucherHead& head, Money change);

    // Moves a batch's opening stock by `delta` base units: Inventory.OS of the
    // depot (a rise on the row of `date`; a fall off that row when it holds it,
    // else off the earliest row of the batch at the depot that does), the
    // running stock of product and batch, and the batch's OPS. The one place
    // opening stock moves (the batch master books through it too).
    static void moveOpeningStock(Connection& conn, const QDate& date, qint16 depot, const QString& p,
                                 const QString& b, Quantity delta);
    // moveOpeningStock for rises of many batches on one day and depot: a few
    // statements for them all (the batches' own stock and OPS left alone
    // where Written).
    static void raiseOpeningStocks(Connection& conn, const QDate& date, qint16 depot, const QList<StockChange>& rises,
                                   BatchStock batches = BatchStock::ToRaise);

    // Saves the voucher. New (isNew): the number is the next free one, taken
    // inside the transaction (the shown number is only a proposal); savedNumber
    // tells which. Otherwise the stored voucher of that number is taken back and
    // written anew under its Code, only while it is still the one recalled
    // (else recalledVoucherRefusal's text, nothing written). productCodes gets
    // the products whose stock moved (for the look-up list), on success: the
    // saved lines' and, over a stored voucher, those of the lines it held.
    Outcome save(const OpeningStockVoucher& voucher, bool isNew, int* savedNumber = nullptr,
                 QStringList* productCodes = nullptr, const StoredOpeningStock* recalled = nullptr);

    // The stored voucher of the number, or none. Throws DbException.
    std::optional<StoredOpeningStock> recall(int number) const;

    // Deletes the stored voucher: its stock, batch opening stock and ledger
    // debit taken back, its rows removed. Batches it created stay. With
    // `recalled`, only while the stored voucher is still that one.
    Outcome remove(int number, QStringList* productCodes = nullptr, const StoredOpeningStock* recalled = nullptr);

private:
    struct Stored {
        int code;
        QDate date;
        qint16 depot;
    };
    std::optional<Stored> lockStored(int number);
    // Takes the voucher's stock back: every line's base quantity off the opening
    // stock of its batch at the voucher's depot, off the running stock and off
    // the batch's OPS; then the voucher rows go. Throws when a line's stock is
    // not at the depot, so nothing is taken back twice or reported as taken.
    void takeBack(const Stored& stored, QStringList* codes);

    // Takes q off Inventory.OS as above; false when the product is gone (its
    // rows went with it); throws when the stock is at neither row.
    static bool takeBackInventory(Connection& conn, const QDate& date, qint16 depot, const QString& p,
                                  const QString& b, Quantity q);
    // Writes one line of the voucher `code` as line number slNo.
    static void insertLine(Connection& conn, int code, int slNo, const OpeningStockLine& line);
    // Writes the lines of the voucher `code` under their numbers; with
    // `send` the statement is sent (sendStrictBatch), its failure raised
    // before the next statement runs.
    static void insertLines(Connection& conn, int code, const QList<NumberedLine>& lines, bool send = false);
    // The running stock of the products and batches (unless Written) of the
    // lines numbered `first` to `last` of the voucher, just written, raised
    // by their base quantities (Qty x cf) summed by the server; with `send`
    // the products' statement is sent (sendStrict; there is no other then).
    static void raiseByLines(Connection& conn, const VoucherHead& head, int first, int last,
                             const QList<StockChange>& rises, BatchStock batches, bool send = false);
    // Checks the lines as addVoucherLines takes them, adds their batches'
    // rises to `rises` and gives the amount they add.
    static Money checkedRises(Connection& conn, const QList<NumberedLine>& lines, QList<StockChange>& rises);
    // Moves the batches' OPS by their quantities.
    static void moveBatchOps(Connection& conn, const QList<StockChange>& changes);
    // The import voucher's amount moves by `change`, and its OPSTK debit with
    // it (posted anew for the voucher's `first` line, or where it has none).
    static void moveImportAmount(Connection& conn, VoucherHead& head, Money change, bool first);
    // Takes the voucher's ledger lines back (as above) without posting anew.
    static void takeBackLedger(Connection& conn, int number);
    void exec(const QString& sql, const QVariantList& params);

    Connection& conn_;
};
