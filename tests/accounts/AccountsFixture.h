#pragma once

#include "support/TestDatabase.h"

#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Money.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTest>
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

// The ledger look-up list as the window uses it: names and codes of
// AccountLedger; Show() "picks" the next queued name (an empty one: Esc).
class FakeLedgerList : public AccountLookup {
public:
    explicit FakeLedgerList(Connection& c) : conn_(c) {}
    std::deque<QString> picks;
    int shown = 0;
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override {
        ++shown;
        selected_ = QString();
        if (picks.empty()) return;
        selected_ = picks.front();
        picks.pop_front();
    }
    void showBalance() override {}
    void Hide() override {}
    void AddItem(const QString& code, const QString&) override { added << code; }
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString& code, const QString&) override { updated << code; }
    QVariant GetSelectedCode() override { return selected_.isEmpty() ? QVariant() : GetCode(selected_); }
    QVariant GetSelectedName() override { return selected_.isEmpty() ? QVariant() : QVariant(selected_); }
    QVariant GetCode(const QString& name) override {
        return conn_.scalar(QStringLiteral("SELECT LedCode FROM AccountLedger WHERE LedName = ?"), {name});
    }
    QVariant GetName(const QString& code) override {
        const QVariant v = conn_.scalar(QStringLiteral("SELECT LedName FROM AccountLedger WHERE LedCode = ?"), {code});
        return v.isNull() ? QVariant(QString()) : v;
    }
    void MoveMe(int, int, int) override {}
    QString AccBalance(const QString&) override { return QString(); }
    QStringList updated;
    QStringList added;

private:
    Connection& conn_;
    QString selected_;
};

// The accounts fixture of the window tests: the ledger look-up list a window
// makes is a FakeLedgerList (`list`); and what the tests reach a window by,
// its controls by name and keys pressed on them.
class AccountsWindowTest : public AccountsDbTest {
protected:
    void SetUp() override {
        AccountsDbTest::SetUp();
        registerLookupLists({}, [this] { return list = new FakeLedgerList(conn()); });
        ASSERT_NE(gLedgerCache(), nullptr);
    }
    void TearDown() override {
        AccountsDbTest::TearDown();
        registerLookupLists({}, {});
    }
    template <typename T>
    static T* child(QWidget* w, const char* name) {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    // A key pressed on `target`, and the events it posts handled.
    static void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(target, k, m);
        pump();
    }
    static QWidget* focused() { return QApplication::focusWidget(); }

    FakeLedgerList* list = nullptr;
};
