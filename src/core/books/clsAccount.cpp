#include "core/books/clsAccount.h"

#include "core/books/LedgerBalances.h"
#include "core/db/Outcome.h"
#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/books/LedgerSql.h"
#include "core/numbers/Money.h"
#include "core/state/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"

#include <QHash>
#include <QSet>


using namespace LedgerSql;

namespace {

const QString kTitle = kProductName;

// One code of a head or group list: " 9", "-5".
QString listCode(qint64 code) {
    return code < 0 ? QString::number(code) : QLatin1Char(' ') + QString::number(code);
}

QString joinCodes(const QList<qint16>& codes) {
    QStringList parts;
    parts.reserve(codes.size());
    for (const qint16 c : codes) parts << listCode(c);
    return parts.join(QLatin1Char(','));
}

// Depth-first order of a tree given as the children of each node, in the order
// read; a node already listed is not descended into again (a loop in the links
// ends there). `childOf` turns a stored child into its code and may throw; the
// codes listed before the failure stay in `out`.
template <typename Child, typename ToCode>
void depthFirst(qint16 root, const QHash<qint64, QList<Child>>& children, ToCode childOf, QList<qint16>& out) {
    QSet<qint16> seen{root};
    out << root;
    // Stack of (node, index of its next child).
    QList<QPair<qint16, qsizetype>> stack{{root, 0}};
    while (!stack.isEmpty()) {
        auto& [node, next] = stack.last();
        const auto it = children.constFind(node);
        if (it == children.constEnd() || next >= it->size()) {
            stack.removeLast();
            continue;
        }
        const qint16 child = childOf(it->at(next++));
        if (seen.contains(child)) continue;
        seen.insert(child);
        out << child;
        stack.append({child, 0});
    }
}

QString quotedList(const QStringList& codes) {
    QStringList parts;
    parts.reserve(codes.size());
    for (const QString& c : codes) parts << QLatin1Char('\'') + sqlEscapeText(c) + QLatin1Char('\'');
    return parts.join(QLatin1Char(','));
}

QVariantList asParams(const QList<qint16>& codes) {
    QVariantList p;
    p.reserve(codes.size());
    for (const qint16 c : codes) p << int(c);
    return p;
}

// Lines that count in a balance: estimations ("PP", "PS") never do.
const QString kCounted = QStringLiteral(" AND ") + countedTypesSql(QStringLiteral("g.VType"));

// A row of the ledger balance lists: the ledger's code, name and head (the
// record's third column) with its balances.
LedgerBalanceRow balanceRow(const Recordset& rs, Money balance, Money sinceBalance = Money()) {
    return {rs.text(QStringLiteral("LedCode")), rs.text(QStringLiteral("LedName")), qint16(rs.value(2).toInt()),
            balance, sinceBalance};
}

// Debit less credit, from the record's two sum columns.
Money debitLessCredit(const Recordset& rs, const QString& debit, const QString& credit) {
    return rs.money(debit) - rs.money(credit);
}

}  // namespace

clsAccount::clsAccount() : conn_(&gConn) {}

// ---- trees ----------------------------------------------------------------------

QList<qint16> clsAccount::headTree(qint16 headCode) { return headTrees({headCode}); }

QList<qint16> clsAccount::headTrees(const QList<qint16>& roots) {
    QHash<qint64, QList<qint16>> children;
    Recordset rs = conn_->openRecordset(
        QStringLiteral("SELECT HeadCode, UnderHead FROM AccountHead ORDER BY UnderHead, HeadCode"));
    for (; !rs.eof(); rs.moveNext())
        children[rs.value(1).toLongLong()].append(qint16(rs.value(0).toInt()));
    QList<qint16> out;
    for (const qint16 root : roots) depthFirst(root, children, [](qint16 c) { return c; }, out);
    return out;
}

QString clsAccount::GiveAccounts(qint16 headCode) { return joinCodes(GiveAccountsCodes(headCode)); }

QList<qint16> clsAccount::GiveAccountsCodes(qint16 headCode) {
    try {
        return headTree(headCode);
    } catch (const std::exception& e) {
        restoreArrowCursor();
        Outcome::failure(e, kTitle, MsgBox::Information).show();
        return {headCode};
    }
}

QString clsAccount::GiveLedgers(qint16 headCode) {
    try {
        const QList<qint16> heads = headTree(headCode);
        QHash<qint16, QStringList> byHead;
        Recordset rs = conn_->openRecordset(QStringLiteral("SELECT LedCode, HeadCode FROM AccountLedger "
                                                           "WHERE HeadCode IN (%1) ORDER BY HeadCode, LedCode")
                                                .arg(placeholders(heads.size())),
                                            asParams(heads));
        for (; !rs.eof(); rs.moveNext()) byHead[qint16(rs.value(1).toInt())] << rs.text(QStringLiteral("LedCode"));
        QStringList codes;
        for (const qint16 h : heads) codes << byHead.value(h);
        return quotedList(codes);
    } catch (const std::exception& e) {
        restoreArrowCursor();
        Outcome::failure(e, kTitle, MsgBox::Information).show();
        return QString();
    }
}

QString clsAccount::GiveProducts(qint16 groupCode) {
    QList<qint16> out;
    try {
        QHash<qint64, QList<QString>> children;
        Recordset rs = conn_->openRecordset(QStringLiteral(
            "SELECT GpCode, GpUnder FROM ProductGroup WHERE GpUnder IS NOT NULL ORDER BY GpUnder, GpCode"));
        for (; !rs.eof(); rs.moveNext()) children[rs.value(1).toLongLong()].append(rs.value(0).toString());
        depthFirst(groupCode, children, [](const QString& c) { return toInt16(strictNumberOrThrow(c)); }, out);
        return joinCodes(out);
    } catch (const std::exception& e) {
        restoreArrowCursor();
        MsgBox::show(numberedErrorText(e), MsgBox::Information, kTitle);
        if (out.isEmpty()) out << groupCode;
        return joinCodes(out);
    }
}

// ---- balances ---------------------------------------------------------------------

Money clsAccount::GiveBalance(const QString& ledCode, const QVariant& fromDate, const QVariant& toDate) {
    const QDate from = dateArg(fromDate), to = dateArg(toDate);
    return amount(conn_->scalar(QStringLiteral("SELECT COALESCE(SUM(g.DbAmt),0) - COALESCE(SUM(g.CrAmt),0) "
                                               "FROM GeneralLedger g WHERE g.LedCode = ? "
                                               "AND g.VDate BETWEEN ? AND ?") +
                                    kCounted,
                                {ledCode, from, to}));
}

Money clsAccount::HeadBalance(qint16 headCode, const QVariant& fromDate, const QVariant& toDate) {
    const QDate from = dateArg(fromDate), to = dateArg(toDate);
    return amount(conn_->scalar(QStringLiteral("SELECT COALESCE(SUM(g.DbAmt),0) - COALESCE(SUM(g.CrAmt),0) "
                                               "FROM GeneralLedger g JOIN AccountLedger l ON l.LedCode = g.LedCode "
                                               "WHERE l.HeadCode = ? AND g.VDate BETWEEN ? AND ?") +
                                    kCounted,
                                {int(headCode), from, to}));
}

Money clsAccount::TotalBalance(qint16 headCode, const QVariant& date) {
    const QDate upTo = dateArg(date);
    const QList<qint16> heads = headTree(headCode);
    QVariantList params = asParams(heads);
    params << upTo;
    return amount(conn_->scalar(QStringLiteral("SELECT COALESCE(SUM(g.DbAmt),0) - COALESCE(SUM(g.CrAmt),0) "
                                               "FROM GeneralLedger g JOIN AccountLedger l ON l.LedCode = g.LedCode "
                                               "WHERE l.HeadCode IN (%1) AND g.VDate <= ?")
                                        .arg(placeholders(heads.size())) +
                                    kCounted,
                                params));
}

QList<LedgerBalanceRow> clsAccount::LedgerBalances(const QDate& fromDate, const QDate& toDate) {
    QVariantList params{toDate};
    QString range = QStringLiteral("g.VDate <= ?");
    if (fromDate.isValid()) {
        range += QStringLiteral(" AND g.VDate >= ?");
        params << fromDate;
    }
    // The lines are summed by ledger code alone; names and heads join the
    // (far fewer) sums, which are then ordered.
    Recordset rs = conn_->openRecordset(
        QStringLiteral("SELECT l.LedCode, l.LedName, l.HeadCode, s.Debit, s.Credit FROM AccountLedger l "
                       "JOIN (SELECT g.LedCode, COALESCE(SUM(g.DbAmt),0) AS Debit, COALESCE(SUM(g.CrAmt),0) AS Credit "
                       "FROM GeneralLedger g WHERE ") +
            range + kCounted +
            QStringLiteral(" GROUP BY g.LedCode) s ON s.LedCode = l.LedCode ORDER BY l.HeadCode, l.LedName, l.LedCode"),
        params);
    QList<LedgerBalanceRow> out;
    for (; !rs.eof(); rs.moveNext())
        out.append(balanceRow(rs, debitLessCredit(rs, QStringLiteral("Debit"), QStringLiteral("Credit"))));
    return out;
}

QList<LedgerBalanceRow> clsAccount::LedgerBalancesSince(const QDate& since, const QDate& toDate) {
    Recordset rs = conn_->openRecordset(
        QStringLiteral("SELECT l.LedCode, l.LedName, l.HeadCode, s.Debit, s.Credit, s.SinceDebit, s.SinceCredit "
                       "FROM AccountLedger l JOIN (SELECT g.LedCode, COALESCE(SUM(g.DbAmt),0) AS Debit, "
                       "COALESCE(SUM(g.CrAmt),0) AS Credit, "
                       "COALESCE(SUM(CASE WHEN g.VDate >= ? THEN g.DbAmt END),0) AS SinceDebit, "
                       "COALESCE(SUM(CASE WHEN g.VDate >= ? THEN g.CrAmt END),0) AS SinceCredit "
                       "FROM GeneralLedger g WHERE g.VDate <= ?") +
            kCounted +
            QStringLiteral(" GROUP BY g.LedCode) s ON s.LedCode = l.LedCode ORDER BY l.HeadCode, l.LedName, l.LedCode"),
        {since, since, toDate});
    QList<LedgerBalanceRow> out;
    for (; !rs.eof(); rs.moveNext())
        out.append(balanceRow(rs, debitLessCredit(rs, QStringLiteral("Debit"), QStringLiteral("Credit")),
                              debitLessCredit(rs, QStringLiteral("SinceDebit"), QStringLiteral("SinceCredit"))));
    return out;
}

QList<LedgerBalanceRow> clsAccount::LedgerBalancesOf(const QStringList& ledCodes, const QList<qint16>& heads,
                                                    const QDate& fromDate, const QDate& toDate) {
    QList<LedgerBalanceRow> out;
    if (ledCodes.isEmpty() && heads.isEmpty()) return out;
    QStringList chosen;
    QVariantList params{fromDate, toDate};
    if (!ledCodes.isEmpty()) {
        chosen << QStringLiteral("l.LedCode IN (%1)").arg(placeholders(ledCodes.size()));
        for (const QString& c : ledCodes) params << c;
    }
    if (!heads.isEmpty()) {
        chosen << QStringLiteral("l.HeadCode IN (%1)").arg(placeholders(heads.size()));
        params << asParams(heads);
    }
    // A ledger's balance is read through its (LedCode, VDate) index.
    Recordset rs = conn_->openRecordset(
        QStringLiteral("SELECT l.LedCode, l.LedName, l.HeadCode, "
                       "(SELECT COALESCE(SUM(g.DbAmt),0) - COALESCE(SUM(g.CrAmt),0) FROM GeneralLedger g "
                       " WHERE g.LedCode = l.LedCode AND g.VDate BETWEEN ? AND ?") +
            kCounted + QStringLiteral(") AS Balance FROM AccountLedger l WHERE ") +
            chosen.join(QStringLiteral(" OR ")) + QStringLiteral(" ORDER BY l.LedName, l.LedCode"),
        params);
    out.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        out.append(balanceRow(rs, Money::fromVariant(rs.value(3))));
    return out;
}

Recordset clsAccount::GetHeadnBalance(qint16 headCode, quint8 mode, const QVariant& date) {
    if (mode == 0) mode = 1;
    DataTable out(QStringList{QStringLiteral("headname"), QStringLiteral("balance")});
    if (mode < 1 || mode > 3) return Recordset(std::move(out));

    const QDate upTo = dateArg(date);
    const QList<qint16> heads = headTree(headCode);
    QVariantList params = asParams(heads);
    params << upTo;
    const QString from = QStringLiteral(
                             "FROM GeneralLedger g JOIN AccountLedger l ON l.LedCode = g.LedCode "
                             "JOIN AccountHead h ON h.HeadCode = l.HeadCode "
                             "WHERE l.HeadCode IN (%1) AND g.VDate <= ?")
                             .arg(placeholders(heads.size())) +
                         kCounted;
    const QString sums = QStringLiteral("COALESCE(SUM(g.DbAmt),0) AS Debit, COALESCE(SUM(g.CrAmt),0) AS Credit ");
    auto balanceOf = [](const Recordset& r) {
        return Money::fromVariant(r.value(QStringLiteral("Debit"))) -
               Money::fromVariant(r.value(QStringLiteral("Credit")));
    };

    if (mode == 1) {
        const QVariant name =
            conn_->scalar(QStringLiteral("SELECT HeadName FROM AccountHead WHERE HeadCode = ?"), {int(headCode)});
        if (name.isNull())
            throw DbException(DbError{0, QStringLiteral("No account head has the code %1.").arg(headCode), QString()});
        const QString title = trimSpaces(name.toString()).leftJustified(35, QLatin1Char(' '), true);
        Recordset rs = conn_->openRecordset(QStringLiteral("SELECT ") + sums + from, params);
        const Money balance = balanceOf(rs);
        if (!balance.isZero()) out.appendRow({title, QVariant::fromValue(balance)});
    } else if (mode == 2) {
        Recordset rs = conn_->openRecordset(
            QStringLiteral("SELECT h.HeadName, ") + sums + from + QStringLiteral(" GROUP BY h.HeadName ORDER BY h.HeadName"),
            params);
        for (; !rs.eof(); rs.moveNext()) out.appendRow({rs.text(QStringLiteral("HeadName")), QVariant::fromValue(balanceOf(rs))});
    } else {
        Recordset rs = conn_->openRecordset(QStringLiteral("SELECT h.HeadName, l.LedName, ") + sums + from +
                                                QStringLiteral(" GROUP BY h.HeadName, l.LedName "
                                                               "ORDER BY h.HeadName, l.LedName"),
                                            params);
        QString last;
        for (; !rs.eof(); rs.moveNext()) {
            const QString head = rs.text(QStringLiteral("HeadName"));
            if (head != last) {
                if (!last.isEmpty()) out.appendRow({QString(), QVariant()});
                out.appendRow({head, QVariant()});
                last = head;
            }
            out.appendRow({QStringLiteral("  ") + rs.text(QStringLiteral("LedName")), QVariant::fromValue(balanceOf(rs))});
        }
    }
    return Recordset(std::move(out));
}

bool clsAccount::ExceedBudget(const QString& ledCode, Money amt, const QVariant& docDate, bool isDebtor,
                              bool isCreditor) {
    if (!isDebtor && !isCreditor) return false;
    try {
        const QDate on = dateArg(docDate);
        Recordset period = conn_->openRecordset(
            QStringLiteral("SELECT BCode, StDate, EdDate FROM BudgetMaster WHERE StDate <= ? AND EdDate >= ? LIMIT 1"),
            {on, on});
        if (period.eof()) return false;
        const Money budget = Money::fromVariant(conn_->scalar(
            QStringLiteral("SELECT Amount FROM BudgetDet WHERE BCode = ? AND LedCode = ? ORDER BY BudgetDetID LIMIT 1"),
            {period.value(0), ledCode}));
        if (budget.isZero()) return false;
        Recordset sums = conn_->openRecordset(
            QStringLiteral("SELECT COALESCE(SUM(g.DbAmt),0) AS Debit, COALESCE(SUM(g.CrAmt),0) AS Credit "
                           "FROM GeneralLedger g WHERE g.LedCode = ? AND g.VDate BETWEEN ? AND ?") +
                kCounted,
            {ledCode, period.value(1), period.value(2)});
        const Money debit = Money::fromVariant(sums.value(QStringLiteral("Debit")));
        const Money credit = Money::fromVariant(sums.value(QStringLiteral("Credit")));
        const Money projected = isDebtor ? amt + debit - credit : amt + credit - debit;
        return projected > budget;
    } catch (const std::exception& e) {
        Outcome::failure(e, QStringLiteral("Budget Checking")).show();
        return false;
    }
}

QString clsAccount::AccBalance(const QString& ledName) {
    const Money balance = storedBalance(*conn_, ledName).value_or(Money());
    if (balance.isZero()) return QStringLiteral("Balance = 0.00");
    return QStringLiteral("Balance = ") + fnFormatNumber(balance.abs()) +
           (balance.isPositive() ? QStringLiteral(" Db") : QStringLiteral(" Cr"));
}

QString clsAccount::GiveGrpCode(const QString& name, int kind) {
    QString sql;
    if (kind == 0)
        sql = QStringLiteral("SELECT HeadCode FROM AccountHead WHERE HeadName LIKE ? ESCAPE '!' LIMIT 1");
    else if (kind == 1)
        sql = QStringLiteral("SELECT HeadCode FROM AccountLedger WHERE LedName LIKE ? ESCAPE '!' LIMIT 1");
    else
        throw std::invalid_argument("Invalid procedure call or argument");
    const QVariant v = conn_->scalar(sql, {likeExact(name)});
    return v.isNull() ? QString() : v.toString();
}

// ---- look-ups and party tests -------------------------------------------------------

QString clsAccount::ledgerDetail(const QString& keyColumn, const QString& key, const QString& column) {
    Recordset rs = conn_->openRecordset(QStringLiteral("SELECT %1 FROM AccountLedger WHERE %2 = ? LIMIT 1")
                                            .arg(Connection::quoteIdentifier(column),
                                                 Connection::quoteIdentifier(keyColumn)),
                                        {key});
    if (rs.eof()) return QString();
    const QVariant v = rs.value(0);
    if (v.isNull()) throw ConversionError(QStringLiteral("Invalid use of Null"));
    return v.toString();
}

QString clsAccount::CustomerAddress(const QString& ledName) {
    return ledgerDetail(QStringLiteral("LedName"), ledName, QStringLiteral("Address"))
        .replace(QStringLiteral("\r\n"), QStringLiteral(", "));
}

QString clsAccount::CustomerCity(const QString& ledName) {
    Recordset rs = conn_->openRecordset(
        QStringLiteral("SELECT City, PinCode FROM AccountLedger WHERE LedName = ? LIMIT 1"), {ledName});
    if (rs.eof()) return QString();
    return rs.text(QStringLiteral("City")) + QStringLiteral(" - ") + rs.text(QStringLiteral("PinCode"));
}

QString clsAccount::Customerphoneno(const QString& n) { return ledgerDetail(QStringLiteral("LedName"), n, QStringLiteral("phoneno")); }
QString clsAccount::Customermobile(const QString& n) { return ledgerDetail(QStringLiteral("LedName"), n, QStringLiteral("cellphone")); }
QString clsAccount::Customertax1(const QString& n) { return ledgerDetail(QStringLiteral("LedName"), n, QStringLiteral("kgst")); }
QString clsAccount::Customertax2(const QString& n) { return ledgerDetail(QStringLiteral("LedName"), n, QStringLiteral("cst")); }
QString clsAccount::Customervat(const QString& n) { return ledgerDetail(QStringLiteral("LedName"), n, QStringLiteral("vatno")); }
QString clsAccount::Customerdlno1(const QString& n) { return ledgerDetail(QStringLiteral("LedName"), n, QStringLiteral("dlno")); }
QString clsAccount::Customerdlno2(const QString& n) { return ledgerDetail(QStringLiteral("LedName"), n, QStringLiteral("dlno2")); }
QString clsAccount::GiveLedName(const QString& c) { return ledgerDetail(QStringLiteral("LedCode"), c, QStringLiteral("LedName")); }
QString clsAccount::GiveLedCode(const QString& n) { return ledgerDetail(QStringLiteral("LedName"), n, QStringLiteral("LedCode")); }

bool clsAccount::ledgerInTree(const QString& ledCode, const QList<qint16>& heads) {
    QVariantList params = asParams(heads);
    params << ledCode;
    // The server compares without regard to case; the code must match exactly.
    Recordset rs = conn_->openRecordset(
        QStringLiteral("SELECT LedCode FROM AccountLedger WHERE HeadCode IN (%1) AND LedCode = ?")
            .arg(placeholders(heads.size())),
        params);
    for (; !rs.eof(); rs.moveNext())
        if (rs.value(0).toString() == ledCode) return true;
    return false;
}

bool clsAccount::IsDebtor(const QString& ledCode) {
    try {
        return ledgerInTree(ledCode, headTree(9));
    } catch (const std::exception& e) {
        restoreArrowCursor();
        Outcome::failure(e, kTitle, MsgBox::Information).show();
        return false;
    }
}

bool clsAccount::IsCreditor(const QString& ledCode) {
    try {
        return ledgerInTree(ledCode, headTrees({24, 36}));
    } catch (const std::exception& e) {
        restoreArrowCursor();
        Outcome::failure(e, kTitle, MsgBox::Information).show();
        return false;
    }
}

bool clsAccount::Checkchqno(const QString& bankLedCode, const QString& chqNo) {
    return !conn_->openRecordset(QStringLiteral("SELECT 1 FROM PDChequeDetail d JOIN PDCheques p ON p.PDCCode = d.PDCCode "
                                                "WHERE d.ChqNo = ? AND p.BankAccount = ? LIMIT 1"),
                                 {chqNo, bankLedCode})
                .isEmpty();
}

// ---- bill balance in a voucher grid ----------------------------------------------------

bool clsAccount::ChkBalance(FlexGrid& grid, bool isReceipt) {
    bool result = true;
    try {
        const int row = grid.Row();
        const double billNo = Val(grid.TextMatrix(row, 5));
        if (billNo == 0) return true;

        const QString ledCode = ledgerCodeOfName(*conn_, grid.TextMatrix(row, 2));
        const QString billType = grid.TextMatrix(row, 4);
        const QVariant no = toInt32(billNo);

        const QString billSide = isReceipt ? QStringLiteral("DbAmt") : QStringLiteral("CrAmt");
        const QString settleSide = isReceipt ? QStringLiteral("CrAmt") : QStringLiteral("DbAmt");
        Recordset rs = conn_->openRecordset(
            QStringLiteral("SELECT (SELECT COALESCE(SUM(%1),0) FROM GeneralLedger WHERE VNo = ? AND LedCode = ? AND VType = ?) "
                           "AS Bill, "
                           "(SELECT COALESCE(SUM(%2),0) FROM GeneralLedger WHERE TVNo = ? AND LedCode = ? AND TVType = ?) "
                           "AS Settled")
                .arg(billSide, settleSide),
            {no, ledCode, billType, no, ledCode, billType});
        const Money open = Money::fromVariant(rs.value(QStringLiteral("Bill"))) -
                           Money::fromVariant(rs.value(QStringLiteral("Settled")));

        Money entered;
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 0).isEmpty()) entered += Money::fromLeadingNumber(grid.TextMatrix(r, 3));

        if (entered > open) {
            const QString text = QStringLiteral("Amount entered exceeds the balance amount,\nBalance is (") +
                                 open.abs().toString() +
                                 QStringLiteral(")\nDo you want to continue?");
            if (MsgBox::show(text, int(MsgBox::YesNo) | int(MsgBox::Question), kTitle) == MsgBox::No) result = false;
        }
    } catch (const std::exception& e) {
        Outcome::failure(e, kTitle, MsgBox::Information).show();
        return true;
    }
    return result;
}
