#include "reports/frmInvForm.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/ChartControl.h"
#include "core/ui/ChartPrinting.h"
#include "core/ui/NamedControls.h"
#include "platform/BCombo.h"
#include "platform/Screen.h"
#include "reports/InventoryAnalysis.h"
#include "reports/ChartTypePanel.h"
#include "reports/CriteriaControls.h"
#include "reports/StockReportKeys.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <exception>

frmInvForm::frmInvForm(QWidget* parent) : StockReportWindow("frmInvForm", QStringLiteral("Inventory Analysis"), parent) {
    lblHeading = namedHeading(this, "lblHeading", QStringLiteral("Inventory"));
    chartPdt = new ChartControl(this);
    chartPdt->setObjectName(QStringLiteral("chartPdt"));
    chartPdt->setAxisTitles(QStringLiteral("Value in (Pieces)"), QStringLiteral("Inventory"));
    chartPdt->setRowCount(1);
    chartPdt->setRowLabel(1, QStringLiteral("Months"));
    chartPdt->setColumnCount(7);
    for (int i = 0; i < 7; ++i) chartPdt->setColumnLabel(i + 1, InventoryAnalysis::seriesLabels()[i]);
    chartPdt->setMinimumSize(560, 300);
    optMonthly = namedOption(this, "optMonthly", QStringLiteral("Monthly Inventory Analysis"), QString());
    optAnnualy = namedOption(this, "optAnnualy", QStringLiteral("Annual Inventory Analysis"), QString());
    lblChoice = namedLabel(this, "lblChoice", QStringLiteral("Select a Month"));
    cboMonth = new QComboBox(this);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    cboMonth->setToolTip(QStringLiteral("Select month to get monthly graph"));
    lblChoice->setVisible(false);
    cboMonth->setVisible(false);
    lblDepot = namedLabel(this, "lblDepot", QStringLiteral("Select Depot"));
    bcDepot = namedPickList(this, "bcDepot", QStringLiteral("Select Depot to get Depot wise Report"));
    panel = new ChartTypePanel(chartPdt, ChartTypePanel::Captions::Inventory, this);
    CmdPrint = panel->CmdPrint;
    typeButtons = panel->typeButtons;
    chartPdt->setChartType(ChartControl::Bar3d);

    auto* choices = new QGridLayout;
    choices->addWidget(optMonthly, 0, 0);
    choices->addWidget(optAnnualy, 1, 0);
    choices->addWidget(lblChoice, 0, 1);
    choices->addWidget(cboMonth, 0, 2);
    choices->addWidget(lblDepot, 1, 1);
    choices->addWidget(bcDepot, 1, 2);
    choices->setColumnStretch(2, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(chartPdt, 1);
    body->addWidget(panel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(lblHeading, 0, Qt::AlignCenter);
    outer->addLayout(body, 1);
    outer->addLayout(choices);

    keys->escRuns([this] { close(); }).enterRuns(cboMonth, [this] {
        if (cboMonth->currentIndex() >= 0) sbShowChart();
    });
    connect(cboMonth, &QComboBox::activated, this, [this](int i) {
        if (i >= 0) sbShowChart();
    });
    connect(bcDepot, &BCombo::Click, this, &frmInvForm::depotChosen);
    connect(optMonthly, &QRadioButton::clicked, this, [this] {
        cboMonth->setEnabled(true);
        sbClearChart();
        depotChosen();
    });
    connect(optAnnualy, &QRadioButton::clicked, this, [this] {
        cboMonth->setEnabled(false);
        sbClearChart();
        depotChosen();
    });
    connect(CmdPrint, &QPushButton::clicked, this, &frmInvForm::CmdPrint_Click);
    resize(760, 560);
}

void frmInvForm::load() {
    cboMonth->clear();
    for (int m = 1; m <= 12; ++m) cboMonth->addItem(QLocale(QLocale::English).monthName(m, QLocale::ShortFormat));
    bcDepot->setVisible(true);
    const bool filled = attempt([&] {
        CriteriaControls::fillCodes(gConn, bcDepot, QStringLiteral("select dcode,dname from depot"));
    });
    if (!filled) return;
    sbClearChart();
    // The first month chosen; choosing it draws nothing yet.
    cboMonth->setCurrentIndex(0);
    activated_ = false;
}

bool frmInvForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) {
        if (!activated_ && mode() == QLatin1String("IM")) lblHeading->setText(QStringLiteral("Inventory Analysis"));
        if (e->type() == QEvent::WindowActivate) activated_ = true;
    }
    return StockReportWindow::event(e);
}

QString frmInvForm::mode() const { return property("Tag").toString(); }

void frmInvForm::depotChosen() {
    if (bcDepot->ListIndex() < 0) return;
    if (optMonthly->isChecked()) setProperty("Tag", QStringLiteral("IM"));
    else if (optAnnualy->isChecked()) setProperty("Tag", QStringLiteral("IA"));
    sbShowChart();
}

void frmInvForm::sbClearChart() {
    chartPdt->setColumnCount(7);
    chartPdt->setRow(1);
    for (int c = 1; c <= 7; ++c) {
        chartPdt->setColumn(c);
        chartPdt->setData(QStringLiteral("0"));
    }
}

void frmInvForm::sbShowChart() {
    Screen::setMousePointer(Screen::vbHourglass);
    InventoryAnalysis::Choice choice;
    choice.periodFrom = gPeriodFrom;
    choice.periodTo = gPeriodTo;
    if (mode() == QLatin1String("IA")) {
        lblHeading->setText(InventoryAnalysis::annualHeading(gPeriodFrom, gPeriodTo));
    } else {
        if (mode() == QLatin1String("IM")) lblHeading->setText(InventoryAnalysis::monthlyHeading(cboMonth->currentIndex() + 1));
        choice.month = cboMonth->currentIndex() + 1;
    }
    if (bcDepot->ListIndex() >= 0) {
        const int row = bcDepot->ListTextIndex(bcDepot->Text().trimmed());
        choice.depot = qint16(bcDepot->ItemText(row).toInt());
    }
    std::array<Quantity, 7> totals;
    try {
        totals = InventoryAnalysis::totals(gConn, choice);
    } catch (const std::exception& e) {
        // A chart the query could not fill shows nothing rather than zeros.
        chartPdt->setColumnCount(0);
        message(errorText(e));
        return;
    }
    chartPdt->setColumnCount(7);
    chartPdt->setRowCount(1);
    chartPdt->setRow(1);
    for (int c = 1; c <= 7; ++c) {
        chartPdt->setColumn(c);
        chartPdt->setData(totals[size_t(c - 1)].toString());
    }
    Screen::setMousePointer(Screen::vbDefault);
}

void frmInvForm::CmdPrint_Click() {
    guarded(QLatin1Char('P'), [this] { sbPrintChartHead(lblHeading->text(), chartPdt); });
}
