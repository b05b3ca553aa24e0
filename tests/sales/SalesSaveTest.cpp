#include "sales/SalesSave.h"
#include "support/BooksCheck.h"

#include "accounts/BankReconciliation.h"
#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/SaveTransaction.h"
#include "core/state/ProgramState.h"
#include "support/ServerSessions.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }
Quantity q(const char* t) { return Quantity::fromText(QString::fromLatin1(t)); }

SalesDocument::Line line(const char* p, const char* b, const char* qty, const char* free, const char* pack,
                         const char* rate, const char* disc, const char* vat, const char* amount) {
    SalesDocument::Line l;
    l.productCode = QString::fromLatin1(p);
    l.batchCode = QString::fromLatin1(b);
    l.qty = q(qty);
    l.freeQty = q(free);
    l.packing = QString::fromLatin1(pack);
    l.rate = m(rate);
    l.discount = m(disc);
    l.vatRate = m("5");
    l.vatAmount = m(vat);
    l.tax = m(vat);
    l.amount = m(amount);
    l.mrp = m("999");
    return l;
}

// Gross 1000, discount 50, VAT 47.50, net 997.50, rounded up by 0.50 to 998:
// P1 two packs of 10 (one single free) and P2 three singles (one free).
SalesDocument invoice(const char* party, const char* partyName) {
    SalesDocument d;
    d.type = QStringLiteral("SI");
    d.date = QDate(2026, 6, 15);
    d.partyCode = QString::fromLatin1(party);
    d.partyName = QString::fromLatin1(partyName);
    d.depotCode = 1;
    d.remarks = QStringLiteral("counter 2");
    d.lines = {line("P1", "B1", "2", "1", "10's", "350", "50", "30", "680"),
               line("P2", "Z1", "3", "1", "Single", "100", "0", "17.5", "317.5")};
    d.grossTotal = m("1000");
    d.totalDiscount = m("50");
    d.totalTax = m("47.5");
    d.netTotal = m("997.5");
    d.roundAmount = m("0.5");
    d.roundSign = QStringLiteral("+");
    d.grandTotal = m("998");
    return d;
}

SalesSaveSettings settings() {
    SalesSaveSettings s;
    s.taxVat = true;
    s.roundOff = true;
    s.salesFree = true;
    s.dosage = true;
    s.userId = QStringLiteral("admin");
    return s;
}

}  // namespace

// Products P1 (batch B1, packs of 10) and P2 (batch Z1, singles), 500 in stock
// each; a debtor "D1" (Ravi Stores), a bank "BK1" (City Bank) and "FR"
// (Freight); no voucher, every balance and counter at 0.
class SalesSaveDbTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        savedDepot_ = gDefaultDepot;
        gDefaultDepot = 1;
        reset();
    }
    // The fixture's rows afresh, for a table of cases.
    static void reset() {
        for (const char* t : {"TransactionMaster", "TransactionDetail", "Inventory", "GeneralLedger", "Payments",
                              "PDCheques", "PDChequeDetail", "Doctors", "ProductBatch", "Product"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec("DELETE FROM AccountLedger WHERE LedCode IN ('D1', 'BK1', 'BK2', 'FR')");
        exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('D1', 'Ravi Stores', 9, 0), "
             "('BK1', 'City Bank', 10, 0), ('FR', 'Freight', 40, 0)");
        exec("UPDATE AccountLedger SET Balance = 0");
        exec("DELETE FROM ParamList WHERE ParamName IN ('TransactionCode', 'PDCCode', 'ChqCode')");
        exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('SI', 3, '0'), ('SR', 3, '0'), "
             "('PS', 3, '0'), ('CR', 3, '0'), ('BR', 3, '0') ON DUPLICATE KEY UPDATE ParamValue = '0'");
        exec("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('P1', 'Paracetamol', 'G1', 500), "
             "('P2', 'Zinc Syrup', 'G1', 500)");
        exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock) VALUES "
             "('P1', 'B1', '2028-06-30', 350, 400, 10, '10''s', 500), ('P2', 'Z1', '2028-03-31', 100, 120, 1, NULL, 500)");
        BooksCheck::standOpeningStock(conn());
    }
    void TearDown() override {
        gDefaultDepot = savedDepot_;
        ProgramCompanyDbTest::TearDown();
    }
    static void exec(const QString& sql) { conn().execute(sql); }
    static void exec(const char* sql) { conn().execute(QString::fromLatin1(sql)); }
    static QString text(const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toString(); }
    static QString stock() {
        return text("SELECT GROUP_CONCAT(CONCAT(p.pCode, ':', p.stock + 0, '/', b.Stock + 0) ORDER BY p.pCode) "
                    "FROM Product p JOIN ProductBatch b ON b.pcode = p.pCode");
    }
    // The movements of the saves, the opening stock left out.
    static QString inventory() {
        return text("SELECT GROUP_CONCAT(CONCAT_WS('/', InvDate, PCode, dcode, Sales + 0, SR + 0) ORDER BY PCode, "
                    "InvDate SEPARATOR ' ') FROM Inventory WHERE OS = 0");
    }
    static QString voucher(const char* type, int vno) {
        return conn()
            .scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', SlNo, LedCode, COALESCE(DbAmt + 0, '-'), "
                                   "COALESCE(CrAmt + 0, '-'), Particulars, blnAdjust, TVType, TVNo) ORDER BY SlNo "
                                   "SEPARATOR ' ') FROM GeneralLedger WHERE VType = ? AND VNo = ?"),
                    {QString::fromLatin1(type), vno})
            .toString();
    }
    static QString balances() {
        return text("SELECT GROUP_CONCAT(CONCAT(LedCode, '=', Balance + 0) ORDER BY LedCode) FROM AccountLedger "
                    "WHERE Balance <> 0");
    }
    // Debits less credits over every voucher line: 0 when each voucher balances.
    static QString unbalanced() {
        return text("SELECT GROUP_CONCAT(CONCAT(VType, VNo) ORDER BY VType, VNo) FROM (SELECT VType, VNo FROM "
                    "GeneralLedger GROUP BY VType, VNo HAVING SUM(COALESCE(DbAmt, 0)) <> SUM(COALESCE(CrAmt, 0))) x");
    }
    static QString everything() {
        return stock() + "|" + inventory() + "|" + balances() + "|" +
               text("SELECT CONCAT_WS(',', (SELECT COUNT(*) FROM TransactionMaster), (SELECT COUNT(*) FROM "
                    "TransactionDetail), (SELECT COUNT(*) FROM GeneralLedger), (SELECT COUNT(*) FROM Payments), "
                    "(SELECT COUNT(*) FROM PDCheques), (SELECT COUNT(*) FROM PDChequeDetail), (SELECT COUNT(*) FROM "
                    "Doctors), (SELECT GROUP_CONCAT(ParamValue ORDER BY ParamName) FROM ParamList WHERE ParamName IN "
                    "('SI', 'SR', 'PS', 'CR', 'BR')))");
    }

    // The stored document as a window recalls it, kept for the re-save or cancel that follows.
    const SalesSave::Stored* recalled(const QString& type, int vno) {
        shown_ = SalesSave(conn(), settings()).recall(type, vno);
        return shown_ ? &*shown_ : nullptr;
    }

private:
    qint16 savedDepot_ = 0;
    std::optional<SalesSave::Stored> shown_;
};

// A cash customer's invoice: stock leaves in base units (2 x 10 + 1 and 3 + 1),
// the master and detail rows hold the window's figures, the voucher books the
// example lines and balances, a typed doctor is added, and the next new
// invoice takes the next number.
TEST_F(SalesSaveDbTest, CashInvoiceMovesStockWritesRowsAndBooksABalancedVoucher) {
    SalesSave save(conn(), settings());
    SalesDocument d = invoice("CA", "Cash");
    d.typedDoctor = QStringLiteral("Dr. Mehta");
    d.patientName = QStringLiteral("Anil");
    d.lines[0].dosageCode = QStringLiteral("BD");
    d.exRate = m("1");
    d.currencyCode = QStringLiteral("INR");
    SalesSave::Result r;
    ASSERT_TRUE(save.save(d, true, &r).ok());
    EXPECT_EQ(r.voucherNo, 1);
    EXPECT_EQ(r.doctorCode, "D1");
    EXPECT_EQ(stock(), "P1:479.000/479.000,P2:496.000/496.000");
    EXPECT_EQ(inventory(), "2026-06-15/P1/1/21.000/0.000 2026-06-15/P2/1/4.000/0.000");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', TransType, VNo, TransDate, RefNo, PName, DoctCode, LedCodeDr, LedCodeCr, Amt, "
                   "CashDisc, UserId, dcode, COALESCE(DueDays, 'null'), tottax, CurrencyCode) FROM TransactionMaster"),
              "SI|1|2026-06-15|0|Anil|D1|CA|SA|997.5000|50.0000|admin|1|null|47.5000|INR");
    // The pack line takes the batch's cf and MRP; the single line keeps its own MRP.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', SlNo, PCode, Qty + 0, FreeQty + 0, cf, Packing, Rate + 0, "
                   "Discamt + 0, grsamt + 0, taxamt + 0, vat + 0, vatamt + 0, mrp + 0, DosCode) ORDER BY SlNo SEPARATOR ' ') "
                   "FROM TransactionDetail"),
              "1/P1/2.000/1.000/10/10's/350.0000/50.0000/680.0000/30.0000/5.000/30.0000/400.0000/BD "
              "2/P2/3.000/1.000/1/Single/100.0000/0.0000/317.5000/17.5000/5.000/17.5000/999.0000/");
    EXPECT_EQ(voucher("SI", 1),
              "1/SA/-/1000.0000/Cash/0//0 2/CA/998.0000/-/Sales Account/0//0 3/RO/-/0.5000/Cash/0//0 "
              "4/VS/-/47.5000/Cash/0//0 5/DS/50.0000/-/Cash/0//0");
    EXPECT_EQ(balances(), "CA=998.0000,DS=50.0000,RO=-0.5000,SA=-1000.0000,VS=-47.5000");
    EXPECT_EQ(unbalanced(), "");
    EXPECT_EQ(text("SELECT ParamValue FROM ParamList WHERE ParamName = 'SI'"), "1");

    d.typedDoctor.clear();
    d.doctorCode = QStringLiteral("D1");
    ASSERT_TRUE(save.save(d, true, &r).ok());
    EXPECT_EQ(r.voucherNo, 2);
    EXPECT_EQ(text("SELECT COUNT(*) FROM Doctors"), "1");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(Code ORDER BY Code) FROM TransactionMaster"), "1,2");
}

// A debtor's invoice paid by cash, cheque and card with a freight row: one cash
// receipt and two bank receipts settle it, each payment row names its receipt,
// the cheque records take the next codes, the party owes what is left. Saving
// it again unchanged leaves every figure as it was.
TEST_F(SalesSaveDbTest, CreditInvoiceWithPaymentsAndAdjustmentsPostsReceiptsAndResavesToTheSameFigures) {
    SalesSave save(conn(), settings());
    SalesDocument d = invoice("D1", "Ravi Stores");
    d.adjustments = {{true, QStringLiteral("Freight"), m("25")}};
    d.grandTotal = m("1023");
    d.payments = {{QStringLiteral("Cash"), {}, {}, QStringLiteral("Cash"), {}, {}, m("300")},
                  {QStringLiteral("Cheque"), QStringLiteral("555"), {}, QStringLiteral("City Bank"),
                   QStringLiteral("20/Jun/2026"), QStringLiteral("ok"), m("200")},
                  {QStringLiteral("Credit Card"), QStringLiteral("4111"), QStringLiteral("Visa"),
                   QStringLiteral("City Bank"), QStringLiteral("30/Nov/2029"), {}, m("100")}};
    SalesSave::Result r;
    ASSERT_TRUE(save.save(d, true, &r).ok());
    EXPECT_EQ(voucher("SI", 1),
              "1/D1/1023.0000/-/Sales Account/0//0 2/SA/-/1000.0000/Ravi Stores/0//0 3/RO/-/0.5000/Ravi Stores/0//0 "
              "4/VS/-/47.5000/Ravi Stores/0//0 5/DS/50.0000/-/Ravi Stores/0//0 6/FR/-/25.0000/Ravi Stores/1//0");
    EXPECT_EQ(voucher("CR", 1), "1/CA/300.0000/-/Ravi Stores/0/SI/1 2/D1/-/300.0000/Cash/0/SI/1");
    EXPECT_EQ(voucher("BR", 1), "1/BK1/200.0000/-/Ravi Stores/0/SI/1 2/D1/-/200.0000/City Bank/0/SI/1");
    EXPECT_EQ(voucher("BR", 2), "1/BK1/100.0000/-/Ravi Stores/0/SI/1 2/D1/-/100.0000/City Bank/0/SI/1");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', Mode, CCNo, CardType, Bank, COALESCE(ExpDate, '-'), "
                   "Verification, Amount + 0, BRNo) SEPARATOR ' ') FROM Payments"),
              "CA///CA/-//300.0000/1 CQ/555//BK1/2026-06-20/ok/200.0000/1 CC/4111/VC/BK1/2029-11-30//100.0000/2");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', c.PDCCode, c.VNo, c.BankAccount, c.Comments, d.LedCode, "
                   "d.Amount + 0, d.ChqCode, d.ChqNo, d.TVType, d.TVNo) ORDER BY c.PDCCode SEPARATOR ' ') "
                   "FROM PDCheques c JOIN PDChequeDetail d ON d.PDCCode = c.PDCCode"),
              "1/1/BK1/Bank Receipt by Cheque/D1/200.0000/1/555/SI/1 "
              "2/2/BK1/Bank Receipt by CreditCard/D1/100.0000/2/4111/SI/1");
    EXPECT_EQ(balances(), "BK1=300.0000,CA=300.0000,D1=423.0000,DS=50.0000,FR=-25.0000,RO=-0.5000,SA=-1000.0000,"
                          "VS=-47.5000");
    EXPECT_EQ(unbalanced(), "");
    EXPECT_EQ(text("SELECT CONCAT((SELECT ParamValue FROM ParamList WHERE ParamName = 'CR'), '/', "
                   "(SELECT ParamValue FROM ParamList WHERE ParamName = 'BR'))"),
              "1/2");

    const QString before = everything();
    const QString vouchers = voucher("SI", 1) + voucher("CR", 1) + voucher("BR", 1) + voucher("BR", 2);
    d.voucherNo = 1;
    ASSERT_TRUE(save.save(d, false, &r, recalled(d.type, 1)).ok());
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(voucher("SI", 1) + voucher("CR", 1) + voucher("BR", 1) + voucher("BR", 2), vouchers);

    // Moved to another day without its card: the stock moves days, the card's receipt goes.
    d.date = QDate(2026, 6, 17);
    d.payments.removeLast();
    ASSERT_TRUE(save.save(d, false, &r, recalled(d.type, 1)).ok());
    EXPECT_EQ(inventory(), "2026-06-15/P1/1/0.000/0.000 2026-06-17/P1/1/21.000/0.000 "
                           "2026-06-15/P2/1/0.000/0.000 2026-06-17/P2/1/4.000/0.000");
    EXPECT_EQ(voucher("BR", 2), "");
    EXPECT_EQ(text("SELECT ParamValue FROM ParamList WHERE ParamName = 'BR'"), "1");
    EXPECT_EQ(balances(), "BK1=200.0000,CA=300.0000,D1=523.0000,DS=50.0000,FR=-25.0000,RO=-0.5000,SA=-1000.0000,"
                          "VS=-47.5000");
    EXPECT_EQ(unbalanced(), "");
}

// Payment rows left under a number no invoice stands under (a store removed
// its document and not them) make way for the rows of the invoice that takes
// the number; rows under other numbers stay.
TEST_F(SalesSaveDbTest, PaymentRowsLeftUnderTheNextNumberMakeWayForTheInvoices) {
    exec("INSERT INTO Payments (VNo, VType, Mode, Bank, Amount, BRNo) VALUES (1, 'SI', 'CA', 'CA', 5, 0), "
         "(2, 'SI', 'CA', 'CA', 7, 0)");
    SalesDocument d = invoice("D1", "Ravi Stores");
    d.payments = {{QStringLiteral("Cash"), {}, {}, QStringLiteral("Cash"), {}, {}, m("998")}};
    SalesSave::Result r;
    ASSERT_TRUE(SalesSave(conn(), settings()).save(d, true, &r).ok());
    EXPECT_EQ(r.voucherNo, 1);
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', VNo, Amount + 0, BRNo) ORDER BY VNo) FROM Payments"),
              "1/998.0000/1,2/7.0000/0");
    exec("DELETE FROM Payments WHERE VNo = 2");
}

// Removing an invoice's receipts (a cancel, or the re-save that posts them
// anew) puts a receipt counter back only over the invoice's own last numbers:
// with another desk's receipt taken after them the counters stay, so no
// window is offered a number that stands; with the invoice's receipts the
// last taken, their numbers come back.
TEST_F(SalesSaveDbTest, ReceiptCountersGoBackOnlyOverTheInvoicesOwnLastNumbers) {
    const auto counters = [] {
        return text("SELECT CONCAT((SELECT ParamValue FROM ParamList WHERE ParamName = 'CR'), '/', "
                    "(SELECT ParamValue FROM ParamList WHERE ParamName = 'BR'))");
    };
    const auto receipts = [] {
        return text("SELECT GROUP_CONCAT(CONCAT(Mode, BRNo) ORDER BY Mode, BRNo) FROM Payments WHERE VType = 'SI'");
    };
    // Cash receipt 2 and bank receipt 3 of another desk, taken after the invoice's.
    const auto anotherDesksReceipts = [] {
        exec("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
             "('2026-06-16', 1, 'CR', 2, 'CA', 10, NULL), ('2026-06-16', 2, 'CR', 2, 'D1', NULL, 10), "
             "('2026-06-16', 1, 'BR', 3, 'BK1', 20, NULL), ('2026-06-16', 2, 'BR', 3, 'D1', NULL, 20)");
        exec("UPDATE ParamList SET ParamValue = CASE ParamName WHEN 'CR' THEN '2' ELSE '3' END "
             "WHERE ParamName IN ('CR', 'BR')");
        BooksCheck::standVoucherBalances(conn(), QStringLiteral("CR"), 2);
        BooksCheck::standVoucherBalances(conn(), QStringLiteral("BR"), 3);
    };
    const struct {
        const char* what;
        bool receiptsAfter;
        bool cancel;
        const char* counters;  // after the cancel or re-save
        const char* receipts;  // the invoice's after a re-save
    } cases[] = {
        {"cancelled, its receipts the last", false, true, "0/0", ""},
        {"cancelled, another desk's after", true, true, "2/3", ""},
        {"saved again, its receipts the last", false, false, "1/2", "CA1,CC2,CQ1"},
        {"saved again, another desk's after", true, false, "3/5", "CA3,CC5,CQ4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        SalesSave save(conn(), settings());
        SalesDocument d = invoice("D1", "Ravi Stores");
        d.payments = {{QStringLiteral("Cash"), {}, {}, QStringLiteral("Cash"), {}, {}, m("300")},
                      {QStringLiteral("Cheque"), QStringLiteral("555"), {}, QStringLiteral("City Bank"),
                       QStringLiteral("20/Jun/2026"), {}, m("200")},
                      {QStringLiteral("Credit Card"), QStringLiteral("4111"), QStringLiteral("Visa"),
                       QStringLiteral("City Bank"), QStringLiteral("30/Nov/2029"), {}, m("100")}};
        ASSERT_TRUE(save.save(d, true).ok());
        ASSERT_EQ(receipts(), "CA1,CC2,CQ1");
        if (c.receiptsAfter) anotherDesksReceipts();
        const QString others = voucher("CR", 2) + "|" + voucher("BR", 3);
        d.voucherNo = 1;
        ASSERT_TRUE((c.cancel ? save.cancel(QStringLiteral("SI"), 1, nullptr, recalled(d.type, 1))
                              : save.save(d, false, nullptr, recalled(d.type, 1)))
                        .ok());
        EXPECT_EQ(counters(), c.counters);
        EXPECT_EQ(receipts(), c.receipts);
        EXPECT_EQ(voucher("CR", 2) + "|" + voucher("BR", 3), others) << "another desk's receipts stand";
        EXPECT_EQ(unbalanced(), "");
    }
}

// A return brings the goods back (SR column, running stock up) and mirrors
// every side of the voucher; an estimation writes only its rows.
TEST_F(SalesSaveDbTest, ReturnMirrorsTheInvoiceAndAnEstimationTouchesNeitherStockNorBooks) {
    SalesSave save(conn(), settings());
    SalesDocument ret = invoice("D1", "Ravi Stores");
    ret.type = QStringLiteral("SR");
    ASSERT_TRUE(save.save(ret, true).ok());
    EXPECT_EQ(stock(), "P1:521.000/521.000,P2:504.000/504.000");
    EXPECT_EQ(inventory(), "2026-06-15/P1/1/0.000/21.000 2026-06-15/P2/1/0.000/4.000");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', TransType, VNo, LedCodeDr, LedCodeCr) FROM TransactionMaster"),
              "SR|1|SR|D1");
    EXPECT_EQ(voucher("SR", 1),
              "1/SR/1000.0000/-/Ravi Stores/0//0 2/D1/-/998.0000/Sales Return/0//0 3/RO/0.5000/-/Ravi Stores/0//0 "
              "4/VS/47.5000/-/Ravi Stores/0//0 5/DS/-/50.0000/Ravi Stores/0//0");
    EXPECT_EQ(unbalanced(), "");

    const QString books = stock() + inventory() + balances() + text("SELECT COUNT(*) FROM GeneralLedger");
    SalesDocument est = invoice("D1", "Ravi Stores");
    est.type = QStringLiteral("PS");
    est.payments = {{QStringLiteral("Cash"), {}, {}, QStringLiteral("Cash"), {}, {}, m("100")}};
    SalesSave::Result r;
    ASSERT_TRUE(save.save(est, true, &r).ok());
    EXPECT_EQ(r.voucherNo, 1);
    EXPECT_EQ(stock() + inventory() + balances() + text("SELECT COUNT(*) FROM GeneralLedger"), books);
    EXPECT_EQ(text("SELECT COUNT(*) FROM Payments"), "0");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', LedCodeDr, LedCodeCr, (SELECT COUNT(*) FROM TransactionDetail d "
                   "WHERE d.Code = m.Code)) FROM TransactionMaster m WHERE TransType = 'PS'"),
              "SA|D1|2");
}

// A statement failing part-way (a dosage code too long for its column, after
// the stock, the old version's removal and the master row) leaves the stored
// invoice, its receipts, the stock, the balances and the doctors as they were;
// an unknown bank stops the save before it starts, naming the bank.
TEST_F(SalesSaveDbTest, FailureInTheMiddleLeavesNothingWritten) {
    SalesSave save(conn(), settings());
    SalesDocument d = invoice("D1", "Ravi Stores");
    d.payments = {{QStringLiteral("Cheque"), QStringLiteral("9"), {}, QStringLiteral("City Bank"),
                   QStringLiteral("20/Jun/2026"), {}, m("200")}};
    ASSERT_TRUE(save.save(d, true).ok());
    const QString before = everything() + voucher("SI", 1) + voucher("BR", 1);

    d.voucherNo = 1;
    d.typedDoctor = QStringLiteral("Dr. Rao");
    d.lines[1].dosageCode = QStringLiteral("TWICE A DAY AFTER FOOD");
    const Outcome failed = save.save(d, false, nullptr, recalled(d.type, 1));
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.message().startsWith(saveFailedText())) << failed.message().toStdString();
    EXPECT_EQ(everything() + voucher("SI", 1) + voucher("BR", 1), before);

    d.lines[1].dosageCode.clear();
    d.payments[0].bankOrCash = QStringLiteral("Nowhere Bank");
    const Outcome refused = save.save(d, true);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("Nowhere Bank")));
    EXPECT_EQ(everything() + voucher("SI", 1) + voucher("BR", 1), before);
}

// A document whose lines' tax figures are worked while the save's locks are
// read stores what it stores completed beforehand. The completion runs once:
// a run that waited for a counter another desk held until its wait ran out is
// run again without it. What the completion throws comes out of the save with
// nothing written.
TEST_F(SalesSaveDbTest, ADocumentCompletedWhileItsLocksAreReadStoresWhatItStoresCompleted) {
    const SalesDocument whole = invoice("D1", "Ravi Stores");
    SalesDocument bare = whole;
    for (SalesDocument::Line& l : bare.lines) {
        l.vatRate = Money();
        l.vatAmount = Money();
    }
    const auto complete = [&](SalesDocument& d) {
        for (qsizetype i = 0; i < d.lines.size(); ++i) {
            d.lines[i].vatRate = whole.lines.at(i).vatRate;
            d.lines[i].vatAmount = whole.lines.at(i).vatAmount;
        }
    };
    const auto stored = [] {
        return everything() + voucher("SI", 1) +
               text("SELECT GROUP_CONCAT(CONCAT_WS('/', SlNo, vat + 0, vatamt + 0, taxamt + 0) ORDER BY SlNo) "
                    "FROM TransactionDetail");
    };
    ASSERT_TRUE(SalesSave(conn(), settings()).save(whole, true).ok());
    const QString completedFirst = stored();
    reset();

    // Another desk holds the invoices' counter past the save's wait for it.
    conn().execute("SET SESSION innodb_lock_wait_timeout = 1");
    std::atomic<bool> held{false};
    std::thread otherDesk([&] {
        Connection other;
        other.open(connectionString());
        other.BeginTrans();
        other.openRecordset("SELECT ParamValue FROM ParamList WHERE ParamName = 'SI' FOR UPDATE");
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        other.RollbackTrans();
    });
    while (!held.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const LockRaceRetries racesBefore = lockRaceRetries();
    int completions = 0;
    const Outcome out = SalesSave(conn(), settings()).saveCompleting(bare, true, [&](SalesDocument& d) {
        ++completions;
        complete(d);
    });
    otherDesk.join();
    conn().execute("SET SESSION innodb_lock_wait_timeout = DEFAULT");
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    EXPECT_GE(lockRaceRetries().lockWaits - racesBefore.lockWaits, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(stored(), completedFirst);

    reset();
    const QString before = stored();
    EXPECT_THROW(SalesSave(conn(), settings()).saveCompleting(bare, true,
                                                              [](SalesDocument&) { throw std::runtime_error("no slab"); }),
                 std::runtime_error);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(stored(), before);
    conn().clearErrors();
}

// A line of a batch not on file (never there, or removed since the window
// offered it) stops an invoice or a return, new or saved again, before
// anything is written, naming the product and the batch: its goods would leave
// or come back with no batch to hold them.
TEST_F(SalesSaveDbTest, ALineOfABatchNotOnFileIsRefused) {
    const struct {
        const char* type;
        bool resave;
        const char *message, *title;
    } cases[] = {
        {"SI", false, "The batch Z9 of the product P2 is not on file. The invoice cannot be saved.", "Sales Invoice"},
        {"SR", false, "The batch Z9 of the product P2 is not on file. The return cannot be saved.", "Sales Return"},
        {"SI", true, "The batch Z9 of the product P2 is not on file. The invoice cannot be saved.", "Sales Invoice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.resave ? " saved again" : " new"));
        reset();
        SalesSave save(conn(), settings());
        SalesDocument d = invoice("D1", "Ravi Stores");
        d.type = QString::fromLatin1(c.type);
        if (c.resave) {
            ASSERT_TRUE(save.save(d, true).ok());
            d.voucherNo = 1;
        }
        const QString before = everything() + voucher(c.type, 1);
        d.lines[1].batchCode = QStringLiteral("Z9 ");
        const Outcome refused = c.resave ? save.save(d, false, nullptr, recalled(d.type, 1)) : save.save(d, true);
        EXPECT_FALSE(refused.ok());
        EXPECT_EQ(refused.message(), QString::fromLatin1(c.message));
        EXPECT_EQ(refused.title(), QString::fromLatin1(c.title));
        EXPECT_EQ(everything() + voucher(c.type, 1), before);
    }
}

// A saved invoice comes back with its header, lines, add/less rows, payments and
// round-off; cancelling it gives back its stock, balances and receipts and keeps
// its rows marked cancelled; a second cancel is refused and changes nothing.
TEST_F(SalesSaveDbTest, RecallThenCancelUndoesEverythingOnceAndKeepsTheRows) {
    const QString start = stock() + "|" + balances();
    SalesSave save(conn(), settings());
    SalesDocument d = invoice("D1", "Ravi Stores");
    d.adjustments = {{false, QStringLiteral("Freight"), m("5")}};
    d.grandTotal = m("993");
    d.payments = {{QStringLiteral("Credit Card"), QStringLiteral("4111"), QStringLiteral("Visa"),
                   QStringLiteral("City Bank"), QStringLiteral("30/Nov/2029"), QStringLiteral("V1"), m("993")}};
    ASSERT_TRUE(save.save(d, true).ok());

    const auto s = save.recall(QStringLiteral("SI"), 1);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->partyCode, "D1");
    EXPECT_FALSE(s->cancelled);
    EXPECT_EQ(s->roundOff, m("0.5"));
    ASSERT_EQ(s->lines.size(), 2);
    EXPECT_EQ(s->lines[0].productName, "Paracetamol");
    EXPECT_EQ(s->lines[0].amount, m("680"));
    ASSERT_EQ(s->adjustments.size(), 1);
    EXPECT_FALSE(s->adjustments[0].add);
    EXPECT_EQ(s->adjustments[0].ledgerName, "Freight");
    ASSERT_EQ(s->payments.size(), 1);
    EXPECT_EQ(s->payments[0].mode + "/" + s->payments[0].cardType + "/" + s->payments[0].bankName, "Credit Card/Visa/City Bank");
    EXPECT_EQ(s->payments[0].expiry, QDate(2029, 11, 30));
    EXPECT_FALSE(save.recall(QStringLiteral("SR"), 1).has_value());

    QStringList products;
    ASSERT_TRUE(save.cancel(QStringLiteral("SI"), 1, &products).ok());
    EXPECT_EQ(products, QStringList({"P1", "P2"}));
    EXPECT_EQ(stock() + "|" + balances(), start);
    EXPECT_EQ(text("SELECT CONCAT_WS(',', (SELECT Cancelled FROM TransactionMaster), (SELECT COUNT(*) FROM "
                   "TransactionDetail), (SELECT COUNT(*) FROM GeneralLedger), (SELECT COUNT(*) FROM Payments), "
                   "(SELECT COUNT(*) FROM PDCheques), (SELECT ParamValue FROM ParamList WHERE ParamName = 'BR'))"),
              "1,2,0,0,0,0");
    const QString after = everything();
    const Outcome again = save.cancel(QStringLiteral("SI"), 1);
    EXPECT_FALSE(again.ok());
    EXPECT_EQ(again.message(), "This bill is already cancelled.");
    EXPECT_EQ(everything(), after);
    EXPECT_TRUE(save.recall(QStringLiteral("SI"), 1)->cancelled);
}

// Saving again a document whose stored rows were removed meanwhile writes it
// anew under a fresh Code (never 0) and its own number.
TEST_F(SalesSaveDbTest, ResaveOfADocumentGoneMeanwhileTakesAFreshCode) {
    SalesSave save(conn(), settings());
    SalesDocument d = invoice("CA", "Cash");
    ASSERT_TRUE(save.save(d, true).ok());
    ASSERT_TRUE(save.save(d, true).ok());
    BooksCheck::leaveUnchecked("the document's header removed by hand under its lines, as another desk would",
                               BooksCheck::DocumentLines);
    exec("DELETE FROM TransactionMaster WHERE VNo = 1");
    d.voucherNo = 1;
    SalesSave::Result r;
    ASSERT_TRUE(save.save(d, false, &r).ok());
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(VNo, ':', Code) ORDER BY VNo) FROM TransactionMaster"), "1:3,2:2");
    EXPECT_EQ(unbalanced(), "");
}

// A cash customer pays the whole bill: whatever the payment rows leave over is
// taken in the customer's own cash, so the invoice's voucher balances however
// the bill is split, and nothing is booked for a row without a mode.
TEST_F(SalesSaveDbTest, CashCustomerVoucherBalancesHoweverTheBillIsPaid) {
    using P = SalesDocument::Payment;
    const P cash500{QStringLiteral("Cash"), {}, {}, QStringLiteral("Cash"), {}, {}, m("500")};
    const P cash998{QStringLiteral("Cash"), {}, {}, QStringLiteral("Cash"), {}, {}, m("998")};
    const P cheque300{QStringLiteral("Cheque"), QStringLiteral("77"), {}, QStringLiteral("City Bank"),
                      QStringLiteral("20/Jun/2026"), {}, m("300")};
    const P noMode{{}, {}, {}, {}, {}, {}, m("100")};
    const QString rest = QStringLiteral("DS=50.0000,RO=-0.5000,SA=-1000.0000,VS=-47.5000");
    struct Case {
        const char* name;
        QList<P> payments;
        QString balances;
        int invoiceLines;
    };
    const QList<Case> cases = {
        {"all in cash", {cash998}, "CA=998.0000," + rest, 5},
        {"part in cash", {cash500}, "CA=998.0000," + rest, 6},
        {"cheque and cash", {cheque300, cash500}, "BK1=300.0000,CA=698.0000," + rest, 7},
        {"a row without mode", {noMode, cash500}, "CA=998.0000," + rest, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        SalesSave save(conn(), settings());
        SalesDocument d = invoice("CA", "Cash");
        d.payments = c.payments;
        ASSERT_TRUE(save.save(d, true).ok());
        EXPECT_EQ(unbalanced(), "");
        EXPECT_EQ(balances(), c.balances);
        // No cash receipt: its counter stays.
        EXPECT_EQ(text("SELECT ParamValue FROM ParamList WHERE ParamName = 'CR'"), "0");
        EXPECT_EQ(text("SELECT COUNT(*) FROM GeneralLedger WHERE VType = 'SI'").toInt(), c.invoiceLines);
        // Saved again unchanged: the same figures.
        const QString before = everything() + voucher("SI", 1);
        d.voucherNo = 1;
        ASSERT_TRUE(save.save(d, false, nullptr, recalled(d.type, 1)).ok());
        EXPECT_EQ(everything() + voucher("SI", 1), before);
    }
}

// A new invoice's receipts name its ledgers as the ledger list spells them,
// quotes, commas, backslashes and letters beyond ASCII included.
TEST_F(SalesSaveDbTest, ReceiptsNameTheirLedgersAsTheLedgerListSpellsThem) {
    const QString bank = QStringLiteral("B\u00e4nk \"\u00d6\" \\ Co, Ltd");
    conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('BK2', ?, 10, 0)", {bank});
    conn().execute("UPDATE AccountLedger SET LedName = ? WHERE LedCode = 'D1'", {QStringLiteral("R\u00e4vi, \"S\"")});
    SalesDocument d = invoice("D1", "Ravi Stores");
    d.payments = {{QStringLiteral("Cheque"), QStringLiteral("555"), {}, bank, QStringLiteral("20/Jun/2026"), {}, m("300")}};
    ASSERT_TRUE(SalesSave(conn(), settings()).save(d, true).ok());
    EXPECT_EQ(voucher("BR", 1), QStringLiteral("1/BK2/300.0000/-/R\u00e4vi, \"S\"/0/SI/1 2/D1/-/300.0000/") + bank +
                                    QStringLiteral("/0/SI/1"));
    EXPECT_EQ(unbalanced(), "");
}

// A new invoice whose bank or add/less account names no ledger is refused
// with that name, and nothing is written: no stock, row, balance or number.
TEST_F(SalesSaveDbTest, ANewInvoiceNamingNoLedgerIsRefusedWithNothingWritten) {
    using P = SalesDocument::Payment;
    const P cheque{QStringLiteral("Cheque"), QStringLiteral("77"), {}, QStringLiteral("No Such Bank"),
                   QStringLiteral("20/Jun/2026"), {}, m("300")};
    const P cash{QStringLiteral("Cash"), {}, {}, QStringLiteral("Cash"), {}, {}, m("500")};
    struct Case {
        const char* name;
        QList<P> payments;
        QList<SalesDocument::Adjustment> adjustments;
        QString account;
    };
    const QList<Case> cases = {
        {"a cheque on a bank no ledger names", {cash, cheque}, {}, "No Such Bank"},
        {"an add/less account no ledger names", {cash}, {{true, QStringLiteral("Nowhere"), m("10")}}, "Nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const QString before = everything();
        SalesDocument d = invoice("D1", "Ravi Stores");
        d.payments = c.payments;
        d.adjustments = c.adjustments;
        const Outcome out = SalesSave(conn(), settings()).save(d, true);
        EXPECT_FALSE(out.ok());
        EXPECT_EQ(out.message(), QStringLiteral("The account \"") + c.account +
                                     QStringLiteral("\" is not in the ledger list. The document is not saved."));
        EXPECT_EQ(everything(), before);
    }
}

// The ledgers a new invoice names by code are read with their heads as the
// server compares codes: a payment's ledger chosen in other letters is that
// ledger (its receipt's lines name it by its name), a code no ledger has stops
// the save, and a party under the cash head (11) takes no cash receipt.
TEST_F(SalesSaveDbTest, ANewInvoicesLedgersByCodeAreReadAsTheServerComparesCodes) {
    using P = SalesDocument::Payment;
    P cheque{QStringLiteral("Cheque"), QStringLiteral("77"), {}, {}, QStringLiteral("20/Jun/2026"), {}, m("300")};
    const P cash{QStringLiteral("Cash"), {}, {}, QStringLiteral("Cash"), {}, {}, m("500")};
    struct Case {
        const char* name;
        const char* bankCode;
        int partyHead;
        QString refusal;  // the account named, none when saved
        QString bankReceipt, cashReceipt;
    };
    const QList<Case> cases = {
        {"a bank chosen in other letters", "bk1", 9, {},
         "1/bk1/300.0000/-/Ravi Stores/0/SI/1 2/D1/-/300.0000/City Bank/0/SI/1",
         "1/CA/500.0000/-/Ravi Stores/0/SI/1 2/D1/-/500.0000/Cash/0/SI/1"},
        {"a bank code no ledger has", "NOPE", 9, "NOPE", {}, {}},
        {"a party under the cash head", "BK1", 11, {},
         "1/BK1/300.0000/-/Cheques Received (Cash Sales)/0/SI/1 2/CHR/-/300.0000/City Bank/0/SI/1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        exec(QStringLiteral("UPDATE AccountLedger SET HeadCode = %1 WHERE LedCode = 'D1'").arg(c.partyHead));
        const QString before = everything();
        SalesDocument d = invoice("D1", "Ravi Stores");
        cheque.ledgerCode = QString::fromLatin1(c.bankCode);
        d.payments = {cash, cheque};
        const Outcome out = SalesSave(conn(), settings()).save(d, true);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(out.message(), QStringLiteral("The account \"") + c.refusal +
                                         QStringLiteral("\" is not in the ledger list. The document is not saved."));
            EXPECT_EQ(everything(), before);
            continue;
        }
        ASSERT_TRUE(out.ok()) << qPrintable(out.message());
        EXPECT_EQ(voucher("BR", 1), c.bankReceipt);
        EXPECT_EQ(voucher("CR", 1), c.cashReceipt);
        EXPECT_EQ(unbalanced(), "");
    }
}

// A document cancelled from another desk while this one edited it is not
// saved over: its stock and books were given back once and stay so.
TEST_F(SalesSaveDbTest, ACancelledDocumentIsNotSavedOver) {
    for (const char* type : {"SI", "SR"}) {
        SCOPED_TRACE(type);
        reset();
        const QString start = stock() + "|" + balances();
        SalesSave save(conn(), settings());
        SalesDocument d = invoice("D1", "Ravi Stores");
        d.type = QString::fromLatin1(type);
        ASSERT_TRUE(save.save(d, true).ok());
        ASSERT_TRUE(save.cancel(d.type, 1).ok());
        const QString after = everything();
        EXPECT_EQ(stock() + "|" + balances(), start);

        d.voucherNo = 1;
        const Outcome out = save.save(d, false);
        EXPECT_FALSE(out.ok());
        EXPECT_EQ(out.message(), "This bill is already cancelled.");
        EXPECT_EQ(everything(), after);
        EXPECT_TRUE(save.recall(d.type, 1)->cancelled);
    }
}

// A statement refused at any step of a re-save (the old version's removal, the
// stock moved to another day, the rows, the books, the receipts, the cheque
// records, the counters, the typed doctor) leaves everything as it stood.
TEST_F(SalesSaveDbTest, AStatementRefusedAtAnyStepLeavesTheStoredInvoice) {
    const QList<std::pair<const char*, const char*>> steps = {
        {"Inventory", "INSERT"},        {"Inventory", "UPDATE"},         {"Product", "UPDATE"},
        {"ProductBatch", "UPDATE"},     {"TransactionMaster", "DELETE"}, {"TransactionMaster", "INSERT"},
        {"TransactionDetail", "INSERT"}, {"GeneralLedger", "DELETE"},    {"GeneralLedger", "INSERT"},
        {"AccountLedger", "UPDATE"},    {"Payments", "INSERT"},          {"PDCheques", "INSERT"},
        {"PDChequeDetail", "INSERT"},   {"ParamList", "UPDATE"},         {"Doctors", "INSERT"},
    };
    for (const auto& [table, event] : steps) {
        SCOPED_TRACE(std::string(table) + " " + event);
        reset();
        SalesSave save(conn(), settings());
        SalesDocument d = invoice("D1", "Ravi Stores");
        d.adjustments = {{true, QStringLiteral("Freight"), m("25")}};
        d.grandTotal = m("1023");
        d.payments = {{QStringLiteral("Cash"), {}, {}, QStringLiteral("Cash"), {}, {}, m("300")},
                      {QStringLiteral("Cheque"), QStringLiteral("555"), {}, QStringLiteral("City Bank"),
                       QStringLiteral("20/Jun/2026"), {}, m("200")}};
        ASSERT_TRUE(save.save(d, true).ok());
        const QString before = everything() + voucher("SI", 1) + voucher("CR", 1) + voucher("BR", 1);

        exec(QStringLiteral("CREATE TRIGGER sales_fail BEFORE %1 ON %2 FOR EACH ROW "
                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'")
                 .arg(QLatin1String(event), QLatin1String(table)));
        d.voucherNo = 1;
        d.date = d.date.addDays(1);
        d.typedDoctor = QStringLiteral("Dr. Rao");
        const Outcome out = save.save(d, false, nullptr, recalled(d.type, 1));
        exec("DROP TRIGGER sales_fail");
        conn().clearErrors();
        EXPECT_FALSE(out.ok());
        EXPECT_EQ(everything() + voucher("SI", 1) + voucher("CR", 1) + voucher("BR", 1), before);
    }
}

// The connection killed half-way through a save: the server takes the whole
// document back.
TEST_F(SalesSaveDbTest, AKilledConnectionLeavesNothing) {
    const QString before = everything();
    Connection saving;
    saving.open(connectionString());
    const int id = saving.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toInt();
    exec("CREATE TRIGGER sales_slow BEFORE INSERT ON GeneralLedger FOR EACH ROW DO SLEEP(2)");
    bool caughtHalfWay = false;
    std::thread killer([&] {
        // Killed once the save waits in its first ledger line.
        caughtHalfWay = waitUntilSessionSleeps(connectionString(), id);
        Connection k;
        k.open(connectionString());
        k.execute(QStringLiteral("KILL %1").arg(id));
    });
    const Outcome out = SalesSave(saving, settings()).save(invoice("D1", "Ravi Stores"), true);
    killer.join();
    exec("DROP TRIGGER sales_slow");
    EXPECT_TRUE(caughtHalfWay) << "the save never reached its ledger lines";
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(everything(), before);
}

// The document's own voucher line by line, for each kind of figure the window
// can hand over: a rounding down, the rounding switched off, taxes 1 to 3
// (each booked whether the company names it or not: the lines charged it),
// cess, an additional discount alone, and add/less rows on a return. Each
// voucher balances.
TEST_F(SalesSaveDbTest, LedgerLinesOfEachFigureBalance) {
    struct Case {
        const char* name;
        const char* type;
        std::function<void(SalesSaveSettings&, SalesDocument&)> change;
        const char* voucher;
    };
    auto taxes = [](SalesSaveSettings&, SalesDocument& d) {
        d.lines[0].tax1 = m("10");
        d.lines[0].tax2 = m("5");
        d.lines[0].tax3 = m("2");
        d.lines[0].cessAmount = m("1.5");
        d.roundAmount = Money();
        d.roundSign.clear();
        d.grandTotal = m("1016");
    };
    const QList<Case> cases = {
        {"invoice rounded down", "SI",
         [](SalesSaveSettings&, SalesDocument& d) {
             d.roundSign = QStringLiteral("-");
             d.grandTotal = m("997");
         },
         "1/SA/-/1000.0000/Ravi Stores/0//0 2/D1/997.0000/-/Sales Account/0//0 3/RO/0.5000/-/Ravi Stores/0//0 "
         "4/VS/-/47.5000/Ravi Stores/0//0 5/DS/50.0000/-/Ravi Stores/0//0"},
        {"return rounded down", "SR",
         [](SalesSaveSettings&, SalesDocument& d) {
             d.roundSign = QStringLiteral("-");
             d.grandTotal = m("997");
         },
         "1/SR/1000.0000/-/Ravi Stores/0//0 2/D1/-/997.0000/Sales Return/0//0 3/RO/-/0.5000/Ravi Stores/0//0 "
         "4/VS/47.5000/-/Ravi Stores/0//0 5/DS/-/50.0000/Ravi Stores/0//0"},
        {"rounding switched off", "SI",
         [](SalesSaveSettings& s, SalesDocument& d) {
             s.roundOff = false;
             d.grandTotal = m("997.5");
         },
         "1/SA/-/1000.0000/Ravi Stores/0//0 2/D1/997.5000/-/Sales Account/0//0 3/VS/-/47.5000/Ravi Stores/0//0 "
         "4/DS/50.0000/-/Ravi Stores/0//0"},
        {"invoice taxes and cess", "SI", taxes,
         "1/SA/-/1000.0000/Ravi Stores/0//0 2/D1/1016.0000/-/Sales Account/0//0 3/VS/-/47.5000/Ravi Stores/0//0 "
         "4/CES/-/1.5000/Ravi Stores/0//0 5/DS/50.0000/-/Ravi Stores/0//0 6/T1S/-/10.0000/Ravi Stores/0//0 "
         "7/T2S/-/5.0000/Ravi Stores/0//0 8/T3S/-/2.0000/Ravi Stores/0//0"},
        {"return taxes and cess", "SR", taxes,
         "1/SR/1000.0000/-/Ravi Stores/0//0 2/D1/-/1016.0000/Sales Return/0//0 3/VS/47.5000/-/Ravi Stores/0//0 "
         "4/CES/1.5000/-/Ravi Stores/0//0 5/DS/-/50.0000/Ravi Stores/0//0 6/T1S/10.0000/-/Ravi Stores/0//0 "
         "7/T2S/5.0000/-/Ravi Stores/0//0 8/T3S/2.0000/-/Ravi Stores/0//0"},
        {"additional discount alone", "SI",
         [](SalesSaveSettings&, SalesDocument& d) {
             d.totalDiscount = Money();
             d.addDiscount = m("20");
             d.roundAmount = Money();
             d.grandTotal = m("1027.5");
         },
         "1/SA/-/1000.0000/Ravi Stores/0//0 2/D1/1027.5000/-/Sales Account/0//0 3/VS/-/47.5000/Ravi Stores/0//0 "
         "4/DS/20.0000/-/Ravi Stores/0//0"},
        {"return with add and less rows", "SR",
         [](SalesSaveSettings&, SalesDocument& d) {
             d.adjustments = {{true, QStringLiteral("Freight"), m("25")}, {false, QStringLiteral("Freight"), m("5")}};
             d.grandTotal = m("1018");
         },
         "1/SR/1000.0000/-/Ravi Stores/0//0 2/D1/-/1018.0000/Sales Return/0//0 3/RO/0.5000/-/Ravi Stores/0//0 "
         "4/VS/47.5000/-/Ravi Stores/0//0 5/DS/-/50.0000/Ravi Stores/0//0 6/FR/25.0000/-/Ravi Stores/1//0 "
         "7/FR/-/5.0000/Ravi Stores/1//0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        SalesSaveSettings s = settings();
        SalesDocument d = invoice("D1", "Ravi Stores");
        d.type = QString::fromLatin1(c.type);
        c.change(s, d);
        ASSERT_TRUE(SalesSave(conn(), s).save(d, true).ok());
        EXPECT_EQ(voucher(c.type, 1), QString::fromLatin1(c.voucher));
        EXPECT_EQ(unbalanced(), "");
    }
}

// Desk A recalls invoice 1 and then saves it again or cancels it; meanwhile
// desk B, on its own connection, has saved it again with other figures, or
// cancelled and removed it and saved a new invoice that took its number (and,
// its code counter set back as well, its Code). A acts only on the invoice it
// recalled: otherwise it is refused and B's document stays as B left it; so
// is a change of any stored field, its exchange rate and its payment rows
// among them. A ledger renamed meanwhile changes no stored figure and does not stop A. A document removed with its number left free is written anew by a
// re-save, but there is nothing left for a cancel to act on.
TEST_F(SalesSaveDbTest, ResaveAndCancelActOnlyOnTheInvoiceRecalled) {
    Connection deskB;
    deskB.open(connectionString());
    auto removeAtB = [&] {
        ASSERT_TRUE(SalesSave(deskB, settings()).cancel(QStringLiteral("SI"), 1).ok());
        deskB.execute(QStringLiteral("DELETE FROM TransactionDetail WHERE Code = 1"));
        deskB.execute(QStringLiteral("DELETE FROM TransactionMaster WHERE Code = 1"));
        deskB.execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName IN ('SI', 'TransactionCode')"));
    };
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        QString resaveRefusal;  // empty: saved
        QString cancelRefusal;  // empty: cancelled
    } cases[] = {
        {"saved again at B with another quantity",
         [&] {
             SalesDocument d = invoice("D1", "Ravi Stores");
             d.voucherNo = 1;
             d.lines[1].qty = q("5");
             const auto shownAtB = SalesSave(deskB, settings()).recall(QStringLiteral("SI"), 1);
             ASSERT_TRUE(SalesSave(deskB, settings()).save(d, false, nullptr, &*shownAtB).ok());
         },
         voucherChangedText(1), voucherChangedDeleteText(1)},
        {"removed at B, number and Code taken by B's new invoice",
         [&] {
             removeAtB();
             SalesDocument d = invoice("CA", "Cash");
             d.remarks = QStringLiteral("desk B");
             d.lines.removeLast();
             SalesSave::Result taken;
             ASSERT_TRUE(SalesSave(deskB, settings()).save(d, true, &taken).ok());
             ASSERT_EQ(taken.voucherNo, 1);
             ASSERT_EQ(taken.code, 1);
         },
         voucherChangedText(1), voucherChangedDeleteText(1)},
        {"its exchange rate changed at B",
         [&] { deskB.execute(QStringLiteral("UPDATE TransactionMaster SET ExRate = 2 WHERE Code = 1")); },
         voucherChangedText(1), voucherChangedDeleteText(1)},
        {"its cheque's verification changed at B",
         [&] { deskB.execute(QStringLiteral("UPDATE Payments SET Verification = 'seen' WHERE VType = 'SI'")); },
         voucherChangedText(1), voucherChangedDeleteText(1)},
        {"party and product renamed at B",
         [&] {
             deskB.execute(QStringLiteral("UPDATE AccountLedger SET LedName = 'Ravi Traders' WHERE LedCode = 'D1'"));
             deskB.execute(QStringLiteral("UPDATE Product SET pName = 'Paracetamol 500' WHERE pCode = 'P1'"));
         },
         QString(), QString()},
        {"removed at B, number left free", removeAtB, QString(), voucherChangedDeleteText(1)},
    };
    for (const auto& c : cases) {
        for (const bool resave : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (resave ? ", A saves again" : ", A cancels"));
            reset();
            SalesSave deskA(conn(), settings());
            SalesDocument d = invoice("D1", "Ravi Stores");
            d.adjustments = {{true, QStringLiteral("Freight"), m("25")}};
            d.grandTotal = m("1023");
            d.payments = {{QStringLiteral("Cheque"), QStringLiteral("555"), {}, QStringLiteral("City Bank"),
                           QStringLiteral("20/Jun/2026"), {}, m("200")}};
            ASSERT_TRUE(deskA.save(d, true).ok());
            const auto shown = deskA.recall(QStringLiteral("SI"), 1);
            ASSERT_TRUE(shown.has_value());
            c.meanwhile();
            const QString before = everything() + "|" + voucher("SI", 1) + "|" + voucher("BR", 1) + "|" +
                                   text("SELECT GROUP_CONCAT(CONCAT_WS('/', Code, VNo, LedCodeDr, Amt + 0, Remarks, "
                                        "Cancelled) ORDER BY Code) FROM TransactionMaster");

            const QString refusal = resave ? c.resaveRefusal : c.cancelRefusal;
            d.voucherNo = 1;
            d.lines[0].qty = q("3");
            const Outcome out = resave ? deskA.save(d, false, nullptr, &*shown)
                                       : deskA.cancel(QStringLiteral("SI"), 1, nullptr, &*shown);
            if (refusal.isEmpty()) {
                EXPECT_TRUE(out.ok()) << out.message().toStdString();
                EXPECT_EQ(unbalanced(), "");
                continue;
            }
            EXPECT_FALSE(out.ok());
            EXPECT_EQ(out.message(), refusal);
            const QString after = everything() + "|" + voucher("SI", 1) + "|" + voucher("BR", 1) + "|" +
                                  text("SELECT GROUP_CONCAT(CONCAT_WS('/', Code, VNo, LedCodeDr, Amt + 0, Remarks, "
                                       "Cancelled) ORDER BY Code) FROM TransactionMaster");
            EXPECT_EQ(after, before) << "nothing written";
        }
    }
    // A re-save over a stored document that names no recalled one is refused as well.
    reset();
    SalesSave deskA(conn(), settings());
    SalesDocument d = invoice("D1", "Ravi Stores");
    ASSERT_TRUE(deskA.save(d, true).ok());
    const QString before = everything() + voucher("SI", 1);
    d.voucherNo = 1;
    d.lines[0].qty = q("3");
    EXPECT_EQ(deskA.save(d, false).message(), voucherChangedText(1));
    EXPECT_EQ(everything() + voucher("SI", 1), before);
}

// Cancelling an invoice paid by cheque removes the cheque's bounce with its
// cheque record; a re-save keeps the bounce with its cheque number on the
// record written anew; bounces of other records stay.
TEST_F(SalesSaveDbTest, BouncesGoWithTheirChequeRecords) {
    SalesSave save(conn(), settings());
    SalesDocument d = invoice("D1", "Ravi Stores");
    d.payments = {{QStringLiteral("Cheque"), QStringLiteral("555"), {}, QStringLiteral("City Bank"),
                   QStringLiteral("20/Jun/2026"), {}, m("200")}};
    ASSERT_TRUE(save.save(d, true).ok());
    exec("DELETE FROM BouncedCheques");
    exec("INSERT INTO BouncedCheques (ChqNo, SlNo, PDCCode, BouncedDate) VALUES ('555', 1, 1, '2026-06-25'), "
         "('C1', 1, 90, '2026-06-01')");
    const char* bounces = "SELECT GROUP_CONCAT(CONCAT_WS('/', ChqNo, SlNo, PDCCode, BouncedDate) ORDER BY PDCCode "
                          "SEPARATOR ' ') FROM BouncedCheques";

    // Saved again with a second cheque ahead of it: the bounce follows cheque 555.
    d.voucherNo = 1;
    d.payments.prepend({QStringLiteral("Cheque"), QStringLiteral("777"), {}, QStringLiteral("City Bank"),
                        QStringLiteral("21/Jun/2026"), {}, m("100")});
    ASSERT_TRUE(save.save(d, false, nullptr, recalled(QStringLiteral("SI"), 1)).ok());
    const QString pdc = text("SELECT PDCCode FROM PDChequeDetail WHERE ChqNo = '555'");
    EXPECT_EQ(text(bounces), QStringLiteral("555/1/%1/2026-06-25 C1/1/90/2026-06-01").arg(pdc));

    ASSERT_TRUE(save.cancel(QStringLiteral("SI"), 1, nullptr, recalled(QStringLiteral("SI"), 1)).ok());
    EXPECT_EQ(text(bounces), "C1/1/90/2026-06-01");
    EXPECT_EQ(text("SELECT COUNT(*) FROM PDChequeDetail"), "0");
}

// A cheque the bank reconciliation has cleared stays cleared, with its clear
// date, when the invoice is saved again, also when its receipt takes another
// number (its posting voucher follows it); a cheque new to the invoice starts
// uncleared.
TEST_F(SalesSaveDbTest, AClearedChequeStaysClearedWhenTheInvoiceIsSavedAgain) {
    SalesSave save(conn(), settings());
    SalesDocument d = invoice("D1", "Ravi Stores");
    d.payments = {{QStringLiteral("Cheque"), QStringLiteral("555"), {}, QStringLiteral("City Bank"),
                   QStringLiteral("20/Jun/2026"), {}, m("200")},
                  {QStringLiteral("Credit Card"), QStringLiteral("4111"), QStringLiteral("Visa"),
                   QStringLiteral("City Bank"), QStringLiteral("30/Nov/2029"), {}, m("100")}};
    ASSERT_TRUE(save.save(d, true).ok());

    QList<BankCheque> listed = BankReconciliation::list(conn(), QStringLiteral("BK1"), QDate(2026, 6, 1),
                                                        QDate(2026, 6, 30), BankReconciliation::Kinds::Receipts);
    ASSERT_EQ(listed.size(), 1);  // the card is not the reconciliation's
    listed[0].cleared = true;
    listed[0].clearDate = QDate(2026, 6, 22);
    ASSERT_TRUE(BankReconciliation::save(conn(), listed).ok());
    const char* cheques = "SELECT GROUP_CONCAT(CONCAT_WS('/', p.VNo, d.ChqNo, d.ChqStatus, COALESCE(d.ClearDate, '-'), "
                          "COALESCE(d.GVNo, '-')) ORDER BY d.ChqNo SEPARATOR ' ') FROM PDCheques p "
                          "JOIN PDChequeDetail d ON d.PDCCode = p.PDCCode";
    EXPECT_EQ(text(cheques), "2/4111/0/-/- 1/555/1/2026-06-22/1");

    // Saved unchanged, then with a new cheque ahead of it (cheque 555's receipt becomes BR 2).
    d.voucherNo = 1;
    ASSERT_TRUE(save.save(d, false, nullptr, recalled(QStringLiteral("SI"), 1)).ok());
    EXPECT_EQ(text(cheques), "2/4111/0/-/- 1/555/1/2026-06-22/1");
    d.payments.prepend({QStringLiteral("Cheque"), QStringLiteral("777"), {}, QStringLiteral("City Bank"),
                        QStringLiteral("21/Jun/2026"), {}, m("50")});
    ASSERT_TRUE(save.save(d, false, nullptr, recalled(QStringLiteral("SI"), 1)).ok());
    EXPECT_EQ(text(cheques), "3/4111/0/-/- 2/555/1/2026-06-22/2 1/777/0/-/-");

    listed = BankReconciliation::list(conn(), QStringLiteral("BK1"), QDate(2026, 6, 1), QDate(2026, 6, 30),
                                      BankReconciliation::Kinds::Receipts);
    ASSERT_EQ(listed.size(), 2);
    for (const BankCheque& c : listed) {
        SCOPED_TRACE(c.chequeNo.toStdString());
        EXPECT_EQ(c.cleared, c.chequeNo == "555");
        EXPECT_EQ(c.clearDate, c.chequeNo == "555" ? QDate(2026, 6, 22) : QDate());
    }
    EXPECT_EQ(unbalanced(), "");
}
