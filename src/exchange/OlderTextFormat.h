#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// The older text export (".imt"): lines of Windows-1252 bytes, each ended by
// CR LF. Line 1 "EXPORTED ", line 2 the day of the export ("dd/MMM/yyyy"); then
// the master part: sections of the master tables and the section "INVENTORY"
// (the period's stock movements), closed by a section marker and the end
// marker; then one voucher block per kind: the kind line, the kind's
// sections, a section marker and the end marker.
//
// A section is the section marker "'", the label (the table the rows go to)
// and the row lines. A row line holds each column's value followed by the
// record separator (byte 0x80), in the table's column order; commas are
// written as the byte 0x81 and carriage returns are dropped. A null is an
// empty value, a date is "dd/MMM/yyyy".
//
// Sheet and column names never reach SQL. The older text format (".imt", `OlderTextFormat`, Windows-1252
// through `DumpFormat::toWindows1252`/`fromWindows1252`) has a writer (`OlderTextExport`, refusing a value
// with a line feed, 0x80, 0x81 or a character outside the code page) and a reader (`OlderTextImport`) that
// checks the whole file first (labels only where the writer puts them), asks before its one transaction,
// replaces master rows by primary key (or unique key, or identical rows), pairs details with their voucher
// by old code, reads bank blocks by label, and ends with the ledger balances (every line but those of
// `typesOutsideBalances()`, as the saves keep them) and the touched products' stock set from Inventory. No
// command starts the .imt writer or reader. Export needs the Print right and Import the Save right of
// their menu when they run.
namespace OlderText {

inline constexpr char kSeparator = char(0x80);
inline constexpr char kCommaSubstitute = char(0x81);
inline const QString kSectionMarker = QStringLiteral("'");
inline const QString kEndMarker = QStringLiteral("***\u00A2EOT\u00A2***");
inline const QString kHeader = QStringLiteral("EXPORTED ");

// The labels of the sections read in their own ways.
inline const QString kPeriodInventory = QStringLiteral("INVENTORY");
inline const QString kProductSlabs = QStringLiteral("PRODUCTSLAB");
inline const QString kSlabs = QStringLiteral("SLABS");
inline const QString kTradingMaster = QStringLiteral("TransactionMaster");
inline const QString kTradingDetail = QStringLiteral("TransactionDetail");
inline const QString kTransferDetail = QStringLiteral("TRANSACTIONDETAIL");
inline const QString kCheques = QStringLiteral("PDCHEQUES");
inline const QString kChequeDetail = QStringLiteral("PDCHEQUEDETAIL");
inline const QString kLedger = QStringLiteral("GENERALLEDGER");

// The labels of the master part, in the order they are written: table names,
// "`Tables`" with its backquotes.
const QStringList& masterLabels();
// The table a label names: the label without the backquotes around it.
QString tableOfLabel(const QString& label);

// How a kind's block is made.
enum class Group { Trading, Ledger, Bank };

struct Kind {
    QString line;    // the kind line, "SALES"
    QString type;    // the type code, "SI"
    Group group;
    bool ledgerSection;  // a trading kind whose block ends with its ledger lines
    // Where the kind's voucher counter is read from.
    QString counterTable;
    QString typeColumn;
};

// The kinds of the format, in the order of the export's kind list (the kinds
// window's boxes); the cheque kinds and the internal receipt and issue have
// no block.
const QList<Kind>& kinds();
// The kind whose kind line the trimmed line is, exactly; null for none.
const Kind* kindOfLine(const QString& trimmed);

// The bytes of a line and the values of a row line.
struct RowLine {
    QStringList values;  // text before each separator; what follows the last is not a value
};
// Splits a row line's bytes: comma substitutes become commas, the values are
// decoded from Windows-1252. No value when the line holds no separator.
bool splitRow(const QByteArray& bytes, RowLine& out);

// Reads the file's lines one at a time: a line ends at LF, a CR before it
// belongs to the line end. A line longer than the dump's line limit is refused
// (DbException) as soon as that many bytes came without its end.
class LineReader {
public:
    explicit LineReader(QFile& file) : file_(file) {}
    // False at the end of the file.
    bool next(QByteArray& line);
    qint64 lineNumber() const { return lineNo_; }
    bool atEnd() const { return file_.atEnd(); }

private:
    QFile& file_;
    qint64 lineNo_ = 0;
};

// A line's text, decoded, blanks at both ends trimmed (for markers, labels and kind lines).
QString trimmedText(const QByteArray& line);

}  // namespace OlderText
