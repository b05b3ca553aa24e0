#include "reports/AgeingReports.h"

#include "core/books/BillAdjustment.h"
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
    if (!debtors) {
        // The creditors' title on no background, the blank line under it white on white.
        l.titleStyle.back = 0;
        l.subtitleStyle = HeadLine{.align = 1, .fore = 0xFFFFFF, .back = 0xFFFFFF, .bold = false, .size = 10};
    }
    l.paperWidth = 14500;
    l.paperHeight = 12000;
    return l;
}

// ---- the bill-wise ageing ------------------------------------------------------------------

struct Invoice {
    int vno = 0;
    QDate date;
    Money amount;   // what it booked to the party
    Money settled;  // what the party's lines tied to it took off by today
};

// A party's ledger line tied to no listed invoice nor to an opening bill.
struct OtherLine {
    QString type;
    QString vno;
    QDate date;
    Money amount;
};

// An opening bill of the party (LedBalanceDet): what of it is still open, in
// the side's favour.
struct OpeningBill {
    QString label;
    QDate date;
    Money open;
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
    l.head = kPlainCompanyHead;
    if (!debtors) {
        l.plainTitle = true;
        l.captionSize = 0;
    }
    l.paperWidth = 15000;
    l.paperHeight = 9000;
    return l;
}

QString partyColumn(const AgeingCriteria& c) {
    return forDebtors(c) ? QStringLiteral("LedCodeDr") : QStringLiteral("LedCodeCr");
}

// A party line in the side's favour: debtors' debits less credits, creditors'
// the other way round.
QString favourSql(const AgeingCriteria& c, const QString& line) {
    return forDebtors(c) ? QStringLiteral("COALESCE(%1.DbAmt, 0) - COALESCE(%1.CrAmt, 0)").arg(line)
                         : QStringLiteral("COALESCE(%1.CrAmt, 0) - COALESCE(%1.DbAmt, 0)").arg(line);
}

// ---- what a party's balance is made of ---------------------------------------------------
//
// Both reports age a party's balance as its lines make it, but a party that
// holds opening bills (LedBalanceDet: the ledger window's, and the bills the
// year end carries with their own dates) ages its opening as those bills:
// each at what of it is still open, on its own date, and what of the opening
// the bills do not hold on the opening line's date. The lines that settled an
// opening bill are in what of it is open already.

// Of a party ledger holding opening bills, its opening lines ("JP") and its
// lines settling an opening bill ("OB-SI", ...): the lines its opening bills
// stand for.
QString openingLineSql(const QString& line) {
    return QStringLiteral("(%1.VType = 'JP' OR IFNULL(%1.TVType, '') LIKE 'OB%')").arg(line);
}
QString heldByOpeningBills(const QString& line) {
    return QStringLiteral("(%1 AND EXISTS (SELECT 1 FROM LedBalanceDet hb WHERE hb.LedCode = %2.LedCode))")
        .arg(openingLineSql(line), line);
}

// The opening bills' open amounts in the side's favour (Balance is kept
// signed as a debit), over LedBalanceDet ob.
QString openingBillOpenSql(const AgeingCriteria& c) {
    return forDebtors(c) ? QStringLiteral("ob.Balance") : QStringLiteral("-ob.Balance");
}

// Per chosen party holding opening bills, what of its opening lines dated by
// today the bills do not hold (the opening less the bills' amounts, in the
// side's favour), on its first opening line: LedCode, VType ("JP"), VNo,
// VDate, Amt. Bound: today, then the party condition's values.
SqlCondition openingRestSql(const AgeingCriteria& c) {
    const SqlCondition chosen = partyFilters(c).ledgerIs(QStringLiteral("g.LedCode"));
    const QString billed = QStringLiteral(
        "(SELECT SUM(CASE WHEN UPPER(TRIM(b.CrDr)) = 'CR' THEN -b.Amount ELSE b.Amount END) FROM LedBalanceDet b "
        "WHERE b.LedCode = g.LedCode)");
    SqlCondition out;
    out.text = QStringLiteral("SELECT g.LedCode, 'JP' AS VType, "
                              "SUBSTRING_INDEX(GROUP_CONCAT(g.VNo ORDER BY g.VDate, g.VNo, g.SlNo), ',', 1) AS VNo, "
                              "MIN(g.VDate) AS VDate, SUM(%1) %2 %3 AS Amt FROM GeneralLedger g WHERE g.VType = 'JP' "
                              "AND g.VDate <= ? AND EXISTS (SELECT 1 FROM LedBalanceDet hb WHERE hb.LedCode = g.LedCode)%4 "
                              "GROUP BY g.LedCode")
                   .arg(favourSql(c, QStringLiteral("g")), forDebtors(c) ? QStringLiteral("-") : QStringLiteral("+"),
                        billed, chosen.isEmpty() ? QString() : QStringLiteral(" AND ") + chosen.text);
    out.values << c.today << chosen.values;
    return out;
}

// The invoices of the chosen parties dated by today and not cancelled, by the
// party's code: what each booked to the party (the party's own lines of it),
// and what the party's lines tied to it by its type and number took off by
// today (receipts, payments, notes and journals alike; the lines of the
// invoices themselves never).
QHash<QString, QList<Invoice>> readInvoices(Connection& conn, const AgeingCriteria& c) {
    const bool debtors = forDebtors(c);
    ReportFilters f = partyFilters(c);
    f.kinds = {debtors ? QStringLiteral("SI") : QStringLiteral("PI")};
    f.to = c.today;
    SqlWhere w;
    w << f.bills(QStringLiteral("t"), ReportFilters::Standard | ReportFilters::Party);
    const QString party = partyColumn(c);
    const QString ownKinds = debtors ? QStringLiteral("'SI', 'SV'") : QStringLiteral("'PI'");
    const QString sql =
        QStringLiteral("SELECT l.LedCode, t.VNo, t.TransDate, (SELECT SUM(") + favourSql(c, QStringLiteral("o")) +
        QStringLiteral(") FROM GeneralLedger o WHERE o.VType = t.TransType AND o.VNo = t.VNo AND o.LedCode = t.") +
        party + QStringLiteral(" AND o.VDate <= ?) AS Amt, (SELECT SUM(") +
        favourSql(c, QStringLiteral("s")) +
        QStringLiteral(") FROM GeneralLedger s WHERE s.TVType = t.TransType AND s.TVNo = t.VNo AND s.LedCode = t.") +
        party + QStringLiteral(" AND s.VDate <= ? AND s.VType NOT IN (") + ownKinds +
        QStringLiteral(")) AS Settled FROM TransactionMaster t JOIN AccountLedger l ON l.LedCode = t.") + party +
        QStringLiteral(" WHERE 1 = 1") + w.andText();
    QVariantList values{c.today, c.today};
    values << w.values();
    QHash<QString, QList<Invoice>> out;
    conn.streamRows(sql, values, [](const QStringList&, int) {}, [&out](QVector<QVariant>&& r) {
        Invoice i;
        i.vno = r[1].toInt();
        i.date = r[2].toDate();
        i.amount = Money::fromVariant(r[3]);
        // A settling line takes the bill down: it stands against the side.
        i.settled = -Money::fromVariant(r[4]);
        out[r[0].toString()].append(i);
    });
    for (QList<Invoice>& list : out)
        std::sort(list.begin(), list.end(), [](const Invoice& a, const Invoice& b) {
            return a.date != b.date ? a.date < b.date : a.vno < b.vno;
        });
    return out;
}

// The chosen parties' opening bills, by the party's code in date order.
QHash<QString, QList<OpeningBill>> readOpeningBills(Connection& conn, const AgeingCriteria& c) {
    const bool debtors = forDebtors(c);
    const SqlCondition chosen = partyFilters(c).ledgerIs(QStringLiteral("ob.LedCode"));
    QHash<QString, QList<OpeningBill>> out;
    for (const ::OpeningBill& stored : ::readOpeningBills(conn, chosen.text, chosen.values)) {
        OpeningBill b;
        b.label = stored.reference();
        b.date = stored.date;
        // The balance is kept signed as a debit.
        b.open = debtors ? stored.balance : -stored.balance;
        out[stored.ledCode].append(b);
    }
    return out;
}

// The chosen parties' ledger lines dated by today that tie to no listed
// invoice of their side and that no opening bill stands for, estimations and
// the invoices' own lines left out, with what of the opening the opening
// bills do not hold (openingRestSql), by the party's code in date order.
QHash<QString, QList<OtherLine>> readOtherLines(Connection& conn, const AgeingCriteria& c) {
    const bool debtors = forDebtors(c);
    SqlWhere w;
    w << partyFilters(c).ledgerIs(QStringLiteral("g.LedCode"));
    // A line ties to an invoice when it names one the report lists: of its
    // side's kind, standing, the line's party's, dated by today.
    const QString untied =
        (debtors ? QStringLiteral("g.VType NOT IN ('SI', 'SV') AND ") : QStringLiteral("g.VType <> 'PI' AND ")) +
        countedTypesSql(QStringLiteral("g.VType")) + QStringLiteral(" AND NOT ") +
        heldByOpeningBills(QStringLiteral("g")) +
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM "
                       "TransactionMaster x WHERE x.TransType = g.TVType AND x.TransType = ? AND x.VNo = g.TVNo "
                       "AND x.%1 = g.LedCode AND x.Cancelled = 0 AND x.TransDate <= ?)")
            .arg(partyColumn(c));
    QVariantList values{c.today, debtors ? QStringLiteral("SI") : QStringLiteral("PI"), c.today};
    values << w.values();
    const SqlCondition rest = openingRestSql(c);
    values << rest.values;
    QHash<QString, QList<OtherLine>> out;
    conn.streamRows(QStringLiteral("SELECT x.LedCode, x.VType, x.VNo, x.VDate, x.Amt FROM (SELECT l.LedCode, g.VType, "
                                   "CAST(g.VNo AS CHAR) AS VNo, g.VDate, g.SlNo, ") +
                        favourSql(c, QStringLiteral("g")) +
                        QStringLiteral(" AS Amt FROM GeneralLedger g JOIN AccountLedger l ON l.LedCode = g.LedCode WHERE "
                                       "g.VDate <= ? AND ") +
                        untied + w.andText() + QStringLiteral(" UNION ALL SELECT l.LedCode, r.VType, r.VNo, r.VDate, 0, r.Amt FROM (") +
                        rest.text +
                        QStringLiteral(") r JOIN AccountLedger l ON l.LedCode = r.LedCode) x "
                                       "ORDER BY x.VDate, x.VType, x.VNo + 0, x.SlNo"),
                    values, [](const QStringList&, int) {}, [&out](QVector<QVariant>&& r) {
                        OtherLine l;
                        l.type = r[1].toString();
                        l.vno = r[2].toString();
                        l.date = r[3].toDate();
                        l.amount = Money::fromVariant(r[4]);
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
    // Period k holds the items from Dk to D(k-1); the column of the older
    // items, when shown, everything before DN; without it those fall in no
    // column. The sum of `amount` over the items dated `date` in each period,
    // with their bound dates.
    struct Sums {
        QStringList columns;
        QVariantList values;
    };
    const auto periodSums = [&](const QString& date, const QString& amount) {
        Sums out;
        for (qsizetype k = 1; k <= periods; ++k) {
            out.columns << QStringLiteral("SUM(CASE WHEN %1 >= ? AND %1 %2 ? THEN %3 ELSE 0 END)")
                               .arg(date, k == 1 ? QStringLiteral("<=") : QStringLiteral("<"), amount);
            out.values << d[k] << d[k - 1];
        }
        if (c.greater) {
            out.columns << QStringLiteral("SUM(CASE WHEN %1 < ? THEN %2 ELSE 0 END)").arg(date, amount);
            out.values << d[periods];
        }
        return out;
    };
    const ReportFilters f = partyFilters(c);
    const auto andCondition = [](const SqlCondition& s) {
        return s.isEmpty() ? QString() : QStringLiteral(" AND ") + s.text;
    };
    // One grouped query. The items of the chosen ledgers holding opening
    // bills that the bills stand for, in the side's favour, by ledger (o): the
    // bills at what of each is open, and what of the opening they do not hold.
    const SqlCondition bills = f.ledgerIs(QStringLiteral("ob.LedCode"));
    const SqlCondition rest = openingRestSql(c);
    const Sums held = periodSums(QStringLiteral("a.VDate"), QStringLiteral("a.Amt"));
    QString heldColumns;
    for (qsizetype j = 0; j < columns; ++j) heldColumns += QStringLiteral(", %1 AS H%2").arg(held.columns[j]).arg(j);
    const QString opening =
        QStringLiteral("SELECT a.LedCode") + heldColumns + QStringLiteral(" FROM (SELECT ob.LedCode, ob.VDate, ") +
        openingBillOpenSql(c) + QStringLiteral(" AS Amt FROM LedBalanceDet ob WHERE 1 = 1") + andCondition(bills) +
        QStringLiteral(" UNION ALL SELECT r.LedCode, r.VDate, r.Amt FROM (") + rest.text +
        QStringLiteral(") r) a GROUP BY a.LedCode");
    // Beside them every line dated by today, but those the opening bills stand for.
    const Sums lines = periodSums(QStringLiteral("g.VDate"), favourSql(c, QStringLiteral("g")));
    QString sums;
    for (qsizetype j = 0; j < columns; ++j)
        sums += QStringLiteral(", %1 + COALESCE(MAX(o.H%2), 0)").arg(lines.columns[j]).arg(j);
    SqlWhere w;
    w << f.ledgerIs(QStringLiteral("al.LedCode"));
    QVariantList values = lines.values;
    values << held.values << bills.values << rest.values << c.today << w.values();
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT al.LedCode, al.LedName") + sums + QStringLiteral(" FROM AccountLedger al LEFT JOIN (") +
            opening +
            QStringLiteral(") o ON o.LedCode = al.LedCode LEFT JOIN GeneralLedger g ON g.LedCode = al.LedCode AND ") +
            countedTypesSql(QStringLiteral("g.VType")) +
            QStringLiteral(" AND g.VDate <= ? AND NOT (o.LedCode IS NOT NULL AND ") + openingLineSql(QStringLiteral("g")) +
            QStringLiteral(") ") + w.whereText() + QStringLiteral(" GROUP BY al.LedCode, al.LedName ORDER BY al.LedCode"),
        values);

    // Each column holds its own period and every older one, so the first is
    // the ledger's whole balance: run from the oldest column to the newest.
    QList<Money> totals(columns);
    QList<Money> runs(columns), cells(columns);
    for (; !rs.eof(); rs.moveNext()) {
        Money carry;
        for (qsizetype j = columns - 1; j >= 0; --j) {
            carry += Money::fromVariant(rs.value(int(2 + j)));
            runs[j] = carry;
            cells[j] = asShown(carry);
        }
        // A debtor owing nothing, or a creditor at nothing, is not listed and
        // counts in no total.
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

AgeingReport billWiseAgeing(Connection& conn, const AgeingCriteria& c, const ReportProgress::Tell& tell) {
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
    const QHash<QString, QList<OpeningBill>> openingBills = readOpeningBills(conn, c);
    const QHash<QString, QList<OtherLine>> others = readOtherLines(conn, c);

    const QString docType = debtors ? QStringLiteral("SI") : QStringLiteral("PI ");
    QList<Money> grandBuckets(shownColumns);
    Money grandBalance;
    bool billRowShown = false;
    qint64 serial = 1;
    for (qsizetype at = 0; at < parties.size(); ++at) {
        const LedgerBalanceRow& p = parties[at];
        if (debtors && tell) tell(ReportProgress::loadingText(int(at + 1), int(parties.size())));
        if (debtors ? !p.balance.isPositive() : !p.balance.isNegative()) continue;
        const Money balance = debtors ? p.balance : -p.balance;
        grandBalance += balance;
        QList<Money> partyBuckets(shownColumns);
        const QString name = ReportCells::cell(p.ledName);
        bool first = true;
        // The party's serial number and name on its first row only.
        const auto lead = [&]() -> QString {
            if (!first) return debtors ? QStringLiteral("||") : QStringLiteral("|");
            first = false;
            if (debtors) return QString(QString::number(serial++) % u'|' % name % u'|');
            return QString(name % u'|');
        };
        // Every open item in the column of its age; one at or beyond the last
        // bound in the column beyond it, which shows only when chosen: without
        // it the item is listed with no column of its own.
        const auto item = [&](const QString& label, Money open, const QDate& date) {
            if (open.isZero()) return;
            const int column = AgeingPeriods::column(AgeingPeriods::age(date, c.today, c.unit), c.bounds);
            if (column < shownColumns) {
                partyBuckets[column] += open;
                grandBuckets[column] += open;
            }
            QString text = lead() % label % u'|' % amount(open) % u'|' % BookText::date(date) % u'|' %
                           QString::number(date.daysTo(c.today));
            for (qsizetype k = 0; k < shownColumns; ++k) text += u'|' % amount(k == column ? open : Money());
            if (!billRowShown) {
                out.rows << row(QString());
                billRowShown = true;
            }
            out.rows << row(text);
        };
        for (const Invoice& i : invoices.value(p.ledCode))
            item(docType % QString::number(i.vno), i.amount - i.settled, i.date);
        // The opening bills stand for the opening lines; what of the opening
        // they do not hold is among the other lines.
        for (const OpeningBill& b : openingBills.value(p.ledCode)) item(b.label, b.open, b.date);
        for (const OtherLine& l : others.value(p.ledCode)) item(l.type % u' ' % l.vno, l.amount, l.date);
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
