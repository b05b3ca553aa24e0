#pragma once

#include <QString>

#include <functional>
#include <optional>

class Connection;
class QWidget;

// The drill-down from a report row: which document a row of a ledger, day book,
// register or document summary names, and opening it in its voucher window.
//
// Reading a row is plain work (the functions below take the cell texts and give
// the document to open, or nothing when the row names none), so it is tested
// without widgets. Opening goes through the window registry by window name: the
// window's mode member (`strType` / `strTransType`) is set, the window is loaded
// and shown, its caption and number box are filled and its invokable
// `ShowRecord` is called. A window that is not registered yet opens nothing and
// says so.
//
// A double-click on a report row drills into what it names, chosen by the viewer's own report id
// (`ReportDrill::drillFor`); the fields are found through that report's column settings
// (`ReportDrill::giveDisplayColumn`), so a report whose rows should drill writes them in the forms
// `reports/ReportDrill.h` reads ("SI - 12" in a ledger's voucher cell, a type name and number in a day
// book, "JE-12" and a date in a register).
namespace ReportDrill {

// Which drill a report id takes.
enum class Drill {
    None,
    Ledgers,           // ledger statements, cash and bank books
    DayBook,           // the detailed day book
    SalesSummary,      // sales registers
    PurchaseDetail,    // purchase registers
    Journal,           // journal, note, opening-balance, cash and bank registers
    ForLedger,         // reads the row and opens nothing
    TrialBalance,
    ProfitAndLoss,
    BalanceSheet,
    SalesInvoiceDetail,
    ForLedgerWithName  // looks the ledger up and opens nothing
};
Drill drillFor(int reportId);

// A document a row names and how its window takes it.
struct Target {
    QString type;          // two-letter document type: decides the right
    QString window;        // registered window name
    QString modeProperty;  // "strType" or "strTransType"; empty: the window keeps its mode
    QString mode;
    QString caption;       // empty: the window keeps its caption
    QString numberBox;     // control that takes the number
    QString number;
    bool showRecordArg = true;   // passed to ShowRecord when it takes an argument
    bool focusNumberBox = false;
    QString refusal;             // the message without the right; empty: kNoRightText

    bool operator==(const Target&) const = default;
};

// The menu id whose right opens a document type ("SI", "bp", ...); -1 when the
// type has none.
int menuIdOfType(const QString& type);

// The voucher cell of a ledger statement or cash or bank book: "SI - 12".
std::optional<Target> ledgerRow(const QString& voucherCell);
// A day-book row: the voucher type in words and the voucher number.
std::optional<Target> dayBookRow(const QString& typeName, const QString& number);
// A journal, note or cash/bank register row: "JE-12" and the voucher date.
std::optional<Target> journalRow(int reportId, const QString& voucherCell, const QString& dateCell);
// A sales-register summary row at grid row `gridRow`: field 0 "SI - 12", field 3 the party.
std::optional<Target> salesSummaryRow(int reportId, int gridRow, const QString& field0, const QString& field3,
                                      bool counterSalesReport);
// A purchase-register row: field 0 "PI - 15".
std::optional<Target> purchaseRow(const QString& field0);
// A sales-invoice detail row: field 0 the bill number, field 1 its date, field 3 the party.
std::optional<Target> salesInvoiceDetailRow(const QString& field0, const QString& field1, const QString& field3);

// The document drills of the stock and document registers. Each reads field 0
// (the number) and field 1 (the date) of the row unless noted; the sales
// register's option (0 "Sales" ... 6 "Damage") chooses the window of the two
// detail drills.
enum class DocumentDrill {
    DNMRUBSum,          // delivery notes (148) or material receipts; 148 and 196 date first
    StockTransfer,
    SalesReturn,        // 9 sales return, 26 purchase return
    SalesEstimate,
    SalesOrder,         // opens nothing
    DNote,              // 12 delivery note, 30 material receipt
    Shortage,           // 13 shortage, 32 and 33 excess; number after the "-"
    Damage,             // number after the "-", no date
    SalesReturnDetail,  // option 1 sales return, 2 sales estimation
    DNoteDetail,
    ShortageDetail,
    DamageDetail,
    OS,
    PurchaseEstimate,
    PurReturnDetail     // option 1 purchase return, 3 material receipt, 5 opening stock
};
std::optional<Target> documentRow(DocumentDrill drill, int reportId, int option, const QString& field0,
                                  const QString& field1);

// A full voucher number split by the prefix and suffix lengths its stored
// voucher carries: "12345" with prefix 2 and suffix 1 is "12", "34", "5".
struct VoucherNumberParts {
    QString full;  // the number as kept: doubled backslashes made single, trimmed
    QString prefix;
    QString number;
    QString suffix;
};
// Nothing when the type has no voucher table, no stored voucher has the number,
// or the look-up fails.
std::optional<VoucherNumberParts> splitVNo(Connection& conn, const QString& fullNumber, const QString& type);

// The 0-based grid column in which the report shows its field `field` (0-based),
// from the report's column settings; 0 when the settings do not list it.
int giveDisplayColumn(Connection& conn, int reportId, int field);

// A final-accounts cell: a name without surrounding blanks is a group, an
// indented one a ledger.
struct AccountCell {
    bool group = false;
    QString name;  // trimmed
};
AccountCell readAccountCell(const QString& cell);
// Does the grid cell at (row, col) of a final-accounts report drill?
bool finalAccountsCellDrills(Drill drill, int row, int col);
// The group's HeadCode or the ledger's LedCode; empty when no row carries the name.
QString accountCode(Connection& conn, const AccountCell& cell);

// A sales invoice billed at the point of sale (its stored row has POS = 1)
// opens in the point-of-sale window, under that window's right; any other
// target is given back as it is. Throws DbException.
Target pointOfSaleRoute(Connection& conn, const Target& target);

// What opening a target came to.
enum class Opened { Opened, Refused, NotAvailable };
// Opens the target for the viewer: the right first (fail closed), then the
// window through the registry. Refusals and a missing window are told in a box
// titled `title`; a window holding entries not saved asks first
// (UnsavedEntries::mayLeave), and staying with them is Refused.
Opened open(const Target& target, QWidget* viewer, const QString& title);

// The message when the target's window is not part of the program yet.
QString notAvailableMessage(const QString& window);
// The message for a withheld right.
inline const QString kNoRightText = QStringLiteral("User has no right to use this feature.");

}  // namespace ReportDrill
