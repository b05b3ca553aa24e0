#include "OnScreenWindows.h"

#include "sales/frmCounterSales.h"
#include "support/BooksCheck.h"

#include <QLineEdit>
#include <QPushButton>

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

}  // namespace
