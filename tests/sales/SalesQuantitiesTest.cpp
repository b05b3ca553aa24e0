#include "SalesEngineFixture.h"
#include "support/BooksCheck.h"

#include "sales/ReturnLimits.h"
#include "sales/SalesLineTaxes.h"
#include "sales/SalesMrp.h"

#include "core/stock/BatchRates.h"
#include "core/stock/SinglePack.h"
#include "core/stock/StockMovements.h"

namespace {

SalesLine batchLine(const char* code, const char* batch, const char* pack, const char* qty, const char* free) {
    SalesLine l;
    l.code = QString::fromLatin1(code);
    l.batch = QString::fromLatin1(batch);
    l.pack = QString::fromLatin1(pack);
    l.qty = QString::fromLatin1(qty);
    l.free = QString::fromLatin1(free);
    return l;
}

PayRow pay(const char* marker, const char* card, const char* amount) {
    PayRow r;
    r.cells = QStringList(9);
    r.cells[0] = QString::fromLatin1(marker);
    r.cells[3] = QString::fromLatin1(card);
    r.cells[8] = QString::fromLatin1(amount);
    return r;
}

}  // namespace

class SalesQuantitiesTest : public SalesEngineDbTest {
protected:
    void SetUp() override {
        SalesEngineDbTest::SetUp();
    }
    // The statements this connection has run so far (this question among them).
    int questions() { return conn().openRecordset("SHOW SESSION STATUS LIKE 'Questions'").value(1).toInt(); }
    // A sales document with lines of (product, batch, qty, free), a live one
    // with its postings.
    void addDocument(int code, const char* type, int vno, bool cancelled, const QString& fvno,
                     const QList<std::tuple<const char*, const char*, const char*, const char*>>& lines) {
        conn().execute(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Cancelled, FVNo) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {code, QString::fromLatin1(type), vno, billDate(), cancelled ? 1 : 0,
                        fvno.isNull() ? QVariant() : QVariant(fvno)});
        int slno = 1;
        for (const auto& [product, batch, qty, free] : lines)
            conn().execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, FreeQty) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {code, slno++, QString::fromLatin1(product), QString::fromLatin1(batch),
                            QString::fromLatin1(qty), free ? QVariant(QString::fromLatin1(free)) : QVariant()});
        BooksCheck::standDocumentsByHand(conn());
        BooksCheck::standPostings(conn());
    }
};

TEST_F(SalesQuantitiesTest, MrpColumnFromTheBatch) {
    addBatch(QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("120"), 10);
    addBatch(QStringLiteral("P2"), QStringLiteral("B1"), QString(), 10);
    addBatch(QStringLiteral("P3"), QStringLiteral("B1"), QStringLiteral("120"), 0);
    struct Case {
        const char *code, *batch, *pack;
        bool single;
        const char* mrp;
        bool ok;
    };
    const Case cases[] = {
        {"P1", "B1", " single ", false, "12.00", true},
        {"P1", "B1", "SINGLE", false, "12.00", true},
        {"P1", "B1", "10's", false, "120.00", true},
        {"P1", "B1", "10's", true, "12.00", true},
        {"P1", "B9", "10's", false, "old", true},  // unknown batch: unchanged
        {"P%", "B1", "10's", false, "old", true},  // codes compare as values
        {"P2", "B1", "10's", false, "0.00", true},  // null MRP
        {"P3", "B1", "10's", false, "120.00", true},
        {"P3", "B1", "Single", false, "old", false},  // cf 0 where it divides
        {"P3", "B1", "10's", true, "old", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + c.pack + (c.single ? " single" : ""));
        SalesLine l = batchLine(c.code, c.batch, c.pack, "1", "0");
        l.mrp = QStringLiteral("old");
        const Outcome o = c.single ? SalesMrp::FillRowSingleMRP(conn(), l) : SalesMrp::FillRowMRP(conn(), l);
        EXPECT_EQ(o.ok(), c.ok);
        EXPECT_EQ(l.mrp, QString::fromLatin1(c.mrp));
    }
}

TEST_F(SalesQuantitiesTest, PaymentTotalAndPaymentsOverTheBill) {
    const QList<PayRow> rows = {pay("", "", "100.00"), pay("x", "", "50.00"), pay("x", "4111", ""),
                                pay("", "", "20.5")};
    EXPECT_EQ(SalesPayments::GetPayTotal(rows), Money::fromText(QStringLiteral("120.5")));
    EXPECT_EQ(SalesPayments::GetPayTotal({pay("x", "", "")}), Money());

    struct Case {
        const char* grandTotal;
        bool accepted;
    };
    for (const Case& c : {Case{"120.50", true}, Case{"500", true}, Case{"120.49", false}}) {
        SCOPED_TRACE(c.grandTotal);
        QString list;
        bool anyComplete = false;
        EXPECT_EQ(SalesPayments::VerifyPayGrid(rows, Money::fromText(QString::fromLatin1(c.grandTotal)), list,
                                               anyComplete),
                  c.accepted);
        EXPECT_TRUE(anyComplete);
        EXPECT_EQ(list, QStringLiteral("2,3,"));
    }

    // Only the marked, empty entry row: nothing to check.
    QString list = QStringLiteral("kept");
    bool anyComplete = true;
    EXPECT_TRUE(SalesPayments::VerifyPayGrid({pay("x", "", "")}, Money(10), list, anyComplete));
    EXPECT_FALSE(anyComplete);
    EXPECT_EQ(list, QStringLiteral("kept"));
}

// Invoice 57 sold batch B on two lines; an earlier return took some of it back.
TEST_F(SalesQuantitiesTest, ReturnLimitsAfterAnEarlierReturn) {
    addDocument(1, "SI", 57, false, QString(),
                {{"P1", "B", "5", "1"}, {"P1", "A", "9", "0"}, {"P1", "B", "3", nullptr}, {"P2", "B", "4", "4"}});
    addDocument(2, "SR", 3, false, QStringLiteral("57"), {{"P1", "B", "2", "1"}});
    addDocument(3, "SR", 4, true, QStringLiteral("57"), {{"P1", "B", "6", "0"}});    // cancelled
    addDocument(4, "SR", 5, false, QStringLiteral("58"), {{"P1", "B", "1", "0"}});   // another invoice
    addDocument(5, "SI", 58, true, QString(), {{"P1", "C", "7", "0"}});              // a cancelled invoice

    struct Case {
        const char* name;
        qint64 invoice;
        const char *product, *batch;
        std::optional<qint64> editing;
        const char *qty, *free;
    };
    const Case cases[] = {
        {"both lines less the earlier return", 57, "P1", " B ", std::nullopt, "6", "0"},
        {"the return being edited is not earlier", 57, "P1", "B", 2, "8", "1"},
        {"the other product's batch B apart", 57, "P2", "B", std::nullopt, "4", "4"},
        {"a batch the invoice does not hold", 57, "P1", "Z", std::nullopt, "0", "0"},
        {"an invoice that does not exist", 99, "P1", "B", std::nullopt, "0", "0"},
        {"a cancelled invoice", 58, "P1", "C", std::nullopt, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReturnLimit limit = ReturnLimits::GetReturnLimits(conn(), c.invoice, QString::fromLatin1(c.product),
                                                                QString::fromLatin1(c.batch), c.editing);
        EXPECT_EQ(limit.dblRetQtyLimit, Quantity::fromText(QString::fromLatin1(c.qty)));
        EXPECT_EQ(limit.dblRetFreeLimit, Quantity::fromText(QString::fromLatin1(c.free)));
    }
    // A look-up that finds nothing after one that did: 0, not the previous limits.
    EXPECT_EQ(ReturnLimits::GetReturnLimits(conn(), 57, "P1", "B").dblRetQtyLimit, Quantity(6));
    EXPECT_EQ(ReturnLimits::GetReturnLimits(conn(), 57, "P1", "Q").dblRetQtyLimit, Quantity());
    // More returned than sold never gives a negative limit.
    addDocument(6, "SR", 7, false, QStringLiteral("57"), {{"P1", "B", "10", "5"}});
    EXPECT_EQ(ReturnLimits::GetReturnLimits(conn(), 57, "P1", "B").dblRetQtyLimit, Quantity());
}

TEST_F(SalesQuantitiesTest, BatchQuantityTakenByTheLinesAbove) {
    addBatch(QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("120"), 10);
    const QList<SalesLine> lines = {
        batchLine("P1", "B1", "10's", "2", "1"),   // 2 x 10 + 1
        batchLine("p1", "b1", "Single", "3", "2"),  // 3 + 2
        batchLine("P1", "B2", "10's", "5", "0"),   // another batch
        batchLine("P2", "B1", "10's", "5", "0"),   // another product
        batchLine("P1", "B1", "10's", "1", "0"),
    };
    EXPECT_EQ(SalesQuantities::GetBatchQtyAbove(conn(), lines, "P1", "B1", 1), Quantity());
    EXPECT_EQ(SalesQuantities::GetBatchQtyAbove(conn(), lines, "P1", "B1", 2), Quantity(21));
    EXPECT_EQ(SalesQuantities::GetBatchQtyAbove(conn(), lines, "P1", "B1", 5), Quantity(26));
    EXPECT_EQ(SalesQuantities::GetBatchQtyAbove(conn(), lines, "P1", "B1", 6), Quantity(36));
}

// The single pack with blanks around it or in any case counts base units in the
// stock check and in the lines above, as "Single" does: 15 units of a batch of
// 10 to a pack cover 5 and 9 singles, not a sixteenth unit.
TEST_F(SalesQuantitiesTest, TheSaveCheckCountsTheSinglePackHoweverItIsWritten) {
    addBatch(QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("120"), 10);
    conn().execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, OS) "
                                  "VALUES (?, 'P1', 'B1', 1, 15)"),
                   {billDate().addDays(-1)});
    BooksCheck::standRunningStock(conn());
    auto line = [](const char* name, const char* pack, const char* qty, const char* free) {
        SalesLine l = batchLine("P1", "B1", pack, qty, free);
        l.product = QString::fromLatin1(name);
        return l;
    };
    const QList<SalesLine> lines = {line("First", " single ", "5", "0"), line("Second", "SINGLE ", "9", "0"),
                                    line("Third", "Single", "1", "1")};
    EXPECT_EQ(SalesQuantities::GetBatchQtyAbove(conn(), lines, "P1", "B1", 3), Quantity(14));
    EXPECT_EQ(SalesQuantities::shortProducts(conn(), lines, {0, 1, 2}, billDate(), QString(), QStringLiteral("SI"),
                                             QStringLiteral("1")),
              QStringList{"THIRD"});
}

// The Save button's stock check reads every line at once and gives the names of
// the short lines exactly as a check of one line at a time (the batch's stock
// up to the date at the depot, the stored invoice's own lines added back on a
// re-save, the lines above of the same batch, cf 1 for "Single").
TEST_F(SalesQuantitiesTest, ShortLinesOfTheSaveCheck) {
    addBatch(QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("120"), 10);
    addBatch(QStringLiteral("P2"), QStringLiteral("B1"), QStringLiteral("50"), 5);
    auto stock = [&](const char* p, const char* b, int depot, const QDate& d, const char* os) {
        conn().execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES (?, ?, ?, ?, ?)"),
                       {d, QString::fromLatin1(p), QString::fromLatin1(b), depot, QString::fromLatin1(os)});
    };
    stock("P1", "B1", 1, billDate().addDays(-10), "65");
    stock("P1", "B1", 2, billDate().addDays(-10), "500");  // another depot
    stock("P1", "B1", 1, billDate().addDays(1), "500");    // after the bill date
    stock("P2", "B1", 1, billDate(), "12");
    // Invoice 9 took 2 x 10 of P1/B1 out of the 65 above on the bill date: 45 left.
    addDocument(31, "SI", 9, false, QString(), {{"P1", "B1", "2", "0"}});
    conn().execute(QStringLiteral("UPDATE transactiondetail SET cf = 10 WHERE Code = 31"));
    conn().execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Sales) "
                                  "VALUES (?, 'P1', 'B1', 1, 20)"),
                   {billDate()});
    BooksCheck::standRunningStock(conn());

    auto line = [](const char* code, const char* name, const char* batch, const char* pack, const char* qty,
                   const char* free) {
        SalesLine l = batchLine(code, batch, pack, qty, free);
        l.product = QString::fromLatin1(name);
        return l;
    };
    const QList<SalesLine> lines = {
        line("P1", "Syrup", "B1", "10's", "4", "0"),      // 40 of 45
        line("p1", "Syrup again", "b1", "Single", "5", "1"),  // 40 above + 6 > 45
        line("P2", "Soap", "B1", "10's", "2", "2"),       // 12 of 12
        line("P2", "Soap more", "B1", "Single", "1", "0"),  // 12 above + 1 > 12
        line("P9", "No batch", "Z", "10's", "0", "0"),    // cf 1 of a batch that is not there; stock 0
        line("P9", "No batch 2", "Z", "Single", "1", "0"),
        line("P2", "Not saved", "B1", "10's", "9", "0"),  // short, but not among the lines checked
    };
    // The window checks only the lines it will save.
    QList<int> complete;
    for (int i = 0; i + 1 < lines.size(); ++i) complete << i;
    struct Case {
        const char* voucher;
        QStringList expected;
    };
    const Case cases[] = {
        {"", {"SYRUP AGAIN", "SOAP MORE", "NO BATCH 2"}},
        // Saved again as invoice 9: its own 20 count as stock again.
        {"9", {"SOAP MORE", "NO BATCH 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voucher);
        const QString voucher = QString::fromLatin1(c.voucher);
        const QStringList got = SalesQuantities::shortProducts(conn(), lines, complete, billDate(), voucher,
                                                               QStringLiteral("SI"), QStringLiteral("1"));
        EXPECT_EQ(got, c.expected);
        // The same as the line-at-a-time check.
        QStringList one;
        for (const int i : complete) {
            const int r = i + 1;
            const SalesLine& l = lines[i];
            const QString code = l.code.trimmed(), batch = l.batch.trimmed();
            const Quantity above = SalesQuantities::GetBatchQtyAbove(conn(), lines, code, batch, r);
            const Quantity have = computeCheckStock(conn(), code, batch, billDate(), voucher, QStringLiteral("SI"),
                                                    QStringLiteral("1"));
            const int cf = lineCf(l.pack, [&] { return GiveBatchCf(conn(), code, batch); });
            if (SalesLine::quantity(l.qty) * cf + above + SalesLine::quantity(l.free) > have) one << l.product.toUpper();
        }
        EXPECT_EQ(got, one);
        // The window's check takes each batch's cf from the batches its tax
        // breakdown preloads: the same names, and a second preload of the same
        // lines (the save's breakdown) reads nothing; only the stock is read.
        SalesLineTaxes taxes(conn(), SalesTaxSettings{}, SalesLineContext{billDate(), std::nullopt});
        QList<SalesLine> checked;
        for (const int i : complete) checked << lines[i];
        taxes.preload(checked);
        const int before = questions();
        taxes.preload(checked);
        EXPECT_EQ(SalesQuantities::shortProducts(conn(), lines, complete, billDate(), voucher, QStringLiteral("SI"),
                                                 QStringLiteral("1"),
                                                 [&](const QString& code, const QString& batch) {
                                                     return taxes.batchCf(code, batch);
                                                 }),
                  one);
        EXPECT_EQ(questions(), before + 2);  // the stock read, and this question
    }
}
