#include "core/books/AddLessRows.h"

namespace AddLessRows {

bool posts(const AddLessRow& row, const QString& partyName) {
    const QString account = row.account.trimmed();
    const bool kind = row.addLess == QLatin1String("Add") || row.addLess == QLatin1String("Less");
    return kind && !row.amount.isZero() && !account.isEmpty() && (partyName.trimmed().isEmpty() || account != partyName.trimmed());
}

Money postedTotal(const QList<AddLessRow>& rows, const QString& partyName) {
    Money total;
    for (const AddLessRow& r : rows) {
        if (!posts(r, partyName)) continue;
        total += r.addLess == QLatin1String("Add") ? r.amount : -r.amount;
    }
    return total;
}

}  // namespace AddLessRows
