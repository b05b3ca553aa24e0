#include "StockFixture.h"
#include "support/BooksCheck.h"

#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "sales/DeliveryNoteStore.h"
#include "stock/InternalVoucherStore.h"
#include "stock/MaterialReceiptStore.h"
#include "stock/OpeningStockStore.h"
#include "stock/StockAdjustStore.h"
#include "stock/StockTransferStore.h"

#include <functional>

// Every voucher store keeps and posts the total its window shows: each line's
// amount as the grid shows it (rate x quantity in the company's number format),
// added up as the window's total label adds the grid's cells.
class VoucherAmountsTest : public StockDbTest {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        resetInternalVouchers(conn());
    }
};

namespace {

struct Figures {
    const char* qty;
    const char* rate;
};

// The window's total: the grid cells' texts, read back and added.
Money shownTotal(const QList<Figures>& lines) {
    Money total;
    for (const Figures& f : lines)
        total += Money::fromLeadingNumber(fnFormatNumber(Money::fromText(QString::fromLatin1(f.rate)) *
                                                         Quantity::fromText(QString::fromLatin1(f.qty))));
    return total;
}

Quantity q(const Figures& f) { return Quantity::fromText(QString::fromLatin1(f.qty)); }
Money r(const Figures& f) { return Money::fromText(QString::fromLatin1(f.rate)); }

}  // namespace

TEST_F(VoucherAmountsTest, StoredAndPostedTotalIsTheWindowsTotal) {
    const QDate day(2026, 4, 3);
    // Each store saves the lines on P1/B1 (cf 1) and answers its voucher type
    // and the ledger whose line carries the whole amount (none: no posting).
    struct Store {
        const char* name;
        const char* type;
        const char* postedLedger;
        std::function<Outcome(const QList<Figures>&)> save;
    };
    const QList<Store> stores = {
        {"stock adjustment", "DG", nullptr,
         [&](const QList<Figures>& lines) {
             StockAdjustVoucher v;
             v.date = day;
             v.depot = 1;
             for (const Figures& f : lines) v.lines << StockAdjustLine{"P1", "B1", q(f), r(f), Money()};
             return StockAdjustStore(conn(), stockAdjustType(StockAdjustKind::Damage)).save(v, true);
         }},
        {"opening stock", "OS", "OPSTK",
         [&](const QList<Figures>& lines) {
             OpeningStockVoucher v;
             v.date = day;
             v.depot = 1;
             for (const Figures& f : lines) {
                 OpeningStockLine l;
                 l.productCode = QStringLiteral("P1");
                 l.batchCode = QStringLiteral("B1");
                 l.expiry = QDate(2028, 6, 30);
                 l.packing = QStringLiteral("Single");
                 l.qty = q(f);
                 l.purRate = r(f);
                 v.lines << l;
             }
             return OpeningStockStore(conn()).save(v, true);
         }},
        {"delivery note", "DN", nullptr,
         [&](const QList<Figures>& lines) {
             DeliveryNote n;
             n.date = day;
             n.depot = 1;
             for (const Figures& f : lines) {
                 DeliveryNoteLine l;
                 l.productCode = QStringLiteral("P1");
                 l.batchCode = QStringLiteral("B1");
                 l.qty = q(f);
                 l.rate = r(f);
                 n.lines << l;
             }
             return DeliveryNoteStore(conn()).save(n, true);
         }},
        {"stock transfer", "ST", nullptr,
         [&](const QList<Figures>& lines) {
             StockTransferVoucher v;
             v.date = day;
             v.fromDepot = 1;
             v.toDepot = 2;
             for (const Figures& f : lines)
                 v.lines << StockTransferLine{"P1", "B1", QStringLiteral("Single"), q(f), r(f), 1};
             return StockTransferStore(conn()).save(v, true);
         }},
        {"material receipt", "MR", nullptr,
         [&](const QList<Figures>& lines) {
             MaterialReceipt m;
             m.date = day;
             m.depot = 1;
             m.supplierLedger = QStringLiteral("CASH");
             m.exRate = Money::fromUnits(1);
             for (const Figures& f : lines) m.lines << MaterialReceiptLine{"P1", "B1", QDate(2028, 6, 30), 1, q(f), r(f)};
             return MaterialReceiptStore(conn()).save(m, true);
         }},
        {"internal issue", "II", "TFD",
         [&](const QList<Figures>& lines) {
             InternalVoucher v;
             v.date = day;
             v.depot = 1;
             v.depotName = QStringLiteral("Main Depot");
             v.depotLedger = QStringLiteral("TFD");
             v.salesAcc = QStringLiteral("TTD");
             for (const Figures& f : lines) v.lines << InternalLine{"P1", "B1", q(f), r(f), Quantity::fromUnits(1)};
             return InternalVoucherStore(conn(), internalVoucherType(InternalKind::Issue)).save(v, true);
         }},
    };
    // 1.5 x 2.25 = 3.375 and 0.85 x 3.125 = 2.65625: halves at the company's
    // decimals, and a product past the fourth decimal.
    const QList<Figures> lines = {{"1.5", "2.25"}, {"0.85", "3.125"}, {"3", "0.3335"}};
    const struct {
        qint16 decimals;
        const char* shown;
    } cases[] = {{2, "7.04"}, {3, "7.032"}, {0, "7."}};
    for (const auto& c : cases) {
        gDecimalPlaces = c.decimals;
        const Money total = shownTotal(lines);
        ASSERT_EQ(fnFormatNumber(total), QString::fromLatin1(c.shown)) << "the window's total";
        for (const Store& s : stores) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(c.decimals) + " decimals");
            const Outcome out = s.save(lines);
            ASSERT_TRUE(out.ok()) << out.message().toStdString();
            const QString type = QString::fromLatin1(s.type);
            EXPECT_EQ(Money::fromVariant(value(QStringLiteral("SELECT Amt FROM TransactionMaster WHERE TransType = ? "
                                                              "ORDER BY Code DESC LIMIT 1"),
                                               {type})),
                      total);
            if (s.postedLedger) {
                const QString led = QString::fromLatin1(s.postedLedger);
                EXPECT_EQ(Money::fromVariant(value(QStringLiteral("SELECT COALESCE(DbAmt, CrAmt) FROM GeneralLedger "
                                                                  "WHERE VType = ? AND LedCode = ? ORDER BY VNo DESC "
                                                                  "LIMIT 1"),
                                                   {type, led})),
                          total);
                EXPECT_EQ(Money::fromVariant(value(QStringLiteral("SELECT ABS(Balance) FROM AccountLedger WHERE "
                                                                  "LedCode = ?"),
                                                   {led})),
                          total);
            }
        }
        {
            // The save's books agree before the rows go.
            const QStringList broken = BooksCheck::violations(conn(), BooksCheck::uncheckedRules());
            EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
        }
        // The next case starts from clean books: the vouchers go with their
        // postings and movements, the stock back to the opening stock.
        for (const char* t : {"TransactionMaster", "TransactionDetail", "GeneralLedger"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        conn().execute(QStringLiteral("DELETE FROM Inventory WHERE OS = 0"));
        BooksCheck::standRunningStock(conn());
        BooksCheck::standRunningBalances(conn());
    }
}
