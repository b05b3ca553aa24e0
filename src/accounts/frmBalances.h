#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

#include <QDate>

// "Account Balance Report": opening balance, movement and closing balance of one
// ledger, the ledgers of a group, or every ledger, over a period, in the report
// viewer as report 193.
class frmBalances : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    static constexpr int kReportId = 193;

    explicit frmBalances(QWidget* parent = nullptr);

    // What the last build asked for.
    qint16 IntGrpCode = 0;
    QString LedgerCode;
    QDate dtFromDate;
    QDate dtToDate;
    QString strRptName;
    qint16 intOption = 3;

    void PaintControlCaptions() {}
    // Show: needs the Show right of the window's menu id.
    void cmdshow_Click() override;
    bool sbShowGroupBalances(const QString& fromText, const QString& toText);

    QRadioButton* optLedger;
    QRadioButton* optGroup;
    QRadioButton* optAll;
    QLineEdit* txtLedger;
    QPushButton* cmdBrowse;
    BCombo* bcGroup;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void sbFillAccountGroups();
    void optionChanged();
    void lookUpLedger(bool clearFirst);
    void startReport(int paperWidth, const QString& captions, const QString& title, bool idFirst, int paperHeight,
                     int paperW, bool idAfterPage);

};
