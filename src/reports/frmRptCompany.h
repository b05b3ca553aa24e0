#pragma once

#include "reports/CompanyReports.h"
#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

#include <optional>

class PeriodTabs;

// "Company Report": the criteria of the company-wise sales reports (all
// working companies, one working company, one insurance company or all
// insurance companies; the period; summary or details) and its Show, which
// checks the choice and shows one of the eight reports of CompanyReports.
//
// The party-wise sales reports (`reports/frmRptCompany`, `frmRptSalesManSales`, `frmRptDN`,
// `frmRptCCSale`) are criteria windows over plain builders: `CompanyReports` (summaries and details of the
// bills billed to working and insurance companies), `SalesmanReports`, `DeliveryNoteReport` and
// `CardSalesReport`, each a `RegisterReport` from one or two set-based queries, handed to `showBook` by
// `runReport` (`reports/ReportRun.h`: the hourglass, the error titled with the window's caption, no viewer
// left open; `showBook` closes a viewer that fails half-built).
class frmRptCompany : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptCompany(QWidget* parent = nullptr);

    void cmdshow_Click() override;
    // The period selector back to today on its Daily tab.
    void ResetAll();

    // The reports the Show runs, each for the period and its phrase.
    void SummaryAll(const QDate& from, const QDate& to, const QString& heading);
    void SummaryWorking(const QDate& from, const QDate& to, const QString& heading);
    void SummaryInsurance(const QDate& from, const QDate& to, const QString& heading);
    void DetailAll(const QDate& from, const QDate& to, const QString& heading);
    void DetailWorking(const QDate& from, const QDate& to, const QString& heading);
    void DetailInsurance(const QDate& from, const QDate& to, const QString& heading);
    void SummaryALLInsurance(const QDate& from, const QDate& to, const QString& heading);
    void DetailALLInsurance(const QDate& from, const QDate& to, const QString& heading);
    // The net credit of a voucher's add/less lines (credits less debits; 0
    // without any). The ledger list plays no part. A failure is shown, titled
    // with the window's caption, and gives 0.
    Money SalesAdjust(qint32 vno, const QString& ledgers, const QString& vtype);

    // What the last Show ran: its criteria and whether it was the details.
    const std::optional<CompanyReports::Criteria>& lastCriteria() const { return last_; }
    bool lastWasDetails() const { return lastDetails_; }

    QGroupBox* Frame1;
    QRadioButton* optALL;
    QRadioButton* optAllInsurance;
    QRadioButton* optWorkingCompany;
    BCombo* bcWorking;
    QRadioButton* optInsuranceCompany;
    BCombo* bcInsurance;
    PeriodTabs* stTime;
    QGroupBox* Frame2;
    QRadioButton* optSummary;
    QRadioButton* optDetails;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sbFillCompanyLists();
    void companyOption();
    void run(CompanyReports::Companies companies, bool details, const QDate& from, const QDate& to,
             const QString& heading);

    std::optional<CompanyReports::Criteria> last_;
    bool lastDetails_ = false;
};
