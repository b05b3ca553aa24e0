#include "sales/CounterSalesPricing.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/TaxSwitches.h"
#include "core/state/ProgramState.h"
#include "core/stock/LineTaxes.h"
#include "core/stock/TaxLookups.h"
#include "sales/SalesLineEngine.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

const char* const kKinds[] = {"tax1", "tax2", "tax3", "vat", "abatment", "surcharge", "discount", "Cess"};

// Codes read for many lines at once: statements of at most this many.
constexpr qsizetype kChunk = 500;

// The productslab columns pricing reads.
const QString kHeadColumns =
    QStringLiteral("tax1, tax2, tax3, vat, abatment, surcharge, discount, Cess, CessOn, VatOn");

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
    const TaxSwitches tax = TaxSwitches::current();
    return {.vatTaxEnabled = tax.vatEnabled, .discAfter = tax.discountAfter, .salesFree = tax.salesFree,
            .vatForFree = tax.vatForFree};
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
                .arg(LedgerSql::placeholders(part.size())),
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
        const auto engineKind = LineTaxes::kindOf(kind);
        for (const Money& r : validByKind.value(kind)) s.valid << LineTaxes::SlabRow{*engineKind, r, s.cessOn};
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
                .arg(kHeadColumns, LedgerSql::placeholders(part.size())),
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
                .arg(LedgerSql::placeholders(part.size())),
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
    for (const LineTaxes::SlabRow& r : s.valid) {
        switch (r.kind) {
        case LineTaxes::Kind::Discount:
            if (!discount) discount = r.rate;
            break;
        case LineTaxes::Kind::Tax1: line.tax1Per = r.rate; break;
        case LineTaxes::Kind::Tax2: line.tax2Per = r.rate; break;
        case LineTaxes::Kind::Tax3: line.tax3Per = r.rate; break;
        case LineTaxes::Kind::Vat: line.vatPer = r.rate; break;
        case LineTaxes::Kind::Cess: line.cessPer = r.rate; break;
        case LineTaxes::Kind::Abatement:
        case LineTaxes::Kind::Surcharge: break;
        }
    }
    return discount.value_or(Money());
}

Money CounterSalesPricing::basisPrice(const QString& productCode, const Batch& b, int unitFactor) {
    const Money column = basisRate(productCode, b);
    const int divisor = unitFactor == 1 ? b.cf : 1;
    if (column.isZero() || divisor == 0) return Money();
    return column.dividedHalfAway(Money(divisor), 2);
}

Money CounterSalesPricing::GiveBasisVat(const CounterSalesLine& line, Money vatPercent, Money discount, int unitFactor) {
    const Batch b = batch(line.productCode, line.batchCode);
    if (!b.found) return Money();
    return SalesLineEngine::basisVat(basisPrice(line.productCode, b, unitFactor), line.qty, vatPercent, discount,
                                     settings_.discAfter);
}

Money CounterSalesPricing::GiveFreeVat(const CounterSalesLine& line, Money vatPercent) {
    const Batch b = batch(line.productCode, line.batchCode);
    if (!b.found) return Money();
    // Free goods are typed in the line's unit (they move (quantity + free) x cf), so they are valued at
    // the price of that unit, as the sold quantity is.
    const Money unitPrice = basisPrice(line.productCode, b, line.isSingle() ? 1 : b.cf);
    return LineTaxes::freeQuantityVat(unitPrice, line.freeQty, LineTaxes::FreeUnit::BaseUnits, 1, vatPercent);
}

void CounterSalesPricing::sbSetLineMrp(CounterSalesLine& line) {
    const Batch b = batch(line.productCode, line.batchCode);
    if (!b.found) return;
    line.mrp = BatchPricing::perUnit(b.mrp, b.cf, line.packing);
}

Money CounterSalesPricing::GiveUnitSalesRate(const QString& productCode, const QString& batchCode, const QString& unit) {
    const Batch b = batch(productCode, batchCode);
    if (!b.found) return Money();
    return BatchPricing::perUnit(b.salesRate, b.cf, unit);
}

void CounterSalesPricing::price(CounterSalesLine& line) {
    if (line.category == 1)
        ProdSlabTaxAmt(line);
    else
        ProdMrpVatAmt(line);
}

SalesLineRules CounterSalesPricing::rules() const {
    SalesLineRules r = SalesLineRules::counterBill();
    r.vatOn = settings_.vatTaxEnabled;
    r.discountAfterTax = settings_.discAfter;
    r.freeEntered = settings_.salesFree;
    r.vatForFree = settings_.vatForFree;
    r.decimals = gDecimalPlaces;
    return r;
}

void CounterSalesPricing::ProdSlabTaxAmt(CounterSalesLine& line) {
    if (line.productCode.trimmed().isEmpty()) return;
    const Batch b = batch(line.productCode, line.batchCode);
    const Slabs s = slabs(line.productCode);
    SalesLineFacts facts;
    facts.rows = s.valid;
    facts.discountSlabAnyDate = s.discountAnyDate;
    facts.batchFound = b.found;
    if (LineTaxes::firstOf(s.valid, LineTaxes::Kind::Vat) && settings_.vatTaxEnabled) {
        // The VAT of the sold quantity on the product's basis price: per base unit
        // for a single-unit line, per pack for a pack line of a known batch.
        facts.vatBasisNamed = vatOn(line.productCode) != -1;
        if (facts.vatBasisNamed && b.found)
            facts.basisPrice = basisPrice(line.productCode, b, !line.isSingle() ? b.cf : 1);
    }
    facts.freeVat = [&](Money rate) { return GiveFreeVat(line, rate); };
    SalesLineEntry entry;
    entry.quantity = line.qty;
    entry.free = line.freeQty;
    entry.rate = line.rate;
    entry.typedDiscount = line.disc;
    entry.singleUnit = line.isSingle();
    const SalesLinePrice p = SalesLineEngine::nonMedicine(entry, facts, rules());
    const LineTaxes::Pass& t = p.taxes;
    const Money cess = t.cess.value_or(Money());
    line.tax1Amt = round2(t.taxOf(0));
    line.tax2Amt = round2(t.taxOf(1));
    line.tax3Amt = round2(t.taxOf(2));
    line.vatAmt = round2(t.vat + t.freeVat);
    line.freeVatAmt = round2(p.freeVat);
    line.discAmt = round2(p.discount);
    line.cessAmt = round2(cess);
    // The discount after tax is told, not taken off the amount.
    line.amount = round2(p.net + t.taxOf(0) + t.taxOf(1) + t.taxOf(2) + t.vat + t.freeVat + cess);
}

void CounterSalesPricing::ProdMrpVatAmt(CounterSalesLine& line) {
    if (line.productCode.trimmed().isEmpty() || line.rate.isZero()) return;
    const Slabs s = slabs(line.productCode);
    SalesLineFacts facts;
    facts.rows = s.valid;
    if (LineTaxes::takesVatFromMrp(facts.rows, settings_.vatTaxEnabled)) sbSetLineMrp(line);
    SalesLineEntry entry;
    entry.quantity = line.qty;
    entry.free = line.freeQty;
    entry.rate = line.rate;
    entry.typedDiscount = line.disc;
    entry.mrp = line.mrp;
    entry.batchRate = companyFormat(GiveUnitSalesRate(line.productCode, line.batchCode, line.packing));
    const SalesLinePrice p = SalesLineEngine::medicine(entry, facts, rules());
    // A rate still the batch's sales rate takes the VAT and cess on; the amount holds them.
    line.rate = p.rate;
    line.amount = round2(p.net);
    line.vatAmt = round2(p.mrpTaxes.vat);
    line.freeVatAmt = round2(p.freeVat);
    line.discAmt = round2(p.discount);
    line.cessAmt = round2(p.mrpTaxes.cess);
}
