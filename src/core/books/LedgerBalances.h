#pragma once

#include "core/db/Outcome.h"

#include "core/numbers/Money.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

class Connection;
class QWidget;

// Running ledger balances, codes of new ledgers and heads, and the default cash
// or bank ledger of the voucher windows.
//
// Each operation has a form on the company connection gConn and one on a given
// connection (tests, or work on another company database).
//
// A ledger's balance beside its name is read once, by `storedBalance` / `storedBalances`
// (`core/books/LedgerBalances.h`): the voucher windows' "Balance = " texts and the ledger list, which
// reads every balance again as it opens, so a posting that refreshed no list still shows there.

// Adds the amount to the running Balance of the ledger (sign "-": subtracts
// it; any other sign adds), a null balance counting 0, exactly (the amount is
// bound as exact text). One relative update, so postings made at the same time
// by several desks add up; it runs inside the caller's transaction and never
// commits. A code no ledger has changes nothing. An amount, or a resulting
// balance, beyond what a DECIMAL(18,4) column holds is refused and changes
// nothing; so is a double that is no amount (infinite, not a number). A refusal
// is also recorded in the connection's error list, so the save's transaction
// guard rolls back; the caller shows the outcome once that transaction is closed.
// Server errors reach the caller.
Outcome sbUpdateLedBalance(Money amount, const QString& ledCode, const QString& sign);
Outcome sbUpdateLedBalance(Connection& conn, Money amount, const QString& ledCode, const QString& sign);
// The form taking the amount as a double: converted at once (halves to even
// at the fourth decimal).
Outcome sbUpdateLedBalance(double amount, const QString& ledCode, const QString& sign);
Outcome sbUpdateLedBalance(Connection& conn, double amount, const QString& ledCode, const QString& sign);

// The voucher types whose ledger lines never move a running balance: the
// estimations, purchase ("PP") and sales ("PS"). Their lines stand in
// GeneralLedger for the registers only; no balance, book or statement of
// balances counts them. LedgerLines and removeLedgerLines leave the balances
// alone for them, and every recompute of a balance from its lines leaves them
// out.
const QStringList& typesOutsideBalances();
// False for a type of typesOutsideBalances() (compared exactly, as stored).
bool voucherTypeMovesBalance(const QString& voucherType);
// "NOT IN ('PP','PS')" over the voucher-type column `column` ("g.VType"): the
// condition that keeps the lines a balance counts, as SQL text (the types are
// fixed codes of this program, never user text).
QString countedTypesSql(const QString& column);

// Sets every ledger's running balance to the debits less the credits of its
// GeneralLedger lines, the types outside the balances left out (a ledger
// without lines: 0), in one statement. Returns the number of ledgers whose
// balance changed. Errors reach the caller.
int recomputeLedgerBalances(Connection& conn);

// The running balances of many ledgers moved at once, as sbUpdateLedBalance
// moves each: every (ledger code, signed change) of `changes` (+ a debit, - a
// credit), the changes of one ledger added up, in one relative update. The same
// refusals: an amount or a resulting balance beyond the column changes nothing
// of any ledger and is recorded on the connection; codes no ledger has change
// nothing. Server errors reach the caller.
Outcome sbUpdateLedBalances(Connection& conn, const QList<std::pair<QString, Money>>& changes);

// The running balance of the ledger with that name (a null balance: 0), or
// nothing when no ledger has the name: the one reading of a ledger's balance
// that every balance shown beside a ledger's name uses (the voucher windows'
// "Balance = " texts, the ledger pick list). Errors reach the caller.
std::optional<Money> storedBalance(Connection& conn, const QString& ledName);
// The running balance of every ledger by name, in one query, as storedBalance
// reads each. Errors reach the caller.
QHash<QString, Money> storedBalances(Connection& conn);

// The code proposed for a new ledger: the largest leading number of the ledger
// codes other than the built-in text codes ("PR", "xyz", "SR", "CA", "PA", "SA",
// "TTD", "TFD", "Depot"), plus 1; "1" when there is none. Nothing is reserved.
QString GiveNextLedCode();
QString GiveNextLedCode(Connection& conn);
// The largest head code plus 1, or "1" for an empty chart.
QString GiveNextHeadCode();
QString GiveNextHeadCode(Connection& conn);

// True when a ledger's name, without blanks at its ends, equals the name
// without blanks at its ends (compared as the server compares names). Errors:
// shown ("Corvena"), false.
bool IsLedName(const QString& ledName);
bool IsLedName(Connection& conn, const QString& ledName);

// The id of the insurance company with that name ("%" and "_" are plain
// characters), 0 when none or null. Errors: shown ("Corvena"), 0.
qint32 GiveInsCompanyId(const QString& companyName);
qint32 GiveInsCompanyId(Connection& conn, const QString& companyName);

// Selects the company's default ledger in the account pick list of a voucher
// window, by the window's object name (any case):
//   frmCashBook: ParamList "Cash" when its property CashBook is true, else
//                "Bank", into bcLedger;
//   frmCashRcpt / frmCashPay: by the property strTransType, "CR"/"CP" "Cash"
//                and "BR"/"BP" "Bank", into bcCashAcc; other types: nothing;
//   any other window: "Cash" into bcPartyAcc.
// No ParamList row: the list keeps its selection; a null value: no selection;
// otherwise the item with that text (ItemTextIndex). A missing pick list or
// property is shown as an error ("Corvena") and changes nothing.
void sbSetDefaultAcc(QWidget* window);
void sbSetDefaultAcc(Connection& conn, QWidget* window);
// The same with the ParamList default already read (by a read that takes other
// figures too): `paramValue` none when there is no such row.
void sbSetDefaultAcc(QWidget* window, const std::optional<QVariant>& paramValue);

// Which ParamList default (ParamType 4) and which pick list a window takes, as
// above; empty texts when the window takes none.
struct DefaultAccountTarget {
    QString paramName;  // "Cash" or "Bank"
    QString listName;   // "bcLedger", "bcCashAcc" or "bcPartyAcc"
};
// cashBook and transType are read only for the windows that use them; null
// values there are errors (thrown as ConversionError).
DefaultAccountTarget defaultAccountTarget(QWidget* window);

// Adjustments of a sales invoice ("SI"): over its lines with blnAdjust not 0
// whose ledger exists and is not the given one (the party's), the credits less
// the debits. Errors reach the caller.
Money GiveAdjustedAmt(qint32 vno, const QString& partyLedCode);
Money GiveAdjustedAmt(Connection& conn, qint32 vno, const QString& partyLedCode);

// What an add/less line (blnAdjust not 0) of a sales voucher adds to the bill,
// as SQL over the line's table alias: its credit when it has no debit, else its
// debit taken off. GiveAdjustedAmt and the sales registers sum it.
QString addLessAmountSql(const QString& line);

// Debits less credits of a voucher's add/less lines (blnAdjust not 0); 0 when
// none. The type may be given in quotes, as in "'MR'". Errors reach the caller.
Money GiveVoucherAdj(const QString& vtype, qint32 vno);
Money GiveVoucherAdj(Connection& conn, const QString& vtype, qint32 vno);
// What one line (the table alias `line`) adds to GiveVoucherAdj, as SQL: its
// debit less its credit when it is an add/less line, else null. The registers
// that sum it for many vouchers at once use it.
QString voucherAdjSql(const QString& line);

// The size (no sign) of credits less debits on the round-off ledger "RO" of a
// voucher, add/less lines (blnAdjust 1) left out; 0 when none. The type may be
// one type or a list ("'PI','PR'"). Errors reach the caller.
Money GiveRoundOff(qint32 vno, const QString& vtype);
Money GiveRoundOff(Connection& conn, qint32 vno, const QString& vtype);
