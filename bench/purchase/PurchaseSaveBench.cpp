// Saving a purchase invoice of 20 lines, each on a new batch, in a company that
// holds 1,000,000 documents (and a ledger line for each), against the bare
// transaction that writes the same rows (batches, stock movements and running
// stock, master and detail rows, the two ledger lines and their balances) on
// the same server.
// The Save button's work is timed as well: the window's checks (the number
// not taken, checkPurchase, the party's group, the credit limit, the budget),
// the save and the ledger pick list brought up to date after the commit, as the
// window runs them. The cases run in rounds, in a turning order, and each gives
// its median; the statements each sends are counted by the server.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: the save and the Save button's work within 1.5 x the bare transaction.

#include "BenchFixture.h"
#include "core/books/BudgetCheck.h"
#include "core/books/CreditLimit.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/state/ProgramState.h"
#include "purchase/PurchaseStore.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 20;
const QDate kBillDate(2025, 6, 15);

Connection* gBenchConn = nullptr;
QString gDb;
int gRun = 0;

void setUpDatabase() {
    gBenchConn = BenchDatabase::open(QStringLiteral("purchasesave"), gDb);
    Connection& c = *gBenchConn;
    c.execute("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Amt, LedCodeDr, LedCodeCr) "
              "SELECT seq, ELT(1 + seq % 3, 'SI', 'PI', 'PR'), seq, '2025-06-01' + INTERVAL seq % 300 DAY, 100, "
              "'PA', 'CA' FROM seq_1_to_1000000");
    c.execute("INSERT INTO generalledger (SlNo, VDate, VType, VNo, LedCode, Particulars, DbAmt) "
              "SELECT 1, '2025-06-01' + INTERVAL seq % 300 DAY, ELT(1 + seq % 3, 'SI', 'PI', 'PR'), seq, 'PA', "
              "'Cash', 100 FROM seq_1_to_1000000");
    c.execute("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES ('S1', 'Supplier', 24, 0)");
    for (int i = 0; i < kLines; ++i)
        c.execute("INSERT INTO product (pCode, pName, GpCode, stock, Category) VALUES (?, ?, '1', 0, 0)",
                  {QStringLiteral("P%1").arg(i), QStringLiteral("Product %1").arg(i)});
}

PurchaseDocument document(int run) {
    PurchaseDocument d;
    d.type = QStringLiteral("PI");
    d.number = 2000000 + run;
    d.date = kBillDate;
    d.depot = 1;
    d.partyCode = QStringLiteral("S1");
    d.partyName = QStringLiteral("Supplier");
    for (int i = 0; i < kLines; ++i) {
        PurchaseDocLine l;
        l.gridRow = i + 1;
        l.productCode = QStringLiteral("P%1").arg(i);
        l.batchCode = QStringLiteral("R%1B%2").arg(run).arg(i);
        l.expiry = QDate(2027, 5, 1);
        l.qty = Quantity(10);
        l.freeQty = Quantity(1);
        l.cf = Quantity(1);
        l.packing = QStringLiteral("Single");
        l.purRate = Money::fromText(QStringLiteral("12.50"));
        l.salesRate = Money(14);
        l.mrp = Money(15);
        l.amount = Money(125);
        d.lines << l;
        d.total += l.amount;
    }
    d.net = d.total;
    d.grand = d.total;
    return d;
}

// The same rows, written by hand in one transaction.
void bareSave(const PurchaseDocument& d, int code) {
    Connection& c = *gBenchConn;
    c.BeginTrans();
    for (const PurchaseDocLine& l : d.lines) {
        c.execute("INSERT INTO productbatch (pcode, batchcode, expirydate, purrate, MRP, salesrate, salesrate2, PTR, "
                  "cf, Packing, Stock, status, barcode) VALUES (?, ?, '2027-05-31', 12.5, 15, 14, 14, 12, 1, "
                  "'Single', 0, 1, NULL)",
                  {l.productCode, l.batchCode + QStringLiteral("x")});
        c.execute("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase) VALUES (?, ?, ?, 1, 11)",
                  {d.date, l.productCode, l.batchCode + QStringLiteral("x")});
        c.execute("UPDATE product SET stock = stock + 11 WHERE pCode = ?", {l.productCode});
        c.execute("UPDATE productbatch SET Stock = Stock + 11 WHERE pcode = ? AND batchcode = ?",
                  {l.productCode, l.batchCode + QStringLiteral("x")});
    }
    c.execute("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, dcode) "
              "VALUES (?, 'PI', ?, ?, 'PA', 'S1', 2500, 1)",
              {code, d.number + 500000, d.date});
    int sl = 0;
    for (const PurchaseDocLine& l : d.lines)
        c.execute("INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, cf, Packing, "
                  "grsamt) VALUES (?, ?, ?, 10, 1, ?, 12.5, 1, 'Single', 125)",
                  {code, ++sl, l.productCode, l.batchCode + QStringLiteral("x")});
    c.execute("INSERT INTO generalledger (SlNo, VDate, VType, VNo, LedCode, Particulars, DbAmt) VALUES "
              "(1, ?, 'PI', ?, 'PA', 'Supplier', 2500)",
              {d.date, d.number + 500000});
    c.execute("UPDATE accountledger SET Balance = Balance + 2500 WHERE LedCode = 'PA'");
    c.execute("INSERT INTO generalledger (SlNo, VDate, VType, VNo, LedCode, Particulars, CrAmt) VALUES "
              "(2, ?, 'PI', ?, 'S1', 'Purchase Account', 2500)",
              {d.date, d.number + 500000});
    c.execute("UPDATE accountledger SET Balance = Balance - 2500 WHERE LedCode = 'S1'");
    c.CommitTrans();
}

// The statements the connection has sent so far (this question among them).
qint64 questions() {
    return gBenchConn->openRecordset(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).value(1).toLongLong();
}

} // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gPeriodFrom = QDate(2025, 4, 1);
    gPeriodTo = QDate(2026, 3, 31);
    gUserId = QStringLiteral("admin");
    setUpDatabase();

    PurchaseSaveSettings settings;
    settings.freeGoods = true;
    PurchaseDocument d;
    QString failure;
    const auto next = [&] { d = document(++gRun); };
    const auto saved = [&](const Outcome& out) {
        if (!out.ok() && failure.isEmpty()) failure = out.message();
        return qsizetype(out.ok());
    };
    BenchFixture::compare(
        "Rounds",
        {{"bare",
          [&] {
              bareSave(d, 3000000 + gRun);
              return qsizetype(1);
          },
          next, questions},
         {"save",
          [&] { return saved(PurchaseStore(*gBenchConn, settings).save(d, true, QStringLiteral("Purchase Invoice"))); },
          next, questions},
         // What the Save button runs around the save, in its order.
         {"button",
          [&] {
              const bool taken = IsVoucher(*gBenchConn, d.number, d.type);
              const auto refusal = checkPurchase(*gBenchConn, d, true, false, false, QDate::currentDate());
              clsAccount accounts(*gBenchConn);
              const bool cashParty = accounts.GiveGrpCode(d.partyName, 1) == QLatin1String("11");
              const bool overLimit = !cashParty && ChkCreditLimitDr(*gBenchConn, d.partyCode, d.grand);
              const BudgetVerdict budget = budgetVerdict(accounts, d.partyCode, d.grand, d.date, 0);
              const Outcome out = PurchaseStore(*gBenchConn, settings).save(d, true, QStringLiteral("Purchase Invoice"));
              sbRefreshLedgerList(*gBenchConn, d.partyCode, false);
              if ((taken || refusal || overLimit || budget != BudgetVerdict::Go) && failure.isEmpty())
                  failure = QStringLiteral("the checks stopped the save");
              return saved(out);
          },
          next, questions}},
        40);
    BenchFixture::run(argc, argv);
    BenchDatabase::close(gBenchConn, gDb);

    std::printf("\nPurchase invoice of %d lines on new batches, 1,000,000 documents on file (medians of 40 rounds):\n",
                kLines);
    if (!failure.isEmpty()) std::printf("  %s\n", qPrintable(failure));
    std::printf("  statements: bare %.0f, save %.0f, Save button %.0f\n", BenchTiming::statements("bare"),
                BenchTiming::statements("save"), BenchTiming::statements("button"));
    BenchTiming::report("purchase save", "save", "bare", 1.5, "bare transaction");
    BenchTiming::report("Save button work", "button", "bare", 1.5, "bare transaction");
    return 0;
}
