#include "accounts/JournalStore.h"

#include "core/books/LedgerLines.h"
#include "core/books/LedgerSql.h"
#include "core/books/OpeningBalanceRows.h"
#include "core/books/StoredVoucherStamp.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"

#include <QVariant>

namespace {

using LedgerSql::textOrNull;

// Why a voucher cannot be written; empty when it can.
QString refusal(const JournalVoucher& v, const JournalKind& kind) {
    if (v.lines.isEmpty()) return QStringLiteral("No valid entries.The Invoice cannot be saved.");
    if (kind.note && v.partyCode.trimmed().isEmpty()) return QStringLiteral("Invalid Party Account");
    for (const JournalLine& l : v.lines) {
        if (l.ledCode.trimmed().isEmpty())
            return QStringLiteral("The account \"%1\" is not a ledger.").arg(l.ledName.trimmed());
        if (l.debit.isZero() == l.credit.isZero() || l.debit.isNegative() || l.credit.isNegative())
            return QStringLiteral("A line carries neither or both of a debit and a credit.");
    }
    if (kind.mustBalance && v.totalDebit() != v.totalCredit())
        return QStringLiteral("Diffenrence is not 0. The Journal Entry cannot be saved.");
    return {};
}

}  // namespace

const JournalKind& journalKind(const QString& type) {
    static const QList<JournalKind> kinds = {
        {QStringLiteral("JE"), QStringLiteral("Journal Entry"), QStringLiteral("[Journal Entry]"), false, true, true, true,
         false},
        {OpeningBalanceRows::kVoucherType, QStringLiteral("Opening Balance"), OpeningBalanceRows::kParticulars, false,
         false, false, false, false},
        {QStringLiteral("DR"), QStringLiteral("Debit Note"), QString(), true, false, false, true, true},
        {QStringLiteral("CN"), QStringLiteral("Credit Note"), QString(), true, false, false, true, false},
    };
    for (const JournalKind& k : kinds)
        if (k.type == type) return k;
    return kinds.first();
}

Money JournalVoucher::totalDebit() const {
    Money m;
    for (const JournalLine& l : lines) m += l.debit;
    return m;
}

Money JournalVoucher::totalCredit() const {
    Money m;
    for (const JournalLine& l : lines) m += l.credit;
    return m;
}

Outcome saveJournal(Connection& conn, const JournalVoucher& v, bool isNew, qint32* savedNo,
                    const JournalVoucher* recalled) {
    const JournalKind& kind = journalKind(v.type);
    if (const QString why = refusal(v, kind); !why.isEmpty()) return Outcome::failure(why, kind.caption);
    qint32 used = v.vno;
    QString notRecalled;
    Outcome out = saveInTransaction(conn, [&]() -> bool {
        // Each run starts afresh: the guard runs the save again after a lost lock race.
        used = v.vno;
        notRecalled.clear();
        QStringList ledgers{v.partyCode};
        for (const JournalLine& l : v.lines) ledgers << l.ledCode;
        if (isNew) {
            // The counter may lag behind numbers already written (by hand, or
            // another writer of the type): never join an existing voucher.
            used = takeLedgerVoucherNumber(conn, kind.type);
            lockLedgerRows(conn, ledgers);
        } else {
            lockCounters(conn, {kind.type});  // the type's turn, before the voucher's own rows
            notRecalled = recalledVoucherRefusal(conn, kind.type, used, recalled ? &recalled->stamp : nullptr);
            if (!notRecalled.isEmpty()) return false;
            lockLedgerRows(conn, ledgers + voucherLedgerCodes(conn, kind.type, used));
            removeLedgerLines(conn, kind.type, used);
        }

        const QVariant remark = kind.remarkAndCurrency ? QVariant(v.remark) : QVariant();
        const QVariant exRate = kind.remarkAndCurrency ? v.exRate.toSql() : QVariant();
        const QVariant currency = kind.remarkAndCurrency ? textOrNull(v.currencyCode) : QVariant();
        LedgerLines rows({QStringLiteral("Narration"), QStringLiteral("Remark"), QStringLiteral("ExRate"),
                          QStringLiteral("CurrencyCode")});
        // Each line carries one side: its debit, or else its credit.
        auto post = [&](int slNo, const QString& ledCode, const QString& particulars, Money debit, Money credit,
                        const QString& narration) {
            const bool isDebit = !debit.isZero();
            rows.add({slNo, v.date, kind.type, used, ledCode, particulars, isDebit ? debit : credit, isDebit,
                      {narration, remark, exRate, currency}});
        };

        int slNo = 0;
        for (const JournalLine& l : v.lines) {
            if (!kind.note) {
                slNo = kind.gridRowNumbers && l.gridRow > 0 ? l.gridRow : slNo + 1;
                post(slNo, l.ledCode.trimmed(), kind.particulars, l.debit, l.credit, l.narration);
                continue;
            }
            // The account row, then the party row on the other side.
            post(++slNo, l.ledCode.trimmed(), v.partyName, l.debit, l.credit, l.narration);
            post(++slNo, v.partyCode.trimmed(), l.ledName, l.credit, l.debit, l.narration);
        }
        rows.write(conn);
        return true;
    });
    if (!notRecalled.isEmpty()) return Outcome::failure(notRecalled, kind.caption);
    if (out.ok() && savedNo) *savedNo = used;
    return out;
}

Outcome deleteJournal(Connection& conn, const QString& type, qint32 vno, const JournalVoucher* recalled) {
    const JournalKind& kind = journalKind(type);
    QString notRecalled;
    const Outcome out = saveInTransaction(conn, [&]() -> bool {
        // The counter the number may go back to: the type's turn, before the
        // voucher's own rows, as every save takes them. Then the ledgers.
        lockCounters(conn, {kind.type});
        notRecalled = recalledVoucherRefusal(conn, kind.type, vno, recalled ? &recalled->stamp : nullptr, true);
        if (!notRecalled.isEmpty()) return false;
        lockLedgerRows(conn, voucherLedgerCodes(conn, kind.type, vno));
        removeLedgerLines(conn, kind.type, vno);
        conn.execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ? AND TRIM(ParamValue) = ?"),
                     {QString::number(vno - 1), kind.type, QString::number(vno)});
        return true;
    });
    if (!notRecalled.isEmpty()) return Outcome::failure(notRecalled, kind.caption);
    return out;
}

std::optional<JournalVoucher> loadJournal(Connection& conn, const QString& type, qint32 vno) {
    const JournalKind& kind = journalKind(type);
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT g.VDate, g.LedCode, a.LedName, g.DbAmt, g.CrAmt, g.Narration, g.Remark, g.ExRate, "
                       "g.CurrencyCode, g.SlNo FROM GeneralLedger g LEFT JOIN AccountLedger a ON a.LedCode = g.LedCode "
                       "WHERE g.VType = ? AND g.VNo = ? ORDER BY g.SlNo"),
        {kind.type, vno});
    if (rs.eof()) return std::nullopt;
    JournalVoucher v;
    v.type = kind.type;
    v.vno = vno;
    v.date = rs.value(QStringLiteral("VDate")).toDate();
    v.remark = rs.text(QStringLiteral("Remark"));
    v.exRate = rs.money(QStringLiteral("ExRate"));
    v.currencyCode = rs.text(QStringLiteral("CurrencyCode"));
    v.stamp = storedVoucherStamp(conn, kind.type, vno);
    for (; !rs.eof(); rs.moveNext()) {
        // A note's rows are told apart by their side, whatever their order: the
        // party's are the debits of a debit note and the credits of a credit note.
        const bool debitRow = !rs.money(QStringLiteral("DbAmt")).isZero();
        const bool partyRow = kind.note && debitRow == kind.partyDebited;
        if (partyRow) {
            if (v.partyCode.isEmpty()) {
                v.partyCode = rs.text(QStringLiteral("LedCode"));
                v.partyName = rs.text(QStringLiteral("LedName"));
            }
            continue;
        }
        JournalLine l;
        l.ledCode = rs.text(QStringLiteral("LedCode"));
        l.ledName = rs.text(QStringLiteral("LedName"));
        l.debit = rs.money(QStringLiteral("DbAmt"));
        l.credit = rs.money(QStringLiteral("CrAmt"));
        l.narration = rs.text(QStringLiteral("Narration"));
        l.gridRow = int(v.lines.size()) + 1;
        v.lines << l;
    }
    return v;
}

qint32 proposedJournalNo(Connection& conn, const QString& type) {
    return leadingWholeNumber(
               conn.scalar(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = ?"), {type})) +
           1;
}

QList<JournalParty> noteParties(Connection& conn) { return treeLedgers(conn, {9, 24}); }
