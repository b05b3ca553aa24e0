#include "MastersFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "masters/MastersWindows.h"
#include "masters/PharmacologyStore.h"
#include "masters/frmPharmaChology.h"
#include "platform/BCombo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// The pharmacology window: a note of twelve texts per generic name, reached by
// the generic name or through a product.
class PharmacologyTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_pharma_fails"));
        emptyTables({"pharmachology", "productdistributor", "productslab", "product", "GenericNames"});
        conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) SELECT 'PG', 'Pharma' FROM DUAL "
                                      "WHERE NOT EXISTS (SELECT 1 FROM productgroup WHERE GpCode = 'PG')"));
        conn().execute(QStringLiteral("INSERT INTO GenericNames (GenericID, GenericName) VALUES "
                                      "('G1', 'Paracetamol'), ('G2', 'ibuprofen'), ('G3', 'Amoxicillin')"));
        conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, GenericID) VALUES "
                                      "('P1', 'Calpol', 'PG', 'G1'), ('P2', 'Plaster', 'PG', NULL), "
                                      "('P_1', 'Brufen', 'PG', 'G2'), ('P01', 'Panadol', 'PG', 'G1')"));
        // Paracetamol's note: its adverse effects stored as NULL.
        conn().execute(QStringLiteral("INSERT INTO pharmachology (GenericId, GenInformation, AdverseEffects, Dosage, "
                                      "MechanismOfAction) VALUES ('G1', 'Analgesic', NULL, '500 mg', 'COX')"));
    }
    void TearDown() override {
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_pharma_fails"));
        MastersDbTest::TearDown();
    }

    frmPharmaChology* openWindow() { return open(new frmPharmaChology, -1); }
    template <typename T>
    static T* child(QWidget* w, const char* name) {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    static QPlainTextEdit* text(QWidget* w, const char* name) { return child<QPlainTextEdit>(w, name); }
    static QPushButton* button(QWidget* w, const char* name) { return child<QPushButton>(w, name); }
    static void click(QWidget* w, const char* name) {
        QTest::mouseClick(button(w, name), Qt::LeftButton);
        pump();
    }
    static void choose(QWidget* w, const char* list, const QString& shown) {
        auto* pick = child<BCombo>(w, list);
        pick->setListIndex(pick->ListTextIndex(shown));
        pump();
    }
    static QString stored(const char* column, const char* generic) {
        return value(QStringLiteral("SELECT %1 FROM pharmachology WHERE GenericId = ?").arg(QString::fromLatin1(column)),
                     {QString::fromLatin1(generic)})
            .toString();
    }
};

TEST_F(PharmacologyTest, AStoredNoteShowsReadOnlyAndEditRewritesIt) {
    frmPharmaChology* w = openWindow();
    EXPECT_TRUE(text(w, "txtGI")->isReadOnly()) << "idle after loading";
    EXPECT_FALSE(button(w, "cmdedit")->isEnabled());
    EXPECT_FALSE(button(w, "CmdSave")->isEnabled());

    choose(w, "BCGeneric", QStringLiteral("Paracetamol"));
    EXPECT_EQ(child<QLabel>(w, "lblGeneric")->text(), QStringLiteral("Generic Name: PARACETAMOL"));
    // Texts come by column position: the second tab is the last column.
    EXPECT_EQ(text(w, "txtGI")->toPlainText(), QStringLiteral("Analgesic"));
    EXPECT_EQ(text(w, "txtMOA")->toPlainText(), QStringLiteral("COX"));
    EXPECT_EQ(text(w, "txtDos")->toPlainText(), QStringLiteral("500 mg"));
    EXPECT_EQ(text(w, "txtAE")->toPlainText(), QString()) << "NULL reads as empty";
    EXPECT_TRUE(text(w, "txtGI")->isReadOnly());
    EXPECT_TRUE(button(w, "cmdedit")->isEnabled());
    EXPECT_FALSE(button(w, "CmdSave")->isEnabled());
    // While a stored note is shown, changing tab leaves the focus on the tab strip.
    auto* tabs = child<QTabWidget>(w, "tbDetails");
    tabs->tabBar()->setFocus();
    QTest::keyClick(tabs->tabBar(), Qt::Key_Right);
    pump();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(tabs->tabBar()->hasFocus());

    click(w, "cmdedit");
    EXPECT_TRUE(text(w, "txtMOA")->hasFocus()) << "Edit puts the focus on the shown tab's text";
    EXPECT_FALSE(text(w, "txtMOA")->isReadOnly());
    QTest::keyClick(text(w, "txtMOA"), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(text(w, "txtMOA"), QStringLiteral(" inhibitor (weak)"));
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored("MechanismOfAction", "G1"), QStringLiteral("COX inhibitor (weak)"));
    EXPECT_EQ(stored("GenInformation", "G1"), QStringLiteral("Analgesic"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pharmachology")), 1);
    // Back to idle: nothing chosen, texts empty and open, Save and Edit off.
    EXPECT_EQ(child<BCombo>(w, "BCGeneric")->ListIndex(), -1);
    EXPECT_EQ(child<QLabel>(w, "lblGeneric")->text().mid(14), QString());
    EXPECT_TRUE(text(w, "txtMOA")->toPlainText().isEmpty());
    EXPECT_FALSE(text(w, "txtMOA")->isReadOnly());
    EXPECT_FALSE(button(w, "CmdSave")->isEnabled());
    EXPECT_FALSE(button(w, "cmdedit")->isEnabled());
}

// Viewing A and then choosing B, which has no note, opens B for a new note;
// saving inserts B's note and leaves A's alone. A name stored in small letters
// is found from the label's capitals.
TEST_F(PharmacologyTest, AGenericNameWithoutANoteTakesANewOne) {
    frmPharmaChology* w = openWindow();
    choose(w, "BCGeneric", QStringLiteral("Paracetamol"));
    click(w, "cmdedit");
    choose(w, "BCGeneric", QStringLiteral("ibuprofen"));
    EXPECT_EQ(child<QLabel>(w, "lblGeneric")->text(), QStringLiteral("Generic Name: IBUPROFEN"));
    EXPECT_TRUE(text(w, "txtGI")->toPlainText().isEmpty()) << "A's texts dropped";
    EXPECT_FALSE(text(w, "txtGI")->isReadOnly());
    EXPECT_TRUE(button(w, "CmdSave")->isEnabled());
    EXPECT_FALSE(button(w, "cmdedit")->isEnabled());
    // With Edit off every tab puts the focus on its own text.
    auto* tabs = child<QTabWidget>(w, "tbDetails");
    for (const auto& [tab, box] : {std::pair{4, "txtCI"}, std::pair{8, "txtEld"}, std::pair{11, "txtDos"}}) {
        tabs->setCurrentIndex(tab);
        pump();
        EXPECT_TRUE(text(w, box)->hasFocus()) << box;
    }
    QTest::keyClicks(text(w, "txtDos"), QStringLiteral("  400 mg  "));
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored("Dosage", "G2"), QStringLiteral("  400 mg  ")) << "texts are stored as typed";
    EXPECT_EQ(stored("MechanismOfAction", "G1"), QStringLiteral("COX"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pharmachology")), 2);
}

// Two generic names that differ only in letter case: the one picked (by the
// list or through a product) is the one whose note shows and is written, never
// the first of that name found again.
TEST_F(PharmacologyTest, APickStandsForTheGenericNamePickedByItsCode) {
    conn().execute(QStringLiteral("INSERT INTO GenericNames (GenericID, GenericName) VALUES ('G4', 'PARACETAMOL')"));
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, GenericID) VALUES ('P4', 'Tylenol', 'PG', 'G4')"));
    frmPharmaChology* w = openWindow();
    auto* generic = child<BCombo>(w, "BCGeneric");
    generic->setListIndex(generic->ItemTextIndex(QStringLiteral("G4")));
    pump();
    EXPECT_TRUE(text(w, "txtDos")->toPlainText().isEmpty()) << "G1's note is not G4's";
    EXPECT_TRUE(button(w, "CmdSave")->isEnabled());
    QTest::keyClicks(text(w, "txtDos"), QStringLiteral("max 4 g a day"));
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored("Dosage", "G4"), QStringLiteral("max 4 g a day"));
    EXPECT_EQ(stored("Dosage", "G1"), QStringLiteral("500 mg"));

    QTest::mouseClick(child<QRadioButton>(w, "Option2"), Qt::LeftButton);
    choose(w, "BCProduct", QStringLiteral("Tylenol"));
    EXPECT_EQ(generic->ItemText(generic->ListIndex()), QStringLiteral("G4"));
    EXPECT_EQ(text(w, "txtDos")->toPlainText(), QStringLiteral("max 4 g a day"));
}

// A note deleted at another desk between its showing and the save of an edit:
// the save is refused with a message, nothing is stored, and the typed note
// stays on screen.
TEST_F(PharmacologyTest, AnEditOfANoteGoneMeanwhileIsToldAndKept) {
    frmPharmaChology* w = openWindow();
    choose(w, "BCGeneric", QStringLiteral("Paracetamol"));
    click(w, "cmdedit");
    QTest::keyClick(text(w, "txtDos"), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(text(w, "txtDos"), QStringLiteral(" max 4 g a day"));
    conn().execute(QStringLiteral("DELETE FROM pharmachology"));
    click(w, "CmdSave");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pharmachology")), 0);
    EXPECT_EQ(text(w, "txtDos")->toPlainText(), QStringLiteral("500 mg max 4 g a day"));
    EXPECT_TRUE(button(w, "CmdSave")->isEnabled());
}

// The product route chooses the product's generic name; a product code is
// matched whole ("P_1" is no pattern). A product without a generic name opens
// empty texts that cannot be saved.
TEST_F(PharmacologyTest, AProductShowsTheNoteOfItsGenericName) {
    frmPharmaChology* w = openWindow();
    auto* generic = child<BCombo>(w, "BCGeneric");
    auto* product = child<BCombo>(w, "BCProduct");
    EXPECT_FALSE(product->isEnabled());
    auto* option2 = child<QRadioButton>(w, "Option2");
    QTest::mouseClick(option2, Qt::LeftButton);
    EXPECT_TRUE(product->isEnabled());
    EXPECT_FALSE(generic->isEnabled());
    option2->setFocus();
    QTest::keyClick(option2, Qt::Key_Return);
    pump();
    EXPECT_FALSE(option2->hasFocus()) << "Enter on an option moves on as Tab does";

    choose(w, "BCProduct", QStringLiteral("Calpol"));
    EXPECT_EQ(generic->Text(), QStringLiteral("Paracetamol"));
    EXPECT_EQ(child<QLabel>(w, "lblGeneric")->text(), QStringLiteral("Generic Name: PARACETAMOL"));
    EXPECT_EQ(text(w, "txtGI")->toPlainText(), QStringLiteral("Analgesic"));
    EXPECT_TRUE(button(w, "cmdedit")->isEnabled());

    choose(w, "BCProduct", QStringLiteral("Brufen"));
    EXPECT_EQ(generic->Text(), QStringLiteral("ibuprofen"));
    EXPECT_TRUE(text(w, "txtGI")->toPlainText().isEmpty());

    choose(w, "BCProduct", QStringLiteral("Plaster"));
    EXPECT_EQ(generic->ListIndex(), -1);
    EXPECT_EQ(child<QLabel>(w, "lblGeneric")->text().mid(14), QString());
    EXPECT_FALSE(text(w, "txtGI")->isReadOnly());
    text(w, "txtGI")->setPlainText(QStringLiteral("orphan"));
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Select a Generic Name")});
    messages.clear();
    generic->setText(QStringLiteral("Parac"));  // text typed, nothing chosen
    button(w, "CmdSave")->setEnabled(true);
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Select a Generic Name or Product doesn't have Generic Id ")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pharmachology")), 1);
    EXPECT_EQ(text(w, "txtGI")->toPlainText(), QStringLiteral("orphan"));
}

// Enter in a pick list with a chosen generic name opens Edit; a failed write
// is reported and the typed note stays for another try; all-empty texts are
// refused; without the menu's rights Edit and Save refuse.
TEST_F(PharmacologyTest, RefusalsAndFailedWritesKeepTheTypedNote) {
    frmPharmaChology* w = openWindow();
    choose(w, "BCGeneric", QStringLiteral("Amoxicillin"));
    auto* generic = child<BCombo>(w, "BCGeneric");
    generic->setFocus();
    pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_TRUE(button(w, "cmdedit")->isEnabled());
    EXPECT_TRUE(text(w, "txtGI")->hasFocus()) << "the focus ends on the shown tab's text";

    click(w, "cmdedit");
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Enter valid data.")});

    conn().execute(QStringLiteral("CREATE TRIGGER t_pharma_fails BEFORE INSERT ON pharmachology FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk quota'"));
    messages.clear();
    QTest::keyClicks(text(w, "txtGI"), QStringLiteral("Penicillin"));
    click(w, "CmdSave");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("disk quota"))) << messages[0].toStdString();
    EXPECT_EQ(text(w, "txtGI")->toPlainText(), QStringLiteral("Penicillin"));
    EXPECT_EQ(generic->Text(), QStringLiteral("Amoxicillin"));
    EXPECT_TRUE(button(w, "CmdSave")->isEnabled());
    conn().execute(QStringLiteral("DROP TRIGGER t_pharma_fails"));

    loginWithoutRights();
    messages.clear();
    click(w, "CmdSave");
    button(w, "cmdedit")->setEnabled(true);
    click(w, "cmdedit");
    EXPECT_EQ(messages, QStringList(2, RightsHook::kNoRightMessage));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pharmachology WHERE GenericId = 'G3'")), 0);
    EXPECT_TRUE(button(w, "CmdSave")->isEnabled()) << "a refused Edit changes nothing";
}

// Tools > Pharmacology opens the window by this name; each text takes 65535 characters.
TEST_F(PharmacologyTest, IsRegisteredAndEachTextHoldsItsLimit) {
    registerMastersWindows();
    EXPECT_TRUE(WindowRegistry::isRegistered(QStringLiteral("frmPharmaChology")));
    const QString longText(frmPharmaChology::kTextLimit + 10, QLatin1Char('x'));
    frmPharmaChology* w = openWindow();
    choose(w, "BCGeneric", QStringLiteral("Amoxicillin"));
    text(w, "txtInt")->setPlainText(longText);
    EXPECT_EQ(text(w, "txtInt")->toPlainText().size(), frmPharmaChology::kTextLimit);
    click(w, "CmdSave");
    EXPECT_EQ(stored("Interactions", "G3").size(), frmPharmaChology::kTextLimit);
}
