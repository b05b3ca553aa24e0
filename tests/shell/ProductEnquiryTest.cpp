#include "EnquiryFixtures.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/ui/KeyNavigation.h"
#include "platform/ControlEvents.h"
#include "shell/MenuCommands.h"
#include "shell/ShellWindows.h"
#include "shell/EnquiryPage.h"
#include "shell/ProductEnquiryRegister.h"
#include "shell/frmProductEnquiry.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include "support/ModalWindows.h"

using namespace stockfx;
using Entry = ProductEnquiryRegister::Entry;

namespace {

class ProductEnquiryTest : public EnquiryDbTest {
protected:
    void SetUp() override {
        EnquiryDbTest::SetUp();
        Connection& c = conn();
        clearStockTables(c);
        c.execute("DELETE FROM ProductEnquiry");
        c.execute("DROP TRIGGER IF EXISTS enquiry_refuses");
        c.execute("DROP TRIGGER IF EXISTS enquiry_keeps");
        addGroup(c, "1");
        addProduct(c, {.code = "P1"});  // named "Name of P1"
    }
    void TearDown() override {
        conn().execute("DROP TRIGGER IF EXISTS enquiry_refuses");
        conn().execute("DROP TRIGGER IF EXISTS enquiry_keeps");
    }
    QList<QStringList> registerRows() {
        QList<QStringList> rows;
        for (Recordset rs = conn().openRecordset("SELECT SlNo, Name, Remarks FROM ProductEnquiry ORDER BY SlNo"); !rs.eof();
             rs.moveNext())
            rows << QStringList{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString()};
        return rows;
    }
    // A statement that refuses the named row, as a failing server would.
    void failOn(const char* event, const char* name) {
        conn().execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON ProductEnquiry FOR EACH ROW "
                                      "IF %3.Name = '%4' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF")
                           .arg(QLatin1String(event[0] == 'I' ? "enquiry_refuses" : "enquiry_keeps"), QLatin1String(event),
                                QLatin1String(event[0] == 'I' ? "NEW" : "OLD"), QLatin1String(name)));
    }
};

TEST_F(ProductEnquiryTest, SaveNumbersOnFromTheLargestSerialSkipsBlanksAndRefusesMasterProducts) {
    auto r = ProductEnquiryRegister::save(conn(), {{"", ""}, {"Zinc drops", "asked twice"}, {"", ""},
                                                   {"Name of P1", "in stock"}, {"Zinc drops", ""}, {"", ""},
                                                   {"NAME OF P1 ", "as the server compares names"}});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.refused, (QStringList{"Name of P1", "NAME OF P1 "}));
    EXPECT_EQ(registerRows(), (QList<QStringList>{{"1", "Zinc drops", "asked twice"}, {"2", "Zinc drops", ""}}));

    conn().execute("DELETE FROM ProductEnquiry WHERE SlNo = 1");
    conn().execute("INSERT INTO ProductEnquiry (SlNo, Name) VALUES (7, 'Old')");
    ASSERT_TRUE(ProductEnquiryRegister::save(conn(), {{"Iron syrup", "x"}}).ok);
    EXPECT_EQ(registerRows().last(), (QStringList{"8", "Iron syrup", "x"}));
}

TEST_F(ProductEnquiryTest, AFailedSaveOrDeleteChangesNothing) {
    conn().execute("INSERT INTO ProductEnquiry (SlNo, Name) VALUES (1, 'Kept'), (2, 'Other')");
    failOn("INSERT", "Bad");
    const auto saved = ProductEnquiryRegister::save(conn(), {{"Good", ""}, {"Bad", ""}});
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(registerRows().size(), 2);

    failOn("DELETE", "Other");
    EXPECT_FALSE(ProductEnquiryRegister::remove(conn(), {"Kept", "Other"}).ok);
    EXPECT_EQ(registerRows().size(), 2);
    EXPECT_FALSE(gConn.inTransaction());
}

TEST_F(ProductEnquiryTest, ThePageBreaksAFieldOntoTheNextLineOnlyWhenItsColumnIsPassed) {
    using EnquiryPage::placeFields;
    EXPECT_EQ(placeFields({{1, "1"}, {6, QString(28, 'n')}, {35, "r"}}), "1    " + QString(28, 'n') + " r");
    EXPECT_EQ(placeFields({{1, "1"}, {6, QString(29, 'n')}, {35, "r"}}), "1    " + QString(29, 'n') + "r");
    EXPECT_EQ(placeFields({{1, "1"}, {6, QString(30, 'n')}, {35, "r"}}),
              "1    " + QString(30, 'n') + "\r\n" + QString(34, ' ') + "r");
    EXPECT_EQ(placeFields({{1, "12345"}, {6, "name"}}), "12345name");
    EXPECT_EQ(placeFields({{1, "123456"}, {6, "name"}}), "123456\r\n     name");
    const QByteArray page = EnquiryPage::page("Remarks", {{"1", "A", "B"}});
    const QByteArray rule(64, '-');
    EXPECT_EQ(page, rule + "\r\nSNo  Product" + QByteArray(22, ' ') + "Remarks\r\n" + rule + "\r\n1    A" +
                        QByteArray(28, ' ') + "B\r\n" + rule + "\r\n");
}

class EnquiryWindowTest : public ProductEnquiryTest {
protected:
    void SetUp() override {
        ProductEnquiryTest::SetUp();
        w = new frmProductEnquiry;
        RightsHook::actUnder(w, 45);  // as F5 in a window of menu id 45 opens it
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        grid = w->findChild<FlexGrid*>("flxEnquiry");
    }
    void TearDown() override {
        delete w.data();
        ProductEnquiryTest::TearDown();
    }
    QWidget* focus() { return QApplication::focusWidget(); }
    void type(const QString& text) { QTest::keyClicks(focus(), text); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), k, m); }
    void click(const char* name) { QTest::mouseClick(w->findChild<QPushButton*>(name), Qt::LeftButton); }
    QStringList column(int c) {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r) out << grid->TextMatrix(r, c);
        return out;
    }
    QPointer<frmProductEnquiry> w;
    FlexGrid* grid = nullptr;
};

TEST_F(EnquiryWindowTest, RowsAreTypedWithTheKeysAndShiftDeleteRenumbers) {
    EXPECT_EQ(focus()->objectName(), "txtProduct");
    type("Alpha");
    key(Qt::Key_Return);
    EXPECT_EQ(focus()->objectName(), "TxtRemarks");
    type("first");
    key(Qt::Key_Return);  // last row: a new row
    type("Beta");
    key(Qt::Key_Return);
    key(Qt::Key_Return, Qt::ShiftModifier);  // a new row at the end
    type("Gamma");
    EXPECT_EQ(column(1), (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(column(2), (QStringList{"first", "", ""}));
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3"}));

    key(Qt::Key_Up);
    key(Qt::Key_Up);
    key(Qt::Key_Up);  // row 1 already: nothing
    EXPECT_EQ(grid->Row(), 1);
    key(Qt::Key_Down);
    key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(column(1), (QStringList{"Alpha", "Gamma"}));
    EXPECT_EQ(column(0), (QStringList{"1", "2"}));
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(EnquiryWindowTest, SaveStoresTheRowsAndAFailedSaveKeepsThemTyped) {
    type("Alpha");
    key(Qt::Key_Return);
    type("r1");
    key(Qt::Key_Return);
    type("Name of P1");
    {
        MsgAnswers boxes;
        click("CmdSave");
        EXPECT_EQ(boxes.texts(), QStringList{"The product already exists"});
    }
    EXPECT_EQ(registerRows(), (QList<QStringList>{{"1", "Alpha", "r1"}}));
    EXPECT_EQ(column(1), QStringList{""});  // emptied after the save

    failOn("INSERT", "Bad");
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCol(1);
    type("Bad");
    MsgAnswers boxes;
    click("CmdSave");
    EXPECT_EQ(boxes.texts(), QStringList{"cannot save"});
    EXPECT_EQ(column(1), QStringList{"Bad"});
    EXPECT_EQ(registerRows().size(), 1);
}

TEST_F(EnquiryWindowTest, PrintLoadsTheRegisterSendsThePageAndDeleteRemovesWhatIsShown) {
    conn().execute("INSERT INTO ProductEnquiry (SlNo, Name, Remarks) VALUES (5, 'Alpha', 'r1'), (9, 'Beta', NULL)");
    PrintCapture printer;
    {
        MsgAnswers boxes({MsgBox::Yes});
        click("CmdPrint");
        EXPECT_EQ(boxes.texts(), QStringList{"Do you want to Print "});
    }
    EXPECT_FALSE(w->findChild<QPushButton*>("CmdSave")->isEnabled());
    EXPECT_FALSE(w->findChild<QPushButton*>("CmdPrint")->isEnabled());
    EXPECT_EQ(column(0), (QStringList{"1", "2"}));
    const QByteArray page = printer.lastPage();
    EXPECT_TRUE(page.contains("\r\n1    Alpha" + QByteArray(24, ' ') + "r1\r\n2    Beta")) << page.toStdString();

    MsgAnswers boxes({MsgBox::Yes});
    click("CmdDelete");
    EXPECT_EQ(boxes.texts(), QStringList{"Do you want to Delete the Product"});
    EXPECT_TRUE(registerRows().isEmpty());
    EXPECT_EQ(column(0), QStringList{"1"});
}

TEST_F(EnquiryWindowTest, APrintTheCommandRefusesIsReported) {
    PrintCapture printer;
    printer.setCommand("false {file}");
    conn().execute("INSERT INTO ProductEnquiry (SlNo, Name) VALUES (1, 'Alpha')");
    MsgAnswers boxes({MsgBox::Yes});
    click("CmdPrint");
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_TRUE(boxes.requests[1].text.startsWith("The printer refused the print")) << boxes.requests[1].text.toStdString();
}

// With no printer set the register's page goes to the print preview, drawn as
// the printer would print it; nothing reaches the print command.
TEST_F(EnquiryWindowTest, WithNoPrinterThePagePrintsThroughThePreview) {
    PrintCapture printer;
    printer.setCommand("false {file}");
    gPrinterPort.clear();
    conn().execute("INSERT INTO ProductEnquiry (SlNo, Name, Remarks) VALUES (5, 'Alpha', 'r1'), (9, 'Beta', NULL)");
    const auto preview = nextPreviewIntoPdf(printer.dir.filePath("enquiry.pdf"));
    MsgAnswers boxes({MsgBox::Yes});
    click("CmdPrint");
    EXPECT_EQ(boxes.texts(), QStringList{"Do you want to Print "});
    ASSERT_TRUE(preview->shown);
    EXPECT_EQ(preview->pages, 1);
    EXPECT_TRUE(preview->title.startsWith("Product Enquiry")) << preview->title.toStdString();
    EXPECT_EQ(preview->missing({"SNo Product Remarks", "1 Alpha r1 2 Beta"}), QStringList()) << preview->text().toStdString();
}

TEST_F(EnquiryWindowTest, EachButtonChecksItsRightWhenItRuns) {
    conn().execute("INSERT INTO ProductEnquiry (SlNo, Name) VALUES (1, 'Kept')");
    PrintCapture printer;
    type("Alpha");
    // Without its right, and acting under no menu at all, every press is refused.
    for (const bool underNoMenu : {false, true}) {
        RightsHook::buttonRight = [](int, QChar) { return false; };
        if (underNoMenu) {
            RightsHook::actUnder(w, -1);
            RightsHook::buttonRight = [](int, QChar) { return true; };
        }
        MsgAnswers boxes({MsgBox::Yes, MsgBox::Yes, MsgBox::Yes});
        click("CmdSave");
        click("CmdDelete");
        click("CmdPrint");
        EXPECT_EQ(boxes.texts(), QStringList(3, RightsHook::kNoRightMessage));
        EXPECT_EQ(registerRows().size(), 1);
        EXPECT_TRUE(printer.pages().isEmpty());
        EXPECT_EQ(column(1), QStringList{"Alpha"});
    }
}

TEST_F(EnquiryWindowTest, EscClosesTheWindow) {
    type("Alpha");
    key(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

}  // namespace

namespace {

TEST(EnquiryRegistrationTest, F5InAnEntryWindowOpensTheRegisterAndTheMenusFindTheirWindows) {
    registerShellWindows();
    for (const char* item : {"mnutoolssearch", "mnuShortKeys"}) {
        const ShellCommand::Command* command = MenuCommands::find(QString::fromLatin1(item));
        ASSERT_TRUE(command) << item;
        EXPECT_TRUE(MenuCommands::available(*command)) << item;
    }
    QWidget entry;
    entry.setObjectName("frmnewsales");
    RightsHook::actUnder(&entry, 45);
    auto* box = new QLineEdit(&entry);
    entry.show();
    QApplication::setActiveWindow(&entry);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&entry));
    QObject::connect(ControlEvents::of(box), &ControlEvents::KeyDown,
                     [&entry](int& code, int& shift) { sbKeyNavigate(code, &entry, shift); });
    box->setFocus();

    QVariant menuId;
    bool shown = false;
    whenShown("frmProductEnquiry", [&](QWidget* enquiry) {
        shown = enquiry->isModal();
        menuId = enquiry->property("menuId");
        QPointer<QWidget> guard(enquiry);
        QTest::keyClick(enquiry->findChild<QLineEdit*>("txtProduct"), Qt::Key_Escape);
        if (guard && guard->isVisible()) guard->close();  // never leave a modal window waiting
    });
    QTest::keyClick(box, Qt::Key_F5);
    EXPECT_TRUE(shown);
    EXPECT_EQ(menuId, QVariant(45));  // the register acts under the window it was opened from
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowRegistry::existingWindow("frmProductEnquiry"));
    delete WindowRegistry::window("frmsearch");
}

}  // namespace
