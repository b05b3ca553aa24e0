#include "core/stock/TaxLookups.h"

#include "core/books/LedgerSql.h"
#include "core/db/Outcome.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"

namespace {

void showError(const std::exception& e) {
    Outcome::failure(e, fnAppTitle(), MsgBox::Information).show();
}

// One basis code of productslab (a fixed column name) for the product and side.
qint16 giveSlabBasis(Connection& conn, const char* column, const QString& productCode, qint16 side) {
    qint16 code = 0;
    try {
        Recordset rs = conn.openRecordset(QStringLiteral("SELECT %1 FROM productslab WHERE pcode = ? AND purchase = ?")
                                              .arg(Connection::quoteIdentifier(QString::fromLatin1(column))),
                                          {productCode.trimmed(), int(side)});
        if (rs.eof()) return 0;
        const QVariant v = rs.value(0);
        code = v.isNull() ? qint16(-1) : toInt16(Val(v));
    } catch (const std::exception& e) {
        showError(e);
    }
    return code;
}

}  // namespace

qint16 GiveVatOn(const QString& productCode, qint16 side) { return GiveVatOn(gConn, productCode, side); }

qint16 GiveVatOn(Connection& conn, const QString& productCode, qint16 side) {
    return giveSlabBasis(conn, "VatOn", productCode, side);
}

qint16 GiveCessOn(const QString& productCode, qint16 side) { return GiveCessOn(gConn, productCode, side); }

qint16 GiveCessOn(Connection& conn, const QString& productCode, qint16 side) {
    return giveSlabBasis(conn, "CessOn", productCode, side);
}

QString GiveVatPer(const QString& productCode, qint16 side, const QDate& date) {
    return GiveVatPer(gConn, productCode, side, date);
}

QString GiveVatPer(Connection& conn, const QString& productCode, qint16 side, const QDate& date) {
    try {
        const QVariant rate = conn.scalar(
            QStringLiteral("SELECT d.rate FROM slabdet d "
                           "JOIN slabmaster m ON m.code = d.code "
                           "JOIN productslab p ON p.vat = d.code "
                           "WHERE p.pcode = ? AND d.startdate <= ? AND d.enddate >= ? AND p.purchase = ? "
                           "ORDER BY d.startdate DESC, d.slno DESC LIMIT 1"),
            {productCode.trimmed(), date, date, int(side)});
        if (rate.isNull()) return QStringLiteral("0");
        return Money::fromVariant(rate).toString();
    } catch (const std::exception& e) {
        showError(e);
        return QString();
    }
}

Money sbTaxBreakup(const QString& productCode, qint16 sideFlag, Money mrp, Money ptr, Money rate, Quantity quantity,
                   Money discount, Money vatPercent) {
    return sbTaxBreakup(gConn, productCode, sideFlag, mrp, ptr, rate, quantity, discount, vatPercent);
}

Money sbTaxBreakup(Connection& conn, const QString& productCode, qint16 sideFlag, Money mrp, Money ptr, Money rate,
                   Quantity quantity, Money discount, Money vatPercent) {
    const qint16 basis = GiveVatOn(conn, productCode, sideFlag);
    if (!gTaxInfo.VatSlabs) return Money();
    Money price;
    switch (basis) {
    case 0: price = mrp; break;
    case 1: price = ptr; break;
    case -1: price = sideFlag == 1 ? ptr : rate; break;
    default: return Money();
    }
    const Money taxable = gBlnDiscAfter ? price * quantity : price * quantity - discount;
    if (basis == 1 && !taxable.isPositive()) return Money();
    return taxable * vatPercent / 100;
}

Money sbTaxBreakupPur(Money vatPercent, Money taxableAmount) {
    if (!gTaxInfo.VatSlabs) return Money();
    return (vatPercent * taxableAmount / 100).roundedHalfAway(2);
}

std::optional<Money> cessBase(qint16 cessOn, const CessBases& b) {
    switch (cessOn) {
    case 0: return b.net.isPositive() ? std::optional<Money>(b.net) : std::nullopt;
    case 1:
    case 2:
    case 3: return b.net.isPositive() ? std::optional<Money>(b.tax[cessOn - 1]) : std::nullopt;
    case 4: return b.vat.isPositive() ? std::optional<Money>(b.vat + b.freeVat) : std::nullopt;
    default: return std::nullopt;  // -1: no basis chosen
    }
}

Money lineCess(Money rate, qint16 cessOn, const CessBases& bases) {
    const std::optional<Money> base = cessBase(cessOn, bases);
    return base ? rate * *base / 100 : Money();
}

namespace {

QString slabKey(const QString& productCode, const QString& kind) {
    return productCode.trimmed().toLower() + QLatin1Char('|') + kind.toLower();
}

// kSlabKinds in lower case, as the keys hold them.
const QStringList& lowerKinds() {
    static const QStringList lower = [] {
        QStringList l;
        for (const QString& k : kSlabKinds) l << k.toLower();
        return l;
    }();
    return lower;
}

}  // namespace

namespace {

// The slab rows of the codes once for each kind asked, each joined to the
// periods of the slab its kind's column names, found by the slab's key (a
// join on any of the row's codes at once has the server weigh its ways in for
// every slab row anew, at twice the time); a period a code of several kinds
// names comes once for each, its bit the kind's. One kind alone joins its
// column straight. With `withRows` each slab row comes once more, as kind 0,
// which names no slab: the periods are an outer join then, kept where one was
// found (still looked up by their slab's key, the kind-0 row's key NULL).
// `%1` stands for the codes' marks.
QString periodsSql(int asked, const QString& columns, bool withRows) {
    QStringList bits, cases;
    QString single;
    if (withRows) {
        bits << QStringLiteral("SELECT 0 AS kind");
        cases << QStringLiteral("WHEN 0 THEN NULL");
    }
    for (int k = 0; k < kSlabKinds.size(); ++k) {
        if ((asked & (1 << k)) == 0) continue;
        bits << QStringLiteral("SELECT %1").arg(1 << k) + (bits.isEmpty() ? QStringLiteral(" AS kind") : QString());
        single = QStringLiteral("p.") + Connection::quoteIdentifier(kSlabKinds[k]);
        cases << QStringLiteral("WHEN %1 THEN %2").arg(1 << k).arg(single);
    }
    if (cases.size() > 1) cases.last() = QStringLiteral("ELSE ") + single;
    const QString code = cases.size() > 1 ? QStringLiteral("CASE k.kind ") + cases.join(QLatin1Char(' ')) +
                                                QStringLiteral(" END")
                                          : single;
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM productslab p CROSS JOIN (") +
           bits.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") k ") +
           (withRows ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN")) + QStringLiteral(" slabdet d ON d.Code = ") +
           code +
           QStringLiteral(" AND d.StartDate <= ? AND d.EndDate >= ? WHERE p.pcode IN (%1) AND p.purchase = ?") +
           (withRows ? QStringLiteral(" AND (k.kind = 0 OR d.Code IS NOT NULL)") : QString());
}

}  // namespace

QString DatedSlabs::querySql(qsizetype codes, int kinds) {
    const QString columns = QStringLiteral("p.pcode, k.kind, d.Rate, p.CessOn, d.StartDate, d.SlNo");
    static const QString every = periodsSql(kAllSlabKinds, columns, false);
    const int asked = kinds & kAllSlabKinds;
    Q_ASSERT(asked != 0);
    return (asked == kAllSlabKinds ? every : periodsSql(asked, columns, false)).arg(LedgerSql::placeholders(codes));
}

QString DatedSlabs::queryWithRowsSql(qsizetype codes, const QString& columns) {
    return periodsSql(kAllSlabKinds, columns, true).arg(LedgerSql::placeholders(codes));
}

QVariantList DatedSlabs::queryValues(const QStringList& codes, qint16 side, const QDate& date) {
    QVariantList params{date, date};
    for (const QString& c : codes) params << c;
    params << int(side);
    return params;
}

void DatedSlabs::take(const QString& productCode, int kinds, const QVariant& rate, const QVariant& cessOn,
                      const QDate& startDate, int slNo) {
    if ((kinds & ((1 << kSlabKinds.size()) - 1)) == 0) return;
    // What every kind of the row takes, worked out once for the row.
    Period p;
    p.slab.rate = Money::fromVariant(rate);
    p.slab.cessOn = cessOn.isNull() ? qint16(0) : toInt16(Val(cessOn));
    p.start = startDate;
    p.slNo = slNo;
    const QStringList& kinds_ = lowerKinds();
    const QString product = slabKey(productCode, QString());
    QString key;
    for (int kind = 0; kind < kSlabKinds.size(); ++kind) {
        if ((kinds & (1 << kind)) == 0) continue;
        key.reserve(product.size() + kinds_.at(kind).size());
        key = product;
        key += kinds_.at(kind);
        const auto it = slabs_.find(key);
        if (it == slabs_.end()) slabs_.insert(key, p);
        else if (!(it->start > startDate || (it->start == startDate && it->slNo > slNo))) *it = p;
    }
}

DatedSlabs DatedSlabs::load(Connection& conn, const QStringList& productCodes, qint16 side, const QDate& date) {
    DatedSlabs result;
    QStringList codes;
    for (const QString& c : productCodes)
        if (!codes.contains(c.trimmed())) codes << c.trimmed();
    if (codes.isEmpty()) return result;
    Recordset rs = conn.openRecordset(querySql(codes.size()), queryValues(codes, side, date));
    for (; !rs.eof(); rs.moveNext())
        result.take(rs.value(0).toString(), rs.value(1).toInt(), rs.value(2), rs.value(3), rs.value(4).toDate(),
                    rs.value(5).toInt());
    return result;
}

std::optional<DatedSlab> DatedSlabs::find(const QString& productCode, const QString& kind) const {
    const auto it = slabs_.constFind(slabKey(productCode, kind));
    if (it == slabs_.constEnd()) return std::nullopt;
    return it->slab;
}

QList<std::pair<int, DatedSlab>> DatedSlabs::ofProduct(const QString& productCode) const {
    QList<std::pair<int, DatedSlab>> found;
    if (slabs_.isEmpty()) return found;
    QString key = slabKey(productCode, QString());
    const qsizetype product = key.size();
    key.reserve(product + 16);
    const QStringList& kinds = lowerKinds();
    for (int kind = 0; kind < kinds.size(); ++kind) {
        key.truncate(product);
        key += kinds.at(kind);
        const auto it = slabs_.constFind(key);
        if (it != slabs_.constEnd()) found.append({kind, it->slab});
    }
    return found;
}
