// Sales invoice save timings, a 20-line invoice paid by cash, cheque and card,
// in a company of 10,000 invoices and again once it holds 1,000,000 invoices
// (each with a line, a ledger line and a cash receipt line) and 300,000 cheque
// rows, its 20 batches each with a year of daily stock movements:
//   - the bare transaction (the floor): the rows the invoice writes (stock,
//     master, lines, ledger lines with their balances, receipts, cheque
//     records, payment rows), written by hand in one transaction with fixed
//     numbers;
//   - the bare stock read: every line's batch balance up to the bill date, the
//     read the Save button's stock check cannot do without, by hand;
//   - SalesSave::save of the same invoice as a new document;
//   - the Save button of the sales window holding that invoice: its checks, the
//     save and what follows the commit (the pick lists brought up to date, the
//     window cleared for the next bill), no print.
// The cases run in rounds, in a turning order, and each gives its median, so a
// change of the machine's load meets them alike. The statements each sends are
// counted by the server (its session's Questions).
// The history is made by INSERT ... SELECT from the server's sequence tables.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Targets: SalesSave within 1.5 times the bare transaction, and the Save button
// within 1.5 times the bare transaction and the bare stock read together, at
// either size; the Save button's time flat from the small company to the large
// one.

#include "BenchDatabase.h"
#include "core/db/Connection.h"
#include "core/db/Transaction.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "sales/SalesSave.h"
#include "sales/frmnewsales.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kLines = 20;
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

SalesSaveSettings settings() {
    SalesSaveSettings s;
    s.taxVat = true;
    s.roundOff = true;
    s.userId = QStringLiteral("admin");
    return s;
}

// The same rows as the save writes, by hand, with fixed numbers.
void bareTransaction(int code) {
    Connection& c = *gBenchConn;
    Transaction t(c);
    for (int i = 1; i <= kLines; ++i) {
        const QString p = product(i);
        c.execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, Sales) VALUES (?, ?, 'B1', 1, 20) "
                                 "ON DUPLICATE KEY UPDATE Sales = Sales + 20"),
                  {kDate, p});
        c.execute(QStringLiteral("UPDATE Product SET stock = stock - 20 WHERE pCode = ?"), {p});
        c.execute(QStringLiteral("UPDATE ProductBatch SET Stock = Stock - 20 WHERE pcode = ? AND batchcode = 'B1'"), {p});
    }
    c.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt) "
                             "VALUES (?, 'SI', ?, ?, 'D1', 'SA', 4280)"),
              {code, code, kDate});
    for (int i = 1; i <= kLines; ++i)
        c.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, BatchCode, Rate, cf, vat, vatamt) "
                                 "VALUES (?, ?, ?, 2, 'B1', 95, 10, 12, 24)"),
                  {code, i, product(i)});
    auto line = [&](const char* type, int vno, int sl, const char* led, bool debit) {
        c.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {kDate, sl, QLatin1String(type), vno, QLatin1String(led), debit ? QVariant(1070) : QVariant(),
                   debit ? QVariant() : QVariant(1070)});
        c.execute(QStringLiteral("UPDATE AccountLedger SET Balance = Balance + ? WHERE LedCode = ?"),
                  {debit ? 1070 : -1070, QLatin1String(led)});
    };
    line("CR", code, 1, "CA", true);
    line("CR", code, 2, "D1", false);
    for (int r = 0; r < 2; ++r) {
        line("BR", code - r, 1, "BK1", true);
        line("BR", code - r, 2, "D1", false);
        c.execute(QStringLiteral("INSERT INTO PDCheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) "
                                 "VALUES (?, ?, ?, 'BR', 'BK1')"),
                  {code - r, code - r, kDate});
        c.execute(QStringLiteral("INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode, Amount, ChqCode) "
                                 "VALUES (?, 1, 'D1', 1070, ?)"),
                  {code - r, code - r});
    }
    line("SI", code, 1, "D1", true);
    line("SI", code, 2, "SA", false);
    line("SI", code, 3, "VS", false);
    for (int r = 0; r < 3; ++r)
        c.execute(QStringLiteral("INSERT INTO Payments (VNo, VType, Mode, Amount, BRNo) VALUES (?, 'SI', 'CA', 1070, ?)"),
                  {code, code});
    t.commit();
}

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

// Rounds of the four cases, one after the other in a turning order, so a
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
    auto invoicesTaken = [] {
        return gBenchConn->scalar(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'SI'")).toLongLong();
    };
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, qint64> sent;
    const auto timed = [&](const std::string& name, Connection& c, const std::function<void()>& run) {
        const qint64 q0 = questions(c);
        const auto t0 = std::chrono::steady_clock::now();
        run();
        times[name].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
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
                fill(w);
                const qint64 before = invoicesTaken();
                const int messages = gMessages;
                timed("button", gConn, [&] { QTest::mouseClick(w.CmdSave, Qt::LeftButton); });
                if (gMessages != messages || invoicesTaken() != before + 1)
                    state.SkipWithError("the Save button did not save the invoice");
            }};
        for (int k = 0; k < 4; ++k) cases[(round + k) % 4]();
        ++round;
    }
    for (const auto& [name, v] : times) {
        gMillis[name + "/" + size->name] = median(v);
        gStatements[name + "/" + size->name] = double(sent[name]) / double(v.size());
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

    for (const Size& s : kSizes) {
        const std::string n = s.name;
        benchmark::RegisterBenchmark(("History/" + n).c_str(), BM_Grow, &s)->Unit(benchmark::kSecond)->Iterations(1);
        benchmark::RegisterBenchmark(("Rounds/" + n).c_str(), BM_Rounds, &s)->Unit(benchmark::kMillisecond)->Iterations(60);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nSales invoice of %d lines paid by cash, cheque and card (medians of 60 rounds):\n", kLines);
    double first = 0, firstRatio = 0;
    for (const Size& s : kSizes) {
        const std::string n = s.name;
        const double bare = gMillis["bare/" + n], saved = gMillis["save/" + n], button = gMillis["button/" + n],
                     stock = gMillis["stock read/" + n];
        if (bare <= 0) continue;
        // The Save button's floor: the bare transaction and the one read its
        // stock check cannot do without.
        const double floor = bare + stock;
        std::printf("  %d invoices, %d cheque rows:\n", s.invoices, s.cheques);
        std::printf("    bare transaction %.2f ms (%.0f statements), bare stock read %.2f ms\n", bare,
                    gStatements["bare/" + n], stock);
        std::printf("    SalesSave   %7.2f ms (%3.0f statements): %.2f x the bare transaction (target 1.5: %s)\n", saved,
                    gStatements["save/" + n], saved / bare, saved / bare <= 1.5 ? "met" : "MISSED");
        std::printf("    Save button %7.2f ms (%3.0f statements): %.2f x the bare transaction and stock read "
                    "(target 1.5: %s); %.2f x the bare transaction alone\n",
                    button, gStatements["button/" + n], button / floor, button / floor <= 1.5 ? "met" : "MISSED",
                    button / bare);
        if (first <= 0) {
            first = button;
            firstRatio = button / floor;
        } else if (button > 0) {
            std::printf("  from %d to %d invoices: the Save button's time %.2f x, its ratio to the floor %.2f x "
                        "(flat: within 1.2 %s)\n",
                        kSizes[0].invoices, s.invoices, button / first, (button / floor) / firstRatio,
                        button / first <= 1.2 ? "met" : "MISSED");
        }
    }
    gConn.close();
    BenchDatabase::close(gBenchConn, gDb);
    return 0;
}
