#pragma once

#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;

// "Set voucher numbers": the next number of twenty voucher codes, in the boxes
// txtVoucher (elements carry their index in "Index"). Typing lights Apply;
// Apply (and OK while Apply is lit) stores them all through VoucherNumbers,
// refusing a number in use; OK then closes, Cancel and Esc close without
// storing. Apply and OK need the Save right of the menu the window acts under.
class frmSetVoucherNo : public QWidget {
    Q_OBJECT
public:
    explicit frmSetVoucherNo(QWidget* parent = nullptr);

    bool CmdApply_Click();
    void cmdOk_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sbLoadNumbers();

    std::array<QLineEdit*, 20> txtVoucher{};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* CmdApply = nullptr;
};
