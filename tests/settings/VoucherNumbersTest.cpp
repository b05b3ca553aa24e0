#include "SettingsFixture.h"

#include "settings/VoucherNumbers.h"

#include <gtest/gtest.h>

class VoucherNumbersTest : public SettingsDbTest {
protected:
    void SetUp() override {
        SettingsDbTest::SetUp();
        conn().execute("DELETE FROM GeneralLedger");
        conn().execute("DELETE FROM TransactionMaster");
        conn().execute("DELETE FROM ParamList WHERE ParamType = 3");
        for (const auto& c : VoucherNumbers::codes())
            conn().execute("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES (?, 3, '0')", {c.code});
    }
    void TearDown() override {
        conn().execute("DELETE FROM GeneralLedger");
        conn().execute("DELETE FROM TransactionMaster");
        SettingsDbTest::TearDown();
    }
    static int box(const char* code) {
        for (int i = 0; i < VoucherNumbers::codes().size(); ++i)
            if (VoucherNumbers::codes()[i].code == QLatin1String(code)) return i;
        return -1;
    }
    void ledgerVoucher(const char* type, int vno) {
        conn().execute("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode) VALUES ('2024-05-01', 1, ?, ?, 'L1')",
                       {type, vno});
    }
    void document(const char* type, int vno) {
        conn().execute("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate) VALUES (?, ?, ?, '2024-05-01')",
                       {++documents, type, vno});
    }
    int documents = 0;
    QList<qint64> shownAll() {
        QList<qint64> out;
        for (int i = 0; i < VoucherNumbers::codes().size(); ++i) out << VoucherNumbers::shown(conn(), i);
        return out;
    }
    QString counter(const char* code) {
        return conn().scalar("SELECT ParamValue FROM ParamList WHERE ParamName = ? AND ParamType = 3", {code}).toString();
    }
};

TEST_F(VoucherNumbersTest, ShowsTheNumericMaximumOfTheCounter) {
    EXPECT_EQ(VoucherNumbers::shown(conn(), box("SI")), 1);
    conn().execute("UPDATE ParamList SET ParamValue = '99' WHERE ParamName = 'SI' AND ParamType = 3");
    EXPECT_EQ(VoucherNumbers::shown(conn(), box("SI")), 100);
    // Counter and numbers in use compare as numbers: "100" is above "99".
    conn().execute("UPDATE ParamList SET ParamValue = '100' WHERE ParamName = 'PR' AND ParamType = 3");
    document("PR", 99);
    EXPECT_EQ(VoucherNumbers::shown(conn(), box("PR")), 101);
    conn().execute("UPDATE ParamList SET ParamValue = '99' WHERE ParamName = 'PP' AND ParamType = 3");
    document("PP", 100);
    EXPECT_EQ(VoucherNumbers::shown(conn(), box("PP")), 101);
    // Purchase invoices show at least the number after the largest in use.
    conn().execute("UPDATE ParamList SET ParamValue = '40' WHERE ParamName = 'PI' AND ParamType = 3");
    document("PI", 55);
    EXPECT_EQ(VoucherNumbers::shown(conn(), box("PI")), 56);
}

TEST_F(VoucherNumbersTest, RefusesUsedNumbersAndStoresNothingThen) {
    document("SH", 12);
    ledgerVoucher("JP", 3);
    ledgerVoucher("CR", 120);
    struct Case {
        const char* code;
        qint64 typed;
        int refusedBox;  // -1: stored
        const char* message;
    };
    const Case cases[] = {
        {"SH", 12, box("SH"), "This voucher number is already used. Enter a unique number"},
        {"JP", 3, box("JP"), "This voucher number is already used. Enter a unique number"},
        {"BP", 0, box("BP"), "This voucher number is invalid. Enter a unique number"},
        {"CR", 500, -1, ""},  // far above the largest in use
        {"CR", 60, -1, ""},   // a gap below it
    };
    for (const Case& c : cases) {
        QList<qint64> typed = shownAll();
        typed[0] = 7;  // an earlier box that must not be stored on a refusal
        typed[box(c.code)] = c.typed;
        const QString before = counter("BP");
        int refused = -2;
        const Outcome out = VoucherNumbers::apply(conn(), typed, &refused);
        EXPECT_EQ(refused, c.refusedBox) << c.code;
        if (c.refusedBox >= 0) {
            EXPECT_EQ(out.message(), c.message);
            EXPECT_EQ(out.title(), "Set voucher numbers");
            EXPECT_EQ(counter("BP"), before) << c.code;
        } else {
            EXPECT_TRUE(out.ok()) << out.message().toStdString();
            EXPECT_EQ(counter(c.code), QString::number(c.typed - 1));
            EXPECT_EQ(counter("BP"), "6");
        }
    }
}

// A counter row missing (the box shows 1): the number typed is stored all the
// same, never reported as applied with nothing written.
TEST_F(VoucherNumbersTest, AMissingCounterIsMadeWithTheNumberTyped) {
    conn().execute("DELETE FROM ParamList WHERE ParamName = 'CS'");
    EXPECT_EQ(VoucherNumbers::shown(conn(), box("CS")), 1);
    QList<qint64> typed = shownAll();
    typed[box("CS")] = 40;
    const Outcome out = VoucherNumbers::apply(conn(), typed, nullptr);
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    EXPECT_EQ(counter("CS"), "39");
    EXPECT_EQ(VoucherNumbers::shown(conn(), box("CS")), 40);
}

#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "settings/frmSetVoucherNo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

class VoucherWindowTest : public VoucherNumbersTest {
public:
    static void TearDownTestSuite() {
        gConn.close();
        VoucherNumbersTest::TearDownTestSuite();
    }

protected:
    void SetUp() override {
        openProgramConnection();
        VoucherNumbersTest::SetUp();
        gUserId = QStringLiteral("admin");
        gEmpId = QStringLiteral("E0");
    }
    void TearDown() override {
        delete w;
        VoucherNumbersTest::TearDown();
    }
    void open(bool withRights = true) {
        w = new frmSetVoucherNo;
        if (withRights) RightsHook::actUnder(w, 202);
        w->show();
        QApplication::setActiveWindow(w);
    }
    QLineEdit* boxOf(const char* code) {
        for (QLineEdit* e : w->findChildren<QLineEdit*>("txtVoucher"))
            if (e->property("Index").toInt() == box(code)) return e;
        return nullptr;
    }
    void type(const char* code, const QString& text) {
        QLineEdit* e = boxOf(code);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    QPushButton* button(const char* name) { return w->findChild<QPushButton*>(name); }
    QPointer<frmSetVoucherNo> w;
    BoxTexts boxes;
};

TEST_F(VoucherWindowTest, TypingLightsApplyWhichStoresOrRefusesTheNumbers) {
    document("SH", 12);
    open();
    EXPECT_EQ(boxOf("SI")->text(), "1");
    EXPECT_FALSE(button("CmdApply")->isEnabled());
    type("SI", "250");
    type("SH", "12");
    EXPECT_TRUE(button("CmdApply")->isEnabled());
    QTest::mouseClick(button("CmdApply"), Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{"This voucher number is already used. Enter a unique number"});
    EXPECT_EQ(counter("SI"), "0");
    EXPECT_TRUE(button("CmdApply")->isEnabled());
    type("SH", "13");
    QTest::mouseClick(button("CmdApply"), Qt::LeftButton);
    EXPECT_EQ(counter("SI"), "249");
    EXPECT_EQ(counter("SH"), "12");
    EXPECT_FALSE(button("CmdApply")->isEnabled());
}

TEST_F(VoucherWindowTest, ApplyAndOkNeedTheSaveRight) {
    open(false);
    type("SI", "250");
    QTest::mouseClick(button("CmdApply"), Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{RightsHook::kNoRightMessage});
    QTest::mouseClick(button("cmdOk"), Qt::LeftButton);
    EXPECT_EQ(counter("SI"), "0");
    EXPECT_TRUE(w.isNull() || !w->isVisible());  // OK closes whatever happened
}

// A failed read of the numbers in use is told for each code that needs it, and
// its box shows the counter + 1; the boxes after it are filled all the same.
TEST_F(VoucherWindowTest, ANumberInUseThatCannotBeReadLeavesTheCounterAndTheOtherBoxes) {
    conn().execute("UPDATE ParamList SET ParamValue = '40' WHERE ParamName IN ('PI', 'SI') AND ParamType = 3");
    conn().execute("RENAME TABLE TransactionMaster TO transactionmaster_away");
    open();
    conn().execute("RENAME TABLE transactionmaster_away TO TransactionMaster");
    ASSERT_EQ(boxes.size(), 3) << boxes.join('|').toStdString();  // PR, PI and PP
    for (const QString& b : boxes) EXPECT_TRUE(b.contains("transactionmaster", Qt::CaseInsensitive)) << b.toStdString();
    EXPECT_EQ(boxOf("PI")->text(), "41");
    EXPECT_EQ(boxOf("PP")->text(), "1");
    EXPECT_EQ(boxOf("SI")->text(), "41");
    EXPECT_EQ(boxOf("CS")->text(), "1");
}
