#include "core/books/CreditLimit.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Money.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"

namespace {

enum class Side { Credit, Debit };

// Whether `amount` passes the party's limit on that side (a zero limit is none).
bool limitPassed(Side side, const Money& limit, const Money& balance, Money amount) {
    if (limit.isZero()) return false;
    if (side == Side::Credit) return balance + amount > limit;
    if (balance.isZero()) return amount > limit.abs();
    return balance - amount < limit;
}

bool check(Connection& conn, const QString& partyLedCode, Money amount, Side side) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT crlimit, Balance FROM AccountLedger WHERE LedCode = ?"), {partyLedCode});
    if (rs.eof()) return false;
    const Money limit = Money::fromVariant(rs.value(0));
    if (!limitPassed(side, limit, Money::fromVariant(rs.value(1)), amount)) return false;

    const QString word = side == Side::Credit ? QStringLiteral("Credit") : QStringLiteral("Debit");
    const QString shown = limit.abs().toString();
    if (gBlnCrLimit == 1) {
        const QString text = QStringLiteral("The total %1 Amount exceeds the Party's credit limit( ").arg(word) + shown +
                             QStringLiteral(" /-)\n Do you want to continue?");
        return MsgBox::show(text, int(MsgBox::YesNo) | int(MsgBox::DefaultButton2), fnAppTitle()) == MsgBox::No;
    }
    if (gBlnCrLimit == 2) {
        const QString text = QStringLiteral("The total %1 Amount exceeds the credit limit(").arg(word) + shown +
                             QStringLiteral("/-)\n You cannot do the transaction.");
        MsgBox::show(text, int(MsgBox::OkOnly) | int(MsgBox::Critical), fnAppTitle());
        return true;
    }
    return false;
}

}  // namespace

bool ChkCreditLimitCr(const QString& partyLedCode, Money amount) {
    return check(gConn, partyLedCode, amount, Side::Credit);
}

bool ChkCreditLimitCr(Connection& conn, const QString& partyLedCode, Money amount) {
    return check(conn, partyLedCode, amount, Side::Credit);
}

bool ChkCreditLimitDr(const QString& partyLedCode, Money amount) {
    return check(gConn, partyLedCode, amount, Side::Debit);
}

bool ChkCreditLimitDr(Connection& conn, const QString& partyLedCode, Money amount) {
    return check(conn, partyLedCode, amount, Side::Debit);
}

PartySaveReads readPartySaveChecks(Connection& conn, qlonglong number, const QString& kind, const QString& partyName,
                                   const QString& partyLedCode) {
    // The coded ledger's figures by its key (one row at most; the aggregate
    // gives a row of nulls when there is none), the number and the named
    // ledger's head each a scalar read: no derived table, one read of the
    // coded ledger for both its figures.
    // The named ledger's head: the save's own read's column, with its value.
    const PartyReadColumn group = partySaveReadColumns(partyName, partyLedCode).first();
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT (SELECT 1 FROM TransactionMaster WHERE VNo = ? AND TransType = ? LIMIT 1), ") +
            group.sql + QStringLiteral(", MAX(crlimit), MAX(Balance) FROM AccountLedger WHERE LedCode = ?"),
        {number, kind, group.value, partyLedCode});
    PartySaveReads reads;
    if (rs.eof()) return reads;
    reads.numberTaken = !rs.value(0).isNull();
    if (!rs.value(1).isNull()) reads.groupCode = rs.value(1).toString();
    reads.limit = rs.value(2);
    reads.balance = rs.value(3);
    return reads;
}

QList<PartyReadColumn> partySaveReadColumns(const QString& partyName, const QString& partyLedCode) {
    return QList<PartyReadColumn>{{QStringLiteral("(SELECT HeadCode FROM AccountLedger WHERE LedName LIKE ? ESCAPE '!' "
                                                  "LIMIT 1)"),
                                   LedgerSql::likeExact(partyName)}} +
           partyCreditReadColumns(partyLedCode);
}

QList<PartyReadColumn> partyCreditReadColumns(const QString& partyLedCode) {
    return {{QStringLiteral("(SELECT crlimit FROM AccountLedger WHERE LedCode = ?)"), partyLedCode},
            {QStringLiteral("(SELECT Balance FROM AccountLedger WHERE LedCode = ?)"), partyLedCode}};
}

bool purchaseChecksQuiet(const PartySaveReads& reads, Money amount) {
    return !reads.numberTaken &&
           (reads.cashParty() ||
            !limitPassed(Side::Debit, Money::fromVariant(reads.limit), Money::fromVariant(reads.balance), amount));
}

bool ChkCreditLimitDr(Connection& conn, const QString& partyLedCode, Money amount, const QVariant& limit,
                      const QVariant& balance) {
    return limitPassed(Side::Debit, Money::fromVariant(limit), Money::fromVariant(balance), amount) &&
           ChkCreditLimitDr(conn, partyLedCode, amount);
}

bool ChkCreditLimitCr(Connection& conn, const QString& partyLedCode, Money amount, const QVariant& limit,
                      const QVariant& balance) {
    return limitPassed(Side::Credit, Money::fromVariant(limit), Money::fromVariant(balance), amount) &&
           ChkCreditLimitCr(conn, partyLedCode, amount);
}
