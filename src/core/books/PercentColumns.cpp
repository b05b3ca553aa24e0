#include "core/books/PercentColumns.h"

#include "core/books/BillBounds.h"
#include "core/numbers/Money.h"

namespace {

struct Kept {
    const char* table;
    const char* column;
    const char* what;
};

// Every per cent a window bounds, by its table and column. A line's Discper is
// not among them: a counter-sales post stores there the line's "Disc" cell,
// which holds the amount typed where the product has no discount slab.
constexpr Kept kKept[] = {
    {"slabdet", "Rate", "the tax slab rate"},
    {"transactiondetail", "CompDiscPer", "the line's insurance company discount per cent"},
    {"transactiondetail", "CompContribPer", "the line's insurance company contribution per cent"},
    {"discount", "Disc", "the insurance company's discount per cent"},
    {"discount", "CompContribution", "the insurance company's contribution per cent"},
};

}  // namespace

PercentColumns::PercentColumns(const QString& table, const QStringList& columns) : table_(table) {
    for (const Kept& k : kKept) {
        if (table.compare(QLatin1String(k.table), Qt::CaseInsensitive) != 0) continue;
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(QLatin1String(k.column), Qt::CaseInsensitive) == 0)
                columns_.append({i, columns[i], QString::fromLatin1(k.what)});
    }
}

std::optional<QString> PercentColumns::refusal(const std::function<QString(int)>& valueAt) const {
    for (const Column& c : columns_) {
        const std::optional<Money> percent = Money::parse(valueAt(c.index).trimmed());
        if (!percent) continue;
        const QString box = QStringLiteral("%1 (%2.%3)").arg(c.what, table_, c.name);
        if (std::optional<QString> past = BillBounds::discountPercent(box, *percent)) return past;
    }
    return std::nullopt;
}
