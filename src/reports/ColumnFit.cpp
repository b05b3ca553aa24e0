#include "reports/ColumnFit.h"

#include "platform/Twips.h"
#include "reports/ReportGrid.h"
#include "reports/ReportSettings.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>

#include <algorithm>

namespace {

// The page grid draws a cell's text inside a margin of 3 pixels on each side,
// left of the grid line closing the cell.
constexpr int kCellSlackPixels = 2 * 3 + 2;

}  // namespace

namespace ColumnFit {

bool fitToText(ReportGrid& grid, const QFont& font, const QList<int>& keep) {
    QHash<quint64, QFontMetrics> metrics;
    const auto textTwips = [&](const ReportCell& cell) {
        const quint64 key = (quint64(quint32(cell.fontSize)) << 1) | (cell.bold ? 1 : 0);
        auto it = metrics.find(key);
        if (it == metrics.end()) {
            QFont f = font;
            f.setBold(cell.bold);
            if (cell.fontSize > 0) f.setPointSize(cell.fontSize);
            it = metrics.insert(key, QFontMetrics(f));
        }
        return Twips::fromPixels(it->horizontalAdvance(cell.text) + kCellSlackPixels);
    };
    // A column its report hides (ReportSettings::hidesColumn) is not widened to its texts.
    const auto visible = [&](int c) { return grid.colWidth(c) > ReportSettings::kHiddenColumnWidth; };
    const auto shown = [&](int c) { return visible(c) && !keep.contains(c); };
    bool grew = false;
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols();) {
            const int length = std::max(1, grid.spanLength(r, c));
            const ReportCell& cell = grid.cell(r, c);
            int last = -1, width = 0;
            for (int i = c; i < c + length; ++i) {
                if (visible(i)) width += grid.colWidth(i);
                if (shown(i)) last = i;
            }
            if (last >= 0 && !cell.text.trimmed().isEmpty()) {
                const int need = textTwips(cell);
                if (need > width) {
                    grid.setColWidth(last, grid.colWidth(last) + need - width);
                    grew = true;
                }
            }
            c += length;
        }
    }
    return grew;
}

}  // namespace ColumnFit
