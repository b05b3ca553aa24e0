#include "EnquiryFixtures.h"
#include "support/BooksCheck.h"

#include "core/hooks/RightsHook.h"
#include "platform/BCombo.h"
#include "core/stock/ChemComb.h"
#include "shell/ProductSearch.h"
#include "shell/frmsearch.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace stockfx;

namespace {

// A combination as the product master writes it.
QString comb(const QStringList& ids) { return joinChemComb(ids); }

class SearchCombinationTest : public EnquiryDbTest {
public:
    static void SetUpTestSuite() {
        EnquiryDbTest::SetUpTestSuite();
        BooksCheck::leaveUnchecked("product stock stood by hand for the search", BooksCheck::ProductStock | BooksCheck::BatchStock);
        Connection& c = conn();
        clearStockTables(c);
        addGroup(c, "1");
        c.execute("INSERT INTO genericnames (GenericID, GenericName, chemical) VALUES "
                  "('G1', 'Paracetamol', 0), ('G2', 'Ibuprofen', 0), "
                  "('1', 'Chem one', 1), ('11', 'Chem eleven', 1), ('21', 'Chem twenty-one', 1), ('2', 'Chem two', 1)");
        const QList<QPair<QString, QStringList>> products = {
            {"A1", {"1", "2"}}, {"A11", {"11"}}, {"A21", {"21", "2"}}, {"A2", {"2", "1"}}, {"NONE", {}},
        };
        for (const auto& [code, ids] : products) {
            addProduct(c, {.code = code, .stock = 4, .generic = code == "A1" ? "G1" : ""});
            c.execute("UPDATE product SET chemcomb = ? WHERE pCode = ?", {ids.isEmpty() ? sqlNull() : QVariant(comb(ids)), code});
        }
    }

protected:
    static QStringList codes(const QList<QStringList>& rows) {
        QStringList out;
        for (const QStringList& r : rows) out << r.value(0);
        out.sort();
        return out;
    }
};

TEST_F(SearchCombinationTest, ChosenChemicalsMatchWholeIdentifiersOnly) {
    using ProductSearch::byChemicals;
    EXPECT_EQ(codes(byChemicals(conn(), {"1"})), (QStringList{"A1", "A2"}));  // not 11 or 21
    EXPECT_EQ(codes(byChemicals(conn(), {"11"})), QStringList{"A11"});
    EXPECT_EQ(codes(byChemicals(conn(), {"21"})), QStringList{"A21"});
    EXPECT_EQ(codes(byChemicals(conn(), {"2", "1"})), (QStringList{"A1", "A2"}));
    EXPECT_EQ(codes(byChemicals(conn(), {"1%"})), QStringList{});  // a value, never a pattern
    EXPECT_EQ(byChemicals(conn(), {}).size(), 5);
    const QList<QStringList> generic = ProductSearch::byGenericName(conn(), "G1");
    ASSERT_EQ(generic.size(), 1);
    EXPECT_EQ(generic[0], (QStringList{"A1", "Name of A1", "4.000"}));
}

class SearchWindowTest : public SearchCombinationTest {
protected:
    void SetUp() override {
        SearchCombinationTest::SetUp();
        unexpected = std::make_unique<MsgAnswers>();
        w = new frmsearch;
        RightsHook::actUnder(w, 204);  // as Tools > Search Combination opens it
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override { delete w.data(); }
    template <typename T>
    T* get(const char* name) { return w->findChild<T*>(name); }
    void click(const char* name) {
        QWidget* w = get<QWidget>(name);
        // An option button takes a click on its mark.
        const QPoint at = qobject_cast<QRadioButton*>(w) ? QPoint(8, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }
    QStringList shownCodes() {
        QStringList out;
        auto* grid = get<QTableWidget>("dgresult");
        for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, 0)->text();
        out.sort();
        return out;
    }
    void addChemical(const QString& name) {
        auto* list = get<BCombo>("BCchem");
        list->setListIndex(list->ListTextIndex(name));
        click("Cmdadd");
    }
    QPointer<frmsearch> w;
    std::unique_ptr<MsgAnswers> unexpected;  // no box may wait for a user
};

TEST_F(SearchWindowTest, FindsByGenericNameAndByEveryChosenChemical) {
    EXPECT_FALSE(get<QPushButton>("CmdPrint")->isEnabled());
    {
        MsgAnswers boxes;
        click("cmdShow");
        EXPECT_EQ(boxes.texts(), QStringList{"Select GenericName"});
        EXPECT_FALSE(get<QPushButton>("CmdPrint")->isEnabled());
    }
    get<BCombo>("bcGenericName")->setListIndex(get<BCombo>("bcGenericName")->ListTextIndex("Paracetamol"));
    click("cmdShow");
    EXPECT_EQ(shownCodes(), QStringList{"A1"});

    click("optChemical");
    EXPECT_FALSE(get<BCombo>("bcGenericName")->isEnabled());
    addChemical("Chem eleven");
    addChemical("Chem one");
    addChemical("Chem one");  // already chosen
    addChemical("Chem two");
    EXPECT_EQ(get<QListWidget>("lstchem")->count(), 3);
    click("cmdShow");
    EXPECT_TRUE(get<QLabel>("lblnorec")->isVisible());
    EXPECT_EQ(get<QLabel>("lblnorec")->text(), "No Product With This Combination");

    get<QListWidget>("lstchem")->setCurrentRow(0);  // Chem eleven goes
    click("CmdRemove");
    EXPECT_EQ(w->chosenChemicals(), (QList<QPair<QString, QString>>{{"Chem one", "1"}, {"Chem two", "2"}}));
    click("cmdShow");
    EXPECT_FALSE(get<QLabel>("lblnorec")->isVisible());
    EXPECT_EQ(shownCodes(), (QStringList{"A1", "A2"}));
}

TEST_F(SearchWindowTest, PrintSendsTheResultPageAndReportsARefusal) {
    PrintCapture printer;
    click("optChemical");
    addChemical("Chem twenty-one");
    click("cmdShow");
    {
        MsgAnswers boxes({MsgBox::No});
        click("CmdPrint");
        EXPECT_TRUE(get<QPushButton>("CmdPrint")->isEnabled());
    }
    {
        MsgAnswers boxes({MsgBox::Yes});
        click("CmdPrint");
        EXPECT_EQ(boxes.texts(), QStringList{"Do you want to Print "});
    }
    EXPECT_FALSE(get<QPushButton>("CmdPrint")->isEnabled());
    const QByteArray page = printer.lastPage();
    EXPECT_TRUE(page.contains("Product" + QByteArray(22, ' ') + "Stock\r\n")) << page.toStdString();
    EXPECT_TRUE(page.contains("\r\nA21  Name of A21" + QByteArray(18, ' ') + "4.000\r\n")) << page.toStdString();

    printer.setCommand("false {file}");
    click("cmdShow");
    MsgAnswers boxes({MsgBox::Yes});
    click("CmdPrint");
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_TRUE(boxes.requests[1].text.startsWith("The printer refused the print"));

    // With no printer set the page goes to the print preview instead.
    gPrinterPort.clear();
    click("cmdShow");
    const auto preview = nextPreviewIntoPdf(printer.dir.filePath("search.pdf"));
    MsgAnswers again({MsgBox::Yes});
    click("CmdPrint");
    EXPECT_EQ(again.texts(), QStringList{"Do you want to Print "});
    ASSERT_TRUE(preview->shown);
    EXPECT_EQ(preview->pages, 1);
    EXPECT_EQ(preview->missing({"SNo Product Stock", "A21 Name of A21 4.000"}), QStringList()) << preview->text().toStdString();
}

TEST_F(SearchWindowTest, ShowClearAndPrintCheckTheirRights) {
    PrintCapture printer;
    click("optChemical");
    addChemical("Chem one");
    click("cmdShow");
    ASSERT_EQ(shownCodes(), (QStringList{"A1", "A2"}));
    RightsHook::buttonRight = [](int, QChar) { return false; };
    MsgAnswers boxes({MsgBox::Yes});
    click("cmdShow");
    click("CmdClear");
    click("CmdPrint");
    EXPECT_EQ(boxes.texts(), QStringList(3, RightsHook::kNoRightMessage));
    EXPECT_EQ(w->chosenChemicals().size(), 1);
    EXPECT_EQ(shownCodes(), (QStringList{"A1", "A2"}));
    EXPECT_TRUE(printer.pages().isEmpty());
}

}  // namespace
