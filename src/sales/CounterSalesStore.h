#pragma once

#include "core/hooks/OwedListRows.h"
#include "core/db/Outcome.h"
#include "core/numbers/Money.h"
#include "sales/CounterSalesLine.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class Connection;

// Why a counter bill may not be saved (BillBounds): a line's "Disc" past 100
// per cent (named with its row), or a bill total below 0; nothing when it stands.
std::optional<QString> counterBillRefusal(const QList<CounterSalesLine>& lines, Money billTotal);

// What a post writes besides the lines.
//
// Counter sales ("CS"): `sales/CounterSalesStore` saves a cash bill into the working table `countersales`
// and moves its stock at once; a post turns the waiting lines it loaded (told apart by `SlNo`, locked, so
// a bill saved at another desk meanwhile stays waiting) into one voucher with its two or three ledger
// lines (the pending total as shown, never rounded to whole units: a counter voucher books no round-off,
// and its registers show that total; its master's `tottax` is its lines' `taxamt`, as every sales
// document's, filled by the upgrade for counter sales posted before), and a re-post or a cancel takes the
// voucher's ledger lines and stock back first (the cancel re-reads `Cancelled` locked).
struct CounterPost {
    QDate date;
    QList<CounterSalesLine> lines;  // complete lines, in grid order
    Money total;                    // the pending total: the sum of the positive line amounts
    QString userId;
    qint16 depot = 1;               // the company's default depot
    bool discountLine = false;      // the discount switch: a third ledger line "DS" with 0
    QString salesLedgerName;        // particulars of the cash line
    QString cashLedgerName;         // particulars of the sales line
};

// A posted counter-sales voucher.
struct CounterVoucher {
    int code = 0;
    int number = 0;
    QDate date;
    qint16 depot = 0;
    bool cancelled = false;
    Money amount;
    QList<CounterSalesLine> lines;
};

// The counter-sales work on a connection. A bill save puts the bill's lines in
// the working table countersales and moves their stock at once; the waiting
// lines are posted as one "CS" voucher (master, detail, ledger lines and
// balances, the "CS" counter), which moves no stock for them; a posted voucher
// can be re-posted with new lines (its old ledger lines and stock movements
// taken back first) or cancelled (stock given back, ledger lines removed, kept
// with Cancelled = 1). Every save is one transaction; nothing here shows or asks
// anything. Lines carry their figures as the window priced them.
class CounterSalesStore {
public:
    explicit CounterSalesStore(Connection& conn) : conn_(conn) {}

    static const QString kTransType;  // "CS"
    static const QString kSalesLedger;  // "SA"
    static const QString kCashLedger;   // "CA"

    // The number the next posted voucher is offered: the "CS" counter plus 1;
    // with `owed` Take, the look-up lists' rows owed ride with the read.
    int nextNumber(OwedRows owed = OwedRows::Leave) const;
    // The largest SlNo waiting (0 for an empty table).
    int GiveMaxSlNo() const;

    // Saves one bill: each line's base quantity added to Sales of the Inventory
    // row of the date, product, batch and depot, the running stock of product
    // and batch lowered, and one countersales row per line numbered on from the
    // largest SlNo, every row carrying the bill total and the date.
    Outcome saveBill(const QList<CounterSalesLine>& lines, const QDate& date, qint16 depot, Money billTotal);

    // The waiting lines ordered by SlNo, with their products' names,
    // manufacturers, categories and batch expiries, in one query. Each keeps
    // the figures its bill was saved at, its amount among them (`amountKept`
    // false for a line saved before the amount was kept).
    QList<CounterSalesLine> pendingLines() const;

    // First post of waiting lines (each line's slNo names its countersales row):
    // the voucher takes the next "CS" number and Code under lock, and only the
    // rows posted leave countersales. It moves no stock: each detail line keeps
    // (InvDate) the date of its bill, on which its stock moved. A waiting row
    // that is gone (posted meanwhile at another desk) refuses the whole post.
    // savedNumber gets the number taken, only when posted.
    Outcome post(const CounterPost& post, int* savedNumber = nullptr);
    // Re-post of the posted voucher `number` with the post's lines: the old
    // ledger lines leave the balances, the old stock movements are reversed on
    // the dates they were made (each line's InvDate, else the voucher's), and
    // the voucher is written again under its Code and number with the new lines'
    // stock moved. countersales and the counter are not touched. A voucher that is
    // missing or cancelled is refused.
    Outcome repost(int number, const CounterPost& post);
    // Cancels the posted voucher: its stock given back (from the dates a
    // re-post takes it back from), Cancelled set, its ledger lines out of the
    // balances and deleted. The voucher is re-read locked inside the
    // transaction; one that is missing or already cancelled changes nothing. productCodes gets the voucher's products when cancelled.
    Outcome cancel(int number, QStringList* productCodes = nullptr);

    // The posted voucher of the number; none when there is none. Throws DbException.
    std::optional<CounterVoucher> recall(int number) const;

    // Names (upper case) of the bill lines whose batch would go below its stock
    // on the date at the depot, counting the lines of the same batch above them.
    QStringList billShortages(const QList<CounterSalesLine>& lines, const QDate& date, qint16 depot) const;
    // Names (upper case) of the products whose batches a post leaves below 0:
    // for a first post the stock already moved; for a re-post of `repostNumber`
    // the new lines' need against the stock with the old voucher given back.
    QStringList postShortages(const QList<CounterSalesLine>& lines, const QDate& date, qint16 depot,
                              int repostNumber = 0) const;

    // Detail rows written by one multi-row insert of a post.
    static constexpr int kDetailRowsPerStatement = 200;

private:
    // stockDates: the Inventory date of each line's stock, in the lines' order.
    void writeVoucher(int code, int number, const CounterPost& post, const QVariantList& stockDates);
    void reverseLedger(int number);
    void reverseStock(int code, const QDate& date, qint16 depot, QStringList* codes);
    void moveStock(const CounterSalesLine& line, const QDate& date, qint16 depot);
    // The stock of each batch the lines name, under its batchKey, read at once.
    QHash<QString, Quantity> stocksOf(const QList<CounterSalesLine>& lines, const QDate& date, qint16 depot) const;

    Connection& conn_;
};
