#include "sales/OlderReturnStore.h"
#include "sales/SalesSave.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }
Quantity q(const char* t) { return Quantity::fromText(QString::fromLatin1(t)); }

SalesSaveSettings settings(bool salesFree = true) {
    SalesSaveSettings s;
    s.salesFree = salesFree;
    s.userId = QStringLiteral("admin");
    return s;
}

// The older return of invoice 7: P1 two packs of 10 at 400 with one pack free
// (10 base units), P2 three singles at 100; a Freight "Add" row of 50.
SalesDocument salesReturn(bool damaged) {
    SalesDocument d;
    d.form = SalesDocument::Form::OlderReturn;
    d.type = QStringLiteral("SR");
    d.date = QDate(2026, 6, 15);
    d.partyCode = QStringLiteral("D1");
    d.partyName = QStringLiteral("Ravi Stores");
    d.salesAccount = QStringLiteral("SR");
    d.depotCode = 1;
    d.invoiceNo = 7;
    d.remarks = QStringLiteral("came back");
    d.salesmanCode = QStringLiteral("S1");
    SalesDocument::Line a;
    a.productCode = QStringLiteral("P1");
    a.batchCode = QStringLiteral("B1");
    a.packing = QStringLiteral("10's");
    a.qty = q("2");
    a.freeQty = q("10");
    a.rate = m("400");
    a.amount = m("800");
    a.damaged = damaged;
    SalesDocument::Line b;
    b.productCode = QStringLiteral("P2");
    b.batchCode = QStringLiteral("Z1");
    b.packing = QStringLiteral("Single");
    b.qty = q("3");
    b.rate = m("100");
    b.amount = m("300");
    d.lines = {a, b};
    d.adjustments = {{true, QStringLiteral("Freight"), m("50")}};
    d.grossTotal = m("1100");
    d.grandTotal = m("1150");
    d.netTotal = m("1100");
    return d;
}

}  // namespace

// Products P1 (batch B1, packs of 10) and P2 (batch Z1, singles) with no
// stock; a debtor "D1" (Ravi Stores) and "FR" (Freight).
class OlderReturnSaveTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        savedDepot_ = gDefaultDepot;
        gDefaultDepot = 1;
        reset();
    }
    void TearDown() override {
        gDefaultDepot = savedDepot_;
        ProgramCompanyDbTest::TearDown();
    }
    static void reset() {
        for (const char* t : {"TransactionMaster", "TransactionDetail", "Inventory", "GeneralLedger", "ProductBatch",
                              "Product"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec("DELETE FROM ParamList WHERE ParamName = 'DG'");
        exec("DELETE FROM AccountLedger WHERE LedCode IN ('D1', 'FR')");
        exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('D1', 'Ravi Stores', 9, 0), "
             "('FR', 'Freight', 40, 0)");
        exec("UPDATE AccountLedger SET Balance = 0");
        exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('SR', 3, '0') "
             "ON DUPLICATE KEY UPDATE ParamValue = '0'");
        exec("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('P1', 'Paracetamol', 'G1', 0), "
             "('P2', 'Zinc Syrup', 'G1', 0)");
        exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, status) "
             "VALUES ('P1', 'B1', '2026-03-31', 400, 450, 10, '10''s', 0, 1), "
             "('P2', 'Z1', '2028-03-31', 100, 120, 1, NULL, 0, 1)");
    }
    static void exec(const char* sql) { conn().execute(QString::fromLatin1(sql)); }
    static void exec(const QString& sql) { conn().execute(sql); }
    static QString text(const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toString(); }
    // Product, batch and Inventory stock of each product, and the Inventory SR/DMG columns.
    static QString stock() {
        return text("SELECT GROUP_CONCAT(CONCAT(p.pCode, ':', p.stock + 0e0, '/', b.Stock + 0e0, '/', "
                    "(SELECT COALESCE(SUM(SR), 0) + 0e0 FROM Inventory i WHERE i.PCode = b.pcode), '/', "
                    "(SELECT COALESCE(SUM(DMG), 0) + 0e0 FROM Inventory i WHERE i.PCode = b.pcode)) "
                    "ORDER BY p.pCode) FROM Product p JOIN ProductBatch b ON b.pcode = p.pCode");
    }
    static QString damageVouchers() {
        return text("SELECT GROUP_CONCAT(CONCAT_WS('|', m.VNo, m.Remarks, (SELECT GROUP_CONCAT(CONCAT(d.SlNo, ':', "
                    "d.PCode, 'x', d.Qty + 0e0) ORDER BY d.SlNo) FROM TransactionDetail d WHERE d.Code = m.Code), "
                    "m.Code - (SELECT r.Code FROM TransactionMaster r WHERE r.TransType = 'SR' AND r.DmgVNo = m.VNo)) "
                    "ORDER BY m.VNo) FROM TransactionMaster m WHERE m.TransType = 'DG'");
    }
    static QString damageNumbers() {
        return text("SELECT GROUP_CONCAT(CONCAT(VNo, '>', COALESCE(DmgVNo, 0)) ORDER BY VNo) FROM TransactionMaster "
                    "WHERE TransType = 'SR' AND COALESCE(Cancelled, 0) = 0");
    }
    static QString ledger() {
        return text("SELECT GROUP_CONCAT(CONCAT_WS('/', LedCode, COALESCE(DbAmt + 0e0, '-'), COALESCE(CrAmt + 0e0, '-'), "
                    "Particulars) ORDER BY SlNo, LedCode SEPARATOR ' ') FROM GeneralLedger WHERE VType = 'SR'");
    }
    static QString balances() {
        return text("SELECT GROUP_CONCAT(CONCAT(LedCode, '=', Balance + 0e0) ORDER BY LedCode) FROM AccountLedger "
                    "WHERE Balance <> 0");
    }
    Outcome save(const SalesDocument& d, bool isNew, SalesSave::Result* r = nullptr) {
        std::optional<SalesSave::Stored> recalled;
        if (!isNew) recalled = SalesSave(conn(), settings()).recall(QStringLiteral("SR"), d.voucherNo);
        return SalesSave(conn(), settings()).save(d, isNew, r, recalled ? &*recalled : nullptr);
    }

private:
    qint16 savedDepot_ = 0;
};

// The return account takes the grand total less the add/less total, the party
// the grand total, an "Add" row a debit; the invoice it comes from is RefNo.
// Every line comes back into stock, free units too.
TEST_F(OlderReturnSaveTest, LedgerPlanAndStock) {
    SalesSave::Result r;
    ASSERT_TRUE(save(salesReturn(false), true, &r).ok());
    EXPECT_EQ(r.voucherNo, 1);
    EXPECT_EQ(ledger(), QStringLiteral("D1/-/1150/Sales Return FR/50/-/Ravi Stores SR/1100/-/Ravi Stores"));
    EXPECT_EQ(balances(), QStringLiteral("D1=-1150,FR=50,SR=1100"));
    EXPECT_EQ(stock(), QStringLiteral("P1:30/30/30/0,P2:3/3/3/0"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', RefNo, LedCodeDr, LedCodeCr, Amt + 0e0, DmgVNo) FROM TransactionMaster"),
              QStringLiteral("7|SR|D1|1100|0"));
}

// New or saved again, with a damaged (expired) line or none: a damaged line's
// quantity x cf leaves stock again on one "DG" voucher whose Code follows the
// return's (a re-saved return keeps its Code, its damage voucher takes a
// fresh one), named by the return's DmgVNo; a re-save takes the old damage
// voucher back first and numbers the new one from the counter, which a
// missing row starts, so no two damage vouchers share a number.
TEST_F(OlderReturnSaveTest, DamageVoucherOfEachCase) {
    const struct {
        const char* what;
        bool firstDamaged;   // the first save
        bool resave;         // saved again
        bool secondDamaged;  // the re-save's lines
        const char* stock;
        const char* damage;
        const char* numbers;
    } cases[] = {
        {"new, nothing expired", false, false, false, "P1:30/30/30/0,P2:3/3/3/0", "", "1>0"},
        {"new, an expired line", true, false, false, "P1:10/10/30/20,P2:3/3/3/0",
         "1|[Damage Entry Through SR - 1]|1:P1x20|1", "1>1"},
        {"re-save, damage kept", true, true, true, "P1:10/10/30/20,P2:3/3/3/0",
         "1|[Damage Entry Through SR - 1]|1:P1x20|2", "1>1"},
        {"re-save, damage dropped", true, true, false, "P1:30/30/30/0,P2:3/3/3/0", "", "1>0"},
        {"re-save, damage added", false, true, true, "P1:10/10/30/20,P2:3/3/3/0",
         "1|[Damage Entry Through SR - 1]|1:P1x20|1", "1>1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        ASSERT_TRUE(save(salesReturn(c.firstDamaged), true).ok());
        if (c.resave) {
            SalesDocument again = salesReturn(c.secondDamaged);
            again.voucherNo = 1;
            ASSERT_TRUE(save(again, false).ok());
        }
        EXPECT_EQ(stock(), QString::fromLatin1(c.stock));
        EXPECT_EQ(damageVouchers(), QString::fromLatin1(c.damage));
        EXPECT_EQ(damageNumbers(), QString::fromLatin1(c.numbers));
        EXPECT_EQ(balances(), QStringLiteral("D1=-1150,FR=50,SR=1100"));
        // The damage voucher keeps the return's date, depot, invoice and
        // salesman; its line the rate per base unit (400 a pack of 10), its
        // amount what the two damaged packs are worth.
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', m.TransDate, m.dcode, m.Amt + 0e0, m.RefNo, m.Repcode, "
                       "d.Rate + 0e0)) FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code "
                       "WHERE m.TransType = 'DG'"),
                  QString::fromLatin1(*c.damage ? "2026-06-15|1|800|7|S1|40" : ""));
    }
}

// Free units are stored and moved only with the free-quantity setting on: the
// stored FreeQty and the units moved always agree, so a re-save and a cancel
// take back exactly what the save moved (a damaged line's free units, not
// damaged, stay in stock).
TEST_F(OlderReturnSaveTest, FreeUnitsFollowTheFreeSetting) {
    const struct {
        bool salesFree;
        bool damaged;
        const char* freeQty;  // stored for P1
        const char* bonus;    // the damage line's free units, empty without one
        const char* stock;
    } cases[] = {
        {true, false, "10", "", "P1:30/30/30/0,P2:3/3/3/0"},
        {true, true, "10", "10", "P1:10/10/30/20,P2:3/3/3/0"},
        {false, false, "0", "", "P1:20/20/20/0,P2:3/3/3/0"},
        {false, true, "0", "0", "P1:0/0/20/20,P2:3/3/3/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.salesFree ? "free on" : "free off") + (c.damaged ? ", damaged" : ""));
        reset();
        SalesSave store(conn(), settings(c.salesFree));
        ASSERT_TRUE(store.save(salesReturn(c.damaged), true).ok());
        EXPECT_EQ(text("SELECT FreeQty + 0e0 FROM TransactionDetail d JOIN TransactionMaster m ON m.Code = d.Code "
                       "WHERE m.TransType = 'SR' AND d.PCode = 'P1'"),
                  QString::fromLatin1(c.freeQty));
        EXPECT_EQ(text("SELECT GROUP_CONCAT(d.Bonus + 0e0) FROM TransactionDetail d JOIN TransactionMaster m "
                       "ON m.Code = d.Code WHERE m.TransType = 'DG'"),
                  QString::fromLatin1(c.bonus));
        EXPECT_EQ(stock(), QString::fromLatin1(c.stock));
        SalesDocument again = salesReturn(c.damaged);
        again.voucherNo = 1;
        std::optional<SalesSave::Stored> stored = store.recall(QStringLiteral("SR"), 1);
        ASSERT_TRUE(store.save(again, false, nullptr, &*stored).ok());
        EXPECT_EQ(stock(), QString::fromLatin1(c.stock)) << "saved again as it was";
        stored = store.recall(QStringLiteral("SR"), 1);
        ASSERT_TRUE(store.cancel(QStringLiteral("SR"), 1, nullptr, &*stored).ok());
        EXPECT_EQ(stock(), QStringLiteral("P1:0/0/0/0,P2:0/0/0/0"));
    }
}

// A cancel gives back the return's stock and books and removes its damage
// voucher with the damaged goods' movement.
TEST_F(OlderReturnSaveTest, CancelUndoesDamageVoucher) {
    ASSERT_TRUE(save(salesReturn(true), true).ok());
    ASSERT_TRUE(save(salesReturn(true), true).ok());
    auto stored = SalesSave(conn(), settings()).recall(QStringLiteral("SR"), 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->damageNo, 1);
    EXPECT_EQ(stored->deliveryNoteNo, QStringLiteral("7"));
    QStringList codes;
    ASSERT_TRUE(SalesSave(conn(), settings()).cancel(QStringLiteral("SR"), 1, &codes, &*stored).ok());
    EXPECT_EQ(stock(), QStringLiteral("P1:10/10/30/20,P2:3/3/3/0"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(VNo) FROM TransactionMaster WHERE TransType = 'DG'"), QStringLiteral("2"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(VNo, '>', DmgVNo, '/', Cancelled) ORDER BY VNo) FROM TransactionMaster "
                   "WHERE TransType = 'SR'"),
              QStringLiteral("1>0/1,2>2/0"))
        << "the cancelled return names no damage voucher";
    EXPECT_EQ(balances(), QStringLiteral("D1=-1150,FR=50,SR=1100"));
    EXPECT_EQ(codes, (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
}

// The invoice a return is made from: found while it stands, not once
// cancelled; named by a return only while that return stands.
TEST_F(OlderReturnSaveTest, InvoiceOfAReturn) {
    exec("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, Cancelled) "
         "VALUES (90, 'SI', 7, '2026-06-01', 'D1', 'SA', 1100, 0), (91, 'SI', 8, '2026-06-01', 'D1', 'SA', 50, 1)");
    OlderReturnStore store(conn());
    ASSERT_TRUE(store.invoice(7));
    EXPECT_EQ(store.invoice(7)->partyCode, QStringLiteral("D1"));
    EXPECT_FALSE(store.invoice(8));
    EXPECT_FALSE(store.invoice(9));
    EXPECT_FALSE(store.invoiceReturned(7));
    ASSERT_TRUE(save(salesReturn(false), true).ok());
    EXPECT_TRUE(store.invoiceReturned(7));
    auto stored = store.recall(1);
    ASSERT_TRUE(store.remove(1, nullptr, &*stored).ok());
    EXPECT_FALSE(store.invoiceReturned(7));
    exec("DELETE FROM TransactionMaster WHERE TransType = 'SI'");
}
