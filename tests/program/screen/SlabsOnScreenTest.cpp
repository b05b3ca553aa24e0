#include "OnScreenWindows.h"

#include "core/controls/NumericText.h"
#include "core/ui/NamedControls.h"
#include "core/state/ProgramState.h"
#include "platform/DatePicker.h"
#include "settings/frmslabs.h"

#include <QLineEdit>
#include <QTableWidget>

// The tax slab window as a user types a new slab: its name, its description
// and the dated rates of its grid.
namespace {

class SlabsOnScreen : public OnScreenWindows {
protected:
    QWidget* openSlabs() {
        QWidget* w = openFromMenu<frmslabs>(QStringLiteral("mnuslabs"));
        if (!w) return nullptr;
        name = w->findChild<QLineEdit*>(QStringLiteral("txtname"));
        description = w->findChild<QLineEdit*>(QStringLiteral("txtdescrpt"));
        rates = w->findChild<QTableWidget*>(QStringLiteral("msfgdet"));
        date = w->findChild<DatePicker*>(QStringLiteral("dtpDate"));
        rate = w->findChild<NumericText*>(QStringLiteral("TxtRate"));
        return name && description && rates && date && rate ? w : nullptr;
    }
    QLineEdit* name = nullptr;
    QLineEdit* description = nullptr;
    QTableWidget* rates = nullptr;
    DatePicker* date = nullptr;
    NumericText* rate = nullptr;
};

// A date typed in full and taken with Enter is the row's date, as typed; one
// before the financial period is refused with a word naming the dates it
// takes, never replaced by the first, the focus kept in the date for correction.
TEST_F(SlabsOnScreen, ATypedDateIsTakenOrRefusedWithAWord) {
    ASSERT_NE(openSlabs(), nullptr);
    ASSERT_TRUE(XUser::click(name, name->rect().center()));
    ASSERT_TRUE(XUser::waitFor([&] { return name->hasFocus(); }));
    ASSERT_TRUE(XUser::type(QStringLiteral("G")));
    ASSERT_TRUE(XUser::click(description, description->rect().center()));
    ASSERT_TRUE(XUser::waitFor([&] { return description->hasFocus(); }));
    ASSERT_TRUE(XUser::type(QStringLiteral("Five")));
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    ASSERT_TRUE(XUser::waitFor([&] { return date->isVisible() && date->hasFocus(); })) << "into the first date";

    messages.clear();
    const QString before = gPeriodFrom.addDays(-1).toString(QStringLiteral("dd/MMM/yyyy"));
    ASSERT_TRUE(XUser::type(before));
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    ASSERT_TRUE(XUser::waitFor([&] { return !messages.empty(); }))
        << "refused with a word; the cell holds " << (rates->item(0, 2) ? rates->item(0, 2)->text().toStdString() : "");
    EXPECT_EQ(messages.front().text, "Enter a date from " + gPeriodFrom.toString(QStringLiteral("dd/MMM/yyyy")) + " to " +
                                         gPeriodTo.toString(QStringLiteral("dd/MMM/yyyy")));
    ASSERT_TRUE(XUser::waitFor([&] { return date->isVisible() && date->hasFocus(); })) << "kept in the date";
    EXPECT_EQ(rates->currentColumn(), 2);

    messages.clear();
    const QString first = gPeriodFrom.toString(QStringLiteral("dd/MMM/yyyy"));
    ASSERT_TRUE(XUser::type(first));
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    ASSERT_TRUE(XUser::waitFor([&] { return rate->isVisible() && rates->currentColumn() == 3; })) << "on to the rate";
    EXPECT_EQ(rates->item(0, 2) ? rates->item(0, 2)->text() : QString(), first);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// Its name takes one character: the second is refused with a note that
// covers no other box, and the click that follows, on the description, goes
// into the description box and sends the note away.
TEST_F(SlabsOnScreen, TheFullBoxNoteHidesNothingAndGoesOnTheNextClick) {
    ASSERT_NE(openSlabs(), nullptr);
    ASSERT_TRUE(XUser::click(name, name->rect().center()));
    ASSERT_TRUE(XUser::waitFor([&] { return name->hasFocus(); }));
    ASSERT_TRUE(XUser::type(QStringLiteral("GA")));
    const QString said = fullBoxText(1);
    ASSERT_TRUE(XUser::waitFor([&] { return !windowsShowing(said).isEmpty(); })) << "the full box says so";
    EXPECT_EQ(name->text(), "G");
    const QRect note = onScreen(windowsShowing(said).front());
    for (QWidget* box : {static_cast<QWidget*>(description), static_cast<QWidget*>(rates)})
        EXPECT_FALSE(note.intersects(onScreen(box))) << box->objectName().toStdString();

    // Where a note under the name's start would lie, within the description.
    const QRect d = onScreen(description);
    const QPoint under(qBound(d.left() + 4, onScreen(name).left() + 10, d.right() - 4), d.center().y());
    ASSERT_TRUE(XUser::click(description, description->mapFromGlobal(under)));
    EXPECT_TRUE(XUser::waitFor([&] { return description->hasFocus(); })) << "the first click reaches the box";
    EXPECT_TRUE(XUser::waitFor([&] { return windowsShowing(said).isEmpty(); })) << "the note goes";
}

}  // namespace
