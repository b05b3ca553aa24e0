#include "reports/TaxRegisters.h"

#include "core/state/ProgramState.h"
#include "core/state/TaxSwitches.h"
#include "reports/GeneralRegisterParts.h"
#include "reports/ReportCells.h"
#include "reports/RegisterRows.h"
#include "reports/TaxDocuments.h"

using RegisterRows::amount;
using RegisterRows::kBeige;
using RegisterRows::row;

void TaxReportCriteria::takeCompanySwitches() {
    // The taxes' names and the switches as every tax computation reads them.
    const TaxSwitches company = TaxSwitches::current();
    discAfter = company.discountAfter;
    vatForFree = company.vatForFree;
    vatOnMrp = gBlnVatOnMrp;
    taxLabel1 = company.taxName[0];
    taxLabel2 = company.taxName[1];
    taxLabel3 = company.taxName[2];
}

namespace TaxBasis {

QString vatLabel(std::optional<qint16> basis) {
    if (!basis) return QString();
    switch (*basis) {
    case SalesRate: return QStringLiteral("(On Sales Rate)");
    case Mrp: return QStringLiteral("(On MRP)");
    case Ptr: return QStringLiteral("(On PTR)");
    default: return QString();
    }
}

QString cessLabel(std::optional<qint16> basis) {
    if (!basis) return QStringLiteral("On ALL");
    switch (*basis) {
    case Amount: return QStringLiteral("On Amount");
    case Tax1: return QStringLiteral("On TAX1");
    case Tax2: return QStringLiteral("On TAX2");
    case Tax3: return QStringLiteral("On TAX3");
    case Vat: return QStringLiteral("On VAT");
    default: return QStringLiteral("On ALL");
    }
}

}  // namespace TaxBasis

namespace TaxRegisters {

namespace {

// "1$1$...$1": one left alignment per cell.
QString leftAligns(int cells) {
    QStringList a;
    for (int i = 0; i < cells; ++i) a << QStringLiteral("1");
    return a.join(QLatin1Char('$'));
}

// A caption row: the text in the first of `cells` cells.
QString firstCell(const QString& text, int cells) { return text + QString(cells - 1, QLatin1Char('|')); }

QString fixed2(Money m) { return m.toString(2); }

// The cells as one row text, made in one buffer (a detail register has a row per document).
QString cellsOf(std::initializer_list<QString> cells) {
    QString row;
    row.reserve(160);
    bool first = true;
    for (const QString& c : cells) {
        if (!first) row += QLatin1Char('|');
        row += c;
        first = false;
    }
    return row;
}

// The registers' frame on a page 8000 high.
BookLayout layoutOf(qint16 reportId, const QString& title, const char* captions, const char* widths,
                    const char* aligns, qint16 paperWidth) {
    return GeneralRegister::Parts::frame(reportId, title, captions, widths, aligns, paperWidth, 8000);
}

// ---- the VAT register ---------------------------------------------------------------------------

// A side of the VAT and CESS registers: the VAT (or cess) collected on sales
// invoices, counter sales and purchase returns, and that paid on purchase
// invoices and sales returns, every document's figures added, none taken off.
// A return thus stands on the side opposite its own kind; the payable,
// collected less paid, is the same as when returns are netted on their own
// kind's side.
struct RegisterSide {
    QStringList kinds;
    QString kindTitle; // the detail's heading over the side's documents ("Sales" over both sides)
    int slabSide; // the products' slab row of the side: 0 sales (collected), 1 purchase (paid)
    // The row of the side's VAT its documents booked inside their sales or
    // return accounts, not on a VAT ledger.
    QString insideTitle;
};

const RegisterSide& sideOf(bool paidSide) {
    static const RegisterSide collected{{QStringLiteral("SI"), QStringLiteral("CS"), QStringLiteral("PR")},
                                        QStringLiteral("Sales"),
                                        0,
                                        QStringLiteral("VAT booked in Sales and Purchase Return Accounts")};
    static const RegisterSide paid{{QStringLiteral("PI"), QStringLiteral("SR")},
                                   QStringLiteral("Sales"),
                                   1,
                                   QStringLiteral("VAT booked in Purchase and Sales Return Accounts")};
    return paidSide ? paid : collected;
}

// The lines with a VAT rate, of products whose slab row of the side has the
// chosen VAT basis.
TaxDocuments::Selection vatSide(const RegisterSide& side) {
    TaxDocuments::Selection s;
    s.lines = QStringLiteral("td.vat <> 0");
    s.slabSide = side.slabSide;
    s.vatInside = true;
    return s;
}

struct VatFigures {
    Money vatable, vat;
    Money total() const { return vatable + vat; }
};

// A document's (or a side's) VATable amount and VAT: the discount comes off
// the amount unless it is given after tax; the VAT is its lines' with that on
// their free units (lineFreeVatSql).
VatFigures vatFigures(const TaxReportCriteria& c, Money gross, Money discount, Money vat, Money freeVat) {
    return {c.discAfter ? gross : gross - discount, vat + freeVat};
}

void vatSummarySide(Connection& conn, const TaxReportCriteria& c, bool paidSide, QList<BookRow>& rows,
                    Money& sideVat) {
    const RegisterSide& side = sideOf(paidSide);
    const TaxDocuments::Totals own = TaxDocuments::totalGroups(conn, c.filters, vatSide(side), {side.kinds})[0];
    if (own.documents == 0) return;
    rows << row(paidSide ? QStringLiteral("VAT Paid|||") : QStringLiteral("VAT Collected|||"), kBeige, true);
    const VatFigures v = vatFigures(c, own.gross, own.discount, own.vat, own.freeVat);
    if (v.vat.isPositive()) {
        rows << row(QStringLiteral("Total|") + amount(v.vatable) + QLatin1Char('|') + amount(v.vat) + QLatin1Char('|') +
                        amount(v.total()),
                    0, true);
        sideVat = v.vat;
    }
    // Of that VAT, what the documents booked inside their sales or return accounts.
    if (!own.vatInside.isZero())
        rows << row(side.insideTitle + QStringLiteral("||") + amount(own.vatInside) + QLatin1Char('|'));
}

// A detail side's documents, in date, kind and number order, each handed
// over after the rows that head it: the side's title and its heading before
// its first document. Whether the side had any document.
bool readDetailSide(Connection& conn, const TaxReportCriteria& c, const TaxDocuments::Selection& s,
                    const RegisterSide& side, const QString& sideTitle, QList<BookRow>& rows,
                    const std::function<void(const TaxDocuments::Document&)>& onDocument) {
    bool any = false;
    TaxDocuments::readGroups(conn, c.filters, s, {side.kinds}, [&](int, const TaxDocuments::Document& d) {
        if (!any) {
            any = true;
            rows << row(sideTitle, 0, true);
            rows << row(side.kindTitle + QStringLiteral("|||||||"), kBeige, true, leftAligns(8));
        }
        onDocument(d);
    });
    return any;
}

void vatDetailSide(Connection& conn, const TaxReportCriteria& c, bool paidSide, QList<BookRow>& rows, Money& sideVat) {
    const RegisterSide& side = sideOf(paidSide);
    // The collected side shows bill amounts with two decimals, the paid side
    // with the company's.
    const auto bill = [paidSide](Money m) { return paidSide ? amount(m) : fixed2(m); };
    VatFigures sum;
    Money bills, inside;
    const bool any = readDetailSide(
        conn, c, vatSide(side), side,
        paidSide ? QStringLiteral("VAT Paid|||||||") : QStringLiteral("VAT Collected|||||||"), rows,
        [&](const TaxDocuments::Document& d) {
            const VatFigures v = vatFigures(c, d.gross, d.discount, d.vat, d.freeVat);
            const Money total = d.partyTotal();
            rows << row(
                cellsOf({RegisterRows::date(d.date), ReportCells::cell(d.party), d.label(),
                         amount(v.vatable), amount(v.vat), QString(), amount(v.total()), bill(total)}));
            sum.vatable += v.vatable;
            sum.vat += v.vat;
            bills += total;
            inside += d.vatInside;
        });
    // A side closes with its total line where its documents come to more than
    // nothing (a zero-rated document's too), or where its VAT nets to a figure
    // (a side its returns outweigh keeps its total, and the payable its VAT).
    if (any && (sum.total().isPositive() || !sum.vat.isZero())) {
        rows << row(QStringLiteral("||Total|") + amount(sum.vatable) + QLatin1Char('|') + amount(sum.vat) +
                        QStringLiteral("||") + amount(sum.total()) + QLatin1Char('|') + bill(bills),
                    kBeige, true);
        // Of that VAT, what the documents booked inside their sales or return accounts.
        if (!inside.isZero())
            rows << row(QStringLiteral("||") + side.insideTitle + QStringLiteral("||") + amount(inside) +
                        QStringLiteral("|||"));
        rows << row(QString());
        sideVat = sum.vat;
    }
}

// ---- the CESS register ---------------------------------------------------------------------------

// What the CESS register reads under each cess basis: the lines of products
// whose purchase-side slab row has the basis (both sides), those of them that
// count and what a counted line adds to the basis column.
TaxDocuments::Selection cessSelection(std::optional<qint16> basis) {
    TaxDocuments::Selection s;
    s.slabSide = 1;
    s.cess = QStringLiteral("ROUND(IFNULL(td.CESSAMT, 0), 2)");
    switch (basis ? *basis : qint16(-100)) {
    case TaxBasis::Amount:
        s.lines = QStringLiteral("td.tax = 0 AND td.tax2 = 0 AND td.ast = 0 AND td.vat = 0");
        break;
    case TaxBasis::Tax1:
        s.lines = QStringLiteral("td.tax <> 0");
        s.counts = QStringLiteral("td.tax > 0");
        s.basisAmount = QStringLiteral("td.tax");
        break;
    case TaxBasis::Tax2:
        s.lines = QStringLiteral("td.tax2 <> 0");
        s.counts = QStringLiteral("td.tax2 > 0");
        s.basisAmount = QStringLiteral("td.tax2");
        break;
    case TaxBasis::Tax3:
        s.lines = QStringLiteral("td.ast <> 0");
        s.counts = QStringLiteral("td.ast > 0");
        s.basisAmount = QStringLiteral("td.ast");
        break;
    case TaxBasis::Vat:
        s.lines = QStringLiteral("td.vat <> 0");
        s.counts = QStringLiteral("IFNULL(td.vatamt, 0) > 0");
        s.basisAmount = QStringLiteral("IFNULL(td.vatamt, 0)");
        break;
    default:
        // Every tax beside the cess, which has its own column.
        s.basisAmount = TaxDocuments::lineTaxesWithoutCessSql(QStringLiteral("td"));
        break;
    }
    return s;
}

struct CessFigures {
    Money taxable, basis, cess;
    Money total() const { return taxable + basis + cess; }
};

// A document's (or a side's) figures: the taxable value of its counted lines
// (their discount off unless it is given after tax), the basis amount (under
// "VAT" with the VAT on the lines' free units, as the VAT register takes it)
// and the cess.
CessFigures cessFigures(const TaxReportCriteria& c, Money gross, Money discount, Money basis, Money cess,
                        Money freeVat) {
    const bool onVat = c.filters.basis && *c.filters.basis == TaxBasis::Vat;
    return {c.discAfter ? gross : gross - discount, onVat ? basis + freeVat : basis, cess};
}

void cessSummarySide(Connection& conn, const TaxReportCriteria& c, bool paidSide, QList<BookRow>& rows,
                     Money& sideCess) {
    const RegisterSide& side = sideOf(paidSide);
    const TaxDocuments::Selection s = cessSelection(c.filters.basis);
    const TaxDocuments::Totals own = TaxDocuments::totalGroups(conn, c.filters, s, {side.kinds})[0];
    if (own.documents == 0) return;
    rows << row(paidSide ? QStringLiteral("CESS Paid||||") : QStringLiteral("CESS Collected||||"), kBeige, true);
    const CessFigures x = cessFigures(c, own.gross, own.discount, own.basis, own.cess, own.freeVat);
    if (x.cess.isPositive()) {
        rows << row(QStringLiteral("Total|") + amount(x.taxable) + QLatin1Char('|') + amount(x.basis) +
                        QLatin1Char('|') + amount(x.cess) + QLatin1Char('|') + amount(x.total()),
                    0, true);
        sideCess = x.cess;
    }
}

// The detail's two sections are the summary's sides: collected on sales
// invoices, counter sales and purchase returns, paid on purchase invoices and
// sales returns, each document with its own figures (none taken off), in
// date, type and number order under one heading.
struct CessSection {
    QStringList kinds;
    QString title, heading;
};

const CessSection& cessSectionOf(bool paidSide) {
    static const CessSection collected{{QStringLiteral("PR"), QStringLiteral("SI"), QStringLiteral("CS")},
                                       QStringLiteral("CESS Collected||||||||"), QStringLiteral("Sales||||||||")};
    static const CessSection paid{{QStringLiteral("PI"), QStringLiteral("SR")}, QStringLiteral("CESS Paid||||||||"),
                                  QStringLiteral("Purchase||||||||")};
    return paidSide ? paid : collected;
}

void cessDetailSide(Connection& conn, const TaxReportCriteria& c, bool paidSide, QList<BookRow>& rows,
                    Money& sideCess) {
    const CessSection& section = cessSectionOf(paidSide);
    const auto bill = [paidSide](Money m) { return paidSide ? amount(m) : fixed2(m); };
    const TaxDocuments::Selection s = cessSelection(c.filters.basis);
    CessFigures sum;
    Money bills;
    bool any = false;
    TaxDocuments::readGroups(conn, c.filters, s, {section.kinds}, [&](int, const TaxDocuments::Document& d) {
        if (!any) {
            any = true;
            rows << row(section.title, 0, true);
            rows << row(section.heading, kBeige, true, leftAligns(8));
        }
        const CessFigures x = cessFigures(c, d.gross, d.discount, d.basis, d.cess, d.freeVat);
        const Money total = d.partyTotal();
        rows << row(cellsOf({RegisterRows::date(d.date), ReportCells::cell(d.party), d.label(), amount(x.taxable),
                             amount(x.basis), amount(x.cess), amount(x.total()), bill(total)}));
        sum.taxable += x.taxable;
        sum.basis += x.basis;
        sum.cess += x.cess;
        bills += total;
    });
    // A section closes with its total line where its documents' totals come to more than nothing.
    if (any && sum.total().isPositive()) {
        rows << row(QStringLiteral("||Total|") + amount(sum.taxable) + QLatin1Char('|') + amount(sum.basis) +
                        QLatin1Char('|') + amount(sum.cess) + QLatin1Char('|') + amount(sum.total()) + QLatin1Char('|') +
                        bill(bills),
                    kBeige, true);
        rows << row(QString());
        sideCess = sum.cess;
    }
}

// ---- by transaction type ---------------------------------------------------------------------------

struct ByTypeFrame {
    const char* summaryCaptions;
    const char* summaryWidths;
    const char* summaryAligns;
    const char* detailCaptions;
    const char* detailWidths;
    const char* detailAligns;
    const char* title;
};

const ByTypeFrame& frameOf(ByTypeLayout layout) {
    static const ByTypeFrame vat{"VNo|VATable Amt|VAT||Total", "1000|1200|1200|400|1200", "7|7|7|7|7",
                                 "Date|Party|VNo|VATable Amt|VAT||Total|Bill Amt",
                                 "1200|1200|1000|1200|1200|400|1200|1200", "1|1|7|7|7|7|7|7", "VAT Report of "};
    static const ByTypeFrame cess{"VNo|Amount|VAT|CESS|Total", "1000|1200|1200|1200|1200", "7|7|7|7|7",
                                  "Date|Party|VNo|Amount|VAT|CESS|Total|Bill Amt",
                                  "1200|1200|1200|1000|1000|1000|1000|1000", "1|1|7|7|7|7|7|7", "Cess Report of "};
    static const ByTypeFrame plain{"VNo|VATable Amt|VAT|Total", "1000|1200|1200|1200", "7|7|7|7",
                                   "Date|Party|VNo|VATable Amt|VAT|Total|Bill Amt",
                                   "1200|1200|1000|1200|1200|1200|1200", "1|1|7|7|7|7|7",
                                   "Value Added Tax Report of "};
    switch (layout) {
    case ByTypeLayout::Vat: return vat;
    case ByTypeLayout::Cess: return cess;
    case ByTypeLayout::CessWindowVat: return plain;
    }
    return vat;
}

}  // namespace

RegisterReport vatRegister(Connection& conn, const TaxReportCriteria& c) {
    RegisterReport out;
    const QString label = TaxBasis::vatLabel(c.filters.basis);
    const QString from = RegisterRows::date(c.filters.from), to = RegisterRows::date(c.filters.to);
    Money collected, paid;
    if (c.summary) {
        out.layout = layoutOf(142, QStringLiteral("Value Added Tax Report ") + label + QStringLiteral(" between ") + from,
                              "|VATable Amt|VAT|Total", "1500|1200|1200|1200", "1|7|7|7", 12000);
        out.layout.subtitle = QStringLiteral("To ") + to;
        if (c.collected) vatSummarySide(conn, c, false, out.rows, collected);
        if (c.paid) vatSummarySide(conn, c, true, out.rows, paid);
        if (c.collected && c.paid)
            out.rows << row(QStringLiteral("VAT Payable||") + amount(collected - paid) + QLatin1Char('|'), kBeige, true);
        return out;
    }
    out.layout = layoutOf(143,
                          QStringLiteral("Value Added Tax Report ") + label + QStringLiteral(" between ") + from +
                              QStringLiteral("  To  ") + to,
                          "Date|Party|VNo|VATable Amt|VAT||Total|Bill Amt", "1600|1500|1000|1200|1500|400|1200|1200",
                          "1|1|7|7|7|7|7|7", 12500);
    if (c.collected) vatDetailSide(conn, c, false, out.rows, collected);
    if (c.paid) vatDetailSide(conn, c, true, out.rows, paid);
    if (c.collected && c.paid)
        out.rows << row(QStringLiteral("|||VAT Payable||") + amount(collected - paid) + QStringLiteral("||"), 0, true,
                        QStringLiteral("1$1$1$7$7$7$7$7"), 7);
    return out;
}

RegisterReport cessRegister(Connection& conn, const TaxReportCriteria& c) {
    RegisterReport out;
    const QString label = TaxBasis::cessLabel(c.filters.basis);
    const QString from = RegisterRows::date(c.filters.from), to = RegisterRows::date(c.filters.to);
    Money collected, paid;
    if (c.summary) {
        // Report 142 keeps the VAT register's four columns; the cess register
        // has five and its own settings.
        out.layout = layoutOf(407, QStringLiteral("Cess Added Tax Report ") + label + QStringLiteral(" between ") + from,
                              "", "1500|1200|1200|1200|1200", "1|7|7|7|7", 12000);
        out.layout.captions = QStringLiteral("|TAXable Amt|") + label + QStringLiteral("|Cess Amt|Total");
        out.layout.subtitle = QStringLiteral("To ") + to;
        if (c.collected) cessSummarySide(conn, c, false, out.rows, collected);
        if (c.paid) cessSummarySide(conn, c, true, out.rows, paid);
        if (c.collected && c.paid)
            out.rows << row(QStringLiteral("Cess Payable|||") + amount(collected - paid) + QLatin1Char('|'), kBeige, true);
        return out;
    }
    out.layout = layoutOf(143,
                          QStringLiteral("Cess Report ") + label + QStringLiteral(" between ") + from +
                              QStringLiteral("  To  ") + to,
                          "", "1600|1500|1000|1200|1500|1200|1200|1200", "1|1|7|7|7|7|7|7", 12500);
    out.layout.captions = QStringLiteral("Date|Party|VNo|TAXable Amt|") + label + QStringLiteral("|CESS|Total|Bill Amt");
    if (c.collected) cessDetailSide(conn, c, false, out.rows, collected);
    if (c.paid) cessDetailSide(conn, c, true, out.rows, paid);
    if (c.collected && c.paid)
        out.rows << row(QStringLiteral("||||CESS Payable|") + amount(collected - paid) + QStringLiteral("||"), 0, true,
                        QStringLiteral("1$1$1$7$7$7$7$7"), 7);
    return out;
}

RegisterReport byType(Connection& conn, const TaxReportCriteria& c, TradeSide side, ByTypeLayout layout) {
    const ByTypeFrame& fr = frameOf(layout);
    const bool purchase = side == TradeSide::Purchase;
    const bool cessColumn = layout == ByTypeLayout::Cess;
    const bool storedVat = layout == ByTypeLayout::CessWindowVat;
    RegisterReport out;
    // The title and the section captions name the side listed, in the CESS
    // window's copy too (titled by the window's mode, it would call a sales
    // report "Purchase" and a purchase report's sections "Sales").
    out.layout = layoutOf(c.summary ? 209 : 143,
                          QString::fromLatin1(fr.title) + (purchase ? QStringLiteral("Purchase") : QStringLiteral("Sales")) +
                              QStringLiteral(" between ") + RegisterRows::date(c.filters.from) + QStringLiteral("  To  ") +
                              RegisterRows::date(c.filters.to),
                          c.summary ? fr.summaryCaptions : fr.detailCaptions, c.summary ? fr.summaryWidths : fr.detailWidths,
                          c.summary ? fr.summaryAligns : fr.detailAligns, 12000);
    const int cells = int(out.layout.captions.count(QLatin1Char('|'))) + 1;
    const bool spacer = layout == ByTypeLayout::Vat;

    TaxDocuments::Selection s;
    s.lines = QStringLiteral("td.vat <> 0");
    struct Section {
        QStringList kinds;
        QString title;
    };
    const Section sections[] = {
        {purchase ? QStringList{QStringLiteral("PI")} : QStringList{QStringLiteral("SI"), QStringLiteral("CS")},
         purchase ? QStringLiteral("Purchase") : QStringLiteral("Sales")},
        {purchase ? QStringList{QStringLiteral("PR")} : QStringList{QStringLiteral("SR")},
         purchase ? (c.summary ? QStringLiteral("Purchase Return") : QStringLiteral("Purchase Retun"))
                  : QStringLiteral("Sales Return")},
    };
    for (const Section& sec : sections) {
        out.rows << row(firstCell(sec.title, cells), kBeige, true, leftAligns(cells));
        ReportFilters f = c.filters;
        f.kinds = sec.kinds;
        Money sumVatable, sumVat, sumCess, sumBills;
        TaxDocuments::read(conn, f, s, [&](const TaxDocuments::Document& d) {
            const VatFigures v = vatFigures(c, d.gross, d.discount, d.vat, d.freeVat);
            const Money vatable = v.vatable;
            const Money vat = storedVat ? d.vat : v.vat;
            // A document's cess to two decimals, before it is added up.
            const Money cess = cessColumn ? d.cess.roundedHalfAway(2) : Money();
            QStringList cellsOf;
            if (!c.summary) cellsOf << RegisterRows::date(d.date) << ReportCells::cell(d.party);
            cellsOf << d.label() << amount(vatable) << amount(vat);
            if (cessColumn) cellsOf << amount(cess);
            if (spacer) cellsOf << QString();
            cellsOf << amount(vatable + vat + cess);
            if (!c.summary) cellsOf << fixed2(d.partyTotal());
            out.rows << row(cellsOf.join(QLatin1Char('|')));
            sumVatable += vatable;
            sumVat += vat;
            sumCess += cess;
            sumBills += d.partyTotal();
        });
        const Money total = sumVatable + sumVat + sumCess;
        if (!total.isPositive()) continue;
        QStringList t;
        if (!c.summary) t << QString() << QString();
        t << QStringLiteral("Total") << amount(sumVatable) << amount(sumVat);
        if (cessColumn) t << amount(sumCess);
        if (spacer) t << QString();
        t << amount(total);
        if (!c.summary) t << fixed2(sumBills);
        out.rows << row(t.join(QLatin1Char('|')), kBeige, true);
        out.rows << row(QString());
    }
    return out;
}

}  // namespace TaxRegisters
