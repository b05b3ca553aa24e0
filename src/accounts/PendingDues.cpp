#include "accounts/PendingDues.h"

#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "reports/RegisterRows.h"

#include <QHash>
#include <QStringBuilder>

namespace PendingDues {

namespace {

QString amount(Money m) { return fnFormatNumber(m); }

const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");

}  // namespace

QList<Bill> overdueBills(Connection& conn, bool debtors, const QDate& asOn) {
    DueBills::Query q;
    q.debtors = debtors;
    q.asOn = asOn;
    return DueBills::read(conn, q);
}

Money interest(Money base, Money rate, qint64 days, int decimals) {
    return (base * rate * days).dividedHalfAway(Money::fromUnits(36500), decimals);
}

QList<Line> lines(const QList<Bill>& bills, bool debtors, const QDate& asOn, Money rate, int decimals, bool roundOff) {
    QList<Line> out;
    out.reserve(bills.size() * 8);
    const bool withRate = rate.isPositive();
    // The same few hundred dates come back on every block: each is written once.
    QHash<qint64, QString> dateTexts;
    const auto dateText = [&dateTexts](const QDate& date) -> const QString& {
        auto it = dateTexts.find(date.toJulianDay());
        if (it == dateTexts.end()) it = dateTexts.insert(date.toJulianDay(), date.toString(kDateFormat));
        return *it;
    };
    for (const Bill& b : bills) {
        if (!debtors && !b.stillDue().isPositive()) continue;
        if (out.isEmpty()) {
            if (debtors) out.append({Line::Spacer, QString(1000, QLatin1Char(' '))});
        } else {
            out.append({Line::Blank, QString()});
        }
        // What the bill booked to its party, rounded again as the switch says.
        Money billAmount = partyTotal(b.total, b.addDiscount, b.adjust, Money());
        if (roundOff && !b.opening()) {
            Money roundOffPart;
            sbRoundAmount(billAmount, billAmount, roundOffPart);
        }
        const qint64 days = b.dueDate.daysTo(asOn);
        out.append({Line::BillRow, QString((b.opening() ? b.reference : QString::number(b.vno)) % u'|' % dateText(b.date) % u'|' % b.party % u'|' %
                                           QString::number(b.dueDays) % u'|' % dateText(b.dueDate) % u'|' %
                                           amount(billAmount))});
        const auto interestRow = [&](Money base, const QString& netWord, Money net) {
            const Money i = withRate ? interest(base, rate, days, decimals) : Money();
            out.append({Line::Interest,
                        QString(u"|Interest Amt=|" % i.toString() % u'|' % netWord % u'|' % amount(net + i))});
        };
        if (b.settlements.isEmpty()) {
            out.append({Line::NoSettlement,
                        debtors ? QStringLiteral("No Collection|||||") : QStringLiteral("No Payment|||||")});
            if (debtors) {
                interestRow(billAmount, QStringLiteral("NetAmount="), billAmount);
                out.append({Line::Total, QString(u"|Total|" % amount(billAmount) % u"|||Due = " % amount(billAmount))});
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
                        debtors ? QString(s.label % u'|' % dateText(s.date) % u"||||" % amount(s.amount))
                                : QString(s.label % u'|' % dateText(s.date) % u'|' % amount(s.amount))});
        }
        const Money open = billAmount - b.settled;
        if (debtors) {
            if (withRate) {
                const Money i = interest(open, rate, days, 2);
                out.append({Line::Interest,
                            QString(u"|Interest Amt=|" % i.toString() % u"|Net Amount=|" % amount(open + i))});
            }
            out.append(
                {Line::Total, QString(u"|Total|" % amount(billAmount) % u"|||Due = " % amount(billAmount - listed))});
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
