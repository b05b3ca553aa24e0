#pragma once

#include "reports/ListsDatesWindow.h"

// "Free Issue Report": a customer or all, a manufacturer or all (when the
// company records manufacturers) and a period; Show lists the free goods of
// the period's sales invoices (FreeIssueReport).
class frmRptFreeIssue : public ListsDatesWindow {
    Q_OBJECT
public:
    explicit frmRptFreeIssue(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    BCombo* bcParty;

protected:
    void fillList() override;
};
