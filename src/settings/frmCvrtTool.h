#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

// "Currency Converter": converts the amount txtInitVal from the source
// currency bcSrcCur into the destination bcDesCur with the stored exchange
// rates (ExchangeRateLookup::convert), as soon as either changes; the result box
// txtFinalVal shows "Rate Is Not Available" when no usable rate is stored. Each
// list shows the currencies' ISO texts; a list's currency is the Code of the
// first item with its text. The pair is remembered under Settings/LastCurrency
// and LastTargetCurrency when the window closes. Left, Right (at the caret's
// end), Home (back to the amount) and Enter move between the fields.
class frmCvrtTool : public QWidget {
    Q_OBJECT
public:
    explicit frmCvrtTool(QWidget* parent = nullptr);

    void convert();
    // The Code of the list's currency; empty when its text matches no item.
    static QString currencyOf(const QComboBox* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();

    QLineEdit* txtInitVal = nullptr;
    QComboBox* bcSrcCur = nullptr;
    QComboBox* bcDesCur = nullptr;
    QLineEdit* txtFinalVal = nullptr;
};
