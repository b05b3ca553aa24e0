#pragma once

#include "SalesFixture.h"

#include "sales/PosLine.h"

// A company for point-of-sale tests: no documents, no held bills, the "SI"
// counter at 0, products
//   P1 "Soap Bar" (non-medicine): batch B1 (sales 50 a pack of 10, MRP 60, stock 100)
//   P2 "Cough Syrup" (medicine):  batch S1 (sales 100, MRP 112, stock 100), no expiry
// and a debtor ledger "D1" ("Ravi Stores").
class PosDbTest : public SalesDbTest {
protected:
    void SetUp() override;
    // The company above afresh, every balance and stock figure at its start:
    // each case begins from it, and a table of cases may begin each row from it.
    static void standCompany();

    // The first value, decimal figures without trailing zeros ("12.50" reads "12.5"),
    // also in a text of parts joined by "|".
    static QString text(const QString& sql, const QVariantList& params = {});
    static QString plain(const QString& figure);
    // Rows of a query, each as its columns joined by "|", rows joined by ";".
    static QString rows(const QString& sql, const QVariantList& params = {});
    // "product stock|batch stock".
    static QString stockOf(const QString& product, const QString& batch);
    static QString balanceOf(const QString& led);
    static PosLine line(const char* code, const char* batch, const char* qty, const char* rate, int cf = 1);
    // An invoice of the sales window (not a POS bill), saved by its own save
    // under the "SI" counter's next free number, which it gives: one bottle of
    // syrup at 100 to "D1" on `date`.
    static qint64 saveSalesWindowInvoice(const QDate& date);
};
