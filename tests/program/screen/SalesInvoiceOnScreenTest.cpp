#include "OnScreenWindows.h"

#include "core/controls/NumericText.h"
#include "platform/BCombo.h"
#include "sales/frmnewsales.h"
#include "support/BooksCheck.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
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
        // A medicine with two batches, the first to expire first; VAT 5 % within its MRP.
        const QDate today = QDate::currentDate();
        gConn.execute(QStringLiteral("DELETE FROM productbatch WHERE pcode = '2'"));
        gConn.execute(QStringLiteral("DELETE FROM product WHERE pCode = '2'"));
        gConn.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('2', 'Amoxycillin 250', 'G1')"));
        gConn.execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, salesrate, salesrate2, MRP, "
                                     "PTR, cf, Packing, Stock) VALUES ('2', 'AM01', ?, 75, 78, 84, 70, 10, '10''s', 40), "
                                     "('2', 'AM02', ?, 76, 78, 84, 70, 10, '10''s', 40)"),
                     {today.addYears(2), today.addYears(3)});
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
    w->cboDoctor->setCurrentIndex(w->cboDoctor->findText(QStringLiteral("Dr. Rao")));
    messages.clear();
    ASSERT_TRUE(XUser::click(w->CmdSave, w->CmdSave->rect().center()));
    ASSERT_TRUE(XUser::waitFor([&] {
        return gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI'")).toInt() == 1;
    })) << (messages.empty() ? std::string("no word") : messages.front().text.toStdString());
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT CONCAT_WS('/', COUNT(*), SUM(Qty) + 0, SUM(Rate) + 0) FROM "
                                          "transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
                                          "WHERE m.TransType = 'SI'"))
                  .toString(),
              "4/4.000/302.0000");
    BooksCheck::expectAgreeing(gConn, gConn.databaseName(), "after the invoice");

    // Recalled by its number, the invoice shows every line whole, line 1's code too.
    ASSERT_TRUE(XUser::waitFor([&] { return w->txtBillNo->Text() == QLatin1String("2"); })) << "ready for the next";
    ASSERT_TRUE(XUser::click(w->txtBillNo, QPoint(10, w->txtBillNo->height() / 2)));
    ASSERT_TRUE(XUser::keys({QStringLiteral("End"), QStringLiteral("BackSpace"), QStringLiteral("1"), QStringLiteral("Return")}));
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

}  // namespace
