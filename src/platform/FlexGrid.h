#pragma once

#include "platform/TabStopAndTag.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>

// The flexible grid: a table of text cells with fixed (heading) rows and columns
// at the top and left, one current cell and a selected range, as the program's
// windows use it for entry and display grids. It takes no typing itself; entry
// windows float their own editors over the current cell (CellLeft, CellTop,
// CellWidth, CellHeight). Such an editor (shown, its top left corner on the
// cell's) moves with its cell as the view scrolls, or is hidden once the cell
// is out of view; a click on the scroll bars leaves the focus in it.
//
// Rows and columns count from 0; the fixed rows and columns come first. Sizes and
// positions are in twips. The grid holds plain text per cell and paints only the
// rows on screen, so it stays fast with tens of thousands of rows.
//
// Cell changes: whenever the current cell changes, whether the user clicks or
// moves with the keys or code sets Row or Col (or a change of Rows moves it),
// the grid raises LeaveCell while the old cell is still current, then EnterCell
// and RowColChange once the new cell is current, all before the change returns.
// Setting Row or Col to the value it already has raises nothing.
//
// Requests outside the grid (a row or column that does not exist, removing a
// fixed row or the last non-fixed row) throw ControlError.
//
// Two entry rules live there for every window: an editor a window floats over the grid cell it enters
// (text box, pick list, editable combo box) starts with its text selected (`FlexGrid`, after `EnterCell`
// and `Click`; a window that opens its editor after moving the cell calls `selectEditorText`,
// `platform/GridEditors.h`), and so does the first click into an editor covering its cell
// (`selectOnFirstClick`), so typing replaces the cell's text. The grid also keeps those editors with their
// cell: when the view scrolls (scroll bars, wheel or code) an editor lying on the current cell's corner
// moves with the cell, or, once the cell is no longer whole on screen, is hidden after the window's own
// Scroll handling (which may put it away in its own way first); a click on the grid's scroll bars leaves
// the focus in that editor; and a click that gave the grid the focus, where the window's entry of the
// current cell moved on (a look-up opened there took a pick and went on to the amount), moves the current
// cell no more, so one pick is one pick (`FlexGrid::carryEditors`, `focusInEvent`).
//
// A figure, a code or a date shows whole: a column that holds them widens to
// the widest of them it holds (each cell measured in its own font), as it is
// filled, whenever a text is set (a save, a recall, a line typed), and goes
// back to the width it was given once its rows are cleared or removed. The
// width a column was given (by the window's code, a layout stored for the
// window, or the user dragging its edge) stays as the least it shows; a
// figure wider than that widens it all the same. `ColWidth`, `CellWidth` and
// every position follow the width shown; `ColWidthSet` reads the width given,
// which is what a window stores. A hidden column (a width under two pixels)
// stays hidden. The heading rows take no part: their captions keep the
// widths the format gives.
//
// What a column holds is told by what the grids already carry: a column
// aligned right or centre holds figures (every text in it widens it); in any
// other column (aligned left, or by the general alignment that puts numbers
// right), a text widens it when it reads as a figure, a code or a date
// (`readsAsFigure`: it holds a digit and no space, an amount's "Dr" or "Cr"
// aside: "85.0000", "(576.00)", "8904567123450", "AM01", "Sep/2027",
// "31/12/2026", "10's"). A window may say what a column holds outright
// (`setColKind`): `flexKindFigures` for a column of codes or dates whatever
// they read, `flexKindText` for free text that never widens.
//
// Free text (a name, a narration, a remark: words with spaces between) wider
// than its cell is drawn from its first character and ends in an ellipsis
// ("PARACETAMOL 500 MG TAB…"), whatever the alignment, so a cut is plain to
// see (Qt's own item views cut the same way). Resting the mouse on such a cell
// shows its whole text as a tip; an editor floated over the cell is given the
// cell's whole text by its window. `shownText` is what a cell draws.
class FlexGrid : public QAbstractScrollArea, public TabStopAndTag<FlexGrid> {
    Q_OBJECT
    Q_PROPERTY(int Rows READ Rows WRITE setRows)
    Q_PROPERTY(int Cols READ Cols WRITE setCols)
    Q_PROPERTY(int Row READ Row WRITE setRow)
    Q_PROPERTY(int Col READ Col WRITE setCol)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)

public:
    // Cell alignment codes.
    enum Alignment : int {
        flexAlignLeftTop = 0,
        flexAlignLeftCenter = 1,
        flexAlignLeftBottom = 2,
        flexAlignCenterTop = 3,
        flexAlignCenterCenter = 4,
        flexAlignCenterBottom = 5,
        flexAlignRightTop = 6,
        flexAlignRightCenter = 7,
        flexAlignRightBottom = 8,
        flexAlignGeneral = 9,  // numbers right, other text left
    };
    enum MergeMode : int { flexMergeNever = 0, flexMergeFree = 1, flexMergeRestrictRows = 2, flexMergeRestrictColumns = 3, flexMergeRestrictAll = 4 };
    enum HighLightMode : int { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };
    enum SelectionMode : int { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
    enum ResizeMode : int { flexResizeNone = 0, flexResizeColumns = 1, flexResizeRows = 2, flexResizeBoth = 3 };
    enum ScrollBarsMode : int { flexScrollBarNone = 0, flexScrollBarHorizontal = 1, flexScrollBarVertical = 2, flexScrollBarBoth = 3 };
    // What a column holds (see the opening comment).
    enum ColumnKind : int { flexKindByAlignment = 0, flexKindFigures = 1, flexKindText = 2 };

    // Whether a text reads as a figure, a code or a date: it holds a digit and,
    // but for a trailing "Dr" or "Cr", no space.
    static bool readsAsFigure(const QString& text);

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // ---- size ------------------------------------------------------------------
    int Rows() const { return int(rows_.size()); }
    void setRows(int n);
    int Cols() const { return int(cols_.size()); }
    void setCols(int n);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    // ---- current cell, selection, scrolling ----------------------------------------
    int Row() const { return row_; }
    void setRow(int r);
    int Col() const { return col_; }
    void setCol(int c);
    // The other corner of the selected range (equal to Row/Col when one cell is
    // selected). Setting Row or Col collapses the range to the current cell.
    int RowSel() const { return rowSel_; }
    void setRowSel(int r);
    int ColSel() const { return colSel_; }
    void setColSel(int c);
    // The first non-fixed row and column on screen.
    int TopRow() const { return topRow_; }
    void setTopRow(int r);
    int LeftCol() const { return leftCol_; }
    void setLeftCol(int c);
    // The cell under the mouse at the last mouse event (-1 outside the cells).
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // ---- text ------------------------------------------------------------------
    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& text);
    // The current cell's text.
    QString Text() const;
    void setText(const QString& text);
    // A text kept with a data row and shown nowhere (the stored key of the record
    // the row was filled from, or what else a window keeps with the row): it moves with its row when rows are added or
    // removed, and a new row, a row added by AddItem and every row after Clear
    // have none.
    QString rowKey(int r) const;
    void setRowKey(int r, const QString& key);
    // Adds a row holding the tab-separated texts of `item` (first column first),
    // at `index` or, with -1, after the last row.
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    // Empties every cell (fixed ones included) and drops cell formats; the rows,
    // columns and sizes stay.
    void Clear();
    // Column headings, widths and alignments in one text: fields separated by "|";
    // a field may start with "<" (left), "^" (centre) or ">" (right). Text after
    // ";" gives the headings of the rows. Sets Cols (and Rows) to the fields given.
    QString FormatString() const { return formatString_; }
    void setFormatString(const QString& format);

    // ---- sizes and positions (twips) --------------------------------------------
    // The width the column shows: the width it was given, or wider where its
    // figures need it.
    int ColWidth(int c) const;
    // The width the column was given (by code, a stored layout or the user).
    int ColWidthSet(int c) const;
    // c == -1 sets every column. A width of 0 hides the column.
    void setColWidth(int c, int twips);
    int ColKind(int c) const;
    void setColKind(int c, int kind);  // c == -1: every column
    // Whether cell (r, c) holds a text its column widens to show whole.
    bool holdsFigure(int r, int c) const;
    int RowHeight(int r) const;
    void setRowHeight(int r, int twips);  // r == -1: every row
    // The current cell's place inside the grid (from the grid's outer top-left
    // corner) and size. Reading them first scrolls the current cell into view.
    int CellLeft();
    int CellTop();
    int CellWidth();
    int CellHeight();
    bool RowIsVisible(int r) const;
    bool ColIsVisible(int c) const;

    // ---- alignment, colours, fonts ----------------------------------------------
    int ColAlignment(int c) const;
    void setColAlignment(int c, int alignment);  // c == -1: every column
    int FixedAlignment(int c) const;
    void setFixedAlignment(int c, int alignment);
    // The current cell's own alignment (-1 when it follows its column).
    int CellAlignment() const { return cellAlignmentAt(row_, col_); }
    void setCellAlignment(int alignment) { setCellAlignmentAt(row_, col_, alignment); }
    int cellAlignmentAt(int r, int c) const;
    void setCellAlignmentAt(int r, int c, int alignment);

    QColor CellBackColor() const { return cellBackColorAt(row_, col_); }
    void setCellBackColor(const QColor& color) { setCellBackColorAt(row_, col_, color); }
    QColor CellForeColor() const { return cellForeColorAt(row_, col_); }
    void setCellForeColor(const QColor& color) { setCellForeColorAt(row_, col_, color); }
    bool CellFontBold() const { return cellFontBoldAt(row_, col_); }
    void setCellFontBold(bool bold) { setCellFontBoldAt(row_, col_, bold); }
    double CellFontSize() const { return cellFontSizeAt(row_, col_); }
    void setCellFontSize(double points) { setCellFontSizeAt(row_, col_, points); }
    // An invalid colour means the cell follows the grid's colours.
    QColor cellBackColorAt(int r, int c) const;
    void setCellBackColorAt(int r, int c, const QColor& color);
    QColor cellForeColorAt(int r, int c) const;
    void setCellForeColorAt(int r, int c, const QColor& color);
    bool cellFontBoldAt(int r, int c) const;
    void setCellFontBoldAt(int r, int c, bool bold);
    double cellFontSizeAt(int r, int c) const;
    void setCellFontSizeAt(int r, int c, double points);

    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor& c);
    QColor ForeColor() const { return foreColor_; }
    void setForeColor(const QColor& c);
    QColor BackColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(const QColor& c);
    QColor ForeColorFixed() const { return foreColorFixed_; }
    void setForeColorFixed(const QColor& c);
    QColor BackColorSel() const { return backColorSel_; }
    void setBackColorSel(const QColor& c);
    QColor ForeColorSel() const { return foreColorSel_; }
    void setForeColorSel(const QColor& c);
    QColor BackColorBkg() const { return backColorBkg_; }
    void setBackColorBkg(const QColor& c);
    QColor GridColor() const { return gridColor_; }
    void setGridColor(const QColor& c);

    // ---- behaviour ----------------------------------------------------------------
    int MergeCells() const { return mergeCells_; }
    void setMergeCells(int mode);
    bool MergeRow(int r) const;
    void setMergeRow(int r, bool merge);
    bool MergeCol(int c) const;
    void setMergeCol(int c, bool merge);
    int HighLight() const { return highLight_; }
    void setHighLight(int mode);
    int FocusRect() const { return focusRect_; }
    void setFocusRect(int mode);  // 0 none, 1 light, 2 heavy
    int SelectionMode() const { return selectionMode_; }
    void setSelectionMode(int mode);
    int AllowUserResizing() const { return allowResizing_; }
    void setAllowUserResizing(int mode);
    int ScrollBars() const { return scrollBars_; }
    void setScrollBars(int mode);
    bool GridLines() const { return gridLines_; }
    void setGridLines(bool on);
    // While false, the grid does not repaint (for filling many cells).
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    // The cell at a point of the widget (pixels), or {-1, -1}.
    QPoint cellAt(const QPoint& widgetPos) const;
    // The text cell (r, c) draws at its present width and font: its whole
    // text when it fits, else its leading part and an ellipsis.
    QString shownText(int r, int c) const;

    // The editors a scroll hid while they lay open on the current cell (by the
    // window's own Scroll handling, or by the grid once the cell left the view)
    // are kept with that cell, holding what was typed: a scroll alone writes
    // nothing. Called first thing where a window leaves the cell (its LeaveCell
    // handling, Save), this scrolls the cell into view and shows them again on
    // it, so that the window's own leaving
    // writes what they hold through the cell's validation and puts them away;
    // true when one came back. Only while the cell stays current and the rows
    // stand as the scroll left them, and once: an editor shown again meanwhile,
    // a move to another cell, or rows added, removed or cleared let them go.
    bool bringBackScrolledEditors();
    // Whether a scroll put an editor away on the current cell that is still
    // kept: a window entering the cell again (on the grid taking the focus)
    // leaves the editor holding what was typed. A press on the cell itself
    // brings such editors back onto it, the focus in them, and is no click.
    bool holdsScrolledEditors() const;
    // Those editors, while the grid holds them (else none).
    QList<QWidget*> heldScrolledEditors() const;
    // Lets them go: what they hold is not taken (a window putting its editors
    // away for good, as a clear or a recall does).
    void dropScrolledEditors();

signals:
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    void SelChange();
    void Scroll();
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    // Button: 1 left, 2 right, 4 middle; X and Y in twips inside the grid.
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void GotFocus();
    void LostFocus();
    void Validate(bool& Cancel);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    struct CellFormat {
        QColor back;
        QColor fore;
        qint8 align = -1;
        qint8 bold = -1;
        float fontSize = 0;
    };
    struct RowData {
        QVector<QString> text;
        QVector<CellFormat> fmt;  // empty until a cell of the row gets a format
        int height = -1;          // twips; -1: the default height
        bool merge = false;
        QString key;              // rowKey
    };
    struct ColData {
        int width = -1;  // twips; -1: the default width
        int align = flexAlignGeneral;
        int fixedAlign = -1;  // -1: as the column
        int kind = flexKindByAlignment;
        bool merge = false;
        // The room (pixels) the widest figure of the column takes, and whether
        // that is to be measured again over the column's rows.
        mutable int figurePx = 0;
        mutable bool figureStale = false;
    };

    void checkRow(int r) const;
    void checkCol(int c) const;
    RowData makeRow() const;
    CellFormat* formatFor(int r, int c);
    const CellFormat* formatOf(int r, int c) const;
    // formatOf after checking the row and column (std::out_of_range when outside).
    const CellFormat* checkedFormatOf(int r, int c) const;
    // One field of a cell's format (`none` for a cell without one), and setting it.
    template <class T>
    T formatField(int r, int c, T CellFormat::*field, T none) const;
    template <class T>
    void setFormatField(int r, int c, T CellFormat::*field, T value);
    // Moves the current cell, raising the cell events when it changes.
    void moveCurrent(int r, int c, bool keepSelection = false);
    void clampCurrentAfterResize(int oldRow, int oldCol);

    int rowPx(int r) const;
    int colPx(int c) const;
    int setColPx(int c) const;
    // The room the widest figure of column c takes (measured again when stale).
    int figureRoomPx(int c) const;
    // The room the text of cell (r, c) takes in its font, margins included.
    int textNeedPx(int r, int c) const;
    // After cell (r, c) took a text or a font: its column widens to it when it holds a figure.
    void noteCell(int r, int c);
    // Row r (or its cell in column `only`) is about to go or change: a column
    // whose widest figure it holds measures its figures again.
    void rowLeaves(int r, int only = -1);
    // The widest figures are measured again (c == -1: every column) once asked for.
    void figuresStale(int c = -1);
    int defaultRowPx() const;

    // One direction of the view, the rows down or the columns across: how many
    // lines, how many stay fixed at the start, the first scrolled line shown,
    // the room the viewport gives and each line's size in pixels.
    struct Axis {
        struct Span {
            int index;
            int pos;
            int size;
        };
        const FlexGrid* grid;
        int (FlexGrid::*sizeOf)(int) const;
        int count;
        int fixed;
        int first;
        int room;

        int px(int i) const { return (grid->*sizeOf)(i); }
        int fixedPx() const;
        // The start of line `i` in viewport pixels (before 0 when scrolled out).
        int offset(int i) const;
        // The largest first scrolled line that still fills the room.
        int lastFirst() const;
        // The first scrolled line that brings line `i` into the room, moving as little as it can.
        int firstShowing(int i) const;
        bool shows(int i) const;
        // The line under `pos`, or -1.
        int lineAt(int pos) const;
        // The lines on screen: the fixed ones, then the scrolled ones from `first`.
        QVector<Span> spans() const;
    };
    Axis rowAxis() const;
    Axis colAxis() const;
    int fixedHeightPx() const;
    int fixedWidthPx() const;
    int rowY(int r) const;
    int colX(int c) const;
    int maxTopRow() const;
    int maxLeftCol() const;
    void ensureVisible(int r, int c);
    // Scrolls to the first lines given, telling Scroll when the view moves.
    void scrollTo(int top, int left);
    // The current cell's top left corner in the grid's pixels, as the view stands.
    QPoint currentCellCorner() const;
    // The editors a window floats over the current cell (shown, on the grid, its
    // viewport or beside the grid, their top left corner on the cell's `corner`).
    QList<QPointer<QWidget>> editorsAt(const QPoint& corner) const;
    // Gives the focus to the editor the window floats over the current cell;
    // false when none can take it.
    bool focusOpenEditor();
    // Tells the window the grid took the focus by a click (GotFocus); true when
    // the window moved the current cell on as it did.
    bool takeMouseFocus();
    // The widgets that may float over a cell: on the grid, its viewport or beside it.
    QList<QWidget*> floatingWidgets() const;
    // Whether the current cell shows whole (or, when larger than the view, its corner).
    bool currentCellWhole() const;
    // After the view moved: the editors move with their cell while it is whole
    // on screen (`before` is where it was); false when it is not.
    bool carryEditors(const QList<QPointer<QWidget>>& editors, const QPoint& before);
    // The editors of a cell scrolled out of view that the window's own Scroll
    // handling left shown are hidden.
    static void closeEditors(const QList<QPointer<QWidget>>& editors);
    // After a scroll: those of `editors` (shown on the current cell before it)
    // now hidden are kept for bringBackScrolledEditors; a further scroll keeps
    // the ones kept before.
    // `standing` is the cell corner they stand on (in the grid's pixels).
    void keepScrolledEditors(const QList<QPointer<QWidget>>& editors, const QPoint& standing);
    // After a scroll put away the editors holding the focus (`editing`): the
    // grid takes the focus they gave up, unless the window gave it to the grid
    // already.
    void keepFocusOfScrolledEditors(bool editing);
    // An editor open on the current cell stands on it whatever moves the cell
    // but a scroll (which carries or puts away its editors itself): a column
    // widening to its texts or set wider, a row's height, the grid moved or
    // resized in its window. Once the events of a change are done, the editors
    // standing where the cell stood at the last look (its corner in the
    // window, `followCorner_`) go to where it stands now, and one covering the
    // cell as it was covers it as it is.
    void followCellSoon();
    void editorsFollowCell();
    // Notes where the current cell stands now (followCorner_, followSize_),
    // giving where it stood at the last note; true when that was the same cell.
    // A window asking where the cell is (CellLeft) places its editor there.
    bool noteCellStanding(QPoint& corner, QSize& size);
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The selection's far row or column becomes `to`, telling SelChange.
    void moveSelectionEnd(int& end, int to);
    // Checks the current cell and, while the grid shows, scrolls it into view.
    void showCurrentCell();
    // After rows or columns came or went: the view settles and, when the
    // current cell moved with them (`moved`), the cell events follow.
    void settleLines(bool moved);
    void updateScrollBars();
    void repaint_();
    int effectiveAlignment(int r, int c) const;
    // The font cell (r, c) is drawn in, and the width (pixels) its text has:
    // the cell's, or the merged run's it begins.
    QFont cellFont(int r, int c) const;
    int textRoomPx(int r, int c) const;
    bool inSelection(int r, int c) const;
    int resizeColumnAt(const QPoint& viewportPos) const;
    void emitMouse(int which, QMouseEvent* e);

    QVector<RowData> rows_;
    QVector<ColData> cols_;
    // The room the texts of cells in the grid's own font took (textNeedPx), by
    // text, while that font stands: rows come and go with the same figures.
    mutable QHash<QString, int> textPx_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1;
    int col_ = 1;
    // The editors a scroll put away open on the cell (awayRow_, awayCol_).
    QList<QPointer<QWidget>> scrolledAway_;
    int awayRow_ = -1;
    int awayCol_ = -1;
    QPoint awayCorner_;
    // Where the current cell (followRow_, followCol_) stood at the last look
    // of editorsFollowCell, in its window's pixels, and its size.
    bool followPending_ = false;
    int followRow_ = -1;
    int followCol_ = -1;
    QPoint followCorner_;
    QSize followSize_;
    int rowSel_ = 1;
    int colSel_ = 1;
    int topRow_ = 1;
    int leftCol_ = 1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    QString formatString_;

    QColor backColor_;
    QColor foreColor_;
    QColor backColorFixed_;
    QColor foreColorFixed_;
    QColor backColorSel_;
    QColor foreColorSel_;
    QColor backColorBkg_;
    QColor gridColor_;

    int mergeCells_ = flexMergeNever;
    int highLight_ = flexHighlightAlways;
    int focusRect_ = 1;
    int selectionMode_ = flexSelectionFree;
    int allowResizing_ = flexResizeNone;
    int scrollBars_ = flexScrollBarBoth;
    bool gridLines_ = true;
    bool redraw_ = true;
    bool syncingScroll_ = false;
    // The bars' maxima when setting their policies last laid them out, the
    // grid shown (-1: not laid out so since).
    int laidRowsMax_ = -1;
    int laidColsMax_ = -1;
    bool pressToEditor_ = false;  // a press gave the focus to the open editor (blank part, held editors): no click
    bool mouseFocusPending_ = false;  // a click gave the focus; its press tells the window (takeMouseFocus)

    int resizingCol_ = -1;
    int resizeStartX_ = 0;
    int resizeStartWidth_ = 0;
    Qt::MouseButtons pressedButtons_;
};
