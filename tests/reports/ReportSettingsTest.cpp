#include "ReportFixtures.h"

#include "reports/ReportModel.h"
#include "reports/ReportOutput.h"
#include "reports/ReportState.h"
#include "reports/ReportSettings.h"

#include "core/db/Transaction.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/MsgBox.h"
#include "support/Restore.h"

namespace {
constexpr int kPrinted = 911;   // three printed columns, one left out
constexpr int kAllOff = 912;    // every column left out of printing
constexpr int kTaxed = 913;     // a tax column whose option is off
constexpr int kMoved = 914;     // the wizard's save
constexpr int kJoined = 915;    // a save inside the caller's transaction
constexpr int kSaved = 918;     // kPrinted's settings, its print options saved over
}  // namespace

class ReportSettingsTest : public CompanyDbTest {
public:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        putPrintedReport(kPrinted);
        putReport(conn(), kAllOff, {{"A", 4, 4, 1, 0, 0, "L", "N"}});
        putReport(conn(), kTaxed, {{"Item", 10, 10, 1}, {"VAT", 6, 6, 2, -1, 0}, {"CESS", 6, 6, 3, -1, 1}});
    }

protected:
    // A report with every print option set and four columns, one left out of printing.
    static void putPrintedReport(int id) {
        putReport(conn(), id,
                  {{"Sl No", 10, 10, 1, 0, 0, "L"},
                   {"Name", -1, 20, 2, 0, 0, "C"},
                   {"Hidden", 5, 5, 3, 0, 0, "L", "N"},
                   {"Amount", 8, 8, 4, 0, 0, "R"}});
        conn().execute("update rptmaster set Rpt_Caption = 'Stock List', rpt_printHeader = '1', "
                       "rpt_printFooter = '0', rpt_printPageNo = '1', rpt_date = 0, rpt_user = 1, "
                       "rpt_SkipHeader = 2, rpt_SkipFooter = 3, rpt_Separator = ' | ', rpt_PageSize = 30, "
                       "rpt_printerpath = '//srv/laser', rpt_PrintMode = '2' where rpt_id = ?",
                       {id});
    }
};

TEST_F(ReportSettingsTest, LoadSettingsCopiesTheReportsPrintOptionsAndPrintedColumns) {
    ReportModel m;
    m.SetReportID(conn(), kPrinted, 80, QString());
    EXPECT_TRUE(m.LoadSettings(kPrinted));
    const PrintSettings& p = m.prt;
    EXPECT_TRUE(p.PrtSettingsLoaded);
    EXPECT_EQ(p.PrtTitle, "Stock List");
    EXPECT_TRUE(p.PrtHeader);
    EXPECT_FALSE(p.PrtFooter);
    EXPECT_TRUE(p.PrtPageNo);
    EXPECT_FALSE(p.PrtDate);
    EXPECT_TRUE(p.PrtUser);
    EXPECT_EQ(p.PrtSkipHeader, 2);
    EXPECT_EQ(p.PrtSkipFooter, 3);
    EXPECT_EQ(p.PrtPageSize, 30);
    EXPECT_EQ(p.PrtSeparator, " | ");
    EXPECT_EQ(p.PrtMode, "2");
    EXPECT_EQ(p.r_PrinterPath, "//srv/laser");
    // The column left out of printing is skipped; a missing width prints with its default.
    EXPECT_EQ(p.r_SelColWidths, "10:20:8:10");
    EXPECT_EQ(p.ColumnPrinted, QVector<bool>({true, true, false, true}));
    EXPECT_EQ(p.PrtAligns, "L:C:R");

    // Id 0 loads nothing and marks the settings as not loaded.
    EXPECT_FALSE(m.LoadSettings(0));
    EXPECT_FALSE(m.prt.PrtSettingsLoaded);
}

TEST_F(ReportSettingsTest, LoadSettingsLeavesValuesWithoutRows) {
    ReportModel m;
    m.SetReportID(conn(), 998, 0, QString());  // no rptMaster row
    m.prt.PrtTitle = "kept";
    m.prt.r_SelColWidths = "1:10";
    EXPECT_FALSE(m.LoadSettings(998));
    EXPECT_TRUE(m.prt.PrtSettingsLoaded);
    EXPECT_EQ(m.prt.PrtTitle, "kept");

    ReportModel off;
    off.SetReportID(conn(), kAllOff, 0, QString());
    off.prt.r_SelColWidths = "7:10";
    off.LoadSettings(kAllOff);
    EXPECT_EQ(off.prt.PrtAligns, "");
    EXPECT_EQ(off.prt.r_SelColWidths, "7:10");
}

TEST_F(ReportSettingsTest, PageSizeOfAReport) {
    putReport(conn(), 915, {}, 0);
    putReport(conn(), 916, {}, -1);
    putReport(conn(), 917, {}, 35);
    EXPECT_EQ(ReportSettings::GetReportPageSize(conn(), 0, 20), 0);
    EXPECT_EQ(ReportSettings::GetReportPageSize(conn(), 999, 20), 20);
    EXPECT_EQ(ReportSettings::GetReportPageSize(conn(), 915, 20), 20);
    EXPECT_EQ(ReportSettings::GetReportPageSize(conn(), 916, 20), 20);
    EXPECT_EQ(ReportSettings::GetReportPageSize(conn(), 917, 20), 35);
}

TEST_F(ReportSettingsTest, WidthRuleHidesSwitchedOffColumnsAndNarrowsRuleColumns) {
    const std::array<int, 3> noRules{0, 0, 0};
    EXPECT_EQ(ReportSettings::ApplyWidthRule(conn(), "1*00|200|300|400", kTaxed, "0", noRules), "1650|0|990|400");
    EXPECT_EQ(ReportSettings::ApplyWidthRule(conn(), "100|200", 998, "0", noRules), "100|200");
    EXPECT_EQ(ReportSettings::ApplyWidthRule(conn(), "500", kTaxed, "0", noRules), "1650");
    // A column the report hides (10 twips or less) keeps its width whatever is stored.
    EXPECT_EQ(ReportSettings::ApplyWidthRule(conn(), "10|200|0|400", kTaxed, "0", noRules), "10|0|0|400");
    // Report 52 (two-sided, from the template) in Windows print mode: its rule columns come out 20 twips wide.
    const std::array<int, 3> rules52{0, 3, 6};
    EXPECT_EQ(ReportSettings::ApplyWidthRule(conn(), "100|100|100|100|100|100|100", 52, "1", rules52),
              "20|2970|1650|20|2970|1650|20");
    EXPECT_EQ(ReportSettings::ApplyWidthRule(conn(), "100|100|100|100|100|100|100", 52, "0", rules52),
              "0|2970|1650|0|2970|1650|0");
}

TEST_F(ReportSettingsTest, ReportListIsTheWindowsOwnReportOrEveryReport) {
    const auto one = ReportSettings::ReportList(conn(), kPrinted);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].first, kPrinted);
    const auto all = ReportSettings::ReportList(conn(), 0);
    EXPECT_GT(all.size(), 50);
    EXPECT_EQ(ReportSettings::ReportList(conn(), 998).size(), 0);
}

TEST_F(ReportSettingsTest, ColumnGridSavesOrderWidthsAndPrintFlagsOnly) {
    putReport(conn(), kMoved, {{"A", 10, 10, 1, 0, 0, "L"}, {"B", -1, 6, 2, 0, 0, "C"}, {"C", 8, 8, 3, 0, 0, "R"}});
    QVector<FieldRow> rows = ReportSettings::ColumnRows(conn(), kMoved);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].name, "B");
    EXPECT_EQ(rows[1].width, "");
    EXPECT_EQ(rows[2].posi, "3");

    EXPECT_EQ(MoveFieldRow(rows, 3, 0), 1);  // C to the top: rows 1 and 3 change places
    rows[0].width = "12";
    rows[1].width = "";        // cleared: saved as 0
    rows[2].marker = "x";      // A left out of printing
    ReportSettings::SaveColumnRows(conn(), kMoved, rows, "0", {0, 0, 0});
    Recordset rs = conn().openRecordset(
        "select fld_name, fld_Posi, fld_width, fld_toprint, fld_align, DispPos from rptdetails where rpt_id = ? "
        "order by fld_Posi",
        {kMoved});
    struct Want {
        const char* name;
        int width;
        const char* print;
        const char* align;
        int disp;
    } want[] = {{"A", 10, "N", "L", 3}, {"B", 0, "Y", "C", 2}, {"C", 12, "Y", "R", 1}};
    for (const Want& w : want) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.text("fld_name"), w.name);
        EXPECT_EQ(rs.value("fld_width").toInt(), w.width) << w.name;
        EXPECT_EQ(rs.text("fld_toprint"), w.print) << w.name;
        EXPECT_EQ(rs.text("fld_align"), w.align) << w.name;
        EXPECT_EQ(rs.value("DispPos").toInt(), w.disp) << w.name;
        rs.moveNext();
    }
    // The next read comes back in the saved order.
    EXPECT_EQ(ReportSettings::ColumnRows(conn(), kMoved)[0].name, "C");

    // Restore: widths, positions, both.
    ReportSettings::RestoreDefaults(conn(), kMoved, 1);
    EXPECT_EQ(ReportSettings::ColumnRows(conn(), kMoved)[0].name, "A");
    EXPECT_EQ(conn().scalar("select fld_width from rptdetails where rpt_id = ? and fld_name = 'C'", {kMoved}).toInt(), 12);
    ReportSettings::RestoreDefaults(conn(), kMoved, 0);
    EXPECT_EQ(conn().scalar("select fld_width from rptdetails where rpt_id = ? and fld_name = 'C'", {kMoved}).toInt(), 8);
}

TEST_F(ReportSettingsTest, RuleColumnsOfTwoSidedReportsSaveWidthOneInWindowsMode) {
    KeepReportRows keep(conn(), 52);  // the rule columns belong to the template's two-sided reports
    QVector<FieldRow> rows = ReportSettings::ColumnRows(conn(), 52);
    ASSERT_EQ(rows.size(), 7);
    for (FieldRow& r : rows) r.width = "9";
    ReportSettings::SaveColumnRows(conn(), 52, rows, "1", {0, 3, 6});
    Recordset rs = conn().openRecordset("select fld_width from rptdetails where rpt_id = 52 order by DispPos");
    QStringList widths;
    for (; !rs.eof(); rs.moveNext()) widths << rs.text("fld_width");
    EXPECT_EQ(widths, QStringList({"1", "9", "9", "1", "9", "9", "1"}));
}

TEST(FieldRowMoves, OnlyPossibleMovesChangeRows) {
    auto make = [] {
        QVector<FieldRow> rows;
        for (int i = 1; i <= 7; ++i) rows.append({i == 5 ? "m" : "", QString("F%1").arg(i), QString::number(i), QString::number(i)});
        return rows;
    };
    struct Case {
        int row, index, target;
    } cases[] = {{5, 0, 1}, {5, 1, 4}, {5, 2, 6}, {5, 3, 7}, {1, 0, 0}, {1, 1, 0}, {7, 2, 0}, {7, 3, 0}, {0, 2, 0}};
    for (const Case& c : cases) {
        QVector<FieldRow> rows = make();
        EXPECT_EQ(MoveFieldRow(rows, c.row, c.index), c.target) << c.row << "/" << c.index;
        if (c.target) {
            EXPECT_EQ(rows[c.target - 1].name, QString("F%1").arg(c.row));
            EXPECT_EQ(rows[c.row - 1].posi, QString::number(c.target));
            EXPECT_EQ(rows[4].marker, "m");  // markers stay where they are
            for (int i = 1; i <= 7; ++i)
                if (i != c.row && i != c.target) {
                    EXPECT_EQ(rows[i - 1].name, QString("F%1").arg(i));
                }
        }
    }
}

TEST_F(ReportSettingsTest, PrintOptionsRoundTripAndNeverCarryOverBetweenReports) {
    putPrintedReport(kSaved);
    WizardPrintOptions o;
    ASSERT_TRUE(ReportSettings::ReadPrintOptions(conn(), kSaved, o));
    EXPECT_EQ(o.title, "Stock List");
    EXPECT_TRUE(o.header);
    EXPECT_FALSE(o.footer);
    EXPECT_EQ(o.separator, "|");
    EXPECT_TRUE(o.windowsMode);
    EXPECT_TRUE(o.graphics);
    EXPECT_FALSE(o.printGrid);
    EXPECT_EQ(o.pageSize, "30");
    EXPECT_TRUE(o.user);
    EXPECT_FALSE(o.date);

    o.title = "New Title";
    o.printer = "\\\\server\\printer";
    o.skipHeader = "4x";
    o.pageSize = "";
    o.printGrid = true;
    o.date = true;
    ReportSettings::SavePrintOptions(conn(), kSaved, o);
    Recordset m = conn().openRecordset("select * from rptmaster where rpt_id = ?", {kSaved});
    EXPECT_EQ(m.text("Rpt_Caption"), "New Title");
    EXPECT_EQ(m.text("rpt_printerpath"), "//server/printer");
    EXPECT_EQ(m.text("rpt_SkipHeader"), "4");
    EXPECT_EQ(m.text("rpt_PageSize"), "0");
    EXPECT_EQ(m.text("rpt_PrintMode"), "3");
    EXPECT_EQ(m.text("rpt_printFooter"), "0");
    EXPECT_EQ(m.text("rpt_date"), "1");
    EXPECT_EQ(m.text("rpt_backclr"), "");

    // Graphics and grid lines count only under Windows mode.
    WizardPrintOptions modes;
    modes.graphics = modes.printGrid = true;
    EXPECT_EQ(ReportSettings::PrintModeOf(modes), "0");
    modes.windowsMode = true;
    modes.graphics = false;
    EXPECT_EQ(ReportSettings::PrintModeOf(modes), "1");

    // A report with a null caption and mode 0 clears what another report showed.
    WizardPrintOptions next = o;
    ASSERT_TRUE(ReportSettings::ReadPrintOptions(conn(), kAllOff, next));
    EXPECT_EQ(next.title, "");
    EXPECT_FALSE(next.windowsMode);
    EXPECT_FALSE(next.printGrid);
    EXPECT_EQ(next.printer, "");
}

TEST_F(ReportSettingsTest, ColumnSaveJoinsTheCallersTransaction) {
    putReport(conn(), kJoined, {{"A", 10, 10, 1, 0, 0, "L"}, {"B", 6, 6, 2, 0, 0, "C"}});
    auto widthOfA = [] {
        return conn().scalar("select fld_width from rptdetails where rpt_id = ? and fld_name = 'A'", {kJoined}).toInt();
    };
    QVector<FieldRow> rows = ReportSettings::ColumnRows(conn(), kJoined);
    ASSERT_EQ(rows.size(), 2);
    rows[0].width = "25";
    {
        Transaction outer(conn());
        ReportSettings::SaveColumnRows(conn(), kJoined, rows, "0", {0, 0, 0});
        EXPECT_TRUE(conn().inTransaction());  // the save left the end to its caller
        EXPECT_EQ(widthOfA(), 25);
        outer.rollback();
    }
    EXPECT_EQ(widthOfA(), 10);

    // Alone it commits its own.
    ReportSettings::SaveColumnRows(conn(), kJoined, rows, "0", {0, 0, 0});
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(widthOfA(), 25);
}

// The main window's report pop-up restores the defaults of the report
// identified last, after a Yes; No changes nothing.
class MainMenuRestoreTest : public ProgramCompanyDbTest {};

TEST_F(MainMenuRestoreTest, RestoresTheLastReportAfterAYes) {
    constexpr int kLast = 919;
    struct Restore {
        qint16 id = gReportId;
        ~Restore() {
            gReportId = id;
            ShellHooks::popReportClick = nullptr;
        }
    } restore;
    putReport(conn(), kLast, {{"Code", 12, 8, 2}, {"Name", 30, 20, 1}});
    putReport(conn(), kMoved, {{"Code", 12, 8, 2}});
    gReportId = kLast;
    ReportOutput::install();
    ASSERT_TRUE(ShellHooks::popReportClick);
    // The question stands under the main window's caption as it is at that moment.
    QWidget main;
    main.setWindowTitle(QStringLiteral("Corvena 2.3 - Acme Pharmacy [clerk]"));
    const OnExit mainBack{[before = WindowRegistry::mainWindow()] { WindowRegistry::setMainWindow(before); }};
    WindowRegistry::setMainWindow(&main);
    int answer = MsgBox::No;
    QStringList asked;
    const auto previous = MsgBox::setHandler([&](const MsgBox::Request& r) {
        asked << r.text;
        EXPECT_EQ(r.title, main.windowTitle());
        return answer;
    });
    const auto stored = [&](int id) {
        return conn()
            .scalar("select group_concat(concat(fld_width, '/', DispPos) order by fld_Posi) from rptdetails "
                   "where rpt_id = ?",
                   {id})
            .toString();
    };
    ShellHooks::popReportClick(2);
    EXPECT_EQ(stored(kLast), "12/2,30/1");
    answer = MsgBox::Yes;
    ShellHooks::popReportClick(0);
    EXPECT_EQ(stored(kLast), "8/2,20/1");
    ShellHooks::popReportClick(1);
    EXPECT_EQ(stored(kLast), "8/1,20/2");
    EXPECT_EQ(stored(kMoved), "12/2");  // another report keeps its settings
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.value(0), "Are you sure you want to restore the default values for the print format?");
    MsgBox::setHandler(previous);
}
