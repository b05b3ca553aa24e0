#include "SettingsFixture.h"

#include "core/state/ProgramState.h"
#include "core/state/SettingsCatalogue.h"
#include "settings/CompanyDefaults.h"
#include "settings/ParamList.h"
#include "settings/SettingsSave.h"

#include <gtest/gtest.h>

namespace {

// The settings as the window gives them when nothing is changed: the program
// state read back through the catalogue, the stored tax columns and defaults.
SettingsSave::Change unchanged(Connection& conn) {
    SettingsSave::Change c;
    for (const SettingsCatalogue::Key& k : SettingsCatalogue::keys())
        if (k.current && (k.type == 0 || k.type == 2 || k.type == 7)) c.values.insert(k.name, k.current());
    for (const TaxColumns::Row& r : TaxColumns::stored(conn)) {
        if (r.code < 3) c.taxes.names[r.code] = r.name;
        if (r.code < 7) c.taxes.inUse[r.code] = r.inUse;
        if (r.code == 7) c.taxes.cess = r.inUse;
    }
    c.defaults.cash = CompanyDefaults::stored(conn, QStringLiteral("cash")).value_or(QString());
    c.defaults.depot = gDefaultDepot;
    c.defaults.automaticStock = true;
    return c;
}

}  // namespace

class SettingsSaveTest : public SettingsDbTest {};

// Every key the settings window keeps: stored by the save, loaded again by the
// company open and the reload, and read back from the program state as stored.
TEST_F(SettingsSaveTest, EveryKeyRoundTripsThroughStoreAndLoad) {
    const std::vector<std::pair<QString, QString>> table = {
        {"salesfree", "0"}, {"purfree", "0"}, {"BLNSALESDUE", "1"}, {"BLNAREA", "1"}, {"BLNSALESMAN", "1"},
        {"BLNREGNO", "1"}, {"BLNDOCTOR", "1"}, {"BLNPATIENT", "1"}, {"BLNINSURANCE", "1"},
        {"blnmultisalerate", "1"}, {"defsalesrate", "MRP"}, {"BLNHIDENOSTOCK", "1"}, {"BLNDOSAGE", "0"},
        {"DOSLANG", "Arabic"}, {"BLNPURDUE", "1"}, {"BLNPURINVOICENO", "0"}, {"BLNANYSUPPLIER", "1"},
        {"BLNREPLACEMENTPUR", "1"}, {"BLNSKIPFREE", "1"}, {"BLNSKIPFREER", "1"}, {"BLNSKIPDISCPER", "1"},
        {"BLNSKIPDISCPERR", "1"}, {"BLNSKIPDISCAMT", "1"}, {"ROUNDOFF", "0"}, {"BLNVATONMRP", "1"},
        {"BLNDISCAFTER", "1"}, {"BLNVATFORFREE", "1"}, {"BLNCESS", "0"}, {"nstock", "2"}, {"EXCEEDBUDGET", "1"},
        {"BLNCHKCREDIT", "-1"}, {"BLNCRLIMIT", "2"}, {"BLNRAISEDM4SR", "1"}, {"BLNMANUFACTURER", "0"},
        {"AUTOPCODE", "0"}, {"BLNDEPOT", "1"}, {"BLNMULTICURRENCY", "1"}, {"BLNOPBAL", "0"},
        {"BLNBILLOPBAL", "-1"}, {"BLNDAYCLOSING", "1"}, {"BLNEDITLOCK", "1"}, {"EDITLOCKTYPE", "1"},
        {"EDITLOCKDAYS", "15"}, {"BLOCKDATE", "15/May/2026"}, {"DECIMALPLACES", "3"}, {"RATEEDIT", "1"},
        {"KGST-CST", "1"}, {"CURRENCY", "Dinar"}, {"FRACTION", "Fils"}, {"SHOW_TAX_INFO", "1"},
        {"DAYCLOSING", "07:30 PM"}, {"FontName", "Arial"}, {"FontSize", "10"}, {"ShortExpiring", "3-1"},
        {"Depot", "4"}, {"Salesman", "E7"}, {"BLNPOS", "1"}};

    SettingsSave::Change change = unchanged(conn());
    for (const auto& [key, text] : table) change.values.insert(key, text);
    change.taxes.cess = false;
    change.defaults.depot = 4;
    change.defaults.salesman = QStringLiteral("E7");
    ASSERT_TRUE(SettingsSave::save(conn(), change).ok());

    // What the save set, and what the next opening of the company loads.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            LoadCompanySettings(conn());
            LoadSettingsReload(conn());
        }
        for (const auto& [key, text] : table) {
            SCOPED_TRACE(key.toStdString() + (pass ? " after loading" : " after saving"));
            const SettingsCatalogue::Key* k = SettingsCatalogue::find(key);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(param(key).toString(), text);
            EXPECT_EQ(k->current(), text);
        }
    }
    // The catalogue holds every key the window keeps: none was left out of the table.
    for (const SettingsCatalogue::Key& k : SettingsCatalogue::keys()) {
        if (k.control.isEmpty()) continue;
        const bool listed = std::any_of(table.begin(), table.end(), [&](const auto& row) {
            return SettingsCatalogue::normalName(row.first) == SettingsCatalogue::normalName(k.name);
        });
        EXPECT_TRUE(listed) << k.name.toStdString();
    }
}

TEST_F(SettingsSaveTest, StoreRulesApplyWhateverTheWindowGives) {
    struct Case {
        QString key, given, stored;
        QString dayClosingSwitch = QStringLiteral("1");
    };
    const std::vector<Case> cases = {
        {"DECIMALPLACES", "0", "3"},       {"DECIMALPLACES", "5", "3"},       {"DECIMALPLACES", "2", "2"},
        {"CURRENCY", "  Rupee ", "Rupee"}, {"DAYCLOSING", "08:15 PM", "06:00 PM", "0"},
        {"FRACTION", "O'Neil's", "O'Neil's"},  // apostrophes are kept, the value is bound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.key + " " + c.given).toStdString());
        SettingsSave::Change change = unchanged(conn());
        change.values.insert(QStringLiteral("BLNDAYCLOSING"), c.dayClosingSwitch);
        change.values.insert(c.key, c.given);
        ASSERT_TRUE(SettingsSave::save(conn(), change).ok());
        EXPECT_EQ(param(c.key).toString(), c.stored);
    }
    EXPECT_EQ(gDayClosing, QTime(18, 0));
    EXPECT_EQ(gFractionName, "O'Neil's");
}

// A switch without its row is neither stored nor applied; a row the catalogue
// does not know keeps its value; rows of any type under the key are written.
TEST_F(SettingsSaveTest, SwitchPassTouchesOnlyExistingKnownRows) {
    conn().execute("DELETE FROM ParamList WHERE ParamName = 'BLNDOCTOR'");
    conn().execute("UPDATE ParamList SET ParamName = 'blnpos', ParamValue = '0' WHERE ParamName = 'BLNPOS'");
    conn().execute("UPDATE ParamList SET ParamValue = '7' WHERE ParamName = 'blnWAC'");
    gBlnDoctor = false;
    SettingsSave::Change change = unchanged(conn());
    change.values.insert(QStringLiteral("BLNDOCTOR"), QStringLiteral("1"));
    ASSERT_TRUE(SettingsSave::save(conn(), change).ok());
    EXPECT_FALSE(gBlnDoctor);
    EXPECT_TRUE(param("BLNDOCTOR").isNull());
    EXPECT_EQ(param("blnWAC").toString(), "7");
    EXPECT_EQ(param("BLNPOS").toString(), "1");
}

// The day-closing switch and time reach the program state together, also on a
// company whose switch row is missing.
TEST_F(SettingsSaveTest, DayClosingTakesEffectWithoutItsSwitchRow) {
    conn().execute("DELETE FROM ParamList WHERE ParamName = 'BLNDAYCLOSING'");
    gBlnDayClosing = false;
    gDayClosing = QTime(18, 0);
    SettingsSave::Change change = unchanged(conn());
    change.values.insert(QStringLiteral("BLNDAYCLOSING"), QStringLiteral("1"));
    change.values.insert(QStringLiteral("DAYCLOSING"), QStringLiteral("10:30 PM"));
    ASSERT_TRUE(SettingsSave::save(conn(), change).ok());
    EXPECT_TRUE(gBlnDayClosing);
    EXPECT_EQ(gDayClosing, QTime(22, 30));
    EXPECT_EQ(param("DAYCLOSING").toString(), "10:30 PM");
    EXPECT_TRUE(param("BLNDAYCLOSING").isNull());
}

// A statement failing part-way (a table gone) rolls every write back and leaves
// the program state as it was.
TEST_F(SettingsSaveTest, FailurePartWayLeavesStoreAndStateUntouched) {
    const QString before = param("salesfree").toString();
    const bool stateBefore = gSalesFree;
    SettingsSave::Change change = unchanged(conn());
    change.values.insert(QStringLiteral("salesfree"), stateBefore ? QStringLiteral("0") : QStringLiteral("1"));
    change.values.insert(QStringLiteral("CURRENCY"), QStringLiteral("Changed"));
    // The report columns read but cannot be written: the save fails after the switches.
    conn().execute("RENAME TABLE rptdetails TO rptdetails_away");
    conn().execute("CREATE VIEW rptdetails AS SELECT fld_name, TaxField, MIN(TaxFlag) AS TaxFlag "
                   "FROM rptdetails_away GROUP BY fld_name, TaxField");
    const Outcome out = SettingsSave::save(conn(), change);
    conn().execute("DROP VIEW rptdetails");
    conn().execute("RENAME TABLE rptdetails_away TO rptdetails");
    ASSERT_FALSE(out.ok());
    EXPECT_TRUE(out.message().startsWith("Data saving failed\n")) << out.message().toStdString();
    EXPECT_EQ(param("salesfree").toString(), before);
    EXPECT_NE(param("CURRENCY").toString(), "Changed");
    EXPECT_EQ(gSalesFree, stateBefore);
    EXPECT_NE(gCurrencyName, "Changed");
}

TEST_F(SettingsSaveTest, TaxRenameCarriesReportColumnsAndFlags) {
    const int tax1Columns = columnsNamed("Tax1");
    ASSERT_GT(tax1Columns, 0);
    SettingsSave::Change change = unchanged(conn());
    change.taxes.names[0] = QStringLiteral("GST");
    change.taxes.inUse[0] = true;
    change.taxes.inUse[6] = false;
    ASSERT_TRUE(SettingsSave::save(conn(), change).ok());
    EXPECT_EQ(columnsNamed("Tax1"), 0);
    EXPECT_EQ(columnsNamed("GST"), tax1Columns);
    EXPECT_EQ(taxFlag("GST"), 1);
    EXPECT_EQ(taxFlag("VAT"), 0);
    EXPECT_EQ(gTaxLabel1, "GST");
    EXPECT_FALSE(gTaxInfo.VatSlabs);

    // Unticked: the name stays, the label empties, the columns hide.
    change.taxes.inUse[0] = false;
    change.taxes.inUse[1] = change.taxes.inUse[2] = change.taxes.cess = false;
    ASSERT_TRUE(SettingsSave::save(conn(), change).ok());
    EXPECT_EQ(conn().scalar("SELECT taxname FROM taxmaster WHERE taxcode = 0").toString(), "GST");
    EXPECT_EQ(gTaxLabel1, "");
    EXPECT_EQ(taxFlag("GST"), 0);
    EXPECT_EQ(conn().scalar("SELECT MAX(TaxFlag) FROM rptdetails WHERE fld_name = 'Total Tax' AND TaxField = -1").toInt(),
              0);
}

// Two report columns are never merged: a name of another report column, or a
// name typed twice, is refused before anything is stored.
TEST_F(SettingsSaveTest, TaxNameOfAnotherReportColumnIsRefused) {
    for (const auto& [first, second] : std::vector<std::pair<QString, QString>>{
             {"VAT", "Tax2"}, {"Tax2", "Tax1"}, {"Levy", "levy"}}) {
        SCOPED_TRACE(first.toStdString());
        SettingsSave::Change change = unchanged(conn());
        change.taxes.names[0] = first;
        change.taxes.names[1] = second;
        change.values.insert(QStringLiteral("CURRENCY"), QStringLiteral("Refused"));
        const Outcome out = SettingsSave::save(conn(), change);
        EXPECT_FALSE(out.ok());
        EXPECT_TRUE(out.message().contains("another report column")) << out.message().toStdString();
        EXPECT_NE(param("CURRENCY").toString(), "Refused");
    }
    EXPECT_GT(columnsNamed("Tax1"), 0);
    EXPECT_GT(columnsNamed("Tax2"), 0);
}

TEST_F(SettingsSaveTest, CessRowIsCreatedOnceWhenMissing) {
    conn().execute("DELETE FROM taxmaster WHERE taxcode = 7");
    SettingsSave::Change change = unchanged(conn());
    change.taxes.cess = true;
    ASSERT_TRUE(SettingsSave::save(conn(), change).ok());
    EXPECT_EQ(conn().scalar("SELECT CONCAT(taxname, isenabled) FROM taxmaster WHERE taxcode = 7").toString(), "CESS1");
    change.taxes.cess = false;
    ASSERT_TRUE(SettingsSave::save(conn(), change).ok());
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM taxmaster WHERE taxcode = 7").toInt(), 1);
    EXPECT_FALSE(gBlnCess);
}

class ParamListTest : public SettingsDbTest {};

TEST_F(ParamListTest, KeysMatchWhateverTheirCase) {
    ParamList params(conn());
    EXPECT_EQ(params.value("Cash", 4)->toString(), "CA");
    EXPECT_FALSE(params.value("Cash", 0).has_value());
    EXPECT_TRUE(params.set("CASH", 4, "XY"));
    EXPECT_EQ(param("cash").toString(), "XY");
    EXPECT_FALSE(params.set("NoSuchKey", 4, "1"));
    EXPECT_TRUE(param("NoSuchKey").isNull());
    EXPECT_FALSE(params.insertIfMissing("cStock", 10, "M"));
    EXPECT_TRUE(params.insertIfMissing("NewKey", 10, "V"));
    EXPECT_EQ(param("NewKey").toString(), "V");
}

TEST_F(ParamListTest, VoucherCountersProposeTheNextNumber) {
    ParamList params(conn());
    conn().execute("UPDATE ParamList SET ParamValue = '41' WHERE ParamName = 'SI'");
    EXPECT_EQ(params.nextVoucherNumber("si"), 42);
    conn().execute("DELETE FROM ParamList WHERE ParamName = 'SI'");
    EXPECT_EQ(params.nextVoucherNumber("SI"), 1);
}
