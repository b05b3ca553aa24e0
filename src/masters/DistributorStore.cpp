#include "masters/DistributorStore.h"

#include "core/books/CodeCounters.h"
#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "masters/PartyAccounts.h"
#include "masters/SaveRefusal.h"

namespace DistributorRows {

namespace {

const char* const kColumns =
    "d.DistCode AS `Code`, d.DistName AS `Name`, d.LedCode AS `Ledger Code`, d.Address AS `Address`, "
    "d.City AS `City`, d.State AS `State`, d.PinCode AS `PinCode`, d.Phone AS `Phone`, d.Email AS `Email`, "
    "d.Mobile AS `Mobile`, d.Fax AS `Fax`, d.DistLicense AS `License`, a.LedName AS `ledname`, a.HeadCode AS `HeadCode`";

// The column each search option tests.
QString searchColumn(int option) {
    switch (option) {
    case ByCode: return QStringLiteral("d.DistCode");
    case ByName: return QStringLiteral("d.DistName");
    case ByCity: return QStringLiteral("d.City");
    case ByState: return QStringLiteral("d.State");
    case ByPhone: return QStringLiteral("d.Phone");
    case ByLicense: return QStringLiteral("d.DistLicense");
    case ByMobile: return QStringLiteral("d.Mobile");
    default: return QString();
    }
}

QList<QPair<QString, QString>> pairs(const Recordset& rs) {
    QList<QPair<QString, QString>> out;
    for (Recordset r = rs; !r.eof(); r.moveNext()) out.append({r.value(0).toString(), r.value(1).toString()});
    return out;
}

}  // namespace

QStringList captions() {
    return {QStringLiteral("Code"),  QStringLiteral("Name"),  QStringLiteral("Ledger Code"), QStringLiteral("Address"),
            QStringLiteral("City"),  QStringLiteral("State"), QStringLiteral("PinCode"),     QStringLiteral("Phone"),
            QStringLiteral("Email"), QStringLiteral("Mobile"), QStringLiteral("Fax"),        QStringLiteral("License"),
            QStringLiteral("ledname")};
}

QString listColumns() { return QString::fromLatin1(kColumns); }

QString listSource() { return QStringLiteral("Distributor d JOIN AccountLedger a ON a.LedCode = d.LedCode"); }

QString sortColumn(int gridColumn) {
    static const char* const kSort[] = {"d.DistCode", "d.DistName", "",       "d.Address",   "d.City",
                                        "d.State",    "d.PinCode",  "d.Phone", "d.Email",    "d.Mobile",
                                        "d.Fax",      "d.DistLicense"};
    if (gridColumn < 0 || gridColumn >= int(std::size(kSort))) return QString();
    return QString::fromLatin1(kSort[gridColumn]);
}

DataTable list(Connection& conn, int option, const QString& text) {
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(listColumns(), listSource());
    QVariantList params;
    const QString column = searchColumn(option);
    if (option == ByCode) {
        sql += QStringLiteral(" WHERE d.DistCode = ?");
        params << text;
    } else if (!column.isEmpty()) {
        sql += QStringLiteral(" WHERE %1 LIKE ?").arg(column);
        params << QString(text + QLatin1Char('%'));
    }
    return conn.openRecordset(sql, params).detach();
}

std::optional<QVariantList> find(Connection& conn, const QString& code) {
    const Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT %1 FROM Distributor d LEFT JOIN AccountLedger a ON a.LedCode = d.LedCode "
                       "WHERE d.DistCode = ?")
            .arg(listColumns()),
        {code});
    if (rs.eof()) return std::nullopt;
    QVariantList values;
    for (int c = 0; c < rs.fieldCount(); ++c) values << rs.value(c);
    return values;
}

int count(Connection& conn) { return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM Distributor")).toInt(); }

QList<QPair<QString, QString>> manufacturers(Connection& conn, const QString& code) {
    return pairs(conn.openRecordset(QStringLiteral("SELECT m.ManfCode, m.ManfName FROM ManuDist l "
                                                   "JOIN Manufacturer m ON m.ManfCode = l.ManfCode WHERE l.DistCode = ?"),
                                    {code}));
}

QList<QPair<QString, QString>> allManufacturers(Connection& conn) {
    return pairs(conn.openRecordset(QStringLiteral("SELECT ManfCode, ManfName FROM Manufacturer")));
}

QList<QPair<int, QString>> creditorGroups(Connection& conn) {
    const QList<qint16> tree = clsAccount(conn).headTree(kCreditors);
    const Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT HeadCode, HeadName FROM AccountHead WHERE HeadCode IN (%1)")
            .arg(LedgerSql::placeholders(tree.size())),
        LedgerSql::codeValues(tree));
    QHash<int, QString> names;
    for (Recordset r = rs; !r.eof(); r.moveNext()) names.insert(r.value(0).toInt(), r.value(1).toString());
    QList<QPair<int, QString>> out;
    for (qint16 code : tree)
        if (names.contains(code)) out.append({code, names.value(code)});
    return out;
}

bool ledCodeUsed(Connection& conn, const QString& ledCode) {
    return !conn.scalar(QStringLiteral("SELECT 1 FROM AccountLedger WHERE LedCode = ? LIMIT 1"), {ledCode}).isNull();
}

bool ledNameUsed(Connection& conn, const QString& ledName) {
    return !conn.scalar(QStringLiteral("SELECT 1 FROM AccountLedger WHERE LedName = ? LIMIT 1"), {ledName}).isNull();
}

DistributorResult save(Connection& conn, const DistributorEntry& e, bool isNew, const QString& oldName) {
    SaveRefusal<DistributorResult> refuse{kTitle};
    Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        if (isNew && !conn.scalar(QStringLiteral("SELECT 1 FROM Distributor WHERE DistCode = ? LIMIT 1"), {e.code}).isNull())
            return refuse(QStringLiteral("Distributor Code already used."), DistributorResult::Code);
        if (e.name.trimmed().toUpper() != oldName.trimmed().toUpper() &&
            !conn.scalar(QStringLiteral("SELECT 1 FROM Distributor WHERE UPPER(TRIM(DistName)) = UPPER(?) LIMIT 1"),
                         {e.name.trimmed()})
                 .isNull())
            return refuse(QStringLiteral("Distributor Name already used."), DistributorResult::Name);
        if (isNew && ledCodeUsed(conn, e.ledCode))
            return refuse(QStringLiteral("The LedgerCode %1 already exists..please try a different ledgercode.").arg(e.ledCode),
                          DistributorResult::LedgerCode);
        if (isNew && ledNameUsed(conn, e.ledName))
            return refuse(QStringLiteral("The Ledger Name %1 already exists..please try a different ledger name.").arg(e.ledName),
                          DistributorResult::LedgerName);
        const QVariantList details{e.address, e.city, e.state, e.pin, e.phone, e.email, e.mobile, e.fax, e.licence};
        const QVariantList ledger{e.ledName, e.groupCode, e.address, e.city, e.pin, e.phone, e.email, e.mobile, e.fax, e.name};
        if (isNew) {
            conn.execute(QStringLiteral("INSERT INTO Distributor (DistCode, DistName, LedCode, Address, City, State, PinCode, "
                                        "Phone, Email, Mobile, Fax, DistLicense) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         QVariantList{e.code, e.name, e.ledCode} + details);
            sbSetParam(conn, e.code, kCounter);
            conn.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, BuiltIn, Address, City, "
                                        "PinCode, PhoneNo, Email, CellPhone, FaxNo, Cperson) "
                                        "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         QVariantList{e.ledCode} + ledger);
        } else {
            // The supplier and its ledger as shown, neither gone since.
            changeRecalled(conn,
                           QStringLiteral("UPDATE Distributor SET DistName = ?, Address = ?, City = ?, State = ?, PinCode = ?, "
                                          "Phone = ?, Email = ?, Mobile = ?, Fax = ?, DistLicense = ? WHERE DistCode = ?"),
                           QVariantList{e.name} + details + QVariantList{e.code},
                           QStringLiteral("The Distributor %1 no longer exists.").arg(e.code));
            changeRecalled(conn,
                           QStringLiteral("UPDATE AccountLedger SET LedName = ?, HeadCode = ?, BuiltIn = 0, Address = ?, "
                                          "City = ?, PinCode = ?, PhoneNo = ?, Email = ?, CellPhone = ?, FaxNo = ?, "
                                          "Cperson = ? WHERE LedCode = ?"),
                           ledger + QVariantList{e.ledCode},
                           QStringLiteral("The ledger %1 of the Distributor no longer exists.").arg(e.ledCode));
            conn.execute(QStringLiteral("DELETE FROM ManuDist WHERE DistCode = ?"), {e.code});
        }
        for (const QString& manf : e.manfCodes)
            conn.execute(QStringLiteral("INSERT INTO ManuDist (ManfCode, DistCode) VALUES (?, ?)"), {manf.trimmed(), e.code});
        return true;
    });
    const DistributorResult result = refuse.orSaved(std::move(out));
    if (result.ok()) {
        if (isNew) PartyAccounts::cacheAdd(e.ledCode, e.ledName);
        else PartyAccounts::cacheUpdate(e.ledCode, e.ledName);
    }
    return result;
}

const CodeNamer kDistributorNamers[1] = {
    {"productdistributor", "distcode", "products"},
};

DistributorResult remove(Connection& conn, const QString& code, const QString& ledCode) {
    SaveRefusal<DistributorResult> refuse{kTitle};
    Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        conn.scalar(QStringLiteral("SELECT DistCode FROM Distributor WHERE DistCode = ? FOR UPDATE"), {code});
        if (PartyAccounts::ledgerInUse(conn, ledCode) || !CodeNamers::namedBy(conn, kDistributorNamers, code).isEmpty())
            return refuse(QStringLiteral("Distributor with reference can't delete"), DistributorResult::None);
        conn.execute(QStringLiteral("DELETE FROM ManuDist WHERE DistCode = ?"), {code});
        changeRecalled(conn, QStringLiteral("DELETE FROM Distributor WHERE DistCode = ?"), {code},
                       QStringLiteral("The Distributor %1 no longer exists.").arg(code));
        conn.execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode = ?"), {ledCode});
        return true;
    });
    const DistributorResult result = refuse.orSaved(std::move(out));
    if (result.ok()) PartyAccounts::cacheDelete(ledCode);
    return result;
}

}  // namespace DistributorRows
