#include "reports/frmRptProductProfit.h"

#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/CriteriaControls.h"
#include "reports/PeriodTabs.h"
#include "reports/ProductProfitReport.h"
#include "reports/ReportRun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

PeriodTabs::Config periodConfig() {
    PeriodTabs::Config c = PeriodTabs::Config::salesmanReport();
    c.tips = {"Select date", "Select a week", "Select a month", "Select an year", "Select from date", "Select to date"};
    c.phrases = {" on %1", " on Week %3", " on %1 %2", " between %1 and %2"};
    // The window checks the free period's order itself.
    c.orderMessage = nullptr;
    c.monthRule = PeriodTabs::MonthRule::ClampToPeriod;
    return c;
}

} // namespace

frmRptProductProfit::frmRptProductProfit(QWidget* parent)
    : CriteriaWindow("frmRptProductProfit", QStringLiteral("Product Profit Report"), parent) {
    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    optProd = namedOption(Frame3, "optProd", QStringLiteral("Product"), QStringLiteral("Select to view productwise report"));
    txtProduct = namedLineEdit(Frame3, "txtProduct", 100, QStringLiteral("Select product (F2)"));
    cmdBrowse = namedButton(Frame3, "cmdBrowse", QStringLiteral("F2"), QString());
    cmdBrowse->setFocusPolicy(Qt::ClickFocus);  // never a tab stop: F2 in the box opens the list
    optGroup = namedOption(Frame3, "optGroup", QStringLiteral("Group"), QStringLiteral("Select to view groupwise report"));
    bcGroup = namedPickList(Frame3, "bcGroup", QStringLiteral("Select product group"));
    optAll = namedOption(Frame3, "optAll", QStringLiteral("All"), QStringLiteral("Select to view all product report"));
    auto* choice = new QGridLayout(Frame3);
    choice->addWidget(optProd, 0, 0);
    choice->addWidget(txtProduct, 0, 1);
    choice->addWidget(cmdBrowse, 0, 2);
    choice->addWidget(optGroup, 1, 0);
    choice->addWidget(bcGroup, 1, 1, 1, 2);
    choice->addWidget(optAll, 2, 0);
    choice->setColumnStretch(1, 1);

    stTime = new PeriodTabs(periodConfig(), this);
    chkBatchwise = namedCheck(this, "chkBatchwise", QStringLiteral("Show batch wise"),
                              QStringLiteral("Select if batchwise report is needed"));
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Show Report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("&Close"), QStringLiteral("Close the form(Alt+L)"));
    stTime->setShowButton(cmdShow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkBatchwise);
    buttons->addStretch();
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdClose);
    stack({Frame3, stTime, buttons});
    // The time tabs come last in the tab order, after the product options.
    tabChain({optAll, txtProduct, cmdBrowse, bcGroup, stTime->dtpDay, stTime->dtpWeekly, stTime->cboMonth,
              stTime->dtpYear, stTime->dtpPeriodFrom, stTime->dtpPeriodTo, chkBatchwise, cmdShow, cmdClose, optProd,
              optGroup, stTime->tabBar()});

    whenChosen({optAll, optGroup, optProd}, [this] { productChoice(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { CriteriaControls::browseProduct(txtProduct); });
    takeTypedEntries({bcGroup});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptProductProfit::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    txtProduct->installEventFilter(this);
    watchKeys(cmdClose);
}

void frmRptProductProfit::load() {
    optAll->setChecked(true);
    chkBatchwise->setChecked(true);
    productChoice();
    stTime->setDefaults(QDate::currentDate());
    attempt([&] {
        CriteriaControls::fillCodes(gConn, bcGroup, QStringLiteral("SELECT GpCode, GpName FROM productgroup ORDER BY GpName"));
    });
    bcGroup->setListIndex(-1);
}

void frmRptProductProfit::productChoice() {
    const bool product = optProd->isChecked(), group = optGroup->isChecked();
    if (!product) txtProduct->clear();
    txtProduct->setEnabled(product);
    cmdBrowse->setEnabled(product);
    if (!group) bcGroup->setListIndex(-1);
    bcGroup->setEnabled(group);
    CriteriaControls::syncPickTabStops(this);
}

bool frmRptProductProfit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtProduct && event->type() == QEvent::FocusOut) CriteriaControls::productCodeToName(txtProduct);
    // Enter on the time tabs moves on as everywhere in this window.
    if (watched == stTime->tabBar() && CriteriaControls::enterOnTabStrip(watched, event) &&
        CriteriaControls::ownKeyPress(this, watched, event)) {
        sbSendTab();
        return true;
    }
    if (CriteriaControls::windowKey(this, watched, event, cmdClose,
                                    {optProd, txtProduct, cmdBrowse,
                                     [this] { CriteriaControls::browseProduct(txtProduct); }, true}))
        return true;
    return QWidget::eventFilter(watched, event);
}

void frmRptProductProfit::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    ProductProfitReport::Criteria c;
    if (optProd->isChecked()) {
        if (txtProduct->text().trimmed().isEmpty()) {
            message(QStringLiteral("Invalid Product Name, Select valid Product"));
            txtProduct->setFocus();
            return;
        }
        c.products = ProductProfitReport::Criteria::Products::One;
        c.code = CriteriaControls::productCode(gConn, txtProduct->text());
        c.title = QStringLiteral("Product Profit Report of ") + txtProduct->text();
    } else if (optGroup->isChecked()) {
        if (bcGroup->ListIndex() < 0) {
            message(QStringLiteral("Select Product Group from list"));
            bcGroup->setFocus();
            return;
        }
        c.products = ProductProfitReport::Criteria::Products::Group;
        c.code = bcGroup->ItemText(bcGroup->ListIndex());
        c.title = QStringLiteral("Product Profit Report of Group ") + bcGroup->List(bcGroup->ListIndex());
    } else {
        c.title = QStringLiteral("Product Profit Report of all Products");
    }
    const std::optional<ReportPeriod> period = stTime->take();
    if (!period) return;
    if (period->to < period->from) {
        message(QStringLiteral("The last day of the period may not lie before its first day"));
        stTime->dtpPeriodTo->setFocus();
        return;
    }
    c.from = period->from;
    c.to = period->to;
    c.title += period->phrase;
    runReport(
        this, [&c]() -> std::optional<RegisterReport> { return ProductProfitReport::build(gConn, c); }, {}, true);
}
