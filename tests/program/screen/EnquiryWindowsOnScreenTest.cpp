#include "OnScreenWindows.h"

#include "shell/frmsearch.h"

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

// Tools > Search Combination opens on its generic-name list, the first of its
// tab order, so the clerk types at once; Enter there goes on as Tab does (past
// the chemicals' list, closed in this mode), and two Esc close the window.
TEST_F(EnquiryWindowsOnScreen, TheSearchOpensOnItsGenericNameList) {
    auto* w = openFromMenu<frmsearch>(QStringLiteral("mnutoolssearch"));
    ASSERT_NE(w, nullptr);
    const auto focusIs = [](const char* name) {
        return [name] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QLatin1String(name); };
    };
    ASSERT_TRUE(XUser::waitFor(focusIs("bcGenericName"), 3000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    EXPECT_TRUE(XUser::waitFor(focusIs("Cmdadd"), 3000));
    const QPointer<frmsearch> open(w);
    ASSERT_TRUE(XUser::keys({QStringLiteral("Escape"), QStringLiteral("Escape")}));
    EXPECT_TRUE(XUser::waitFor([&] { return !open || !open->isVisible(); }, 3000));
}

}  // namespace
