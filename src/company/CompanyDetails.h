#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Connection;

// The company row (table `company`) as the Company Information window keeps it.
namespace CompanyDetails {

// What the window saves. Texts as typed; the save trims the ones it stores
// trimmed. Address line breaks are "\n" here and stored as "\r\n".
struct Values {
    QString compName, address, city, pin, phNo, cellNo, email;
    QString kgst, cst, tax3, vat, plNo, dlNo1, dlNo2;
    bool taxApplicable = false;
    bool distributor = false;
    QString localCurrency;  // a Code of CurCodes
};

// The stored row's columns by name (null where the column is null); none when
// the table is empty.
std::optional<QVariantMap> readRow(Connection& conn);

struct Currency {
    QString code;
    QString description;
};
// Every currency, by description.
QList<Currency> currencies(Connection& conn);
// The currency word and the word of its fraction (empty for null); none for an
// unknown code.
std::optional<std::pair<QString, QString>> currencyWords(Connection& conn, const QString& code);

// "yyyyMMdd" followed by the digits of hour × minute × second.
QString timestamp(const QDateTime& now);

// Stores the values in one transaction: the company row (updated, or inserted
// when the table is empty), taxes 1-3 and VAT switched off in taxmaster when
// taxes do not apply, and the distributor switches in ParamList (BLNDISTRIBUTOR;
// off also turns BLNANYSUPPLIER off). Throws (DbException) after rolling back.
void save(Connection& conn, const Values& v, const QDateTime& now);

// The program state after a save: company name, address (lines joined by ","),
// currency, tax numbers and switches; with taxes off also the tax names and the
// VAT flag; with the distributor switch off also gBlnAnySupplier.
void applyToProgramState(const Values& v);

}  // namespace CompanyDetails
