#pragma once

#include <QString>
#include <QVariantList>

class Connection;

// Saving over a record the window recalled earlier (an edit written by UPDATE,
// a replacement that deletes the old row first, a deletion of the shown row).
//
// Such a statement must reach the record: between the recall and the save
// another desk may have deleted it, or renamed its key, and a statement that
// matches no row changes nothing while the server reports no error. Every store
// that saves an edit runs it through changeRecalled, which gives the rows the
// statement matched and, when it matched none, records and raises the failure
// (failStatement) with the store's own words, so that the save rolls back, the
// store reports it as not saved, and the window keeps what was typed.
//
// The connection opens with CLIENT_FOUND_ROWS: an UPDATE counts the rows it
// matched, not only those it changed, so saving a record again unchanged still
// finds its row and is no failure.
//
//   changeRecalled(conn, QStringLiteral("UPDATE tblX SET Name = ? WHERE Code = ?"), {name, code},
//                  recalledGoneText());
//
// `strict`: a warning (a value cut or rounded to fit its column) fails the
// statement as executeStrict's does.
int changeRecalled(Connection& conn, const QString& sql, const QVariantList& params, const QString& goneText,
                   bool strict = false);

// The words for a record gone since the recall, where the store has none of its own:
// for a save, and for a deletion of the shown record.
QString recalledGoneText();
QString recalledGoneDeleteText();
