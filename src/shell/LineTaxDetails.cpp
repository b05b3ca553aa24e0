#include "shell/LineTaxDetails.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/LineTaxes.h"
#include "core/stock/SinglePack.h"
#include "platform/FlexGrid.h"

#include <QSet>
#include <QStringBuilder>

DetailSettings DetailSettings::current() { return {TaxSwitches::current()}; }

VoucherLine VoucherLine::fromGrid(const FlexGrid& grid, int row, bool purchaseSide) {
    // Columns of the voucher grids: sales and purchase.
    static constexpr ChargedLines::LineColumns sales{2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
    static constexpr ChargedLines::LineColumns purchase{2, 3, 4, 6, 7, 12, -1, 8, 11, 15};
    VoucherLine line = fromGrid(grid, row, purchaseSide ? purchase : sales);
    if (purchaseSide) line.purchaseRate = grid.Cols() > 9 ? grid.TextMatrix(row, 9) : QString();
    return line;
}

VoucherLine VoucherLine::fromGrid(const FlexGrid& grid, int row, const ChargedLines::LineColumns& c) {
    auto cell = [&](int col) { return col < 0 || col >= grid.Cols() ? QString() : grid.TextMatrix(row, col); };
    VoucherLine line;
    line.productCode = cell(c.code);
    line.batchCode = cell(c.batch);
    line.quantity = cell(c.quantity);
    line.freeQuantity = cell(c.free);
    line.pack = cell(c.pack);
    line.rate = cell(c.rate);
    line.discount = cell(c.discount);
    line.mrp = cell(c.mrp);
    line.amount = cell(c.amount);
    return line;
}

QString GetVoucherName(const QString& kind) {
    static const QList<QPair<const char*, const char*>> names = {
        {"si", "Sales Invoice"},    {"ps", "Sales Estimation"}, {"sr", "Sales Return"},
        {"pi", "Purchase Invoice"}, {"pr", "Purchase Return"},  {"pp", "Purchase Estimation"},
    };
    const QString k = kind.toLower();
    for (const auto& [code, name] : names)
        if (k == QLatin1String(code)) return QString::fromLatin1(name);
    return kind;
}

bool isPurchaseKind(const QString& kind) {
    return kind == QLatin1String("PP") || kind == QLatin1String("PI") || kind == QLatin1String("PR");
}

QString slabRateText(Money rate) {
    // Sized once: the line taxes write one for every slab cell.
    return QLatin1Char('(') % rate.toString() % QLatin1String("%) ");
}

std::optional<TaxCell> TaxCell::parse(const QString& text) {
    const QString t = text.trimmed();
    const qsizetype close = t.indexOf(QStringLiteral("%)"));
    if (!t.startsWith(QLatin1Char('(')) || close < 0) return std::nullopt;
    const std::optional<Money> rate = Money::parse(t.mid(1, close - 1));
    if (!rate) return std::nullopt;
    return TaxCell{*rate, Money::fromLeadingNumber(t.mid(close + 2))};
}

namespace {

bool isVoucherKind(const QString& kind) {
    static const QStringList kinds = {QStringLiteral("SI"), QStringLiteral("SR"), QStringLiteral("PS"),
                                      QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("PP")};
    return kinds.contains(kind);
}

Money number(const QString& cell) { return Money::fromLeadingNumber(cell); }

Quantity quantityOf(const QString& cell) { return Quantity::fromLeadingNumber(cell); }

// rate % of amount.
Money percentOf(Money rate, Money amount) { return rate * amount / 100; }

// The text trimmed, in small letters: plain ASCII (the codes as typed) done
// here in one pass, anything else by Qt's own rules.
QString lower(const QString& s) {
    bool capitals = false;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x80) return s.trimmed().toLower();
        if (u >= u'A' && u <= u'Z') capitals = true;
    }
    const auto space = [](char16_t u) { return u == u' ' || (u >= u'\t' && u <= u'\r'); };
    qsizetype from = 0, to = s.size();
    while (from < to && space(s.at(from).unicode())) ++from;
    while (to > from && space(s.at(to - 1).unicode())) --to;
    if (!capitals && from == 0 && to == s.size()) return s;
    QString out(to - from, Qt::Uninitialized);
    QChar* o = out.data();
    for (qsizetype i = from; i < to; ++i) {
        const char16_t u = s.at(i).unicode();
        *o++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
    }
    return out;
}
// A batch's key under its product's key (the product code as `lower` gives it).
QString batchKeyUnder(const QString& productKey, const QString& batch) {
    return productKey + QLatin1Char('|') + lower(batch);
}
QString batchKey(const QString& code, const QString& batch) { return batchKeyUnder(lower(code), batch); }

int kindColumn(const QString& kind) {
    if (kind == QLatin1String("Tax1")) return DetailColumn::Tax1;
    if (kind == QLatin1String("Tax2")) return DetailColumn::Tax2;
    if (kind == QLatin1String("Tax3")) return DetailColumn::Tax3;
    if (kind == QLatin1String("Vat")) return DetailColumn::Vat;
    if (kind == QLatin1String("Surcharge")) return DetailColumn::Surcharge;
    return -1;
}

}  // namespace

// The per-line working values; each line starts from zero.
struct LineTaxDetails::Working {
    Money taxable, discountAmount, base, tax[3], vat, vatFree, cess, totalTax, discountRate;
    Money ptr, mrp, rate, discountCell, qtyRate;
    Quantity quantity, free, freeTyped;
    int factor = 1;
};

LineTaxDetails::LineTaxDetails(Connection& conn, const DetailSettings& settings, const QString& kind,
                               const QDate& voucherDate)
    : conn_(conn), settings_(settings), kind_(kind), date_(voucherDate), side_(isPurchaseKind(kind) ? 1 : 0),
      voucherKind_(isVoucherKind(kind)) {}

void LineTaxDetails::prefetch(const QList<VoucherLine>& lines, bool withBatches) {
    ensureLoaded(lines, withBatches);
}

void LineTaxDetails::ensureLoaded(const QList<VoucherLine>& lines, bool withBatches) {
    const Read read = readFor(lines, withBatches);
    if (read.parts.isEmpty()) return;
    Recordset rs = conn_.openRecordset(read.parts.join(QStringLiteral(" UNION ALL ")), read.params);
    for (; !rs.eof(); rs.moveNext()) take(rs);
}

bool LineTaxDetails::known(const QString& productKey, const QString& batchKey) const {
    return products_.contains(productKey) && slabsRead_.contains(productKey) &&
           (batchKey.isNull() || batchesRead_.contains(batchKey));
}

LineTaxDetails::Read LineTaxDetails::readFor(const QList<VoucherLine>& lines, bool withBatches, bool withProducts) {
    QStringList newCodes;
    QList<QPair<QString, QString>> newBatches;
    QStringList newSlabCodes;
    for (const VoucherLine& l : lines) {
        const QString code = l.productCode.trimmed();
        if (withProducts && !products_.contains(lower(code)) && !newCodes.contains(code)) newCodes << code;
        const QString bk = batchKey(code, l.batchCode);
        if (withBatches && !batchesRead_.contains(bk)) {
            batchesRead_.insert(bk);
            newBatches.append({code, l.batchCode.trimmed()});
        }
        if (!slabsRead_.contains(lower(code)) && !newSlabCodes.contains(code)) newSlabCodes << code;
    }
    // A part for the products, one for the batches and one for the slabs.
    Read read;
    if (!newCodes.isEmpty()) {
        read.parts << QStringLiteral("SELECT 0 AS part, p.pCode AS code, NULL AS batch, p.Category AS n1, "
                                     "EXISTS (SELECT 1 FROM productbatch b WHERE b.pcode = p.pCode) AS n2, "
                                     "m.ManfCode IS NOT NULL AS n3, m.ManfName AS txt, NULL AS dt, NULL AS amount "
                                     "FROM product p LEFT JOIN manufacturer m ON m.ManfCode = p.manfcode "
                                     "WHERE p.pCode IN (%1)")
                          .arg(LedgerSql::placeholders(newCodes.size()));
        for (const QString& c : newCodes) read.params << c;
        for (const QString& c : newCodes) products_.insert(lower(c), Product{});
    }
    if (!newBatches.isEmpty()) {
        QStringList rows;
        for (const auto& [code, batch] : newBatches) {
            rows << QStringLiteral("(?,?)");
            read.params << code << batch;
        }
        read.parts << QStringLiteral("SELECT 1, pcode, batchcode, cf, NULL, NULL, NULL, expirydate, PTR FROM "
                                     "productbatch WHERE (pcode, batchcode) IN (%1)")
                          .arg(rows.join(QLatin1Char(',')));
    }
    if (!newSlabCodes.isEmpty()) {
        // The part's text depends on the number of codes alone: made once for each.
        static thread_local QHash<qsizetype, QString> slabParts;
        auto part = slabParts.constFind(newSlabCodes.size());
        if (part == slabParts.constEnd())
            part = slabParts.insert(newSlabCodes.size(),
                                    QStringLiteral("SELECT 2, s.pcode, NULL, s.kind, s.CessOn, s.SlNo, NULL, "
                                                   "s.StartDate, s.Rate FROM (") +
                                        DatedSlabs::querySql(newSlabCodes.size()) + QStringLiteral(") s"));
        read.parts << *part;
        read.params << DatedSlabs::queryValues(newSlabCodes, side_, date_);
        for (const QString& c : newSlabCodes) slabsRead_.insert(lower(c));
    }
    return read;
}

bool LineTaxDetails::take(const Recordset& rs) {
    const QString code = rs.value(1).toString();
    switch (rs.value(0).toInt()) {
    case 0: {
        Product p;
        p.found = true;
        p.categoryOne = Val(rs.value(3)) == 1;
        p.hasBatch = Val(rs.value(4)) != 0;
        p.hasManufacturer = Val(rs.value(5)) != 0;
        p.manufacturer = rs.value(6);
        products_.insert(lower(code), p);
        return true;
    }
    case 1: {
        Batch b;
        b.expiry = rs.value(7);
        b.cf = int(Val(rs.value(3)));
        b.ptr = Money::fromVariant(rs.value(8));
        batches_.insert(batchKey(code, rs.value(2).toString()), b);
        return true;
    }
    case 2:
        slabs_.take(code, rs.value(3).toInt(), rs.value(8), rs.value(4), rs.value(7).toDate(), rs.value(5).toInt());
        return true;
    default: return false;
    }
}

void LineTaxDetails::knowProduct(const QString& productCode, const QVariant& category) {
    Product p;
    p.found = true;
    p.categoryOne = Val(category) == 1;
    p.hasBatch = true;
    products_.insert(lower(productCode), p);
}

void LineTaxDetails::knowBatch(const QString& productCode, const QString& batchCode, const QVariant& expiry,
                                  int cf, Money ptr) {
    const QString code = lower(productCode);
    const QString key = batchKeyUnder(code, batchCode);
    batchesRead_.insert(key);
    batches_.insert(key, Batch{expiry, cf, ptr});
    const auto p = products_.find(code);
    if (p != products_.end()) p->hasBatch = true;
}

void LineTaxDetails::batchChanged(const QString& productCode, const QString& batchCode, int cf, Money ptr) {
    const auto b = batches_.find(batchKey(productCode, batchCode));
    if (b == batches_.end()) return;
    b->cf = cf;
    b->ptr = ptr;
}

qint16 LineTaxDetails::category(const QString& productCode) {
    const QString code = lower(productCode);
    if (!known(code)) {
        VoucherLine l;
        l.productCode = productCode;
        ensureLoaded(QList<VoucherLine>{l}, false);  // the product alone: no batch is named
    }
    const auto p = products_.constFind(code);
    return p != products_.constEnd() && p->categoryOne && p->hasBatch ? 1 : 0;
}

QString LineTaxDetails::companyAmount(Money value) const {
    return value.toString(qBound(0, settings_.decimals, 4));
}

void LineTaxDetails::commonSteps(const VoucherLine& line, Working& w, LineDetails& out) {
    // The line's keys, made once for its checks and reads below.
    const QString productKey = lower(line.productCode);
    const QString lineBatchKey = batchKeyUnder(productKey, line.batchCode);
    if (!known(productKey, lineBatchKey)) ensureLoaded(QList<VoucherLine>{line});
    const QString code = line.productCode;
    const bool purchase = side_ == 1;
    w.quantity = quantityOf(line.quantity);
    w.freeTyped = quantityOf(line.freeQuantity);
    w.free = w.freeTyped;
    w.rate = number(line.rate);
    w.mrp = number(line.mrp);
    w.discountCell = number(line.discount);

    const bool shown = !amountsOnly_;
    if (shown && settings_.manufacturerSwitch) {
        const auto p = products_.constFind(productKey);
        if (p != products_.constEnd() && p->hasManufacturer)
            out.cells[DetailColumn::Manufacturer] = p->manufacturer.isNull() ? QStringLiteral(" ") : p->manufacturer.toString();
    }
    const auto batch = batches_.constFind(lineBatchKey);
    const bool hasBatch = batch != batches_.constEnd();
    if (shown && hasBatch) {
        const std::optional<QDate> expiry = variantToDate(batch->expiry);
        out.cells[DetailColumn::Expiry] = batch->expiry.isNull() || !expiry ? QStringLiteral(" ") : formatDate(*expiry);
    }
    const Money purchaseRate = purchase ? number(line.purchaseRate) : Money();
    w.ptr = purchase ? purchaseRate : (hasBatch ? batch->ptr : Money());
    if (voucherKind_ && hasBatch) {
        if (!isSinglePack(line.pack))
            w.factor = batch->cf;
        else
            w.ptr = w.ptr / batch->cf;
    }
    if (shown) out.cells[DetailColumn::Pts] = w.ptr.toString(2);
    w.free = w.free / w.factor;
    w.qtyRate = (purchase ? purchaseRate : w.rate) * w.quantity;
    if (shown) out.cells[DetailColumn::QtyRate] = w.qtyRate.toString();
    w.taxable = w.qtyRate;
    if (shown) out.cells[DetailColumn::DiscAmount] = line.discount;
    out.totals.amount += number(line.amount);
}

void LineTaxDetails::CalcLineCess(const QString& kind, const DatedSlab& slab, Working& w, LineDetails& out) {
    if (kind != QLatin1String("Cess")) return;
    const CessBases bases{w.taxable, {w.tax[0], w.tax[1], w.tax[2]}, w.vat, w.vatFree};
    if (!cessBase(slab.cessOn, bases)) return;
    w.cess = lineCess(slab.rate, slab.cessOn, bases);
    w.totalTax += w.cess;
    out.totals.cess += w.cess;
}

LineDetails LineTaxDetails::LoadDet(const VoucherLine& line) {
    LineDetails out;
    Working w;
    try {
        commonSteps(line, w, out);
        const QString code = line.productCode;
        const bool purchase = side_ == 1;
        if (settings_.discountEnabled) {
            if (const auto slab = slabs_.find(code, QStringLiteral("Discount"))) {
                w.discountRate = slab->rate;
                if (!purchase) {
                    w.discountAmount = percentOf(w.discountRate, w.taxable).roundedHalfAway(2);
                    if (!settings_.discountAfter) w.taxable = w.qtyRate - w.discountCell;
                } else {
                    w.discountAmount = w.discountCell;
                    if (!settings_.discountAfter) w.taxable = w.qtyRate - w.discountAmount;
                }
            }
        }
        w.base = w.taxable;
        const bool salesKind = kind_ == QLatin1String("PS") || kind_ == QLatin1String("SR") || kind_ == QLatin1String("SI");
        for (const QString& kind : kSlabKinds) {
            const std::optional<DatedSlab> slab = slabs_.find(code, kind);
            if (!slab) {
                if (kind == QLatin1String("Discount") && salesKind && !w.discountCell.isZero()) {
                    w.discountAmount += w.discountCell;
                    out.totals.discount += w.discountCell;
                }
                continue;
            }
            const Money rate = slab->rate;
            const int col = kindColumn(kind);
            if (col >= 0) out.cells[col] = slabRateText(rate);
            int taxIndex = -1;
            if (kind == QLatin1String("Tax1") && !settings_.taxName[0].isEmpty()) {
                taxIndex = 0;
                w.tax[0] = percentOf(rate, w.taxable);
            } else if (kind == QLatin1String("Tax2") && !settings_.taxName[1].isEmpty()) {
                taxIndex = 1;
                w.tax[1] = percentOf(rate, w.base);
            } else if (kind == QLatin1String("Tax3") && !settings_.taxName[2].isEmpty()) {
                taxIndex = 2;
                w.tax[2] = percentOf(rate, w.base);
            }
            if (taxIndex >= 0) w.base += w.tax[taxIndex];
            if (kind == QLatin1String("Discount") && settings_.discountEnabled)
                out.totals.discount += w.discountAmount.roundedHalfAway(settings_.decimals);
            if (kind == QLatin1String("Vat") && settings_.vatEnabled) {
                w.vat = sbTaxBreakupPur(rate, w.base);
                if (!w.free.isZero() && settings_.vatForFree)
                    w.vatFree = sbTaxBreakup(conn_, code, side_, w.mrp, w.ptr, w.rate, w.free, Money(), rate);
                out.totals.vat += w.vat + w.vatFree;
                out.cells[DetailColumn::Vat] += companyAmount(w.vat + w.vatFree);
            }
            if (taxIndex >= 0) {
                out.cells[col] += companyAmount(w.tax[taxIndex]);
                const Money rounded = w.tax[taxIndex].roundedHalfAway(settings_.decimals);
                (taxIndex == 0 ? out.totals.tax1 : taxIndex == 1 ? out.totals.tax2 : out.totals.tax3) += rounded;
                w.totalTax += percentOf(rate, w.taxable) - w.discountCell;
            }
            CalcLineCess(kind, *slab, w, out);
            if (kind == QLatin1String("Cess") && w.cess > Money())
                out.cells[DetailColumn::Cess] = slabRateText(rate) + w.cess.toString(2);
        }
        out.cells[DetailColumn::DiscPercent] = slabRateText(w.discountRate) + w.discountRate.toString(2);
        if (!amountsOnly_) {
            out.cells[DetailColumn::TotalTax] = companyAmount(w.totalTax);
            out.cells[DetailColumn::TotalDiscount] = companyAmount(w.discountAmount);
            out.cells[DetailColumn::Vatable] = w.base.toString(2);
        }
    } catch (const std::exception& e) {
        out.error = errorText(e);
    }
    return out;
}

LineDetails LineTaxDetails::LoadDetMedicine(const VoucherLine& line) {
    LineDetails out;
    out.medicine = true;
    Working w;
    Money cessRate, vatRate;
    try {
        commonSteps(line, w, out);
        const QString code = line.productCode;
        if (settings_.discountEnabled) {
            if (const auto slab = slabs_.find(code, QStringLiteral("Discount"))) {
                w.discountRate = slab->rate;
                w.discountAmount = w.discountCell;
                if (!settings_.discountAfter) w.taxable = w.qtyRate - w.discountAmount;
            }
            out.totals.discount += w.discountAmount;
        }
        // The VAT, cess and net MRP as the sales and purchase lines show and
        // store them: the net MRP at the company's decimals, the VAT of one unit
        // from it times the taxed units (LineTaxes::mrpTaxes, shownMrpTaxes).
        const Quantity taxedUnits = w.quantity + (settings_.vatForFree ? w.freeTyped : Quantity());
        const LineTaxes::MrpTaxes t =
            LineTaxes::mrpTaxes(LineTaxes::rowsOf(slabs_, code), w.mrp, taxedUnits, settings_.vatEnabled,
                                LineTaxes::MrpRounding::CompanyDecimals, settings_.decimals);
        const LineTaxes::ShownMrpTaxes shown = LineTaxes::shownMrpTaxes(t, settings_.decimals);
        vatRate = t.vatRate;
        cessRate = t.cessRate;
        w.vat = shown.vat;
        w.cess = shown.cess;
        out.totals.vat += w.vat;
        out.totals.cess += w.cess;
        const Money shownNetMrp =
            t.vatCharged ? LineTaxes::mrpWithoutVat(w.mrp, vatRate, LineTaxes::MrpRounding::CompanyDecimals,
                                                    settings_.decimals)
                         : Money();
        out.cells[DetailColumn::Vat] = slabRateText(vatRate) + fnFormatNumber(w.vat);
        out.cells[DetailColumn::Cess] = slabRateText(cessRate) + fnFormatNumber(w.cess);
        out.cells[DetailColumn::DiscPercent] = slabRateText(w.discountRate) + w.discountRate.toString(2);
        if (!amountsOnly_) {
            out.cells[DetailColumn::Surcharge] = fnFormatNumber(w.taxable);
            out.cells[DetailColumn::DiscAmount] = fnFormatNumber(w.discountAmount);
            out.cells[DetailColumn::Vatable] = fnFormatNumber(shownNetMrp);
        }
    } catch (const std::exception& e) {
        out.error = errorText(e);
    }
    return out;
}

LineDetails LineTaxDetails::load(const VoucherLine& line) {
    return category(line.productCode) == 1 ? LoadDet(line) : LoadDetMedicine(line);
}

LineDetails LineTaxDetails::charged(const VoucherLine& line, const ChargedTaxes& c) {
    LineDetails out;
    Working w;
    try {
        commonSteps(line, w, out);
        // A sales line's PTS is the PTR of its unit it was saved beside.
        if (side_ == 0 && c.ptr) out.cells[DetailColumn::Pts] = c.ptr->toString(2);
        static const char* const taxKinds[3] = {"Tax1", "Tax2", "Tax3"};
        Money taxes;
        for (int t = 0; t < 3; ++t) {
            std::optional<Money> rate = c.taxPercent[t];
            if (!rate)
                if (const auto slab = slabs_.find(line.productCode, QString::fromLatin1(taxKinds[t]))) rate = slab->rate;
            if (rate.value_or(Money()).isZero() && c.tax[t].isZero()) continue;
            out.cells[DetailColumn::Tax1 + t] = slabRateText(rate.value_or(Money())) + companyAmount(c.tax[t]);
            taxes += c.tax[t];
        }
        out.totals.tax1 = c.tax[0];
        out.totals.tax2 = c.tax[1];
        out.totals.tax3 = c.tax[2];
        // On the sales side the free quantity's VAT is what the line's whole tax
        // holds beside its parts; the purchase side keeps it in the VAT amount.
        Money vat = c.vatAmount;
        if (side_ == 0) vat = c.total - taxes - c.cessAmount;
        if (!c.vatPercent.isZero() || !vat.isZero())
            out.cells[DetailColumn::Vat] = slabRateText(c.vatPercent) + companyAmount(vat);
        out.totals.vat = vat;
        if (c.cessAmount.isPositive())
            out.cells[DetailColumn::Cess] = slabRateText(c.cessPercent) + c.cessAmount.toString(2);
        out.totals.cess = c.cessAmount;
        out.totals.discount = c.discount;
        out.cells[DetailColumn::DiscPercent] = slabRateText(c.discPercent) + c.discPercent.toString(2);
        out.cells[DetailColumn::TotalTax] = companyAmount(c.total);
        out.cells[DetailColumn::TotalDiscount] = companyAmount(c.discount);
        out.cells[DetailColumn::Vatable] =
            (w.taxable - (settings_.discountAfter ? Money() : c.discount) + taxes).toString(2);
    } catch (const std::exception& e) {
        out.error = errorText(e);
    }
    return out;
}
