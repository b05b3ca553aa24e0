#include "core/db/DuplicateKey.h"

#include <QRegularExpression>

namespace {

struct UniqueKey {
    const char* key;
    const char* field;
    int leadingParts;  // the composite key's columns before the user's field
};

// The template's unique keys (db/schema), by the server's name of each.
const UniqueKey kKeys[] = {
    {"uq_product_name", "Product name", 0},
    {"uq_productgroup_name", "Product group name", 0},
    {"ux_accountledger_ledname", "Ledger name", 0},
    {"ux_budgetmaster_bname", "Budget name", 0},
    {"ux_depot_dname", "Depot name", 0},
    {"ux_distributor_distname", "Distributor name", 0},
    {"ux_manufacturer_manfname", "Manufacturer name", 0},
    {"uq_shelfdetails_desc", "Shelf", 0},
    {"uq_slabmaster_type_name", "Slab name", 1},
    {"uq_transactionmaster_type_vno", "Voucher number", 1},
    {"PRIMARY", "Code", 0},
};

}  // namespace

QString duplicateKeyText(const QString& serverText) {
    // The key may come qualified by its table ("product.uq_product_name").
    static const QRegularExpression pattern(
        QStringLiteral("^Duplicate entry '(.*)' for key '(?:[^'.]*\\.)?([^'.]*)'$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = pattern.match(serverText.trimmed());
    if (!m.hasMatch()) return QString();
    QString value = m.captured(1);
    const QString key = m.captured(2);
    QString field = QStringLiteral("The entry");
    for (const UniqueKey& k : kKeys) {
        if (key.compare(QLatin1String(k.key), Qt::CaseInsensitive) != 0) continue;
        field = QString::fromLatin1(k.field);
        // A composite key's value joins its columns' values with "-".
        for (int i = 0; i < k.leadingParts; ++i) {
            const qsizetype dash = value.indexOf(QLatin1Char('-'));
            if (dash < 0) break;
            value = value.mid(dash + 1);
        }
        break;
    }
    return QStringLiteral("%1 '%2' already exists.").arg(field, value);
}
