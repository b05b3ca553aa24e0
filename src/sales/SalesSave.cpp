#include "sales/SalesSave.h"

// How the save keeps its round trips few (sales_save_bench counts them).
// Its reads:
// - Before its transaction it reads the party's head and every ledger it
//   names in one statement (a new invoice: with its locks).
// - It reads its batches' cf, MRP and rates with the statement that locks
//   them (lockStockRowsReading). A new document locks its turn, counters,
//   products and batches with one statement (lockTurnCountersAndStockReading)
//   whose later parts read what its numbers are taken by and the names; a new
//   invoice reads its batches there without locking them (its stock writes
//   lock them), so the server spends no planning on an order; the sales
//   window's new invoice hands over the batch rows its check read a moment
//   before (useLineBatchesRead) and that statement reads none.
// - That statement's text is made once for each shape it meets (the counts of
//   counters, products, batch pairs and checked pairs, the columns and parts)
//   and kept for the thread, a few dozen at most. Its batches are one list of
//   key pairs, `(pcode, batchcode) IN (...)`, which the server plans far
//   quicker than ORed pairs; a line of plain ASCII codes is matched to its
//   locked batch row here, by CodeKeys, the server comparing only the others.
// - That statement goes to the server with the transaction's BEGIN, and the
//   caller's read after the save (readAfterCommit) with its COMMIT.
// - Its writes, from the counters' update to the ledger lines, go to the
//   server one behind another (Connection::SendsBehind), their answers taken
//   together at the next read or at the commit.
//
// Its writes:
// - Every number and code with one read and one counter update
//   (CounterTakes); the cheque records with one statement a table; the ledger
//   lines and their balances with one statement each (sbUpdateLedBalances).
// - Its lines in one statement, a column that holds one constant on every
//   line (no value, empty text, an amount of nought) written as that constant
//   in the text rather than bound line by line; the stock of all its lines in
//   one statement for the movement rows and one each for the products' and
//   batches' running stock (moveLinesStock, over addInventoryMovements and
//   sbUpdateStocks).

#include "sales/SalesPosting.h"

#include "platform/MsgBox.h"

#include "core/books/BillBounds.h"
#include "core/books/ChequeRows.h"
#include "core/books/LedgerBalances.h"
#include "core/books/LedgerLines.h"
#include "core/books/LedgerSql.h"
#include "core/books/StoredVoucherStamp.h"
#include "core/books/VoucherChecks.h"
#include "core/db/CodeKeys.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/numbers/Formatting.h"
#include "core/state/TaxSwitches.h"
#include "core/state/ProgramState.h"
#include "core/stock/ClosingStock.h"
#include "core/stock/LockedStock.h"
#include "core/stock/SinglePack.h"
#include "core/stock/StockMovements.h"
#include "masters/frmDoctors.h"
#include "platform/MsgBox.h"
#include "sales/LineFigures.h"
#include "sales/OlderInvoiceFigures.h"
#include "sales/ReturnSetOff.h"
#include "sales/SalesRounding.h"
#include "stock/StockAdjustStore.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QScopeGuard>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace {

QString trimmedUpper(const QString& s) { return s.trimmed().toUpper(); }

// The texts of a short list each once, where first given (as
// removeDuplicates leaves them, without its table).
void dropRepeats(QStringList& texts) {
    qsizetype kept = 0;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (std::find(texts.cbegin(), texts.cbegin() + kept, texts.at(i)) == texts.cbegin() + kept)
            texts.swapItemsAt(kept++, i);
    texts.resize(kept);
}

QString alreadyCancelledText() { return QStringLiteral("This bill is already cancelled."); }

// A stored document's RefNo names the delivery note it was made from (whose
// stock moved already) only on an invoice; a return keeps its invoice there.
bool storedFromNote(const QString& type, const QVariant& refNo) {
    return type == QLatin1String("SI") && refNo.toInt() != 0;
}

// The TransactionDetail columns a sales line fills, in the order of its
// values: true for a number column, false for a text one (PCode, BatchCode,
// Packing, DosCode).
constexpr bool kDetailNumberColumns[] = {true, true, false, true, true, false, true, true, true, true, true,
                                         true, true, true,  true, true, false, true, true, false, true, true,
                                         true, true, true,  true, true, true,  true, true, true,  true};

// One line's values written as their texts straight into the rows (a null
// cell NULL), as executeStrictBatch hands them to the server.
struct DetailCells {
    RawBatch& rows;
    void operator()(const QString& text) { appendBatchValue(rows, text); }
    void operator()(int n) {
        char text[16];
        rows.append(text, std::to_chars(text, text + sizeof text, n).ptr - text);
    }
    template <class Kind>
    void operator()(Decimal4<Kind> figure) {
        appendBatchValue(rows, figure);
    }
    template <class Kind>
    void operator()(const std::optional<Decimal4<Kind>>& figure) {
        if (figure) (*this)(*figure);
        else rows.appendNull();
    }
    void null() { rows.appendNull(); }
};

// Whether a cell is an amount of nought as the amounts give their text ("0.0000").
bool zeroAmountText(const RawBatch& rows, const RawBatch::Cell& c) {
    const char* t = rows.data(c);
    return c.size > 0 && std::all_of(t, t + c.size, [](char ch) { return ch == '0' || ch == '.'; });
}

// The row of values of every line of `rows`: a column that holds the same
// constant on every line (no value, empty text, an amount of nought: columns
// the company's switches or the window leave unfilled) is written as that
// constant in the statement's text and its cells are left out of `bound`, so
// the server converts none of them; every other column stays a placeholder,
// its cells in `bound`.
template <size_t N>
QString constantColumnsAsText(const RawBatch& rows, const bool (&numberColumns)[N], RawBatch& bound) {
    const int width = int(N), lines = rows.size();
    QString row = QStringLiteral("(");
    std::vector<bool> kept(N, true);
    for (int c = 0; c < width; ++c) {
        bool none = true, empty = true, zero = numberColumns[c];
        for (int l = 0; l < lines && (none || empty || zero); ++l) {
            const RawBatch::Cell& v = rows.cell(l, c);
            none = none && v.isNull();
            empty = empty && v.size == 0;
            zero = zero && zeroAmountText(rows, v);
        }
        kept[size_t(c)] = lines == 0 || !(none || empty || zero);
        if (c > 0) row += QStringLiteral(", ");
        row += kept[size_t(c)] ? QStringLiteral("?")
               : none          ? QStringLiteral("NULL")
               : empty         ? QStringLiteral("''")
                               : QStringLiteral("0");
    }
    bound.columns = int(std::count(kept.begin(), kept.end(), true));
    bound.cells.clear();
    bound.cells.reserve(size_t(lines) * size_t(bound.columns));
    // The kept cells' bytes, in their order, into one buffer of their length.
    qsizetype size = 0;
    for (int l = 0; l < lines; ++l)
        for (int c = 0; c < width; ++c)
            if (kept[size_t(c)] && !rows.cell(l, c).isNull()) size += rows.cell(l, c).size;
    bound.bytes = QByteArray(size, Qt::Uninitialized);
    char* out = bound.bytes.data();
    qsizetype at = 0;
    for (int l = 0; l < lines; ++l)
        for (int c = 0; c < width; ++c)
            if (kept[size_t(c)]) {
                const RawBatch::Cell& v = rows.cell(l, c);
                if (v.isNull()) {
                    bound.cells.push_back(RawBatch::Cell{});
                    continue;
                }
                bound.cells.push_back(RawBatch::Cell{at, v.size});
                if (v.size > 0) std::memcpy(out + at, rows.data(v), size_t(v.size));
                at += v.size;
            }
    return row + QLatin1Char(')');
}

}  // namespace

const QStringList& SalesSave::alsoStored() {
    static const QStringList rows{QStringLiteral("SELECT * FROM Payments WHERE VNo = ? AND VType = ?")};
    return rows;
}

SalesSaveSettings SalesSaveSettings::current() {
    const TaxSwitches tax = TaxSwitches::current();
    return {.taxVat = tax.vatEnabled, .taxDiscount = tax.discountEnabled, .roundOff = gRoundOff,
            .salesFree = tax.salesFree, .vatForFree = tax.vatForFree, .dosage = gBlnDosage, .userId = gUserId};
}

SalesSaveSettings SalesSaveSettings::current(bool keepsFreeGoods) {
    SalesSaveSettings s = current();
    if (keepsFreeGoods) s.salesFree = true;
    return s;
}

bool SalesSave::keepsFreeGoods(const QList<StoredLine>& lines) {
    return std::any_of(lines.cbegin(), lines.cend(), [](const StoredLine& l) { return !l.freeQty.isZero(); });
}

QString SalesSave::paymentModeCode(const QString& mode) {
    const QString m = trimmedUpper(mode);
    if (m == QLatin1String("CASH")) return QStringLiteral("CA");
    if (m == QLatin1String("CHEQUE")) return QStringLiteral("CQ");
    if (m == QLatin1String("CREDIT CARD")) return QStringLiteral("CC");
    return m.left(2);
}

QString SalesSave::cardTypeCode(const QString& cardType) {
    const QString c = trimmedUpper(cardType);
    if (c.isEmpty()) return {};
    if (c == QLatin1String("AMERICAN EXPRESS")) return QStringLiteral("AE");
    if (c == QLatin1String("MASTER CARD")) return QStringLiteral("MC");
    if (c == QLatin1String("VISA")) return QStringLiteral("VC");
    if (c == QLatin1String("DISCOVER")) return QStringLiteral("DI");
    return c.left(2);
}

QString SalesSave::salesLedger(const QString& type) {
    return type == QLatin1String("SR") ? QStringLiteral("SR") : QStringLiteral("SA");
}

QString SalesSave::salesLedgerName(const QString& type) {
    return type == QLatin1String("SR") ? QStringLiteral("Sales Return") : QStringLiteral("Sales Account");
}

Outcome SalesSave::removeDamageVoucher(int number) {
    // A damage voucher already gone leaves nothing to undo.
    if (!voucherNumberStands(conn_, number, QStringLiteral("DG"))) return Outcome::done();
    return StockAdjustStore(conn_, stockAdjustType(StockAdjustKind::Damage))
        .remove(number, nullptr, nullptr, Transaction::JoinCaller);
}

void SalesSave::removeLedgerLines(const QString& type, qint64 voucherNo) {
    ::removeLedgerLines(conn_, type, voucherNo);
}

void SalesSave::removePayments(const QString& type, qint64 voucherNo, KeptCheques* kept) {
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT Mode, BRNo FROM Payments WHERE VNo = ? AND VType = ? AND BRNo > 0 "
                       "ORDER BY BRNo DESC FOR UPDATE"),
        {voucherNo, type});
    QList<qint32> bankReceipts;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 receipt = rs.value(QStringLiteral("BRNo")).toLongLong();
        const QString rtype = rs.text(QStringLiteral("Mode")).trimmed() == QLatin1String("CA") ? QStringLiteral("CR")
                                                                                              : QStringLiteral("BR");
        removeLedgerLines(rtype, receipt);
        conn_.execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ? AND ParamValue = ?"),
                      {QString::number(receipt - 1), rtype, QString::number(receipt)});
        if (rtype == QLatin1String("BR")) bankReceipts << qint32(receipt);
    }
    // The cheque records of those bank receipts go with their lines and bounces.
    removeChequeRecords(conn_, QStringLiteral("BR"), bankReceipts, kept);
    conn_.execute(QStringLiteral("DELETE FROM Payments WHERE VNo = ? AND VType = ?"), {voucherNo, type});
}

void SalesSave::takeBackStock(const QString& type, int code, const QDate& date, qint16 depot, QStringList* codes) {
    const bool sale = type != QLatin1String("SR");
    takeBackStoredStock(conn_, code, date, depot, sale ? InventoryColumn::Sales : InventoryColumn::SR,
                        sale ? QStringLiteral("+") : QStringLiteral("-"), MissingMovement::Passed, codes);
}

// The names a new invoice read with its locks, as the read of the names
// alone gives them (takeNames): the codes' rows (the places each answers,
// its head, its name), then each name's code and name (null where no ledger
// has it).
void SalesSave::takeNamesReadWithLocks(const QList<QVector<QVariant>>& namesRows, Posting& p) {
    const auto text = [](const QVariant& v) {
        if (v.isNull()) return QVariant();
        const QString t = v.toString();
        return QVariant(t.isNull() ? QStringLiteral("") : t);
    };
    p.nameRows.clear();
    p.nameValues.clear();
    std::vector<const QVector<QVariant>*> byName(size_t(p.namesParts.size()), nullptr);
    for (const QVector<QVariant>& r : namesRows) {
        const int part = r.at(0).toInt() - 5;
        if (part == 0) {
            QString places = r.at(5).toString();
            if (p.namesPlacesHere) {
                const QString code = r.at(3).toString();
                for (qsizetype i = 0; i < p.namesAskedCodes.size(); ++i)
                    if (CodeKeys::comparePlain(p.namesAskedCodes.at(i), code) == 0) {
                        if (!places.isEmpty()) places += QLatin1Char(',');
                        places += QString::number(i);
                    }
            }
            p.nameRows.push_back({places, r.at(2).toLongLong(), !r.at(1).isNull(), r.at(1).toString()});
        }
        else if (part > 0 && part < qsizetype(byName.size()))
            byName[size_t(part)] = &r;
    }
    for (size_t i = 1; i < byName.size(); ++i) {
        p.nameValues << (byName[i] ? text(byName[i]->at(3)) : QVariant());
        p.nameValues << (byName[i] ? text(byName[i]->at(1)) : QVariant());
    }
}

std::optional<std::pair<QString, QString>> SalesSave::lockRowsInOrder(Posting& p, const SalesDocument& doc,
                                                                      bool isNew, int storedCode, bool takesBackStock,
                                                                      bool movesStock, Recordset* batchRows) {
    const bool invoice = doc.type == QLatin1String("SI");
    const bool books = invoice || doc.type == QLatin1String("SR");
    // What the stored document wrote: its receipts and its lines' batches.
    bool cashReceipt = false, bankReceipt = false;
    QStringList ledgers;
    QList<std::pair<QString, QString>> batches;
    if (!isNew && books) {
        ledgers << voucherLedgerCodes(conn_, doc.type, doc.voucherNo);
        Recordset rs = conn_.openRecordset(
            QStringLiteral("SELECT Mode, BRNo FROM Payments WHERE VNo = ? AND VType = ? AND BRNo > 0"),
            {doc.voucherNo, doc.type});
        for (; !rs.eof(); rs.moveNext()) {
            const bool cash = rs.text(QStringLiteral("Mode")).trimmed() == QLatin1String("CA");
            (cash ? cashReceipt : bankReceipt) = true;
            ledgers << voucherLedgerCodes(conn_, cash ? QStringLiteral("CR") : QStringLiteral("BR"),
                                          rs.value(QStringLiteral("BRNo")).toLongLong());
        }
    }
    // What this save writes: its lines' batches first, checked as they are locked.
    if (movesStock)
        for (const SalesDocument::Line& l : doc.lines) batches << std::pair{l.productCode, l.batchCode};
    const qsizetype checked = batches.size();
    if (takesBackStock) batches << storedDocumentBatches(conn_, storedCode);
    bool chequeRecords = false;
    if (invoice)
        for (const SalesDocument::Payment& pay : doc.payments) {
            const QString mode = pay.mode.trimmed();
            if (mode == QLatin1String("Cash") && !p.cashParty) cashReceipt = true;
            if (mode == QLatin1String("Cheque") || mode == QLatin1String("Credit Card")) bankReceipt = chequeRecords = true;
        }
    // A new invoice writes no ledger row before its one balance update, the
    // save's last statement that locks: that update takes its ledgers, in key
    // order, as the last step here would.
    const bool locksLedgers = books && !(isNew && invoice);
    if (locksLedgers) {
        ledgers << p.party << p.salesLed << p.ledgerCodes.values() << doc.companyLedger.trimmed();
        for (const SalesDocument::Payment& pay : doc.payments) ledgers << pay.ledgerCode.trimmed();
        for (const char* fixed : {"CA", "CHR", "CRR", "RO", "VS", "CES", "DS", "T1S", "T2S", "T3S"})
            ledgers << QString::fromLatin1(fixed);
    }

    QStringList counters{doc.type};
    // A return may raise (and its re-save or cancel remove) a damage voucher.
    if (doc.type == QLatin1String("SR")) counters << QStringLiteral("DG");
    if (cashReceipt) counters << QStringLiteral("CR");
    if (bankReceipt) counters << QStringLiteral("BR");
    if (chequeRecords) counters << QStringLiteral("PDCCode") << QStringLiteral("ChqCode");
    // A return's damage voucher takes a Code of its own, a re-saved return's too.
    if (isNew || storedCode == 0 || doc.type == QLatin1String("SR")) counters << QStringLiteral("TransactionCode");
    const QStringList batchColumns{QStringLiteral("cf"), QStringLiteral("MRP"), QStringLiteral("salesrate"),
                                   QStringLiteral("salesrate2"), QStringLiteral("PTR")};
    // A new document has no stored rows between its turn and its other
    // counters: the turn, the other counters and the stock are locked with
    // one statement, in that order.
    std::optional<std::pair<QString, QString>> missing;
    if (isNew) {
        // The figures the numbers are taken by, read once the rows are locked,
        // and whether Payments rows stand at or above the invoice's number.
        QVariantList params;
        const QString figures =
            invoice ? p.takes.figuresSql(params, {QStringLiteral("(SELECT COALESCE(MAX(VNo), 0) FROM Payments WHERE VType = ?)")},
                                         {doc.type})
                    : p.takes.figuresSql(params);
        // A new invoice reads its names with them (into nameRows and nameValues).
        QList<QVector<QVariant>> namesRows;
        // A new invoice, which locks no ledger before its balance update,
        // reads its batches here and locks its stock by its stock writes
        // (p.stockByWrites); the others lock it here.
        p.stockByWrites = invoice && movesStock;
        // The lines' batch rows the caller read a moment before stand for
        // the read as last committed (the first run only): the statement
        // reads no batch, and the lines are checked against those rows.
        std::optional<DataTable> given = std::exchange(linesBatchesRead_, std::nullopt);
        if (given && !(p.stockByWrites && checked == batches.size() && rowsOfPlainCodes(batches, *given)))
            given.reset();
        SentTurnLocks sent = sendTurnCountersAndStockReading(
            conn_, doc.type, counters, given ? QList<std::pair<QString, QString>>() : batches, given ? 0 : checked,
            batchColumns, figures, params, p.stockByWrites ? StockRows::ReadOnly : StockRows::Locked, p.namesParts,
            p.namesPartsParams);
        // The caller's own work on the document while the server locks and
        // reads (the first run only).
        if (whileLocking_) std::exchange(whileLocking_, {})();
        missing = sent.take(p.counters, given ? nullptr : batchRows, &p.figures, &namesRows);
        if (given) {
            missing = firstBatchNotAmong(batches, *given);
            if (batchRows) *batchRows = Recordset(std::move(*given));
        }
        if (!p.namesParts.isEmpty()) takeNamesReadWithLocks(namesRows, p);
    } else {
        p.counters = lockCountersReading(conn_, counters);
        missing = lockStockRowsReading(conn_, batches, checked, batchColumns, batchRows);
    }
    if (locksLedgers) lockLedgerRows(conn_, ledgers);
    return missing;
}

// ---- the save, step by step ------------------------------------------------------------------------

// What kind of save it is, as its steps ask it.
struct SalesSave::SaveCase {
    const SalesDocument& doc;
    bool isNew = false;
    QString caption = {};
    bool books = false;            // an invoice or a return: in the books, on the balances
    bool estimationLines = false;  // the older estimation window's lines: in the books, on no balance
    bool older = false;            // an older form's document
    bool olderInvoice = false;
    bool namesWithLocks = false;   // its names read with its locks (a new invoice), else before the transaction
    bool movesStock = false;       // in the books and not made from a delivery note
    bool readsNames() const { return books || estimationLines; }
};

// The accounts a save names beyond its party: read with the party's head.
struct SalesSave::NamesAsked {
    QStringList names;   // the add/less and bank names, each once
    QStringList given;   // those names as given, a name given twice twice
    QStringList codes;   // the ledgers asked by code, each once
    QStringList chosen;  // those the document chose by code, which must be ledgers
};

// The stored document's row a re-save locked; `found` false where none stands
// under the number.
struct SalesSave::StoredRow {
    bool found = false;
    int code = 0;
    QDate date;
    QVariant depot, refNo;
    int damageNo = 0;
};

// What one run of the transaction hands back beside the posting.
struct SalesSave::Run {
    Result res;
    bool cancelled = false;
    std::optional<QString> refusal;
    std::optional<Outcome> damageFailure;
};

// The conversion factor, MRP and rates of every batch of the lines, read in
// one query, and each line's batch (its codes as stored, trimmed; none when
// not read) with whether it sells single units, found once.
struct SalesSave::LineBatches {
    struct Batch {
        QString product, batch;
        int cf = 1;
        QVariant mrp, salesRate, salesRate2, ptr;
    };
    struct LineBatch {
        int batch = -1;  // its place in `batches`; -1: none read
        bool single = false;
    };
    std::vector<Batch> batches;
    std::vector<LineBatch> lines;
    const SalesDocument::Line* first = nullptr;  // the document's first line: `l` below is one of its lines

    const LineBatch& of(const SalesDocument::Line& l) const { return lines[size_t(&l - first)]; }
    const Batch* batchOf(const SalesDocument::Line& l) const {
        const int at = of(l).batch;
        return at < 0 ? nullptr : &batches[size_t(at)];
    }
    bool single(const SalesDocument::Line& l) const { return of(l).single; }
    // A recalled line saved again unchanged moves and keeps the cf it was
    // saved with, so its stock taken back and moved again are the same units.
    int cfOf(const SalesDocument::Line& l) const {
        if (l.recalled) return l.recalled->cf;
        if (single(l)) return 1;
        if (l.cf > 0) return l.cf;
        const Batch* b = batchOf(l);
        return b ? b->cf : 1;
    }
    // The batch's rates a line keeps beside it (its PTR in the line's unit):
    // a recalled line's as stored.
    std::optional<Money> keptRate(const SalesDocument::Line& l, std::optional<Money> ChargedTaxes::*kept,
                                  QVariant Batch::*now) const {
        if (l.recalled) return (*l.recalled).*kept;
        const Batch* b = batchOf(l);
        if (!b || (b->*now).isNull()) return std::nullopt;
        const Money rate = Money::fromVariant(b->*now);
        return now == &Batch::ptr && single(l) ? rate / b->cf : rate;
    }
};

QString SalesSave::saveCaption(const QString& type) {
    return type == QLatin1String("SR")   ? QStringLiteral("Sales Return")
           : type == QLatin1String("SI") ? QStringLiteral("Sales Invoice")
                                         : QStringLiteral("Estimation");
}

// The save as the list of its steps: the document saved in the plan of the
// window that stored it; what refuses it at once; the party and the ledgers
// it names read (before the transaction, or planned for a new invoice's
// locks); then, in one transaction, saveSteps.
Outcome SalesSave::save(const SalesDocument& doc, bool isNew, Result* result, const Stored* recalled) {
    if (const std::optional<Outcome> inItsPlan = saveInStoredPlan(doc, isNew, result, recalled)) return *inItsPlan;
    const SaveCase k = saveCase(doc, isNew);
    if (const std::optional<Outcome> refused = refusedAtOnce(k)) return *refused;
    Posting p = startPosting(k);
    const NamesAsked names = namesAsked(k, p);
    if (const std::optional<Outcome> refused = readPartyAndLedgers(k, names, p)) return *refused;
    Run run;
    const Posting start = p;
    const Outcome out = saveInTransaction(conn_, [&]() -> bool {
        // Each run starts afresh: the guard runs the save again after a lost lock race.
        p = start;
        run = Run{};
        const bool saved = saveSteps(k, names, recalled, p, run);
        if (saved && afterCommit_) afterCommit_();
        return saved;
    });
    return savedOutcome(k, out, p, run, result);
}

Outcome SalesSave::saveCompleting(SalesDocument doc, bool isNew, const std::function<void(SalesDocument&)>& complete,
                                  Result* result, const Stored* recalled) {
    if (!isNew) {
        complete(doc);
        return save(doc, isNew, result, recalled);
    }
    std::exception_ptr failed;
    whileLocking_ = [&] {
        try {
            complete(doc);
        } catch (...) {
            failed = std::current_exception();
            throw;
        }
    };
    const auto done = qScopeGuard([&] { whileLocking_ = {}; });
    const Outcome out = save(doc, isNew, result, recalled);
    if (failed) std::rethrow_exception(failed);
    return out;
}

std::optional<QString> salesFootRefusal(const SalesDocument& doc) {
    // The per cents a line stores (its discount, and the insurance company's
    // discount and contribution it was priced at) are from 0 to 100, however
    // they reached the row: typed, pasted from the voucher clipboard, taken from
    // the company's discounts or recalled.
    for (int i = 0; i < doc.lines.size(); ++i) {
        const SalesDocument::Line& l = doc.lines.at(i);
        const auto named = [&](const QString& refusal) {
            return refusal + QStringLiteral(" (line %1, product %2)").arg(i + 1).arg(l.productCode.trimmed());
        };
        const std::pair<const char*, std::optional<Money>> percents[] = {
            {"Disc.%", l.discPer}, {"Company Disc.%", l.companyDiscPercent},
            {"Company Contribution %", l.companyContribPercent}};
        for (const auto& [box, percent] : percents)
            if (percent)
                if (const auto past = BillBounds::discountPercent(QString::fromLatin1(box), *percent))
                    return named(*past);
        // A line's discount is at most its value: a quantity or rate lowered
        // after the discount was typed would store a line worth less than nothing.
        const QString disc = doc.form == SalesDocument::Form::SalesWindow ? QStringLiteral("Tot. Disc")
                                                                          : QStringLiteral("DiscountAmt");
        if (const auto past =
                BillBounds::discount(disc, l.discount, BillBounds::lineDiscountBound(l.worthBeforeDiscount, l.rate, l.qty)))
            return named(*past);
    }
    const std::optional<QString> past =
        doc.form == SalesDocument::Form::SalesWindow
            ? BillBounds::discount(QStringLiteral("Add. Discount"), doc.addDiscount,
                                   doc.netTotal + doc.adjustmentsTotal())
            : BillBounds::discount(QStringLiteral("Cash Disc"), doc.totalDiscount, doc.grossTotal);
    if (past) return past;
    return BillBounds::total(QStringLiteral("Grand Total"), doc.grandTotal);
}

SalesSave::SaveCase SalesSave::saveCase(const SalesDocument& doc, bool isNew) {
    SaveCase k{doc};
    k.isNew = isNew;
    k.caption = saveCaption(doc.type);
    k.books = doc.type == QLatin1String("SI") || doc.type == QLatin1String("SR");
    k.estimationLines = doc.type == QLatin1String("PS") && doc.form == SalesDocument::Form::OlderEstimation;
    k.older = doc.form != SalesDocument::Form::SalesWindow;
    k.olderInvoice = doc.form == SalesDocument::Form::OlderInvoice;
    k.namesWithLocks = k.readsNames() && isNew && doc.type == QLatin1String("SI");
    // Only an invoice is made from a delivery note, which moved its stock already.
    const bool fromNote = doc.type == QLatin1String("SI") && leadingWholeNumber(doc.deliveryNoteNo) > 0;
    k.movesStock = k.books && !fromNote;
    return k;
}

std::optional<Outcome> SalesSave::refusedAtOnce(const SaveCase& k) {
    const SalesDocument& doc = k.doc;
    if (doc.lines.isEmpty()) return Outcome::failure(QStringLiteral("Please enter valid data on grid"));
    if (doc.partyCode.trimmed().isEmpty())
        return Outcome::failure(QStringLiteral("cahs or party account not selected correctely"));
    if (doc.netTotal.isNegative())
        return Outcome::failure(QStringLiteral("Net Total can not be less than zero"), k.caption);
    if (const auto refused = salesFootRefusal(doc)) return BillBounds::refusedSave(*refused, k.caption);
    if (!k.isNew && doc.voucherNo <= 0) return Outcome::failure(QStringLiteral("Enter a Voucher No"), k.caption);
    for (const SalesDocument::Line& l : doc.lines)
        if (l.qty != l.qty.roundedHalfEven(3) || l.freeQty != l.freeQty.roundedHalfEven(3))
            return Outcome::failure(QStringLiteral("The quantity of ") + l.productCode.trimmed() +
                                        QStringLiteral(" has more than three decimals."),
                                    k.caption);
    return std::nullopt;
}

SalesSave::Posting SalesSave::startPosting(const SaveCase& k) {
    const SalesDocument& doc = k.doc;
    Posting p;
    p.type = doc.type;
    p.date = doc.date;
    p.party = doc.partyCode.trimmed();
    p.partyName = doc.partyName.trimmed();
    p.remarks = doc.remarks;
    p.exRate = doc.exRate.toSql();
    p.currency = LedgerSql::textOrNull(doc.currencyCode);
    p.salesLed = doc.salesAccount.trimmed().isEmpty() ? salesLedger(doc.type) : doc.salesAccount.trimmed();
    p.partyDue = k.olderInvoice ? olderInvoiceWhole(doc) - doc.companyContribution : doc.grandTotal;
    return p;
}

SalesSave::NamesAsked SalesSave::namesAsked(const SaveCase& k, const Posting& p) {
    NamesAsked n;
    if (!k.readsNames()) return n;
    const SalesDocument& doc = k.doc;
    const bool invoice = doc.type == QLatin1String("SI");
    for (const SalesDocument::Adjustment& a : doc.adjustments) n.names << a.ledgerName.trimmed();
    if (invoice)
        for (const SalesDocument::Payment& pay : doc.payments)
            if (pay.ledgerCode.trimmed().isEmpty() &&
                (pay.mode.trimmed() == QLatin1String("Cheque") || pay.mode.trimmed() == QLatin1String("Credit Card")))
                n.names << pay.bankOrCash.trimmed();
    n.given = n.names;
    dropRepeats(n.names);
    n.names.removeAll(QString());
    if (invoice && !doc.payments.isEmpty())
        n.codes = QStringList{p.party, QStringLiteral("CA"), p.salesLed, QStringLiteral("CHR"), QStringLiteral("CRR")};
    // The ledgers chosen by code must be ledgers too: the older
    // invoice's sales account, insurance company and payment accounts.
    if (k.older) {
        n.chosen << p.salesLed;
        if (!doc.companyLedger.trimmed().isEmpty()) n.chosen << doc.companyLedger.trimmed();
    }
    if (invoice)
        for (const SalesDocument::Payment& pay : doc.payments)
            if (!pay.ledgerCode.trimmed().isEmpty()) n.chosen << pay.ledgerCode.trimmed();
    n.codes << n.chosen;
    dropRepeats(n.codes);
    return n;
}

// The party's head, the names the receipts' particulars give, and the ledger
// of every account named, in one read: before the transaction, or, for a new
// invoice, with its locks (its statement's last part, planned here).
std::optional<Outcome> SalesSave::readPartyAndLedgers(const SaveCase& k, const NamesAsked& n, Posting& p) {
    if (!k.readsNames()) return std::nullopt;
    // The party's head and the codes' names from one read of their rows:
    // each row read with its head, its name and the places (0 the party,
    // then the codes in turn) whose code the server finds equal to its own.
    QStringList places;
    const QStringList asked = QStringList{p.party} + n.codes;
    for (qsizetype i = 0; i < asked.size(); ++i)
        places << QStringLiteral("IF(LedCode = ?, '") + QString::number(i) + QStringLiteral("', NULL)");
    if (k.namesWithLocks) {
        planNamesWithLocks(n, asked, places, p);
        return std::nullopt;
    }
    // Read before the transaction: the codes' rows as one JSON array,
    // then each name's code and name.
    p.namesColumns = QStringList{
        QStringLiteral("(SELECT JSON_ARRAYAGG(JSON_ARRAY(CONCAT_WS(',', ") + places.join(QStringLiteral(", ")) +
        QStringLiteral("), HeadCode, LedName)) FROM AccountLedger WHERE LedCode IN (") +
        QStringList(asked.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral("))")};
    p.namesParams.clear();
    for (int twice = 0; twice < 2; ++twice)
        for (const QString& code : asked) p.namesParams << code;
    for (const QString& name : n.names) {
        p.namesColumns << QStringLiteral("(SELECT LedCode FROM AccountLedger WHERE LedName = ? ORDER BY LedCode LIMIT 1)")
                       << QStringLiteral("(SELECT LedName FROM AccountLedger WHERE LedName = ? ORDER BY LedCode LIMIT 1)");
        p.namesParams << name << name;
    }
    try {
        const Recordset rs =
            conn_.openRecordset(QStringLiteral("SELECT ") + p.namesColumns.join(QStringLiteral(", ")), p.namesParams);
        std::vector<LedgerNameRow> rows;
        for (const QJsonValue& row : QJsonDocument::fromJson(rs.value(0).toString().toUtf8()).array()) {
            const QJsonArray r = row.toArray();
            rows.push_back({r.at(0).toString(), r.at(1).toInteger(), r.at(2).isString(), r.at(2).toString()});
        }
        if (const auto notLedger = takeNames(n, rows, [&](int i) { return rs.value(i); }, p))
            return Outcome::failure(*notLedger, k.caption);
    } catch (const std::exception& e) {
        return Outcome::failure(e, k.caption);
    }
    p.namesColumns.clear();
    return std::nullopt;
}

// Read with the locks, as rows of their own: the codes' rows, then a row for
// each name, its ledger's name and code. The rows are named each once (the
// party is among the codes too), which the server reads sooner. Where every
// code is plain the program finds the places each row answers; else the
// server does, comparing the codes itself.
void SalesSave::planNamesWithLocks(const NamesAsked& n, const QStringList& asked, const QStringList& places,
                                   Posting& p) {
    QStringList rows = asked;
    dropRepeats(rows);
    p.namesAskedCodes = asked;
    p.namesPlacesHere = CodeKeys::allPlain(asked, [](const QString& c) -> const QString& { return c; });
    p.namesParts = {{p.namesPlacesHere ? QStringLiteral("LedName, HeadCode, LedCode, NULL, NULL")
                                       : QStringLiteral("LedName, HeadCode, LedCode, NULL, CONCAT_WS(',', ") +
                                             places.join(QStringLiteral(", ")) + QLatin1Char(')'),
                     QStringLiteral("FROM AccountLedger FORCE INDEX (PRIMARY) WHERE LedCode IN (") +
                         QStringList(rows.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                         QStringLiteral(") ORDER BY LedCode LIMIT ") + QString::number(rows.size())}};
    if (!p.namesPlacesHere)
        for (const QString& code : asked) p.namesPartsParams << code;
    for (const QString& code : rows) p.namesPartsParams << code;
    for (const QString& name : n.names) {
        p.namesParts << ReadPart{QStringLiteral("LedName, NULL, LedCode, NULL, NULL"),
                                 QStringLiteral("FROM AccountLedger WHERE LedName = ? ORDER BY LedCode LIMIT 1")};
        p.namesPartsParams << name;
    }
}

// What the read gives, taken into the posting; the refusal when an account
// named is not a ledger. `rows`: the ledger rows of the first column;
// `value`: the columns after it.
std::optional<QString> SalesSave::takeNames(const NamesAsked& n, const std::vector<LedgerNameRow>& rows,
                                            const std::function<QVariant(int)>& value, Posting& into) {
    for (const QString& code : n.codes) into.ledgerNames.insert(code, QString());
    for (const LedgerNameRow& r : rows) {
        for (const QStringView place : QStringView(r.places).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int at = place.toInt();
            if (at == 0)
                into.cashParty = r.head == 11;
            else if (r.named)
                into.ledgerNames[n.codes.at(at - 1)] = r.name.isNull() ? QStringLiteral("") : r.name;
        }
    }
    int at = 1;
    for (const QString& name : n.names) {
        const QString code = value(at++).toString().trimmed();
        const QVariant ledgerName = value(at++);
        if (!code.isEmpty()) {
            into.ledgerCodes.insert(name, code);
            if (!into.ledgerNames.contains(code)) into.ledgerNames.insert(code, ledgerName.toString());
        }
    }
    const auto notLedger = [](const QString& account) {
        return QStringLiteral("The account \"") + account +
               QStringLiteral("\" is not in the ledger list. The document is not saved.");
    };
    for (const QString& code : n.chosen)
        if (into.ledgerNames.value(code).isNull()) return notLedger(code);
    // Every account the adjustments and the bank payments name must be a ledger.
    for (const QString& name : n.given)
        if (!into.ledgerCodes.contains(name)) return notLedger(name);
    return std::nullopt;
}

// One run of the save, step by step in the order of its statements: the
// locks in the one order (a re-save's turn and stored row; the counters,
// batches and ledgers, with a new invoice's names), a typed doctor added,
// the numbers and codes taken or the stored version taken back, the lines'
// batches, the stock, a return's damage voucher, the master row, the detail
// rows, the ledger lines with the receipts, the return set off checked, a
// re-save's counter. False stops the run, rolled back, with what stopped it
// in `run`.
bool SalesSave::saveSteps(const SaveCase& k, const NamesAsked& n, const Stored* recalled, Posting& p, Run& run) {
    StoredRow stored;
    if (!k.isNew && !lockStoredDocument(k, recalled, p, stored, run)) return false;
    if (k.isNew) askNumbers(k.doc, p);
    Recordset batchRows;
    if (!lockRows(k, n, stored, p, batchRows, run)) return false;
    // The writes go to the server one behind another, their answers taken
    // together at the next read or at the commit.
    const Connection::SendsBehind behind(conn_);
    const QString doctor = takeDoctor(k.doc, run);
    if (k.isNew) takeNumberAndCode(k.doc, p);
    else if (!takeBackStored(k, stored, p, run)) return false;
    const LineBatches batches = readLineBatches(k, batchRows);
    if (k.movesStock && !moveStock(k, batches, p, run)) return false;
    int damageNo = 0;
    if (!writeDamageVoucher(k, batches, p, damageNo, run)) return false;
    writeMaster(k, p, doctor, damageNo);
    writeDetailRows(k, batches, p);
    writeLedgerLines(k, p);
    if (const auto setOff = ReturnSetOff::saveRefusal(conn_, k.doc, p.vno, k.isNew)) {
        run.refusal = *setOff;
        return false;
    }
    if (!k.isNew) writeCounterAsStored(k.doc.type);
    return true;
}

// A re-save's locks before anything else is read in the transaction: the
// type's counter row first, its turn, before the stored document's rows and
// before the save's other counters (docs/architecture.md; a new document,
// which has no stored rows, takes it with the other counters in
// lockRowsInOrder), then what stands under the number, so the comparison
// reads it as it is.
bool SalesSave::lockStoredDocument(const SaveCase& k, const Stored* recalled, Posting& p, StoredRow& stored,
                                   Run& run) {
    const SalesDocument& doc = k.doc;
    lockCounters(conn_, {doc.type});
    p.vno = doc.voucherNo;
    const Recordset old = conn_.openRecordset(
        QStringLiteral("SELECT Code, TransDate, dcode, COALESCE(RefNo, 0) AS RefNo, Cancelled, "
                       "COALESCE(DmgVNo, 0) AS DmgVNo FROM TransactionMaster WHERE VNo = ? AND TransType = ? "
                       "ORDER BY Code LIMIT 1 FOR UPDATE"),
        {p.vno, doc.type});
    if (old.eof()) return true;
    // A document cancelled meanwhile (from another desk) gave its stock
    // and books back already: saving over it would give them back twice.
    if (old.value(QStringLiteral("Cancelled")).toInt() == 1) {
        run.cancelled = true;
        return false;
    }
    // Only the document recalled is saved over: not one saved again at
    // another desk, nor one that took its number (and maybe its Code).
    const QString notRecalled = recalledVoucherRefusal(conn_, doc.type, int(p.vno),
                                                       recalled ? &recalled->stamp : nullptr, false, alsoStored());
    if (!notRecalled.isEmpty()) {
        run.refusal = notRecalled;
        return false;
    }
    stored = {true, old.value(QStringLiteral("Code")).toInt(), old.value(QStringLiteral("TransDate")).toDate(),
              old.value(QStringLiteral("dcode")), old.value(QStringLiteral("RefNo")),
              old.value(QStringLiteral("DmgVNo")).toInt()};
    return true;
}

// Every number and code the save takes, taken together: the document's
// number and Code, its receipts' numbers and their cheque records' codes. A
// new document's are asked before its locks, whose statement reads what they
// are taken by.
void SalesSave::askNumbers(const SalesDocument& doc, Posting& p) {
    p.takes.ask(CounterTakes::Kind::VoucherNumber, 1, doc.type);
    p.takes.ask(CounterTakes::Kind::TransactionCode);
    askPaymentNumbers(p, doc);
}

// The counters, batches and ledgers locked in the one order (lockRowsInOrder):
// goods leave or come back only with a batch on file to hold them, whose
// figures the lines keep are read as they are locked. A new invoice's names
// come with its locks.
bool SalesSave::lockRows(const SaveCase& k, const NamesAsked& n, const StoredRow& stored, Posting& p,
                         Recordset& batchRows, Run& run) {
    const SalesDocument& doc = k.doc;
    const auto missing =
        lockRowsInOrder(p, doc, k.isNew, stored.found ? stored.code : 0,
                        stored.found && k.books && !storedFromNote(doc.type, stored.refNo), k.movesStock, &batchRows);
    if (k.namesWithLocks) {
        // The names read with the locks. A cash customer takes no cash
        // receipt: its counter, locked for any cash payment row, is left as it is.
        if (const auto notLedger = takeNames(n, p.nameRows, [&](int i) { return p.nameValues.value(i - 1); }, p)) {
            run.refusal = *notLedger;
            return false;
        }
        if (p.cashParty) p.takes.withdraw(CounterTakes::Kind::LedgerVoucherNumber, QStringLiteral("CR"));
    }
    if (missing) {
        run.refusal = batchNotOnFileText(*missing, doc.type == QLatin1String("SR") ? QStringLiteral("return")
                                                                                   : QStringLiteral("invoice"));
        return false;
    }
    return true;
}

// The doctor the document names: a typed one added to the doctors first.
QString SalesSave::takeDoctor(const SalesDocument& doc, Run& run) {
    if (doc.typedDoctor.trimmed().isEmpty()) return doc.doctorCode;
    run.res.doctorCode = DoctorRows::addTypedDoctor(conn_, doc.typedDoctor);
    return run.res.doctorCode;
}

// A new document's numbers and codes. Payment rows left under the number it
// takes (by a store that removed its document and not them) are cleared
// before its own are written: the figures read with the locks tell whether
// any stand that high.
void SalesSave::takeNumberAndCode(const SalesDocument& doc, Posting& p) {
    using Take = CounterTakes::Kind;
    QVariantList standing;
    p.takes.take(conn_, p.counters, p.figures, &standing);
    p.vno = p.takes.next(Take::VoucherNumber, doc.type);
    p.code = int(p.takes.next(Take::TransactionCode));
    const std::optional<qint64> next = CounterTakes::plainNext(p.counters, doc.type);
    p.paymentsStand = !next || p.vno != *next || standing.value(0).toLongLong() >= p.vno;
}

// A re-save takes back what the stored version wrote: its ledger lines and
// payments, then its numbers taken again (the removal may have stepped
// counters back), its stock, the damage voucher a stored return raised and
// its rows. A stored document gone meanwhile is written anew under a fresh Code.
bool SalesSave::takeBackStored(const SaveCase& k, const StoredRow& stored, Posting& p, Run& run) {
    using Take = CounterTakes::Kind;
    const SalesDocument& doc = k.doc;
    if (!stored.found) p.takes.ask(Take::TransactionCode);
    if (k.books) {
        removeLedgerLines(doc.type, p.vno);
        removePayments(doc.type, p.vno, &p.kept);
    } else if (doc.type == QLatin1String("PS")) {
        removeLedgerLines(doc.type, p.vno);
    }
    // The removal above may have stepped counters back: read again as they stand.
    askPaymentNumbers(p, doc);
    if (!p.takes.isEmpty()) p.takes.take(conn_, lockCountersReading(conn_, p.takes.counters()));
    if (!stored.found) {
        p.code = int(p.takes.next(Take::TransactionCode));
        return true;
    }
    p.code = stored.code;
    if (k.books && !storedFromNote(doc.type, stored.refNo))
        takeBackStock(doc.type, p.code, stored.date,
                      stored.depot.isNull() ? gDefaultDepot : qint16(stored.depot.toInt()));
    // The damage voucher the stored return raised goes with it.
    if (stored.damageNo > 0) {
        const Outcome gone = removeDamageVoucher(stored.damageNo);
        if (!gone.ok()) {
            run.damageFailure = gone;
            return false;
        }
    }
    conn_.execute(QStringLiteral("DELETE FROM TransactionMaster WHERE Code = ? AND TransType = ?"),
                  {p.code, doc.type});
    conn_.execute(QStringLiteral("DELETE FROM TransactionDetail WHERE Code = ?"), {p.code});
    return true;
}

// The lines' batches: as the locks read them for a save that moves stock,
// else read here in one query.
SalesSave::LineBatches SalesSave::readLineBatches(const SaveCase& k, Recordset& batchRows) {
    const SalesDocument& doc = k.doc;
    LineBatches b;
    const auto takeBatches = [&](Recordset& rs) {
        const int pcode = rs.table().columnIndex(QStringLiteral("pcode")),
                  batchcode = rs.table().columnIndex(QStringLiteral("batchcode")),
                  cf = rs.table().columnIndex(QStringLiteral("cf")), mrp = rs.table().columnIndex(QStringLiteral("MRP")),
                  rate = rs.table().columnIndex(QStringLiteral("salesrate")),
                  rate2 = rs.table().columnIndex(QStringLiteral("salesrate2")),
                  ptr = rs.table().columnIndex(QStringLiteral("PTR"));
        b.batches.reserve(size_t(rs.recordCount()));
        for (; !rs.eof(); rs.moveNext()) {
            const int f = rs.value(cf).toInt();
            b.batches.push_back({rs.value(pcode).toString().trimmed(), rs.value(batchcode).toString().trimmed(),
                                 f > 0 ? f : 1, rs.value(mrp), rs.value(rate), rs.value(rate2), rs.value(ptr)});
        }
    };
    if (k.movesStock) {
        takeBatches(batchRows);
    } else {
        QStringList pairs;
        QVariantList params;
        for (const SalesDocument::Line& l : doc.lines) {
            pairs << QStringLiteral("(pcode = ? AND batchcode = ?)");
            params << l.productCode.trimmed() << l.batchCode.trimmed();
        }
        Recordset rs = conn_.openRecordset(
            QStringLiteral("SELECT pcode, batchcode, cf, MRP, salesrate, salesrate2, PTR FROM ProductBatch WHERE ") +
                pairs.join(QStringLiteral(" OR ")),
            params);
        takeBatches(rs);
    }
    using Batch = LineBatches::Batch;
    const auto codeOrder = [](const Batch& a, const QString& product, const QString& batch) {
        const int c = a.product.compare(product);
        return c != 0 ? c : a.batch.compare(batch);
    };
    std::sort(b.batches.begin(), b.batches.end(),
              [&](const Batch& x, const Batch& y) { return codeOrder(x, y.product, y.batch) < 0; });
    b.lines.reserve(size_t(doc.lines.size()));
    for (const SalesDocument::Line& l : doc.lines) {
        const QString product = l.productCode.trimmed(), batch = l.batchCode.trimmed();
        const auto it = std::lower_bound(b.batches.begin(), b.batches.end(), 0, [&](const Batch& x, int) {
            return codeOrder(x, product, batch) < 0;
        });
        const bool found = it != b.batches.end() && codeOrder(*it, product, batch) == 0;
        b.lines.push_back({found ? int(it - b.batches.begin()) : -1, isSinglePack(l.packing)});
    }
    b.first = doc.lines.constData();
    return b;
}

// Every line's movement, and the running stock of its product and batch, in
// one statement each.
bool SalesSave::moveStock(const SaveCase& k, const LineBatches& batches, const Posting& p, Run& run) {
    const SalesDocument& doc = k.doc;
    const bool sale = doc.type == QLatin1String("SI");
    QList<StockChange> moves;
    moves.reserve(doc.lines.size());
    for (const SalesDocument::Line& l : doc.lines)
        moves << StockChange{l.productCode.trimmed(), l.batchCode.trimmed(),
                             baseQuantity(l.qty, batches.cfOf(l), settings_.salesFree ? l.freeQty : Quantity())};
    const InventoryColumn column = sale ? InventoryColumn::Sales : InventoryColumn::SR;
    const QString sign = sale ? QStringLiteral("-") : QStringLiteral("+");
    if (!p.stockByWrites) {
        moveLinesStock(conn_, doc.date, doc.depotCode, column, moves, sign);
    } else if (const auto gone = lockAndMoveLinesStock(conn_, doc.date, doc.depotCode, column, moves, sign)) {
        // A batch read on file a moment ago, removed at another desk since.
        run.refusal = batchNotOnFileText(*gone, QStringLiteral("invoice"));
        return false;
    }
    return true;
}

// A return's damaged lines leave stock again on its damage voucher, which
// keeps the return's invoice and salesman; `damageNo` its number. A line
// takes the return line's quantity in base units (quantity x cf, its free
// units staying in stock) at the line's rate per base unit (rate / cf, to
// four places), so quantity x rate is what the damaged goods are worth at the
// return's rate, and the voucher's amount is the sum of those, as the damage
// window shows and saves it.
bool SalesSave::writeDamageVoucher(const SaveCase& k, const LineBatches& batches, const Posting& p, int& damageNo,
                                   Run& run) {
    const SalesDocument& doc = k.doc;
    if (doc.type != QLatin1String("SR")) return true;
    StockAdjustVoucher damage;
    damage.date = doc.date;
    damage.depot = doc.depotCode;
    damage.remarks = QStringLiteral("[Damage Entry Through SR - ") + QString::number(p.vno) + QStringLiteral("]");
    for (const SalesDocument::Line& l : doc.lines)
        if (l.damaged) {
            const int cf = batches.cfOf(l);
            damage.lines << StockAdjustLine{l.productCode.trimmed(), l.batchCode.trimmed(), l.qty * cf,
                                            cf > 0 ? l.rate / cf : l.rate,
                                            Money::fromRaw((settings_.salesFree ? l.freeQty : Quantity()).raw())};
        }
    if (damage.lines.isEmpty()) return true;
    const RaisingDocument raisedBy{doc.invoiceNo, doc.salesmanCode.trimmed()};
    const Outcome made = StockAdjustStore(conn_, stockAdjustType(StockAdjustKind::Damage))
                             .save(damage, true, &damageNo, nullptr, Transaction::JoinCaller, &raisedBy);
    if (!made.ok()) {
        run.damageFailure = made;
        return false;
    }
    return true;
}

// The master row, sent: the lines are made while the server writes it.
void SalesSave::writeMaster(const SaveCase& k, const Posting& p, const QString& doctor, int damageNo) {
    const SalesDocument& doc = k.doc;
    const bool invoice = doc.type == QLatin1String("SI");
    const bool partyDebit = invoice || k.estimationLines;
    const QString salesLed = p.salesLed;
    // The older forms show no total-tax box: their master keeps the sum of
    // the lines' taxes, as the sales window's box holds it, so that every
    // register reading tottax (the value before tax as Amt less tottax)
    // reads their documents alike.
    Money totalTax = doc.totalTax;
    if (k.older) {
        totalTax = Money();
        for (const SalesDocument::Line& l : doc.lines) totalTax += l.tax;
    }
    const bool older = k.older;
    sendStrict(
        conn_,
        QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, RegNo, RegYear, RefNo, "
                       "PName, DoctCode, LedCodeDr, LedCodeCr, Amt, CashDisc, Remarks, UserId, Repcode, dcode, "
                       "DueDays, AreaCode, ExRate, CurrencyCode, AddDiscount, FVNo, CompanyLed, tottax, vatforfree, "
                       "RetVno, RetAmt, CompDisc, CompContribution, DmgVNo) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?)"),
        {p.code, doc.type, p.vno, doc.date, doc.regNo, doc.regYear,
         doc.form == SalesDocument::Form::OlderReturn ? doc.invoiceNo : leadingWholeNumber(doc.deliveryNoteNo),
         doc.patientName, doctor, partyDebit ? p.party : salesLed, partyDebit ? salesLed : p.party,
         (older ? doc.grossTotal : doc.netTotal).toSql(), doc.totalDiscount.toSql(), doc.remarks, settings_.userId,
         doc.salesmanCode.trimmed(), doc.depotCode, doc.dueDays >= 0 ? QVariant(doc.dueDays) : QVariant(),
         doc.areaCode, doc.exRate.toSql(), LedgerSql::textOrNull(doc.currencyCode), doc.addDiscount.toSql(),
         QString::number(leadingWholeNumber(doc.estimationNo)),
         older && doc.companyLedger.trimmed().isEmpty() ? QStringLiteral("0") : doc.companyLedger,
         totalTax.toSql(), doc.vatForFree.toSql(), older ? QVariant(doc.returnNo) : QVariant(),
         older ? QVariant(doc.returnAmount.toSql()) : QVariant(),
         older ? QVariant(doc.companyDiscount.toSql()) : QVariant(),
         older ? QVariant(doc.companyContribution.toSql()) : QVariant(), damageNo});
}

// The detail rows in one statement, sent: the ledger lines are made while the
// server writes them.
void SalesSave::writeDetailRows(const SaveCase& k, const LineBatches& batches, const Posting& p) {
    const SalesDocument& doc = k.doc;
    using Batch = LineBatches::Batch;
    RawBatch detail;
    detail.columns = int(std::size(kDetailNumberColumns));
    detail.cells.reserve(size_t(doc.lines.size()) * size_t(detail.columns));
    detail.bytes.reserve(qsizetype(doc.lines.size()) * detail.columns * 8);
    DetailCells cell{detail};
    int slNo = 0;
    for (const SalesDocument::Line& l : doc.lines) {
        cell(p.code);
        cell(++slNo);
        cell(l.productCode.trimmed());
        cell(l.qty);
        cell(settings_.salesFree ? l.freeQty : Quantity());
        cell(l.batchCode.trimmed());
        cell(l.rate);
        cell(l.discPer);
        cell(l.discount);
        cell(l.amount);
        cell(l.tax);
        cell(l.tax1);
        cell(l.tax2);
        cell(l.tax3);
        cell(l.vatRate);
        cell(batches.cfOf(l));
        cell(l.packing.trimmed());
        if (k.older) {
            // The cess of a recalled line that keeps one (a line the sales window saved); null otherwise.
            const bool cessKept = l.recalled && l.recalled->cessKept;
            // Taxed by the line's own percents: GST/CST is the first tax, AST the
            // third (its amount in astamt too), as the older purchase return keeps them.
            cell(l.mrp);
            cell(l.vatAmount);
            cell(QString());
            cell(cessKept ? std::optional<Money>(l.cessRate) : std::nullopt);
            cell(cessKept ? std::optional<Money>(l.cessAmount) : std::nullopt);
            if (l.rateId >= 0) cell(l.rateId);
            else cell.null();
            cell(l.salesRate);
            cell(batches.keptRate(l, &ChargedTaxes::salesRate2, &Batch::salesRate2));
            cell(batches.keptRate(l, &ChargedTaxes::ptr, &Batch::ptr));
            cell(l.astAmount);
        } else {
            // A pack line takes its batch's MRP, unless it is a recalled line
            // saved again unchanged: that keeps the MRP it was saved with.
            const Batch* batch = batches.batchOf(l);
            cell(!l.recalled && !batches.single(l) && batch ? Money::fromVariant(batch->mrp) : l.mrp);
            cell(l.vatAmount);
            cell(settings_.dosage ? l.dosageCode.trimmed() : QString());
            cell(l.cessRate);
            cell(l.cessAmount);
            cell.null();
            cell(batches.keptRate(l, &ChargedTaxes::salesRate, &Batch::salesRate));
            cell(batches.keptRate(l, &ChargedTaxes::salesRate2, &Batch::salesRate2));
            cell(batches.keptRate(l, &ChargedTaxes::ptr, &Batch::ptr));
            cell(Money());
        }
        // The percents taxes 1 to 3 were charged at; null where the line has none kept.
        for (const std::optional<Money>& percent : l.taxPercent) cell(percent);
        cell(l.companyContribPercent);
        cell(l.companyDiscPercent);
    }
    RawBatch bound;
    const QString rowText = constantColumnsAsText(detail, kDetailNumberColumns, bound);
    sendStrictBatch(conn_,
                    QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, "
                                   "Discper, Discamt, grsamt, taxamt, tax, tax2, ast, vat, cf, Packing, mrp, vatamt, "
                                   "DosCode, cess, cessamt, RateID, SalesRate, SalesRate2, PTR, astamt, tax1per, "
                                   "tax2per, tax3per, CompContribPer, CompDiscPer) VALUES ") +
                        rowText,
                    std::move(bound));
}

// The ledger lines, with an invoice's receipts and payment rows (writeLines);
// the older estimation's lines, on no balance.
void SalesSave::writeLedgerLines(const SaveCase& k, Posting& p) {
    if (k.books) writeLines(p, k.doc);
    else if (k.estimationLines) writeEstimationLines(p, k.doc);
}

// A re-save's counter: the type's largest number stored. The counter row was
// locked with the others; the largest number is an indexed read that locks
// nothing.
void SalesSave::writeCounterAsStored(const QString& type) {
    executeStrict(conn_, QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ?"),
                  {conn_.scalar(QStringLiteral("SELECT CAST(MAX(VNo) AS CHAR) FROM TransactionMaster "
                                               "WHERE TransType = ?"),
                                {type}),
                   type});
}

Outcome SalesSave::savedOutcome(const SaveCase& k, const Outcome& out, const Posting& p, const Run& run,
                                Result* result) {
    if (run.cancelled) return Outcome::failure(alreadyCancelledText(), k.caption);
    if (run.refusal && !out.ok()) return Outcome::failure(*run.refusal, k.caption);
    if (run.damageFailure && !out.ok()) return failedWithReason(*run.damageFailure, saveFailedText(), k.caption);
    if (!out.ok()) return failedWithReason(out, saveFailedText());
    Result res = run.res;
    res.voucherNo = p.vno;
    res.code = p.code;
    if (result) *result = res;
    return out;
}

Outcome SalesSave::cancel(const QString& type, qint64 voucherNo, QStringList* productCodes, const Stored* recalled) {
    const QString caption = type == QLatin1String("SR")   ? QStringLiteral("Sales Return")
                            : type == QLatin1String("SI") ? QStringLiteral("Sales Invoice")
                                                          : QStringLiteral("Sales Estimation");
    bool already = false;
    bool changed = false;
    std::optional<QString> refusal;
    QStringList codes;
    const Outcome out = saveInTransaction(conn_, [&]() -> bool {
        already = changed = false;
        refusal.reset();
        codes.clear();
        // The type's counter row first: its turn, before the stored document's rows.
        lockCounters(conn_, {type});
        // Locked before anything else is read in the transaction.
        Recordset m = conn_.openRecordset(
            QStringLiteral("SELECT Code, TransDate, dcode, COALESCE(RefNo, 0) AS RefNo, Cancelled, "
                           "COALESCE(DmgVNo, 0) AS DmgVNo FROM TransactionMaster WHERE VNo = ? AND TransType = ? "
                           "ORDER BY Code LIMIT 1 FOR UPDATE"),
            {voucherNo, type});
        if (m.eof()) {
            changed = recalled != nullptr;
            return !changed;
        }
        if (m.value(QStringLiteral("Cancelled")).toInt() == 1) {
            already = true;
            return false;
        }
        // Only the document recalled is cancelled, not one that took its number.
        if (!recalledVoucherRefusal(conn_, type, int(voucherNo), recalled ? &recalled->stamp : nullptr, true,
                                    alsoStored())
                 .isEmpty()) {
            changed = true;
            return false;
        }
        if ((refusal = ReturnSetOff::cancelRefusal(conn_, type, voucherNo))) return false;
        const bool books = type == QLatin1String("SI") || type == QLatin1String("SR");
        {
            SalesDocument gone;
            gone.type = type;
            gone.voucherNo = voucherNo;
            Posting none;
            lockRowsInOrder(none, gone, false, m.value(QStringLiteral("Code")).toInt(),
                            books && !storedFromNote(type, m.value(QStringLiteral("RefNo"))), false);
        }
        if (books && !storedFromNote(type, m.value(QStringLiteral("RefNo")))) {
            const int code = m.value(QStringLiteral("Code")).toInt();
            const QVariant d = m.value(QStringLiteral("dcode"));
            takeBackStock(type, code, m.value(QStringLiteral("TransDate")).toDate(),
                          d.isNull() ? gDefaultDepot : qint16(d.toInt()), &codes);
        }
        // The damage voucher a return raised is undone with it.
        const int damageNo = m.value(QStringLiteral("DmgVNo")).toInt();
        if (damageNo > 0 && !removeDamageVoucher(damageNo).ok()) return false;
        // The cancelled return names no damage voucher any more: its number may
        // be given again to a later return's.
        executeStrict(conn_,
                      QStringLiteral("UPDATE TransactionMaster SET Cancelled = 1%1 WHERE VNo = ? AND TransType = ?")
                          .arg(damageNo > 0 ? QStringLiteral(", DmgVNo = 0") : QString()),
                      {voucherNo, type});
        removeLedgerLines(type, voucherNo);
        removePayments(type, voucherNo);
        return true;
    });
    if (already) return Outcome::failure(alreadyCancelledText(), caption);
    if (refusal && !out.ok()) return Outcome::failure(*refusal, caption);
    if (changed && !out.ok()) return Outcome::failure(voucherChangedDeleteText(int(voucherNo)), caption);
    // An estimation's failure is told in its own words, without an icon.
    if (!out.ok() && type == QLatin1String("PS"))
        return failedWithReason(out, QStringLiteral("Data Deletion failed..."), QStringLiteral("Failed"), MsgBox::NoIcon);
    if (!out.ok()) return failedWithReason(out, QStringLiteral("Data Deletion failed"), caption);
    if (productCodes) *productCodes = codes;
    return out;
}
