#include "settings/VoucherNumbers.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"

namespace {

const QString kTitle = QStringLiteral("Set voucher numbers");

QString usedNumbersSql(const VoucherNumbers::VoucherCode& c, const QString& what) {
    return c.inLedger ? QStringLiteral("SELECT %1 FROM GeneralLedger WHERE VType = ?").arg(what)
                      : QStringLiteral("SELECT %1 FROM TransactionMaster WHERE TransType = ?").arg(what);
}

// The largest number in use for the code, 0 when none.
qint64 largestInUse(Connection& conn, const VoucherNumbers::VoucherCode& c) {
    return conn.scalar(usedNumbersSql(c, QStringLiteral("MAX(VNo)")), {c.code}).toLongLong();
}

}  // namespace

const QList<VoucherNumbers::VoucherCode>& VoucherNumbers::codes() {
    static const QList<VoucherCode> list = {
        {"BP", "Bank Payment", true},         {"BR", "Bank Receipt", true},
        {"CP", "Cash Payment", true},         {"CR", "Cash Receipt", true},
        {"CN", "Credit Note", true},          {"DR", "Debit Note", true},
        {"DN", "Delivery Note", false},       {"MR", "Material Receipt", false},
        {"EX", "Excess", false},              {"SH", "Shortage", false},
        {"DG", "Damage", false},              {"JE", "Journal Entry", true},
        {"JP", "Opening Balance", true},      {"PR", "Purchase Return", false},
        {"PI", "Purchase Invoice", false},    {"PP", "Purchase Estimation", false},
        {"PS", "Sales Estimation", false},    {"SI", "Sales Invoice", false},
        {"SR", "Sales Return", false},        {"CS", "Counter Sales", false},
    };
    return list;
}

qint64 VoucherNumbers::shown(Connection& conn, int index, QString* inUseFailure) {
    const VoucherCode& c = codes().at(index);
    // The counter as a number: "100" is above "99".
    const qint64 next =
        conn.scalar(QStringLiteral("SELECT MAX(CAST(ParamValue AS DECIMAL(20,0))) FROM ParamList "
                                   "WHERE ParamName = ? AND ParamType = 3"),
                    {c.code})
            .toLongLong() +
        1;
    if (c.code != QLatin1String("PR") && c.code != QLatin1String("PI") && c.code != QLatin1String("PP")) return next;
    if (!inUseFailure) return std::max(next, largestInUse(conn, c) + 1);
    const int errorsBefore = int(conn.errors().size());
    try {
        return std::max(next, largestInUse(conn, c) + 1);
    } catch (const std::exception& e) {
        conn.truncateErrors(errorsBefore);
        *inUseFailure = errorText(e);
        return next;
    }
}

Outcome VoucherNumbers::apply(Connection& conn, const QList<qint64>& typed, int* refusedBox) {
    if (refusedBox) *refusedBox = -1;
    OutcomeRefusal refuse{kTitle};
    int refused = -1;
    const Outcome out = refuse.inTransaction(conn, [&] {
        refused = -1;
        for (int i = 0; i < codes().size() && i < typed.size(); ++i) {
            const VoucherCode& c = codes()[i];
            const qint64 number = typed[i];
            if (number < largestInUse(conn, c) + 1) {
                const bool used =
                    !conn.scalar(usedNumbersSql(c, QStringLiteral("1")) + QStringLiteral(" AND VNo = ? LIMIT 1"),
                                 {c.code, number})
                         .isNull();
                if (used || number == 0) {
                    refused = i;
                    return refuse(used ? QStringLiteral("This voucher number is already used. Enter a unique number")
                                       : QStringLiteral("This voucher number is invalid. Enter a unique number"));
                }
            }
            // A counter row missing (the box showed 1) is made, so that the number typed is stored.
            const QString counter = QString::number(number - 1);
            if (conn.execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ? AND ParamType = 3"),
                             {counter, c.code}) == 0)
                executeStrict(conn, QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES (?, 3, ?)"),
                              {c.code, counter});
        }
        return true;
    });
    if (refuse.refused && refusedBox) *refusedBox = refused;
    return refuse.orSaved(out ? out : Outcome::failure(out.message(), kTitle));
}
