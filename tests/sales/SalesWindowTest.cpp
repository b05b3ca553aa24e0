#include <iostream>
#include "SalesFixture.h"
#include "support/BooksCheck.h"
#include "support/DetailsAndPrint.h"

#include "core/books/BudgetCheck.h"
#include "core/books/CreditLimit.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "libs/lookup/ClsAccount.h"
#include "libs/lookup/LookupListModel.h"
#include "libs/lookup/ProductLibrary.h"
#include "libs/lookup/frmListProduct.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "printing/FieldCatalogue.h"
#include "printing/VoucherFields.h"
#include "sales/DeliveryNoteStore.h"
#include "sales/LineFigures.h"
#include "sales/OlderSalesWindow.h"
#include "sales/SalesSave.h"
#include "sales/SalesWindows.h"
#include "sales/frmSalesReturn.h"
#include "sales/frmnewsales.h"
#include "shell/LineTaxDetails.h"
#include "shell/frmGetdetails.h"
#include "support/HeldEscTimer.h"
#include "support/ModalWindows.h"
#include "support/PreviewPdf.h"
#include "support/PrintedVoucher.h"
#include "support/RecallAnswerCases.h"
#include "support/RecalledVoucherCases.h"
#include "support/Restore.h"
#include "support/ScrolledGrid.h"
#include "support/TradingAnswers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <tuple>

namespace {

// Company switches the window reads, put back after each case.
struct Switches {
    bool salesFree = gSalesFree, dosage = gBlnDosage, doctor = gBlnDoctor, patient = gBlnPatient,
         regNo = gBlnRegNo, due = gBlnSalesDue, tax = gTaxApplicable, rateEdit = gRateEdit, hide = gBlnHideNoStock;
    qint16 decimals = gDecimalPlaces, depot = gDefaultDepot;
    QString lang = gDosLang;
    bool roundOff = gRoundOff, discAfter = gBlnDiscAfter, vatForFree = gBlnVatForFree, discSlab = gVatEnabled;
    QString label1 = gTaxLabel1, label2 = gTaxLabel2;
    TaxInfo taxInfo = gTaxInfo;
    ~Switches() {
        gRoundOff = roundOff;
        gBlnDiscAfter = discAfter;
        gBlnVatForFree = vatForFree;
        gVatEnabled = discSlab;
        gTaxLabel1 = label1;
        gTaxLabel2 = label2;
        gTaxInfo = taxInfo;
        gDefaultDepot = depot;
        gSalesFree = salesFree;
        gBlnDosage = dosage;
        gBlnDoctor = doctor;
        gBlnPatient = patient;
        gBlnRegNo = regNo;
        gBlnSalesDue = due;
        gTaxApplicable = tax;
        gRateEdit = rateEdit;
        gBlnHideNoStock = hide;
        gDecimalPlaces = decimals;
        gDosLang = lang;
    }
};

}  // namespace

class SalesWindowTest : public SalesDbTest {
protected:
    // Keeps the company's default party row (ParamList 'Cash', type 4) as it
    // stood and puts it back when the case ends, whatever the case did to it.
    struct DefaultPartyKept {
        QVariantList kept;
        DefaultPartyKept() {
            if (value("SELECT COUNT(*) FROM ParamList WHERE ParamName = 'Cash' AND ParamType = 4").toInt() > 0)
                kept << value("SELECT ParamValue FROM ParamList WHERE ParamName = 'Cash' AND ParamType = 4");
        }
        ~DefaultPartyKept() {
            exec("DELETE FROM ParamList WHERE ParamName = 'Cash' AND ParamType = 4");
            if (!kept.isEmpty())
                exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('Cash', 4, ?)",
                     {kept.first()});
        }
    };
    void SetUp() override {
        SalesDbTest::SetUp();
        IniFile::setPathOverride(dir.filePath("Corvena.ini"));
        // No document or ledger line from an earlier case: no running balance either.
        for (const char* t : {"transactionmaster", "transactiondetail", "generalledger"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("UPDATE accountledger SET Balance = 0");
        gSalesFree = false;
        gBlnDosage = false;
        gTaxApplicable = true;
        gRateEdit = false;
        gBlnHideNoStock = false;
        gDecimalPlaces = 2;
        gDefaultDepot = 1;
        emptyProducts();
        exec("DELETE FROM inventory");
        const QDate today = QDate::currentDate();
        // Their running stock is what the movements below give.
        addProduct("P1", "Paracetamol", {{"LATE", today.addYears(2), "25", "30", "40", "20", 10, "Strip", "4"},
                                        {"SOON", today.addMonths(3), "26", "30", "40", "20", 10, "Strip", "42"},
                                        {"GONE", today.addDays(-3), "20", "20", "20", "20", 10, "Strip", "0"}});
        exec("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase, Sales) VALUES "
             "(?, 'P1', 'SOON', 1, 50, 8), (?, 'P1', 'LATE', 1, 4, 0)",
             {today, today});
    }
    void TearDown() override {
        SalesDbTest::TearDown();
        IniFile::setPathOverride(QString());
        frmnewsales::layoutDialog() = savedDialog;
    }

    frmnewsales* openSales(const QString& type, int menuId = 22) { return openSalesWindow(type, menuId); }
    static QWidget* focused() {
        QWidget* f = QApplication::focusWidget();
        return f;
    }
    // The window's control that holds the focus (a pick list's inner box counts as the list).
    template <class T>
    static bool hasFocus(T* control) {
        QWidget* f = focused();
        return f && (f == control || control->isAncestorOf(f));
    }
    // Types a product code into a fresh line's code box and takes it with Enter.
    static void typeProduct(frmnewsales* w, const QString& code) {
        clickCell(w->flxProd, w->flxProd->Row(), frmnewsales::colCode);
        ASSERT_TRUE(w->TxtCode->isVisible());
        QTest::keyClicks(w->TxtCode, code);
        key(w->TxtCode, Qt::Key_Return);
    }
    // Types a new quantity over the one a line holds and takes it with Enter.
    static void typeQuantity(frmnewsales* w, int row, const QString& qty) {
        w->flxProd->setRow(row);
        w->flxProd->setCol(frmnewsales::colQty);
        pump();
        w->Ntxtqr->setText("");
        QTest::keyClicks(w->Ntxtqr->Text1, qty);
        key(w->Ntxtqr->Text1, Qt::Key_Return);
    }
    // The add/less tab with an "Add" row for "Freight" and its amount cell open.
    static void openFreightAmount(frmnewsales* w) {
        w->SSpro->setCurrentIndex(1);
        pump();
        w->flxadjust->setTextMatrix(1, 2, "Add");
        w->flxadjust->setTextMatrix(1, 3, "Freight");
        w->flxadjust->setCol(4);
        pump();
    }
    // The payments tab shown, with `rows - 1` numbered lines of the mode given.
    static void showPayments(frmnewsales* w, int rows, const QString& mode) {
        w->SSpro->setTabVisible(2, true);
        w->SSpro->setCurrentIndex(2);
        pump();
        w->flxPay->setRows(rows);
        for (int r = 1; r < rows; ++r) {
            w->flxPay->setTextMatrix(r, 1, QString::number(r));
            w->flxPay->setTextMatrix(r, 2, mode);
        }
    }

    // Two salesmen (id, name) added, the second the company's default: taken
    // out, and the default put back, when the guard returned goes.
    [[nodiscard]] static OnExit twoSalesmenTheSecondDefault(const QStringList& first, const QStringList& second) {
        const QString kept = gSalesmanParam;
        exec("INSERT INTO employee (Empid, EmpName, Dept, SalesMan) VALUES (?, ?, 'Sales', 1), (?, ?, 'Sales', 1)",
             {first[0], first[1], second[0], second[1]});
        gSalesmanParam = second[0];
        return OnExit([kept, first, second] {
            gSalesmanParam = kept;
            SalesDbTest::exec("DELETE FROM employee WHERE Empid IN (?, ?)", {first[0], second[0]});
        });
    }

    // Back in the sales window from another one, as the user comes back.
    static void backTo(QWidget* window, QWidget* control) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        pump();
        control->setFocus();
    }

    Switches switches;
    QTemporaryDir dir;
    frmnewsales::LayoutDialog savedDialog = frmnewsales::layoutDialog();
};

// A party added through the account master is chosen, and the entry goes on at
// the first header field after it that the company shows: the area, the doctor,
// the registration number, the due days, else the delivery-note number.
TEST_F(SalesWindowTest, ANewPartyIsChosenAndTheEntryGoesOnAtTheNextHeaderField) {
    Restore keep(gBlnArea);
    struct Case {
        const char* what;
        bool area, doctor, regNo, due;
        const char* focus;
    } cases[] = {
        {"area shown", true, true, true, true, "bcArea"},
        {"doctor next", false, true, true, true, "cboDoctor"},
        {"registration number next", false, false, true, true, "txtRegNo"},
        {"due days next", false, false, false, true, "txtDueDays"},
        {"none shown", false, false, false, false, "txtDCNo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gBlnArea = c.area;
        gBlnDoctor = c.doctor;
        gBlnRegNo = c.regNo;
        gBlnSalesDue = c.due;
        frmnewsales* w = openSales("SI");
        QWidget accounts;  // the account master the user stored the party in
        accounts.show();
        QApplication::setActiveWindow(&accounts);
        pump();
        auto* back = dynamic_cast<NewLedgerHandBack*>(static_cast<QWidget*>(w));
        ASSERT_TRUE(back);
        back->newLedgerStored("L902", "Second Customer");
        accounts.hide();
        back->afterNewLedger();
        QApplication::setActiveWindow(w);
        pump();
        EXPECT_EQ(w->bcPartyAcc->Text(), "Second Customer");
        QWidget* expected = w->findChild<QWidget*>(QString::fromLatin1(c.focus));
        ASSERT_TRUE(expected);
        EXPECT_TRUE(hasFocus(expected)) << (focused() ? focused()->objectName().toStdString() : "none");
        w->close();
    }
}

// Each mode shows its own header fields, tabs and number labels, whatever the company switches say.
TEST_F(SalesWindowTest, ModesShapeTheWindow) {
    gBlnDoctor = gBlnPatient = gBlnRegNo = gBlnSalesDue = true;
    struct Case {
        const char* type;
        bool payTab, adjTab, dcNo, estNo, doctor, due;
        const char* estCaption;
    } cases[] = {
        {"SI", true, true, true, true, true, true, "Estimation No"},
        {"SR", false, true, false, true, true, false, "Sales Invoice No:"},
        {"PS", false, false, false, false, false, false, "Estimation No"},
        {"XX", false, false, false, false, false, false, "Estimation No"},
    };
    for (const Case& c : cases) {
        frmnewsales* w = openSales(c.type);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(w->SSpro->isTabEnabled(2), c.payTab);
        EXPECT_EQ(w->SSpro->isTabEnabled(1), c.adjTab);
        EXPECT_EQ(w->txtDCNo->isVisible(), c.dcNo);
        EXPECT_EQ(w->txtEstNo->isVisible(), c.estNo);
        EXPECT_EQ(w->lblEstNo->text(), c.estCaption);
        EXPECT_EQ(w->cboDoctor->isVisible(), c.doctor);
        EXPECT_EQ(w->txtPatName->isVisible(), c.doctor);
        EXPECT_EQ(w->txtDueDays->isVisible(), c.due);
        EXPECT_EQ(gDetailsType, w->mode().type);
        EXPECT_EQ(w->flxProd->TextMatrix(1, 0), "x");
        EXPECT_EQ(w->flxProd->TextMatrix(1, 1), "1");
        w->close();
    }
}

// The header's tips, as its users read them (a number box's over its inner text box).
TEST_F(SalesWindowTest, HeaderFieldsCarryTheirTips) {
    frmnewsales* w = openSales("SI");
    const struct {
        const char* control;
        const char* tip;
    } cases[] = {
        {"txtBillNo", "Enter Voucher No"},
        {"dtpDate", "Select date"},
        {"txtEstNo", "Enter the sales estimation number if the invoice is made against sales estimation"},
        {"txtDCNo", "Enter delivery note No to call the corresponding delivery note"},
        {"bcPartyAcc", "Select account"},
        {"txtPatName", "Enter patient name"},
        {"txtRegNo", "Enter registration No."},
        {"cboDoctor", "Select doctor name"},
        {"bcSalesMan", "Select salesman"},
        {"bcDepot", "Select depot"},
        {"txtDueDays", "Enter due days for the party to pay the bill"},
        {"bcArea", "Select area name"},
        {"bcCompany", "Select company name"},
        {"txtRmk", "Add remarks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QWidget* control = w->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_TRUE(control);
        auto* number = dynamic_cast<TextBoxControl*>(control);
        EXPECT_EQ(number ? number->Text1->toolTip() : control->toolTip(), QString::fromLatin1(c.tip));
    }
}

// The payment grid's columns: their captions, widths as long as the captions
// and their padding (the Type column twice the date's), and the grid's
// general alignment (figures right, other text left) in every column.
TEST_F(SalesWindowTest, PaymentGridColumnsAsTheirCaptionsLayThemOut) {
    frmnewsales* w = openSales("SI");
    FlexGrid* pay = w->flxPay;
    ASSERT_EQ(pay->Cols(), 9);
    QStringList captions;
    for (int c = 1; c < pay->Cols(); ++c) captions << pay->TextMatrix(0, c).trimmed();
    EXPECT_EQ(captions, (QStringList{"SlNo", "Mode Of Payment", "Credit Card No/Cheque No", "Type", "Bank/Cash",
                                     "Cheque/Exp. Date", "Authentication/Comment", "Amount"}));
    for (int c = 1; c < pay->Cols(); ++c) EXPECT_EQ(pay->ColAlignment(c), FlexGrid::flexAlignGeneral) << c;
    EXPECT_EQ(pay->TextMatrix(1, 0), "x");
    EXPECT_GT(pay->ColWidth(4), pay->ColWidth(6) * 3 / 2) << "Type is wider than the date";
    EXPECT_GT(pay->ColWidth(7), pay->ColWidth(2) * 3 / 2) << "the comment is wider than the mode";
    EXPECT_LT(pay->ColWidth(8), pay->ColWidth(2)) << "the amount is narrower than the mode";
}

// The menu opens the window by name: the shared invoice and a new one for each return or estimation.
TEST_F(SalesWindowTest, RegisteredForTheSalesMenu) {
    registerSalesWindows();
    EXPECT_TRUE(WindowRegistry::isRegistered("frmnewsales"));
    EXPECT_TRUE(ShellHooks::isMultiInstanceWindow("frmnewsales"));
    std::unique_ptr<QWidget> fresh(ShellHooks::newWindowInstance("frmnewsales"));
    EXPECT_EQ(fresh->objectName(), "frmnewsales");
    EXPECT_TRUE(fresh->metaObject()->indexOfProperty("strType") >= 0);
}

// A line by code: Enter on the code takes the product and opens its unexpired
// batches in expiry order; picking one shows the depot's stock; the rate
// follows the rate type and then the unit.
TEST_F(SalesWindowTest, LineByCodeBatchAndUnit) {
    frmnewsales* w = openSales("SI");
    typeProduct(w, "P1");
    EXPECT_EQ(w->flxProd->TextMatrix(1, 3), "Paracetamol");
    ASSERT_EQ(w->flxProd->Col(), frmnewsales::colBatch);
    ASSERT_TRUE(hasFocus(w->bcBatch));
    ASSERT_EQ(w->bcBatch->ListCount(), 2);
    EXPECT_EQ(w->bcBatch->List(0), "SOON");
    EXPECT_EQ(w->bcBatch->List(1), "LATE");
    EXPECT_TRUE(w->lbllstslrate->isVisible());

    key(w->bcBatch->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(w->bcBatch->Text(), "SOON");
    EXPECT_EQ(w->lblstkqty->text(), "42");
    key(w->bcBatch->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 4), "SOON");
    EXPECT_EQ(w->flxProd->TextMatrix(1, 8), "26.00");
    EXPECT_EQ(w->flxProd->TextMatrix(1, 10), "40.00");
    ASSERT_EQ(w->flxProd->Col(), frmnewsales::colQty);
    ASSERT_TRUE(hasFocus(w->Ntxtqr));

    QTest::keyClicks(w->Ntxtqr->Text1, "3");
    key(w->Ntxtqr->Text1, Qt::Key_Return);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 5), "3");
    ASSERT_EQ(w->flxProd->Col(), frmnewsales::colPack);
    ASSERT_EQ(w->bcBatch->ListCount(), 2);
    EXPECT_EQ(w->bcBatch->Text(), "Strip");

    // Single units: the rate and the MRP per unit.
    key(w->bcBatch->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(w->bcBatch->Text(), "Single");
    key(w->bcBatch->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 7), "Single");
    EXPECT_EQ(w->flxProd->TextMatrix(1, 8), "2.60");
    EXPECT_EQ(w->flxProd->TextMatrix(1, 10), "4.00");
    EXPECT_EQ(w->flxProd->TextMatrix(1, 12), "7.80");
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colRate);
    // The Pack cell opens on the batch's pack whatever unit it holds: "Single"
    // is no pack of the list's to keep.
    clickCell(w->flxProd, 1, frmnewsales::colPack);
    EXPECT_EQ(w->bcBatch->Text(), "Strip");
    key(w->bcBatch->lineEdit(), Qt::Key_Down);
    key(w->bcBatch->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 7), "Single");

    // Lines that are not complete carry the open-row marker and stay out of the document.
    w->flxProd->setRows(4);
    w->flxProd->setTextMatrix(3, 2, "P1");
    clickCell(w->flxProd, 1, frmnewsales::colDisc);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 0), "");
    EXPECT_EQ(w->flxProd->TextMatrix(2, 0), "x");
    EXPECT_EQ(w->flxProd->TextMatrix(3, 0), "x");
    EXPECT_EQ(w->txtnettot->text(), "7.80");
    const SalesDocument d = w->document();
    ASSERT_EQ(d.lines.size(), 1);
    EXPECT_EQ(d.lines[0].qty, Quantity(3));
    EXPECT_EQ(d.lines[0].rate, Money::fromText("2.6"));
    EXPECT_EQ(d.lines[0].packing, "Single");
}

// Left from the unit goes to the quantity (or the free quantity when it is in
// use); Shift+Enter adds a line; Shift+Delete on the only line leaves one empty line.
TEST_F(SalesWindowTest, EditorKeysMoveAndDeleteLines) {
    for (const bool free : {false, true}) {
        gSalesFree = free;
        frmnewsales* w = openSales("SI");
        typeProduct(w, "P1");
        key(w->bcBatch->lineEdit(), Qt::Key_Down);
        key(w->bcBatch->lineEdit(), Qt::Key_Return);
        w->flxProd->setCol(frmnewsales::colPack);
        pump();
        key(w->bcBatch->lineEdit(), Qt::Key_Left);
        EXPECT_EQ(w->flxProd->Col(), free ? frmnewsales::colFree : frmnewsales::colQty);
        w->flxProd->setCol(frmnewsales::colPack);
        pump();
        key(w->bcBatch->lineEdit(), Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(w->flxProd->Rows(), 3);
        EXPECT_EQ(w->flxProd->Row(), 2);
        EXPECT_EQ(w->flxProd->TextMatrix(2, 1), "2");
        w->flxProd->setRow(1);
        w->flxProd->setCol(frmnewsales::colPack);
        pump();
        key(w->bcBatch->lineEdit(), Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(w->flxProd->Rows(), 2);
        EXPECT_EQ(w->flxProd->TextMatrix(1, 1), "1");
        w->flxProd->setCol(frmnewsales::colPack);
        pump();
        key(w->bcBatch->lineEdit(), Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(w->flxProd->Rows(), 2);
        EXPECT_EQ(w->flxProd->TextMatrix(1, 1), "1");
        EXPECT_EQ(w->flxProd->TextMatrix(1, 2), "");
        w->close();
    }
}

// In a return against an invoice the lines are the invoice's: only the
// quantities open an editor, and old editor text never reaches the other cells.
TEST_F(SalesWindowTest, ReturnAgainstAnInvoiceProtectsTheLine) {
    // Invoice 5 sold enough of the batch for every quantity typed here.
    exec("DELETE FROM transactiondetail WHERE Code = 905");
    exec("DELETE FROM transactionmaster WHERE Code = 905");
    exec("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Cancelled) VALUES (905, 'SI', 5, ?, 0)",
         {QDate::currentDate()});
    exec("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, FreeQty) VALUES "
         "(905, 1, 'P1', 'SOON', 100, 0)");
    BooksCheck::standDocumentsByHand(conn());
    BooksCheck::standPostings(conn());
    frmnewsales* w = openSales("SR", 23);
    w->txtEstNo->setText("5");
    const QStringList line{"", "1", "P1", "Paracetamol", "SOON", "2", "0", "Strip", "26.00", "1.00", "40.00", "0.00", "51.00"};
    for (int c = 0; c < line.size(); ++c) w->flxProd->setTextMatrix(1, c, line[c]);
    w->TxtCode->setText("STALE");
    w->Ntxtqr->setText("99");
    clickCell(w->flxProd, 1, frmnewsales::colCode);
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colQty);
    EXPECT_TRUE(hasFocus(w->Ntxtqr));
    for (const int col : {frmnewsales::colProduct, frmnewsales::colBatch, frmnewsales::colPack, frmnewsales::colRate,
                          frmnewsales::colDisc}) {
        w->Ntxtqr->setText("99");
        w->flxProd->setCol(col);
        pump();
        w->flxProd->setCol(frmnewsales::colQty);
        pump();
    }
    w->TxtCode->setText("STALE");
    clickCell(w->flxProd, 1, frmnewsales::colCode);
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colQty);
    for (int c = 2; c < line.size(); ++c) {
        if (c == frmnewsales::colQty || c == frmnewsales::colAmount) continue;
        EXPECT_EQ(w->flxProd->TextMatrix(1, c), line[c]) << c;
    }
    EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colAmount), "2573.00");
}

// An invoice drawn from a delivery note takes no more than was delivered, on Enter and on leaving the cell.
TEST_F(SalesWindowTest, DeliveryNoteQuantityIsALimit) {
    frmnewsales* w = openSales("SI");
    w->txtDCNo->setText("7");
    const QStringList line{"", "1", "P1", "Paracetamol", "SOON", "5", "0", "Strip", "26.00"};
    for (int c = 0; c < line.size(); ++c) w->flxProd->setTextMatrix(1, c, line[c]);
    w->flxProd->setCol(frmnewsales::colQty);
    pump();
    w->Ntxtqr->setText("6");
    key(w->Ntxtqr->Text1, Qt::Key_Return);
    EXPECT_EQ(messages.value(0), "Entered Quantity is Greater than Deliverd Quantity");
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colQty);
    EXPECT_TRUE(hasFocus(w->Ntxtqr));
    w->Ntxtqr->setText("6");
    w->flxProd->setCol(frmnewsales::colDisc);
    pump();
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 5), "5");
    w->flxProd->setCol(frmnewsales::colQty);
    pump();
    w->Ntxtqr->setText("4");
    key(w->Ntxtqr->Text1, Qt::Key_Return);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 5), "4");
    EXPECT_EQ(messages.size(), 2);
}

// F7 stores the chosen layout in the mode's slot, after the window's Save right.
TEST_F(SalesWindowTest, F7ChoosesTheLayoutOfTheMode) {
    QStringList filters;
    QString next = "/opt/corvena/Layouts/a.siz";
    frmnewsales::layoutDialog() = [&](QWidget*, const QString& folder, const QString& filter, const QString&) {
        filters << filter;
        EXPECT_TRUE(folder.endsWith("/Layouts"));
        EXPECT_FALSE(folder.endsWith("//Layouts"));
        return next;
    };
    exec("UPDATE layout SET filedest = NULL WHERE slno IN (1, 2, 3)");
    struct Case {
        const char* type;
        int slot;
        const char* filter;
    } cases[] = {{"SI", 1, "Sales Invoice & (*.siz)|*.siz"},
                 {"SR", 2, "Sales Return &  (*.srz)|*.srz"},
                 {"PS", 3, "Sales Estimation &  (*.sez)|*.sez"}};
    for (const Case& c : cases) {
        frmnewsales* w = openSales(c.type);
        next = QString("/opt/corvena/Layouts/%1.x").arg(c.slot);
        key(w->flxProd, Qt::Key_F7);
        EXPECT_EQ(filters.last(), c.filter);
        EXPECT_EQ(value("SELECT filedest FROM layout WHERE slno = ?", {c.slot}).toString(), " " + next);
        w->close();
    }
    ASSERT_EQ(filters.size(), 3);

    // A different file already stored: No to the second question keeps it.
    frmnewsales* w = openSales("SI");
    messages.clear();
    next = "/opt/corvena/Layouts/other.siz";
    answers = {MsgBox::Yes, MsgBox::No};
    key(w->flxProd, Qt::Key_F7);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(value("SELECT filedest FROM layout WHERE slno = 1").toString(), " /opt/corvena/Layouts/1.x");

    // Without the Save right nothing is stored.
    gEmpId = "E7";
    gUserId = "clerk";
    messages.clear();
    key(w->flxProd, Qt::Key_F7);
    EXPECT_EQ(messages.last(), RightsHook::kNoRightMessage);
    EXPECT_EQ(value("SELECT filedest FROM layout WHERE slno = 1").toString(), " /opt/corvena/Layouts/1.x");

    // Nothing chosen.
    gEmpId = "E0";
    next.clear();
    messages.clear();
    key(w->flxProd, Qt::Key_F7);
    EXPECT_EQ(messages, QStringList{"Selected file format is empty"});
}

// The widths and the print box come back at the next opening; the return keeps its own print box.
TEST_F(SalesWindowTest, WidthsAndPrintBoxSurviveAReopen) {
    // The older invoice keeps its widths under the same label: an earlier case
    // that closed one leaves them behind, so this one starts with none stored.
    DeleteSetting(QStringLiteral("Sales Invoice\\ColWidths"));
    frmnewsales* w = openSales("SR", 23);
    w->flxProd->setColWidth(3, 2225);
    w->flxProd->setColWidth(8, 0);
    const int rateWidth = openSales("SI")->flxProd->ColWidth(8);
    w->chkPrint->setChecked(true);
    w->close();
    frmnewsales* invoice = openSales("SI");
    EXPECT_EQ(invoice->flxProd->ColWidth(3), 2225);
    EXPECT_EQ(invoice->flxProd->ColWidth(8), rateWidth);
    EXPECT_FALSE(invoice->chkPrint->isChecked());
    EXPECT_TRUE(openSales("SR", 23)->chkPrint->isChecked());
    // The free column stays hidden while free goods are off, whatever was stored.
    invoice->flxProd->setColWidth(6, 900);
    gSalesFree = true;
    invoice->close();
    EXPECT_EQ(openSales("PS")->flxProd->ColWidth(6), 900);
    gSalesFree = false;
    EXPECT_EQ(openSales("PS")->flxProd->ColWidth(6), 0);
}

// A case meets the print boxes as a first start does, whatever box an earlier
// case left ticked when its window closed.
TEST_F(SalesWindowTest, PrintBoxesOfAnEarlierCaseAreGone) {
    EXPECT_FALSE(openSales("SR", 23)->chkPrint->isChecked());
    EXPECT_FALSE(openSales("SI")->chkPrint->isChecked());
}

// An expired batch makes the warning blink; a click while it shows ends it until the next load.
TEST_F(SalesWindowTest, ExpiryWarningBlinksAndEnds) {
    frmnewsales* w = openSales("SI");
    EXPECT_TRUE(w->lblProductExpiry->isVisible());
    EXPECT_TRUE(w->tmrProductsExpire->isActive());
    EXPECT_EQ(w->tmrProductsExpire->interval(), 1000);
    // The timer blinks the warning: it goes and comes back, waited for with
    // time to spare on a busy machine (the clicks below come straight after a
    // check, with no tick in between).
    const QString first = w->lblProductExpiry->text();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->lblProductExpiry->text() != first; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w->lblProductExpiry->text() == QLatin1String("Warning! Click to view Products Expire"); }, 10000));
    // The blinking text is light red, where the design text before the first tick is red.
    EXPECT_EQ(w->lblProductExpiry->palette().color(QPalette::WindowText), QColor(255, 128, 128));
    QTest::mouseClick(w->lblProductExpiry, Qt::LeftButton);
    EXPECT_FALSE(w->tmrProductsExpire->isActive());
    EXPECT_FALSE(gExpiryAlertOn);
    w->Form_Activate();
    EXPECT_FALSE(w->lblProductExpiry->isVisible());

    // A click in the blink's dark moment hides the list and stops the blink until the next activation.
    frmnewsales* second = openSales("SI");
    ASSERT_TRUE(second->tmrProductsExpire->isActive());
    second->lblProductExpiry->setText(QString());
    QTest::mouseClick(second->lblProductExpiry, Qt::LeftButton);
    EXPECT_FALSE(second->tmrProductsExpire->isActive());
    EXPECT_TRUE(gExpiryAlertOn);
    second->Form_Activate();
    EXPECT_TRUE(second->tmrProductsExpire->isActive());

    exec("DELETE FROM productbatch WHERE batchcode = 'GONE'");
    frmnewsales* again = openSales("SI");
    EXPECT_TRUE(gExpiryAlertOn);
    EXPECT_FALSE(again->lblProductExpiry->isVisible());
    EXPECT_FALSE(again->tmrProductsExpire->isActive());
}

// The cash ledger pays at once: no Payment tab; any other party has one.
TEST_F(SalesWindowTest, PaymentTabFollowsTheParty) {
    exec("DELETE FROM accountledger WHERE LedCode = '951'");
    exec("INSERT INTO accountledger (LedCode, LedName, HeadCode, Address, City) VALUES "
         "('951', 'Good Health Clinic', 9, 'Market St 1', 'Doha')");
    frmnewsales* w = openSales("SI");
    EXPECT_EQ(w->bcPartyAcc->ItemText(w->bcPartyAcc->ListIndex()), "CA");
    EXPECT_FALSE(w->SSpro->isTabVisible(2));
    w->bcPartyAcc->setFocus();
    pump();
    EXPECT_TRUE(w->fradrs->isVisible());
    w->bcPartyAcc->setListIndex(w->bcPartyAcc->ListTextIndex("Good Health Clinic"));
    EXPECT_EQ(w->lbladrsdisply->text(), "Market St 1\r\nDoha");
    w->txtRmk->setFocus();
    pump();
    EXPECT_FALSE(w->fradrs->isVisible());
    EXPECT_TRUE(w->SSpro->isTabVisible(2));
}

// Adjustment amounts take the company's decimals; Shift+Delete on the only
// line leaves an empty line 1; Shift+Enter in the payments list adds a line at
// the end and keeps the lines below.
TEST_F(SalesWindowTest, AdjustmentAndPaymentLines) {
    frmnewsales* w = openSales("SI");
    openFreightAmount(w);
    ASSERT_TRUE(w->ntxtadamt->isVisible());
    w->ntxtadamt->setText("");
    QTest::keyClicks(w->ntxtadamt->Text1, "12.5");
    w->flxadjust->setCol(2);
    pump();
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 4), "12.50");
    EXPECT_EQ(w->ntxtadamt->Text(), "0.00");
    EXPECT_EQ(w->txttotadj->text(), "12.50");
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 0), "");
    ASSERT_TRUE(hasFocus(w->cboaddless));
    key(w->cboaddless, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(w->flxadjust->Rows(), 2);
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 1), "1");
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 4), "");

    showPayments(w, 4, "Cash");
    for (int r = 1; r < 4; ++r) {
        w->flxPay->setTextMatrix(r, 5, "Cash Account");
        w->flxPay->setTextMatrix(r, 8, QString::number(r * 10));
    }
    clickCell(w->flxPay, 1, 2);
    ASSERT_TRUE(hasFocus(w->BCcom));
    // Cash on a cash line goes to Bank/Cash, and Cash Account on to the amount.
    key(w->BCcom->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->flxPay->Col(), 5);
    key(w->BCcom->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->flxPay->Col(), 8);
    w->flxPay->setCol(2);
    pump();
    key(w->BCcom->lineEdit(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w->flxPay->Rows(), 5);
    EXPECT_EQ(w->flxPay->TextMatrix(3, 8), "30");
    EXPECT_EQ(w->flxPay->Row(), 2);
    EXPECT_EQ(w->txtpayamt->text(), "60.00");
}

// The cell editors of the three grids move the current cell by their keys and
// never out of the grid's entry cells: the batch/unit list and the rate box of
// the lines, the Add/Less list, the payment mode list and the payment date.
TEST_F(SalesWindowTest, GridEditorKeysMoveWithinTheGrid) {
    gSalesFree = false;
    frmnewsales* w = openSales("SI");
    const QStringList line{"", "1", "P1", "Paracetamol", "SOON", "2", "0", "Strip", "26.00", "1.00", "40.00", "0.00", "51.00"};
    w->flxProd->setRows(4);
    for (int r = 1; r < 4; ++r) {
        for (int c = 0; c < line.size(); ++c) w->flxProd->setTextMatrix(r, c, line[c]);
        w->flxProd->setTextMatrix(r, 1, QString::number(r));
        w->flxadjust->setRows(4);
        w->flxadjust->setTextMatrix(r, 1, QString::number(r));
        w->flxadjust->setTextMatrix(r, 2, r == 2 ? "Add" : "Less");
        w->flxPay->setRows(4);
        w->flxPay->setTextMatrix(r, 1, QString::number(r));
        w->flxPay->setTextMatrix(r, 2, "Cheque");
    }
    w->flxadjust->setTextMatrix(3, 2, "");
    w->SSpro->setTabVisible(2, true);
    struct Case {
        int tab, row, col;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int rowAfter, colAfter;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier;
    const Case cases[] = {
        // unit list (column 7) and rate box (column 8)
        {0, 2, 7, Qt::Key_Right, none, 2, 8},    {0, 2, 7, Qt::Key_Left, shift, 2, 6},
        {0, 2, 7, Qt::Key_Up, shift, 1, 7},      {0, 2, 7, Qt::Key_Down, shift, 3, 7},
        {0, 3, 7, Qt::Key_Down, shift, 3, 7},    {0, 2, 7, Qt::Key_Right, shift, 2, 8},
        {0, 2, 8, Qt::Key_Right, shift, 2, 8},   {0, 2, 8, Qt::Key_Right, none, 2, 9},
        {0, 2, 8, Qt::Key_Left, none, 2, 7},     {0, 1, 8, Qt::Key_Up, shift, 1, 8},
        {0, 2, 8, Qt::Key_Down, shift, 3, 8},    {0, 2, 8, Qt::Key_Left, shift, 2, 7},
        // Add/Less list: Enter needs a choice; the shifted arrows stay in the grid
        {1, 3, 2, Qt::Key_Return, none, 3, 2},   {1, 2, 2, Qt::Key_Left, shift, 2, 2},
        {1, 2, 2, Qt::Key_Up, shift, 1, 2},      {1, 2, 2, Qt::Key_Down, shift, 3, 2},
        {1, 1, 2, Qt::Key_Up, shift, 1, 2},      {1, 3, 2, Qt::Key_Down, shift, 3, 2},
        // payment mode list
        {2, 2, 2, Qt::Key_Left, shift, 2, 2},    {2, 2, 2, Qt::Key_Right, shift, 2, 3},
        {2, 2, 2, Qt::Key_Up, shift, 1, 2},      {2, 2, 2, Qt::Key_Down, shift, 3, 2},
        {2, 3, 2, Qt::Key_Down, shift, 3, 2},
        // payment date
        {2, 2, 6, Qt::Key_Return, none, 2, 7},   {2, 2, 6, Qt::Key_Return, shift, 3, 6},
        {2, 3, 6, Qt::Key_Return, shift, 3, 6},  {2, 2, 6, Qt::Key_Left, shift, 2, 5},
        {2, 2, 6, Qt::Key_Right, shift, 2, 7},   {2, 2, 6, Qt::Key_Up, shift, 1, 6},
        {2, 1, 6, Qt::Key_Up, shift, 1, 6},      {2, 2, 6, Qt::Key_Down, shift, 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " cell " << c.row << "," << c.col << " key " << c.key
                                        << " mods " << int(c.mods));
        FlexGrid* grid = c.tab == 0 ? w->flxProd : c.tab == 1 ? w->flxadjust : w->flxPay;
        QWidget* editor = c.tab == 0 ? (c.col == 8 ? static_cast<QWidget*>(w->cborate) : w->bcBatch)
                          : c.tab == 1 ? static_cast<QWidget*>(w->cboaddless)
                          : c.col == 6 ? static_cast<QWidget*>(w->dtppaydate)
                                       : w->BCcom;
        if (w->SSpro->currentIndex() != c.tab) {
            w->SSpro->setCurrentIndex(c.tab);
            pump();
        }
        clickCell(grid, c.row, c.col);
        ASSERT_TRUE(hasFocus(editor));
        key(focused(), c.key, c.mods);
        EXPECT_EQ(grid->Row(), c.rowAfter);
        EXPECT_EQ(grid->Col(), c.colAfter);
        EXPECT_EQ(grid->Rows(), 4);
    }
    // Shift+Delete in the mode list on the only payment line leaves one empty line numbered 1.
    w->flxPay->setRows(2);
    clickCell(w->flxPay, 1, 2);
    ASSERT_TRUE(hasFocus(w->BCcom));
    key(focused(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(w->flxPay->Rows(), 2);
    EXPECT_EQ(w->flxPay->TextMatrix(1, 1), "1");
    EXPECT_EQ(w->flxPay->TextMatrix(1, 2), "");
}

// The dosage column and its print: Enter in the dosage list on the last line
// starts a new line; with no printer set the print button shows the list in
// the print preview, and nothing reaches the print command.
TEST_F(SalesWindowTest, DosageChosenAndPrinted) {
    gBlnDosage = true;
    gDosLang = "English";
    exec("DELETE FROM tbldosage");
    exec("INSERT INTO tbldosage (DosageCode, DosEnglish, DosArabic) VALUES ('TDS', 'Three times a day', '')");
    const QString out = dir.filePath("dosage.prn");
    IniFile::write("PRINTER", "RawCommand", "cp {file} " + out);
    Restore<QString> keepPort(gPrinterPort);
    gPrinterPort.clear();
    frmnewsales* w = openSales("SI");
    EXPECT_EQ(w->flxProd->ColWidth(13), 1500);
    EXPECT_TRUE(w->cmdDosPrint->isVisible());
    EXPECT_EQ(w->BCDosage->ListCount(), 1);
    w->flxProd->setTextMatrix(1, 2, "P1");
    w->flxProd->setTextMatrix(1, 3, "Paracetamol");
    w->flxProd->setCol(frmnewsales::colDosage);
    pump();
    ASSERT_TRUE(hasFocus(w->BCDosage));
    QTest::keyClicks(w->BCDosage->lineEdit(), "TDS");
    key(w->BCDosage->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 13), "TDS");
    EXPECT_EQ(w->flxProd->Rows(), 3);
    EXPECT_EQ(w->flxProd->TextMatrix(2, 1), "2");
    EXPECT_EQ(w->flxProd->Row(), 2);
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colCode);
    const auto preview = nextPreviewIntoPdf(dir.filePath("dosage.pdf"));
    QTest::mouseClick(w->cmdDosPrint, Qt::LeftButton);
    pump();
    ASSERT_TRUE(preview->shown);
    EXPECT_EQ(preview->pages, 1);
    EXPECT_EQ(preview->missing({"P1 Paracetamol TDS Three times a day"}), QStringList()) << preview->text().toStdString();
    EXPECT_FALSE(QFile::exists(out));

    gBlnDosage = false;
    frmnewsales* plain = openSales("SI");
    EXPECT_FALSE(plain->cmdDosPrint->isVisible());
    EXPECT_LE(plain->flxProd->Cols(), 14);
    EXPECT_TRUE(plain->flxProd->Cols() == 13 || plain->flxProd->ColWidth(13) == 0);
}

// The window's keys and links reach the windows they open by name: F5 the
// product enquiry (modal), F2 the
// balance calculator with the grand total, "Get Details" the details window of
// this document, the new-party button the account master; Esc twice closes.
TEST_F(SalesWindowTest, KeysAndLinksOpenTheirWindows) {
    QList<QPointer<QWidget>> fakes;
    auto fake = [&](const QString& name) {
        WindowRegistry::registerWindow(name, [&fakes, name] {
            auto* w = new QWidget;
            w->setObjectName(name);
            if (name == "frmProduct") {
                auto* tabs = new QTabWidget(w);
                tabs->setObjectName("stItems");
                tabs->addTab(new QWidget, "Group");
                tabs->addTab(new QWidget, "Product");
                (new QLineEdit(w))->setObjectName("txtPCode");
            }
            if (name == "FrmBalanceCalculator") (new QLineEdit(w))->setObjectName("TxtBillAmount");
            fakes << w;
            return w;
        });
    };
    const QStringList names{"frmProductEnquiry", "frmProduct", "FrmBalanceCalculator", "frmGetdetails", "frmAccounts"};
    struct Cleanup {
        const QStringList& names;
        QList<QPointer<QWidget>>& fakes;
        ~Cleanup() {
            for (const QString& name : names) WindowRegistry::unregisterWindow(name);
            for (const QPointer<QWidget>& f : fakes) delete f.data();
        }
    } cleanup{names, fakes};
    for (const QString& name : names) fake(name);

    frmnewsales* w = openSales("SI");
    typeProduct(w, "P1");
    w->txtgrndtot->setText("125.50");
    w->cmdbalance->setEnabled(true);  // as after a line with a quantity

    bool enquiryModal = false;
    whenShown("frmProductEnquiry", [&](QWidget* enquiry) {
        enquiryModal = enquiry->isModal();
        enquiry->close();
    });
    key(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(enquiryModal);

    // Ctrl+Alt+I opens the product card from the three older sales windows
    // only: here nothing happens. The key comes as the X server sends it, its
    // text the control character of Ctrl+I (a tab), which types nothing.
    backTo(w, w->bcBatch);
    const QString batch = w->bcBatch->Text();
    QWidget* batchBox = QApplication::focusWidget();
    QTest::sendKeyEvent(QTest::Click, batchBox, Qt::Key_I, QStringLiteral("\t"),
                        Qt::ControlModifier | Qt::AltModifier);
    pump();
    EXPECT_FALSE(WindowRegistry::existingWindow("frmProduct"));
    EXPECT_EQ(w->bcBatch->Text(), batch);
    EXPECT_EQ(QApplication::focusWidget(), batchBox);

    gDetailsType.clear();
    QTest::mouseClick(w->lblgetdet, Qt::LeftButton);
    QWidget* details = WindowRegistry::existingWindow("frmGetdetails");
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->isVisible());
    EXPECT_EQ(details->property("frminv").value<QObject*>(), w);
    EXPECT_EQ(gDetailsType, "SI");

    w->cmdNewParty->setEnabled(true);
    QTest::mouseClick(w->cmdNewParty, Qt::LeftButton);
    EXPECT_TRUE(WindowRegistry::existingWindow("frmAccounts")->isVisible());
    // Coming back from the account master without a stored ledger changes nothing.
    w->txtRmk->setFocus();
    QApplication::setActiveWindow(WindowRegistry::existingWindow("frmAccounts"));
    pump();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    pump();
    EXPECT_TRUE(hasFocus(w->txtRmk));
    // A stored ledger is handed back as the account master does: it joins the
    // party list and is chosen (where the focus goes on: the case below).
    QApplication::setActiveWindow(WindowRegistry::existingWindow("frmAccounts"));
    pump();
    NewLedgerHandBack* back = dynamic_cast<NewLedgerHandBack*>(static_cast<QWidget*>(w));
    ASSERT_TRUE(back);
    back->newLedgerStored("L901", "New Customer");
    back->afterNewLedger();
    QApplication::setActiveWindow(w);
    pump();
    EXPECT_EQ(w->bcPartyAcc->Text(), "New Customer");
    EXPECT_EQ(w->bcPartyAcc->ItemText(w->bcPartyAcc->ListIndex()), "L901");

    // Closing the sales window (its line given up) closes its details window.
    answers = {MsgBox::No};
    HeldEscTimer heldEsc;  // the second Esc comes within the second however slow the machine
    key(QApplication::focusWidget(), Qt::Key_Escape);
    key(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(details->isVisible());

}

// F2 shows the change calculator modally with the bill amount; the button
// waits while it is open and works again once it closes, F2 too. A fresh
// window has no bill yet: F2 there shows nothing.
TEST_F(SalesWindowTest, BalanceCalculatorWaitsAndComesBack) {
    QPointer<QWidget> calculator;
    WindowRegistry::registerWindow("FrmBalanceCalculator", [&calculator] {
        auto* c = new QWidget;
        c->setObjectName("FrmBalanceCalculator");
        (new QLineEdit(c))->setObjectName("TxtBillAmount");
        calculator = c;
        return c;
    });
    struct Cleanup {
        QPointer<QWidget>& calculator;
        ~Cleanup() {
            WindowRegistry::unregisterWindow("FrmBalanceCalculator");
            delete calculator.data();
        }
    } cleanup{calculator};
    frmnewsales* w = openSales("SI");
    QApplication::setActiveWindow(w);
    w->txtRmk->setFocus();
    pump();
    EXPECT_FALSE(w->cmdbalance->isEnabled()) << "a fresh window";
    key(w->txtRmk, Qt::Key_F2);
    EXPECT_FALSE(calculator && calculator->isVisible()) << "F2 in a fresh window";
    w->txtgrndtot->setText("125.5");
    w->cmdbalance->setEnabled(true);  // as after a line with a quantity
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        QApplication::setActiveWindow(w);
        w->txtRmk->setFocus();
        pump();
        key(w->txtRmk, Qt::Key_F2);
        ASSERT_TRUE(calculator);
        EXPECT_TRUE(calculator->isVisible());
        EXPECT_TRUE(calculator->isModal());
        EXPECT_EQ(calculator->findChild<QLineEdit*>("TxtBillAmount")->text(), "125.50");
        EXPECT_FALSE(w->cmdbalance->isEnabled());
        calculator->close();
        pump();
        EXPECT_TRUE(w->cmdbalance->isEnabled());
    }
    // A disabled button: F2 shows nothing.
    w->cmdbalance->setEnabled(false);
    key(w->txtRmk, Qt::Key_F2);
    EXPECT_FALSE(calculator && calculator->isVisible());
}

// The rate box opens on the rate as its cell shows it, in the company's
// format; it takes no typing while rates may not be edited, and cuts a long
// text while they may; a rate type chosen in it prices the line's unit.
TEST_F(SalesWindowTest, RateBoxKeysAndRateTypes) {
    frmnewsales* w = openSales("SI");
    typeProduct(w, "P1");
    key(QApplication::focusWidget(), Qt::Key_Down);
    key(QApplication::focusWidget(), Qt::Key_Return);
    clickCell(w->flxProd, 1, frmnewsales::colRate);
    ASSERT_TRUE(hasFocus(w->cborate));
    EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colRate), "26.00");
    EXPECT_EQ(w->cborate->currentText(), "26.00");
    QTest::keyClicks(QApplication::focusWidget(), "9");
    EXPECT_EQ(w->cborate->currentText(), "26.00");

    gRateEdit = true;
    w->cborate->setEditText("1234567890123456");
    QTest::keyClicks(QApplication::focusWidget(), "7");
    EXPECT_EQ(w->cborate->currentText().left(14), "12345678901234");
    EXPECT_LE(w->cborate->currentText().size(), 15);

    // MRP chosen: leaving the box writes the MRP of the pack.
    w->cborate->setCurrentIndex(w->cborate->findText("MRP"));
    key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 8), "40.00");
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colDisc);
}

// With several currencies the currency frame shows the company's currencies,
// read over the company connection, and converts the grand total.
TEST_F(SalesWindowTest, CurrencyFrameFollowsTheSwitch) {
    const bool multi = gBlnMultiCurrency;
    gBlnMultiCurrency = false;
    frmnewsales* single = openSales("SI");
    EXPECT_FALSE(single->fraCur->isVisible());
    exec("DELETE FROM curcodes");
    exec("INSERT INTO curcodes (Code, Description) VALUES ('USD', 'US Dollar'), ('EUR', 'Euro')");
    gBlnMultiCurrency = true;
    frmnewsales* w = openSales("SI");
    gBlnMultiCurrency = multi;
    EXPECT_TRUE(w->fraCur->isVisible());
    ASSERT_EQ(w->CurrencyCvtr_->bcCurrency->ListCount(), 2);
    w->txtgrndtot->setText("150.00");
    w->CurrencyCvtr_->bcCurrency->setListIndex(1);
    EXPECT_EQ(w->CurrencyCvtr_->localAmount(), Money(150));
}

// Free goods: a zero opens an empty box and an empty box stores "0"; without
// free goods the cell opens nothing. Clearing the batch of an empty batch cell
// clears the rest of the line.
TEST_F(SalesWindowTest, FreeCellAndClearedBatch) {
    gSalesFree = true;
    frmnewsales* w = openSales("SI");
    w->flxProd->setTextMatrix(1, frmnewsales::colFree, "0");
    clickCell(w->flxProd, 1, frmnewsales::colFree);
    ASSERT_TRUE(hasFocus(w->Ntxtqr));
    EXPECT_EQ(w->Ntxtqr->Text(), "");
    clickCell(w->flxProd, 1, frmnewsales::colDisc);
    EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colFree), "0");

    gSalesFree = false;
    frmnewsales* plain = openSales("SI");
    plain->Ntxtqr->hide();
    clickCell(plain->flxProd, 1, frmnewsales::colFree);
    EXPECT_FALSE(plain->Ntxtqr->isVisible());

    typeProduct(plain, "P1");
    for (int c = frmnewsales::colPack; c < plain->flxProd->Cols(); ++c) plain->flxProd->setTextMatrix(1, c, "z");
    key(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(plain->flxProd->TextMatrix(1, frmnewsales::colPack), "z");
    plain->bcBatch->setText("");
    for (int c = frmnewsales::colPack; c < plain->flxProd->Cols(); ++c)
        EXPECT_EQ(plain->flxProd->TextMatrix(1, c), "") << c;
    EXPECT_EQ(plain->flxProd->TextMatrix(1, frmnewsales::colCode), "P1");
}

// Which batches the list offers: a new return every batch, expired ones too,
// with no last sales rate; a saved invoice opened with Edit the unexpired ones
// whatever their stock, and leaving the batch prices it by the chosen rate type.
TEST_F(SalesWindowTest, BatchListByDocument) {
    gBlnHideNoStock = true;
    exec("DELETE FROM inventory WHERE BatchCode = 'LATE'");
    BooksCheck::standRunningStock(conn());
    frmnewsales* ret = openSales("SR", 23);
    typeProduct(ret, "P1");
    EXPECT_EQ(ret->bcBatch->ListCount(), 3);
    EXPECT_EQ(ret->bcBatch->List(0), "GONE");
    EXPECT_EQ(ret->lbllstslrate->text(), "Last Sales Rate : 0");

    frmnewsales* invoice = openSales("SI");
    typeProduct(invoice, "P1");
    EXPECT_EQ(invoice->bcBatch->ListCount(), 1);  // only SOON holds stock

    frmnewsales* edit = openSales("SI");
    edit->setProperty("blnnewrec", false);
    typeProduct(edit, "P1");
    ASSERT_EQ(edit->bcBatch->ListCount(), 2);
    edit->cborate->setCurrentIndex(edit->cborate->findText("PTR"));
    edit->bcBatch->setListIndex(edit->bcBatch->ListTextIndex("LATE"));
    key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(edit->flxProd->TextMatrix(1, frmnewsales::colBatch), "LATE");
    EXPECT_EQ(edit->flxProd->TextMatrix(1, frmnewsales::colRate), "20.00");
}

namespace {

// A dated slab of one kind for a product's sales side, valid a year either side of today.
void addSlab(const QString& code, const QString& kind, const QString& rate, int slab) {
    const QDate today = QDate::currentDate();
    gConn.execute(QStringLiteral("INSERT IGNORE INTO productslab (pcode, purchase) VALUES (?, 0)"), {code});
    gConn.execute(QStringLiteral("UPDATE productslab SET %1 = ? WHERE pcode = ? AND purchase = 0")
                      .arg(Connection::quoteIdentifier(kind)),
                  {slab, code});
    gConn.execute(QStringLiteral("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, 1, ?, ?, ?)"),
                  {slab, today.addYears(-1), today.addYears(1), rate});
}

}  // namespace

class SalesPricingWindowTest : public SalesWindowTest {
protected:
    void SetUp() override {
        SalesWindowTest::SetUp();
        exec("DELETE FROM productslab");
        exec("DELETE FROM slabdet");
        gTaxLabel1 = "Excise";
        gTaxLabel2 = "Educess";
        gTaxInfo.Tax3Label.clear();
        gTaxInfo.VatSlabs = true;
        gVatEnabled = true;
        gBlnDiscAfter = false;
        gBlnVatForFree = false;
        gRoundOff = false;
        gRateEdit = true;
        gBlnDoctor = false;  // these bills name no doctor, whatever an earlier suite left switched on
        addPricedProducts();
    }
    // A medicine: VAT 12 % within an MRP of 112.00. A non-medicine item:
    // discount 10 %, tax 1 5 %, tax 2 2 % on net plus tax 1, VAT 12 % (slabs 1 to 5).
    static void addPricedProducts() {
        const QDate later = QDate::currentDate().addYears(2);
        addProduct("M1", "Cough Syrup", {{"B1", later, "95", "95", "112", "90", 10, "10's", "0"}});
        addSlab("M1", "vat", "12", 1);
        addProduct("N1", "Baby Soap", {{"B1", later, "50", "50", "60", "45", 10, "10's", "0"}});
        exec("UPDATE product SET category = 1 WHERE pCode = 'N1'");
        addSlab("N1", "discount", "10", 2);
        addSlab("N1", "tax1", "5", 3);
        addSlab("N1", "tax2", "2", 4);
        addSlab("N1", "vat", "12", 5);
    }

    // Enters a line by keys: code, the first batch, the quantity, the pack unit
    // the list opens on (a non-medicine line's too, whose Pack the totals have
    // made "Single"), the rate typed, then Enter through the discount to the
    // next line.
    void enterLine(frmnewsales* w, const QString& code, const QString& qty, const QString& rate,
                   const QString& free = QString()) {
        typeProduct(w, code);
        ASSERT_TRUE(hasFocus(w->bcBatch));
        key(w->bcBatch->lineEdit(), Qt::Key_Down);
        key(w->bcBatch->lineEdit(), Qt::Key_Return);
        ASSERT_TRUE(hasFocus(w->Ntxtqr));
        QTest::keyClicks(w->Ntxtqr->Text1, qty);
        key(w->Ntxtqr->Text1, Qt::Key_Return);
        if (w->flxProd->Col() == frmnewsales::colFree) {  // free units taken on sales
            QTest::keyClicks(w->Ntxtqr->Text1, free);
            key(w->Ntxtqr->Text1, Qt::Key_Return);
        }
        ASSERT_EQ(w->flxProd->Col(), frmnewsales::colPack);
        ASSERT_EQ(w->bcBatch->Text(), "10's");
        key(w->bcBatch->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(w->flxProd->Col(), frmnewsales::colRate);
        w->cborate->lineEdit()->selectAll();
        QTest::keyClicks(w->cborate->lineEdit(), rate);
        key(w->cborate->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(w->flxProd->Col(), frmnewsales::colDisc);
        key(w->Ntxtqr->Text1, Qt::Key_Return);
        ASSERT_EQ(w->flxProd->Col(), frmnewsales::colCode);
    }
    // Invoice `number` recalled by its number and opened for editing.
    static void recallAndEdit(frmnewsales* w, const QString& number) {
        w->txtBillNo->setFocus();
        w->txtBillNo->setText("");
        QTest::keyClicks(w->txtBillNo->Text1, number);
        key(w->txtBillNo->Text1, Qt::Key_Tab);
        ASSERT_TRUE(w->cmdedit->isEnabled());
        QTest::mouseClick(w->cmdedit, Qt::LeftButton);
        pump();
    }
    // The stored invoice's amount, then its lines' amounts and rates, as "amt|grs,grs|rate,rate".
    static QString storedInvoice() {
        return value("SELECT CONCAT(m.Amt + 0, '|', GROUP_CONCAT(d.grsamt + 0 ORDER BY d.SlNo), '|', "
                     "GROUP_CONCAT(d.Rate + 0 ORDER BY d.SlNo)) FROM transactionmaster m "
                     "JOIN transactiondetail d ON d.Code = m.Code WHERE m.TransType = 'SI' GROUP BY m.Code")
            .toString();
    }
    // No document stored, the invoice counter back at 0, the period around today.
    static void noDocuments() {
        exec("DELETE FROM transactionmaster");
        exec("DELETE FROM transactiondetail");
        exec("DELETE FROM generalledger");
        exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = 'SI'");
        gPeriodFrom = QDate::currentDate().addYears(-1);
        gPeriodTo = QDate::currentDate().addYears(1);
    }
    // The debits and the credits of invoice vno, as "debits/credits".
    static QString debitsAndCredits(int vno) {
        return value("SELECT CONCAT_WS('/', SUM(DbAmt) + 0, SUM(CrAmt) + 0) FROM generalledger "
                     "WHERE VType = 'SI' AND VNo = ?",
                     {vno})
            .toString();
    }
    static QStringList figures(frmnewsales* w, int row) {
        QStringList out;
        for (const int c : {frmnewsales::colDisc, frmnewsales::colMrp, frmnewsales::colTax, frmnewsales::colAmount})
            out << w->flxProd->TextMatrix(row, c);
        return out;
    }
    // Get Details and the print (slot 1) of an invoice window as it stands.
    struct InvoiceDetailsAndPrint : DetailsAndPrint {
        explicit InvoiceDetailsAndPrint(frmnewsales* w) : DetailsAndPrint(w, QStringLiteral("SI"), 1) {}
    };
    // A cash invoice of packs of the cough syrup's batch B1 at 95.00, saved by the store.
    static void sellCough(const QDate& date, int packs) {
        SalesDocument sold;
        sold.type = "SI";
        sold.date = date;
        sold.partyCode = "CA";
        sold.partyName = "Cash";
        sold.depotCode = 1;
        SalesDocument::Line l;
        l.productCode = "M1";
        l.batchCode = "B1";
        l.qty = Quantity(packs);
        l.packing = "10's";
        l.rate = Money(95);
        l.amount = Money(95 * packs);
        sold.lines = {l};
        sold.grossTotal = sold.netTotal = sold.grandTotal = l.amount;
        ASSERT_TRUE(SalesSave(conn()).save(sold, true).ok());
    }
};

// A new invoice for a debtor answers the party's credit limit and budget as
// the deciding routines (ChkCreditLimitCr, budgetVerdict) say, through each
// company setting: saved without a word, asked (Yes saves, No does not) or
// refused. An estimation answers the budget the same way.
TEST_F(SalesPricingWindowTest, NewInvoiceAnswersTheCreditLimitAndTheBudget) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gBlnCrLimit, gExceedBudget);
    gNStock = 0;
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    exec("INSERT IGNORE INTO accountledger (LedCode, LedName, HeadCode) VALUES ('961', 'Credit Watch Pharmacy', 9)");
    const Money grand(1070);
    QString kind = "SI";
    auto invoices = [&] {
        return value("SELECT COUNT(*) FROM transactionmaster WHERE TransType = ?", {kind}).toInt();
    };
    auto saveInvoice = [&] {
        frmnewsales* w = kind == "PS" ? openSales("PS", 134) : openSales("SI");
        w->bcPartyAcc->setListIndex(w->bcPartyAcc->ListTextIndex("Credit Watch Pharmacy"));
        enterLine(w, "M1", "10", "95");
        ASSERT_EQ(w->txtgrndtot->text(), "1070.00");
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
    };

    for (const TradingAnswers::Case& c : TradingAnswers::cases()) {
        SCOPED_TRACE(std::string("credit limit, ") + c.what);
        gBlnCrLimit = c.setting;
        gExceedBudget = 0;
        TradingAnswers::setCreditLimitFor(conn(), "961", grand, c.over);
        messages.clear();
        answers = {c.answer};
        EXPECT_EQ(ChkCreditLimitCr(conn(), "961", grand), !c.saved);
        const QStringList boxes = messages;
        EXPECT_EQ(boxes.size(), c.asked || c.refused ? 1 : 0);
        const int before = invoices();
        messages.clear();
        answers = {c.answer};
        saveInvoice();
        EXPECT_EQ(messages, boxes);
        EXPECT_EQ(invoices(), before + (c.saved ? 1 : 0));
    }
    exec("UPDATE accountledger SET crlimit = 0 WHERE LedCode = '961'");

    for (const QString& type : {QStringLiteral("SI"), QStringLiteral("PS")})
    for (const TradingAnswers::Case& c : TradingAnswers::cases()) {
        kind = type;
        SCOPED_TRACE(type.toStdString() + ", budget, " + c.what);
        gBlnCrLimit = 0;
        gExceedBudget = c.setting;
        TradingAnswers::setBudgetFor(conn(), "961", grand, c.over);
        clsAccount accounts(conn());
        EXPECT_EQ(budgetVerdict(accounts, "961", grand, QDate::currentDate(), c.setting), TradingAnswers::verdict(c));
        const int before = invoices();
        messages.clear();
        answers = {c.answer};
        saveInvoice();
        QStringList boxes;
        if (c.asked) boxes << "The Grand Total exceeds the Budget limit.Continue?";
        if (c.refused) boxes << "The Grand Total exceeds the Budget limit.The Invoice will not be saved";
        EXPECT_EQ(messages, boxes);
        EXPECT_EQ(invoices(), before + (c.saved ? 1 : 0));
    }
}

// A new invoice's checks show and ask nothing with a transaction open: every
// question and refusal after its read is sent comes with none open, as the
// program and the server see it; a refused save writes nothing and leaves the
// invoices' turn to other desks; one answered Yes is saved as any other.
TEST_F(SalesPricingWindowTest, ANewInvoicesQuestionsAndRefusalsComeWithNoTransactionOpen) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gBlnCrLimit, gExceedBudget);
    const QDate today = QDate::currentDate();
    exec("INSERT IGNORE INTO accountledger (LedCode, LedName, HeadCode) VALUES ('961', 'Credit Watch Pharmacy', 9)");
    const Money grand(1070);
    struct Case {
        const char* name;
        std::function<void()> settings;                // what makes a check speak (the batch holds no stock)
        std::function<void(frmnewsales*)> shown = {};  // done on the window once its line is entered
        int answer = MsgBox::No;
        bool saved = false;
    };
    const auto limitPassed = [&](int setting) {
        return [&, setting] {
            gBlnCrLimit = quint8(setting);
            TradingAnswers::setCreditLimitFor(conn(), "961", grand, true);
        };
    };
    const auto budgetPassed = [&](int setting) {
        return [&, setting] {
            gExceedBudget = quint8(setting);
            TradingAnswers::setBudgetFor(conn(), "961", grand, true);
        };
    };
    const QList<Case> cases = {
        {"a row left out asked, No", [] {}, [&](frmnewsales* w) { enterLine(w, "N1", "0", "50"); }},
        {"a row left out asked, Yes", [] {}, [&](frmnewsales* w) { enterLine(w, "N1", "0", "50"); }, MsgBox::Yes,
         true},
        {"the credit limit asked, No", limitPassed(1)},
        {"the credit limit asked, Yes", limitPassed(1), {}, MsgBox::Yes, true},
        {"the credit limit refused", limitPassed(2)},
        {"the budget asked, No", budgetPassed(1)},
        {"the budget refused", budgetPassed(2)},
        {"short stock asked, No", [] { gNStock = 1; }},
        {"short stock asked, Yes", [] { gNStock = 1; }, {}, MsgBox::Yes, true},
        {"short stock refused", [] { gNStock = 2; }},
        {"outside the financial period", [] {}, [&](frmnewsales*) { gPeriodTo = today.addDays(-1); }},
        {"a future date", [] {}, [&](frmnewsales* w) { w->dtpDate->setValue(today.addDays(1)); }},
    };
    QStringList told;
    int answer = MsgBox::No;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        told << r.text;
        // The window's own connection, as the program and the server see it.
        if (gConn.inTransaction() || gConn.scalar("SELECT @@in_transaction").toInt() != 0)
            ADD_FAILURE() << "shown inside a transaction: " << r.text.toStdString();
        return r.buttons == MsgBox::YesNo ? answer : int(MsgBox::Ok);
    });
    const auto counted = [&] {
        return value("SELECT CONCAT_WS('/', (SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI'), "
                     "(SELECT ParamValue FROM paramlist WHERE ParamName = 'SI'), (SELECT COUNT(*) FROM inventory))")
            .toString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gNStock = 0;
        gBlnCrLimit = 0;
        gExceedBudget = 0;
        gPeriodFrom = today.addYears(-1);
        gPeriodTo = today.addYears(1);
        exec("UPDATE accountledger SET crlimit = 0 WHERE LedCode = '961'");
        c.settings();
        frmnewsales* w = openSales("SI");
        w->bcPartyAcc->setListIndex(w->bcPartyAcc->ListTextIndex("Credit Watch Pharmacy"));
        enterLine(w, "M1", "10", "95");
        ASSERT_EQ(w->txtgrndtot->text(), "1070.00");
        if (c.shown) c.shown(w);
        const QString before = counted();
        told.clear();
        answer = c.answer;
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        EXPECT_FALSE(told.isEmpty());
        EXPECT_FALSE(gConn.inTransaction());
        EXPECT_EQ(counted() != before, c.saved) << told.join(" | ").toStdString();
        Connection other;
        other.open(connectionString());
        other.BeginTrans();
        EXPECT_NO_THROW(other.openRecordset("SELECT ParamValue FROM paramlist WHERE ParamName = 'SI' FOR UPDATE NOWAIT"));
        other.RollbackTrans();
        w->close();
    }
    // Questions after the test (its windows closing) answered as the fixture answers them.
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages << r.text;
        return r.buttons == MsgBox::YesNo ? int(MsgBox::Yes) : int(MsgBox::Ok);
    });
    exec("UPDATE accountledger SET crlimit = 0 WHERE LedCode = '961'");
}

// The save's checks take the party's credit and the lines' stock as they stand
// once the user has answered a question before them: another desk that
// lowers the party's limit or sells the batch while the question is open is
// seen, and the limit refuses the bill or the stock is asked about.
TEST_F(SalesPricingWindowTest, TheCreditAndTheStockAreReadAsTheyStandOnceAQuestionIsAnswered) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gBlnCrLimit, gExceedBudget);
    gNStock = 1;
    gBlnCrLimit = 2;
    gExceedBudget = 0;
    const QDate today = QDate::currentDate();
    gPeriodFrom = today.addYears(-1);
    gPeriodTo = today.addYears(1);
    exec("INSERT IGNORE INTO accountledger (LedCode, LedName, HeadCode) VALUES ('961', 'Credit Watch Pharmacy', 9)");
    // Units of the batch bought (or sold, below zero) by another desk.
    const auto move = [&](int units) {
        exec("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase, Sales) VALUES (?, 'M1', 'B1', 1, ?, ?) "
             "ON DUPLICATE KEY UPDATE Purchase = Purchase + VALUES(Purchase), Sales = Sales + VALUES(Sales)",
             {units > 0 ? today.addDays(-1) : today, std::max(units, 0), std::max(-units, 0)});
        exec("UPDATE productbatch SET Stock = Stock + ? WHERE pcode = 'M1' AND batchcode = 'B1'", {units});
        exec("UPDATE product SET stock = stock + ? WHERE pCode = 'M1'", {units});
    };
    const QString skipped = "The row[s] 2 can't be saved.\n Do you want to continue?";
    struct Case {
        const char* name;
        std::function<void()> meanwhile;  // another desk, while the question is open
        std::function<QString()> then;    // the question or refusal that follows; none: saved
    };
    const Money grand(1070);
    const QList<Case> cases = {
        {"the limit lowered", [&] { TradingAnswers::setCreditLimitFor(conn(), "961", grand, true); },
         [this] {
             return "The total Credit Amount exceeds the credit limit(" +
                    Money::fromVariant(value("SELECT crlimit FROM accountledger WHERE LedCode = '961'")).toString() +
                    "/-)\n You cannot do the transaction.";
         }},
        {"the batch sold", [&] { move(-100); },
         [] { return QStringLiteral("There are Negative Stock for products COUGH SYRUP . Continue?"); }},
        {"nothing changes", [] {}, {}},
    };
    // The question of the row left out lets the other desk in; the later
    // questions are answered No.
    QStringList shown;
    std::function<void()> meanwhile;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        shown << r.text;
        if (r.text != skipped) return r.buttons == MsgBox::YesNo ? int(MsgBox::No) : int(MsgBox::Ok);
        meanwhile();
        return int(MsgBox::Yes);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten packs of ten of a batch holding 150 units, for 1070.00 within the party's limit.
        move(150 -
             value("SELECT CAST(COALESCE(SUM(Purchase - Sales), 0) AS SIGNED) FROM inventory WHERE PCode = 'M1'").toInt());
        TradingAnswers::setCreditLimitFor(conn(), "961", grand, false);
        frmnewsales* w = openSales("SI");
        w->bcPartyAcc->setListIndex(w->bcPartyAcc->ListTextIndex("Credit Watch Pharmacy"));
        enterLine(w, "M1", "10", "95");
        enterLine(w, "N1", "0", "50");
        ASSERT_EQ(w->txtgrndtot->text(), "1070.00");
        const int before = value("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI'").toInt();
        shown.clear();
        meanwhile = c.meanwhile;
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        QStringList expected{skipped};
        if (c.then) expected << c.then();
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(value("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI'").toInt(),
                  before + (c.then ? 0 : 1));
        w->close();
    }
    // Questions after the test (its windows closing) answered as the fixture answers them.
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages << r.text;
        return r.buttons == MsgBox::YesNo ? int(MsgBox::Yes) : int(MsgBox::Ok);
    });
    exec("UPDATE accountledger SET crlimit = 0 WHERE LedCode = '961'");
}

// A medicine and a non-medicine line entered by keys are priced by their slabs
// (VAT within the MRP; discount, taxes and VAT on top) and the foot follows.
TEST_F(SalesPricingWindowTest, LinesArePricedBySlabsAndTotalled) {
    frmnewsales* w = openSales("SI");
    enterLine(w, "M1", "10", "95");
    enterLine(w, "N1", "4", "50");
    EXPECT_EQ(figures(w, 1), (QStringList{"0.00", "112.00", "120.00", "1070.00"}));
    EXPECT_EQ(figures(w, 2), (QStringList{"20.00", "60.00", "35.91", "215.91"}));
    EXPECT_EQ(w->flxProd->TextMatrix(1, 0), "");
    EXPECT_EQ(w->flxProd->TextMatrix(2, 0), "");
    EXPECT_EQ(w->flxProd->TextMatrix(3, 0), "x");
    EXPECT_EQ(w->txttotamt->text(), "1150.00");
    EXPECT_EQ(w->txttotdis->text(), "20.00");
    EXPECT_EQ(w->txttottax->text(), "155.91");
    EXPECT_EQ(w->txtnettot->text(), "1285.91");
    EXPECT_EQ(w->txtgrndtot->text(), "1285.91");
    EXPECT_TRUE(w->cmdbalance->isEnabled());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // A changed quantity prices the line again.
    typeQuantity(w, 2, "8");
    EXPECT_EQ(figures(w, 2)[3], "431.83");  // 360.00 + 18.00 + 7.56 + VAT 46.27
    EXPECT_EQ(w->txtnettot->text(), "1501.83");
}

// Non-medicine lines whose taxes do not come out in whole paise (5 % of 180.50
// is 9.025) are booked as their Tot. Tax cells show them: each stored line's
// tax, tax 2, AST, VAT and cess add up to the taxamt it shows, and the tax,
// VAT and cess lines of the voucher take exactly what the cells hold, so the
// voucher balances to the paisa.
TEST_F(SalesPricingWindowTest, NonMedicineTaxesAreBookedAsTheirCellsShowThem) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gBlnCess);
    gNStock = 0;
    gBlnCess = true;
    noDocuments();
    const QDate later = QDate::currentDate().addYears(2);
    // Each sold as one pack at 180.50: tax 1 5 % (9.025), with VAT 12 % of
    // 189.525 (22.74) or a cess 5 % of the net value (9.025 again).
    const struct {
        const char* code;
        bool vat, cess;
    } products[] = {{"T5", false, false}, {"TV", true, false}, {"TN", false, true}};
    int slab = 40;
    for (const auto& p : products) {
        const QString code = QString::fromLatin1(p.code);
        addProduct(code, code, {{"B1", later, "180.50", "180.50", "200", "170", 10, "10's", "0"}});
        exec("UPDATE product SET category = 1 WHERE pCode = ?", {code});
        addSlab(code, "tax1", "5", ++slab);
        if (p.vat) addSlab(code, "vat", "12", ++slab);
        if (p.cess) {
            addSlab(code, "cess", "5", ++slab);
            exec("UPDATE productslab SET CessOn = 0 WHERE pcode = ? AND purchase = 0", {code});
        }
    }
    const struct Case {
        const char* what;
        QStringList codes;
        QStringList taxCells;  // each line's Tot. Tax as shown
        const char* grand;
        const char* booked;    // the voucher's tax, VAT and cess lines
    } cases[] = {
        {"tax 1 alone", {"T5"}, {"9.03"}, "189.53", "T1S 9.0300"},
        {"two such lines", {"T5", "T5"}, {"9.03", "9.03"}, "379.06", "T1S 18.0600"},
        {"tax 1 and VAT", {"TV"}, {"31.77"}, "212.27", "T1S 9.0300, VS 22.7400"},
        // Rounded apart, tax 1 and the cess would make 18.06 against the 18.05 shown.
        {"tax 1 and a cess", {"TN"}, {"18.05"}, "198.55", "CES 9.0200, T1S 9.0300"},
        {"every kind on two lines", {"TV", "TN"}, {"31.77", "18.05"}, "410.82",
         "CES 9.0200, T1S 18.0600, VS 22.7400"},
    };
    int vno = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmnewsales* w = openSales("SI");
        for (const QString& code : c.codes) enterLine(w, code, "1", "180.50");
        QStringList shown;
        for (int r = 1; r <= c.codes.size(); ++r) shown << w->flxProd->TextMatrix(r, frmnewsales::colTax);
        EXPECT_EQ(shown, c.taxCells);
        EXPECT_EQ(w->txtgrndtot->text(), c.grand);
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        ++vno;
        EXPECT_EQ(debitsAndCredits(vno),
                  QStringLiteral("%1/%1").arg(Money::fromText(QString::fromLatin1(c.grand)).toString(4)));
        EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(LedCode, ' ', CrAmt + 0) ORDER BY LedCode SEPARATOR ', ') "
                        "FROM generalledger WHERE VType = 'SI' AND VNo = ? "
                        "AND LedCode IN ('T1S', 'T2S', 'T3S', 'VS', 'CES')",
                        {vno})
                      .toString(),
                  QString::fromLatin1(c.booked));
        QStringList stored;
        Recordset rs = conn().openRecordset(
            "SELECT CONCAT_WS('/', CAST(d.taxamt AS DECIMAL(18, 4)), "
            "CAST(d.tax + d.tax2 + d.ast + d.vatamt + IFNULL(d.CESSAMT, 0) AS DECIMAL(18, 4))) "
            "FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
            "WHERE m.TransType = 'SI' AND m.VNo = ? ORDER BY d.SlNo",
            {vno});
        for (; !rs.eof(); rs.moveNext()) stored << rs.value(0).toString();
        QStringList expected;
        for (const QString& cell : c.taxCells)
            expected << QStringLiteral("%1/%1").arg(Money::fromText(cell).toString(4));
        EXPECT_EQ(stored, expected);
        w->close();
    }
}

// A product that names a cess slab and basis is charged its cess whatever the
// company's cess switch says (the switch only offers the bases in the product
// window): with the switch off the cess the lines show is still stored and
// booked to "CES", so the voucher balances and each stored line adds up to
// its Tot. Tax.
TEST_F(SalesPricingWindowTest, ACessChargedWithTheCessSwitchOffIsBooked) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gBlnCess);
    gNStock = 0;
    gBlnCess = false;
    noDocuments();
    const QDate later = QDate::currentDate().addYears(2);
    // A non-medicine at 180.50: tax 1 5 % (9.025) and a cess 5 % of the net
    // value (9.025), shown together as 18.05.
    addProduct("KN", "KN", {{"B1", later, "180.50", "180.50", "200", "170", 10, "10's", "0"}});
    exec("UPDATE product SET category = 1 WHERE pCode = 'KN'");
    addSlab("KN", "tax1", "5", 61);
    addSlab("KN", "cess", "5", 62);
    exec("UPDATE productslab SET CessOn = 0 WHERE pcode = 'KN' AND purchase = 0");
    // A medicine: VAT 12 % within an MRP of 112.00 (12.00 a unit) and a cess
    // 10 % of that VAT (1.20 a unit); ten units sold at 95.
    addProduct("KM", "KM", {{"B1", later, "95", "95", "112", "90", 10, "10's", "0"}});
    addSlab("KM", "vat", "12", 63);
    addSlab("KM", "cess", "10", 64);
    exec("UPDATE productslab SET CessOn = 4 WHERE pcode = 'KM' AND purchase = 0");

    frmnewsales* w = openSales("SI");
    enterLine(w, "KN", "1", "180.50");
    enterLine(w, "KM", "10", "95");
    EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colTax), "18.05");
    EXPECT_EQ(w->flxProd->TextMatrix(2, frmnewsales::colTax), "132.00");
    EXPECT_EQ(w->txtgrndtot->text(), "1280.55");
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    EXPECT_EQ(debitsAndCredits(1), "1280.5500/1280.5500");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(LedCode, ' ', CrAmt + 0) ORDER BY LedCode SEPARATOR ', ') "
                    "FROM generalledger WHERE VType = 'SI' AND VNo = 1 "
                    "AND LedCode IN ('T1S', 'T2S', 'T3S', 'VS', 'CES')")
                  .toString(),
              "CES 21.0200, T1S 9.0300, VS 120.0000");
    QStringList stored;
    Recordset rs = conn().openRecordset(
        "SELECT CONCAT_WS('/', d.PCode, CAST(d.taxamt AS DECIMAL(18, 2)), "
        "CAST(d.tax + d.tax2 + d.ast + d.vatamt + IFNULL(d.CESSAMT, 0) AS DECIMAL(18, 2)), "
        "CAST(d.cess AS DECIMAL(18, 2)), CAST(d.CESSAMT AS DECIMAL(18, 2))) "
        "FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
        "WHERE m.TransType = 'SI' AND m.VNo = 1 ORDER BY d.SlNo");
    for (; !rs.eof(); rs.moveNext()) stored << rs.value(0).toString();
    EXPECT_EQ(stored, (QStringList{"KN/18.05/18.05/5.00/9.02", "KM/132.00/132.00/10.00/12.00"}));
    w->close();
}

// With rounding on the grand total goes to whole units either way; the
// additional discount (an amount or a percentage of the net total) and the
// add/less rows are part of it.
TEST_F(SalesPricingWindowTest, RoundingFollowsDiscountAndAdjustments) {
    gRoundOff = true;
    frmnewsales* w = openSales("SI");
    enterLine(w, "M1", "10", "95");
    enterLine(w, "N1", "4", "50");
    EXPECT_EQ(w->txtgrndtot->text(), "1286.00");
    EXPECT_EQ(w->txtroundamt->text(), "0.09");
    EXPECT_EQ(w->roundSign(), "+");

    struct Case {
        const char* typed;
        QString box, grand, roundOff, sign;
    };
    for (const Case& c : {Case{"0.5", "0.50", "1285.00", "0.41", "-"}, Case{"10%", "128.59", "1157.00", "0.32", "-"}}) {
        SCOPED_TRACE(c.typed);
        w->txtAddDis->setFocus();
        pump();
        QTest::keyClicks(w->txtAddDis, c.typed);
        key(w->txtAddDis, Qt::Key_Return);
        clickCell(w->flxProd, w->flxProd->Row(), frmnewsales::colCode);  // back to the grid
        EXPECT_EQ(w->txtAddDis->text(), c.box);
        EXPECT_EQ(w->txtgrndtot->text(), c.grand);
        EXPECT_EQ(w->txtroundamt->text(), c.roundOff);
        EXPECT_EQ(w->roundSign(), c.sign);
    }

    // Add/less rows: an incomplete row in the middle counts nothing, the rows below it count.
    w->SSpro->setCurrentIndex(1);
    pump();
    w->flxadjust->setRows(4);
    const QStringList rows[] = {{"Add", "Freight", "20.00"}, {"Add", "", "500.00"}, {"Less", "Packing", "5.25"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) w->flxadjust->setTextMatrix(r + 1, c + 2, rows[r][c]);
    w->flxadjust->setRow(1);
    w->flxadjust->setCol(4);
    pump();
    w->flxadjust->setCol(2);
    pump();
    EXPECT_EQ(w->txttotadj->text(), "14.75");
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 0), "");
    EXPECT_EQ(w->flxadjust->TextMatrix(2, 0), "x");
    EXPECT_EQ(w->flxadjust->TextMatrix(3, 0), "");
    // 1285.91 + 14.75 - 128.59 = 1172.07
    EXPECT_EQ(w->txtgrndtot->text(), "1172.00");
    EXPECT_EQ(w->txtroundamt->text(), "0.07");
}

// A line discount typed as a percentage of rate x quantity: the box lets the
// "%" through and the cell takes the amount.
TEST_F(SalesPricingWindowTest, LineDiscountTypedAsAPercentage) {
    exec("DELETE FROM slabdet WHERE Code = 2");  // no discount slab to take over
    frmnewsales* w = openSales("SI");
    typeProduct(w, "N1");
    key(w->bcBatch->lineEdit(), Qt::Key_Down);
    key(w->bcBatch->lineEdit(), Qt::Key_Return);
    QTest::keyClicks(w->Ntxtqr->Text1, "4");
    key(w->Ntxtqr->Text1, Qt::Key_Return);
    if (w->bcBatch->Text() != "10's") key(w->bcBatch->lineEdit(), Qt::Key_Up);
    key(w->bcBatch->lineEdit(), Qt::Key_Return);
    w->cborate->lineEdit()->selectAll();
    QTest::keyClicks(w->cborate->lineEdit(), "50");
    key(w->cborate->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(w->flxProd->Col(), frmnewsales::colDisc);
    w->Ntxtqr->Text1->selectAll();
    QTest::keyClicks(w->Ntxtqr->Text1, "15%");
    EXPECT_EQ(w->Ntxtqr->Text(), "15%");
    key(w->Ntxtqr->Text1, Qt::Key_Return);
    EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colDisc), "30.00");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A return against invoice 57 takes back no more of a batch than the invoice
// sold less what an earlier return took.
TEST_F(SalesPricingWindowTest, ReturnHeldToWhatIsLeft) {
    gSalesFree = true;
    exec("DELETE FROM transactiondetail");
    exec("DELETE FROM transactionmaster");
    exec("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Cancelled, FVNo) VALUES "
         "(901, 'SI', 57, ?, 0, NULL), (902, 'SR', 3, ?, 0, '57'), (903, 'SR', 4, ?, 1, '57')",
         {QDate::currentDate(), QDate::currentDate(), QDate::currentDate()});
    exec("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, FreeQty) VALUES "
         "(901, 1, 'M1', 'B1', 4, 1), (901, 2, 'M1', 'B1', 3, 1), (902, 1, 'M1', 'B1', 2, 0), "
         "(903, 1, 'M1', 'B1', 5, 2)");
    BooksCheck::standDocumentsByHand(conn());
    BooksCheck::standPostings(conn());
    frmnewsales* w = openSales("SR", 23);
    w->txtEstNo->setText("57");
    const QStringList line{"", "1", "M1", "Cough Syrup", "B1", "1", "0", "10's", "95.00"};
    for (int c = 0; c < line.size(); ++c) w->flxProd->setTextMatrix(1, c, line[c]);
    w->flxProd->setCol(frmnewsales::colQty);
    pump();

    struct Case {
        int col;
        const char* typed;
        bool refused;
        QString box;
    };
    // Sold 7 and 2 free; an earlier return took 2; a cancelled return counts nothing.
    for (const Case& c : {Case{frmnewsales::colQty, "6", true, "5"}, Case{frmnewsales::colQty, "5", false, ""},
                          Case{frmnewsales::colFree, "3", true, "2"}, Case{frmnewsales::colFree, "2", false, ""}}) {
        SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.col));
        messages.clear();
        w->flxProd->setRow(1);
        w->flxProd->setCol(c.col);
        pump();
        ASSERT_TRUE(hasFocus(w->Ntxtqr));
        w->Ntxtqr->setText("");
        QTest::keyClicks(w->Ntxtqr->Text1, c.typed);
        key(w->Ntxtqr->Text1, Qt::Key_Return);
        if (c.refused) {
            EXPECT_EQ(messages, QStringList{"Entered Quantity is Greater than Deliverd Quantity"});
            EXPECT_EQ(w->Ntxtqr->Text(), c.box);
            EXPECT_EQ(w->flxProd->Col(), c.col);
            EXPECT_TRUE(hasFocus(w->Ntxtqr));
            if (c.col == frmnewsales::colFree) {
                EXPECT_EQ(w->flxProd->TextMatrix(1, c.col), c.box);
            }
        } else {
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_EQ(w->flxProd->TextMatrix(1, c.col), c.typed);
        }
    }
    // A batch the invoice did not sell may not be returned at all.
    w->flxProd->setTextMatrix(1, frmnewsales::colBatch, "B9");
    w->flxProd->setCol(frmnewsales::colQty);
    pump();
    w->Ntxtqr->setText("");
    QTest::keyClicks(w->Ntxtqr->Text1, "1");
    messages.clear();
    key(w->Ntxtqr->Text1, Qt::Key_Return);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(w->Ntxtqr->Text(), "0");
}

// The arrows in the quantity box: an empty or zero box holds the cursor and
// writes "0.00"; otherwise Left skips Qty, Right skips Free while free
// quantities are off, and Up and Down change the line.
TEST_F(SalesWindowTest, QuantityBoxArrows) {
    struct Case {
        const char* name;
        bool free;
        int row, col;
        const char* typed;
        Qt::Key key;
        int toRow, toCol;
        QString cellAfter;  // of the starting cell; empty: not looked at
    };
    using F = frmnewsales;
    const Case cases[] = {
        {"left on an empty qty holds", true, 2, F::colQty, "", Qt::Key_Left, 2, F::colQty, "0.00"},
        {"right on a zero qty holds", true, 2, F::colQty, "0", Qt::Key_Right, 2, F::colQty, "0.00"},
        {"up on an empty qty holds", true, 2, F::colQty, "", Qt::Key_Up, 2, F::colQty, "0.00"},
        {"left from qty to batch", true, 2, F::colQty, "4", Qt::Key_Left, 2, F::colBatch, ""},
        {"left from free to batch", true, 2, F::colFree, "1", Qt::Key_Left, 2, F::colBatch, ""},
        {"right from qty to free", true, 2, F::colQty, "4", Qt::Key_Right, 2, F::colFree, ""},
        {"right from qty to the unit without free", false, 2, F::colQty, "4", Qt::Key_Right, 2, F::colPack, ""},
        {"shift+up from qty moves up", true, 2, F::colQty, "4", Qt::Key_Up, 1, F::colQty, ""},
        {"down with a zero discount moves", true, 1, F::colDisc, "0", Qt::Key_Down, 2, F::colDisc, ""},
        {"down with an empty discount holds", true, 1, F::colDisc, "", Qt::Key_Down, 1, F::colDisc, "0.00"},
        {"down on a zero free holds", true, 1, F::colFree, "0", Qt::Key_Down, 1, F::colFree, "0.00"},
        {"right from the discount to the MRP", true, 2, F::colDisc, "1", Qt::Key_Right, 2, F::colMrp, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gSalesFree = c.free;
        frmnewsales* w = openSales("SI");
        w->flxProd->setRows(3);
        const QStringList line{"", "1", "P1", "Paracetamol", "SOON", "3", "1", "Strip", "26.00", "2.00"};
        for (int r = 1; r <= 2; ++r)
            for (int col = 0; col < line.size(); ++col)
                w->flxProd->setTextMatrix(r, col, col == 1 ? QString::number(r) : line[col]);
        w->flxProd->setRow(c.row);
        w->flxProd->setCol(c.col);
        pump();
        ASSERT_TRUE(hasFocus(w->Ntxtqr));
        w->Ntxtqr->setText(c.typed);
        key(w->Ntxtqr->Text1, c.key, QString(c.name).startsWith("shift") ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(w->flxProd->Row(), c.toRow);
        EXPECT_EQ(w->flxProd->Col(), c.toCol);
        if (!c.cellAfter.isEmpty()) {
            EXPECT_EQ(w->flxProd->TextMatrix(c.row, c.col), c.cellAfter);
        }
        w->close();
    }
}

// The code box: Up shows the code of the line above, Shift+Up keeps the typed
// code, Down goes back; an apostrophe is never typed.
TEST_F(SalesWindowTest, CodeBoxArrowsAndApostrophe) {
    frmnewsales* w = openSales("SI");
    w->flxProd->setRows(3);
    w->flxProd->setTextMatrix(1, 2, "P1");
    w->flxProd->setTextMatrix(2, 2, "Q7");
    clickCell(w->flxProd, 2, frmnewsales::colCode);
    ASSERT_TRUE(hasFocus(w->TxtCode));
    key(w->TxtCode, Qt::Key_Up);
    EXPECT_EQ(w->flxProd->Row(), 1);
    EXPECT_EQ(w->TxtCode->text(), "P1");
    EXPECT_TRUE(hasFocus(w->TxtCode));
    key(w->TxtCode, Qt::Key_Down);
    EXPECT_EQ(w->flxProd->Row(), 2);
    EXPECT_EQ(w->TxtCode->text(), "Q7");
    w->TxtCode->clear();
    QTest::keyClicks(w->TxtCode, "A'B");
    EXPECT_EQ(w->TxtCode->text(), "AB");
    key(w->TxtCode, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(w->flxProd->Row(), 1);
    EXPECT_EQ(w->TxtCode->text(), "AB");
    EXPECT_EQ(w->flxProd->TextMatrix(2, 2), "AB");
    key(w->TxtCode, Qt::Key_Right);
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colBatch);  // the product cell goes on to the batch
}

// The code box losing the focus to another control hands its text to the Code
// cell of its own row and shuts; a focus loss while the grid stands on another
// column writes nothing.
TEST_F(SalesWindowTest, CodeBoxLosingTheFocusFillsItsCell) {
    frmnewsales* w = openSales("SI");
    w->flxProd->setRows(3);
    w->flxProd->setTextMatrix(2, 2, "Q7");
    clickCell(w->flxProd, 1, frmnewsales::colCode);
    ASSERT_TRUE(hasFocus(w->TxtCode));
    QTest::keyClicks(w->TxtCode, "P1");
    QTest::mouseClick(w->txtRmk, Qt::LeftButton);
    pump();
    EXPECT_EQ(w->flxProd->TextMatrix(1, 2), "P1");
    EXPECT_FALSE(w->TxtCode->isVisible());
    EXPECT_EQ(w->flxProd->TextMatrix(2, 2), "Q7");

    clickCell(w->flxProd, 2, frmnewsales::colCode);
    ASSERT_TRUE(hasFocus(w->TxtCode));
    QTest::keyClicks(w->TxtCode, "X");
    w->flxProd->blockSignals(true);  // the grid moved on without its cell events
    w->flxProd->setCol(frmnewsales::colProduct);
    w->flxProd->blockSignals(false);
    QTest::mouseClick(w->txtRmk, Qt::LeftButton);
    pump();
    EXPECT_EQ(w->flxProd->TextMatrix(2, 2), "Q7");
    EXPECT_FALSE(w->TxtCode->isVisible());
}

// Enter moves through the header; F9 from the party goes to the code cell of
// the product grid, but not from the date; Enter in the remarks goes there too;
// a cash sale skips the due days with 0.
TEST_F(SalesWindowTest, HeaderKeys) {
    gBlnSalesDue = true;
    frmnewsales* w = openSales("SI");
    w->txtPatName->setFocus();
    pump();
    key(w->txtPatName, Qt::Key_Return);
    EXPECT_FALSE(hasFocus(w->txtPatName));

    w->dtpDate->setFocus();
    pump();
    ASSERT_TRUE(hasFocus(w->dtpDate));
    key(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_TRUE(hasFocus(w->dtpDate));
    w->bcPartyAcc->setFocus();
    pump();
    key(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colCode);
    EXPECT_TRUE(hasFocus(w->TxtCode));

    w->flxProd->setCol(frmnewsales::colQty);
    pump();
    w->txtRmk->setFocus();
    pump();
    key(w->txtRmk, Qt::Key_Return);
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colCode);
    EXPECT_TRUE(hasFocus(w->TxtCode));

    w->bcPartyAcc->AddItem("Cash Account");
    w->bcPartyAcc->setListIndex(w->bcPartyAcc->NewIndex());
    w->txtDueDays->setText("30");
    w->txtDueDays->setFocus();
    pump();
    EXPECT_TRUE(Money::fromLeadingNumber(w->txtDueDays->Text()).isZero()) << w->txtDueDays->Text().toStdString();
    EXPECT_FALSE(hasFocus(w->txtDueDays));
}

// Payments entered above the grand total are refused with the message; up to
// it they pass, and rows without entries are not listed.
TEST_F(SalesWindowTest, PaymentsOverTheBillRefused) {
    frmnewsales* w = openSales("SI");
    w->txtgrndtot->setText("100.00");
    w->SSpro->setTabVisible(2, true);
    w->SSpro->setCurrentIndex(2);
    pump();
    w->flxPay->setRows(4);
    const QStringList amounts{"60", "50", ""};
    for (int r = 1; r < 4; ++r) {
        w->flxPay->setTextMatrix(r, 1, QString::number(r));
        w->flxPay->setTextMatrix(r, 2, r < 3 ? "Cash" : "Cheque");
        w->flxPay->setTextMatrix(r, 5, "Cash Account");
        w->flxPay->setTextMatrix(r, 8, amounts[r - 1]);
    }
    // Leaving a cell checks the rows and totals the complete ones.
    clickCell(w->flxPay, 1, 3);
    w->flxPay->setCol(7);
    pump();
    EXPECT_EQ(w->txtpayamt->text(), "110.00");
    EXPECT_EQ(w->flxPay->TextMatrix(3, 0), "x");
    QString rows;
    bool anyComplete = false;
    EXPECT_FALSE(w->VerifyPayGrid(rows, anyComplete));
    EXPECT_TRUE(anyComplete);
    EXPECT_EQ(rows, "3,");
    EXPECT_EQ(messages, QStringList{"Total Payment amount does not match with the Bill Amount"});

    w->flxPay->setTextMatrix(2, 8, "40.00");
    rows.clear();
    messages.clear();
    EXPECT_TRUE(w->VerifyPayGrid(rows, anyComplete));
    EXPECT_TRUE(messages.isEmpty());
}

// A bill number no saved invoice has, typed while the current line is open,
// readies the window for a new invoice once the lines not saved are given up:
// lines, add/less rows, payments and every total emptied, so the next grand
// total carries nothing of the last.
TEST_F(SalesWindowTest, NewBillNumberResetsTheWindow) {
    const OnExit salesmen = twoSalesmenTheSecondDefault({"S5", "Chitra"}, {"S6", "Dev"});
    frmnewsales* w = openSales("SI");
    w->bcSalesMan->setListIndex(w->bcSalesMan->ListTextIndex("Chitra"));
    w->findChild<QWidget*>("Frame1")->setEnabled(false);
    w->flxProd->setRows(3);
    const QStringList line{"", "1", "P1", "Paracetamol", "SOON", "3", "0", "Strip", "26.00", "0.00", "40.00", "0.00", "78.00"};
    for (int c = 0; c < line.size(); ++c) w->flxProd->setTextMatrix(1, c, line[c]);
    w->flxProd->setTextMatrix(2, 0, "x");
    w->flxProd->setRow(2);
    w->flxadjust->setTextMatrix(1, 2, "Add");
    w->flxadjust->setTextMatrix(1, 3, "Freight");
    w->flxadjust->setTextMatrix(1, 4, "12.50");
    w->flxPay->setTextMatrix(1, 2, "Cash");
    w->flxPay->setTextMatrix(1, 8, "60.00");
    w->txttotadj->setText("12.50");
    w->txtpayamt->setText("60.00");
    w->txtnettot->setText("78.00");
    w->txtgrndtot->setText("90.50");
    w->txtRmk->setText("old remark");

    w->txtBillNo->setFocus();
    pump();
    w->txtBillNo->setText("");
    QTest::keyClicks(w->txtBillNo->Text1, "999");
    answers = {MsgBox::No};  // the lines not saved are discarded
    key(w->txtBillNo->Text1, Qt::Key_Tab);
    EXPECT_EQ(messages, QStringList{UnsavedEntries::questionText("Sales Invoice")});
    EXPECT_EQ(w->flxProd->Rows(), 2);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 2), "");
    EXPECT_EQ(w->flxProd->TextMatrix(1, 0), "x");
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 4), "");
    EXPECT_EQ(w->flxPay->TextMatrix(1, 8), "");
    for (QLineEdit* box : {w->txttotadj, w->txtpayamt, w->txtnettot, w->txtgrndtot})
        EXPECT_EQ(box->text(), "0.00") << box->objectName().toStdString();
    EXPECT_EQ(w->txtRmk->text(), "");
    EXPECT_EQ(Money::fromLeadingNumber(w->txtBillNo->Text()), Money(999));
    EXPECT_FALSE(w->cmdbalance->isEnabled());
    EXPECT_EQ(w->bcSalesMan->Text(), "Dev");
    EXPECT_TRUE(w->findChild<QWidget*>("Frame1")->isEnabled());

    // A complete current line is never thrown away by a number typed.
    for (int c = 0; c < line.size(); ++c) w->flxProd->setTextMatrix(1, c, line[c]);
    w->txtBillNo->setFocus();
    pump();
    w->txtBillNo->setText("");
    QTest::keyClicks(w->txtBillNo->Text1, "1000");
    key(w->txtBillNo->Text1, Qt::Key_Tab);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 2), "P1");
}

// A new document starts from "Cash Account", whether Clear or a bill number
// typed readies the window: a company that names no default party (no row, or
// an empty one) never carries the last document's customer into the next.
TEST_F(SalesWindowTest, NewDocumentStartsFromCashAccount) {
    const DefaultPartyKept restore;
    exec("DELETE FROM accountledger WHERE LedCode = '952'");
    exec("INSERT INTO accountledger (LedCode, LedName, HeadCode) VALUES ('952', 'Hill View Clinic', 9)");
    const struct {
        const char* name;
        bool row;  // a default row, its value null
        bool typedNumber;
    } cases[] = {
        {"no default row, Clear", false, false},
        {"no default row, a number typed", false, true},
        {"an empty default, Clear", true, false},
        {"an empty default, a number typed", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM ParamList WHERE ParamName = 'Cash' AND ParamType = 4");
        if (c.row) exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('Cash', 4, NULL)");
        frmnewsales* w = openSales("SI");
        w->bcPartyAcc->setListIndex(w->bcPartyAcc->ListTextIndex("Hill View Clinic"));
        ASSERT_EQ(w->bcPartyAcc->Text(), "Hill View Clinic");
        answers = {MsgBox::No, MsgBox::No};  // the party chosen is given up
        if (c.typedNumber) {
            w->txtBillNo->setFocus();
            pump();
            w->txtBillNo->setText("");
            QTest::keyClicks(w->txtBillNo->Text1, "999");
            key(w->txtBillNo->Text1, Qt::Key_Tab);
        } else {
            QTest::mouseClick(w->CmdClear, Qt::LeftButton);
        }
        // No row leaves "Cash Account" shown; an empty one leaves no party chosen.
        if (c.row) EXPECT_EQ(w->bcPartyAcc->ListIndex(), -1);
        else EXPECT_EQ(w->bcPartyAcc->Text(), "Cash Account");
        EXPECT_NE(w->bcPartyAcc->Text(), "Hill View Clinic");
        answers.clear();
        w->close();
    }
}

// The company's default party comes back on every new document with its
// ledger's address, read in the one statement that reads the next number: a
// ledger with an address, one without, and a default that names no ledger.
TEST_F(SalesWindowTest, ClearShowsTheDefaultPartysAddressFromTheNextBillsRead) {
    const DefaultPartyKept restore;
    exec("DELETE FROM accountledger WHERE LedCode IN ('953', '954', '955')");
    exec("INSERT INTO accountledger (LedCode, LedName, HeadCode, Address, City) VALUES "
         "('953', 'Lake Side Clinic', 9, 'Lake Rd 2', 'Kochi'), ('954', 'Fort Clinic', 9, '', '')");
    const auto questions = [] {
        return gConn.openRecordset("SHOW SESSION STATUS LIKE 'Questions'").value(1).toInt();
    };
    const struct {
        const char* code;
        const char* party;    // shown once cleared
        const char* address;  // shown once cleared
    } cases[] = {
        {"953", "Lake Side Clinic", "Lake Rd 2\r\nKochi"},
        {"954", "Fort Clinic", "\r\n"},
        {"955", "", "before"},  // no ledger: no party, and the box keeps what it showed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        exec("DELETE FROM ParamList WHERE ParamName = 'Cash' AND ParamType = 4");
        exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('Cash', 4, ?)", {c.code});
        frmnewsales* w = openSales("SI");
        w->lbladrsdisply->setText("before");
        const int before = questions();
        QTest::mouseClick(w->CmdClear, Qt::LeftButton);
        // The clear's one statement (the question's own aside).
        EXPECT_EQ(questions() - before - 1, 1);
        EXPECT_EQ(w->bcPartyAcc->Text(), c.party);
        EXPECT_EQ(w->lbladrsdisply->text(), c.address);
        w->close();
    }
}

// The add/less amount box: an empty amount holds the cursor with "0.00";
// Enter on the last row adds a row and goes to its Add/Less; the total follows.
TEST_F(SalesWindowTest, AddLessAmountKeys) {
    frmnewsales* w = openSales("SI");
    openFreightAmount(w);
    ASSERT_TRUE(hasFocus(w->ntxtadamt));
    w->ntxtadamt->setText("");
    key(w->ntxtadamt->Text1, Qt::Key_Return);
    EXPECT_EQ(w->flxadjust->Col(), 4);
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 4), "0.00");
    QTest::keyClicks(w->ntxtadamt->Text1, "20");
    key(w->ntxtadamt->Text1, Qt::Key_Return);
    EXPECT_EQ(w->flxadjust->Rows(), 3);
    EXPECT_EQ(w->flxadjust->Row(), 2);
    EXPECT_EQ(w->flxadjust->Col(), 2);
    EXPECT_EQ(w->flxadjust->TextMatrix(2, 1), "2");
    EXPECT_EQ(w->txttotadj->text(), "20.00");
    EXPECT_TRUE(hasFocus(w->cboaddless));
}

// Save by a click and by the Space key: the invoice is stored, the window
// cleared for the next number with the focus in it, and once the event loop
// turns the screen shows the Save button up, as a full repaint of the window
// paints it (its paint of the release waits for the cleared window's; a
// button left down, blank or deaf to updates on the screen fails here).
TEST_F(SalesPricingWindowTest, TheSaveButtonIsShownUpWithTheWindowItClears) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    noDocuments();
    restartRunningCodes(conn());
    frmnewsales* w = openSales("SI");
    const auto shownButton = [w] {
        const QRect r(w->CmdSave->mapTo(w, QPoint(0, 0)), w->CmdSave->size());
        return w->screen()->grabWindow(w->winId(), r.x(), r.y(), r.width(), r.height()).toImage();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> presses{
        {"click",
         [w] {
             QTest::mousePress(w->CmdSave, Qt::LeftButton);
             pump();
             QTest::mouseRelease(w->CmdSave, Qt::LeftButton);
         }},
        {"Space",
         [w] {
             w->CmdSave->setFocus();
             QTest::keyPress(w->CmdSave, Qt::Key_Space);
             pump();
             QTest::keyRelease(w->CmdSave, Qt::Key_Space);
         }}};
    int saved = 0;
    for (const auto& [name, press] : presses) {
        SCOPED_TRACE(name);
        enterLine(w, "M1", "10", "95");
        ASSERT_EQ(w->txtnettot->text(), "1070.00");
        messages.clear();
        press();
        EXPECT_EQ(value("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI'").toInt(), ++saved);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(w->txtBillNo->Text(), QString::number(saved + 1));
        EXPECT_TRUE(hasFocus(w->txtBillNo));
        pump();
        EXPECT_TRUE(w->CmdSave->updatesEnabled());
        EXPECT_FALSE(w->CmdSave->isDown());
        const QImage shown = shownButton();
        w->repaint();
        EXPECT_EQ(shown, shownButton());
    }
}

// The road of one invoice by keys and clicks: a line entered and saved (the
// window cleared for the next number), recalled by its number, edited and
// saved again, then cancelled; Save without its right stores nothing.
// The next bill's read goes to the server with the save's commit and brings
// the look-up lists' rows the save changed: the product as it now stands
// and the party's balance after the save, with the next number. A read that
// fails after a save that stands is told once and leaves the rows owed to
// the next read (Clear's), which shows them.
TEST_F(SalesPricingWindowTest, TheNextBillsReadComesWithTheCommitAndShowsWhatTheSaveWrote) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    noDocuments();
    restartRunningCodes(conn());
    const auto listedName = [](const char* product) {
        LookupListModel* list = frmListProduct::instance()->productList();
        const int row = list->findExact(0, QString::fromLatin1(product));
        return row < 0 ? QStringLiteral("no row") : list->cell(row, 1);
    };
    const auto listedBalance = [](const char* ledger) {
        LookupListModel* list = frmListProduct::instance()->ledgerList();
        const int row = list->findExact(0, QString::fromLatin1(ledger));
        return row < 0 ? QStringLiteral("no row") : list->cell(row, 2);
    };
    const auto storedBalance = [](const char* ledger) {
        return ClsAccount::balanceText(Money::fromVariant(
            value("SELECT Balance FROM AccountLedger WHERE LedCode = ?", {QString::fromLatin1(ledger)})));
    };
    const struct {
        const char* name;
        bool readFails;
    } cases[] = {{"the read with the commit", false}, {"a failed read", true}};
    int bills = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmnewsales* w = openSales("SI");
        enterLine(w, "M1", "3", "95");
        registerProductLibrary();
        sbLoadNameCaches(gConn);
        QApplication::setActiveWindow(w);
        pump();
        const QString renamed = QStringLiteral("Cough Syrup %1").arg(++bills);
        exec("UPDATE Product SET PName = ? WHERE PCode = 'M1'", {renamed});
        if (c.readFails) exec("RENAME TABLE GenericNames TO GenericNames_away");
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        if (c.readFails) exec("RENAME TABLE GenericNames_away TO GenericNames");
        EXPECT_EQ(value("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI'").toInt(), bills);
        EXPECT_EQ(messages.size(), c.readFails ? 1 : 0) << messages.join('\n').toStdString();
        EXPECT_EQ(messages.filter(QStringLiteral("genericnames"), Qt::CaseInsensitive).size(), c.readFails ? 1 : 0);
        EXPECT_EQ(w->txtBillNo->Text(), QString::number(bills + 1));
        if (c.readFails) {
            EXPECT_NE(listedName("M1"), renamed);
            QTest::mouseClick(w->CmdClear, Qt::LeftButton);
            pump();
        }
        EXPECT_EQ(listedName("M1"), renamed);
        EXPECT_EQ(listedBalance("CA"), storedBalance("CA"));
        registerLookupLists({}, {});
        w->close();
        pump();
    }

    // A message between the commit and the clear (the number shown was taken
    // meanwhile): the next bill is read once it is answered, so a number
    // another desk takes while it is up is not shown as the next one.
    frmnewsales* w = openSales("SI");
    enterLine(w, "M1", "3", "95");
    exec("UPDATE paramlist SET ParamValue = ParamValue + 1 WHERE ParamName = 'SI'");
    messages.clear();
    const MsgBox::Handler before = MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages << r.text;
        exec("UPDATE paramlist SET ParamValue = ParamValue + 1 WHERE ParamName = 'SI'");
        return int(MsgBox::Ok);
    });
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    MsgBox::setHandler(before);
    EXPECT_EQ(messages.filter(QStringLiteral("saves as")).size(), 1) << messages.join('\n').toStdString();
    EXPECT_EQ(w->txtBillNo->Text(),
              QString::number(value("SELECT ParamValue FROM paramlist WHERE ParamName = 'SI'").toInt() + 1));
    w->close();
    pump();
}

TEST_F(SalesPricingWindowTest, SaveRecallEditAndCancelAnInvoice) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    noDocuments();
    restartRunningCodes(conn());
    frmnewsales* w = openSales("SI");
    ASSERT_EQ(w->txtBillNo->Text(), "1");
    enterLine(w, "M1", "10", "95");
    ASSERT_EQ(w->txtnettot->text(), "1070.00");

    gEmpId = "E7";
    gUserId = "clerk";
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages.value(messages.size() - 1), RightsHook::kNoRightMessage);
    EXPECT_EQ(value("SELECT COUNT(*) FROM transactionmaster").toInt(), 0);
    gEmpId = "E0";
    gUserId = "admin";

    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(value("SELECT CONCAT_WS('/', VNo, Amt + 0, LedCodeCr) FROM transactionmaster WHERE TransType = 'SI'")
                  .toString(),
              "1/1070.0000/SA");
    EXPECT_EQ(value("SELECT CONCAT_WS('/', Qty + 0, cf, vat + 0, vatamt + 0, grsamt + 0) FROM transactiondetail")
                  .toString(),
              "10.000/10/12.000/120.0000/1070.0000");
    EXPECT_EQ(value("SELECT COALESCE(SUM(Sales), 0) + 0 FROM inventory WHERE PCode = 'M1'").toString(), "100.000");
    EXPECT_EQ(w->txtBillNo->Text(), "2");
    EXPECT_EQ(w->flxProd->TextMatrix(1, 2), "");

    // Recalled by its number: on view, Save off, Edit on.
    w->txtBillNo->setFocus();
    w->txtBillNo->setText("");
    QTest::keyClicks(w->txtBillNo->Text1, "1");
    key(w->txtBillNo->Text1, Qt::Key_Tab);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 2), "M1");
    EXPECT_EQ(w->flxProd->TextMatrix(1, 12), "1070.00");
    EXPECT_EQ(w->txtgrndtot->text(), "1070.00");
    EXPECT_FALSE(w->CmdSave->isEnabled());
    ASSERT_TRUE(w->cmdedit->isEnabled());

    // Edited: five packs, saved over the same number and Code.
    QTest::mouseClick(w->cmdedit, Qt::LeftButton);
    pump();
    EXPECT_FALSE(w->txtBillNo->isEnabled());
    typeQuantity(w, 1, "5");
    ASSERT_EQ(w->txtnettot->text(), "535.00");
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(value("SELECT CONCAT_WS('/', COUNT(*), MIN(Code), MIN(Amt) + 0) FROM transactionmaster").toString(),
              "1/1/535.0000");
    EXPECT_EQ(value("SELECT COALESCE(SUM(Sales), 0) + 0 FROM inventory WHERE PCode = 'M1'").toString(), "50.000");

    // Cancelled: the stock comes back, the recall shows it cancelled with only Clear on.
    key(w->txtBillNo->Text1, Qt::Key_Down);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 2), "M1");
    ASSERT_TRUE(w->CmdDelete->isEnabled());
    QTest::mouseClick(w->CmdDelete, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{"Do you want to Cancel the current Bill?"});
    EXPECT_EQ(value("SELECT Cancelled FROM transactionmaster").toInt(), 1);
    EXPECT_EQ(value("SELECT COALESCE(SUM(Sales), 0) + 0 FROM inventory WHERE PCode = 'M1'").toString(), "0.000");
    EXPECT_EQ(value("SELECT COUNT(*) FROM generalledger").toInt(), 0);
    EXPECT_EQ(w->txtBillNo->Text(), "2");
    key(w->txtBillNo->Text1, Qt::Key_Down);
    EXPECT_TRUE(w->lblCancel->isVisible());
    EXPECT_FALSE(w->CmdDelete->isEnabled());
    EXPECT_FALSE(w->cmdedit->isEnabled());
    EXPECT_TRUE(w->CmdClear->isEnabled());
}

// A document stored without lines is shown for its entry to go on, with the
// focus on the command it is shown with, as one with lines.
TEST_F(SalesWindowTest, ADocumentWithoutLinesTakesTheFocusToItsCommand) {
    const QDate today = QDate::currentDate();
    exec("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Cancelled) VALUES "
         "(901, 'SI', 1, ?, 0), (902, 'SI', 2, ?, 1)",
         {today, today});
    exec("UPDATE paramlist SET ParamValue = '2' WHERE ParamName = 'SI'");
    restartRunningCodes(conn());
    BooksCheck::standDocumentsByHand(conn());
    frmnewsales* w = openSales("SI");
    const struct {
        const char* number;
        QWidget* command;
    } cases[] = {{"1", w->cmdedit}, {"2", w->CmdClear}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        w->txtBillNo->setFocus();
        w->txtBillNo->setText("");
        QTest::keyClicks(w->txtBillNo->Text1, c.number);
        key(w->txtBillNo->Text1, Qt::Key_Tab);
        EXPECT_TRUE(w->CmdSave->isEnabled());
        EXPECT_TRUE(hasFocus(c.command)) << (focused() ? focused()->objectName().toStdString() : "none");
    }
    // Documents no save writes: gone before the books are checked.
    exec("DELETE FROM transactionmaster WHERE Code IN (901, 902)");
}

namespace {

// Every cell of the window's three grids, named by grid, row and column.
QStringList gridCells(frmnewsales* w) {
    QStringList out;
    for (FlexGrid* g : {w->flxProd, w->flxadjust, w->flxPay})
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                out << QStringLiteral("%1[%2,%3]=%4").arg(g->objectName()).arg(r).arg(c).arg(g->TextMatrix(r, c));
    return out;
}

}  // namespace

// A save its checks refuse changes no cell of any grid: an empty Pack is never
// taken for "Single" (its line's rate may be the pack's) but pointed out by row
// and column, a line left out is not marked, and once the pack is chosen the
// figures shown are the figures stored.
TEST_F(SalesPricingWindowTest, ARefusedSaveLeavesEveryCellAsItWas) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    noDocuments();
    struct Case {
        const char* name;
        std::function<void(frmnewsales*)> enter;
        int nStock;
        QStringList messages;
    };
    const QList<Case> cases = {
        {"pack of the first line empty",
         [this](frmnewsales* w) {
             enterLine(w, "M1", "5", "10");
             w->flxProd->setTextMatrix(1, frmnewsales::colPack, "");
         },
         0, {"Please enter valid data on grid"}},
        {"pack of a later line empty",
         [this](frmnewsales* w) {
             enterLine(w, "M1", "5", "10");
             enterLine(w, "N1", "4", "50");
             w->flxProd->setTextMatrix(2, frmnewsales::colPack, "");
         },
         0, {"Please enter valid data on grid"}},
        {"no line at all", [](frmnewsales*) {}, 0,
         {"Please enter valid data on grid"}},
        // A batch not on file (its MRP then stays empty): the store names it.
        {"a batch not on file",
         [this](frmnewsales* w) {
             enterLine(w, "M1", "5", "10");
             w->flxProd->setTextMatrix(1, frmnewsales::colBatch, "ZZ9");
             w->flxProd->setTextMatrix(1, frmnewsales::colMrp, "");
         },
         0, {"The batch ZZ9 of the product M1 is not on file. The invoice cannot be saved."}},
        {"a line of no quantity, then a refusal for the stock",
         [this](frmnewsales* w) {
             enterLine(w, "M1", "5", "10");
             enterLine(w, "N1", "0", "50");
         },
         2,
         {"The row[s] 2 can't be saved.\n Do you want to continue?",
          "The Invoice will not be saved due to Negative Stock of COUGH SYRUP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gNStock = quint8(c.nStock);
        frmnewsales* w = openSales("SI");
        c.enter(w);
        const QStringList before = gridCells(w);
        const QString total = w->txtgrndtot->text();
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(gridCells(w), before);
        EXPECT_EQ(w->txtgrndtot->text(), total);
        EXPECT_EQ(value("SELECT COUNT(*) FROM transactionmaster").toInt(), 0);
        w->close();
    }

    // The pack chosen by keys, the line saves as it was shown: five packs of ten at 10.00.
    gNStock = 0;
    frmnewsales* w = openSales("SI");
    enterLine(w, "M1", "5", "10");
    const QString amount = w->flxProd->TextMatrix(1, frmnewsales::colAmount);
    w->flxProd->setTextMatrix(1, frmnewsales::colPack, "");
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    ASSERT_EQ(messages, QStringList{"Please enter valid data on grid"});
    clickCell(w->flxProd, 1, frmnewsales::colPack);
    ASSERT_TRUE(hasFocus(w->bcBatch));
    EXPECT_EQ(w->bcBatch->Text(), "10's");
    key(w->bcBatch->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colRate), "10.00");
    EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colAmount), amount);
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(value("SELECT CONCAT_WS('/', Qty + 0, cf, Rate + 0) FROM transactiondetail").toString(),
              "5.000/10/10.0000");
    EXPECT_EQ(value("SELECT Amt + 0 FROM transactionmaster").toString(),
              Money::parse(amount).value_or(Money()).toString(4));
}

// What a line's Tot. Tax, Tot. Disc and Amount show is what the voucher books,
// whatever the figures: a medicine whose free units are taxed inside its VAT
// books that VAT once (the foot's VAT for free counted it a second time), a
// non-medicine's VAT of free goods is booked with its VAT and kept as the
// foot shows it, and a discount slab landing on half a paisa (12.5 % of
// 451.80 is 56.475) leaves the amount as the row's cells make it up (the
// exact discount tipped the amount's rounding the other way).
TEST_F(SalesPricingWindowTest, TheFiguresARowShowsAreTheOnesBooked) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    gSalesFree = true;
    gBlnVatForFree = true;
    const QDate later = QDate::currentDate().addYears(2);
    addProduct("N2", "Hair Oil", {{"B1", later, "112.95", "112.95", "130", "100", 10, "10's", "0"}});
    exec("UPDATE product SET category = 1 WHERE pCode = 'N2'");
    addSlab("N2", "discount", "12.5", 21);
    addSlab("N2", "vat", "4", 22);
    const struct Case {
        const char* what;
        const char* code;
        const char* qty;
        const char* rate;
        const char* free;
        QStringList row;  // Tot. Disc, MRP, Tot. Tax, Amount
        const char* freeVat;
    } cases[] = {
        {"a medicine's free units", "M1", "10", "95", "2", {"0.00", "112.00", "144.00", "1094.00"}, "0.00"},
        // 2 free units at the sales rate of one unit, 50.00 / 10, taxed 12 %.
        {"a non-medicine's free units", "N1", "4", "50", "2", {"20.00", "60.00", "37.11", "217.11"}, "1.20"},
        {"a discount on half a paisa", "N2", "4", "112.95", "", {"56.48", "130.00", "15.81", "411.13"}, "0.00"},
    };
    noDocuments();
    int vno = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++vno;
        frmnewsales* w = openSales("SI");
        enterLine(w, c.code, c.qty, c.rate, c.free);
        EXPECT_EQ(figures(w, 1), c.row);
        EXPECT_EQ(w->lblVatTaxforFree->text(), c.freeVat);
        const QString grand = w->txtgrndtot->text();
        const QString tax = w->txttottax->text();
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        const QStringList sides = debitsAndCredits(vno).split('/');
        EXPECT_EQ(sides.value(0), sides.value(1)) << "debits/credits";
        EXPECT_EQ(value("SELECT SUM(DbAmt) + 0 FROM generalledger WHERE VType = 'SI' AND VNo = ? AND LedCode = 'CA'",
                        {vno})
                      .toString(),
                  Money::fromText(grand).toString(4));
        EXPECT_EQ(value("SELECT SUM(CrAmt) + 0 FROM generalledger WHERE VType = 'SI' AND VNo = ? "
                        "AND LedCode IN ('VS', 'T1S', 'T2S', 'T3S', 'CES')",
                        {vno})
                      .toString(),
                  Money::fromText(tax).toString(4));
        const QVariant code = value("SELECT Code FROM transactionmaster WHERE TransType = 'SI' AND VNo = ?", {vno});
        EXPECT_EQ(value("SELECT CONCAT_WS('/', vatforfree + 0, Amt + 0) FROM transactionmaster WHERE Code = ?", {code})
                      .toString(),
                  QStringLiteral("%1/%2").arg(Money::fromText(c.freeVat).toString(4), Money::fromText(grand).toString(4)));
        EXPECT_EQ(value("SELECT CONCAT_WS('/', Discamt + 0, taxamt + 0, grsamt + 0) FROM transactiondetail WHERE Code = ?",
                        {code})
                      .toString(),
                  QStringLiteral("%1/%2/%3").arg(Money::fromText(c.row[0]).toString(4), Money::fromText(c.row[2]).toString(4),
                                                 Money::fromText(c.row[3]).toString(4)));
        w->close();
    }
}

// The window's foot reads the lines of each document afresh: after a save, a
// line entered as the saved one was is priced and totalled on its VAT slab as
// it stands now (the totals' memo of the saved invoice would give the old VAT
// of its free goods).
TEST_F(SalesPricingWindowTest, TheNextDocumentsFootReadsItsLinesAfresh) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    gSalesFree = true;
    gBlnVatForFree = true;
    noDocuments();
    frmnewsales* w = openSales("SI");
    enterLine(w, "N1", "4", "50", "2");
    // 2 free units at the sales rate of one unit, 50.00 / 10, taxed 12 %.
    EXPECT_EQ(w->lblVatTaxforFree->text(), "1.20");
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    exec("UPDATE slabdet SET Rate = 5 WHERE Code = 5");
    enterLine(w, "N1", "4", "50", "2");
    EXPECT_EQ(w->lblVatTaxforFree->text(), "0.50");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// With the dosage column the MRP is one of the cells a line must fill: a line
// whose batch is not on file has none, and the refusal names the product and
// what to do.
TEST_F(SalesWindowTest, ARefusalNamesTheProductAndWhatToType) {
    Restore keep(gNStock);
    gNStock = 0;
    gBlnDosage = true;
    frmnewsales* w = openSales("SI");
    ASSERT_GT(w->flxProd->Cols(), frmnewsales::colDosage);
    const QStringList cells{"", "1", "P1", "Paracetamol", "ZZ9", "5", "0", "Strip", "25.00", "0.00", "", "0.00", "125.00"};
    for (int c = 0; c < cells.size(); ++c) w->flxProd->setTextMatrix(1, c, cells[c]);
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{"Please enter valid data on grid"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM transactionmaster").toInt(), 0);
}

// A non-medicine line priced at the MRP rate type (its product's VAT basis the
// PTR) holds its taxes inside its amount, the MRP holding them: the voucher
// books them once, the sales account taking the gross less them, and balances.
TEST_F(SalesPricingWindowTest, TaxesInsideAnAmountAtTheMrpAreBookedOnce) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    noDocuments();
    exec("UPDATE productslab SET VatOn = 1 WHERE pcode = 'N1' AND purchase = 0");
    frmnewsales* w = openSales("SI");
    typeProduct(w, "N1");
    key(w->bcBatch->lineEdit(), Qt::Key_Down);
    key(w->bcBatch->lineEdit(), Qt::Key_Return);
    QTest::keyClicks(w->Ntxtqr->Text1, "4");
    key(w->Ntxtqr->Text1, Qt::Key_Return);
    ASSERT_EQ(w->flxProd->Col(), frmnewsales::colPack);
    if (w->bcBatch->Text() != "10's") key(w->bcBatch->lineEdit(), Qt::Key_Up);
    key(w->bcBatch->lineEdit(), Qt::Key_Return);
    w->cborate->setCurrentIndex(w->cborate->findText("MRP"));
    key(w->cborate, Qt::Key_Return);
    key(w->Ntxtqr->Text1, Qt::Key_Return);
    // 4 packs at 60.00, discount 10 %, taxes 10.80 + 4.536 + VAT 27.76 inside the amount.
    EXPECT_EQ(figures(w, 1), (QStringList{"24.00", "60.00", "43.10", "216.00"}));
    EXPECT_EQ(w->txtgrndtot->text(), "216.00");
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(LedCode, ' ', COALESCE(DbAmt, 0) - COALESCE(CrAmt, 0)) ORDER BY LedCode "
                    "SEPARATOR ', ') FROM generalledger WHERE VType = 'SI' AND VNo = 1")
                  .toString(),
              "CA 216.0000, DS 24.0000, SA -196.9000, T1S -10.8000, T2S -4.5400, VS -27.7600");
}

// Free goods taken on sales, a line whose Free cell was passed by (the Pack
// cell clicked straight after the quantity): the empty Free cell is no free
// goods, and the line saves.
TEST_F(SalesPricingWindowTest, AnEmptyFreeCellIsNoFreeGoods) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    gSalesFree = true;
    noDocuments();
    frmnewsales* w = openSales("SI");
    enterLine(w, "M1", "10", "95", "2");
    typeProduct(w, "M1");
    key(w->bcBatch->lineEdit(), Qt::Key_Down);
    key(w->bcBatch->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(w->flxProd->Col(), frmnewsales::colQty);
    QTest::keyClicks(w->Ntxtqr->Text1, "3");
    clickCell(w->flxProd, 2, frmnewsales::colPack);
    ASSERT_EQ(w->bcBatch->Text(), "10's");
    key(w->bcBatch->lineEdit(), Qt::Key_Return);
    key(w->cborate, Qt::Key_Return);
    key(w->Ntxtqr->Text1, Qt::Key_Return);
    ASSERT_EQ(w->flxProd->TextMatrix(2, frmnewsales::colFree), "");
    EXPECT_EQ(w->flxProd->TextMatrix(2, frmnewsales::colMark), "") << "a complete line";
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('/', Qty + 0, FreeQty + 0) ORDER BY SlNo) FROM transactiondetail")
                  .toString(),
              "10.000/2.000,3.000/0.000");
}

namespace {

// Where the window's frames, its grid and every header control shown stand, in
// the window's own coordinates.
QStringList layoutOf(frmnewsales* w) {
    QStringList out;
    QList<QWidget*> parts{w->flxProd, w->SSpro, w->findChild<QWidget*>(QStringLiteral("Frame4"))};
    for (const char* frame : {"Frame1", "Frame2"}) {
        auto* f = w->findChild<QWidget*>(QString::fromLatin1(frame));
        parts << f;
        for (QWidget* c : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) parts << c;
    }
    for (QWidget* c : parts) {
        if (!c->isVisible()) continue;
        const QRect r(c->mapTo(w, QPoint()), c->size());
        out << QStringLiteral("%1 %2,%3 %4x%5").arg(c->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    return out;
}

}  // namespace

// The layout never changes under the user. The window stands from the start as
// its activations show it (the company's header fields off here), so neither a
// message box coming and going (the refused save, No to the negative-stock
// question) nor the focus passing through the party list, whose address shows
// meanwhile, moves a control: a click aimed at a cell still meets that cell.
TEST_F(SalesPricingWindowTest, TheLayoutStandsWhileMessagesComeAndGo) {
    Restore keep(gNStock, gBlnDoctor, gBlnPatient, gBlnInsurance, gBlnArea, gBlnSalesman, gBlnSalesDue, gBlnRegNo,
                 gBlnDepot, gBlnMultiCurrency);
    gBlnDoctor = gBlnPatient = gBlnInsurance = gBlnArea = gBlnSalesman = gBlnSalesDue = gBlnRegNo = gBlnDepot = false;
    gBlnMultiCurrency = false;
    gNStock = 1;
    // Opened inside a main window that is active already: no activation of its own yet.
    QWidget host;
    host.resize(1020, 660);
    host.show();
    QApplication::setActiveWindow(&host);
    pump();
    auto* w = new frmnewsales(&host);
    windows.append(w);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setProperty("strType", "SI");
    w->setProperty("menuId", 22);
    w->resize(1000, 640);
    w->show();
    pump();
    const QStringList shown = layoutOf(w);
    for (QWidget* field : {static_cast<QWidget*>(w->cboDoctor), static_cast<QWidget*>(w->txtDueDays),
                           static_cast<QWidget*>(w->bcSalesMan), static_cast<QWidget*>(w->bcCompany)})
        EXPECT_FALSE(field->isVisible()) << field->objectName().toStdString();

    // Each box takes the window's activation away and gives it back, as a modal box does.
    MsgBox::Handler answer = MsgBox::setHandler({});
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        const int a = answer(r);
        QApplication::setActiveWindow(nullptr);
        pump();
        QApplication::setActiveWindow(&host);
        pump();
        return a;
    });
    OnExit back([&] { MsgBox::setHandler(answer); });

    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    ASSERT_EQ(messages, QStringList{"Please enter valid data on grid"});
    EXPECT_EQ(layoutOf(w), shown) << "after the refused save";

    enterLine(w, "M1", "5", "10");
    messages.clear();
    answers = {MsgBox::No};
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    ASSERT_EQ(messages, QStringList{"There are Negative Stock for products COUGH SYRUP . Continue?"});
    EXPECT_EQ(layoutOf(w), shown) << "after No to the negative stock";

    w->bcPartyAcc->setFocus();
    pump();
    EXPECT_TRUE(w->fradrs->isVisible());
    EXPECT_EQ(layoutOf(w).filter(QRegularExpression("^(flxProd|SSpro|Frame[124]) ")),
              shown.filter(QRegularExpression("^(flxProd|SSpro|Frame[124]) ")))
        << "while the party's address shows";
    key(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(w->fradrs->isVisible());
    EXPECT_EQ(layoutOf(w), shown) << "once the party list is left";
}

// A return brings its lines into stock: the save's negative-stock question
// counts them as incoming. A return into a batch without stock is saved without
// it; a return saved again takes back what it brought in before, so a batch left
// below nothing even with the new quantity is asked about.
TEST_F(SalesPricingWindowTest, AReturnCountsItsLinesAsIncomingStock) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 1;
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName IN ('SI', 'SR')");
    const auto returned = [this] {
        return value("SELECT GROUP_CONCAT(d.Qty + 0) FROM transactionmaster m JOIN transactiondetail d "
                     "ON d.Code = m.Code WHERE m.TransType = 'SR'")
            .toString();
    };
    frmnewsales* w = openSales("SR", 23);
    enterLine(w, "M1", "5", "95");  // batch B1 holds nothing
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(returned(), "5.000");

    // The fifty units returned are sold again: the batch stands at nothing.
    sellCough(QDate::currentDate(), 5);

    // Three packs instead of five: the batch would end twenty units below nothing.
    w->txtBillNo->setFocus();
    key(w->txtBillNo->Text1, Qt::Key_Down);
    ASSERT_TRUE(w->cmdedit->isEnabled());
    QTest::mouseClick(w->cmdedit, Qt::LeftButton);
    pump();
    typeQuantity(w, 1, "3");
    w->flxProd->setCol(frmnewsales::colCode);
    messages.clear();
    answers = {MsgBox::No};
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{"There are Negative Stock for products COUGH SYRUP . Continue?"});
    EXPECT_EQ(returned(), "5.000");
}

// A return's stock question weighs each saved line by its own row: a line
// left out beside a short one (above or below it) neither hides the short
// line nor is asked about itself.
TEST_F(SalesPricingWindowTest, AReturnsStockQuestionTakesEachLineByItsOwnRow) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 1;
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName IN ('SI', 'SR')");
    // Five packs sold of a batch that held nothing: fifty units below nothing,
    // still short with the two packs returned.
    sellCough(QDate::currentDate(), 5);
    struct Case {
        const char* name;
        QStringList codes;  // the lines in their rows; the row `leftOut` (from 1) adds nothing
        int leftOut;
    };
    const Case cases[] = {
        {"the short line above the line left out", {"M1", "N1"}, 2},
        {"the short line below the line left out", {"N1", "N1", "M1"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmnewsales* w = openSales("SR", 23);
        for (const QString& code : c.codes) enterLine(w, code, "2", code == "M1" ? "95" : "50");
        // The row left out keeps its product and has no quantity: it adds nothing to the bill.
        w->flxProd->setTextMatrix(c.leftOut, frmnewsales::colQty, QString());
        w->flxProd->setTextMatrix(c.leftOut, frmnewsales::colAmount, "0.00");
        messages.clear();
        answers = {MsgBox::Yes, MsgBox::No};
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        EXPECT_EQ(messages, QStringList({QStringLiteral("The row[s] %1 can't be saved.\n Do you want to continue?")
                                             .arg(c.leftOut),
                                         "There are Negative Stock for products COUGH SYRUP . Continue?"}));
        EXPECT_EQ(value("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SR'").toInt(), 0);
        w->close();
    }
}

// "*Doctor Name" marks the doctor as required wherever it shows (invoice and
// return, doctors in use): the save is refused until a doctor is chosen or
// typed, and stores the one chosen. An estimation shows no doctor and asks none.
TEST_F(SalesPricingWindowTest, TheDoctorMarkedRequiredIsRequired) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    gBlnDoctor = true;
    exec("DELETE FROM transactionmaster");
    exec("DELETE FROM transactiondetail");
    exec("DELETE FROM generalledger");
    exec("DELETE FROM doctors");
    exec("INSERT INTO doctors (DoctCode, DoctName) VALUES ('D1', 'Dr. Rao'), ('D2', 'Dr. Menon')");
    for (const char* type : {"SI", "PS"}) {
        SCOPED_TRACE(type);
        exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = ?", {QString::fromLatin1(type)});
        frmnewsales* w = openSales(type);
        const bool required = QByteArray(type) != "PS";
        EXPECT_EQ(w->lbldoctor->isVisible(), required);
        EXPECT_EQ(w->lbldoctor->text(), "*Doctor Name");
        EXPECT_EQ(w->cboDoctor->currentText(), "") << "no doctor is chosen for the user";
        enterLine(w, "M1", "1", "95");
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        if (!required) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            w->close();
            continue;
        }
        EXPECT_EQ(messages, QStringList{"Enter the Doctor's Name"});
        EXPECT_EQ(value("SELECT COUNT(*) FROM transactionmaster").toInt(), 0);
        EXPECT_TRUE(hasFocus(w->cboDoctor));
        // Blanks are no doctor either.
        w->cboDoctor->setEditText("  ");
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        EXPECT_EQ(messages, QStringList{"Enter the Doctor's Name"});
        // Chosen by keys: saved with the doctor.
        w->cboDoctor->setFocus();
        w->cboDoctor->lineEdit()->selectAll();
        QTest::keyClicks(w->cboDoctor->lineEdit(), "Dr. Menon");
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(value("SELECT DoctCode FROM transactionmaster WHERE TransType = 'SI'").toString(), "D2");
        w->close();
    }
    // A document's doctor is found by its code in any letter case: recalled,
    // and copied from an estimation into a new invoice.
    exec("UPDATE transactionmaster SET DoctCode = IF(TransType = 'SI', 'd2', 'd1')");
    frmnewsales* w = openSales("SI");
    w->txtBillNo->setFocus();
    w->txtBillNo->setText("");
    QTest::keyClicks(w->txtBillNo->Text1, "1");
    key(w->txtBillNo->Text1, Qt::Key_Tab);
    EXPECT_EQ(w->cboDoctor->currentText(), "Dr. Menon");
    QTest::mouseClick(w->CmdClear, Qt::LeftButton);
    pump();
    ASSERT_EQ(w->cboDoctor->currentText(), "");
    w->txtEstNo->setFocus();
    QTest::keyClicks(w->txtEstNo, "1");
    key(w->txtEstNo, Qt::Key_Tab);
    ASSERT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colCode), "M1");
    EXPECT_EQ(w->cboDoctor->currentText(), "Dr. Rao");
}

// A recalled foreign-currency invoice is saved again with the rate it was saved
// with, though the stored rate has changed since and the window recalling it
// held no rate; picking the currency again takes today's rate.
TEST_F(SalesPricingWindowTest, RecalledInvoiceKeepsItsOwnExchangeRate) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gBlnMultiCurrency, gLocalCurrency);
    gNStock = 0;
    noDocuments();
    exec("DELETE FROM curcodes WHERE Code = 'USX'");
    exec("INSERT INTO curcodes (Code, Description) VALUES ('USX', 'Test Dollar')");
    exec("DELETE FROM ExRates WHERE Scode = 'USX' OR Dcode = 'USX'");
    exec("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USX', 'LCX', 4)");
    gLocalCurrency = "LCX";
    gBlnMultiCurrency = true;
    frmnewsales* w = openSales("SI");
    CurrencyCvtr* currency = w->CurrencyCvtr_;
    const int dollar = currency->ItemTextIndex("USX");
    ASSERT_GE(dollar, 0);
    enterLine(w, "M1", "10", "95");
    currency->bcCurrency->setListIndex(dollar);
    ASSERT_EQ(currency->conversionRate(), Money(4));
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const auto stored = [this] {
        return value("SELECT CONCAT_WS('/', Amt + 0, ExRate + 0, CurrencyCode) FROM transactionmaster").toString();
    };
    EXPECT_EQ(stored(), "1070.0000/4.0000/USX");
    exec("UPDATE ExRates SET Rate = 5 WHERE Scode = 'USX'");

    // Another window, whose control never held a rate, recalls and edits it.
    frmnewsales* again = openSales("SI");
    currency = again->CurrencyCvtr_;
    const auto recall = [&] {
        again->txtBillNo->setFocus();
        again->txtBillNo->setText("");
        QTest::keyClicks(again->txtBillNo->Text1, "1");
        key(again->txtBillNo->Text1, Qt::Key_Tab);
        ASSERT_EQ(again->flxProd->TextMatrix(1, 2), "M1");
        QTest::mouseClick(again->cmdedit, Qt::LeftButton);
        pump();
    };
    recall();
    EXPECT_EQ(currency->conversionRate(), Money(4)) << "recalled with its own rate";
    typeQuantity(again, 1, "5");
    ASSERT_EQ(again->txtnettot->text(), "535.00");
    QTest::mouseClick(again->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(stored(), "535.0000/4.0000/USX") << "saved again with its own rate";

    recall();
    currency->bcCurrency->setFocus();
    key(currency->bcCurrency, dollar > 0 ? Qt::Key_Up : Qt::Key_Down);
    key(currency->bcCurrency, dollar > 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(currency->ListIndex(), dollar);
    EXPECT_EQ(currency->conversionRate(), Money(5)) << "a currency picked anew takes today's rate";
}

// A customer at the limit: the invoice that takes the balance up to it saves,
// the same invoice recalled and saved unchanged saves again (what it posted
// before is taken back), and an edit that takes it past the limit is refused.
TEST_F(SalesPricingWindowTest, ReSavedInvoiceCountsOnlyItsChangeAgainstTheCreditLimit) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gBlnCrLimit);
    gNStock = 0;
    gBlnCrLimit = 2;  // block
    noDocuments();
    exec("DELETE FROM accountledger WHERE LedCode = '952'");
    exec("INSERT INTO accountledger (LedCode, LedName, HeadCode, crlimit, Balance) VALUES "
         "('952', 'Care Pharmacy', 9, 1070, 0)");
    const auto balance = [] { return value("SELECT Balance + 0 FROM accountledger WHERE LedCode = '952'").toString(); };
    frmnewsales* w = openSales("SI");
    w->bcPartyAcc->setListIndex(w->bcPartyAcc->ListTextIndex("Care Pharmacy"));
    ASSERT_EQ(w->bcPartyAcc->ItemText(w->bcPartyAcc->ListIndex()), "952");
    enterLine(w, "M1", "10", "95");
    ASSERT_EQ(w->txtgrndtot->text(), "1070.00");
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(balance(), "1070.0000");

    const auto recallAndEdit = [&] {
        w->txtBillNo->setFocus();
        w->txtBillNo->setText("");
        QTest::keyClicks(w->txtBillNo->Text1, "1");
        key(w->txtBillNo->Text1, Qt::Key_Tab);
        ASSERT_EQ(w->flxProd->TextMatrix(1, 2), "M1");
        ASSERT_EQ(w->bcPartyAcc->Text(), "Care Pharmacy");
        QTest::mouseClick(w->cmdedit, Qt::LeftButton);
        pump();
    };
    recallAndEdit();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(value("SELECT CONCAT_WS('/', COUNT(*), MIN(Amt) + 0) FROM transactionmaster").toString(), "1/1070.0000");
    EXPECT_EQ(balance(), "1070.0000");

    // Eleven packs: 107.00 more than the invoice posted, past the limit.
    recallAndEdit();
    typeQuantity(w, 1, "11");
    ASSERT_EQ(w->txtgrndtot->text(), "1177.00");
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{"The total Credit Amount exceeds the credit limit(1070/-)\n You cannot do the transaction."});
    EXPECT_EQ(value("SELECT MIN(Amt) + 0 FROM transactionmaster").toString(), "1070.0000");
    EXPECT_EQ(balance(), "1070.0000");
}

// An invoice filled from a saved estimation (its lines priced again) and one
// from a delivery note: saved, the first names the estimation, the second the
// note and moves no stock of its own; numbers of neither are refused with
// their messages.
TEST_F(SalesPricingWindowTest, InvoicesFromAnEstimationAndFromADeliveryNote) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    noDocuments();
    exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName IN ('PS', 'DN')");

    frmnewsales* est = openSales("PS", 134);
    enterLine(est, "N1", "4", "50");
    QTest::mouseClick(est->CmdSave, Qt::LeftButton);
    pump();
    ASSERT_EQ(value("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'PS'").toInt(), 1);
    est->close();

    frmnewsales* w = openSales("SI");
    messages.clear();
    w->txtEstNo->setFocus();
    QTest::keyClicks(w->txtEstNo, "7");
    key(w->txtEstNo, Qt::Key_Tab);
    EXPECT_EQ(messages, QStringList{"Sales Estimation 7 not found"});
    messages.clear();
    w->txtEstNo->setFocus();
    QTest::keyClicks(w->txtEstNo, "1");
    key(w->txtEstNo, Qt::Key_Tab);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 2), "N1");
    EXPECT_EQ(figures(w, 1), (QStringList{"20.00", "60.00", "35.91", "215.91"}));
    EXPECT_EQ(w->txtnettot->text(), "215.91");
    EXPECT_TRUE(w->CmdSave->isEnabled());
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(value("SELECT CONCAT_WS('/', VNo, FVNo, RefNo, Amt + 0) FROM transactionmaster WHERE TransType = 'SI'")
                  .toString(),
              "1/1/0/215.9100");

    DeliveryNote note;
    note.date = QDate::currentDate();
    note.depot = 1;
    note.partyCode = value("SELECT LedCode FROM accountledger WHERE LedCode = 'CA'").toString();
    DeliveryNoteLine line;
    line.productCode = "M1";
    line.batchCode = "B1";
    line.qty = Quantity(3);
    line.cf = 10;
    line.rate = Money(95);
    note.lines = {line};
    int dn = 0;
    ASSERT_TRUE(DeliveryNoteStore(conn()).save(note, true, &dn).ok());
    const QString stockAfterNote =
        value("SELECT COALESCE(SUM(Sales), 0) + 0 FROM inventory WHERE PCode = 'M1'").toString();
    EXPECT_EQ(stockAfterNote, "30.000");

    messages.clear();
    w->txtDCNo->setFocus();
    QTest::keyClicks(w->txtDCNo, "9");
    key(w->txtDCNo, Qt::Key_Tab);
    EXPECT_EQ(messages, QStringList{"No DN with this no:9 found"});
    EXPECT_EQ(w->txtDCNo->text(), "0");
    messages.clear();
    w->txtDCNo->setFocus();
    w->txtDCNo->clear();
    QTest::keyClicks(w->txtDCNo, QString::number(dn));
    key(w->txtDCNo, Qt::Key_Tab);
    EXPECT_EQ(w->flxProd->TextMatrix(1, 2), "M1");
    EXPECT_EQ(w->flxProd->TextMatrix(1, 7), "10's");
    EXPECT_FALSE(w->txtEstNo->isEnabled());
    EXPECT_EQ(w->txtnettot->text(), "321.00");  // 3 packs at 95 and VAT 12 % within the pack's MRP of 112.00, 12.00 a pack
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(value("SELECT CONCAT_WS('/', VNo, RefNo) FROM transactionmaster WHERE TransType = 'SI' AND VNo = 2")
                  .toString(),
              "2/" + QString::number(dn));
    EXPECT_EQ(value("SELECT COALESCE(SUM(Sales), 0) + 0 FROM inventory WHERE PCode = 'M1'").toString(), stockAfterNote);

    // The invoice drawn from the note can be edited and saved again; another new one from the same note cannot.
    w->txtBillNo->setFocus();
    key(w->txtBillNo->Text1, Qt::Key_Down);
    ASSERT_EQ(w->txtDCNo->text(), QString::number(dn));
    QTest::mouseClick(w->cmdedit, Qt::LeftButton);
    pump();
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    w->txtDCNo->setFocus();
    QTest::keyClicks(w->txtDCNo, QString::number(dn));
    key(w->txtDCNo, Qt::Key_Tab);
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{"Sales Invoice with DC No." + QString::number(dn) + " already exist"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI'").toInt(), 2);
}

// A quantity, free quantity, rate or discount whose amount no document holds
// is refused at its cell, naming it, whether Enter or a click on another cell
// leaves it: the line keeps its figures and the totals theirs (no box reads
// "Overflow", no total shows a wrapped figure); after Enter the box keeps the
// figure typed, for the clerk to mend. Each line of a medicine and of a
// non-medicine item.
TEST_F(SalesPricingWindowTest, AFigurePastWhatADocumentHoldsIsRefusedAtItsCell) {
    gSalesFree = true;
    const struct {
        const char* what;
        int col;
        const char* typed;
        bool byClick;
        const char* caption;
    } cases[] = {
        {"quantity by Enter", frmnewsales::colQty, "99999999999999", false, "Qty"},
        {"quantity by a click", frmnewsales::colQty, "99999999999999", true, "Qty"},
        {"free by Enter", frmnewsales::colFree, "99999999999999", false, "Free"},
        {"free by a click", frmnewsales::colFree, "99999999999999", true, "Free"},
        {"rate by Enter", frmnewsales::colRate, "99999999999999", false, "Rate"},
        {"rate by a click", frmnewsales::colRate, "99999999999999", true, "Rate"},
        {"discount by Enter", frmnewsales::colDisc, "99999999999999%", false, "Tot. Disc"},
        {"discount by a click", frmnewsales::colDisc, "99999999999999%", true, "Tot. Disc"},
    };
    for (const char* product : {"M1", "N1"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(product) + ", " + c.what);
            frmnewsales* w = openSales("SI");
            enterLine(w, product, "5", "95.35", "1");
            const auto shown = [w] {
                QStringList cells;
                for (int col = frmnewsales::colQty; col <= frmnewsales::colAmount; ++col)
                    cells << w->flxProd->TextMatrix(1, col);
                for (QLineEdit* box : {w->txttotamt, w->txttotdis, w->txttottax, w->txtnettot, w->txtgrndtot})
                    cells << box->text();
                return cells.join(QLatin1Char('|'));
            };
            const QString before = shown();
            clickCell(w->flxProd, 1, c.col);
            QLineEdit* box = c.col == frmnewsales::colRate ? w->cborate->lineEdit() : w->Ntxtqr->Text1;
            QWidget* editor = c.col == frmnewsales::colRate ? static_cast<QWidget*>(w->cborate) : w->Ntxtqr;
            ASSERT_TRUE(box->isVisible());
            ASSERT_TRUE(hasFocus(editor));
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            ASSERT_EQ(box->text(), QString::fromLatin1(c.typed));
            messages.clear();
            if (c.byClick) {
                clickCell(w->flxProd, 1, frmnewsales::colCode);
            } else {
                key(box, Qt::Key_Return);
                EXPECT_EQ(w->flxProd->Col(), c.col) << "the cell is not left";
                EXPECT_TRUE(hasFocus(editor));
                EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
            }
            EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.caption) + " " + QString::fromLatin1(c.typed) +
                                            " makes an amount larger than a document can hold."});
            EXPECT_EQ(shown(), before);
            w->close();
        }
}

// A discount typed into a line that takes off more than the line's value
// (5 packs x 95.35 = 476.75), or a percentage past 100, is refused at its Tot.
// Disc cell, naming it, by Enter and by a click elsewhere, and never reaches
// the line or the foot (a line of minus 63.25 before). A product whose
// discount slab prices the line takes the slab's discount, not the figure typed.
TEST_F(SalesPricingWindowTest, ADiscountPastItsLineIsRefusedAtItsCell) {
    const struct {
        const char* product;
        const char* typed;
        bool byClick;
        const char* refusal;  // none: the figure stands (or the slab's does)
        const char* taken = "";
    } cases[] = {
        {"M1", "600", false, "Tot. Disc 600.00 is more than the amount it is taken off (476.75)."},
        {"M1", "476.76", true, "Tot. Disc 476.76 is more than the amount it is taken off (476.75)."},
        {"M1", "100.5%", false, "Tot. Disc 100.50 is more than 100 per cent."},
        {"M1", "101%", true, "Tot. Disc 101.00 is more than 100 per cent."},
        {"M1", "476.75", false, nullptr, "476.75"},
        {"M1", "12.5%", true, nullptr, "59.59"},
        {"N1", "600", false, nullptr, "47.68"},  // its slab's 10 per cent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + c.typed + (c.byClick ? " by a click" : " by Enter"));
        frmnewsales* w = openSales("SI");
        enterLine(w, c.product, "5", "95.35", "1");
        const auto shown = [w] {
            QStringList cells;
            for (int col = frmnewsales::colQty; col <= frmnewsales::colAmount; ++col) cells << w->flxProd->TextMatrix(1, col);
            for (QLineEdit* box : {w->txttotamt, w->txttotdis, w->txttottax, w->txtnettot, w->txtgrndtot})
                cells << box->text();
            return cells.join(QLatin1Char('|'));
        };
        const QString before = shown();
        clickCell(w->flxProd, 1, frmnewsales::colDisc);
        QLineEdit* box = w->Ntxtqr->Text1;
        ASSERT_TRUE(box->isVisible());
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        messages.clear();
        if (c.byClick)
            clickCell(w->flxProd, 1, frmnewsales::colCode);
        else
            key(box, Qt::Key_Return);
        if (c.refusal) {
            EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.refusal)});
            EXPECT_EQ(shown(), before);
            if (!c.byClick) {
                EXPECT_EQ(w->flxProd->Col(), frmnewsales::colDisc) << "the cell is not left";
                EXPECT_TRUE(hasFocus(w->Ntxtqr));
                EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
            }
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
            EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colDisc), QString::fromLatin1(c.taken));
            EXPECT_FALSE(w->txtgrndtot->text().startsWith(QLatin1Char('-')));
        }
        messages.clear();
        w->close();
    }
}

// A new invoice whose number another desk saved meanwhile is stored under the
// next free number, and the window says which; one saved under the number it
// shows says nothing.
TEST_F(SalesPricingWindowTest, ANumberTakenMeanwhileIsToldWithTheNumberSavedUnder) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    noDocuments();
    exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = 'SI'");
    frmnewsales* mine = openSales("SI");
    frmnewsales* other = openSales("SI");
    ASSERT_EQ(mine->txtBillNo->Text(), "1");
    ASSERT_EQ(other->txtBillNo->Text(), "1");
    QApplication::setActiveWindow(other);
    pump();
    enterLine(other, "M1", "2", "95");
    messages.clear();
    QTest::mouseClick(other->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    QApplication::setActiveWindow(mine);
    pump();
    enterLine(mine, "M1", "3", "95");
    QTest::mouseClick(mine->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{"The invoice is saves as 2"});
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('/', VNo, Amt + 0) ORDER BY VNo) FROM transactionmaster "
                    "WHERE TransType = 'SI'")
                  .toString(),
              "1/214.0000,2/321.0000");
    EXPECT_EQ(mine->txtBillNo->Text(), "3") << "the window is on the next number";
    mine->close();
    other->close();
}

// An invoice drawn from a delivery note takes the note's salesman, whichever
// was chosen before; a note that names none leaves the one chosen.
TEST_F(SalesPricingWindowTest, AnInvoiceFromADeliveryNoteTakesItsSalesman) {
    Restore keep(gNStock);
    gNStock = 0;
    noDocuments();
    exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = 'DN'");
    const OnExit salesmen = twoSalesmenTheSecondDefault({"S1", "Asha"}, {"S2", "Binu"});
    DeliveryNote note;
    note.date = QDate::currentDate();
    note.depot = 1;
    note.partyCode = "CA";
    DeliveryNoteLine line;
    line.productCode = "M1";
    line.batchCode = "B1";
    line.qty = Quantity(2);
    line.cf = 10;
    line.rate = Money(95);
    note.lines = {line};
    int withAsha = 0, withNone = 0;
    ASSERT_TRUE(DeliveryNoteStore(conn()).save(note, true, &withAsha).ok());
    ASSERT_TRUE(DeliveryNoteStore(conn()).save(note, true, &withNone).ok());
    // A note stored with its salesman (the note window itself names none).
    exec("UPDATE transactionmaster SET Repcode = 'S1' WHERE TransType = 'DN' AND VNo = ?", {withAsha});

    frmnewsales* w = nullptr;
    const auto draw = [&](int number) {
        w = openSales("SI");
        ASSERT_EQ(w->bcSalesMan->Text(), "Binu");
        w->txtDCNo->setFocus();
        w->txtDCNo->clear();
        QTest::keyClicks(w->txtDCNo, QString::number(number));
        key(w->txtDCNo, Qt::Key_Tab);
        pump();
    };
    draw(withAsha);
    ASSERT_EQ(w->flxProd->TextMatrix(1, 2), "M1");
    EXPECT_EQ(w->bcSalesMan->Text(), "Asha");
    w->close();
    draw(withNone);
    ASSERT_EQ(w->flxProd->TextMatrix(1, 2), "M1");
    EXPECT_EQ(w->bcSalesMan->Text(), "Binu") << "a note without a salesman leaves the one chosen";
    w->close();
}

// An invoice drawn from a delivery note prices its lines as an invoice typed by
// hand does: the quantity counts the packs the note issued, so a pack line's VAT
// comes from the pack's MRP and a single line's from the MRP of one unit. It
// posts the VAT its window totals: saved and saved again after a recall, its
// voucher balances, its VAT line is the window's Tot. Tax, each stored line holds
// the figures its row shows, and Get Details and the print tell each line's VAT
// as its row does. One line's VAT does not come out in whole paise.
TEST_F(SalesPricingWindowTest, AnInvoiceFromADeliveryNotePostsTheVatItShows) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    noDocuments();
    exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = 'DN'");
    // VAT 5 % within an MRP of 100.00 a pack of 10: 0.476 a unit.
    addProduct("M5", "Antacid", {{"B1", QDate::currentDate().addYears(2), "90", "90", "100", "85", 10, "10's", "0"}});
    addSlab("M5", "vat", "5", 60);

    DeliveryNote note;
    note.date = QDate::currentDate();
    note.depot = 1;
    note.partyCode = "CA";
    const struct {
        const char* code;
        int qty, cf;
        int rate;
    } noteLines[] = {{"M1", 3, 10, 95}, {"M1", 5, 1, 10}, {"M5", 3, 10, 90}};
    for (const auto& n : noteLines) {
        DeliveryNoteLine line;
        line.productCode = n.code;
        line.batchCode = "B1";
        line.qty = Quantity(n.qty);
        line.cf = n.cf;
        line.rate = Money(n.rate);
        note.lines << line;
    }
    int dn = 0;
    ASSERT_TRUE(DeliveryNoteStore(conn()).save(note, true, &dn).ok());

    frmnewsales* w = openSales("SI");
    w->txtDCNo->setFocus();
    QTest::keyClicks(w->txtDCNo, QString::number(dn));
    key(w->txtDCNo, Qt::Key_Tab);
    ASSERT_EQ(w->flxProd->TextMatrix(3, frmnewsales::colCode), "M5");
    // 12.00 a pack on 3 packs, 1.20 a unit on 5 units, 4.762 a pack on 3 packs.
    EXPECT_EQ(figures(w, 1), (QStringList{"0.00", "112.00", "36.00", "321.00"}));
    EXPECT_EQ(figures(w, 2), (QStringList{"0.00", "11.20", "6.00", "56.00"}));
    EXPECT_EQ(figures(w, 3), (QStringList{"0.00", "100.00", "14.29", "284.29"}));
    EXPECT_EQ(w->txttottax->text(), "56.29");

    // The pack lines typed by hand on an ordinary invoice come to the same figures.
    {
        frmnewsales* typed = openSales("SI");
        enterLine(typed, "M1", "3", "95");
        enterLine(typed, "M5", "3", "90");
        EXPECT_EQ(figures(typed, 1), figures(w, 1));
        EXPECT_EQ(figures(typed, 2), figures(w, 3));
    }

    // Get Details and the print tell each line's VAT as its row shows it (no cess here).
    auto detailsAgree = [&](const char* when) {
        SCOPED_TRACE(when);
        Restore keepType(gDetailsType);
        InvoiceDetailsAndPrint shownElsewhere(w);
        for (int r = 1; r <= 3; ++r) {
            const QString tax = w->flxProd->TextMatrix(r, frmnewsales::colTax);
            EXPECT_EQ(shownElsewhere.taxAmount(r, DetailColumn::Vat), tax) << "line " << r;
            EXPECT_EQ(shownElsewhere.printed(QStringLiteral("VAT Amt"), r), tax) << "line " << r;
        }
    };
    detailsAgree("drawn from the note");

    // What the window shows, in the form the stored figures are read back: the
    // grand total, the VAT (Tot. Tax) and each line's quantity, rate, tax, VAT and amount.
    auto shown = [&] {
        auto figure = [](const QString& text) { return LineFigures::cellValue(text).toString(4); };
        QStringList out{figure(w->txtgrndtot->text()), figure(w->txttottax->text())};
        for (int r = 1; r <= 3; ++r) {
            QStringList line;
            for (const int c : {frmnewsales::colQty, frmnewsales::colRate, frmnewsales::colTax, frmnewsales::colTax,
                                frmnewsales::colAmount})
                line << figure(w->flxProd->TextMatrix(r, c));
            out << line.join('/');
        }
        return out;
    };
    auto saveAndCompare = [&](const char* when) {
        SCOPED_TRACE(when);
        const QStringList before = shown();
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(debitsAndCredits(1), before[0] + '/' + before[0]);
        EXPECT_EQ(value("SELECT CrAmt + 0 FROM generalledger WHERE VType = 'SI' AND VNo = 1 AND LedCode = 'VS'")
                      .toString(),
                  before[1]);
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(value("SELECT CONCAT_WS('/', CAST(d.Qty AS DECIMAL(18, 4)), CAST(d.Rate AS DECIMAL(18, 4)), "
                            "CAST(d.taxamt AS DECIMAL(18, 4)), CAST(d.vatamt AS DECIMAL(18, 4)), "
                            "CAST(d.grsamt AS DECIMAL(18, 4))) "
                            "FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
                            "WHERE m.TransType = 'SI' AND m.VNo = 1 AND d.SlNo = ?",
                            {r})
                          .toString(),
                      before[r + 1])
                << "line " << r;
        return before;
    };
    const QStringList saved = saveAndCompare("saved");

    // Recalled, it shows what was saved; edited and saved again, it posts the same.
    w->txtBillNo->setFocus();
    key(w->txtBillNo->Text1, Qt::Key_Down);
    ASSERT_EQ(w->txtDCNo->text(), QString::number(dn));
    EXPECT_EQ(shown(), saved);
    detailsAgree("recalled");
    QTest::mouseClick(w->cmdedit, Qt::LeftButton);
    pump();
    saveAndCompare("recalled and saved again");
}

// Print while saving prints the stored document once its transaction is over,
// with the number it was stored under; Print on a recalled return prints it as a return.
TEST_F(SalesPricingWindowTest, PrintOnSaveComesAfterTheCommit) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, PrintHook::installed);
    gNStock = 0;
    noDocuments();
    exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = 'SR'");
    QStringList printed;
    PrintHook::installed = [&](QWidget* form, QWidget*, const QString& type) {
        auto* w = static_cast<frmnewsales*>(form);
        printed << QStringLiteral("%1 %2 open:%3 stored:%4")
                       .arg(type, w->txtBillNo->Text())
                       .arg(conn().inTransaction())
                       .arg(value("SELECT COUNT(*) FROM transactionmaster WHERE VNo = ? AND TransType = ?",
                                  {w->txtBillNo->Text(), type})
                                .toInt());
    };
    frmnewsales* w = openSales("SI");
    w->chkPrint->setChecked(true);
    enterLine(w, "M1", "1", "95");
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_EQ(printed, QStringList{"SI 1 open:0 stored:1"});
    w->chkPrint->setChecked(false);  // the box is kept per user when the window closes

    frmnewsales* r = openSales("SR", 23);
    enterLine(r, "M1", "1", "95");
    QTest::mouseClick(r->CmdSave, Qt::LeftButton);
    pump();
    r->txtBillNo->setFocus();
    key(r->txtBillNo->Text1, Qt::Key_Down);
    ASSERT_TRUE(r->CmdPrint->isEnabled());
    printed.clear();
    QTest::mouseClick(r->CmdPrint, Qt::LeftButton);
    pump();
    EXPECT_EQ(printed, QStringList{"SR 1 open:0 stored:1"});
}

// A return filled from a saved invoice keeps today's date and is saved against
// it; edited later, its own lines do not count as taken back already, so it may
// grow up to what the invoice sold; passing the invoice box does not reload it.
TEST_F(SalesPricingWindowTest, ReturnFromAnInvoiceEditedWithinItsOwnLimit) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    noDocuments();
    exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = 'SR'");
    sellCough(QDate::currentDate().addDays(-5), 10);

    frmnewsales* w = openSales("SR", 23);
    w->txtEstNo->setFocus();
    QTest::keyClicks(w->txtEstNo, "1");
    key(w->txtEstNo, Qt::Key_Tab);
    ASSERT_EQ(w->flxProd->TextMatrix(1, 2), "M1");
    EXPECT_EQ(w->dtpDate->Value(), QDate::currentDate());
    auto typeQty = [&](const char* qty) {
        typeQuantity(w, 1, qty);
    };
    typeQty("4");
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(value("SELECT CONCAT_WS('/', m.FVNo, d.Qty + 0) FROM transactionmaster m JOIN transactiondetail d "
                    "ON d.Code = m.Code WHERE m.TransType = 'SR'")
                  .toString(),
              "1/4.000");

    w->txtBillNo->setFocus();
    key(w->txtBillNo->Text1, Qt::Key_Down);
    ASSERT_TRUE(w->cmdedit->isEnabled());
    QTest::mouseClick(w->cmdedit, Qt::LeftButton);
    pump();
    w->txtEstNo->setFocus();
    key(w->txtEstNo, Qt::Key_Tab);
    typeQty("11");
    EXPECT_EQ(messages, QStringList{"Entered Quantity is Greater than Deliverd Quantity"});
    messages.clear();
    typeQty("8");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colQty), "8");
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(value("SELECT CONCAT_WS('/', COUNT(*), MIN(d.Qty) + 0) FROM transactionmaster m JOIN transactiondetail d "
                    "ON d.Code = m.Code WHERE m.TransType = 'SR'")
                  .toString(),
              "1/8.000");
}

// A save of an edited invoice that fails at the server keeps the window as it
// was, still in edit mode, and the stored invoice untouched; saved again once
// the fault is gone, it replaces the stored one.
TEST_F(SalesPricingWindowTest, AFailedSaveKeepsTheEditForAnotherTry) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    const OnExit dropFault([] { SalesDbTest::exec("DROP TRIGGER IF EXISTS sales_test_fault"); });
    gNStock = 0;
    noDocuments();
    frmnewsales* w = openSales("SI");
    enterLine(w, "M1", "10", "95");
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    w->txtBillNo->setFocus();
    key(w->txtBillNo->Text1, Qt::Key_Down);
    QTest::mouseClick(w->cmdedit, Qt::LeftButton);
    pump();
    typeQuantity(w, 1, "3");

    exec("CREATE TRIGGER sales_test_fault BEFORE INSERT ON transactiondetail FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'");
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("disk full")) << messages[0].toStdString();
    EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colQty), "3");
    EXPECT_TRUE(w->CmdSave->isEnabled());
    EXPECT_EQ(value("SELECT CONCAT_WS('/', COUNT(*), SUM(d.Qty) + 0) FROM transactionmaster m JOIN transactiondetail d "
                    "ON d.Code = m.Code").toString(),
              "1/10.000");
    EXPECT_EQ(value("SELECT COALESCE(SUM(Sales), 0) + 0 FROM inventory WHERE PCode = 'M1'").toString(), "100.000");

    exec("DROP TRIGGER sales_test_fault");
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(value("SELECT CONCAT_WS('/', COUNT(*), MIN(m.VNo), SUM(d.Qty) + 0) FROM transactionmaster m "
                    "JOIN transactiondetail d ON d.Code = m.Code").toString(),
              "1/1/3.000");
    EXPECT_EQ(value("SELECT COALESCE(SUM(Sales), 0) + 0 FROM inventory WHERE PCode = 'M1'").toString(), "30.000");
}

// A rate the clerk typed, which is none of the batch's rates, stays the
// line's when its Pack cell is left, whatever rate type the rate box last
// showed (the recall's, or another line's batch pricing); the document is
// stored at that rate.
TEST_F(SalesPricingWindowTest, ATypedRateStaysWhenItsUnitIsLeft) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    struct Case {
        const char* what;
        std::function<frmnewsales*(frmnewsales*)> enter;  // the window left to save
        const char* amount;  // line 1's amount
        const char* stored;
    } cases[] = {
        {"recalled in a window opened afresh, its quantity retyped",
         [this](frmnewsales* w) {
             enterLine(w, "M1", "7", "95.37");
             QTest::mouseClick(w->CmdSave, Qt::LeftButton);
             pump();
             w->close();
             frmnewsales* again = openSales("SI");
             recallAndEdit(again, "1");
             typeQuantity(again, 1, "3");
             EXPECT_EQ(again->flxProd->Col(), frmnewsales::colPack);
             EXPECT_TRUE(again->bcBatch->isVisible());
             clickCell(again->flxProd, 1, frmnewsales::colCode);
             return again;
         },
         "322.11", "322.1100|322.1100|95.3700"},
        {"another line's batch priced by the rate type",
         [this](frmnewsales* w) {
             enterLine(w, "M1", "7", "95.37");
             typeProduct(w, "M1");
             key(w->bcBatch->lineEdit(), Qt::Key_Down);
             key(w->bcBatch->lineEdit(), Qt::Key_Return);
             QTest::keyClicks(w->Ntxtqr->Text1, "2");
             key(w->Ntxtqr->Text1, Qt::Key_Return);
             EXPECT_EQ(w->flxProd->Col(), frmnewsales::colPack);
             clickCell(w->flxProd, 1, frmnewsales::colPack);
             clickCell(w->flxProd, 1, frmnewsales::colCode);
             return w;
         },
         "751.59", "965.5900|751.5900,214.0000|95.3700,95.0000"},
        {"recalled, its batch cell passed",
         [this](frmnewsales* w) {
             enterLine(w, "M1", "7", "95.37");
             QTest::mouseClick(w->CmdSave, Qt::LeftButton);
             pump();
             w->close();
             frmnewsales* again = openSales("SI");
             recallAndEdit(again, "1");
             clickCell(again->flxProd, 1, frmnewsales::colBatch);
             EXPECT_TRUE(again->bcBatch->isVisible());
             clickCell(again->flxProd, 1, frmnewsales::colCode);
             return again;
         },
         "751.59", "751.5900|751.5900|95.3700"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        noDocuments();
        exec("UPDATE accountledger SET Balance = 0");
        frmnewsales* w = c.enter(openSales("SI"));
        EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colRate), "95.37");
        EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colAmount), c.amount);
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(storedInvoice(), c.stored);
        w->close();
    }
}

// The foot shown, and the amount the save stores, are always the lines':
// worked again when a cell's leave changed a line on the way to a code cell
// (a unit chosen, a discount typed), where no foot is worked otherwise.
TEST_F(SalesPricingWindowTest, TheFootIsItsLinesWhenALeaveChangesALine) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    struct Case {
        const char* what;
        std::function<void(frmnewsales*)> enter;
        const char* amount;
        const char* stored;
    } cases[] = {
        {"a recalled line's unit changed",
         [this](frmnewsales* w) {
             enterLine(w, "M1", "7", "95.37");
             QTest::mouseClick(w->CmdSave, Qt::LeftButton);
             pump();
             recallAndEdit(w, "1");
             typeQuantity(w, 1, "3");
             ASSERT_EQ(w->flxProd->Col(), frmnewsales::colPack);
             key(w->bcBatch->lineEdit(), Qt::Key_Down);
             ASSERT_EQ(w->bcBatch->Text(), "Single");
             clickCell(w->flxProd, 1, frmnewsales::colCode);
         },
         "289.71", "289.7100|289.7100|95.3700"},
        {"a discount typed, the line's code cell clicked",
         [this](frmnewsales* w) {
             enterLine(w, "M1", "7", "95.37");
             clickCell(w->flxProd, 1, frmnewsales::colDisc);
             w->Ntxtqr->Text1->selectAll();
             QTest::keyClicks(w->Ntxtqr->Text1, "3.33");
             clickCell(w->flxProd, 1, frmnewsales::colCode);
         },
         "748.26", "748.2600|748.2600|95.3700"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        noDocuments();
        exec("UPDATE accountledger SET Balance = 0");
        frmnewsales* w = openSales("SI");
        c.enter(w);
        EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colAmount), c.amount);
        EXPECT_EQ(w->txtnettot->text(), c.amount);
        EXPECT_EQ(w->txtgrndtot->text(), c.amount);
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(storedInvoice(), c.stored);
        w->close();
    }
}

// A non-medicine line is priced by its own rate type: the rate box left
// reading "MRP" by the next line changes nothing of a line whose rate was
// typed when it is priced again, on screen or in what the save stores; the
// MRP line leaves its taxes out of its amount.
TEST_F(SalesPricingWindowTest, ALineIsPricedByItsOwnRateType) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gBlnDiscAfter);
    gNStock = 0;
    gBlnDiscAfter = true;
    noDocuments();
    exec("UPDATE accountledger SET Balance = 0");
    frmnewsales* w = openSales("SI");
    enterLine(w, "N1", "4", "50.37");
    enterLine(w, "N1", "3", "MRP");
    ASSERT_EQ(w->cborate->currentText(), "MRP");
    // The first line's quantity changed: it is priced again, the box as it stands.
    typeQuantity(w, 1, "5");
    clickCell(w->flxProd, 1, frmnewsales::colCode);
    const auto money = [w](int row, int col) { return Money::fromLeadingNumber(w->flxProd->TextMatrix(row, col)); };
    const auto gross = [w, &money](int row) {
        return lineAmount(money(row, frmnewsales::colRate),
                          Quantity::fromLeadingNumber(w->flxProd->TextMatrix(row, frmnewsales::colQty)));
    };
    ASSERT_EQ(w->flxProd->TextMatrix(2, frmnewsales::colRate), "60.00");
    ASSERT_FALSE(money(1, frmnewsales::colTax).isZero());
    EXPECT_EQ(money(1, frmnewsales::colAmount),
              gross(1) - money(1, frmnewsales::colDisc) + money(1, frmnewsales::colTax))
        << "the typed rate's line takes its taxes";
    EXPECT_EQ(money(2, frmnewsales::colAmount), gross(2) - money(2, frmnewsales::colDisc))
        << "the MRP line leaves them out";
    const QString shown = w->txtgrndtot->text().remove(',') + "|" + w->flxProd->TextMatrix(1, frmnewsales::colAmount) +
                          "," + w->flxProd->TextMatrix(2, frmnewsales::colAmount);
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(value("SELECT CONCAT(CAST(m.Amt AS DECIMAL(18,2)), '|', GROUP_CONCAT(CAST(d.grsamt AS DECIMAL(18,2)) "
                    "ORDER BY d.SlNo)) FROM transactionmaster m JOIN transactiondetail d ON d.Code = m.Code "
                    "WHERE m.TransType = 'SI' GROUP BY m.Code")
                  .toString(),
              shown);
    w->close();
}

// Lines drawn from an estimation keep the rate type they were priced by: a
// non-medicine line at the MRP leaves its taxes out of its amount, one at a
// typed rate (a medicine's too) takes them, also when a quantity is changed by
// keys after the draw.
TEST_F(SalesPricingWindowTest, LinesDrawnFromAnEstimationKeepTheirRateTypes) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gBlnDiscAfter);
    gNStock = 0;
    gBlnDiscAfter = true;
    noDocuments();
    exec("UPDATE accountledger SET Balance = 0");
    frmnewsales* e = openSales("PS");
    enterLine(e, "N1", "4", "50.37");
    enterLine(e, "N1", "3", "MRP");
    enterLine(e, "M1", "7", "95.37", "0");
    messages.clear();
    QTest::mouseClick(e->CmdSave, Qt::LeftButton);
    pump();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    e->close();

    const QString estimation = value("SELECT VNo FROM transactionmaster WHERE TransType = 'PS'").toString();
    frmnewsales* w = openSales("SI");
    w->txtEstNo->setFocus();
    QTest::keyClicks(w->txtEstNo, estimation);
    key(w->txtEstNo, Qt::Key_Tab);
    ASSERT_GE(w->flxProd->Rows(), 4);
    ASSERT_EQ(w->flxProd->TextMatrix(3, frmnewsales::colCode), "M1");
    const auto money = [w](int row, int col) { return Money::fromLeadingNumber(w->flxProd->TextMatrix(row, col)); };
    const auto gross = [w, &money](int row) {
        return lineAmount(money(row, frmnewsales::colRate),
                          Quantity::fromLeadingNumber(w->flxProd->TextMatrix(row, frmnewsales::colQty)));
    };
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colRate), "50.37");
        EXPECT_EQ(w->flxProd->TextMatrix(2, frmnewsales::colRate), "60.00");
        ASSERT_FALSE(money(1, frmnewsales::colTax).isZero());
        EXPECT_EQ(money(1, frmnewsales::colAmount),
                  gross(1) - money(1, frmnewsales::colDisc) + money(1, frmnewsales::colTax))
            << "the typed rate's line takes its taxes";
        EXPECT_EQ(money(2, frmnewsales::colAmount), gross(2) - money(2, frmnewsales::colDisc))
            << "the MRP line leaves them out";
        EXPECT_EQ(money(3, frmnewsales::colAmount),
                  gross(3) - money(3, frmnewsales::colDisc) + money(3, frmnewsales::colTax))
            << "the medicine at a typed rate takes its VAT";
    };
    check("drawn");
    for (int row : {1, 2, 3}) {
        typeQuantity(w, row, row == 3 ? "5" : "2");
        clickCell(w->flxProd, row, frmnewsales::colCode);
    }
    check("quantities changed by keys");
    w->close();
}

// A figure left in the line's editor by a click on Save is the line's as
// leaving the cell by a key makes it: the line priced again (a medicine's
// amount: quantity x rate, less the discount, with the VAT within its MRP),
// the foot worked from it, and the save stores what the row then shows.
TEST_F(SalesPricingWindowTest, AFigureLeftByAClickOnSaveIsPricedIntoItsLine) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gSalesFree);
    gNStock = 0;
    gSalesFree = true;
    const struct {
        int col;
        const char* typed;
        const char* stored;  // the bill's amount | the line's | its rate
        const char* qtyFree; // the line's stored quantity | free
    } cases[] = {
        {frmnewsales::colQty, "3", "322.1100|322.1100|95.3700", "3.000|0.000"},
        {frmnewsales::colFree, "2", "751.5900|751.5900|95.3700", "7.000|2.000"},
        {frmnewsales::colDisc, "3.33", "748.2600|748.2600|95.3700", "7.000|0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        noDocuments();
        exec("UPDATE accountledger SET Balance = 0");
        frmnewsales* w = openSales("SI");
        enterLine(w, "M1", "7", "95.37", "0");
        clickCell(w->flxProd, 1, c.col);
        ASSERT_TRUE(hasFocus(w->Ntxtqr));
        w->Ntxtqr->Text1->selectAll();
        QTest::keyClicks(w->Ntxtqr->Text1, c.typed);
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(storedInvoice(), c.stored);
        EXPECT_EQ(value("SELECT CONCAT(CAST(Qty AS DECIMAL(18,3)), '|', CAST(FreeQty AS DECIMAL(18,3))) FROM transactiondetail").toString(),
                  c.qtyFree);
        w->close();
    }
}

// The window keeps the invoice as it recalled it: when another desk has
// meanwhile cancelled and removed it and saved a new invoice that took its
// number and Code, the edited invoice's Save and the Delete (cancel) are
// refused, and the other desk's invoice, its stock and books stay as they are.
TEST_F(SalesPricingWindowTest, SaveOrCancelOfAnInvoiceReplacedAtAnotherDeskIsRefused) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    for (const bool edit : {true, false}) {
        SCOPED_TRACE(edit ? "edited and saved" : "cancelled");
        {
            // What the last round's save left agrees before its rows go.
            const QStringList broken = BooksCheck::violations(conn(), BooksCheck::uncheckedRules());
            EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
        }
        for (const char* t : {"transactionmaster", "transactiondetail", "generalledger", "inventory"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec("UPDATE accountledger SET Balance = 0");  // no ledger line left, no running balance either
        BooksCheck::standRunningStock(conn());         // no movement left, no running stock either
        exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName IN ('SI', 'TransactionCode')");
        frmnewsales* w = openSales("SI");
        enterLine(w, "M1", "10", "95");
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        w->txtBillNo->setFocus();
        key(w->txtBillNo->Text1, Qt::Key_Down);
        ASSERT_EQ(w->flxProd->TextMatrix(1, 2), "M1");
        if (edit) {
            QTest::mouseClick(w->cmdedit, Qt::LeftButton);
            pump();
        }

        // The other desk: the invoice cancelled and removed, its number given back;
        // its new invoice takes number 1 and Code 1.
        ASSERT_TRUE(SalesSave(conn()).cancel("SI", 1).ok());
        exec("DELETE FROM transactiondetail");
        exec("DELETE FROM transactionmaster");
        exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName IN ('SI', 'TransactionCode')");
        SalesDocument other;
        other.type = "SI";
        other.date = QDate::currentDate();
        other.partyCode = "CA";
        other.partyName = "Cash";
        other.depotCode = 1;
        other.remarks = "desk B";
        SalesDocument::Line l;
        l.productCode = "M1";
        l.batchCode = "B1";
        l.qty = Quantity(2);
        l.packing = "10's";
        l.rate = Money(95);
        l.amount = Money(190);
        other.lines = {l};
        other.grossTotal = other.netTotal = other.grandTotal = Money(190);
        SalesSave::Result taken;
        ASSERT_TRUE(SalesSave(conn()).save(other, true, &taken).ok());
        ASSERT_EQ(taken.voucherNo, 1);
        ASSERT_EQ(taken.code, 1);
        auto stored = [] {
            return value("SELECT CONCAT_WS('/', m.Code, m.VNo, m.Amt + 0, m.Remarks, m.Cancelled, "
                         "(SELECT SUM(Sales) + 0 FROM inventory WHERE PCode = 'M1'), "
                         "(SELECT COUNT(*) FROM generalledger)) FROM transactionmaster m")
                .toString();
        };
        const QString before = stored();
        ASSERT_EQ(before, "1/1/190.0000/desk B/0/20.000/2");

        messages.clear();
        QTest::mouseClick(edit ? w->CmdSave : w->CmdDelete, Qt::LeftButton);
        pump();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last(), edit ? voucherChangedText(1) : voucherChangedDeleteText(1));
        EXPECT_EQ(stored(), before);
        w->close();
    }
}

// The company's default salesman is chosen when the window loads and again by
// Clear; Clear without the right to it changes nothing.
TEST_F(SalesWindowTest, ClearChoosesTheDefaultSalesman) {
    const OnExit salesmen = twoSalesmenTheSecondDefault({"S1", "Asha"}, {"S2", "Binu"});
    frmnewsales* w = openSales("SI");
    EXPECT_EQ(w->bcSalesMan->Text(), "Binu");
    w->bcSalesMan->setListIndex(0);
    w->txtRmk->setText("to clear");
    gEmpId = "E7";
    gUserId = "clerk";
    QTest::mouseClick(w->CmdClear, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages.value(messages.size() - 1), RightsHook::kNoRightMessage);
    EXPECT_EQ(w->txtRmk->text(), "to clear");
    gEmpId = "E0";
    gUserId = "admin";
    QTest::mouseClick(w->CmdClear, Qt::LeftButton);
    pump();
    EXPECT_EQ(w->txtRmk->text(), "");
    EXPECT_EQ(w->bcSalesMan->Text(), "Binu");
}

// Leaving the quantity box by a click elsewhere keeps the line's limits: a
// return takes no more than its invoice left (the cell gets the limit), an
// invoice from a delivery note no more than was delivered (the cell keeps it).
// Each attempt is refused once, whether the click lands outside the grid or on
// another cell.
TEST_F(SalesPricingWindowTest, QuantityBoxLeftByAClickKeepsItsLimits) {
    gSalesFree = true;
    exec("DELETE FROM transactiondetail");
    exec("DELETE FROM transactionmaster");
    exec("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Cancelled, FVNo) VALUES "
         "(901, 'SI', 57, ?, 0, NULL), (902, 'SR', 3, ?, 0, '57')",
         {QDate::currentDate(), QDate::currentDate()});
    exec("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, FreeQty) VALUES "
         "(901, 1, 'M1', 'B1', 7, 2), (902, 1, 'M1', 'B1', 2, 0)");
    BooksCheck::standDocumentsByHand(conn());
    BooksCheck::standPostings(conn());
    const auto clickAway = [](QWidget* target) {
        QTest::mouseClick(target, Qt::LeftButton);
        pump();
    };
    // A click on another cell: the grid takes the focus, then its current cell moves.
    const auto clickOtherCell = [](FlexGrid* grid, int col) {
        grid->setFocus();
        pump();
        grid->setCol(col);
        pump();
    };
    const QStringList line{"", "1", "M1", "Cough Syrup", "B1", "1", "0", "10's", "95.00"};

    struct Case {
        const char* name;
        QString type, estNo, dcNo;
        int col;
        const char* typed;
        bool viaOtherCell;
        int messagesShown;
        QString cellAfter;
    };
    // Invoice 57 sold 7 and 2 free; return 3 took 2 back: 5 and 2 are left.
    const QList<Case> cases{
        {"return, over, click outside", "SR", "57", "", frmnewsales::colQty, "9", false, 1, "5.00"},
        {"return, within, click outside", "SR", "57", "", frmnewsales::colQty, "3", false, 0, "3.00"},
        {"return, over, another cell", "SR", "57", "", frmnewsales::colQty, "8", true, 1, "5"},
        {"return, free over, another cell", "SR", "57", "", frmnewsales::colFree, "4", true, 1, "2"},
        {"delivery note, over, click outside", "SI", "", "7", frmnewsales::colQty, "6", false, 1, "1.00"},
        {"delivery note, over, another cell", "SI", "", "7", frmnewsales::colQty, "6", true, 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmnewsales* w = openSales(c.type, c.type == "SR" ? 23 : 22);
        w->txtEstNo->setText(c.estNo);
        w->txtDCNo->setText(c.dcNo);
        for (int col = 0; col < line.size(); ++col) w->flxProd->setTextMatrix(1, col, line[col]);
        w->flxProd->setCol(frmnewsales::colMrp);
        pump();
        w->flxProd->setCol(c.col);
        pump();
        ASSERT_TRUE(hasFocus(w->Ntxtqr));
        w->Ntxtqr->setText("");
        QTest::keyClicks(w->Ntxtqr->Text1, c.typed);
        messages.clear();
        if (c.viaOtherCell) clickOtherCell(w->flxProd, frmnewsales::colMrp);
        else clickAway(w->txtRmk);
        EXPECT_EQ(messages.size(), c.messagesShown) << messages.join('|').toStdString();
        if (c.messagesShown > 0) {
            EXPECT_EQ(messages.value(0), "Entered Quantity is Greater than Deliverd Quantity");
        }
        EXPECT_FALSE(w->Ntxtqr->isVisible());
        EXPECT_EQ(w->flxProd->TextMatrix(1, c.col), c.cellAfter);
        w->close();
    }
}

// A batch the referred invoice never sold has no limit left, and the header,
// the grid and Save are open again so the line can be put right.
TEST_F(SalesPricingWindowTest, ReturnOfABatchNotOnTheInvoiceOpensTheWindowAgain) {
    exec("DELETE FROM transactiondetail");
    exec("DELETE FROM transactionmaster");
    exec("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Cancelled) VALUES (901, 'SI', 57, ?, 0)",
         {QDate::currentDate()});
    exec("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, FreeQty) VALUES (901, 1, 'M1', 'B1', 7, 0)");
    BooksCheck::standDocumentsByHand(conn());
    BooksCheck::standPostings(conn());
    frmnewsales* w = openSales("SR", 23);
    w->txtEstNo->setText("57");
    const QStringList line{"", "1", "M1", "Cough Syrup", "B9", "1", "0", "10's", "95.00"};
    for (int c = 0; c < line.size(); ++c) w->flxProd->setTextMatrix(1, c, line[c]);
    w->flxProd->setCol(frmnewsales::colQty);
    pump();
    auto* frame1 = w->findChild<QWidget*>("Frame1");
    ASSERT_TRUE(frame1);
    frame1->setEnabled(false);
    w->CmdSave->setEnabled(false);
    w->Ntxtqr->setText("");
    QTest::keyClicks(w->Ntxtqr->Text1, "1");
    key(w->Ntxtqr->Text1, Qt::Key_Return);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(w->Ntxtqr->Text(), "0");
    EXPECT_TRUE(frame1->isEnabled());
    EXPECT_TRUE(w->CmdSave->isEnabled());
}

// A tab chosen with the mouse opens its grid: the add/less grid at its entry
// column with the Add/Less list, the product grid at Qty; Enter or Tab on the
// tab strip goes to the shown grid's first entry column (the product grid's
// Code).
TEST_F(SalesWindowTest, TabClickOpensItsGrid) {
    frmnewsales* w = openSales("SI");
    QTabBar* bar = w->SSpro->tabBar();
    const auto clickTab = [bar](int index) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        pump();
    };
    clickTab(1);
    EXPECT_EQ(w->SSpro->currentIndex(), 1);
    EXPECT_EQ(w->flxadjust->Row(), 1);
    EXPECT_EQ(w->flxadjust->Col(), 2);
    EXPECT_TRUE(w->cboaddless->isVisible());
    EXPECT_TRUE(hasFocus(w->cboaddless));

    clickTab(0);
    EXPECT_EQ(w->SSpro->currentIndex(), 0);
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colQty);
    EXPECT_FALSE(w->cboaddless->isVisible());
    EXPECT_TRUE(hasFocus(w->Ntxtqr));

    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(k == Qt::Key_Tab ? "Tab" : "Enter");
        clickTab(0);
        bar->setFocus();
        pump();
        key(bar, k);
        EXPECT_EQ(w->flxProd->Col(), frmnewsales::colCode);
        EXPECT_TRUE(hasFocus(w->TxtCode));
        w->SSpro->setCurrentIndex(1);
        bar->setFocus();
        pump();
        key(bar, k);
        EXPECT_EQ(w->flxadjust->Col(), 2);
        EXPECT_TRUE(hasFocus(w->cboaddless));
    }
}

// The payment date cell opens its picker on the date it holds, or on today
// (not the bill's date) when it holds none; leaving it stores the picker's day.
TEST_F(SalesWindowTest, PaymentDateCellOpensOnTodayWhenItHoldsNoDate) {
    frmnewsales* w = openSales("SI");
    const QDate today = QDate::currentDate();
    w->dtpDate->setValue(today.addDays(-3));
    showPayments(w, 3, "Cheque");
    w->flxPay->setTextMatrix(1, 6, "31/Feb/2026");
    w->flxPay->setTextMatrix(2, 6, "05/Mar/2026");
    clickCell(w->flxPay, 1, 6);
    ASSERT_TRUE(w->dtppaydate->isVisible());
    EXPECT_EQ(w->dtppaydate->Value(), today);
    clickCell(w->flxPay, 1, 7);
    EXPECT_EQ(w->flxPay->TextMatrix(1, 6), today.toString("dd/MMM/yyyy"));
    clickCell(w->flxPay, 2, 6);
    EXPECT_EQ(w->dtppaydate->Value(), QDate(2026, 3, 5));
}

// The payment grid's text editor: Enter at the amount of the last row adds a
// numbered row and goes to its mode column; the arrows move within the grid;
// Shift+Delete renumbers the rows; the amount column drops "/" and letters.
TEST_F(SalesWindowTest, PaymentEditorKeysAndAmountFilter) {
    frmnewsales* w = openSales("SI");
    showPayments(w, 4, "Cheque");
    clickCell(w->flxPay, 3, 8);
    ASSERT_TRUE(hasFocus(w->txtmis));
    w->txtmis->clear();
    QTest::keyClicks(w->txtmis, "1a2/.5-x");
    EXPECT_EQ(w->txtmis->text(), "12.5-");
    w->txtmis->setText("12.5");
    key(w->txtmis, Qt::Key_Return);
    EXPECT_EQ(w->flxPay->Rows(), 5);
    EXPECT_EQ(w->flxPay->TextMatrix(4, 1), "4");
    EXPECT_EQ(w->flxPay->TextMatrix(3, 8), "12.50");
    EXPECT_EQ(w->flxPay->Row(), 4);
    EXPECT_EQ(w->flxPay->Col(), 2);

    // The card number column takes letters; the arrows move one cell.
    clickCell(w->flxPay, 2, 3);
    ASSERT_TRUE(hasFocus(w->txtmis));
    QTest::keyClicks(w->txtmis, "AB/1");
    EXPECT_EQ(w->txtmis->text(), "AB/1");
    key(w->txtmis, Qt::Key_Up);
    EXPECT_EQ(w->flxPay->TextMatrix(2, 3), "AB/1");
    EXPECT_EQ(w->flxPay->Row(), 1);
    EXPECT_EQ(w->flxPay->Col(), 3);
    key(w->txtmis, Qt::Key_Down);
    key(w->txtmis, Qt::Key_Right);
    EXPECT_EQ(w->flxPay->Row(), 2);
    EXPECT_EQ(w->flxPay->Col(), 5); // a cheque has no card type: on to its bank

    clickCell(w->flxPay, 2, 7);
    ASSERT_TRUE(hasFocus(w->txtmis));
    key(w->txtmis, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(w->flxPay->Rows(), 4);
    for (int r = 1; r < 4; ++r) EXPECT_EQ(w->flxPay->TextMatrix(r, 1), QString::number(r));
    EXPECT_EQ(w->flxPay->TextMatrix(2, 8), "12.50");
}

// The header lists: debtors before cash ledgers, each block by name with its
// item data; salesmen by their exact id ("05" is not 5); the default depot.
TEST_F(SalesWindowTest, HeaderListsAndDefaults) {
    exec("DELETE FROM accountledger WHERE LedCode IN ('961', '962', '963')");
    exec("INSERT INTO accountledger (LedCode, LedName, HeadCode) VALUES "
         "('961', 'Zen Pharmacy', 9), ('962', 'Abel Stores', 9), ('963', 'Petty Cash', 11)");
    exec("DELETE FROM employee WHERE EmpId IN ('5', '7', '8')");
    exec("INSERT INTO employee (EmpId, EmpName, Dept, SalesMan) VALUES "
         "('5', ' Ravi ', 'Sales', 1), ('7', 'Anu', 'Sales', 1), ('8', 'Desk', 'Office', 0)");
    const QString savedSalesman = gSalesmanParam;
    struct Restore {
        QString s;
        ~Restore() { gSalesmanParam = s; }
    } restore{savedSalesman};
    for (const QString& param : {QStringLiteral("5"), QStringLiteral("05")}) {
        SCOPED_TRACE(param.toStdString());
        gSalesmanParam = param;
        frmnewsales* w = openSales("SI");
        BCombo* party = w->bcPartyAcc;
        const int zen = party->ListTextIndex("Zen Pharmacy");
        const int abel = party->ListTextIndex("Abel Stores");
        const int petty = party->ListTextIndex("Petty Cash");
        ASSERT_GE(abel, 0);
        EXPECT_LT(abel, zen);
        EXPECT_LT(zen, petty);
        EXPECT_EQ(party->ItemData(zen), 0);
        EXPECT_EQ(party->ItemData(petty), 1);
        for (int i = 0; i < party->ListCount(); ++i)
            if (party->ItemData(i) == 1) {
                EXPECT_GT(i, zen) << party->List(i).toStdString();
            }
        BCombo* sman = w->bcSalesMan;
        EXPECT_LT(sman->ListTextIndex("Desk"), 0);
        const int ravi = sman->ListTextIndex("Ravi");
        ASSERT_GE(ravi, 0);
        EXPECT_EQ(sman->ItemText(ravi), "5");
        EXPECT_EQ(sman->ItemData(ravi), 5);
        EXPECT_EQ(sman->ListIndex(), param == "5" ? ravi : -1);
        EXPECT_EQ(w->bcDepot->ItemData(w->bcDepot->ListIndex()), gDefaultDepot);
        w->close();
    }
}


// An add/less amount left by a click outside the grid is the row's amount and
// counts in the adjustments total at once.
TEST_F(SalesWindowTest, AddLessAmountTakenWhenTheBoxIsLeft) {
    frmnewsales* w = openSales("SI");
    openFreightAmount(w);
    ASSERT_TRUE(hasFocus(w->ntxtadamt));
    w->ntxtadamt->setText("");
    QTest::keyClicks(w->ntxtadamt->Text1, "15");
    QTest::mouseClick(w->txtAddDis, Qt::LeftButton);
    pump();
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 4), "15");
    EXPECT_FALSE(w->ntxtadamt->isVisible());
    EXPECT_EQ(w->txttotadj->text(), "15.00");
    EXPECT_EQ(w->flxadjust->TextMatrix(1, 0), "");
}

// One line-tax calculation: for every cess basis a product can hold (none
// chosen, -1, empty, the five bases and a code no basis has), the window's
// Tot. Tax, Get Details, the voucher print and the stored line tell the same
// cess. A basis of -1 charges none anywhere.
TEST_F(SalesPricingWindowTest, WindowDetailsPrintAndSaveAgreeOnTheCessOfEveryBasis) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gBlnCess, gDetailsType);
    gNStock = 0;
    gBlnCess = true;
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    for (const char* t : {"transactionmaster", "transactiondetail", "generalledger"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = 'SI'");
    const QDate later = QDate::currentDate().addYears(2);
    const struct Case {
        const char* code;
        bool medicine;
        QVariant cessOn;   // productslab.CessOn (null: empty)
        const char* tax;   // the window's Tot. Tax
        const char* cess;  // the cess every reading tells
    } cases[] = {
        // Non-medicine: 2 x 50 = 100, tax 1 5 % (5.00), VAT 12 % of 105 (12.60), cess 10 % on its basis.
        {"CN", false, QVariant(), "27.60", "10.00"}, {"CX", false, -1, "17.60", "0.00"},
        {"C0", false, 0, "27.60", "10.00"},         {"C1", false, 1, "18.10", "0.50"},
        {"C2", false, 2, "17.60", "0.00"},          {"C3", false, 3, "17.60", "0.00"},
        {"C4", false, 4, "18.86", "1.26"},          {"C5", false, 5, "17.60", "0.00"},
        // Medicine: VAT 12 % within an MRP of 112.00 (12.00); only basis 4 charges a cess.
        {"M4", true, 4, "13.20", "1.20"},           {"MX", true, -1, "12.00", "0.00"},
        {"M0", true, 0, "12.00", "0.00"},
    };
    int slab = 20;
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        if (c.medicine) {
            addProduct(code, code, {{"B1", later, "95", "95", "112", "90", 10, "10's", "0"}});
        } else {
            addProduct(code, code, {{"B1", later, "50", "50", "60", "45", 10, "10's", "0"}});
            exec("UPDATE product SET category = 1 WHERE pCode = ?", {code});
            addSlab(code, "tax1", "5", ++slab);
        }
        addSlab(code, "vat", "12", ++slab);
        addSlab(code, "cess", "10", ++slab);
        exec("UPDATE productslab SET CessOn = ? WHERE pcode = ? AND purchase = 0", {c.cessOn, code});
    }

    frmnewsales* w = openSales("SI");
    for (const Case& c : cases)
        c.medicine ? enterLine(w, c.code, "1", "95") : enterLine(w, c.code, "2", "50");

    // Get Details and the print read the window as it stands.
    InvoiceDetailsAndPrint shown(w);
    auto printed = [&](const char* field, int row) { return shown.printed(QString::fromLatin1(field), row); };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        const int row = i + 1;
        SCOPED_TRACE(c.code);
        const bool charged = QString::fromLatin1(c.cess) != "0.00";
        EXPECT_EQ(w->flxProd->TextMatrix(row, frmnewsales::colTax), c.tax);
        const QString cess = shown.taxAmount(row, DetailColumn::Cess);
        EXPECT_EQ(cess.isEmpty() ? QStringLiteral("0.00") : cess, c.cess);
        EXPECT_EQ(printed("CESS Amt", row), c.cess);
        EXPECT_EQ(printed("CESS%", row), charged ? "10" : "0");
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const bool charged = QString::fromLatin1(c.cess) != "0.00";
        EXPECT_EQ(value("SELECT CONCAT_WS('/', cess + 0, ROUND(cessamt, 2)) FROM transactiondetail WHERE PCode = ?",
                        {QString::fromLatin1(c.code)})
                      .toString(),
                  QStringLiteral("%1/%2").arg(charged ? "10.0000" : "0.0000", c.cess));
    }
}

// A line typed and not saved is never lost without a word: closing the
// invoice, Clear and the number box's arrows ask save, discard or stay. Stay
// keeps the line (and the number it was typed under), discard goes on, save
// stores the invoice first.
TEST_F(SalesPricingWindowTest, ALineNotSavedIsAskedAboutBeforeItIsLost) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    struct Case {
        const char* name;
        std::function<void(frmnewsales*)> leave;
        int answer;
        bool linesStay;
        int saved;
    };
    const auto close = [](frmnewsales* w) { w->close(); };
    const auto clear = [](frmnewsales* w) { QTest::mouseClick(w->CmdClear, Qt::LeftButton); };
    const auto up = [this](frmnewsales* w) {
        w->txtBillNo->setFocus();
        key(w->txtBillNo->Text1, Qt::Key_Up);
    };
    const QList<Case> cases = {
        {"close, stay", close, MsgBox::Cancel, true, 0},  {"close, discard", close, MsgBox::No, false, 0},
        {"clear, stay", clear, MsgBox::Cancel, true, 0},  {"clear, discard", clear, MsgBox::No, false, 0},
        {"arrow, stay", up, MsgBox::Cancel, true, 0},     {"close, save", close, MsgBox::Yes, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        noDocuments();
        QPointer<frmnewsales> w = openSales("SI");
        const QString number = w->txtBillNo->Text();
        EXPECT_FALSE(UnsavedEntries::pending(w)) << "nothing typed yet";
        enterLine(w, "M1", "5", "10");
        messages.clear();
        answers = {c.answer};
        c.leave(w);
        pump();
        EXPECT_EQ(messages.value(0), UnsavedEntries::questionText("Sales Invoice"));
        EXPECT_EQ(value("SELECT COUNT(*) FROM transactionmaster").toInt(), c.saved);
        if (c.linesStay) {
            ASSERT_TRUE(w && w->isVisible());
            EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colCode), "M1");
            EXPECT_EQ(w->txtBillNo->Text(), number);
        } else if (w && w->isVisible()) {
            EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colCode), "");
        }
        answers = {MsgBox::No};
        if (w) w->close();
        pump();
    }
}

// A new invoice's lines, then a saved invoice asked for by the number box's
// Down arrow or by its number typed (checkNewDocumentRecallAnswers): Yes stores
// the new invoice under the number it was typed under, then shows the one asked
// for. A saved invoice's number box takes nothing while it is edited.
TEST_F(SalesPricingWindowTest, ANewInvoiceAskedAboutOnARecallIsSavedUnderItsOwnNumber) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    const auto sales = [](QWidget* x) { return static_cast<frmnewsales*>(x); };
    const auto typeNumber = [sales](QWidget* x, int n) {
        frmnewsales* w = sales(x);
        w->txtBillNo->setFocus();
        pump();
        w->txtBillNo->setText("");
        QTest::keyClicks(w->txtBillNo->Text1, QString::number(n));
        key(w->txtBillNo->Text1, Qt::Key_Tab);
    };
    RecallAnswerWindow win;
    win.name = "frmnewsales";
    // Invoices 1 to 3 of n + 1 packs of Cough Syrup at 95, from no stock moved.
    win.reset = [this] {
        noDocuments();
        exec("DELETE FROM inventory WHERE PCode = 'M1'");
        BooksCheck::standRunningStock(conn());
        exec("UPDATE accountledger SET Balance = 0");
        restartRunningCodes(conn());
        QPointer<frmnewsales> w = openSales("SI");
        for (int n = 1; n <= 3; ++n) {
            enterLine(w, "M1", QString::number(n + 1), "95");
            QTest::mouseClick(w->CmdSave, Qt::LeftButton);
            pump();
        }
        delete w.data();
        ASSERT_EQ(value("SELECT GROUP_CONCAT(VNo ORDER BY VNo) FROM transactionmaster").toString(), "1,2,3");
    };
    win.open = [this] { return static_cast<QWidget*>(openSales("SI")); };
    win.recall = [sales, typeNumber](QWidget* x, int n) {
        QTest::mouseClick(sales(x)->CmdClear, Qt::LeftButton);
        pump();
        typeNumber(x, n);
    };
    win.edit = [this, sales](QWidget* x) { enterLine(sales(x), "M1", "7", "95"); };
    win.save = [sales](QWidget* x) {
        QTest::mouseClick(sales(x)->CmdSave, Qt::LeftButton);
        pump();
    };
    win.step = [sales](QWidget* x, int delta) {
        frmnewsales* w = sales(x);
        w->txtBillNo->setFocus();
        pump();
        key(w->txtBillNo->Text1, delta > 0 ? Qt::Key_Up : Qt::Key_Down);
    };
    win.type = typeNumber;
    win.number = [sales](QWidget* x) { return sales(x)->txtBillNo->Text(); };
    win.shown = [sales](QWidget* x) {
        const FlexGrid* g = sales(x)->flxProd;
        return g->TextMatrix(1, frmnewsales::colCode) + '|' + g->TextMatrix(1, frmnewsales::colQty) + '|' +
               g->TextMatrix(1, frmnewsales::colAmount);
    };
    win.books = [] { return storedBooks(conn()); };
    checkNewDocumentRecallAnswers(win);
}

// An invoice, a return and an estimation whose lines are taxed every way the
// sales window taxes them (VAT within the MRP of a medicine; discount, taxes
// 1 to 3 and VAT on the value of an item; a cess; free units, VAT charged on
// them), in a foreign currency, and an invoice drawn from a delivery note of
// those goods, show, print and save again what they were saved with once every
// batch, slab, product and exchange rate has changed.
TEST_F(SalesPricingWindowTest, ARecalledDocumentShowsPrintsAndSavesWhatWasSaved) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gBlnCess, gBlnMultiCurrency, gLocalCurrency, gDetailsType,
                 gSalesFree, gBlnVatForFree);
    gNStock = 0;
    gBlnCess = true;
    gSalesFree = true;
    gBlnVatForFree = true;
    gTaxInfo.Tax3Label = "AST";
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    exec("DELETE FROM curcodes WHERE Code = 'USX'");
    exec("INSERT INTO curcodes (Code, Description) VALUES ('USX', 'Test Dollar')");
    gLocalCurrency = "LCX";
    gBlnMultiCurrency = true;
    const TaxesNamedAsLabels taxNames(conn());
    registerSalesWindows();
    const QDate later = QDate::currentDate().addYears(2);
    // The masters the documents are saved under, laid anew for each kind.
    const auto masters = [&] {
        emptyProducts();
        exec("DELETE FROM inventory");
        exec("UPDATE accountledger SET Balance = 0");
        exec("DELETE FROM productslab");
        exec("DELETE FROM slabdet");
        exec("DELETE FROM ExRates WHERE Scode = 'USX' OR Dcode = 'USX'");
        exec("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USX', 'LCX', 4)");
        addPricedProducts();
        addSlab("N1", "tax3", "3", 6);
        addProduct("C1", "Hair Oil", {{"B1", later, "80", "80", "90", "70", 10, "10's", "0"}});
        exec("UPDATE product SET category = 1 WHERE pCode = 'C1'");
        addSlab("C1", "tax1", "4", 7);
        addSlab("C1", "cess", "10", 8);
        exec("UPDATE productslab SET CessOn = 0 WHERE pcode = 'C1' AND purchase = 0");
    };
    frmnewsales* shown = nullptr;
    const auto recall = [&](const QString& type) {
        if (shown) shown->close();
        shown = openSales(type);
        shown->txtBillNo->setFocus();
        shown->txtBillNo->setText("");
        QTest::keyClicks(shown->txtBillNo->Text1, "1");
        key(shown->txtBillNo->Text1, Qt::Key_Tab);
    };
    // Everything the recalled window shows, its details and its print.
    const auto everything = [&] {
        QStringList out = gridCells(shown);
        for (QLineEdit* box : {shown->txttotamt, shown->txttotdis, shown->txttottax, shown->txtnettot, shown->txtAddDis,
                               shown->txttotadj, shown->txtroundamt, shown->txtgrndtot})
            out << box->objectName() + "=" + box->text();
        out << "vat for free=" + shown->lblVatTaxforFree->text()
            << "rate=" + shown->CurrencyCvtr_->conversionRate().toString()
            << "currency=" + shown->CurrencyCvtr_->ItemText(shown->CurrencyCvtr_->ListIndex());
        InvoiceDetailsAndPrint got(shown);
        const FlexGrid* details = got.details.grid();
        for (int r = 1; r < details->Rows(); ++r)
            for (int c = 0; c < details->Cols(); ++c)
                if (c != DetailColumn::Expiry)
                    out << QStringLiteral("details[%1,%2]=%3").arg(r).arg(c).arg(details->TextMatrix(r, c));
        const DetailTotals& t = got.details.totals();
        out << QStringLiteral("details totals=%1/%2/%3/%4/%5/%6/%7")
                   .arg(t.tax1.toString(), t.tax2.toString(), t.tax3.toString(), t.discount.toString(),
                        t.amount.toString(), t.vat.toString(), t.cess.toString());
        out += printedVoucher(conn(), shown, &got.details, shown->strType == "SI" ? 1 : shown->strType == "SR" ? 2 : 3);
        // The older form of its kind shows it too: every cell of its lines
        // but the hidden mark of a recalled line, its totals.
        const bool ret = shown->strType == "SR";
        std::unique_ptr<QWidget> older(WindowRegistry::window(
            ret ? "frmSalesReturn" : shown->strType == "SI" ? "frmSalesInvoice" : "frmSalesEstimation"));
        RightsHook::actUnder(older.get(), 500);
        older->show();
        QApplication::setActiveWindow(older.get());
        pump();
        older->findChild<QCheckBox*>("chkPrint")->setChecked(false);
        QLineEdit* number = older->findChild<NumericText*>("txtBillNo")->findChild<QLineEdit*>();
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, "1");
        key(number, Qt::Key_Return);
        const FlexGrid* lines = older->findChild<FlexGrid*>("flxProduct");
        EXPECT_EQ(lines->TextMatrix(1, 2), "M1") << "recalled in the older form (its code column)";
        for (int r = 0; r < lines->Rows(); ++r)
            for (int c = 0; c < lines->Cols(); ++c)
                if (c != (ret ? int(frmSalesReturn::kKept) : int(OlderSalesWindow::kKept)))
                    out << QStringLiteral("older[%1,%2]=%3").arg(r).arg(c).arg(lines->TextMatrix(r, c));
        for (const QLabel* l : older->findChildren<QLabel*>(QRegularExpression("^(lbl|Lbl|Rlbl)")))
            out << "older " + l->objectName() + "=" + l->text();
        older->close();
        return out;
    };
    // Typed in the window, or drawn from a delivery note of the same goods.
    const auto typed = [&](frmnewsales* w) {
        enterLine(w, "M1", "10", "95", "2");
        enterLine(w, "N1", "4", "50", "1");
        enterLine(w, "C1", "2", "80");
    };
    const auto drawnFromANote = [&](frmnewsales* w) {
        DeliveryNote note;
        note.date = QDate::currentDate();
        note.depot = 1;
        note.partyCode = "CA";
        for (const auto& [code, qty, rate] : {std::tuple{"M1", 10, 95}, std::tuple{"N1", 4, 50}, std::tuple{"C1", 2, 80}}) {
            DeliveryNoteLine line;
            line.productCode = QString::fromLatin1(code);
            line.batchCode = "B1";
            line.qty = Quantity(qty);
            line.cf = 10;
            line.rate = Money(rate);
            note.lines << line;
        }
        int dn = 0;
        ASSERT_TRUE(DeliveryNoteStore(conn()).save(note, true, &dn).ok());
        w->txtDCNo->setFocus();
        QTest::keyClicks(w->txtDCNo, QString::number(dn));
        key(w->txtDCNo, Qt::Key_Tab);
        ASSERT_EQ(w->flxProd->TextMatrix(3, frmnewsales::colCode), "C1");
    };
    const struct {
        const char* what;
        const char* type;
        std::function<void(frmnewsales*)> enter;
        const char* free;  // the lines' free units
    } kinds[] = {{"SI", "SI", typed, "2.000,1.000,0.000"},
                 {"SR", "SR", typed, "2.000,1.000,0.000"},
                 {"PS", "PS", typed, "2.000,1.000,0.000"},
                 {"SI from a note", "SI", drawnFromANote, "0.000,0.000,0.000"}};
    for (const auto& k : kinds) {
        const QString kind = QString::fromLatin1(k.type);
        noDocuments();
        exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName IN ('SR', 'PS', 'DN')");
        masters();
        checkRecalledAsSaved(
            conn(), {k.what,
                     [&] {
                         frmnewsales* w = openSales(kind);
                         k.enter(w);
                         w->CurrencyCvtr_->bcCurrency->setListIndex(w->CurrencyCvtr_->ItemTextIndex("USX"));
                         messages.clear();
                         QTest::mouseClick(w->CmdSave, Qt::LeftButton);
                         pump();
                         EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
                         w->close();
                     },
                     [&] {
                         recall(kind);
                         return shown->flxProd->TextMatrix(1, frmnewsales::colCode) == "M1" ? everything()
                                                                                              : QStringList();
                     },
                     [&] {
                         recall(kind);
                         QTest::mouseClick(shown->cmdedit, Qt::LeftButton);
                         pump();
                         messages.clear();
                         QTest::mouseClick(shown->CmdSave, Qt::LeftButton);
                         pump();
                         EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
                     }});
        EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('/', tax1per + 0, tax2per + 0, tax3per + 0) ORDER BY SlNo) "
                        "FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code WHERE m.TransType = ?",
                        {kind})
                      .toString(),
                  "0.000/0.000/0.000,5.000/2.000/3.000,4.000/0.000/0.000")
            << "the percents each line was charged at";
        EXPECT_EQ(value("SELECT GROUP_CONCAT(d.FreeQty + 0 ORDER BY SlNo) FROM transactiondetail d "
                        "JOIN transactionmaster m ON m.Code = d.Code WHERE m.TransType = ?",
                        {kind})
                      .toString(),
                  k.free)
            << "the free units";
    }
    if (shown) shown->close();
}

// A return drawn from an invoice (its number in the return's invoice box)
// credits each line what the invoice charged it, whatever the masters say
// since: its lines come in as the invoice stored them and, saved unchanged,
// are stored with the invoice's figures and total.
TEST_F(SalesPricingWindowTest, AReturnDrawnFromAnInvoiceCreditsWhatTheInvoiceCharged) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gSalesFree);
    gNStock = 0;
    gSalesFree = true;
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    noDocuments();
    exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName IN ('SI', 'SR')");
    emptyProducts();
    exec("DELETE FROM inventory");
    exec("DELETE FROM productslab");
    exec("DELETE FROM slabdet");
    addPricedProducts();
    addSlab("N1", "tax3", "3", 6);
    frmnewsales* invoice = openSales("SI");
    enterLine(invoice, "M1", "10", "95", "2");
    enterLine(invoice, "N1", "4", "50", "1");
    messages.clear();
    QTest::mouseClick(invoice->CmdSave, Qt::LeftButton);
    pump();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    invoice->close();
    const auto stored = [&](const char* type) {
        return value("SELECT CONCAT_WS(' # ', m.Amt + 0, GROUP_CONCAT(CONCAT_WS('/', d.Qty + 0, d.FreeQty + 0, "
                     "d.Rate + 0, d.Discper + 0, d.Discamt + 0, d.mrp + 0, d.taxamt + 0, d.grsamt + 0, d.tax + 0, "
                     "d.tax2 + 0, d.ast + 0, d.vat + 0, d.vatamt + 0, d.tax1per + 0, d.tax2per + 0, d.tax3per + 0) "
                     "ORDER BY d.SlNo)) FROM transactionmaster m JOIN transactiondetail d ON d.Code = m.Code "
                     "WHERE m.TransType = ? GROUP BY m.Code",
                     {QString::fromLatin1(type)})
            .toString();
    };
    const QString charged = stored("SI");
    ASSERT_FALSE(charged.isEmpty());
    changeEveryMaster(conn());

    frmnewsales* ret = openSales("SR");
    ret->txtEstNo->setFocus();
    QTest::keyClicks(ret->txtEstNo, "1");
    key(ret->txtEstNo, Qt::Key_Tab);
    ASSERT_EQ(ret->flxProd->TextMatrix(2, frmnewsales::colCode), "N1");
    messages.clear();
    QTest::mouseClick(ret->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(stored("SR"), charged);
    ret->close();
}

// A document saved with free goods keeps them once the sales free-goods switch
// went off: an invoice or a return recalled, edited and saved again unchanged
// stores its line as 10 + 2 free (VAT on them too) and leaves its stock as the
// first save moved it; a return drawn from such an invoice takes the free
// units back with the rest.
TEST_F(SalesPricingWindowTest, FreeGoodsKeptAfterTheSwitchWentOff) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gSalesFree, gBlnVatForFree);
    gNStock = 0;
    gBlnVatForFree = true;
    const auto stored = [](const char* type) {
        return value("SELECT CONCAT_WS(' # ', m.Amt + 0, GROUP_CONCAT(CONCAT_WS('/', d.Qty + 0, d.FreeQty + 0, "
                     "d.taxamt + 0, d.vatamt + 0, d.grsamt + 0) ORDER BY d.SlNo)) FROM transactionmaster m "
                     "JOIN transactiondetail d ON d.Code = m.Code WHERE m.TransType = ? GROUP BY m.Code",
                     {QString::fromLatin1(type)})
            .toString();
    };
    const auto stock = [] { return value("SELECT Stock + 0 FROM productbatch WHERE pcode = 'M1'").toString(); };
    const auto save = [&](frmnewsales* w) {
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    };
    const struct {
        const char* what;
        const char* type;     // the document saved with free goods
        bool drawnReturn;     // a return drawn from it, else it recalled and saved again
        const char* stockAfter;
    } cases[] = {{"invoice saved again", "SI", false, "-102.000"},
                 {"return saved again", "SR", false, "102.000"},
                 {"return drawn from the invoice", "SI", true, "0.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        noDocuments();
        exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = 'SR'");
        emptyProducts();
        exec("DELETE FROM inventory");
        exec("UPDATE accountledger SET Balance = 0");
        exec("DELETE FROM productslab");
        exec("DELETE FROM slabdet");
        addPricedProducts();
        gSalesFree = true;
        frmnewsales* w = openSales(QString::fromLatin1(c.type));
        enterLine(w, "M1", "10", "95", "2");
        save(w);
        w->close();
        const QString saved = stored(c.type);
        ASSERT_TRUE(saved.contains("/2.000/")) << saved.toStdString();

        gSalesFree = false;
        if (c.drawnReturn) {
            w = openSales("SR", 23);
            w->txtEstNo->setFocus();
            QTest::keyClicks(w->txtEstNo, "1");
            key(w->txtEstNo, Qt::Key_Tab);
            ASSERT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colCode), "M1");
            save(w);
            EXPECT_EQ(stored("SR"), saved);
        } else {
            w = openSales(QString::fromLatin1(c.type));
            w->txtBillNo->setFocus();
            w->txtBillNo->setText("");
            QTest::keyClicks(w->txtBillNo->Text1, "1");
            key(w->txtBillNo->Text1, Qt::Key_Tab);
            ASSERT_TRUE(w->cmdedit->isEnabled());
            QTest::mouseClick(w->cmdedit, Qt::LeftButton);
            pump();
            save(w);
            EXPECT_EQ(stored(c.type), saved);
        }
        EXPECT_EQ(stock(), QString::fromLatin1(c.stockAfter));
        w->close();
    }
}

// A recalled invoice shows its lines as saved, line 1's code too: the code box
// that the cleared window opened on line 1 while it was not active (saved from
// a window over it) no longer stays open over that cell, empty.
TEST_F(SalesPricingWindowTest, ARecalledInvoiceShowsItsFirstLineWhole) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    noDocuments();
    restartRunningCodes(conn());
    frmnewsales* w = openSales("SI");
    enterLine(w, "M1", "10", "95");
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    pump();
    w->CmdSave_Click();
    pump();
    ASSERT_EQ(value("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI'").toInt(), 1);
    backTo(w, w->txtBillNo);
    w->txtBillNo->setText("");
    QTest::keyClicks(w->txtBillNo->Text1, "1");
    key(w->txtBillNo->Text1, Qt::Key_Tab);
    ASSERT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colCode), "M1");
    for (QWidget* editor : {static_cast<QWidget*>(w->TxtCode), static_cast<QWidget*>(w->Ntxtqr),
                            static_cast<QWidget*>(w->bcBatch), static_cast<QWidget*>(w->cborate),
                            static_cast<QWidget*>(w->BCDosage)})
        EXPECT_FALSE(editor->isVisible()) << editor->objectName().toStdString();
    // What lies over the middle of line 1's Code cell is the grid itself.
    FlexGrid* g = w->flxProd;
    int x = 0;
    for (int c = 0; c < frmnewsales::colCode; ++c) x += Twips::toPixels(g->ColWidth(c));
    const QPoint middle(x + Twips::toPixels(g->ColWidth(frmnewsales::colCode)) / 2,
                        Twips::toPixels(g->RowHeight(0)) + Twips::toPixels(g->RowHeight(1)) / 2);
    EXPECT_EQ(w->childAt(g->viewport()->mapTo(w, middle)), g->viewport());
}

// A save clears the window for the next bill wherever the cursor stood when
// Save was clicked: the grid's first row empty, no editor or batch label of
// the saved lines left over it, the bill number box ready, and no statement
// sent for the lines as they go (the click sends what a save from the next
// line's code box sends). The next bill typed then holds only its own line.
TEST_F(SalesPricingWindowTest, ASaveLeavesTheNextBillEmptyWhereverTheCursorStood) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    noDocuments();
    const auto questions = [] {
        return gConn.openRecordset(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).value(1).toLongLong();
    };
    struct Case {
        const char* name;
        int col;  // the cell of line 2 clicked before Save; the code column: the next line's code box, as typed
    };
    const QList<Case> cases = {{"next line's code box", frmnewsales::colCode},
                               {"next line's code box again", frmnewsales::colCode},
                               {"a line's quantity", frmnewsales::colQty},
                               {"a line's batch list", frmnewsales::colBatch},
                               {"a line's rate box", frmnewsales::colRate}};
    frmnewsales* w = openSales("SI");
    std::optional<qint64> sent;  // by the second case's click, every statement of a save is known to the server
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterLine(w, "M1", "10", "95");
        enterLine(w, "N1", "2", "50");
        if (c.col != frmnewsales::colCode) clickCell(w->flxProd, 2, c.col);
        pump();
        messages.clear();
        const QString number = w->txtBillNo->Text();
        // The press takes the focus from the editor, which puts its entry in its cell as any click away does.
        QTest::mousePress(w->CmdSave, Qt::LeftButton);
        const qint64 before = questions();
        QTest::mouseRelease(w->CmdSave, Qt::LeftButton);
        const qint64 statements = questions() - before - 1;
        pump();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(value("SELECT COUNT(*) FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
                        "WHERE m.TransType = 'SI' AND m.VNo = ?",
                        {number})
                      .toInt(),
                  2);
        EXPECT_EQ(w->txtBillNo->Text(), QString::number(number.toInt() + 1));
        EXPECT_TRUE(hasFocus(w->txtBillNo));
        ASSERT_EQ(w->flxProd->Rows(), 2);
        EXPECT_EQ(w->flxProd->Row(), 1);
        QStringList row;
        for (int col = 0; col < w->flxProd->Cols(); ++col) row << w->flxProd->TextMatrix(1, col);
        EXPECT_EQ(row.join('|').toStdString(), QStringList({"x", "1"}).join('|').toStdString() +
                                                   QString("|").repeated(w->flxProd->Cols() - 2).toStdString());
        for (QWidget* editor : {static_cast<QWidget*>(w->TxtCode), static_cast<QWidget*>(w->Ntxtqr),
                                static_cast<QWidget*>(w->bcBatch), static_cast<QWidget*>(w->cborate),
                                static_cast<QWidget*>(w->BCDosage), static_cast<QWidget*>(w->lblstkqty),
                                static_cast<QWidget*>(w->lbllstslrate)})
            EXPECT_FALSE(editor->isVisible()) << editor->objectName().toStdString();
        EXPECT_EQ(w->txtnettot->text(), "0.00");
        if (sent) EXPECT_EQ(statements, *sent);
        else if (&c != &cases.first()) sent = statements;
    }
    // The next bill, typed at once, is its own line alone.
    const QString number = w->txtBillNo->Text();
    enterLine(w, "N1", "3", "50");
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('/', d.PCode, d.Qty + 0) ORDER BY d.SlNo) FROM transactiondetail d "
                    "JOIN transactionmaster m ON m.Code = d.Code WHERE m.TransType = 'SI' AND m.VNo = ?",
                    {number})
                  .toString(),
              "N1/3.000");
}

// A medicine's VAT (inside its MRP) is one figure wherever it is told: the
// row's Tot. Tax and the foot, Get Details and the print, the stored line and
// the posting, on an invoice and a return. The net MRP is taken at the
// company's decimals and the VAT of a unit from it, times the units: 100 at
// 112.45 and 12.5 % give 99.96, 12.495 a unit, 1249.50 (not 1249.44 from the
// MRP at once); 7 at 3.04 and 14.5 % give 2.66, 0.3857 a unit, 2.70 (not
// 2.69), and a cess of 2.5 % on that VAT 0.07.
TEST_F(SalesPricingWindowTest, AMedicineStoresPrintsAndPostsTheVatItsRowShows) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gBlnCess, gDetailsType);
    gNStock = 0;
    gBlnCess = true;
    noDocuments();
    exec("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = 'SR'");
    const QDate later = QDate::currentDate().addYears(2);
    const struct Line {
        const char* code;
        const char* qty;
        const char* rate;
        const char* mrp;
        const char* vatRate;
        const char* cessRate;  // on the VAT (basis 4); null: none
        const char* tax;       // the row's Tot. Tax
        const char* vat;       // the VAT every reading tells
        const char* cess;
    } lines[] = {
        {"MV125", "100", "95", "112.45", "12.5", nullptr, "1249.50", "1249.50", "0.00"},
        {"MV145", "7", "2.50", "3.04", "14.5", "2.5", "2.77", "2.70", "0.07"},
    };
    int slab = 60;
    for (const Line& l : lines) {
        const QString code = QString::fromLatin1(l.code);
        addProduct(code, code, {{"B1", later, l.rate, l.rate, l.mrp, "2", 10, "10's", "0"}});
        addSlab(code, "vat", QString::fromLatin1(l.vatRate), ++slab);
        if (l.cessRate) addSlab(code, "cess", QString::fromLatin1(l.cessRate), ++slab);
        exec("UPDATE productslab SET CessOn = 4 WHERE pcode = ? AND purchase = 0", {code});
    }
    for (const auto& [type, menu] : {std::pair{"SI", 22}, {"SR", 23}}) {
        SCOPED_TRACE(type);
        const QString kind = QString::fromLatin1(type);
        frmnewsales* w = openSales(kind, menu);
        for (const Line& l : lines) enterLine(w, l.code, l.qty, l.rate);
        EXPECT_EQ(w->txttottax->text(), "1252.27");
        {
            InvoiceDetailsAndPrint shown(w);
            for (int i = 0; i < int(std::size(lines)); ++i) {
                const Line& l = lines[i];
                SCOPED_TRACE(l.code);
                const QString cess = shown.taxAmount(i + 1, DetailColumn::Cess);
                EXPECT_EQ(w->flxProd->TextMatrix(i + 1, frmnewsales::colTax), l.tax);
                EXPECT_EQ(shown.taxAmount(i + 1, DetailColumn::Vat), l.vat);
                EXPECT_EQ(cess.isEmpty() ? QStringLiteral("0.00") : cess, l.cess);
                EXPECT_EQ(shown.printed("VAT Amt", i + 1), l.vat);
                EXPECT_EQ(shown.printed("CESS Amt", i + 1), l.cess);
            }
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        pump();
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        const QVariant code = value("SELECT Code FROM transactionmaster WHERE TransType = ? AND VNo = 1", {kind});
        ASSERT_TRUE(code.isValid());
        for (const Line& l : lines) {
            SCOPED_TRACE(l.code);
            EXPECT_EQ(value("SELECT CONCAT_WS('/', taxamt + 0, vatamt + 0, IFNULL(CESSAMT, 0) + 0) "
                            "FROM transactiondetail WHERE Code = ? AND PCode = ?",
                            {code, QString::fromLatin1(l.code)})
                          .toString(),
                      QStringLiteral("%1/%2/%3")
                          .arg(Money::fromText(l.tax).toString(4), Money::fromText(l.vat).toString(4),
                               Money::fromText(l.cess).toString(4)));
        }
        EXPECT_EQ(value("SELECT tottax + 0 FROM transactionmaster WHERE Code = ?", {code}).toString(), "1252.2700");
        const auto posted = [&](const char* ledger) {
            return value("SELECT ABS(SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0))) + 0 FROM generalledger "
                         "WHERE VType = ? AND VNo = 1 AND LedCode = ?",
                         {kind, QString::fromLatin1(ledger)})
                .toString();
        };
        EXPECT_EQ(posted("VS"), "1252.2000");
        EXPECT_EQ(posted("CES"), "0.0700");
        w->close();
        if (HasFailure()) break;
    }
    EXPECT_EQ(BooksCheck::violations(gConn), QStringList());
}

// Where the first entry column is hidden (a stored width of 15 twips or
// less), the cursor stands on the first column the clerk can see after a
// recall, a save and Clear, wherever a line's last Enter left it (the hidden
// code cell of the next line).
TEST_F(SalesPricingWindowTest, AHiddenFirstEntryColumnLeavesTheCursorOnTheFirstShown) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    noDocuments();
    restartRunningCodes(conn());
    frmnewsales* w = openSales("SI");
    enterLine(w, "M1", "7", "95.37");
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    ASSERT_EQ(value("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI'").toInt(), 1);
    delete w;
    sbSaveColWidths(QStringLiteral("Sales Invoice"), QStringLiteral("Code"), 15);
    // The window keeps its widths as it closes: it goes before the width is forgotten.
    QPointer<frmnewsales> shown;
    const auto forget = qScopeGuard([&] {
        delete shown;
        sbSaveColWidths(QStringLiteral("Sales Invoice"), QStringLiteral("Code"), 0);
    });
    w = shown = openSales("SI");
    ASSERT_LE(w->flxProd->ColWidth(frmnewsales::colCode), 15);
    const auto onFirstShown = [&](const char* after) {
        SCOPED_TRACE(after);
        FlexGrid* g = w->flxProd;
        EXPECT_GT(g->ColWidth(g->Col()), 15) << "column " << g->Col();
        for (int c = g->FixedCols(); c < g->Col(); ++c) EXPECT_LE(g->ColWidth(c), 15) << "column " << c << " shows";
    };
    w->txtBillNo->setFocus();
    w->txtBillNo->setText("");
    QTest::keyClicks(w->txtBillNo->Text1, "1");
    key(w->txtBillNo->Text1, Qt::Key_Tab);
    ASSERT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colCode), "M1");
    onFirstShown("a recall");
    QTest::mouseClick(w->cmdedit, Qt::LeftButton);
    pump();
    w->flxProd->setCol(frmnewsales::colCode);
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(w->txtBillNo->Text(), "2");
    onFirstShown("a save");
    w->flxProd->setCol(frmnewsales::colCode);
    QTest::mouseClick(w->CmdClear, Qt::LeftButton);
    pump();
    onFirstShown("Clear");
}

// A quantity typed over a line's and scrolled away: the scroll writes nothing
// and keeps the focus with the grid; leaving the cell by a key, by a click on
// another box, or by Save takes it through the cell's leave, the line priced
// again.
TEST_F(SalesPricingWindowTest, AQuantityScrolledAwayReachesItsLineWhenTheCellIsLeft) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo);
    gNStock = 0;
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    for (const char* how : {"key", "click", "save", "refused save"}) {
        SCOPED_TRACE(how);
        const bool refused = QLatin1String(how) == QLatin1String("refused save");
        frmnewsales* w = openSales("SI");
        typeProduct(w, "M1");
        key(w->bcBatch->lineEdit(), Qt::Key_Down);
        key(w->bcBatch->lineEdit(), Qt::Key_Return);
        QTest::keyClicks(w->Ntxtqr->Text1, "3");
        key(w->Ntxtqr->Text1, Qt::Key_Return);
        ASSERT_EQ(w->txtgrndtot->text(), "321.00");
        w->flxProd->setRow(1);
        w->flxProd->setCol(frmnewsales::colQty);
        pump();
        ASSERT_TRUE(w->Ntxtqr->isVisible());
        w->Ntxtqr->setText("");
        QTest::keyClicks(w->Ntxtqr->Text1, refused ? "99999999999999" : "7");
        scrollPastFirstRow(w->flxProd, 60);
        pump();
        ASSERT_GT(w->flxProd->TopRow(), 1);
        EXPECT_FALSE(w->Ntxtqr->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w->flxProd);
        EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colQty), "3") << "a scroll writes nothing";
        if (refused) {
            // A figure past its limit put away by the scroll: Save tells it, as
            // for a shown editor, and stores nothing.
            const int saved = value("SELECT COUNT(*) FROM transactionmaster").toInt();
            messages.clear();
            answers.assign(4, MsgBox::Yes);
            QTest::mouseClick(w->CmdSave, Qt::LeftButton);
            pump();
            EXPECT_EQ(messages, QStringList{"Qty 99999999999999 makes an amount larger than a document can hold."});
            EXPECT_EQ(value("SELECT COUNT(*) FROM transactionmaster").toInt(), saved) << "nothing is saved";
            EXPECT_TRUE(w->Ntxtqr->isVisible()) << "the editor is back on its cell";
            EXPECT_EQ(w->Ntxtqr->Text(), "99999999999999");
            EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colQty), "3");
            messages.clear();
            answers.assign(4, MsgBox::No);
            w->close();
            pump();
            answers.clear();
            continue;
        }
        if (QLatin1String(how) == QLatin1String("key")) {
            key(w->flxProd, Qt::Key_Down);
        } else if (QLatin1String(how) == QLatin1String("click")) {
            QTest::mouseClick(w->txtRmk, Qt::LeftButton);
        } else {
            answers.assign(4, MsgBox::Yes);  // the incomplete lines left out
            QTest::mouseClick(w->CmdSave, Qt::LeftButton);
            pump();
            EXPECT_EQ(value("SELECT CONCAT_WS('/', d.Qty + 0, m.Amt + 0) FROM transactiondetail d "
                            "JOIN transactionmaster m ON m.Code = d.Code").toString(),
                      "7.000/749.0000")
                << messages.join('\n').toStdString();
            messages.clear();
            w->close();
            pump();
            continue;
        }
        pump();
        EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colQty), "7");
        EXPECT_EQ(w->txtgrndtot->text(), "749.00");
        messages.clear();
        answers.assign(4, MsgBox::No);
        w->close();
        pump();
        answers.clear();
    }
}

