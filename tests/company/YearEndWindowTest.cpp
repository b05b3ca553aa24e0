// The year-end wizard driven with the keyboard and the mouse.

#include "CompanyFixtures.h"

#include "company/NewCompany.h"
#include "company/frmYearEnd.h"
#include "controls/Glimbar.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/DatePicker.h"
#include "support/Restore.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

class YearEndWindowTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        gCompanyDb = dbName();
        gPeriodFrom = QDate(2026, 4, 1);
        gPeriodTo = QDate(2027, 3, 31);
        RightsHook::menuRight = [](int id) { return id == YearEnd::kMenuId; };
    }
    frmYearEnd* open() {
        auto* w = new frmYearEnd;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        window_.reset(w);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        QApplication::setActiveWindow(w);
        return w;
    }
    QPushButton* button(const char* name) { return window_->findChild<QPushButton*>(QLatin1String(name)); }
    QLineEdit* nameBox() { return window_->findChild<QLineEdit*>(QStringLiteral("txtdatabase")); }
    // Next, Back, Finish and Close: which are enabled ("NBFC", "-" for off).
    QString buttons() {
        QString s;
        for (const auto& [name, letter] : {std::pair{"cmdNext", 'N'}, {"cmdBack", 'B'}, {"cmdfinish", 'F'},
                                           {"cmdclose", 'C'}})
            s += button(name)->isEnabled() ? QLatin1Char(letter) : QLatin1Char('-');
        return s;
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    std::unique_ptr<frmYearEnd> window_;
    Restore<QString, QDate, QDate> keep_{gCompanyDb, gPeriodFrom, gPeriodTo};
    Restore<std::function<bool(int)>> keepRights_{RightsHook::menuRight};
};

TEST_F(YearEndWindowTest, PagesButtonsAndTheNameBoxFollowTheKeys) {
    frmYearEnd* w = open();
    EXPECT_EQ(w->page(), 0);
    EXPECT_EQ(buttons(), "N--C");
    for (QLabel* desc : w->findChildren<QLabel*>("lblDesc")) {
        if (desc->property("Index").toInt() != 0) continue;
        EXPECT_TRUE(desc->text().startsWith(
            "This Wizard will guide you through the Year End Process.\r\n\r\n Please Make sure"));
    }
    EXPECT_EQ(w->findChild<DatePicker*>("dtpDate")->Value(), gPeriodTo);
    EXPECT_EQ(w->findChild<Glimbar*>("fpgStatus")->MaxValue(), 1000);

    click("cmdNext");
    EXPECT_EQ(w->page(), 1);
    EXPECT_EQ(buttons(), "-BFC");
    click("cmdBack");
    EXPECT_EQ(w->page(), 0);
    EXPECT_EQ(buttons(), "N--C");
    click("cmdNext");
    EXPECT_EQ(buttons(), "-BFC");

    // A backslash or an apostrophe is not taken; blanks, digits and hyphens are.
    nameBox()->setFocus();
    QTest::keyClicks(nameBox(), "Shop\\ 20'27-28");
    EXPECT_EQ(nameBox()->text(), "Shop 2027-28");
    // Enter moves on as Tab does.
    QTest::keyClick(nameBox(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<DatePicker*>("dtpDate"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), w->findChild<DatePicker*>("dtpDate"));
    EXPECT_EQ(w->page(), 1);

    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// Finish: its checks, its question, then the run, which ends on page 3 with
// only Close; a run the database step refuses goes back to page 1.
TEST_F(YearEndWindowTest, FinishChecksAsksAndRuns) {
    frmYearEnd* w = open();
    click("cmdNext");
    MessageLog messages;
    messages.answer = MsgBox::No;
    const struct {
        QString name;
        const char* message;
    } refused[] = {{"   ", "Please specify a company name"},
                   {" " + TemplateDatabase::name().toUpper() + " ",
                    "The Company you specified already exists. Please choose another name"}};
    for (const auto& r : refused) {
        messages.clear();
        nameBox()->setText(r.name);
        click("cmdfinish");
        ASSERT_EQ(messages.seen.size(), 1) << r.name.toStdString();
        EXPECT_EQ(messages.seen[0].text, r.message);
        EXPECT_EQ(messages.seen[0].title, YearEnd::kTitle);
        EXPECT_EQ(messages.seen[0].icon, MsgBox::Exclamation);
        EXPECT_EQ(QApplication::focusWidget(), nameBox());
    }

    const QString name = QStringLiteral("ywin%1").arg(QCoreApplication::applicationPid());
    ScratchDb cleanName(conn(), name, QString());
    nameBox()->setText(name);
    // No to the question: nothing happens.
    messages.clear();
    click("cmdfinish");
    ASSERT_EQ(messages.seen.size(), 1);
    EXPECT_TRUE(messages.seen[0].text.startsWith("This will close the current financial year"));
    EXPECT_EQ(messages.seen[0].title, kProductName);
    EXPECT_EQ(w->page(), 1);
    EXPECT_EQ(nameBox()->text(), name);
    EXPECT_FALSE(TemplateDatabase::databaseExists(conn(), name));

    // Without the menu's right Finish is refused.
    RightsHook::menuRight = [](int) { return false; };
    messages.clear();
    click("cmdfinish");
    EXPECT_EQ(messages.texts(), QStringList{RightsHook::kNoRightMessage});
    RightsHook::menuRight = [](int id) { return id == YearEnd::kMenuId; };

    // A name no company may carry: the run says so and page 1 comes back.
    messages.answer = MsgBox::Yes;
    messages.clear();
    nameBox()->setText("year_end");
    click("cmdfinish");
    EXPECT_EQ(messages.texts().last(), "Entered database name is invalid. Choose another");
    EXPECT_EQ(w->page(), 1);
    EXPECT_EQ(buttons(), "-BFC");

    messages.clear();
    nameBox()->setText(name);
    bool closeRefused = false;
    QTimer::singleShot(0, w, [&] { closeRefused = w->running() && !w->close(); });
    click("cmdfinish");
    EXPECT_EQ(messages.seen.size(), 1) << messages.texts().join('\n').toStdString();
    EXPECT_TRUE(closeRefused);
    EXPECT_EQ(w->page(), 3);
    EXPECT_EQ(buttons(), "---C");
    EXPECT_EQ(w->findChild<Glimbar*>("fpgStatus")->Value(), 1000);
    EXPECT_TRUE(TemplateDatabase::databaseExists(conn(), name));
    EXPECT_EQ(conn().databaseName(), dbName());
    EXPECT_EQ(gConn.databaseName(), dbName());
    click("cmdclose");
    EXPECT_FALSE(w->isVisible());
}

// The older run's own checks, before anything is made.
TEST_F(YearEndWindowTest, TheOlderRunChecksItsName) {
    frmYearEnd* w = open();
    MessageLog messages;
    for (const QString& name : {QStringLiteral(" "), TemplateDatabase::name().toUpper()}) {
        messages.clear();
        nameBox()->setText(name);
        w->sbRunYearEndInPlace();
        EXPECT_EQ(messages.texts(), QStringList{name.trimmed().isEmpty() ? "Enter database Name" : "Database Exists"});
        EXPECT_EQ(messages.seen[0].title, kProductName);
    }
    EXPECT_TRUE(w->isVisible());
}

}  // namespace
