// Workbooks no one here wrote, imported through the import window: the same
// sheet of products written by python's openpyxl (.xlsx) and xlwt (.xls) and
// converted by gnumeric's ssconvert to both kinds. The good rows are stored as
// they stand (names byte for byte, codes with their zeros), the bad row is
// named in the closing box and nothing of it is stored, and the box tells the
// counts and offers the log.

#include "ExchangeFixture.h"

#include "exchange/ExcelBindings.h"
#include "exchange/FieldCatalogue.h"
#include "exchange/MasterWorkbook.h"
#include "exchange/frmExcelBind.h"
#include "exchange/frmGetExternal.h"
#include "libs/import/DependProcessers.h"
#include "libs/import/ImportSheet.h"
#include "platform/BCombo.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

constexpr int kImportMenu = 152;

// Writes the rows (JSON: texts, numbers, null for an empty cell, [] for an
// empty row) as argv[2] with openpyxl and argv[3] with xlwt.
constexpr char kWriteBooks[] = R"(
import json, sys, openpyxl, xlwt
rows = json.load(open(sys.argv[1], encoding='utf-8'))
book = openpyxl.Workbook()
sheet = book.active
sheet.title = 'Products'
for r in rows:
    sheet.append(r)
book.save(sys.argv[2])
old = xlwt.Workbook(encoding='utf-8')
sheet = old.add_sheet('Products')
for i, r in enumerate(rows):
    for j, v in enumerate(r):
        if v is not None:
            sheet.write(i, j, v)
old.save(sys.argv[3])
)";

struct Product {
    QString code;
    QString name;
    QString group;
    QVariant minimum;  // a number, or the text of the bad row
    QString description;
};

// Fifty products whose names hold commas, quotes, accents, Devanagari,
// apostrophes and backslashes, coded with leading zeros; then the bad row.
QList<Product> products() {
    const QStringList names = {QStringLiteral("Paracetamol 500mg, Strip of 10 #%1"),
                               QStringLiteral("Vitamin \"C\" 500 Chewable #%1"),
                               QStringLiteral("Crème Brûlée Syrup, Naïve #%1"),
                               QStringLiteral("पैरासिटामोल टैबलेट #%1"),
                               QStringLiteral("O'Brien's Balm \\ Extra #%1")};
    QList<Product> out;
    for (int i = 0; i < 50; ++i)
        out << Product{QStringLiteral("%1").arg(123 + i, 5, 10, QLatin1Char('0')), names[i % 5].arg(i),
                       i % 2 ? QStringLiteral("Syrups") : QStringLiteral("Tablets"), 2.5 * i,
                       QStringLiteral("pack of %1, 'Ltd' \"x\"").arg(i)};
    out << Product{QStringLiteral("00999"), QStringLiteral("Bad Row, \"Ten\""), QStringLiteral("Tablets"),
                   QStringLiteral("ten"), QStringLiteral("never stored")};
    return out;
}

class ForeignWorkbookTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        gMasterMappings.clear();
        gMasterMappings[QStringLiteral("product")].columnMap = {
            {QString(), QString(), QString()},
            {QString(), QStringLiteral("Code"), QStringLiteral("pCode")},
            {QString(), QStringLiteral("Name"), QStringLiteral("pName")},
            {QString(), QStringLiteral("Group"), QStringLiteral("gpname")},
            {QString(), QStringLiteral("Min Limit"), QStringLiteral("minLmt")},
            {QString(), QStringLiteral("Description"), QStringLiteral("pdesc")}};
    }
    void TearDown() override {
        gMasterMappings.clear();
        ProgramCompanyDbTest::TearDown();
    }

    bool runTool(const QString& program, const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());  // ssconvert keeps its settings there
        p.setProcessEnvironment(env);
        p.start(program, args);
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
            return false;
        }
        return true;
    }

    // The four workbooks of the sheet: openpyxl's, xlwt's and ssconvert's of both kinds.
    QStringList books(const QList<Product>& all = products()) {
        QJsonArray rows{QJsonArray{"Code", "Name", "Group", "Min Limit", "Description"}};
        for (int i = 0; i < all.size(); ++i) {
            if (i == 20) rows << QJsonArray{};  // an empty row amid the products
            const Product& p = all[i];
            rows << QJsonArray{p.code, p.name, p.group, QJsonValue::fromVariant(p.minimum), p.description};
        }
        const QString json = dir.filePath(QStringLiteral("rows.json"));
        QFile f(json);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(rows).toJson());
        f.close();
        const QString xlsx = dir.filePath(QStringLiteral("openpyxl.xlsx")), xls = dir.filePath(QStringLiteral("xlwt.xls"));
        if (!runTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kWriteBooks), json, xlsx, xls}))
            return {};
        const QString ssXls = dir.filePath(QStringLiteral("ssconvert.xls")), ssXlsx = dir.filePath(QStringLiteral("ssconvert.xlsx"));
        if (!runTool(QStringLiteral("ssconvert"), {QStringLiteral("--export-type=Gnumeric_Excel:excel_biff8"), xlsx, ssXls}) ||
            !runTool(QStringLiteral("ssconvert"), {QStringLiteral("--export-type=Gnumeric_Excel:xlsx2"), xlsx, ssXlsx}))
            return {};
        return {xlsx, xls, ssXls, ssXlsx};
    }

    QTemporaryDir dir;
};

TEST_F(ForeignWorkbookTest, ProductsOfOtherProgramsWorkbooksAreStoredAsTheyStandAndTheBadRowIsNamed) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    const QStringList paths = books();
    ASSERT_EQ(paths.size(), 4);
    QStringList expected;
    const QList<Product> all = products();
    for (int i = 0; i < 50; ++i) {
        const Product& p = all[i];
        expected << QStringList{p.code, p.name, p.group, Money::fromVariant(p.minimum).toString(3), p.description}.join(
            QStringLiteral(" | "));
    }
    expected.sort();
    int n = 0;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        FreshCompany fresh(conn(), QByteArray("wb").append(QByteArray::number(++n)).constData());
        gConn.open(TestServer::connectionString(fresh.name()));
        Boxes boxes;
        // The first book's log is looked at; the others' are declined.
        boxes.answer = [&](const QString&) { return n == 1 ? MsgBox::Yes : MsgBox::No; };
        auto w = shownWindow<frmGetExternal>(kImportMenu);
        chooseWorkbookMaster(w.get(), QStringLiteral("product"));
        w->findChild<QLineEdit*>(QStringLiteral("txtSourceFile"))->setText(path);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);

        ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
        const QString box = boxes.texts()[0];
        EXPECT_TRUE(box.startsWith(QStringLiteral("Import not compleate..\r\n\r\nRows taken: 50 (50 new, 0 updated); rows refused: 1.\r\n"
                                                  "Row 53 (Bad Row, \"Ten\"): Min Limit \"ten\" is not a number\r\n"
                                                  "The log of the import is ")))
            << box.toStdString();
        EXPECT_EQ(boxes.seen[0].buttons, MsgBox::YesNo);
        EXPECT_EQ(rowsOf(fresh.conn(), QStringLiteral("SELECT p.pCode, p.pName, g.GpName, p.minLmt, p.pdesc FROM product p "
                                                      "JOIN productgroup g ON g.GpCode = p.GpCode ORDER BY p.pCode, p.pName")),
                  expected);
        EXPECT_EQ(fresh.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode = '00999' OR pName LIKE 'Bad Row%'"))
                      .toInt(),
                  0);
        if (n == 1) {
            auto* log = w->findChild<QDialog*>(QStringLiteral("frmImportLog"));
            ASSERT_NE(log, nullptr);
            const QString text = log->findChild<QPlainTextEdit*>(QStringLiteral("txtLog"))->toPlainText();
            EXPECT_TRUE(text.contains(QStringLiteral("Min Limit \"ten\" is not a number"))) << text.toStdString();
            EXPECT_EQ(text.count(QStringLiteral("success")), 50);
        }
        gConn.close();
    }
}

// Other programs' workbooks of a header alone, or of rows all refused, close
// with the box that says nothing was taken.
TEST_F(ForeignWorkbookTest, WorkbooksOfNoRowOrNoGoodRowCloseNotComplete) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    const struct {
        const char* what;
        QList<Product> rows;
        const char* box;
    } cases[] = {
        {"a header alone", {},
         "Import not compleate..\r\nThe sheet holds no rows below its header: nothing was imported.\r\n\r\nRows "
         "taken: 0 (0 new, 0 updated); rows refused: 0."},
        {"the bad row alone", {products().back()},
         "Import not compleate..\r\nNo row of the sheet was taken.\r\n\r\nRows taken: 0 (0 new, 0 updated); rows "
         "refused: 1.\r\nRow 2 (Bad Row, \"Ten\"): Min Limit \"ten\" is not a number\r\nThe log of the import is "},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& path : books(c.rows)) {
            SCOPED_TRACE(path.toStdString());
            FreshCompany fresh(conn(), QByteArray("none").append(QByteArray::number(++n)).constData());
            gConn.open(TestServer::connectionString(fresh.name()));
            Boxes boxes;
            boxes.answer = [](const QString&) { return MsgBox::No; };
            auto w = shownWindow<frmGetExternal>(kImportMenu);
            chooseWorkbookMaster(w.get(), QStringLiteral("product"));
            w->findChild<QLineEdit*>(QStringLiteral("txtSourceFile"))->setText(path);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);
            ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(boxes.texts()[0].startsWith(QString::fromUtf8(c.box))) << boxes.texts()[0].toStdString();
            EXPECT_EQ(fresh.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM product")).toInt(), 0);
            gConn.close();
        }
    }
}

// The masters workbooks the program writes come back into another company
// equal with the mapping the mapping window proposes for them, untouched:
// the manufacturers whole, then the products under their friendly names,
// each header naming what its column holds (the maker's code as
// "Manufacturer_Code", never taken for the maker's name).
TEST_F(ForeignWorkbookTest, TheProgramsOwnMastersWorkbooksImportBackEqualWithTheProposedMapping) {
    conn().execute(QStringLiteral("INSERT INTO manufacturer (ManfCode, ManfName, Address, City) VALUES "
                                  "('GSK', 'GlaxoSmithKline \"GSK\"', 'Worli, Mumbai', 'मुंबई'), ('CIP', 'Cipla', NULL, 'Pune')"));
    conn().execute(QStringLiteral("INSERT IGNORE INTO productgroup (GpCode, GpName) VALUES ('1', 'Tablets'), ('2', 'Syrups')"));
    conn().execute(QStringLiteral(
        "INSERT INTO product (pCode, pName, GpCode, minLmt, maxlmt, pdesc, manfcode, purpose) VALUES "
        "('00123', 'Vitamin \"C\" 500, Chewable', '1', 10, 50.5, 'O''Brien \\\\ pack', 'GSK', 'Fever\\rPain'), "
        "('P2', 'पैरासिटामोल', '2', NULL, NULL, NULL, 'CIP', NULL)"));
    const QString manufacturers = dir.filePath(QStringLiteral("manufacturers.xlsx"));
    const QString productsBook = dir.filePath(QStringLiteral("products.xlsx"));
    MasterWorkbook::write(conn(), QStringLiteral("manufacturer"), manufacturers);
    MasterWorkbook::write(conn(), QStringLiteral("product"), productsBook);

    // The mapping window opened on a workbook nobody mapped yet, its
    // proposal confirmed with OK as it stands.
    gMasterMappings.clear();
    const auto proposed = [](const QString& path, const char* key, QStringList* ticked) {
        frmExcelBind w(ImportSheet::readHeader(path).fields, QLatin1String(key));
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.Form_Load();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        for (int i = 0; i < w.mapping()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = w.mapping()->topLevelItem(i);
            if (row->checkState(0) == Qt::Checked) *ticked << row->text(0) + QLatin1Char('=') + row->text(1);
        }
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        return gColumnMap;
    };
    FreshCompany fresh(conn(), "back");
    const auto importBook = [&](void (DependProcessers::*method)(), const QString& path, const ColumnMap& map) {
        DependProcessers d;
        d.setConnection(&fresh.conn());
        d.setLogFolder(dir.path());
        d.setSourceType(srcEXCEL);
        d.setMapInfo(map);
        d.setSourceFile(path);
        (d.*method)();
        EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
        EXPECT_TRUE(d.refused().isEmpty()) << d.refused().value(0).reason.toStdString();
    };
    Boxes boxes;
    QStringList ticked;
    const ColumnMap makers = proposed(manufacturers, "manufacturer", &ticked);
    EXPECT_EQ(ticked.size(), MasterWorkbook::columns(conn(), QStringLiteral("manufacturer")).size())
        << ticked.join(QLatin1Char('|')).toStdString();
    importBook(&DependProcessers::ImportManf, manufacturers, makers);
    ticked.clear();
    const ColumnMap products = proposed(productsBook, "product", &ticked);
    // The group by its name only (the rule takes one of code and name; the
    // name finds or makes the group in any company).
    EXPECT_EQ(ticked, (QStringList{"Product_Code=Product Code", "Product_Name=Product Name", "Group_Name=Group Name",
                                   "Minimum_Limit=Min Limit", "Maximum_Limit=Max Limit", "Description=Description",
                                   "Manufacturer_Code=Manufacturer Code", "Generic_ID=Generic ID", "Purpose=Purpose"}));
    EXPECT_EQ(ExcelBindings::refusal(QStringLiteral("product"), products, int(products.size()) - 1), std::nullopt);
    importBook(&DependProcessers::ImportProducts, productsBook, products);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // A workbook holds no null: an empty text cell comes back as empty text.
    const auto rows = [](Connection& c, const char* sql) {
        QStringList out = rowsOf(c, QString::fromLatin1(sql));
        for (QString& row : out) row.replace(QStringLiteral("<null>"), QString());
        return out;
    };
    for (const char* sql : {"SELECT * FROM manufacturer ORDER BY ManfCode",
                            "SELECT p.pCode, p.pName, g.GpName, p.minLmt, p.maxlmt, IFNULL(p.pdesc, ''), "
                            "p.manfcode, IFNULL(p.genericID, ''), IFNULL(p.purpose, '') FROM product p JOIN "
                            "productgroup g ON g.GpCode = p.GpCode ORDER BY p.pCode"})
        EXPECT_EQ(rows(fresh.conn(), sql), rows(conn(), sql)) << sql;
    EXPECT_TRUE(fresh.conn().scalar(QStringLiteral("SELECT minLmt FROM product WHERE pCode = 'P2'")).isNull())
        << "an empty number cell leaves the column's default";
}

// A sheet of another program whose "Manufacturer" column holds the makers'
// names is not taken for the program's own export: nothing is proposed for
// it, while its other columns named as fields are.
TEST_F(ForeignWorkbookTest, ProposalsGoByTheFieldsNamesAndTheProgramsOwnHeaders) {
    const QList<FieldCatalogue::Field> fields = FieldCatalogue::fieldsFor(conn(), QStringLiteral("product")).items;
    const struct {
        const char* what;
        const char* key;
        QStringList columns;
        QStringList captions;
    } cases[] = {
        {"another program's sheet", "product", {"Name", "Manufacturer", "product name", "MIN_LIMIT", "pdesc", "Product Name"},
         {"", "", "Product Name", "Min Limit", "Description", ""}},
        {"a group by its name, a maker by the first met", "product",
         {"Group_Code", "Manufacturer Name", "Group Name", "manfcode"}, {"", "Manufacturer Name", "Group Name", ""}},
        {"the program's own headers", "product", {"Maximum_Limit", "Manufacturer_Code", "Manufacturer"},
         {"Max Limit", "Manufacturer Code", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExcelBindings::proposedCaptions(QLatin1String(c.key), fields, c.columns), c.captions) << c.what;
    // A master's own export of a group list names the group it lies under by name.
    const QList<FieldCatalogue::Field> heads = FieldCatalogue::fieldsFor(conn(), QStringLiteral("accounthead")).items;
    EXPECT_EQ(ExcelBindings::proposedCaptions(QStringLiteral("accounthead"), heads, {"Head_Name", "Under_Head"}),
              (QStringList{"Group Name", "Group Under"}));
}

}  // namespace
