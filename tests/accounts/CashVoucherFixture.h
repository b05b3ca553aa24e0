#pragma once

#include "AccountsFixture.h"

#include "accounts/ReceiptStore.h"
#include "accounts/frmCashRcpt.h"
#include "core/controls/NumericText.h"
#include "platform/FlexGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

// The receipt and payment windows over the accounts window fixture, the bank
// account "B1".
class CashVoucherWindowTest : public AccountsWindowTest {
protected:
    void SetUp() override {
        AccountsWindowTest::SetUp();
        conn().execute("UPDATE ParamList SET ParamValue = 'B1' WHERE ParamName = 'bank'");
    }
    // A receipt (frmCashRcpt) or payment (frmCashPay) window of `type`, loaded.
    template <typename W>
    frmCashRcpt* openVoucherWindow(const char* type, int menuId) {
        frmCashRcpt* w = new W;
        w->strTransType = QString::fromLatin1(type);
        w = open(w, menuId);
        w->Form_Load();
        pump();
        return w;
    }
    // Enters one party row from its Account cell: the list picks the name, then the amount is typed.
    void enterRow(frmCashRcpt* w, const QString& name, const char* amount) {
        list->picks.push_back(name);
        FlexGrid* g = w->grid();
        if (g->Col() == frmCashRcpt::ColAccount) g->setFocus();
        else g->setCol(frmCashRcpt::ColAccount);
        pump();
        ASSERT_TRUE(child<NumericText>(w, "txtAmt")->isVisible());
        QTest::keyClicks(focused(), QString::fromLatin1(amount));
        key(focused(), Qt::Key_Return);
    }
    // Types `amount` over the amount of row 1, from its cell, and takes it with Enter.
    void retypeFirstAmount(frmCashRcpt* w, const char* amount) {
        FlexGrid* g = w->grid();
        g->setFocus();
        g->setRow(1);
        g->setCol(frmCashRcpt::ColAmount);
        pump();
        ASSERT_TRUE(child<NumericText>(w, "txtAmt")->isVisible());
        child<NumericText>(w, "txtAmt")->setText(QString());
        QTest::keyClicks(focused(), QString::fromLatin1(amount));
        key(focused(), Qt::Key_Return);
    }
    // Types a voucher number and takes it with Enter, as a recall is made.
    void recall(frmCashRcpt* w, const char* number) {
        auto* vno = child<NumericText>(w, "TxtVNo");
        vno->setFocus();
        vno->setText(QString::fromLatin1(number));
        key(focused(), Qt::Key_Return);
    }
    // A voucher of today on the cash account, or on the bank for "BR" and "BP".
    static Receipt voucher(const char* type) {
        Receipt v;
        v.transType = QString::fromLatin1(type);
        v.date = QDate::currentDate();
        const bool bank = v.transType.startsWith(QLatin1Char('B'));
        v.cashLedCode = bank ? QStringLiteral("B1") : QStringLiteral("CA");
        v.cashLedName = bank ? QStringLiteral("City Bank") : QStringLiteral("Cash");
        return v;
    }
    static ReceiptRow partyRow(const char* ledCode, const char* name, Money amount) {
        ReceiptRow row;
        row.ledCode = QString::fromLatin1(ledCode);
        row.accountName = QString::fromLatin1(name);
        row.amount = amount;
        return row;
    }
};
