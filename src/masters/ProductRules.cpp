#include "masters/ProductRules.h"

#include "core/stock/BatchLists.h"
#include "core/stock/ExpiryMonths.h"
#include "core/stock/SinglePack.h"

#include <QLocale>
#include <QRegularExpression>

namespace ProductRules {

namespace {
// List position -> stored number: "Vat" 4, "Tax1" 1, "Tax2" 2, "Tax3" 3, "Amount" 0.
constexpr int kCessOnByListIndex[] = {kCessOnVat, 1, 2, 3, kCessOnAmount};
}  // namespace

int cessOnStored(int listIndex) {
    if (listIndex < 0 || listIndex >= int(std::size(kCessOnByListIndex))) return kNone;
    return kCessOnByListIndex[listIndex];
}

int cessOnListIndex(int stored) {
    for (int i = 0; i < int(std::size(kCessOnByListIndex)); ++i)
        if (kCessOnByListIndex[i] == stored) return i;
    return kNone;
}

std::optional<QDate> expiryDate(const QString& cell) {
    static const QRegularExpression form(QStringLiteral("^\\s*([A-Za-z]{3})\\s*/\\s*(\\d{4})\\s*$"));
    const auto m = form.match(cell);
    if (!m.hasMatch()) return std::nullopt;
    const QString name = m.captured(1).toLower();
    int month = 0;
    const QLocale c = QLocale::c();
    for (int i = 1; i <= 12; ++i)
        if (c.monthName(i, QLocale::ShortFormat).toLower() == name) month = i;
    if (month == 0) return std::nullopt;
    const QDate first(m.captured(2).toInt(), month, 1);
    if (!first.isValid()) return std::nullopt;
    return QDate(first.year(), month, first.daysInMonth());
}

bool packMatchesFactor(const QString& packing, const QString& cfText) {
    const QString pack = packing.trimmed();
    const bool one = Quantity::fromLeadingNumber(cfText.trimmed()) == Quantity(1);
    // An empty pack is stored as "Single" (with CF 1 when that is empty too),
    // so it goes only with the factor 1 or none.
    if (pack.isEmpty()) return one || cfText.trimmed().isEmpty();
    const bool single = isSinglePack(pack);
    return single == one;
}

Quantity openingQuantity(const BatchRow& row) {
    return Quantity::fromLeadingNumber(row.osSingles.trimmed()) +
           Quantity::fromLeadingNumber(row.cf.trimmed()) * Quantity::fromLeadingNumber(row.osPacks.trimmed());
}

void fillDefaults(BatchRow& row) {
    const auto fill = [](QString& cell, const char* value) {
        if (cell.trimmed().isEmpty()) cell = QString::fromLatin1(value);
    };
    fill(row.osPacks, "0.00");
    fill(row.osSingles, "0.00");
    fill(row.ptr, "0.00");
    fill(row.cf, "1");
    fill(row.packing, "Single");
    fill(row.status, "Existing");
}

QList<int> incompleteRows(const QList<BatchRow>& rows) {
    QList<int> out;
    for (int i = 0; i < rows.size(); ++i)
        if (!rows[i].complete) out << i + 1;
    return out;
}

bool batchNameTaken(const QList<BatchRow>& rows, int rowIndex, const QString& name) {
    const QString wanted = name.trimmed();
    for (int i = 0; i < rows.size(); ++i)
        if (i != rowIndex && rows[i].batchName.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList rateWarnings(int column, const BatchRow& row) {
    const auto value = [](const QString& t) { return Money::fromLeadingNumber(t.trimmed()); };
    const Money pur = value(row.purRate), mrp = value(row.mrp), sr1 = value(row.sr1), sr2 = value(row.sr2),
                ptr = value(row.ptr);
    QStringList out;
    switch (column) {
    case 5:
        if (pur > mrp) out << QStringLiteral("MRP Less than Purchase Rate");
        break;
    case 6:
        if (pur > sr1) out << QStringLiteral("Sales Rate 1 Less than Purchase Rate");
        if (sr1 > mrp) out << QStringLiteral("Sales Rate 1 greater than MRP");
        break;
    case 7:
        if (pur > sr2 && sr2 != Money(0)) out << QStringLiteral("Sales Rate 2 Less than Purchase Rate");
        if (sr2 > mrp) out << QStringLiteral("Sales Rate 2 greater than MRP");
        break;
    case 8:
        if (ptr > mrp) out << QStringLiteral("PTR greater than MRP");
        break;
    default: break;
    }
    return out;
}

QString statusForExpiry(const QDate& expiry, const QDate& today) {
    return expiryMonthPast(expiry, today) ? QStringLiteral("Banned") : QStringLiteral("Existing");
}

QString pastExpiryText(const QString& month) {
    return QStringLiteral("The expiry month ") + month + QStringLiteral(" is already past: the batch is Banned.");
}

QString batchNameTakenText(const QString& name) {
    return QStringLiteral("Batchname ") + name + QStringLiteral(" already exist.\r\nEnter new batch code.");
}

BarcodeCell barcodeCell(const QString& cell) {
    const QString t = cell.trimmed();
    BarcodeCell out;
    if (t.isEmpty()) return out;
    out.empty = false;
    const std::optional<Barcode> code = barcodeOfDigits(t);
    out.valid = code.has_value();
    if (code) out.code = *code;
    return out;
}

}  // namespace ProductRules
