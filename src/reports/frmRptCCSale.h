#pragma once

#include "reports/CardSalesReport.h"
#include "reports/ReportCaller.h"

#include <QWidget>

#include <optional>

class BCombo;
class DatePicker;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

// "Credit Card Sales": the card payments taken on sales invoices of a period,
// by card type (tab 0: all or one card type, all parties or one) or by bank
// account (tab 1: all or one bank, all parties or one); Show checks the
// shown tab's choices and the period and lists the payments
// (CardSalesReport), or says "No record." when none matches.
class frmRptCCSale : public QWidget, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptCCSale(QWidget* parent = nullptr);
    ~frmRptCCSale() override;

    Q_INVOKABLE void Form_Load();
    void cmdshow_Click() override;

    // What the last Show built.
    const std::optional<CardSalesReport::Criteria>& lastCriteria() const { return last_; }

    QTabWidget* sstCCSale;
    QRadioButton* optAllCType;
    QRadioButton* optSingCType;
    BCombo* bcCCType;
    QRadioButton* optAllParty;
    QRadioButton* optSingParty;
    BCombo* bcParty;
    QRadioButton* optAllBank;
    QRadioButton* optSingBank;
    BCombo* bcBank;
    QRadioButton* optAllPartyB;
    QRadioButton* optSingPartyB;
    BCombo* bcPartyB;
    QGroupBox* fraPeriod;
    DatePicker* dtpPeriodFrom;
    DatePicker* dtpPeriodTo;
    QPushButton* cmdShow;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sbLoadCombos();
    void tabChosen();
    void refuse(const QString& text, QWidget* focus);

    bool loaded_ = false;
    std::optional<CardSalesReport::Criteria> last_;
};
