#include "masters/DepotStore.h"

#include "core/books/CodeCounters.h"
#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "masters/LedgerStore.h"
#include "masters/PartyAccounts.h"
#include "masters/SaveRefusal.h"
#include "masters/StoreChecks.h"

namespace DepotRows {

namespace {

const char* const kGridColumns =
    "Dcode, LedCode, DName AS `Depot Name`, Address, City, Pin, PhoneNo, CellNo, CPerson AS `Contact Person`, "
    "RegNo, LicenseNo, Description";

std::optional<QVariantList> firstRow(const Recordset& rs) {
    if (rs.eof()) return std::nullopt;
    QVariantList values;
    for (int c = 0; c < rs.fieldCount(); ++c) values << rs.value(c);
    return values;
}

using StoreChecks::exists;

// The refusal of the ledger tests: the name taken by another ledger (new: by
// any), or (new) the code taken.
QString ledgerRefusal(Connection& conn, const DepotEntry& e, bool isNew, DepotResult::Field* focus) {
    const QVariant holder = conn.scalar(QStringLiteral("SELECT LedCode FROM AccountLedger WHERE LedName = ? LIMIT 1"), {e.ledName});
    *focus = DepotResult::LedgerName;
    if (isNew) {
        if (!holder.isNull()) return QStringLiteral("A Ledger with %1  already exists...").arg(e.ledName);
        if (exists(conn, QStringLiteral("SELECT 1 FROM AccountLedger WHERE LedCode = ?"), {e.ledCode})) {
            *focus = DepotResult::LedgerCode;
            return QStringLiteral("A Ledger with %1  already exists...").arg(e.ledCode);
        }
        return QString();
    }
    if (!holder.isNull() && holder.toString().toUpper() != e.ledCode.toUpper())
        return QStringLiteral("A Ledger with %1   already exists...").arg(e.ledName);
    return QString();
}

}  // namespace

QString gridColumns() { return QString::fromLatin1(kGridColumns); }

QStringList gridCaptions() {
    return {QStringLiteral("Dcode"),   QStringLiteral("LedCode"), QStringLiteral("Depot Name"), QStringLiteral("Address"),
            QStringLiteral("City"),    QStringLiteral("Pin"),     QStringLiteral("PhoneNo"),    QStringLiteral("CellNo"),
            QStringLiteral("Contact Person"), QStringLiteral("RegNo"), QStringLiteral("LicenseNo"),
            QStringLiteral("Description")};
}

QString sortColumn(int gridColumn) {
    static const char* const kSort[] = {"Dcode", "ledCode", "DName", "Address", "City", "Pin",
                                        "PhoneNo", "CellNo", "CPerson", "RegNo", "LicenseNo", "Description"};
    if (gridColumn < 0 || gridColumn >= int(std::size(kSort))) return QString();
    return QString::fromLatin1(kSort[gridColumn]);
}

DataTable grid(Connection& conn, int option, const QString& text) {
    QString sql = QStringLiteral("SELECT %1 FROM Depot").arg(gridColumns());
    QVariantList params;
    if (option == 1 || option == 2) {
        sql += option == 1 ? QStringLiteral(" WHERE DName LIKE ?") : QStringLiteral(" WHERE City LIKE ?");
        params << QString(text + QLatin1Char('%'));
    }
    return conn.openRecordset(sql, params).detach();
}

DataTable tree(Connection& conn) { return conn.openRecordset(QStringLiteral("SELECT DCode, DName FROM Depot")).detach(); }

std::optional<QVariantList> byCode(Connection& conn, int code) {
    return firstRow(conn.openRecordset(QStringLiteral("SELECT %1 FROM Depot WHERE DCode = ?").arg(gridColumns()), {code}));
}

std::optional<QVariantList> byName(Connection& conn, const QString& name) {
    return firstRow(conn.openRecordset(QStringLiteral("SELECT %1 FROM Depot WHERE DName = ?").arg(gridColumns()), {name}));
}

std::optional<QString> ledgerName(Connection& conn, const QString& ledCode) {
    const Recordset rs = conn.openRecordset(QStringLiteral("SELECT LedName FROM AccountLedger WHERE LedCode = ?"), {ledCode});
    if (rs.eof()) return std::nullopt;
    return rs.value(0).toString();
}

bool nameUsed(Connection& conn, const QString& name, int exceptCode) {
    return exists(conn, QStringLiteral("SELECT 1 FROM Depot WHERE UPPER(TRIM(DName)) = UPPER(?) AND DCode <> ?"),
                  {name.trimmed(), exceptCode});
}

int count(Connection& conn) { return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM Depot")).toInt(); }

int nextCode(Connection& conn) { return conn.scalar(QStringLiteral("SELECT COALESCE(MAX(DCode), 0) + 1 FROM Depot")).toInt(); }

const CodeNamer kDepotNamers[5] = {
    {"Inventory", "DCode", "stock movements"},
    {"TransactionMaster", "DCode", "documents"},
    {"onhold_bi", "DCode", "bills on hold"},
    {"bufferheader", "depot", "the voucher clipboard"},
    {"ParamList", "ParamValue", "the default depot setting", "ParamName = 'DEFAULTDEPOT' AND ParamType = 0"},
};

namespace {

// The ledger code the depot's row holds; no value when there is no such depot.
std::optional<QString> storedLedger(Connection& conn, int code) {
    const Recordset rs = conn.openRecordset(QStringLiteral("SELECT LedCode FROM Depot WHERE DCode = ?"), {code});
    if (rs.eof()) return std::nullopt;
    return rs.value(0).toString().trimmed();
}

}  // namespace

QString deleteRefusal(Connection& conn, int code, const QString& shownLedCode, DepotResult::Field* focus) {
    DepotResult::Field dummy;
    DepotResult::Field& f = focus ? *focus : dummy;
    f = DepotResult::None;
    const std::optional<QString> stored = storedLedger(conn, code);
    if (!stored) {
        f = DepotResult::Cleared;
        return QStringLiteral("Record not found");
    }
    // The depot's own ledger, whatever the window shows (a depot whose ledger
    // row is gone shows no ledger of its own).
    const QString ledCode = stored->isEmpty() ? shownLedCode : *stored;
    if (exists(conn, QStringLiteral("SELECT 1 FROM ParamList WHERE ParamName = 'Depot' AND ParamType = 4 AND ParamValue = ?"),
               {QString::number(code)}))
        return QStringLiteral("You cannot delete the default Depot");
    if (!CodeNamers::namedBy(conn, kDepotNamers, QString::number(code)).isEmpty() ||
        exists(conn,
               QStringLiteral("SELECT 1 FROM TransactionMaster WHERE LedCodeCr = ? OR LedCodeDr = ? "
                              "UNION ALL SELECT 1 FROM GeneralLedger WHERE LedCode = ?"),
               {ledCode, ledCode, ledCode}))
        return QStringLiteral("Depot with reference cannot be deleted");
    // The ledger goes with the depot: a depot whose ledger is still named
    // anywhere (a cheque, a budget, a setting) is kept whole.
    if (LedgerStore::namedAnywhere(conn, ledCode, "Depot") ||
        exists(conn, QStringLiteral("SELECT 1 FROM ParamList WHERE ParamType = 4 AND ParamValue = ?"), {ledCode}))
        return QStringLiteral("Data is in use...... So you can't Delete Now");
    return QString();
}

DepotResult save(Connection& conn, const DepotEntry& e, bool isNew, int code, int* savedCode) {
    SaveRefusal<DepotResult> refuse{kTitle};
    int depot = code;
    bool ledgerAdded = false;
    Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        if (isNew) {
            depot = takeNextDepotCode(conn);
            if (depot > 32767) return refuse(QStringLiteral("No further depot code is free."), DepotResult::Name);
        }
        if (nameUsed(conn, e.name, isNew ? 0 : depot)) return refuse(QStringLiteral("Depot Name already used."), DepotResult::Name);
        DepotResult::Field field = DepotResult::None;
        const QString ledger = ledgerRefusal(conn, e, isNew, &field);
        if (!ledger.isEmpty()) return refuse(ledger, field);

        const bool ledgerThere = exists(conn, QStringLiteral("SELECT 1 FROM AccountLedger WHERE LedCode = ?"), {e.ledCode});
        if (ledgerThere)
            conn.execute(QStringLiteral("UPDATE AccountLedger SET LedName = ?, HeadCode = ? WHERE LedCode = ?"),
                         {e.ledName, kDepotsGroup, e.ledCode});
        else
            conn.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES (?, ?, ?)"),
                         {e.ledCode, e.ledName, kDepotsGroup});
        const QVariantList values{e.name, e.address, e.city,   e.pin,     e.phone,       e.cell,
                                  e.cperson, e.regNo, e.licence, e.description, e.ledCode};
        if (isNew)
            conn.execute(QStringLiteral("INSERT INTO Depot (DCode, DName, Address, City, Pin, PhoneNo, CellNo, CPerson, RegNo, "
                                        "LicenseNo, Description, LedCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         QVariantList{depot} + values);
        else  // a depot gone since it was shown: told, and what was typed stays on screen
            changeRecalled(conn,
                           QStringLiteral("UPDATE Depot SET DName = ?, Address = ?, City = ?, Pin = ?, PhoneNo = ?, CellNo = ?, "
                                          "CPerson = ?, RegNo = ?, LicenseNo = ?, Description = ?, LedCode = ? WHERE DCode = ?"),
                           values + QVariantList{depot}, QStringLiteral("Record not found"));
        ledgerAdded = !ledgerThere;
        return true;
    });
    DepotResult result = refuse.orSaved(std::move(out));
    if (result.ok()) {
        if (ledgerAdded) PartyAccounts::cacheAdd(e.ledCode, e.ledName);
        else PartyAccounts::cacheUpdate(e.ledCode, e.ledName);
        if (savedCode) *savedCode = depot;
    }
    return result;
}

DepotResult remove(Connection& conn, int code, const QString& shownLedCode) {
    SaveRefusal<DepotResult> refuse{kTitle};
    bool ledgerGone = false;
    QString ledCode = shownLedCode;
    Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        DepotResult::Field focus = DepotResult::None;
        const QString why = deleteRefusal(conn, code, shownLedCode, &focus);
        if (!why.isEmpty()) return refuse(why, focus);
        if (const std::optional<QString> stored = storedLedger(conn, code); stored && !stored->isEmpty()) ledCode = *stored;
        ledgerGone = conn.execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode = ?"), {ledCode}) == 0;
        changeRecalled(conn, QStringLiteral("DELETE FROM Depot WHERE DCode = ?"), {code}, QStringLiteral("Record not found"));
        return true;
    });
    DepotResult result = refuse.orSaved(std::move(out));
    if (result.ok()) {
        if (ledgerGone) result.remark = QStringLiteral("deletion  cancelled...");
        else PartyAccounts::cacheDelete(ledCode);
    }
    return result;
}

}  // namespace DepotRows
