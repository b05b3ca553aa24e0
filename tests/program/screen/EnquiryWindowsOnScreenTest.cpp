#include "OnScreenWindows.h"

#include <QLineEdit>

// The small windows shown over an entry window (the change calculator over
// the sales window, the product enquiry over a stock voucher), opened by
// their keys and closed with Esc on a real X server: the window they were
// opened from is active again, so the clerk's next key reaches its control
// without a click. Each wait is bounded.
namespace {

class EnquiryWindowsOnScreen : public OnScreenWindows {
protected:
    static QWidget* shown(const QString& name) {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }
};

TEST_F(EnquiryWindowsOnScreen, ClosingTheWindowGivesTheKeysBackToItsOpener) {
    const struct {
        const char* command;
        const char* opener;
        const char* key;
        const char* window;
        const char* firstBox;
    } cases[] = {
        {"mnuSalesInvoice", "frmnewsales", "F2", "FrmBalanceCalculator", "TxtAmountReceived"},
        {"mnuDamage", "frmDamage", "F5", "frmProductEnquiry", "txtProduct"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        main->showMaximized();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main, 10'000));
        choose(QString::fromLatin1(c.command));
        ASSERT_TRUE(XUser::waitFor([&] { return shown(QString::fromLatin1(c.opener)) != nullptr; }));
        QWidget* opener = shown(QString::fromLatin1(c.opener));
        if (QLatin1String(c.key) == QLatin1String("F2")) {
            // The calculator waits for a bill above 0.
            opener->findChild<QLineEdit*>(QStringLiteral("txtgrndtot"))->setText(QStringLiteral("250.00"));
            opener->findChild<QWidget*>(QStringLiteral("cmdbalance"))->setEnabled(true);
        }
        ASSERT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() && opener->isAncestorOf(QApplication::focusWidget()); }));
        QWidget* focused = QApplication::focusWidget();

        // A window the program holds modally: the user's steps run under its loop.
        WhileModal user([&] { return shown(QString::fromLatin1(c.window)) != nullptr; },
                        {[&] {
                            XUser::waitFor([&] {
                                return QApplication::focusWidget() &&
                                       QApplication::focusWidget()->objectName() == QLatin1String(c.firstBox);
                            });
                            XUser::key(QStringLiteral("Escape"));
                        }});
        ASSERT_TRUE(XUser::key(QString::fromLatin1(c.key)));
        ASSERT_TRUE(XUser::waitFor([&] { return user.showings() == 1 && !shown(QString::fromLatin1(c.window)); }));
        EXPECT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() == focused; }, 3000))
            << "the focus is back where it stood: "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        // The next key reaches the opener: the same window opens again.
        WhileModal again([&] { return shown(QString::fromLatin1(c.window)) != nullptr; }, {});
        ASSERT_TRUE(XUser::key(QString::fromLatin1(c.key)));
        EXPECT_TRUE(XUser::waitFor([&] { return again.showings() == 1 && !shown(QString::fromLatin1(c.window)); }))
            << "the key opened the window again";
        closeEveryWindow();
    }
}

}  // namespace
