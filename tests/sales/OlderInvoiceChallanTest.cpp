#include "OlderSalesFixture.h"

#include "sales/DeliveryNoteStore.h"
#include "sales/frmSalesInvoice.h"
#include "sales/frmSalesReturn.h"

// An older invoice made from a delivery challan: the challan's lines come in
// priced as the same lines typed by hand, and its save posts what the window
// shows without moving stock again (the challan moved it). The older sales
// company (OlderSalesTest), the syrup Z1 carrying 5% VAT on its MRP of 120.
class OlderInvoiceChallanTest : public OlderSalesTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        OlderSalesTest::SetUp();
        exec("UPDATE ProductBatch SET vat = 5 WHERE pcode = 'P2'");
        gBlnVatOnMrp = GetParam();
    }

    // What a product line shows: its unit, quantities, rate, discount, tax
    // percents, amount, cf, MRP and tax amounts.
    QString line(int r) const {
        using C = frmSalesInvoice;
        return row(r, {C::kMark, C::kCode, C::kBatch, C::kPacking, C::kQty, C::kFree, C::kRate, C::kDiscPer,
                       C::kDiscAmt, C::kTax, C::kAst, C::kVat, C::kAmount, C::kCf, C::kMrp, C::kTaxAmt, C::kAstAmt,
                       C::kVatAmt});
    }
    // The product lines, then the totals panel.
    QStringList shown() const {
        QStringList s;
        for (int r = 1; r < grid()->Rows(); ++r)
            if (!cell(r, frmSalesInvoice::kCode).isEmpty()) s << line(r);
        for (const char* l : {"LblTotalQty", "lblNetAmt", "lbltaxable", "lblNonTaxable", "lblSt", "lblAst", "lblVat",
                              "LblNetTotal"})
            s << QString::fromLatin1(l) + QLatin1Char('=') + label(l);
        return s;
    }
    // The product lines as the save should store them: the cells' numbers,
    // the free units in base units, the line's whole tax in `taxamt`.
    QString linesAsStored() const {
        using C = frmSalesInvoice;
        const auto num = [this](int r, int c) { return QString::number(cell(r, c).toDouble()); };
        QStringList lines;
        for (int r = 1; r < grid()->Rows(); ++r) {
            if (cell(r, C::kCode).isEmpty()) continue;
            const double taxes =
                cell(r, C::kTaxAmt).toDouble() + cell(r, C::kAstAmt).toDouble() + cell(r, C::kVatAmt).toDouble();
            lines << QStringList{cell(r, C::kCode), cell(r, C::kBatch), cell(r, C::kPacking), num(r, C::kQty),
                                 QString::number(cell(r, C::kFree).toDouble() * cell(r, C::kCf).toDouble()),
                                 cell(r, C::kCf), num(r, C::kRate), num(r, C::kMrp), num(r, C::kDiscAmt),
                                 num(r, C::kTaxAmt), num(r, C::kAstAmt), num(r, C::kVat), QString::number(taxes),
                                 num(r, C::kVatAmt)}
                         .join(QLatin1Char('/'));
        }
        return lines.join(QLatin1Char(' '));
    }
    // The stored lines of invoice `vno`, as its save wrote them.
    static QString storedLines(int vno) {
        return text(QStringLiteral(
                        "SELECT GROUP_CONCAT(CONCAT_WS('/', d.PCode, d.BatchCode, d.Packing, d.Qty + 0e0, "
                        "d.FreeQty + 0e0, d.cf, d.Rate + 0e0, d.mrp + 0e0, d.Discamt + 0e0, d.tax + 0e0, "
                        "d.ast + 0e0, d.vat + 0e0, d.taxamt + 0e0, d.vatamt + 0e0) ORDER BY d.SlNo SEPARATOR ' ') "
                        "FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code "
                        "WHERE m.TransType = 'SI' AND m.VNo = ?"),
                    {vno});
    }
    // Invoice `vno`'s ledger lines, and whether its debits equal its credits.
    static QString ledger(int vno) {
        return text(QStringLiteral("SELECT CONCAT(GROUP_CONCAT(CONCAT_WS('/', LedCode, COALESCE(DbAmt + 0e0, '-'), "
                                   "COALESCE(CrAmt + 0e0, '-')) ORDER BY SlNo SEPARATOR ' '), IF(SUM(COALESCE(DbAmt, "
                                   "0)) = SUM(COALESCE(CrAmt, 0)), ' balanced', ' UNBALANCED')) FROM GeneralLedger "
                                   "WHERE VType = 'SI' AND VNo = ?"),
                    {vno});
    }
};

// A challan of 3 packs of 10 (at the pack's rate), 5 single units of the
// same pack batch (at a unit's rate) and 4 of a single-unit syrup, copied into
// an older invoice by its number: each line shows the unit, cf, rate, MRP,
// taxes and amount the same line typed by hand shows, with VAT on the value
// and on the MRP. Saved, it stores and posts the lines as the typed invoice
// does, under the challan's number, and moves no stock.
TEST_P(OlderInvoiceChallanTest, ACopiedChallanIsPricedAsTheSameLinesTyped) {
    oldersales::Boxes boxes;
    open("frmSalesInvoice");
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P1", "B1", "3", "0", "0", "10's");
    typeLine("P1", "B1", "5", "0", "0", "Single");
    typeLine("P2", "Z1", "4", "0", "0");
    const QStringList typed = shown();
    ASSERT_EQ(typed.size(), 3 + 8) << typed.join(" ; ").toStdString();
    // The pack priced as a pack, the unit as a unit (rate 400 / 10); the syrup's VAT on its value or its MRP.
    if (GetParam()) {
        // VAT 450 x 3 x 5% = 67.50, tax 400 x 3 x 4% = 48; VAT 120 x 4 x 5% = 24.
        EXPECT_EQ(typed[0], QStringLiteral("|P1|B1|10's|3.00|0.00|400.00|0.00|0.00|4.00|0.00|5.00|1315.50|10|450.00|"
                                           "48.00|0.00|67.50"));
        // The units on one unit's MRP: VAT 45 x 5 x 5% = 11.25, tax 200 x 4% = 8.
        EXPECT_EQ(typed[1], QStringLiteral("|P1|B1|Single|5.00|0.00|40.00|0.00|0.00|4.00|0.00|5.00|219.25|1|45.00|"
                                           "8.00|0.00|11.25"));
        EXPECT_EQ(typed[2], QStringLiteral("|P2|Z1|Single|4.00|0.00|100.00|0.00|0.00|0.00|0.00|5.00|424.00|1|120.00|"
                                           "0.00|0.00|24.00"));
    } else {
        // Tax 1200 x 4% = 48, VAT 1248 x 5% = 62.40; tax 200 x 4% = 8, VAT 208 x 5% = 10.40.
        EXPECT_EQ(typed[0], QStringLiteral("|P1|B1|10's|3.00|0.00|400.00|0.00|0.00|4.00|0.00|5.00|1310.40|10|450.00|"
                                           "48|0|62.4"));
        EXPECT_EQ(typed[1], QStringLiteral("|P1|B1|Single|5.00|0.00|40.00|0.00|0.00|4.00|0.00|5.00|218.40|1|45.00|"
                                           "8|0|10.4"));
        EXPECT_EQ(typed[2], QStringLiteral("|P2|Z1|Single|4.00|0.00|100.00|0.00|0.00|0.00|0.00|5.00|420.00|1|120.00|"
                                           "0|0|20"));
    }
    click("CmdSave");
    ASSERT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'SI'"), QStringLiteral("1"))
        << boxes.join(" | ").toStdString();
    delete w;

    DeliveryNote note;
    note.date = QDate::currentDate();
    note.depot = 1;
    note.partyCode = QStringLiteral("D1");
    note.lines << DeliveryNoteLine{QStringLiteral("P1"), QStringLiteral("Paracetamol"), QStringLiteral("B1"),
                                   Quantity::fromUnits(3), 10, 0, Money::fromUnits(400)}
               << DeliveryNoteLine{QStringLiteral("P1"), QStringLiteral("Paracetamol"), QStringLiteral("B1"),
                                   Quantity::fromUnits(5), 1, 0, Money::fromUnits(40)}
               << DeliveryNoteLine{QStringLiteral("P2"), QStringLiteral("Zinc Syrup"), QStringLiteral("Z1"),
                                   Quantity::fromUnits(4), 1, 0, Money::fromUnits(100)};
    int dn = 0;
    ASSERT_TRUE(DeliveryNoteStore(conn()).save(note, true, &dn).ok());
    const QString stockAfterChallan = stock();

    boxes.clear();
    open("frmSalesInvoice");
    child("txtDCNo")->setFocus();
    typeInto(child("txtDCNo"), QString::number(dn));
    child("txtRmk")->setFocus();  // leaving the box copies the challan in
    ASSERT_EQ(cell(1, frmSalesInvoice::kCode), QStringLiteral("P1")) << boxes.join(" | ").toStdString();
    EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Ravi Stores"));
    const QStringList copied = shown();
    const QString copiedAsStored = linesAsStored();
    EXPECT_EQ(copied, typed);
    for (qsizetype i = 0; i < qMin(copied.size(), typed.size()); ++i)
        EXPECT_EQ(copied[i], typed[i]) << "line or total " << i + 1;

    click("CmdSave");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    ASSERT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'SI' AND VNo = 2 AND RefNo = ?", {dn}),
              QStringLiteral("1"));
    EXPECT_EQ(stock(), stockAfterChallan) << "the challan moved the stock";
    EXPECT_EQ(storedLines(2), copiedAsStored) << "the stored lines are the cells";
    EXPECT_EQ(storedLines(2), storedLines(1));
    EXPECT_EQ(ledger(2), ledger(1));
    EXPECT_TRUE(ledger(2).endsWith(QLatin1String(" balanced"))) << ledger(2).toStdString();
    const QString net = typed.last().section(QLatin1Char('='), 1);
    EXPECT_EQ(text("SELECT CAST(DbAmt AS DECIMAL(18, 2)) FROM GeneralLedger WHERE VType = 'SI' AND VNo = 2 AND LedCode = 'D1'"),
              net)
        << "the party owes the net shown";
}

INSTANTIATE_TEST_SUITE_P(VatOnValueOrMrp, OlderInvoiceChallanTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "VatOnMrp" : "VatOnValue");
                         });

// A line in single units of a pack batch carries one unit's MRP (the pack's
// 450 / 10) in every older window, with VAT on the MRP: 5 units at 40 take
// VAT 45 x 5 x 5% = 11.25 (not the pack's 450 x 5 x 5% = 112.50), and the
// saved line keeps the MRP and VAT its cells show; a pack line keeps the
// pack's MRP. Changing the unit in the unit cell moves the MRP with it, and
// a recall shows the lines as saved.
class OlderSingleUnitMrpTest : public OlderSalesTest {};

TEST_F(OlderSingleUnitMrpTest, SingleUnitsOfAPackTakeOneUnitsMrp) {
    gBlnVatOnMrp = true;
    // The syrup priced as P1, so that its units stand beside P1's packs (one
    // window merges lines of a batch whatever their unit).
    exec("UPDATE ProductBatch SET cf = 10, Packing = '10''s', salesrate = 400, MRP = 450, tax = 4, vat = 5 "
         "WHERE pcode = 'P2'");
    const struct {
        const char *window, *type;
        int mrp, vatAmt;
    } cases[] = {{"frmSalesInvoice", "SI", OlderSalesWindow::kMrp, OlderSalesWindow::kVatAmt},
                 {"frmSalesEstimation", "PS", OlderSalesWindow::kMrp, OlderSalesWindow::kVatAmt},
                 {"frmSalesReturn", "SR", frmSalesReturn::kMrp, frmSalesReturn::kVatAmt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        oldersales::Boxes boxes;
        open(c.window);
        pick("bcPartyAcc", "Ravi Stores");
        const auto figures = [&](int r) {
            return QStringList{cell(r, oldersales::kPacking), cell(r, oldersales::kCf), cell(r, c.mrp),
                               cell(r, c.vatAmt), cell(r, oldersales::kAmount)}
                .join(QLatin1Char('|'));
        };
        const auto unitOfLine = [&](int r, const char* unit) {
            grid()->setFocus();
            grid()->setRow(r);
            grid()->setCol(oldersales::kPacking);
            pick(packingEditor(), QString::fromLatin1(unit));
        };
        // Tax 4% of 1200 = 48, VAT 450 x 3 x 5% = 67.50; tax 4% of 200 = 8.
        typeLine("P1", "B1", "3", "0", "0", "10's");
        typeLine("P2", "Z1", "5", "0", "0", "Single");
        EXPECT_EQ(figures(1), QStringLiteral("10's|10|450.00|67.50|1315.50"));
        EXPECT_EQ(figures(2), QStringLiteral("Single|1|45.00|11.25|219.25"));
        // The unit changed in its cell and back; as packs, tax 4% of 2000 =
        // 80 and VAT 450 x 5 x 5% = 112.50.
        unitOfLine(2, "10's");
        EXPECT_EQ(figures(2), QStringLiteral("10's|10|450.00|112.50|2192.50"));
        unitOfLine(2, "Single");
        EXPECT_EQ(figures(2), QStringLiteral("Single|1|45.00|11.25|219.25"));
        const QStringList lines{figures(1), figures(2)};
        const QString shown = cell(1, c.mrp) + QLatin1Char('/') + cell(1, c.vatAmt) + QLatin1Char(' ') +
                              cell(2, c.mrp) + QLatin1Char('/') + cell(2, c.vatAmt);

        click("CmdSave");
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(CAST(d.mrp AS DECIMAL(18, 2)), '/', "
                                      "CAST(d.vatamt AS DECIMAL(18, 2))) ORDER BY d.SlNo SEPARATOR ' ') FROM "
                                      "TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code WHERE "
                                      "m.TransType = ?"),
                       {QString::fromLatin1(c.type)}),
                  shown);
        // Recalled, the lines show as they were saved.
        typeNumber("1");
        EXPECT_EQ((QStringList{figures(1), figures(2)}), lines);
        delete w;
    }
}

// A challan invoice stays one, in a company with and without tax labels and
// VAT slabs. Delivery note 1 (4 of P2, here taxed 4% and 5%) moved the stock
// (496 left); the invoice typed from it moves none. Recalled, copied to the
// clipboard, under edit, Ctrl+Alt+V pastes nothing over it (said so, before
// the paste's question): saved, it still names its note, the stock is still
// 496 and the books agree. A new invoice holding the challan refuses the
// paste too.
class OlderInvoiceChallanPasteTest : public OlderSalesTest {};

TEST_F(OlderInvoiceChallanPasteTest, PasteLeavesAChallanInvoiceItsChallan) {
    Restore<QString, QString, bool> keep{gTaxLabel1, gTaxInfo.Tax3Label, gTaxInfo.VatSlabs};
    exec("UPDATE ProductBatch SET tax = 4, vat = 5 WHERE pcode = 'P2'");
    const auto stockOfP2 = [] { return text("SELECT Stock + 0e0 FROM ProductBatch WHERE pcode = 'P2'"); };
    const auto refNo = [] { return text("SELECT RefNo FROM TransactionMaster WHERE TransType = 'SI' AND VNo = 1"); };
    for (const bool labels : {true, false})
        for (const bool vatSlabs : {true, false}) {
            SCOPED_TRACE(std::string(labels ? "tax labels" : "no tax labels") + (vatSlabs ? ", VAT slabs" : ", none"));
            gTaxLabel1 = labels ? QStringLiteral("GST") : QString();
            gTaxInfo.Tax3Label = labels ? QStringLiteral("AST") : QString();
            gTaxInfo.VatSlabs = vatSlabs;
            emptyDocuments();
            ASSERT_EQ(storeSyrupChallan(4), 1);
            ASSERT_EQ(stockOfP2(), QStringLiteral("496"));

            oldersales::Boxes boxes;
            open("frmSalesInvoice");
            typeInto(child("txtDCNo"), QStringLiteral("1"));
            child("txtRmk")->setFocus();  // leaving the box copies the challan in
            ASSERT_EQ(cell(1, frmSalesInvoice::kCode), QStringLiteral("P2"));
            // A new invoice holding the challan: nothing pasted, not even asked.
            QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
            EXPECT_EQ(boxes, QStringList{frmSalesInvoice::challanPasteText(QStringLiteral("1"))});
            EXPECT_EQ(child<QLineEdit>("txtDCNo")->text(), QStringLiteral("1"));
            boxes.clear();
            click("CmdSave");
            ASSERT_EQ(refNo(), QStringLiteral("1")) << boxes.join(" | ").toStdString();
            EXPECT_EQ(stockOfP2(), QStringLiteral("496"));

            boxes.clear();
            typeNumber("1");
            QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
            click("cmdedit");
            QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
            EXPECT_EQ(boxes, QStringList{frmSalesInvoice::challanPasteText(QStringLiteral("1"))});
            EXPECT_EQ(child<QLineEdit>("txtDCNo")->text(), QStringLiteral("1"));
            EXPECT_EQ(cell(1, frmSalesInvoice::kCode), QStringLiteral("P2"));
            boxes.clear();
            click("CmdSave");
            EXPECT_EQ(boxes, QStringList());
            EXPECT_EQ(refNo(), QStringLiteral("1"));
            EXPECT_EQ(stockOfP2(), QStringLiteral("496"));
            EXPECT_EQ(BooksCheck::violations(conn()), QStringList());
        }
    for (const char* t : {"bufferheader", "bufferdetails", "bufferledger"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
}
