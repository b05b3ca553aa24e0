#include "settings/TaxSlabStore.h"

#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/SaveTransaction.h"

namespace {

const QString kTitle = QStringLiteral("Slabs");

// The productslab column that holds slabs of a type.
QString slabColumn(int taxcode) {
    static const QStringList columns = {QStringLiteral("tax1"),      QStringLiteral("tax2"),
                                        QStringLiteral("tax3"),      QStringLiteral("discount"),
                                        QStringLiteral("surcharge"), QStringLiteral("abatment"),
                                        QStringLiteral("vat"),       QStringLiteral("Cess")};
    return columns.value(taxcode);
}

void insertPeriods(Connection& conn, int code, const QList<SlabEntry>& entries, const QDate& periodTo) {
    for (const SlabPeriod& p : buildSlabPeriods(entries, periodTo))
        conn.execute(QStringLiteral("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, ?, ?, ?, ?)"),
                     {code, p.slNo, p.start, p.end, p.rate.toSql()});
}

// What names the slab under its stored type.
QStringList namedBy(Connection& conn, int code) {
    return CodeNamers::namedBy(conn, TaxSlabStore::kSlabNamers, QString::number(code));
}

}  // namespace

#define SLAB_NAMER(column, type)                                                                        \
    {"productslab", column, "products",                                                                 \
     "EXISTS (SELECT 1 FROM slabmaster WHERE slabmaster.code = productslab." column " AND slabmaster.taxcode = " #type ")"}
const CodeNamer TaxSlabStore::kSlabNamers[8] = {
    SLAB_NAMER("tax1", 0),      SLAB_NAMER("tax2", 1),     SLAB_NAMER("tax3", 2), SLAB_NAMER("discount", 3),
    SLAB_NAMER("surcharge", 4), SLAB_NAMER("abatment", 5), SLAB_NAMER("vat", 6),  SLAB_NAMER("Cess", 7),
};
#undef SLAB_NAMER

std::optional<int> TaxSlabStore::taxcodeOf(Connection& conn, const QString& taxName) {
    const QVariant v = conn.scalar(QStringLiteral("SELECT taxcode FROM taxmaster WHERE taxname = ?"), {taxName});
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

int TaxSlabStore::slabNamed(Connection& conn, int taxcode, const QString& name, int exceptCode) {
    return conn
        .scalar(QStringLiteral("SELECT code FROM slabmaster WHERE taxcode = ? AND name = ? AND code <> ? LIMIT 1"),
                {taxcode, name, exceptCode})
        .toInt();
}

Outcome TaxSlabStore::save(Connection& conn, const Slab& slab, const QDate& periodFrom, const QDate& periodTo,
                           int* savedCode) {
    if (slabColumn(slab.taxcode).isEmpty()) return Outcome::failure(QStringLiteral("Select Slab Type"), kTitle);
    if (slab.name.trimmed().isEmpty()) return Outcome::failure(QStringLiteral("Please enter the Slab Name"), kTitle);
    const QString wrong = checkSlabEntries(slab.entries, periodFrom, periodTo);
    if (!wrong.isEmpty()) return Outcome::failure(wrong, kTitle);
    int code = slab.code;
    OutcomeRefusal refuse{kTitle};
    const Outcome out = refuse.inTransaction(conn, [&] {
        code = slab.code;
        if (code == 0) {
            conn.execute(QStringLiteral("INSERT INTO slabmaster (taxcode, name, discrpt) VALUES (?, ?, ?)"),
                         {slab.taxcode, slab.name.trimmed(), slab.description});
            code = conn.lastInsertId().toInt();
        } else {
            // The slab's rows lock first; a product filed under its old type
            // would name a slab of another type.
            const QVariant stored =
                conn.scalar(QStringLiteral("SELECT taxcode FROM slabmaster WHERE code = ? FOR UPDATE"), {code});
            if (!stored.isNull() && stored.toInt() != slab.taxcode)
                if (const QStringList names = namedBy(conn, code); !names.isEmpty())
                    return refuse(QStringLiteral("The slab's type can't be changed: %1 name the slab. Nothing was saved.")
                                      .arg(CodeNamers::joined(names)));
            changeRecalled(conn, QStringLiteral("UPDATE slabmaster SET taxcode = ?, name = ?, discrpt = ? WHERE code = ?"),
                           {slab.taxcode, slab.name.trimmed(), slab.description, code},
                           QStringLiteral("The slab no longer exists."));
            conn.execute(QStringLiteral("DELETE FROM slabdet WHERE Code = ?"), {code});
        }
        insertPeriods(conn, code, slab.entries, periodTo);
        return true;
    });
    if (refuse.refused) return *refuse.refused;
    if (!out) {
        const QString failed = QStringLiteral("Data saving failed.");
        return Outcome::failure(out.message().startsWith(failed.chopped(1)) ? out.message()
                                                                              : failed + QLatin1Char('\n') + out.message(),
                                kTitle);
    }
    if (savedCode) *savedCode = code;
    return out;
}

int TaxSlabStore::productsUsing(Connection& conn, int code) {
    const QVariant taxcode = conn.scalar(QStringLiteral("SELECT taxcode FROM slabmaster WHERE code = ?"), {code});
    const QString column = slabColumn(taxcode.toInt());
    if (taxcode.isNull() || column.isEmpty()) return 0;
    return conn
        .scalar(QStringLiteral("SELECT COUNT(DISTINCT pcode) FROM productslab WHERE %1 = ?")
                    .arg(Connection::quoteIdentifier(column)),
                {code})
        .toInt();
}

Outcome TaxSlabStore::remove(Connection& conn, int code) {
    OutcomeRefusal refuse{kTitle};
    const Outcome out = refuse.inTransaction(conn, [&] {
        conn.scalar(QStringLiteral("SELECT code FROM slabmaster WHERE code = ? FOR UPDATE"), {code});
        if (const QStringList names = namedBy(conn, code); !names.isEmpty()) {
            const int users = productsUsing(conn, code);
            return refuse(users > 0 && names == QStringList{QStringLiteral("products")}
                              ? QStringLiteral("This slab is used by %1 product(s) and cannot be deleted.").arg(users)
                              : QStringLiteral("The slab can't be deleted: %1 name the slab. Nothing was deleted.")
                                    .arg(CodeNamers::joined(names)));
        }
        conn.execute(QStringLiteral("DELETE FROM slabdet WHERE Code = ?"), {code});
        changeRecalled(conn, QStringLiteral("DELETE FROM slabmaster WHERE code = ?"), {code},
                       QStringLiteral("The slab no longer exists."));
        return true;
    });
    if (refuse.refused) return *refuse.refused;
    if (!out) return Outcome::failure(QStringLiteral("Data deletion failed.\n") + out.message(), kTitle);
    return out;
}

std::optional<TaxSlabStore::StoredSlab> TaxSlabStore::read(Connection& conn, int code) {
    Recordset m = conn.openRecordset(QStringLiteral("SELECT m.code, m.taxcode, m.name, m.discrpt, t.taxname "
                                                    "FROM slabmaster m LEFT JOIN taxmaster t ON t.taxcode = m.taxcode "
                                                    "WHERE m.code = ?"),
                                     {code});
    if (m.eof()) return std::nullopt;
    StoredSlab s;
    s.slab.code = m.value(0).toInt();
    s.slab.taxcode = m.value(1).toInt();
    s.slab.name = m.text(QStringLiteral("name")).trimmed();
    s.slab.description = m.text(QStringLiteral("discrpt"));
    s.typeName = m.text(QStringLiteral("taxname")).trimmed();
    Recordset d = conn.openRecordset(
        QStringLiteral("SELECT SlNo, StartDate, EndDate, Rate FROM slabdet WHERE Code = ? ORDER BY SlNo"), {code});
    for (; !d.eof(); d.moveNext()) {
        SlabPeriod p{d.value(0).toInt(), d.value(1).toDate(), d.value(2).toDate(), d.money(QStringLiteral("Rate"))};
        s.periods << p;
        s.slab.entries << SlabEntry{p.start, p.rate};
    }
    return s;
}

DataTable TaxSlabStore::list(Connection& conn, int by, const QString& text) {
    QString sql = QStringLiteral("SELECT DISTINCT taxmaster.taxname AS Type, slabmaster.code AS code, "
                                 "slabmaster.name AS SlabName FROM taxmaster INNER JOIN slabmaster "
                                 "ON slabmaster.taxcode = taxmaster.taxcode");
    QVariantList params;
    if (by == 1 || by == 2) {
        sql += by == 1 ? QStringLiteral(" WHERE taxmaster.taxname LIKE ?") : QStringLiteral(" WHERE slabmaster.name LIKE ?");
        QString escaped = text;
        escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        params << escaped + QLatin1Char('%');
    }
    sql += by == 3 ? QStringLiteral(" ORDER BY taxmaster.taxname, slabmaster.code")
                   : QStringLiteral(" ORDER BY slabmaster.code");
    return conn.openRecordset(sql, params).detach();
}

QStringList TaxSlabStore::enabledTaxNames(Connection& conn) {
    QStringList names;
    Recordset rs =
        conn.openRecordset(QStringLiteral("SELECT taxname FROM taxmaster WHERE isenabled = 1 ORDER BY taxcode"));
    for (; !rs.eof(); rs.moveNext()) names << rs.value(0).toString().trimmed();
    return names;
}
