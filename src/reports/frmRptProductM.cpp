#include "reports/frmRptProductM.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/Clock.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/ProductListings.h"
#include "reports/StockReportKeys.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmRptProductM::frmRptProductM(QWidget* parent) : StockReportWindow("frmRptProductM", QStringLiteral("Product"), parent) {
    optAll = namedOption(this, "optAll", QStringLiteral("All"), QStringLiteral("Select to view all products report"));
    optGroup = namedOption(this, "optGroup", QStringLiteral("Group"), QStringLiteral("Select to view a product group report"));
    optSingle = namedOption(this, "optSingle", QStringLiteral("Single"), QStringLiteral("Select to view single product report"));
    bcGroup = namedPickList(this, "bcGroup", QStringLiteral("Select a product group"));
    txtProduct = namedLineEdit(this, "txtProduct", 100, QStringLiteral("Select a product (F2)"));
    cmdBrowse = namedButton(this, "cmdBrowse", QStringLiteral("F2"), QString());
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdCancel = namedButton(this, "cmdCancel", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    auto* grid = new QGridLayout;
    grid->addWidget(optAll, 0, 0);
    grid->addWidget(optGroup, 1, 0);
    grid->addWidget(bcGroup, 1, 1, 1, 2);
    grid->addWidget(optSingle, 2, 0);
    grid->addWidget(txtProduct, 2, 1);
    grid->addWidget(cmdBrowse, 2, 2);
    grid->setColumnStretch(1, 1);
    auto* buttons = rightButtonRow({cmdShow, cmdCancel});
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addStretch();
    outer->addLayout(buttons);
    tabChain({optAll, optGroup, bcGroup, optSingle, txtProduct, cmdBrowse, cmdShow, cmdCancel});

    const auto list = [this] { browse(txtProduct); };
    keys->escPresses(cmdCancel)
        .navigateKeys()
        .productBox(txtProduct, true, false)
        .enterTabs(bcGroup)
        .enterFocus(optAll, optSingle)
        .enterTabs(optGroup)
        .enterTabs(optSingle)
        .f2Runs(optSingle, list)
        .enterTabs(txtProduct)
        .f2Runs(txtProduct, list);

    for (QRadioButton* o : {optAll, optGroup, optSingle}) connect(o, &QRadioButton::clicked, this, [this] { options(); });
    takeTypedEntries({bcGroup});
    connect(cmdBrowse, &QPushButton::clicked, this, list);
    connect(cmdShow, &QPushButton::clicked, this, &frmRptProductM::cmdshow_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    optAll->setChecked(true);
    options();
    resize(460, 220);
}

void frmRptProductM::load() {
    optAll->setChecked(true);
    options();
    txtProduct->clear();
    attempt([&] {
        CriteriaControls::fillCodes(gConn, bcGroup, QStringLiteral("select gpcode,gpname from productgroup"));
    });
    sbCentreForm(this);
}

bool frmRptProductM::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && optAll->isChecked()) txtProduct->setEnabled(false);
    return StockReportWindow::event(e);
}

void frmRptProductM::options() {
    const bool group = optGroup->isChecked(), single = optSingle->isChecked();
    txtProduct->setEnabled(single);
    setTabStop(txtProduct, single);
    cmdBrowse->setEnabled(single);
    bcGroup->setEnabled(group);
    bcGroup->setTabStop(group);
}

void frmRptProductM::cmdshow_Click() {
    guarded(QLatin1Char('H'), [this] {
        ProductMaster::Criteria c;
        c.today = Clock::today();
        if (optAll->isChecked()) {
            c.way = ProductMaster::Way::All;
        } else if (optSingle->isChecked()) {
            if (txtProduct->text().isEmpty()) return refuse(QStringLiteral("Select a Valid Product"), txtProduct);
            c.way = ProductMaster::Way::Single;
            c.productName = txtProduct->text();
            c.filters.product = CriteriaControls::productCode(gConn, c.productName);
        } else {
            // No group chosen: an empty code, which names no group and lists nothing.
            c.way = ProductMaster::Way::Group;
            c.filters.productGroup = bcGroup->ItemText(bcGroup->ListIndex());
            c.groupName = bcGroup->Text();
        }
        Screen::setMousePointer(Screen::vbHourglass);
        showReport([&] { return ProductMaster::build(gConn, c); });
    });
}
