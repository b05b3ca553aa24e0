#include "support/BooksCheck.h"

#include "core/books/LedgerBalances.h"
#include "core/stock/ClosingStock.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QDate>
#include <QHash>
#include <QVariant>

#include <gtest/gtest.h>

namespace BooksCheck {

const QStringList kDocumentTypes{"SI", "SR", "PS", "DN", "CS", "PI", "PR", "PP",
                                 "MR", "ST", "EX", "SH", "DG", "IR", "II", "OS"};
// Sales estimations ("PS"), delivery notes, material receipts, transfers and
// the stock adjustments move stock or nothing, and need no ledger line (an
// older estimation writes lines outside the books all the same).
const QStringList kPostingTypes{"SI", "SR", "CS", "PI", "PR", "PP", "II", "IR", "OS"};
const QStringList kOneSidedTypes{"JP", "OS"};

namespace {

// "?, ?, ?" for a list bound as parameters.
QString marks(const QStringList& list) {
    QStringList m;
    for (qsizetype i = 0; i < list.size(); ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

QVariantList bound(const QStringList& list) {
    QVariantList v;
    for (const QString& s : list) v << s;
    return v;
}

struct Check {
    unsigned rule;
    const char* name;
    QString sql;
    QVariantList params;
};

// Inventory balance of a row: in-columns less out-columns.
// Opening units of a batch: the loose OPS and the product master's OPP packs of cf.
const QString kOpeningUnits = QStringLiteral("(IFNULL(b.OPS, 0) + IFNULL(b.cf, 1) * IFNULL(b.OPP, 0))");

const QString kBalance = QStringLiteral("(OS + Purchase + SR + EX + IReceipt - Sales - PR - SH - DMG - IIssue)");

// What each kind of document stores beside its lines, for the rules that
// compare a document with them:
// - `lines`: the lines' amount (an aggregate over `d`, `%1` the company's
//   decimals a line's amount is rounded to) that the master's Amt holds,
//   when `amountWhen` (a condition over `m`, null: always); null for none;
// - `stock`: the Inventory column its lines move (base units, on the line's
//   own day or else the document's, in `stockDepot`) when `movesWhen`; null
//   for a kind that moves no stock. A transfer moves two columns.
struct DocumentKind {
    const char* type;
    const char* lines;
    const char* amountWhen;
    const char* stock;
    const char* stockDepot;
    const char* movesWhen;
};

// The trading windows keep each line's amount as shown (its discount and
// tax in it) and the document's amount as their sum; the stock vouchers keep
// none and sum quantity x rate, each rounded.
const char* const kShownAmounts = "SUM(IFNULL(d.grsamt, 0))";
const char* const kRatedAmounts = "SUM(ROUND(d.Qty * d.Rate, %1))";

const DocumentKind kDocumentKinds[] = {
    // An invoice made from a delivery note (RefNo) moves no stock: the note did.
    {"SI", kShownAmounts, nullptr, "Sales", "m.dcode", "IFNULL(m.RefNo, 0) = 0"},
    {"SR", kShownAmounts, nullptr, "SR", "m.dcode", nullptr},
    {"CS", kShownAmounts, nullptr, "Sales", "m.dcode", nullptr},
    {"DN", kRatedAmounts, nullptr, "Sales", "m.dcode", nullptr},
    // A purchase made from a material receipt (its number in FVNo) moves no
    // stock: the receipt did.
    {"PI", kShownAmounts, nullptr, "Purchase", "m.dcode", "IFNULL(CAST(m.FVNo AS SIGNED), 0) <= 0"},
    {"PR", kShownAmounts, nullptr, "PR", "m.dcode", nullptr},
    // The estimations post outside the books and move no stock.
    {"PP", kShownAmounts, nullptr, nullptr, nullptr, nullptr},
    {"PS", kShownAmounts, nullptr, nullptr, nullptr, nullptr},
    {"MR", kRatedAmounts, nullptr, "Purchase", "m.dcode", nullptr},
    {"EX", kRatedAmounts, nullptr, "EX", "m.dcode", nullptr},
    // A shortage takes its lines' bonus per cent off their amounts.
    {"SH", "SUM(ROUND(d.Qty * d.Rate - d.Qty * d.Rate * IFNULL(d.Bonus, 0) / 100, %1))", nullptr, "SH", "m.dcode",
     nullptr},
    {"DG", kRatedAmounts, nullptr, "DMG", "m.dcode", nullptr},
    {"IR", kRatedAmounts, nullptr, "IReceipt", "m.dcode", nullptr},
    {"II", kRatedAmounts, nullptr, "IIssue", "m.dcode", nullptr},
    // A transfer: out of the depot in FVNo, into the one in dcode.
    {"ST", kRatedAmounts, nullptr, "IIssue", "CAST(m.FVNo AS SIGNED)", nullptr},
    {"ST", nullptr, nullptr, "IReceipt", "m.dcode", nullptr},
    // Opening stock is the batch's own as well (its OPS, which the
    // OpeningStock rule holds to the OS column): the masters and the
    // fixtures stand it without a voucher, so the column is not compared.
    {"OS", kRatedAmounts, nullptr, nullptr, nullptr, nullptr},
};

const char* const kMovementColumns[] = {"Purchase", "SR", "EX", "IReceipt", "Sales", "PR", "SH", "DMG", "IIssue"};

// The master's Amt against its lines' amount, for each kind with one: a
// line's amount rounded to the company's decimals (0 to 4, 2 shown). The
// documents in `hand` (their Codes, "1,5,7") are left out, with `params` a
// bound value for each mention of it, and so are documents without lines
// (DocumentLines names them).
QString documentAmountSql(const QString& hand, QVariantList& params) {
    QStringList parts;
    for (const DocumentKind& k : kDocumentKinds) {
        if (!k.lines) continue;
        const QString lines = QString::fromLatin1(k.lines);
        const auto atPlaces = [&](int places) {
            return QString(lines).replace(QStringLiteral("%1"), QString::number(places));
        };
        QStringList sums;
        for (int places : {2, 0, 1, 3, 4})
            sums << QStringLiteral("(SELECT IFNULL(%1, 0) FROM transactiondetail d WHERE d.Code = m.Code) AS Sum%2")
                        .arg(atPlaces(places))
                        .arg(places);
        params << hand;
        parts << QStringLiteral("SELECT m.TransType, m.VNo, m.Amt, %1 FROM transactionmaster m WHERE "
                                "m.TransType = '%2' AND FIND_IN_SET(m.Code, ?) = 0 AND EXISTS (SELECT 1 FROM "
                                "transactiondetail d WHERE d.Code = m.Code)%3")
                     .arg(sums.join(QStringLiteral(", ")), QLatin1String(k.type),
                          k.amountWhen ? QStringLiteral(" AND ") + QLatin1String(k.amountWhen) : QString());
    }
    return QStringLiteral("SELECT a.TransType, a.VNo, a.Amt, a.Sum2 AS `Lines` FROM (%1) a "
                          "WHERE a.Amt NOT IN (a.Sum0, a.Sum1, a.Sum2, a.Sum3, a.Sum4) "
                          "ORDER BY a.TransType, a.VNo")
        .arg(parts.join(QStringLiteral(" UNION ALL ")));
}

// What each kind of posting document books on its own side of its voucher,
// for the rule that holds the voucher to the document: the master's trade
// ledger (`trade`, a column of `m` or a code), with the tax and discount
// ledgers of its side (`taxes`), credited (`credited`) or debited; and what
// the master's Amt less `less` (an expression over `m`) is that side's
// amount, when `when` (over `m`, null: always). Adjustment lines (blnAdjust)
// and the round-off ("RO") are the rest of the bill and not counted.
struct VoucherKind {
    const char* type;
    const char* trade;
    bool credited;
    const char* taxes;
    const char* less;
    const char* when;
};

const char* const kSalesTaxes = "'VS', 'CES', 'T1S', 'T2S', 'T3S', 'DS'";

const char* const kPurchaseTaxes = "'VP', 'CEP', 'T1P', 'T2P', 'T3P', 'DP'";

// What a purchase return takes off its Amt: the older return (its own
// lines, the return account and the party, narrated by its number; the
// purchase window narrates them by its remarks) its bill discount, the
// window's return its additional discount.
const char* const kPurchaseReturnLess =
    "IF(EXISTS (SELECT 1 FROM generalledger o WHERE o.VType = m.TransType AND o.VNo = m.VNo AND "
    "IFNULL(o.blnAdjust, 0) = 0 AND o.LedCode <=> m.LedCodeCr AND o.Narration = CONCAT('Purchase Invoice No. ', "
    "m.VNo)), IFNULL(m.CashDisc, 0), IFNULL(m.AddDiscount, 0))";

// The older sales forms (the master keeps RetAmt) book the whole bill less
// its adjustments to the sales account, their discounts inside it: they are
// held to their lines by the amount rule alone. The estimations post outside
// the books, or nothing.
//
// A purchase line's amount holds its value (quantity x rate) less its
// discount (none taken off when the discount is taken after tax) plus its
// taxes, VAT on its free goods among them; free goods add no value. The
// purchase window books the value to the purchase (return) account, each tax
// to its own ledger and the discount taken to "DP" with the additional
// discount, so its side is its Amt less AddDiscount. The older return books
// no tax or discount lines: its return account takes the lines' amounts
// less the bill discount (kPurchaseReturnLess).
const VoucherKind kVoucherKinds[] = {
    {"SI", "m.LedCodeCr", true, kSalesTaxes, "IFNULL(m.AddDiscount, 0)", "m.RetAmt IS NULL"},
    {"SR", "m.LedCodeDr", false, kSalesTaxes, "IFNULL(m.AddDiscount, 0)", "m.RetAmt IS NULL"},
    {"CS", "m.LedCodeCr", true, kSalesTaxes, "IFNULL(m.AddDiscount, 0)", nullptr},
    // The internal vouchers take their cash discount off.
    {"II", "m.LedCodeCr", true, "''", "IFNULL(m.CashDisc, 0)", nullptr},
    {"IR", "m.LedCodeDr", false, "''", "IFNULL(m.CashDisc, 0)", nullptr},
    {"OS", "'OPSTK'", false, "''", "0", nullptr},
    {"PI", "m.LedCodeDr", false, kPurchaseTaxes, "IFNULL(m.AddDiscount, 0)", nullptr},
    {"PR", "m.LedCodeCr", true, kPurchaseTaxes, kPurchaseReturnLess, nullptr},
};

// Each live posting document whose own side of its voucher is not its
// amount: a line posted that the document does not store, or one stored and
// not posted. The documents in `hand` are left out, as documentAmountSql,
// and those without ledger lines (DocumentPostings names them).
QString documentVoucherSql(const QString& hand, QVariantList& params) {
    QStringList parts;
    for (const VoucherKind& k : kVoucherKinds) {
        params << hand;
        parts << QStringLiteral("SELECT m.TransType, m.VNo, m.Amt, m.Amt - %1 AS Expected, IFNULL((SELECT SUM(%2 * "
                                "(IFNULL(g.DbAmt, 0) - IFNULL(g.CrAmt, 0))) FROM generalledger g WHERE g.VType = "
                                "m.TransType AND g.VNo = m.VNo AND IFNULL(g.blnAdjust, 0) = 0 AND g.LedCode <> 'RO' "
                                "AND (g.LedCode <=> %3 OR g.LedCode IN (%4))), 0) AS Posted FROM transactionmaster m "
                                "WHERE m.Cancelled = 0 AND m.TransType = '%5' AND FIND_IN_SET(m.Code, ?) = 0 AND "
                                "EXISTS (SELECT 1 FROM generalledger g WHERE g.VType = m.TransType AND g.VNo = "
                                "m.VNo)%6")
                     .arg(QLatin1String(k.less), k.credited ? QStringLiteral("-1") : QStringLiteral("1"),
                          QLatin1String(k.trade), QLatin1String(k.taxes), QLatin1String(k.type),
                          k.when ? QStringLiteral(" AND ") + QLatin1String(k.when) : QString());
    }
    return QStringLiteral("SELECT v.TransType, v.VNo, v.Amt, v.Expected, v.Posted FROM (%1) v WHERE v.Posted <> "
                          "v.Expected ORDER BY v.TransType, v.VNo")
        .arg(parts.join(QStringLiteral(" UNION ALL ")));
}

// Each Inventory column of a day, batch and depot that holds less than the
// base units the live documents' lines of the kinds that move it put there:
// a stored line whose stock did not move. More may stand there (stock the
// masters or another desk moved without a document, as fixtures stand it).
// Batches that no longer exist are left out (BatchExists names their rows),
// and the documents in `hand`, as documentAmountSql.
QString documentStockSql(const QString& hand, QVariantList& params) {
    QStringList parts;
    for (const char* column : kMovementColumns)
        parts << QStringLiteral("SELECT i.InvDate AS Day, i.PCode, i.BatchCode, i.dcode AS Depot, '%1' AS Col, "
                                "i.%1 AS Stored, 0 AS Documents FROM inventory i WHERE i.%1 <> 0")
                     .arg(QLatin1String(column));
    for (const DocumentKind& k : kDocumentKinds) {
        if (!k.stock) continue;
        params << hand;
        parts << QStringLiteral("SELECT IFNULL(d.InvDate, m.TransDate), d.PCode, d.BatchCode, %1, '%2', 0, %3 "
                                "FROM transactionmaster m JOIN transactiondetail d ON d.Code = m.Code "
                                "WHERE m.Cancelled = 0 AND m.TransType = '%4' AND FIND_IN_SET(m.Code, ?) = 0%5")
                     .arg(QLatin1String(k.stockDepot), QLatin1String(k.stock), lineBaseQuantitySql(QStringLiteral("d")),
                          QLatin1String(k.type),
                          k.movesWhen ? QStringLiteral(" AND ") + QLatin1String(k.movesWhen) : QString());
    }
    return QStringLiteral("SELECT s.Day, s.PCode, s.BatchCode, s.Depot, s.Col, SUM(s.Stored) AS Stored, "
                          "SUM(s.Documents) AS Documents FROM (%1) s JOIN productbatch b ON b.pcode = s.PCode AND "
                          "b.batchcode = s.BatchCode GROUP BY s.Day, s.PCode, s.BatchCode, s.Depot, s.Col "
                          "HAVING SUM(s.Stored) < SUM(s.Documents) ORDER BY s.PCode, s.BatchCode, s.Depot, s.Day, s.Col")
        .arg(parts.join(QStringLiteral(" UNION ALL ")));
}

// What a document takes off its amount (Amt) for the whole bill, by kind: the
// sales window's and the point of sale's additional discount (AddDiscount),
// an older sales form's cash discount (CashDisc; the master keeps RetAmt),
// the purchase window's additional discount, the older purchase return's
// bill discount (kPurchaseReturnLess), the stock vouchers' cash discount.
// The stock adjustments and opening stock take nothing off.
const QString kBillDiscount = QStringLiteral(
    "CASE WHEN m.TransType IN ('SI', 'SR', 'PS') THEN IF(m.RetAmt IS NULL, IFNULL(m.AddDiscount, 0), "
    "IFNULL(m.CashDisc, 0)) WHEN m.TransType IN ('CS', 'PI', 'PP') THEN IFNULL(m.AddDiscount, 0) "
    "WHEN m.TransType = 'PR' THEN %1 WHEN m.TransType IN ('DN', 'MR', 'ST', 'II', 'IR') THEN IFNULL(m.CashDisc, 0) "
    "ELSE 0 END");

// The documents that make out a bill: the trading documents and the stock
// vouchers that keep a cash discount. Opening stock (which carries a depot's
// negative stock into a new year at its value) and the stock adjustments
// make out none.
const QStringList kBillTypes{"SI", "SR", "PS", "DN", "CS", "PI", "PR", "PP", "MR", "ST", "IR", "II"};

// Each live bill whose amount is below 0 or whose bill discount is past its
// amount, so its total (what its party or cash is booked) is below 0. A
// return is stored as it runs (its amount positive, posted to the other
// side) and is held alike. A discount below 0 (a charge) is no discount past
// the amount. The documents in `hand` are left out, as documentAmountSql.
QString documentTotalSql(const QString& hand, QVariantList& params) {
    params << bound(kBillTypes) << hand;
    const QString discount = kBillDiscount.arg(QLatin1String(kPurchaseReturnLess));
    return QStringLiteral("SELECT m.TransType, m.VNo, m.Amt, %1 AS Discount FROM transactionmaster m "
                          "WHERE m.Cancelled = 0 AND m.TransType IN (%2) AND FIND_IN_SET(m.Code, ?) = 0 "
                          "AND (m.Amt < 0 OR %1 > m.Amt) ORDER BY m.TransType, m.VNo")
        .arg(discount, marks(kBillTypes));
}

QList<Check> checks(const QString& hand) {
    QVariantList amountParams, stockParams, voucherParams, totalParams;
    const QString amountSql = documentAmountSql(hand, amountParams), stockSql = documentStockSql(hand, stockParams),
                  voucherSql = documentVoucherSql(hand, voucherParams), totalSql = documentTotalSql(hand, totalParams);
    const QString docTypes = marks(kDocumentTypes), postTypes = marks(kPostingTypes);
    // The estimations' lines are outside the books: neither a voucher's sides
    // nor a balance counts them.
    const QStringList uncounted = kOneSidedTypes + typesOutsideBalances();
    return {
        {VoucherBalance, "voucher whose debits and credits differ",
         QStringLiteral("SELECT VType, VNo, SUM(IFNULL(DbAmt, 0)) AS Debits, SUM(IFNULL(CrAmt, 0)) AS Credits "
                        "FROM generalledger WHERE VType NOT IN (%1) GROUP BY VType, VNo "
                        "HAVING SUM(IFNULL(DbAmt, 0)) <> SUM(IFNULL(CrAmt, 0)) ORDER BY VType, VNo")
             .arg(marks(uncounted)),
         bound(uncounted)},
        {LedgerBalance, "ledger whose running balance is not the sum of its lines",
         QStringLiteral("SELECT l.LedCode, IFNULL(l.Balance, 0) AS Balance, IFNULL(g.Posted, 0) AS Posted "
                        "FROM accountledger l LEFT JOIN (SELECT LedCode, SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)) "
                        "AS Posted FROM generalledger WHERE IFNULL(VType, '') NOT IN (%1) GROUP BY LedCode) g "
                        "ON g.LedCode = l.LedCode WHERE IFNULL(l.Balance, 0) <> IFNULL(g.Posted, 0) ORDER BY l.LedCode")
             .arg(marks(typesOutsideBalances())),
         bound(typesOutsideBalances())},
        {LedgerExists, "ledger line of a ledger that does not exist",
         QStringLiteral("SELECT g.VType, g.VNo, g.SlNo, g.LedCode FROM generalledger g "
                        "LEFT JOIN accountledger l ON l.LedCode = g.LedCode WHERE l.LedCode IS NULL "
                        "ORDER BY g.VType, g.VNo, g.SlNo"),
         {}},
        {BatchStock, "batch whose running stock is not the balance of its movements",
         QStringLiteral("SELECT b.pcode, b.batchcode, b.Stock, IFNULL(i.Moved, 0) AS Moved FROM productbatch b "
                        "LEFT JOIN (SELECT PCode, BatchCode, SUM(%1) AS Moved FROM inventory "
                        "GROUP BY PCode, BatchCode) i ON i.PCode = b.pcode AND i.BatchCode = b.batchcode "
                        "WHERE b.Stock <> IFNULL(i.Moved, 0) ORDER BY b.pcode, b.batchcode")
             .arg(kBalance),
         {}},
        {OpeningStock, "batch whose opening stock is not the sum of its opening movements",
         QStringLiteral("SELECT b.pcode, b.batchcode, IFNULL(b.OPS, 0) AS OPS, IFNULL(b.OPP, 0) AS OPP, b.cf, "
                        "IFNULL(i.Opening, 0) AS Opening FROM productbatch b LEFT JOIN (SELECT PCode, BatchCode, "
                        "SUM(OS) AS Opening FROM inventory GROUP BY PCode, BatchCode) i ON i.PCode = b.pcode "
                        "AND i.BatchCode = b.batchcode WHERE %1 <> IFNULL(i.Opening, 0) ORDER BY b.pcode, b.batchcode")
             .arg(kOpeningUnits),
         {}},
        {ProductStock, "product whose running stock is not the sum of its batches'",
         QStringLiteral("SELECT p.PCode, p.stock, IFNULL(b.Batches, 0) AS Batches FROM product p "
                        "LEFT JOIN (SELECT pcode, SUM(Stock) AS Batches FROM productbatch GROUP BY pcode) b "
                        "ON b.pcode = p.PCode WHERE p.stock <> IFNULL(b.Batches, 0) ORDER BY p.PCode"),
         {}},
        {BatchExists, "stock movement of a batch that does not exist",
         QStringLiteral("SELECT i.InvDate, i.PCode, i.BatchCode, i.dcode FROM inventory i "
                        "LEFT JOIN productbatch b ON b.pcode = i.PCode AND b.batchcode = i.BatchCode "
                        "WHERE b.pcode IS NULL ORDER BY i.PCode, i.BatchCode, i.dcode, i.InvDate"),
         {}},
        {DocumentLines, "document without lines",
         QStringLiteral("SELECT m.TransType, m.VNo, m.Code, m.Cancelled FROM transactionmaster m "
                        "WHERE NOT EXISTS (SELECT 1 FROM transactiondetail d WHERE d.Code = m.Code) "
                        "ORDER BY m.TransType, m.VNo"),
         {}},
        {DocumentLines, "document line without its document",
         QStringLiteral("SELECT d.Code, d.SlNo, d.PCode, d.BatchCode FROM transactiondetail d "
                        "LEFT JOIN transactionmaster m ON m.Code = d.Code WHERE m.Code IS NULL "
                        "ORDER BY d.Code, d.SlNo"),
         {}},
        {DocumentPostings, "ledger lines of a document that does not exist",
         QStringLiteral("SELECT g.VType, g.VNo, COUNT(*) AS Posted FROM generalledger g "
                        "LEFT JOIN transactionmaster m ON m.TransType = g.VType AND m.VNo = g.VNo "
                        "WHERE g.VType IN (%1) AND m.Code IS NULL GROUP BY g.VType, g.VNo ORDER BY g.VType, g.VNo")
             .arg(docTypes),
         bound(kDocumentTypes)},
        {DocumentPostings, "live document without ledger lines",
         QStringLiteral("SELECT m.TransType, m.VNo, m.Code FROM transactionmaster m WHERE m.Cancelled = 0 "
                        "AND m.TransType IN (%1) AND NOT EXISTS (SELECT 1 FROM generalledger g "
                        "WHERE g.VType = m.TransType AND g.VNo = m.VNo) ORDER BY m.TransType, m.VNo")
             .arg(postTypes),
         bound(kPostingTypes)},
        {DocumentPostings, "cancelled document that keeps ledger lines",
         QStringLiteral("SELECT m.TransType, m.VNo, m.Code, COUNT(*) AS Posted FROM transactionmaster m "
                        "JOIN generalledger g ON g.VType = m.TransType AND g.VNo = m.VNo WHERE m.Cancelled <> 0 "
                        "GROUP BY m.TransType, m.VNo, m.Code ORDER BY m.TransType, m.VNo"),
         {}},
        {DocumentAmount, "document whose amount is not its lines'", amountSql, amountParams},
        {DocumentStock, "stock movement short of its documents' lines", stockSql, stockParams},
        {DocumentVoucher, "voucher whose document's side is not the document's amount", voucherSql, voucherParams},
        {DocumentTotal, "document whose total is below 0", totalSql, totalParams},
    };
}

constexpr int kRowsNamed = 10;

// The rules the running case leaves unchecked.
unsigned unchecked = 0;

// The documents stood by hand, by database: their Codes ("1,5,7").
QHash<QString, QStringList>& handDocuments() {
    static QHash<QString, QStringList> codes;
    return codes;
}

QString handDocumentsOf(Connection& conn) {
    return handDocuments().value(conn.scalar(QStringLiteral("SELECT DATABASE()")).toString()).join(QLatin1Char(','));
}

}  // namespace

void leaveUnchecked(const char* why, unsigned rules) {
    if (!::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << "rules of the books check are left unchecked outside a case (" << why
                      << "): a case that needs a broken state leaves them unchecked itself";
        return;
    }
    unchecked |= rules;
}

unsigned uncheckedRules() { return unchecked; }

void checkEveryRule() { unchecked = 0; }

QStringList violations(Connection& conn, unsigned skipped) {
    QStringList found;
    for (const Check& rule : checks(handDocumentsOf(conn))) {
        if (rule.rule & skipped) continue;
        Recordset rs = conn.openRecordset(rule.sql, rule.params);
        if (rs.isEmpty()) continue;
        QStringList rows;
        for (; !rs.eof() && rows.size() < kRowsNamed; rs.moveNext()) {
            QStringList cells;
            for (int c = 0; c < rs.fieldCount(); ++c)
                cells << rs.fieldName(c) + QLatin1Char('=') + rs.value(c).toString();
            rows << QStringLiteral("  ") + cells.join(QStringLiteral(", "));
        }
        QString text = QString::fromLatin1(rule.name) + QStringLiteral(" (%1):\n").arg(rs.recordCount()) +
                       rows.join(QLatin1Char('\n'));
        if (rs.recordCount() > kRowsNamed) text += QStringLiteral("\n  ...");
        found << text;
    }
    return found;
}



void expectAgreeing(Connection& conn, const QString& database, const char* after) {
    if ((unchecked & AllRules) == AllRules) return;
    try {
        conn.useDatabase(database);
        const QStringList broken = violations(conn, unchecked);
        if (!broken.isEmpty())
            ADD_FAILURE() << "The books of " << database.toStdString() << " disagree with themselves after "
                          << after << ":\n"
                          << broken.join(QLatin1Char('\n')).toStdString();
    } catch (const DbException& e) {
        ADD_FAILURE() << "checking the books of " << database.toStdString() << " after " << after << ": "
                      << e.what();
    }
}

void expectAgreeingAfterCase(Connection& conn, const QString& database) { expectAgreeing(conn, database, "the case"); }

void standRunningBalances(Connection& conn) {
    conn.execute(QStringLiteral("UPDATE accountledger l LEFT JOIN (SELECT LedCode, SUM(IFNULL(DbAmt, 0) - "
                                "IFNULL(CrAmt, 0)) AS Posted FROM generalledger WHERE IFNULL(VType, '') NOT IN (%1) "
                                "GROUP BY LedCode) g ON g.LedCode = l.LedCode SET l.Balance = IFNULL(g.Posted, 0)")
                     .arg(marks(typesOutsideBalances())),
                 bound(typesOutsideBalances()));
}

void standOpeningBalances(Connection& conn, const QDate& date) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT l.LedCode, IFNULL(l.Balance, 0) - IFNULL(g.Posted, 0) FROM accountledger l LEFT JOIN "
                       "(SELECT LedCode, SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)) AS Posted FROM generalledger WHERE "
                       "IFNULL(VType, '') NOT IN (%1) GROUP BY LedCode) g ON g.LedCode = l.LedCode "
                       "WHERE IFNULL(l.Balance, 0) <> IFNULL(g.Posted, 0) ORDER BY l.LedCode")
            .arg(marks(typesOutsideBalances())),
        bound(typesOutsideBalances()));
    QList<QPair<QString, QString>> missing;
    for (; !rs.eof(); rs.moveNext()) missing.append({rs.value(0).toString(), rs.value(1).toString()});
    for (const auto& [ledger, amount] : missing) {
        conn.execute(QStringLiteral("UPDATE accountledger SET Balance = IFNULL(Balance, 0) - CAST(? AS DECIMAL(18, 4)) "
                                    "WHERE LedCode = ?"),
                     {amount, ledger});
        standOpeningBalance(conn, ledger, amount, date);
    }
}

void standOpeningBalance(Connection& conn, const QString& ledger, const QString& amount, const QDate& date) {
    const qint64 no = conn.scalar(QStringLiteral("SELECT IFNULL(MAX(VNo), 0) + 1 FROM generalledger WHERE VType = 'JP'"))
                          .toLongLong();
    const bool debit = !amount.startsWith(QLatin1Char('-'));
    const QString figure = debit ? amount : amount.mid(1);
    conn.execute(QStringLiteral("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt, "
                                "CrAmt) VALUES (?, 1, 'JP', ?, ?, 'Opening Balance', ?, ?)"),
                 {date, no, ledger, debit ? QVariant(figure) : QVariant(0), debit ? QVariant(0) : QVariant(figure)});
    // The amount is text: cast, or the sum would be taken in floating point.
    conn.execute(QStringLiteral("UPDATE accountledger SET Balance = IFNULL(Balance, 0) + CAST(? AS DECIMAL(18, 4)) "
                                "WHERE LedCode = ?"),
                 {amount, ledger});
}

namespace {

// standPostings' pairs, the balances left as they are.
void postUnpostedDocuments(Connection& conn) {
    const QString side = QStringLiteral(
        "SELECT m.TransDate, %1, m.TransType, m.VNo, IFNULL(l.LedCode, '%2'), %3, %4, m.TransType, m.VNo "
        "FROM transactionmaster m LEFT JOIN accountledger l ON l.LedCode = m.%5 WHERE m.Cancelled = 0 AND "
        "m.TransType IN (%6) AND NOT EXISTS (SELECT 1 FROM generalledger g WHERE g.VType = m.TransType AND "
        "g.VNo = m.VNo)");
    const QString types = marks(kPostingTypes);
    conn.execute(QStringLiteral("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, "
                                "TVNo) ") +
                     side.arg(QStringLiteral("1"), QStringLiteral("CA"), QStringLiteral("IFNULL(m.Amt, 0)"),
                              QStringLiteral("0"), QStringLiteral("LedCodeDr"), types) +
                     QStringLiteral(" UNION ALL ") +
                     side.arg(QStringLiteral("2"), QStringLiteral("SA"), QStringLiteral("0"),
                              QStringLiteral("IFNULL(m.Amt, 0)"), QStringLiteral("LedCodeCr"), types),
                 bound(kPostingTypes) + bound(kPostingTypes));
}

}  // namespace

void standPostings(Connection& conn) {
    postUnpostedDocuments(conn);
    standRunningBalances(conn);
}

void standPostingsAlone(Connection& conn) {
    QList<QPair<QString, qint64>> vouchers;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT DISTINCT m.TransType, m.VNo FROM transactionmaster m WHERE m.Cancelled = 0 AND "
                            "m.TransType IN (%1) AND NOT EXISTS (SELECT 1 FROM generalledger g WHERE "
                            "g.VType = m.TransType AND g.VNo = m.VNo)")
                 .arg(marks(kPostingTypes)),
             bound(kPostingTypes));
         !rs.eof(); rs.moveNext())
        vouchers.append({rs.value(0).toString(), rs.value(1).toLongLong()});
    postUnpostedDocuments(conn);
    for (const auto& [type, number] : vouchers) standVoucherBalances(conn, type, number);
}

namespace {

// Moves each ledger's running balance by `sign` times what the voucher's lines
// post to it.
void moveByVoucher(Connection& conn, const QString& type, qint64 number, int sign) {
    conn.execute(QStringLiteral("UPDATE accountledger l JOIN (SELECT LedCode, SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)) "
                                "AS Posted FROM generalledger WHERE VType = ? AND VNo = ? GROUP BY LedCode) g "
                                "ON g.LedCode = l.LedCode SET l.Balance = IFNULL(l.Balance, 0) + ? * g.Posted"),
                 {type, number, sign});
}

}  // namespace

void standVoucherBalances(Connection& conn, const QString& type, qint64 number) {
    if (typesOutsideBalances().contains(type)) return;
    moveByVoucher(conn, type, number, 1);
}

void removeVoucherLines(Connection& conn, const QString& type, qint64 number) {
    if (!typesOutsideBalances().contains(type)) moveByVoucher(conn, type, number, -1);
    conn.execute(QStringLiteral("DELETE FROM generalledger WHERE VType = ? AND VNo = ?"), {type, number});
}

void standOtherSides(Connection& conn, const QString& ledger) {
    conn.execute(QStringLiteral("INSERT IGNORE INTO accountledger (LedCode, LedName, HeadCode) VALUES (?, 'Other Side', 27)"),
                 {ledger});
    const QStringList uncounted = kOneSidedTypes + typesOutsideBalances();
    conn.execute(QStringLiteral("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) "
                                "SELECT MIN(VDate), MAX(SlNo) + 1, VType, VNo, ?, "
                                "GREATEST(SUM(IFNULL(CrAmt, 0)) - SUM(IFNULL(DbAmt, 0)), 0), "
                                "GREATEST(SUM(IFNULL(DbAmt, 0)) - SUM(IFNULL(CrAmt, 0)), 0) FROM generalledger "
                                "WHERE VType NOT IN (%1) GROUP BY VType, VNo "
                                "HAVING SUM(IFNULL(DbAmt, 0)) <> SUM(IFNULL(CrAmt, 0))")
                     .arg(marks(uncounted)),
                 QVariantList{ledger} + bound(uncounted));
    QList<QPair<QString, qint64>> documents;
    QList<QDate> dates;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT g.VType, g.VNo, MIN(g.VDate) FROM generalledger g LEFT JOIN transactionmaster m "
                            "ON m.TransType = g.VType AND m.VNo = g.VNo WHERE g.VType IN (%1) AND m.Code IS NULL "
                            "GROUP BY g.VType, g.VNo")
                 .arg(marks(kDocumentTypes)),
             bound(kDocumentTypes));
         !rs.eof(); rs.moveNext()) {
        documents.append({rs.value(0).toString(), rs.value(1).toLongLong()});
        dates.append(rs.value(2).toDate());
    }
    for (qsizetype i = 0; i < documents.size(); ++i) {
        const qint64 code = conn.scalar(QStringLiteral("SELECT IFNULL(MAX(Code), 0) + 1 FROM transactionmaster")).toLongLong();
        conn.execute(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Cancelled) "
                                    "VALUES (?, ?, ?, ?, 0)"),
                     {code, documents[i].first, documents[i].second, dates[i]});
        conn.execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty) "
                                    "VALUES (?, 1, '', '', 0)"),
                     {code});
    }
}

void standPostingLines(Connection& conn, const QString& ledger, const QString& amount, const QString& other,
                       const QDate& date) {
    const qint64 no = conn.scalar(QStringLiteral("SELECT IFNULL(MAX(VNo), 0) + 1 FROM generalledger WHERE VType = 'JE'"))
                          .toLongLong();
    const bool debit = !amount.startsWith(QLatin1Char('-'));
    const QVariant figure = debit ? amount : amount.mid(1);
    conn.execute(QStringLiteral("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt, CrAmt) "
                                "VALUES (?, 1, 'JE', ?, ?, '[Journal Entry]', ?, ?), "
                                "(?, 2, 'JE', ?, ?, '[Journal Entry]', ?, ?)"),
                 {date, no, ledger, debit ? figure : QVariant(0), debit ? QVariant(0) : figure, date, no, other,
                  debit ? QVariant(0) : figure, debit ? figure : QVariant(0)});
    // The amount is text: cast, or the sum would be taken in floating point.
    conn.execute(QStringLiteral("UPDATE accountledger SET Balance = IFNULL(Balance, 0) - CAST(? AS DECIMAL(18, 4)) "
                                "WHERE LedCode = ?"),
                 {amount, other});
}

void standMovedStock(Connection& conn, const QString& product, const QString& batch, const QString& units) {
    // The units are text: cast, or the sum would be taken in floating point.
    conn.execute(QStringLiteral("UPDATE productbatch SET Stock = Stock + CAST(? AS DECIMAL(18, 4)) WHERE pcode = ? AND "
                                "batchcode = ?"),
                 {units, product, batch});
    conn.execute(QStringLiteral("UPDATE product SET stock = stock + CAST(? AS DECIMAL(18, 4)) WHERE PCode = ?"),
                 {units, product});
}

void standOpeningStock(Connection& conn, const QDate& date, int depot) {
    const QString unmoved =
        QStringLiteral("SELECT b.pcode, b.batchcode, b.Stock - IFNULL(i.Moved, 0) AS Missing FROM productbatch b "
                       "LEFT JOIN (SELECT PCode, BatchCode, SUM(%1) AS Moved FROM inventory GROUP BY PCode, BatchCode) i "
                       "ON i.PCode = b.pcode AND i.BatchCode = b.batchcode WHERE b.Stock > IFNULL(i.Moved, 0)")
            .arg(kBalance);
    conn.execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, OS) SELECT ?, pcode, batchcode, "
                                "?, Missing FROM (%1) m ON DUPLICATE KEY UPDATE OS = inventory.OS + VALUES(OS)")
                     .arg(unmoved),
                 {date, depot});
    standRunningStock(conn);
}

void standDocumentsByHand(Connection& conn) {
    QStringList& codes = handDocuments()[conn.scalar(QStringLiteral("SELECT DATABASE()")).toString()];
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT Code FROM transactionmaster ORDER BY Code"));
         !rs.eof(); rs.moveNext()) {
        const QString code = rs.value(0).toString();
        if (!codes.contains(code)) codes << code;
    }
}

void forgetDocumentsByHand(Connection& conn) {
    handDocuments().remove(conn.scalar(QStringLiteral("SELECT DATABASE()")).toString());
}

void standDocumentStock(Connection& conn) {
    // What the stood documents' lines moved and Inventory lacks, once, with
    // the side each column moves the stock to.
    QVariantList params;
    const QString shortfall = documentStockSql(QString(), params);
    conn.execute(QStringLiteral("CREATE TEMPORARY TABLE books_stood_stock AS SELECT s.Day, s.PCode, s.BatchCode, "
                                "s.Depot, s.Col, s.Documents - s.Stored AS Missing, CASE WHEN s.Col IN ('Purchase', "
                                "'SR', 'EX', 'IReceipt') THEN 1 ELSE -1 END AS Side FROM (%1) s")
                     .arg(shortfall),
                 params);
    for (const char* column : kMovementColumns)
        conn.execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, %1) SELECT Day, PCode, "
                                    "BatchCode, Depot, Missing FROM books_stood_stock WHERE Col = ? "
                                    "ON DUPLICATE KEY UPDATE %1 = inventory.%1 + VALUES(%1)")
                         .arg(QLatin1String(column)),
                     {QString::fromLatin1(column)});
    conn.execute(QStringLiteral("UPDATE productbatch b JOIN (SELECT PCode, BatchCode, SUM(Side * Missing) AS Moved FROM "
                                "books_stood_stock GROUP BY PCode, BatchCode) s ON s.PCode = b.pcode AND "
                                "s.BatchCode = b.batchcode SET b.Stock = b.Stock + s.Moved"));
    conn.execute(QStringLiteral("UPDATE product p JOIN (SELECT PCode, SUM(Side * Missing) AS Moved FROM "
                                "books_stood_stock GROUP BY PCode) s ON s.PCode = p.PCode SET p.stock = p.stock + "
                                "s.Moved"));
    conn.execute(QStringLiteral("DROP TEMPORARY TABLE books_stood_stock"));
}

void standRunningStock(Connection& conn) {
    conn.execute(QStringLiteral("UPDATE productbatch b LEFT JOIN (SELECT PCode, BatchCode, SUM(%1) AS Moved, SUM(OS) AS "
                                "Opening FROM inventory GROUP BY PCode, BatchCode) i ON i.PCode = b.pcode AND "
                                "i.BatchCode = b.batchcode SET b.Stock = IFNULL(i.Moved, 0), b.OPS = IFNULL(i.Opening, 0) "
                                "- IFNULL(b.cf, 1) * IFNULL(b.OPP, 0)")
                     .arg(kBalance));
    conn.execute(QStringLiteral("UPDATE product p LEFT JOIN (SELECT pcode, SUM(Stock) AS Batches FROM productbatch "
                                "GROUP BY pcode) b ON b.pcode = p.PCode SET p.stock = IFNULL(b.Batches, 0)"));
}

}  // namespace BooksCheck
