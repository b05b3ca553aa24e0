#include "core/ui/VoucherClipboard.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"

#include <stdexcept>

namespace VoucherClipboard {

namespace {

QString tableName(Table t) {
    switch (t) {
    case Table::Header: return QStringLiteral("bufferheader");
    case Table::Details: return QStringLiteral("bufferdetails");
    case Table::Ledger: return QStringLiteral("bufferledger");
    }
    return {};
}

// The column as the template spells it; throws for a column the table lacks.
QString canonical(Table t, const QString& column) {
    for (const QString& c : columns(t))
        if (c.compare(column, Qt::CaseInsensitive) == 0) return c;
    throw std::invalid_argument(
        QStringLiteral("The clipboard table %1 has no column %2.").arg(tableName(t), column).toStdString());
}

QStringList mapped(const FieldMap& map, Table t, bool read) {
    QStringList out;
    for (const Field& f : map)
        if (f.table == t && (read ? f.read : f.written)) {
            const QString c = canonical(t, QString::fromLatin1(f.column));
            if (!out.contains(c)) out << c;
        }
    return out;
}

void insert(Connection& conn, Table t, const QStringList& written, const Row& row, const QVariant& code) {
    QStringList cols, marks;
    QVariantList params;
    for (const QString& c : row.columns()) {
        const QString col = canonical(t, c);
        if (!written.contains(col))
            throw std::invalid_argument(
                QStringLiteral("The window's clipboard map does not write %1.%2.").arg(tableName(t), col).toStdString());
    }
    for (const QString& col : written) {
        const bool isCode = col == QLatin1String("Code") && t != Table::Ledger;
        if (!isCode && !row.has(col)) continue;
        cols << col;
        marks << QStringLiteral("?");
        params << (isCode ? code : row.value(col));
    }
    if (cols.isEmpty()) return;
    conn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tableName(t), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 params);
}

QList<Row> read(Connection& conn, Table t, const QStringList& cols, bool ordered, bool firstOnly) {
    QList<Row> rows;
    if (cols.isEmpty()) return rows;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), tableName(t));
    if (ordered) sql += QStringLiteral(" ORDER BY SlNo");
    if (firstOnly) sql += QStringLiteral(" LIMIT 1");
    for (Recordset rs = conn.openRecordset(sql); !rs.eof(); rs.moveNext()) {
        Row r;
        for (const QString& c : cols) r.set(c, rs.value(c));
        rows << r;
    }
    return rows;
}

}  // namespace

const QStringList& columns(Table table) {
    static const QStringList header{
        QStringLiteral("Code"),        QStringLiteral("TransType"),    QStringLiteral("VNo"),
        QStringLiteral("TransDate"),   QStringLiteral("RegNo"),        QStringLiteral("RegYear"),
        QStringLiteral("DoctCode"),    QStringLiteral("LedCodeDr"),    QStringLiteral("LedCodeCr"),
        QStringLiteral("Amt"),         QStringLiteral("CashDiscPer"),  QStringLiteral("CashDisc"),
        QStringLiteral("Remarks"),     QStringLiteral("employeecode"), QStringLiteral("patient"),
        QStringLiteral("depot"),       QStringLiteral("DueDays"),      QStringLiteral("AreaCode"),
        QStringLiteral("RetVno"),      QStringLiteral("RetAmt"),       QStringLiteral("supplier")};
    static const QStringList details{
        QStringLiteral("Code"),     QStringLiteral("SlNo"),    QStringLiteral("PCode"),        QStringLiteral("pname"),
        QStringLiteral("manufacturer"), QStringLiteral("Qty"), QStringLiteral("FreeQty"),      QStringLiteral("BatchCode"),
        QStringLiteral("RateID"),   QStringLiteral("Rate"),    QStringLiteral("Discper"),      QStringLiteral("Discamt"),
        QStringLiteral("Packing"),  QStringLiteral("CF"),      QStringLiteral("tax"),          QStringLiteral("ast"),
        QStringLiteral("Salesrate"), QStringLiteral("expirydate"), QStringLiteral("vat")};
    static const QStringList ledger{
        QStringLiteral("SlNo"),   QStringLiteral("VDate"), QStringLiteral("VType"),     QStringLiteral("VNo"),
        QStringLiteral("LedCode"), QStringLiteral("Particulars"), QStringLiteral("DbAmt"), QStringLiteral("CrAmt"),
        QStringLiteral("Narration"), QStringLiteral("blnAdjust")};
    switch (table) {
    case Table::Header: return header;
    case Table::Details: return details;
    case Table::Ledger: return ledger;
    }
    return header;
}

void Row::set(const QString& column, const QVariant& value) { values_.insert(column.toLower(), value); }
bool Row::has(const QString& column) const { return values_.contains(column.toLower()); }
QVariant Row::value(const QString& column) const { return values_.value(column.toLower()); }
bool Row::isNull(const QString& column) const { return value(column).isNull(); }
QString Row::text(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}
Money Row::money(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() ? Money() : Money::fromVariant(v);
}
Quantity Row::quantity(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() ? Quantity() : Quantity::fromVariant(v);
}
QDate Row::date(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() ? QDate() : v.toDate();
}

int nextDocumentCode(Connection& conn) {
    const QVariant top = conn.scalar(QStringLiteral("SELECT MAX(Code) FROM TransactionMaster"));
    return top.isNull() ? 1 : top.toInt() + 1;
}

QString copyFailedText() { return QStringLiteral("Data Copying failed..."); }
QString pasteQuestion() {
    return QStringLiteral("This action will replace entries with data from clipboard. Are you sure?");
}

Outcome copy(Connection& conn, const FieldMap& map, const Voucher& voucher) {
    try {
        const QStringList header = mapped(map, Table::Header, false);
        const QStringList details = mapped(map, Table::Details, false);
        const QStringList ledger = mapped(map, Table::Ledger, false);
        const QVariant code = nextDocumentCode(conn);
        const Outcome out = saveInTransaction(conn, [&] {
            for (Table t : {Table::Header, Table::Details, Table::Ledger})
                conn.execute(QStringLiteral("DELETE FROM ") + tableName(t));
            insert(conn, Table::Header, header, voucher.header, code);
            for (const Row& r : voucher.details) insert(conn, Table::Details, details, r, code);
            for (const Row& r : voucher.ledger) insert(conn, Table::Ledger, ledger, r, code);
        });
        if (!out.ok() && out.message() == saveFailedText()) return Outcome::failure(copyFailedText());
        return out;
    } catch (const std::exception& e) {
        return Outcome::failure(e);
    }
}

Voucher paste(Connection& conn, const FieldMap& map) {
    Voucher v;
    const QList<Row> header = read(conn, Table::Header, mapped(map, Table::Header, true), false, true);
    if (!header.isEmpty()) v.header = header.first();
    v.details = read(conn, Table::Details, mapped(map, Table::Details, true), true, false);
    v.ledger = read(conn, Table::Ledger, mapped(map, Table::Ledger, true), true, false);
    return v;
}

}  // namespace VoucherClipboard
