#include "support/SettledWindows.h"
#include "support/BooksCheck.h"
#include "ReportFixtures.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "reports/FrmReport.h"
#include "reports/ReportDrill.h"
#include "reports/ReportState.h"
#include "support/Restore.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include <optional>

using ReportDrill::Drill;
using ReportDrill::Target;

namespace {

// What a case expects a row to open: type, window, mode, caption, number.
struct Expect {
    const char* type;
    const char* window;
    const char* mode;
    const char* caption;
    const char* number;
};

void expectTarget(const std::optional<Target>& got, const std::optional<Expect>& want, const QString& what) {
    SCOPED_TRACE(what.toStdString());
    ASSERT_EQ(got.has_value(), want.has_value());
    if (!want) return;
    EXPECT_EQ(got->type, QLatin1String(want->type));
    EXPECT_EQ(got->window, QLatin1String(want->window));
    EXPECT_EQ(got->mode, QLatin1String(want->mode));
    EXPECT_EQ(got->caption, QLatin1String(want->caption));
    EXPECT_EQ(got->number, QLatin1String(want->number));
}

constexpr Expect kSI12{"SI", "frmnewsales", "SI", "Sales Invoice", "12"};

}  // namespace

TEST(ReportDrillRows, DispatchChoosesTheDrillByReportId) {
    const struct {
        int id;
        Drill drill;
    } cases[] = {
        {1, Drill::Ledgers},          {5, Drill::Ledgers},         {3, Drill::None},
        {6, Drill::DayBook},          {7, Drill::SalesSummary},    {85, Drill::SalesSummary},
        {250, Drill::SalesSummary},   {12, Drill::None},           {18, Drill::None},
        {306, Drill::None},           {31, Drill::None},           {185, Drill::None},
        {408, Drill::SalesSummary},   {409, Drill::None},          {329, Drill::None},
        {22, Drill::PurchaseDetail},  {319, Drill::PurchaseDetail}, {34, Drill::Journal},
        {40, Drill::Journal},         {41, Drill::None},           {47, Drill::ForLedger},
        {51, Drill::TrialBalance},    {52, Drill::ProfitAndLoss},  {265, Drill::BalanceSheet},
        {81, Drill::SalesInvoiceDetail}, {194, Drill::ForLedgerWithName}, {0, Drill::None},
        {-1, Drill::None},            {320, Drill::None},          {400, Drill::None},
        {403, Drill::SalesSummary},   {404, Drill::Journal},       {405, Drill::Journal},
        {413, Drill::None},
    };
    for (const auto& c : cases) EXPECT_EQ(ReportDrill::drillFor(c.id), c.drill) << "report " << c.id;
}

TEST(ReportDrillRows, LedgerAndDayBookRowsNameTheirVoucher) {
    const struct {
        const char* cell;
        std::optional<Expect> want;
    } ledger[] = {
        {"SI - 12", kSI12},
        {"si - 12", kSI12},
        {"sr - 7", Expect{"SR", "frmnewsales", "SR", "Sales Return", "7"}},
        {"CP-5", Expect{"CP", "frmCashPay", "CP", "Cash Payment", "5"}},
        {"BR - 9", Expect{"BR", "frmCashRcpt", "BR", "Bank Receipt", "9"}},
        {"JE - 4", Expect{"JE", "frmJourEntry", "", "", "4"}},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"SI -  ", std::nullopt},
        {"JP - 3", std::nullopt},
        {"DN - 4", std::nullopt},
    };
    for (const auto& c : ledger) expectTarget(ReportDrill::ledgerRow(c.cell), c.want, c.cell);

    const struct {
        const char* type;
        const char* number;
        std::optional<Expect> want;
    } dayBook[] = {
        {"Sales Invoice", "12", kSI12},
        {"Bank Payment", "5", Expect{"BP", "frmCashPay", "BP", "Bank Payment", "5"}},
        {"CASH RECEIPT", "6", Expect{"CR", "frmCashRcpt", "CR", "", "6"}},
        {"Journal Proper", " 4 ", Expect{"JP", "frmJournalPro", "", "", "4"}},
        {"Counter Sales", "3", std::nullopt},
        {"Sales Return", "   ", std::nullopt},
    };
    for (const auto& c : dayBook)
        expectTarget(ReportDrill::dayBookRow(c.type, c.number), c.want, QString("%1 %2").arg(c.type, c.number));
}

TEST(ReportDrillRows, RegisterRowsNeedAVoucherAndADate) {
    const char* d = "01/04/2024";
    const struct {
        int id;
        const char* voucher;
        const char* date;
        std::optional<Expect> want;
    } journal[] = {
        {34, "JE-12", d, Expect{"JE", "frmJourEntry", "", "", "12"}},
        {35, "DR - 3", d, Expect{"DR", "frmDbNote", "", "", "3"}},
        {37, "JP - 2", d, Expect{"JP", "frmJournalPro", "", "", "2"}},
        {34, "JE-12", "Total", std::nullopt},
        {34, "JE12", d, std::nullopt},
        {34, "JE - ", d, std::nullopt},
        {38, "CP - 1", d, Expect{"CP", "frmCashPay", "CP", "Cash Payment", "1"}},
        {38, "BP - 1", d, Expect{"BP", "frmCashPay", "BP", "Bank Payment", "1"}},
        {40, "BP - 5", d, Expect{"BP", "frmCashPay", "BP", "Bank Payment", "5"}},
        {40, "BR - 5", d, Expect{"BR", "frmCashRcpt", "BR", "Bank Receipt", "5"}},
    };
    for (const auto& c : journal)
        expectTarget(ReportDrill::journalRow(c.id, c.voucher, c.date), c.want,
                     QString("%1 %2 %3").arg(c.id).arg(c.voucher, c.date));

    // Sales-register summaries: grid row, field 0, field 3, the counter-sales flag.
    const struct {
        int id;
        int row;
        const char* f0;
        const char* f3;
        bool counter;
        std::optional<Expect> want;
    } sales[] = {
        {85, 4, "SI - 12", "Apex Stores", false, kSI12},
        {85, 4, "si - 12", "Apex Stores", false, kSI12},
        {85, 3, "SI - 12", "Apex Stores", false, std::nullopt},
        {85, 4, "SI - 12", "[cs] Walk-in", false, std::nullopt},
        {250, 4, "SI - 12", "Apex Stores", true, std::nullopt},
        {85, 4, "CS - 5", "Apex Stores", false, Expect{"CS", "frmCounterSales", "", "Counter Sales", "5"}},
        {85, 4, "PR - 7", "Apex Stores", false, Expect{"PR", "frmNewPurchaseInvoice", "PR", "Purchase Return", "7"}},
        {14, 4, "SI - 12", "Apex Stores", false, kSI12},
        {167, 4, "SR - 12", "Apex Stores", false, Expect{"SR", "frmnewsales", "SR", "Sales Return", "12"}},
        {76, 5, "CS - 5", "", false, Expect{"CS", "frmCounterSales", "", "Counter Sales", "5"}},
        // The other registers the drill serves open nothing.
        {77, 4, "SI - 12", "Apex Stores", false, std::nullopt},
        {300, 4, "SR - 12", "Apex Stores", false, std::nullopt},
        {306, 5, "CS - 5", "", false, std::nullopt},
        {149, 4, "SI - 12", "Apex Stores", false, std::nullopt},
        {31, 4, "SI - 12", "Apex Stores", false, std::nullopt},
        {408, 4, "SI - 12", "Apex Stores", false, std::nullopt},
        {300, 4, "Total", "", false, std::nullopt},
        {191, 4, "SI - 12", "Apex Stores", false, std::nullopt},
        {85, 4, "II - 3", "Apex Stores", false, std::nullopt},
    };
    for (const auto& c : sales)
        expectTarget(ReportDrill::salesSummaryRow(c.id, c.row, c.f0, c.f3, c.counter), c.want,
                     QString("%1 row %2 %3 %4").arg(c.id).arg(c.row).arg(c.f0, c.f3));
    EXPECT_TRUE(ReportDrill::salesSummaryRow(85, 4, "CS - 5", "", false)->focusNumberBox);

    const struct {
        const char* f0;
        std::optional<Expect> want;
    } purchase[] = {
        {"PI -  15 ", Expect{"PI", "frmNewPurchaseInvoice", "PI", "Purchase Invoice", "15"}},
        {"PP - 3", Expect{"PP", "frmNewPurchaseInvoice", "PP", "Purchase Estimation", "3"}},
        {"15", std::nullopt},
        {"PI -   ", std::nullopt},
    };
    for (const auto& c : purchase) expectTarget(ReportDrill::purchaseRow(c.f0), c.want, c.f0);

    // Sales-invoice details set the invoice mode, whatever mode the window was left in.
    expectTarget(ReportDrill::salesInvoiceDetailRow("12", d, "Apex"), kSI12, "detail");
    expectTarget(ReportDrill::salesInvoiceDetailRow("12", "Sundry Debtors", "Apex"), std::nullopt, "no date");
    expectTarget(ReportDrill::salesInvoiceDetailRow("12", d, "[CS] Walk-in"), std::nullopt, "counter sale");
}

TEST(ReportDrillRows, DocumentDrillsChooseTheirWindowByReportAndOption) {
    using D = ReportDrill::DocumentDrill;
    const char* d = "01/04/2024";
    const struct {
        D drill;
        int id;
        int option;
        const char* f0;
        const char* f1;
        std::optional<Expect> want;
    } cases[] = {
        {D::DNMRUBSum, 148, -1, d, "4", Expect{"DN", "frmDeliveryNote", "", "", "4"}},
        {D::DNMRUBSum, 196, -1, d, "4", Expect{"MR", "frmMR", "", "", "4"}},
        {D::DNMRUBSum, 148, -1, "4", d, std::nullopt},  // date expected first
        {D::DNMRUBSum, 150, -1, "4", d, Expect{"MR", "frmMR", "", "", "4"}},
        {D::StockTransfer, 0, -1, "8", d, Expect{"ST", "frmStockTransfer", "", "", "8"}},
        {D::StockTransfer, 0, -1, "  ", d, std::nullopt},
        {D::SalesReturn, 9, -1, "5", d, Expect{"SR", "frmnewsales", "SR", "Sales Return", "5"}},
        // The return the row names, not the invoice it was made against.
        {D::SalesReturn, 26, -1, "5", d, Expect{"PR", "frmPurchaseReturn", "", "Purchase Return", "5"}},
        {D::SalesReturn, 27, -1, "5", d, std::nullopt},
        {D::SalesEstimate, 0, -1, "2", d, Expect{"PS", "frmSalesEstimation", "", "Sales Estimation", "2"}},
        {D::SalesOrder, 0, -1, "2", d, std::nullopt},
        {D::DNote, 12, -1, "3", d, Expect{"DN", "frmDeliveryNote", "", "", "3"}},
        {D::DNote, 30, -1, "3", d, Expect{"MR", "frmMR", "", "", "3"}},
        {D::DNote, 14, -1, "3", d, std::nullopt},
        {D::Shortage, 13, -1, "SH - 6", d, Expect{"SH", "frmShortage", "", "", "6"}},
        {D::Shortage, 33, -1, "EX - 6", d, Expect{"EX", "frmExcess", "", "", "6"}},
        {D::Shortage, 14, -1, "SH - 6", d, std::nullopt},
        {D::Damage, 0, -1, "DG - 9", "not a date", Expect{"DG", "frmDamage", "", "", "9"}},
        {D::Damage, 0, -1, "DG - 0", d, std::nullopt},
        {D::Damage, 0, -1, "DG - x1", d, std::nullopt},
        {D::SalesReturnDetail, 0, 1, "5", d, Expect{"SR", "frmnewsales", "SR", "Sales Return", "5"}},
        {D::SalesReturnDetail, 0, 2, "5", d, Expect{"PS", "frmnewsales", "PS", "Sales Estimation", "5"}},
        {D::SalesReturnDetail, 0, 0, "5", d, std::nullopt},
        {D::OS, 0, -1, "1", d, Expect{"OS", "frmOS", "", "", "1"}},
        {D::PurchaseEstimate, 0, -1, "3", d, Expect{"PP", "frmNewPurchaseInvoice", "PP", "Purchase Estimation", "3"}},
        {D::PurReturnDetail, 0, 1, "7", d, Expect{"PR", "frmNewPurchaseInvoice", "PR", "Purchase Return", "7"}},
        {D::PurReturnDetail, 0, 2, "7", d, std::nullopt},
        {D::PurReturnDetail, 0, 3, "7", d, Expect{"MR", "frmMR", "", "", "7"}},
        {D::PurReturnDetail, 0, 5, "7", d, Expect{"OS", "frmOS", "", "", "7"}},
    };
    for (const auto& c : cases)
        expectTarget(ReportDrill::documentRow(c.drill, c.id, c.option, c.f0, c.f1), c.want,
                     QString("drill %1 id %2 option %3 %4 %5").arg(int(c.drill)).arg(c.id).arg(c.option).arg(c.f0, c.f1));
    EXPECT_EQ(ReportDrill::menuIdOfType("DG"), 36);
    EXPECT_EQ(ReportDrill::menuIdOfType("pp"), 136);
    EXPECT_EQ(ReportDrill::menuIdOfType("XX"), -1);
}

TEST(ReportDrillRows, FinalAccountsDrillOnNamesBelowTheHeadings) {
    EXPECT_FALSE(ReportDrill::finalAccountsCellDrills(Drill::TrialBalance, 4, 1));
    EXPECT_TRUE(ReportDrill::finalAccountsCellDrills(Drill::TrialBalance, 5, 1));
    EXPECT_FALSE(ReportDrill::finalAccountsCellDrills(Drill::TrialBalance, 5, 2));
    EXPECT_FALSE(ReportDrill::finalAccountsCellDrills(Drill::BalanceSheet, 3, 0));
    EXPECT_TRUE(ReportDrill::finalAccountsCellDrills(Drill::BalanceSheet, 4, 3));
    EXPECT_TRUE(ReportDrill::finalAccountsCellDrills(Drill::ProfitAndLoss, 4, 0));

    const ReportDrill::AccountCell group = ReportDrill::readAccountCell("Current Assets");
    EXPECT_TRUE(group.group);
    const ReportDrill::AccountCell ledger = ReportDrill::readAccountCell("  Director's Loan");
    EXPECT_FALSE(ledger.group);
    EXPECT_EQ(ledger.name, "Director's Loan");
}

// ---- the viewer's double-click ----------------------------------------------------------

namespace {

constexpr int kLedgerId = 1;      // ledger statement
constexpr int kJournalId = 34;    // journal register
constexpr int kPlainId = 931;     // a report without drill-down

// A voucher window standing in for the real one under its registered name: it
// records what the drill set before it asked for the record.
class StandInVoucher : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString strType MEMBER strType)
public:
    StandInVoucher() {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtBillNo"));
    }
    QString strType;
    struct Shown {
        QString mode, caption, number;
        bool arg;
        int menuId;
    };
    QList<Shown> shown;
    int loads = 0;
    Q_INVOKABLE void Form_Load() { ++loads; }
    Q_INVOKABLE void ShowRecord(bool arg) {
        shown.append({strType, windowTitle(), findChild<QLineEdit*>()->text(), arg,
                      RightsHook::menuIdOfWindow(this)});
    }
};

// The balance sheet window's stand-in: records the detail reports asked of it.
class StandInBalanceSheet : public QWidget {
    Q_OBJECT
public:
    QStringList asked;
    bool drillFlagSeen = false;
    Q_INVOKABLE bool sbGroupBS(QDate from, QDate to, QString headCode, QString caption) {
        asked << QStringList{"group", from.toString(Qt::ISODate), to.toString(Qt::ISODate), headCode, caption}.join('|');
        drillFlagSeen = gDrillDownActive;  // its new viewer gets no Refresh
        return true;
    }
    Q_INVOKABLE void sbLedegerBS(QDate from, QDate to, QString ledCode, QString caption) {
        asked << QStringList{"ledger", from.toString("dd/MM/yyyy"), to.toString("dd/MM/yyyy"), ledCode, caption}
                     .join('|');
    }
};

}  // namespace

class ReportDrillTest : public CompanyDbTest {
public:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        // Voucher number (field 1) shown in the third grid column: the drill reads
        // the field where the settings put it.
        putReport(conn(), kLedgerId, {{"Date", 8, 8, 1}, {"VNo", 8, 8, 3}, {"Particulars", 8, 8, 2}});
        putReport(conn(), kJournalId, {{"VNo", 8, 8, 1}, {"Date", 8, 8, 2}, {"Amount", 8, 8, 3}});
        putReport(conn(), kPlainId, {{"A", 8, 8, 1}, {"B", 8, 8, 2}, {"C", 8, 8, 3}});
    }

protected:
    void SetUp() override {
        previous = MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes.append(r);
            return int(MsgBox::Ok);
        });
        RightsHook::menuRight = [this](int id) { return held.contains(id); };
        WindowRegistry::registerWindow("frmnewsales", [this] {
            sales = new StandInVoucher;
            return sales.data();
        });
        WindowRegistry::unregisterWindow("frmCashPay");
        WindowRegistry::unregisterWindow("frmJourEntry");
    }
    void TearDown() override {
        deleteTopLevels([](QWidget* w) { return qobject_cast<FrmReport*>(w) != nullptr; });
        delete sales.data();
        WindowRegistry::unregisterWindow("frmnewsales");
        MsgBox::setHandler(previous);
    }

    // A report of the given id whose rows are written field by field.
    static FrmReport& build(int id, const QStringList& rows) {
        FrmReport::CreateReport(nullptr, 0);
        FrmReport& r = FrmReport::current();
        r.SetReportID(conn(), qint16(id), 80, QString());
        r.SetReportHeader("Acme Pharmacy", 4, 0, 0, true, 12);
        r.SetPageHeader("Statement", 1, 0, 0, true, 10);
        r.SetGroupHeader("F0|F1|F2", "1000|1000|1000", "1|1|1", 0, 16246478, true, 0);
        for (const QString& row : rows) r.SetReportDetail(row, false, 0, 0, false, 0, "");
        r.ShowReportDetail();
        return r;
    }

    // Double-clicks the grid cell at row r, column c, as the user does.
    static void doubleClick(FrmReport& w, int r, int c) {
        auto* g = w.findChild<FlexGrid*>("Grid");
        ASSERT_NE(g, nullptr);
        for (int y = 1; y < g->height(); y += 2)
            for (int x = 1; x < g->width(); x += 3)
                if (g->cellAt(QPoint(x, y)) == QPoint(c, r)) {
                    // A double-click: a first click, then the second press.
                    const QPoint p = QPoint(x + 2, y + 2) - g->viewport()->pos();
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
                    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
                    return;
                }
        FAIL() << "cell " << r << "," << c << " not on screen";
    }

    Restore<bool, qint16> keep{gDrillDownActive, gReportId};
    Restore<std::function<bool(int)>> keepRights{RightsHook::menuRight};
    QList<int> held{22, 23};
    QPointer<StandInVoucher> sales;
    QList<MsgBox::Request> boxes;
    MsgBox::Handler previous;
};

TEST_F(ReportDrillTest, LedgerRowOpensTheInvoiceInItsWindowUnderItsRight) {
    // Rows: date, particulars, voucher (field 1 shown in the third column).
    FrmReport& w = build(kLedgerId, {"01/04/2024|SI - 12|Apex Stores", "02/04/2024|0|Opening Balance",
                                     "03/04/2024|SR - 7|Apex Stores"});
    const int first = 3;  // two header lines and the caption row above the details
    ASSERT_EQ(w.model().grid.text(first, 2), "SI - 12");

    doubleClick(w, first + 1, 0);  // a row without a voucher: nothing
    EXPECT_TRUE(sales.isNull());
    doubleClick(w, first, 0);
    ASSERT_FALSE(sales.isNull());
    ASSERT_EQ(sales->shown.size(), 1);
    EXPECT_EQ(sales->shown[0].mode, "SI");
    EXPECT_EQ(sales->shown[0].caption, "Sales Invoice");
    EXPECT_EQ(sales->shown[0].number, "12");
    EXPECT_EQ(sales->shown[0].menuId, 22);  // the window acts under the invoice menu
    EXPECT_EQ(sales->loads, 1);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(gDrillDownActive);

    // The return's right withheld: refused, titled with the viewer's caption.
    held = {22};
    doubleClick(w, first + 2, 1);
    EXPECT_EQ(sales->shown.size(), 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, ReportDrill::kNoRightText);
    EXPECT_EQ(boxes[0].title, w.windowTitle());
    held = {22, 23};
    doubleClick(w, first + 2, 1);
    ASSERT_EQ(sales->shown.size(), 2);
    EXPECT_EQ(sales->shown[1].mode, "SR");
    EXPECT_EQ(sales->shown[1].number, "7");
    EXPECT_EQ(sales->loads, 1);  // the one shared window, loaded once

    // A sales invoice refused from a ledger statement: its own words, ending in a blank.
    held = {23};
    doubleClick(w, first, 0);
    EXPECT_EQ(sales->shown.size(), 2);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].text, ReportDrill::kNoRightText + " ");
}

// A sales invoice billed at the point of sale opens in the point-of-sale
// window under that window's right; any other invoice stays with the sales window.
TEST_F(ReportDrillTest, APointOfSaleBillOpensInThePointOfSaleWindow) {
    QPointer<StandInVoucher> pos;
    WindowRegistry::registerWindow("frmPOS", [&pos] {
        pos = new StandInVoucher;
        pos->findChild<QLineEdit*>()->setObjectName("TxtVNo");
        return pos.data();
    });
    struct Unregister {
        QPointer<StandInVoucher>& w;
        ~Unregister() {
            delete w.data();
            WindowRegistry::unregisterWindow("frmPOS");
        }
    } unregister{pos};
    // The two bills with a line each and their postings, gone after the case.
    conn().execute("insert into transactionmaster (Code, TransType, VNo, TransDate, Cancelled, POS, LedCodeDr, "
                   "LedCodeCr, Amt) values (9801, 'SI', 812, '2024-04-01', 0, 1, 'CA', 'SA', 10), "
                   "(9802, 'SI', 813, '2024-04-01', 0, 0, 'CA', 'SA', 20)");
    conn().execute("insert into transactiondetail (Code, SlNo, PCode, BatchCode, Qty) values (9801, 1, 'P1', 'B1', 1), "
                   "(9802, 1, 'P1', 'B1', 1)");
    BooksCheck::standPostings(conn());
    const auto removeBills = qScopeGuard([] {
        conn().execute("delete from generalledger where VType = 'SI' and VNo in (812, 813)");
        conn().execute("delete from transactiondetail where Code in (9801, 9802)");
        conn().execute("delete from transactionmaster where Code in (9801, 9802)");
        BooksCheck::standRunningBalances(conn());
    });
    held = {22, 206};
    FrmReport& w = build(kLedgerId, {"01/04/2024|SI - 812|Cash Account", "01/04/2024|SI - 813|Apex Stores"});
    doubleClick(w, 3, 0);
    ASSERT_FALSE(pos.isNull());
    ASSERT_EQ(pos->shown.size(), 1);
    EXPECT_EQ(pos->shown[0].number, "812");
    EXPECT_EQ(pos->shown[0].menuId, 206);
    EXPECT_TRUE(sales.isNull());

    doubleClick(w, 4, 0);
    ASSERT_FALSE(sales.isNull());
    ASSERT_EQ(sales->shown.size(), 1);
    EXPECT_EQ(sales->shown[0].number, "813");
    EXPECT_EQ(pos->shown.size(), 1);

    // The sales invoice right alone does not open a point-of-sale bill.
    held = {22};
    doubleClick(w, 3, 0);
    EXPECT_EQ(pos->shown.size(), 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text.trimmed(), ReportDrill::kNoRightText);
}

TEST_F(ReportDrillTest, AWindowNotInTheProgramYetIsNamedNotOpened) {
    held = {13, 28};
    FrmReport& w = build(kLedgerId, {"01/04/2024|CP - 5|Cash"});
    doubleClick(w, 3, 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, ReportDrill::notAvailableMessage("frmCashPay"));
    EXPECT_TRUE(boxes[0].text.contains("frmCashPay"));

    // Without the right the refusal comes first: nothing about the window is told.
    held = {};
    doubleClick(w, 3, 0);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].text, ReportDrill::kNoRightText);
}

TEST_F(ReportDrillTest, EachViewerDrillsByItsOwnReport) {
    // The journal register built first, a plain report after it: a double-click in
    // the older viewer still reads the journal register's rows and settings.
    WindowRegistry::registerWindow("frmJourEntry", [] {
        auto* je = new StandInVoucher;
        je->findChild<QLineEdit*>()->setObjectName("TxtVNo");
        return je;
    });
    held = {28};
    FrmReport& journal = build(kJournalId, {"JE-12|01/04/2024|100.00", "Total|Total|100.00"});
    FrmReport& plain = build(kPlainId, {"JE-3|01/04/2024|x"});
    doubleClick(plain, 3, 0);
    EXPECT_EQ(WindowRegistry::existingWindow("frmJourEntry"), nullptr);

    doubleClick(journal, 4, 0);  // the total row: no date, nothing
    EXPECT_EQ(WindowRegistry::existingWindow("frmJourEntry"), nullptr);
    doubleClick(journal, 3, 2);
    auto* je = qobject_cast<StandInVoucher*>(WindowRegistry::existingWindow("frmJourEntry"));
    ASSERT_NE(je, nullptr);
    ASSERT_EQ(je->shown.size(), 1);
    EXPECT_EQ(je->findChild<QLineEdit*>("TxtVNo")->text(), "12");
    EXPECT_TRUE(boxes.isEmpty());
    delete je;
    WindowRegistry::unregisterWindow("frmJourEntry");
}

TEST_F(ReportDrillTest, AFailingLookUpIsShownAndTheViewerGoesOn) {
    FrmReport& w = build(kLedgerId, {"01/04/2024|SI - 12|Apex Stores"});
    struct PutBack {
        ~PutBack() { conn().execute("rename table rptdetails_away to rptdetails"); }
    };
    {
        conn().execute("rename table rptdetails to rptdetails_away");
        PutBack putBack;
        doubleClick(w, 3, 0);
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, w.windowTitle());
    EXPECT_FALSE(boxes[0].text.isEmpty());
    EXPECT_FALSE(gDrillDownActive);
    EXPECT_TRUE(sales.isNull());
    doubleClick(w, 3, 0);  // the same row drills once the table is back
    ASSERT_FALSE(sales.isNull());
    EXPECT_EQ(sales->shown.size(), 1);
}

TEST_F(ReportDrillTest, SplitVNoCutsTheNumberByItsStoredLengths) {
    // Two vouchers' lines without amounts, gone after the case.
    conn().execute("insert into generalledger (VDate, SlNo, VType, VNo, LedCode, prefix, suffix) values "
                   "('2024-04-01', 1, 'CP', 12345, 'CA', 2, 1), ('2024-04-01', 1, 'BP', 777, 'CA', 0, 0)");
    const auto removeLines = qScopeGuard(
        [] { conn().execute("delete from generalledger where (VType, VNo) in (('CP', 12345), ('BP', 777))"); });
    const auto cut = ReportDrill::splitVNo(conn(), " 12345 ", "cp");
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(QStringList({cut->full, cut->prefix, cut->number, cut->suffix}), QStringList({"12345", "12", "34", "5"}));
    const auto whole = ReportDrill::splitVNo(conn(), "777", "BP");
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(QStringList({whole->prefix, whole->number, whole->suffix}), QStringList({"", "777", ""}));
    EXPECT_FALSE(ReportDrill::splitVNo(conn(), "12345", "ZZ").has_value());  // no voucher table
    EXPECT_FALSE(ReportDrill::splitVNo(conn(), "12345", "BP").has_value());  // no such voucher

    // Into a window's boxes; a window without a suffix box gets its prefix only.
    FrmReport& w = build(kPlainId, {"a|b|c"});
    QWidget form;
    for (const char* name : {"txtPrefix", "TxtVNo", "txtSuffix"}) (new QLineEdit(&form))->setObjectName(name);
    QString full = "12345";
    w.SplitVNo(full, &form, "CP");
    EXPECT_EQ(form.findChild<QLineEdit*>("txtPrefix")->text(), "12");
    EXPECT_EQ(form.findChild<QLineEdit*>("TxtVNo")->text(), "34");
    EXPECT_EQ(form.findChild<QLineEdit*>("txtSuffix")->text(), "5");
    QWidget partial;
    (new QLineEdit(&partial))->setObjectName("txtPrefix");
    (new QLineEdit(&partial))->setObjectName("TxtVNo");
    w.SplitVNo(full, &partial, "CP");
    EXPECT_EQ(partial.findChild<QLineEdit*>("txtPrefix")->text(), "12");
    EXPECT_EQ(partial.findChild<QLineEdit*>("TxtVNo")->text(), "");
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ReportDrillTest, FieldsAreFoundThroughTheColumnSettings) {
    EXPECT_EQ(ReportDrill::giveDisplayColumn(conn(), kLedgerId, 1), 2);
    EXPECT_EQ(ReportDrill::giveDisplayColumn(conn(), kLedgerId, 2), 1);
    EXPECT_EQ(ReportDrill::giveDisplayColumn(conn(), kLedgerId, 7), 0);   // not listed
    EXPECT_EQ(ReportDrill::giveDisplayColumn(conn(), 9999, 1), 0);        // no settings at all
}

TEST_F(ReportDrillTest, TrialBalanceNamesOpenGroupOrLedgerDetailsForItsPeriod) {
    constexpr int kTB = 51;
    KeepReportRows keepTB(conn(), kTB);
    putReport(conn(), kTB, {{"Sl No", 4, 4, 1}, {"Accounts", 12, 12, 2}, {"Debit Amt.", 8, 8, 3}});
    conn().execute("delete from AccountLedger where LedCode in ('TDL1', 'TDL2')");
    conn().execute("delete from AccountHead where HeadCode = 901");
    // A group and a ledger of one name, with an apostrophe.
    conn().execute("insert into AccountHead (HeadCode, HeadName, UnderHead) values (901, ?, 1)", {"Director's Loan"});
    conn().execute("insert into AccountLedger (LedCode, LedName, HeadCode) values ('TDL1', ?, 901)",
                   {"Director's Loan"});
    // A ledger as the trial balance writes it, its name as stored.
    conn().execute("insert into AccountLedger (LedCode, LedName, HeadCode) values ('TDL2', 'Petty Cash Float', 901)");
    OnExit dropLedgers([] { conn().execute("delete from AccountLedger where LedCode in ('TDL1', 'TDL2')"); });
    Restore<QDate> keepPeriod{gPeriodFrom};
    gPeriodFrom = QDate(2024, 4, 1);

    // The details start at grid row 3; row 5 is the first that drills.
    FrmReport& w = build(kTB, {"a|b|c", "x|y|z", "1|Director's Loan|10.00", "2|  Director's Loan|10.00",
                               "3|Nobody|1.00", "4|Petty Cash Float|2.00"});
    ASSERT_EQ(w.model().grid.text(6, 1), "  Director's Loan");
    doubleClick(w, 5, 1);  // the details builder is not in the program yet
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, ReportDrill::notAvailableMessage("frmRptBS"));

    QPointer<StandInBalanceSheet> bs;
    WindowRegistry::registerWindow("frmRptBS", [&bs] { return (bs = new StandInBalanceSheet).data(); });
    WindowRegistry::registerWindow("frmRptTB", [] {
        auto* tb = new QWidget;
        auto* dtp = new DatePicker(tb);
        dtp->setObjectName("dtpTB");
        dtp->setValue(QDate(2025, 3, 31));
        return tb;
    });
    doubleClick(w, 4, 1);  // above the first name row
    doubleClick(w, 5, 2);  // an amount
    doubleClick(w, 7, 1);  // no group or ledger of that name
    EXPECT_TRUE(bs.isNull() || bs->asked.isEmpty());
    doubleClick(w, 5, 1);  // a group before a ledger of one name
    doubleClick(w, 6, 1);
    doubleClick(w, 8, 1);  // a ledger's name as stored
    ASSERT_FALSE(bs.isNull());
    EXPECT_EQ(bs->asked, (QStringList{"group|2024-04-01|2025-03-31|901|Details of group Director's Loan",
                                      "ledger|01/04/2024|31/03/2025|TDL1|Details of Ledger  Director's Loan",
                                      "ledger|01/04/2024|31/03/2025|TDL2|Details of Ledger  Petty Cash Float"}));
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(bs->drillFlagSeen);
    EXPECT_FALSE(gDrillDownActive);
    delete WindowRegistry::existingWindow("frmRptTB");
    delete bs.data();
    WindowRegistry::unregisterWindow("frmRptBS");
    WindowRegistry::unregisterWindow("frmRptTB");
}

TEST_F(ReportDrillTest, DetailDrillsFollowTheSalesRegistersOption) {
    QPointer<QWidget> register_;
    WindowRegistry::registerWindow("frmRptGenSales", [&register_] {
        register_ = new QWidget;
        for (int i = 0; i <= 6; ++i) {
            auto* b = new QRadioButton(register_);
            b->setObjectName("optTrans");
            b->setProperty("Index", i);
        }
        return register_.data();
    });
    QPointer<StandInVoucher> mr;
    WindowRegistry::registerWindow("frmMR", [&mr] { return (mr = new StandInVoucher).data(); });
    held = {106};

    FrmReport& w = build(kPlainId, {"7|01/04/2024|x"});
    doubleClick(w, 3, 0);  // no drill of its own: only makes the row current
    w.DrillPurReturnDetail();  // the register shows no option: nothing
    EXPECT_TRUE(mr.isNull());
    ASSERT_FALSE(register_.isNull());
    auto options = register_->findChildren<QRadioButton*>("optTrans");
    options[2]->setChecked(true);  // "Sales Estimation": nothing for purchase returns
    w.DrillPurReturnDetail();
    EXPECT_TRUE(mr.isNull());
    options[3]->setChecked(true);
    w.DrillPurReturnDetail();
    ASSERT_FALSE(mr.isNull());
    ASSERT_EQ(mr->shown.size(), 1);
    EXPECT_EQ(mr->shown[0].number, "7");
    EXPECT_EQ(mr->shown[0].menuId, 106);
    EXPECT_TRUE(boxes.isEmpty());
    delete mr.data();
    delete register_.data();
    WindowRegistry::unregisterWindow("frmMR");
    WindowRegistry::unregisterWindow("frmRptGenSales");
}

#include "ReportDrillTest.moc"
