#include "reports/TaxRegisters.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/ReportCells.h"
#include "reports/RegisterRows.h"

#include <QLocale>

// The sales tax reports and the consolidated monthly VAT statement.
namespace TaxRegisters {

namespace {

using namespace RegisterRows;

// "SI 12": the bill as the sales tax reports name it (and order it, as text).
const char* kBillText = "CONCAT(tm.TransType, ' ', tm.VNo)";

}  // namespace

RegisterReport salesTax(Connection& conn, const TaxReportCriteria& c) {
    const bool purchase = c.mode == TaxMode::SalesTaxPurchase;
    ReportFilters f = c.filters;
    f.kinds = purchase ? QStringList{QStringLiteral("PI")} : QStringList{QStringLiteral("SI"), QStringLiteral("CS")};
    const SqlWhere bills = f.bills(QStringLiteral("tm"), ReportFilters::Standard);

    const QString title =
        (purchase ? QStringLiteral("Sales Tax (Purchase) ") : QStringLiteral("Sales Tax (Sales) ")) +
        (c.summary ? QStringLiteral("Summary") : QStringLiteral("Detail")) + QStringLiteral(" Report between ") +
        date(c.filters.from) + QStringLiteral("  To  ") + date(c.filters.to);
    RegisterReport out;
    QList<BookRow>& rows = out.rows;
    // No row counter of a fixed small size: a long period has as many rows as it needs.
    qint64 serial = 0;

    if (c.summary) {
        out.layout = frame(54, title, QStringLiteral("SL.No|VNo|Date|Taxable Amt|Total Tax Amt|Total Amt"),
                           QStringLiteral("700|1000|1200|1300|2500|1500"), QStringLiteral("7|7|7|7|7|7"), 15000, 8000);
        // Per bill, the lines bearing a first tax: their taxable value and
        // every tax amount they carry, summed on the server.
        Recordset rs = conn.openRecordset(
            QStringLiteral("SELECT %1 AS vno, tm.TransDate, "
                           "IFNULL(SUM(CASE WHEN td.tax <> 0 THEN %2 - IFNULL(td.Discamt, 0) END), 0), "
                           "IFNULL(SUM(CASE WHEN td.tax <> 0 THEN td.tax + IFNULL(td.tax2, 0) + IFNULL(td.ast, 0) END), 0) "
                           "FROM transactionmaster tm LEFT JOIN transactiondetail td ON td.Code = tm.Code ")
                    .arg(QLatin1String(kBillText), lineValueSql(QStringLiteral("td"), QStringLiteral("tm"))) +
                bills.whereText() +
                QStringLiteral(" GROUP BY tm.Code, tm.TransType, tm.VNo, tm.TransDate ORDER BY vno, tm.Code"),
            bills.values());
        if (rs.eof()) return out;
        Money taxable, tax;
        for (; !rs.eof(); rs.moveNext()) {
            const Money billTaxable = Money::fromVariant(rs.value(2));
            const Money billTax = Money::fromVariant(rs.value(3));
            if (billTax.isZero()) continue;
            rows << row(QString::number(++serial) + QLatin1Char('|') + rs.text(QStringLiteral("vno")) +
                        QLatin1Char('|') + RegisterRows::date(rs.value(1).toDate()) + QLatin1Char('|') +
                        amount(billTaxable) + QLatin1Char('|') + amount(billTax) + QLatin1Char('|') +
                        amount(billTaxable + billTax));
            taxable += billTaxable;
            tax += billTax;
        }
        rows << row(QStringLiteral("||Total|") + amount(taxable) + QLatin1Char('|') + amount(tax) + QLatin1Char('|') +
                        amount(taxable + tax),
                    kBeige, true);
        return out;
    }

    out.layout = frame(55, title,
                       QStringLiteral("Sl.No|VNo|Date|Taxable Amt|") + c.taxLabel1 + QLatin1Char('|') + c.taxLabel2 +
                           QLatin1Char('|') + c.taxLabel3 + QStringLiteral("|Total Tax Amt|Total Amount"),
                       QStringLiteral("1000|900|1000|1500|1500|1500|1500|1500|1500"),
                       QStringLiteral("7|7|7|7|7|7|7|7|7"), 15500, 14000);
    const QVariant anyBill =
        conn.scalar(QStringLiteral("SELECT 1 FROM transactionmaster tm ") + bills.whereText() + QStringLiteral(" LIMIT 1"),
                    bills.values());
    if (anyBill.isNull()) return out;
    // One row per bill and tax group (the lines of one bill with the same
    // taxes and VAT rate), the group's amounts summed; the lines without any
    // tax left out. Ordered by the first tax, as the report has always been.
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT %1 AS vno, MAX(tm.TransDate), SUM(%2 - IFNULL(td.Discamt, 0)), "
                       "SUM(IFNULL(td.tax, 0)), SUM(IFNULL(td.tax2, 0)), SUM(IFNULL(td.ast, 0)) "
                       "FROM transactionmaster tm JOIN transactiondetail td ON td.Code = tm.Code ")
                .arg(QLatin1String(kBillText), lineValueSql(QStringLiteral("td"), QStringLiteral("tm"))) +
            bills.whereText() +
            QStringLiteral(" AND NOT (IFNULL(td.tax, 0) = 0 AND IFNULL(td.tax2, 0) = 0 AND IFNULL(td.ast, 0) = 0) "
                           "GROUP BY tm.Code, tm.TransType, tm.VNo, td.tax, td.ast, td.tax2, td.vat "
                           "ORDER BY td.tax, vno, tm.Code, td.ast, td.tax2, td.vat"),
        bills.values());
    Money taxable, t1, t2, t3;
    for (; !rs.eof(); rs.moveNext()) {
        const Money groupAmount = Money::fromVariant(rs.value(2));
        const Money a = Money::fromVariant(rs.value(3)), b = Money::fromVariant(rs.value(4)),
                    d = Money::fromVariant(rs.value(5));
        const Money lineTax = d + a + b;
        // The detail shows the bill's date as the server gives it (the summary formats it).
        const QString day = rs.value(1).toDate().toString(Qt::ISODate);
        rows << row(QString::number(++serial) + QLatin1Char('|') + rs.text(QStringLiteral("vno")) + QLatin1Char('|') +
                        day + QLatin1Char('|') + amount(groupAmount) +
                        QLatin1Char('|') + amount(a) + QLatin1Char('|') + amount(b) + QLatin1Char('|') + amount(d) +
                        QLatin1Char('|') + amount(lineTax) + QLatin1Char('|') + (groupAmount + lineTax).toString(2),
                    kBeige);
        taxable += groupAmount;
        t1 += a;
        t2 += b;
        t3 += d;
    }
    const Money lineTax = t1 + t2 + t3;
    rows << row(QStringLiteral("Total|||") + amount(taxable) + QLatin1Char('|') + amount(t1) + QLatin1Char('|') +
                    amount(t2) + QLatin1Char('|') + amount(t3) + QLatin1Char('|') + amount(lineTax) +
                    QLatin1Char('|') + (lineTax + taxable).toString(2),
                kTan, true);
    return out;
}

RegisterReport vatConsolidated(Connection& conn, const TaxReportCriteria& c) {
    // The output side (sales invoices, counter sales and purchase returns)
    // and the input side (purchase invoices and sales returns), by VAT rate,
    // every document added: a line's VAT with that on its free
    // units; lines without a VAT rate count nowhere. A line's tax is its stored
    // tax amount; a missing figure counts 0. Beside each side's VAT stands
    // what of it the documents booked inside their sales or return accounts
    // (vatInTradeAccountSql), so that the VAT ledgers and it make the VAT.
    ReportFilters f = c.filters;
    f.kinds = QStringList{QStringLiteral("PI"), QStringLiteral("SR"), QStringLiteral("PR"), QStringLiteral("SI"),
                          QStringLiteral("CS")};
    const SqlWhere bills = f.bills(QStringLiteral("tm"), ReportFilters::Standard);
    const QString tax = c.vatOnMrp ? QStringLiteral("IFNULL(td.taxamt, 0)") : QStringLiteral("IFNULL(td.tax, 0)");
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT CASE WHEN tm.TransType IN ('PI', 'SR') THEN 0 ELSE 1 END AS side, td.vat, "
                       "SUM(IFNULL(td.vatamt, 0) + %1), SUM(%4), SUM(%2), "
                       "SUM(CASE WHEN %3 THEN IFNULL(td.vatamt, 0) + %1 ELSE 0 END) "
                       "FROM transactiondetail td JOIN transactionmaster tm ON tm.Code = td.Code "
                       "JOIN accountledger al ON al.LedCode = tm.LedCodeCr ")
                .arg(lineFreeVatSql(QStringLiteral("td")), tax, vatInTradeAccountSql(QStringLiteral("tm")),
                     lineValueSql(QStringLiteral("td"), QStringLiteral("tm"))) +
            bills.whereText() +
            QStringLiteral(" AND td.vat <> 0 GROUP BY side, td.vat ORDER BY side, td.vat"),
        bills.values());
    Money inputTurnover, inputVat, outputTurnover, outputVat, inputInside, outputInside;
    struct Rate {
        QString caption;
        Money vat;
    };
    QList<Rate> rates;
    for (; !rs.eof(); rs.moveNext()) {
        const Money vat = Money::fromVariant(rs.value(2));
        const Money turnover = Money::fromVariant(rs.value(3)) + Money::fromVariant(rs.value(4));
        const Money inside = Money::fromVariant(rs.value(5));
        if (rs.value(0).toInt() == 0) {
            inputTurnover += turnover;
            inputVat += vat;
            inputInside += inside;
            continue;
        }
        outputInside += inside;
        rates.append({QStringLiteral("VAT Collected @ ") + Money::fromVariant(rs.value(1)).toString() +
                          QLatin1Char('%'),
                      vat});
        outputTurnover += turnover;
        outputVat += vat;
    }

    const QLocale english(QLocale::English);
    const QString month = english.toString(c.filters.from, QStringLiteral("MMMM"));
    RegisterReport out;
    out.layout = frame(157,
                       QStringLiteral("Value Added Tax Report Consolidated on ") +
                           english.toString(c.filters.from, QStringLiteral("MMMM yyyy")),
                       QStringLiteral("Particulars|Amount|VAT"), QStringLiteral("3500|1200|1500"),
                       QStringLiteral("1|7|7"), 12000, 8000);
    QList<BookRow>& rows = out.rows;
    rows << row(QStringLiteral("Purchase during ") + month + QLatin1Char('|') + amount(inputTurnover) + QLatin1Char('|'),
                0, true);
    rows << row(QStringLiteral("Sales during ") + month + QLatin1Char('|') + amount(outputTurnover) + QLatin1Char('|'), 0,
                true);
    if (rates.size() == 1) {
        rows << row(rates.first().caption + QStringLiteral("||") + amount(outputVat), kBeige, true);
    } else if (rates.size() > 1) {
        for (const Rate& r : rates) rows << row(QStringLiteral("    ") + r.caption + QStringLiteral("||") + amount(r.vat));
        rows << row(QStringLiteral("Total VAT Collected||") + amount(outputVat), kBeige, true);
    }
    if (!outputInside.isZero())
        rows << row(QStringLiteral("VAT booked in Sales and Purchase Return Accounts||") + amount(outputInside));
    rows << row(QStringLiteral("Setoff on Purchases||") + amount(inputVat), kBeige, true);
    if (!inputInside.isZero())
        rows << row(QStringLiteral("VAT booked in Purchase and Sales Return Accounts||") + amount(inputInside));
    rows << row(QStringLiteral("VAT Payable on ") + month + QStringLiteral("||") + amount(outputVat - inputVat), kBeige,
                true, QStringLiteral("7$7$7"));
    return out;
}

}  // namespace TaxRegisters
