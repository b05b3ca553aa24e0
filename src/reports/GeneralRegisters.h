#pragma once

#include "reports/BookRows.h"
#include "reports/RegisterRows.h"
#include "reports/ReportProgress.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// The registers of the "Sales Register" / "Purchase Register" window
// (frmRptGenSales): the documents of one kind over a period, one row per
// document (summary) or each document with its lines (detail), with totals.
// Each builder reads the documents with a few set-based queries (the lines'
// sums, the ledger's adjustments and round-off for every document at once) and
// gives the viewer's frame and rows; the window hands them to showBook. No rows
// means no document was found: the window then says `emptyMessage`.
//
// Show asks `GeneralRegister::choose` (`reports/GeneralRegisters.h`) for the register, heading and kinds
// of its mode, kind and form, and `GeneralRegister::build` for the rows, which it hands to `showBook`;
// nothing found is said in the register's own words, a failure with `errorText`, and no viewer opens for
// either.
namespace GeneralRegister {

// The company settings the registers follow.
struct Switches {
    bool taxApplicable = false; // the layouts with tax columns
    bool roundOff = false;      // the receipts registers fill their round-off column
    bool distributor = false;   // the person column reads "Customer", else "Patient"
    bool vatOnMrp = false;      // the purchase detail's discount: the line's, else its bonus
    QString taxLabel1, taxLabel2, taxLabel3;

    // As the company's opening set them (gTaxApplicable, gRoundOff, ...).
    static Switches company();
};

enum class Kind {
    IssueSummary, // sales with counter sales, returns, estimations, internal issues
    IssueDetail,
    ReceiptsSummary, // purchases, returns, estimations
    ReceiptsDetail,
    StockSummary, // shortage, damage, excess, opening stock
    StockDetail,
    ReceiptNoteSummary, // material and internal receipts
    ReceiptNoteDetail,
    DeliveryNoteSummary,
    DeliveryNoteDetail,
};

// What Show asks for: the period, the heading the dispatch table gives, the
// kinds, the window's mode and kind option (some registers choose their layout
// or report id by them) and the company settings.
struct Criteria {
    QDate from, to;
    QString heading;
    QStringList kinds;     // TransType codes: "SI", "CS"
    bool salesSide = true; // the sales register (blnGenSalesRep), else the purchase register
    int option = 0;        // the kind option chosen (optTrans 0 to 6)
    Switches company;
};

// The register Show runs for the window's mode, kind option and summary
// choice, with the heading it passes (from the period's text) and its kinds.
struct Choice {
    Kind kind = Kind::IssueSummary;
    QString heading;
    QStringList kinds;
};
Choice choose(bool salesSide, int option, bool summary, const QString& periodText);

// The register's frame and rows (none: nothing found) and what the window then says.
struct Register : RegisterReport {
    QString emptyMessage = QStringLiteral("No record.");
};

// The register of `kind`. Throws DbException (a failed query) and
// ConversionError (a figure that is no number). Every register but the
// purchase summary tells `tell` how far it has come once each document's rows
// are made ("Loading...(3 of 40 records)", ReportProgress::loadingText), its
// count the documents it lists; nothing is told when it finds none.
Register build(Connection& conn, Kind kind, const Criteria& c, const ReportProgress::Tell& tell = {});

// The icon (MsgBox's constants) of the box that tells a register's failure:
// none for the purchase summary and the sales side's detail (sales, returns,
// estimations, issues), the information sign for the others.
int failureIcon(Kind kind);
// Its title: the program's for those two, else none of its own (the
// window's caption).
QString failureTitle(Kind kind);
// Whether a register that fails once its viewer has opened leaves the viewer
// open with none of its rows shown: the receipt notes and the delivery notes
// do; every other register closes it before its failure is told.
bool leavesViewerOnFailure(Kind kind);

Register issueSummary(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell = {});
Register issueDetail(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell = {});
Register receiptsSummary(Connection& conn, const Criteria& c);
Register receiptsDetail(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell = {});
Register stockSummary(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell = {});
Register stockDetail(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell = {});
Register receiptNoteSummary(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell = {});
Register receiptNoteDetail(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell = {});
Register deliveryNoteSummary(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell = {});
Register deliveryNoteDetail(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell = {});

} // namespace GeneralRegister
