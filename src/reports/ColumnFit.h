#pragma once

#include <QList>

class QFont;
class ReportGrid;

// The report page as the viewer draws it cuts no text: a shown column (width
// above 0) is at least as wide as every text of its own on the page, headings
// included, in the cell's own size and weight; a text merged over several
// columns (a title line, a merged detail row) fits them together, the last
// shown column of the run taking what is missing. Columns a report hides
// (ReportSettings::kHiddenColumnWidth twips or less, 0 among them) stay
// hidden, and the columns in `keep` (the rule columns of a two-sided
// statement) keep their widths. Widths only grow. `font` is the page grid's
// own font. Returns whether a width grew.
//
// On screen no heading or cell of the page is cut: each time the page is filled the viewer widens a shown
// column to its widest text of the page (headings included, in the cell's size and weight), a text merged
// over several columns (a title line) to their sum, the last shown column of the run taking the rest
// (`reports/ColumnFit`); columns a report hides (10 twips or less) stay hidden, a two-sided statement's rule columns keep their
// widths, and the page frame follows. Widths only grow; the print and the exports read the same widths.
namespace ColumnFit {

bool fitToText(ReportGrid& grid, const QFont& font, const QList<int>& keep = {});

}  // namespace ColumnFit
