#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "platform/Settings.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QPrinterInfo>

#include <functional>
#include <map>

class CompanySettingsTest : public CompanyDbTest {
protected:
    void SetUp() override { conn().clearErrors(); }
    void TearDown() override {
        // Put the template's values back for the next test.
        for (const auto& [name, value] : changed)
            conn().execute("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ?", {value, name});
        for (const QString& name : added) conn().execute("DELETE FROM ParamList WHERE ParamName = ?", {name});
        for (const auto& [name, row] : removed)
            conn().execute("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES (?, ?, ?)",
                           {name, row.first, row.second});
        conn().execute("UPDATE taxmaster SET isenabled = IF(taxcode IN (3, 6, 7), 1, 0)");
        conn().execute("DELETE FROM company");
        conn().execute("INSERT INTO company (CompName, TaxApplicable, Distributor) VALUES ('Default Company.', 1, 0)");
        // And the template's settings into the program state: a day closing a
        // case switched on would otherwise lock the next suites' edits after
        // the closing time.
        LoadCompanySettings(conn());
    }
    // Stores a value (QVariant() for Null) under an existing key.
    void set(const QString& name, const QVariant& value) {
        const QVariant old = conn().scalar("SELECT ParamValue FROM ParamList WHERE ParamName = ?", {name});
        changed.emplace(name, old);
        conn().execute("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ?", {value, name});
    }
    void add(const QString& name, int type, const QVariant& value) {
        conn().execute("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES (?, ?, ?)", {name, type, value});
        added << name;
    }
    void remove(const QString& name) {
        Recordset rs = conn().openRecordset("SELECT ParamType, ParamValue FROM ParamList WHERE ParamName = ?", {name});
        if (!rs.eof()) removed.emplace(name, std::make_pair(rs.value(0), rs.value(1)));
        conn().execute("DELETE FROM ParamList WHERE ParamName = ?", {name});
    }
    std::map<QString, QVariant> changed;
    QStringList added;
    std::map<QString, std::pair<QVariant, QVariant>> removed;
};

TEST_F(CompanySettingsTest, TemplateCompanyLoads) {
    LoadCompanySettings(conn());
    EXPECT_EQ(gDecimalPlaces, 2);
    EXPECT_TRUE(gAutoPCode);
    EXPECT_TRUE(gRoundOff);
    EXPECT_TRUE(gBlnOpBal);  // stored "-1"
    EXPECT_TRUE(gBlnDosage);
    EXPECT_EQ(gDosLang, "English");
    EXPECT_EQ(gDefaultDepot, 1);
    EXPECT_EQ(gShortExpiring, "1-0");
    EXPECT_EQ(gDayClosing, QTime(18, 0));
    EXPECT_EQ(gDbVersion, "2.3.1008");
    EXPECT_FALSE(gBlnEditLock);
    EXPECT_EQ(gBlockDate, "01/Apr/2026");
    EXPECT_EQ(gCompName, "Default Company.");  // the company row wins over COMPNAME
    EXPECT_TRUE(gTaxApplicable);
    EXPECT_FALSE(gCompDistributor);
    EXPECT_TRUE(gVatEnabled);
    EXPECT_TRUE(gTaxInfo.VatSlabs);
    EXPECT_EQ(gCessLabel, "CESS");
    EXPECT_TRUE(gTaxLabel1.isEmpty());  // codes 0-2 are off
    EXPECT_EQ(gTaxName1, GetSetting("Standard", "Tax1", "Tax 1"));

    LoadSettingsReload(conn());
    EXPECT_EQ(gPeriodFrom, QDate(2026, 4, 1));
    EXPECT_EQ(gPeriodTo, QDate(2027, 3, 31));
    EXPECT_TRUE(gSalesFree);
    EXPECT_TRUE(gPurFree);
    EXPECT_EQ(gNStock, 1);
    EXPECT_EQ(gDefSalesRate, "SalesRate");
    EXPECT_TRUE(gBlnManufacturer);
}

TEST_F(CompanySettingsTest, ReadingRules) {
    struct Case {
        const char* key;
        QVariant value;
        std::function<QString()> field;
        const char* expected;
    } cases[] = {
        {"AUTOPCODE", "", [] { return QString::number(gAutoPCode); }, "1"},
        {"AUTOPCODE", " 0 ", [] { return QString::number(gAutoPCode); }, "0"},
        {"AUTOPCODE", QVariant(), [] { return QString::number(gAutoPCode); }, "1"},
        {"ShortExpiring", "   ", [] { return gShortExpiring; }, "1-0"},
        {"ShortExpiring", QVariant(), [] { return gShortExpiring; }, "1-0"},
        {"ShortExpiring", " 2-1", [] { return gShortExpiring; }, " 2-1"},
        {"DECIMALPLACES", "0", [] { return QString::number(gDecimalPlaces); }, "3"},
        {"DECIMALPLACES", "5", [] { return QString::number(gDecimalPlaces); }, "3"},
        {"DECIMALPLACES", "", [] { return QString::number(gDecimalPlaces); }, "3"},
        {"DECIMALPLACES", QVariant(), [] { return QString::number(gDecimalPlaces); }, "3"},
        {"DECIMALPLACES", "2.5", [] { return QString::number(gDecimalPlaces); }, "2"},
        {"DECIMALPLACES", "1", [] { return QString::number(gDecimalPlaces); }, "1"},
        {"BLNDEPOT", "", [] { return QString::number(gBlnDepot); }, "0"},
        {"BLNDEPOT", "2abc", [] { return QString::number(gBlnDepot); }, "1"},
        {"BLNAREA", "-1", [] { return QString::number(gBlnArea); }, "1"},
        {"blnchkcredit", "-2", [] { return QString::number(gBlnChkCredit); }, "2"},
        {"blneditlock", " True ", [] { return QString::number(gBlnEditLock); }, "1"},
        {"editlockdays", "30 days", [] { return QString::number(gEditLockDays); }, "30"},
        {"Depot", "7x", [] { return QString::number(gDefaultDepot); }, "7"},
        {"CURRENCY", "  Rupees ", [] { return gCurrencyName; }, "Rupees"},
        {"COMPADD", " main road\rcity ", [] { return gCompAddress; }, "MAIN ROAD CITY"},
        {"BLNRAISEDM4SR", "true", [] { return QString::number(gBlnRaiseDm4Sr); }, "1"},
        {"FontSize", "0", [] { return QString::number(gFontSize); }, "8"},
        {"FontSize", "10", [] { return QString::number(gFontSize); }, "10"},
        {"FontName", QVariant(), [] { return gFontName; }, "MS Sans Serif"},
        {"FontName", " Arial ", [] { return gFontName; }, "Arial"},
    };
    for (const auto& c : cases) {
        set(c.key, c.value);
        LoadCompanySettings(conn());
        EXPECT_EQ(c.field(), QString::fromLatin1(c.expected)) << c.key << " = '" << c.value.toString().toStdString() << "'";
    }
}

TEST_F(CompanySettingsTest, DayClosingTimeCountsOnlyWhileDayClosingIsOn) {
    set("DAYCLOSING", "07:30 PM");
    set("BLNDAYCLOSING", "0");
    LoadCompanySettings(conn());
    EXPECT_EQ(gDayClosing, QTime(18, 0));
    set("BLNDAYCLOSING", "1");
    LoadCompanySettings(conn());
    EXPECT_TRUE(gBlnDayClosing);
    EXPECT_EQ(gDayClosing, QTime(19, 30));
    set("DAYCLOSING", "31/Jan/2024 08:15:59 PM");
    LoadCompanySettings(conn());
    EXPECT_EQ(gDayClosing, QTime(20, 15));  // seconds dropped
    set("DAYCLOSING", "not a time");
    LoadCompanySettings(conn());
    EXPECT_EQ(gDayClosing, QTime(18, 0));
}

TEST_F(CompanySettingsTest, NothingIsInheritedFromThePreviousCompany) {
    // As if another company had been open before.
    gBlnArea = true;
    gTaxLabel1 = "Old tax";
    gCompVatNo = "OLD";
    gShortExpiring = "9-9";
    gDecimalPlaces = 1;
    gLocalCurrency = "OLD";
    remove("BLNAREA");
    remove("ShortExpiring");
    remove("DECIMALPLACES");
    LoadCompanySettings(conn());
    EXPECT_FALSE(gBlnArea);
    EXPECT_TRUE(gTaxLabel1.isEmpty());
    EXPECT_TRUE(gCompVatNo.isEmpty());
    EXPECT_TRUE(gLocalCurrency.isEmpty());
    EXPECT_EQ(gShortExpiring, "1-0");
    EXPECT_EQ(gDecimalPlaces, 3);

    gSalesFree = true;
    gPeriodFrom = QDate(2000, 1, 1);
    remove("salesfree");
    remove("periodfrom");
    LoadSettingsReload(conn());
    EXPECT_FALSE(gSalesFree);
    EXPECT_FALSE(gPeriodFrom.isValid());
}

// The reload compares a row's name in any case but as stored: a name with a
// blank before it names no key and changes nothing.
TEST_F(CompanySettingsTest, TheReloadTakesNamesUntrimmed) {
    remove("nstock");
    add(" nstock", 2, "2");
    gNStock = 1;
    LoadSettingsReload(conn());
    EXPECT_EQ(gNStock, 0) << "' nstock' is not nstock";
    remove(" nstock");
    add("NStock", 2, "2");
    LoadSettingsReload(conn());
    EXPECT_EQ(gNStock, 2) << "a name in another case is the key";
}

TEST_F(CompanySettingsTest, AReadErrorNamesTheKeyAndChangesNothing) {
    LoadCompanySettings(conn());
    gCompName = "Still the old company";
    const bool anySupplierBefore = gBlnAnySupplier;
    set("BLNANYSUPPLIER", anySupplierBefore ? "0" : "1");  // sorts before the faulty key

    struct Case {
        const char* key;
        QVariant value;
    } faults[] = {
        {"BLNPURDUE", ""},          {"BLNPURDUE", "yes"},   {"blnopbal", QVariant()}, {"Salesman", QVariant()},
        {"exceedbudget", "300"},    {"BLNRAISEDM4SR", "maybe"}, {"blneditlock", QVariant()},
        {"editlocktype", "-1"},     {"DECIMALPLACES", "2x"},
    };
    for (const auto& c : faults) {
        const QVariant old = conn().scalar("SELECT ParamValue FROM ParamList WHERE ParamName = ?", {c.key});
        set(c.key, c.value);
        try {
            LoadCompanySettings(conn());
            ADD_FAILURE() << c.key << " did not fail";
        } catch (const SettingsReadError& e) {
            EXPECT_EQ(e.key().toUpper(), QString::fromLatin1(c.key).toUpper());
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.key), Qt::CaseInsensitive));
        }
        EXPECT_EQ(gCompName, "Still the old company") << c.key;
        EXPECT_EQ(gBlnAnySupplier, anySupplierBefore) << c.key;
        conn().execute("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ?", {old, c.key});
    }

    // The reload alike.
    LoadSettingsReload(conn());
    const QDate periodBefore = gPeriodFrom;
    set("periodto", "31/Feb/2027");
    EXPECT_THROW(LoadSettingsReload(conn()), SettingsReadError);
    EXPECT_EQ(gPeriodFrom, periodBefore);
}

TEST_F(CompanySettingsTest, TaxColumnsAndCompanyRow) {
    conn().execute("UPDATE taxmaster SET isenabled = 1 WHERE taxcode IN (0, 2)");
    conn().execute("UPDATE taxmaster SET isenabled = 0 WHERE taxcode IN (3, 6, 7)");
    conn().execute("UPDATE company SET CompName = 'Medi Shop', Address = 'Line 1\r\nLine 2', VAT = NULL, "
                   "KGST = 'K-1', Distributor = 1, LocalCurrency = 'INR'");
    LoadCompanySettings(conn());
    EXPECT_EQ(gTaxLabel1, "Tax1");
    EXPECT_TRUE(gTaxLabel2.isEmpty());
    EXPECT_EQ(gTaxInfo.Tax3Label, "Tax3");
    EXPECT_FALSE(gVatEnabled);
    EXPECT_FALSE(gTaxInfo.VatSlabs);
    EXPECT_TRUE(gCessLabel.isEmpty());
    EXPECT_EQ(gCompName, "Medi Shop");
    EXPECT_EQ(gCompAddress, "Line 1 Line 2");
    EXPECT_TRUE(gCompVatNo.isEmpty());
    EXPECT_EQ(gCompKgstNo, "K-1");
    EXPECT_TRUE(gCompDistributor);
    EXPECT_EQ(gLocalCurrency, "INR");

    // Without a company row the ParamList name and address stay.
    conn().execute("DELETE FROM company");
    set("COMPNAME", " medi shop ");
    set("COMPADD", "a\nb");
    LoadCompanySettings(conn());
    EXPECT_EQ(gCompName, "MEDI SHOP");
    EXPECT_EQ(gCompAddress, "A\nB");
}

TEST_F(CompanySettingsTest, ReloadRules) {
    set("periodfrom", "01/Apr/2023");
    set("defsalesrate", "  ");
    set("nstock", "2");
    remove("salesfree");
    add("SalesFree", 2, "1");  // names compare in lower case
    LoadSettingsReload(conn());
    EXPECT_EQ(gPeriodFrom, QDate(2023, 4, 1));
    EXPECT_EQ(gDefSalesRate, "SalesRate");
    EXPECT_EQ(gNStock, 2);
    EXPECT_TRUE(gSalesFree);

    set("defsalesrate", "MRP");
    set("periodfrom", "01/04/2023");  // the short date form the period window writes
    LoadSettingsReload(conn());
    EXPECT_EQ(gDefSalesRate, "MRP");
    EXPECT_EQ(gPeriodFrom, QDate(2023, 4, 1));

    set("SalesFree", "");
    EXPECT_THROW(LoadSettingsReload(conn()), SettingsReadError);
}

TEST_F(CompanySettingsTest, APrinterThatIsNotInstalledFallsBackToTheDefaultQueue) {
    // Whatever queues this machine has, none carries this name.
    const QString missing = QStringLiteral("No Such Printer 7f3a");
    ASSERT_TRUE(QPrinterInfo::printerInfo(missing).isNull());
    for (const QString& stored : {missing, QString(), QStringLiteral("  ") + missing}) {
        gPrinterPort = QStringLiteral("left over");
        set(QStringLiteral("PRINTERPORT"), stored);
        LoadCompanySettings(conn());
        EXPECT_EQ(gPrinterPort, QPrinterInfo::defaultPrinterName()) << stored.toStdString();
        EXPECT_EQ(gPrinter.printerName(), QPrinterInfo::defaultPrinter().printerName()) << stored.toStdString();
    }
    // An installed printer is taken with its own queue.
    const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
    if (!installed.isEmpty()) {
        set(QStringLiteral("PRINTERPORT"), installed.first().printerName());
        LoadCompanySettings(conn());
        EXPECT_EQ(gPrinterPort, installed.first().printerName());
    }
}

// After a restore the company row is read again: a column left Null keeps
// what the program held before, a column with a value takes it; without a
// company row all five stay (the name's column cannot be Null).
TEST_F(CompanySettingsTest, AfterARestoreANullCompanyColumnKeepsTheEarlierValue) {
    const auto before = [] {
        gCompName = "Earlier Name";
        gCompAddress = "Earlier Street";
        gLocalCurrency = "INR";
        gCompDistributor = true;
        gTaxApplicable = true;
    };
    conn().execute("UPDATE company SET CompName = 'Restored Name', Address = NULL, LocalCurrency = NULL, "
                   "Distributor = NULL, TaxApplicable = 0");
    before();
    LoadCompanySettingsAfterRestore(conn());
    EXPECT_EQ(gCompName, "Restored Name");
    EXPECT_EQ(gCompAddress, "Earlier Street");
    EXPECT_EQ(gLocalCurrency, "INR");
    EXPECT_TRUE(gCompDistributor);
    EXPECT_FALSE(gTaxApplicable);

    conn().execute("UPDATE company SET Address = 'New\r\nStreet', LocalCurrency = 'AED', Distributor = 0, "
                   "TaxApplicable = NULL");
    before();
    LoadCompanySettingsAfterRestore(conn());
    EXPECT_EQ(gCompAddress, "New Street");
    EXPECT_EQ(gLocalCurrency, "AED");
    EXPECT_FALSE(gCompDistributor);
    EXPECT_TRUE(gTaxApplicable);

    conn().execute("DELETE FROM company");
    before();
    LoadCompanySettingsAfterRestore(conn());
    EXPECT_EQ(gCompName, "Earlier Name");
    EXPECT_EQ(gCompAddress, "Earlier Street");
    EXPECT_EQ(gLocalCurrency, "INR");
    EXPECT_TRUE(gCompDistributor);
    EXPECT_TRUE(gTaxApplicable);

    // The company's own load still starts afresh.
    LoadCompanySettings(conn());
    EXPECT_TRUE(gLocalCurrency.isEmpty());
}
