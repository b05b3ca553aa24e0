#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A report row's cells laid out by a template, so a register's many layouts
// are data: one template per layout and row kind, one engine that fills them.
// A template is "|"-separated, one token per cell:
//   (empty)        an empty cell
//   name           the value of the field of that name
//   'text'         the text itself
//   'text'name     the text followed by the field's value
//   name'text'     the field's value followed by the text (either text may be left out)
// Field names are those the register lists (its field numbers are their
// positions); a template naming another field is refused when it is read
// (std::logic_error), so a layout table with a slip fails its first test.
// Values go into the row through ReportCells::cell, so a "|" in a name stays
// inside its cell.
//
// Layouts as data: a register with many layouts writes each row kind of each layout as a `RowTemplate`
// (`reports/RowTemplate.h`: "|"-separated field names, quoted literals before or after a field, and empty
// cells) over the register's field list, and fills them with one engine; a template naming a field the
// register lacks fails when read. 11.
class RowTemplate {
public:
    RowTemplate() = default;
    RowTemplate(const char* layout, const QStringList& fieldNames);

    // The row text: `values` holds one text per field, by field number.
    QString fill(const QStringList& values) const;
    // The row text, each field's cell written onto the end of the row by
    // `write(field, row)` (through ReportCells::append or appendUtf8): the
    // row's one text, and only the fields the template names asked for.
    template <typename Write>
    QString fillWith(Write&& write, qsizetype sizeHint = 0) const {
        QString row;
        row.reserve(sizeHint > 0 ? sizeHint : cells_.size() * 12);
        for (qsizetype i = 0; i < cells_.size(); ++i) {
            if (i) row += QLatin1Char('|');
            const Cell& c = cells_[i];
            row += c.literal;
            if (c.field >= 0) write(c.field, row);
            row += c.after;
        }
        return row;
    }
    int cellCount() const { return int(cells_.size()); }
    bool isEmpty() const { return cells_.isEmpty(); }

private:
    struct Cell {
        QString literal;
        int field = -1;
        QString after;
    };
    QVector<Cell> cells_;
};
