#pragma once

#include "reports/CashMovementReport.h"
#include "reports/ReportCaller.h"

#include <QWidget>

#include <optional>

class BCombo;
class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Cash Movement Analysis": one ledger, one account group or all ledgers,
// and the period; Show checks the choice and shows the analysis
// (CashMovementReport).
class frmRptCashMovementAnalysis : public QWidget, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptCashMovementAnalysis(QWidget* parent = nullptr);
    ~frmRptCashMovementAnalysis() override;

    Q_INVOKABLE void Form_Load();
    void cmdshow_Click() override;
    // The choice is complete and the period in order; else its message.
    bool ChkCriteria();

    const std::optional<CashMovementReport::Choice>& lastChoice() const { return last_; }

    QGroupBox* Frame1;
    QRadioButton* optLedger;
    QRadioButton* optGroup;
    QRadioButton* optAll;
    BCombo* bcLedger;
    BCombo* bcGroup;
    QGroupBox* Frame2;
    QLabel* Label1;
    QLabel* Label2;
    DatePicker* dtpFrom;
    DatePicker* dtpTo;
    QPushButton* cmdShow;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sbFillLedgers();
    void sbFillGroups();
    void scopeOption();
    void message(const QString& text);

    bool loaded_ = false;
    std::optional<CashMovementReport::Choice> last_;
};
