#include "reports/frmMnthwisesales.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/ChartControl.h"
#include "core/ui/ChartPrinting.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/ChartFigures.h"
#include "reports/ChartGrid.h"
#include "reports/CriteriaControls.h"
#include "reports/PeriodTabs.h"
#include "reports/StockReportKeys.h"

#include <QChart>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

using ChartFigures::Side;

namespace {
constexpr int kMonths = 12;
constexpr int kFirstYear = 2002;
}

frmMnthwisesales::frmMnthwisesales(QWidget* parent)
    : CriteriaWindow("frmMnthwisesales", QStringLiteral("Comparative Analysis - Purchase And Sales"), parent) {
    lblHeading = namedHeading(this, "lblHeading", QStringLiteral("Comparative Analysis - "));
    // Each time the window becomes the active one, the heading names the side chosen.
    whenActivated(this, [this] {
        lblHeading->setText(optSales->isChecked() ? QStringLiteral("Comparative Analysis - Sales")
                                                  : QStringLiteral("Comparative Analaysis - Purchase"));
    });
    optSales = namedOption(this, "optSales", QStringLiteral("Sales"), QString());
    optPurchase = namedOption(this, "optPurchase", QStringLiteral("Purchase"), QString());

    ssTabAnalysis = new QTabWidget(this);
    ssTabAnalysis->setObjectName(QStringLiteral("ssTabAnalysis"));
    auto* dateTab = new QWidget(ssTabAnalysis);
    QLabel* dateDepot = namedLabel(dateTab, "lblDepot", QStringLiteral("Select Depot"));
    bCmbDepot = namedPickList(dateTab, "bCmbDepot", QString());
    stTime = new PeriodTabs(PeriodTabs::Config::comparativeChart(), dateTab);
    cmdShow = namedButton(dateTab, "cmdShow", QStringLiteral(" SHOW"), QString());
    auto* dateGrid = new QGridLayout(dateTab);
    dateGrid->addWidget(dateDepot, 0, 0);
    dateGrid->addWidget(bCmbDepot, 0, 1);
    dateGrid->addWidget(stTime, 1, 0, 1, 2);
    dateGrid->addWidget(cmdShow, 2, 1, Qt::AlignRight);
    auto* monthTab = new QWidget(ssTabAnalysis);
    bcDepot = namedPickList(monthTab, "bcDepot", QString());
    bcYear = namedPickList(monthTab, "bcYear", QString());
    bcPeriod = namedPickList(monthTab, "bcPeriod", QString());
    rowsGrid(monthTab, {{namedLabel(monthTab, "lblMonthDepot", QStringLiteral("Select Depot")), bcDepot},
                        {namedLabel(monthTab, "lblYear", QStringLiteral("Year")), bcYear},
                        {namedLabel(monthTab, "lblPeriod", QStringLiteral("Period")), bcPeriod}})
        ->setRowStretch(3, 1);
    ssTabAnalysis->addTab(dateTab, QStringLiteral("Date Wise Analysis"));
    ssTabAnalysis->addTab(monthTab, QStringLiteral("Month Wise Analysis"));

    chartSales = new ChartControl(this);
    chartSales->setObjectName(QStringLiteral("chartSales"));
    chartSales->chart()->setTitle(QStringLiteral("Comparative Analysis"));
    chartSales->setAxisTitles(QStringLiteral("Values"), QStringLiteral("Months"));
    chartSales->setMinimumSize(520, 320);
    cmdPrint = namedButton(this, "cmdPrint", QStringLiteral("&Print"), QString());
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("&Close"), QString());

    auto* sides = new QHBoxLayout;
    sides->addWidget(optSales);
    sides->addWidget(optPurchase);
    sides->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(sides);
    left->addWidget(ssTabAnalysis);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(chartSales, 1);
    right->addLayout(rightButtonRow({cmdPrint, cmdClose}));
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(lblHeading, 0, Qt::AlignCenter);
    outer->addLayout(body, 1);

    auto* keys = new StockReportKeys(this);
    keys->escRuns([this] {
        close();
        if (QWidget* main = WindowRegistry::mainWindow()) main->setFocus();
    });
    keys->enterTabs(bcPeriod).enterTabs(bcYear);
    connect(bcPeriod, &BCombo::Click, this, [this] {
        if (bcPeriod->ListIndex() >= 0) monthWise();
    });
    connect(bcYear, &BCombo::Click, this, [this] {
        if (bcYear->ListIndex() < 0) return;
        bcPeriod->setEnabled(true);
        if (bcPeriod->ListIndex() >= 0) monthWise();
    });
    const auto sideClicked = [this] {
        lblHeading->setText(optSales->isChecked() ? QStringLiteral("Comparative Analysis - Sales")
                                                  : QStringLiteral("Comparative Analysis - Purchase"));
        if (bcYear->ListIndex() >= 0 && bcPeriod->ListIndex() >= 0) monthWise();
    };
    connect(optSales, &QRadioButton::clicked, this, sideClicked);
    connect(optPurchase, &QRadioButton::clicked, this, sideClicked);
    connect(cmdShow, &QPushButton::clicked, this, &frmMnthwisesales::dateWise);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMnthwisesales::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    resize(980, 560);
}

void frmMnthwisesales::load() {
    sbCentreForm(this);
    ssTabAnalysis->setCurrentIndex(0);
    bcPeriod->Clear();
    for (const QString& part : ChartFigures::yearParts()) bcPeriod->AddItem(part);
    bcPeriod->setEnabled(false);
    try {
        sbFillDepotLists();
    } catch (const std::exception& e) {
        refuse(errorText(e));
    }
    bcYear->Clear();
    for (int y = kFirstYear; y <= Clock::today().year(); ++y) bcYear->AddItem(QString::number(y));
    optSales->setChecked(true);
    lblHeading->setText(QStringLiteral("Comparative Analysis - Sales"));
    chartSales->setChartType(ChartControl::Bar2d);
    stTime->setDefaults(Clock::today());
    // No month is picked until the user picks one; the week is the weekly
    // date's, cut at the financial period.
    stTime->cboMonth->setCurrentIndex(-1);
    stTime->weekFromPicker(true);
}

void frmMnthwisesales::sbFillDepotLists() {
    const QString sql = QStringLiteral("Select dcode,dname from Depot");
    CriteriaControls::fillCodes(gConn, bcDepot, sql);
    CriteriaControls::fillCodes(gConn, bCmbDepot, sql);
}

void frmMnthwisesales::refuse(const QString& text) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly, kProductName, this);
}

void frmMnthwisesales::monthWise() {
    if (ssTabAnalysis->currentIndex() != 1) return;
    if (bcPeriod->ListIndex() < 0) return refuse(QStringLiteral("Select Period"));
    if (bcDepot->ListIndex() < 0) return refuse(QStringLiteral("Select Depot..."));
    const QList<int> months = ChartFigures::yearPartMonths(bcPeriod->ListIndex());
    const qint16 depot = qint16(bcDepot->ItemText(bcDepot->ListIndex()).toInt());
    QList<ChartFigures::AmountColumn> columns;
    try {
        columns = ChartFigures::monthTotals(gConn, optSales->isChecked() ? Side::Sales : Side::Purchase, depot, months,
                                            bcYear->Text().trimmed().toInt());
    } catch (const std::exception& e) {
        chartSales->setColumnCount(0);
        message(errorText(e));
        return;
    }
    if (!columns.isEmpty()) chartSales->setShowLegend(true);
    ChartGrid::fill(chartSales, columns, kMonths);
}

void frmMnthwisesales::dateWise() {
    if (ssTabAnalysis->currentIndex() != 0) return;
    // Show draws only for a login that holds the window's Show right; its
    // refusal is a plain box under the program's name, as the day chart's
    // other refusals (Print's is the criteria windows' own).
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('H'))) return refuse(RightsHook::kNoRightMessage);
    if (bCmbDepot->ListIndex() < 0) return refuse(QStringLiteral("Select Depot..."));
    const std::optional<ReportPeriod> period = stTime->take();
    if (!period) return;  // no month picked: the chart stays
    const qint16 depot = qint16(bCmbDepot->ItemText(bCmbDepot->ListIndex()).toInt());
    QList<ChartFigures::AmountColumn> columns;
    try {
        columns = ChartFigures::dayTotals(gConn, optSales->isChecked() ? Side::Sales : Side::Purchase, depot,
                                          period->from, period->to);
    } catch (const std::exception& e) {
        chartSales->setColumnCount(0);
        refuse(errorText(e));
        return;
    }
    if (columns.isEmpty()) return;  // the chart keeps what it shows
    chartSales->setShowLegend(true);
    // Every trading day of the period has its bar.
    ChartGrid::fill(chartSales, columns, 0);
}

void frmMnthwisesales::cmdPrint_Click() {
    if (!holdsButton(QLatin1Char('P'))) return;
    sbPrintChartHead(lblHeading->text(), chartSales);
}
