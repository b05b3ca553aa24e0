#pragma once

#include "core/numbers/Money.h"
#include "accounts/FinalAccountsWindow.h"
#include "reports/ReportCaller.h"

#include <QDate>
#include <QWidget>

class DatePicker;

// "Trading and Profit & Loss": the trading and profit and loss account of the
// period dtpFrom to dtpTo, in the report window as report 52. The rows come
// from ProfitLoss. The window stays open while its reports are shown: a
// statement opened from a report row reads dtpFrom and dtpTo.
//
// The final-accounts windows (`accounts/frmRptPL`, `frmRptBS`, on `FinalAccountsWindow` and
// `ClosingStockBox`) never show a statement without its closing stock: Show (Generate) first calculates
// it, as Calculate does, unless the box holds a figure the user typed, one calculated as on the
// statement's to-date, or any other figure but 0 that no calculation put there
// (`ClosingStockBox::standsFor`).
class frmRptPL : public FinalAccountsWindow, public ReportCaller {
    Q_OBJECT
public:
    static constexpr int kMenuId = 83;
    static constexpr int kReportId = 52;

    explicit frmRptPL(QWidget* parent = nullptr);

    void cmdShow_Click() override;
    void cmdCalculate_Click() override;
    void cmdshow_Click() override { cmdShow_Click(); }
    // Checks the period, then builds and shows the statement.
    void sbGetTradingPL();
    // The stock on hand at the start of the date (errors shown, 0).
    Money FindOpStk(const QDate& date);

    DatePicker* fromPicker() const { return dtpFrom; }
    DatePicker* toPicker() const { return dtpTo; }

private:
    void setDates() override;
    void loaded() override;
    // The period's opening stock into the window's "Tag" when above 0; no button
    // runs it.
    void sbGetOpeningStock();
    void sbLoadClStk();

    DatePicker* dtpFrom;
    DatePicker* dtpTo;
};
