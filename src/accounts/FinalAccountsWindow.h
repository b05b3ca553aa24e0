#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

class ClosingStockBox;
class DatePicker;

// What the two final-accounts windows (frmRptBS, frmRptPL) share beyond their
// closing-stock box: their messages, the Show right their Show and Calculate
// buttons ask, date pickers kept inside the financial period, and Calculate.
class FinalAccountsWindow : public QWidget {
    Q_OBJECT
protected:
    using QWidget::QWidget;

    // The message, after the mouse pointer is back to normal.
    void message(const QString& text, const QString& title, int icon);
    // The Show right of the window's menu id; without it, says so and false.
    bool holdsShowRight();
    // The picker's date moved into the financial period; a failure is shown.
    void clampIntoPeriod(DatePicker* picker);
    // Calculate: with the Show right, the closing stock valued afresh as on `to`.
    void calculateClosingStock(const QDate& to);
    // Before Show: a statement as on `to` never goes without its closing stock.
    // A figure the user typed, or one calculated as on `to`, stands; otherwise
    // (none yet, or calculated for another day) it is calculated first, as
    // Calculate does.
    void closingStockForShow(const QDate& to);

    ClosingStockBox* closing_ = nullptr;
};
