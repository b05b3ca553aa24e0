#include "libs/import/ImportSheet.h"

#include "libs/import/ImportText.h"
#include "libs/import/XlsChild.h"

#include "core/files/XlsxReader.h"

#include <QDate>
#include <QDateTime>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QTime>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

bool isEmpty(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

[[noreturn]] void refuse(const QString& text) {
    throw ImportError(text);
}

} // namespace

UnreadableWorkbook UnreadableWorkbook::damaged(const QString& path, const QString& detail, const QString& second) {
    QString text = QStringLiteral("The file is damaged, or is not a workbook that can be imported: %1")
                       .arg(QFileInfo(path).fileName());
    if (!second.isEmpty()) text += QStringLiteral("\r\n") + second;
    return UnreadableWorkbook(text, detail);
}

UnreadableWorkbook UnreadableWorkbook::splitInRows(const QString& what, qint64 rows, const QString& detail) {
    return UnreadableWorkbook(what + QStringLiteral("\r\nSplit the sheet into parts of at most %1 rows, and import "
                                                    "them one after the other.")
                                         .arg(std::max<qint64>(1, rows)),
                              detail);
}

UnreadableWorkbook UnreadableWorkbook::splitInParts(const QString& what, qint64 parts, const QString& detail) {
    return UnreadableWorkbook(what + QStringLiteral("\r\nSplit the sheet into at least %1 parts of as many rows, and "
                                                    "import them one after the other.")
                                         .arg(std::max<qint64>(2, parts)),
                              detail);
}

ImportCancelled::ImportCancelled(const QString& path)
    : ImportError(QStringLiteral("The reading of the workbook %1 was cancelled.").arg(path)) {}

int SheetShape::fieldIndex(const QString& name) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// A sheet of `columns` columns past the cells an import reads.
[[noreturn]] void tooManyCells(const QString& path, qint64 maxCells, int columns) {
    const QString what = QStringLiteral("The first worksheet of %1 holds more than the %2 cells an import reads.");
    throw UnreadableWorkbook::splitInRows(what.arg(fileName(path)).arg(maxCells), maxCells / std::max(1, columns),
                                          what.arg(path).arg(maxCells));
}

// The reader's refusal in the clerk's words.
[[noreturn]] void refusedByReader(const QString& path, const Xlsx::ReadRefused& e) {
    const QString detail = QString::fromUtf8(e.what());
    // A limit a large sheet may pass: the parts that would each keep within it.
    const qint64 parts = e.stated() > e.limit() && e.limit() > 0 ? e.stated() / e.limit() + 1 : 2;
    switch (e.kind()) {
    case Xlsx::ReadRefused::Kind::LargeSharedStrings:
        throw UnreadableWorkbook::splitInParts(
            QStringLiteral("The workbook %1 holds more texts than an import reads at once.").arg(fileName(path)), parts,
            detail);
    case Xlsx::ReadRefused::Kind::LargeSheet:
        throw UnreadableWorkbook::splitInParts(
            QStringLiteral("The first worksheet of %1 is larger than an import reads at once.").arg(fileName(path)),
            parts, detail);
    case Xlsx::ReadRefused::Kind::Damaged: break;
    }
    throw UnreadableWorkbook::damaged(path, detail);
}

// The rows of the first worksheet that hold anything, in the file's order,
// whichever kind the workbook is: each as wide as its cells reach (an .xls
// row as wide as its workbook says), with the characters of text it holds of
// its own (a workbook's shared texts are held once, by their list).
class SheetRows {
public:
    SheetRows(const QString& path, SheetProgress progress) : path_(path), progress_(std::move(progress)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            refuse(QStringLiteral("The workbook %1 cannot be opened.").arg(path));
        const QByteArray start = file.read(8);
        file.close();
        if (start.startsWith(QByteArray("PK\x03\x04", 4)))
            openXlsx();
        else if (start == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
            openXls();
        else
            throw UnreadableWorkbook::damaged(
                path, QStringLiteral("The file %1 is no Excel workbook (an Excel 97-2003 .xls or an Excel 2007 or later "
                                     ".xlsx file).")
                          .arg(path));
    }
    SheetRows(const SheetRows&) = delete;
    SheetRows& operator=(const SheetRows&) = delete;

    const QString& name() const { return name_; }
    // The width the workbook states for its rows (an .xls sheet); 0 when it states none.
    int statedColumns() const { return xlsColumns_; }
    // The cells the workbook states its sheet holds (an .xls sheet); 0 when it states none.
    qint64 statedCells() const { return qint64(xlsRows_) * xlsColumns_; }

    // The next row holding anything: its number from 0, its values and the
    // characters of text they hold of their own. False at the sheet's end.
    bool next(int& row, QVariantList& values, qint64& ownCharacters) {
        unreadHeld_.clear();
        return xlsx_ ? nextXlsx(row, values, ownCharacters) : nextXls(row, values, ownCharacters);
    }
    // From the next row on, the values of the columns `columns` marks false
    // may be left unread (an .xlsx sheet's: Xlsx::SheetReader::readColumns):
    // each such cell that holds something is empty in the values, and its
    // column is in unreadHeld(). Columns past the end of `columns` are read.
    void readColumns(const std::vector<bool>& columns) {
        if (xlsx_) xlsx_->readColumns(columns);
    }
    // The columns of the last row whose cells hold something left unread.
    const std::vector<int>& unreadHeld() const { return unreadHeld_; }

private:
    void openXlsx() {
        try {
            Xlsx::Progress told;
            if (progress_) told = [this](qint64 done, qint64 total) { return progress_(done, total); };
            xlsx_ = std::make_unique<Xlsx::SheetReader>(path_, Xlsx::ReadLimits{}, std::move(told));
            name_ = xlsx_->sheetName();
        } catch (const Xlsx::ReadCancelled&) {
            throw ImportCancelled(path_);
        } catch (const Xlsx::ReadRefused& e) {
            refusedByReader(path_, e);
        } catch (const std::exception& e) {
            throw UnreadableWorkbook::damaged(path_, QString::fromUtf8(e.what()));
        }
    }
    bool nextXlsx(int& row, QVariantList& values, qint64& ownCharacters) {
        try {
            if (!xlsx_->next(row, cells_)) return false;
        } catch (const Xlsx::ReadCancelled&) {
            throw ImportCancelled(path_);
        } catch (const Xlsx::ReadRefused& e) {
            refusedByReader(path_, e);
        } catch (const std::exception& e) {
            throw UnreadableWorkbook::damaged(path_, QString::fromUtf8(e.what()));
        }
        int width = 0;
        for (const Xlsx::Cell& c : cells_) width = std::max(width, c.column + 1);
        values = QVariantList(width);
        ownCharacters = 0;
        // The cells are the reader's to fill again at the next row: their values move.
        for (Xlsx::Cell& c : cells_) {
            if (c.unread) {
                unreadHeld_.push_back(c.column);
                continue;
            }
            if (!c.shared && c.value.typeId() == QMetaType::QString)
                ownCharacters += static_cast<const QString*>(c.value.constData())->size();
            values[c.column] = std::move(c.value);
        }
        return true;
    }

    // The reader program reads the workbook in a process of its own, under
    // the checks of what FreeXL takes on trust (XlsChild).
    void openXls() {
        xls_ = std::make_unique<XlsChild>(path_, progress_);
        name_ = xls_->name();
        xlsColumns_ = xls_->columns();
        // No columns: no cells, however many rows the sheet claims.
        xlsRows_ = xlsColumns_ == 0 ? 0 : xls_->rows();
    }
    bool nextXls(int& row, QVariantList& values, qint64& ownCharacters) {
        return xls_->next(row, values, ownCharacters);
    }

    QString path_;
    SheetProgress progress_;
    QString name_;
    std::unique_ptr<Xlsx::SheetReader> xlsx_;
    std::vector<Xlsx::Cell> cells_;
    std::vector<int> unreadHeld_;
    std::unique_ptr<XlsChild> xls_;
    unsigned int xlsRows_ = 0;
    unsigned short xlsColumns_ = 0;
};

// The limits a reading that holds the records whole keeps as it passes them:
// the cells of the records read so far (at the widest row's width) and their
// own characters. A reading that holds a record at a time keeps none of them
// (`maxCells` 0).
class SheetLimits {
public:
    SheetLimits(QString path, qint64 maxCells) : path_(std::move(path)), maxCells_(maxCells) {}

    // The workbook states its sheet's size (its cells, `columns` wide):
    // refused at once when over the cells.
    void stated(qint64 cells, int columns) const {
        if (maxCells_ > 0 && cells > maxCells_) tooManyCells(path_, maxCells_, columns);
    }
    void record(int records, int columns, qint64 ownCharacters) {
        if (maxCells_ == 0) return;
        if (qint64(records) * columns > maxCells_) tooManyCells(path_, maxCells_, columns);
        characters_ += ownCharacters;
        if (characters_ > ImportSheet::kMaxCharacters) {
            // The records before this one kept within the bound.
            const QString what = QStringLiteral("The first worksheet of %1 holds more than the %2 characters of text "
                                                "an import reads.");
            throw UnreadableWorkbook::splitInRows(what.arg(fileName(path_)).arg(ImportSheet::kMaxCharacters),
                                                  records - 1, what.arg(path_).arg(ImportSheet::kMaxCharacters));
        }
    }

private:
    QString path_;
    qint64 maxCells_;
    qint64 characters_ = 0;
};

// What a scan learns of each column as the records pass: the kinds of the
// values it holds and its first blank.
class ColumnTally {
public:
    // A record of `values` (record number `record`) passes; the sheet is
    // `columns` wide so far. The columns of `unreadHeld` hold something
    // whose value was not read: no blank, of no kind (a text field).
    void take(int record, const QVariantList& values, int columns, const std::vector<int>& unreadHeld = {}) {
        while (int(columns_.size()) < columns)
            columns_.push_back(Column{false, false, false, record > 0 ? 0 : -1});
        for (const int c : unreadHeld) columns_[size_t(c)].held = true;
        for (int c = 0; c < columns; ++c) {
            Column& k = columns_[size_t(c)];
            const QVariant& v = c < values.size() ? values.at(c) : kNone;
            if (k.held) {
                k.held = false;
                continue;
            }
            if (isEmpty(v)) {
                if (k.firstBlank < 0) k.firstBlank = record;
                continue;
            }
            const int t = v.typeId();
            if (t == QMetaType::QDate || t == QMetaType::QDateTime)
                k.dates = true;
            else if (t == QMetaType::Double)
                k.numbers = true;
            else
                k.other = true;
        }
    }
    // The header's fields, each column's type and first blank, for a sheet
    // `columns` wide of `records` records.
    void finish(SheetShape& shape, const QVariantList& header, int columns, int records) {
        while (int(columns_.size()) < columns)
            columns_.push_back(Column{false, false, false, records > 0 ? 0 : -1});
        shape.fields.clear();
        shape.fieldTypes.clear();
        shape.firstBlank.clear();
        for (int c = 0; c < columns; ++c) {
            const QString text = ImportText::cellText(header.value(c)).trimmed();
            shape.fields << (text.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : text);
            // A column of dates alone is a date field, of numbers alone a double
            // field; any other column (mixed, times, text, or nothing at all) is a
            // text field.
            const Column& k = columns_[size_t(c)];
            shape.fieldTypes << (k.dates && !k.numbers && !k.other   ? ImportText::kDateField
                                 : k.numbers && !k.dates && !k.other ? ImportText::kDoubleField
                                                                     : ImportText::kTextField);
            shape.firstBlank << k.firstBlank;
        }
        shape.records = records;
    }

private:
    struct Column {
        bool dates, numbers, other;
        int firstBlank;
        bool held = false; // the record passing holds something unread here
    };
    static inline const QVariant kNone;
    std::vector<Column> columns_;
};

// How a spool writes a cell: its kind, then its value (a date its Julian day).
enum SpoolKind : quint8 { kEmpty, kText, kNumber, kOther, kDate, kAscii };

} // namespace

class SheetSpool {
public:
    // Opens a spool to write; false when no temporary file can be made.
    bool open() {
        if (!file_.open()) return false;
        // What the temporary disk has free bounds the spool: it takes at most
        // half of it, the rest left to the program and the server.
        const QStorageInfo disk(QFileInfo(file_.fileName()).absolutePath());
        most_ = std::min(ImportSheet::kMaxSpoolBytes, disk.isValid() ? disk.bytesAvailable() / 2 : qint64(0));
        buffer_.reserve(size_t(kFlushAt + (1 << 16)));
        return true;
    }
    // Writes a record; false once the spool holds more than it may.
    bool write(int row, const QVariantList& values) {
        putNumber(qint32(row));
        putNumber(qint32(values.size()));
        for (const QVariant& v : values) {
            switch (v.typeId()) {
            case QMetaType::QString:
                putText(*static_cast<const QString*>(v.constData()));
                break;
            case QMetaType::Double:
                buffer_.push_back(char(kNumber));
                putNumber(v.toDouble());
                break;
            case QMetaType::QDate:
                // A column of dates (an expiry) is common.
                buffer_.push_back(char(kDate));
                putNumber(qint64(static_cast<const QDate*>(v.constData())->toJulianDay()));
                break;
            default:
                // Dates, times and the rest, rare in a sheet, as Qt streams them.
                if (isEmpty(v)) {
                    buffer_.push_back(char(kEmpty));
                } else {
                    QByteArray streamed;
                    QDataStream out(&streamed, QIODevice::WriteOnly);
                    out << v;
                    buffer_.push_back(char(kOther));
                    putNumber(qint32(streamed.size()));
                    buffer_.append(streamed.constData(), size_t(streamed.size()));
                }
            }
        }
        if (qsizetype(buffer_.size()) >= kFlushAt && !flush()) return false;
        return written_ + qint64(buffer_.size()) <= most_;
    }
    // Done writing: false when the file could not take it all.
    bool close() {
        const bool whole = flush() && file_.flush();
        file_.close();
        return whole;
    }
    QString path() const { return file_.fileName(); }

    // Reads the spool's records in order.
    class Reader {
    public:
        explicit Reader(const SheetSpool& spool) : file_(spool.path()) {
            if (!file_.open(QIODevice::ReadOnly)) broken();
        }
        // The next record; with `used`, the cells of the columns it does
        // not mark are read as empty (their bytes passed over).
        bool next(int& row, QVariantList& values, const std::vector<bool>* used = nullptr) {
            if (!have(1)) return false;
            const qint32 r = number<qint32>(), n = number<qint32>();
            if (n < 0) broken();
            // Every cell empty first; those the record holds (and the reading wants) set in place.
            values = QVariantList(n);
            QVariant* out = values.data();
            for (qint32 i = 0; i < n; ++i) {
                if (!have(1)) broken();
                const quint8 kind = quint8(buffer_[at_++]);
                const bool wanted = !used || (size_t(i) < used->size() && (*used)[size_t(i)]);
                switch (kind) {
                case kText:
                case kAscii: {
                    const qint32 size = number<qint32>();
                    if (size < 0 || !have(size)) broken();
                    // A text of ASCII alone is its bytes widened (no UTF-8 to decode).
                    if (wanted)
                        out[i] = kind == kAscii ? QString::fromLatin1(buffer_.constData() + at_, size)
                                                : QString::fromUtf8(buffer_.constData() + at_, size);
                    at_ += size;
                    break;
                }
                case kNumber: {
                    const double v = number<double>();
                    if (wanted) out[i] = v;
                    break;
                }
                case kOther: {
                    const qint32 size = number<qint32>();
                    if (size < 0 || !have(size)) broken();
                    if (wanted) {
                        QDataStream in(QByteArray::fromRawData(buffer_.constData() + at_, size));
                        in >> out[i];
                        if (in.status() != QDataStream::Ok) broken();
                    }
                    at_ += size;
                    break;
                }
                case kDate: {
                    const qint64 day = number<qint64>();
                    if (wanted) out[i] = QDate::fromJulianDay(day);
                    break;
                }
                case kEmpty: break;
                default: broken();
                }
            }
            row = r;
            return true;
        }

    private:
        [[noreturn]] void broken() const {
            throw ImportError(QStringLiteral("The sheet's records kept in %1 cannot be read.").arg(file_.fileName()));
        }
        // Makes `n` bytes readable from at_ on; false at the file's end.
        bool have(qsizetype n) {
            while (buffer_.size() - at_ < n) {
                buffer_.remove(0, at_);
                at_ = 0;
                const QByteArray more = file_.read(std::max<qint64>(1 << 20, n));
                if (more.isEmpty()) return false;
                buffer_.append(more);
            }
            return true;
        }
        template <class T>
        T number() {
            if (!have(sizeof(T))) broken();
            T v;
            std::memcpy(&v, buffer_.constData() + at_, sizeof(T));
            at_ += qsizetype(sizeof(T));
            return v;
        }

        QFile file_;
        QByteArray buffer_;
        qsizetype at_ = 0;
    };

private:
    // The records are written as the process itself reads them back: each
    // number in its own bytes, each text as its UTF-8, gathered before a write.
    static constexpr qsizetype kFlushAt = qsizetype(1) << 20;
    template <class T>
    void putNumber(T v) {
        buffer_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    // A text: its kind, its UTF-8's length and its UTF-8 (an ASCII text's
    // characters written as they stand, straight into the buffer, its kind
    // kAscii: read back by widening them).
    void putText(const QString& text) {
        const QChar* units = text.constData();
        const qsizetype n = text.size();
        const size_t at = buffer_.size();
        buffer_.resize(at + 1 + sizeof(qint32) + size_t(n));
        char* out = buffer_.data() + at;
        *out++ = char(n > 0 ? kAscii : kText); // an empty text read back as it always was
        char* const length = out;
        out += sizeof(qint32);
        for (qsizetype i = 0; i < n; ++i) {
            if (units[i].unicode() >= 0x80) {
                // Past ASCII: its UTF-8 in place of the characters.
                buffer_.resize(at);
                buffer_.push_back(char(kText));
                const QByteArray t = text.toUtf8();
                putNumber(qint32(t.size()));
                buffer_.append(t.constData(), size_t(t.size()));
                return;
            }
            out[i] = char(units[i].unicode());
        }
        const qint32 size = qint32(n);
        std::memcpy(length, &size, sizeof size);
    }
    bool flush() {
        if (buffer_.empty()) return true;
        const qint64 size = qint64(buffer_.size());
        const bool whole = file_.write(buffer_.data(), size) == size;
        written_ += size;
        buffer_.clear();
        return whole;
    }

    QTemporaryFile file_;
    std::string buffer_; // the records gathered before a write
    qint64 written_ = 0;
    qint64 most_ = 0; // the bytes the spool may take
};

namespace {

// The columns of a header row's fields that `headers` name (as
// SheetShape::fieldIndex finds a field), each marked true, the others false.
std::vector<bool> namedColumns(const QVariantList& header, const QStringList& headers) {
    SheetShape named;
    ColumnTally().finish(named, header, int(header.size()), 0);
    std::vector<bool> columns(size_t(header.size()), false);
    for (const QString& h : headers)
        if (const int c = named.fieldIndex(h); c >= 0) columns[size_t(c)] = true;
    return columns;
}

// Reads the whole sheet into its shape, handing each record to `keep` when
// given, and keeping them in a spool when `spooled`; with `readHeaders`,
// the values of the header's other columns are left unread.
SheetShape scanSheet(const QString& path, const SheetProgress& progress, qint64 maxCells,
                     const std::function<void(int row, QVariantList& values)>& keep, bool spooled = false,
                     const QStringList& readHeaders = {}) {
    SheetRows rows(path, progress);
    SheetLimits limits(path, maxCells);
    limits.stated(rows.statedCells(), rows.statedColumns());
    SheetShape shape;
    shape.name = rows.name();
    QVariantList header, values;
    int columns = rows.statedColumns();
    int records = 0;
    ColumnTally tally;
    int row = 0;
    qint64 own = 0;
    auto spool = spooled ? std::make_shared<SheetSpool>() : nullptr;
    if (spool && !spool->open()) spool.reset();
    while (rows.next(row, values, own)) {
        columns = std::max(columns, int(values.size()));
        if (row == 0) {
            header = std::move(values);
            if (!readHeaders.isEmpty()) rows.readColumns(namedColumns(header, readHeaders));
            continue;
        }
        limits.record(records + 1, columns, own);
        tally.take(records, values, columns, rows.unreadHeld());
        // A spool past what it may hold goes: the workbook is read again.
        if (spool && !spool->write(row + 1, values)) spool.reset();
        if (keep) keep(row, values);
        ++records;
    }
    tally.finish(shape, header, columns, records);
    if (spool && spool->close()) shape.spool = std::move(spool);
    return shape;
}

}  // namespace

ImportSheet ImportSheet::read(const QString& path, qint64 maxCells) {
    ImportSheet sheet;
    static_cast<SheetShape&>(sheet) = scanSheet(path, {}, maxCells, [&](int row, QVariantList& values) {
        sheet.rows << std::move(values);
        sheet.rowNumbers << row + 1;
    });
    for (QVariantList& values : sheet.rows)
        if (values.size() < sheet.fields.size()) values.resize(sheet.fields.size());
    return sheet;
}

SheetShape ImportSheet::scan(const QString& path, const SheetProgress& progress, const QStringList& readHeaders) {
    return scanSheet(path, progress, 0, {}, true, readHeaders);
}

SheetShape ImportSheet::readHeader(const QString& path, const SheetProgress& progress) {
    SheetRows rows(path, progress);
    SheetShape shape;
    shape.name = rows.name();
    QVariantList values;
    int row = 0;
    qint64 own = 0;
    const bool any = rows.next(row, values, own);
    const QVariantList header = any && row == 0 ? values : QVariantList();
    const int columns = std::max(rows.statedColumns(), any ? int(values.size()) : 0);
    ColumnTally().finish(shape, header, columns, 0);
    shape.fieldTypes.clear();
    shape.firstBlank.clear();
    return shape;
}

namespace {

// The spool's records read ahead of the import on a thread of their own, a
// few batches ahead at most, so that the decoding of the next records goes
// on while the import works the ones it holds (and the server writes them).
// A failure of the reading is thrown where the import reaches it.
class SpoolAhead {
public:
    SpoolAhead(const SheetSpool& spool, std::vector<bool> used)
        : reader_(spool), used_(std::move(used)), thread_([this] { run(); }) {}
    ~SpoolAhead() {
        {
            const std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    SpoolAhead(const SpoolAhead&) = delete;
    SpoolAhead& operator=(const SpoolAhead&) = delete;

    // The next record, as SheetSpool::Reader::next gives it.
    bool next(int& row, QVariantList& values) {
        if (at_ == taken_.size()) {
            taken_.clear();
            at_ = 0;
            std::unique_lock<std::mutex> lock(m_);
            changed_.wait(lock, [this] { return !batches_.empty() || done_; });
            if (batches_.empty()) {
                if (error_) std::rethrow_exception(error_);
                return false;
            }
            taken_ = std::move(batches_.front());
            batches_.pop_front();
            changed_.notify_all();
        }
        Record& r = taken_[at_++];
        row = r.row;
        values = std::move(r.values);
        return true;
    }

private:
    struct Record {
        int row = 0;
        QVariantList values;
    };
    static constexpr size_t kBatch = 256;
    static constexpr size_t kAhead = 8;
    void run() {
        for (bool more = true; more;) {
            {
                std::unique_lock<std::mutex> lock(m_);
                changed_.wait(lock, [this] { return stop_ || batches_.size() < kAhead; });
                if (stop_) return;
            }
            std::vector<Record> batch;
            batch.reserve(kBatch);
            std::exception_ptr error;
            try {
                Record r;
                while (batch.size() < kBatch && (more = reader_.next(r.row, r.values, used_.empty() ? nullptr : &used_)))
                    batch.push_back(std::move(r));
            } catch (...) {
                error = std::current_exception();
                more = false;
            }
            const std::lock_guard<std::mutex> lock(m_);
            if (!batch.empty()) batches_.push_back(std::move(batch));
            if (!more) {
                error_ = error;
                done_ = true;
            }
            changed_.notify_all();
        }
    }

    SheetSpool::Reader reader_;
    const std::vector<bool> used_; // the columns read; empty: all
    std::vector<Record> taken_;    // the batch the import reads from
    size_t at_ = 0;
    std::mutex m_;
    std::condition_variable changed_;
    std::deque<std::vector<Record>> batches_;
    std::exception_ptr error_;
    bool done_ = false, stop_ = false;
    std::thread thread_; // last: it starts once the rest stands
};

} // namespace

struct SheetRecords::State {
    State(const QString& path, const SheetShape& shape, SheetProgress progress, const QList<int>& usedColumns)
        : path(path), spool(shape.spool), columns(int(shape.fields.size())),
          expected(shape.records) {
        if (!usedColumns.isEmpty()) {
            used.assign(size_t(columns), false);
            for (const int c : usedColumns)
                if (c >= 0 && c < columns) used[size_t(c)] = true;
        }
        if (spool)
            kept = std::make_unique<SpoolAhead>(*spool, used);
        else
            rows = std::make_unique<SheetRows>(path, std::move(progress));
    }

    [[noreturn]] void changed() const {
        refuse(QStringLiteral("The workbook %1 changed while it was imported: it is not the sheet that was checked.")
                   .arg(path));
    }

    QString path;
    std::shared_ptr<const SheetSpool> spool; // held while its records are read
    std::unique_ptr<SpoolAhead> kept;
    std::unique_ptr<SheetRows> rows;
    int columns;
    int expected;
    int read = 0;
    std::vector<bool> used; // the columns read from the spool; empty: all
};

SheetRecords::SheetRecords(const QString& path, const SheetShape& shape, SheetProgress progress,
                           const QList<int>& usedColumns)
    : d_(std::make_unique<State>(path, shape, std::move(progress), usedColumns)) {}

SheetRecords::~SheetRecords() = default;

bool SheetRecords::next(int& sheetRow, QVariantList& cells) {
    State& s = *d_;
    if (s.kept) {
        if (!s.kept->next(sheetRow, cells)) {
            if (s.read != s.expected) s.changed();
            return false;
        }
        if (cells.size() > s.columns || s.read >= s.expected) s.changed();
        cells.resize(s.columns);
        ++s.read;
        return true;
    }
    int row = 0;
    qint64 own = 0;
    while (s.rows->next(row, cells, own)) {
        if (row == 0) continue;
        if (cells.size() > s.columns || s.read >= s.expected) s.changed();
        cells.resize(s.columns);
        ++s.read;
        sheetRow = row + 1;
        return true;
    }
    if (s.read != s.expected) s.changed();
    return false;
}
