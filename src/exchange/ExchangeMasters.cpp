#include "exchange/ExchangeMasters.h"

#include "platform/BCombo.h"

namespace ExchangeMasters {

const QList<Master>& masters() {
    static const QList<Master> list = {
        {QStringLiteral("Account Ledger"), QStringLiteral("accountledger")},
        {QStringLiteral("Account Group"), QStringLiteral("accounthead")},
        {QStringLiteral("Manufacturer"), QStringLiteral("manufacturer")},
        {QStringLiteral("Distributor"), QStringLiteral("distributor")},
        {QStringLiteral("Doctor"), QStringLiteral("doctors")},
        {QStringLiteral("Shelf"), QStringLiteral("shelfdetails")},
        {QStringLiteral("Generic Name"), QStringLiteral("genericnames")},
        {QStringLiteral("Product"), QStringLiteral("product")},
        {QStringLiteral("Product Batch"), QStringLiteral("productbatch")},
        {QStringLiteral("Product Group"), QStringLiteral("productgroup")},
    };
    return list;
}

void fill(BCombo& list) {
    list.Clear();
    for (const Master& m : masters()) {
        list.AddItem(m.caption);
        list.setItemText(list.NewIndex(), m.key);
    }
}

QString chosenKey(const BCombo& list) {
    return list.ListIndex() < 0 ? QString() : list.ItemText(list.ListIndex());
}

}  // namespace ExchangeMasters
