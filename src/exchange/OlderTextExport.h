#pragma once

#include "core/db/Outcome.h"
#include "core/state/ProgramState.h"

#include <QDate>
#include <QString>

#include <array>

class Connection;

// The writer of the older text export (".imt", OlderTextFormat.h): the master
// tables whole, the stock movements of the period, and a voucher block for
// each kind of `kinds` (gExportKinds' names; an empty or unknown entry, and a
// kind without data in the period, gives none), the period's days included.
namespace OlderTextExport {

// Writes the file at `path` (replacing one there only once it is complete),
// dated `today`. A value the format cannot carry (a line feed, the bytes 0x80
// and 0x81, a character outside Windows-1252) stops the export with a message
// naming its table; so does any failure of the server or the file. Nothing is
// left at `path` then.
Outcome write(Connection& conn, const QString& path, const std::array<QString, kExportKindCount>& kinds,
              const QDate& from, const QDate& to, const QDate& today);

}  // namespace OlderTextExport
