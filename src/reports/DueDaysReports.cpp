#include "reports/DueDaysReports.h"

#include "core/books/DueBills.h"
#include "core/numbers/Rounding.h"
#include "platform/Clock.h"
#include "reports/BookRows.h"
#include "reports/RegisterRows.h"
#include "reports/ReportCells.h"

#include <QStringBuilder>

namespace DueDaysReports {

namespace {

using namespace RegisterRows;

Money roundedBill(Money m) {
    Money roundOff;
    sbRoundAmount(m, m, roundOff);
    return m;
}

BookLayout dueLayout(bool debtors, const QDate& asOn) {
    BookLayout l = debtors ? frame(kDebtorsDueId, QStringLiteral("Debtors Due as on ") + date(asOn),
                                   QStringLiteral("VNo|Date|Customer|Due Days|Due Date|Amount"),
                                   QStringLiteral("1400|1400|1600|1200|1200|2000"), QStringLiteral("7|1|1|7|1|7"),
                                   12000, 8000)
                           : frame(kCreditorsDueId, QStringLiteral("Creditor's Due on/ after ") + date(asOn),
                                   QStringLiteral("VNo|Date|Party|Due Days|Due Date|Amount"),
                                   QStringLiteral("1000|1400|1600|1200|1200|2000"), QStringLiteral("1|1|1|7|1|7"),
                                   12000, 8000);
    l.head.nameAlign = 0;
    l.head.addressAlign = debtors ? 0 : 4;
    if (debtors) {
        l.head.addressSize = 0;
        l.titleStyle = HeadLine{.align = 1, .fore = 0, .back = 0, .bold = true, .size = 0};
    }
    l.captionSize = 0;
    return l;
}

QString billRow(const QString& number, const DueBills::Bill& b, Money billAmount) {
    return number % u'|' % date(b.date) % u'|' % ReportCells::cell(b.party) % u'|' % QString::number(b.dueDays) %
           u'|' % date(b.dueDate) % u'|' % amount(billAmount);
}

}  // namespace

AgeingReport dueBills(Connection& conn, bool debtors, const QDate& asOn, bool roundOff, const ReportProgress::Tell& tell) {
    AgeingReport out;
    out.layout = dueLayout(debtors, asOn);
    DueBills::Query q;
    q.debtors = debtors;
    q.asOn = asOn;
    q.dueOnAsOn = !debtors;
    q.lineValues = !debtors;
    const QList<DueBills::Bill> bills = DueBills::read(conn, q);
    const QString none;
    for (qsizetype at = 0; at < bills.size(); ++at) {
        const DueBills::Bill& b = bills[at];
        if (!debtors && tell) tell(ReportProgress::loadingText(int(at + 1), int(bills.size())));
        if (debtors) {
            if (out.rows.isEmpty()) {
                BookRow spacer = row(QString(1000, QLatin1Char(' ')), 0xFFFFFF, false, none, 8);
                spacer.fore = 0xFFFFFF;
                out.rows << spacer;
            } else {
                out.rows << row(QString());
            }
            // What the bill booked to its party, rounded again as the switch says.
            Money billAmount = partyTotal(b.total, b.addDiscount, b.adjust, Money());
            if (roundOff && !b.opening()) billAmount = roundedBill(billAmount);
            out.rows << row(billRow(b.opening() ? b.reference : QString::number(b.vno), b, billAmount));
            Money collected;
            if (b.settlements.isEmpty()) {
                out.rows << row(QStringLiteral("No Collection|||||"), kBeige, true, none, 1);
                BookRow net = row(QStringLiteral("|||NetAmount=|") + amount(billAmount), kBeige, true);
                net.merge = true;
                out.rows << net;
            } else {
                out.rows << row(QStringLiteral("VNo|Date||||Amount"), kKhaki, true, QStringLiteral("7$1$7$1$1$1"));
                for (const DueBills::Settlement& s : b.settlements) {
                    collected += s.amount;
                    out.rows << row(s.label % u'|' % date(s.date) % u"||||" % amount(s.amount), kBeige, false,
                                    QStringLiteral("7$1$7$7$1$1"));
                }
            }
            out.rows << row(u"|Total|" % amount(billAmount) % u"|||Due = " % amount(billAmount - collected), kBeige,
                            true, QStringLiteral("7$1$7$7$7$7"));
            continue;
        }
        // A creditor bill is valued from its lines; what settles it in full
        // leaves it out.
        Money value = b.lineValue;
        if (b.lineCount > 0 && roundOff) value = roundedBill(value);
        value -= b.addDiscount;
        if (!(value - b.settled).isPositive()) continue;
        Money billAmount = Money::fromText(amount(b.adjust + value));
        if (roundOff && !b.opening()) billAmount = roundedBill(billAmount);
        if (!out.rows.isEmpty()) out.rows << row(QString());
        out.rows << row(billRow(b.opening() ? b.reference : QStringLiteral("PI-") + QString::number(b.vno), b, billAmount));
        if (b.settlements.isEmpty()) {
            BookRow noPayment = row(QStringLiteral("No Payment"), kBeige, true, none, 1);
            noPayment.merge = true;
            out.rows << noPayment;
            continue;
        }
        Money paid;
        out.rows << row(QStringLiteral("VNo|Date|Amount"), kKhaki, true, QStringLiteral("1$1$7$1$1$1"));
        for (const DueBills::Settlement& s : b.settlements) {
            paid += s.amount;
            out.rows << row(s.label % u'|' % date(s.date) % u'|' % amount(s.amount), kBeige, false,
                            QStringLiteral("1$1$7$7$1$1"));
        }
        out.rows << row(u"|Total|" % amount(paid) % u"|||Due = " % amount(billAmount - paid), kBeige, true,
                        QStringLiteral("1$1$7$7$7$7"));
    }
    if (debtors && out.rows.isEmpty()) out.message = QStringLiteral("No record.");
    return out;
}

AgeingReport overDueBills(Connection& conn, bool debtors, const QDate& asOn) {
    AgeingReport out;
    BookLayout& l = out.layout;
    l.reportId = kOverDueId;
    l.textWidth = 50;
    l.head = kPlainCompanyHead;
    l.title = QStringLiteral("Over Due Bills as on ") + date(asOn);
    l.titleStyle = HeadLine{.align = 1, .fore = 0, .back = 0, .bold = true, .size = 0};
    l.captionSize = 0;
    l.captions = QStringLiteral("BillNo|Bill Date|Party|Due Date|Due Days");
    l.widths = QStringLiteral("1000|1200|2000|1200|1000");
    l.alignments = QStringLiteral("7|1|1|1|7");
    l.paperWidth = 8000;
    l.paperHeight = 8000;
    DueBills::Query q;
    q.debtors = debtors;
    q.asOn = asOn;
    q.creditOnly = false;
    q.listSettlements = false;
    const QDate today = Clock::today();
    for (const DueBills::Bill& b : DueBills::read(conn, q)) {
        if (!b.stillDue().isPositive()) continue;
        const QString days = today > b.dueDate ? QString::number(b.dueDate.daysTo(today)) : QString();
        out.rows << row((b.opening() ? b.reference : QString::number(b.vno)) % u'|' % date(b.date) % u'|' % ReportCells::cell(b.party) % u'|' %
                        date(b.dueDate) % u'|' % days);
    }
    return out;
}

}  // namespace DueDaysReports
