#pragma once

#include "core/books/StoredDocumentLine.h"
#include "core/db/DataTable.h"
#include "core/db/Outcome.h"
#include "core/stock/BaseQuantity.h"
#include "core/stock/ChargedTaxes.h"
#include "core/numbers/Money.h"
#include "sales/SalesDocument.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class Connection;
class KeptCheques;
class Recordset;

// Why a sales document may not be saved with its foot's figures (BillBounds):
// the sales window's "Add. Discount" past the net total and the add/less
// total it is taken off, an older form's "Cash Disc" past its lines' total,
// a "Grand Total" below 0, a line's discount past its value (quantity x
// rate), a line's discount per cent (or the insurance
// company's discount or contribution per cent) outside 0 to 100, whether
// typed, pasted or recalled; nothing when it stands. Every form of every type
// (invoice, return, estimation) is held to it: the boxes when left, the save
// again before anything is written.
std::optional<QString> salesFootRefusal(const SalesDocument& doc);

// The company switches that decide which lines and columns a sales save writes.
// The tax switches (taxVat, taxDiscount, vatForFree) decide none: every amount
// the lines charge is booked, the VAT of their free goods with the VAT.
struct SalesSaveSettings {
    bool taxVat = false;     // VAT slabs in use
    bool taxDiscount = false;
    bool roundOff = false;   // "RO" line
    bool salesFree = false;  // free quantities are stored
    bool vatForFree = false;
    bool dosage = false;     // dosage codes are stored
    QString userId;
    // From the program state of the open company.
    static SalesSaveSettings current();
    // The same for a document shown from a stored one with free goods (a
    // recall, an invoice drawn into a return, an estimation into an invoice:
    // SalesSave::keepsFreeGoods): it keeps storing and moving them whatever
    // the free-goods switch says now, so an unchanged re-save leaves the
    // document and its stock as they were. The windows hold the flag
    // (`frmnewsales::keepsFreeGoods_`, `OlderSalesWindow::keepsFreeGoods_`):
    // the free cells filled as stored, the lines priced and totalled with
    // free goods; the free cell stays hidden and shut with the switch off. A
    // new document follows the switch.
    static SalesSaveSettings current(bool keepsFreeGoods);
};

// Saves, recalls and cancels sales documents: invoices ("SI"), returns ("SR")
// and estimations ("PS"). A save writes, in one transaction, the stock
// movements of its lines (invoices and returns not made from a delivery note),
// the TransactionMaster and TransactionDetail rows, and for invoices and
// returns the document's GeneralLedger lines with the running balances and the
// payment rows with their receipt vouchers and cheque records. A re-save first
// takes back everything the stored version wrote. Nothing here asks or shows
// anything: the window asks its questions before, and prints after the commit.
class SalesSave {
public:
    explicit SalesSave(Connection& conn, SalesSaveSettings settings = SalesSaveSettings::current())
        : conn_(conn), settings_(std::move(settings)) {}

    struct Stored;

    struct Result {
        qint64 voucherNo = 0;   // the number the document was stored under
        int code = 0;           // its TransactionMaster Code
        QString doctorCode;     // the code a typed doctor was added under
    };

    // Saves the document: new (isNew) under the next free number of its kind
    // taken inside the transaction, or over the stored document of its number.
    // A re-save goes ahead only over the document as it was recalled
    // (`recalled`, from `recall`): one changed at another desk meanwhile, or
    // removed there and its number taken by another document, is refused with
    // voucherChangedText and nothing is written; so is a re-save naming no
    // recalled document while one stands under the number. A document removed
    // with its number left free is written anew under a fresh Code.
    // A ledger or bank name that no ledger has stops the save with its name.
    // A return's damaged lines are written off on a damage voucher ("DG",
    // through the damage store, inside this transaction) named by the return's
    // DmgVNo; a re-save first removes the damage voucher the stored return raised.
    // Each line carries its tax breakdown from SalesLineTaxes::breakdown, the
    // figures the window shows: a medicine's VAT at the company's decimals and
    // its cess beside it add up to its Tot. Tax (the VAT of its free units
    // inside its VAT); a non-medicine line's taxes 1 to 3, VAT and cess at the
    // company's decimals, the last one charged taking what its Tot. Tax holds
    // beside the others (its free quantity's VAT among them, `freeVat`).
    // result is set only when the document was committed.
    Outcome save(const SalesDocument& doc, bool isNew, Result* result = nullptr, const Stored* recalled = nullptr);
    // The same save of a document whose lines' tax figures are worked out
    // while its locks are read: `complete` finishes the document (the
    // window's breakdown of each line's taxes) once a new document's locking
    // statement is sent and before its answer is taken, so the window's work
    // and the server's round trip overlap. It may change the lines' tax
    // figures alone (the locking statement is made without them). It runs
    // once, however often the guard runs the transaction; a re-save's
    // document is completed before anything else (its plan compares its
    // lines). What `complete` throws is thrown from here, after the rollback;
    // a save refused before its transaction never calls it.
    Outcome saveCompleting(SalesDocument doc, bool isNew, const std::function<void(SalesDocument&)>& complete,
                           Result* result = nullptr, const Stored* recalled = nullptr);

    // The batch rows of a new invoice's lines as the caller read them a moment
    // before its save, outside the transaction (the sales window's check
    // read): a row for each batch on file, its pcode and batchcode as stored,
    // then cf, MRP, salesrate, salesrate2 and PTR. The next save's first run
    // takes them in place of reading them with its locks where that read
    // would lock nothing (a new invoice that moves stock reads its batches as
    // last committed and locks them by its stock writes) and every code is
    // plain ASCII; it checks its lines' batches against them as its locking
    // statement would. A run again after a lost lock race, and any other
    // save, reads them with its locks.
    void useLineBatchesRead(DataTable rows) { linesBatchesRead_ = std::move(rows); }
    // What the caller reads once the save is committed, made ready at the
    // end of each run of the transaction (`send` sends it with
    // Connection::sendQueryAfterCommit), so that its request goes to the
    // server with the commit's and reads what the commit wrote. A save
    // refused or failed sends nothing after its rollback.
    void readAfterCommit(std::function<void()> send) { afterCommit_ = std::move(send); }

    // Cancels the stored document: its stock, ledger lines with their balances
    // and payment postings are undone and its master row marked cancelled, its
    // rows kept; the damage voucher a return raised is removed with its stock. A document already cancelled is refused; a number with no
    // document changes nothing. Given the document as it was recalled, the
    // cancel goes ahead only while the stored one still reads the same (else
    // voucherChangedDeleteText, nothing written). productCodes gets the
    // products whose stock moved. While an older invoice not cancelled sets a
    // return off, the return is not cancelled (ReturnSetOff::cancelRefusal,
    // naming the invoice; the return window refuses before its question too,
    // `mayDelete`) nor saved again under another party or amount (the save
    // reads the rewritten return against the invoice's `RetVno` and `RetAmt`,
    // ReturnSetOff::saveRefusal, on the invoice's locked row);
    // `TransactionMaster.RetVno` is indexed for these reads.
    Outcome cancel(const QString& type, qint64 voucherNo, QStringList* productCodes = nullptr,
                   const Stored* recalled = nullptr);

    // A stored document as the window shows it again; none when there is no
    // document of that kind and number (cancelled ones included).
    struct StoredLine : StoredDocumentLine {
        QString dosageCode;
        // As the older invoice reads them back: the discount percentage, the
        // VAT rate, the AST and VAT amounts, the rate type's place (-1: none),
        // the batch's sales rate and the cf.
        Money discPer = {}, vatPercent = {}, astAmount = {}, vatAmount = {};
        std::optional<Money> salesRate = {};  // none where the sales window saved the line
        int rateId = -1;
        int cf = 1;
        // The insurance company's contribution and discount percents it was
        // priced at; none for a line priced without a company.
        std::optional<Money> companyContribPercent = {}, companyDiscPercent = {};
    };
    struct StoredAdjustment {
        bool add = true;
        QString ledgerCode, ledgerName;
        Money amount;
    };
    struct StoredPayment {
        QString mode, number, cardType, bankName, bankCode;
        QDate expiry;
        QString verification;
        Money amount;
    };
    struct Stored {
        int code = 0;
        QDate date;
        QString regNo, estimationNo, deliveryNoteNo, patientName, partyCode, doctorCode, salesmanCode, areaCode,
            companyLedger, remarks, currencyCode;
        QVariant depot, dueDays;
        Money netTotal, totalDiscount, addDiscount, totalTax, vatForFree;
        Money roundOff;  // credits less debits on "RO"
        Money exRate;    // the rate of currencyCode the document was saved with
        bool cancelled = false;  // Cancelled is 1
        // Cancelled as stored (null: 0). The older forms show a document
        // marked 1 or -1 as cancelled and take one marked 0 only.
        qint32 cancelledMark = 0;
        bool cancelledEitherSign() const { return cancelledMark == 1 || cancelledMark == -1; }
        QString salesAccount = {};  // the sales ledger it posted to
        qint32 regYear = 0;
        qint64 returnNo = 0;
        Money returnAmount = {}, companyDiscount = {}, companyContribution = {};
        qint64 damageNo = 0;  // the damage voucher an older return raised (DmgVNo), 0: none
        // Saved by an older form (the older invoice, estimation or return,
        // which keep the company figures): its CashDisc is the bill's cash
        // discount. The sales window keeps its lines' discounts there and the
        // bill's own discount in AddDiscount.
        bool olderForm = false;
        // The discount taken off the whole bill, whichever window saved it.
        Money billDiscount() const { return olderForm ? totalDiscount : addDiscount; }
        QList<StoredLine> lines;
        QList<StoredAdjustment> adjustments;
        QList<StoredPayment> payments;
        QString stamp;   // storedVoucherStamp of the document and its payment rows, as recalled
    };
    // Both windows keep the document as they recalled it, and a re-save or
    // cancel goes ahead only while it still reads the same (`stamp`). The
    // sales window's estimations (party in `LedCodeCr`, company figures null)
    // recall in the older estimation too: the party is read from the debit
    // side only when `CompContribution` is stored. Add/less lines read back
    // by `blnAdjust <> 0`, never the party's line. The recall and what a
    // stored document posted are in SalesRecall.cpp.
    std::optional<Stored> recall(const QString& type, qint64 voucherNo) const;
    // Whether a document shown from these stored lines (recalled, or copied
    // into another document) keeps their free goods: any of them has some.
    static bool keepsFreeGoods(const QList<StoredLine>& lines);

    // A document keeps the columns and the posting plan of the window that
    // saved it. An older invoice or estimation saved over a document the sales
    // window saved (`stored`, not olderForm) is written in the sales window's
    // plan, fed the figures the older form shows: its lines as they stand (a
    // line standing as stored with what it was saved with), its lines'
    // discounts as the document's total discount, whatever the older form
    // takes off the lines' total as the additional discount, its rounding as
    // the round-off, the gross as the sales window works it (quantity x rate
    // of every line). What the older form has no field for comes from the
    // stored document: its sales ledger, its company, its due days, the VAT of
    // its free goods while every line stands as stored, its estimation and
    // note numbers; a line standing as stored carries its dosage code and
    // batch rates in the kept cell. So an unchanged re-save leaves every table
    // as it was, and an edited one posts as the sales window would. The plan
    // books every amount the lines charge (taxes 1 to 3 to "T1S" to "T3S", the
    // VAT to "VS", kept in the detail columns) whatever the company's tax
    // labels and VAT slabs, so the voucher balances either way. The older
    // invoice shows such an invoice's bill discount beside its lines'
    // discounts.
    //
    // The older return, which rounds nothing, has its grand total rounded as
    // the sales window rounds it (SalesRounding) when roundOff; its
    // registration number stays as stored while it reads as the same number,
    // its RefNo too; an invoice it names goes where the sales window keeps it
    // (`FVNo`). An older form's document with a sales return set off or an
    // insurance company's contribution stays in its own plan (the sales
    // window's plan posts neither). The save does this itself.
    static SalesDocument inSalesWindowPlan(const SalesDocument& older, const Stored& stored, bool roundOff);

    // The other way round: the sales window saving over a document an older
    // form saved (olderForm) writes it in that form's plan (columns and ledger
    // lines), fed the figures the sales window shows: its lines (a line
    // standing as stored with its rate type, batch rate and company shares),
    // its bill discount as the cash discount, the grand total before rounding,
    // the net total rounded as the older invoice and estimation round it
    // (OlderInvoiceFigures::roundedNet, when roundOff). What the sales window
    // has no field for comes from the stored document: the return set off,
    // the sales ledger, the company, a line standing as stored's rate type,
    // batch rate, whole tax and company shares, and the company's discount and
    // contribution while every line stands as stored. The sales window shows
    // such a document's cash discount as its additional discount, beside its
    // lines' discounts. A sales-window save over an older form's document
    // carrying an insurance company's discount or contribution with any line
    // changed, added or removed is refused with insuredOlderDocumentText,
    // nothing written: the sales window prices no company's share (such a
    // document is edited in the older form).
    static SalesDocument inOlderPlan(const SalesDocument& window, const Stored& stored, bool roundOff);
    static QString insuredOlderDocumentText();

    // What the stored document posted to a ledger, debit positive: its own
    // ledger lines and those of the receipts its payments made, which a re-save
    // takes back. A cancelled document has posted nothing.
    Money postedToLedger(const Stored& stored, const QString& ledCode) const;

    // The payment words the grid shows for the stored codes.
    static QString paymentModeWord(const QString& code);
    static QString cardTypeWord(const QString& code);

    // Base quantity of a line: quantity x cf + free quantity.
    static Quantity baseQuantity(Quantity qty, int cf, Quantity free) {
        return ::baseQuantity(qty, cf, free, FreeQuantity::BaseUnits);
    }

    // The two-letter payment codes the Payments table keeps.
    static QString paymentModeCode(const QString& mode);
    static QString cardTypeCode(const QString& cardType);

    // The sales ledger of a kind: "SR" for a return, else "SA"; and its name.
    static QString salesLedger(const QString& type);
    static QString salesLedgerName(const QString& type);

    // Inside a caller's transaction: removes the receipt vouchers, cheque
    // records with their bounces and Payments rows of the invoice's payments.
    // A receipt counter steps back only when it holds the removed receipt's
    // number. kept, when given, gets what the bank said of their cheques
    // (cleared, bounced), for the receipts written anew.
    void removePayments(const QString& type, qint64 voucherNo, KeptCheques* kept = nullptr);

    // Inside a caller's transaction: takes back the GeneralLedger lines of the
    // voucher with their running balances.
    void removeLedgerLines(const QString& type, qint64 voucherNo);

    // Inside a caller's transaction: gives back the stock the stored lines of
    // the document `code` took (or brought back, for a return) at that date and depot.
    void takeBackStock(const QString& type, int code, const QDate& date, qint16 depot, QStringList* codes = nullptr);

private:
    // `save` reads as the list of its steps (SalesSave.cpp). Before the
    // transaction: a re-save in the plan of the window that stored the
    // document (saveInStoredPlan), what refuses it at once (refusedAtOnce),
    // the posting begun (startPosting), the party and ledgers it names
    // (namesAsked, readPartyAndLedgers; a new invoice plans them with its
    // locks, planNamesWithLocks).
    //
    // Then, in one transaction, saveSteps, in the order of their statements:
    //   1. a re-save's turn and stored row (lockStoredDocument); a new
    //      document's numbers asked (askNumbers);
    //   2. the counters, batches and ledgers in the one lock order, a new
    //      invoice's names with them (lockRows over lockRowsInOrder,
    //      takeNamesReadWithLocks, takeNames);
    //   3. a typed doctor added (takeDoctor);
    //   4. a new document's number and Code (takeNumberAndCode), or the stored
    //      version taken back (takeBackStored: ledger lines and payments, its
    //      numbers read again, stock, damage voucher, rows);
    //   5. the lines' batches (readLineBatches), the stock (moveStock), a
    //      return's damage voucher (writeDamageVoucher);
    //   6. the master (writeMaster), the detail rows (writeDetailRows), the
    //      ledger lines with an invoice's receipts, cheque records and payment
    //      rows (writeLedgerLines), an older invoice's return set-off checked,
    //      a re-save's counter (writeCounterAsStored).
    //
    // The guard commits and savedOutcome gives the outcome. Each step is given
    // what it needs: the kind of save (SaveCase), the accounts it names
    // (NamesAsked), the posting (Posting, SalesPosting.h), the stored row a
    // re-save locked (StoredRow), the lines' batches (LineBatches), what one
    // run of the transaction gives back (Run).
    struct SaveCase;
    struct NamesAsked;
    struct LedgerNameRow;
    struct Posting;
    struct StoredRow;
    struct LineBatches;
    struct Run;
    static QString saveCaption(const QString& type);
    // A re-save in the plan of the window that stored the document
    // (inSalesWindowPlan, inOlderPlan), or its refusal; none where the
    // document keeps the plan it comes in (SalesSavePlans.cpp).
    std::optional<Outcome> saveInStoredPlan(const SalesDocument& doc, bool isNew, Result* result,
                                            const Stored* recalled);
    static SaveCase saveCase(const SalesDocument& doc, bool isNew);
    static std::optional<Outcome> refusedAtOnce(const SaveCase& k);
    static Posting startPosting(const SaveCase& k);
    static NamesAsked namesAsked(const SaveCase& k, const Posting& p);
    std::optional<Outcome> readPartyAndLedgers(const SaveCase& k, const NamesAsked& n, Posting& p);
    static void planNamesWithLocks(const NamesAsked& n, const QStringList& asked, const QStringList& places,
                                   Posting& p);
    static std::optional<QString> takeNames(const NamesAsked& n, const std::vector<LedgerNameRow>& rows,
                                            const std::function<QVariant(int)>& value, Posting& into);
    bool saveSteps(const SaveCase& k, const NamesAsked& n, const Stored* recalled, Posting& p, Run& run);
    bool lockStoredDocument(const SaveCase& k, const Stored* recalled, Posting& p, StoredRow& stored, Run& run);
    void askNumbers(const SalesDocument& doc, Posting& p);
    bool lockRows(const SaveCase& k, const NamesAsked& n, const StoredRow& stored, Posting& p, Recordset& batchRows,
                  Run& run);
    QString takeDoctor(const SalesDocument& doc, Run& run);
    void takeNumberAndCode(const SalesDocument& doc, Posting& p);
    bool takeBackStored(const SaveCase& k, const StoredRow& stored, Posting& p, Run& run);
    LineBatches readLineBatches(const SaveCase& k, Recordset& batchRows);
    bool moveStock(const SaveCase& k, const LineBatches& batches, const Posting& p, Run& run);
    bool writeDamageVoucher(const SaveCase& k, const LineBatches& batches, const Posting& p, int& damageNo,
                            Run& run);
    void writeMaster(const SaveCase& k, const Posting& p, const QString& doctor, int damageNo);
    // The detail rows keep the tax columns as every reader takes them: the
    // GST/CST amount in `tax`, the AST amount in `ast` (and `astamt`), the VAT
    // rate in `vat`, the line's whole tax in `taxamt`, the percents in
    // `tax1per` and `tax3per` (`tax2per` 0).
    void writeDetailRows(const SaveCase& k, const LineBatches& batches, const Posting& p);
    void writeLedgerLines(const SaveCase& k, Posting& p);
    void writeCounterAsStored(const QString& type);
    static Outcome savedOutcome(const SaveCase& k, const Outcome& out, const Posting& p, const Run& run,
                                Result* result);
    // A document's rows beyond its master, detail and ledger rows, which its
    // stamp reads too: its payments.
    static const QStringList& alsoStored();

    // Inside the caller's transaction: the damage voucher of that number with its stock.
    Outcome removeDamageVoucher(int number);
    // The ledger lines, receipts and payment rows the save posts, in the plan
    // of its window (SalesPosting.cpp).
    void writeLines(Posting& p, const SalesDocument& doc);
    // The older invoice's plan (Form::OlderInvoice): the sales account of the
    // settings takes the whole bill less the add/less total, the insurance
    // company its contribution, the party the rest (a cash customer's payment
    // rows in the invoice itself, the rest less the contribution in its cash,
    // so the voucher balances), the add/less rows their ledgers; no tax,
    // discount or round-off lines. The sales, company and party lines are
    // `SlNo` 1; a cash customer's payment lines and its rest, and the add/less
    // lines, are numbered on from 1.
    void writeOlderInvoiceLines(Posting& p, const SalesDocument& doc);
    // The older estimation's plan (Form::OlderEstimation): the older invoice's
    // columns, the party in `LedCodeDr` and the sales account in `LedCodeCr`,
    // the company figures, and ledger lines of type "PS" that no balance
    // counts (sales and party both `SlNo` 1: the party the net total, the
    // sales account the net total less the add/less total, one line per
    // add/less row flagged `blnAdjust` -1, so its debits equal its credits as
    // an invoice's do); no stock moves. A re-save or cancel drops those lines
    // without touching a balance. Its master keeps the currency converter's
    // code and rate, as the older invoice's does.
    void writeEstimationLines(Posting& p, const SalesDocument& doc);
    void postPayments(Posting& p, const SalesDocument& doc);
    // Asks for the receipt numbers and cheque-record codes postPayments takes.
    void askPaymentNumbers(Posting& p, const SalesDocument& doc);
    void ledgerLine(Posting& p, const QString& vtype, qint64 vno, int slNo, const QString& led, Money amount,
                    bool debit, const QString& particulars, const QVariant& tvType, const QVariant& tvNo,
                    bool adjust = false);
    // Writes the ledger lines ledgerLine gathered and moves their balances.
    void flushLedger(Posting& p);
    int takeReceiptNo(Posting& p, const QString& type);
    // Locks, in the order every save takes them (core/db/SaveLocks.h), the
    // counters, batches and ledgers the save (and the stored version it
    // replaces) will write. Gives the first line whose batch is not on file,
    // of a save that moves stock. A new invoice's locking statement reads its
    // batches as last committed (StockRows::ReadOnly) and takes the stock
    // step by its writes (lockAndMoveLinesStock, core/stock/LockedStock.h);
    // its one balance update (sbUpdateLedBalances) takes the ledgers.
    std::optional<std::pair<QString, QString>> lockRowsInOrder(Posting& p, const SalesDocument& doc, bool isNew,
                                                               int storedCode, bool takesBackStock, bool movesStock,
                                                               Recordset* batchRows = nullptr);
    // The names a new invoice read with its locks, taken into the posting.
    static void takeNamesReadWithLocks(const QList<QVector<QVariant>>& namesRows, Posting& p);

    Connection& conn_;
    SalesSaveSettings settings_;
    // The caller's work done while a new document's locking statement is
    // read (the save completing its document), once: emptied when run.
    std::function<void()> whileLocking_;
    std::function<void()> afterCommit_;  // readAfterCommit's
    // The lines' batch rows the caller read (useLineBatchesRead), for the
    // first run of the next save: emptied when taken.
    std::optional<DataTable> linesBatchesRead_;
};
