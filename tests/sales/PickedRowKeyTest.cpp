#include "OlderSalesFixture.h"

#include "sales/frmnewsales.h"

#include "core/ui/ComboPick.h"

#include <QAbstractItemView>

using namespace oldersales;

// A pick stands for the row picked, by its key: where two salesmen, areas,
// doctors or working companies share a name, the document keeps the code of
// the one picked (the second here), never the first of that name; a name
// typed that several rows have is refused by the save, naming what to pick.
class PickedRowKeyTest : public OlderSalesTest {
protected:
    void SetUp() override {
        OlderSalesTest::SetUp();
        gBlnSalesman = gBlnArea = gBlnInsurance = gBlnDoctor = true;
        exec("DELETE FROM employee WHERE Empid IN ('S1', 'S2')");
        exec("INSERT INTO employee (Empid, EmpName, Dept, SalesMan) VALUES ('S1', 'Ravi Kumar', 'Sales', 1), "
             "('S2', 'Ravi Kumar', 'Sales', 1)");
        exec("DELETE FROM area");
        exec("INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North'), ('A2', 'North')");
        exec("DELETE FROM Doctors");
        exec("INSERT INTO Doctors (DoctCode, DoctName) VALUES ('DR1', 'Dr Rao'), ('DR2', 'Dr Rao'), ('DR3', 'Dr Iyer')");
        exec("DELETE FROM Insurance");
        exec("DELETE FROM AccountLedger WHERE LedCode IN ('W1', 'W2')");
        exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, FLAG) VALUES "
             "('W1', 'Acme Works East', 9, 0, 0), ('W2', 'Acme Works West', 9, 0, 0)");
        exec("INSERT INTO Insurance (CompanyID, CompanyName, CompanyType, companyaddress, InsuranceID, AccountCode) "
             "VALUES (11, 'Acme Works', 'Working', '', 0, 'W1'), (12, 'Acme Works', 'Working', '', 0, 'W2')");
    }
    void TearDown() override {
        exec("DELETE FROM employee WHERE Empid IN ('S1', 'S2')");
        OlderSalesTest::TearDown();
    }
    // The entry of that code picked as a user does: F4, Down to it, Enter.
    void pickCode(BCombo* list, const char* code) {
        ASSERT_TRUE(list && list->isVisible()) << code;
        const int i = list->ItemTextIndex(QString::fromLatin1(code));
        ASSERT_GE(i, 1) << code << " is listed after the other of its name";
        list->setFocus();
        QTest::keyClick(list->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(list->lineEdit(), Qt::Key_Backspace);
        QTest::keyClick(list->lineEdit(), Qt::Key_F4);
        for (int k = 0; k <= i; ++k) QTest::keyClick(focused(), Qt::Key_Down);
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_EQ(list->ListIndex(), i);
        // Leaving the box keeps the entry picked.
        QTest::keyClick(list->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(list->ItemText(list->PickedIndex()), QString::fromLatin1(code));
    }
    // The doctor of that list row picked in an editable combo box by keys (Down from the top).
    static void pickRow(QComboBox* box, int row) {
        ASSERT_TRUE(box && box->isVisible());
        box->setFocus();
        box->setCurrentIndex(-1);
        for (int k = 0; k <= row; ++k) QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_EQ(box->currentIndex(), row);
    }
    static void typeName(QWidget* box, const char* name) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(box) ? qobject_cast<QLineEdit*>(box) : box->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(name));
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    static QString stored(const char* type) {
        return text(QStringLiteral("SELECT CONCAT_WS('|', Repcode, AreaCode, CompanyLed, DoctCode) FROM "
                                   "TransactionMaster WHERE TransType = ?"),
                    {QString::fromLatin1(type)});
    }
};

TEST_F(PickedRowKeyTest, TheDocumentKeepsTheKeyOfTheRowPicked) {
    const struct {
        const char* window;
        const char* type;
        bool comboDoctor;  // the doctor is an editable combo box (else a pick box)
    } windows[] = {{"frmSalesInvoice", "SI", true}, {"frmSalesEstimation", "PS", false}};
    for (const auto& c : windows) {
        SCOPED_TRACE(c.window);
        Boxes boxes;
        open(c.window);
        pick("bcPartyAcc", "Ravi Stores");
        pickCode(child<BCombo>("bcSalesMan"), "S2");
        pickCode(child<BCombo>("bcArea"), "A2");
        pickCode(child<BCombo>("bcCompany"), "W2");
        // The list by name, then code: Dr Iyer, Dr Rao (DR1), Dr Rao (DR2).
        if (c.comboDoctor) pickRow(child<QComboBox>("cboDoctor"), 2);
        else pickCode(child<BCombo>("bcDoctor"), "DR2");
        ASSERT_FALSE(HasFatalFailure());
        typeLine("P2", "Z1", "2", "0", "0");
        click("CmdSave");
        EXPECT_EQ(stored(c.type), QStringLiteral("S2|A2|W2|DR2")) << boxes.join('\n').toStdString();
    }

    // The sales window: the document its save takes.
    auto* s = new frmnewsales;
    w = s;
    s->setProperty("strType", QStringLiteral("SI"));
    RightsHook::actUnder(w, 500);
    w->show();
    QApplication::setActiveWindow(w);
    s->Form_Activate();
    pickCode(s->bcSalesMan, "S2");
    pickCode(s->bcArea, "A2");
    pickCode(s->bcCompany, "W2");
    pickRow(s->cboDoctor, s->cboDoctor->findData(QStringLiteral("DR2")));
    ASSERT_FALSE(HasFatalFailure());
    const SalesDocument d = s->document();
    EXPECT_EQ(QStringList({d.salesmanCode, d.areaCode, d.companyLedger, d.doctorCode}).join('|'),
              QStringLiteral("S2|A2|W2|DR2"));
}

// The point of sale's doctor: the second of two of one name picked, by keys,
// is the bill's; the name typed is refused by the save.
TEST_F(PickedRowKeyTest, ThePointOfSaleKeepsTheDoctorPicked) {
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "picked");
        Boxes boxes;
        open("frmPOS");
        auto* doctor = child<QComboBox>("cboDoctor");
        if (typed) typeName(doctor, "dr rao");
        else pickRow(doctor, 2);  // Dr Iyer, Dr Rao (DR1), Dr Rao (DR2)
        ASSERT_FALSE(HasFatalFailure());
        auto* code = child<QLineEdit>("TxtCode");
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("P2"));
        QTest::keyClick(code, Qt::Key_Return);
        QTest::keyClick(focused(), Qt::Key_Return);  // the batch
        ASSERT_EQ(focused(), child<QLineEdit>("TxtQty"));
        QTest::keyClicks(focused(), QStringLiteral("2"));
        for (int i = 0; i < 3; ++i) QTest::keyClick(focused(), Qt::Key_Return);  // quantity, unit, rate
        click("CmdSave");
        if (typed) {
            EXPECT_TRUE(boxes.contains(namedTwiceMessage(QStringLiteral("doctor"), QStringLiteral("dr rao")),
                                       Qt::CaseInsensitive))
                << boxes.join('\n').toStdString();
            EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE POS = 1"), QStringLiteral("1"))
                << "no bill besides the one picked before";
        } else {
            EXPECT_EQ(text("SELECT GROUP_CONCAT(DoctCode) FROM TransactionMaster WHERE POS = 1"), QStringLiteral("DR2"))
                << boxes.join('\n').toStdString();
        }
    }
}

TEST_F(PickedRowKeyTest, ANameSeveralRowsHaveTypedIsRefused) {
    const struct {
        const char* window;
        const char* box;
        const char* name;
        const char* what;
    } cases[] = {{"frmSalesInvoice", "bcArea", "north", "area"},
                 {"frmSalesInvoice", "bcSalesMan", "Ravi Kumar", "salesman"},
                 {"frmSalesInvoice", "cboDoctor", "dr rao", "doctor"},
                 {"frmSalesEstimation", "bcCompany", "Acme Works", "company"},
                 {"frmSalesEstimation", "bcDoctor", "Dr Rao", "doctor"},
                 {"frmnewsales", "bcArea", "North", "area"},
                 {"frmnewsales", "cboDoctor", "DR RAO", "doctor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.box);
        Boxes boxes;
        if (QLatin1String(c.window) == QLatin1String("frmnewsales")) {
            auto* s = new frmnewsales;
            delete w;
            w = s;
            s->setProperty("strType", QStringLiteral("SI"));
            RightsHook::actUnder(w, 500);
            w->show();
            QApplication::setActiveWindow(w);
            s->Form_Activate();
        } else {
            open(c.window);
        }
        pick("bcPartyAcc", "Ravi Stores");
        // A doctor of a name of his own, where the case is not the doctor's.
        QWidget* doctor = child("cboDoctor") ? child("cboDoctor") : child("bcDoctor");
        if (doctor != child(c.box)) typeName(doctor, "Dr Iyer");
        typeName(child(c.box), c.name);
        if (auto* list = child<BCombo>(c.box)) {
            EXPECT_EQ(list->ListIndex(), -1) << "the name picks neither row";
            EXPECT_TRUE(list->NamesSeveral());
        }
        if (QLatin1String(c.window) != QLatin1String("frmnewsales")) typeLine("P2", "Z1", "2", "0", "0");
        click("CmdSave");
        // (an editable combo box completes the name typed in the list's own letter case)
        EXPECT_TRUE(boxes.contains(namedTwiceMessage(QString::fromLatin1(c.what), QString::fromLatin1(c.name)),
                                   Qt::CaseInsensitive))
            << boxes.join('\n').toStdString();
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), QStringLiteral("0"));
    }
}
