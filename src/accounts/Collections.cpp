#include "accounts/Collections.h"
#include "reports/ReportCells.h"
#include "reports/RegisterRows.h"

#include "core/books/LedgerBalances.h"
#include "core/books/PartyTotal.h"
#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

namespace Collections {
namespace {

const QString kDate = QStringLiteral("dd/MMM/yyyy");
using RegisterRows::kBeige;
using RegisterRows::kLightBlue;
using RegisterRows::kTan;
using RegisterRows::row;
constexpr qint16 kCashInHand = 11;

using LedgerSql::codeValues;
using LedgerSql::placeholders;

// The bills whose party is debited (an invoice, a purchase return): their
// add/less lines are credited when they add, so they count credits less debits.
bool salesSide(const QString& type) { return type == QLatin1String("SI") || type == QLatin1String("PR"); }

// What a bill booked to its party: its Amt less its additional discount plus
// its add/less lines (on the side its type books them), rounded to a whole
// amount as the saves round it when the company rounds off. Both reports
// count every bill and return at this, so a bill's total and balance are the
// same in either and agree with the party's ledger.
Money bookedTotal(Money amt, Money addDiscount, Money adjustment, bool roundOff) {
    Money total = partyTotal(amt, addDiscount, adjustment, Money());
    if (!roundOff) return total;
    Money roundOffAmount;
    sbRoundAmount(total, total, roundOffAmount);
    return total;
}

Heading head(const QString& text) {
    Heading h;
    h.text = text;
    return h;
}

struct Settlement {
    QString label;
    QDate date;
    Money amount;
};

}  // namespace

QList<Party> parties(Connection& conn) {
    QList<Party> out;
    clsAccount accounts(conn);
    for (const auto& [head, kind] : {std::pair{qint16(9), int(Customer)}, std::pair{qint16(24), int(Supplier)}}) {
        const QList<qint16> tree = accounts.headTree(head);
        Recordset rs = conn.openRecordset(QStringLiteral("SELECT LedName, LedCode FROM AccountLedger WHERE HeadCode IN (") +
                                              placeholders(tree.size()) + QLatin1Char(')'),
                                          codeValues(tree));
        for (; !rs.eof(); rs.moveNext())
            out.append({rs.text(QStringLiteral("LedName")), rs.text(QStringLiteral("LedCode")), kind});
    }
    return out;
}

// The voucher's add/less total (debits less credits), taken from the sales side.
Money SalesAdjust(Connection& conn, int billNo, const QString& billType) {
    return -GiveVoucherAdj(conn, billType, billNo);
}

Money PurchaseAdjust(Connection& conn, int billNo, const QString& billType) {
    return GiveVoucherAdj(conn, billType, billNo);
}

Report voucherReport(Connection& conn, const QString& typedNumber, const QString& billType, bool roundOff) {
    const bool sales = salesSide(billType);
    const qint64 number = typedNumber.trimmed().toLongLong();
    Report rep;

    // Receipts settle SI and PR; payments settle SR and PI.
    const QString amountCol = sales ? QStringLiteral("DbAmt") : QStringLiteral("CrAmt");
    const QString leftOut = sales ? QStringLiteral("(CrAmt IS NULL OR CrAmt = 0)") : QStringLiteral("DbAmt IS NULL");
    QList<Settlement> settlements;
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT CONCAT(VType, '  ', TRIM(LEADING ' ' FROM CAST(VNo AS CHAR))) AS label, VDate, ") +
            amountCol + QStringLiteral(" AS amt FROM GeneralLedger WHERE TVType = ? AND TVNo = ? AND VType IN (?, ?) AND ") +
            leftOut + QStringLiteral(" ORDER BY label, VDate"),
        {billType, number, sales ? QStringLiteral("CR") : QStringLiteral("CP"),
         sales ? QStringLiteral("BR") : QStringLiteral("BP")});
    for (; !rs.eof(); rs.moveNext())
        settlements.append({rs.text(QStringLiteral("label")), rs.value(QStringLiteral("VDate")).toDate(),
                            rs.money(QStringLiteral("amt"))});

    const QList<qint16> cash = clsAccount(conn).headTree(kCashInHand);
    const QString partyCol = sales ? QStringLiteral("LedCodeDr") : QStringLiteral("LedCodeCr");
    QVariantList params{billType, number};
    params << codeValues(cash);
    Recordset bill = conn.openRecordset(
        QStringLiteral("SELECT tm.TransDate, al.LedName, tm.Amt, COALESCE(tm.AddDiscount, 0) AS AddDiscount "
                       "FROM TransactionMaster tm JOIN AccountLedger al ON al.LedCode = tm.") + partyCol +
            QStringLiteral(" WHERE tm.TransType = ? AND tm.VNo = ? AND tm.Cancelled = 0 AND tm.") + partyCol +
            QStringLiteral(" NOT IN (SELECT LedCode FROM AccountLedger WHERE HeadCode IN (") +
            placeholders(cash.size()) + QStringLiteral(")) LIMIT 1"),
        params);

    QString heading;
    if (billType == QLatin1String("SI")) heading = QStringLiteral("Collection Report of Sales Invoice Voucher No: ");
    else if (billType == QLatin1String("PR")) heading = QStringLiteral("Collection Report of Purchase Return Voucher NO: ");
    else if (billType == QLatin1String("SR")) heading = QStringLiteral("Collection Report of Sales Return Voucher NO: ");
    else heading = QStringLiteral("Collection Report of Purchase Invoice Voucher ");
    rep.pageHeaders.append(head(heading + typedNumber));
    rep.paperWidth = 12000;
    rep.paperHeight = sales ? 8000 : 9000;
    rep.captions = sales ? QStringLiteral("VNo|Date|Customer|Amount") : QStringLiteral("VNo|Date|Party|Amount");
    rep.widths = QStringLiteral("1000|1420|2500|2000");
    rep.aligns = QStringLiteral("1|1|1|7");

    Money billTotal;
    if (!bill.eof()) {
        billTotal = bookedTotal(
            bill.money(QStringLiteral("Amt")), bill.money(QStringLiteral("AddDiscount")),
            sales ? SalesAdjust(conn, int(number), billType) : PurchaseAdjust(conn, int(number), billType), roundOff);
        rep.rows.append(row(typedNumber + QLatin1Char('|') +
                              bill.value(QStringLiteral("TransDate")).toDate().toString(kDate) + QLatin1Char('|') +
                              ReportCells::cell(bill.text(QStringLiteral("LedName"))) + QLatin1Char('|') + fnFormatNumber(billTotal)));
        rep.rows.append(row(QStringLiteral("VNo|Date|Amount"), kLightBlue, true, QStringLiteral("1$1$7$1$1")));
    }
    Money settled;
    const QString settleAligns = sales ? QStringLiteral("1$1$7$1$1") : QStringLiteral("1$1$7$7");
    for (const Settlement& s : settlements) {
        rep.rows.append(row(s.label + QLatin1Char('|') + s.date.toString(kDate) + QLatin1Char('|') +
                             fnFormatNumber(s.amount) + QLatin1Char('|'), 0, false, settleAligns));
        settled += s.amount;
    }
    const Money balance = billTotal - settled;
    if (balance.isPositive()) {
        const QString aligns = QStringLiteral("7$1$7$1$1");
        if (settled.isPositive())
            rep.rows.append(row(QStringLiteral("|Total Collection|") + fnFormatNumber(settled), kBeige, true, aligns));
        else
            rep.rows.append(row(QStringLiteral("|No Collection|") + fnFormatNumber(settled), 0, true, aligns));
        rep.rows.append(row(QStringLiteral("|Balance|") + fnFormatNumber(balance), kBeige, true, aligns));
    }
    return rep;
}

namespace {

struct Section {
    QString transType;
    QString partyCol;
    QString labelGap;
    QString settleTypes[2];
    QString amountCol;
    QString otherCol;
    QString nothingText;
};

struct Document {
    int vno = 0;
    QString label;
    QDate date;
    Money amt;
    Money addDiscount;
    Money adjust;
    QList<Settlement> settlements;
};

// The section's documents with their adjustments and settlements: three queries.
QList<Document> readSection(Connection& conn, const Section& s, const QString& ledCode, const QDate& from,
                            const QDate& to) {
    const QString docFilter = QStringLiteral("TransType = ? AND ") + s.partyCol +
                              QStringLiteral(" = ? AND TransDate BETWEEN ? AND ? AND Cancelled = 0");
    const QVariantList docParams{s.transType, ledCode, fnSqlDate(from), fnSqlDate(to)};
    QList<Document> docs;
    QHash<int, qsizetype> at;
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT VNo, TransDate, Amt, COALESCE(AddDiscount, 0) AS AddDiscount FROM TransactionMaster WHERE ") +
            docFilter + QStringLiteral(" ORDER BY VNo, TransDate"),
        docParams);
    for (; !rs.eof(); rs.moveNext()) {
        Document d;
        d.vno = rs.value(QStringLiteral("VNo")).toInt();
        d.label = s.transType + s.labelGap + QString::number(d.vno);
        d.date = rs.value(QStringLiteral("TransDate")).toDate();
        d.amt = rs.money(QStringLiteral("Amt"));
        d.addDiscount = rs.money(QStringLiteral("AddDiscount"));
        if (!at.contains(d.vno)) at.insert(d.vno, docs.size());
        docs.append(d);
    }
    if (docs.isEmpty()) return docs;

    const QString numbers = QStringLiteral("(SELECT VNo FROM TransactionMaster WHERE ") + docFilter + QLatin1Char(')');
    QVariantList adjParams{s.transType};
    adjParams << docParams;
    QHash<int, Money> adjust;
    for (Recordset a = conn.openRecordset(
             QStringLiteral("SELECT VNo, COALESCE(SUM(CrAmt), 0) AS cr, COALESCE(SUM(DbAmt), 0) AS db FROM GeneralLedger "
                            "WHERE VType = ? AND COALESCE(blnAdjust, 0) <> 0 AND VNo IN ") +
                 numbers + QStringLiteral(" GROUP BY VNo"),
             adjParams);
         !a.eof(); a.moveNext()) {
        const Money cr = a.money(QStringLiteral("cr"));
        const Money db = a.money(QStringLiteral("db"));
        adjust.insert(a.value(QStringLiteral("VNo")).toInt(), salesSide(s.transType) ? cr - db : db - cr);
    }

    QVariantList setParams{s.transType, s.settleTypes[0], s.settleTypes[1]};
    setParams << docParams;
    QHash<int, QList<Settlement>> settlements;
    for (Recordset g = conn.openRecordset(
             QStringLiteral("SELECT TVNo, CONCAT(VType, '  ', TRIM(LEADING ' ' FROM CAST(VNo AS CHAR))) AS label, VDate, ") +
                 s.amountCol + QStringLiteral(" AS amt FROM GeneralLedger WHERE TVType = ? AND VType IN (?, ?) AND (") +
                 s.otherCol + QStringLiteral(" IS NULL OR ") + s.otherCol + QStringLiteral(" = 0) AND TVNo IN ") +
                 numbers + QStringLiteral(" ORDER BY label, VDate"),
             setParams);
         !g.eof(); g.moveNext())
        settlements[g.value(QStringLiteral("TVNo")).toInt()].append(
            {g.text(QStringLiteral("label")), g.value(QStringLiteral("VDate")).toDate(), g.money(QStringLiteral("amt"))});

    for (Document& d : docs) {
        d.adjust = adjust.value(d.vno);
        d.settlements = settlements.value(d.vno);
    }
    return docs;
}

}  // namespace

std::optional<Report> partyReport(Connection& conn, const QString& ledCode, int kind, const QString& partyName,
                                  const QDate& from, const QDate& to, bool roundOff) {
    const bool customer = kind == Customer;
    const QString receipts[2] = {QStringLiteral("CR"), QStringLiteral("BR")};
    const QString payments[2] = {QStringLiteral("CP"), QStringLiteral("BP")};
    const QString dr = QStringLiteral("DbAmt"), cr = QStringLiteral("CrAmt");
    const Section bills = customer
        ? Section{QStringLiteral("SI"), QStringLiteral("LedCodeDr"), QStringLiteral("  "), {receipts[0], receipts[1]}, dr, cr,
                  QStringLiteral("No Receipts")}
        : Section{QStringLiteral("PI"), QStringLiteral("LedCodeCr"), QStringLiteral(" "), {payments[0], payments[1]}, cr, dr,
                  QStringLiteral("No Payment")};
    const Section returns = customer
        ? Section{QStringLiteral("SR"), QStringLiteral("LedCodeCr"), QStringLiteral("  "), {payments[0], payments[1]}, cr, dr,
                  QStringLiteral("No Payment")}
        : Section{QStringLiteral("PR"), QStringLiteral("LedCodeDr"), QStringLiteral(" "), {receipts[0], receipts[1]}, dr, cr,
                  QStringLiteral("No Collection")};

    const QList<Document> first = readSection(conn, bills, ledCode, from, to);
    const QList<Document> second = readSection(conn, returns, ledCode, from, to);
    if (first.isEmpty() && second.isEmpty()) return std::nullopt;

    Report rep;
    const QString f = from.toString(kDate), t = to.toString(kDate);
    if (!first.isEmpty()) {  // variant A
        if (customer) {
            rep.pageHeaders = {head(QStringLiteral("Collection/Payment Report of ") + partyName + QStringLiteral(" between")),
                               head(f + QStringLiteral(" and ") + t)};
            rep.paperWidth = 12000, rep.paperHeight = 9000, rep.widths = QStringLiteral("2000|2000|5500");
        } else {
            rep.pageHeaders = {head(QStringLiteral("Payment Report of ") + partyName),
                               head(QStringLiteral("- between ") + f + QStringLiteral(" and ") + t)};
            rep.paperWidth = 11000, rep.paperHeight = 8000, rep.widths = QStringLiteral("2000|3000|3000");
        }
    } else if (customer) {  // variant B
        rep.pageHeaders = {head(QStringLiteral("Collection/Payment Report of ") + partyName),
                           head(QStringLiteral("- between ") + f + QStringLiteral(" and ") + t)};
        rep.paperWidth = 12000, rep.paperHeight = 8000, rep.widths = QStringLiteral("1800|2000|3000");
    } else {
        rep.pageHeaders = {{QStringLiteral("Payment Report of ") + partyName + QStringLiteral(" between ") + f +
                                QStringLiteral(" and ") + t,
                            1, 0, 0, false, 10}};
        rep.paperWidth = 12000, rep.paperHeight = 8000, rep.widths = QStringLiteral("2000|3000|3000");
    }
    rep.captions = QStringLiteral("VNo|Date|Amount");
    rep.aligns = QStringLiteral("1|1|7");

    Money documents, settled;
    const auto total = [&](const Document& d) { return bookedTotal(d.amt, d.addDiscount, d.adjust, roundOff); };
    const auto settlementRows = [&](const Document& d, qint32 subBack) {
        rep.rows.append(row(QStringLiteral("VNo|Date|Amount"), subBack, true));
        Money sum;
        for (const Settlement& s : d.settlements) {
            rep.rows.append(row(s.label + QLatin1Char('|') + s.date.toString(kDate) + QLatin1Char('|') + fnFormatNumber(s.amount)));
            sum += s.amount;
        }
        rep.rows.append(row(QStringLiteral("|Total|") + fnFormatNumber(sum), kBeige, true));
        return sum;
    };
    const auto nothingRow = [&](const Section& s) {
        rep.rows.append({.text = s.nothingText, .merge = true, .bold = true, .aligns = QString(), .rowAlign = 1});
    };

    for (qsizetype i = 0; i < first.size(); ++i) {
        const Document& d = first[i];
        const Money docTotal = total(d);
        documents += docTotal;
        rep.rows.append(row(d.label + QLatin1Char('|') + d.date.toString(kDate) + QLatin1Char('|') +
                              (customer ? fnFormatNumber(docTotal) : docTotal.toString(3))));
        if (d.settlements.isEmpty())
            nothingRow(bills);
        else
            settled += settlementRows(d, customer ? 0 : kLightBlue);
        if (i + 1 < first.size()) rep.rows.append(row(QString()));
    }
    for (const Document& d : second) {
        rep.rows.append(row(QString()));
        const Money docTotal = total(d);
        settled += docTotal;
        const QString cells = d.label + QLatin1Char('|') + d.date.toString(kDate) + QLatin1Char('|');
        if (customer) {
            if (docTotal.isPositive()) rep.rows.append(row(cells + docTotal.toString()));
        } else {
            rep.rows.append(row(cells + fnFormatNumber(docTotal), kTan));
        }
        if (d.settlements.isEmpty()) {
            nothingRow(returns);
        } else {
            const Money sum = settlementRows(d, 0);
            documents += customer ? sum : -sum;
        }
    }
    const Money balance = documents - settled;
    if (customer) {
        rep.rows.append(row(QStringLiteral("|Total|") + fnFormatNumber(documents), kBeige, true));
    } else {
        rep.rows.append(row(QString()));
        rep.rows.append(row(QStringLiteral("|Grand Total|") + fnFormatNumber(documents), kBeige, true));
    }
    rep.rows.append(row(QStringLiteral("|Balance|") + fnFormatNumber(balance), kBeige, true));
    return rep;
}

}  // namespace Collections
