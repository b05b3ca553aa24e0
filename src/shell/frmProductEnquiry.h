#pragma once

#include <QWidget>

class FlexGrid;
class QLineEdit;
class QPushButton;

// The product enquiry register ("Product Enquiry"): the products customers
// asked for that the product master does not hold, typed into a grid with a
// remark, saved into the register, printed as a text page and removed again.
// F5 in the entry windows shows it modally.
class frmProductEnquiry : public QWidget {
    Q_OBJECT
public:
    explicit frmProductEnquiry(QWidget* parent = nullptr);

    // Adds a row at the end (moveToNext false), or moves to the next row
    // (true; a new row from the last one).
    void EnqNewRow(bool moveToNext);
    // Removes the current row (the only row is emptied instead) and renumbers.
    void EnqDeleteRow();
    void EnqSlNoRow();
    // Back to one empty row numbered "1".
    void EnqClearGrid();
    // Writes the grid's rows as the text page and hands it to the printer.
    void EnqPrintList();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enterCell();
    void leaveCell();
    void editorKeyDown(QLineEdit* editor, int& keyCode, int& shift);
    void cmdSaveClick();
    void cmdDeleteClick();
    void cmdPrintClick();

    FlexGrid* flxEnquiry = nullptr;
    QLineEdit* txtProduct = nullptr;
    QLineEdit* TxtRemarks = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* CmdDelete = nullptr;
    QPushButton* cmdclose = nullptr;
    bool loaded_ = false;
};
