#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;

// The cheque register: cheques the business holds before banking, kept in
// chequesrcvd under the register mode ("CR" received from parties, "CP" written
// to parties). A held cheque marked submitted is posted by the save as a bank
// receipt ("BR", mode "CR") or bank payment ("BP", mode "CP") voucher: two
// GeneralLedger lines, the running balances of both ledgers, a PDCheques record
// with one PDChequeDetail line (not cleared), and the voucher counter, the same
// rows the receipt and payment vouchers write for a bank voucher.
//
// Cheques and bank (`accounts/ChequeStore`, `accounts/BankReconciliation`, `accounts/ChequeReports`): held
// cheques (`chequesrcvd`) are replaced per window, only the rows the window loaded (a save finding one
// gone is refused), and a submitted one is posted as a "BR"/"BP" voucher with the numbers and rows the
// receipt and payment vouchers use (`nextReceiptNo`). A cheque line is its `PDCCode` and `SlNo`; its
// bounce (`BouncedCheques`) is keyed the same way in the reconciliation save, its listing and the bounced
// cheques report. Deleting a receipt or payment removes its record's bounces with it; a re-save keeps a
// bounce with its cheque number, under the line number the cheque takes now.
struct HeldCheque {
    QDate rcvdDate;         // received (mode "CR") or handed over (mode "CP")
    QString bankCode;
    QString bankName;
    QString partyCode;
    QString partyName;
    Money amount;
    QString chequeNo;       // empty: none
    QDate chequeDate;       // null: none
    QString remarks;
    QString currencyCode;   // empty: none
    Money exRate;
    bool submitted = false; // post it as a bank voucher
    QDate submittedDate;    // the voucher's date
};

namespace ChequeStore {

// "BR" for mode "CR", "BP" for mode "CP".
QString voucherType(const QString& mode);
// The menu id of the register mode (its rights): 202 receipts, 203 payments.
int menuId(const QString& mode);

// The held cheques of the mode, ordered by cheque date, then received date, with
// the ledger names (empty for a ledger that no longer exists). Errors reach the
// caller.
QList<HeldCheque> load(Connection& conn, const QString& mode);

struct SaveResult {
    QList<qint32> posted;   // the voucher numbers of the posted cheques, in row order
};

// Saves the register in one transaction: the held cheques this window loaded
// (`loaded`, as load() gave them) are replaced by the rows not submitted, so
// rows another window of the mode saved meanwhile stay; a loaded cheque that is
// gone (another window saved or posted it) refuses the save, nothing kept. Each
// submitted row is posted under the next number of its voucher type. A
// submitted row needs a party, a bank, an amount above zero and a submitted date
// not before its received date; otherwise nothing is saved.
Outcome save(Connection& conn, const QString& mode, const QList<HeldCheque>& loaded, const QList<HeldCheque>& rows,
             SaveResult* result = nullptr);

// Deletes the held cheques of the mode (only that mode's).
Outcome deleteAll(Connection& conn, const QString& mode);

}  // namespace ChequeStore
