#include "masters/InsuranceStore.h"

#include "core/books/BillBounds.h"
#include "core/books/LedgerBalances.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "core/numbers/Money.h"
#include "masters/AccountChart.h"
#include "masters/LedgerStore.h"
#include "masters/PartyAccounts.h"
#include "masters/SaveRefusal.h"
#include "masters/StoreChecks.h"

#include <QSet>

namespace InsuranceRows {

namespace {

using StoreChecks::exists;

QString escapeLike(const QString& value) {
    QString out;
    for (QChar c : value) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('!');
        out += c;
    }
    return out;
}

// The head a company's account stands under: its insurance company's own
// head, else the "Insurance Companies" head; 61 or 62 without one.
int parentHead(Connection& conn, const CompanyEntry& e) {
    if (e.insuranceId == 0) return e.type == kInsurance ? kInsuranceHead : kWorkingHead;
    const QVariant head = conn.scalar(QStringLiteral("SELECT h.HeadCode FROM insurance i JOIN AccountHead h "
                                                     "ON h.HeadCode = CAST(i.AccountCode AS SIGNED) WHERE i.CompanyID = ?"),
                                      {e.insuranceId});
    if (!head.isNull()) return head.toInt();
    const QString fallback = clsAccount(conn).GiveGrpCode(QStringLiteral("Insurance Companies"), 0);
    return fallback.isEmpty() ? 0 : fallback.toInt();
}

}  // namespace

DataTable search(Connection& conn, int option, const QString& text) {
    QString sql = QStringLiteral(
        "SELECT C.CompanyID, C.CompanyName, C.CompanyType, C.companyaddress, C.tel, C.InsuranceID, C.AccountCode, "
        "I.CompanyName AS InsuranceCompany FROM insurance C LEFT JOIN insurance I ON C.InsuranceID = I.CompanyID");
    QVariantList params;
    if (option == 1 || option == 2) {
        sql += QStringLiteral(" WHERE C.CompanyName LIKE ? AND C.CompanyType = ?");
        params << QString(text + QLatin1Char('%')) << (option == 1 ? kWorking : kInsurance);
    } else {
        sql += QStringLiteral(" ORDER BY C.CompanyName");
    }
    return conn.openRecordset(sql, params).detach();
}

QList<int> dependentIds(Connection& conn, int companyId) {
    // One read of the links, walked here: a company met again ends its branch.
    QMultiHash<int, int> below;
    const Recordset rs = conn.openRecordset(QStringLiteral("SELECT CompanyID, InsuranceID FROM insurance"));
    QList<QPair<int, int>> links;
    for (Recordset r = rs; !r.eof(); r.moveNext()) links.append({r.value(1).toInt(), r.value(0).toInt()});
    for (auto it = links.crbegin(); it != links.crend(); ++it) below.insert(it->first, it->second);
    QList<int> out;
    QSet<int> seen{companyId};
    std::function<void(int)> walk = [&](int id) {
        for (int child : below.values(id)) {
            if (seen.contains(child)) continue;
            seen.insert(child);
            out << child;
            walk(child);
        }
    };
    walk(companyId);
    return out;
}

QList<QPair<QString, int>> insurers(Connection& conn, int companyId) {
    QSet<int> excluded;
    if (companyId != 0) {
        excluded.insert(companyId);
        for (int id : dependentIds(conn, companyId)) excluded.insert(id);
    }
    QList<QPair<QString, int>> out;
    const Recordset rs =
        conn.openRecordset(QStringLiteral("SELECT CompanyName, CompanyID FROM insurance WHERE CompanyType = ?"), {kInsurance});
    for (Recordset r = rs; !r.eof(); r.moveNext())
        if (!excluded.contains(r.value(1).toInt())) out.append({r.value(0).toString(), r.value(1).toInt()});
    return out;
}

QList<DiscountLine> discountChain(Connection& conn, int companyId) {
    QList<DiscountLine> out;
    QSet<QString> groups;
    QSet<int> visited;
    for (int id = companyId; id != 0 && !visited.contains(id);) {
        visited.insert(id);
        const Recordset rs = conn.openRecordset(
            QStringLiteral("SELECT ProdGroup, CompContribution, Disc FROM discount WHERE CompanyID = ? ORDER BY DiscID"), {id});
        for (Recordset r = rs; !r.eof(); r.moveNext()) {
            const QString group = r.value(0).toString();
            if (groups.contains(group)) continue;
            groups.insert(group);
            // As stored: the server hands DECIMAL values over as exact text.
            out.append({group, r.value(1).isNull() ? QString() : r.value(1).toString(),
                        r.value(2).isNull() ? QString() : r.value(2).toString(), id});
        }
        id = conn.scalar(QStringLiteral("SELECT InsuranceID FROM insurance WHERE CompanyID = ?"), {id}).toInt();
    }
    return out;
}

QList<QPair<QString, QString>> productGroups(Connection& conn) {
    QList<QPair<QString, QString>> out;
    const Recordset rs = conn.openRecordset(QStringLiteral("SELECT GPName, GPCode FROM productgroup ORDER BY GPName"));
    for (Recordset r = rs; !r.eof(); r.moveNext()) out.append({r.value(0).toString(), r.value(1).toString()});
    return out;
}

QString accountName(Connection& conn, const QString& type, const QString& accountCode) {
    if (type == kInsurance) {
        const QVariant name =
            conn.scalar(QStringLiteral("SELECT HeadName FROM AccountHead WHERE HeadCode = ?"), {accountCode.toInt()});
        return name.isNull() ? QStringLiteral("Insurance Companies") : name.toString();
    }
    return conn.scalar(QStringLiteral("SELECT LedName FROM AccountLedger WHERE LedCode = ?"), {accountCode}).toString();
}

bool isCompanyExisting(Connection& conn, const QString& name, const QString& type, const QString& accountName) {
    if (exists(conn, QStringLiteral("SELECT 1 FROM insurance WHERE CompanyName LIKE ? ESCAPE '!' AND CompanyType = ?"),
               {escapeLike(name), type}))
        return true;
    if (type == kInsurance)
        return exists(conn, QStringLiteral("SELECT 1 FROM AccountHead WHERE HeadName LIKE ? ESCAPE '!'"),
                      {escapeLike(accountName.left(50))});
    return exists(conn, QStringLiteral("SELECT 1 FROM AccountLedger WHERE LedName LIKE ? ESCAPE '!'"),
                  {escapeLike(accountName.left(50))});
}

const CodeNamer kInsuranceNamers[1] = {
    {"insurance", "InsuranceID", "companies insured under it"},
};

bool isCompanyReferred(Connection& conn, int companyId, const QString& type, const QString& accountCode) {
    if (companyId != 0 && !CodeNamers::namedBy(conn, kInsuranceNamers, QString::number(companyId)).isEmpty()) return true;
    if (accountCode.trimmed().isEmpty()) return false;
    if (type == kWorking) return LedgerStore::namedAnywhere(conn, accountCode, "Insurance");
    return !CodeNamers::namedBy(conn, AccountChart::kGroupNamers, accountCode, "Insurance").isEmpty() ||
           exists(conn, QStringLiteral("SELECT 1 FROM TransactionMaster WHERE CompanyLed = ?"), {accountCode.trimmed()});
}

std::optional<QString> discountsRefusal(const QList<DiscountLine>& discounts) {
    for (const DiscountLine& d : discounts) {
        const std::pair<QString, QString> figures[] = {{QStringLiteral("Company Contribution"), d.contribution},
                                                       {QStringLiteral("Discount"), d.discount}};
        for (const auto& [cell, text] : figures)
            if (const auto past = BillBounds::discountPercent(cell, Money::fromLeadingNumber(text)))
                return d.row > 0 ? *past + QStringLiteral(" (row %1)").arg(d.row) : past;
    }
    return std::nullopt;
}

Outcome save(Connection& conn, const CompanyEntry& e, int* savedId) {
    if (const auto refused = discountsRefusal(e.discounts)) return BillBounds::refusedSave(*refused, kTitle);
    SaveRefusal<Outcome> refuse{kTitle};
    QString removedLedger;
    QString ledgerCode;
    int id = e.id;
    const QString accountName = e.accountName.left(50);
    Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        const int parent = parentHead(conn, e);
        if (parent == 0) return refuse(QStringLiteral("The account head of the insurance company was not found."));
        const bool typeChanged = !e.loadedType.isEmpty() && e.loadedType != e.type;
        const bool held = e.accountCode.toLongLong() != 0;
        // A new type replaces the account: never one that something names.
        if (typeChanged && held && isCompanyReferred(conn, e.id, e.loadedType, e.accountCode))
            return refuse(kTypeKeptText);
        QString account;
        if (e.type == kInsurance) {
            if (typeChanged && held) {
                conn.execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode = ?"), {e.accountCode});
                removedLedger = e.accountCode;
            }
            if (held && !typeChanged &&
                exists(conn, QStringLiteral("SELECT 1 FROM AccountHead WHERE HeadCode = ?"), {e.accountCode.toInt()})) {
                account = e.accountCode;
                conn.execute(QStringLiteral("UPDATE AccountHead SET HeadName = ?, UnderHead = ? WHERE HeadCode = ?"),
                             {accountName, parent, account.toInt()});
            } else {
                account = held && !typeChanged ? e.accountCode : GiveNextHeadCode(conn);
                conn.execute(QStringLiteral("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (?, ?, ?)"),
                             {account.toInt(), accountName, parent});
            }
        } else {
            if (typeChanged && held)
                conn.execute(QStringLiteral("DELETE FROM AccountHead WHERE HeadCode = ?"), {e.accountCode.toInt()});
            if (held && !typeChanged &&
                exists(conn, QStringLiteral("SELECT 1 FROM AccountLedger WHERE LedCode = ?"), {e.accountCode})) {
                account = e.accountCode;
                conn.execute(QStringLiteral("UPDATE AccountLedger SET LedName = ?, HeadCode = ? WHERE LedCode = ?"),
                             {accountName, parent, account});
            } else {
                account = held && !typeChanged ? e.accountCode : GiveNextLedCode(conn);
                conn.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES (?, ?, ?)"),
                             {account, accountName, parent});
            }
            ledgerCode = account;
        }
        if (id == 0) {
            id = conn.scalar(QStringLiteral("SELECT COALESCE(MAX(CompanyID), 0) + 1 FROM insurance FOR UPDATE")).toInt();
            conn.execute(QStringLiteral("INSERT INTO insurance (CompanyID, CompanyName, CompanyType, companyaddress, tel, "
                                        "InsuranceID, AccountCode) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {id, e.name, e.type, e.address, e.tel, e.insuranceId, account});
        } else {
            changeRecalled(conn,
                           QStringLiteral("UPDATE insurance SET CompanyName = ?, CompanyType = ?, companyaddress = ?, "
                                          "tel = ?, AccountCode = ?, InsuranceID = ? WHERE CompanyID = ?"),
                           {e.name, e.type, e.address, e.tel, account, e.insuranceId, id},
                           QStringLiteral("The company no longer exists."));
        }
        conn.execute(QStringLiteral("DELETE FROM discount WHERE CompanyID = ?"), {id});
        if (!e.discounts.isEmpty()) {
            // The next keys are taken once, inside the transaction; a failure
            // here ends the save, so no row is written under key 0.
            int next = conn.scalar(QStringLiteral("SELECT COALESCE(MAX(DiscID), 0) + 1 FROM discount FOR UPDATE")).toInt();
            for (const DiscountLine& d : e.discounts)
                conn.execute(QStringLiteral("INSERT INTO discount (DiscID, CompanyID, ProdGroup, CompContribution, Disc) "
                                            "VALUES (?, ?, ?, ?, ?)"),
                             {next++, id, d.groupCode, Money::fromLeadingNumber(d.contribution).toString(),
                              Money::fromLeadingNumber(d.discount).toString()});
        }
        return true;
    });
    out = refuse.orSaved(std::move(out));
    if (out.ok()) {
        if (!removedLedger.isEmpty()) PartyAccounts::cacheDelete(removedLedger);
        if (!ledgerCode.isEmpty()) {
            const QString listed = PartyAccounts::cacheName(ledgerCode);
            if (listed.isEmpty()) PartyAccounts::cacheAdd(ledgerCode, e.name.left(50));
            else if (listed != accountName) PartyAccounts::cacheUpdate(ledgerCode, accountName);
        }
        if (savedId) *savedId = id;
    }
    return out;
}

Outcome remove(Connection& conn, int companyId, const QString& type, const QString& accountCode) {
    SaveRefusal<Outcome> refuse{kTitle};
    Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        if (isCompanyReferred(conn, companyId, type, accountCode))
            return refuse(QStringLiteral("Company with reference can't delete"));
        conn.execute(QStringLiteral("DELETE FROM discount WHERE CompanyID = ?"), {companyId});
        changeRecalled(conn, QStringLiteral("DELETE FROM insurance WHERE CompanyID = ?"), {companyId},
                       QStringLiteral("The company no longer exists."));
        if (type == kInsurance)
            conn.execute(QStringLiteral("DELETE FROM AccountHead WHERE HeadCode = ?"), {accountCode.toInt()});
        else
            conn.execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode = ?"), {accountCode});
        return true;
    });
    out = refuse.orSaved(std::move(out));
    if (out.ok() && type == kWorking) PartyAccounts::cacheDelete(accountCode);
    return out;
}

}  // namespace InsuranceRows
