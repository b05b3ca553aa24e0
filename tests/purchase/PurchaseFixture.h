#pragma once

// A company database with purchase-side slabs and batches for the purchase tests.

#include "core/stock/StockFixtures.h"
#include "purchase/PurchaseLineTax.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QList>
#include <QPair>

class PurchaseDbTest : public CompanyDbTest {
protected:
    // The bill date of every test; slabs run from 1 April 2025 to 31 March 2026.
    static QDate billDate() { return QDate(2025, 6, 15); }

    void SetUp() override {
        conn().clearErrors();
        stockfx::clearStockTables(conn());
    }

    // A purchase-side productslab row with one slab per (kind, rate), valid on the bill date.
    void product(const QString& code, const QList<QPair<QString, QString>>& slabs, int cessOn = 0) {
        conn().execute("INSERT INTO productslab (pcode, purchase, CessOn) VALUES (?, 1, ?)", {code, cessOn});
        for (const auto& [kind, rate] : slabs)
            addSlab(code, kind, rate);
    }
    // A slab of one kind; `start` later than the default start makes a second period.
    int addSlab(const QString& code, const QString& kind, const QString& rate,
                QDate start = QDate(2025, 4, 1), QDate end = QDate(2026, 3, 31)) {
        conn().execute("INSERT INTO slabmaster (taxcode, name) VALUES (0, ?)",
                       {QStringLiteral("S%1").arg(++slabNo_)});
        const int slab = conn().lastInsertId().toInt();
        conn().execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, 1, ?, ?, ?)",
                       {slab, start, end, rate});
        conn().execute(QStringLiteral("UPDATE productslab SET %1 = ? WHERE pcode = ? AND purchase = 1")
                           .arg(Connection::quoteIdentifier(kind)),
                       {slab, code});
        return slab;
    }
    // A further period of a slab.
    void addPeriod(int slab, int slNo, const QString& rate, QDate start, QDate end = QDate(2026, 3, 31)) {
        conn().execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, ?, ?, ?, ?)",
                       {slab, slNo, start, end, rate});
    }
    void batch(const QString& code, const QString& batchCode, const QString& purRate, int cf = 1,
               const QString& packing = QString(), const QString& mrp = "0") {
        stockfx::addBatch(conn(), {.product = code,
                                   .batch = batchCode,
                                   .cf = cf,
                                   .mrp = mrp,
                                   .purRate = purRate,
                                   .packing = packing});
    }
    DatedSlabs slabs(const QStringList& codes) { return purchaseSlabs(conn(), codes, billDate()); }

private:
    int slabNo_ = 0;
};

inline Money m(const char* text) {
    return Money::fromText(QString::fromLatin1(text));
}
inline Quantity q(const char* text) {
    return Quantity::fromText(QString::fromLatin1(text));
}
