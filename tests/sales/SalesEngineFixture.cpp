#include "SalesEngineFixture.h"
#include "support/BooksCheck.h"

#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"

void SalesEngineDbTest::SetUp() {
    // The batches go with their stock movements, so no case leaves a movement of
    // a batch gone; the documents with their ledger lines, every running
    // balance then what its lines make.
    for (const char* t : {"productbatch", "inventory", "productslab", "slabdet", "transactionmaster",
                          "transactiondetail", "generalledger"})
        conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    BooksCheck::standRunningBalances(conn());
    savedDecimals_ = gDecimalPlaces;
    gDecimalPlaces = 2;
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages << r.text;
        return int(MsgBox::Ok);
    });
}

void SalesEngineDbTest::TearDown() {
    MsgBox::setHandler({});
    gDecimalPlaces = savedDecimals_;
}

void SalesEngineDbTest::addBatch(const QString& code, const QString& batch, const QString& mrp, int cf,
                           const QString& salesRate, const QString& ptr) {
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, MRP, cf, salesrate, PTR) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {code, batch, mrp.isNull() ? QVariant() : QVariant(mrp), cf, salesRate, ptr});
}

void SalesEngineDbTest::setBases(const QString& code, const QVariant& vatOn, const QVariant& cessOn) {
    conn().execute(QStringLiteral("INSERT INTO productslab (pcode, purchase, VatOn, CessOn) VALUES (?, 0, ?, ?) "
                                  "ON DUPLICATE KEY UPDATE VatOn = VALUES(VatOn), CessOn = VALUES(CessOn)"),
                   {code, vatOn.isNull() ? QVariant(-1) : vatOn, cessOn});
}

void SalesEngineDbTest::addSlab(const QString& code, const QString& kind, const QString& rate, const QDate& start,
                          const QDate& end) {
    const int slab = nextSlab_++;
    conn().execute(QStringLiteral("INSERT IGNORE INTO productslab (pcode, purchase) VALUES (?, 0)"), {code});
    conn().execute(QStringLiteral("UPDATE productslab SET %1 = ? WHERE pcode = ? AND purchase = 0")
                       .arg(Connection::quoteIdentifier(kind)),
                   {slab, code});
    conn().execute(QStringLiteral("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, 1, ?, ?, ?)"),
                   {slab, start, end, rate});
}
