#include "MastersFixture.h"

#include "core/hooks/RightsHook.h"
#include "masters/DosageStore.h"
#include "masters/frmDosage.h"
#include "platform/MsgBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

class DosageTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_dosage_fails"));
        conn().execute(QStringLiteral("DELETE FROM tblDosage"));
        conn().execute(QStringLiteral("INSERT INTO tblDosage (DosageCode, DosEnglish, DosArabic) VALUES "
                                      "('TDS', 'Three times a day', 'ثلاث مرات يوميا'), ('Bd', 'Twice a day', NULL)"));
    }
    void TearDown() override {
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_dosage_fails"));
        MastersDbTest::TearDown();
    }
    frmDosage* openDosage() { return open(new frmDosage, -1); }
    static QLineEdit* field(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    static void press(QWidget* w, const char* name) {
        QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
        pump();
    }
    static QString arabicOf(const char* code) {
        return value(QStringLiteral("SELECT DosArabic FROM tblDosage WHERE DosageCode = ?"), {QString::fromLatin1(code)})
            .toString();
    }
};

// Arabic typed right to left comes back exactly as saved, also through the grid.
TEST_F(DosageTest, ArabicInstructionRoundTrips) {
    frmDosage* w = openDosage();
    const QString arabic = QStringLiteral("قرص واحد بعد الأكل «مرتين»");
    field(w, "txtDCode")->setFocus();
    QTest::keyClicks(field(w, "txtDCode"), QStringLiteral("od1"));
    QTest::keyClick(field(w, "txtDCode"), Qt::Key_Return);
    pump();
    ASSERT_TRUE(field(w, "txtDEnglish")->hasFocus());
    QTest::keyClicks(field(w, "txtDEnglish"), QStringLiteral(" One tablet after food "));
    QTest::keyClick(field(w, "txtDEnglish"), Qt::Key_Return);
    pump();
    ASSERT_TRUE(field(w, "txtDArabic")->hasFocus());
    EXPECT_EQ(field(w, "txtDArabic")->layoutDirection(), Qt::RightToLeft);
    // Key events that carry the Arabic characters, as an Arabic keyboard layout sends them.
    for (const QChar ch : arabic) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field(w, "txtDArabic"), &press);
        QApplication::sendEvent(field(w, "txtDArabic"), &release);
    }
    QTest::keyClick(field(w, "txtDArabic"), Qt::Key_Return);
    pump();
    ASSERT_TRUE(w->findChild<QPushButton*>(QStringLiteral("CmdSave"))->hasFocus())
        << messages.join(QLatin1Char('|')).toStdString() << " arabic=" << field(w, "txtDArabic")->text().size()
        << " focus=" << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    QTest::keyClick(w->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::Key_Return);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(arabicOf("od1"), arabic);
    EXPECT_EQ(value(QStringLiteral("SELECT DosEnglish FROM tblDosage WHERE DosageCode = 'od1'")).toString(),
              QStringLiteral("One tablet after food"));
    EXPECT_EQ(DosageStore::find(conn(), QStringLiteral("TDS"))->arabic, QStringLiteral("ثلاث مرات يوميا"));
    auto* grid = w->findChild<QTableWidget*>(QStringLiteral("grdDosage"));
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(1, 2)->text(), arabic);
}

// Only a duplicate key reads "dosage code already exists"; any other failure
// shows its own error, and what was typed stays.
TEST_F(DosageTest, ASaveTellsADuplicateFromOtherFailures) {
    frmDosage* w = openDosage();
    const auto typeNew = [&](const char* code) {
        field(w, "txtDCode")->setText(QString::fromLatin1(code));
        field(w, "txtDEnglish")->setText(QStringLiteral("x"));
        field(w, "txtDArabic")->setText(QStringLiteral("ص"));
        messages.clear();
        press(w, "CmdSave");
    };
    typeNew("tds");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Dosagecode already exists ")});
    typeNew("bd");  // stored as "Bd": the check passes it, the key refuses it
    EXPECT_EQ(messages, QStringList{QStringLiteral("dosage code already exists")});
    conn().execute(QStringLiteral("CREATE TRIGGER t_dosage_fails BEFORE INSERT ON tblDosage FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk quota'"));
    typeNew("NEW1");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("disk quota"))) << messages[0].toStdString();
    EXPECT_EQ(field(w, "txtDCode")->text(), QStringLiteral("NEW1"));
    // A replacement whose insert fails leaves the old row.
    EXPECT_FALSE(DosageStore::replace(conn(), {QStringLiteral("TDS"), QStringLiteral("y"), QStringLiteral("z")}).ok());
    EXPECT_EQ(arabicOf("TDS"), QStringLiteral("ثلاث مرات يوميا"));
}

// Right after loading every button is enabled over empty fields: Delete,
// answered Yes, only clears the window, and Edit tells there is nothing to edit.
TEST_F(DosageTest, DeleteAndEditOverEmptyFieldsRightAfterLoading) {
    frmDosage* w = openDosage();
    for (const char* b : {"CmdSave", "cmdedit", "CmdDelete", "CmdClear", "cmdclose"})
        EXPECT_TRUE(w->findChild<QPushButton*>(QString::fromLatin1(b))->isEnabled()) << b;
    answers = {MsgBox::Yes};
    press(w, "CmdDelete");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Do you want to delete Record? ")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblDosage")), 2);
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("CmdDelete"))->isEnabled()) << "cleared into new mode";
    EXPECT_TRUE(field(w, "txtDCode")->hasFocus());
    w->close();
    pump();

    w = openDosage();
    messages.clear();
    press(w, "cmdedit");
    EXPECT_EQ(messages, QStringList{QStringLiteral("cannot edit an empty record")});
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("grdDosage"))->hasFocus());
}

TEST_F(DosageTest, EnterOnAStoredCodeOffersToEditIt) {
    frmDosage* w = openDosage();
    answers = {MsgBox::Ok, MsgBox::Yes};
    field(w, "txtDCode")->setFocus();
    QTest::keyClicks(field(w, "txtDCode"), QStringLiteral("tds"));
    QTest::keyClick(field(w, "txtDCode"), Qt::Key_Return);
    pump();
    EXPECT_EQ(messages, (QStringList{QStringLiteral("record already exists "), QStringLiteral("Do u want to edit Record ? ")}));
    EXPECT_EQ(field(w, "txtDCode")->text(), QStringLiteral("TDS"));
    EXPECT_FALSE(field(w, "txtDEnglish")->isEnabled());
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("cmdedit"))->hasFocus());
    press(w, "cmdedit");
    field(w, "txtDEnglish")->setText(QStringLiteral("Thrice daily"));
    press(w, "CmdSave");
    EXPECT_EQ(value(QStringLiteral("SELECT DosEnglish FROM tblDosage WHERE DosageCode = 'TDS'")).toString(),
              QStringLiteral("Thrice daily"));

    // Without the Dosage menu's rights every button refuses.
    loginWithoutRights();
    messages.clear();
    for (const char* b : {"CmdSave", "cmdedit", "CmdDelete", "CmdClear"}) {
        w->findChild<QPushButton*>(QString::fromLatin1(b))->setEnabled(true);
        press(w, b);
    }
    EXPECT_EQ(messages, QStringList(4, RightsHook::kNoRightMessage));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblDosage")), 2);
}

// Grid keys act when released: Delete takes the current row off the grid only
// (Clear brings it back; with one row left it only shows that row), and Left
// and Right step the column once more after the grid's own step, stopping at
// the first and last column.
TEST_F(DosageTest, GridKeysActOnTheGridOnly) {
    frmDosage* w = openDosage();
    auto* grid = w->findChild<QTableWidget*>(QStringLiteral("grdDosage"));
    ASSERT_EQ(grid->rowCount(), 2);
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    pump();
    for (const auto& [key, column] : {std::pair{Qt::Key_Right, 2}, std::pair{Qt::Key_Right, 2},
                                      std::pair{Qt::Key_Left, 0}, std::pair{Qt::Key_Left, 0}}) {
        QTest::keyClick(grid, key);
        EXPECT_EQ(grid->currentColumn(), column);
    }
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_Delete);
    pump();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Bd"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblDosage")), 2) << "the table is not touched";

    field(w, "txtDCode")->clear();
    QTest::keyClick(grid, Qt::Key_Delete);
    pump();
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(field(w, "txtDCode")->text(), QStringLiteral("Bd"));
    EXPECT_FALSE(field(w, "txtDCode")->isEnabled()) << "shown in view mode";
    press(w, "CmdClear");
    EXPECT_EQ(grid->rowCount(), 2);
}
