#include "reports/frmRptCompany.h"

#include "core/books/LedgerBalances.h"
#include "core/books/clsAccount.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "platform/BCombo.h"
#include "reports/CriteriaControls.h"
#include "reports/PeriodTabs.h"
#include "reports/ReportRun.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>


using CompanyReports::Companies;

namespace {

// The built-in groups of the insurance and the working companies.
constexpr qint16 kInsuranceGroup = 61;
constexpr qint16 kWorkingGroup = 62;

} // namespace

frmRptCompany::frmRptCompany(QWidget* parent)
    : CriteriaWindow("frmRptCompany", QStringLiteral("Company Report"), parent) {
    Frame1 = namedFrame(this, "Frame1");
    namedOptions(Frame1,
                 {{optALL, "optALL", "&All Working Company", "Select to view all working company report"},
                  {optAllInsurance, "optAllInsurance", "All Insurance &Company",
                   "Select to view all insurance company report"},
                  {optWorkingCompany, "optWorkingCompany", "&Working Company",
                   "Select to view a working company report"},
                  {optInsuranceCompany, "optInsuranceCompany", "&Insurance Company",
                   "Select to view an insurance company report"}});
    bcWorking = namedPickList(Frame1, "bcWorking", QStringLiteral("Select a working company"));
    bcInsurance = namedPickList(Frame1, "bcInsurance", QStringLiteral("Select an insurance comapny"));
    auto* companies = rowsGrid(
        Frame1, {{optALL, optAllInsurance}, {optWorkingCompany, bcWorking}, {optInsuranceCompany, bcInsurance}});
    companies->setColumnStretch(1, 1);

    stTime = new PeriodTabs(PeriodTabs::Config::companyReport(), this);

    Frame2 = namedFrame(this, "Frame2");
    namedOptions(Frame2, {{optSummary, "optSummary", "Summary", "Select to view summary report"},
                          {optDetails, "optDetails", "Details", "Select to view detail report"}});
    auto* layoutKind = new QHBoxLayout(Frame2);
    layoutKind->addWidget(optSummary);
    layoutKind->addStretch();
    layoutKind->addWidget(optDetails);

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stTime->setShowButton(cmdShow);

    stack({Frame1, stTime, Frame2, buttonRow({cmdShow, cmdClose})});

    // The window's tab order: the lists, the period, the buttons, then the options.
    tabChain({bcWorking, bcInsurance, stTime, cmdShow, cmdClose, optWorkingCompany, optInsuranceCompany, optSummary,
              optDetails, optALL, optAllInsurance});

    whenChosen({optALL, optAllInsurance, optWorkingCompany, optInsuranceCompany}, [this] { companyOption(); });
    takeTypedEntries({bcWorking, bcInsurance});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptCompany::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    companyOption();
    watchKeys(cmdClose);
}

void frmRptCompany::load() {
    sbFillCompanyLists();
    optALL->setChecked(true);
    companyOption();
    optSummary->setChecked(true);
    ResetAll();
}

void frmRptCompany::sbFillCompanyLists() {
    attempt([&] {
        // The working companies: the ledgers of both companies' groups and
        // every group below them; the insurance companies: the groups below 61.
        clsAccount accounts(gConn);
        CriteriaControls::fillLedgers(gConn, bcWorking, accounts.headTrees({kInsuranceGroup, kWorkingGroup}));
        QList<qint16> insurers = accounts.headTree(kInsuranceGroup);
        insurers.removeAll(kInsuranceGroup);
        CriteriaControls::fillAccountGroups(gConn, bcInsurance, insurers);
    });
}

void frmRptCompany::ResetAll() { stTime->setDefaults(QDate::currentDate()); }

void frmRptCompany::companyOption() {
    // A list that is off keeps what was chosen in it.
    bcWorking->setEnabled(optWorkingCompany->isChecked());
    bcInsurance->setEnabled(optInsuranceCompany->isChecked());
    CriteriaControls::syncPickTabStops(this);
}

bool frmRptCompany::eventFilter(QObject* watched, QEvent* event) {
    // Enter on the period's tab strip is the strip's own: it moves on into the tab shown.
    if (CriteriaControls::enterOnTabStrip(watched, event)) return QWidget::eventFilter(watched, event);
    if (CriteriaControls::windowKey(this, watched, event, cmdClose)) return true;
    return QWidget::eventFilter(watched, event);
}

void frmRptCompany::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    if (optWorkingCompany->isChecked() && bcWorking->ListIndex() < 0) {
        message(QStringLiteral("Select a working company."));
        bcWorking->setFocus();
        return;
    }
    if (optInsuranceCompany->isChecked() && bcInsurance->ListIndex() < 0) {
        message(QStringLiteral("Select an insurance company."));
        bcInsurance->setFocus();
        return;
    }
    // The company window reports whatever range the period gives.
    const std::optional<ReportPeriod> p = stTime->take();
    if (!p) return;
    const bool details = optDetails->isChecked();
    if (optALL->isChecked()) details ? DetailAll(p->from, p->to, p->phrase) : SummaryAll(p->from, p->to, p->phrase);
    else if (optAllInsurance->isChecked())
        details ? DetailALLInsurance(p->from, p->to, p->phrase) : SummaryALLInsurance(p->from, p->to, p->phrase);
    else if (optWorkingCompany->isChecked())
        details ? DetailWorking(p->from, p->to, p->phrase) : SummaryWorking(p->from, p->to, p->phrase);
    else if (optInsuranceCompany->isChecked())
        details ? DetailInsurance(p->from, p->to, p->phrase) : SummaryInsurance(p->from, p->to, p->phrase);
}

void frmRptCompany::run(Companies companies, bool details, const QDate& from, const QDate& to, const QString& heading) {
    CompanyReports::Criteria c;
    c.companies = companies;
    c.from = from;
    c.to = to;
    c.heading = heading;
    c.manufacturer = gBlnManufacturer;
    if (companies == Companies::Working) {
        c.ledger = bcWorking->ItemText(bcWorking->ListIndex());
        c.name = bcWorking->Text();
    } else if (companies == Companies::Insurance) {
        c.group = qint16(bcInsurance->ItemData(bcInsurance->ListIndex()));
        c.name = bcInsurance->Text();
    }
    last_ = c;
    lastDetails_ = details;
    runReport(this, [this, &c, details] {
        RegisterReport report = details ? CompanyReports::details(gConn, c) : CompanyReports::summary(gConn, c);
        // A working company whose insurer is not found is told, and the
        // report goes on with the insurer left empty.
        for (const QString& name : CompanyReports::uninsured(gConn, c))
            message(QStringLiteral("No insurance company is found for ") + name + QLatin1Char('.'));
        return report;
    });
}

void frmRptCompany::SummaryAll(const QDate& from, const QDate& to, const QString& heading) {
    run(Companies::AllWorking, false, from, to, heading);
}
void frmRptCompany::SummaryWorking(const QDate& from, const QDate& to, const QString& heading) {
    run(Companies::Working, false, from, to, heading);
}
void frmRptCompany::SummaryInsurance(const QDate& from, const QDate& to, const QString& heading) {
    run(Companies::Insurance, false, from, to, heading);
}
void frmRptCompany::DetailAll(const QDate& from, const QDate& to, const QString& heading) {
    run(Companies::AllWorking, true, from, to, heading);
}
void frmRptCompany::DetailWorking(const QDate& from, const QDate& to, const QString& heading) {
    run(Companies::Working, true, from, to, heading);
}
void frmRptCompany::DetailInsurance(const QDate& from, const QDate& to, const QString& heading) {
    run(Companies::Insurance, true, from, to, heading);
}
void frmRptCompany::SummaryALLInsurance(const QDate& from, const QDate& to, const QString& heading) {
    run(Companies::AllInsurance, false, from, to, heading);
}
void frmRptCompany::DetailALLInsurance(const QDate& from, const QDate& to, const QString& heading) {
    run(Companies::AllInsurance, true, from, to, heading);
}

Money frmRptCompany::SalesAdjust(qint32 vno, const QString&, const QString& vtype) {
    Money adjustments;
    attempt([&] { adjustments = -GiveVoucherAdj(gConn, vtype, vno); });
    return adjustments;
}
