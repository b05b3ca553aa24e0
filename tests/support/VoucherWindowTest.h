#pragma once

#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The company's settings read, then those the voucher windows' tests run
// under: no manufacturer column, day closing or edit lock; the period around
// today; depot 1 the default; three decimals.
inline void standVoucherWindowSettings(Connection& c) {
    LoadCompanySettings(c);
    gBlnManufacturer = gBlnDayClosing = gBlnEditLock = false;
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    gDefaultDepot = 1;
    gDecimalPlaces = 3;
}

// A voucher window `w` of type W over the database fixture Base, and the parts
// of it the tests reach: its controls by name, the product grid "flxProduct",
// its buttons, and a line's code, batch and quantity typed as a user types them.
template <typename Base, typename W>
class VoucherWindowTest : public Base {
protected:
    // The window registered as `name`, shown and active; with `withRights`
    // acting under a menu every login holds.
    void showWindow(const QString& name, bool withRights) {
        w = qobject_cast<W*>(WindowRegistry::window(name));
        ASSERT_TRUE(w);
        if (withRights) RightsHook::actUnder(w, 500);
        w->show();
        QApplication::setActiveWindow(w);
    }
    template <typename T = QWidget>
    T* child(const char* name) const {
        return w->template findChild<T*>(QString::fromLatin1(name));
    }
    FlexGrid* grid() const { return child<FlexGrid>("flxProduct"); }
    QString cellText(int r, int c) const { return grid()->TextMatrix(r, c); }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    static QWidget* focused() { return QApplication::focusWidget(); }

    // From the grid: the Code cell, the code typed, Enter.
    void typeCode(const char* code) {
        grid()->setFocus();
        grid()->setCol(2);
        QLineEdit* box = child<QLineEdit>("TxtCode");
        ASSERT_TRUE(box->isVisible()) << "the code box lies over the Code cell";
        QTest::keyClicks(box, QString::fromLatin1(code));
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The batch typed over the batch list's text, Enter.
    void typeBatch(const char* batch) {
        BCombo* batches = child<BCombo>("bcBatch");
        ASSERT_TRUE(batches->isVisible()) << "Enter moves on to the batch";
        batches->setText(QString());
        QTest::keyClicks(batches->lineEdit(), QString::fromLatin1(batch));
        QTest::keyClick(batches->lineEdit(), Qt::Key_Return);
    }
    // The quantity typed into the emptied quantity box, Enter.
    void typeQuantity(const char* qty) {
        SuperTextbox* q = child<SuperTextbox>("TxtQty");
        ASSERT_TRUE(q->isVisible()) << "Enter moves on to the quantity";
        q->setText(QString());
        QTest::keyClicks(q->findChild<QLineEdit*>(), QString::fromLatin1(qty));
        QTest::keyClick(q->findChild<QLineEdit*>(), Qt::Key_Return);
    }

    // With voucher 1 stored (its first line P1) and the window on the next
    // number, 2: Down in the number box recalls voucher 1 and goes no lower.
    void expectDownStepsToVoucherOne() {
        NumericText* number = child<NumericText>("txtBillNo");
        QLineEdit* edit = number->findChild<QLineEdit*>();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Down);
        EXPECT_EQ(number->Text(), QStringLiteral("1"));
        EXPECT_FALSE(w->isNewVoucher());
        EXPECT_EQ(grid()->TextMatrix(1, 2), QStringLiteral("P1"));
        QTest::keyClick(edit, Qt::Key_Down);
        EXPECT_EQ(number->Text(), QStringLiteral("1")) << "no number below 1";
    }
    // Then the up arrow: the next number, a blank new voucher.
    void expectUpStepsToANewVoucher() {
        QTest::mouseClick(child<QWidget>("udVoucherUp"), Qt::LeftButton);
        EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));
        EXPECT_TRUE(w->isNewVoucher());
        EXPECT_EQ(grid()->TextMatrix(1, 2), QString()) << "a blank new voucher";
    }

    QPointer<W> w;
};
