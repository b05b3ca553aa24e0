#include "settings/SettingsSave.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/SaveTransaction.h"
#include "core/hooks/MainWindowParts.h"

#include <QAction>
#include "core/state/ProgramState.h"
#include "core/state/SettingsCatalogue.h"
#include "settings/ParamList.h"

#include <QSet>

namespace SettingsSave {

namespace {

using SettingsCatalogue::Key;

const QString kDayClosingOff = QStringLiteral("06:00 PM");

// The change's values by normalised key, with the store's own rules applied.
QMap<QString, QString> normalised(const Change& change) {
    QMap<QString, QString> values;
    for (auto it = change.values.constBegin(); it != change.values.constEnd(); ++it)
        values.insert(SettingsCatalogue::normalName(it.key()), it.value());
    values.insert(QStringLiteral("BLNPOS"), QStringLiteral("1"));
    if (values.contains(QStringLiteral("DECIMALPLACES")))
        values[QStringLiteral("DECIMALPLACES")] = GiveDecimalPlaces(values[QStringLiteral("DECIMALPLACES")].trimmed());
    for (const char* trimmed : {"CURRENCY", "FRACTION", "FONTNAME", "FONTSIZE"}) {
        const QString key = QLatin1String(trimmed);
        if (values.contains(key)) values[key] = values[key].trimmed();
    }
    if (values.value(QStringLiteral("BLNDAYCLOSING")) != QLatin1String("1"))
        values.insert(QStringLiteral("DAYCLOSING"), kDayClosingOff);
    values.insert(QStringLiteral("DEFAULTDEPOT"), QString::number(gDefaultDepot));
    return values;
}

// Steps 1 to 5; answers the keys whose value reached the program state's rules.
QSet<QString> write(Connection& conn, const Change& change, const QMap<QString, QString>& values) {
    ParamList params(conn);
    QSet<QString> stored;
    // 1. the switches and option values that have a row
    for (const auto& [name, old] : params.rowsOfType(2)) {
        Q_UNUSED(old);
        const QString key = SettingsCatalogue::normalName(name);
        const Key* k = SettingsCatalogue::find(key);
        if (!k || k->type != 2 || !values.contains(key)) continue;
        params.setAnyType(name, values.value(key));
        stored.insert(key);
    }
    // 2. the tax columns
    TaxColumns::save(conn, change.taxes, change.reportFlags);
    // 3. the printer
    params.set(QStringLiteral("PRINTERPORT"), 0, change.printer);
    stored.insert(QStringLiteral("PRINTERPORT"));
    // 4. the general values
    for (const Key& k : SettingsCatalogue::keys()) {
        const QString key = SettingsCatalogue::normalName(k.name);
        if (k.type == 2 || k.type == 4 || k.type == 6 || k.type == 111 || !values.contains(key)) continue;
        if (key == QLatin1String("PRINTERPORT")) continue;
        params.set(k.name, k.type, values.value(key));
        stored.insert(key);
    }
    // The day-closing switch is one of the general values too: it reaches the
    // program state (and the closing time with it) whether or not its row is there.
    if (values.contains(QStringLiteral("BLNDAYCLOSING"))) {
        params.set(QStringLiteral("BLNDAYCLOSING"), 2, values.value(QStringLiteral("BLNDAYCLOSING")));
        stored.insert(QStringLiteral("BLNDAYCLOSING"));
    }
    // 5. the defaults
    CompanyDefaults::save(conn, change.defaults);
    return stored;
}

void applyToProgramState(Connection& conn, const Change& change, const QMap<QString, QString>& values,
                         const QSet<QString>& stored) {
    for (const Key& k : SettingsCatalogue::keys()) {
        const QString key = SettingsCatalogue::normalName(k.name);
        if (!stored.contains(key) || !k.rule()) continue;
        const QString text = key == QLatin1String("PRINTERPORT") ? change.printer : values.value(key);
        k.rule()(text);
    }
    TaxColumns::applyToProgramState(conn, change.taxes);
    CompanyDefaults::applyToProgramState(change.defaults);
}

}  // namespace

Outcome save(Connection& conn, const Change& change) {
    try {
        const QString clash = TaxColumns::clashingName(conn, change.taxes);
        if (!clash.isEmpty())
            return Outcome::failure(
                QStringLiteral("The tax name \"%1\" is already the name of another report column. Give the tax a "
                               "name of its own.")
                    .arg(clash.trimmed()));
    } catch (const std::exception& e) {
        return Outcome::failure(saveFailedText() + QStringLiteral("\n") + errorText(e));
    }
    const QMap<QString, QString> values = normalised(change);
    QSet<QString> stored;
    Outcome out = saveInTransaction(conn, [&] { stored = write(conn, change, values); });
    if (!out) {
        if (out.message().startsWith(saveFailedText())) return out;
        return Outcome::failure(saveFailedText() + QStringLiteral("\n") + out.message());
    }
    try {
        applyToProgramState(conn, change, values, stored);
    } catch (const std::exception& e) {
        return Outcome::failure(e);
    }
    applyMenus(MainWindowParts::mainWindow());
    return out;
}

void applyMenus(QWidget* main) {
    if (!main) return;
    using Option = MainWindowParts::Option;
    constexpr int Visible = Option::Visible;
    constexpr int Enabled = Option::Enabled;
    QList<Option> options;
    // The toolbar button of the foreign-currency report comes first.
    if (QAction* report = MainWindowParts::menuItem(main, QStringLiteral("mnuRptForeignCurTrans"))) {
        const int id = MainWindowParts::menuIdOf(report);
        if (id >= 0) options.append({QStringLiteral("a%1").arg(id), gBlnMultiCurrency, Visible});
    }
    options << Option{QStringLiteral("mnuManufacturer"), gBlnManufacturer, Visible}
            << Option{QStringLiteral("mnuRManufacturer"), gBlnManufacturer, Enabled}
            << Option{QStringLiteral("mnuDoctor"), gBlnDoctor, Visible}
            << Option{QStringLiteral("mnuRDoctor"), gBlnDoctor, Enabled}
            << Option{QStringLiteral("mnuDepot"), gBlnDepot, Visible}
            << Option{QStringLiteral("mnuRDepot"), gBlnDepot, Enabled}
            << Option{QStringLiteral("mnuArea"), gBlnArea, Visible}
            << Option{QStringLiteral("mnuRArea"), gBlnArea, Enabled}
            << Option{QStringLiteral("mnuRptForeignCurTrans"), gBlnMultiCurrency, Visible}
            << Option{QStringLiteral("mnuStockTrans"), gBlnDepot, Visible}
            << Option{QStringLiteral("mnuRptISTrasnfer"), gBlnDepot, Visible}
            << Option{QStringLiteral("mnuSalesManWiseSalesReport"), gBlnSalesman, Visible}
            << Option{QStringLiteral("mnuAreaWiseSalesReport"), gBlnArea, Visible}
            << Option{QStringLiteral("mnuSalesDosage"), gBlnDosage, Visible}
            << Option{QStringLiteral("mnuInsuranceCompanies"), gBlnInsurance, Visible}
            << Option{QStringLiteral("mnuCompanyWiseReport"), gBlnInsurance, Visible}
            << Option{QStringLiteral("mnuFreeIssue"), gSalesFree, Visible};
    MainWindowParts::applyOptions(main, options);
}

}  // namespace SettingsSave
