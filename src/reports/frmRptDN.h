#pragma once

#include "reports/ReportCaller.h"

#include <QWidget>

class BCombo;
class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;

// "Delivery Note Report": a party (a ledger under Sundry Debtors, Sundry
// Creditors or Cash in hand) and a period; Show lists the party's delivery
// notes of the period with their items (DeliveryNoteReport).
class frmRptDN : public QWidget, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptDN(QWidget* parent = nullptr);
    ~frmRptDN() override;

    Q_INVOKABLE void Form_Load();
    void cmdshow_Click() override;

    QGroupBox* Frame1;
    QLabel* lblSalesman;
    BCombo* bcParty;
    QGroupBox* fraPeriod;
    DatePicker* dtpPeriodFrom;
    DatePicker* dtpPeriodTo;
    QPushButton* cmdShow;
    QPushButton* cmdclose;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void message(const QString& text);

    bool loaded_ = false;
};
