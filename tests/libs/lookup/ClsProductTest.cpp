#include "LookupTestSupport.h"

#include "core/stock/BatchLists.h"
#include "core/hooks/LookupList.h"
#include "libs/lookup/ClsProduct.h"
#include "libs/lookup/LookupListModel.h"
#include "libs/lookup/ProductLibrary.h"
#include "libs/lookup/frmListProduct.h"
#include "platform/Clock.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

class ClsProductTest : public CompanyDbTest {
public:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        conn().execute("DELETE FROM Product");
        conn().execute(
            "INSERT INTO Product (pCode, pName, GpCode) VALUES ('10','PARA 500','G'), ('11','PARA','G'), "
            "('ABC','Amoxil','G'), ('abd','Brufen','G'), ('P1','Crocin','G'), ('P1-A','Crocin Advance','G'), "
            "('P10','Dolo','G')");
        conn().execute("CREATE TABLE ProductCopy LIKE Product");
        registerProductLibrary();
    }

protected:
    void SetUp() override {
        clearListSettings();
        sbLoadNameCaches(conn());
        products_ = dynamic_cast<ClsProduct*>(gProductCache());
        ASSERT_NE(products_, nullptr);
        w_ = frmListProduct::instance();
    }

    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < w_->productList()->count(); ++r) out << w_->productList()->cell(r, c);
        return out;
    }
    QString highlighted() const {
        const int r = w_->highlightedRow(w_->LVProductCode);
        return r < 0 ? QString() : w_->productList()->cell(r, 0);
    }
    void type(const QString& keys) { QTest::keyClicks(w_->txtProduct, keys); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w_->txtProduct, k, m); }

    CapturedBoxes boxes_;
    ClsProduct* products_ = nullptr;
    frmListProduct* w_ = nullptr;
};

const QStringList kCodes{"10", "11", "ABC", "abd", "P1", "P1-A", "P10"};

}  // namespace

TEST_F(ClsProductTest, CoreLoaderFillsTheListInOrder) {
    EXPECT_EQ(products_->connection(), &conn());
    EXPECT_EQ(column(0), kCodes);
    EXPECT_EQ(w_->productList()->caption(0), "Product Code (Alt+O)");
    EXPECT_EQ(w_->productList()->caption(1), "Product Name (Alt+N)");
    EXPECT_EQ(w_->productList()->cell(4, 1), "Crocin");
    EXPECT_TRUE(w_->LVProductCode->isVisibleTo(w_->fraProduct));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(ClsProductTest, TypeAheadUpDownAndEnter) {
    QStringList seen;
    whileShown(w_, [&] {
        seen << w_->txtProduct->text() + "|" + w_->txtProduct->selectedText() + "|" + highlighted();
        type("a");
        seen << w_->txtProduct->text() + "|" + w_->txtProduct->selectedText() + "|" + highlighted();
        type("b");
        seen << w_->txtProduct->text() + "|" + w_->txtProduct->selectedText() + "|" + highlighted();
        type("d");
        seen << w_->txtProduct->text() + "|" + w_->txtProduct->selectedText() + "|" + highlighted();
        type("z");  // nothing begins so: the typed text stays, the highlight too
        seen << w_->txtProduct->text() + "|" + w_->txtProduct->selectedText() + "|" + highlighted();
        key(Qt::Key_Up);
        seen << w_->txtProduct->text() + "|" + w_->txtProduct->selectedText() + "|" + highlighted();
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        seen << w_->txtProduct->text() + "|" + w_->txtProduct->selectedText() + "|" + highlighted();
        key(Qt::Key_Return);
    });
    products_->Show();
    EXPECT_EQ(seen, (QStringList{"10|10|10", "ABC|BC|ABC", "ABC|C|ABC", "abd||abd", "abdz||abd", "ABC|ABC|ABC",
                                 "P1|P1|P1"}));
    EXPECT_FALSE(w_->isVisible());
    EXPECT_EQ(products_->GetSelectedCode(), QVariant("P1"));
    EXPECT_EQ(products_->GetSelectedName(), QVariant("Crocin"));

    // Up on the first row and Down on the last change nothing.
    whileShown(w_, [&] {
        key(Qt::Key_Up);
        seen = QStringList{highlighted()};
        type("P10");
        key(Qt::Key_Down);
        seen << highlighted();
        key(Qt::Key_Return);
    });
    products_->Show();
    EXPECT_EQ(seen, (QStringList{"10", "P10"}));
}

TEST_F(ClsProductTest, EscGivesNullAndAnEmptiedBoxAnEmptyName) {
    whileShown(w_, [&] { key(Qt::Key_Escape); });
    products_->Show();
    EXPECT_TRUE(products_->GetSelectedCode().isNull());
    EXPECT_TRUE(products_->GetSelectedName().isNull());

    whileShown(w_, [&] {
        type("P1");
        key(Qt::Key_Backspace);
        key(Qt::Key_Backspace);
        key(Qt::Key_Return);
    });
    products_->Show();
    EXPECT_EQ(products_->GetSelectedCode(), QVariant("P1"));
    EXPECT_EQ(products_->GetSelectedName(), QVariant(""));

    // Esc on an emptied box is still Esc.
    whileShown(w_, [&] {
        key(Qt::Key_Backspace);
        key(Qt::Key_Escape);
    });
    products_->Show();
    EXPECT_TRUE(products_->GetSelectedCode().isNull());
    EXPECT_TRUE(products_->GetSelectedName().isNull());
}

TEST_F(ClsProductTest, ClickAndDoubleClickOnARow) {
    whileShown(w_, [&] {
        QTreeView* list = w_->LVProductCode;
        const QRect abd = list->visualRect(list->model()->index(3, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, abd.center());
        EXPECT_EQ(w_->txtProduct->text(), "abd");
        const QRect p1 = list->visualRect(list->model()->index(4, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, p1.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, p1.center());
    });
    products_->Show();
    EXPECT_FALSE(w_->isVisible());
    EXPECT_EQ(products_->GetSelectedCode(), QVariant("P1"));
}

TEST_F(ClsProductTest, NameColumnFirstByAltNAndByHeaderClicks) {
    whileShown(w_, [&] {
        key(Qt::Key_N, Qt::AltModifier);  // the button's access key clicks it a moment later
        EXPECT_TRUE(QTest::qWaitFor([&] { return w_->productList()->caption(0) == "Product Name (Alt+N)"; }, 10'000));
        EXPECT_EQ(w_->txtProduct->text(), "");
        type("cro");
        EXPECT_EQ(w_->txtProduct->text(), "Crocin");
        key(Qt::Key_Return);
    });
    products_->Show();
    EXPECT_EQ(products_->GetSelectedCode(), QVariant("P1"));
    EXPECT_EQ(products_->GetSelectedName(), QVariant("Crocin"));
    EXPECT_EQ(GetSetting("ProductList", "ColumnOrder"), "21");
    EXPECT_EQ(column(0).first(), "Amoxil");

    // Two clicks on the second header within a second bring the codes back (two
    // seconds apart they do not); two clicks on the first header do nothing.
    whileShown(w_, [&] {
        Clock::HeldMoment clock;
        QHeaderView* header = w_->LVProductCode->header();
        const QPoint first(header->sectionViewportPosition(0) + 5, header->height() / 2);
        const QPoint second(header->sectionViewportPosition(1) + 5, header->height() / 2);
        const auto clickAfter = [&](qint64 ms, const QPoint& at) {
            clock.pass(ms);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        };
        clickAfter(0, first);
        clickAfter(500, first);
        EXPECT_EQ(w_->productList()->caption(0), "Product Name (Alt+N)");
        clickAfter(500, second);
        EXPECT_EQ(w_->productList()->caption(0), "Product Name (Alt+N)");  // one click is not enough
        clickAfter(2000, second);
        EXPECT_EQ(w_->productList()->caption(0), "Product Name (Alt+N)") << "two seconds after the first";
        clickAfter(500, second);
        EXPECT_EQ(w_->productList()->caption(0), "Product Code (Alt+O)");
        key(Qt::Key_Escape);
    });
    products_->Show();
    EXPECT_EQ(GetSetting("ProductList", "ColumnOrder"), "12");
    EXPECT_EQ(column(0), kCodes);
}

TEST_F(ClsProductTest, StoredOrderAppliesOnReloadWithTheWidthsKept) {
    w_->CmdPName_Click();
    w_->setColumnWidth(w_->LVProductCode, 0, 1200);
    w_->setColumnWidth(w_->LVProductCode, 1, 1440);
    sbLoadNameCaches(conn());
    EXPECT_EQ(w_->productList()->caption(0), "Product Name (Alt+N)");
    EXPECT_EQ(column(0), (QStringList{"Amoxil", "Brufen", "Crocin", "Crocin Advance", "Dolo", "PARA", "PARA 500"}));
    EXPECT_EQ(column(1).first(), "ABC");
    EXPECT_DOUBLE_EQ(w_->columnWidth(w_->LVProductCode, 0), 1200);
    EXPECT_DOUBLE_EQ(w_->columnWidth(w_->LVProductCode, 1), 1440);

    // A setting that is neither order leaves the codes first.
    SaveSetting("ProductList", "ColumnOrder", "3");
    sbLoadNameCaches(conn());
    EXPECT_EQ(column(0), kCodes);
}

TEST_F(ClsProductTest, LookUpsMatchTheWholeCodeOrName) {
    struct Case {
        const char* name;
        const char* code;
    };
    const Case byName[] = {{"PARA", "11"}, {"para 500", "10"}, {"PAR", ""}, {"Crocin", "P1"},
                           {"   ", ""},     {"", ""},           {"Crocin Advance", "P1-A"}};
    const Case byCode[] = {{"Crocin", "p1"}, {"", "P1-"}, {"Dolo", "P10"}, {"", " "}, {"PARA 500", "10"}};
    for (int order = 0; order < 2; ++order) {
        for (const Case& c : byName)
            EXPECT_EQ(products_->GetCode(c.name), QVariant(c.code)) << c.name << " order " << order;
        for (const Case& c : byCode)
            EXPECT_EQ(products_->GetName(c.code), QVariant(c.name)) << c.code << " order " << order;
        w_->CmdPName_Click();
    }
}

TEST_F(ClsProductTest, UpkeepKeepsTheOrderAndTouchesOnlyTheExactCode) {
    w_->CmdPName_Click();
    products_->AddItem("P5", "Azee", "", "", Quantity());
    EXPECT_EQ(column(0).first(), "Amoxil");
    EXPECT_EQ(column(0).at(1), "Azee");
    EXPECT_EQ(w_->productList()->caption(0), "Product Name (Alt+N)");
    EXPECT_EQ(GetSetting("ProductList", "ColumnOrder"), "21");
    EXPECT_EQ(products_->GetCode("Azee"), QVariant("P5"));

    products_->DeleteItem("P1");
    EXPECT_EQ(products_->GetName("P1"), QVariant(""));
    EXPECT_EQ(products_->GetName("P1-A"), QVariant("Crocin Advance"));
    EXPECT_EQ(products_->GetName("P10"), QVariant("Dolo"));
    products_->DeleteItem("zz");
    products_->DeleteItem("P");
    EXPECT_EQ(w_->productList()->count(), 7);

    products_->UpdateItem("p1-a", "Zincovit", "", "", Quantity());
    EXPECT_EQ(products_->GetName("P1-A"), QVariant("Zincovit"));
    EXPECT_EQ(column(0).last(), "Zincovit");  // moved to its place among the names
    products_->UpdateItem("P1", "Nothing", "", "", Quantity());
    EXPECT_EQ(products_->GetCode("Nothing"), QVariant(""));

    w_->CmdPCode_Click();
    products_->AddItem("A0", "First Code", "", "", Quantity());
    EXPECT_EQ(column(0).at(2), "A0");
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(ClsProductTest, MoveMeAndWidths) {
    products_->MoveMe(1500, 3000, 1000);
    EXPECT_EQ(w_->pos(), QPoint(100, 200));
    EXPECT_DOUBLE_EQ(w_->windowWidth(), 3010);
    EXPECT_DOUBLE_EQ(w_->columnWidth(w_->LVProductCode, 0), 1000);

    products_->MoveMe(0, 0, 10920);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_EQ(boxes_.boxes[0].text, "Overflow");
    EXPECT_EQ(boxes_.boxes[0].title, "Corvena");
    EXPECT_EQ(boxes_.boxes[0].icon, int(MsgBox::Information));
    products_->MoveMe(0, 0, 10919);
    EXPECT_EQ(boxes_.boxes.size(), 1);

    // Show applies the stored widths; Enter leaves them stored as they were, Esc stores them.
    SaveSetting("ProductList", "Col1", "900");
    whileShown(w_, [&] {
        EXPECT_DOUBLE_EQ(w_->columnWidth(w_->LVProductCode, 0), 900);
        w_->setColumnWidth(w_->LVProductCode, 1, 2000);
        key(Qt::Key_Return);
    });
    products_->Show();
    EXPECT_EQ(GetSetting("ProductList", "Col2", "none"), "none");
    whileShown(w_, [&] {
        w_->setColumnWidth(w_->LVProductCode, 1, 2000);
        key(Qt::Key_Escape);
    });
    products_->Show();
    EXPECT_EQ(GetSetting("ProductList", "Col1"), "900");
    EXPECT_EQ(GetSetting("ProductList", "Col2"), "2000");
}

TEST_F(ClsProductTest, EmptyListFailuresAndProgress) {
    whileShown(w_, [&] { key(Qt::Key_Return); });
    products_->Show();
    ASSERT_EQ(products_->GetSelectedCode(), QVariant("10"));

    products_->Loaditems("ProductCopy", "PCode", "PName");
    EXPECT_EQ(w_->productList()->count(), 0);
    products_->Show();  // returns at once, nothing shown
    EXPECT_FALSE(w_->isVisible());
    EXPECT_EQ(products_->GetSelectedCode(), QVariant("10"));

    conn().execute("INSERT INTO ProductCopy (pCode, pName, GpCode) SELECT LPAD(seq, 5, '0'), CONCAT('Item ', seq), 'G' "
                   "FROM seq_1_to_2500");
    QStringList captions;
    products_->Fillitems("ProductCopy", "PCode", "PName", [&](const QString& c) { captions << c; });
    EXPECT_EQ(captions, (QStringList{"Analyzing Environment...", "Initialising Database..."}));
    EXPECT_EQ(w_->productList()->count(), 2500);

    products_->Loaditems("NoSuchTable", "PCode", "PName");
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_EQ(boxes_.boxes[0].title, "Corvena");
    EXPECT_EQ(boxes_.boxes[0].icon, int(MsgBox::Information));
    EXPECT_EQ(w_->productList()->count(), 0);
    products_->Loaditems("Product`; DROP TABLE Product; --", "PCode", "PName");
    EXPECT_EQ(boxes_.boxes.size(), 2);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM Product").toInt(), 7);
}

// The list of what a text names: only the products whose code or name holds
// it, the first highlighted; the keys and the type-ahead keep to them; a text
// naming none shows nothing. The next showing lists every product again.
TEST_F(ClsProductTest, ShowMatchingListsWhatTheTextNames) {
    QStringList seen;
    whileShown(w_, [&] {
        QStringList shown;
        for (int r = 0; r < w_->productList()->count(); ++r)
            if (w_->productRowShown(r)) shown << w_->productList()->cell(r, 0);
        seen << shown.join(",") << highlighted();
        key(Qt::Key_Down);
        seen << highlighted();
        key(Qt::Key_Down); // the last shown row: Down stays
        seen << highlighted();
        key(Qt::Key_Up);
        seen << highlighted();
        w_->txtProduct->clear();
        type("P1"); // type-ahead to the first shown row beginning so
        seen << highlighted();
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(products_->ShowMatching("cROCIN"));
    EXPECT_EQ(seen, (QStringList{"P1,P1-A", "P1", "P1-A", "P1-A", "P1", "P1"}));
    EXPECT_EQ(products_->GetSelectedCode(), QVariant("P1"));

    EXPECT_FALSE(products_->ShowMatching("zzz"));
    EXPECT_FALSE(w_->isVisible());
    whileShown(w_, [&] {
        seen = QStringList{QString::number(!w_->productRowShown(0))};
        key(Qt::Key_Escape);
    });
    products_->Show();
    EXPECT_EQ(seen, QStringList{"0"});
}

// A double click takes the row under the mouse, whichever row the keys highlighted.
TEST_F(ClsProductTest, ADoubleClickTakesTheRowUnderTheMouse) {
    whileShown(w_, [&] {
        type("P10");
        ASSERT_EQ(highlighted(), "P10");
        QTreeView* list = w_->LVProductCode;
        const QPoint abc = list->visualRect(list->model()->index(2, 1)).center();
        // The double click's second press as the window system sends it, with no single click before.
        QMouseEvent press(QEvent::MouseButtonPress, abc, list->viewport()->mapToGlobal(abc), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent twice(QEvent::MouseButtonDblClick, abc, list->viewport()->mapToGlobal(abc),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
        QApplication::sendEvent(list->viewport(), &twice);
    });
    products_->Show();
    EXPECT_FALSE(w_->isVisible());
    EXPECT_EQ(products_->GetSelectedCode(), QVariant("ABC"));
    EXPECT_EQ(products_->GetSelectedName(), QVariant("Amoxil"));
}

// A maker's fourteen-digit code shows whole, and so do both captions with
// their keys' hints ("(Alt+N)"), with the codes first and with the names
// first; a name longer than its column is cut at its end, its width kept.
TEST_F(ClsProductTest, TheListShowsEveryCodeAndCaptionWhole) {
    products_->AddItem("00123456789012", "PARACETAMOL 500 MG TABLETS STRIP OF TEN", "", "", Quantity());
    for (const bool namesFirst : {false, true}) {
        SCOPED_TRACE(namesFirst);
        if (namesFirst) w_->CmdPName_Click();
        QStringList cut;
        whileShown(w_, [&] {
            cut = cutInPickList(w_->LVProductCode, {w_->GetColIndex(1)});
            key(Qt::Key_Escape);
        });
        products_->Show();
        EXPECT_TRUE(cut.isEmpty()) << cut.join("; ").toStdString();
    }
    EXPECT_EQ(GetSetting("ProductList", "Col1"), "1200") << "the first column's width is stored as given, not as widened";
    w_->CmdPCode_Click();
    products_->DeleteItem("00123456789012");
}
