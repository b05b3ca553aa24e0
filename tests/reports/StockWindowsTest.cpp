// The Stock List window, the stock level window and the expiry alert, driven
// offscreen with real keys and clicks over the stock book of StockFixture.

#include "ProductNames.h"
#include "StockFixture.h"

#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/RawPrint.h"
#include "platform/Settings.h"
#include "reports/DetailFile.h"
#include "reports/FrmReport.h"
#include "reports/frmExpiry.h"
#include "reports/frmStockList.h"
#include "reports/frmStockReOrder.h"
#include "support/PreviewPdf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

QStringList items(const BCombo* list) {
    QStringList out;
    for (int i = 0; i < list->ListCount(); ++i) out << list->List(i);
    return out;
}

void pick(BCombo* list, const QString& text) { list->setListIndex(list->ListTextIndex(text)); }

// The detail rows a viewer holds.
QStringList viewerRows(FrmReport* r) {
    const DetailFile& f = r->model().detailFile();
    QStringList rows;
    for (const QString& line : f.readLines(1, f.count())) rows << DetailRecord::parse(line).cells.join(QLatin1Char('|'));
    return rows;
}

}  // namespace

class StockWindowsTest : public StockFixture {
protected:
    frmStockList* openList() { return open(new frmStockList, 80); }
    frmStockReOrder* openLevel() {
        auto* w = open(new frmStockReOrder, 81);
        w->setWindowTitle(QStringLiteral("Stock Level"));
        return w;
    }
    // A click on the control; an option or check box is clicked on its mark,
    // since the box may stand wider than its caption.
    static void click(QWidget* w) {
        if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w))
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        else
            QTest::mouseClick(w, Qt::LeftButton);
        pump();
    }
    // The one viewer a Show opened: its report id and rows.
    static std::pair<int, QStringList> shown() {
        const QList<FrmReport*> r = reports();
        if (r.size() != 1) return {-int(r.size()), {}};
        std::pair<int, QStringList> out{r.first()->model().WindowReportId, viewerRows(r.first())};
        delete r.first();
        return out;
    }
};

// The window opens on the Product tab, all products and batch-wise, its pick
// lists filled; the tabs the company does not use are not offered. Show then
// gives the batch-wise list of all products, once in a new viewer each time.
TEST_F(StockWindowsTest, StockListOpensReadyForAllProductsBatchWise) {
    frmStockList* w = openList();
    EXPECT_EQ(w->windowTitle(), "Stock List");
    EXPECT_EQ(w->sstProduct->currentIndex(), frmStockList::ProductTab);
    EXPECT_TRUE(w->optAll->isChecked());
    EXPECT_TRUE(w->chkBatchwise->isChecked());
    for (QWidget* off : std::initializer_list<QWidget*>{w->txtProduct, w->cmdBrowse, w->bnPGroup, w->bcManufacturer,
                                                        w->bcDistributor, w->BCshelf})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(w->bnPDepot->isEnabled());
    EXPECT_EQ(w->bnPDepot->ListIndex(), -1);
    EXPECT_TRUE(w->optAllManu->isChecked() && w->optAllDist->isChecked() && w->optAllShelfs->isChecked());
    EXPECT_EQ(items(w->bcManufacturer), (QStringList{"Alkem", "Cipla", "Zydus"}));
    EXPECT_EQ(items(w->bcDistributor), (QStringList{"Alpha Dist", "Beta Dist"}));
    EXPECT_EQ(items(w->bnPDepot).size(), 2);
    EXPECT_EQ(items(w->BCshelf).size(), 3);
    EXPECT_EQ(items(w->bnPGroup).size(), 2);
    for (int tab : {frmStockList::GroupTab, frmStockList::AllTab}) EXPECT_FALSE(w->sstProduct->isTabVisible(tab));
    for (int tab : {frmStockList::ManufacturerTab, frmStockList::DepotTab}) EXPECT_TRUE(w->sstProduct->isTabVisible(tab));

    click(w->cmdOk);
    click(w->cmdOk);
    ASSERT_EQ(reports().size(), 2) << "each Show opens a viewer of its own";
    for (FrmReport* r : reports()) {
        // The loading label as the last product left it.
        EXPECT_EQ(r->findChild<QLabel*>(QStringLiteral("lblLoading"))->text(),
                  QStringLiteral("Loading...(6 of 6 records)\r\n100% Complete"));
        EXPECT_EQ(r->model().WindowReportId, 169);
        EXPECT_EQ(viewerRows(r).size(), 8);
        EXPECT_EQ(viewerRows(r).first(), "1|P01|Aspirin|Tablets|A1|29/Feb/2024|4|Expired");
    }
    // The viewer's Refresh builds the list again from the window's present choices.
    w->chkBatchwise->setChecked(false);
    QPointer<FrmReport> old(reports().first());
    QTest::keyClick(old.data(), Qt::Key_F5);
    QTRY_VERIFY(old.isNull());
    bool perProduct = false;
    for (FrmReport* r : reports()) perProduct = perProduct || r->model().WindowReportId == 308;
    EXPECT_TRUE(perProduct);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    gBlnManufacturer = gBlnDepot = false;
    frmStockList* plain = openList();
    EXPECT_FALSE(plain->sstProduct->isTabVisible(frmStockList::ManufacturerTab));
    EXPECT_FALSE(plain->sstProduct->isTabVisible(frmStockList::DepotTab));
    EXPECT_TRUE(plain->sstProduct->isTabVisible(frmStockList::ShelfTab));
}

// Every tab and option, per product and batch-wise, shows the list it names.
TEST_F(StockWindowsTest, EveryTabAndOptionShowsItsList) {
    struct Case {
        const char* what;
        std::function<void(frmStockList*)> set;
        int reportId;
        QString firstRow;
    };
    const QList<Case> cases{
        {"one product", [](frmStockList* w) {
             click(w->optProduct);
             w->txtProduct->setText("Bandage");
         }, 172, "|||Total|0|"},
        {"a group per product", [](frmStockList* w) {
             click(w->optGroup);
             pick(w->bnPGroup, "Syrups");
             w->chkBatchwise->setChecked(false);
         }, 170, "1|P03|Cough Syrup With Honey And Lemon|40000|40000"},
        {"all manufacturers", [](frmStockList* w) { w->sstProduct->setCurrentIndex(frmStockList::ManufacturerTab); },
         118, "||||||"},
        {"one manufacturer", [](frmStockList* w) {
             w->sstProduct->setCurrentIndex(frmStockList::ManufacturerTab);
             click(w->optSingleManu);
             pick(w->bcManufacturer, "Zydus");
         }, 118, "1|P02|Aspirin|B1|31/Dec/2030|5.5|"},
        {"all distributors per product", [](frmStockList* w) {
             w->sstProduct->setCurrentIndex(frmStockList::DistributorTab);
             w->chkBatchwise->setChecked(false);
         }, 170, "||||"},
        {"one distributor", [](frmStockList* w) {
             w->sstProduct->setCurrentIndex(frmStockList::DistributorTab);
             click(w->optSingleDistrib);
             pick(w->bcDistributor, "Alpha Dist");
         }, 118, "1|P01|Aspirin|A1|29/Feb/2024|4|Expired"},
        {"every shelf", [](frmStockList* w) { w->sstProduct->setCurrentIndex(frmStockList::ShelfTab); }, 303,
         "P01|Aspirin|Rack A|A1|29/Feb/2024|4|Expired"},
        {"one shelf", [](frmStockList* w) {
             w->sstProduct->setCurrentIndex(frmStockList::ShelfTab);
             click(w->optSingleShelf);
             w->BCshelf->setText("  Rack B ");
         }, 303, "P02|Aspirin|Rack B|B1|31/Dec/2030|5.5|"},
        {"a depot", [](frmStockList* w) {
             w->sstProduct->setCurrentIndex(frmStockList::DepotTab);
             pick(w->bnPDepot, "Branch");
         }, 321, "Aspirin|A3|30/Apr/2024|10|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmStockList* w = openList();
        c.set(w);
        click(w->cmdOk);
        const auto [id, rows] = shown();
        EXPECT_EQ(id, c.reportId);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.first(), c.firstRow);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        w->close();
    }
}

// A missing choice, or a list with nothing in it, is refused with its message
// (the window's caption, or the program's title) and the focus on the choice;
// no viewer opens. Without the Show right nothing is built.
TEST_F(StockWindowsTest, StockListRefusesWhatItCannotShow) {
    struct Case {
        const char* what;
        std::function<void(frmStockList*)> set;
        QString message, title;
        const char* focus;
    };
    const QList<Case> cases{
        {"no product typed", [](frmStockList* w) { click(w->optProduct); }, "Enter a product", "Stock List", "txtProduct"},
        {"no group", [](frmStockList* w) { click(w->optGroup); }, "Select a group", "Stock List", "bnPGroup"},
        {"no depot", [](frmStockList* w) { w->sstProduct->setCurrentIndex(frmStockList::DepotTab); }, "Select a depot",
         "Stock List", "bnPDepot"},
        {"no manufacturer", [](frmStockList* w) {
             w->sstProduct->setCurrentIndex(frmStockList::ManufacturerTab);
             click(w->optSingleManu);
             w->bcManufacturer->setText("");
         }, "Select a Valid Manufacturer", "Stock List", "bcManufacturer"},
        // A name no entry carries names no one: nothing to list.
        {"a manufacturer of no entry", [](frmStockList* w) {
             w->sstProduct->setCurrentIndex(frmStockList::ManufacturerTab);
             click(w->optSingleManu);
             w->bcManufacturer->setText("Nobody");
         }, "No record.", "Stock List", "bcManufacturer"},
        {"a manufacturer with nothing", [](frmStockList* w) {
             w->sstProduct->setCurrentIndex(frmStockList::ManufacturerTab);
             click(w->optSingleManu);
             pick(w->bcManufacturer, "Alkem");
         }, "No record.", "Stock List", "bcManufacturer"},
        {"no distributor", [](frmStockList* w) {
             w->sstProduct->setCurrentIndex(frmStockList::DistributorTab);
             click(w->optSingleDistrib);
         }, "Select a Valid Distributor", "Stock List", "bcDistributor"},
        {"a distributor of no entry", [](frmStockList* w) {
             w->sstProduct->setCurrentIndex(frmStockList::DistributorTab);
             click(w->optSingleDistrib);
             w->bcDistributor->setText("  ");
         }, "No record.", "Stock List", "bcDistributor"},
        {"a shelf of blanks", [](frmStockList* w) {
             w->sstProduct->setCurrentIndex(frmStockList::ShelfTab);
             click(w->optSingleShelf);
             w->BCshelf->setText("   ");
         }, "Select Shelf.", "Stock List", "BCshelf"},
        {"an empty shelf", [](frmStockList* w) {
             w->sstProduct->setCurrentIndex(frmStockList::ShelfTab);
             click(w->optSingleShelf);
             pick(w->BCshelf, "Empty Rack");
         }, "No record.", "Corvena", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmStockList* w = openList();
        c.set(w);
        messages.clear();
        titles.clear();
        click(w->cmdOk);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(titles, QStringList{c.title});
        if (c.focus) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        }
        EXPECT_TRUE(reports().isEmpty());
        w->close();
    }

    frmStockList* w = openList();
    loginWithoutRights();
    messages.clear();
    click(w->cmdOk);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_TRUE(reports().isEmpty());
}

// A list that fails, before its viewer opens or on its way into it, shows
// why under the window's caption and leaves no viewer behind.
TEST_F(StockWindowsTest, AListThatFailsShowsWhyAndLeavesNoViewer) {
    struct Case {
        const char* what;
        const char* away;  // the table taken away while the list is built
        QString setting;
        bool perProduct;
        QString message;
    };
    const QList<Case> cases{
        {"a near-expiry setting that cannot be read", nullptr, "10", true, "Invalid procedure call or argument"},
        {"the batches cannot be read", "ProductBatch", "1-0", false, ""},
        {"the viewer cannot read the report's columns", "rptdetails", "1-0", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmStockList* w = openList();
        w->chkBatchwise->setChecked(!c.perProduct);
        gShortExpiring = c.setting;
        if (c.away) conn().execute(QStringLiteral("RENAME TABLE %1 TO away_table").arg(QLatin1String(c.away)));
        OnExit back([&] {
            if (c.away) conn().execute(QStringLiteral("RENAME TABLE away_table TO %1").arg(QLatin1String(c.away)));
        });
        messages.clear();
        titles.clear();
        click(w->cmdOk);
        ASSERT_EQ(messages.size(), 1);
        if (!c.message.isEmpty()) EXPECT_EQ(messages.first(), c.message);
        else EXPECT_TRUE(messages.first().contains(QLatin1String(c.away), Qt::CaseInsensitive))
            << messages.first().toStdString();
        EXPECT_EQ(titles, QStringList{"Stock List"});
        pump();
        EXPECT_TRUE(reports().isEmpty());
        w->close();
    }
}

// Keys: Enter or Tab on the tab strip goes to the tab's first control, the
// pick lists' Enter and the "All" options' Enter or Tab to Show; the product
// box takes capitals (a 9 is a 9), turns a code into its product's name and
// browses on F2; Esc closes the window.
TEST_F(StockWindowsTest, StockListKeys) {
    ProductNames* products = nullptr;
    registerLookupLists([&] { return products = new ProductNames(conn()); }, {});
    struct Unregister {
        ~Unregister() { registerLookupLists({}, {}); }
    } unregister;
    frmStockList* w = openList();
    w->sstProduct->setCurrentIndex(frmStockList::ManufacturerTab);
    w->sstProduct->tabBar()->setFocus();
    QTest::keyClick(w->sstProduct->tabBar(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->optAllManu);
    QTest::keyClick(w->optAllManu, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->cmdOk);

    w->sstProduct->setCurrentIndex(frmStockList::ProductTab);
    w->sstProduct->tabBar()->setFocus();
    QTest::keyClick(w->sstProduct->tabBar(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->optAll);
    click(w->optGroup);
    w->bnPGroup->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->cmdOk);

    click(w->optProduct);
    w->txtProduct->setFocus();
    QTest::keyClicks(w->txtProduct, "p9");
    EXPECT_EQ(w->txtProduct->text(), "P9");
    EXPECT_EQ(QApplication::focusWidget(), w->txtProduct) << "the digit 9 does not move on";
    w->txtProduct->clear();
    QTest::keyClicks(w->txtProduct, "p05");
    QTest::keyClick(w->txtProduct, Qt::Key_Return);
    pump();
    EXPECT_NE(QApplication::focusWidget(), w->txtProduct);
    EXPECT_EQ(w->txtProduct->text(), "Drops For Eyes And Ears Daily");
    products->pick = "Bandage";
    w->txtProduct->setFocus();
    QTest::keyClick(w->txtProduct, Qt::Key_F2);
    EXPECT_EQ(w->txtProduct->text(), "Bandage");
    w->chkBatchwise->setFocus();
    QTest::keyClick(w->chkBatchwise, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->cmdOk);

    QPointer<frmStockList> guard(w);
    QTest::keyClick(w->cmdOk, Qt::Key_Escape);
    pump();
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(reports().isEmpty());
}

// The stock level window: a list kind and a scope must be chosen; each kind
// and scope shows its list, the negative lists batch-wise or per product as
// the box says.
TEST_F(StockWindowsTest, StockLevelShowsTheChosenList) {
    moveABatchItsProductLacks();
    frmStockReOrder* w = openLevel();
    EXPECT_TRUE(w->optAll->isChecked());
    EXPECT_FALSE(w->txtProduct->isEnabled());
    EXPECT_FALSE(w->bnPGroup->isEnabled());
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select an option"});
    EXPECT_EQ(titles, QStringList{"Stock Level"});
    click(w->optProduct);
    click(w->optBelowMin);
    messages.clear();
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Enter a product"});
    EXPECT_EQ(QApplication::focusWidget(), w->txtProduct);
    w->txtProduct->setText("Aspirin");
    click(w->optGroup);
    EXPECT_EQ(w->txtProduct->text(), "") << "choosing a group empties the product box";
    messages.clear();
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select a group"});
    EXPECT_TRUE(reports().isEmpty());
    messages.clear();

    struct Case {
        QRadioButton* kind;
        std::function<void()> scope;
        bool batchwise;
        int reportId;
        QStringList rows;
    };
    const QList<Case> cases{
        {w->optBelowMin, [w] { click(w->optAll); }, true, 120,
         {"P01|Aspirin|72|80|8", "P04|Bandage|0|0|0", "P05|Drops For Eyes And Ears Daily|-3|2|5"}},
        {w->optAboveMax, [w] { click(w->optGroup); pick(w->bnPGroup, "Tablets"); }, false, 405,
         {"P01|Aspirin|72|60|12", "P02|Aspirin|5.5|5.5|0"}},
        {w->optReOrderDetails, [w] { click(w->optProduct); w->txtProduct->setText("Bandage"); }, true, 405,
         {"P04|Bandage|0|0"}},
        {w->optNegativeStock, [w] { click(w->optAll); }, false, 308,
         {"1|P05|Drops For Eyes And Ears Daily|Syrups|-3|-3", "|||Total|-3|"}},
        {w->optNegativeStock, [w] { click(w->optGroup); pick(w->bnPGroup, "Syrups"); }, true, 318,
         {"1|Drops For Eyes And Ears Daily|E1|29/Apr/2024|-3|Near Expiry", "|||Total |-3|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->text().toStdString());
        click(c.kind);
        c.scope();
        w->chkBatchwise->setChecked(c.batchwise);
        w->chkBatchwise->setFocus();
        QTest::keyClick(w->chkBatchwise, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w->cmdShow);
        QTest::keyClick(w->cmdShow, Qt::Key_Space);
        pump();
        const auto [id, rows] = shown();
        EXPECT_EQ(id, c.reportId) << messages.join('\n').toStdString();
        EXPECT_EQ(rows, c.rows);
        w->activateWindow();
        pump();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    loginWithoutRights();
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_TRUE(reports().isEmpty());
}

// The expiry alert lists the batches expiring from today to 29 days ahead,
// each beside its product's whole stock (two batches of one product show the
// same figure, a batch of no stock is listed; a batch expired yesterday or
// expiring 30 days ahead is not); Print hands the list to the print command as
// text, and a print that fails is reported.
TEST_F(StockWindowsTest, ExpiryAlertListsAndPrints) {
    conn().execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, status) "
                                  "VALUES ('P01', 'A0', '2024-03-30', 1), ('P01', 'A5', '2024-04-20', 1)"));
    OnExit dropBatch([] { conn().execute(QStringLiteral("DELETE FROM ProductBatch WHERE batchcode IN ('A0', 'A5')")); });
    QTemporaryDir dir;
    IniFile::setPathOverride(dir.filePath(QStringLiteral("Corvena.ini")));
    OnExit restoreIni([] { IniFile::setPathOverride(QString()); });
    const QString copy = dir.filePath(QStringLiteral("printed"));
    IniFile::write(QStringLiteral("PRINTER"), QStringLiteral("RawCommand"), QStringLiteral("cp {file} ") + copy);
    Restore<QString> keepPort(gPrinterPort);
    gPrinterPort = QStringLiteral("TextQueue");

    auto* w = new frmExpiry;
    open(w, 0);
    RightsHook::actUnder(w, 12);
    EXPECT_EQ(w->windowTitle(), " Expiry         ");
    QStringList rows;
    for (int r = 1; r < w->flxExp->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 5; ++c) cells << w->flxExp->TextMatrix(r, c);
        rows << cells.join('|');
    }
    EXPECT_EQ(rows, (QStringList{"1|Aspirin|A2|70|0", "2|Aspirin|A5|70|20", "3|Cough Syrup With Honey And Lemon|C1|40000|15",
                                 "4|Drops For Eyes And Ears Daily|E1|7|29"}));

    click(w->CmdPrint);
    QFile printed(copy);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly)) << messages.join('\n').toStdString();
    const QByteArray rule(64, '-');
    EXPECT_EQ(printed.readAll(),
              rule + "\r\n"
              "SNo  Product                      Batch          Qty       Days\r\n" + rule + "\r\n"
              "1    Aspirin                      A2             70        0\r\n"
              "2    Aspirin                      A5             70        20\r\n"
              "3    Cough Syrup With Honey And Lemon\r\n"
              "                                  C1             40000     15\r\n"
              "4    Drops For Eyes And Ears DailyE1             7         29\r\n" + rule + "\r\n");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    IniFile::write(QStringLiteral("PRINTER"), QStringLiteral("RawCommand"), QStringLiteral("false {queue} {file}"));
    click(w->CmdPrint);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().endsWith(QLatin1String(RawPrint::kWhereToSetPrinter))) << messages.first().toStdString();

    // With no printer set the list goes to the print preview, drawn as the
    // printer would print it; nothing reaches the print command.
    messages.clear();
    gPrinterPort.clear();
    const auto preview = nextPreviewIntoPdf(dir.filePath(QStringLiteral("expiry.pdf")));
    click(w->CmdPrint);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_TRUE(preview->shown);
    EXPECT_EQ(preview->pages, 1);
    EXPECT_EQ(preview->missing({"SNo Product Batch Qty Days", "1 Aspirin A2 70 0", "2 Aspirin A5 70 20",
                                "3 Cough Syrup With Honey And Lemon C1 40000 15", "4 Drops For Eyes And Ears DailyE1 7 29"}),
              QStringList())
        << preview->text().toStdString();

    // Acting under no menu, the list prints nothing.
    RightsHook::actUnder(w, -1);
    messages.clear();
    QFile::remove(copy);
    click(w->CmdPrint);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});

    // Two years on no batch expires within the month: the alert opens empty
    // and Print sends nothing and says nothing.
    Clock::setToday(QDate(2026, 3, 31));
    IniFile::write(QStringLiteral("PRINTER"), QStringLiteral("RawCommand"), QStringLiteral("cp {file} ") + copy);
    gPrinterPort = QStringLiteral("TextQueue");
    auto* empty = new frmExpiry;
    open(empty, 0);
    RightsHook::actUnder(empty, 12);
    EXPECT_EQ(empty->flxExp->Rows(), 1);
    messages.clear();
    click(empty->CmdPrint);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}
