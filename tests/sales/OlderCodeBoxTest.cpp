#include "OlderSalesFixture.h"

using namespace oldersales;

class OlderCodeBoxTest : public OlderSalesTest {};

// The invoice's and the estimation's code box look their text up at every key
// let go: a product's code fills the row's name at once, a further key that
// names nothing empties it again, a bar code of a batch on offer fills the
// product with that batch (the bar code of a batch expired, banned or of
// status 0 names nothing, as the batch list would not offer it). Leaving
// the box puts the product's code for a bar code typed; the quantity stays as
// it was, since the code cell already held the code. A key let go that
// leaves the text as it stands (Shift, a Tab moving on) keeps the row.
TEST_F(OlderCodeBoxTest, TypedCodeOrBarcodeFillsTheRowAsItIsTyped) {
    exec("UPDATE ProductBatch SET barcode = 12345 WHERE batchcode = 'B1'");
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, status, barcode) "
         "VALUES ('P2', 'Z0', '2001-01-31', 100, 120, 1, NULL, 0, 1, 777)");
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, status, Banned, "
         "barcode) VALUES ('P2', 'Z2', '2099-01-31', 100, 120, 1, NULL, 0, 1, 1, 778), "
         "('P2', 'Z3', '2099-01-31', 100, 120, 1, NULL, 0, 0, 0, 779)");
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        grid()->setFocus();
        grid()->setCol(kCode);
        auto* code = child<QLineEdit>("TxtCode");
        ASSERT_TRUE(code->isVisible());
        code->setFocus();
        // Each run of keys typed ("\b" Backspace, "^" Shift alone, which
        // leaves the text and so the row as they were), the box's text and
        // the row's code, name, batch and expiry after it.
        const struct {
            const char* typed;
            const char* text;
            const char* row;
        } keys[] = {{"p", "p", "|||"},
                    {"1", "P1", "|Paracetamol||"},
                    {"'", "P1", "|Paracetamol||"},
                    {"x", "P1x", "|||"},
                    {"\b", "P1", "|Paracetamol||"},
                    {"\b\b", "", "|||"},
                    {"777", "777", "|||"},
                    {"\b\b\b", "", "|||"},
                    {"778", "778", "|||"},
                    {"\b", "77", "|||"},
                    {"9", "779", "|||"},
                    {"\b\b\b", "", "|||"},
                    {"1234", "1234", "|||"},
                    {"5", "12345", "P1|Paracetamol|B1|Jun/2099"},
                    {"^", "12345", "P1|Paracetamol|B1|Jun/2099"}};
        for (const auto& k : keys) {
            for (const char* c = k.typed; *c; ++c) {
                if (*c == '\b') QTest::keyClick(code, Qt::Key_Backspace);
                else if (*c == '^') QTest::keyClick(code, Qt::Key_Shift);
                else QTest::keyClicks(code, QString(QLatin1Char(*c)));
            }
            EXPECT_EQ(code->text(), QLatin1String(k.text)) << "after " << k.typed;
            const QString row = QStringList{cell(1, kCode), cell(1, kName), cell(1, kBatch), cell(1, kExpiry)}.join(
                QLatin1Char('|'));
            EXPECT_EQ(row, QLatin1String(k.row)) << "after " << k.typed;
        }
        EXPECT_EQ(child<BCombo>("bcBatch")->ListCount(), 1) << "the found product's batches";
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(grid()->Col(), int(kBatch));
        EXPECT_EQ(cell(1, kCode), QStringLiteral("P1"));
        EXPECT_EQ(cell(1, kQty), QString());
        EXPECT_EQ(cell(1, kMark), QStringLiteral("x"));
        EXPECT_EQ(boxes, QStringList());
    }
}


// The statements one look-up sends (the server's count for the session,
// less the one that reads it): the key let go that completes a code reads
// the product with its manufacturer, and its batch list; Enter takes the
// product on the batch list already read and enters the batch cell, whose
// stock label reads nothing while the line has no batch (the estimation
// takes one read more of its own). Before, the manufacturer was a read of
// its own, the stock of no batch was read, and earlier still Enter read the
// batch list twice more and the stock twice.
TEST_F(OlderCodeBoxTest, LookUpSendsEachStatementOnce) {
    const struct {
        const char* window;
        qint64 released, entered;
    } cases[] = {{"frmSalesInvoice", 2, 1}, {"frmSalesEstimation", 2, 2}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.window);
        open(t.window);
        grid()->setFocus();
        grid()->setCol(kCode);
        auto* code = child<QLineEdit>("TxtCode");
        ASSERT_TRUE(code->isVisible());
        code->setFocus();
        QTest::keyClick(code, Qt::Key_P);
        const auto questions = [] {
            return gConn.openRecordset(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).value(1).toLongLong();
        };
        qint64 before = questions();
        QTest::keyClick(code, Qt::Key_1);
        EXPECT_EQ(questions() - before - 1, t.released);
        before = questions();
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(questions() - before - 1, t.entered);
        ASSERT_TRUE(child<BCombo>("bcBatch")->isVisible());
        EXPECT_EQ(child<BCombo>("bcBatch")->ListCount(), 1);
        EXPECT_EQ(cell(1, kName), QStringLiteral("Paracetamol"));
        EXPECT_EQ(cell(1, kQty), QStringLiteral("1"));
    }
}
