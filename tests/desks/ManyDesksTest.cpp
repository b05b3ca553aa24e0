// Eight desks saving into one company at once, each on a connection of its own:
// sales invoices (new, saved again, cancelled, some paid by cheque), purchase
// invoices (new, saved again, cancelled), cash and bank receipts, cash payments,
// journal entries (new, deleted), stock transfers (new, deleted) and
// point-of-sale bills (new, deleted). No desk may be refused for a race it
// could have waited out; afterwards every document a desk was told is saved
// stands, and nothing else; numbers are unique per kind and none is skipped;
// every voucher balances, each ledger's running balance is its lines, and each
// batch's running stock is its movements.
//
// The server is CORVENA_TEST_SERVER, a socket path or "host:port" (with
// CORVENA_TEST_USER and CORVENA_TEST_PASSWORD over TCP).

#include "accounts/JournalStore.h"
#include "accounts/ReceiptStore.h"
#include "core/db/Connection.h"
#include "core/db/SaveTransaction.h"
#include "core/state/ProgramState.h"
#include "purchase/PurchaseStore.h"
#include "sales/PosBillStore.h"
#include "sales/SalesSave.h"
#include "stock/StockTransferStore.h"
#include "support/BooksCheck.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace {

constexpr int kDesks = 8;
constexpr int kOpsPerDesk = 60;
// The saves take their locks in one order, so a run loses few races: a handful
// of deadlocks where two desks reach one counter or code at the same instant,
// and no wait for a lock that runs out. More means a save takes its locks out
// of order, which the runs again would otherwise hide.
constexpr int kMaxDeadlocks = 8;
constexpr int kMaxLockWaits = 0;
constexpr int kProducts = 12;
const QDate kDate(2026, 6, 15);

Money money(int units) { return Money::fromUnits(units); }

QString productCode(int i) { return QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')); }

// What one desk was told, and what it holds now.
struct DeskLog {
    QStringList refusals;                    // "kind: message" of every operation that was not done
    std::map<QString, std::set<int>> taken;  // numbers new saves were given, per kind
    std::map<QString, std::set<int>> live;   // documents this desk saved and has not removed, per kind
    std::map<QString, std::set<int>> cancelled;
    int operations = 0;
};

SalesSaveSettings salesSettings() {
    SalesSaveSettings s;
    s.userId = QStringLiteral("desk");
    return s;
}

PurchaseSaveSettings purchaseSettings() {
    PurchaseSaveSettings s;
    s.userId = QStringLiteral("desk");
    return s;
}

// One desk: its own connection, its own documents, a fixed mix of work.
class Desk {
public:
    Desk(int index, const QString& connectionString) : index_(index), random_(1000 + index) {
        conn_.open(connectionString);
    }

    DeskLog run() {
        for (int i = 0; i < kOpsPerDesk; ++i) {
            step(int(random_() % 11));
            ++log_.operations;
        }
        return log_;
    }

private:
    int pick(int n) { return int(random_() % unsigned(n)); }

    // A line on one of the products, 1 to 3 singles.
    QList<std::pair<QString, int>> someLines() {
        QList<std::pair<QString, int>> lines;
        const int n = 1 + pick(3);
        for (int k = 0; k < n; ++k) lines << std::pair{productCode(1 + pick(kProducts)), 1 + pick(3)};
        return lines;
    }

    void refused(const QString& kind, const Outcome& out) {
        log_.refusals << kind + QStringLiteral(": ") + out.message();
    }

    void step(int what) {
        switch (what) {
        case 0: newSale(false); break;
        case 1: newSale(true); break;
        case 2: resaveOrCancelSale(); break;
        case 3: newPurchase(); break;
        case 4: resaveOrCancelPurchase(); break;
        case 5: newReceipt(pick(2) == 0 ? QStringLiteral("CR") : QStringLiteral("BR")); break;
        case 6: newReceipt(QStringLiteral("CP")); break;
        case 7: journal(); break;
        case 8: transfer(); break;
        case 9: posBill(); break;
        default: posBill(); break;
        }
    }

    SalesDocument sale(const QList<std::pair<QString, int>>& lines, bool cheque) {
        SalesDocument d;
        d.type = QStringLiteral("SI");
        d.date = kDate;
        d.partyCode = QStringLiteral("D%1").arg(1 + index_ % 4);
        d.partyName = QStringLiteral("Party %1").arg(1 + index_ % 4);
        d.depotCode = 1;
        Money total;
        for (const auto& [code, qty] : lines) {
            SalesDocument::Line l;
            l.productCode = code;
            l.batchCode = QStringLiteral("B1");
            l.packing = QStringLiteral("Single");
            l.qty = Quantity(qty);
            l.rate = money(10);
            l.amount = money(10 * qty);
            l.mrp = money(12);
            d.lines << l;
            total += l.amount;
        }
        d.grossTotal = d.netTotal = d.grandTotal = total;
        if (cheque) {
            SalesDocument::Payment p;
            p.mode = QStringLiteral("Cheque");
            p.amount = total;
            p.bankOrCash = QStringLiteral("Desk Bank");
            p.number = QStringLiteral("S%1-%2").arg(index_).arg(log_.operations);
            p.date = QStringLiteral("15/Jun/2026");
            d.payments << p;
        }
        return d;
    }

    void newSale(bool cheque) {
        SalesSave::Result res;
        const Outcome out = SalesSave(conn_, salesSettings()).save(sale(someLines(), cheque), true, &res);
        if (!out.ok()) return refused(QStringLiteral("sales invoice"), out);
        log_.taken[QStringLiteral("SI")].insert(int(res.voucherNo));
        log_.live[QStringLiteral("SI")].insert(int(res.voucherNo));
        if (cheque) {
            const int br = conn_.scalar(QStringLiteral("SELECT BRNo FROM Payments WHERE VType = 'SI' AND VNo = ?"),
                                        {res.voucherNo})
                               .toInt();
            log_.taken[QStringLiteral("BR")].insert(br);
            log_.live[QStringLiteral("BR")].insert(br);
            paidSales_.insert(int(res.voucherNo));
        }
    }

    // One of this desk's unpaid invoices, saved again with other lines or cancelled.
    void resaveOrCancelSale() {
        QList<int> mine;
        for (int n : log_.live[QStringLiteral("SI")])
            if (!paidSales_.contains(n) && !posBills_.contains(n)) mine << n;
        if (mine.isEmpty()) return newSale(false);
        const int vno = mine.at(pick(int(mine.size())));
        SalesSave store(conn_, salesSettings());
        const std::optional<SalesSave::Stored> shown = store.recall(QStringLiteral("SI"), vno);
        if (!shown) return refused(QStringLiteral("sales recall"), Outcome::failure(QStringLiteral("gone")));
        if (pick(3) == 0) {
            const Outcome out = store.cancel(QStringLiteral("SI"), vno, nullptr, &*shown);
            if (!out.ok()) return refused(QStringLiteral("sales cancel"), out);
            log_.live[QStringLiteral("SI")].erase(vno);
            log_.cancelled[QStringLiteral("SI")].insert(vno);
            return;
        }
        SalesDocument d = sale(someLines(), false);
        d.voucherNo = vno;
        const Outcome out = store.save(d, false, nullptr, &*shown);
        if (!out.ok()) refused(QStringLiteral("sales re-save"), out);
    }

    PurchaseDocument purchase(int number) {
        PurchaseDocument d;
        d.type = QStringLiteral("PI");
        d.number = number;
        d.date = kDate;
        d.depot = 1;
        d.partyCode = QStringLiteral("S%1").arg(1 + index_ % 2);
        d.partyName = QStringLiteral("Supplier %1").arg(1 + index_ % 2);
        d.invoiceNo = QStringLiteral("INV-%1-%2").arg(index_).arg(log_.operations);
        Money total;
        int row = 0;
        for (const auto& [code, qty] : someLines()) {
            PurchaseDocLine l;
            l.gridRow = ++row;
            l.productCode = code;
            l.batchCode = QStringLiteral("B1");
            l.qty = Quantity(qty * 5);
            l.cf = Quantity(1);
            l.packing = QStringLiteral("Single");
            l.purRate = money(6);
            l.salesRate = money(10);
            l.mrp = money(12);
            l.amount = money(30 * qty);
            d.lines << l;
            total += l.amount;
        }
        d.total = d.net = d.grand = total;
        return d;
    }

    void newPurchase() {
        // The number the window offers: the largest stored plus 1.
        const int offered =
            conn_.scalar(QStringLiteral("SELECT COALESCE(MAX(VNo), 0) + 1 FROM transactionmaster WHERE TransType = 'PI'"))
                .toInt();
        int saved = 0;
        const Outcome out =
            PurchaseStore(conn_, purchaseSettings()).save(purchase(offered), true, QStringLiteral("Purchase Invoice"), &saved);
        if (!out.ok()) return refused(QStringLiteral("purchase invoice"), out);
        log_.taken[QStringLiteral("PI")].insert(saved);
        log_.live[QStringLiteral("PI")].insert(saved);
    }

    void resaveOrCancelPurchase() {
        const std::set<int>& mine = log_.live[QStringLiteral("PI")];
        if (mine.empty()) return newPurchase();
        auto it = mine.begin();
        std::advance(it, pick(int(mine.size())));
        const int number = *it;
        PurchaseStore store(conn_, purchaseSettings());
        const std::optional<StoredPurchase> shown = store.recall(QStringLiteral("PI"), number);
        if (!shown) return refused(QStringLiteral("purchase recall"), Outcome::failure(QStringLiteral("gone")));
        if (pick(3) == 0) {
            const Outcome out = store.cancel(QStringLiteral("PI"), number, nullptr, &*shown);
            if (!out.ok()) return refused(QStringLiteral("purchase cancel"), out);
            log_.live[QStringLiteral("PI")].erase(number);
            log_.cancelled[QStringLiteral("PI")].insert(number);
            return;
        }
        const Outcome out =
            store.save(purchase(number), false, QStringLiteral("Purchase Invoice"), nullptr, &*shown);
        if (!out.ok()) refused(QStringLiteral("purchase re-save"), out);
    }

    void newReceipt(const QString& type) {
        const bool payment = type == QLatin1String("CP");
        const bool bank = type == QLatin1String("BR");
        Receipt r;
        r.transType = type;
        r.date = kDate;
        r.cashLedCode = bank ? QStringLiteral("BK") : QStringLiteral("CA");
        r.cashLedName = bank ? QStringLiteral("Desk Bank") : QStringLiteral("Cash");
        const int rows = 1 + pick(2);
        for (int k = 0; k < rows; ++k) {
            ReceiptRow row;
            row.ledCode = payment ? QStringLiteral("S%1").arg(1 + pick(2)) : QStringLiteral("D%1").arg(1 + pick(4));
            row.accountName = row.ledCode;
            row.amount = money(5 + pick(20));
            if (bank) {
                row.chequeNo = QStringLiteral("R%1-%2-%3").arg(index_).arg(log_.operations).arg(k);
                row.chequeDate = kDate;
            }
            r.rows << row;
        }
        ReceiptSaveResult res;
        const Outcome out = saveReceipt(conn_, r, ReceiptSaveOptions{}, &res);
        if (!out.ok()) return refused(type, out);
        log_.taken[type].insert(res.vno);
        log_.live[type].insert(res.vno);
    }

    void journal() {
        std::set<int>& mine = log_.live[QStringLiteral("JE")];
        if (!mine.empty() && pick(3) == 0) {
            const int vno = *mine.rbegin();
            const std::optional<JournalVoucher> shown = loadJournal(conn_, QStringLiteral("JE"), vno);
            if (!shown) return refused(QStringLiteral("journal recall"), Outcome::failure(QStringLiteral("gone")));
            const Outcome out = deleteJournal(conn_, QStringLiteral("JE"), vno, &*shown);
            if (!out.ok()) return refused(QStringLiteral("journal delete"), out);
            mine.erase(vno);
            return;
        }
        JournalVoucher v;
        v.type = QStringLiteral("JE");
        v.date = kDate;
        const Money amount = money(1 + pick(50));
        // Written in an order that differs between desks: the ledgers' locks
        // must still be taken in one order.
        JournalLine a{QStringLiteral("EX"), QStringLiteral("Expenses"), amount, Money(), QString(), 1};
        JournalLine b{QStringLiteral("CA"), QStringLiteral("Cash"), Money(), amount, QString(), 2};
        JournalLine c{QStringLiteral("D%1").arg(1 + pick(4)), QString(), Money(), Money(), QString(), 3};
        c.debit = amount;
        JournalLine e{QStringLiteral("BK"), QStringLiteral("Desk Bank"), Money(), amount, QString(), 4};
        v.lines = index_ % 2 ? QList<JournalLine>{a, b, c, e} : QList<JournalLine>{e, c, b, a};
        for (int k = 0; k < v.lines.size(); ++k) v.lines[k].gridRow = k + 1;
        qint32 saved = 0;
        const Outcome out = saveJournal(conn_, v, true, &saved);
        if (!out.ok()) return refused(QStringLiteral("journal"), out);
        log_.taken[QStringLiteral("JE")].insert(saved);
        mine.insert(saved);
    }

    void transfer() {
        std::set<int>& mine = log_.live[QStringLiteral("ST")];
        StockTransferStore store(conn_);
        if (!mine.empty() && pick(3) == 0) {
            const int number = *mine.begin();
            const std::optional<StoredStockTransfer> shown = store.recall(number);
            if (!shown) return refused(QStringLiteral("transfer recall"), Outcome::failure(QStringLiteral("gone")));
            const Outcome out = store.remove(number, nullptr, &*shown);
            if (!out.ok()) return refused(QStringLiteral("transfer delete"), out);
            mine.erase(number);
            return;
        }
        StockTransferVoucher v;
        v.date = kDate;
        v.fromDepot = 1;
        v.toDepot = 2;
        for (const auto& [code, qty] : someLines())
            v.lines << StockTransferLine{code, QStringLiteral("B1"), QStringLiteral("Single"), Quantity(qty), money(6), 1};
        int saved = 0;
        const Outcome out = store.save(v, true, &saved);
        if (!out.ok()) return refused(QStringLiteral("stock transfer"), out);
        log_.taken[QStringLiteral("ST")].insert(saved);
        mine.insert(saved);
    }

    void posBill() {
        PosBillStore store(conn_);
        if (!posBills_.isEmpty() && pick(4) == 0) {
            const int number = *posBills_.begin();
            const std::optional<StoredPosBill> shown = store.recall(number);
            if (!shown) return refused(QStringLiteral("POS recall"), Outcome::failure(QStringLiteral("gone")));
            const Outcome out = store.remove(number, &*shown);
            if (!out.ok()) return refused(QStringLiteral("POS delete"), out);
            posBills_.remove(number);
            log_.live[QStringLiteral("SI")].erase(number);
            return;
        }
        PosBill b;
        b.date = kDate;
        b.partyCode = QStringLiteral("CA");
        b.partyName = QStringLiteral("Cash");
        for (const auto& [code, qty] : someLines()) {
            PosLine l;
            l.code = code;
            l.batch = QStringLiteral("B1");
            l.packing = QStringLiteral("Single");
            l.qty = Quantity(qty);
            l.rate = money(10);
            l.amount = money(10 * qty);
            l.netAmt = l.amount;
            l.mrp = money(12);
            b.lines << l;
        }
        PosSaved saved;
        const Outcome out = store.save(b, &saved);
        if (!out.ok()) return refused(QStringLiteral("POS bill"), out);
        log_.taken[QStringLiteral("SI")].insert(saved.number);
        log_.live[QStringLiteral("SI")].insert(saved.number);
        posBills_.insert(saved.number);
    }

    int index_;
    std::mt19937 random_;
    Connection conn_;
    DeskLog log_;
    QSet<int> paidSales_;
    QSet<int> posBills_;
};

}  // namespace

class ManyDesksTest : public CompanyDbTest {
protected:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        gDefaultDepot = 1;
        Connection& c = conn();
        c.execute("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Second Depot', 'DEP2')");
        c.execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES "
                  "('D1', 'Party 1', 9, 0), ('D2', 'Party 2', 9, 0), ('D3', 'Party 3', 9, 0), ('D4', 'Party 4', 9, 0), "
                  "('S1', 'Supplier 1', 24, 0), ('S2', 'Supplier 2', 24, 0), ('BK', 'Desk Bank', 10, 0), "
                  "('EX', 'Expenses', 40, 0), ('DEP2', 'Second Depot', 58, 0)");
        for (int i = 1; i <= kProducts; ++i) {
            const QString p = productCode(i);
            c.execute("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES (?, ?, 'G1', 100000)",
                      {p, QStringLiteral("Product %1").arg(i)});
            c.execute("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, OPS) "
                      "VALUES (?, 'B1', '2028-06-30', 10, 12, 1, 'Single', 100000, 100000)",
                      {p});
            c.execute("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES ('2026-04-01', ?, 'B1', 1, 100000)",
                      {p});
        }
    }

    // Each ledger's running balance less the sum of its lines (debits less credits).
    static QString ledgersOffTheirLines() {
        return conn()
            .scalar("SELECT GROUP_CONCAT(CONCAT(l.LedCode, ' ', COALESCE(l.Balance, 0) + 0, ' vs ', COALESCE(g.net, 0) + 0)) "
                    "FROM AccountLedger l LEFT JOIN (SELECT LedCode, SUM(COALESCE(DbAmt, 0)) - SUM(COALESCE(CrAmt, 0)) "
                    "AS net FROM GeneralLedger GROUP BY LedCode) g ON g.LedCode = l.LedCode "
                    "WHERE COALESCE(l.Balance, 0) <> COALESCE(g.net, 0)")
            .toString();
    }
    static QString unbalancedVouchers() {
        return conn()
            .scalar("SELECT GROUP_CONCAT(CONCAT(VType, VNo)) FROM (SELECT VType, VNo FROM GeneralLedger GROUP BY VType, "
                    "VNo HAVING SUM(COALESCE(DbAmt, 0)) <> SUM(COALESCE(CrAmt, 0))) x")
            .toString();
    }
    // Batches and products whose running stock is not their movements.
    static QString stockOffItsMovements() {
        return conn()
            .scalar("SELECT GROUP_CONCAT(CONCAT(b.pcode, ' ', b.Stock + 0, ' vs ', COALESCE(m.q, 0) + 0)) FROM ProductBatch b "
                    "LEFT JOIN (SELECT PCode, BatchCode, SUM(OS + Purchase + SR + EX + IReceipt - Sales - PR - SH - DMG - "
                    "IIssue) AS q FROM Inventory GROUP BY PCode, BatchCode) m ON m.PCode = b.pcode AND m.BatchCode = "
                    "b.batchcode WHERE b.Stock <> COALESCE(m.q, 0)")
                   .toString() +
               conn()
                   .scalar("SELECT GROUP_CONCAT(p.pCode) FROM Product p JOIN (SELECT pcode, SUM(Stock) AS s FROM "
                           "ProductBatch GROUP BY pcode) b ON b.pcode = p.pCode WHERE p.stock <> b.s")
                   .toString();
    }
    // The numbers of a kind that stand: documents of transactionmaster, or vouchers of GeneralLedger.
    static std::set<int> standing(const QString& kind, const QString& sql) {
        std::set<int> out;
        for (Recordset rs = conn().openRecordset(sql, {kind}); !rs.eof(); rs.moveNext()) out.insert(rs.value(0).toInt());
        return out;
    }
};

TEST_F(ManyDesksTest, EightDesksSaveAtOnceWithoutRefusalsAndTheBooksAgree) {
    const LockRaceRetries retriesBefore = lockRaceRetries();
    std::vector<DeskLog> logs(kDesks);
    std::vector<std::thread> desks;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < kDesks; ++i)
        desks.emplace_back([i, &logs, cs = connectionString()] { logs[i] = Desk(i, cs).run(); });
    for (std::thread& t : desks) t.join();
    const auto seconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count() / 1000.0;

    DeskLog all;
    for (const DeskLog& log : logs) {
        all.refusals << log.refusals;
        all.operations += log.operations;
        for (const auto& [kind, numbers] : log.taken) all.taken[kind].insert(numbers.begin(), numbers.end());
        for (const auto& [kind, numbers] : log.cancelled) all.cancelled[kind].insert(numbers.begin(), numbers.end());
        for (const auto& [kind, numbers] : log.live)
            for (int n : numbers)
                EXPECT_TRUE(all.live[kind].insert(n).second) << "two desks hold " << kind.toStdString() << " " << n;
    }
    const int deadlocks = lockRaceRetries().deadlocks - retriesBefore.deadlocks;
    const int lockWaits = lockRaceRetries().lockWaits - retriesBefore.lockWaits;
    std::cout << all.operations << " operations at " << kDesks << " desks in " << seconds << " s; "
              << all.refusals.size() << " refused; run again after " << deadlocks << " deadlocks and " << lockWaits
              << " lock waits that ran out\n";
    EXPECT_TRUE(all.refusals.isEmpty()) << all.refusals.join(QLatin1Char('\n')).toStdString();
    EXPECT_LE(deadlocks, kMaxDeadlocks) << "the saves lost more lock races than their lock order allows";
    EXPECT_LE(lockWaits, kMaxLockWaits) << "a save waited out the server's lock timeout";

    // Every number a kind gave is the next one: none skipped.
    for (const auto& [kind, numbers] : all.taken) {
        ASSERT_FALSE(numbers.empty());
        EXPECT_EQ(*numbers.begin(), 1) << kind.toStdString();
        EXPECT_EQ(int(numbers.size()), *numbers.rbegin()) << kind.toStdString() << ": a number was skipped";
    }
    // What stands is what the desks were told stands, and nothing else.
    const QString documents = QStringLiteral("SELECT VNo FROM transactionmaster WHERE TransType = ? AND Cancelled = 0");
    const QString cancelled = QStringLiteral("SELECT VNo FROM transactionmaster WHERE TransType = ? AND Cancelled <> 0");
    const QString vouchers = QStringLiteral("SELECT DISTINCT VNo FROM GeneralLedger WHERE VType = ?");
    for (const char* kind : {"SI", "PI", "ST"}) {
        EXPECT_EQ(standing(QString::fromLatin1(kind), documents), all.live[QString::fromLatin1(kind)]) << kind;
        EXPECT_EQ(standing(QString::fromLatin1(kind), cancelled), all.cancelled[QString::fromLatin1(kind)]) << kind;
    }
    for (const char* kind : {"CR", "BR", "CP", "JE"})
        EXPECT_EQ(standing(QString::fromLatin1(kind), vouchers), all.live[QString::fromLatin1(kind)]) << kind;

    EXPECT_EQ(unbalancedVouchers(), QString());
    EXPECT_EQ(ledgersOffTheirLines(), QString());
    EXPECT_EQ(stockOffItsMovements(), QString());
    // And everything else the books and stock must agree on.
    const QStringList broken = BooksCheck::violations(conn());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}
