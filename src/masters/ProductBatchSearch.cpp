#include "masters/ProductBatchSearch.h"

#include "core/db/Connection.h"

namespace ProductBatchSearch {

QStringList optionNames() {
    return {QStringLiteral("All Groups"),   QStringLiteral("Group Code"),   QStringLiteral("Group Name"),
            QStringLiteral("Group Description"), QStringLiteral("Product Code"), QStringLiteral("Product Name")};
}

int pageOf(int option) { return option >= ProductCode ? 1 : 0; }

DataTable find(Connection& conn, int option, const QString& text) {
    const QString groups =
        QStringLiteral("SELECT GpCode AS Code, GpName AS GroupName, GpDesc AS Description FROM productgroup ");
    const QString products = QStringLiteral(
        "SELECT p.PCode AS Code, p.PName AS ProductName, g.GpName AS GroupName, p.MinLmt AS MinLmt, "
        "p.MaxLmt AS MaxLmt, p.PDesc AS Description, p.shelfcode AS Shelf, p.manfcode AS Mftr, "
        "p.purpose AS Usage1 FROM product p JOIN productgroup g ON g.GpCode = p.GpCode ");
    QString sql;
    QVariantList params{text};
    switch (option) {
    case AllGroups:
        sql = groups + QStringLiteral("ORDER BY GpName");
        params.clear();
        break;
    case GroupCode: sql = groups + QStringLiteral("WHERE GpCode LIKE CONCAT(?, '%')"); break;
    case GroupName: sql = groups + QStringLiteral("WHERE GpName LIKE CONCAT(?, '%') ORDER BY GpName"); break;
    case GroupDescription:
        sql = groups + QStringLiteral("WHERE GpDesc LIKE CONCAT('%', ?, '%') ORDER BY GpName");
        break;
    case ProductCode: sql = products + QStringLiteral("WHERE p.PCode = ? ORDER BY p.PName"); break;
    case ProductName: sql = products + QStringLiteral("WHERE p.PName LIKE CONCAT(?, '%') ORDER BY p.PName"); break;
    default: return DataTable();
    }
    return conn.openRecordset(sql, params).detach();
}

}  // namespace ProductBatchSearch
