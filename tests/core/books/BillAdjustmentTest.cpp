#include "support/BooksCheck.h"
#include "core/books/BillAdjustment.h"
#include "core/state/ProgramState.h"
#include "core/hooks/WindowRegistry.h"
#include "core/books/LedgerFixtures.h"
#include "platform/FlexGrid.h"
#include "support/TestDatabase.h"

#include <QWidget>

using namespace ledgerfx;

class BillAdjustmentTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        clearLedgerTables(conn());
        addLedger(conn(), {.code = "R1", .name = "Ravi"});
        addLedger(conn(), {.code = "S1", .name = "Supplier", .head = 24});

        // Receipt side: four sales invoices of Ravi.
        struct Bill {
            int no;
            QDate date;
            const char* amount;
            const char* received;  // by earlier receipts, "" for none
        } bills[] = {
            {1045, QDate(2024, 4, 1), "1000", "400"},  // partly received
            {1046, QDate(2024, 4, 2), "500", "500"},   // fully received
            {1047, QDate(2024, 4, 3), "100", "150"},   // received more than its amount
            {1048, QDate(2024, 4, 4), "250.5", ""},
        };
        int receipt = 1;
        for (const Bill& b : bills) {
            addDocument(conn(), "SI", b.no, b.date, "R1", "SA");
            addLine(conn(), {.date = b.date, .type = "SI", .no = b.no, .led = "R1", .dr = b.amount});
            addLine(conn(), {.date = b.date, .type = "SI", .no = b.no, .led = "SA", .cr = b.amount});
            if (*b.received) {
                addLine(conn(), {.date = b.date.addDays(5), .type = receipt % 2 ? "BR" : "CR", .no = receipt,
                                 .led = "R1", .cr = b.received, .tvType = "SI", .tvNo = b.no});
                addLine(conn(), {.date = b.date.addDays(5), .type = receipt % 2 ? "BR" : "CR", .no = receipt,
                                 .led = "CA", .dr = b.received});
            }
            ++receipt;
        }
        // A payment line naming an invoice does not settle it for a receipt.
        addLine(conn(), {.type = "BP", .no = 3, .led = "R1", .dr = "999", .tvType = "SI", .tvNo = 1048});
        addLine(conn(), {.type = "BP", .no = 3, .led = "CA", .cr = "999"});
        addOpeningBill(conn(), "R1", "SI", "12", QDate(2024, 3, 1), "300", 300, "Dr");
        addOpeningBill(conn(), "R1", "PR", "5", QDate(2024, 3, 2), "500", -200, "cr");
        addOpeningBill(conn(), "R1", "PI", "6", QDate(2024, 3, 3), "70", -70, "CR");  // a payment-side bill

        // Payment side: the supplier's purchase is fully paid; two opening bills.
        addDocument(conn(), "PI", 77, QDate(2024, 4, 5), "PA", "S1");
        addLine(conn(), {.type = "PI", .no = 77, .led = "S1", .cr = "2000"});
        addLine(conn(), {.type = "PI", .no = 77, .led = "PA", .dr = "2000"});
        addLine(conn(), {.type = "BP", .no = 4, .led = "S1", .dr = "1500", .tvType = "PI", .tvNo = 77});
        addLine(conn(), {.type = "BP", .no = 4, .led = "CA", .cr = "1500"});
        addLine(conn(), {.type = "CP", .no = 5, .led = "S1", .dr = "500", .tvType = "PI", .tvNo = 77});
        addLine(conn(), {.type = "CP", .no = 5, .led = "CA", .cr = "500"});
        addOpeningBill(conn(), "S1", "PI", "A1", QDate(2024, 3, 1), "100", -100, "CR");
        addOpeningBill(conn(), "S1", "SR", "B2", QDate(2024, 3, 2), "50", 0, "Dr");
        // Each document with a line, each ledger's balance what its lines make.
        conn().execute("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty) SELECT Code, 1, 'P1', "
                       "'B1', 1 FROM transactionmaster");
        BooksCheck::standRunningBalances(conn());
    }
};

TEST_F(BillAdjustmentTest, OpenBillsListTheDocumentsWithSomethingDueThenTheOpeningBills) {
    auto show = [](const QList<AllocationBill>& bills) {
        QStringList out;
        for (const AllocationBill& b : bills)
            out << QStringList{b.reference, b.date.toString(Qt::ISODate), b.amount.toString(), b.settled.toString(),
                               b.due.toString()}
                       .join(' ');
        return out;
    };
    EXPECT_EQ(show(giveAllocationBills(conn(), "R1", "BR")),
              (QStringList{"SI-1045 2024-04-01 1000 400 600", "SI-1048 2024-04-04 250.5 0 250.5",
                           "OB-SI-12 2024-03-01 300 0 300", "OB-PR-5 2024-03-02 500 300 200"}));
    EXPECT_EQ(show(giveAllocationBills(conn(), "R1", "CR")), show(giveAllocationBills(conn(), "R1", "BR")));
    EXPECT_EQ(show(giveAllocationBills(conn(), "S1", "CP")),
              (QStringList{"OB-PI-A1 2024-03-01 100 0 100", "OB-SR-B2 2024-03-02 50 50 0"}));
    EXPECT_TRUE(giveAllocationBills(conn(), "NOBODY", "BR").isEmpty());

    std::optional<Recordset> docs = GiveOpenBills(conn(), "R1", "BR");
    ASSERT_TRUE(docs);
    EXPECT_EQ(docs->recordCount(), 4);
    for (const char* field : {"VNO", "transType", "transDate", "AMT"}) EXPECT_TRUE(docs->hasField(field)) << field;
}

// Estimations are no bills: an older sales estimation posted to the party,
// and a purchase estimation to the supplier, are never offered for settling.
TEST_F(BillAdjustmentTest, EstimationsAreNeverOpenBills) {
    addDocument(conn(), "PS", 1, QDate(2024, 4, 6), "R1", "SA");
    addLine(conn(), {.date = QDate(2024, 4, 6), .type = "PS", .no = 1, .led = "R1", .dr = "150"});
    addLine(conn(), {.date = QDate(2024, 4, 6), .type = "PS", .no = 1, .led = "SA", .cr = "150"});
    addDocument(conn(), "PP", 1, QDate(2024, 4, 6), "PA", "S1");
    addLine(conn(), {.date = QDate(2024, 4, 6), .type = "PP", .no = 1, .led = "S1", .cr = "90"});
    addLine(conn(), {.date = QDate(2024, 4, 6), .type = "PP", .no = 1, .led = "PA", .dr = "90"});
    conn().execute("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty) SELECT Code, 1, 'P1', 'B1', 1 "
                   "FROM transactionmaster t WHERE t.TransType IN ('PS', 'PP')");
    QStringList receipt, payment;
    for (const AllocationBill& b : giveAllocationBills(conn(), "R1", "BR")) receipt << b.reference;
    for (const AllocationBill& b : giveAllocationBills(conn(), "S1", "BP")) payment << b.reference;
    EXPECT_EQ(receipt, (QStringList{"SI-1045", "SI-1048", "OB-SI-12", "OB-PR-5"}));
    EXPECT_EQ(payment, (QStringList{"OB-PI-A1", "OB-SR-B2"}));
    // Nor among every party's bills, which the year end carries.
    EXPECT_EQ(conn().scalar(documentBillsSql(true, false) + " AND t.TransType = 'PS'").toString(), QString());
    EXPECT_EQ(conn().scalar(documentBillsSql(false, false) + " AND t.TransType = 'PP'").toString(), QString());
}

class AllocationWindow {
public:
    AllocationWindow() {
        window.setObjectName("frmCashRcpt");
        flxCash = new FlexGrid(&window);
        flxCash->setObjectName("flxCash");
        flxCash->setCols(4);
        flxCash->setRows(3);
        allocate = new FlexGrid(&window);
        allocate->setObjectName("msfgallocate");
        allocate->setCols(8);
        allocate->setRows(2);
        currency = new QObject(&window);
        currency->setObjectName("CurrencyCvtr");
        currency->setProperty("ConvertionRate", 1.0);
        currency->setProperty("ListIndex", -1);
    }
    void party(const QString& name) {
        flxCash->setTextMatrix(2, 2, name);
        flxCash->setRow(2);
    }
    QStringList row(int r) const {
        QStringList out;
        for (int c = 1; c <= 6; ++c) out << allocate->TextMatrix(r, c);
        return out;
    }
    QWidget window;
    FlexGrid* flxCash;
    FlexGrid* allocate;
    QObject* currency;
};

TEST_F(BillAdjustmentTest, AdjustBillsFillsTheAllocationGridRowByRow) {
    MsgRecorder msgs;
    AllocationWindow w;
    w.party("Ravi");
    w.allocate->setTextMatrix(1, 7, "typed");
    w.allocate->setTextMatrix(1, 0, "mark");

    ASSERT_TRUE(sbAdjustBills(conn(), "BR", &w.window));
    ASSERT_EQ(w.allocate->Rows(), 5);
    EXPECT_EQ(w.row(1), (QStringList{"1", "SI-1045", "01/Apr/24", "1000.00", "400.00", "600.00"}));
    EXPECT_EQ(w.row(2), (QStringList{"2", "SI-1048", "04/Apr/24", "250.50", "0.00", "250.50"}));
    EXPECT_EQ(w.row(3), (QStringList{"3", "OB-SI-12", "01/Mar/24", "300.00", "0.00", "300.00"}));
    EXPECT_EQ(w.row(4), (QStringList{"4", "OB-PR-5", "02/Mar/24", "500.00", "300.00", "200.00"}));
    EXPECT_EQ(w.allocate->TextMatrix(1, 7), "typed");
    EXPECT_EQ(w.allocate->TextMatrix(1, 0), "mark");

    // Amounts shown in the chosen currency: divided by its exchange rate, never by
    // the voucher's converted total; no currency chosen, or a rate of 0, leaves them undivided.
    w.allocate->setRows(2);
    w.currency->setProperty("ConversionAmt", 7.0);
    w.currency->setProperty("ConvertionRate", 2.0);
    ASSERT_TRUE(sbAdjustBills(conn(), "CR", &w.window));
    EXPECT_EQ(w.row(1)[3], "1000.00");
    w.currency->setProperty("ListIndex", 0);
    ASSERT_TRUE(sbAdjustBills(conn(), "CR", &w.window));
    EXPECT_EQ(w.row(1), (QStringList{"1", "SI-1045", "01/Apr/24", "500.00", "200.00", "300.00"}));
    w.currency->setProperty("ConvertionRate", 0.0);
    ASSERT_TRUE(sbAdjustBills(conn(), "CR", &w.window));
    EXPECT_EQ(w.row(1)[3], "1000.00");

    // A supplier whose purchases are paid: the opening bills fill rows 1 and 2,
    // and rows left from an earlier, longer list go.
    w.allocate->setRows(6);
    w.party("Supplier");
    ASSERT_TRUE(sbAdjustBills(conn(), "BP", &w.window));
    ASSERT_EQ(w.allocate->Rows(), 3);
    EXPECT_EQ(w.row(1), (QStringList{"1", "OB-PI-A1", "01/Mar/24", "100.00", "0.00", "100.00"}));
    EXPECT_EQ(w.row(2), (QStringList{"2", "OB-SR-B2", "02/Mar/24", "50.00", "50.00", "0.00"}));

    // A party the ledgers do not know: the header and one empty row.
    w.party("Nobody");
    ASSERT_TRUE(sbAdjustBills(conn(), "BR", &w.window));
    ASSERT_EQ(w.allocate->Rows(), 2);
    EXPECT_EQ(w.row(1), QStringList(6, QString()));

    // No party in the current row: the header alone.
    w.party("");
    ASSERT_TRUE(sbAdjustBills(conn(), "BR", &w.window));
    EXPECT_EQ(w.allocate->Rows(), 1);
    EXPECT_TRUE(msgs.requests.isEmpty());
}

TEST_F(BillAdjustmentTest, AFailureIsShownAndGivesFalse) {
    MsgRecorder msgs;
    AllocationWindow w;
    w.party("Ravi");
    w.allocate->setCols(5);  // too narrow for the bill columns
    EXPECT_FALSE(sbAdjustBills(conn(), "BR", &w.window));
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].icon, MsgBox::Information);
    EXPECT_EQ(msgs.requests[0].title, fnAppTitle());

    msgs.requests.clear();
    QWidget bare;
    EXPECT_FALSE(sbAdjustBills(conn(), "BR", &bare));
    EXPECT_EQ(msgs.requests.size(), 1);

    // With a main window the failures carry its caption, as it stands after a login.
    QWidget main;
    main.setWindowTitle("Corvena  - Current User :  admin");
    WindowRegistry::setMainWindow(&main);
    msgs.requests.clear();
    EXPECT_FALSE(sbAdjustBills(conn(), "BR", &w.window));
    EXPECT_FALSE(sbAdjustBills(conn(), "BR", &bare));
    WindowRegistry::setMainWindow(nullptr);
    ASSERT_EQ(msgs.requests.size(), 2);
    EXPECT_EQ(msgs.requests[0].title, "Corvena  - Current User :  admin");
    EXPECT_EQ(msgs.requests[1].title, "Corvena  - Current User :  admin");
}
