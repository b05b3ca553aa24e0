#include "reports/PartyChartWindow.h"

#include "controls/Pickgrid.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/ChartControl.h"
#include "core/ui/ChartPrinting.h"
#include "core/ui/NamedControls.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/StockReportKeys.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QValueAxis>
#include <QVBoxLayout>

#include <exception>

namespace {
constexpr int kColumns = 20;
}

PartyChartWindow::PartyChartWindow(const Kind& kind, QWidget* parent)
    : ChartWindow(kind.name, kind.designCaption, ChartTypePanel::Captions::Party, false, parent), kind_(kind) {
    chartPdt->setAxisTitles(kind.designValueTitle, kind.categoryTitle);
    lblParty = namedLabel(this, "lblParty", QStringLiteral("Select a Party"));
    cmbParty = tickList(this, "cmbParty");
    cmbParty->setToolTip(QStringLiteral("Select party"));
    lblChoice = namedLabel(this, "lblChoice", QStringLiteral("Select a Month"));
    cboProduct = new QComboBox(this);
    cboProduct->setObjectName(QStringLiteral("cboProduct"));
    cboProduct->setToolTip(kind.monthTip);

    auto* choices = new QGridLayout;
    choices->addWidget(lblParty, 0, 0);
    choices->addWidget(cmbParty, 0, 1);
    choices->addWidget(lblChoice, 0, 2);
    choices->addWidget(cboProduct, 0, 3);
    choices->setColumnStretch(1, 1);
    // The choices above the chart: the list drops down over it.
    layOut(choices, true);
    cmbParty->raise();

    connect(cboProduct, &QComboBox::activated, this, [this](int i) {
        if (i >= 0) sbPartyChart();
    });
    keys->enterRuns(cboProduct, [this] {
        if (cboProduct->currentIndex() >= 0) sbPartyChart();
    });
    connect(cmbParty, &Pickgrid::Click, this, [this] { sbPartyChart(); });
    resize(900, 580);
}

void PartyChartWindow::setUp(bool annual) {
    setWindowTitle(kind_.caption);
    Form_Load();
    blnAnnual = annual;
    lblChoice->setVisible(!annual);
    cboProduct->setVisible(!annual);
    if (annual) {
        lblParty->setVisible(true);
        cmbParty->setVisible(true);
    }
    setProperty("Tag", annual ? kind_.periodTag : kind_.monthTag);
    if (kind_.valueTitle != kind_.designValueTitle) chartPdt->valueAxis()->setTitleText(kind_.valueTitle);
}

void PartyChartWindow::load() {
    cboProduct->clear();
    for (int m = 1; m <= 12; ++m) cboProduct->addItem(ChartFigures::monthName(m, true));
    cboProduct->setCurrentIndex(0);
    try {
        fillTicks(cmbParty, ChartFigures::partyLedgers(gConn, kind_.head));
    } catch (const std::exception& e) {
        say(errorText(e));
        return;
    }
    sbResetChart();
    activated_ = false;
}

bool PartyChartWindow::event(QEvent* e) {
    if (!activated_ && (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)) {
        const QString tag = property("Tag").toString();
        if (tag == kind_.periodTag || tag == kind_.monthTag) lblHeading->setText(kind_.firstHeading);
        if (e->type() == QEvent::WindowActivate) activated_ = true;
    }
    return ChartWindow::event(e);
}

QStringList PartyChartWindow::GivePartyList() const { return tickedCodes(cmbParty); }

void PartyChartWindow::sbResetChart() { resetColumns(kColumns); }

void PartyChartWindow::sbPartyChart() {
    const QString tag = property("Tag").toString();
    const bool monthly = tag == kind_.monthTag;
    const int month = cboProduct->currentIndex() + 1;
    if (tag == kind_.periodTag)
        lblHeading->setText(kind_.periodHeading + QString::number(gPeriodFrom.year()) + QStringLiteral(" - ") +
                            QString::number(gPeriodTo.year()));
    else if (monthly)
        lblHeading->setText(kind_.monthHeading + ChartFigures::monthName(month));
    const auto columns = figures(
        [&] {
            return ChartFigures::ledgerTotals(gConn, kind_.side, GivePartyList(),
                                              monthly ? std::optional<int>(month) : std::nullopt, gPeriodFrom, gPeriodTo);
        },
        Box::Information);
    // More parties than columns widen the chart: every party keeps its column.
    if (columns) fillColumns(*columns, kColumns);
}

void PartyChartWindow::printChart() {
    try {
        sbPrintChartHead(lblHeading->text(), chartPdt);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, windowTitle(), this);
    }
}
