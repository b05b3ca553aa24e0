#include "platform/FlexGrid.h"

#include "platform/EnabledInStep.h"
#include "platform/BCombo.h"
#include "platform/GridEditors.h"
#include "platform/ControlError.h"
#include "platform/ControlEvents.h"
#include "platform/KeyCodes.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {

// An editor the window floated over the current cell (and focused) as the cell
// was entered, or clicked again, starts with its text selected, so what the
// user types replaces the cell's text rather than being added to it. Only a
// text editor lying over the grid counts; nothing here moves or scrolls the
// grid (CellLeft and its kin would).
void selectFloatingEditorText(FlexGrid* grid) {
    if (grid->Row() < grid->FixedRows() || grid->Col() < grid->FixedCols()) return;
    QWidget* focus = grid->window()->focusWidget();
    if (!focus || focus == grid || !focus->isVisible()) return;
    if (!qobject_cast<QLineEdit*>(focus) && !qobject_cast<BCombo*>(focus) && !qobject_cast<QComboBox*>(focus)) return;
    const QRect area(grid->mapToGlobal(QPoint(0, 0)), grid->size());
    if (!QRect(focus->mapToGlobal(QPoint(0, 0)), focus->size()).intersects(area)) return;
    selectEditorText(focus);
}

}  // namespace

namespace {

constexpr int kDefaultColPx = 64;
constexpr int kTextMargin = 3;
constexpr int kResizeGrip = 3;

bool looksNumeric(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

Qt::Alignment qtAlignment(int code) {
    Qt::Alignment h;
    switch (code / 3) {
    case 0: h = Qt::AlignLeft; break;
    case 1: h = Qt::AlignHCenter; break;
    default: h = Qt::AlignRight; break;
    }
    Qt::Alignment v;
    switch (code % 3) {
    case 0: v = Qt::AlignTop; break;
    case 1: v = Qt::AlignVCenter; break;
    default: v = Qt::AlignBottom; break;
    }
    return h | v;
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    keepEnabledInStep();
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    const QPalette pal = palette();
    backColor_ = pal.color(QPalette::Base);
    foreColor_ = pal.color(QPalette::Text);
    backColorFixed_ = pal.color(QPalette::Button);
    foreColorFixed_ = pal.color(QPalette::ButtonText);
    backColorSel_ = pal.color(QPalette::Highlight);
    foreColorSel_ = pal.color(QPalette::HighlightedText);
    backColorBkg_ = pal.color(QPalette::Dark);
    gridColor_ = QColor(192, 192, 192);
    cols_.resize(2);
    rows_.reserve(2);
    for (int i = 0; i < 2; ++i) rows_.append(makeRow());
    updateScrollBars();
}

FlexGrid::~FlexGrid() = default;

// ---- helpers -----------------------------------------------------------------------

void FlexGrid::checkRow(int r) const {
    if (r < 0 || r >= Rows()) throw ControlError(30009, QStringLiteral("Invalid Row value"));
}

void FlexGrid::checkCol(int c) const {
    if (c < 0 || c >= Cols()) throw ControlError(30010, QStringLiteral("Invalid Col value"));
}

FlexGrid::RowData FlexGrid::makeRow() const {
    RowData d;
    d.text.resize(Cols());
    return d;
}

FlexGrid::CellFormat* FlexGrid::formatFor(int r, int c) {
    checkRow(r);
    checkCol(c);
    RowData& d = rows_[r];
    if (d.fmt.isEmpty()) d.fmt.resize(Cols());
    return &d.fmt[c];
}

const FlexGrid::CellFormat* FlexGrid::formatOf(int r, int c) const {
    const RowData& d = rows_.at(r);
    return d.fmt.isEmpty() ? nullptr : &d.fmt.at(c);
}

const FlexGrid::CellFormat* FlexGrid::checkedFormatOf(int r, int c) const {
    checkRow(r);
    checkCol(c);
    return formatOf(r, c);
}

int FlexGrid::defaultRowPx() const { return fontMetrics().height() + 4; }

int FlexGrid::rowPx(int r) const {
    const int h = rows_.at(r).height;
    return h < 0 ? defaultRowPx() : Twips::toPixels(h);
}

int FlexGrid::colPx(int c) const {
    const int w = cols_.at(c).width;
    return w < 0 ? kDefaultColPx : Twips::toPixels(w);
}

int FlexGrid::fixedHeightPx() const {
    int h = 0;
    for (int r = 0; r < fixedRows_; ++r) h += rowPx(r);
    return h;
}

int FlexGrid::fixedWidthPx() const {
    int w = 0;
    for (int c = 0; c < fixedCols_; ++c) w += colPx(c);
    return w;
}

int FlexGrid::rowY(int r) const {
    if (r < fixedRows_) {
        int y = 0;
        for (int i = 0; i < r; ++i) y += rowPx(i);
        return y;
    }
    int y = fixedHeightPx();
    if (r >= topRow_) {
        for (int i = topRow_; i < r; ++i) y += rowPx(i);
    } else {
        for (int i = r; i < topRow_; ++i) y -= rowPx(i);
    }
    return y;
}

int FlexGrid::colX(int c) const {
    if (c < fixedCols_) {
        int x = 0;
        for (int i = 0; i < c; ++i) x += colPx(i);
        return x;
    }
    int x = fixedWidthPx();
    if (c >= leftCol_) {
        for (int i = leftCol_; i < c; ++i) x += colPx(i);
    } else {
        for (int i = c; i < leftCol_; ++i) x -= colPx(i);
    }
    return x;
}

int FlexGrid::maxTopRow() const {
    if (Rows() <= fixedRows_) return fixedRows_;
    const int avail = viewport()->height() - fixedHeightPx();
    int acc = 0;
    for (int r = Rows() - 1; r >= fixedRows_; --r) {
        acc += rowPx(r);
        if (acc > avail) return std::min(r + 1, Rows() - 1);
    }
    return fixedRows_;
}

int FlexGrid::maxLeftCol() const {
    if (Cols() <= fixedCols_) return fixedCols_;
    const int avail = viewport()->width() - fixedWidthPx();
    int acc = 0;
    for (int c = Cols() - 1; c >= fixedCols_; --c) {
        acc += colPx(c);
        if (acc > avail) return std::min(c + 1, Cols() - 1);
    }
    return fixedCols_;
}

void FlexGrid::ensureVisible(int r, int c) {
    int top = topRow_;
    int left = leftCol_;
    if (r >= fixedRows_ && r < Rows()) {
        if (r < top) {
            top = r;
        } else {
            const int avail = viewport()->height() - fixedHeightPx();
            int acc = 0;
            for (int i = r; i >= top; --i) {
                acc += rowPx(i);
                if (acc > avail) {
                    top = std::min(i + 1, r);
                    break;
                }
            }
        }
    }
    if (c >= fixedCols_ && c < Cols()) {
        if (c < left) {
            left = c;
        } else {
            const int avail = viewport()->width() - fixedWidthPx();
            int acc = 0;
            for (int i = c; i >= left; --i) {
                acc += colPx(i);
                if (acc > avail) {
                    left = std::min(i + 1, c);
                    break;
                }
            }
        }
    }
    if (top != topRow_ || left != leftCol_) {
        topRow_ = top;
        leftCol_ = left;
        updateScrollBars();
        repaint_();
        emit Scroll();
    }
}

void FlexGrid::updateScrollBars() {
    syncingScroll_ = true;
    const bool wantV = scrollBars_ & flexScrollBarVertical;
    const bool wantH = scrollBars_ & flexScrollBarHorizontal;
    setVerticalScrollBarPolicy(wantV ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(wantH ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int maxTop = std::max(maxTopRow(), topRow_);
    const int maxLeft = std::max(maxLeftCol(), leftCol_);
    verticalScrollBar()->setRange(0, std::max(0, maxTop - fixedRows_));
    verticalScrollBar()->setPageStep(std::max(1, (viewport()->height() - fixedHeightPx()) / std::max(1, defaultRowPx())));
    verticalScrollBar()->setValue(topRow_ - fixedRows_);
    horizontalScrollBar()->setRange(0, std::max(0, maxLeft - fixedCols_));
    horizontalScrollBar()->setPageStep(1);
    horizontalScrollBar()->setValue(leftCol_ - fixedCols_);
    syncingScroll_ = false;
}

void FlexGrid::scrollContentsBy(int, int) {
    if (syncingScroll_) return;
    const int top = fixedRows_ + verticalScrollBar()->value();
    const int left = fixedCols_ + horizontalScrollBar()->value();
    if (top == topRow_ && left == leftCol_) return;
    topRow_ = top;
    leftCol_ = left;
    repaint_();
    emit Scroll();
}

void FlexGrid::repaint_() {
    if (redraw_) viewport()->update();
}



void FlexGrid::moveCurrent(int r, int c, bool keepSelection) {
    if (r == row_ && c == col_) {
        if (!keepSelection && (rowSel_ != r || colSel_ != c)) {
            rowSel_ = r;
            colSel_ = c;
            repaint_();
            emit SelChange();
        }
        return;
    }
    emit LeaveCell();
    row_ = r;
    col_ = c;
    if (!keepSelection) {
        rowSel_ = r;
        colSel_ = c;
    }
    repaint_();
    emit EnterCell();
    selectFloatingEditorText(this);
    emit RowColChange();
    emit SelChange();
}

// ---- size --------------------------------------------------------------------------

void FlexGrid::setRows(int n) {
    if (n < 0) throw ControlError(380, QStringLiteral("Invalid property value"));
    const int oldCount = Rows();
    if (n == oldCount) return;
    const int newRow = row_ >= n ? std::max(0, n - 1) : row_;
    const bool moves = newRow != row_;
    if (moves) emit LeaveCell();
    if (n < oldCount) {
        rows_.resize(n);
    } else {
        rows_.reserve(n);
        for (int i = oldCount; i < n; ++i) rows_.append(makeRow());
    }
    if (fixedRows_ > n) fixedRows_ = n;
    row_ = newRow;
    rowSel_ = std::min(rowSel_, std::max(0, n - 1));
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, maxTopRow()));
    updateScrollBars();
    repaint_();
    if (moves) {
        emit EnterCell();
        selectFloatingEditorText(this);
        emit RowColChange();
    }
}

void FlexGrid::setCols(int n) {
    if (n < 0) throw ControlError(380, QStringLiteral("Invalid property value"));
    const int oldCount = Cols();
    if (n == oldCount) return;
    const int newCol = col_ >= n ? std::max(0, n - 1) : col_;
    const bool moves = newCol != col_;
    if (moves) emit LeaveCell();
    cols_.resize(n);
    for (RowData& d : rows_) {
        d.text.resize(n);
        if (!d.fmt.isEmpty()) d.fmt.resize(n);
    }
    if (fixedCols_ > n) fixedCols_ = n;
    col_ = newCol;
    colSel_ = std::min(colSel_, std::max(0, n - 1));
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, maxLeftCol()));
    updateScrollBars();
    repaint_();
    if (moves) {
        emit EnterCell();
        selectFloatingEditorText(this);
        emit RowColChange();
    }
}

void FlexGrid::setFixedRows(int n) {
    if (n < 0 || n > Rows()) throw ControlError(30011, QStringLiteral("Invalid FixedRows value"));
    // An unscrolled view stays unscrolled: its first row follows the fixed rows.
    if (topRow_ == fixedRows_) topRow_ = n;
    fixedRows_ = n;
    topRow_ = std::max(topRow_, fixedRows_);
    if (row_ < n && n < Rows()) moveCurrent(n, col_);
    updateScrollBars();
    repaint_();
}

void FlexGrid::setFixedCols(int n) {
    if (n < 0 || n > Cols()) throw ControlError(30012, QStringLiteral("Invalid FixedCols value"));
    if (leftCol_ == fixedCols_) leftCol_ = n;
    fixedCols_ = n;
    leftCol_ = std::max(leftCol_, fixedCols_);
    if (col_ < n && n < Cols()) moveCurrent(row_, n);
    updateScrollBars();
    repaint_();
}

// ---- current cell ----------------------------------------------------------------------

void FlexGrid::setRow(int r) {
    checkRow(r);
    moveCurrent(r, col_);
}

void FlexGrid::setCol(int c) {
    checkCol(c);
    moveCurrent(row_, c);
}

void FlexGrid::setRowSel(int r) {
    checkRow(r);
    if (r == rowSel_) return;
    rowSel_ = r;
    repaint_();
    emit SelChange();
}

void FlexGrid::setColSel(int c) {
    checkCol(c);
    if (c == colSel_) return;
    colSel_ = c;
    repaint_();
    emit SelChange();
}

void FlexGrid::setTopRow(int r) {
    checkRow(r);
    const int top = std::clamp(r, fixedRows_, std::max(fixedRows_, maxTopRow()));
    if (top == topRow_) return;
    topRow_ = top;
    updateScrollBars();
    repaint_();
    emit Scroll();
}

void FlexGrid::setLeftCol(int c) {
    checkCol(c);
    const int left = std::clamp(c, fixedCols_, std::max(fixedCols_, maxLeftCol()));
    if (left == leftCol_) return;
    leftCol_ = left;
    updateScrollBars();
    repaint_();
    emit Scroll();
}

// ---- text --------------------------------------------------------------------------------

QString FlexGrid::TextMatrix(int r, int c) const {
    checkRow(r);
    checkCol(c);
    return rows_.at(r).text.at(c);
}

void FlexGrid::setTextMatrix(int r, int c, const QString& text) {
    checkRow(r);
    checkCol(c);
    rows_[r].text[c] = text;
    repaint_();
}

QString FlexGrid::Text() const { return TextMatrix(row_, col_); }

void FlexGrid::setText(const QString& text) { setTextMatrix(row_, col_, text); }

void FlexGrid::AddItem(const QString& item, int index) {
    if (index < -1 || index > Rows()) throw ControlError(30009, QStringLiteral("Invalid Row value"));
    RowData d = makeRow();
    const QStringList parts = item.split(QLatin1Char('\t'));
    for (int c = 0; c < Cols() && c < parts.size(); ++c) d.text[c] = parts.at(c);
    if (index == -1) {
        rows_.append(std::move(d));
    } else {
        rows_.insert(index, std::move(d));
    }
    updateScrollBars();
    repaint_();
}

void FlexGrid::RemoveItem(int index) {
    checkRow(index);
    if (index < fixedRows_) throw ControlError(30014, QStringLiteral("Cannot remove a fixed row"));
    if (Rows() - fixedRows_ <= 1) throw ControlError(30015, QStringLiteral("Cannot remove last non-fixed row"));
    const int n = Rows() - 1;
    const int newRow = row_ >= n ? n - 1 : row_;
    const bool moves = newRow != row_;
    if (moves) emit LeaveCell();
    rows_.removeAt(index);
    row_ = newRow;
    rowSel_ = std::min(rowSel_, n - 1);
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, maxTopRow()));
    updateScrollBars();
    repaint_();
    if (moves) {
        emit EnterCell();
        selectFloatingEditorText(this);
        emit RowColChange();
    }
}

void FlexGrid::Clear() {
    for (RowData& d : rows_) {
        for (QString& t : d.text) t.clear();
        d.fmt.clear();
    }
    repaint_();
}

void FlexGrid::setFormatString(const QString& format) {
    formatString_ = format;
    const int semi = format.indexOf(QLatin1Char(';'));
    const QString colPart = semi < 0 ? format : format.left(semi);
    const QString rowPart = semi < 0 ? QString() : format.mid(semi + 1);

    auto parseField = [](QString field, int* align) {
        *align = -1;
        if (!field.isEmpty()) {
            const QChar f = field.at(0);
            if (f == QLatin1Char('<')) *align = flexAlignLeftCenter;
            else if (f == QLatin1Char('^')) *align = flexAlignCenterCenter;
            else if (f == QLatin1Char('>')) *align = flexAlignRightCenter;
            if (*align >= 0) field.remove(0, 1);
        }
        return field;
    };

    if (!colPart.isEmpty()) {
        const QStringList fields = colPart.split(QLatin1Char('|'));
        setCols(int(fields.size()));
        if (Rows() == 0) setRows(1);
        const QFontMetrics fm = fontMetrics();
        for (int c = 0; c < fields.size(); ++c) {
            int align = -1;
            const QString text = parseField(fields.at(c), &align);
            if (fixedRows_ > 0) rows_[0].text[c] = text;
            if (align >= 0) {
                cols_[c].align = align;
                cols_[c].fixedAlign = align;
            }
            cols_[c].width = Twips::fromPixels(fm.horizontalAdvance(text) + 2 * kTextMargin + 2);
        }
    }
    if (!rowPart.isEmpty()) {
        // Fields give the headings of rows 0, 1, ...; row 0's heading comes from
        // the column part when there is one.
        const QStringList fields = rowPart.split(QLatin1Char('|'));
        setRows(int(fields.size()));
        if (Cols() == 0) setCols(1);
        for (int i = colPart.isEmpty() ? 0 : 1; i < fields.size(); ++i) {
            int align = -1;
            rows_[i].text[0] = parseField(fields.at(i), &align);
        }
    }
    updateScrollBars();
    repaint_();
}

// ---- sizes ----------------------------------------------------------------------------------

int FlexGrid::ColWidth(int c) const {
    checkCol(c);
    const int w = cols_.at(c).width;
    return w < 0 ? Twips::fromPixels(kDefaultColPx) : w;
}

void FlexGrid::setColWidth(int c, int twips) {
    if (c == -1) {
        for (ColData& d : cols_) d.width = twips < 0 ? -1 : twips;
    } else {
        checkCol(c);
        cols_[c].width = twips < 0 ? -1 : twips;
    }
    updateScrollBars();
    repaint_();
}

int FlexGrid::RowHeight(int r) const {
    checkRow(r);
    const int h = rows_.at(r).height;
    return h < 0 ? Twips::fromPixels(defaultRowPx()) : h;
}

void FlexGrid::setRowHeight(int r, int twips) {
    if (r == -1) {
        for (RowData& d : rows_) d.height = twips < 0 ? -1 : twips;
    } else {
        checkRow(r);
        rows_[r].height = twips < 0 ? -1 : twips;
    }
    updateScrollBars();
    repaint_();
}

int FlexGrid::CellLeft() {
    checkRow(row_);
    checkCol(col_);
    if (isVisible()) ensureVisible(row_, col_);
    return Twips::fromPixels(viewport()->geometry().x() + colX(col_));
}

int FlexGrid::CellTop() {
    checkRow(row_);
    checkCol(col_);
    if (isVisible()) ensureVisible(row_, col_);
    return Twips::fromPixels(viewport()->geometry().y() + rowY(row_));
}

int FlexGrid::CellWidth() {
    checkRow(row_);
    checkCol(col_);
    if (isVisible()) ensureVisible(row_, col_);
    return Twips::fromPixels(colPx(col_));
}

int FlexGrid::CellHeight() {
    checkRow(row_);
    checkCol(col_);
    if (isVisible()) ensureVisible(row_, col_);
    return Twips::fromPixels(rowPx(row_));
}

bool FlexGrid::RowIsVisible(int r) const {
    checkRow(r);
    if (r < fixedRows_) return true;
    if (r < topRow_) return false;
    int y = fixedHeightPx();
    const int h = viewport()->height();
    for (int i = topRow_; i < r; ++i) {
        y += rowPx(i);
        if (y >= h) return false;
    }
    return y < h;
}

bool FlexGrid::ColIsVisible(int c) const {
    checkCol(c);
    if (c < fixedCols_) return true;
    if (c < leftCol_) return false;
    int x = fixedWidthPx();
    const int w = viewport()->width();
    for (int i = leftCol_; i < c; ++i) {
        x += colPx(i);
        if (x >= w) return false;
    }
    return x < w;
}

// ---- alignment, colours, fonts ---------------------------------------------------------------

int FlexGrid::ColAlignment(int c) const {
    checkCol(c);
    return cols_.at(c).align;
}

void FlexGrid::setColAlignment(int c, int alignment) {
    if (c == -1) {
        for (ColData& d : cols_) d.align = alignment;
    } else {
        checkCol(c);
        cols_[c].align = alignment;
    }
    repaint_();
}

int FlexGrid::FixedAlignment(int c) const {
    checkCol(c);
    return cols_.at(c).fixedAlign < 0 ? cols_.at(c).align : cols_.at(c).fixedAlign;
}

void FlexGrid::setFixedAlignment(int c, int alignment) {
    checkCol(c);
    cols_[c].fixedAlign = alignment;
    repaint_();
}

int FlexGrid::cellAlignmentAt(int r, int c) const {
    const CellFormat* f = checkedFormatOf(r, c);
    return f ? f->align : -1;
}

void FlexGrid::setCellAlignmentAt(int r, int c, int alignment) {
    formatFor(r, c)->align = qint8(alignment);
    repaint_();
}

QColor FlexGrid::cellBackColorAt(int r, int c) const {
    const CellFormat* f = checkedFormatOf(r, c);
    return f ? f->back : QColor();
}

void FlexGrid::setCellBackColorAt(int r, int c, const QColor& color) {
    formatFor(r, c)->back = color;
    repaint_();
}

QColor FlexGrid::cellForeColorAt(int r, int c) const {
    const CellFormat* f = checkedFormatOf(r, c);
    return f ? f->fore : QColor();
}

void FlexGrid::setCellForeColorAt(int r, int c, const QColor& color) {
    formatFor(r, c)->fore = color;
    repaint_();
}

bool FlexGrid::cellFontBoldAt(int r, int c) const {
    const CellFormat* f = checkedFormatOf(r, c);
    return f && f->bold > 0;
}

void FlexGrid::setCellFontBoldAt(int r, int c, bool bold) {
    formatFor(r, c)->bold = bold ? 1 : 0;
    repaint_();
}

double FlexGrid::cellFontSizeAt(int r, int c) const {
    const CellFormat* f = checkedFormatOf(r, c);
    return f && f->fontSize > 0 ? f->fontSize : font().pointSizeF();
}

void FlexGrid::setCellFontSizeAt(int r, int c, double points) {
    formatFor(r, c)->fontSize = float(points);
    repaint_();
}

void FlexGrid::setBackColor(const QColor& c) { backColor_ = c; repaint_(); }
void FlexGrid::setForeColor(const QColor& c) { foreColor_ = c; repaint_(); }
void FlexGrid::setBackColorFixed(const QColor& c) { backColorFixed_ = c; repaint_(); }
void FlexGrid::setForeColorFixed(const QColor& c) { foreColorFixed_ = c; repaint_(); }
void FlexGrid::setBackColorSel(const QColor& c) { backColorSel_ = c; repaint_(); }
void FlexGrid::setForeColorSel(const QColor& c) { foreColorSel_ = c; repaint_(); }
void FlexGrid::setBackColorBkg(const QColor& c) { backColorBkg_ = c; repaint_(); }
void FlexGrid::setGridColor(const QColor& c) { gridColor_ = c; repaint_(); }

// ---- behaviour -------------------------------------------------------------------------------

void FlexGrid::setMergeCells(int mode) { mergeCells_ = mode; repaint_(); }

bool FlexGrid::MergeRow(int r) const {
    checkRow(r);
    return rows_.at(r).merge;
}

void FlexGrid::setMergeRow(int r, bool merge) {
    checkRow(r);
    rows_[r].merge = merge;
    repaint_();
}

bool FlexGrid::MergeCol(int c) const {
    checkCol(c);
    return cols_.at(c).merge;
}

void FlexGrid::setMergeCol(int c, bool merge) {
    checkCol(c);
    cols_[c].merge = merge;
    repaint_();
}

void FlexGrid::setHighLight(int mode) { highLight_ = mode; repaint_(); }
void FlexGrid::setFocusRect(int mode) { focusRect_ = mode; repaint_(); }
void FlexGrid::setSelectionMode(int mode) { selectionMode_ = mode; repaint_(); }
void FlexGrid::setAllowUserResizing(int mode) { allowResizing_ = mode; }

void FlexGrid::setScrollBars(int mode) {
    scrollBars_ = mode;
    updateScrollBars();
}

void FlexGrid::setGridLines(bool on) { gridLines_ = on; repaint_(); }

void FlexGrid::setRedraw(bool on) {
    redraw_ = on;
    if (on) {
        updateScrollBars();
        viewport()->update();
    }
}

bool FlexGrid::TabStop() const { return focusPolicy() & Qt::TabFocus; }

void FlexGrid::setTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

// ---- painting ---------------------------------------------------------------------------------

int FlexGrid::effectiveAlignment(int r, int c) const {
    const CellFormat* f = formatOf(r, c);
    int a = f && f->align >= 0 ? f->align : -1;
    if (a < 0) a = (r < fixedRows_ || c < fixedCols_) ? FixedAlignment(c) : cols_.at(c).align;
    if (a == flexAlignGeneral || a < 0 || a > flexAlignGeneral)
        a = looksNumeric(rows_.at(r).text.at(c)) ? flexAlignRightCenter : flexAlignLeftCenter;
    return a;
}

bool FlexGrid::inSelection(int r, int c) const {
    if (highLight_ == flexHighlightNever) return false;
    if (highLight_ == flexHighlightWithFocus && !hasFocus()) return false;
    if (r < fixedRows_ || c < fixedCols_) return false;
    if (r == row_ && c == col_ && focusRect_ != 0) return false;
    const int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    const int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    const bool rowIn = r >= r0 && r <= r1;
    const bool colIn = c >= c0 && c <= c1;
    switch (selectionMode_) {
    case flexSelectionByRow: return rowIn;
    case flexSelectionByColumn: return colIn;
    default: return rowIn && colIn && (r0 != r1 || c0 != c1 || focusRect_ == 0);
    }
}

void FlexGrid::paintEvent(QPaintEvent*) {
    if (!redraw_) return;
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    p.fillRect(area, backColorBkg_);

    struct Span {
        int index;
        int pos;
        int size;
    };
    QVector<Span> rowsOnScreen;
    QVector<Span> colsOnScreen;
    int y = 0;
    for (int r = 0; r < fixedRows_ && y < area.height(); ++r) {
        rowsOnScreen.append({r, y, rowPx(r)});
        y += rowPx(r);
    }
    for (int r = topRow_; r < Rows() && y < area.height(); ++r) {
        rowsOnScreen.append({r, y, rowPx(r)});
        y += rowPx(r);
    }
    int x = 0;
    for (int c = 0; c < fixedCols_ && x < area.width(); ++c) {
        colsOnScreen.append({c, x, colPx(c)});
        x += colPx(c);
    }
    for (int c = leftCol_; c < Cols() && x < area.width(); ++c) {
        colsOnScreen.append({c, x, colPx(c)});
        x += colPx(c);
    }

    const QFont baseFont = font();
    for (const Span& rs : rowsOnScreen) {
        if (rs.size <= 0) continue;
        const int r = rs.index;
        const RowData& rd = rows_.at(r);
        const bool mergeRow = mergeCells_ != flexMergeNever && rd.merge;
        for (int i = 0; i < colsOnScreen.size(); ++i) {
            const Span& cs = colsOnScreen.at(i);
            if (cs.size <= 0) continue;
            const int c = cs.index;
            int width = cs.size;
            // A merged row shows neighbouring cells of equal text as one cell.
            if (mergeRow) {
                while (i + 1 < colsOnScreen.size() && rd.text.at(colsOnScreen.at(i + 1).index) == rd.text.at(c) &&
                       ((colsOnScreen.at(i + 1).index < fixedCols_) == (c < fixedCols_))) {
                    ++i;
                    width += colsOnScreen.at(i).size;
                }
            }
            const QRect cell(cs.pos, rs.pos, width, rs.size);
            const bool fixed = r < fixedRows_ || c < fixedCols_;
            const CellFormat* f = formatOf(r, c);
            const bool selected = inSelection(r, c);
            QColor back = fixed ? backColorFixed_ : backColor_;
            QColor fore = fixed ? foreColorFixed_ : foreColor_;
            if (f && f->back.isValid()) back = f->back;
            if (f && f->fore.isValid()) fore = f->fore;
            if (selected) {
                back = backColorSel_;
                fore = foreColorSel_;
            }
            p.fillRect(cell, back);
            const QString& text = rd.text.at(c);
            if (!text.isEmpty()) {
                if (f && (f->bold >= 0 || f->fontSize > 0)) {
                    QFont cf = baseFont;
                    if (f->bold >= 0) cf.setBold(f->bold > 0);
                    if (f->fontSize > 0) cf.setPointSizeF(f->fontSize);
                    p.setFont(cf);
                } else {
                    p.setFont(baseFont);
                }
                p.setPen(fore);
                p.drawText(cell.adjusted(kTextMargin, 0, -kTextMargin, 0),
                           int(qtAlignment(effectiveAlignment(r, c))) | Qt::TextSingleLine, text);
            }
            if (gridLines_) {
                p.setPen(fixed ? palette().color(QPalette::Shadow) : gridColor_);
                p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
                p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
            }
        }
    }

    if (hasFocus() && focusRect_ != 0 && row_ < Rows() && col_ < Cols() && row_ >= 0 && col_ >= 0) {
        const bool onScreen = (row_ < fixedRows_ || row_ >= topRow_) && (col_ < fixedCols_ || col_ >= leftCol_);
        if (onScreen) {
            const QRect cell(colX(col_), rowY(row_), colPx(col_), rowPx(row_));
            if (cell.intersects(area) && cell.width() > 0 && cell.height() > 0) {
                QStyleOptionFocusRect opt;
                opt.initFrom(this);
                opt.rect = cell.adjusted(1, 1, -2, -2);
                opt.backgroundColor = backColor_;
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
                if (focusRect_ == 2) {
                    p.setPen(QPen(foreColor_, 2));
                    p.drawRect(cell.adjusted(1, 1, -2, -2));
                }
            }
        }
    }
}

void FlexGrid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, std::max(maxTopRow(), fixedRows_)));
    updateScrollBars();
}

void FlexGrid::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        updateScrollBars();
        repaint_();
    }
}

// ---- input ---------------------------------------------------------------------------------------

QPoint FlexGrid::cellAt(const QPoint& widgetPos) const {
    const QPoint vp = widgetPos - viewport()->geometry().topLeft();
    if (!viewport()->rect().contains(vp)) return {-1, -1};
    int row = -1;
    int y = 0;
    for (int r = 0; r < fixedRows_ && row < 0; ++r) {
        if (vp.y() >= y && vp.y() < y + rowPx(r)) row = r;
        y += rowPx(r);
    }
    for (int r = topRow_; r < Rows() && row < 0 && y <= vp.y(); ++r) {
        if (vp.y() >= y && vp.y() < y + rowPx(r)) row = r;
        y += rowPx(r);
    }
    int col = -1;
    int x = 0;
    for (int c = 0; c < fixedCols_ && col < 0; ++c) {
        if (vp.x() >= x && vp.x() < x + colPx(c)) col = c;
        x += colPx(c);
    }
    for (int c = leftCol_; c < Cols() && col < 0 && x <= vp.x(); ++c) {
        if (vp.x() >= x && vp.x() < x + colPx(c)) col = c;
        x += colPx(c);
    }
    if (row < 0 || col < 0) return {-1, -1};
    return {col, row};
}

int FlexGrid::resizeColumnAt(const QPoint& vp) const {
    if (!(allowResizing_ & flexResizeColumns)) return -1;
    if (vp.y() >= fixedHeightPx()) return -1;
    int x = 0;
    auto check = [&](int c) -> bool {
        x += colPx(c);
        return std::abs(vp.x() - x) <= kResizeGrip;
    };
    for (int c = 0; c < fixedCols_; ++c)
        if (check(c)) return c;
    for (int c = leftCol_; c < Cols() && x <= vp.x() + kResizeGrip; ++c)
        if (check(c)) return c;
    return -1;
}

bool FlexGrid::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress &&
        ControlEvents::keyPressed(this, static_cast<QKeyEvent*>(e), [this](QKeyEvent* changed) { keyPressEvent(changed); }))
        return true;
    return QAbstractScrollArea::event(e);
}

void FlexGrid::keyPressEvent(QKeyEvent* e) {
    if (Rows() <= fixedRows_ || Cols() <= fixedCols_) {
        e->ignore();
        return;
    }
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // The point that moves: the current cell, or the selection's far corner with Shift.
    int r = shift ? rowSel_ : row_;
    int c = shift ? colSel_ : col_;
    auto nextCol = [&](int from, int step) {
        for (int i = from + step; i >= fixedCols_ && i < Cols(); i += step)
            if (colPx(i) > 0) return i;
        return from;
    };
    auto nextRow = [&](int from, int step) {
        for (int i = from + step; i >= fixedRows_ && i < Rows(); i += step)
            if (rowPx(i) > 0) return i;
        return from;
    };
    const int page = std::max(1, (viewport()->height() - fixedHeightPx()) / std::max(1, defaultRowPx()));
    switch (e->key()) {
    case Qt::Key_Left: c = nextCol(c, -1); break;
    case Qt::Key_Right: c = nextCol(c, 1); break;
    case Qt::Key_Up: r = nextRow(r, -1); break;
    case Qt::Key_Down: r = nextRow(r, 1); break;
    case Qt::Key_PageUp: r = std::max(fixedRows_, r - page); break;
    case Qt::Key_PageDown: r = std::min(Rows() - 1, r + page); break;
    case Qt::Key_Home:
        if (ctrl) r = fixedRows_;
        c = nextCol(fixedCols_ - 1, 1);
        break;
    case Qt::Key_End:
        if (ctrl) r = Rows() - 1;
        c = nextCol(Cols(), -1);
        break;
    default: e->ignore(); return;
    }
    r = std::clamp(r, fixedRows_, Rows() - 1);
    c = std::clamp(c, fixedCols_, Cols() - 1);
    if (shift) {
        rowSel_ = r;
        colSel_ = c;
        ensureVisible(r, c);
        repaint_();
        emit SelChange();
    } else {
        ensureVisible(r, c);
        moveCurrent(r, c);
    }
    e->accept();
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e) {
    if (!ControlEvents::keyReleased(this, e)) QAbstractScrollArea::keyReleaseEvent(e);
}

void FlexGrid::emitMouse(int which, QMouseEvent* e) {
    const QPoint wp = e->position().toPoint() + viewport()->geometry().topLeft();
    const int shift = KeyCodes::shiftState(e->modifiers());
    const double x = Twips::fromPixels(wp.x());
    const double y = Twips::fromPixels(wp.y());
    switch (which) {
    case 0: emit MouseDown(KeyCodes::buttonMask(e->button()), shift, x, y); break;
    case 1: emit MouseUp(KeyCodes::buttonMask(e->button()), shift, x, y); break;
    default: emit MouseMove(KeyCodes::buttonMask(e->buttons()), shift, x, y); break;
    }
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    const QPoint vp = e->position().toPoint();
    const QPoint cell = cellAt(vp + viewport()->geometry().topLeft());
    mouseRow_ = cell.y();
    mouseCol_ = cell.x();
    pressedButtons_ = e->buttons();
    if (e->button() == Qt::LeftButton) {
        const int rc = resizeColumnAt(vp);
        if (rc >= 0) {
            resizingCol_ = rc;
            resizeStartX_ = vp.x();
            resizeStartWidth_ = colPx(rc);
        } else if (mouseRow_ >= fixedRows_ && mouseCol_ >= fixedCols_) {
            if (e->modifiers() & Qt::ShiftModifier) {
                rowSel_ = mouseRow_;
                colSel_ = mouseCol_;
                repaint_();
                emit SelChange();
            } else {
                moveCurrent(mouseRow_, mouseCol_);
            }
        }
    }
    emitMouse(0, e);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
    const QPoint vp = e->position().toPoint();
    if (resizingCol_ >= 0) {
        const int px = std::max(0, resizeStartWidth_ + vp.x() - resizeStartX_);
        cols_[resizingCol_].width = Twips::fromPixels(px);
        updateScrollBars();
        repaint_();
        return;
    }
    const QPoint cell = cellAt(vp + viewport()->geometry().topLeft());
    mouseRow_ = cell.y();
    mouseCol_ = cell.x();
    viewport()->setCursor(resizeColumnAt(vp) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    if ((e->buttons() & Qt::LeftButton) && mouseRow_ >= fixedRows_ && mouseCol_ >= fixedCols_ &&
        (mouseRow_ != rowSel_ || mouseCol_ != colSel_)) {
        rowSel_ = mouseRow_;
        colSel_ = mouseCol_;
        repaint_();
        emit SelChange();
    }
    emitMouse(2, e);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
    const bool wasResizing = resizingCol_ >= 0;
    resizingCol_ = -1;
    emitMouse(1, e);
    const bool afterDouble = pressedButtons_ == Qt::NoButton;
    pressedButtons_ = e->buttons();
    if (e->button() == Qt::LeftButton && !wasResizing && !afterDouble) {
        emit Click();
        selectFloatingEditorText(this);
    }
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click: DblClick instead of MouseDown and Click.
    pressedButtons_ = Qt::NoButton;
    if (e->button() == Qt::LeftButton) emit DblClick();
}

void FlexGrid::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    repaint_();
    ControlEvents::focusIn(this, e);
}

void FlexGrid::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    repaint_();
    ControlEvents::focusOut(this, this, e);
}
