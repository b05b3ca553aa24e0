#pragma once

#include "core/numbers/Money.h"
#include "core/db/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>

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

// The party's documents with their bill amounts: fields VNO, transType,
// transDate, AMT (null when the line has none) and Settled (what receipts or
// payments have settled of the bill so far; null for nothing), in one query.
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
