#include "AccountsFixture.h"
#include "support/BooksCheck.h"

#include "accounts/ReceiptStore.h"
#include "core/books/VoucherChecks.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

ReceiptRow row(const char* led, const char* name, const char* amount, const char* billType = "",
               const char* billNo = "", const char* chequeNo = "") {
    ReceiptRow r;
    r.ledCode = QString::fromLatin1(led);
    r.accountName = QString::fromLatin1(name);
    r.amount = Money::fromText(QString::fromLatin1(amount));
    r.billType = QString::fromLatin1(billType);
    r.billNo = QString::fromLatin1(billNo);
    r.narration = QStringLiteral("n");
    r.remarks = QStringLiteral("r");
    r.chequeNo = QString::fromLatin1(chequeNo);
    if (!r.chequeNo.isEmpty()) r.chequeDate = QDate(2026, 12, 20);
    return r;
}

Receipt cashReceipt(QList<ReceiptRow> rows) {
    Receipt r;
    r.transType = QStringLiteral("CR");
    r.date = QDate(2026, 12, 10);
    r.cashLedCode = QStringLiteral("CA");
    r.cashLedName = QStringLiteral("Cash");
    r.comment = QStringLiteral("  counter takings ");
    r.rows = rows;
    return r;
}

Receipt bankReceipt(QList<ReceiptRow> rows) {
    Receipt r = cashReceipt(rows);
    r.transType = QStringLiteral("BR");
    r.cashLedCode = QStringLiteral("B1");
    r.cashLedName = QStringLiteral("City Bank");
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

}  // namespace

class ReceiptStoreTest : public AccountsDbTest {
protected:
    void SetUp() override {
        AccountsDbTest::SetUp();
        conn().execute(QStringLiteral(
            "INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance) VALUES "
            "(1, 'P1', 1, '17', 'SI', 'Dr', 300, '2026-04-01', 300), (2, 'P1', 2, '17', 'PR', 'Dr', 90, '2026-04-01', 90)"));
    }
    static QString billBalance(int code) {
        return value(QStringLiteral("SELECT Balance FROM LedBalanceDet WHERE LedBalanceCode = ?"), {code}).toString();
    }
    static Money money(const char* t) { return Money::fromText(QString::fromLatin1(t)); }
};

TEST_F(ReceiptStoreTest, CashReceiptSaveResaveAndDeleteKeepLinesAndBalancesInStep) {
    ReceiptSaveResult res;
    ASSERT_TRUE(saveReceipt(conn(), cashReceipt({row("P1", "Alpha Stores", "100", "OB-SI", "17"),
                                                  row("P2", "Beta Clinic", "50", "SI", "4")}),
                            {}, &res)
                    .ok());
    EXPECT_EQ(res.vno, 1);
    EXPECT_EQ(rows(kLines, {"CR", 1}), QStringList({
                                           "1|P1|Cash|-|100.0000|OB-SI|17|counter takings",
                                           "2|CA|Alpha Stores|100.0000|-|OB-SI|17|counter takings",
                                           "3|P2|Cash|-|50.0000|SI|4|counter takings",
                                           "4|CA|Beta Clinic|50.0000|-|SI|4|counter takings",
                                       }));
    EXPECT_EQ(balanceOf("CA"), money("150"));
    EXPECT_EQ(balanceOf("P1"), money("-100"));
    EXPECT_EQ(balanceOf("P2"), money("-50"));
    EXPECT_EQ(billBalance(1).toDouble(), 200.0);  // the opening bill OB-SI 17
    EXPECT_EQ(billBalance(2).toDouble(), 90.0);   // same number, other type: untouched
    EXPECT_EQ(value("SELECT ParamValue FROM ParamList WHERE ParamName = 'CR'").toString(), "1");

    // Saved again with other amounts: what the stored receipt took is given back first.
    Receipt again = cashReceipt({row("P1", "Alpha Stores", "80", "OB-SI", "17")});
    again.vno = 1;
    ASSERT_TRUE(saveReceipt(conn(), again, resave(conn(), "CR", 1)).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger WHERE VType = 'CR' AND VNo = 1"), 2);
    EXPECT_EQ(balanceOf("CA"), money("80"));
    EXPECT_EQ(balanceOf("P1"), money("-80"));
    EXPECT_EQ(balanceOf("P2"), money("0"));
    EXPECT_EQ(billBalance(1).toDouble(), 220.0);
    EXPECT_EQ(value("SELECT ParamValue FROM ParamList WHERE ParamName = 'CR'").toString(), "1");

    ASSERT_TRUE(deleteReceipt(conn(), "CR", 1).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
    EXPECT_EQ(balanceOf("CA"), money("0"));
    EXPECT_EQ(balanceOf("P1"), money("0"));
    EXPECT_EQ(billBalance(1).toDouble(), 300.0);
    EXPECT_EQ(value("SELECT ParamValue FROM ParamList WHERE ParamName = 'CR'").toString(), "0");
}

// A settlement names its opening bill by the number as typed: its save,
// re-save and delete move exactly that bill, whatever the number holds, and no
// other bill of that ledger (one whose number shares its digits, the same
// number of another type) or of another ledger. Of two bills under one number
// and type, the first (by date) is the one settled. A receipt lowers its debit
// bill, a payment raises its credit bill.
TEST_F(ReceiptStoreTest, ASettlementMovesExactlyTheOpeningBillItNamesWhateverItsNumber) {
    const struct {
        const char* type;
        const char* billType;
        const char* billVType;
        const char* otherVType;  // the same number under the other bill type of the side
        const char* side;
        int sign;                // of a bill's balance
    } kinds[] = {{"CR", "OB-SI", "SI", "PR", "Dr", 1}, {"CP", "OB-PI", "PI", "SR", "Cr", -1}};
    for (const auto& k : kinds) {
        for (const char* number : {"INV/17", "17A", "017", "A-17", "17"}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.type, number).toStdString());
            conn().execute("DELETE FROM LedBalanceDet");
            conn().execute("DELETE FROM GeneralLedger");
            conn().execute("UPDATE AccountLedger SET Balance = 0");
            // 1: the bill settled; 2: "17", dated after it; 3: its number, other type; 4: its number, other ledger.
            conn().execute(
                "INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance) "
                "VALUES (1, 'P1', 1, ?, ?, ?, 300, '2026-04-01', ?), (2, 'P1', 2, '17', ?, ?, 500, '2026-04-02', ?), "
                "(3, 'P1', 3, ?, ?, ?, 90, '2026-04-01', ?), (4, 'P2', 1, ?, ?, ?, 70, '2026-04-01', ?)",
                {number, k.billVType, k.side, 300 * k.sign, k.billVType, k.side, 500 * k.sign, number, k.otherVType,
                 k.side, 90 * k.sign, number, k.billVType, k.side, 70 * k.sign});
            const auto bills = [&](int first) {
                return QStringList({QString::number(first * k.sign), QString::number(500 * k.sign),
                                    QString::number(90 * k.sign), QString::number(70 * k.sign)});
            };
            const auto balances = [] {
                QStringList out;
                for (int code = 1; code <= 4; ++code) out << QString::number(billBalance(code).toDouble());
                return out;
            };
            Receipt r = cashReceipt({row("P1", "Alpha Stores", "100", k.billType, number)});
            r.transType = QString::fromLatin1(k.type);
            ReceiptSaveResult res;
            ASSERT_TRUE(saveReceipt(conn(), r, {}, &res).ok());
            EXPECT_EQ(balances(), bills(200));
            const auto shown = loadReceipt(conn(), k.type, res.vno);
            ASSERT_TRUE(shown && shown->receipt.rows.size() == 1);
            EXPECT_EQ(shown->receipt.rows[0].billNo, QString::fromLatin1(number));

            r.rows[0].amount = money("80");
            r.vno = res.vno;
            ASSERT_TRUE(saveReceipt(conn(), r, resave(conn(), k.type, res.vno)).ok());
            EXPECT_EQ(balances(), bills(220));

            ASSERT_TRUE(deleteReceipt(conn(), k.type, res.vno).ok());
            EXPECT_EQ(balances(), bills(300));
        }
    }
}

// A settlement written before the bill's number was kept as typed (TVBillNo
// null) is still given back to its bill, by its TVNo, on re-save and delete.
TEST_F(ReceiptStoreTest, SettlementsOfAnOlderCompanyAreUndoneByTheirNumber) {
    ASSERT_TRUE(saveReceipt(conn(), cashReceipt({row("P1", "Alpha Stores", "100", "OB-SI", "17")}), {}).ok());
    conn().execute("UPDATE GeneralLedger SET TVBillNo = NULL");
    EXPECT_EQ(billBalance(1).toDouble(), 200.0);
    const auto shown = loadReceipt(conn(), "CR", 1);
    ASSERT_TRUE(shown && shown->receipt.rows.size() == 1);
    EXPECT_EQ(shown->receipt.rows[0].billNo, "17");

    Receipt again = cashReceipt({row("P1", "Alpha Stores", "80", "OB-SI", "17")});
    again.vno = 1;
    ASSERT_TRUE(saveReceipt(conn(), again, resave(conn(), "CR", 1)).ok());
    EXPECT_EQ(billBalance(1).toDouble(), 220.0);
    conn().execute("UPDATE GeneralLedger SET TVBillNo = NULL");
    ASSERT_TRUE(deleteReceipt(conn(), "CR", 1).ok());
    EXPECT_EQ(billBalance(1).toDouble(), 300.0);
    EXPECT_EQ(billBalance(2).toDouble(), 90.0);
}

// A running balance the voucher would take beyond its column refuses the save
// or the delete with that reason, not a bare "Data saving failed".
TEST_F(ReceiptStoreTest, ABalanceBeyondItsColumnIsRefusedWithItsReason) {
    ASSERT_TRUE(saveReceipt(conn(), cashReceipt({row("P1", "Alpha Stores", "10")}), {}).ok());
    // Opening balances that take cash (10 from the receipt) to the column's top.
    BooksCheck::standOpeningBalance(conn(), "CA", (Money::columnMax() - money("10")).toSqlText());
    ASSERT_EQ(balanceOf("CA"), Money::columnMax());
    const Outcome saved = saveReceipt(conn(), cashReceipt({row("P2", "Beta Clinic", "5")}), {});
    EXPECT_FALSE(saved.ok());
    EXPECT_TRUE(saved.message().contains("beyond the largest amount")) << saved.message().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger WHERE VType <> 'JP'"), 2);

    // And the party (-10 from the receipt) at the top: openings of 10 and of the top,
    // as no one line holds their sum.
    BooksCheck::standOpeningBalance(conn(), "P1", "10");
    BooksCheck::standOpeningBalance(conn(), "P1", Money::columnMax().toSqlText());
    const Outcome removed = deleteReceipt(conn(), "CR", 1);
    EXPECT_FALSE(removed.ok());
    EXPECT_TRUE(removed.message().contains("beyond the largest amount")) << removed.message().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger WHERE VType <> 'JP'"), 2);
    EXPECT_EQ(balanceOf("P1"), Money::columnMax());
}

TEST_F(ReceiptStoreTest, NumbersComeFromTheCounterInsideTheSave) {
    // A number another desk stored meanwhile is passed over; the counter never moves down.
    conn().execute("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
                   "('2026-12-01', 1, 'CR', 1, 'P2', NULL, 5), ('2026-12-01', 2, 'CR', 1, 'CA', 5, NULL)");
    BooksCheck::standRunningBalances(conn());
    ReceiptSaveResult res;
    ASSERT_TRUE(saveReceipt(conn(), cashReceipt({row("P1", "Alpha Stores", "10")}), {}, &res).ok());
    EXPECT_EQ(res.vno, 2);
    EXPECT_EQ(value("SELECT ParamValue FROM ParamList WHERE ParamName = 'CR'").toString(), "2");

    conn().execute("UPDATE ParamList SET ParamValue = '9' WHERE ParamName = 'CR'");
    EXPECT_EQ(nextReceiptNo(conn(), "CR"), 10);
    conn().execute("UPDATE ParamList SET ParamValue = '1' WHERE ParamName = 'CR'");
    EXPECT_EQ(nextReceiptNo(conn(), "CR"), 3);  // 2 is taken: the largest stored plus 1
    EXPECT_EQ(nextReceiptNo(conn(), "BR"), 1);  // the other type has its own numbers

    // Deleting an older receipt leaves the counter.
    conn().execute("UPDATE ParamList SET ParamValue = '2' WHERE ParamName = 'CR'");
    ASSERT_TRUE(deleteReceipt(conn(), "CR", 1).ok());
    EXPECT_EQ(value("SELECT ParamValue FROM ParamList WHERE ParamName = 'CR'").toString(), "2");
}

TEST_F(ReceiptStoreTest, BankReceiptWritesChequeRecordsAndKeepsClearedChequesOnResave) {
    conn().execute("INSERT INTO PDCheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) VALUES (4, 77, '2026-01-01', 'BP', 'B1')");
    conn().execute("INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode, Amount, ChqCode, ChqNo) VALUES (4, 1, 'P2', 1, 41, 'X')");
    ReceiptSaveResult res;
    ASSERT_TRUE(saveReceipt(conn(), bankReceipt({row("P1", "Alpha Stores", "100"),
                                                  row("P2", "Beta Clinic", "60", "SI", "12", "CHQ-9")}),
                            {}, &res)
                    .ok());
    const QString details = QStringLiteral(
        "SELECT SlNo, LedCode, Amount, TVType, TVNo, ChqCode, ChqNo, ChqDate, ChqStatus, ClearDate, GVNo "
        "FROM PDChequeDetail WHERE PDCCode = 5 ORDER BY SlNo");
    EXPECT_EQ(rows("SELECT PDCCode, VNo, DateRcvd, TransType, BankAccount FROM PDCheques WHERE TransType = 'BR'"),
              QStringList({"5|1|2026-12-10|BR|B1"}));
    EXPECT_EQ(rows(details), QStringList({"1|P1|100.0000||0|-|-|-|0|-|-", "3|P2|60.0000|SI|12|42|CHQ-9|2026-12-20|0|-|-"}));
    EXPECT_EQ(balanceOf("B1"), money("160"));
    EXPECT_EQ(rows("SELECT LedCode, CrAmt FROM GeneralLedger WHERE VType = 'BR' AND DbAmt IS NULL ORDER BY SlNo"),
              QStringList({"P1|100.0000", "P2|60.0000"}));

    // The cheque is cleared and posted as voucher 8; then the receipt is saved again.
    conn().execute("UPDATE PDChequeDetail SET ChqStatus = 1, ClearDate = '2026-12-21', GVNo = 8 WHERE ChqNo = 'CHQ-9'");
    Receipt again = bankReceipt({row("P2", "Beta Clinic", "60", "SI", "12", "CHQ-9"), row("P1", "Alpha Stores", "30", "", "", "CHQ-10")});
    again.vno = 1;
    ASSERT_TRUE(saveReceipt(conn(), again, resave(conn(), "BR", 1)).ok());
    EXPECT_EQ(rows(details), QStringList({"1|P2|60.0000|SI|12|42|CHQ-9|2026-12-20|1|2026-12-21|8",
                                          "3|P1|30.0000||0|43|CHQ-10|2026-12-20|0|-|-"}));
    EXPECT_EQ(balanceOf("B1"), money("90"));
    EXPECT_EQ(balanceOf("P1"), money("-30"));
}

TEST_F(ReceiptStoreTest, DeletingABankReceiptTakesItsClearedChequeLinesAlong) {
    ASSERT_TRUE(saveReceipt(conn(), bankReceipt({row("P2", "Beta Clinic", "60", "", "", "CHQ-9")}), {}).ok());
    // The clearing posted BR 8: 60 from the bank to another ledger.
    conn().execute("UPDATE PDChequeDetail SET ChqStatus = 1, GVNo = 8");
    conn().execute("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
                   "('2026-12-21', 1, 'BR', 8, 'B1', NULL, 60), ('2026-12-21', 2, 'BR', 8, 'P1', 60, NULL)");
    conn().execute("UPDATE AccountLedger SET Balance = Balance - 60 WHERE LedCode = 'B1'");
    conn().execute("UPDATE AccountLedger SET Balance = Balance + 60 WHERE LedCode = 'P1'");

    ASSERT_TRUE(deleteReceipt(conn(), "BR", 1).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PDCheques") + count("SELECT COUNT(*) FROM PDChequeDetail"), 0);
    for (const char* led : {"B1", "P1", "P2"}) EXPECT_EQ(balanceOf(led), money("0")) << led;
}

// A bounce stays with its cheque number when the voucher is saved again (under
// the line number the cheque takes now), goes when the cheque leaves the voucher
// and goes with the voucher; other records' bounces stay. Receipts and payments alike.
TEST_F(ReceiptStoreTest, BouncesFollowTheirChequeOnResaveAndGoWithTheVoucher) {
    for (const char* type : {"BR", "BP"}) {
        SCOPED_TRACE(type);
        conn().execute("DELETE FROM BouncedCheques");
        conn().execute("INSERT INTO BouncedCheques (ChqNo, SlNo, PDCCode, BouncedDate) VALUES ('C1', 1, 90, '2026-12-01')");
        auto voucher = [type](QList<ReceiptRow> rs) {
            Receipt r = bankReceipt(std::move(rs));
            r.transType = QString::fromLatin1(type);
            return r;
        };
        ReceiptSaveResult res;
        ASSERT_TRUE(saveReceipt(conn(), voucher({row("P1", "Alpha Stores", "100", "", "", "C1"),
                                                 row("P2", "Beta Clinic", "60", "", "", "C2")}),
                                {}, &res)
                        .ok());
        const int pdc = value("SELECT PDCCode FROM PDCheques WHERE TransType = ? AND VNo = ?", {type, res.vno}).toInt();
        conn().execute("INSERT INTO BouncedCheques (ChqNo, SlNo, PDCCode, BouncedDate) VALUES "
                       "('C1', 1, ?, '2026-12-15'), ('C2', 3, ?, '2026-12-16')",
                       {pdc, pdc});
        const QString bounces = QStringLiteral("SELECT ChqNo, SlNo, PDCCode, BouncedDate FROM BouncedCheques "
                                               "ORDER BY PDCCode, SlNo");

        // C2 moves up to the first line; C1 is replaced by C5.
        Receipt again = voucher({row("P2", "Beta Clinic", "60", "", "", "C2"), row("P1", "Alpha Stores", "30", "", "", "C5")});
        again.vno = res.vno;
        ASSERT_TRUE(saveReceipt(conn(), again, resave(conn(), type, res.vno)).ok());
        EXPECT_EQ(rows(bounces), QStringList({QStringLiteral("C2|1|%1|2026-12-16").arg(pdc), "C1|1|90|2026-12-01"}));

        ASSERT_TRUE(deleteReceipt(conn(), type, res.vno).ok());
        EXPECT_EQ(rows(bounces), QStringList({"C1|1|90|2026-12-01"}));
        // The next voucher takes the freed record code (its counter set back, as by a restore
        // from before); its cheque C2 on line 1 is not bounced.
        conn().execute("UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'PDCCode'", {QString::number(pdc - 1)});
        ASSERT_TRUE(saveReceipt(conn(), voucher({row("P2", "Beta Clinic", "60", "", "", "C2")}), {}, &res).ok());
        EXPECT_EQ(value("SELECT PDCCode FROM PDCheques WHERE TransType = ? AND VNo = ?", {type, res.vno}).toInt(), pdc);
        EXPECT_EQ(rows(bounces), QStringList({"C1|1|90|2026-12-01"}));
        ASSERT_TRUE(deleteReceipt(conn(), type, res.vno).ok());
    }
}

// A rewrite or a deletion acts on the receipt that was recalled and nothing
// else: what another desk did meanwhile decides, by case, whether it goes ahead.
TEST_F(ReceiptStoreTest, RewriteAndDeleteRefuseAReceiptThatIsNoLongerTheOneRecalled) {
    const auto other = [](const char* type) {
        Receipt r = bankReceipt({row("P2", "Beta Clinic", "50", "", "", "C9")});
        r.transType = QString::fromLatin1(type);
        if (r.transType == "CR") r = cashReceipt({row("P2", "Beta Clinic", "50")});
        return r;
    };
    const struct {
        const char* what;
        const char* type;
        std::function<void()> meanwhile;
        QString refusal;  // empty: saved
    } cases[] = {
        {"deleted", "CR", [] { ASSERT_TRUE(deleteReceipt(conn(), "CR", 1).ok()); }, voucherGoneText(1)},
        {"deleted, number taken by another", "CR",
         [&] {
             ASSERT_TRUE(deleteReceipt(conn(), "CR", 1).ok());
             ASSERT_TRUE(saveReceipt(conn(), other("CR"), {}).ok());
         },
         voucherChangedText(1)},
        // The freed record code goes to the next bank receipt too.
        {"bank receipt deleted, number and record code taken by another", "BR",
         [&] {
             ASSERT_TRUE(deleteReceipt(conn(), "BR", 1).ok());
             ASSERT_TRUE(saveReceipt(conn(), other("BR"), {}).ok());
         },
         voucherChangedText(1)},
        {"saved again with another amount", "CR",
         [] {
             Receipt r = cashReceipt({row("P1", "Alpha Stores", "70")});
             r.vno = 1;
             ASSERT_TRUE(saveReceipt(conn(), r, resave(conn(), "CR", 1)).ok());
         },
         voucherChangedText(1)},
        {"party renamed, cheque cleared", "BR",
         [] {
             conn().execute("UPDATE AccountLedger SET LedName = 'Alpha Traders' WHERE LedCode = 'P1'");
             conn().execute("UPDATE PDChequeDetail SET ChqStatus = 1, ClearDate = '2026-12-21', GVNo = 1");
         },
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const bool bank = QString::fromLatin1(c.type) == "BR";
        const QList<ReceiptRow> rs{row("P1", "Alpha Stores", "100", "", "", bank ? "C1" : "")};
        ASSERT_TRUE(saveReceipt(conn(), bank ? bankReceipt(rs) : cashReceipt(rs), {}).ok());
        const ReceiptSaveOptions recalled = resave(conn(), c.type, 1);
        ASSERT_TRUE(recalled.recalled);
        c.meanwhile();
        const QString lines = QStringLiteral("SELECT VNo, SlNo, LedCode, DbAmt, CrAmt FROM GeneralLedger ORDER BY VNo, SlNo");
        const QStringList before = rows(lines);
        const QStringList cheques = rows("SELECT d.PDCCode, d.SlNo, d.ChqNo, d.Amount FROM PDChequeDetail d ORDER BY 1, 2");

        if (!c.refusal.isEmpty()) {
            const Outcome removed = deleteReceipt(conn(), c.type, 1, recalled.recalled);
            EXPECT_EQ(removed.message(), voucherChangedDeleteText(1));
            EXPECT_EQ(rows(lines), before) << "nothing deleted";
        }
        Receipt edited = bank ? bankReceipt({row("P1", "Alpha Stores", "120", "", "", "C1")})
                              : cashReceipt({row("P1", "Alpha Stores", "120")});
        edited.vno = 1;
        const Outcome out = saveReceipt(conn(), edited, recalled);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(out.ok()) << out.message().toStdString();
            EXPECT_EQ(balanceOf("P1"), money("-120"));
            EXPECT_TRUE(deleteReceipt(conn(), c.type, 1, resave(conn(), c.type, 1).recalled).ok());
            EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
            continue;
        }
        EXPECT_FALSE(out.ok());
        EXPECT_EQ(out.message(), c.refusal);
        EXPECT_EQ(rows(lines), before) << "nothing written";
        EXPECT_EQ(rows("SELECT d.PDCCode, d.SlNo, d.ChqNo, d.Amount FROM PDChequeDetail d ORDER BY 1, 2"), cheques);
    }
    // A rewrite that names no recalled receipt is refused as well.
    SetUp();
    ASSERT_TRUE(saveReceipt(conn(), cashReceipt({row("P1", "Alpha Stores", "100")}), {}).ok());
    Receipt edited = cashReceipt({row("P1", "Alpha Stores", "120")});
    edited.vno = 1;
    ReceiptSaveOptions blind;
    blind.isNew = false;
    EXPECT_FALSE(saveReceipt(conn(), edited, blind).ok());
    EXPECT_EQ(balanceOf("P1"), money("-100"));
}

TEST_F(ReceiptStoreTest, RefusalsAndFailuresLeaveNothingHalfWritten) {
    ASSERT_TRUE(saveReceipt(conn(), bankReceipt({row("P1", "Alpha Stores", "10", "", "", "C1")}), {}).ok());
    const QStringList before = rows("SELECT VNo, SlNo, LedCode FROM GeneralLedger ORDER BY VNo, SlNo");

    // A cheque number already recorded for the bank, and the same number twice in one receipt.
    for (const QList<ReceiptRow>& rs : {QList<ReceiptRow>{row("P2", "Beta Clinic", "5", "", "", "C1")},
                                        QList<ReceiptRow>{row("P2", "Beta Clinic", "5", "", "", "C7"),
                                                          row("P1", "Alpha Stores", "5", "", "", "C7")}}) {
        ReceiptSaveResult res;
        const Outcome o = saveReceipt(conn(), bankReceipt(rs), {}, &res);
        EXPECT_FALSE(o.ok());
        EXPECT_EQ(o.message(), "This Cheque No already used, Please use another number");
        EXPECT_EQ(o.title(), kProductName);
        EXPECT_EQ(res.refusedRow, rs.size() - 1);
    }
    // The voucher type's counter gone from the company.
    conn().execute("UPDATE ParamList SET ParamName = 'CR-gone' WHERE ParamName = 'CR'");
    const Outcome noCounter = saveReceipt(conn(), cashReceipt({row("P2", "Beta Clinic", "2")}), {});
    conn().execute("UPDATE ParamList SET ParamName = 'CR' WHERE ParamName = 'CR-gone'");
    EXPECT_FALSE(noCounter.ok());
    EXPECT_EQ(noCounter.message(), "The voucher counter \"CR\" is missing.");
    EXPECT_EQ(noCounter.title(), kProductName);
    // A statement failing part-way, after lines and balances were written.
    conn().execute("CREATE TRIGGER t_receipt_fails BEFORE INSERT ON GeneralLedger FOR EACH ROW "
                   "BEGIN IF NEW.SlNo = 4 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'; END IF; END");
    const Outcome failed = saveReceipt(conn(), cashReceipt({row("P1", "Alpha Stores", "1", "OB-SI", "17"),
                                                             row("P2", "Beta Clinic", "2")}), {});
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.message().contains("disk full")) << failed.message().toStdString();

    EXPECT_EQ(rows("SELECT VNo, SlNo, LedCode FROM GeneralLedger ORDER BY VNo, SlNo"), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PDChequeDetail"), 1);
    EXPECT_EQ(balanceOf("B1"), money("10"));
    EXPECT_EQ(balanceOf("CA"), money("0"));
    EXPECT_EQ(balanceOf("P2"), money("0"));
    EXPECT_EQ(billBalance(1).toDouble(), 300.0);
    EXPECT_EQ(value("SELECT ParamValue FROM ParamList WHERE ParamName = 'CR'").toString(), "0");
    EXPECT_EQ(value("SELECT ParamValue FROM ParamList WHERE ParamName = 'BR'").toString(), "1");
}

TEST_F(ReceiptStoreTest, ForeignCurrencyReceiptKeepsRateAndCurrencyThroughRecall) {
    Receipt r = cashReceipt({row("P1", "Alpha Stores", "250.5", "SI", "3")});
    r.exRate = money("3.6725");
    r.currencyCode = QStringLiteral("USD");
    ASSERT_TRUE(saveReceipt(conn(), r, {}).ok());
    EXPECT_EQ(rows("SELECT DISTINCT ExRate, CurrencyCode FROM GeneralLedger"), QStringList({"3.6725|USD"}));

    const auto stored = loadReceipt(conn(), "CR", 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->receipt.exRate, money("3.6725"));
    EXPECT_EQ(stored->receipt.currencyCode, "USD");
    EXPECT_EQ(stored->receipt.cashLedCode, "CA");
    EXPECT_EQ(stored->receipt.date, QDate(2026, 12, 10));
    ASSERT_EQ(stored->receipt.rows.size(), 1);
    EXPECT_EQ(stored->receipt.rows[0].accountName, "Alpha Stores");
    EXPECT_EQ(stored->receipt.rows[0].amount, money("250.5"));
    EXPECT_EQ(stored->receipt.rows[0].billNo, "3");
    EXPECT_FALSE(loadReceipt(conn(), "BR", 1));  // the other type does not count
}

TEST_F(ReceiptStoreTest, BankReceiptRecallsFromChequeRecordOrElseItsOwnLines) {
    ASSERT_TRUE(saveReceipt(conn(), bankReceipt({row("P1", "Alpha Stores", "100"),
                                                  row("P2", "Beta Clinic", "60", "SI", "12", "CHQ-9")}),
                            {})
                    .ok());
    auto stored = loadReceipt(conn(), "BR", 1);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->chequeRecord);
    ASSERT_EQ(stored->receipt.rows.size(), 2);
    EXPECT_EQ(stored->receipt.rows[0].chequeNo, "");
    EXPECT_EQ(stored->receipt.rows[0].billNo, "");
    EXPECT_EQ(stored->receipt.rows[1].chequeNo, "CHQ-9");
    EXPECT_EQ(stored->receipt.rows[1].chequeDate, QDate(2026, 12, 20));
    EXPECT_EQ(stored->receipt.cashLedName, "City Bank");

    conn().execute("DELETE FROM PDChequeDetail");
    conn().execute("DELETE FROM PDCheques");
    stored = loadReceipt(conn(), "BR", 1);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->chequeRecord);
    ASSERT_EQ(stored->receipt.rows.size(), 2);
    EXPECT_EQ(stored->receipt.rows[1].accountName, "Beta Clinic");
    EXPECT_EQ(stored->receipt.cashLedCode, "B1");
}

TEST_F(ReceiptStoreTest, BudgetExcessIsAskedOrRefusedAndNothingIsKeptUntilConfirmed) {
    conn().execute("DELETE FROM BudgetDet");
    conn().execute("DELETE FROM BudgetMaster");
    conn().execute("INSERT INTO BudgetMaster (BCode, BName, StDate, EdDate) VALUES (1, 'Year', '2026-04-01', '2027-03-31')");
    conn().execute("INSERT INTO BudgetDet (BCode, SlNo, LedCode, Amount) VALUES (1, 1, 'P1', 50), (1, 2, 'P2', 50)");
    const Receipt r = cashReceipt({row("P1", "Alpha Stores", "100"), row("P2", "Beta Clinic", "80")});

    ReceiptSaveOptions ask;
    ask.exceedBudget = 1;
    ReceiptSaveResult res;
    const Outcome asked = saveReceipt(conn(), r, ask, &res);
    EXPECT_FALSE(asked.ok());
    EXPECT_TRUE(asked.message().isEmpty());
    EXPECT_EQ(res.overBudget, QStringList({"Alpha Stores", "Beta Clinic"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
    EXPECT_EQ(balanceOf("CA"), money("0"));

    ReceiptSaveOptions refuse;
    refuse.exceedBudget = 2;
    const Outcome refused = saveReceipt(conn(), r, refuse, &res);
    EXPECT_EQ(refused.message(), "The voucher will not be saved due to budget exceeding of Alpha Stores,Beta Clinic");
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);

    ask.budgetConfirmed = true;
    ASSERT_TRUE(saveReceipt(conn(), r, ask, &res).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 4);
    EXPECT_EQ(value("SELECT ParamValue FROM ParamList WHERE ParamName = 'CR'").toString(), "1");
}

TEST(ReceiptRules, DayClosingLocksOthersAfterTheClosingMinute) {
    const QTime closing(21, 30);
    const struct {
        const char* user;
        bool on;
        QTime now;
        bool locked;
    } cases[] = {
        {"clerk", true, QTime(21, 31), true},   {"clerk", true, QTime(21, 30, 59), false},
        {"clerk", false, QTime(23, 0), false},  {"ADMIN", true, QTime(23, 0), false},
        {"  admin ", true, QTime(23, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dayClosingLocks(QString::fromLatin1(c.user), c.on, closing, c.now), c.locked)
            << c.user << " " << c.now.toString().toStdString();
}

TEST_F(ReceiptStoreTest, ReceiptsMadeByInvoicePaymentsCannotBeEditedHere) {
    conn().execute("INSERT INTO Payments (VNo, VType, Mode, Amount, BRNo) VALUES (1, 'SI', 'CA', 10, 5), (2, 'SI', 'CQ', 10, 6)");
    EXPECT_FALSE(canEditReceipt(conn(), "CR", 5));
    EXPECT_TRUE(canEditReceipt(conn(), "BR", 5));
    EXPECT_TRUE(canEditReceipt(conn(), "CR", 6));
    EXPECT_FALSE(canEditReceipt(conn(), "BR", 6));
    EXPECT_TRUE(canEditReceipt(conn(), "CR", 7));
}
