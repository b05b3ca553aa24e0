#include "support/BooksCheck.h"
#include "EnquiryFixtures.h"

#include "core/numbers/Conversions.h"

#include "shell/frmGetdetails.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace stockfx;

namespace {

const QDate kDay(2024, 6, 15);

struct Slab {
    int code, slno;
    QDate start, end;
    const char* rate;
};

struct ProductSlabs {
    const char* code;
    int category;
    bool batch = true;
    // productslab columns of the sales side (purchase 0): column -> slab code
    QMap<QString, QVariant> sales;
    QMap<QString, QVariant> purchase;  // empty: no purchase row
    int cf = 1;
    const char* ptr = "8";
    const char* mrp = "20";
};

void putSlabs(Connection& c, const QString& code, int side, const QMap<QString, QVariant>& cols) {
    QStringList names{QStringLiteral("pcode"), QStringLiteral("purchase")};
    QVariantList values{code, side};
    for (auto it = cols.constBegin(); it != cols.constEnd(); ++it) {
        names << it.key();
        values << it.value();
    }
    c.execute(QStringLiteral("INSERT INTO productslab (%1) VALUES (%2)")
                  .arg(names.join(','), QStringList(names.size(), QStringLiteral("?")).join(',')),
              values);
}

// Company settings every case starts from.
void defaultSettings() {
    gTaxApplicable = true;
    gTaxLabel1 = QStringLiteral("KGST");
    gTaxLabel2 = QStringLiteral("CST");
    gTaxInfo.Tax3Label.clear();
    gTaxInfo.VatSlabs = true;
    gVatEnabled = false;  // the discount slabs
    gBlnCess = true;
    gBlnManufacturer = true;
    gBlnDiscAfter = false;
    gBlnVatForFree = true;
    gDecimalPlaces = 2;
}

class GetDetailsTest : public EnquiryDbTest {
public:
    static void SetUpTestSuite() {
        EnquiryDbTest::SetUpTestSuite();
        Connection& c = conn();
        clearStockTables(c);
        addGroup(c, "1");
        c.execute("INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('M1', 'Acme Labs')");
        c.execute("UPDATE taxmaster SET taxname = 'KGST', isenabled = 1 WHERE taxcode = 0");
        c.execute("UPDATE taxmaster SET taxname = 'CST', isenabled = 1 WHERE taxcode = 1");
        c.execute("UPDATE taxmaster SET taxname = '', isenabled = 0 WHERE taxcode = 2");
        const QDate y0(2024, 1, 1), y1(2024, 12, 31);
        const Slab slabs[] = {
            {10, 1, y0, y1, "10"},         {11, 1, y0, y1, "5"},  {12, 1, y0, y1, "4"},
            {13, 1, y0, y1, "12"},         {14, 1, y0, y1, "10"}, {15, 1, kDay, y1, "7"},
            {16, 1, y0, kDay, "3"},        {17, 1, y0, kDay.addDays(-1), "9"},
            {18, 1, y0, y1, "2"},          {18, 2, QDate(2024, 6, 1), y1, "6"},
            {19, 1, y0, kDay.addDays(-1), "5"}, {20, 1, y0, y1, "5"}, {21, 1, y0, y1, "14.5"},
            {22, 1, y0, y1, "12.5"},
        };
        for (const Slab& s : slabs)
            c.execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, ?, ?, ?, ?)",
                      {s.code, s.slno, s.start, s.end, s.rate});
        const QVariant null = sqlNull();
        const ProductSlabs products[] = {
            {"CASC", 1, true, {{"tax1", 10}, {"tax2", 11}, {"vat", 12}}},
            {"MED", 0, true, {{"vat", 13}}},
            {"START", 1, true, {{"tax1", 15}}},
            {"END", 1, true, {{"tax1", 16}}},
            {"OLD", 1, true, {{"tax1", 17}}},
            {"TWO", 1, true, {{"tax1", 18}}},
            {"C0", 1, true, {{"tax1", 10}, {"vat", 12}, {"Cess", 14}, {"CessOn", 0}}},
            {"C1", 1, true, {{"tax1", 10}, {"vat", 12}, {"Cess", 14}, {"CessOn", 1}}},
            {"C2", 1, true, {{"tax1", 10}, {"vat", 12}, {"Cess", 14}, {"CessOn", 2}}},
            {"C4", 1, true, {{"tax1", 10}, {"vat", 12}, {"Cess", 14}, {"CessOn", 4}}},
            {"CN", 1, true, {{"tax1", 10}, {"vat", 12}, {"Cess", 14}, {"CessOn", null}}},
            {"C5", 1, true, {{"tax1", 10}, {"vat", 12}, {"Cess", 14}, {"CessOn", 5}}},
            {"MEDCESS", 0, true, {{"vat", 13}, {"Cess", 14}, {"CessOn", 4}}},
            {"MED145", 0, true, {{"vat", 21}}},
            {"MED125", 0, true, {{"vat", 22}}},
            {"PACK", 1, true, {{"vat", 12}, {"VatOn", 0}}, {}, 10, "50", "20"},
            {"PUR", 1, true, {{"tax1", 15}}, {{"tax1", 10}}, 1, "50"},
            {"DISC", 1, true, {{"tax1", 10}, {"discount", 20}}},
            {"DISCOLD", 1, true, {{"tax1", 10}, {"discount", 19}}},
            {"NOBATCH", 1, false, {{"tax1", 10}}},
        };
        for (const ProductSlabs& p : products) {
            addProduct(c, {.code = p.code, .category = p.category, .manf = QString(p.code) == "CASC" ? "M1" : ""});
            if (p.batch)
                addBatch(c, {.product = p.code, .batch = "B1", .expiry = QDate(2026, 3, 31), .cf = p.cf,
                             .mrp = p.mrp, .ptr = p.ptr});
            putSlabs(c, p.code, 0, p.sales);
            if (!p.purchase.isEmpty()) putSlabs(c, p.code, 1, p.purchase);
        }
    }

protected:
    void SetUp() override {
        EnquiryDbTest::SetUp();
        defaultSettings();
        voucher->dtpDate->setValue(kDay);
    }
    Restore<bool, QString, QString, TaxInfo, bool, bool, bool, bool, bool, QString> keep_{
        gTaxApplicable, gTaxLabel1, gTaxLabel2, gTaxInfo, gVatEnabled, gBlnCess,
        gBlnManufacturer, gBlnDiscAfter, gBlnVatForFree, gDetailsType};

    // A sales line: quantity 10 at rate 10 (amount 100) unless the cells say otherwise.
    static QMap<int, QString> salesLine(const QString& code, QMap<int, QString> more = {}) {
        QMap<int, QString> cells{{2, code}, {3, "Name of " + code}, {4, "B1"}, {5, "10"}, {8, "10"}, {12, "100"}};
        for (auto it = more.constBegin(); it != more.constEnd(); ++it) cells[it.key()] = it.value();
        return cells;
    }

    // A details window loaded hidden over the stand-in voucher, as a print makes it.
    std::unique_ptr<frmGetdetails> loadHidden(const QString& kind) {
        gDetailsType = kind;
        auto w = std::make_unique<frmGetdetails>();
        w->frminv = voucher.get();
        w->Form_Load();
        return w;
    }
    QString label(frmGetdetails& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }

    std::unique_ptr<StandInVoucher> voucher = std::make_unique<StandInVoucher>();
};

struct DetailCase {
    const char* name;
    QString kind;
    QMap<int, QString> line;
    QMap<int, QString> expect;         // details cells of row 1
    QMap<QString, QString> labels;     // totals labels
    std::function<void()> settings = [] {};
};

TEST_F(GetDetailsTest, LinesWorkTheirTaxesFromTheSlabsValidOnTheVoucherDate) {
    const auto discountOn = [] { gVatEnabled = true; };
    const QList<DetailCase> cases = {
        {"cascade 100 / 10 / 5 / 4", "SI", salesLine("CASC"),
         {{1, "CASC"}, {2, "Name of CASC"}, {3, "Acme Labs"}, {4, "31/Mar/2026"}, {5, "100"}, {6, "(10%) 10.00"},
          {7, "(5%) 5.50"}, {9, "(4%) 4.62"}, {11, "8.00"}, {13, "(0%) 0.00"}, {15, "15.00"}, {16, "0.00"},
          {18, "115.50"}},
         {{"lblTax1", "10.00"}, {"lblTax2", "5.50"}, {"lblVat", "4.62"}, {"lblQty", "100.00"}}},
        {"cascade with 2 typed off: total tax loses it once per tax", "SI", salesLine("CASC", {{9, "2"}}),
         {{14, "2"}, {15, "11.00"}, {16, "2.00"}, {18, "115.50"}}, {{"lbldisc", "2.00"}}},
        {"medicine at MRP 112 and 12 %", "SI", salesLine("MED", {{5, "2"}, {8, "100"}, {10, "112"}, {12, "200"}}),
         {{5, "200"}, {9, "(12%) 24.00"}, {10, "(0%) 0.00"}, {12, "200.00"}, {18, "100.00"}}, {{"lblVat", "24.00"}}},
        // The VAT the sales and purchase lines show and store: the net MRP at the
        // company's decimals (304 / 114.5 = 2.65502 -> 2.66), the VAT of a unit
        // 14.5 % of it (0.3857), times the units; 100 at 112.45 and 12.5 %:
        // 99.96, 12.495 a unit, 1249.50.
        {"medicine VAT from the net MRP at the company's decimals", "SI",
         salesLine("MED145", {{5, "1"}, {8, "3.04"}, {10, "3.04"}, {12, "3.04"}}), {{9, "(14.5%) 0.39"}, {18, "2.66"}},
         {{"lblVat", "0.39"}}},
        {"medicine VAT of many units from the net MRP at the company's decimals", "SI",
         salesLine("MED125", {{5, "100"}, {8, "100"}, {10, "112.45"}, {12, "11249.50"}}),
         {{9, "(12.5%) 1249.50"}, {18, "99.96"}}, {{"lblVat", "1249.50"}}},
        {"medicine cess on its VAT", "SI", salesLine("MEDCESS", {{5, "2"}, {8, "100"}, {10, "112"}}),
         {{9, "(12%) 24.00"}, {10, "(10%) 2.40"}}, {{"lblCess", "2.40"}}},
        {"slab starting on the voucher date", "SI", salesLine("START"), {{6, "(7%) 7.00"}}, {}},
        {"slab ending on the voucher date", "SI", salesLine("END"), {{6, "(3%) 3.00"}}, {}},
        {"slab ended the day before", "SI", salesLine("OLD"), {{6, ""}, {15, "0.00"}}, {{"lblTax1", "0.00"}}},
        {"two periods valid: the later start counts once", "SI", salesLine("TWO"), {{6, "(6%) 6.00"}, {18, "106.00"}},
         {{"lblTax1", "6.00"}}},
        {"cess on the taxable amount", "SI", salesLine("C0"), {{9, "(4%) 4.40"}, {10, "(10%) 10.00"}}, {{"lblCess", "10.00"}}},
        {"cess on tax 1", "SI", salesLine("C1"), {{10, "(10%) 1.00"}}, {}},
        {"cess on an absent tax 2", "SI", salesLine("C2"), {{10, ""}}, {{"lblCess", "0.00"}}},
        {"cess on the VAT", "SI", salesLine("C4"), {{10, "(10%) 0.44"}}, {}},
        {"empty cess basis: the taxable amount", "SI", salesLine("CN"), {{10, "(10%) 10.00"}}, {}},
        {"unknown cess basis: no cess", "SI", salesLine("C5"), {{10, ""}}, {}},
        {"pack Single in any case: PTS per unit, free undivided", "SI",
         salesLine("PACK", {{5, "1"}, {6, "10"}, {7, "sInGlE"}, {8, "100"}, {10, "20"}}),
         {{11, "5.00"}, {9, "(4%) 12.00"}}, {}},
        {"other pack: PTS undivided, free divided", "SI",
         salesLine("PACK", {{5, "1"}, {6, "10"}, {7, "Strip"}, {8, "100"}, {10, "20"}}),
         {{11, "50.00"}, {9, "(4%) 4.80"}}, {}},
        {"purchase side reads its columns and slabs", "PI",
         {{2, "PUR"}, {3, "Name of PUR"}, {4, "B1"}, {6, "10"}, {9, "10"}, {15, "100"}},
         {{5, "100"}, {11, "10.00"}, {6, "(10%) 10.00"}}, {{"lblQty", "100.00"}}},
        {"dated discount slab", "SI", salesLine("DISC", {{9, "2"}}),
         {{13, "(5%) 5.00"}, {16, "5.00"}, {6, "(10%) 9.80"}, {18, "107.80"}}, {{"lbldisc", "5.00"}}, discountOn},
        {"expired discount slab is neither shown nor applied", "SI", salesLine("DISCOLD", {{9, "2"}}),
         {{13, "(0%) 0.00"}, {16, "2.00"}, {6, "(10%) 10.00"}, {18, "110.00"}}, {{"lbldisc", "2.00"}}, discountOn},
        {"a product without a batch is worked as a medicine", "SI", salesLine("NOBATCH"),
         {{6, ""}, {10, "(0%) 0.00"}, {12, "100.00"}}, {}},
    };
    for (const DetailCase& c : cases) {
        SCOPED_TRACE(c.name);
        defaultSettings();
        c.settings();
        voucher = std::make_unique<StandInVoucher>();
        voucher->dtpDate->setValue(kDay);
        voucher->addLine(c.line);
        MsgAnswers boxes;
        auto w = loadHidden(c.kind);
        EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.texts().join(" / ").toStdString();
        for (auto it = c.expect.constBegin(); it != c.expect.constEnd(); ++it) {
            EXPECT_EQ(w->grid()->TextMatrix(1, it.key()), it.value()) << "column " << it.key();
            // What the print and the saves read back is what the cell says.
            if (const auto cell = TaxCell::parse(it.value())) {
                EXPECT_EQ(slabRateText(cell->rate) + cell->amount.toString(2), it.value());
            }
        }
        for (auto it = c.labels.constBegin(); it != c.labels.constEnd(); ++it)
            EXPECT_EQ(label(*w, it.key().toLatin1().constData()), it.value()) << it.key().toStdString();
    }
}

TEST_F(GetDetailsTest, TheGridShowsTheHeadingsThePrintFindsAndTheCaptionOfTheKind) {
    voucher->addLine(salesLine("CASC"));
    auto w = loadHidden("si");
    EXPECT_EQ(w->windowTitle(), "Sales Invoice details");
    // Lower-case kinds get their name but not the purchase side.
    EXPECT_EQ(w->grid()->TextMatrix(1, 5), "100");
    EXPECT_EQ(w->grid()->Cols(), 19);
    EXPECT_EQ(w->grid()->TextMatrix(0, 18).trimmed(), "Vatable Amt (Ex. Free)");
    EXPECT_EQ(w->grid()->TextMatrix(0, 6), "KGST");
    EXPECT_EQ(w->grid()->TextMatrix(0, 8).trimmed(), "Tax3");  // a tax without a name keeps its design heading
    EXPECT_EQ(w->grid()->ColWidth(8), 0);
    EXPECT_EQ(w->grid()->ColWidthSet(6), 915) << "the width the window gives; its figures may widen it";
    EXPECT_EQ(loadHidden("XX")->windowTitle(), "XX details");
}

TEST_F(GetDetailsTest, LinesEndAtTheFirstEmptyProductCode) {
    voucher->addLine(salesLine("START"));
    voucher->addLine({});
    voucher->addLine(salesLine("END"));
    auto w = loadHidden("SI");
    EXPECT_EQ(w->grid()->Rows(), voucher->flxProd->Rows());
    EXPECT_EQ(w->grid()->TextMatrix(1, 0), "1");
    EXPECT_EQ(w->grid()->TextMatrix(3, 1), "");
    EXPECT_EQ(label(*w, "lblQty"), "100.00");

    auto empty = std::make_unique<StandInVoucher>();
    empty->flxProd->setRows(1);
    voucher = std::move(empty);
    EXPECT_EQ(loadHidden("SI")->grid()->Rows(), 1);
}

TEST_F(GetDetailsTest, WithoutTaxTheTaxColumnsAreHiddenAndDiscountFollowsItsOwnSwitch) {
    gTaxApplicable = false;
    gVatEnabled = true;
    voucher->addLine(salesLine("MED", {{10, "112"}}));
    auto w = loadHidden("SI");
    for (int c : {6, 7, 8, 9, 10, 18}) EXPECT_EQ(w->grid()->ColWidth(c), 0) << c;
    EXPECT_EQ(w->grid()->ColWidth(13), 1035);
    EXPECT_EQ(w->grid()->ColWidth(3), 1035);
    for (const char* l : {"lblTax1", "lbltax1caption", "lblVat", "lblvatcaption"})
        EXPECT_FALSE(w->findChild<QLabel*>(l)->isVisibleTo(w.get())) << l;
    EXPECT_TRUE(w->findChild<QLabel*>("lbldisc")->isVisibleTo(w.get()));
}

// With the cess switch off the cess column and its labels stay hidden, also
// where a line charges a cess (its product keeps the basis chosen while the
// switch was on): the line's cell still holds the cess.
TEST_F(GetDetailsTest, TheCessColumnIsHiddenWithTheSwitchOff) {
    gBlnCess = false;
    voucher->addLine(salesLine("CASC"));
    auto plain = loadHidden("SI");
    EXPECT_EQ(plain->grid()->ColWidth(10), 0);
    EXPECT_FALSE(plain->findChild<QLabel*>("lblCess")->isVisibleTo(plain.get()));
    plain.reset();

    voucher = std::make_unique<StandInVoucher>();
    voucher->dtpDate->setValue(kDay);
    voucher->addLine(salesLine("C0"));
    auto w = loadHidden("SI");
    EXPECT_EQ(w->grid()->ColWidth(10), 0);
    EXPECT_EQ(w->grid()->TextMatrix(1, 10), QStringLiteral("(10%) 10.00"));
    for (const char* l : {"lblCess", "lblCessCaption"})
        EXPECT_FALSE(w->findChild<QLabel*>(l)->isVisibleTo(w.get())) << l;
    EXPECT_EQ(label(*w, "lblCessCaption"), QString());

    // With the switch on the column and its labels show.
    w.reset();
    gBlnCess = true;
    w = loadHidden("SI");
    EXPECT_EQ(w->grid()->ColWidthSet(10), 1000) << "the width the window gives; its figures may widen it";
    for (const char* l : {"lblCess", "lblCessCaption"})
        EXPECT_TRUE(w->findChild<QLabel*>(l)->isVisibleTo(w.get())) << l;
    EXPECT_EQ(label(*w, "lblCess"), QStringLiteral("10.00"));
}

TEST_F(GetDetailsTest, RefreshReadsTheVoucherAgainFromZeroAndCloseClearsTheKind) {
    voucher->addLine(salesLine("START"));
    gDetailsType = "SI";
    auto* w = new frmGetdetails;
    QPointer<frmGetdetails> guard(w);
    w->frminv = voucher.get();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->findChild<QLabel*>("lblTax1")->text(), "7.00");

    voucher->addLine(salesLine("END"));
    QTest::mouseClick(w->findChild<QPushButton*>("cmdrefresh"), Qt::LeftButton);
    EXPECT_EQ(w->grid()->TextMatrix(2, 6), "(3%) 3.00");
    EXPECT_EQ(w->findChild<QLabel*>("lblTax1")->text(), "10.00");
    EXPECT_EQ(w->totals().tax1, Money(10));

    QTest::mouseClick(w->findChild<QPushButton*>("cmdclose"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(gDetailsType, "");
}

TEST_F(GetDetailsTest, LoadRecordShowsTheSavedLinesWithTheirDatedRates) {
    Connection& c = conn();
    c.execute("DELETE FROM transactiondetail");
    c.execute("DELETE FROM transactionmaster");
    addDocument(c, 900, "SI", 41, kDay, {{.product = "CASC", .batch = "B1", .qty = 10, .rate = "10"},
                                         {.product = "TWO", .batch = "NONE", .qty = 1, .rate = "50"}});
    c.execute("UPDATE transactiondetail SET tax = 10, tax2 = 5.5, vatamt = 4.62, Discamt = 0 WHERE Code = 900 AND SlNo = 1");
    c.execute("UPDATE transactiondetail SET tax = 3, Discamt = 1.5 WHERE Code = 900 AND SlNo = 2");
    c.execute("DELETE FROM generalledger WHERE VType = 'SI' AND VNo = 41");
    BooksCheck::standPostings(c);
    voucher->billno->setText("41");
    voucher->vDate->setValue(kDay);
    voucher->addLine(salesLine("CASC"));
    auto w = loadHidden("SI");
    MsgAnswers boxes;
    w->LoadRecord();
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.texts().join(" / ").toStdString();
    FlexGrid* g = w->grid();
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(1, 3), "Acme Labs");
    EXPECT_EQ(g->TextMatrix(1, 5), "100.00");
    EXPECT_EQ(g->TextMatrix(1, 6), "(10%) 10.00");
    EXPECT_EQ(g->TextMatrix(1, 7), "(5%) 5.50");
    EXPECT_EQ(g->TextMatrix(1, 9), "(4%) 4.62");
    EXPECT_EQ(g->TextMatrix(2, 3), "");
    EXPECT_EQ(g->TextMatrix(2, 4), formatShortDate(QDate::currentDate()));  // no such batch
    EXPECT_EQ(g->TextMatrix(2, 6), "(6%) 3.00");
    EXPECT_EQ(g->TextMatrix(2, 14), "1.50");  // no discount slab: the saved discount
    EXPECT_EQ(g->TextMatrix(2, 15), "23.12");  // the tax sum over all lines, in the last line
    EXPECT_EQ(label(*w, "lblTax1"), "13.00");
    EXPECT_EQ(label(*w, "lblQty"), "150.00");
    EXPECT_EQ(label(*w, "lbldisc"), "1.50");

    voucher->billno->setText("999");
    w->LoadRecord();
    EXPECT_EQ(g->Rows(), 3);  // no such voucher: the lines stay
    for (const char* l : {"lblTax1", "lblVat", "lblQty", "lbldisc", "lblCess"}) EXPECT_EQ(label(*w, l), "0.00") << l;
}

// A saved line that keeps the percents it was charged at is captioned with
// them, whatever its slabs say on the voucher date, each kind it was charged
// shown; a line saved before they were kept keeps the slabs' captions.
TEST_F(GetDetailsTest, LoadRecordCaptionsKeptPercentsOverTheSlabs) {
    Connection& c = conn();
    c.execute("DELETE FROM transactiondetail");
    c.execute("DELETE FROM transactionmaster");
    addDocument(c, 900, "SI", 41, kDay, {{.product = "CASC", .batch = "B1", .qty = 10, .rate = "10"},
                                         {.product = "TWO", .batch = "NONE", .qty = 1, .rate = "50"}});
    // Line 1 charged tax 1 at 12 %, tax 3 (no slab of its product) at 2 %, VAT at 7 % and no tax 2.
    c.execute("UPDATE transactiondetail SET tax = 12, tax2 = 0, ast = 2.24, vat = 7, vatamt = 7.99, tax1per = 12, "
              "tax2per = 0, tax3per = 2 WHERE Code = 900 AND SlNo = 1");
    c.execute("UPDATE transactiondetail SET tax = 3 WHERE Code = 900 AND SlNo = 2");
    c.execute("DELETE FROM generalledger WHERE VType = 'SI' AND VNo = 41");
    BooksCheck::standPostings(c);
    voucher->billno->setText("41");
    voucher->vDate->setValue(kDay);
    voucher->addLine(salesLine("CASC"));
    auto w = loadHidden("SI");
    MsgAnswers boxes;
    w->LoadRecord();
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.texts().join(" / ").toStdString();
    FlexGrid* g = w->grid();
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(1, 6), "(12%) 12.00");
    EXPECT_EQ(g->TextMatrix(1, 7), "") << "not charged, though its slab names 11 %";
    EXPECT_EQ(g->TextMatrix(1, 8), "(2%) 2.24");
    EXPECT_EQ(g->TextMatrix(1, 9), "(7%) 7.99");
    EXPECT_EQ(g->TextMatrix(2, 6), "(6%) 3.00") << "kept no percents: its slab's";
    EXPECT_EQ(label(*w, "lblTax1"), "15.00");
    EXPECT_EQ(label(*w, "lblTax3"), "2.24");
}

}  // namespace
