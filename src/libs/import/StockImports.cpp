#include "libs/import/StockImports.h"

#include "core/books/CodeCounters.h"
#include "core/db/CodeKeys.h"
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/Recordset.h"
#include "core/db/RawRows.h"
#include "core/db/StrictStatements.h"
#include "core/db/SaveTransaction.h"
#include "core/db/VoucherCounter.h"
#include "core/stock/BatchLists.h"
#include "core/stock/SinglePack.h"
#include "libs/import/ImportLookups.h"
#include "libs/import/ImportText.h"
#include "libs/import/TakenCodes.h"
#include "stock/OpeningStockStore.h"

#include <QHash>
#include <QSet>

#include <deque>
#include <functional>
#include <memory>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

using namespace ImportText;
using namespace ImportLookups;

namespace StockImports {

namespace {

constexpr qint16 kDepot = 1;
// The server's error of an insert whose key a stored row holds.
constexpr int kDuplicateKey = 1062;
const QString kTwoProducts = QStringLiteral("name and code belong to two different products");
const QString kNoCode = QStringLiteral("Product Code is empty");

const QString kRunningStock =
    QStringLiteral("the running stock follows the stock movements; import opening stock instead.");

QString quotedCell(const MapEntry& e, const QString& text) {
    return QStringLiteral("%1 \"%2\"").arg(e.header, text);
}

// A record's bar code, as the product window takes one typed into a batch's
// cell (barcodeOfDigits): an empty cell gives none; one to fourteen digits
// are the code, a maker's kept with the zeros it starts with (written as
// text, "036000291452"); any other text refuses the record. The code goes
// into the batch row with the digits it is written with.
std::optional<Barcode> sheetBarcode(const ImportRun& run, const MapEntry& e, const QVariant& cell, RowStatement& row) {
    const QString text = cellText(cell).trimmed();
    if (text.isEmpty()) return std::nullopt;
    const std::optional<Barcode> code = barcodeOfDigits(text);
    if (!code) run.refuse(quotedCell(e, text) + QStringLiteral(" is no bar code: digits only, from 1 to 14 of them"));
    row.add(QStringLiteral("barcode"), code->number);
    row.add(QStringLiteral("BarcodeDigits"), code->digits);
    return code;
}

// The refusal of a record whose bar code a batch other than the record's own
// carries (a stored one, or one an earlier record of the sheet made, whose
// row `rowOf` tells); none when no other batch carries it: another batch of
// the same product, or a batch of the same code under another product, is
// another batch.
std::optional<QString> barcodeTaken(Connection& conn, const Barcode& code, const QString& product,
                                    const QString& batch,
                                    const std::function<std::optional<int>(const QString&, const QString&)>& rowOf) {
    QVariantList params = barcodeMatchParams(code);
    params << product << batch;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT pcode, batchcode FROM productbatch WHERE ") +
                                          barcodeMatchSql(QString()) +
                                          QStringLiteral(" AND NOT (pcode = ? AND batchcode = ?) LIMIT 1"),
                                      params);
    if (rs.eof()) return std::nullopt;
    QString text = barcodeTakenText(code.text(), rs.text(QStringLiteral("batchcode")), rs.text(QStringLiteral("pcode")));
    if (const auto row = rowOf(rs.text(QStringLiteral("pcode")), rs.text(QStringLiteral("batchcode")))) {
        // The sheet's row that made the batch, inside the sentence.
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
        text += QStringLiteral(" (row %1 of the sheet).").arg(*row);
    }
    return text;
}

// The code a product names of another master (manufacturer, shelf, generic
// name), by that master's code or name: the code as stored, or empty when
// none has it. Each text is asked of the server once per run.
class MasterCodes {
public:
    MasterCodes(QString table, QString codeColumn, QString nameColumn)
        : table_(std::move(table)), code_(std::move(codeColumn)), name_(std::move(nameColumn)) {}

    // `beforeAsking` runs before the server is asked.
    QString find(Connection& conn, const QString& text, bool byName, const std::function<void()>& beforeAsking = {}) {
        QHash<QString, QString>& cache = byName ? names_ : codes_;
        const auto it = cache.constFind(text);
        if (it != cache.cend()) return *it;
        if (beforeAsking) beforeAsking();
        const QString column = byName ? name_ : code_;
        const QString found =
            conn.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                            .arg(Connection::quoteIdentifier(code_), Connection::quoteIdentifier(table_),
                                 Connection::quoteIdentifier(column)),
                        {text})
                .toString();
        // A cache of some thousands of texts: past them the server is asked again.
        if (cache.size() >= 10000) cache.clear();
        cache.insert(text, found);
        return found;
    }

private:
    QString table_, code_, name_;
    QHash<QString, QString> codes_, names_;
};

// What a run's records made or named, held in the program (TakenCodes):
// each product a record made or named (by its code) and each batch a record
// made or booked (by its product's code and its own), with the sheet row of
// the first record naming it and whether that record made it. So the run
// answers "which row of the sheet took this" without a row on the server a
// record. The codes given are the stored rows' own (those the import
// inserted, or those the server found: a batch met stored is named by the
// stored row's codes, storedBatchRow), so they are compared as they stand.
// What a group took is given back (backTo) when the group does not stand.
class RunRows {
public:
    explicit RunRows(Connection& conn) : conn_(conn) {}
    RunRows(const RunRows&) = delete;
    RunRows& operator=(const RunRows&) = delete;

    // What a record took: the product it made (or named), or with `batch`
    // not empty the batch of it that it made or booked.
    struct Taken {
        QString product;
        QString batch;
        int sheetRow = 0;
        bool made = false;
    };
    // Holds what the records of a group took (a product or batch named
    // before keeps its first row).
    void tookTogether(const QList<Taken>& taken) {
        for (const Taken& t : taken) {
            if (t.batch.isEmpty()) held_.take(t.product, t.sheetRow, t.made);
            else batches_.take(batchKey(t.product, t.batch), t.sheetRow, t.made);
        }
    }
    // The same for records that each took a batch (the batch import's),
    // whatever its code: a batch of an empty code is a batch too.
    void tookBatches(const QList<Taken>& taken) {
        for (const Taken& t : taken) batches_.take(batchKey(t.product, t.batch), t.sheetRow, t.made);
    }
    // The sheet row of the record that made or booked the batch (by its
    // stored codes); none when no record of the run did.
    std::optional<int> batchRow(const QString& product, const QString& batch) {
        const int row = batches_.rowOf(batchKey(product, batch));
        if (row == 0) return std::nullopt;
        return row;
    }
    // The sheet row of the record of the run that took the product of that
    // (stored) code; 0 when none did.
    int productRow(const QString& code) const { return code.isEmpty() ? 0 : held_.rowOf(code); }
    // batchRow of the stored batch whose key the product's batch of that
    // code meets (the server compares codes as its keys do); `stored` gets
    // the stored row's codes (the ones given where none is found), which the
    // record that books it tells the run.
    std::optional<int> storedBatchRow(const QString& product, const QString& batch,
                                      std::pair<QString, QString>& stored) {
        stored = {product, batch};
        Recordset rs = conn_.openRecordset(
            QStringLiteral("SELECT pcode, batchcode FROM productbatch WHERE pcode = ? AND batchcode = ? LIMIT 1"),
            {product, batch});
        if (rs.eof()) return std::nullopt;
        stored = {rs.text(QStringLiteral("pcode")), rs.text(QStringLiteral("batchcode"))};
        return batchRow(stored.first, stored.second);
    }
    // What a group's kept records took, so far, and back to that (a group that
    // does not stand).
    struct Mark {
        size_t products = 0, batches = 0;
    };
    Mark takenCount() const { return Mark{held_.size(), batches_.size()}; }
    void backTo(Mark taken) {
        held_.backTo(taken.products);
        batches_.backTo(taken.batches);
    }
    // Hands the codes of the products the run made to `take`, some thousands at a time.
    void madeCodes(const std::function<void(const QStringList&)>& take) const { held_.madeCodes(take); }

private:
    Connection& conn_;
    // A batch's entry: the UTF-8 of its product's code and of its own, then
    // the length of the first (told apart by it), made in one buffer.
    std::string_view batchKey(const QString& product, const QString& batch) {
        key_.clear();
        TakenCodes::utf8Of(product, key_);
        const size_t productBytes = key_.size();
        TakenCodes::utf8Of(batch, key_);
        char digits[24];
        key_ += ':';
        key_.append(digits, size_t(std::to_chars(digits, digits + sizeof digits, productBytes).ptr - digits));
        return key_;
    }
    std::string key_;
    TakenCodes held_;    // the products
    TakenCodes batches_; // the batches
};

// The product half of a record, gathered from its entries.
struct ProductPart {
    RowStatement row{QStringLiteral("product")};
    QString sheetCode; // empty without a pcode entry
};

// A look-up's answer of a record's product: the codes of the products its name
// and its code name, and the sheet rows of the records of the run that made or
// named them (0: none).
struct FoundProduct {
    QString byName, byCode;
    int nameRow = 0, codeRow = 0;
};

// A group's look-up texts as the table a statement joins them from, `s.i`
// their place in the group. Where the connection reads raw rows they go to a
// table of the connection, bound in one round trip, in place of a statement of
// a thousand selects the server parses and plans: held in the server's memory
// where its tables there hold a group's texts with room to spare (a thousand
// rows of names and codes, well under a megabyte), else on disk; rewritten
// whole by each group and dropped with the keys.
class GroupKeys {
public:
    // `columns`: the texts' column names; `types`: their definitions, in order.
    GroupKeys(ImportRun& run, QString table, QStringList columns, QStringList types)
        : run_(run), table_(std::move(table)), columns_(std::move(columns)), types_(std::move(types)) {}
    ~GroupKeys() {
        if (!made_) return;
        try {
            run_.conn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + table_);
        } catch (const std::exception&) {
            // The table goes with the connection anyway.
        }
    }
    GroupKeys(const GroupKeys&) = delete;
    GroupKeys& operator=(const GroupKeys&) = delete;

    static bool inTable(ImportRun& run) { return run.conn.readsRawRows(); }

    // The group's rows (one text per column each) as the source "<table> s"
    // names; where they are no table, the selects' values join `params`.
    QString source(const QList<QVariantList>& rows, QVariantList& params) {
        if (inTable(run_)) {
            if (!made_) {
                const bool inMemory =
                    run_.conn.scalar(QStringLiteral("SELECT @@max_heap_table_size >= 4194304")).toInt() != 0;
                QStringList defined{QStringLiteral("i INT NOT NULL PRIMARY KEY")};
                for (qsizetype k = 0; k < columns_.size(); ++k) defined << columns_[k] + QLatin1Char(' ') + types_[k];
                run_.conn.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (%2) ENGINE=%3 "
                                                 "DEFAULT CHARSET=utf8mb4")
                                      .arg(table_, defined.join(QStringLiteral(", ")),
                                           inMemory ? QStringLiteral("MEMORY") : QStringLiteral("InnoDB")));
                made_ = true;
            }
            run_.beforeWrite();
            // Emptied and filled (a MEMORY table empties at once, where
            // overwriting its rows by their numbers costs the server more).
            run_.conn.execute(QStringLiteral("DELETE FROM ") + table_);
            // A column no row gives a value (the look-up does not compare
            // it) is left NULL by the insert naming only the others.
            std::vector<qsizetype> given;
            QStringList named;
            for (qsizetype k = 0; k < columns_.size(); ++k)
                for (const QVariantList& row : rows)
                    if (!row.value(k).isNull()) {
                        given.push_back(k);
                        named << columns_[k];
                        break;
                    }
            RawBatch values;
            values.columns = int(given.size()) + 1;
            values.cells.reserve(size_t(rows.size()) * size_t(values.columns));
            for (qsizetype i = 0; i < rows.size(); ++i) {
                appendBatchValue(values, int(i));
                for (const qsizetype k : given) appendBatchValue(values, rows[i][k]);
            }
            QString sql = QStringLiteral("INSERT INTO ") + table_ + QStringLiteral(" (i");
            for (const QString& c : named) sql += QStringLiteral(", ") + c;
            sql += QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(named.size()) + QLatin1Char(')');
            run_.conn.executeBulk(sql, values, std::vector<bool>(std::size_t(values.columns), false));
            return table_;
        }
        QStringList selects;
        QString first = QStringLiteral("SELECT ? AS i");
        for (const QString& c : columns_) first += QStringLiteral(", ? AS ") + c;
        const QString next = QStringLiteral("SELECT ?") + QStringLiteral(", ?").repeated(columns_.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            selects << (selects.isEmpty() ? first : next);
            params << int(i);
            for (const QVariant& v : rows[i]) params << v;
        }
        return QLatin1Char('(') + selects.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')');
    }

private:
    ImportRun& run_;
    const QString table_;
    const QStringList columns_, types_;
    bool made_ = false;
};

// A group's writes sent ahead while its later records are worked (the
// product import's new products, the batch import's blocks): one statement
// out at a time (Connection's sends), its answer taken before anything else
// reaches the server. What an answer meets is the group's, never a later
// record's: a stored key while the group takes its rows for new without
// looking (`guessing`) throws LookFirst (the group runs again looking first),
// any other failure is the group's writes' failure, thrown by its flush
// (rethrowFailed) after a record that met it asks for them (FlushFirst).
class SentAhead {
public:
    explicit SentAhead(Connection& conn) : conn_(conn) {}

    // Runs the group's writes `work`: a stored key they meet while the group
    // guesses throws LookFirst.
    template <class Work>
    void guarded(bool guessing, Work&& work) {
        const int errorsBefore = int(conn_.errors().size());
        try {
            work();
        } catch (const DbException& e) {
            if (!guessing || e.error().number != kDuplicateKey) throw;
            conn_.truncateErrors(errorsBefore);
            throw LookFirst{};
        }
    }
    // Sends what `work` sends (its last statement sent, Connection::sendBulk
    // and the like). Its values are made while the server may still write
    // the one sent before: the connection takes that one's answer before
    // anything of `work` reaches the server, its failure thrown here as the
    // group's writes' (guarded).
    template <class Work>
    void send(bool guessing, Work&& work) {
        guarded(guessing, [&] {
            errorsAtSend_ = int(conn_.errors().size());
            work();
        });
        sent_ = true;
    }
    // Whether a statement sent may still be unanswered.
    bool sent() const { return sent_; }
    // Takes the answer of what was sent, at the group's level (its writes):
    // its failure thrown as the group's writes' (guarded's caller's).
    void settle() {
        if (!sent_) return;
        sent_ = false;
        conn_.takeAnswer();
    }
    // The same before a statement of a record's own work.
    void settleFirst(bool guessing) {
        if (!sent_) return;
        try {
            settle();
        } catch (const DbException&) {
            sent_ = true;
            claim(guessing);
        }
    }
    // Inside the catch of a failure a record's own statement raised while a
    // statement sent may be unanswered (sent()): the failure is taken for the
    // group's (its answer's, taken by the record's statement), kept for the
    // group's flush to throw (FlushFirst), or LookFirst for a stored key.
    // Where no statement was out the failure is the record's, thrown on.
    [[noreturn]] void claim(bool guessing) {
        if (!sent_) throw;
        sent_ = false;
        try {
            throw;
        } catch (const DbException& e) {
            if (guessing && e.error().number == kDuplicateKey) {
                conn_.truncateErrors(std::min(errorsAtSend_, int(conn_.errors().size())));
                throw LookFirst{};
            }
        }
        failed_ = std::current_exception();
        throw FlushFirst{};
    }
    // Inside the catch of a failure of the group's own (a look-up of its
    // records): kept for the group's flush to throw (FlushFirst).
    [[noreturn]] void failGroup() {
        failed_ = std::current_exception();
        throw FlushFirst{};
    }
    // The group's writes begin: what a record met of the answers is thrown.
    void rethrowFailed() {
        if (failed_) std::rethrow_exception(std::exchange(failed_, nullptr));
    }
    // The group's transaction went back with what was sent in it.
    void reset() {
        sent_ = false;
        failed_ = nullptr;
    }

private:
    Connection& conn_;
    bool sent_ = false;
    int errorsAtSend_ = 0;
    std::exception_ptr failed_;
};

// Writes the product half of the records of one run. The product groups a
// committed record found or made are kept (some thousands at most), so later
// records naming them read no group; a record's own finds count only once it
// commits.
//
// A record whose name or code is a product stored before the run updates it
// only when the user chose to update existing rows, else it is refused; a
// code or name that an earlier record of the sheet took is refused as a
// repeat, or, in the opening-stock import (one record per batch), is that
// product again, which the later record leaves as the first made it. Which
// products the run's records took is held in the program (RunRows).
//
// What a group's records took is written together at the group's end
// (flush), and their new products too (in the opening-stock import, those
// whose batches wait with them: save's mayWait, written a part at a time
// through queueWaiting); a record that must look its product up on its own
// while some wait, or a part is queued, has them written first (FlushFirst).
// Only the product import's groups guess (below). A record writes at
// once only what it must (a new group, a code from the counter, a stored
// product updated), its savepoint set first (ImportRun::beforeWrite). While
// a group guesses, its kept records' new products are sent a few at a time
// (sendAhead), so the server writes them while the records after them are
// worked; their answer is taken before any other statement reaches the
// server (settle, settleFirst), and what it met is the group's: a stored key
// runs the group again looking first, any other failure is the group's
// writes' failure (flush), never a later record's.
class ProductWriter {
public:
    ProductWriter(ImportRun& run, RunRows& rows, bool codeFromSheet, bool batchesOfOneProduct)
        : run_(run), rows_(rows), codeFromSheet_(codeFromSheet), batchesOfOneProduct_(batchesOfOneProduct),
          guesses_(!batchesOfOneProduct) {}
    ProductWriter(const ProductWriter&) = delete;
    ProductWriter& operator=(const ProductWriter&) = delete;

    // A record's work begins (again, after a lost lock race).
    void begin(int record) {
        record_ = record;
        pending_.clear();
        own_.clear();
        ownTaken_.clear();
    }
    // Writes the new products of the group's kept records, and what they
    // took. A group whose records did not look their products up first
    // (readsAhead) and meets a stored product's key throws LookFirst. As the
    // group's last work (`last`), the products are sent and their answer
    // taken; what they took is held in the program (RunRows).
    void flush(bool last = false) {
        // What the records' own statements met of the products sent ahead is the group's.
        sent_.rethrowFailed();
        sent_.guarded(guessing_, [&] {
            sent_.settle();
            RowStatement::insertTogether(run_.conn, waiting_, last);
            // The products' answer is taken here (what they took is held in the program).
            run_.conn.takeAnswer();
            rows_.tookTogether(waitingTaken_);
        });
        waiting_.clear();
        waitingTaken_.clear();
        // A group that looked and found no product stored lets the next one
        // guess again: told at its end only (a record's FlushFirst flushes
        // within the group, which must go on looking).
        if (last && !guessing_ && guesses_ && !found_) guessing_ = true;
    }
    // The group runs again, its records looking their products up first.
    void carefully() { guessing_ = false; }
    // The running record made or booked the product's batch: told with the group's writes.
    void tookBatch(const QString& code, const QString& batch, int sheetRow, bool made) {
        ownTaken_ << RunRows::Taken{code, batch, sheetRow, made};
    }
    // Whether the group's kept records took what is still to be written
    // (here, or in the steps of a part queued: partsQueued).
    bool hasWaiting() const { return !waiting_.isEmpty() || !waitingTaken_.isEmpty() || partsQueued_; }
    void partsQueued(bool queued) { partsQueued_ = queued; }
    // Queues the writing of the new products of the group's kept records so
    // far as a step of a part (its statement sent), and tells the run's rows
    // what they took; hasWaiting() holds until the caller says the part is
    // out (partsQueued).
    template <class Steps>
    void queueWaiting(Steps& steps) {
        if (!waiting_.isEmpty()) {
            auto rows = std::make_shared<QList<RowStatement>>(std::move(waiting_));
            waiting_.clear();
            steps.push_back([this, rows] { RowStatement::insertTogether(run_.conn, *rows, true); });
        }
        rows_.tookTogether(waitingTaken_);
        waitingTaken_.clear();
    }
    void committed() {
        waiting_ << own_;
        waitingTaken_ << ownTaken_;
        own_.clear();
        ownTaken_.clear();
        if (sendsAhead_ && guessing_ && waiting_.size() >= (sentInGroup_ ? kSentAhead : kFirstSent)) sendAhead();
        // The kept groups are a cache: a sheet of more groups than it keeps asks the server again.
        if (groups_.size() > kKeptGroups) {
            groups_.clear();
            journal_.clear();
        }
        for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
            groups_.insert(it.key(), it.value());
            if (journaling_) journal_ << it.key();
        }
        pending_.clear();
    }
    // A group of records begins: what its kept records add is noted, so
    // that rollBack() takes it back.
    void mark() {
        journaling_ = true;
        journal_.clear();
        takenMark_ = rows_.takenCount();
    }
    void rollBack() {
        for (const QString& k : journal_) groups_.remove(k);
        rows_.backTo(takenMark_);
        waiting_.clear();
        waitingTaken_.clear();
        partsQueued_ = false;
        // The group's transaction went back with what was sent ahead in it.
        sent_.reset();
        mark();
    }

    // Takes a product entry into the product half; a refusal reason, or empty.
    // `groupReason` is the reason of a group code no group has.
    QString entry(const TableColumns& columns, ProductPart& part, const MapEntry& e, const QVariant& cell,
                  const QString& groupReason) {
        Connection& conn = run_.conn;
        if (keyIs(e.key, "pcode")) {
            part.sheetCode = run_.codeText(columns, e, cell).trimmed();
        } else if (keyIs(e.key, "gpcode") || keyIs(e.key, "gpname")) {
            // A group's code is taken whole; its name cut to 50, with a note.
            const bool byCode = keyIs(e.key, "gpcode");
            const QString text = byCode ? run_.codeText(columns, e, cell, QStringLiteral("gpcode")) : cut(cell, 50);
            if (!byCode) run_.noteCut(e, cell, text);
            const QString key = groupKey(byCode, text);
            QString group = groups_.value(key);
            if (group.isEmpty()) {
                // A group not found is made: its counter is taken before the
                // group's product rows, as every save takes them.
                if (!byCode) keepLockOrder([&] { return IsGroupNameFound(conn, text); });
                beforeWrite();
                group = GiveGroupCode(conn, byCode ? QStringLiteral("code") : QStringLiteral("name"), text);
                if (group.isEmpty()) return groupReason;
                pending_.insert(key, group);
            }
            part.row.add(QStringLiteral("gpcode"), group);
        } else if (keyIs(e.key, "manfcode") || keyIs(e.key, "manfname")) {
            // The product window holds a product's manufacturer a must.
            const QString text = cellText(cell).trimmed();
            if (text.isEmpty()) return QStringLiteral("%1 is empty: a product needs its manufacturer").arg(e.header);
            const QString code =
                manufacturers_.find(conn, text, keyIs(e.key, "manfname"), [this] { settleFirst(); });
            if (code.isEmpty()) return quotedCell(e, text) + QStringLiteral(" names no manufacturer");
            part.row.add(QStringLiteral("manfcode"), code);
        } else if (keyIs(e.key, "shelfcode") || keyIs(e.key, "genericid")) {
            const bool shelf = keyIs(e.key, "shelfcode");
            const QString text = cellText(cell).trimmed();
            if (text.isEmpty()) {
                run_.addValue(part.row, columns, e, cell, text);
                return QString();
            }
            const QString code = (shelf ? shelves_ : generics_).find(conn, text, false, [this] { settleFirst(); });
            if (code.isEmpty())
                return quotedCell(e, text) + (shelf ? QStringLiteral(" names no shelf")
                                                    : QStringLiteral(" names no generic name"));
            part.row.add(e.target, code);
        } else {
            const bool cut50 = keyIs(e.key, "pname") || keyIs(e.key, "pdesc");
            run_.addValue(part.row, columns, e, cell, cut50 ? cut(cell, 50) : cellText(cell));
        }
        return QString();
    }

    // Saves the product half: the product the record's name or code names is
    // updated in place (keeping its code), left as it stands, or the record
    // refused, as the class says; otherwise a new product is inserted under the
    // sheet's code, or the next free code of the "PCode" counter when the map
    // has no code column. `code` gets the product's code; the run's rows hear
    // that the record took it. A new product waits for the group's writes
    // (flush) unless `mayWait` is false (the record's next work needs the
    // row), and made() says the record made it.
    std::optional<QString> save(ProductPart& part, QString& code, bool mayWait = true) {
        made_ = false;
        Connection& conn = run_.conn;
        const QString name = run_.rowName;
        const bool byCodeToo = codeFromSheet_ && !part.sheetCode.isEmpty();
        FoundProduct f;
        if (!foundAhead(name, byCodeToo ? part.sheetCode : QString(), f)) {
            // What the group's earlier records left waiting is written first.
            if (hasWaiting()) throw FlushFirst{};
            settleFirst();
            for (Recordset rs = conn.openRecordset(
                     QStringLiteral("SELECT p.pCode, p.pName = ? AS ByName, p.pCode = ? AS ByCode FROM product p "
                                    "WHERE p.pName = ? OR p.pCode = ?"),
                     {name, part.sheetCode, name, byCodeToo ? QVariant(part.sheetCode) : QVariant()});
                 !rs.eof(); rs.moveNext()) {
                const int row = rows_.productRow(rs.text(QStringLiteral("pCode")));
                if (rs.value(QStringLiteral("ByName")).toInt() != 0) {
                    f.byName = rs.text(QStringLiteral("pCode"));
                    f.nameRow = row;
                }
                if (byCodeToo && rs.value(QStringLiteral("ByCode")).toInt() != 0) {
                    f.byCode = rs.text(QStringLiteral("pCode"));
                    f.codeRow = row;
                }
            }
        }
        // Only the product import refuses a repeat of the sheet.
        if (!batchesOfOneProduct_) {
            if (f.codeRow > 0)
                if (const MapEntry* e = run_.first(QStringLiteral("pcode")))
                    return ImportRun::repeatText(*e, part.sheetCode, f.codeRow);
            if (f.nameRow > 0 && !name.isEmpty())
                if (const MapEntry* e = run_.first(QStringLiteral("pname")))
                    return ImportRun::repeatText(*e, name, f.nameRow);
        }
        if (!f.byName.isEmpty() || !f.byCode.isEmpty()) found_ = true;
        if (!f.byName.isEmpty() && !f.byCode.isEmpty() && f.byName.compare(f.byCode, Qt::CaseInsensitive) != 0)
            return kTwoProducts;
        code = f.byName.isEmpty() ? f.byCode : f.byName;
        const int sheetRow = run_.sheetRow(record_);
        if (!code.isEmpty()) {
            // A product found by its name keeps its code: a code of the sheet
            // that names no product is not taken, and the record's log line
            // says so.
            const bool codeNotTaken = !f.byName.isEmpty() && byCodeToo && f.byCode.isEmpty();
            const auto noteCode = [&](const QString& done) {
                if (codeNotTaken)
                    run_.note(QStringLiteral("row %1: %2 %3 by its name; the code %4 was not taken")
                                  .arg(sheetRow)
                                  .arg(done, code, part.sheetCode));
            };
            // This run's own product (another batch of it): as the first record made it.
            if ((f.byName.isEmpty() ? f.codeRow : f.nameRow) > 0) {
                noteCode(QStringLiteral("booked the batch under"));
                return std::nullopt;
            }
            if (!run_.updateExisting) {
                if (!batchesOfOneProduct_)
                    return QStringLiteral("the product is stored already (code %1); choose to update existing "
                                          "products to change it")
                        .arg(code);
                noteCode(QStringLiteral("booked the batch under"));
                took(code, sheetRow, false);
                return std::nullopt;
            }
            noteCode(QStringLiteral("updated"));
            beforeWrite();
            part.row.update(conn, {QStringLiteral("pCode")}, {code});
            // A stored product found by its code may now answer to another name.
            if (f.byName.isEmpty()) ahead_.clear();
            run_.markUpdated();
            took(code, sheetRow, false);
            return std::nullopt;
        }
        if (codeFromSheet_) {
            if (part.sheetCode.isEmpty()) return kNoCode;
            code = part.sheetCode;
        } else {
            beforeWrite();
            const auto next = TakeNextFreeCode(conn, QStringLiteral("PCode"), QStringLiteral("product"),
                                               QStringLiteral("pCode"));
            if (!next) throw ImportError(QStringLiteral("The company has no product-code counter (PCode)."));
            code = *next;
        }
        part.row.add(QStringLiteral("pcode"), code);
        if (mayWait) {
            own_ << part.row;
        } else {
            beforeWrite();
            part.row.insert(conn);
        }
        took(code, sheetRow, true);
        made_ = true;
        return std::nullopt;
    }
    // Whether the running record's save made a new product.
    bool made() const { return made_; }
    // The new products of the group's kept records still to be written take
    // their running stock with their rows: `stock` by product code, each of
    // them one of those products. False (nothing changed) when a product
    // there is not.
    bool stockWaiting(const QHash<QString, Quantity>& stock) {
        QHash<QString, qsizetype> at;
        at.reserve(waiting_.size());
        for (qsizetype i = 0; i < waiting_.size(); ++i)
            if (const std::optional<QVariant> code = waiting_[i].value(QStringLiteral("pcode")))
                at.insert(code->toString(), i);
        for (auto it = stock.cbegin(); it != stock.cend(); ++it)
            if (!at.contains(it.key())) return false;
        for (auto it = stock.cbegin(); it != stock.cend(); ++it)
            waiting_[at.value(it.key())].add(QStringLiteral("stock"), it.value().toSql());
        return true;
    }

    // The records from `first` to before `end` run as one group: the products
    // stored before it that their names and codes name are read for them all
    // at once, when the group's first record looks for its product (inside
    // the group's transaction, after its turn), in place of a look-up a
    // record. The server compares the texts as the product's columns do. A
    // record whose name or code an earlier record of the group names too
    // looks up on its own (that record may have made the product), and so
    // does every record after one that updated a stored product; so does
    // every record when the name column is not one of texts (the name the
    // product is stored under then differs from the one looked up).
    void groupBegins(const TableColumns& productColumns, int first, int end) {
        found_ = false;
        sentInGroup_ = false;
        ahead_.clear();
        aheadFirst_ = first;
        aheadEnd_ = end;
        aheadColumns_ = &productColumns;
    }

    // After the last record: the "PCode" counter moves past the new products'
    // codes that follow its form, so the next code offered follows them.
    void finish() {
        const Outcome out = saveInTransaction(run_.conn, [&] {
            rows_.madeCodes([&](const QStringList& codes) { raiseCounterPast(run_.conn, QStringLiteral("PCode"), codes); });
        });
        if (!out)
            run_.stopAt(-1, QStringLiteral("The product-code counter could not be stored: ") + out.message());
    }

private:
    // The kept groups' key of a group's code or name (its text in lower
    // case). A sheet names its few groups again and again: the keys of the
    // texts met lately are made once.
    QString groupKey(bool byCode, const QString& text) {
        for (const GroupKey& k : groupKeys_)
            if (k.byCode == byCode && !k.key.isNull() && k.text == text) return k.key;
        QString key = (byCode ? QStringLiteral("c:") : QStringLiteral("n:")) + text.toLower();
        groupKeys_[nextGroupKey_++ % groupKeys_.size()] = GroupKey{byCode, text, key};
        return key;
    }

    // Sends the new products of the group's kept records so far, and tells
    // the run what they took: the server writes them while the records after
    // them are worked. Their answer is taken before anything else reaches the
    // server (settleFirst), and what it met is the group's (SentAhead).
    void sendAhead() {
        sent_.send(guessing_, [&] { RowStatement::insertTogether(run_.conn, waiting_, true); });
        sentInGroup_ = true;
        rows_.tookTogether(waitingTaken_);
        waiting_.clear();
        waitingTaken_.clear();
    }
    // Before a statement of a record's own work: the answer of what was sent
    // ahead is taken first.
    void settleFirst() { sent_.settleFirst(guessing_); }
    // A record is about to take a counter (a new group's), which `stored`
    // tells it need not (what it names is stored): after products of its
    // group were sent ahead, that would hold product rows while it waits
    // for a counter, against the one order of locks (core/db/SaveLocks.h),
    // so the group runs again looking first, and sends none ahead, nor does
    // the rest of the run.
    template <class Stored>
    void keepLockOrder(Stored&& stored) {
        if (!sentInGroup_) return;
        settleFirst();
        if (stored()) return;
        sendsAhead_ = false;
        throw LookFirst{};
    }
    // A record's work writes next: what was sent ahead is answered first,
    // then its savepoint is set.
    void beforeWrite() {
        settleFirst();
        run_.beforeWrite();
    }

    // The record took the product: told to the run's rows with the group's writes.
    void took(const QString& code, int sheetRow, bool made) { ownTaken_ << RunRows::Taken{code, QString(), sheetRow, made}; }

    // The product the record's name (and code, when not empty) names among
    // those read ahead for its group; false when the record is to look up on
    // its own.
    bool foundAhead(const QString& name, const QString& code, FoundProduct& found) {
        if (record_ < aheadFirst_ || record_ >= aheadEnd_) return false;
        // Guessing: the product is taken for new; the product table's own keys
        // tell otherwise when the group's products are written.
        if (guessing_) {
            found = FoundProduct{};
            return true;
        }
        if (aheadColumns_) readAhead();
        const qsizetype at = record_ - aheadFirst_;
        if (at >= ahead_.size()) return false;
        const Ahead& a = ahead_[at];
        // The name and code it was read for (as this record's cells give them).
        if (!a.alone || a.name != name || a.name.isNull() != name.isNull() || a.code != code) return false;
        found = a.found;
        return true;
    }

    void readAhead() {
        const TableColumns& columns = *aheadColumns_;
        aheadColumns_ = nullptr;
        const MapEntry* nameEntry = run_.first(QStringLiteral("pname"));
        const MapEntry* codeEntry = run_.first(QStringLiteral("pcode"));
        if (!nameEntry || nameEntry->kind != ImportText::kText) return;
        QList<Ahead> read;
        for (int r = aheadFirst_; r < aheadEnd_; ++r) {
            Ahead a;
            a.name = cut(run_.cell(r, *nameEntry), 50);
            if (codeFromSheet_ && codeEntry) a.code = cellText(run_.cell(r, *codeEntry)).trimmed();
            read << a;
        }
        settleFirst();
        QVariantList params;
        const bool inTable = GroupKeys::inTable(run_);
        QList<QVariantList> rows;
        for (const Ahead& a : read) {
            // A code longer than its column's in the table names no product:
            // it goes as no code (and looks up on its own should it repeat).
            const bool noCode = a.code.isEmpty() || (inTable && a.code.size() > kLongestCode);
            rows << QVariantList{a.name, noCode ? QVariant() : QVariant(a.code)};
        }
        const QString texts = keys_.source(rows, params);
        const QString name = columns.compared(QStringLiteral("pName"), QStringLiteral("s.n"));
        const QString code = columns.compared(QStringLiteral("pCode"), QStringLiteral("s.c"));
        // The turns count the group's records of one name (one code) in
        // sheet order: a record past the first of its name or code looks up on
        // its own. Texts of plain ASCII, which columns of the general
        // collation compare as their keys (CodeKeys::key), are counted here,
        // and only the records that find a product are answered; others by
        // the server.
        const QString general = QStringLiteral("utf8mb4_general_ci");
        const bool turnsHere = columns.collation(QStringLiteral("pName")) == general &&
                               columns.collation(QStringLiteral("pCode")) == general &&
                               std::all_of(rows.cbegin(), rows.cend(), [](const QVariantList& r) {
                                   return CodeKeys::plain(r[0].toString()) && CodeKeys::plain(r[1].toString());
                               });
        const QString joins =
            texts + QStringLiteral(" s LEFT JOIN product pn ON pn.pName = %1 LEFT JOIN product pc ON pc.pCode = %2")
                        .arg(name, code);
        const QString found = QStringLiteral("SELECT s.i, pn.pCode AS byName, pc.pCode AS byCode");
        const QString sql =
            turnsHere ? found + QStringLiteral(" FROM ") + joins +
                            QStringLiteral(" WHERE pn.pCode IS NOT NULL OR pc.pCode IS NOT NULL")
                      : found +
                            QStringLiteral(", ROW_NUMBER() OVER (PARTITION BY %1 ORDER BY s.i) AS nameTurn, "
                                           "ROW_NUMBER() OVER (PARTITION BY %2 ORDER BY s.i) AS codeTurn FROM ")
                                .arg(name, code) +
                            joins;
        if (turnsHere) {
            // A null text is its own key, as the server's NULL partition.
            QSet<QString> names, codes;
            for (qsizetype i = 0; i < read.size(); ++i) {
                const QVariant& n = rows[i][0];
                const QVariant& c = rows[i][1];
                const QString nameKey = n.isNull() ? QStringLiteral("\n") : QLatin1Char('=') + CodeKeys::key(n.toString());
                const QString codeKey = c.isNull() ? QStringLiteral("\n") : QLatin1Char('=') + CodeKeys::key(c.toString());
                const bool nameFirst = !names.contains(nameKey), codeFirst = !codes.contains(codeKey);
                names.insert(nameKey);
                codes.insert(codeKey);
                read[i].alone = nameFirst && (read[i].code.isEmpty() || codeFirst);
            }
        }
        for (Recordset rs = run_.conn.openRecordset(sql, params); !rs.eof(); rs.moveNext()) {
            const int at = rs.value(0).toInt();
            if (at < 0 || at >= read.size()) continue;
            Ahead& a = read[at];
            a.found.byName = rs.text(QStringLiteral("byName"));
            a.found.byCode = rs.text(QStringLiteral("byCode"));
            a.found.nameRow = rows_.productRow(a.found.byName);
            a.found.codeRow = rows_.productRow(a.found.byCode);
            if (!turnsHere)
                a.alone = rs.value(QStringLiteral("nameTurn")).toInt() == 1 &&
                          (a.code.isEmpty() || rs.value(QStringLiteral("codeTurn")).toInt() == 1);
        }
        ahead_ = std::move(read);
    }

    ImportRun& run_;
    // The group's names and codes read ahead (readAhead).
    static constexpr int kLongestCode = 255;
    GroupKeys keys_{run_, QStringLiteral("import_product_keys"), {QStringLiteral("n"), QStringLiteral("c")},
                    {QStringLiteral("VARCHAR(64)"), QStringLiteral("VARCHAR(%1)").arg(kLongestCode)}};
    RunRows& rows_;
    const bool codeFromSheet_;
    const bool batchesOfOneProduct_;
    // The product import's groups may take their products for new without
    // looking (a record a product); the opening-stock import's look first.
    const bool guesses_;
    bool made_ = false; // the running record made its product
    // The group's records take their products for new without looking them
    // up (deferred writes only): at first, and again after a group that
    // looked and found none stored; a group whose writes meet a stored key
    // runs again looking (carefully()), and so does the next one.
    bool guessing_ = guesses_;
    bool found_ = false; // a record of the running group found its product stored
    QList<RowStatement> own_, waiting_;            // new products: the running record's, the kept records'
    QList<RunRows::Taken> ownTaken_, waitingTaken_; // what they took
    // While a group guesses, its kept records' new products are sent this
    // many at a time (sendAhead): in the product import, its codes the
    // sheet's (a code from the counter is taken by every record), what the
    // records took held in the program; sent_: their answer is not taken
    // yet, and what it met, taken by a record's statement, for the group's
    // flush to throw; sentInGroup_: the running group sent some. Five hundred rows a statement spare the client and the server
    // most of the cost of a statement; a group's first are sent sooner, so
    // the server waits little while they are worked.
    static constexpr qsizetype kSentAhead = 500, kFirstSent = 100;
    bool sendsAhead_ = guesses_ && codeFromSheet_;
    SentAhead sent_{run_.conn};
    bool sentInGroup_ = false;
    bool partsQueued_ = false; // queueWaiting's steps are not all out
    // What the group's records' names and codes name among the products
    // stored before the group (groupBegins).
    struct Ahead {
        QString name, code; // as read for
        FoundProduct found;
        bool alone = false; // no earlier record of the group names its name or code
    };
    QList<Ahead> ahead_;
    int aheadFirst_ = 0, aheadEnd_ = 0;
    const TableColumns* aheadColumns_ = nullptr; // set until the group's records are read ahead
    struct GroupKey {
        bool byCode = false;
        QString text, key;
    };
    std::array<GroupKey, 8> groupKeys_; // the group keys made lately (groupKey)
    size_t nextGroupKey_ = 0;
    int record_ = 0;
    static constexpr qsizetype kKeptGroups = 10000;
    QHash<QString, QString> groups_, pending_;
    // What the kept records of the running group added to groups_ (mark, rollBack).
    QStringList journal_;
    bool journaling_ = false;
    RunRows::Mark takenMark_; // what the run's rows held in the program when the group began
    MasterCodes manufacturers_{QStringLiteral("manufacturer"), QStringLiteral("ManfCode"), QStringLiteral("ManfName")};
    MasterCodes shelves_{QStringLiteral("shelfdetails"), QStringLiteral("ShelfCode"), QStringLiteral("ShelfDesc")};
    MasterCodes generics_{QStringLiteral("genericnames"), QStringLiteral("GenericID"), QStringLiteral("GenericName")};
};

const QString kImportRemarks = QStringLiteral("Opening stock imported from Excel");

// A batch's rates, factor and packing as its row stands, which its line on
// the import's voucher is made from.
struct BatchRates {
    Money purRate, salesRate, mrp, tax, ast, vat;
    Quantity cf = Quantity::fromUnits(1);
    QString packing;

    // The columns of a query that give them.
    static inline const QString kColumns = QStringLiteral(
        "COALESCE(purrate, 0) AS purrate, COALESCE(salesrate, 0) AS salesrate, COALESCE(MRP, 0) AS MRP, "
        "COALESCE(tax, 0) AS tax, COALESCE(ast, 0) AS ast, COALESCE(vat, 0) AS vat, COALESCE(cf, 1) AS cf, "
        "COALESCE(packing, '') AS packing");
    // The rates a batch row holds once its insert is written: the values the
    // insert names (the import's own texts of its figures, written as they
    // stand) and, for the columns it leaves out, their defaults. None when a
    // value is not such a text (the row is read back instead).
    static std::optional<BatchRates> ofRow(const RowStatement& row, const BatchRates& defaults) {
        BatchRates r = defaults;
        bool plain = true;
        const auto figure = [&](const QString& text, auto& into) {
            if (const auto m = std::remove_reference_t<decltype(into)>::parse(text)) into = *m;
            else plain = false;
        };
        // One pass over the row's columns (each named once, in any letter case).
        row.forEachValue([&](const QString& column, const QVariant& v) {
            const auto is = [&column](QStringView name) { return sameColumn(column, name); };
            Money* money = is(u"purrate")     ? &r.purRate
                           : is(u"salesrate") ? &r.salesRate
                           : is(u"MRP")       ? &r.mrp
                           : is(u"tax")       ? &r.tax
                           : is(u"ast")       ? &r.ast
                           : is(u"vat")       ? &r.vat
                                              : nullptr;
            const bool cf = !money && is(u"cf");
            const bool packing = !money && !cf && is(u"packing");
            if (!money && !cf && !packing) return;
            if (v.typeId() != QMetaType::QString) {
                plain = false;
                return;
            }
            const QString& text = *static_cast<const QString*>(v.constData());
            if (money) figure(text, *money);
            else if (cf) figure(text, r.cf);
            else r.packing = text.trimmed();
        });
        if (!plain) return std::nullopt;
        return r;
    }
    // The columns' defaults, as a row that leaves them out holds them (a
    // null one as kColumns gives it); none when one is not a plain figure,
    // a null or no text (the rows are then read back).
    static std::optional<BatchRates> defaultsOf(Connection& conn) {
        BatchRates r;
        int found = 0;
        for (Recordset rs = conn.openRecordset(
                 QStringLiteral("SELECT LOWER(COLUMN_NAME) AS name, COLUMN_DEFAULT AS value FROM "
                                "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = "
                                "'productbatch' AND COLUMN_NAME IN ('purrate', 'salesrate', 'MRP', 'tax', 'ast', "
                                "'vat', 'cf', 'packing')"));
             !rs.eof(); rs.moveNext(), ++found) {
            const QString name = rs.text(QStringLiteral("name"));
            const QVariant v = rs.value(QStringLiteral("value"));
            const bool null = v.isNull() || v.toString() == QLatin1String("NULL");
            if (name == QLatin1String("packing")) {
                if (!null) return std::nullopt;
                continue;
            }
            if (null) {
                if (name == QLatin1String("cf")) r.cf = Quantity::fromUnits(1);
                continue;
            }
            const QString text = v.toString();
            if (name == QLatin1String("cf")) {
                const auto q = Quantity::parse(text);
                if (!q) return std::nullopt;
                r.cf = *q;
                continue;
            }
            const auto m = Money::parse(text);
            if (!m) return std::nullopt;
            (name == QLatin1String("purrate")     ? r.purRate
             : name == QLatin1String("salesrate") ? r.salesRate
             : name == QLatin1String("mrp")       ? r.mrp
             : name == QLatin1String("tax")       ? r.tax
             : name == QLatin1String("ast")       ? r.ast
                                                  : r.vat) = *m;
        }
        if (found != 8) return std::nullopt;
        return r;
    }
    static BatchRates of(const Recordset& b) {
        BatchRates r;
        if (b.eof()) return r;
        r.purRate = b.money(QStringLiteral("purrate"));
        r.salesRate = b.money(QStringLiteral("salesrate"));
        r.mrp = b.money(QStringLiteral("MRP"));
        r.tax = b.money(QStringLiteral("tax"));
        r.ast = b.money(QStringLiteral("ast"));
        r.vat = b.money(QStringLiteral("vat"));
        r.cf = b.quantity(QStringLiteral("cf"));
        r.packing = b.text(QStringLiteral("packing")).trimmed();
        return r;
    }
};

// The import's own opening-stock voucher of the day, on which each record
// books its batch's opening quantity. Per record, inside its transaction:
// takeTurn() first (the "OS" type's turn, then the day's voucher row, before
// the record's own counters and rows: the one lock order of saves), then
// book() once the batch row stands.
//
// In a run of grouped records the turn is taken by the group's first record
// that stands, and held to the group's commit; a record's work starts from
// what the group's kept records left (beginRecord, keep). A batch new to the
// voucher (bookNew) is a line the group writes with the others at its end
// (flush); any other booking first has those written (FlushFirst).
class DayVoucher {
public:
    DayVoucher(Connection& conn, const QDate& day) : conn_(conn), day_(day) {}

    void takeTurn() {
        lockCounters(conn_, {OpeningStockStore::kTransType});
        work_.head = OpeningStockStore::lockMarkedVoucher(conn_, day_, kImportMark);
        work_.turnTaken = true;
        work_.lastSlNo = -1;
    }

    // Whether the day's voucher stands, as the running record's work finds it.
    bool stands() const { return work_.head.has_value(); }
    // A group begins (again): its turn is still to take.
    void beginGroup() {
        kept_ = State{};
        waiting_.clear();
        segment_ = Segment{};
    }
    void beginRecord() {
        work_ = kept_;
        own_.reset();
        if (!work_.turnTaken) takeTurn();
    }
    void keep() {
        kept_ = work_;
        if (own_) waiting_ << *own_;
        own_.reset();
    }
    // The statements of a part of a group's writes, sent in turn (one out at
    // a time) while the group's later records are worked.
    using Steps = std::deque<std::function<void()>>;
    // How the lines of a part raise their products' running stock: all of
    // the group's parts together once they are written (AtClose), not at all
    // (WithRows: the products are new rows written with it), or a statement
    // over the part's own lines after them (ByPart).
    enum class ProductsStock { AtClose, WithRows, ByPart };
    // Queues the writing of the lines the group's kept records left so far,
    // when each carries its stock in its batch's row (Written): their lines
    // (made from their batches' rows as their inserts wrote them, those whose
    // inserts do not tell it read together, once the batches are written),
    // then their stock movements, as `steps`; the products' stock and the
    // voucher's amount follow once for the group's lines (flush). Other
    // lines wait for the flush.
    // A group's parts take one way of raising their products' stock: AtClose,
    // or the other two.
    void queuePart(Steps& steps, ProductsStock products = ProductsStock::AtClose) {
        if (waiting_.isEmpty()) return;
        for (const Waiting& w : waiting_)
            if (w.stock != OpeningStockStore::BatchStock::Written) return;
        auto part = std::make_shared<Part>();
        part->waiting = std::move(waiting_);
        waiting_.clear();
        int first = part->waiting.front().slNo, last = first;
        for (const Waiting& w : part->waiting) {
            first = std::min(first, w.slNo);
            last = std::max(last, w.slNo);
        }
        segment_.first = segment_.open ? std::min(segment_.first, first) : first;
        segment_.last = segment_.open ? std::max(segment_.last, last) : last;
        segment_.open = true;
        if (products != ProductsStock::AtClose) segment_.byParts = true;
        steps.push_back([this, part] {
            const QList<OpeningStockStore::NumberedLine> lines = linesOf(part->waiting);
            segment_.change += OpeningStockStore::sendVoucherLines(conn_, *kept_.head, lines, part->rises);
            segment_.rises << part->rises;
        });
        steps.push_back([this, part, rows = movementRows_] {
            OpeningStockStore::sendVoucherMovements(conn_, *kept_.head, part->rises, rows);
        });
        if (products == ProductsStock::ByPart)
            // The part's products' stock, the voucher's amount left to the close.
            steps.push_back([this, part, first, last, missing = missing_] {
                OpeningStockStore::sendProductRises(conn_, *kept_.head, first, last, part->rises, missing);
            });
    }
    // How the parts queued from now on write their stock movements: as rows
    // of their own (NewRows: every line a batch the group has just made; a
    // row of the day that stands all the same fails the part as a stored key
    // does), or added to the rows that stand (AddToRows, as a group run again
    // writes them).
    void writeMovements(OpeningStockStore::MovementRows rows) { movementRows_ = rows; }
    // Whether the lines' products are taken as their records typed them,
    // unlooked for: each part's statement raising their stock then tells a
    // product stored under no such code, byte for byte, by calling `missing`
    // (which throws), and every part raises its own (ByPart). Empty: looked for.
    void takeProductsAsTyped(std::function<void()> missing) { missing_ = std::move(missing); }
    // The running stock the lines the group's kept records left since its
    // last part raise, by product, where they are written as a part
    // (queuePart: each carries its stock in its batch's row); empty otherwise.
    QHash<QString, Quantity> waitingStock() const {
        QHash<QString, Quantity> stock;
        for (const Waiting& w : waiting_) {
            if (w.stock != OpeningStockStore::BatchStock::Written) return {};
            stock[w.product] += w.qty;
        }
        return stock;
    }
    // Writes what the group's kept records left: the lines of the parts
    // queued written (their steps run), the products' stock raised by them
    // (where their parts left it to the close) and the voucher's amount and
    // debit moved once; then the lines still waiting.
    void flush() {
        Steps steps;
        // The last part raises its products' stock as the group's others did
        // (by its own statement where that tells the products typed).
        queuePart(steps, segment_.byParts || missing_ ? ProductsStock::ByPart : ProductsStock::AtClose);
        for (const auto& step : steps) step();
        if (segment_.open) {
            // The parts' lines are numbered one after the other (bookNew).
            if (qint64(segment_.last) - segment_.first + 1 != segment_.rises.size())
                throw std::logic_error("the import's voucher lines are not numbered one after the other");
            OpeningStockStore::closeVoucherLines(conn_, *kept_.head, segment_.first, segment_.last, segment_.rises,
                                                 segment_.change,
                                                 segment_.byParts ? OpeningStockStore::BatchStock::WrittenWithProducts
                                                                  : OpeningStockStore::BatchStock::Written);
            segment_ = Segment{};
        }
        // Lines that are no part raise their products unchecked.
        if (!waiting_.isEmpty() && missing_) missing_();
        if (!waiting_.isEmpty()) {
            // The lines of batches whose rows carry their stock, and the others.
            QList<OpeningStockStore::NumberedLine> lines[2];
            const QList<OpeningStockStore::NumberedLine> made = linesOf(waiting_);
            for (qsizetype i = 0; i < made.size(); ++i)
                lines[waiting_[i].stock == OpeningStockStore::BatchStock::Written ? 1 : 0] << made[i];
            OpeningStockStore::addVoucherLines(conn_, *kept_.head, lines[0]);
            OpeningStockStore::addVoucherLines(conn_, *kept_.head, lines[1], OpeningStockStore::BatchStock::Written);
            waiting_.clear();
        }
        work_ = kept_;
    }
    // Whether the group's kept records left lines to write, or the stock and
    // amount of lines written.
    bool pending() const { return !waiting_.isEmpty() || segment_.open; }

    // The batch's line there holds `qty` base units at `rate` a pack (the
    // batch's own rate when none is given): whole packs as a line of packs,
    // any other quantity as single units at the rate of one. Only its change
    // moves stock, OPS, the voucher's amount and its debit; the voucher is made
    // with the day's first line.
    void book(const QString& product, const QString& batch, Quantity qty, const std::optional<Money>& rate) {
        if (pending()) throw FlushFirst{};
        if (!work_.head) {
            if (qty.isZero()) return;
            const int number = OpeningStockStore::takeNumber(conn_);
            const int code = takeTransactionCode(conn_);
            OpeningStockStore::insertVoucherRows(conn_, code, number, day_, kDepot, Money(), kImportRemarks, {},
                                                 kImportMark);
            work_.head = OpeningStockStore::VoucherHead{code, number, day_, kDepot, Money(), kImportRemarks};
        }
        const BatchRates stored = BatchRates::of(conn_.openRecordset(
            QStringLiteral("SELECT ") + BatchRates::kColumns +
                QStringLiteral(" FROM productbatch WHERE pcode = ? AND batchcode = ?"),
            {product, batch}));
        OpeningStockStore::setVoucherLine(conn_, *work_.head, line(product, batch, qty, rate, stored));
        work_.lastSlNo = -1;
        // A line taken off may have taken the voucher with it.
        if (qty.isZero()) work_.head = OpeningStockStore::lockMarkedVoucher(conn_, day_, kImportMark);
    }

    // book() for a batch the record has just made (so it has no line on the
    // voucher yet) by the insert `row`: once the voucher stands, its line
    // waits for the group's flush under the next line number, made from
    // the rates the insert wrote. The caller wrote the batch's opening
    // quantity as its Stock and OPS with the insert (`stock` Written) only
    // where the voucher stands (stands()), so the line finds it so.
    void bookNew(const QString& product, const QString& batch, Quantity qty, const std::optional<Money>& rate,
                 const RowStatement& row, OpeningStockStore::BatchStock stock) {
        if (qty.isZero()) return;
        if (!work_.head) {
            book(product, batch, qty, rate);
            return;
        }
        if (work_.lastSlNo < 0) {
            const QVariant last =
                conn_.scalar(QStringLiteral("SELECT MAX(SlNo) FROM transactiondetail WHERE Code = ?"), {work_.head->code});
            work_.lastSlNo = last.isNull() ? 0 : last.toInt();
        }
        if (!defaultsRead_) {
            defaults_ = BatchRates::defaultsOf(conn_);
            defaultsRead_ = true;
        }
        own_ = Waiting{++work_.lastSlNo, product, batch, qty, rate,
                       defaults_ ? BatchRates::ofRow(row, *defaults_) : std::nullopt, stock};
    }
    // Whether a batch the record makes is to carry its opening quantity as
    // its Stock and OPS from its insert (bookNew's `stock` Written): the
    // voucher stands, so its line waits for the group's flush.
    OpeningStockStore::BatchStock newBatchStock() const {
        return stands() ? OpeningStockStore::BatchStock::Written : OpeningStockStore::BatchStock::ToRaise;
    }
    // Writes the opening quantity into a new batch's insert where
    // newBatchStock() says so.
    void stockNewBatch(RowStatement& row, Quantity qty) const {
        if (newBatchStock() != OpeningStockStore::BatchStock::Written) return;
        const QVariant value = qty.toSql();
        row.add(QStringLiteral("Stock"), value);
        row.add(QStringLiteral("OPS"), value);
    }

    // A new batch's line waiting for the group's flush.
    struct Waiting {
        int slNo = 0;
        QString product, batch;
        Quantity qty;
        std::optional<Money> rate;
        std::optional<BatchRates> rates; // as its insert wrote them; none: read back
        OpeningStockStore::BatchStock stock = OpeningStockStore::BatchStock::ToRaise;
    };

    // What a record's work starts from; copied to go back to it.
    struct State {
        std::optional<OpeningStockStore::VoucherHead> head;
        bool turnTaken = false;
        int lastSlNo = -1;  // the voucher's last line number; -1 until read
    };

private:
    static QString key(const QString& product, const QString& batch) {
        return product.trimmed().toLower() + QLatin1Char('\n') + batch.trimmed().toLower();
    }
    // The lines of waiting batches, made from the rates their inserts wrote,
    // or read together where those do not tell them.
    QList<OpeningStockStore::NumberedLine> linesOf(const QList<Waiting>& waiting) {
        QHash<QString, BatchRates> rates;
        constexpr qsizetype kPerStatement = 1000;
        QStringList pairs;
        QVariantList params;
        const auto read = [&] {
            if (pairs.isEmpty()) return;
            for (Recordset b = conn_.openRecordset(QStringLiteral("SELECT pcode, batchcode, ") + BatchRates::kColumns +
                                                       QStringLiteral(" FROM productbatch WHERE (pcode, batchcode) IN (") +
                                                       pairs.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                                   params);
                 !b.eof(); b.moveNext())
                rates.insert(key(b.text(QStringLiteral("pcode")), b.text(QStringLiteral("batchcode"))), BatchRates::of(b));
            pairs.clear();
            params.clear();
        };
        for (const Waiting& w : waiting) {
            if (w.rates) continue;
            pairs << QStringLiteral("(?, ?)");
            params << w.product << w.batch;
            if (pairs.size() == kPerStatement) read();
        }
        read();
        QList<OpeningStockStore::NumberedLine> lines;
        lines.reserve(waiting.size());
        for (const Waiting& w : waiting)
            lines << OpeningStockStore::NumberedLine{
                w.slNo, line(w.product, w.batch, w.qty, w.rate, w.rates ? *w.rates : rates.value(key(w.product, w.batch)))};
        return lines;
    }
    // A part of the waiting lines queued (queuePart), and the rises its lines gave.
    struct Part {
        QList<Waiting> waiting;
        QList<StockChange> rises;
    };
    // The lines the group's parts wrote, whose products' stock and amount
    // are still to move (flush).
    struct Segment {
        bool open = false;
        bool byParts = false; // the parts raised their products' stock (queuePart)
        int first = 0, last = 0;
        QList<StockChange> rises;
        Money change;
    };
    static OpeningStockLine line(const QString& product, const QString& batch, Quantity qty,
                                 const std::optional<Money>& rate, const BatchRates& stored) {
        OpeningStockLine l = OpeningStockLine::ofBatch(product, batch, stored);
        l.purRate = stored.purRate;
        const Quantity cf = stored.cf;
        const QString& packing = stored.packing;
        if (rate) l.purRate = *rate;
        const bool packs = cf > Quantity::fromUnits(1) && cf.raw() % Quantity::Scale == 0 &&
                           (qty.raw() % cf.raw()) == 0 && !packing.isEmpty() &&
                           !isSinglePack(packing);
        if (packs) {
            l.packing = packing;
            l.cf = cf;
            l.qty = Quantity::fromRaw(qty.raw() / (cf.raw() / Quantity::Scale));
        } else {
            l.packing = QStringLiteral("Single");
            l.qty = qty;
            l.priceSinglesByPack(l.purRate, cf);
            l.salesRate = OpeningStockStore::perSingleUnit(l.salesRate, cf);
            l.mrp = OpeningStockStore::perSingleUnit(l.mrp, cf);
        }
        return l;
    }

    Connection& conn_;
    const QDate day_;
    std::optional<BatchRates> defaults_; // the batch columns' defaults (read at the first new line)
    bool defaultsRead_ = false;
    State kept_, work_;
    QList<Waiting> waiting_;      // the kept records' lines
    Segment segment_;
    std::optional<Waiting> own_;  // the running record's
    OpeningStockStore::MovementRows movementRows_ = OpeningStockStore::MovementRows::AddToRows;
    std::function<void()> missing_; // the products are taken as typed (takeProductsAsTyped)
};

// A record's opening quantity in base units: empty is none; a text that is
// no number, or a number below 0, refuses the record.
Quantity openingQuantity(const ImportRun& run, const MapEntry& e, const QVariant& cell) {
    // A whole number cell within the bound (the common case) is its units,
    // as its text reads below.
    if (cell.typeId() == QMetaType::Double) {
        const double v = *static_cast<const double*>(cell.constData());
        if (v >= 0 && v <= 99999999999999.0 && std::trunc(v) == v) return Quantity::fromUnits(qint64(v));
    }
    const QString text = cellText(cell).trimmed();
    if (text.isEmpty()) return Quantity();
    // A batch's opening units are kept to three decimals.
    static const Money kLargest = Money::fromText(QStringLiteral("99999999999999.999"));
    const Money n = run.figure(e, text, false, kLargest, 3);
    if (n.isNegative()) run.refuse(quotedCell(e, text) + QStringLiteral(" is below 0"));
    return Quantity::fromRaw(n.raw());
}

// A record's purchase rate a pack, when its cell gives one (its column's own
// check has refused a cell that is no number).
std::optional<Money> packRate(const QString& cellText) {
    const QString text = cellText.trimmed();
    if (text.isEmpty()) return std::nullopt;
    return wholeNumber(text);
}

} // namespace

// ---- products ---------------------------------------------------------------------

ImportTargets productTargets() {
    ImportTargets t;
    t.tables = {QStringLiteral("product")};
    t.pseudo = {QStringLiteral("gpname"), QStringLiteral("manfname")};
    t.refused.insert(QStringLiteral("stock"), kRunningStock);
    t.exclusive << QStringList{QStringLiteral("gpcode"), QStringLiteral("gpname")}
                << QStringList{QStringLiteral("manfcode"), QStringLiteral("manfname")};
    return t;
}

void importProducts(ImportRun& run) {
    const TableColumns columns = TableColumns::of(run.conn, QStringLiteral("product"));
    // A product a record: what the records took is held in the program.
    RunRows rows(run.conn);
    ProductWriter writer(run, rows, run.has(QStringLiteral("pcode")), false);
    const MapEntry* name = run.first(QStringLiteral("pname"));
    RecordWork work;
    work.savepointsOnRequest = true;
    work.body = [&](int r) -> std::optional<RowRefusal> {
        writer.begin(r);
        if (name) run.rowName = cut(run.cell(r, *name), 50);
        ProductPart part;
        for (const MapEntry& e : run.map) {
            const QString refusal =
                writer.entry(columns, part, e, run.cell(r, e), QStringLiteral("group code not exists"));
            if (!refusal.isEmpty()) return RowRefusal{run.rowName, refusal, {}};
        }
        QString code;
        if (const auto refusal = writer.save(part, code)) return RowRefusal{run.rowName, *refusal, {}};
        return std::nullopt;
    };
    work.kept = [&](int) { writer.committed(); };
    work.begins = [&](int first, int end) { writer.groupBegins(columns, first, end); };
    work.flush = [&] { writer.flush(); };
    work.flushLast = [&] { writer.flush(true); };
    work.carefully = [&] { writer.carefully(); };
    work.checkpoint = [&]() -> std::function<void()> {
        writer.mark();
        return [&] { writer.rollBack(); };
    };
    run.runRecords(work, kProductGroup);
    writer.finish();
}

// ---- batches ----------------------------------------------------------------------

ImportTargets batchTargets() {
    ImportTargets t;
    t.tables = {QStringLiteral("productbatch")};
    t.pseudo = {QStringLiteral("pname")};
    t.refused.insert(QStringLiteral("stock"), kRunningStock);
    t.refused.insert(QStringLiteral("barcodedigits"),
                     QStringLiteral("the digits of a bar code come with it; map the sheet's column of bar codes to "
                                    "barcode."));
    t.required << qMakePair(
        QStringList{QStringLiteral("pcode"), QStringLiteral("pname")},
        QStringLiteral("The batch import needs a column for the product's code or name (Product Code or Product "
                       "Name)."));
    return t;
}

namespace {

// Whether the batch table's cf and status columns both default to 1 (a row
// inserted without them holds 1 in each).
bool cfAndStatusDefaultToOne(Connection& conn) {
    int ones = 0;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT COLUMN_DEFAULT AS value FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                            "DATABASE() AND TABLE_NAME = 'productbatch' AND COLUMN_NAME IN ('cf', 'status')"));
         !rs.eof(); rs.moveNext()) {
        const QVariant v = rs.value(QStringLiteral("value"));
        if (!v.isNull() && v.toString() == QLatin1String("1")) ++ones;
    }
    return ones == 2;
}

// The batch import's records in groups (ImportRun::runRecords): each group one
// transaction, its new batch rows written together at its end
// (RowStatement::insertTogether), with their lines on the day's voucher
// (DayVoucher, a few statements for the group) and what they took
// (RunRows::tookBatches, held in the program). The products the group's codes and names name, and
// whether each record's batch is stored already, are read for the whole group
// at its first record's look-up (the later records' rows sent for while the
// first records are worked). The groups take their batches for new without
// looking for them stored (guessing) until a group's writes meet a stored
// batch: that group runs again looking (LookFirst), and so do the groups
// after it until one that looked found none stored; a record whose row is
// written at once asks for its batch on its own. A record whose batch an earlier
// record of its group made, or that is to be told against rows still waiting
// (the row of the record that made its batch, a bar code of the sheet), has
// the group's waiting rows written first (FlushFirst) and looks up on its own;
// so does every record of a group whose writes met a stored key while it
// looked (two codes the server compares as one), which then runs again
// writing each row at once (LookFirst again).
class BatchWriter {
public:
    BatchWriter(ImportRun& run, RunRows& rows, DayVoucher& voucher, const TableColumns& columns,
                const TableColumns& productColumns, bool openingStock)
        : run_(run), rows_(rows), voucher_(voucher), columns_(columns), productColumns_(productColumns),
          openingStock_(openingStock), code_(run.first(QStringLiteral("pcode"))),
          name_(run.first(QStringLiteral("pname"))), batch_(run.first(QStringLiteral("batchcode"))),
          keys_(run, QStringLiteral("import_batch_keys"), {QStringLiteral("c"), QStringLiteral("n"), QStringLiteral("b")},
                {keyType(productColumns, QStringLiteral("pCode"), columns.maxLength(QStringLiteral("pcode"))),
                 keyType(productColumns, QStringLiteral("pName"), 50),
                 keyType(columns, QStringLiteral("batchcode"), columns.maxLength(QStringLiteral("batchcode")))}),
          ownBarcodes_(!run.has(QStringLiteral("barcode"))),
          asTyped_(openingStock && code_ && !name_ && ownBarcodes_ && GroupKeys::inTable(run) &&
                   keyedAsStored(productColumns, QStringLiteral("pCode"))) {
        // The entry that gives the row's product last, in map order.
        for (const MapEntry& e : run.map)
            if (keyIs(e.key, "pcode") || keyIs(e.key, "pname"))
                productByName_ = keyIs(e.key, "pname");
    }
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;

    void groupBegins(int first, int end) {
        first_ = first;
        end_ = end;
        // The group's batches are new rows, and so are their movements of the
        // day; a group run again (a stored key met) adds to rows that stand.
        voucher_.writeMovements(careful_ ? OpeningStockStore::MovementRows::AddToRows
                                         : OpeningStockStore::MovementRows::NewRows);
        rest_ = SentQuery();
        ahead_.clear();
        read_ = false;
        looked_ = true;
        metStored_ = false;
        partsInGroup_ = false;
        unlooked_ = false;
        voucher_.takeProductsAsTyped({});
    }
    void begin(int record) {
        record_ = record;
        own_.reset();
        ownKey_.clear();
        typed_ = false;
    }

    // The stored code of the product of that code (`byName`: name); empty when none has it.
    QString product(const QString& text, bool byName) {
        if (const Ahead* a = ahead())
            // A product taken as typed (unlooked_) is told by its line's
            // statement, but for the line that makes the day's voucher
            // (written at once).
            if ((byName ? a->name : a->code) == text && (!unlooked_ || voucher_.stands())) {
                typed_ = unlooked_;
                return byName ? a->byName : a->byCode;
            }
        return GiveProductCode(run_.conn, byName ? QStringLiteral("name") : QStringLiteral("code"), text);
    }
    // The record's product was taken as typed (unlooked for) and nothing of
    // the record tells it stored under that code (refused, or no line to
    // raise its stock): the group runs again looking for its products and
    // batches, and so does the rest of the import (a sheet whose records
    // are refused or book no stock asks for its products as they come).
    void untold() {
        if (!typed_) return;
        lookForProducts();
    }
    [[noreturn]] void lookForProducts() {
        asTyped_ = false;
        throw LookFirst{};
    }
    // Whether the product's batch of that code is stored (or made by an
    // earlier record of the run). A group that takes its batches for new
    // (guessing) asks the server for a record whose row is written at once
    // (`now`): its own insert meeting a stored row would stop the import.
    bool batchFound(const QString& product, const QString& batch, bool now) {
        lowerKeyOf(product, batch, ownKey_);
        if (const Ahead* a = ahead())
            if (a->batch == batch && a->product == product && !groupKeys_.holds(ownKey_) && (looked_ || !now))
                return a->stored;
        // Against the group's rows as they stand.
        if (hasWaiting()) throw FlushFirst{};
        return IsBatchFound(run_.conn, batch, product);
    }
    // The sheet row of the record of the run that made the batch; none when none did.
    std::optional<int> madeAt(const QString& product, const QString& batch) {
        if (hasWaiting()) throw FlushFirst{};
        // By the stored batch's own codes, which the run's records hold.
        std::pair<QString, QString> stored;
        return rows_.storedBatchRow(product, batch, stored);
    }
    // The bar code a new batch takes: the group's first is read, the others follow it.
    qint64 nextBarcode() {
        if (barcode_ == 0 || barcode_ >= kFirstMakerBarcode) barcode_ = nextBarcodeNumber(run_.conn);
        return barcode_++;
    }
    // The record's new batch: written with the group's rows, or at once
    // (`now`: its voucher is to be made from the stored row, or its bar code
    // told against the rows as they stand; every row of a group run again).
    void add(const RowStatement& row, const QString& product, const QString& batch, bool now) {
        if (now || careful_) {
            run_.beforeWrite();
            row.insert(run_.conn);
        } else {
            own_ = row;
        }
        ownTaken_ = RunRows::Taken{product, batch, run_.sheetRow(record_), true};
    }
    // The record's work stands in its group. Once some hundreds of the
    // group's kept records wait, their writes are queued as a part (their
    // batches, their voucher lines and stock movements; what they took is
    // held in the program), and
    // every few records the next statement queued is sent: the server writes
    // the group's first records while its later ones are worked.
    void kept() {
        if (own_) waiting_ << *own_;
        own_.reset();
        if (ownTaken_) waitingTaken_ << *ownTaken_;
        ownTaken_.reset();
        if (!ownKey_.empty()) groupKeys_.take(ownKey_, 1, true);
        keptBarcode_ = barcode_;
        // Nothing is sent before the look-up's later rows are in (it would wait for them).
        if (careful_ || rest_.pending()) return;
        if (waitingTaken_.size() >= (partsInGroup_ ? kPart : kFirstPart)) {
            queuePart(true);
            // The statements queued go out spread over the next part's
            // records: each while the server has the one before it to write,
            // none waiting long for its answer.
            sendEvery_ = std::max<qsizetype>(1, kPart / std::max<qsizetype>(1, qsizetype(queued_.size())));
        }
        // The group's first statement goes at once: nothing is out before it.
        if (!queued_.empty() && (!sent_.sent() || ++sinceSent_ >= sendEvery_)) {
            sinceSent_ = 0;
            std::function<void()> step = std::move(queued_.front());
            queued_.pop_front();
            sent_.send(true, step);
        }
    }
    // Whether the group's kept records left rows still to write.
    bool hasWaiting() const { return !waiting_.isEmpty() || !waitingTaken_.isEmpty() || !queued_.empty(); }

    // Writes the group's kept rows: the batches, their voucher lines and
    // movements (the parts queued, then the rest), each statement sent, the
    // lines made while the server writes the batches; then the products'
    // stock and the voucher's amount; what they took is held in the program.
    // A stored key an answer meets (taken with the next statement) runs the
    // group again writing each row at once.
    void flush(bool last = false) {
        sent_.rethrowFailed();
        sent_.guarded(!careful_, [&] {
            sent_.settle();
            queuePart(false);
            while (!queued_.empty()) {
                const std::function<void()> step = std::move(queued_.front());
                queued_.pop_front();
                step();
            }
            if (openingStock_) voucher_.flush();
            // The next group's codes are checked while the server writes the
            // last statement of this one.
            if (last && !careful_) checkAhead(end_, std::min(run_.records(), end_ + kBatchGroup));
            run_.conn.takeAnswer();
        });
        rows_.tookBatches(waitingTaken_);
        waitingTaken_.clear();
        sinceSent_ = 0;
        if (last) {
            // A group that looked and found none stored: the next one guesses again.
            if (!careful_ && looked_ && !metStored_) guessing_ = true;
            careful_ = false;
        }
    }
    // The group's writes met stored keys: a group that guessed runs again
    // looking for its stored batches; one that looked, each record on its own.
    void carefully() {
        if (!looked_) guessing_ = false;
        else careful_ = true;
    }
    // Inside the catch of a failure a record's own statement raised: while
    // statements of the group were out, it is the group's (SentAhead::claim).
    [[noreturn]] void claimFailure() {
        sent_.claim(!careful_);
    }
    // The group begins (again): nothing of it is kept.
    void mark() {
        waiting_.clear();
        waitingTaken_.clear();
        groupKeys_.backTo(0);
        own_.reset();
        ownTaken_.reset();
        barcode_ = keptBarcode_ = 0;
        queued_.clear();
        sinceSent_ = 0;
        partsInGroup_ = false;
        sent_.reset();
        rest_ = SentQuery();
    }
    // The running record starts from what the group's kept records left.
    void startRecord() { barcode_ = keptBarcode_; }

private:
    // Queues the writes of the group's kept records so far as a part: their
    // batches, their voucher lines and stock movements, and (`taken`) what
    // they took; the statements queued run in turn (kept, flush).
    void queuePart(bool taken) {
        if (!waiting_.isEmpty()) {
            auto rows = std::make_shared<QList<RowStatement>>(std::move(waiting_));
            waiting_.clear();
            queued_.push_back([this, rows] { RowStatement::insertTogether(run_.conn, *rows, true); });
        }
        if (openingStock_) voucher_.queuePart(queued_, DayVoucher::ProductsStock::ByPart);
        // What they took is held in the program (RunRows), taken back with
        // the group (checkpoint) should it not stand.
        if (taken && !waitingTaken_.isEmpty()) {
            rows_.tookBatches(waitingTaken_);
            waitingTaken_.clear();
        }
        partsInGroup_ = true;
    }

    // What the group's records name, read for them all at once.
    struct Ahead {
        QString code, name, batch; // as read for (null: no such entry, or a cell the record refuses)
        QString byCode, byName;    // the products found
        QString product;           // the row's product, as the later entry gives it
        bool stored = false;       // its batch of that code is stored
        bool alone = true;         // one product found by its name
    };
    const Ahead* ahead() {
        if (careful_ || record_ < first_ || record_ >= end_) return nullptr;
        if (!read_) readAhead();
        const qsizetype at = record_ - first_;
        if (at >= kFirstLooked && rest_.pending()) takeRest();
        if (at >= ahead_.size() || !ahead_[at].alone) return nullptr;
        return &ahead_[at];
    }
    // Whether the key table's texts of the column are held in its own character
    // set and collation (utf8mb4, the table's own): the look-up then compares
    // them with the column as they stand, with nothing to convert a row.
    static bool keyedAsStored(const TableColumns& columns, const QString& key) {
        return columns.charset(key) == QLatin1String("utf8mb4") && !columns.collation(key).isEmpty();
    }
    // The key table's column of texts compared with the column: as long as
    // the texts it takes (`length`, at most 64 characters; 64 where none is
    // known), and of its collation where keyedAsStored.
    static QString keyType(const TableColumns& columns, const QString& key, int length) {
        QString type = QStringLiteral("VARCHAR(%1)").arg(length > 0 && length < 64 ? length : 64);
        if (keyedAsStored(columns, key))
            type += QStringLiteral(" COLLATE ") + Connection::quoteIdentifier(columns.collation(key));
        return type;
    }
    // A key table's text compared with the column (`expression` as it stands
    // where keyedAsStored, else converted to the column's character set and
    // collation).
    static QString comparedKey(const TableColumns& columns, const QString& key, const QString& expression) {
        return keyedAsStored(columns, key) ? expression : columns.compared(key, expression);
    }
    // The texts the records from `first` to before `end` look up by.
    QList<Ahead> texts(int first, int end) const {
        QList<Ahead> read;
        read.reserve(end - first);
        for (int r = first; r < end; ++r) {
            Ahead a;
            // A cell the record refuses gives a null text, found by nothing.
            try {
                if (code_) a.code = run_.codeText(columns_, *code_, run_.cell(r, *code_));
                if (batch_) a.batch = run_.codeText(columns_, *batch_, run_.cell(r, *batch_)).trimmed();
            } catch (const RowRefused&) {
                a.code = a.batch = QString();
            }
            if (name_) a.name = cut(run_.cell(r, *name_), 50).trimmed();
            read << a;
        }
        return read;
    }
    // The texts of the group from `first` to before `end`, made ahead while
    // the server writes (flush) when the run holds its records already.
    void checkAhead(int first, int end) {
        if (checked_ && checked_->first == first && checked_->end == end) return;
        checked_.reset();
        if (first >= end || !run_.holds(first, end)) return;
        checked_ = Checked{first, end, texts(first, end)};
    }
    void readAhead() {
        read_ = true;
        QList<Ahead> read;
        if (checked_ && checked_->first == first_ && checked_->end == end_)
            read = std::move(checked_->texts);
        else
            read = texts(first_, end_);
        checked_.reset();
        const QString byCode = code_ ? QStringLiteral("pc.PCode") : QStringLiteral("NULL");
        const QString byName = name_ ? QStringLiteral("LEFT(pn.PCode, 15)") : QStringLiteral("NULL");
        // The record's batch joined (its key gives at most one), which costs
        // the server a third of a subquery asked a record; not joined while
        // the groups guess (their rows wait to be written together, so their
        // inserts tell a stored batch, and the group runs again looking:
        // carefully), which saves the server a third of the look-up. Rows
        // written at once (the sheet's bar codes) are looked for.
        looked_ = !guessing_ || !ownBarcodes_;
        // Where the group guesses its batches and the map gives its products
        // by their codes alone, the records take their codes as typed,
        // unlooked for: each line's statement raising its product's stock
        // tells one stored under no such code (the group runs again
        // looking), and so does a record refused or booking no line (untold).
        unlooked_ = asTyped_ && !looked_;
        if (unlooked_) {
            for (Ahead& a : read) {
                if (a.code.isNull()) a.alone = false;
                else a.byCode = a.product = a.code.trimmed();
            }
            ahead_ = std::move(read);
            seen_ = QList<int>(ahead_.size(), 0);
            voucher_.takeProductsAsTyped([this] { lookForProducts(); });
            return;
        }
        QString sql = QStringLiteral("SELECT s.i, %1 AS byCode, %2 AS byName, %3 AS stored FROM ")
                          .arg(byCode, byName, looked_ ? QStringLiteral("b.pcode IS NOT NULL") : QStringLiteral("0"));
        QVariantList params;
        QList<QVariantList> rows;
        // The batch codes go only where the look-up joins the batches.
        for (const Ahead& a : read)
            rows << QVariantList{code_ ? QVariant(a.code.trimmed()) : QVariant(), name_ ? QVariant(a.name) : QVariant(),
                                 !looked_          ? QVariant()
                                 : a.batch.isNull() ? QVariant(QStringLiteral(""))
                                                    : QVariant(a.batch)};
        sql += keys_.source(rows, params) + QStringLiteral(" s");
        if (code_)
            sql += QStringLiteral(" LEFT JOIN product pc ON pc.PCode = ") +
                   comparedKey(productColumns_, QStringLiteral("pCode"), QStringLiteral("s.c"));
        if (name_)
            sql += QStringLiteral(" LEFT JOIN product pn ON pn.PName = ") +
                   comparedKey(productColumns_, QStringLiteral("pName"), QStringLiteral("s.n"));
        if (looked_)
            sql += QStringLiteral(" LEFT JOIN productbatch b ON b.pcode = %1 AND b.batchcode = %2")
                       .arg(productByName_ ? byName : byCode,
                            comparedKey(columns_, QStringLiteral("batchcode"), QStringLiteral("s.b")));
        // Where the map gives the products by their codes alone, a record
        // whose product is stored under its code byte for byte as the sheet
        // gives it (and, where the batches are looked for, whose batch is not
        // stored) is answered by no row: it takes its code as found. Only the
        // others' rows are sent and read.
        const bool asTyped = code_ && !name_ && keyedAsStored(productColumns_, QStringLiteral("pCode"));
        if (asTyped) {
            sql += QStringLiteral(" WHERE (pc.PCode IS NULL OR CAST(pc.PCode AS BINARY) <> CAST(s.c AS BINARY)%1)")
                       .arg(looked_ ? QStringLiteral(" OR b.pcode IS NOT NULL") : QString());
            for (Ahead& a : read)
                if (!a.code.isNull()) a.byCode = a.product = a.code.trimmed();
        }
        for (Ahead& a : read)
            if (code_ && a.code.isNull()) a.alone = false;
        ahead_ = std::move(read);
        seen_ = QList<int>(ahead_.size(), 0);
        if (!params.isEmpty() || ahead_.size() <= kFirstLooked) {
            found(run_.conn.openRecordset(sql, params));
            return;
        }
        // The first records' answers now; the others' while those records
        // are worked, taken as the first record past them asks (takeRest).
        const QString from = asTyped ? QStringLiteral(" AND s.i %1 ?") : QStringLiteral(" WHERE s.i %1 ?");
        found(run_.conn.openRecordset(sql + from.arg(QLatin1Char('<')), {int(kFirstLooked)}));
        rest_ = run_.conn.sendQuery(sql + from.arg(QStringLiteral(">=")), {int(kFirstLooked)});
    }
    // The look-up's rows into the group's records.
    void found(Recordset rs) {
        for (; !rs.eof(); rs.moveNext()) {
            const int at = rs.value(0).toInt();
            if (at < 0 || at >= ahead_.size()) continue;
            Ahead& a = ahead_[at];
            // A name that several products share: the record looks up on its own.
            if (++seen_[at] > 1) a.alone = false;
            // By their places in the select: i, byCode, byName, stored.
            a.byCode = rs.value(1).toString();
            a.byName = rs.value(2).toString();
            a.product = productByName_ ? a.byName : a.byCode;
            a.stored = rs.value(3).toInt() != 0;
            metStored_ = metStored_ || a.stored;
        }
    }
    // The look-up's later rows, sent (readAhead): a failure there is the
    // group's, never the asking record's.
    void takeRest() {
        Recordset rs;
        try {
            rs = rest_.take();
        } catch (const DbException&) {
            sent_.failGroup();
        }
        found(std::move(rs));
    }
    ImportRun& run_;
    RunRows& rows_;
    DayVoucher& voucher_;
    const TableColumns& columns_;
    const TableColumns& productColumns_;
    const bool openingStock_;
    const MapEntry *code_, *name_, *batch_;
    bool productByName_ = false;
    int first_ = 0, end_ = 0, record_ = 0;
    bool read_ = false;
    QList<Ahead> ahead_;
    QList<int> seen_; // the look-up's rows of each record
    // The next group's texts, made as the group before it flushed (checkAhead).
    struct Checked {
        int first = 0, end = 0;
        QList<Ahead> texts;
    };
    std::optional<Checked> checked_;
    // The look-up of the group's records from kFirstLooked on, sent while
    // the first ones are worked; the group's writes wait for its rows.
    SentQuery rest_;
    static constexpr qsizetype kFirstLooked = 500;
    bool careful_ = false; // the group runs again, each record looking and writing on its own
    // Whether the groups take their batches for new without looking for them
    // stored (until a group's writes meet one, and again after a group that
    // looked found none); whether the running group's look-up looked, and
    // found one stored.
    bool guessing_ = true;
    bool looked_ = true, metStored_ = false;
    QList<RowStatement> waiting_;
    QList<RunRows::Taken> waitingTaken_;
    std::optional<RowStatement> own_;
    std::optional<RunRows::Taken> ownTaken_;
    // The batches the group's kept records made (product and batch code, in lower case).
    TakenCodes groupKeys_;
    std::string ownKey_;
    // The key of a product's batch in groupKeys_: its codes trimmed, in
    // lower case, apart by a line break, as UTF-8.
    static void lowerKeyOf(const QString& product, const QString& batch, std::string& key) {
        key.clear();
        const auto add = [&key](const QString& code) {
            const QString text = code.trimmed();
            const size_t at = key.size();
            TakenCodes::utf8Of(text, key);
            if (key.size() - at == size_t(text.size())) {
                // Plain ASCII: lowered in place, as toLower() lowers it.
                for (size_t i = at; i < key.size(); ++i)
                    if (key[i] >= 'A' && key[i] <= 'Z') key[i] = char(key[i] - 'A' + 'a');
                return;
            }
            key.resize(at);
            TakenCodes::utf8Of(text.toLower(), key);
        };
        add(product);
        key += '\n';
        add(batch);
    }
    qint64 barcode_ = 0, keptBarcode_ = 0; // the next new batch's bar code (0: to be read)
    // The group's codes, names and batch codes read ahead (readAhead): at most
    // a product's name, its code and a batch code each.
    GroupKeys keys_;
    const bool ownBarcodes_; // the new batches take the program's bar codes (none mapped)
    // Whether guessing groups take their products as typed (readAhead:
    // unlooked_); the running group's do; the running record took its so.
    bool asTyped_ = false, unlooked_ = false, typed_ = false;
    // The group's writes queued (queuePart) and sent ahead, one every
    // sendEvery_ kept records: a part of kFirstPart records first, so the
    // server starts soon, then of kPart (each statement of a part some
    // milliseconds of the server's work, its answer seldom waited for).
    static constexpr qsizetype kFirstPart = 100, kPart = 1000;
    DayVoucher::Steps queued_;
    qsizetype sinceSent_ = 0, sendEvery_ = 1;
    bool partsInGroup_ = false;
    SentAhead sent_{run_.conn};
};

} // namespace

void importBatches(ImportRun& run, const QDate& today) {
    Connection& conn = run.conn;
    const TableColumns columns = TableColumns::of(conn, QStringLiteral("productbatch"));
    const TableColumns productColumns = TableColumns::of(conn, QStringLiteral("product"));
    const MapEntry* name = run.first(QStringLiteral("batchcode"));
    const bool barcodeFromSheet = run.has(QStringLiteral("barcode"));
    const bool openingStock = run.has(QStringLiteral("ops"));
    DayVoucher voucher(conn, today);
    RunRows rows(conn);
    const bool startsAsOne = cfAndStatusDefaultToOne(conn);
    BatchWriter writer(run, rows, voucher, columns, productColumns, openingStock);
    QString product; // carries over to a record that names none
    bool lined = false; // the running record booked a line of opening stock
    RecordWork work;
    work.savepointsOnRequest = true;
    const auto record = [&](int r) -> std::optional<RowRefusal> {
        writer.begin(r);
        writer.startRecord();
        QString rowProduct = product;
        if (openingStock) voucher.beginRecord();
        if (name) run.rowName = cut(run.cell(r, *name), 50);
        RowStatement st(QStringLiteral("productbatch"));
        // A factor and status of 1 are what the row holds without them, where
        // the columns' defaults give them.
        if (!startsAsOne) {
            st.add(QStringLiteral("cf"), QStringLiteral("1"));
            st.add(QStringLiteral("status"), QStringLiteral("1"));
        }
        st.add(QStringLiteral("packing"), QStringLiteral("Single"));
        QString batch;
        Quantity qty;
        std::optional<Money> rate;
        std::optional<Barcode> barcode;
        for (const MapEntry& e : run.map) {
            const QVariant& cell = run.cell(r, e);
            if (keyIs(e.key, "pcode")) {
                const QString code = run.codeText(columns, e, cell);
                rowProduct = writer.product(code.trimmed(), false);
                if (rowProduct.isEmpty())
                    return RowRefusal{QStringLiteral("PCode: ") + code, QStringLiteral("Product Code not exists"),
                                      QStringLiteral("Product code ") + code + QStringLiteral(" does not exists!")};
                st.add(QStringLiteral("pcode"), rowProduct);
            } else if (keyIs(e.key, "pname")) {
                const QString pname = cut(cell, 50);
                const QString code = writer.product(pname.trimmed(), true);
                if (code.isEmpty())
                    return RowRefusal{QStringLiteral("PName: ") + pname, QStringLiteral("Product Name not exists"), {}};
                rowProduct = code.left(15);
                st.add(QStringLiteral("pcode"), rowProduct);
            } else if (keyIs(e.key, "batchcode")) {
                batch = run.codeText(columns, e, cell).trimmed();
                st.add(e.target, batch);
            } else if (keyIs(e.key, "expirydate")) {
                const auto expiry = cellDate(cell);
                if (!expiry) return RowRefusal{run.rowName, QStringLiteral("Invalid Expiry Date format"), {}};
                st.add(e.target, *expiry);
            } else if (keyIs(e.key, "ops")) {
                // The opening quantity is booked as opening stock below, never written straight.
                qty = openingQuantity(run, e, cell);
            } else if (keyIs(e.key, "barcode")) {
                barcode = sheetBarcode(run, e, cell, st);
            } else if (keyIs(e.key, "cf") || keyIs(e.key, "status") ||
                       keyIs(e.key, "packing")) {
                const QString text = keyIs(e.key, "packing") ? cut(cell, 25) : cellText(cell);
                // A blank cell keeps the value every batch starts with (a packing of "Single").
                if (text.trimmed().isEmpty()) continue;
                if (const auto v = run.columnValue(columns, e, cell, text)) st.replace(e.target, *v);
            } else {
                const QString text = cellText(cell);
                run.addValue(st, columns, e, cell, text);
                if (keyIs(e.key, "purrate")) rate = packRate(text);
            }
        }
        // Opening stock is booked on a named batch only, as the opening-stock import books it.
        if (openingStock && !qty.isZero() && batch.isEmpty())
            return RowRefusal{run.rowName, QStringLiteral("Batch Code not exists"), {}};
        product = rowProduct;
        // The day's voucher is made from its first line's stored batch.
        const bool makesVoucher = openingStock && !qty.isZero() && !voucher.stands();
        if (writer.batchFound(rowProduct, batch, barcodeFromSheet || makesVoucher)) {
            const auto row = writer.madeAt(rowProduct, batch);
            return RowRefusal{run.rowName,
                              row && name ? ImportRun::repeatText(*name, batch, *row)
                                          : QStringLiteral("Batch already exists"),
                              QStringLiteral("Batch ") + run.rowName + QStringLiteral(" already exists!")};
        }
        if (barcode) {
            // Told against every batch stored, the group's own among them.
            if (writer.hasWaiting()) throw FlushFirst{};
            if (const auto taken = barcodeTaken(conn, *barcode, rowProduct, batch, [&](const QString& p, const QString& b) {
                    return rows.batchRow(p, b);
                }))
                return RowRefusal{run.rowName, *taken, {}};
        }
        if (!barcodeFromSheet) st.add(QStringLiteral("barcode"), writer.nextBarcode());
        if (openingStock) voucher.stockNewBatch(st, qty);
        writer.add(st, rowProduct, batch, barcodeFromSheet || makesVoucher);
        if (openingStock) {
            if (makesVoucher) run.beforeWrite();
            voucher.bookNew(rowProduct, batch, qty, rate, st, voucher.newBatchStock());
        }
        lined = openingStock && !qty.isZero();
        return std::nullopt;
    };
    // A failure the record's statements meet while the group's writes are
    // out may be theirs: the group's, never the record's (SentAhead). A
    // record whose product was taken as typed and that books no line to
    // tell it stored runs its group again, looking (BatchWriter::untold).
    work.body = [&](int r) -> std::optional<RowRefusal> {
        std::optional<RowRefusal> refusal;
        lined = false;
        try {
            refusal = record(r);
        } catch (const DbException&) {
            writer.claimFailure();
        } catch (const RowRefused&) {
            writer.untold();
            throw;
        }
        if (refusal || !lined) writer.untold();
        return refusal;
    };
    work.kept = [&](int) {
        // The record's line first: its part (writer.kept) holds its batch and its line.
        if (openingStock) voucher.keep();
        writer.kept();
    };
    work.begins = [&](int first, int end) { writer.groupBegins(first, end); };
    work.flush = [&] { writer.flush(); };
    work.flushLast = [&] { writer.flush(true); };
    work.carefully = [&] { writer.carefully(); };
    work.checkpoint = [&]() -> std::function<void()> {
        writer.mark();
        voucher.beginGroup();
        const RunRows::Mark taken = rows.takenCount();
        return [&, taken] {
            rows.backTo(taken);
            writer.mark();
            voucher.beginGroup();
        };
    };
    run.runRecords(work, kBatchGroup);
}

// ---- opening stock --------------------------------------------------------------------

namespace {

const QSet<QString> kProductTargets{
    QStringLiteral("pcode"),    QStringLiteral("pname"),     QStringLiteral("pdesc"),
    QStringLiteral("minlmt"),   QStringLiteral("maxlmt"),    QStringLiteral("shelfcode"),
    QStringLiteral("manfcode"), QStringLiteral("genericid"), QStringLiteral("purpose"),
    QStringLiteral("gpcode"),   QStringLiteral("gpname")};
const QSet<QString> kBatchTargets{
    QStringLiteral("batchcode"), QStringLiteral("expirydate"), QStringLiteral("purrate"),
    QStringLiteral("salesrate"), QStringLiteral("cf"),         QStringLiteral("status"),
    QStringLiteral("banned"),    QStringLiteral("packing"),    QStringLiteral("tax"),
    QStringLiteral("mrp"),       QStringLiteral("ptr"),        QStringLiteral("ast"),
    QStringLiteral("barcode")};

} // namespace

ImportTargets openingStockTargets() {
    ImportTargets t;
    for (const QString& k : kProductTargets)
        t.pseudo << k;
    for (const QString& k : kBatchTargets)
        t.pseudo << k;
    t.pseudo << QStringLiteral("ops");
    t.exclusive << QStringList{QStringLiteral("gpcode"), QStringLiteral("gpname")};
    return t;
}

void importOpeningStock(ImportRun& run, const QDate& today) {
    Connection& conn = run.conn;
    const TableColumns productColumns = TableColumns::of(conn, QStringLiteral("product"));
    const TableColumns batchColumns = TableColumns::of(conn, QStringLiteral("productbatch"));
    RunRows rows(conn);
    ProductWriter writer(run, rows, run.has(QStringLiteral("pcode")), true);
    const bool barcodeFromSheet = run.has(QStringLiteral("barcode"));
    const MapEntry* name = run.first(QStringLiteral("pname"));
    DayVoucher voucher(conn, today);
    // Which of the map's entries fill the product half.
    std::vector<bool> productEntries;
    for (const MapEntry& e : run.map)
        productEntries.push_back(kProductTargets.contains(e.key));
    // The bar code the group's next new batch takes (0: to be read), as the
    // group's kept records leave it, and as the running record does.
    qint64 keptBarcode = 0, barcode = 0;
    // A new product's new batch, its voucher line waiting, waits for the
    // group's writes too: the running record's, and the group's kept
    // records'. A group whose batches meet a stored key (a batch left of a
    // product code no product holds) runs again writing each at once.
    std::optional<RowStatement> ownBatch;
    QList<RowStatement> waitingBatches;
    bool batchesAtOnce = false;
    // Once some hundreds of a group's kept records wait, their writes are
    // queued as a part (their new products, with the stock their lines give
    // them where every line is of one of them, their batches, their voucher
    // lines and stock movements, and otherwise their products' stock), and
    // every few records the next statement queued is sent: the server writes
    // the group's first records while its later ones are worked. What an
    // answer meets is the group's (SentAhead): a stored key of its batches
    // runs the group again writing each at once, as at its end.
    DayVoucher::Steps queued;
    SentAhead sent(conn);
    qsizetype keptSincePart = 0, sendEvery = 1, sinceSent = 0;
    bool partsInGroup = false;
    constexpr qsizetype kFirstPart = 200, kPart = 400;
    const auto queuePart = [&] {
        const QHash<QString, Quantity> stock = voucher.waitingStock();
        const bool productsStocked = !stock.isEmpty() && writer.stockWaiting(stock);
        writer.queueWaiting(queued);
        if (!waitingBatches.isEmpty()) {
            auto rows = std::make_shared<QList<RowStatement>>(std::move(waitingBatches));
            waitingBatches.clear();
            queued.push_back([&conn, rows] { RowStatement::insertTogether(conn, *rows, true); });
        }
        voucher.queuePart(queued, productsStocked ? DayVoucher::ProductsStock::WithRows
                                                  : DayVoucher::ProductsStock::ByPart);
        writer.partsQueued(!queued.empty());
        keptSincePart = 0;
        partsInGroup = true;
    };
    const auto resetParts = [&] {
        queued.clear();
        sent.reset();
        keptSincePart = sinceSent = 0;
        sendEvery = 1;
        partsInGroup = false;
    };
    RecordWork work;
    // A record's savepoint is set before its first write (most records
    // refused are refused before they write).
    work.savepointsOnRequest = true;
    const auto record = [&](int r) -> std::optional<RowRefusal> {
        writer.begin(r);
        barcode = keptBarcode;
        ownBatch.reset();
        voucher.beginRecord();
        if (name) run.rowName = cut(run.cell(r, *name), 50);
        ProductPart part;
        RowStatement batchRow(QStringLiteral("productbatch"));
        QString batch;
        Quantity qty;
        std::optional<Money> rate;
        std::optional<Barcode> sheetCode;
        for (qsizetype i = 0; i < run.map.size(); ++i) {
            const MapEntry& e = run.map[i];
            const QVariant& cell = run.cell(r, e);
            if (productEntries[i]) {
                const QString refusal =
                    writer.entry(productColumns, part, e, cell, QStringLiteral("Group Code not exists"));
                if (!refusal.isEmpty()) return RowRefusal{run.rowName, refusal, {}};
                if (keyIs(e.key, "pcode")) batchRow.add(e.target, part.sheetCode);
            } else if (keyIs(e.key, "ops")) {
                qty = openingQuantity(run, e, cell);
            } else if (keyIs(e.key, "batchcode")) {
                batch = run.codeText(batchColumns, e, cell).trimmed();
                if (batch.isEmpty()) return RowRefusal{run.rowName, QStringLiteral("Batch Code not exists"), {}};
                batchRow.add(e.target, batch);
            } else if (keyIs(e.key, "barcode")) {
                sheetCode = sheetBarcode(run, e, cell, batchRow);
            } else {
                const QString text = cellText(cell);
                run.addValue(batchRow, batchColumns, e, cell, text);
                if (keyIs(e.key, "purrate")) rate = packRate(text);
            }
        }
        if (batch.isEmpty()) return RowRefusal{run.rowName, QStringLiteral("Batch Code not exists"), {}};
        // A new product's row waits with its batch's, which waits while the
        // day's voucher stands (its line then waits too) and no bar code of
        // the sheet is to be told against the batches stored.
        const bool batchWaits = !batchesAtOnce && !barcodeFromSheet && voucher.stands();
        QString code;
        if (const auto refusal = writer.save(part, code, batchWaits)) return RowRefusal{run.rowName, *refusal, {}};
        // The batch row: a new batch with the next bar code, or the
        // product's batch of that code (its key refuses the insert): one an
        // earlier record of the run made or booked refuses the record, one
        // stored before is updated in place (keeping its bar code, stock and
        // opening figures) only when the user chose to update existing rows.
        batchRow.replace(QStringLiteral("pcode"), code);
        if (sheetCode)
            if (const auto taken = barcodeTaken(conn, *sheetCode, code, batch, [&](const QString& p, const QString& b) {
                    // The holder's row, once what the group's records took is written.
                    if (writer.hasWaiting()) throw FlushFirst{};
                    return rows.batchRow(p, b);
                })) return RowRefusal{run.rowName, *taken, {}};
        RowStatement newBatch = batchRow;
        if (!barcodeFromSheet) {
            if (barcode == 0 || barcode >= kFirstMakerBarcode) barcode = nextBarcodeNumber(conn);
            newBatch.add(QStringLiteral("barcode"), barcode);
        }
        const OpeningStockStore::BatchStock stock = voucher.newBatchStock();
        voucher.stockNewBatch(newBatch, qty);
        const int sheetRow = run.sheetRow(r);
        if (batchWaits && writer.made()) {
            // A product the record made has no batch stored.
            if (!barcodeFromSheet) ++barcode;
            voucher.bookNew(code, batch, qty, rate, newBatch, stock);
            writer.tookBatch(code, batch, sheetRow, true);
            ownBatch = std::move(newBatch);
            return std::nullopt;
        }
        // The key the insert may meet is the record's own: what the group
        // sent is answered first.
        sent.settleFirst(!batchesAtOnce);
        const int errorsBefore = int(conn.errors().size());
        try {
            run.beforeWrite();
            newBatch.insert(conn);
            if (!barcodeFromSheet) ++barcode;
            voucher.bookNew(code, batch, qty, rate, newBatch, stock);
            writer.tookBatch(code, batch, sheetRow, true);
            return std::nullopt;
        } catch (const DbException& e) {
            if (e.error().number != kDuplicateKey) throw;
            conn.truncateErrors(errorsBefore);
        }
        // Whether an earlier record of the run took the batch: what the
        // group's records took is written first.
        if (writer.hasWaiting()) throw FlushFirst{};
        std::pair<QString, QString> stored;
        if (const auto row = rows.storedBatchRow(code, batch, stored))
            return RowRefusal{run.rowName, ImportRun::repeatText(*run.first(QStringLiteral("batchcode")), batch, *row),
                              {}};
        run.markUpdated();
        if (run.updateExisting)
            batchRow.update(conn, {QStringLiteral("pcode"), QStringLiteral("batchcode")}, {code, batch});
        voucher.book(code, batch, qty, rate);
        writer.tookBatch(stored.first, stored.second, sheetRow, false);
        return std::nullopt;
    };
    // A failure the record's statements meet while the group's writes are
    // out may be theirs: the group's, never the record's (SentAhead).
    work.body = [&](int r) -> std::optional<RowRefusal> {
        try {
            return record(r);
        } catch (const DbException&) {
            sent.claim(!batchesAtOnce);
        }
    };
    work.kept = [&](int) {
        writer.committed();
        voucher.keep();
        keptBarcode = barcode;
        if (ownBatch) waitingBatches << *ownBatch;
        ownBatch.reset();
        if (batchesAtOnce) return;
        if (++keptSincePart >= (partsInGroup ? kPart : kFirstPart)) {
            queuePart();
            // The statements queued go out spread over the next part's
            // records, the first at once: each while the server has the one
            // before it to write.
            sendEvery = std::max<qsizetype>(1, kPart / std::max<qsizetype>(1, qsizetype(queued.size())));
            sinceSent = sendEvery - 1;
        }
        if (!queued.empty() && ++sinceSent >= sendEvery) {
            sinceSent = 0;
            std::function<void()> step = std::move(queued.front());
            queued.pop_front();
            sent.send(!batchesAtOnce, step);
            writer.partsQueued(!queued.empty());
        }
    };
    work.begins = [&](int first, int end) { writer.groupBegins(productColumns, first, end); };
    // The group's writes in the one order of locks: its new products (and
    // what its records took), their batches, then the voucher's lines with
    // the stock they move.
    const auto flush = [&](bool last) {
        // The parts queued, and what the records after them left as one
        // more part, written in turn.
        sent.rethrowFailed();
        sent.guarded(!batchesAtOnce, [&] {
            sent.settle();
            queuePart();
            while (!queued.empty()) {
                const std::function<void()> step = std::move(queued.front());
                queued.pop_front();
                step();
            }
            // The last one's answer too: a stored key it meets is the group's.
            conn.takeAnswer();
            writer.partsQueued(false);
        });
        // Then the products' stock the parts left to it, the voucher's amount and debit.
        voucher.flush();
        keptSincePart = sinceSent = 0;
        if (last) batchesAtOnce = false;
    };
    work.flush = [&] { flush(false); };
    work.flushLast = [&] { flush(true); };
    work.carefully = [&] {
        writer.carefully();
        batchesAtOnce = true;
    };
    work.checkpoint = [&]() -> std::function<void()> {
        writer.mark();
        voucher.beginGroup();
        keptBarcode = 0;
        waitingBatches.clear();
        ownBatch.reset();
        resetParts();
        return [&] {
            writer.rollBack();
            voucher.beginGroup();
            keptBarcode = 0;
            waitingBatches.clear();
            ownBatch.reset();
            resetParts();
        };
    };
    run.runRecords(work, kOpeningStockGroup);
    writer.finish();
}

} // namespace StockImports
