#pragma once

#include "accounts/BankReconciliation.h"
#include "core/ui/ControlTypes.h"

#include <QWidget>

class FlexGrid;
class NumericText;
class QLocale;
class QTimer;

// "Bank Reconciliation": the posted cheques of one bank for a period, ticked
// cleared or bounced against the bank statement, with the bank-book and
// statement balances; Save writes the marks (BankReconciliation::save), Print
// prints the list as shown.
class frmBankRecollection : public QWidget {
    Q_OBJECT
public:
    enum Column {
        ColChqDate, ColParty, ColAmount, ColChqNo, ColCleared, ColClearDate, ColPdcCode, ColVType, ColVNo, ColStatus,
        ColSlNo, ColBounced, ColBouncedDate, ColBStatus, ColCount
    };

    explicit frmBankRecollection(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load();
    // Show, Save and Print: each needs its right of the window's menu id.
    void cmdShow_Click();
    void CmdSave_Click();
    void CmdPrint_Click();
    void sbFillBanks();
    void sbFillParties();
    void sbRestoreColWidths();

    BCombo* bcBankAcc;
    BCombo* bcPartyAcc;
    DatePicker* dtpFrom;
    DatePicker* dtpTo;
    QRadioButton* optReciepts;
    QRadioButton* optPayments;
    QRadioButton* optAll;
    QPushButton* cmdShow;
    QPushButton* cmdclose;
    QPushButton* CmdPrint;
    QPushButton* CmdSave;
    FlexGrid* flxDetails;
    QCheckBox* chkCleared;
    QCheckBox* chkBounced;
    DatePicker* dtpClearDate;
    DatePicker* DTPBounced;
    QLabel* lblBank;
    QLabel* lblClearCnt;
    QLabel* lblnocleared;
    QLabel* lblbounced;
    QLabel* lblOPBCap;
    QLabel* lblOPBAmt;
    QLabel* lblBankBkCap;
    QLabel* lblBankBook;
    QLabel* lblStatCap;
    QLabel* lblBankStat;
    QLabel* lblRecCap;
    QLabel* lblRecDiff;
    NumericText* numBnkStBal;
    QTimer* tmrEscape;

    // An amount as the window shows it: two decimals, the desk's grouping and sign.
    static QString amountText(Money m);
    static QString amountText(Money m, const QLocale& locale);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Each time the window becomes the active one: the pick lists read again, their choices kept.
    void Form_Activate();
    void sbSetDefaults();
    void sbClearGrid();
    void sbShowEditor();
    void sbHideEditors();
    void sbShowCounts();
    void sbResetAfterSave();
    void fillGrid(const QList<BankCheque>& cheques, bool prefixed);
    void markToggled(bool cleared, bool ticked);
    void dateChanged(DatePicker* picker);
    bool dateLeaving(DatePicker* picker);
    void colourRow(int row, const QColor& colour);
    int giveNextOpenRow(int row, bool forward) const;
    void moveToRow(int row);
    void editorKey(QWidget* editor, int& key, int shift);
    void statementLeft();
    void loadWidths();
    void saveWidths();

    bool loaded_ = false;
    bool loading_ = false;  // editors loaded by the window, not changed by the user
    bool blnWidthRestored = false;
    bool escMark_ = false;
    BankReconciliation::Counts counts_;
    BankReconciliation::Balances balances_;
};
