#include "MastersFixture.h"

#include "core/controls/NumericText.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Money.h"
#include "core/state/ProgramState.h"
#include "masters/MastersWindows.h"
#include "masters/WacStore.h"
#include "platform/FlexGrid.h"
#include "support/BooksCheck.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// A ledger list whose Show picks the queued name (none: Esc).
class PickingLedgers : public AccountLookup {
public:
    QString pick;
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override { picked_ = pick; }
    void showBalance() override {}
    void Hide() override {}
    void AddItem(const QString&, const QString&) override {}
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString&, const QString&) override {}
    QVariant GetSelectedCode() override { return picked_.isEmpty() ? QVariant() : QVariant(QStringLiteral("SUP1")); }
    QVariant GetSelectedName() override { return picked_.isEmpty() ? QVariant() : QVariant(picked_); }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int, int, int) override {}
    QString AccBalance(const QString&) override { return {}; }

private:
    QString picked_;
};

}  // namespace

// The landed-cost window over a posted purchase invoice (number 12: two lines
// of quantities 1 and 3 and amounts 300 and 100, net 400).
class WacTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        registerMastersWindows();
        emptyTables({"tblwacdetails", "tblwacmaster", "product", "productbatch", "transactionmaster",
                     "transactiondetail", "generalledger", "inventory"});
        conn().execute(QStringLiteral("DELETE FROM accountledger WHERE LedCode IN ('SUP1', 'PUR1')"));
        conn().execute(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES "
                                      "('SUP1', 'Apex Supplies', 1, -400), ('PUR1', 'Purchase A/c', 1, 400)"));
        conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, stock) VALUES ('P1', 'Aspirin', 'G1', 0)"));
        conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, salesrate, salesrate2, Stock) VALUES "
                                      "('P1', 'B1', 12, 11, 0), ('P1', 'B2', 13, 12.5, 0)"));
        conn().execute(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, dcode, LedCodeCr, "
                                      "LedCodeDr, Remarks, ExRate, RegNo, Amt, CashDisc, tottax) VALUES (7, 'PI', 12, "
                                      "'2026-03-05', 1, 'SUP1', 'PUR1', 'By road', 1, 'B-77', 400, 10, 20)"));
        conn().execute(QStringLiteral(
            "INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, cf, Rate, Discamt, taxamt, mrp, grsamt, "
            "SalesRate) VALUES (7, 1, 'P1', 'B1', 1, 1, 300, 0, 15, 320, 300, 310), "
            "(7, 2, 'P1', 'B2', 3, 1, 33.3333, 0, 5, 40, 100, 36)"));
        conn().execute(QStringLiteral("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt, "
                                      "CrAmt) VALUES ('2026-03-05', 1, 'PI', 12, 'PUR1', 'Apex Supplies', 400, NULL), "
                                      "('2026-03-05', 2, 'PI', 12, 'SUP1', 'Purchase A/c', NULL, 400)"));
        // The invoice the receipts spread its expenses over, no save's.
        BooksCheck::standDocumentsByHand(conn());
        saved_ = {gDecimalPlaces, gTaxApplicable};
        gDecimalPlaces = 2;
        gTaxApplicable = true;
        registerLookupLists({}, [this] { return ledgers_ = new PickingLedgers; });
        gLedgerCache();
    }
    void TearDown() override {
        MastersDbTest::TearDown();
        registerLookupLists({}, {});
        gDecimalPlaces = saved_.first;
        gTaxApplicable = saved_.second;
    }
    template <typename T = QWidget>
    T* child(const char* name) {
        T* c = w_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString label(const char* name) { return child<QLabel>(name)->text(); }
    static QString cells(FlexGrid* g, int col) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, col);
        return out.join(QLatin1Char(','));
    }

    PickingLedgers* ledgers_ = nullptr;
    std::pair<int, bool> saved_;
    QWidget* w_ = nullptr;
};

TEST_F(WacTest, ReceiptExpensesSpreadingAndMargins) {
    const auto r = WacStore::loadReceipt(conn(), 12);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->date, QStringLiteral("05/Mar/2026"));
    EXPECT_EQ(QStringList({r->party, r->purchase, r->remarks, r->partyVNo}),
              QStringList({"Apex Supplies", "Purchase A/c", "By road", "B-77"}));
    EXPECT_EQ(r->gross, Money::fromUnits(390));
    EXPECT_EQ(r->totalQty, Quantity::fromUnits(4));
    ASSERT_TRUE(r->grandTotal);
    EXPECT_EQ(*r->grandTotal, Money::fromUnits(400));
    ASSERT_EQ(r->lines.size(), 2);
    EXPECT_EQ(QStringList({r->lines[0].salesRate1, r->lines[1].salesRate1, r->lines[1].salesRate2}),
              QStringList({"12", "13", "12.5"}))
        << "each line's own batch";
    EXPECT_FALSE(WacStore::loadReceipt(conn(), 13));

    const QList<WacExpenseRow> rows{
        {"Add", "Freight Charges", "100", "Apex Supplies", "30"},
        {"Less", "Bank Charges", "20", "Apex Supplies", "10"},
        {"Add", "Port Charges", "70", "Apex Supplies", "0"},  // no due days: not counted
        {"Add", "", "80", "Apex Supplies", "5"},               // no head
    };
    EXPECT_EQ(WacStore::expensesTotal(rows), Money::fromUnits(80));

    const QList<WacStore::SpreadLine> lines{{Quantity::fromUnits(1), Money::fromUnits(300)},
                                            {Quantity::fromUnits(3), Money::fromUnits(100)}};
    // The shares add up to the expense: what the rounding leaves goes onto the
    // last line that takes a share.
    const QList<WacStore::SpreadLine> thirds{{Quantity::fromUnits(1), Money::fromText(QStringLiteral("111.11"))},
                                             {Quantity::fromUnits(2), Money::fromText(QStringLiteral("222.22"))},
                                             {Quantity(), Money()},
                                             {Quantity::fromUnits(4), Money::fromText(QStringLiteral("44.45"))}};
    struct Case {
        QList<WacStore::SpreadLine> lines;
        const char* expense;
        bool byQuantity;
        QStringList shares, totals;
    };
    const QList<Case> cases{
        {lines, "150", true, {"37.5", "112.5"}, {"337.5", "212.5"}},
        {lines, "150", false, {"112.50", "37.50"}, {"412.5", "137.5"}},
        {thirds, "100", true, {"14.29", "28.57", "0", "57.14"}, {"125.4", "250.79", "0", "101.59"}},
        {thirds, "100.01", false, {"29.41", "58.83", "0.00", "11.77"}, {"140.52", "281.05", "0", "56.22"}},
        {{{Quantity::fromUnits(1), Money::fromText(QStringLiteral("111.11"))},
          {Quantity::fromUnits(1), Money::fromText(QStringLiteral("111.11"))},
          {Quantity::fromUnits(1), Money::fromText(QStringLiteral("111.11"))}},
         "100", false, {"33.33", "33.33", "33.34"}, {"144.44", "144.44", "144.45"}},
        {thirds, "-0.05", true, {"-0.01", "-0.01", "0", "-0.03"}, {"111.1", "222.21", "0", "44.42"}},
    };
    for (const Case& c : cases) {
        const auto out = WacStore::spread(c.lines, Money::fromText(QString::fromLatin1(c.expense)), c.byQuantity);
        QStringList shares, totals;
        for (const auto& s : out) shares << s.expense, totals << s.total;
        EXPECT_EQ(shares, c.shares) << c.expense;
        EXPECT_EQ(totals, c.totals) << c.expense;
    }
    EXPECT_ANY_THROW(WacStore::spread({{Quantity(), Money::fromUnits(5)}}, Money::fromUnits(150), true));
    EXPECT_ANY_THROW(WacStore::spread({}, Money::fromUnits(150), false));

    EXPECT_EQ(WacStore::marginAmount(QStringLiteral("1050.5"), QStringLiteral("10")), QStringLiteral("105.05"));
    EXPECT_EQ(WacStore::marginAmount(QStringLiteral("1050.5"), QStringLiteral("10%")), QStringLiteral("105.05"));
    EXPECT_FALSE(WacStore::marginAmount(QString(), QStringLiteral("10")));
}

TEST_F(WacTest, DocumentsAreSavedNumberedAndDeleted) {
    WacDocument d;
    d.number = 1;
    d.date = QDate(2026, 3, 6);
    d.receiptType = QStringLiteral("PI");
    d.receiptCode = QStringLiteral("12");
    d.basis = QStringLiteral("Qty");
    d.expenses = Money::fromUnits(150);
    d.rows = {{"P1", "B1", "337.5", "15", "0", "37.5", "10", "33.75", "0.00", "12", "11"}, {}};
    int saved = 0;
    ASSERT_TRUE(WacStore::save(conn(), d, &saved).ok());
    EXPECT_EQ(saved, 1);
    ASSERT_TRUE(WacStore::save(conn(), d, &saved).ok());
    EXPECT_EQ(saved, 2) << "a number taken meanwhile passes to the next";
    d.number = 40000;
    ASSERT_TRUE(WacStore::save(conn(), d, &saved).ok());
    EXPECT_EQ(saved, 40000) << "numbers are not limited to 32767";
    EXPECT_EQ(WacStore::nextNumber(conn()), 40001);
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(COUNT(*), '|', SUM(AdjAmt), '|', COUNT(PCode)) FROM tblwacdetails "
                                   "WHERE wacCode = 1"))
                  .toString(),
              QStringLiteral("2|37.5000|2"))
        << "every grid row is written, an empty one without figures";
    EXPECT_EQ(WacStore::receiptOf(conn(), 2), QStringLiteral("12"));

    ASSERT_TRUE(WacStore::remove(conn(), 40000).ok());
    EXPECT_EQ(WacStore::nextNumber(conn()), 3) << "the last number is given again";
    ASSERT_TRUE(WacStore::remove(conn(), 99).ok()) << "no such document: nothing goes";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblwacmaster")), 2);
}

// Driven by keys: the invoice loaded by its number, two expenses entered row
// by row and spread by quantity, a margin applied, the document saved,
// browsed and deleted.
TEST_F(WacTest, AnInvoiceIsLoadedSpreadSavedBrowsedAndDeleted) {
    w_ = open(WindowRegistry::window(QStringLiteral("frmWAC")), 19);
    EXPECT_EQ(child<QLineEdit>("txtWACNo")->text(), QStringLiteral("1"));
    QStringList captions;
    for (const QLabel* l : child("frmInvDetails")->findChildren<QLabel*>()) captions << l->text();
    for (const char* text : {"Currency & Ex.Rate", "Party`s VNo", "Total Tax ", "Net Total ", "Adjustments"})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(text))) << text << " among " << captions.join(u'|').toStdString();
    auto* vno = child<QLineEdit>("TxtVNo");
    vno->setFocus();
    QTest::keyClicks(vno, QStringLiteral("12.4"));
    QTest::keyClick(vno, Qt::Key_Return);
    pump();
    EXPECT_EQ(vno->text(), QStringLiteral("12"));
    EXPECT_EQ(label("lblRefPartyAC"), QStringLiteral("Apex Supplies"));
    EXPECT_EQ(label("lblrefnettot"), QStringLiteral("400"));
    EXPECT_EQ(label("lblrefgrandtot"), QStringLiteral("400"));
    EXPECT_EQ(label("lblRefTotQty"), QStringLiteral("4.00"));
    auto* product = child<FlexGrid>("flxProduct");
    ASSERT_EQ(product->Rows(), 3);
    EXPECT_EQ(cells(product, 18), QStringLiteral("12,13"));

    child<QTabWidget>("stPurchase")->setCurrentIndex(1);
    pump();
    auto* adjust = child<FlexGrid>("flxAdjust");
    const auto typeRow = [&](const QString& head, const QString& amount, bool less) {
        QWidget* addLess = child("cboAddLess");
        if (!addLess->hasFocus()) {  // the first row: entered from the grid; later ones come with Enter
            adjust->setFocus();
            adjust->setCol(2);
            pump();
        }
        ASSERT_TRUE(addLess->hasFocus());
        if (less) QTest::keyClick(addLess, Qt::Key_Down);
        QTest::keyClick(addLess, Qt::Key_Return);
        pump();
        auto* account = child<QComboBox>("cboAcc");
        ASSERT_TRUE(account->hasFocus());
        account->lineEdit()->selectAll();
        QTest::keyClicks(account->lineEdit(), head);
        QTest::keyClick(account, Qt::Key_Return);
        pump();
        QLineEdit* amountBox = child<NumericText>("txtAmt")->findChild<QLineEdit*>();
        ASSERT_TRUE(amountBox->hasFocus());
        amountBox->selectAll();
        QTest::keyClicks(amountBox, amount);
        ledgers_->pick = QStringLiteral("Apex Supplies");
        QTest::keyClick(amountBox, Qt::Key_Return);
        pump();
        QLineEdit* days = child<NumericText>("txtDueDys")->findChild<QLineEdit*>();
        ASSERT_TRUE(days->hasFocus());
        QTest::keyClicks(days, QStringLiteral("30"));
        QTest::keyClick(days, Qt::Key_Return);
        pump();
    };
    typeRow(QStringLiteral("Freight Charges"), QStringLiteral("100"), false);
    EXPECT_EQ(adjust->Rows(), 3) << "Enter on the last due days adds a row";
    EXPECT_EQ(adjust->TextMatrix(2, 1), QStringLiteral("2"));
    EXPECT_EQ(cells(adjust, 0), QStringLiteral(",x"));
    EXPECT_EQ(cells(product, 12), QStringLiteral("25,75"));
    typeRow(QStringLiteral("Port Charges"), QStringLiteral("50"), false);
    EXPECT_EQ(child<QLineEdit>("txtTotalExpances")->text(), QStringLiteral("150.00")) << "the complete rows' sum";
    EXPECT_EQ(cells(product, 12), QStringLiteral("37.5,112.5")) << "each row spread once";
    EXPECT_EQ(cells(product, 13), QStringLiteral("337.5,212.5"));
    typeRow(QStringLiteral("Bank Charges"), QStringLiteral("20"), true);
    EXPECT_EQ(child<QLineEdit>("txtTotalExpances")->text(), QStringLiteral("130.00")) << "a Less row is taken off";

    auto* margin = child<QLineEdit>("txtProfitMargin");
    margin->setFocus();
    margin->selectAll();
    QTest::keyClicks(margin, QStringLiteral("10"));
    QTest::keyClick(margin, Qt::Key_Return);
    pump();
    EXPECT_EQ(cells(product, 14), QStringLiteral("10,10"));
    EXPECT_EQ(cells(product, 15), QStringLiteral("33.25,19.75"));

    QTest::mouseClick(child<QPushButton>("CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(wacVno, '|', rcptType, '|', rcptCode, '|', wacOn, '|', PMPer, '|', "
                                   "ExpAmt) FROM tblwacmaster"))
                  .toString(),
              QStringLiteral("1|PI|12|Qty|10.000|130.0000"));
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(AdjAmt ORDER BY SlNo) FROM tblwacdetails")).toString(),
              QStringLiteral("32.5000,97.5000"));
    EXPECT_EQ(child<QLineEdit>("txtWACNo")->text(), QStringLiteral("2"));
    EXPECT_TRUE(vno->text().isEmpty());

    QTest::mouseClick(child<QToolButton>("udWACNoDown"), Qt::LeftButton);
    pump();
    EXPECT_EQ(child<QLineEdit>("txtWACNo")->text(), QStringLiteral("1"));
    EXPECT_EQ(vno->text(), QStringLiteral("12"));
    EXPECT_EQ(product->Rows(), 3) << "the invoice shown again";
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());
    QTest::mouseClick(child<QPushButton>("CmdDelete"), Qt::LeftButton);
    pump();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblwacmaster")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblwacdetails")), 0);
    QTest::mouseClick(child<QToolButton>("udWACNoUp"), Qt::LeftButton);
    pump();
    EXPECT_EQ(child<QLineEdit>("txtWACNo")->text(), QStringLiteral("1")) << "1 is the next free number again";
}

TEST_F(WacTest, NoNumberNoInvoiceAndMaterialReceiptsAreRefused) {
    w_ = open(WindowRegistry::window(QStringLiteral("frmWAC")), 19);
    auto* vno = child<QLineEdit>("TxtVNo");
    vno->setFocus();
    QTest::keyClick(vno, Qt::Key_Return);
    QTest::mouseClick(child<QPushButton>("CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Enter a valid Voucher Number"),
                                     QStringLiteral("Can't save without VoucherNumber ...")}));
    messages.clear();
    vno->setFocus();
    QTest::keyClicks(vno, QStringLiteral("13"));
    QTest::keyClick(vno, Qt::Key_Return);
    pump();
    EXPECT_TRUE(vno->text().isEmpty()) << "no invoice of that number";
    child<QRadioButton>("optVType_1")->setChecked(true);
    vno->setFocus();
    QTest::keyClicks(vno, QStringLiteral("12"));
    QTest::keyClick(vno, Qt::Key_Return);
    pump();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Material Receipt ")});
    EXPECT_EQ(child<FlexGrid>("flxProduct")->TextMatrix(1, 2), QString()) << "nothing loaded";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblwacmaster")), 0);
}

// The Exp. Amt, PM % and PM Amt cells take an editor; Exp. Amt is written at
// the company's decimals, and no other cell changes with it.
TEST_F(WacTest, ProductCellsAreEditedByHand) {
    w_ = open(WindowRegistry::window(QStringLiteral("frmWAC")), 19);
    auto* vno = child<QLineEdit>("TxtVNo");
    vno->setFocus();
    QTest::keyClicks(vno, QStringLiteral("12"));
    QTest::keyClick(vno, Qt::Key_Return);
    pump();
    auto* grid = child<FlexGrid>("flxProduct");
    auto* editor = child<NumericText>("TxtAmount");
    grid->setFocus();
    grid->setRow(1);
    grid->setCol(12);
    pump();
    ASSERT_TRUE(editor->isVisible());
    QLineEdit* inner = editor->findChild<QLineEdit*>();
    inner->selectAll();
    QTest::keyClicks(inner, QStringLiteral("3.456"));
    grid->setCol(13);
    pump();
    EXPECT_EQ(grid->TextMatrix(1, 12), QStringLiteral("3.46"));
    EXPECT_EQ(grid->TextMatrix(1, 13), QStringLiteral("0.00")) << "the Total is not worked out again";
    EXPECT_FALSE(editor->isVisible());
    for (const char* other : {"txtPMPercent", "txtPMAmount"}) EXPECT_FALSE(child(other)->isVisible()) << other;
    grid->setCol(14);
    pump();
    EXPECT_TRUE(child("txtPMPercent")->isVisible());
}

// The keys of the add/less editors move the cell; new rows come only from the
// due-days editor.
TEST_F(WacTest, ExpenseEditorKeysMoveTheCell) {
    w_ = open(WindowRegistry::window(QStringLiteral("frmWAC")), 19);
    child<QTabWidget>("stPurchase")->setCurrentIndex(1);
    auto* grid = child<FlexGrid>("flxAdjust");
    grid->setFocus();
    grid->setCol(2);
    pump();
    const auto at = [grid] { return QStringLiteral("%1,%2").arg(grid->Row()).arg(grid->Col()); };
    QTest::keyClick(child("cboAddLess"), Qt::Key_Right);
    pump();
    EXPECT_EQ(at(), QStringLiteral("1,3"));
    auto* account = child<QComboBox>("cboAcc");
    EXPECT_EQ(account->count(), 16) << "the heads are listed as it takes the focus";
    QTest::keyClick(account, Qt::Key_Left);
    pump();
    EXPECT_EQ(at(), QStringLiteral("1,2"));
    QTest::keyClick(child("cboAddLess"), Qt::Key_Return);
    QTest::keyClick(account, Qt::Key_Return);
    pump();
    QLineEdit* amount = child<NumericText>("txtAmt")->findChild<QLineEdit*>();
    EXPECT_EQ(at(), QStringLiteral("1,4"));
    ledgers_->pick.clear();  // Esc in the ledger list: the focus goes to Save
    QTest::keyClick(amount, Qt::Key_Right);
    pump();
    EXPECT_EQ(at(), QStringLiteral("1,5"));
    EXPECT_TRUE(child("CmdSave")->hasFocus());
    grid->setCol(6);
    pump();
    QLineEdit* days = child<NumericText>("txtDueDys")->findChild<QLineEdit*>();
    QTest::keyClick(days, Qt::Key_Return, Qt::ShiftModifier);
    pump();
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(2, 1), QString()) << "Shift+Enter numbers no row";
    EXPECT_EQ(at(), QStringLiteral("2,2"));
    QTest::keyClick(child("cboAddLess"), Qt::Key_Up, Qt::ShiftModifier);
    pump();
    EXPECT_EQ(at(), QStringLiteral("1,2"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Division by zero")})
        << "leaving the party cell with no invoice loaded: nothing to spread over";
}

// Through the window: an expense that does not divide evenly over an invoice's
// lines is spread whole (the paisa the rounding leaves on the last line), and a
// margin typed with four decimals is saved as its column keeps it.
TEST_F(WacTest, AnUnevenExpenseIsSpreadWholeAndSaved) {
    conn().execute(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, dcode, LedCodeCr, "
                                  "LedCodeDr, Amt, CashDisc, tottax) VALUES (8, 'PI', 14, '2026-03-05', 1, 'SUP1', "
                                  "'PUR1', 350.98, 0.01, 17.66)"));
    conn().execute(QStringLiteral(
        "INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, cf, Rate, Discamt, taxamt, mrp, grsamt, "
        "SalesRate) VALUES (8, 1, 'P1', 'B1', 1, 1, 111.11, 0, 5.55, 120, 111.11, 115), "
        "(8, 2, 'P1', 'B2', 1, 1, 111.11, 0, 5.56, 120, 111.11, 115), "
        "(8, 3, 'P1', 'B2', 1, 1, 111.11, 0, 5.55, 120, 111.11, 115)"));
    w_ = open(WindowRegistry::window(QStringLiteral("frmWAC")), 19);
    auto* vno = child<QLineEdit>("TxtVNo");
    vno->setFocus();
    QTest::keyClicks(vno, QStringLiteral("13.5"));
    QTest::keyClick(vno, Qt::Key_Return);
    pump();
    ASSERT_EQ(vno->text(), QStringLiteral("14")) << "halves to even";
    EXPECT_TRUE(child("txtProfitMargin")->hasFocus());
    auto* product = child<FlexGrid>("flxProduct");
    ASSERT_EQ(product->Rows(), 4);

    child<QTabWidget>("stPurchase")->setCurrentIndex(1);
    pump();
    auto* adjust = child<FlexGrid>("flxAdjust");
    adjust->setFocus();
    adjust->setCol(2);
    pump();
    QTest::keyClick(child("cboAddLess"), Qt::Key_Return);
    pump();
    auto* account = child<QComboBox>("cboAcc");
    QTest::keyClicks(account->lineEdit(), QStringLiteral("Freight Charges"));
    QTest::keyClick(account, Qt::Key_Return);
    pump();
    QLineEdit* amountBox = child<NumericText>("txtAmt")->findChild<QLineEdit*>();
    QTest::keyClicks(amountBox, QStringLiteral("100"));
    ledgers_->pick = QStringLiteral("Apex Supplies");
    QTest::keyClick(amountBox, Qt::Key_Return);
    pump();
    QLineEdit* days = child<NumericText>("txtDueDys")->findChild<QLineEdit*>();
    QTest::keyClicks(days, QStringLiteral("30"));
    QTest::keyClick(days, Qt::Key_Return);
    pump();
    EXPECT_EQ(cells(product, 12), QStringLiteral("33.33,33.33,33.34"));
    EXPECT_EQ(cells(product, 13), QStringLiteral("144.44,144.44,144.45"));
    child<QRadioButton>("optAmt")->setChecked(true);
    adjust->setRow(1);
    adjust->setCol(6);
    adjust->setCol(2);
    pump();
    EXPECT_EQ(cells(product, 12), QStringLiteral("33.33,33.33,33.34")) << "by amount: the lines' own amounts, whole";

    auto* margin = child<QLineEdit>("txtProfitMargin");
    margin->setFocus();
    margin->selectAll();
    QTest::keyClicks(margin, QStringLiteral("12.3456"));
    QTest::keyClick(margin, Qt::Key_Return);
    pump();
    QTest::mouseClick(child<QPushButton>("CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(PMPer, '|', ExpAmt, '|', wacOn) FROM tblwacmaster")).toString(),
              QStringLiteral("12.346|100.0000|Amt"));
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(SUM(AdjAmt), '|', MIN(PMper)) FROM tblwacdetails")).toString(),
              QStringLiteral("100.0000|12.346"));
    conn().execute(QStringLiteral("DELETE FROM transactiondetail WHERE Code = 8"));
    conn().execute(QStringLiteral("DELETE FROM transactionmaster WHERE Code = 8"));
}
