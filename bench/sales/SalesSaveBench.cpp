// Sales invoice save timings, a 20-line invoice paid by cash, cheque and card,
// in a company of 10,000 invoices and again once it holds 1,000,000 invoices
// (each with a line, a ledger line and a cash receipt line) and 300,000 cheque
// rows, its 20 batches each with a year of daily stock movements, in a
// catalogue of 100,000 products and 5,000 party ledgers, whose look-up lists
// are loaded as at login:
//   - the bare transaction (the floor): the rows the invoice writes (stock,
//     master, lines, ledger lines with their balances, receipts, cheque
//     records, payment rows, the counters), written by hand in one
//     transaction with fixed numbers, one statement a table; before the
//     rounds one invoice is saved both ways and what each stored is compared;
//   - the bare stock read: every line's batch balance up to the bill date, the
//     read the Save button's stock check cannot do without, by hand;
//   - SalesSave::save of the same invoice as a new document;
//   - SalesSave::save of the same invoice as the older sales invoice hands it over;
//   - the Save button of the sales window holding that invoice, from the
//     release of the mouse that saves: its checks, the save and what follows
//     the commit (the look-up lists' rows of the party and the products
//     brought up to date, the window cleared for the next bill), no print.
//     The press before it (the button painted down, the focus moved to it,
//     done while the user's finger is on the button) is timed apart and
//     printed beside, with the press and release together.
// The cases run in rounds, in a turning order, and each gives its median, so a
// change of the machine's load meets them alike. The Save button is held to
// its floor round by round: each round's button over that round's bare
// transaction and stock read, the median of those ratios the figure held to
// its target (a load that comes and goes over the rounds slows a round's
// button and its floor alike); the ratio of the medians is printed beside.
// The statements each sends are counted by the server (its session's Questions).
// The history is made by INSERT ... SELECT from the server's sequence tables.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Targets: SalesSave within 1.5 times the bare transaction, and the Save button
// within 1.3 times the bare transaction and the bare stock read together (of
// its own round, the median over the rounds), at either size; the Save button's time flat from the small company to the large
// one, told by its time over its floor at each size (the two sizes run minutes
// apart, and a machine's speed may change between them; the floor, taken in
// the same rounds, changes with it and not with the company's history).

#include "BenchDatabase.h"
#include "BenchRows.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/Transaction.h"
#include "core/hooks/LookupList.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "libs/lookup/ProductLibrary.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "sales/SalesSave.h"
#include "sales/frmnewsales.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <map>
#include <string>

namespace {

constexpr int kLines = 20;
// The rest of the catalogue and the other parties, which the look-up lists
// hold beside the invoice's own.
constexpr int kCatalogue = 100000;
constexpr int kParties = 5000;
// Rounds at each size: enough that the Save button's ratio, whose floor
// holds a stock read that swings with the machine's load, holds from run to run.
constexpr int kRounds = 150;
const QDate kDate = QDate::currentDate();

struct Size {
    const char* name;
    int invoices;
    int cheques;
};
constexpr Size kSizes[] = {{"10k", 10000, 3000}, {"1M", 1000000, 300000}};

Connection* gBenchConn = nullptr;
QString gDb;
std::map<std::string, double> gMillis;  // "<case>/<size>" -> mean ms
int gStored = 0;                        // invoices on file so far
int gCheques = 0;                       // cheque rows on file so far
int gMessages = 0;                      // message boxes the window showed
// Where the saves' numbers start, above the largest history; the floor writes
// below zero, so neither takes the other's numbers.
constexpr int kSaveNumbers = 1100000;

std::map<std::string, double> gStatements;  // "<case>/<size>" -> statements a run sent
// "<size>" -> the median over the rounds of the Save button over its round's
// floor (the bare transaction and the stock read), released alone and with its press.
std::map<std::string, double> gRoundRatio, gRoundRatioWithPress;
// "<case>/<size>" -> the median processor time the program's own thread spent
// in a run (the rest of its time it waited on the server or for a processor).
std::map<std::string, double> gClientMillis;

double threadMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The processor time of the whole program (every thread of it), and of the
// server when it runs on this computer (every thread of its process, from
// /proc: the connection's own thread among them), each in ms; the server's
// is negative where it cannot be read. Read outside the timed runs: under a
// load that takes every core, a run's time is near the sum of the two.
std::map<std::string, double> gProgramMillis, gServerMillis;  // "<case>/<size>" -> the mean a run
double programMillis() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}
QString gServerTasks;  // /proc/<server>/task, empty when the server is elsewhere
double serverMillis() {
    if (gServerTasks.isEmpty()) return -1;
    double ns = 0;
    for (const QString& task : QDir(gServerTasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(gServerTasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (f.open(QIODevice::ReadOnly)) ns += f.readLine().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

QString product(int i) { return QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')); }

// The statements the connection has sent so far (this question among them).
qint64 questions(Connection& c) {
    return c.openRecordset(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).value(1).toLongLong();
}

void setUpDatabase() {
    gBenchConn = BenchDatabase::open(QStringLiteral("salessave"), gDb);
    Connection& c = *gBenchConn;
    c.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES "
                             "('D1', 'Bench Party', 9, 0), ('BK1', 'Bench Bank', 10, 0)"));
    c.execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, stock) "
                             "SELECT CONCAT('S', LPAD(seq, 2, '0')), CONCAT('Product ', seq), 'G1', 10000000 "
                             "FROM seq_1_to_%1").arg(kLines));
    c.execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, MRP, salesrate, cf, Packing, Stock) "
                             "SELECT CONCAT('S', LPAD(seq, 2, '0')), 'B1', '2030-12-31', 112, 95, 10, '10''s', 10000000 "
                             "FROM seq_1_to_%1").arg(kLines));
    c.execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode) "
                             "SELECT CONCAT('P', LPAD(seq, 6, '0')), CONCAT('Paracetamol ', seq, ' mg tablet'), 'G1' "
                             "FROM seq_1_to_%1").arg(kCatalogue));
    c.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) "
                             "SELECT CONCAT('D', LPAD(seq, 5, '0')), CONCAT('Party ', seq), 9, 0 FROM seq_1_to_%1")
                  .arg(kParties));
    // A year of movements of every batch, opening stock first.
    c.execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS, Sales) "
                             "SELECT ? - INTERVAL d.seq DAY, CONCAT('S', LPAD(p.seq, 2, '0')), 'B1', 1, "
                             "IF(d.seq = 365, 10000000, 0), IF(d.seq = 365, 0, 3) "
                             "FROM seq_1_to_%1 p JOIN seq_1_to_365 d").arg(kLines),
              {kDate});
    // The saves number past the largest history: counters and the last codes
    // stand above it from the start, so the history grows underneath.
    c.execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName IN ('SI', 'CR', 'BR')"),
              {QString::number(kSaveNumbers)});
    c.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, "
                             "Cancelled) VALUES (?, 'SI', ?, '2025-01-01', 'D1', 'SA', 0, 1)"),
              {kSaveNumbers, kSaveNumbers});
    c.execute(QStringLiteral("INSERT INTO PDCheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) "
                             "VALUES (?, ?, '2025-01-01', 'BR', 'BK1')"),
              {kSaveNumbers, kSaveNumbers});
    c.execute(QStringLiteral("INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode, Amount, ChqCode) VALUES (?, 1, 'D1', 0, ?)"),
              {kSaveNumbers, kSaveNumbers});
    gConn.open(BenchDatabase::connectionString(gDb));
}

// The company's history grown to `size`: invoices with a line each, their
// ledger lines, cash receipts, and bank receipts by cheque with their cheque
// records and payment rows, numbered past what is on file.
void grow(const Size& size) {
    Connection& c = *gBenchConn;
    const int from = gStored + 1, to = size.invoices;
    constexpr int kChunk = 250000;  // rows per statement, so no transaction grows huge
    for (int a = from; a <= to; a += kChunk) {
        const int b = std::min(to, a + kChunk - 1);
        c.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt) "
                                 "SELECT seq, 'SI', seq, '2025-01-01' + INTERVAL seq MOD 365 DAY, 'D1', 'SA', 100 "
                                 "FROM seq_%1_to_%2").arg(a).arg(b));
        c.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, BatchCode, Rate, cf) "
                                 "SELECT seq, 1, CONCAT('S', LPAD(1 + seq MOD %1, 2, '0')), 1, 'B1', 100, 1 "
                                 "FROM seq_%2_to_%3").arg(kLines).arg(a).arg(b));
        c.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt) "
                                 "SELECT '2025-01-01' + INTERVAL seq MOD 365 DAY, 1, 'SI', seq, 'D1', 100 "
                                 "FROM seq_%1_to_%2").arg(a).arg(b));
        c.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, TVType, TVNo) "
                                 "SELECT '2025-01-01' + INTERVAL seq MOD 365 DAY, 1, 'CR', seq, 'CA', 100, 'SI', seq "
                                 "FROM seq_%1_to_%2").arg(a).arg(b));
    }
    c.execute(QStringLiteral("INSERT INTO PDCheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) "
                             "SELECT seq, seq, '2025-01-01' + INTERVAL seq MOD 365 DAY, 'BR', 'BK1' "
                             "FROM seq_%1_to_%2").arg(gCheques + 1).arg(size.cheques));
    c.execute(QStringLiteral("INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode, Amount, TVType, TVNo, ChqCode, ChqNo) "
                             "SELECT seq, 1, 'D1', 100, 'SI', seq, seq, CONCAT('C', seq) "
                             "FROM seq_%1_to_%2").arg(gCheques + 1).arg(size.cheques));
    c.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, TVType, TVNo) "
                             "SELECT '2025-01-01' + INTERVAL seq MOD 365 DAY, 1, 'BR', seq, 'BK1', 100, 'SI', seq "
                             "FROM seq_%1_to_%2").arg(gCheques + 1).arg(size.cheques));
    c.execute(QStringLiteral("INSERT INTO Payments (VNo, VType, Mode, Bank, Amount, BRNo) "
                             "SELECT seq, 'SI', 'CQ', 'BK1', 100, seq FROM seq_%1_to_%2").arg(gCheques + 1).arg(size.cheques));
    c.execute(QStringLiteral("ANALYZE TABLE TransactionMaster, TransactionDetail, GeneralLedger, PDCheques, "
                             "PDChequeDetail, Payments"));
    gStored = size.invoices;
    gCheques = size.cheques;
}

SalesDocument invoice() {
    SalesDocument d;
    d.type = QStringLiteral("SI");
    d.date = kDate;
    d.partyCode = QStringLiteral("D1");
    d.partyName = QStringLiteral("Bench Party");
    d.depotCode = 1;
    for (int i = 1; i <= kLines; ++i) {
        SalesDocument::Line l;
        l.slNo = i;
        l.productCode = product(i);
        l.batchCode = QStringLiteral("B1");
        l.qty = Quantity(2);
        l.packing = QStringLiteral("10's");
        l.rate = Money(95);
        l.vatRate = Money(12);
        l.vatAmount = Money(24);
        l.tax = Money(24);
        l.amount = Money(214);
        d.lines << l;
    }
    d.grossTotal = Money(95 * 2 * kLines);
    d.totalTax = Money(24 * kLines);
    d.netTotal = Money(214 * kLines);
    d.grandTotal = d.netTotal;
    const Money third = Money(214 * kLines / 4);
    d.payments = {{QStringLiteral("Cash"), {}, {}, QStringLiteral("Cash"), {}, {}, third},
                  {QStringLiteral("Cheque"), QStringLiteral("77"), {}, QStringLiteral("Bench Bank"),
                   QStringLiteral("20/Jun/2026"), {}, third},
                  {QStringLiteral("Credit Card"), QStringLiteral("4111"), QStringLiteral("Visa"),
                   QStringLiteral("Bench Bank"), QStringLiteral("30/Nov/2029"), {}, third}};
    return d;
}

// The same invoice as the older sales invoice window hands it to the save: its
// own ledger plan, the sales account of the settings, each payment row's
// ledger chosen by code.
SalesDocument olderInvoice() {
    SalesDocument d = invoice();
    d.form = SalesDocument::Form::OlderInvoice;
    d.salesAccount = QStringLiteral("SA");
    for (SalesDocument::Payment& p : d.payments)
        p.ledgerCode = p.mode == QLatin1String("Cash") ? QStringLiteral("CA") : QStringLiteral("BK1");
    return d;
}

SalesSaveSettings settings() {
    SalesSaveSettings s;
    s.taxVat = true;
    s.roundOff = true;
    s.userId = QStringLiteral("admin");
    return s;
}

using BenchRows::marks;

// The same rows as the save stores, by hand in one transaction with the
// fewest statements (one a table), with fixed numbers: the invoice and its
// cash receipt numbered `code`, its two bank receipts (cheque, card) and
// their cheque records `code` and `code` - 1; the counters the save moves
// moved alike.
void bareTransaction(int code) {
    const QDate kChequeDate(2026, 6, 20);  // the invoice's cheque
    Connection& c = *gBenchConn;
    Transaction t(c);
    QVariantList products, lines;
    for (int i = 1; i <= kLines; ++i) {
        products << product(i);
        lines << code << i << product(i);
    }
    BenchRows::sellFromBatchB1(c, kDate, products, 20);
    c.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, RegNo, RegYear, RefNo, PName, "
                             "DoctCode, LedCodeDr, LedCodeCr, Amt, CashDisc, Remarks, UserId, Repcode, dcode, AreaCode, "
                             "ExRate, AddDiscount, FVNo, CompanyLed, tottax, vatforfree, DmgVNo) VALUES (?, 'SI', ?, ?, "
                             "'', 0, 0, '', '', 'D1', 'SA', 4280, 0, '', 'admin', '', 1, '', 1, 0, '0', '', 480, 0, 0)"),
              {code, code, kDate});
    c.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, Discper, "
                             "Discamt, grsamt, taxamt, tax, tax2, ast, vat, cf, Packing, mrp, vatamt, DosCode, cess, "
                             "cessamt, SalesRate, SalesRate2, PTR, astamt) VALUES ") +
                  QString(marks(kLines, 3))
                      .replace(QStringLiteral("?, ?, ?)"),
                               QStringLiteral("?, ?, ?, 2, 0, 'B1', 95, 0, 0, 214, 24, 0, 0, 0, 12, 10, '10''s', 112, "
                                              "24, '', 0, 0, 95, 0, 0, 0)")),
              lines);
    const int bank1 = code, bank2 = code - 1;
    c.execute(QStringLiteral("INSERT INTO PDCheques (PDCCode, VNo, DateRcvd, TransType, BankAccount, Comments) VALUES "
                             "(?, ?, ?, 'BR', 'BK1', 'Bank Receipt by Cheque'), "
                             "(?, ?, ?, 'BR', 'BK1', 'Bank Receipt by CreditCard')"),
              {bank1, bank1, kDate, bank2, bank2, kDate});
    c.execute(QStringLiteral("INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode, Amount, TVType, TVNo, ChqCode, ChqNo, "
                             "ChqDate, ChqStatus, Narration, Remark) VALUES "
                             "(?, 1, 'D1', 1070, 'SI', ?, ?, '77', ?, 0, '', ''), "
                             "(?, 1, 'D1', 1070, 'SI', ?, ?, '4111', '2029-11-30', 0, '', '')"),
              {bank1, QString::number(code), bank1, kChequeDate, bank2, QString::number(code), bank2});
    c.execute(QStringLiteral("INSERT INTO Payments (VNo, VType, Mode, CCNo, CardType, Bank, Verification, Amount, BRNo, "
                             "ExpDate) VALUES (?, 'SI', 'CA', '', '', 'CA', '', 1070, ?, NULL), "
                             "(?, 'SI', 'CQ', '77', '', 'BK1', '', 1070, ?, ?), "
                             "(?, 'SI', 'CC', '4111', 'VC', 'BK1', '', 1070, ?, '2029-11-30')"),
              {code, code, code, bank1, kChequeDate, code, bank2});
    // The ledger lines: the receipts' against the invoice, then the invoice's.
    c.execute(QStringLiteral("INSERT INTO GeneralLedger (SlNo, VDate, VType, VNo, LedCode, Particulars, DbAmt, CrAmt, "
                             "Narration, blnAdjust, TVType, TVNo, ExRate) VALUES "
                             "(1, ?, 'CR', ?, 'CA', 'Bench Party', 1070, NULL, '', 0, 'SI', ?, 1), "
                             "(2, ?, 'CR', ?, 'D1', 'Cash', NULL, 1070, '', 0, 'SI', ?, 1), "
                             "(1, ?, 'BR', ?, 'BK1', 'Bench Party', 1070, NULL, '', 0, 'SI', ?, 1), "
                             "(2, ?, 'BR', ?, 'D1', 'Bench Bank', NULL, 1070, '', 0, 'SI', ?, 1), "
                             "(1, ?, 'BR', ?, 'BK1', 'Bench Party', 1070, NULL, '', 0, 'SI', ?, 1), "
                             "(2, ?, 'BR', ?, 'D1', 'Bench Bank', NULL, 1070, '', 0, 'SI', ?, 1), "
                             "(1, ?, 'SI', ?, 'D1', 'Sales Account', 4280, NULL, '', 0, '', 0, 1), "
                             "(2, ?, 'SI', ?, 'SA', 'Bench Party', NULL, 3800, '', 0, '', 0, 1), "
                             "(3, ?, 'SI', ?, 'VS', 'Bench Party', NULL, 480, '', 0, '', 0, 1)"),
              {kDate, code, code, kDate, code, code, kDate, bank1, code, kDate, bank1, code, kDate, bank2, code,
               kDate, bank2, code, kDate, code, kDate, code, kDate, code});
    c.execute(QStringLiteral("UPDATE AccountLedger SET Balance = IFNULL(Balance, 0) + CASE LedCode WHEN 'CA' THEN 1070 "
                             "WHEN 'BK1' THEN 2140 WHEN 'D1' THEN 1070 WHEN 'SA' THEN -3800 ELSE -480 END "
                             "WHERE LedCode IN ('CA', 'BK1', 'D1', 'SA', 'VS')"));
    c.execute(QStringLiteral("UPDATE paramlist SET ParamValue = ParamValue + IF(ParamName IN ('BR', 'PDCCode', 'ChqCode'), "
                             "2, 1) WHERE ParamName IN ('SI', 'CR', 'BR', 'PDCCode', 'ChqCode', 'TransactionCode')"));
    t.commit();
}

// The rows invoice `code` (number `number`) stored, its own numbers left out.
QStringList storedRows(int code, int number) {
    Connection& c = *gBenchConn;
    QStringList out;
    const auto add = [&](const char* table, const QStringList& rows) {
        for (const QString& r : rows) out << QLatin1String(table) + QLatin1Char(' ') + r;
    };
    const QString text = QString::number(number);
    add("TransactionMaster",
        BenchRows::rows(c, QStringLiteral("SELECT * FROM TransactionMaster WHERE Code = ?"), {code}, {"Code", "VNo"}));
    add("TransactionDetail",
        BenchRows::rows(c, QStringLiteral("SELECT * FROM TransactionDetail WHERE Code = ?"), {code}, {"Code"}));
    add("GeneralLedger", BenchRows::rows(c,
                                         QStringLiteral("SELECT * FROM GeneralLedger WHERE (VType = 'SI' AND VNo = ?) "
                                                        "OR (TVType = 'SI' AND TVNo = ?)"),
                                         {number, number}, {"VNo", "TVNo"}));
    add("PDCheques", BenchRows::rows(c,
                                     QStringLiteral("SELECT * FROM PDCheques WHERE PDCCode IN (SELECT PDCCode FROM "
                                                    "PDChequeDetail WHERE TVType = 'SI' AND TVNo = ?)"),
                                     {text}, {"PDCCode", "VNo"}));
    add("PDChequeDetail",
        BenchRows::rows(c, QStringLiteral("SELECT * FROM PDChequeDetail WHERE TVType = 'SI' AND TVNo = ?"), {text},
                        {"PDCCode", "TVNo", "ChqCode"}));
    add("Payments", BenchRows::rows(c, QStringLiteral("SELECT * FROM Payments WHERE VType = 'SI' AND VNo = ?"), {number},
                                    {"VNo", "BRNo"}));
    return out;
}

// The running figures a save moves: stock (with the day's sales), balances
// and counters.
const QString kFigures = QStringLiteral(
    "SELECT CONCAT('stock ', pCode), stock FROM Product UNION ALL "
    "SELECT CONCAT('batch stock ', pcode, ' ', batchcode), Stock FROM ProductBatch UNION ALL "
    "SELECT CONCAT('sales ', PCode, ' ', BatchCode, ' ', dcode), Sales FROM Inventory WHERE InvDate = ? UNION ALL "
    "SELECT CONCAT('balance ', LedCode), Balance FROM AccountLedger UNION ALL "
    "SELECT CONCAT('counter ', ParamName), CAST(ParamValue AS DECIMAL(20, 0)) FROM paramlist "
    "WHERE ParamName IN ('SI', 'CR', 'BR', 'PDCCode', 'ChqCode', 'TransactionCode')");

// The floor's numbers, below zero (see kSaveNumbers).
int gBareCode = 0;

// The reads the Save button's stock check needs, by hand: every line's batch
// balance up to the bill date at the depot, one grouped query.
void bareStockRead() {
    QStringList marks;
    QVariantList params;
    for (int i = 1; i <= kLines; ++i) {
        marks << QStringLiteral("?");
        params << product(i);
    }
    params << kDate;
    benchmark::DoNotOptimize(
        gBenchConn
            ->openRecordset(QStringLiteral("SELECT PCode, SUM(OS + Purchase + SR + EX + IReceipt) - "
                                           "SUM(Sales + PR + SH + DMG + IIssue) FROM Inventory WHERE PCode IN (") +
                                marks.join(QStringLiteral(", ")) +
                                QStringLiteral(") AND BatchCode = 'B1' AND dcode = 1 AND InvDate <= ? GROUP BY PCode"),
                            params)
            .recordCount());
}

// Whether the floor stores the rows SalesSave stores: one invoice each, and
// what each adds to the running figures.
bool floorStoresTheSaveRows() {
    Connection& c = *gBenchConn;
    SalesSave save(c, settings());
    // A first invoice makes the counters a company keeps once it has saved.
    bool ok = save.save(invoice(), true).ok();
    const QStringList saveAdded = BenchRows::added(c, kFigures, [&] { ok = save.save(invoice(), true).ok() && ok; }, {kDate});
    const int number = c.scalar(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'SI'")).toInt();
    const int code =
        c.scalar(QStringLiteral("SELECT Code FROM TransactionMaster WHERE TransType = 'SI' AND VNo = ?"), {number}).toInt();
    gBareCode += 2;
    const int floorCode = -gBareCode;
    const QStringList floorAdded = BenchRows::added(c, kFigures, [&] { bareTransaction(floorCode); }, {kDate});
    const bool rows = BenchRows::same("stored rows", storedRows(code, number), storedRows(floorCode, floorCode));
    const bool figures = BenchRows::same("running figures added", saveAdded, floorAdded);
    return ok && rows && figures;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void pump() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The invoice on the window as a user leaves it before Save: party, lines,
// totals and the three payment rows.
void fill(frmnewsales& w) {
    w.bcPartyAcc->setText(QStringLiteral("Bench Party"));
    FlexGrid& g = *w.flxProd;
    g.setRows(kLines + 2);
    for (int i = 1; i <= kLines; ++i) {
        const QStringList cells{QString(), QString::number(i), product(i), QStringLiteral("Product %1").arg(i),
                                QStringLiteral("B1"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("10's"),
                                QStringLiteral("95.00"), QStringLiteral("0.00"), QStringLiteral("112.00"),
                                QStringLiteral("24.00"), QStringLiteral("214.00")};
        for (int c = 0; c < cells.size() && c < g.Cols(); ++c) g.setTextMatrix(i, c, cells.at(c));
    }
    for (int c = 0; c < g.Cols(); ++c) g.setTextMatrix(kLines + 1, c, QString());
    g.setTextMatrix(kLines + 1, frmnewsales::colMark, QStringLiteral("x"));
    g.setTextMatrix(kLines + 1, frmnewsales::colSlNo, QString::number(kLines + 1));
    w.txttotamt->setText(QStringLiteral("3800.00"));
    w.txttotdis->setText(QStringLiteral("0.00"));
    w.txttottax->setText(QStringLiteral("480.00"));
    w.txtnettot->setText(QStringLiteral("4280.00"));
    w.txtAddDis->setText(QStringLiteral("0.00"));
    w.txttotadj->setText(QStringLiteral("0.00"));
    w.txtroundamt->setText(QStringLiteral("0.00"));
    w.txtgrndtot->setText(QStringLiteral("4280.00"));
    FlexGrid& p = *w.flxPay;
    p.setRows(4);
    const QList<QStringList> pays{
        {QString(), QStringLiteral("1"), QStringLiteral("Cash"), QString(), QString(), QStringLiteral("Cash"), QString(),
         QString(), QStringLiteral("1070.00")},
        {QString(), QStringLiteral("2"), QStringLiteral("Cheque"), QStringLiteral("77"), QString(),
         QStringLiteral("Bench Bank"), kDate.addDays(5).toString(QStringLiteral("dd/MMM/yyyy")), QString(),
         QStringLiteral("1070.00")},
        {QString(), QStringLiteral("3"), QStringLiteral("Credit Card"), QStringLiteral("4111"), QStringLiteral("Visa"),
         QStringLiteral("Bench Bank"), QStringLiteral("30/Nov/2029"), QString(), QStringLiteral("1070.00")}};
    for (int r = 0; r < pays.size(); ++r)
        for (int c = 0; c < pays[r].size() && c < p.Cols(); ++c) p.setTextMatrix(r + 1, c, pays[r].at(c));
    w.txtpayamt->setText(QStringLiteral("3210.00"));
}

// Whether the rounds run case `k` (0 the bare transaction, 1 the stock read,
// 2 SalesSave, 3 the older invoice's save, 4 the Save button): all of them,
// unless CORVENA_BENCH_CASES lists the ones wanted (digits, e.g. "23"), as
// when profiling one case.
bool caseWanted(int k) {
    static const QByteArray wanted = qgetenv("CORVENA_BENCH_CASES");
    return wanted.isEmpty() || wanted.contains(char('0' + k));
}

// Rounds of the five cases, one after the other in a turning order, so a
// change of the machine's load meets them all alike; each case's median.
void BM_Rounds(benchmark::State& state, const Size* size) {
    frmnewsales w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.setProperty("strType", QStringLiteral("SI"));
    w.setProperty("menuId", 22);
    w.show();
    QApplication::setActiveWindow(&w);
    pump();
    w.Form_Activate();
    w.chkPrint->setChecked(false);
    SalesSave save(*gBenchConn, settings());
    const SalesDocument doc = invoice();
    const SalesDocument older = olderInvoice();
    auto invoicesTaken = [] {
        return gBenchConn->scalar(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'SI'")).toLongLong();
    };
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, qint64> sent;
    std::map<std::string, std::vector<double>> client;
    std::map<std::string, double> program, server;
    const auto timed = [&](const std::string& name, Connection& c, const std::function<void()>& run) {
        const qint64 q0 = questions(c);
        const double server0 = serverMillis(), program0 = programMillis();
        const double cpu0 = threadMillis();
        const auto t0 = std::chrono::steady_clock::now();
        run();
        times[name].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        client[name].push_back(threadMillis() - cpu0);
        program[name] += programMillis() - program0;
        server[name] += serverMillis() - server0;
        sent[name] += questions(c) - q0 - 1;
    };
    int round = 0;
    for (auto _ : state) {
        const std::function<void()> cases[] = {
            [&] {
                gBareCode += 2;
                timed("bare", *gBenchConn, [] { bareTransaction(-gBareCode); });
            },
            [&] { timed("stock read", *gBenchConn, bareStockRead); },
            [&] {
                timed("save", *gBenchConn, [&] {
                    const Outcome out = save.save(doc, true);
                    if (!out.ok()) state.SkipWithError(qPrintable(out.message()));
                });
            },
            [&] {
                timed("older save", *gBenchConn, [&] {
                    const Outcome out = save.save(older, true);
                    if (!out.ok()) state.SkipWithError(qPrintable(out.message()));
                });
            },
            [&] {
                fill(w);
                // The number the window shows is the next free one: the saves
                // timed beside the button took those it showed before, and a
                // number another desk took is saved under the next and told.
                w.txtBillNo->setText(QString::number(invoicesTaken() + 1));
                // The window has shown what was typed before the click, as a
                // user's has: its repaint is not the Save button's work.
                pump();
                const qint64 before = invoicesTaken();
                const int messages = gMessages;
                // The press shows the button down and moves the focus to it
                // while the user's finger is on it, a moment before the
                // release that saves: timed apart, and shown before the
                // release, as a user's window has shown it.
                timed("press", gConn, [&] {
                    QTest::mousePress(w.CmdSave, Qt::LeftButton);
                    pump();
                });
                timed("button", gConn, [&] { QTest::mouseRelease(w.CmdSave, Qt::LeftButton); });
                if (gMessages != messages || invoicesTaken() != before + 1)
                    state.SkipWithError("the Save button did not save the invoice");
            }};
        for (int k = 0; k < 5; ++k)
            if (caseWanted((round + k) % 5)) cases[(round + k) % 5]();
        ++round;
    }
    for (const auto& [name, v] : times) {
        gMillis[name + "/" + size->name] = median(v);
        gStatements[name + "/" + size->name] = double(sent[name]) / double(v.size());
        gClientMillis[name + "/" + size->name] = median(client[name]);
        gProgramMillis[name + "/" + size->name] = program[name] / double(v.size());
        gServerMillis[name + "/" + size->name] = gServerTasks.isEmpty() ? -1 : server[name] / double(v.size());
    }
    // Every round ran each case once: the button's time over its round's floor.
    const std::vector<double>& button = times["button"];
    const std::vector<double>& press = times["press"];
    const std::vector<double>& bare = times["bare"];
    const std::vector<double>& stock = times["stock read"];
    if (!button.empty() && button.size() == bare.size() && button.size() == stock.size() &&
        button.size() == press.size()) {
        std::vector<double> released, together;
        for (size_t r = 0; r < button.size(); ++r) {
            const double floor = bare[r] + stock[r];
            released.push_back(button[r] / floor);
            together.push_back((press[r] + button[r]) / floor);
        }
        gRoundRatio[size->name] = median(released);
        gRoundRatioWithPress[size->name] = median(together);
    }
    w.close();
}

void BM_Grow(benchmark::State& state, const Size* size) {
    for (auto _ : state) grow(*size);
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    MsgBox::setHandler([](const MsgBox::Request& r) {
        ++gMessages;
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return r.buttons == MsgBox::YesNo ? int(MsgBox::Yes) : int(MsgBox::Ok);
    });
    gDecimalPlaces = 2;
    gDefaultDepot = 1;
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    gNStock = 1;  // the company default: short lines are asked about
    gRoundOff = true;
    gTaxInfo.VatSlabs = true;
    gPeriodFrom = kDate.addYears(-1);
    gPeriodTo = kDate.addYears(1);
    setUpDatabase();
    {
        QFile pidFile(gBenchConn->scalar(QStringLiteral("SELECT @@pid_file")).toString());
        const QString pid = pidFile.open(QIODevice::ReadOnly) ? QString::fromLatin1(pidFile.readAll()).trimmed() : QString();
        if (!pid.isEmpty() && QDir(QStringLiteral("/proc/%1/task").arg(pid)).exists())
            gServerTasks = QStringLiteral("/proc/%1/task").arg(pid);
    }
    // The look-up lists as login loads them.
    registerProductLibrary();
    sbLoadNameCaches(gConn);
    const bool sameRows = floorStoresTheSaveRows();

    for (const Size& s : kSizes) {
        const std::string n = s.name;
        benchmark::RegisterBenchmark(("History/" + n).c_str(), BM_Grow, &s)->Unit(benchmark::kSecond)->Iterations(1);
        benchmark::RegisterBenchmark(("Rounds/" + n).c_str(), BM_Rounds, &s)->Unit(benchmark::kMillisecond)->Iterations(kRounds);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nSales invoice of %d lines paid by cash, cheque and card (medians of %d rounds):\n", kLines, kRounds);
    std::printf("  the floor stores the rows SalesSave stores: %s\n", sameRows ? "yes" : "NO");
    double first = 0, firstRatio = 0;
    for (const Size& s : kSizes) {
        const std::string n = s.name;
        const double bare = gMillis["bare/" + n], saved = gMillis["save/" + n], button = gMillis["button/" + n],
                     stock = gMillis["stock read/" + n];
        if (bare <= 0) continue;
        // The Save button's floor: the bare transaction and the one read its
        // stock check cannot do without.
        const double floor = bare + stock;
        // Held round by round where every case ran (see the top); else the medians' ratio.
        const bool paired = gRoundRatio.count(n) > 0;
        const double ratio = paired ? gRoundRatio[n] : button / floor;
        std::printf("  %d invoices, %d cheque rows:\n", s.invoices, s.cheques);
        std::printf("    bare transaction %.2f ms (%.0f statements), bare stock read %.2f ms\n", bare,
                    gStatements["bare/" + n], stock);
        std::printf("      the program's own processor time: bare transaction %.2f ms, stock read %.2f ms, "
                    "SalesSave %.2f ms, Save button %.2f ms\n",
                    gClientMillis["bare/" + n], gClientMillis["stock read/" + n], gClientMillis["save/" + n],
                    gClientMillis["button/" + n]);
        std::printf("      processor time a run (means), the whole program / the server: bare transaction %.2f / %.2f ms, "
                    "stock read %.2f / %.2f ms, SalesSave %.2f / %.2f ms, Save button %.2f / %.2f ms\n",
                    gProgramMillis["bare/" + n], gServerMillis["bare/" + n], gProgramMillis["stock read/" + n],
                    gServerMillis["stock read/" + n], gProgramMillis["save/" + n], gServerMillis["save/" + n],
                    gProgramMillis["button/" + n], gServerMillis["button/" + n]);
        std::printf("    SalesSave   %7.2f ms (%3.0f statements): %.2f x the bare transaction (target 1.5: %s)\n", saved,
                    gStatements["save/" + n], saved / bare, saved / bare <= 1.5 ? "met" : "MISSED");
        std::printf("    Save button %7.2f ms (%3.0f statements): %.2f x the bare transaction and stock read%s "
                    "(target 1.3: %s); the medians %.2f x; %.2f x the bare transaction alone\n",
                    button, gStatements["button/" + n], ratio, paired ? " of its round" : "",
                    ratio <= 1.3 ? "met" : "MISSED", button / floor, button / bare);
        const double press = gMillis["press/" + n];
        std::printf("      its press before the release %.2f ms (%.0f statements); press and release together "
                    "%.2f x the floor%s (the medians %.2f x)\n",
                    press, gStatements["press/" + n], paired ? gRoundRatioWithPress[n] : (press + button) / floor,
                    paired ? " of their round" : "", (press + button) / floor);
        const double older = gMillis["older save/" + n];
        std::printf("    older sales invoice's save %7.2f ms (%3.0f statements): %.2f x the bare transaction "
                    "(target 1.5: %s)\n",
                    older, gStatements["older save/" + n], older / bare, older / bare <= 1.5 ? "met" : "MISSED");
        if (first <= 0) {
            first = button;
            firstRatio = ratio;
        } else if (button > 0) {
            const double growth = ratio / firstRatio;
            std::printf("  from %d to %d invoices: the Save button's time %.2f x, its ratio to the floor %.2f x "
                        "(flat: within 1.2 %s)\n",
                        kSizes[0].invoices, s.invoices, button / first, growth, growth <= 1.2 ? "met" : "MISSED");
        }
    }
    registerLookupLists({}, {});
    gConn.close();
    BenchDatabase::close(gBenchConn, gDb);
    return 0;
}
