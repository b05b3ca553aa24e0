#pragma once

// Small helpers that put products, batches, movements and documents into a
// test company database, and a message-box recorder.

#include "core/db/Connection.h"
#include "platform/MsgBox.h"
#include "support/BooksCheck.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QList>
#include <QString>

// The fixtures below are filled with designated initializers that name only the
// fields a test cares about; the others keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace stockfx {

// SQL NULL (a null text would be bound as empty text).
inline QVariant sqlNull() { return QVariant(QMetaType(QMetaType::Int)); }

// Empties the tables these tests write, so each test starts from its own rows
// (and its documents' codes from 1).
inline void clearStockTables(Connection& c) {
    for (const char* t : {"inventory", "transactiondetail", "transactionmaster", "productbatch", "product",
                          "productgroup", "productslab", "slabdet", "slabmaster", "manufacturer", "shelfdetails",
                          "genericnames"})
        c.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    restartRunningCodes(c);
}

inline void addGroup(Connection& c, const QString& code) {
    c.execute("INSERT INTO productgroup (GpCode, GpName) VALUES (?, ?)", {code, "Group " + code});
}

struct ProductRow {
    QString code;
    QString group = "1";
    double stock = 0;
    int category = 0;
    QString manf;    // empty: NULL
    QString shelf;   // empty: NULL
    QString generic; // empty: NULL
};

inline void addProduct(Connection& c, const ProductRow& p) {
    auto orNull = [](const QString& s) { return s.isEmpty() ? sqlNull() : QVariant(s); };
    c.execute("INSERT INTO product (pCode, pName, GpCode, stock, Category, manfcode, shelfcode, genericID) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              {p.code, "Name of " + p.code, p.group, p.stock, p.category, orNull(p.manf), orNull(p.shelf),
               orNull(p.generic)});
}

struct BatchRow {
    QString product;
    QString batch;
    QDate expiry = QDate(2030, 12, 31);
    double stock = 0;
    int status = 1;
    int cf = 1;
    QString mrp = "0", ptr = "0", salesRate = "0", purRate = "0";
    QVariant barcode;  // null: none
    QString packing;
};

inline void addBatch(Connection& c, const BatchRow& b) {
    c.execute("INSERT INTO productbatch (pcode, batchcode, expirydate, Stock, status, cf, MRP, PTR, salesrate, "
              "purrate, barcode, Packing) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {b.product, b.batch, b.expiry, b.stock, b.status, b.cf, b.mrp, b.ptr, b.salesRate, b.purRate,
               b.barcode.isValid() ? b.barcode : sqlNull(), b.packing.isEmpty() ? sqlNull() : QVariant(b.packing)});
}

// One Inventory row; `column` is one movement column.
inline void addMovement(Connection& c, const QDate& d, const QString& pcode, const QString& batch, int depot,
                        const QString& column, double qty) {
    c.execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, %1) VALUES (?, ?, ?, ?, ?)")
                  .arg(Connection::quoteIdentifier(column)),
              {d, pcode, batch, depot, qty});
}

struct Line {
    QString product;
    QString batch;
    double qty = 0;
    QVariant freeQty = 0;  // null allowed
    QVariant cf = 1;       // null allowed
    QString rate = "0";
    QString bonus = "0";
};

// A document with its lines; returns nothing, `code` is the document's Code.
inline void addDocument(Connection& c, int code, const QString& type, int vno, const QDate& date,
                        const QList<Line>& lines, bool cancelled = false, const QString& dr = QString(),
                        const QString& cr = QString()) {
    c.execute("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Cancelled) "
              "VALUES (?, ?, ?, ?, ?, ?, ?)",
              {code, type, vno, date, dr, cr, cancelled ? 1 : 0});
    int sl = 1;
    for (const Line& l : lines)
        c.execute("INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, cf, Bonus) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {code, sl++, l.product, l.qty, l.freeQty, l.batch, l.rate, l.cf, l.bonus});
    // A rate source for the readers under test: no save's amount or stock.
    BooksCheck::standDocumentsByHand(c);
}

inline double number(Connection& c, const QString& sql, const QVariantList& params = {}) {
    return c.scalar(sql, params).toDouble();
}

// Records every message box instead of showing it; answers Ok.
class MsgRecorder {
public:
    MsgRecorder() {
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            requests.append(r);
            return int(MsgBox::Ok);
        });
    }
    ~MsgRecorder() { MsgBox::setHandler(previous_); }
    QList<MsgBox::Request> requests;

private:
    MsgBox::Handler previous_;
};

}  // namespace stockfx
