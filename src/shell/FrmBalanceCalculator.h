#pragma once

#include "core/numbers/Money.h"

#include <QWidget>

class QFrame;
class QLineEdit;
class QPushButton;

// The change calculator of the sales window: the bill amount handed over, the
// amount received as typed, and the balance to pay back at once.
class FrmBalanceCalculator : public QWidget {
    Q_OBJECT
public:
    explicit FrmBalanceCalculator(QWidget* parent = nullptr);

    // The balance text: received - bill (their leading numbers), rounded to three
    // decimals and then given the company's decimal places.
    static QString balanceText(const QString& received, const QString& bill);
    // The character to keep of one typed into the amount box (0: dropped): digits,
    // one point and Backspace; no digit past the company's decimal places while
    // the caret stands after the point.
    static int fnAmountKeyFilter(int keyAscii, const QString& text, int caret, int decimals);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sbCalcBalance();

    QFrame* FraHeading = nullptr;
    QFrame* FraMain = nullptr;
    QPushButton* cmdOk = nullptr;
    QLineEdit* TxtAmountReceived = nullptr;
    QLineEdit* TxtBillAmount = nullptr;
    QLineEdit* TxtBalance = nullptr;
};
