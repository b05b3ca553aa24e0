#include "TaxFixture.h"

#include "ReportFixtures.h"
#include "core/db/Connection.h"
#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "reports/FrmReport.h"
#include "reports/PeriodTabs.h"
#include "reports/ReportSettings.h"
#include "reports/frmRptCESS.h"
#include "reports/frmRptTaxDateEntry.h"


#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(8, w->height() / 2));
    TaxFixture::pump();
}

} // namespace

// The two windows driven offscreen as their menu items open them.
class TaxWindowTest : public TaxFixture {
protected:
    frmRptTaxDateEntry* taxWindow(int mode) { return open(new frmRptTaxDateEntry, mode, 182); }
    frmRptCESS* cessWindow() { return open(new frmRptCESS, TaxMode::CessReport, 209); }
    static void may(TaxCriteriaWindow* w) {
        w->dtpFrom->setValue(QDate(2009, 5, 1));
        w->dtpTo->setValue(QDate(2009, 5, 31));
    }
};

// Each mode shows the criteria its reports read; the dates open at the period
// start and at today moved into the period, the month at today.
TEST_F(TaxWindowTest, ModesLayOutTheirCriteria) {
    struct Case {
        int mode;
        QStringList shown, hidden;
    };
    const Case cases[] = {
        {TaxMode::DiscountGiven, {"frameFrom", "cmdShow", "cmdCancel"}, {"Frame4", "chkConsolidated", "frafilt", "OptGeneral"}},
        {TaxMode::VatReport,
         {"ChkCollected", "ChkPaid", "chkConsolidated", "OptGeneral", "OptBillwise", "Frame1", "frafilt", "Line1"},
         {"fraConsolidated"}},
        {TaxMode::PurchaseVat, {"Frame4", "optSum", "optDet"},
         {"ChkCollected", "Line1", "chkConsolidated", "Frame1", "OptBillwise", "frafilt"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        frmRptTaxDateEntry* w = taxWindow(k.mode);
        for (const QString& n : k.shown) EXPECT_TRUE(w->findChild<QWidget*>(n)->isVisible()) << n.toStdString();
        for (const QString& n : k.hidden) EXPECT_FALSE(w->findChild<QWidget*>(n)->isVisible()) << n.toStdString();
        EXPECT_EQ(w->dtpFrom->Value(), QDate(2009, 4, 1));
        EXPECT_EQ(w->dtpTo->Value(), PeriodDates::clamp(QDate::currentDate()));
        EXPECT_EQ(w->dtpMonth->Value(), QDate::currentDate());
        if (k.mode != TaxMode::DiscountGiven) {
            EXPECT_TRUE(w->optSum->isChecked());
            EXPECT_TRUE(w->optother->isChecked());
            EXPECT_FALSE(w->optPReg->isEnabled());
        }
    }
    frmRptCESS* cess = cessWindow();
    for (const char* n : {"Frame1", "ChkCollected", "ChkPaid", "OptGeneral", "OptBillwise", "frafilt"})
        EXPECT_TRUE(cess->findChild<QWidget*>(QString::fromLatin1(n))->isVisible()) << n;
    EXPECT_EQ(cess->frafilt->title(), "CESS On");
    EXPECT_TRUE(cess->optSum->isChecked());
    EXPECT_TRUE(cess->ChkCollected->isChecked() && cess->ChkPaid->isChecked());
}

// The VAT report's options: Consolidated puts the month in the period's place,
// Detail takes it away, Billwise leaves only the registers, General gives the
// register options back.
TEST_F(TaxWindowTest, VatReportOptionsFollowEachOther) {
    frmRptTaxDateEntry* w = taxWindow(TaxMode::VatReport);
    click(w->chkConsolidated);
    EXPECT_TRUE(w->chkConsolidated->isChecked());
    EXPECT_FALSE(w->frameFrom->isVisible());
    EXPECT_TRUE(w->fraConsolidated->isVisible());
    EXPECT_FALSE(w->ChkCollected->isEnabled());
    click(w->optDet);
    EXPECT_FALSE(w->chkConsolidated->isVisible());
    EXPECT_FALSE(w->chkConsolidated->isChecked());
    EXPECT_TRUE(w->frameFrom->isVisible());
    EXPECT_FALSE(w->fraConsolidated->isVisible());
    EXPECT_TRUE(w->ChkCollected->isEnabled());
    click(w->optSum);
    EXPECT_TRUE(w->chkConsolidated->isVisible());
    click(w->chkConsolidated);
    click(w->OptBillwise);
    EXPECT_TRUE(w->optPReg->isEnabled() && w->OptSReg->isEnabled());
    EXPECT_FALSE(w->chkConsolidated->isEnabled());
    EXPECT_FALSE(w->chkConsolidated->isChecked());
    for (QWidget* x : QList<QWidget*>{w->ChkCollected, w->ChkPaid, w->optSum, w->optDet}) EXPECT_FALSE(x->isEnabled());
    EXPECT_TRUE(w->frameFrom->isVisible());
    click(w->OptGeneral);
    EXPECT_FALSE(w->optPReg->isEnabled());
    for (QWidget* x : QList<QWidget*>{w->ChkCollected, w->ChkPaid, w->optSum, w->optDet, w->chkConsolidated})
        EXPECT_TRUE(x->isEnabled());
    EXPECT_FALSE(w->chkConsolidated->isChecked());
}

// Enter moves on from the dates and options; Esc closes the window.
TEST_F(TaxWindowTest, EnterMovesOnAndEscCloses) {
    QPointer<frmRptTaxDateEntry> w = taxWindow(TaxMode::SalesVat);
    w->dtpFrom->setFocus();
    pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), w->dtpTo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), w->optSum);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    pump();
    EXPECT_FALSE(w && w->isVisible());
}

// Show: its right first; the dates in order where the report reads them (the
// consolidated statement reads the month alone); a side chosen for the
// register; then the report of the mode in a viewer of its own.
TEST_F(TaxWindowTest, ShowChecksThenBuildsTheModesReport) {
    frmRptTaxDateEntry* w = taxWindow(TaxMode::SalesVat);
    w->setWindowTitle(QStringLiteral("Sales VAT Report"));
    may(w);
    loginWithoutRights();
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_TRUE(reports().isEmpty());
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    messages.clear();
    titles.clear();

    w->dtpFrom->setValue(QDate(2009, 6, 1));
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"From date must be Less than To date"});
    EXPECT_EQ(titles.value(0), "Sales VAT Report");
    EXPECT_TRUE(reports().isEmpty());
    messages.clear();
    titles.clear();

    may(w);
    click(w->cmdShow);
    ASSERT_TRUE(w->lastReport());
    EXPECT_EQ(w->lastReport()->layout.reportId, 209);
    EXPECT_EQ(w->lastReport()->rows.value(1).text, "SI-1|380.00|31.50||411.50");
    ASSERT_FALSE(reports().isEmpty());
    EXPECT_EQ(reports().last()->model().WindowReportId, 209);
    EXPECT_TRUE(messages.isEmpty());

    frmRptTaxDateEntry* vat = taxWindow(TaxMode::VatReport);
    // The consolidated statement reads the month, yet From after To (both
    // hidden behind the month) is refused all the same; Billwise is not checked.
    vat->dtpFrom->setValue(QDate(2009, 6, 1));
    vat->dtpTo->setValue(QDate(2009, 5, 1));
    vat->dtpMonth->setValue(QDate(2009, 5, 20));
    click(vat->chkConsolidated);
    click(vat->cmdShow);
    EXPECT_EQ(messages, QStringList{"From date must be Less than To date"});
    EXPECT_FALSE(vat->lastReport());
    messages.clear();
    titles.clear();
    vat->dtpTo->setValue(QDate(2009, 6, 1));
    click(vat->cmdShow);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
    ASSERT_TRUE(vat->lastReport());
    EXPECT_EQ(vat->lastReport()->layout.reportId, 157);
    EXPECT_EQ(vat->lastReport()->rows.last().text, "VAT Payable on May||1.35");

    click(vat->chkConsolidated);
    may(vat);
    click(vat->ChkCollected);
    click(vat->ChkPaid);
    click(vat->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select Collected Or Paid"});
    EXPECT_EQ(titles.value(0), "Corvena");
    EXPECT_FALSE(vat->lastReport());
    messages.clear();
    titles.clear();

    // The basis chosen reaches the register.
    click(vat->ChkCollected);
    click(vat->optmrp);
    click(vat->optDet);
    click(vat->cmdShow);
    ASSERT_TRUE(vat->lastReport());
    EXPECT_EQ(vat->lastReport()->layout.title,
              "Value Added Tax Report (On MRP) between 01/May/2009  To  31/May/2009");
}

// The VAT report's sides as the window's Show builds them: its tips name the
// sides, the purchase return's VAT (PR 1, 5.00) is collected, the sales
// return's (SR 1, 0.40) paid, each added; the consolidated month takes the
// same sides, and the payable stays collected less paid. The CESS window's
// summary takes them as well.
TEST_F(TaxWindowTest, ReturnsStandOnTheSideOppositeTheirKind) {
    frmRptTaxDateEntry* vat = taxWindow(TaxMode::VatReport);
    EXPECT_EQ(vat->ChkCollected->toolTip(), "Check to include VAT Collected from Sales and Purchase Return");
    EXPECT_EQ(vat->ChkPaid->toolTip(), "Check to Include VAT Paid to Purchase and Sales Return");
    may(vat);
    click(vat->cmdShow);
    ASSERT_TRUE(vat->lastReport()) << messages.join(" / ").toStdString();
    QStringList rows;
    for (const BookRow& r : vat->lastReport()->rows) rows << r.text;
    EXPECT_EQ(rows, (QStringList{"VAT Collected|||", "Total|570.00|41.50|611.50",
                                 "VAT booked in Sales and Purchase Return Accounts||41.50|", "VAT Paid|||",
                                 "Total|600.00|40.15|640.15",
                                 "VAT booked in Purchase and Sales Return Accounts||40.15|", "VAT Payable||1.35|"}));

    vat->dtpMonth->setValue(QDate(2009, 5, 20));
    click(vat->chkConsolidated);
    click(vat->cmdShow);
    ASSERT_TRUE(vat->lastReport());
    rows.clear();
    for (const BookRow& r : vat->lastReport()->rows) rows << r.text;
    EXPECT_TRUE(rows.contains("Total VAT Collected||41.50")) << rows.join(" / ").toStdString();
    EXPECT_TRUE(rows.contains("Setoff on Purchases||40.15")) << rows.join(" / ").toStdString();
    EXPECT_EQ(rows.last(), "VAT Payable on May||1.35");

    frmRptCESS* cess = cessWindow();
    may(cess);
    click(cess->optVat);
    click(cess->cmdShow);
    ASSERT_TRUE(cess->lastReport());
    rows.clear();
    for (const BookRow& r : cess->lastReport()->rows) rows << r.text;
    EXPECT_EQ(rows, (QStringList{"CESS Collected||||", "CESS Paid||||", "Total|410.00|16.40|0.80|427.20",
                                 "Cess Payable|||-0.80|"}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
}

// The bill-wise allocation rewrites report 276's columns for the rates of the
// run before the viewer opens; with no VAT slab it says so and writes nothing.
TEST_F(TaxWindowTest, BillwiseAllocationRewritesItsColumns) {
    KeepReportRows keep(conn(), TaxRegisters::kSlabReportId);
    frmRptTaxDateEntry* w = taxWindow(TaxMode::VatReport);
    may(w);
    click(w->OptBillwise);
    click(w->OptSReg);
    // The period's order is not asked here.
    w->dtpFrom->setValue(QDate(2009, 6, 1));
    w->dtpTo->setValue(QDate(2009, 6, 30));
    click(w->cmdShow);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
    ASSERT_TRUE(w->lastReport());
    EXPECT_EQ(w->lastReport()->rows.value(1).text.section(QLatin1Char('|'), 15),
              "100.00|14.50");
    const QVector<StoredColumn> columns = ReportSettings::StoredColumns(conn(), 276);
    ASSERT_EQ(columns.size(), 17);
    EXPECT_EQ(columns.last().name, "VAT Amount 3");
    ASSERT_FALSE(reports().isEmpty());
    EXPECT_EQ(reports().last()->model().WindowReportId, 276);

    conn().execute(QStringLiteral("UPDATE slabmaster SET taxcode = 9 WHERE taxcode = 6"));
    OnExit back([this] { conn().execute(QStringLiteral("UPDATE slabmaster SET taxcode = 6 WHERE taxcode = 9")); });
    const int viewers = int(reports().size());
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Vat slab is not set"});
    EXPECT_EQ(titles.value(0), fnAppTitle());
    EXPECT_EQ(ReportSettings::StoredColumns(conn(), 276).size(), 17);
    EXPECT_EQ(reports().size(), viewers);
}

// The bill-wise allocation of either window, as Show runs it: the VAT window
// keeps the products of the VAT basis ticked, the CESS window those of the
// cess basis ticked, each on the register chosen; a From date after the To
// date is no question here and gives the register's two lines of zeros.
TEST_F(TaxWindowTest, BillwiseAllocationOfEitherWindow) {
    KeepReportRows keep(conn(), TaxRegisters::kSlabReportId);
    frmRptTaxDateEntry* vat = taxWindow(TaxMode::VatReport);
    frmRptCESS* cess = cessWindow();
    const struct {
        const char* what;
        TaxCriteriaWindow* w;
        QRadioButton* basis;
        QRadioButton* side;
        const char* first;  // the register's first document row
    } cases[] = {
        {"VAT window, on MRP, output", vat, vat->optmrp, vat->OptSReg,
         "1|05/May/2009|Ravi Medicals|DL-1|DL-2|TIN-1|388.50|12.00|0.00|90.00|4.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"CESS window, on TAX1, output", cess, cess->optTax1, cess->OptSReg,
         "1|05/May/2009|Ravi Medicals|DL-1|DL-2|TIN-1|388.50|120.00|0.00|0.00|0.00|0.00|0.00|162.00|22.50|0.00|0.00"},
        {"CESS window, on all, input", cess, cess->optother, cess->optPReg,
         "1|07/May/2009|Medi Dist|DL-9||TIN-9|630.25|75.00|1.50|397.29|16.00|0.00|0.00|188.71|23.75|0.00|0.00"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        may(k.w);
        click(k.w->OptBillwise);
        click(k.basis);
        click(k.side);
        click(k.w->cmdShow);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
        ASSERT_TRUE(k.w->lastReport());
        EXPECT_EQ(k.w->lastReport()->layout.reportId, 276);
        EXPECT_EQ(k.w->lastReport()->rows.value(1).text, k.first);

        k.w->dtpFrom->setValue(QDate(2009, 6, 1));
        k.w->dtpTo->setValue(QDate(2009, 5, 31));
        click(k.w->cmdShow);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
        ASSERT_TRUE(k.w->lastReport());
        EXPECT_EQ(texts(*k.w->lastReport()),
                  (QStringList{"|||||Sub Total|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                               "|||||Total|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"}));
        messages.clear();
    }
}

// The CESS window's Show for the general register: a From date after the To
// date is refused under the window's caption, no side ticked under the
// program's name; one day passes, and with both sides ticked a day without
// documents still gives the payable line, summary and detail alike.
TEST_F(TaxWindowTest, CessWindowShowChecksThePeriodAndTheSides) {
    frmRptCESS* w = cessWindow();
    w->setWindowTitle(QStringLiteral("CESS Report"));
    const struct {
        const char* what;
        QDate from, to;
        bool collected, paid;
        const char* message;  // else the report's last row
        const char* title;
    } cases[] = {
        {"From after To", QDate(2009, 5, 2), QDate(2009, 5, 1), true, true, "From date must be Less than To date",
         "CESS Report"},
        {"no side", QDate(2009, 5, 1), QDate(2009, 5, 31), false, false, "Select Collected Or Paid", "Corvena"},
        {"one day without documents", QDate(2009, 5, 1), QDate(2009, 5, 1), true, true, "Cess Payable|||0.00|",
         nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        for (QRadioButton* layout : {w->optSum, w->optDet}) {
            if (layout == w->optDet && k.title) continue;
            w->dtpFrom->setValue(k.from);
            w->dtpTo->setValue(k.to);
            w->ChkCollected->setChecked(k.collected);
            w->ChkPaid->setChecked(k.paid);
            click(layout);
            const int viewers = int(reports().size());
            click(w->cmdShow);
            if (k.title) {
                EXPECT_EQ(messages, QStringList{QString::fromLatin1(k.message)});
                EXPECT_EQ(titles.value(0), QString::fromLatin1(k.title));
                EXPECT_FALSE(w->lastReport());
                EXPECT_EQ(int(reports().size()), viewers);
            } else {
                EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
                ASSERT_TRUE(w->lastReport());
                EXPECT_EQ(texts(*w->lastReport()),
                          QStringList{layout == w->optSum ? QString::fromLatin1(k.message)
                                                          : QStringLiteral("||||CESS Payable|0.00||")});
            }
            messages.clear();
            titles.clear();
        }
    }
}

// The CESS window: Summary again at every activation, the register on its
// cess basis, and the VAT report by side that no button runs.
TEST_F(TaxWindowTest, CessWindowReports) {
    frmRptCESS* w = cessWindow();
    may(w);
    // Among the main window's windows, as the menu opens it: Detail chosen,
    // another window activated, then this one again.
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    QMdiSubWindow* frame = sbAddMdiChild(&area, w);
    w->show();
    QMdiSubWindow* other = sbAddMdiChild(&area, new QWidget);
    other->show();
    area.setActiveSubWindow(frame);
    click(w->optDet);
    ASSERT_TRUE(w->optDet->isChecked());
    area.setActiveSubWindow(other);
    area.setActiveSubWindow(frame);
    pump();
    EXPECT_TRUE(w->optSum->isChecked());

    click(w->optVat);
    click(w->cmdShow);
    ASSERT_TRUE(w->lastReport());
    EXPECT_EQ(w->lastReport()->layout.reportId, 407);
    EXPECT_EQ(w->lastReport()->rows.last().text, "Cess Payable|||-0.80|");
    click(w->optDet);
    click(w->cmdShow);
    EXPECT_EQ(w->lastReport()->layout.reportId, 143);

    click(w->optSum);
    w->TaxReportByType(QStringLiteral("Pur"));
    ASSERT_TRUE(w->lastReport());
    EXPECT_EQ(w->lastReport()->rows.value(1).text, "PI-1|590.00|39.75|629.75");
    // Its title and sections name the side it lists.
    EXPECT_TRUE(w->lastReport()->layout.title.startsWith("Value Added Tax Report of Purchase between "));
    EXPECT_EQ(w->lastReport()->rows.value(0).text, "Purchase|||");
    w->TaxReportByType(QStringLiteral("Sal"));
    ASSERT_TRUE(w->lastReport());
    EXPECT_TRUE(w->lastReport()->layout.title.startsWith("Value Added Tax Report of Sales between "));
    EXPECT_EQ(w->lastReport()->rows.value(0).text, "Sales|||");
    // A purchase invoice's add/less lines: an addition counted, those of the ledger given left out.
    EXPECT_EQ(w->PurAdjAmt(1, QStringLiteral("S1")), Money(6));
    EXPECT_EQ(w->PurAdjAmt(1, QStringLiteral("AD")), Money(0));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
}

// A report whose query fails shows the server's reason under the window's
// caption and opens no viewer; the bill-wise allocation then leaves report
// 276's columns as they were.
TEST_F(TaxWindowTest, AFailedReportOpensNothing) {
    KeepReportRows keep(conn(), TaxRegisters::kSlabReportId);
    const QVector<StoredColumn> before = ReportSettings::StoredColumns(conn(), 276);
    frmRptTaxDateEntry* w = taxWindow(TaxMode::VatReport);
    w->setWindowTitle(QStringLiteral("VAT Report"));
    may(w);
    conn().execute(QStringLiteral("RENAME TABLE transactiondetail TO transactiondetail_away"));
    OnExit back([this] { conn().execute(QStringLiteral("RENAME TABLE transactiondetail_away TO transactiondetail")); });
    for (QRadioButton* register_ : {w->OptGeneral, w->OptBillwise}) {
        SCOPED_TRACE(register_->objectName().toStdString());
        click(register_);
        click(w->cmdShow);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QLatin1String("transactiondetail"))) << messages[0].toStdString();
        EXPECT_EQ(titles.value(0), "VAT Report");
        EXPECT_EQ(icons.value(0), MsgBox::Information);
        EXPECT_TRUE(reports().isEmpty());
        EXPECT_FALSE(w->lastReport());
        messages.clear();
        titles.clear();
        icons.clear();
    }
    EXPECT_EQ(ReportSettings::StoredColumns(conn(), 276), before);
}

// From and To may name days of an earlier period and stay as typed when left;
// only the month is kept in the financial period: today's month it opens on is
// brought into the period as it is left, and a month's name typed is the
// period's month of that name.
TEST_F(TaxWindowTest, OnlyTheMonthIsKeptInThePeriod) {
    frmRptTaxDateEntry* w = taxWindow(TaxMode::VatReport);
    const auto leave = [](DatePicker* p, const QDate& d) {
        p->setValue(d);
        p->setFocus();
        pump();
        QTest::keyClick(p, Qt::Key_Tab);
        pump();
    };
    leave(w->dtpFrom, QDate(2008, 5, 1));
    leave(w->dtpTo, QDate(2008, 5, 31));
    EXPECT_EQ(w->dtpFrom->Value(), QDate(2008, 5, 1));
    EXPECT_EQ(w->dtpTo->Value(), QDate(2008, 5, 31));
    click(w->chkConsolidated);
    // The month opens on today, past the period's end, until it is left.
    EXPECT_EQ(w->dtpMonth->Value(), QDate::currentDate());
    w->dtpMonth->setFocus();
    pump();
    QTest::keyClick(w->dtpMonth, Qt::Key_Tab);
    pump();
    EXPECT_EQ(w->dtpMonth->Value(), QDate(2010, 3, 31));
    for (const auto& [typed, month] : {std::pair{"May", QDate(2009, 5, 31)}, std::pair{"February", QDate(2010, 2, 28)}}) {
        SCOPED_TRACE(typed);
        w->dtpMonth->setFocus();
        pump();
        QTest::keyClicks(w->dtpMonth, QString::fromLatin1(typed));
        QTest::keyClick(w->dtpMonth, Qt::Key_Tab);
        pump();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
        EXPECT_EQ(w->dtpMonth->Value(), month);
    }
}

// The CESS window's tab order: the dates, General, Collected, Paid, Summary,
// Detail, then Billwise and on.
// Enter moves on only from the dates, the side boxes, the Consolidated box
// (the VAT window's) and Summary and Detail; from a basis option or the
// register's kind it leaves the focus where it is.
TEST_F(TaxWindowTest, EnterMovesOnOnlyFromItsControls) {
    const auto enterOn = [](QWidget* w) {
        w->setFocus();
        pump();
        QTest::keyClick(w, Qt::Key_Return);
        pump();
        return QApplication::focusWidget();
    };
    frmRptCESS* cess = cessWindow();
    for (QWidget* moving : std::initializer_list<QWidget*>{cess->dtpFrom, cess->ChkCollected, cess->ChkPaid,
                                                           cess->optSum, cess->optDet})
        EXPECT_NE(enterOn(moving), moving) << moving->objectName().toStdString();
    for (QWidget* staying : std::initializer_list<QWidget*>{cess->optVat, cess->optother, cess->OptGeneral})
        if (staying->isVisible() && staying->isEnabled()) {
            EXPECT_EQ(enterOn(staying), staying) << staying->objectName().toStdString();
        }

    frmRptTaxDateEntry* vat = taxWindow(TaxMode::VatReport);
    EXPECT_NE(enterOn(vat->chkConsolidated), vat->chkConsolidated);
    for (QWidget* staying : std::initializer_list<QWidget*>{vat->optmrp, vat->OptGeneral, vat->OptBillwise})
        if (staying->isVisible() && staying->isEnabled()) {
            EXPECT_EQ(enterOn(staying), staying) << staying->objectName().toStdString();
        }
}

TEST_F(TaxWindowTest, CessWindowTabOrder) {
    frmRptCESS* w = cessWindow();
    QStringList order;
    for (QWidget* x = w->OptGeneral; order.size() < 6; x = x->nextInFocusChain())
        if (QList<QWidget*>{w->OptGeneral, w->ChkCollected, w->ChkPaid, w->optSum, w->optDet, w->OptBillwise}
                .contains(x))
            order << x->objectName();
    EXPECT_EQ(order,
              (QStringList{"OptGeneral", "ChkCollected", "ChkPaid", "optSum", "optDet", "OptBillwise"}));
}
