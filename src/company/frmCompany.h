#pragma once

#include <QWidget>

class BCombo;
class QCheckBox;
class QLabel;
class QLineEdit;
class MultiLineBox;
class QPushButton;

// "Company Information": keeps the single company row of the open company (name,
// address, telephone, e-mail, licence and tax numbers, the tax and distributor
// switches, the local currency). OK saves the row in one transaction, updates
// the program state, the tax and distributor menus and status-bar panel 1, and
// closes; it needs the Save right of the menu the window acts under. The window loads the stored row once when it is shown; what the user
// types stays until OK or Cancel.
class frmCompany : public QWidget {
    Q_OBJECT
public:
    explicit frmCompany(QWidget* parent = nullptr);

    void cmdclose_Click();
    void cmdcanel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void load();
    void sbFillCurrencyList();
    void chkTaxApplicable_Click();
    void bcCurrency_Click();
    QWidget* controlOf(QObject* watched) const;
    bool handleKey(QWidget* control, QKeyEvent* key);
    int message(const QString& text, int icon);

    QLineEdit* txtCompName;
    QCheckBox* chkTaxApplicable;
    QCheckBox* chkDistributor;
    MultiLineBox* txtAddr;
    QLineEdit* txtCity;
    QLineEdit* txtPin;
    QLineEdit* txtPhNo;
    QLineEdit* txtCellNo;
    QLineEdit* txtEmail;
    QLineEdit* txtKGSTNo;
    QLineEdit* txtCSTNo;
    QLineEdit* txttax3;
    QLineEdit* TxtVatNo;
    QLineEdit* txtPLNo;
    QLineEdit* txtDLNo1;
    QLineEdit* txtDLNo2;
    BCombo* bcCurrency;
    QPushButton* cmdclose;
    QPushButton* cmdcanel;
    QLabel* lblTax1;
    QLabel* lblTax2;
    QLabel* lblTax3;

    bool loading_ = false;
};
