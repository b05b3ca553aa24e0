#pragma once

#include <QPointer>
#include <QString>
#include <QtGlobal>

class FlexGrid;
class QWidget;

// Grid entry: turns a read-only flexible grid into an entry grid. For the
// current cell the window floats one of its own editors (a text box, a combo,
// a pick list, a date picker or a numeric box) over the cell; this class
// places it, loads and stores the cell text, moves between cells by keyboard,
// appends and deletes rows, keeps the serial-number and status columns, and
// counts the rows for a save.
//
// Grid conventions: row 0 is the heading; data rows 1 to Rows - 1. Column
// c_clnStatus (0) holds a row's status mark ("x" for rows this class creates),
// column c_clnSlNo (1) its serial number ("1", "2", ...). Entry runs from the
// first entry column (clnfirst, 2 for every window) to the last (clnLast).
//
// The windows call GridEnterCell from the grid's EnterCell event, GridLeaveCell
// from its LeaveCell event, and GridNavigate from each editor's KeyDown with the
// key code and shift mask; a used key comes back as key code 0. Setting the
// grid's Row or Col raises those events at once, so the window's handlers run
// in the middle of the moves made here.
//
// Editor kinds (ControlKind): "TEXTBOX" (QLineEdit, QTextEdit, QPlainTextEdit),
// "COMBOBOX" (QComboBox; Style 2 when it is not editable), "BCOMBO" (BCombo),
// "DTPICKER" (DatePicker or any QDateTimeEdit), "DATACOMBO"; a widget's dynamic
// property "controlKind" names its kind where these do not fit. Any other
// control's kind is its class name in capitals.
class clsGridView {
public:
    qint32 c_clnStatus() const { return clnStatus_; }
    void setC_clnStatus(qint32 column) { clnStatus_ = column; }
    qint32 c_clnSlNo() const { return clnSlNo_; }
    void setC_clnSlNo(qint32 column) { clnSlNo_ = column; }

    void setGrid(FlexGrid* vData) { grid_ = vData; }
    FlexGrid* Grid() const { return grid_; }

    // Leaves one empty data row: status "x", serial "1"; the current column
    // becomes clnfirst.
    void ClearGrid(qint16 clnfirst);
    // Data rows whose status cell is not exactly "x".
    qint32 CalculateRowCountToSave() const;
    // True when a data row's status cell is blank.
    bool AnyRowToSave() const;

    // Floats the editor over the current cell and loads the cell's text (or
    // DefVal when the cell is empty), then gives it the focus. On row 0 nothing
    // happens; on column 0 or 1 the current column moves to 2 instead. A step
    // that fails is skipped and the next one runs.
    void GridEnterCell(QWidget* ctrl, qint32 clnNo, const QString& DefVal);
    // Stores a visible editor's text (or one a scroll put away open on the cell,
    // FlexGrid::bringBackScrolledEditors) into the cell (formatted by fnFormatNumber,
    // an empty text as 0, when bFormatIfNumeric) and hides the editor.
    void GridLeaveCell(QWidget* ctrl, qint32 clnNo, bool bFormatIfNumeric, const QString& sFormatStringIfNumeric);
    // The editor's key handling: Enter, the arrows, Shift+Enter (a new row),
    // Shift+Delete (delete the row) and the quote key. Only shift masks 0 and 1
    // are handled.
    void GridNavigate(QWidget* ctrl, int& KeyCode, int& Shift, qint16 clnLast, qint16 clnfirst, int nSkipLeft,
                      int nSkipRight, bool bNoRowIncrement);
    // GridNavigate without the special rules for dropdown-list combos.
    void GridNavigate1(QWidget* ctrl, int& KeyCode, int& Shift, qint16 clnLast, qint16 clnfirst, int nSkipLeft,
                       int nSkipRight, bool bNoRowIncrement);

    // Appends a row (serial number, status "x") and moves to its column clnfirst.
    void ProdNewRow(qint16 clnfirst);
    // Deletes the current row (the only data row is emptied instead), renumbers
    // the rows and enters the cell the row's successor now holds.
    void ProdDeleteRow(QWidget* ctrl);
    // Writes the serial numbers 1, 2, ... into column clnSlNo.
    void FillSlNoRow(qint32 clnSlNo);

    // The editor kind of a control (see above).
    static QString ControlKind(const QWidget* ctrl);

private:
    void PlaceEditor(QWidget* ctrl);
    FlexGrid& grid() const;
    void navigate(QWidget* ctrl, int& KeyCode, int Shift, qint16 clnLast, qint16 clnfirst, int nSkipLeft,
                  int nSkipRight, bool bNoRowIncrement, bool comboRules);

    qint32 clnStatus_ = 0;
    qint32 clnSlNo_ = 1;
    QPointer<FlexGrid> grid_;
};
