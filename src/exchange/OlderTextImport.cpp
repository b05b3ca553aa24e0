#include "exchange/OlderTextImport.h"

#include "core/books/LedgerBalances.h"
#include "core/books/LedgerSql.h"
#include "core/books/PercentColumns.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/SaveTransaction.h"
#include "core/db/VoucherCounter.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/stock/BatchLists.h"
#include "exchange/OlderTextFormat.h"
#include "platform/MsgBox.h"
#include "platform/ProgramError.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <functional>
#include <map>

namespace OlderTextImport {

namespace {

using namespace OlderText;

const QString kInvalidFormat = QStringLiteral("Invalid backup format.");

// The file is not of the format: its message and icon.
class FormatFailure : public ProgramError {
public:
    explicit FormatFailure(int icon) : ProgramError(kInvalidFormat), icon(icon) {}
    int icon;
};

// A table as the reader writes it: its columns in order with their types, and
// the columns a row replaces the stored row by.
struct Table {
    QString name;
    QStringList columns;
    QList<int> types;       // ADO type numbers
    QList<bool> nullable;
    QList<int> key;         // primary key, else the first unique key, else every column
    bool hasKey = false;

    int column(const QString& wanted) const {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(wanted, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
};

class Schema {
public:
    explicit Schema(Connection& conn) : conn_(conn) {}

    // The table a label names; a label naming none is a failure.
    const Table& table(const QString& name) {
        const QString lower = name.toLower();
        auto it = tables_.find(lower);
        if (it != tables_.end()) return it->second;
        Table t;
        for (Recordset rs = conn_.openRecordset(
                 QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, IS_NULLABLE FROM information_schema.COLUMNS "
                                "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
                 {lower});
             !rs.eof(); rs.moveNext()) {
            t.name = rs.value(0).toString();
            t.columns << rs.value(1).toString();
            t.types << adoTypeOf(rs.value(2).toString());
            t.nullable << (rs.value(3).toString() == QLatin1String("YES"));
        }
        if (t.columns.isEmpty())
            throw ProgramError(QStringLiteral("The table \"%1\" that the file names is not a table of the company.")
                                   .arg(name));
        QString index;
        for (Recordset rs = conn_.openRecordset(
                 QStringLiteral("SELECT INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                                "DATABASE() AND TABLE_NAME = ? AND NON_UNIQUE = 0 "
                                "ORDER BY INDEX_NAME <> 'PRIMARY', INDEX_NAME, SEQ_IN_INDEX"),
                 {lower});
             !rs.eof(); rs.moveNext()) {
            if (index.isEmpty()) index = rs.value(0).toString();
            if (rs.value(0).toString() != index) break;
            t.key << t.column(rs.value(1).toString());
        }
        t.hasKey = !t.key.isEmpty() && !t.key.contains(-1);
        if (!t.hasKey) {
            t.key.clear();
            for (int i = 0; i < t.columns.size(); ++i) t.key << i;
        }
        return tables_.emplace(lower, std::move(t)).first->second;
    }

private:
    Connection& conn_;
    std::map<QString, Table> tables_;  // stable: the reader keeps pointers to them
};

// The rows of one section on their way to the server: inserts gathered into
// statements of many rows; for a master section each row first takes out the
// stored row of its key (a row whose key came before in the same gathering
// sends the ones before it first, so a later row replaces an earlier one).
class SectionWriter {
public:
    explicit SectionWriter(Connection& conn) : conn_(conn) {}

    void start(const Table* table, bool replace) {
        if (table == table_ && replace == replace_) return;
        flush();
        table_ = table;
        replace_ = replace;
    }

    void add(const QVariantList& row) {
        if (!table_) return;
        if (row.size() != width_) flush();
        width_ = int(row.size());
        if (replace_) {
            QString key;
            for (int k : table_->key) {
                if (k >= width_) continue;
                const QVariant& v = row[k];
                key += v.isNull() ? QStringLiteral("\x1\x1") : v.toString();
                key += QChar(0x1F);
            }
            if (keys_.contains(key)) flush();
            keys_.insert(key);
        }
        rows_ << row;
        if (rows_.size() >= 500) flush();
    }

    void flush() {
        if (rows_.isEmpty()) return;
        if (replace_) takeOutStored();
        QStringList names;
        for (int k = 0; k < width_; ++k) names << Connection::quoteIdentifier(table_->columns[k]);
        const QString tuple = QLatin1Char('(') + QStringLiteral("?,").repeated(width_).chopped(1) + QLatin1Char(')');
        QStringList tuples;
        QVariantList params;
        for (const QVariantList& row : std::as_const(rows_)) {
            tuples << tuple;
            params += row;
        }
        conn_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                          .arg(Connection::quoteIdentifier(table_->name), names.join(QLatin1Char(',')),
                               tuples.join(QLatin1Char(','))),
                      params);
        rows_.clear();
        keys_.clear();
    }

private:
    void takeOutStored() {
        QList<int> key;
        for (int k : table_->key)
            if (k < width_) key << k;
        if (key.isEmpty()) return;
        QVariantList params;
        QString sql = QStringLiteral("DELETE FROM ") + Connection::quoteIdentifier(table_->name) + QStringLiteral(" WHERE ");
        if (table_->hasKey) {
            QStringList cols;
            for (int k : key) cols << Connection::quoteIdentifier(table_->columns[k]);
            const QString tuple = QLatin1Char('(') + QStringLiteral("?,").repeated(key.size()).chopped(1) + QLatin1Char(')');
            QStringList tuples;
            for (const QVariantList& row : std::as_const(rows_)) {
                tuples << tuple;
                for (int k : key) params << row[k];
            }
            sql += QLatin1Char('(') + cols.join(QLatin1Char(',')) + QStringLiteral(") IN (") +
                   tuples.join(QLatin1Char(',')) + QLatin1Char(')');
        } else {
            // No key: the stored rows equal in every column given.
            QStringList same;
            for (int k : key)
                same << Connection::quoteIdentifier(table_->columns[k]) +
                            (table_->nullable[k] ? QStringLiteral(" <=> ?") : QStringLiteral(" = ?"));
            const QString one = QLatin1Char('(') + same.join(QStringLiteral(" AND ")) + QLatin1Char(')');
            QStringList any;
            for (const QVariantList& row : std::as_const(rows_)) {
                any << one;
                for (int k : key) params << row[k];
            }
            sql += any.join(QStringLiteral(" OR "));
        }
        conn_.execute(sql, params);
    }

    Connection& conn_;
    const Table* table_ = nullptr;
    bool replace_ = false;
    int width_ = -1;
    QList<QVariantList> rows_;
    QSet<QString> keys_;
};

enum class Part { Master, Trading, Ledger, Bank };

// One pass over the file: the check (apply false: nothing is written) or the import.
class Pass {
public:
    // The file's largest voucher number of each type: what the check pass
    // finds, which the import pass numbers past.
    using Tops = QHash<QString, int>;
    Pass(Connection& conn, bool apply, Tops fileTops = {})
        : conn_(conn), apply_(apply), schema_(conn), writer_(conn), fileTops_(std::move(fileTops)) {}
    const Tops& fileTops() const { return fileTops_; }

    void read(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw ProgramError(QStringLiteral("Cannot open \"%1\": %2").arg(path, file.errorString()));
        LineReader reader(file);
        QByteArray line;
        // The header and the day of the export are not read.
        for (int i = 0; i < 2 && reader.next(line); ++i) {
        }
        masterPart(reader);
        while (reader.next(line)) {
            const Kind* kind = kindOfLine(trimmedText(line));
            if (!kind) continue;  // any other line is passed over
            block(reader, *kind);
            if (apply_) setCounter(*kind);
        }
        if (apply_) finish();
    }

    const QSet<QString>& touched() const { return touched_; }

private:
    using LabelCheck = std::function<bool(const QString& label, int section)>;
    using RowHandler = std::function<void(const QString& label, int section, const Table& table, QStringList& values)>;

    // The reading loop of a part or block: until its end marker or the end of the file.
    void loop(LineReader& reader, const LabelCheck& allowed, const RowHandler& onRow) {
        QByteArray line;
        QString label;
        const Table* table = nullptr;
        PercentColumns percents(QString(), {});
        int section = 0;
        while (reader.next(line)) {
            if (trimmedText(line) == kSectionMarker) {
                if (!reader.next(line)) throw FormatFailure(MsgBox::Information);
                const QString next = trimmedText(line);
                if (next == kEndMarker) break;
                ++section;
                if (!allowed(next, section)) throw FormatFailure(MsgBox::Information);
                label = next;
                table = &schema_.table(tableOf(label));
                percents = PercentColumns(table->name, table->columns);
                writer_.flush();
                continue;
            }
            if (!table) throw FormatFailure(MsgBox::Exclamation);
            RowLine row;
            if (!splitRow(line, row))
                throw ProgramError(QStringLiteral("Line %1 of the file, a row of %2, holds no record separator.")
                                       .arg(reader.lineNumber())
                                       .arg(table->name));
            if (row.values.size() > table->columns.size())
                throw ProgramError(QStringLiteral("Line %1 of the file holds more values than the table %2 has "
                                                  "columns.")
                                       .arg(reader.lineNumber())
                                       .arg(table->name));
            // A row holds its per cents within the bounds the windows keep, as it will be stored.
            if (const auto past = percents.refusal([&](int k) {
                    return k < row.values.size() ? GiveSqlParam(row.values[k], table->types[k]).toString() : QString();
                }))
                throw ProgramError(QStringLiteral("Line %1 of the file, a row of %2: %3. Nothing was imported.")
                                       .arg(reader.lineNumber())
                                       .arg(table->name, *past));
            onRow(label, section, *table, row.values);
        }
        writer_.flush();
    }

    static QString tableOf(const QString& label) {
        if (label == kPeriodInventory) return QStringLiteral("inventory");
        return tableOfLabel(label);
    }

    QVariantList bound(const Table& t, const QStringList& values) const {
        QVariantList params;
        for (int k = 0; k < values.size(); ++k) params << GiveSqlParam(values[k], t.types[k]);
        return params;
    }

    void touch(const Table& t, const QStringList& values) {
        const int c = t.column(QStringLiteral("pcode"));
        if (c >= 0 && c < values.size() && !values[c].trimmed().isEmpty()) touched_.insert(values[c].trimmed());
    }

    int numberAt(const Table& t, const QStringList& values, const char* column) const {
        const int c = t.column(QLatin1String(column));
        const QString v = c >= 0 ? values.value(c).trimmed() : QString();
        if (!strictNumber(v))
            throw ProgramError(QStringLiteral("The %1 of a row of %2 is not a number: \"%3\".")
                                   .arg(QLatin1String(column), t.name, v));
        return toInt32(*strictNumber(v));
    }

    void insert(const Table& t, const QStringList& values) {
        if (!apply_) return;
        writer_.start(&t, false);
        writer_.add(bound(t, values));
    }

    void masterPart(LineReader& reader) {
        QSet<QString> emptied;
        const auto allowed = [](const QString& label, int) {
            return masterLabels().contains(label) || label == kPeriodInventory || label == kProductSlabs ||
                   label == kSlabs;
        };
        loop(reader, allowed, [&](const QString& label, int, const Table& t, QStringList& values) {
            // The exporting company's whole book of ledger lines is not
            // taken: the exported vouchers' lines come with their blocks.
            if (t.name.compare(QLatin1String("generalledger"), Qt::CaseInsensitive) == 0) return;
            touch(t, values);
            if (!apply_) return;
            if (label == kProductSlabs || label == kSlabs) {
                // Emptied once in an import, before the first row under the label.
                if (!emptied.contains(label)) {
                    writer_.flush();
                    conn_.execute(QStringLiteral("DELETE FROM ") + Connection::quoteIdentifier(t.name));
                    emptied.insert(label);
                }
                writer_.start(&t, false);
            } else {
                // The period's movements and the master tables replace the stored row of their key.
                writer_.start(&t, true);
            }
            writer_.add(bound(t, values));
        });
    }

    // The number a voucher of the file takes: its own where the company holds
    // no voucher of its type and number, else the next after both the
    // company's largest and the file's; the same for every row of it.
    int renumbered(const Kind& kind, int vno) {
        const QString key = kind.type + QLatin1Char('\n') + QString::number(vno);
        if (const auto it = numbers_.constFind(key); it != numbers_.cend()) return *it;
        const QString held = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND VNo = ? UNION ALL "
                                            "SELECT 1 FROM GeneralLedger WHERE VType = ? AND VNo = ? LIMIT 1")
                                 .arg(kind.counterTable, kind.typeColumn);
        int number = vno;
        if (!conn_.scalar(held, {kind.type, vno, kind.type, vno}).isNull()) {
            auto next = next_.find(kind.type);
            if (next == next_.end()) {
                const QVariant top = conn_.scalar(
                    QStringLiteral("SELECT GREATEST(IFNULL((SELECT MAX(VNo) FROM %1 WHERE %2 = ?), 0), "
                                   "IFNULL((SELECT MAX(VNo) FROM GeneralLedger WHERE VType = ?), 0))")
                        .arg(kind.counterTable, kind.typeColumn),
                    {kind.type, kind.type});
                next = next_.insert(kind.type, std::max(top.toInt(), fileTops_.value(kind.type)) + 1);
            }
            number = (*next)++;
        }
        numbers_.insert(key, number);
        return number;
    }

    void noteTop(const Kind& kind, int vno) {
        int& top = fileTops_[kind.type];
        top = std::max(top, vno);
    }

    // A ledger line of the block's vouchers (a ledger kind's every voucher):
    // under its voucher's number, and a bill it settles under that bill's;
    // the lines of other vouchers (outside the export's period) stay out.
    void ledgerRow(const Kind& kind, const Table& t, QStringList& values, const QSet<int>* vouchers) {
        const int vno = numberAt(t, values, "VNo");
        if (vouchers && !vouchers->contains(vno)) return;
        if (!vouchers && !apply_) noteTop(kind, vno);
        if (apply_) {
            values[t.column(QStringLiteral("VNo"))] = QString::number(renumbered(kind, vno));
            const int tvType = t.column(QStringLiteral("TVType")), tvNo = t.column(QStringLiteral("TVNo"));
            if (tvType >= 0 && tvNo >= 0 && tvNo < values.size()) {
                const auto billNo = strictNumber(values[tvNo].trimmed());
                const auto bill = numbers_.constFind(values.value(tvType).trimmed() + QLatin1Char('\n') +
                                                     (billNo ? QString::number(toInt32(*billNo)) : QString()));
                if (billNo && bill != numbers_.cend()) values[tvNo] = QString::number(*bill);
            }
        }
        insert(t, values);
    }

    void block(LineReader& reader, const Kind& kind) {
        QHash<QString, QString> codes;  // old code -> new code, of the block's master rows
        QSet<int> vouchers;              // the old numbers of the block's master rows
        LabelCheck allowed;
        switch (kind.group) {
        case Group::Trading:
            allowed = [&kind](const QString& label, int section) {
                if (section == 1) return label == kTradingMaster;
                if (section == 2) return label == (kind.type == QLatin1String("ST") ? kTransferDetail : kTradingDetail);
                return kind.ledgerSection && label == kLedger;
            };
            break;
        case Group::Ledger: allowed = [](const QString& label, int) { return label == kLedger; }; break;
        case Group::Bank:
            allowed = [](const QString& label, int) {
                return label == kCheques || label == kChequeDetail || label == kLedger;
            };
            break;
        }
        loop(reader, allowed, [&](const QString& label, int, const Table& t, QStringList& values) {
            if (label == kLedger) {
                // A trading voucher is its master row; a ledger or bank kind's
                // lines are its vouchers (the period's, as the writer takes them).
                ledgerRow(kind, t, values, kind.group == Group::Trading ? &vouchers : nullptr);
            } else if (label == kTradingMaster || label == kCheques) {
                const bool trading = label == kTradingMaster;
                const int vno = numberAt(t, values, "VNo");
                vouchers.insert(vno);
                if (!apply_) noteTop(kind, vno);
                else values[t.column(QStringLiteral("VNo"))] = QString::number(renumbered(kind, vno));
                const QString old = values.value(0).trimmed();
                if (!values.value(0).isEmpty()) {
                    const qint64 code = !apply_ ? codes.size() + 1
                                        : trading ? qint64(takeTransactionCode(conn_))
                                                  : qint64(takeChequeRecordCode(conn_));
                    codes.insert(old, QString::number(code));
                    values[0] = QString::number(code);
                }
                insert(t, values);
            } else {
                // A detail row follows the master row of its old code.
                const auto code = codes.constFind(values.value(0).trimmed());
                if (code == codes.constEnd()) throw FormatFailure(MsgBox::Exclamation);
                values[0] = *code;
                touch(t, values);
                insert(t, values);
            }
        });
    }

    // The kind's counter: the largest number the kind now holds.
    void setCounter(const Kind& kind) {
        const QVariant top = conn_.scalar(QStringLiteral("SELECT MAX(VNo) FROM %1 WHERE %2 = ?")
                                              .arg(kind.counterTable, kind.typeColumn),
                                          {kind.type});
        conn_.execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ? AND ParamType = 3"),
                      {top.isNull() ? QStringLiteral("0") : top.toString(), kind.type});
    }

    void finish() {
        // Every ledger's running balance is the sum of its lines, but for the
        // lines of the types no balance counts.
        const QStringList outside = typesOutsideBalances();
        conn_.execute(QStringLiteral("UPDATE AccountLedger l LEFT JOIN (SELECT TRIM(LedCode) AS LedCode, "
                                     "SUM(IFNULL(DbAmt, 0)) - SUM(IFNULL(CrAmt, 0)) AS Bal FROM GeneralLedger "
                                     "WHERE IFNULL(VType, '') NOT IN (%1) GROUP BY TRIM(LedCode)) g ON g.LedCode = TRIM(l.LedCode) "
                                     "SET l.Balance = IFNULL(g.Bal, 0)")
                          .arg(LedgerSql::placeholders(outside.size())),
                      QVariantList(outside.begin(), outside.end()));
        // The running stock of the products the file touched, from their movements.
        const QStringList codes(touched_.begin(), touched_.end());
        for (qsizetype from = 0; from < codes.size(); from += 1000) {
            const QStringList part = codes.mid(from, 1000);
            const QVariantList params(part.begin(), part.end());
            const QString marks = QStringLiteral("?,").repeated(part.size()).chopped(1);
            conn_.execute(QStringLiteral("UPDATE ProductBatch b LEFT JOIN (SELECT PCode, BatchCode, SUM(OS + Purchase + "
                                         "SR + EX + IReceipt) - SUM(Sales + PR + SH + DMG + IIssue) AS Moved FROM "
                                         "Inventory WHERE PCode IN (%1) GROUP BY PCode, BatchCode) i ON i.PCode = "
                                         "b.pcode AND i.BatchCode = b.batchcode SET b.Stock = IFNULL(i.Moved, 0) "
                                         "WHERE b.pcode IN (%1)")
                              .arg(marks),
                          params + params);
            conn_.execute(QStringLiteral("UPDATE Product p LEFT JOIN (SELECT pcode, SUM(Stock) AS Stock FROM ProductBatch "
                                         "WHERE pcode IN (%1) GROUP BY pcode) b ON b.pcode = p.PCode "
                                         "SET p.stock = IFNULL(b.Stock, 0) WHERE p.PCode IN (%1)")
                              .arg(marks),
                          params + params);
        }
    }

    Connection& conn_;
    const bool apply_;
    Schema schema_;
    SectionWriter writer_;
    QSet<QString> touched_;
    Tops fileTops_;
    QHash<QString, int> next_;        // by type: the next number past both companies'
    QHash<QString, int> numbers_;     // type and old number -> the number it took
};

Outcome failureOf(const std::exception& e) {
    if (const auto* f = dynamic_cast<const FormatFailure*>(&e)) return Outcome::failure(kInvalidFormat, kProductName, f->icon);
    return Outcome::failure(e);
}

}  // namespace

Outcome run(Connection& conn, const QString& path, const std::function<bool()>& confirm) {
    Pass::Tops tops;
    try {
        Pass check(conn, false);
        check.read(path);
        tops = check.fileTops();
    } catch (const std::exception& e) {
        return failureOf(e);
    }
    if (confirm && !confirm()) return Outcome::cancelled();
    try {
        runInTransaction(conn, [&] {
            Pass import(conn, true, tops);
            import.read(path);
        });
    } catch (const std::exception& e) {
        return failureOf(e);
    }
    sbLoadNameCaches(conn);
    return Outcome::done();
}

}  // namespace OlderTextImport
