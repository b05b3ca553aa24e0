#include "PartySalesFixture.h"

#include "core/hooks/PrintHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "reports/FrmReport.h"
#include "reports/PeriodTabs.h"
#include "reports/frmRptCCSale.h"
#include "reports/frmRptCompany.h"
#include "reports/frmRptDN.h"
#include "reports/frmRptMultiVNoPrint.h"
#include "reports/frmRptSalesManSales.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

QStringList listed(BCombo* list) {
    QStringList out;
    for (int i = 0; i < list->ListCount(); ++i) out << list->List(i);
    return out;
}

void pick(BCombo* list, const char* text) { list->setListIndex(list->ListTextIndex(QString::fromLatin1(text))); }

// The control holding the focus (a pick list's, not its edit box).
QWidget* focused() {
    QWidget* f = QApplication::focusWidget();
    if (f && qobject_cast<BCombo*>(f->parentWidget())) return f->parentWidget();
    return f;
}

} // namespace

class PartySalesWindowsTest : public PartySalesFixture {
protected:
    void click(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        pump();
    }
    void enter() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pump();
    }
    static void may(PeriodTabs* t) {
        t->setCurrentIndex(3);
        t->dtpPeriodFrom->setValue(QDate(2009, 5, 1));
        t->dtpPeriodTo->setValue(QDate(2009, 5, 31));
    }
};

// The company window opens on all working companies, the summary and the
// Daily tab; its lists hold the working companies (also those filed in an
// insurance group) and the insurance groups; Show refuses a missing choice
// and runs the report the options choose, whatever the other list holds.
TEST_F(PartySalesWindowsTest, CompanyWindowChecksTheChoiceAndRunsItsReport) {
    auto* w = open(new frmRptCompany, 177);
    EXPECT_TRUE(w->optALL->isChecked());
    EXPECT_TRUE(w->optSummary->isChecked());
    EXPECT_FALSE(w->bcWorking->isEnabled());
    EXPECT_FALSE(w->bcInsurance->isEnabled());
    EXPECT_EQ(w->stTime->currentIndex(), 0);
    EXPECT_EQ(w->stTime->dtpPeriodFrom->Value(), QDate(2009, 4, 1));
    EXPECT_EQ(listed(w->bcWorking), (QStringList{"Acme Works", "Senior Staff", "Star Staff", "United Staff"}));
    EXPECT_EQ(listed(w->bcInsurance), (QStringList{"Star Health", "Star Health Senior", "United Insurance"}));

    // A working company chosen stays chosen through All and back.
    w->optWorkingCompany->click();
    pick(w->bcWorking, "Acme Works");
    w->optALL->click();
    EXPECT_FALSE(w->bcWorking->isEnabled());
    w->optWorkingCompany->click();
    EXPECT_EQ(w->bcWorking->Text(), "Acme Works");
    // The insurance option wants its own choice.
    w->optInsuranceCompany->click();
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select an insurance company."});
    EXPECT_EQ(titles, QStringList{"Company Report"});
    EXPECT_EQ(focused(), w->bcInsurance);
    EXPECT_TRUE(reports().isEmpty());

    // Details of the chosen insurance company for May: with the company's
    // manufacturer setting on, SI 2's line of a product without a maker drops
    // out, and the bill with it; with the setting off it is listed.
    messages.clear();
    pick(w->bcInsurance, "Star Health");
    w->optDetails->click();
    may(w->stTime);
    click(w->cmdShow);
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first()->DetCnt(), 0);
    for (FrmReport* r : reports()) delete r;
    messages.clear();
    gBlnManufacturer = false;
    click(w->cmdShow);
    gBlnManufacturer = true;
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_TRUE(w->lastCriteria());
    EXPECT_TRUE(w->lastWasDetails());
    EXPECT_EQ(w->lastCriteria()->companies, CompanyReports::Companies::Insurance);
    EXPECT_EQ(w->lastCriteria()->group, 611);
    EXPECT_EQ(w->lastCriteria()->heading, "  from 01/May/2009 to 31/May/2009");
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first()->model().WindowReportId, 104);
    EXPECT_EQ(reports().first()->DetCnt(), 5)
        << "SI 2 (Star Staff, filed directly in Star Health; SI 3's Senior Staff is in the group below it): a "
           "blank row, the bill, the lines' heading and its line; the total";
    EXPECT_EQ(rowsOf(reports().first()).value(1).section('|', 0, 0), "2");

    // All insurance companies ignore the lists; a reversed period runs as given.
    w->optAllInsurance->click();
    w->optSummary->click();
    w->stTime->dtpPeriodFrom->setValue(QDate(2009, 6, 1));
    click(w->cmdShow);
    EXPECT_EQ(w->lastCriteria()->companies, CompanyReports::Companies::AllInsurance);
    EXPECT_EQ(w->lastCriteria()->from, QDate(2009, 6, 1));
    EXPECT_TRUE(messages.isEmpty());

    // A working company whose insurer is not found is told; the report goes on.
    conn().execute("UPDATE insurance SET CompanyName = 'United Staff Ltd' WHERE CompanyName = 'United Staff'");
    w->stTime->dtpPeriodFrom->setValue(QDate(2009, 5, 1));
    for (FrmReport* r : reports()) delete r;
    click(w->cmdShow);
    conn().execute("UPDATE insurance SET CompanyName = 'United Staff' WHERE CompanyName = 'United Staff Ltd'");
    EXPECT_EQ(messages, QStringList{"No insurance company is found for United Staff."});
    EXPECT_EQ(titles.value(0), "Company Report");
    ASSERT_EQ(reports().size(), 1);
    const QStringList shown = rowsOf(reports().first());
    EXPECT_TRUE(shown.contains("Star Health|||||")) << shown.join(" / ").toStdString();
    EXPECT_FALSE(shown.contains("United Insurance|||||")) << "its insurer's heading is empty";
    EXPECT_TRUE(shown.contains("     United Staff|7|1.50|90.50|45.00|45.50")) << shown.join(" / ").toStdString();
    messages.clear();
    titles.clear();

    // A voucher's add/less lines: SI 3's freight add line (its rebate line is
    // no add/less line); none on SI 1 or on a receipt.
    const struct {
        qint32 vno;
        const char* type;
        const char* adjusted;
    } adjusts[] = {{3, "SI", "10"}, {1, "SI", "0"}, {3, "CR", "0"}, {99, "SI", "0"}};
    for (const auto& a : adjusts)
        EXPECT_EQ(w->SalesAdjust(a.vno, QStringLiteral("'101','102'"), QString::fromLatin1(a.type)),
                  Money::fromText(QString::fromLatin1(a.adjusted)))
            << a.type << " " << a.vno;
    EXPECT_TRUE(messages.isEmpty());
}

// Enter moves on as Tab does: from the working company past the insurance
// list (not a tab stop while it is off) to the period; on the Monthly tab
// Tab reaches the month and the year only; Esc closes the window.
TEST_F(PartySalesWindowsTest, CompanyWindowKeys) {
    QPointer<frmRptCompany> w = open(new frmRptCompany, 177);
    w->optWorkingCompany->click();
    w->bcWorking->setFocus();
    enter();
    EXPECT_TRUE(w->stTime->isAncestorOf(focused()) || focused() == w->stTime) << focused()->objectName().toStdString();

    w->stTime->setCurrentIndex(2);
    EXPECT_TRUE(w->stTime->dtpDay->isEnabled()) << "every tab's controls stay enabled";
    w->stTime->tabBar()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    pump();
    EXPECT_EQ(focused(), w->stTime->cboMonth);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    pump();
    EXPECT_EQ(focused(), w->stTime->dtpYear);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    pump();
    EXPECT_EQ(focused(), w->cmdShow);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    pump();
    EXPECT_TRUE(!w || !w->isVisible());
}

// One window class in two modes: the salesman window lists salesmen, the area
// window areas, each with its texts; Show wants a pick when Select is chosen
// and a period in order, and names the pick in the heading.
TEST_F(PartySalesWindowsTest, SalesmanAndAreaWindowsEachInTheirMode) {
    Restore<QString> keepMode(ShellHooks::gSalesmanOrArea);
    ShellHooks::gSalesmanOrArea = QStringLiteral("SALESMAN");
    auto* salesman = open(new frmRptSalesManSales, 170);
    ShellHooks::gSalesmanOrArea = QStringLiteral("AREA");
    auto* area = open(new frmRptSalesManSales, 171);
    EXPECT_FALSE(salesman->isAreaMode());
    EXPECT_TRUE(area->isAreaMode()) << "each window keeps the mode it loaded in";
    EXPECT_EQ(salesman->windowTitle(), "Sales man wise Sales Report");
    EXPECT_EQ(listed(salesman->bcSalMan), (QStringList{"Bala", "Mani"}));
    EXPECT_EQ(listed(area->bcSalMan), (QStringList{"North", "South"}));
    EXPECT_EQ(area->optSingle->text(), "Select Area");
    EXPECT_EQ(area->optSortByName->text(), "S&ort by Area");
    EXPECT_TRUE(salesman->optAll->isChecked() && salesman->optSortByName->isChecked() && salesman->optSummary->isChecked());
    EXPECT_FALSE(salesman->bcSalMan->isEnabled());

    area->activateWindow();
    area->optSingle->click();
    click(area->cmdShow);
    EXPECT_EQ(messages, QStringList{"Please Select an Area"});
    EXPECT_EQ(titles, QStringList{"Corvena"});
    EXPECT_EQ(focused(), area->bcSalMan);

    messages.clear();
    titles.clear();
    pick(area->bcSalMan, "North");
    area->stTime->setCurrentIndex(3);
    area->stTime->dtpPeriodFrom->setValue(QDate(2009, 5, 2));
    area->stTime->dtpPeriodTo->setValue(QDate(2009, 5, 1));
    click(area->cmdShow);
    EXPECT_EQ(messages, QStringList{"From Date must be Lessthan To Date"});
    EXPECT_EQ(focused(), area->stTime->dtpPeriodFrom);
    EXPECT_TRUE(reports().isEmpty());

    messages.clear();
    may(area->stTime);
    area->optDetail->click();
    area->optSortByDate->click();
    click(area->cmdShow);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_TRUE(area->lastCriteria());
    EXPECT_TRUE(area->lastWasDetail());
    EXPECT_EQ(area->lastCriteria()->code, "A1");
    EXPECT_TRUE(area->lastCriteria()->sortByDate);
    EXPECT_EQ(area->lastCriteria()->heading, "(North) between 01/May/2009 and 31/May/2009");
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first()->model().WindowReportId, 97);

    // All again: the heading names nobody, and the pick stays.
    area->optAll->click();
    click(area->cmdShow);
    EXPECT_EQ(area->lastCriteria()->code, "");
    EXPECT_EQ(area->lastCriteria()->heading, "between 01/May/2009 and 31/May/2009");
    EXPECT_EQ(area->bcSalMan->Text(), "North");
}

// Enter in any control of the salesman window moves on once, through the
// tab order: the chosen selection, the period's strip into the tab shown,
// the period, the sort, the kind, Show.
TEST_F(PartySalesWindowsTest, SalesmanWindowEnterMovesOnOnce) {
    Restore<QString> keepMode(ShellHooks::gSalesmanOrArea);
    ShellHooks::gSalesmanOrArea = QStringLiteral("SALESMAN");
    auto* w = open(new frmRptSalesManSales, 170);
    w->optSingle->click();
    w->optSingle->setFocus();
    enter();
    EXPECT_EQ(focused(), w->bcSalMan);
    // From the period's tab strip into the tab shown, once.
    for (const auto& [tab, first] : {std::pair<int, QWidget*>{0, w->stTime->dtpDay}, {2, w->stTime->cboMonth}}) {
        w->stTime->setCurrentIndex(tab);
        w->stTime->tabBar()->setFocus();
        enter();
        EXPECT_EQ(focused(), first) << tab;
    }
    w->stTime->setCurrentIndex(0);
    w->stTime->dtpDay->setFocus();
    enter();
    EXPECT_EQ(focused(), w->optSortByName);
    w->optDetail->setFocus();
    enter();
    EXPECT_EQ(focused(), w->cmdShow);
}

// The delivery-note window wants a party; its pickers take dates typed within
// the financial year only; Show opens report 12.
TEST_F(PartySalesWindowsTest, DeliveryNoteWindow) {
    auto* w = open(new frmRptDN, 120);
    EXPECT_EQ(w->dtpPeriodFrom->Value(), QDate(2009, 4, 1));
    EXPECT_TRUE(listed(w->bcParty).contains("Ravi Medicals"));
    EXPECT_TRUE(listed(w->bcParty).contains("Cash")) << "cash in hand's ledgers too";
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select a party"});
    EXPECT_EQ(titles, QStringList{"Delivery Note Report"});
    EXPECT_EQ(focused(), w->bcParty);

    w->dtpPeriodFrom->setFocus();
    pump();
    messages.clear();
    QTest::keyClicks(focused(), QStringLiteral("01/Jan/2008"));
    enter();
    EXPECT_EQ(messages, QStringList{"Enter a date from 01/Apr/2009 to 31/Mar/2010"});
    EXPECT_EQ(w->dtpPeriodFrom->Value(), QDate(2009, 4, 1)) << "refused, not pulled into the year";
    EXPECT_EQ(focused(), w->dtpPeriodFrom);
    QTest::keyClicks(focused(), QStringLiteral("01/Apr/2009"));
    enter();
    EXPECT_EQ(focused(), w->dtpPeriodTo);
    w->dtpPeriodTo->setValue(QDate(2009, 5, 31));

    messages.clear();
    pick(w->bcParty, "Ravi Medicals");
    click(w->cmdShow);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first()->model().WindowReportId, 12);
    EXPECT_EQ(reports().first()->DetCnt(), 11);
}

// The card window checks the shown tab's choices, then the period, titled
// "Corvena"; the other tab's choices play no part; no payment: "No record."
// and no report window.
TEST_F(PartySalesWindowsTest, CardSalesWindowChecksTheShownTab) {
    auto* w = open(new frmRptCCSale, 184);
    EXPECT_EQ(listed(w->bcCCType), (QStringList{"American Express", "Master Card", "Visa Card", "Discover"}));
    EXPECT_EQ(listed(w->bcBank), QStringList{"City Bank"}) << "merchant accounts only";
    EXPECT_TRUE(listed(w->bcParty).contains("Kumar Stores"));
    EXPECT_EQ(listed(w->bcParty), listed(w->bcPartyB));
    w->dtpPeriodFrom->setValue(QDate(2009, 5, 1));
    w->dtpPeriodTo->setValue(QDate(2009, 5, 31));

    w->optSingCType->click();
    w->optSingParty->click();
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select CardType"});
    EXPECT_EQ(titles, QStringList{"Corvena"});
    EXPECT_EQ(focused(), w->bcCCType);
    pick(w->bcCCType, "Discover");
    click(w->cmdShow);
    EXPECT_EQ(messages.last(), "Select Party");
    pick(w->bcParty, "Ravi Medicals");
    click(w->cmdShow);
    EXPECT_EQ(messages.last(), "No record.") << "only the cancelled invoice was paid by Discover";
    EXPECT_TRUE(reports().isEmpty());

    messages.clear();
    w->sstCCSale->setCurrentIndex(1);
    w->optSingBank->click();
    w->dtpPeriodFrom->setValue(QDate(2009, 6, 1));
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select Bank Account"});
    pick(w->bcBank, "City Bank");
    click(w->cmdShow);
    EXPECT_EQ(messages.last(), "From date should be less than To date.");
    EXPECT_EQ(focused(), w->dtpPeriodFrom);

    messages.clear();
    w->dtpPeriodFrom->setValue(QDate(2009, 5, 1));
    click(w->cmdShow);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(w->lastCriteria()->byAccount);
    EXPECT_EQ(w->lastCriteria()->bank, "B1");
    EXPECT_EQ(w->lastCriteria()->party, "") << "tab 0's party plays no part";
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first()->model().WindowReportId, 109);
    EXPECT_EQ(reports().first()->DetCnt(), 4) << "SI 1 and SI 3, the total and the closing row";
}

// Enter walks the shown tab: each pair's chosen option, the list only while
// its Single option is chosen, then the period and Show.
TEST_F(PartySalesWindowsTest, CardSalesWindowEnterWalksTheShownTab) {
    auto* w = open(new frmRptCCSale, 184);
    w->optSingParty->click();
    w->optAllCType->setFocus();
    QList<QWidget*> walk;
    for (int i = 0; i < 5; ++i) {
        enter();
        walk << focused();
    }
    EXPECT_EQ(walk, (QList<QWidget*>{w->optSingParty, w->bcParty, w->dtpPeriodFrom, w->dtpPeriodTo, w->cmdShow}));
}

// Each Show checks its right when it runs; a report that fails, in its own
// query or while the viewer is built, shows the error titled with the
// window's caption and leaves no report window open.
TEST_F(PartySalesWindowsTest, EveryShowNeedsItsRightAndAFailureOpensNoViewer) {
    Restore<QString> keepMode(ShellHooks::gSalesmanOrArea);
    ShellHooks::gSalesmanOrArea = QStringLiteral("SALESMAN");
    const auto shownReports = [] {
        int n = 0;
        for (FrmReport* r : reports()) n += r->isVisible();
        return n;
    };
    auto* company = open(new frmRptCompany, 177);
    may(company->stTime);
    auto* salesman = open(new frmRptSalesManSales, 170);
    may(salesman->stTime);
    auto* notes = open(new frmRptDN, 120);
    pick(notes->bcParty, "Ravi Medicals");
    notes->dtpPeriodTo->setValue(QDate(2009, 5, 31));
    auto* cards = open(new frmRptCCSale, 184);
    cards->dtpPeriodFrom->setValue(QDate(2009, 5, 1));
    cards->dtpPeriodTo->setValue(QDate(2009, 5, 31));
    const struct {
        QWidget* window;
        QPushButton* show;
        const char* table;  // the table its report reads
    } cases[] = {{company, company->cmdShow, "AccountLedger"},
                 {salesman, salesman->cmdShow, "employee"},
                 {notes, notes->cmdShow, "depot"},
                 {cards, cards->cmdShow, "Payments"}};
    for (const auto& c : cases) {
        const std::string what = c.window->objectName().toStdString();
        c.window->activateWindow();
        loginWithoutRights();
        messages.clear();
        click(c.show);
        EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage}) << what;
        gUserId = QStringLiteral("admin");
        gEmpId = QStringLiteral("E0");
        for (const char* table : {c.table, "rptdetails"}) {
            messages.clear();
            titles.clear();
            conn().execute(QStringLiteral("RENAME TABLE %1 TO away").arg(QLatin1String(table)));
            click(c.show);
            conn().execute(QStringLiteral("RENAME TABLE away TO %1").arg(QLatin1String(table)));
            ASSERT_EQ(messages.size(), 1) << what << " " << table;
            EXPECT_TRUE(messages.first().contains(QLatin1String(table), Qt::CaseInsensitive))
                << what << ": " << messages.first().toStdString();
            EXPECT_EQ(titles, QStringList{c.window->windowTitle()}) << what << " " << table;
            EXPECT_EQ(shownReports(), 0) << what << " " << table;
        }
        messages.clear();
        click(c.show);
        EXPECT_TRUE(messages.isEmpty()) << what << ": " << messages.join('\n').toStdString();
        EXPECT_EQ(shownReports(), 1) << what;
        for (FrmReport* r : reports()) delete r;
    }
}

namespace {

// What the invoice print sees of the sales window: a stand-in with the names
// the print window uses.
class SalesStandIn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString strType MEMBER strType)
public:
    SalesStandIn() {
        setObjectName(QStringLiteral("frmnewsales"));
        txtBillNo = new QLineEdit(this);
        txtBillNo->setObjectName(QStringLiteral("txtBillNo"));
    }
    Q_INVOKABLE void Form_Load() { ++loads; }
    Q_INVOKABLE void ShowRecord(bool) { shown = txtBillNo->text(); }
    QString strType;
    QLineEdit* txtBillNo;
    QString shown;
    int loads = 0;
};

class EnquiryStandIn : public QWidget {
public:
    EnquiryStandIn() { setAttribute(Qt::WA_DeleteOnClose); }
    static inline int opened = 0;
protected:
    void showEvent(QShowEvent*) override {
        ++opened;
        QTimer::singleShot(0, this, &QWidget::close);
    }
};

} // namespace

class MultiInvoicePrintTest : public PartySalesWindowsTest {
protected:
    void SetUp() override {
        PartySalesWindowsTest::SetUp();
        EnquiryStandIn::opened = 0;
        ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmnewsales"), [] { return new SalesStandIn; });
        WindowRegistry::registerWindow(QStringLiteral("frmProductEnquiry"), [] { return new EnquiryStandIn; });
        PrintHook::installed = [this](QWidget* form, QWidget*, const QString& type) {
            auto* s = qobject_cast<SalesStandIn*>(form);
            printed << QStringLiteral("%1 %2").arg(type, s ? s->shown : QStringLiteral("?"));
            printedBy << form;
            menus << RightsHook::menuIdOfWindow(form);
        };
    }
    void TearDown() override {
        PrintHook::installed = hook_;
        delete WindowRegistry::existingWindow(QStringLiteral("frmnewsales"));
        ShellHooks::multiInstanceFactories().remove(QStringLiteral("frmnewsales"));
        WindowRegistry::unregisterWindow(QStringLiteral("frmnewsales"));
        WindowRegistry::unregisterWindow(QStringLiteral("frmProductEnquiry"));
        PartySalesWindowsTest::TearDown();
    }
    void print(frmRptMultiVNoPrint* w, const char* text) {
        w->txtVouchers->setText(QString::fromLatin1(text));
        click(w->CmdPrint);
    }
    QStringList printed;
    QList<QWidget*> printedBy;
    QList<int> menus;

private:
    std::function<void(QWidget*, QWidget*, const QString&)> hook_ = PrintHook::installed;
};

// The typed list: digits, and a "-" or "," only after a digit; a list ending in
// one cannot be left (the separator is selected). "t" is a refused character,
// not the product enquiry, which F5 opens.
TEST_F(MultiInvoicePrintTest, TheListIsTypedAsNumbersAndRanges) {
    auto* w = open(new frmRptMultiVNoPrint, 150);
    w->txtVouchers->setFocus();
    QTest::keyClicks(w->txtVouchers, ",1a,,3-t-5 ");
    EXPECT_EQ(w->txtVouchers->text(), "1,3-5");
    EXPECT_EQ(EnquiryStandIn::opened, 0);
    QTest::keyClick(w->txtVouchers, Qt::Key_F5);
    pump();
    EXPECT_EQ(EnquiryStandIn::opened, 1);
    // The enquiry closed: back to the list.
    w->activateWindow();
    pump();
    w->txtVouchers->setFocus();

    QTest::keyClick(w->txtVouchers, Qt::Key_End);
    QTest::keyClicks(w->txtVouchers, ",");
    enter();
    EXPECT_EQ(focused(), w->txtVouchers) << "a list ending in a comma is not left";
    EXPECT_EQ(w->txtVouchers->selectedText(), ",");
    QTest::keyClick(w->txtVouchers, Qt::Key_Backspace);
    enter();
    EXPECT_EQ(focused(), w->CmdPrint);
    EXPECT_TRUE(printed.isEmpty());
}

// Print: each number found, in the typed order, is loaded into a hidden sales
// window of the print's own, acting under the sales invoice's menu, and
// printed; the user's sales window is never touched. Missing numbers are
// asked about first; a list too long or too wide is refused.
TEST_F(MultiInvoicePrintTest, PrintsTheInvoicesFoundInAHiddenWindowOfItsOwn) {
    auto* users = static_cast<SalesStandIn*>(WindowRegistry::window(QStringLiteral("frmnewsales")));
    users->txtBillNo->setText(QStringLiteral("42"));
    auto* w = open(new frmRptMultiVNoPrint, 150);

    print(w, "");
    EXPECT_EQ(messages, QStringList{"Enter a voucher number"});
    print(w, "8-9");
    EXPECT_EQ(messages.last(), "SI with the specified VNo does not exists");
    print(w, "1-1001");
    EXPECT_EQ(messages.last(), "Cannot print more than 1000 vouchers.");
    print(w, "1-1002");
    EXPECT_EQ(messages.last(), "The range 1-1002 spans more than 1000 numbers.");
    EXPECT_EQ(titles.last(), "Print Sales Invoice");
    EXPECT_TRUE(printed.isEmpty());

    // Some missing: asked once; No prints nothing.
    messages.clear();
    answers.push_back(MsgBox::No);
    print(w, "1,3,6,8-12");
    EXPECT_EQ(messages, QStringList{"Invoice numbers 8,9,10,11,12 cannot be printed.Do you want to Continue print with "
                                    "other Invoice numbers"});
    EXPECT_TRUE(printed.isEmpty());
    print(w, "1,3,6,8-12");
    EXPECT_EQ(printed, (QStringList{"SI 1", "SI 3", "SI 6"}));
    EXPECT_EQ(printedBy.at(0), printedBy.at(2)) << "one hidden window for the command";
    EXPECT_NE(printedBy.at(0), users);
    EXPECT_EQ(menus, (QList<int>{22, 22, 22}));
    EXPECT_EQ(users->txtBillNo->text(), "42") << "the user's sales window keeps what it shows";
    EXPECT_EQ(users->loads, 0);
    EXPECT_TRUE(w->txtVouchers->text().isEmpty());

    // Print needs its right.
    loginWithoutRights();
    messages.clear();
    printed.clear();
    print(w, "1");
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_TRUE(printed.isEmpty());
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");

    // A number typed twice prints twice, a range down in its order.
    printed.clear();
    print(w, "7-6,7");
    EXPECT_EQ(printed, (QStringList{"SI 7", "SI 6", "SI 7"}));

    // A piece pasted without digits is a number no invoice has: asked about as missing.
    printed.clear();
    messages.clear();
    answers.push_back(MsgBox::Yes);
    print(w, "1,x");
    EXPECT_EQ(messages, QStringList{"Invoice numbers 0 cannot be printed.Do you want to Continue print with other "
                                    "Invoice numbers"});
    EXPECT_EQ(printed, QStringList{"SI 1"});
}

#include "PartySalesWindowsTest.moc"
