#pragma once

#include "core/db/DataTable.h"
#include "core/db/Outcome.h"
#include "core/db/CodeNamers.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <span>

class Connection;

// One code-and-name master table (shelves, generic names, ...): its columns,
// the ParamList counter of its codes, the column of `Product` that refers to its
// rows, and the messages its window shows. Every name here comes from the
// program's own code, never from what a user typed.
struct MasterTable {
    QString table;
    QString codeColumn;
    QString nameColumn;
    // Further columns saved and shown with a row (after code and name).
    QStringList extraColumns;
    // The ParamList counter (type 4) that holds the code saved last; empty: none.
    QString counter;
    // Every column that can name a row by its code (one of MasterNamers); a
    // named row is kept. The code never changes (an edit keeps it), so only the
    // delete reads the list.
    std::span<const CodeNamer> namers;
    // Whether an edit tests the name against the other rows.
    bool testNameOnEdit = true;
    // Whether the code search finds the codes beginning with the text (areas)
    // rather than the text taken as the whole pattern.
    bool codePrefixSearch = false;
    // Whether codes are upper-cased (after trimming) before they are looked up or stored.
    bool upperCode = false;
    // The search options after "all" and "code": names beginning with the text,
    // then these further columns beginning with it.
    QStringList prefixSearchColumns;
    // Links to the rows of another master (manufacturer -> suppliers): the link
    // table (holding codeColumn and linkColumn) and the linked table with its
    // name column. With a link table the last search option finds the rows
    // linked to a row whose name contains the text.
    QString linkTable, linkColumn, linkedTable, linkedNameColumn;

    QString title;              // the window's caption, the title of its messages
    QString codeExists;         // "Shelf Code Already Exists"
    QString nameExists;         // "Shelf Name Already Exists"
    QString nameExistsOnEdit;   // the same refusal for an edit (nameExists when empty)
    QString inUse;              // "Shelf with reference can't delete"; %1, when there, what names the row
    QString inUseTitle;         // the title of that refusal (the caption when empty)
};

// What can name the rows of each code-and-name master: the documents and the
// voucher clipboard an area or a doctor, the products a manufacturer (its
// supplier links go with it), a shelf or a generic name, and a generic name's
// pharmacology notes too.
namespace MasterNamers {
extern const CodeNamer kArea[2];
extern const CodeNamer kDoctor[2];
extern const CodeNamer kManufacturer[1];
extern const CodeNamer kShelf[1];
extern const CodeNamer kGeneric[2];
}  // namespace MasterNamers

// What a save or delete of a master row reports: its outcome, and for a refusal
// the box the window puts the focus on.
struct MasterResult {
    enum Field { None, Code, Name };
    Outcome outcome = Outcome::done();
    Field focus = None;
    bool ok() const { return outcome.ok(); }
};

// The values of one row as the window holds them (already trimmed).
struct MasterEntry {
    QString code;
    QString name;
    QVariantList extra;       // in the order of MasterTable::extraColumns
    QStringList links;        // the codes of the linked rows (tables with links)
};

// A row linked to a master row: its code and name.
struct MasterLink {
    QString code;
    QString name;
};

// The reads and saves of a master window. Every value is bound; every failure of
// the server is thrown (DbException) by the reads and reported by the saves, so a
// failed test never passes for "not found".
namespace MasterRows {

// The search options of the window's search strip.
enum SearchBy { All = 0, ByCode = 1, ByName = 2 };

// Code, name and the extra columns of the rows the search chooses, ordered by
// name: all rows; the codes matching the text as a whole LIKE pattern; the names
// beginning with the text.
DataTable search(Connection& conn, const MasterTable& t, int option, const QString& text);
// The number of rows of the table.
int count(Connection& conn, const MasterTable& t);
// The row whose code equals `code` (no pattern: "%" and "_" are plain), as
// code, name and the extra columns; no value when there is none.
std::optional<QVariantList> row(Connection& conn, const MasterTable& t, const QString& code);
// Whether a row's code, or another row's name, equals the text (case as the
// server compares text; no pattern).
bool codeExists(Connection& conn, const MasterTable& t, const QString& code);
bool nameExists(Connection& conn, const MasterTable& t, const QString& name, const QString& exceptCode = QString());
// The rows linked to the row, in the server's order; links to rows that no
// longer exist are left out.
QList<MasterLink> links(Connection& conn, const MasterTable& t, const QString& code);
// What of the table's namers names the row (CodeNamers::namedBy), and whether anything does.
QStringList namedBy(Connection& conn, const MasterTable& t, const QString& code);
bool isReferenced(Connection& conn, const MasterTable& t, const QString& code);
// The table's refusal of a named row's delete, naming what names it where its text has room.
QString inUseText(const MasterTable& t, const QStringList& names);

// Inserts (isNew) or updates the row in one transaction: the duplicate tests, the
// row, for a new row the counter, and for a table with links its links
// replaced by entry.links. A refusal names the box at fault.
MasterResult save(Connection& conn, const MasterTable& t, const MasterEntry& entry, bool isNew);
// Deletes the row and its links in one transaction, refused (inUseText) while anything names it.
MasterResult remove(Connection& conn, const MasterTable& t, const QString& code);

}  // namespace MasterRows
