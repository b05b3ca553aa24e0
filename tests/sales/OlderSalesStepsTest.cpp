#include "OlderSalesFixture.h"

#include "core/ui/EntryWindowParts.h"
#include "core/ui/ListFilling.h"
#include "platform/DatePicker.h"
#include "platform/Settings.h"
#include "sales/OlderSalesWindow.h"

#include <QTabBar>
#include <QWheelEvent>

using namespace oldersales;

namespace {

// The older forms: the window, the form its documents are saved under, their kind.
struct OlderForm {
    const char* window;
    SalesDocument::Form form;
    const char* type;
};
constexpr OlderForm kOlderForms[] = {{"frmSalesInvoice", SalesDocument::Form::OlderInvoice, "SI"},
                                     {"frmSalesEstimation", SalesDocument::Form::OlderEstimation, "PS"},
                                     {"frmSalesReturn", SalesDocument::Form::OlderReturn, "SR"}};

}  // namespace

// The steps the older sales windows take alike through their frame, driven
// by keys in each window that has them.
class OlderSalesStepsTest : public OlderSalesTest {
protected:
    // The Tab that Enter in a header list posts runs once the window is gone,
    // so it reaches no window of a later suite.
    void TearDown() override {
        delete w;
        QCoreApplication::processEvents();
        OlderSalesTest::TearDown();
    }
    QLineEdit* edit(const char* name) const {
        QWidget* box = child(name);
        return qobject_cast<QLineEdit*>(box) ? qobject_cast<QLineEdit*>(box) : box->findChild<QLineEdit*>();
    }
    // The add/less grid's cell `col` of row `r` entered.
    void adjCell(int r, int col) {
        child<QTabWidget>("stSales")->setCurrentIndex(1);
        FlexGrid* adj = grid("flxadjust");
        adj->setFocus();
        adj->setRow(r);
        adj->setCol(aSlNo);
        adj->setCol(col);
    }
    QString adjRows() const {
        QStringList rows;
        for (int r = 1; r < grid("flxadjust")->Rows(); ++r)
            rows << row(r, {aMark, aSlNo, aKind, aAccount, aAmount}, "flxadjust");
        return rows.join(QLatin1Char(' '));
    }
    static std::string focusName() { return focused() ? focused()->objectName().toStdString() : "nothing"; }
    QString where() const {
        return QStringLiteral("%1,%2").arg(grid("flxadjust")->Row()).arg(grid("flxadjust")->Col());
    }
};

// The add/less rows by keys. The amount box: Enter and the arrows refuse an
// amount past the limit (the cell keeps its amount, the box the focus); Down
// and Up move between the rows, Left at the start of the amount goes back to
// the account (its ledger list, then on to the amount); Shift+Delete takes
// the row out, the rows are numbered again and the total drops its amount.
// The kind list: Shift+Down and Shift+Up move between the rows, Right on to
// the account (its list), Left stays (the return goes back to the serial number),
// Shift+Delete takes the row out; the only row taken out leaves one empty
// row, its marker blank. Nothing taken out is saved.
TEST_F(OlderSalesStepsTest, AddLessRowsTakenOutAndMovedByKeys) {
    const struct {
        const char* window;
        const char* type;
        const char* kindLeft;  // where Left in the kind list of row 1 leaves the cell
    } windows[] = {{"frmSalesInvoice", "SI", "1,2"}, {"frmSalesEstimation", "PS", "1,2"},
                   {"frmSalesReturn", "SR", "1,1"}};
    for (const auto& win : windows) {
        SCOPED_TRACE(win.window);
        Boxes boxes;
        open(win.window);
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "10", "0");
        typeAdjustment("Add", "Freight", "50");
        typeAdjustment("Less", "City Bank", "20");
        EXPECT_EQ(adjRows(), QStringLiteral("|1|Add|Freight|50.00 |2|Less|City Bank|20.00 x|3|||"));
        EXPECT_EQ(label("lblAdjustTot"), QStringLiteral("30.00"));

        adjCell(1, aAmount);
        QLineEdit* amount = edit("txtAmt");
        ASSERT_TRUE(child("txtAmt")->isVisible());
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("99999999999"));
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Down}) {
            QTest::keyClick(amount, k);
            EXPECT_EQ(where(), QStringLiteral("1,4")) << k;
            EXPECT_EQ(focused(), amount) << k;
        }
        EXPECT_EQ(boxes, (QStringList{kLimitText, kLimitText}));
        boxes.clear();
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("50"));
        QTest::keyClick(amount, Qt::Key_Down);
        EXPECT_EQ(where(), QStringLiteral("2,4"));
        QTest::keyClick(edit("txtAmt"), Qt::Key_Up);
        EXPECT_EQ(where(), QStringLiteral("1,4"));
        QTest::keyClick(edit("txtAmt"), Qt::Key_Home);
        // Left goes back to the account: its ledger list, the ledger chosen, on to the amount.
        const int shown = PickedLedgers::shown;
        PickedLedgers::pick = QStringLiteral("Freight");
        QTest::keyClick(edit("txtAmt"), Qt::Key_Left);
        EXPECT_EQ(PickedLedgers::shown, shown + 1);
        EXPECT_EQ(where(), QStringLiteral("1,4"));
        QTest::keyClick(edit("txtAmt"), Qt::Key_Delete, Qt::ShiftModifier);
        // (The new row's kind, left with nothing chosen, stays empty.)
        EXPECT_EQ(adjRows(), QStringLiteral("|1|Less|City Bank|20.00 x|2|||"));
        EXPECT_EQ(label("lblAdjustTot"), QStringLiteral("-20.00"));
        EXPECT_EQ(where(), QStringLiteral("1,4"));
        EXPECT_TRUE(child("txtAmt")->isVisible()) << "the cell that took its place is entered";

        adjCell(1, aKind);
        auto* kinds = child<QComboBox>("cboaddless");
        ASSERT_TRUE(kinds->isVisible());
        QTest::keyClick(kinds, Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(where(), QStringLiteral("2,2"));
        QTest::keyClick(kinds, Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(where(), QStringLiteral("1,2"));
        QTest::keyClick(kinds, Qt::Key_Right);
        EXPECT_EQ(PickedLedgers::shown, shown + 2);
        EXPECT_EQ(where(), QStringLiteral("1,4"));
        adjCell(1, aKind);
        QTest::keyClick(kinds, Qt::Key_Left);
        EXPECT_EQ(where(), QString::fromLatin1(win.kindLeft));
        adjCell(1, aKind);
        QTest::keyClick(kinds, Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(adjRows(), QStringLiteral("x|1|||"));
        QTest::keyClick(kinds, Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(adjRows(), QStringLiteral("|1|||")) << "the only row: one empty row, its marker blank";
        EXPECT_EQ(label("lblAdjustTot"), QStringLiteral("0.00"));

        click("CmdSave");
        EXPECT_EQ(boxes, QStringList());
        const QVariantList type{QString::fromLatin1(win.type)};
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = ?"), type),
                  QStringLiteral("1"));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM GeneralLedger WHERE VType = ? AND blnAdjust <> 0"), type),
                  QStringLiteral("0"));
    }
}

// The kind list of an add/less row opens on the entry its cell names and
// blank on an empty cell (the page chosen, the grid opens it on the first
// row): Enter through it leaves the kind empty and the row
// counting nowhere, Down chooses "Add"; a row of "Less" opens on "Less", and
// the next new row blank again.
TEST_F(OlderSalesStepsTest, AddLessKindOpensAsItsCellNamesIt) {
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "10", "0");
        auto* kinds = child<QComboBox>("cboaddless");
        // The page chosen, its grid takes the focus and opens its current cell, the first row's kind.
        QTabBar* bar = child<QTabWidget>("stSales")->tabBar();
        // What the typing posted (the pick lists handing the activation back) runs first.
        QApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w->window(); }, 500));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QApplication::processEvents();
        ASSERT_TRUE(kinds->isVisible());
        EXPECT_EQ(focused(), kinds) << focusName();
        EXPECT_EQ(where(), QStringLiteral("1,2"));
        EXPECT_EQ(kinds->currentText(), QString()) << "a new voucher's first row";
        PickedLedgers::pick = QStringLiteral("Freight");
        QTest::keyClick(kinds, Qt::Key_Return);
        typeInto(child("txtAmt"), QStringLiteral("50"));
        EXPECT_EQ(adjRows(), QStringLiteral("x|1||Freight|50.00 x|2|||"));
        EXPECT_EQ(label("lblAdjustTot"), QStringLiteral("0.00"));
        EXPECT_EQ(kinds->currentText(), QString()) << "the new row";

        adjCell(1, aKind);
        EXPECT_EQ(kinds->currentText(), QString());
        QTest::keyClick(kinds, Qt::Key_Down);
        EXPECT_EQ(kinds->currentText(), QStringLiteral("Add"));
        QTest::keyClick(kinds, Qt::Key_Return);
        EXPECT_EQ(adjRows(), QStringLiteral("|1|Add|Freight|50.00 x|2|||"));
        EXPECT_EQ(label("lblAdjustTot"), QStringLiteral("50.00"));

        adjCell(1, aKind);
        EXPECT_EQ(kinds->currentText(), QStringLiteral("Add"));
        QTest::keyClick(kinds, Qt::Key_Down);
        QTest::keyClick(kinds, Qt::Key_Return);
        EXPECT_EQ(adjRows(), QStringLiteral("|1|Less|Freight|50.00 x|2|||"));
        EXPECT_EQ(label("lblAdjustTot"), QStringLiteral("-50.00"));
        adjCell(1, aKind);
        EXPECT_EQ(kinds->currentText(), QStringLiteral("Less"));
        adjCell(2, aKind);
        EXPECT_EQ(kinds->currentText(), QString()) << "an empty row after a row of Less";
        PickedLedgers::pick.clear();
    }
}

// The focus leaving an add/less row's open kind list or amount box for a
// control outside the grid (a click on the remarks) writes the cell and the
// totals at once, the editor put away; the grid focused again opens the cell
// with what it now holds. In each older form.
TEST_F(OlderSalesStepsTest, AddLessEditorLeftForAnotherControlWritesItsCell) {
    const struct {
        const char* what;
        int col;
        const char* row;  // row 1 once the remarks are clicked
        const char *adjust, *grand;
    } cases[] = {{"the amount typed", aAmount, "|1|Add|Freight|70.25", "70.25", "1070.25"},
                 {"the kind chosen", aKind, "|1|Less|Freight|50.00", "-50.00", "950.00"}};
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(window) + ", " + c.what);
            Boxes boxes;
            open(window);
            pick("bcPartyAcc", "Ravi Stores");
            typeLine("P2", "Z1", "10", "0");
            typeAdjustment("Add", "Freight", "50");
            ASSERT_EQ(label("lblGrandTotAmt"), QStringLiteral("1050.00"));
            QApplication::processEvents();
            ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w->window(); }, 500));
            adjCell(1, c.col);
            QWidget* editor = child(c.col == aAmount ? "txtAmt" : "cboaddless");
            ASSERT_TRUE(editor->isVisible());
            if (c.col == aAmount) {
                QLineEdit* amount = edit("txtAmt");
                amount->selectAll();
                QTest::keyClicks(amount, QStringLiteral("70.25"));
            } else {
                QTest::keyClick(editor, Qt::Key_Down);
                ASSERT_EQ(child<QComboBox>("cboaddless")->currentText(), QStringLiteral("Less"));
            }
            QTest::mouseClick(edit("txtRmk"), Qt::LeftButton);
            EXPECT_EQ(focused(), edit("txtRmk")) << focusName();
            EXPECT_EQ(row(1, {aMark, aSlNo, aKind, aAccount, aAmount}, "flxadjust"), QLatin1String(c.row));
            EXPECT_EQ(label("lblAdjustTot"), QLatin1String(c.adjust));
            EXPECT_EQ(label("lblGrandTotAmt"), QLatin1String(c.grand));
            EXPECT_FALSE(editor->isVisible());

            grid("flxadjust")->setFocus();
            ASSERT_TRUE(editor->isVisible()) << "the grid opens its current cell";
            EXPECT_EQ(c.col == aAmount ? child<NumericText>("txtAmt")->Text()
                                       : child<QComboBox>("cboaddless")->currentText(),
                      c.col == aAmount ? QStringLiteral("70.25") : QStringLiteral("Less"));
            EXPECT_EQ(boxes, QStringList());
        }
}

// Scrolling the add/less grid puts its open editor away, also where its
// cell stays in view: the figure typed into the amount is not taken by the
// scroll, and reaches its cell (and the total) when the cell is left after.
TEST_F(OlderSalesStepsTest, AddLessGridScrolledPutsItsEditorAwayUntilTheCellIsLeft) {
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "10", "0");
        for (int i = 0; i < 4; ++i) typeAdjustment("Add", "Freight", "10");
        // Rows enough to scroll: Shift+Enter in the kind list appends one after another.
        adjCell(5, aKind);
        for (int i = 0; i < 30; ++i) QTest::keyClick(focused(), Qt::Key_Return, Qt::ShiftModifier);
        FlexGrid* adj = grid("flxadjust");
        ASSERT_GT(adj->Rows(), 30);
        adjCell(4, aAmount);
        const int top = adj->TopRow();
        ASSERT_GT(top, 1) << "row 4 at the top, rows above it";
        ASSERT_LE(top, 4) << "row 4 in view";
        QLineEdit* amount = edit("txtAmt");
        ASSERT_TRUE(child("txtAmt")->isVisible());
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("77"));
        // Scrolled back up: row 4 stays in view.
        QWidget* view = adj->viewport();
        const QPoint at = view->rect().center();
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        ASSERT_LT(adj->TopRow(), top);
        EXPECT_FALSE(child("txtAmt")->isVisible());
        EXPECT_FALSE(child("cboaddless")->isVisible());
        EXPECT_EQ(adj->TextMatrix(4, aAmount), QStringLiteral("10.00")) << "a scroll writes nothing";
        adj->setFocus();
        adj->setRow(5);
        EXPECT_EQ(adj->TextMatrix(4, aAmount), QStringLiteral("77.00"));
        EXPECT_EQ(label("lblAdjustTot"), QStringLiteral("107.00"));
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    }
}

// The free quantity box takes digits and a decimal point only: a sign, a
// letter, a blank or an apostrophe typed is refused, so no line takes a free
// quantity below nothing. In each older form.
TEST_F(OlderSalesStepsTest, FreeQuantityBoxRefusesSigns) {
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        pick("bcPartyAcc", "Ravi Stores");
        typeCodeAndBatch("P2", "Z1");
        if (BCombo* packing = packingEditor()) QTest::keyClick(packing->lineEdit(), Qt::Key_Return);
        typeInto(child("TxtQty"), QStringLiteral("5"));
        QLineEdit* free = edit("TxtFree");
        ASSERT_TRUE(child("TxtFree")->isVisible());
        free->selectAll();
        QTest::keyClicks(free, QStringLiteral("-2+a '"));
        EXPECT_EQ(free->text(), QStringLiteral("2"));
        QTest::keyClick(free, Qt::Key_Return);
        EXPECT_EQ(cell(1, kFree), QStringLiteral("2.00"));
        EXPECT_EQ(boxes, QStringList());
    }
}

// The discount box caps what is typed into it: a percent reaching 100 gives
// "99", an amount past the line's amount gives the amount less 1, "%", "&",
// the apostrophe and "(" are refused. The invoice checks a character typed
// over the whole text selected as the text it leaves; the estimation (as the
// return) as appended to the text selected.
TEST_F(OlderSalesStepsTest, DiscountCappedAsItIsTyped) {
    const struct {
        const char* window;
        const char* overSelected;  // "5" typed over a selected "50"
    } windows[] = {{"frmSalesInvoice", "5"}, {"frmSalesEstimation", "99"}};
    for (const auto& win : windows) {
        SCOPED_TRACE(win.window);
        Boxes boxes;
        open(win.window);
        pick("bcPartyAcc", "Ravi Stores");
        typeCodeAndBatch("P2", "Z1");
        if (BCombo* unit = packingEditor()) QTest::keyClick(unit->lineEdit(), Qt::Key_Return);
        typeInto("TxtQty", "2");  // 2 x 100: a line of 200.00
        typeInto("TxtFree", "0");
        ASSERT_EQ(grid()->Col(), int(kDiscPer));
        QLineEdit* disc = edit("ncDisc");
        const auto typed = [&](const char* keys, bool fresh = true) {
            if (fresh) disc->clear();
            QTest::keyClicks(disc, QString::fromLatin1(keys));
            return disc->text();
        };
        EXPECT_EQ(typed("12"), QStringLiteral("12"));
        EXPECT_EQ(typed("3", false), QStringLiteral("99"));
        EXPECT_EQ(typed("1000"), QStringLiteral("99"));
        EXPECT_EQ(typed("99.5"), QStringLiteral("99.5"));
        EXPECT_EQ(typed("10%&'("), QStringLiteral("10"));
        disc->setText(QStringLiteral("50"));
        disc->selectAll();
        EXPECT_EQ(typed("5", false), QString::fromLatin1(win.overSelected));
        typed("");
        QTest::keyClick(disc, Qt::Key_Return);
        ASSERT_EQ(grid()->Col(), int(kDiscAmt));
        disc = edit("ncDisc");
        EXPECT_EQ(typed("300"), QStringLiteral("199"));
        EXPECT_EQ(typed("200"), QStringLiteral("200"));
        EXPECT_EQ(typed("2001"), QStringLiteral("199"));
        typed("150");
        QTest::keyClick(disc, Qt::Key_Return);
        EXPECT_EQ(row(1, {kDiscPer, kDiscAmt, kAmount}), QStringLiteral("0.00|150.00|50.00"));
        EXPECT_EQ(boxes, QStringList());
    }
}

// A new voucher takes the default cash party and the default salesman, again
// after Clear. The party rule: a cash ledger takes a patient and no due days
// (0, shut), a party due days and no patient (emptied, shut); a name of no
// ledger is emptied when the list is left.
TEST_F(OlderSalesStepsTest, PartyRuleAndTheNewVouchersDefaults) {
    exec("DELETE FROM Employee WHERE EmpID IN ('E7', 'E8')");
    exec("INSERT INTO Employee (EmpID, EmpName, Dept, SalesMan) VALUES ('E7', 'Nadia', 'Sales', 1), "
         "('E8', 'Arun', 'Sales', 1)");
    exec("DELETE FROM ParamList WHERE ParamName IN ('Salesman', 'Cash')");
    exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('Salesman', 4, 'E7'), ('Cash', 4, 'CS1')");
    Restore keep(gBlnSalesDue, gBlnPatient);
    gBlnSalesDue = true;
    gBlnPatient = true;
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        auto* parties = child<BCombo>("bcPartyAcc");
        auto* salesmen = child<BCombo>("bcSalesMan");
        auto* due = child<NumericText>("txtDueDays");
        auto* patient = child<QLineEdit>("txtPatName");
        const auto state = [&] {
            return QStringList{parties->Text(), salesmen->Text(), due->Text(), due->isEnabled() ? "due" : "-",
                               patient->text(), patient->isEnabled() ? "patient" : "-"}
                .join(QLatin1Char('|'));
        };
        EXPECT_EQ(state(), QStringLiteral("Counter Cash|Nadia|0|-||patient"));
        QTest::keyClicks(patient, QStringLiteral("Anu"));
        pick(parties, QStringLiteral("Ravi Stores"));
        EXPECT_EQ(state(), QStringLiteral("Ravi Stores|Nadia|0|due||-"));
        typeInto(due, QStringLiteral("30"));
        pick(parties, QStringLiteral("Counter Cash"));
        EXPECT_EQ(state(), QStringLiteral("Counter Cash|Nadia|0|-||patient"));
        typeInto(parties, QStringLiteral("Nobody"));
        QCoreApplication::processEvents();  // the Tab Enter sends
        EXPECT_EQ(parties->Text(), QString());
        pick(salesmen, QStringLiteral("Arun"));
        click("CmdClear");
        EXPECT_EQ(state(), QStringLiteral("Counter Cash|Nadia|0|-||patient"));
        EXPECT_EQ(boxes, QStringList());
    }
}

// Stepping the number with the arrows away from a new voucher holding a
// complete line asks "This will lose the current entries?" (and nothing
// else): No keeps the voucher as it is, Yes steps on to a cleared one (no
// voucher holds number 2: the next number, 1).
TEST_F(OlderSalesStepsTest, SteppingAwayFromEntriesAsksFirst) {
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "3", "0");
        QLineEdit* number = edit("txtBillNo");
        boxes.answer = MsgBox::No;
        QTest::keyClick(number, Qt::Key_Up);
        EXPECT_EQ(boxes, QStringList{QStringLiteral("This will lose the current entries?")});
        EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
        EXPECT_EQ(cell(1, kCode), QStringLiteral("P2"));
        boxes.clear();
        boxes.answer = MsgBox::Yes;
        QTest::keyClick(number, Qt::Key_Up);
        EXPECT_EQ(boxes, QStringList{QStringLiteral("This will lose the current entries?")});
        EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
        EXPECT_EQ(cell(1, kCode), QString());
        // An empty voucher steps without a question.
        boxes.clear();
        QTest::keyClick(number, Qt::Key_Down);
        EXPECT_EQ(boxes, QStringList());
    }
}

// The invoice and the estimation keep one table of product grid widths under
// their captions (the manufacturer's, the MRP's and the PTR's among them) and
// the print-on-save tick under "SInvoice"; the free column shows 780 wide and
// the manufacturer's 1500 whatever was kept. Ctrl+Alt+R forgets the widths,
// the rate type's and the taxes' whatever the settings, and says so on two lines.
TEST_F(OlderSalesStepsTest, GridWidthsAndThePrintTickKept) {
    gBlnManufacturer = true;
    gBlnMultiSaleRate = false;
    gTaxApplicable = false;
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        const QString section = w->windowTitle();
        ASSERT_FALSE(section.isEmpty());
        for (const char* key : {"Manufacturer", "MRP", "PTR", "MultiRate", "TAX", "Free"})
            sbSaveColWidths(section, QString::fromLatin1(key), 777);
        sbSaveColWidths(section, QStringLiteral("PName"), 2100);
        open(window);
        EXPECT_EQ(grid()->ColWidth(kName), 2100);
        EXPECT_EQ(grid()->ColWidth(kFree), 780);
        EXPECT_EQ(grid()->ColWidth(kMfr), 1500);
        child<QCheckBox>("chkPrint")->setChecked(true);
        w->close();
        EXPECT_EQ(GetSetting(QStringLiteral("Standard"), QStringLiteral("SInvoice")), QStringLiteral("1"));
        for (auto [key, col] : {std::pair{"Manufacturer", int(kMfr)}, {"MRP", int(OlderSalesWindow::kMrp)},
                                {"PTR", int(OlderSalesWindow::kPtr)}})
            EXPECT_EQ(GiveColWidth(section, QString::fromLatin1(key)), grid()->ColWidth(col)) << key;
        EXPECT_EQ(GiveColWidth(section, QStringLiteral("TAX")), 777) << "a switch off keeps its width";

        open(window);
        grid()->setFocus();
        QTest::keyClick(focused(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        for (const char* key : {"PName", "Manufacturer", "MRP", "PTR", "MultiRate", "TAX"})
            EXPECT_EQ(GiveColWidth(section, QString::fromLatin1(key)), 0) << key;
        EXPECT_EQ(GiveColWidth(section, QStringLiteral("Free")), 0);
        EXPECT_EQ(boxes,
                  QStringList{QStringLiteral("Restored column width will be applied to \r\nthe grid when you reopen the form.")});
        SaveSetting(QStringLiteral("Standard"), QStringLiteral("SInvoice"), QStringLiteral("0"));
    }
}

// The stock label shows the batch's stock in the line's unit at the
// company's decimals. A code starting with "0" is a bar code when the box is
// left, even where a product has that code: the row takes the batch's
// product and the batch.
TEST_F(OlderSalesStepsTest, StockAtTheCompanysDecimalsAndCodesStartingWithZero) {
    gDecimalPlaces = 3;
    exec("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('0123', 'Zero Tonic', 'G1', 0)");
    exec("UPDATE ProductBatch SET barcode = 123 WHERE batchcode = 'Z1'");
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P1", "B1", "2", "0", "0", "10's");
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(kQty);
        EXPECT_EQ(label("lblStockQty"), QStringLiteral("50.000")) << "500 units in packs of 10";
        QLineEdit* code = codeBox(2);
        ASSERT_TRUE(code);
        QTest::keyClicks(code, QStringLiteral("0123"));
        EXPECT_EQ(cell(2, kName), QStringLiteral("Zero Tonic")) << "as typed, the product of that code";
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(row(2, {kCode, kName, kBatch}), QStringLiteral("P2|Zinc Syrup|Z1"));
        EXPECT_EQ(grid()->Row(), 3) << "Enter on a bar code goes on to the next row";
        EXPECT_EQ(boxes, QStringList());
    }
}

// The pages of the tab control: a page chosen with the mouse puts the focus
// into its grid, and only the shown page's grid takes part in the Tab order;
// the tab bar reached by Tab hands the focus to the shown page's grid too.
TEST_F(OlderSalesStepsTest, EachPageHandsTheFocusToItsGrid) {
    const struct {
        const char* window;
        QList<const char*> grids;  // page by page
    } windows[] = {{"frmSalesInvoice", {"flxProduct", "flxadjust", "flxPay"}},
                   {"frmSalesEstimation", {"flxProduct", "flxadjust"}},
                   {"frmSalesReturn", {"flxProduct", "flxadjust"}}};
    for (const auto& c : windows) {
        SCOPED_TRACE(c.window);
        Boxes boxes;
        open(c.window);
        QApplication::processEvents();
        auto* pages = child<QTabWidget>("stSales");
        ASSERT_EQ(pages->count(), c.grids.size());
        QTabBar* bar = pages->tabBar();
        for (int page = int(c.grids.size()) - 1; page >= 0; --page) {
            SCOPED_TRACE(page);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
            QApplication::processEvents();
            ASSERT_EQ(pages->currentIndex(), page);
            // The grid, or the editor its cell placed.
            EXPECT_TRUE(pages->widget(page)->isAncestorOf(focused())) << focusName();
            for (int i = 0; i < c.grids.size(); ++i) EXPECT_EQ(grid(c.grids.at(i))->TabStop(), i == page) << i;
        }
        pages->setCurrentIndex(1);
        bar->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(pages->widget(1)->isAncestorOf(focused())) << focusName();
        EXPECT_EQ(boxes, QStringList());
    }
}

// Up and Down in the number box step to the next or previous voucher, which
// is shown, and the focus stays in the box, so the user steps on.
TEST_F(OlderSalesStepsTest, NumberBoxKeepsTheFocusAsItSteps) {
    for (const OlderForm& c : kOlderForms) {
        SCOPED_TRACE(c.window);
        storeSyrupDocument(c.form, QString::fromLatin1(c.type));
        if (HasFatalFailure()) return;

        Boxes boxes;
        open(c.window);
        QLineEdit* number = edit("txtBillNo");
        ASSERT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));
        number->setFocus();
        QTest::keyClick(number, Qt::Key_Down);
        EXPECT_EQ(cell(1, kCode), QStringLiteral("P2")) << "voucher 1 shown";
        EXPECT_EQ(focused(), number);
        QTest::keyClick(number, Qt::Key_Up);
        EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));
        EXPECT_EQ(cell(1, kCode), QString());
        EXPECT_EQ(focused(), number);
        EXPECT_EQ(boxes, QStringList());
    }
}

// Enter on a number no voucher holds makes a new voucher of the next free
// number, the default cash party chosen, without a message, and hands the
// focus on to the date.
TEST_F(OlderSalesStepsTest, NumberOfNoVoucherGoesOnToTheDate) {
    exec("DELETE FROM ParamList WHERE ParamName = 'Cash'");
    exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('Cash', 4, 'CS1')");
    for (const char* window : {"frmSalesEstimation", "frmSalesReturn"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        pick("bcPartyAcc", "Ravi Stores");
        QApplication::processEvents();  // the Tab the list's Enter sends
        QLineEdit* number = edit("txtBillNo");
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("9"));
        QTest::keyClick(number, Qt::Key_Return);
        QApplication::processEvents();  // a Tab posted would move on from here
        EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
        EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Counter Cash"));
        EXPECT_TRUE(child("dtpDate")->isAncestorOf(focused()) || focused() == child("dtpDate")) << focusName();
        EXPECT_EQ(boxes, QStringList());
    }
}

// A document whose Cancelled holds -1, as older files mark it, is cancelled
// to the older forms as one holding 1: recalled, it shows "Canceled Bill",
// takes neither Edit nor Cancel Bill and leaves the focus on Clear; an
// estimation or invoice so marked is none to copy from.
TEST_F(OlderSalesStepsTest, DocumentMarkedCancelledEitherWay) {
    using Form = SalesDocument::Form;
    for (const char* mark : {"1", "-1"}) {
        // The only document: one of the form and kind given, marked cancelled by `mark`.
        const auto storeMarked = [&](Form form, const char* type) {
            emptyDocuments();
            storeSyrupDocument(form, QString::fromLatin1(type));
            if (HasFatalFailure()) return;
            exec(QStringLiteral("UPDATE TransactionMaster SET Cancelled = %1").arg(QLatin1String(mark)));
        };
        for (const OlderForm& c : kOlderForms) {
            SCOPED_TRACE(std::string(c.window) + " marked " + mark);
            storeMarked(c.form, c.type);
            if (HasFatalFailure()) return;
            Boxes boxes;
            open(c.window);
            typeNumber("1");
            EXPECT_EQ(cell(1, kCode), QStringLiteral("P2"));
            EXPECT_TRUE(child("lblCancel")->isVisible());
            EXPECT_FALSE(child("cmdedit")->isEnabled());
            EXPECT_FALSE(child("CmdDelete")->isEnabled());
            EXPECT_EQ(focused(), child("CmdClear")) << focusName();
            EXPECT_EQ(boxes, QStringList());
        }
        const struct {
            const char* window;
            Form form;
            const char* type;
            const char* box;
            const char* told;
        } copies[] = {{"frmSalesInvoice", Form::OlderEstimation, "PS", "txtEstNo", "Estimation No. not found"},
                      {"frmSalesReturn", Form::OlderInvoice, "SI", "txtRefNo", "This Sales Invoice No Does not exist"}};
        for (const auto& c : copies) {
            SCOPED_TRACE(std::string(c.window) + " copying from one marked " + mark);
            storeMarked(c.form, c.type);
            if (HasFatalFailure()) return;
            Boxes boxes;
            open(c.window);
            typeInto(child(c.box), QStringLiteral("1"));
            QApplication::processEvents();  // the invoice's estimation number is taken as the Tab leaves it
            EXPECT_EQ(boxes, QStringList{QString::fromLatin1(c.told)});
            EXPECT_EQ(cell(1, kCode), QString());
        }
    }
    emptyDocuments();
}

// A voucher saved with a working company (its line 20% paid by it, 5% off
// through it) shows it chosen, with its totals, while the settings take
// working companies; without them it shows none and no company totals, its
// line as stored. In each older form.
TEST_F(OlderSalesStepsTest, RecalledCompanyChosenOnlyWhileTheSettingsTakeCompanies) {
    exec("DELETE FROM Insurance");
    exec("INSERT INTO Insurance (CompanyID, CompanyName, CompanyType, companyaddress, InsuranceID, AccountCode) "
         "VALUES (2, 'Acme Works', 'Working', '', 0, 'IC1')");
    exec("INSERT IGNORE INTO AccountLedger (LedCode, LedName, HeadCode, Balance, FLAG) "
         "VALUES ('IC1', 'Acme Works', 9, 0, 0)");
    for (const OlderForm& c : kOlderForms)
        for (const bool insurance : {true, false}) {
            SCOPED_TRACE(std::string(c.window) + (insurance ? " with" : " without") + " working companies");
            emptyDocuments();
            storeSyrupDocument(c.form, QString::fromLatin1(c.type));
            if (HasFatalFailure()) return;
            exec("UPDATE TransactionMaster SET CompanyLed = 'IC1'");
            exec("UPDATE TransactionDetail SET CompContribPer = 20, CompDiscPer = 5");
            gBlnInsurance = insurance;
            Boxes boxes;
            open(c.window);
            typeNumber("1");
            ASSERT_EQ(cell(1, kCode), QStringLiteral("P2"));
            auto* company = child<BCombo>("bcCompany");
            EXPECT_EQ(company->ListIndex() >= 0, insurance);
            EXPECT_EQ(company->Text(), insurance ? QStringLiteral("Acme Works") : QString());
            EXPECT_EQ(cell(1, kAmount), QStringLiteral("200.00")) << "the line as stored";
            // 20% of 200 and 5% of 2 x 100 (the return shows no company totals)
            if (child<QLabel>("lblCompanyContribution")) {
                EXPECT_EQ(label("lblCompanyContribution"), QLatin1String(insurance ? "40.00" : "0.00"));
                EXPECT_EQ(label("lblDiscThroughCompany"), QLatin1String(insurance ? "10.00" : "0.00"));
            }
            EXPECT_EQ(boxes, QStringList());
        }
    emptyDocuments();
}

// With a working company chosen its terms give the lines their discount:
// the discount cells open no editor, the grid keeping the keys, and Enter in
// the free quantity passes them over to the next row. Without one, a line
// discount above nothing left in its cell disables the company list (its
// terms would price the lines again), and once no line carries one it is
// enabled again.
TEST_F(OlderSalesStepsTest, AWorkingCompanysDiscountTakesNoEditor) {
    gBlnInsurance = true;
    exec("DELETE FROM Insurance");
    exec("DELETE FROM discount");
    exec("INSERT INTO Insurance (CompanyID, CompanyName, CompanyType, companyaddress, InsuranceID, AccountCode) "
         "VALUES (2, 'Acme Works', 'Working', '', 0, 'IC1')");
    exec("INSERT INTO discount (DiscID, CompanyID, ProdGroup, CompContribution, Disc) VALUES (1, 2, 'G1', 20, 5)");
    exec("INSERT IGNORE INTO AccountLedger (LedCode, LedName, HeadCode, Balance, FLAG) "
         "VALUES ('IC1', 'Acme Works', 9, 0, 0)");
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        pick("bcPartyAcc", "Ravi Stores");
        pick("bcCompany", "Acme Works");
        typeCodeAndBatch("P2", "Z1");
        if (BCombo* packing = packingEditor()) QTest::keyClick(packing->lineEdit(), Qt::Key_Return);
        typeInto(child("TxtQty"), QStringLiteral("2"));
        typeInto(child("TxtFree"), QStringLiteral("0"));
        EXPECT_EQ(grid()->Row(), 2) << "Enter passes the discount over to a new row";
        EXPECT_EQ(cell(1, kDiscPer), QStringLiteral("5.00")) << "the company's discount";
        for (int col : {int(kDiscPer), int(kDiscAmt)}) {
            grid()->setFocus();
            grid()->setRow(1);
            grid()->setCol(col);
            EXPECT_FALSE(child("ncDisc")->isVisible()) << col;
            EXPECT_EQ(focused(), grid()) << col;
        }

        open(window);
        pick("bcPartyAcc", "Ravi Stores");
        typeCodeAndBatch("P2", "Z1");
        if (BCombo* packing = packingEditor()) QTest::keyClick(packing->lineEdit(), Qt::Key_Return);
        typeInto(child("TxtQty"), QStringLiteral("2"));
        typeInto(child("TxtFree"), QStringLiteral("0"));
        auto* company = child<BCombo>("bcCompany");
        ASSERT_TRUE(company->isEnabled());
        typeInto(child("ncDisc"), QStringLiteral("10"));
        EXPECT_FALSE(company->isEnabled());
        ASSERT_EQ(grid()->Col(), int(kDiscAmt));
        QTest::keyClick(child("ncDisc")->findChild<QLineEdit*>(), Qt::Key_Return);  // the amount left as worked out

        EXPECT_FALSE(company->isEnabled());
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(kDiscPer);
        typeInto(child("ncDisc"), QStringLiteral("0"));
        EXPECT_TRUE(company->isEnabled());
        EXPECT_EQ(boxes, QStringList());
    }
}

// The working company's terms are read afresh at each recomputation, and a
// text typed over the company box works the lines out again as a pick does,
// row by row to the last: a name of no company gives every line 0.00 / 0 / 0
// and no company totals.
TEST_F(OlderSalesStepsTest, TheCompanysTermsFollowItsBoxAtEachRecomputation) {
    gBlnInsurance = true;
    exec("DELETE FROM Insurance");
    exec("DELETE FROM discount");
    exec("INSERT INTO Insurance (CompanyID, CompanyName, CompanyType, companyaddress, InsuranceID, AccountCode) "
         "VALUES (2, 'Acme Works', 'Working', '', 0, 'IC1')");
    exec("INSERT INTO discount (DiscID, CompanyID, ProdGroup, CompContribution, Disc) VALUES (1, 2, 'G1', 10, 2)");
    exec("INSERT IGNORE INTO AccountLedger (LedCode, LedName, HeadCode, Balance, FLAG) "
         "VALUES ('IC1', 'Acme Works', 9, 0, 0)");
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"}) {
        SCOPED_TRACE(window);
        exec("UPDATE discount SET Disc = 2");
        Boxes boxes;
        open(window);
        pick("bcPartyAcc", "Ravi Stores");
        pick("bcCompany", "Acme Works");
        typeCodeAndBatch("P2", "Z1");
        if (BCombo* packing = packingEditor()) QTest::keyClick(packing->lineEdit(), Qt::Key_Return);
        typeInto(child("TxtQty"), QStringLiteral("3"));
        typeInto(child("TxtFree"), QStringLiteral("0"));
        EXPECT_EQ(cell(1, kDiscPer), QStringLiteral("2.00"));
        EXPECT_EQ(grid()->TextMatrix(1, 25), QStringLiteral("10"));
        EXPECT_EQ(grid()->TextMatrix(1, 26), QStringLiteral("2"));
        EXPECT_NE(label("lblDiscThroughCompany"), QStringLiteral("0.00"));

        // The table changed meanwhile: the line's next recomputation reads it again.
        exec("UPDATE discount SET Disc = 4");
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(kQty);
        typeInto(child("TxtQty"), QStringLiteral("3"));
        EXPECT_EQ(cell(1, kDiscPer), QStringLiteral("4.00"));
        EXPECT_EQ(grid()->TextMatrix(1, 26), QStringLiteral("4"));

        auto* company = child<BCombo>("bcCompany");
        company->setFocus();
        QTest::keyClick(company->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(grid()->Row(), 1);
        QTest::keyClicks(company->lineEdit(), QStringLiteral("Nobody"));
        EXPECT_EQ(company->ListIndex(), -1);
        EXPECT_EQ(grid()->Row(), grid()->Rows() - 1) << "every row worked out again, the last one current";
        EXPECT_EQ(cell(1, kDiscPer), QStringLiteral("0.00"));
        EXPECT_EQ(cell(1, kDiscAmt), QStringLiteral("0.00"));
        EXPECT_EQ(grid()->TextMatrix(1, 25), QStringLiteral("0"));
        EXPECT_EQ(grid()->TextMatrix(1, 26), QStringLiteral("0"));
        EXPECT_EQ(label("lblDiscThroughCompany"), QStringLiteral("0.00"));
        EXPECT_EQ(label("lblCompanyContribution"), QStringLiteral("0.00"));
        EXPECT_EQ(boxes, QStringList());
    }
}

// Left and Right along a product line in the invoice's and the estimation's
// cell editors: Left with the caret at the start goes back to the previous
// entry column (past the expiry, which takes no entry), Right with it at the
// end on to the next column the settings take (none past the last discount
// the settings take: it stays); with Shift wherever the caret stands. Inside
// the text the keys move the caret only.
TEST_F(OlderSalesStepsTest, LeftAndRightAlongTheLine) {
    enum Caret { Start, Inside, End };
    const struct {
        bool skipDiscPer, skipDiscAmt;
        int from;
        Caret caret;
        Qt::Key key;
        bool shift;
        int to;
    } cases[] = {
        {false, false, kBatch, End, Qt::Key_Right, false, kPacking},
        {false, false, kPacking, Start, Qt::Key_Left, false, kBatch},
        {false, false, kPacking, End, Qt::Key_Right, false, kQty},
        {false, false, kQty, End, Qt::Key_Right, false, kFree},
        {false, false, kQty, Start, Qt::Key_Left, false, kPacking},
        {false, false, kQty, Inside, Qt::Key_Left, false, kQty},
        {false, false, kQty, Inside, Qt::Key_Left, true, kPacking},
        {false, false, kFree, End, Qt::Key_Right, false, kRate},
        {false, false, kFree, Start, Qt::Key_Left, false, kQty},
        {false, false, kRate, End, Qt::Key_Right, false, kDiscPer},
        {false, false, kRate, Start, Qt::Key_Left, false, kFree},
        {false, false, kRate, Inside, Qt::Key_Right, false, kRate},
        {false, false, kRate, Inside, Qt::Key_Right, true, kDiscPer},
        {false, false, kDiscPer, End, Qt::Key_Right, false, kDiscAmt},
        {false, false, kDiscPer, Start, Qt::Key_Left, false, kRate},
        {false, false, kDiscAmt, End, Qt::Key_Right, false, kDiscAmt},
        {true, false, kRate, End, Qt::Key_Right, false, kDiscAmt},
        {true, true, kRate, End, Qt::Key_Right, false, kRate},
    };
    gRateEdit = true;
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        typeLine("P1", "B1", "2", "1", "", "10's");
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key << " caret " << c.caret
                                            << (c.shift ? " with Shift" : ""));
            gBlnSkipDiscPer = c.skipDiscPer;
            gBlnSkipDiscAmt = c.skipDiscAmt;
            grid()->setFocus();
            grid()->setRow(1);
            grid()->setCol(kSlNo);
            grid()->setCol(c.from);
            auto* list = qobject_cast<BCombo*>(focused());
            QLineEdit* editor = list ? list->lineEdit() : qobject_cast<QLineEdit*>(focused());
            ASSERT_TRUE(editor && editor->isVisible() && (c.caret != Inside || editor->text().size() > 1));
            editor->setCursorPosition(c.caret == Start ? 0 : c.caret == End ? int(editor->text().size()) : 1);
            QTest::keyClick(editor, c.key, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_EQ(grid()->Col(), c.to);
            EXPECT_EQ(grid()->Row(), 1);
        }
        EXPECT_EQ(row(1, {kMark, kBatch, kPacking, kQty, kFree, kRate}), QStringLiteral("|B1|10's|2.00|1.00|400.00"))
            << "the line as typed";
        EXPECT_EQ(boxes, QStringList());
    }
}

// Each new invoice, estimation and return posts to the account the settings
// name at the time (the sales account; the return's sales-return account):
// one named since the window opened takes the documents after the next
// Clear, and a saved one shown again with its lines and saved again takes
// the one named when it was shown; with none named, Clear says so and the
// window goes.
TEST_F(OlderSalesStepsTest, EachNewDocumentTakesTheSalesAccountSetNow) {
    exec("DELETE FROM AccountLedger WHERE LedCode = 'SA2'");
    exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, FLAG) VALUES ('SA2', 'Counter Sales', 30, 0, 0)");
    const auto setAccount = [](const char* setting, const QVariant& code) {
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ? AND ParamType = 4"),
                       {code, QString::fromLatin1(setting)});
    };
    const auto keptAccount = [](const char* setting) {
        return text(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = ? AND ParamType = 4"),
                    {QString::fromLatin1(setting)});
    };
    const QString keptSales = keptAccount("Sales"), keptReturns = keptAccount("SalesReturn");
    const OnExit restore([=] {
        setAccount("Sales", keptSales);
        setAccount("SalesReturn", keptReturns);
    });
    const struct {
        const char* window;
        const char* setting;
        const char* postedSide;  // the side of the account's line
    } windows[] = {{"frmSalesInvoice", "Sales", "CrAmt"},
                   {"frmSalesEstimation", "Sales", "CrAmt"},
                   {"frmSalesReturn", "SalesReturn", "DbAmt"}};
    for (const auto& c : windows) {
        SCOPED_TRACE(c.window);
        const QString kept = keptAccount(c.setting);
        const QString posted =
            QStringLiteral("SELECT GROUP_CONCAT(DISTINCT LedCode) FROM GeneralLedger WHERE %1 > 0 AND LedCode <> 'D1'")
                .arg(QLatin1String(c.postedSide));
        Boxes boxes;
        open(c.window);
        setAccount(c.setting, QStringLiteral("SA2"));
        click("CmdClear");
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "3", "0", "0");
        click("CmdSave");
        EXPECT_EQ(text(posted), QStringLiteral("SA2"));

        setAccount(c.setting, kept);
        typeNumber("1");
        click("cmdedit");
        click("CmdSave");
        EXPECT_EQ(text(posted), kept) << "saved again";
        EXPECT_EQ(boxes, QStringList());

        setAccount(c.setting, QVariant());
        click("CmdClear");
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Select a Sales Account from Settings")});
        EXPECT_FALSE(w->isVisible());
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << "the window closed";
        setAccount(c.setting, kept);
        emptyDocuments();
    }
}

// An estimation copied into an invoice, an invoice into a return, posts to
// the account the settings name when it is copied in, not to the one it
// was saved with nor to the one the last Clear read.
TEST_F(OlderSalesStepsTest, ADocumentCopiedInTakesTheAccountSetNow) {
    using Form = SalesDocument::Form;
    exec("DELETE FROM AccountLedger WHERE LedCode = 'SA2'");
    exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, FLAG) VALUES ('SA2', 'Counter Sales', 30, 0, 0)");
    const struct {
        const char* window;
        const char* numberBox;
        Form sourceForm;
        const char* sourceType;
        const char* setting;
        const char* posted;  // the account's line of the document saved
    } cases[] = {{"frmSalesInvoice", "txtEstNo", Form::OlderEstimation, "PS", "Sales",
                  "SELECT GROUP_CONCAT(DISTINCT LedCode) FROM GeneralLedger WHERE VType = 'SI' AND CrAmt > 0"},
                 {"frmSalesReturn", "txtRefNo", Form::OlderInvoice, "SI", "SalesReturn",
                  "SELECT GROUP_CONCAT(DISTINCT LedCode) FROM GeneralLedger WHERE VType = 'SR' AND DbAmt > 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const QVariantList setting{QString::fromLatin1(c.setting)};
        const QString kept = text(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = ? AND ParamType = 4"),
                                  setting);
        const auto setAccount = [&](const QString& code) {
            conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ? AND ParamType = 4"),
                           {code, setting.first()});
        };
        const OnExit restore([&] { setAccount(kept); });
        storeSyrupDocument(c.sourceForm, QString::fromLatin1(c.sourceType));
        if (HasFatalFailure()) return;
        Boxes boxes;
        open(c.window);
        setAccount(QStringLiteral("SA2"));
        auto* box = child(c.numberBox);
        QLineEdit* number = qobject_cast<QLineEdit*>(box) ? qobject_cast<QLineEdit*>(box) : box->findChild<QLineEdit*>();
        number->setFocus();
        QTest::keyClicks(number, QStringLiteral("1"));
        QTest::keyClick(number, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(cell(1, kCode), QStringLiteral("P2"));
        click("CmdSave");
        EXPECT_EQ(text(QString::fromLatin1(c.posted)), QStringLiteral("SA2"));
        emptyDocuments();
    }
}

// The invoice keeps its MRP and PTR columns hidden, as the estimation and the
// return do, captions its add/less total "Adjust Total" and refuses, on
// Enter, a cash discount past what an amount box takes (told; the box keeps
// the focus); the return's add/less kind list has its tip.
TEST_F(OlderSalesStepsTest, TheInvoicesColumnsCaptionsAndCashDiscountLimit) {
    Boxes boxes;
    open("frmSalesInvoice");
    EXPECT_EQ(grid()->ColWidth(OlderSalesWindow::kMrp), 0);
    EXPECT_EQ(grid()->ColWidth(OlderSalesWindow::kPtr), 0);
    EXPECT_EQ(label("lblAdjAmt"), QStringLiteral("Adjust Total"));
    EXPECT_EQ(child("lblAdjAmt")->parentWidget(), child("lblAdjTotal")->parentWidget());

    QLineEdit* cash = edit("txtCashDisc");
    cash->setFocus();
    cash->selectAll();
    QTest::keyClicks(cash, QStringLiteral("99999999999"));
    QTest::keyClick(cash, Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Value entered is outside the permited limit")});
    EXPECT_EQ(focused(), cash);

    open("frmSalesReturn");
    EXPECT_EQ(child("cboaddless")->toolTip(), QStringLiteral("Select add or remove"));
}

// Clear leaves no total of the lines it drops: the grid back to one blank row
// and every total at zero, also after the next invoice is saved.
TEST_F(OlderSalesStepsTest, ClearZeroesTheInvoicesTotals) {
    Boxes boxes;
    boxes.answer = MsgBox::No;
    open("frmSalesInvoice");
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P1", "B1", "2", "1", "", "10's");
    typeLine("P2", "Z1", "3", "0");
    ASSERT_EQ(label("lblGrandTotAmt"), QStringLiteral("1173.60"));
    const auto totals = [&] {
        return QStringList{label("lblNetAmt"), label("lblGrandTotAmt"), label("LblNetTotal")}.join(QLatin1Char('|'));
    };
    click("CmdClear");
    EXPECT_EQ(grid("flxProduct")->Rows(), 2);
    EXPECT_EQ(totals(), QStringLiteral("0.00|0.00|0.00"));

    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P2", "Z1", "4", "0");
    ASSERT_EQ(label("lblNetAmt"), QStringLiteral("400.00"));
    click("CmdSave");
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'SI'")), QStringLiteral("1"));
    EXPECT_EQ(totals(), QStringLiteral("0.00|0.00|0.00"));
}

// Clear brings the date back to today, kept inside the financial period,
// in each older sales window, whatever date the voucher before it took; so
// does the save that clears the invoice after it, the focus on the date.
TEST_F(OlderSalesStepsTest, ClearAndTheSaveBringTheDateBackToToday) {
    const QDate today = QDate::currentDate();
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        boxes.answer = MsgBox::No;  // entries asked about on Clear are let go
        open(window);
        auto* date = child<DatePicker>("dtpDate");
        date->setValue(today.addDays(-3));
        click("CmdClear");
        EXPECT_EQ(date->Value(), today);
    }
    Boxes boxes;
    open("frmSalesInvoice");
    auto* date = child<DatePicker>("dtpDate");
    date->setValue(today.addDays(-3));
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P2", "Z1", "2", "0", "0");
    click("CmdSave");
    ASSERT_EQ(text("SELECT DATE(TransDate) FROM TransactionMaster WHERE TransType = 'SI'"),
              today.addDays(-3).toString(Qt::ISODate))
        << boxes.join(" | ").toStdString();
    EXPECT_EQ(date->Value(), today) << "the next invoice's date";
    EXPECT_EQ(focused(), date) << "which takes the focus";
}

// Enter in the print tick or the date moves the focus on, the tick as it was,
// in each older sales window.
TEST_F(OlderSalesStepsTest, EnterInThePrintTickOrTheDateMovesOn) {
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"})
        for (const char* name : {"chkPrint", "dtpDate"}) {
            SCOPED_TRACE(testing::Message() << window << " " << name);
            open(window);
            QWidget* box = child(name);
            ASSERT_TRUE(box);
            box->setFocus();
            QWidget* from = focused();
            ASSERT_TRUE(from == box || box->isAncestorOf(from));
            const bool ticked = child<QCheckBox>("chkPrint")->isChecked();
            QTest::keyClick(from, Qt::Key_Return);
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            EXPECT_FALSE(focused() == box || box->isAncestorOf(focused()));
            EXPECT_EQ(child<QCheckBox>("chkPrint")->isChecked(), ticked);
        }
}

// A quantity and a rate each within its own limit may still make a line no
// document holds (two thousand million units at ten thousand million): the
// figure that makes it is refused at its cell, naming it, and the line keeps
// its figures and the bill its total; the same figure on a line that holds it
// is taken.
TEST_F(OlderSalesStepsTest, AFigurePastWhatADocumentHoldsIsRefusedAtItsCell) {
    Restore keep(gRateEdit);
    gRateEdit = true;
    const auto column = [this](const char* caption) {
        for (int c = 0; c < grid()->Cols(); ++c)
            if (grid()->TextMatrix(0, c).trimmed() == QLatin1String(caption)) return c;
        return -1;
    };
    const auto enterCell = [this](int col) {
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(col);
    };
    for (const OlderForm& form : kOlderForms) {
        SCOPED_TRACE(form.window);
        Boxes boxes;
        open(form.window);
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "10", "0");
        const int qty = column("Qty"), rate = column("Rate"), amount = column("Amount");
        ASSERT_GE(qty, 0);
        ASSERT_GE(rate, 0);
        const auto shown = [&] { return row(1, {qty, rate, amount}) + QLatin1Char('|') + label("lblNetAmt"); };
        const QString past = QStringLiteral(" makes an amount larger than a document can hold.");

        enterCell(rate);
        typeInto("TxtRate", "9999999999");
        EXPECT_EQ(boxes, QStringList()) << "ten units at that rate fit";
        const QString dearLine = shown();
        enterCell(qty);
        typeInto("TxtQty", "2000000000");
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Qty 2000000000") + past});
        EXPECT_EQ(focused(), edit("TxtQty")) << focusName();
        EXPECT_EQ(shown(), dearLine);
        // The clerk mends the figure in the box.
        typeInto("TxtQty", "10");
        EXPECT_EQ(shown(), dearLine);

        boxes.clear();
        enterCell(rate);
        typeInto("TxtRate", "100");
        enterCell(qty);
        typeInto("TxtQty", "2000000000");
        EXPECT_EQ(boxes, QStringList()) << "that many units at 100 fit";
        const QString bigLine = shown();
        enterCell(rate);
        typeInto("TxtRate", "9999999999");
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Rate 9999999999") + past});
        EXPECT_EQ(focused(), edit("TxtRate")) << focusName();
        EXPECT_EQ(shown(), bigLine);
        typeInto("TxtRate", "100");
        EXPECT_EQ(shown(), bigLine);
    }
}
