#include "core/books/LedgerBalances.h"

#include "core/db/Outcome.h"
#include "core/db/CodeKeys.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/books/LedgerSql.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"

#include <QHash>
#include <QSet>
#include <QWidget>


using namespace LedgerSql;

namespace {

const QString kTitle = kProductName;

// The voucher types in a type argument: "PI", "'MR'" or "'PI','PR'".
QVariantList voucherTypes(const QString& text) {
    QVariantList types;
    for (QString t : text.split(QLatin1Char(','))) {
        t = t.trimmed();
        if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) t = t.mid(1, t.size() - 2);
        types << t;
    }
    return types;
}

}  // namespace

// ---- running balance ------------------------------------------------------------

namespace {

Outcome beyondColumn(Connection& conn, const QString& what) {
    const QString message = QStringLiteral("%1 is beyond the largest amount a balance can hold (%2). Nothing was posted.")
                                .arg(what, Money::columnMax().toString());
    // Recorded like a failed statement: the save around the posting rolls back.
    conn.recordError(DbError{0, message, QStringLiteral("sbUpdateLedBalance")});
    return Outcome::failure(message, kTitle);
}

}  // namespace

const QStringList& typesOutsideBalances() {
    static const QStringList types{QStringLiteral("PP"), QStringLiteral("PS")};
    return types;
}

bool voucherTypeMovesBalance(const QString& voucherType) { return !typesOutsideBalances().contains(voucherType); }

QString countedTypesSql(const QString& column) {
    return QStringLiteral("IFNULL(%1, '') NOT IN ('%2')").arg(column, typesOutsideBalances().join(QStringLiteral("','")));
}

int recomputeLedgerBalances(Connection& conn) {
    return conn.execute(
        QStringLiteral("UPDATE AccountLedger l LEFT JOIN (SELECT LedCode, SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)) AS Bal "
                       "FROM GeneralLedger WHERE %1 GROUP BY LedCode) g ON g.LedCode = l.LedCode "
                       "SET l.Balance = IFNULL(g.Bal, 0) WHERE l.Balance IS NULL OR l.Balance <> IFNULL(g.Bal, 0)")
            .arg(countedTypesSql(QStringLiteral("VType"))));
}

Outcome sbUpdateLedBalance(Money amount, const QString& ledCode, const QString& sign) {
    return sbUpdateLedBalance(gConn, amount, ledCode, sign);
}

Outcome sbUpdateLedBalance(double amount, const QString& ledCode, const QString& sign) {
    return sbUpdateLedBalance(gConn, amount, ledCode, sign);
}

Outcome sbUpdateLedBalance(Connection& conn, double amount, const QString& ledCode, const QString& sign) {
    Money exact;
    try {
        exact = Money::fromDouble(amount);
    } catch (const ConversionError&) {
        return beyondColumn(conn, QStringLiteral("The amount %1").arg(QString::number(amount, 'g', 17)));
    }
    return sbUpdateLedBalance(conn, exact, ledCode, sign);
}

Outcome sbUpdateLedBalance(Connection& conn, Money amount, const QString& ledCode, const QString& sign) {
    if (!amount.fitsColumn()) return beyondColumn(conn, QStringLiteral("The amount ") + amount.toString());
    const Money change = sign == QLatin1String("-") ? -amount : amount;
    // The sum is exact DECIMAL arithmetic on the server; a row whose balance would
    // leave the column's range is not touched.
    const int moved = conn.execute(
        QStringLiteral("UPDATE AccountLedger SET Balance = IFNULL(Balance,0) + CAST(? AS DECIMAL(18,4)) "
                       "WHERE LedCode = ? AND ABS(IFNULL(Balance,0) + CAST(? AS DECIMAL(18,4))) <= CAST(? AS DECIMAL(18,4))"),
        {change.toSql(), ledCode, change.toSql(), Money::columnMax().toSql()});
    if (moved == 0 && !conn.openRecordset(QStringLiteral("SELECT 1 FROM AccountLedger WHERE LedCode = ?"), {ledCode})
                           .isEmpty())
        return beyondColumn(conn, QStringLiteral("The balance of ledger %1 after this posting").arg(ledCode));
    return Outcome::done();
}

Outcome sbUpdateLedBalances(Connection& conn, const QList<std::pair<QString, Money>>& changes) {
    for (const auto& [code, change] : changes)
        if (!change.fitsColumn()) return beyondColumn(conn, QStringLiteral("The amount ") + change.abs().toString());
    if (changes.isEmpty()) return Outcome::done();
    // The changes as a list the server adds up by ledger (comparing the codes
    // as the ledger's key does, letter case and trailing blanks aside): built
    // only for the statements that need it.
    QVariantList params;
    const auto changed = [&] {
        QStringList rows;
        params.clear();
        for (const auto& [code, change] : changes) {
            rows << (rows.isEmpty() ? QStringLiteral("SELECT ? AS c, CAST(? AS DECIMAL(18,4)) AS d")
                                    : QStringLiteral("SELECT ?, CAST(? AS DECIMAL(18,4))"));
            params << code << change.toSql();
        }
        return QStringLiteral("(SELECT c, SUM(d) AS d FROM (") + rows.join(QStringLiteral(" UNION ALL ")) +
               QStringLiteral(") x GROUP BY c) t");
    };
    // Plain codes: each ledger's changes added up here and its row moved by a
    // plain update by its key, its change picked by a CASE (quicker than
    // joining a list of the changes).
    bool plain = std::all_of(changes.cbegin(), changes.cend(), [](const auto& c) { return CodeKeys::plain(c.first); });
    QVariantList codes;
    QList<Money> totals;
    if (plain) {
        int ledgers = 0;
        const std::vector<int> ledgerOf = CodeKeys::groupsInOrderMet(
            changes.size(), [&](int i, int j) { return CodeKeys::comparePlain(changes[i].first, changes[j].first); },
            &ledgers);
        totals.resize(ledgers);
        codes.reserve(ledgers);
        // The ledgers are numbered in the order their first changes come: a
        // change of the next number is its ledger's first.
        for (qsizetype i = 0; i < changes.size(); ++i) {
            const int g = ledgerOf[size_t(i)];
            if (g == codes.size()) codes << changes[i].first;
            totals[g] += changes[i].second;
        }
    }
    for (const Money& total : totals)
        if (!total.fitsColumn()) plain = false;
    const QVariant max = Money::columnMax().toSql();
    int moved = 0;
    if (plain) {
        QString change = QStringLiteral("CASE LedCode");
        change.reserve(16 + 40 * codes.size());
        QVariantList bound;
        bound.reserve(5 * codes.size() + 1);
        for (qsizetype i = 0; i < codes.size(); ++i) {
            change += QLatin1String(" WHEN ? THEN CAST(? AS DECIMAL(18,4))");
            bound << codes[i] << totals[i].toSql();
        }
        change += QLatin1String(" ELSE 0 END");
        const qsizetype sums = bound.size();
        QString sql = QStringLiteral("UPDATE AccountLedger SET Balance = IFNULL(Balance,0) + ");
        sql.reserve(160 + 2 * change.size() + 3 * codes.size());
        sql += change;
        sql += QLatin1String(" WHERE LedCode IN (");
        sql += LedgerSql::placeholders(codes.size());
        sql += QLatin1String(") AND ABS(IFNULL(Balance,0) + ");
        sql += change;
        sql += QLatin1String(") <= CAST(? AS DECIMAL(18,4))");
        bound << codes;
        for (qsizetype i = 0; i < sums; ++i) bound << bound.at(i);
        bound << max;
        moved = conn.execute(sql, bound);
        if (moved >= codes.size()) return Outcome::done();
    } else {
        // The changes of each ledger added up by the server.
        const QString list = changed();
        moved = conn.execute(QStringLiteral("UPDATE AccountLedger l JOIN ") + list +
                                 QStringLiteral(" ON t.c = l.LedCode SET l.Balance = IFNULL(l.Balance,0) + t.d "
                                                "WHERE ABS(IFNULL(l.Balance,0) + t.d) <= CAST(? AS DECIMAL(18,4))"),
                             params + QVariantList{max});
    }
    QSet<QString> distinct;
    for (const auto& [code, change] : changes) distinct.insert(code.trimmed().toUpper());
    if (moved >= distinct.size()) return Outcome::done();
    // Fewer moved than named: codes no ledger has, or a balance the change
    // would take beyond the column (the caller's save rolls back on it).
    const QString list = changed();
    if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM AccountLedger l JOIN ") + list +
                        QStringLiteral(" ON t.c = l.LedCode"),
                    params)
            .toInt() <= moved)
        return Outcome::done();
    Recordset over = conn.openRecordset(QStringLiteral("SELECT l.LedCode FROM AccountLedger l JOIN ") + list +
                                            QStringLiteral(" ON t.c = l.LedCode "
                                                           "WHERE ABS(IFNULL(l.Balance,0) + t.d) > CAST(? AS DECIMAL(18,4))"),
                                        params + QVariantList{max});
    return beyondColumn(conn, QStringLiteral("The balance of ledger %1 after this posting")
                                  .arg(over.eof() ? QString() : over.text(QStringLiteral("LedCode"))));
}

std::optional<Money> storedBalance(Connection& conn, const QString& ledName) {
    const Recordset rs =
        conn.openRecordset(QStringLiteral("SELECT Balance FROM AccountLedger WHERE LedName = ? LIMIT 1"), {ledName});
    if (rs.eof()) return std::nullopt;
    return Money::fromVariant(rs.value(0));
}

QHash<QString, Money> storedBalances(Connection& conn) {
    const Recordset rs = conn.openRecordset(QStringLiteral("SELECT LedName, Balance FROM AccountLedger"));
    const DataTable& table = rs.table();
    QHash<QString, Money> out;
    out.reserve(table.rowCount());
    for (int i = 0; i < table.rowCount(); ++i) {
        const QString name = table.row(i).at(0).toString();
        if (!out.contains(name)) out.insert(name, Money::fromVariant(table.row(i).at(1)));
    }
    return out;
}

// ---- codes ------------------------------------------------------------------------

QString GiveNextLedCode() { return GiveNextLedCode(gConn); }

QString GiveNextLedCode(Connection& conn) {
    const QVariant v = conn.scalar(
        QStringLiteral("SELECT MAX(CAST(LedCode AS SIGNED)) FROM AccountLedger "
                       "WHERE LedCode NOT IN ('PR','xyz','SR','CA','PA','SA','TTD','TFD','Depot')"));
    return v.isNull() ? QStringLiteral("1") : QString::number(v.toLongLong() + 1);
}

QString GiveNextHeadCode() { return GiveNextHeadCode(gConn); }

QString GiveNextHeadCode(Connection& conn) {
    const QVariant v = conn.scalar(QStringLiteral("SELECT MAX(HeadCode) FROM AccountHead"));
    return v.isNull() ? QStringLiteral("1") : QString::number(v.toLongLong() + 1);
}

// ---- look-ups ------------------------------------------------------------------------

bool IsLedName(const QString& ledName) { return IsLedName(gConn, ledName); }

bool IsLedName(Connection& conn, const QString& ledName) {
    try {
        return !conn.openRecordset(QStringLiteral("SELECT 1 FROM AccountLedger WHERE TRIM(LedName) = ? LIMIT 1"),
                                   {trimSpaces(ledName)})
                    .isEmpty();
    } catch (const std::exception& e) {
        Outcome::failure(e, kTitle, MsgBox::Information).show();
        return false;
    }
}

qint32 GiveInsCompanyId(const QString& companyName) { return GiveInsCompanyId(gConn, companyName); }

qint32 GiveInsCompanyId(Connection& conn, const QString& companyName) {
    try {
        Recordset rs = conn.openRecordset(
            QStringLiteral("SELECT CompanyID FROM insurance WHERE CompanyName LIKE ? ESCAPE '!' LIMIT 1"),
            {likeExact(companyName)});
        if (rs.eof() || rs.value(0).isNull()) return 0;
        return rs.value(0).toInt();
    } catch (const std::exception& e) {
        Outcome::failure(e, kTitle, MsgBox::Information).show();
        return 0;
    }
}

// ---- default account of a window ---------------------------------------------------------

DefaultAccountTarget defaultAccountTarget(QWidget* window) {
    const QString name = window->objectName().toLower();
    auto property = [window](const char* p) {
        const QVariant v = window->property(p);
        if (!v.isValid()) throw ConversionError(QStringLiteral("Object doesn't support this property or method"));
        return v;
    };
    if (name == QLatin1String("frmcashbook")) {
        const bool cashBook = textTruth(property("CashBook"));
        return {cashBook ? QStringLiteral("Cash") : QStringLiteral("Bank"), QStringLiteral("bcLedger")};
    }
    if (name == QLatin1String("frmcashrcpt") || name == QLatin1String("frmcashpay")) {
        const QString type = property("strTransType").toString();
        if (type == QLatin1String("CR") || type == QLatin1String("CP"))
            return {QStringLiteral("Cash"), QStringLiteral("bcCashAcc")};
        if (type == QLatin1String("BR") || type == QLatin1String("BP"))
            return {QStringLiteral("Bank"), QStringLiteral("bcCashAcc")};
        return {};
    }
    return {QStringLiteral("Cash"), QStringLiteral("bcPartyAcc")};
}

void sbSetDefaultAcc(QWidget* window) { sbSetDefaultAcc(gConn, window); }

namespace {

// The window's default pick list, after the checks sbSetDefaultAcc makes; null when the window takes none.
BCombo* defaultAccountList(QWidget* window, DefaultAccountTarget& target) {
    if (!window) throw ConversionError(QStringLiteral("Object variable or With block variable not set"));
    target = defaultAccountTarget(window);
    if (target.paramName.isEmpty()) return nullptr;
    auto* list = window->findChild<BCombo*>(target.listName);
    if (!list) throw ConversionError(QStringLiteral("Object doesn't support this property or method"));
    return list;
}

void chooseDefault(BCombo& list, const std::optional<QVariant>& paramValue) {
    if (!paramValue) return;
    list.setListIndex(paramValue->isNull() ? -1 : list.ItemTextIndex(paramValue->toString()));
}

}  // namespace

void sbSetDefaultAcc(Connection& conn, QWidget* window) {
    try {
        DefaultAccountTarget target;
        BCombo* list = defaultAccountList(window, target);
        if (!list) return;
        Recordset rs = conn.openRecordset(
            QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = ? AND ParamType = 4"),
            {target.paramName});
        chooseDefault(*list, rs.eof() ? std::nullopt : std::optional<QVariant>(rs.value(0)));
    } catch (const std::exception& e) {
        Outcome::failure(e, kTitle, MsgBox::Information).show();
    }
}

void sbSetDefaultAcc(QWidget* window, const std::optional<QVariant>& paramValue) {
    try {
        DefaultAccountTarget target;
        if (BCombo* list = defaultAccountList(window, target)) chooseDefault(*list, paramValue);
    } catch (const std::exception& e) {
        Outcome::failure(e, kTitle, MsgBox::Information).show();
    }
}

// ---- adjustment and round-off totals -------------------------------------------------------

QString addLessAmountSql(const QString& line) {
    return QStringLiteral("CASE WHEN %1.DbAmt IS NULL THEN %1.CrAmt ELSE -%1.DbAmt END").arg(line);
}

Money GiveAdjustedAmt(qint32 vno, const QString& partyLedCode) { return GiveAdjustedAmt(gConn, vno, partyLedCode); }

Money GiveAdjustedAmt(Connection& conn, qint32 vno, const QString& partyLedCode) {
    return amount(conn.scalar(QStringLiteral("SELECT SUM(") + addLessAmountSql(QStringLiteral("g")) +
                                  QStringLiteral(") FROM GeneralLedger g JOIN AccountLedger l ON l.LedCode = g.LedCode "
                                                 "WHERE g.VType = 'SI' AND g.VNo = ? AND g.blnAdjust <> 0 "
                                                 "AND g.LedCode <> ?"),
                              {vno, partyLedCode}));
}

QString voucherAdjSql(const QString& line) {
    return QStringLiteral("CASE WHEN %1.blnAdjust <> 0 THEN IFNULL(%1.DbAmt,0) - IFNULL(%1.CrAmt,0) END").arg(line);
}

Money GiveVoucherAdj(const QString& vtype, qint32 vno) { return GiveVoucherAdj(gConn, vtype, vno); }

Money GiveVoucherAdj(Connection& conn, const QString& vtype, qint32 vno) {
    QVariantList params = voucherTypes(vtype);
    const QString in = placeholders(params.size());
    params << vno;
    return amount(conn.scalar(QStringLiteral("SELECT SUM(") + voucherAdjSql(QStringLiteral("g")) +
                                  QStringLiteral(") FROM GeneralLedger g WHERE g.VType IN (%1) AND g.VNo = ?").arg(in),
                              params));
}

Money GiveRoundOff(qint32 vno, const QString& vtype) { return GiveRoundOff(gConn, vno, vtype); }

Money GiveRoundOff(Connection& conn, qint32 vno, const QString& vtype) {
    QVariantList params = voucherTypes(vtype);
    const QString in = placeholders(params.size());
    params.prepend(vno);
    // A line without a blnAdjust value counts: only add/less lines are left out.
    return amount(conn.scalar(QStringLiteral("SELECT SUM(IFNULL(CrAmt,0)) - SUM(IFNULL(DbAmt,0)) "
                                                       "FROM GeneralLedger WHERE VNo = ? AND VType IN (%1) "
                                                       "AND LedCode = 'RO' AND NOT (blnAdjust <=> 1)")
                                            .arg(in),
                                        params)).abs();
}
