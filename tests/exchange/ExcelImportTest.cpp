#include "ExchangeFixture.h"

#include "exchange/ExcelBindings.h"
#include "exchange/FieldCatalogue.h"
#include "exchange/frmExcelBind.h"
#include "exchange/frmGetExternal.h"
#include "libs/import/ImportSheet.h"
#include "controls/Glimbar.h"
#include "platform/BCombo.h"
#include "support/ModalWindows.h"
#include "support/XlsWriter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int kImportMenu = 152;

// Packages written by python's zipfile, each a sheet part as given: a header
// row and a row after it, then what follows (argv[2]); before them, as many
// empty elements as argv[3] says.
constexpr char kPackage[] = R"(
import sys, zipfile
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
book = ('<workbook ' + ns + ' xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
        '<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
rels = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" '
        'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" '
        'Target="worksheets/sheet1.xml"/></Relationships>')
def cell(ref, text): return '<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, text)
rows = ('<row r="1">' + cell('A1', 'Name') + cell('B1', 'Group') + '</row>'
        '<row r="2">' + cell('A2', 'Packaged One') + cell('B2', 'Tablets') + '</row>' + sys.argv[2])
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/workbook.xml', book)
    z.writestr('xl/_rels/workbook.xml.rels', rels)
    z.writestr('xl/worksheets/sheet1.xml',
               '<worksheet ' + ns + '>' + '<x/>' * int(sys.argv[3]) + '<sheetData>' + rows + '</sheetData></worksheet>')
)";

// Notes, and closes, every mapping window shown while it lives.
class MappingWindows {
public:
    MappingWindows() {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frmExcelBind") && w->isVisible()) {
                    ++shown;
                    w->close();
                }
        });
        poll_.start();
    }
    int shown = 0;

private:
    QTimer poll_;
};

QList<QStringList> mapOf(const QList<QPair<QString, QString>>& pairs) {
    QList<QStringList> map{QStringList{QString(), QString(), QString()}};
    for (const auto& [column, target] : pairs) map << QStringList{QString(), column, target};
    return map;
}

class ExcelImportTest : public ProgramCompanyDbTest {
protected:
    static void SetUpTestSuite() {
        ProgramCompanyDbTest::SetUpTestSuite();
        conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('1', 'Tablets')"));
    }
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        gColumnMap.clear();
        gColumnMapCount = 0;
        gMasterMappings.clear();
    }

    static QHash<QString, QString> captions(const char* key) {
        return gMasterMappings.value(QLatin1String(key)).captions;
    }
    QString workbook(const QList<QVariantList>& rows) {
        const QString path = dir.filePath(QStringLiteral("sheet%1.xls").arg(++books_));
        EXPECT_TRUE(XlsWriter::write(path, {{QStringLiteral("Sheet1"), rows}}));
        return path;
    }

    // The rows as python's openpyxl writes them (.xlsx: texts of any length),
    // each value of its own kind; a date goes as its text.
    QString openpyxlBook(const QList<QVariantList>& rows) {
        QJsonArray table;
        for (const QVariantList& r : rows) table << QJsonArray::fromVariantList(r);
        const QString path = dir.filePath(QStringLiteral("book%1.xlsx").arg(++books_));
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, json, openpyxl\n"
                                "book = openpyxl.Workbook()\n"
                                "for row in json.loads(sys.argv[2]): book.active.append(row)\n"
                                "book.save(sys.argv[1])\n"),
                 path, QString::fromUtf8(QJsonDocument(table).toJson(QJsonDocument::Compact))});
        EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
        return path;
    }

    // Ticks (or clears) a row of the mapping window with the Space key and,
    // when `downs` > 0, picks the field that many steps down the pick list.
    static void bind(frmExcelBind* w, int row, int downs) {
        QTreeWidget* list = w->mapping();
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(row));
        QTest::keyClick(list, Qt::Key_Space);
        if (downs <= 0) return;
        BCombo* fields = w->tableFields();
        EXPECT_TRUE(fields->isVisible());
        fields->lineEdit()->setFocus();
        for (int i = 0; i < downs; ++i) QTest::keyClick(fields->lineEdit(), Qt::Key_Down);
    }
    static std::unique_ptr<frmExcelBind> mappingWindow(const QString& path, const QString& key) {
        auto w = std::make_unique<frmExcelBind>(ImportSheet::readHeader(path).fields, key);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->Form_Load();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    static QStringList ticked(frmExcelBind* w) {
        QStringList out;
        for (int i = 0; i < w->mapping()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = w->mapping()->topLevelItem(i);
            if (row->checkState(0) == Qt::Checked) out << row->text(0) + QLatin1Char('=') + row->text(1);
        }
        return out;
    }

    // An .xlsx package of the header row "Name", "Group" and one row, then
    // `after` (more of the sheet's rows), `blanks` empty elements before them.
    QString package(const QString& after, int blanks = 0) {
        const QString path = dir.filePath(QStringLiteral("package%1.xlsx").arg(++books_));
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QString::fromLatin1(kPackage), path, after, QString::number(blanks)});
        EXPECT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
        return path;
    }

    QTemporaryDir dir;
    int books_ = 0;
};

TEST_F(ExcelImportTest, TickedRowsWithAFieldBecomeTheColumnMapAndComeBackForTheSameMaster) {
    Boxes boxes;
    const QString path = workbook({{"A", "B", "C"}, {"x", "y", "z"}});
    {
        auto w = mappingWindow(path, QStringLiteral("product"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Map Fields To Products"));
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblNeeded"))->text(),
                  QStringLiteral("Columns needed: Product Name, and Group Code or Group Name."));
        bind(w.get(), 1, 2);  // B: "Product Name"
        bind(w.get(), 2, 0);  // C ticked without a field
        bind(w.get(), 0, 2);  // A bound to the same field
        EXPECT_EQ(ticked(w.get()), (QStringList{"A=Product Name", "B=Product Name", "C="}));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    }
    EXPECT_EQ(gColumnMapCount, 2);
    EXPECT_EQ(gColumnMap, mapOf({{"A", "pName"}, {"B", "pName"}}));
    EXPECT_EQ(captions("product"), (QHash<QString, QString>{{"a", "Product Name"}, {"b", "Product Name"}}));
    EXPECT_EQ(gMasterMappings.value(QStringLiteral("product")).columnMap, gColumnMap);
    // Another master's window shows nothing of it; another file with the same
    // columns, in another order, shows it again by the columns' names.
    EXPECT_TRUE(ticked(mappingWindow(path, QStringLiteral("productgroup")).get()).isEmpty());
    EXPECT_EQ(ticked(mappingWindow(workbook({{"C", "B", "New"}, {"x", "y", "z"}}), QStringLiteral("product")).get()),
              QStringList{"B=Product Name"});
    {
        auto w = mappingWindow(path, QStringLiteral("product"));
        EXPECT_EQ(ticked(w.get()), (QStringList{"A=Product Name", "B=Product Name"}));
        // Clearing a tick empties its field at once; ticking again offers none chosen.
        bind(w.get(), 1, 0);
        EXPECT_EQ(ticked(w.get()), QStringList{"A=Product Name"});
        EXPECT_FALSE(w->tableFields()->isVisible());
        bind(w.get(), 1, 0);
        EXPECT_EQ(w->tableFields()->ListIndex(), -1);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    }
    // Cancel forgets the rows' fields, so the next opening ticks none; the
    // column map of the last OK stays for the import.
    EXPECT_TRUE(captions("product").isEmpty());
    EXPECT_EQ(gMasterMappings.value(QStringLiteral("product")).columnMap, mapOf({{"A", "pName"}, {"B", "pName"}}));
    EXPECT_EQ(gColumnMapCount, 2);
    {
        auto w = mappingWindow(path, QStringLiteral("product"));
        EXPECT_TRUE(ticked(w.get()).isEmpty());
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    }
    EXPECT_EQ(gColumnMapCount, 0);
    EXPECT_EQ(gColumnMap, mapOf({}));
    // A mapping kept for one master is not shown for another.
    {
        auto w = mappingWindow(path, QStringLiteral("product"));
        bind(w.get(), 0, 2);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    }
    auto other = mappingWindow(path, QStringLiteral("productgroup"));
    EXPECT_EQ(other->windowTitle(), QStringLiteral("Map Fields To Product Groups"));
    EXPECT_TRUE(ticked(other.get()).isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ExcelImportTest, TheHeadingsStandOverTheirColumnsAndEnterAndRightMoveBetweenTheListAndThePickList) {
    Boxes boxes;
    auto w = mappingWindow(workbook({{"A", "B"}, {"x", "y"}}), QStringLiteral("product"));
    QTreeWidget* list = w->mapping();
    BCombo* fields = w->tableFields();
    // Each heading begins over its own column.
    const auto startsOver = [&](const char* heading, int column) {
        const int x = list->mapFromGlobal(w->findChild<QLabel*>(QLatin1String(heading))->mapToGlobal(QPoint(0, 0))).x();
        const int left = list->frameWidth() + list->header()->sectionPosition(column);
        EXPECT_GE(x, left) << heading;
        EXPECT_LT(x, left + 20) << heading;
    };
    startsOver("lblExcelField", 0);
    startsOver("lblTableField", 1);
    list->setColumnWidth(0, list->columnWidth(0) + 40);
    startsOver("lblTableField", 1);
    // A click on a column header hides the pick list; Right and Enter in the
    // list go to the pick list while it shows, Enter there comes back.
    bind(w.get(), 0, 0);
    ASSERT_TRUE(fields->isVisible());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), fields);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Product Name"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Product Name"));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fields);
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, QPoint(list->header()->sectionPosition(1) + 5, 5));
    EXPECT_FALSE(fields->isVisible());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ExcelImportTest, TheCatalogueOffersTheMastersOwnColumnsInTheTablesOrder) {
    const auto items = [](const QString& key) {
        QStringList out;
        for (const FieldCatalogue::Field& f : FieldCatalogue::fieldsFor(conn(), key).items)
            out << f.caption + QLatin1Char('=') + f.target;
        return out;
    };
    // The server's spelling is the target; the group name comes last, after the table's columns.
    EXPECT_EQ(items(QStringLiteral("product")),
              (QStringList{"Product Code=pCode", "Product Name=pName", "Group Code=GpCode", "Min Limit=minLmt",
                           "Max Limit=maxlmt", "Description=pdesc", "Shelf Code=shelfcode",
                           "Manufacturer Code=manfcode", "Generic ID=genericID", "Purpose=purpose",
                           "Group Name=gpname", "Manufacturer Name=manfname"}));
    // Account groups: lower-case targets, and no group code.
    EXPECT_EQ(items(QStringLiteral("accounthead")), (QStringList{"Group Name=headname", "Group Under=underhead"}));
    EXPECT_EQ(items(QStringLiteral("accountledger")).first(), QStringLiteral("Ledger Name=LedName"));
    EXPECT_EQ(items(QStringLiteral("accountledger")).last(), QStringLiteral("Group Name=headname"));
    EXPECT_FALSE(items(QStringLiteral("accountledger")).join(QLatin1Char(',')).contains(QStringLiteral("LedCode")));
    // Opening stock asks the server nothing.
    const FieldCatalogue::Fields stock = FieldCatalogue::fieldsFor(conn(), QStringLiteral("openingstock"));
    EXPECT_EQ(stock.suffix, QStringLiteral(" To Opening Stocks"));
    EXPECT_EQ(items(QStringLiteral("openingstock")),
              (QStringList{"Product Code=PCode", "Product Name=PName", "Group Code=GpCode", "Group Name=gpname",
                           "Batch Name=BatchCode", "Expiry Date=ExpiryDate", "Purchase Rate=PurRate",
                           "Sales Rate=SalesRate", "MRP=MRP", "PTR=PTR", "Opening Stock=ops"}));
    const FieldCatalogue::Fields unknown = FieldCatalogue::fieldsFor(conn(), QStringLiteral("user_details"));
    EXPECT_TRUE(unknown.items.isEmpty());
    EXPECT_TRUE(unknown.suffix.isEmpty());
}

TEST(ExcelBindings, EachMastersRuleRefusesWithItsMessage) {
    const struct {
        const char* key;
        QList<QPair<QString, QString>> targets;
        const char* refusal;  // null: passes
    } cases[] = {
        {"product", {{"a", "PName"}, {"b", "gpcode"}, {"c", "gpname"}}, "Binding of both GroupCode and GroupName is not possible"},
        {"product", {{"a", "pname"}, {"c", "gpname"}}, nullptr},
        {"product", {{"c", "gpname"}}, "Binding of PName and (GroupCode or GroupName) is a must."},
        {"productgroup", {{"c", "gpname"}}, nullptr},
        {"productgroup", {}, "Binding of GroupCode or GroupName is a must."},
        {"depot", {{"a", "dname"}}, nullptr},
        {"accountledger", {{"a", "ledname"}, {"b", "headcode"}, {"c", "headname"}}, "Binding of both HeadCode and HeadName is not possible"},
        {"accountledger", {{"a", "ledname"}, {"b", "headname"}, {"c", "openingbalancedb"}},
         "Binding of openingbalancedb and openingbalancecr should made as combined"},
        {"accountledger", {{"a", "ledname"}, {"b", "headname"}, {"c", "openingbalance"}, {"d", "openingbalancecr"}},
         "Binding of openingbalance and (openingbalancedb or openingbalancecr)as combined is not possible"},
        {"accounthead", {{"a", "headcode"}, {"b", "underhead"}}, "Binding of both HeadCode and UnderHead is a must."},
        {"productbatch", {{"a", "pcode"}, {"b", "batchcode"}, {"c", "expirydate"}, {"d", "salesrate"}, {"e", "ops"}},
         "Binding of PCode,BatchCode,ExpiryDate,PurchaseRate and SalesRate is a must with Opening stock."},
        {"productbatch", {{"a", "pcode"}, {"b", "batchcode"}, {"c", "expirydate"}, {"d", "salesrate"}},
         "Binding of PCode,BatchCode,ExpiryDate,PurchaseRate and SalesRate is a must."},
        {"openingstock", {{"a", "pname"}, {"b", "gpcode"}, {"c", "PCode"}, {"d", "BatchCode"}, {"e", "ExpiryDate"},
                          {"f", "PurRate"}, {"g", "SalesRate"}}, nullptr},
        {"openingstock", {{"a", "pname"}, {"b", "gpcode"}}, "Binding of PCode,BatchCode,ExpiryDate,PurchaseRate and SalesRate is a must."},
        {"shelfdetails", {}, "Binding of ShelfCode and ShelfDesc is a must."},
        {"area", {{"a", "areacode"}, {"b", "areaname"}}, nullptr},
        {"unknown", {{"a", "pname"}}, ""},
    };
    for (const auto& c : cases) {
        const QList<QStringList> map = mapOf(c.targets);
        const auto refused = ExcelBindings::refusal(QLatin1String(c.key), map, int(map.size()) - 1);
        if (c.refusal)
            EXPECT_EQ(refused.value_or(QStringLiteral("<passed>")), QLatin1String(c.refusal)) << c.key;
        else
            EXPECT_FALSE(refused.has_value()) << c.key << ": " << refused->toStdString();
    }
}

TEST_F(ExcelImportTest, ProductsComeInFromASheetThroughMappingWithTheBindingRulesMessages) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    auto w = shownWindow<frmGetExternal>(kImportMenu);
    auto* kinds = w->findChild<QComboBox*>(QStringLiteral("cboSourceType"));
    auto* masters = w->findChild<BCombo*>(QStringLiteral("bcMasters"));
    auto* path = w->findChild<QLineEdit*>(QStringLiteral("txtSourceFile"));
    auto* mapping = w->findChild<QPushButton*>(QStringLiteral("cmdMapping"));
    const auto press = [&](const char* name) {
        QTest::mouseClick(w->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    };
    EXPECT_FALSE(masters->isEnabled());
    EXPECT_FALSE(mapping->isEnabled());
    path->setText(QStringLiteral("left over"));
    kinds->setFocus();
    QTest::keyClick(kinds, Qt::Key_Down);
    EXPECT_TRUE(masters->isEnabled());
    EXPECT_TRUE(mapping->isEnabled());
    EXPECT_TRUE(path->text().isEmpty());

    press("cmdMapping");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Choose the source file")});
    const QString sheet = workbook({{"Name", "GroupName", "GroupCode"},
                                    {"Aspirin 75", "Tablets", "1"},
                                    {"Cetirizine 10", "Tablets", "1"}});
    path->setFocus();
    QTest::keyClicks(path, sheet);
    // Enter in the path moves on rather than starting anything.
    QTest::keyClick(path, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), path);
    boxes.clear();
    press("cmdMapping");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Choose an import option")});
    EXPECT_TRUE(masters->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == masters);
    for (int i = 0; i < 8; ++i) QTest::keyClick(masters->lineEdit(), Qt::Key_Down);  // "Product"
    ASSERT_EQ(masters->ItemText(masters->ListIndex()), QStringLiteral("product"));

    // Name, group name and group code all bound: refused by the products' rule.
    whenShown(QStringLiteral("frmExcelBind"), [](QWidget* window) {
        auto* bindWindow = static_cast<frmExcelBind*>(window);
        bind(bindWindow, 0, 2);   // Product Name
        bind(bindWindow, 1, 11);  // Group Name, the last field
        bind(bindWindow, 2, 3);   // Group Code
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    });
    boxes.clear();
    press("cmdMapping");
    EXPECT_EQ(gColumnMap, mapOf({{"Name", "pName"}, {"GroupName", "gpname"}, {"GroupCode", "GpCode"}}));
    press("cmdImport");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Binding of both GroupCode and GroupName is not possible")});
    EXPECT_TRUE(w->isVisible());

    // The kept mapping comes back; the group code is let go.
    whenShown(QStringLiteral("frmExcelBind"), [](QWidget* window) {
        auto* bindWindow = static_cast<frmExcelBind*>(window);
        EXPECT_EQ(ticked(bindWindow), (QStringList{"Name=Product Name", "GroupName=Group Name", "GroupCode=Group Code"}));
        bind(bindWindow, 2, 0);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    });
    press("cmdMapping");
    // Opened again and cancelled: no row ticked, and the import still takes
    // the map of the OK before.
    whenShown(QStringLiteral("frmExcelBind"), [](QWidget* window) {
        EXPECT_EQ(ticked(static_cast<frmExcelBind*>(window)), (QStringList{"Name=Product Name", "GroupName=Group Name"}));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    press("cmdMapping");
    whenShown(QStringLiteral("frmExcelBind"), [](QWidget* window) {
        EXPECT_TRUE(ticked(static_cast<frmExcelBind*>(window)).isEmpty());
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    press("cmdMapping");
    boxes.clear();
    press("cmdImport");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Import completed successfully")});
    EXPECT_EQ(rowsOf(conn(), QStringLiteral("SELECT pName, GpCode FROM product ORDER BY pName")),
              (QStringList{"Aspirin 75 | 1", "Cetirizine 10 | 1"}));

    // A blank name refuses the sheet and closes the window; nothing comes in.
    path->clear();
    path->setFocus();
    QTest::keyClicks(path, workbook({{"Name", "GroupName"}, {"Dolo 650", "Tablets"}, {QVariant(), "Tablets"}}));
    gMasterMappings[QStringLiteral("product")].columnMap = mapOf({{"Name", "pName"}, {"GroupName", "gpname"}});
    boxes.clear();
    press("cmdImport");
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_EQ(boxes.seen[0].text,
              QStringLiteral("Cannot Import from Excel.\r\nMandatory field(s) : Name carry Blank cells..!"));
    EXPECT_EQ(boxes.seen[0].icon, MsgBox::Critical);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM product")).toInt(), 2);
}

// Each master of the import window's list, its sheet headed with its fields'
// captions, is mapped as the window proposes and imported into its own table.
TEST_F(ExcelImportTest, EachMasterOfTheListImportsItsSheetIntoItsOwnTable) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    const struct {
        const char* key;
        QVariantList header;
        QVariantList row;
        const char* stored;  // counts the row where it belongs
    } cases[] = {
        {"accountledger", {"Ledger Name", "Group Name", "City"}, {"Zeta Traders", "Sundry Debtors", "Kochi"},
         "SELECT COUNT(*) FROM accountledger WHERE LedName = 'Zeta Traders' AND City = 'Kochi'"},
        {"accounthead", {"Group Name", "Group Under"}, {"Zeta Group", "Sundry Debtors"},
         "SELECT COUNT(*) FROM accounthead WHERE HeadName = 'Zeta Group'"},
        {"manufacturer", {"Manufacturer Code", "Manufacturer Name"}, {"ZM", "Zeta Maker"},
         "SELECT COUNT(*) FROM manufacturer WHERE ManfCode = 'ZM' AND ManfName = 'Zeta Maker'"},
        {"distributor", {"Distributor Code", "Distributor Name"}, {"ZD", "Zeta Dist"},
         "SELECT COUNT(*) FROM distributor WHERE DistName = 'Zeta Dist'"},
        {"doctors", {"Doctor Code", "Doctor Name"}, {"ZDR", "Dr Zeta"},
         "SELECT COUNT(*) FROM doctors WHERE DoctName = 'Dr Zeta'"},
        {"shelfdetails", {"Shelf Code", "Shelf Desc"}, {"ZS", "Zeta shelf"},
         "SELECT COUNT(*) FROM shelfdetails WHERE ShelfCode = 'ZS' AND ShelfDesc = 'Zeta shelf'"},
        {"genericnames", {"GenericID", "GenericName"}, {"77", "Zetamol"},
         "SELECT COUNT(*) FROM genericnames WHERE GenericName = 'Zetamol'"},
        {"product", {"Product Code", "Product Name", "Group Name", "Manufacturer Code"},
         {"ZP", "Zeta tab", "Tablets", "ZM"}, "SELECT COUNT(*) FROM product WHERE pCode = 'ZP' AND pName = 'Zeta tab'"},
        {"productbatch", {"Product Code", "Batch Name", "Expiry Date", "Purchase Rate", "Sales Rate1"},
         {"ZP", "ZB", QDate(2027, 12, 31), 2.25, 3.75},
         "SELECT COUNT(*) FROM productbatch WHERE pcode = 'ZP' AND BatchCode = 'ZB' AND SalesRate = 3.75"},
        {"productgroup", {"Group Code", "Group Name"}, {"ZGP", "Zeta group"},
         "SELECT COUNT(*) FROM productgroup WHERE GpName = 'Zeta group'"},
    };
    // The suite's company is shared: what the sheets made goes again.
    const auto removeMade = qScopeGuard([] {
        for (const char* made : {"DELETE FROM productbatch WHERE pcode = 'ZP'", "DELETE FROM product WHERE pCode = 'ZP'",
                                 "DELETE FROM accountledger WHERE LedName = 'Zeta Traders'",
                                 "DELETE FROM accounthead WHERE HeadName = 'Zeta Group'",
                                 "DELETE FROM manufacturer WHERE ManfCode = 'ZM'",
                                 "DELETE FROM distributor WHERE DistName = 'Zeta Dist'",
                                 "DELETE FROM doctors WHERE DoctName = 'Dr Zeta'",
                                 "DELETE FROM shelfdetails WHERE ShelfCode = 'ZS'",
                                 "DELETE FROM genericnames WHERE GenericName = 'Zetamol'",
                                 "DELETE FROM productgroup WHERE GpName = 'Zeta group'"})
            conn().execute(QLatin1String(made));
    });
    auto w = shownWindow<frmGetExternal>(kImportMenu);
    for (const auto& c : cases) {
        chooseWorkbookMaster(w.get(), QLatin1String(c.key));
        auto* path = w->findChild<QLineEdit*>(QStringLiteral("txtSourceFile"));
        path->clear();
        path->setFocus();
        // Blanks typed after the path name the same file, for Mapping and Import alike.
        QTest::keyClicks(path, workbook({c.header, c.row}) + QStringLiteral("  "));
        whenShown(QStringLiteral("frmExcelBind"), [&](QWidget* window) {
            EXPECT_EQ(ticked(static_cast<frmExcelBind*>(window)).size(), c.header.size()) << c.key;
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        });
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdMapping")), Qt::LeftButton);
        boxes.clear();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);
        ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Import completed successfully")}) << c.key;
        EXPECT_EQ(boxes.seen[0].title, QStringLiteral("Import Data"));
        EXPECT_EQ(conn().scalar(QLatin1String(c.stored)).toInt(), 1) << c.key;
        EXPECT_TRUE(w->isVisible()) << c.key;
    }
}

// A batch sheet whose rows name no stored product ends "Import not compleate.."
// with the failure record's words, counts the rows and lists the refused
// ones; "Update existing products" is offered for products alone, and when
// ticked a product row naming a stored product changes it.
TEST_F(ExcelImportTest, TheClosingBoxTellsTheFailureRecordAndTheUpdateIsOfferedForProducts) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    boxes.answer = [](const QString&) { return MsgBox::No; };
    auto w = shownWindow<frmGetExternal>(kImportMenu);
    auto* update = w->findChild<QCheckBox*>(QStringLiteral("chkUpdate"));
    auto* path = w->findChild<QLineEdit*>(QStringLiteral("txtSourceFile"));
    EXPECT_FALSE(update->isEnabled());
    const auto pick = [&](const char* key) { chooseWorkbookMaster(w.get(), QLatin1String(key)); };
    const auto importSheet = [&](const QList<QVariantList>& rows) {
        path->setText(workbook(rows));
        boxes.clear();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);
        return boxes.texts().join(QLatin1Char('|'));
    };

    pick("productbatch");
    EXPECT_FALSE(update->isEnabled());
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('XB1', 'Batch Product', '1')"));
    // The product and its batch go with the case: the other cases count the products they import.
    const auto removeProduct = qScopeGuard([] {
        conn().execute(QStringLiteral("DELETE FROM inventory WHERE PCode = 'XB1'"));
        conn().execute(QStringLiteral("DELETE FROM productbatch WHERE pcode = 'XB1'"));
        conn().execute(QStringLiteral("DELETE FROM product WHERE pCode = 'XB1'"));
    });
    gMasterMappings[QStringLiteral("productbatch")].columnMap =
        mapOf({{"Code", "pcode"}, {"Batch", "batchcode"}, {"Expiry", "expirydate"}, {"Rate", "purrate"}, {"Sales", "salesrate"}});
    EXPECT_EQ(importSheet({{"Code", "Batch", "Expiry", "Rate", "Sales"},
                           {"XB1", "XB-1", QDate(2027, 1, 31), 2.0, 3.0},
                           {"NOPE", "XB-2", QDate(2027, 1, 31), 2.0, 3.0}}),
              QStringLiteral("Import not compleate..\r\nProduct code NOPE does not exists!\r\n\r\nRows taken: 1 (1 new, 0 "
                             "updated); rows refused: 1.\r\nRow 3 (PCode: NOPE): Product Code not exists\r\nThe log of the "
                             "import is ") +
                  QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                  QStringLiteral("/batches.log.\r\nShow the log?"));

    pick("product");
    ASSERT_TRUE(update->isEnabled());
    gMasterMappings[QStringLiteral("product")].columnMap = mapOf({{"Name", "pName"}, {"Group", "gpname"}, {"About", "pdesc"}});
    const QList<QVariantList> sheet{{"Name", "Group", "About"}, {"Batch Product", "Tablets", "changed"}};
    EXPECT_TRUE(importSheet(sheet).contains(QStringLiteral("the product is stored already (code XB1)")));
    QTest::mouseClick(update, Qt::LeftButton);
    EXPECT_EQ(importSheet(sheet), QStringLiteral("Import completed successfully"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT pdesc FROM product WHERE pCode = 'XB1'")).toString(), QStringLiteral("changed"));
    pick("productgroup");
    EXPECT_FALSE(update->isEnabled());
    EXPECT_FALSE(update->isChecked());
}

// Cancel is offered from the first byte read. While the whole sheet is
// checked it stops the reading: nothing is written, nothing said, the window
// stays as it was. While the rows go in it stops the import at the next row,
// the window stays open until it has, and the one closing box says where.
TEST_F(ExcelImportTest, CancelStopsTheCheckOrTheImportAndTheBoxSaysWhere) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    auto w = shownWindow<frmGetExternal>(kImportMenu);
    chooseWorkbookMaster(w.get(), QStringLiteral("product"));
    gMasterMappings[QStringLiteral("product")].columnMap = mapOf({{"Name", "pName"}, {"Group", "gpname"}});
    w->findChild<QLineEdit*>(QStringLiteral("txtSourceFile"))
        ->setText(workbook({{"Name", "Group"}, {"Cancelled 1", "Tablets"}, {"Cancelled 2", "Tablets"}}));
    auto* import = w->findChild<QPushButton*>(QStringLiteral("cmdImport"));
    auto* rows = w->findChild<QLabel*>(QStringLiteral("lblRows"));
    struct Seen {
        QString shown;
        bool closed = true, importOffered = true;
    };
    // Once the wait frame tells `stage`, the user clicks Cancel (and tries to close).
    const auto cancelAt = [&](const QString& stage, Seen& seen) {
        auto* timer = new QTimer(w.get());
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, w.get(), [&, timer, stage] {
            if (!rows->isVisible() || !rows->text().startsWith(stage)) return;
            timer->stop();
            timer->deleteLater();
            seen.shown = rows->text();
            seen.importOffered = import->isEnabled();
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdStop")), Qt::LeftButton);
            seen.closed = w->close();
        });
        timer->start();
    };

    Seen checking;
    cancelAt(QStringLiteral("Checking the sheet"), checking);
    QTest::mouseClick(import, Qt::LeftButton);
    EXPECT_EQ(checking.shown, QStringLiteral("Checking the sheet"));
    EXPECT_FALSE(checking.closed);
    EXPECT_FALSE(checking.importOffered);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(import->isEnabled());
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("fraBackup"))->isVisible());

    Seen importing;
    cancelAt(QStringLiteral("Row"), importing);
    QTest::mouseClick(import, Qt::LeftButton);
    EXPECT_EQ(importing.shown, QStringLiteral("Row 0 of 2"));
    EXPECT_FALSE(importing.closed);
    EXPECT_FALSE(importing.importOffered) << "no second import while one runs";
    EXPECT_TRUE(import->isEnabled());
    ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.texts()[0].startsWith(
        QStringLiteral("Import not compleate..\r\nThe import was cancelled at row 2 of the sheet")))
        << boxes.texts()[0].toStdString();
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Rows taken: 0 (0 new, 0 updated); rows refused: 0.")));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName LIKE 'Cancelled %'")).toInt(), 0);
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("cmdStop"))->isVisible());
}

// Mapping reads the sheet's header row and no further: a sheet whose later
// rows cannot be read still opens its mapping, and Import then refuses it
// whole, naming the file and why, with nothing written.
TEST_F(ExcelImportTest, MappingReadsTheHeaderRowAlone) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    auto w = shownWindow<frmGetExternal>(kImportMenu);
    chooseWorkbookMaster(w.get(), QStringLiteral("product"));
    // Row 3 names a shared text the workbook does not hold.
    const QString book = package(QStringLiteral("<row r=\"3\"><c r=\"A3\" t=\"s\"><v>7</v></c></row>"));
    w->findChild<QLineEdit*>(QStringLiteral("txtSourceFile"))->setText(book);
    QStringList columns;
    whenShown(QStringLiteral("frmExcelBind"), [&columns](QWidget* window) {
        auto* bindWindow = static_cast<frmExcelBind*>(window);
        for (int i = 0; i < bindWindow->mapping()->topLevelItemCount(); ++i)
            columns << bindWindow->mapping()->topLevelItem(i)->text(0);
        bind(bindWindow, 0, 2);   // Product Name
        bind(bindWindow, 1, 11);  // Group Name
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    });
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdMapping")), Qt::LeftButton);
    EXPECT_EQ(columns, (QStringList{"Name", "Group"}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith(
        QStringLiteral("Import not compleate..\r\nThe file is damaged, or is not a workbook that can be imported: ") +
        QFileInfo(book).fileName()))
        << boxes.texts()[0].toStdString();
    // What the reading found is in the log, not the box.
    EXPECT_FALSE(boxes.texts()[0].contains(QStringLiteral("shared text"))) << boxes.texts()[0].toStdString();
    QFile log(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/products.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(book + QStringLiteral(" cannot be read: the cell A3 names a shared text")));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName = 'Packaged One'")).toInt(), 0);
}

// A workbook that cannot be read opens no mapping: one box says why, and the
// master's mapping kept from before stays for the next Import.
TEST_F(ExcelImportTest, AnUnreadableWorkbookOpensNoMappingAndKeepsTheKeptOne) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    auto w = shownWindow<frmGetExternal>(kImportMenu);
    chooseWorkbookMaster(w.get(), QStringLiteral("product"));
    const MasterMapping kept{mapOf({{"Name", "pName"}, {"Group", "gpname"}}), {{"name", "Product Name"}}};
    gMasterMappings[QStringLiteral("product")] = kept;
    const QString text = dir.filePath(QStringLiteral("notes.xlsx"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Name,Group\nAspirin,Tablets\n");
    }
    w->findChild<QLineEdit*>(QStringLiteral("txtSourceFile"))->setText(text);
    MappingWindows mappings;
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdMapping")), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(mappings.shown, 0);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("The file is damaged, or is not a workbook that can be imported: notes.xlsx"));
    EXPECT_EQ(gMasterMappings.value(QStringLiteral("product")).columnMap, kept.columnMap);
    EXPECT_EQ(gMasterMappings.value(QStringLiteral("product")).captions, kept.captions);
}

// A long reading shows how far it is from its first bytes, and Cancel stops
// it at once: Mapping then opens nothing and keeps the master's mapping,
// Import writes nothing and says nothing; the window is as it was.
TEST_F(ExcelImportTest, ALongReadingShowsHowFarItIsAndCancelStopsIt) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    auto w = shownWindow<frmGetExternal>(kImportMenu);
    chooseWorkbookMaster(w.get(), QStringLiteral("product"));
    const MasterMapping kept{mapOf({{"Name", "pName"}, {"Group", "gpname"}}), {}};
    gMasterMappings[QStringLiteral("product")] = kept;
    // Millions of empty elements before the sheet's rows: seconds of reading.
    w->findChild<QLineEdit*>(QStringLiteral("txtSourceFile"))->setText(package(QString(), 20000000));
    auto* bar = w->findChild<Glimbar*>(QStringLiteral("fpgOverall"));
    const struct {
        const char* button;
    } cases[] = {{"cmdMapping"}, {"cmdImport"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        double seenAt = -1;
        QElapsedTimer sinceCancel;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (bar->Value() <= 0 || sinceCancel.isValid()) return;
            seenAt = bar->Value();
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdStop")), Qt::LeftButton);
            sinceCancel.start();
        });
        poll.start();
        MappingWindows mappings;
        QTest::mouseClick(w->findChild<QPushButton*>(QLatin1String(c.button)), Qt::LeftButton);
        poll.stop();
        ASSERT_TRUE(sinceCancel.isValid()) << "the bar never moved";
        EXPECT_GT(seenAt, 0);
        EXPECT_LT(sinceCancel.elapsed(), 1500) << "the reading went on after Cancel";
        QTest::qWait(30);
        EXPECT_EQ(mappings.shown, 0);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("cmdImport"))->isEnabled());
        EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("fraBackup"))->isVisible());
        EXPECT_EQ(gMasterMappings.value(QStringLiteral("product")).columnMap, kept.columnMap);
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName = 'Packaged One'")).toInt(), 0);
}

// Refusals name the sheet's column and the field's caption, as the mapping
// window showed them, never the table's columns behind them.
TEST_F(ExcelImportTest, RefusalsNameTheSheetsColumnAndTheFieldsCaption) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    boxes.answer = [](const QString&) { return MsgBox::No; };
    auto w = shownWindow<frmGetExternal>(kImportMenu);
    auto* path = w->findChild<QLineEdit*>(QStringLiteral("txtSourceFile"));
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('CAP2', 'Stored For Batch', '1')"));
    const auto removeProduct = qScopeGuard([] { conn().execute(QStringLiteral("DELETE FROM product WHERE pCode = 'CAP2'")); });
    const struct {
        const char* master;
        QList<QPair<QString, QString>> map;
        QList<QVariantList> sheet;
        const char* says;
        const char* table; // the table's column, never named
    } cases[] = {
        {"product",
         {{"Name", "pName"}, {"Group", "gpname"}, {"Least", "minLmt"}},
         {{"Name", "Group", "Least"}, {"Caption One", "Tablets", 1e20}},
         "Row 2 (Caption One): Least \"100000000000000000000\" is larger than 99999999999999.999, the largest value "
         "Min Limit takes",
         "minLmt"},
        {"productbatch",
         {{"Code", "pcode"}, {"Batch", "batchcode"}, {"Expiry", "expirydate"}, {"Rate", "purrate"},
          {"Sales", "salesrate"}, {"Qty", "OPS"}},
         {{"Code", "Batch", "Expiry", "Rate", "Sales", "Qty"}, {"CAP2", "B1", QDate(2027, 1, 31), 1.5, 2.25, 1e20}},
         "Row 2 (B1): Qty \"100000000000000000000\" is larger than 99999999999999.999, the largest value Opening "
         "Stock takes",
         "value ops"},
        {"product",
         {{"Name", "pName"}, {"Other", "pName"}, {"Group", "gpname"}},
         {{"Name", "Other", "Group"}, {"Caption Three", "x", "Tablets"}},
         "The column map names the field Product Name twice (for the sheet's columns \"Name\" and \"Other\"): map "
         "it once.",
         "pName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        chooseWorkbookMaster(w.get(), QLatin1String(c.master));
        gMasterMappings[QLatin1String(c.master)].columnMap = mapOf(c.map);
        path->setText(workbook(c.sheet));
        boxes.clear();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].contains(QString::fromUtf8(c.says))) << boxes.texts()[0].toStdString();
        EXPECT_FALSE(boxes.texts()[0].contains(QLatin1String(c.table), Qt::CaseInsensitive))
            << boxes.texts()[0].toStdString();
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName LIKE 'Caption %'")).toInt(), 0);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE pcode = 'CAP2'")).toInt(), 0);
}

TEST_F(ExcelImportTest, ImportNeedsTheSaveRightAndAnExistingFile) {
    Boxes boxes;
    auto w = std::make_unique<frmGetExternal>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    RightsHook::actUnder(w.get(), kImportMenu);
    w->Form_Load();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    auto* path = w->findChild<QLineEdit*>(QStringLiteral("txtSourceFile"));
    path->setText(dir.filePath(QStringLiteral("missing.vqe")));
    {
        HeldButtons showOnly(QStringLiteral("H"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);
        ASSERT_EQ(boxes.texts(), QStringList{RightsHook::kNoRightMessage});
        EXPECT_EQ(boxes.seen[0].title, QStringLiteral("Import Data"));
        EXPECT_EQ(boxes.seen[0].icon, MsgBox::Information);
    }
    HeldButtons rights(QStringLiteral("SEDCHP"));
    boxes.clear();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_EQ(boxes.seen[0].text, QStringLiteral("Selected source file does not exist."));
    EXPECT_EQ(boxes.seen[0].icon, MsgBox::Critical);
    EXPECT_EQ(QApplication::focusWidget(), path);
    QTest::keyClick(path, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST(ExcelBindings, BlankCellsOfMandatoryMappedColumnsAreNamedOnce) {
    SheetShape sheet;
    sheet.fields = {"Name", "Address", "Group", "Spare"};
    sheet.records = 3;
    // As the scan finds them: the first record leaving each column blank.
    sheet.firstBlank = {0, 0, 1, 0};
    const QList<QStringList> map = mapOf({{"Name", "PNAME"}, {"Address", "address"}, {"Group", "gpname"}});
    EXPECT_EQ(ExcelBindings::blankMandatoryColumns(sheet, map, 3), (QStringList{"Name", "Group"}));
    EXPECT_TRUE(ExcelBindings::blankMandatoryColumns(sheet, map, 0).isEmpty());
}

// A code (a product's, a batch's, a group's, any master's key) longer than
// its column is refused, naming its cell and the column's length: never cut,
// so it never meets a stored code by its first characters, not even with
// "Update existing products" ticked. A name longer than what its field keeps
// is cut to it and taken: the closing box counts the cut cells, the log
// names each.
TEST_F(ExcelImportTest, ACodeLongerThanItsColumnIsRefusedAndACutNameIsCountedAndLogged) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    boxes.answer = [](const QString&) { return MsgBox::No; };
    auto w = shownWindow<frmGetExternal>(kImportMenu);
    auto* path = w->findChild<QLineEdit*>(QStringLiteral("txtSourceFile"));
    const QString longCode = QStringLiteral("LONGCODE1234567") + QString(285, QLatin1Char('X'));
    // The stored product a cut code would meet, and one a batch row names.
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, pdesc) VALUES "
                                  "('LONGCODE1234567', 'Met By Its Start', '1', 'kept')"));
    conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('12345678', 'Met Group')"));
    const auto cleanUp = qScopeGuard([] {
        conn().execute(QStringLiteral("DELETE FROM productbatch WHERE pcode = 'LONGCODE1234567'"));
        conn().execute(QStringLiteral("DELETE FROM product WHERE pCode IN ('LONGCODE1234567', 'CUT1')"));
        conn().execute(QStringLiteral("DELETE FROM productgroup WHERE GpCode = '12345678' OR GpName LIKE 'Group %'"));
    });
    const QDate date(2027, 1, 31);
    const struct {
        const char* master;
        QList<QPair<QString, QString>> map;
        QList<QVariantList> sheet;
        QString says;
        const char* unchanged; // a query that must give 0 after the import
    } cases[] = {
        {"product",
         {{"Code", "pCode"}, {"Name", "pName"}, {"Group", "gpname"}},
         {{"Code", "Name", "Group"}, {longCode, "Cut Code", "Tablets"}},
         QStringLiteral("Row 2 (Cut Code): Code \"LONGCODE1234567XXXXXXXXXXXXXXXXXXXXXXXXX...\" (300 characters) is "
                        "longer than the 15 characters Product Code holds"),
         "SELECT COUNT(*) FROM product WHERE pName = 'Cut Code' OR pdesc <> 'kept' AND pCode = 'LONGCODE1234567'"},
        {"product",
         {{"Name", "pName"}, {"Grp", "GpCode"}},
         {{"Name", "Grp"}, {"Cut Group Code", "123456789"}},
         QStringLiteral("Grp \"123456789\" is longer than the 8 characters Group Code holds"),
         "SELECT COUNT(*) FROM product WHERE pName = 'Cut Group Code'"},
        {"productbatch",
         {{"Code", "pcode"}, {"Batch", "batchcode"}, {"Expiry", "expirydate"}, {"Rate", "purrate"}, {"Sales", "salesrate"}},
         {{"Code", "Batch", "Expiry", "Rate", "Sales"}, {longCode, "B1", date, 1.5, 2.25}},
         QStringLiteral("is longer than the 15 characters Product Code holds"),
         "SELECT COUNT(*) FROM productbatch WHERE pcode = 'LONGCODE1234567'"},
        {"productbatch",
         {{"Code", "pcode"}, {"Batch", "batchcode"}, {"Expiry", "expirydate"}, {"Rate", "purrate"}, {"Sales", "salesrate"}},
         {{"Code", "Batch", "Expiry", "Rate", "Sales"}, {"LONGCODE1234567", "BATCH-1234567890123456789-A", date, 1.5, 2.25}},
         QStringLiteral("Batch \"BATCH-1234567890123456789-A\" is longer than the 25 characters Batch Name holds"),
         "SELECT COUNT(*) FROM productbatch WHERE pcode = 'LONGCODE1234567'"},
        {"productgroup",
         {{"Code", "gpcode"}, {"Name", "gpname"}},
         {{"Code", "Name"}, {"123456789", "Group Cut Code"}},
         QStringLiteral("is longer than the 8 characters"),
         "SELECT COUNT(*) FROM productgroup WHERE GpName = 'Group Cut Code'"},
        {"doctors",
         {{"Code", "doctcode"}, {"Name", "doctname"}},
         {{"Code", "Name"}, {"DOCT00001", "Dr Cut"}},
         QStringLiteral("is longer than the 8 characters"),
         "SELECT COUNT(*) FROM doctors WHERE DoctName = 'Dr Cut'"},
        {"genericnames",
         {{"Code", "genericid"}, {"Name", "genericname"}},
         {{"Code", "Name"}, {"GENERIC000000001", "Cut Generic"}},
         QStringLiteral("is longer than the 15 characters"),
         "SELECT COUNT(*) FROM genericnames WHERE GenericName = 'Cut Generic'"},
        {"manufacturer",
         {{"Code", "manfcode"}, {"Name", "manfname"}},
         {{"Code", "Name"}, {"MAKER00000000001", "Cut Maker"}},
         QStringLiteral("Code \"MAKER00000000001\" is longer than the 15 characters Manufacturer Code holds"),
         "SELECT COUNT(*) FROM manufacturer WHERE ManfName = 'Cut Maker'"},
        {"shelfdetails",
         {{"Code", "shelfcode"}, {"Name", "shelfdesc"}},
         {{"Code", "Name"}, {"SHELF0001", "Cut Shelf"}},
         QStringLiteral("is longer than the 8 characters"),
         "SELECT COUNT(*) FROM shelfdetails WHERE ShelfDesc = 'Cut Shelf'"},
        {"distributor",
         {{"Code", "distcode"}, {"Name", "distname"}},
         {{"Code", "Name"}, {"DISTRIB000000001", "Cut Distributor"}},
         QStringLiteral("is longer than the 15 characters"),
         "SELECT COUNT(*) FROM accountledger WHERE LedName = 'Cut Distributor'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((QLatin1String(c.master) + QLatin1Char(' ') + c.says).toStdString());
        chooseWorkbookMaster(w.get(), QLatin1String(c.master));
        auto* update = w->findChild<QCheckBox*>(QStringLiteral("chkUpdate"));
        if (update->isEnabled() && !update->isChecked()) QTest::mouseClick(update, Qt::LeftButton);
        gMasterMappings[QLatin1String(c.master)].columnMap = mapOf(c.map);
        path->setText(openpyxlBook(c.sheet));
        boxes.clear();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);
        ASSERT_EQ(boxes.texts().size(), 1);
        const QString text = boxes.texts()[0];
        EXPECT_TRUE(text.contains(QStringLiteral("rows refused: 1."))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        EXPECT_EQ(conn().scalar(QLatin1String(c.unchanged)).toInt(), 0) << c.unchanged;
    }

    // Names cut to the 50 characters their fields keep: the product and its new group are taken, the box
    // counts both cells, and the log names each.
    chooseWorkbookMaster(w.get(), QStringLiteral("product"));
    gMasterMappings[QStringLiteral("product")].columnMap = mapOf({{"Code", "pCode"}, {"Name", "pName"}, {"Group", "gpname"}});
    const QString name = QStringLiteral("Name ") + QString(55, QLatin1Char('n'));
    const QString group = QStringLiteral("Group ") + QString(54, QLatin1Char('g'));
    path->setText(workbook({{"Code", "Name", "Group"}, {"CUT1", name, group}}));
    boxes.clear();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith(
        QStringLiteral("Import completed successfully\r\n\r\nRows taken: 1 (1 new, 0 updated); rows refused: 0.\r\nCells "
                       "cut to the characters their field keeps: 2 (the log names each).")))
        << boxes.texts()[0].toStdString();
    EXPECT_EQ(rowsOf(conn(), QStringLiteral("SELECT p.pName, g.GpName FROM product p JOIN productgroup g ON g.GpCode = "
                                            "p.GpCode WHERE p.pCode = 'CUT1'")),
              QStringList{name.left(50) + QStringLiteral(" | ") + group.left(50)});
    QFile log(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/products.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral("Name cut to its first 50 characters; Group cut to its first 50 characters")));
}

// With "Update existing products" ticked, a row of a new code and a stored
// product's name updates that product, which keeps its code; the log names
// the row and the code not taken.
TEST_F(ExcelImportTest, ARowFindingAStoredProductByItsNameSaysItsCodeWasNotTaken) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    boxes.answer = [](const QString&) { return MsgBox::No; };
    auto w = shownWindow<frmGetExternal>(kImportMenu);
    auto* path = w->findChild<QLineEdit*>(QStringLiteral("txtSourceFile"));
    auto* update = w->findChild<QCheckBox*>(QStringLiteral("chkUpdate"));
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, pdesc) VALUES ('P0007', 'Found By Name', '1', 'old')"));
    const auto cleanUp = qScopeGuard([] {
        conn().execute(QStringLiteral("DELETE FROM productbatch WHERE pcode = 'P0007'"));
        conn().execute(QStringLiteral("DELETE FROM product WHERE pCode IN ('P0007', 'NEW1')"));
    });
    const auto logOf = [](const char* file) {
        QFile log(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QLatin1Char('/') +
                  QLatin1String(file));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    };
    chooseWorkbookMaster(w.get(), QStringLiteral("product"));
    if (!update->isChecked()) QTest::mouseClick(update, Qt::LeftButton);
    gMasterMappings[QStringLiteral("product")].columnMap =
        mapOf({{"Code", "pCode"}, {"Name", "pName"}, {"Group", "gpname"}, {"About", "pdesc"}});
    path->setText(workbook({{"Code", "Name", "Group", "About"},
                            {"NEW1", "A New One", "Tablets", "new"},
                            {"Q12", "Found By Name", "Tablets", "changed"}}));
    boxes.clear();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Rows taken: 2 (1 new, 1 updated); rows refused: 0.")))
        << boxes.texts()[0].toStdString();
    EXPECT_TRUE(boxes.texts()[0].contains(
        QStringLiteral("Row 3 (Found By Name): updated P0007 by its name; the code Q12 was not taken")))
        << boxes.texts()[0].toStdString();
    EXPECT_TRUE(logOf("products.log").contains(QStringLiteral("row 3: updated P0007 by its name; the code Q12 was not taken")));
    EXPECT_FALSE(logOf("products.log").contains(QStringLiteral("NEW1 was not taken")));
    EXPECT_EQ(rowsOf(conn(), QStringLiteral("SELECT pCode, pdesc FROM product WHERE pName = 'Found By Name'")),
              QStringList{"P0007 | changed"});
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode = 'Q12'")).toInt(), 0);

}

// Every file the fuzzers keep (sound seeds, hostile and damaged workbooks of
// both kinds), imported through the window (Mapping, then Import): no box
// shows the package's insides or a reader's words; a file that cannot be read
// is told as damaged by its name, what the reading found written in the
// import's log.
TEST_F(ExcelImportTest, HostileFilesAreRefusedInTheClerksWords) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    boxes.answer = [](const QString&) { return MsgBox::No; };
    auto w = shownWindow<frmGetExternal>(kImportMenu);
    chooseWorkbookMaster(w.get(), QStringLiteral("product"));
    // Columns no file has: a readable sheet is refused by its map, never imported.
    gMasterMappings[QStringLiteral("product")].columnMap = mapOf({{"No Such Name", "pName"}, {"No Such Group", "gpname"}});
    auto* path = w->findChild<QLineEdit*>(QStringLiteral("txtSourceFile"));
    const QStringList readersWords = {"xl/", ".xml", "well-formed", "document type", "zip", "run of more than",
                                      "nested", "its part", "entity", "FreeXL", "its reader", "(code", "sectors",
                                      "directory"};
    const QString logPath =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/products.log");
    int files = 0, damaged = 0;
    for (const char* folder : {"corpus/xlsx", "corpus/xls", "found/xls"}) {
        const QDir dir(QStringLiteral(CORVENA_FUZZ_DIR "/") + QLatin1String(folder));
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE((QLatin1String(folder) + QLatin1Char('/') + f.fileName()).toStdString());
            ++files;
            path->setText(f.filePath());
            boxes.clear();
            {
                MappingWindows mappings;
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdMapping")), Qt::LeftButton);
            }
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);
            ASSERT_TRUE(w->isVisible());
            ASSERT_FALSE(boxes.texts().isEmpty());
            for (QString text : boxes.texts()) {
                EXPECT_FALSE(text.contains(f.filePath())) << text.toStdString();
                text.remove(f.fileName()); // the names of the files found say what FreeXL did
                text.remove(logPath);      // a temporary folder's random name may spell a word ("…xL/")
                for (const QString& word : readersWords)
                    EXPECT_FALSE(text.contains(word, Qt::CaseInsensitive)) << word.toStdString() << ": " << text.toStdString();
            }
            const QString import = boxes.texts().last();
            const QString unreadable =
                QStringLiteral("The file is damaged, or is not a workbook that can be imported: ") + f.fileName();
            if (!import.contains(unreadable)) {
                EXPECT_TRUE(import.contains(QStringLiteral("The sheet has no column \"No Such Name\"")) ||
                            import.contains(QStringLiteral("Split the sheet into")))
                    << import.toStdString();
                continue;
            }
            ++damaged;
            EXPECT_TRUE(import.startsWith(QStringLiteral("Import not compleate..\r\n") + unreadable)) << import.toStdString();
            EXPECT_TRUE(import.contains(logPath)) << import.toStdString();
            QFile log(logPath);
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            const QString logged = QString::fromUtf8(log.readAll());
            EXPECT_TRUE(logged.contains(QStringLiteral("failed"))) << logged.toStdString();
            EXPECT_TRUE(logged.contains(f.filePath())) << "the reading's own words: " << logged.toStdString();
        }
    }
    EXPECT_GT(files, 500);
    EXPECT_GT(damaged, 100);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName = 'Packaged One'")).toInt(), 0);
}

}  // namespace
