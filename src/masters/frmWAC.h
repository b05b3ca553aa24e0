#pragma once

#include "core/ui/ControlTypes.h"

#include <QWidget>

class FlexGrid;
class NumericText;
class QToolButton;

// "Weighted Average Costing": the landed-cost window, which no command opens
// (a caller creates it by name). It loads a purchase invoice by its number,
// spreads the add/less expenses of the complete expense rows over the
// invoice's lines by quantity or by amount, applies a profit-margin percent,
// and keeps the result as a numbered landed-cost document; the up-down control
// steps through saved documents. It works out no landed cost per unit and
// writes nothing but its own two tables. Save and Delete need the rights of
// Transactions > Purchase > Invoice, under which the window acts. Reads and
// writes are masters/WacStore.
class frmWAC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMenuId = 19;
    explicit frmWAC(QWidget* parent = nullptr);

    void CmdSave_Click();
    void CmdDelete_Click();
    void CmdClear_Click();
    void udWACNo_DownClick();
    void udWACNo_UpClick();

private:
    void TxtVNo_Enter();
    void sbLoadReceipt();
    void applyMargin();
    void spreadExpenses(bool tellZero);
    void productEnterCell();
    void productLeaveCell();
    void adjustEnterCell();
    void adjustLeaveCell();
    void sbMarkAdjustRows();
    void adjustKey(QWidget* editor, int& code, int shift);
    void placeOver(FlexGrid* grid, QWidget* editor);
    void moveAdjust(int row, int col);
    void setNumber(int n);
    int number() const;
    void error(const std::exception& e);

    QLineEdit* txtWACNo;
    QToolButton* udUp;
    QToolButton* udDown;
    DatePicker* dtpDate;
    QRadioButton* optVType[2];
    QLineEdit* TxtVNo;
    QLabel* lblRefVDate;
    QLabel* lblRefDepot;
    QLabel* lblRefPartyAC;
    QLabel* lblRefPurchaseAC;
    QLabel* lblRefRemark;
    QLabel* lblRefCurrency;
    QLabel* lblrefExAmt;
    QLabel* lblRefTotQty;
    QLabel* lblRefGrossAmt;
    QLabel* lblreftotdisc;
    QLabel* lblrefTotTax;
    QLabel* lbltottax;
    QLabel* lblrefnettot;
    QLabel* lblrefAdjustments;
    QLabel* lblrefgrandtot;
    QLabel* lblrefContainer;
    QLabel* lblrefpartyvno;
    QLineEdit* txtProfitMargin;
    QLineEdit* txtTotalExpances;
    QLabel* lblRefWACadjustment;
    QLabel* lblTotalPMValue;
    QTabWidget* stPurchase;
    FlexGrid* flxProduct;
    NumericText* TxtAmount;
    NumericText* txtPMPercent;
    NumericText* txtPMAmount;
    FlexGrid* flxAdjust;
    QComboBox* cboAddLess;
    QComboBox* cboAcc;
    NumericText* txtAmt;
    BCombo* bcParty;
    NumericText* txtDueDys;
    FlexGrid* flxHistory;
    QRadioButton* optQty;
    QRadioButton* optAmt;
    QPushButton* CmdSave;
    QPushButton* CmdDelete;
    QPushButton* CmdClear;
    QPushButton* CmdPrint;
    QPushButton* cmdclose;
    QCheckBox* chkUpdateSaleRate;
    QCheckBox* chkPrintwhilesave;

    QString strRcptNo;
    QString strRcptType;
    QString strRcptCode;
    bool moving_ = false;   // the code moves the grid's cell
    bool hiding_ = false;   // an editor is being taken down
};
