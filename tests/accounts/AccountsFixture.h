#pragma once

#include "support/TestDatabase.h"

#include "core/db/Connection.h"
#include "core/numbers/Money.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <initializer_list>

// A company database per suite that is also gConn, the built-in administrator
// logged in, message boxes recorded and answered by the test (Yes/Ok when no
// answer is queued), and a small chart: parties P1 "Alpha Stores" and P2 "Beta
// Clinic" (Sundry Debtors), bank B1 "City Bank" (Banks), and the built-in cash
// ledger CA. Voucher tables and the receipt and payment counters start empty.
class AccountsDbTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static void loginWithoutRights();
    static QVariant value(const QString& sql, const QVariantList& params = {});
    static int count(const QString& sql, const QVariantList& params = {});
    static Money balanceOf(const QString& ledCode);
    // Rows of a query as "a|b|c" lines, the columns joined by "|" (null as "-").
    static QStringList rows(const QString& sql, const QVariantList& params = {});

    template <typename W>
    W* open(W* w, int menuId) {
        windows_.append(w);
        w->setProperty("menuId", menuId);
        w->show();
        w->activateWindow();
        pump();
        return w;
    }
    static void pump();

    QStringList messages;
    std::deque<int> answers;

private:
    QList<QPointer<QWidget>> windows_;
};
