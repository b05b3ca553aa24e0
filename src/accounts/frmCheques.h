#pragma once

#include "accounts/ChequeStore.h"
#include "core/ui/ControlTypes.h"

#include <QList>
#include <QWidget>

class FlexGrid;
class NumericText;

// The cheque register: the cheques held before banking, received from parties
// (strType "CR", the shared window of Cheque > Receipt) or written to parties
// ("CP", a new window per Cheque > Payment). One cheque a row, filled through
// editors floated over the cells; Save keeps the held cheques and posts the
// submitted ones as bank receipts or bank payments (ChequeStore).
class frmCheques : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString strType MEMBER strType)
public:
    enum Column {
        ColMark, ColSlNo, ColRcvdDate, ColParty, ColBank, ColAmount, ColChqNo, ColChqDate, ColStatus, ColSubDate,
        ColRemarks, ColCurrency, ColExRate, ColBankCode, ColPartyCode, ColCount
    };

    explicit frmCheques(QWidget* parent = nullptr);

    QString strType = QStringLiteral("CR");

    Q_INVOKABLE void Form_Load();
    void sbFillCheques();
    void sbFillPickLists();
    void NewRow();
    void DeleteRow();
    void sbMarkRow();
    void sbCalcTotal();
    void sbResetColWidths();
    // Save: needs the Save right of the window and of the register mode's menu.
    void CmdSave_Click();
    // Delete-all (a released mouse button over it): needs the Delete right.
    void CmdDelete_Click();

    FlexGrid* flxCheque;
    BCombo* bcPartyAcc;
    BCombo* bcBankAcc;
    BCombo* bcCurrency;
    DatePicker* dtpRcvdDate;
    DatePicker* dtpChdate;
    DatePicker* dtDate;
    NumericText* txtAmt;
    QLineEdit* txtChqNo;
    QLineEdit* txtNarration;
    QLineEdit* txtExRate;
    QCheckBox* chkPresented;
    QLabel* Label1;
    QLabel* lblNetTot;
    QLabel* lblTotAmt;
    QPushButton* CmdSave;
    QPushButton* CmdDelete;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* editorOf(int col) const;
    void enterCell();
    void leaveCell();
    void hideEditor(QWidget* editor);
    void editorKey(QWidget* editor, int& key, int shift);
    void goToCell(int row, int col);
    void nextRowStart();
    void presentedClicked();
    void sbColorRow(int row, const QColor& colour);
    void currencyChosen();
    bool amountWithinLimit();
    void layGrid();
    void loadWidths();
    void saveWidths();
    QList<HeldCheque> gridCheques(QList<int>* marked) const;

    bool loaded_ = false;
    bool blnFirstActivate = true;
    bool blnWidthsReset = false;
    bool blnHoldGrid = false;
    QList<HeldCheque> held_;  // the held cheques as the grid was last filled
};
