#include "core/db/clsPosition.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/SaveTransaction.h"
#include "core/db/Transaction.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QWidget>

#include <exception>
#include <optional>
#include <stdexcept>

namespace {

const QByteArray kEol = QByteArrayLiteral("\r\n");
constexpr char kTerminator = char(0x80);
constexpr char kComma = char(0x81);
constexpr char kEscape = char(0xFF);
const QByteArray kNull = QByteArrayLiteral("\xFFN");

// A failure inside the backup or restore, with the text to show.
struct Failure : ProgramError {
    explicit Failure(const QString& text) : ProgramError(text) {}
};

// The kinds of column the file and the restore tell apart.
enum class Kind { Date, DateTime, Time, Text, Tiny, Number };

Kind kindOf(const QString& dataType) {
    const QString t = dataType.toLower();
    if (t == QLatin1String("date")) return Kind::Date;
    if (t == QLatin1String("datetime") || t == QLatin1String("timestamp")) return Kind::DateTime;
    if (t == QLatin1String("time")) return Kind::Time;
    if (t == QLatin1String("tinyint")) return Kind::Tiny;
    if (t.endsWith(QLatin1String("char")) || t.endsWith(QLatin1String("text")) || t == QLatin1String("enum") ||
        t == QLatin1String("set"))
        return Kind::Text;
    return Kind::Number;
}

struct Column {
    QString name;
    Kind kind;
};

// The table's columns in their order; none when the table does not exist.
QList<Column> columnsOf(Connection& conn, const QString& table) {
    QList<Column> cols;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS "
                            "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
             {table.toLower()});
         !rs.eof(); rs.moveNext())
        cols.append({rs.value(0).toString(), kindOf(rs.value(1).toString())});
    return cols;
}

// ---- writing ---------------------------------------------------------------

QString valueText(const QVariant& v, Kind kind) {
    switch (kind) {
    case Kind::Date:
    case Kind::DateTime: {
        if (v.metaType().id() == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            if (!dt.isValid()) return v.toString();
            QString s = formatDate(dt.date());
            if (kind == Kind::DateTime && dt.time() != QTime(0, 0)) s += dt.time().toString(QStringLiteral(" HH:mm:ss"));
            return s;
        }
        if (const auto d = variantToDate(v)) return formatDate(*d);
        return v.toString();
    }
    case Kind::Time:
        if (v.metaType().id() == QMetaType::QTime && v.toTime().isValid())
            return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        return v.toString();
    default: return v.toString();
    }
}

// The bytes of one value in the file, with its terminator.
QByteArray encodeField(const QVariant& v, Kind kind) {
    if (v.isNull()) return kNull + kTerminator;
    const QByteArray raw = valueText(v, kind).toUtf8();
    QByteArray out;
    out.reserve(raw.size() + 1);
    for (char c : raw) {
        switch (c) {
        case kTerminator: out += kEscape; out += '0'; break;
        case kComma: out += kEscape; out += '1'; break;
        case '\r': out += kEscape; out += 'r'; break;
        case kEscape: out += kEscape; out += kEscape; break;
        case ',': out += kComma; break;
        default: out += c; break;
        }
    }
    out += kTerminator;
    return out;
}

void writeBytes(QIODevice& file, const QByteArray& bytes) {
    if (file.write(bytes) != bytes.size()) throw Failure(file.errorString());
}

// ---- reading ---------------------------------------------------------------

// The fields of a row line: no value for a Null, else the value's text.
using Field = std::optional<QString>;

QList<Field> decodeFields(const QByteArray& line) {
    QList<Field> fields;
    int start = 0;
    for (int end = int(line.indexOf(kTerminator)); end >= 0; end = int(line.indexOf(kTerminator, start))) {
        const QByteArray field = line.mid(start, end - start);
        start = end + 1;
        if (field == kNull) {
            fields.append(std::nullopt);
            continue;
        }
        QByteArray raw;
        raw.reserve(field.size());
        for (int i = 0; i < field.size(); ++i) {
            const char c = field.at(i);
            if (c == kComma) {
                raw += ',';
            } else if (c == kEscape && i + 1 < field.size()) {
                const char e = field.at(++i);
                raw += e == '0' ? kTerminator : e == '1' ? kComma : e == 'r' ? '\r' : e;
            } else {
                raw += c;
            }
        }
        fields.append(QString::fromUtf8(raw));
    }
    return fields;
}

// The value bound for a column, by the same rules as the program's SQL values
// of each column type (GiveSqlValue).
QVariant boundValue(const Field& field, Kind kind) {
    if (!field) return QVariant();
    const QString& text = *field;
    switch (kind) {
    case Kind::Text: return text;
    case Kind::Date:
        if (text.trimmed().isEmpty()) return QVariant();
        if (const auto d = parseDate(text)) return *d;
        return QVariant();
    case Kind::DateTime:
        if (text.trimmed().isEmpty()) return QVariant();
        if (const auto dt = parseDateTime(text)) return *dt;
        return QVariant();
    case Kind::Time:
        if (text.trimmed().isEmpty()) return QVariant();
        if (const auto t = parseTime(text)) return *t;
        return QVariant();
    case Kind::Tiny: {
        const QString t = text.trimmed();
        if (t.isEmpty()) return 0;
        if (const auto n = strictNumber(t)) return *n == -1 ? QVariant(1) : QVariant(leadingNumberText(t));
        return t.toUpper() == QLatin1String("TRUE") ? 1 : 0;
    }
    case Kind::Number:
        if (text.trimmed().isEmpty()) return QVariant();
        return leadingNumberText(text);
    }
    return QVariant();
}

// The lines of a file that ends every line with CR LF (a last line without it counts too).
QList<QByteArray> splitLines(const QByteArray& data) {
    QList<QByteArray> lines;
    int start = 0;
    while (start < data.size()) {
        const int end = int(data.indexOf(kEol, start));
        if (end < 0) {
            lines.append(data.mid(start));
            break;
        }
        lines.append(data.mid(start, end - start));
        start = end + int(kEol.size());
    }
    return lines;
}

// Rows of one table gathered into multi-row inserts.
class RowInserter {
public:
    explicit RowInserter(Connection& conn) : conn_(conn) {}

    void begin(const QString& table, QList<Column> columns) {
        flush();
        table_ = table;
        columns_ = std::move(columns);
    }

    void add(const QList<Field>& fields) {
        if (fields.size() > columns_.size())
            throw Failure(QStringLiteral("A row of %1 has more values than the table has columns.").arg(table_));
        if (fields.size() != width_) flush();
        width_ = int(fields.size());
        for (int k = 0; k < fields.size(); ++k) params_.append(boundValue(fields.at(k), columns_.at(k).kind));
        if (++rows_ >= kBatch) flush();
    }

    void flush() {
        if (rows_ == 0) return;
        QStringList names;
        for (int k = 0; k < width_; ++k) names << Connection::quoteIdentifier(columns_.at(k).name);
        QStringList marks(width_, QStringLiteral("?"));
        const QString row = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        QStringList rows(rows_, row);
        conn_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                          .arg(Connection::quoteIdentifier(table_), names.join(QLatin1Char(',')),
                               rows.join(QLatin1Char(','))),
                      params_);
        params_.clear();
        rows_ = 0;
    }

private:
    static constexpr int kBatch = 200;
    Connection& conn_;
    QString table_;
    QList<Column> columns_;
    QVariantList params_;
    int rows_ = 0;
    int width_ = 0;
};

// A restore read and checked from its file before anything is changed.
struct RestoreBlock {
    QString table;
    QList<Column> columns;
    bool isParamList = false;
    QList<QList<Field>> rows;
};

}  // namespace

clsPosition::clsPosition() : conn_(gConn) {}

clsPosition::clsPosition(Connection& conn) : conn_(conn) {}

const QStringList& clsPosition::backupTables() {
    static const QStringList tables{
        "ACCOUNTHEAD",   "ACCOUNTLEDGER",  "AREA",          "BOUNCEDCHEQUES",     "BUDGETDET",
        "BUDGETMASTER",  "BUFFERDETAILS",  "BUFFERHEADER",  "BUFFERLEDGER",       "CODE",
        "COMPANY",       "COUNTERSALES",   "DEPOT",         "DISTRIBUTOR",        "DOCTORS",
        "EMPLOYEE",      "EMPPRIVILEAGE",  "GENERALLEDGER", "GENERICMASTER",      "GENERICNAMES",
        "INVENTORY",     "LAYOUT",         "MANUDIST",      "MANUFACTURER",       "PARAMLIST",
        "PDCHEQUEDETAIL", "PDCHEQUES",     "PHARMACHOLOGY", "PRODUCT",            "PRODUCTBATCH",
        "PRODUCTDISTRIBUTOR", "PRODUCTGROUP", "ROLEMAIN",   "ROLEPRIVILEAGE",     "ROLEUSERS",
        "RPTDETAILS",    "RPTMASTER",      "SALESREP",      "SHELFDETAILS",       "TABLES",
        "TRANSACTIONDETAIL", "TRANSACTIONMASTER", "USER_DETAILS", "PAYMENTS",     "INSURANCE",
        "DISCOUNT",      "CHEQUESRCVD",    "LEDBALANCEDET", "TAXMASTER",          "SLABMASTER",
        "SLABDET",       "PRODUCTSLAB"};
    return tables;
}

qint32 clsPosition::NextCode(const QString& Table, const QString& Fd) const {
    try {
        const QVariant v = conn_.scalar(QStringLiteral("Select Max(%1) +1 as FD from %2")
                                            .arg(Connection::quoteIdentifier(Fd.trimmed()),
                                                 Connection::quoteIdentifier(Table.trimmed())));
        if (v.isNull()) return 1;
        return toInt32(strictNumberOrThrow(v));
    } catch (const std::exception& e) {
        Screen::setMousePointer(Screen::vbArrow);
        Outcome::failure(e).show();
        return 0;
    }
}

void clsPosition::PositionControl(QWidget& textName, FlexGrid& GridName) const {
    Twips::setLeft(&textName, GridName.CellLeft() + Twips::Left(&GridName));
    Twips::setTop(&textName, GridName.CellTop() + Twips::Top(&GridName));
    Twips::setHeight(&textName, GridName.CellHeight());
    Twips::setWidth(&textName, GridName.CellWidth());
    textName.setVisible(true);
    textName.setFocus();
}

QString clsPosition::getFirstLine() const { return QStringLiteral("ACCOUNTS BACKUP ") + gDbVersion; }

bool clsPosition::CheckPrinterStatus(const QString& PrinterName) const {
    if (PrinterName.isEmpty()) return false;
    return !QPrinterInfo::printerInfo(PrinterName).isNull();
}

bool clsPosition::CreateBackup(const QString& FilePath) const { return writeBackup(FilePath).show(); }

Outcome clsPosition::writeBackup(const QString& FilePath) const {
    const QFileInfo info(FilePath);
    if (info.exists() && info.isFile() && !(info.permissions() & QFileDevice::WriteOwner))
        return Outcome::failure(QStringLiteral("File is readonly. Please remove the attribute and try again."),
                                kProductName, MsgBox::OkOnly);
    QFile file(FilePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return Outcome::failure(file.errorString());
    try {
        writeBytes(file, getFirstLine().toUpper().toUtf8() + kEol);
        writeBytes(file, formatDate(QDate::currentDate()).toUtf8() + kEol);
        for (const QString& table : backupTables()) {
            BackupTable(table, file);
            QCoreApplication::processEvents();
        }
    } catch (const std::exception& e) {
        return Outcome::failure(e);
    }
    file.close();
    if (file.error() != QFileDevice::NoError) return Outcome::failure(file.errorString());
    return Outcome::done();
}

void clsPosition::BackupTable(const QString& table, QIODevice& file) const {
    QList<Kind> kinds;
    for (const Column& c : columnsOf(conn_, table)) kinds.append(c.kind);
    const Recordset rs = conn_.openRecordset(QStringLiteral("SELECT * FROM %1").arg(Connection::quoteIdentifier(table)));
    if (rs.isEmpty()) return;
    writeBytes(file, QByteArrayLiteral("'") + kEol + table.toUtf8() + kEol);
    const DataTable& rows = rs.table();
    for (int r = 0; r < rows.rowCount(); ++r) {
        QByteArray line;
        for (int c = 0; c < rows.columnCount(); ++c)
            line += encodeField(rows.value(r, c), c < kinds.size() ? kinds.at(c) : Kind::Text);
        writeBytes(file, line + kEol);
        QCoreApplication::processEvents();
    }
}

bool clsPosition::RestoreFromBackup(const QString& FilePath) const {
    return restoreBackup(FilePath, [] {
               return MsgBox::show(QStringLiteral("Replace the existing data with the restored data. Are you sure..?"),
                                   int(MsgBox::YesNo) | MsgBox::Information, kProductName) == MsgBox::Yes;
           })
        .show();
}

Outcome clsPosition::restoreBackup(const QString& FilePath, const std::function<bool()>& confirm) const {
    const auto invalid = [](int icon) {
        return Outcome::failure(QStringLiteral("Invalid backup format."), kProductName, icon);
    };
    QList<RestoreBlock> blocks;
    try {
        QFile file(FilePath);
        if (!file.open(QIODevice::ReadOnly)) throw Failure(file.errorString());
        const QList<QByteArray> lines = splitLines(file.readAll());
        if (file.error() != QFileDevice::NoError) throw Failure(file.errorString());
        file.close();

        // The whole file is read and checked first: nothing is asked or changed
        // for a file that cannot be restored.
        const QStringList& known = backupTables();
        for (int i = 2; i < lines.size(); ++i) {
            const QByteArray& line = lines.at(i);
            if (line.isEmpty()) continue;  // every row line holds at least one terminator
            if (line.trimmed() == "'") {
                if (i + 1 >= lines.size()) return invalid(MsgBox::Information);
                RestoreBlock block;
                block.table = QString::fromUtf8(lines.at(++i)).trimmed();
                // Only the company tables that a backup holds are restored.
                if (!known.contains(block.table, Qt::CaseInsensitive))
                    throw Failure(QStringLiteral("Table '%1' is not part of a company backup.").arg(block.table));
                block.isParamList = block.table.toUpper() == QLatin1String("PARAMLIST");
                block.columns = columnsOf(conn_, block.table);
                if (block.columns.isEmpty()) throw Failure(damagedCompanyText(block.table));
                blocks.append(block);
                continue;
            }
            if (blocks.isEmpty()) return invalid(MsgBox::Exclamation);
            RestoreBlock& block = blocks.last();
            QList<Field> fields = decodeFields(line);
            if (block.isParamList && fields.size() < 3) return invalid(MsgBox::Information);
            if (!block.isParamList && fields.size() > block.columns.size())
                throw Failure(QStringLiteral("A row of %1 has more values than the table has columns.").arg(block.table));
            block.rows.append(std::move(fields));
        }
    } catch (const std::exception& e) {
        return Outcome::failure(e);
    }

    if (!confirm()) return Outcome::cancelled();

    try {
        Transaction t(conn_);
        RowInserter inserter(conn_);
        for (const RestoreBlock& block : blocks) {
            if (block.isParamList) {
                for (const QList<Field>& fields : block.rows) {
                    const Field& value = fields.at(2);
                    conn_.execute(
                        QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ? AND ParamType = ?"),
                        {value ? QVariant(value->trimmed()) : QVariant(), fields.at(0).value_or(QString()).trimmed(),
                         Val(fields.at(1).value_or(QString()))});
                }
                continue;
            }
            conn_.execute(QStringLiteral("DELETE FROM %1").arg(Connection::quoteIdentifier(block.table)));
            inserter.begin(block.table, block.columns);
            for (const QList<Field>& fields : block.rows) inserter.add(fields);
            inserter.flush();
        }
        if (!t.commit()) return Outcome::failure(saveFailedText());
        return Outcome::done();
    } catch (const std::exception& e) {
        return Outcome::failure(e);
    }
}
