#include "AccountsFixture.h"
#include "support/BooksCheck.h"

#include "accounts/ReceiptStore.h"

#include <gtest/gtest.h>

// Payments share the receipt store; these cases hold the sides, the bill
// balances and the cheque records where payments differ from receipts.

namespace {

ReceiptRow line(const char* led, const char* name, const char* amount, const char* billType = "",
                const char* billNo = "", const char* chequeNo = "") {
    ReceiptRow r;
    r.ledCode = QString::fromLatin1(led);
    r.accountName = QString::fromLatin1(name);
    r.amount = Money::fromText(QString::fromLatin1(amount));
    r.billType = QString::fromLatin1(billType);
    r.billNo = QString::fromLatin1(billNo);
    r.narration = QStringLiteral("n");
    r.chequeNo = QString::fromLatin1(chequeNo);
    if (!r.chequeNo.isEmpty()) r.chequeDate = QDate(2026, 12, 20);
    return r;
}

Receipt payment(const char* type, QList<ReceiptRow> rows, qint32 vno = 0) {
    Receipt r;
    r.transType = QString::fromLatin1(type);
    r.vno = vno;
    r.date = QDate(2026, 12, 10);
    const bool bank = r.transType == QLatin1String("BP");
    r.cashLedCode = bank ? QStringLiteral("B1") : QStringLiteral("CA");
    r.cashLedName = bank ? QStringLiteral("City Bank") : QStringLiteral("Cash");
    r.comment = QStringLiteral(" rent ");
    r.rows = rows;
    return r;
}

// A rewrite of the receipt stored under the number, as the window recalled it.
ReceiptSaveOptions resave(Connection& conn, const char* type, qint32 vno) {
    ReceiptSaveOptions o;
    o.isNew = false;
    o.recalled = loadReceipt(conn, QString::fromLatin1(type), vno);
    return o;
}

const QString kLines = QStringLiteral(
    "SELECT SlNo, LedCode, Particulars, DbAmt, CrAmt, TVType, TVNo, Comment FROM GeneralLedger "
    "WHERE VType = ? AND VNo = ? ORDER BY SlNo");

Money money(const char* t) { return Money::fromText(QString::fromLatin1(t)); }

}  // namespace

class PaymentStoreTest : public AccountsDbTest {
protected:
    void SetUp() override {
        AccountsDbTest::SetUp();
        // Opening bills of P1: a purchase invoice it is owed (credit balance) and a sales return.
        conn().execute(QStringLiteral(
            "INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance) VALUES "
            "(1, 'P1', 1, '17', 'PI', 'Cr', 300, '2026-04-01', -300), "
            "(2, 'P1', 2, '17', 'SI', 'Dr', 90, '2026-04-01', 90)"));
    }
    static QString billBalance(int code) {
        return value(QStringLiteral("SELECT Balance FROM LedBalanceDet WHERE LedBalanceCode = ?"), {code}).toString();
    }
};

TEST_F(PaymentStoreTest, CashPaymentDebitsPartiesAndRaisesOpeningBillsThroughSaveResaveAndDelete) {
    ReceiptSaveResult res;
    ASSERT_TRUE(saveReceipt(conn(), payment("CP", {line("P1", "Alpha Stores", "100", "OB-PI", "17"),
                                                   line("P2", "Beta Clinic", "50", "PI", "4")}),
                            {}, &res)
                    .ok());
    EXPECT_EQ(res.vno, 1);
    EXPECT_EQ(rows(kLines, {"CP", 1}), QStringList({
                                           "1|P1|Cash|100.0000|-|OB-PI|17|rent",
                                           "2|CA|Alpha Stores|-|100.0000|OB-PI|17|rent",
                                           "3|P2|Cash|50.0000|-|PI|4|rent",
                                           "4|CA|Beta Clinic|-|50.0000|PI|4|rent",
                                       }));
    EXPECT_EQ(balanceOf("CA"), money("-150"));
    EXPECT_EQ(balanceOf("P1"), money("100"));
    EXPECT_EQ(balanceOf("P2"), money("50"));
    EXPECT_EQ(billBalance(1).toDouble(), -200.0);  // the opening bill OB-PI 17 is raised
    EXPECT_EQ(billBalance(2).toDouble(), 90.0);    // same number, other type: untouched
    EXPECT_EQ(value("SELECT ParamValue FROM ParamList WHERE ParamName = 'CP'").toString(), "1");

    const auto stored = loadReceipt(conn(), "CP", 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->receipt.cashLedCode, "CA");
    ASSERT_EQ(stored->receipt.rows.size(), 2);
    EXPECT_EQ(stored->receipt.rows[0].ledCode, "P1");
    EXPECT_EQ(stored->receipt.rows[0].amount, money("100"));
    EXPECT_EQ(stored->receipt.rows[1].billType, "PI");

    // Saved again: what the stored payment took is given back first.
    ASSERT_TRUE(saveReceipt(conn(), payment("CP", {line("P1", "Alpha Stores", "80", "OB-PI", "17")}, 1), resave(conn(), "CP", 1)).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger WHERE VType = 'CP' AND VNo = 1"), 2);
    EXPECT_EQ(balanceOf("CA"), money("-80"));
    EXPECT_EQ(balanceOf("P1"), money("80"));
    EXPECT_EQ(balanceOf("P2"), money("0"));
    EXPECT_EQ(billBalance(1).toDouble(), -220.0);

    ASSERT_TRUE(deleteReceipt(conn(), "CP", 1).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
    for (const char* led : {"CA", "P1", "P2"}) EXPECT_EQ(balanceOf(led), money("0")) << led;
    EXPECT_EQ(billBalance(1).toDouble(), -300.0);
    EXPECT_EQ(value("SELECT ParamValue FROM ParamList WHERE ParamName = 'CP'").toString(), "0");
}

TEST_F(PaymentStoreTest, BankPaymentChequeRecordsSurviveResaveAndDeleteTakesPostedLinesAlong) {
    ASSERT_TRUE(saveReceipt(conn(), payment("BP", {line("P1", "Alpha Stores", "100"),
                                                   line("P2", "Beta Clinic", "60", "PI", "12", "CHQ-9")}),
                            {})
                    .ok());
    const QString details = QStringLiteral(
        "SELECT SlNo, LedCode, Amount, TVType, TVNo, ChqCode, ChqNo, ChqStatus, GVNo FROM PDChequeDetail "
        "WHERE PDCCode = 1 ORDER BY SlNo");
    EXPECT_EQ(rows("SELECT PDCCode, VNo, TransType, BankAccount FROM PDCheques"), QStringList({"1|1|BP|B1"}));
    EXPECT_EQ(rows(details), QStringList({"1|P1|100.0000||0|-|-|0|-", "3|P2|60.0000|PI|12|1|CHQ-9|0|-"}));
    EXPECT_EQ(balanceOf("B1"), money("-160"));
    // The receipts' numbers and cheque records are apart from the payments'.
    EXPECT_EQ(nextReceiptNo(conn(), "BR"), 1);

    // The cheque is posted as BP 8; then the payment is saved again unchanged for that cheque.
    conn().execute("UPDATE PDChequeDetail SET ChqStatus = 1, ClearDate = '2026-12-21', GVNo = 8 WHERE ChqNo = 'CHQ-9'");
    conn().execute("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
                   "('2026-12-21', 1, 'BP', 8, 'B1', 60, NULL), ('2026-12-21', 2, 'BP', 8, 'P1', NULL, 60)");
    conn().execute("UPDATE AccountLedger SET Balance = Balance + 60 WHERE LedCode = 'B1'");
    conn().execute("UPDATE AccountLedger SET Balance = Balance - 60 WHERE LedCode = 'P1'");
    ASSERT_TRUE(saveReceipt(conn(), payment("BP", {line("P2", "Beta Clinic", "60", "PI", "12", "CHQ-9")}, 1), resave(conn(), "BP", 1)).ok());
    EXPECT_EQ(rows(details), QStringList({"1|P2|60.0000|PI|12|1|CHQ-9|1|8"}));
    EXPECT_EQ(balanceOf("B1"), money("0"));  // -60 of the payment, +60 of the posting

    ASSERT_TRUE(deleteReceipt(conn(), "BP", 1).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PDCheques") + count("SELECT COUNT(*) FROM PDChequeDetail"), 0);
    for (const char* led : {"B1", "P1", "P2"}) EXPECT_EQ(balanceOf(led), money("0")) << led;
}

TEST_F(PaymentStoreTest, ChequeNumbersAreTestedOnEverySaveOfABankPayment) {
    ASSERT_TRUE(saveReceipt(conn(), payment("BP", {line("P1", "Alpha Stores", "10", "", "", "C1")}), {}).ok());
    ASSERT_TRUE(saveReceipt(conn(), payment("BP", {line("P2", "Beta Clinic", "20", "", "", "C2")}), {}).ok());
    // Saved again with its own cheque: fine. With the other payment's cheque: refused, nothing changed.
    ASSERT_TRUE(saveReceipt(conn(), payment("BP", {line("P2", "Beta Clinic", "25", "", "", "C2")}, 2), resave(conn(), "BP", 2)).ok());
    ReceiptSaveResult res;
    const Outcome o =
        saveReceipt(conn(), payment("BP", {line("P2", "Beta Clinic", "30", "", "", "C1")}, 2), resave(conn(), "BP", 2), &res);
    EXPECT_EQ(o.message(), "This Cheque No already used, Please use another number");
    EXPECT_EQ(res.refusedRow, 0);
    EXPECT_EQ(rows("SELECT d.ChqNo, d.Amount FROM PDChequeDetail d JOIN PDCheques p ON p.PDCCode = d.PDCCode "
                   "WHERE p.VNo = 2"),
              QStringList({"C2|25.0000"}));
    EXPECT_EQ(balanceOf("B1"), money("-35"));
}

TEST_F(PaymentStoreTest, BankPaymentWithoutChequeRecordRecallsItsOwnLines) {
    ASSERT_TRUE(saveReceipt(conn(), payment("BP", {line("P2", "Beta Clinic", "60", "SR", "5")}), {}).ok());
    conn().execute("DELETE FROM PDChequeDetail");
    conn().execute("DELETE FROM PDCheques");
    const auto stored = loadReceipt(conn(), "BP", 1);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->chequeRecord);
    EXPECT_EQ(stored->receipt.cashLedCode, "B1");
    ASSERT_EQ(stored->receipt.rows.size(), 1);
    EXPECT_EQ(stored->receipt.rows[0].accountName, "Beta Clinic");
    EXPECT_EQ(stored->receipt.rows[0].amount, money("60"));
    EXPECT_EQ(stored->receipt.rows[0].billNo, "5");
    EXPECT_FALSE(loadReceipt(conn(), "BP", 2));
}

TEST_F(PaymentStoreTest, BillListsAndPartyNumbersFollowThePaymentSide) {
    // P1 is the creditor of purchase invoices 4 and 6 (6 cancelled) and the debtor of sales invoice 9.
    conn().execute("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeCr, LedCodeDr, Cancelled, RegNo) "
                   "VALUES (1, 'PI', 4, '2026-12-01', 'P1', NULL, 0, 'INV-77'), "
                   "(2, 'PI', 6, '2026-12-01', 'P1', NULL, 1, NULL), (3, 'SI', 9, '2026-12-01', NULL, 'P1', 0, NULL), "
                   "(4, 'PI', 7, '2026-12-01', 'P1', NULL, 0, NULL)");
    conn().execute("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) SELECT Code, 1, 'P1', 'B1', 1 "
                   "FROM TransactionMaster");
    BooksCheck::standPostings(conn());
    EXPECT_EQ(billNumbers(conn(), "PI", "P1"), QStringList({"4", "7"}));
    EXPECT_EQ(billNumbers(conn(), "SI", "P1"), QStringList({"9"}));
    EXPECT_EQ(billNumbers(conn(), "OB-PI", "P1"), QStringList({"17"}));

    const struct {
        const char* type;
        const char* no;
        const char* party;
    } cases[] = {{"PI", "4", "INV-77"}, {"PI", "7", "0"}, {"PI", "5", ""}, {"PI", "", ""}, {"SR", "4", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(partyBillNo(conn(), QString::fromLatin1(c.type), QString::fromLatin1(c.no)), QString::fromLatin1(c.party))
            << c.type << " " << c.no;

    EXPECT_TRUE(canEditReceipt(conn(), "CP", 1));
    EXPECT_EQ(receivingAccounts(conn(), "BP").size(), receivingAccounts(conn(), "BR").size());
}
