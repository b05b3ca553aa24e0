#include "MovementFixture.h"

#include "reports/FrmReport.h"
#include "reports/TransferRegister.h"
#include "reports/frmRptTransferReg.h"

#include "platform/DatePicker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

constexpr qint32 kKhaki = 0xC7DBDE;
constexpr qint32 kBeige = 0xDEEBED;

const QDate kFrom(2009, 5, 1), kTo(2009, 5, 31);

} // namespace

class TransferRegisterTest : public MovementFixture {
protected:
    void click(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        pump();
    }
    void enter() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pump();
    }
};

// One row per transfer document (the two numbered 1 apart), cancelled ST 2
// and the transfer to a depot without a row left out; the base units of all
// lines, the stored amount; no sending depot gives an empty cell.
TEST_F(TransferRegisterTest, SummaryHasOneRowPerTransferDocument) {
    const RegisterReport r = TransferRegister::summary(conn(), kFrom, kTo);
    EXPECT_EQ(r.layout.reportId, 146);
    EXPECT_EQ(r.layout.captionSize, 0);
    EXPECT_EQ(r.layout.title, "Internal Stock Transfer Summary between 01/May/2009 and 31/May/2009");
    EXPECT_EQ(r.layout.captions, "VNo|Date|From Depot|To Depot|Qty|Amount|Remarks");
    EXPECT_EQ(texts(r), (QStringList{"1|10/May/2009|Main Depot|Branch|30.00|150.00|first",
                                     "1|12/May/2009|Branch|Store|3.00|40.00|", "3|20/May/2009||Branch|1.00|90.00|",
                                     "|||Total||280.00|"}));
    EXPECT_EQ(r.rows.last().back, kBeige);
    EXPECT_TRUE(r.rows.last().bold);
    EXPECT_TRUE(TransferRegister::summary(conn(), QDate(2009, 7, 1), QDate(2009, 7, 31)).rows.isEmpty());
}

// Each transfer's row (its amount less its cash discount), its lines in base
// units and per base unit (a line without a product row not listed), their
// total; the bill total adds the line totals less each cash discount.
TEST_F(TransferRegisterTest, DetailListsEachTransferWithItsLines) {
    const RegisterReport r = TransferRegister::detail(conn(), kFrom, kTo);
    EXPECT_EQ(r.layout.reportId, 416);
    EXPECT_EQ(r.layout.captionSize, 0);
    EXPECT_EQ(r.layout.title, "Internal Stock Transfer details between 01/May/2009 and 31/May/2009");
    const QString caption = QStringLiteral("SlNo|Code|Name|Batch|Qty|Rate|Amount");
    EXPECT_EQ(texts(r), (QStringList{"1|10/May/2009|Main Depot|Branch|first||150.00", caption,
                                     "1|P1|Aspirin|BA|30|5.00|150.00", "|||||Total|150.00", "",
                                     "1|12/May/2009|Branch|Store|||38.00", caption, "1|P2|Bandage|BB|2|20.00|40.00",
                                     "|||||Total|40.00", "", "3|20/May/2009||Branch|||90.00", caption,
                                     "1|P2|Bandage|BB|1|100.00|100.00", "|||||Total|100.00", "",
                                     "|||||Bill Total|288.00"}));
    const struct {
        int row;
        qint32 back;
        bool bold;
    } styles[] = {{0, kKhaki, false}, {1, kKhaki, true}, {2, 0, false}, {3, kBeige, true}, {4, 0, false}, {15, kBeige, true}};
    for (const auto& s : styles) {
        EXPECT_EQ(r.rows.at(s.row).back, s.back) << s.row;
        EXPECT_EQ(r.rows.at(s.row).bold, s.bold) << s.row;
    }
    EXPECT_EQ(r.rows.at(2).aligns, "1$1$1$1$7$7$7$7");
}

// A sending depot code that is not a depot number fails the report with its
// conversion error rather than listing a wrong depot.
TEST_F(TransferRegisterTest, SendingDepotThatIsNoNumberFails) {
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET FVNo = 'x' WHERE Code = 53"));
    EXPECT_ANY_THROW(TransferRegister::summary(conn(), kFrom, kTo));
    EXPECT_ANY_THROW(TransferRegister::detail(conn(), kFrom, kTo));
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET FVNo = NULL WHERE Code = 53"));
}

// The window opens on the summary from the period's start to today kept in
// the period; a date typed outside it is refused with a word; Enter moves on;
// Show refuses a From date after the To date,
// says "No record." for an empty period, and shows each form's report.
TEST_F(TransferRegisterTest, WindowRunsBothForms) {
    auto* w = open(new frmRptTransferReg, 122);
    EXPECT_TRUE(w->optSum->isChecked());
    EXPECT_EQ(w->dtpPeriodFrom->Value(), QDate(2009, 4, 1));
    w->dtpPeriodFrom->setFocus();
    pump();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01/Jan/2008"));
    enter();
    EXPECT_EQ(messages, QStringList{"Enter a date from 01/Apr/2009 to 31/Mar/2010"});
    EXPECT_EQ(w->dtpPeriodFrom->Value(), QDate(2009, 4, 1)) << "refused, not pulled into the year";
    EXPECT_TRUE(w->dtpPeriodFrom->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01/Apr/2009"));
    enter();
    EXPECT_FALSE(w->dtpPeriodFrom->hasFocus()) << "Enter moves on";
    messages.clear();
    titles.clear();

    w->dtpPeriodFrom->setValue(QDate(2009, 6, 1));
    w->dtpPeriodTo->setValue(QDate(2009, 5, 31));
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"From date should be less than To Date"});
    EXPECT_EQ(titles, QStringList{"Internal Stock Transfer"});
    EXPECT_TRUE(reports().isEmpty());

    messages.clear();
    w->dtpPeriodFrom->setValue(QDate(2009, 7, 1));
    w->dtpPeriodTo->setValue(QDate(2009, 7, 31));
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"No record."});
    EXPECT_TRUE(reports().isEmpty());

    messages.clear();
    w->dtpPeriodFrom->setValue(kFrom);
    w->dtpPeriodTo->setValue(kTo);
    click(w->cmdShow);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first()->model().WindowReportId, 146);
    EXPECT_EQ(reports().first()->DetCnt(), 4);

    QTest::keyClick(w->optDet, Qt::Key_Space);
    ASSERT_TRUE(w->optDet->isChecked());
    click(w->cmdShow);
    ASSERT_EQ(reports().size(), 2);
    const FrmReport* detail = reports().first()->model().WindowReportId == 416 ? reports().first() : reports().last();
    EXPECT_EQ(detail->model().WindowReportId, 416);
    EXPECT_EQ(detail->DetCnt(), 16);

    for (FrmReport* r : reports()) r->close();
    pump();
    const QPointer<frmRptTransferReg> alive(w);
    w->activateWindow();
    w->cmdShow->setFocus();
    pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    pump();
    EXPECT_TRUE(alive.isNull()) << "Esc closes the window";
}
