#pragma once

// A year of trading saved through the document stores themselves, so the
// stock movements, running stock and ledger balances are what the saves write:
//
//   products P1 (group G1; batch B1, 10 a pack), P2 (G1; B2, singles), P3
//   (group G9, which does not exist; B3, singles); depots 1 and 2; ledgers
//   beside the template's: customer D1, supplier S1, rent, interest, the
//   second depot's, a bank BNK, freight FRT under a group put straight under
//   "Profit and Loss Account", and, through the ledger master, kPartyTwo
//   (opening debit 350, bills OB7 300 and OB8 50) and the capital (opening
//   credit 516.20, so the opening balances and stock balance);
//   opening stock (P1 5 packs at 20, P2 30 at 1.50; through the product
//   master 6 of P3's B3 and through the batch master 5 of P2's B4, each
//   joining the row of the invoice that brought its batch in), purchases with free
//   goods (the first due in 30 days), one cancelled, a return (the older
//   form's: the party's voucher number in FVNo), a material receipt with its
//   invoice and one without, a transfer to depot 2, sales
//   (the first, due in 15 days, with loose units of P1 and free goods, one
//   cancelled, one made from a delivery note), a sales return, a
//   point-of-sale bill, counter sales posted (a pack with a pack free among
//   them) and one bill left waiting, excess, shortage and damage, an internal
//   issue and receipt, journals for rent, interest and freight, purchase and
//   sales estimations, an older return naming the first sale (an expired
//   pack written off on its damage voucher), a sale at depot 2 of more than
//   it holds paid by a cheque dated after the year (CHQ-9), by card and in
//   cash (its receipts the year's first "CR" and "BR" numbers); receipts and
//   a payment settling part of the first sale, of the first purchase and of
//   OB7, and kPartyTwo's three cheques into BNK: CHQ-1 dated after the year,
//   CHQ-2 cleared, CHQ-3 returned.
//
// Dates lie in the template's period, 1 Apr 2026 to 31 Mar 2027, but the
// waiting counter bill, which is saved today.

#include "accounts/ReceiptStore.h"
#include "purchase/PurchaseStore.h"
#include "stock/OpeningStockStore.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <QDate>

namespace TradingYear {

inline const QDate kFrom(2026, 4, 1);
inline const QDate kTo(2027, 3, 31);
inline const char* const kPartyTwo = "Party Two";

// The masters and every document; each save must succeed (a failed one is
// reported as a test failure). Sets gDecimalPlaces 2 and gDefaultDepot 1 for
// the saves; the caller keeps them.
void build(Connection& conn);

// February 2027 taxed, on top of the year: products P4 (batch B5, singles;
// VAT 5%) and P5 (B6, 10 a pack; VAT 5% and cess 1%), every document of
// Party One or Supplier One:
//   PI 05/Feb  100 of P4 at 10: 1000.00, VAT 50.00; due in 30 days, unpaid
//   PI 06/Feb  50 of P4 at 12 with 10 free: 600.00, VAT 30.00; 5 packs of P5
//              at 100 with 5 units free: 500.00, VAT 25.00, cess 5.00
//   SI 10/Feb  sales window, due in 30 days: 20 of P4 at 15 with 2 free:
//              300.00, VAT 15.00; a pack of P5 at 150 with 5 units free:
//              150.00, VAT 7.50, cess 1.50; billed 474.00
//   CS 12/Feb  a counter bill posted the same day: 10 of P4 at 15, VAT 7.50
//   SI 15/Feb  older invoice: 8 of P4 at 15, VAT 6.00, billed 126.00
//   SR 20/Feb  older return of that invoice: 2 of P4 at 15, VAT 1.50, 31.50
// The counter sale and the older forms book their VAT inside the sales and
// return accounts. Sets gDecimalPlaces 2 and gDefaultDepot 1 for the saves.
void buildTaxedMonth(Connection& conn);

// The documents the year is made of, for cases of their own:
// - an opening-stock line: packs of `cf` at the pack rate, sales rate and MRP;
OpeningStockLine osLine(const char* p, const char* b, int cf, const char* packing, const char* qty, const char* rate,
                        const char* sales, const char* mrp, const QDate& expiry);
// - a purchase line: packs (`free` base units free) at the pack rate, sold at
//   twice it, its amount to the paisa;
PurchaseDocLine purchaseLine(int row, const char* p, const char* b, const char* qty, const char* free, int cf,
                             const char* packing, const char* rate, const QDate& expiry = QDate());
// - a purchase document of Supplier One ("S1") at depot 1, its totals its lines';
PurchaseDocument purchase(const char* type, const QDate& date, QList<PurchaseDocLine> lines, int mrNo = 0);
// - saved as new under the type's next number, free goods counted (a failed
//   save is a test failure).
void purchaseSave(Connection& conn, const PurchaseDocument& doc, int* number = nullptr);

// Posts every waiting counter bill as one "CS" voucher of `date`, each line at
// its amount as the post grid shows it (its value less its discount, with its
// taxes).
void post(Connection& conn, const QDate& date);

// A receipt or payment of `type` into or out of `account`, saved as new; its number.
ReceiptRow receiptRow(const QString& party, const char* amount, const char* billType = "", const char* billNo = "",
                      const char* cheque = "", const QDate& chequeDate = QDate());
qint32 receive(Connection& conn, const char* type, const QDate& date, const QString& account, QList<ReceiptRow> rows);

// The non-zero Inventory rows, one text per row, in key order.
QStringList inventoryRows(Connection& conn);

// A suite's company holding the year with its waiting counter bill posted on
// the year's last day, so the year can be closed; each case runs with two
// decimal places and depot 1 as the default.
class PostedYearTest : public CompanyDbTest {
protected:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        Restore keep(gDecimalPlaces, gDefaultDepot);
        build(conn());
        post(conn(), kTo);
    }
    void SetUp() override {
        gDecimalPlaces = 2;
        gDefaultDepot = 1;
    }
    Restore<qint16, qint16> keep_{gDecimalPlaces, gDefaultDepot};
};

}  // namespace TradingYear
