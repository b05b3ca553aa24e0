#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class DataTable;
class QTableWidget;
class QWidget;

// Small helpers the party master windows share.
namespace PartyWidgets {

// Keys typing any of `chars` (or, with `digits`, a digit 0-9) into the box are
// dropped; other keys pass.
void dropTyped(QWidget* box, const QString& chars, bool digits = false);

// Fills a read-only grid with the table's first columnCount() columns; no
// current cell is set.
void fillTable(QTableWidget* grid, const DataTable& rows);

// A master's list of rows: read-only, a whole row selected at a time, no row
// headings, its columns captioned.
QTableWidget* rowList(QWidget* parent, const char* name, const QStringList& captions);

// A list whose picked row shows in `window`: a click on a cell, or the
// current row moved (not while `filling`), sets the sort state of the cell's
// column and shows the row (the click shows it again); the headings offer the
// sort menu (offerSortMenu). The steps are the window's (detachFromControls
// ends them).
void showPickedRows(QWidget* window, QTableWidget* grid, const bool& filling, const std::function<void(int column)>& setSortState,
                    const std::function<void()>& showRow);

// A right click on the grid's column headings (where no cell is current) sets
// the sort state through `setSortState` (the column clicked) and pops up the
// main window's sort menu (mnupopsort) there; without a main window nothing
// pops up.
void offerSortMenu(QTableWidget* grid, std::function<void(int column)> setSortState);

// "dd/MMM/yyyy" of a date value (English month names); empty for null.
QString dmy(const QVariant& value);

}  // namespace PartyWidgets
