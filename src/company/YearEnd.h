#pragma once

#include "company/FinancialPeriod.h"
#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QString>

#include <functional>

class Connection;

// The year end: the open company's financial year closed into a new company
// database for the next year, the work behind frmYearEnd.
//
// The new company is made as New Company makes one (NewCompany::StagedCompany:
// under the staging name, marked unfinished, under the company's server lock,
// moved to its name only when whole), so a run cut off anywhere leaves nothing
// that Open Company lists and blocks no name. On the company connection, every
// table's definition is made first (keys, indexes and auto-increments kept);
// then, in one transaction, every table's rows are copied but those of the
// closing year's documents and of what names them by number (ledger lines,
// stock movements, opening bills, cheque records and bounces, the invoices'
// payment rows, landed-cost documents, service issues), whose new tables
// start empty, and in the same transaction the carry-forward reads what it
// needs of the closing year (each ledger's balance, each batch's stock per
// depot and its closing-stock lines, the profit or loss, the bills still due,
// the cheques not yet banked) into work tables of the new database, so
// everything comes from one moment of the company. The carry-forward then
// writes the new year in one transaction on a connection of its own to the new
// database; the company connection never leaves the open company, which
// nothing of the run changes.
//
// A year with counter bills waiting to be posted is not closed: their stock
// has left the year and their sales belong to its books, so they are posted
// first (refused before the question, and again inside the run).
//
// What the carry-forward leaves in the new company, every row dated the day
// after the closing date (the period end):
// - each ledger of the balance-sheet side with a balance: one opening entry in
//   voucher "JP" 1 (its lines of every type and date but the estimations "PP"
//   and "PS"), written as every opening-balance row is
//   (core/books/OpeningBalanceRows, so the ledger master shows and edits it),
//   its running balance that entry; "CF" also takes the year's profit
//   (credit) or loss (debit): the closing stock, less the balance of the whole
//   "Profit and Loss Account" side (head 28 and every group under it),
//   estimations left out. Those ledgers start at nothing. A code that names
//   no ledger gets one opening entry of its lines' balance too, after the
//   ledgers;
//
// - every party's bills still due (core/books/BillAdjustment: its opening
//   bills with something left, its invoices and returns the receipts settle
//   and its bills and returns the payments settle, "SI", "PR", "PI", "SR",
//   not settled in full; a cash ledger's left out) as its opening bills
//   (LedBalanceDet): number, type, date and due days of the bill, the amount
//   still due as amount and balance; receipts and payments settle them as
//   opening bills. Beside them each voucher's lines of a debtor or creditor
//   (heads 9 and 24 and the groups below) that are no bill and settle none
//   (a receipt or payment on account, a note, a journal; not an opening
//   "JP") as one opening item of the voucher's type and number on its own
//   date, "Dr" or "Cr" as its lines' net, which no receipt or payment
//   settles: so the new year ages it as the closing year did;
//
// - the cheques of bank vouchers the bank has neither cleared nor returned
//   (card payments left out): one cheque record each of their records, under
//   voucher number 0 (no voucher of the new year has it), dated the new
//   year's first day, its lines with their party, amount, number, date and
//   remarks, not cleared, naming no bill;
//
// - the stock of every batch at every depot where it is not 0, negative
//   depots included (the batch's ProductBatch row found): one Inventory row of
//   opening stock there; each batch's running stock and opening units (OPS)
//   its stock, its product's the sum of its batches';
// - one opening-stock voucher ("OS", numbered from 1, " Year End Routine") per
//   depot with stock, written by OpeningStockStore with its one "OPSTK" debit:
//   the batch's closing-stock lines (ClosingStockLines) shared out over its
//   depots, so each depot's lines add up to its stock and a batch's lines to
//   the value of its whole stock;
// - the voucher counters (paramlist types 1 and 3) at 0, "OS" at the number
//   of opening-stock vouchers, "JP" at 1 (the opening balances);
// - the next financial period (FinancialPeriod::nextPeriod, with the slab
//   periods run on).
//
// Every statement fails on a server warning (executeStrict); any failure rolls
// back, drops what the run made and names the stage it stopped at.
//
// The window is `frmYearEnd`, under Tools > Year End Routine.
namespace YearEnd {

inline constexpr int kMenuId = 94;  // Tools > Year End Routine
inline const QString kTitle = QStringLiteral("Year End Routine");

// The stages of a run and their status texts.
inline const QString kStageCopy = QStringLiteral("Creating New Company");
inline const QString kStageLedgers = QStringLiteral("Updating Ledger Details");
inline const QString kStageStock = QStringLiteral("Updating Inventory Details");
inline const QString kStageCounters = QStringLiteral("Updating Ledger List");
inline const QString kStageFinish = QStringLiteral("Finishig Up Processes");

// The closing year.
struct Closing {
    QString company;      // the open company's database
    QDate periodFrom;     // its financial period
    QDate periodTo;
    QDate closingDate;    // the date the year is closed on: the period end
    QDate openingDate() const { return closingDate.addDays(1); }
};

// Finish's refusals before its question, in their order: a blank name ("Please
// specify a company name"), a name a database on the server has in any letter
// case, a closing date other than the period end and counter bills waiting to
// be posted. Empty when there is none. Throws DbException.
QString finishRefusal(Connection& conn, const QString& typedName, const Closing& closing);
// Whether the closing date is the period end.
inline bool closingDateOk(const Closing& closing) { return closing.closingDate == closing.periodTo; }
// The older run's refusals before its question: a blank name ("Enter database
// Name") and one a database on the server has in any letter case ("Database
// Exists"). Throws DbException (the list of databases).
QString inPlaceRefusal(Connection& conn, const QString& typedName);

// A run's progress: four stages, each counting its items (Part of the window).
struct RunState {
    qint16 intStages = 4;
    qint16 intStage = 0;
    qint32 lngStageItems = 0;
    qint32 lngStageDone = 0;

    // The progress bar's value, 0 to 1000: the stages done, then the part of the
    // stage under way (its items done / its items / the stages x 1000, to the
    // nearest whole number).
    int barValue() const;
    void beginStage(int stage) {
        intStage = qint16(stage);
        lngStageItems = 0;
        lngStageDone = 0;
    }
    void beginItems(int items) {
        lngStageItems = items;
        lngStageDone = 0;
    }
    // One item of the stage done.
    void sbStepProgress() {
        if (lngStageDone < lngStageItems) ++lngStageDone;
    }
};

// What a run tells as it goes: a stage begins (its number, 0 to 4, and text),
// a stage's items, one item done. Each may be empty.
struct Progress {
    std::function<void(int stage, const QString& status)> stage;
    std::function<void(int items)> items;
    std::function<void()> step;
};

// The run: the new company `typedName` (trimmed) for the year after `closing`.
// The name must be a company name (NewCompany::checkName: "Entered database
// name is invalid. Choose another") and free. Done when the new company stands
// whole; otherwise the failure, titled kTitle, and nothing on the server.
Outcome fnRunYearEnd(Connection& company, const QString& typedName, const Closing& closing,
                     const Progress& progress = {});

// The older run, which nothing calls: the copy under `typedName` keeps the
// closing year, and the open company itself is carried into the next one (the
// tables the live run starts empty replaced in one transaction, as the live
// run writes them, its period moved on). `newPeriod` gets the period written,
// on success. Refuses a blank name ("Enter database Name"), one the server has
// ("Database Exists") and waiting counter bills.
Outcome runInPlace(Connection& company, const QString& typedName, const Closing& closing,
                   FinancialPeriod::Period* newPeriod = nullptr, const Progress& progress = {});

// The net balance of an account group: debits less credits of the lines of
// every ledger under it at any depth (the group's own included), of every date,
// estimations ("PP", "PS") left out, read from `ledgerLines`. Throws DbException.
Money TotalBalance(Connection& conn, qint16 headCode, const QString& ledgerLines = QStringLiteral("GeneralLedger"));

}  // namespace YearEnd
