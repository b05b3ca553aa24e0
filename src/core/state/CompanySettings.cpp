#include "core/state/CompanySettings.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "platform/Settings.h"

#include <QHash>
#include <QPrinterInfo>

#include <functional>
#include <tuple>

SettingsReadError::SettingsReadError(const QString& key, const QString& reason)
    : ProgramError(QStringLiteral("The company setting %1 holds a value that cannot be read (%2).").arg(key, reason)),
      key_(key) {}

namespace {

const QString kInvalidNull = QStringLiteral("Invalid use of Null");

// ---- reading rules ------------------------------------------------------------------

QString storedText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QString trimmedText(const QVariant& v) { return storedText(v).trimmed(); }

void requireValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) throw ConversionError(kInvalidNull);
}

// Number test: the leading number is not zero; Null counts as empty text.
bool numberTest(const QVariant& v) { return Val(storedText(v)) != 0; }

bool numberTestNullFails(const QVariant& v) {
    requireValue(v);
    return numberTest(v);
}

bool trimmedTruth(const QVariant& v) {
    requireValue(v);
    return textTruth(v.toString().trimmed());
}

quint8 leadingByteNullFails(const QVariant& v) {
    requireValue(v);
    return toByte(Val(v.toString()));
}

qint16 leadingInt16NullFails(const QVariant& v) {
    requireValue(v);
    return toInt16(Val(v.toString()));
}

QDate periodDate(const QVariant& v) {
    requireValue(v);
    const auto d = parseDate(v.toString());
    if (!d) throw ConversionError(QStringLiteral("Type mismatch"));
    return *d;
}

// The installed printer of that name, else the system's default printer; the
// port is always the queue of the printer taken, so a stored name of a printer
// that is not installed never reaches the text printing.
void applyPrinterPort(const QVariant& v) {
    const QString name = trimmedText(v);
    QPrinterInfo info = name.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        gPrinter = QPrinterInfo::defaultPrinter();
        gPrinterPort = QPrinterInfo::defaultPrinterName();
        return;
    }
    gPrinter = info;
    gPrinterPort = info.printerName();
}

void applyDefaultPrinter() {
    gPrinter = QPrinterInfo::defaultPrinter();
    gPrinterPort = QPrinterInfo::defaultPrinterName();
}

using Rule = std::function<void(const QVariant&)>;

// The keys of the company load (compared with the trimmed, upper-cased ParamName).
const QHash<QString, Rule>& companyRules() {
    static const QHash<QString, Rule> rules = {
        {QStringLiteral("PRINTERPORT"), [](const QVariant&) {}},  // applied apart: its errors are ignored
        {QStringLiteral("DECIMALPLACES"),
         [](const QVariant& v) {
             gDecimalPlaces = toInt16(strictNumberOrThrow(GiveDecimalPlaces(storedText(v))));
         }},
        {QStringLiteral("DEPOT"), [](const QVariant& v) { gDefaultDepot = toInt16(Val(storedText(v))); }},
        {QStringLiteral("SALESMAN"),
         [](const QVariant& v) {
             requireValue(v);
             gSalesmanParam = v.toString();
         }},
        {QStringLiteral("RATEEDIT"), [](const QVariant& v) { gRateEdit = numberTest(v); }},
        {QStringLiteral("KGST-CST"), [](const QVariant& v) { gKgstCst = numberTest(v); }},
        {QStringLiteral("CURRENCY"), [](const QVariant& v) { gCurrencyName = trimmedText(v); }},
        {QStringLiteral("FRACTION"), [](const QVariant& v) { gFractionName = trimmedText(v); }},
        {QStringLiteral("SHOW_TAX_INFO"), [](const QVariant& v) { gShowTaxInfo = numberTest(v); }},
        {QStringLiteral("VERSION"), [](const QVariant& v) { gDbVersion = trimmedText(v); }},
        {QStringLiteral("AUTOPCODE"),
         [](const QVariant& v) { gAutoPCode = trimmedText(v) != QLatin1String("0"); }},
        {QStringLiteral("BLNPURDUE"), [](const QVariant& v) { gBlnPurDue = absoluteTruth(v); }},
        {QStringLiteral("BLNSALESDUE"), [](const QVariant& v) { gBlnSalesDue = absoluteTruth(v); }},
        {QStringLiteral("BLNAREA"), [](const QVariant& v) { gBlnArea = absoluteTruth(v); }},
        {QStringLiteral("BLNSALESMAN"), [](const QVariant& v) { gBlnSalesman = absoluteTruth(v); }},
        {QStringLiteral("BLNREGNO"), [](const QVariant& v) { gBlnRegNo = absoluteTruth(v); }},
        {QStringLiteral("BLNSKIPFREE"), [](const QVariant& v) { gBlnSkipFree = absoluteTruth(v); }},
        {QStringLiteral("BLNSKIPFREER"), [](const QVariant& v) { gBlnSkipFreeR = absoluteTruth(v); }},
        {QStringLiteral("BLNSKIPDISCPER"), [](const QVariant& v) { gBlnSkipDiscPer = absoluteTruth(v); }},
        {QStringLiteral("BLNSKIPDISCPERR"), [](const QVariant& v) { gBlnSkipDiscPerR = absoluteTruth(v); }},
        {QStringLiteral("BLNSKIPDISCAMT"), [](const QVariant& v) { gBlnSkipDiscAmt = absoluteTruth(v); }},
        {QStringLiteral("ROUNDOFF"), [](const QVariant& v) { gRoundOff = absoluteTruth(v); }},
        {QStringLiteral("EXCEEDBUDGET"), [](const QVariant& v) { gExceedBudget = byteValue(v); }},
        {QStringLiteral("BLNRAISEDM4SR"), [](const QVariant& v) { gBlnRaiseDm4Sr = textTruth(v); }},
        {QStringLiteral("SHORTEXPIRING"),
         [](const QVariant& v) {
             gShortExpiring = trimmedText(v).isEmpty() ? QStringLiteral("1-0") : v.toString();
         }},
        {QStringLiteral("BLNHIDENOSTOCK"), [](const QVariant& v) { gBlnHideNoStock = absoluteTruth(v); }},
        {QStringLiteral("BLNPATIENT"), [](const QVariant& v) { gBlnPatient = numberTest(v); }},
        {QStringLiteral("BLNDOCTOR"), [](const QVariant& v) { gBlnDoctor = numberTest(v); }},
        {QStringLiteral("BLNPURINVOICENO"), [](const QVariant& v) { gBlnPurInvoiceNo = numberTest(v); }},
        {QStringLiteral("BLNREPLACEMENTPUR"), [](const QVariant& v) { gBlnReplacementPur = numberTest(v); }},
        {QStringLiteral("BLNDEPOT"), [](const QVariant& v) { gBlnDepot = numberTest(v); }},
        {QStringLiteral("BLNANYSUPPLIER"), [](const QVariant& v) { gBlnAnySupplier = numberTest(v); }},
        {QStringLiteral("BLNMULTICURRENCY"), [](const QVariant& v) { gBlnMultiCurrency = numberTest(v); }},
        {QStringLiteral("BLNDAYCLOSING"), [](const QVariant& v) { gBlnDayClosing = numberTest(v); }},
        {QStringLiteral("DAYCLOSING"),
         [](const QVariant& v) {
             if (!gBlnDayClosing) {
                 gDayClosing = QTime(18, 0);
                 return;
             }
             if (const auto t = parseTime(storedText(v))) gDayClosing = QTime(t->hour(), t->minute());
         }},
        {QStringLiteral("BLNINSURANCE"), [](const QVariant& v) { gBlnInsurance = numberTest(v); }},
        {QStringLiteral("BLNMANUFACTURER"), [](const QVariant& v) { gBlnManufacturer = numberTest(v); }},
        {QStringLiteral("BLNVATONMRP"), [](const QVariant& v) { gBlnVatOnMrp = numberTest(v); }},
        {QStringLiteral("BLNEDITLOCK"), [](const QVariant& v) { gBlnEditLock = trimmedTruth(v); }},
        {QStringLiteral("EDITLOCKTYPE"), [](const QVariant& v) { gEditLockType = leadingByteNullFails(v); }},
        {QStringLiteral("EDITLOCKDAYS"), [](const QVariant& v) { gEditLockDays = leadingInt16NullFails(v); }},
        {QStringLiteral("BLOCKDATE"), [](const QVariant& v) { gBlockDate = trimmedText(v); }},
        {QStringLiteral("BLNCHKCREDIT"),
         [](const QVariant& v) { gBlnChkCredit = toByte(std::abs(strictNumberOrThrow(v))); }},
        {QStringLiteral("BLNCRLIMIT"), [](const QVariant& v) { gBlnCrLimit = toByte(std::abs(strictNumberOrThrow(v))); }},
        {QStringLiteral("BLNOPBAL"), [](const QVariant& v) { gBlnOpBal = numberTestNullFails(v); }},
        {QStringLiteral("BLNBILLOPBAL"), [](const QVariant& v) { gBlnBillOpBal = numberTestNullFails(v); }},
        {QStringLiteral("BLNDISCAFTER"), [](const QVariant& v) { gBlnDiscAfter = numberTestNullFails(v); }},
        {QStringLiteral("BLNVATFORFREE"), [](const QVariant& v) { gBlnVatForFree = numberTestNullFails(v); }},
        {QStringLiteral("BLNDOSAGE"), [](const QVariant& v) { gBlnDosage = numberTestNullFails(v); }},
        {QStringLiteral("DOSLANG"), [](const QVariant& v) { gDosLang = trimmedText(v); }},
        {QStringLiteral("BLNCESS"), [](const QVariant& v) { gBlnCess = numberTestNullFails(v); }},
        {QStringLiteral("COMPNAME"), [](const QVariant& v) { gCompName = trimmedText(v).toUpper(); }},
        {QStringLiteral("COMPADD"),
         [](const QVariant& v) {
             gCompAddress = trimmedText(v).toUpper().replace(QLatin1Char('\r'), QLatin1Char(' '));
         }},
    };
    return rules;
}

// The keys of the reload (compared with the lower-cased ParamName, not trimmed).
const QHash<QString, Rule>& reloadRules() {
    static const QHash<QString, Rule> rules = {
        {QStringLiteral("salesfree"), [](const QVariant& v) { gSalesFree = absoluteTruth(v); }},
        {QStringLiteral("purfree"), [](const QVariant& v) { gPurFree = absoluteTruth(v); }},
        {QStringLiteral("nstock"), [](const QVariant& v) { gNStock = byteValue(v); }},
        {QStringLiteral("periodfrom"), [](const QVariant& v) { gPeriodFrom = periodDate(v); }},
        {QStringLiteral("periodto"), [](const QVariant& v) { gPeriodTo = periodDate(v); }},
        {QStringLiteral("manufacturer"), [](const QVariant& v) { gBlnManufacturer = absoluteTruth(v); }},
        {QStringLiteral("blnmultisalerate"), [](const QVariant& v) { gBlnMultiSaleRate = textTruth(v); }},
        {QStringLiteral("defsalesrate"),
         [](const QVariant& v) {
             const QString t = trimmedText(v);
             gDefSalesRate = t.isEmpty() ? QStringLiteral("SalesRate") : t;
         }},
        {QStringLiteral("blneditlock"), [](const QVariant& v) { gBlnEditLock = trimmedTruth(v); }},
        {QStringLiteral("editlocktype"), [](const QVariant& v) { gEditLockType = leadingByteNullFails(v); }},
        {QStringLiteral("editlockdays"), [](const QVariant& v) { gEditLockDays = leadingInt16NullFails(v); }},
        {QStringLiteral("blockdate"), [](const QVariant& v) { gBlockDate = trimmedText(v); }},
        {QStringLiteral("blnvatonmrp"), [](const QVariant& v) { gBlnVatOnMrp = trimmedTruth(v); }},
    };
    return rules;
}

// ---- all-or-nothing ---------------------------------------------------------------------

auto companyFields() {
    return std::tie(gTaxName1, gTaxName2, gPrinter, gPrinterPort, gDecimalPlaces, gDefaultDepot, gSalesmanParam,
                    gRateEdit, gKgstCst, gCurrencyName, gFractionName, gShowTaxInfo, gDbVersion, gAutoPCode,
                    gBlnPurDue, gBlnSalesDue, gBlnArea, gBlnSalesman, gBlnRegNo, gBlnSkipFree, gBlnSkipFreeR,
                    gBlnSkipDiscPer, gBlnSkipDiscPerR, gBlnSkipDiscAmt, gRoundOff, gExceedBudget, gBlnRaiseDm4Sr,
                    gShortExpiring, gBlnHideNoStock, gBlnPatient, gBlnDoctor, gBlnPurInvoiceNo, gBlnReplacementPur,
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
        const QString key = name.trimmed().toUpper();
        const QVariant value = rs.value(QStringLiteral("ParamValue"));
        if (key == QLatin1String("PRINTERPORT")) {
            try {
                applyPrinterPort(value);
            } catch (...) {
                // A printer that cannot be looked up leaves the printer fields as they are.
            }
            continue;
        }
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

}  // namespace

void LoadCompanySettings(Connection& conn) {
    allOrNothing(companyFields(), [&] {
        resetCompanyFields();
        gTaxName1 = GetSetting(QStringLiteral("Standard"), QStringLiteral("Tax1"), QStringLiteral("Tax 1"));
        gTaxName2 = GetSetting(QStringLiteral("Standard"), QStringLiteral("Tax2"), QStringLiteral("Tax 2"));
        loadParamList(conn);
        loadTaxes(conn);
        loadCompanyRow(conn);
    });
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
            applyRow(rules, name.toLower(), name, rs.value(QStringLiteral("ParamValue")));
        }
    });
}
