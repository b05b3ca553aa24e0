#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/ui/clsDays.h"
#include "core/hooks/WindowRegistry.h"
#include "support/BooksCheck.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace {

// The amount-in-words settings of a company, restored after the test.
struct WordSettings {
    QString currency = gCurrencyName, fraction = gFractionName;
    qint16 decimals = gDecimalPlaces;
    WordSettings(const QString& c, const QString& f, qint16 d) {
        gCurrencyName = c;
        gFractionName = f;
        gDecimalPlaces = d;
    }
    ~WordSettings() {
        gCurrencyName = currency;
        gFractionName = fraction;
        gDecimalPlaces = decimals;
    }
};

}  // namespace

TEST(clsDaysLastDay, MonthEndsAndFirstDays) {
    struct Case {
        int month, year;
        const char* last;
        const char* first;
    } cases[] = {
        {2, 2000, "29/Feb/2000", "01/Feb/2000"}, {2, 2024, "29/Feb/2024", "01/Feb/2024"},
        {2, 1900, "28/Feb/1900", "01/Feb/1900"}, {2, 2023, "28/Feb/2023", "01/Feb/2023"},
        {1, 2024, "31/Jan/2024", "01/Jan/2024"}, {4, 2024, "30/Apr/2024", "01/Apr/2024"},
        {11, 2024, "30/Nov/2024", "01/Nov/2024"}, {12, 2024, "31/Dec/2024", "01/Dec/2024"},
        {2, 8, "29/Feb/8", "01/Feb/8"},  // the year as its plain number, and the leap test on it
    };
    clsDays days;
    for (const auto& c : cases) {
        QString first = "unchanged";
        EXPECT_EQ(days.Last_Day(qint16(c.month), qint16(c.year), first), c.last) << c.month << "/" << c.year;
        EXPECT_EQ(first, c.first) << c.month << "/" << c.year;
    }
    for (int month : {0, 13, -1}) {
        QString first = "unchanged";
        EXPECT_EQ(days.Last_Day(qint16(month), 2024, first), "") << month;
        EXPECT_EQ(first, "unchanged") << month;
    }
}

TEST(clsDaysWords, AmountsInRupeesAndPaise) {
    WordSettings s("Rupees", "Paise", 2);
    struct Case {
        double amount;
        const char* words;
    } cases[] = {
        {0, "Zero."},
        {5, "Rupees Five Only"},
        {20, "Rupees Twenty Only"},
        {40, "Rupees Forty Only"},
        {105, "Rupees One Hundred and Five Only"},
        {1000, "Rupees One Thousand Only"},
        {1020, "Rupees One Thousand and Twenty Only"},
        {1200, "Rupees One Thousand and Two Hundred Only"},
        {1234, "Rupees One Thousand Two Hundred and Thirty Four Only"},
        {20000, "Rupees Twenty Thousand Only"},
        {100500, "Rupees One Lakh and Five Hundred Only"},
        {101000, "Rupees One Lakh and One Thousand Only"},
        {12345678, "Rupees One Crore Twenty Three Lakh Forty Five Thousand Six Hundred and Seventy Eight Only"},
        {999999999,
         "Rupees Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred and Ninety Nine Only"},
        {0.50, "Rupees Fifty Paise Only"},
        {0.29, "Rupees Twenty Nine Paise Only"},  // exact in decimal, not 28
        {200.50, "Rupees Two Hundred and Fifty Paise Only"},
        {1234.56, "Rupees One Thousand Two Hundred Thirty Four and Fifty Six Paise Only"},
        {0.00001, "Zero."},        // rounds to 0 at four decimals: no amount
        {0.005, "Rupees Only"},    // the fraction count is cut, not rounded
        {0.99999, "Rupees One Only"},  // 1.0000 at four decimals
        {-5, ""},
        {-0.5, ""},
        // Amounts up to 99,99,99,99,999.99 have words; the count of crores runs to 9999.
        {1000000000, "Rupees One Hundred Crore Only"},
        {10000000000.0, "Rupees One Thousand Crore Only"},
        {12345678901.0,
         "Rupees One Thousand Two Hundred Thirty Four Crore Fifty Six Lakh Seventy Eight Thousand Nine Hundred and "
         "One Only"},
        {99999999999.99,
         "Rupees Nine Thousand Nine Hundred Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred "
         "Ninety Nine and Ninety Nine Paise Only"},
        {100000000000.0, ""},
        {100000000000.5, ""},  // no "Fifty Paise Only" for an amount without words
    };
    clsDays days;
    for (const auto& c : cases)
        EXPECT_EQ(days.sbConvertoWords(Money(c.amount)), c.words) << QString::number(c.amount, 'f', 5).toStdString();
}

TEST(clsDaysWords, DecimalPlacesAndMissingWords) {
    clsDays days;
    {
        WordSettings s("Rupees", "Paise", 3);
        EXPECT_EQ(days.sbConvertoWords(Money::fromText("0.005")), "Rupees Five Paise Only");
        EXPECT_EQ(days.sbConvertoWords(Money::fromText("2.125")), "Rupees Two and One Hundred Twenty Five Paise Only");
    }
    {
        WordSettings s("Rupees", "Paise", 1);
        EXPECT_EQ(days.sbConvertoWords(Money::fromText("0.29")), "Rupees Two Paise Only");
    }
    {
        WordSettings s("", "", 2);
        EXPECT_EQ(days.sbConvertoWords(Money::fromText("5.5")), "Five and Fifty Only");
        EXPECT_EQ(days.sbConvertoWords(Money::fromText("105")), "One Hundred and Five Only");
    }
}

class clsDaysDbTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
    }
};

TEST_F(clsDaysDbTest, CheckStockGivesTheBatchFigureOnTheCompanyConnection) {
    Connection& c = gConn;
    c.execute("DELETE FROM inventory");
    c.execute("DELETE FROM transactiondetail");
    c.execute("DELETE FROM transactionmaster");
    const char* ins = "INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase, Sales) VALUES (?, ?, ?, ?, ?, ?)";
    c.execute(ins, {QDate(2024, 1, 10), "P1", "B1", 1, 100, 30});
    c.execute(ins, {QDate(2024, 2, 10), "P1", "B1", 1, 0, 20});
    c.execute(ins, {QDate(2024, 1, 15), "P1", "B1", 2, 40, 0});
    c.execute(ins, {QDate(2024, 1, 15), "P1", "B2", 1, 500, 0});
    c.execute("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate) VALUES (7, 'SI', 12, '2024-02-10')");
    c.execute("INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, cf) "
              "VALUES (7, 1, 'P1', 2, 1, 'B1', 10)");
    // The batches and the invoice's postings beside them, as the saves keep them.
    c.execute("INSERT IGNORE INTO productbatch (pcode, batchcode, cf) VALUES ('P1', 'B1', 10), ('P1', 'B2', 1)");
    BooksCheck::standRunningStock(c);
    BooksCheck::standPostings(c);
    BooksCheck::standDocumentsByHand(c);

    struct Case {
        QDate date;
        const char* vno;
        const char* type;
        const char* depot;
        int stock;
    } cases[] = {
        {QDate(2024, 1, 31), "", "", "", 110},    // both depots, February not yet
        {QDate(2024, 2, 29), "", "", "", 90},
        {QDate(2024, 2, 29), "", "", "1", 50},    // one depot
        {QDate(2024, 2, 29), "", "", "2", 40},
        {QDate(2023, 12, 31), "", "", "", 0},     // no rows yet
        {QDate(2024, 2, 29), "12", "SI", "1", 71},  // the invoice being saved again gives back 2 x 10 + 1
        {QDate(2024, 2, 29), "12", "SR", "1", 50},  // not a stock-out type
        {QDate(2024, 2, 29), " ", "SI", "1", 50},   // a new invoice
    };
    clsDays days;
    for (const auto& k : cases)
        EXPECT_EQ(days.CheckStock("P1", " B1 ", k.date, k.vno, k.type, k.depot), Quantity(k.stock))
            << k.date.toString().toStdString() << " " << k.vno << k.type << " depot " << k.depot;
}

namespace {

// A window that notes when it closes, and may refuse to.
class LoggedForm : public QWidget {
public:
    LoggedForm(const QString& name, QStringList* log, bool refuse = false) : log_(log), refuse_(refuse) {
        setObjectName(name);
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        log_->append(objectName());
        if (refuse_) e->ignore();
    }

private:
    QStringList* log_;
    bool refuse_;
};

// The main window as sbClose meets it after a login: unlocked menus and buttons,
// windows open, Logout enabled, a caption of its own.
struct LoggedInMain {
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    QToolBar* toolbar = nullptr;
    QAction* logout = nullptr;
    QList<QAction*> menus;
    QStringList closed;
    QList<QPointer<QWidget>> forms;

    LoggedInMain() {
        main.setObjectName("mdiOrbane");
        main.setCentralWidget(area);
        toolbar = main.addToolBar("Menu");
        toolbar->setObjectName("tbMenu");
        QMenu* menu = main.menuBar()->addMenu("Masters");
        for (int id : {101, 102, 500}) {
            QAction* item = menu->addAction(QString("Menu %1").arg(id));
            item->setProperty("menuId", id);
            menus << item;
            toolbar->addAction(QString("Button %1").arg(id))->setObjectName(QString("a%1").arg(id));
        }
        logout = menu->addAction("Logout");
        logout->setObjectName("mnuLogout");
        gLockedMenus = {menus.at(0), menus.at(1)};  // 500 is always allowed
        for (const char* name : {"frmA", "frmB", "frmC"}) {
            auto* form = new LoggedForm(name, &closed);
            area->addSubWindow(form)->show();
            forms << form;
        }
        auto* stubborn = new LoggedForm("frmStubborn", &closed, true);
        area->addSubWindow(stubborn)->show();
        forms << stubborn;
        auto* own = new LoggedForm("frmOwn", &closed);
        own->setAttribute(Qt::WA_DeleteOnClose);
        own->show();
        forms << own;
        main.setWindowTitle("Corvena 2.3 - [ADMIN]");
        main.show();
        WindowRegistry::setMainWindow(&main);
    }
    ~LoggedInMain() {
        WindowRegistry::setMainWindow(nullptr);
        gLockedMenus.clear();
    }
};

}  // namespace

TEST_F(clsDaysDbTest, CloseEndsTheLoggedInState) {
    LoggedInMain m;
    QPointer<QAction> gone = new QAction;
    gLockedMenus << gone;  // a locked item that no longer exists is passed over
    delete gone.data();
    clsDays().sbClose();

    // The MDI windows close from the most recent back; the one that refuses stays.
    ASSERT_GE(m.closed.size(), 5);
    EXPECT_EQ(m.closed.mid(0, 4), QStringList({"frmStubborn", "frmC", "frmB", "frmA"}));
    EXPECT_TRUE(m.closed.contains("frmOwn"));
    EXPECT_TRUE(!m.forms.at(4) || !m.forms.at(4)->isVisible());  // a window of its own
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(!m.forms.at(i) || !m.forms.at(i)->isVisible()) << i;
    EXPECT_TRUE(m.forms.at(3) && m.forms.at(3)->isVisible());
    EXPECT_TRUE(m.main.isVisible());

    for (int i : {0, 1}) {
        EXPECT_FALSE(m.menus.at(i)->isVisible()) << i;
        EXPECT_FALSE(m.menus.at(i)->isEnabled()) << i;
        EXPECT_FALSE(m.toolbar->actions().at(i)->isVisible()) << i;
    }
    EXPECT_TRUE(m.menus.at(2)->isVisible());
    EXPECT_TRUE(m.toolbar->actions().at(2)->isVisible());
    EXPECT_FALSE(m.logout->isEnabled());
    EXPECT_EQ(m.main.windowTitle(), "Corvena 2.3.1008");
}

TEST_F(clsDaysDbTest, CloseWithoutACompanyLeavesTheMenus) {
    LoggedInMain m;
    gConn.close();
    clsDays().sbClose();
    gConn.open(connectionString());

    EXPECT_TRUE(m.menus.at(0)->isVisible());
    EXPECT_TRUE(m.menus.at(0)->isEnabled());
    EXPECT_TRUE(m.toolbar->actions().at(0)->isVisible());
    EXPECT_FALSE(m.logout->isEnabled());
    EXPECT_EQ(m.main.windowTitle(), "Corvena 2.3.1008");
}
