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

#include "BenchDatabase.h"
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

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The statements the connection has sent so far (this question among them).
qint64 questions() {
    return gBenchConn->openRecordset(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).value(1).toLongLong();
}

std::map<std::string, double> gMillis, gStatements;

// Rounds of the three cases in a turning order, so a change of the machine's
// load meets them alike; each case's median.
void BM_Rounds(benchmark::State& state) {
    PurchaseSaveSettings settings;
    settings.freeGoods = true;
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, qint64> sent;
    const auto timed = [&](const std::string& name, const std::function<void()>& run) {
        const qint64 q0 = questions();
        QElapsedTimer t;
        t.start();
        run();
        times[name].push_back(double(t.nsecsElapsed()) / 1e6);
        sent[name] += questions() - q0 - 1;
    };
    int round = 0;
    for (auto _ : state) {
        const std::function<void()> cases[] = {
            [&] {
                const PurchaseDocument d = document(++gRun);
                timed("bare", [&] { bareSave(d, 3000000 + gRun); });
            },
            [&] {
                const PurchaseDocument d = document(++gRun);
                timed("save", [&] {
                    const Outcome out = PurchaseStore(*gBenchConn, settings).save(d, true, QStringLiteral("Purchase Invoice"));
                    if (!out.ok()) state.SkipWithError(qPrintable(out.message()));
                });
            },
            // What the Save button runs around the save, in its order.
            [&] {
                const PurchaseDocument d = document(++gRun);
                timed("button", [&] {
                    const bool taken = IsVoucher(*gBenchConn, d.number, d.type);
                    const auto refusal = checkPurchase(*gBenchConn, d, true, false, false, QDate::currentDate());
                    clsAccount accounts(*gBenchConn);
                    const bool cashParty = accounts.GiveGrpCode(d.partyName, 1) == QLatin1String("11");
                    const bool overLimit = !cashParty && ChkCreditLimitDr(*gBenchConn, d.partyCode, d.grand);
                    const BudgetVerdict budget = budgetVerdict(accounts, d.partyCode, d.grand, d.date, 0);
                    const Outcome out =
                        PurchaseStore(*gBenchConn, settings).save(d, true, QStringLiteral("Purchase Invoice"));
                    sbRefreshLedgerList(*gBenchConn, d.partyCode, false);
                    if (taken || refusal || overLimit || budget != BudgetVerdict::Go)
                        state.SkipWithError("the checks stopped the save");
                    if (!out.ok()) state.SkipWithError(qPrintable(out.message()));
                });
            }};
        for (int k = 0; k < 3; ++k) cases[(round + k) % 3]();
        ++round;
    }
    for (const auto& [name, v] : times) {
        gMillis[name] = median(v);
        gStatements[name] = double(sent[name]) / double(v.size());
    }
}

} // namespace

BENCHMARK(BM_Rounds)->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gPeriodFrom = QDate(2025, 4, 1);
    gPeriodTo = QDate(2026, 3, 31);
    gUserId = QStringLiteral("admin");
    benchmark::Initialize(&argc, argv);
    setUpDatabase();
    benchmark::RunSpecifiedBenchmarks();
    BenchDatabase::close(gBenchConn, gDb);
    benchmark::Shutdown();

    const double bare = gMillis["bare"];
    std::printf("\nPurchase invoice of %d lines on new batches, 1,000,000 documents on file (medians of 40 rounds):\n",
                kLines);
    std::printf("  bare transaction  %8.2f ms, %3.0f statements\n", bare, gStatements["bare"]);
    std::printf("  purchase save     %8.2f ms, %3.0f statements  (%.2f x the bare transaction)\n", gMillis["save"],
                gStatements["save"], bare > 0 ? gMillis["save"] / bare : 0.0);
    std::printf("  Save button work  %8.2f ms, %3.0f statements  (%.2f x the bare transaction)\n", gMillis["button"],
                gStatements["button"], bare > 0 ? gMillis["button"] / bare : 0.0);
    std::printf("Target: within 1.5 x.\n");
    return 0;
}
