#include "core/files/XlsxBook.h"

#include "core/files/ParallelDeflate.h"

#include <QBuffer>
#include <QFile>

#include <zip.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <stdexcept>

namespace Xlsx {

namespace {

// The parts every package holds besides its sheet.
constexpr char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>";

constexpr char kPackageRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/>"
    "</Relationships>";

constexpr char kWorkbook[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
    "</workbook>";

constexpr char kWorkbookRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/>"
    "</Relationships>";

// Cell formats: 0 the default, 1 left, 2 centred, 3 right, then the sheet's
// own (NumberFormats): one per number format, and the bold one when used.
constexpr char kStylesHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
constexpr char kStylesFonts[] =
    "<fonts count=\"2\"><font><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/><family val=\"2\"/>"
    "<scheme val=\"minor\"/></font>"
    "<font><b/><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/><family val=\"2\"/>"
    "<scheme val=\"minor\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
constexpr char kAlignXfs[] =
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyAlignment=\"1\">"
    "<alignment horizontal=\"left\"/></xf>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyAlignment=\"1\">"
    "<alignment horizontal=\"center\"/></xf>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyAlignment=\"1\">"
    "<alignment horizontal=\"right\"/></xf>";
constexpr int kAlignStyles = 4;  // the fixed formats before the sheet's own
constexpr int kFirstCustomFormat = 164;  // ids below are the spreadsheet's built-in formats
constexpr char kStylesTail[] =
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

constexpr char kSheetOpen[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";

// Bytes that need a look in appendEscaped: control characters, the XML
// specials, "_" and the lead byte of U+FFFE / U+FFFF.
constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[c] = true;
    for (unsigned char c : {'&', '<', '>', '"', '\'', '_'}) t[c] = true;
    t[0xEF] = true;
    return t;
}();

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "_xHHHH_" at p (n bytes left).
bool startsCharCode(const char* p, qsizetype n) {
    return n >= 7 && p[1] == 'x' && isHex(p[2]) && isHex(p[3]) && isHex(p[4]) && isHex(p[5]) && p[6] == '_';
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void appendColumnName(QByteArray& out, int column) {
    char letters[4];
    int n = 0;
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters[n++] = char('A' + (c - 1) % 26);
    while (n > 0) out.append(letters[--n]);
}

// The stored width of a column shown `width` characters wide: a spreadsheet
// keeps the width with the cell padding, in 1/256 of the widest digit (7
// pixels, padding 5 pixels, in the default font).
double storedWidth(double width) {
    if (width <= 0) return 0;
    const double pixels = width < 1 ? std::floor(width * 12 + 0.5) : std::floor(width * 7 + 0.5) + 5;
    return std::floor(pixels / 7 * 256) / 256;
}

std::runtime_error failure(const QString& fileName, const QString& why) {
    return std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(fileName, why).toStdString());
}

QString zipText(zip_t* za) { return QString::fromLocal8Bit(zip_strerror(za)); }

// The sheet part deflated, with what its zip entry states.
struct PackedSheet {
    QByteArray data;
    quint64 size = 0;
    quint64 packedSize = 0;
    quint32 crc = 0;
};

}  // namespace

// Makes the sheet part: the head, the rows as the source gives them, then the
// tail. The rows are made here while stretches of about a megabyte are
// deflated on a few threads beside (ParallelDeflate).
class SheetWriter {
public:
    static PackedSheet write(const QByteArray& head, const Book::RowSource& rows, const QByteArray& tail,
                             int level, NumberFormats& formats) {
        PackedSheet sheet;
        ParallelDeflate packer(level, [&](const QByteArray& packed) { sheet.data += packed; });
        QByteArray text;
        const auto fresh = [&] {
            text = QByteArray();
            text.reserve(ParallelDeflate::kStretch + 64 * 1024);
        };
        fresh();
        text += head;
        Row row;
        for (int n = 0; n <= kMaxRows; ++n) {
            row.start(n, &formats);
            if (!rows(row)) break;
            if (n == kMaxRows)
                throw std::runtime_error(
                    QStringLiteral("a worksheet holds at most %1 rows.").arg(kMaxRows).toStdString());
            row.appendTo(text);
            if (text.size() >= ParallelDeflate::kStretch) {
                packer.add(std::move(text));
                fresh();
            }
        }
        text += tail;
        packer.finish(std::move(text));
        sheet.size = packer.size();
        sheet.packedSize = packer.packedSize();
        sheet.crc = packer.crc();
        return sheet;
    }
};

namespace {

// An archive being written; dropped unwritten unless committed.
struct Archive {
    zip_t* za = nullptr;
    ~Archive() {
        if (za) zip_discard(za);
    }
};

}  // namespace

QByteArray columnName(int column) {
    QByteArray name;
    appendColumnName(name, column);
    return name;
}

void appendEscaped(QByteArray& out, QByteArrayView utf8) {
    const char* p = utf8.data();
    const qsizetype n = utf8.size();
    qsizetype plain = 0;  // start of the bytes not yet copied
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (!kSpecial[c]) continue;
        out.append(p + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '&': out.append("&amp;"); break;
        case '<': out.append("&lt;"); break;
        case '>': out.append("&gt;"); break;
        case '"': out.append("&quot;"); break;
        case '\'': out.append("&apos;"); break;
        case '\t':
        case '\n': out.append(char(c)); break;
        case '\r': out.append("&#13;"); break;
        case '_': out.append(startsCharCode(p + i, n - i) ? "_x005F_" : "_"); break;
        case 0xEF:
            if (i + 2 < n && static_cast<unsigned char>(p[i + 1]) == 0xBF &&
                (static_cast<unsigned char>(p[i + 2]) == 0xBE || static_cast<unsigned char>(p[i + 2]) == 0xBF)) {
                i += 2;  // U+FFFE or U+FFFF: not a character of XML
                plain = i + 1;
            } else {
                plain = i;  // an ordinary lead byte: copied with what follows
            }
            break;
        default: break;  // a control character XML does not allow: dropped
        }
    }
    out.append(p + plain, n - plain);
}

// ---- Row ---------------------------------------------------------------------

void Row::start(int number, NumberFormats* formats) {
    number_ = number;
    formats_ = formats;
    ref_ = QByteArray::number(qint64(number) + 1);
    xml_.resize(0);
    cells_.clear();
    inOrder_ = true;
}

void Row::open(int column) {
    if (!cells_.empty() && column <= cells_.back().column) inOrder_ = false;
    xml_.append("<c r=\"");
    appendColumnName(xml_, column);
    xml_.append(ref_);
}

void Row::text(int column, QByteArrayView utf8, Align align) {
    switch (align) {
    case Align::General: styledText(column, utf8, 0); break;
    case Align::Left: styledText(column, utf8, 1); break;
    case Align::Centre: styledText(column, utf8, 2); break;
    case Align::Right: styledText(column, utf8, 3); break;
    }
}

void Row::boldText(int column, QByteArrayView utf8) {
    if (formats_) styledText(column, utf8, formats_->boldStyle());
}

void Row::styledText(int column, QByteArrayView utf8, int style) {
    if (column < 0 || column >= kMaxColumns) return;
    const qsizetype from = xml_.size();
    open(column);
    if (style == 0) {
        xml_.append('"');
    } else {
        xml_.append("\" s=\"");
        xml_.append(QByteArray::number(style));
        xml_.append('"');
    }
    const bool keepBlanks = !utf8.isEmpty() && (isBlank(utf8.front()) || isBlank(utf8.back()));
    xml_.append(keepBlanks ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>");
    appendEscaped(xml_, utf8);
    xml_.append("</t></is></c>");
    cells_.push_back({column, from, xml_.size() - from});
}

void Row::numeric(int column, QByteArrayView value, QByteArrayView format) {
    if (column < 0 || column >= kMaxColumns || !formats_) return;
    const qsizetype from = xml_.size();
    open(column);
    xml_.append("\" s=\"");
    xml_.append(QByteArray::number(formats_->styleOf(format)));
    xml_.append("\"><v>");
    xml_.append(value);
    xml_.append("</v></c>");
    cells_.push_back({column, from, xml_.size() - from});
}

int NumberFormats::styleOf(QByteArrayView code) {
    // A sheet uses a handful of formats, mostly the same one cell after cell.
    for (size_t i = formats_.size(); i-- > 0;)
        if (!formats_[i].bold && formats_[i].code == code) return kAlignStyles + int(i);
    formats_.push_back({QByteArray(code.data(), code.size()), false});
    return kAlignStyles + int(formats_.size()) - 1;
}

int NumberFormats::boldStyle() {
    if (bold_ < 0) {
        bold_ = kAlignStyles + int(formats_.size());
        formats_.push_back({QByteArray(), true});
    }
    return bold_;
}

QByteArray Book::styles(const NumberFormats& formats) {
    QByteArray x(kStylesHead);
    const std::vector<NumberFormats::Format>& own = formats.formats();
    // The number formats are numbered in their order, from the first custom id.
    std::vector<int> ids;
    int next = kFirstCustomFormat;
    for (const NumberFormats::Format& f : own) ids.push_back(f.bold ? 0 : next++);
    if (next > kFirstCustomFormat) {
        x.append("<numFmts count=\"" + QByteArray::number(next - kFirstCustomFormat) + "\">");
        for (size_t i = 0; i < own.size(); ++i) {
            if (own[i].bold) continue;
            x.append("<numFmt numFmtId=\"" + QByteArray::number(ids[i]) + "\" formatCode=\"");
            appendEscaped(x, own[i].code);
            x.append("\"/>");
        }
        x.append("</numFmts>");
    }
    x.append(kStylesFonts);
    x.append("<cellXfs count=\"" + QByteArray::number(kAlignStyles + qulonglong(own.size())) + "\">");
    x.append(kAlignXfs);
    for (size_t i = 0; i < own.size(); ++i)
        x.append(own[i].bold ? QByteArray("<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                                          "applyFont=\"1\"/>")
                             : "<xf numFmtId=\"" + QByteArray::number(ids[i]) +
                                   "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>");
    x.append("</cellXfs>");
    x.append(kStylesTail);
    return x;
}

void Row::appendTo(QByteArray& sheet) {
    if (cells_.empty()) return;
    sheet.append("<row r=\"");
    sheet.append(ref_);
    sheet.append("\">");
    if (inOrder_) {
        sheet.append(xml_);
    } else {
        // A sheet's cells go left to right; of two texts for one cell the later one stands.
        ordered_ = cells_;
        std::stable_sort(ordered_.begin(), ordered_.end(),
                         [](const Cell& a, const Cell& b) { return a.column < b.column; });
        for (size_t i = 0; i < ordered_.size(); ++i) {
            if (i + 1 < ordered_.size() && ordered_[i + 1].column == ordered_[i].column) continue;
            sheet.append(xml_.constData() + ordered_[i].from, ordered_[i].size);
        }
    }
    sheet.append("</row>");
}

// ---- Book --------------------------------------------------------------------

void Book::setColumnWidth(int column, double width) {
    if (column < 0 || column >= kMaxColumns) return;
    if (widths_.size() <= size_t(column)) widths_.resize(size_t(column) + 1, -1);
    widths_[size_t(column)] = std::max(0.0, width);
}

void Book::mergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    QByteArray ref;
    appendColumnName(ref, firstColumn);
    ref += QByteArray::number(firstRow + 1) + ':';
    appendColumnName(ref, lastColumn);
    ref += QByteArray::number(lastRow + 1);
    merges_.push_back(ref);
}

QByteArray Book::sheetHead() const {
    QByteArray head(kSheetOpen);
    bool any = false;
    for (size_t c = 0; c < widths_.size(); ++c) {
        if (widths_[c] < 0) continue;
        if (!any) head.append("<cols>");
        any = true;
        const QByteArray n = QByteArray::number(qulonglong(c) + 1);
        head.append("<col min=\"" + n + "\" max=\"" + n + "\" width=\"" +
                    QByteArray::number(storedWidth(widths_[c]), 'g', 15) + "\" customWidth=\"1\"/>");
    }
    if (any) head.append("</cols>");
    head.append("<sheetData>");
    return head;
}

QByteArray Book::sheetTail() const {
    QByteArray tail("</sheetData>");
    if (!merges_.empty()) {
        tail.append("<mergeCells count=\"" + QByteArray::number(qulonglong(merges_.size())) + "\">");
        for (const QByteArray& ref : merges_) tail.append("<mergeCell ref=\"" + ref + "\"/>");
        tail.append("</mergeCells>");
    }
    tail.append("</worksheet>");
    return tail;
}

void Book::save(const QString& fileName, const RowSource& nextRow, int sheetLevel) const {
    // The sheet is packed before the archive is opened, so that its entry
    // states its sizes up front (an entry of unknown size would get a Zip64
    // field in its local header, which not every reader takes).
    PackedSheet packed;
    NumberFormats formats;
    try {
        packed = SheetWriter::write(sheetHead(), nextRow, sheetTail(), sheetLevel, formats);
    } catch (const std::exception& e) {
        throw failure(fileName, QString::fromUtf8(e.what()));
    }
    // Declared before the archive: libzip may still call the source while the archive is dropped.
    QBuffer packedData(&packed.data);
    packedData.open(QIODevice::ReadOnly);
    DeflatedSource sheet(packedData, packed.size, packed.packedSize, packed.crc, sheetLevel);

    Archive a;
    int code = 0;
    a.za = zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!a.za) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        throw failure(fileName, why);
    }
    auto add = [&](const char* name, zip_source_t* src) {
        if (!src) throw failure(fileName, zipText(a.za));
        const zip_int64_t idx = zip_file_add(a.za, name, src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            throw failure(fileName, zipText(a.za));
        }
        return zip_uint64_t(idx);
    };
    // The styles hold the number formats the rows asked for.
    const QByteArray styleSheet = styles(formats);
    for (const auto& [name, text] : {std::pair{"[Content_Types].xml", QByteArrayView(kContentTypes)},
                                     {"_rels/.rels", QByteArrayView(kPackageRels)},
                                     {"xl/workbook.xml", QByteArrayView(kWorkbook)},
                                     {"xl/_rels/workbook.xml.rels", QByteArrayView(kWorkbookRels)},
                                     {"xl/styles.xml", QByteArrayView(styleSheet)}}) {
        const zip_uint64_t idx = add(name, zip_source_buffer(a.za, text.data(), zip_uint64_t(text.size()), 0));
        if (zip_set_file_compression(a.za, idx, ZIP_CM_DEFLATE, 6) != 0) throw failure(fileName, zipText(a.za));
    }
    // Left at the default method: libzip takes the deflated data as it is.
    add("xl/worksheets/sheet1.xml", sheet.source(a.za));
    // zip_close writes beside the file and renames it into place at the end;
    // on a failure it removes what it wrote and leaves the archive open.
    if (zip_close(a.za) != 0) throw failure(fileName, zipText(a.za));
    a.za = nullptr;
}

}  // namespace Xlsx
