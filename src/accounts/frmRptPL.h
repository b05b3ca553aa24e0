#pragma once

#include "core/numbers/Money.h"
#include "accounts/FinalAccountsWindow.h"
#include "reports/ReportCaller.h"

#include <QDate>
#include <QWidget>

class ClosingStockBox;
class DatePicker;
class QPushButton;
class QRadioButton;

// "Trading and Profit & Loss": the trading and profit and loss account of the
// period dtpFrom to dtpTo, in the report window as report 52. The rows come
// from ProfitLoss. The window stays open while its reports are shown: a
// statement opened from a report row reads dtpFrom and dtpTo.
class frmRptPL : public FinalAccountsWindow, public ReportCaller {
    Q_OBJECT
public:
    static constexpr int kMenuId = 83;
    static constexpr int kReportId = 52;

    explicit frmRptPL(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load();
    // Generate and Calculate: need the Show right of the window's menu id.
    void cmdShow_Click();
    void cmdCalculate_Click();
    void cmdshow_Click() override { cmdShow_Click(); }
    // Checks the period, then builds and shows the statement.
    void sbGetTradingPL();
    // The stock on hand at the start of the date (errors shown, 0).
    Money FindOpStk(const QDate& date);

    DatePicker* fromPicker() const { return dtpFrom; }
    DatePicker* toPicker() const { return dtpTo; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The period's opening stock into the window's "Tag" when above 0; no button
    // runs it.
    void sbGetOpeningStock();
    void onKey(int& code, int shift);
    void sbLoadClStk();

    DatePicker* dtpFrom;
    DatePicker* dtpTo;
    QRadioButton* optSummary;
    QRadioButton* optDetails;
    QPushButton* cmdShow;
    QPushButton* cmdTB;
    bool loaded_ = false;
};
