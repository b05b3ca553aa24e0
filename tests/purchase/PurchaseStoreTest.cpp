// The purchase save, re-save and cancellation against a real company database.

#include "support/BooksCheck.h"
#include "PurchaseFixture.h"

#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/VoucherCounter.h"
#include "purchase/PurchaseStore.h"
#include "support/Restore.h"
#include "support/ServerSessions.h"

#include "core/state/ProgramState.h"

#include <gtest/gtest.h>

#include <map>

#include <atomic>
#include <functional>
#include <thread>

namespace {

class PurchaseStoreTest : public PurchaseDbTest {
protected:
    void SetUp() override {
        PurchaseDbTest::SetUp();
        for (const char* t : {"generalledger", "payments", "pdcheques", "pdchequedetail"})
            conn().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        conn().execute("DELETE FROM accountledger WHERE LedCode IN ('P1', 'FR')");
        conn().execute("UPDATE accountledger SET Balance = 0");
        conn().execute("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
                       "('P1', 'Supplier One', 24, 0, 0), ('FR', 'Freight', 40, 0, 0)");
        conn().execute("UPDATE paramlist SET ParamValue = '0' WHERE ParamName IN ('PI', 'PR', 'PP')");
        for (const char* p : {"A1", "B1"})
            stockfx::addProduct(conn(), {.code = QString::fromLatin1(p)});
        batch("A1", "OLD", "10", 10, "10's", "15");
        conn().execute("UPDATE product SET stock = 0");
        settings.roundOff = true;
        settings.freeGoods = true;
        settings.userId = "tester";
    }

    // Two lines: 2 packs of 10 with 3 free on a stored batch, 5 singles on a new one.
    PurchaseDocument invoice(const QString& type = "PI", int number = 1) {
        PurchaseDocument d;
        d.type = type;
        d.number = number;
        d.date = billDate();
        d.depot = 2;
        d.partyCode = "P1";
        d.partyName = "Supplier One ";
        d.invoiceNo = "INV-7";
        d.remarks = "first";
        PurchaseDocLine a;
        a.gridRow = 1;
        a.productCode = "A1";
        a.batchCode = "OLD";
        a.qty = q("2");
        a.freeQty = q("3");
        a.cf = q("10");
        a.packing = "10's";
        a.purRate = m("100");
        a.salesRate = m("120");
        a.mrp = m("150");
        a.amount = m("200");
        PurchaseDocLine b = a;
        b.gridRow = 2;
        b.productCode = "B1";
        b.batchCode = "NEW1";
        b.expiry = QDate(2027, 2, 10);
        b.qty = q("5");
        b.freeQty = q("0");
        b.cf = q("1");
        b.packing = "Single";
        b.purRate = m("12.5");
        b.amount = m("62.5");
        d.lines = {a, b};
        d.total = m("262.5");
        d.net = d.total;
        d.grand = m("263");
        d.roundOff = m("0.5");
        d.roundSign = "+";
        return d;
    }

    // A re-save goes over the document as a window recalls it just before.
    Outcome save(const PurchaseDocument& d, bool isNew = true, int* saved = nullptr) {
        PurchaseStore store(conn(), settings);
        const auto shown = isNew ? std::nullopt : store.recall(d.type, d.number);
        return store.save(d, isNew, "Purchase Invoice", saved, shown ? &*shown : nullptr);
    }
    testing::AssertionResult saves(const PurchaseDocument& d, bool isNew = true, int* saved = nullptr) {
        const Outcome out = save(d, isNew, saved);
        if (out.ok()) return testing::AssertionSuccess();
        return testing::AssertionFailure() << out.message().toStdString();
    }

    QString balance(const QString& led) {
        return Money::fromVariant(conn().scalar("SELECT Balance FROM accountledger WHERE LedCode = ?", {led}))
            .toString(2);
    }
    QString stock(const QString& p, const QString& b) {
        return Quantity::fromVariant(
                   conn().scalar("SELECT Stock FROM productbatch WHERE pcode = ? AND batchcode = ?", {p, b}))
            .toString();
    }
    // "SlNo LedCode Dr|Cr amount [adj]" for every line of the voucher.
    QStringList lines(const QString& type, int number) {
        QStringList out;
        Recordset rs = conn().openRecordset(
            "SELECT SlNo, LedCode, DbAmt, CrAmt, blnAdjust FROM generalledger WHERE VType = ? AND VNo = ? "
            "ORDER BY SlNo",
            {type, number});
        for (; !rs.eof(); rs.moveNext()) {
            const bool dr = !rs.value("DbAmt").isNull();
            out << QStringLiteral("%1 %2 %3 %4%5")
                       .arg(rs.text("SlNo"), rs.text("LedCode"), dr ? "Dr" : "Cr",
                            rs.money(dr ? "DbAmt" : "CrAmt").toString(2),
                            rs.value("blnAdjust").toInt() == 1 ? " adj" : "");
        }
        return out;
    }
    int count(const char* table) {
        return conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
    }
    // "name value" of the counters a new document moves: its type's and the code's.
    QStringList counters() {
        QStringList out;
        Recordset rs = conn().openRecordset(
            "SELECT ParamName, ParamValue FROM paramlist WHERE ParamName IN ('PI', 'PR', 'PP', 'TransactionCode') "
            "ORDER BY ParamName");
        for (; !rs.eof(); rs.moveNext()) out << rs.text("ParamName") + " " + rs.text("ParamValue");
        return out;
    }

    PurchaseSaveSettings settings;
};

TEST_F(PurchaseStoreTest, InvoiceWritesBatchesStockRowsAndLedger) {
    PurchaseDocument d = invoice();
    d.adjustments = {{"Add", "Freight", "FR", m("25")}};
    d.grand = m("288");
    ASSERT_TRUE(saves(d));

    // The new batch: last day of its expiry month, PTR rounded to even, first bar code.
    Recordset b = conn().openRecordset(
        "SELECT expirydate, PTR, salesrate2, status, barcode, Packing, cf FROM productbatch WHERE batchcode = 'NEW1'");
    ASSERT_FALSE(b.eof());
    EXPECT_EQ(b.value("expirydate").toDate(), QDate(2027, 2, 28));
    EXPECT_EQ(b.money("PTR").toString(2), "12.00");
    EXPECT_EQ(b.money("salesrate2").toString(2), "120.00");
    EXPECT_EQ(b.value("status").toInt(), 1);
    EXPECT_EQ(b.value("barcode").toInt(), 100);
    // 2 packs of 10 + 3 free = 23 base units; the stored batch's rates stay (same packing).
    EXPECT_EQ(stock("A1", "OLD"), "23");
    EXPECT_EQ(stock("B1", "NEW1"), "5");
    EXPECT_EQ(conn().scalar("SELECT purrate FROM productbatch WHERE batchcode = 'OLD'").toString().toDouble(), 10.0);
    EXPECT_EQ(conn().scalar("SELECT Purchase FROM inventory WHERE BatchCode = 'OLD' AND dcode = 1").toDouble(), 23.0);

    Recordset mrow = conn().openRecordset(
        "SELECT Code, LedCodeDr, LedCodeCr, dcode, RegNo, UserId, FVNo FROM transactionmaster WHERE TransType = 'PI'");
    ASSERT_FALSE(mrow.eof());
    EXPECT_EQ(mrow.value("Code").toInt(), 1);
    EXPECT_EQ(mrow.text("LedCodeDr"), "PA");
    EXPECT_EQ(mrow.text("LedCodeCr"), "P1");
    EXPECT_EQ(mrow.value("dcode").toInt(), 1); // depot setting off: depot 1 for stock and master alike
    EXPECT_EQ(mrow.text("RegNo"), "INV-7");
    EXPECT_TRUE(conn().scalar("SELECT Supplier FROM transactionmaster").isNull());
    EXPECT_EQ(count("transactiondetail"), 2);

    EXPECT_EQ(lines("PI", 1),
              QStringList({"1 PA Dr 262.50", "2 P1 Cr 288.00", "3 RO Dr 0.50", "4 FR Dr 25.00 adj"}));
    EXPECT_EQ(balance("PA"), "262.50");
    EXPECT_EQ(balance("P1"), "-288.00");
    EXPECT_EQ(balance("FR"), "25.00");
}

// The ledger lines of each kind: sides, particulars, numbers used by slots
// that write nothing.
TEST_F(PurchaseStoreTest, LedgerLinesByKind) {
    struct Case {
        const char* type;
        const char* roundOff;
        const char* sign;
        const char* addDiscount;
        QList<PurchaseAdjustment> adjustments;
        const char* grand;  // what the window works out: the lines, the round-off, the discount, the adjustments
        QStringList expected;
    };
    const QList<Case> cases = {
        {"PI", "0", "", "0", {}, "262.50", {"1 PA Dr 262.50", "2 P1 Cr 262.50"}},
        {"PR", "0", "", "0", {}, "262.50", {"1 PR Cr 262.50", "2 P1 Dr 262.50"}},
        {"PP", "0", "", "0", {}, "262.50", {"1 PA Cr 262.50", "2 P1 Dr 262.50"}},
        {"PI", "0.40", "+", "0", {}, "262.90", {"1 PA Dr 262.50", "2 P1 Cr 262.90", "3 RO Dr 0.40"}},
        {"PR", "0.40", "+", "0", {}, "262.90", {"1 PR Cr 262.50", "2 P1 Dr 262.90", "3 RO Cr 0.40"}},
        {"PI", "0.40", "-", "5", {}, "257.10", {"1 PA Dr 262.50", "2 P1 Cr 257.10", "3 RO Cr 0.40", "4 DP Cr 5.00"}},
        {"PI", "0.40", "?", "0", {{"Add", "Freight", "FR", m("25")}}, "287.50",
         {"1 PA Dr 262.50", "2 P1 Cr 287.50", "4 FR Dr 25.00 adj"}},
        {"PR", "0", "", "0", {{"Less", "Freight", "FR", m("5")}, {"Add", "Freight", "FR", m("25")}}, "282.50",
         {"1 PR Cr 262.50", "2 P1 Dr 282.50", "3 FR Dr 5.00 adj", "4 FR Cr 25.00 adj"}},
        // An estimation writes no adjustment line.
        {"PP", "0.40", "+", "0", {{"Add", "Freight", "FR", m("25")}}, "287.90",
         {"1 PA Cr 262.50", "2 P1 Dr 287.90", "3 RO Dr 0.40"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << n);
        PurchaseDocument d = invoice(c.type, ++n);
        d.roundOff = Money::fromText(c.roundOff);
        d.roundSign = c.sign;
        d.addDiscount = Money::fromText(c.addDiscount);
        d.adjustments = c.adjustments;
        d.grand = m(c.grand);
        ASSERT_TRUE(saves(d));
        EXPECT_EQ(lines(c.type, n), c.expected);
    }
}

// Line taxes come from the details engine: the rows keep them and the VAT
// line posts their sum, on the debit side of an invoice and the credit side of
// a return; an estimation posts no VAT line but uses its number.
TEST_F(PurchaseStoreTest, TaxesOfTheLinesArePosted) {
    Restore keep(gDecimalPlaces);
    gDecimalPlaces = 2;
    product("A1", {{"vat", "5"}});
    settings.details.vatEnabled = true;
    settings.details.taxApplicable = true;
    const std::map<QString, QStringList> posted = {
        {"PI", {"1 PA Dr 200.00", "2 P1 Cr 214.29", "3 VP Dr 14.29"}},
        {"PR", {"1 PR Cr 200.00", "2 P1 Dr 214.29", "3 VP Cr 14.29"}},
        {"PP", {"1 PA Cr 200.00", "2 P1 Dr 214.29"}},
    };
    for (const char* type : {"PI", "PR", "PP"}) {
        SCOPED_TRACE(type);
        // A medicine's VAT lies inside its MRP: 2 packs at MRP 150.00 hold
        // 2 x 150.00 x 5 / 105 = 14.2857, 14.29 at the company's decimals.
        // The line's amount holds its tax, as the window hands it.
        PurchaseDocument d = invoice(type);
        d.lines.removeLast();
        d.lines[0].tax = m("14.29");
        d.lines[0].amount = m("214.29");
        d.total = m("200");
        d.net = m("214.29");
        d.grand = m("214.29");
        d.roundOff = Money();
        d.roundSign.clear();
        ASSERT_TRUE(saves(d));
        EXPECT_EQ(Money::fromVariant(conn().scalar(
                      "SELECT d.vatamt FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code WHERE "
                      "m.TransType = ?",
                      {type})),
                  m("14.29"));
        EXPECT_EQ(lines(type, 1), posted.at(QString::fromLatin1(type)));
    }
}

// A medicine line handed without its figures (a document other code builds)
// is worked out by the store as every window shows it: the net MRP at the
// company's decimals, the VAT of a unit from it, times the units. 100 packs at
// MRP 112.45 and 12.5 % hold 99.96 and 12.495 a pack, 1249.50 (1249.44 from
// the MRP at once); 7 singles at 3.04 and 14.5 % hold 2.66 and 0.3857, 2.70
// (2.69).
TEST_F(PurchaseStoreTest, ALineWithoutItsFiguresStoresTheVatTheWindowsShow) {
    Restore keep(gDecimalPlaces);
    gDecimalPlaces = 2;
    product("A1", {{"vat", "12.5"}});
    product("B1", {{"vat", "14.5"}});
    settings.details.vatEnabled = true;
    settings.details.taxApplicable = true;
    PurchaseDocument d = invoice();
    PurchaseDocLine& a = d.lines[0];
    a.qty = q("100");
    a.freeQty = q("0");
    a.mrp = m("112.45");
    a.tax = m("1249.50");
    a.amount = m("11249.50");
    PurchaseDocLine& b = d.lines[1];
    b.mrp = m("3.04");
    b.qty = q("7");
    b.tax = m("2.70");
    b.amount = m("90.20");
    d.total = m("10087.50");
    d.net = d.grand = m("11339.70");
    d.roundOff = Money();
    d.roundSign.clear();
    ASSERT_TRUE(saves(d));
    EXPECT_EQ(conn().scalar("SELECT GROUP_CONCAT(CONCAT(PCode, ' ', vatamt + 0) ORDER BY SlNo) FROM transactiondetail")
                  .toString(),
              "A1 1249.5000,B1 2.7000");
    EXPECT_EQ(lines("PI", 1), QStringList({"1 PA Dr 10087.50", "2 P1 Cr 11339.70", "3 VP Dr 1252.20"}));
}

// A non-medicine line's VAT on its free goods is priced from its batch as the
// save leaves it: a batch the save makes, and a stored one whose packing (and
// cf) the line changes. 2 packs at 100 (60) with 5 free: VAT 10 % of 200
// (120) and of the PTR on the free packs, 5 of 10 (of 5) a pack.
TEST_F(PurchaseStoreTest, FreeGoodsVatReadsTheBatchesAsWritten) {
    Restore keep(gTaxInfo);
    gTaxInfo.VatSlabs = true;
    stockfx::addProduct(conn(), {.code = "C1", .category = 1});
    product("C1", {{"Vat", "10"}});
    conn().execute("UPDATE productslab SET VatOn = 1 WHERE pcode = 'C1'");
    batch("C1", "OLD9", "60", 10, "10's");
    settings.details.vatEnabled = settings.details.taxApplicable = settings.details.vatForFree = true;
    PurchaseDocument d = invoice();
    d.lines[0].productCode = d.lines[1].productCode = "C1";
    d.lines[0].batchCode = "NEW9";
    d.lines[0].expiry = QDate(2027, 2, 10);
    d.lines[0].freeQty = q("5");
    d.lines[1] = d.lines[0];
    d.lines[1].gridRow = 2;
    d.lines[1].batchCode = "OLD9";
    d.lines[1].packing = "5's";
    d.lines[1].cf = q("5");
    d.lines[1].purRate = m("60");
    // Each line's amount holds its VAT, its free goods' among it, as the window hands it.
    d.lines[0].tax = m("25");
    d.lines[0].amount = m("225");
    d.lines[1].tax = m("18");
    d.lines[1].amount = m("138");
    d.total = m("320");
    d.net = m("363");
    d.grand = m("363");
    d.roundOff = Money();
    d.roundSign.clear();
    ASSERT_TRUE(saves(d));
    Recordset rs = conn().openRecordset("SELECT vatamt FROM transactiondetail ORDER BY SlNo");
    QStringList vat;
    for (; !rs.eof(); rs.moveNext()) vat << rs.money("vatamt").toString(2);
    EXPECT_EQ(vat, QStringList({"25.00", "18.00"}));
    EXPECT_EQ(lines("PI", 1), QStringList({"1 PA Dr 320.00", "2 P1 Cr 363.00", "3 VP Dr 43.00"}));
}

// A recall reads back what the save wrote: the party of the kind's side, the
// adjustments by their side, the round-off line's size.
TEST_F(PurchaseStoreTest, RecallReadsWhatTheSaveWrote) {
    for (const char* type : {"PI", "PR", "PP"}) {
        SCOPED_TRACE(type);
        PurchaseDocument d = invoice(type, 3);
        d.supplierCode = "D1";
        d.adjustments = {{"Add", "Freight", "FR", m("25")}, {"Less", "Freight", "FR", m("4")}};
        d.grand = m("284");  // 262.50 + 0.50 round-off + 25 - 4
        ASSERT_TRUE(saves(d));
        const auto r = PurchaseStore(conn(), settings).recall(type, 3);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->partyCode, "P1");
        EXPECT_EQ(r->supplierCode, "D1");
        EXPECT_EQ(r->invoiceNo, "INV-7");
        EXPECT_EQ(r->roundOff.toString(2), "0.50");
        ASSERT_EQ(r->lines.size(), 2);
        EXPECT_EQ(r->lines[1].batchCode, "NEW1");
        EXPECT_EQ(r->lines[1].expiry, QDate(2027, 2, 28));
        EXPECT_EQ(r->lines[0].freeQty.toString(), "3");
        QStringList adjustments;
        for (const StoredPurchaseAdjustment& a : r->adjustments)
            adjustments << a.kind + " " + a.ledName + " " + a.amount.toString(2);
        EXPECT_EQ(adjustments, QString(type) == "PP" ? QStringList()
                                                     : QStringList({"Add Freight 25.00", "Less Freight 4.00"}));
    }
    EXPECT_FALSE(PurchaseStore(conn(), settings).recall("PI", 4).has_value());
}

// A document whose totals do not agree with its lines would post a voucher
// whose debits and credits differ: an invoice or a return is refused with
// nothing written; an estimation, outside the books, is saved as it reads.
TEST_F(PurchaseStoreTest, ADocumentWhoseTotalsDisagreeWithItsLinesIsRefused) {
    const struct {
        const char* type;
        const char* refusal;  // empty: saved
    } cases[] = {
        {"PI", "The voucher PI 3 does not balance: debits 288.00, credits 267.00."},
        {"PR", "The voucher PR 3 does not balance: debits 267.00, credits 288.00."},
        {"PP", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        PurchaseDocument d = invoice(c.type, 3);
        d.adjustments = {{"Add", "Freight", "FR", m("25")}, {"Less", "Freight", "FR", m("4")}};
        const QStringList countersBefore = counters();
        // The grand total left at 263, short of the adjustments.
        const Outcome out = save(d);
        if (QString(c.refusal).isEmpty()) {
            EXPECT_TRUE(out.ok()) << out.message().toStdString();
            continue;
        }
        ASSERT_FALSE(out.ok());
        EXPECT_TRUE(out.message().startsWith("Data saving failed")) << out.message().toStdString();
        EXPECT_TRUE(out.message().contains(c.refusal)) << out.message().toStdString();
        EXPECT_EQ(count("transactionmaster"), 0);
        EXPECT_EQ(count("transactiondetail"), 0);
        EXPECT_EQ(count("generalledger"), 0);
        EXPECT_EQ(count("inventory"), 0);
        EXPECT_EQ(stock("A1", "OLD"), "0");
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM productbatch WHERE batchcode = 'NEW1'").toInt(), 0);
        EXPECT_EQ(balance("P1"), "0.00");
        EXPECT_EQ(balance("FR"), "0.00");
        EXPECT_EQ(counters(), countersBefore);
    }
}

TEST_F(PurchaseStoreTest, ReturnAndEstimationMoveStockTheirWay) {
    batch("B1", "NEW1", "12.5");
    ASSERT_TRUE(saves(invoice("PR")));
    EXPECT_EQ(stock("A1", "OLD"), "-23");
    EXPECT_EQ(conn().scalar("SELECT PR FROM inventory WHERE BatchCode = 'OLD'").toDouble(), 23.0);
    EXPECT_EQ(conn().scalar("SELECT LedCodeDr FROM transactionmaster WHERE TransType = 'PR'").toString(), "P1");

    ASSERT_TRUE(saves(invoice("PP")));
    EXPECT_EQ(stock("A1", "OLD"), "-23");
    EXPECT_EQ(conn().scalar("SELECT LedCodeCr FROM transactionmaster WHERE TransType = 'PP'").toString(), "PA");

    // A document made from a material receipt moves no stock and rewrites no batch.
    PurchaseDocument fromReceipt = invoice("PI");
    fromReceipt.mrNo = 12;
    fromReceipt.lines[0].packing = "Strip";
    ASSERT_TRUE(saves(fromReceipt));
    EXPECT_EQ(stock("A1", "OLD"), "-23");
    EXPECT_EQ(conn().scalar("SELECT Packing FROM productbatch WHERE batchcode = 'OLD'").toString(), "10's");
}

TEST_F(PurchaseStoreTest, ResaveAndCancelTakeBackExactly) {
    for (const char* type : {"PI", "PR", "PP"}) {
        SCOPED_TRACE(type);
        SetUp();
        batch("B1", "NEW1", "12.5");
        PurchaseDocument d = invoice(type);
        ASSERT_TRUE(saves(d));
        const QStringList firstLines = lines(type, 1);
        const QString a = stock("A1", "OLD"), pa = balance(d.purchaseLedger()), party = balance("P1");
        // An unchanged re-save leaves every figure as it was: nothing doubled.
        ASSERT_TRUE(saves(d, false));
        EXPECT_EQ(lines(type, 1), firstLines);
        EXPECT_EQ(stock("A1", "OLD"), a);
        EXPECT_EQ(balance(d.purchaseLedger()), pa);
        EXPECT_EQ(balance("P1"), party);
        EXPECT_EQ(count("transactionmaster"), 1);

        QStringList products;
        ASSERT_TRUE(PurchaseStore(conn(), settings).cancel(type, 1, &products).ok());
        EXPECT_EQ(stock("A1", "OLD"), "0");
        EXPECT_EQ(balance(d.purchaseLedger()), "0.00");
        EXPECT_EQ(balance("P1"), "0.00");
        EXPECT_TRUE(lines(type, 1).isEmpty());
        EXPECT_EQ(conn().scalar("SELECT Cancelled FROM transactionmaster WHERE VNo = 1").toInt(), 1);
        EXPECT_EQ(count("transactiondetail"), 2);
        EXPECT_EQ(products.isEmpty(), QString(type) == "PP");
    }
}

// A cancellation also drops the payments made with the document: their
// receipts' ledger lines and cheques, and steps a receipt counter back when it
// still stands at the receipt.
TEST_F(PurchaseStoreTest, CancelDropsPaymentsAndTheirReceipts) {
    ASSERT_TRUE(saves(invoice()));
    conn().execute("INSERT INTO payments (VNo, VType, Mode, Amount, BRNo) VALUES (1, 'PI', 'CA', 100, 7), "
                   "(1, 'PI', 'CQ', 50, 9), (1, 'PI', 'CA', 10, 0)");
    conn().execute("INSERT INTO generalledger (SlNo, VDate, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
                   "(1, CURDATE(), 'CR', 7, 'CA', 100, NULL), (2, CURDATE(), 'CR', 7, 'P1', NULL, 100), "
                   "(1, CURDATE(), 'BR', 9, 'FR', 50, NULL), (2, CURDATE(), 'BR', 9, 'P1', NULL, 50), "
                   "(1, CURDATE(), 'CR', 8, 'CA', 5, NULL), (2, CURDATE(), 'CR', 8, 'SA', NULL, 5)");
    BooksCheck::standVoucherBalances(conn(), "CR", 7);
    BooksCheck::standVoucherBalances(conn(), "BR", 9);
    BooksCheck::standVoucherBalances(conn(), "CR", 8);
    conn().execute("UPDATE paramlist SET ParamValue = '7' WHERE ParamName = 'CR'");
    conn().execute("UPDATE paramlist SET ParamValue = '12' WHERE ParamName = 'BR'");
    conn().execute("DELETE FROM pdcheques");
    conn().execute("DELETE FROM pdchequedetail");
    conn().execute("INSERT INTO pdcheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) VALUES "
                   "(5, 9, CURDATE(), 'BR', 'FR'), (6, 10, CURDATE(), 'BR', 'FR')");
    conn().execute("INSERT INTO pdchequedetail (PDCCode, SlNo, LedCode) VALUES (5, 1, 'P1'), (6, 1, 'P1')");
    conn().execute("DELETE FROM bouncedcheques");
    conn().execute("INSERT INTO bouncedcheques (ChqNo, SlNo, PDCCode, BouncedDate) VALUES ('Q5', 1, 5, CURDATE()), "
                   "('Q6', 1, 6, CURDATE())");

    ASSERT_TRUE(PurchaseStore(conn(), settings).cancel("PI", 1).ok());
    EXPECT_EQ(count("payments"), 0);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM generalledger WHERE VType IN ('CR', 'BR')").toInt(), 2)
        << "only the other receipt's lines stay";
    EXPECT_EQ(balance("CA"), "5.00") << "the other receipt's cash";
    EXPECT_EQ(balance("FR"), "0.00");
    EXPECT_EQ(balance("P1"), "0.00");
    EXPECT_EQ(conn().scalar("SELECT ParamValue FROM paramlist WHERE ParamName = 'CR'").toString(), "6");
    EXPECT_EQ(conn().scalar("SELECT ParamValue FROM paramlist WHERE ParamName = 'BR'").toString(), "12");
    EXPECT_EQ(conn().scalar("SELECT GROUP_CONCAT(PDCCode) FROM pdcheques").toString(), "6");
    EXPECT_EQ(conn().scalar("SELECT GROUP_CONCAT(PDCCode) FROM pdchequedetail").toString(), "6");
    EXPECT_EQ(conn().scalar("SELECT GROUP_CONCAT(PDCCode) FROM bouncedcheques").toString(), "6")
        << "a dropped cheque record's bounces go with it";
}

TEST_F(PurchaseStoreTest, ResaveMovesStockToTheNewDateAndDepot) {
    settings.depotSetting = true;
    PurchaseDocument d = invoice();
    ASSERT_TRUE(saves(d));
    EXPECT_EQ(conn().scalar("SELECT dcode FROM transactionmaster").toInt(), 2);
    EXPECT_EQ(conn().scalar("SELECT Purchase FROM inventory WHERE BatchCode = 'OLD' AND dcode = 2").toDouble(), 23.0);
    d.depot = 3;
    d.date = billDate().addDays(1);
    d.lines[0].qty = q("1");
    ASSERT_TRUE(saves(d, false));
    EXPECT_EQ(conn().scalar("SELECT Purchase FROM inventory WHERE BatchCode = 'OLD' AND dcode = 2").toDouble(), 0.0);
    EXPECT_EQ(conn().scalar("SELECT Purchase FROM inventory WHERE BatchCode = 'OLD' AND dcode = 3 AND InvDate = ?",
                            {d.date})
                  .toDouble(),
              13.0);
    EXPECT_EQ(stock("A1", "OLD"), "13");
}

// A statement that fails at any step leaves nothing of the save behind.
TEST_F(PurchaseStoreTest, FailureAtAnyStepLeavesNothing) {
    const QList<std::pair<const char*, const char*>> steps = {
        {"productbatch", "INSERT"},      {"inventory", "INSERT"},     {"transactionmaster", "INSERT"},
        {"transactiondetail", "INSERT"}, {"generalledger", "INSERT"}, {"accountledger", "UPDATE"},
        {"paramlist", "UPDATE"},         {"product", "UPDATE"},       {"productbatch", "UPDATE"},
    };
    for (const auto& [table, event] : steps) {
        SCOPED_TRACE(table);
        SetUp();
        conn().execute(QStringLiteral("CREATE TRIGGER purchase_fail BEFORE %1 ON %2 FOR EACH ROW "
                                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'")
                           .arg(QString::fromLatin1(event), QString::fromLatin1(table)));
        PurchaseDocument d = invoice();
        d.adjustments = {{"Add", "Freight", "FR", m("25")}};
        const QStringList countersBefore = counters();
        const Outcome out = save(d);
        conn().execute("DROP TRIGGER purchase_fail");
        conn().clearErrors();
        EXPECT_FALSE(out.ok());
        EXPECT_TRUE(out.message().startsWith("Data saving failed")) << out.message().toStdString();
        EXPECT_EQ(count("transactionmaster"), 0);
        EXPECT_EQ(count("transactiondetail"), 0);
        EXPECT_EQ(count("generalledger"), 0);
        EXPECT_EQ(count("inventory"), 0);
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM productbatch WHERE batchcode = 'NEW1'").toInt(), 0);
        EXPECT_EQ(stock("A1", "OLD"), "0");
        EXPECT_EQ(balance("PA"), "0.00");
        EXPECT_EQ(counters(), countersBefore);
    }
}

// Figures the tables would round are refused before anything is written.
TEST_F(PurchaseStoreTest, QuantitiesTheTablesWouldRoundAreRefused) {
    struct Case {
        const char* qty;
        const char* cf;
        const char* message;
    };
    const char* const cf = "The CF of row 1 (product A1) must be a whole number above 0: type the units one pack holds.";
    for (const Case& c : {Case{"2.0005", "10",
                               "The quantities of row 1 (product A1) have more than three decimals: type them to "
                               "three decimals at most."},
                          Case{"2", "2.5", cf}, Case{"2", "0", cf}}) {
        PurchaseDocument d = invoice();
        d.lines[0].qty = Quantity::fromText(c.qty);
        d.lines[0].cf = Quantity::fromText(c.cf);
        const Outcome out = save(d);
        EXPECT_EQ(out.message(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(count("transactionmaster"), 0);
}

// The connection killed in the middle of a save: the server rolls the whole
// document back.
TEST_F(PurchaseStoreTest, AKilledConnectionLeavesNothing) {
    Connection saving;
    saving.open(connectionString());
    const int id = saving.scalar("SELECT CONNECTION_ID()").toInt();
    // The ledger lines wait, so the save is caught half-way.
    conn().execute("CREATE TRIGGER purchase_slow BEFORE INSERT ON generalledger FOR EACH ROW DO SLEEP(2)");
    bool caughtHalfWay = false;
    std::thread killer([&] {
        // Killed once the save waits in its first ledger line.
        caughtHalfWay = waitUntilSessionSleeps(connectionString(), id);
        Connection k;
        k.open(connectionString());
        k.execute(QStringLiteral("KILL %1").arg(id));
    });
    const Outcome out = PurchaseStore(saving, settings).save(invoice(), true, "Purchase Invoice");
    killer.join();
    conn().execute("DROP TRIGGER purchase_slow");
    EXPECT_TRUE(caughtHalfWay) << "the save never reached its ledger lines";
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(count("transactionmaster"), 0);
    EXPECT_EQ(count("inventory"), 0);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM productbatch WHERE batchcode = 'NEW1'").toInt(), 0);
    EXPECT_EQ(stock("A1", "OLD"), "0");
}

// A new document takes its type's turn before it reads: the number and code
// another desk saved while it waited for the turn are passed over.
TEST_F(PurchaseStoreTest, WhatADeskSavedWhileTheSaveWaitedForItsTurnIsPassedOver) {
    // Desk B's ledger lines wait, so B holds the turn half-way through its save.
    conn().execute("CREATE TRIGGER purchase_slow BEFORE INSERT ON generalledger FOR EACH ROW DO SLEEP(0.3)");
    std::atomic<qint64> deskB{0};
    int savedAtB = 0;
    bool okAtB = false;
    std::thread b([&] {
        Connection c;
        c.open(connectionString());
        deskB = c.scalar("SELECT CONNECTION_ID()").toLongLong();
        okAtB = PurchaseStore(c, settings).save(invoice("PI", 50), true, "Purchase Invoice", &savedAtB).ok();
    });
    while (deskB == 0) std::this_thread::yield();
    const bool caught = waitUntilSessionSleeps(connectionString(), deskB);
    Connection a;
    a.open(connectionString());
    int savedAtA = 0;
    const Outcome out = PurchaseStore(a, settings).save(invoice("PI", 50), true, "Purchase Invoice", &savedAtA);
    b.join();
    conn().execute("DROP TRIGGER purchase_slow");
    ASSERT_TRUE(caught) << "desk B never reached its ledger lines";
    ASSERT_TRUE(okAtB);
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    EXPECT_EQ(savedAtB, 50);
    EXPECT_EQ(savedAtA, 51);
    EXPECT_GT(conn().scalar("SELECT Code FROM transactionmaster WHERE TransType = 'PI' AND VNo = 51").toInt(),
              conn().scalar("SELECT Code FROM transactionmaster WHERE TransType = 'PI' AND VNo = 50").toInt());
}

// A new document takes its ledgers last, by its balance update, holding its
// products and batches by then (the order every save takes them in): with
// another desk on its party's ledger it waits at that update alone, its stock
// rows already its own, and goes on once the ledger is free.
TEST_F(PurchaseStoreTest, ANewDocumentWaitsForItsLedgersHoldingItsStock) {
    Connection deskB;
    deskB.open(connectionString());
    deskB.BeginTrans();
    deskB.openRecordset("SELECT Balance FROM accountledger WHERE LedCode = 'P1' FOR UPDATE");
    std::atomic<qint64> deskA{0};
    std::optional<Outcome> outA;
    std::thread a([&] {
        Connection c;
        c.open(connectionString());
        deskA = c.scalar("SELECT CONNECTION_ID()").toLongLong();
        outA = PurchaseStore(c, settings).save(invoice("PI", 60), true, "Purchase Invoice");
    });
    while (deskA == 0) std::this_thread::yield();
    Connection watcher;
    watcher.open(connectionString());
    QString waitsIn;
    for (int i = 0; i < 3000 && !waitsIn.startsWith("UPDATE AccountLedger"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        waitsIn = watcher.scalar("SELECT INFO FROM information_schema.PROCESSLIST WHERE ID = ?", {deskA.load()})
                      .toString();
    }
    const auto heldByA = [&](const char* sql) {
        try {
            watcher.BeginTrans();
            watcher.openRecordset(QString::fromLatin1(sql));
            watcher.RollbackTrans();
            return false;
        } catch (const std::exception&) {
            watcher.RollbackTrans();
            return true;
        }
    };
    const bool product = heldByA("SELECT stock FROM product WHERE pCode = 'B1' FOR UPDATE NOWAIT");
    const bool newBatch = heldByA("SELECT stock FROM productbatch WHERE pcode = 'B1' AND batchcode = 'NEW1' FOR UPDATE NOWAIT");
    deskB.RollbackTrans();
    a.join();
    EXPECT_TRUE(waitsIn.startsWith("UPDATE AccountLedger")) << waitsIn.toStdString();
    EXPECT_TRUE(product);
    EXPECT_TRUE(newBatch);
    ASSERT_TRUE(outA && outA->ok()) << (outA ? outA->message().toStdString() : std::string());
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PI' AND VNo = 60").toInt(), 1);
    EXPECT_NE(balance("P1"), "0.00");
}

// A document gives its stock and books back once: a second cancel (from a view
// no longer current) and a re-save of the cancelled document are refused and
// change nothing.
TEST_F(PurchaseStoreTest, ACancelledDocumentIsNeitherCancelledAgainNorSavedOver) {
    for (const char* type : {"PI", "PR", "PP"}) {
        SCOPED_TRACE(type);
        SetUp();
        batch("B1", "NEW1", "12.5");
        PurchaseDocument d = invoice(type);
        ASSERT_TRUE(saves(d));
        ASSERT_TRUE(PurchaseStore(conn(), settings).cancel(type, 1).ok());
        auto snapshot = [&] {
            return stock("A1", "OLD") + "/" + stock("B1", "NEW1") + "/" + balance(d.purchaseLedger()) + "/" +
                   balance("P1") + "/" + QString::number(count("generalledger")) + "/" +
                   QString::number(count("transactiondetail")) + "/" +
                   conn().scalar("SELECT GROUP_CONCAT(CONCAT(Purchase + 0, ':', PR + 0)) FROM inventory").toString() +
                   "/" + conn().scalar("SELECT Cancelled FROM transactionmaster WHERE VNo = 1").toString();
        };
        const QString cancelled = snapshot();
        EXPECT_TRUE(cancelled.startsWith("0/0/0.00/0.00/0/2/")) << cancelled.toStdString();

        const Outcome again = PurchaseStore(conn(), settings).cancel(type, 1);
        EXPECT_FALSE(again.ok());
        EXPECT_EQ(again.message(), "This bill is already cancelled.");
        EXPECT_EQ(snapshot(), cancelled);

        const Outcome resave = save(d, false);
        EXPECT_FALSE(resave.ok());
        EXPECT_EQ(resave.message(), "This bill is already cancelled.");
        EXPECT_EQ(snapshot(), cancelled);
    }
}

// Desk A recalls invoice 1 and then saves it again or cancels it; meanwhile
// desk B, on its own connection, has saved it again with other figures, or
// cancelled and removed it (and maybe saved a new invoice that took its number
// and, its code counter set back as well, its Code). A acts only on the
// invoice it recalled: otherwise it is refused and B's document stays as B
// left it. Names changed meanwhile in the ledger and product rows do not stop A.
TEST_F(PurchaseStoreTest, ResaveAndCancelActOnlyOnTheInvoiceRecalled) {
    Connection deskB;
    deskB.open(connectionString());
    auto removeAtB = [&] {
        ASSERT_TRUE(PurchaseStore(deskB, settings).cancel("PI", 1).ok());
        deskB.execute("DELETE FROM transactiondetail WHERE Code = 1");
        deskB.execute("DELETE FROM transactionmaster WHERE Code = 1");
    };
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        QString resaveRefusal;  // empty: saved
        QString cancelRefusal;  // empty: cancelled
    } cases[] = {
        {"saved again at B with another quantity",
         [&] {
             PurchaseDocument d = invoice();
             d.lines[1].qty = q("7");
             PurchaseStore b(deskB, settings);
             const auto shownAtB = b.recall("PI", 1);
             ASSERT_TRUE(b.save(d, false, "Purchase Invoice", nullptr, &*shownAtB).ok());
         },
         voucherChangedText(1), voucherChangedDeleteText(1)},
        {"removed at B, number and Code taken by B's new invoice",
         [&] {
             removeAtB();
             restartRunningCodes(deskB);
             PurchaseDocument d = invoice();
             d.remarks = "desk B";
             d.lines.removeLast();
             int taken = 0;
             ASSERT_TRUE(PurchaseStore(deskB, settings).save(d, true, "Purchase Invoice", &taken).ok());
             ASSERT_EQ(taken, 1);
             ASSERT_EQ(deskB.scalar("SELECT Code FROM transactionmaster WHERE VNo = 1").toInt(), 1);
         },
         voucherChangedText(1), voucherChangedDeleteText(1)},
        {"removed at B, number left free", removeAtB, voucherGoneText(1), voucherChangedDeleteText(1)},
        {"supplier and product renamed at B",
         [&] {
             deskB.execute("UPDATE accountledger SET LedName = 'Supplier Prime' WHERE LedCode = 'P1'");
             deskB.execute("UPDATE product SET pName = 'Renamed' WHERE pCode = 'A1'");
         },
         QString(), QString()},
    };
    auto stored = [&] {
        return QString::number(count("transactiondetail")) + "/" + stock("A1", "OLD") + "/" + stock("B1", "NEW1") +
               "/" + balance("PA") + "/" + balance("P1") + "/" + lines("PI", 1).join(',') + "/" +
               conn()
                   .scalar("SELECT GROUP_CONCAT(CONCAT_WS(':', Code, VNo, Amt + 0, Remarks, Cancelled)) "
                           "FROM transactionmaster")
                   .toString() +
               "/" + conn().scalar("SELECT GROUP_CONCAT(CONCAT(Purchase + 0)) FROM inventory").toString();
    };
    for (const auto& c : cases) {
        for (const bool resave : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (resave ? ", A saves again" : ", A cancels"));
            SetUp();
            PurchaseStore deskA(conn(), settings);
            PurchaseDocument d = invoice();
            d.adjustments = {{"Add", "Freight", "FR", m("25")}};
            d.grand = m("288");
            ASSERT_TRUE(deskA.save(d, true, "Purchase Invoice").ok());
            const auto shown = deskA.recall("PI", 1);
            ASSERT_TRUE(shown.has_value());
            c.meanwhile();
            const QString before = stored();

            const QString refusal = resave ? c.resaveRefusal : c.cancelRefusal;
            d.lines[0].qty = q("3");
            const Outcome out = resave ? deskA.save(d, false, "Purchase Invoice", nullptr, &*shown)
                                       : deskA.cancel("PI", 1, nullptr, &*shown);
            if (refusal.isEmpty()) {
                EXPECT_TRUE(out.ok()) << out.message().toStdString();
                continue;
            }
            EXPECT_FALSE(out.ok());
            EXPECT_EQ(out.message(), refusal);
            EXPECT_EQ(stored(), before) << "nothing written";
        }
    }
    // A re-save over a stored document that names no recalled one is refused as well.
    SetUp();
    PurchaseDocument d = invoice();
    ASSERT_TRUE(saves(d));
    PurchaseStore deskA(conn(), settings);
    const QString before = stored();
    d.lines[0].qty = q("3");
    EXPECT_EQ(deskA.save(d, false, "Purchase Invoice").message(), voucherChangedText(1));
    EXPECT_EQ(stored(), before);
}

TEST_F(PurchaseStoreTest, NumbersAndCounter) {
    // A number another desk took meanwhile: the next free one.
    ASSERT_TRUE(saves(invoice("PI", 4)));
    int saved = 0;
    ASSERT_TRUE(saves(invoice("PI", 4), true, &saved));
    EXPECT_EQ(saved, 5);
    EXPECT_EQ(lines("PI", 5).size(), 3);
    EXPECT_EQ(conn().scalar("SELECT MAX(Code) FROM transactionmaster").toInt(), 2);

    // A new batch is numbered on from the largest of the program's own bar
    // codes (a maker's code of eight digits is none of them).
    conn().execute("UPDATE productbatch SET barcode = 250 WHERE batchcode = 'OLD'");
    batch("B1", "MAKER", "10");
    conn().execute("UPDATE productbatch SET barcode = 12345678 WHERE batchcode = 'MAKER'");
    PurchaseDocument coded = invoice("PI", 200);
    coded.lines[1].batchCode = "NEW2";
    ASSERT_TRUE(saves(coded));
    EXPECT_EQ(conn().scalar("SELECT barcode FROM productbatch WHERE batchcode = 'NEW2'").toInt(), 251);

    // The type's counter row after a save: a numbering start (type 3) ahead of
    // the saved number stays, one it reached is used up; a counter (any other
    // type) moves up to a new number, never down, and a re-save leaves it.
    struct Case {
        int type;
        const char* before;
        int number;
        bool isNew;
        const char* after;
    };
    const QList<Case> cases = {
        {3, "125", 120, true, "125"}, {3, "125", 130, true, "0"},   {3, "140", 140, false, "0"},
        {0, "125", 121, true, "125"}, {0, "125", 131, true, "131"}, {0, "1", 150, false, "1"},
        {0, "x", 160, true, "160"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.before << " " << c.number << (c.isNew ? " new" : ""));
        if (!c.isNew && !saves(invoice("PI", c.number))) FAIL();
        conn().execute("UPDATE paramlist SET ParamType = ?, ParamValue = ? WHERE ParamName = 'PI'", {c.type, c.before});
        ASSERT_TRUE(saves(invoice("PI", c.number), c.isNew));
        EXPECT_EQ(conn().scalar("SELECT ParamValue FROM paramlist WHERE ParamName = 'PI'").toString(), c.after);
    }
}

// A new document's counter row is decided by the program from the row its
// first statement read: it must come out as the server's own rule over the
// stored text would (digits alone, one line end after them, are a number; any
// other text, and null, 0), and a row that would stay as it is is not written.
TEST_F(PurchaseStoreTest, TheNewDocumentsCounterFollowsTheServersRule) {
    const QVariant null(QMetaType::fromType<QString>());
    struct Case {
        int type;
        QVariant value;
        int number;
    };
    const QList<Case> cases = {
        {3, "125", 120},  {3, "125", 125}, {3, "125", 126}, {3, "0", 5},       {3, "00", 5},
        {3, null, 5},     {3, "", 5},      {3, "x9", 5},    {3, "007", 6},     {3, "007", 7},
        {3, "12\n", 12},  {3, "12\n", 11}, {3, " 12", 11},  {3, "-5", 1},      {3, "99999999999999999999", 2147483647},
        {0, "125", 124},  {0, "125", 125}, {0, "125", 126}, {0, null, 1},      {0, "x", 160},
        {0, "007", 8},    {0, "007", 7},   {0, "12\n", 13}, {0, "1.5", 1},     {0, "99999999999999999999", 2147483647},
        {5, "3", 4},      {-1, "3", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " '" << c.value.toString().toStdString() << "' " << c.number);
        const QVariant server = conn().scalar(
            "SELECT CASE WHEN ? = 3 AND n <= ? THEN '0' WHEN ? <> 3 AND n < ? THEN CAST(? AS CHAR) ELSE v END FROM "
            "(SELECT v, CASE WHEN v REGEXP '^[0-9]+$' THEN CAST(v AS DECIMAL(20,0)) ELSE 0 END AS n FROM "
            "(SELECT CAST(? AS CHAR) AS v) x) y",
            {c.type, c.number, c.type, c.number, c.number, c.value});
        const std::optional<QString> next = counterAfterNewDocument(c.type, c.value, c.number);
        const bool unchanged = server.isNull() == c.value.isNull() && server.toString() == c.value.toString();
        EXPECT_EQ(next.has_value(), !unchanged) << "server gives '" << server.toString().toStdString() << "'";
        if (next) {
            EXPECT_EQ(*next, server.toString());
        }
    }
}

// A new document takes the code the code counter gives (takeTransactionCode):
// one past the counter or past the largest Code stored, a counter of other
// text or none the long way; a company without the type's counter row gets it.
TEST_F(PurchaseStoreTest, NewDocumentsTakeTheCodeTheCounterGives) {
    const auto setCounter = [&](const char* name, const char* value) {
        conn().execute("UPDATE paramlist SET ParamValue = ? WHERE ParamName = ?", {value, name});
    };
    struct Case {
        const char* what;
        std::function<void()> state;
    };
    const QList<Case> cases = {
        {"counter ahead of the codes", [&] { setCounter("TransactionCode", "40"); }},
        {"codes stored past the counter", [&] { setCounter("TransactionCode", "1"); }},
        {"counter of other text", [&] { setCounter("TransactionCode", "x7"); }},
        {"no counter row", [&] { conn().execute("DELETE FROM paramlist WHERE ParamName = 'TransactionCode'"); }},
        {"no row for the type's counter", [&] { conn().execute("DELETE FROM paramlist WHERE ParamName = 'PI'"); }},
    };
    int number = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.state();
        conn().BeginTrans();
        const int expected = takeTransactionCode(conn());
        conn().RollbackTrans();
        ASSERT_TRUE(saves(invoice("PI", ++number)));
        EXPECT_EQ(conn().scalar("SELECT Code FROM transactionmaster WHERE TransType = 'PI' AND VNo = ?", {number}).toInt(),
                  expected);
        EXPECT_EQ(conn().scalar("SELECT ParamValue FROM paramlist WHERE ParamName = 'TransactionCode'").toString(),
                  QString::number(expected));
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM paramlist WHERE ParamName = 'PI'").toInt(), 1);
    }
}

// Ledger lines that stand under a new document's number and date keep their
// slots: the save leaves them and writes none over them; lines of another
// date are no slots of it.
TEST_F(PurchaseStoreTest, LinesStandingUnderTheNumberKeepTheirSlots) {
    struct Case {
        int days;  // the standing lines' date after the bill's
        QStringList expected;
    };
    const QList<Case> cases = {
        {0, {"1 PA Dr 262.50", "2 P1 Cr 262.50"}},
        {1, {"1 PA Dr 262.50", "1 PA Dr 262.50", "2 P1 Cr 262.50", "2 P1 Cr 262.50"}},
    };
    int number = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        ++number;
        conn().execute("INSERT INTO generalledger (SlNo, VDate, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
                       "(1, ?, 'PI', ?, 'PA', 262.5, NULL), (2, ?, 'PI', ?, 'P1', NULL, 262.5)",
                       {billDate().addDays(c.days), number, billDate().addDays(c.days), number});
        BooksCheck::standVoucherBalances(conn(), "PI", number);
        PurchaseDocument d = invoice("PI", number);
        d.roundOff = Money();
        d.roundSign.clear();
        d.grand = d.total;
        ASSERT_TRUE(saves(d));
        EXPECT_EQ(lines("PI", number), c.expected);
        // The voucher holds the lines stood beside the save's: the document is
        // held to it by no rule of the books check.
        if (c.days != 0) BooksCheck::standDocumentsByHand(conn());
    }
}

// The Save button's short way: the save's first statement reads the party's
// checks as readPartySaveChecks reads them (the number under the type's
// turn); where they pass the document is saved, and where they do not
// nothing is written and nothing stays locked.
TEST_F(PurchaseStoreTest, ASaveReadingItsChecksStopsBeforeWritingWhereTheyDoNotPass) {
    conn().execute("UPDATE accountledger SET crlimit = -100 WHERE LedCode = 'P1'");
    ASSERT_TRUE(saves(invoice("PI", 1)));
    struct Case {
        int number;
        const char* name;
        bool pass;
    } cases[] = {
        {1, "Supplier One ", false},  // the number taken
        {2, "Supplier One", false},
        {2, "Freight", false},  // another ledger's head under the name, the party's figures by its code
        {2, "Supplier One ", true},
    };
    const int countersBefore = conn().scalar("SELECT COUNT(*) FROM paramlist WHERE ParamValue <> '0'").toInt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        SCOPED_TRACE(c.name);
        PurchaseDocument d = invoice("PI", c.number);
        d.partyName = QString::fromLatin1(c.name);
        const PartySaveReads before = readPartySaveChecks(conn(), d.number, d.type, d.partyName, d.partyCode);
        const int documents = count("transactionmaster"), batches = count("productbatch"), rows = count("inventory");
        std::optional<PartySaveReads> read;
        int saved = 0;
        const auto out = PurchaseStore(conn(), settings).saveNewIfChecksPass(
            d, "Purchase Invoice",
            [&](const PartySaveReads& r) {
                read = r;
                return c.pass;
            },
            &saved);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->numberTaken, before.numberTaken);
        EXPECT_EQ(read->groupCode, before.groupCode);
        EXPECT_EQ(read->limit.isNull(), before.limit.isNull());
        EXPECT_EQ(Money::fromVariant(read->limit), Money::fromVariant(before.limit));
        EXPECT_EQ(Money::fromVariant(read->balance), Money::fromVariant(before.balance));
        EXPECT_FALSE(conn().inTransaction());
        if (c.pass) {
            ASSERT_TRUE(out && out->ok()) << (out ? out->message().toStdString() : std::string("stopped"));
            EXPECT_EQ(saved, c.number);
            EXPECT_EQ(count("transactionmaster"), documents + 1);
            EXPECT_EQ(lines("PI", c.number).size(), 3);
            continue;
        }
        EXPECT_FALSE(out);
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(count("transactionmaster"), documents);
        EXPECT_EQ(count("productbatch"), batches);
        EXPECT_EQ(count("inventory"), rows);
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM paramlist WHERE ParamValue <> '0'").toInt(), countersBefore);
        // The turn, the products and the batches it locked are free again.
        Connection other;
        other.open(connectionString());
        other.BeginTrans();
        EXPECT_NO_THROW(other.openRecordset("SELECT * FROM paramlist WHERE ParamName = 'PI' FOR UPDATE NOWAIT"));
        EXPECT_NO_THROW(other.openRecordset("SELECT * FROM product WHERE pCode = 'A1' FOR UPDATE NOWAIT"));
        EXPECT_NO_THROW(
            other.openRecordset("SELECT * FROM productbatch WHERE pcode = 'A1' AND batchcode = 'OLD' FOR UPDATE NOWAIT"));
        other.RollbackTrans();
    }
}

TEST_F(PurchaseStoreTest, ChecksRefuseInOrder) {
    Restore keep(gPeriodFrom, gPeriodTo);
    gPeriodFrom = QDate(2025, 4, 1);
    gPeriodTo = QDate(2026, 3, 31);
    ASSERT_TRUE(saves(invoice("PI", 1)));
    conn().execute("UPDATE transactionmaster SET FVNo = '12'");
    struct Case {
        std::function<void(PurchaseDocument&)> change;
        bool isNew;
        const char* message; // empty: accepted
        const char* focus;
    };
    const QDate today = billDate();
    const QList<Case> cases = {
        {[](PurchaseDocument&) {}, true, "", ""},
        {[](PurchaseDocument& d) { d.number = 0; }, true, "Enter a Voucher No", "TxtVNo"},
        {[](PurchaseDocument& d) { d.depot = -1; }, true, "Select a Depot", "bcDepot"},
        {[](PurchaseDocument& d) { d.partyCode.clear(); }, true, "Select a Party's Account", "bcPartyAcc"},
        {[](PurchaseDocument& d) { d.total = Money(); }, true, "No valid data in grid to save ...!", "flxProd"},
        {[](PurchaseDocument& d) { d.mrNo = 12; }, true, "Purchase Invoice with MR No.12 already exist", "txtMRNo"},
        {[](PurchaseDocument& d) { d.mrNo = 12; }, false, "", ""},
        {[](PurchaseDocument& d) {
             d.lines[1].batchCode = "NEW2";
             d.lines[1].expiry = QDate();
         },
         true, "The batch NEW2 of product B1 in row 2 is new: enter its expiry month before saving.", "flxProd"},
        {[](PurchaseDocument& d) { d.lines[0].expiry = QDate(); }, true, "", ""},
        {[](PurchaseDocument& d) { d.adjustments = {{"Add", "Nobody", "", m("1")}}; }, true,
         "The adjustment account Nobody is not a ledger: choose an account from the ledger list.", "flxadjust"},
        {[](PurchaseDocument& d) { d.date = QDate(2025, 3, 31); }, true,
         "Transaction Should be with in the Financial Period", "dtpDate"},
        {[](PurchaseDocument& d) { d.date = QDate(2026, 4, 1); }, true,
         " Transaction Should be with in the Financial Period", "dtpDate"},
        {[&](PurchaseDocument& d) { d.date = today.addDays(1); }, true, " Transaction cannot be on a future date",
         "dtpDate"},
    };
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        PurchaseDocument d = invoice("PI", 2);
        cases[i].change(d);
        const auto refusal = checkPurchase(conn(), d, cases[i].isNew, false, false, today);
        EXPECT_EQ(refusal ? refusal->message : QString(), QString::fromLatin1(cases[i].message));
        EXPECT_EQ(refusal ? refusal->focus : QString(), QString::fromLatin1(cases[i].focus));
    }
}

} // namespace

namespace {
TEST_F(PurchaseStoreTest, IsNewBatchComparesTrimmedCodes) {
    PurchaseStore store(conn(), settings);
    EXPECT_FALSE(store.IsNewBatch(" A1 ", " OLD "));
    EXPECT_TRUE(store.IsNewBatch("A1", "NEW9"));
}
} // namespace

namespace {
// The codes the save reads ahead of the lines' taxes are those of the cells
// the taxes are then worked from: the typed cells' when their product code
// is set (their batch too, even where it differs from the line's), else the
// line's own.
TEST(PurchaseDocLineTest, CodesAreThoseOfTheBuiltCells) {
    const struct {
        const char* cellProduct;
        const char* cellBatch;
        const char* product;  // builtCodes' product and batch
        const char* batch;
    } cases[] = {{"", "", "P1", "B1"},           // nothing typed: the line's
                 {"", "CB", "P1", "B1"},         // a batch cell alone is not typed cells
                 {" P1 ", "CB", " P1 ", "CB"},   // typed: as the cells hold them
                 {"P9", "", "P9", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cellProduct) + "/" + c.cellBatch);
        PurchaseDocLine l;
        l.productCode = QStringLiteral("P1");
        l.batchCode = QStringLiteral("B1");
        l.qty = Quantity::fromText(QStringLiteral("2"));
        l.cells.productCode = QString::fromLatin1(c.cellProduct);
        l.cells.batchCode = QString::fromLatin1(c.cellBatch);
        l.cells.quantity = QStringLiteral("7");
        const VoucherLine codes = l.builtCodes(), cells = l.builtCells();
        EXPECT_EQ(codes.productCode, QString::fromLatin1(c.product));
        EXPECT_EQ(codes.batchCode, QString::fromLatin1(c.batch));
        EXPECT_EQ(codes.productCode, cells.productCode);
        EXPECT_EQ(codes.batchCode, cells.batchCode);
        EXPECT_EQ(cells.quantity, l.cellsTyped() ? QStringLiteral("7") : l.qty.toString());
    }
}
} // namespace
