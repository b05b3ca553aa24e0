#include "core/db/Connection.h"
#include "core/ui/ListFilling.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QWidget>

namespace {

// Message boxes answered and recorded instead of shown.
class ShownBoxes {
public:
    ShownBoxes() {
        old_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return MsgBox::Ok;
        });
    }
    ~ShownBoxes() { MsgBox::setHandler(old_); }
    QList<MsgBox::Request> boxes;

private:
    MsgBox::Handler old_;
};

QStringList texts(const BCombo& list) {
    QStringList t;
    for (int i = 0; i < list.ListCount(); ++i) t << list.List(i) + "=" + list.ItemText(i);
    return t;
}

}  // namespace

class ListFillingTest : public CompanyDbTest {
protected:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        conn().execute("INSERT INTO area (AreaCode, AreaName) VALUES ('A2', 'South'), ('A1', 'North')");
        conn().execute("INSERT INTO salesrep (RepCode, RepName) VALUES ('S1', NULL)");
        conn().execute("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, ' Branch ', ' BR ')");
    }
    void SetUp() override { conn().clearErrors(); }
};

TEST_F(ListFillingTest, FillCodeNameAddsNameCodeAndNumber) {
    BCombo list;
    sbFillCodeName(conn(), " area ", "AreaCode", "AreaName", &list, true, "order by AreaName", 5);
    EXPECT_EQ(texts(list), (QStringList{"North=A1", "South=A2"}));
    EXPECT_EQ(list.ItemData(1), 5);

    // Without the clear flag the rows come again after the ones there.
    sbFillCodeName(conn(), "area", "AreaCode", "AreaName", &list, false, "where AreaCode = 'A2'", 7);
    EXPECT_EQ(texts(list), (QStringList{"North=A1", "South=A2", "South=A2"}));
    EXPECT_EQ(list.ItemData(2), 7);
    sbFillCodeName(conn(), "area", "AreaCode", "AreaName", &list, false, "where 1 = 0", 0);
    EXPECT_EQ(list.ListCount(), 3);

    // A null name gives an empty text.
    sbFillCodeName(conn(), "salesrep", "RepCode", "RepName", &list, true, "", 0);
    EXPECT_EQ(texts(list), (QStringList{"=S1"}));
}

TEST_F(ListFillingTest, FillFailuresAreShownAndKeepWhatWasAdded) {
    ShownBoxes shown;
    BCombo list;
    list.AddItem("kept");
    sbFillCodeName(conn(), "area` where 1;--", "AreaCode", "AreaName", &list, false, "", 0);
    sbFillCodeName(conn(), "area", "AreaCode", "AreaName", &list, false, "order by nosuchcolumn", 0);
    EXPECT_EQ(texts(list), (QStringList{"kept="}));
    sbFillList(conn(), &list, "select nosuch from area");
    EXPECT_EQ(list.ListCount(), 0);  // the list was emptied first
    sbFillCodeName(conn(), "area", "AreaCode", "AreaName", nullptr, true, "", 0);
    ASSERT_EQ(shown.boxes.size(), 4);
    for (const MsgBox::Request& r : shown.boxes) {
        EXPECT_EQ(r.title, "Corvena");
        EXPECT_EQ(r.icon, MsgBox::Information);
    }
    EXPECT_TRUE(shown.boxes.at(1).text.contains("nosuchcolumn"));
}

TEST_F(ListFillingTest, FillListTakesCodeThenName) {
    BCombo list;
    list.AddItem("old");
    sbFillList(conn(), &list, "select AreaCode, AreaName from area order by AreaCode");
    EXPECT_EQ(texts(list), (QStringList{"North=A1", "South=A2"}));
}

TEST_F(ListFillingTest, DepotListSelectsTheDefaultDepot) {
    const qint16 savedDepot = gDefaultDepot;
    const bool savedSwitch = gBlnDepot;
    BCombo list;

    gDefaultDepot = 2;
    gBlnDepot = false;
    sbFillDepot(conn(), &list);
    ASSERT_EQ(list.ListCount(), 2);
    const int branch = list.ItemTextIndex("BR");  // codes and names trimmed
    ASSERT_GE(branch, 0);
    EXPECT_EQ(list.List(branch), "Branch");
    EXPECT_EQ(list.ItemData(branch), 2);
    EXPECT_EQ(list.ListIndex(), branch);
    EXPECT_FALSE(list.isEnabled());
    EXPECT_FALSE(list.TabStop());

    // A stored voucher of another depot: selected, still locked while depot-wise working is off.
    sbSelectItemData(&list, 1);
    EXPECT_EQ(list.ItemData(list.ListIndex()), 1);
    EXPECT_FALSE(list.isEnabled());

    gBlnDepot = true;
    sbSelectItemData(&list, 2);
    EXPECT_TRUE(list.isEnabled());
    EXPECT_TRUE(list.TabStop());

    // A default depot that does not exist: nothing selected, the switches untouched.
    gDefaultDepot = 9;
    gBlnDepot = false;
    sbFillDepot(conn(), &list);
    EXPECT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_TRUE(list.isEnabled());

    gDefaultDepot = savedDepot;
    gBlnDepot = savedSwitch;
}

// A block lists the ledgers of its heads and the heads below them by name, with
// its item data; names and codes are kept, trimmed, or only the codes trimmed.
TEST_F(ListFillingTest, LedgerBlocksListTheirHeadTreesByNameTrimmedAsAsked) {
    conn().execute("INSERT INTO accounthead (HeadCode, HeadName, UnderHead) VALUES (950, 'Block A', 9), "
                   "(951, 'Below A', 950), (952, 'Block B', 9)");
    conn().execute("INSERT INTO accountledger (LedCode, LedName, HeadCode) VALUES (' P1', ' Padded', 951), "
                   "('Z1', 'Zeta', 950), ('B1', 'Beta', 952)");
    const struct {
        bool trimmed, codesTrimmed;
        QStringList texts;
    } cases[] = {
        {false, false, {" Padded= P1", "Zeta=Z1", "Beta=B1"}},
        {true, false, {"Padded=P1", "Zeta=Z1", "Beta=B1"}},
        {false, true, {" Padded=P1", "Zeta=Z1", "Beta=B1"}},
    };
    BCombo list;
    list.AddItem("left over");
    for (const auto& c : cases) {
        sbFillLedgerBlocks(conn(), &list,
                           {{{950}, 0, c.trimmed, c.codesTrimmed}, {{952}, 1, c.trimmed, c.codesTrimmed}});
        EXPECT_EQ(texts(list), c.texts) << c.trimmed << c.codesTrimmed;
        ASSERT_EQ(list.ListCount(), 3);
        EXPECT_EQ(list.ItemData(1), 0);
        EXPECT_EQ(list.ItemData(2), 1);
    }
}

TEST_F(ListFillingTest, SalesmanListSelectsTheDefaultSalesman) {
    QWidget window;
    auto* list = new BCombo(&window);
    list->setObjectName("bcSalesMan");
    for (const char* code : {"S1", "S2"}) {
        list->AddItem(QStringLiteral("Rep %1").arg(code));
        list->setItemText(list->NewIndex(), code);
    }
    int clicks = 0;
    QObject::connect(list, &BCombo::Click, [&] { ++clicks; });
    auto setDefault = [&](const QVariant& v) {
        conn().execute("UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'Salesman' AND ParamType = 4", {v});
    };

    setDefault("S2");
    sbFillSalesman(conn(), &window);
    EXPECT_EQ(list->ListIndex(), 1);
    setDefault("S9");
    sbFillSalesman(conn(), &window);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(clicks, 2);

    list->setListIndex(0);
    setDefault(QVariant());  // null: nothing changes
    sbFillSalesman(conn(), &window);
    EXPECT_EQ(list->ListIndex(), 0);

    setDefault("S1");
    QWidget other;
    EXPECT_ANY_THROW(sbFillSalesman(conn(), &other));  // a window without the list
    setDefault("");
}

TEST_F(ListFillingTest, CheckBoxSettingsPerUser) {
    ShownBoxes shown;
    const QString key = "TestSInvoice";
    DeleteSetting("Standard", key);
    QCheckBox box;
    box.setChecked(true);
    sbGetChkSetting(&box, key);  // never saved: the box stays
    EXPECT_TRUE(box.isChecked());

    struct Case {
        const char* stored;
        Qt::CheckState start;
        Qt::CheckState expected;
    } cases[] = {
        {"0", Qt::Checked, Qt::Unchecked},  {"1", Qt::Unchecked, Qt::Checked},
        {"2", Qt::Unchecked, Qt::Checked},  {" 0 ", Qt::Checked, Qt::Unchecked},
        {"abc", Qt::Checked, Qt::Checked},  {"abc", Qt::Unchecked, Qt::Unchecked},
    };
    for (const Case& c : cases) {
        SaveSetting("Standard", key, c.stored);
        box.setCheckState(c.start);
        sbGetChkSetting(&box, key);
        EXPECT_EQ(box.checkState(), c.expected) << c.stored;
    }

    box.setTristate(true);
    for (auto [state, stored] : {std::pair{Qt::Unchecked, "0"}, {Qt::Checked, "1"}, {Qt::PartiallyChecked, "2"}}) {
        box.setCheckState(state);
        sbSaveChkSetting(&box, key);
        EXPECT_EQ(GetSetting("Standard", key), stored);
    }
    sbSaveChkSetting(nullptr, key);
    ASSERT_EQ(shown.boxes.size(), 1);
    EXPECT_EQ(shown.boxes.at(0).title, "Corvena");
    DeleteSetting("Standard", key);
}

TEST_F(ListFillingTest, ColumnWidthsPerWindowAndColumn) {
    DeleteSetting("Journal Entry\\ColWidths");
    EXPECT_EQ(GiveColWidth("Journal Entry", "Debit"), 0);
    sbSaveColWidths("Journal Entry", "Debit", 1875);
    sbSaveColWidths("Journal Entry", "Credit", 900);
    EXPECT_EQ(GiveColWidth("Journal Entry", "Debit"), 1875);
    EXPECT_EQ(GiveColWidth("Journal Entry", "Credit"), 900);
    EXPECT_EQ(GetSetting("Journal Entry\\ColWidths", "Debit"), "1875");
    SaveSetting("Journal Entry\\ColWidths", "Comment", "1200abc");
    EXPECT_EQ(GiveColWidth("Journal Entry", "Comment"), 1200);

    // Both blank: nothing stored, 0 given.
    sbSaveColWidths(" ", "", 500);
    EXPECT_EQ(GiveColWidth(" ", ""), 0);
    // One blank still counts.
    sbSaveColWidths("", "Account", 777);
    EXPECT_EQ(GiveColWidth("", "Account"), 777);
    DeleteSetting("Journal Entry\\ColWidths");
    DeleteSetting("\\ColWidths");
}
