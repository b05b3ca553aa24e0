#include "reports/CriteriaControls.h"
#include "platform/DatePicker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A criteria window as the report windows build one: a date, a text box and
// a close button, its keys handled by windowKey before its controls see them.
class CriteriaWindow : public QWidget {
public:
    CriteriaWindow() {
        auto* layout = new QVBoxLayout(this);
        date = new DatePicker(this);
        date->setCustomFormat(QStringLiteral("dd/MM/yyyy"));
        date->setValue(QDate(2026, 4, 1));
        next = new QLineEdit(this);
        close = new QPushButton(QStringLiteral("C&lose"), this);
        layout->addWidget(date);
        layout->addWidget(next);
        layout->addWidget(close);
        qApp->installEventFilter(this);
    }
    ~CriteriaWindow() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        return CriteriaControls::windowKey(this, watched, event, close) || QWidget::eventFilter(watched, event);
    }
    DatePicker* date;
    QLineEdit* next;
    QPushButton* close;
};

void expectEnterLeavesTheDate(CriteriaWindow* w, QWidget* shown) {
    shown->show();
    QApplication::setActiveWindow(shown);
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    w->date->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->date);

    QTest::keyClick(w->date, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->next) << "Enter on the shown date moves on";

    // A date typed in full is read first, then the focus moves on.
    w->date->setFocus();
    QTest::keyClicks(w->date, QStringLiteral("15/05/2026"));
    QTest::keyClick(w->date, Qt::Key_Enter);
    EXPECT_EQ(w->date->Value(), QDate(2026, 5, 15));
    EXPECT_EQ(QApplication::focusWidget(), w->next);
}

}  // namespace

TEST(CriteriaKeys, EnterInADateReadsItAndMovesOn) {
    auto* w = new CriteriaWindow;
    expectEnterLeavesTheDate(w, w);
    delete w;
}

// Inside the main window's document area the window's own focus chain is
// followed as well.
TEST(CriteriaKeys, EnterInADateMovesOnInsideTheDocumentArea) {
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto* w = new CriteriaWindow;
    QMdiSubWindow* sub = area->addSubWindow(w);
    sub->show();
    expectEnterLeavesTheDate(w, &main);
}
