#include "ChequeFixture.h"
#include "support/BooksCheck.h"

#include "accounts/ChequeReports.h"
#include "accounts/ChequeStore.h"
#include "accounts/ReceiptStore.h"
#include "core/db/Connection.h"

#include <gtest/gtest.h>

namespace {

HeldCheque cheque(const char* party, const char* amount, const char* chqNo, bool submitted = false) {
    HeldCheque c;
    c.rcvdDate = QDate(2026, 12, 1);
    c.partyCode = QString::fromLatin1(party);
    c.partyName = c.partyCode == QLatin1String("P1") ? QStringLiteral("Alpha Stores") : QStringLiteral("Beta Clinic");
    c.bankCode = QStringLiteral("B1");
    c.bankName = QStringLiteral("City Bank");
    c.amount = Money::fromText(QString::fromLatin1(amount));
    c.chequeNo = QString::fromLatin1(chqNo);
    c.chequeDate = QDate(2026, 12, 20);
    c.remarks = QStringLiteral("rem");
    c.submitted = submitted;
    if (submitted) c.submittedDate = QDate(2026, 12, 5);
    return c;
}

const QString kLines = QStringLiteral(
    "SELECT VNo, SlNo, VDate, LedCode, Particulars, CrAmt, DbAmt, Narration FROM GeneralLedger WHERE VType = ? "
    "ORDER BY VNo, SlNo");
const QString kRecords = QStringLiteral(
    "SELECT p.PDCCode, p.VNo, p.DateRcvd, p.TransType, p.BankAccount, p.Comments, d.SlNo, d.LedCode, d.Amount, "
    "d.ChqCode, d.ChqNo, d.ChqDate, d.ChqStatus, d.ClearDate, d.GVNo, d.Remark "
    "FROM PDCheques p JOIN PDChequeDetail d ON d.PDCCode = p.PDCCode ORDER BY p.PDCCode");
const QString kHeld = QStringLiteral(
    "SELECT rcvddate, bankledcode, partyledcode, amount, chequeno, chequedate, transtype, remarks FROM chequesrcvd "
    "ORDER BY transtype, partyledcode");

}  // namespace

class ChequeStoreTest : public ChequeDbTest {
protected:
    void SetUp() override {
        ChequeDbTest::SetUp();
    }
};

TEST_F(ChequeStoreTest, SubmittedChequesPostAsBankVouchersInBothModes) {
    struct Case {
        const char* mode;
        const char* type;
        QStringList lines;
        const char* bank;
        const char* p1;
        const char* p2;
    };
    const QList<Case> cases = {
        // Receipts: the party credited on line 1, the bank debited on line 2.
        {"CR", "BR",
         {"1|1|2026-12-05|P1|City Bank|120.0000|-|rem", "1|2|2026-12-05|B1|Alpha Stores|-|120.0000|rem",
          "2|1|2026-12-05|P2|City Bank|30.5000|-|rem", "2|2|2026-12-05|B1|Beta Clinic|-|30.5000|rem"},
         "150.5", "-120", "-30.5"},
        // Payments: the bank credited on line 1, the party debited on line 2.
        {"CP", "BP",
         {"1|1|2026-12-05|B1|Alpha Stores|120.0000|-|rem", "1|2|2026-12-05|P1|City Bank|-|120.0000|rem",
          "2|1|2026-12-05|B1|Beta Clinic|30.5000|-|rem", "2|2|2026-12-05|P2|City Bank|-|30.5000|rem"},
         "-150.5", "120", "30.5"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        SetUp();
        const QString mode = QString::fromLatin1(k.mode);
        ChequeStore::SaveResult res;
        ASSERT_TRUE(ChequeStore::save(conn(), mode, {},
                                      {cheque("P1", "120", "C-1", true), cheque("P2", "75", ""),
                                       cheque("P2", "30.5", "C-2", true)},
                                      &res)
                        .ok());
        EXPECT_EQ(res.posted, (QList<qint32>{1, 2}));
        EXPECT_EQ(rows(kLines, {k.type}), k.lines);
        EXPECT_EQ(balanceOf("B1"), money(k.bank));
        EXPECT_EQ(balanceOf("P1"), money(k.p1));
        EXPECT_EQ(balanceOf("P2"), money(k.p2));
        EXPECT_EQ(rows(kRecords),
                  QStringList({QStringLiteral("1|1|2026-12-05|%1|B1||1|P1|120.0000|1|C-1|2026-12-20|0|-|-|rem").arg(k.type),
                               QStringLiteral("2|2|2026-12-05|%1|B1||1|P2|30.5000|2|C-2|2026-12-20|0|-|-|rem").arg(k.type)}));
        EXPECT_EQ(counter(k.type), "2");
        // The held cheque without a number stays, with an empty number.
        EXPECT_EQ(rows(kHeld), QStringList({QStringLiteral("2026-12-01|B1|P2|75.0000||2026-12-20|%1|rem").arg(mode)}));
        EXPECT_EQ(ChequeStore::load(conn(), mode).size(), 1);
        TearDown();
    }
    SetUp();
}

// A post-dated cheque written under Cheque > Payment is found in the report of
// its state: held (not yet submitted, so not in the books) among the cheques in
// hand; submitted, posted as a bank payment, among the post-dated cheques once
// the period reaches the date on the cheque.
TEST_F(ChequeStoreTest, APostDatedChequeIsFoundInTheReportOfItsState) {
    ASSERT_TRUE(ChequeStore::save(conn(), "CP", {}, {cheque("P1", "120", "C-1", true), cheque("P2", "75", "C-9")}).ok());
    Money total;
    const QList<QStringList> inHand = ChequeReports::chequesInHand(conn(), "CP", {}, &total);
    ASSERT_EQ(inHand.size(), 1);
    EXPECT_EQ(inHand[0].value(4), "C-9");
    const auto pdc = [this](const QDate& to) {
        return ChequeReports::postDatedCheques(conn(), "BP", false, true, QDate(2026, 12, 1), to);
    };
    EXPECT_FALSE(pdc(QDate(2026, 12, 19)).selected) << "the period ends before the date on the cheque";
    const ChequeReports::PdcReport r = pdc(QDate(2026, 12, 20));
    ASSERT_TRUE(r.selected);
    QStringList rows;
    for (const ChequeReports::Row& row : r.rows) rows << row.text;
    EXPECT_EQ(rows, QStringList({"1|05/Dec/2026|City Bank|||||||", "|Alpha Stores|120.00|||C-1|20/Dec/2026|||rem"}));
}

TEST_F(ChequeStoreTest, NumbersFollowTheBankVouchersOfOtherDesks) {
    // Another desk saves bank receipt 1 through the receipt voucher meanwhile, and
    // a number 3 stands stored past the counter: the register takes 2, then 4.
    Connection other;
    other.open(connectionString());
    Receipt r;
    r.transType = QStringLiteral("BR");
    r.date = QDate(2026, 12, 2);
    r.cashLedCode = QStringLiteral("B1");
    r.cashLedName = QStringLiteral("City Bank");
    ReceiptRow row;
    row.ledCode = QStringLiteral("P1");
    row.accountName = QStringLiteral("Alpha Stores");
    row.amount = money("10");
    row.chequeNo = QStringLiteral("X-1");
    row.chequeDate = QDate(2026, 12, 2);
    r.rows << row;
    ASSERT_TRUE(saveReceipt(other, r, {}).ok());
    conn().execute("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
                   "('2026-12-01', 1, 'BR', 3, 'P2', NULL, 5), ('2026-12-01', 2, 'BR', 3, 'B1', 5, NULL)");
    BooksCheck::standVoucherBalances(conn(), "BR", 3);

    ChequeStore::SaveResult res;
    ASSERT_TRUE(ChequeStore::save(conn(), "CR", {}, {cheque("P1", "1", "A", true), cheque("P2", "2", "B", true)}, &res).ok());
    EXPECT_EQ(res.posted, (QList<qint32>{2, 4}));
    EXPECT_EQ(counter("BR"), "4");
    // Record and line codes run on from the other desk's record.
    EXPECT_EQ(rows("SELECT p.PDCCode, p.VNo, d.ChqCode FROM PDCheques p JOIN PDChequeDetail d ON d.PDCCode = p.PDCCode "
                   "ORDER BY p.PDCCode"),
              QStringList({"1|1|1", "2|2|2", "3|4|3"}));
    // Payments number apart from receipts.
    ASSERT_TRUE(ChequeStore::save(conn(), "CP", {}, {cheque("P1", "1", "P", true)}, &res).ok());
    EXPECT_EQ(res.posted, (QList<qint32>{1}));
}

TEST_F(ChequeStoreTest, RefusedOrFailedSavesLeaveEverythingAsItWas) {
    ASSERT_TRUE(ChequeStore::save(conn(), "CR", {}, {cheque("P1", "40", "H-1")}).ok());
    const QList<HeldCheque> loaded = ChequeStore::load(conn(), "CR");
    ASSERT_EQ(loaded.size(), 1);
    const QStringList before = rows(kHeld);

    struct Case {
        const char* name;
        HeldCheque row;
        const char* message;
    };
    HeldCheque noDate = cheque("P1", "10", "N", true);
    noDate.submittedDate = QDate(2026, 11, 30);  // before its received date
    const QList<Case> refused = {
        {"zero amount", cheque("P1", "0", "Z", true), "A cheque whose amount is not above zero cannot be submitted."},
        {"negative amount", cheque("P1", "-50", "M", true), "A cheque whose amount is not above zero cannot be submitted."},
        {"submitted before received", noDate,
         "A submitted cheque needs a submitted date not before its received date."},
    };
    for (const Case& k : refused) {
        SCOPED_TRACE(k.name);
        const Outcome out = ChequeStore::save(conn(), "CR", loaded, {cheque("P2", "5", "K", true), k.row});
        EXPECT_FALSE(out.ok());
        EXPECT_EQ(out.message(), QString::fromLatin1(k.message));
    }

    // A statement failing part-way (the second posting's cheque line) undoes all.
    conn().execute("CREATE TRIGGER t_cheque_fails BEFORE INSERT ON PDChequeDetail FOR EACH ROW "
                   "BEGIN IF NEW.ChqNo = 'BAD' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'; END IF; END");
    EXPECT_FALSE(ChequeStore::save(conn(), "CR", loaded, {cheque("P2", "5", "K", true), cheque("P1", "6", "BAD", true)}).ok());

    // A posting that would take a ledger's balance beyond its column's range undoes all.
    conn().execute("UPDATE AccountLedger SET Balance = ? WHERE LedCode = 'B1'", {Money::columnMax().toSql()});
    const Outcome beyond = ChequeStore::save(conn(), "CR", loaded, {cheque("P2", "5", "K", true)});
    EXPECT_FALSE(beyond.ok());
    EXPECT_TRUE(beyond.message().contains("beyond the largest amount")) << beyond.message().toStdString();
    EXPECT_EQ(balanceOf("B1"), Money::columnMax());
    conn().execute("UPDATE AccountLedger SET Balance = 0 WHERE LedCode = 'B1'");

    EXPECT_EQ(rows(kHeld), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PDCheques"), 0);
    EXPECT_EQ(balanceOf("B1"), money("0"));
    EXPECT_EQ(balanceOf("P2"), money("0"));
    EXPECT_EQ(counter("BR"), "0");
}

// A value the server would round to fit its column (as a narrower column of an
// older company would) fails the save like an error, whether in a held cheque
// or in the cheque record of a posted one; nothing is kept.
TEST_F(ChequeStoreTest, AValueCutToFitItsColumnFailsTheSave) {
    const struct {
        const char* what;
        const char* table;
        const char* column;
        bool submitted;
    } cases[] = {{"held cheque", "chequesrcvd", "amount", false}, {"posted cheque", "PDChequeDetail", "Amount", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute(QStringLiteral("ALTER TABLE %1 MODIFY %2 DECIMAL(18,2) NULL").arg(c.table, c.column));
        const Outcome out = ChequeStore::save(conn(), "CR", {}, {cheque("P1", "40.125", "T-1", c.submitted)});
        conn().execute(QStringLiteral("ALTER TABLE %1 MODIFY %2 DECIMAL(18,4) %3")
                           .arg(c.table, c.column, c.submitted ? "NOT NULL DEFAULT 0" : "NULL"));
        EXPECT_FALSE(out.ok());
        EXPECT_TRUE(out.message().contains("truncated", Qt::CaseInsensitive)) << out.message().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM chequesrcvd") + count("SELECT COUNT(*) FROM PDCheques") +
                      count("SELECT COUNT(*) FROM GeneralLedger"),
                  0);
        EXPECT_EQ(balanceOf("B1"), money("0"));
    }
}

TEST_F(ChequeStoreTest, AWindowReplacesOnlyTheChequesItLoaded) {
    ASSERT_TRUE(ChequeStore::save(conn(), "CP", {}, {cheque("P1", "40", "A")}).ok());
    const QList<HeldCheque> first = ChequeStore::load(conn(), "CP");   // window 1
    const QList<HeldCheque> second = ChequeStore::load(conn(), "CP");  // window 2, same cheque

    // Window 1 posts the cheque and adds one; a third window adds one of its own.
    HeldCheque posted = first.first();
    posted.submitted = true;
    posted.submittedDate = QDate(2026, 12, 6);
    ASSERT_TRUE(ChequeStore::save(conn(), "CP", first, {posted, cheque("P2", "7", "B")}).ok());
    ASSERT_TRUE(ChequeStore::save(conn(), "CP", {}, {cheque("P1", "9", "C")}).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM chequesrcvd WHERE transtype = 'CP'"), 2);

    // Window 2 still holds the posted cheque: its save is refused, nothing changes.
    const Outcome stale = ChequeStore::save(conn(), "CP", second, second);
    EXPECT_FALSE(stale.ok());
    EXPECT_EQ(stale.message(), "The held cheques were changed in another window since this one was opened. "
                               "Close the register and open it again.");
    EXPECT_EQ(stale.title(), kProductName);
    EXPECT_EQ(count("SELECT COUNT(*) FROM chequesrcvd WHERE transtype = 'CP'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 2);

    // Delete-all empties only the window's own mode.
    ASSERT_TRUE(ChequeStore::save(conn(), "CR", {}, {cheque("P1", "3", "R")}).ok());
    ASSERT_TRUE(ChequeStore::deleteAll(conn(), "CP").ok());
    EXPECT_EQ(rows("SELECT transtype, chequeno FROM chequesrcvd"), QStringList({"CR|R"}));
}
