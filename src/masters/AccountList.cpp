#include "masters/AccountList.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

namespace AccountList {

namespace {

const QString kLedgerSelect = QStringLiteral(
    "L.LedCode as 'Ledger Code', L.LedName as 'Ledger Head', H.HeadName as 'Group Name' "
    " , L.Address, L.City, L.PinCode, L.Cperson as ContactPerson "
    " , L.PhoneNo, L.FaxNo, L.CellPhone, L.Email");
const QString kGroupSelect =
    QStringLiteral("A.HeadCode as 'Group Code', A.HeadName as 'Group/Sub Group Name', B.HeadName as Under ");

// The typed text as the start of a LIKE pattern, its wildcards plain.
QString startsWith(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return t + QLatin1Char('%');
}

}  // namespace

DataTable groups(Connection& conn) {
    return conn
        .openRecordset(QStringLiteral("Select ") + kGroupSelect +
                       QStringLiteral(" from AccountHead A left join AccountHead B on A.UnderHead=B.HeadCode "
                                      "order by A.UnderHead, A.HeadCode"))
        .detach();
}

DataTable ledgers(Connection& conn) {
    return conn
        .openRecordset(QStringLiteral("select ") + kLedgerSelect +
                       QStringLiteral(" From AccountLedger L, AccountHead H Where L.HeadCode=H.HeadCode "
                                      "order by L.LedName"))
        .detach();
}

DataTable search(Connection& conn, int kind, const QString& text) {
    const QString pattern = startsWith(text);
    const QString groupSelect = QStringLiteral(
        "select A.HeadCode as 'Group Code', A.HeadName as 'Group Name', B.headname as Under "
        " from AccountHead as A Left Join AccountHead as B on A.UnderHEad=B.headCode ");
    const QString ledgerSelect = QStringLiteral(
        "select L.LedCode as 'Ledger Code', L.LedName as 'Ledger Name', H.HeadName as 'Group Name'"
        " , L.Address, L.City, L.PinCode, L.Cperson as ContactPerson "
        " , L.PhoneNo, L.FaxNo, L.CellPhone, L.Email "
        " from AccountLedger as L, AccountHead as H where L.HeadCode=H.HeadCode and ");
    switch (kind) {
    case GroupName:
        return conn.openRecordset(groupSelect + QStringLiteral("where A.HeadName like ? order by A.HeadName"), {pattern})
            .detach();
    case GroupUnder:
        return conn
            .openRecordset(groupSelect + QStringLiteral("where A.UnderHead in (select C.HeadCode from AccountHead as C "
                                                        "where C.HeadName like ?) order by A.HeadName"),
                           {pattern})
            .detach();
    case LedgerCode:
        return conn.openRecordset(ledgerSelect + QStringLiteral("L.LedCode like ? order by L.LedName"), {pattern})
            .detach();
    case LedgerName:
        return conn.openRecordset(ledgerSelect + QStringLiteral("L.LedName like ? order by L.LedName"), {pattern})
            .detach();
    case LedgerUnder:
        return conn.openRecordset(ledgerSelect + QStringLiteral("H.HeadName like ? order by L.LedName"), {pattern})
            .detach();
    default:
        return DataTable();
    }
}

QString sortSelect(bool ledgerPage) { return ledgerPage ? kLedgerSelect : kGroupSelect; }

QString sortFrom(bool ledgerPage) {
    return ledgerPage ? QStringLiteral("AccountLedger L, AccountHead H Where L.HeadCode=H.HeadCode")
                      : QStringLiteral("AccountHead A left join AccountHead B on A.UnderHead=B.HeadCode");
}

QString sortField(bool ledgerPage, int column) {
    if (column < 0) return QString();
    if (ledgerPage) {
        static const char* const kFields[] = {"L.ledName", "L.ledName", "H.HeadName", "L.Address",
                                              "L.City",    "L.Pincode", "L.Cperson",  "L.PhoneNo",
                                              "L.FaxNo",   "L.CellPhone", "L.Email"};
        return column <= 10 ? QString::fromLatin1(kFields[column]) : QString();
    }
    if (column <= 1) return QStringLiteral("A.HeadName");
    return column == 2 ? QStringLiteral("B.headname") : QString();
}

}  // namespace AccountList
