#pragma once

#include "core/numbers/Money.h"
#include "core/db/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Connection;
class FlexGrid;
class QWidget;

// Bill-wise settlement in the receipt and payment windows: the open bills of a
// party, written into the window's allocation grid.
//
// Direction: "BR" and "CR" are receipts, every other type a payment.
//   receipt: documents whose LedCodeDr is the party; bill amount = DbAmt of the
//            party's line of the document; settled = CrAmt of "BR"/"CR" lines
//            naming the bill in TVType/TVNo; opening bills of types "PR", "SI";
//   payment: LedCodeCr; CrAmt; DbAmt of "BP"/"CP" lines; opening "PI", "SR".
//
// Opening bills settled by vouchers: a line whose `TVType` is "OB-.." names the bill by its number as
// typed in `GeneralLedger.TVBillNo` (`TVNo` keeps only the leading digits, for the readers of document
// bills); `settleOpeningBill` and `unsettleOpeningBills` (`core/books/BillAdjustment.h`) move exactly that
// bill, the first of its ledger, type and number, and read lines written before the column existed (null)
// by their `TVNo`. The company upgrade adds the column on every run where it is missing.
//
// Every report reads opening bills through `readOpeningBills` (`core/books/BillAdjustment.h`), the ageing
// too.

// The document bills of one direction (receipt: true for "BR"/"CR") with
// what has been settled of each, as the allocation reads them: fields VNO,
// transType, transDate, DueDays, Party (the party's ledger code), AMT (the
// party line's amount; null when the line has none) and Settled (null for
// nothing), over TransactionMaster t; estimations ("PP", "PS") are no bills
// and never among them. `oneParty`: one party's bills, its code
// bound twice ("?", "?"); else every party's. The caller may add " AND ..."
// conditions over t and an ORDER BY.
QString documentBillsSql(bool receipt, bool oneParty);
// The opening-bill types (LedBalanceDet.VType) a receipt or a payment settles:
// "PR" and "SI", "PI" and "SR".
QStringList openingBillTypes(bool receipt);

// A party ledger's opening bill (LedBalanceDet), as every report of bills
// reads it: the ledger window's opening bills and those the year end carries
// (each the amount still due when the year closed). Balance is kept signed as
// a debit: a "Dr" bill's is what of it is open, a "Cr" bill's that negated.
struct OpeningBill {
    QString ledCode;
    QString ledName;
    QString type;    // "SI", "PR", "PI", "SR"
    QString number;  // as typed, trimmed
    QDate date;
    std::optional<int> dueDays;  // none when not given
    bool credit = false;         // CrDr "Cr"
    Money amount;                // the bill's amount
    Money balance;
    // "OB-SI-12": how the allocation grid and the reports name it.
    QString reference() const;
    // What of it is open, and what vouchers have settled of it.
    Money open() const { return credit ? -balance : balance; }
    Money settled() const { return amount - open(); }
};
// The opening bills of the ledgers that have one in AccountLedger, by date,
// row and code; `condition` (SQL over the aliases "ob" for LedBalanceDet and
// "l" for AccountLedger, empty for none) with its bound `values` chooses them.
// Each bill carries its ledger's code as AccountLedger holds it, whatever case
// or trailing blanks the bill row's code was written with. Errors reach the
// caller.
QList<OpeningBill> readOpeningBills(Connection& conn, const QString& condition, const QVariantList& values);

// The party's documents with their bill amounts, as documentBillsSql gives
// them (AMT null when the line has none, Settled what receipts or payments
// have settled of the bill so far, null for nothing), in one query.
// Errors are shown (information box, the program's title); no record set then.
std::optional<Recordset> GiveOpenBills(const QString& partyLedCode, const QString& vtype);
std::optional<Recordset> GiveOpenBills(Connection& conn, const QString& partyLedCode, const QString& vtype);

// One row of the allocation grid.
struct AllocationBill {
    QString reference;  // "SI-1045", or "OB-SI-12" for an opening bill
    QDate date;
    Money amount;       // the bill's amount
    Money settled;      // settled so far
    Money due;          // still due
};

// The bills the allocation grid lists for a party: its documents with something
// still due (bill amount less settled above 0), then all its opening bills
// (LedBalanceDet; settled = Balance + Amount for a "CR" bill, Amount - Balance
// otherwise; due = |Balance|). Errors reach the caller.
QList<AllocationBill> giveAllocationBills(Connection& conn, const QString& partyLedCode, const QString& vtype);

// Fills the window's allocation grid msfgallocate with the open bills of the
// party named in column 2 of the current row of its voucher grid flxCash:
// row 1 onwards, column 1 serial number, 2 reference, 3 date ("dd/MMM/yy"),
// 4 amount, 5 settled, 6 due, the amounts divided by the exchange rate of the
// currency chosen in the window's child CurrencyCvtr (windowExchangeRate) and
// written with two decimals; never by the voucher's converted total. Column 0 and 7 are not touched. An empty party
// cell leaves the header row alone; no bill leaves the header and one empty row.
// The party's code comes from gLedgerCache() (or AccountLedger by exact name
// while no look-up list exists). Errors are shown (information box, the
// program's title) and give false.
bool sbAdjustBills(const QString& vtype, QWidget* window);
bool sbAdjustBills(Connection& conn, const QString& vtype, QWidget* window);
bool sbAdjustBills(Connection& conn, const QString& vtype, FlexGrid& flxCash, FlexGrid& msfgallocate,
                   Money exchangeRate);

// The exchange rate (ConvertionRate) of the currency chosen in the window's
// currency control; 1 when no currency is chosen (ListIndex below 0), or the
// control or the rate is missing or not above 0.
Money windowExchangeRate(QWidget* window);

// ---- Opening bills settled by voucher lines ----------------------------------------
//
// A voucher line settles an opening bill (LedBalanceDet) when its TVType is
// "OB-" and the bill's type ("OB-SI", "OB-PR", "OB-PI", "OB-SR"). It names the
// bill by the line's party ledger, the type and the bill's number as typed,
// whatever that number holds ("INV/17", "17A", "017"): GeneralLedger.TVBillNo
// keeps the trimmed number, TVNo only its leading whole number (0 for none) for
// the readers of document bills. Lines written before TVBillNo existed have it
// null and name the bill by TVNo read as text (0 naming none). A receipt lowers
// the bill's Balance by the amount, a payment raises it. Of several bills a
// ledger holds under one type and number, the settlement and its undo both act
// on the first (by date, then row). Every voucher that settles opening bills
// goes through these three routines.

// True for a bill type naming an opening bill ("OB-SI", ...).
bool isOpeningBillType(const QString& billType);

// The TVNo and TVBillNo a settling line stores for its bill type and number:
// TVNo the number's leading whole number; TVBillNo the trimmed number for an
// opening bill, null otherwise (and for an empty number).
struct BillReferenceColumns {
    qint32 tvNo = 0;
    QVariant tvBillNo;
};
BillReferenceColumns billReferenceColumns(const QString& billType, const QString& billNo);

// The bill number a stored line names, as its voucher showed it: TVBillNo when
// the line keeps one; else TVNo, empty for 0 or null.
QString storedBillNo(const QVariant& tvNo, const QVariant& tvBillNo);

// Settles `amount` of the party's opening bill named by the bill type and
// number (a receipt lowers its balance, a payment raises it), inside the
// caller's transaction. Other bill types and an empty number change nothing.
// Errors (a balance beyond its column included) reach the caller.
void settleOpeningBill(Connection& conn, const QString& ledCode, const QString& billType, const QString& billNo,
                       Money amount, bool payment);

// Gives back to the opening bills what the stored party lines of the voucher
// settled (a receipt's credit lines, a payment's debit lines), each to exactly
// the bill it named; to be called before those lines go. Errors reach the caller.
void unsettleOpeningBills(Connection& conn, const QString& vtype, qint32 vno, bool payment);
