#include "CounterSalesFixture.h"
#include "support/BooksCheck.h"
#include "support/SettledWindows.h"

#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/OwedListRows.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "libs/lookup/ClsAccount.h"
#include "libs/lookup/LookupListModel.h"
#include "libs/lookup/ProductLibrary.h"
#include "libs/lookup/frmListProduct.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "purchase/frmNewPurchaseInvoice.h"
#include "sales/SalesWindows.h"
#include "sales/frmCounterSales.h"
#include "sales/frmDeliveryNote.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// After a save or a cancel the look-up lists show their rows of the party
// and the products as they now stand, read with the window's next read (its
// next number): the window's button sends no more statements with the lists
// loaded than with none. A read that fails leaves the rows to the next one.
class ListRowsAfterSaveTest : public CounterSalesDbTest {
protected:
    static void TearDownTestSuite() {
        registerLookupLists({}, {});
        CounterSalesDbTest::TearDownTestSuite();
    }
    void SetUp() override {
        CounterSalesDbTest::SetUp();
        conn().execute(QStringLiteral("UPDATE SlabDet SET StartDate = '2000-01-01', EndDate = '2099-12-31'"));
        conn().execute(QStringLiteral("UPDATE ProductBatch SET Packing = IF(batchcode = 'A1', '10s', 'Pcs'), status = 1"));
        // The purchase side of Soap: VAT 5 % (slab 904).
        conn().execute(QStringLiteral("INSERT INTO SlabDet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                                      "(904, 1, '2000-01-01', '2099-12-31', 5)"));
        conn().execute(QStringLiteral("INSERT INTO ProductSlab (pcode, purchase, vat, CessOn) VALUES ('N1', 1, 904, 0)"));
        conn().execute(QStringLiteral("REPLACE INTO ParamList (ParamName, ParamType, ParamValue) VALUES "
                                      "('Cash', 4, 'CA'), ('DN', 3, '0')"));
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName IN ('PI', 'DN')"));
        conn().execute(QStringLiteral("UPDATE AccountLedger SET Balance = 0"));
        BooksCheck::standOpeningBalances(conn());
        gBlnManufacturer = false;
        gBlnDayClosing = false;
        gBlnEditLock = false;
        gRateEdit = false;
        gBlnMultiSaleRate = false;
        gBlnMultiCurrency = false;
        gExceedBudget = 0;
        gPurFree = true;
        gTaxApplicable = true;
        gRoundOff = false;
        gUserId = QStringLiteral("admin");
        gEmpId = QStringLiteral("E0");
        gPeriodFrom = QDate::currentDate().addYears(-1);
        gPeriodTo = QDate::currentDate().addYears(1);
        registerSalesWindows();
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.text;
            return int(MsgBox::Yes);
        });
        // A look-up list that no step of a case answers is closed, so the case fails rather than hangs.
        listGuard_.setInterval(15000);
        QObject::connect(&listGuard_, &QTimer::timeout, [] {
            frmListProduct* list = frmListProduct::instance();
            if (!list->isVisible()) return;
            ADD_FAILURE() << "the look-up list was left open";
            list->done(QDialog::Rejected);
        });
        listGuard_.start();
    }
    void TearDown() override {
        listGuard_.stop();
        delete w;
        registerLookupLists({}, {});
        MsgBox::setHandler(previous_);
        settleWindows();
        CounterSalesDbTest::TearDown();
    }

    static qint64 questions() {
        return gConn.openRecordset(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).value(1).toLongLong();
    }
    // The statements `act` sends (less the one that counts them).
    static qint64 sent(const std::function<void()>& act) {
        const qint64 before = questions();
        act();
        return questions() - before - 1;
    }
    static void pump() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // The look-up lists made and loaded afresh (on), or none; the window stays the active one.
    void lists(bool on) {
        registerLookupLists({}, {});
        if (on) {
            registerProductLibrary();
            sbLoadNameCaches(gConn);
        }
        pump();
        if (w) {
            w->activateWindow();
            QApplication::setActiveWindow(w);
        }
        pump();
    }
    static QString listedName(const char* product) {
        LookupListModel* list = frmListProduct::instance()->productList();
        const int row = list->findExact(0, QString::fromLatin1(product));
        return row < 0 ? QStringLiteral("no row") : list->cell(row, 1);
    }
    static QString listedBalance(const QString& ledger) {
        LookupListModel* list = frmListProduct::instance()->ledgerList();
        const int row = list->findExact(0, ledger);
        return row < 0 ? QStringLiteral("no row") : list->cell(row, 2);
    }
    static QString storedBalance(const QString& ledger) {
        return ClsAccount::balanceText(
            Money::fromVariant(conn().scalar(QStringLiteral("SELECT Balance FROM AccountLedger WHERE LedCode = ?"), {ledger})));
    }
    template <typename T = QWidget>
    T* child(const char* name) const {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    QWidget* openWindow(const char* name) {
        w = WindowRegistry::window(QString::fromLatin1(name));
        if (!w) return nullptr;
        RightsHook::actUnder(w, 500);  // a menu every login holds
        w->show();
        QApplication::setActiveWindow(w);
        pump();
        return w;
    }
    // Types into the editor lying over the current cell, then Enter.
    static void type(QWidget* editor, const char* text) {
        ASSERT_TRUE(editor && editor->isVisible()) << (editor ? editor->objectName().toStdString() : "no editor");
        QLineEdit* edit = qobject_cast<QLineEdit*>(editor) ? static_cast<QLineEdit*>(editor) : editor->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        edit->selectAll();
        if (*text) QTest::keyClicks(edit, QString::fromLatin1(text));
        QTest::keyClick(edit, Qt::Key_Return);
        pump();
    }
    // Types into whatever has the focus, then Enter (into a drop-down when one is open).
    static void typeFocused(const QString& text) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        if (!text.isEmpty()) {
            QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f, text);
            pump();
        }
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : f, Qt::Key_Return);
        pump();
    }
    // The counter bill's first line: three of N1's batch S1.
    void counterLine() {
        FlexGrid* bill = child<FlexGrid>("flxProduct");
        bill->setFocus();
        bill->setRow(1);
        bill->setCol(frmCounterSales::kCode);
        type(child("TxtCode"), "N1");
        type(child("bcBatch"), "S1");
        type(child("bcUnit"), "");
        type(child("TxtQty"), "3");
    }
    static void enterNumber(QLineEdit* box, int number, Qt::Key key = Qt::Key_Return) {
        QApplication::setActiveWindow(box->window());
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(number));
        QTest::keyClick(box, key);
        pump();
    }

    // A window of the table: opened; a document typed (`enter`) and saved by
    // its buttons (`save`); the stored document of a number shown (`recall`)
    // and cancelled by its button (`cancel`). `ledgers` are those its
    // documents post to.
    struct Window {
        const char* name;
        std::function<QWidget*()> open;
        std::function<void()> enter;
        std::function<void()> save;
        std::function<void(int number)> recall;
        std::function<void()> cancel;
        QStringList ledgers;
    };

    QPointer<QWidget> w;
    QStringList messages;

private:
    MsgBox::Handler previous_;
    QTimer listGuard_;
    Restore<bool, bool, bool, bool, bool, bool, quint8, bool, bool, bool> keep_{
        gBlnManufacturer, gBlnDayClosing, gBlnEditLock, gRateEdit, gBlnMultiSaleRate, gBlnMultiCurrency,
        gExceedBudget,    gPurFree,       gTaxApplicable, gRoundOff};
    Restore<QDate, QDate, QString, QString> keepLogin_{gPeriodFrom, gPeriodTo, gUserId, gEmpId};
};

TEST_F(ListRowsAfterSaveTest, SaveAndCancelUpdateTheListsRowsWithTheNextRead) {
    const Window windows[] = {
        {"counter sales", [this] { return openWindow("frmCounterSales"); },
         [this] { counterLine(); },
         // The bill waits, then is posted.
         [this] {
             click("CmdSave");
             click("cmdpost");
         },
         [this](int number) {
             child<NumericText>("TxtVNo")->setText(QString::number(number));
             EXPECT_TRUE(static_cast<frmCounterSales*>(w.data())->ShowRecord());
         },
         [this] { click("CmdDelete"); },
         {QStringLiteral("SA"), QStringLiteral("CA")}},
        {"purchase invoice",
         [this] {
             auto* p = new frmNewPurchaseInvoice;
             w = p;
             p->resize(1200, 700);
             p->show();
             p->activateWindow();
             QApplication::setActiveWindow(p);
             p->setProperty("menuId", 19);
             pump();
             return p;
         },
         [this] {
             auto* p = static_cast<frmNewPurchaseInvoice*>(w.data());
             if (p->bcDepot->ListIndex() < 0) p->bcDepot->setListIndex(0);
             p->flxProd->setFocus();
             QTest::mouseClick(p->flxProd->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
             p->flxProd->setRow(1);
             p->flxProd->setCol(2);
             pump();
             ASSERT_TRUE(p->TxtCode->isVisible());
             for (const char* cell : {"N1", "S1", "7", "1", "", "40.37", "50", "60", "", ""})
                 typeFocused(QString::fromLatin1(cell));
         },
         [this] { QTest::mouseClick(static_cast<frmNewPurchaseInvoice*>(w.data())->CmdSave, Qt::LeftButton); },
         [this](int number) { enterNumber(static_cast<frmNewPurchaseInvoice*>(w.data())->TxtVNo, number); },
         [this] { QTest::mouseClick(static_cast<frmNewPurchaseInvoice*>(w.data())->cmdBillCancel, Qt::LeftButton); },
         {QStringLiteral("CA")}},
        {"delivery note (the voucher entry frame)",
         [this] {
             QWidget* d = openWindow("frmDeliveryNote");
             if (d) child<QCheckBox>("chkPrint")->setChecked(false);
             return d;
         },
         [this] {
             FlexGrid* grid = child<FlexGrid>("flxProduct");
             grid->setFocus();
             grid->setCol(2);
             type(child("TxtCode"), "N1");
             BCombo* batches = child<BCombo>("bcBatch");
             ASSERT_TRUE(batches->isVisible());
             batches->setListIndex(batches->ListTextIndex(QStringLiteral("S1")));
             QTest::keyClick(batches->lineEdit(), Qt::Key_Return);
             pump();
             type(child<SuperTextbox>("TxtQty"), "2");
         },
         [this] { click("CmdSave"); },
         [this](int number) {
             enterNumber(child<NumericText>("txtBillNo")->findChild<QLineEdit*>(), number, Qt::Key_Tab);
         },
         [this] { click("CmdDelete"); },
         {}},
    };
    int renamed = 0;
    const auto rename = [&] {
        const QString name = QStringLiteral("Soap %1").arg(++renamed);
        conn().execute(QStringLiteral("UPDATE Product SET PName = ? WHERE PCode = 'N1'"), {name});
        return name;
    };
    // The statements of `act` with no lists, and with the lists loaded (the
    // product renamed meanwhile): no more (a window without lists reads what
    // the lists would have answered).
    const auto compare = [&](const Window& win, const std::function<void()>& before, const std::function<void()>& act,
                             const QStringList& steps) {
        before();
        lists(false);
        QString stock = stockOf("N1", "S1");
        const qint64 withoutLists = sent(act);
        EXPECT_NE(stockOf("N1", "S1"), stock) << steps.join(' ').toStdString() << ": done without the lists";
        lists(true);
        const QString name = rename();
        before();
        stock = stockOf("N1", "S1");
        EXPECT_LE(sent(act), withoutLists) << steps.join(' ').toStdString();
        EXPECT_NE(stockOf("N1", "S1"), stock) << steps.join(' ').toStdString() << ": done with the lists";
        EXPECT_EQ(listedName("N1"), name) << steps.join(' ').toStdString();
        for (const QString& ledger : win.ledgers)
            EXPECT_EQ(listedBalance(ledger), storedBalance(ledger)) << ledger.toStdString();
    };
    for (const Window& win : windows) {
        SCOPED_TRACE(win.name);
        lists(true);
        ASSERT_TRUE(win.open()) << "the window opens";
        // The first document makes the counters.
        win.enter();
        win.save();
        compare(win, win.enter, win.save, {"save"});
        // A fourth, so that neither cancelled document is the last.
        win.enter();
        win.save();
        // Documents 2 and 3 cancelled.
        int number = 1;
        compare(win, [&] { win.recall(++number); }, win.cancel, {"cancel"});
        EXPECT_TRUE(messages.filter(QStringLiteral("fail"), Qt::CaseInsensitive).isEmpty())
            << messages.join('\n').toStdString();
        delete w;
        settleWindows();
        messages.clear();
    }
}

// A next read that fails is told once and leaves the lists' rows owed: they
// come with the next read that succeeds, or are read before the list is next
// shown, so the list never goes on with the rows from before the save.
TEST_F(ListRowsAfterSaveTest, AFailedNextReadLeavesTheRowsToTheNextOne) {
    lists(true);
    ASSERT_TRUE(openWindow("frmCounterSales"));
    const auto saveBill = [this] {
        counterLine();
        click("CmdSave");
    };
    const struct {
        const char* name;
        std::function<void()> then;
    } cases[] = {
        {"the next read", [this] { click("CmdClear"); }},
        {"the list shown",
         [] {
             QTimer::singleShot(0, [] { frmListProduct::instance()->done(QDialog::Rejected); });
             gProductCache()->Show();
         }},
    };
    int renamed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = listedName("N1");
        const QString name = QStringLiteral("Soap renamed %1").arg(++renamed);
        conn().execute(QStringLiteral("UPDATE Product SET PName = ? WHERE PCode = 'N1'"), {name});
        // The save stands; the read after it fails.
        conn().execute(QStringLiteral("RENAME TABLE GenericNames TO GenericNames_away"));
        messages.clear();
        saveBill();
        conn().execute(QStringLiteral("RENAME TABLE GenericNames_away TO GenericNames"));
        // Told once (besides the question about the bill's empty row).
        EXPECT_EQ(messages.filter(QStringLiteral("can't be saved")).size() + 1, messages.size())
            << messages.join('\n').toStdString();
        EXPECT_EQ(messages.filter(QStringLiteral("genericnames")).size(), 1) << messages.join('\n').toStdString();
        EXPECT_EQ(text("SELECT COUNT(*) FROM CounterSales"), QString::number(renamed));
        EXPECT_EQ(listedName("N1"), before);
        c.then();
        EXPECT_EQ(listedName("N1"), name);
    }
}

// The rows a read takes are owed no more once it has updated the lists; a
// row owed while that read was out (another save's, after the read was
// made) stays owed for the next read, and the lists show what was read.
TEST_F(ListRowsAfterSaveTest, TheRowsReadGoAndARowOwedMeanwhileStaysOwed) {
    lists(true);
    // The codes the next read would ask, ledgers then products.
    const auto asked = [] {
        QString sql = QStringLiteral("SELECT 0, NULL, NULL, NULL, NULL, NULL FROM DUAL WHERE FALSE");
        QVariantList params;
        OwedListRowsRead().appendParts(sql, params, 1, 2);
        QStringList codes;
        for (const QVariant& p : params) codes << p.toString();
        return codes;
    };
    ASSERT_EQ(asked(), QStringList{});
    OwedListRows::owe({QStringLiteral("CA")}, {QStringLiteral("N1")});
    conn().execute(QStringLiteral("UPDATE Product SET PName = 'Soap read' WHERE PCode = 'N1'"));
    OwedListRowsRead read;
    QString sql = QStringLiteral("SELECT 0, NULL, NULL, NULL, NULL, NULL FROM DUAL WHERE FALSE");
    QVariantList params;
    read.appendParts(sql, params, 1, 2);
    // Owed while the read is out.
    OwedListRows::owe({QStringLiteral("SA")}, {QStringLiteral("M1")});
    const Recordset rs = conn().openRecordset(sql, params);
    for (int r = 0; r < rs.table().rowCount(); ++r) EXPECT_TRUE(read.take(rs.table().row(r)));
    read.apply();
    EXPECT_EQ(listedName("N1"), QStringLiteral("Soap read"));
    EXPECT_EQ(asked(), (QStringList{"SA", "M1"}));
    readOwedListRows(conn());
    EXPECT_EQ(asked(), QStringList{});
}
