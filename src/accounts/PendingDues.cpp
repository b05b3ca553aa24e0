#include "accounts/PendingDues.h"

#include "core/numbers/Formatting.h"
#include "core/numbers/NumberText.h"
#include "core/numbers/Rounding.h"
#include "reports/RegisterRows.h"

#include <QHash>
#include <QLatin1StringView>

#include <charconv>

using namespace Qt::StringLiterals;

namespace PendingDues {

namespace {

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
    // Each row is put together in one text of its own, its amounts and
    // numbers written straight into it (many thousand bills).
    const auto add = [&out](Line::Kind kind, QString&& text) { out.append({kind, std::move(text)}); };
    const auto row = [](qsizetype extra = 0) {
        QString t;
        t.reserve(64 + extra);
        return t;
    };
    const auto number = [](QString& t, qint64 n) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        t.append(QLatin1StringView(digits, end - digits));
    };
    // "|Interest Amt=|<interest>|<net word>|<net + interest>"
    const auto interestRow = [&](Money interestAmount, QLatin1StringView netWord, Money net) {
        QString t = row();
        t += u"|Interest Amt=|";
        t += interestAmount.toString();
        t += u'|';
        t += netWord;
        t += u'|';
        appendFormattedNumber(t, net + interestAmount);
        add(Line::Interest, std::move(t));
    };
    // "|Total|<first>|||Due = <due>"
    const auto totalRow = [&](Money first, Money due) {
        QString t = row();
        t += u"|Total|";
        appendFormattedNumber(t, first);
        t += u"|||Due = ";
        appendFormattedNumber(t, due);
        add(Line::Total, std::move(t));
    };
    for (const Bill& b : bills) {
        if (!debtors && !b.stillDue().isPositive()) continue;
        if (out.isEmpty()) {
            if (debtors) add(Line::Spacer, QString(1000, QLatin1Char(' ')));
        } else {
            add(Line::Blank, QString());
        }
        // What the bill booked to its party, rounded again as the switch says.
        Money billAmount = partyTotal(b.total, b.addDiscount, b.adjust, Money());
        if (roundOff && !b.opening()) {
            Money roundOffPart;
            sbRoundAmount(billAmount, billAmount, roundOffPart);
        }
        const qint64 days = b.dueDate.daysTo(asOn);
        {
            QString t = row(b.party.size() + b.reference.size());
            if (b.opening())
                t += b.reference;
            else
                number(t, b.vno);
            t += u'|';
            t += dateText(b.date);
            t += u'|';
            t += b.party;
            t += u'|';
            number(t, b.dueDays);
            t += u'|';
            t += dateText(b.dueDate);
            t += u'|';
            appendFormattedNumber(t, billAmount);
            add(Line::BillRow, std::move(t));
        }
        if (b.settlements.isEmpty()) {
            add(Line::NoSettlement, debtors ? QStringLiteral("No Collection|||||") : QStringLiteral("No Payment|||||"));
            if (debtors) {
                interestRow(withRate ? interest(billAmount, rate, days, decimals) : Money(), "NetAmount="_L1,
                            billAmount);
                totalRow(billAmount, billAmount);
            } else if (withRate) {
                interestRow(interest(billAmount, rate, days, decimals), "Net Amount="_L1, billAmount);
            }
            continue;
        }
        Money listed;
        add(Line::SubHeader, debtors ? QStringLiteral("VNo|Date||||Amount") : QStringLiteral("VNo|Date|Amount"));
        for (const Settlement& s : b.settlements) {
            listed += s.amount;
            QString t = row(s.label.size());
            t += s.label;
            t += u'|';
            t += dateText(s.date);
            if (debtors)
                t += u"||||";
            else
                t += u'|';
            appendFormattedNumber(t, s.amount);
            add(Line::SettlementRow, std::move(t));
        }
        // The interest on what settlements leave open is in two decimals on
        // either side; a bill without settlements takes the company's.
        const Money open = billAmount - b.settled;
        if (debtors) {
            if (withRate) interestRow(interest(open, rate, days, 2), "Net Amount="_L1, open);
            totalRow(billAmount, billAmount - listed);
        } else {
            totalRow(listed, billAmount - listed);
            if (withRate) interestRow(interest(open, rate, days, 2), "Net Amount="_L1, open);
        }
    }
    return out;
}

}  // namespace PendingDues
