#include "libs/import/ImportRun.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/RawRows.h"
#include "core/db/ErrorText.h"
#include "core/db/KeptTexts.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/Transaction.h"
#include "core/numbers/Conversions.h"
#include "libs/import/ImportText.h"

#include <QSet>

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <thread>

TableColumns TableColumns::of(Connection& conn, const QString& table) {
    TableColumns t;
    static const QSet<QString> kTextTypes{QStringLiteral("char"),       QStringLiteral("varchar"),
                                          QStringLiteral("text"),       QStringLiteral("tinytext"),
                                          QStringLiteral("mediumtext"), QStringLiteral("longtext"),
                                          QStringLiteral("enum"),       QStringLiteral("set")};
    static const QSet<QString> kWholeTypes{QStringLiteral("tinyint"), QStringLiteral("smallint"),
                                           QStringLiteral("mediumint"), QStringLiteral("int"),
                                           QStringLiteral("bigint"), QStringLiteral("bit")};
    static const QSet<QString> kDecimalTypes{QStringLiteral("decimal"), QStringLiteral("float"),
                                             QStringLiteral("double")};
    static const QSet<QString> kDateTypes{QStringLiteral("date"), QStringLiteral("datetime"),
                                          QStringLiteral("timestamp")};
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, "
                            "NUMERIC_SCALE, COLUMN_TYPE, CHARACTER_SET_NAME, COLLATION_NAME FROM information_schema.COLUMNS "
                            "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
             {table.toLower()});
         !rs.eof(); rs.moveNext()) {
        const QString type = rs.value(1).toString().toLower();
        const Kind kind = kTextTypes.contains(type)      ? Kind::Text
                          : kWholeTypes.contains(type)   ? Kind::Integer
                          : kDecimalTypes.contains(type) ? Kind::Decimal
                          : kDateTypes.contains(type)    ? Kind::Date
                                                         : Kind::Other;
        const qint64 length = rs.value(2).isNull() ? 0 : rs.value(2).toLongLong();
        Column c;
        c.kind = kind;
        c.length = kind == Kind::Text && length < (1 << 20) ? int(length) : 0;
        c.charset = rs.value(6).toString();
        c.collation = rs.value(7).toString();
        if (kind == Kind::Integer) {
            const bool unsignedType = rs.value(5).toString().contains(QLatin1String("unsigned"), Qt::CaseInsensitive);
            const int bits = type == QLatin1String("tinyint")     ? 8
                             : type == QLatin1String("smallint")  ? 16
                             : type == QLatin1String("mediumint") ? 24
                             : type == QLatin1String("int")       ? 32
                             : type == QLatin1String("bit")       ? 1
                                                                  : 64;
            if (bits == 1) {
                c.most = 1;
            } else if (bits == 64) {
                // Whole numbers of 64 bits are read as signed ones.
                c.least = unsignedType ? 0 : std::numeric_limits<qint64>::min();
                c.most = std::numeric_limits<qint64>::max();
            } else {
                c.least = unsignedType ? 0 : -(qint64(1) << (bits - 1));
                c.most = unsignedType ? (qint64(1) << bits) - 1 : (qint64(1) << (bits - 1)) - 1;
            }
        } else if (kind == Kind::Decimal) {
            // A column of decimals holds what its digits hold, an amount at most;
            // floating columns hold what an amount holds.
            c.largest = Money::columnMax();
            if (type == QLatin1String("decimal")) {
                const int precision = rs.value(3).toInt(), scale = std::clamp(rs.value(4).toInt(), 0, 4);
                c.scale = scale;
                if (precision - scale < 14)
                    c.largest = Money::fromText(QString(precision - scale, QLatin1Char('9')) +
                                                (scale > 0 ? QLatin1Char('.') + QString(scale, QLatin1Char('9'))
                                                           : QString()));
                static constexpr Money::Raw kStep[] = {10000, 1000, 100, 10, 1};
                c.largest = Money::fromRaw(c.largest.raw() - c.largest.raw() % kStep[scale]);
            }
        }
        t.columns_.insert(rs.value(0).toString().toLower(), c);
    }
    if (t.columns_.isEmpty())
        throw ImportError(QStringLiteral("The company database has no table %1.").arg(table));
    return t;
}

QString TableColumns::compared(const QString& key, const QString& expression) const {
    const Column& c = column(key);
    if (c.charset.isEmpty() || c.collation.isEmpty()) return expression;
    // Names of character sets and collations are identifiers of their own
    // kind; an unexpected one is refused rather than pasted.
    return QStringLiteral("CONVERT(%1 USING %2) COLLATE %3")
        .arg(expression, Connection::quoteIdentifier(c.charset), Connection::quoteIdentifier(c.collation));
}

bool sameColumn(QStringView a, QStringView b) {
    // Names equal but for letter case are as long.
    if (a.size() != b.size()) return false;
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t p = x[i], q = y[i];
        if (p >= 0x80 || q >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
        if (p == q) continue;
        const char16_t lp = p >= 'A' && p <= 'Z' ? char16_t(p + 32) : p;
        const char16_t lq = q >= 'A' && q <= 'Z' ? char16_t(q + 32) : q;
        if (lp != lq) return false;
    }
    return true;
}

void RowStatement::add(const QString& column, const QVariant& value) {
    for (const QString& c : columns_)
        if (sameColumn(c, column))
            throw ImportError(
                QStringLiteral("The column map names the column %1 of %2 twice.").arg(column, table_));
    columns_ << column;
    values_ << value;
}

void RowStatement::replace(const QString& column, const QVariant& value) {
    for (int i = 0; i < columns_.size(); ++i)
        if (sameColumn(columns_[i], column)) {
            values_[i] = value;
            return;
        }
    columns_ << column;
    values_ << value;
}

std::optional<QVariant> RowStatement::value(const QString& column) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (sameColumn(columns_[i], column)) return values_[i];
    return std::nullopt;
}

void RowStatement::insert(Connection& conn) const {
    // The records of a run insert rows of the same columns one after the
    // other: the statement's text is made once for each table and columns.
    thread_local KeptTexts texts;
    QString key;
    key.reserve(table_.size() + 16 * columns_.size());
    key.append(table_);
    for (const QString& c : columns_) key.append(QLatin1Char('\n')).append(c);
    conn.execute(texts.of(key, [&] {
                     QStringList quoted;
                     for (const QString& c : columns_) quoted << Connection::quoteIdentifier(c);
                     return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(Connection::quoteIdentifier(table_), quoted.join(QStringLiteral(", ")),
                              LedgerSql::placeholders(columns_.size()));
                 }),
                 values_);
}

void RowStatement::insertTogether(Connection& conn, const QList<RowStatement>& rows, bool sendLast) {
    constexpr qsizetype kPerStatement = 1000;
    for (qsizetype from = 0; from < rows.size();) {
        // The rows from `from` on of the same table and columns, as far as they go.
        const RowStatement& head = rows[from];
        qsizetype to = from + 1;
        while (to < rows.size() && to - from < kPerStatement && rows[to].table_ == head.table_ &&
               rows[to].columns_ == head.columns_)
            ++to;
        if (to - from == 1 || head.columns_.isEmpty()) {
            for (qsizetype i = from; i < to; ++i) rows[i].insert(conn);
            from = to;
            continue;
        }
        QStringList quoted;
        for (const QString& c : head.columns_) quoted << Connection::quoteIdentifier(c);
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                                .arg(Connection::quoteIdentifier(head.table_), quoted.join(QStringLiteral(", ")));
        const QString tuple = QLatin1Char('(') + LedgerSql::placeholders(head.columns_.size()) + QLatin1Char(')');
        if (conn.readsRawRows()) {
            // Every row bound in one round trip, each value as its text.
            RawBatch values;
            values.columns = int(head.columns_.size());
            values.cells.reserve(size_t(to - from) * size_t(values.columns));
            values.bytes.reserve(qsizetype(values.cells.capacity()) * 16);
            for (qsizetype i = from; i < to; ++i)
                for (const QVariant& v : rows[i].values_) appendBatchValue(values, v);
            std::vector<bool> binary(size_t(values.columns), false);
            if (sendLast && to == rows.size())
                conn.sendBulk(sql + tuple, std::move(values), std::move(binary));
            else
                conn.executeBulk(sql + tuple, values, binary);
        } else {
            QStringList tuples;
            QVariantList params;
            for (qsizetype i = from; i < to; ++i) {
                tuples << tuple;
                params << rows[i].values_;
            }
            conn.execute(sql + tuples.join(QStringLiteral(", ")), params);
        }
        from = to;
    }
}

int RowStatement::update(Connection& conn, const QStringList& keyColumns, const QVariantList& keys) const {
    if (columns_.isEmpty()) return 0;
    QStringList sets, where;
    for (const QString& c : columns_)
        sets << Connection::quoteIdentifier(c) + QStringLiteral(" = ?");
    for (const QString& k : keyColumns)
        where << Connection::quoteIdentifier(k) + QStringLiteral(" = ?");
    return conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(Connection::quoteIdentifier(table_), sets.join(QStringLiteral(", ")),
                                 where.join(QStringLiteral(" AND "))),
                        values_ + keys);
}

RunKeys::RunKeys(Connection& conn) : conn_(conn) {
    conn_.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + kTable);
    // The company's texts compare in utf8mb4_general_ci: so do the keys.
    conn_.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 (kind VARCHAR(16) NOT NULL, keytext VARCHAR(255) NOT NULL, "
                                 "sheetRow INT NOT NULL, PRIMARY KEY (kind, keytext)) ENGINE=InnoDB "
                                 "DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci")
                      .arg(kTable));
}

RunKeys::~RunKeys() {
    try {
        conn_.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + kTable);
    } catch (const std::exception&) {
        // The table goes with the connection anyway.
    }
}

void RunKeys::took(const QString& kind, const QString& key, int sheetRow) {
    conn_.execute(QStringLiteral("INSERT INTO %1 (kind, keytext, sheetRow) VALUES (?, ?, ?) "
                                 "ON DUPLICATE KEY UPDATE sheetRow = sheetRow")
                      .arg(kTable),
                  {kind, key.left(255), sheetRow});
}

std::optional<int> RunKeys::rowOf(const QString& kind, const QString& key) {
    const QVariant row = conn_.scalar(
        QStringLiteral("SELECT sheetRow FROM %1 WHERE kind = ? AND keytext = ?").arg(kTable), {kind, key.left(255)});
    if (row.isNull()) return std::nullopt;
    return row.toInt();
}

ImportRun::ImportRun(Connection& c, const SheetShape& s, QList<MapEntry> m, ImportLog& l, RecordSource source)
    : conn(c), sheet(s), map(std::move(m)), log(l), source_(std::move(source)) {}

const ImportRun::Held& ImportRun::held(int record) const {
    if (record < heldFirst_)
        throw std::logic_error("an import worker read a record it had let go");
    while (record >= heldFirst_ + int(held_.size())) {
        // What stopped the reading ahead is met where the import reaches it.
        if (aheadFailure_) std::rethrow_exception(aheadFailure_);
        Held h;
        if (record >= records() || !source_ || !source_(h.sheetRow, h.cells))
            throw ImportError(QStringLiteral("The sheet ends before its record %1.").arg(record + 1));
        held_.push_back(std::move(h));
    }
    return held_[size_t(record - heldFirst_)];
}

void ImportRun::readAhead(int end) {
    if (aheadFailure_ || end <= heldFirst_ + int(held_.size())) return;
    try {
        held(end - 1);
    } catch (...) {
        // Kept for the next group's reading (hold), which tells it as its own.
        aheadFailure_ = std::current_exception();
    }
}

bool ImportRun::hold(int first, int end) {
    while (heldFirst_ < first && !held_.empty()) {
        lastSheetRow_ = held_.front().sheetRow;
        held_.pop_front();
        ++heldFirst_;
    }
    if (held_.empty()) heldFirst_ = std::max(heldFirst_, first);
    // The group's rows read before a reading that stopped are not saved
    // either: the first row not saved is the group's first.
    const auto firstUnsaved = [this] { return held_.empty() ? lastSheetRow_ + 1 : held_.front().sheetRow; };
    try {
        if (end > first) held(end - 1);
        return true;
    } catch (const ImportCancelled&) {
        cancelAt(firstUnsaved());
    } catch (const std::exception& e) {
        // What the reader found is for the log; the message tells it in the clerk's words.
        if (const auto* unreadable = dynamic_cast<const UnreadableWorkbook*>(&e))
            log.failed(QStringLiteral("Sheet"), unreadable->detail());
        const int after = held_.empty() ? lastSheetRow_ : held_.back().sheetRow;
        const int unsaved = firstUnsaved();
        QString text = QStringLiteral("The sheet could not be read past its row %1: %2\n").arg(after).arg(errorText(e));
        text += unsaved > after ? QStringLiteral("Nothing after that row was saved; the rows before it were")
                                : QStringLiteral("Nothing from its row %1 on was saved; the rows before it were")
                                      .arg(unsaved);
        text += refused_.isEmpty() ? QStringLiteral(".")
                                   : QStringLiteral(", but for the %1 refused.").arg(refused_.count());
        stop_ = Outcome::failure(text, kProductName);
    }
    return false;
}

QList<MapEntry> ImportRun::resolve(Connection& conn, const ColumnMap& map, const SheetShape& sheet,
                                   const ImportTargets& targets, const QString& what,
                                   const QHash<QString, QString>& captions) {
    QSet<QString> known;
    for (const QString& t : targets.tables)
        for (const QString& k : TableColumns::of(conn, t).keys())
            known.insert(k);
    for (const QString& p : targets.pseudo)
        known.insert(p.toLower());
    QList<MapEntry> entries;
    if (map.size() < 2) throw ImportError(QStringLiteral("The column map names no sheet column."));
    for (int i = 1; i < map.size(); ++i) {
        const QStringList& row = map[i];
        MapEntry e;
        e.header = row.value(1);
        e.target = row.value(2).trimmed();
        e.key = e.target.toLower();
        e.caption = captions.value(e.key, e.target);
        if (e.target.isEmpty())
            throw ImportError(QStringLiteral("Entry %1 of the column map names no target.").arg(i));
        if (const auto why = targets.refused.constFind(e.key); why != targets.refused.cend())
            throw ImportError(QStringLiteral("The column map names %1 for the sheet's column \"%2\": %3")
                                  .arg(e.caption, e.header, *why));
        if (!known.contains(e.key) || !Connection::isValidIdentifier(e.target))
            throw ImportError(
                QStringLiteral("The column map names \"%1\" for the sheet's column \"%2\", which the %3 import does "
                               "not write.")
                    .arg(e.caption, e.header, what));
        e.column = sheet.fieldIndex(e.header);
        if (e.column < 0)
            throw ImportError(QStringLiteral("The sheet has no column \"%1\" (entry %2 of the column map).")
                                  .arg(e.header)
                                  .arg(i));
        e.kind = ImportText::GiveFieldKind(sheet.fieldTypes.value(e.column, ImportText::kTextField));
        // Each target fills its column once: a second entry of it refuses the map.
        for (const MapEntry& earlier : entries)
            if (earlier.key == e.key)
                throw ImportError(QStringLiteral("The column map names the field %1 twice (for the sheet's columns "
                                                 "\"%2\" and \"%3\"): map it once.")
                                      .arg(e.caption, earlier.header, e.header));
        entries << e;
    }
    for (const QStringList& oneOf : targets.exclusive) {
        QStringList named, keys;
        for (const MapEntry& e : entries)
            if (oneOf.contains(e.key) && !keys.contains(e.key)) {
                keys << e.key;
                named << QStringLiteral("%1 (the sheet's column \"%2\")").arg(e.caption, e.header);
            }
        if (named.size() > 1)
            throw ImportError(QStringLiteral("The column map names both %1, which fill one field: map one of them.")
                                  .arg(named.join(QStringLiteral(" and "))));
    }
    for (const auto& [anyOf, text] : targets.required) {
        const bool named = std::any_of(entries.cbegin(), entries.cend(),
                                       [&](const MapEntry& e) { return anyOf.contains(e.key); });
        if (!named) throw ImportError(text);
    }
    return entries;
}

const MapEntry* ImportRun::first(const QString& key) const {
    for (const MapEntry& e : map)
        if (e.key == key) return &e;
    return nullptr;
}

const MapEntry* ImportRun::last(const QString& key) const {
    for (auto it = map.crbegin(); it != map.crend(); ++it)
        if (it->key == key) return &*it;
    return nullptr;
}

std::optional<QVariant> ImportRun::columnValue(const TableColumns& columns, const MapEntry& e,
                                               const QVariant& cell, const QString& text) const {
    const TableColumns::Kind kind = columns.kind(e.key);
    if (text.isEmpty() && kind != TableColumns::Kind::Text) return std::nullopt;
    const auto quoted = [&] { return QStringLiteral("%1 \"%2\"").arg(e.header, text); };
    switch (kind) {
    case TableColumns::Kind::Integer:
    case TableColumns::Kind::Decimal: {
        // Plain digits (a sign at most), as a sheet's whole numbers read:
        // the number they write, as the general reading below gives it.
        const bool negative = text.startsWith(QLatin1Char('-'));
        qsizetype digits = 0;
        qint64 whole = 0; // their figure, read as they are checked (14 digits at most matter)
        for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i, ++digits) {
            const char16_t unit = text[i].unicode();
            if (unit < u'0' || unit > u'9') {
                digits = -1;
                break;
            }
            if (digits < 14) whole = whole * 10 + (unit - u'0');
        }
        if (digits > 0 && digits <= 14) {
            const qint64 v = negative ? -whole : whole;
            if (kind == TableColumns::Kind::Integer) {
                const auto [least, most] = columns.wholeRange(e.key);
                if (v < least) outOfRange(e, text, QString::number(least), false);
                if (v > most) outOfRange(e, text, QString::number(most), true);
                return QString::number(v);
            }
            const auto [largest, scale] = columns.decimalRange(e.key);
            const Money m = Money::fromUnits(negative ? -v : v);
            if (m > largest.abs()) {
                if (negative) outOfRange(e, text, (-largest).toString(), false);
                outOfRange(e, text, largest.toString(), true);
            }
            return (negative ? -m : m).toSql();
        }
        // A figure with decimals as a sheet's number reads ("12.5"), read
        // straight; any other form, or a figure the column cannot hold, below.
        if (kind == TableColumns::Kind::Decimal) {
            const auto [largest, scale] = columns.decimalRange(e.key);
            if (const std::optional<Money> m = ImportText::plainFigureWithin(text, largest, scale)) return m->toSql();
        }
        const std::optional<ImportText::SheetDigits> n = ImportText::sheetDigits(text, e.kind == ImportText::kNumber);
        if (!n) refuse(quoted() + QStringLiteral(" is not a number") + takes(e, QStringLiteral("a number")));
        if (kind == TableColumns::Kind::Integer) {
            if (!n->decimals.isEmpty())
                refuse(quoted() + QStringLiteral(" is not a whole number") + takes(e, QStringLiteral("whole numbers")));
            const auto [least, most] = columns.wholeRange(e.key);
            bool fits = false;
            const qint64 v = n->text().toLongLong(&fits);
            if ((!fits && n->negative) || (fits && v < least)) outOfRange(e, text, QString::number(least), false);
            if (!fits || v > most) outOfRange(e, text, QString::number(most), true);
            return QString::number(v);
        }
        const auto [largest, scale] = columns.decimalRange(e.key);
        const std::optional<Money> m = ImportText::figureWithin(*n, largest, scale);
        if (!m) {
            if (n->negative) outOfRange(e, text, (-largest).toString(), false);
            outOfRange(e, text, largest.toString(), true);
        }
        return m->toSql();
    }
    case TableColumns::Kind::Date: {
        if (text.trimmed().isEmpty()) return std::nullopt;
        const auto d = ImportText::cellDate(cell);
        if (!d) refuse(notADate(e, text));
        return *d;
    }
    case TableColumns::Kind::Text: {
        const int most = columns.maxLength(e.key);
        // Characters, not UTF-16 units: counted only where the units pass the bound.
        if (most > 0 && text.size() > most && text.toUcs4().size() > most) refuse(tooLongText(e, text, most));
        noteCut(e, cell, text);
        return ImportText::valueForm(cell, text, e.kind);
    }
    case TableColumns::Kind::Other: break;
    }
    return ImportText::valueForm(cell, text, e.kind);
}

void ImportRun::addValue(RowStatement& st, const TableColumns& columns, const MapEntry& e, const QVariant& cell,
                         const QString& text) const {
    if (const auto v = columnValue(columns, e, cell, text)) st.add(e.target, *v);
}

QString ImportRun::codeText(const TableColumns& columns, const MapEntry& e, const QVariant& cell,
                            const QString& column) const {
    const QString text = ImportText::cellText(cell);
    const int most = columns.maxLength(column.isEmpty() ? e.key : column.toLower());
    // Characters, not UTF-16 units, and blanks around the code aside.
    const QString code = text.trimmed();
    if (most > 0 && code.size() > most && code.toUcs4().size() > most) refuse(tooLongText(e, code, most));
    return code;
}

QString ImportRun::tooLongText(const MapEntry& e, const QString& text, int most) {
    // A long text is named by its start and its length.
    constexpr int kShown = 40;
    const qsizetype characters = text.toUcs4().size();
    // The first kShown characters, a pair of surrogates kept together.
    qsizetype end = 0;
    for (int n = 0; n < kShown && end < text.size(); ++n)
        end += text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    const QString start = text.left(end);
    const QString shown = characters <= kShown
                              ? QStringLiteral("\"%1\"").arg(text)
                              : QStringLiteral("\"%1...\" (%2 characters)").arg(start).arg(characters);
    return QStringLiteral("%1 %2 is longer than the %3 characters %4 holds").arg(e.header, shown).arg(most).arg(e.caption);
}

void ImportRun::noteCut(const MapEntry& e, const QVariant& cell, const QString& text) const {
    const QString whole = ImportText::cellText(cell);
    if (whole.size() <= text.size() || !whole.startsWith(text) || whole.mid(text.size()).trimmed().isEmpty()) return;
    const QString note = QStringLiteral("%1 cut to its first %2 characters").arg(e.header).arg(text.size());
    if (notes_.contains(note)) return;
    notes_ << note;
    ++cuts_;
}

void ImportRun::note(const QString& text) const {
    if (!notes_.contains(text)) notes_ << text;
}

std::optional<QString> ImportRun::figureFault(const std::exception& e) {
    if (const auto* c = dynamic_cast<const ConversionError*>(&e); c && c->number() == 6)
        return QStringLiteral("a figure of the row is larger than the program holds (%1)").arg(c->description());
    if (const auto* d = dynamic_cast<const DbException*>(&e)) {
        // Statements sent together report the server's text without its number.
        const int n = d->error().number;
        if (n == kOutOfRange || n == kOutOfRangeUnsigned || n == kTooLong ||
            d->error().description.startsWith(QLatin1String("Out of range value for column")))
            return errorText(e);
    }
    return std::nullopt;
}

void ImportRun::outOfRange(const MapEntry& e, const QString& text, const QString& bound, bool above) const {
    refuse(QStringLiteral("%1 \"%2\" is %3 than %4, the %5 value %6 takes")
               .arg(e.header, text, above ? QStringLiteral("larger") : QStringLiteral("smaller"), bound,
                    above ? QStringLiteral("largest") : QStringLiteral("smallest"), e.caption));
}

Money ImportRun::figure(const MapEntry& e, const QString& text, bool leading, Money largest, int scale) const {
    QString t = text;
    if (leading) t.remove(QLatin1Char(','));
    const std::optional<ImportText::SheetDigits> n = ImportText::sheetDigits(t, leading);
    if (!n) refuse(QStringLiteral("%1 \"%2\" is not a number").arg(e.header, text) + takes(e, QStringLiteral("a number")));
    const std::optional<Money> m = ImportText::figureWithin(*n, largest, scale);
    if (!m) {
        if (n->negative) outOfRange(e, text, (-largest).toString(), false);
        outOfRange(e, text, largest.toString(), true);
    }
    return *m;
}

QString ImportRun::notADate(const MapEntry& e, const QString& text) {
    return QStringLiteral("%1 \"%2\" is not a date").arg(e.header, text) + takes(e, QStringLiteral("a date"));
}

QString ImportRun::takes(const MapEntry& e, const QString& what) {
    // A column headed by the field's own caption names both already.
    if (e.header.trimmed().compare(e.caption, Qt::CaseInsensitive) == 0) return QString();
    return QStringLiteral(": %1 takes %2").arg(e.caption, what);
}

QString ImportRun::repeatText(const MapEntry& e, const QString& text, int firstRow) {
    return QStringLiteral("%1 \"%2\" repeats the %3 of row %4 of the sheet").arg(e.header, text, e.caption).arg(firstRow);
}

void ImportRun::refuse(const QString& reason) const {
    throw RowRefused{{rowName, reason, {}}};
}

void ImportRun::require(Connection& conn, const Outcome& out) {
    if (!out) failStatement(conn, out.message());
}

bool ImportRun::goesOn(int record) {
    if (!proceed || proceed(record, records())) return true;
    cancelAt(sheetRow(record));
    return false;
}

void ImportRun::cancelAt(int row) {
    cancelledAt_ = row;
    QString text = QStringLiteral("The import was cancelled at row %1 of the sheet: nothing of that row or of the "
                                  "rows after it was saved; the rows before it were")
                       .arg(cancelledAt_);
    text += refused_.isEmpty() ? QStringLiteral(".")
                               : QStringLiteral(", but for the %1 refused.").arg(refused_.count());
    stop_ = Outcome::failure(text, kProductName);
}

bool ImportRun::runRecord(int record, const std::function<std::optional<RowRefusal>()>& body) {
    // The record is read before its transaction: a sheet that cannot be read
    // further stops the import between records.
    if (!hold(record, record + 1) || !goesOn(record)) return false;
    std::optional<RowRefusal> refusal;
    const Outcome out = saveInTransaction(conn, [&]() -> bool {
        refusal.reset();
        updatedRow_ = false;
        // The record's transaction is its own: nothing to set a savepoint for.
        savepointSet_ = true;
        notes_.clear();
        cuts_ = 0;
        const int errorsBefore = int(conn.errors().size());
        try {
            refusal = body();
        } catch (const RowRefused& r) {
            refusal = r.refusal;
        } catch (const std::exception& e) {
            // A figure beyond what its column or the program holds refuses its record alone.
            const std::optional<QString> fault = figureFault(e);
            if (!fault || isLockRace(e)) throw;
            conn.truncateErrors(errorsBefore);
            refusal = RowRefusal{rowName, *fault, {}};
        }
        return !refusal;
    });
    if (refusal) {
        log.failed(refusal->name, refusal->reason);
        refused_.add(RefusedRow{sheetRow(record), refusal->name, refusal->reason});
        if (!refusal->failure.isEmpty()) failure = {kFailureNumber, refusal->failure};
        return false;
    }
    if (!out) {
        stopAt(record, out.message());
        return false;
    }
    const QString reason = notes_.isEmpty() ? ImportLog::kSuccessReason : notes_.join(QStringLiteral("; "));
    log.line(rowName, QStringLiteral("success"), reason);
    if (!notes_.isEmpty()) noted_.add(RefusedRow{sheetRow(record), rowName, reason});
    cutCells_ += cuts_;
    ++committed_;
    if (updatedRow_) ++updated_;
    if (afterCommit) afterCommit();
    return true;
}

// What a group's records did, told once the group has committed.
struct ImportRun::GroupRun {
    struct Line {
        QString name, status, reason;
    };
    QList<Line> lines;
    QList<bool> kept; // per kept record: whether it updated a stored row
    QList<RefusedRow> noted; // kept records taken with a note
    int cuts = 0;            // the kept records' cut cells
    QStringList laid;        // the lines as the log writes them
};

void ImportRun::runRecords(const RecordWork& work, int groupSize) { runSpan(work, 0, records(), groupSize); }

void ImportRun::runSpan(const RecordWork& work, int from, int to, int groupSize) {
    const int size = std::max(1, groupSize);
    for (int first = from; first < to && !stopped(); first += size) {
        const int end = std::min(to, first + size);
        const int nextEnd = std::min(to, end + size);
        // The group's records are read before its transaction (each group's
        // after the first as the group before it was worked: readAhead); a
        // reading that stopped there stops the import here.
        if (!hold(first, end) || !goesOn(first)) break;
        // Every run again is bounded: a lost lock race kSaveAttempts times in
        // all, a group's writes meeting stored keys kLookFirstRuns times;
        // the caller's cancel is heard before each.
        int lookFirsts = 0;
        for (int attempt = 1;; ++attempt) {
            const std::function<void()> restore = work.checkpoint ? work.checkpoint() : std::function<void()>();
            const int refusedBefore = refused_.count();
            const ImportFailureRecord failureBefore = failure;
            QString lost;
            std::optional<QString> figure;
            const GroupEnd ended = runGroup(work, first, end, nextEnd, attempt >= kSaveAttempts, lost, figure);
            if (ended == GroupEnd::Committed) break;
            // Nothing of the group stands: the worker goes back to its state before it.
            if (restore) restore();
            if (ended == GroupEnd::Lost && end - first == 1) {
                // A record whose figures the group's writes could not hold (a
                // running stock or amount beyond its column) is refused alone.
                if (figure && refused_.count() == refusedBefore) {
                    log.failed(rowName, *figure);
                    refused_.add(RefusedRow{sheetRow(first), rowName, *figure});
                } else {
                    stopAt(first, lost);
                }
                break;
            }
            refused_.truncate(refusedBefore);
            failure = failureBefore;
            if (ended == GroupEnd::Cancelled) {
                cancelAt(sheetRow(first));
                break;
            }
            if (ended == GroupEnd::LookFirst) {
                // The records took rows for new that the company holds: they
                // run again, looking first; a group that still meets them
                // after its bound stops the import rather than run for ever.
                if (++lookFirsts > kLookFirstRuns) {
                    rowName.clear(); // the group's, not one record's
                    stopAt(first, QStringLiteral("the rows from %1 to %2 of the sheet still met codes or names stored "
                                                 "already after %3 runs looking first")
                                      .arg(sheetRow(first))
                                      .arg(sheetRow(end - 1))
                                      .arg(kLookFirstRuns));
                    break;
                }
                if (work.carefully) work.carefully();
                --attempt;
            } else if (ended == GroupEnd::Lost) {
                // What failed belongs to the group as a whole (its writes at its
                // end, its commit): its records run again one at a time, so
                // those before the failing one are saved and the import stops
                // at that one.
                runSpan(work, first, end, 1);
                break;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
            }
            if (!goesOn(first)) break;
        }
    }
}

ImportRun::GroupEnd ImportRun::runGroup(const RecordWork& work, int first, int end, int nextEnd, bool lastAttempt,
                                        QString& lost, std::optional<QString>& figure) {
    savepointOnRequest_ = work.savepointsOnRequest;
    GroupRun group;
    std::optional<std::pair<int, QString>> stopping; // the record that stops the import, and why
    QString stoppingName;
    try {
        Transaction t(conn);
        if (work.begins) work.begins(first, end);
        for (int r = first; r < end; ++r) {
            // The caller's cancel is heard within the group: nothing of it stands then.
            if (r > first && proceed && !proceed(first, records())) return GroupEnd::Cancelled;
            // The next group's records are read a record for each of this
            // group's, while the server writes what its records sent: the
            // reading (decoded ahead on a thread of its own for a spooled
            // sheet) never keeps the server waiting between groups.
            readAhead(std::min(nextEnd, end + (r - first) + 1));
            std::optional<RowRefusal> refusal;
            std::optional<QString> failed;
            for (int run = 0;; ++run) {
                refusal.reset();
                failed.reset();
                updatedRow_ = false;
                notes_.clear();
                cuts_ = 0;
                const int errorsBefore = int(conn.errors().size());
                savepointSet_ = false;
                if (!savepointOnRequest_) beforeWrite();
                try {
                    refusal = work.body(r);
                    if (!refusal && int(conn.errors().size()) > errorsBefore) failed = saveFailedText();
                } catch (const RowRefused& x) {
                    refusal = x.refusal;
                } catch (const FlushFirst&) {
                    if (run > 0) throw std::logic_error("a record asked twice for the group's writes");
                    backToSavepoint();
                    conn.truncateErrors(errorsBefore);
                    if (work.flush) work.flush();
                    continue;
                } catch (const std::exception& e) {
                    // A lost race ends the group's transaction (or should): it runs again whole.
                    if (isLockRace(e) || conn.transactionLost()) throw;
                    if (const std::optional<QString> fault = figureFault(e))
                        refusal = RowRefusal{rowName, *fault, {}};
                    else
                        failed = Outcome::failure(e).message();
                }
                if (refusal || failed) {
                    backToSavepoint();
                    conn.truncateErrors(errorsBefore);
                }
                break;
            }
            if (failed) {
                stopping = std::make_pair(r, *failed);
                stoppingName = rowName;
                break;
            }
            if (refusal) {
                group.lines << GroupRun::Line{refusal->name, QStringLiteral("failed"), refusal->reason};
                refused_.add(RefusedRow{sheetRow(r), refusal->name, refusal->reason});
                if (!refusal->failure.isEmpty()) failure = {kFailureNumber, refusal->failure};
                continue;
            }
            const QString reason = notes_.isEmpty() ? ImportLog::kSuccessReason : notes_.join(QStringLiteral("; "));
            group.lines << GroupRun::Line{rowName, QStringLiteral("success"), reason};
            if (!notes_.isEmpty()) group.noted << RefusedRow{sheetRow(r), rowName, reason};
            group.kept << updatedRow_;
            group.cuts += cuts_;
            if (work.kept) work.kept(r);
        }
        if (work.flushLast) work.flushLast();
        else if (work.flush) work.flush();
        // Laid out while the server may still write the group's last rows;
        // written once it has committed.
        for (const GroupRun::Line& l : group.lines) group.laid << ImportLog::layout(l.name, l.status, l.reason);
        if (!t.commit()) throw DbException(DbError{0, saveFailedText(), QString()});
    } catch (const LookFirst&) {
        return GroupEnd::LookFirst;
    } catch (const std::exception& e) {
        if (!lastAttempt && (isLockRace(e) || lostLockRace(conn))) return GroupEnd::RunAgain;
        // Nothing of the group stands; a single record that was refused stays so.
        if (end - first == 1)
            for (const GroupRun::Line& l : group.lines)
                if (l.status != QLatin1String("success")) log.line(l.name, l.status, l.reason);
        lost = (isLockRace(e) ? Outcome::failure(lockRaceText(errorText(e))) : Outcome::failure(e)).message();
        if (!isLockRace(e)) figure = figureFault(e);
        return GroupEnd::Lost;
    }
    log.write(group.laid);
    noted_.add(group.noted);
    cutCells_ += group.cuts;
    for (const bool updated : group.kept) {
        ++committed_;
        if (updated) ++updated_;
        if (afterCommit) afterCommit();
    }
    if (stopping) {
        rowName = stoppingName;
        stopAt(stopping->first, stopping->second);
    }
    return GroupEnd::Committed;
}

void ImportRun::sendBare(const QString& sql) {
    // A savepoint's statements carry no values and answer no rows: sent
    // straight through the client library where the connection has it.
    if (conn.readsRawRows())
        conn.readRawRows(sql);
    else
        conn.execute(sql);
}

void ImportRun::beforeWrite() {
    if (savepointSet_) return;
    sendBare(QStringLiteral("SAVEPOINT import_record"));
    savepointSet_ = true;
}

void ImportRun::backToSavepoint() {
    if (!savepointSet_) return;
    sendBare(QStringLiteral("ROLLBACK TO SAVEPOINT import_record"));
    savepointSet_ = false;
}

int ImportRun::sheetRow(int record) const {
    return held(record).sheetRow;
}

void ImportRun::stopAt(int record, const QString& reason) {
    if (record < 0) {
        stop_ = Outcome::failure(reason, kProductName);
        return;
    }
    log.failed(rowName, reason);
    QString text = QStringLiteral("The import stopped at row %1 of the sheet").arg(sheetRow(record));
    if (!rowName.isEmpty()) text += QStringLiteral(" (%1)").arg(rowName);
    text += QStringLiteral(": ") + reason + QLatin1Char('\n') +
            QStringLiteral("Nothing of that row or of the rows after it was saved; the rows before it were");
    text += refused_.isEmpty() ? QStringLiteral(".")
                               : QStringLiteral(", but for the %1 refused.").arg(refused_.count());
    stop_ = Outcome::failure(text, kProductName);
}
