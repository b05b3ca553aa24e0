#pragma once

// A large company made in the bench database with a few set-based statements:
// products with ten batches each, ledgers, documents of every stock-moving kind
// with ten lines each, two ledger lines per document, and the Inventory rows
// those documents give.

#include "company/StockCorrector.h"
#include "core/db/Connection.h"

#include <QDate>
#include <QString>

#include <cstdio>

namespace BigCompany {

struct Size {
    int documents = 100000;  // x 10 lines
    int products = 30000;    // x 10 batches
    int ledgers = 20000;
};

// The size, with CORVENA_BENCH_DOCUMENTS documents when it is set.
inline Size sizeFromEnvironment() {
    Size s;
    if (!qEnvironmentVariableIsEmpty("CORVENA_BENCH_DOCUMENTS"))
        s.documents = qEnvironmentVariableIntValue("CORVENA_BENCH_DOCUMENTS");
    return s;
}

// The kinds of documents, in turn.
inline const char* kTypes = "'PI','SI','SR','PR','DN','MR','ST','EX','SH','DG','IR','II','CS','OS'";

inline void fill(Connection& c, const Size& s) {
    c.execute("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Group')");
    c.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, stock) SELECT CONCAT('P', seq), "
                             "CONCAT('Product ', seq), 'G1', 0 FROM seq_1_to_%1")
                  .arg(s.products));
    c.execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, purrate, salesrate, MRP, cf, "
                             "Packing, Stock) SELECT CONCAT('P', p.seq), CONCAT('B', b.seq), '2028-12-31', "
                             "10 + p.seq MOD 7, 15, 20, 1, 'Single', 0 FROM seq_1_to_%1 p JOIN seq_0_to_9 b")
                  .arg(s.products));
    c.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) SELECT CONCAT('L', seq), "
                             "CONCAT('Ledger ', seq), ELT(1 + seq MOD 4, 9, 24, 51, 31), 0 FROM seq_1_to_%1")
                  .arg(s.ledgers));
    c.execute("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Second Depot', 'Depot')");
    c.execute(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Amt, dcode, Cancelled, "
                             "RefNo, FVNo, LedCodeDr) SELECT seq, t, seq, DATE('2026-04-01') + INTERVAL seq MOD 365 DAY, "
                             "100, IF(t = 'ST', 2, 1 + seq MOD 2), 0, 0, IF(t = 'ST', '1', '0'), "
                             "CONCAT('L', 1 + seq MOD %2) FROM (SELECT seq, ELT(1 + seq MOD 14, %3) AS t FROM "
                             "seq_1_to_%1) x")
                  .arg(s.documents)
                  .arg(s.ledgers)
                  .arg(QString::fromLatin1(kTypes)));
    c.execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, cf, "
                             "Bonus) SELECT d.seq, l.seq, CONCAT('P', 1 + (d.seq * 7 + l.seq * 13) MOD %2), "
                             "2 + l.seq MOD 3, l.seq MOD 2, CONCAT('B', (d.seq + l.seq) MOD 10), 10 + l.seq, "
                             "1 + (l.seq MOD 2) * 9, 0 FROM seq_1_to_%1 d JOIN seq_1_to_10 l")
                  .arg(s.documents)
                  .arg(s.products));
    c.execute("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt, CrAmt) "
              "SELECT TransDate, 1, TransType, VNo, LedCodeDr, '', 100, NULL FROM transactionmaster");
    c.execute("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt, CrAmt) "
              "SELECT TransDate, 2, TransType, VNo, 'SA', '', NULL, 100 FROM transactionmaster");
    const Outcome out = StockCorrector::sbStockCorrector(c, 1, QDate(2026, 6, 1));
    if (!out.ok()) std::fprintf(stderr, "stock: %s\n", qPrintable(out.message()));
}

}  // namespace BigCompany
