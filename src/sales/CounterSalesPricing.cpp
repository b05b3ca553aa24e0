#include "sales/CounterSalesPricing.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/TaxLookups.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

const char* const kKinds[] = {"tax1", "tax2", "tax3", "vat", "abatment", "surcharge", "discount", "Cess"};

Money percentOf(Money percent, Money base) { return percent * base / 100; }

// Codes read for many lines at once: statements of at most this many.
constexpr qsizetype kChunk = 500;

// The productslab columns pricing reads.
const QString kHeadColumns =
    QStringLiteral("tax1, tax2, tax3, vat, abatment, surcharge, discount, Cess, CessOn, VatOn");

QString marks(qsizetype n) {
    QStringList m;
    m.reserve(n);
    for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

// A code as the server compares it: letter case and trailing blanks aside.
QString folded(const QString& code) {
    qsizetype n = code.size();
    while (n > 0 && code.at(n - 1) == QLatin1Char(' ')) --n;
    return code.left(n).toCaseFolded();
}

QString pairKey(const QString& product, const QString& batch) { return product + QChar(0x1f) + batch; }

// A figure shown through the company's number format and read back.
Money companyFormat(Money m) { return Money::fromLeadingNumber(fnFormatNumber(m)); }

}  // namespace

CounterPricingSettings CounterPricingSettings::current() {
    CounterPricingSettings s;
    s.vatTaxEnabled = gTaxInfo.VatSlabs;
    s.discAfter = gBlnDiscAfter;
    s.salesFree = gSalesFree;
    s.vatForFree = gBlnVatForFree;
    return s;
}

CounterSalesPricing::SlabHead CounterSalesPricing::readHead(const Recordset& rs) {
    SlabHead h;
    h.found = true;
    for (int i = 0; i < 8; ++i) h.kinds[i] = rs.value(QString::fromLatin1(kKinds[i]));
    h.cessOn = rs.value(QStringLiteral("CessOn"));
    h.vatOn = rs.value(QStringLiteral("VatOn"));
    return h;
}

QVariantList CounterSalesPricing::codesOf(const SlabHead& head) {
    QVariantList codes;
    for (const QVariant& v : head.kinds)
        if (!v.isNull() && !codes.contains(v.toInt())) codes << v.toInt();
    return codes;
}

CounterSalesPricing::PeriodsByCode CounterSalesPricing::readPeriods(const QVariantList& codes) {
    PeriodsByCode periods;
    for (qsizetype from = 0; from < codes.size(); from += kChunk) {
        const QVariantList part = codes.mid(from, kChunk);
        Recordset rows = conn_.openRecordset(
            QStringLiteral("SELECT Code, Rate, StartDate, EndDate FROM slabdet WHERE Code IN (%1) ORDER BY Code, SlNo")
                .arg(marks(part.size())),
            part);
        for (; !rows.eof(); rows.moveNext())
            periods[rows.value(QStringLiteral("Code")).toInt()] << SlabPeriod{
                rows.money(QStringLiteral("Rate")), rows.value(QStringLiteral("StartDate")).toDate(),
                rows.value(QStringLiteral("EndDate")).toDate()};
    }
    return periods;
}

CounterSalesPricing::Slabs CounterSalesPricing::slabsOf(const SlabHead& h, const PeriodsByCode& periods) const {
    Slabs s;
    if (!h.found) return s;
    s.found = true;
    s.cessOn = h.cessOn.isNull() || h.cessOn.toString().trimmed().isEmpty() ? 0 : qint16(h.cessOn.toInt());
    s.vatOn = h.vatOn.isNull() ? qint16(-1) : toInt16(Val(h.vatOn));
    QHash<int, QStringList> kindsOfCode;
    QList<int> codes;
    for (int i = 0; i < 8; ++i) {
        if (h.kinds[i].isNull()) continue;
        const int code = h.kinds[i].toInt();
        if (!kindsOfCode.contains(code)) codes << code;
        kindsOfCode[code] << QString::fromLatin1(kKinds[i]).toLower();
    }
    // The periods in code and SlNo order, as one query of the product's codes reads them.
    std::sort(codes.begin(), codes.end());
    QHash<QString, QList<Money>> validByKind;
    for (int code : std::as_const(codes))
        for (const SlabPeriod& p : periods.value(code)) {
            const bool valid = p.start <= date_ && p.end >= date_;
            for (const QString& kind : kindsOfCode.value(code)) {
                if (kind == QLatin1String("discount") && !s.discountAnyDate) s.discountAnyDate = p.rate;
                if (valid) validByKind[kind] << p.rate;
            }
        }
    for (const char* k : kKinds) {
        const QString kind = QString::fromLatin1(k).toLower();
        for (const Money& r : validByKind.value(kind)) s.valid << SlabRow{kind, r};
    }
    return s;
}

CounterSalesPricing::Slabs CounterSalesPricing::slabs(const QString& productCode) {
    const QString code = productCode.trimmed();
    if (const auto it = slabsRead_.constFind(folded(code)); it != slabsRead_.constEnd()) return *it;
    Recordset ps = conn_.openRecordset(
        QStringLiteral("SELECT %1 FROM productslab WHERE pcode = ? AND purchase = 0").arg(kHeadColumns), {code});
    if (ps.eof()) return Slabs();
    const SlabHead head = readHead(ps);
    return slabsOf(head, readPeriods(codesOf(head)));
}

qint16 CounterSalesPricing::vatOn(const QString& productCode) {
    const QString code = productCode.trimmed();
    if (const auto it = slabsRead_.constFind(folded(code)); it != slabsRead_.constEnd()) return it->vatOn;
    return GiveVatOn(conn_, code, 0);
}

Money CounterSalesPricing::Batch::rateOfType(int rateType) const {
    switch (rateType) {
    case 1: return salesRate2;
    case 2: return mrp;
    case 3: return ptr;
    default: return salesRate;
    }
}

CounterSalesPricing::Batch CounterSalesPricing::readBatch(const Recordset& rs) {
    Batch b;
    b.found = true;
    b.expiry = rs.value(QStringLiteral("expirydate")).toDate();
    b.packing = rs.text(QStringLiteral("Packing"));
    b.salesRate2 = rs.money(QStringLiteral("salesrate2"));
    b.mrp = rs.money(QStringLiteral("MRP"));
    b.ptr = rs.money(QStringLiteral("PTR"));
    b.salesRate = rs.money(QStringLiteral("salesrate"));
    b.cf = rs.value(QStringLiteral("cf")).toInt();
    b.nonMedicine = rs.value(QStringLiteral("Category")).toInt() == 1;
    return b;
}

CounterSalesPricing::Batch CounterSalesPricing::batch(const QString& productCode, const QString& batchCode) {
    const QString p = productCode.trimmed(), bc = batchCode.trimmed();
    if (const auto it = batchesRead_.constFind(pairKey(folded(p), folded(bc))); it != batchesRead_.constEnd())
        return *it;
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT b.expirydate, b.Packing, b.MRP, b.PTR, b.salesrate, b.salesrate2, b.cf, p.Category "
                       "FROM productbatch b "
                       "LEFT JOIN product p ON p.pCode = b.pcode WHERE b.pcode = ? AND b.batchcode = ?"),
        {p, bc});
    if (rs.eof()) return Batch();
    return readBatch(rs);
}

qint16 CounterSalesPricing::category(const QString& productCode, const QString& batchCode) {
    return batch(productCode, batchCode).nonMedicine ? 1 : 0;
}

void CounterSalesPricing::preload(const QList<CounterSalesLine>& lines) {
    // Rows are kept under their codes as the server compares them (letter case
    // and trailing blanks aside); a code that two rows would answer is left to
    // be read on its own.
    QStringList products;              // folded
    QHash<QString, QString> asAsked;   // folded code -> the code as a line gives it
    QSet<QString> pairs;
    for (const CounterSalesLine& l : lines) {
        const QString p = folded(l.productCode.trimmed());
        if (p.isEmpty()) continue;
        if (slabsRead_.contains(p)) continue;  // read before, with its batches then asked
        if (!asAsked.contains(p)) {
            asAsked.insert(p, l.productCode.trimmed());
            products << p;
        }
        pairs.insert(pairKey(p, folded(l.batchCode.trimmed())));
    }
    QHash<QString, int> slabRows, batchRows;  // rows answering each code or pair
    QHash<QString, SlabHead> heads;
    QHash<QString, Batch> batches;
    for (qsizetype from = 0; from < products.size(); from += kChunk) {
        const QStringList part = products.mid(from, kChunk);
        QVariantList params;
        for (const QString& p : part) params << asAsked.value(p);
        Recordset hs = conn_.openRecordset(
            QStringLiteral("SELECT pcode, %1 FROM productslab WHERE purchase = 0 AND pcode IN (%2)")
                .arg(kHeadColumns, marks(part.size())),
            params);
        for (; !hs.eof(); hs.moveNext()) {
            const QString p = folded(hs.text(QStringLiteral("pcode")));
            ++slabRows[p];
            heads.insert(p, readHead(hs));
        }
        Recordset bs = conn_.openRecordset(
            QStringLiteral("SELECT b.pcode, b.batchcode, b.expirydate, b.Packing, b.MRP, b.PTR, b.salesrate, "
                           "b.salesrate2, b.cf, p.Category FROM productbatch b "
                           "LEFT JOIN product p ON p.pCode = b.pcode WHERE b.pcode IN (%1)")
                .arg(marks(part.size())),
            params);
        for (; !bs.eof(); bs.moveNext()) {
            const QString pair =
                pairKey(folded(bs.text(QStringLiteral("pcode"))), folded(bs.text(QStringLiteral("batchcode"))));
            if (!pairs.contains(pair)) continue;
            ++batchRows[pair];
            batches.insert(pair, readBatch(bs));
        }
    }
    QVariantList codes;
    for (auto it = heads.constBegin(); it != heads.constEnd(); ++it)
        for (const QVariant& c : codesOf(*it))
            if (!codes.contains(c)) codes << c;
    const PeriodsByCode periods = readPeriods(codes);
    for (const QString& p : std::as_const(products))
        if (slabRows.value(p) <= 1) slabsRead_.insert(p, slabsOf(heads.value(p), periods));
    for (const QString& pair : std::as_const(pairs))
        if (batchRows.value(pair) <= 1) batchesRead_.insert(pair, batches.value(pair));
}

Money CounterSalesPricing::basisRate(const QString& productCode, const Batch& b) {
    switch (vatOn(productCode)) {
    case 0: return b.mrp;
    case 1: return b.ptr;
    default: return b.salesRate;
    }
}

Money CounterSalesPricing::fillSlabPercents(CounterSalesLine& line) {
    line.tax1Per = line.tax2Per = line.tax3Per = line.vatPer = line.cessPer = Money();
    if (line.productCode.trimmed().isEmpty()) return Money();
    const Slabs s = slabs(line.productCode);
    std::optional<Money> discount;
    for (const SlabRow& r : s.valid) {
        if (r.kind == QLatin1String("discount") && !discount) discount = r.rate;
        if (r.kind == QLatin1String("tax1")) line.tax1Per = r.rate;
        else if (r.kind == QLatin1String("tax2")) line.tax2Per = r.rate;
        else if (r.kind == QLatin1String("tax3")) line.tax3Per = r.rate;
        else if (r.kind == QLatin1String("vat")) line.vatPer = r.rate;
        else if (r.kind == QLatin1String("cess")) line.cessPer = r.rate;
    }
    return discount.value_or(Money());
}

Money CounterSalesPricing::GiveBasisVat(const CounterSalesLine& line, Money vatPercent, Money discount, int unitFactor) {
    const Batch b = batch(line.productCode, line.batchCode);
    if (!b.found) return Money();
    const Money column = basisRate(line.productCode, b);
    const int divisor = unitFactor == 1 ? b.cf : 1;
    if (column.isZero() || divisor == 0) return Money();
    const Money basis = round2(column / divisor);
    const Money value = basis * line.qty;
    return round2(percentOf(vatPercent, settings_.discAfter ? value : value - discount));
}

Money CounterSalesPricing::GiveFreeVat(const CounterSalesLine& line, Money vatPercent) {
    const Batch b = batch(line.productCode, line.batchCode);
    if (!b.found) return Money();
    const Money column = basisRate(line.productCode, b);
    if (column.isZero() || b.cf == 0) return Money();
    const Money basis = round2(column / b.cf);
    return round2(percentOf(vatPercent, basis * line.freeQty));
}

void CounterSalesPricing::sbSetLineMrp(CounterSalesLine& line) {
    const Batch b = batch(line.productCode, line.batchCode);
    if (!b.found) return;
    line.mrp = line.isSingle() && b.cf != 0 ? round2(b.mrp / b.cf) : round2(b.mrp);
}

Money CounterSalesPricing::GiveUnitSalesRate(const QString& productCode, const QString& batchCode, const QString& unit) {
    const Batch b = batch(productCode, batchCode);
    if (!b.found) return Money();
    const bool single = BatchPricing::isSingleUnit(unit);
    return single && b.cf != 0 ? round2(b.salesRate / b.cf) : round2(b.salesRate);
}

void CounterSalesPricing::price(CounterSalesLine& line) {
    if (line.category == 1)
        ProdSlabTaxAmt(line);
    else
        ProdMrpVatAmt(line);
}

void CounterSalesPricing::ProdSlabTaxAmt(CounterSalesLine& line) {
    if (line.productCode.trimmed().isEmpty()) return;
    Money a;
    int cf = 1;
    if (!line.isSingle()) {
        const Batch b = batch(line.productCode, line.batchCode);
        if (b.found) {
            a = line.rate * line.qty;
            cf = b.cf;
        }
    } else {
        a = round2(line.rate * line.qty);
    }
    const Slabs s = slabs(line.productCode);
    Money d;
    if (!s.discountAnyDate) {
        d = line.disc;
        a -= d;
    } else if (!settings_.discAfter) {
        d = percentOf(*s.discountAnyDate, a);
        a -= d;
    }
    Money base = a, running, t1, t2, t3, vat, freeVat, cess;
    bool takenTax[3] = {false, false, false};
    for (const SlabRow& r : s.valid) {
        const int taxIndex = r.kind == QLatin1String("tax1") ? 0 : r.kind == QLatin1String("tax2") ? 1
                             : r.kind == QLatin1String("tax3")                                   ? 2
                                                                                                 : -1;
        if (taxIndex >= 0 && takenTax[taxIndex])
            running += percentOf(r.rate, a);
        else if (r.kind == QLatin1String("discount") && settings_.discAfter)
            d += percentOf(r.rate, running + a);
        if (taxIndex == 0) {
            t1 = percentOf(r.rate, a);
            running += t1;
            base += t1;
        } else if (taxIndex == 1) {
            t2 = percentOf(r.rate, base);
            running += t2;
            base += t2;
        } else if (taxIndex == 2) {
            t3 = percentOf(r.rate, base);
            running += t3;
            base += t3;
        }
        if (taxIndex >= 0) takenTax[taxIndex] = true;
        if (r.kind == QLatin1String("vat") && settings_.vatTaxEnabled) {
            if (vatOn(line.productCode) == -1)
                // VAT on free sales (SalesVat::GetVatFreeSales): the percentage
                // of the taxed amount, rounded once, for a batch that exists.
                vat = batch(line.productCode, line.batchCode).found ? (r.rate * base).dividedHalfAway(Money(100), 2)
                                                                   : Money();
            else
                vat = GiveBasisVat(line, r.rate, d, cf);
            running += vat;
            if (settings_.salesFree && !settings_.vatForFree) {
                running = round2(running);
                freeVat = Money();
            } else {
                freeVat = GiveFreeVat(line, r.rate);
                running += freeVat;
            }
        } else if (r.kind == QLatin1String("cess")) {
            const Money c = r.rate / 100;
            Money add;
            if (s.cessOn == 4 && running.isPositive())
                add = c * (vat + freeVat);
            else if (s.cessOn >= 1 && s.cessOn <= 3 && a.isPositive())
                add = c * (s.cessOn == 1 ? t1 : s.cessOn == 2 ? t2 : t3);
            else if (s.cessOn == 0 && a.isPositive())
                add = c * a;
            else
                continue;
            cess = add;
            running += add;
        }
    }
    line.tax1Amt = round2(t1);
    line.tax2Amt = round2(t2);
    line.tax3Amt = round2(t3);
    line.vatAmt = round2(vat + freeVat);
    line.discAmt = round2(d);
    line.cessAmt = round2(cess);
    line.amount = round2(a + t1 + t2 + t3 + vat + freeVat + cess);
}

void CounterSalesPricing::ProdMrpVatAmt(CounterSalesLine& line) {
    if (line.productCode.trimmed().isEmpty() || line.rate.isZero()) return;
    const Slabs s = slabs(line.productCode);
    Money v, bigV, w, c;
    for (const SlabRow& r : s.valid) {
        if (r.kind == QLatin1String("vat") && settings_.vatTaxEnabled) {
            sbSetLineMrp(line);
            const Money netMrp = line.mrp * 100 / (r.rate + Money(100));
            v = percentOf(r.rate, netMrp);
            bigV = v * (line.freeQty + line.qty);
        } else if (r.kind == QLatin1String("cess") && s.cessOn == 4 && v.isPositive()) {
            const Money rate = r.rate / 100;
            w = rate * v;
            c = rate * bigV;
        }
    }
    const Money lineRate = companyFormat(GiveUnitSalesRate(line.productCode, line.batchCode, line.packing));
    if (line.rate == lineRate) line.rate = round2(v + lineRate + w);
    Money gross = companyFormat(line.rate * (line.qty + line.freeQty));
    Money d;
    std::optional<Money> discountSlab;
    for (const SlabRow& r : s.valid)
        if (r.kind == QLatin1String("discount")) {
            discountSlab = r.rate;
            break;
        }
    if (!discountSlab) {
        d = line.disc;
        gross -= d;
    } else if (!settings_.discAfter) {
        d = percentOf(*discountSlab, line.rate * line.qty);
        gross -= d;
    }
    line.amount = round2(gross);
    line.vatAmt = round2(bigV);
    line.discAmt = round2(d);
    line.cessAmt = round2(c);
}
