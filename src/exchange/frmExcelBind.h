#pragma once

#include "exchange/FieldCatalogue.h"

#include <QList>
#include <QString>
#include <QWidget>

class BCombo;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Map Fields": binds the columns of the workbook's first sheet (its header
// row, as the import window read it: ImportSheet::readHeader) to the chosen
// master's fields, the columns the master needs named above the list.
// One row per sheet column; a ticked row takes a field from the pick list
// floating over its second column. OK makes the column map (gColumnMap,
// gColumnMapCount) of the ticked rows that have a field and keeps it for the
// master with the rows' fields by their columns' names (gMasterMappings), so
// that opening the window again for that master, on this file or another,
// shows them again; Cancel forgets the rows' fields (the next opening ticks
// none) and leaves the column map of the last OK in force for the import. A master with
// no kept mapping opens with the fields proposed for the sheet's columns
// ticked (ExcelBindings::proposedCaptions), so that the program's own export
// of a master imports again as it stands.
//
// The Excel import of masters: the mapping window `frmExcelBind` lists the sheet's columns, which the
// import window reads from the header row alone before it opens it (`ImportSheet::readHeader`; a workbook
// that cannot be read, or a reading cancelled, opens no mapping and leaves the master's kept one), names
// the columns the master needs (`ExcelBindings::neededColumns`) and offers the master's fields from
// `FieldCatalogue` ("SHOW COLUMNS FROM" a fixed master key), keeps the map of its last OK in
// `gColumnMap`/`gColumnMapCount` and each master's mapping in `gMasterMappings` (the map, and each ticked
// row's field by its sheet column's name, so another file of the same columns shows it again; Cancel
// forgets the rows' fields and keeps the map); a master without a kept mapping opens with the fields
// `ExcelBindings::proposedCaptions` proposes ticked (the program's own export by its headers, any sheet by
// the fields' captions and names, within the binding rules), so the program's own export imports back
// untouched; `ExcelBindings` holds the binding rules and the blank-cell check, on the sheet's scan (each
// column's first blank), which the import takes as it stands with its spool
// (`DependProcessers::setSheet`); `DependProcessers` imports on `gConn` with the chosen master's map and
// its fields' captions, showing no box of its own (`setShowsMessages`).
class frmExcelBind : public QWidget {
    Q_OBJECT
public:
    frmExcelBind(const QStringList& sheetColumns, const QString& masterKey, QWidget* parent = nullptr);

    void Form_Load();
    void cmdOk_Click();
    void CmdClear_Click();
    void cmdCancel_Click();

    QTreeWidget* mapping() const { return lvMapping; }
    BCombo* tableFields() const { return bcTableFields; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sbFillSheetColumns(const QStringList& columns);
    void sbPlaceHeadings();
    void sbFillTableFields();
    void sbRestoreMapping();
    void sbProposeMapping();
    void sbPlacePicker(QTreeWidgetItem* row);
    void rowChecked(QTreeWidgetItem* row);
    void bcTableFields_Click();

    QStringList sheetColumns_;
    QString masterKey_;
    QList<FieldCatalogue::Field> fields_;  // the pick list's, in its order
    bool loaded_ = false;
    bool quiet_ = false;  // the rows are changed by the window itself

    QTreeWidget* lvMapping;
    BCombo* bcTableFields;
    QLabel* lblNeeded;
    QLabel* lblExcelField;
    QLabel* lblTableField;
    QPushButton* cmdOk;
    QPushButton* CmdClear;
    QPushButton* cmdCancel;
};
