#pragma once

#include "core/db/DataTable.h"
#include "users/EmployeeStore.h"
#include "users/UsersForm.h"

class DatePicker;
class FlexGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "Employee Information": the staff of the company are entered, changed,
// searched and browsed here. The built-in administrator "E0" is never shown.
// Opened by Tools > Admin > Security > Employee, and by Back of the user
// accounts window.
class frmEmployee : public UsersForm {
    Q_OBJECT
public:
    explicit frmEmployee(QWidget* parent = nullptr);

    QGroupBox* fraEmpInfo;
    QLineEdit* txtEmpid;
    QWidget* UpDown1;  // its arrows: "UpDown1Up", "UpDown1Down"
    QToolButton* UpDown1Up;
    QToolButton* UpDown1Down;
    QLineEdit* txtEmpName;
    QLineEdit* txtDepartment;
    QPlainTextEdit* txtClientAddress;
    QLineEdit* txtClientState;
    QLineEdit* txtClientPhone;
    QLineEdit* txtNationality;
    QLineEdit* txtPassportNo;
    QLineEdit* txtVisaStatus;
    DatePicker* dtpPassportExpDate;
    QCheckBox* ChkSalesMan;
    QLineEdit* txtClientCity;
    QLineEdit* txtClientPin;
    QLineEdit* txtEmail;
    DatePicker* dtpVisaDate;
    DatePicker* dtpDateJoin;
    QCheckBox* chkContractEmp;
    DatePicker* dtpContractEndDate;
    QCheckBox* chkActiveEmp;
    QPlainTextEdit* txtClientRemarks;
    QPushButton* CmdSave;
    QPushButton* cmdSearch;
    QPushButton* CmdClear;
    QPushButton* cmdUsers;
    QPushButton* cmdclose;
    QGroupBox* fraEmpSearch;
    FlexGrid* Dgrid;
    QLabel* lblBottomCaption;

    bool blnNewEmployee = true;
    bool blnSearchPending = false;

    void CmdSave_Click();
    void CmdClear_Click();
    void cmdUsers_Click();
    void cmdSearch_Click();
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    void sbClearEmployee();

    // The employee as the fields hold it.
    EmployeeRecord record() const;

protected:
    void load() override;
    void activated() override;
    void deactivated() override;
    void unloading() override;

private:
    void buildControls();
    void wireKeys();
    void sbLoadBrowseList();
    void takeGridRow();
    void closeSearchByEsc();
    void fillFromBrowse(int row);
    void setMode(const QString& text);
    static void setPicker(DatePicker* picker, const QDate& date);

    QString strSavedStatus;
    DataTable rsBrowse;
    int browsePos_ = -1;  // -1 before the first row, rsBrowse.rowCount() past the last
};
