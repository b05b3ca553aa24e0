#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The plain text pages of the enquiry windows: a rule of 64 hyphens, a heading
// "SNo" / "Product" / the third heading, a rule, one line per row and a closing
// rule. Fields stand at columns 1, 6 and 35 (counted from 1); lines end with
// CR LF; the page is in the single-byte code page the printers take.
namespace EnquiryPage {

// One line of fields at their columns. A field whose column the text before it
// has not reached is padded to it with blanks (or follows directly when the text
// ends in the column just before); a field whose column is already passed starts
// a new line, at its column.
QString placeFields(const QList<QPair<int, QString>>& fields);

// The page of rows (each: the three cells) under the third heading.
QByteArray page(const QString& thirdHeading, const QList<QStringList>& rows);

}  // namespace EnquiryPage
