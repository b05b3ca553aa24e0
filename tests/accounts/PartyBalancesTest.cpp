#include "DuesFixture.h"

#include "accounts/DuesReports.h"
#include "accounts/PartyBalances.h"
#include "accounts/frmPartyBalance.h"
#include "accounts/frmRecvsAndPayables.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/ProductName.h"
#include "reports/FrmReport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using PartyBalances::Side;

namespace {

int openViewers() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<FrmReport*>(w)) ++n;
    return n;
}

}  // namespace

class PartyBalancesTest : public DuesDbTest {
protected:
    static QStringList texts(Side side, qint16 head, const QDate& asOn) {
        const PartyBalances::Result r = PartyBalances::build(conn(), side, head, asOn, 2);
        QStringList out;
        int sl = 0;
        for (const PartyBalances::Row& row : r.rows) out << PartyBalances::rowText(side, ++sl, row);
        out << PartyBalances::totalText(side, r.total);
        return out;
    }

    void typeGroup(frmPartyBalance* w, const char* text) {
        w->groupList()->setFocus();
        QTest::keyClicks(w->groupList()->lineEdit(), QString::fromLatin1(text));
    }
    void show(frmPartyBalance* w) {
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdShow")), Qt::LeftButton);
        pump();
    }
};

// Balances with their signs, zero balances left out, estimation lines never
// counted, opening and pre-period lines counted, later lines not; the creditor
// side rounds before the zero test.
TEST_F(PartyBalancesTest, BalancesOfAGroupAndItsSubGroupsAsOnADate) {
    const struct {
        const char* what;
        Side side;
        qint16 head;
        QDate asOn;
        QStringList rows;
    } cases[] = {
        {"all debtors", Side::Debtors, 9, d(4, 30),
         {"1|T3|Asha Medicals|Sundry Debtors|||500.50", "2|T4|Beta Pharma|Working Companies|||200.00",
          "3|D1|Delta Stores|Working Companies|Ravi|Main Road|(20.00)", "4|D3|Fine Drugs|Sundry Debtors|||15.00",
          "5|D6|Hair Line|Sundry Debtors|||0.00", "|||||Total|695.50"}},
        {"a sub-group only", Side::Debtors, 62, d(4, 30),
         {"1|T4|Beta Pharma|Working Companies|||200.00",
          "2|D1|Delta Stores|Working Companies|Ravi|Main Road|(20.00)", "|||||Total|180.00"}},
        {"a later date takes later lines", Side::Debtors, 9, d(5, 31),
         {"1|T3|Asha Medicals|Sundry Debtors|||500.50", "2|T4|Beta Pharma|Working Companies|||200.00",
          "3|D1|Delta Stores|Working Companies|Ravi|Main Road|(20.00)", "4|D3|Fine Drugs|Sundry Debtors|||85.00",
          "5|D6|Hair Line|Sundry Debtors|||0.00", "|||||Total|765.50"}},
        {"as on the day of a sale: its line counts", Side::Debtors, 9, d(5, 10),
         {"1|T3|Asha Medicals|Sundry Debtors|||500.50", "2|T4|Beta Pharma|Working Companies|||200.00",
          "3|D1|Delta Stores|Working Companies|Ravi|Main Road|(20.00)", "4|D3|Fine Drugs|Sundry Debtors|||85.00",
          "5|D6|Hair Line|Sundry Debtors|||0.00", "|||||Total|765.50"}},
        {"before the first sale", Side::Debtors, 9, d(4, 4),
         {"1|D3|Fine Drugs|Sundry Debtors|||15.00", "|||||Total|15.00"}},
        {"creditors", Side::Creditors, 24, d(4, 30),
         {"T5|Cipla Ltd|Sundry Creditors|||300.00", "D4|Gamma Labs|Sundry Creditors|||(60.00)",
          "||||Total|240.00"}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts(c.side, c.head, c.asOn), c.rows) << c.what;
}

TEST_F(PartyBalancesTest, CreditorTotalBelowZeroStandsInParentheses) {
    line(d(4, 25), "PY", 2, "T5", "500", "");
    line(d(4, 25), "PY", 2, "T1", "", "500");
    EXPECT_EQ(texts(Side::Creditors, 24, d(4, 30)),
              (QStringList{"T5|Cipla Ltd|Sundry Creditors|||(200.00)", "D4|Gamma Labs|Sundry Creditors|||(60.00)",
                           "||||Total|(260.00)"}));
    removeVoucher("PY", 2);
}

TEST_F(PartyBalancesTest, GroupListHoldsTheRootAndEveryHeadBelowByName) {
    conn().execute(QStringLiteral("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (901, 'Aa Retail', 62)"));
    const auto groups = PartyBalances::groups(conn(), 9);
    QStringList names;
    for (const auto& g : groups) names << g.second;
    EXPECT_EQ(names.first(), "Aa Retail");
    EXPECT_TRUE(names.contains("Sundry Debtors"));
    EXPECT_TRUE(names.contains("Working Companies"));
    EXPECT_FALSE(names.contains("Sundry Creditors"));
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(names, sorted);

    // A group without ledgers has no rows at all.
    const PartyBalances::Result empty = PartyBalances::build(conn(), Side::Debtors, 901, d(4, 30), 2);
    EXPECT_EQ(empty.ledgerCount, 0);
    EXPECT_TRUE(empty.rows.isEmpty());
    conn().execute(QStringLiteral("DELETE FROM AccountHead WHERE HeadCode = 901"));
}

TEST_F(PartyBalancesTest, DebtorWindowShowsTheTypedGroupInReport47) {
    auto* w = open(new frmDebtBalance, 501);
    w->picker()->setValue(d(4, 30));
    typeGroup(w, "Working Companies");
    show(w);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(FrmReport::current().model().WindowReportId, frmDebtBalance::kReportId);
    EXPECT_EQ(reportRows(), (QStringList{"1|T4|Beta Pharma|Working Companies|||200.00",
                                         "2|D1|Delta Stores|Working Companies|Ravi|Main Road|(20.00)",
                                         "|||||Total|180.00 [bold]"}));
}

TEST_F(PartyBalancesTest, CreditorWindowShowsReport42WithoutRunningNumbers) {
    auto* w = open(new frmCredBalance, 502);
    w->picker()->setValue(d(4, 30));
    typeGroup(w, "sundry creditors");
    show(w);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(FrmReport::current().model().WindowReportId, frmCredBalance::kReportId);
    EXPECT_EQ(reportRows(), (QStringList{"T5|Cipla Ltd|Sundry Creditors|||300.00",
                                         "D4|Gamma Labs|Sundry Creditors|||(60.00)", "||||Total|240.00 [bold]"}));
}

// While the debtors' rows are built the viewer's loading label tells how many
// ledgers of the group are done, zero balances counted, with the whole
// percent; the creditors' viewer tells nothing. A failed read shows its reason
// and leaves no viewer open.
TEST_F(PartyBalancesTest, TheDebtorsViewerTellsItsProgressWhileTheRowsAreBuilt) {
    struct Painted : QObject {
        QStringList texts;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("lblLoading"))
                if (auto* l = qobject_cast<QLabel*>(o); l && l->text().startsWith(QLatin1String("Loading...(")))
                    texts << l->text();
            return false;
        }
    } painted;
    qApp->installEventFilter(&painted);
    const int ledgers =
        conn()
            .scalar("WITH RECURSIVE t (h) AS (SELECT 9 UNION SELECT a.HeadCode FROM AccountHead a JOIN t ON a.UnderHead = t.h) "
                    "SELECT COUNT(*) FROM AccountLedger WHERE HeadCode IN (SELECT h FROM t)")
            .toInt();
    ASSERT_GE(ledgers, 3);
    auto* w = open(new frmDebtBalance, 501);
    w->picker()->setValue(d(4, 30));
    typeGroup(w, "Sundry Debtors");
    show(w);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    ASSERT_GE(painted.texts.size(), 2);
    EXPECT_EQ(painted.texts.first(),
              QStringLiteral("Loading...(1 of %1 records)\r\n%2% Complete").arg(ledgers).arg(100 / ledgers));
    EXPECT_EQ(painted.texts.last(), QStringLiteral("Loading...(%1 of %1 records)\r\n100% Complete").arg(ledgers));
    EXPECT_EQ(reportRows().size(), 6) << "five ledgers with a balance and the total";

    painted.texts.clear();
    auto* cred = open(new frmCredBalance, 502);
    typeGroup(cred, "Sundry Creditors");
    show(cred);
    EXPECT_EQ(painted.texts, QStringList());
    qApp->removeEventFilter(&painted);

    messages.clear();
    conn().execute("RENAME TABLE GeneralLedger TO GeneralLedgerAway");
    const int before = openViewers();
    show(w);
    conn().execute("RENAME TABLE GeneralLedgerAway TO GeneralLedger");
    EXPECT_EQ(openViewers(), before);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("GeneralLedger", Qt::CaseInsensitive)) << messages.first().toStdString();
}

// Show refuses without a group or without the Show right, and opens no viewer.
TEST_F(PartyBalancesTest, ShowRefusesWithoutAGroupOrARight) {
    const struct {
        const char* what;
        bool debtor;
        const char* typed;
        bool rights;
        const char* message;
        QString title;
    } cases[] = {
        {"debtor, nothing typed", true, "", true, "Select a debtors group.", QStringLiteral("Debtor's Receivables")},
        {"debtor, no such group", true, "Nobody", true, "Select a debtors group.",
         QStringLiteral("Debtor's Receivables")},
        {"creditor, nothing typed", false, "", true, "Select a creditors group.", kProductName},
        {"debtor, no right", true, "Sundry Debtors", false, "", QStringLiteral("Debtor's Receivables")},
        {"creditor, no right", false, "Sundry Creditors", false, "", kProductName},
    };
    for (const auto& c : cases) {
        messages.clear();
        titles.clear();
        if (!c.rights) loginWithoutRights();
        frmPartyBalance* w = c.debtor ? static_cast<frmPartyBalance*>(open(new frmDebtBalance, 501))
                                      : static_cast<frmPartyBalance*>(open(new frmCredBalance, 502));
        if (*c.typed) typeGroup(w, c.typed);
        const int before = openViewers();
        show(w);
        EXPECT_EQ(openViewers(), before) << c.what;
        ASSERT_EQ(messages.size(), 1) << c.what;
        EXPECT_EQ(messages.first(), *c.message ? QString::fromLatin1(c.message) : RightsHook::kNoRightMessage)
            << c.what;
        EXPECT_EQ(titles.first(), c.title) << c.what;
        w->close();
        gUserId = QStringLiteral("admin");
        gEmpId = QStringLiteral("E0");
    }
}

// Enter in the group list: a group's whole name typed is that group and the
// focus moves on; text naming no group is told ("Choose the debtor"), chooses
// none and keeps the focus.
TEST_F(PartyBalancesTest, EnterInTheGroupListAndLeavingThePicker) {
    auto* debt = open(new frmDebtBalance, 501);
    typeGroup(debt, "Sundry");
    QTest::keyClick(debt->groupList()->lineEdit(), Qt::Key_Escape);
    ASSERT_EQ(debt->groupList()->ListIndex(), -1);
    QTest::keyClick(debt->groupList()->lineEdit(), Qt::Key_Return);
    pump();
    EXPECT_EQ(messages, QStringList{"Choose the debtor"});
    EXPECT_EQ(debt->groupList()->ListIndex(), -1);
    EXPECT_TRUE(debt->focusWidget() == debt->groupList() || debt->groupList()->isAncestorOf(debt->focusWidget()));
    messages.clear();
    debt->groupList()->lineEdit()->selectAll();
    QTest::keyClicks(debt->groupList()->lineEdit(), "sundry debtors");
    QTest::keyClick(debt->groupList()->lineEdit(), Qt::Key_Escape);
    QTest::keyClick(debt->groupList()->lineEdit(), Qt::Key_Return);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(debt->groupList()->Text(), "Sundry Debtors");
    EXPECT_GE(debt->groupList()->ListIndex(), 0);
    EXPECT_TRUE(debt->focusWidget() == debt->picker() || debt->picker()->isAncestorOf(debt->focusWidget()));

    // A date typed before the period is refused with a word, the picker
    // keeping the focus; its first day typed over it is taken on leaving.
    QApplication::setActiveWindow(debt);
    debt->picker()->setFocus();
    pump();
    ASSERT_EQ(QApplication::focusWidget(), debt->picker());
    const QDate held = debt->picker()->Value();
    const auto shown = [](const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); };
    messages.clear();
    QTest::keyClicks(debt->picker(), QStringLiteral("01/Dec/2025"));
    QTest::keyClick(debt->picker(), Qt::Key_Return);
    pump();
    EXPECT_EQ(messages, QStringList{"Enter a date from " + shown(gPeriodFrom) + " to " + shown(gPeriodTo)});
    EXPECT_EQ(QApplication::focusWidget(), debt->picker());
    EXPECT_EQ(debt->picker()->Value(), held);
    messages.clear();
    QTest::keyClicks(debt->picker(), shown(gPeriodFrom));
    QTest::keyClick(debt->picker(), Qt::Key_Return);
    pump();
    EXPECT_NE(QApplication::focusWidget(), debt->picker());
    EXPECT_EQ(debt->picker()->Value(), gPeriodFrom);

    messages.clear();
    auto* cred = open(new frmCredBalance, 502);
    typeGroup(cred, "Sundry");
    QTest::keyClick(cred->groupList()->lineEdit(), Qt::Key_Escape);
    QTest::keyClick(cred->groupList()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{"Choose the creditor"});
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.last(), kProductName);
    EXPECT_EQ(cred->groupList()->ListIndex(), -1);
}

TEST_F(PartyBalancesTest, RegistersBothWindowsForTheReportsMenu) {
    registerDuesReports();
    for (const char* name : {"frmDebtBalance", "frmCredBalance"}) {
        QPointer<QWidget> w = WindowRegistry::window(QString::fromLatin1(name));
        ASSERT_TRUE(w) << name;
        EXPECT_TRUE(qobject_cast<frmPartyBalance*>(w.data())) << name;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(name));
        delete w.data();
        WindowRegistry::unregisterWindow(QString::fromLatin1(name));
    }
}

// The schedule counts every line but the estimations' and marks each balance
// by its sign.
TEST_F(PartyBalancesTest, ScheduleOfReceivablesAndPayables) {
    const auto texts = [](qint16 head, const QDate& asOn) {
        const PartyBalances::Result r = PartyBalances::schedule(conn(), head, asOn);
        QStringList out;
        for (const auto& row : r.rows) out << row.ledName + "|" + PartyBalances::drCr(row.balance);
        out << PartyBalances::drCr(r.total);
        return out;
    };
    EXPECT_EQ(texts(9, d(4, 30)), (QStringList{"Asha Medicals|500.50 Dr", "Beta Pharma|200.00 Dr",
                                               "Delta Stores|20.00 Cr", "Fine Drugs|15.00 Dr", "Hair Line|0.00 Dr",
                                               "695.50 Dr"}));
    EXPECT_EQ(texts(24, d(4, 30)), (QStringList{"Cipla Ltd|300.00 Cr", "Gamma Labs|60.00 Dr", "Tiny Supply|0.00 Cr",
                                                "240.00 Cr"}));

    auto* w = open(new frmRecvsAndPayables, 506);
    w->dtpUptoDate->setValue(d(4, 30));
    w->bcDebtors->setFocus();
    QTest::keyClicks(w->bcDebtors->lineEdit(), "Working Companies");
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    pump();
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(FrmReport::current().model().WindowReportId, frmRecvsAndPayables::kReportId);
    EXPECT_EQ(reportHeading(), "Receivables/Payables of Working Companies As On 30/Apr/2026 / "
                               "Code|Ledger|Under Head|Contact|Address|Balance");
    EXPECT_EQ(reportRows(), (QStringList{"T4|Beta Pharma|Working Companies|||200.00 Dr",
                                         "D1|Delta Stores|Working Companies|Ravi|Main Road|20.00 Cr",
                                         "||Total|||180.00 Dr [bold]", "|||||========== [bold]"}));
    EXPECT_EQ(rowBackgrounds(), (QList<int>{0, 0, 14609389, 0})) << "the total row on light cream";
    // Balances that cancel: their rows, and no total or rule under them.
    line(d(4, 20), "JE", 90, "T4", "", "180");
    line(d(4, 20), "JE", 90, "T1", "180", "");
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    pump();
    removeVoucher("JE", 90);
    EXPECT_EQ(reportRows(), (QStringList{"T4|Beta Pharma|Working Companies|||20.00 Dr",
                                         "D1|Delta Stores|Working Companies|Ravi|Main Road|20.00 Cr"}));

    w->bcDebtors->setText("Nobody");
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{"Select a group"});
}
