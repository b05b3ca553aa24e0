#pragma once

#include "exchange/FieldCatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct SheetShape;

// The host's checks of an Excel import of masters, before the import library
// runs: the binding rules of each master over the column map (pairs 1 to n of
// { "", sheet column, target name }), and the blank cells of mandatory columns.
namespace ExcelBindings {

// Whether the map satisfies the master's rule: none when it does; else the
// message the rule refuses with. A master without a rule is refused with an
// empty message (nothing to show).
std::optional<QString> refusal(const QString& masterKey, const QList<QStringList>& map, int pairs);

// The columns the master's rule needs bound, in the mapping window's words
// ("Product Name, and Group Code or Group Name"); empty for a master without a rule.
QString neededColumns(const QString& masterKey);

// The field proposed for each sheet column of `columns` (the caption of one
// of `fields`, or empty), for a sheet nobody has mapped yet:
// - a column of the program's own export of the master takes the field its
//   values came from (MasterWorkbook::importField);
// - else a column named as a field's caption or target name (letter case
//   aside, "_" read as a blank) takes that field.
// Each field goes to its first column only, and of two fields that fill one
// column only one is proposed, so that the proposal passes the master's rule:
// a group by its name rather than its code, a maker by the first met.
QStringList proposedCaptions(const QString& masterKey, const QList<FieldCatalogue::Field>& fields,
                             const QStringList& columns);

// Whether a target name (any letter case) is one whose column must not hold a blank cell.
bool IsMandatoryField(const QString& target);

// The sheet columns mapped to a mandatory target that hold an empty cell in
// some record (as the sheet's scan found them), in the order met (rows first
// to last, columns left to right), each once (letter case aside).
QStringList blankMandatoryColumns(const SheetShape& sheet, const QList<QStringList>& map, int pairs);

// The message of a refused sheet: "Cannot Import from Excel." and the columns.
QString blankCellsMessage(const QStringList& columns);

}  // namespace ExcelBindings
