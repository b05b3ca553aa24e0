#pragma once

#include "MastersFixture.h"

#include "core/hooks/LookupList.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

// The ledger look-up list as the party masters see it: every call recorded
// ("add 7|Name", "update 7|Name", "delete 7"), names kept for GetName.
class RecordingLedgers : public AccountLookup {
public:
    QStringList calls;
    QHash<QString, QString> names;
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override {}
    void showBalance() override {}
    void Hide() override {}
    void AddItem(const QString& code, const QString& name) override {
        calls << QStringLiteral("add %1|%2").arg(code, name);
        names.insert(code, name);
    }
    void DeleteItem(const QString& code) override {
        calls << QStringLiteral("delete %1").arg(code);
        names.remove(code);
    }
    void UpdateItem(const QString& code, const QString& name) override {
        calls << QStringLiteral("update %1|%2").arg(code, name);
        names.insert(code, name);
    }
    QVariant GetSelectedCode() override { return {}; }
    QVariant GetSelectedName() override { return {}; }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString& code) override { return names.value(code); }
    void MoveMe(int, int, int) override {}
    QString AccBalance(const QString&) override { return {}; }
};

// A party-master suite: the masters fixture with a recording ledger list, a
// failing-statement trigger dropped around each case, and the small drivers
// of the window tests.
class PartyDbTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        registerLookupLists({}, [this] { return ledgers = new RecordingLedgers; });
        gLedgerCache();
        dropTrigger();
    }
    void TearDown() override {
        dropTrigger();
        registerLookupLists({}, {});
        ledgers = nullptr;
        MastersDbTest::TearDown();
    }
    // Makes every insert into (or update of) `table` fail with "refused".
    static void failOn(const char* table, const char* event = "INSERT") {
        conn().execute(QStringLiteral("CREATE TRIGGER t_party_fails BEFORE %1 ON %2 FOR EACH ROW "
                                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'")
                           .arg(QLatin1String(event), QLatin1String(table)));
    }
    static void dropTrigger() { conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_party_fails")); }

    template <typename T = QWidget>
    static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void click(QWidget* w, const char* name) {
        QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
        pump();
    }
    // Types into a text box (one line or several) over its whole text.
    static void typeInto(QWidget* w, const char* name, const QString& text) {
        QWidget* box = child(w, name);
        box->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
        else if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) lines->selectAll();
        if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
        else QTest::keyClicks(box, text);
    }
    static QString text(QWidget* w, const char* name) {
        QWidget* box = child(w, name);
        if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) return lines->toPlainText();
        return qobject_cast<QLineEdit*>(box)->text();
    }

    RecordingLedgers* ledgers = nullptr;
};
