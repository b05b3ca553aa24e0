#include "company/CompanyDetails.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/db/SaveTransaction.h"


namespace {

QString stored(const QString& address) {
    QString s = address;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

}  // namespace

std::optional<QVariantMap> CompanyDetails::readRow(Connection& conn) {
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT * FROM company LIMIT 1"));
    if (rs.eof()) return std::nullopt;
    QVariantMap row;
    for (int i = 0; i < rs.fieldCount(); ++i) row.insert(rs.fieldName(i).toLower(), rs.value(i));
    return row;
}

QList<CompanyDetails::Currency> CompanyDetails::currencies(Connection& conn) {
    QList<Currency> list;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT Code, Description FROM CurCodes ORDER BY Description"));
         !rs.eof(); rs.moveNext())
        list.append({rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Description"))});
    return list;
}

std::optional<std::pair<QString, QString>> CompanyDetails::currencyWords(Connection& conn, const QString& code) {
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT Currency, Cnge FROM CurCodes WHERE Code = ?"), {code});
    if (rs.eof()) return std::nullopt;
    return std::make_pair(rs.text(QStringLiteral("Currency")), rs.text(QStringLiteral("Cnge")));
}

QString CompanyDetails::timestamp(const QDateTime& now) {
    const QTime t = now.time();
    return now.date().toString(QStringLiteral("yyyyMMdd")) + QString::number(t.hour() * t.minute() * t.second());
}

void CompanyDetails::save(Connection& conn, const Values& v, const QDateTime& now) {
    const QVariantList common = {v.compName.trimmed(), stored(v.address.trimmed()), v.city.trimmed(),
                                 v.pin.trimmed(),      v.phNo,                      v.cellNo.trimmed(),
                                 v.email.trimmed(),    v.kgst,                      v.cst,
                                 v.tax3,               v.vat,                       v.plNo.trimmed(),
                                 v.dlNo1.trimmed(),    v.dlNo2,                     v.taxApplicable ? 1 : 0,
                                 v.distributor ? 1 : 0, v.localCurrency,            v.localCurrency};
    runInTransaction(conn, [&] {
        QVariantList update = common;
        update << timestamp(now);
        const int matched = conn.execute(
            QStringLiteral("UPDATE company SET CompName = ?, Address = ?, City = ?, Pin = ?, PhNo = ?, CellNo = ?, "
                           "Email = ?, KGST = ?, CST = ?, tax3 = ?, VAT = ?, PLNo = ?, DLNo1 = ?, DLNo2 = ?, "
                           "TaxApplicable = ?, Distributor = ?, LocalCurrency = ?, CurrencyCode = ?, `timestamp` = ?"),
            update);
        if (matched == 0) {
            // The first row takes the licence numbers as typed; later saves trim them.
            QVariantList insert = common;
            insert[11] = v.plNo;
            insert[12] = v.dlNo1;
            conn.execute(QStringLiteral("INSERT INTO company (CompName, Address, City, Pin, PhNo, CellNo, Email, KGST, "
                                        "CST, tax3, VAT, PLNo, DLNo1, DLNo2, TaxApplicable, Distributor, "
                                        "LocalCurrency, CurrencyCode) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         insert);
        }
        if (!v.taxApplicable)
            conn.execute(QStringLiteral("UPDATE taxmaster SET isenabled = 0 WHERE taxcode IN (0, 1, 2, 6)"));
        if (v.distributor)
            conn.execute(QStringLiteral("UPDATE ParamList SET ParamValue = '1' WHERE ParamName = 'BLNDISTRIBUTOR'"));
        else
            conn.execute(QStringLiteral(
                "UPDATE ParamList SET ParamValue = '0' WHERE ParamName IN ('BLNDISTRIBUTOR', 'BLNANYSUPPLIER')"));
    });
}

void CompanyDetails::applyToProgramState(const Values& v) {
    gCompName = v.compName.trimmed();
    QString address = v.address.trimmed();
    address.replace(QStringLiteral("\r\n"), QStringLiteral(","));
    address.replace(QLatin1Char('\n'), QLatin1Char(','));
    gCompAddress = address;
    gLocalCurrency = v.localCurrency;
    gCompVatNo = v.vat;
    gCompKgstNo = v.kgst;
    gCompCstNo = v.cst;
    gTaxApplicable = v.taxApplicable;
    gCompDistributor = v.distributor;
    if (!v.taxApplicable) {
        gTaxLabel1.clear();
        gTaxLabel2.clear();
        gTaxInfo.Tax3Label.clear();
        gTaxInfo.VatSlabs = false;
    }
    if (!v.distributor) gBlnAnySupplier = false;
}
