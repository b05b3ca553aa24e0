#pragma once

#include "ChequeFixture.h"
#include "support/BooksCheck.h"

// Posted cheques of bank B1 for the reconciliation and the reports:
//  record 1, BR 1 of 02/Dec: P1 1500 cheque "100" (10/Dec), P2 200 cheque "100" (11/Dec)
//  record 2, BP 1 of 03/Dec: P1 250.50 cheque "200" (09/Dec), cleared 12/Dec
//  record 3, BR 2 of 04/Dec: P2 99 card "300", taken by card in a sales invoice
//  record 4, BR 3 of 01/Nov: P1 10 cheque "400" (01/Nov)
// and the bank's ledger lines: a receipt of 500 from P2 on 30/Nov, an estimate
// ("PS") of 70 on 29/Nov, an opening journal ("JP") of 1000 on 01/Dec and a
// receipt of 40 from P1 on 01/Dec; the running balances are those lines'.
class ChequeBooksDbTest : public ChequeDbTest {
protected:
    void SetUp() override {
        ChequeDbTest::SetUp();
        Connection& c = conn();
        c.execute("INSERT INTO PDCheques (PDCCode, VNo, DateRcvd, TransType, BankAccount, Comments, Remark) VALUES "
                  "(1, 1, '2026-12-02', 'BR', 'B1', 'first', 'r1'), (2, 1, '2026-12-03', 'BP', 'B1', '', NULL), "
                  "(3, 2, '2026-12-04', 'BR', 'B1', '', NULL), (4, 3, '2026-11-01', 'BR', 'B1', '', NULL)");
        c.execute("INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode, Amount, TVType, TVNo, ChqCode, ChqNo, ChqDate, "
                  "ChqStatus, ClearDate, GVNo, Narration, Remark) VALUES "
                  "(1, 1, 'P1', 1500, 'SI', '7', 1, '100', '2026-12-10', 0, NULL, NULL, 'n1', 'm1'), "
                  "(1, 2, 'P2', 200, '', '', 2, '100', '2026-12-11', 0, NULL, NULL, '', ''), "
                  "(2, 1, 'P1', 250.5, '', '', 3, '200', '2026-12-09', 1, '2026-12-12', 1, '', ''), "
                  "(3, 1, 'P2', 99, 'SI', '8', 4, '300', '2026-12-04', 0, NULL, NULL, 'VC', ''), "
                  "(4, 1, 'P1', 10, '', '', 5, '400', '2026-11-01', 0, NULL, NULL, '', '')");
        c.execute("INSERT INTO Payments (VNo, VType, Mode, Amount, BRNo) VALUES (8, 'SI', 'CC', 99, 2)");
        c.execute("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
                  "('2026-11-30', 1, 'CR', 9, 'B1', 500, NULL), ('2026-11-30', 2, 'CR', 9, 'P2', NULL, 500), "
                  "('2026-11-29', 1, 'PS', 9, 'B1', 70, NULL), ('2026-12-01', 1, 'JP', 9, 'B1', 1000, NULL), "
                  "('2026-12-01', 1, 'BR', 9, 'B1', 40, NULL), ('2026-12-01', 2, 'BR', 9, 'P1', NULL, 40)");
        // The estimate those lines are of, and its line.
        c.execute("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, "
                  "Cancelled) VALUES (1, 'PS', 9, '2026-11-29', 'B1', 'SA', 70, 0)");
        c.execute("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty, Rate) VALUES "
                  "(1, 1, 'E1', 'B', 1, 70)");
        BooksCheck::standDocumentsByHand(c);
        BooksCheck::standRunningBalances(c);
    }
};
