#include "OnScreenWindows.h"

#include "sales/frmCounterSales.h"
#include "sales/frmPOS.h"
#include "platform/BCombo.h"
#include "support/BooksCheck.h"
#include "support/Restore.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// Counter Sales as a cashier scans on a real X server: the program's main
// window, the window opened from its menu, the codes sent through xdotool as a
// scanner sends them (digits at speed, then Return) to whatever holds the X
// server's focus. Each wait is bounded.
namespace {

class CounterScanOnScreen : public OnScreenWindows {
protected:
    void SetUp() override {
        OnScreenWindows::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Two products: one whose batch carries a maker's EAN-13, one whose
        // batch carries the program's own number; both within date.
        const QDate today = QDate::currentDate();
        for (const char* t : {"productbatch", "product", "productslab", "countersales"})
            gConn.execute(QStringLiteral("DELETE FROM %1 WHERE PCode IN ('SC1', 'SC2')").arg(QLatin1String(t)));
        gConn.execute(QStringLiteral("DELETE FROM manufacturer WHERE ManfCode = 'SCM'"));
        gConn.execute(QStringLiteral("INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('SCM', 'Heinz India')"));
        gConn.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, manfcode) VALUES "
                                     "('SC1', 'Glucon-D 500g', 'G1', 'SCM'), ('SC2', 'Band-Aid 10s', 'G1', 'SCM')"));
        gConn.execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, salesrate, MRP, PTR, cf, "
                                     "Packing, Stock, barcode) VALUES ('SC1', 'GD7', ?, 187.63, 199, 170, 1, 'Single', 40, "
                                     "8901234567890), ('SC2', 'BA3', ?, 29.47, 32, 27, 1, 'Single', 40, 150)"),
                      {today.addYears(2), today.addYears(2)});
        BooksCheck::standOpeningStock(gConn);
        BooksCheck::standRunningStock(gConn);
    }

    // A code as a scanner sends it: its digits a few milliseconds apart, then Return.
    static bool scan(const QString& code) {
        return XUser::xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("8"), code}) &&
               XUser::xdo({QStringLiteral("key"), QStringLiteral("Return")});
    }
    static QString line(FlexGrid* g, int row) {
        QStringList cells;
        for (int c : {frmCounterSales::kCode, frmCounterSales::kProduct, frmCounterSales::kBatch, frmCounterSales::kQty})
            cells << g->TextMatrix(row, c);
        return cells.join(QLatin1Char('|'));
    }
};

// A maker's EAN-13 scanned into the code box of a line, then the program's own
// label of another batch ("00150"): each line takes its batch, a quantity of
// 1 and its price, and the box waits on the next line for the next scan. The
// bill saves as it shows.
TEST_F(CounterScanOnScreen, AMakersBarCodeScannedTakesItsBatch) {
    frmCounterSales* w = openFromMenu<frmCounterSales>(QStringLiteral("MnuCounterSales"));
    ASSERT_NE(w, nullptr);
    auto* g = w->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
    auto* code = w->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
    auto* save = w->findChild<QPushButton*>(QStringLiteral("CmdSave"));
    ASSERT_TRUE(g && code && save);
    ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, frmCounterSales::kCode)));
    ASSERT_TRUE(XUser::waitFor([&] { return code->hasFocus(); })) << "the code box has the focus";

    ASSERT_TRUE(scan(QStringLiteral("8901234567890")));
    ASSERT_TRUE(XUser::waitFor([&] { return g->Row() == 2 && code->hasFocus(); }))
        << "on to the next line: " << line(g, 1).toStdString();
    EXPECT_EQ(line(g, 1), QStringLiteral("SC1|Glucon-D 500g|GD7|1"));
    EXPECT_EQ(g->TextMatrix(1, frmCounterSales::kMark), QString()) << "the line is whole";
    EXPECT_EQ(g->TextMatrix(1, frmCounterSales::kRate), QStringLiteral("187.63"));
    EXPECT_FALSE(g->TextMatrix(1, frmCounterSales::kAmount).isEmpty());

    ASSERT_TRUE(scan(QStringLiteral("00150")));
    ASSERT_TRUE(XUser::waitFor([&] { return g->Row() == 3 && code->hasFocus(); }))
        << "on to the next line: " << line(g, 2).toStdString();
    EXPECT_EQ(line(g, 2), QStringLiteral("SC2|Band-Aid 10s|BA3|1"));

    messages.clear();
    answers.push_back(MsgBox::Yes);  // the empty line waiting for a scan is left out
    ASSERT_TRUE(XUser::click(save, save->rect().center()));
    ASSERT_TRUE(XUser::waitFor([&] {
        return gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM countersales WHERE PCode IN ('SC1', 'SC2')")).toInt() == 2;
    })) << (messages.empty() ? std::string("no word") : messages.front().text.toStdString());
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', PCode, BatchCode, Qty, Rate) ORDER BY "
                                          "SlNo) FROM countersales WHERE PCode IN ('SC1', 'SC2')"))
                  .toString(),
              QStringLiteral("SC1/GD7/1.0000/187.6300,SC2/BA3/1.0000/29.4700"));
    BooksCheck::expectAgreeing(gConn, gConn.databaseName(), "after the counter bill");
}

// After a save and after a post, the next code scanned goes into the new
// bill's first code cell, as a cashier scans the next customer's goods without
// touching the mouse.
TEST_F(CounterScanOnScreen, AfterASaveAndAPostTheNextScanStartsTheNewBill) {
    frmCounterSales* w = openFromMenu<frmCounterSales>(QStringLiteral("MnuCounterSales"));
    ASSERT_NE(w, nullptr);
    auto* g = w->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
    auto* code = w->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
    ASSERT_TRUE(g && code);
    ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, frmCounterSales::kCode)));
    ASSERT_TRUE(XUser::waitFor([&] { return code->hasFocus(); })) << "the code box has the focus";
    for (const char* button : {"CmdSave", "cmdpost"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(scan(QStringLiteral("00150")));
        ASSERT_TRUE(XUser::waitFor([&] { return g->Row() == 2 && code->hasFocus(); }))
            << "on to the next line: " << line(g, 1).toStdString();
        if (QLatin1String(button) == QLatin1String("cmdpost")) {
            // The bill saved first, the post then taking the waiting bills.
            answers = {MsgBox::Yes};
            auto* save = w->findChild<QPushButton*>(QStringLiteral("CmdSave"));
            ASSERT_TRUE(XUser::click(save, save->rect().center()));
            ASSERT_TRUE(XUser::waitFor([&] { return g->Rows() == 2 && code->hasFocus(); }));
        }
        messages.clear();
        answers.clear();
        if (QLatin1String(button) == QLatin1String("CmdSave"))
            answers.push_back(MsgBox::Yes);  // the empty line waiting for a scan is left out
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_TRUE(XUser::click(b, b->rect().center()));
        ASSERT_TRUE(XUser::waitFor([&] {
            const int waiting =
                gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM countersales WHERE PCode IN ('SC1', 'SC2')")).toInt();
            return g->Rows() == 2 && g->TextMatrix(1, frmCounterSales::kCode).isEmpty() &&
                   waiting == (QLatin1String(button) == QLatin1String("CmdSave") ? 1 : 0);
        })) << "a new bill";
        ASSERT_TRUE(XUser::waitFor([&] { return code->hasFocus(); }))
            << "the code box of line 1 waits: focus on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none"));
        ASSERT_TRUE(scan(QStringLiteral("8901234567890")));
        ASSERT_TRUE(XUser::waitFor([&] { return g->Row() == 2 && code->hasFocus(); }))
            << "the scan took line 1: " << line(g, 1).toStdString();
        EXPECT_EQ(line(g, 1), QStringLiteral("SC1|Glucon-D 500g|GD7|1"));
        // The scanned line given up before the next round.
        answers = {MsgBox::No};
        auto* clear = w->findChild<QPushButton*>(QStringLiteral("CmdClear"));
        ASSERT_TRUE(XUser::click(clear, clear->rect().center()));
        ASSERT_TRUE(XUser::waitFor([&] { return g->TextMatrix(1, frmCounterSales::kCode).isEmpty() && code->hasFocus(); }));
        answers.clear();
    }
    BooksCheck::expectAgreeing(gConn, gConn.databaseName(), "after the counter bills");
}

// Save pressed on a bill with no valid line says so and gives the bill back on
// its first code cell: the next scan goes into line 1 without the mouse.
TEST_F(CounterScanOnScreen, ASaveWithNoValidLineLeavesTheNextScanToLineOne) {
    frmCounterSales* w = openFromMenu<frmCounterSales>(QStringLiteral("MnuCounterSales"));
    ASSERT_NE(w, nullptr);
    auto* g = w->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
    auto* code = w->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
    auto* save = w->findChild<QPushButton*>(QStringLiteral("CmdSave"));
    ASSERT_TRUE(g && code && save);
    messages.clear();
    ASSERT_TRUE(XUser::click(save, save->rect().center()));
    ASSERT_TRUE(XUser::waitFor([&] { return !messages.empty(); })) << "the save says why";
    EXPECT_EQ(messages.front().text, QStringLiteral("No valid entries.The Invoice can't be saved."));
    ASSERT_TRUE(XUser::waitFor([&] { return code->hasFocus(); }))
        << "the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none"));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), int(frmCounterSales::kCode));
    ASSERT_TRUE(scan(QStringLiteral("00150")));
    ASSERT_TRUE(XUser::waitFor([&] { return g->Row() == 2 && code->hasFocus(); }))
        << "the scan took line 1: " << line(g, 1).toStdString();
    EXPECT_EQ(line(g, 1), QStringLiteral("SC2|Band-Aid 10s|BA3|1"));
    answers = {MsgBox::No};
    auto* clear = w->findChild<QPushButton*>(QStringLiteral("CmdClear"));
    ASSERT_TRUE(XUser::click(clear, clear->rect().center()));
    ASSERT_TRUE(XUser::waitFor([&] { return g->TextMatrix(1, frmCounterSales::kCode).isEmpty(); }));
    answers.clear();
}

// The point of sale as a cashier keys it: after a bill saved with F12 (the
// Payment tab open after a card was chosen), a bill put on hold with F9 and
// one taken back with F10, the next code typed goes into the code box. F4
// takes the cashier to the paid box also while a debtor's bill locks it.
TEST_F(CounterScanOnScreen, AtThePointOfSaleTheNextCodeGoesIntoTheCodeBox) {
    gConn.execute(QStringLiteral("DELETE FROM accountledger WHERE LedCode = 'SCD'"));
    gConn.execute(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) "
                                 "VALUES ('SCD', 'Ravi Stores', 9, 0)"));
    frmPOS* w = openFromMenu<frmPOS>(QStringLiteral("mnuPOS"));
    ASSERT_NE(w, nullptr);
    // Bills without a doctor's name.
    const bool doctor = gBlnDoctor;
    gBlnDoctor = false;
    OnExit doctorBack([doctor] { gBlnDoctor = doctor; });
    auto* code = w->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
    auto* qty = w->findChild<QLineEdit*>(QStringLiteral("TxtQty"));
    auto* rate = w->findChild<QLineEdit*>(QStringLiteral("TxtRate"));
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("flxProd"));
    ASSERT_TRUE(code && qty && rate && grid);
    const auto focusName = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none");
    };
    const auto waitForCodeBox = [&](const char* after) {
        return XUser::waitFor([&] { return code->hasFocus() && code->isVisible(); })
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "after " << after << " the focus is on " << focusName();
    };
    // A line keyed: code, Return (batch), Return (quantity), the quantity, Return (unit), Return (rate), Return.
    const auto keyLine = [&](const char* typed) {
        ASSERT_TRUE(XUser::type(QString::fromLatin1(typed)));
        ASSERT_TRUE(XUser::keys({QStringLiteral("Return"), QStringLiteral("Return")}));
        ASSERT_TRUE(XUser::waitFor([&] { return qty->hasFocus(); })) << focusName();
        ASSERT_TRUE(XUser::keys({QStringLiteral("Return"), QStringLiteral("Return")}));
        ASSERT_TRUE(XUser::waitFor([&] { return rate->hasFocus(); })) << focusName();
        const int rows = grid->Rows();
        ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
        ASSERT_TRUE(XUser::waitFor([&] { return grid->Rows() == rows + 1; })) << "the line is written";
    };
    const auto chooseParty = [&](const char* name) {
        ASSERT_TRUE(XUser::key(QStringLiteral("F7")));
        auto* party = w->findChild<BCombo*>(QStringLiteral("bcPartyAcc"));
        ASSERT_TRUE(XUser::waitFor([&] { return party->isAncestorOf(QApplication::focusWidget()); })) << focusName();
        ASSERT_TRUE(XUser::keys({QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(XUser::type(QString::fromLatin1(name)));
        ASSERT_TRUE(XUser::key(QStringLiteral("Tab")));
    };
    const auto cashParty = [&] { chooseParty("Cash"); };
    ASSERT_TRUE(XUser::click(code, code->rect().center()));
    ASSERT_TRUE(waitForCodeBox("the click"));

    // A card bill saved from the Payment tab, first named to a debtor.
    keyLine("SC2");
    if (HasFatalFailure()) return;
    chooseParty("Ravi Stores");
    if (HasFatalFailure()) return;
    auto* paid = w->findChild<QLineEdit*>(QStringLiteral("TxtPaid"));
    ASSERT_TRUE(XUser::waitFor([&] { return paid->isReadOnly(); })) << "a debtor's bill locks the paid box";
    ASSERT_TRUE(XUser::key(QStringLiteral("F4")));
    EXPECT_TRUE(XUser::waitFor([&] { return paid->hasFocus(); })) << "F4: the focus is on " << focusName();
    cashParty();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(XUser::key(QStringLiteral("F6")));
    auto* mode = w->findChild<BCombo*>(QStringLiteral("bcPayMode"));
    ASSERT_TRUE(XUser::waitFor([&] { return mode->isAncestorOf(QApplication::focusWidget()); })) << focusName();
    ASSERT_TRUE(XUser::keys({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(XUser::type(QStringLiteral("Credit Card")));
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    messages.clear();
    ASSERT_TRUE(XUser::key(QStringLiteral("F12")));
    ASSERT_TRUE(XUser::waitFor([&] { return grid->Rows() == 1; }))
        << "saved: " << (messages.empty() ? std::string("no word") : messages.front().text.toStdString());
    ASSERT_TRUE(waitForCodeBox("the save"));
    EXPECT_EQ(w->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex(), 0) << "the General tab";

    // A bill put on hold, named in the box it asks.
    keyLine("SC2");
    if (HasFatalFailure()) return;
    cashParty();
    if (HasFatalFailure()) return;
    WhileModal named([] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()) != nullptr; },
                     {[] {
                         XUser::type(QStringLiteral("Walk-in"));
                         XUser::key(QStringLiteral("Return"));
                     }});
    ASSERT_TRUE(XUser::key(QStringLiteral("F9")));
    ASSERT_TRUE(XUser::waitFor([&] { return grid->Rows() == 1 && named.showings() == 1; })) << "held";
    ASSERT_TRUE(waitForCodeBox("the hold"));
    ASSERT_TRUE(XUser::type(QStringLiteral("SC1")));
    ASSERT_TRUE(XUser::waitFor([&] { return code->text() == QLatin1String("SC1"); })) << code->text().toStdString();
    ASSERT_TRUE(XUser::keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));

    // The held bill taken back from the list.
    WhileModal chosen(
        [] {
            QWidget* m = QApplication::activeModalWidget();
            return m && m->objectName() == QLatin1String("frmPOS_Retrieve");
        },
        {[] {
            auto* take = QApplication::activeModalWidget()->findChild<QPushButton*>(QStringLiteral("CmdRetrieve"));
            XUser::click(take, take->rect().center());
        }});
    ASSERT_TRUE(XUser::key(QStringLiteral("F10")));
    ASSERT_TRUE(XUser::waitFor([&] { return grid->Rows() == 2 && chosen.showings() == 1; })) << "taken back";
    ASSERT_TRUE(waitForCodeBox("the take-back"));
    ASSERT_TRUE(XUser::type(QStringLiteral("SC1")));
    ASSERT_TRUE(XUser::waitFor([&] { return code->text() == QLatin1String("SC1"); })) << code->text().toStdString();
    BooksCheck::expectAgreeing(gConn, gConn.databaseName(), "after the point-of-sale bills");
}

}  // namespace
