#include "reports/ChartFigures.h"

#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QLocale>

namespace ChartFigures {

namespace {

QString type(Side side) { return side == Side::Sales ? QStringLiteral("SI") : QStringLiteral("PI"); }

// The party of a document: the debtor of a sale, the creditor of a purchase.
QString partyColumn(Side side) { return side == Side::Sales ? QStringLiteral("LedCodeDr") : QStringLiteral("LedCodeCr"); }

QString movementColumn(Side side) { return side == Side::Sales ? QStringLiteral("Sales") : QStringLiteral("Purchase"); }

// The net amount of a group of documents: an additional discount left empty
// takes nothing off.
const QString kNet = QStringLiteral("SUM(Amt) - SUM(IFNULL(AddDiscount, 0))");

QVariantList values(const QStringList& codes) {
    QVariantList out;
    for (const QString& c : codes) out << c;
    return out;
}

}  // namespace

QString dayLabel(const QDate& d) { return QLocale(QLocale::English).toString(d, QStringLiteral("dd-MMM-yyyy")); }

QString monthName(int month, bool shortName) {
    return QLocale(QLocale::English).monthName(month, shortName ? QLocale::ShortFormat : QLocale::LongFormat);
}

const QStringList& yearParts() {
    static const QStringList parts{QStringLiteral("1st Qutr[Jan - April]"), QStringLiteral("2nd Qutr[May - August]"),
                                   QStringLiteral("3rd Qutr[Sep - Dec]"),   QStringLiteral("1st Half[Jan - June]"),
                                   QStringLiteral("2nd Half[Jul - Dec]"),   QStringLiteral("Annually")};
    return parts;
}

QList<int> yearPartMonths(int part) {
    const auto span = [](int first, int last) {
        QList<int> out;
        for (int m = first; m <= last; ++m) out << m;
        return out;
    };
    // Three thirds of four months each (the list's "Qutr" entries, as their
    // captions say), two halves, the year.
    switch (part) {
    case 0: return span(1, 4);
    case 1: return span(5, 8);
    case 2: return span(9, 12);
    case 3: return span(1, 6);
    case 4: return span(7, 12);
    case 5: return span(1, 12);
    default: return {};
    }
}

QList<AmountColumn> dayTotals(Connection& conn, Side side, qint16 depot, const QDate& from, const QDate& to) {
    QList<AmountColumn> out;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT TransDate, ") + kNet +
                                          QStringLiteral(" AS amt FROM TransactionMaster WHERE TransType = ? AND "
                                                         "Cancelled = 0 AND dcode = ? AND TransDate BETWEEN ? AND ? "
                                                         "GROUP BY TransDate ORDER BY TransDate"),
                                      {type(side), depot, from, to});
    for (; !rs.eof(); rs.moveNext()) out.append({dayLabel(rs.value(0).toDate()), rs.money(QStringLiteral("amt"))});
    return out;
}

QList<AmountColumn> monthTotals(Connection& conn, Side side, qint16 depot, const QList<int>& months, int year) {
    QList<AmountColumn> out;
    if (months.isEmpty()) return out;
    QVariantList params{type(side), depot, year};
    for (const int m : months) params << m;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT MONTH(TransDate) AS gpMonth, ") + kNet +
                                          QStringLiteral(" AS amt FROM TransactionMaster WHERE TransType = ? AND "
                                                         "Cancelled = 0 AND dcode = ? AND YEAR(TransDate) = ? AND "
                                                         "MONTH(TransDate) IN (") +
                                          LedgerSql::placeholders(months.size()) +
                                          QStringLiteral(") GROUP BY MONTH(TransDate) ORDER BY gpMonth"),
                                      params);
    for (; !rs.eof(); rs.moveNext()) out.append({monthName(rs.value(0).toInt()), rs.money(QStringLiteral("amt"))});
    return out;
}

QList<Item> products(Connection& conn, bool byName) {
    QList<Item> out;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT PCode, PName FROM Product ORDER BY ") +
                                      (byName ? QStringLiteral("PName, PCode") : QStringLiteral("PCode")));
    for (; !rs.eof(); rs.moveNext()) out.append({rs.value(0).toString().trimmed(), rs.value(1).toString().trimmed()});
    return out;
}

QList<QuantityColumn> productMonth(Connection& conn, Side side, const QStringList& codes, int month) {
    QList<QuantityColumn> out;
    if (codes.isEmpty()) return out;
    QVariantList params = values(codes);
    params << month;
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT i.PCode, SUM(i.%1) AS qty, MAX(p.PName) AS name FROM Inventory i "
                       "LEFT JOIN Product p ON p.PCode = i.PCode WHERE i.PCode IN (%2) AND MONTH(i.InvDate) = ? "
                       "GROUP BY i.PCode ORDER BY qty, i.PCode")
            .arg(movementColumn(side), LedgerSql::placeholders(codes.size())),
        params);
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.value(QStringLiteral("name")).isNull()) out.append({QString(), Quantity()});
        else out.append({rs.text(QStringLiteral("name")), rs.quantity(QStringLiteral("qty"))});
    }
    return out;
}

QList<QuantityColumn> productDays(Connection& conn, Side side, const QStringList& codes) {
    QList<QuantityColumn> out;
    if (codes.isEmpty()) return out;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT InvDate, SUM(%1) AS qty FROM Inventory WHERE PCode IN (%2) "
                                                     "GROUP BY InvDate HAVING qty > 0 ORDER BY InvDate")
                                          .arg(movementColumn(side), LedgerSql::placeholders(codes.size())),
                                      values(codes));
    for (; !rs.eof(); rs.moveNext()) out.append({dayLabel(rs.value(0).toDate()), rs.quantity(QStringLiteral("qty"))});
    return out;
}

QList<QuantityColumn> productYear(Connection& conn, Side side, const QString& code, int firstMonth) {
    Quantity byMonth[13];
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT MONTH(InvDate) AS m, SUM(%1) AS qty FROM Inventory "
                                                     "WHERE PCode = ? GROUP BY MONTH(InvDate)")
                                          .arg(movementColumn(side)),
                                      {code});
    for (; !rs.eof(); rs.moveNext()) {
        const int m = rs.value(0).toInt();
        if (m >= 1 && m <= 12) byMonth[m] = rs.quantity(QStringLiteral("qty"));
    }
    QList<QuantityColumn> out;
    const int first = firstMonth >= 1 && firstMonth <= 12 ? firstMonth : 4;
    for (int k = 0; k < 12; ++k) {
        const int m = (first - 1 + k) % 12 + 1;
        out.append({monthName(m, true), byMonth[m]});
    }
    return out;
}

QList<AmountColumn> partyMonth(Connection& conn, Side side, int month) {
    // The smallest 20, from the smallest.
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT t.party, t.s, l.LedName FROM (SELECT %1 AS party, %2 AS s FROM TransactionMaster "
                       "WHERE TransType = ? AND Cancelled = 0 AND MONTH(TransDate) = ? GROUP BY %1 "
                       "ORDER BY s, party LIMIT %3) t LEFT JOIN AccountLedger l ON l.LedCode = TRIM(t.party) "
                       "ORDER BY t.s, t.party")
            .arg(partyColumn(side), kNet)
            .arg(kRevenueColumns),
        {type(side), month});
    QList<AmountColumn> out;
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.value(2).isNull()) out.append({QString(), Money()});
        else out.append({rs.value(2).toString(), rs.money(QStringLiteral("s"))});
    }
    return out;
}

QList<AmountColumn> partyDays(Connection& conn, Side side) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT t.party, t.TransDate, t.s, l.LedName FROM (SELECT %1 AS party, TransDate, %2 AS s "
                       "FROM TransactionMaster WHERE TransType = ? AND Cancelled = 0 GROUP BY %1, TransDate "
                       "ORDER BY s, TransDate, party LIMIT %3) t LEFT JOIN AccountLedger l "
                       "ON l.LedCode = TRIM(t.party) ORDER BY t.s, t.TransDate, t.party")
            .arg(partyColumn(side), kNet)
            .arg(kRevenueColumns),
        {type(side)});
    QList<AmountColumn> out;
    for (; !rs.eof(); rs.moveNext()) {
        // Labelled with the day alone: the party is named nowhere in this view.
        out.append({dayLabel(rs.value(1).toDate()), rs.money(QStringLiteral("s"))});
    }
    return out;
}

QList<Item> partyLedgers(Connection& conn, qint16 head) {
    const QList<qint16> heads = clsAccount(conn).headTree(head);
    QVariantList params;
    for (const qint16 h : heads) params << h;
    QList<Item> out;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT LedCode, LedName FROM AccountLedger WHERE HeadCode IN (%1) "
                                                     "ORDER BY LedName, LedCode")
                                          .arg(LedgerSql::placeholders(heads.size())),
                                      params);
    for (; !rs.eof(); rs.moveNext()) out.append({rs.value(0).toString().trimmed(), rs.value(1).toString().trimmed()});
    return out;
}

QList<AmountColumn> ledgerTotals(Connection& conn, LedgerSide side, const QStringList& codes,
                                 std::optional<int> month, const QDate& from, const QDate& to) {
    QList<AmountColumn> out;
    if (codes.isEmpty()) return out;
    const bool debtors = side == LedgerSide::Debtors;
    QVariantList params = values(codes);
    params << (debtors ? QStringLiteral("SI") : QStringLiteral("PI"));
    QString when;
    if (month) {
        when = QStringLiteral("MONTH(g.VDate) = ?");
        params << *month;
    } else {
        when = QStringLiteral("g.VDate BETWEEN ? AND ?");
        params << from << to;
    }
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT g.LedCode, l.LedName, SUM(g.%1) AS s FROM GeneralLedger g JOIN AccountLedger l "
                       "ON l.LedCode = g.LedCode WHERE g.LedCode IN (%2) AND g.VType = ? AND %3 "
                       "GROUP BY g.LedCode, l.LedName ORDER BY l.LedName, g.LedCode")
            .arg(debtors ? QStringLiteral("DbAmt") : QStringLiteral("CrAmt"), LedgerSql::placeholders(codes.size()), when),
        params);
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.value(2).isNull()) out.append({QString(), Money()});
        else out.append({rs.value(1).toString().left(15), rs.money(QStringLiteral("s"))});
    }
    return out;
}

}  // namespace ChartFigures
