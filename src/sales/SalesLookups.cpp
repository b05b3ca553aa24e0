#include "sales/SalesLookups.h"

#include "core/db/StrictStatements.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Conversions.h"

#include <exception>

namespace SalesLookups {

QList<CodeName> partyLedgers(Connection& conn) {
    // The groups under each of the two heads, the head itself included.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE grp (HeadCode, part) AS ("
        "  SELECT HeadCode, CASE WHEN HeadName = ? THEN 0 ELSE 1 END FROM accounthead WHERE HeadName IN (?, ?)"
        "  UNION ALL SELECT h.HeadCode, g.part FROM accounthead h JOIN grp g ON h.UnderHead = g.HeadCode"
        "    WHERE h.HeadCode <> g.HeadCode)"
        " SELECT l.LedCode, l.LedName, g.part FROM accountledger l"
        " JOIN (SELECT HeadCode, MIN(part) AS part FROM grp GROUP BY HeadCode) g ON g.HeadCode = l.HeadCode"
        " ORDER BY g.part, l.LedName");
    const QString debtors = QStringLiteral("Sundry Debtors");
    QList<CodeName> rows;
    for (Recordset rs = conn.openRecordset(sql, {debtors, debtors, QStringLiteral("Cash in hand")}); !rs.eof();
         rs.moveNext())
        rows.append({rs.text(QStringLiteral("LedCode")), rs.text(QStringLiteral("LedName")),
                     rs.value(QStringLiteral("part")).toInt()});
    return rows;
}

QList<CodeName> payLedgers(Connection& conn, bool cash) {
    // A cash row is paid into the cash ledger, whatever the company calls it:
    // the save posts it to "CA" by its mode.
    if (cash) return {{QStringLiteral("CA"), QStringLiteral("Cash Account")}};
    QList<CodeName> rows;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT LedCode, LedName FROM accountledger WHERE HeadCode = ? ORDER BY LedName"), {10});
         !rs.eof(); rs.moveNext())
        rows.append({rs.text(QStringLiteral("LedCode")), rs.text(QStringLiteral("LedName"))});
    return rows;
}

QList<CodeName> salesmen(Connection& conn) {
    QList<CodeName> rows;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT EmpId, EmpName FROM employee WHERE SalesMan = 1"));
         !rs.eof(); rs.moveNext()) {
        const QString id = rs.text(QStringLiteral("EmpId"));
        rows.append({id, rs.text(QStringLiteral("EmpName")).trimmed(), leadingWholeNumber(id)});
    }
    return rows;
}

std::optional<QString> partyAddress(Connection& conn, const QString& ledgerCode) {
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT Address, City FROM accountledger WHERE LedCode = ?"),
                                      {ledgerCode});
    if (rs.eof()) return std::nullopt;
    return rs.text(QStringLiteral("Address")) + QStringLiteral("\r\n") + rs.text(QStringLiteral("City"));
}

bool anyBatchExpiredBefore(Connection& conn, const QDate& day) {
    return conn.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM productbatch WHERE expirydate < ?)"), {day})
               .toInt() != 0;
}

namespace {

// The number after a stored counter.
qint64 afterCounter(const QVariant& counter) {
    return QString::number(Val(counter.toString()), 'f', 0).toLongLong() + 1;
}

QString addressOf(const QVariant& address, const QVariant& city) {
    return address.toString() + QStringLiteral("\r\n") + city.toString();
}

}  // namespace

qint64 nextVoucherNo(Connection& conn, const QString& type) {
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = ?"),
                                      {type.trimmed()});
    if (rs.eof()) return 1;
    return afterCounter(rs.value(QStringLiteral("ParamValue")));
}

NewDocumentReads newDocumentReads(Connection& conn, const QString& defaultParam, const QString& type,
                                  const QString& shownParty, OwedListRowsRead* lists) {
    return sendNewDocumentReads(conn, defaultParam, type, shownParty, lists).take();
}

SentNewDocumentReads sendNewDocumentReads(Connection& conn, const QString& defaultParam, const QString& type,
                                          const QString& shownParty, OwedListRowsRead* lists, bool afterCommit) {
    // Parts 0 to 2 the new document's, 4 and 5 the look-up lists' rows owed.
    // The default party's row comes with its ledger's address, marked found
    // in the fifth column where the ledger is on file.
    QString sql = QStringLiteral(
        "(SELECT 0 AS part, p.ParamValue AS value, l.Address AS Address, l.City AS City, "
        "IF(l.LedCode IS NULL, NULL, '1') AS generic, NULL AS figure FROM ParamList p "
        "LEFT JOIN accountledger l ON l.LedCode = p.ParamValue WHERE p.ParamName = ? AND p.ParamType = 4 LIMIT 1) "
        "UNION ALL (SELECT 1, ParamValue, NULL, NULL, NULL, NULL FROM ParamList WHERE ParamName = ? LIMIT 1) "
        "UNION ALL (SELECT 2, LedCode, Address, City, NULL, NULL FROM accountledger WHERE LedCode = ? LIMIT 1)");
    QVariantList params{defaultParam, type.trimmed(), shownParty};
    if (lists) lists->appendParts(sql, params, 5, 4);
    return SentNewDocumentReads{shownParty,
                                afterCommit ? conn.sendQueryAfterCommit(sql, params) : conn.sendQuery(sql, params), lists};
}

NewDocumentReads SentNewDocumentReads::take() {
    const Recordset rs = query.take();
    NewDocumentReads reads;
    reads.addresses.insert(shownParty, std::nullopt);
    const DataTable& t = rs.table();
    for (int r = 0; r < t.rowCount(); ++r) {
        const QVector<QVariant>& row = t.row(r);
        if (lists && lists->take(row)) continue;
        switch (row.at(0).toInt()) {
        case 0:
            reads.defaultParty = row.at(1);
            if (!row.at(4).isNull())
                reads.addresses.insert(row.at(1).toString(), addressOf(row.at(2), row.at(3)));
            else if (!row.at(1).isNull() && !reads.addresses.contains(row.at(1).toString()))
                reads.addresses.insert(row.at(1).toString(), std::nullopt);
            break;
        case 1: reads.nextVoucherNo = afterCounter(row.at(1)); break;
        case 2: reads.addresses.insert(shownParty, addressOf(row.at(2), row.at(3))); break;
        default: break;
        }
    }
    return reads;
}

bool GetProdStock(Connection& conn, const QString& productCode, qint16 depotCode) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT COALESCE(SUM(os + purchase + SR + EX + IReceipt), 0) - "
                       "COALESCE(SUM(sales + PR + SH + DMG + Iissue), 0) AS Qty FROM Inventory WHERE PCode = ? AND dCode = ?"),
        {productCode, depotCode});
    return !rs.eof();
}

std::optional<QString> productName(Connection& conn, const QString& productCode) {
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT PName FROM product WHERE PCode = ?"), {productCode});
    if (rs.eof()) return std::nullopt;
    return rs.text(QStringLiteral("PName"));
}

std::optional<QString> storedLayout(Connection& conn, int slot) {
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT filedest FROM layout WHERE slno = ?"), {slot});
    if (rs.eof()) return std::nullopt;
    return rs.text(QStringLiteral("filedest")).trimmed();
}

Outcome storeLayout(Connection& conn, int slot, const QString& path) {
    try {
        if (!storedLayout(conn, slot))
            return Outcome::failure(QStringLiteral("The company has no print layout slot %1.").arg(slot));
        conn.execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = ?"), {QLatin1Char(' ') + path, slot});
        return Outcome::done();
    } catch (const std::exception& e) {
        return Outcome::failure(e);
    }
}

}  // namespace SalesLookups
