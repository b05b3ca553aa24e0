#include "accounts/PendingDues.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"

#include <QHash>

namespace PendingDues {

namespace {

constexpr int kCashInHand = 11;

const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");

// The overdue bills of one type; bound: cash head, bill type, as-on date.
// The party column is put in by the caller (one of two fixed names).
QString billsFrom(const QString& partyColumn) {
    return QStringLiteral(
               "FROM TransactionMaster t JOIN AccountLedger l ON l.LedCode = t.%1 "
               "WHERE l.HeadCode NOT IN (WITH RECURSIVE cash (HeadCode) AS ("
               "  SELECT HeadCode FROM AccountHead WHERE HeadCode = ?"
               "  UNION SELECT h.HeadCode FROM AccountHead h JOIN cash c ON h.UnderHead = c.HeadCode)"
               " SELECT HeadCode FROM cash) "
               "AND t.TransType = ? AND t.Cancelled = 0 AND COALESCE(t.DueDays, 0) <> 0 "
               "AND DATE_ADD(t.TransDate, INTERVAL COALESCE(t.DueDays, 0) DAY) < ? ")
        .arg(partyColumn);
}

QString amount(Money m) { return fnFormatNumber(m); }

}  // namespace

QList<Bill> overdueBills(Connection& conn, bool debtors, const QDate& asOn) {
    const QString type = debtors ? QStringLiteral("SI") : QStringLiteral("PI");
    const QString party = debtors ? QStringLiteral("LedCodeDr") : QStringLiteral("LedCodeCr");
    const QString from = billsFrom(party);
    // Debtors: the add/less lines on ledgers other than the bill's two, credits
    // less debits. Creditors: every add/less line, debits less credits.
    const QString adjust =
        debtors ? QStringLiteral("(SELECT SUM(COALESCE(a.CrAmt, 0)) - SUM(COALESCE(a.DbAmt, 0)) FROM GeneralLedger a "
                                 " WHERE a.VType = t.TransType AND a.VNo = t.VNo AND a.blnAdjust = 1 "
                                 " AND a.LedCode <> COALESCE(t.LedCodeCr, '') AND a.LedCode <> COALESCE(t.LedCodeDr, ''))")
                : QStringLiteral("(SELECT SUM(COALESCE(a.DbAmt, 0)) - SUM(COALESCE(a.CrAmt, 0)) FROM GeneralLedger a "
                                 " WHERE a.VType = t.TransType AND a.VNo = t.VNo AND a.blnAdjust <> 0)");
    const QString settledColumn = debtors ? QStringLiteral("DbAmt") : QStringLiteral("CrAmt");
    const QVariantList params{kCashInHand, type, asOn};

    QList<Bill> bills;
    QHash<int, int> byNumber;  // VNo -> index in bills
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT t.Code, t.VNo, t.TransDate, l.LedName, COALESCE(t.DueDays, 0) AS DueDays, t.Amt, "
                       " (SELECT SUM(s.%1) FROM GeneralLedger s WHERE s.TVType = t.TransType AND s.TVNo = t.VNo) "
                       "  AS Settled, %2 AS Adjust ")
                .arg(settledColumn, adjust) +
            from + QStringLiteral("ORDER BY t.Code"),
        params);
    for (; !rs.eof(); rs.moveNext()) {
        Bill b;
        b.code = rs.value(0).toInt();
        b.vno = rs.value(1).toInt();
        b.date = rs.value(2).toDate();
        b.party = rs.value(3).toString();
        b.dueDays = rs.value(4).toInt();
        b.dueDate = b.date.addDays(b.dueDays);
        b.total = rs.money(QStringLiteral("Amt"));
        b.settled = rs.money(QStringLiteral("Settled"));
        b.adjust = rs.money(QStringLiteral("Adjust"));
        byNumber.insert(b.vno, int(bills.size()));
        bills.append(b);
    }
    if (bills.isEmpty()) return bills;

    const QString lineFilter = debtors ? QStringLiteral("g.VType IN ('CR', 'BR') AND COALESCE(g.CrAmt, 0) = 0")
                                       : QStringLiteral("g.VType IN ('CP', 'BP') AND g.DbAmt IS NULL");
    Recordset st = conn.openRecordset(
        QStringLiteral("SELECT g.TVNo, CONCAT(g.VType, ' ', g.VNo) AS Label, g.VDate, g.%1 AS Amount "
                       "FROM GeneralLedger g WHERE g.TVType = ? AND %2 ORDER BY g.TVNo, Label, g.VDate")
            .arg(settledColumn, lineFilter),
        {type});
    // Lines of bills that are not listed are passed over here.
    for (; !st.eof(); st.moveNext()) {
        const auto it = byNumber.constFind(st.value(0).toInt());
        if (it == byNumber.constEnd()) continue;
        bills[*it].settlements.append(
            {st.value(1).toString(), st.value(2).toDate(), st.money(QStringLiteral("Amount"))});
    }
    return bills;
}

Money interest(Money base, Money rate, qint64 days, int decimals) {
    return (base * rate * days).dividedHalfAway(Money::fromUnits(36500), decimals);
}

QList<Line> lines(const QList<Bill>& bills, bool debtors, const QDate& asOn, Money rate, int decimals, bool roundOff) {
    QList<Line> out;
    const bool withRate = rate.isPositive();
    for (const Bill& b : bills) {
        if (!debtors && !(b.total - b.settled).isPositive()) continue;
        if (out.isEmpty()) {
            if (debtors) out.append({Line::Spacer, QString(1000, QLatin1Char(' '))});
        } else {
            out.append({Line::Blank, QString()});
        }
        Money billAmount = b.total + b.adjust;
        if (roundOff) {
            Money roundOffPart;
            sbRoundAmount(billAmount, billAmount, roundOffPart);
        }
        const qint64 days = b.dueDate.daysTo(asOn);
        out.append({Line::BillRow, QStringList{QString::number(b.vno), b.date.toString(kDateFormat), b.party,
                                               QString::number(b.dueDays), b.dueDate.toString(kDateFormat),
                                               amount(billAmount)}
                                       .join(QLatin1Char('|'))});
        const auto interestRow = [&](Money base, const QString& netWord, Money net) {
            const Money i = withRate ? interest(base, rate, days, decimals) : Money();
            out.append({Line::Interest, QStringLiteral("|Interest Amt=|") + i.toString() + QLatin1Char('|') + netWord +
                                            QLatin1Char('|') + amount(net + i)});
        };
        if (b.settlements.isEmpty()) {
            out.append({Line::NoSettlement,
                        debtors ? QStringLiteral("No Collection|||||") : QStringLiteral("No Payment|||||")});
            if (debtors) {
                interestRow(billAmount, QStringLiteral("NetAmount="), billAmount);
                out.append({Line::Total, QStringLiteral("|Total|") + amount(billAmount) + QStringLiteral("|||Due = ") +
                                             amount(billAmount)});
            } else if (withRate) {
                interestRow(billAmount, QStringLiteral("Net Amount="), billAmount);
            }
            continue;
        }
        Money listed;
        out.append({Line::SubHeader, debtors ? QStringLiteral("VNo|Date||||Amount") : QStringLiteral("VNo|Date|Amount")});
        for (const Settlement& s : b.settlements) {
            listed += s.amount;
            out.append({Line::SettlementRow,
                        debtors ? s.label + QLatin1Char('|') + s.date.toString(kDateFormat) + QStringLiteral("||||") +
                                      amount(s.amount)
                                : s.label + QLatin1Char('|') + s.date.toString(kDateFormat) + QLatin1Char('|') +
                                      amount(s.amount)});
        }
        const Money open = billAmount - b.settled;
        if (debtors) {
            if (withRate) {
                const Money i = interest(open, rate, days, 2);
                out.append({Line::Interest, QStringLiteral("|Interest Amt=|") + i.toString() +
                                                QStringLiteral("|Net Amount=|") + amount(open + i)});
            }
            out.append({Line::Total, QStringLiteral("|Total|") + amount(billAmount) + QStringLiteral("|||Due = ") +
                                         amount(billAmount - listed)});
        } else {
            out.append({Line::Total, QStringLiteral("|Total|") + amount(listed) + QStringLiteral("|||Due = ") +
                                         amount(billAmount - listed)});
            if (withRate) {
                const Money i = interest(open, rate, days, decimals);
                out.append({Line::Interest, QStringLiteral("|Interest Amt=|") + i.toString() +
                                                QStringLiteral("|Net Amount=|") + amount(open + i)});
            }
        }
    }
    return out;
}

}  // namespace PendingDues
