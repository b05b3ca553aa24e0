#include "libs/backup/ExportMerge.h"

#include "core/books/LedgerBalances.h"
#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/VoucherCounter.h"
#include "core/stock/BatchLists.h"
#include "core/stock/FreeQuantityUnits.h"

#include <QCryptographicHash>
#include <QDate>
#include <QHash>
#include <QSet>

namespace ExportMerge {

namespace {

DbException failure(const QString& text) { return DbException(DbError{0, text, QString()}); }

QString q(const QString& name) { return Connection::quoteIdentifier(name); }

// The document types transactionmaster holds: a posting of one of them belongs to its document.
const QStringList& documentTypes() {
    static const QStringList types = {"SI", "SR", "PS", "DN", "CS", "PI", "PR", "PP",
                                      "MR", "ST", "EX", "SH", "DG", "IR", "II", "OS"};
    return types;
}

// What the merge does with each table an export holds.
enum class Role { Master, Detail, Documents, Lines, Ledger, Stock, Payments, Cheques, ChequeLines, Bounced, Bills,
                  Register, Settings };

struct TableRole {
    const char* table;
    Role role;
};

const QList<TableRole>& roles() {
    static const QList<TableRole> list = {
        {"accounthead", Role::Master},        {"accountledger", Role::Master},     {"area", Role::Master},
        {"budgetmaster", Role::Master},       {"budgetdet", Role::Detail},         {"depot", Role::Master},
        {"distributor", Role::Master},        {"doctors", Role::Master},           {"employee", Role::Master},
        {"genericmaster", Role::Master},      {"genericnames", Role::Master},      {"manudist", Role::Master},
        {"manufacturer", Role::Master},       {"patient", Role::Master},           {"pharmachology", Role::Master},
        {"product", Role::Master},            {"productbatch", Role::Master},      {"productdistributor", Role::Master},
        {"productgroup", Role::Master},       {"salesrep", Role::Master},          {"shelfdetails", Role::Master},
        {"insurance", Role::Master},          {"productslab", Role::Master},       {"slabmaster", Role::Master},
        {"slabdet", Role::Detail},            {"taxmaster", Role::Master},         {"tbldosage", Role::Master},
        {"transactionmaster", Role::Documents}, {"transactiondetail", Role::Lines}, {"generalledger", Role::Ledger},
        {"inventory", Role::Stock},           {"payments", Role::Payments},        {"pdcheques", Role::Cheques},
        {"pdchequedetail", Role::ChequeLines}, {"bouncedcheques", Role::Bounced},  {"ledbalancedet", Role::Bills},
        {"chequesrcvd", Role::Register},      {"paramlist", Role::Settings},       {"code", Role::Settings},
    };
    return list;
}

// A master whose code names one thing: one code of two names, or (for a
// master of unique names) one name of two codes, refuses the merge.
struct NamedMaster {
    const char* table;
    const char* what;  // as the refusal names it
    const char* key;
    QStringList name;  // the columns that name it
    bool uniqueName;
};

const QList<NamedMaster>& namedMasters() {
    static const QList<NamedMaster> list = {
        {"accountledger", "ledger", "LedCode", {"LedName"}, true},
        {"accounthead", "account group", "HeadCode", {"HeadName"}, false},
        {"product", "product", "pCode", {"pName"}, true},
        {"productgroup", "product group", "GpCode", {"GpName"}, true},
        {"depot", "depot", "DCode", {"DName"}, true},
        {"distributor", "distributor", "DistCode", {"DistName"}, true},
        {"manufacturer", "manufacturer", "ManfCode", {"ManfName"}, true},
        {"shelfdetails", "shelf", "ShelfCode", {"ShelfDesc"}, true},
        {"budgetmaster", "budget", "BCode", {"BName"}, true},
        {"slabmaster", "tax slab", "code", {"taxcode", "name"}, true},
    };
    return list;
}

// The running figures a master row starts with when it comes in: they move
// by what the merge adds.
QHash<QString, QStringList> runningColumns() {
    return {{QStringLiteral("accountledger"), {QStringLiteral("Balance")}},
            {QStringLiteral("product"), {QStringLiteral("stock")}},
            {QStringLiteral("productbatch"), {QStringLiteral("Stock"), QStringLiteral("OPS"), QStringLiteral("OPP")}}};
}

// Detail tables of masters: their rows come only with a master the merge adds.
struct DetailOf {
    const char* table;
    const char* master;
    const char* key;  // in both
    const char* skipped;  // a column the company numbers itself (left out), or null
};
const QList<DetailOf>& details() {
    static const QList<DetailOf> list = {{"budgetdet", "budgetmaster", "BCode", "BudgetDetID"},
                                         {"slabdet", "slabmaster", "code", nullptr}};
    return list;
}

// References of a document to another voucher's number, by the document's type.
struct Reference {
    const char* column;
    const char* type;      // the referring document's type
    const char* refersTo;  // the referred voucher's type
};
const QList<Reference>& references() {
    static const QList<Reference> list = {
        {"RefNo", "SI", "DN"}, {"RefNo", "DN", "DN"},  {"RefNo", "SR", "SI"}, {"RefNo", "DG", "SI"},
        {"RefNo", "PI", "PP"}, {"RefNo", "PR", "PI"},  {"RetVno", "SI", "SR"}, {"DmgVNo", "SR", "DG"},
    };
    return list;
}

const QStringList& workTables() {
    static const QStringList list = {QStringLiteral("xmap_voucher"), QStringLiteral("xmap_rank"), QStringLiteral("xmap_barcode"),
                                     QStringLiteral("xnew_budgetmaster"), QStringLiteral("xnew_slabmaster")};
    return list;
}

// The columns of a company table, in their order.
QStringList columnsOf(Connection& c, const QString& table) {
    QStringList out;
    for (Recordset rs = c.openRecordset(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                                                       "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
                                        {table});
         !rs.eof(); rs.moveNext())
        out << rs.value(0).toString();
    return out;
}

QStringList primaryKeyOf(Connection& c, const QString& table) {
    QStringList out;
    for (Recordset rs = c.openRecordset(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.STATISTICS WHERE "
                                                       "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND INDEX_NAME = "
                                                       "'PRIMARY' ORDER BY SEQ_IN_INDEX"),
                                        {table});
         !rs.eof(); rs.moveNext())
        out << rs.value(0).toString();
    return out;
}

QString quotedList(const QStringList& names, const QString& prefix = QString()) {
    QStringList out;
    for (const QString& n : names) out << prefix + q(n);
    return out.join(QStringLiteral(", "));
}

qint64 number(Connection& c, const QString& sql, const QVariantList& params = {}) {
    const QVariant v = c.scalar(sql, params);
    return v.isNull() ? 0 : v.toLongLong();
}

// The ParamList row that records a merged export.
constexpr int kMergedExportType = 20;
QString recordName(const Export& from) {
    const QByteArray id = QCryptographicHash::hash((from.database.toLower() + QLatin1Char('|') + from.timeStamp +
                                                    QLatin1Char('|') + from.period)
                                                       .toUtf8(),
                                                   QCryptographicHash::Sha1)
                              .toHex()
                              .left(20);
    return QStringLiteral("Merged export ") + QString::fromLatin1(id);
}

class Merge {
public:
    Merge(Connection& c, const Export& from, const QSet<QString>& staged) : c_(c), from_(from), staged_(staged) {}

    void run() {
        refuseWhole();
        for (const QString& t : staged_) {
            bool known = false;
            for (const TableRole& r : roles()) known = known || t == QLatin1String(r.table);
            if (!known)
                throw failure(QStringLiteral("The export holds rows of `%1`, which an import does not take; nothing "
                                             "was imported.")
                                  .arg(t));
        }
        // Every table the merge reads stands, empty when the export has none of it.
        for (const TableRole& r : roles()) {
            const QString t = QLatin1String(r.table);
            if (!staged_.contains(t) && tableExists(t)) stage(c_, t);
        }
        refuseCollidingMasters();
        // An export of a company whose lines still keep free quantities in the
        // line's unit (its settings without the mark) brings them in base units.
        if (staged_.contains(QStringLiteral("paramlist")) && !FreeQuantityUnits::marked(c_, s("paramlist")))
            FreeQuantityUnits::toBaseUnits(c_, s("transactionmaster"), s("transactiondetail"));
        lockCounters(c_, lockedCounters());
        dropOrphans();
        mapVouchers();
        renumber();
        renumberBarcodes();
        write();
        c_.execute(QStringLiteral("INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES (?, ?, ?)"),
                   {recordName(from_), kMergedExportType,
                    QStringLiteral("%1|%2|%3|%4")
                        .arg(from_.database, from_.timeStamp, from_.period, QDate::currentDate().toString(Qt::ISODate))
                        .left(255)});
    }

private:
    bool tableExists(const QString& t) {
        return !c_.scalar(QStringLiteral("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                         "AND TABLE_NAME = ?"),
                          {t})
                    .isNull();
    }
    QString s(const char* table) const { return stagedName(QLatin1String(table)); }

    // An export merged before, or one of this company itself, is refused.
    void refuseWhole() {
        const QVariant merged = c_.scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = ? AND "
                                                         "ParamType = ?"),
                                          {recordName(from_), kMergedExportType});
        if (!merged.isNull())
            throw failure(QStringLiteral("This export (of %1, made on %2) was imported into the company on %3 "
                                         "already; importing it again would count its documents twice. Nothing was "
                                         "imported.")
                              .arg(from_.database, from_.timeStamp, merged.toString().section(QLatin1Char('|'), 3)));
        if (!from_.database.isEmpty() && from_.database.compare(c_.databaseName(), Qt::CaseInsensitive) == 0)
            throw failure(QStringLiteral("This export was made of this company (%1): its documents are the "
                                         "company's own. Nothing was imported.")
                              .arg(from_.database));
    }

    void refuseCollidingMasters() {
        QStringList met;
        constexpr int kNamed = 10;
        for (const NamedMaster& m : namedMasters()) {
            const QString t = QLatin1String(m.table), key = q(QLatin1String(m.key));
            QStringList sName, cName, same;
            for (const QString& col : m.name) {
                sName << QStringLiteral("s.") + q(col);
                cName << QStringLiteral("c.") + q(col);
                same << QStringLiteral("s.%1 <=> c.%1").arg(q(col));
            }
            const QString shown = QStringLiteral("CONCAT_WS(' ', %1)");
            const QString sameName = same.join(QStringLiteral(" AND "));
            Recordset named = c_.openRecordset(QStringLiteral("SELECT s.%1, %2, %3 FROM %4 s JOIN %5 c ON c.%1 = s.%1 "
                                                              "WHERE NOT (%6) LIMIT %7")
                                                   .arg(key, shown.arg(sName.join(QStringLiteral(", "))),
                                                        shown.arg(cName.join(QStringLiteral(", "))), stagedName(t), q(t),
                                                        sameName)
                                                   .arg(kNamed));
            for (; !named.eof(); named.moveNext())
                met << QStringLiteral("the %1 %2 is \"%3\" in the export and \"%4\" in the company")
                           .arg(QLatin1String(m.what), named.value(0).toString(), named.value(1).toString(),
                                named.value(2).toString());
            if (!m.uniqueName) continue;
            Recordset twice = c_.openRecordset(QStringLiteral("SELECT s.%1, %2, c.%1 FROM %3 s JOIN %4 c ON %5 "
                                                              "WHERE NOT (c.%1 <=> s.%1) LIMIT %6")
                                                   .arg(key, shown.arg(sName.join(QStringLiteral(", "))), stagedName(t),
                                                        q(t), sameName)
                                                   .arg(kNamed));
            for (; !twice.eof(); twice.moveNext())
                met << QStringLiteral("the export's %1 %2 \"%3\" has the name of the company's %1 %4")
                           .arg(QLatin1String(m.what), twice.value(0).toString(), twice.value(1).toString(),
                                twice.value(2).toString());
        }
        if (met.isEmpty()) return;
        if (met.size() > kNamed) met = met.mid(0, kNamed) << QStringLiteral("...");
        throw failure(QStringLiteral("The export cannot be imported into this company, and nothing was imported: ") +
                      met.join(QStringLiteral("; ")) + QLatin1Char('.'));
    }

    QStringList lockedCounters() {
        QStringList names = {QStringLiteral("TransactionCode"), QStringLiteral("PDCCode"), QStringLiteral("ChqCode")};
        for (const QString& sql : {QStringLiteral("SELECT DISTINCT TransType FROM %1").arg(s("transactionmaster")),
                                   QStringLiteral("SELECT DISTINCT VType FROM %1").arg(s("generalledger"))})
            for (Recordset rs = c_.openRecordset(sql); !rs.eof(); rs.moveNext())
                if (!names.contains(rs.value(0).toString())) names << rs.value(0).toString();
        return names;
    }

    // Rows of the export that belong to no document it holds: postings and
    // payment parts of documents it lacks (the ledger comes whole, the
    // documents of the period only), lines and cheque rows without their header.
    void dropOrphans() {
        const QVariantList types(documentTypes().cbegin(), documentTypes().cend());
        c_.execute(QStringLiteral("DELETE g FROM %1 g LEFT JOIN %2 m ON m.TransType = g.VType AND m.VNo = g.VNo "
                                  "WHERE g.VType IN (%3) AND m.Code IS NULL")
                       .arg(s("generalledger"), s("transactionmaster"), LedgerSql::placeholders(types.size())),
                   types);
        c_.execute(QStringLiteral("DELETE p FROM %1 p LEFT JOIN %2 m ON m.TransType = p.VType AND m.VNo = p.VNo "
                                  "WHERE m.Code IS NULL")
                       .arg(s("payments"), s("transactionmaster")));
        c_.execute(QStringLiteral("DELETE d FROM %1 d LEFT JOIN %2 m ON m.Code = d.Code WHERE m.Code IS NULL")
                       .arg(s("transactiondetail"), s("transactionmaster")));
        c_.execute(QStringLiteral("DELETE d FROM %1 d LEFT JOIN %2 m ON m.PDCCode = d.PDCCode WHERE m.PDCCode IS NULL")
                       .arg(s("pdchequedetail"), s("pdcheques")));
        c_.execute(QStringLiteral("DELETE b FROM %1 b LEFT JOIN %2 m ON m.PDCCode = b.PDCCode WHERE m.PDCCode IS NULL")
                       .arg(s("bouncedcheques"), s("pdcheques")));
    }

    // The export's vouchers (type and number), each with the number it takes:
    // its own, or, where the company has a voucher of that type and number,
    // the next after both the company's and the export's largest of the type.
    void mapVouchers() {
        c_.execute(QStringLiteral("CREATE TEMPORARY TABLE xmap_voucher (Type VARCHAR(5) NOT NULL, OldNo INT NOT NULL, "
                                  "NewNo INT NOT NULL, Meets TINYINT NOT NULL DEFAULT 0, PRIMARY KEY (Type, OldNo))"));
        c_.execute(QStringLiteral("INSERT IGNORE INTO xmap_voucher (Type, OldNo, NewNo) SELECT TransType, VNo, VNo FROM %1")
                       .arg(s("transactionmaster")));
        c_.execute(QStringLiteral("INSERT IGNORE INTO xmap_voucher (Type, OldNo, NewNo) SELECT VType, VNo, VNo FROM %1")
                       .arg(s("generalledger")));
        c_.execute(QStringLiteral("INSERT IGNORE INTO xmap_voucher (Type, OldNo, NewNo) SELECT TransType, VNo, VNo FROM %1")
                       .arg(s("pdcheques")));
        c_.execute(QStringLiteral(
            "UPDATE xmap_voucher x SET Meets = 1 WHERE EXISTS (SELECT 1 FROM transactionmaster c WHERE c.TransType = "
            "x.Type AND c.VNo = x.OldNo) OR EXISTS (SELECT 1 FROM generalledger c WHERE c.VType = x.Type AND c.VNo = "
            "x.OldNo) OR EXISTS (SELECT 1 FROM pdcheques c WHERE c.TransType = x.Type AND c.VNo = x.OldNo)"));
        c_.execute(QStringLiteral("CREATE TEMPORARY TABLE xmap_rank (Type VARCHAR(5) NOT NULL, OldNo INT NOT NULL, n INT "
                                  "NOT NULL, PRIMARY KEY (Type, OldNo))"));
        c_.execute(QStringLiteral("INSERT INTO xmap_rank SELECT Type, OldNo, ROW_NUMBER() OVER (PARTITION BY Type ORDER "
                                  "BY OldNo) FROM xmap_voucher WHERE Meets = 1"));
        QStringList met;
        for (Recordset rs = c_.openRecordset(QStringLiteral("SELECT DISTINCT Type FROM xmap_rank")); !rs.eof(); rs.moveNext())
            met << rs.value(0).toString();
        for (const QString& type : met) {
            const qint64 base = std::max({number(c_, QStringLiteral("SELECT MAX(VNo) FROM transactionmaster WHERE "
                                                                    "TransType = ?"),
                                                 {type}),
                                          number(c_, QStringLiteral("SELECT MAX(VNo) FROM generalledger WHERE VType = ?"),
                                                 {type}),
                                          number(c_, QStringLiteral("SELECT MAX(VNo) FROM pdcheques WHERE TransType = ?"),
                                                 {type}),
                                          number(c_, QStringLiteral("SELECT MAX(OldNo) FROM xmap_voucher WHERE Type = ?"),
                                                 {type})});
            c_.execute(QStringLiteral("UPDATE xmap_voucher x JOIN xmap_rank r ON r.Type = x.Type AND r.OldNo = x.OldNo "
                                      "SET x.NewNo = ? + r.n WHERE x.Type = ?"),
                       {base, type});
        }
    }

    // The export's codes of a column move past the company's own (and its
    // counter's): each by the company's largest, so an empty company keeps
    // them as they are. The rows are moved from the highest code down, so no
    // code meets another on the way.
    void shiftCodes(const QString& column, const QString& companyTable, const QString& counter,
                    const QList<std::pair<QString, QString>>& stagedColumns) {
        qint64 shift = number(c_, QStringLiteral("SELECT MAX(%1) FROM %2").arg(q(column), q(companyTable)));
        if (!counter.isEmpty())
            shift = std::max(shift, number(c_, QStringLiteral("SELECT CAST(ParamValue AS SIGNED) FROM paramlist WHERE "
                                                              "ParamName = ?"),
                                           {counter}));
        if (shift <= 0) return;
        for (const auto& [table, col] : stagedColumns)
            c_.execute(QStringLiteral("UPDATE %1 SET %2 = %2 + ? WHERE %2 IS NOT NULL AND %2 <> 0 ORDER BY %2 DESC")
                           .arg(table, q(col)),
                       {shift});
    }

    // One column of a staged table takes the new numbers of its vouchers of `type`
    // (`typeSql`: SQL over the row, or a quoted type), where `where` holds.
    void renumberColumn(const QString& stagedTable, const QString& column, const QString& typeSql,
                        const QString& where = QString(), bool text = false) {
        const QString value = text ? QStringLiteral("TRIM(t.%1)").arg(q(column)) : QStringLiteral("t.%1").arg(q(column));
        const QString oldNo = text ? QStringLiteral("CAST(v.OldNo AS CHAR)") : QStringLiteral("v.OldNo");
        const QString newNo = text ? QStringLiteral("CAST(v.NewNo AS CHAR)") : QStringLiteral("v.NewNo");
        c_.execute(QStringLiteral("UPDATE %1 t JOIN xmap_voucher v ON v.Type = %2 AND %3 = %4 SET t.%5 = %6 WHERE "
                                  "v.NewNo <> v.OldNo%7")
                       .arg(stagedTable, typeSql, oldNo, value, q(column), newNo,
                            where.isEmpty() ? QString() : QStringLiteral(" AND ") + where));
    }

    void renumber() {
        const QString tm = s("transactionmaster"), gl = s("generalledger"), pay = s("payments"), pdc = s("pdcheques"),
                      pdd = s("pdchequedetail");
        // References first, while they hold the export's own numbers.
        for (const Reference& r : references())
            renumberColumn(tm, QLatin1String(r.column), QStringLiteral("'%1'").arg(QLatin1String(r.refersTo)),
                           QStringLiteral("t.TransType = '%1'").arg(QLatin1String(r.type)));
        renumberColumn(tm, QStringLiteral("FVNo"), QStringLiteral("'MR'"), QStringLiteral("t.TransType = 'PI'"), true);
        renumberColumn(tm, QStringLiteral("VNo"), QStringLiteral("t.TransType"));
        renumberColumn(gl, QStringLiteral("TVNo"), QStringLiteral("t.TVType"));
        renumberColumn(gl, QStringLiteral("VNo"), QStringLiteral("t.VType"));
        renumberColumn(pay, QStringLiteral("BRNo"), QStringLiteral("IF(TRIM(t.Mode) = 'CA', 'CR', 'BR')"), QStringLiteral("t.BRNo > 0"));
        renumberColumn(pay, QStringLiteral("VNo"), QStringLiteral("t.VType"));
        renumberColumn(pdd, QStringLiteral("TVNo"), QStringLiteral("t.TVType"), QString(), true);
        // The number of the voucher that posted a cheque, of its record's type.
        c_.execute(QStringLiteral("UPDATE %1 t JOIN %2 p ON p.PDCCode = t.PDCCode JOIN xmap_voucher v ON v.Type = "
                                  "p.TransType AND v.OldNo = t.GVNo SET t.GVNo = v.NewNo WHERE v.NewNo <> v.OldNo")
                       .arg(pdd, pdc));
        renumberColumn(pdc, QStringLiteral("VNo"), QStringLiteral("t.TransType"));

        // Codes of their own.
        shiftCodes(QStringLiteral("Code"), QStringLiteral("transactionmaster"), QStringLiteral("TransactionCode"),
                   {{tm, QStringLiteral("Code")}, {s("transactiondetail"), QStringLiteral("Code")}});
        shiftCodes(QStringLiteral("PDCCode"), QStringLiteral("pdcheques"), QStringLiteral("PDCCode"),
                   {{pdc, QStringLiteral("PDCCode")}, {pdd, QStringLiteral("PDCCode")},
                    {s("bouncedcheques"), QStringLiteral("PDCCode")}});
        shiftCodes(QStringLiteral("ChqCode"), QStringLiteral("pdchequedetail"), QStringLiteral("ChqCode"),
                   {{pdd, QStringLiteral("ChqCode")}});
        shiftCodes(QStringLiteral("LedBalanceCode"), QStringLiteral("ledbalancedet"), QString(),
                   {{s("ledbalancedet"), QStringLiteral("LedBalanceCode")}});
    }

    // A bar code names one batch in a company: an incoming batch whose bar
    // code a batch of the company carries (the same number and kind: a
    // maker's code written with its leading zeros is no program's number)
    // takes the company's next free one (past the program's own codes of
    // both), and the report says which.
    void renumberBarcodes() {
        const QString pb = s("productbatch");
        c_.execute(QStringLiteral("CREATE TEMPORARY TABLE xmap_barcode AS SELECT s.pcode, s.batchcode, s.barcode AS "
                                  "OldCode, s.BarcodeDigits AS OldDigits, MIN(CONCAT(c.batchcode, ' of ', c.pcode)) AS "
                                  "Holder FROM %1 s JOIN productbatch c ON c.barcode = s.barcode AND (c.barcode >= ? OR "
                                  "(c.BarcodeDigits > 0) = (s.BarcodeDigits > 0)) WHERE s.barcode IS NOT NULL AND "
                                  "s.barcode <> 0 AND NOT EXISTS (SELECT 1 FROM productbatch o WHERE o.pcode = s.pcode "
                                  "AND o.batchcode = s.batchcode) GROUP BY s.pcode, s.batchcode, s.barcode, "
                                  "s.BarcodeDigits")
                       .arg(pb),
                   {kFirstMakerBarcode});
        const qint64 moved = number(c_, QStringLiteral("SELECT COUNT(*) FROM xmap_barcode"));
        if (moved == 0) return;
        const qint64 base = std::max({qint64(99), number(c_, largestBarcodeSql(), {kFirstMakerBarcode}),
                                      number(c_,
                                             QStringLiteral("SELECT MAX(barcode) FROM %1 WHERE BarcodeDigits = 0 AND "
                                                            "barcode < ?")
                                                 .arg(pb),
                                             {kFirstMakerBarcode})});
        if (base + moved >= kFirstMakerBarcode)
            throw failure(QStringLiteral("The bar code numbers of new batches are used up (the last is %1); nothing "
                                         "was imported.")
                              .arg(kFirstMakerBarcode - 1));
        c_.execute(QStringLiteral("UPDATE %1 s JOIN (SELECT pcode, batchcode, ROW_NUMBER() OVER (ORDER BY pcode, "
                                  "batchcode) AS n FROM xmap_barcode) r ON r.pcode = s.pcode AND r.batchcode = s.batchcode "
                                  "SET s.barcode = ? + r.n, s.BarcodeDigits = 0")
                       .arg(pb),
                   {base});
        constexpr int kListed = 20;
        int listed = 0;
        for (Recordset rs = c_.openRecordset(QStringLiteral("SELECT x.pcode, x.batchcode, x.OldCode, s.barcode, x.Holder, "
                                                            "x.OldDigits "
                                                            "FROM xmap_barcode x JOIN %1 s ON s.pcode = x.pcode AND "
                                                            "s.batchcode = x.batchcode ORDER BY x.pcode, x.batchcode")
                                                 .arg(pb));
             !rs.eof() && listed < kListed; rs.moveNext(), ++listed)
            report_ << QStringLiteral("The batch %1 of %2 takes the bar code %3: its bar code %4 is the company's "
                                      "batch %5.")
                           .arg(rs.value(1).toString(), rs.value(0).toString(), rs.value(3).toString(),
                                storedBarcode(rs.value(2), rs.value(5))->text(), rs.value(4).toString());
        if (moved > kListed) report_ << QStringLiteral("... and %1 more batches take new bar codes.").arg(moved - kListed);
    }

    void insertAll(const QString& table, const QString& where = QString(), const QStringList& leaveOut = {}) {
        QStringList cols = columnsOf(c_, table);
        for (const QString& l : leaveOut) cols.removeIf([&](const QString& c) { return c.compare(l, Qt::CaseInsensitive) == 0; });
        c_.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 s%5")
                       .arg(q(table), quotedList(cols), quotedList(cols, QStringLiteral("s.")), stagedName(table),
                            where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    }

    void write() {
        // Masters the company lacks, their running figures from 0; the details
        // of the masters that came in.
        const QHash<QString, QStringList> running = runningColumns();
        for (const DetailOf& d : details()) {
            c_.execute(QStringLiteral("CREATE TEMPORARY TABLE xnew_%1 (c BIGINT NOT NULL PRIMARY KEY)").arg(QLatin1String(d.master)));
            c_.execute(QStringLiteral("INSERT INTO xnew_%1 SELECT s.%2 FROM %3 s WHERE NOT EXISTS (SELECT 1 FROM %4 c WHERE "
                                      "c.%2 = s.%2)")
                           .arg(QLatin1String(d.master), q(QLatin1String(d.key)), s(d.master), q(QLatin1String(d.master))));
        }
        for (const TableRole& r : roles()) {
            if (r.role != Role::Master) continue;
            const QString t = QLatin1String(r.table);
            if (!tableExists(t)) continue;
            const QStringList key = primaryKeyOf(c_, t);
            QStringList cols = columnsOf(c_, t), values;
            for (const QString& col : cols) {
                const bool zero = running.value(t).contains(col, Qt::CaseInsensitive);
                values << (zero ? QStringLiteral("0") : QStringLiteral("s.") + q(col));
            }
            QStringList same;
            for (const QString& k : key) same << QStringLiteral("c.%1 = s.%1").arg(q(k));
            if (same.isEmpty()) continue;
            c_.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 s WHERE NOT EXISTS (SELECT 1 FROM %1 c WHERE %5)")
                           .arg(q(t), quotedList(cols), values.join(QStringLiteral(", ")), stagedName(t),
                                same.join(QStringLiteral(" AND "))));
        }
        for (const DetailOf& d : details())
            insertAll(QLatin1String(d.table),
                      QStringLiteral("s.%1 IN (SELECT c FROM xnew_%2)").arg(q(QLatin1String(d.key)), QLatin1String(d.master)),
                      d.skipped ? QStringList{QLatin1String(d.skipped)} : QStringList());

        // The documents, lines, postings, payment parts, cheques and bills, under their new codes and numbers.
        for (const char* t : {"transactionmaster", "transactiondetail", "generalledger", "payments", "pdcheques",
                              "pdchequedetail", "bouncedcheques", "ledbalancedet", "chequesrcvd"})
            insertAll(QLatin1String(t));

        // Stock movements add to the company's row of their day, batch and depot.
        const QStringList moves = {"OS", "Purchase", "SR", "EX", "IReceipt", "Sales", "PR", "SH", "DMG", "IIssue"};
        QStringList added;
        for (const QString& m : moves) added << QStringLiteral("%1 = inventory.%1 + VALUES(%1)").arg(q(m));
        c_.execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, %1) SELECT InvDate, PCode, "
                                  "BatchCode, dcode, %1 FROM %2 ON DUPLICATE KEY UPDATE %3")
                       .arg(quotedList(moves), s("inventory"), added.join(QStringLiteral(", "))));

        // The running figures move by what came in.
        const QVariantList outsideTypes(typesOutsideBalances().cbegin(), typesOutsideBalances().cend());
        c_.execute(QStringLiteral("UPDATE accountledger l JOIN (SELECT LedCode, SUM(IFNULL(DbAmt, 0)) - SUM(IFNULL(CrAmt, 0)) "
                                  "AS Moved FROM %1 WHERE VType NOT IN (%2) GROUP BY LedCode) g ON g.LedCode = l.LedCode "
                                  "SET l.Balance = IFNULL(l.Balance, 0) + g.Moved")
                       .arg(s("generalledger"), outsideTypes.isEmpty() ? QStringLiteral("''") : LedgerSql::placeholders(outsideTypes.size())),
                   outsideTypes);
        const QString balance =
            QStringLiteral("OS + Purchase + SR + EX + IReceipt - Sales - PR - SH - DMG - IIssue");
        c_.execute(QStringLiteral("UPDATE productbatch b JOIN (SELECT PCode, BatchCode, SUM(%1) AS Moved, SUM(OS) AS Opening "
                                  "FROM %2 GROUP BY PCode, BatchCode) i ON i.PCode = b.pcode AND i.BatchCode = b.batchcode "
                                  "SET b.Stock = b.Stock + i.Moved, b.OPS = IFNULL(b.OPS, 0) + i.Opening")
                       .arg(balance, s("inventory")));
        c_.execute(QStringLiteral("UPDATE product p JOIN (SELECT PCode, SUM(%1) AS Moved FROM %2 GROUP BY PCode) i ON "
                                  "i.PCode = p.pCode SET p.stock = p.stock + i.Moved")
                       .arg(balance, s("inventory")));
    }

public:
    QStringList report_;

private:
    Connection& c_;
    const Export& from_;
    QSet<QString> staged_;
};

}  // namespace

QString stagedName(const QString& table) { return QStringLiteral("xin_") + table.toLower(); }

void stage(Connection& conn, const QString& table) {
    conn.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 LIKE %2")
                     .arg(stagedName(table), Connection::quoteIdentifier(table.toLower())));
}

QStringList merge(Connection& conn, const Export& from, const QSet<QString>& staged) {
    Merge m(conn, from, staged);
    m.run();
    return m.report_;
}

void dropStaging(Connection& conn) {
    QStringList names = workTables();
    for (const TableRole& r : roles()) names << stagedName(QLatin1String(r.table));
    conn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + names.join(QStringLiteral(", ")));
}

}  // namespace ExportMerge
