#include "core/hooks/DetailsWindow.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "support/Restore.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <stdexcept>

namespace {

const QString kDetails = QStringLiteral("frmGetdetails");

// A stand-in details window registered under the shell's name, counting the
// windows made; the messages shown are kept. Everything is put back after.
class DetailsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousHandler = MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r;
            return MsgBox::Ok;
        });
        gDetailsType = QStringLiteral("XX");
    }
    void TearDown() override {
        WindowRegistry::unregisterWindow(kDetails);
        for (const QPointer<QWidget>& w : made) delete w.data();
        MsgBox::setHandler(previousHandler);
    }
    void registerDetails() {
        WindowRegistry::registerWindow(kDetails, [this] {
            auto* w = new QWidget;
            w->setObjectName(kDetails);
            made << w;
            return w;
        });
    }
    static QObject* readsFrom(QWidget* details) { return details->property("frminv").value<QObject*>(); }

    Restore<QString> keepType{gDetailsType};
    MsgBox::Handler previousHandler;
    QList<MsgBox::Request> messages;
    QList<QPointer<QWidget>> made;
    QWidget invoice, other;
};

}  // namespace

// Get Details from either voucher window: the one details window, set to read
// the window that opened it as its kind of voucher, under that window's menu id.
TEST_F(DetailsWindowTest, GetDetailsShowsTheOneWindowReadingItsOpenerUnderTheOpenersRights) {
    registerDetails();
    invoice.setProperty("menuId", 22);

    QWidget* details = DetailsWindow::open(&invoice, QStringLiteral("PR"));
    ASSERT_TRUE(details);
    EXPECT_EQ(details, WindowRegistry::existingWindow(kDetails));
    EXPECT_TRUE(details->isVisible());
    EXPECT_EQ(readsFrom(details), &invoice);
    EXPECT_EQ(gDetailsType, "PR");
    EXPECT_EQ(details->property("menuId"), QVariant(22));

    // Another window opening it takes the same window over, with its own rights
    // (acting under no menu id, the window holds none).
    EXPECT_EQ(DetailsWindow::open(&other, QStringLiteral("SI")), details);
    EXPECT_EQ(made.size(), 1);
    EXPECT_EQ(readsFrom(details), &other);
    EXPECT_EQ(gDetailsType, "SI");
    EXPECT_FALSE(details->property("menuId").isValid());
    EXPECT_TRUE(messages.isEmpty());
}

// The print's look-up: the window set to read the voucher, neither shown nor
// given a kind or rights (the print sets what it needs).
TEST_F(DetailsWindowTest, ThePrintLookUpOnlyPointsTheWindowAtTheVoucher) {
    registerDetails();
    invoice.setProperty("menuId", 22);
    QWidget* details = DetailsWindow::forVoucher(&invoice);
    ASSERT_TRUE(details);
    EXPECT_EQ(readsFrom(details), &invoice);
    EXPECT_FALSE(details->isVisible());
    EXPECT_FALSE(details->property("menuId").isValid());
    EXPECT_EQ(gDetailsType, "XX");
}

// No details window registered: nothing opens and nothing is said; a window
// that fails to be made is reported in a plain box over the voucher, with no
// title of its own (the program's name), and the kind stays as it was in both.
TEST_F(DetailsWindowTest, NoWindowOrAFailedOneLeavesTheKindAndOnlyAFailureIsShown) {
    EXPECT_EQ(DetailsWindow::forVoucher(&invoice), nullptr);
    EXPECT_EQ(DetailsWindow::open(&invoice, QStringLiteral("SI")), nullptr);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(gDetailsType, "XX");

    WindowRegistry::registerWindow(kDetails, []() -> QWidget* { throw std::runtime_error("no details today"); });
    EXPECT_EQ(DetailsWindow::open(&invoice, QStringLiteral("SI")), nullptr);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, "no details today");
    EXPECT_EQ(messages[0].title, kProductName);
    EXPECT_EQ(messages[0].buttons, MsgBox::OkOnly);
    EXPECT_EQ(messages[0].icon, MsgBox::NoIcon);
    EXPECT_EQ(gDetailsType, "XX");
}
