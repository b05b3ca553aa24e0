#pragma once

#include "core/ui/ControlTypes.h"
#include "masters/CatalogueWindow.h"
#include "masters/MasterTable.h"
#include "platform/MsgBox.h"

#include <QList>
#include <QStringList>

class QGridLayout;
class QTableWidget;

// The texts a master window shows besides those of its table.
//
// A simple master's further fields (`setExtraFields`: line, multi-line and check boxes) are saved, shown,
// enabled and cleared by `frmMaster`; a window with more overrides the hooks and calls them first (the
// manufacturer's supplier links; it and the supplier window keep their links, names listed and codes in
// step in a hidden list, through `masters/LinkLists.h`).
struct MasterLook {
    QString codeLabel, codeTip;
    int codeMax = 8;
    QString nameLabel, nameTip;
    int nameMax = 30;
    QStringList searchItems;     // the three search options
    QStringList gridCaptions;    // the grid's columns: code, name, then the extra columns
    QString closeTip;
    QString countNoun;           // "Shelfs." in "Total 12 Shelfs."
    QString enterCode;           // "Please enter the Shelf Code"
    QString enterName;           // "Please enter the Shelf Desc"
    QString noCriteria = QStringLiteral("Please enter a search criteria");
    QString noCriteriaTitle;     // the caption when empty
    // The question before a delete; "%1" is the row's name.
    QString deleteQuestion;
    QString deleteTitle;         // the caption when empty
    // The question's buttons, icon and default button.
    int deleteStyle = MsgBox::YesNo | MsgBox::Question;
    // The icon of the refusal to delete a row that something names.
    int inUseIcon = MsgBox::Information;
    QString searchTip = QStringLiteral("Search on selected criteria ");  // cmdSearch's tool tip
    QString searchForLabel = QStringLiteral("Search for ");              // the label before txtSearch
    // Whether a double-click on the grid goes on to Edit (when it is enabled).
    bool doubleClickEdits = true;
    // Whether Enter in the search text runs the search (else it moves on as Tab does).
    bool enterSearches = false;
    // Whether choosing the "all" option leaves Search enabled (else Search waits for a typed text).
    bool allChoiceEnablesSearch = false;
    // Search empties the code and name boxes once it has trimmed its text, before it tests it.
    bool searchEmptiesBoxes = false;
    // Save empties the search text before it searches again, and a search with an
    // empty text that finds nothing shows no "No records".
    bool saveEmptiesSearch = false;
    QString noRecordsTitle;      // the title of "No records"; the caption when empty
    // What a search that finds rows does besides listing them and focusing the grid.
    enum class FoundRows {
        Listed,        // nothing more: the buttons stay as they were
        DeleteEnabled, // Delete is enabled (in new mode it only disables itself again)
        FirstShown,    // the first row is shown (view mode: Edit and Delete enabled)
    };
    FoundRows foundRows = FoundRows::Listed;
    // Whether a typed code that names a stored row gives Edit the focus however
    // the focus left the code box (else Enter moves on to the next control that
    // takes the focus, which is Edit once the row is shown).
    bool typedCodeFocusesEdit = false;
    int menuId = -1;             // the menu whose rights the window checks when opened outside it
};

// A master window: an entry strip (code, name and any further fields), a search
// strip (cboSearch, txtSearch, cmdSearch), the grid dgDoct of the last search,
// the count line and the buttons Save, Edit, Delete, Clear and Close, in three
// modes:
//   new   code, name and Save enabled, the next code proposed (load, Clear, after
//         a save or delete);
//   view  a row shown from the grid or a typed existing code; Edit and Delete enabled;
//   edit  name (and further fields) and Save enabled.
// Save inserts in new mode and updates in edit mode; the reads and saves are
// MasterRows'. Save, Edit, Delete and Clear check the window's button rights
// when they run. Esc presses Clear, a second Esc within a second closes the
// window; Enter in the entry and search boxes moves on as Tab does. A click on
// the grid makes its column the one the main window's sort menu (mnupopsort)
// orders by; a right-button release over the grid where no cell lies (its
// header or the blank below the rows) pops that menu up.
class frmMaster : public CatalogueWindow {
    Q_OBJECT
public:
    frmMaster(MasterTable table, MasterLook look, QWidget* parent = nullptr);

    // Lists every row, proposes the next code and enters new mode; runs once.
    Q_INVOKABLE void Form_Load() override;

    void cmdSearch_Click() override;

    const MasterTable& table() const { return table_; }

protected:
    void saveEntry() override;
    void editEntry() override;
    void deleteEntry() override;
    // New mode: every box empty, the next code proposed.
    void clearAction() override;

    // Further fields of a window, in the order of extraColumns: line boxes,
    // multi-line boxes (a new row takes them as typed, a change trimmed) and
    // check boxes (saved as 1 or 0). Their
    // values are saved, shown from a row, enabled with the name box and emptied
    // by Clear (call from the constructor).
    void setExtraFields(QList<QWidget*> fields);
    // A window with more than its fields to save, show, enable or clear
    // overrides these and calls them first.
    virtual QVariantList extraValues(bool adding) const;
    virtual void showExtra(const QVariantList& values);
    virtual void setExtraEnabled(bool enabled);
    virtual void clearExtra();
    // The codes of the linked rows a save writes (tables with links).
    virtual QStringList linkCodes() const { return {}; }
    // Runs last in Clear (the window is in new mode).
    virtual void afterClear() {}
    // Adds a labelled field under the name box (call from the constructor).
    void addEntryRow(const QString& label, QWidget* field);
    void addEntryWidget(QWidget* field);

    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* TxtCode;
    QLineEdit* txtname;
    QComboBox* cboSearch;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    QTableWidget* dgDoct;
    QLabel* lblTotCount;
    QPushButton* CmdSave;
    QPushButton* cmdedit;
    QPushButton* CmdDelete;
    QPushButton* CmdClear;
    QPushButton* cmdclose;

private:
    void sbSearch();
    void sbShowCount();
    void sbShowRow(const QVariantList& row);
    QString typedCode() const;
    void sbLoadGridRow();
    QStringList shownColumns() const;
    void setSortState(int column);
    void popSortMenu(const QPoint& globalPos);
    void cboSearch_Click();
    void txtSearch_Change();
    // Shows the row a typed code names; true when there is one.
    bool TxtCode_Validate();
    void focusAfterCode();
    void setMode(bool entry, bool codeEnabled);
    void fillGrid(const DataTable& rows);
    void onKey(int& code, int shift);

    MasterTable table_;
    MasterLook look_;
    QGridLayout* entry_;
    QList<QWidget*> extraFields_;
    bool filling_ = false;
};
