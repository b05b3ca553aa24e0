#include "platform/MsgBox.h"
#include "platform/ProgramTitle.h"

#include "support/ModalWindows.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

namespace {

TEST(MsgBoxTitle, EveryBoxCarriesTheProgramsName) {
    const struct {
        const char *given, *shown;
    } cases[] = {
        {"", "Corvena"},
        {"   ", "Corvena"},
        {"Untitled", "Corvena"},  // the caption of a layout not yet named
        {"Corvena 2.3", "Corvena 2.3"},
        {"Sales Invoice", "Sales Invoice - Corvena"},
    };
    for (const auto& c : cases) EXPECT_EQ(programTitle(QString::fromLatin1(c.given)), QString::fromLatin1(c.shown)) << c.given;

    // What a test's handler is told: the caller's title, the program's name for none.
    QStringList told;
    MsgBox::setHandler([&told](const MsgBox::Request& r) {
        told << r.title;
        return int(MsgBox::Ok);
    });
    for (const char* t : {"", "Untitled", "Settings"}) MsgBox::show(QStringLiteral("x"), MsgBox::OkOnly, QString::fromLatin1(t));
    MsgBox::setHandler({});
    EXPECT_EQ(told, (QStringList{"Corvena", "Corvena", "Settings"}));
}

TEST(MsgBoxTitle, TheRealBoxIsTitledAndAnswered) {
    for (const auto& [given, shown] : {std::pair<QString, QString>{"Untitled", "Corvena"}, {"Receipts", "Receipts - Corvena"}}) {
        QString title;
        whenShown(QStringLiteral("msgBox"), [&title](QWidget* w) {
            title = w->windowTitle();
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        EXPECT_EQ(MsgBox::show(QStringLiteral("Go on?"), MsgBox::YesNo | MsgBox::Question, given), MsgBox::No);
        EXPECT_EQ(title, shown);
    }
}

}  // namespace
