// The final accounts over books the program's own saves posted: two purchases
// and a sale of one batch (FIFO layers at uneven rates), journal vouchers in
// paise across the chart (parties in sub-groups and on the other side, direct
// and indirect heads, ledgers directly under Income and Expenses) and the
// opening stock. What each window shows is worked out by hand from them; the
// trial balance agrees, the profit and loss account's two layouts and the
// balance sheet carry one result, and the balance sheet's sides meet without
// a suspense line.

#include "OlderSalesFixture.h"

#include "accounts/AccountsReports.h"
#include "accounts/ClosingStockBox.h"
#include "accounts/JournalStore.h"
#include "accounts/frmRptBS.h"
#include "accounts/frmRptPL.h"
#include "accounts/frmRptTB.h"
#include "platform/DatePicker.h"
#include "platform/Twips.h"
#include "purchase/PurchaseStore.h"
#include "reports/FrmReport.h"

#include <QRadioButton>

class FinalAccountsOverSavesTest : public OlderSalesTest {
protected:
    static QDate d(int month, int day) { return QDate(2026, month, day); }
    static Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }

    void SetUp() override {
        OlderSalesTest::SetUp();
        registerAccountsReports();
        gPeriodFrom = d(4, 1);
        gPeriodTo = QDate(2027, 3, 31);
        exec("DELETE FROM AccountLedger WHERE LedCode IN ('C1','C2','D2','D3','CAP','RENT','SAL','INT','FRT','MISC',"
             "'SUNDRY','OTH')");
        exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, FLAG) VALUES "
             "('C1','Cipla Ltd',24,0,0),('C2','Zydus Ltd',24,0,0),('D2','Beta Pharma',62,0,0),"
             "('D3','Gamma Chemists',9,0,0),('CAP','Owner Capital',17,0,0),('RENT','Shop Rent',51,0,0),"
             "('SAL','Staff Salary',42,0,0),('INT','Bank Interest',35,0,0),('FRT','Carriage Inward',37,0,0),"
             "('MISC','Scrap Sales',30,0,0),('SUNDRY','Sundry Expenses',36,0,0),('OTH','Other Income',29,0,0)");
        exec("UPDATE ParamList SET ParamValue = 'A' WHERE ParamName = 'CSTOCK'");
        gClosingStock = Money();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FrmReport*>(w) || qobject_cast<frmRptTB*>(w) || qobject_cast<frmRptPL*>(w) ||
                qobject_cast<frmRptBS*>(w))
                w->close();
        settleWindows();
        OlderSalesTest::TearDown();
    }

    static void journal(const QDate& date, const char* dr, const char* cr, const char* amount) {
        JournalVoucher v;
        v.type = QStringLiteral("JE");
        v.date = date;
        JournalLine debit, credit;
        debit.ledCode = QString::fromLatin1(dr);
        debit.debit = m(amount);
        debit.gridRow = 1;
        credit.ledCode = QString::fromLatin1(cr);
        credit.credit = m(amount);
        credit.gridRow = 2;
        v.lines = {debit, credit};
        const Outcome o = saveJournal(conn(), v, true);
        ASSERT_TRUE(o.ok()) << o.message().toStdString();
    }
    // Units of Zinc Syrup (P2, batch Z1) bought from Cipla at a rate a unit.
    static void purchase(int number, const QDate& date, int units, const char* rate, const char* amount) {
        PurchaseDocument p;
        p.number = number;
        p.date = date;
        p.depot = 1;
        p.partyCode = QStringLiteral("C1");
        p.partyName = QStringLiteral("Cipla Ltd");
        PurchaseDocLine l;
        l.gridRow = 1;
        l.productCode = QStringLiteral("P2");
        l.batchCode = QStringLiteral("Z1");
        l.qty = Quantity(units);
        l.cf = Quantity(1);
        l.purRate = m(rate);
        l.packing = QStringLiteral("Single");
        l.amount = m(amount);
        p.lines = {l};
        p.total = p.net = p.grand = m(amount);
        const Outcome o = PurchaseStore(conn()).save(p, true, QStringLiteral("Purchase"));
        ASSERT_TRUE(o.ok()) << o.message().toStdString();
    }
    static void sale(const QDate& date, int units, const char* rate, const char* amount) {
        SalesDocument s = invoiceToRavi();
        s.date = date;
        SalesDocument::Line l = storedLine("P2", "Z1", "Single", units, 0);
        l.rate = m(rate);
        l.mrp = Money::fromUnits(120);
        l.slNo = 1;
        l.amount = m(amount);
        s.lines = {l};
        s.grossTotal = s.netTotal = s.grandTotal = l.amount;
        const Outcome o = SalesSave(conn()).save(s, true);
        ASSERT_TRUE(o.ok()) << o.message().toStdString();
    }
    static void books() {
        journal(d(4, 1), "CS1", "CAP", "10000.00");
        journal(d(4, 1), "OPSTK", "CAP", "1234.57");
        purchase(1, d(4, 3), 7, "37.45", "262.15");
        purchase(2, d(4, 4), 3, "41.13", "123.39");
        sale(d(4, 5), 4, "77.77", "311.08");
        journal(d(4, 6), "D2", "SA", "455.55");
        journal(d(4, 7), "SR", "D1", "45.45");
        journal(d(4, 8), "C1", "PR", "12.34");
        journal(d(4, 9), "RENT", "CS1", "333.33");
        journal(d(4, 10), "SAL", "CS1", "2111.11");
        journal(d(4, 11), "CS1", "INT", "17.89");
        journal(d(4, 12), "FRT", "CS1", "99.99");
        journal(d(4, 13), "CS1", "MISC", "66.67");
        journal(d(4, 14), "SUNDRY", "CS1", "11.11");
        journal(d(4, 15), "CS1", "OTH", "22.22");
        journal(d(4, 16), "CS1", "D3", "250.50");
        journal(d(4, 17), "C2", "CS1", "40.04");
        journal(d(4, 18), "FR", "CS1", "5.05");
    }

    template <typename W>
    static W* show(const char* name, int menuId) {
        auto* w = qobject_cast<W*>(WindowRegistry::window(QString::fromLatin1(name)));
        RightsHook::actUnder(w, menuId);
        w->show();
        QApplication::setActiveWindow(w);
        pump();
        return w;
    }
    static void pump() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    static void press(QWidget* w, const char* button) {
        QTest::mouseClick(w->findChild<QAbstractButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        pump();
    }
    // The rows of the report window last opened, their styles left off.
    static QStringList rows() {
        FrmReport& r = FrmReport::current();
        QStringList out;
        for (const QString& line : r.model().detailFile().readLines(1, r.model().StoredRows))
            out << line.section(QChar(0xA7), 0, 0);
        return out;
    }
    // Double-clicks the report's first cell reading `text`.
    static void doubleClick(const QString& text) {
        FlexGrid* g = FrmReport::current().findChild<FlexGrid*>();
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (g->TextMatrix(r, c) == text) {
                    g->setRow(r);
                    g->setCol(c);
                    const QPoint p(Twips::toPixels(g->CellLeft() + g->CellWidth() / 2),
                                   Twips::toPixels(g->CellTop() + g->CellHeight() / 2));
                    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p - g->viewport()->pos());
                    pump();
                    return;
                }
        ADD_FAILURE() << "no cell " << text.toStdString();
    }
};

TEST_F(FinalAccountsOverSavesTest, EveryStatementShowsTheBooksTheSavesPosted) {
    oldersales::Boxes boxes;
    books();
    if (HasFatalFailure()) return;

    auto* tb = show<frmRptTB>("frmRptTB", frmRptTB::kMenuId);
    tb->picker()->setValue(d(4, 30));
    press(tb, "cmdShow");
    // Cash 10000 less the payments plus the receipts; Ravi 311.08 less the
    // return 45.45 and Gamma's advance of 250.50 in "Sundry Debtors"; Cipla's
    // 385.54 less 12.34 and Zydus's 40.04 paid ahead in "Sundry Creditors".
    EXPECT_EQ(rows(), (QStringList{"1|Counter Cash|7756.65|", "2|Owner Capital||11234.57", "3|Sundry Debtors|15.13|",
                                   "4|Working Companies|455.55|", "5|Sundry Creditors||333.16",
                                   "6|Other Income||22.22", "7|Scrap Sales||66.67", "8|Sales Account||766.63",
                                   "9|Purchase Return||12.34", "10|Bank Interest||17.89", "11|Sundry Expenses|11.11|",
                                   "12|Carriage Inward|99.99|", "13|Opening Stock|1234.57|",
                                   "14|Purchase Account|385.54|", "15|Sales Return|45.45|", "16|Freight|5.05|",
                                   "17|Staff Salary|2111.11|", "18|Shop Rent|333.33|",
                                   "|Total for all Accounts|12453.48|12453.48"}));

    // The closing stock: the 10 units bought in the period at their rates
    // (262.15 + 123.39), the 496 older units past them at the batch's
    // purchase rate of 37.45.
    auto* pl = show<frmRptPL>("frmRptPL", frmRptPL::kMenuId);
    pl->toPicker()->setValue(d(4, 30));
    press(pl, "cmdCalculate");
    press(pl, "cmdShow");
    const QStringList summary = rows();
    EXPECT_EQ(summary.mid(3, 2), (QStringList{"~|Carriage Inward|99.99|~|Closing Stock|18960.74|~",
                                              "~|Gross Profit C/D|18040.83|~|||~"}))
        << summary.join("\n").toStdString();
    EXPECT_TRUE(summary.contains("~|Net Profit|15620.34|~|||~")) << summary.join("\n").toStdString();
    QTest::mouseClick(pl->findChild<QRadioButton*>("optDetails"), Qt::LeftButton);
    press(pl, "cmdShow");
    const QStringList detail = rows();
    EXPECT_TRUE(detail.contains("~|Net Profit|15620.34|~|||~")) << detail.join("\n").toStdString();
    EXPECT_TRUE(detail.contains("~|Total|18080.94|~||18080.94|~")) << detail.join("\n").toStdString();

    auto* bs = show<frmRptBS>("frmRptBS", frmRptBS::kMenuId);
    bs->picker()->setValue(d(4, 30));
    press(bs, "cmdCalculate");
    press(bs, "cmdShow");
    EXPECT_EQ(rows().mid(0, 8), (QStringList{"~|Owners Funds||~|Current Assets||~",
                                             "~|Capital|11234.57|~|Closing Stock|18960.74|~",
                                             "~|Profit|15620.34|~|Sundry Debtors|721.18|~",
                                             "~|Current Liabilities||~|Debit Balance of Creditors|40.04|~",
                                             "~|Sundry Creditors|373.20|~|Cash in hand|7756.65|~",
                                             "~|Credit Balance of Debtors|250.50|~|||~",
                                             "~| |" + QString(36, '-') + "|~| |" + QString(36, '-') + "|~",
                                             "~| |27478.61|~| |27478.61|~"}))
        << rows().join("\n").toStdString();
    QTest::mouseClick(bs->findChild<QRadioButton*>("optDetails"), Qt::LeftButton);
    press(bs, "cmdShow");
    const QStringList sheet = rows();
    EXPECT_TRUE(sheet.contains("~|  Cipla Ltd|373.20|373.20|~|  Beta Pharma|455.55|721.18|~")) << sheet.join("\n").toStdString();
    EXPECT_TRUE(sheet.contains("~| |27478.61||~| |27478.61||~")) << sheet.join("\n").toStdString();
    EXPECT_TRUE(sheet.filter("Suspense").isEmpty());

    // A ledger drilled from the sheet: its statement from the period start.
    doubleClick(QStringLiteral("  Beta Pharma"));
    EXPECT_EQ(rows(), (QStringList{"01/Apr/2026|0|Opening Balance B/F|0.00|0.00|0.00 Dr|Opening Balance",
                                   "06/Apr/2026|JE-3|[Journal Entry]|455.55|0.00|455.55  Dr|", "||||||",
                                   "|| Total |455.55|0.00|455.55  Dr|"}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();
}
