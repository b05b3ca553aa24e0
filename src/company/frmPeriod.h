#pragma once

#include <QWidget>

class DatePicker;
class QPushButton;

// "Period Settings": shows and changes the financial period of the open company.
// Opens in view mode; Edit enables the pickers and OK. OK checks the period
// (From before To, no ledger line outside it), stores it in one transaction,
// updates gPeriodFrom/gPeriodTo, status-bar panel 3 and the settings window's
// edit-lock date, and returns to view mode (closing the window after
// GoEditMode). Edit and OK need the Edit and Save rights of the menu the
// window acts under. Registered in `company/CompanyWindows.cpp`, opened by the
// command table (`shell/MenuCommands.cpp`).
class frmPeriod : public QWidget {
    Q_OBJECT
public:
    explicit frmPeriod(QWidget* parent = nullptr);

    // Edit mode, closing on a successful save, shown modally.
    void GoEditMode();

    void cmdedit_Click();
    void CmdSave_Click();
    void cmdclose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void load();
    void setEditMode(bool edit);
    void dtpDate_Change();
    void setPicker(DatePicker* picker, const QDate& date);
    int message(const QString& text);
    // The button right of the menu the window acts under; a refusal says so.
    bool allowed(QChar letter);

    QPushButton* cmdedit;
    DatePicker* dtpDate;
    DatePicker* dtpTodate;
    QPushButton* CmdSave;
    QPushButton* cmdclose;
    bool blnCloseOnSave = false;
    bool settingDates_ = false;
};
