#include "reports/frmstkval.h"

#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/ui/ListFilling.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/StockReportKeys.h"
#include "reports/StockValuationReport.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

frmstkval::frmstkval(QWidget* parent) : StockReportWindow("frmstkval", QStringLiteral("Stock Valuation"), parent) {
    // The depot switch is read again each time the window becomes the active one.
    whenActivated(this, [this] { depotRule(); });
    SSstkval = new QTabWidget(this);
    SSstkval->setObjectName(QStringLiteral("SSstkval"));
    auto* productTab = new QWidget(SSstkval);
    std::tie(Frame1, optAll, optGroup, optProduct, txtProduct, cmdBrowse, BCgrp, lblProduct) =
        productChoice(productTab, "BCgrp", QStringLiteral("Select to view groupwise report"), true).pieces();
    auto* allTab = new QWidget(SSstkval);
    Label5 = namedLabel(allTab, "Label5", QStringLiteral("<< Show Stock of all Product >>"));
    (new QVBoxLayout(allTab))->addWidget(Label5, 0, Qt::AlignCenter);
    SSstkval->addTab(productTab, QStringLiteral("&Product"));
    SSstkval->addTab(new QWidget(SSstkval), QStringLiteral("&Group"));
    SSstkval->addTab(allTab, QStringLiteral("&All"));

    chkAllDepot = namedCheck(this, "chkAllDepot", QStringLiteral("All &Depot"), QStringLiteral("Check this to view all depots report"));
    Frame5 = new QGroupBox(QStringLiteral("Depot"), this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    bcDepot = namedPickList(Frame5, "bcDepot", QStringLiteral("Select depot"));
    (new QVBoxLayout(Frame5))->addWidget(bcDepot);
    lblDate = namedLabel(this, "lblDate", QStringLiteral("As on Date"));
    DTstk = namedDatePicker(this, "DTstk", QStringLiteral("Select as on date"));
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    auto* depot = new QHBoxLayout;
    depot->addWidget(chkAllDepot);
    depot->addWidget(Frame5, 1);
    auto* date = new QHBoxLayout;
    date->addWidget(lblDate);
    date->addWidget(DTstk);
    date->addStretch();
    stack({SSstkval, depot, date, rightButtonRow({cmdShow, cmdclose})});

    // The tab strip second in the tab order. Its bar is ordered, not the strip
    // itself: the strip holds the options, and ordering it after "All" would
    // close the chain between the two. Tab on the strip moves on (sending it
    // back to "All" would keep the focus between them).
    tabChain({optAll, SSstkval->tabBar(), optGroup, BCgrp, optProduct, txtProduct, cmdBrowse, chkAllDepot, bcDepot, DTstk,
              cmdShow, cmdclose});

    const auto list = [this] { browse(txtProduct); };
    keys->escPresses(cmdclose)
        .productBox(txtProduct, true, true)
        .enterFocus(bcDepot, cmdShow)
        .f2Runs(BCgrp, [this] { txtProduct->clear(); })
        .enterFocus(BCgrp, DTstk)
        .enterTabs(chkAllDepot)
        .enterTabs(DTstk, 2)
        .enterTabs(optAll)
        .enterTabs(optGroup)
        .enterTabs(optProduct)
        .f2Runs(optProduct, list)
        .enterTabs(txtProduct)
        .f2Runs(txtProduct, list)
        .f2Runs(cmdBrowse, [this] { tabKey(Qt::Key_F2); })
        .enterRuns(SSstkval->tabBar(), [this] { tabKey(Qt::Key_Return); })
        .f2Runs(SSstkval->tabBar(), [this] { tabKey(Qt::Key_F2); })
        // From Close round to "All" while it is the choice (the chain would
        // come round to the strip after it).
        .tabRuns(cmdclose, [this] {
            if (!optAll->isChecked() || !optAll->isEnabled()) return false;
            optAll->setFocus(Qt::TabFocusReason);
            return true;
        });

    for (QRadioButton* o : {optAll, optGroup, optProduct}) connect(o, &QRadioButton::clicked, this, [this] { options(); });
    connect(chkAllDepot, &QCheckBox::clicked, this, [this] {
        bcDepot->setEnabled(!chkAllDepot->isChecked());
        bcDepot->setTabStop(!chkAllDepot->isChecked());
    });
    takeTypedEntries({bcDepot});
    connect(bcDepot, &BCombo::Click, this, [this] {
        intDepot = bcDepot->Text().trimmed().isEmpty() ? gDefaultDepot : qint16(bcDepot->ItemData(bcDepot->ListIndex()));
    });
    connect(BCgrp, &BCombo::Validate, this, [this](bool&) {
        if (BCgrp->ListIndex() < 0) {
            const int i = BCgrp->ListTextIndex(BCgrp->Text().trimmed());
            if (i >= 0) BCgrp->setListIndex(i);
        }
    });
    keepTypedInPeriod({DTstk});
    connect(SSstkval, &QTabWidget::currentChanged, this, [this](int tab) { setTabStop(txtProduct, tab == 0); });
    connect(cmdBrowse, &QPushButton::clicked, this, list);
    connect(cmdShow, &QPushButton::clicked, this, &frmstkval::cmdshow_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);

    optAll->setChecked(true);
    resize(520, 400);
}

void frmstkval::load() {
    sbCentreForm(this);
    attempt([&] {
        DTstk->setValue(GivePeriodDate(Clock::today()));
        chkAllDepot->setChecked(true);
        intDepot = gDefaultDepot;
        sbFillDepot(gConn, bcDepot);
        CriteriaControls::fillCodes(gConn, BCgrp, QStringLiteral("select gpcode,gpname from productgroup"));
        bcDepot->setEnabled(false);
        bcDepot->setTabStop(false);
        txtProduct->clear();
        SSstkval->setCurrentIndex(0);
    });
    depotRule();
    // The strip stands second in the tab order: the window opens on its first
    // control, "All" (Qt would hand the focus to the strip, made first).
    if (optAll->isEnabled()) optAll->setFocus(Qt::OtherFocusReason);
}

// A company without depots values every depot together.
void frmstkval::depotRule() {
    if (!gBlnDepot) chkAllDepot->setChecked(true);
    chkAllDepot->setEnabled(gBlnDepot);
    if (chkAllDepot->isChecked()) {
        bcDepot->setEnabled(false);
        bcDepot->setTabStop(false);
    }
}

void frmstkval::options() {
    const bool group = optGroup->isChecked(), product = optProduct->isChecked();
    txtProduct->setEnabled(product);
    setTabStop(txtProduct, product);
    cmdBrowse->setEnabled(product);
    if (!group) BCgrp->setListIndex(-1);
    BCgrp->setEnabled(group);
    BCgrp->setTabStop(group);
    if (optAll->isChecked()) {
        cmdShow->setEnabled(true);
        setTabStop(cmdShow, true);
        if (cmdShow->isVisible()) cmdShow->setFocus();
    }
}

void frmstkval::tabKey(int key) {
    if (SSstkval->currentIndex() != 0) return;
    if (key == Qt::Key_F2) txtProduct->clear();
    else if (optAll->isEnabled()) optAll->setFocus();
}

void frmstkval::cmdshow_Click() {
    guarded(QLatin1Char('H'), [this] {
        depotRule();
        const bool allDepots = chkAllDepot->isChecked();
        if (!allDepots && bcDepot->Text().trimmed().isEmpty()) return refuse(QStringLiteral("Select Depot."), bcDepot);
        if (SSstkval->currentIndex() != 0) return;
        if (!optAll->isChecked() && !optGroup->isChecked() && !optProduct->isChecked())
            return refuse(QStringLiteral("Select an option"));
        if (optProduct->isChecked() && txtProduct->text().isEmpty())
            return refuse(QStringLiteral("Select a product"), txtProduct);
        if (optGroup->isChecked() && BCgrp->ListIndex() < 0) return refuse(QStringLiteral("Select a group"), BCgrp);
        Screen::setMousePointer(Screen::vbHourglass);
        StockValuationReport::Criteria c;
        takeProducts(c, optProduct, optGroup, txtProduct, BCgrp);
        if (!allDepots) c.filters.depot = intDepot;
        c.depotName = bcDepot->Text();
        c.asOn = DTstk->Value();
        c.periodFrom = gPeriodFrom;
        showReport([&] { return StockValuationReport::build(gConn, c); });
    });
}
