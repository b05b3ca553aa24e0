#pragma once

#include "reports/AgeingPeriods.h"
#include "reports/AgeingReport.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// The two sides of the ageing reports: the creditors (Sundry Creditors, 24,
// and the groups below it; purchase invoices "PI" of their LedCodeCr,
// balances read credit positive) and the debtors (Sundry Debtors, 9; sales
// invoices "SI" of their LedCodeDr, debit positive).
//
// `reports/AgeingReports` is one engine for both sides (`AgeingSide`: head 9 or 24, "SI" or "PI", the sign
// of a balance): the age-wise balance is one grouped query (estimations left out, a ledger not listed
// counting in no total; each column holds its period and every older one, so the first is the balance),
// the bill-wise ageing reads the parties with their balances (`clsAccount::LedgerBalancesOf`), their
// invoices with their add/less lines and every tied line that took them down, and their untied lines,
// three set-based queries whatever the number of bills. Both age a party's opening kept as opening bills
// as those bills, from their own dates (`heldByOpeningBills`, `openingRestSql`: its opening lines and the
// lines settling its bills give way to each bill's open amount and to what of the opening no bill holds,
// on the opening line), so a carried bill stands in the same column in both. Every item stands in exactly
// one period, so a party's periods add up to its balance: the age-wise balance puts each line in the
// period of its age (the oldest takes older lines when there is no over-age column); the bill-wise ageing
// ages each invoice at what it booked to its party less the lines tied to it, each opening bill
// (`LedBalanceDet`) and the opening balance they leave, and every untied line (a return, a receipt on
// account, a line tied to a bill not listed).
enum class AgeingSide { Creditors, Debtors };

// What the ageing windows' Show reads from their controls.
struct AgeingCriteria {
    AgeingSide side = AgeingSide::Debtors;
    // One ledger (its code), or an account group: its heads (itself and every
    // head below it).
    bool group = false;
    QString ledCode;
    QList<qint16> heads;
    QString choiceText;       // the chosen ledger's or group's shown name
    AgeingPeriods::Unit unit = AgeingPeriods::Unit::Days;
    QString unitText;         // the period list's text: "Days", "Week", "Month"
    QStringList periodTexts;  // the periods as typed, one per period (1 or more)
    QList<int> bounds;        // the same read as numbers, increasing
    bool greater = true;      // a column for what is older than the last period
    QDate today;              // the day ages are measured back from
    QDate periodFrom;         // the financial period's first day
};

// The reports. Each reads a few set-based queries (whatever the number of
// parties and bills) and builds every row before a viewer opens; failures
// (DbException, ConversionError) reach the caller.
namespace AgeingReports {

inline constexpr qint16 kAgeWiseId = 48;          // both sides
inline constexpr qint16 kCreditorBillsId = 225;
inline constexpr qint16 kDebtorBillsId = 410;

// Each ledger's balance by age of its lines (voucher dates, estimations
// "PS"/"PP" left out; a ledger's opening kept as opening bills aged as those
// bills, by their own dates, as the bill-wise ageing ages them): a column per
// period counted back from today and, when asked, the column of what is
// older; each column holds its own period's amount and every older column's
// (without the column of what is older, the last period takes the older
// lines), so the first column is the ledger's balance. A ledger whose first
// column is 0 (creditors) or not above 0 (debtors) is not listed and counts
// in no total. "No record." (creditors) or "No Records" (debtors) when no
// ledger is listed.
AgeingReport ageWiseBalance(Connection& conn, const AgeingCriteria& c);

// For each party whose balance from the period's first day to today is in
// its side's favour (credit for creditors, debit for debtors), every open
// item with its age and its amount in the age column it falls in: its
// invoices dated by today, each at what it booked to the party less every
// line of the party tied to it by its type and number up to today; its
// opening bills at what of them is open (and the opening lines' amount they
// do not hold, on the opening line); its other lines (returns, notes,
// receipts on account). Each
// stands in exactly one column (without the column of what is older, the
// last period takes the older items), so the total row's columns add up to
// the party's balance (creditors of a group: a grand total).
// The debtors' report tells each party read, listed or not, as
// "Loading...(i of n records)" with its percent.
AgeingReport billWiseAgeing(Connection& conn, const AgeingCriteria& c, const ReportProgress::Tell& tell = {});

}  // namespace AgeingReports
