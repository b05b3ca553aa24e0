#include "purchase/PurchaseStore.h"

#include "core/books/BillBounds.h"

#include "core/books/ChequeRows.h"
#include "core/books/PurchaseDocNumbers.h"
#include "core/books/LedgerBalances.h"
#include "core/books/LedgerLines.h"
#include "core/books/LedgerSql.h"
#include "core/books/StoredVoucherStamp.h"
#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/ClosingStock.h"
#include "core/stock/ExpiryMonths.h"
#include "core/stock/SinglePack.h"
#include "core/stock/StockMovements.h"
#include "platform/FlexGrid.h"
#include "purchase/PurchaseGridLines.h"

#include <QHash>
#include <QSet>

#include <limits>

namespace {

const QString kDeleteFailed = QStringLiteral("Data Deletion failed");
const QString kAlreadyCancelled = QStringLiteral("This bill is already cancelled.");

using LedgerSql::textOrNull;

// An exact amount or quantity bound for a DECIMAL column: a whole number as
// an integer (no text to build, send and read back), any other as its exact text.
template <typename Decimal>
QVariant decimalValue(Decimal v) {
    return v.raw() % Decimal::Scale == 0 ? QVariant(qlonglong(v.raw() / Decimal::Scale)) : v.toSql();
}

// A batch's key among the document's: its product and batch codes (trimmed), any letter case.
QString batchKey(const QString& productCode, const QString& batchCode) {
    return productCode.toLower() + QLatin1Char('|') + batchCode.toLower();
}

TaxCell cellAt(const LineDetails& d, int column) {
    const auto c = TaxCell::parse(d.cells.value(column));
    return c ? *c : TaxCell{};
}

// A document's rows beyond its master, detail and ledger rows: its payments.
const QStringList kAlsoStored{QStringLiteral("SELECT * FROM payments WHERE VNo = ? AND VType = ?")};

// The parts a new document's first read adds to its tax details' read, in
// their shape: one row of figures (whether its number stands, the largest Code
// and the largest bar code of the program's own stored, in the fourth to sixth
// columns, and in the eighth the least slot (SlNo) of the ledger lines under
// its type and number, null when none stand: the server takes it from their
// index as it plans the statement); those lines' slots under its date are read
// apart when some stand.
// The locks of a new document's first statement mark their rows alike: its
// type's turn (its ParamType in the fourth column) and the code's counter,
// then the products, batches and ledgers.
constexpr int kFigures = 10;
constexpr int kTurn = 20, kCodeCounter = 21, kLockedProducts = 30;
const QString kTakenSlots = QStringLiteral(
    "SELECT SlNo FROM generalledger WHERE VDate = ? AND VType = ? AND VNo = ?");

// The locking parts of a new document's first statement, after its counters,
// in the order every save takes them (stockAndLedgerLockParts): the products
// (their Category read, for the line taxes), then the batches (cf, Packing,
// expiry and PTR where the taxes' own batch rows have theirs). Marked
// kLockedProducts and + 1. Its ledgers are locked by its one balance update,
// the last statement to lock anything new and the first to touch them.
LockingParts newDocumentLockParts(const QList<std::pair<QString, QString>>& batches) {
    return stockAndLedgerLockParts(batches, {},
                                   {QStringLiteral("cf"), QString(), QString(), QStringLiteral("Packing"),
                                    QStringLiteral("expirydate"), QStringLiteral("PTR")},
                                   kLockedProducts, {QStringLiteral("Category")});
}

// The paramlist row of the running transactionmaster Code.
QString transactionCodeCounter() { return QStringLiteral("TransactionCode"); }

// The type's counter row, for a company that lacks it (numbered by hand until then).
void makeCounterRow(Connection& conn, const QString& type) {
    executeStrict(conn,
                  QStringLiteral("INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES (?, 3, '0') "
                                 "ON DUPLICATE KEY UPDATE ParamName = ParamName"),
                  {type});
}

// A numeric paramlist value as an SQL expression (0 for text that is no whole number).
const QString kNumericValue =
    QStringLiteral("CASE WHEN ParamValue REGEXP '^[0-9]+$' THEN CAST(ParamValue AS DECIMAL(20,0)) ELSE 0 END");

// kNumericValue worked out here, for a value read already: the digits (one
// line ending after them allowed, as the server's pattern allows it) as a
// number; 0 for null and for any other text. A number too long for 64 bits
// comes back as the largest.
qint64 numericValue(const QVariant& value) {
    if (value.isNull()) return 0;
    QStringView v(value.toString());
    if (v.endsWith(QLatin1Char('\n'))) v.chop(1);
    if (v.isEmpty()) return 0;
    qint64 n = 0;
    for (const QChar c : v) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
        const int digit = c.unicode() - '0';
        if (n > (std::numeric_limits<qint64>::max() - digit) / 10) n = std::numeric_limits<qint64>::max();
        else n = n * 10 + digit;
    }
    return n;
}

}  // namespace

// The rule of the statement below (kNumericValue's counters), for a row read already.
std::optional<QString> counterAfterNewDocument(int type, const QVariant& value, int number) {
    const qint64 stored = numericValue(value);
    QString next;
    if (type == 3 && stored <= number) next = QStringLiteral("0");
    else if (type != 3 && stored < number) next = QString::number(number);
    else return std::nullopt;
    if (!value.isNull() && value.toString() == next) return std::nullopt;
    return next;
}

// ---- the document -----------------------------------------------------------------

VoucherLine PurchaseDocLine::builtCells() const {
    if (cellsTyped()) return cells;
    VoucherLine v;
    v.productCode = productCode;
    v.batchCode = batchCode;
    v.quantity = qty.toString();
    v.freeQuantity = freeQty.toString();
    v.pack = packing;
    v.purchaseRate = purRate.toString(2);
    v.discount = discount.toString(2);
    v.mrp = mrp.toString(2);
    v.amount = amount.toString(2);
    return v;
}

VoucherLine PurchaseDocLine::builtCodes() const {
    const bool typed = cellsTyped();
    VoucherLine v;
    v.productCode = typed ? cells.productCode : productCode;
    v.batchCode = typed ? cells.batchCode : batchCode;
    return v;
}

PurchaseSaveSettings PurchaseSaveSettings::current() {
    PurchaseSaveSettings s;
    s.details = DetailSettings::current();
    s.roundOff = gRoundOff;
    s.freeGoods = gPurFree;
    s.depotSetting = gBlnDepot;
    s.userId = gUserId;
    return s;
}

QString PurchaseDocument::purchaseLedger() const {
    if (postsToReturnAccount()) return returnAccount;
    return type == QLatin1String("PR") ? QStringLiteral("PR") : QStringLiteral("PA");
}

QString PurchaseDocument::purchaseLedgerName() const {
    if (postsToReturnAccount()) return returnAccountName;
    return type == QLatin1String("PR") ? QStringLiteral("Purchase Return") : QStringLiteral("Purchase Account");
}

qint16 PurchaseDocument::stockDepot(const PurchaseSaveSettings& s) const {
    return s.depotSetting ? depot : qint16(1);
}

QList<int> purchaseRowsNotSaved(const FlexGrid& grid) {
    using namespace PurchaseGridLines;
    QList<int> rows;
    for (int r = 1; r < grid.Rows(); ++r) {
        // The empty line entry opened is marked "x" too, and named with the others.
        const bool single = isSinglePack(grid.TextMatrix(r, Packing));
        const bool cfOne = grid.TextMatrix(r, Cf) == QLatin1String("1");
        if (single != cfOne || grid.TextMatrix(r, Mark) == QLatin1String("x")) rows << r;
    }
    return rows;
}

std::optional<PurchaseRefusal> checkPurchaseHeader(const PurchaseDocument& doc, bool anySupplier) {
    if (doc.number <= 0) return PurchaseRefusal{QStringLiteral("Enter a Voucher No"), true, QStringLiteral("TxtVNo")};
    if (doc.depot < 0) return PurchaseRefusal{QStringLiteral("Select a Depot"), false, QStringLiteral("bcDepot")};
    if (anySupplier && doc.supplierCode.isEmpty())
        return PurchaseRefusal{QStringLiteral("Select supplier"), false, QStringLiteral("bcSuplier")};
    if (doc.partyCode.isEmpty())
        return PurchaseRefusal{QStringLiteral("Select a Party's Account"), false, QStringLiteral("bcPartyAcc")};
    return std::nullopt;
}

std::optional<PurchaseRefusal> checkPurchaseLines(Connection& conn, const PurchaseDocument& doc, bool isNew,
                                                  bool firstRowMarked) {
    if (firstRowMarked || doc.lines.isEmpty())
        return PurchaseRefusal{QStringLiteral("Enter Valid Data in the Grid"), true, QString()};
    if (!doc.total.isPositive())
        return PurchaseRefusal{QStringLiteral("No valid data in grid to save ...!"), false, QStringLiteral("flxProd")};
    if (isNew && doc.mrNo > 0) {
        const QVariant used = conn.scalar(
            QStringLiteral("SELECT FVNo FROM transactionmaster WHERE TransType = ? AND FVNo = ? AND Cancelled <> 1 "
                           "LIMIT 1"),
            {doc.type, doc.mrNo});
        if (!used.isNull())
            return PurchaseRefusal{QStringLiteral("Purchase Invoice with MR No.") + used.toString() +
                                       QStringLiteral(" already exist"),
                                   false, QStringLiteral("txtMRNo")};
    }
    // A batch that is not on file is created by the save, which needs its expiry.
    for (const PurchaseDocLine& l : doc.lines) {
        if (l.expiry.isValid()) continue;
        const bool known = !conn.scalar(QStringLiteral("SELECT 1 FROM productbatch WHERE pcode = ? AND batchcode = ?"),
                                        {l.productCode.trimmed(), l.batchCode.trimmed()})
                                .isNull();
        if (!known)
            return PurchaseRefusal{QStringLiteral("The batch %1 of product %2 in row %3 is new: enter its expiry "
                                                  "month before saving.")
                                       .arg(l.batchCode.trimmed(), l.productCode.trimmed())
                                       .arg(l.gridRow),
                                   true, QStringLiteral("flxProd")};
    }
    for (const PurchaseAdjustment& a : doc.adjustments)
        if (a.ledCode.isEmpty())
            return PurchaseRefusal{QStringLiteral("The adjustment account ") + a.account +
                                       QStringLiteral(" is not a ledger: choose an account from the ledger list."),
                                   true, QStringLiteral("flxadjust")};
    return std::nullopt;
}

std::optional<PurchaseRefusal> checkPurchaseDate(const PurchaseDocument& doc, const QDate& latestDate) {
    if (gPeriodFrom.isValid() && doc.date < gPeriodFrom)
        return PurchaseRefusal{QStringLiteral("Transaction Should be with in the Financial Period"), true,
                               QStringLiteral("dtpDate")};
    if (gPeriodTo.isValid() && doc.date > gPeriodTo)
        return PurchaseRefusal{QStringLiteral(" Transaction Should be with in the Financial Period"), true,
                               QStringLiteral("dtpDate")};
    if (doc.date > latestDate)
        return PurchaseRefusal{QStringLiteral(" Transaction cannot be on a future date"), true,
                               QStringLiteral("dtpDate")};
    return std::nullopt;
}

std::optional<PurchaseRefusal> checkPurchase(Connection& conn, const PurchaseDocument& doc, bool isNew,
                                             bool anySupplier, bool firstRowMarked, const QDate& latestDate) {
    if (auto r = checkPurchaseHeader(doc, anySupplier)) return r;
    if (auto r = checkPurchaseLines(conn, doc, isNew, firstRowMarked)) return r;
    return checkPurchaseDate(doc, latestDate);
}

// ---- save -------------------------------------------------------------------------

namespace {

// The PTR a batch the document creates takes: the purchase rate as the older
// return's line holds it; the purchase invoice's rounded to a whole number.
Money ptrOf(const PurchaseDocument& doc, const PurchaseDocLine& l) {
    return doc.postsToReturnAccount() ? l.purRate : l.purRate.roundedHalfEven(0);
}

}  // namespace

// The batch step, over the batches the lock read (`stored`: each line batch on
// file by batchKey): the new ones are written in one statement with
// consecutive bar codes, each carrying from its insert the stock the document
// moves into it (`moved`, by batchKey); in an invoice, a stored batch whose
// packing the line changes gets the line's packing and rates (a return changes
// no batch on file, nor one its own earlier line made). The bar codes follow
// `largestBarcode` when the save read it already. Gives the keys of the
// batches it made.
QSet<QString> PurchaseStore::writeBatches(const PurchaseDocument& doc, const StoredBatches& storedBatches,
                                          const QHash<QString, Quantity>& moved, LineTaxDetails& taxes,
                                          const std::optional<QVariant>& largestBarcode) {
    QHash<QString, QString> stored; // key -> stored Packing
    QHash<QString, QString> storedCode; // key -> the batch code as stored
    for (auto it = storedBatches.begin(); it != storedBatches.end(); ++it) {
        stored.insert(it.key(), it->packing);
        storedCode.insert(it.key(), it->batchCode);
    }
    const auto keyOf = [](const QString& p, const QString& b) { return batchKey(p, b); };
    QList<const PurchaseDocLine*> newBatches; // in grid order; the last line of a batch gives its values
    QList<const PurchaseDocLine*> firstOf;    // beside each, its first line (its codes and expiry)
    QStringList newKeys;                      // and its batchKey
    QHash<QString, int> newAt;
    for (const PurchaseDocLine& l : doc.lines) {
        const QString p = l.productCode.trimmed(), b = l.batchCode.trimmed();
        const QString key = keyOf(p, b);
        const QString packing = l.packing.trimmed();
        if (newAt.contains(key)) {
            // A batch this document creates, named again: in an invoice a changed
            // packing rewrites it; a return keeps what its first line made, as it
            // leaves every batch on file alone.
            if (doc.mrNo <= 0 && doc.sourceNo <= 0 && !doc.postsToReturnAccount() &&
                packing != newBatches[newAt[key]]->packing.trimmed())
                newBatches[newAt[key]] = &l;
            continue;
        }
        if (!stored.contains(key)) {
            // Stock never moves for a batch that is not there.
            if (!l.expiry.isValid())
                failStatement(conn_, QStringLiteral("The batch ") + b + QStringLiteral(" has no expiry."));
            newAt.insert(key, int(newBatches.size()));
            newBatches << &l;
            firstOf << &l;
            newKeys << key;
            continue;
        }
        if (doc.mrNo > 0 || doc.sourceNo > 0 || doc.postsToReturnAccount() || packing == stored.value(key)) continue;
        executeStrict(conn_,
                      QStringLiteral("UPDATE productbatch SET packing = ?, cf = ?, purrate = ?, MRP = ?, salesrate = ?, "
                                     "salesrate2 = ?, ptr = ? WHERE batchcode = ? AND pcode = ?"),
                      {packing, wholeCf(l.cf), l.purRate.toSql(), l.mrp.toSql(), l.salesRate.toSql(),
                       l.salesRate.toSql(), l.purRate.roundedHalfEven(0).toSql(), storedCode.value(key), p});
        taxes.batchChanged(p, b, int(wholeCf(l.cf)), l.purRate.roundedHalfEven(0));
        stored.insert(key, packing);
    }
    if (!newBatches.isEmpty()) {
        qint64 barcode = largestBarcode ? barcodeNumberAfter(*largestBarcode) : nextBarcodeNumber(conn_);
        QStringList rows;
        QVariantList params;
        for (int i = 0; i < newBatches.size(); ++i) {
            const PurchaseDocLine& l = *newBatches[i];
            const PurchaseDocLine& first = *firstOf[i];
            rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)");
            const PurchaseDocLine::OwnTaxes own = l.ownTaxes.value_or(PurchaseDocLine::OwnTaxes{});
            const QString p = first.productCode.trimmed(), b = first.batchCode.trimmed();
            const QDate expiry = lastDayOfMonth(first.expiry);
            const Money ptr = ptrOf(doc, l);
            const qint64 cf = wholeCf(l.cf);
            taxes.knowBatch(p, b, expiry, int(cf), ptr);
            params << p << b << expiry << decimalValue(l.purRate) << decimalValue(l.mrp) << decimalValue(l.salesRate)
                   << decimalValue(l.salesRate) << decimalValue(ptr) << cf << l.packing.trimmed()
                   << decimalValue(moved.value(newKeys[i])) << barcode++ << decimalValue(own.taxPercent)
                   << decimalValue(own.astPercent) << decimalValue(own.vatPercent.roundedHalfAway(3));
        }
        // Sent: the lines' taxes are worked out while the server writes them.
        sendStrict(
            conn_,
            QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, purrate, MRP, salesrate, "
                           "salesrate2, PTR, cf, Packing, Stock, status, barcode, tax, ast, vat) VALUES ") +
                rows.join(QStringLiteral(", ")),
            params);
    }
    for (const PendingBatchRate& r : doc.pendingRates)
        UpdateBatchPurRate(conn_, r);
    return QSet<QString>(newKeys.cbegin(), newKeys.cend());
}

std::optional<PurchaseStore::Stored> PurchaseStore::lockStored(const QString& type, int number) {
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT Code, TransDate, dcode, FVNo, Cancelled FROM transactionmaster WHERE VNo = ? AND "
                       "TransType = ? ORDER BY Code LIMIT 1 FOR UPDATE"),
        {number, type});
    if (rs.eof()) return std::nullopt;
    const QVariant d = rs.value(QStringLiteral("dcode"));
    // A return is made from no material receipt: its FVNo is the party's voucher number.
    return Stored{rs.value(QStringLiteral("Code")).toInt(), rs.value(QStringLiteral("TransDate")).toDate(),
                  d.isNull() ? gDefaultDepot : qint16(d.toInt()),
                  type == QLatin1String("PR") ? 0 : leadingWholeNumber(rs.value(QStringLiteral("FVNo"))),
                  rs.value(QStringLiteral("Cancelled")).toInt() == 1};
}

// The stored document's stock, on its own date and depot: an invoice's goods
// come out again, a return's go back in. An estimation moved none.
void PurchaseStore::takeBackStock(const QString& type, const Stored& stored, QStringList* codes) {
    if (type == QLatin1String("PP") || stored.mrNo > 0) return;
    const bool invoice = type == QLatin1String("PI");
    takeBackStoredStock(conn_, stored.code, stored.date, stored.depot,
                        invoice ? InventoryColumn::Purchase : InventoryColumn::PR,
                        invoice ? QStringLiteral("-") : QStringLiteral("+"), MissingMovement::Passed, codes);
}

// The voucher's ledger lines: each ledger's balance gets back what its lines
// moved, then the lines go.
void PurchaseStore::takeBackLedger(const QString& vtype, int number) {
    removeLedgerLines(conn_, vtype, number);
}

// Ledger lines of the document: the purchase and party pair, round-off, cess,
// VAT, discount and taxes 1 to 3, then the adjustments, numbered by slot.
// totals: tax 1, tax 2, tax 3, VAT, cess.
void PurchaseStore::postLedger(const PurchaseDocument& doc, const Money totals[5], const QSet<int>& taken) {
    const QString t = doc.type;
    const bool pi = t == QLatin1String("PI"), pr = t == QLatin1String("PR"), pp = t == QLatin1String("PP");
    int slNo = 0;
    // The lines are gathered and written together at the end, their balances
    // moved in one statement.
    LedgerLines lines{{QStringLiteral("Narration"), QStringLiteral("Remark"), QStringLiteral("blnAdjust"),
                       QStringLiteral("ExRate"), QStringLiteral("CurrencyCode")}};
    // The older return narrates its two lines by its number, its remarks beside.
    const bool ownNarration = doc.postsToReturnAccount();
    auto write = [&](int n, const QString& led, const QString& particulars, Money amount, bool debit, bool adjust) {
        const bool numbered = ownNarration && !adjust;
        lines.add({n, doc.date, t, doc.number, led, particulars, amount, debit,
                   {numbered ? QStringLiteral("Purchase Invoice No. ") + QString::number(doc.number) : doc.remarks,
                    numbered ? QVariant(doc.remarks) : QVariant(QMetaType(QMetaType::Int)), adjust ? 1 : 0,
                    doc.exRate.toSql(), textOrNull(doc.currencyCode)}});
    };
    // A slot: takes the next number and writes its line unless that number stands already.
    auto slot = [&](const QString& led, const QString& particulars, Money amount, bool debit, bool adjust = false) {
        ++slNo;
        if (!taken.contains(slNo)) write(slNo, led, particulars, amount, debit, adjust);
    };
    const QString party = doc.partyName.trimmed();

    ++slNo;
    if (!taken.contains(slNo)) {
        write(slNo, doc.purchaseLedger(), party, doc.total, pi, false);
        ++slNo;
        write(slNo, doc.partyCode, doc.purchaseLedgerName(), doc.grand, !pi, false);
    }
    if (doc.postsToReturnAccount()) {
        // The return account and the party above, then the adjustments.
    } else if (s_.roundOff && !doc.roundOff.isZero()) {
        if (doc.roundSign == QLatin1String("+") || doc.roundSign == QLatin1String("-")) {
            const bool up = doc.roundSign == QLatin1String("+");
            slot(QStringLiteral("RO"), pr ? doc.purchaseLedgerName() : party, doc.roundOff, pr ? !up : up);
        } else {
            ++slNo;
        }
    }
    const Money cess = totals[4].roundedHalfAway(2), vat = totals[3].roundedHalfAway(2);
    const bool taxLines = !doc.postsToReturnAccount();
    // A cess slab the product names is charged on the line whatever the cess
    // switch, so the cess the lines hold is booked as they hold it.
    if (taxLines && !cess.isZero()) {
        if (pp) ++slNo;
        else slot(QStringLiteral("CEP"), party, cess, pi);
    }
    if (taxLines && s_.details.vatEnabled && !vat.isZero()) {
        if (pp) ++slNo;
        else slot(QStringLiteral("VP"), party, vat, pi);
    }
    if (!pp && taxLines) {
        // The discount the rows took off their amounts (with the discount
        // taken after tax a row tells its discount but its amount keeps it:
        // the party owes that amount).
        const Money taken = doc.discountTaken.value_or(doc.discountTotal);
        if (!taken.isZero() || !doc.addDiscount.isZero())
            slot(QStringLiteral("DP"), party, taken + doc.addDiscount, !pi);
        const char* const taxLedgers[3] = {"T1P", "T2P", "T3P"};
        for (int i = 0; i < 3; ++i)
            if (!s_.details.taxName[i].isEmpty() && !totals[i].isZero())
                slot(QString::fromLatin1(taxLedgers[i]), party, totals[i], pi);
    }
    // The older return numbers its adjustment lines from 1, beside the two above.
    if (doc.postsToReturnAccount()) slNo = 0;
    for (const PurchaseAdjustment& a : doc.adjustments) {
        const bool add = a.kind == QLatin1String("Add"), less = a.kind == QLatin1String("Less");
        if (pp || (!add && !less)) {
            ++slNo;
            continue;
        }
        slot(a.ledCode, party, a.amount, pi ? add : less, true);
    }
    // Totals typed apart from the lines (a grand total that is not the total,
    // taxes, round-off and adjustments) would post debits other than the
    // credits: such a document is refused, nothing of it written. An
    // estimation's lines are outside the books and post as the document reads.
    if (voucherTypeMovesBalance(t)) lines.requireBalanced(conn_, t + QLatin1Char(' ') + QString::number(doc.number));
    lines.write(conn_);
}

void PurchaseStore::rowsToLock(const PurchaseDocument& d, int storedCode, QList<std::pair<QString, QString>>& batches,
                               QStringList& ledgers) {
    for (const PurchaseDocLine& l : d.lines) batches << std::pair{l.productCode, l.batchCode};
    ledgers << d.purchaseLedger() << d.partyCode;
    if (storedCode > 0) {
        batches << storedDocumentBatches(conn_, storedCode);
        ledgers << voucherLedgerCodes(conn_, d.type, d.number);
    }
    for (const char* fixed : {"RO", "CEP", "VP", "DP", "T1P", "T2P", "T3P"}) ledgers << QString::fromLatin1(fixed);
    for (const PurchaseAdjustment& a : d.adjustments) ledgers << a.ledCode;
}

void PurchaseStore::takeLockedBatch(const QVector<QVariant>& row, StoredBatches& stored, LineTaxDetails& taxes) {
    const QString p = row[0].toString().trimmed(), b = row[1].toString().trimmed();
    stored.insert(batchKey(p, b), StoredBatch{row[1].toString(), row[2].toString().trimmed()});
    taxes.knowBatch(p, b, row[3], int(Val(row[4])), Money::fromVariant(row[5]));
}

PurchaseStore::StoredBatches PurchaseStore::lockRowsInOrder(const PurchaseDocument& d, int storedCode,
                                                            LineTaxDetails& taxes) {
    QList<std::pair<QString, QString>> batches;
    QStringList ledgers;
    rowsToLock(d, storedCode, batches, ledgers);
    StoredBatches stored;
    const QStringList columns{QStringLiteral("Packing"), QStringLiteral("expirydate"), QStringLiteral("cf"),
                              QStringLiteral("PTR")};
    for (const QVector<QVariant>& row : lockStockAndLedgerRows(conn_, batches, ledgers, columns))
        takeLockedBatch(row, stored, taxes);
    return stored;
}

void PurchaseStore::lockStoredRows(const QString& type, int number, int storedCode) {
    QStringList counters, ledgers = voucherLedgerCodes(conn_, type, number);
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT Mode, BRNo FROM payments WHERE VNo = ? AND VType = ? AND BRNo > 0"), {number, type});
    for (; !rs.eof(); rs.moveNext()) {
        const QString receipt = rs.text(QStringLiteral("Mode")) == QLatin1String("CA") ? QStringLiteral("CR")
                                                                                      : QStringLiteral("BR");
        counters << receipt;
        ledgers << voucherLedgerCodes(conn_, receipt, rs.value(QStringLiteral("BRNo")).toLongLong());
    }
    lockCounters(conn_, counters);
    if (storedCode > 0) lockStockRows(conn_, storedDocumentBatches(conn_, storedCode));
    lockLedgerRows(conn_, ledgers);
}

Outcome PurchaseStore::save(const PurchaseDocument& doc, bool isNew, const QString& caption, int* savedNumber,
                            const StoredPurchase* recalled) {
    return saveDocument(doc, isNew, caption, savedNumber, recalled, nullptr, nullptr);
}

std::optional<Outcome> PurchaseStore::saveNewIfChecksPass(const PurchaseDocument& doc, const QString& caption,
                                                          const std::function<bool(const PartySaveReads&)>& goOn,
                                                          int* savedNumber) {
    bool stopped = false;
    const Outcome out = saveDocument(doc, true, caption, savedNumber, nullptr, &goOn, &stopped);
    if (stopped) return std::nullopt;
    return out;
}

namespace {

// Stock is kept to three decimals and batches and rows keep the CF as a whole
// number: a line the tables would round is refused before anything is read.
std::optional<Outcome> quantitiesRefusal(const PurchaseDocument& d, const QString& caption) {
    for (const PurchaseDocLine& l : d.lines) {
        if (l.qty.raw() % 10 != 0 || l.freeQty.raw() % 10 != 0)
            return Outcome::failure(QStringLiteral("The quantities of row %1 (product %2) have more than three "
                                                   "decimals: type them to three decimals at most.")
                                        .arg(l.gridRow)
                                        .arg(l.productCode.trimmed()),
                                    caption);
        if (l.cf.raw() % Quantity::Scale != 0 || !l.cf.isPositive())
            return Outcome::failure(QStringLiteral("The CF of row %1 (product %2) must be a whole number above 0: "
                                                   "type the units one pack holds.")
                                        .arg(l.gridRow)
                                        .arg(l.productCode.trimmed()),
                                    caption);
    }
    return std::nullopt;
}

}  // namespace

// What the save holds once its locks are taken, and what it read under them.
struct PurchaseStore::Held {
    int code = 0;                  // the document's transactionmaster Code
    std::optional<Stored> stored;  // a re-save's stored document
    // A new document's type counter as its first statement locked it (a row
    // made there is a numbering start at 0), and whether the code goes to its
    // counter with the document's number, at the end.
    int turnType = 3;
    QVariant turnValue = QStringLiteral("0");
    bool codeStoredLast = false;
    QSet<int> taken;                         // the ledger slots that stand already under the number
    std::optional<QVariant> largestBarcode;  // read with the number's check
    StoredBatches onFile;                    // the lines' batches on file, as the locks read them
    Recordset first;                         // a new document's first statement's rows
};

// What a new document's first statement read between its locks.
struct PurchaseStore::NewDocumentFigures {
    bool turnHeld = false;    // the type's counter row stands
    bool stands = false;      // a document stands under the number
    bool slotsStand = false;  // ledger lines stand under the type and number
    qint64 largestCode = 0;
    std::optional<QString> codeCounter;  // the code's counter's value; none: no row
    PartySaveReads checks;               // the party's checks, when the save reads them
};

// The stock the document moves: each line's change, and what each batch takes.
struct PurchaseStore::StockMoves {
    bool movesStock = false;  // an estimation, or a document made from a material receipt, moves none
    InventoryColumn column = InventoryColumn::Purchase;
    QList<StockChange> moves;
    QHash<QString, Quantity> moved;  // by batchKey
};

// The detail rows of the document, and the taxes they add up to.
struct PurchaseStore::LineRows {
    Money totals[5];  // tax 1, tax 2, tax 3, VAT, cess
    QStringList rows;
    QVariantList params;
};

// A line's taxes as its row stores them.
struct PurchaseStore::LineTaxFigures {
    TaxCell vat, cess, disc;
    Money tax[3], vatAmt, cessAmt, astAmt, bonus;
    std::optional<Money> taxPercent[3];  // tax1per ... tax3per; none: null
};

std::optional<QString> purchaseFootRefusal(const PurchaseDocument& d) {
    for (const PurchaseDocLine& l : d.lines) {
        // The discount per cent the line stores (the older return's Disc.% cell,
        // a recalled line's as it was saved) is from 0 to 100, however it
        // reached the row: typed, pasted from the voucher clipboard or recalled.
        const std::optional<Money> percent = l.charged    ? std::optional<Money>(l.charged->discPercent)
                                             : l.ownTaxes ? std::optional<Money>(l.ownTaxes->discPercent)
                                                          : std::nullopt;
        if (percent)
            if (const auto past = BillBounds::discountPercent(QStringLiteral("Disc.%"), *percent))
                return *past + QStringLiteral(" (row %1)").arg(l.gridRow);
        // A line's discount is at most its value (a quantity or rate lowered after it was typed).
        if (const auto past = BillBounds::discount(QStringLiteral("Disc."), l.discount,
                                                   BillBounds::lineDiscountBound(l.worthBeforeDiscount, l.purRate, l.qty)))
            return *past + QStringLiteral(" (row %1)").arg(l.gridRow);
    }
    Money adjustments;
    for (const PurchaseAdjustment& a : d.adjustments)
        adjustments += a.kind.trimmed().compare(QLatin1String("Less"), Qt::CaseInsensitive) == 0 ? -a.amount : a.amount;
    const std::optional<QString> past =
        d.postsToReturnAccount()
            ? BillBounds::discount(QStringLiteral("Bill Discount"), d.discountTotal, d.net)
            : BillBounds::discount(QStringLiteral("Add. Discount"), d.addDiscount, d.net + adjustments);
    if (past) return past;
    return BillBounds::total(QStringLiteral("Grand Total"), d.grand);
}

Outcome PurchaseStore::saveDocument(const PurchaseDocument& doc, bool isNew, const QString& caption, int* savedNumber,
                                    const StoredPurchase* recalled, const PartyChecks* goOn, bool* stopped) {
    if (const auto refused = quantitiesRefusal(doc, caption)) return *refused;
    if (const auto refused = purchaseFootRefusal(doc)) return BillBounds::refusedSave(*refused, caption);
    PurchaseDocument d = doc;
    SaveStop stop = SaveStop::None;
    const Outcome out = saveInTransaction(conn_, [&]() -> bool {
        // Each run starts afresh: the guard runs the save again after a lost lock race.
        d.number = doc.number;
        stop = saveSteps(d, isNew, recalled, goOn);
        return stop == SaveStop::None;
    });
    if (stopped) *stopped = stop == SaveStop::ChecksSpeak;
    switch (stop) {
    case SaveStop::Cancelled: return Outcome::failure(kAlreadyCancelled, caption);
    case SaveStop::Missing: return Outcome::failure(voucherGoneText(doc.number), caption);
    case SaveStop::Changed: return Outcome::failure(voucherChangedText(doc.number), caption);
    case SaveStop::ChecksSpeak:
    case SaveStop::None: break;
    }
    if (out.ok()) {
        if (savedNumber) *savedNumber = d.number;
        return out;
    }
    return failedWithReason(out, saveFailedText(), caption);
}

// One run of the save, step by step, each statement in its place: the locks
// in the one order (a re-save's turn and stored rows; a new document's first
// statement, which reads its number, code, taxes and party checks between
// them), the master row, the batches, the lines' figures, the stored version
// taken back, the counters, the stock, the rows and the ledger lines.
PurchaseStore::SaveStop PurchaseStore::saveSteps(PurchaseDocument& d, bool isNew, const StoredPurchase* recalled,
                                                 const PartyChecks* goOn) {
    Held held;
    if (!isNew)
        if (const SaveStop stop = lockStoredDocument(d, recalled, held); stop != SaveStop::None) return stop;
    // The products, batches and slabs the lines' taxes are worked from, read
    // before the batches are written (the batch step tells what it writes).
    // The reads need the lines' codes alone; each line's cells are made when
    // its taxes are worked out, while the server writes the batches.
    LineTaxDetails taxes(conn_, s_.details, d.type, d.date);
    taxes.leaveOutShownCells();
    QList<VoucherLine> lineCodes;
    lineCodes.reserve(d.lines.size());
    for (const PurchaseDocLine& l : d.lines) lineCodes << l.builtCodes();
    if (isNew) {
        sendNewDocumentLocks(d, taxes, lineCodes, goOn != nullptr, held);
        const NewDocumentFigures figures = readNewDocumentFigures(held, goOn != nullptr);
        // Checks that have something to say are said outside the
        // transaction: nothing is written yet.
        if (goOn && !(*goOn)(figures.checks)) return SaveStop::ChecksSpeak;
        takeNumberAndCode(d, figures, held);
        // The master row goes first, sent: the server writes it while the
        // rest of the first statement's rows are taken and the movements are
        // made (a failure still fails the save at the next statement).
        writeMaster(d, held.code);
        takeLockedRows(taxes, held);
    } else {
        taxes.prefetch(lineCodes, false);
        held.onFile = lockRowsInOrder(d, held.stored->code, taxes);
    }
    const StockMoves stock = workOutStockMoves(d);
    // A new document's movements go next, sent: its batches are locked
    // already and nothing of it is taken back, so the batch rows are made
    // while the server writes them. A re-save writes them once its stored
    // version's are taken back.
    const bool movementsSent = stock.movesStock && isNew;
    if (movementsSent) addInventoryMovements(conn_, d.date, d.stockDepot(s_), stock.column, stock.moves);
    const QSet<QString> made = writeBatches(d, held.onFile, stock.moved, taxes, held.largestBarcode);
    const LineRows lines = workOutLines(d, held.code, taxes);
    if (!isNew) takeBackStored(d, held);
    if (isNew) writeNewDocumentCounters(d, held);
    if (stock.movesStock) writeStock(d, stock, made, movementsSent);
    // A re-save writes its master row once the stored one is deleted.
    if (!isNew) writeMaster(d, held.code);
    writeLines(lines);
    postLedger(d, lines.totals, held.taken);
    if (!isNew) useUpNumberingStart(d);
    return SaveStop::None;
}

// A re-save's locks before anything else is read in the transaction: the
// type's counter row first, its turn (new numbers of the type are taken one
// desk at a time while it is held), then what stands under the number, so the
// comparison reads it as it is.
PurchaseStore::SaveStop PurchaseStore::lockStoredDocument(const PurchaseDocument& d, const StoredPurchase* recalled,
                                                          Held& held) {
    if (lockCounters(conn_, {d.type}) == 0) makeCounterRow(conn_, d.type);
    held.stored = lockStored(d.type, d.number);
    if (!held.stored) return SaveStop::Missing;
    // Cancelled meanwhile (from another desk): its stock and books are
    // given back already and must not be given back twice.
    if (held.stored->cancelled) return SaveStop::Cancelled;
    // Only the document recalled is saved over: not one saved again at
    // another desk, nor one that took its number (and maybe its Code).
    if (!recalledVoucherRefusal(conn_, d.type, d.number, recalled ? &recalled->stamp : nullptr, false, kAlsoStored)
             .isEmpty())
        return SaveStop::Changed;
    held.code = held.stored->code;
    return SaveStop::None;
}

// One statement takes the locks of a new document in their order and reads
// what the save needs between them, its parts run in turn: the type's turn
// and the code's counter; then, as they stand under the turn, whether the
// number stands (another desk may have saved it since it was offered: the next
// free one), its slots, the largest Code and bar code, the party's checks when
// `withChecks`, and what the taxes need; then the products and the batches
// (read as they are locked). The ledgers are left to the balance update at
// the end.
void PurchaseStore::sendNewDocumentLocks(const PurchaseDocument& d, LineTaxDetails& taxes,
                                         const QList<VoucherLine>& lineCodes, bool withChecks, Held& held) {
    const QString t = d.type;
    LineTaxDetails::Read read = taxes.readFor(lineCodes, false, false);
    // Each counter row by its whole key: the server reads such a part,
    // waiting for its lock, while it plans the statement, before it
    // works out the one-row subqueries of the figures below (one part
    // reading both keys would wait only after they were worked out).
    QStringList parts{QStringLiteral("(SELECT %1, ParamName, NULL, ParamType, NULL, NULL, ParamValue, NULL, "
                                     "NULL FROM paramlist FORCE INDEX (PRIMARY) WHERE ParamName = ? FOR UPDATE)")
                          .arg(kTurn),
                      QStringLiteral("(SELECT %1, ParamName, NULL, NULL, NULL, NULL, ParamValue, NULL, NULL "
                                     "FROM paramlist FORCE INDEX (PRIMARY) WHERE ParamName = ? FOR UPDATE)")
                          .arg(kCodeCounter)};
    QVariantList params{t, transactionCodeCounter()};
    parts << read.parts;
    params << read.params;
    // The figures in one row: each part of the union is a select the
    // server plans apart. The party's checks, when the save reads
    // them, take its empty text columns (the second, third and
    // seventh).
    const QList<PartyReadColumn> party =
        withChecks ? partySaveReadColumns(d.partyName, d.partyCode) : QList<PartyReadColumn>{};
    const auto partyColumn = [&](int i) { return withChecks ? party[i].sql : QStringLiteral("NULL"); };
    parts << QStringLiteral("SELECT %1, %2, %3, EXISTS (SELECT 1 FROM transactionmaster WHERE VNo = ? "
                            "AND TransType = ?), (%4), (%5), %6, (SELECT MIN(SlNo) FROM generalledger WHERE "
                            "VType = ? AND VNo = ?), NULL")
                 .arg(QString::number(kFigures), partyColumn(0), partyColumn(1), largestTransactionCodeSql(),
                      largestBarcodeSql(), partyColumn(2));
    if (withChecks) params << party[0].value << party[1].value;
    params << d.number << t << kFirstMakerBarcode;
    if (withChecks) params << party[2].value;
    params << t << d.number;
    QList<std::pair<QString, QString>> batches;
    QStringList ledgers;  // locked by the balance update
    rowsToLock(d, 0, batches, ledgers);
    const LockingParts lock = newDocumentLockParts(batches);
    parts << lock.parts;
    params << lock.params;
    held.first = conn_.openRecordset(parts.join(QStringLiteral(" UNION ALL ")), params);
}

// The counters' and the figures' rows of the first statement: what the master
// row needs. The taxes', products' and batches' rows are taken once it is sent
// (takeLockedRows).
PurchaseStore::NewDocumentFigures PurchaseStore::readNewDocumentFigures(Held& held, bool withChecks) {
    NewDocumentFigures f;
    held.largestBarcode = QVariant();
    for (Recordset& rs = held.first; !rs.eof(); rs.moveNext()) {
        const int part = rs.value(0).toInt();
        if (part == kTurn) {
            f.turnHeld = true;
            held.turnType = rs.value(3).toInt();
            held.turnValue = rs.value(6);
        } else if (part == kCodeCounter) {
            f.codeCounter = rs.value(6).isNull() ? QString() : rs.value(6).toString();
        } else if (part == kFigures) {
            f.stands = rs.value(3).toInt() == 1;
            f.largestCode = rs.value(4).toLongLong();
            held.largestBarcode = rs.value(5);
            f.slotsStand = !rs.value(7).isNull();
            if (withChecks) {
                f.checks.numberTaken = f.stands;
                if (!rs.value(1).isNull()) f.checks.groupCode = rs.value(1).toString();
                f.checks.limit = rs.value(2);
                f.checks.balance = rs.value(6);
            }
        }
    }
    return f;
}

// A new document's number, ledger slots and code, from what its first
// statement read.
void PurchaseStore::takeNumberAndCode(PurchaseDocument& d, const NewDocumentFigures& f, Held& held) {
    const QString t = d.type;
    // A company without the type's counter row: the locking read found
    // its gap and holds it, so no other desk takes the type's turn
    // before this save ends, and what the parts after it read stands.
    if (!f.turnHeld) makeCounterRow(conn_, t);
    if (f.stands)
        d.number =
            conn_.scalar(QStringLiteral("SELECT MAX(VNo) FROM transactionmaster WHERE TransType = ?"), {t}).toInt() + 1;
    // The slots of lines standing under the number without their
    // document (left by an older program or an import), which the save
    // leaves as they are: read when the number is another, or when
    // the figures found lines under it (of any date: those under its
    // own are the slots).
    if (f.stands || f.slotsStand)
        for (Recordset rs = conn_.openRecordset(kTakenSlots, {d.date, t, d.number}); !rs.eof(); rs.moveNext())
            held.taken.insert(rs.value(0).toInt());
    // A code counter of a plain number (locked above) gives the code
    // itself and is written with the type's counter; any other takes
    // the long way.
    QHash<QString, QString> locked;
    if (f.codeCounter) locked.insert(transactionCodeCounter().toUpper(), *f.codeCounter);
    if (const auto next = CounterTakes::plainNext(locked, transactionCodeCounter());
        next && std::max(*next, f.largestCode + 1) <= std::numeric_limits<int>::max()) {
        held.code = int(std::max(*next, f.largestCode + 1));
        held.codeStoredLast = true;
    } else {
        held.code = takeTransactionCodeAbove(conn_, f.largestCode);
    }
}

// The rest of a new document's first statement: what the taxes read, and the
// products and batches as their locks read them.
void PurchaseStore::takeLockedRows(LineTaxDetails& taxes, Held& held) {
    held.first.moveFirst();
    for (Recordset& rs = held.first; !rs.eof(); rs.moveNext()) {
        if (taxes.take(rs)) continue;
        const int part = rs.value(0).toInt();
        if (part == kLockedProducts) taxes.knowProduct(rs.value(1).toString(), rs.value(3));
        else if (part == kLockedProducts + 1)
            takeLockedBatch({rs.value(1), rs.value(2), rs.value(6), rs.value(7), rs.value(3), rs.value(8)},
                            held.onFile, taxes);
    }
}

// Quantities carry at most three decimals (checked before the transaction):
// the stock columns take them as they are.
PurchaseStore::StockMoves PurchaseStore::workOutStockMoves(const PurchaseDocument& d) const {
    StockMoves m;
    const bool pi = d.type == QLatin1String("PI");
    m.movesStock = d.type != QLatin1String("PP") && d.mrNo <= 0;
    m.column = pi ? InventoryColumn::Purchase : InventoryColumn::PR;
    if (m.movesStock)
        for (const PurchaseDocLine& l : d.lines) {
            const StockChange c{l.productCode.trimmed(), l.batchCode.trimmed(), l.baseQty(s_.freeGoods)};
            m.moves << c;
            m.moved[batchKey(c.productCode, c.batchCode)] += pi ? c.quantity : -c.quantity;
        }
    return m;
}

// A line's taxes: as charged on a recalled line saved again unchanged, by its
// own percents, or as the details window works them out (while the server
// writes the batches: the taxes know them already).
PurchaseStore::LineTaxFigures PurchaseStore::lineTaxFigures(const PurchaseDocLine& l, LineTaxDetails& taxes) const {
    LineTaxFigures f;
    if (l.charged) {
        // Recalled and unchanged: as it was saved.
        const ChargedTaxes& c = *l.charged;
        for (int k = 0; k < 3; ++k) {
            f.tax[k] = c.tax[k];
            f.taxPercent[k] = c.taxPercent[k];
        }
        f.vat.rate = c.vatPercent;
        f.vatAmt = c.vatAmount;
        f.cess.rate = c.cessPercent;
        f.cessAmt = c.cessAmount;
        f.disc.rate = c.discPercent;
    } else if (l.ownTaxes) {
        // Taxed by its own percents, as the line showed them: GST/CST is
        // the first tax, AST the third; no second tax is charged.
        f.taxPercent[0] = l.ownTaxes->taxPercent.roundedHalfAway(3);
        f.taxPercent[1] = Money();
        f.taxPercent[2] = l.ownTaxes->astPercent.roundedHalfAway(3);
        f.tax[0] = l.ownTaxes->taxAmount;
        f.tax[2] = l.ownTaxes->astAmount;
        f.astAmt = l.ownTaxes->astAmount;
        f.vat.rate = l.ownTaxes->vatPercent;
        f.vatAmt = l.ownTaxes->vatAmount;
        f.disc.rate = l.ownTaxes->discPercent;
        f.bonus = l.ownTaxes->discPercent;
    } else {
        const LineDetails det = taxes.load(l.builtCells());
        f.vat = cellAt(det, DetailColumn::Vat);
        f.cess = cellAt(det, DetailColumn::Cess);
        f.disc = cellAt(det, DetailColumn::DiscPercent);
        for (int k = 0; k < 3; ++k) {
            f.taxPercent[k] = Money();
            if (s_.details.taxName[k].isEmpty()) continue;
            const TaxCell charged = cellAt(det, DetailColumn::Tax1 + k);
            f.tax[k] = charged.amount;
            f.taxPercent[k] = charged.rate;
        }
        f.vatAmt = s_.details.vatEnabled ? f.vat.amount : Money();
        f.cessAmt = f.cess.amount;
    }
    return f;
}

// Each line's detail row under `code`, its taxes as lineTaxFigures gives
// them, and their totals (a tax a line does not charge adds nothing).
PurchaseStore::LineRows PurchaseStore::workOutLines(const PurchaseDocument& d, int code, LineTaxDetails& taxes) const {
    LineRows out;
    int slNo = 0;
    for (const PurchaseDocLine& l : d.lines) {
        const LineTaxFigures f = lineTaxFigures(l, taxes);
        for (int k = 0; k < 3; ++k) out.totals[k] += f.tax[k];
        out.totals[3] += f.vatAmt;
        out.totals[4] += f.cessAmt;
        out.rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        out.params << code << ++slNo << l.productCode.trimmed() << decimalValue(l.qty)
                   << decimalValue(s_.freeGoods ? l.freeQty : Quantity()) << l.batchCode.trimmed()
                   << decimalValue(l.purRate) << decimalValue(l.salesRate)
                   << decimalValue(f.disc.rate.roundedHalfAway(3)) << decimalValue(l.discount)
                   << decimalValue(l.amount) << decimalValue(l.tax) << decimalValue(f.tax[0]) << decimalValue(f.tax[1])
                   << decimalValue(f.tax[2]) << decimalValue(f.vat.rate.roundedHalfAway(3)) << wholeCf(l.cf)
                   << l.packing << decimalValue(l.mrp) << decimalValue(f.vatAmt) << decimalValue(f.cess.rate)
                   << decimalValue(f.cessAmt) << decimalValue(f.astAmt) << decimalValue(f.bonus.roundedHalfAway(3));
        for (const std::optional<Money>& percent : f.taxPercent)
            out.params << (percent ? decimalValue(*percent) : QVariant());
    }
    return out;
}

// A re-save takes its stored version back: its ledger lines and stock, then
// its master and detail rows.
void PurchaseStore::takeBackStored(const PurchaseDocument& d, const Held& held) {
    takeBackLedger(d.type, d.number);
    takeBackStock(d.type, *held.stored, nullptr);
    executeStrict(conn_, QStringLiteral("DELETE FROM transactionmaster WHERE Code = ?"), {held.code});
    executeStrict(conn_, QStringLiteral("DELETE FROM transactiondetail WHERE Code = ?"), {held.code});
}

// A new document's counters: sent once the batches are, the stock's updates
// made while the server writes them. The counter of the type never moves down
// (a new number past it is kept); a numbering start (type 3) the saved number
// has reached is used up. The code's counter, when the code was taken from it,
// with it. The first statement read the type's row under its lock, so what
// changes is known and only that is written, sent: the rows are held already.
void PurchaseStore::writeNewDocumentCounters(const PurchaseDocument& d, const Held& held) {
    QStringList names;
    QVariantList values;
    if (held.codeStoredLast) {
        names << transactionCodeCounter();
        values << QString::number(held.code);
    }
    if (const auto next = counterAfterNewDocument(held.turnType, held.turnValue, d.number)) {
        names << d.type;
        values << *next;
    }
    if (names.size() == 1)
        sendStrict(conn_, QStringLiteral("UPDATE paramlist SET ParamValue = ? WHERE ParamName = ?"),
                   {values[0], names[0]});
    else if (names.size() == 2)
        sendStrict(conn_,
                   QStringLiteral("UPDATE paramlist SET ParamValue = IF(ParamName = ?, ?, ?) WHERE "
                                  "ParamName IN (?, ?)"),
                   {names[0], values[0], values[1], names[0], names[1]});
}

// Every line's movement (unless sent already), and the running stock of its
// product and of each batch on file (a batch the save made holds its stock
// already), in one statement each.
void PurchaseStore::writeStock(const PurchaseDocument& d, const StockMoves& m, const QSet<QString>& made,
                               bool movementsSent) {
    QList<StockChange> storedBatchMoves;
    for (const StockChange& c : m.moves)
        if (!made.contains(batchKey(c.productCode, c.batchCode))) storedBatchMoves << c;
    if (!movementsSent) addInventoryMovements(conn_, d.date, d.stockDepot(s_), m.column, m.moves);
    const Outcome stock = sbUpdateStocksApart(conn_, m.moves, storedBatchMoves,
                                              d.type == QLatin1String("PI") ? QStringLiteral("+") : QStringLiteral("-"));
    if (!stock) failStatement(conn_, stock.message());
}

// The master row: every value of it is the document's own (its code and
// number taken), none the lines' taxes. Sent.
void PurchaseStore::writeMaster(const PurchaseDocument& d, int code) {
    const bool pi = d.type == QLatin1String("PI");
    sendStrict(conn_,
               QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, RegNo, RefNo, "
                              "LedCodeDr, LedCodeCr, Amt, CashDisc, Remarks, UserId, dcode, DueDays, ExRate, "
                              "CurrencyCode, AddDiscount, FVNo, tottax, Supplier, VatForFree) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {code, d.type, d.number, d.date,
                // The older return keeps the party's voucher number in FVNo (it is made from no receipt).
                d.postsToReturnAccount() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(d.invoiceNo), d.sourceNo,
                pi ? d.purchaseLedger() : d.partyCode, pi ? d.partyCode : d.purchaseLedger(), d.net.toSql(),
                d.discountTotal.toSql(), d.remarks, s_.userId, d.stockDepot(s_),
                d.dueDays ? QVariant(*d.dueDays) : QVariant(QMetaType(QMetaType::Int)), d.exRate.toSql(),
                textOrNull(d.currencyCode), d.addDiscount.toSql(),
                d.postsToReturnAccount() ? d.invoiceNo.trimmed() : QString::number(d.mrNo), d.totalTax.toSql(),
                textOrNull(d.supplierCode), d.vatForFree.toSql()});
}

// The detail rows, in one statement, sent.
void PurchaseStore::writeLines(const LineRows& lines) {
    if (lines.rows.isEmpty()) return;
    sendStrict(conn_,
               QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, "
                              "Rate, SalesRate, Discper, Discamt, grsamt, taxamt, tax, tax2, ast, vat, cf, "
                              "Packing, mrp, vatamt, CESS, CESSAMT, astamt, Bonus, tax1per, tax2per, "
                              "tax3per) VALUES ") +
                   lines.rows.join(QStringLiteral(", ")),
               lines.params);
}

// A re-save's numbering start the number has reached is used up (a new
// document's counters are written with its master row).
void PurchaseStore::useUpNumberingStart(const PurchaseDocument& d) {
    executeStrict(conn_,
                  QStringLiteral("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = ? AND ParamType = 3 AND ") +
                      kNumericValue + QStringLiteral(" <= ?"),
                  {d.type, d.number});
}

// ---- recall -----------------------------------------------------------------------

QList<StoredPurchaseLine> PurchaseStore::readLines(int code) const {
    QList<StoredPurchaseLine> out;
    Recordset r = conn_.openRecordset(
        QStringLiteral("SELECT d.SlNo, d.PCode, d.BatchCode, d.Qty, d.FreeQty, d.Discamt, d.Rate, d.mrp, "
                       "d.Packing, d.taxamt, d.grsamt, d.tax, d.tax2, d.ast, d.vat, d.vatamt, d.Discper, "
                       "(SELECT b.tax FROM productbatch b WHERE b.pcode = d.PCode "
                       "AND b.batchcode = d.BatchCode LIMIT 1) AS batchtax, (SELECT b.ast FROM productbatch b WHERE "
                       "b.pcode = d.PCode AND b.batchcode = d.BatchCode LIMIT 1) AS batchast, "
                       "(SELECT b.expirydate FROM productbatch b WHERE b.pcode = d.PCode AND b.batchcode = d.BatchCode "
                       "LIMIT 1) AS expirydate, "
                       "EXISTS (SELECT 1 FROM productbatch b WHERE b.pcode = d.PCode AND b.batchcode = d.BatchCode) "
                       "AS batchfound, (SELECT b.salesrate FROM productbatch b WHERE b.pcode = d.PCode AND "
                       "b.batchcode = d.BatchCode LIMIT 1) AS batchsalesrate, (SELECT p.pName FROM product p WHERE p.pCode = d.PCode LIMIT 1) AS pName, ") +
            ChargedTaxes::columns(QStringLiteral("d")) +
            QStringLiteral(" FROM transactiondetail d WHERE d.Code = ? ORDER BY d.SlNo"),
        {code});
    for (; !r.eof(); r.moveNext()) {
        StoredPurchaseLine l;
        l.read(r);
        l.packingNull = r.value(QStringLiteral("Packing")).isNull();
        l.batchSalesRate = r.money(QStringLiteral("batchsalesrate"));
        l.batchFound = r.value(QStringLiteral("batchfound")).toInt() == 1;
        l.expiry = r.value(QStringLiteral("expirydate")).toDate();
        l.cf = storedPackFactor(r.value(QStringLiteral("cf")));
        l.salesRate = r.money(QStringLiteral("SalesRate"));
        l.tax2 = r.money(QStringLiteral("tax2"));
        l.vat = r.money(QStringLiteral("vat"));
        l.vatAmt = r.money(QStringLiteral("vatamt"));
        l.discPercent = r.money(QStringLiteral("Discper"));
        l.discPercentNull = r.value(QStringLiteral("Discper")).isNull();
        l.mrpNull = r.value(QStringLiteral("mrp")).isNull();
        l.vatNull = r.value(QStringLiteral("vat")).isNull();
        l.freeQtyNull = r.value(QStringLiteral("FreeQty")).isNull();
        const auto percent = [&r](const char* column) -> std::optional<Money> {
            const QVariant v = r.value(QString::fromLatin1(column));
            if (v.isNull()) return std::nullopt;
            return Money::fromVariant(v);
        };
        l.batchTaxPercent = percent("batchtax");
        l.batchAstPercent = percent("batchast");
        out << l;
    }

    return out;
}


namespace {

// The transactionmaster columns readHead reads; a query adds its own.
const QString kHeadColumns =
    QStringLiteral("Code, dcode, LedCodeDr, LedCodeCr, Supplier, Remarks, DueDays, Amt, CashDisc, RegNo, FVNo, "
                   "AddDiscount, tottax");

// The header's columns of the row `m` stands on, the party from `partyColumn`.
void readHead(const Recordset& m, const QString& partyColumn, PurchaseHead& h) {
    h.code = m.value(QStringLiteral("Code")).toInt();
    h.depot = qint16(m.value(QStringLiteral("dcode")).toInt());
    h.partyCode = m.text(partyColumn);
    h.supplierCode = m.text(QStringLiteral("Supplier"));
    h.remarks = m.text(QStringLiteral("Remarks"));
    h.dueDays = m.text(QStringLiteral("DueDays"));
    h.totalTax = m.money(QStringLiteral("tottax"));
    h.addDiscount = m.money(QStringLiteral("AddDiscount"));
}

// The add/less lines of voucher `type` `number`, in their order: "Add" for a
// debit when `addOnDebit`, for a credit otherwise.
QList<StoredPurchaseAdjustment> readAdjustments(Connection& conn, const QString& type, int number, bool addOnDebit) {
    QList<StoredPurchaseAdjustment> out;
    Recordset a = conn.openRecordset(
        QStringLiteral("SELECT g.LedCode, g.DbAmt, g.CrAmt, (SELECT a.LedName FROM accountledger a WHERE "
                       "a.LedCode = g.LedCode) AS LedName FROM generalledger g WHERE g.VType = ? AND g.VNo = ? "
                       "AND g.blnAdjust = 1 ORDER BY g.SlNo"),
        {type, number});
    for (; !a.eof(); a.moveNext()) {
        const bool debit = !a.value(QStringLiteral("DbAmt")).isNull();
        out << StoredPurchaseAdjustment{
            debit == addOnDebit ? QStringLiteral("Add") : QStringLiteral("Less"), a.text(QStringLiteral("LedCode")),
            a.text(QStringLiteral("LedName")), a.money(debit ? QStringLiteral("DbAmt") : QStringLiteral("CrAmt"))};
    }
    return out;
}

}  // namespace

std::optional<StoredPurchase> PurchaseStore::recall(const QString& type, int number) const {
    Recordset m = conn_.openRecordset(
        QStringLiteral("SELECT ") + kHeadColumns +
            QStringLiteral(", TransDate, RefNo, VatForFree, CurrencyCode, ExRate, Cancelled "
                           "FROM transactionmaster WHERE VNo = ? AND TransType = ? ORDER BY Code LIMIT 1"),
        {number, type});
    if (m.eof()) return std::nullopt;
    StoredPurchase s;
    readHead(m, type == QLatin1String("PI") ? QStringLiteral("LedCodeCr") : QStringLiteral("LedCodeDr"), s);
    s.number = number;
    s.date = m.value(QStringLiteral("TransDate")).toDate();
    const PurchaseDocNumbers numbers =
        purchaseDocNumbers(type, m.value(QStringLiteral("RegNo")), m.value(QStringLiteral("FVNo")));
    s.invoiceNo = numbers.partyVoucherNo;
    s.sourceNo = m.value(QStringLiteral("RefNo")).toInt();
    s.net = m.money(QStringLiteral("Amt"));
    s.discountTotal = m.money(QStringLiteral("CashDisc"));
    // A return is made from no receipt: its window shows the receipt as 0.
    s.mrNo = type == QLatin1String("PR") ? QStringLiteral("0") : numbers.receiptNo;
    s.vatForFree = m.money(QStringLiteral("VatForFree"));
    s.currencyCode = m.text(QStringLiteral("CurrencyCode"));
    if (!m.value(QStringLiteral("ExRate")).isNull()) s.exRate = m.money(QStringLiteral("ExRate"));
    s.cancelled = m.value(QStringLiteral("Cancelled")).toInt() == 1;

    s.lines = readLines(s.code);

    if (type != QLatin1String("PP")) s.adjustments = readAdjustments(conn_, type, number, type == QLatin1String("PI"));
    const Money ro = Money::fromVariant(conn_.scalar(
        QStringLiteral("SELECT COALESCE(SUM(COALESCE(CrAmt, 0)) - SUM(COALESCE(DbAmt, 0)), 0) FROM generalledger "
                       "WHERE VNo = ? AND VType = ? AND LedCode = 'RO' AND COALESCE(blnAdjust, 0) <> 1"),
        {number, type}));
    s.roundOff = ro.isNegative() ? -ro : ro;
    // A return credits "RO" when rounded up; an invoice or estimation debits it.
    if (!ro.isZero())
        s.roundSign = ro.isPositive() == (type == QLatin1String("PR")) ? QStringLiteral("+") : QStringLiteral("-");
    s.stamp = storedVoucherStamp(conn_, type, number, kAlsoStored);
    return s;
}

// ---- cancellation -----------------------------------------------------------------

void PurchaseStore::dropPayments(const QString& type, int number) {
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT Mode, BRNo FROM payments WHERE VNo = ? AND VType = ? AND BRNo > 0"), {number, type});
    QList<qint32> bankReceipts;
    for (; !rs.eof(); rs.moveNext()) {
        const int brNo = rs.value(QStringLiteral("BRNo")).toInt();
        const bool cash = rs.text(QStringLiteral("Mode")) == QLatin1String("CA");
        const QString receipt = cash ? QStringLiteral("CR") : QStringLiteral("BR");
        takeBackLedger(receipt, brNo);
        executeStrict(conn_,
                      QStringLiteral("UPDATE paramlist SET ParamValue = ? WHERE ParamName = ? AND ParamValue = ?"),
                      {QString::number(brNo - 1), receipt, QString::number(brNo)});
        if (!cash) bankReceipts << brNo;
    }
    // The cheque records go with their lines and their bounces.
    removeChequeRecords(conn_, QStringLiteral("BR"), bankReceipts);
    executeStrict(conn_, QStringLiteral("DELETE FROM payments WHERE VNo = ? AND VType = ?"), {number, type});
}

Outcome PurchaseStore::cancel(const QString& type, int number, QStringList* productCodes,
                              const StoredPurchase* recalled) {
    QStringList codes;
    bool cancelled = false, changed = false;
    const Outcome out = saveInTransaction(conn_, [&]() -> bool {
        // The type's counter row first: its turn, before the stored document's rows.
        lockCounters(conn_, {type});
        // Locked before anything else is read in the transaction.
        const auto stored = lockStored(type, number);
        // A second cancel (a view no longer current, another desk) would give
        // the stock back once more.
        if (stored && stored->cancelled) {
            cancelled = true;
            return false;
        }
        // Only the document recalled is cancelled, not one that took its number.
        if (recalled && (!stored || !recalledVoucherRefusal(conn_, type, number, &recalled->stamp, true, kAlsoStored)
                                          .isEmpty())) {
            changed = true;
            return false;
        }
        lockStoredRows(type, number, stored ? stored->code : 0);
        if (stored) takeBackStock(type, *stored, &codes);
        executeStrict(conn_, QStringLiteral("UPDATE transactionmaster SET Cancelled = 1 WHERE VNo = ? AND TransType = ?"),
                      {number, type});
        takeBackLedger(type, number);
        dropPayments(type, number);
        return true;
    });
    if (cancelled) return Outcome::failure(kAlreadyCancelled);
    if (changed) return Outcome::failure(voucherChangedDeleteText(number));
    if (out.ok()) {
        if (productCodes) *productCodes = codes;
        return out;
    }
    return failedWithReason(out, kDeleteFailed);
}

// ---- sources of a new document ----------------------------------------------------

std::optional<PurchaseSource> PurchaseStore::source(const QString& kind, int number) const {
    Recordset m = conn_.openRecordset(
        QStringLiteral("SELECT ") + kHeadColumns +
            QStringLiteral(" FROM transactionmaster WHERE VNo = ? AND TransType = ? AND Cancelled = 0 "
                           "ORDER BY Code LIMIT 1"),
        {number, kind});
    if (m.eof()) return std::nullopt;
    PurchaseSource s;
    readHead(m, kind == QLatin1String("PP") ? QStringLiteral("LedCodeDr") : QStringLiteral("LedCodeCr"), s);
    s.invoiceNo = m.text(QStringLiteral("RegNo"));
    s.mrNo = m.text(QStringLiteral("FVNo"));
    s.amount = m.money(QStringLiteral("Amt"));
    s.amountText = s.amount.toString();
    s.cashDisc = m.money(QStringLiteral("CashDisc"));
    s.lines = readLines(s.code);
    if (kind != QLatin1String("MR")) s.adjustments = readAdjustments(conn_, kind, number, true);
    return s;
}

bool PurchaseStore::IsNewBatch(const QString& productCode, const QString& batchCode) const {
    return conn_
        .scalar(QStringLiteral("SELECT cf FROM productbatch WHERE pcode = ? AND batchcode = ? LIMIT 1"),
                {productCode.trimmed(), batchCode.trimmed()})
        .isNull();
}
