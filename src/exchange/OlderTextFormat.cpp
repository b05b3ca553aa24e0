#include "exchange/OlderTextFormat.h"

#include "core/db/DbError.h"
#include "libs/backup/DumpFormat.h"

namespace OlderText {

const QStringList& masterLabels() {
    static const QStringList labels = {
        QStringLiteral("accounthead"),   QStringLiteral("accountledger"),      QStringLiteral("area"),
        QStringLiteral("bouncedcheques"), QStringLiteral("budgetdet"),         QStringLiteral("budgetmaster"),
        QStringLiteral("Code"),          QStringLiteral("depot"),              QStringLiteral("Distributor"),
        QStringLiteral("doctors"),       QStringLiteral("employee"),           QStringLiteral("generalledger"),
        QStringLiteral("genericmaster"), QStringLiteral("genericnames"),       QStringLiteral("inventory"),
        QStringLiteral("manudist"),      QStringLiteral("manufacturer"),       QStringLiteral("patient"),
        QStringLiteral("pharmachology"), QStringLiteral("Product"),            QStringLiteral("productbatch"),
        QStringLiteral("productdistributor"), QStringLiteral("productgroup"),  QStringLiteral("salesrep"),
        QStringLiteral("shelfdetails"),  QStringLiteral("`Tables`"),           QStringLiteral("Payments"),
        QStringLiteral("Insurance"),     QStringLiteral("Discount"),           QStringLiteral("LedBalanceDet"),
    };
    return labels;
}

QString tableOfLabel(const QString& label) {
    if (label.size() > 2 && label.startsWith(QLatin1Char('`')) && label.endsWith(QLatin1Char('`')))
        return label.mid(1, label.size() - 2);
    return label;
}

const QList<Kind>& kinds() {
    const QString tm = QStringLiteral("TransactionMaster"), tt = QStringLiteral("TransType");
    const QString gl = QStringLiteral("GeneralLedger"), vt = QStringLiteral("VType");
    static const QList<Kind> list = {
        {QStringLiteral("SALES"), QStringLiteral("SI"), Group::Trading, true, tm, tt},
        {QStringLiteral("COUNTER SALES"), QStringLiteral("CS"), Group::Trading, true, tm, tt},
        {QStringLiteral("PURCHASE"), QStringLiteral("PI"), Group::Trading, true, tm, tt},
        {QStringLiteral("SALES RETURN"), QStringLiteral("SR"), Group::Trading, true, tm, tt},
        {QStringLiteral("PURCHASE RETURN"), QStringLiteral("PR"), Group::Trading, true, tm, tt},
        {QStringLiteral("SALES ESTIMATION"), QStringLiteral("PS"), Group::Trading, false, tm, tt},
        {QStringLiteral("PURCHASE ESTIMATION"), QStringLiteral("PP"), Group::Trading, false, tm, tt},
        {QStringLiteral("DELIVERY NOTE"), QStringLiteral("DN"), Group::Trading, false, tm, tt},
        {QStringLiteral("MATERIAL RECEIPT"), QStringLiteral("MR"), Group::Trading, false, tm, tt},
        {QStringLiteral("STOCK TRANSFER"), QStringLiteral("ST"), Group::Trading, false, tm, tt},
        {QStringLiteral("EXCESS"), QStringLiteral("EX"), Group::Trading, false, tm, tt},
        {QStringLiteral("SHORTAGE"), QStringLiteral("SH"), Group::Trading, false, tm, tt},
        {QStringLiteral("DAMAGE"), QStringLiteral("DG"), Group::Trading, false, tm, tt},
        {QStringLiteral("OPENING STOCK"), QStringLiteral("OS"), Group::Trading, false, tm, tt},
        {QStringLiteral("CASH RECEIPT"), QStringLiteral("CR"), Group::Ledger, false, gl, vt},
        {QStringLiteral("CASH PAYMENT"), QStringLiteral("CP"), Group::Ledger, false, gl, vt},
        {QStringLiteral("BANK RECEIPT"), QStringLiteral("BR"), Group::Bank, false, gl, vt},
        {QStringLiteral("BANK PAYMENT"), QStringLiteral("BP"), Group::Bank, false, gl, vt},
        {QStringLiteral("CREDIT NOTE"), QStringLiteral("CN"), Group::Ledger, false, gl, vt},
        {QStringLiteral("DEBIT NOTE"), QStringLiteral("DR"), Group::Ledger, false, gl, vt},
        {QStringLiteral("OPENING BALANCE"), QStringLiteral("JP"), Group::Ledger, false, gl, vt},
        {QStringLiteral("JOURNAL ENTRY"), QStringLiteral("JE"), Group::Ledger, false, gl, vt},
    };
    return list;
}

const Kind* kindOfLine(const QString& trimmed) {
    for (const Kind& k : kinds())
        if (k.line == trimmed) return &k;
    return nullptr;
}

bool splitRow(const QByteArray& bytes, RowLine& out) {
    out.values.clear();
    if (!bytes.contains(kSeparator)) return false;
    QByteArray line = bytes;
    line.replace(kCommaSubstitute, ',');
    qsizetype start = 0;
    for (qsizetype end = line.indexOf(kSeparator); end >= 0; end = line.indexOf(kSeparator, start)) {
        out.values << DumpFormat::fromWindows1252(line.mid(start, end - start));
        start = end + 1;
    }
    return true;
}

bool LineReader::next(QByteArray& line) {
    if (file_.atEnd()) return false;
    const qint64 max = DumpFormat::kMaxLineBytes;
    // A block at a time up to the line's end: asking the device for the most
    // a line may hold would have it take that much memory for every line.
    line.clear();
    char block[16384];
    while (line.size() <= max) {
        const qint64 n = file_.readLine(block, sizeof block);
        if (n <= 0) break;
        line.append(block, qsizetype(n));
        if (line.endsWith('\n')) break;
    }
    if (line.isEmpty() && file_.error() != QFileDevice::NoError)
        throw DbException(DbError{0, QStringLiteral("Cannot read \"%1\": %2").arg(file_.fileName(), file_.errorString()),
                                  QString()});
    ++lineNo_;
    if (line.endsWith('\n')) {
        line.chop(1);
        if (line.endsWith('\r')) line.chop(1);
    } else if (line.size() > max) {
        throw DbException(DbError{0,
                                  QStringLiteral("Line %1 of \"%2\" is longer than the %3 a line may hold.")
                                      .arg(lineNo_)
                                      .arg(file_.fileName(), DumpFormat::sizeText(max)),
                                  QString()});
    } else if (line.endsWith('\r')) {
        line.chop(1);
    }
    return true;
}

QString trimmedText(const QByteArray& line) { return DumpFormat::fromWindows1252(line).trimmed(); }

}  // namespace OlderText
