#include "reports/frmRptDistributors.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/ui/ListFilling.h"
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
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

frmRptDistributors::frmRptDistributors(QWidget* parent)
    : StockReportWindow("frmRptDistributors", QStringLiteral("Product/Distributor Report"), parent) {
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setToolTip(QStringLiteral("Select this to select All Distributor/Product"));
    auto* productTab = new QWidget(SSTab1);
    Frame1 = new QGroupBox(productTab);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optAll = namedOption(Frame1, "optAll", QStringLiteral("All"), QStringLiteral("Select to view all products report"));
    optGroup = namedOption(Frame1, "optGroup", QStringLiteral("Group"), QStringLiteral("Select to view a product group wise report"));
    bcGroup = namedPickList(Frame1, "bcGroup", QStringLiteral("Select produt group"));
    optSingle = namedOption(Frame1, "optSingle", QStringLiteral("Single "), QStringLiteral("Select to view a single product's report"));
    txtProduct = namedLineEdit(Frame1, "txtProduct", 100, QStringLiteral("Select Product (F2)"));
    cmdBrowse = namedButton(Frame1, "cmdBrowse", QStringLiteral("F2"), QString());
    auto* f1 = new QGridLayout(Frame1);
    f1->addWidget(optAll, 0, 0);
    f1->addWidget(optGroup, 1, 0);
    f1->addWidget(bcGroup, 1, 1, 1, 2);
    f1->addWidget(optSingle, 2, 0);
    f1->addWidget(txtProduct, 2, 1);
    f1->addWidget(cmdBrowse, 2, 2);
    f1->setColumnStretch(1, 1);
    (new QVBoxLayout(productTab))->addWidget(Frame1);
    auto* distributorTab = new QWidget(SSTab1);
    Frame2 = new QGroupBox(distributorTab);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    optAllDist = namedOption(Frame2, "optAllDist", QStringLiteral("All "), QStringLiteral("Select to view all distributors report"));
    optSingleDistributor = namedOption(Frame2, "optSingleDistributor", QStringLiteral("Single"),
                                       QStringLiteral("Select to view a single distributor's report"));
    bcDistributor = namedPickList(Frame2, "bcDistributor", QStringLiteral("Select distributor"));
    auto* f2 = new QGridLayout(Frame2);
    f2->addWidget(optAllDist, 0, 0);
    f2->addWidget(optSingleDistributor, 1, 0);
    f2->addWidget(bcDistributor, 1, 1);
    f2->setColumnStretch(1, 1);
    (new QVBoxLayout(distributorTab))->addWidget(Frame2);
    SSTab1->addTab(productTab, QStringLiteral("&Product/Distributor"));
    SSTab1->addTab(distributorTab, QStringLiteral("&Distributor/Product"));
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdCancel = namedButton(this, "cmdCancel", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stack({SSTab1, rightButtonRow({cmdShow, cmdCancel})});
    tabChain({SSTab1, optAll, optGroup, bcGroup, optSingle, txtProduct, cmdBrowse, optAllDist, optSingleDistributor,
              bcDistributor, cmdShow, cmdCancel});

    const auto list = [this] { browse(txtProduct); };
    keys->escPresses(cmdCancel)
        .productBox(txtProduct, true, true)
        .enterTabs(bcDistributor)
        .enterTabs(bcGroup)
        .enterTabs(optGroup)
        .enterTabs(optSingle)
        .enterTabs(optSingleDistributor)
        .f2Runs(optSingle, list)
        .enterFocus(optAll, cmdShow)
        .enterFocus(optAllDist, cmdShow)
        .enterTabs(txtProduct)
        .f2Runs(txtProduct, list)
        .enterTabs(SSTab1->tabBar());

    for (QRadioButton* o : {optAll, optGroup, optSingle}) connect(o, &QRadioButton::toggled, this, [this] { productOption(); });
    for (QRadioButton* o : {optAllDist, optSingleDistributor})
        connect(o, &QRadioButton::toggled, this, [this] { distributorOption(); });
    for (QWidget* w : {static_cast<QWidget*>(optAll), static_cast<QWidget*>(optSingle), static_cast<QWidget*>(optAllDist),
                       static_cast<QWidget*>(optSingleDistributor), static_cast<QWidget*>(optGroup)})
        w->installEventFilter(this);
    for (BCombo* l : {bcGroup, bcDistributor})
        connect(l, &BCombo::Validate, this, [l](bool&) { CriteriaControls::pickListLeft(l); });
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmRptDistributors::tabSetUp);
    connect(cmdBrowse, &QPushButton::clicked, this, list);
    connect(cmdShow, &QPushButton::clicked, this, &frmRptDistributors::cmdshow_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    resize(500, 280);
}

void frmRptDistributors::load() {
    sbCentreForm(this);
    sbFillCodeName(gConn, QStringLiteral("distributor"), QStringLiteral("distcode"), QStringLiteral("distname"),
                   bcDistributor, true, QStringLiteral("order by distname"), 0);
    sbFillCodeName(gConn, QStringLiteral("productgroup"), QStringLiteral("gpcode"), QStringLiteral("gpname"), bcGroup, true,
                   QString(), 0);
    txtProduct->clear();
    SSTab1->setCurrentIndex(0);
    tabSetUp(0);
}

// Tab 0 the product view, tab 1 the distributor view: its frame usable, its
// "All" option chosen, its controls in the tab order and the other view's out.
void frmRptDistributors::tabSetUp(int tab) {
    const bool products = tab == 0;
    Frame1->setEnabled(products);
    Frame2->setEnabled(!products);
    if (products) {
        optAll->setChecked(true);
        productOption();
    } else {
        optAllDist->setChecked(true);
        distributorOption();
    }
    for (QWidget* w : {static_cast<QWidget*>(optAll), static_cast<QWidget*>(optGroup), static_cast<QWidget*>(optSingle),
                       static_cast<QWidget*>(txtProduct)})
        setTabStop(w, products);
    bcGroup->setTabStop(products);
    setTabStop(optAllDist, !products);
    setTabStop(optSingleDistributor, !products);
    bcDistributor->setTabStop(!products);
}

void frmRptDistributors::productOption() {
    if (optAll->isChecked() || optGroup->isChecked()) {
        txtProduct->clear();
        txtProduct->setEnabled(false);
        cmdBrowse->setEnabled(false);
    }
    // "All" empties the group list's choice with its text: a group left chosen
    // behind an empty list would report a group the window no longer shows,
    // under a title naming none.
    if (optAll->isChecked()) bcGroup->setText(QString());
    bcGroup->setEnabled(optGroup->isChecked());
    if (optSingle->isChecked()) {
        txtProduct->setEnabled(true);
        cmdBrowse->setEnabled(true);
    }
}

void frmRptDistributors::distributorOption() {
    if (optAllDist->isChecked()) bcDistributor->setListIndex(-1);
    bcDistributor->setEnabled(optSingleDistributor->isChecked());
}

bool frmRptDistributors::eventFilter(QObject* watched, QEvent* event) {
    // The options' focus takes their box in or out of the tab order.
    if (event->type() == QEvent::FocusIn) {
        if (watched == optAll) setTabStop(txtProduct, false);
        else if (watched == optSingle) setTabStop(txtProduct, true);
        else if (watched == optAllDist) bcDistributor->setTabStop(false);
        else if (watched == optSingleDistributor) bcDistributor->setTabStop(true);
        else if (watched == optGroup) bcGroup->setTabStop(true);
    }
    return StockReportWindow::eventFilter(watched, event);
}

void frmRptDistributors::cmdshow_Click() {
    guarded(QLatin1Char('H'), [this] {
        Screen::setMousePointer(Screen::vbHourglass);
        ProductDistributors::Criteria c;
        c.today = Clock::today();
        if (SSTab1->currentIndex() == 0) {
            if (optAll->isChecked()) {
                c.variant = ProductDistributors::Variant::AllProducts;
            } else if (optSingle->isChecked()) {
                if (txtProduct->text().isEmpty()) return refuse(QStringLiteral("Select the Product"), txtProduct);
                c.variant = ProductDistributors::Variant::Product;
                c.filters.product = CriteriaControls::productCode(gConn, txtProduct->text());
                c.text = txtProduct->text();
            } else {
                if (bcGroup->ListIndex() < 0) return refuse(QStringLiteral("Select the Group"), bcGroup);
                c.variant = ProductDistributors::Variant::Group;
                c.filters.productGroup = bcGroup->ItemText(bcGroup->ListIndex());
                c.text = bcGroup->Text();
            }
        } else if (optAllDist->isChecked()) {
            c.variant = ProductDistributors::Variant::AllDistributors;
        } else {
            if (bcDistributor->Text().isEmpty()) return refuse(QStringLiteral("Select the Distributor"), bcDistributor);
            c.variant = ProductDistributors::Variant::Distributor;
            c.distributor = bcDistributor->ItemText(bcDistributor->ListTextIndex(bcDistributor->Text()));
            c.text = bcDistributor->Text();
        }
        showReport([&] { return ProductDistributors::build(gConn, c); });
    });
}
