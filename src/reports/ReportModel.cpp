#include "reports/ReportModel.h"

#include "reports/ReportCells.h"
#include "reports/ReportColours.h"
#include "core/db/ErrorText.h"

#include "core/db/Connection.h"
#include "core/db/RawRows.h"
#include "core/numbers/Conversions.h"
#include "reports/LikePattern.h"
#include "reports/ReportState.h"

#include <QDateTime>

#include <stdexcept>

namespace {

constexpr int kIconCritical = 16;
constexpr int kIconInformation = 64;
using ReportColours::kWhite;
// The system colour "button text", as the platform numbers system colours.
constexpr qint32 kButtonTextColour = qint32(0x80000012u);

QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

qint32 colourOf(const QString& field, qint32 otherwise) {
    const double v = Val(field);
    return v > 0 ? qint32(std::min(v, 2147483647.0)) : otherwise;
}

// A query value as the text of its cell: empty for null, the short date form
// for dates, the program's number form for doubles, other values as they come.
QString cellText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    if (numberKind(v) == NumberKind::Fraction) return numberText(v.toDouble());
    switch (v.metaType().id()) {
    case QMetaType::QDate: return formatShortDate(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0)) return formatShortDate(dt.date());
        return formatShortDate(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("hh:mm:ss"));
    }
    default: return v.toString();
    }
}

}  // namespace

ReportModel::ReportModel() = default;

ReportModel::~ReportModel() { detail_.remove(); }

void ReportModel::reportError(const QString& text, int icon) {
    if (errorSink_) errorSink_(text, icon);
}

int ReportModel::rowHeightFor(qint32 fontSize) {
    switch (fontSize) {
    case 8: return 220;
    case 10: return 300;
    case 14: return 400;
    default: return 360;
    }
}

int ReportModel::displayColumn(int i) const {
    // A column without a stored position shows in its own place.
    if (i >= 0 && i < DisplayColumn.size() && DisplayColumn[i] >= 0) return DisplayColumn[i];
    return i;
}

// ---- building ------------------------------------------------------------------

void ReportModel::SetReportID(Connection& conn, qint16 ReportID, qint16 paperWidthChars, const QString& YourPrinter) {
    TextPageWidth = paperWidthChars;
    if (!YourPrinter.isEmpty()) prt.r_PrinterPath = YourPrinter;
    conn_ = &conn;
    gReportId = ReportID;
    WindowReportId = ReportID;
    const QVector<int> map = ReportSettings::LoadDisplayColumns(conn, ReportID);
    if (DisplayColumn.size() < map.size()) DisplayColumn.resize(map.size(), -1);
    for (int k = 0; k < map.size(); ++k) DisplayColumn[k] = map[k];
    if (ReportID == 52 || ReportID == 265) RuleColumns = {0, 3, 6};
    else if (ReportID == 53) RuleColumns = {0, 4, 8};
}

void ReportModel::SetPaperSize(qint16 paperWidth, qint16 paperHeight) {
    PaperWidth = paperWidth;
    PaperHeight = paperHeight;
}

void ReportModel::addLine(Band band, const QString& caption, qint32 alignment, qint32 foreColor, qint32 backColor,
                          bool bold, qint32 fontSize) {
    BandBounds& b = bands;
    switch (band) {
    case Band::ReportHeader: b.reportHeaderFlag = 1; break;
    case Band::PageHeader:
        b.pageHeaderStart = b.reportHeaderEnd + 1;
        PageCaption = caption;
        break;
    case Band::GroupFooter: b.groupFooterStart = b.endRow + 1; break;
    case Band::ReportFooter: b.reportFooterStart = (b.groupFooterEnd > 0 ? b.groupFooterEnd : b.endRow) + 1; break;
    case Band::PageFooter:
        b.pageFooterStart =
            (b.reportFooterEnd > 0 ? b.reportFooterEnd : b.groupFooterEnd > 0 ? b.groupFooterEnd : b.endRow) + 1;
        break;
    }
    ++LaidRows;
    grid.setRows(LaidRows);
    const int r = LaidRows - 1;
    QString text = caption;
    if (text.trimmed().isEmpty() && band == Band::ReportHeader) text = QStringLiteral(" ");
    if (text.trimmed().isEmpty() && band != Band::ReportHeader) {
        if (grid.cols() > 0) grid.setText(r, 0, QString());
    } else {
        for (int c = 0; c < grid.cols(); ++c) grid.setText(r, c, text);
        grid.setFreeMerge(true);
        grid.setMergeRow(r, true);
    }
    for (int c = 0; c < grid.cols(); ++c) {
        ReportCell& cell = grid.cell(r, c);
        cell.alignment = alignment >= 1 && alignment <= 8 ? alignment : 4;
        cell.foreColor = foreColor > 0 ? foreColor : 0;
        cell.backColor = backColor > 0 ? backColor : kWhite;
        cell.fontSize = fontSize >= 1 && fontSize <= 14 ? fontSize : 10;
        cell.bold = band == Band::PageHeader ? true : bold;
    }
    if (band == Band::ReportHeader || band == Band::PageHeader) grid.setRowHeight(r, rowHeightFor(fontSize));
    switch (band) {
    case Band::ReportHeader: b.reportHeaderEnd = LaidRows; break;
    case Band::PageHeader: b.pageHeaderEnd = LaidRows; break;
    case Band::GroupFooter: b.groupFooterEnd = LaidRows; break;
    case Band::ReportFooter: b.reportFooterEnd = LaidRows; break;
    case Band::PageFooter: b.pageFooterEnd = LaidRows; break;
    }
}

void ReportModel::SetReportHeader(const QString& caption, qint32 alignment, qint32 foreColor, qint32 backColor,
                                  bool bold, qint32 fontSize) {
    addLine(Band::ReportHeader, caption, alignment, foreColor, backColor, bold, fontSize);
}
void ReportModel::SetPageHeader(const QString& caption, qint32 alignment, qint32 foreColor, qint32 backColor,
                                bool bold, qint32 fontSize) {
    addLine(Band::PageHeader, caption, alignment, foreColor, backColor, bold, fontSize);
}
void ReportModel::SetGroupFooter(const QString& caption, qint32 alignment, qint32 foreColor, qint32 backColor,
                                 bool bold, qint32 fontSize) {
    addLine(Band::GroupFooter, caption, alignment, foreColor, backColor, bold, fontSize);
}
void ReportModel::SetReportFooter(const QString& caption, qint32 alignment, qint32 foreColor, qint32 backColor,
                                  bool bold, qint32 fontSize) {
    addLine(Band::ReportFooter, caption, alignment, foreColor, backColor, bold, fontSize);
}
void ReportModel::SetPageFooter(const QString& caption, qint32 alignment, qint32 foreColor, qint32 backColor,
                                bool bold, qint32 fontSize) {
    addLine(Band::PageFooter, caption, alignment, foreColor, backColor, bold, fontSize);
}

void ReportModel::SetGroupHeader(const QString& captions, const QString& widths, const QString& alignments,
                                 qint32 foreColor, qint32 backColor, bool bold, qint32 fontSize) {
    try {
        QString aligns = alignments;
        aligns.remove(QLatin1Char('*'));
        StoredWidths = conn_ ? ReportSettings::ApplyWidthRule(*conn_, widths, WindowReportId, prt.PrtMode, RuleColumns)
                             : QString(widths).remove(QLatin1Char('*'));
        BandBounds& b = bands;
        b.groupHeaderStart = (b.pageHeaderEnd > 0 ? b.pageHeaderEnd : b.reportHeaderEnd) + 1;
        ++LaidRows;
        grid.setRows(LaidRows);
        const int r = LaidRows - 1;

        const bool blank = captions.trimmed().isEmpty();
        QStringList caps;
        if (blank) {
            if (grid.cols() > 0) grid.setText(r, 0, QString());
        } else {
            caps = captions.split(QLatin1Char('|'));
            const QStringList ws = StoredWidths.split(QLatin1Char('|'));
            if (!ColsSet) {
                grid.setCols(int(ws.size()));
                ColsSet = true;
            }
            for (int i = 0; i < caps.size(); ++i) {
                if (i >= ws.size()) throw std::runtime_error("Subscript out of range");
                const int c = displayColumn(i);
                if (c < 0 || c >= grid.cols()) continue;  // a stored position outside the grid
                grid.setColWidth(c, int(roundHalfEven(Val(ws[i]))));
                grid.setText(r, c, caps[i]);
            }
        }
        if (!aligns.isEmpty()) HeaderAligns = aligns.split(QLatin1Char('|'));
        if (foreColor >= 0 && backColor >= 0) {
            if (blank) throw std::runtime_error("Subscript out of range");
            for (int i = 0; i < caps.size(); ++i) {
                const int c = displayColumn(i);
                if (c < 0 || c >= grid.cols()) continue;
                ReportCell& cell = grid.cell(r, c);
                cell.foreColor = foreColor > 0 ? foreColor : 0;
                cell.backColor = backColor > 0 ? backColor : kWhite;
                cell.alignment = aligns.isEmpty() || i >= HeaderAligns.size() ? 1 : int(Val(HeaderAligns[i]));
                cell.fontSize = fontSize >= 1 && fontSize <= 14 ? fontSize : 8;
                cell.bold = bold;
            }
        }
        grid.setRowHeight(r, rowHeightFor(fontSize));
        b.groupHeaderEnd = LaidRows;
        b.firstDetailRow = LaidRows + 1;
        LaidRows += p_PageSize;
        grid.setRows(grid.rows() + p_PageSize);
        b.endRow = LaidRows;

        p_fileName = DetailFile::MakeTempFileName();
        if (!detail_.create(p_fileName)) throw std::runtime_error("Path/File access error");
    } catch (const std::exception& e) {
        reportError(errorText(e), kIconCritical);
    }
}

bool ReportModel::WriteDetailLine(const QString& line) {
    if (!detail_.append(line)) {
        // Shown once: a report without a detail file would otherwise ask for
        // one answer per row.
        if (!writeFailureShown_) {
            writeFailureShown_ = true;
            reportError(QStringLiteral("Bad file name or number"), kIconInformation);
        }
        return false;
    }
    ++StoredRows;
    return true;
}

void ReportModel::SetReportDetail(const QString& caption, bool rowMerge, qint32 backColorArg, qint32 foreColorArg,
                                  bool bold, qint32 rowAlignment, const QString& colAligns) {
    QString aligns = colAligns;
    aligns.remove(QLatin1Char('*'));
    QString cells = caption;
    if (!cells.contains(QLatin1Char('|'))) {
        QStringList copies;
        for (int c = 0; c < grid.cols(); ++c) copies << caption;
        cells = copies.join(QLatin1Char('|'));
    }
    for (qsizetype n = cells.count(QLatin1Char('|')) + 1; n < grid.cols(); ++n) cells += QLatin1Char('|');
    ++DetCnt;
    const QChar s = DetailFile::kFieldSep;
    WriteDetailLine(cells + s + boolText(rowMerge) + s + QString::number(foreColorArg) + s +
                    QString::number(backColorArg) + s + boolText(bold) + s + QString::number(rowAlignment) + s +
                    aligns);
}

int ReportModel::ExecuteSQL(Connection& conn, const QString& sql, bool rowMerge, qint32 foreColorArg,
                            qint32 backColorArg, bool bold, qint32 rowAlignment, const QString& colAligns) {
    if (sql.trimmed().isEmpty()) return -1;
    const QChar s = DetailFile::kFieldSep;
    const QString tail = s + boolText(rowMerge) + s + QString::number(foreColorArg) + s +
                         QString::number(backColorArg) + s + boolText(bold) + s + QString::number(rowAlignment) + s +
                         colAligns;
    try {
        if (conn.readsRawRows()) {
            RawRows raw = conn.readRawRows(sql);
            if (storeRawRows(raw, tail)) return QueryRows;
        }
    } catch (...) {
        detail_.closeWriting();
        throw;
    }
    // A column the server's own text cannot give as its cell: the rows read
    // converted.
    Recordset rs;
    try {
        rs = conn.openRecordset(sql);
    } catch (...) {
        detail_.closeWriting();
        throw;
    }
    QueryRows = rs.recordCount();
    QueryCols = rs.fieldCount();
    if (QueryRows > 0) {
        grid.setCols(QueryCols);
        const DataTable& t = rs.table();
        QString line;
        for (int r = 0; r < t.rowCount(); ++r) {
            line.clear();
            for (int c = 0; c < QueryCols; ++c) {
                if (c) line += QLatin1Char('|');
                line += ReportCells::cell(cellText(t.value(r, c)));
            }
            line += tail;
            if (!detail_.append(line)) {
                detail_.closeWriting();
                break;
            }
            ++StoredRows;
        }
    }
    return QueryRows;
}

bool ReportModel::storeRawRows(RawRows& raw, const QString& tail) {
    using Form = RawRows::ColumnType::Form;
    std::vector<Form> forms;
    for (const RawRows::ColumnType& t : raw.columnTypes()) {
        forms.push_back(t.form());
        if (forms.back() == Form::Other) return false;
    }
    QueryRows = int(raw.size());
    QueryCols = int(forms.size());
    if (QueryRows <= 0) return true;
    grid.setCols(QueryCols);
    // Each cell as cellText and ReportCells::cell give it, made from the
    // server's bytes: a text with its "|" and "§" kept inside the cell, a
    // number as it stands, a date in the short date form.
    const QByteArray bar = QString(ReportCells::kBar).toUtf8(), section = QString(ReportCells::kSection).toUtf8();
    const QByteArray sectionSign = QString(DetailFile::kFieldSep).toUtf8();
    const QByteArray end = tail.toUtf8();
    QHash<QByteArray, QByteArray> dates;
    RawBatch batch;
    QByteArray line;
    while (raw.next(2000, batch) > 0) {
        for (int r = 0; r < batch.size(); ++r) {
            line.clear();
            for (int c = 0; c < QueryCols; ++c) {
                if (c) line += '|';
                const RawBatch::Cell& cell = batch.cell(r, c);
                if (cell.isNull()) continue;
                const QByteArrayView bytes(batch.data(cell), cell.size);
                switch (forms[size_t(c)]) {
                case Form::Number: line += bytes; break;
                case Form::Date: {
                    auto it = dates.constFind(bytes.toByteArray());
                    if (it == dates.cend())
                        it = dates.insert(bytes.toByteArray(),
                                          cellText(QDate::fromString(QString::fromLatin1(bytes), Qt::ISODate)).toUtf8());
                    line += it.value();
                    break;
                }
                default:
                    if (bytes.contains('|') || bytes.indexOf(sectionSign) >= 0) {
                        QByteArray text = bytes.toByteArray();
                        text.replace('|', bar);
                        text.replace(sectionSign, section);
                        line += text;
                    } else {
                        line += bytes;
                    }
                    break;
                }
            }
            line += end;
            if (!detail_.appendUtf8(line)) {
                detail_.closeWriting();
                return true;
            }
            ++StoredRows;
        }
        batch.bytes.clear();
        batch.cells.clear();
    }
    return true;
}

void ReportModel::ClearGrid() {
    if (bands.firstDetailRow < 1) return;
    for (int r = bands.firstDetailRow - 1; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) grid.setText(r, c, QString());
}

// ---- showing and paging ----------------------------------------------------------

void ReportModel::ShowReportDetail() {
    detail_.closeWriting();
    StartRow = 1;
    const qint16 stored = conn_ ? ReportSettings::GetReportPageSize(*conn_, WindowReportId, p_PageSize)
                                : (WindowReportId == 0 ? qint16(0) : p_PageSize);
    p_PageSize = stored < bands.endRow ? qint16(bands.endRow) : stored;
    if (p_PageSize < 1) p_PageSize = 1;
    bands.endRow = bands.groupHeaderEnd + p_PageSize;
    grid.setRows(bands.groupHeaderEnd + p_PageSize);
    FillPage(1, 1 + p_PageSize);
    setColWidths();
    if (isTwoSidedReport(WindowReportId)) FormatRuleColumns();
}

void ReportModel::FillPage(qint64 first, qint64 next) {
    if (bands.firstDetailRow < 1) return;
    gridBusy = true;
    try {
        const qint64 last = std::min(next - 1, StoredRows);
        const QStringList lines = detail_.readLines(first, last);
        const int top = bands.firstDetailRow - 1;
        // The new page's cells take their own colours: highlights of the old page are gone.
        highlights_.clear();
        if (last - first < p_PageSize - 1)
            for (int r = top; r < grid.rows(); ++r)
                for (int c = 0; c < grid.cols(); ++c) grid.cell(r, c).backColor = kWhite;
        for (int r = top; r < std::min(bands.endRow, grid.rows()); ++r) grid.setMergeRow(r, false);

        int r = top;
        for (const QString& line : lines) {
            if (r >= grid.rows()) break;
            const DetailRecord rec = DetailRecord::parse(line);
            for (int i = 0; i < rec.cells.size(); ++i) {
                const int c = displayColumn(i);
                if (c >= 0 && c < grid.cols()) grid.setText(r, c, rec.cells[i]);
            }
            if (rec.merge) {
                grid.setFreeMerge(true);
                grid.setMergeRow(r, true);
            }
            const qint32 back = colourOf(rec.backColor, kWhite);
            const qint32 fore = colourOf(rec.foreColor, 0);
            const int rowAlign = int(Val(rec.rowAlign));
            const QStringList colAlign = rec.colAligns.split(QLatin1Char('$'));
            for (int i = 0; i < grid.cols(); ++i) {
                const int c = displayColumn(i);
                if (c < 0 || c >= grid.cols()) continue;
                ReportCell& cell = grid.cell(r, c);
                cell.backColor = back;
                cell.foreColor = fore;
                cell.bold = rec.bold;
                // A missing alignment falls back to the row's, then the column caption's.
                if (colAlign.size() >= 2 && i < colAlign.size())
                    cell.alignment = int(Val(colAlign[i]));
                else if (rowAlign > 0)
                    cell.alignment = rowAlign;
                else
                    cell.alignment = i < HeaderAligns.size() ? int(Val(HeaderAligns[i])) : 1;
            }
            ++r;
        }
    } catch (const std::exception& e) {
        reportError(errorText(e), kIconCritical);
    }
    gridBusy = false;
}

int ReportModel::GetCurrentPage() const {
    const int size = std::max<int>(1, p_PageSize);
    return int((StartRow - 1) / size) + 1;
}

int ReportModel::GetTotalPages() const {
    const int size = std::max<int>(1, p_PageSize);
    if (StoredRows < size) return 1;
    return int((StoredRows + size - 1) / size);
}

QString ReportModel::pageLabel() const {
    return QStringLiteral("Page %1 of %2").arg(GetCurrentPage()).arg(GetTotalPages());
}

bool ReportModel::movePage(PageMove move, bool formatRuleColumns) {
    switch (move) {
    case PageMove::First:
        StartRow = 1;
        ClearGrid();
        break;
    case PageMove::Previous:
        StartRow -= p_PageSize;
        ClearGrid();
        if (StartRow < 1) StartRow = 1;
        break;
    case PageMove::Next:
        if (GetCurrentPage() + 1 > GetTotalPages()) return false;
        ClearGrid();
        StartRow += p_PageSize;
        break;
    case PageMove::Last:
        ClearGrid();
        StartRow = qint64(GetTotalPages() - 1) * p_PageSize + 1;
        break;
    }
    FillPage(StartRow, StartRow + p_PageSize);
    if (formatRuleColumns && isTwoSidedReport(WindowReportId)) FormatRuleColumns();
    return true;
}

bool ReportModel::gotoPage(int n) {
    if (n < 1 || n > GetTotalPages()) return false;
    ClearGrid();
    StartRow = qint64(n - 1) * p_PageSize + 1;
    FillPage(StartRow, StartRow + p_PageSize);
    return true;
}

void ReportModel::setColWidths() {
    const QString list =
        conn_ ? ReportSettings::ApplyWidthRule(*conn_, StoredWidths, WindowReportId, prt.PrtMode, RuleColumns)
              : StoredWidths;
    const QStringList items = list.split(QLatin1Char('|'));
    for (int i = 0; i < grid.cols() && i < items.size(); ++i) {
        const auto w = strictNumber(items[i]);
        if (!w) return;
        const int c = displayColumn(i);
        if (c >= 0 && c < grid.cols()) grid.setColWidth(c, int(roundHalfEven(*w)));
    }
}

void ReportModel::FormatRuleColumns() {
    const int left = RuleColumns[0], middle = RuleColumns[1], right = RuleColumns[2];
    for (int r = 4; r < grid.rows(); ++r)
        for (int c : {middle, left, right})
            if (grid.validCell(r, c)) grid.cell(r, c).backColor = kButtonTextColour;
    if (middle < grid.cols()) grid.setColWidth(middle, 10);
    if (left < grid.cols()) grid.setColWidth(left, 10);
    if (right < grid.cols()) grid.setColWidth(right, 30);
}

// ---- settings ------------------------------------------------------------------------

bool ReportModel::LoadSettings(qint16 reportId) {
    if (reportId == 0) {
        prt.PrtSettingsLoaded = false;
        return false;
    }
    prt.PrtSettingsLoaded = true;
    if (!conn_ || WindowReportId <= 0) return false;
    return ReportSettings::LoadPrintSettings(*conn_, WindowReportId, prt);
}

// ---- find ----------------------------------------------------------------------------

bool ReportModel::cellMatches(const QString& cell, const QString& search, bool wholeWord, bool matchCase) {
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (wholeWord) return cell.compare(search, cs) == 0;
    return likeMatch(cell, QLatin1Char('*') + search + QLatin1Char('*'), cs);
}

void ReportModel::restoreHighlights(int fromRow, int toRow) {
    for (auto it = highlights_.begin(); it != highlights_.end();) {
        const int r = int(it.key() >> 32), c = int(quint32(it.key()));
        if (r >= fromRow && r <= toRow) {
            if (grid.validCell(r, c)) grid.cell(r, c).backColor = it.value();
            it = highlights_.erase(it);
        } else {
            ++it;
        }
    }
}

void ReportModel::restorePageHighlights() {
    if (bands.firstDetailRow < 1) return;
    restoreHighlights(bands.firstDetailRow - 1, bands.endRow - 1);
}

bool ReportModel::find(const QString& typed, bool wholeWord, bool matchCase) {
    gridBusy = true;
    bool matched = false;
    if (bands.firstDetailRow >= 1) {
        const int top = bands.firstDetailRow - 1;
        restoreHighlights(top, grid.rows() - 1);
        const QString search = typed.trimmed();
        int steps = 0;
        bool stop = false;
        for (int r = top; r < grid.rows() && !stop; ++r) {
            ++steps;  // entering the row
            for (int c = 0; c < grid.cols(); ++c) {
                ++steps;  // testing the cell
                ReportCell& cell = grid.cell(r, c);
                if (cellMatches(cell.text, search, wholeWord, matchCase)) {
                    highlights_.insert(key(r, c), cell.backColor);
                    cell.backColor = kHighlight;
                    matched = true;
                }
                if (c + 1 < grid.cols() && steps > kFindStepLimit) {
                    stop = true;
                    break;
                }
            }
            if (steps > kFindStepLimit) stop = true;
        }
    }
    gridBusy = false;
    return matched;
}

void ReportModel::removeDetailFile() { detail_.remove(); }
