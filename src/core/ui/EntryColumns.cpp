#include "core/ui/EntryColumns.h"

#include "core/db/Outcome.h"

#include "core/state/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"

#include <QSet>

#include <exception>
#include <stdexcept>

namespace {

void showError(const std::exception& e) {
    Outcome::failure(e, kProductName, MsgBox::Information).show();
}

bool isKnownKind(const QString& tag) {
    static const QSet<QString> kinds = {
        QStringLiteral("SALES"),  QStringLiteral("PURCHASE"), QStringLiteral("OS"),
        QStringLiteral("MR"),     QStringLiteral("DN"),       QStringLiteral("EXCESS"),
        QStringLiteral("SHORTAGE"), QStringLiteral("DAMAGE"), QStringLiteral("STOCK TRANSFER"),
    };
    return kinds.contains(tag);
}

// Whether the kind's own rules close the column (the column-3 rule apart).
bool closedByKind(const QString& tag, int c, bool option) {
    if (tag == QLatin1String("SALES")) {
        if (c == 4 || c == 6 || c == 13 || c == 21 || c == 22) return true;
        if (c == 9 && gBlnSkipFree) return true;
        if (c == 10 && !gRateEdit) return true;
        if (c == 11 && (gBlnSkipDiscPer || !gRateEdit)) return true;
        if (c == 12 && gBlnSkipDiscAmt) return true;
        return false;
    }
    if (tag == QLatin1String("PURCHASE")) {
        if (c == 16) return true;
        if (c == 15 && gBlnSkipFreeR) return true;
        if ((c == 8 || c == 10) && !gRateEdit) return true;
        if ((c == 12 || c == 13) && !gTaxApplicable) return true;
        if (c == 9 && gBlnSkipDiscPerR) return true;
        if (option && (c == 5 || c == 7 || c == 12 || c == 13 || c == 14)) return true;
        return false;
    }
    if (tag == QLatin1String("OS")) {
        if (c == 4 || c == 8 || c == 13 || c == 14) return true;
        if ((c == 9 || c == 10) && !gRateEdit) return true;
        if ((c == 11 || c == 12) && !gTaxApplicable) return true;
        if (c == 6 && !option) return true;
        return false;
    }
    if (tag == QLatin1String("MR") || tag == QLatin1String("DN"))
        return c == 4 || c == 6 || c == 7 || c == 9 || c == 10;
    if (tag == QLatin1String("EXCESS") || tag == QLatin1String("SHORTAGE") || tag == QLatin1String("DAMAGE"))
        return c == 4 || c == 6 || c == 8 || c == 10;
    if (tag == QLatin1String("STOCK TRANSFER")) return c >= 4 && c <= 10 && c != 5;
    return false;
}

}  // namespace

bool IsEntryCol(FlexGrid* grid, qint16 col, bool option) {
    try {
        if (!grid) throw std::runtime_error("Object variable or With block variable not set");
        const QString tag = grid->Tag();
        if (!isKnownKind(tag)) return true;
        if (closedByKind(tag, col, option)) return false;
        if (col == 3 && !grid->TextMatrix(grid->Row(), 3).trimmed().isEmpty()) return false;
        return true;
    } catch (const std::exception& e) {
        showError(e);
        return true;
    }
}

qint16 GiveLastEntryCol(FlexGrid* grid, bool option) {
    try {
        if (!grid) throw std::runtime_error("Object variable or With block variable not set");
        int c = grid->Col() - 1;
        while (c >= 2) {
            // Both tests are made for every column tried.
            const bool shown = grid->ColWidth(c) > 15;
            const bool entry = IsEntryCol(grid, qint16(c), option);
            if (shown && entry) return qint16(c);
            --c;
        }
        return c < 0 ? qint16(2) : qint16(c);
    } catch (const std::exception& e) {
        showError(e);
        return 0;
    }
}
