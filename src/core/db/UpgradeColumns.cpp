#include "core/db/UpgradeColumns.h"

#include <stdexcept>

const QList<UpgradeColumn>& UpgradeColumns::all() {
    static const QList<UpgradeColumn> columns = {
        {"LedBalanceDet", "Balance", "DECIMAL(18,4) NOT NULL", "VDate"},
        {"TransactionDetail", "DosCode", "VARCHAR(10) DEFAULT NULL", "Grsamt"},
        {"productslab", "Cess", "INT DEFAULT NULL", "Purchase"},
        {"productslab", "CessOn", "INT DEFAULT NULL", "Cess"},
        {"TransactionDetail", "CESS", "DECIMAL(18,4) DEFAULT NULL", "DosCode"},
        {"TransactionDetail", "CESSAMT", "DECIMAL(18,4) DEFAULT NULL", "CESS"},
        {"CounterSales", "Cess", "DECIMAL(18,4) DEFAULT NULL", "DiscAmt"},
        {"CounterSales", "CessAmt", "DECIMAL(18,4) DEFAULT NULL", "Cess"},
        {"Product", "Category", "TINYINT(1) DEFAULT 0", "Chemcomb"},
        {"Product", "ReOrdLmt", "INT(11) DEFAULT NULL", "MaxLmt"},
        {"TransactionMaster", "POS", "TINYINT(1) NOT NULL DEFAULT '0'", "VatForFree"},
        {"GeneralLedger", "TVBillNo", "VARCHAR(20) NULL DEFAULT NULL", "TVNo"},
        {"CounterSales", "InvDate", "DATE NULL DEFAULT NULL", "CessAmt"},
        {"CounterSales", "LineAmt", "DECIMAL(18,4) NULL DEFAULT NULL", "InvDate"},
        {"CounterSales", "FreeVat", "DECIMAL(18,4) NULL DEFAULT NULL", "LineAmt"},
        {"TransactionDetail", "InvDate", "DATE NULL DEFAULT NULL", "netrate"},
        {"TransactionDetail", "tax1per", "DECIMAL(9,3) NULL DEFAULT NULL", "InvDate"},
        {"TransactionDetail", "tax2per", "DECIMAL(9,3) NULL DEFAULT NULL", "tax1per"},
        {"TransactionDetail", "tax3per", "DECIMAL(9,3) NULL DEFAULT NULL", "tax2per"},
        {"TransactionDetail", "SalesRate2", "DECIMAL(18,4) NULL DEFAULT NULL", "tax3per"},
        {"TransactionDetail", "PTR", "DECIMAL(18,4) NULL DEFAULT NULL", "SalesRate2"},
        {"TransactionDetail", "CompContribPer", "DECIMAL(9,3) NULL DEFAULT NULL", "PTR"},
        {"TransactionDetail", "CompDiscPer", "DECIMAL(9,3) NULL DEFAULT NULL", "CompContribPer"},
        {"LedBalanceDet", "DueDays", "SMALLINT NULL DEFAULT NULL", "Balance"},
        {"productbatch", "BarcodeDigits", "TINYINT NOT NULL DEFAULT 0", "displayrate"},
    };
    return columns;
}

const UpgradeColumn& UpgradeColumns::of(const QString& table, const QString& column) {
    for (const UpgradeColumn& c : all())
        if (table.compare(QLatin1String(c.table), Qt::CaseInsensitive) == 0 &&
            column.compare(QLatin1String(c.column), Qt::CaseInsensitive) == 0)
            return c;
    throw std::out_of_range("no upgrade column " + table.toStdString() + "." + column.toStdString());
}

bool UpgradeColumns::added(const QString& table, const QString& column) {
    for (const UpgradeColumn& c : all())
        if (table.compare(QLatin1String(c.table), Qt::CaseInsensitive) == 0 &&
            column.compare(QLatin1String(c.column), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
