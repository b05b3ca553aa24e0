#include "core/books/LedgerLines.h"

#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"

#include <algorithm>

namespace {

constexpr int kBaseColumns = 8;
constexpr qsizetype kRowsPerStatement = 100;

// A plain column name: a letter or "_", then letters, digits and "_" (ASCII).
bool plainColumnName(const QString& name) {
    if (name.isEmpty()) return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        if (!letter && !(i > 0 && c >= u'0' && c <= u'9')) return false;
    }
    return true;
}

}  // namespace

LedgerLines::LedgerLines(QStringList extraColumns, bool zeroAsNull, OtherSide otherSide)
    : columns_(std::move(extraColumns)), zeroAsNull_(zeroAsNull), otherSide_(otherSide) {
    for (const QString& c : columns_)
        if (!plainColumnName(c)) throw DbException(DbError{0, QStringLiteral("Invalid column name ") + c, QString()});
    QStringList marks;
    for (int i = 0; i < kBaseColumns + columns_.size(); ++i) marks << QStringLiteral("?");
    rowMarks_ = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void LedgerLines::add(const Line& l) {
    Q_ASSERT(l.extra.size() == columns_.size());
    const bool none = zeroAsNull_ && l.amount.isZero();
    const QVariant a = none ? QVariant() : l.amount.toSql();
    const QVariant other = none || otherSide_ == OtherSide::Null ? QVariant() : Money().toSql();
    params_ << l.slNo << l.date << l.vtype << l.vno << l.ledCode << l.particulars << (l.debit ? a : other)
            << (l.debit ? other : a);
    for (qsizetype i = 0; i < columns_.size(); ++i) params_ << (i < l.extra.size() ? l.extra.at(i) : QVariant());
    ++rows_;
    (l.debit ? debits_ : credits_) += l.amount;
    if (l.movesBalance && voucherTypeMovesBalance(l.vtype)) changes_.append({l.ledCode, l.debit ? l.amount : -l.amount});
}

void LedgerLines::moveBalance(const QString& ledCode, Money signedChange) {
    changes_.append({ledCode, signedChange});
}

void LedgerLines::requireBalanced(Connection& conn, const QString& voucher) const {
    if (debits_ == credits_) return;
    failStatement(conn, QStringLiteral("The voucher ") + voucher + QStringLiteral(" does not balance: debits ") +
                            debits_.toString(2) + QStringLiteral(", credits ") + credits_.toString(2) +
                            QStringLiteral(". The document's totals do not agree with its lines."));
}

void LedgerLines::write(Connection& conn) {
    const qsizetype width = kBaseColumns + columns_.size();
    QString head = QStringLiteral("INSERT INTO GeneralLedger (SlNo, VDate, VType, VNo, LedCode, Particulars, DbAmt, CrAmt");
    for (const QString& c : columns_) head += QStringLiteral(", ") + c;
    head += QStringLiteral(") VALUES ");
    for (qsizetype from = 0; from < rows_; from += kRowsPerStatement) {
        const qsizetype n = std::min(kRowsPerStatement, rows_ - from);
        QStringList rows;
        rows.reserve(n);
        for (qsizetype i = 0; i < n; ++i) rows << rowMarks_;
        // Sent: the balance update is made while the server writes the lines.
        sendStrict(conn, head + rows.join(QStringLiteral(", ")), params_.mid(from * width, n * width));
    }
    if (!changes_.isEmpty())
        if (const Outcome moved = sbUpdateLedBalances(conn, changes_); !moved) failStatement(conn, moved.message());
    rows_ = 0;
    params_.clear();
    changes_.clear();
    debits_ = credits_ = Money();
}

void removeLedgerLines(Connection& conn, const QString& vtype, qint64 vno, QStringList* ledgers) {
    // An estimation's lines moved no balance: they only go.
    if (!voucherTypeMovesBalance(vtype)) {
        executeStrict(conn, QStringLiteral("DELETE FROM GeneralLedger WHERE VType = ? AND VNo = ?"), {vtype, vno});
        return;
    }
    // Every ledger's balance goes back by its debits less its credits in the voucher.
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT LedCode, SUM(COALESCE(CrAmt, 0)) - SUM(COALESCE(DbAmt, 0)) AS Back FROM GeneralLedger "
                       "WHERE VType = ? AND VNo = ? GROUP BY LedCode ORDER BY LedCode"),
        {vtype, vno});
    QList<std::pair<QString, Money>> changes;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.text(QStringLiteral("LedCode"));
        changes.append({code, rs.money(QStringLiteral("Back"))});
        if (ledgers && !code.isEmpty() && !ledgers->contains(code)) ledgers->append(code);
    }
    if (changes.isEmpty()) return;
    if (const Outcome moved = sbUpdateLedBalances(conn, changes); !moved) failStatement(conn, moved.message());
    executeStrict(conn, QStringLiteral("DELETE FROM GeneralLedger WHERE VType = ? AND VNo = ?"), {vtype, vno});
}
