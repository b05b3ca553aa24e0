#include "reports/frmRptUsage.h"

#include "core/db/Connection.h"
#include "core/hooks/MainWindowParts.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/ProductListings.h"
#include "reports/StockReportKeys.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

frmRptUsage::frmRptUsage(QWidget* parent)
    : StockReportWindow("frmRptUsage", QStringLiteral("Medicine Location Report"), parent) {
    tabUsage = new QTabWidget(this);
    tabUsage->setObjectName(QStringLiteral("tabUsage"));
    auto* productTab = new QWidget(tabUsage);
    std::tie(Frame1, std::ignore, optGroup, optProduct, txtProduct, cmdBrowse, bcGroup, std::ignore) =
        productChoice(productTab, "bcGroup", QStringLiteral("Select to view a product group wise report"), false)
            .pieces();
    auto* shelfTab = new QWidget(tabUsage);
    Frame2 = new QGroupBox(shelfTab);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    lblShelf = namedLabel(Frame2, "lblShelf", QStringLiteral("Select a Shelf: "));
    BCshelf = namedPickList(Frame2, "BCshelf", QStringLiteral("Select a shelf"));
    auto* f2 = new QHBoxLayout(Frame2);
    f2->addWidget(lblShelf);
    f2->addWidget(BCshelf, 1);
    (new QVBoxLayout(shelfTab))->addWidget(Frame2);
    tabUsage->addTab(productTab, QStringLiteral("&ProductWise"));
    tabUsage->addTab(new QWidget(tabUsage), QStringLiteral("&Group Wise"));
    tabUsage->addTab(shelfTab, QStringLiteral("Shel&f Wise"));
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stack({tabUsage, rightButtonRow({cmdShow, cmdclose})});
    tabChain({tabUsage, optProduct, txtProduct, cmdBrowse, optGroup, bcGroup, BCshelf, cmdShow, cmdclose});

    const auto list = [this] { browse(txtProduct); };
    keys->productBox(txtProduct, true, true)
        .escRuns([this] {
            // Closed once the key is done with; the main window takes the focus.
            QTimer::singleShot(0, this, [this] {
                close();
                if (QWidget* main = MainWindowParts::mainWindow()) main->setFocus();
            });
        })
        .f2Runs(bcGroup, list)
        .enterFocus(bcGroup, cmdShow)
        .enterTabs(BCshelf)
        .enterTabs(optGroup)
        .f2Runs(optProduct, list)
        .enterTabs(txtProduct)
        .f2Runs(txtProduct, list)
        .f2Runs(cmdBrowse, [] {})
        .enterRuns(tabUsage->tabBar(), [this] { tabKey(); })
        .tabRuns(tabUsage->tabBar(), [this] { return tabKey(); });

    connect(optGroup, &QRadioButton::clicked, this, [this] {
        txtProduct->setEnabled(false);
        cmdBrowse->setEnabled(false);
        bcGroup->setEnabled(true);
        bcGroup->setFocus();
    });
    connect(optProduct, &QRadioButton::clicked, this, [this] {
        bcGroup->setListIndex(-1);
        bcGroup->setEnabled(false);
        txtProduct->setEnabled(true);
        cmdBrowse->setEnabled(true);
        txtProduct->setFocus();
    });
    for (BCombo* l : {bcGroup, BCshelf})
        connect(l, &BCombo::Validate, this, [l](bool&) { CriteriaControls::pickListLeft(l); });
    connect(tabUsage, &QTabWidget::currentChanged, this, &frmRptUsage::tabSetUp);
    connect(cmdBrowse, &QPushButton::clicked, this, list);
    connect(cmdShow, &QPushButton::clicked, this, &frmRptUsage::cmdshow_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    optGroup->setChecked(true);
    bcGroup->setEnabled(true);
    resize(480, 260);
}

void frmRptUsage::load() {
    sbCentreForm(this);
    BCshelf->Clear();
    bcGroup->Clear();
    sbFillShelfGroup();
    tabUsage->setCurrentIndex(0);
    tabSetUp(0);
    txtProduct->clear();
}

void frmRptUsage::sbFillShelfGroup() {
    attempt([&] {
        CriteriaControls::fillCodes(gConn, BCshelf, QStringLiteral("select * from ShelfDetails"));
        CriteriaControls::fillCodes(gConn, bcGroup, QStringLiteral("select gpcode,gpname from productgroup"));
    });
}

void frmRptUsage::tabSetUp(int tab) {
    if (tab == 1) return;
    setTabStop(txtProduct, tab == 0);
    BCshelf->setTabStop(tab == 2);
}

bool frmRptUsage::tabKey() {
    switch (tabUsage->currentIndex()) {
    case 2: BCshelf->setFocus(); return true;
    case 0:
        if (!txtProduct->isEnabled()) bcGroup->setFocus();
        else txtProduct->setFocus();
        return true;
    default: return false;
    }
}

void frmRptUsage::cmdshow_Click() {
    guarded(QLatin1Char('H'), [this] {
        MedicineLocation::Criteria c;
        switch (tabUsage->currentIndex()) {
        case 0:
            if (!optProduct->isChecked() && !optGroup->isChecked()) return refuse(QStringLiteral("Select an option"));
            if (optProduct->isChecked()) {
                if (txtProduct->text().isEmpty()) return refuse(QStringLiteral("Select a product"), txtProduct);
                c.kind = MedicineLocation::Kind::Product;
                c.filters.product = CriteriaControls::productCode(gConn, txtProduct->text());
                c.text = txtProduct->text();
            } else {
                if (bcGroup->ListIndex() < 0) return refuse(QStringLiteral("Select a group"), bcGroup);
                c.kind = MedicineLocation::Kind::Group;
                c.filters.productGroup = bcGroup->ItemText(bcGroup->ListIndex());
                c.text = bcGroup->Text();
            }
            break;
        case 2: {
            if (BCshelf->Text().isEmpty()) return refuse(QStringLiteral("Select a Shelf  "), BCshelf);
            c.kind = MedicineLocation::Kind::Shelf;
            // A text no shelf has leaves no code, and finds nothing: "No record.".
            c.filters.shelf = BCshelf->ItemText(BCshelf->ListTextIndex(BCshelf->Text()));
            c.text = BCshelf->Text();
            break;
        }
        default: return;
        }
        Screen::setMousePointer(Screen::vbHourglass);
        showReport([&] { return MedicineLocation::build(gConn, c); });
    });
}
