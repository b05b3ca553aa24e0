#include "OnScreenWindows.h"

#include "core/controls/NumericText.h"
#include "platform/BCombo.h"
#include "sales/SalesSave.h"
#include "sales/frmnewsales.h"
#include "support/BooksCheck.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

// The sales invoice as a user types it on a real X server: the program's main
// window, the window opened from its menu, every key and click sent through
// xdotool to whatever holds the X server's focus. Each wait is bounded.
namespace {

class SalesInvoiceOnScreen : public OnScreenWindows {
protected:
    void SetUp() override {
        OnScreenWindows::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A medicine with three batches, the first to expire first; VAT 5 % within its MRP.
        const QDate today = QDate::currentDate();
        gConn.execute(QStringLiteral("DELETE FROM productbatch WHERE pcode = '2'"));
        gConn.execute(QStringLiteral("DELETE FROM product WHERE pCode = '2'"));
        gConn.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('2', 'Amoxycillin 250', 'G1')"));
        gConn.execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, salesrate, salesrate2, MRP, "
                                     "PTR, cf, Packing, Stock) VALUES ('2', 'AM01', ?, 75, 78, 84, 70, 10, '10''s', 40), "
                                     "('2', 'AM02', ?, 76, 78, 84, 70, 10, '10''s', 40), "
                                     "('2', 'CF2', ?, 74.35, 78, 99, 70, 10, '10''s', 40)"),
                     {today.addYears(2), today.addYears(3), today.addYears(4)});
        gConn.execute(QStringLiteral("DELETE FROM productslab WHERE pcode = '2'"));
        gConn.execute(QStringLiteral("DELETE FROM slabdet WHERE Code = 901"));
        gConn.execute(QStringLiteral("INSERT INTO productslab (pcode, purchase, vat) VALUES ('2', 0, 901)"));
        gConn.execute(QStringLiteral("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (901, 1, ?, ?, 5)"),
                      {today.addYears(-1), today.addYears(1)});
        gConn.execute(QStringLiteral("DELETE FROM doctors WHERE DoctCode = 'D9'"));
        gConn.execute(QStringLiteral("INSERT INTO doctors (DoctCode, DoctName) VALUES ('D9', 'Dr. Rao')"));
        BooksCheck::standOpeningStock(gConn);
        BooksCheck::standRunningStock(gConn);
    }

    // The sales invoice opened from its menu.
    frmnewsales* openInvoice() { return openFromMenu<frmnewsales>(QStringLiteral("mnuSalesInvoice")); }
    // Code "2" typed into the code box of the current line and taken with Enter:
    // the batch list takes the focus, whole (its box and button enabled).
    static void codeToBatch(frmnewsales* w) {
        ASSERT_TRUE(XUser::waitFor([&] { return w->TxtCode->hasFocus(); })) << "the code box has the focus";
        ASSERT_TRUE(XUser::type(QStringLiteral("2")));
        ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
        ASSERT_TRUE(XUser::waitFor([&] {
            return w->flxProd->Col() == frmnewsales::colBatch && w->bcBatch->hasFocus();
        })) << "the batch list has the focus";
        EXPECT_TRUE(w->bcBatch->lineEdit()->isEnabled()) << "the batch list is greyed";
        EXPECT_TRUE(w->bcBatch->findChild<QToolButton*>()->isEnabled()) << "the batch list's button is greyed";
    }
    // Waits for the line's code box, then code "2" and Enter to its batch list;
    // the batch name typed there.
    static void codeThenBatchTyped(frmnewsales* w, const QString& typed) {
        codeToBatch(w);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(XUser::type(typed));
        ASSERT_TRUE(XUser::waitFor([&] { return w->bcBatch->Text() == typed; })) << "typed";
    }
    // The doctor chosen and Save clicked: one invoice more is stored.
    void saveInvoice(frmnewsales* w) {
        w->cboDoctor->setCurrentIndex(w->cboDoctor->findText(QStringLiteral("Dr. Rao")));
        const auto invoices = [] {
            return gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI'")).toInt();
        };
        const int before = invoices();
        messages.clear();
        ASSERT_TRUE(XUser::click(w->CmdSave, w->CmdSave->rect().center()));
        ASSERT_TRUE(XUser::waitFor([&] { return invoices() == before + 1; }))
            << (messages.empty() ? std::string("no word") : messages.front().text.toStdString());
    }
    // The code of the invoice saved last.
    static QString lastInvoice() {
        return gConn.scalar(QStringLiteral("SELECT MAX(Code) FROM transactionmaster WHERE TransType = 'SI'")).toString();
    }
    // The figures of a line: batch, rate, MRP, tax, amount.
    static QStringList figures(frmnewsales* w, int row) {
        QStringList out;
        for (int c : {frmnewsales::colBatch, frmnewsales::colRate, frmnewsales::colMrp, frmnewsales::colTax,
                      frmnewsales::colAmount})
            out << w->flxProd->TextMatrix(row, c);
        return out;
    }
    // Waits until the line shows the batch and its rate.
    static bool pricedAs(frmnewsales* w, int row, const QString& batch, const QString& rate) {
        return XUser::waitFor([&] {
            return w->flxProd->TextMatrix(row, frmnewsales::colBatch) == batch &&
                   w->flxProd->TextMatrix(row, frmnewsales::colRate) == rate &&
                   !w->flxProd->TextMatrix(row, frmnewsales::colTax).isEmpty() &&
                   !w->flxProd->TextMatrix(row, frmnewsales::colAmount).isEmpty();
        }, 5000);
    }
    // From the quantity box: one unit, then Enter through the rest of the line
    // to the next line's code box.
    static void oneUnitToNextLine(frmnewsales* w) {
        const int row = w->flxProd->Row();
        ASSERT_TRUE(XUser::waitFor([&] { return w->flxProd->Col() == frmnewsales::colQty; })) << "at the quantity";
        ASSERT_TRUE(XUser::type(QStringLiteral("1")));
        for (int i = 0; i < 10 && w->flxProd->Row() == row; ++i) {
            const int col = w->flxProd->Col();
            ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
            XUser::waitFor([&] { return w->flxProd->Col() != col || w->flxProd->Row() != row; }, 3000);
        }
        ASSERT_EQ(w->flxProd->Row(), row + 1);
        ASSERT_EQ(w->flxProd->Col(), frmnewsales::colCode);
    }
};

// Code "2", Enter, then the batch picked each way a user picks one: Enter on
// the list that Enter dropped down (the first batch highlighted), Down then
// Enter, its name typed then Enter, and the mouse on the list's button and
// entry. Each line is priced the moment its batch is picked, and the invoice
// of the four lines saves.
TEST_F(SalesInvoiceOnScreen, EveryWayOfPickingABatchPricesTheLineAtOnce) {
    frmnewsales* w = openInvoice();
    ASSERT_NE(w, nullptr);
    FlexGrid* g = w->flxProd;
    ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, frmnewsales::colCode)));

    // Enter, Enter.
    codeToBatch(w);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    ASSERT_TRUE(XUser::waitFor([&] { return w->bcBatch->isListShown(); })) << "Enter drops the list down";
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    EXPECT_TRUE(pricedAs(w, 1, QStringLiteral("AM01"), QStringLiteral("75.00"))) << figures(w, 1).join(' ').toStdString();
    oneUnitToNextLine(w);
    if (HasFatalFailure()) return;

    // Down picks the first batch and prices the line before Enter goes on.
    codeToBatch(w);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(XUser::key(QStringLiteral("Down")));
    EXPECT_TRUE(pricedAs(w, 2, QStringLiteral("AM01"), QStringLiteral("75.00"))) << figures(w, 2).join(' ').toStdString();
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    oneUnitToNextLine(w);
    if (HasFatalFailure()) return;

    // The batch's name typed, then Enter.
    codeToBatch(w);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(XUser::type(QStringLiteral("AM02")));
    ASSERT_TRUE(XUser::waitFor([&] { return w->bcBatch->Text() == QLatin1String("AM02"); })) << "the name is typed";
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    EXPECT_TRUE(pricedAs(w, 3, QStringLiteral("AM02"), QStringLiteral("76.00"))) << figures(w, 3).join(' ').toStdString();
    oneUnitToNextLine(w);
    if (HasFatalFailure()) return;

    // The mouse: the list's button, then its second entry.
    codeToBatch(w);
    if (HasFatalFailure()) return;
    auto* button = w->bcBatch->findChild<QToolButton*>();
    ASSERT_TRUE(XUser::click(button, button->rect().center()));
    ASSERT_TRUE(XUser::waitFor([&] { return w->bcBatch->isListShown(); })) << "the button drops the list down";
    QAbstractItemView* list = w->bcBatch->findChild<QCompleter*>()->popup();
    const QRect second = list->visualRect(list->model()->index(1, 0));
    ASSERT_TRUE(XUser::click(list->viewport(), second.center()));
    EXPECT_TRUE(pricedAs(w, 4, QStringLiteral("AM02"), QStringLiteral("76.00"))) << figures(w, 4).join(' ').toStdString();
    EXPECT_EQ(g->Col(), frmnewsales::colBatch) << "the pick itself priced the line";
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    oneUnitToNextLine(w);
    if (HasFatalFailure()) return;

    // Every line priced as picked: the invoice saves as it shows.
    saveInvoice(w);
    if (HasFatalFailure()) return;
    const QString saved = lastInvoice();
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT CONCAT_WS('/', COUNT(*), SUM(Qty) + 0, SUM(Rate) + 0) FROM "
                                          "transactiondetail WHERE Code = ?"), {saved})
                  .toString(),
              "4/4.000/302.0000");
    BooksCheck::expectAgreeing(gConn, gConn.databaseName(), "after the invoice");

    // Recalled by its number, the invoice shows every line whole, line 1's code too.
    const QString number =
        gConn.scalar(QStringLiteral("SELECT VNo FROM transactionmaster WHERE Code = ?"), {saved}).toString();
    const QString next = QString::number(number.toInt() + 1);
    ASSERT_TRUE(XUser::waitFor([&] { return w->txtBillNo->Text() == next; })) << "ready for the next";
    ASSERT_TRUE(XUser::click(w->txtBillNo, QPoint(10, w->txtBillNo->height() / 2)));
    QStringList keys{QStringLiteral("End")};
    for (int i = 0; i < next.size(); ++i) keys << QStringLiteral("BackSpace");
    ASSERT_TRUE(XUser::keys(keys));
    ASSERT_TRUE(XUser::type(number));
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    ASSERT_TRUE(XUser::waitFor([&] {
        return g->Rows() > 4 && g->TextMatrix(4, frmnewsales::colBatch) == QLatin1String("AM02");
    })) << "recalled";
    // No cell editor is left open over a line.
    for (QWidget* editor : {static_cast<QWidget*>(w->TxtCode), static_cast<QWidget*>(w->bcBatch),
                            static_cast<QWidget*>(w->Ntxtqr), static_cast<QWidget*>(w->cborate)})
        EXPECT_FALSE(editor->isVisible()) << editor->objectName().toStdString();
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(g->TextMatrix(row, frmnewsales::colCode), "2") << row;
        EXPECT_EQ(g->TextMatrix(row, frmnewsales::colProduct), "Amoxycillin 250") << row;
    }
}

// A batch picked by part of its name: Enter on a list that shows one batch
// takes that batch and prices the line; a text that names no batch of the list
// (none, or two, begin with it) is refused in the cell, naming it, the text kept
// for correction, and never reaches the line. The invoice saves what was picked.
TEST_F(SalesInvoiceOnScreen, APartOfABatchNameTakesTheOneBatchItNamesOrIsRefused) {
    frmnewsales* w = openInvoice();
    ASSERT_NE(w, nullptr);
    FlexGrid* g = w->flxProd;
    ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, frmnewsales::colCode)));

    // "CF": the list offers CF2 alone; Enter takes it.
    codeThenBatchTyped(w, QStringLiteral("CF"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(XUser::waitFor([&] { return w->bcBatch->isListShown(); })) << "the list offers CF2";
    messages.clear();
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    EXPECT_TRUE(pricedAs(w, 1, QStringLiteral("CF2"), QStringLiteral("74.35"))) << figures(w, 1).join(' ').toStdString();
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    oneUnitToNextLine(w);
    if (HasFatalFailure()) return;

    // "ZZ" names no batch, "AM" two: each is refused, naming it, and stays in the
    // list for correction; the line's batch cell stays empty.
    codeThenBatchTyped(w, QStringLiteral("ZZ"));
    if (HasFatalFailure()) return;
    for (const QString& typed : {QStringLiteral("ZZ"), QStringLiteral("AM")}) {
        SCOPED_TRACE(typed.toStdString());
        if (typed != QLatin1String("ZZ")) {
            ASSERT_TRUE(XUser::type(typed));
            ASSERT_TRUE(XUser::waitFor([&] { return w->bcBatch->Text() == typed; })) << "typed over the refused text";
        }
        messages.clear();
        ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
        ASSERT_TRUE(XUser::waitFor([&] { return !messages.empty(); })) << figures(w, 2).join(' ').toStdString();
        EXPECT_TRUE(messages.front().text.contains(QLatin1Char('"') + typed + QLatin1Char('"')))
            << messages.front().text.toStdString();
        EXPECT_TRUE(XUser::waitFor([&] { return w->bcBatch->hasFocus(); })) << "kept in the batch list";
        EXPECT_EQ(g->Col(), frmnewsales::colBatch);
        EXPECT_EQ(w->bcBatch->Text(), typed);
        EXPECT_EQ(g->TextMatrix(2, frmnewsales::colBatch), "");
    }
    ASSERT_TRUE(XUser::type(QStringLiteral("AM02")));
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    EXPECT_TRUE(pricedAs(w, 2, QStringLiteral("AM02"), QStringLiteral("76.00"))) << figures(w, 2).join(' ').toStdString();
    oneUnitToNextLine(w);
    if (HasFatalFailure()) return;

    saveInvoice(w);
    if (HasFatalFailure()) return;
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT GROUP_CONCAT(BatchCode ORDER BY BatchCode) FROM transactiondetail "
                                          "WHERE Code = ?"), {lastInvoice()})
                  .toString(),
              "AM02,CF2");
    BooksCheck::expectAgreeing(gConn, gConn.databaseName(), "after the invoice");
}

// The arrows in a document window's number box browse the saved documents one
// after another: each shows the document before (Down) or after (Up) the one
// shown, past the last a new document, the box keeping the focus for the next
// arrow (a document shown puts the focus on its Edit). The windows open from
// their menus; the purchase return and the estimation, which no menu opens,
// on their own.
TEST_F(SalesInvoiceOnScreen, TheNumberBoxsArrowsBrowseOneDocumentAfterAnother) {
    for (int i = 0; i < 2; ++i) {
        SalesDocument sold;
        sold.type = QStringLiteral("SI");
        sold.date = QDate::currentDate();
        sold.partyCode = QStringLiteral("CA");
        sold.partyName = QStringLiteral("Cash");
        sold.depotCode = 1;
        SalesDocument::Line l;
        l.productCode = QStringLiteral("2");
        l.batchCode = QStringLiteral("AM01");
        l.qty = Quantity(1);
        l.packing = QStringLiteral("10's");
        l.rate = Money(75);
        l.amount = Money(75);
        sold.lines = {l};
        sold.grossTotal = sold.netTotal = sold.grandTotal = l.amount;
        ASSERT_TRUE(SalesSave(gConn).save(sold, true).ok());
    }
    // Two documents of each other kind, numbered 1 and 2, the counter at 2:
    // a master row without lines (stock untouched), or for a voucher of the
    // books two lines on the cash account that cancel.
    const struct {
        const char* item;
        const char* window;
        const char* box;
        const char* type;  // empty: the sales invoices saved above
    } windows[] = {
        {"mnuSalesInvoice", "frmnewsales", "txtBillNo", ""},
        {"mnuDamage", "frmDamage", "txtBillNo", "DG"},
        {"mnuShortage", "frmShortage", "txtBillNo", "SH"},
        {"mnuExcess", "frmExcess", "txtBillNo", "EX"},
        {"mnuStkRcpts", "frmInwardFlow", "txtBillNo", "IR"},
        {"mnuDeliveryNote", "frmDeliveryNote", "txtBillNo", "DN"},
        {"mnuStockTrans", "frmStockTransfer", "txtBillNo", "ST"},
        {"mnuOpStk", "frmOS", "txtBillNo", "OS"},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "TxtVNo", "PI"},
        {"mnuJournalEntry", "frmJourEntry", "TxtVNo", "JE"},
        {"mnuJournalProper", "frmJournalPro", "TxtVNo", "JP"},
        {"mnuCashReceipt", "frmCashRcpt", "TxtVNo", "CR"},
        {"mnuCashPayment", "frmCashPay", "TxtVNo", "CP"},
        {"mnuBankReceipt", "frmCashRcpt", "TxtVNo", "BR"},
        {"mnuBankPayment", "frmCashPay", "TxtVNo", "BP"},
        {"mnuDebitNote", "frmDbNote", "TxtVNo", "DR"},
        {"mnuCrNote", "frmCrNote", "TxtVNo", "CN"},
        {"", "frmPurchaseReturn", "TxtVNo", "PR"},
        {"", "frmSalesEstimation", "txtBillNo", "PS"},
    };
    const QStringList ledgerTypes = {QStringLiteral("JE"), QStringLiteral("JP"), QStringLiteral("CR"),
                                     QStringLiteral("CP"), QStringLiteral("BR"), QStringLiteral("BP"),
                                     QStringLiteral("DR"), QStringLiteral("CN")};
    int code = 9000;
    for (const auto& d : windows) {
        if (!*d.type) continue;
        const QString type = QString::fromLatin1(d.type);
        for (int vno = 1; vno <= 2 && ledgerTypes.contains(type); ++vno)
            gConn.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, "
                                         "Narration) VALUES (?, 1, ?, ?, 'CA', 10.37, NULL, 'browsed'), "
                                         "(?, 2, ?, ?, 'CA', NULL, 10.37, 'browsed')"),
                          {QDate::currentDate(), type, vno, QDate::currentDate(), type, vno});
        for (int vno = 1; vno <= 2 && !ledgerTypes.contains(type); ++vno)
            gConn.execute(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, dcode, PName, "
                                         "LedCodeDr, LedCodeCr) VALUES (?, ?, ?, ?, 1, 'Cash', 'CA', 'CA')"),
                          {++code, type, vno, QDate::currentDate()});
        gConn.execute(QStringLiteral("UPDATE ParamList SET ParamValue = '2' WHERE ParamName = ?"), {type});
    }
    main->showMaximized();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, 10'000));
    for (const auto& d : windows) {
        SCOPED_TRACE(std::string(d.item) + " " + d.window);
        QWidget* w = openWindow(d.item, d.window);
        ASSERT_NE(w, nullptr);
        QWidget* number = w->findChild<QWidget*>(QString::fromLatin1(d.box));
        ASSERT_NE(number, nullptr);
        auto* numeric = qobject_cast<NumericText*>(number);
        QLineEdit* box = numeric ? numeric->Text1 : qobject_cast<QLineEdit*>(number);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(XUser::waitFor([&] { return box->text().toInt() >= 3; })) << box->text().toStdString();
        const int next = box->text().toInt();
        ASSERT_TRUE(XUser::click(box, box->rect().center()));
        ASSERT_TRUE(XUser::waitFor([&] { return box->hasFocus(); })) << "the number box has the focus";
        const struct {
            const char* key;
            int shown;
        } steps[] = {{"Down", next - 1}, {"Down", next - 2}, {"Up", next - 1}, {"Up", next}};
        for (const auto& s : steps) {
            SCOPED_TRACE(testing::Message() << s.key << " to " << s.shown);
            ASSERT_TRUE(XUser::key(QString::fromLatin1(s.key)));
            EXPECT_TRUE(XUser::waitFor([&] { return box->text() == QString::number(s.shown); }))
                << box->text().toStdString();
            EXPECT_TRUE(XUser::waitFor([&] { return box->hasFocus(); }))
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            // A saved document is shown (its Edit offered), past the last a new one.
            auto* edit = w->findChild<QPushButton*>(QStringLiteral("cmdedit"));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->isEnabled(), s.shown < next);
            if (auto* sales = qobject_cast<frmnewsales*>(w); sales && s.shown < next) {
                EXPECT_EQ(sales->flxProd->TextMatrix(1, frmnewsales::colCode), "2");
            }
        }
        if (auto* sales = qobject_cast<frmnewsales*>(w)) {
            EXPECT_EQ(sales->flxProd->TextMatrix(1, frmnewsales::colCode), "");
        }
        closeEveryWindow();
    }
    // The documents made up above go before the books are checked.
    gConn.execute(QStringLiteral("DELETE FROM transactionmaster WHERE Code > 9000"));
    gConn.execute(QStringLiteral("DELETE FROM GeneralLedger WHERE Narration = 'browsed'"));
    BooksCheck::expectAgreeing(gConn, gConn.databaseName(), "after the browse");
}

// Tab on the tab strip, as Enter there, takes the cursor into the shown tab's
// grid at its first entry column: the product grid's code box, the
// adjustments grid's Add/Less list, in the sales and the purchase windows. Tab
// goes to the grid, not on to the next control of the window.
TEST_F(SalesInvoiceOnScreen, TabOnTheTabStripEntersTheShownGrid) {
    const auto focused = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none");
    };
    const struct {
        const char* item;
        const char* window;
        int tab;
        const char* grid;
        int col;
        const char* editor;
        const char* chosenTo;  // where a click on the tab leaves the cursor
    } cases[] = {
        {"mnuSalesInvoice", "frmnewsales", 0, "flxProd", frmnewsales::colCode, "TxtCode", "Ntxtqr"},
        {"mnuSalesInvoice", "frmnewsales", 1, "flxadjust", 2, "cboaddless", "cboaddless"},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", 1, "flxadjust", 2, "cboaddless", "cboaddless"},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", 0, "flxProd", 2, "TxtCode", "TxtCode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " tab " + std::to_string(c.tab));
        QWidget* w = shownWindowNamed(QString::fromLatin1(c.window));
        if (!w) w = openFromItem(QString::fromLatin1(c.item), QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        auto* strip = w->findChild<QTabWidget*>(QStringLiteral("SSpro"));
        auto* grid = w->findChild<FlexGrid*>(QString::fromLatin1(c.grid));
        auto* editor = w->findChild<QWidget*>(QString::fromLatin1(c.editor));
        auto* chosenTo = w->findChild<QWidget*>(QString::fromLatin1(c.chosenTo));
        ASSERT_TRUE(strip && grid && editor && chosenTo);
        QTabBar* bar = strip->tabBar();
        ASSERT_TRUE(XUser::click(bar, bar->tabRect(c.tab).center()));
        ASSERT_TRUE(XUser::waitFor([&] { return strip->currentIndex() == c.tab && grid->Col() >= 2; }));
        ASSERT_TRUE(XUser::waitFor([&] { return chosenTo->hasFocus(); })) << focused();
        bar->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(XUser::waitFor([&] { return bar->hasFocus(); })) << focused();
        ASSERT_TRUE(XUser::key(QStringLiteral("Tab")));
        EXPECT_TRUE(XUser::waitFor([&] { return editor->hasFocus(); })) << focused();
        EXPECT_EQ(grid->Col(), c.col);
        EXPECT_EQ(strip->currentIndex(), c.tab);
    }
}

}  // namespace
