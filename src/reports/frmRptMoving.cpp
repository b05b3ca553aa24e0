#include "reports/frmRptMoving.h"

#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "reports/CriteriaControls.h"
#include "reports/MovingItems.h"
#include "reports/StockReportKeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

frmRptMoving::frmRptMoving(QWidget* parent)
    : StockReportWindow("frmRptMoving", QStringLiteral("Fast Moving Items"), parent) {
    optPeriod = namedOption(this, "optPeriod", QStringLiteral("Period"), QStringLiteral("Select to view  periodical report"));
    optMonth = namedOption(this, "optMonth", QStringLiteral("Monthly"), QStringLiteral("Select this to view monthly report"));
    lblFrom = namedLabel(this, "lblFrom", QStringLiteral("From"));
    dtpFrom = namedDatePicker(this, "dtpFrom", QStringLiteral("Select From Date"));
    lblTo = namedLabel(this, "lblTo", QStringLiteral("To"));
    dtpTo = namedDatePicker(this, "dtpTo", QStringLiteral("Select To Date"));
    dtpMonth = namedDatePicker(this, "dtpMonth", QStringLiteral("Select month"), QStringLiteral("MMM/yyyy"));
    dtpMonth->setFont(QFont(QStringLiteral("Courier New")));
    lblGroup = namedLabel(this, "lblGroup", QStringLiteral("Product Group"));
    bcGroup = namedPickList(this, "bcGroup", QStringLiteral("Select product group"));
    lblGeneric = namedLabel(this, "lblGeneric", QStringLiteral("Generic Name"));
    BCGeneric = namedPickList(this, "BCGeneric", QStringLiteral("Select generic name"));
    lblTop = namedLabel(this, "lblTop", QStringLiteral("Top"));
    txtCount = namedLineEdit(this, "txtCount", 10, QStringLiteral("Enter maximum number of records"));
    txtCount->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtCount));
    txtCount->setText(QStringLiteral("1"));
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    auto* grid = new QGridLayout;
    grid->addWidget(optPeriod, 0, 0);
    grid->addWidget(lblFrom, 0, 1);
    grid->addWidget(dtpFrom, 0, 2);
    grid->addWidget(lblTo, 0, 3);
    grid->addWidget(dtpTo, 0, 4);
    grid->addWidget(optMonth, 1, 0);
    grid->addWidget(dtpMonth, 1, 2);
    grid->addWidget(lblGroup, 2, 0);
    grid->addWidget(bcGroup, 2, 1, 1, 4);
    grid->addWidget(lblGeneric, 3, 0);
    grid->addWidget(BCGeneric, 3, 1, 1, 4);
    grid->addWidget(lblTop, 4, 0);
    grid->addWidget(txtCount, 4, 1, 1, 2);
    grid->setColumnStretch(4, 1);
    auto* buttons = rightButtonRow({cmdShow, cmdclose});
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addStretch();
    outer->addLayout(buttons);

    const QList<QWidget*> order{optPeriod, dtpFrom, dtpTo, optMonth, dtpMonth, bcGroup, BCGeneric, txtCount, cmdShow, cmdclose};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    keys->escPresses(cmdclose);
    for (QWidget* w : order.mid(0, 8)) keys->enterTabs(w);

    connect(optPeriod, &QRadioButton::clicked, this, [this] {
        if (!optPeriod->isChecked()) return;
        sbDisableDates();
        dtpFrom->setEnabled(true);
        dtpTo->setEnabled(true);
    });
    connect(optMonth, &QRadioButton::clicked, this, [this] {
        sbDisableDates();
        dtpMonth->setEnabled(true);
    });
    keepTypedInPeriod({dtpFrom, dtpTo});
    for (BCombo* l : {bcGroup, BCGeneric})
        connect(l, &BCombo::Validate, this, [l](bool&) { CriteriaControls::pickListLeft(l); });
    connect(cmdShow, &QPushButton::clicked, this, &frmRptMoving::cmdshow_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);

    optPeriod->setChecked(true);
    dtpMonth->setEnabled(false);
    resize(520, 300);
}

void frmRptMoving::load() {
    sbCentreForm(this);
    attempt([&] {
        dtpFrom->setValue(gPeriodFrom);
        const QDate today = GivePeriodDate(Clock::today());
        dtpTo->setValue(today);
        dtpMonth->setValue(QDate(today.year(), today.month(), 1));
    });
    sbFillPickers();
}

void frmRptMoving::sbDisableDates() {
    for (DatePicker* p : {dtpFrom, dtpTo, dtpMonth}) p->setEnabled(false);
}

void frmRptMoving::sbFillPickers() {
    attempt([&] {
        CriteriaControls::fillCodes(gConn, bcGroup, QStringLiteral("select gpcode,gpname from productgroup"));
        CriteriaControls::fillCodes(gConn, BCGeneric, QStringLiteral("select genericid,genericname from genericnames"));
    });
}

void frmRptMoving::cmdshow_Click() {
    guarded(QLatin1Char('H'), [this] {
        // The dates are checked in both modes: in month mode too, where
        // choosing Period lets them be put right.
        if (dtpFrom->Value() > dtpTo->Value())
            return refuse(QStringLiteral("From Date should be smaller than To Date"), dtpFrom);
        if (bcGroup->ListIndex() < 0 && BCGeneric->ListIndex() < 0)
            return refuse(QStringLiteral("Select the product Group or Generic name"), bcGroup);
        const double count = Val(txtCount->text());
        if (count == 0) return refuse(QStringLiteral("Enter the count"), txtCount);
        MovingItems::Criteria c;
        c.mode = property("Tag").toString() == QLatin1String("SLOW") ? MovingItems::Mode::Slow : MovingItems::Mode::Fast;
        c.count = qint32(std::min(roundHalfEven(count), 2147483647.0));
        if (bcGroup->ListIndex() >= 0) {
            c.filters.productGroup = bcGroup->ItemText(bcGroup->ListIndex());
            c.groupName = bcGroup->Text();
        }
        if (BCGeneric->ListIndex() >= 0) {
            c.filters.generic = BCGeneric->ItemText(BCGeneric->ListIndex());
            c.genericName = BCGeneric->Text();
        }
        if (optMonth->isChecked()) c.month = dtpMonth->Value();
        c.filters.from = dtpFrom->Value();
        c.filters.to = dtpTo->Value();
        showReport([&] { return MovingItems::build(gConn, c); });
    });
}
