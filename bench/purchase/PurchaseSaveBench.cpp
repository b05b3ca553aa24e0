// Saving a purchase invoice of 20 lines, each on a new batch, in a company that
// holds 1,000,000 documents (and a ledger line for each), against the bare
// transaction that writes the same rows (batches, stock movements and running
// stock, master and detail rows, the two ledger lines and their balances, the
// last code) on the same server, one statement a table; before the rounds one
// invoice is saved both ways and what each stored is compared. The lines come
// as the window's Save hands them: each priced by the line engine as its row
// was typed, what its tax is made of beside it (so the save takes the figures
// and works out no taxes of its own).
// The Save button's work is timed as well, on its short way (a new invoice
// whose checks have nothing to say): checkPurchase and the budget, the save
// with the party's checks read in its first statement (the number not taken,
// the party's group, credit limit and balance) and the ledger pick list brought
// up to date after the commit, as the window runs them. The cases run in rounds, in a turning order, and each gives
// its median; the statements each sends are counted by the server.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: the save and the Save button's work within 1.5 x the bare transaction.

#include "BenchFixture.h"
#include "BenchRows.h"
#include "core/books/BudgetCheck.h"
#include "core/books/CreditLimit.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/state/ProgramState.h"
#include "purchase/PurchaseLineTax.h"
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

// Invoice number 2000000 + `run` as the window's Save hands it over: each line
// priced by the row computation as it was typed (the line engine: its discount,
// tax and amount, and what the tax is made of), the totals those lines make.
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
        d.lines << l;
    }
    // The rows as the grid holds them, worked out as the window works a typed row.
    const QDate billDate = d.date;
    QStringList codes;
    for (const PurchaseDocLine& l : d.lines) codes << l.productCode;
    const DatedSlabs slabs = purchaseSlabs(*gBenchConn, codes, billDate);
    PurchaseTaxSwitches sw;
    sw.purchaseFree = true;
    QList<PurchaseLine> rows;
    for (PurchaseDocLine& l : d.lines) {
        PurchaseLine row;
        row.productCode = l.productCode;
        row.batchCode = l.batchCode;
        row.packing = l.packing;
        row.quantity = l.qty;
        row.freeQuantity = l.freeQty;
        row.cf = l.cf;
        row.purRate = l.purRate;
        row.hasPurRate = true;
        row.salesRate = l.salesRate;
        row.mrp = l.mrp;
        if (!ComputeRowTax(*gBenchConn, slabs, sw, row)) std::printf("  line %s is not priced\n", qPrintable(l.productCode));
        l.discount = row.discount;
        l.tax = row.tax;
        l.amount = row.amount;
        l.charged = row.charged;
        rows << row;
    }
    const PurchaseTotals totals = computePurchaseTotals(rows, Money(), Money());
    d.total = totals.gross;
    d.discountTotal = totals.discount;
    d.totalTax = totals.tax;
    d.net = totals.net;
    d.grand = totals.grand;
    Money taken;
    for (const PurchaseDocLine& l : d.lines) taken += l.purRate * l.qty + l.tax - l.amount;
    d.discountTaken = taken.roundedHalfAway(2);
    return d;
}

using BenchRows::marks;

// The floor's batch of a line: its own name beside the save's.
QString floorBatch(const PurchaseDocLine& l) { return l.batchCode + QStringLiteral("x"); }

// The same rows as the save stores, written by hand in one transaction with
// the fewest statements: one a table (the new batches carry their stock from
// the start), the bar codes numbered on from the largest, document `number`
// under `code`.
void bareSave(const PurchaseDocument& d, int number, int code) {
    Connection& c = *gBenchConn;
    c.BeginTrans();
    int barcode = c.scalar("SELECT MAX(barcode) FROM productbatch WHERE BarcodeDigits = 0 AND barcode < 10000000").toInt();
    QVariantList batches, movements, products, lines;
    int sl = 0;
    for (const PurchaseDocLine& l : d.lines) {
        batches << l.productCode << floorBatch(l) << QDate(2027, 5, 31) << 12.5 << 15 << 14 << 14 << 12 << 1
                << QStringLiteral("Single") << 11 << 1 << ++barcode << 0 << 0 << 0;
        movements << d.date << l.productCode << floorBatch(l) << 1 << 11;
        products << l.productCode;
        lines << code << ++sl << l.productCode << 10 << 1 << floorBatch(l) << 12.5 << 14 << 0 << 0 << 125 << 0 << 0
              << 0 << 0 << 0 << 1 << QStringLiteral("Single") << 15 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0;
    }
    const int n = int(d.lines.size());
    c.execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, purrate, MRP, salesrate, salesrate2, "
                             "PTR, cf, Packing, Stock, status, barcode, tax, ast, vat) VALUES ") + marks(n, 16),
              batches);
    c.execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase) VALUES ") + marks(n, 5),
              movements);
    c.execute(QStringLiteral("UPDATE product SET stock = stock + 11 WHERE pCode IN ") + marks(1, n), products);
    c.execute("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, RegNo, RefNo, LedCodeDr, LedCodeCr, Amt, "
              "CashDisc, Remarks, UserId, dcode, ExRate, AddDiscount, FVNo, tottax, VatForFree) "
              "VALUES (?, 'PI', ?, ?, '', 0, 'PA', 'S1', 2500, 0, '', '', 1, 1, 0, '0', 0, 0)",
              {code, number, d.date});
    c.execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, SalesRate, "
                             "Discper, Discamt, grsamt, taxamt, tax, tax2, ast, vat, cf, Packing, mrp, vatamt, CESS, "
                             "CESSAMT, astamt, Bonus, tax1per, tax2per, tax3per) VALUES ") + marks(n, 27),
              lines);
    c.execute("INSERT INTO generalledger (SlNo, VDate, VType, VNo, LedCode, Particulars, DbAmt, CrAmt, Narration, "
              "blnAdjust, ExRate) VALUES (1, ?, 'PI', ?, 'PA', 'Supplier', 2500, NULL, '', 0, 1), "
              "(2, ?, 'PI', ?, 'S1', 'Purchase Account', NULL, 2500, '', 0, 1)",
              {d.date, number, d.date, number});
    c.execute("UPDATE accountledger SET Balance = IFNULL(Balance, 0) + IF(LedCode = 'PA', 2500, -2500) "
              "WHERE LedCode IN ('PA', 'S1')");
    // The company numbers its invoices by hand (the "PI" counter stays 0): only
    // the last code is kept.
    c.execute("UPDATE paramlist SET ParamValue = ? WHERE ParamName = 'TransactionCode'", {QString::number(code)});
    c.CommitTrans();
}

// The floor's document number and code for run `run`, apart from the save's.
int floorNumber(int run) { return 2500000 + run; }
int floorCode(int run) { return 3000000 + run; }

// The rows document `number` stored, its own numbers and batch names left
// out (`batches` matches its batch names).
QStringList storedRows(int number, const QString& batches) {
    Connection& c = *gBenchConn;
    const QVariant code = c.scalar("SELECT Code FROM transactionmaster WHERE TransType = 'PI' AND VNo = ?", {number});
    QStringList out;
    const auto add = [&](const char* table, const QStringList& rows) {
        for (const QString& r : rows) out << QLatin1String(table) + QLatin1Char(' ') + r;
    };
    add("productbatch", BenchRows::rows(c, "SELECT * FROM productbatch WHERE batchcode REGEXP ?", {batches},
                                        {"batchcode", "barcode"}));
    add("inventory",
        BenchRows::rows(c, "SELECT * FROM inventory WHERE BatchCode REGEXP ?", {batches}, {"BatchCode"}));
    add("transactionmaster",
        BenchRows::rows(c, "SELECT * FROM transactionmaster WHERE Code = ?", {code}, {"Code", "VNo"}));
    add("transactiondetail",
        BenchRows::rows(c, "SELECT * FROM transactiondetail WHERE Code = ?", {code}, {"Code", "BatchCode"}));
    add("generalledger",
        BenchRows::rows(c, "SELECT * FROM generalledger WHERE VType = 'PI' AND VNo = ?", {number}, {"VNo"}));
    add("paramlist", BenchRows::rows(c, "SELECT * FROM paramlist WHERE ParamName = 'PI'", {}));
    return out;
}

// Whether the last code kept is document `number`'s (read right after its save).
bool lastCodeKept(int number) {
    return gBenchConn
               ->scalar("SELECT p.ParamValue = m.Code FROM paramlist p JOIN transactionmaster m ON m.TransType = 'PI' "
                        "AND m.VNo = ? WHERE p.ParamName = 'TransactionCode'",
                        {number})
               .toInt() == 1;
}

// Whether the floor stores the rows the save stores: one document each, the
// stock and balances each adds.
bool floorStoresTheSaveRows(const PurchaseSaveSettings& settings) {
    Connection& c = *gBenchConn;
    const QString figures = QStringLiteral("SELECT CONCAT('stock ', pCode), stock FROM product UNION ALL "
                                           "SELECT CONCAT('balance ', LedCode), Balance FROM accountledger");
    const PurchaseDocument saved = document(++gRun);
    bool ok = true;
    const QStringList saveAdded = BenchRows::added(c, figures, [&] {
        ok = PurchaseStore(c, settings).save(saved, true, QStringLiteral("Purchase Invoice")).ok();
        ok = ok && lastCodeKept(saved.number);
    });
    const int floorRun = ++gRun;
    const PurchaseDocument floor = document(floorRun);
    const QStringList floorAdded =
        BenchRows::added(c, figures, [&] { bareSave(floor, floorNumber(floorRun), floorCode(floorRun)); });
    if (!lastCodeKept(floorNumber(floorRun))) {
        std::printf("  the floor does not keep its code as the last\n");
        ok = false;
    }
    const bool rows = BenchRows::same("stored rows", storedRows(saved.number, QStringLiteral("^R%1B[0-9]+$").arg(saved.number - 2000000)),
                                      storedRows(floorNumber(floorRun), QStringLiteral("^R%1B[0-9]+x$").arg(floorRun)));
    const bool figuresAdded = BenchRows::same("stock and balances added", saveAdded, floorAdded);
    return ok && rows && figuresAdded;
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
    const bool sameRows = floorStoresTheSaveRows(settings);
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
              bareSave(d, floorNumber(gRun), floorCode(gRun));
              return qsizetype(1);
          },
          next, questions},
         {"save",
          [&] { return saved(PurchaseStore(*gBenchConn, settings).save(d, true, QStringLiteral("Purchase Invoice"))); },
          next, questions},
         // What the Save button runs around the save, in its order.
         {"button",
          [&] {
              const auto refusal = checkPurchase(*gBenchConn, d, true, false, false, QDate::currentDate());
              clsAccount accounts(*gBenchConn);
              const BudgetVerdict budget = budgetVerdict(accounts, d.partyCode, d.grand, d.date, 0);
              int number = 0;
              const std::optional<Outcome> out = PurchaseStore(*gBenchConn, settings).saveNewIfChecksPass(
                  d, QStringLiteral("Purchase Invoice"),
                  [&](const PartySaveReads& reads) { return purchaseChecksQuiet(reads, d.grand); }, &number);
              if (out) sbRefreshLedgerList(*gBenchConn, d.partyCode, false);
              if ((refusal || budget != BudgetVerdict::Go || !out) && failure.isEmpty())
                  failure = QStringLiteral("the checks stopped the save");
              return out ? saved(*out) : qsizetype(0);
          },
          next, questions}},
        40);
    BenchFixture::run(argc, argv);
    BenchDatabase::close(gBenchConn, gDb);

    std::printf("\nPurchase invoice of %d lines on new batches, 1,000,000 documents on file (medians of %zu rounds):\n",
                kLines, BenchTiming::runs()["save"].ms.size());
    std::printf("  the floor stores the rows the save stores: %s\n", sameRows ? "yes" : "NO");
    if (!failure.isEmpty()) std::printf("  %s\n", qPrintable(failure));
    std::printf("  statements: bare %.0f, save %.0f, Save button %.0f\n", BenchTiming::statements("bare"),
                BenchTiming::statements("save"), BenchTiming::statements("button"));
    BenchTiming::report("purchase save", "save", "bare", 1.5, "bare transaction");
    BenchTiming::report("Save button work", "button", "bare", 1.5, "bare transaction");
    return 0;
}
