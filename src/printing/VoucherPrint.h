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
// printed at all (format set, file present, a current header) and where to
// (the printer set, or a preview when there is none).
namespace VoucherPrint {

// The slot of a voucher window by its name (any case), caption and voucher
// kind; a window or kind that names no slot keeps `previous`.
int slotFor(const QString& formName, const QString& caption, const QString& transType, int previous);

enum class Check { Ready, NoFormat, FileMissing, BadHeader, ReadFailed };

struct Prepared {
    Check check = Check::Ready;
    QString message;  // what the window shows (empty when Ready)
    QString path;     // the layout file, resolved
    layout::Layout layout;
    bool preview = false;  // no printer is set: the pages go to a print preview
};

// The message of the no-format question for a window: "No Format Set For" and
// the window's name without its first three characters.
QString noFormatQuestion(const QString& formName);

// Reads the slot's format and the layout file. Database failures throw. An
// empty printer port sends the print to a preview.
Prepared prepare(Connection& conn, int slot, const QString& printerPort, const QString& formName);

// Where the values of a voucher print come from: the calling window's
// controls and grids, the company database and the clock. Every band asks for
// the value of each of its labels; the detail, adjustments and payments bands
// repeat once per row of their grid (rows count from 1). A value that cannot be
// read throws, and the print ends with that message.
class VoucherValues {
public:
    virtual ~VoucherValues() = default;
    virtual QString header(const layout::Label& l) = 0;
    // Data rows of the voucher grid (its rows less the caption row).
    virtual int detailRows() = 0;
    // A row whose first cell is "X" is not printed.
    virtual bool skipRow(int row) = 0;
    virtual QString detail(const layout::Label& l, int row) = 0;
    virtual int adjustRows() = 0;
    virtual QString adjust(const layout::Label& l, int row) = 0;
    virtual QString footer(const layout::Label& l) = 0;
    virtual QString grand(const layout::Label& l) = 0;
    virtual int payRows() = 0;
    virtual QString pay(const layout::Label& l, int row) = 0;
};

// The bands a slot fills: adjustments for slots 1 to 5, the grand footer for
// 1 to 6 and 17 to 22, payments for slot 1.
bool fillsBand(int slot, int band);
// Slots that print one page (or text form) per voucher row: 10, 11, 12, 13, 15, 16.
bool printsPerRow(int slot);

// The layout's bands composed onto text pages and written as print-file bytes.
// Without values every label prints its caption and there are no voucher rows.
// Throws textprint::TextPrintError when an item falls outside its page.
QByteArray composeText(const layout::Layout& l, VoucherValues* values, int slot);

// The layout's bands drawn on a paged device (a printer or a PDF file): the
// detail rows continue on further pages that repeat the header, and the
// per-row slots print a page per row. A logo that is not a readable image, a
// device that refuses to start or a failed output is reported.
Outcome printGraphics(const layout::Layout& l, VoucherValues* values, int slot, QPagedPaintDevice& device,
                      const QString& title = kProductName);

// The same in two steps: every value is read now (a failing read throws and
// nothing is drawn), and the result draws the pages on a device as often as
// asked, always the same pages (a print preview redraws them).
using GraphicsPrint = std::function<Outcome(QPagedPaintDevice& device)>;
GraphicsPrint composeGraphics(const layout::Layout& l, VoucherValues* values, int slot,
                              const QString& title = kProductName);

}  // namespace VoucherPrint
