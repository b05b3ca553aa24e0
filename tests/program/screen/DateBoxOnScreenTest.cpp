#include "OnScreenWindows.h"

#include "accounts/frmRptTB.h"
#include "core/state/ProgramState.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"

#include <QLineEdit>
#include <QPushButton>

// A report's criteria window as a user types its date: the trial balance's
// "as on" date.
namespace {

class DateBoxOnScreen : public OnScreenWindows {
protected:
    static int reportsShown() {
        int n = 0;
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<FrmReport*>(w) && w->isVisible()) ++n;
        return n;
    }
};

QString shown(const QDate& d) { return QLocale(QLocale::English).toString(d, QStringLiteral("dd/MMM/yyyy")); }

// A date typed past the financial period, with Enter, is refused with a word
// naming the dates the box takes and kept as typed for correction, never
// pulled back to the period's last day; a click on Generate then shows no
// report for it. Corrected, it is taken as typed.
TEST_F(DateBoxOnScreen, ATypedDateOutsideThePeriodIsRefusedAndKept) {
    auto* w = openFromMenu<frmRptTB>(QStringLiteral("mnuTB"));
    ASSERT_NE(w, nullptr);
    DatePicker* date = w->picker();
    auto* generate = w->findChild<QPushButton*>(QStringLiteral("cmdShow"));
    ASSERT_NE(generate, nullptr);
    ASSERT_TRUE(XUser::click(date, date->rect().center()));
    ASSERT_TRUE(XUser::waitFor([&] { return date->hasFocus(); }));
    const QDate before = date->Value();
    const QString said = "Enter a date from " + shown(gPeriodFrom) + " to " + shown(gPeriodTo);

    messages.clear();
    const QString after = shown(gPeriodTo.addDays(1));
    ASSERT_TRUE(XUser::type(after));
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    ASSERT_TRUE(XUser::waitFor([&] { return !messages.empty(); })) << "refused with a word; the box holds "
                                                                     << date->Value().toString().toStdString();
    EXPECT_EQ(messages.front().text, said);
    ASSERT_TRUE(XUser::waitFor([&] { return date->hasFocus(); })) << "kept in the date";
    EXPECT_EQ(date->Value(), before);
    const auto* typed = date->findChild<QLineEdit*>(QStringLiteral("typedDate"));
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(typed->isVisible());
    EXPECT_EQ(typed->text(), after);

    messages.clear();
    const int reports = reportsShown();
    ASSERT_TRUE(XUser::click(generate, generate->rect().center()));
    ASSERT_TRUE(XUser::waitFor([&] { return !messages.empty(); })) << "the click leaves the date";
    EXPECT_EQ(messages.front().text, said);
    QTest::qWait(200);
    EXPECT_EQ(reportsShown(), reports) << "no report for a refused date";
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(typed->text(), after);

    // The kept text corrected where it is wrong: its year, one back, a day of the period.
    const QDate corrected = gPeriodTo.addDays(1).addYears(-1);
    ASSERT_TRUE(corrected >= gPeriodFrom && corrected <= gPeriodTo);
    messages.clear();
    ASSERT_TRUE(XUser::key(QStringLiteral("End")));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(XUser::key(QStringLiteral("BackSpace")));
    ASSERT_TRUE(XUser::type(QString::number(corrected.year())));
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    ASSERT_TRUE(XUser::waitFor([&] { return !date->isTyping(); }));
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? std::string() : messages.front().text.toStdString());
    EXPECT_EQ(date->Value(), corrected);
}

}  // namespace
