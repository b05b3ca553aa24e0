#pragma once

#include "platform/FlexGrid.h"
// (FlexGrid complete first: clsGridView keeps a QPointer to it)
#include "core/ui/clsGridView.h"
#include "settings/ExchangeRates.h"

#include <QWidget>

class BCombo;
class NumericText;
class QProgressBar;
class QPushButton;

// "Set Exchange Rates": the company's exchange rates as a grid of source
// currency, destination currency and rate (columns 2, 3 and 4 of flxExRates;
// column 0 holds "*" for a row OK passes over, column 1 the hidden serial). The
// pick list bcCurrency floats over the currency cells, showing the currencies'
// descriptions while the cells keep their codes; the numeric box TxtRate floats
// over the rate cells. Each row is checked as it is left (ExchangeRates::checkRow).
// "Get Rates From Net" asks the rate service for every row with both codes
// (OnLineExRates); OK needs the Save right of the menu the window acts under and
// replaces the stored rates in one transaction, closing only after it saved.
// A new row's destination starts as the company's local currency.
class frmSetExRates : public QWidget {
    Q_OBJECT
public:
    explicit frmSetExRates(QWidget* parent = nullptr);

    void cmdGetTable_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdConverter_Click();

    // The data rows as the save takes them.
    QList<ExchangeRates::Row> rows() const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();
    void addcombo();
    void addgrid();
    void sbvalidate(int row);
    QString codeOfText(const QString& text) const;
    QString chosenCode() const;
    void enterCell();
    void leaveCell();
    void currencyKeyDown(int& code, int& shift);
    void rateKeyDown(int& code, int& shift);
    bool rateOutsideLimit();
    QString localCurrency() const;

    FlexGrid* flxExRates;
    QPushButton* cmdGetTable;
    BCombo* bcCurrency;
    NumericText* TxtRate;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QProgressBar* prgRates;
    QPushButton* cmdConverter;
    clsGridView gridView_;
    bool fetching_ = false;
    bool entering_ = false;
    bool shown_ = false;
    QString enteredCode_;
    QString enteredText_;
};
