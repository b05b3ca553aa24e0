#pragma once

#include "reports/CardSalesReport.h"
#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

#include <optional>

// "Credit Card Sales": the card payments taken on sales invoices of a period,
// by card type (tab 0: all or one card type, all parties or one) or by bank
// account (tab 1: all or one bank, all parties or one); Show checks the
// shown tab's choices and the period and lists the payments
// (CardSalesReport), or says "No record." when none matches.
class frmRptCCSale : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptCCSale(QWidget* parent = nullptr);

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

protected:
    void load() override;

private:
    void sbLoadCombos();
    void tabChosen();
    void refuse(const QString& text, QWidget* focus);

    std::optional<CardSalesReport::Criteria> last_;
};
