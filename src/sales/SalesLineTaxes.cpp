#include "sales/SalesLineTaxes.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/KeptTexts.h"
#include "core/db/Recordset.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/state/TaxSwitches.h"
#include "core/stock/BatchRates.h"
#include "core/stock/LineTaxes.h"
#include "core/stock/SinglePack.h"
#include "core/stock/TaxLookups.h"
#include "sales/BatchPricing.h"
#include "sales/SalesMrp.h"
#include "sales/SalesVat.h"

#include <algorithm>

namespace {

constexpr qint16 kSalesSide = 0;

Money value(const QString& text) {
    return SalesLine::value(text);
}

// A figure as the company's number format shows it, read back as a number.
Money companyValue(Money m) {
    return Money::fromLeadingNumber(fnFormatNumber(m));
}

int companyDecimals() {
    return std::clamp(int(gDecimalPlaces), 0, 4);
}

// The text of the preload's statement for its shape: `codes` products,
// `pairValues` values of batch pairs (two a pair), `slabsOnly` products whose
// VAT slab alone is read, the columns read beside and the caller's part.
QString preloadSql(bool readProducts, bool vatAlone, qsizetype codes, qsizetype pairValues, qsizetype slabsOnly,
                   const QStringList& also, const SalesLineTaxes::AlsoPart* part) {
    QStringList parts;
    if (readProducts) {
        QStringList pairMarks;
        for (qsizetype i = 0; i < pairValues; i += 2) pairMarks << QStringLiteral("(?, ?)");
        parts << QStringLiteral("(SELECT 0 AS part, p.pCode AS pcode, p.category AS figure, NULL AS batchcode, "
                                "NULL AS cf, NULL AS MRP, NULL AS PTR, NULL AS Salesrate, NULL AS Salesrate2, "
                                "NULL AS purrate FROM product p WHERE p.category = 1 AND p.pCode IN (%1)%2)")
                     .arg(LedgerSql::placeholders(codes),
                          vatAlone ? QString()
                                   : QStringLiteral(" AND (SELECT 1 FROM productbatch b WHERE b.pcode = p.pCode "
                                                    "LIMIT 1) IS NOT NULL"))
              << QStringLiteral("(SELECT 2, pcode, NULL, batchcode, cf, MRP, PTR, Salesrate, Salesrate2, purrate "
                                "FROM productbatch WHERE (pcode, batchcode) IN (%1))")
                     .arg(pairMarks.join(QStringLiteral(", ")));
    }
    if (readProducts && !vatAlone) {
        // The periods of every kind and the bases in one read of the slab
        // rows: each row's periods as part 3, the row itself as part 5.
        parts << QStringLiteral("(") +
                     DatedSlabs::queryWithRowsSql(
                         codes, QStringLiteral("IF(k.kind = 0, 5, 3), p.pcode, IF(k.kind = 0, NULL, k.kind), "
                                               "d.StartDate, d.SlNo, d.Rate, IF(k.kind = 0, NULL, p.CessOn), "
                                               "IF(k.kind = 0, p.VatOn, NULL), NULL, NULL")) +
                     QStringLiteral(")");
    }
    if (slabsOnly > 0) {
        const int vatKind = 1 << kSlabKinds.indexOf(QStringLiteral("Vat"));
        parts << QStringLiteral("(SELECT 3, s.pcode, s.kind, s.StartDate, s.SlNo, s.Rate, s.CessOn, NULL, NULL, NULL "
                                "FROM (") +
                     DatedSlabs::querySql(slabsOnly, vatKind) + QStringLiteral(") s)");
    }
    if (readProducts && vatAlone)
        parts << QStringLiteral("(SELECT 5, pcode, NULL, NULL, NULL, NULL, NULL, VatOn, NULL, NULL "
                                "FROM productslab WHERE purchase = 0 AND pcode IN (%1))")
                     .arg(LedgerSql::placeholders(codes));
    // The columns read beside, in a row of their own: in the figure column and
    // the batches' price columns, numbers there as in the other parts (the
    // batch code and cf keep their types).
    if (!also.isEmpty()) {
        QStringList cells = also;
        while (cells.size() < SalesLineTaxes::kAlsoReadColumns) cells << QStringLiteral("NULL");
        parts << QStringLiteral("(SELECT 4, NULL, ") + cells.first() + QStringLiteral(", NULL, NULL, ") +
                     cells.mid(1).join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    if (part) parts << QStringLiteral("(SELECT 6, ") + part->columns + part->tail + QLatin1Char(')');
    return parts.join(QStringLiteral(" UNION ALL "));
}

bool rateMissing(const SalesLine& line) {
    return line.rate.trimmed().isEmpty() || value(line.rate).isZero();
}

// A date the server gave as text ("yyyy-MM-dd", in a column of mixed
// types), or as a date.
QDate isoDate(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    const QString t = v.toString();
    const auto digits = [&](int from, int n) {
        int x = 0;
        for (int i = from; i < from + n; ++i) {
            const char16_t c = t.at(i).unicode();
            if (c < u'0' || c > u'9') return -1;
            x = x * 10 + (c - u'0');
        }
        return x;
    };
    if (t.size() >= 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-')) {
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        if (y >= 0 && m >= 0 && d >= 0) return QDate(y, m, d);
    }
    return QDate::fromString(t.left(10), Qt::ISODate);
}

Outcome failed(const std::exception& e) {
    return Outcome::failure(e, kProductName, MsgBox::NoIcon);
}

bool isAscii(QStringView s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}
// A code as the server compares it (letter case and blanks at either end
// aside: its trimmed small letters) added to `to`. The codes and batches of
// nearly every line are ASCII, folded here without the copies trimmed() and
// toLower() make, the lines' keys being made for every line of a save.
void appendFolded(QString& to, QStringView s) {
    if (!isAscii(s)) {
        to += s.trimmed().toString().toLower();
        return;
    }
    // Written in place past what `to` holds (its room reserved by the
    // callers), not a character at a time through append.
    const QStringView t = s.trimmed();
    const qsizetype at = to.size();
    to.resize(at + t.size());
    char16_t* out = reinterpret_cast<char16_t*>(to.data()) + at;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        *out++ = u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
    }
}

// Codes as the server compares them.
QString folded(const QString& code) {
    QString key;
    key.reserve(code.size());
    appendFolded(key, code);
    return key;
}
// A batch's key, of its product's folded code.
QString pairKey(const QString& foldedProduct, const QString& b) {
    QString key;
    key.reserve(foldedProduct.size() + 1 + b.size());
    key += foldedProduct;
    key += QLatin1Char('\x1f');
    appendFolded(key, b);
    return key;
}
QString batchKey(const QString& p, const QString& b) {
    QString key;
    key.reserve(p.size() + 1 + b.size());
    appendFolded(key, p);
    key += QLatin1Char('\x1f');
    appendFolded(key, b);
    return key;
}

}  // namespace

SalesTaxSettings SalesTaxSettings::current() {
    const TaxSwitches c = TaxSwitches::current();
    SalesTaxSettings s;
    for (int i = 0; i < 3; ++i) s.taxLabel[i] = c.taxName[i];
    s.taxDiscount = c.discountEnabled;
    s.taxVat = c.vatEnabled;
    s.discAfter = c.discountAfter;
    s.vatForFree = c.vatForFree;
    s.salesFree = c.salesFree;
    return s;
}

SalesLineTaxes::SalesLineTaxes(Connection& conn, const SalesTaxSettings& settings, const SalesLineContext& context)
    : conn_(conn), settings_(settings), context_(context) {
    mrpRefresh_ = [this](SalesLine& line) {
        // A batch the preload read is not asked for again; one it found missing leaves the cell.
        const QString pair = batchKey(line.code, line.batch);
        if (preloadedBatches_.contains(pair)) {
            const auto it = batches_.constFind(pair);
            return it == batches_.constEnd() ? Outcome::done() : SalesMrp::fillFrom(line, it->mrp, it->cf, false);
        }
        return SalesMrp::FillRowMRP(conn_, line);
    };
}

Outcome SalesLineTaxes::calculate(SalesLine& line, qint16 category) {
    return category == 1 ? CalcProdTaxes(line) : CalcMedicineProdTaxes(line);
}

bool SalesLineTaxes::preload(const QList<SalesLine>& lines, const QList<PartyReadColumn>& alsoRead,
                             QVariantList* alsoValues, const QStringList& vatSlabsAlso, const AlsoPart* part,
                             LineSlabs lineSlabs) {
    SentPreload sent = sendPreload(lines, alsoRead, vatSlabsAlso, part, lineSlabs);
    return takePreload(sent, alsoValues);
}

SalesLineTaxes::SentPreload SalesLineTaxes::sendPreload(const QList<SalesLine>& lines,
                                                        const QList<PartyReadColumn>& alsoRead,
                                                        const QStringList& vatSlabsAlso, const AlsoPart* part,
                                                        LineSlabs lineSlabs) {
    const bool vatAlone = lineSlabs == LineSlabs::VatAlone;
    Q_ASSERT(alsoRead.size() <= kAlsoReadColumns);
    SentPreload sent;
    sent.alsoCount = int(alsoRead.size());
    sent.vatAlone = vatAlone;
    QStringList products;  // as the lines give them, once each
    QSet<QString>& productKeys = sent.productKeys;
    QSet<QString>& pairKeys = sent.pairKeys;
    QVariantList pairs;
    for (const SalesLine& l : lines) {
        const QString p = l.code.trimmed();
        if (p.isEmpty()) continue;
        const QString key = folded(p);
        if (!productKeys.contains(key)) {
            productKeys.insert(key);
            products << p;
        }
        const QString pair = pairKey(key, l.batch);
        if (!pairKeys.contains(pair)) {
            pairKeys.insert(pair);
            pairs << p << l.batch.trimmed();
        }
    }
    // A product read with every slab counts for a VAT-alone preload too, not the other way round.
    const bool read =
        std::all_of(productKeys.cbegin(), productKeys.cend(),
                    [&](const QString& k) {
                        return preloadedProducts_.contains(k) || (vatAlone && basesRead_.contains(k));
                    }) &&
        std::all_of(pairKeys.cbegin(), pairKeys.cend(),
                    [this](const QString& k) { return preloadedBatches_.contains(k); });
    const bool readProducts = !products.isEmpty() && !read;
    sent.readProducts = readProducts;
    // The products whose VAT slab alone is asked, not read before nor with the lines'.
    QStringList slabsOnly;
    QSet<QString>& slabOnlyKeys = sent.slabOnlyKeys;
    for (const QString& c : vatSlabsAlso) {
        const QString p = c.trimmed();
        const QString k = folded(p);
        if (p.isEmpty() || productKeys.contains(k) || preloadedProducts_.contains(k) || vatRead_.contains(k) ||
            slabOnlyKeys.contains(k))
            continue;
        slabOnlyKeys.insert(k);
        slabsOnly << p;
    }
    // The columns read beside, their values in their order.
    QStringList also;
    QVariantList alsoParams;
    for (const PartyReadColumn& c : alsoRead) {
        also << c.sql;
        alsoParams << c.value;
    }
    if (!readProducts && slabsOnly.isEmpty()) {
        if (alsoRead.isEmpty()) return sent;
        sent.sent = true;
        sent.alsoOnly = true;
        sent.query = conn_.sendQuery(QStringLiteral("SELECT ") + also.join(QStringLiteral(", ")), alsoParams);
        return sent;
    }
    const QVariantList codes(products.cbegin(), products.cend());
    // In one statement, its parts in turn: GiveCategory (a product's category
    // counts once it has a batch: only a category 1 product's is asked, any
    // other reads as 0, and its batch is looked up for it alone, where an
    // EXISTS would read every batch of the products first; of a VAT-alone
    // preload a batch of its lines read beside shows it, and a product of
    // category 1 none of whose lines' batches is on file is asked as it
    // comes), the batches' figures, the periods valid on the bill date of
    // the products' slabs (DatedSlabs' own query: its kind, period start,
    // SlNo, rate and cess basis in the figure, batch code, cf, MRP and PTR
    // columns), every slab row's GiveVatOn basis (0 without a slab row, -1
    // for none named; in the Salesrate column), and the columns read
    // beside. The periods and the bases of the lines' products come from
    // one read of their slab rows (DatedSlabs::queryWithRowsSql), the
    // periods still found by their slab's key. The products whose VAT slab
    // alone is asked (the lines' own too, of a VAT-alone preload) have a
    // periods' part of their own, of that kind only, and the bases of a
    // VAT-alone preload a part of their own.
    // The statement's text depends only on its shape (the counts of codes,
    // pairs and products asked for their VAT slab alone, the columns read
    // beside and the caller's part): made once for each shape met and kept for
    // the thread, so a save builds only its values.
    if (readProducts && vatAlone) slabsOnly = products + slabsOnly;
    const bool withPart = part && readProducts;
    QString shape = QStringLiteral("%1 %2 %3 %4 %5 ")
                        .arg(readProducts ? (vatAlone ? 2 : 1) : 0)
                        .arg(codes.size())
                        .arg(pairs.size())
                        .arg(slabsOnly.size())
                        .arg(also.size());
    shape += also.join(QChar(0x1f));
    if (withPart) shape += QChar(0x1e) + part->columns + QChar(0x1e) + part->tail;
    thread_local KeptTexts texts;
    const QString& text = texts.of(shape, [&] {
        return preloadSql(readProducts, vatAlone, codes.size(), pairs.size(), slabsOnly.size(), also,
                          withPart ? part : nullptr);
    });
    QVariantList params;
    if (readProducts) params << codes << pairs;
    if (readProducts && !vatAlone) params << DatedSlabs::queryValues(products, kSalesSide, context_.billDate);
    if (!slabsOnly.isEmpty()) params << DatedSlabs::queryValues(slabsOnly, kSalesSide, context_.billDate);
    if (readProducts && vatAlone) params << codes;
    if (!also.isEmpty()) params << alsoParams;
    if (withPart) {
        params << part->params;
        sent.part = *part;
    }
    sent.sent = true;
    sent.query = conn_.sendQuery(text, params);
    return sent;
}

bool SalesLineTaxes::takePreload(SentPreload& sent, QVariantList* alsoValues) {
    if (alsoValues) alsoValues->clear();
    if (!sent.sent) return false;
    sent.sent = false;
    const Recordset rs = sent.query.take();
    if (sent.alsoOnly) {
        if (alsoValues)
            for (int i = 0; i < sent.alsoCount; ++i) *alsoValues << rs.value(i);
        return false;
    }
    const DataTable& t = rs.table();
    DatedSlabs slabs;
    QSet<QString> batched;  // the products of the batches read
    const bool vatAlone = sent.vatAlone;
    // A product read again takes its category as read now (none read: not 1).
    if (sent.readProducts)
        for (const QString& k : sent.productKeys) categories_.remove(k);
    QVariantList alsoRows(sent.alsoCount);
    for (int r = 0; r < t.rowCount(); ++r) {
        const QVector<QVariant>& row = t.row(r);
        const QVariant& v = row.at(2);
        switch (row.at(0).toInt()) {
        case 0: categories_.insert(folded(row.at(1).toString()), !v.isNull() && Val(v) == 1 ? 1 : 0); break;
        case 2:
            batches_.insert(batchKey(row.at(1).toString(), row.at(3).toString()),
                            Batch{row.at(4), row.at(5), row.at(6), row.at(7), row.at(8), row.at(9), row.at(1),
                                  row.at(3)});
            if (vatAlone) batched.insert(folded(row.at(1).toString()));
            break;
        case 3:
            slabs.take(row.at(1).toString(), int(Val(v)), row.at(5), row.at(6), isoDate(row.at(3)), int(Val(row.at(4))));
            break;
        case 5: {
            const QVariant& basis = row.at(7);
            vatOn_.insert(folded(row.at(1).toString()), basis.isNull() ? qint16(-1) : toInt16(Val(basis)));
            break;
        }
        case 6:
            if (sent.part && sent.part->row) sent.part->row(row);
            break;
        default:
            for (qsizetype i = 0; i < alsoRows.size(); ++i) alsoRows[i] = row.at(i == 0 ? 2 : 4 + i);
        }
    }
    if (alsoValues) *alsoValues = alsoRows;
    slabs_.merge(slabs);
    if (sent.readProducts) {
        if (vatAlone) {
            basesRead_.unite(sent.productKeys);
            vatRead_.unite(sent.productKeys);
        } else {
            preloadedProducts_.unite(sent.productKeys);
        }
        // A category 1 counts once the product has a batch.
        for (const QString& k : sent.productKeys) {
            if (vatAlone && categories_.value(k, 0) == 1 && !batched.contains(k)) categoryAsked_.insert(k);
            else categoryAsked_.remove(k);
        }
        preloadedBatches_.unite(sent.pairKeys);
    }
    vatRead_.unite(sent.slabOnlyKeys);
    return sent.part.has_value();
}

qint16 SalesLineTaxes::category(const QString& productCode) {
    const QString key = folded(productCode);
    if (!basesPreloaded(key) || categoryAsked_.contains(key)) return GiveCategory(conn_, productCode.trimmed());
    return categories_.value(key, 0);
}

Money SalesLineTaxes::freeVatOf(const SalesLine& line) {
    // The free goods' VAT is priced from the batch: a line whose batch is not
    // on file has none, whatever its product's category.
    const QString pair = batchKey(line.code, line.batch);
    if (preloadedBatches_.contains(pair) && !batches_.contains(pair)) return Money();
    if (category(line.code) != 1) return Money();
    SalesLine copy = line;
    const Breakdown last = breakdown;
    const qint16 lastCf = intLineCf;
    const bool lastTyped = typedDiscount;
    const Outcome priced = priceItem(copy, true);
    const Money freeVat = breakdown.freeVat;
    breakdown = last;
    intLineCf = lastCf;
    typedDiscount = lastTyped;
    if (!priced) throw std::runtime_error(priced.message().toStdString());
    return freeVat;
}

DatedSlabs SalesLineTaxes::slabsOf(const QString& productCode) {
    if (preloadedProducts_.contains(folded(productCode))) return slabs_;
    return DatedSlabs::load(conn_, {productCode}, kSalesSide, context_.billDate);
}

QList<LineTaxes::SlabRow> SalesLineTaxes::vatRowOf(const QString& productCode) {
    const QString key = folded(productCode);
    const bool read = preloadedProducts_.contains(key) || vatRead_.contains(key);
    const std::optional<DatedSlab> vat =
        (read ? slabs_ : slabsOf(productCode)).find(productCode, QStringLiteral("Vat"));
    if (!vat) return {};
    return {LineTaxes::SlabRow{LineTaxes::Kind::Vat, vat->rate, vat->cessOn}};
}

std::optional<DataTable> SalesLineTaxes::batchRowsRead(const QList<std::pair<QString, QString>>& pairs) const {
    DataTable rows({QStringLiteral("pcode"), QStringLiteral("batchcode"), QStringLiteral("cf"), QStringLiteral("MRP"),
                    QStringLiteral("salesrate"), QStringLiteral("salesrate2"), QStringLiteral("PTR")});
    QSet<QString> given;
    for (const auto& [product, batch] : pairs) {
        const QString pair = batchKey(product, batch);
        if (!preloadedBatches_.contains(pair)) return std::nullopt;
        const auto it = batches_.constFind(pair);
        if (it == batches_.constEnd() || given.contains(pair)) continue;
        given.insert(pair);
        rows.appendRow({it->product, it->batch, it->cf, it->mrp, it->salesRate, it->salesRate2, it->ptr});
    }
    return rows;
}

qint16 SalesLineTaxes::batchCf(const QString& productCode, const QString& batchCode) {
    const QString pair = batchKey(productCode, batchCode);
    if (!preloadedBatches_.contains(pair)) return GiveBatchCf(conn_, productCode, batchCode);
    const auto it = batches_.constFind(pair);
    if (it == batches_.constEnd()) return 0;
    return it->cf.isNull() ? qint16(1) : toInt16(Val(it->cf));
}

bool SalesLineTaxes::batchFound(const QString& productCode, const QString& batchCode) {
    const QString pair = batchKey(productCode, batchCode);
    if (!preloadedBatches_.contains(pair)) return SalesVat::batchExists(conn_, productCode, batchCode);
    return batches_.contains(pair);
}

qint16 SalesLineTaxes::vatOn(const QString& productCode) {
    const QString key = folded(productCode);
    if (!basesPreloaded(key)) return GiveVatOn(conn_, productCode, kSalesSide);
    return vatOn_.value(key, 0);
}

Money SalesLineTaxes::freeQuantityVat(Quantity free, const QString& productCode, const QString& batchCode,
                                      Money vatPercent, qint16 lineCf) {
    const QString key = folded(productCode);
    const QString pair = pairKey(key, batchCode);
    if (!preloadedBatches_.contains(pair) || !basesPreloaded(key))
        return giveFreeQtyVat(conn_, free, productCode, batchCode, kSalesSide, vatPercent, lineCf);
    const auto it = batches_.constFind(pair);
    if (it == batches_.constEnd()) return Money();
    return freeQtyVatFrom(vatOn(productCode), FreeVatPrices{it->mrp, it->ptr, it->salesRate, it->purRate, it->cf},
                          free, kSalesSide, vatPercent, lineCf);
}

SalesLineEntry SalesLineTaxes::entryOf(const SalesLine& line) {
    SalesLineEntry e;
    e.quantity = SalesLine::quantity(line.qty);
    e.free = SalesLine::quantity(line.free);
    e.rate = value(line.rate);
    e.typedDiscount = value(line.discount);
    e.mrp = value(line.mrp);
    return e;
}

SalesLineRules SalesLineTaxes::rules() const {
    SalesLineRules r = SalesLineRules::salesWindow();
    for (int i = 0; i < 3; ++i) r.taxOn[i] = !settings_.taxLabel[i].isEmpty();
    r.vatOn = settings_.taxVat;
    r.discountTax = settings_.taxDiscount;
    r.discountAfterTax = settings_.discAfter;
    r.freeEntered = settings_.salesFree;
    r.vatForFree = settings_.vatForFree;
    r.decimals = companyDecimals();
    return r;
}

Outcome SalesLineTaxes::CalcMedicineProdTaxes(SalesLine& line) {
    if (line.code.trimmed().isEmpty()) return Outcome::done();
    dblTaxedRate = Money();
    breakdown = {};
    try {
        if (rateMissing(line)) return Outcome::done();
        SalesLineFacts facts;
        facts.rows = LineTaxes::rowsOf(slabsOf(line.code), line.code);
        if (LineTaxes::takesVatFromMrp(facts.rows, settings_.taxVat))
            if (Outcome refreshed = mrpRefresh_(line); !refreshed.ok()) return refreshed;

        SalesLineEntry entry = entryOf(line);
        entry.batchRate = context_.rateTypeCode ? companyValue(rateByType(*context_.rateTypeCode, line.code,
                                                                           line.batch.trimmed(), line.pack.trimmed()))
                                                : entry.rate;
        const SalesLinePrice p = SalesLineEngine::medicine(entry, facts, rules());
        dblTaxedRate = p.taxedRate;
        // The Tot. Tax and the VAT and cess kept for the books as every window
        // and the details show them (LineTaxes::shownMrpTaxes).
        const LineTaxes::ShownMrpTaxes shown = LineTaxes::shownMrpTaxes(p.mrpTaxes, companyDecimals());
        line.tax = fnFormatNumber(shown.tax);
        breakdown.vatRate = p.mrpTaxes.vatRate;
        breakdown.vatAmount = shown.vat;
        // The line's cess rate is told where a cess was charged, as the details show it.
        breakdown.cessRate = p.mrpTaxes.cessRate;
        breakdown.cessAmount = shown.cess;
        breakdown.discPer = p.discountRate.value_or(Money());

        // The amount is made of the figures the row shows: its gross, less the
        // Tot. Disc as shown, plus the Tot. Tax as shown, so the lines add up
        // to the foot and to what the save books (no half paisa of an exact
        // discount tipping the amount's rounding the other way).
        line.discount = fnFormatNumber(p.discount);
        const Money amount = value(line.tax) + lineAmount(entry.rate, entry.quantity) - value(line.discount);
        line.amount = amount.toString(2);
        return Outcome::done();
    } catch (const std::exception& e) {
        return failed(e);
    }
}

Outcome SalesLineTaxes::CalcProdTaxes(SalesLine& line) {
    return priceItem(line, false);
}

Outcome SalesLineTaxes::priceItem(SalesLine& line, bool vatSlabAlone) {
    if (line.code.trimmed().isEmpty()) return Outcome::done();
    intLineCf = 1;
    typedDiscount = false;
    breakdown = {};
    try {
        if (rateMissing(line)) return Outcome::done();
        intLineCf = qint16(lineCf(line.pack, [&] { return batchCf(line.code, line.batch); }));

        SalesLineFacts facts;
        facts.rows = vatSlabAlone ? vatRowOf(line.code) : LineTaxes::rowsOf(slabsOf(line.code), line.code);
        // Only a VAT step asks whether the batch is on file.
        facts.batchFound = LineTaxes::firstOf(facts.rows, LineTaxes::Kind::Vat) && settings_.taxVat &&
                           batchFound(line.code, line.batch);
        facts.freeVat = [&](Money rate) {
            return freeQuantityVat(SalesLine::quantity(line.free), line.code, line.batch, rate, intLineCf);
        };
        const SalesLineEntry entry = entryOf(line);
        const SalesLinePrice p = SalesLineEngine::nonMedicine(entry, facts, rules());
        typedDiscount = p.typedDiscount;
        breakdown.discPer = p.discountRate.value_or(Money());
        for (int i = 0; i < 3; ++i) {
            breakdown.tax[i] = p.taxes.taxOf(i);
            breakdown.taxRate[i] = p.taxes.taxRate[i];
        }
        breakdown.vatRate = p.taxes.vatRate;
        breakdown.vatAmount = p.taxes.vat;
        breakdown.freeVat = p.taxes.freeVat;
        // The line's cess rate is told where a cess was charged, as the details show it.
        if (const Money cess = p.taxes.cess.value_or(Money()); cess.isPositive()) {
            breakdown.cessRate = p.taxes.cessRate;
            breakdown.cessAmount = cess;
        }

        line.discount = fnFormatNumber(p.discount);
        line.tax = fnFormatNumber(p.taxTotal);
        line.tax = value(line.tax).toString(2);

        const Money taxCell = value(line.tax);
        // The parts kept for the books add up to the Tot. Tax shown, the free
        // quantity's VAT beside them as the pass gave it (SalesLineEngine::shownTaxes).
        const SalesLineEngine::ShownTaxes shown = SalesLineEngine::shownTaxes(
            taxCell, breakdown.tax, breakdown.vatAmount, p.taxes.freeVat, breakdown.cessAmount, companyDecimals());
        for (int i = 0; i < 3; ++i) breakdown.tax[i] = shown.tax[i];
        breakdown.vatAmount = shown.vat;
        breakdown.cessAmount = shown.cess;
        // The line's own rate type, whatever the rate box last held.
        const bool mrpRateType = line.rateType.trimmed() == QLatin1String("MRP");
        // The amount is made of the figures the row shows (its gross, the Tot.
        // Disc and Tot. Tax as shown), as the medicine's. A discount slab
        // taken after tax comes off after the tax; any other discount is the
        // one the net value was taxed after.
        const bool afterTax = settings_.discAfter && !typedDiscount;
        const Money shownDiscount = value(line.discount);
        const Money net = lineAmount(entry.rate, entry.quantity) - (afterTax ? Money() : shownDiscount);
        const Money less = afterTax ? shownDiscount : Money();
        Money amount;
        if (settings_.discAfter) {
            amount = mrpRateType ? net - less : taxCell + net - less;
        } else if (mrpRateType && vatOn(line.code) > 0) {
            amount = net;
        } else {
            amount = taxCell + net;
        }
        line.amount = amount.toString(2);
        return Outcome::done();
    } catch (const std::exception& e) {
        return failed(e);
    }
}

Money SalesLineTaxes::GetRateByType(Connection& conn, const QString& typeCode, const QString& productCode,
                                    const QString& batchCode, const QString& packing) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT %1, cf FROM productbatch WHERE pcode = ? AND batchcode = ?")
            .arg(Connection::quoteIdentifier(rateColumn(typeCode))),
        {productCode, batchCode});
    if (rs.eof()) return Money();
    return rateForPacking(rs.value(0), rs.value(QStringLiteral("cf")), packing);
}

QString SalesLineTaxes::rateColumn(const QString& typeCode) {
    const QString column = BatchPricing::rateColumn(typeCode);
    return column.isEmpty() ? typeCode.trimmed() : column;
}

Money SalesLineTaxes::rateForPacking(const QVariant& stored, const QVariant& cf, const QString& packing) {
    const int factor = cf.toInt();
    // A single unit of a batch without a cf is an error here, not the pack's rate.
    if (factor == 0 && isSinglePack(packing)) throw ConversionError(QStringLiteral("Division by zero"));
    return BatchPricing::perUnit(Money::fromVariant(stored), factor, packing);
}

Money SalesLineTaxes::rateByType(const QString& typeCode, const QString& productCode, const QString& batchCode,
                                 const QString& packing) {
    // The column of a rate type is fixed: found once for the type every line
    // of a bill asks by.
    thread_local QString lastType, lastColumn;
    if (lastType.isNull() || typeCode != lastType) {
        lastColumn = rateColumn(typeCode).toLower();
        lastType = typeCode.isNull() ? QStringLiteral("") : typeCode;
    }
    const QString& column = lastColumn;
    const QString pair = batchKey(productCode, batchCode);
    const auto it = batches_.constFind(pair);
    const bool known = column == QLatin1String("salesrate") || column == QLatin1String("salesrate2") ||
                       column == QLatin1String("mrp") || column == QLatin1String("ptr");
    if (!known || !preloadedBatches_.contains(pair))
        return GetRateByType(conn_, typeCode, productCode, batchCode, packing);
    if (it == batches_.constEnd()) return Money();
    const QVariant& stored = column == QLatin1String("salesrate")    ? it->salesRate
                             : column == QLatin1String("salesrate2") ? it->salesRate2
                             : column == QLatin1String("mrp")        ? it->mrp
                                                                     : it->ptr;
    return rateForPacking(stored, it->cf, packing);
}
