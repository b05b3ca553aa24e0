#include "PosFixture.h"
#include "support/BooksCheck.h"

#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "sales/PosBillStore.h"
#include "sales/PosHoldStore.h"
#include "sales/PosPricing.h"
#include "support/Restore.h"
#include "support/ServerSessions.h"

#include <gtest/gtest.h>

#include <QSet>

#include <thread>

namespace {

Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }

// The header of an empty invoice written under `code` and `number` by a writer
// that took neither under the lock, met by a save half-way.
void standInvoiceHeaderWithoutLock(Connection& conn, int code, int number) {
    conn.execute(QStringLiteral("INSERT INTO transactionmaster (Code, VNo, TransType, TransDate, Amt) "
                                "VALUES (?, ?, 'SI', '2026-12-01', 0)"),
                 {code, number});
}

// What that writer goes on to write once the save is done: each such header's
// line of nothing and its postings.
void finishInvoicesWrittenWithoutLock(Connection& conn) {
    conn.execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty) SELECT m.Code, 1, "
                                "'P2', 'S1', 0 FROM transactionmaster m WHERE NOT EXISTS (SELECT 1 FROM "
                                "transactiondetail d WHERE d.Code = m.Code)"));
    BooksCheck::standPostings(conn);
}

}  // namespace

class PosBillStoreTest : public PosDbTest {
protected:
    void SetUp() override {
        PosDbTest::SetUp();
    }
    // Two lines of one batch (2 and 1 packs of 10 at 50, VAT 4 %), a line of
    // syrup with cess, a bill discount of 0.50 and the total rounded.
    PosBill bill() const {
        PosBill b;
        b.date = QDate(2026, 12, 1);
        b.depot = 2;
        b.partyCode = QStringLiteral("D1");
        b.partyName = QStringLiteral("Ravi Stores ");
        b.remarks = QStringLiteral("counter 1");
        b.pName = QStringLiteral(" Ravi ");
        b.newDoctorName = QStringLiteral("Dr. Mehta");
        b.salesman = QStringLiteral("E7 ");
        b.billDiscount = m("0.50");
        b.roundOff = true;
        PosLine a = line("P1", "B1", "2", "50", 10);
        a.vatPct = m("4");
        a.vat = m("4");
        a.totalTax = m("4");
        a.tradeDisc = a.totalDisc = m("1");
        a.netAmt = m("103");
        PosLine c = line("P1", "B1", "1", "50", 10);
        c.vat = c.totalTax = m("2");
        c.netAmt = m("52");
        PosLine s = line("P2", "S1", "1", "100");
        s.vat = m("12");
        s.cess = m("1.2");
        s.totalTax = m("13.2");
        s.netAmt = m("113.2");
        b.lines = {a, c, s};
        return b;
    }
};

// A save writes the master, details, stock movements of product and batch,
// balanced ledger lines with their balances, the counter and the new doctor;
// deleting the bill takes all of it back.
TEST_F(PosBillStoreTest, SaveWritesEveryRowAndDeleteTakesItBack) {
    exec(QStringLiteral("INSERT INTO doctors (DoctCode, DoctName) VALUES ('D1', 'Dr. Anand'), ('d2', 'Dr. Bose')"));
    PosBillStore store(conn());
    EXPECT_EQ(store.nextNumber(), QStringLiteral("1"));
    PosSaved saved;
    ASSERT_TRUE(store.save(bill(), &saved).ok());
    EXPECT_EQ(saved.number, 1);
    EXPECT_EQ(saved.doctorCode, QStringLiteral("D3")) << "the first doctor code not taken";
    // net = 250 + 19.2 - 1 = 268.2; grand 268.2 - 0.5 = 267.7 rounds to 268; round-off 0.3.
    EXPECT_EQ(rows(QStringLiteral("SELECT VNo, TransType, POS, dcode, TransDate, LedCodeDr, LedCodeCr, Amt + 0, "
                                  "CashDisc + 0, AddDiscount + 0, tottax + 0, DoctCode, Repcode, PName, UserId "
                                  "FROM transactionmaster")),
              QStringLiteral("1|SI|1|2|2026-12-01|D1|SA|268.2|1|0.5|19.2|D3|E7|Ravi|admin"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SlNo, LedCode, Particulars, DbAmt + 0, CrAmt + 0, Narration, VType, VNo "
                                  "FROM generalledger ORDER BY SlNo")),
              QStringLiteral("1|SA|Ravi Stores|NULL|250|counter 1|SI|1;"
                             "2|D1|Sales Account|268|NULL|counter 1|SI|1;"
                             "3|DS|Ravi Stores|1.5|NULL|Discount on Sales|SI|1;"
                             "4|RO|Ravi Stores|NULL|0.3|Round off|SI|1;"
                             "5|VS|Ravi Stores|NULL|18|Vat for Sale|SI|1;"
                             "6|CES|Ravi Stores|NULL|1.2|Cess for Sale|SI|1"));
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(COALESCE(DbAmt, 0)) - SUM(COALESCE(CrAmt, 0)) + 0 FROM generalledger")),
              QStringLiteral("0"));
    for (const auto& [led, bal] : {std::pair{"SA", "-250"}, {"D1", "268"}, {"DS", "1.5"}, {"RO", "-0.3"},
                                   {"VS", "-18"}, {"CES", "-1.2"}})
        EXPECT_EQ(balanceOf(QString::fromLatin1(led)), QString::fromLatin1(bal)) << led;
    EXPECT_EQ(rows(QStringLiteral("SELECT PCode, BatchCode, dcode, InvDate, Sales + 0 FROM inventory WHERE OS = 0 ORDER BY PCode")),
              QStringLiteral("P1|B1|2|2026-12-01|30;P2|S1|2|2026-12-01|1"));
    EXPECT_EQ(stockOf(QStringLiteral("P1"), QStringLiteral("B1")), QStringLiteral("70|70"));
    EXPECT_EQ(stockOf(QStringLiteral("P2"), QStringLiteral("S1")), QStringLiteral("99|99"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SlNo, PCode, BatchCode, Qty + 0, cf, Rate + 0, vatamt + 0, CESSAMT + 0, "
                                  "taxamt + 0, grsamt + 0, Discamt + 0, vat + 0 FROM transactiondetail ORDER BY SlNo")),
              QStringLiteral("1|P1|B1|2|10|50|4|0|4|103|1|4;2|P1|B1|1|10|50|2|0|2|52|0|0;"
                             "3|P2|S1|1|1|100|12|1.2|13.2|113.2|0|0"));
    EXPECT_EQ(text(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'SI'")), QStringLiteral("1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DoctCode, DoctName FROM doctors WHERE DoctCode = 'D3'")),
              QStringLiteral("D3|Dr. Mehta"));
    EXPECT_EQ(store.billNumbers(), QList<int>{1});

    ASSERT_TRUE(store.remove(1).ok());
    for (const char* led : {"SA", "D1", "DS", "RO", "VS", "CES"})
        EXPECT_EQ(balanceOf(QString::fromLatin1(led)), QStringLiteral("0")) << led;
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM generalledger")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactiondetail")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(Sales) + 0 FROM inventory")), QStringLiteral("0"));
    EXPECT_EQ(stockOf(QStringLiteral("P1"), QStringLiteral("B1")), QStringLiteral("100|100"));
    EXPECT_EQ(stockOf(QStringLiteral("P2"), QStringLiteral("S1")), QStringLiteral("100|100"));
    EXPECT_EQ(text(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'SI'")), QStringLiteral("1"))
        << "a deleted number is not given out again";
    EXPECT_EQ(PosBillStore(conn()).nextNumber(), QStringLiteral("2"));
}

// Each line keeps its batch's sales rates and the PTR of its own unit as they
// stood when saved: a "Single" line of a pack batch one unit's PTR; lines of
// one batch in any spelling of its codes move its one row; so too where the
// server holds a spelling equal that the client does not.
TEST_F(PosBillStoreTest, LinesKeepTheirBatchsRatesAndMoveItsOneRow) {
    exec(QStringLiteral("UPDATE productbatch SET salesrate2 = 48, PTR = 45 WHERE pcode = 'P1'"));
    exec(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, Category, stock) VALUES "
                        "('PÉ', 'Eau', 'G1', 0, 10)"));
    exec(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, salesrate, salesrate2, PTR, cf, "
                        "Packing, Stock) VALUES ('PÉ', 'É1', '2028-06-30', 70, 65, 60, 1, 'Can', 10)"));
    BooksCheck::standOpeningStock(conn());
    const struct {
        const char* what;
        bool accented;  // a fourth line names the batch 'É1' of 'PÉ' as 'e1' of 'pe'
        const char* details;
    } cases[] = {
        {"as the client compares", false, "1|P1|50|48|45;2|p1|50|48|4.5;3|P2|100|0|0"},
        {"held equal by the server", true, "1|P1|50|48|45;2|p1|50|48|4.5;3|P2|100|0|0;4|pe|70|65|60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PosBill b = bill();
        b.newDoctorName.clear();
        b.lines[1].packing = QStringLiteral("Single");
        b.lines[1].cf = 1;
        b.lines[1].code = QStringLiteral(" p1");
        b.lines[1].batch = QStringLiteral("b1 ");
        if (c.accented) b.lines << line("pe", "e1", "2", "70");
        PosBillStore store(conn());
        PosSaved saved;
        ASSERT_TRUE(store.save(b, &saved).ok());
        EXPECT_EQ(rows(QStringLiteral("SELECT SlNo, PCode, SalesRate + 0, SalesRate2 + 0, PTR + 0 FROM "
                                      "transactiondetail WHERE Code = ? ORDER BY SlNo"),
                       {saved.code}),
                  QString::fromLatin1(c.details));
        EXPECT_EQ(stockOf(QStringLiteral("P1"), QStringLiteral("B1")), QStringLiteral("79|79"));
        EXPECT_EQ(stockOf(QStringLiteral("PÉ"), QStringLiteral("É1")), c.accented ? QStringLiteral("8|8")
                                                                                  : QStringLiteral("10|10"));
        EXPECT_EQ(rows(QStringLiteral("SELECT PCode, BatchCode, Sales + 0 FROM inventory WHERE OS = 0 AND Sales <> 0 "
                                      "ORDER BY PCode")),
                  QStringLiteral("P1|B1|21;P2|S1|1") + (c.accented ? QStringLiteral(";pe|e1|2") : QString()));
        ASSERT_TRUE(store.remove(saved.number).ok());
    }
}

// A product's lines of two of its batches, one batch named in two spellings:
// each batch's running stock moves by its own lines alone and the product's by
// them all, and each line keeps its own batch's rate.
TEST_F(PosBillStoreTest, LinesOfTwoBatchesOfOneProductMoveEachBatchByItsOwn) {
    exec(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock) "
                        "VALUES ('P1', 'B2', '2028-06-30', 55, 60, 10, 'Box', 50)"));
    exec(QStringLiteral("UPDATE product SET stock = stock + 50 WHERE pCode = 'P1'"));
    BooksCheck::standOpeningStock(conn());
    PosBill b = bill();
    b.newDoctorName.clear();
    b.lines[1].code = QStringLiteral("p1 ");
    b.lines[1].batch = QStringLiteral(" b1");
    b.lines.insert(1, line("P1", "B2", "3", "55", 10));
    PosBillStore store(conn());
    PosSaved saved;
    ASSERT_TRUE(store.save(b, &saved).ok());
    EXPECT_EQ(stockOf(QStringLiteral("P1"), QStringLiteral("B1")), QStringLiteral("90|70"));
    EXPECT_EQ(stockOf(QStringLiteral("P1"), QStringLiteral("B2")), QStringLiteral("90|20"));
    EXPECT_EQ(stockOf(QStringLiteral("P2"), QStringLiteral("S1")), QStringLiteral("99|99"));
    EXPECT_EQ(rows(QStringLiteral("SELECT PCode, BatchCode, Sales + 0 FROM inventory WHERE OS = 0 AND Sales <> 0 "
                                  "ORDER BY PCode, BatchCode")),
              QStringLiteral("P1|B1|30;P1|B2|30;P2|S1|1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SlNo, BatchCode, SalesRate + 0 FROM transactiondetail WHERE Code = ? "
                                  "ORDER BY SlNo"),
                   {saved.code}),
              QStringLiteral("1|B1|50;2|B2|55;3| b1|50;4|S1|100"));
    ASSERT_TRUE(store.remove(saved.number).ok());
    EXPECT_EQ(stockOf(QStringLiteral("P1"), QStringLiteral("B2")), QStringLiteral("150|50"));
}

// A bill paid by card keeps its payment as the bill's own row (mode "CC", the
// card number by its last four digits), which the recall reads back and the
// deletion takes with the bill; the books are the bill's alone.
TEST_F(PosBillStoreTest, CardPaymentStoredWithTheBill) {
    PosBillStore store(conn());
    PosBill b = bill();
    b.newDoctorName.clear();
    b.card = PosCardPayment{QStringLiteral("VC"), QStringLiteral("4111 1111 1111 1234"),
                            QStringLiteral("BK"), QDate(2028, 6, 30),
                            QStringLiteral("ok"), m("268")};
    PosSaved saved;
    ASSERT_TRUE(store.save(b, &saved).ok());
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT VNo, VType, Mode, CCNo, CardType, Bank, ExpDate, Verification, Amount + 0, "
                  "BRNo FROM Payments")),
              QStringLiteral("1|SI|CC|1234|VC|BK|2028-06-30|ok|268|0"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM generalledger WHERE VType <> 'SI'")),
              QStringLiteral("0"));
    const auto recalled = store.recall(saved.number);
    ASSERT_TRUE(recalled && recalled->card);
    EXPECT_EQ(recalled->card->cardType, QStringLiteral("VC"));
    EXPECT_EQ(recalled->card->number, QStringLiteral("1234"));
    EXPECT_EQ(recalled->card->amount, m("268"));
    ASSERT_TRUE(store.remove(saved.number, &*recalled).ok());
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM Payments")), QStringLiteral("0"));
}

// A save that fails at any step leaves nothing: no document, ledger line,
// balance, stock, counter or doctor.
TEST_F(PosBillStoreTest, FailedSaveLeavesNothing) {
    const QString failed = QStringLiteral("Server failed to process concurrent requests\nTry again");
    const struct {
        const char* what;
        std::function<void(PosBill&)> spoil;
        QString message;  // what the message starts with
        QString title = kProductName;
        int icon = MsgBox::Exclamation;
    } cases[] = {
        {"the held copy is gone", [](PosBill& b) { b.heldCode = 41; }, failed},
        {"a packing too long for its column",
         [](PosBill& b) { b.lines[2].packing = QStringLiteral("BOTTLE OF A HUNDRED MILLILITRES"); }, failed},
        {"a quantity finer than its column",
         [](PosBill& b) { b.lines[1].qty = Quantity::fromText(QStringLiteral("1.0005")); }, failed},
        {"a batch not on file", [](PosBill& b) { b.lines[2].batch = QStringLiteral("S9 "); },
         QStringLiteral("The batch S9 of the product P2 is not on file. The bill cannot be saved."), QStringLiteral("POS"),
         MsgBox::Information},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PosBill b = bill();
        c.spoil(b);
        const Outcome o = PosBillStore(conn()).save(b);
        EXPECT_FALSE(o.ok());
        EXPECT_TRUE(o.message().startsWith(c.message)) << o.message().toStdString();
        EXPECT_EQ(o.title(), c.title);
        EXPECT_EQ(o.icon(), c.icon);
        for (const char* t : {"transactionmaster", "transactiondetail", "generalledger", "doctors"})
            EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), QStringLiteral("0")) << t;
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM inventory WHERE OS = 0")), QStringLiteral("0"));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM accountledger WHERE Balance <> 0")), QStringLiteral("0"));
        EXPECT_EQ(stockOf(QStringLiteral("P1"), QStringLiteral("B1")), QStringLiteral("100|100"));
        EXPECT_EQ(text(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'SI'")), QStringLiteral("0"));
    }
}

// POS bills share the sales-invoice numbers: a number taken by an invoice of
// the sales window is passed over; the recall tells the two apart and reads
// names and expiry by the exact codes; only a POS bill is deleted.
TEST_F(PosBillStoreTest, NumbersSharedWithInvoicesRecallAndDeleteOnlyPosBills) {
    ASSERT_EQ(saveSalesWindowInvoice(QDate(2026, 11, 30)), 1);
    exec(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, Category, stock) VALUES ('P9', 'Gone', 'G1', 0, 0)"));
    exec(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, cf, Stock) VALUES "
                        "('P1', 'B%', '2020-01-31', 1, 0), ('P1', 'B_', '2020-02-29', 1, 0), "
                        "('P9', 'X', '2020-03-31', 1, 0)"));
    PosBill b = bill();
    b.lines[2].code = QStringLiteral("P2");
    b.lines[2].batch = QStringLiteral("S1");
    b.lines.append(line("P9", "X", "1", "5"));
    b.lines.append(line("P1", "B_", "1", "5"));
    PosBillStore store(conn());
    PosSaved saved;
    ASSERT_TRUE(store.save(b, &saved).ok());
    // Removed under the saved bill, as older data may hold it.
    BooksCheck::leaveUnchecked("a product and batches removed by hand under a saved bill, their stock with them",
                               BooksCheck::BatchExists | BooksCheck::ProductStock);
    exec(QStringLiteral("DELETE FROM product WHERE pCode = 'P9'"));
    exec(QStringLiteral("DELETE FROM productbatch WHERE batchcode IN ('X', 'B_')"));
    EXPECT_EQ(saved.number, 2);
    EXPECT_EQ(store.billNumbers(), QList<int>{2});

    const auto invoice = store.recall(1);
    ASSERT_TRUE(invoice);
    EXPECT_FALSE(invoice->pos);
    EXPECT_FALSE(store.recall(3));
    const auto pos = store.recall(2);
    ASSERT_TRUE(pos);
    EXPECT_TRUE(pos->pos);
    EXPECT_EQ(pos->partyCode, QStringLiteral("D1"));
    EXPECT_EQ(pos->addDiscount, m("0.5"));
    EXPECT_EQ(pos->doctorCode, QStringLiteral("D1"));
    ASSERT_EQ(pos->lines.size(), 5);
    EXPECT_EQ(pos->lines[0].name, QStringLiteral("Soap Bar"));
    EXPECT_EQ(pos->lines[0].expiry, QDate(2028, 6, 30));
    EXPECT_EQ(pos->lines[0].qty, Quantity(2));
    EXPECT_EQ(pos->lines[0].cf, 10);
    EXPECT_EQ(pos->lines[2].expiry, QDate::currentDate()) << "a batch without expiry shows today";
    EXPECT_EQ(pos->lines[3].name, QString()) << "a product that is gone has no name";
    EXPECT_FALSE(pos->lines[3].expiry.isValid()) << "a batch that is gone has no expiry";
    EXPECT_FALSE(pos->lines[4].expiry.isValid()) << "batch codes are not patterns";

    const Outcome refused = store.remove(1);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")), QStringLiteral("2"));
}

// A bill held, listed, taken back, held again under a new code and saved; a
// second save of the same taken-back bill finds it claimed and writes nothing.
TEST_F(PosBillStoreTest, HoldRoundTripAndClaim) {
    PosHoldStore holds(conn());
    HeldBill h;
    h.depot = 1;
    h.date = QDate(2026, 12, 2);
    h.partyCode = QStringLiteral("D1");
    h.amount = m("150");
    h.salesman = QStringLiteral("E7");
    h.remarks = QStringLiteral("later");
    h.partyName = QStringLiteral("Ravi");
    h.newDoctorName = QStringLiteral("Dr. Rao");
    h.billDiscount = m("0");
    PosLine a = line("P1", "B1", "2", "50", 10);
    a.taxPct[0] = m("1");
    a.taxPct[1] = m("2");
    a.taxPct[2] = m("3");
    a.vatPct = m("4");
    a.vat = a.totalTax = m("4");
    a.netAmt = m("104");
    h.lines = {a, line("P2", "S1", "1.5", "100")};
    int code = 0;
    ASSERT_TRUE(holds.hold(h, 0, &code).ok());
    EXPECT_EQ(code, 1);
    h.lines.removeLast();
    h.newDoctorName.clear();
    h.doctorCode = QStringLiteral("D1");
    ASSERT_TRUE(holds.hold(h, 0, &code).ok());
    EXPECT_EQ(code, 2);
    QList<int> listed;
    for (const HeldBillRow& r : holds.list(false)) listed << r.code;
    EXPECT_EQ(listed, (QList<int>{2, 1}));

    const auto back = holds.load(1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->doctorCode, QStringLiteral("D1"));
    EXPECT_EQ(back->billDiscount, Money());
    ASSERT_EQ(back->lines.size(), 2);
    const PosLine& l = back->lines[0];
    EXPECT_EQ(l.name, QStringLiteral("Soap Bar"));
    EXPECT_EQ(l.qty, Quantity(2));
    EXPECT_EQ(l.cf, 10);
    EXPECT_EQ(l.taxPct[0], m("1"));
    EXPECT_EQ(l.taxPct[1], m("2"));
    EXPECT_EQ(l.taxPct[2], m("3"));
    EXPECT_EQ(l.vatPct, m("4"));
    EXPECT_EQ(l.totalTax, m("4"));
    EXPECT_EQ(l.netAmt, m("104"));
    EXPECT_EQ(back->lines[1].qty, Quantity::fromText(QStringLiteral("1.5")));
    EXPECT_EQ(back->lines[1].expiry, QDate::currentDate());
    EXPECT_EQ(stockOf(QStringLiteral("P1"), QStringLiteral("B1")), QStringLiteral("100|100")) << "a hold moves no stock";
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM generalledger")), QStringLiteral("0"));

    ASSERT_TRUE(holds.hold(*back, &*back, &code).ok()) << "held again";
    EXPECT_EQ(code, 3);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM onhold_id WHERE Issue_Code = 1")), QStringLiteral("0"));
    EXPECT_FALSE(holds.load(1));

    PosBill b;
    b.date = QDate(2026, 12, 2);
    b.partyCode = QStringLiteral("D1");
    b.partyName = QStringLiteral("Ravi Stores");
    const auto taken = holds.load(3);
    b.heldCode = 3;
    b.heldStamp = taken->stamp;
    b.lines = taken->lines;
    ASSERT_TRUE(PosBillStore(conn()).save(b).ok());
    EXPECT_FALSE(holds.load(3));
    EXPECT_FALSE(PosBillStore(conn()).save(b).ok()) << "the bill left hold with the first save";
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")), QStringLiteral("1"));

    ASSERT_TRUE(holds.remove(2).ok());
    EXPECT_TRUE(holds.list(true).isEmpty());
    ASSERT_TRUE(holds.hold(h, 0, &code).ok());
    EXPECT_EQ(code, 1) << "numbering starts again on an empty table";
}

// Desk A takes back held bill 1; desk B takes back the same bill and saves it,
// which takes it off hold; desk C holds a new bill, which gets code 1 again.
// A's save, or A's hold again, must not remove C's bill: it is refused, and
// nothing of A's bill is written. Without C's bill, A's hold again (which finds
// code 1 free for its own new copy) is refused too and leaves nothing on hold.
// Only while the held bill is still the one taken back does the save or the
// new hold go ahead.
TEST_F(PosBillStoreTest, TakenBackHoldRemovedOnlyWhileStillTheSame) {
    HeldBill h;
    h.depot = 1;
    h.date = QDate(2026, 12, 2);
    h.partyCode = QStringLiteral("D1");
    h.amount = m("100");
    h.partyName = QStringLiteral("Ravi");
    h.lines = {line("P1", "B1", "2", "50", 10)};
    HeldBill other = h;
    other.partyName = QStringLiteral("Meena");
    other.amount = m("300");
    other.lines = {line("P2", "S1", "3", "100")};
    const auto billOf = [](const HeldBill& taken) {
        PosBill b;
        b.date = taken.date;
        b.partyCode = taken.partyCode;
        b.partyName = QStringLiteral("Ravi Stores");
        b.heldCode = taken.code;
        b.heldStamp = taken.stamp;
        b.lines = taken.lines;
        return b;
    };
    enum class Then { Save, HoldAgain };
    for (const auto& [then, cHolds] : {std::pair{Then::Save, true}, std::pair{Then::HoldAgain, true},
                                       std::pair{Then::Save, false}, std::pair{Then::HoldAgain, false}}) {
        SCOPED_TRACE(then == Then::Save ? "save" : "hold again");
        SCOPED_TRACE(cHolds ? "C holds meanwhile" : "nobody holds meanwhile");
        standCompany();
        Connection deskA, deskB, deskC;
        for (Connection* c : {&deskA, &deskB, &deskC}) c->open(connectionString());
        int code = 0;
        ASSERT_TRUE(PosHoldStore(deskA).hold(h, nullptr, &code).ok());
        ASSERT_EQ(code, 1);
        const std::optional<HeldBill> takenA = PosHoldStore(deskA).load(1);
        const std::optional<HeldBill> takenB = PosHoldStore(deskB).load(1);
        ASSERT_TRUE(takenA && takenB);
        ASSERT_TRUE(PosBillStore(deskB).save(billOf(*takenB)).ok());
        if (cHolds) {
            ASSERT_TRUE(PosHoldStore(deskC).hold(other, nullptr, &code).ok());
            ASSERT_EQ(code, 1) << "the freed code is given out again";
        }
        const QString heldBefore = rows(QStringLiteral("SELECT Issue_Code, PartyName, Amt FROM onhold_bi"));
        const QString linesBefore = rows(QStringLiteral("SELECT Issue_Code, PCode, Qty FROM onhold_id"));

        const Outcome o = then == Then::Save ? PosBillStore(deskA).save(billOf(*takenA))
                                             : PosHoldStore(deskA).hold(*takenA, &*takenA, &code);
        EXPECT_FALSE(o.ok());
        EXPECT_TRUE(o.message().contains(heldBillTakenText())) << o.message().toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT Issue_Code, PartyName, Amt FROM onhold_bi")), heldBefore)
            << "C's held bill stays, and no new hold is written";
        EXPECT_EQ(rows(QStringLiteral("SELECT Issue_Code, PCode, Qty FROM onhold_id")), linesBefore);
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")), QStringLiteral("1"))
            << "only B's bill is saved";
        if (!cHolds) {
            EXPECT_EQ(heldBefore, QString());
            continue;
        }

        // C's bill taken back at C and saved or held again there goes ahead.
        const std::optional<HeldBill> takenC = PosHoldStore(deskC).load(1);
        ASSERT_TRUE(takenC);
        const Outcome c = then == Then::Save ? PosBillStore(deskC).save(billOf(*takenC))
                                             : PosHoldStore(deskC).hold(*takenC, &*takenC, &code);
        EXPECT_TRUE(c.ok()) << c.message().toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT Issue_Code, PartyName FROM onhold_bi")),
                  then == Then::Save ? QString() : QStringLiteral("2|Meena"));
    }
}

// Removing a held bill from the list removes only the bill as it was listed:
// one held since under its code at another counter is refused and stays; a
// bill already gone is no failure and touches no other held bill.
TEST_F(PosBillStoreTest, ListRemovalActsOnlyOnTheBillListed) {
    HeldBill h;
    h.depot = 1;
    h.date = QDate(2026, 12, 2);
    h.partyCode = QStringLiteral("D1");
    h.amount = m("100");
    h.partyName = QStringLiteral("Ravi");
    h.lines = {line("P1", "B1", "2", "50", 10)};
    HeldBill other = h;
    other.partyName = QStringLiteral("Meena");
    other.amount = m("300");
    const struct {
        const char* what;
        bool goneMeanwhile;
        bool otherHeldMeanwhile;
        bool removed;
        const char* heldAfter;
    } cases[] = {
        {"still listed as it is", false, false, true, "2|Meena"},
        {"removed elsewhere, code given to another bill", true, true, false, "1|Meena;2|Meena"},
        {"removed elsewhere", true, false, true, "2|Meena"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM onhold_bi"));
        exec(QStringLiteral("DELETE FROM onhold_id"));
        Connection listDesk, otherDesk;
        listDesk.open(connectionString());
        otherDesk.open(connectionString());
        int code = 0;
        ASSERT_TRUE(PosHoldStore(otherDesk).hold(h, nullptr, &code).ok());
        ASSERT_TRUE(PosHoldStore(otherDesk).hold(other, nullptr, &code).ok());
        const QList<HeldBillRow> listed = PosHoldStore(listDesk).list(false);
        ASSERT_EQ(listed.size(), 2);
        const HeldBillRow& first = listed.at(1);
        ASSERT_EQ(first.code, 1);
        if (c.goneMeanwhile) {
            ASSERT_TRUE(PosHoldStore(otherDesk).remove(1).ok());
        }
        if (c.otherHeldMeanwhile) {
            exec(QStringLiteral("DELETE FROM onhold_bi WHERE Issue_Code = 2"));
            exec(QStringLiteral("DELETE FROM onhold_id WHERE Issue_Code = 2"));
            ASSERT_TRUE(PosHoldStore(otherDesk).hold(other, nullptr, &code).ok());
            ASSERT_EQ(code, 1);
            ASSERT_TRUE(PosHoldStore(otherDesk).hold(other, nullptr, &code).ok());
        }
        const Outcome o = PosHoldStore(listDesk).remove(1, &first);
        EXPECT_EQ(o.ok(), c.removed) << o.message().toStdString();
        if (!c.removed) {
            EXPECT_EQ(o.message(), heldBillTakenText());
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT Issue_Code, PartyName FROM onhold_bi ORDER BY Issue_Code")),
                  QString::fromLatin1(c.heldAfter));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM onhold_id")),
                  QString::number(QString::fromLatin1(c.heldAfter).count(QLatin1Char('|'))));
    }
}

// Two desks saving the same bill taken back from hold at once (the first
// desk's master row slowed): the second waits for the first and finds the bill
// gone from hold, so exactly one bill is saved and nothing else is written.
TEST_F(PosBillStoreTest, TwoDesksSavingOneTakenBackBillAtOnce) {
    HeldBill h;
    h.depot = 1;
    h.date = QDate(2026, 12, 2);
    h.partyCode = QStringLiteral("D1");
    h.amount = m("100");
    h.lines = {line("P1", "B1", "2", "50", 10)};
    int code = 0;
    ASSERT_TRUE(PosHoldStore(conn()).hold(h, nullptr, &code).ok());
    const std::optional<HeldBill> taken = PosHoldStore(conn()).load(code);
    ASSERT_TRUE(taken);
    PosBill b;
    b.date = h.date;
    b.partyCode = h.partyCode;
    b.partyName = QStringLiteral("Ravi Stores");
    b.heldCode = code;
    b.heldStamp = taken->stamp;
    b.lines = taken->lines;
    exec(QStringLiteral("CREATE TRIGGER pos_slow BEFORE INSERT ON transactionmaster FOR EACH ROW DO SLEEP(1)"));
    Connection c;
    c.open(connectionString());
    const qint64 firstDesk = c.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
    Outcome second;
    bool metHalfWay = false;
    std::thread other([&] {
        // The second desk saves once the first is inside its slowed save.
        metHalfWay = waitUntilSessionSleeps(connectionString(), firstDesk);
        Connection c;
        c.open(connectionString());
        second = PosBillStore(c).save(b);
    });
    const Outcome first = PosBillStore(c).save(b);
    other.join();
    exec(QStringLiteral("DROP TRIGGER pos_slow"));
    EXPECT_TRUE(metHalfWay) << "the first save never reached its slowed insert";
    EXPECT_TRUE(first.ok()) << first.message().toStdString();
    EXPECT_FALSE(second.ok());
    EXPECT_TRUE(second.message().contains(heldBillTakenText())) << second.message().toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")), QStringLiteral("1"));
    EXPECT_EQ(stockOf(QStringLiteral("P1"), QStringLiteral("B1")), QStringLiteral("80|80"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM onhold_bi")), QStringLiteral("0"));
}

// Two counters holding a bill at once on an empty hold table: the second waits
// for the first (whose header insert is slowed) and takes the next code; neither
// fails. Both counters may start from no held bill at all.
TEST_F(PosBillStoreTest, TwoCountersHoldingAtOnceBothHold) {
    HeldBill h;
    h.depot = 1;
    h.date = QDate(2026, 12, 2);
    h.partyCode = QStringLiteral("D1");
    h.amount = m("100");
    h.partyName = QStringLiteral("Ravi");
    h.lines = {line("P1", "B1", "2", "50", 10)};
    for (bool counterRowThere : {false, true}) {
        SCOPED_TRACE(counterRowThere);
        exec("DELETE FROM onhold_id");
        exec("DELETE FROM onhold_bi");
        if (!counterRowThere) exec("DELETE FROM paramlist WHERE ParamName = 'HoldBill'");
        exec("CREATE TRIGGER hold_slow BEFORE INSERT ON onhold_bi FOR EACH ROW DO SLEEP(1)");
        Connection c;
        c.open(connectionString());
        const qint64 firstCounter = c.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        Outcome second;
        int secondCode = 0;
        bool metHalfWay = false;
        std::thread other([&] {
            // The second counter holds once the first is inside its slowed insert.
            metHalfWay = waitUntilSessionSleeps(connectionString(), firstCounter);
            Connection c;
            c.open(connectionString());
            second = PosHoldStore(c).hold(h, 0, &secondCode);
        });
        int firstCode = 0;
        const Outcome first = PosHoldStore(c).hold(h, 0, &firstCode);
        other.join();
        exec("DROP TRIGGER hold_slow");
        EXPECT_TRUE(metHalfWay) << "the first hold never reached its slowed insert";
        EXPECT_TRUE(first.ok()) << first.message().toStdString();
        EXPECT_TRUE(second.ok()) << second.message().toStdString();
        EXPECT_EQ(QSet<int>({firstCode, secondCode}), QSet<int>({1, 2}));
        EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(Issue_Code ORDER BY Issue_Code) FROM onhold_bi")),
                  QStringLiteral("1,2"));
    }
}

// The number a bill is saved under: the one typed while no sales invoice has
// it (the counter raised to it, never lowered), else the counter's next with
// the typed number reported as standing; also when it is taken meanwhile.
TEST_F(PosBillStoreTest, TypedNumberKeptUnlessItStands) {
    const struct {
        const char* what;
        int counter;
        int typed;
        bool takenMeanwhile;
        int number;
        bool stood;
        int counterAfter;
    } cases[] = {
        {"no number typed", 3, 0, false, 5, false, 5},  // 4 stands: passed over
        {"the counter's next", 4, 5, false, 5, false, 5},
        {"a free number above the counter", 3, 9, false, 9, false, 9},
        {"a free number below the counter", 8, 2, false, 2, false, 8},
        {"a number that stands", 4, 4, false, 5, true, 5},
        {"a number taken meanwhile", 4, 7, true, 8, true, 8},
    };
    OnExit unhook([] { PosBillStore::beforeMasterInsert = {}; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standCompany();
        exec(QStringLiteral("UPDATE paramlist SET ParamValue = '3' WHERE ParamName = 'SI'"));
        ASSERT_EQ(saveSalesWindowInvoice(QDate(2026, 11, 30)), 4);
        exec(QStringLiteral("UPDATE paramlist SET ParamValue = ? WHERE ParamName = 'SI'"), {QString::number(c.counter)});
        PosBillStore::beforeMasterInsert = [&, once = c.takenMeanwhile](Connection& conn, int, int number) mutable {
            if (!once) return;
            once = false;
            standInvoiceHeaderWithoutLock(conn, 900, number);
        };
        PosBill b = bill();
        b.number = c.typed;
        PosSaved saved;
        const Outcome o = PosBillStore(conn()).save(b, &saved);
        ASSERT_TRUE(o.ok()) << o.message().toStdString();
        EXPECT_EQ(saved.number, c.number);
        EXPECT_EQ(saved.typedNumberStood, c.stood);
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE VNo = ? AND POS = 1"), {c.number}),
                  QStringLiteral("1"));
        EXPECT_EQ(text(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'SI'")),
                  QString::number(c.counterAfter));
        finishInvoicesWrittenWithoutLock(conn());
    }
}

// A master row written meanwhile without the lock under the code or number the
// save took: the save goes on with the next code or number, at most five times.
TEST_F(PosBillStoreTest, DuplicateCodeOrNumberMetWithTheNext) {
    const struct {
        const char* what;
        int times;  // how many tries meet a duplicate
        bool onCode;
        bool saved;
        int code, number;
    } cases[] = {
        {"a duplicate code", 1, true, true, 2, 1},
        {"a duplicate number", 1, false, true, 1, 2},
        {"five duplicates", 5, true, true, 6, 1},
        {"six duplicates", 6, true, false, 0, 0},
    };
    OnExit unhook([] { PosBillStore::beforeMasterInsert = {}; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standCompany();
        int met = 0;
        PosBillStore::beforeMasterInsert = [&](Connection& conn, int code, int number) {
            if (met >= c.times) return;
            ++met;
            standInvoiceHeaderWithoutLock(conn, c.onCode ? code : 500 + met, c.onCode ? 900 + met : number);
        };
        PosBill b = bill();
        b.newDoctorName.clear();
        PosSaved saved;
        const Outcome o = PosBillStore(conn()).save(b, &saved);
        EXPECT_EQ(o.ok(), c.saved) << o.message().toStdString();
        if (c.saved) {
            EXPECT_EQ(saved.code, c.code);
            EXPECT_EQ(saved.number, c.number);
            EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT Code FROM transactiondetail")), QString::number(c.code));
            EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM generalledger WHERE VNo = ?"), {c.number}),
                      QStringLiteral("6"));
        } else {
            EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM transactionmaster")), QStringLiteral("0"));
            EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM generalledger")), QStringLiteral("0"));
        }
        finishInvoicesWrittenWithoutLock(conn());
    }
}

// A bill taken back from hold carries the line amounts it was held with: a
// quantity times rate of more than two decimals is the rounded amount, not the
// raw product.
TEST_F(PosBillStoreTest, HeldLinesComeBackWithTheirAmounts) {
    const struct {
        const char* qty;
        const char* rate;
    } cases[] = {{"1.5", "3.33"}, {"0.333", "10.01"}, {"2", "50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qty);
        PosLine l = line("P1", "B1", c.qty, c.rate);
        priceLine(l, PosPricingFacts{}, PosTaxSettings{});
        HeldBill h;
        h.depot = 1;
        h.date = QDate(2026, 12, 2);
        h.partyCode = QStringLiteral("D1");
        h.partyName = QStringLiteral("Ravi");
        h.lines = {l};
        int code = 0;
        ASSERT_TRUE(PosHoldStore(conn()).hold(h, 0, &code).ok());
        const auto back = PosHoldStore(conn()).load(code);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->lines.size(), 1);
        EXPECT_EQ(back->lines[0].amount, l.amount);
        EXPECT_EQ(back->lines[0].netAmt, l.netAmt);
    }
}

// Desk A deletes the bill it recalled only while the bill stored under its
// number is still that one. Desk B, on a connection of its own, has meanwhile
// left it alone, deleted it, or deleted it and saved a new bill that took its
// number and (its code counter set back) its Code: then nothing of desk
// B's bill, its stock or its books is touched.
TEST_F(PosBillStoreTest, DeleteActsOnlyOnTheBillRecalled) {
    enum class DeskB { LeftAlone, Deleted, Replaced };
    const struct {
        const char* what;
        DeskB deskB;
        QString refusal;  // empty: deleted
    } cases[] = {
        {"left alone", DeskB::LeftAlone, QString()},
        {"deleted", DeskB::Deleted, QStringLiteral("Record not found\nError while deleting record")},
        {"replaced", DeskB::Replaced, voucherChangedDeleteText(1) + QStringLiteral("\nError while deleting record")},
    };
    auto stored = [] {
        return rows(QStringLiteral("SELECT Code, VNo, Remarks, Amt + 0 FROM transactionmaster")) + QLatin1Char('/') +
               rows(QStringLiteral("SELECT Code, PCode, Qty + 0 FROM transactiondetail")) + QLatin1Char('/') +
               rows(QStringLiteral("SELECT LedCode, DbAmt + 0, CrAmt + 0 FROM generalledger ORDER BY SlNo")) +
               QLatin1Char('/') + balanceOf(QStringLiteral("D1")) + QLatin1Char('/') +
               stockOf(QStringLiteral("P1"), QStringLiteral("B1")) + QLatin1Char('/') +
               stockOf(QStringLiteral("P2"), QStringLiteral("S1")) + QLatin1Char('/') +
               rows(QStringLiteral("SELECT PCode, Sales + 0 FROM inventory WHERE Sales <> 0 ORDER BY PCode"));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standCompany();
        const QString before = stored();
        PosBillStore deskA(conn());
        PosSaved mine;
        ASSERT_TRUE(deskA.save(bill(), &mine).ok());
        const std::optional<StoredPosBill> recalled = deskA.recall(mine.number);
        ASSERT_TRUE(recalled);

        Connection other;
        other.open(connectionString());
        PosBillStore deskB(other);
        if (c.deskB != DeskB::LeftAlone) {
            ASSERT_TRUE(deskB.remove(mine.number).ok());
        }
        if (c.deskB == DeskB::Replaced) {
            restartRunningCodes(other);
            PosBill b;
            b.number = mine.number;
            b.date = QDate(2026, 12, 3);
            b.partyCode = QStringLiteral("D1");
            b.partyName = QStringLiteral("Ravi Stores");
            b.remarks = QStringLiteral("desk B");
            b.lines = {line("P2", "S1", "3", "100")};
            PosSaved theirs;
            ASSERT_TRUE(deskB.save(b, &theirs).ok());
            ASSERT_EQ(theirs.number, mine.number);
            ASSERT_EQ(theirs.code, mine.code) << "the new bill took the freed Code";
        }
        const QString deskBLeft = stored();

        const Outcome out = deskA.remove(mine.number, &*recalled);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(out.ok()) << out.message().toStdString();
            EXPECT_EQ(stored(), before) << "the bill and all it moved are taken back";
        } else {
            EXPECT_FALSE(out.ok());
            EXPECT_EQ(out.message(), c.refusal);
            EXPECT_EQ(out.title(), kProductName);
            EXPECT_EQ(out.icon(), MsgBox::Exclamation);
            EXPECT_EQ(stored(), deskBLeft);
        }
    }
}
