#include "masters/WacStore.h"

#include "core/books/LedgerLines.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"

#include <QLocale>

#include <algorithm>

namespace {

QString nameOf(Connection& conn, const QString& sql, const QVariant& key) {
    const QVariant v = conn.scalar(sql, {key});
    return v.isNull() ? QString() : v.toString();
}

QVariant amountOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : Money::fromLeadingNumber(t).toSql();
}

// A margin per cent as its column keeps it, at three decimals: a margin typed
// with four is stored rounded, never refused by the server.
QVariant percentOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : Money::fromLeadingNumber(t).roundedHalfEven(3).toSql();
}

}  // namespace

namespace WacStore {

const QStringList& expenseHeads() {
    static const QStringList heads{
        QStringLiteral("Bank Charges"),        QStringLiteral("Customs Duty"),
        QStringLiteral("Demurrage"),           QStringLiteral("Container Detention Charges"),
        QStringLiteral("Communication Charges"), QStringLiteral("Translation Charges"),
        QStringLiteral("Legalization"),        QStringLiteral("Documentation Expenses"),
        QStringLiteral("Article Checking"),    QStringLiteral("Loading & Unloading Expenses"),
        QStringLiteral("Freight Charges"),     QStringLiteral("Insurance Expenses"),
        QStringLiteral("Port Charges"),        QStringLiteral("Transportation Expenses"),
        QStringLiteral("Service Charges"),     QStringLiteral("Miscellaneous Expenses")};
    return heads;
}

std::optional<WacReceipt> loadReceipt(Connection& conn, int number) {
    Recordset m = conn.openRecordset(
        QStringLiteral("SELECT Code, transdate, dcode, LedCodeCr, LedCodeDr, Remarks, CurrencyCode, ExRate, RegNo, "
                       "COALESCE(Amt, 0) AS Amt, COALESCE(CashDisc, 0) AS CashDisc, COALESCE(tottax, 0) AS tottax "
                       "FROM transactionmaster WHERE VNo = ? AND TransType = 'PI' ORDER BY Code LIMIT 1"),
        {number});
    if (m.eof()) return std::nullopt;
    WacReceipt r;
    r.code = m.text(QStringLiteral("Code"));
    const QDate date = m.value(QStringLiteral("transdate")).toDate();
    r.date = QLocale::c().toString(date, QStringLiteral("dd/MMM/yyyy"));
    const QString ledger = QStringLiteral("SELECT LedName FROM accountledger WHERE LedCode = ?");
    r.depot = nameOf(conn, QStringLiteral("SELECT DName FROM depot WHERE DCode = ?"), m.value(QStringLiteral("dcode")));
    r.party = nameOf(conn, ledger, m.value(QStringLiteral("LedCodeCr")));
    r.purchase = nameOf(conn, ledger, m.value(QStringLiteral("LedCodeDr")));
    r.remarks = m.text(QStringLiteral("Remarks"));
    r.currency =
        nameOf(conn, QStringLiteral("SELECT Currency FROM curcodes WHERE Code = ?"), m.value(QStringLiteral("CurrencyCode")));
    r.exRate = m.value(QStringLiteral("ExRate")).isNull() ? QString() : m.money(QStringLiteral("ExRate")).toString();
    r.partyVNo = m.text(QStringLiteral("RegNo"));
    r.net = m.money(QStringLiteral("Amt"));
    r.discount = m.money(QStringLiteral("CashDisc"));
    r.tax = m.money(QStringLiteral("tottax"));
    r.gross = r.net + r.discount - r.tax;

    // The party's line of the invoice names the purchase account.
    const QVariant credit = conn.scalar(
        QStringLiteral("SELECT CrAmt FROM generalledger WHERE VType = 'PI' AND VNo = ? AND Particulars = ? "
                       "ORDER BY SlNo LIMIT 1"),
        {number, r.purchase});
    if (!credit.isNull()) r.grandTotal = Money::fromVariant(credit);

    for (Recordset d = conn.openRecordset(
             QStringLiteral("SELECT d.PCode, COALESCE(p.pName, '') AS pName, d.BatchCode, d.Qty, d.cf, d.Rate, "
                            "d.Discamt, d.taxamt, d.mrp, d.grsamt, d.SalesRate, b.salesrate AS sr1, "
                            "b.salesrate2 AS sr2 FROM transactiondetail d LEFT JOIN product p ON p.pCode = d.PCode "
                            "LEFT JOIN productbatch b ON b.pcode = d.PCode AND b.batchcode = d.BatchCode "
                            "WHERE d.Code = ? ORDER BY d.SlNo"),
             {r.code});
         !d.eof(); d.moveNext()) {
        const auto figure = [&d](const char* column) {
            const QVariant v = d.value(QString::fromLatin1(column));
            return v.isNull() ? QString() : Money::fromVariant(v).toString();
        };
        WacReceiptLine l;
        l.code = d.text(QStringLiteral("PCode"));
        l.name = d.text(QStringLiteral("pName"));
        l.batch = d.text(QStringLiteral("BatchCode"));
        l.qty = figure("Qty");
        l.cf = d.text(QStringLiteral("cf"));
        l.rate = figure("Rate");
        l.discount = figure("Discamt");
        l.tax = figure("taxamt");
        l.mrp = figure("mrp");
        l.amount = figure("grsamt");
        l.salesRate = figure("SalesRate");
        l.salesRate1 = figure("sr1");
        l.salesRate2 = figure("sr2");
        r.totalQty += Quantity::fromLeadingNumber(l.qty);
        r.lines << l;
    }
    return r;
}

int nextNumber(Connection& conn) {
    const QVariant v = conn.scalar(QStringLiteral("SELECT MAX(wacVno) AS code FROM tblwacmaster"));
    return v.isNull() ? 1 : v.toInt() + 1;
}

std::optional<QString> receiptOf(Connection& conn, int number) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT rcptCode FROM tblwacmaster WHERE wacVno = ? ORDER BY wacCode LIMIT 1"), {number});
    if (rs.eof()) return std::nullopt;
    return rs.text(QStringLiteral("rcptCode"));
}

bool rowComplete(const WacExpenseRow& row) {
    return !Money::fromLeadingNumber(row.amount).isZero() && !Money::fromLeadingNumber(row.dueDays).isZero() &&
           !row.party.isEmpty() && !row.account.isEmpty() && !row.addLess.isEmpty();
}

Money expensesTotal(const QList<WacExpenseRow>& rows) {
    Money total;
    for (const WacExpenseRow& r : rows) {
        if (!rowComplete(r)) continue;
        const Money amount = Money::fromLeadingNumber(r.amount);
        total += r.addLess == QStringLiteral("Less") ? -amount : amount;
    }
    return total;
}

QList<SpreadShare> spread(const QList<SpreadLine>& lines, Money expense, bool byQuantity) {
    const auto weight = [byQuantity](const SpreadLine& l) { return byQuantity ? Money::fromRaw(l.qty.raw()) : l.amount; };
    Money whole;
    for (const SpreadLine& l : lines) whole += weight(l);
    if (whole.isZero()) throw ConversionError(QStringLiteral("Division by zero"));
    const int places = std::clamp(int(gDecimalPlaces), 0, 4);
    QList<Money> shares;
    Money given;
    int last = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const Money w = weight(lines[i]);
        shares << (w.isZero() ? Money() : (expense * w).dividedHalfAway(whole, places));
        given += shares.last();
        if (!w.isZero()) last = i;
    }
    if (last >= 0) shares[last] += expense - given;
    QList<SpreadShare> out;
    for (int i = 0; i < lines.size(); ++i) {
        const QString cell = byQuantity ? shares[i].toString() : fnFormatNumber(shares[i]);
        out << SpreadShare{cell, (shares[i] + lines[i].amount).toString()};
    }
    return out;
}

std::optional<QString> marginAmount(const QString& total, const QString& percent) {
    const auto t = Money::parse(total.trimmed());
    if (!t) return std::nullopt;
    return (*t * Money::fromLeadingNumber(percent) / Money::fromUnits(100)).toString();
}

Outcome save(Connection& conn, const WacDocument& doc, int* savedNumber) {
    int number = doc.number;
    const Outcome out = saveInTransaction(conn, [&] {
        const QVariant last = conn.scalar(QStringLiteral("SELECT MAX(wacCode) FROM tblwacmaster FOR UPDATE"));
        const int code = last.isNull() ? 1 : last.toInt() + 1;
        number = doc.number;
        if (!conn.scalar(QStringLiteral("SELECT 1 FROM tblwacmaster WHERE wacVno = ? LIMIT 1"), {number}).isNull())
            number = nextNumber(conn);
        executeStrict(conn,
                      QStringLiteral("INSERT INTO tblwacmaster (wacCode, wacVno, wacDate, rcptType, rcptCode, wacOn, "
                                     "PMPer, PMAmt, ExpAmt, AdjAmt, ContainerCost) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                     "?, ?)"),
                      {code, number, doc.date, doc.receiptType, doc.receiptCode, doc.basis, doc.marginPercent.roundedHalfEven(3).toSql(),
                       doc.marginAmount.toSql(), doc.expenses.toSql(), doc.adjustment.toSql(),
                       doc.containerCost.toSql()});
        int slNo = 0;
        for (const QStringList& row : doc.rows) {
            const auto cell = [&row](int i) { return i < row.size() ? row[i] : QString(); };
            executeStrict(conn,
                          QStringLiteral("INSERT INTO tblwacdetails (wacCode, SlNo, PCode, BatchCode, TotAmt, TotTax, "
                                         "TotDisc, AdjAmt, PMper, PMAmt, SalesRate, SalesRate1, SalesRate2) VALUES (?, "
                                         "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {code, ++slNo, cell(0), cell(1), amountOrNull(cell(2)), amountOrNull(cell(3)),
                           amountOrNull(cell(4)), amountOrNull(cell(5)), percentOrNull(cell(6)), amountOrNull(cell(7)),
                           amountOrNull(cell(8)), amountOrNull(cell(9)), amountOrNull(cell(10))});
        }
    });
    if (!out.ok()) return Outcome::failure(out.message(), kCaption);
    if (savedNumber) *savedNumber = number;
    return out;
}

Outcome remove(Connection& conn, int number) {
    const Outcome out = saveInTransaction(conn, [&] {
        const QVariant code = conn.scalar(
            QStringLiteral("SELECT wacCode FROM tblwacmaster WHERE wacVno = ? ORDER BY wacCode LIMIT 1 FOR UPDATE"),
            {number});
        if (!code.isNull()) {
            // The two hyphenated tables are named as fixed, quoted identifiers.
            for (const char* table : {"tblwacdetails", "`tblwac-hist-stock`", "`tblwac-product`", "tblwacmaster"})
                executeStrict(conn, QStringLiteral("DELETE FROM %1 WHERE wacCode = ?").arg(QLatin1String(table)), {code});
        }
        removeLedgerLines(conn, QStringLiteral("WC"), number);
    });
    if (!out.ok()) return Outcome::failure(out.message(), kCaption);
    return out;
}

}  // namespace WacStore
