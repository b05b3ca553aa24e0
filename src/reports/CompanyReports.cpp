#include "reports/CompanyReports.h"

#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/ReportCells.h"

#include <QHash>

namespace CompanyReports {

namespace {

using namespace RegisterRows;
using ReportCells::join;

// The built-in group of the insurance companies.
constexpr qint16 kInsuranceGroup = 61;

// A report's frame and how it groups its bills.
struct Layout {
    qint16 reportId;
    const char* title;  // followed by the company's name when `named`, then the period
    bool named;
    const char* captions;
    const char* widths;
    const char* alignments;
    qint16 paperWidth, paperHeight;
};

// The summaries: all working companies in blocks by company, one company or
// insurance company alone (the five columns of report 414, which 103 does not
// hold), all insurance companies in blocks under each insurer.
const Layout kSummaryAll{103, "Summary of All Working Companies  ", false,
                         "Company|Vno|DiscountAmt|NetAmt|Company Contribution|Patient Contribution",
                         "1000|1000|2000|2000|2000|2000", "1|1|7|7|7|7", 12000, 8000};
const Layout kSummaryWorking{414, "Summary of  ", true, "Vno|DiscountAmt|NetAmt|Company Contribution|Patient Contribution",
                             "1000|2000|2000|2000|2000", "1|7|7|7|7", 11000, 7500};
const Layout kSummaryInsurance{414, "Summary of  ", true,
                               "Vno|CompDiscountAmt|NetAmt|Company Contribution|Patient Contribution",
                               "1000|2000|2000|2000|2000", "1|7|7|7|7", 12000, 7000};
const Layout kSummaryAllInsurance{103, "Summary of All Insurance Companies ", false,
                                  "Company|Vno|CompDiscountAmt|NetAmt|Company Contribution|Patient Contribution",
                                  "1000|1000|2000|2000|2000|2000", "1|1|7|7|7|7", 11000, 7000};

const char* const kDetailCaptions = "Vno|Comp.Disc|Contribution|Cash Disc|Bill Amount|||||";
const char* const kDetailWidths = "1000|1400|1500|2000|2000|2000|2000|1000|1000|1000";
const char* const kDetailAlignments = "7|7|7|7|7|7|7|7|7|7";
const Layout kDetailAll{104, "Details of All Working Companies  ", false, kDetailCaptions, kDetailWidths,
                        kDetailAlignments, 19000, 18000};
const Layout kDetailOne{104, "Details of  ", true, kDetailCaptions, kDetailWidths, kDetailAlignments, 18000, 12000};
const Layout kDetailAllInsurance{104, "Details of All Insurance Companies ", false, kDetailCaptions, kDetailWidths,
                                 kDetailAlignments, 19000, 13000};
const char* const kLineAlignments = "7$7$1$1$1$1$1$7$7$7";

BookLayout frame(const Layout& l, const Criteria& c) {
    BookLayout out;
    out.reportId = l.reportId;
    out.title = QString::fromLatin1(l.title) + (l.named ? c.name : QString()) + c.heading;
    out.captions = QString::fromLatin1(l.captions);
    out.widths = QString::fromLatin1(l.widths);
    out.alignments = QString::fromLatin1(l.alignments);
    out.paperWidth = l.paperWidth;
    out.paperHeight = l.paperHeight;
    return out;
}

bool grouped(Companies c) { return c == Companies::AllWorking || c == Companies::AllInsurance; }

// The bills' table (alias "tm") and the company's ledger ("cl").
const char* const kBillSource = " FROM TransactionMaster tm JOIN AccountLedger cl ON cl.LedCode = tm.CompanyLed";

// Over all insurance companies, each working company's insurer as InsurComp.
QString insurerColumn(Companies c) {
    if (c != Companies::AllInsurance) return QStringLiteral(", '' AS InsurComp");
    return QStringLiteral(", (SELECT ib.CompanyName FROM Insurance ia JOIN Insurance ib ON ib.CompanyID = "
                          "ia.InsuranceID WHERE ia.CompanyName = cl.LedName ORDER BY ia.CompanyID LIMIT 1) AS InsurComp");
}

QString billOrder(Companies c) {
    return grouped(c) ? QStringLiteral(" ORDER BY cl.LedName, tm.VNo, tm.Code") : QStringLiteral(" ORDER BY tm.VNo, tm.Code");
}

// A bill's figures.
struct Bill {
    int code = 0;
    QString vno;
    QString company;
    QString insurer;
    Money compDisc, contribution, cashDisc, amount;
    Money patient() const { return amount - contribution; }
};

Bill billAt(const Recordset& rs) {
    Bill b;
    b.code = rs.value(QStringLiteral("Code")).toInt();
    b.vno = rs.text(QStringLiteral("VNo"));
    b.company = rs.text(QStringLiteral("CompanyName"));
    b.insurer = rs.text(QStringLiteral("InsurComp"));
    b.compDisc = rs.money(QStringLiteral("CompDisc"));
    b.contribution = rs.money(QStringLiteral("CompContribution"));
    b.cashDisc = rs.money(QStringLiteral("CashDisc"));
    b.amount = rs.money(QStringLiteral("Amt"));
    return b;
}

QString billColumns() {
    return QStringLiteral("SELECT tm.Code, tm.VNo, cl.LedName AS CompanyName, IFNULL(tm.CompDisc, 0) AS CompDisc, "
                          "IFNULL(tm.CompContribution, 0) AS CompContribution, IFNULL(tm.CashDisc, 0) AS CashDisc, "
                          "IFNULL(tm.Amt, 0) AS Amt");
}

// The three running sums of the summaries.
struct Sums {
    Money net, company, patient;
    void add(const Bill& b) {
        net += b.amount;
        company += b.contribution;
        patient += b.patient();
    }
    QString cells() const { return amount(net) + QLatin1Char('|') + amount(company) + QLatin1Char('|') + amount(patient); }
};

// A detail line of a bill.
struct Line {
    QString code, name, maker, batch, packing;
    QDate expiry;
    Quantity qty;
    Money rate;
};

} // namespace

ReportFilters Criteria::filters(Connection& conn) const {
    ReportFilters f = ReportFilters::period({QStringLiteral("SI")}, from, to);
    switch (companies) {
    case Companies::AllWorking: f.company = ReportFilters::CompanyChoice::Any; break;
    case Companies::Working:
        f.company = ReportFilters::CompanyChoice::Ledger;
        f.companyLedger = ledger;
        break;
    case Companies::Insurance:
        // The working companies filed directly in the insurer's group; a
        // group below it is an insurer of its own in the list.
        f.company = ReportFilters::CompanyChoice::Heads;
        f.companyHeads = {group};
        break;
    case Companies::AllInsurance:
        // Every group below the insurance companies' own group, at any depth:
        // the insurance list offers a group below an insurer as an insurer of
        // its own, so its companies' bills belong in the all-insurers report
        // too (taking the direct groups alone, its total would leave out bills
        // that choosing that insurer lists).
        f.company = ReportFilters::CompanyChoice::Heads;
        f.companyHeads = clsAccount(conn).headTree(kInsuranceGroup);
        f.companyHeads.removeAll(kInsuranceGroup);
        break;
    }
    return f;
}

RegisterReport summary(Connection& conn, const Criteria& c) {
    const Layout& l = c.companies == Companies::AllWorking     ? kSummaryAll
                      : c.companies == Companies::Working      ? kSummaryWorking
                      : c.companies == Companies::Insurance    ? kSummaryInsurance
                                                               : kSummaryAllInsurance;
    RegisterReport out;
    out.layout = frame(l, c);

    // One row per bill that has a line.
    SqlWhere w;
    w << c.filters(conn).bills(QStringLiteral("tm"), ReportFilters::Standard | ReportFilters::Company);
    Recordset rs = conn.openRecordset(
        billColumns() + insurerColumn(c.companies) + QString::fromLatin1(kBillSource) +
            QStringLiteral(" WHERE EXISTS (SELECT 1 FROM TransactionDetail d WHERE d.Code = tm.Code)") + w.andText() +
            billOrder(c.companies),
        w.values());
    if (rs.isEmpty()) return out;

    Sums total, company;
    QString previous;
    bool first = true;
    for (; !rs.eof(); rs.moveNext()) {
        const Bill b = billAt(rs);
        const QString figures = amount(b.compDisc) + QLatin1Char('|') + amount(b.amount) + QLatin1Char('|') +
                                amount(b.contribution) + QLatin1Char('|') + amount(b.patient());
        if (!grouped(c.companies)) {
            out.rows << row(join({b.vno}) + QLatin1Char('|') + figures);
        } else {
            const bool starts = first || b.company != previous;
            if (starts) {
                if (!first) out.rows << row(QStringLiteral("|||") + company.cells());
                company = Sums();
                out.rows << row(QString());
                const QString heading = c.companies == Companies::AllInsurance ? b.insurer : b.company;
                out.rows << row(join({heading}) + QLatin1Char('|'), kLightBlue, true);
            }
            // Over all insurance companies the first cell names the company at its first bill.
            const QString lead = c.companies == Companies::AllInsurance
                                     ? QStringLiteral("     ") + (starts ? b.company : QString())
                                     : QString();
            out.rows << row(join({lead, b.vno}) + QLatin1Char('|') + figures);
            company.add(b);
        }
        total.add(b);
        previous = b.company;
        first = false;
    }
    if (grouped(c.companies)) {
        out.rows << row(QStringLiteral("|||") + company.cells());
        out.rows << row(QStringLiteral("Total:|||") + total.cells(), kBeige, true, QString(), 7);
    } else {
        out.rows << row(QStringLiteral("Total:||") + total.cells(), kBeige, true, QString(), 7);
    }
    return out;
}

RegisterReport details(Connection& conn, const Criteria& c) {
    const Layout& l = c.companies == Companies::AllWorking     ? kDetailAll
                      : c.companies == Companies::AllInsurance ? kDetailAllInsurance
                                                               : kDetailOne;
    RegisterReport out;
    out.layout = frame(l, c);

    // The bills and, in a second query, the lines of them all: each line with
    // its batch and product; where the company works with manufacturers, with
    // its product's maker too, so a line of a product without a maker drops out
    // (and a bill of such lines alone).
    SqlWhere w;
    w << c.filters(conn).bills(QStringLiteral("tm"), ReportFilters::Standard | ReportFilters::Company);
    const QString lineSource =
        QStringLiteral(" FROM TransactionDetail d JOIN ProductBatch b ON b.BatchCode = d.BatchCode AND b.PCode = d.PCode "
                       "JOIN Product p ON p.PCode = d.PCode") +
        (c.manufacturer ? QStringLiteral(" JOIN Manufacturer m ON m.ManfCode = p.ManfCode") : QString());
    Recordset bills = conn.openRecordset(billColumns() + insurerColumn(c.companies) + QString::fromLatin1(kBillSource) +
                                             QStringLiteral(" WHERE EXISTS (SELECT 1") + lineSource +
                                             QStringLiteral(" WHERE d.Code = tm.Code)") + w.andText() +
                                             billOrder(c.companies),
                                         w.values());
    if (bills.isEmpty()) return out;
    QHash<int, QList<Line>> lines;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT d.Code, d.PCode, p.PName, ") +
                 (c.manufacturer ? QStringLiteral("m.ManfName") : QStringLiteral("NULL AS ManfName")) +
                 QStringLiteral(", d.BatchCode, b.ExpiryDate, b.Packing, d.Qty, d.Rate") + lineSource +
                 QStringLiteral(" JOIN TransactionMaster tm ON tm.Code = d.Code JOIN AccountLedger cl ON cl.LedCode = "
                                "tm.CompanyLed WHERE 1 = 1") +
                 w.andText() + QStringLiteral(" ORDER BY d.Code, d.SlNo"),
             w.values());
         !rs.eof(); rs.moveNext()) {
        Line line;
        line.code = rs.text(QStringLiteral("PCode")).trimmed();
        line.name = rs.text(QStringLiteral("PName"));
        line.maker = c.manufacturer ? rs.text(QStringLiteral("ManfName")) : QString();
        line.batch = rs.text(QStringLiteral("BatchCode"));
        line.expiry = rs.value(QStringLiteral("ExpiryDate")).toDate();
        line.packing = rs.text(QStringLiteral("Packing"));
        line.qty = rs.quantity(QStringLiteral("Qty"));
        line.rate = rs.money(QStringLiteral("Rate"));
        lines[rs.value(QStringLiteral("Code")).toInt()] << line;
    }

    const QString lineHeader = QStringLiteral("|Sl.No|PName|") + (c.manufacturer ? QStringLiteral("Mfr") : QString()) +
                               QStringLiteral("|BatchCode|Expiry|Packing|Qty|Rate|Amt");
    Money compDisc, contribution, cashDisc, billAmount;
    QString previous;
    bool first = true;
    for (; !bills.eof(); bills.moveNext()) {
        const Bill b = billAt(bills);
        if (grouped(c.companies) && (first || b.company != previous)) {
            out.rows << row(QString());
            QString heading = QStringLiteral("Company: ") + b.company;
            if (c.companies == Companies::AllInsurance) heading += QStringLiteral(" (") + b.insurer + QLatin1Char(')');
            BookRow h = row(ReportCells::cell(heading), kLightBlue, true, QString(), 1);
            h.merge = true;
            out.rows << h;
        }
        out.rows << row(QString());
        out.rows << row(join({b.vno, amount(b.compDisc), amount(b.contribution), amount(b.cashDisc), amount(b.amount)}),
                        kBeige, true);
        out.rows << row(lineHeader, kLightBlue, true, QString::fromLatin1(kLineAlignments));
        int position = 0;
        for (const Line& line : lines.value(b.code))
            out.rows << row(join({QString(), QString::number(++position),
                                  line.name + QStringLiteral("   (") + line.code + QLatin1Char(')'), line.maker,
                                  line.batch, line.expiry.isValid() ? date(line.expiry) : QString(), line.packing,
                                  plain(line.qty), line.rate.toString(), amount(line.rate * line.qty)}),
                            0, false, QString::fromLatin1(kLineAlignments));
        compDisc += b.compDisc;
        contribution += b.contribution;
        cashDisc += b.cashDisc;
        billAmount += b.amount;
        previous = b.company;
        first = false;
    }
    out.rows << row(QStringLiteral("Total:|") + amount(compDisc) + QLatin1Char('|') + amount(contribution) +
                        QLatin1Char('|') + amount(cashDisc) + QLatin1Char('|') + amount(billAmount),
                    kBeige, true, QString(), 7);
    return out;
}

QStringList uninsured(Connection& conn, const Criteria& c) {
    QStringList out;
    if (c.companies != Companies::AllInsurance) return out;
    SqlWhere w;
    w << c.filters(conn).bills(QStringLiteral("tm"), ReportFilters::Standard | ReportFilters::Company);
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT DISTINCT cl.LedName") + QString::fromLatin1(kBillSource) +
                 QStringLiteral(" WHERE EXISTS (SELECT 1 FROM TransactionDetail d WHERE d.Code = tm.Code) AND NOT EXISTS "
                                "(SELECT 1 FROM Insurance ia JOIN Insurance ib ON ib.CompanyID = ia.InsuranceID "
                                "WHERE ia.CompanyName = cl.LedName)") +
                 w.andText() + QStringLiteral(" ORDER BY cl.LedName"),
             w.values());
         !rs.eof(); rs.moveNext())
        out << rs.text(QStringLiteral("LedName"));
    return out;
}

} // namespace CompanyReports
