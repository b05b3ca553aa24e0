#pragma once

#include "reports/ReportCaller.h"

#include <QWidget>

class BCombo;
class DatePicker;
class QPushButton;

// "Receivables and Payables": the balances of the ledgers of a debtor or
// creditor group as on a date, marked Dr or Cr, with the net total, in the
// report viewer as report 173. No menu command opens it; it is reached through
// the window registry.
class frmRecvsAndPayables : public QWidget, public ReportCaller {
    Q_OBJECT
public:
    static constexpr int kReportId = 173;

    explicit frmRecvsAndPayables(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load();
    // Show: needs the Show right of the window's menu id.
    void cmdshow_Click() override;

    BCombo* bcDebtors;
    DatePicker* dtpUptoDate;
    QPushButton* cmdShow;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void sbFillGroups();
    void selectTyped();
    void message(const QString& text);
    bool loaded_ = false;
};
