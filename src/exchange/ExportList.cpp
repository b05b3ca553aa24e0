#include "exchange/ExportList.h"

#include "core/numbers/Conversions.h"

#include <QSet>

namespace ExportList {

namespace {

// The fixed entries: the table and, for the budgets, their lines by budget code.
struct Fixed {
    const char* master;
    const char* detail;
    const char* key;
};

constexpr Fixed kFixed[] = {
    {"accounthead", "", ""},        {"accountledger", "", ""},  {"area", "", ""},
    {"bouncedcheques", "", ""},     {"budgetmaster", "budgetdet", "Bcode"},
    {"Code", "", ""},               {"depot", "", ""},          {"Distributor", "", ""},
    {"doctors", "", ""},            {"employee", "", ""},       {"generalledger", "", ""},
    {"genericmaster", "", ""},      {"genericnames", "", ""},   {"inventory", "", ""},
    {"manudist", "", ""},           {"manufacturer", "", ""},   {"patient", "", ""},
    {"pharmachology", "", ""},      {"Product", "", ""},        {"productbatch", "", ""},
    {"productdistributor", "", ""}, {"productgroup", "", ""},   {"salesrep", "", ""},
    {"shelfdetails", "", ""},       {"Payments", "", ""},       {"Insurance", "", ""},
    {"LedBalanceDet", "", ""},      {"Inventory", "", ""},      {"Productslab", "", ""},
    {"Slabmaster", "", ""},         {"Slabdet", "", ""},        {"Taxmaster", "", ""},
    {"Tbldosage", "", ""},          {"Paramlist", "", ""},
};
static_assert(std::size(kFixed) == kFixedEntries);
// The entry of the period's stock movements (the table stands whole at 13 too).
constexpr int kPeriodInventory = 27;

// One entry a kind appends: its tables, the type column and code, the date column.
struct KindEntry {
    const char* master;
    const char* detail;
    const char* key;
    const char* typeColumn;
    const char* type;
    const char* dateColumn;
};

KindEntry trading(const char* type) {
    return {"transactionmaster", "transactiondetail", "code", "TransType", type, "TransDate"};
}
KindEntry ledger(const char* type) { return {"Generalledger", "", "", "VType", type, "VDate"}; }
KindEntry cheques(const char* type) { return {"pdcheques", "pdchequedetail", "pdccode", "TransType", type, "DateRcvd"}; }
KindEntry heldCheques(const char* type) { return {"chequesrcvd", "", "", "TransType", type, "ChequeDate"}; }

// The entries of each kind, by index.
const std::array<QList<KindEntry>, kExportKindCount>& kindEntries() {
    static const std::array<QList<KindEntry>, kExportKindCount> entries = {{
        {trading("SI")}, {trading("CS")}, {trading("PI")}, {trading("SR")}, {trading("PR")},
        {trading("PS")}, {trading("PP")}, {trading("DN")}, {trading("MR")}, {trading("ST")},
        {trading("EX")}, {trading("SH")}, {trading("DG")}, {trading("OS")},
        {ledger("CR")}, {ledger("CP")},
        {cheques("BR"), ledger("BR")}, {cheques("BP"), ledger("BP")},
        {ledger("CN")}, {ledger("DR")}, {ledger("JP")}, {ledger("JE")},
        {heldCheques("CR")},
        {trading("IR"), ledger("IR")}, {trading("II"), ledger("II")},
        {heldCheques("CP")},
    }};
    return entries;
}

QList<ExportCondition> inPeriod(const char* column, const QDate& from, const QDate& to) {
    return {{QLatin1String(column), QStringLiteral(">="), from}, {QLatin1String(column), QStringLiteral("<="), to}};
}

}  // namespace

const std::array<QString, kExportKindCount>& kindNames() {
    static const std::array<QString, kExportKindCount> names = [] {
        std::array<QString, kExportKindCount> upper;
        for (int i = 0; i < kExportKindCount; ++i) upper[size_t(i)] = exportKindCaptions()[i].toUpper();
        return upper;
    }();
    return names;
}

QList<ExportEntry> build(const std::array<QString, kExportKindCount>& kinds, const QList<bool>& ticks,
                         const QDate& from, const QDate& to) {
    QList<ExportEntry> list;
    for (int i = 0; i < kFixedEntries; ++i) {
        ExportEntry e;
        e.master = QLatin1String(kFixed[i].master);
        e.detail = QLatin1String(kFixed[i].detail);
        e.keyColumn = QLatin1String(kFixed[i].key);
        if (i == kPeriodInventory) e.filter = inPeriod("InvDate", from, to);
        list << e;
    }
    // The boxes are walked from the first until one is not ticked.
    bool allTicked = false;
    for (bool ticked : ticks) {
        allTicked = ticked;
        if (!ticked) break;
    }
    for (int i = 0; i < kExportKindCount; ++i) {
        const QString& name = kinds[size_t(i)];
        if (name.isEmpty() || (!allTicked && !ticks.value(i))) continue;
        const auto* const at = std::find(kindNames().begin(), kindNames().end(), name);
        if (at == kindNames().end()) continue;
        for (const KindEntry& k : kindEntries()[size_t(at - kindNames().begin())]) {
            ExportEntry e;
            e.master = QLatin1String(k.master);
            e.detail = QLatin1String(k.detail);
            e.keyColumn = QLatin1String(k.key);
            e.filter = {{QLatin1String(k.typeColumn), QStringLiteral("="), QLatin1String(k.type)}};
            e.filter += inPeriod(k.dateColumn, from, to);
            list << e;
        }
    }
    return list;
}

QString periodText(const QDate& from, const QDate& to) {
    return formatDate(from) + QStringLiteral(" - ") + formatDate(to);
}

QStringList tables() {
    QStringList out;
    QSet<QString> seen;
    const auto add = [&](const char* name) {
        const QString t = QString::fromLatin1(name).toLower();
        if (!t.isEmpty() && !seen.contains(t)) {
            seen.insert(t);
            out << t;
        }
    };
    for (const Fixed& f : kFixed) {
        add(f.master);
        add(f.detail);
    }
    for (const QList<KindEntry>& entries : kindEntries())
        for (const KindEntry& k : entries) {
            add(k.master);
            add(k.detail);
        }
    return out;
}

}  // namespace ExportList
