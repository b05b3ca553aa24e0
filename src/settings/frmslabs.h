#pragma once

#include "core/db/DataTable.h"

#include <QDate>
#include <QWidget>

class DatePicker;
class NumericText;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Slabs": creates, shows, changes and deletes tax slabs with their dated
// rates. The search list dgsearch (Type, hidden code, SlabName) picks a slab
// to view; Edit unlocks it; Save writes the slab whole through TaxSlabStore;
// Delete removes it unless a product still names it. The rate grid msfgdet has
// the columns marker ("x": the row cannot be saved), Sl No, Date
// ("dd/MMM/yyyy") and Percentage ("0.000"), typed through the editors dtpDate
// and TxtRate floated over the current cell (Enter moves on, Shift+Enter adds a
// row, Shift+Delete removes one). Save, Edit, Delete and Clear need
// the button right of the menu the window acts under.
class frmslabs : public QWidget {
    Q_OBJECT
public:
    explicit frmslabs(QWidget* parent = nullptr);

    void CmdSave_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdClear_Click();
    void cmdSearch_Click();
    void pickSlab(int listRow);

    int currentCode() const { return code_; }

private:
    bool allowed(QChar letter);
    int message(const QString& text, int style = 0);
    void DataGridRequery();
    void sbSearchSlabs();
    void ShowRecord();
    void ShowCross(int row);
    void NewRow();
    void SlNoRow();
    void clear();
    void fillTypes();
    void fillList(int by, const QString& text);
    void resetGrid();
    void showList(const DataTable& rows);
    void setSortState();
    void enterRates();
    QWidget* editorOf(int col) const;
    void enterCell(int row, int col);
    void leaveCell(int row, int col, bool focusLeaving = false);
    bool rateTypedIsValid();
    void moveToRow(int row, int col);
    void dtpDate_KeyDown(int& code, int& shift);
    void TxtRate_KeyDown(int& code, int& shift);
    void DeleteRow();
    void setViewing(bool viewing);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QComboBox* cboSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTableWidget* dgsearch = nullptr;
    QFrame* Frame2 = nullptr;
    QComboBox* cbotype = nullptr;
    QLineEdit* txtname = nullptr;
    QLineEdit* txtdescrpt = nullptr;
    QTableWidget* msfgdet = nullptr;
    DatePicker* dtpDate = nullptr;
    NumericText* TxtRate = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* cmdedit = nullptr;
    QPushButton* CmdDelete = nullptr;
    QPushButton* CmdClear = nullptr;
    QPushButton* cmdclose = nullptr;

    int code_ = 0;
    bool editing_ = false;
    // The date the editor showed when it opened over an empty date cell (none otherwise).
    QDate offeredDate_;
    QString rememberedName_;
    QString rememberedType_;
};
