#include "BooksFixture.h"

#include "accounts/BooksWindows.h"
#include "accounts/JournalRegister.h"
#include "accounts/frmRptJournal.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/DetailFile.h"
#include "reports/FrmReport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

class JournalRegisterTest : public BooksFixture {
protected:
    void SetUp() override {
        BooksFixture::SetUp();
        const QVariant none;
        line("2009-04-05", "DR", 10, 1, "C1", 50, none, "Note");
        line("2009-04-05", "DR", 10, 2, "SA", none, 45, "Note");
        line("2009-04-05", "DR", 10, 3, "VS", none, 5, "Note");
        line("2009-04-05", "DR", 9, 1, "S1", 30, none, "Note");
        line("2009-04-05", "DR", 9, 2, "PA", none, 30, "Note");
    }
    static QStringList texts(const QList<BookRow>& rows) {
        QStringList out;
        for (const BookRow& r : rows) out << r.text;
        return out;
    }
    static void choose(QRadioButton* o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2)); }
    void press(QPushButton* b) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        pump();
    }
};

// The first cell is what the drill-down reads: "JE-2" for journals, "DR - 9"
// for notes; notes by their label, the number compared as text ("DR - 10"
// before "DR - 9"); one row per line.
TEST_F(JournalRegisterTest, RowsOfEachKind) {
    using JournalRegister::Kind;
    struct Case {
        const char* what;
        Kind kind;
        const char* party;
        QStringList rows;
    };
    const QList<Case> cases{
        {"debit notes, every line, 10 before 9", Kind::DebitNotes, "",
         {"DR - 10|05/Apr/2009|Ravi Medicals|Note|50.00||", "DR - 10|05/Apr/2009|Sales Account|Note||45.00|",
          "DR - 10|05/Apr/2009|VAT on Sales|Note||5.00|", "DR - 9|05/Apr/2009|Zen Pharma|Note|30.00||",
          "DR - 9|05/Apr/2009|Purchase Account|Note||30.00|", "|||Current Total |80.00|80.00|"}},
        {"one party's own lines", Kind::DebitNotes, "C1",
         {"DR - 10|05/Apr/2009|Ravi Medicals|Note|50.00||", "|||Current Total |50.00|0.00|"}},
        {"journal entries: no amounts give empty cells", Kind::Journal, "C1",
         {"JE-2|07/Apr/2009|Ravi Medicals|||no amount", "JE-2|07/Apr/2009|Cash|||no amount",
          "||Current Total |0.00|0.00|"}},
        {"opening balances", Kind::OpeningBalances, "",
         {"JP-1|01/Apr/2009|Ravi Medicals|1000.00||Opening Balance", "JP-3|05/Apr/2009|Zen Pharma||700.00|Opening Balance",
          "JP-3|05/Apr/2009|Profit and Loss Carried Forward|700.00||Opening Balance", "||Current Total |1700.00|700.00|"}},
        {"no credit notes", Kind::CreditNotes, "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(JournalRegister::rows(conn(), c.kind, d(2009, 4, 1), d(2009, 4, 30), QString::fromLatin1(c.party))),
                  c.rows)
            << c.what;
    EXPECT_EQ(JournalRegister::info(Kind::CreditNotes).reportId, 36);
    EXPECT_EQ(JournalRegister::info(Kind::OpeningBalances).reportId, 400);
}

TEST_F(JournalRegisterTest, WindowCriteriaAndShow) {
    registerBooksWindows();
    EXPECT_TRUE(WindowRegistry::isRegistered(QStringLiteral("frmRptJournal")));
    auto* w = open(new frmRptJournal, frmRptJournal::kMenuId);
    EXPECT_TRUE(w->optCtrl[0]->isChecked());
    EXPECT_FALSE(w->bcParty->isEnabled());
    EXPECT_TRUE(w->bcParty->isVisible());
    EXPECT_GE(w->bcParty->ListTextIndex(QStringLiteral("Ravi Medicals")), 0);
    EXPECT_GE(w->bcParty->ListTextIndex(QStringLiteral("Zen Pharma")), 0);
    EXPECT_LT(w->bcParty->ListTextIndex(QStringLiteral("State Bank")), 0) << "debtors and creditors only";

    // Enter in the day picker goes to Show while the party list is not in use.
    w->dtpDaily->setFocus();
    QTest::keyClick(w->dtpDaily, Qt::Key_Return);
    pump();
    EXPECT_TRUE(w->cmdShow->hasFocus());

    // With Debit Notes chosen it goes on to the party list, and the list's
    // Enter on to Show; the Period tab's last picker does the same.
    choose(w->optCtrl[1]);
    EXPECT_TRUE(w->bcParty->isEnabled());
    const auto focusOwner = [] {
        QWidget* f = QApplication::focusWidget();
        return f && qobject_cast<BCombo*>(f->parentWidget()) ? f->parentWidget() : f;
    };
    w->dtpDaily->setFocus();
    QTest::keyClick(w->dtpDaily, Qt::Key_Return);
    pump();
    EXPECT_EQ(focusOwner(), w->bcParty) << (focusOwner() ? focusOwner()->objectName().toStdString() : "");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_TRUE(w->cmdShow->hasFocus());
    w->stPeriod->setCurrentIndex(3);
    w->dtpPeriodTo->setFocus();
    QTest::keyClick(w->dtpPeriodTo, Qt::Key_Return);
    pump();
    EXPECT_EQ(focusOwner(), w->bcParty);
    w->dtpPeriodFrom->setValue(d(2009, 4, 6));
    w->dtpPeriodTo->setValue(d(2009, 4, 5));
    press(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"From date greater than To date."});
    EXPECT_EQ(titles.last(), QStringLiteral("Journal Report"));

    w->dtpPeriodFrom->setValue(d(2009, 4, 5));
    w->bcParty->setText(QStringLiteral("Nobody"));
    messages.clear();
    press(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select a party from the list."});
    EXPECT_EQ(reportWindows(), 0);

    // Every party's notes: note 10 before note 9, by their labels as text.
    w->bcParty->setText(QString());
    messages.clear();
    press(w->cmdShow);
    ASSERT_EQ(reportWindows(), 1) << messages.join(QLatin1Char(';')).toStdString();
    const DetailFile& notes = FrmReport::current().model().detailFile();
    QStringList labels;
    for (const QString& line : notes.readLines(1, notes.count())) labels << DetailRecord::parse(line).cells.value(0);
    EXPECT_EQ(labels, (QStringList{"DR - 10", "DR - 10", "DR - 10", "DR - 9", "DR - 9", ""}));

    w->bcParty->setText(QStringLiteral("Ravi Medicals"));
    messages.clear();
    press(w->cmdShow);
    ASSERT_EQ(reportWindows(), 2) << messages.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(FrmReport::current().DetCnt(), 2);

    choose(w->optCtrl[2]);
    press(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"No record."});

    choose(w->optCtrl[0]);
    EXPECT_FALSE(w->bcParty->isEnabled());
    EXPECT_EQ(w->bcParty->Text(), QStringLiteral("Ravi Medicals")) << "the party stays shown";
    w->dtpPeriodFrom->setValue(d(2009, 4, 1));
    w->dtpPeriodTo->setValue(d(2009, 4, 30));
    press(w->cmdShow);
    EXPECT_EQ(reportWindows(), 3);
    EXPECT_EQ(FrmReport::current().DetCnt(), 3) << "the party is not used for journals";
}

// Each period tab names its period in the register's heading.
TEST_F(JournalRegisterTest, EachPeriodTabNamesItsPeriodInTheHeading) {
    auto* w = open(new frmRptJournal, frmRptJournal::kMenuId);
    choose(w->optCtrl[1]);
    w->stPeriod->dtpDay->setValue(d(2009, 4, 5));
    w->stPeriod->dtpWeekly->setValue(d(2009, 4, 8));
    w->stPeriod->cboMonth->setCurrentIndex(3);
    w->stPeriod->dtpYear->setValue(d(2009, 4, 1));
    w->dtpPeriodFrom->setValue(d(2009, 4, 1));
    w->dtpPeriodTo->setValue(d(2009, 4, 30));
    const QString title = JournalRegister::info(JournalRegister::Kind::DebitNotes).title;
    const char* phrases[4] = {" of 05/Apr/2009", " In The Week Starting from 05/Apr/2009 To 11/Apr/2009",
                              " For The Month of April 2009", " From 01/Apr/2009 To 30/Apr/2009"};
    for (int tab = 0; tab < 4; ++tab) {
        w->stPeriod->setCurrentIndex(tab);
        press(w->cmdShow);
        ASSERT_EQ(reportWindows(), tab + 1) << messages.join(QLatin1Char(';')).toStdString();
        EXPECT_EQ(FrmReport::current().model().PageCaption, title + QLatin1String(phrases[tab])) << tab;
    }
}
