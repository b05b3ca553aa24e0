#pragma once

#include "printing/LayoutFile.h"

#include "core/db/Outcome.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class Connection;
class QPagedPaintDevice;

// The steps of a voucher print before any band is composed: which layout slot
// the calling window prints through, and whether that slot's layout can be
// printed at all (printer port, format set, file present, a current header).
namespace VoucherPrint {

// The slot of a voucher window by its name (any case), caption and voucher
// kind; a window or kind that names no slot keeps `previous`.
int slotFor(const QString& formName, const QString& caption, const QString& transType, int previous);

enum class Check { Ready, PortNotSet, NoFormat, FileMissing, BadHeader, ReadFailed };

struct Prepared {
    Check check = Check::Ready;
    QString message;  // what the window shows (empty when Ready)
    QString path;     // the layout file, resolved
    layout::Layout layout;
};

// The message of the no-format question for a window: "No Format Set For" and
// the window's name without its first three characters.
QString noFormatQuestion(const QString& formName);

// Reads the slot's format and the layout file. Database failures throw.
Prepared prepare(Connection& conn, int slot, const QString& printerPort, const QString& formName);

// The value a bound label prints; nullopt prints the label's caption.
using ValueOf = std::function<std::optional<QString>(int band, const layout::Label&)>;

// The layout's bands composed onto text pages and written as print-file bytes.
// Throws textprint::TextPrintError when an item falls outside its page.
QByteArray composeText(const layout::Layout& l, const ValueOf& valueOf);

// The layout's bands drawn on a paged device (a printer or a PDF file). A logo
// that is not a readable image, a device that refuses to start or a failed
// output is reported.
Outcome printGraphics(const layout::Layout& l, const ValueOf& valueOf, QPagedPaintDevice& device,
                      const QString& title = kProductName);

}  // namespace VoucherPrint
