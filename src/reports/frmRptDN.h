#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

// "Delivery Note Report": a party (a ledger under Sundry Debtors, Sundry
// Creditors or Cash in hand) and a period; Show lists the party's delivery
// notes of the period with their items (DeliveryNoteReport).
class frmRptDN : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptDN(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    QGroupBox* Frame1;
    QLabel* lblSalesman;
    BCombo* bcParty;
    QGroupBox* fraPeriod;
    QPushButton* cmdclose;

protected:
    void load() override;
};
