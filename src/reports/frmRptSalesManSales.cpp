#include "reports/frmRptSalesManSales.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "platform/BCombo.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/PeriodTabs.h"
#include "reports/ReportRun.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>


namespace {

QGroupBox* frame(QWidget* parent, const char* name) {
    auto* f = new QGroupBox(parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

} // namespace

frmRptSalesManSales::frmRptSalesManSales(QWidget* parent) : CriteriaWindow("frmRptSalesManSales", QString(), parent) {
    fraSelect = frame(this, "fraSelect");
    optAll = namedOption(fraSelect, "optAll", QStringLiteral("All"), QStringLiteral("Select all Salesmen"));
    optSingle = namedOption(fraSelect, "optSingle", QStringLiteral("Select Salesman"), QStringLiteral("Select a Salesman"));
    bcSalMan = new BCombo(fraSelect);
    bcSalMan->setObjectName(QStringLiteral("bcSalMan"));
    auto* select = new QGridLayout(fraSelect);
    select->addWidget(optAll, 0, 0);
    select->addWidget(optSingle, 1, 0);
    select->addWidget(bcSalMan, 1, 1);
    select->setColumnStretch(1, 1);

    stTime = new PeriodTabs(PeriodTabs::Config::salesmanReport(), this);

    fraSort = frame(this, "fraSort");
    optSortByName = namedOption(fraSort, "optSortByName", QStringLiteral("S&ort by Salesman"),
                                QStringLiteral("Sort report by Name"));
    optSortByDate = namedOption(fraSort, "optSortByDate", QStringLiteral("Sort by Date"), QStringLiteral("Sort report by Date"));
    auto* sort = new QHBoxLayout(fraSort);
    sort->addWidget(optSortByName);
    sort->addStretch();
    sort->addWidget(optSortByDate);

    fraKind = frame(this, "fraKind");
    optSummary = namedOption(fraKind, "optSummary", QStringLiteral("Summary"), QStringLiteral("Show summary"));
    optDetail = namedOption(fraKind, "optDetail", QStringLiteral("Detail"), QStringLiteral("Show Detail"));
    auto* kind = new QHBoxLayout(fraKind);
    kind->addWidget(optSummary);
    kind->addStretch();
    kind->addWidget(optDetail);

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show Report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stTime->setShowButton(cmdShow);
    stack({fraSelect, stTime, fraSort, fraKind, buttonRow({cmdShow, cmdClose})});

    tabChain(
        {optAll, optSingle, bcSalMan, stTime, optSortByName, optSortByDate, optSummary, optDetail, cmdShow, cmdClose});

    optAll->setChecked(true);
    optSortByName->setChecked(true);
    optSummary->setChecked(true);
    bcSalMan->setEnabled(false);
    bcSalMan->setTabStop(false);
    // The list is on while one salesman (area) is to be picked; it keeps its choice either way.
    connect(optSingle, &QRadioButton::toggled, this, [this](bool on) {
        bcSalMan->setEnabled(on);
        bcSalMan->setTabStop(on);
    });
    takeTypedEntries({bcSalMan});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptSalesManSales::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    watchKeys(cmdClose);
}

bool frmRptSalesManSales::isAreaMode() const { return property("Tag").toString() == QLatin1String("AREA"); }

void frmRptSalesManSales::message(const QString& text, const QString& title) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, title, this);
}

bool frmRptSalesManSales::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves on from every control, the period's tab strip too: the strip
    // takes it and moves on into the tab shown, once.
    if (CriteriaControls::enterOnTabStrip(watched, event)) return QWidget::eventFilter(watched, event);
    return CriteriaWindow::eventFilter(watched, event);
}

void frmRptSalesManSales::load() {
    // The mode is the command's, fixed for the window's life.
    const bool salesman = ShellHooks::gSalesmanOrArea == QLatin1String("SALESMAN");
    setProperty("Tag", salesman ? QStringLiteral("SALESMAN") : QStringLiteral("AREA"));
    if (windowTitle().isEmpty())
        setWindowTitle(salesman ? QStringLiteral("Sales man wise Sales Report") : QStringLiteral("Area wise Sales Report"));
    sbFillSalMan();
    ResetAll();
    optSingle->setText(salesman ? QStringLiteral("Select Salesman") : QStringLiteral("Select Area"));
    optAll->setToolTip(salesman ? QStringLiteral("Select all Salesmen") : QStringLiteral("Select all Areas"));
    optSingle->setToolTip(salesman ? QStringLiteral("Select a Salesman") : QStringLiteral("Select an Area"));
}

void frmRptSalesManSales::sbFillSalMan() {
    const bool area = isAreaMode();
    optSortByName->setText(area ? QStringLiteral("S&ort by Area") : QStringLiteral("S&ort by Salesman"));
    attempt([&] {
        bcSalMan->Clear();
        const QString sql = area ? QStringLiteral("SELECT AreaCode, AreaName FROM area ORDER BY AreaName")
                                 : QStringLiteral("SELECT Empid, EmpName FROM employee WHERE SalesMan = 1 ORDER BY EmpName");
        for (Recordset rs = gConn.openRecordset(sql); !rs.eof(); rs.moveNext()) {
            bcSalMan->AddItem(rs.value(1).toString());
            bcSalMan->setItemText(bcSalMan->NewIndex(), rs.value(0).toString());
        }
    });
}

void frmRptSalesManSales::ResetAll() {
    selectedCode_.clear();
    sortByDate_ = false;
    stTime->setDefaults(QDate::currentDate());
}

void frmRptSalesManSales::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    const bool area = isAreaMode();
    QString heading;
    if (optAll->isChecked()) {
        selectedCode_.clear();
    } else {
        if (bcSalMan->ListIndex() < 0) {
            message(area ? QStringLiteral("Please Select an Area") : QStringLiteral("Please Select a Salesman"),
                    kProductName);
            bcSalMan->setFocus();
            return;
        }
        selectedCode_ = bcSalMan->ItemText(bcSalMan->ListIndex());
        heading = QStringLiteral("(") + bcSalMan->Text() + QStringLiteral(") ");
    }
    sortByDate_ = optSortByDate->isChecked();
    const std::optional<ReportPeriod> p = stTime->take();
    if (!p) return;
    heading += p->phrase;
    if (optDetail->isChecked()) SalesDetails(p->from, p->to, heading);
    else SalesSummary(p->from, p->to, heading);
}

void frmRptSalesManSales::run(bool detail, const QDate& from, const QDate& to, const QString& heading) {
    SalesmanReports::Criteria c;
    c.mode = isAreaMode() ? SalesmanReports::Mode::Area : SalesmanReports::Mode::Salesman;
    c.from = from;
    c.to = to;
    c.heading = heading;
    c.code = selectedCode_;
    c.sortByDate = sortByDate_;
    last_ = c;
    lastDetail_ = detail;
    runReport(this, [&c, detail] {
        return detail ? SalesmanReports::salesDetails(gConn, c) : SalesmanReports::salesSummary(gConn, c);
    });
}

void frmRptSalesManSales::SalesDetails(const QDate& from, const QDate& to, const QString& heading) {
    run(true, from, to, heading);
}

void frmRptSalesManSales::SalesSummary(const QDate& from, const QDate& to, const QString& heading) {
    run(false, from, to, heading);
}
