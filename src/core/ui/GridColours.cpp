#include "core/ui/GridColours.h"

#include "core/controls/OleColor.h"
#include "platform/Settings.h"

namespace {

quint32 readValue(const QString& section, const QString& key, quint32 automatic) {
    const QString text = GetSetting(section.trimmed(), key, QStringLiteral("-1")).trimmed();
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n == -1 || n < qint64(INT32_MIN) || n > qint64(UINT32_MAX)) return automatic;
    return quint32(n);
}

QString storedText(quint32 value) { return QString::number(qint32(value)); }

}  // namespace

const QStringList& GridColours::sections() {
    static const QStringList list = {
        "Bank Reconciliation", "Budget",          "Cash Payment",     "Cash Receipt",      "Counter Sales",
        "Credit Note",         "Damage",          "Debit Note",       "Delivery Note",     "Excess",
        "Inward Flow",         "Journal Entry",   "Opening Balance",  "Material Receipt",  "Opening Stock",
        "Outward Flow",        "Purchase Entry",  "Purchase Return",  "Purchase Estimation", "Sales Estimation",
        "Sales Invoice",       "Sales Return",    "Exchange Rate",    "Shortage",          "Stock Transfer",
        "Cheque Receipt"};
    return list;
}

GridColours::Colours GridColours::readGridColours(const QString& section) {
    return {readValue(section, QStringLiteral("FC"), OleColor::WindowText),
            readValue(section, QStringLiteral("BC"), OleColor::WindowBackground),
            readValue(section, QStringLiteral("Grid"), 0xC0C0C0)};
}

GridColours::Colours GridColours::readForChoosing(const QString& section) {
    return {readValue(section, QStringLiteral("FC"), OleColor::WindowText),
            readValue(section, QStringLiteral("BC"), 0xFFFFFF), readValue(section, QStringLiteral("Grid"), 0)};
}

void GridColours::writeGridColours(const QString& section, const Colours& colours) {
    SaveSetting(section.trimmed(), QStringLiteral("FC"), storedText(colours.text));
    SaveSetting(section.trimmed(), QStringLiteral("BC"), storedText(colours.back));
    SaveSetting(section.trimmed(), QStringLiteral("Grid"), storedText(colours.grid));
}
