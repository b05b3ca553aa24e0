#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The plain-text prints that place their fields at fixed columns (the
// enquiry lists, the expiry alert).
namespace TextColumns {

// One line of fields at their columns (counted from 1). A field whose column
// the text before it has not reached is padded to it with blanks (or follows
// directly when the text ends in the column just before); a field whose column
// is already passed starts a new line (CR LF), at its column. Fields are never
// cut.
QString placeFields(const QList<QPair<int, QString>>& fields);

}  // namespace TextColumns
