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
#include <QCursor>
#include <QLineEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QHelpEvent>
#include <QToolTip>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

#include <algorithm>
#include <utility>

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
// The most text widths a grid keeps (FlexGrid::textPx_) before it starts afresh.
constexpr qsizetype kKeptTextWidths = 4096;
constexpr int kResizeGrip = 3;
// A column given a width of this many pixels or fewer is hidden.
constexpr int kHiddenPx = 1;

// A text cut to `room` pixels keeps its first characters and ends in an
// ellipsis; one that fits is drawn whole.
QString fittedText(const QFontMetrics& fm, const QString& text, int room) {
    if (fm.horizontalAdvance(text) <= room) return text;
    return fm.elidedText(text, Qt::ElideRight, std::max(0, room));
}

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

// Sets the size (twips) of line `i` of `lines`, or of every line when `i` is
// -1; a negative size stands for the default.
template <class Line> void setLineSizes(QVector<Line>& lines, int i, int Line::*size, int twips) {
    const int value = twips < 0 ? -1 : twips;
    if (i == -1) {
        for (Line& line : lines)
            line.*size = value;
    } else {
        lines[i].*size = value;
    }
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

int FlexGrid::setColPx(int c) const {
    const int w = cols_.at(c).width;
    return w < 0 ? kDefaultColPx : Twips::toPixels(w);
}

int FlexGrid::colPx(int c) const {
    const int set = setColPx(c);
    // A hidden column stays hidden.
    if (set <= kHiddenPx) return set;
    return std::max(set, figureRoomPx(c));
}

bool FlexGrid::readsAsFigure(const QString& text) {
    QStringView t = QStringView(text).trimmed();
    if (t.size() > 3 && t.at(t.size() - 3).isSpace()) {
        const QStringView mark = t.right(2);
        if (mark.compare(u"Dr", Qt::CaseInsensitive) == 0 || mark.compare(u"Cr", Qt::CaseInsensitive) == 0)
            t = t.left(t.size() - 3).trimmed();
    }
    bool digit = false;
    for (const QChar ch : t) {
        if (ch.isSpace()) return false;
        if (ch.isDigit()) digit = true;
    }
    return digit;
}

bool FlexGrid::holdsFigure(int r, int c) const {
    checkRow(r);
    checkCol(c);
    if (r < fixedRows_) return false;
    const QString& text = rows_.at(r).text.at(c);
    if (text.isEmpty()) return false;
    const ColData& d = cols_.at(c);
    switch (d.kind) {
    case flexKindFigures: return true;
    case flexKindText: return false;
    default: break;
    }
    if (d.align >= flexAlignCenterTop && d.align <= flexAlignRightBottom) return true;
    return readsAsFigure(text);
}

int FlexGrid::textNeedPx(int r, int c) const {
    const QString& text = rows_.at(r).text.at(c);
    const CellFormat* f = formatOf(r, c);
    if (f && (f->bold >= 0 || f->fontSize > 0))
        return QFontMetrics(cellFont(r, c), this).horizontalAdvance(text) + 2 * kTextMargin;
    if (const auto kept = textPx_.constFind(text); kept != textPx_.constEnd()) return *kept;
    if (textPx_.size() >= kKeptTextWidths) textPx_.clear();
    const int px = fontMetrics().horizontalAdvance(text) + 2 * kTextMargin;
    textPx_.insert(text, px);
    return px;
}

int FlexGrid::figureRoomPx(int c) const {
    const ColData& d = cols_.at(c);
    if (d.figureStale) {
        d.figureStale = false;
        d.figurePx = 0;
        for (int r = fixedRows_; r < Rows(); ++r)
            if (holdsFigure(r, c)) d.figurePx = std::max(d.figurePx, textNeedPx(r, c));
    }
    return d.figurePx;
}

void FlexGrid::noteCell(int r, int c) {
    const ColData& d = cols_.at(c);
    if (d.figureStale || r < fixedRows_ || setColPx(c) <= kHiddenPx || !holdsFigure(r, c)) return;
    const int need = textNeedPx(r, c);
    if (need <= d.figurePx) return;
    d.figurePx = need;
    updateScrollBars();
}

void FlexGrid::rowLeaves(int r, int only) {
    if (r < fixedRows_) return;
    for (int c = only < 0 ? 0 : only; c < (only < 0 ? Cols() : only + 1); ++c) {
        const ColData& d = cols_.at(c);
        if (!d.figureStale && d.figurePx > 0 && holdsFigure(r, c) && textNeedPx(r, c) >= d.figurePx) d.figureStale = true;
    }
}

void FlexGrid::figuresStale(int c) {
    if (c >= 0) {
        cols_.at(c).figureStale = true;
        return;
    }
    for (const ColData& d : std::as_const(cols_)) d.figureStale = true;
}

// ---- the view's two directions ------------------------------------------------------

int FlexGrid::Axis::fixedPx() const {
    int total = 0;
    for (int i = 0; i < fixed; ++i)
        total += px(i);
    return total;
}

int FlexGrid::Axis::offset(int i) const {
    if (i < fixed) {
        int pos = 0;
        for (int k = 0; k < i; ++k)
            pos += px(k);
        return pos;
    }
    int pos = fixedPx();
    if (i >= first) {
        for (int k = first; k < i; ++k)
            pos += px(k);
    } else {
        for (int k = i; k < first; ++k)
            pos -= px(k);
    }
    return pos;
}

int FlexGrid::Axis::lastFirst() const {
    if (count <= fixed) return fixed;
    const int avail = room - fixedPx();
    int acc = 0;
    for (int i = count - 1; i >= fixed; --i) {
        acc += px(i);
        if (acc > avail) return std::min(i + 1, count - 1);
    }
    return fixed;
}

int FlexGrid::Axis::firstShowing(int i) const {
    if (i < fixed || i >= count) return first;
    if (i < first) return i;
    const int avail = room - fixedPx();
    int acc = 0;
    for (int k = i; k >= first; --k) {
        acc += px(k);
        if (acc > avail) return std::min(k + 1, i);
    }
    return first;
}

bool FlexGrid::Axis::shows(int i) const {
    if (i < fixed) return true;
    if (i < first) return false;
    int pos = fixedPx();
    for (int k = first; k < i; ++k) {
        pos += px(k);
        if (pos >= room) return false;
    }
    return pos < room;
}

int FlexGrid::Axis::lineAt(int pos) const {
    int line = -1;
    int start = 0;
    for (int i = 0; i < fixed && line < 0; ++i) {
        if (pos >= start && pos < start + px(i)) line = i;
        start += px(i);
    }
    for (int i = first; i < count && line < 0 && start <= pos; ++i) {
        if (pos >= start && pos < start + px(i)) line = i;
        start += px(i);
    }
    return line;
}

QVector<FlexGrid::Axis::Span> FlexGrid::Axis::spans() const {
    QVector<Span> out;
    int pos = 0;
    for (int i = 0; i < fixed && pos < room; ++i) {
        out.append({i, pos, px(i)});
        pos += px(i);
    }
    for (int i = first; i < count && pos < room; ++i) {
        out.append({i, pos, px(i)});
        pos += px(i);
    }
    return out;
}

FlexGrid::Axis FlexGrid::rowAxis() const {
    return {this, &FlexGrid::rowPx, Rows(), fixedRows_, topRow_, viewport()->height()};
}

FlexGrid::Axis FlexGrid::colAxis() const {
    return {this, &FlexGrid::colPx, Cols(), fixedCols_, leftCol_, viewport()->width()};
}

int FlexGrid::fixedHeightPx() const {
    return rowAxis().fixedPx();
}
int FlexGrid::fixedWidthPx() const {
    return colAxis().fixedPx();
}
int FlexGrid::rowY(int r) const {
    return rowAxis().offset(r);
}
int FlexGrid::colX(int c) const {
    return colAxis().offset(c);
}
int FlexGrid::maxTopRow() const {
    return rowAxis().lastFirst();
}
int FlexGrid::maxLeftCol() const {
    return colAxis().lastFirst();
}

void FlexGrid::ensureVisible(int r, int c) {
    scrollTo(rowAxis().firstShowing(r), colAxis().firstShowing(c));
}

void FlexGrid::scrollTo(int top, int left) {
    if (top == topRow_ && left == leftCol_) return;
    const QPoint before = currentCellCorner();
    const QList<QPointer<QWidget>> editors = editorsAt(before);
    const bool editing = focusStandsIn(editors, QApplication::focusWidget(), false);
    topRow_ = top;
    leftCol_ = left;
    const bool carried = carryEditors(editors, before);
    updateScrollBars();
    repaint_();
    emit Scroll();
    if (!carried && !currentCellWhole()) closeEditors(editors);
    // Where the editors put away now stand: on the cell as it was, or where it went.
    keepScrolledEditors(editors, carried ? currentCellCorner() : before);
    keepFocusOfScrolledEditors(editing);
}

QPoint FlexGrid::currentCellCorner() const {
    return viewport()->geometry().topLeft() + QPoint(colX(col_), rowY(row_));
}

QList<QWidget*> FlexGrid::floatingWidgets() const {
    QList<QWidget*> found;
    for (const QObject* holder : {static_cast<const QObject*>(this), static_cast<const QObject*>(viewport()),
                                  static_cast<const QObject*>(parentWidget())}) {
        if (!holder) continue;
        for (QObject* o : holder->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w != this && w != viewport() && !w->isWindow())
                found << w;
    }
    return found;
}

QList<QPointer<QWidget>> FlexGrid::editorsAt(const QPoint& corner) const {
    QList<QPointer<QWidget>> found;
    if (!isVisible() || row_ < fixedRows_ || col_ < fixedCols_) return found;
    const QPoint at = mapToGlobal(corner);
    const QList<QWidget*> candidates = floatingWidgets();
    for (QWidget* w : std::as_const(candidates))
        if (w->isVisible() && w->mapToGlobal(QPoint(0, 0)) == at) found << w;
    return found;
}

bool FlexGrid::currentCellWhole() const {
    // Whole, or when larger than the view, its corner.
    const QRect cell(currentCellCorner(), QSize(colPx(col_), rowPx(row_)));
    const QRect cells = viewport()->geometry().adjusted(fixedWidthPx(), fixedHeightPx(), 0, 0);
    const bool larger = cell.width() > cells.width() || cell.height() > cells.height();
    return cells.contains(cell) || (larger && cells.contains(cell.topLeft()));
}

bool FlexGrid::carryEditors(const QList<QPointer<QWidget>>& editors, const QPoint& before) {
    // The cell still on screen: its editors go where it went.
    if (!currentCellWhole()) return false;
    const QPoint by = currentCellCorner() - before;
    for (const QPointer<QWidget>& w : editors)
        if (w) w->move(w->pos() + by);
    return true;
}

void FlexGrid::closeEditors(const QList<QPointer<QWidget>>& editors) {
    for (const QPointer<QWidget>& w : editors)
        if (w && w->isVisible()) w->hide();
}

void FlexGrid::keepScrolledEditors(const QList<QPointer<QWidget>>& editors, const QPoint& standing) {
    QList<QPointer<QWidget>> away;
    for (const QPointer<QWidget>& w : editors)
        if (w && !w->isVisible()) away << w;
    if (away.isEmpty()) return;
    dropScrolledEditors();
    scrolledAway_ = away;
    awayRow_ = row_;
    awayCol_ = col_;
    awayCorner_ = standing;
    for (const QPointer<QWidget>& w : std::as_const(scrolledAway_)) w->installEventFilter(this);
}

void FlexGrid::keepFocusOfScrolledEditors(bool editing) {
    if (!editing || !holdsScrolledEditors() || hasFocus() || !isEnabled() || !isVisible()) return;
    // Nothing else took it on purpose: the focus an editor put away gave up
    // (to the next control of the window, a button, a list) comes back to its
    // grid, so that the next key leaves the cell instead of pressing Save.
    if (!focusStandsIn(scrolledAway_, QApplication::focusWidget(), false)) setFocus(Qt::OtherFocusReason);
}

void FlexGrid::dropScrolledEditors() {
    for (const QPointer<QWidget>& w : std::as_const(scrolledAway_))
        if (w) w->removeEventFilter(this);
    scrolledAway_.clear();
    awayRow_ = awayCol_ = -1;
}

bool FlexGrid::bringBackScrolledEditors() {
    if (scrolledAway_.isEmpty()) return false;
    const QList<QPointer<QWidget>> away = scrolledAway_;
    const bool here = awayRow_ == row_ && awayCol_ == col_;
    const QPoint standing = awayCorner_;
    dropScrolledEditors();
    if (!here) return false;
    // The cell comes into view again and its editors stand on it, so that a
    // figure its validation refuses shows where it belongs.
    if (isVisible()) ensureVisible(row_, col_);
    const QPoint by = currentCellCorner() - standing;
    bool back = false;
    for (const QPointer<QWidget>& w : away)
        if (w && !w->isVisible()) {
            w->move(w->pos() + by);
            w->setVisible(true);
            back = true;
        }
    return back;
}

bool FlexGrid::holdsScrolledEditors() const {
    if (awayRow_ != row_ || awayCol_ != col_) return false;
    for (const QPointer<QWidget>& w : scrolledAway_)
        if (w && !w->isVisible()) return true;
    return false;
}

QList<QWidget*> FlexGrid::heldScrolledEditors() const {
    QList<QWidget*> held;
    if (awayRow_ != row_ || awayCol_ != col_) return held;
    for (const QPointer<QWidget>& w : scrolledAway_)
        if (w && !w->isVisible()) held << w;
    return held;
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* e) {
    // An editor kept from a scroll shown again by its window is the window's once more.
    if (e->type() == QEvent::Show && !scrolledAway_.isEmpty())
        for (const QPointer<QWidget>& w : std::as_const(scrolledAway_))
            if (w == watched) {
                dropScrolledEditors();
                break;
            }
    return QAbstractScrollArea::eventFilter(watched, e);
}

void FlexGrid::updateScrollBars() {
    syncingScroll_ = true;
    const Qt::ScrollBarPolicy v =
        scrollBars_ & flexScrollBarVertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    const Qt::ScrollBarPolicy h =
        scrollBars_ & flexScrollBarHorizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    // Setting a policy lays the bars out again as their ranges stand. While
    // neither the policies nor the ranges changed since the last time, the bars
    // stand so already (a resize or a change of style lays them out of itself),
    // and the policies are left alone.
    QScrollBar* const vBar = verticalScrollBar();
    QScrollBar* const hBar = horizontalScrollBar();
    const bool laidOut = isVisible() && v == verticalScrollBarPolicy() && h == horizontalScrollBarPolicy() &&
                         vBar->minimum() == 0 && hBar->minimum() == 0 && vBar->maximum() == laidRowsMax_ &&
                         hBar->maximum() == laidColsMax_;
    if (!laidOut) {
        setVerticalScrollBarPolicy(v);
        setHorizontalScrollBarPolicy(h);
        const bool shown = isVisible();
        laidRowsMax_ = shown ? vBar->maximum() : -1;
        laidColsMax_ = shown ? hBar->maximum() : -1;
    }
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
    const QPoint before = currentCellCorner();
    const QList<QPointer<QWidget>> editors = editorsAt(before);
    const bool editing = focusStandsIn(editors, QApplication::focusWidget(), false);
    topRow_ = top;
    leftCol_ = left;
    const bool carried = carryEditors(editors, before);
    repaint_();
    emit Scroll();
    if (!carried && !currentCellWhole()) closeEditors(editors);
    // Where the editors put away now stand: on the cell as it was, or where it went.
    keepScrolledEditors(editors, carried ? currentCellCorner() : before);
    keepFocusOfScrolledEditors(editing);
}

void FlexGrid::repaint_() {
    if (redraw_) viewport()->update();
    followCellSoon();
}

void FlexGrid::followCellSoon() {
    if (followPending_) return;
    followPending_ = true;
    QMetaObject::invokeMethod(this, &FlexGrid::editorsFollowCell, Qt::QueuedConnection);
}

bool FlexGrid::noteCellStanding(QPoint& corner, QSize& size) {
    QWidget* const top = window();
    if (!isVisible() || row_ < fixedRows_ || col_ < fixedCols_ || row_ >= Rows() || col_ >= Cols()) {
        followRow_ = followCol_ = -1;
        return false;
    }
    const bool sameCell = followRow_ == row_ && followCol_ == col_;
    corner = std::exchange(followCorner_, mapTo(top, currentCellCorner()));
    size = std::exchange(followSize_, QSize(colPx(col_), rowPx(row_)));
    followRow_ = row_;
    followCol_ = col_;
    return sameCell;
}

void FlexGrid::editorsFollowCell() {
    followPending_ = false;
    QWidget* const top = window();
    QPoint was;
    QSize wasSize;
    const bool sameCell = noteCellStanding(was, wasSize);
    const QPoint now = followCorner_;
    const QSize size = followSize_;
    if (!sameCell || (now == was && size == wasSize)) return;
    const QList<QWidget*> candidates = floatingWidgets();
    for (QWidget* w : std::as_const(candidates)) {
        if (!w->isVisible() || w->window() != top || w->mapTo(top, QPoint(0, 0)) != was) continue;
        QRect at(w->parentWidget()->mapFrom(top, now), w->size());
        if (w->width() == wasSize.width()) at.setWidth(size.width());
        if (w->height() == wasSize.height()) at.setHeight(size.height());
        w->setGeometry(at);
    }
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
    // The leaving may bring an editor a scroll put away back onto its cell,
    // scrolling that cell into view: the cell moved to comes into view again.
    const bool heldEditors = !scrolledAway_.isEmpty();
    emit LeaveCell();
    dropScrolledEditors();
    row_ = r;
    col_ = c;
    if (!keepSelection) {
        rowSel_ = r;
        colSel_ = c;
    }
    if (heldEditors && isVisible()) ensureVisible(r, c);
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
    dropScrolledEditors();
    if (n < oldCount) {
        // Most rows going: the rest are measured again, which is the lesser work.
        if (oldCount - n > n) {
            figuresStale();
        } else {
            for (int r = std::max(n, fixedRows_); r < oldCount; ++r) rowLeaves(r);
        }
        rows_.resize(n);
    } else {
        rows_.reserve(n);
        for (int i = oldCount; i < n; ++i) rows_.append(makeRow());
    }
    if (fixedRows_ > n) fixedRows_ = n;
    row_ = newRow;
    rowSel_ = std::min(rowSel_, std::max(0, n - 1));
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, maxTopRow()));
    settleLines(moves);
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
    settleLines(moves);
}

void FlexGrid::settleLines(bool moved) {
    updateScrollBars();
    repaint_();
    if (moved) {
        emit EnterCell();
        selectFloatingEditorText(this);
        emit RowColChange();
    }
}

void FlexGrid::setFixedRows(int n) {
    if (n < 0 || n > Rows()) throw ControlError(30011, QStringLiteral("Invalid FixedRows value"));
    // An unscrolled view stays unscrolled: its first row follows the fixed rows.
    if (topRow_ == fixedRows_) topRow_ = n;
    if (n != fixedRows_) figuresStale();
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
    moveSelectionEnd(rowSel_, r);
}

void FlexGrid::setColSel(int c) {
    checkCol(c);
    moveSelectionEnd(colSel_, c);
}

void FlexGrid::moveSelectionEnd(int& end, int to) {
    if (to == end) return;
    end = to;
    repaint_();
    emit SelChange();
}

void FlexGrid::setTopRow(int r) {
    checkRow(r);
    scrollTo(std::clamp(r, fixedRows_, std::max(fixedRows_, maxTopRow())), leftCol_);
}

void FlexGrid::setLeftCol(int c) {
    checkCol(c);
    scrollTo(topRow_, std::clamp(c, fixedCols_, std::max(fixedCols_, maxLeftCol())));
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
    // The widest figure replaced: the column measures its figures again.
    if (!rows_.at(r).text.at(c).isEmpty() && rows_.at(r).text.at(c) != text) rowLeaves(r, c);
    rows_[r].text[c] = text;
    noteCell(r, c);
    repaint_();
}

QString FlexGrid::rowKey(int r) const {
    checkRow(r);
    return rows_.at(r).key;
}

void FlexGrid::setRowKey(int r, const QString& key) {
    checkRow(r);
    rows_[r].key = key;
}

QString FlexGrid::Text() const { return TextMatrix(row_, col_); }

void FlexGrid::setText(const QString& text) { setTextMatrix(row_, col_, text); }

void FlexGrid::AddItem(const QString& item, int index) {
    if (index < -1 || index > Rows()) throw ControlError(30009, QStringLiteral("Invalid Row value"));
    RowData d = makeRow();
    const QStringList parts = item.split(QLatin1Char('\t'));
    for (int c = 0; c < Cols() && c < parts.size(); ++c) d.text[c] = parts.at(c);
    const int at = index == -1 ? Rows() : index;
    dropScrolledEditors();
    rows_.insert(at, std::move(d));
    for (int c = 0; c < Cols(); ++c)
        if (!rows_.at(at).text.at(c).isEmpty()) noteCell(at, c);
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
    dropScrolledEditors();
    rowLeaves(index);
    rows_.removeAt(index);
    row_ = newRow;
    rowSel_ = std::min(rowSel_, n - 1);
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, maxTopRow()));
    settleLines(moves);
}

void FlexGrid::Clear() {
    dropScrolledEditors();
    for (RowData& d : rows_) {
        for (QString& t : d.text) t.clear();
        d.fmt.clear();
        d.key.clear();
    }
    for (ColData& d : cols_) {
        d.figurePx = 0;
        d.figureStale = false;
    }
    updateScrollBars();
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
                if (cols_[c].align != align) figuresStale(c);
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

int FlexGrid::ColWidthSet(int c) const {
    checkCol(c);
    const int w = cols_.at(c).width;
    return w < 0 ? Twips::fromPixels(kDefaultColPx) : w;
}

int FlexGrid::ColWidth(int c) const {
    const int set = ColWidthSet(c);
    const int px = colPx(c);
    return px > setColPx(c) ? Twips::fromPixels(px) : set;
}

void FlexGrid::setColWidth(int c, int twips) {
    if (c != -1) checkCol(c);
    // A hidden column measured nothing: shown again, it measures its figures.
    for (int i = c == -1 ? 0 : c; i < (c == -1 ? Cols() : c + 1); ++i)
        if (setColPx(i) <= kHiddenPx) figuresStale(i);
    setLineSizes(cols_, c, &ColData::width, twips);
    updateScrollBars();
    repaint_();
}

int FlexGrid::ColKind(int c) const {
    checkCol(c);
    return cols_.at(c).kind;
}

void FlexGrid::setColKind(int c, int kind) {
    if (c != -1) checkCol(c);
    for (int i = c == -1 ? 0 : c; i < (c == -1 ? Cols() : c + 1); ++i) cols_[i].kind = kind;
    figuresStale(c);
    updateScrollBars();
    repaint_();
}

int FlexGrid::RowHeight(int r) const {
    checkRow(r);
    const int h = rows_.at(r).height;
    return h < 0 ? Twips::fromPixels(defaultRowPx()) : h;
}

void FlexGrid::setRowHeight(int r, int twips) {
    if (r != -1) checkRow(r);
    setLineSizes(rows_, r, &RowData::height, twips);
    updateScrollBars();
    repaint_();
}

void FlexGrid::showCurrentCell() {
    checkRow(row_);
    checkCol(col_);
    if (isVisible()) ensureVisible(row_, col_);
}

int FlexGrid::CellLeft() {
    showCurrentCell();
    // Whatever is placed on the cell now stands where it stands now.
    QPoint corner;
    QSize size;
    noteCellStanding(corner, size);
    return Twips::fromPixels(viewport()->geometry().x() + colX(col_));
}

int FlexGrid::CellTop() {
    showCurrentCell();
    return Twips::fromPixels(viewport()->geometry().y() + rowY(row_));
}

int FlexGrid::CellWidth() {
    showCurrentCell();
    return Twips::fromPixels(colPx(col_));
}

int FlexGrid::CellHeight() {
    showCurrentCell();
    return Twips::fromPixels(rowPx(row_));
}

bool FlexGrid::RowIsVisible(int r) const {
    checkRow(r);
    return rowAxis().shows(r);
}

bool FlexGrid::ColIsVisible(int c) const {
    checkCol(c);
    return colAxis().shows(c);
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
    figuresStale(c);
    updateScrollBars();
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

template <class T>
T FlexGrid::formatField(int r, int c, T CellFormat::*field, T none) const {
    const CellFormat* f = checkedFormatOf(r, c);
    return f ? f->*field : none;
}

template <class T>
void FlexGrid::setFormatField(int r, int c, T CellFormat::*field, T value) {
    formatFor(r, c)->*field = value;
    repaint_();
}

int FlexGrid::cellAlignmentAt(int r, int c) const { return formatField(r, c, &CellFormat::align, qint8(-1)); }

void FlexGrid::setCellAlignmentAt(int r, int c, int alignment) {
    setFormatField(r, c, &CellFormat::align, qint8(alignment));
}

QColor FlexGrid::cellBackColorAt(int r, int c) const {
    return formatField(r, c, &CellFormat::back, QColor());
}

void FlexGrid::setCellBackColorAt(int r, int c, const QColor& color) {
    setFormatField(r, c, &CellFormat::back, color);
}

QColor FlexGrid::cellForeColorAt(int r, int c) const {
    return formatField(r, c, &CellFormat::fore, QColor());
}

void FlexGrid::setCellForeColorAt(int r, int c, const QColor& color) {
    setFormatField(r, c, &CellFormat::fore, color);
}

bool FlexGrid::cellFontBoldAt(int r, int c) const {
    return formatField(r, c, &CellFormat::bold, qint8(-1)) > 0;
}

void FlexGrid::setCellFontBoldAt(int r, int c, bool bold) {
    setFormatField(r, c, &CellFormat::bold, qint8(bold ? 1 : 0));
    noteCell(r, c);
}

double FlexGrid::cellFontSizeAt(int r, int c) const {
    const float size = formatField(r, c, &CellFormat::fontSize, 0.0f);
    return size > 0 ? size : font().pointSizeF();
}

void FlexGrid::setCellFontSizeAt(int r, int c, double points) {
    setFormatField(r, c, &CellFormat::fontSize, float(points));
    noteCell(r, c);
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

    using Span = Axis::Span;
    const QVector<Span> rowsOnScreen = rowAxis().spans();
    const QVector<Span> colsOnScreen = colAxis().spans();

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
                const QFont cf = (f && (f->bold >= 0 || f->fontSize > 0)) ? cellFont(r, c) : baseFont;
                p.setFont(cf);
                p.setPen(fore);
                const QRect room = cell.adjusted(kTextMargin, 0, -kTextMargin, 0);
                const QString shown = fittedText(QFontMetrics(cf, this), text, room.width());
                // A cut text starts at the cell's left edge whatever its alignment.
                int align = int(qtAlignment(effectiveAlignment(r, c)));
                if (shown != text) align = (align & ~int(Qt::AlignHorizontal_Mask)) | Qt::AlignLeft;
                p.drawText(room, align | Qt::TextSingleLine, shown);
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

QFont FlexGrid::cellFont(int r, int c) const {
    QFont cf = font();
    if (const CellFormat* f = formatOf(r, c)) {
        if (f->bold >= 0) cf.setBold(f->bold > 0);
        if (f->fontSize > 0) cf.setPointSizeF(f->fontSize);
    }
    return cf;
}

int FlexGrid::textRoomPx(int r, int c) const {
    int width = colPx(c);
    const RowData& rd = rows_.at(r);
    if (mergeCells_ != flexMergeNever && rd.merge) {
        // As the paint merges: the cell begins its run when its left neighbour
        // differs; the run goes on over equal neighbours of the same kind.
        const bool fixed = c < fixedCols_;
        for (int n = c + 1; n < Cols() && rd.text.at(n) == rd.text.at(c) && (n < fixedCols_) == fixed; ++n)
            width += colPx(n);
    }
    return width - 2 * kTextMargin;
}

QString FlexGrid::shownText(int r, int c) const {
    checkRow(r);
    checkCol(c);
    const QString& text = rows_.at(r).text.at(c);
    if (text.isEmpty()) return text;
    return fittedText(QFontMetrics(cellFont(r, c), this), text, textRoomPx(r, c));
}

bool FlexGrid::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QPoint at = cellAt(viewport()->mapTo(this, help->pos()));
        if (at.x() >= 0 && at.y() >= 0) {
            const QString& text = rows_.at(at.y()).text.at(at.x());
            if (!text.isEmpty() && shownText(at.y(), at.x()) != text) {
                QToolTip::showText(help->globalPos(), text, viewport());
                return true;
            }
        }
        if (toolTip().isEmpty()) {
            QToolTip::hideText();
            e->ignore();
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void FlexGrid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, std::max(maxTopRow(), fixedRows_)));
    updateScrollBars();
    followCellSoon();
}

void FlexGrid::moveEvent(QMoveEvent* e) {
    QAbstractScrollArea::moveEvent(e);
    followCellSoon();
}

void FlexGrid::showEvent(QShowEvent* e) {
    QAbstractScrollArea::showEvent(e);
    followCellSoon();
}

void FlexGrid::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        // A text's width holds for one font (a screen of another resolution changes it too).
        textPx_.clear();
        figuresStale();
        updateScrollBars();
        repaint_();
    }
}

// ---- input ---------------------------------------------------------------------------------------

QPoint FlexGrid::cellAt(const QPoint& widgetPos) const {
    const QPoint vp = widgetPos - viewport()->geometry().topLeft();
    if (!viewport()->rect().contains(vp)) return {-1, -1};
    const int row = rowAxis().lineAt(vp.y());
    const int col = colAxis().lineAt(vp.x());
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
    bool answered = false;
    const bool focusPending = std::exchange(mouseFocusPending_, false);
    const bool plainPress = e->button() == Qt::LeftButton && resizeColumnAt(vp) < 0;
    // A press on the grid's blank part, past its last row or column, that gave
    // the grid the focus is no click on a cell; a press on the current cell
    // while the editors a scroll put away hold what was typed there brings them
    // back onto it. Either way the editor a window floats over the current
    // cell takes the focus with what it holds (entering the cell again would
    // load the editor afresh from the cell), and the click goes no further.
    if (plainPress && ((focusPending && cell == QPoint(-1, -1)) ||
                       (cell == QPoint(col_, row_) && holdsScrolledEditors() && bringBackScrolledEditors())) &&
        focusOpenEditor()) {
        pressToEditor_ = true;
        return;
    }
    // The click has been answered by the window's GotFocus: its press moves nothing.
    if (focusPending) answered = takeMouseFocus();
    if (e->button() == Qt::LeftButton) {
        const int rc = resizeColumnAt(vp);
        if (rc >= 0) {
            resizingCol_ = rc;
            resizeStartX_ = vp.x();
            resizeStartWidth_ = colPx(rc);
        } else if (mouseRow_ >= fixedRows_ && mouseCol_ >= fixedCols_ && !answered) {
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
    if (std::exchange(pressToEditor_, false)) return;  // the editor took the focus: no click on a cell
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
    // A click on the grid's scroll bars is no click on a cell: the editor a
    // window floats over the current cell keeps the focus.
    if (e->reason() == Qt::MouseFocusReason) {
        const QPoint at = mapFromGlobal(QCursor::pos());
        if (rect().contains(at) && !viewport()->geometry().contains(at) && focusOpenEditor()) return;
    }
    // A click's press, which comes next, decides what the focus is: on a cell
    // the window takes the grid's focus then (GotFocus), on the grid's blank
    // part the open editor takes it back. A press that never comes leaves the
    // grid its focus as the event loop goes on.
    if (e->reason() == Qt::MouseFocusReason) {
        mouseFocusPending_ = true;
        QTimer::singleShot(0, this, [this] {
            if (std::exchange(mouseFocusPending_, false) && hasFocus()) (void)takeMouseFocus();
        });
        return;
    }
    ControlEvents::focusIn(this, e);
}

bool FlexGrid::focusOpenEditor() {
    for (const QPointer<QWidget>& editor : editorsAt(currentCellCorner()))
        if (editor && editor->isEnabled() && editor->focusPolicy() != Qt::NoFocus) {
            editor->setFocus(Qt::OtherFocusReason);
            return true;
        }
    return false;
}

bool FlexGrid::takeMouseFocus() {
    const int row = row_;
    const int col = col_;
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    ControlEvents::focusIn(this, &in);
    // The window, entering the current cell, has moved on from it (a look-up
    // opened there took a pick): the click has been answered.
    return row_ != row || col_ != col;
}

void FlexGrid::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    repaint_();
    ControlEvents::focusOut(this, this, e);
}
