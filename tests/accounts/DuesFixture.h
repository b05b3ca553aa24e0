#pragma once

#include "FinalAccountsFixture.h"

#include <QStringList>

// The books of FinalAccountsDbTest with more party ledgers:
//
//   D1 "Delta Stores" (62, under 9; contact "Ravi", address "Main Road"):
//        15 Apr SI Dr 80, 16 Apr RC Cr 100 -> a credit balance of 20
//   D2 "Echo Chemists" (9): 15 Apr SI Dr 50, 16 Apr RC Cr 50 -> zero
//   D3 "Fine Drugs" (9): 20 Mar JE Dr 5 (before the period), 1 Apr JP Dr 10
//        (opening), 10 May SI Dr 70 (after 30 Apr)
//   D6 "Hair Line" (9): 15 Apr SI Dr 0.003 (below the company's decimals)
//   D4 "Gamma Labs" (24): 15 Apr PI Cr 40, 16 Apr PY Dr 100 -> a debit balance of 60
//   D5 "Tiny Supply" (24): 15 Apr PI Cr 0.004 (below the company's decimals)
//
// Each bill has its header and line, and every voucher its other side: the
// bills on Sales A/c and Purchase A/c, the receipts and payments on Cash Box,
// the journal on Capital A/c.
//
// As on 30 Apr, the debtors (head 9) are Asha 500.50, Beta 200, Delta (20),
// Fine 15, Hair 0.003; the creditors (head 24) are Cipla 300, Gamma (60).
class DuesDbTest : public FinalAccountsDbTest {
public:
    static void SetUpTestSuite();

protected:
    // The stored detail rows of the report window shown last.
    static QStringList reportRows();
    // Its page title and column captions: "title / A|B|C".
    static QString reportHeading();
    // The background colour stored with each of its detail rows (0 for none).
    static QList<int> rowBackgrounds();
};
