#pragma once

#include "core/numbers/Money.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class Connection;
class FlexGrid;

// Rates and attributes of a product or one of its batches, for the document
// windows. Side: 0 the sale side, 1 the purchase side.

// The VAT on a line's free quantity. The batch's price on the product's VAT
// basis (GiveVatOn: 0 MRP, 1 PTR, -1 purrate on the purchase side or Salesrate
// on the sale side, any other basis none) divided by the batch's cf gives the
// unit price (two decimals); the result is M x free quantity x unit price x
// vatPercent / 100, to two decimals, where M is 1 on the sale side and lineCf on
// the purchase side. No batch row, or no price: 0. A failure (including a cf of
// 0 with a price) is shown (information box, fnAppTitle) and gives 0.
Money giveFreeQtyVat(Connection& conn, Quantity freeQuantity, const QString& productCode, const QString& batchCode,
                     qint16 side, Money vatPercent, qint16 lineCf);

// The batch columns that the VAT of a free quantity is priced from, as read.
struct FreeVatPrices {
    QVariant mrp, ptr, salesRate, purRate, cf;
};
// The same VAT from a VAT basis (GiveVatOn) and batch prices already read, for
// callers that read many batches in one query. Throws ConversionError on a cf of
// 0 or null where a price is to be divided.
Money freeQtyVatFrom(qint16 basis, const FreeVatPrices& prices, Quantity freeQuantity, qint16 side, Money vatPercent,
                     qint16 lineCf);
// The same with the free quantity read from the product grid at `row`: column 6
// on the sale side, column 7 on the purchase side. The seventh argument is not used.
Money GiveBatchRate(FlexGrid& grid, const QString& productCode, const QString& batchCode, qint16 side, qint16 row,
                    Money vatPercent, Money unused, qint16 lineCf);
Money GiveBatchRate(Connection& conn, FlexGrid& grid, const QString& productCode, const QString& batchCode,
                    qint16 side, qint16 row, Money vatPercent, Money unused, qint16 lineCf);

// The batch's cf (product code trimmed, batch code as given): 0 when there is no
// such batch, 1 when cf is empty. A failure is shown (fnAppTitle) and gives 0.
qint16 GiveBatchCf(const QString& productCode, const QString& batchCode);
qint16 GiveBatchCf(Connection& conn, const QString& productCode, const QString& batchCode);
// GiveBatchCf's figure for many batches at once, in the order asked, one
// statement for every 100 batches. Throws DbException on a database failure.
QList<qint16> GiveBatchCfs(Connection& conn, const QList<std::pair<QString, QString>>& batches);

// The batch's packing text (product code trimmed, batch code as given); empty
// when there is no such batch or no packing, and after a failure (shown, fnAppTitle).
QString GiveBatchPacking(const QString& productCode, const QString& batchCode);
QString GiveBatchPacking(Connection& conn, const QString& productCode, const QString& batchCode);

// One column of the batch (both codes trimmed), of the column's own type; the
// number 0 when there is no such batch. `column` is a fixed column name (checked
// and quoted). Throws DbException.
QVariant GiveBatchField(const QString& productCode, const QString& batchCode, const QString& column);
QVariant GiveBatchField(Connection& conn, const QString& productCode, const QString& batchCode,
                        const QString& column);

// The rate of the most recent line of the product (and batch, when one is given)
// on a document naming the party: LedCodeDr for "SI", LedCodeCr for "PI"; any
// other type gives 0. Latest date first, then the highest document Code.
// 0 when there is none. Throws DbException.
Money GiveLastRate(const QString& docType, const QString& productCode, const QString& ledgerCode,
                    const QString& batchCode);
Money GiveLastRate(Connection& conn, const QString& docType, const QString& productCode, const QString& ledgerCode,
                    const QString& batchCode);

// 1 for a non-medicine item (category 1) that has at least one batch, else 0. A
// failure is shown (information box, the program's default title) and gives 0.
qint16 GiveCategory(const QString& productCode);
qint16 GiveCategory(Connection& conn, const QString& productCode);

// The name of the product's manufacturer, empty when there is none. Throws DbException.
QString giveManufacturerName(Connection& conn, const QString& productCode);
// Writes that name into column 4 of the grid's current row. A failure is shown
// (information box, "Corvena") and leaves the cell as it was.
void GiveMfrName(const QString& productCode, FlexGrid& grid);
void GiveMfrName(Connection& conn, const QString& productCode, FlexGrid& grid);

// The code of the manufacturer with that (trimmed) name; empty when there is
// none. A failure is shown (fnAppTitle) and gives empty text.
QString GiveMfrCode(const QString& name);
QString GiveMfrCode(Connection& conn, const QString& name);
