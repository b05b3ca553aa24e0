#include "sales/CounterSalesPricing.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/TaxLookups.h"
#include "sales/SalesVat.h"

#include <QHash>

namespace {

const char* const kKinds[] = {"tax1", "tax2", "tax3", "vat", "abatment", "surcharge", "discount", "Cess"};

Money percentOf(Money percent, Money base) { return percent * base / 100; }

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

CounterSalesPricing::Slabs CounterSalesPricing::slabs(const QString& productCode) {
    Slabs s;
    Recordset ps = conn_.openRecordset(
        QStringLiteral("SELECT tax1, tax2, tax3, vat, abatment, surcharge, discount, Cess, CessOn FROM productslab "
                       "WHERE pcode = ? AND purchase = 0"),
        {productCode.trimmed()});
    if (ps.eof()) return s;
    s.found = true;
    const QVariant cessOn = ps.value(QStringLiteral("CessOn"));
    s.cessOn = cessOn.isNull() || cessOn.toString().trimmed().isEmpty() ? 0 : qint16(cessOn.toInt());
    QHash<int, QStringList> kindsOfCode;
    QVariantList codes;
    for (const char* k : kKinds) {
        const QVariant v = ps.value(QString::fromLatin1(k));
        if (v.isNull()) continue;
        const int code = v.toInt();
        if (!kindsOfCode.contains(code)) codes << code;
        kindsOfCode[code] << QString::fromLatin1(k).toLower();
    }
    if (codes.isEmpty()) return s;
    QStringList marks;
    for (int i = 0; i < codes.size(); ++i) marks << QStringLiteral("?");
    Recordset rows = conn_.openRecordset(
        QStringLiteral("SELECT Code, Rate, StartDate, EndDate FROM slabdet WHERE Code IN (%1) ORDER BY Code, SlNo")
            .arg(marks.join(QLatin1Char(','))),
        codes);
    QHash<QString, QList<Money>> validByKind;
    for (; !rows.eof(); rows.moveNext()) {
        const int code = rows.value(QStringLiteral("Code")).toInt();
        const Money rate = rows.money(QStringLiteral("Rate"));
        const bool valid = rows.value(QStringLiteral("StartDate")).toDate() <= date_ &&
                           rows.value(QStringLiteral("EndDate")).toDate() >= date_;
        for (const QString& kind : kindsOfCode.value(code)) {
            if (kind == QLatin1String("discount") && !s.discountAnyDate) s.discountAnyDate = rate;
            if (valid) validByKind[kind] << rate;
        }
    }
    for (const char* k : kKinds) {
        const QString kind = QString::fromLatin1(k).toLower();
        for (const Money& r : validByKind.value(kind)) s.valid << SlabRow{kind, r};
    }
    return s;
}

CounterSalesPricing::Batch CounterSalesPricing::batch(const QString& productCode, const QString& batchCode) {
    Batch b;
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT MRP, PTR, salesrate, cf FROM productbatch WHERE pcode = ? AND batchcode = ?"),
        {productCode.trimmed(), batchCode.trimmed()});
    if (rs.eof()) return b;
    b.found = true;
    b.mrp = rs.money(QStringLiteral("MRP"));
    b.ptr = rs.money(QStringLiteral("PTR"));
    b.salesRate = rs.money(QStringLiteral("salesrate"));
    b.cf = rs.value(QStringLiteral("cf")).toInt();
    return b;
}

Money CounterSalesPricing::basisRate(const QString& productCode, const Batch& b) {
    switch (GiveVatOn(conn_, productCode.trimmed(), 0)) {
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
            if (GiveVatOn(conn_, line.productCode.trimmed(), 0) == -1)
                vat = SalesVat::value(
                    SalesVat::GetVatFreeSales(conn_, line.productCode, line.batchCode, 0, r.rate, base));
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
