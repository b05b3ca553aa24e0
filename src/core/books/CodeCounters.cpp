#include "core/books/CodeCounters.h"

#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/VoucherCounter.h"
#include "core/state/ProgramState.h"
#include "core/controls/TextBoxControl.h"

#include <QLineEdit>
#include <QWidget>

#include <stdexcept>
#include <utility>

namespace {

// The digits of a code's number: ASCII only (other scripts' digits are text).
bool isCodeDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

QString IncrementCode(const QString& code) {
    const QString c = code.trimmed();
    int start = int(c.size());
    while (start > 0 && isCodeDigit(c.at(start - 1))) --start;
    if (start == c.size()) return c + QLatin1Char('1');
    const QString digits = c.mid(start);
    QString next = digits;
    int i = int(next.size()) - 1;
    while (i >= 0 && next.at(i) == QLatin1Char('9')) next[i--] = QLatin1Char('0');
    if (i < 0)
        next.prepend(QLatin1Char('1'));
    else
        next[i] = QChar(next.at(i).unicode() + 1);
    return c.left(start) + next;
}

namespace {

// The text and enabled state of a plain QLineEdit or of a text-box control.
void setBoxText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* control = qobject_cast<TextBoxControl*>(box))
        control->setText(text);
    else
        throw std::runtime_error("The code box is no text box.");
}

void setBoxEnabled(QWidget* box, bool enabled) {
    if (auto* control = qobject_cast<TextBoxControl*>(box))
        control->setEnabled(enabled);
    else
        box->setEnabled(enabled);
}

const QString kSelectCounter =
    QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = ? AND ParamType = 4");

}  // namespace

std::optional<QString> GiveNextCode(Connection& conn, const QString& counter) {
    Recordset rs = conn.openRecordset(kSelectCounter, {counter});
    if (rs.eof()) return std::nullopt;
    return IncrementCode(rs.text(QStringLiteral("ParamValue")));
}

void GiveParam(QWidget*, QWidget* box, const QString& counter) { GiveParam(gConn, box, counter); }

void GiveParam(Connection& conn, QWidget* box, const QString& counter) {
    if (const auto next = GiveNextCode(conn, counter); next && box) setBoxText(box, *next);
}

void GiveNextPCode(QWidget* window) { GiveNextPCode(gConn, window); }

void GiveNextPCode(Connection& conn, QWidget* window) {
    QWidget* box = window ? window->findChild<QWidget*>(QStringLiteral("txtPCode")) : nullptr;
    if (!box) throw std::runtime_error("The window has no product-code box txtPCode.");
    GiveParam(conn, box, QStringLiteral("PCode"));
    setBoxEnabled(box, !gAutoPCode);
}

namespace {

// A code's text before its trailing number (ASCII digits), and that number's digits.
std::pair<QString, QString> splitCode(const QString& code) {
    const QString c = code.trimmed();
    qsizetype start = c.size();
    while (start > 0 && isCodeDigit(c.at(start - 1))) --start;
    return {c.left(start), c.mid(start)};
}

// Compares two digit strings without leading zeros as numbers.
bool numberAbove(const QString& a, const QString& b) {
    if (a.size() != b.size()) return a.size() > b.size();
    return a > b;
}

QString withoutLeadingZeros(const QString& digits) {
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits.at(i) == QLatin1Char('0')) ++i;
    return digits.mid(i);
}

}  // namespace

void raiseCounterPast(Connection& conn, const QString& counter, const QStringList& codes) {
    Recordset rs = conn.openRecordset(kSelectCounter + QStringLiteral(" FOR UPDATE"), {counter});
    if (rs.eof()) return;
    const auto [prefix, digits] = splitCode(rs.text(QStringLiteral("ParamValue")));
    const bool padded = digits.size() > 1 && digits.startsWith(QLatin1Char('0'));
    QString best = withoutLeadingZeros(digits);
    QString chosen;
    for (const QString& code : codes) {
        const auto [p, d] = splitCode(code);
        if (d.isEmpty() || p.compare(prefix, Qt::CaseInsensitive) != 0) continue;
        if (padded ? d.size() != digits.size() : (d.size() > 1 && d.startsWith(QLatin1Char('0')))) continue;
        const QString n = withoutLeadingZeros(d);
        if (!numberAbove(n, best)) continue;
        best = n;
        chosen = code.trimmed();
    }
    if (!chosen.isEmpty()) sbSetParam(conn, chosen, counter);
}

void sbSetParam(const QString& code, const QString& counter) { sbSetParam(gConn, code, counter); }

void sbSetParam(Connection& conn, const QString& code, const QString& counter) {
    conn.execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ? AND ParamType = 4"),
                 {code, counter});
}

void sbSavePCode(const QString& code) { sbSavePCode(gConn, code); }

void sbSavePCode(Connection& conn, const QString& code) {
    const bool endsInDigit = !code.isEmpty() && isCodeDigit(code.back());
    sbSetParam(conn, endsInDigit ? code : QString(), QStringLiteral("PCode"));
}

std::optional<QString> TakeNextCode(Connection& conn, const QString& counter) {
    if (!conn.inTransaction())
        throw DbException(DbError{0, QStringLiteral("A code is taken only inside the saving transaction."), QString()});
    Recordset rs = conn.openRecordset(kSelectCounter + QStringLiteral(" FOR UPDATE"), {counter});
    if (rs.eof()) return std::nullopt;
    const QString next = IncrementCode(rs.text(QStringLiteral("ParamValue")));
    sbSetParam(conn, next, counter);
    return next;
}

namespace {

// The rows of a table: as many codes as can stand past a counter.
qint64 rowsOf(Connection& conn, const QString& table) {
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Connection::quoteIdentifier(table))).toLongLong();
}

[[noreturn]] void noFreeCode(const QString& what, qint64 tries) {
    throw DbException(DbError{
        0, QStringLiteral("No free code was found for %1: %2 codes after it are taken.").arg(what).arg(tries), QString()});
}

}  // namespace

std::optional<QString> TakeNextFreeCode(Connection& conn, const QString& counter, const QString& table,
                                        const QString& column) {
    const QString taken = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                              .arg(Connection::quoteIdentifier(table), Connection::quoteIdentifier(column));
    std::optional<QString> code = TakeNextCode(conn, counter);
    if (!code || conn.scalar(taken, {*code}).isNull()) return code;
    // Each code taken is above the one before, so no more of them can stand
    // than the table has rows; more tries mean rows keep coming in meanwhile.
    const qint64 tries = rowsOf(conn, table);
    for (qint64 i = 0; i < tries; ++i) {
        code = TakeNextCode(conn, counter);
        if (!code || conn.scalar(taken, {*code}).isNull()) return code;
    }
    noFreeCode(QStringLiteral("the counter ") + counter, tries + 1);
}

namespace {

void requireTransaction(const Connection& conn) {
    if (!conn.inTransaction())
        throw DbException(DbError{0, QStringLiteral("A code is taken only inside the saving transaction."), QString()});
}

}  // namespace

QString takeNextLedCode(Connection& conn) {
    requireTransaction(conn);
    // New ledgers take their codes one desk at a time: each holds the turn row
    // of ParamList to its commit (made the first time), and no ledger row is
    // locked, so the saves moving ledger balances meanwhile never wait on it.
    conn.execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES (?, ?, '') "
                                "ON DUPLICATE KEY UPDATE ParamName = ParamName"),
                 {QStringLiteral("LedCodeTurn"), kRunningCodeType});
    // The largest code read plainly may predate a ledger another desk made
    // since; the locking look-up of each code sees it and passes over it.
    QString code = GiveNextLedCode(conn);
    const QString stands = QStringLiteral("SELECT 1 FROM AccountLedger WHERE LedCode = ? FOR UPDATE");
    if (conn.scalar(stands, {code}).isNull()) return code;
    const qint64 tries = rowsOf(conn, QStringLiteral("AccountLedger"));
    for (qint64 i = 0; i < tries; ++i) {
        code = QString::number(code.toLongLong() + 1);
        if (conn.scalar(stands, {code}).isNull()) return code;
    }
    noFreeCode(QStringLiteral("a new ledger"), tries + 1);
}

int takeNextHeadCode(Connection& conn) {
    requireTransaction(conn);
    const QVariant top = conn.scalar(QStringLiteral("SELECT MAX(HeadCode) FROM AccountHead FOR UPDATE"));
    return top.isNull() ? 1 : top.toInt() + 1;
}

int takeNextDepotCode(Connection& conn) {
    requireTransaction(conn);
    return conn.scalar(QStringLiteral("SELECT COALESCE(MAX(DCode), 0) + 1 FROM Depot FOR UPDATE")).toInt();
}

std::optional<QString> TakeNextId(Connection& conn, const QString& counter, const QString& prefix,
                                  const QString& table, const QString& column) {
    if (!conn.inTransaction())
        throw DbException(DbError{0, QStringLiteral("An id is taken only inside the saving transaction."), QString()});
    const QString taken = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                              .arg(Connection::quoteIdentifier(table), Connection::quoteIdentifier(column));
    const QVariant max = conn.scalar(QStringLiteral("SELECT `MaxValue` FROM `code` WHERE cid = ? FOR UPDATE"), {counter});
    if (max.isNull()) return std::nullopt;
    qint64 n = max.toLongLong() + 1;
    if (!conn.scalar(taken, {prefix + QString::number(n)}).isNull()) {
        const qint64 tries = rowsOf(conn, table);
        qint64 i = 0;
        do {
            if (i++ == tries) noFreeCode(QStringLiteral("the counter ") + counter, tries + 1);
            ++n;
        } while (!conn.scalar(taken, {prefix + QString::number(n)}).isNull());
    }
    conn.execute(QStringLiteral("UPDATE `code` SET `MaxValue` = ? WHERE cid = ?"), {n, counter});
    return prefix + QString::number(n);
}

QString GiveLocalCurrency() { return GiveLocalCurrency(gConn); }

QString GiveLocalCurrency(Connection& conn) {
    const int errorsBefore = int(conn.errors().size());
    try {
        const QVariant v = conn.scalar(QStringLiteral("SELECT CurrencyCode FROM company"));
        return v.isNull() ? QString() : v.toString().trimmed();
    } catch (...) {
        conn.truncateErrors(errorsBefore);
        return QString();
    }
}
