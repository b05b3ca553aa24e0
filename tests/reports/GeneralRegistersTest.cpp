#include "RegisterFixture.h"

#include "HandBook.h"

#include "core/db/Connection.h"
#include "reports/DeliveryNoteReport.h"
#include "reports/ProductProfitReport.h"
#include "reports/ReportDrill.h"
#include "reports/SalesmanReports.h"
#include "reports/TransferRegister.h"
#include "reports/UserReports.h"

#include <gtest/gtest.h>

#include <functional>

using GeneralRegister::Kind;
using GeneralRegister::Register;
using GeneralRegister::Switches;

namespace {

Switches taxAndRound() {
    Switches s;
    s.taxApplicable = true;
    s.roundOff = true;
    s.taxLabel1 = QStringLiteral("T1");
    s.taxLabel2 = QStringLiteral("T2");
    s.taxLabel3 = QStringLiteral("T3");
    return s;
}

// The row whose first cell is `first`, and the `n` rows after it.
QStringList rowsFrom(const QStringList& rows, const QString& first, int n = 0) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].section(QLatin1Char('|'), 0, 0) == first) return rows.mid(i, n + 1);
    return {};
}

// A document kept by hand: its Code and kind, its debit and credit ledgers (none: null).
struct KeptDocument {
    int code;
    const char* type;
    const char* dr;
    const char* cr;
};

// Each of `docs` as number `vno` of `date` in depot 1 worth 30.75, by the
// salesman and user given (null: none), its one line 3 of P2 batch `batch` at
// 10.25 (30.75), the pack factor kept as `cf`.
void standOneLineDocuments(Connection& k, std::initializer_list<KeptDocument> docs, int vno, const QDate& date,
                           const char* batch, const QVariant& cf, const QVariant& salesman, const QVariant& user) {
    const auto orNull = [](const char* t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
    for (const KeptDocument& d : docs) {
        k.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, dcode, LedCodeDr, "
                                 "LedCodeCr, Amt, CashDisc, AddDiscount, Cancelled, Repcode, UserID) VALUES (?, ?, ?, ?, "
                                 "1, ?, ?, 30.75, 0, 0, 0, ?, ?)"),
                  {d.code, QString::fromLatin1(d.type), vno, date, orNull(d.dr), orNull(d.cr), salesman, user});
        k.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty, FreeQty, Rate, cf, "
                                 "grsamt) VALUES (?, 1, 'P2', ?, 3, 0, 10.25, ?, 30.75)"),
                  {d.code, QString::fromLatin1(batch), cf});
    }
}

} // namespace

class GeneralRegistersTest : public RegisterFixture {};

// Show's table: the register, the heading it passes and the kinds, for each
// mode, kind option and form.
TEST_F(GeneralRegistersTest, DispatchChoosesRegisterHeadingAndKinds) {
    struct Case {
        bool sales;
        int option;
        bool summary;
        Kind kind;
        const char* heading;
        QStringList kinds;
    };
    const QList<Case> cases{
        {true, 0, true, Kind::IssueSummary, "Sales Summary of 05/Apr/2009", {"SI", "CS"}},
        {true, 1, false, Kind::IssueDetail, "Sales Return Detail of 05/Apr/2009", {"SR"}},
        {true, 2, true, Kind::IssueSummary, "Sales Estimation Summary of 05/Apr/2009", {"PS"}},
        {true, 3, false, Kind::IssueDetail, "Internal Issue Detail of 05/Apr/2009", {"II"}},
        {true, 4, true, Kind::DeliveryNoteSummary, "of 05/Apr/2009", {"DN"}},
        {true, 6, false, Kind::StockDetail, "Damage Detail of 05/Apr/2009", {"DG"}},
        {false, 1, false, Kind::ReceiptsDetail, "Purchase Return Details of 05/Apr/2009", {"PR"}},
        {false, 2, false, Kind::ReceiptsDetail, "Purchase Estimation of 05/Apr/2009", {"PP"}},
        {false, 3, true, Kind::ReceiptNoteSummary, "Internal Receipt Summary Between ", {"IR"}},
        {false, 3, false, Kind::ReceiptNoteDetail, "of 05/Apr/2009Internal Receipt Detail ", {"IR"}},
        {false, 4, false, Kind::ReceiptNoteDetail, "of 05/Apr/2009Material Receipt Detail ", {"MR"}},
        {false, 5, true, Kind::StockSummary, "Excess summary of 05/Apr/2009", {"EX"}},
        {false, 6, true, Kind::StockSummary, "Opening stock summary of 05/Apr/2009", {"OS"}},
    };
    for (const Case& c : cases) {
        const auto choice =
            GeneralRegister::choose(c.sales, c.option, c.summary, QStringLiteral("of 05/Apr/2009"));
        EXPECT_EQ(choice.kind, c.kind) << c.heading;
        EXPECT_EQ(choice.heading, QString::fromLatin1(c.heading));
        EXPECT_EQ(choice.kinds, c.kinds) << c.heading;
    }
}

// One row per live document of the kinds in the period (by date and number),
// its figures from its lines and its own ledger lines, and a totals row.
TEST_F(GeneralRegistersTest, IssueSummaryRowsAndTotals) {
    // Without taxes: each bill at what it booked to its party, its adjustment
    // and round-off its own (invoice 1's 15 and 0.40, not counter sale 1's 7;
    // counter sale 3's 0.30); the line of invoice 4 without a conversion
    // factor adds no gross.
    Register r = run(true, 0, true);
    EXPECT_EQ(r.layout.reportId, 85);
    EXPECT_EQ(r.layout.title, "Sales Summary of May 2009");
    EXPECT_EQ(r.layout.captions, "VNo|Date|Depot|Debtor|Creditor|Patient|Gross Amt|Prod Disc.|Net Amt|Bill "
                                 "Disc.|Adjust Amt|Round Off|Bill Amt");
    EXPECT_EQ(
        texts(r.rows),
        (QStringList{
            "SI - 1|05/May/2009|Main Depot|Ravi Medicals|Sales "
            "Account||1000.00|20.00|0.00|50.00|15.00|0.40|965.40",
            "CS - 1|05/May/2009|Main Depot|Cash|Sales Account|Walk In|250.00|0.00|0.00|0.00|7.00|0.00|257.00",
            "SI - 2|06/May/2009|Branch|Kumar Stores|Sales Account|Mr "
            "Shah|100.49|0.00|0.00|0.00|0.00|0.00|100.49",
            "CS - 2|06/May/2009|Branch|Cash|Sales Account|Walk In|80.00|0.00|0.00|0.00|0.00|0.00|80.00",
            "SI - 4|06/May/2009|Branch|Ravi Medicals|Sales Account||100.50|0.00|0.00|0.00|0.00|0.00|100.50",
            "CS - 3|07/May/2009|Main Depot|Cash|Sales Account||99.60|0.00|0.00|0.00|0.00|0.30|99.90", "",
            "||||||Total:  1630.59|20.00|0.00|50.00|22.00|0.70 |1603.29"}));
    EXPECT_EQ(r.rows.last().back, 0xDEEBED);
    EXPECT_TRUE(r.rows.last().bold);

    // With taxes and the company's rounding on: a bill is still what it booked,
    // rounded only where its own save rounded it (100.49 and 100.50 booked no
    // round-off and stay).
    r = run(true, 0, true, taxAndRound());
    EXPECT_EQ(r.layout.reportId, 250);
    EXPECT_EQ(r.layout.captions.section(QLatin1Char('|'), 5, 12),
              "Patient|Qty|Gross Amt|Prod Disc.|T1|T2|T3|VAT");
    const QStringList rows = texts(r.rows);
    EXPECT_EQ(
        rowsFrom(rows, "SI - 1"),
        QStringList{
            "SI - 1|05/May/2009|Main Depot|Ravi Medicals|Sales Account||24|1000.00|20.00|6.00|3.00|1.00|"
            "20.00|4.00|0.00|0.00|50.00|15.00|0.40|965.40"});
    EXPECT_EQ(rowsFrom(rows, "SI - 4").value(0).section(QLatin1Char('|'), 17), "0.00|0.00|100.50");
    EXPECT_EQ(rowsFrom(rows, "SI - 2").value(0).section(QLatin1Char('|'), 19), "100.49");
    EXPECT_EQ(rowsFrom(rows, "CS - 3").value(0).section(QLatin1Char('|'), 17), "0.00|0.30|99.90");
    EXPECT_EQ(rows.last(),
              "||||Total:||39|1630.59|20.00|8.00|3.00|1.00|26.00|4.00|0.00|0.00|50.00|22.00 |0.70 |1603.29");

    // A distributor's person column; returns take debits as their adjustment.
    Switches distributor;
    distributor.distributor = true;
    r = run(true, 1, true, distributor);
    EXPECT_EQ(r.layout.captions.section(QLatin1Char('|'), 5, 5), "Customer");
    EXPECT_EQ(
        texts(r.rows),
        (QStringList{
            "SR - 1|08/May/2009|Main Depot|Sales Return|Ravi "
            "Medicals||200.00|0.00|0.00|0.00|15.00|0.00|215.00",
            "SR - 2|09/May/2009|Main Depot|Sales Return|Ravi Medicals||50.00|0.00|0.00|0.00|0.00|0.00|50.00",
            "", "||||||Total:  250.00|0.00|0.00|0.00|15.00|0.00 |265.00"}));

    // Internal issues take their own layout whatever the tax setting; the
    // cash discount is taken off while no line has a discount of its own; the
    // quantities add up exactly (1.5 + 1.5 is 3).
    r = run(true, 3, true, taxAndRound());
    EXPECT_EQ(r.layout.reportId, 167);
    EXPECT_EQ(
        texts(r.rows),
        (QStringList{"II - 1|16/May/2009|Main Depot|Kumar Stores|Sales Account|1.5|30.00|3.00|0.00|27.00",
                     "II - 2|16/May/2009|Main Depot|Kumar Stores|Sales Account|1.5|45.00|0.00|0.00|40.00", "",
                     "||||Total:  |3|75.00|3.00|0.00 |67.00"}));

    r = run(true, 2, true);
    EXPECT_TRUE(r.rows.isEmpty()) << "no estimation in May";
    EXPECT_EQ(r.emptyMessage, "No record.");
}

// Each document with its lines (quantities in base units, rates per base
// unit), its line totals, and the sum of the whole bill totals.
TEST_F(GeneralRegistersTest, IssueDetailRowsAndTotals) {
    Register r = run(true, 0, false, taxAndRound());
    EXPECT_EQ(r.layout.reportId, 8);
    QStringList rows = texts(r.rows);
    // Invoice 1: gross 1000 - 40 + 10; bill 1000 - 50 + 15, what it booked to
    // its party (its VAT on free goods is in its amount), whole with the round-off.
    EXPECT_EQ(
        rowsFrom(rows, "SI - 1", 5),
        (QStringList{"SI - 1|05/May/2009|Main Depot|Ravi Medicals|Sales "
                     "Account||970.00|4.00||15.00|50.00|0.40|50.00|965.40",
                     "SlNo|ProductName|Batch|Quantity|Free|Rate|Prod. Discount|T1|T2|T3|VAT|Cess|Net Amt|",
                     "1|Aspirin|B1|20|5|30.00|20.00|6.00|3.00|1.00|12.00|0.00|0.00|",
                     "2|Bandage|B2|4|0|100.00|0.00|0.00|0.00|0.00|8.00|0.00|0.00|",
                     "||Total:|24.00|5.00||20.00|6.00|3.00|1.00|20.00|0.00|0.00|", ""}));
    EXPECT_EQ(rowsFrom(rows, "CS - 3").value(0).section(QLatin1Char('|'), 11), "0.30|0.00|99.90");
    EXPECT_EQ(rowsFrom(rows, "3").value(0), "3|Aspirin|B3|0|0|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|")
        << "a line without a conversion factor has no rate per unit";
    EXPECT_EQ(rows.last(), "||||||||||||Total:| 1603.29");
    EXPECT_EQ(r.rows.last().back, 0xB9D0DB);
    EXPECT_TRUE(r.rows[r.rows.size() - 2].merge);

    // Internal issues: the plain layout, the cash discount as the bill
    // discount, their lines without the discount column.
    r = run(true, 3, false, taxAndRound());
    EXPECT_EQ(r.layout.reportId, 409);
    EXPECT_EQ(
        texts(r.rows),
        (QStringList{"", "II - 1|16/May/2009|Main Depot|Kumar Stores|Sales Account|33.00|0.00|3.00|27.00",
                     "|SlNo|ProductName|Batch|Quantity|Free|Rate|NetTotal|",
                     "|1|Bandage|B1|1.5|0|20.00|30.00|", "||||||Total:|30.00|", "",
                     "II - 2|16/May/2009|Main Depot|Kumar Stores|Sales Account|45.00|0.00|0.00|40.00",
                     "|SlNo|ProductName|Batch|Quantity|Free|Rate|NetTotal|",
                     "|1|Bandage|B1|1.5|0|30.00|44.00|", "||||||Total:|44.00|", "", "|||||Total:|||67.00"}));
}

// A bill rounded down shows its round-off negative, one rounded up positive,
// in the issue summary and detail alike: net, less the discount, plus the
// adjustment and the round-off, is the bill on every row.
TEST_F(GeneralRegistersTest, IssueRegistersSignTheRoundOffAsItMovedTheBill) {
    Connection& k = conn();
    k.BeginTrans();
    k.execute("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, dcode, LedCodeDr, LedCodeCr, Amt) "
              "VALUES (130, 'SI', 30, '2009-05-25', 1, 'C1', 'SA', 100.20)");
    k.execute("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, cf, Rate, grsamt, BatchCode) "
              "VALUES (130, 1, 'P2', 1, 1, 100.20, 100.20, 'B1')");
    HandBook::post(k, "SI", 30, "2009-05-25", 1, "C1", "100.00", nullptr);
    HandBook::post(k, "SI", 30, "2009-05-25", 2, "SA", nullptr, "100.20");
    HandBook::post(k, "SI", 30, "2009-05-25", 3, "RO", "0.20", nullptr);
    const QStringList summary = texts(run(true, 0, true).rows), detail = texts(run(true, 0, false, taxAndRound()).rows);
    k.RollbackTrans();
    EXPECT_EQ(rowsFrom(summary, "SI - 30").value(0).section(QLatin1Char('|'), 6),
              "100.20|0.00|100.20|0.00|0.00|-0.20|100.00");
    EXPECT_EQ(rowsFrom(summary, "CS - 3").value(0).section(QLatin1Char('|'), 11), "0.30|99.90");
    EXPECT_EQ(summary.last(), "||||||Total:  1730.79|20.00|100.20|50.00|22.00|0.50 |1703.29");
    EXPECT_EQ(rowsFrom(detail, "SI - 30").value(0).section(QLatin1Char('|'), 11), "-0.20|0.00|100.00");
    EXPECT_EQ(rowsFrom(detail, "CS - 3").value(0).section(QLatin1Char('|'), 11), "0.30|0.00|99.90");
}

// Purchases, returns and estimations: the layouts by the tax setting, the
// adjustment of each document's own add/less lines (the supplier's line never
// counts), the round-off as it moved the bill (purchase 7's, credited, takes
// 0.50 off), and document rows the drill-down reads.
TEST_F(GeneralRegistersTest, ReceiptsRegisters) {
    struct Case {
        const char* what;
        int option;
        bool summary;
        Switches company;
        qint16 reportId;
        QStringList rows;
    };
    Switches vatOnMrp;
    vatOnMrp.vatOnMrp = true;
    const QList<Case> cases{
        {"purchases, plain: debit Party, credit Account",
         0,
         true,
         {},
         314,
         {"PI - 7|10/May/2009|Main Depot|Purchase Account|Zen Pharma|Medi "
          "Dist|200.00|5.00|200.00|10.00|20.00|0.00|1244.00",
          "", "||||||Total:  200.00|5.00|200.00|10.00|20.00 |0.00|1244.00"}},
        {"purchases with taxes, rounded",
         0,
         true,
         taxAndRound(),
         22,
         {"PI - 7|10/May/2009|Main Depot|Zen Pharma|Purchase Account|Medi "
          "Dist|24.00|200.00|5.00|2.00|1.00|0.50|3.00|0.25|"
          "200.00|10.00|20.00|-0.50|1244.00",
          "", "|||||Total:|24.00|200.00|5.00|2.00|1.00|0.50|3.00|0.25|200.00|10.00|20.00|-0.50|1244.00"}},
        {"returns take credits as added",
         1,
         true,
         {},
         314,
         {"PR - 3|11/May/2009|Main Depot|Zen Pharma|Purchase "
          "Return||100.00|0.00|100.00|0.00|5.00|0.00|105.00",
          "", "||||||Total:  100.00|0.00|100.00|0.00|5.00 |0.00|105.00"}},
        {"estimations carry no adjustment; no distributor, no supplier",
         2,
         true,
         taxAndRound(),
         325,
         {"PP - 2|13/May/2009|Main Depot|Zen Pharma|Purchase "
          "Account||1.00|60.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|"
          "0.00|60.00",
          "", "|||||Total:|1.00|60.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|60.00"}},
        {"detail with taxes: base units (the free quantity stored so), the bonus as the discount total",
         0,
         false,
         taxAndRound(),
         107,
         {"PI - 7|10/May/2009|Main Depot|Zen Pharma|Purchase Account|Medi Dist|200.00|20.00|10.00||||1244.00",
          "SlNo|ProductName|Batch|Quantity|Free|Rate|Prod. Discount|T1|T2|T3|VAT|Cess|Net Tot",
          "1|Aspirin|B1|20|1|5.00|5.00|2.00|1.00|0.50|3.00|0.25|100.00",
          "2|Bandage|B2|4|0|25.00|0.00|0.00|0.00|0.00|0.00|0.00|100.00",
          "||||Total:||20.00|2.00|1.00|0.50|3.00|0.25|200.00", "", "", "|||||||||||Total:|1244.00"}},
        {"plain detail: quantity and rate as the line stores them, the bonus as each line's discount",
         0,
         false,
         {},
         315,
         {"PI - 7|10/May/2009|Main Depot|Zen Pharma|Purchase Account|Medi Dist|200.00|20.00|10.00|1244.00",
          "|SlNo|ProductName|Batch|Quantity|Free|Rate|Prod. Discount|Total|",
          "|1|Aspirin|B1|2|1|50.00|10.00|100.00|", "|2|Bandage|B2|4|0|25.00|10.00|100.00|",
          "||||||Total:|20.00|200.00", "", "", "||||||Total:|||1244.00"}},
        {"with VAT on the MRP the line's own discount",
         0,
         false,
         vatOnMrp,
         315,
         {"PI - 7|10/May/2009|Main Depot|Zen Pharma|Purchase Account|Medi Dist|200.00|20.00|10.00|1244.00",
          "|SlNo|ProductName|Batch|Quantity|Free|Rate|Prod. Discount|Total|",
          "|1|Aspirin|B1|2|1|50.00|5.00|100.00|", "|2|Bandage|B2|4|0|25.00|0.00|100.00|",
          "||||||Total:|5.00|200.00", "", "", "||||||Total:|||1244.00"}},
        {"an estimation's detail counts its add/less lines",
         2,
         false,
         {},
         315,
         {"PP - 2|13/May/2009|Main Depot|Zen Pharma|Purchase Account||60.00|4.00|0.00|64.00",
          "|SlNo|ProductName|Batch|Quantity|Free|Rate|Prod. Discount|Total|",
          "|1|Syrup|B1|1|0|60.00|0.00|0.00|", "||||||Total:|0.00|0.00", "", "", "||||||Total:|||64.00"}},
    };
    for (const Case& c : cases) {
        const Register r = run(false, c.option, c.summary, c.company);
        EXPECT_EQ(r.layout.reportId, c.reportId) << c.what;
        EXPECT_EQ(texts(r.rows), c.rows) << c.what;
    }
    // An add/less line on a ledger that is gone never counts in the
    // adjustment, nor so in the bill, of the summary or the detail.
    Connection& k = conn();
    k.BeginTrans();
    HandBook::post(k, "PI", 7, "2009-05-10", 90, "GONE", "7", nullptr, 1);
    for (const Case& c : {cases[0], cases[5]})
        EXPECT_EQ(texts(run(false, c.option, c.summary, c.company).rows), c.rows) << "a gone ledger: " << c.what;
    k.RollbackTrans();
    // The document rows of 314 open their document on a double-click.
    EXPECT_EQ(ReportDrill::drillFor(314), ReportDrill::Drill::PurchaseDetail);
    const auto target =
        ReportDrill::purchaseRow(run(false, 0, true).rows.first().text.section(QLatin1Char('|'), 0, 0));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->type, "PI");
    EXPECT_EQ(target->number, "7");
}

// The purchase detail reads its lines apart from its documents and puts each
// under its own document, in the order of their serial numbers, the
// documents in order of date and number (not of their codes): a document
// without lines is left out, one whose every product is gone shows its row
// alone, and the lines of a return or a cancelled purchase never show.
TEST_F(GeneralRegistersTest, PurchaseDetailPutsEveryLineUnderItsOwnDocument) {
    Connection& k = conn();
    k.BeginTrans();
    struct Doc {
        int code;
        const char* type;
        int vno;
        const char* date;
        const char* amt;
        int cancelled;
    };
    const Doc docs[] = {{201, "PI", 21, "2009-06-02", "100", 0}, {202, "PI", 20, "2009-06-02", "50", 0},
                        {203, "PI", 23, "2009-06-03", "70", 0},  {204, "PI", 24, "2009-06-04", "80", 0},
                        {205, "PR", 5, "2009-06-02", "30", 0},   {206, "PI", 25, "2009-06-05", "40", 1},
                        {200, "PI", 26, "2009-06-06", "90", 0}};
    for (const Doc& d : docs)
        k.execute(QStringLiteral(
                      "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, dcode, LedCodeDr, "
                      "LedCodeCr, Amt, Cancelled) VALUES (?, ?, ?, ?, 1, 'PA', 'S1', ?, ?)"),
                  {d.code, QString::fromLatin1(d.type), d.vno,
                   QDate::fromString(QString::fromLatin1(d.date), Qt::ISODate), QString::fromLatin1(d.amt),
                   d.cancelled});
    struct Line {
        int code, slNo;
        const char* product;
        const char* qty;
        const char* rate;
    };
    // Written out of their order; GONE has no product row.
    const Line lines[] = {{200, 2, "P2", "3", "10"},   {201, 2, "P2", "1", "40"},  {205, 1, "P1", "1", "30"},
                          {204, 1, "GONE", "2", "40"}, {201, 1, "P1", "2", "30"},  {206, 1, "P3", "1", "40"},
                          {202, 1, "P3", "1", "50"},   {200, 1, "GONE", "1", "60"}};
    for (const Line& l : lines)
        k.execute(QStringLiteral(
                      "INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, cf, Rate, grsamt, BatchCode) "
                      "VALUES (?, ?, ?, ?, 1, ?, ?, ?)"),
                  {l.code, l.slNo, QString::fromLatin1(l.product), QString::fromLatin1(l.qty),
                   QString::fromLatin1(l.rate),
                   QString::number(QString::fromLatin1(l.qty).toInt() * QString::fromLatin1(l.rate).toInt()),
                   QStringLiteral("B%1").arg(l.slNo)});
    GeneralRegister::Criteria june = may(false, 0, false);
    june.from = QDate(2009, 6, 1);
    june.to = QDate(2009, 6, 30);
    const Register r = GeneralRegister::build(conn(), Kind::ReceiptsDetail, june);
    // The ledger's figures, read apart from the documents, each on its own
    // document: an add/less line and a round-off on two of them, the party's
    // own add/less line on a third never counting, and the lines of the
    // return and of the cancelled purchase nowhere.
    HandBook::post(k, "PI", 21, "2009-06-02", 1, "AD", "7", nullptr, 1);
    HandBook::post(k, "PI", 26, "2009-06-06", 1, "RO", nullptr, "0.40");
    HandBook::post(k, "PI", 20, "2009-06-02", 1, "S1", nullptr, "5", 1);
    HandBook::post(k, "PR", 5, "2009-06-02", 1, "AD", "9", nullptr, 1);
    HandBook::post(k, "PI", 25, "2009-06-05", 1, "AD", "11", nullptr, 1);
    QStringList withLedger;
    for (const QString& text : texts(GeneralRegister::build(conn(), Kind::ReceiptsDetail, june).rows))
        if (text.startsWith(QLatin1String("PI - ")) || text.endsWith(QLatin1String("Total:|||326.60")))
            withLedger << text;
    k.RollbackTrans();
    EXPECT_EQ(withLedger,
              (QStringList{"PI - 20|02/Jun/2009|Main Depot|Zen Pharma|Purchase Account||50.00|0.00|0.00|50.00",
                           "PI - 21|02/Jun/2009|Main Depot|Zen Pharma|Purchase Account||100.00|7.00|0.00|107.00",
                           "PI - 24|04/Jun/2009|Main Depot|Zen Pharma|Purchase Account||80.00|0.00|0.00|80.00",
                           "PI - 26|06/Jun/2009|Main Depot|Zen Pharma|Purchase Account||90.00|0.00|0.00|89.60",
                           "||||||Total:|||326.60"}));
    const char* const heading = "|SlNo|ProductName|Batch|Quantity|Free|Rate|Prod. Discount|Total|";
    EXPECT_EQ(
        texts(r.rows),
        (QStringList{"PI - 20|02/Jun/2009|Main Depot|Zen Pharma|Purchase Account||50.00|0.00|0.00|50.00",
                     heading, "|1|Syrup|B1|1|0|50.00|0.00|50.00|", "||||||Total:|0.00|50.00", "",
                     "PI - 21|02/Jun/2009|Main Depot|Zen Pharma|Purchase Account||100.00|0.00|0.00|100.00",
                     heading, "|1|Aspirin|B1|2|0|30.00|0.00|60.00|", "|2|Bandage|B2|1|0|40.00|0.00|40.00|",
                     "||||||Total:|0.00|100.00", "",
                     "PI - 24|04/Jun/2009|Main Depot|Zen Pharma|Purchase Account||80.00|0.00|0.00|80.00",
                     "PI - 26|06/Jun/2009|Main Depot|Zen Pharma|Purchase Account||90.00|0.00|0.00|90.00",
                     heading, "|2|Bandage|B2|3|0|10.00|0.00|30.00|", "||||||Total:|0.00|30.00", "", "",
                     "||||||Total:|||320.00"}));
}

// Stock adjustments, material and internal receipts and delivery notes.
TEST_F(GeneralRegistersTest, StockAndNoteRegisters) {
    struct Case {
        const char* what;
        bool sales;
        int option;
        bool summary;
        qint16 reportId;
        const char* title;
        QStringList rows;
    };
    const QList<Case> cases{
        {"shortages: the quantities add up exactly",
         true,
         5,
         true,
         13,
         "Shortage Summary of May 2009",
         {"SH - 2|18/May/2009|Main Depot|2.5|1|10.00|broken", "SH - 3|19/May/2009|Main Depot|2.5|1|10.00|",
          "||Total:|5||20.00|"}},
        {"damage detail",
         true,
         6,
         false,
         334,
         "Damage Detail of May 2009",
         {"", "DG - 1|19/May/2009|Main Depot|1||20.00|", "SlNo|ProductName|Batch|Quantity|Cf|Rate|Amount",
          "1|Aspirin|B1|1|10|2.00|20.00", "|||||Total|20.00", "", "||Grand Total|1|||20.00"}},
        {"damage summary",
         true,
         6,
         true,
         14,
         "Damage Summary of May 2009",
         {"DG - 1|19/May/2009|Main Depot|1|10|20.00|", "||Total:|1||20.00|"}},
        {"opening stock",
         false,
         6,
         true,
         150,
         "Opening stock summary of May 2009",
         {"OS - 1|21/May/2009|Main Depot|3|1|12.00|", "||Total:|3||12.00|"}},
        {"material receipts: the cancelled one left out; a number past 32767 with its adjustment",
         false,
         4,
         true,
         161,
         "Material Receipt Summary Between 01/May/2009 and 31/May/2009",
         {"MR - 40000|14/May/2009|Main Depot|Zen Pharma|300.00|10.00|305.00||INV-77", "|||||Total|305.00||"}},
        {"material receipt detail",
         false,
         4,
         false,
         160,
         "of May 2009Material Receipt Detail 01/May/2009 and 31/May/2009",
         {"MR - 40000|14/May/2009|Main Depot|Zen Pharma||INV-77|10||305.00",
          "|SlNo|Code|Name|Batch|Qty||Rate|Amount", "|1|P1|Aspirin|B1|20||3.00|60.00", "||||||Total||60.00",
          "", "||||||Grand Total||305.00"}},
        {"internal receipts have no reference",
         false,
         3,
         true,
         161,
         "Internal Receipt Summary Between 01/May/2009 and 31/May/2009",
         {"IR - 3|15/May/2009|Main Depot|Zen Pharma|50.00|0.00|50.00||", "|||||Total|50.00||"}},
        {"delivery notes: quantity in base units, the cancelled one left out",
         true,
         4,
         true,
         309,
         "Delivery Note Summary of May 2009",
         {"DN - 4|17/May/2009|Main Depot|Ravi Medicals|23|230.00|5.00|225.00||D-4", "||||||Total|225.00||"}},
        {"delivery note detail",
         true,
         4,
         false,
         328,
         "Delivery Note detail of May 2009",
         {"DN - 4|17/May/2009|Main Depot|Ravi Medicals||D-4|230|5|225.00",
          "|SlNo|Code|Name|Batch|Qty|Rate|Amount|", "|1|P1|Aspirin|B1|20|10.00|200.00",
          "|2|P2|Bandage|B2|3|10.00|30.00", "||||||Total|230.00", "", "", "||||||Bill Total||225.00"}},
    };
    for (const Case& c : cases) {
        const Register r = run(c.sales, c.option, c.summary);
        EXPECT_EQ(r.layout.reportId, c.reportId) << c.what;
        EXPECT_EQ(r.layout.title, QString::fromLatin1(c.title)) << c.what;
        EXPECT_EQ(texts(r.rows), c.rows) << c.what;
    }
    // The receipts' and notes' frames: the company's name unaligned, the
    // detail's address plain.
    EXPECT_EQ(run(false, 4, true).layout.head.nameAlign, 0);
    EXPECT_TRUE(run(false, 4, true).layout.head.addressBold);
    EXPECT_FALSE(run(false, 4, false).layout.head.addressBold);
    // The opening stock's line headings are blue; a detail with nothing says so in its own words.
    EXPECT_EQ(run(false, 6, false).rows[2].back, 0xF7E6CE);
    GeneralRegister::Criteria june = may(true, 5, false);
    june.from = QDate(2009, 6, 1);
    june.to = QDate(2009, 6, 30);
    const Register none = GeneralRegister::build(conn(), Kind::StockDetail, june);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.emptyMessage, "No records.");
}

// A document saved without lines, by register: the purchase summary lists it
// with its figures at nought and its bill from its amount alone, the purchase
// detail, the stock registers and the delivery note summary leave it out, and
// the receipt and delivery note details show it with a "Total" of nought.
TEST_F(GeneralRegistersTest, DocumentsWithoutLines) {
    Connection& k = conn();
    k.BeginTrans();
    const struct {
        int code;
        const char* type;
        int vno;
        int day;
        const char* dr;
        const char* cr;
        const char* amt;
    } docs[] = {
        {201, "PI", 30, 5, "PA", "S1", "80.25"}, {202, "SH", 9, 5, nullptr, nullptr, "5"},
        {203, "MR", 41, 6, "PA", "S1", "70.40"}, {204, "DN", 43, 7, "C1", "SA", "60.10"},
    };
    for (const auto& d : docs)
        k.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, dcode, LedCodeDr, "
                                 "LedCodeCr, Amt, CashDisc, AddDiscount, Cancelled) VALUES (?, ?, ?, ?, 1, ?, ?, ?, 0, "
                                 "0, 0)"),
                  {d.code, QString::fromLatin1(d.type), d.vno, QDate(2009, 6, d.day),
                   d.dr ? QVariant(QString::fromLatin1(d.dr)) : QVariant(),
                   d.cr ? QVariant(QString::fromLatin1(d.cr)) : QVariant(), QString::fromLatin1(d.amt)});
    const struct {
        const char* what;
        bool sales;
        int option;
        bool summary;
        Switches company;
        QStringList rows;
    } cases[] = {
        {"purchase summary, plain",
         false,
         0,
         true,
         {},
         {"PI - 30|05/Jun/2009|Main Depot|Purchase Account|Zen Pharma||0.00|0.00|0.00|0.00|0.00|0.00|80.25", "",
          "||||||Total:  0.00|0.00|0.00|0.00|0.00 |0.00|80.25"}},
        {"purchase summary with taxes",
         false,
         0,
         true,
         taxAndRound(),
         {"PI - 30|05/Jun/2009|Main Depot|Zen Pharma|Purchase "
          "Account||0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|80.25",
          "", "|||||Total:|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|80.25"}},
        {"purchase detail", false, 0, false, {}, {}},
        {"shortage summary", true, 5, true, {}, {}},
        {"shortage detail", true, 5, false, {}, {}},
        {"material receipt summary",
         false,
         4,
         true,
         {},
         {"MR - 41|06/Jun/2009|Main Depot|Zen Pharma|70.40|0.00|70.40||", "|||||Total|70.40||"}},
        {"material receipt detail",
         false,
         4,
         false,
         {},
         {"MR - 41|06/Jun/2009|Main Depot|Zen Pharma|||0||70.40", "|SlNo|Code|Name|Batch|Qty||Rate|Amount",
          "||||||Total||0.00", "", "||||||Grand Total||70.40"}},
        {"delivery note summary", true, 4, true, {}, {}},
        {"delivery note detail",
         true,
         4,
         false,
         {},
         {"DN - 43|07/Jun/2009|Main Depot|Ravi Medicals|||60.1|0|60.10", "|SlNo|Code|Name|Batch|Qty|Rate|Amount|",
          "||||||Total|0.00", "", "", "||||||Bill Total||60.10"}},
    };
    for (const auto& c : cases) {
        GeneralRegister::Criteria june = may(c.sales, c.option, c.summary, c.company);
        june.from = QDate(2009, 6, 1);
        june.to = QDate(2009, 6, 30);
        const Kind kind = GeneralRegister::choose(c.sales, c.option, c.summary, QString()).kind;
        EXPECT_EQ(texts(GeneralRegister::build(k, kind, june).rows), c.rows) << c.what;
    }
    k.RollbackTrans();
}

// A line kept without a pack factor counts one base unit a unit wherever a
// register or report shows its base quantity, its rate per base unit or its
// amount, as its stock does: 3 at 10.25 show 3, 10.25 and 30.75 (the issue
// summary's gross still counts only lines that carry a factor).
TEST_F(GeneralRegistersTest, ALineWithoutAFactorCountsOneBaseUnitAUnit) {
    Connection& k = conn();
    k.BeginTrans();
    standOneLineDocuments(k,
                          {{211, "DN", "C1", "SA"}, {212, "MR", "PA", "S1"}, {213, "II", "C1", "SA"},
                           {214, "SH", nullptr, nullptr}, {215, "ST", nullptr, nullptr}, {216, "SI", "C1", "SA"}},
                          50, QDate(2009, 6, 10), "B2", QVariant(), QStringLiteral("E1"), QVariant());
    const struct {
        const char* what;
        bool sales;
        int option;
        bool summary;
        const char* row;
    } cases[] = {
        {"delivery note detail", true, 4, false, "|1|P2|Bandage|B2|3|10.25|30.75"},
        {"delivery note summary", true, 4, true, "DN - 50|10/Jun/2009|Main Depot|Ravi Medicals|3|30.75|0.00|30.75||"},
        {"material receipt detail", false, 4, false, "|1|P2|Bandage|B2|3||10.25|30.75"},
        {"internal issue detail", true, 3, false, "|1|Bandage|B2|3|0|10.25|30.75|"},
        {"internal issue summary: its gross without the line", true, 3, true,
         "II - 50|10/Jun/2009|Main Depot|Ravi Medicals|Sales Account|3|0.00|0.00|0.00|30.75"},
        {"shortage detail: the factor as kept", true, 5, false, "1|Bandage|B2|3||10.25|30.75"},
    };
    for (const auto& c : cases) {
        GeneralRegister::Criteria june = may(c.sales, c.option, c.summary);
        june.from = june.to = QDate(2009, 6, 10);
        const Kind kind = GeneralRegister::choose(c.sales, c.option, c.summary, QString()).kind;
        const QStringList rows = texts(GeneralRegister::build(k, kind, june).rows);
        EXPECT_TRUE(rows.contains(QString::fromLatin1(c.row))) << c.what << "\n" << rows.join('\n').toStdString();
    }
    const QStringList report = texts(DeliveryNoteReport::build(k, QStringLiteral("C1"), QDate(2009, 6, 10), QDate(2009, 6, 10)).rows);
    EXPECT_TRUE(report.contains("1|P2|Bandage|B2|3|10.25|30.75")) << report.join('\n').toStdString();
    const QDate day(2009, 6, 10);
    const QStringList transfers = texts(TransferRegister::detail(k, day, day).rows);
    EXPECT_TRUE(transfers.contains("1|P2|Bandage|B2|3|10.25|30.75")) << transfers.join('\n').toStdString();
    const QStringList transferSummary = texts(TransferRegister::summary(k, day, day).rows);
    EXPECT_TRUE(transferSummary.contains("50|10/Jun/2009||Main Depot|3.00|30.75|")) << transferSummary.join('\n').toStdString();
    SalesmanReports::Criteria bySalesman;
    bySalesman.from = bySalesman.to = day;
    const QStringList salesmen = texts(SalesmanReports::salesDetails(k, bySalesman).rows);
    EXPECT_TRUE(salesmen.contains("50|10/Jun/2009|Main Depot|Ravi Medicals|3|0|0.00|30.75")) << salesmen.join('\n').toStdString();
    k.RollbackTrans();
}

// A line's pack factor reads as its stock reads it in the user-wise reports,
// the product profit report and the receipt-note and delivery-note registers:
// kept empty it counts 1 (3 packs at 10.25 show 3 base units at 10.25), kept
// as 0 it stays 0 (no base units and no rate per base unit; the amount is the
// line's own).
TEST_F(GeneralRegistersTest, AnEmptyFactorCountsOneAndANaughtFactorNaughtInEveryReport) {
    Connection& k = conn();
    k.BeginTrans();
    standOneLineDocuments(k,
                          {{221, "DN", "C1", "SA"}, {222, "MR", "PA", "S1"}, {223, "IR", "PA", "S1"},
                           {224, "SI", "C1", "SA"}, {225, "PI", "PA", "S1"}},
                          60, QDate(2009, 6, 12), "B9", 1, QVariant(), QStringLiteral("CLERK9"));
    k.execute("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Stock) "
              "VALUES ('P2', 'B9', '2028-06-30', 10.25, 12, 1, 0)");
    const QDate day(2009, 6, 12);
    const auto general = [&](bool sales, int option, bool summary) {
        GeneralRegister::Criteria c = may(sales, option, summary);
        c.from = c.to = day;
        return texts(GeneralRegister::build(k, GeneralRegister::choose(sales, option, summary, QString()).kind, c).rows);
    };
    const auto byUser = [&](UserSide side, UserReportCriteria::Report report) {
        UserReportCriteria c;
        c.side = side;
        c.report = report;
        c.filters.kinds = side == UserSide::Sales ? QStringList{"SI", "CS"} : QStringList{"PI"};
        c.filters.from = c.filters.to = day;
        c.filters.user = QStringLiteral("CLERK9");
        QStringList rows;
        for (const BookRow& r : UserReports::build(k, c).rows) rows << r.text;
        return rows;
    };
    const auto profit = [&] {
        ProductProfitReport::Criteria c;
        c.from = c.to = day;
        return texts(ProductProfitReport::build(k, c).rows);
    };
    using R = UserReportCriteria::Report;
    const struct {
        const char* what;
        std::function<QStringList()> rows;
        const char* empty; // the row with the factor kept empty
        const char* naught; // and kept as 0
    } cases[] = {
        {"user's purchase vouchers", [&] { return byUser(UserSide::Purchase, R::Vouchers); },
         "|1|Bandage|B9|10.25|0.00|0.00|0.00|0.00|0.00|0.00|3|0|30.75",
         "|1|Bandage|B9|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0|0|30.75"},
        {"user's sales vouchers", [&] { return byUser(UserSide::Sales, R::Vouchers); },
         "|1|Bandage|B9|10.25|0.00|0.00|0.00|0.00|0.00|0.00|3|0|30.75",
         "|1|Bandage|B9|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0|0|30.75"},
        {"user's purchases by product", [&] { return byUser(UserSide::Purchase, R::Products); },
         "60|12/Jun/2009|Main Depot|B9|10.25|0.00|3|0|30.75", "60|12/Jun/2009|Main Depot|B9|0.00|0.00|0|0|30.75"},
        {"user's sales by product: the rate a pack's", [&] { return byUser(UserSide::Sales, R::Products); },
         "SI - 60|12/Jun/2009|Main Depot|B9|10.25|0.00|3|0|30.75",
         "SI - 60|12/Jun/2009|Main Depot|B9|10.25|0.00|0|0|30.75"},
        {"product profit", profit, "B9|Bandage|10.25|3|10.25|0.00", "B9|Bandage|0.00|0|0.00|30.75"},
        {"material receipt detail", [&] { return general(false, 4, false); }, "|1|P2|Bandage|B9|3||10.25|30.75",
         "|1|P2|Bandage|B9|0||0.00|30.75"},
        {"internal receipt detail", [&] { return general(false, 3, false); }, "|1|P2|Bandage|B9|3||10.25|30.75",
         "|1|P2|Bandage|B9|0||0.00|30.75"},
        {"delivery note detail", [&] { return general(true, 4, false); }, "|1|P2|Bandage|B9|3|10.25|30.75",
         "|1|P2|Bandage|B9|0|0.00|30.75"},
        {"delivery note summary", [&] { return general(true, 4, true); },
         "DN - 60|12/Jun/2009|Main Depot|Ravi Medicals|3|30.75|0.00|30.75||",
         "DN - 60|12/Jun/2009|Main Depot|Ravi Medicals|0|30.75|0.00|30.75||"},
    };
    for (const char* factor : {"NULL", "0"}) {
        k.execute(QStringLiteral("UPDATE TransactionDetail SET cf = %1 WHERE Code BETWEEN 221 AND 225")
                      .arg(QLatin1String(factor)));
        for (const auto& c : cases) {
            const QStringList rows = c.rows();
            const char* want = factor[0] == 'N' ? c.empty : c.naught;
            EXPECT_TRUE(rows.contains(QString::fromLatin1(want)))
                << c.what << " (cf " << factor << ")\n" << rows.join('\n').toStdString();
        }
    }
    k.RollbackTrans();
}

// Every register but the purchase summary tells how far it has come once each
// document's rows are made, counting the documents it lists: the purchase
// detail leaves out, and does not count, a document without lines.
TEST_F(GeneralRegistersTest, RegistersTellTheirProgressDocumentByDocument) {
    Connection& k = conn();
    k.BeginTrans();
    k.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, dcode, LedCodeDr, "
                             "LedCodeCr, Amt, CashDisc, AddDiscount, Cancelled) VALUES (301, 'PI', 77, '2009-05-20', "
                             "1, 'PA', 'S1', 12.5, 0, 0, 0)"));
    for (bool sales : {true, false})
        for (int option = 0; option < 7; ++option)
            for (bool summary : {true, false}) {
                const std::string what = (sales ? "sales " : "purchase ") + std::to_string(option) +
                                         (summary ? " summary" : " detail");
                const GeneralRegister::Criteria c = may(sales, option, summary);
                const Kind kind = GeneralRegister::choose(sales, option, summary, QString()).kind;
                QStringList told;
                GeneralRegister::build(k, kind, c, [&told](const QString& t) { told << t; });
                int listed = k.scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionMaster WHERE Cancelled = '0' "
                                                     "AND TransDate BETWEEN ? AND ? AND FIND_IN_SET(TransType, ?)"),
                                      {c.from, c.to, c.kinds.join(QLatin1Char(','))})
                                 .toInt();
                if (kind == Kind::ReceiptsDetail && c.kinds == QStringList{"PI"}) --listed; // the one without lines
                QStringList expected;
                if (kind != Kind::ReceiptsSummary)
                    for (int i = 1; i <= listed; ++i)
                        expected << ReportProgress::loadingText(i, listed);
                EXPECT_EQ(told, expected) << what;
            }
    // The words, in full.
    QStringList told;
    GeneralRegister::build(k, Kind::IssueDetail, may(true, 0, false), [&told](const QString& t) { told << t; });
    ASSERT_EQ(told.size(), 6);
    EXPECT_EQ(told[0], QStringLiteral("Loading...(1 of 6 records)\r\n16% Complete"));
    EXPECT_EQ(told[5], QStringLiteral("Loading...(6 of 6 records)\r\n100% Complete"));
    k.RollbackTrans();
}
