#include "reports/ListsDatesWindow.h"

#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/CriteriaControls.h"
#include "reports/PeriodTabs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

ListsDatesWindow::ListsDatesWindow(const Texts& texts, QWidget* parent)
    : CriteriaWindow(texts.name, QLatin1String(texts.caption), parent), texts_(texts) {
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    list_ = namedPickList(Frame1, texts.listName, QLatin1String(texts.listTip));
    bcManufacturer = namedPickList(Frame1, "bcManufacturer", QLatin1String(texts.manufacturerTip));
    dtpFrom = namedDatePicker(Frame1, "dtpFrom", QStringLiteral("Select from date"));
    dtpTo = namedDatePicker(Frame1, "dtpTo", QStringLiteral("Select to date"));
    rowsGrid(Frame1, {{namedLabel(Frame1, "Label1_1", QLatin1String(texts.listLabel)), list_},
                      {namedLabel(Frame1, "Label1_2", QStringLiteral("Manufacturer")), bcManufacturer},
                      {namedLabel(Frame1, "Label1_8", QStringLiteral("From")), dtpFrom},
                      {namedLabel(Frame1, "Label1_0", QStringLiteral("To")), dtpTo}})
        ->setColumnStretch(1, 1);

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show Report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stack({Frame1, buttonRow({cmdShow, cmdClose})});
    tabChain({list_, bcManufacturer, dtpFrom, dtpTo, cmdShow, cmdClose});

    keepTypedInPeriod({dtpFrom, dtpTo});
    takeTypedEntries({list_, bcManufacturer});
    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdshow_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    watchKeys(cmdClose);
}

void ListsDatesWindow::load() {
    // A failure keeps what was listed and loading goes on.
    attempt([&] { fillList(); });
    list_->AddItem(QLatin1String(texts_.listAll), 0);
    list_->setItemText(0, QString());
    attempt([&] {
        CriteriaControls::fillCodes(gConn, bcManufacturer,
                                    QStringLiteral("SELECT ManfCode, IFNULL(ManfName, '') FROM manufacturer "
                                                   "ORDER BY ManfName"));
    });
    bcManufacturer->AddItem(QLatin1String(texts_.manufacturerAll), 0);
    bcManufacturer->setItemText(0, QString());
    list_->setListIndex(-1);
    bcManufacturer->setListIndex(-1);
    dtpFrom->setValue(gPeriodFrom.isValid() ? gPeriodFrom : QDate::currentDate());
    dtpTo->setValue(PeriodDates::clamp(QDate::currentDate()));
}
