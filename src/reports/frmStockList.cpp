#include "reports/frmStockList.h"

#include "core/db/Connection.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "platform/BCombo.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/ReportRun.h"
#include "reports/StockLists.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>


namespace {

const QString kCaption = QStringLiteral("Stock List");

// The code of the entry whose text the list shows; none when no entry has it.
std::optional<QString> shownCode(const BCombo* list, bool trimmed = false) {
    const QString text = trimmed ? list->Text().trimmed() : list->Text();
    const int i = list->ListTextIndex(text);
    if (text.isEmpty() || i < 0) return std::nullopt;
    return list->ItemText(i);
}

// The pick list a key was pressed in (its own box included).
BCombo* pickListOf(QObject* o) {
    for (; o; o = o->parent())
        if (auto* b = qobject_cast<BCombo*>(o)) return b;
    return nullptr;
}

} // namespace

frmStockList::frmStockList(QWidget* parent) : CriteriaWindow("frmStockList", kCaption, parent) {
    sstProduct = new QTabWidget(this);
    sstProduct->setObjectName(QStringLiteral("sstProduct"));

    auto* fraProduct = new QWidget(sstProduct);
    fraProduct->setObjectName(QStringLiteral("fraProduct"));
    const ProductOptions product =
        productOptions(fraProduct, "bnPGroup", QStringLiteral("Select to view a product group wise report"), true);
    std::tie(optAll, optGroup, optProduct, txtProduct, cmdBrowse, bnPGroup) = product.pieces();
    cmdBrowse->setFocusPolicy(Qt::NoFocus);
    product.grid->setRowStretch(3, 1);

    // The manufacturer, distributor and shelf pages: All, or Single with its list.
    QWidget *fraManufacturer, *fraDistributor, *fraShelf;
    const struct {
        QWidget*& page;
        const char* name;
        OptionRow all, single;
        BCombo*& list;
        const char* listName;
        const char* listTip;
    } listPages[] = {
        {fraManufacturer, "fraManufacturer", {optAllManu, "optAllManu", "All", "Select to view all manufacturers report"},
         {optSingleManu, "optSingleManu", "Single", "Select to view a single manufacturer's report"}, bcManufacturer,
         "bcManufacturer", "Select manufacturer"},
        {fraDistributor, "fraDistributor", {optAllDist, "optAllDist", "All", "Select to view all distributors report"},
         {optSingleDistrib, "optSingleDistrib", "Single", "Select to view a single distributor's report"},
         bcDistributor, "bcDistributor", "Select distributor"},
        {fraShelf, "fraShelf", {optAllShelfs, "optAllShelfs", "All", "Select to view all shelves report"},
         {optSingleShelf, "optSingleShelf", "Single", "Select to view a single shelf's report"}, BCshelf, "BCshelf",
         "Select shelf"},
    };
    for (const auto& p : listPages) {
        p.page = new QWidget(sstProduct);
        p.page->setObjectName(QString::fromLatin1(p.name));
        namedOptions(p.page, {p.all, p.single});
        p.list = namedPickList(p.page, p.listName, QString::fromLatin1(p.listTip));
        auto* g = new QGridLayout(p.page);
        g->addWidget(p.all.into, 0, 0);
        g->addWidget(p.single.into, 1, 0);
        g->addWidget(p.list, 1, 1);
        g->setColumnStretch(1, 1);
        g->setRowStretch(2, 1);
    }
    auto* fraDepot = new QWidget(sstProduct);
    fraDepot->setObjectName(QStringLiteral("fraDepot"));
    lblDepot = namedLabel(fraDepot, "lblDepot", QStringLiteral("Depot Name"));
    bnPDepot = namedPickList(fraDepot, "bnPDepot", QStringLiteral("Select depot"));
    auto* d = new QGridLayout(fraDepot);
    d->addWidget(lblDepot, 0, 0);
    d->addWidget(bnPDepot, 0, 1);
    d->setColumnStretch(1, 1);
    d->setRowStretch(1, 1);

    // Tabs 1 and 2 stand for choices the Product tab offers; they are never shown.
    sstProduct->addTab(fraProduct, QStringLiteral("&Product"));
    sstProduct->addTab(new QWidget(sstProduct), QStringLiteral("&Group"));
    sstProduct->addTab(new QWidget(sstProduct), QStringLiteral("&All"));
    sstProduct->addTab(fraManufacturer, QStringLiteral("&Manufacturer"));
    sstProduct->addTab(fraDistributor, QStringLiteral("&Distributor"));
    sstProduct->addTab(fraShelf, QStringLiteral("Shel&f"));
    sstProduct->addTab(fraDepot, QStringLiteral("D&epot"));
    sstProduct->setTabVisible(GroupTab, false);
    sstProduct->setTabVisible(AllTab, false);

    chkBatchwise = namedCheck(this, "chkBatchwise", QStringLiteral("Show batch wise stock"),
                              QStringLiteral("Check this to view batch wise report"));
    cmdOk = namedButton(this, "cmdOk", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdCancel = namedButton(this, "cmdCancel", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkBatchwise);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    stack({sstProduct, buttons});

    tabChain({sstProduct, optAll, optGroup, bnPGroup, optProduct, txtProduct, optAllManu, optSingleManu, bcManufacturer,
              optAllDist, optSingleDistrib, bcDistributor, optAllShelfs, optSingleShelf, BCshelf, bnPDepot,
              chkBatchwise, cmdOk, cmdCancel});

    whenChosen({optAll, optGroup, optProduct}, [this] { productOption(); });
    for (const auto& [all, list] : {std::pair{optAllManu, bcManufacturer}, std::pair{optAllDist, bcDistributor}})
        connect(all, &QRadioButton::toggled, this, [this, list](bool on) {
            // The choice stays when the list is switched off.
            list->setEnabled(!on);
            sbClearTabStops();
        });
    connect(optAllShelfs, &QRadioButton::toggled, this, [this](bool on) {
        BCshelf->setEnabled(!on);
        if (on) {
            BCshelf->setListIndex(-1);
            BCshelf->setText(QString());
        }
        sbClearTabStops();
    });
    connect(sstProduct, &QTabWidget::currentChanged, this, [this] { tabChosen(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { CriteriaControls::browseProduct(txtProduct); });
    connect(cmdOk, &QPushButton::clicked, this, &frmStockList::cmdshow_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    txtProduct->installEventFilter(this);

    optAll->setChecked(true);
    productOption();
    chkBatchwise->setChecked(true);
    watchKeys(cmdCancel);
}

void frmStockList::load() {
    // The lists after the failing one stay empty; the tabs keep their start.
    if (!attempt([&] { loadLists(); }, MsgBox::Critical)) return;
    txtProduct->clear();
    sstProduct->setCurrentIndex(ProductTab);
    optAllDist->setChecked(true);
    optAllManu->setChecked(true);
    optAllShelfs->setChecked(true);
    bcDistributor->setEnabled(false);
    bcManufacturer->setEnabled(false);
    sstProduct->setTabVisible(ManufacturerTab, gBlnManufacturer);
    sstProduct->setTabEnabled(ManufacturerTab, gBlnManufacturer);
    sstProduct->setTabVisible(DepotTab, gBlnDepot);
    sstProduct->setTabEnabled(DepotTab, gBlnDepot);
    sbClearTabStops();
}

void frmStockList::loadLists() {
    using CriteriaControls::fillCodes;
    fillCodes(gConn, bnPGroup, QStringLiteral("SELECT gpcode, gpname FROM productgroup"));
    fillCodes(gConn, bnPDepot, QStringLiteral("SELECT dcode, dname FROM depot"));
    fillCodes(gConn, bcManufacturer, QStringLiteral("SELECT ManfCode, ManfName FROM Manufacturer ORDER BY ManfName"));
    fillCodes(gConn, bcDistributor, QStringLiteral("SELECT DistCode, DistName FROM Distributor ORDER BY DistName"));
    fillCodes(gConn, BCshelf, QStringLiteral("SELECT shelfcode, COALESCE(shelfdesc, '') FROM shelfdetails"));
}

void frmStockList::productOption() {
    const bool product = optProduct->isChecked();
    txtProduct->setEnabled(product);
    cmdBrowse->setEnabled(product);
    bnPGroup->setEnabled(optGroup->isChecked());
    if (!optGroup->isChecked()) bnPGroup->setListIndex(-1);
    sbClearTabStops();
}

void frmStockList::sbClearTabStops() {
    // The controls of hidden tabs take no focus; a pick list takes it while it is enabled.
    CriteriaControls::syncPickTabStops(this);
}

void frmStockList::tabChosen() { sbClearTabStops(); }

bool frmStockList::batchwise() const { return chkBatchwise->isChecked(); }

void frmStockList::message(const QString& text, const QString& title) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, title.isNull() ? kCaption : title, this);
}

bool frmStockList::eventFilter(QObject* watched, QEvent* event) {
    QKeyEvent* k = CriteriaControls::ownKeyPress(this, txtProduct, watched, event);
    if (!k) return QWidget::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool tab = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
    if (k->key() == Qt::Key_Escape) {
        close();
        if (QWidget* main = WindowRegistry::mainWindow()) main->setFocus();
        return true;
    }
    if (k->key() == Qt::Key_F2) {
        if ((w == txtProduct || w == optProduct || w == cmdBrowse) && cmdBrowse->isEnabled()) {
            CriteriaControls::browseProduct(txtProduct);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // The tab strip: Enter or Tab goes to the first control of the tab.
    if ((enter || tab) && (w == sstProduct || w == sstProduct->tabBar())) {
        QWidget* first = nullptr;
        switch (sstProduct->currentIndex()) {
        case ProductTab: first = optAll; break;
        case ManufacturerTab: first = optAllManu; break;
        case DistributorTab: first = optAllDist; break;
        case ShelfTab: first = optAllShelfs; break;
        case DepotTab: first = bnPDepot; break;
        default: break;
        }
        if (first) first->setFocus(Qt::TabFocusReason);
        return true;
    }
    BCombo* list = pickListOf(w);
    if ((enter && (w == chkBatchwise || list == bnPGroup || list == bcManufacturer || list == bcDistributor)) ||
        ((enter || tab) && (w == optAllManu || w == optAllDist))) {
        cmdOk->setFocus(Qt::TabFocusReason);
        return true;
    }
    // The product box takes capitals; Enter moves on as Tab does.
    if (CriteriaControls::criteriaKey(w, k, txtProduct, false)) return true;
    return QWidget::eventFilter(watched, event);
}

void frmStockList::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    switch (sstProduct->currentIndex()) {
    case ProductTab:
        if (!optAll->isChecked() && !optGroup->isChecked() && !optProduct->isChecked()) {
            message(QStringLiteral("Select an option"));
            return;
        }
        if (!productChosen(optProduct, txtProduct, optGroup, bnPGroup)) return;
        if (optProduct->isChecked()) ProductStock();
        else if (optGroup->isChecked()) productGroupStock();
        else allProductStock();
        break;
    case ManufacturerTab:
        if (optAllManu->isChecked()) sbStockAllManu();
        else if (optSingleManu->isChecked()) sbStockSingleMan();
        break;
    case DistributorTab:
        if (optAllDist->isChecked()) sbStockAllDist();
        else if (optSingleDistrib->isChecked()) sbStockSingleDist();
        break;
    case ShelfTab: sbStockShelf(); break;
    case DepotTab:
        if (bnPDepot->ListIndex() < 0) {
            refuse(QStringLiteral("Select a depot"), bnPDepot);
            return;
        }
        sbStockDepot();
        break;
    default: break;
    }
}

void frmStockList::showList(const std::function<std::optional<RegisterReport>()>& build, const QString& nothing,
                            const QString& nothingTitle, QWidget* focus, bool critical) {
    runReport(
        this, build,
        [&] {
            message(nothing, nothingTitle);
            if (focus && focus->isEnabled()) focus->setFocus();
        },
        critical);
}

void frmStockList::allProductStock() {
    // The viewer tells how far the list has come while it is built.
    runReport(
        this,
        [this](const ReportProgress::Tell& tell) {
            return StockLists::allProducts(gConn, StockLists::currentOptions(batchwise()), tell);
        },
        [this] { message(QStringLiteral("No record found"), fnAppTitle()); }, true);
}

void frmStockList::ProductStock() {
    const QString typed = txtProduct->text();
    runReport(
        this,
        [this, typed](const ReportProgress::Tell& tell) {
            return std::optional(StockLists::oneProduct(gConn, StockLists::currentOptions(batchwise()),
                                                        CriteriaControls::productCode(gConn, typed), typed, tell));
        },
        {});
}

void frmStockList::productGroupStock() {
    const std::optional<QString> code = shownCode(bnPGroup);
    if (!code) {
        refuse(QStringLiteral("Select a group"), bnPGroup);
        return;
    }
    const QString name = bnPGroup->Text();
    runReport(
        this,
        [this, code, name](const ReportProgress::Tell& tell) {
            return std::optional(
                StockLists::productGroup(gConn, StockLists::currentOptions(batchwise()), *code, name, tell));
        },
        {});
}

void frmStockList::sbStockDepot() {
    const int i = bnPDepot->ListTextIndex(bnPDepot->Text());
    if (bnPDepot->Text().isEmpty() || i < 0) {
        refuse(QStringLiteral("Select a depot"), bnPDepot);
        return;
    }
    const qint16 code = qint16(bnPDepot->ItemText(i).toInt());
    const QString name = bnPDepot->Text();
    showList(
        [this, code, name] {
            return std::optional(StockLists::depot(gConn, StockLists::currentOptions(batchwise()), code, name));
        },
        QString(), QString(), nullptr, false);
}

void frmStockList::sbStockShelf() {
    std::optional<QString> code;
    const QString text = BCshelf->Text().trimmed();
    if (!optAllShelfs->isChecked()) {
        code = shownCode(BCshelf, true);
        if (!code) {
            refuse(QStringLiteral("Select Shelf."), BCshelf);
            return;
        }
    }
    showList([this, code, text] { return StockLists::shelves(gConn, StockLists::currentOptions(batchwise()), code, text); },
             QStringLiteral("No record."), kProductName, nullptr, true);
}

void frmStockList::sbStockAllManu() {
    showList([this] { return StockLists::allManufacturers(gConn, StockLists::currentOptions(batchwise())); },
             QStringLiteral("No record."), kCaption, nullptr, false);
}

void frmStockList::sbStockSingleMan() {
    const QString text = bcManufacturer->Text();
    if (text.isEmpty()) {
        refuse(QStringLiteral("Select a Valid Manufacturer"), bcManufacturer);
        return;
    }
    // A text no entry carries (blanks too) names no one: nothing to list.
    const QString code = shownCode(bcManufacturer).value_or(QString());
    showList(
        [this, code, text] {
            return StockLists::oneManufacturer(gConn, StockLists::currentOptions(batchwise()), code, text);
        },
        QStringLiteral("No record."), kCaption, bcManufacturer, false);
}

void frmStockList::sbStockAllDist() {
    showList([this] { return StockLists::allDistributors(gConn, StockLists::currentOptions(batchwise())); },
             QStringLiteral("No record."), kCaption, nullptr, false);
}

void frmStockList::sbStockSingleDist() {
    const QString text = bcDistributor->Text();
    if (text.isEmpty()) {
        refuse(QStringLiteral("Select a Valid Distributor"), bcDistributor);
        return;
    }
    // A text no entry carries (blanks too) names no one: nothing to list.
    const QString code = shownCode(bcDistributor).value_or(QString());
    showList(
        [this, code, text] {
            return StockLists::oneDistributor(gConn, StockLists::currentOptions(batchwise()), code, text);
        },
        QStringLiteral("No record."), kCaption, bcDistributor, false);
}
