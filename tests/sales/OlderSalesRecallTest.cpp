#include "OlderSalesFixture.h"

#include "support/RecalledVoucherCases.h"

#include "core/controls/CurrencyCvtr.h"
#include "core/hooks/PrintHook.h"
#include "sales/OlderSalesWindow.h"
#include "sales/frmSalesReturn.h"
#include "sales/frmnewsales.h"
#include "shell/frmGetdetails.h"
#include "support/PrintedVoucher.h"

using namespace oldersales;

namespace {

struct RecallCase {
    const char* window;
    bool vatOnMrp;
    int keptColumn;        // the hidden cell marking a recalled line, left out
    const char* singles;   // the two single units' line amount
    // Priced with the insurance terms of a working company (its contribution
    // and discount for the products' group), which change too.
    bool insurance = false;
};

// The stand-in the print reads, as text: its lines and details (the lines
// printed, not the empty row) and its totals; the window's party and currency.
QString printedText(QWidget* window, QWidget* standIn) {
    QStringList out;
    for (const char* name : {"flxProd", "flxdet"}) {
        const FlexGrid* g = standIn->findChild<FlexGrid*>(QString::fromLatin1(name));
        const FlexGrid* lines = standIn->findChild<FlexGrid*>(QStringLiteral("flxProd"));
        for (int r = 0; r < g->Rows(); ++r) {
            if (r > 0 && !lines->TextMatrix(r, 0).isEmpty()) continue;
            QStringList cells;
            for (int c = 0; c < g->Cols(); ++c) cells << g->TextMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
    }
    for (const QLabel* l : standIn->findChildren<QLabel*>()) out << l->objectName() + QLatin1Char('=') + l->text();
    out << window->findChild<BCombo*>(QStringLiteral("bcPartyAcc"))->Text();
    const auto* cvtr = window->findChild<CurrencyCvtr*>(QStringLiteral("CurrencyCvtr"));
    out << cvtr->ItemText(cvtr->ListIndex()) + QLatin1Char(' ') + cvtr->lblExRate->text() + QLatin1Char(' ') +
               cvtr->lblExNetAmt->text();
    return out.join(QLatin1Char('\n'));
}

// The sales window of that kind shown under its menu's rights, document 1
// recalled by its number.
void recallInSalesWindow(frmnewsales& sales, const QString& type) {
    sales.setAttribute(Qt::WA_DeleteOnClose, false);
    sales.setProperty("strType", type);
    sales.setProperty("menuId", type == QLatin1String("SI") ? 22 : type == QLatin1String("SR") ? 23 : 134);
    RightsHook::actUnder(&sales, 500);
    sales.show();
    QApplication::setActiveWindow(&sales);
    QApplication::processEvents();
    sales.Form_Activate();
    sales.txtBillNo->setFocus();
    sales.txtBillNo->setText(QString());
    QTest::keyClicks(sales.txtBillNo->Text1, QStringLiteral("1"));
    QTest::keyClick(sales.txtBillNo->Text1, Qt::Key_Tab);
}

}  // namespace

// A document of each older sales window, with VAT on the value and on the
// MRP, typed by keys in US dollars: a pack line, two single units of a pack
// batch, a line with AST, free goods and a discount, an untaxed line.
// Then every master changes (changeEveryMaster): the batches' taxes, AST,
// VAT, rates and MRP, the dated slabs, the products' tax kind, the dollar's
// rate. Recalled in a window
// opened afresh, the document shows and prints every figure it was saved
// with, and saved again unchanged it leaves every table of the company as it
// was. Opened in the sales window, before and after the masters changed, it
// shows there too, in its lines, details and print, the figures it was saved
// with (the batch's second sales rate and PTR it was saved beside among them).
// With a working company chosen (Acme Works: 5% off and a 20% contribution
// for group G1) its terms price the lines; they change too, and the recall
// shows, prints and saves again the company's shares the lines were saved with.
// The older sales company (OlderSalesTest) with P3 "Cough Syrup" (batch C1,
// singles at 50, MRP 60, tax 5%, AST 10%, VAT 4%) and P4 "Amoxycillin" (batch
// A1 as P1's B1), in a multi-currency company whose dollar stands at 80 rupees.
class OlderSalesRecallTest : public OlderSalesTest, public testing::WithParamInterface<RecallCase> {
protected:
    void SetUp() override {
        OlderSalesTest::SetUp();
        exec("DELETE FROM ExRates");
        exec("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USD', 'INR', 80)");
        // P1 and P4 are taxed 4% by a dated slab too (which the older forms do not read).
        exec("DELETE FROM productslab WHERE pcode IN ('P1', 'P4')");
        exec("DELETE FROM slabdet WHERE Code IN (SELECT code FROM slabmaster WHERE name = 'RC4')");
        exec("DELETE FROM slabmaster WHERE name = 'RC4'");
        exec("INSERT INTO slabmaster (taxcode, name) VALUES (1, 'RC4')");
        exec("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) SELECT code, 1, '2000-01-01', '2099-12-31', 4 "
             "FROM slabmaster WHERE name = 'RC4'");
        exec("INSERT INTO productslab (pcode, tax1, purchase) SELECT p, code, 0 FROM slabmaster, "
             "(SELECT 'P1' AS p UNION SELECT 'P4') AS goods WHERE name = 'RC4'");
        gBlnMultiCurrency = true;
        gLocalCurrency = QStringLiteral("INR");
        gBlnVatOnMrp = GetParam().vatOnMrp;
        // The working company Acme Works (its account IC1) gives 5% off and
        // pays 20% of every line of group G1.
        exec("DELETE FROM Insurance");
        exec("DELETE FROM discount");
        gBlnInsurance = GetParam().insurance;
        if (gBlnInsurance) {
            exec("INSERT INTO Insurance (CompanyID, CompanyName, CompanyType, companyaddress, InsuranceID, AccountCode) "
                 "VALUES (2, 'Acme Works', 'Working', '', 0, 'IC1')");
            exec("INSERT INTO discount (DiscID, CompanyID, ProdGroup, CompContribution, Disc) VALUES (1, 2, 'G1', 20, 5)");
        }
        PrintHook::installed = [this](QWidget* window, QWidget* standIn, const QString&) {
            printed = printedText(window, standIn);
        };
    }
    void TearDown() override {
        PrintHook::installed = previousPrint_;
        OlderSalesTest::TearDown();
    }
    void standCompanyData() override {
        OlderSalesTest::standCompanyData();
        exec("DELETE FROM AccountLedger WHERE LedCode = 'IC1'");
        exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, FLAG) VALUES ('IC1', 'Acme Works', 9, 0, 0)");
        exec("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('P3', 'Cough Syrup', 'G1', 500), "
             "('P4', 'Amoxycillin', 'G1', 500)");
        exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, displayrate, MRP, PTR, cf, Packing, "
             "Stock, status, tax, ast, vat) VALUES "
             "('P3', 'C1', '2099-09-30', 50, 48, 60, 45, 1, NULL, 500, 1, 5, 10, 4), "
             "('P4', 'A1', '2099-08-31', 400, 380, 450, 350, 10, '10''s', 500, 1, 4, 0, 5)");
        exec("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES ('2020-04-01', 'P3', 'C1', 1, 500), "
             "('2020-04-01', 'P4', 'A1', 1, 500)");
    }

    // The document as the window shows it: every cell of its lines (but the
    // recalled line's hidden mark), the totals, the cash discount, the currency.
    QString shown() const {
        QStringList out;
        for (int r = 1; r < grid()->Rows(); ++r) {
            if (cell(r, kCode).isEmpty()) continue;
            QStringList cells;
            for (int c = 0; c < grid()->Cols(); ++c)
                if (c != GetParam().keptColumn) cells << cell(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        for (const char* name : {"lblNetAmt", "lblGrandTotAmt", "LblNetTotal", "RlblNetTotal", "lbltaxable",
                                 "lblNonTaxable", "lblSt", "lblAst", "lblVat", "lblProdDisc", "lblAdjustTot",
                                 "LblTotalQty", "lblDiscThroughCompany", "lblCompanyContribution"})
            if (const QLabel* l = child<QLabel>(name)) out << QString::fromLatin1(name) + QLatin1Char('=') + l->text();
        for (const char* name : {"txtCashDisc", "txtCDiscPer"})
            out << QString::fromLatin1(name) + QLatin1Char('=') +
                       Money::fromLeadingNumber(child<NumericText>(name)->Text()).toString();
        const auto* cvtr = child<CurrencyCvtr>("CurrencyCvtr");
        out << cvtr->ItemText(cvtr->ListIndex()) + QLatin1Char(' ') + cvtr->lblExRate->text() + QLatin1Char(' ') +
                   cvtr->lblExNetAmt->text();
        return out.join(QLatin1Char('\n'));
    }

    // The document of that kind and number 1 recalled in the sales window:
    // every cell of its lines, its totals, its details and its print; then,
    // when saveAgain, saved there again unchanged, which leaves every table
    // as it was.
    QStringList shownInSalesWindow(const QString& type, bool saveAgain = false) {
        frmnewsales sales;
        recallInSalesWindow(sales, type);
        QStringList out = gridShown(*sales.flxProd, QStringLiteral("lines"));
        for (QLineEdit* box : {sales.txttotamt, sales.txttotdis, sales.txttottax, sales.txtnettot, sales.txtAddDis,
                               sales.txttotadj, sales.txtroundamt, sales.txtgrndtot})
            out << box->objectName() + QLatin1Char('=') + box->text();
        out << QStringLiteral("rate=") + sales.CurrencyCvtr_->conversionRate().toString()
            << QStringLiteral("currency=") + sales.CurrencyCvtr_->ItemText(sales.CurrencyCvtr_->ListIndex());
        gDetailsType = type;
        frmGetdetails details;
        details.frminv = &sales;
        details.Form_Load();
        for (int r = 1; r < details.grid()->Rows(); ++r)
            for (int c = 0; c < details.grid()->Cols(); ++c)
                out << QStringLiteral("details[%1,%2]=%3").arg(r).arg(c).arg(details.grid()->TextMatrix(r, c));
        out += printedVoucher(conn(), &sales, &details, type == QLatin1String("SI") ? 1 : type == QLatin1String("SR") ? 2 : 3);
        if (saveAgain) {
            // A print the save may make is not the older form's.
            Restore<decltype(PrintHook::installed)> keepPrint{PrintHook::installed};
            PrintHook::installed = [](QWidget*, QWidget*, const QString&) {};
            expectTablesUnchanged(conn(), [&sales] {
                QTest::mouseClick(sales.cmdedit, Qt::LeftButton);
                QTest::mouseClick(sales.CmdSave, Qt::LeftButton);
            }, "saved again unchanged in the sales window");
        }
        sales.close();
        return out;
    }

    QString printed;
    decltype(PrintHook::installed) previousPrint_ = PrintHook::installed;
    Restore<bool, QString> keepCurrency_{gBlnMultiCurrency, gLocalCurrency};
};

TEST_P(OlderSalesRecallTest, RecallShowsPrintsAndSavesAgainWhatWasSaved) {
    const RecallCase& c = GetParam();
    Boxes boxes;
    open(c.window);
    pick("bcPartyAcc", "Ravi Stores");
    if (c.insurance) pick("bcCompany", "Acme Works");
    typeLine("P1", "B1", "2", "0", "", "10's");
    typeLine("P4", "A1", "2", "0", "", "Single");
    typeLine("P3", "C1", "4", "1", "10");
    typeLine("P2", "Z1", "3", "0");
    if (c.insurance) {
        EXPECT_EQ(row(1, {OlderSalesWindow::kContrib, OlderSalesWindow::kInsDisc, kDiscPer}),
                  QStringLiteral("20|5|5.00"));
        EXPECT_NE(label("lblCompanyContribution"), QStringLiteral("0.00"));
    } else {
        // 2 packs at 400 = 800, tax 4% = 32, VAT (800 + 32) x 5% = 41.60
        EXPECT_EQ(cell(1, kAmount), c.vatOnMrp ? QStringLiteral("877.00") : QStringLiteral("873.60"));
        EXPECT_EQ(cell(2, kAmount), QString::fromLatin1(c.singles));
    }
    auto* cvtr = child<CurrencyCvtr>("CurrencyCvtr");
    const int usd = cvtr->ItemTextIndex(QStringLiteral("USD"));
    ASSERT_GT(usd, 0);
    cvtr->setListIndex(usd - 1);
    cvtr->bcCurrency->setFocus();
    QTest::keyClick(cvtr->bcCurrency, Qt::Key_Down);
    ASSERT_EQ(cvtr->ItemText(cvtr->ListIndex()), QStringLiteral("USD"));
    const QString saved = shown();
    child<QCheckBox>("chkPrint")->setChecked(true);
    click("CmdSave");
    ASSERT_EQ(boxes, QStringList());
    const QString printedAtSave = printed;
    ASSERT_FALSE(printedAtSave.isEmpty());
    const QString type = QString::fromLatin1(c.window) == QLatin1String("frmSalesInvoice") ? QStringLiteral("SI")
                         : QString::fromLatin1(c.window) == QLatin1String("frmSalesReturn") ? QStringLiteral("SR")
                                                                                              : QStringLiteral("PS");
    const QStringList inSalesWindow = shownInSalesWindow(type);
    ASSERT_TRUE(inSalesWindow.contains(QStringLiteral("lines[1,2]=P1")));

    changeEveryMaster(conn());
    exec("UPDATE discount SET CompContribution = CompContribution + 15, Disc = Disc + 3");
    const QStringList inSalesWindowLater = shownInSalesWindow(type);
    EXPECT_TRUE(inSalesWindowLater == inSalesWindow)
        << "in the sales window:\n" << differences(inSalesWindow, inSalesWindowLater).toStdString();

    // Recalled later, in a window opened afresh.
    open(c.window);
    typeNumber("1");
    EXPECT_EQ(shown(), saved);
    if (!c.insurance) {
        EXPECT_EQ(cell(2, kAmount), QString::fromLatin1(c.singles));
    }
    printed.clear();
    click("CmdPrint");
    EXPECT_EQ(printed, printedAtSave);

    expectTablesUnchanged(conn(), [this] {
        click("cmdedit");
        click("CmdSave");
    }, "saved again unchanged");
    EXPECT_EQ(boxes, QStringList());
    shownInSalesWindow(type, true);
    EXPECT_EQ(boxes, QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    EachWindowAndVatBasis, OlderSalesRecallTest,
    testing::Values(
        // two singles at 40: 80, tax 4% = 3.20, VAT on the value (83.20 x 5%) 4.16, on the MRP (2 x 45 x 5%) 4.50
        RecallCase{"frmSalesInvoice", false, OlderSalesWindow::kKept, "87.36"},
        RecallCase{"frmSalesInvoice", true, OlderSalesWindow::kKept, "87.70"},
        RecallCase{"frmSalesEstimation", false, OlderSalesWindow::kKept, "87.36"},
        RecallCase{"frmSalesEstimation", true, OlderSalesWindow::kKept, "87.70"},
        RecallCase{"frmSalesReturn", false, frmSalesReturn::kKept, "87.36"},
        RecallCase{"frmSalesReturn", true, frmSalesReturn::kKept, "87.70"},
        RecallCase{"frmSalesInvoice", false, OlderSalesWindow::kKept, "", true},
        RecallCase{"frmSalesEstimation", true, OlderSalesWindow::kKept, "", true}),
    [](const testing::TestParamInfo<RecallCase>& i) {
        return std::string(i.param.window + 3) + (i.param.vatOnMrp ? "VatOnMrp" : "VatOnValue") +
               (i.param.insurance ? "Insured" : "");
    });

// Documents the older forms did not save as they save them now, in the
// older sales company (OlderSalesTest).
//
// A document another window saved comes into an older form with the
// figures it was saved with: an invoice copied into the older return (its
// number in txtRefNo), an estimation into the older invoice (txtEstNo), each
// saved by the sales window or by an older form. The sales window's line of
// 3 packs of P1 at 400 less 100, untaxed (its slabs charge nothing, though
// the batch names 4% tax and 5% VAT), is 1100 and not taxed again; its lines'
// discount stays on the lines and its additional discount of 50 is the bill's
// cash discount. An older form's line (2 packs at 4% and 5%: 873.60) keeps its
// percents after the batch's tax went to 12%, its cash discount of 20 coming
// along. A quantity cell left as it stood changes nothing, and the document
// saved from the copy posts the party the total shown.
class OlderSalesStoredLinesTest : public OlderSalesTest {
protected:
    // The document shown, saved again unchanged, leaves every table as it was.
    void savedAgainUnchanged() {
        expectTablesUnchanged(conn(), [this] {
            click("cmdedit");
            click("CmdSave");
        }, "saved again unchanged");
    }
    // Document 1 recalled again and edited: its first line's quantity typed.
    void firstQuantityEdited(const char* qty) {
        typeNumber("1");
        click("cmdedit");
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(kQty);
        typeInto("TxtQty", qty);
    }
    // Document 1's postings: its debits and credits.
    static QString postings(const QString& type) {
        return text(QStringLiteral("SELECT CONCAT_WS(' ', COALESCE(SUM(DbAmt), 0) + 0e0, COALESCE(SUM(CrAmt), 0) + 0e0) "
                                   "FROM GeneralLedger WHERE VType = ? AND VNo = 1"),
                    {type});
    }
    // A ledger's credit of document 1 (a return's debit).
    static QString ledger(const QString& type, const char* led) {
        return text(QStringLiteral("SELECT COALESCE(SUM((COALESCE(CrAmt, 0) - COALESCE(DbAmt, 0)) * "
                                   "IF(VType = 'SR', -1, 1)), 0) + 0e0 FROM GeneralLedger WHERE VType = ? AND VNo = 1 "
                                   "AND LedCode = ?"),
                    {type, QString::fromLatin1(led)});
    }
    // The sum of a column (or figure) of the lines of that kind.
    static QString lines(const QString& type, const char* sum) {
        return text(QStringLiteral("SELECT COALESCE(SUM(d.%1), 0) + 0e0 FROM TransactionDetail d JOIN TransactionMaster "
                                   "m ON m.Code = d.Code WHERE m.TransType = ?")
                        .arg(QLatin1String(sum)),
                    {type});
    }
    // The sales window's document to Ravi Stores of that kind.
    static void storeFromSalesWindow(const char* type, bool lineDiscount) {
        SalesDocument d = invoiceToRavi();
        d.form = SalesDocument::Form::SalesWindow;
        d.type = QString::fromLatin1(type);
        d.salesAccount.clear();
        SalesDocument::Line l = paracetamolPacks(3);
        l.discount = lineDiscount ? Money::fromUnits(100) : Money();
        l.amount = Money::fromUnits(1200) - l.discount;
        d.lines = {l};
        d.grossTotal = Money::fromUnits(1200);
        d.totalDiscount = l.discount;
        d.netTotal = l.amount;
        d.addDiscount = Money::fromUnits(50);
        d.grandTotal = d.netTotal - d.addDiscount;
        ASSERT_TRUE(SalesSave(conn()).save(d, true).ok());
    }
    // An older form's document to Ravi Stores of that form: 2 packs of P1 at
    // 400, tax 4% and VAT 5%, 873.60, less a cash discount of 20.
    // Insured: Acme Works (IC1) chosen, the line priced at its 20% contribution
    // and 5% off (40 and 174.72).
    static void storeFromOlderForm(SalesDocument::Form form, const char* type, bool insured = false) {
        SalesDocument d = invoiceToRavi();
        d.form = form;
        d.type = QString::fromLatin1(type);
        if (d.type == QLatin1String("SR")) d.salesAccount = QStringLiteral("SR");
        SalesDocument::Line l = paracetamolPacks(2);
        l.salesRate = l.rate;
        l.rateId = 0;
        l.taxPercent[0] = Money::fromUnits(4);
        l.taxPercent[1] = l.taxPercent[2] = Money();
        l.tax1 = Money::fromUnits(32);
        l.vatRate = Money::fromUnits(5);
        l.vatAmount = Money::fromText(QStringLiteral("41.6"));
        l.tax = l.tax1 + l.vatAmount;
        l.amount = Money::fromText(QStringLiteral("873.6"));
        d.lines = {l};
        d.grossTotal = l.amount;
        d.totalDiscount = Money::fromUnits(20);
        d.netTotal = d.grandTotal = l.amount - d.totalDiscount;
        if (insured) {
            d.companyLedger = QStringLiteral("IC1");
            d.lines[0].companyContribPercent = Money::fromUnits(20);
            d.lines[0].companyDiscPercent = Money::fromUnits(5);
            d.companyDiscount = Money::fromUnits(40);
            d.companyContribution = Money::fromText(QStringLiteral("174.72"));
        }
        ASSERT_TRUE(SalesSave(conn()).save(d, true).ok());
    }
};

TEST_F(OlderSalesStoredLinesTest, CopiedDocumentKeepsItsFigures) {
    using Form = SalesDocument::Form;
    const struct {
        const char* what;
        std::function<void()> store;
        const char* window;
        const char* numberBox;
        const char* qty;
        const char* line;   // mark, amount, tax amount, VAT amount of the copied line
        const char* cashDiscount;
        const char* grand;
        const char* posted;  // the party's line of the document saved from the copy
    } cases[] = {
        {"the sales window's invoice into the return", [] { storeFromSalesWindow("SI", true); }, "frmSalesReturn",
         "txtRefNo", "3", "|1100.00|0.00|0.00", "50.00", "1050.00", "SR D1 -/1050"},
        {"the older invoice into the return", [] { storeFromOlderForm(Form::OlderInvoice, "SI"); }, "frmSalesReturn",
         "txtRefNo", "2", "|873.60|32.00|41.60", "20.00", "853.60", "SR D1 -/853.6"},
        {"the sales window's estimation into the older invoice", [] { storeFromSalesWindow("PS", false); },
         "frmSalesInvoice", "txtEstNo", "3", "|1200.00|0|0", "50.00", "1150.00", "SI D1 1150/-"},
        {"the older estimation into the older invoice",
         [] { storeFromOlderForm(Form::OlderEstimation, "PS"); }, "frmSalesInvoice", "txtEstNo", "2",
         "|873.60|32|41.6", "20.00", "853.60", "SI D1 853.6/-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emptyDocuments();
        exec("UPDATE ProductBatch SET tax = 4 WHERE batchcode = 'B1'");
        c.store();
        exec("UPDATE ProductBatch SET tax = 12 WHERE batchcode = 'B1'");

        Boxes boxes;
        open(c.window);
        if (QString::fromLatin1(c.numberBox) == QLatin1String("txtEstNo")) {
            auto* box = child<QLineEdit>("txtEstNo");
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("1"));
            QTest::keyClick(box, Qt::Key_Return);
            QApplication::processEvents();
        } else {
            typeInto(c.numberBox, "1");
        }
        EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Ravi Stores"));
        const QString line = row(1, {kMark, kAmount}) + QLatin1Char('|') +
                             (QString::fromLatin1(c.window) == QLatin1String("frmSalesReturn")
                                  ? row(1, {frmSalesReturn::kTaxAmt, frmSalesReturn::kVatAmt})
                                  : row(1, {OlderSalesWindow::kTaxAmt, OlderSalesWindow::kVatAmt}));
        EXPECT_EQ(line, QString::fromLatin1(c.line));
        EXPECT_EQ(child<NumericText>("txtCashDisc")->Text(), QString::fromLatin1(c.cashDiscount));
        EXPECT_EQ(label("lblGrandTotAmt"), QString::fromLatin1(c.grand));
        // The quantity typed as it stood.
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(kQty);
        typeInto("TxtQty", c.qty);
        EXPECT_EQ(row(1, {kMark, kAmount}), QString::fromLatin1(c.line).section(QLatin1Char('|'), 0, 1));
        EXPECT_EQ(label("lblGrandTotAmt"), QString::fromLatin1(c.grand));
        click("CmdSave");
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS(' ', VType, LedCode, CONCAT(COALESCE(DbAmt + 0e0, '-'), "
                                      "'/', COALESCE(CrAmt + 0e0, '-'))) FROM GeneralLedger WHERE LedCode = 'D1' "
                                      "AND VType = ?"),
                       {QString::fromLatin1(c.posted).left(2)}),
                  QString::fromLatin1(c.posted));
        EXPECT_EQ(BooksCheck::violations(conn()), QStringList());
    }
}

// A line stored before its percents were kept (its tax1per and tax3per null)
// shows its batch's percents and its own stored amounts, and an unchanged
// re-save leaves it (and every table) as it was. Only once an entry of it
// changes is it priced again, at the percents it shows.
TEST_F(OlderSalesStoredLinesTest, LineStoredWithoutItsPercents) {
    Boxes boxes;
    open("frmSalesInvoice");
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P1", "B1", "2", "0", "", "10's");
    click("CmdSave");
    ASSERT_EQ(boxes, QStringList());
    exec("UPDATE TransactionDetail SET tax1per = NULL, tax2per = NULL, tax3per = NULL");
    exec("UPDATE ProductBatch SET tax = 12, vat = 10 WHERE batchcode = 'B1'");

    typeNumber("1");
    using C = OlderSalesWindow;
    const std::initializer_list<int> figures{C::kTax, C::kAst, C::kVat, C::kAmount, C::kTaxAmt, C::kAstAmt, C::kVatAmt};
    EXPECT_EQ(row(1, figures), QStringLiteral("12.00|0.00|5.00|873.60|32|0|41.6"));
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("873.60"));
    savedAgainUnchanged();
    EXPECT_EQ(boxes, QStringList());

    firstQuantityEdited("3");
    // 3 packs at 400 = 1200, tax 12% = 144, VAT (1200 + 144) x 5% = 67.20
    EXPECT_EQ(row(1, figures), QStringLiteral("12.00|0.00|5.00|1411.20|144|0|67.2"));
    click("CmdSave");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', tax1per + 0e0, tax3per + 0e0, grsamt + 0e0) FROM TransactionDetail"),
              QStringLiteral("12|0|1411.2"));
}

// A document keeps the columns and the posting plan of the window that saved
// it. An invoice, an estimation and a return the sales window saved (a line
// of 3 packs of P1 at 400 less 100, taxes 1 and 2 at 4% and 1%, VAT 5%, cess
// 1%, a dosage code; 2 units of P2 untaxed; an additional discount of 50,
// rounded up 0.25, due in 15 days, no registration number), opened in the
// older form of its kind and saved again unchanged, leave every table as it
// was. Edited there (4 packs), the invoice and the return post as the sales
// window posts: the gross to the sales (return) account, its taxes, VAT,
// discounts and round-off to their ledgers, the party the grand total,
// balanced (a return the other way round); the estimation posts nothing, as
// in the sales window.
TEST_F(OlderSalesStoredLinesTest, SalesWindowDocumentKeepsItsPlanInAnOlderForm) {
    Restore<QString, QString, QString, bool, bool, bool> keep{gTaxLabel1, gTaxLabel2, gTaxInfo.Tax3Label,
                                                              gTaxInfo.VatSlabs, gRoundOff, gBlnDosage};
    gTaxLabel1 = QStringLiteral("GST");
    gTaxLabel2 = QStringLiteral("Edu Cess");
    gTaxInfo.Tax3Label = QStringLiteral("AST");
    gTaxInfo.VatSlabs = true;
    gRoundOff = true;
    gBlnDosage = true;
    const auto money = [](const char* m) { return Money::fromText(QString::fromLatin1(m)); };
    const struct {
        const char* window;
        const char* type;
        const char* salesLedger;
    } kinds[] = {{"frmSalesInvoice", "SI", "SA"}, {"frmSalesEstimation", "PS", ""}, {"frmSalesReturn", "SR", "SR"}};
    for (const auto& kind : kinds) {
        const char* window = kind.window;
        SCOPED_TRACE(window);
        const QString type = QString::fromLatin1(kind.type);
        const bool books = type != QLatin1String("PS");
        emptyDocuments();
        SalesDocument d = invoiceToRavi();
        d.form = SalesDocument::Form::SalesWindow;
        d.type = type;
        d.salesAccount.clear();
        d.dueDays = 15;
        SalesDocument::Line l = paracetamolPacks(3);
        l.slNo = 1;
        l.discount = Money::fromUnits(100);
        l.taxPercent[0] = Money::fromUnits(4);
        l.taxPercent[1] = Money::fromUnits(1);
        l.taxPercent[2] = Money();
        l.tax1 = Money::fromUnits(44);
        l.tax2 = Money::fromUnits(11);
        l.vatRate = Money::fromUnits(5);
        l.vatAmount = money("57.75");
        l.cessRate = Money::fromUnits(1);
        l.cessAmount = Money::fromUnits(11);
        l.tax = l.tax1 + l.tax2 + l.vatAmount + l.cessAmount;
        l.amount = Money::fromUnits(1100) + l.tax;  // 1223.75
        l.dosageCode = QStringLiteral("DS1");
        SalesDocument::Line plain = storedLine("P2", "Z1", "Single", 2, 100);
        plain.slNo = 2;
        plain.mrp = Money::fromUnits(120);
        plain.taxPercent[0] = plain.taxPercent[1] = plain.taxPercent[2] = Money();
        plain.amount = Money::fromUnits(200);
        d.lines = {l, plain};
        d.grossTotal = Money::fromUnits(1400);
        d.totalDiscount = l.discount;
        d.totalTax = l.tax;
        d.netTotal = l.amount + plain.amount;  // 1423.75
        d.addDiscount = Money::fromUnits(50);
        d.roundAmount = money("0.25");
        d.roundSign = QStringLiteral("+");
        d.grandTotal = Money::fromUnits(1374);
        ASSERT_TRUE(SalesSave(conn()).save(d, true).ok());
        if (books) {
            ASSERT_EQ(postings(type), QStringLiteral("1524 1524"));
        }

        Boxes boxes;
        open(window);
        typeNumber("1");
        ASSERT_EQ(cell(1, kCode), QStringLiteral("P1"));
        EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("1373.75")) << "its bill discount beside its line discount";
        savedAgainUnchanged();
        EXPECT_EQ(boxes, QStringList());

        firstQuantityEdited("4");
        click("CmdSave");
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = ? AND "
                                      "CompContribution IS NULL AND CashDisc = 100 AND AddDiscount = 50"),
                       {type}),
                  QStringLiteral("1"))
            << "the sales window's columns";
        EXPECT_EQ(BooksCheck::violations(conn()), QStringList());
        if (!books) {
            EXPECT_EQ(postings(type), QStringLiteral("0 0"));
            continue;
        }
        const QString posted = postings(type);
        EXPECT_EQ(posted.section(QLatin1Char(' '), 0, 0), posted.section(QLatin1Char(' '), 1, 1)) << "balanced";
        EXPECT_EQ(ledger(type, "T1S"), lines(type, "tax"));
        EXPECT_EQ(ledger(type, "VS"), lines(type, "vatamt"));
        EXPECT_EQ(ledger(type, "CES"), lines(type, "CESSAMT"));
        EXPECT_EQ(ledger(type, kind.salesLedger), lines(type, "Rate * Qty"));
        EXPECT_EQ(ledger(type, "DS"), QStringLiteral("-150"));
    }
}

// An invoice and a return the sales window saved (2 units of P2 at 100,
// untaxed), edited in the older form of its kind: a line of 2 packs of P1 is
// added by keys, which the older form taxes by its batch's percents (tax 1
// 4%: 32, VAT 5%: 41.60; 873.60) whatever the company names. Saved in the
// sales window's plan, the voucher posts every amount the lines charge, in a
// company with and without tax labels and VAT slabs: the party the whole
// 1073.60, the sales account the gross 1000, tax 1 to "T1S" and the VAT to
// "VS" as the lines keep them; balanced, and the books agree after each case.
TEST_F(OlderSalesStoredLinesTest, EveryAmountChargedIsPostedOverASalesWindowDocument) {
    Restore<QString, QString, QString, bool> keep{gTaxLabel1, gTaxLabel2, gTaxInfo.Tax3Label, gTaxInfo.VatSlabs};
    const struct {
        const char* window;
        const char* type;
        const char* salesLedger;
    } kinds[] = {{"frmSalesInvoice", "SI", "SA"}, {"frmSalesReturn", "SR", "SR"}};
    const struct {
        const char* what;
        bool labels;
        bool vatSlabs;
    } companies[] = {{"tax labels and VAT slabs", true, true},
                     {"no tax labels", false, true},
                     {"no VAT slabs", true, false},
                     {"neither", false, false}};
    for (const auto& kind : kinds)
        for (const auto& company : companies) {
            SCOPED_TRACE(std::string(kind.window) + ", " + company.what);
            const QString type = QString::fromLatin1(kind.type);
            gTaxLabel1 = company.labels ? QStringLiteral("GST") : QString();
            gTaxLabel2 = QString();
            gTaxInfo.Tax3Label = company.labels ? QStringLiteral("AST") : QString();
            gTaxInfo.VatSlabs = company.vatSlabs;
            emptyDocuments();
            storeSyrupDocument(SalesDocument::Form::SalesWindow, type);
            if (HasFatalFailure()) return;

            Boxes boxes;
            open(kind.window);
            typeNumber("1");
            ASSERT_EQ(cell(1, kCode), QStringLiteral("P2"));
            click("cmdedit");
            // Enter past the line's discount opens a new row.
            grid()->setFocus();
            grid()->setRow(1);
            grid()->setCol(kDiscAmt);
            auto* discount = child<NumericText>("ncDisc");
            ASSERT_TRUE(discount->isVisible());
            QTest::keyClick(discount->findChild<QLineEdit*>(), Qt::Key_Return);
            ASSERT_EQ(grid()->Rows(), 3);
            typeLine("P1", "B1", "2", "0", "", "10's");
            ASSERT_EQ(cell(2, kAmount), QStringLiteral("873.60"));
            click("CmdSave");
            EXPECT_EQ(boxes, QStringList());

            EXPECT_EQ(postings(type), QStringLiteral("1073.6 1073.6"));
            EXPECT_EQ(ledger(type, kind.salesLedger), QStringLiteral("1000"));
            EXPECT_EQ(ledger(type, "T1S"), QStringLiteral("32"));
            EXPECT_EQ(ledger(type, "T1S"), lines(type, "tax"));
            EXPECT_EQ(ledger(type, "VS"), QStringLiteral("41.6"));
            EXPECT_EQ(ledger(type, "VS"), lines(type, "vatamt"));
            EXPECT_EQ(BooksCheck::violations(conn()), QStringList());
        }
}

// The other way round: an invoice, an estimation and a return an older form
// saved (2 packs of P1 at 4% and 5%, 873.60, less a cash discount of 20),
// opened in the sales window after the batch's tax changed, show the cash
// discount as the additional discount and, saved again unchanged there, leave
// every table as it was: the document keeps the older form's columns and
// posting. An insured invoice or estimation passes so too; edited there (its
// quantity typed) it is refused, every table as it was, for the sales window
// prices no company's share.
TEST_F(OlderSalesStoredLinesTest, OlderFormDocumentKeepsItsPlanInTheSalesWindow) {
    using Form = SalesDocument::Form;
    const struct {
        Form form;
        const char* type;
        bool insured;
    } kinds[] = {{Form::OlderInvoice, "SI", false}, {Form::OlderEstimation, "PS", false},
                 {Form::OlderReturn, "SR", false},  {Form::OlderInvoice, "SI", true},
                 {Form::OlderEstimation, "PS", true}};
    exec("INSERT IGNORE INTO AccountLedger (LedCode, LedName, HeadCode, Balance, FLAG) "
         "VALUES ('IC1', 'Acme Works', 9, 0, 0)");
    for (const auto& kind : kinds) {
        const QString type = QString::fromLatin1(kind.type);
        SCOPED_TRACE(type.toStdString() + (kind.insured ? " insured" : ""));
        emptyDocuments();
        exec("UPDATE ProductBatch SET tax = 4 WHERE batchcode = 'B1'");
        storeFromOlderForm(kind.form, kind.type, kind.insured);
        exec("UPDATE ProductBatch SET tax = 12 WHERE batchcode = 'B1'");

        Boxes boxes;
        frmnewsales sales;
        recallInSalesWindow(sales, type);
        EXPECT_EQ(sales.txtAddDis->text(), QStringLiteral("20.00"));
        EXPECT_EQ(sales.txtgrndtot->text(), QStringLiteral("853.60"));
        expectTablesUnchanged(conn(), [&sales] {
            QTest::mouseClick(sales.cmdedit, Qt::LeftButton);
            QTest::mouseClick(sales.CmdSave, Qt::LeftButton);
        }, "saved again unchanged in the sales window");
        EXPECT_EQ(boxes, QStringList());
        if (kind.insured) {
            recallInSalesWindow(sales, type);
            expectTablesUnchanged(conn(), [&sales] {
                QTest::mouseClick(sales.cmdedit, Qt::LeftButton);
                sales.flxProd->setFocus();
                sales.flxProd->setRow(1);
                sales.flxProd->setCol(frmnewsales::colQty);
                QApplication::processEvents();
                ASSERT_TRUE(sales.Ntxtqr->isVisible());
                sales.Ntxtqr->Text1->selectAll();
                QTest::keyClicks(sales.Ntxtqr->Text1, QStringLiteral("3"));
                QTest::keyClick(sales.Ntxtqr->Text1, Qt::Key_Return);
                QTest::mouseClick(sales.CmdSave, Qt::LeftButton);
            }, "edited in the sales window");
            EXPECT_EQ(boxes, QStringList{SalesSave::insuredOlderDocumentText()});
        }
        sales.close();
        EXPECT_EQ(BooksCheck::violations(conn()), QStringList());
    }
}
