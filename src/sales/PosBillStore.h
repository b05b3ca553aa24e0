#pragma once

#include "core/db/Outcome.h"
#include "sales/PosLine.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Connection;

// A card payment taken on the bill's Payment tab: stored as the bill's
// payment row (mode "CC", the card number by its last four digits), which the
// credit-card sales report lists; it books nothing beyond the bill.
struct PosCardPayment {
    QString cardType; // "AE", "MC", "VC", "DI"
    QString number;   // as typed; stored by its last four digits
    QString bank;     // the bank ledger's code
    QDate expiry;
    QString verification;
    Money amount;
};

// A point-of-sale bill as the window hands it to the save.
struct PosBill {
    int number = 0;         // the number typed for the bill; 0 (or one that stands): the counter's next
    QDate date;
    qint16 depot = 1;
    QString partyCode;      // the party's ledger
    QString partyName;      // the party list's shown text (ledger line particulars)
    QString remarks;
    QString pName;          // the "Party Name" box
    QString doctorCode;     // a listed doctor; empty for none or a new one
    QString newDoctorName;  // a doctor typed that is not listed yet: stored with a new code
    QString salesman;       // empid; empty for none
    Money billDiscount;
    bool roundOff = false;
    int heldCode = 0;       // the held bill this one was taken back from (0: none)
    QString heldStamp;      // that held bill as it was taken back (HeldBill::stamp)
    QList<PosLine> lines;
    std::optional<PosCardPayment> card; // paid by card
};

// What a save gives back.
struct PosSaved {
    int number = 0;
    bool typedNumberStood = false;  // the typed number belonged to a sales invoice already
    int code = 0;
    QString doctorCode;
};

// What a product code (typed or scanned) finds: the product and the first of
// its batches the server returns; for a text that is no product's code and
// all digits, the batch whose bar code it is (`scanned`).
struct PosCodeHit {
    QString name;
    QString code;
    QString batch;
    Money salesRate;
    bool scanned = false;
};
// One indexed query for a product code; none when the product has no batch
// (or no batch carries the bar code). Throws DbException.
std::optional<PosCodeHit> posProductByCode(Connection& conn, const QString& code);

// A saved bill as the recall reads it.
struct StoredPosBill {
    int code = 0;
    bool pos = false;  // false: an invoice of the sales window
    qint16 depot = 1;
    QDate date;
    QString partyCode;
    Money amount;      // Amt: the net total
    QString remarks;
    QString pName;
    QString doctorCode;
    Money addDiscount;
    std::optional<PosCardPayment> card; // its card payment (the number's last four digits)
    QList<PosLine> lines;  // stored figures; product name and expiry filled in
    QString stamp;         // storedVoucherStamp as recalled
};

// Saves, recalls and deletes point-of-sale bills: sales invoices ("SI") with
// POS = 1 on the sales-invoice counter. A bill is saved under the number typed
// for it unless a sales invoice stands with that number (or takes it meanwhile):
// it then takes the counter's next. The counter is raised to a typed number
// above it and never lowered. A save writes the master and detail
// rows, the sales movement of every line (Inventory and the running stock of
// product and batch, in base units), balanced ledger lines with their ledger
// balances, a card payment's row, the counter, a new doctor, and takes a held
// copy off hold, all in one transaction. Nothing here shows or asks anything.
//
// - The number and the code are taken under lock together (CounterTakes,
//   whose read goes with the counters' lock); the details' batch sales rates
//   and unit PTR are read once the stock writes hold the batches, and the
//   rows are sent at once.
// - Ledger lines carry a line for every amount of the party's total, so the
//   voucher balances; a bill paid by card writes its one `Payments` row (mode
//   "CC", the last four digits) and no postings of its own.
// - A line whose batch is not on file refuses the bill with nothing written,
//   as in every sales save that moves stock (core/db/SaveLocks.h).
// - A save always writes a new bill (a saved bill shown is never saved
//   again). The window keeps the bill as it recalled it (StoredPosBill), and
//   Delete goes ahead only while the bill stored under the number still reads
//   the same (else voucherChangedDeleteText).
// bench/pos times a scan and a 100-line save.
class PosBillStore {
public:
    explicit PosBillStore(Connection& conn) : conn_(conn) {}

    static const QString kTransType;

    // The number the next bill takes: the counter plus 1 (empty when the
    // company lacks the "SI" counter). Throws DbException.
    QString nextNumber() const;
    // The numbers of the saved POS bills, oldest first.
    QList<int> billNumbers() const;

    Outcome save(const PosBill& bill, PosSaved* saved = nullptr);
    std::optional<StoredPosBill> recall(int number) const;
    // Takes the bill's ledger lines, balances and stock back and deletes it.
    // Only a POS bill is deleted. Given the bill as the window recalled it, the
    // stored bill is locked and read again first: one that is no longer that
    // bill (deleted at another desk and its number, maybe its Code, taken by a
    // new bill) is refused with voucherChangedDeleteText and nothing is deleted.
    Outcome remove(int number, const StoredPosBill* recalled = nullptr);

    // Runs inside a save's transaction just before each try of writing the
    // master row, with the code and number it is about to write (tests).
    static inline std::function<void(Connection&, int code, int number)> beforeMasterInsert;

    // A doctor code of the form D<n> no doctor has yet, the lowest n first.
    static QString newDoctorCode(Connection& conn);

private:
    // Inside the save: the typed number when it is free, else the counter's next.
    int takeNumber(int typed, bool* typedStood);

    Connection& conn_;
};
