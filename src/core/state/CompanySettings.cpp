#include "core/state/CompanySettings.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/state/SettingsCatalogue.h"
#include "platform/Settings.h"

#include <QHash>
#include <QSet>
#include <QPrinterInfo>

#include <functional>
#include <tuple>

SettingsReadError::SettingsReadError(const QString& key, const QString& reason)
    : ProgramError(QStringLiteral("The company setting %1 holds a value that cannot be read (%2).").arg(key, reason)),
      key_(key) {}

namespace {

const QString kInvalidNull = QStringLiteral("Invalid use of Null");

QString storedText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

void applyDefaultPrinter() {
    gPrinter = QPrinterInfo::defaultPrinter();
    gPrinterPort = QPrinterInfo::defaultPrinterName();
}

using Rule = SettingsCatalogue::Rule;

// The keys of the company load and of the reload, from the settings catalogue
// (compared with the trimmed, upper-cased ParamName).
QHash<QString, Rule> rulesOf(Rule SettingsCatalogue::Key::*which) {
    QHash<QString, Rule> rules;
    for (const SettingsCatalogue::Key& k : SettingsCatalogue::keys())
        if (k.*which) rules.insert(SettingsCatalogue::normalName(k.name), k.*which);
    return rules;
}

const QHash<QString, Rule>& companyRules() {
    static const QHash<QString, Rule> rules = rulesOf(&SettingsCatalogue::Key::atOpen);
    return rules;
}

const QHash<QString, Rule>& reloadRules() {
    static const QHash<QString, Rule> rules = rulesOf(&SettingsCatalogue::Key::atReload);
    return rules;
}

// ---- all-or-nothing ---------------------------------------------------------------------

auto companyFields() {
    return std::tie(gTaxName1, gTaxName2, gPrinter, gPrinterPort, gDecimalPlaces, gDefaultDepot, gSalesmanParam,
                    gRateEdit, gKgstCst, gCurrencyName, gFractionName, gShowTaxInfo, gDbVersion, gAutoPCode,
                    gBlnPurDue, gBlnSalesDue, gBlnArea, gBlnSalesman, gBlnRegNo, gBlnSkipFree, gBlnSkipFreeR,
                    gBlnSkipDiscPer, gBlnSkipDiscPerR, gBlnSkipDiscAmt, gRoundOff, gExceedBudget, gBlnRaiseDm4Sr,
                    gShortExpiring, gFontName, gFontSize, gBlnHideNoStock, gBlnPatient, gBlnDoctor, gBlnPurInvoiceNo, gBlnReplacementPur,
                    gBlnDepot, gBlnAnySupplier, gBlnMultiCurrency, gBlnDayClosing, gDayClosing, gBlnInsurance,
                    gBlnManufacturer, gBlnVatOnMrp, gBlnEditLock, gEditLockType, gEditLockDays, gBlockDate,
                    gBlnChkCredit, gBlnCrLimit, gBlnOpBal, gBlnBillOpBal, gBlnDiscAfter, gBlnVatForFree, gBlnDosage,
                    gDosLang, gBlnCess, gTaxLabel1, gTaxLabel2, gTaxInfo.Tax3Label, gTaxInfo.VatSlabs, gVatEnabled,
                    gCessLabel, gCompName, gCompAddress, gTaxApplicable, gCompDistributor, gLocalCurrency, gCompVatNo,
                    gCompKgstNo, gCompCstNo);
}

auto reloadFields() {
    return std::tie(gSalesFree, gPurFree, gNStock, gPeriodFrom, gPeriodTo, gBlnManufacturer, gBlnMultiSaleRate,
                    gDefSalesRate, gBlnEditLock, gEditLockType, gEditLockDays, gBlockDate, gBlnVatOnMrp);
}

// Runs `load`; when it throws, every field of `fields` gets its value from before.
template <class Fields, class F>
void allOrNothing(Fields fields, F&& load) {
    const auto saved = std::apply([](const auto&... f) { return std::make_tuple(f...); }, fields);
    try {
        load();
    } catch (...) {
        fields = saved;
        throw;
    }
}

void resetCompanyFields() {
    std::apply([](auto&... f) { ((f = std::remove_reference_t<decltype(f)>{}), ...); }, companyFields());
    gDecimalPlaces = 3;
    gShortExpiring = QStringLiteral("1-0");
    gFontName = QStringLiteral("MS Sans Serif");
    gFontSize = 8;
    gDayClosing = QTime(18, 0);
    gAutoPCode = true;
    applyDefaultPrinter();
}

void applyRow(const QHash<QString, Rule>& rules, const QString& key, const QString& storedName, const QVariant& value) {
    const auto it = rules.constFind(key);
    if (it == rules.constEnd()) return;
    try {
        it.value()(value);
    } catch (const ConversionError& e) {
        throw SettingsReadError(storedName, e.description());
    }
}

void loadParamList(Connection& conn) {
    const auto& rules = companyRules();
    QStringList marks;
    QVariantList keys;
    for (auto it = rules.constBegin(); it != rules.constEnd(); ++it) {
        marks << QStringLiteral("?");
        keys << it.key();
    }
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT ParamName, ParamValue FROM ParamList "
                                                     "WHERE UPPER(TRIM(ParamName)) IN (%1) ORDER BY ParamName")
                                          .arg(marks.join(QLatin1Char(','))),
                                      keys);
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs.text(QStringLiteral("ParamName"));
        const QString key = SettingsCatalogue::normalName(name);
        const QVariant value = rs.value(QStringLiteral("ParamValue"));
        applyRow(rules, key, name, value);
    }
}

void loadTaxes(Connection& conn) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT taxcode, taxname, isenabled FROM taxmaster WHERE taxcode IN (0, 1, 2, 3, 6, 7)"));
    for (; !rs.eof(); rs.moveNext()) {
        const int code = rs.value(QStringLiteral("taxcode")).toInt();
        const QVariant enabledValue = rs.value(QStringLiteral("isenabled"));
        const bool enabled = !enabledValue.isNull() && enabledValue.toInt() == 1;
        const QVariant name = rs.value(QStringLiteral("taxname"));
        if (code == 3) gVatEnabled = enabled;
        if (code == 6) gTaxInfo.VatSlabs = enabled;
        if (!enabled || code == 3 || code == 6) continue;
        if (name.isNull()) throw SettingsReadError(QStringLiteral("taxmaster %1").arg(code), kInvalidNull);
        const QString text = name.toString();
        switch (code) {
        case 0: gTaxLabel1 = text; break;
        case 1: gTaxLabel2 = text; break;
        case 2: gTaxInfo.Tax3Label = text; break;
        case 7: gCessLabel = text; break;
        default: break;
        }
    }
}

void loadCompanyRow(Connection& conn) {
    Recordset rs = conn.openRecordset(QStringLiteral(
        "SELECT CompName, Address, Distributor, TaxApplicable, LocalCurrency, vat, kgst, cst FROM company LIMIT 1"));
    if (rs.eof()) return;
    auto column = [&](const char* name) { return rs.value(QLatin1String(name)); };
    auto truth = [&](const char* name) {
        try {
            return textTruth(column(name));
        } catch (const ConversionError& e) {
            throw SettingsReadError(QStringLiteral("company.%1").arg(QLatin1String(name)), e.description());
        }
    };
    if (!column("CompName").isNull()) gCompName = column("CompName").toString();
    if (!column("Address").isNull())
        gCompAddress = column("Address").toString().replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (!column("TaxApplicable").isNull()) gTaxApplicable = truth("TaxApplicable");
    if (!column("Distributor").isNull()) gCompDistributor = truth("Distributor");
    if (!column("LocalCurrency").isNull()) gLocalCurrency = column("LocalCurrency").toString();
    gCompVatNo = storedText(column("vat"));
    gCompKgstNo = storedText(column("kgst"));
    gCompCstNo = storedText(column("cst"));
}

// The company details a Null column of the company row leaves as they were.
auto companyDetails() { return std::tie(gCompName, gCompAddress, gTaxApplicable, gCompDistributor, gLocalCurrency); }

// The company load; with `keepDetails`, the company row is read over the
// values the company details held before the load (not over the empty or
// ParamList ones), so a Null column (or no company row) leaves them as they were.
void loadCompanySettings(Connection& conn, bool keepDetails) {
    allOrNothing(companyFields(), [&] {
        const auto earlier = std::apply([](const auto&... f) { return std::make_tuple(f...); }, companyDetails());
        resetCompanyFields();
        gTaxName1 = GetSetting(QStringLiteral("Standard"), QStringLiteral("Tax1"), QStringLiteral("Tax 1"));
        gTaxName2 = GetSetting(QStringLiteral("Standard"), QStringLiteral("Tax2"), QStringLiteral("Tax 2"));
        loadParamList(conn);
        loadTaxes(conn);
        if (keepDetails) companyDetails() = earlier;
        loadCompanyRow(conn);
    });
}

}  // namespace

void LoadCompanySettings(Connection& conn) { loadCompanySettings(conn, false); }

void LoadCompanySettingsAfterRestore(Connection& conn) {
    const QString labels[3] = {gTaxLabel1, gTaxLabel2, gTaxInfo.Tax3Label};
    QString* const fields[3] = {&gTaxLabel1, &gTaxLabel2, &gTaxInfo.Tax3Label};
    loadCompanySettings(conn, true);
    QSet<int> enabled;
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT taxcode FROM taxmaster WHERE taxcode IN (0, 1, 2) AND isenabled = 1"));
    for (; !rs.eof(); rs.moveNext()) enabled.insert(rs.value(QStringLiteral("taxcode")).toInt());
    for (int code = 0; code < 3; ++code)
        if (!enabled.contains(code)) *fields[code] = labels[code];
}

void LoadSettingsReload(Connection& conn) {
    allOrNothing(reloadFields(), [&] {
        gSalesFree = false;
        gPurFree = false;
        gNStock = 0;
        gPeriodFrom = QDate();
        gPeriodTo = QDate();
        gBlnMultiSaleRate = false;
        gDefSalesRate = QStringLiteral("SalesRate");
        const auto& rules = reloadRules();
        Recordset rs = conn.openRecordset(
            QStringLiteral("SELECT ParamName, ParamValue FROM ParamList WHERE ParamType IN (2, 6, 111)"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString name = rs.text(QStringLiteral("ParamName"));
            applyRow(rules, SettingsCatalogue::reloadName(name), name, rs.value(QStringLiteral("ParamValue")));
        }
    });
}
