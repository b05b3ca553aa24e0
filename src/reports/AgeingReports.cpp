#include "reports/AgeingReports.h"

#include "core/books/LedgerBalances.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/BookRows.h"
#include "reports/RegisterRows.h"
#include "reports/ReportCells.h"
#include "reports/ReportFilters.h"

#include <QHash>
#include <QStringBuilder>

#include <algorithm>

namespace AgeingReports {

namespace {

using RegisterRows::row;

bool forDebtors(const AgeingCriteria& c) { return c.side == AgeingSide::Debtors; }

// The chosen ledger or group as the filter set renders it (on the bill's
// party column, or on any ledger-code column).
ReportFilters partyFilters(const AgeingCriteria& c) {
    ReportFilters f;
    if (c.group) {
        f.party = ReportFilters::PartyChoice::Group;
        f.partyHeads = c.heads;
    } else {
        f.party = ReportFilters::PartyChoice::Ledger;
        f.partyLedger = c.ledCode;
    }
    f.partyOnCredit = !forDebtors(c);
    return f;
}

QString amount(Money m) { return BookText::amount(m); }

// An amount as the report shows it (the company's decimal places), read back.
Money asShown(Money m) { return Money::fromText(amount(m)); }

// "|" before each text, joined.
QString barred(const QStringList& cells) {
    QString out;
    for (const QString& c : cells) out += QLatin1Char('|') + c;
    return out;
}

// "|" before each of the first `n` amounts, joined.
QString barredAmounts(const QList<Money>& amounts, qsizetype n) {
    QString out;
    for (qsizetype k = 0; k < n; ++k) out += QLatin1Char('|') + BookText::amount(amounts[k]);
    return out;
}

QString repeated(const QString& text, qsizetype times) {
    QString out;
    for (qsizetype i = 0; i < times; ++i) out += text;
    return out;
}

constexpr qint32 kTotalBack = RegisterRows::kBeige;

// ---- the age-wise balance ------------------------------------------------------------------

BookLayout ageWiseLayout(const AgeingCriteria& c, qsizetype columns) {
    BookLayout l;
    l.reportId = kAgeWiseId;
    l.captions = QStringLiteral("Led Code|Led Name");
    for (qsizetype k = 0; k < c.periodTexts.size(); ++k)
        l.captions += QStringLiteral("|<= ") + c.periodTexts[k] + QLatin1Char(' ') + c.unitText;
    if (c.greater) l.captions += QStringLiteral("| > ") + c.periodTexts.last() + QLatin1Char(' ') + c.unitText;
    l.widths = QStringLiteral("1000|2000") + repeated(QStringLiteral("|1500"), columns);
    l.alignments = QStringLiteral("1|1") + repeated(QStringLiteral("|7"), columns);
    // Creditors: "Date:" and the date as the page's title; debtors: "Date: "
    // and the date as a third line of the report's head.
    const bool debtors = forDebtors(c);
    l.title = (debtors ? QStringLiteral("Date: ") : QStringLiteral("Date:")) + BookText::date(c.today) +
              QStringLiteral("  Agewise balance of ") + c.choiceText;
    l.titleInReportHeader = debtors;
    l.subtitle = QString(100, QLatin1Char(' '));
    l.paperWidth = 14500;
    l.paperHeight = 12000;
    return l;
}

// ---- the bill-wise ageing ------------------------------------------------------------------

struct Invoice {
    int vno = 0;
    QDate date;
    Money amount;   // its own row's amount with its add/less lines, unrounded
    Money settled;  // what the party's lines tied to it took off by today
};

struct OtherLine {
    QString type;
    QString vno;
    QDate date;
    Money amount;
};

BookLayout billWiseLayout(const AgeingCriteria& c, qsizetype columns) {
    const bool debtors = forDebtors(c);
    BookLayout l;
    l.reportId = debtors ? kDebtorBillsId : kCreditorBillsId;
    QStringList periods;
    const QString unit = AgeingPeriods::shortUnitText(c.unit);
    // The debtors' captions show each bound read as a number, the creditors'
    // the period as typed.
    for (qsizetype k = 0; k < c.bounds.size(); ++k)
        periods << QStringLiteral("< ") + (debtors ? QString::number(c.bounds[k]) : c.periodTexts[k]) + unit;
    l.captions = (debtors ? QStringLiteral("Sl No|PartyName|Doc.No|Total|Doc.Date|Days|")
                          : QStringLiteral("PartyName|Doc.No|Total|Doc.Date|Days|")) +
                 periods.join(QLatin1Char('|'));
    if (c.greater)
        l.captions += QStringLiteral("|>=") +
                      (debtors ? QString::number(c.bounds.last()) : c.periodTexts.last()) + unit;
    l.widths = (debtors ? QStringLiteral("500|2000|1000|1200|1200|900") : QStringLiteral("2000|1000|1200|1200|900")) +
               repeated(QStringLiteral("|1200"), columns);
    l.alignments = (debtors ? QStringLiteral("7|1|1|7|1|7") : QStringLiteral("1|1|7|1|7")) +
                   repeated(QStringLiteral("|7"), columns);
    const QString date = BookText::date(c.today);
    if (debtors)
        l.title = c.group ? QStringLiteral("Bill Wise Ageing Details ") + c.choiceText + QStringLiteral(" - ") + date
                          : QStringLiteral("Bill Wise Ageing Details of ") + c.choiceText + QStringLiteral(" - ") + date;
    else
        l.title = c.group ? QStringLiteral("Bill Wise Ageing Details ") + c.choiceText + QStringLiteral(" As on ") + date
                          : QStringLiteral("Bill Wise Ageing Details of ") + c.choiceText + QStringLiteral(" As on ") +
                                date;
    l.nameAlign = 0;
    l.headerAlign = 0;
    l.plainAddress = true;
    l.paperWidth = 15000;
    l.paperHeight = 9000;
    return l;
}

// The invoices of the chosen parties dated by today and not cancelled, by the
// party's code: the amount of each from its own row (purchases less their
// cash discount) with its add/less lines (sales: the rule of addLessAmountSql,
// the party's own line left out; purchases: debits less credits of every
// add/less line, voucherAdjSql), and what the party's lines tied to it by its
// type and number took off by today (receipts, payments, notes and journals
// alike; the lines of the invoices themselves never).
QHash<QString, QList<Invoice>> readInvoices(Connection& conn, const AgeingCriteria& c) {
    const bool debtors = forDebtors(c);
    ReportFilters f = partyFilters(c);
    f.kinds = {debtors ? QStringLiteral("SI") : QStringLiteral("PI")};
    f.to = c.today;
    SqlWhere w;
    w << f.bills(QStringLiteral("t"), ReportFilters::Standard | ReportFilters::Party);
    const QString party = debtors ? QStringLiteral("LedCodeDr") : QStringLiteral("LedCodeCr");
    const QString adjust =
        debtors ? QStringLiteral("SELECT SUM(") + addLessAmountSql(QStringLiteral("a")) +
                      QStringLiteral(") FROM GeneralLedger a WHERE a.VType = t.TransType AND a.VNo = t.VNo "
                                     "AND a.blnAdjust <> 0 AND a.LedCode <> t.LedCodeDr")
                : QStringLiteral("SELECT SUM(") + voucherAdjSql(QStringLiteral("a")) +
                      QStringLiteral(") FROM GeneralLedger a WHERE a.VType = t.TransType AND a.VNo = t.VNo "
                                     "AND a.blnAdjust <> 0");
    const QString taken = debtors ? QStringLiteral("COALESCE(s.CrAmt, 0) - COALESCE(s.DbAmt, 0)")
                                  : QStringLiteral("COALESCE(s.DbAmt, 0) - COALESCE(s.CrAmt, 0)");
    const QString ownKinds = debtors ? QStringLiteral("'SI', 'SV'") : QStringLiteral("'PI'");
    const QString sql =
        QStringLiteral("SELECT l.LedCode, t.VNo, t.TransDate, ") +
        (debtors ? QStringLiteral("t.Amt") : QStringLiteral("t.Amt - COALESCE(t.CashDisc, 0)")) +
        QStringLiteral(" AS Amt, (") + adjust + QStringLiteral(") AS Adjust, (SELECT SUM(") + taken +
        QStringLiteral(") FROM GeneralLedger s WHERE s.TVType = t.TransType AND s.TVNo = t.VNo AND s.LedCode = t.") +
        party + QStringLiteral(" AND s.VDate <= ? AND s.VType NOT IN (") + ownKinds +
        QStringLiteral(")) AS Settled FROM TransactionMaster t JOIN AccountLedger l ON l.LedCode = t.") + party +
        QStringLiteral(" WHERE 1 = 1") + w.andText();
    QVariantList values{c.today};
    values << w.values();
    QHash<QString, QList<Invoice>> out;
    conn.streamRows(sql, values, [](const QStringList&, int) {}, [&out](QVector<QVariant>&& r) {
        Invoice i;
        i.vno = r[1].toInt();
        i.date = r[2].toDate();
        i.amount = Money::fromVariant(r[3]) + Money::fromVariant(r[4]);
        i.settled = Money::fromVariant(r[5]);
        out[r[0].toString()].append(i);
    });
    for (QList<Invoice>& list : out)
        std::sort(list.begin(), list.end(), [](const Invoice& a, const Invoice& b) {
            return a.date != b.date ? a.date < b.date : a.vno < b.vno;
        });
    return out;
}

// The chosen parties' ledger lines dated by today that tie to no invoice of
// their side, estimations and the invoices' own lines left out, by the
// party's code in date order.
QHash<QString, QList<OtherLine>> readOtherLines(Connection& conn, const AgeingCriteria& c) {
    const bool debtors = forDebtors(c);
    SqlWhere w;
    w << partyFilters(c).ledgerIs(QStringLiteral("g.LedCode"));
    // Debtors: a line naming an invoice ("SI" or "SV" with a number other than
    // 0) is tied; creditors: "PI" with a number (none or 0 ties nothing).
    const QString untied =
        debtors ? QStringLiteral("g.VType NOT IN ('SI', 'SV', 'PP', 'PS') "
                                 "AND (g.TVType IS NULL OR g.TVType NOT IN ('SI', 'SV') OR g.TVNo = 0)")
                : QStringLiteral("g.VType NOT IN ('PI', 'PP', 'PS') "
                                 "AND (g.TVType IS NULL OR g.TVType <> 'PI' OR g.TVNo IS NULL OR g.TVNo = 0)");
    QVariantList values{c.today};
    values << w.values();
    QHash<QString, QList<OtherLine>> out;
    conn.streamRows(QStringLiteral("SELECT l.LedCode, g.VType, g.VNo, g.VDate, g.DbAmt, g.CrAmt FROM GeneralLedger g "
                                   "JOIN AccountLedger l ON l.LedCode = g.LedCode WHERE g.VDate <= ? AND ") +
                        untied + w.andText() + QStringLiteral(" ORDER BY g.VDate, g.VType, g.VNo, g.SlNo"),
                    values, [](const QStringList&, int) {}, [&out, debtors](QVector<QVariant>&& r) {
                        // Debtors: the debit, else the credit taken off; creditors the other way round.
                        const QVariant& first = debtors ? r[4] : r[5];
                        const QVariant& second = debtors ? r[5] : r[4];
                        OtherLine l;
                        l.type = r[1].toString();
                        l.vno = r[2].toString();
                        l.date = r[3].toDate();
                        l.amount = first.isNull() ? -Money::fromVariant(second) : Money::fromVariant(first);
                        out[r[0].toString()].append(l);
                    });
    return out;
}

}  // namespace

AgeingReport ageWiseBalance(Connection& conn, const AgeingCriteria& c) {
    const bool debtors = forDebtors(c);
    const qsizetype periods = c.bounds.size();
    const qsizetype columns = periods + (c.greater ? 1 : 0);
    AgeingReport out;
    out.layout = ageWiseLayout(c, columns);

    // D0 is today, Dk today less the k-th period.
    QList<QDate> d{c.today};
    for (const int bound : c.bounds) d << AgeingPeriods::back(c.today, c.unit, bound);
    const QString amountSql = debtors ? QStringLiteral("COALESCE(g.DbAmt, 0) - COALESCE(g.CrAmt, 0)")
                                      : QStringLiteral("COALESCE(g.CrAmt, 0) - COALESCE(g.DbAmt, 0)");
    QString sums;
    QVariantList values;
    for (qsizetype k = 1; k <= periods; ++k) {
        sums += QStringLiteral(", SUM(CASE WHEN g.VDate >= ? AND g.VDate %1 ? THEN %2 ELSE 0 END)")
                    .arg(k == 1 ? QStringLiteral("<=") : QStringLiteral("<"), amountSql);
        values << d[k] << d[k - 1];
    }
    if (c.greater) {
        sums += QStringLiteral(", SUM(CASE WHEN g.VDate < ? THEN %1 ELSE 0 END)").arg(amountSql);
        values << d[periods];
    }
    // Only lines some column counts are joined: by today and, without the
    // column of the older lines, from the last boundary on.
    QString joined = QStringLiteral(" AND g.VDate <= ?");
    values << c.today;
    if (!c.greater) {
        joined += QStringLiteral(" AND g.VDate >= ?");
        values << d[periods];
    }
    SqlWhere w;
    w << partyFilters(c).ledgerIs(QStringLiteral("al.LedCode"));
    values << w.values();
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT al.LedCode, al.LedName") + sums +
            QStringLiteral(" FROM AccountLedger al LEFT JOIN GeneralLedger g ON g.LedCode = al.LedCode "
                           "AND g.VType NOT IN ('PP', 'PS')") +
            joined + QLatin1Char(' ') + w.whereText() + QStringLiteral(" GROUP BY al.LedCode, al.LedName ORDER BY al.LedCode"),
        values);

    QList<Money> totals(columns);
    QList<Money> buckets(columns), runs(columns), cells(columns);
    for (; !rs.eof(); rs.moveNext()) {
        for (qsizetype j = 0; j < columns; ++j) buckets[j] = Money::fromVariant(rs.value(int(2 + j)));
        // From the oldest column to the newest, each holding its own and every older one.
        Money carry;
        for (qsizetype j = columns - 1; j >= 0; --j) {
            runs[j] = carry + buckets[j];
            cells[j] = asShown(runs[j]);
            carry += buckets[j];
        }
        if (debtors ? !cells[0].isPositive() : cells[0].isZero()) continue;
        for (qsizetype j = 0; j < columns; ++j) totals[j] += runs[j];
        out.rows << row(ReportCells::cell(rs.text(QStringLiteral("LedCode"))) + QLatin1Char('|') +
                        ReportCells::cell(rs.text(QStringLiteral("LedName"))) + barredAmounts(cells, columns));
    }
    if (out.rows.isEmpty()) {
        out.message = debtors ? QStringLiteral("No Records") : QStringLiteral("No record.");
        return out;
    }
    out.rows << row(QStringLiteral("Total|") + barredAmounts(totals, columns), kTotalBack, true);
    out.rows << row(QStringLiteral("|") + barred(QStringList(columns, QStringLiteral("=============="))), 0, true);
    return out;
}

AgeingReport billWiseAgeing(Connection& conn, const AgeingCriteria& c) {
    const bool debtors = forDebtors(c);
    const qsizetype periods = c.bounds.size();
    const qsizetype shownColumns = periods + (c.greater ? 1 : 0);
    AgeingReport out;
    out.layout = billWiseLayout(c, shownColumns);

    const QList<LedgerBalanceRow> parties =
        c.group ? clsAccount(conn).LedgerBalancesOf({}, c.heads, c.periodFrom, c.today)
                : clsAccount(conn).LedgerBalancesOf({c.ledCode}, {}, c.periodFrom, c.today);
    if (parties.isEmpty()) return out;
    const QHash<QString, QList<Invoice>> invoices = readInvoices(conn, c);
    const QHash<QString, QList<OtherLine>> others = readOtherLines(conn, c);

    const QString docType = debtors ? QStringLiteral("SI") : QStringLiteral("PI ");
    const QString blanks = repeated(QStringLiteral("|"), shownColumns);
    QList<Money> grandBuckets(periods + 1);
    Money grandBalance;
    bool billRowShown = false;
    qint64 serial = 1;
    for (const LedgerBalanceRow& p : parties) {
        if (debtors ? !p.balance.isPositive() : !p.balance.isNegative()) continue;
        // Creditors show their balance as a whole amount (halves to even).
        const Money balance = debtors ? p.balance : p.balance.abs().roundedHalfEven(0);
        grandBalance += balance;
        QList<Money> partyBuckets(periods + 1);
        const QString name = ReportCells::cell(p.ledName);
        bool first = true;
        // The party's serial number and name on its first row only.
        const auto lead = [&]() -> QString {
            if (!first) return debtors ? QStringLiteral("||") : QStringLiteral("|");
            first = false;
            if (debtors) return QString(QString::number(serial++) % u'|' % name % u'|');
            return QString(name % u'|');
        };
        for (const Invoice& i : invoices.value(p.ledCode)) {
            const Money billAmount = i.amount.roundedHalfEven(c.roundOff ? 0 : 2);
            const Money outstanding = billAmount - i.settled;
            // Debtors list only what is still open; creditors also what is
            // overpaid, without age.
            if (debtors ? !outstanding.isPositive() : outstanding.isZero()) continue;
            const bool open = outstanding.isPositive();
            const int column = AgeingPeriods::column(AgeingPeriods::age(i.date, c.today, c.unit), c.bounds);
            if (open) {
                partyBuckets[column] += outstanding;
                grandBuckets[column] += outstanding;
            }
            QString text = lead() % docType % QString::number(i.vno) % u'|' % amount(outstanding) % u'|' %
                           BookText::date(i.date) % u'|' %
                           (open ? QString::number(i.date.daysTo(c.today)) : QString());
            if (open)
                for (qsizetype k = 0; k < shownColumns; ++k) text += u'|' % amount(k == column ? outstanding : Money());
            else
                text += blanks;
            if (!billRowShown) {
                out.rows << row(QString());
                billRowShown = true;
            }
            out.rows << row(text);
        }
        for (const OtherLine& l : others.value(p.ledCode))
            out.rows << row(lead() % l.type % u' ' % l.vno % u'|' % amount(l.amount) % u'|' % BookText::date(l.date) %
                            u'|');
        const QString columnTotals = barredAmounts(partyBuckets, shownColumns);
        if (debtors) {
            out.rows << row(QString(51, QLatin1Char('-')), 0, true);
            out.rows << row(QStringLiteral("Total|||") + amount(balance) + QStringLiteral("||") + columnTotals,
                            kTotalBack, true);
        } else {
            out.rows << row(QStringLiteral("Total||") + amount(balance) + QStringLiteral("||") + columnTotals,
                            kTotalBack, true);
        }
    }
    if (billRowShown) out.rows << row(QString());
    if (!debtors && c.group) {
        out.rows << row(QStringLiteral("GRAND TOTAL||") + amount(grandBalance) + QStringLiteral("||") +
                            barredAmounts(grandBuckets, shownColumns),
                        kTotalBack, true);
    }
    return out;
}

}  // namespace AgeingReports
