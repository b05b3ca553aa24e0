#include "sales/OlderInvoiceStore.h"
#include "support/BooksCheck.h"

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

// Two lines worth 1000: P1 two packs of 10 at 400 with one pack free, taxed
// 4% GST/CST and 1% AST (32 and 8), P2 two singles at 100; the totals as the
// window's labels give them.
SalesDocument invoice(const char* party, const char* partyName, const char* net) {
    SalesDocument d;
    d.form = SalesDocument::Form::OlderInvoice;
    d.type = QStringLiteral("SI");
    d.date = QDate(2026, 6, 15);
    d.partyCode = QString::fromLatin1(party);
    d.partyName = QString::fromLatin1(partyName);
    d.salesAccount = QStringLiteral("SA");
    d.depotCode = 1;
    d.remarks = QStringLiteral("counter 3");
    SalesDocument::Line a;
    a.productCode = QStringLiteral("P1");
    a.batchCode = QStringLiteral("B1");
    a.packing = QStringLiteral("10's");
    a.qty = q("2");
    a.freeQty = q("10");  // one pack free, in base units
    a.rate = m("400");
    a.amount = m("800");
    a.tax1 = m("32");
    a.tax3 = m("8");
    a.astAmount = m("8");
    a.vatRate = m("5");
    a.tax = m("40");
    a.rateId = 0;
    SalesDocument::Line b;
    b.productCode = QStringLiteral("P2");
    b.batchCode = QStringLiteral("Z1");
    b.packing = QStringLiteral("Single");
    b.qty = q("2");
    b.rate = m("100");
    b.amount = m("200");
    d.lines = {a, b};
    d.grossTotal = m("1000");
    d.grandTotal = m(net);
    d.netTotal = m(net);
    return d;
}

SalesDocument::Payment pay(const char* mode, const char* ledger, const char* amount, const char* number = "",
                           const char* type = "") {
    SalesDocument::Payment p;
    p.mode = QString::fromLatin1(mode);
    p.ledgerCode = QString::fromLatin1(ledger);
    p.amount = m(amount);
    p.number = QString::fromLatin1(number);
    p.cardType = QString::fromLatin1(type);
    p.date = QStringLiteral("15/Jun/2026");
    return p;
}

}  // namespace

// Products P1 (batch B1, packs of 10) and P2 (batch Z1, singles), 500 in stock
// each; a debtor "D1" (Ravi Stores), a cash ledger "CS1" (Counter Cash, under
// "Cash in hand"), a bank "BK1" (City Bank), "FR" (Freight), "DSC" (Discount
// Given) and the insurance company's ledger "IC1" (Star Health).
class OlderInvoiceSaveTest : public ProgramCompanyDbTest {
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
        for (const char* t : {"TransactionMaster", "TransactionDetail", "Inventory", "GeneralLedger", "Payments",
                              "PDCheques", "PDChequeDetail", "ProductBatch", "Product"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec("DELETE FROM AccountLedger WHERE LedCode IN ('D1', 'CS1', 'BK1', 'FR', 'DSC', 'IC1')");
        exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('D1', 'Ravi Stores', 9, 0), "
             "('CS1', 'Counter Cash', 11, 0), ('BK1', 'City Bank', 10, 0), ('FR', 'Freight', 40, 0), "
             "('DSC', 'Discount Given', 40, 0), ('IC1', 'Star Health', 9, 0)");
        exec("UPDATE AccountLedger SET Balance = 0");
        exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('SI', 3, '0'), ('SR', 3, '0'), "
             "('CR', 3, '0'), ('BR', 3, '0') ON DUPLICATE KEY UPDATE ParamValue = '0'");
        exec("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('P1', 'Paracetamol', 'G1', 500), "
             "('P2', 'Zinc Syrup', 'G1', 500)");
        exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, status) "
             "VALUES ('P1', 'B1', '2028-06-30', 400, 450, 10, '10''s', 500, 1), "
             "('P2', 'Z1', '2028-03-31', 100, 120, 1, NULL, 500, 1)");
        BooksCheck::standOpeningStock(conn());
    }
    static void exec(const QString& sql) { conn().execute(sql); }
    static void exec(const char* sql) { conn().execute(QString::fromLatin1(sql)); }
    static QString text(const QString& sql, const QVariantList& params = {}) {
        return conn().scalar(sql, params).toString();
    }
    static QString voucher(const char* type, int vno) {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', SlNo, LedCode, COALESCE(DbAmt + 0e0, '-'), "
                                   "COALESCE(CrAmt + 0e0, '-'), Particulars, blnAdjust) ORDER BY blnAdjust, SlNo, "
                                   "LedCode SEPARATOR ' ') FROM GeneralLedger WHERE VType = ? AND VNo = ?"),
                    {QString::fromLatin1(type), vno});
    }
    static QString balances() {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(LedCode, '=', Balance + 0e0) ORDER BY LedCode) FROM "
                                   "AccountLedger WHERE Balance <> 0"));
    }
    static QString unbalanced() {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(VType, VNo)) FROM (SELECT VType, VNo FROM GeneralLedger "
                                   "GROUP BY VType, VNo HAVING SUM(COALESCE(DbAmt, 0)) <> SUM(COALESCE(CrAmt, 0))) x"));
    }
    static QString stock() {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(p.pCode, ':', p.stock + 0e0, '/', b.Stock + 0e0, '/', "
                                   "(SELECT COALESCE(SUM(Sales), 0) + 0e0 FROM Inventory i WHERE i.PCode = b.pcode)) "
                                   "ORDER BY p.pCode) FROM Product p JOIN ProductBatch b ON b.pcode = p.pCode"));
    }
    Outcome save(const SalesDocument& d, bool isNew = true, SalesSave::Result* r = nullptr) {
        return SalesSave(conn(), settings()).save(d, isNew, r, recalled_ ? &*recalled_ : nullptr);
    }
    void recall(int vno) { recalled_ = SalesSave(conn(), settings()).recall(QStringLiteral("SI"), vno); }

    std::optional<SalesSave::Stored> recalled_;

private:
    qint16 savedDepot_ = 0;
};

// The ledger plan: the net less the add/less total to the sales account, an
// insurance company's contribution, the party the rest; a cash customer's
// payment rows in the invoice itself and the rest in its cash. The sales,
// company and party lines are line 1, a cash customer's payment lines and its
// rest follow on, the add/less lines are numbered from 1. Every voucher
// balances, each case from fresh books.
TEST_F(OlderInvoiceSaveTest, LedgerPlanOfEachCase) {
    const struct {
        const char* what;
        const char *party, *name, *net;
        QList<SalesDocument::Adjustment> adjustments;
        const char* company;
        const char* contribution;
        QList<SalesDocument::Payment> payments;
        const char* expected;  // the "SI" voucher's lines
        const char* bank;      // the "BR" voucher 1, if any
    } cases[] = {
        {"credit party", "D1", "Ravi Stores", "1000", {}, "", "0", {},
         "1/D1/1000/-/Sales Account/0 1/SA/-/1000/Ravi Stores/0", ""},
        {"an Add row", "D1", "Ravi Stores", "1050", {{true, "Freight", m("50")}}, "", "0", {},
         "1/D1/1050/-/Sales Account/0 1/SA/-/1000/Ravi Stores/0 1/FR/-/50/Ravi Stores/1", ""},
        {"a Less row", "D1", "Ravi Stores", "950", {{false, "Discount Given", m("50")}}, "", "0", {},
         "1/D1/950/-/Sales Account/0 1/SA/-/1000/Ravi Stores/0 1/DSC/50/-/Ravi Stores/1", ""},
        {"an Add and a Less row", "D1", "Ravi Stores", "1000",
         {{true, "Freight", m("50")}, {false, "Discount Given", m("50")}}, "", "0", {},
         "1/D1/1000/-/Sales Account/0 1/SA/-/1000/Ravi Stores/0 1/FR/-/50/Ravi Stores/1 2/DSC/50/-/Ravi Stores/1", ""},
        {"an insurance company's contribution", "D1", "Ravi Stores", "1000", {}, "IC1", "300", {},
         "1/D1/700/-/Sales Account/0 1/IC1/300/-/Sales Account/0 1/SA/-/1000/Ravi Stores/0", ""},
        {"a cash customer paying part by card", "CS1", "Counter Cash", "1000", {}, "", "0",
         {pay("Credit Card", "BK1", "600", "1234", "Visa")},
         "1/SA/-/1000/Counter Cash/0 2/CRR/600/-/Sales Account/0 3/CS1/400/-/Sales Account/0",
         "1/BK1/600/-/Card Receipts (Cash Sales)/0 2/CRR/-/600/City Bank/0"},
        {"a cash customer with a contribution: the rest less the contribution", "CS1", "Counter Cash", "1000", {},
         "IC1", "300", {pay("Cash", "CS1", "600")},
         "1/IC1/300/-/Sales Account/0 1/SA/-/1000/Counter Cash/0 2/CS1/600/-/Sales Account/0 "
         "3/CS1/100/-/Sales Account/0",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        SalesDocument d = invoice(c.party, c.name, c.net);
        d.adjustments = c.adjustments;
        d.companyLedger = QString::fromLatin1(c.company);
        d.companyContribution = m(c.contribution);
        d.payments = c.payments;
        ASSERT_TRUE(save(d).ok());
        EXPECT_EQ(voucher("SI", 1), QString::fromLatin1(c.expected));
        EXPECT_EQ(voucher("BR", 1), QString::fromLatin1(c.bank));
        EXPECT_EQ(unbalanced(), QString());
        EXPECT_EQ(text("SELECT CONCAT_WS('|', LedCodeCr, Amt + 0e0, CompanyLed, CompContribution + 0e0) FROM "
                       "TransactionMaster"),
                  QStringLiteral("SA|1000|") + (*c.company ? QString::fromLatin1(c.company) : QStringLiteral("0")) +
                      "|" + QString::fromLatin1(c.contribution));
    }
}

// A credit party paying by cash, card and cheque: a cash receipt and two bank
// receipts with their cheque records, the card kept by its last four digits;
// stock leaves as (quantity + free) x cf and the free units are stored as they
// left. A re-save after a recall changes the books by the difference only;
// the cancel gives everything back.
TEST_F(OlderInvoiceSaveTest, PaymentsResaveAndCancel) {
    SalesDocument d = invoice("D1", "Ravi Stores", "1000");
    d.payments = {pay("Cash", "CS1", "100"), pay("Credit Card", "BK1", "200", "1234", "Visa"),
                  pay("Cheque", "BK1", "300", "778899")};
    SalesSave::Result r;
    ASSERT_TRUE(save(d, true, &r).ok());
    EXPECT_EQ(r.voucherNo, 1);
    EXPECT_EQ(voucher("CR", 1), QStringLiteral("1/CS1/100/-/Ravi Stores/0 2/D1/-/100/Counter Cash/0"));
    EXPECT_EQ(voucher("BR", 1), QStringLiteral("1/BK1/200/-/Ravi Stores/0 2/D1/-/200/City Bank/0"));
    EXPECT_EQ(voucher("BR", 2), QStringLiteral("1/BK1/300/-/Ravi Stores/0 2/D1/-/300/City Bank/0"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', Mode, COALESCE(CCNo, ''), COALESCE(CardType, ''), Bank, "
                   "Amount + 0e0, BRNo) ORDER BY BRNo, Mode) FROM Payments"),
              QStringLiteral("CA///CS1/100/1,CC/1234/VC/BK1/200/1,CQ/778899//BK1/300/2"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', c.Comments, d.LedCode, d.ChqNo, d.ChqStatus) ORDER BY c.VNo) "
                   "FROM PDCheques c JOIN PDChequeDetail d ON d.PDCCode = c.PDCCode"),
              QStringLiteral("Bank Receipt by CreditCard/D1/1234/0,Bank Receipt by Cheque/D1/778899/0"));
    EXPECT_EQ(balances(), QStringLiteral("BK1=500,CS1=100,D1=400,SA=-1000"));
    EXPECT_EQ(stock(), QStringLiteral("P1:470/470/30,P2:498/498/2"));
    // The tax columns hold amounts (the VAT its rate), as every reader of the lines takes them.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', Qty + 0e0, FreeQty + 0e0, cf, taxamt + 0e0, tax + 0e0, "
                   "tax2 + 0e0, ast + 0e0, astamt + 0e0, vat + 0e0, RateID) ORDER BY SlNo) FROM TransactionDetail"),
              QStringLiteral("2/10/10/40/32/0/8/8/5/0,2/0/1/0/0/0/0/0/0"));
    // What the sales tax register sums of a bill: its taxable lines' taxes 1-3.
    EXPECT_EQ(text("SELECT SUM(CASE WHEN tax <> 0 THEN tax + IFNULL(tax2, 0) + IFNULL(ast, 0) END) + 0e0 FROM "
                   "TransactionDetail"),
              QStringLiteral("40"));
    EXPECT_EQ(unbalanced(), QString());

    // Recalled, one pack less and the cheque dropped: saved again over itself.
    recall(1);
    ASSERT_TRUE(recalled_);
    EXPECT_EQ(recalled_->lines.at(0).tax1, m("32"));
    SalesDocument e = d;
    e.voucherNo = 1;
    e.lines[0].qty = q("1");
    e.lines[0].amount = m("400");
    e.grossTotal = e.netTotal = e.grandTotal = m("600");
    e.payments.removeLast();
    ASSERT_TRUE(save(e, false).ok());
    EXPECT_EQ(balances(), QStringLiteral("BK1=200,CS1=100,D1=300,SA=-600"));
    EXPECT_EQ(stock(), QStringLiteral("P1:480/480/20,P2:498/498/2"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM PDCheques"), QStringLiteral("1"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), QStringLiteral("1"));
    EXPECT_EQ(unbalanced(), QString());

    recall(1);
    QStringList codes;
    ASSERT_TRUE(OlderInvoiceStore(conn()).remove(1, &codes, &*recalled_).ok());
    EXPECT_EQ(balances(), QString());
    EXPECT_EQ(stock(), QStringLiteral("P1:500/500/0,P2:500/500/0"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM Payments), (SELECT COUNT(*) FROM PDCheques), "
                   "(SELECT COUNT(*) FROM GeneralLedger), (SELECT Cancelled FROM TransactionMaster))"),
              QStringLiteral("0|0|0|1"));
    recall(1);
    EXPECT_FALSE(save(e, false).ok()) << "a cancelled invoice is not saved over";
}

// Free units stored and moved agree with free goods off too; an account the
// ledgers do not know stops the save and nothing is written; an invoice made
// from a challan moves no stock, and its re-save leaves no second document.
TEST_F(OlderInvoiceSaveTest, FreeUnitsUnknownAccountsAndChallanInvoices) {
    SalesDocument d = invoice("D1", "Ravi Stores", "1000");
    ASSERT_TRUE(SalesSave(conn(), settings(false)).save(d, true).ok());
    EXPECT_EQ(stock(), QStringLiteral("P1:480/480/20,P2:498/498/2"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(FreeQty + 0e0 ORDER BY SlNo) FROM TransactionDetail"), QStringLiteral("0,0"));
    recall(1);
    ASSERT_TRUE(OlderInvoiceStore(conn()).remove(1, nullptr, &*recalled_).ok());
    EXPECT_EQ(stock(), QStringLiteral("P1:500/500/0,P2:500/500/0"));

    reset();
    recalled_.reset();
    SalesDocument bad = invoice("D1", "Ravi Stores", "1050");
    bad.adjustments = {{true, "No Such Ledger", m("50")}};
    const Outcome refused = save(bad);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("No Such Ledger")));
    SalesDocument badBank = invoice("D1", "Ravi Stores", "1000");
    badBank.payments = {pay("Cheque", "0", "100", "1")};
    EXPECT_FALSE(save(badBank).ok());
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster") + text("SELECT COUNT(*) FROM GeneralLedger"),
              QStringLiteral("00"));

    SalesDocument fromChallan = invoice("D1", "Ravi Stores", "1000");
    fromChallan.deliveryNoteNo = QStringLiteral("7");
    ASSERT_TRUE(save(fromChallan).ok());
    recall(1);
    fromChallan.voucherNo = 1;
    ASSERT_TRUE(save(fromChallan, false).ok());
    EXPECT_EQ(stock(), QStringLiteral("P1:500/500/0,P2:500/500/0"));
    EXPECT_EQ(text("SELECT CONCAT(COUNT(*), '/', MAX(RefNo)) FROM TransactionMaster"), QStringLiteral("1/7"));
    EXPECT_EQ(balances(), QStringLiteral("D1=1000,SA=-1000"));
}

// A company's terms for a product's group are found by the group's code as
// the server compares codes (letter case and trailing blanks aside), never
// as a pattern: a product of group "G_" or "G%" takes no terms of group G1.
TEST_F(OlderInvoiceSaveTest, CompanyTermsFoundByTheGroupsCode) {
    OlderInvoiceStore store(conn());
    const struct {
        const char *productGroup, *termsGroup;
        bool found;
    } cases[] = {{"G1", "G1", true}, {"G1", "g1 ", true}, {"G_", "G1", false}, {"G%", "G1", false}};
    exec("DELETE FROM Insurance");
    exec("INSERT INTO Insurance (CompanyID, CompanyName, CompanyType, companyaddress, InsuranceID, AccountCode) VALUES "
         "(3, 'Acme', 'Working', '', 0, 'D1')");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.productGroup) + " / " + c.termsGroup);
        exec("DELETE FROM discount");
        exec("DELETE FROM Product WHERE pCode = 'P9'");
        conn().execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('P9', 'Gauze', ?, 0)"),
                       {QString::fromLatin1(c.productGroup)});
        conn().execute(QStringLiteral("INSERT INTO discount (DiscID, CompanyID, ProdGroup, CompContribution, Disc) "
                                      "VALUES (1, 3, ?, 30, 5)"),
                       {QString::fromLatin1(c.termsGroup)});
        EXPECT_EQ(store.insuranceDiscount(QStringLiteral("P9"), 3).found, c.found);
    }
    exec("DELETE FROM Product WHERE pCode = 'P9'");
    exec("DELETE FROM Insurance");
    exec("DELETE FROM discount");
}

// The look-ups: the counter's next number, an insurance discount by the
// company's own row or its insurer's (the company by its key).
TEST_F(OlderInvoiceSaveTest, LookUps) {
    OlderInvoiceStore store(conn());
    EXPECT_EQ(store.nextNumber(), 1);
    exec("UPDATE ParamList SET ParamValue = '41' WHERE ParamName = 'SI'");
    EXPECT_EQ(store.nextNumber(), 42);
    EXPECT_EQ(store.salesAccount(), QStringLiteral("SA"));

    exec("DELETE FROM Insurance");
    exec("DELETE FROM discount");
    exec("INSERT INTO Insurance (CompanyID, CompanyName, CompanyType, companyaddress, InsuranceID, AccountCode) VALUES "
         "(1, 'Star Health', 'Insurance', '', 0, 'IC1'), (2, 'Acme Works', 'Working', '', 1, 'D1'), "
         "(3, 'Acme', 'Working', '', 0, 'D1')");
    exec("INSERT INTO discount (DiscID, CompanyID, ProdGroup, CompContribution, Disc) VALUES (1, 1, 'G1', 30, 5)");
    const OlderInvoiceStore::Insurance viaInsurer = store.insuranceDiscount(QStringLiteral("P1"), 2);
    EXPECT_TRUE(viaInsurer.found);
    EXPECT_EQ(viaInsurer.contribution, m("30"));
    exec("INSERT INTO discount (DiscID, CompanyID, ProdGroup, CompContribution, Disc) VALUES (2, 2, 'G1', 10, 2)");
    EXPECT_EQ(store.insuranceDiscount(QStringLiteral("P1"), 2).discount, m("2"));
    EXPECT_FALSE(store.insuranceDiscount(QStringLiteral("P1"), 3).found)
        << "the company's own rows and its insurer's, not another company's of the same account";
    EXPECT_EQ(store.companies().size(), 2);

    exec("DELETE FROM Insurance");
    exec("DELETE FROM discount");

    // A scanned bar code names only a batch the batch list offers.
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, cf, Stock, status, Banned, barcode) VALUES "
         "('P2', 'OK1', '2028-01-31', 100, 1, 0, 1, 0, 501), ('P2', 'OLD', '2020-01-31', 100, 1, 0, 1, 0, 502), "
         "('P2', 'BAN', '2028-01-31', 100, 1, 0, 1, 1, 503), ('P2', 'OFF', '2028-01-31', 100, 1, 0, 0, 0, 504)");
    const QDate day(2026, 6, 15);
    const std::optional<OlderInvoiceStore::Scanned> ok = store.scannedBatch(QStringLiteral("501"), day);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->productCode + "/" + ok->batchCode, QStringLiteral("P2/OK1"));
    for (const char* code : {"502", "503", "504", "999"})
        EXPECT_FALSE(store.scannedBatch(QString::fromLatin1(code), day)) << code;
    exec("DELETE FROM ProductBatch WHERE batchcode IN ('OK1', 'OLD', 'BAN', 'OFF')");
}

// The code box's one read of a typed text gives what the product's read, the
// scanned bar code's read and the batch's stock give one by one: a product
// of a code made of digits beside the batch whose bar code it is, a batch
// with movements or none, the bar code of a batch not on offer.
TEST_F(OlderInvoiceSaveTest, TypedCodeReadsWhatTheSingleReadsGive) {
    OlderInvoiceStore store(conn());
    exec("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('501', 'Digit Drops', 'G1', 0)");
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, displayrate, MRP, PTR, cf, Packing, Stock, "
         "status, Banned, tax, ast, vat, barcode) VALUES "
         "('P2', 'OK1', '2028-01-31', 100, 95, 120, NULL, 6, '6''s', 0, 1, 0, 4, 1.5, 5, 501), "
         "('P2', 'NEW', '2028-02-29', 100, 95, 120, 90, 1, NULL, 0, 1, 0, 0, 0, 0, 505), "
         "('P2', 'OLD', '2020-01-31', 100, 95, 120, 90, 1, NULL, 0, 1, 0, 0, 0, 0, 502)");
    exec("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS, Sales) VALUES "
         "('2026-04-01', 'P2', 'OK1', 1, 30, 4), ('2026-05-01', 'P2', 'OK1', 2, 7.5, 0)");
    const QDate day(2026, 6, 15);
    const auto product = [](const std::optional<ProductCodeName>& p) {
        return p ? p->code + "/" + p->name + "/" + p->manufacturer.value_or(QStringLiteral("-")) : QStringLiteral("none");
    };
    const auto scanned = [](const std::optional<OlderInvoiceStore::Scanned>& s) {
        if (!s) return QStringLiteral("none");
        const OlderInvoiceStore::Batch& b = s->row;
        return QStringList{s->productCode, s->productName, s->batchCode, s->expiry.toString(Qt::ISODate),
                           s->manufacturer, b.packing, QString::number(b.cf), b.salesRate.toString(),
                           b.displayRate.toString(), b.mrp.toString(), b.ptr.toString(), QString::number(b.mrpStored),
                           QString::number(b.ptrStored), b.tax.toString(), b.ast.toString(), b.vat.toString()}
            .join(QLatin1Char('/'));
    };
    const auto stock = [](const std::optional<Quantity>& q) { return q ? q->toString() : QStringLiteral("none"); };
    const struct {
        const char* code;
        const char* barcode;
        bool product, batch;  // what the text names
        const char* stock;    // the batch's, with it
    } cases[] = {{"501", "501", true, true, "33.5"}, {"P2", "0", true, false, "none"},
                 {"505", "505", false, true, "none"}, {"501x", "501", false, true, "33.5"},
                 {"502", "502", false, false, "none"}, {"Q9", "0", false, false, "none"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code), barcode = QString::fromLatin1(c.barcode);
        const std::optional<OlderInvoiceStore::Scanned> alone = store.scannedBatch(barcode, day);
        // The bar code as its text or as the number the text starts with.
        for (const bool withStock : {true, false}) {
            const OlderInvoiceStore::TypedCode t = store.typedCode(code, barcode, day, withStock);
            const OlderInvoiceStore::TypedCode byNumber = store.typedCode(code, barcode.toLongLong(), day, withStock);
            EXPECT_EQ(scanned(byNumber.scanned), scanned(t.scanned));
            EXPECT_EQ(stock(byNumber.scannedStock), stock(t.scannedStock));
            EXPECT_EQ(product(t.product), product(store.typedProduct(code)));
            EXPECT_EQ(t.product.has_value(), c.product);
            EXPECT_EQ(scanned(t.scanned), scanned(alone));
            EXPECT_EQ(t.scanned.has_value(), c.batch);
            EXPECT_EQ(stock(t.scannedStock), withStock ? QString::fromLatin1(c.stock) : QStringLiteral("none"));
            if (withStock && alone) {
                EXPECT_EQ(stock(t.scannedStock), stock(store.batchStock(alone->productCode, alone->batchCode)));
            }
            // With the batch list asked, the same rows come with the list
            // that the text's product (the product's, else the scanned
            // batch's) has under each rule.
            const QString named = t.product ? t.product->code : t.scanned ? t.scanned->productCode : QString();
            for (const bool all : {false, true})
                for (const bool withoutStock : {false, true}) {
                    SCOPED_TRACE(QStringLiteral("list %1 %2").arg(all).arg(withoutStock).toStdString());
                    const OlderInvoiceStore::TypedCode l =
                        store.typedCode(code, barcode.toLongLong(), day, withStock, {{all, withoutStock}});
                    EXPECT_EQ(product(l.product), product(t.product));
                    EXPECT_EQ(scanned(l.scanned), scanned(t.scanned));
                    EXPECT_EQ(stock(l.scannedStock), stock(t.scannedStock));
                    ASSERT_EQ(l.batches.has_value(), !named.isEmpty());
                    if (l.batches) {
                        EXPECT_EQ(*l.batches, giveBatchCodes(conn(), named, day, all, withoutStock));
                    }
                }
        }
        // Without a bar code the product alone is read, with its list.
        const OlderInvoiceStore::TypedCode p = store.typedCode(code, QVariant(), day, false, {{false, true}});
        EXPECT_EQ(product(p.product), product(store.typedProduct(code)));
        EXPECT_FALSE(p.scanned);
        EXPECT_EQ(p.batches.has_value(), c.product);
        if (p.product && p.batches) {
            EXPECT_EQ(*p.batches, giveBatchCodes(conn(), p.product->code, day, false, true));
        }
    }
    exec("DELETE FROM Inventory WHERE BatchCode = 'OK1'");
    exec("DELETE FROM ProductBatch WHERE batchcode IN ('OK1', 'NEW', 'OLD')");
    exec("DELETE FROM Product WHERE pCode = '501'");
}

// Saved again with its line moved to another batch, the invoice gives the
// first batch its units back and takes them from the other, both on the
// voucher date; a master stored without its depot is undone on the default
// depot.
TEST_F(OlderInvoiceSaveTest, ResaveMovesALineToAnotherBatch) {
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, status) "
         "VALUES ('P2', 'Z2', '2028-09-30', 100, 120, 1, NULL, 300, 1)");
    exec("UPDATE Product SET stock = 800 WHERE pCode = 'P2'");
    BooksCheck::standOpeningStock(conn());
    const auto batches = [] {
        return text(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('/', b.batchcode, b.Stock + 0e0, (SELECT COALESCE(SUM(Sales), 0) + 0e0 "
            "FROM Inventory i WHERE i.PCode = b.pcode AND i.BatchCode = b.batchcode AND i.InvDate = '2026-06-15' "
            "AND i.dcode = 1)) ORDER BY b.batchcode) FROM ProductBatch b WHERE b.pcode = 'P2'"));
    };
    SalesDocument d = invoice("D1", "Ravi Stores", "1000");
    d.lines[1].qty = q("3.5");
    d.lines[1].amount = m("350");
    d.grossTotal = d.netTotal = d.grandTotal = m("1150");
    ASSERT_TRUE(save(d).ok());
    EXPECT_EQ(batches(), QStringLiteral("Z1/496.5/3.5,Z2/300/0"));

    const struct {
        const char *batch, *after;
    } moves[] = {{"Z2", "Z1/500/0,Z2/296.5/3.5"}, {"Z1", "Z1/496.5/3.5,Z2/300/0"}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.batch);
        exec("UPDATE TransactionMaster SET dcode = NULL");  // undone on the default depot
        recall(1);
        ASSERT_TRUE(recalled_);
        SalesDocument e = d;
        e.voucherNo = 1;
        e.lines[1].batchCode = QString::fromLatin1(move.batch);
        ASSERT_TRUE(save(e, false).ok());
        EXPECT_EQ(batches(), QString::fromLatin1(move.after));
        EXPECT_EQ(text("SELECT stock + 0e0 FROM Product WHERE pCode = 'P2'"), QStringLiteral("796.5"));
    }
}
