#pragma once

#include "reports/ReportCaller.h"

#include <QWidget>

class BCombo;
class DatePicker;
class QGroupBox;
class QPushButton;

// "Free Issue Report": a customer or all, a manufacturer or all (when the
// company records manufacturers) and a period; Show lists the free goods of
// the period's sales invoices (FreeIssueReport).
class frmRptFreeIssue : public QWidget, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptFreeIssue(QWidget* parent = nullptr);
    ~frmRptFreeIssue() override;

    Q_INVOKABLE void Form_Load();
    void cmdshow_Click() override;

    QGroupBox* Frame1;
    BCombo* bcParty;
    BCombo* bcManufacturer;
    DatePicker* dtpFrom;
    DatePicker* dtpTo;
    QPushButton* cmdShow;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void message(const QString& text);

    bool loaded_ = false;
};
