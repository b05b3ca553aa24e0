#include "reports/frmRptCustomerVsArea.h"

#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/AreaCustomerReport.h"
#include "reports/PeriodTabs.h"
#include "reports/ReportRun.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

frmRptCustomerVsArea::frmRptCustomerVsArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRptCustomerVsArea"));
    setWindowTitle(QStringLiteral("AreaWise Customer"));
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    bcArea = namedPickList(Frame1, "bcArea", QStringLiteral("Select area"));
    bcManufacturer = namedPickList(Frame1, "bcManufacturer", QStringLiteral("Select manufacturer"));
    dtpFrom = namedDatePicker(Frame1, "dtpFrom", QStringLiteral("Select from date"));
    dtpTo = namedDatePicker(Frame1, "dtpTo", QStringLiteral("Select to date"));
    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(namedLabel(Frame1, "Label1_1", QStringLiteral("Area")), 0, 0);
    grid->addWidget(bcArea, 0, 1);
    grid->addWidget(namedLabel(Frame1, "Label1_2", QStringLiteral("Manufacturer")), 1, 0);
    grid->addWidget(bcManufacturer, 1, 1);
    grid->addWidget(namedLabel(Frame1, "Label1_8", QStringLiteral("From")), 2, 0);
    grid->addWidget(dtpFrom, 2, 1);
    grid->addWidget(namedLabel(Frame1, "Label1_0", QStringLiteral("To")), 3, 0);
    grid->addWidget(dtpTo, 3, 1);
    grid->setColumnStretch(1, 1);

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show Report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdClose);
    buttons->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addLayout(buttons);
    const QList<QWidget*> order{bcArea, bcManufacturer, dtpFrom, dtpTo, cmdShow, cmdClose};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    // Each date is kept inside the financial period as its picker is left.
    for (DatePicker* p : {dtpFrom, dtpTo})
        connect(p, &DatePicker::Validate, this, [p](bool&) { p->setValue(PeriodDates::clamp(p->Value())); });
    for (BCombo* list : {bcArea, bcManufacturer})
        connect(list, &BCombo::Validate, this, [list](bool&) { CriteriaControls::pickListLeft(list); });
    connect(cmdShow, &QPushButton::clicked, this, &frmRptCustomerVsArea::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // The window sees keys before its controls: Enter moves on, Esc closes.
    qApp->installEventFilter(this);
}

frmRptCustomerVsArea::~frmRptCustomerVsArea() { qApp->removeEventFilter(this); }

void frmRptCustomerVsArea::showEvent(QShowEvent* e) {
    Form_Load();
    QWidget::showEvent(e);
}

void frmRptCustomerVsArea::message(const QString& text) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, windowTitle(), this);
}

void frmRptCustomerVsArea::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    // Each list begins with its "all" entry; a failure keeps what was listed and loading goes on.
    try {
        CriteriaControls::fillCodes(gConn, bcArea, QStringLiteral("SELECT AreaCode, AreaName FROM area ORDER BY AreaName"));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    bcArea->AddItem(QStringLiteral("(All Area)"), 0);
    bcArea->setItemText(0, QString());
    try {
        CriteriaControls::fillCodes(gConn, bcManufacturer,
                                    QStringLiteral("SELECT ManfCode, IFNULL(ManfName, '') FROM manufacturer "
                                                   "ORDER BY ManfName"));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    bcManufacturer->AddItem(QStringLiteral("(All Manufacturers)"), 0);
    bcManufacturer->setItemText(0, QString());
    bcArea->setListIndex(-1);
    bcManufacturer->setListIndex(-1);
    dtpFrom->setValue(gPeriodFrom.isValid() ? gPeriodFrom : QDate::currentDate());
    dtpTo->setValue(PeriodDates::clamp(QDate::currentDate()));
}

bool frmRptCustomerVsArea::eventFilter(QObject* watched, QEvent* event) {
    if (CriteriaControls::windowKey(this, watched, event, cmdClose)) return true;
    return QWidget::eventFilter(watched, event);
}

void frmRptCustomerVsArea::cmdshow_Click() {
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('H'))) {
        message(RightsHook::kNoRightMessage);
        return;
    }
    if (bcArea->ListIndex() < 0) {
        message(QStringLiteral("Select an area"));
        bcArea->setFocus();
        return;
    }
    if (bcManufacturer->ListIndex() < 0) {
        message(QStringLiteral("Select a manufacturer"));
        bcManufacturer->setFocus();
        return;
    }
    if (dtpFrom->Value() > dtpTo->Value()) {
        message(QStringLiteral("From date should be less than To date"));
        dtpFrom->setFocus();
        return;
    }
    AreaCustomerReport::Criteria c;
    c.from = dtpFrom->Value();
    c.to = dtpTo->Value();
    c.area = bcArea->ItemText(bcArea->ListIndex());
    c.areaName = bcArea->List(bcArea->ListIndex());
    c.manufacturer = bcManufacturer->ItemText(bcManufacturer->ListIndex());
    c.manufacturerName = bcManufacturer->List(bcManufacturer->ListIndex());
    runReport(this, [&c] { return AreaCustomerReport::build(gConn, c); });
}
