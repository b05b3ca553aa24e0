#include "core/state/SettingsCatalogue.h"

#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"

#include <QHash>
#include <QPrinterInfo>

#include <cmath>

namespace SettingsCatalogue {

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
// that is not installed never reaches the text printing. A printer that cannot
// be looked up leaves the printer fields as they are.
void applyPrinterPort(const QVariant& v) {
    try {
        const QString name = trimmedText(v);
        QPrinterInfo info = name.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(name);
        if (info.isNull()) {
            gPrinter = QPrinterInfo::defaultPrinter();
            gPrinterPort = QPrinterInfo::defaultPrinterName();
            return;
        }
        gPrinter = info;
        gPrinterPort = info.printerName();
    } catch (...) {
    }
}

QString onOff(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
QString minusOneOff(bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); }
QString number(int n) { return QString::number(n); }

// A switch of the settings window: "1"/"0", read at open by the number test.
Key sw(const char* name, const char* control, const char* caption, bool& state) {
    Key k{QLatin1String(name), 2, Form::Switch, QLatin1String(control), QLatin1String(caption), {}, {}, {}};
    k.atOpen = [&state](const QVariant& v) { state = numberTest(v); };
    k.current = [&state] { return onOff(state); };
    return k;
}

// The same, read at open by the absolute truth of a strict number.
Key swStrict(const char* name, const char* control, const char* caption, bool& state) {
    Key k = sw(name, control, caption, state);
    k.atOpen = [&state](const QVariant& v) { state = absoluteTruth(v); };
    return k;
}

// The same, a Null value being unreadable.
Key swNullFails(const char* name, const char* control, const char* caption, bool& state) {
    Key k = sw(name, control, caption, state);
    k.atOpen = [&state](const QVariant& v) { state = numberTestNullFails(v); };
    return k;
}

// A switch read only by the reload.
Key swReload(const char* name, const char* control, const char* caption, bool& state) {
    Key k = sw(name, control, caption, state);
    k.atReload = [&state](const QVariant& v) { state = absoluteTruth(v); };
    k.atOpen = nullptr;
    return k;
}

Key general(const char* name, int type, Form form, Rule atOpen, std::function<QString()> current) {
    return Key{QLatin1String(name), type, form, {}, {}, std::move(atOpen), {}, std::move(current)};
}

// A general value shown as a check box.
Key generalSwitch(const char* name, const char* control, const char* caption, bool& state) {
    Key k = sw(name, control, caption, state);
    k.type = 0;
    return k;
}

QList<Key> buildKeys() {
    QList<Key> k;
    // ---- type 2: document entry
    k << swReload("salesfree", "chkSalesFree", "Free Issues", gSalesFree)
      << swReload("purfree", "chkPurFree", "Free Receipts", gPurFree)
      << swStrict("BLNSALESDUE", "chkSalesDue", "Due", gBlnSalesDue)
      << swStrict("BLNAREA", "ChkArea", "Area", gBlnArea)
      << swStrict("BLNSALESMAN", "ChkSalesMan", "Salesman", gBlnSalesman)
      << swStrict("BLNREGNO", "ChkRegNo", "Reg. No", gBlnRegNo)
      << sw("BLNDOCTOR", "chkDoctor", "Doctor", gBlnDoctor)
      << sw("BLNPATIENT", "chkPatient", "Patient", gBlnPatient)
      << sw("BLNINSURANCE", "chkInsurance", "Allow Insurance Company", gBlnInsurance);
    {
        Key m = sw("blnmultisalerate", "chkMultiSaleRate", "Allow Multi Rate", gBlnMultiSaleRate);
        m.atOpen = nullptr;
        m.atReload = [](const QVariant& v) { gBlnMultiSaleRate = textTruth(v); };
        k << m;
    }
    k << Key{QStringLiteral("defsalesrate"), 2, Form::Text, QStringLiteral("bcSalesRate"), {}, {},
             [](const QVariant& v) {
                 requireValue(v);
                 const QString t = trimmedText(v);
                 gDefSalesRate = t.isEmpty() ? QStringLiteral("SalesRate") : t;
             },
             [] { return gDefSalesRate; }};
    k << swStrict("BLNHIDENOSTOCK", "chkHideNoStockBatch", "Hide Batch With No Stock", gBlnHideNoStock)
      << swNullFails("BLNDOSAGE", "chkDosage", "Dosage", gBlnDosage)
      << Key{QStringLiteral("DOSLANG"), 2, Form::Text, QStringLiteral("optDEnglish"), {},
             [](const QVariant& v) { gDosLang = trimmedText(v); }, {}, [] { return gDosLang; }};
    // ---- purchase entry
    k << swStrict("BLNPURDUE", "chkPurchaseDue", "Due In Purchases", gBlnPurDue)
      << sw("BLNPURINVOICENO", "chkPurInvNo", "Invoice No.", gBlnPurInvoiceNo)
      << sw("BLNANYSUPPLIER", "chkAnySupplier", "Supplier Name", gBlnAnySupplier)
      << sw("BLNREPLACEMENTPUR", "chkReplacementPur", "Replacement Purchase", gBlnReplacementPur);
    // ---- grid navigation
    k << swStrict("BLNSKIPFREE", "chkFree", "Skip Free Quantity", gBlnSkipFree)
      << swStrict("BLNSKIPFREER", "chkSkipR", "Skip Free Quantity", gBlnSkipFreeR)
      << swStrict("BLNSKIPDISCPER", "chkDiscPer", "Skip Discount Percentage", gBlnSkipDiscPer)
      << swStrict("BLNSKIPDISCPERR", "chkDiscPerR", "Skip Discount Percentage", gBlnSkipDiscPerR)
      << swStrict("BLNSKIPDISCAMT", "chkDiscAmt", "Skip Discount Amount", gBlnSkipDiscAmt);
    // ---- amounts and taxes
    k << swStrict("ROUNDOFF", "ChkRoundOff", "Round Off Amount", gRoundOff);
    {
        Key m = sw("BLNVATONMRP", "chkMRPVat", "Allow VAT on MRP", gBlnVatOnMrp);
        m.atReload = [](const QVariant& v) { gBlnVatOnMrp = trimmedTruth(v); };
        k << m;
    }
    k << swNullFails("BLNDISCAFTER", "chkdisafter", "After Tax", gBlnDiscAfter)
      << swNullFails("BLNVATFORFREE", "chkVatforFree", "Vat for free", gBlnVatForFree)
      << swNullFails("BLNCESS", "chkCess", "Cess", gBlnCess);
    // ---- stock, budget and credit
    k << Key{QStringLiteral("nstock"), 2, Form::Choice, QStringLiteral("intNStock"), {}, {},
             [](const QVariant& v) { gNStock = byteValue(v); }, [] { return number(gNStock); }}
      << Key{QStringLiteral("EXCEEDBUDGET"), 2, Form::Choice, QStringLiteral("intExBudget"), {},
             [](const QVariant& v) { gExceedBudget = byteValue(v); }, {}, [] { return number(gExceedBudget); }}
      << Key{QStringLiteral("BLNCHKCREDIT"), 2, Form::SwitchMinusOne, QStringLiteral("chkcrlimit"),
             QStringLiteral("Credit Limit"),
             [](const QVariant& v) { gBlnChkCredit = toByte(std::abs(strictNumberOrThrow(v))); }, {},
             [] { return minusOneOff(gBlnChkCredit != 0); }}
      << Key{QStringLiteral("BLNCRLIMIT"), 2, Form::Choice, QStringLiteral("intCrLimit"), {},
             [](const QVariant& v) { gBlnCrLimit = toByte(std::abs(strictNumberOrThrow(v))); }, {},
             [] { return number(gBlnCrLimit); }};
    {
        Key m = sw("BLNRAISEDM4SR", "chkExpired", "Issue Damage Receipt For Expired Sales Return", gBlnRaiseDm4Sr);
        m.atOpen = [](const QVariant& v) { gBlnRaiseDm4Sr = textTruth(v); };
        k << m;
    }
    // ---- masters and accounts
    k << sw("BLNMANUFACTURER", "chkManuf", "Manufacturer", gBlnManufacturer);
    {
        Key m = sw("AUTOPCODE", "chkAutoCode", "Auto Product Code Generation", gAutoPCode);
        m.atOpen = [](const QVariant& v) { gAutoPCode = trimmedText(v) != QLatin1String("0"); };
        k << m;
    }
    k << sw("BLNDEPOT", "chkDepot", "Depot", gBlnDepot)
      << sw("BLNMULTICURRENCY", "chkMultiCurrency", "Show Currency Converter", gBlnMultiCurrency);
    {
        Key m = swNullFails("BLNOPBAL", "ChkOpBal", "Opening Balance", gBlnOpBal);
        m.form = Form::SwitchMinusOne;
        m.current = [] { return minusOneOff(gBlnOpBal); };
        k << m;
        Key b = swNullFails("BLNBILLOPBAL", "chkbillopbal", "Billwise Opening Balance ", gBlnBillOpBal);
        b.form = Form::SwitchMinusOne;
        b.current = [] { return minusOneOff(gBlnBillOpBal); };
        k << b;
    }
    // ---- locks
    k << sw("BLNDAYCLOSING", "ChkDayClose", "Day Closing At", gBlnDayClosing);
    {
        Key m = sw("BLNEDITLOCK", "chkOEditLock", "Edit Lock", gBlnEditLock);
        m.atOpen = [](const QVariant& v) { gBlnEditLock = trimmedTruth(v); };
        m.atReload = m.atOpen;
        k << m;
    }
    {
        Rule type = [](const QVariant& v) { gEditLockType = leadingByteNullFails(v); };
        Rule days = [](const QVariant& v) { gEditLockDays = leadingInt16NullFails(v); };
        Rule date = [](const QVariant& v) {
            requireValue(v);
            gBlockDate = trimmedText(v);
        };
        k << Key{QStringLiteral("EDITLOCKTYPE"), 2, Form::Choice, QStringLiteral("optEditLock"), {}, type, type,
                 [] { return number(gEditLockType); }}
          << Key{QStringLiteral("EDITLOCKDAYS"), 2, Form::Text, QStringLiteral("txtEditDays"), {}, days, days,
                 [] { return number(gEditLockDays); }}
          << Key{QStringLiteral("BLOCKDATE"), 2, Form::Text, QStringLiteral("dtpEditLock"), {}, date, date,
                 [] { return gBlockDate; }};
    }
    // ---- written, not acted on
    k << Key{QStringLiteral("BLNPOS"), 2, Form::Switch, {}, {}, {}, {}, [] { return QStringLiteral("1"); }};
    // ---- read by the reload under names of their own
    k << Key{QStringLiteral("manufacturer"), 111, Form::Switch, {}, {}, {},
             [](const QVariant& v) { gBlnManufacturer = absoluteTruth(v); }, {}}
      << Key{QStringLiteral("periodfrom"), 6, Form::Text, {}, {}, {},
             [](const QVariant& v) { gPeriodFrom = periodDate(v); }, {}}
      << Key{QStringLiteral("periodto"), 6, Form::Text, {}, {}, {},
             [](const QVariant& v) { gPeriodTo = periodDate(v); }, {}};

    // ---- type 0: general values
    k << general("PRINTERPORT", 0, Form::Text, applyPrinterPort, {})
      << general(
             "DECIMALPLACES", 0, Form::Text,
             [](const QVariant& v) { gDecimalPlaces = toInt16(strictNumberOrThrow(GiveDecimalPlaces(storedText(v)))); },
             [] { return number(gDecimalPlaces); })
      << generalSwitch("RATEEDIT", "chkRateEdit", "Rate Editing In Invoice", gRateEdit)
      << generalSwitch("KGST-CST", "chkKgstCst", "KGST , CST and VAT Fields", gKgstCst)
      << general("CURRENCY", 0, Form::Text, [](const QVariant& v) { gCurrencyName = trimmedText(v); },
                 [] { return gCurrencyName; })
      << general("FRACTION", 0, Form::Text, [](const QVariant& v) { gFractionName = trimmedText(v); },
                 [] { return gFractionName; })
      << generalSwitch("SHOW_TAX_INFO", "chkShowTaxInfo", "Show Tax Details", gShowTaxInfo)
      << general(
             "DAYCLOSING", 0, Form::Text,
             [](const QVariant& v) {
                 if (!gBlnDayClosing) {
                     gDayClosing = QTime(18, 0);
                     return;
                 }
                 if (const auto t = parseTime(storedText(v))) gDayClosing = QTime(t->hour(), t->minute());
             },
             [] { return formatTime(gDayClosing); })
      << general(
             "FontName", 0, Form::Text,
             [](const QVariant& v) { gFontName = v.isNull() ? QStringLiteral("MS Sans Serif") : v.toString().trimmed(); },
             [] { return gFontName; })
      << general(
             "FontSize", 0, Form::Text,
             [](const QVariant& v) {
                 const int size = toInt16(Val(storedText(v)));
                 gFontSize = size == 0 ? 8 : size;
             },
             [] { return number(gFontSize); })
      << general("DEFAULTDEPOT", 0, Form::Text, {}, {})
      << general("COMPNAME", 0, Form::Text, [](const QVariant& v) { gCompName = trimmedText(v).toUpper(); }, {})
      << general("COMPADD", 0, Form::Text,
                 [](const QVariant& v) {
                     gCompAddress = trimmedText(v).toUpper().replace(QLatin1Char('\r'), QLatin1Char(' '));
                 },
                 {})
      << general("VERSION", 0, Form::Text, [](const QVariant& v) { gDbVersion = trimmedText(v); }, {});
    // ---- type 4: the defaults kept in program state
    k << general("Depot", 4, Form::Text, [](const QVariant& v) { gDefaultDepot = toInt16(Val(storedText(v))); },
                 [] { return gDefaultDepot ? number(gDefaultDepot) : QString(); })
      << general("Salesman", 4, Form::Text,
                 [](const QVariant& v) {
                     requireValue(v);
                     gSalesmanParam = v.toString();
                 },
                 [] { return gSalesmanParam; });
    // ---- type 7: the near-expiry window
    k << general("ShortExpiring", 7, Form::Text,
                 [](const QVariant& v) {
                     gShortExpiring = trimmedText(v).isEmpty() ? QStringLiteral("1-0") : v.toString();
                 },
                 [] { return gShortExpiring; });
    return k;
}

}  // namespace

QString Key::switchText(bool on) const { return form == Form::SwitchMinusOne ? minusOneOff(on) : onOff(on); }

const QList<Key>& keys() {
    static const QList<Key> all = buildKeys();
    return all;
}

QString normalName(const QString& name) { return name.trimmed().toUpper(); }

QString reloadName(const QString& name) { return name.toUpper(); }

const Key* find(const QString& name) {
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < keys().size(); ++i) h.insert(normalName(keys()[i].name), i);
        return h;
    }();
    const auto it = index.constFind(normalName(name));
    return it == index.constEnd() ? nullptr : &keys()[*it];
}

}  // namespace SettingsCatalogue
