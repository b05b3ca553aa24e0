#pragma once

#include "core/db/Recordset.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Connection;
class FlexGrid;

// One ledger's balance as the statements list it.
struct LedgerBalanceRow {
    QString ledCode;
    QString ledName;
    qint16 headCode = 0;
    Money balance;
    Money sinceBalance;  // LedgerBalancesSince: the part of the balance dated on or after its date
};

// Questions about the chart of accounts: the heads and ledgers of a head's tree,
// balances of ledgers, heads and trees, budgets, party tests and ledger details.
//
// The class only reads, through the connection it is given (the company
// connection gConn unless a test passes another), and keeps nothing between
// calls, so any number of objects may exist at once.
//
// Balances are the sum of DbAmt less the sum of CrAmt of the chosen GeneralLedger
// lines (null amounts and no lines count 0), debit positive; lines of the sales
// and purchase estimations ("PS", "PP") never count. Date arguments are a date
// or a text that reads as a date ("dd/MMM/yyyy", ...); a range includes both ends.
class clsAccount {
public:
    // On the company connection gConn.
    clsAccount();
    explicit clsAccount(Connection& conn) : conn_(&conn) {}

    // The head list of a head: the head's code, then each sub-head followed by
    // its own sub-heads (depth first), each code in decimal with one leading
    // blank (a minus sign in its place when negative), joined by "," — ready for
    // an SQL IN condition on head codes. " 9" for a head without sub-heads, and
    // for a code no head has. Errors are shown ("Corvena") and the list read so
    // far is returned. A head that is its own ancestor is listed once.
    QString GiveAccounts(qint16 headCode);
    // The same list as codes; on an error, shown as GiveAccounts shows it, the
    // head's own code.
    QList<qint16> GiveAccountsCodes(qint16 headCode);

    // True when the party's budget for the period holding the document date
    // would be exceeded by the amount: debtors count amount + debit - credit,
    // others amount + credit - debit, over the period's lines. False when neither
    // flag is set, the date is in no budget period, the budget is 0 or missing,
    // or on an error (shown, titled "Budget Checking").
    bool ExceedBudget(const QString& ledCode, Money amount, const QVariant& docDate, bool isDebtor,
                      bool isCreditor);

    // Balance of one ledger between two dates. Errors reach the caller.
    Money GiveBalance(const QString& ledCode, const QVariant& fromDate, const QVariant& toDate);
    // Balance between two dates of the ledgers filed directly under the head
    // (sub-heads not included). Errors reach the caller.
    Money HeadBalance(qint16 headCode, const QVariant& fromDate, const QVariant& toDate);
    // Balance up to and including the date of every ledger in the head's tree.
    // Errors reach the caller.
    Money TotalBalance(qint16 headCode, const QVariant& date);
    // The balance of every ledger with counted lines between the dates (a null
    // from-date: no lower limit), with its name and head, in one query; in
    // order of head code, then ledger name. Zero balances are included.
    // Errors reach the caller.
    QList<LedgerBalanceRow> LedgerBalances(const QDate& fromDate, const QDate& toDate);
    // The same up to the date with no lower limit, each row also carrying the
    // part dated from `since` on (sinceBalance), in the same one query.
    QList<LedgerBalanceRow> LedgerBalancesSince(const QDate& since, const QDate& toDate);
    // The ledgers whose code is one of `ledCodes` or whose head is one of
    // `heads`, by name, each with its balance between the dates (0 for a
    // ledger without counted lines there), in one query. Errors reach the caller.
    QList<LedgerBalanceRow> LedgerBalancesOf(const QStringList& ledCodes, const QList<qint16>& heads,
                                             const QDate& fromDate, const QDate& toDate);

    // Details of the ledger with that name; empty text when no ledger has it.
    QString CustomerAddress(const QString& ledName);  // CR LF pairs become ", "
    QString CustomerCity(const QString& ledName);     // "city - pin"
    QString Customerphoneno(const QString& ledName);
    QString Customermobile(const QString& ledName);
    QString Customertax1(const QString& ledName);
    QString Customertax2(const QString& ledName);
    QString Customervat(const QString& ledName);
    QString Customerdlno1(const QString& ledName);
    QString Customerdlno2(const QString& ledName);
    // Name of a ledger code, code of a ledger name; empty text when none.
    QString GiveLedName(const QString& ledCode);
    QString GiveLedCode(const QString& ledName);

    // The ledger lies in the tree of "Sundry Debtors" (9). The code must match
    // the stored code exactly, letter case included. Errors: shown, false.
    bool IsDebtor(const QString& ledCode);
    // The ledger lies in the tree of "Sundry Creditors" (24) or "Expenses" (36).
    bool IsCreditor(const QString& ledCode);

    // The group list of a product group: like GiveAccounts over ProductGroup
    // (GpCode under GpUnder). Errors are shown and the list so far is returned.
    QString GiveProducts(qint16 groupCode);

    // True when the cheque number is already recorded for that bank account.
    // Reads through the caller's open transaction. Errors reach the caller.
    bool Checkchqno(const QString& bankLedCode, const QString& chqNo);

    // Balances of a head's tree up to the date, as a detached record set with the
    // fields headname (text) and balance (Money or null):
    //  mode 1 (and 0): one row, the head's name padded or cut to 35 characters,
    //          when the tree's balance is not 0 (a missing head is an error);
    //  mode 2: one row per head name, in name order, zero balances included;
    //  mode 3: per head name a title row (balance null), then "  " + ledger name
    //          rows, an empty separator row between heads.
    // Any other mode gives an empty record set. Errors reach the caller.
    Recordset GetHeadnBalance(qint16 headCode, quint8 mode, const QVariant& date);

    // "Balance = 0.00", or "Balance = " + fnFormatNumber(|balance|) + " Db"/" Cr",
    // from the running Balance of the first ledger with that name.
    QString AccBalance(const QString& ledName);

    // The head code (as text) of the head with that name (kind 0), or the head a
    // ledger of that name is filed under (kind 1); empty text when none. The name
    // matches as a whole: "%" and "_" in it are plain characters. Another kind
    // is an error to the caller.
    QString GiveGrpCode(const QString& name, int kind);

    // The ledger codes of a head's tree, each in single quotes, joined by ","
    // (ledgers directly under the head first, then each sub-head's tree); empty
    // text when the tree has none, and after an error (shown).
    QString GiveLedgers(qint16 headCode);

    // Compares the amounts entered against the bill of the grid's current row
    // (column 2 ledger name, 3 amount, 4 bill type, 5 bill number) with what is
    // still open on the bill; asks whether to go on when the total of column 3
    // over the rows (from 1) whose column 0 is empty is greater. Amounts are
    // summed and compared exactly (0.1 + 0.2 settles a bill of 0.3).
    // True to go on. Errors: shown, true.
    bool ChkBalance(FlexGrid& grid, bool isReceipt);

    // The head codes of a head's tree, in the order of GiveAccounts. One query.
    // Errors reach the caller.
    QList<qint16> headTree(qint16 headCode);
    // The trees of several heads one after the other, from one read of the chart.
    QList<qint16> headTrees(const QList<qint16>& roots);

private:
    QString ledgerDetail(const QString& keyColumn, const QString& key, const QString& column);
    bool ledgerInTree(const QString& ledCode, const QList<qint16>& heads);

    Connection* conn_;
};
