#include "settings/CompanyDefaults.h"

#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/SaveTransaction.h"
#include "core/state/ProgramState.h"
#include "platform/ProgramError.h"
#include "settings/ParamList.h"

namespace CompanyDefaults {

namespace {
const QString kCStock = QStringLiteral("CSTOCK");

QString modeText(bool automatic) { return automatic ? QStringLiteral("A") : QStringLiteral("M"); }
}  // namespace

QList<Item> ledgersUnder(Connection& conn, qint16 head) {
    const QList<qint16> heads = clsAccount(conn).headTree(head);
    QList<Item> items;
    if (heads.isEmpty()) return items;
    QVariantList params;
    const QString marks = LedgerSql::codeMarks(heads, params);
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT LedName, LedCode FROM AccountLedger WHERE HeadCode IN (%1)").arg(marks), params);
    for (; !rs.eof(); rs.moveNext()) items.append({rs.value(0).toString(), rs.value(1).toString()});
    return items;
}

QList<Item> salesmen(Connection& conn) {
    QList<Item> items;
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT EmpID, EmpName FROM Employee WHERE SalesMan = 1 ORDER BY EmpName, EmpID"));
    for (; !rs.eof(); rs.moveNext()) items.append({rs.value(1).toString(), rs.value(0).toString()});
    return items;
}

std::optional<QString> stored(Connection& conn, const QString& key) {
    const auto value = ParamList(conn).value(key, 4);
    if (!value || value->isNull()) return std::nullopt;
    return value->toString();
}

bool closingStockAutomatic(Connection& conn) {
    ParamList params(conn);
    const auto value = params.value(kCStock);
    if (!value) {
        params.insertIfMissing(kCStock, 10, QStringLiteral("A"));
        if (!params.value(kCStock))
            throw ProgramError(QStringLiteral("Failed to insert the parameter value\rPlease Contact the Concerned Person"));
        return true;
    }
    return !value->isNull() && value->toString().trimmed() == QLatin1String("A");
}

void save(Connection& conn, const Choice& choice) {
    ParamList params(conn);
    params.set(QStringLiteral("cash"), 4, choice.cash);
    params.set(QStringLiteral("bank"), 4, choice.bank);
    params.set(QStringLiteral("Depot"), 4, choice.depot ? QString::number(*choice.depot) : QString());
    params.set(QStringLiteral("Salesman"), 4, choice.salesman);
    params.setAnyType(kCStock, modeText(choice.automaticStock));
}

void applyToProgramState(const Choice& choice) {
    gDefaultDepot = choice.depot.value_or(0);
    gSalesmanParam = choice.salesman;
}

Outcome store(Connection& conn, const Choice& choice) {
    Outcome out = saveInTransaction(conn, [&] { save(conn, choice); });
    if (out) applyToProgramState(choice);
    return out;
}

Outcome storeClosingStock(Connection& conn, bool automatic) {
    return saveInTransaction(conn, [&] { ParamList(conn).setAnyType(kCStock, modeText(automatic)); });
}

}  // namespace CompanyDefaults
