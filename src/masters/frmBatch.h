#pragma once

#include "core/db/DataTable.h"
#include "core/ui/ControlTypes.h"

#include <QWidget>

class NumericText;
class QTableWidget;

// "Batch": the older batch master, which no command opens (a caller creates it
// by name). One product at a time: its batches listed in a read-only grid, and
// one batch added, shown, changed or deleted with its rates, taxes, packing,
// flags and its opening stock in depot 1 in packs and singles. Save, Edit and
// Delete need the rights of Initialise > Product and Batch, under which the
// window acts. What it reads and writes is masters/BatchStore.
class frmBatch : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMenuId = 75;
    explicit frmBatch(QWidget* parent = nullptr);

    void Clear();
    void CmdSave_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void cmdBrowse_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onKey(int& code, int shift);
    QString productCode() const;
    void Text1_Validate(bool& cancel);
    void sbLoadBatches();
    void showRow();
    void sbSetTaxFields();
    void sbShowTaxFields();
    void wireFields();
    bool pastLimit(NumericText* box, bool focusBack = true);
    void leaveRate(NumericText* box);
    void leaveMrp();
    QString formattedZero() const;

    QLineEdit* Text1;
    QPushButton* cmdBrowse;
    QLineEdit* txtbatch;
    DatePicker* dtpExpiry;
    NumericText* txtPurrate;
    NumericText* txtMRP;
    NumericText* txtSalesRate;
    NumericText* txtDisplayRate;
    NumericText* txtPtr;
    NumericText* txtCf;
    QLineEdit* txtPacking;
    NumericText* txtTax;
    NumericText* txtAST;
    NumericText* txtVAT;
    NumericText* txtPackOS;
    NumericText* txtSingleOS;
    QCheckBox* chkExisting;
    QCheckBox* chkBanned;
    QPushButton* CmdSave;
    QPushButton* cmdedit;
    QPushButton* CmdDelete;
    QPushButton* CmdClear;
    QPushButton* cmdclose;
    QTableWidget* dgBatch;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label12;
    QLabel* Label13;

    DataTable rsBatches;
    bool blnNewBatch = true;
    bool blnListLoading = false;
    bool blnEditing = false;
    bool blnProductChanged = false;
    bool displaying_ = false;
    QString strOldBatch;
    // The opening stock and factor last shown (the boxes' tags).
    QString packTag_, singleTag_, cfTag_;
};
