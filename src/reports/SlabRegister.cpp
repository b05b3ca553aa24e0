#include "reports/TaxRegisters.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/ReportCells.h"
#include "reports/RegisterRows.h"
#include "reports/TaxDocuments.h"

#include <QHash>

// The bill-wise VAT allocation: each document of the register with its
// taxable value and VAT at every VAT slab rate, from one statement that sums
// the lines on the server by document and rate.
namespace TaxRegisters {

namespace {

using RegisterRows::row;

constexpr qint32 kHeading = RegisterRows::kKhaki;
constexpr qint32 kTotal = RegisterRows::kTan;

QString typeName(const QString& type) {
    if (type == QLatin1String("SI")) return QStringLiteral("Sales Invoice");
    if (type == QLatin1String("SR")) return QStringLiteral("Sales Return");
    if (type == QLatin1String("PI")) return QStringLiteral("Purchase Invoice");
    if (type == QLatin1String("PR")) return QStringLiteral("Purchase Return");
    if (type == QLatin1String("CS")) return QStringLiteral("Counter Sales");
    return type;
}

// The register's figures of one document, or the sums of a type or of the register.
struct Figures {
    Money bill, mrp, vatForFree;
    QVector<Money> taxable, vat;  // by rate column

    explicit Figures(qsizetype rates = 0) : taxable(rates), vat(rates) {}
    void add(const Figures& o) {
        bill += o.bill;
        mrp += o.mrp;
        vatForFree += o.vatForFree;
        for (qsizetype k = 0; k < taxable.size(); ++k) {
            taxable[k] += o.taxable[k];
            vat[k] += o.vat[k];
        }
    }
    QString cells() const {
        QStringList c{bill.toString(2), mrp.toString(2), vatForFree.toString(2)};
        for (qsizetype k = 0; k < taxable.size(); ++k) c << taxable[k].toString(2) << vat[k].toString(2);
        return c.join(QLatin1Char('|'));
    }
};

// One part of a document: the lines of its products at one rate.
struct Part {
    Money rate;
    Money mrp, gross, discount, vat;
};

// The rate of the product's slab on the document's date: of the periods of its
// VAT slab valid that day the one that starts latest (DatedSlabs' rule); 0 for
// a slab without periods; none (null) for a product without a slab row of the
// side and basis, or whose periods miss the date.
const char* kRateSql =
    "CASE WHEN ps.pcode IS NULL THEN NULL "
    "WHEN NOT EXISTS (SELECT 1 FROM slabdet d0 WHERE d0.Code = ps.vat) THEN 0 "
    "ELSE (SELECT d.Rate FROM slabdet d WHERE d.Code = ps.vat AND d.StartDate <= m.TransDate "
    "AND d.EndDate >= m.TransDate ORDER BY d.StartDate DESC, d.SlNo DESC LIMIT 1) END";

QVector<StoredColumn> layoutColumns(qsizetype rates) {
    struct Fixed {
        const char* name;
        int width, defWidth;
        const char* align;
    };
    static const Fixed fixed[] = {{"VNo", 8, 8, "L"},          {"Date", 10, 8, "L"},         {"Party", 15, 20, "L"},
                                  {"DL No1", 12, 8, "L"},      {"DL No2", 12, 8, "L"},       {"Tin No:", 12, 8, "L"},
                                  {"Bill Amount", 8, 8, "R"},  {"Total MRP", 8, 8, "R"},     {"VAT For Free", 8, 8, "R"}};
    QVector<StoredColumn> out;
    int posi = 0;
    const auto add = [&](const QString& name, int width, int defWidth, const char* align) {
        ++posi;
        out.append({name, posi, width, defWidth, QStringLiteral("Y"), QString::fromLatin1(align), 0, 0, posi});
    };
    for (const Fixed& f : fixed) add(QString::fromLatin1(f.name), f.width, f.defWidth, f.align);
    for (qsizetype k = 0; k < rates; ++k) {
        add(QStringLiteral("VAT Percentage %1").arg(k), 8, 8, "R");
        add(QStringLiteral("VAT Amount %1").arg(k), 8, 8, "R");
    }
    return out;
}

}  // namespace

QList<Money> vatRates(Connection& conn) {
    QList<Money> out;
    // Slab rows of one rate make one column pair.
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT DISTINCT d.Rate FROM slabdet d "
                                                          "JOIN slabmaster s ON s.code = d.Code "
                                                          "WHERE s.taxcode = 6 ORDER BY d.Rate"));
         !rs.eof(); rs.moveNext())
        out << Money::fromVariant(rs.value(0));
    return out;
}

std::optional<SlabRegister> slabRegister(Connection& conn, const TaxReportCriteria& c) {
    const QList<Money> rates = vatRates(conn);
    if (rates.isEmpty()) return std::nullopt;
    QHash<qint64, qsizetype> column;
    for (qsizetype k = 0; k < rates.size(); ++k) column.insert(rates[k].raw(), k);

    SlabRegister out;
    out.columns = layoutColumns(rates.size());
    BookLayout& l = out.report.layout;
    l.reportId = kSlabReportId;
    l.title = QStringLiteral("VAT Sales Register for the period ") + RegisterRows::date(c.filters.from) +
              QStringLiteral(" to ") + RegisterRows::date(c.filters.to);
    l.captions = QStringLiteral("VNo|Date|Party|DL No:1|DL No:2|TIN NO:|Bill Amt|Total MRP |VAT For Free");
    l.widths = QStringLiteral("800|1200|2000|1500|1500|1000|1000|1000|1000");
    l.alignments = QStringLiteral("1|1|1|1|1|1|7|7|7");
    for (const Money& r : rates) {
        l.captions += QStringLiteral("|VAT ") + r.toString() + QStringLiteral("% on|VAT Amount");
        l.widths += QStringLiteral("|1000|1000");
        l.alignments += QStringLiteral("|7|7");
    }
    l.paperWidth = 12000;
    l.paperHeight = 8000;

    // The output register: sales invoices and counter sales on their sales
    // slab, purchase returns on their purchase slab; the input register:
    // purchase invoices on the purchase slab, sales returns on the sales slab.
    ReportFilters f = c.filters;
    f.kinds = c.outputRegister ? QStringList{QStringLiteral("SI"), QStringLiteral("CS"), QStringLiteral("PR")}
                               : QStringList{QStringLiteral("PI"), QStringLiteral("SR")};
    const SqlWhere bills = f.bills(QStringLiteral("tm"), ReportFilters::Standard);
    const SqlCondition basis = f.basisIs(QStringLiteral("ps"));
    const QString order = c.outputRegister ? QStringLiteral("DESC") : QStringLiteral("ASC");
    const QString sql =
        QStringLiteral("SELECT m.Code, m.TransType, m.VNo, m.TransDate, pl.LedName, pl.DLNO, pl.DLNO2, pl.VATno, m.Amt, "
                       "IFNULL(m.CashDisc, 0), IFNULL(m.VatForFree, 0), p.rate, SUM(p.mrp), SUM(p.gross), SUM(p.disc), "
                       "SUM(p.vat) FROM (SELECT lp.Code, lp.mrp, lp.gross, lp.disc, lp.vat, ") +
        QString::fromLatin1(kRateSql) +
        QStringLiteral(" AS rate FROM (SELECT td.Code, td.PCode, MAX(td.mrp) AS mrp, SUM(") +
        lineValueSql(QStringLiteral("td"), QStringLiteral("tm")) +
        QStringLiteral(") AS gross, SUM(IFNULL(td.Discamt, 0)) AS disc, SUM(IFNULL(td.vatamt, 0)) AS vat "
                       "FROM transactionmaster tm JOIN transactiondetail td ON td.Code = tm.Code ") +
        bills.whereText() +
        QStringLiteral(" GROUP BY td.Code, td.PCode) lp JOIN transactionmaster m ON m.Code = lp.Code "
                       "LEFT JOIN productslab ps ON ps.pcode = lp.PCode "
                       "AND ps.purchase = CASE WHEN m.TransType IN ('PI', 'PR') THEN 1 ELSE 0 END") +
        (basis.isEmpty() ? QString() : QStringLiteral(" AND ") + basis.text) +
        QStringLiteral(") p JOIN transactionmaster m ON m.Code = p.Code LEFT JOIN accountledger pl ON pl.LedCode = ") +
        TaxDocuments::partyLedger(QStringLiteral("m")) +
        QStringLiteral(" GROUP BY m.Code, m.TransType, m.VNo, m.TransDate, pl.LedName, pl.DLNO, pl.DLNO2, pl.VATno, "
                       "m.Amt, m.CashDisc, m.VatForFree, p.rate ORDER BY m.TransType ") +
        order + QStringLiteral(", m.VNo, m.Code, p.rate");
    QVariantList values = bills.values();
    values << basis.values;
    // A document's bill amount is what it booked to its party, as the VAT
    // window's other registers show it.
    QHash<int, Money> billTotals;
    TaxDocuments::read(conn, f, TaxDocuments::Selection{},
                       [&billTotals](const TaxDocuments::Document& d) { billTotals.insert(d.code, d.partyTotal()); });

    QList<BookRow>& rows = out.report.rows;
    const qsizetype n = rates.size();
    Figures typeSums(n), all(n);
    QString lastType;
    bool first = true;
    // The document being read: its header row, its parts at the register's
    // rates and the value of its products outside the register.
    QVector<QVariant> head;
    QList<Part> parts;
    Money outside;
    const auto subTotal = [&] {
        rows << row(QStringLiteral("|||||Sub Total|") + typeSums.cells(), RegisterRows::kBeige, true);
        all.add(typeSums);
        typeSums = Figures(n);
    };
    const auto finishDocument = [&] {
        if (head.isEmpty() || parts.isEmpty()) {
            // A document none of whose products match is not listed.
            head.clear();
            parts.clear();
            outside = Money();
            return;
        }
        const QString type = head[1].toString();
        if (first || type != lastType) {
            if (!first) subTotal();
            BookRow h = row(typeName(type), kHeading, true);
            h.merge = true;
            rows << h;
            first = false;
            lastType = type;
        }
        Figures d(n);
        d.bill = billTotals.value(head[0].toInt(), Money::fromVariant(head[8]));
        d.vatForFree = Money::fromVariant(head[10]);
        const Money cashDiscount = Money::fromVariant(head[9]);
        // With the discount taken before tax the document's cash discount
        // comes off once, spread over its parts by their value (the products
        // outside the register taking their share too), each share the
        // rounded running share less what the parts before it took.
        Money whole = outside;
        for (const Part& p : parts) whole += p.gross - p.discount;
        Money before, given;
        for (const Part& p : parts) {
            before += p.gross - p.discount;
            Money share;
            if (!c.discAfter && !whole.isZero()) {
                const Money upTo = Money::fromRaw(
                    decimal4::divide(decimal4::multiply(cashDiscount.raw(), before.raw()), whole.raw()));
                share = upTo - given;
                given = upTo;
            }
            d.mrp += p.mrp;
            const auto k = column.constFind(p.rate.raw());
            if (k == column.constEnd()) continue;  // rate 0 of a slab without periods, and no 0 rate set
            d.taxable[*k] += c.discAfter ? p.gross : p.gross - p.discount - share;
            d.vat[*k] += p.vat;
        }
        rows << row(ReportCells::join({head[2].toString(), RegisterRows::date(head[3].toDate()), head[4].toString(),
                                       head[5].toString(), head[6].toString(), head[7].toString()}) +
                    QLatin1Char('|') + d.cells());
        typeSums.add(d);
        head.clear();
        parts.clear();
        outside = Money();
    };
    conn.streamRows(sql, values, [](const QStringList&, int) {}, [&](QVector<QVariant>&& r) {
        if (!head.isEmpty() && head[0].toInt() != r[0].toInt()) finishDocument();
        if (r[11].isNull()) {
            outside += Money::fromVariant(r[13]) - Money::fromVariant(r[14]);
        } else {
            Part p;
            p.rate = Money::fromVariant(r[11]);
            p.mrp = Money::fromVariant(r[12]);
            p.gross = Money::fromVariant(r[13]);
            p.discount = Money::fromVariant(r[14]);
            p.vat = Money::fromVariant(r[15]);
            parts.append(p);
        }
        head = std::move(r);
    });
    finishDocument();
    subTotal();
    rows << row(QStringLiteral("|||||Total|") + all.cells(), kTotal, true);
    return out;
}

}  // namespace TaxRegisters
