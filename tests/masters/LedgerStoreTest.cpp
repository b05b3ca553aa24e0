#include "MastersFixture.h"
#include "support/BooksCheck.h"

#include "core/db/CrashPoint.h"
#include "core/state/ProgramState.h"
#include "masters/AccountChart.h"
#include "masters/AccountList.h"
#include "masters/LedgerStore.h"
#include "masters/OpeningBillGrid.h"
#include "platform/FlexGrid.h"

#include <gtest/gtest.h>

#include <optional>

using LedgerStore::OpeningBill;
using LedgerStore::SaveRequest;

// The ledger save, its opening-balance journal row and "JP" number, opening
// bills, deletion and the group rules, on a real company database.
class LedgerStoreTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        emptyTables({"GeneralLedger", "LedBalanceDet", "TransactionMaster", "TransactionDetail", "distributor", "Insurance"});
        conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE BuiltIn = 0"));
        // No ledger line is left, so no running balance either.
        conn().execute(QStringLiteral("UPDATE AccountLedger SET Balance = 0"));
        conn().execute(QStringLiteral("DELETE FROM Depot WHERE DCode <> 1"));
        conn().execute(QStringLiteral("DELETE FROM AccountHead WHERE HeadCode > 62"));
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'JP'"));
    }

    static SaveRequest request(const QString& name, qint16 head = 9) {
        SaveRequest r;
        r.ledger.code = QStringLiteral("1");
        r.ledger.name = name;
        r.ledger.head = head;
        r.openingDate = QDate(2026, 4, 1);
        r.today = QDate(2026, 12, 1);
        return r;
    }
    static QString saveNew(SaveRequest r) {
        QString code;
        const Outcome out = LedgerStore::saveLedger(conn(), r, &code);
        EXPECT_TRUE(out.ok()) << out.message().toStdString();
        return code;
    }
    static void addLedger(const QString& code, const QString& name, const QString& balance = QStringLiteral("0"),
                          int head = 9) {
        conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES (?, ?, ?, ?)"),
                       {code, name, head, balance});
    }
    static void addOpeningRow(const QString& code, const QVariant& db, const QVariant& cr, int vno = 1,
                              const QDate& date = QDate(2026, 4, 1)) {
        conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt, "
                                      "CrAmt) VALUES (?, 1, 'JP', ?, ?, '[Opening Balance]', ?, ?)"),
                       {date, vno, code, db, cr});
    }
    // "db|cr|date" of the ledger's opening rows, nulls as "-".
    static QStringList openingRows(const QString& code) {
        QStringList out;
        for (Recordset rs = conn().openRecordset(
                 QStringLiteral("SELECT DbAmt, CrAmt, VDate, VNo FROM GeneralLedger WHERE LedCode = ? AND "
                                "Particulars = '[Opening Balance]' ORDER BY VNo"),
                 {code});
             !rs.eof(); rs.moveNext()) {
            auto amt = [&rs](int c) {
                return rs.value(c).isNull() ? QStringLiteral("-") : Money::fromVariant(rs.value(c)).toString();
            };
            out << amt(0) + QLatin1Char('|') + amt(1) + QLatin1Char('|') + rs.value(2).toDate().toString(Qt::ISODate);
        }
        return out;
    }
    static QString balance(const QString& code) {
        return Money::fromVariant(value(QStringLiteral("SELECT Balance FROM AccountLedger WHERE LedCode = ?"), {code}))
            .toString();
    }
    static QString counter() { return value(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'JP'")).toString(); }
};

// The opening row and the running balance, new and edited. An edited ledger's
// balance already holds 100 of journal postings, which stay counted.
TEST_F(LedgerStoreTest, OpeningRowAndBalanceFollowTheTypedAmount) {
    struct Case {
        const char* what;
        std::optional<std::pair<const char*, const char*>> before;  // stored opening row (db, cr; "" = null)
        std::optional<const char*> debit, credit;
        QDate date;
        QStringList rows;
        const char* balance;
    };
    const QDate apr(2026, 4, 1), may(2026, 5, 10);
    const Case cases[] = {
        {"edit, no row, debit typed", std::nullopt, "300", std::nullopt, apr, {"300|-|2026-04-01"}, "400"},
        {"edit, debit row, credit typed", std::pair{"300", ""}, std::nullopt, "200", apr, {"-|200|2026-04-01"}, "-100"},
        {"edit, amount cleared", std::pair{"300", ""}, std::nullopt, std::nullopt, apr, {}, "100"},
        {"edit, amount 0", std::pair{"300", ""}, "0", std::nullopt, apr, {}, "100"},
        {"edit, row netting 0, debit typed", std::pair{"50", "50"}, "250", std::nullopt, apr, {"250|-|2026-04-01"}, "350"},
        {"edit, date changed", std::pair{"300", ""}, "300", std::nullopt, may, {"300|-|2026-05-10"}, "400"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString code = QStringLiteral("E%1").arg(++n);
        // Balance = stored opening net + 100 of postings, as the lines make it.
        addLedger(code, QStringLiteral("Party %1").arg(n));
        if (c.before) {
            const QVariant db = *c.before->first ? QVariant(c.before->first) : QVariant();
            const QVariant cr = *c.before->second ? QVariant(c.before->second) : QVariant();
            addOpeningRow(code, db, cr, n);
        }
        standJournalEntry(code, QStringLiteral("100"), n);
        SaveRequest r = request(QStringLiteral("Party %1").arg(n));
        r.isEdit = true;
        r.ledger.code = code;
        if (c.debit) r.debit = Money::fromText(QString::fromLatin1(*c.debit));
        if (c.credit) r.credit = Money::fromText(QString::fromLatin1(*c.credit));
        r.openingDate = c.date;
        const Outcome out = LedgerStore::saveLedger(conn(), r);
        ASSERT_TRUE(out.ok()) << out.message().toStdString();
        EXPECT_EQ(openingRows(code), c.rows);
        EXPECT_EQ(balance(code), QString::fromLatin1(c.balance));
    }
}

TEST_F(LedgerStoreTest, NewLedgerPostsItsOpeningRowTakesTheNextCodeAndMovesTheCounter) {
    addLedger(QStringLiteral("11"), QStringLiteral("Existing"));
    SaveRequest debit = request(QStringLiteral("Debtor A"));
    debit.ledger.code = QStringLiteral("5");  // a stale proposal: the code is fixed at the insert
    debit.debit = Money(1500);
    EXPECT_EQ(saveNew(debit), QStringLiteral("12"));
    EXPECT_EQ(openingRows(QStringLiteral("12")), QStringList{QStringLiteral("1500|0|2026-04-01")});
    EXPECT_EQ(balance(QStringLiteral("12")), QStringLiteral("1500"));
    EXPECT_EQ(counter(), QStringLiteral("1"));

    SaveRequest credit = request(QStringLiteral("Creditor B"), 24);
    credit.credit = Money(800);
    EXPECT_EQ(saveNew(credit), QStringLiteral("13"));
    EXPECT_EQ(openingRows(QStringLiteral("13")), QStringList{QStringLiteral("0|800|2026-04-01")});
    EXPECT_EQ(balance(QStringLiteral("13")), QStringLiteral("-800"));
    EXPECT_EQ(counter(), QStringLiteral("2"));

    SaveRequest none = request(QStringLiteral("No Opening"));
    none.debit = Money(0);
    EXPECT_EQ(saveNew(none), QStringLiteral("14"));
    EXPECT_TRUE(openingRows(QStringLiteral("14")).isEmpty());
    EXPECT_EQ(counter(), QStringLiteral("2"));
}

// Each text of the ledger page has a column of its own: a new ledger, an edit
// and an edit under a protected group write each text, trimmed, to its column,
// and the page reads each back from it.
TEST_F(LedgerStoreTest, EachTextIsWrittenToAndReadFromItsOwnColumn) {
    using LedgerStore::Ledger;
    const std::pair<const char*, QString Ledger::*> texts[] = {
        {"Address", &Ledger::address}, {"City", &Ledger::city},       {"PinCode", &Ledger::pinCode},
        {"Cperson", &Ledger::cperson}, {"PhoneNo", &Ledger::phoneNo}, {"FaxNo", &Ledger::faxNo},
        {"CellPhone", &Ledger::cellPhone}, {"Email", &Ledger::email}, {"KGST", &Ledger::kgst},
        {"CST", &Ledger::cst},         {"VATno", &Ledger::vatNo},     {"DLNO", &Ledger::dlno},
        {"DLNO2", &Ledger::dlno2}};
    const auto fill = [&texts](SaveRequest& r, const QString& tag) {
        for (const auto& [column, member] : texts)
            r.ledger.*member = QStringLiteral(" %1-%2 ").arg(QLatin1String(column), tag);
        r.ledger.email = QStringLiteral(" m%1@x.com ").arg(tag);
    };
    const auto expectStored = [&texts](const QString& code, const SaveRequest& r) {
        const std::optional<LedgerStore::Shown> shown = LedgerStore::readLedger(conn(), code);
        ASSERT_TRUE(shown.has_value());
        for (const auto& [column, member] : texts) {
            const QString want = (r.ledger.*member).trimmed();
            EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM AccountLedger WHERE LedCode = ?").arg(QLatin1String(column)),
                            {code})
                          .toString(),
                      want)
                << column;
            EXPECT_EQ(shown->ledger.*member, want) << column;
        }
    };
    SaveRequest r = request(QStringLiteral("Texted"));
    fill(r, QStringLiteral("n"));
    const QString code = saveNew(r);
    expectStored(code, r);
    for (const bool restricted : {false, true}) {
        SCOPED_TRACE(restricted ? "restricted edit" : "edit");
        r.isEdit = true;
        r.restricted = restricted;
        r.ledger.code = code;
        fill(r, restricted ? QStringLiteral("r") : QStringLiteral("e"));
        const Outcome out = LedgerStore::saveLedger(conn(), r);
        ASSERT_TRUE(out.ok()) << out.message().toStdString();
        expectStored(code, r);
    }
}

TEST_F(LedgerStoreTest, JournalNumberSkipsTakenNumbersAndNeverReusesOne) {
    conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '7' WHERE ParamName = 'JP'"));
    EXPECT_EQ(LedgerStore::GetjournalVNo(conn()), std::optional<qint64>(8));
    addOpeningRow(QStringLiteral("CA"), QStringLiteral("1"), QVariant(), 8);
    addOpeningRow(QStringLiteral("CA"), QStringLiteral("1"), QVariant(), 15);
    BooksCheck::standRunningBalances(conn());
    EXPECT_EQ(LedgerStore::GetjournalVNo(conn()), std::optional<qint64>(16));

    SaveRequest r = request(QStringLiteral("Numbered"));
    r.debit = Money(10);
    const QString code = saveNew(r);
    EXPECT_EQ(value(QStringLiteral("SELECT VNo FROM GeneralLedger WHERE LedCode = ?"), {code}).toInt(), 16);
    EXPECT_EQ(counter(), QStringLiteral("7")) << "the counter moves only from just below the number used";
    EXPECT_EQ(LedgerStore::GetjournalVNo(conn()), std::optional<qint64>(17));
}

// A failure anywhere in the save leaves nothing behind: no bills, no ledger, no
// depot row, no opening row, no counter move.
TEST_F(LedgerStoreTest, AFailedSaveWritesNothing) {
    conn().execute(QStringLiteral("UPDATE Depot SET DName = 'Store Two' WHERE DCode = 1"));
    SaveRequest r = request(QStringLiteral("Store Two"), 58);  // the depot row's name is taken
    r.debit = Money(500);
    r.bills = QList<OpeningBill>{{QDate(2026, 3, 1), QStringLiteral("B1"), QStringLiteral("SI"), QStringLiteral("Dr"),
                                  Money(500), Money()}};
    const Outcome out = LedgerStore::saveLedger(conn(), r);
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedName = 'Store Two'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LedBalanceDet")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GeneralLedger")), 0);
    EXPECT_EQ(counter(), QStringLiteral("0"));

    conn().execute(QStringLiteral("DELETE FROM ParamList WHERE ParamName = 'JP'"));
    SaveRequest noCounter = request(QStringLiteral("Counterless"));
    noCounter.debit = Money(5);
    const Outcome stopped = LedgerStore::saveLedger(conn(), noCounter);
    EXPECT_FALSE(stopped.ok());
    // The refusal names the counter under the program's title, in place of the rollback's message.
    EXPECT_EQ(stopped.message(), QStringLiteral("The opening-balance journal counter \"JP\" is missing."));
    EXPECT_EQ(stopped.title(), fnAppTitle());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedName = 'Counterless'")), 0)
        << "no balance without its opening row";
    conn().execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('JP', 3, '0')"));
}

TEST_F(LedgerStoreTest, DepotAndSupplierRowsFollowTheLedgerName) {
    const QString depot = saveNew(request(QStringLiteral("Branch Store"), 58));
    EXPECT_EQ(value(QStringLiteral("SELECT DName FROM Depot WHERE LedCode = ?"), {depot}).toString(),
              QStringLiteral("Branch Store"));
    EXPECT_EQ(value(QStringLiteral("SELECT DCode FROM Depot WHERE LedCode = ?"), {depot}).toInt(), 2);
    SaveRequest rename = request(QStringLiteral("Branch Store North"), 58);
    rename.isEdit = true;
    rename.ledger.code = depot;
    ASSERT_TRUE(LedgerStore::saveLedger(conn(), rename).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT DName FROM Depot WHERE LedCode = ?"), {depot}).toString(),
              QStringLiteral("Branch Store North"));

    const QString supplier = saveNew(request(QStringLiteral("Pharma Supply"), 24));
    conn().execute(QStringLiteral("INSERT INTO distributor (DistCode, DistName, LedCode) VALUES ('D1', 'Pharma Supply', ?)"),
                   {supplier});
    SaveRequest renamed = request(QStringLiteral("Pharma Supply Ltd"), 24);
    renamed.isEdit = true;
    renamed.ledger.code = supplier;
    ASSERT_TRUE(LedgerStore::saveLedger(conn(), renamed).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT DistName FROM distributor WHERE DistCode = 'D1'")).toString(),
              QStringLiteral("Pharma Supply Ltd"));
}

TEST_F(LedgerStoreTest, ChecksRefuseBeforeAnythingIsWritten) {
    addLedger(QStringLiteral("3"), QStringLiteral("Taken Name"));
    struct Case {
        const char* what;
        std::function<void(SaveRequest&)> change;
        QString message;
    };
    const Case cases[] = {
        {"two at signs, even without a name",
         [](SaveRequest& r) {
             r.ledger.email = QStringLiteral("a@b@c.com");
             r.ledger.name.clear();
         },
         QStringLiteral(" Only one '@' is allowed")},
        {"no name", [](SaveRequest& r) { r.ledger.name = QStringLiteral("  "); }, QStringLiteral("Can't Save. Improper input...")},
        {"no group", [](SaveRequest& r) { r.ledger.head = -1; }, QStringLiteral("Can't Save. Improper input...")},
        {"opening date after today", [](SaveRequest& r) { r.openingDate = r.today.addDays(1); },
         QStringLiteral("System date should be within the current financial periode ...!")},
        {"name taken, other case", [](SaveRequest& r) { r.ledger.name = QStringLiteral("taken name"); },
         QStringLiteral("Ledger taken name  already exists")},
        {"renamed to another's name",
         [](SaveRequest& r) {
             r.isEdit = true;
             r.ledger.code = QStringLiteral("CA");
             r.ledger.name = QStringLiteral("Taken Name");
         },
         QStringLiteral("A ledger with Taken Name   already exists...")},
        {"under Income", [](SaveRequest& r) { r.ledger.head = 29; }, QStringLiteral("Can not create Group\\Ledger under Income")},
        {"reserved name", [](SaveRequest& r) { r.ledger.name = QStringLiteral("Closing Stock"); },
         QStringLiteral("Reserved ledger name can't assign. Try anothe name.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveRequest r = request(QStringLiteral("Fresh"));
        c.change(r);
        const Outcome out = LedgerStore::saveLedger(conn(), r);
        EXPECT_FALSE(out.ok());
        EXPECT_EQ(out.message(), c.message);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE BuiltIn = 0")), 1);
}

TEST_F(LedgerStoreTest, MailRules) {
    const std::pair<const char*, int> cases[] = {
        {"", 0},          {"   ", 0},       {"1ab@c.com", 1},   {",ab@c.com", 1}, {"ab@c.com.", 2},
        {"abc.com", 3},   {"a@b@c.com", 4}, {"ab@.com", 5},     {"ab.@c.com", 6}, {"ab@com", 7},
        {"ab@c..com", 8}, {"a@b.c", 0},     {"  ab@cd.com ", 0}};
    for (const auto& [address, rule] : cases) EXPECT_EQ(LedgerStore::fnCheckMail(QString::fromLatin1(address)), rule) << address;
}

// Storing a ledger's bills again keeps what receipts have settled on a bill
// stored unchanged, and the due days it was brought forward with; a partly
// settled bill cannot be dropped.
TEST_F(LedgerStoreTest, BillsKeepTheirSettledPart) {
    const OpeningBill a{QDate(2026, 3, 1), QStringLiteral("A1"), QStringLiteral("SI"), QStringLiteral("Dr"), Money(1000), Money()};
    const OpeningBill b{QDate(2026, 3, 5), QStringLiteral("B2"), QStringLiteral("SR"), QStringLiteral("Cr"),
                        Money::fromText(QStringLiteral("250.00")), Money()};
    SaveRequest r = request(QStringLiteral("Billed Party"));
    r.bills = QList<OpeningBill>{a, b};
    const QString code = saveNew(r);
    auto balances = [&code] {
        QStringList out;
        for (const OpeningBill& bill : LedgerStore::GetBalanceDet(conn(), code))
            out << bill.vno + QLatin1Char('=') + bill.balance.toString();
        return out;
    };
    EXPECT_EQ(balances(), (QStringList{QStringLiteral("A1=1000"), QStringLiteral("B2=-250")}));
    const auto dueDays = [&code] {
        return conn()
            .scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Vno, ' ', IFNULL(DueDays, '-')) ORDER BY SlNo) FROM "
                                   "LedBalanceDet WHERE LedCode = ?"),
                    {code})
            .toString();
    };

    // A receipt settles 400 of bill A1, which came with 30 due days.
    conn().execute(QStringLiteral("UPDATE LedBalanceDet SET Balance = 600, DueDays = 30 WHERE Vno = 'A1'"));
    const OpeningBill c{QDate(2026, 3, 9), QStringLiteral("C3"), QStringLiteral("SI"), QStringLiteral("Dr"), Money(70), Money()};
    SaveRequest again = request(QStringLiteral("Billed Party"));
    again.isEdit = true;
    again.ledger.code = code;
    again.bills = QList<OpeningBill>{a, b, c};
    ASSERT_TRUE(LedgerStore::saveLedger(conn(), again).ok());
    EXPECT_EQ(balances(), (QStringList{QStringLiteral("A1=600"), QStringLiteral("B2=-250"), QStringLiteral("C3=70")}));
    EXPECT_EQ(dueDays(), "A1 30,B2 -,C3 -");

    again.bills = QList<OpeningBill>{b, c};
    const Outcome dropped = LedgerStore::saveLedger(conn(), again);
    EXPECT_FALSE(dropped.ok());
    EXPECT_EQ(dropped.message(), QStringLiteral("The bill A1 (SI) has been settled in part and cannot be dropped."));
    EXPECT_EQ(dropped.title(), AccountChart::kTitle);
    EXPECT_EQ(balances(), (QStringList{QStringLiteral("A1=600"), QStringLiteral("B2=-250"), QStringLiteral("C3=70")}));

    // An unsettled bill may go.
    again.bills = QList<OpeningBill>{a, b};
    ASSERT_TRUE(LedgerStore::saveLedger(conn(), again).ok());
    EXPECT_EQ(balances(), (QStringList{QStringLiteral("A1=600"), QStringLiteral("B2=-250")}));
}

TEST_F(LedgerStoreTest, DeleteRefusesReferencedLedgersAndTakesTheBillsWithIt) {
    struct Case {
        const char* what;
        const char* sql;
        // The document the statement stands (its code), which gets a line of
        // no stock and postings of nothing to cash and sales, so that the
        // document alone names the ledger.
        int document = 0;
    };
    const Case cases[] = {
        {"a ledger line", "INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode) VALUES ('2026-05-01', 1, 'JE', 1, ?)"},
        {"a document's debit party",
         "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr) VALUES (1, 'SI', 1, '2026-05-01', ?)",
         1},
        {"a document's credit party",
         "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeCr) VALUES (2, 'PI', 1, '2026-05-01', ?)",
         2},
        {"the depot issue default", "UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'DepotIssue'"},
        {"the cash default", "UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'Cash'"},
        {"a depot", "INSERT INTO Depot (DCode, DName, LedCode) VALUES (9, 'Depot Nine', ?)"},
        {"a supplier", "INSERT INTO distributor (DistCode, DistName, LedCode) VALUES ('D9', 'Supplier Nine', ?)"},
        {"an insurance company",
         "INSERT INTO Insurance (CompanyID, CompanyName, CompanyType, companyaddress, AccountCode) VALUES (9, 'Ins', 'Working', '', ?)"},
        {"a document's company ledger",
         "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, CompanyLed) VALUES (3, 'SI', 2, '2026-05-01', ?)",
         3},
        {"a post-dated cheque's bank",
         "INSERT INTO PDCheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) VALUES (91, 1, '2026-05-01', 'BR', ?)"},
        {"a post-dated cheque's line",
         "INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode) VALUES (92, 1, ?)"},
        {"a cheque received's bank", "INSERT INTO chequesrcvd (transtype, bankledcode) VALUES ('BR', ?)"},
        {"a cheque received's party", "INSERT INTO chequesrcvd (transtype, partyledcode) VALUES ('BR', ?)"},
        {"a budget line", "INSERT INTO BudgetDet (BCode, LedCode) VALUES (9, ?)"},
        {"the voucher clipboard's debit side", "INSERT INTO bufferheader (LedCodeDr) VALUES (?)"},
        {"the voucher clipboard's credit side", "INSERT INTO bufferheader (LedCodeCr) VALUES (?)"},
        {"the voucher clipboard's ledger line", "INSERT INTO bufferledger (LedCode) VALUES (?)"},
        {"a bill on hold's debit party", "INSERT INTO onhold_bi (Issue_Code, LedCodeDr) VALUES (91, ?)"},
        {"a bill on hold's credit party", "INSERT INTO onhold_bi (Issue_Code, LedCodeCr) VALUES (92, ?)"},
    };
    // Each column that can name a ledger has its case above (the settings' defaults aside).
    EXPECT_EQ(std::size(cases) - 2, std::size(LedgerStore::kLedgerNamers));
    int n = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString code = QString::number(++n);
        addLedger(code, QStringLiteral("Referenced %1").arg(n));
        conn().execute(QString::fromLatin1(c.sql), {code});
        if (c.document) {
            conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) VALUES (?, 1, '', '', 0)"),
                           {c.document});
            conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) "
                                          "SELECT TransDate, 1, TransType, VNo, 'CA', 0, 0 FROM TransactionMaster WHERE Code = ? "
                                          "UNION ALL SELECT TransDate, 2, TransType, VNo, 'SA', 0, 0 FROM TransactionMaster "
                                          "WHERE Code = ?"),
                           {c.document, c.document});
        }
        EXPECT_EQ(LedgerStore::deleteRefusal(conn(), code), QStringLiteral("Account with reference cannot be edited/ deleted"));
        const Outcome out = LedgerStore::deleteLedger(conn(), code);
        EXPECT_FALSE(out.ok());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = ?"), {code}), 1);
    }
    conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = 'TTD' WHERE ParamName = 'DepotIssue'"));
    conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = 'CA' WHERE ParamName = 'Cash'"));

    SaveRequest r = request(QStringLiteral("Free Party"));
    r.bills = QList<OpeningBill>{{QDate(2026, 3, 1), QStringLiteral("F1"), QStringLiteral("SI"), QStringLiteral("Dr"), Money(5), Money()}};
    const QString code = saveNew(r);
    EXPECT_TRUE(LedgerStore::deleteLedger(conn(), code.toLower()).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = ?"), {code}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LedBalanceDet WHERE LedCode = ?"), {code}), 0);
    EXPECT_FALSE(LedgerStore::deleteLedger(conn(), code).ok()) << "deletion  cancelled...";
}

TEST_F(LedgerStoreTest, LimitIsBrokenPastItsSignOnly) {
    addLedger(QStringLiteral("41"), QStringLiteral("Customer"));
    addLedger(QStringLiteral("42"), QStringLiteral("Supplier"), QStringLiteral("0"), 24);
    standJournalEntry(QStringLiteral("41"), QStringLiteral("5000"), 1);
    standJournalEntry(QStringLiteral("42"), QStringLiteral("-5000"), 2);
    EXPECT_TRUE(LedgerStore::limitBroken(conn(), QStringLiteral("41"), Money(4000)));
    EXPECT_FALSE(LedgerStore::limitBroken(conn(), QStringLiteral("41"), Money(5000)));
    EXPECT_TRUE(LedgerStore::limitBroken(conn(), QStringLiteral("42"), Money(-4000)));
    EXPECT_FALSE(LedgerStore::limitBroken(conn(), QStringLiteral("42"), Money(-6000)));
    EXPECT_FALSE(LedgerStore::limitBroken(conn(), QStringLiteral("41"), Money(0)));
    EXPECT_FALSE(LedgerStore::limitBroken(conn(), QStringLiteral("nobody"), Money(1)));
}

// ---- groups, moves, the built-in chart, the list -------------------------------------

TEST_F(LedgerStoreTest, GroupSaveRefusesClashesAndClosedHeadsAndDeleteRefusesReferences) {
    qint16 code = 0;
    ASSERT_TRUE(AccountChart::saveGroup(conn(), false, 0, QStringLiteral(" Wholesale Debtors "), 9, false, &code).ok());
    EXPECT_EQ(code, 63) << "the largest code plus 1";
    EXPECT_EQ(AccountChart::saveGroup(conn(), false, 0, QStringLiteral("sundry debtors"), 40, false).message(),
              QStringLiteral("An account with sundry debtors  already exists..."));
    EXPECT_EQ(AccountChart::saveGroup(conn(), false, 0, QStringLiteral("Odd"), 36, false).message(),
              QStringLiteral("Cannot create Group\\Ledger under Expenses"));
    EXPECT_TRUE(AccountChart::saveGroup(conn(), true, code, QStringLiteral("WHOLESALE DEBTORS"), 9, false).ok())
        << "its own name in other letters";
    qint16 child = 0;
    ASSERT_TRUE(AccountChart::saveGroup(conn(), false, 0, QStringLiteral("North"), code, false, &child).ok());
    EXPECT_EQ(AccountChart::saveGroup(conn(), true, code, QStringLiteral("WHOLESALE DEBTORS"), child, false).message(),
              QStringLiteral("Account group can't be moved into itself."));
    EXPECT_EQ(AccountChart::branch(conn(), code), (QList<qint16>{code, child}));

    EXPECT_EQ(AccountChart::deleteGroup(conn(), code).message(), QStringLiteral("Group with reference cannot be deleted"));
    addLedger(QStringLiteral("51"), QStringLiteral("Northern Shop"), QStringLiteral("0"), child);
    EXPECT_FALSE(AccountChart::deleteGroup(conn(), child).ok());
    conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode = '51'"));
    EXPECT_TRUE(AccountChart::deleteGroup(conn(), child).ok());
    EXPECT_FALSE(AccountChart::readGroup(conn(), child).has_value());
}

TEST_F(LedgerStoreTest, MovesKeepTheCreationRuleAndNeverFileAGroupUnderItself) {
    qint16 group = 0;
    qint16 below = 0;
    ASSERT_TRUE(AccountChart::saveGroup(conn(), false, 0, QStringLiteral("Retail"), 9, false, &group).ok());
    ASSERT_TRUE(AccountChart::saveGroup(conn(), false, 0, QStringLiteral("Retail East"), group, false, &below).ok());
    addLedger(QStringLiteral("61"), QStringLiteral("Corner Shop"), QStringLiteral("0"), below);

    EXPECT_EQ(AccountChart::moveItem(conn(), 1, QString::number(group), below).message(),
              QStringLiteral("Account group can't be moved into itself."));
    EXPECT_EQ(AccountChart::moveItem(conn(), 1, QString::number(group), group).message(),
              QStringLiteral("Account group can't be moved into itself."));
    for (qint16 head : {1, 28, 29, 36}) {
        EXPECT_FALSE(AccountChart::moveItem(conn(), 1, QString::number(group), head).ok()) << head;
        EXPECT_FALSE(AccountChart::moveItem(conn(), 2, QStringLiteral("61"), head).ok()) << head;
    }
    EXPECT_TRUE(AccountChart::moveItem(conn(), 2, QStringLiteral("61"), 40).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT HeadCode FROM AccountLedger WHERE LedCode = '61'")).toInt(), 40);
    EXPECT_TRUE(AccountChart::moveItem(conn(), 1, QString::number(below), 24).ok());
    EXPECT_EQ(AccountChart::readGroup(conn(), below)->under, 24);
}

TEST_F(LedgerStoreTest, TheTemplateHoldsTheBuiltInChartAndItCanBeWrittenAgain) {
    auto stored = [] {
        QStringList out;
        for (Recordset rs = conn().openRecordset(
                 QStringLiteral("SELECT HeadCode, HeadName, UnderHead FROM AccountHead WHERE BuiltIn <> 0 ORDER BY HeadCode"));
             !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1|%2|%3").arg(rs.value(0).toInt()).arg(rs.value(1).toString()).arg(rs.value(2).toInt());
        return out;
    };
    QStringList expected;
    for (const AccountChart::Group& g : AccountChart::builtInChart())
        expected << QStringLiteral("%1|%2|%3").arg(g.code).arg(g.name).arg(g.under);
    ASSERT_EQ(expected.size(), 55);
    EXPECT_TRUE(expected.contains(QStringLiteral("16|Owners Funds|15")));
    EXPECT_TRUE(expected.contains(QStringLiteral("54|54 Interest Given|40")));
    EXPECT_TRUE(expected.contains(QStringLiteral("8|Invetories|7")));
    EXPECT_EQ(stored(), expected);

    qint16 empty = 0;
    ASSERT_TRUE(AccountChart::saveGroup(conn(), false, 0, QStringLiteral("Empty Group"), 40, false, &empty).ok());
    ASSERT_TRUE(AccountChart::sbCreateBuiltInAc(conn()).ok());
    EXPECT_EQ(stored(), expected);
    EXPECT_FALSE(AccountChart::readGroup(conn(), empty).has_value());
    EXPECT_TRUE(AccountChart::readGroup(conn(), 58).has_value()) << "the depots' group stays with its ledger";

    qint16 used = 0;
    ASSERT_TRUE(AccountChart::saveGroup(conn(), false, 0, QStringLiteral("Used Group"), 40, false, &used).ok());
    addLedger(QStringLiteral("71"), QStringLiteral("Filed Ledger"), QStringLiteral("0"), used);
    ASSERT_TRUE(AccountChart::sbCreateBuiltInAc(conn()).ok());
    EXPECT_EQ(stored(), expected);
    EXPECT_TRUE(AccountChart::readGroup(conn(), used).has_value()) << "a group a ledger is filed under stays";
}

TEST_F(LedgerStoreTest, SearchMatchesTheStartOfTheFieldWithTheTypedTextAsPlainText) {
    addLedger(QStringLiteral("81"), QStringLiteral("Alpha Traders"));
    addLedger(QStringLiteral("82"), QStringLiteral("Al_pha Stores"));
    addLedger(QStringLiteral("83"), QStringLiteral("Beta Alpha"));
    auto first = [](const DataTable& t) {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r) out << t.value(r, 1).toString();
        return out;
    };
    EXPECT_EQ(first(AccountList::search(conn(), AccountList::LedgerName, QStringLiteral("alpha"))),
              QStringList{QStringLiteral("Alpha Traders")});
    EXPECT_EQ(first(AccountList::search(conn(), AccountList::LedgerName, QStringLiteral("Al_"))),
              QStringList{QStringLiteral("Al_pha Stores")});
    EXPECT_TRUE(AccountList::search(conn(), AccountList::LedgerName, QStringLiteral("%")).rowCount() == 0);
    EXPECT_EQ(first(AccountList::search(conn(), AccountList::GroupUnder, QStringLiteral("Current A"))),
              (QStringList{QStringLiteral("Banks"), QStringLiteral("Cash in hand"), QStringLiteral("Depots"),
                           QStringLiteral("Invetories"), QStringLiteral("Loans and Advances(Given)"),
                           QStringLiteral("Sundry Debtors")}));
    EXPECT_EQ(AccountList::search(conn(), AccountList::LedgerUnder, QStringLiteral("Sundry D")).rowCount(), 3);
}

// The bill grid's arithmetic.
TEST(OpeningBillGridTest, MarksRowsAndNetsThem) {
    FlexGrid grid;
    grid.setCols(7);
    grid.setRows(5);
    const QStringList rows[] = {
        {"", "1", "01/Mar/2026", "A", "SI", "Dr", "100"},
        {"", "2", "02/Mar/2026", "B", "SR", "Cr", "30"},
        {"", "3", "03/Mar/2026", "C", "SI", "Dr", "0"},          // no amount
        {"", "4", "01/Apr/2026", "D", "SI", "Dr", "9"},          // on the opening date
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 7; ++c) grid.setTextMatrix(r + 1, c, rows[r][c]);
    OpeningBillGrid::markRows(grid, QDate(2026, 4, 1));
    EXPECT_EQ(OpeningBillGrid::markedSerials(grid), (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(OpeningBillGrid::calctotal(grid), Money(70));
    EXPECT_EQ(OpeningBillGrid::completeRows(grid).size(), 2);

    FlexGrid half;
    half.setCols(7);
    half.setRows(2);
    const QStringList row{"", "1", "01/Mar/2026", "A", "SI", "Dr", "0.50"};
    for (int c = 0; c < 7; ++c) half.setTextMatrix(1, c, row[c]);
    OpeningBillGrid::markRows(half, QDate(2026, 4, 1));
    EXPECT_EQ(OpeningBillGrid::sideOf(OpeningBillGrid::calctotal(half)), QStringLiteral("Debit"))
        << "0.50 Dr stays a debit";
    EXPECT_EQ(OpeningBillGrid::sideOf(Money()), QStringLiteral("Credit"));
}
