#include "reports/CardSalesReport.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/ReportCells.h"
#include "reports/ReportFilters.h"

namespace CardSalesReport {

namespace {

using namespace RegisterRows;
using ReportCells::join;

} // namespace

const QList<CardType>& cardTypes() {
    static const QList<CardType> types{
        {"American Express", "AM", "American Express", {QStringLiteral("AE"), QStringLiteral("AM")}},
        {"Master Card", "MA", "MasterCard", {QStringLiteral("MC"), QStringLiteral("MA")}},
        {"Visa Card", "VI", "Visa Card", {QStringLiteral("VC"), QStringLiteral("VI")}},
        {"Discover", "DI", "DISCOVER", {QStringLiteral("DI")}},
    };
    return types;
}

QString cardTypeText(const QString& storedCode) {
    const QString code = storedCode.trimmed().toUpper();
    for (const CardType& t : cardTypes())
        if (t.storedCodes.contains(code)) return QString::fromLatin1(t.cellText);
    return {};
}

QString maskedCardNumber(const QString& stored) {
    QString digits;
    for (const QChar ch : stored)
        if (ch.isDigit()) digits += ch;
    if (digits.size() <= 4) return digits;
    return QStringLiteral("XXXX") + digits.right(4);
}

RegisterReport build(Connection& conn, const Criteria& c) {
    const bool oneType = !c.byAccount && !c.cardType.isEmpty();
    const bool oneBank = c.byAccount && !c.bank.isEmpty();
    const bool allParties = c.party.isEmpty();
    RegisterReport out;
    BookLayout& l = out.layout;
    l.head = kPlainCompanyHead;
    l.paperWidth = 12000;
    l.paperHeight = 8000;
    const QString period = QStringLiteral(" Between ") + date(c.from) + QStringLiteral(" and ") + date(c.to);
    if (c.byAccount)
        l.title = QStringLiteral("Credit Card Sales ") +
                  (oneBank ? QStringLiteral("(") + c.bankName + QLatin1Char(')') : QString()) + period;
    else
        l.title = QStringLiteral("Credit Card ") +
                  (oneType ? QStringLiteral("(") + c.cardTypeName + QLatin1Char(')') : QString()) +
                  QStringLiteral(" Sales") + period;
    if (oneType) {
        // The party layout: the party column only for all parties (one party
        // alone has the four columns of the template's second layout, 415).
        l.reportId = allParties ? 165 : 415;
        l.captions = allParties ? QStringLiteral("Date|Invoice No|Party|Card Number|Amount")
                                : QStringLiteral("Date|Invoice No|Card Number|Amount");
        l.widths = allParties ? QStringLiteral("1900|1800|2000|2200|2200") : QStringLiteral("1900|1800|2200|2200");
        l.alignments = allParties ? QStringLiteral("1|1|1|1|7") : QStringLiteral("1|1|1|7");
    } else {
        l.reportId = c.singlePartyOnAccountTab ? 333 : 109;
        l.captions = QStringLiteral("Date|Invoice No|Card Type|Card Number|Amount");
        l.widths = QStringLiteral("1500|1500|2000|1500|1500");
        l.alignments = QStringLiteral("1|1|1|1|7");
    }

    ReportFilters f = ReportFilters::period({QStringLiteral("SI")}, c.from, c.to);
    if (!allParties) {
        f.party = ReportFilters::PartyChoice::Ledger;
        f.partyLedger = c.party;
    }
    if (oneType)
        for (const CardType& t : cardTypes())
            if (c.cardType == QLatin1String(t.code)) f.cardTypes = t.storedCodes;
    if (oneType && f.cardTypes.isEmpty()) f.cardTypes = {c.cardType};
    if (oneBank) f.cardBank = c.bank;
    SqlWhere w;
    w << f.bills(QStringLiteral("tm"), ReportFilters::Standard | ReportFilters::Party) << f.cardPaymentIs(QStringLiteral("y"));
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT tm.TransDate, y.VNo, y.CardType, y.CCNo, y.Amount, pl.LedName FROM Payments y "
                       "JOIN TransactionMaster tm ON tm.TransType = y.VType AND tm.VNo = y.VNo "
                       "LEFT JOIN AccountLedger pl ON pl.LedCode = tm.LedCodeDr WHERE y.Mode IN ('CC', 'CR')") +
            w.andText() + QStringLiteral(" ORDER BY tm.TransDate, y.VNo"),
        w.values());
    if (rs.isEmpty()) return out;

    Money total;
    for (; !rs.eof(); rs.moveNext()) {
        const Money paid = rs.money(QStringLiteral("Amount"));
        total += paid;
        QStringList cells{date(rs.value(QStringLiteral("TransDate")).toDate()), rs.text(QStringLiteral("VNo"))};
        if (oneType) {
            if (allParties) cells << rs.text(QStringLiteral("LedName"));
        } else {
            cells << cardTypeText(rs.text(QStringLiteral("CardType")));
        }
        cells << maskedCardNumber(rs.text(QStringLiteral("CCNo"))) << paid.toString();
        out.rows << row(join(cells));
    }
    const bool fourColumns = oneType && !allParties;
    out.rows << row((fourColumns ? QStringLiteral("||Total|") : QStringLiteral("|||Total|")) + amount(total), kBeige, true);
    out.rows << row(QString());
    return out;
}

} // namespace CardSalesReport
