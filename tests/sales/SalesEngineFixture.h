#pragma once

#include "support/TestDatabase.h"

#include "core/numbers/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

// A company database with the sales tables emptied before each case, the
// company's number format at two decimals, and message boxes answered OK and
// collected.
class SalesEngineDbTest : public CompanyDbTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    Connection& db() { return conn(); }
    // A batch of a product.
    void addBatch(const QString& code, const QString& batch, const QString& mrp, int cf = 1,
                  const QString& salesRate = QStringLiteral("0"), const QString& ptr = QStringLiteral("0"));
    // The product's sales-side slab row, with its VAT and cess bases (null: NULL).
    void setBases(const QString& code, const QVariant& vatOn, const QVariant& cessOn = QVariant());
    // A dated slab of one kind (a productslab column: tax1, vat, cess, ...) for the
    // product's sales side; a new slab code each time.
    void addSlab(const QString& code, const QString& kind, const QString& rate, const QDate& start,
                 const QDate& end);

    static QDate billDate() { return QDate(2026, 6, 15); }
    // A period that covers the bill date.
    void addValidSlab(const QString& code, const QString& kind, const QString& rate) {
        addSlab(code, kind, rate, QDate(2026, 1, 1), QDate(2026, 12, 31));
    }

    QStringList messages;

private:
    int nextSlab_ = 1;
    qint16 savedDecimals_ = 0;
};
