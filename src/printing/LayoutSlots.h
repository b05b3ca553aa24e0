#pragma once

#include "core/db/Outcome.h"

#include <QString>

#include <optional>

class Connection;

// The layout slots: each printable voucher type has one slot, the row of table
// `layout` whose `filedest` names the type's format file. Writers store the
// path with one leading blank; every reader trims it. Slot numbers and paths
// always reach the server as bound values.
//
// A name saved without an extension takes the kind's (`LayoutSlots::withExtension`); Set Format is an Open
// dialog. Placing a label in text mode grows its band under it (a receipt's footer too; only the footer
// that `cmdAdjust` closes does not) and never shrinks a band; the font size box takes what is typed within
// 9 to 40 and is kept within them when left or on Enter. The settings panel is opaque and opens beside the
// page; the preview starts at the window's corner when larger than the window. Set Format and "set as
// default" need the designer's Save right and store a file of the Layouts folder by its place there
// (`LayoutSlots::storedPath`, which sees through links to the folder). Every layout and label dialog of
// both designers and of the voucher windows' format choice starts in `LayoutSlots::dialogFolder()`, which
// makes the folder when a fresh home has none. The print uses the format registered for the calling
// window's own label slot (26 material receipt, 27 opening stock, 28 purchase invoice, 30 point of sale;
// `LayoutSlots`, beside slots 1–22 and not in the Invoice Designer's list).
namespace LayoutSlots {

constexpr int kFirst = 1;
constexpr int kLast = 22;
// The bar-code label formats (".bdf") of the voucher types that print labels:
// 26 Material Receipt, 27 Opening Stock, 28 Purchase Invoice, 29 Sales
// Invoice, 30 POS. They stand apart from the voucher layouts above and are
// not offered by the layout designer.
constexpr int kLabelFirst = 26;
constexpr int kLabelLast = 30;
inline const QString kLabelFilter = QStringLiteral("Bar Code Labels  (*.bdf)|*.bdf|All Files   (*.*)|*.*");

struct Slot {
    int number;
    const char* listText;   // the designer's voucher-type list
    const char* voucher;    // voucher code
    const char* extension;  // with its dot
    bool adjustBox;         // the "Adjustment" box is enabled
    bool payBand;           // selecting the type offers the payments band
    const char* openFilter;
    const char* setFormatFilter;
};

// Null outside 1..22 and 26..30.
const Slot* slot(int number);

// The folder the layout dialogs start in and relative paths resolve against.
QString layoutsFolder();
// The same folder made when it is missing (a fresh home has none), so that a
// designer's dialog opens inside it whichever designer saves first. Every
// layout and label dialog starts here.
QString dialogFolder();
// A stored value made usable: trimmed, and a relative path taken against the
// Layouts folder. Empty stays empty.
QString resolvePath(const QString& stored);
// The form a chosen file is kept in, so that a company keeps working from
// another installation: a file inside the Layouts folder (reached by any
// path, links included) as "Layouts/" and its path below the folder, any
// other file as its absolute path. resolvePath gives the file back.
QString storedPath(const QString& chosen);

// A file name typed without an extension takes the kind's (".siz", ".bdf"),
// so that the kind's dialogs list it; a name with an extension keeps it.
QString withExtension(const QString& path, const QString& extension);

// The slot's format as stored (leading blank included); nullopt when the slot
// has no row. NULL reads as an empty text.
std::optional<QString> storedFormat(Connection& conn, int slotNumber);
// True when the slot has a row whose trimmed value is not empty.
bool hasFormat(Connection& conn, int slotNumber);
// The text of the designer's format label: "Format" " = " and the stored value,
// or "No Format Set".
QString formatCaption(Connection& conn, int slotNumber);

// What Set Format does with a chosen file, given the slot's current value.
enum class SetFormatStep { FileMissing, NoRow, WriteWithoutQuestion, AskToReplace };
SetFormatStep setFormatStep(Connection& conn, int slotNumber, const QString& chosenPath, bool fileExists);

// Stores the path as the slot's format (with its leading blank). A slot without
// a row, or a failed statement, is reported.
Outcome setFormat(Connection& conn, int slotNumber, const QString& path, const QString& title = kProductName);
// Registers a file for a slot whether or not the slot has its row yet (a new
// file saved from the label designer): the row is written with the slot's
// voucher code and the path (leading blank included).
Outcome registerFormat(Connection& conn, int slotNumber, const QString& path, const QString& title = kProductName);

}  // namespace LayoutSlots
